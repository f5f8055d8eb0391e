// SPDX-License-Identifier: MIT
// Saves a file so that a failure never leaves it half written.

#include "document/safe_file_writer.h"

#include <QFile>

#include "file_writer.h"
#include "native_file.h"
#include "platform/file_names.h"

namespace vantrel {

SafeFileWriter::Result SafeFileWriter::Write(const QString& path, const QByteArray& bytes) {
    // A FIFO nobody reads must not freeze the window: it fails at once instead.
    FileWriteOptions options;
    options.waitForReader = false;
    const FileWriteResult result = WriteFileContent(
        NativeFileName(path),
        [&](int descriptor) {
            // Unbuffered, so that each write reports its own shortfall.
            QFile file;
            const bool written = file.open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered,
                                           QFileDevice::DontCloseHandle) &&
                                 WriteBytes(file, bytes);
            return written ? std::error_code() : std::make_error_code(std::errc::io_error);
        },
        options);
    switch (result.status) {
        case FileWriteResult::Status::Written:
            return Result::Written;
        case FileWriteResult::Status::OpenFailed:
            return Result::OpenFailed;
        case FileWriteResult::Status::WriteFailed:
            break;
    }
    return Result::WriteFailed;
}

bool SameRegularFile(const QString& first, const QString& second) {
    const auto identity = [](const QString& path) {
        return native::IdentifyRegularFile(NativeFileName(path));
    };
    const auto firstIdentity = identity(first);
    return firstIdentity && firstIdentity == identity(second);
}

bool SafeFileWriter::WriteBytes(QIODevice& file, const QByteArray& bytes) {
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0) return false;
        written += count;
    }
    return true;
}

}  // namespace vantrel
