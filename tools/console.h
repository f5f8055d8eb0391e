// SPDX-License-Identifier: MIT
// The tool's standard streams and terminal, on POSIX and on Win32.

#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::tool {

// The tool's few calls that differ between POSIX and Win32 live in console.cpp.

// The program's arguments, argv[0] first, in UTF-8: on Windows from the wide command line, so
// that names outside the ANSI code page survive.
std::vector<std::string> ArgumentsAsUtf8(int argc, char* argv[]);

// The bytes of a table file must pass through standard input and output untranslated.
void UseBinaryMode(std::FILE* stream);

// Colour only for a terminal that can show it, and never against the user's NO_COLOR.
bool StandardOutputWantsColor();

// Standard output that keeps the reason of its first failure, so that a full disk or a closed
// pipe ends the tool with an error instead of a success.
class StandardOutput {
public:
    void Write(std::string_view bytes);
    // Flushes; throws ToolError if anything was lost.
    void Finish();

private:
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace vantrel::tool
