// SPDX-License-Identifier: MIT
// Table files and standard streams as the tool reads and writes them.

#pragma once

#include <filesystem>
#include <string>

#include "table_file.h"

namespace vantrel::tool {

// "-" stands for standard input or standard output.
bool IsStandardStream(const std::string& path);

// The name under which messages speak of a file.
std::string DisplayName(const std::string& path, bool output = false);

// The file a UTF-8 argument names, on any system.
std::filesystem::path NativePath(const std::string& path);

// What the tool says of a file that starts with a byte-order mark.
inline constexpr const char* ByteOrderMarkWarning = "byte-order mark; it is read as ordinary text";

// What the tool says of a file of wider characters than the game reads.
std::string WideTextMessage(const std::string& name, WideText encoding);
// What it says of a file whose lines end in CR alone.
std::string CrAloneMessage(int entryCount);

// Reads the file (or standard input) into a new table, keeping its lines; any failure is a
// ToolError naming it. Text of wide characters is read as it is, without a word.
UniformTable ReadTableFile(const std::string& path, FileLines& fileLines);
// The same for a command that uses the table: a file of wide characters is refused, and a
// byte-order mark or lines that end in CR alone are named in a warning on standard error.
UniformTable ReadTableFile(const std::string& path, FileLines* fileLines = nullptr);

// The whole content of a file; any failure is a ToolError naming it.
std::string ReadFileBytes(const std::string& path);

}  // namespace vantrel::tool
