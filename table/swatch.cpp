#include "swatch.h"

#include "uniform_table.h"

namespace vantrel {
namespace {

int ChannelLevel(int baseLevel, std::string_view text) {
    const auto offset = static_cast<std::int8_t>(static_cast<std::uint32_t>(ParseOffsetText(text)));
    const int sum = baseLevel + offset;
    if (sum < 0) return 0;
    if (sum > 31) return 31;
    return sum;
}

}  // namespace

std::uint16_t SwatchPixel(int column, std::string_view redText, std::string_view greenText,
                          std::string_view blueText) {
    const int base = PartBaseLevels[column];
    return static_cast<std::uint16_t>(ChannelLevel(base, redText) << 10 |
                                      ChannelLevel(base, greenText) << 5 |
                                      ChannelLevel(base, blueText));
}

SwatchRectangle SwatchRect(int column) { return {42 * column, 0, 32, 32}; }

}  // namespace vantrel
