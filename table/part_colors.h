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

// An RGB555 swatch pixel widened to 8 bits per channel, so that level 31 becomes 255.
Rgb8 SwatchRgb(std::uint16_t pixel);

// The stored part colour exactly as its swatch paints it: base level plus offset, clamped to a
// 5-bit level and widened to 8 bits.
Rgb8 PartRgb(const UniformTable& table, int entry, int column);

Srgb ToSrgb(const Rgb8& color);

// The key of a part column in JSON reports, which scripts read: its caption, or its number for
// the two columns without one ("0" and "7"). Text names a part by its full name.
std::string_view PartLabel(int column);

// A part colour's name in palettes: "Uniform 12 Weapon".
std::string PartColorName(int entry, int column);

// A word as the table file writes it: "0x" and at least six upper-case hex digits.
std::string WordText(PartColor word);

// An 8-bit colour as "#RRGGBB" in upper-case hex.
std::string HexText(const Rgb8& color);

// A colour distance with two decimals, "12.34", whatever the locale.
std::string DistanceText(double distance);

}  // namespace vantrel
