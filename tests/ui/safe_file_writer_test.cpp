#include "safe_file_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vantrel {
namespace {

using Result = SafeFileWriter::Result;

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class FailingWriter : public SafeFileWriter {
protected:
    bool WriteBytes(QIODevice& file, const QByteArray& bytes) override {
        file.write(bytes.left(3));
        return false;
    }
};

TEST(SafeFileWriter, ReplacesTheWholeContent) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("t.txt"));
    SafeFileWriter writer;
    EXPECT_EQ(writer.Write(path, "a much longer first content\r\n"), Result::Written);
    EXPECT_EQ(writer.Write(path, "short\r\n"), Result::Written);
    EXPECT_EQ(Contents(path), "short\r\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"t.txt"}));
}

TEST(SafeFileWriter, FailuresLeaveTheFileAsItWas) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("t.txt"));
    SafeFileWriter writer;
    ASSERT_EQ(writer.Write(path, "before\r\n"), Result::Written);

    FailingWriter failing;
    EXPECT_EQ(failing.Write(path, "after, but only partly\r\n"), Result::WriteFailed);
    EXPECT_EQ(Contents(path), "before\r\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"t.txt"}));

    QDir(folder.path()).mkdir(QStringLiteral("sub"));
    EXPECT_EQ(writer.Write(folder.filePath(QStringLiteral("sub")), "x"), Result::OpenFailed);
    EXPECT_EQ(writer.Write(folder.filePath(QStringLiteral("gone/t.txt")), "x"), Result::OpenFailed);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("gone"))));
}

}  // namespace
}  // namespace vantrel
