// SPDX-License-Identifier: MIT
// Tests of the safe save.

#include "document/safe_file_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "held_file.h"
#include "platform/file_names.h"

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>

#include "device_nodes_and_fifos.h"
#endif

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

// A file another program holds open, sharing it with nobody, cannot be replaced: the save fails
// and the file keeps its content.
TEST(SafeFileWriter, AFileAnotherProgramHoldsIsLeftAsItWas) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("t.txt"));
    SafeFileWriter writer;
    ASSERT_EQ(writer.Write(path, "before\r\n"), Result::Written);
    {
        const test_support::HeldFile held(NativeFileName(path));
        if (!held.IsHeld()) GTEST_SKIP() << "only Windows lets a program keep others out of a file";
        EXPECT_EQ(writer.Write(path, "after\r\n"), Result::WriteFailed);
    }
    EXPECT_EQ(Contents(path), "before\r\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"t.txt"}));
}

// Every name of a file with several hard links sees the new content.
TEST(SafeFileWriter, HardLinksAllSeeTheNewContent) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("t.txt"));
    const QString link = folder.filePath(QStringLiteral("link.txt"));
    SafeFileWriter writer;
    ASSERT_EQ(writer.Write(path, "before\r\n"), Result::Written);
    std::filesystem::create_hard_link(NativeFileName(path), NativeFileName(link));
    EXPECT_EQ(writer.Write(path, "after\r\n"), Result::Written);
    EXPECT_EQ(Contents(link), "after\r\n");
}

#ifndef _WIN32  // Windows has neither file size limits, FIFOs nor device nodes in a folder

// A file size limit cuts the write short on the disk, after the bytes were accepted into a
// buffer; the save must still see it.
TEST(SafeFileWriter, WriteCutShortOnTheDiskFails) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("t.txt"));
    SafeFileWriter writer;
    ASSERT_EQ(writer.Write(path, "before\r\n"), Result::Written);

    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, previous.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    const Result result = writer.Write(path, QByteArray(5000, 'x'));
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result, Result::WriteFailed);
    EXPECT_EQ(Contents(path), "before\r\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"t.txt"}));
}

// The editor's Save and Save As share the tool's rules for what is not a plain file.
TEST(SafeFileWriter, SpecialFiles) {
    QTemporaryDir folder;
    SafeFileWriter writer;
    // A FIFO that nobody reads fails at once instead of freezing the window.
    const std::filesystem::path fifo =
        QFile::encodeName(folder.filePath(QStringLiteral("fifo"))).toStdString();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    EXPECT_EQ(writer.Write(folder.filePath(QStringLiteral("fifo")), "after\r\n"),
              Result::OpenFailed);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    const std::filesystem::path full =
        QFile::encodeName(folder.filePath(QStringLiteral("full"))).toStdString();
    if (!test_support::MakeMemoryDevice(full, test_support::FullDevice))
        GTEST_SKIP() << "this process cannot make and open device nodes here";
    EXPECT_EQ(writer.Write(folder.filePath(QStringLiteral("full")), "after\r\n"),
              Result::WriteFailed);
    EXPECT_TRUE(std::filesystem::is_character_file(full));
}

#endif

}  // namespace
}  // namespace vantrel
