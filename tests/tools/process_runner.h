// SPDX-License-Identifier: MIT
// Runs a program with its output captured, on POSIX and on Win32.

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct ProcessResult {
    int exitCode = -1;  // -1 when the process did not end by itself
    std::string out;
    std::string err;
};

struct ProcessOptions {
    std::string workingDirectory;
    std::string input;  // fed to standard input, which is then closed
    // Variables to set, or with no value to remove, on top of this process's environment.
    std::map<std::string, std::optional<std::string>> environment;
    // A file to open as standard output instead of capturing it.
    std::string standardOutputFile;
#ifndef _WIN32
    // Runs in the child just before the program starts.
    std::function<void()> childSetUp;
#endif
};

// Runs a program with UTF-8 arguments and waits for it, with its output captured.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options = {});
