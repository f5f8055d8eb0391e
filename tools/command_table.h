// SPDX-License-Identifier: MIT
// The commands of vantrel-table as rows: what the overview, the help and the dispatch are made of.

#pragma once

#include <string>
#include <vector>

#include "command_line.h"

namespace vantrel::tool {

struct Argument {
    const char* name;
    const char* description;
    const char* syntax;
    bool repeats = false;  // the last argument may be given any number of times
};

struct CommandOption {
    const char* name;
    const char* syntax;
    std::string description;
    bool takesValue = true;
    char letter = 0;
    const char* usage = nullptr;  // how the usage line shows an option that must be given
};

// What a handler is given: the words after the command's name and the options.
struct CommandCall {
    std::vector<std::string> arguments;
    const ParsedArguments& parsed;

    // The argument at index, or an empty text (standard input or output) when it is absent.
    std::string Argument(std::size_t index) const {
        return index < arguments.size() ? arguments[index] : std::string();
    }
    bool Json() const;
};

struct Command {
    const char* name;
    const char* usage;    // in the overview: "show [--json] IN [ENTRY]"
    const char* summary;  // the overview's one line on it
    const char* description;
    std::vector<Argument> arguments;
    int required;      // the leading arguments that must be given
    const char* json;  // what --json prints instead of the text, or nullptr
    const char* countError;
    std::vector<CommandOption> options;
    // Returns the exit status or throws ToolError.
    int (*run)(const CommandCall& call);
};

// In the order the overview lists them.
const std::vector<Command>& Commands();

// Runs the command line's words (without the program's name); the usage lines name program.
// Returns the exit status or throws ToolError.
int Run(const std::string& program, const std::vector<std::string>& words);

}  // namespace vantrel::tool
