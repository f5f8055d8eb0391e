// SPDX-License-Identifier: MIT
// Saves a file so that a failure never leaves it half written.

#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace vantrel {

// Saves a file's whole content with the rules of vantrel::WriteFileContent: a regular file is
// replaced only once every byte was written and flushed, keeping its permissions and owner; a
// file with several hard links, or in a folder this user may not write, is written in place;
// a device or a FIFO is written directly and never replaced.
class SafeFileWriter {
public:
    enum class Result { Written, OpenFailed, WriteFailed };

    virtual ~SafeFileWriter() = default;

    // OpenFailed: nothing could be started (a directory at the path, a missing folder, a file
    // this user may not write, a FIFO that nobody reads). WriteFailed: the bytes did not all
    // reach the disk; a file that was replaced is as it was.
    Result Write(const QString& path, const QByteArray& bytes);

protected:
    // Tests make this fail on purpose.
    virtual bool WriteBytes(QIODevice& file, const QByteArray& bytes);
};

// Whether the two paths lead to one regular file, by what it is rather than by its names (hard
// and symbolic links alike).
bool SameRegularFile(const QString& first, const QString& second);

}  // namespace vantrel
