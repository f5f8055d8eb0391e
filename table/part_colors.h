// SPDX-License-Identifier: MIT
// The colours of a table's parts as the screen shows them.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "color_science.h"
#include "uniform_table.h"

namespace vantrel {

// An 8-bit sRGB colour as it reaches the screen.
struct Rgb8 {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    bool operator==(const Rgb8& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
    bool operator!=(const Rgb8& other) const { return !(*this == other); }
};

// The stored part colour exactly as its swatch paints it: base level plus offset, clamped to a
// 5-bit level and widened to 8 bits.
Rgb8 PartRgb(const UniformTable& table, int entry, int column);

Srgb ToSrgb(const Rgb8& color);

// The key of a part column in JSON reports, which scripts read: its caption, or its number for
// the two columns without one ("0" and "7"). Text names a part by its full name.
std::string_view PartLabel(int column);

// A part colour's name in palettes: "Uniform 12 Weapon".
std::string PartColorName(int entry, int column);

}  // namespace vantrel
