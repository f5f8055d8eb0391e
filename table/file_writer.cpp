// SPDX-License-Identifier: MIT
// Writes a file's whole content in place, keeping the file itself.

#include "file_writer.h"

#include <random>
#include <string>

#include "native_file.h"

namespace vantrel {
namespace {

using Facts = native::FileFacts;
using Status = FileWriteResult::Status;

FileWriteResult Failed(Status status, std::error_code error) { return {status, error}; }

// Writes the content over the file from its start and cuts off what is left of the old one.
FileWriteResult WriteInto(native::File& file, const ContentWriter& content, bool truncate,
                          bool sync) {
    std::error_code error = content(file.descriptor());
    if (!error && truncate) error = file.TruncateHere();
    if (!error && sync) error = file.Sync();
    const std::error_code closing = file.Close();
    if (!error) error = closing;
    return error ? Failed(Status::WriteFailed, error) : FileWriteResult{};
}

FileWriteResult WriteExisting(const std::filesystem::path& path, const ContentWriter& content,
                              bool regular, const FileWriteOptions& options) {
    std::error_code error;
    native::File file = native::File::OpenExisting(path, options.waitForReader, error);
    if (!file.IsOpen()) return Failed(Status::OpenFailed, error);
    // Over the old bytes first, so that a file that keeps its size needs no new room on the disk.
    return WriteInto(file, content, regular, regular);
}

// A short name beside the target, hidden, that no other save picks at the same time: a name
// made from the target's own would pass the file system's limit for a long one.
std::filesystem::path TemporaryName(const std::filesystem::path& target) {
    static std::mt19937 numbers{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".vt";
    for (int i = 0; i < 8; ++i) name += letters[numbers() % (sizeof letters - 1)];
    return target.parent_path() / (name + ".tmp");
}

// Where the content of path goes: past every symbolic link, to the file it ends at, which
// may not exist yet (a link whose target is missing gets its target made, as a shell
// redirection does).
std::filesystem::path FinalTarget(const std::filesystem::path& path, std::error_code& error) {
    std::filesystem::path target = path;
    for (int hops = 0; std::filesystem::is_symlink(target, error); ++hops) {
        if (hops == 40) {
            error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return {};
        }
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) return {};
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    if (error == std::errc::no_such_file_or_directory) error.clear();
    return target;
}

bool DiskFull(const std::error_code& error) {
    return error == std::errc::no_space_on_device
#ifdef EDQUOT
           || error == std::error_code(EDQUOT, std::generic_category())
#endif
        ;
}

}  // namespace

std::error_code WriteAll(int descriptor, std::string_view bytes) {
    for (std::size_t written = 0; written < bytes.size();) {
        if (const std::error_code error = native::Write(descriptor, bytes, written)) return error;
    }
    return {};
}

FileWriteResult WriteFileContent(const std::filesystem::path& path, const ContentWriter& content,
                                 const FileWriteOptions& options) {
    std::error_code error;
    const Facts facts = native::Inspect(path, error);
    if (error) return Failed(Status::OpenFailed, error);
    switch (facts.kind) {
        case Facts::Kind::Directory:
            return Failed(Status::OpenFailed, std::make_error_code(std::errc::is_a_directory));
        case Facts::Kind::Other:
            return WriteExisting(path, content, false, options);
        case Facts::Kind::Regular:
            if (!native::MayWrite(path))
                return Failed(Status::OpenFailed,
                              std::make_error_code(std::errc::permission_denied));
            if (facts.links > 1) return WriteExisting(path, content, true, options);
            break;
        case Facts::Kind::Missing:
            break;
    }

    // The replacement goes where a symbolic link points, so that the link stays a link.
    const std::filesystem::path target = FinalTarget(path, error);
    if (error) return Failed(Status::OpenFailed, error);
    native::File file;
    std::filesystem::path temporary;
    for (unsigned attempt = 0; !file.IsOpen() && attempt < 100; ++attempt) {
        error.clear();
        temporary = TemporaryName(target);
        file = native::File::CreateNew(temporary, error);
        if (error != std::errc::file_exists) break;
    }
    if (!file.IsOpen()) {
        // The file itself may still take the content, whatever kept the temporary file from
        // being made; but where the disk is full, writing in place could leave it half new.
        if (facts.kind == Facts::Kind::Regular && !DiskFull(error))
            return WriteExisting(target, content, true, options);
        return Failed(Status::OpenFailed, error);
    }
    if (facts.kind == Facts::Kind::Regular &&
        (!file.TakeExtendedAttributesOf(target) || !file.TakeOwnershipOf(facts))) {
        file.Close();
        std::filesystem::remove(temporary, error);
        return WriteExisting(target, content, true, options);
    }
    FileWriteResult result = WriteInto(file, content, false, true);
    if (result.status == Status::Written) {
        if (const std::error_code replacing = native::Replace(temporary, target))
            result = Failed(Status::WriteFailed, replacing);
    }
    if (result.status != Status::Written) std::filesystem::remove(temporary, error);
    return result;
}

FileWriteResult WriteFileContent(const std::filesystem::path& path, std::string_view bytes,
                                 const FileWriteOptions& options) {
    return WriteFileContent(
        path, [bytes](int descriptor) { return WriteAll(descriptor, bytes); }, options);
}

}  // namespace vantrel
