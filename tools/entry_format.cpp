// SPDX-License-Identifier: MIT
// One uniform's offsets and colours as text for the terminal.

#include "entry_format.h"

#include <cstdio>

#include "part_colors.h"
#include "swatch.h"

namespace vantrel::tool {

namespace {

// Turns one table entry into text, as a grid to read or a JSON object for scripts. Both forms take
// the offsets through OffsetText, and PartPixel builds the swatch from those same texts, not from
// the stored word. The grid runs channel by channel across the columns, the JSON column by column.
// Neither form checks the entry number, so it must already lie within the table.
std::string OffsetText(const UniformTable& table, int entry, int column, ColorChannel channel) {
    return FormatOffsetText(GetPartOffset(table, entry, column, channel));
}

std::uint16_t PartPixel(const UniformTable& table, int entry, int column) {
    return SwatchPixel(column, OffsetText(table, entry, column, ColorChannel::Red),
                       OffsetText(table, entry, column, ColorChannel::Green),
                       OffsetText(table, entry, column, ColorChannel::Blue));
}

std::string RightAligned(const std::string& text, std::size_t width) {
    // Compared first because the unsigned subtraction would wrap for a text wider than the field,
    // which is returned whole. "-3" in a width of 4 gets two blanks.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

}  // namespace

std::string FormatEntryGrid(const UniformTable& table, int entry, bool color) {
    constexpr char RowLabels[] = "RGB";
    std::string text = "Entry " + std::to_string(entry) + "\n ";
    for (const PartInfo& part : Parts) text += std::string("  ") + part.caption;
    text += '\n';
    for (int channel = 0; channel < ColorChannelCount; ++channel) {
        text += RowLabels[channel];
        for (int column = 0; column < PartColumnCount; ++column) {
            // Two blanks and a field of 4 match the spacing of the captions above.
            text +=
                "  " + RightAligned(
                           OffsetText(table, entry, column, static_cast<ColorChannel>(channel)), 4);
        }
        text += '\n';
    }
    if (color) {
        text += ' ';
        for (int column = 0; column < PartColumnCount; ++column) {
            const Rgb8 swatch = SwatchRgb(PartPixel(table, entry, column));
            // The reset after each block keeps its background from running into the next gap.
            text += "  \x1b[48;2;" + std::to_string(swatch.red) + ';' +
                    std::to_string(swatch.green) + ';' + std::to_string(swatch.blue) +
                    "m    \x1b[0m";
        }
        text += '\n';
    }
    return text;
}

std::string FormatEntryJson(const UniformTable& table, int entry) {
    std::string text = "{\"entry\": " + std::to_string(entry) + ", \"parts\": [";
    for (int column = 0; column < PartColumnCount; ++column) {
        // Each of the two pieces written here is 20 characters and a closing zero.
        char hex[40];
        std::snprintf(hex, sizeof hex, "\"word\": \"0x%08X\"",
                      static_cast<unsigned>(table.entries[entry][column]));
        if (column > 0) text += ", ";
        text += std::string("{\"caption\": \"") + Parts[column].caption + "\", " + hex;
        text += ", \"red\": " + OffsetText(table, entry, column, ColorChannel::Red);
        text += ", \"green\": " + OffsetText(table, entry, column, ColorChannel::Green);
        text += ", \"blue\": " + OffsetText(table, entry, column, ColorChannel::Blue);
        std::snprintf(hex, sizeof hex, ", \"pixel\": \"0x%04X\"}",
                      static_cast<unsigned>(PartPixel(table, entry, column)));
        text += hex;
    }
    return text + "]}";
}

}  // namespace vantrel::tool
