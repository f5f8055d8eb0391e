// SPDX-License-Identifier: MIT
// Tests of the look-alike measure.

#include "look_alike.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "gimp_palette.h"
#include "part_colors.h"
#include "swatch.h"

namespace vantrel {
namespace {

// Checks how different two uniforms look. The stored offsets of each chosen part become an sRGB
// colour, pass through a simulated colour vision, turn into Lab, and the CIEDE2000 distances of
// the parts are averaged. Tests fill a UniformTable through TableOf and SetPart, build a
// LookAlikeMeasure from it, and compute expected values with PartLab or from the measure's own
// single-pair answers. A table changed after the measure was built reaches it through UpdateEntry.
// Texts, part labels, part sets and the GIMP palette are checked alongside.
constexpr int Body = 1;
constexpr int Head = 3;
constexpr int Belt = 4;

// Takes offsets from the part's base level, not colours: Body's base is 19, so a red offset of 12
// gives level 31, which widens to 255.
void SetPart(UniformTable& table, int entry, int column, int red, int green, int blue) {
    SetPartOffset(table, entry, column, ColorChannel::Red, red);
    SetPartOffset(table, entry, column, ColorChannel::Green, green);
    SetPartOffset(table, entry, column, ColorChannel::Blue, blue);
}

// The words are left at zero offsets, so an entry nobody sets shows each part's base grey. Tests
// rely on this when they treat untouched entries as identical.
UniformTable TableOf(int entryCount) {
    UniformTable table;
    table.entryCount = entryCount;
    return table;
}

// Drops the distances and keeps the sequence, so that comparing the result checks which pairs are
// present and their order at once.
std::vector<std::pair<int, int>> Order(const std::vector<LookAlikePair>& pairs) {
    std::vector<std::pair<int, int>> order;
    for (const LookAlikePair& pair : pairs) order.emplace_back(pair.first, pair.second);
    return order;
}

// Follows the conversion one step at a time for a single part: the vision is simulated on the sRGB
// colour, before the change to Lab. Tests feed two of these to Ciede2000 to get a distance without
// asking the measure.
Lab PartLab(const UniformTable& table, int entry, int column, ColorVision vision) {
    return SrgbToLab(SimulateVision(vision, ToSrgb(PartRgb(table, entry, column))));
}

TEST(PartRgb, IsTheWidenedSwatchOfTheStoredOffsets) {
    UniformTable table = TableOf(1);
    for (int column = 0; column < PartColumnCount; ++column) {
        for (int offset = -128; offset <= 127; ++offset) {
            // The three channels get different values so that a mix-up of channels shows. Green is
            // given 128 when offset is -128, one past the looped range, which is why the expected
            // swatch is built from the offsets read back rather than from those passed in.
            SetPart(table, 0, column, offset, -offset, offset / 2);
            const auto text = [&](ColorChannel channel) {
                return FormatOffsetText(GetPartOffset(table, 0, column, channel));
            };
            const std::uint16_t pixel =
                SwatchPixel(column, text(ColorChannel::Red), text(ColorChannel::Green),
                            text(ColorChannel::Blue));
            // A swatch level has five bits and is widened to eight: level 19 becomes 156 and level
            // 31 becomes 255.
            const Rgb8 expected{static_cast<std::uint8_t>(ExpandLevel(SwatchRed(pixel))),
                                static_cast<std::uint8_t>(ExpandLevel(SwatchGreen(pixel))),
                                static_cast<std::uint8_t>(ExpandLevel(SwatchBlue(pixel)))};
            ASSERT_EQ(PartRgb(table, 0, column), expected) << column << ' ' << offset;
        }
    }
    // Byte 3 is no colour.
    table.entries[0][Body] = 0x7F000000;
    // With byte 3 ignored the three offsets are 0, so Body shows its base level 19, widened to
    // 156.
    EXPECT_EQ(PartRgb(table, 0, Body), (Rgb8{156, 156, 156}));
}

// The texts every report and window shows words, colours and distances in.
TEST(PartColorTexts, WordsColorsAndDistances) {
    // A word is written with six digits while byte 3 is zero and with eight once it is set; -1 has
    // every bit set and so takes eight.
    EXPECT_EQ(WordText(0x00001F), "0x00001F");
    EXPECT_EQ(WordText(0x7F0000FF), "0x7F0000FF") << "byte 3 is written where it is set";
    EXPECT_EQ(WordText(-1), "0xFFFFFFFF");
    EXPECT_EQ(HexText({0x01, 0xAB, 0xFF}), "#01ABFF");
    EXPECT_EQ(DistanceText(0), "0.00");
    EXPECT_EQ(DistanceText(7.5), "7.50");
    EXPECT_EQ(DistanceText(12.3456), "12.35");
    EXPECT_EQ(DistanceText(141.9), "141.90");
}

TEST(PartLabel, CaptionsOrNumbers) {
    // Columns 0 and 7 have no caption and fall back to their number. The array is indexed by
    // column, so it needs an item for each of the PartColumnCount columns.
    const char* const expected[] = {"0", "Body", "Legs", "Head", "Belt", "Boot", "Weap", "7"};
    for (int column = 0; column < PartColumnCount; ++column)
        EXPECT_EQ(PartLabel(column), expected[column]);
}

// Columns come back ascending and once each, whatever the order of adding: 7, 0, 7 gives {0, 7}.
// Equality therefore depends on the members alone.
TEST(PartSet, HoldsColumnsInOrder) {
    PartSet parts;
    EXPECT_TRUE(parts.IsEmpty());
    parts.Add(7);
    parts.Add(0);
    parts.Add(7);
    EXPECT_EQ(parts.Columns(), (std::vector<int>{0, 7}));
    EXPECT_EQ(DefaultLookAlikeParts.Columns(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(PartSet({3, 1, 2}), DefaultLookAlikeParts);
    EXPECT_NE(parts, DefaultLookAlikeParts);
}

TEST(LookAlikeMeasure, MeansTheChosenPartsOnly) {
    UniformTable table = TableOf(3);
    SetPart(table, 1, Body, 8, 0, -5);
    SetPart(table, 1, Head, 0, 4, 0);
    SetPart(table, 2, Belt, 20, 20, 20);
    const LookAlikeMeasure measure(table, ColorVision::Normal);
    const double body = Ciede2000(PartLab(table, 0, Body, ColorVision::Normal),
                                  PartLab(table, 1, Body, ColorVision::Normal));
    const double head = Ciede2000(PartLab(table, 0, Head, ColorVision::Normal),
                                  PartLab(table, 1, Head, ColorVision::Normal));
    // Both distances must be clearly above zero, or the mean below would also pass for a measure
    // that ignored one of these parts.
    ASSERT_GT(body, 1);
    ASSERT_GT(head, 1);

    // The legs are equal in both entries and add 0, yet they still count in the divisor, which is
    // the number of chosen parts and not of differing ones.
    EXPECT_DOUBLE_EQ(measure.Distance(0, 1), (body + 0 + head) / 3);
    EXPECT_DOUBLE_EQ(measure.Distance(1, 0), measure.Distance(0, 1));
    const std::vector<PartDistance> parts = measure.PartDistances(0, 1);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].column, 1);
    EXPECT_DOUBLE_EQ(parts[0].distance, body);
    EXPECT_EQ(parts[1].column, 2);
    EXPECT_EQ(parts[1].distance, 0);
    EXPECT_EQ(parts[2].column, 3);
    EXPECT_DOUBLE_EQ(parts[2].distance, head);

    // The belt is not among the default parts.
    EXPECT_EQ(measure.Distance(0, 2), 0);
    // Entry 2 differs from entry 0 in the belt alone and entry 1 in the body and head alone, so
    // choosing only the belt swaps which of them looks different.
    const LookAlikeMeasure belts(table, ColorVision::Normal, {Belt});
    EXPECT_GT(belts.Distance(0, 2), 10);
    EXPECT_EQ(belts.Distance(0, 1), 0);

    // With no parts there is nothing to average, and the distance must be 0 rather than the result
    // of dividing by zero.
    EXPECT_EQ(LookAlikeMeasure(table, ColorVision::Normal, PartSet()).Distance(0, 1), 0);
}

TEST(LookAlikeMeasure, OrdersPairsByDistanceThenIndexes) {
    UniformTable table = TableOf(5);
    SetPart(table, 1, Body, 10, 0, 0);
    SetPart(table, 3, Body, 10, 0, 0);
    SetPart(table, 4, Body, 2, 0, 0);
    // Past the entry count: never measured.
    SetPart(table, 5, Body, 3, 0, 0);
    const std::vector<LookAlikePair> pairs =
        LookAlikeMeasure(table, ColorVision::Normal).ClosestPairs();
    // Entries 0 and 2 are plain, 1 and 3 share red offset 10, and 4 has 2. That leaves four groups
    // of equal distance, for red differences of 0, 2, 8 and 10, and within a group the lower first
    // index goes first, then the lower second.
    EXPECT_EQ(Order(pairs),
              (std::vector<std::pair<int, int>>{
                  {0, 2}, {1, 3}, {0, 4}, {2, 4}, {1, 4}, {3, 4}, {0, 1}, {0, 3}, {1, 2}, {2, 3}}));
    EXPECT_EQ(pairs[0].distance, 0);
    EXPECT_EQ(pairs[1].distance, 0);
    EXPECT_LT(pairs[1].distance, pairs[2].distance);
    EXPECT_EQ(pairs[2].distance, pairs[3].distance);
    EXPECT_LT(pairs[3].distance, pairs[4].distance);
    EXPECT_LT(pairs[5].distance, pairs[6].distance);
    EXPECT_EQ(pairs[6].distance, pairs[9].distance);
}

// Full tables whose distances spread evenly, crowd below one far pair, or repeat a few values:
// the order is that of a plain stable sort by distance of the pairs in order of their entries.
TEST(LookAlikeMeasure, OrdersFullTablesAsAStableSortByDistance) {
    // The seed is fixed, but the order in which SetPart's arguments draw their numbers is up to
    // the compiler. The tables may differ between builds, so the expected order is computed from
    // the measure and not written down.
    std::mt19937 random(7);
    const auto offset = [&](int spread) {
        return std::uniform_int_distribution<int>(-spread, spread)(random);
    };
    // With spread 0 the other 191 entries are identical, so 18145 pairs lie at distance 0 and only
    // the 191 pairs with entry 7 stand apart. Nearly the whole order then rests on how ties are
    // broken.
    for (const int spread : {31, 1, 0}) {
        UniformTable table = TableOf(MaxUniformEntries);
        for (int entry = 0; entry < MaxUniformEntries; ++entry) {
            for (int column = Body; column <= Head; ++column)
                SetPart(table, entry, column, offset(spread), offset(spread), offset(spread));
        }
        // One uniform far from all others.
        SetPart(table, 7, Body, 31, -31, 31);
        const LookAlikeMeasure measure(table, MeasuredVision::Everyone());
        std::vector<std::pair<int, int>> expected;
        for (int first = 0; first < MaxUniformEntries; ++first) {
            for (int second = first + 1; second < MaxUniformEntries; ++second)
                expected.emplace_back(first, second);
        }
        // The comparison looks at distance only. Ties keep the order in which the loops above
        // added them, by first and then second index, which ClosestPairs has to reproduce.
        std::stable_sort(expected.begin(), expected.end(), [&](auto x, auto y) {
            return measure.Distance(x.first, x.second) < measure.Distance(y.first, y.second);
        });
        const std::vector<LookAlikePair> pairs = measure.ClosestPairs();
        ASSERT_EQ(Order(pairs), expected) << "spread " << spread;
        for (const LookAlikePair& pair : pairs) {
            // Exact equality: a listed pair must carry the very value that Distance returns for
            // it, not a rounded one.
            ASSERT_EQ(pair.distance, measure.Distance(pair.first, pair.second));
            ASSERT_EQ(pair.vision, measure.ClosestVision(pair.first, pair.second));
        }
    }
}

// A full table's pairs are shared out among threads: every pair must still be measured, each
// in the vision that makes it closest.
TEST(LookAlikeMeasure, MeasuresEveryPairOfAFullTableAsAlone) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> offset(-31, 31);
    UniformTable table = TableOf(MaxUniformEntries);
    for (int entry = 0; entry < MaxUniformEntries; ++entry) {
        for (int column = Body; column <= Head; ++column)
            SetPart(table, entry, column, offset(random), offset(random), offset(random));
    }
    const LookAlikeMeasure measure(table, MeasuredVision::Everyone());
    for (int second = 1; second < MaxUniformEntries; ++second) {
        for (int first = 0; first < second; ++first) {
            double closest = 0;
            ColorVision closestVision = ColorVision::Normal;
            std::vector<double> closestParts;
            for (const VisionInfo& row : Visions) {
                std::vector<double> parts;
                double sum = 0;
                for (int column = Body; column <= Head; ++column) {
                    // Parts are added in column order and in double, because the result is
                    // compared exactly below and another order of adding could change the last
                    // bits.
                    parts.push_back(Ciede2000(PartLab(table, first, column, row.vision),
                                              PartLab(table, second, column, row.vision)));
                    sum += parts.back();
                }
                // The empty vector marks the first vision, so the starting 0 in closest is never
                // compared. The strict comparison keeps the earlier row of Visions on a tie, which
                // ClosestVision must do too.
                if (closestParts.empty() || sum / 3 < closest) {
                    closest = sum / 3;
                    closestVision = row.vision;
                    closestParts = parts;
                }
            }
            ASSERT_EQ(measure.Distance(first, second), closest) << first << " and " << second;
            ASSERT_EQ(measure.ClosestVision(first, second), closestVision);
            // Here k counts through the chosen parts and is not a column: 0 is Body, 1 the legs
            // and 2 Head.
            for (std::size_t k = 0; k < closestParts.size(); ++k)
                ASSERT_EQ(measure.PartDistanceAt(first, second, k), closestParts[k]);
        }
    }
}

TEST(LookAlikeMeasure, PairsEveryEntryInUse) {
    // A full table has 192 entries, and 192 * 191 / 2 is 18336 pairs. Tables of one or no entry
    // have no pair and must give an empty list.
    EXPECT_EQ(
        LookAlikeMeasure(TableOf(MaxUniformEntries), ColorVision::Normal).ClosestPairs().size(),
        18336u);
    EXPECT_TRUE(LookAlikeMeasure(TableOf(1), ColorVision::Normal).ClosestPairs().empty());
    EXPECT_TRUE(LookAlikeMeasure(TableOf(0), ColorVision::Normal).ClosestPairs().empty());
}

TEST(LookAlikeMeasure, MeasuresThroughTheVision) {
    // A red body and an olive one, which a protanope sees almost alike; and a magenta one,
    // closer to the red with normal vision.
    UniformTable table = TableOf(3);
    // On Body's base level of 19 these offsets give levels 31, 0, 0 for the red, 13, 12, 0 for the
    // olive and 31, 0, 19 for the magenta.
    SetPart(table, 0, Body, 12, -19, -19);
    SetPart(table, 1, Body, -6, -7, -19);
    SetPart(table, 2, Body, 12, -19, 0);
    const LookAlikeMeasure normal(table, ColorVision::Normal, {Body});
    const LookAlikeMeasure protanopia(table, ColorVision::Protanopia, {Body});
    EXPECT_EQ(Order(normal.ClosestPairs()).front(), std::make_pair(0, 2));
    EXPECT_EQ(Order(protanopia.ClosestPairs()).front(), std::make_pair(0, 1));
    EXPECT_LT(protanopia.Distance(0, 1), 1);
    EXPECT_GT(normal.Distance(0, 1), 40);
    for (const VisionInfo& row : Visions) {
        const ColorVision vision = row.vision;
        EXPECT_DOUBLE_EQ(
            LookAlikeMeasure(table, vision, {Body}).Distance(0, 1),
            Ciede2000(PartLab(table, 0, Body, vision), PartLab(table, 1, Body, vision)));
    }
}

TEST(LookAlikeMeasure, UpdatedEntryMeasuresAsNew) {
    UniformTable table = TableOf(4);
    SetPart(table, 2, Head, 5, 5, 5);
    LookAlikeMeasure measure(table, ColorVision::Deuteranopia);
    SetPart(table, 1, Body, -9, 14, 3);
    // The table changed after the measure was built, so the entry has to be handed over again, and
    // only once its new offsets are set. Distances that involve entry 1 must then match a fresh
    // measure while the others stay as they were.
    measure.UpdateEntry(table, 1);
    const LookAlikeMeasure fresh(table, ColorVision::Deuteranopia);
    for (int first = 0; first < 4; ++first) {
        for (int second = 0; second < 4; ++second)
            EXPECT_EQ(measure.Distance(first, second), fresh.Distance(first, second));
    }
    // Entries 0 and 1 were identical before the update, so a distance above 0 shows that the new
    // body was taken in.
    EXPECT_GT(measure.Distance(0, 1), 0);
}

TEST(GimpPalette, NamesEveryPartOfEveryEntryInUse) {
    UniformTable table = TableOf(2);
    SetPart(table, 0, 0, 31, 0, 0);
    SetPart(table, 1, Body, 12, 0, -19);
    SetPart(table, 2, Body, 1, 1, 1);  // past the entry count
    // The carriage return and the line feed in the name each become a space, hence two spaces,
    // since a raw line break would split the header line. Names are longer here than in PartLabel:
    // "Boots" and "Part 0" instead of "Boot" and "0".
    EXPECT_EQ(GimpPalette(table, "Winter\r\nissue"),
              "GIMP Palette\n"
              "Name: Winter  issue\n"
              "Columns: 8\n"
              "#\n"
              "255   0   0\tUniform 0 Part 0\n"
              "156 156 156\tUniform 0 Body\n"
              "165 165 165\tUniform 0 Legs\n"
              " 82  82  82\tUniform 0 Head\n"
              " 49  49  49\tUniform 0 Belt\n"
              "  0   0   0\tUniform 0 Boots\n"
              " 82  82  82\tUniform 0 Weapon\n"
              "  0   0   0\tUniform 0 Part 7\n"
              "  0   0   0\tUniform 1 Part 0\n"
              "255 156   0\tUniform 1 Body\n"
              "165 165 165\tUniform 1 Legs\n"
              " 82  82  82\tUniform 1 Head\n"
              " 49  49  49\tUniform 1 Belt\n"
              "  0   0   0\tUniform 1 Boots\n"
              " 82  82  82\tUniform 1 Weapon\n"
              "  0   0   0\tUniform 1 Part 7\n");
    EXPECT_EQ(GimpPalette(TableOf(0), "empty"), "GIMP Palette\nName: empty\nColumns: 8\n#\n");
}

}  // namespace
}  // namespace vantrel
