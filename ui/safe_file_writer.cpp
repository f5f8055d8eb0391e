#include "safe_file_writer.h"

#include <QFileInfo>
#include <QSaveFile>

namespace vantrel {

SafeFileWriter::Result SafeFileWriter::Write(const QString& path, const QByteArray& bytes) {
    if (QFileInfo(path).isDir()) return Result::OpenFailed;
    QSaveFile file(path);
    // Unbuffered: a buffered QSaveFile can commit after a flush that wrote only part of the
    // bytes, while each unbuffered write reports its own shortfall.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Result::OpenFailed;
    if (!WriteBytes(file, bytes)) {
        file.cancelWriting();
        return Result::WriteFailed;
    }
    return file.commit() ? Result::Written : Result::WriteFailed;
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
