// SPDX-License-Identifier: MIT
// Checks the conversions of one offset field and the swatch colour against computations written
// independently of them: parsing on std::strtol, narrowing and clamping by plain arithmetic.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "swatch.h"
#include "uniform_table.h"

namespace vantrel::fuzz {
namespace {

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "mismatch: %s\n", what);
    std::abort();
}

// strtol stops at a NUL as the field's text stops at any other character that is no digit.
std::int32_t ReferenceParse(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

int ReferenceNarrow(std::int32_t value) {
    const int remainder = static_cast<int>(((std::int64_t{value} % 256) + 256) % 256);
    return remainder >= 128 ? remainder - 256 : remainder;
}

int ReferenceLevel(int baseLevel, const std::string& text) {
    return std::clamp(baseLevel + ReferenceNarrow(ReferenceParse(text)), 0, 31);
}

void CheckFormat(std::int8_t offset) {
    const std::string text = FormatOffsetText(offset);
    Require(!text.empty() && text.size() <= 4, "formatted length");
    Require(ParseOffsetText(text) == offset, "formatted text reads back");
    const std::size_t digits = text[0] == '-' ? 1 : 0;
    Require((text[0] == '-') == (offset < 0), "minus sign");
    Require(text.find_first_not_of("0123456789", digits) == std::string::npos, "only digits");
    Require(text.size() > digits && (text[digits] != '0' || text == "0"), "no leading zeros");
}

void CheckInput(FuzzedDataProvider& input) {
    const int column = input.ConsumeIntegralInRange(0, PartColumnCount - 1);
    const auto channel = static_cast<ColorChannel>(input.ConsumeIntegralInRange(0, 2));
    const auto word = input.ConsumeIntegral<std::int32_t>();
    const std::string red = input.ConsumeRandomLengthString(64);
    const std::string green = input.ConsumeRandomLengthString(64);
    const std::string blue = input.ConsumeRemainingBytesAsString();

    for (const std::string* text : {&red, &green, &blue})
        Require(ParseOffsetText(*text) == ReferenceParse(*text), "parsed value");

    const int base = Parts[column].baseLevel;
    const std::uint16_t pixel = SwatchPixel(column, red, green, blue);
    Require((pixel & 0x8000) == 0, "bit 15 of the pixel");
    Require(pixel == ReferenceLevel(base, red) * 1024 + ReferenceLevel(base, green) * 32 +
                         ReferenceLevel(base, blue),
            "pixel");

    CheckFormat(static_cast<std::int8_t>(word));

    // An offset stored from the red text replaces one byte of the word and reads back narrowed.
    UniformTable table;
    table.entries[191][column] = word;
    SetPartOffset(table, 191, column, channel, ParseOffsetText(red));
    Require(GetPartOffset(table, 191, column, channel) == ReferenceNarrow(ReferenceParse(red)),
            "stored offset");
    const int shift = 8 * (2 - static_cast<int>(channel));
    const auto otherBytes = ~(std::uint32_t{0xFF} << shift);
    Require((static_cast<std::uint32_t>(table.entries[191][column]) & otherBytes) ==
                (static_cast<std::uint32_t>(word) & otherBytes),
            "other bytes of the word");
}

}  // namespace
}  // namespace vantrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    vantrel::fuzz::CheckInput(input);
    return 0;
}
