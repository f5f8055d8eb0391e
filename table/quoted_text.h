// SPDX-License-Identifier: MIT
// Text from a file or a command line as a message quotes it.

#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// The text, or when it is long its first 69 bytes and "...", cut at a character's start, so that
// a line or an argument of a megabyte does not flood the terminal.
std::string Shortened(std::string_view text);

// The shortened text in single quotes: 'text'.
std::string Quoted(std::string_view text);

}  // namespace vantrel
