// SPDX-License-Identifier: MIT
// Character classes of the "C" locale, whatever the program's locale.

#pragma once

namespace vantrel {

// White space as isspace sees it in the "C" locale: what strtol skips before a number.
constexpr bool IsCSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace vantrel
