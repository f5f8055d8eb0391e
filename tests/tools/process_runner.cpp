// SPDX-License-Identifier: MIT
// Runs a program with its output captured, on POSIX and on Win32.

#include "process_runner.h"

#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#endif

#ifdef _WIN32

namespace {

// Runs a program with its three standard streams redirected, feeds its input and collects its
// outputs and exit code. The Win32 branch prepares a quoted wide command line and an environment
// block, then moves the three streams on two threads and the caller's own; the POSIX branch forks
// and serves them from one poll loop. Both close the parent's copies of the child's pipe ends
// before reading, because a pipe reports its end only once its last writer is gone. Where the
// program cannot be started, Win32 leaves exitCode at -1 and the POSIX child exits with 127.
std::wstring Wide(const std::string& text) {
    if (text.empty()) return {};
    // The first call only measures. With an explicit length no terminator is counted, and a length
    // of 0 would be an error, hence the early return.
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// Quotes one argument so that the C runtime's command line parsing gives it back unchanged.
std::wstring Quoted(const std::wstring& argument) {
    // An empty argument must be quoted too, or it would vanish from the command line.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    for (auto c = argument.begin();; ++c) {
        std::size_t backslashes = 0;
        for (; c != argument.end() && *c == L'\\'; ++c) ++backslashes;
        if (c == argument.end()) {
            quoted.append(backslashes * 2, L'\\');
            break;
        }
        if (*c == L'"') {
            // Doubled backslashes stand for themselves and the extra one escapes the quote: one
            // backslash before a quote becomes three.
            quoted.append(backslashes * 2 + 1, L'\\');
        } else {
            quoted.append(backslashes, L'\\');
        }
        quoted += *c;
    }
    return quoted + L"\"";
}

// The environment block: this process's, changed as asked.
std::wstring EnvironmentBlock(const std::map<std::string, std::optional<std::string>>& changes) {
    std::map<std::wstring, std::wstring> variables;
    wchar_t* block = GetEnvironmentStringsW();
    for (const wchar_t* entry = block; *entry; entry += wcslen(entry) + 1) {
        const std::wstring text = entry;
        // The search skips the first character, since Windows keeps variables whose names begin
        // with an equals sign.
        const std::size_t equals = text.find(L'=', 1);
        if (equals != std::wstring::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    FreeEnvironmentStringsW(block);
    for (const auto& [name, value] : changes) {
        if (value) {
            variables[Wide(name)] = Wide(*value);
        } else {
            variables.erase(Wide(name));
        }
    }
    std::wstring result;
    // Each entry ends in a NUL, and one more NUL below ends the block.
    for (const auto& [name, value] : variables) result += name + L"=" + value + L'\0';
    return result + L'\0';
}

void ReadAll(HANDLE pipe, std::string& into) {
    char buffer[4096];
    DWORD count = 0;
    // ReadFile fails once the writing ends are closed, which is the normal end here. The function
    // owns the handle and closes it.
    while (ReadFile(pipe, buffer, sizeof buffer, &count, nullptr) && count > 0)
        into.append(buffer, count);
    CloseHandle(pipe);
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options) {
    ProcessResult result;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE inputRead, inputWrite, outRead, outWrite, errRead, errWrite;
    CreatePipe(&inputRead, &inputWrite, &inherit, 0);
    CreatePipe(&outRead, &outWrite, &inherit, 0);
    CreatePipe(&errRead, &errWrite, &inherit, 0);
    // If the child inherited our end of its input, it would hold a writer open and not see the
    // input end.
    for (HANDLE ours : {inputWrite, outRead, errRead})
        SetHandleInformation(ours, HANDLE_FLAG_INHERIT, 0);
    if (!options.standardOutputFile.empty()) {
        CloseHandle(outWrite);
        outWrite = CreateFileW(Wide(options.standardOutputFile).c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    std::wstring commandLine = Quoted(Wide(program));
    for (const std::string& argument : arguments) commandLine += L" " + Quoted(Wide(argument));
    std::wstring environment = EnvironmentBlock(options.environment);
    const std::wstring directory = Wide(options.workingDirectory);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inputRead;
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(
        nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
        environment.data(), directory.empty() ? nullptr : directory.c_str(), &startup, &process);
    for (HANDLE theirs : {inputRead, outWrite, errWrite}) CloseHandle(theirs);

    // Fed from a thread, because a full pipe would block the write while the child waits for its
    // output to be read. Closing the handle ends the child's input.
    std::thread feeder([&] {
        DWORD count = 0;
        if (started && !options.input.empty())
            WriteFile(inputWrite, options.input.data(), static_cast<DWORD>(options.input.size()),
                      &count, nullptr);
        CloseHandle(inputWrite);
    });
    std::thread errors([&] { ReadAll(errRead, result.err); });
    if (options.standardOutputFile.empty()) {
        ReadAll(outRead, result.out);
    } else {
        CloseHandle(outRead);
    }
    errors.join();
    // Both threads use locals of this function, so they are joined before any return.
    feeder.join();
    if (!started) return result;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    result.exitCode = static_cast<int>(exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}

#else

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options) {
    ProcessResult result;
    int input[2], out[2], err[2];
    // Close-on-exec drops these descriptors in the new program; the copies dup2 makes on 0 to 2 do
    // not carry the flag and stay.
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        return result;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(err[1], STDERR_FILENO);
        if (options.standardOutputFile.empty()) {
            dup2(out[1], STDOUT_FILENO);
        } else {
            const int file =
                open(options.standardOutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            if (file < 0) _exit(127);
            dup2(file, STDOUT_FILENO);
        }
        if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0)
            _exit(127);
        for (const auto& [name, value] : options.environment) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        // An ignored SIGPIPE would pass through exec, so the program gets the default back.
        signal(SIGPIPE, SIG_DFL);
        // Runs after the redirections, so it may replace standard input or limit the process.
        if (options.childSetUp) options.childSetUp();
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(input[0]);
    close(out[1]);
    close(err[1]);
    if (child < 0) {
        for (int end : {input[1], out[0], err[0]}) close(end);
        return result;
    }

    // Feeds the input while reading both outputs, so that no pipe fills up and stalls either side.
    const auto previous = signal(SIGPIPE, SIG_IGN);
    std::size_t fed = 0;
    if (options.input.empty()) {
        close(input[1]);
        // poll skips a negative descriptor, which is how finished ends leave the loop.
        input[1] = -1;
    }
    pollfd ends[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {input[1], POLLOUT, 0}};
    std::string* into[2] = {&result.out, &result.err};
    while (ends[0].fd >= 0 || ends[1].fd >= 0) {
        if (poll(ends, 3, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int n = 0; n < 2; ++n) {
            if (ends[n].fd < 0 || !ends[n].revents) continue;
            char buffer[4096];
            const ssize_t count = read(ends[n].fd, buffer, sizeof buffer);
            if (count > 0) {
                into[n]->append(buffer, static_cast<std::size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                close(ends[n].fd);
                ends[n].fd = -1;
            }
        }
        if (ends[2].fd >= 0 && ends[2].revents) {
            const ssize_t count =
                write(ends[2].fd, options.input.data() + fed, options.input.size() - fed);
            if (count > 0) fed += static_cast<std::size_t>(count);
            // With SIGPIPE ignored, a child that stopped reading shows up as a failed write and
            // ends the feeding.
            if (count < 0 || fed == options.input.size()) {
                close(ends[2].fd);
                ends[2].fd = -1;
            }
        }
    }
    if (ends[2].fd >= 0) close(ends[2].fd);
    signal(SIGPIPE, previous);

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal leaves exitCode at -1.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

#endif
