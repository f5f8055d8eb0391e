// SPDX-License-Identifier: MIT
// The preview colour of a part from its offsets.

#pragma once

#include <cstdint>
#include <string_view>

#include "uniform_table.h"

namespace vantrel {

struct SwatchRectangle {
    int left;
    int top;
    int width;
    int height;
};

// RGB555 preview colour of one part column from the texts of its red, green and blue fields.
// Bit 15 is always clear.
std::uint16_t SwatchPixel(int column, std::string_view redText, std::string_view greenText,
                          std::string_view blueText);

// The same from the offsets themselves: each added to the column's base level, clamped to 0..31.
std::uint16_t SwatchPixel(int column, PartOffsets offsets);

// The offsets that make the column's swatch show the 8-bit colour as closely as five bits
// allow: each channel rounded to its nearest level, less the base level.
PartOffsets OffsetsForColor(int column, int red, int green, int blue);

// Where the column's swatch sits in the strip, in pixels; independent of any font scaling.
SwatchRectangle SwatchRect(int column);

constexpr int SwatchRed(std::uint16_t pixel) { return (pixel >> 10) & 31; }
constexpr int SwatchGreen(std::uint16_t pixel) { return (pixel >> 5) & 31; }
constexpr int SwatchBlue(std::uint16_t pixel) { return pixel & 31; }

// 5-bit level to 8-bit, so that 31 becomes 255.
constexpr int ExpandLevel(int level) { return (level << 3) | (level >> 2); }

}  // namespace vantrel
