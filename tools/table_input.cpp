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

// Opens and reads the tool's input, from a file or standard input, and turns failures into
// ToolError messages that carry the system's reason. Both ReadTableFile overloads go through
// ReadTable, which gets its stream from OpenInput; the second also watches for marks and wide text
// and decides whether to refuse or warn. The reason comes from errno, so callers clear it before
// the operation, and a value of 0 adds no text.
std::string Reason(int error) { return error ? std::string(": ") + std::strerror(error) : ""; }

}  // namespace

// An empty path counts as a standard stream too, so an argument left out acts like "-".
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
        // In text mode some systems would translate line ends and stop at Ctrl-Z, and the bytes
        // would not arrive as they stand in the file.
        UseBinaryMode(stdin);
        return std::cin;
    }
    // Some systems refuse to open a folder at all; say the same everywhere.
    std::error_code ignored;
    // With the error code this overload does not throw. A path that cannot be examined counts as
    // no folder, and the open below reports it.
    if (std::filesystem::is_directory(NativePath(path), ignored))
        throw ToolError("cannot read " + DisplayName(path) + Reason(EISDIR));
    // Clears what an earlier call left, so that the message cannot give an unrelated reason.
    errno = 0;
    file.open(NativePath(path), std::ios::binary);
    if (!file) throw ToolError("cannot open " + DisplayName(path) + Reason(errno));
    return file;
}

}  // namespace

namespace {

UniformTable ReadTable(const std::string& path, TableReadObserver& observer, FileLines* fileLines) {
    UniformTable table;
    const std::string name = DisplayName(path);
    std::ifstream file;
    // The stream is either std::cin or the local file, so the file object must live until the
    // reading is done.
    std::istream* input = &OpenInput(path, file);
    errno = 0;
    try {
        ReadUniformTable(*input, table, observer, fileLines);
    } catch (const TableFileError&) {
        throw ToolError("cannot read " + name + Reason(errno));
    }
    return table;
}

}  // namespace

std::string WideTextMessage(const std::string& name, WideText encoding) {
    return name + " is " + WideTextName(encoding) +
           " text, and the game reads single-byte text: every value would read as 0. "
           "`vantrel-table normalize --from-utf16 IN OUT` converts it";
}

std::string CrAloneMessage(int entryCount) {
    return "the lines of this file end in CR alone: it reads as " + std::to_string(entryCount) +
           (entryCount == 1 ? " uniform" : " uniforms");
}

UniformTable ReadTableFile(const std::string& path, FileLines& fileLines) {
    TableReadObserver nobody;
    return ReadTable(path, nobody, &fileLines);
}

UniformTable ReadTableFile(const std::string& path, FileLines* fileLines) {
    ByteOrderMarkSeen mark;
    UniformTable table = ReadTable(path, mark, fileLines);
    const std::string name = DisplayName(path);
    // Wide text is refused before the warnings, so such a file gives one error and no remark about
    // its mark or line ends.
    if (mark.wideText != WideText::None) throw ToolError(WideTextMessage(name, mark.wideText));
    if (mark.seen) std::cerr << name << ":1: warning: " << ByteOrderMarkWarning << '\n';
    // Without fileLines there is nothing to examine, and this warning is not given.
    if (fileLines && FindReadingSurprises(*fileLines).linesEndInCrAlone)
        std::cerr << name << ":1: warning: " << CrAloneMessage(table.entryCount) << '\n';
    std::cerr << std::flush;
    return table;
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
