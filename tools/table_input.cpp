#include "table_input.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

#include "console.h"
#include "tool_error.h"

namespace {

std::string Reason(int error) { return error ? std::string(": ") + std::strerror(error) : ""; }

}  // namespace

bool IsStandardStream(const std::string& path) { return path.empty() || path == "-"; }

std::string DisplayName(const std::string& path, bool output) {
    if (IsStandardStream(path)) return output ? "<stdout>" : "<stdin>";
    return path;
}

std::filesystem::path NativePath(const std::string& path) { return std::filesystem::u8path(path); }

vantrel::UniformTable ReadTableFile(const std::string& path, vantrel::TableReadObserver& observer) {
    vantrel::UniformTable table;
    const std::string name = DisplayName(path);
    std::ifstream file;
    std::istream* input = &std::cin;
    if (IsStandardStream(path)) {
        UseBinaryMode(stdin);
    } else {
        // Some systems refuse to open a folder at all; say the same everywhere.
        std::error_code ignored;
        if (std::filesystem::is_directory(NativePath(path), ignored))
            throw ToolError("cannot read " + name + Reason(EISDIR));
        errno = 0;
        file.open(NativePath(path), std::ios::binary);
        if (!file) throw ToolError("cannot open " + name + Reason(errno));
        input = &file;
    }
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
