// SPDX-License-Identifier: MIT
// One uniform's offsets and colours as text for the terminal.

#pragma once

#include <string>

#include "uniform_table.h"

namespace vantrel::tool {

// The entry's offsets as R, G, B rows under the part captions; with colour, a row of 24-bit
// colour blocks showing each part's swatch follows.
std::string FormatEntryGrid(const UniformTable& table, int entry, bool color);

// {"entry": N, "parts": [...]} with each part's caption, word, offsets and swatch pixel.
std::string FormatEntryJson(const UniformTable& table, int entry);

}  // namespace vantrel::tool
