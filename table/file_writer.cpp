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

// A name beside the target, hidden, that no other save picks at the same time.
std::filesystem::path TemporaryName(const std::filesystem::path& target, unsigned attempt) {
    static std::mt19937 numbers{std::random_device{}()};
    const std::string suffix = std::to_string(numbers() % 1000000u + attempt);
    std::filesystem::path name = target;
    name.replace_filename(
        std::filesystem::u8path("." + target.filename().u8string() + "." + suffix + ".tmp"));
    return name;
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
    std::filesystem::path target = path;
    if (facts.kind == Facts::Kind::Regular && std::filesystem::is_symlink(path, error)) {
        target = std::filesystem::canonical(path, error);
        if (error) return Failed(Status::OpenFailed, error);
    }
    native::File file;
    std::filesystem::path temporary;
    for (unsigned attempt = 0; !file.IsOpen() && attempt < 100; ++attempt) {
        error.clear();
        temporary = TemporaryName(target, attempt);
        file = native::File::CreateNew(temporary, error);
        if (error != std::errc::file_exists) break;
    }
    if (!file.IsOpen()) {
        // A folder this process may not write in: the file itself may still take the content.
        // Any other failure, a full disk above all, leaves the file alone.
        const bool refused =
            error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
        if (facts.kind == Facts::Kind::Regular && refused)
            return WriteExisting(target, content, true, options);
        return Failed(Status::OpenFailed, error);
    }
    if (facts.kind == Facts::Kind::Regular && !file.TakeOwnershipOf(facts)) {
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
