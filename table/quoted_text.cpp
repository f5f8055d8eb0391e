// SPDX-License-Identifier: MIT
// Pieces of messages: text from a file or a command line as a message quotes it, and counts.

#include "quoted_text.h"

namespace vantrel {

std::string Shortened(std::string_view text) {
    constexpr std::size_t Longest = 72;
    if (text.size() <= Longest) return std::string(text);
    std::size_t cut = Longest - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string Quoted(std::string_view text) { return '\'' + Shortened(text) + '\''; }

std::string Counted(std::size_t count, const char* noun) {
    return std::to_string(count) + ' ' + noun + (count == 1 ? "" : "s");
}

}  // namespace vantrel
