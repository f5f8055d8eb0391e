// SPDX-License-Identifier: MIT
// The tool's standard streams and terminal, on POSIX and on Win32.

#include "console.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tool_error.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace vantrel::tool {

#ifdef _WIN32

// Gathers the calls that depend on the platform and the checked writing of standard output. On
// Windows the arguments are reread from the process's wide command line and the parameters go
// unused; elsewhere argv is copied as it stands. Write keeps quiet about a failure and turns later
// calls into no-ops, so a caller must end with Finish, which flushes and throws, to learn of a
// loss.
std::vector<std::string> ArgumentsAsUtf8(int, char*[]) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int n = 0; n < count; ++n) {
        // With a length of -1 the size includes the closing zero, so "abc" gives 4 and a string of
        // 3.
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[n], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(size > 0 ? size - 1 : 0, '\0');
        if (size > 1) {
            WideCharToMultiByte(CP_UTF8, 0, wide[n], -1, argument.data(), size, nullptr, nullptr);
        }
        arguments.push_back(std::move(argument));
    }
    LocalFree(wide);
    return arguments;
}

#else

std::vector<std::string> ArgumentsAsUtf8(int argc, char* argv[]) {
    return std::vector<std::string>(argv, argv + argc);
}

#endif

void UseBinaryMode([[maybe_unused]] std::FILE* stream) {
#ifdef _WIN32
    _setmode(_fileno(stream), _O_BINARY);
#endif
}

bool StandardOutputWantsColor() {
#ifdef _WIN32
    const bool terminal = _isatty(_fileno(stdout)) != 0;
#else
    const bool terminal = isatty(STDOUT_FILENO) != 0;
#endif
    const char* term = std::getenv("TERM");
    const char* noColor = std::getenv("NO_COLOR");
    // An empty NO_COLOR counts as unset.
    return terminal && !(term && std::strcmp(term, "dumb") == 0) && !(noColor && *noColor);
}

void StandardOutput::Write(std::string_view bytes) {
    if (failed_) return;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        failed_ = true;
        error_ = errno;
    }
}

void StandardOutput::Finish() {
    if (!failed_) {
        // Cleared so that a stale code is not reported as the reason of this flush.
        errno = 0;
        failed_ = std::fflush(stdout) != 0 || std::ferror(stdout);
        error_ = errno;
    }
    if (failed_) {
        throw ToolError("cannot write <stdout>" +
                        (error_ ? std::string(": ") + std::strerror(error_) : std::string()));
    }
}

}  // namespace vantrel::tool
