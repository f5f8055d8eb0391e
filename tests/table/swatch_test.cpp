// SPDX-License-Identifier: MIT
// Tests of the swatch colours.

#include "swatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "uniform_table.h"

namespace vantrel {
namespace {

// Five bits for each channel with red on top and bit 15 clear, so Pixel(31, 0, 0) is 0x7C00. The
// arguments must lie in 0..31, or they spill into the neighbouring channel.
constexpr std::uint16_t Pixel(int red, int green, int blue) {
    return static_cast<std::uint16_t>(red << 10 | green << 5 | blue);
}

// With offsets of 0 the three channels all equal the part's base level: 0x4E73 is 19 three times,
// 0x5294 is 20 and 0x294A is 10.
TEST(SwatchPixel, ZeroOffsetsShowTheBaseGreyOfEachColumn) {
    const std::uint16_t expected[PartColumnCount] = {0x0000, 0x4E73, 0x5294, 0x294A,
                                                     0x18C6, 0x0000, 0x294A, 0x0000};
    for (int column = 0; column < PartColumnCount; ++column)
        EXPECT_EQ(SwatchPixel(column, "0", "0", "0"), expected[column]) << column;
}

struct PixelCase {
    const char* name;
    int column;
    const char* red;
    const char* green;
    const char* blue;
    std::uint16_t pixel;
};

class SwatchPixelTest : public testing::TestWithParam<PixelCase> {};

TEST_P(SwatchPixelTest, Computes) {
    const PixelCase& c = GetParam();
    EXPECT_EQ(SwatchPixel(c.column, c.red, c.green, c.blue), c.pixel);
}

// An offset is narrowed to a signed byte before it is added: 200 becomes -56, and 20 - 56 is held
// at 0. Numbers too large for 32 bits are first held at the limits, whose low bytes are 0xFF and
// 0x00, so they act as -1 and 0. Text is read up to the first character that does not belong to
// the number, and without digits it counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwatchPixelTest,
    testing::Values(
        PixelCase{"BodyClampsAtBothEnds", 1, "12", "0", "-19", Pixel(31, 19, 0)},
        PixelCase{"BodyOneBelowTop", 1, "11", "0", "-19", Pixel(30, 19, 0)},
        PixelCase{"BodyPastTop", 1, "13", "0", "-19", Pixel(31, 19, 0)},
        PixelCase{"FirstColumnExtremes", 0, "31", "-31", "0", 0x7C00},
        PixelCase{"TwoHundredNarrowsToMinus56", 2, "200", "200", "200", 0},
        PixelCase{"MinusTwoHundredNarrowsTo56", 0, "-200", "-200", "-200", 0x7FFF},
        PixelCase{"ThreeHundredNarrowsTo44", 0, "300", "0", "0", Pixel(31, 0, 0)},
        PixelCase{"OneTwentyEightNarrowsToMinus128", 2, "128", "0", "0", Pixel(0, 20, 20)},
        PixelCase{"WholeTurnsNarrowToZero", 1, "256", "-256", "0", Pixel(19, 19, 19)},
        PixelCase{"TwoFiftyFiveNarrowsToMinusOne", 1, "255", "0", "0", Pixel(18, 19, 19)},
        PixelCase{"SaturatedMaximumNarrowsToMinusOne", 1, "99999999999", "0", "0",
                  Pixel(18, 19, 19)},
        PixelCase{"SaturatedMinimumNarrowsToZero", 1, "-99999999999", "0", "0", Pixel(19, 19, 19)},
        PixelCase{"TextWithoutNumberIsZero", 3, "", "abc", "0", Pixel(10, 10, 10)},
        PixelCase{"NumberBeforeLettersOrAfterBlank", 3, "12abc", " 12", "0", Pixel(22, 22, 10)}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the offsets that fit a signed byte, where narrowing changes nothing. Green stays at
// offset 0, so a mix-up of channels shows as well.
TEST(SwatchPixel, MatchesClampedSumForEveryOffsetAndColumn) {
    for (int column = 0; column < PartColumnCount; ++column) {
        for (int offset = -128; offset <= 127; ++offset) {
            const int level = std::clamp(Parts[column].baseLevel + offset, 0, 31);
            const std::string text = std::to_string(offset);
            const std::uint16_t pixel = SwatchPixel(column, text, "0", text);
            ASSERT_EQ(pixel & 0x8000, 0);
            ASSERT_EQ(SwatchRed(pixel), level) << column << ' ' << offset;
            ASSERT_EQ(SwatchGreen(pixel), Parts[column].baseLevel);
            ASSERT_EQ(SwatchBlue(pixel), level);
        }
    }
}

// A level widened to 8 bits must lead back to the same level. The offset needed is the level less
// the base, which stays within -31..31 for each base; green and blue ask for the two ends at the
// same time.
TEST(OffsetsForColor, EveryLevelOfEveryPartComesBackExactly) {
    for (int column = 0; column < PartColumnCount; ++column) {
        for (int level = 0; level <= 31; ++level) {
            const int value = ExpandLevel(level);
            const PartOffsets offsets = OffsetsForColor(column, value, 0, 255);
            ASSERT_GE(offsets.red, OffsetMin);
            ASSERT_LE(offsets.red, OffsetMax);
            const std::uint16_t pixel = SwatchPixel(column, offsets);
            ASSERT_EQ(SwatchRed(pixel), level) << column;
            ASSERT_EQ(SwatchGreen(pixel), 0) << column;
            ASSERT_EQ(SwatchBlue(pixel), 31) << column;
        }
    }
}

TEST(OffsetsForColor, RoundsEachChannelToTheNearestLevel) {
    // 4 is nearer level 0 (0) than level 1 (8); 5 lies nearer level 1.
    EXPECT_EQ(OffsetsForColor(0, 4, 5, 251), (PartOffsets{0, 1, 31}));
    // The base is 19 here: 0 needs -19, 156 is level 19 itself and needs 0, and 255 is level 31
    // and needs 12.
    EXPECT_EQ(OffsetsForColor(1, 0, 156, 255), (PartOffsets{-19, 0, 12}));
}

TEST(SwatchRect, FixedPlacesFortyTwoPixelsApartWithoutOverlap) {
    for (int column = 0; column < PartColumnCount; ++column) {
        const SwatchRectangle rect = SwatchRect(column);
        EXPECT_EQ(rect.left, 42 * column);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.width, 32);
        EXPECT_EQ(rect.height, 32);
        if (column > 0) {
            // A swatch 32 wide ends at left + 31, so a step of 42 leaves 10 pixels between
            // neighbours; the last one ends at 294 + 31 = 325.
            EXPECT_GT(rect.left, SwatchRect(column - 1).left + 31);
        }
    }
    EXPECT_EQ(SwatchRect(7).left + SwatchRect(7).width - 1, 325);
}

TEST(ExpandLevel, SpansTheFullEightBitRange) {
    EXPECT_EQ(ExpandLevel(0), 0);
    EXPECT_EQ(ExpandLevel(19), 156);
    EXPECT_EQ(ExpandLevel(31), 255);
}

}  // namespace
}  // namespace vantrel
