// SPDX-License-Identifier: MIT
// The colours of a table's parts as the screen shows them.

#include "part_colors.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "swatch.h"

namespace vantrel {

// Turns stored part offsets into displayable colours, and colours, words and distances into text.
// PartRgb is the path from table to screen: it reads a part's offsets, forms the swatch pixel and
// has SwatchRgb widen each channel.
Rgb8 SwatchRgb(std::uint16_t pixel) {
    return {static_cast<std::uint8_t>(ExpandLevel(SwatchRed(pixel))),
            static_cast<std::uint8_t>(ExpandLevel(SwatchGreen(pixel))),
            static_cast<std::uint8_t>(ExpandLevel(SwatchBlue(pixel)))};
}

Rgb8 PartRgb(const UniformTable& table, int entry, int column) {
    return SwatchRgb(SwatchPixel(column, GetPartOffsets(table, entry, column)));
}

Srgb ToSrgb(const Rgb8& color) {
    return {color.red / 255.0, color.green / 255.0, color.blue / 255.0};
}

std::string_view PartLabel(int column) { return Parts[column].key; }

std::string PartColorName(int entry, int column) {
    return "Uniform " + std::to_string(entry) + ' ' + Parts[column].name;
}

std::string WordText(PartColor word) {
    char text[16];
    // The 6 is a minimum width: longer words keep all their digits, and even eight fit the buffer
    // with the prefix and closing zero.
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(word));
    return text;
}

std::string HexText(const Rgb8& color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", color.red, color.green, color.blue);
    return text;
}

std::string DistanceText(double distance) {
    std::array<char, 32> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), distance,
                                   std::chars_format::fixed, 2)
                         .ptr;
    // to_chars writes no closing zero, so the end it returns sets the string's length.
    return std::string(digits.data(), end);
}

}  // namespace vantrel
