// SPDX-License-Identifier: MIT
// The uniform table: entries of eight packed colour words and their offsets.

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "translatable.h"

namespace vantrel {

// One packed colour word: blue offset in byte 0, green in byte 1, red in byte 2, each a
// signed byte. Byte 3 comes from the file and goes back to it untouched.
using PartColor = std::int32_t;

// The row order of the offset fields, which is the reverse of the byte order.
enum class ColorChannel : int { Red = 0, Green = 1, Blue = 2 };

constexpr int MaxUniformEntries = 192;
constexpr int PartColumnCount = 8;
constexpr int ColorChannelCount = 3;
constexpr int OffsetMin = -31;
constexpr int OffsetMax = 31;

// One row per part column. The caption is what the window's grid shows above the column; the
// name is what the editor, the tool's messages and palettes call the part; the key is the
// part's name in the tool's JSON, the column's number where it has no caption. The tool's
// --parts takes the number, the caption and the name. The base level is the 5-bit grey level
// the part's preview starts from.
struct PartInfo {
    const char* caption;
    const char* name;
    const char* key;
    std::int8_t baseLevel;
};

constexpr std::array<PartInfo, PartColumnCount> Parts = {{
    {"----", QT_TRANSLATE_NOOP("Part", "Part 0"), "0", 0},
    {QT_TRANSLATE_NOOP("DialogTemplate", "Body"), QT_TRANSLATE_NOOP("Part", "Body"), "Body", 19},
    {QT_TRANSLATE_NOOP("DialogTemplate", "Legs"), QT_TRANSLATE_NOOP("Part", "Legs"), "Legs", 20},
    {QT_TRANSLATE_NOOP("DialogTemplate", "Head"), QT_TRANSLATE_NOOP("Part", "Head"), "Head", 10},
    {QT_TRANSLATE_NOOP("DialogTemplate", "Belt"), QT_TRANSLATE_NOOP("Part", "Belt"), "Belt", 6},
    {QT_TRANSLATE_NOOP("DialogTemplate", "Boot"), QT_TRANSLATE_NOOP("Part", "Boots"), "Boot", 0},
    {QT_TRANSLATE_NOOP("DialogTemplate", "Weap"), QT_TRANSLATE_NOOP("Part", "Weapon"), "Weap", 10},
    {"----", QT_TRANSLATE_NOOP("Part", "Part 7"), "7", 0},
}};

constexpr std::array<const char*, ColorChannelCount> ChannelNames = {
    QT_TRANSLATE_NOOP("Channel", "red"), QT_TRANSLATE_NOOP("Channel", "green"),
    QT_TRANSLATE_NOOP("Channel", "blue")};

// The eight words of one entry, in column order.
using UniformWords = std::array<PartColor, PartColumnCount>;

struct UniformTable {
    std::array<UniformWords, MaxUniformEntries> entries{};
    std::int32_t entryCount = MaxUniformEntries;

    bool operator==(const UniformTable& other) const {
        return entryCount == other.entryCount && entries == other.entries;
    }
    bool operator!=(const UniformTable& other) const { return !(*this == other); }
};

// One offset of a word, sign-extended.
std::int8_t WordOffset(PartColor word, ColorChannel channel);

// Byte 3 of a word, which the editor carries along and never edits.
std::uint8_t WordCarriedByte(PartColor word);

// Entry 0..191 and column 0..7; entries past the entry count may be read and written too.
std::int8_t GetPartOffset(const UniformTable& table, int entry, int column, ColorChannel channel);

// Stores the low eight bits of value; the rest of the word is left alone.
void SetPartOffset(UniformTable& table, int entry, int column, ColorChannel channel,
                   std::int32_t value);

// The three offsets of one part, in the order the fields show them.
struct PartOffsets {
    std::int8_t red = 0;
    std::int8_t green = 0;
    std::int8_t blue = 0;

    bool operator==(const PartOffsets& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
    bool operator!=(const PartOffsets& other) const { return !(*this == other); }
};

PartOffsets GetPartOffsets(const UniformTable& table, int entry, int column);

// Stores all three offsets; byte 3 of the word is left alone.
void SetPartOffsets(UniformTable& table, int entry, int column, PartOffsets offsets);

// Decimal text as the user typed it, read like strtol in the "C" locale with 32-bit saturation.
// Never fails: text without a leading number gives 0.
std::int32_t ParseOffsetText(std::string_view text);

std::string FormatOffsetText(std::int8_t offset);

}  // namespace vantrel
