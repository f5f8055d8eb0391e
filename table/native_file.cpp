// SPDX-License-Identifier: MIT
// The file system calls the standard library lacks, on POSIX and on Win32.

#include "native_file.h"

#include <cerrno>
#include <climits>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/xattr.h>

#include <string>
#include <vector>
#endif

namespace vantrel::native {
namespace {

// Inspects, identifies, opens, writes and replaces files through one interface, implemented once
// on Win32 calls and once on POSIX calls. A File owns one C runtime descriptor from CreateNew or
// OpenExisting until Close, a move or its destructor; Write works on the bare descriptor and
// advances the caller's count. Replacing a file's content this way means filling a new File,
// giving it the old file's extended attributes and then its ownership, syncing and closing it, and
// calling Replace with the two names. Errors taken from errno must be read before another call can
// overwrite it, and error parameters are set on failure but not cleared on success.
std::error_code LastError() { return {errno, std::generic_category()}; }

}  // namespace

// Closes the descriptor held so far and drops that close's error. The other object is left at -1,
// so a single object closes the descriptor; without the self check, assigning a File to itself
// would close it and lose it.
File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        descriptor_ = other.descriptor_;
        other.descriptor_ = -1;
    }
    return *this;
}

// An error from this close has nowhere to go, so a caller that must know whether the close
// succeeded calls Close itself first.
File::~File() { Close(); }

#ifdef _WIN32

FileFacts Inspect(const std::filesystem::path& path, std::error_code& error) {
    FileFacts facts;
    struct _stat64 status;
    if (_wstat64(path.c_str(), &status) != 0) {
        // A missing file leaves error as it was and kind at Missing, so the caller tells the two
        // outcomes apart by error first and kind second.
        if (errno != ENOENT) error = LastError();
        return facts;
    }
    if ((status.st_mode & _S_IFMT) == _S_IFDIR) {
        facts.kind = FileFacts::Kind::Directory;
    } else if ((status.st_mode & _S_IFMT) == _S_IFREG) {
        facts.kind = FileFacts::Kind::Regular;
    } else {
        facts.kind = FileFacts::Kind::Other;
    }
    if (facts.kind == FileFacts::Kind::Regular) {
        // Access 0 is enough to query a file's metadata and asks for neither reading nor writing.
        // If the open or the query fails, links stays at its default of 1 and no error is
        // reported.
        const HANDLE handle =
            CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        BY_HANDLE_FILE_INFORMATION information;
        if (handle != INVALID_HANDLE_VALUE) {
            if (GetFileInformationByHandle(handle, &information))
                facts.links = information.nNumberOfLinks;
            CloseHandle(handle);
        }
    }
    return facts;
}

namespace {

// Borrows the handle: closing it is left to the caller. The disk check comes first and rules out
// pipes and consoles, which have no file index.
std::optional<FileIdentity> IdentifyHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileType(handle) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    // The two 32-bit halves make one 64-bit index: high 1 and low 2 give 4294967298. The index is
    // unique within one volume, hence the serial number beside it.
    return FileIdentity{
        information.dwVolumeSerialNumber,
        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

}  // namespace

std::optional<FileIdentity> IdentifyRegularFile(const std::filesystem::path& path) {
    // Opened without FILE_FLAG_BACKUP_SEMANTICS, a directory fails here already and yields no
    // identity.
    const HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::optional<FileIdentity> identity = IdentifyHandle(handle);
    CloseHandle(handle);
    return identity;
}

std::optional<FileIdentity> IdentifyRegularFile(int descriptor) {
    // The handle still belongs to the descriptor, so it must not be closed here.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    return IdentifyHandle(handle);
}

// Mode 2 asks for write permission. A missing file fails too and gives false.
bool MayWrite(const std::filesystem::path& path) { return _waccess(path.c_str(), 2) == 0; }

// _O_EXCL with _O_CREAT makes the test for the name and the creation one step, so two processes
// cannot both create it. _O_BINARY keeps each line feed from being written as a carriage return
// and line feed. On failure the File holds -1 and is not open.
File File::CreateNew(const std::filesystem::path& path, std::error_code& error) {
    const int descriptor =
        _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) error = LastError();
    return File(descriptor);
}

// The wait flag has no effect on this platform.
File File::OpenExisting(const std::filesystem::path& path, bool, std::error_code& error) {
    const int descriptor = _wopen(path.c_str(), _O_WRONLY | _O_BINARY);
    if (descriptor < 0) error = LastError();
    return File(descriptor);
}

std::error_code File::TruncateHere() {
    const __int64 position = _lseeki64(descriptor_, 0, SEEK_CUR);
    if (position < 0) return LastError();
    // _chsize_s returns its error code, so the result is used directly and not errno. With 100
    // bytes written over a file of 250, the position is 100 and the last 150 bytes go.
    const errno_t result = _chsize_s(descriptor_, position);
    return result == 0 ? std::error_code() : std::error_code(result, std::generic_category());
}

std::error_code File::Sync() { return _commit(descriptor_) == 0 ? std::error_code() : LastError(); }

std::error_code File::Close() {
    if (descriptor_ < 0) return {};
    const int result = _close(descriptor_);
    // Cleared even when the close failed, so a second Close or the destructor does nothing with a
    // number the runtime may have given out again.
    descriptor_ = -1;
    return result == 0 ? std::error_code() : LastError();
}

// Inspect leaves mode, owner and group at their defaults on Win32, so there is nothing to apply.
bool File::TakeOwnershipOf(const FileFacts&) { return true; }

bool File::TakeExtendedAttributesOf(const std::filesystem::path&) { return true; }

// Makes one write, which may be partial, so the caller repeats it until written equals the size.
// Call it only while bytes remain: with none left the count is 0, which is reported as a full
// disk.
std::error_code Write(int descriptor, std::string_view bytes, std::size_t& written) {
    // _write returns its count as an int, and 1 GiB fits one. A buffer of 3 GiB takes at least
    // three calls.
    constexpr std::size_t Chunk = 1u << 30;
    const std::size_t size = bytes.size() - written < Chunk ? bytes.size() - written : Chunk;
    const int count = _write(descriptor, bytes.data() + written, static_cast<unsigned>(size));
    if (count < 0) return LastError();
    if (count == 0) return std::make_error_code(std::errc::no_space_on_device);
    written += static_cast<std::size_t>(count);
    return {};
}

std::error_code Replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    const auto lastError = [] {
        return std::error_code(static_cast<int>(GetLastError()), std::system_category());
    };
    // The attributes Explorer shows go with the name, not the content: the new content takes
    // the old file's before it moves into its place.
    const DWORD attributes = GetFileAttributesW(to.c_str());
    // Without a file at the target there are no attributes to carry over and nothing to replace,
    // so control goes straight to the move.
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        SetFileAttributesW(
            from.c_str(),
            attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
        // A file another program holds without letting others delete it cannot be replaced.
        // Asked first, because some ReplaceFile leave a file of their own behind when it fails.
        const HANDLE probe =
            CreateFileW(to.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe == INVALID_HANDLE_VALUE) return lastError();
        CloseHandle(probe);
        // ReplaceFile keeps the old file's access control list and creation time as well, as a
        // save in place would have. Some file systems refuse it; a move then does what it can.
        if (ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                         nullptr, nullptr))
            return {};
    }
    // Write-through makes the call return only once the move has reached the disk. Copying is not
    // allowed by these flags, so a move to another volume fails.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    return lastError();
}

#else

FileFacts Inspect(const std::filesystem::path& path, std::error_code& error) {
    FileFacts facts;
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) error = LastError();
        return facts;
    }
    if (S_ISDIR(status.st_mode)) {
        facts.kind = FileFacts::Kind::Directory;
    } else if (S_ISREG(status.st_mode)) {
        facts.kind = FileFacts::Kind::Regular;
    } else {
        facts.kind = FileFacts::Kind::Other;
    }
    facts.links = status.st_nlink;
    // Keeps the set-user-ID, set-group-ID and sticky bits along with the permissions and drops the
    // file type: 0100644 becomes 0644.
    facts.mode = status.st_mode & 07777;
    facts.owner = status.st_uid;
    facts.group = status.st_gid;
    return facts;
}

namespace {

std::optional<FileIdentity> IdentifyStatus(int result, const struct stat& status) {
    // The result is tested first because a failed stat leaves status unfilled.
    if (result != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

std::optional<FileIdentity> IdentifyRegularFile(const std::filesystem::path& path) {
    struct stat status;
    const int result = stat(path.c_str(), &status);
    return IdentifyStatus(result, status);
}

std::optional<FileIdentity> IdentifyRegularFile(int descriptor) {
    struct stat status;
    const int result = fstat(descriptor, &status);
    return IdentifyStatus(result, status);
}

bool MayWrite(const std::filesystem::path& path) { return access(path.c_str(), W_OK) == 0; }

File File::CreateNew(const std::filesystem::path& path, std::error_code& error) {
    // The mode 0666 is cut down by the umask: 022 leaves 0644. O_CLOEXEC keeps the descriptor from
    // programs this process starts.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) error = LastError();
    return File(descriptor);
}

File File::OpenExisting(const std::filesystem::path& path, bool waitForReader,
                        std::error_code& error) {
    constexpr int Flags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
    // Without O_NONBLOCK, opening a FIFO waits until something opens it for reading.
    int descriptor = open(path.c_str(), Flags | O_NONBLOCK);
    // ENXIO is what a FIFO without a reader gives a non-blocking open for writing. The second
    // open, without the flag, then blocks until a reader comes.
    if (descriptor < 0 && errno == ENXIO && waitForReader) descriptor = open(path.c_str(), Flags);
    if (descriptor < 0) {
        error = LastError();
        return File();
    }
    // The flag was wanted for the open alone. Left on, a write to a full pipe would fail with
    // EAGAIN where it should wait.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return File(descriptor);
}

std::error_code File::TruncateHere() {
    const off_t position = lseek(descriptor_, 0, SEEK_CUR);
    if (position < 0 || ftruncate(descriptor_, position) != 0) return LastError();
    return {};
}

std::error_code File::Sync() { return fsync(descriptor_) == 0 ? std::error_code() : LastError(); }

std::error_code File::Close() {
    if (descriptor_ < 0) return {};
    const int result = close(descriptor_);
    descriptor_ = -1;
    return result == 0 ? std::error_code() : LastError();
}

// Needs facts that Inspect filled from an existing file: the default mode 0 would take every
// permission away. False does not mean that nothing changed. If user 1000 replaces a file of user
// 0, the first fchown fails, the second may still set the group, and the mode is applied before
// the owner comparison gives false. If both fail, the mode is left alone.
bool File::TakeOwnershipOf(const FileFacts& facts) {
    struct stat status;
    if (fstat(descriptor_, &status) != 0) return false;
    const auto owner = static_cast<uid_t>(facts.owner);
    const auto group = static_cast<gid_t>(facts.group);
    if (status.st_uid != owner || status.st_gid != group) {
        // Anyone may give a file of their own to a group they are in; only root may give it
        // to another user.
        if (fchown(descriptor_, owner, group) != 0 &&
            fchown(descriptor_, static_cast<uid_t>(-1), group) != 0)
            return false;
        // Read again because the fallback changes the group alone; the comparison below must see
        // the owner the file really has.
        if (fstat(descriptor_, &status) != 0) return false;
    }
    // After the owner, since a change of owner clears the set-user-ID and set-group-ID bits.
    return fchmod(descriptor_, static_cast<mode_t>(facts.mode)) == 0 && status.st_uid == owner &&
           status.st_gid == group;
}

#ifdef __linux__

namespace {

constexpr const char* AccessControlList = "system.posix_acl_access";

// The names of the file's extended attributes; none where the file system keeps none.
std::optional<std::vector<std::string> > AttributeNames(const std::filesystem::path& path) {
    std::vector<char> list;
    for (;;) {
        // A null buffer of size 0 asks only for the size needed. The list can grow before the
        // second call, which then fails with ERANGE and sends the loop round again.
        const ssize_t size = listxattr(path.c_str(), nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP) return std::vector<std::string>();
            return std::nullopt;
        }
        list.resize(static_cast<std::size_t>(size));
        const ssize_t listed = listxattr(path.c_str(), list.data(), list.size());
        if (listed >= 0) {
            list.resize(static_cast<std::size_t>(listed));
            break;
        }
        if (errno != ERANGE) return std::nullopt;  // grown since: ask again
    }
    std::vector<std::string> names;
    // The names lie end to end, each closed by a zero byte. For user.a and user.b the list is 14
    // bytes, and start goes 0, 7, 14.
    for (std::size_t start = 0; start < list.size();) {
        names.emplace_back(list.data() + start);
        start += names.back().size() + 1;
    }
    return names;
}

// Uses the same two steps as AttributeNames, size first and then content. The value is kept as
// bytes with a length, since it may hold zero bytes. An attribute removed since it was listed
// gives none, which makes the whole copy fail.
std::optional<std::vector<char> > AttributeValue(const std::filesystem::path& path,
                                                 const std::string& name) {
    for (;;) {
        const ssize_t size = getxattr(path.c_str(), name.c_str(), nullptr, 0);
        if (size < 0) return std::nullopt;
        std::vector<char> value(static_cast<std::size_t>(size));
        const ssize_t read = getxattr(path.c_str(), name.c_str(), value.data(), value.size());
        if (read >= 0) {
            value.resize(static_cast<std::size_t>(read));
            return value;
        }
        if (errno != ERANGE) return std::nullopt;
    }
}

}  // namespace

// Reads by name from source and writes through the open descriptor. It stops at the first failure,
// and the attributes set before that stay on the file.
bool File::TakeExtendedAttributesOf(const std::filesystem::path& source) {
    const std::optional<std::vector<std::string> > names = AttributeNames(source);
    if (!names) return false;
    bool hasAccessControlList = false;
    for (const std::string& name : *names) {
        hasAccessControlList = hasAccessControlList || name == AccessControlList;
        const std::optional<std::vector<char> > value = AttributeValue(source, name);
        if (!value || fsetxattr(descriptor_, name.c_str(), value->data(), value->size(), 0) != 0)
            return false;
    }
    // A folder's default list gives a new file one that the old file may not have had.
    if (!hasAccessControlList && fremovexattr(descriptor_, AccessControlList) != 0 &&
        errno != ENODATA && errno != ENOTSUP)
        return false;
    return true;
}

#else

bool File::TakeExtendedAttributesOf(const std::filesystem::path&) { return true; }

#endif

// Makes one write, as on Win32, with the same need for remaining bytes. The size is capped because
// the count comes back as a signed ssize_t.
std::error_code Write(int descriptor, std::string_view bytes, std::size_t& written) {
    const std::size_t size =
        bytes.size() - written < SSIZE_MAX ? bytes.size() - written : SSIZE_MAX;
    const ssize_t count = write(descriptor, bytes.data() + written, size);
    // An interrupted write returns success with written unchanged, so the caller must measure
    // progress by written and simply call again.
    if (count < 0) return errno == EINTR ? std::error_code() : LastError();
    if (count == 0) return std::make_error_code(std::errc::no_space_on_device);
    written += static_cast<std::size_t>(count);
    return {};
}

std::error_code Replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Within one file system, rename swaps the name in one step: others see the old file or the
    // new one. Across file systems it fails with EXDEV.
    if (rename(from.c_str(), to.c_str()) != 0) return LastError();
    // The new name must reach the disk too before the save counts as done.
    const int folder = open(to.parent_path().empty() ? "." : to.parent_path().c_str(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has taken effect by now, so a folder that cannot be opened does not turn the
    // result into an error. A bare file name has an empty parent path, and the current folder is
    // flushed instead.
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return {};
}

#endif

}  // namespace vantrel::native
