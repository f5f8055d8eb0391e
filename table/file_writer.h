// SPDX-License-Identifier: MIT
// Writes a file's whole content in place, keeping the file itself.

#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

namespace vantrel {

struct FileWriteResult {
    enum class Status { Written, OpenFailed, WriteFailed };
    Status status = Status::Written;
    std::error_code error;  // why it failed, where that is known
};

struct FileWriteOptions {
    // A FIFO without a reader: wait for one, as a shell redirection does, or fail at once, as a
    // window that must not freeze needs.
    bool waitForReader = true;
};

// Writes the file's whole content. Gets a C runtime file descriptor, open for writing at the
// start of the new content, and returns the reason when it could not write everything.
using ContentWriter = std::function<std::error_code(int descriptor)>;

// Gives the file at path a new content the way users expect of a save:
// - a regular file is written to a temporary file beside it that then replaces it, so that a
//   failure leaves it as it was; it keeps its permissions, its extended attributes and access
//   control list, and its owner and group where the process may set them (where it may not,
//   or where no temporary file can be made beside it, it is written in place instead, except
//   on a full disk);
// - a regular file with more than one hard link is written in place, so every link sees the
//   new content;
// - a symbolic link stays and its target gets the content, made anew where it is missing;
// - anything else that exists (a device, a FIFO, a socket) is written directly and never
//   replaced or removed.
// OpenFailed: nothing was written (a folder at the path, a missing folder, a file this process
// may not write). WriteFailed: not all of the content reached the file; only a file written in
// place or directly can then hold part of it.
FileWriteResult WriteFileContent(const std::filesystem::path& path, const ContentWriter& content,
                                 const FileWriteOptions& options = {});

FileWriteResult WriteFileContent(const std::filesystem::path& path, std::string_view bytes,
                                 const FileWriteOptions& options = {});

// Writes every byte to the descriptor, going on after short writes.
std::error_code WriteAll(int descriptor, std::string_view bytes);

}  // namespace vantrel
