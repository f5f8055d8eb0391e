/*
 * Turns 8-bit colours into what a colour vision sees, singly or for the part columns of one entry,
 * and words that vision for the interface. A colour is widened to Srgb, simulated and rounded back
 * to 8 bits, unless the vision is normal.
 */
#include "colour_view.h"

#include <QCoreApplication>
#include <cmath>

namespace vantrel {

QColor ShownColour(const Rgb8& colour, ColorVision vision) {
    if (vision == ColorVision::Normal) return QColor(colour.red, colour.green, colour.blue);
    const Srgb seen = SimulateVision(vision, ToSrgb(colour));
    const auto eightBit = [](double channel) {
        return static_cast<int>(std::lround(channel * 255));
    };
    return QColor(eightBit(seen.red), eightBit(seen.green), eightBit(seen.blue));
}

std::array<QColor, PartColumnCount> ShownPartColours(const UniformTable& table, int entry,
                                                     ColorVision vision) {
    std::array<QColor, PartColumnCount> colours;
    for (int column = 0; column < PartColumnCount; ++column)
        colours[column] = ShownColour(PartRgb(table, entry, column), vision);
    return colours;
}

QString VisionName(ColorVision vision) {
    return QCoreApplication::translate("Vision", Vision(vision).name);
}

QString VisionNote(ColorVision vision) {
    // The name is lowered after its translation, so the lookup still uses the name's own capitals.
    return QCoreApplication::translate("Vision", "Seen with %1").arg(VisionName(vision).toLower());
}

}  // namespace vantrel
