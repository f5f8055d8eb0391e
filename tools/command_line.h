// SPDX-License-Identifier: MIT
// The tool's command line: options and the words between them.

#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vantrel::tool {

struct OptionName {
    std::string name;         // given as --name
    char letter;              // given as -l, or 0 for none
    bool takesValue = false;  // given as --name VALUE or --name=VALUE
};

// The words of a command line, options apart from the rest. Options may stand anywhere; a word
// "--" makes every later word a plain argument, and so does not stop "-" or a negative number
// like "-1" from being one.
struct ParsedArguments {
    std::vector<std::string> positional;
    std::set<std::string> options;  // the names of the known options given
    // Every value of each option that takes one, in the order given.
    std::map<std::string, std::vector<std::string>> values;
    std::string error;  // about unknown options or option values; empty if none
};

ParsedArguments ParseArguments(const std::vector<std::string>& words,
                               const std::vector<OptionName>& known);

// The name the program was started by, without its folder (and on Windows its ".exe"), as a
// usage line shows it.
std::string ProgramName(const std::string& startedAs);

}  // namespace vantrel::tool
