// SPDX-License-Identifier: MIT
// The table's part colours as a GIMP palette.

#include "gimp_palette.h"

#include <cstdio>

#include "part_colors.h"

namespace vantrel {

// Builds the palette text in memory: a header with the name and column count, then one line per
// part colour, entry by entry, so that each entry fills one palette row.
std::string GimpPalette(const UniformTable& table, std::string_view name) {
    std::string text = "GIMP Palette\nName: ";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // A line break in the name would end its header line early. Compared as unsigned, UTF-8
        // bytes from 0x80 up are kept.
        text += byte < 0x20 || byte == 0x7F ? ' ' : c;
    }
    text += "\nColumns: " + std::to_string(PartColumnCount) + "\n#\n";
    for (int entry = 0; entry < table.entryCount; ++entry) {
        for (int column = 0; column < PartColumnCount; ++column) {
            const Rgb8 color = PartRgb(table, entry, column);
            char values[16];
            std::snprintf(values, sizeof values, "%3d %3d %3d\t", color.red, color.green,
                          color.blue);
            text += values;
            text += PartColorName(entry, column) + '\n';
        }
    }
    return text;
}

}  // namespace vantrel
