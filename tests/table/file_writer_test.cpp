// SPDX-License-Identifier: MIT
// Tests of writing a file's whole content in place.

#include "file_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "held_file.h"
#include "temporary_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "device_nodes_and_fifos.h"
#endif
#ifdef __linux__
#include <sys/xattr.h>
#endif

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using Status = FileWriteResult::Status;
using test_support::ReadBytes;

class FileWriter : public testing::Test {
protected:
    std::vector<std::string> Names() const { return folder_.Names(); }

    // A table file that was there before the save.
    fs::path Existing(const std::string& name) {
        const fs::path path = folder_ / name;
        EXPECT_TRUE(test_support::WriteBytes(path, "a much longer old content\r\n"));
        return path;
    }

    test_support::TemporaryFolder folder_;
};

TEST_F(FileWriter, ReplacesTheWholeContentKeepingThePermissions) {
    const fs::path path = Existing("t.txt");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(WriteFileContent(path, "new\r\n").status, Status::Written);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
#ifndef _WIN32  // Windows keeps no permission bits, only a read-only flag
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif

    EXPECT_EQ(WriteFileContent(folder_ / "new.txt", "created").status, Status::Written);
    EXPECT_EQ(ReadBytes(folder_ / "new.txt"), "created");
    EXPECT_EQ(Names(), std::vector<std::string>({"new.txt", "t.txt"}));
}

TEST_F(FileWriter, FailuresLeaveTheFileAsItWas) {
    const fs::path path = Existing("t.txt");
    const FileWriteResult failed = WriteFileContent(path, [](int descriptor) {
        WriteAll(descriptor, "par");
        return std::make_error_code(std::errc::no_space_on_device);
    });
    EXPECT_EQ(failed.status, Status::WriteFailed);
    EXPECT_EQ(failed.error, std::errc::no_space_on_device);
    EXPECT_EQ(ReadBytes(path), "a much longer old content\r\n");

    fs::create_directory(folder_ / "folder");
    const FileWriteResult intoFolder = WriteFileContent(folder_ / "folder", "x");
    EXPECT_EQ(intoFolder.status, Status::OpenFailed);
    EXPECT_EQ(intoFolder.error, std::errc::is_a_directory);
    EXPECT_EQ(WriteFileContent(folder_ / "gone" / "t.txt", "x").status, Status::OpenFailed);
    EXPECT_EQ(Names(), std::vector<std::string>({"folder", "t.txt"}));
}

// Every name of the file sees the new content, which goes into the one file they share.
TEST_F(FileWriter, FileWithHardLinksIsWrittenInPlace) {
    const fs::path path = Existing("t.txt");
    fs::create_hard_link(path, folder_ / "link.txt");
    EXPECT_EQ(WriteFileContent(path, "new\r\n").status, Status::Written);
    EXPECT_EQ(ReadBytes(folder_ / "link.txt"), "new\r\n");
#ifndef _WIN32  // where the standard library counts one link for every file
    EXPECT_EQ(fs::hard_link_count(path), 2u);
#endif
    EXPECT_TRUE(fs::equivalent(path, folder_ / "link.txt"));
    EXPECT_EQ(Names(), std::vector<std::string>({"link.txt", "t.txt"}));
}

// The temporary file's name must stay within the limit of 255 bytes however long the table's is.
TEST_F(FileWriter, LongestNameIsSavedAndCreated) {
    const std::string longest = std::string(251, 'n') + ".txt";
    const fs::path path = Existing(longest);
    EXPECT_EQ(WriteFileContent(path, "new\r\n").status, Status::Written);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    const std::string created = std::string(250, 'c') + ".txt";
    EXPECT_EQ(WriteFileContent(folder_ / created, "created").status, Status::Written);
    EXPECT_EQ(ReadBytes(folder_ / created), "created");
    EXPECT_EQ(Names(), std::vector<std::string>({created, longest}));
}

#ifdef _WIN32

// The new content takes the old file's place with its attributes, as Explorer shows them.
TEST_F(FileWriter, KeepsTheHiddenAttribute) {
    const fs::path path = Existing("t.txt");
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(WriteFileContent(path, "new\r\n").status, Status::Written);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(Names(), std::vector<std::string>({"t.txt"}));
}

// Another program that holds the file open and shares it with nobody: the save fails, the file
// keeps its content once that program lets go, and nothing is left beside it.
TEST_F(FileWriter, AFileAnotherProgramHoldsFailsAndKeepsItsContent) {
    const fs::path path = Existing("t.txt");
    {
        const test_support::HeldFile held(path);
        ASSERT_TRUE(held.IsHeld());
        EXPECT_NE(WriteFileContent(path, "new\r\n").status, Status::Written);
    }
    EXPECT_EQ(ReadBytes(path), "a much longer old content\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>({"t.txt"}));
}

#else

TEST_F(FileWriter, SymbolicLinkStaysAndItsTargetGetsTheContent) {
    const fs::path path = Existing("t.txt");
    fs::create_symlink("t.txt", folder_ / "link.txt");
    EXPECT_EQ(WriteFileContent(folder_ / "link.txt", "new\r\n").status, Status::Written);
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.txt"));
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>({"link.txt", "t.txt"}));
}

// As a shell redirection does: the missing target is made, through links and into another
// folder, and every link stays.
TEST_F(FileWriter, SymbolicLinkToAMissingFileMakesItsTarget) {
    fs::create_directory(folder_ / "tables");
    fs::create_symlink("tables/made.txt", folder_ / "link.txt");
    fs::create_symlink("link.txt", folder_ / "link-to-link.txt");
    EXPECT_EQ(WriteFileContent(folder_ / "link-to-link.txt", "new\r\n").status, Status::Written);
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.txt"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "link-to-link.txt"));
    EXPECT_EQ(ReadBytes(folder_ / "tables" / "made.txt"), "new\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>({"link-to-link.txt", "link.txt", "tables"}));

    fs::create_symlink("gone/made.txt", folder_ / "nowhere.txt");
    EXPECT_EQ(WriteFileContent(folder_ / "nowhere.txt", "new\r\n").status, Status::OpenFailed);
    EXPECT_TRUE(fs::is_symlink(folder_ / "nowhere.txt"));
}

// A device, a FIFO or a socket is written directly, like a shell redirection, and stays.
TEST_F(FileWriter, DevicesAreWrittenAndNeverReplaced) {
    const fs::path null = folder_ / "null";
    const fs::path full = folder_ / "full";
    if (!test_support::MakeMemoryDevice(null, test_support::NullDevice) ||
        !test_support::MakeMemoryDevice(full, test_support::FullDevice))
        GTEST_SKIP() << "this process cannot make and open device nodes here";

    EXPECT_EQ(WriteFileContent(null, "new\r\n").status, Status::Written);
    const FileWriteResult onFull = WriteFileContent(full, "new\r\n");
    EXPECT_EQ(onFull.status, Status::WriteFailed);
    EXPECT_EQ(onFull.error, std::errc::no_space_on_device);
    EXPECT_TRUE(fs::is_character_file(null));
    EXPECT_TRUE(fs::is_character_file(full));
    EXPECT_EQ(Names(), std::vector<std::string>({"full", "null"}));
}

TEST_F(FileWriter, FifosAndSocketsAreWrittenAndNeverReplaced) {
    const fs::path fifo = folder_ / "fifo";
    const int reader = test_support::MakeReadFifo(fifo);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(WriteFileContent(fifo, "new\r\n").status, Status::Written);
    EXPECT_EQ(test_support::Drain(reader), "new\r\n");
    close(reader);

    // Nobody reads the FIFO now: the editor must not wait for a reader.
    FileWriteOptions noWaiting;
    noWaiting.waitForReader = false;
    const FileWriteResult unread = WriteFileContent(fifo, "new\r\n", noWaiting);
    EXPECT_EQ(unread.status, Status::OpenFailed);
    EXPECT_EQ(unread.error, std::errc::no_such_device_or_address);
    EXPECT_TRUE(fs::is_fifo(fifo));

    const fs::path socket = folder_ / "socket";
    const int listener = test_support::MakeSocket(socket);
    ASSERT_GE(listener, 0);
    EXPECT_EQ(WriteFileContent(socket, "new\r\n").status, Status::OpenFailed);
    close(listener);
    EXPECT_TRUE(fs::is_socket(socket));
    EXPECT_EQ(Names(), std::vector<std::string>({"fifo", "socket"}));
}

TEST_F(FileWriter, KeepsOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    const fs::path path = Existing("t.txt");
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(path.c_str(), 0604), 0);
    EXPECT_EQ(WriteFileContent(path, "new\r\n").status, Status::Written);
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
}

#ifdef __linux__

std::string Attribute(const fs::path& path, const char* name) {
    char value[4096];
    const ssize_t size = getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? "<none>" : std::string(value, static_cast<std::size_t>(size));
}

// The access control list's mask shows as the group's permission bits: a copy of the bits
// alone would give the group write access.
TEST_F(FileWriter, KeepsAccessControlListAndExtendedAttributes) {
    const fs::path path = Existing("t.txt");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    if (setxattr(path.c_str(), "user.origin", "game", 4, 0) != 0)
        GTEST_SKIP() << "this file system keeps no extended attributes";
    const std::string grant = "setfacl -m u:65534:rw " + path.string();
    if (std::system(grant.c_str()) != 0)
        GTEST_SKIP() << "setfacl (package acl) cannot set a list here";
    const std::string list = Attribute(path, "system.posix_acl_access");
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    EXPECT_EQ(WriteFileContent(path, "new\r\n").status, Status::Written);
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(Attribute(path, "user.origin"), "game");
    EXPECT_EQ(Attribute(path, "system.posix_acl_access"), list);
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(Names(), std::vector<std::string>({"t.txt"}));
}

#endif

// Permission bits do not stop root: these run as an unprivileged user too (see CMakeLists.txt).
TEST_F(FileWriter, UnprivilegedFolderThatMayNotBeWrittenIn) {
    if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
    const fs::path path = Existing("t.txt");
    const fs::path readOnly = Existing("read-only.txt");
    fs::permissions(readOnly, fs::perms::owner_read);
    fs::permissions(folder_.path(), fs::perms::owner_read | fs::perms::owner_exec);

    // No temporary file can be made beside it, but the file itself may be written.
    EXPECT_EQ(WriteFileContent(path, "new\r\n").status, Status::Written);
    EXPECT_EQ(ReadBytes(path), "new\r\n");

    const FileWriteResult refused = WriteFileContent(readOnly, "new\r\n");
    EXPECT_EQ(refused.status, Status::OpenFailed);
    EXPECT_EQ(refused.error, std::errc::permission_denied);
    EXPECT_EQ(ReadBytes(readOnly), "a much longer old content\r\n");
    EXPECT_EQ(WriteFileContent(folder_ / "new.txt", "x").status, Status::OpenFailed);
    EXPECT_EQ(Names(), std::vector<std::string>({"read-only.txt", "t.txt"}));
}

#endif

}  // namespace
}  // namespace vantrel
