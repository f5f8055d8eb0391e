// SPDX-License-Identifier: MIT
// The table's part colours as a GIMP palette.

#pragma once

#include <string>
#include <string_view>

#include "uniform_table.h"

namespace vantrel {

// A GIMP palette (.gpl) of the eight part colours of every entry in use, as their swatches paint
// them, eight to a row, each named like "Uniform 12 Body". Control characters in the name become
// spaces, so that it stays on its header line.
std::string GimpPalette(const UniformTable& table, std::string_view name);

}  // namespace vantrel
