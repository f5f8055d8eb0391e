// SPDX-License-Identifier: MIT
// Pieces of messages: text from a file or a command line as a message quotes it, and counts.

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

// The text, or when it is long its first 69 bytes and "...", cut at a character's start, so that
// a line or an argument of a megabyte does not flood the terminal.
std::string Shortened(std::string_view text);

// The shortened text in single quotes: 'text'.
std::string Quoted(std::string_view text);

// The count and the noun, plural but for one: "1 part", "0 parts", "3 uniforms".
std::string Counted(std::size_t count, const char* noun);

}  // namespace vantrel
