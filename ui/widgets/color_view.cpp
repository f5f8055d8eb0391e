// SPDX-License-Identifier: MIT
// Colours as a player with a colour vision sees them.

#include "widgets/color_view.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace vantrel {

QColor ShownColor(const Rgb8& color, ColorVision vision) {
    // Normal vision skips the simulation, so the stored bytes reach the screen exactly, with no
    // trip through floating point.
    if (vision == ColorVision::Normal) return QColor(color.red, color.green, color.blue);
    const Srgb seen = SimulateVision(vision, ToSrgb(color));
    const auto eightBit = [](double channel) {
        // Rounds to the nearest level instead of cutting down: 0.5 gives 127.5 and so 128. A
        // channel must lie from 0 to 1 for QColor to accept the result.
        return static_cast<int>(std::lround(channel * 255));
    };
    return QColor(eightBit(seen.red), eightBit(seen.green), eightBit(seen.blue));
}

std::array<QColor, PartColumnCount> ShownPartColors(const UniformTable& table, int entry,
                                                    ColorVision vision) {
    std::array<QColor, PartColumnCount> colors;
    for (int column = 0; column < PartColumnCount; ++column)
        colors[column] = ShownColor(PartRgb(table, entry, column), vision);
    return colors;
}

}  // namespace vantrel
