// SPDX-License-Identifier: MIT
// Table files and standard streams as the tool reads and writes them.

#include "table_input.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

#include "console.h"
#include "tool_error.h"

namespace vantrel::tool {

namespace {

std::string Reason(int error) { return error ? std::string(": ") + std::strerror(error) : ""; }

}  // namespace

bool IsStandardStream(const std::string& path) { return path.empty() || path == "-"; }

std::string DisplayName(const std::string& path, bool output) {
    if (IsStandardStream(path)) return output ? "<stdout>" : "<stdin>";
    return path;
}

std::filesystem::path NativePath(const std::string& path) { return std::filesystem::u8path(path); }

namespace {

// Opens a file for reading in binary, or readies standard input for it.
std::istream& OpenInput(const std::string& path, std::ifstream& file) {
    if (IsStandardStream(path)) {
        UseBinaryMode(stdin);
        return std::cin;
    }
    // Some systems refuse to open a folder at all; say the same everywhere.
    std::error_code ignored;
    if (std::filesystem::is_directory(NativePath(path), ignored))
        throw ToolError("cannot read " + DisplayName(path) + Reason(EISDIR));
    errno = 0;
    file.open(NativePath(path), std::ios::binary);
    if (!file) throw ToolError("cannot open " + DisplayName(path) + Reason(errno));
    return file;
}

}  // namespace

vantrel::UniformTable ReadTableFile(const std::string& path, vantrel::TableReadObserver& observer) {
    vantrel::UniformTable table;
    const std::string name = DisplayName(path);
    std::ifstream file;
    std::istream* input = &OpenInput(path, file);
    errno = 0;
    try {
        vantrel::ReadUniformTable(*input, table, observer);
    } catch (const vantrel::TableFileError&) {
        throw ToolError("cannot read " + name + Reason(errno));
    }
    return table;
}

vantrel::UniformTable ReadTableFile(const std::string& path) {
    vantrel::TableReadObserver nobody;
    return ReadTableFile(path, nobody);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream file;
    std::istream& input = OpenInput(path, file);
    errno = 0;
    std::string bytes(std::istreambuf_iterator<char>(input), {});
    if (input.bad()) throw ToolError("cannot read " + DisplayName(path) + Reason(errno));
    return bytes;
}

}  // namespace vantrel::tool
