// SPDX-License-Identifier: MIT
// The uniform table: entries of eight packed colour words and their offsets.

#include "uniform_table.h"

#include <cstdint>

#include "c_locale.h"

namespace vantrel {
namespace {

// Packs and unpacks signed colour offsets inside 32-bit words, and converts offsets to and from
// decimal text. Access by channel takes its bit position from ByteShift, so red sits at bit 16,
// green at 8 and blue at 0. Entry and column index the arrays directly, so callers must keep them
// in range.
int ByteShift(ColorChannel channel) { return 8 * (2 - static_cast<int>(channel)); }

}  // namespace

std::int8_t WordOffset(PartColor word, ColorChannel channel) {
    // The unsigned shift brings in no sign bits and the inner cast keeps one byte; the outer cast
    // then makes 0xE1 read as -31.
    return static_cast<std::int8_t>(
        static_cast<std::uint8_t>(static_cast<std::uint32_t>(word) >> ByteShift(channel)));
}

std::uint8_t WordCarriedByte(PartColor word) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(word) >> 24);
}

std::int8_t GetPartOffset(const UniformTable& table, int entry, int column, ColorChannel channel) {
    return WordOffset(table.entries[entry][column], channel);
}

void SetPartOffset(UniformTable& table, int entry, int column, ColorChannel channel,
                   std::int32_t value) {
    const int shift = ByteShift(channel);
    auto word = static_cast<std::uint32_t>(table.entries[entry][column]);
    // The old byte is cleared before the OR, and the mask keeps a negative value's upper ones out
    // of the other bytes: green -1 turns 0x00102030 into 0x0010FF30.
    word &= ~(std::uint32_t{0xFF} << shift);
    word |= (static_cast<std::uint32_t>(value) & 0xFF) << shift;
    table.entries[entry][column] = static_cast<PartColor>(word);
}

PartOffsets GetPartOffsets(const UniformTable& table, int entry, int column) {
    return {GetPartOffset(table, entry, column, ColorChannel::Red),
            GetPartOffset(table, entry, column, ColorChannel::Green),
            GetPartOffset(table, entry, column, ColorChannel::Blue)};
}

void SetPartOffsets(UniformTable& table, int entry, int column, PartOffsets offsets) {
    SetPartOffset(table, entry, column, ColorChannel::Red, offsets.red);
    SetPartOffset(table, entry, column, ColorChannel::Green, offsets.green);
    SetPartOffset(table, entry, column, ColorChannel::Blue, offsets.blue);
}

std::int32_t ParseOffsetText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The magnitude only needs to be known up to one past the largest one that fits.
    constexpr std::int64_t limit = std::int64_t{INT32_MAX} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Clamping after each digit keeps the next multiplication far inside 64 bits, however many
        // digits follow.
        if (magnitude > limit) magnitude = limit;
    }
    // Negated while still 64-bit, so a clamped 2147483648 becomes INT32_MIN; without the minus
    // sign the same digits give INT32_MAX.
    if (negative) return static_cast<std::int32_t>(-magnitude);
    return magnitude >= limit ? INT32_MAX : static_cast<std::int32_t>(magnitude);
}

std::string FormatOffsetText(std::int8_t offset) { return std::to_string(int{offset}); }

}  // namespace vantrel
