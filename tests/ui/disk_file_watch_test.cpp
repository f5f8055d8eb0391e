// SPDX-License-Identifier: MIT
// Tests of the watch on the open file.

#include "document/disk_file_watch.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "peak_memory.h"
#include "platform/file_names.h"

namespace vantrel {
namespace {

using test_support::PeakResidentKilobytes;

class DiskFileWatchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(folder_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir folder_;
    DiskFileWatch watch_;
};

TEST_F(DiskFileWatchTest, TellsOtherBytesHoweverTheyCame) {
    const QString path = Write(QStringLiteral("t.txt"), "0x000001\r\n");
    watch_.Watch(path);
    EXPECT_FALSE(watch_.Changed());
    // At once, within the time step of the file system: same size, same time, other bytes.
    Write(QStringLiteral("t.txt"), "0x000002\r\n");
    EXPECT_TRUE(watch_.Changed());
    watch_.TakeAsKnown();
    Write(QStringLiteral("t.txt"), "0x000002\r\n");
    EXPECT_FALSE(watch_.Changed()) << "the same bytes written again";

    const QString renamed = Write(QStringLiteral("new.txt"), "0x000003\r\n");
    std::filesystem::rename(NativeFileName(renamed), NativeFileName(path));
    EXPECT_TRUE(watch_.Changed());
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(watch_.Changed()) << "a missing file has nothing to reload";
    Write(QStringLiteral("t.txt"), "0x000002\r\n");
    EXPECT_FALSE(watch_.Changed()) << "made again with the known bytes";
}

#ifndef _WIN32  // Windows names are UTF-16, never bytes

// A file name is bytes, and not always UTF-8: the watch reads the file by the bytes it was given.
TEST_F(DiskFileWatchTest, WatchesANameThatIsNoUtf8) {
    const QByteArray name = QFile::encodeName(folder_.path()) + "/caf\xE9 \xFF.txt";
    const auto write = [&](const char* bytes) {
        std::ofstream(name.toStdString(), std::ios::binary | std::ios::trunc) << bytes;
    };
    write("0x000001\r\n");
    watch_.Watch(DecodeFileName(name));
    EXPECT_FALSE(watch_.Changed());
    write("0x000002\r\n");
    EXPECT_TRUE(watch_.Changed());
    std::remove(name.constData());  // a name QTemporaryDir cannot spell
}

#endif

// A name with characters that no single code page holds.
TEST_F(DiskFileWatchTest, WatchesANameBeyondAnyCodePage) {
    const QString name = QStringLiteral(u"caf\u00E9 \u2603 \u8868 \u0416.txt");
    Write(name, "0x000001\r\n");
    watch_.Watch(folder_.filePath(name));
    EXPECT_FALSE(watch_.Changed());
    Write(name, "0x000002\r\n");
    EXPECT_TRUE(watch_.Changed());
}

// Whatever sits at the table's path, the watch holds no copy of it and does not read it
// whole, not even when another file in its folder changes.
TEST_F(DiskFileWatchTest, AHugeFileIsNeverReadWhole) {
    constexpr qint64 TwoGigabytes = qint64{2} << 30;
    const QString path = folder_.filePath(QStringLiteral("huge.txt"));
    QFile huge(path);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(TwoGigabytes));  // sparse: no room on the disk
    const long before = PeakResidentKilobytes();

    QSignalSpy changes(&watch_, &DiskFileWatch::changed);
    watch_.Watch(path);
    Write(QStringLiteral("other.txt"), "unrelated");
    QTest::qWait(200);
    EXPECT_FALSE(watch_.Changed());
    EXPECT_EQ(changes.count(), 0);

    ASSERT_TRUE(huge.resize(TwoGigabytes + 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() > 0; }, 5000));
    EXPECT_TRUE(watch_.Changed());
    EXPECT_LT(PeakResidentKilobytes() - before, 64 * 1024) << "kilobytes more at the peak";
}

}  // namespace
}  // namespace vantrel
