// SPDX-License-Identifier: MIT
// Tests of the uniform table and its offsets.

#include "uniform_table.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <string>

namespace vantrel {
namespace {

// Checks the packing of signed colour offsets into table words and their decimal text form. Setter
// cases write one channel and compare the whole word, so that neighbouring bytes, the next column
// and byte 3 are seen to survive, and the getter tests read the bytes back with their sign. The
// parser is tried on named edge inputs first and then on seeded random texts against strtoll. Each
// test builds its own table, so the tests can run in any order.
TEST(UniformTable, StartsWithAllEntriesInUseAndEveryOffsetZero) {
    const UniformTable table;
    EXPECT_EQ(table.entryCount, MaxUniformEntries);
    for (int entry = 0; entry < MaxUniformEntries; ++entry)
        for (int column = 0; column < PartColumnCount; ++column)
            for (int channel = 0; channel < ColorChannelCount; ++channel)
                ASSERT_EQ(GetPartOffset(table, entry, column, static_cast<ColorChannel>(channel)),
                          0);
    EXPECT_EQ(FormatOffsetText(0), "0");
}

struct SetCase {
    const char* name;
    PartColor before;
    ColorChannel channel;
    std::int32_t value;
    PartColor after;
};

class SetPartOffsetTest : public testing::TestWithParam<SetCase> {};

TEST_P(SetPartOffsetTest, ReplacesOnlyTheChannelsByte) {
    const SetCase& c = GetParam();
    UniformTable table;
    table.entries[7][3] = c.before;
    // A pattern in the next column shows a write that reaches past its own word.
    table.entries[7][4] = 0x5A5A5A5A;
    SetPartOffset(table, 7, 3, c.channel, c.value);
    // Compared as unsigned bit patterns, so the sign of a word plays no part.
    EXPECT_EQ(static_cast<std::uint32_t>(table.entries[7][3]), static_cast<std::uint32_t>(c.after));
    EXPECT_EQ(table.entries[7][4], 0x5A5A5A5A);
    EXPECT_EQ(table.entryCount, MaxUniformEntries);
}

// A value is cut to its low byte and placed in its channel: -31 is 0xE1, so green turns 0x00AABBCC
// into 0x00AAE1CC, and 287 is 0x11F, of which red keeps 0x1F.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetPartOffsetTest,
    testing::Values(SetCase{"RedIntoFullWord", 0x12345678, ColorChannel::Red, 31, 0x121F5678},
                    SetCase{"MinusOneIntoBlue", 0, ColorChannel::Blue, -1, 0x000000FF},
                    SetCase{"GreenKeepsNeighbours", 0x00AABBCC, ColorChannel::Green, -31,
                            0x00AAE1CC},
                    SetCase{"ByteThreeUntouched", 0x7F000000, ColorChannel::Red, -1, 0x7FFF0000},
                    SetCase{"LowEightBitsOnly", 0, ColorChannel::Red, 287, 0x001F0000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GetPartOffset, ReadsEachChannelsByteSignExtended) {
    UniformTable table;
    // Red is 0x80, green 0x7F and blue 0xE1, which read as -128, 127 and -31. Byte 3 is 0xFF and
    // must not leak into red.
    table.entries[191][7] = static_cast<PartColor>(0xFF807FE1u);
    EXPECT_EQ(GetPartOffset(table, 191, 7, ColorChannel::Red), -128);
    EXPECT_EQ(GetPartOffset(table, 191, 7, ColorChannel::Green), 127);
    EXPECT_EQ(GetPartOffset(table, 191, 7, ColorChannel::Blue), -31);
    SetPartOffset(table, 191, 7, ColorChannel::Blue, -1);
    EXPECT_EQ(GetPartOffset(table, 191, 7, ColorChannel::Blue), -1);
}

TEST(PartOffsets, ReadAndWriteThreeChannelsLeavingByteThree) {
    UniformTable table;
    table.entries[4][2] = 0x7F010203;
    EXPECT_EQ(GetPartOffsets(table, 4, 2), (PartOffsets{1, 2, 3}));
    SetPartOffsets(table, 4, 2, {-1, 31, -31});
    // The offsets -1, 31 and -31 become FF, 1F and E1 below the untouched 0x7F.
    EXPECT_EQ(static_cast<std::uint32_t>(table.entries[4][2]), 0x7FFF1FE1u);
    EXPECT_EQ(GetPartOffsets(table, 4, 2), (PartOffsets{-1, 31, -31}));
}

TEST(FormatOffsetText, DecimalWithMinusOnly) {
    EXPECT_EQ(FormatOffsetText(-128), "-128");
    EXPECT_EQ(FormatOffsetText(127), "127");
    EXPECT_EQ(FormatOffsetText(-31), "-31");
    EXPECT_EQ(FormatOffsetText(-1), "-1");
    EXPECT_EQ(FormatOffsetText(5), "5");
}

struct ParseCase {
    const char* name;
    std::string text;
    std::int32_t value;
};

class ParseOffsetTextTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseOffsetTextTest, ReadsLikeStrtol) {
    EXPECT_EQ(ParseOffsetText(GetParam().text), GetParam().value);
}

// Reading stops at the first character that cannot go on the number: "0x1F" gives 0 and "1e3"
// gives 1. The "\xA0" and "5" are separate literals because a hex escape would take the 5 as one
// more digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseOffsetTextTest,
    testing::Values(ParseCase{"Empty", "", 0}, ParseCase{"BlanksThenTrailingLetter", "  -7x", -7},
                    ParseCase{"Plus", "+12", 12}, ParseCase{"LeadingZeros", "007", 7},
                    ParseCase{"NoHexPrefix", "0x1F", 0}, ParseCase{"NoExponent", "1e3", 1},
                    ParseCase{"SignThenSpace", "- 5", 0}, ParseCase{"TwoSigns", "+-5", 0},
                    ParseCase{"Tab", "\t5", 5}, ParseCase{"AllControlBlanks", "\n\v\f\r 5", 5},
                    ParseCase{"HighByteIsNotBlank",
                              "\xA0"
                              "5",
                              0},
                    ParseCase{"ElevenNines", "99999999999", INT32_MAX},
                    ParseCase{"MinusElevenNines", "-99999999999", INT32_MIN},
                    ParseCase{"Largest", "2147483647", INT32_MAX},
                    ParseCase{"OnePastLargest", "2147483648", INT32_MAX},
                    ParseCase{"Smallest", "-2147483648", INT32_MIN},
                    ParseCase{"OnePastSmallest", "-2147483649", INT32_MIN},
                    ParseCase{"ManyLeadingZeros", "-0000000000000000000031", -31}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseOffsetText, AgreesWithStrtolSaturatedToThirtyTwoBits) {
    const std::string alphabet = " \t+-0123456789x\xA0";
    std::mt19937 random(1234);
    for (int i = 0; i < 20000; ++i) {
        // The fixed seed makes a failure repeatable. At most 15 characters fit in a long long, so
        // only the clamp below limits the expected value.
        std::string text(random() % 16, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        errno = 0;
        long long expected = std::strtoll(text.c_str(), nullptr, 10);
        expected = std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, expected));
        ASSERT_EQ(ParseOffsetText(text), expected) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace vantrel
