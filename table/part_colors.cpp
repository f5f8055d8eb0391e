// SPDX-License-Identifier: MIT
// The colours of a table's parts as the screen shows them.

#include "part_colors.h"

#include "swatch.h"

namespace vantrel {

Rgb8 PartRgb(const UniformTable& table, int entry, int column) {
    const std::uint16_t pixel = SwatchPixel(column, GetPartOffsets(table, entry, column));
    return {static_cast<std::uint8_t>(ExpandLevel(SwatchRed(pixel))),
            static_cast<std::uint8_t>(ExpandLevel(SwatchGreen(pixel))),
            static_cast<std::uint8_t>(ExpandLevel(SwatchBlue(pixel)))};
}

Srgb ToSrgb(const Rgb8& color) {
    return {color.red / 255.0, color.green / 255.0, color.blue / 255.0};
}

std::string_view PartLabel(int column) { return Parts[column].key; }

std::string PartColorName(int entry, int column) {
    return "Uniform " + std::to_string(entry) + ' ' + Parts[column].name;
}

}  // namespace vantrel
