// SPDX-License-Identifier: MIT
// The file system calls the standard library lacks, on POSIX and on Win32.

#pragma once

// The few file system calls the standard library lacks, on POSIX and on Win32.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace vantrel::native {

struct FileFacts {
    enum class Kind { Missing, Regular, Directory, Other };
    Kind kind = Kind::Missing;
    std::uint64_t links = 1;
    // POSIX only: the permission bits, owner and group to give a replacement.
    std::uint32_t mode = 0;
    std::int64_t owner = -1;
    std::int64_t group = -1;
};

// Follows symbolic links. A missing file is no error.
FileFacts Inspect(const std::filesystem::path& path, std::error_code& error);

// Which file a name or a descriptor reaches, the same through every hard link, symbolic link
// and open descriptor of it.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    bool operator==(const FileIdentity& other) const {
        return device == other.device && file == other.file;
    }
};

// The identity of a regular file, following symbolic links; none for anything else.
std::optional<FileIdentity> IdentifyRegularFile(const std::filesystem::path& path);
std::optional<FileIdentity> IdentifyRegularFile(int descriptor);

// Whether this process may open the existing file for writing.
bool MayWrite(const std::filesystem::path& path);

// An open C runtime file descriptor, closed with the object.
class File {
public:
    File() = default;
    File(File&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
    File& operator=(File&& other) noexcept;
    ~File();

    // A new file, failing if the name is taken; its permissions come from the process's umask.
    static File CreateNew(const std::filesystem::path& path, std::error_code& error);
    // An existing file of any kind, for writing from its start, neither created nor truncated.
    // A FIFO without a reader fails with ENXIO unless waitForReader.
    static File OpenExisting(const std::filesystem::path& path, bool waitForReader,
                             std::error_code& error);

    bool IsOpen() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }

    // Cuts the file off at the current position.
    std::error_code TruncateHere();
    // Flushes the data to the disk.
    std::error_code Sync();
    std::error_code Close();
    // Gives the file the permissions, owner and group of facts; true if it got that owner and
    // group (or the platform has none to keep).
    bool TakeOwnershipOf(const FileFacts& facts);
    // Gives the file the extended attributes of the file at source, its access control list
    // among them, and none that source lacks; true if it has them now (or the platform keeps
    // none). Before TakeOwnershipOf, whose permission bits then agree with the list.
    bool TakeExtendedAttributesOf(const std::filesystem::path& source);

private:
    explicit File(int descriptor) : descriptor_(descriptor) {}
    int descriptor_ = -1;
};

std::error_code Write(int descriptor, std::string_view bytes, std::size_t& written);

// Puts from in the place of to, in one step where the file system can.
std::error_code Replace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace vantrel::native
