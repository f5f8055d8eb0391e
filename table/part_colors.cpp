#include "part_colors.h"

#include <algorithm>

#include "swatch.h"

namespace vantrel {
namespace {

std::uint8_t ChannelValue(const UniformTable& table, int entry, int column, ColorChannel channel) {
    const int level =
        std::clamp(PartBaseLevels[column] + GetPartOffset(table, entry, column, channel), 0, 31);
    return static_cast<std::uint8_t>(ExpandLevel(level));
}

}  // namespace

Rgb8 PartRgb(const UniformTable& table, int entry, int column) {
    return {ChannelValue(table, entry, column, ColorChannel::Red),
            ChannelValue(table, entry, column, ColorChannel::Green),
            ChannelValue(table, entry, column, ColorChannel::Blue)};
}

Srgb ToSrgb(const Rgb8& color) {
    return {color.red / 255.0, color.green / 255.0, color.blue / 255.0};
}

std::string_view PartLabel(int column) {
    constexpr std::string_view Labels[PartColumnCount] = {"0",    "Body", "Legs", "Head",
                                                          "Belt", "Boot", "Weap", "7"};
    return Labels[column];
}

}  // namespace vantrel
