// SPDX-License-Identifier: MIT
// Colours as a player with a colour vision sees them.

#pragma once

#include <QColor>
#include <QString>
#include <array>

#include "color_science.h"
#include "part_colors.h"
#include "uniform_table.h"

namespace vantrel {

// An 8-bit colour as a player with the vision sees it, rounded to 8 bits for the screen.
QColor ShownColor(const Rgb8& color, ColorVision vision);

// The eight part colours of an entry as its swatches paint them, seen with the vision.
std::array<QColor, PartColumnCount> ShownPartColors(const UniformTable& table, int entry,
                                                    ColorVision vision);

}  // namespace vantrel
