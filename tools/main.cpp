// SPDX-License-Identifier: MIT
// vantrel-table: reads, checks and rewrites uniform colour tables for scripts.

#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "command_table.h"
#include "console.h"

namespace {

// Scripts take an error for one line: a line break or other control character in it, from a
// file name or an argument, is shown escaped.
std::string OneLine(const std::string& message) {
    std::string line;
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            const char* const digits = "0123456789ABCDEF";
            line += std::string("\\x") + digits[byte >> 4] + digits[byte & 0xF];
        }
    }
    return line;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Lines end in LF on every system, as in the tool's tests and documentation; only a table
    // file's own lines end in CR LF.
    vantrel::tool::UseBinaryMode(stdout);
    vantrel::tool::UseBinaryMode(stderr);
    try {
        std::vector<std::string> words = vantrel::tool::ArgumentsAsUtf8(argc, argv);
        std::string program =
            words.empty() ? std::string() : vantrel::tool::ProgramName(words.front());
        if (program.empty()) program = "vantrel-table";
        if (!words.empty()) words.erase(words.begin());
        return vantrel::tool::Run(program, words);
    } catch (const std::exception& error) {
        std::cerr << "vantrel-table: " << OneLine(error.what()) << std::endl;
        return 2;
    }
}
