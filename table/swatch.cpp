// SPDX-License-Identifier: MIT
// The preview colour of a part from its offsets.

#include "swatch.h"

#include "uniform_table.h"

namespace vantrel {
namespace {

// A typed value reaches the preview as the byte the table would store.
std::int8_t NarrowedOffset(std::string_view text) {
    // Only the low eight bits survive, read as signed: a parsed 200 becomes -56, and 256 becomes
    // 0.
    return static_cast<std::int8_t>(static_cast<std::uint32_t>(ParseOffsetText(text)));
}

// The sum is taken in int, so it cannot wrap before the clamp; a level outside 0..31 would spill
// into the neighbouring channel's bits in SwatchPixel.
int ChannelLevel(int baseLevel, std::int8_t offset) {
    const int sum = baseLevel + offset;
    if (sum < 0) return 0;
    if (sum > 31) return 31;
    return sum;
}

std::int8_t OffsetForChannel(int baseLevel, int value) {
    // Adding 127, about half the divisor, rounds to the nearest level: 4 gives 251 / 255 = 0, 5
    // gives 282 / 255 = 1.
    const int level = (value * 31 + 127) / 255;
    return static_cast<std::int8_t>(level - baseLevel);
}

}  // namespace

std::uint16_t SwatchPixel(int column, std::string_view redText, std::string_view greenText,
                          std::string_view blueText) {
    return SwatchPixel(
        column, {NarrowedOffset(redText), NarrowedOffset(greenText), NarrowedOffset(blueText)});
}

std::uint16_t SwatchPixel(int column, PartOffsets offsets) {
    const int base = Parts[column].baseLevel;
    // Levels 31, 0 and 1 pack to 0x7C01.
    return static_cast<std::uint16_t>(ChannelLevel(base, offsets.red) << 10 |
                                      ChannelLevel(base, offsets.green) << 5 |
                                      ChannelLevel(base, offsets.blue));
}

PartOffsets OffsetsForColor(int column, int red, int green, int blue) {
    const int base = Parts[column].baseLevel;
    return {OffsetForChannel(base, red), OffsetForChannel(base, green),
            OffsetForChannel(base, blue)};
}

// A pitch of 42 leaves 10 pixels between swatches: column 1 covers 42..73, column 2 starts at 84.
SwatchRectangle SwatchRect(int column) { return {42 * column, 0, 32, 32}; }

}  // namespace vantrel
