// SPDX-License-Identifier: MIT
// Colours as a player with a colour vision sees them.

#include "widgets/color_view.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace vantrel {

QColor ShownColor(const Rgb8& color, ColorVision vision) {
    if (vision == ColorVision::Normal) return QColor(color.red, color.green, color.blue);
    const Srgb seen = SimulateVision(vision, ToSrgb(color));
    const auto eightBit = [](double channel) {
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

QString VisionName(ColorVision vision) {
    return QCoreApplication::translate("Vision", Vision(vision).name);
}

QString VisionNote(ColorVision vision) {
    return QCoreApplication::translate("Vision", "Seen with %1").arg(VisionName(vision).toLower());
}

// The tool's digits, with the decimal point of the language the texts are in: "0,60" in German.
QString DistanceString(double distance) {
    return QString::fromStdString(DistanceText(distance))
        .replace(QLatin1Char('.'), QLocale().decimalPoint());
}

}  // namespace vantrel
