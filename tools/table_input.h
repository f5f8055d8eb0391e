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

// Reads the file (or standard input) into a new table; any failure is a ToolError naming it.
vantrel::UniformTable ReadTableFile(const std::string& path, vantrel::TableReadObserver& observer);
vantrel::UniformTable ReadTableFile(const std::string& path);

// The whole content of a file; any failure is a ToolError naming it.
std::string ReadFileBytes(const std::string& path);

}  // namespace vantrel::tool
