#include "safe_file_writer.h"

#include <QFileInfo>
#include <QSaveFile>

namespace vantrel {

SafeFileWriter::Result SafeFileWriter::Write(const QString& path, const QByteArray& bytes) {
    if (QFileInfo(path).isDir()) return Result::OpenFailed;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Result::OpenFailed;
    if (!WriteBytes(file, bytes)) {
        file.cancelWriting();
        return Result::WriteFailed;
    }
    return file.commit() ? Result::Written : Result::WriteFailed;
}

bool SafeFileWriter::WriteBytes(QIODevice& file, const QByteArray& bytes) {
    return file.write(bytes) == bytes.size();
}

}  // namespace vantrel
