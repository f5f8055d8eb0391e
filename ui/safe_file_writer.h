#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace vantrel {

// Replaces a file's whole content through a temporary file beside it: the file changes only
// once every byte was written and flushed, and keeps its permissions.
class SafeFileWriter {
public:
    enum class Result { Written, OpenFailed, WriteFailed };

    virtual ~SafeFileWriter() = default;

    // OpenFailed: nothing could be started (a directory at the path, a missing folder, a file
    // this user may not write). WriteFailed: the bytes did not all reach the disk. Either way
    // the file is as it was.
    Result Write(const QString& path, const QByteArray& bytes);

protected:
    // Tests make this fail on purpose.
    virtual bool WriteBytes(QIODevice& file, const QByteArray& bytes);
};

}  // namespace vantrel
