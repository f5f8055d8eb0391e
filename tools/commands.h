#pragma once

#include <string>

// Each returns the exit status or throws ToolError; paths are UTF-8, and an empty path or "-"
// is the standard stream.
int Normalize(const std::string& input, const std::string& output);
// An empty entry shows every entry.
int Show(const std::string& input, const std::string& entry, bool json);
int Check(const std::string& input);
