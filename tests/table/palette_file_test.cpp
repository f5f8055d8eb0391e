// SPDX-License-Identifier: MIT
// Tests of palettes in and out.

#include "palette_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vantrel {
namespace {

// Takes palettes through the round trip from UniformTable to bytes with PaletteBytes, back to a
// flat list of colours with ReadPalette, and into a table again with ImportColors. Random tables
// check that colours survive in each format, fixed bytes pin down what is written, and hand-made
// input covers variants from other programs. Broken input must raise a PaletteError whose text
// names the line, or the byte for Swatch Exchange. Colours are listed entry by entry with eight
// parts each, and the formats differ only in the bytes between.
constexpr PaletteFormat AllFormats[] = {PaletteFormat::Gimp, PaletteFormat::Hex,
                                        PaletteFormat::Jasc, PaletteFormat::SwatchExchange};

// Only labels failure messages. The switch has no default, so a compiler that warns about
// unhandled enumerators points here when a format is added; AllFormats has to be extended by hand.
const char* FormatName(PaletteFormat format) {
    switch (format) {
        case PaletteFormat::Gimp:
            return "gpl";
        case PaletteFormat::Hex:
            return "hex";
        case PaletteFormat::Jasc:
            return "pal";
        case PaletteFormat::SwatchExchange:
            return "ase";
    }
    return "?";
}

// Any words at all, or (inside) offsets whose levels never leave 0..31, so that no swatch clamps.
UniformTable RandomTable(std::mt19937& random, bool inside) {
    UniformTable table;
    // Gives 0 to 24 entries, so empty palettes take part in the round trip too.
    table.entryCount = static_cast<int>(random() % 25);
    for (int entry = 0; entry < table.entryCount; ++entry) {
        for (int column = 0; column < PartColumnCount; ++column) {
            PartColor& word = table.entries[entry][column];
            // Fills all 32 bits, so byte 3 and offsets far outside the visible range are covered
            // as well.
            word = static_cast<PartColor>(random());
            if (!inside) continue;
            const int base = Parts[column].baseLevel;
            for (const ColorChannel channel :
                 {ColorChannel::Red, ColorChannel::Green, ColorChannel::Blue}) {
                // Draws the level first and subtracts the base: for Body, with base 19, levels
                // 0..31 become offsets -19..12.
                SetPartOffset(table, entry, column, channel,
                              static_cast<int>(random() % 32) - base);
            }
        }
    }
    return table;
}

TEST(PaletteFile, ExportThenImportGivesTheSameColorsInEveryFormat) {
    // The raw output of mt19937 is fixed by the standard and is reduced with % here, so the same
    // tables come up on each platform and a failing round can be repeated. The generator runs on
    // across formats, which gives each its own tables.
    std::mt19937 random(20261215);
    for (const PaletteFormat format : AllFormats) {
        for (int round = 0; round < 100; ++round) {
            const bool inside = round % 2 == 0;
            const UniformTable table = RandomTable(random, inside);
            const std::vector<Rgb8> colors =
                ReadPalette(PaletteBytes(table, format, "Uniforms"), format);
            ASSERT_EQ(colors, TableColors(table)) << FormatName(format) << " round " << round;

            // The colours go back into the table they came from. They were all widened from
            // five-bit levels, so none may be reported as inexact.
            const PaletteImport import = ImportColors(table, colors);
            EXPECT_TRUE(import.inexact.empty());
            EXPECT_EQ(TableColors(import.table), colors);
            // A clamped offset comes back as the nearest one that paints the same.
            if (inside) {
                // Odd rounds can't promise equal words: Body offsets 12 and 50 both paint level
                // 31, and the colour alone does not tell which was stored.
                EXPECT_EQ(import.table, table) << FormatName(format) << " round " << round;
            }
        }
    }
}

// A name as Swatch Exchange files hold it: its length in UTF-16 units with the closing zero.
std::string Utf16Name(const std::string& name) {
    // The count includes the closing zero and is written high byte first. Only its low byte is
    // filled in, so this works for names of up to 254 ASCII characters.
    std::string bytes{'\0', static_cast<char>(name.size() + 1)};
    // The braces matter: they make a string of the two characters zero and c, whereas parentheses
    // would mean zero copies of c and add nothing.
    for (const char c : name) bytes += std::string{'\0', c};
    return bytes + std::string(2, '\0');
}

TEST(PaletteFile, WritesEachFormatAsItsReadersExpect) {
    UniformTable table;
    table.entryCount = 1;
    // Red is byte 2 of a word and blue byte 0. The first word raises red from base 0 to level 31,
    // or 255; the last sets blue to level 16, which widens to 132, or 84 in hex. The zero words
    // between show the base greys.
    table.entries[0] = {0x1F0000, 0, 0, 0, 0, 0, 0, 0x000010};
    EXPECT_EQ(PaletteBytes(table, PaletteFormat::Hex, "x"),
              "ff0000\n9c9c9c\na5a5a5\n525252\n313131\n000000\n525252\n000084\n");
    EXPECT_EQ(PaletteBytes(table, PaletteFormat::Jasc, "x"),
              "JASC-PAL\r\n0100\r\n8\r\n255 0 0\r\n156 156 156\r\n165 165 165\r\n82 82 82\r\n"
              "49 49 49\r\n0 0 0\r\n82 82 82\r\n0 0 132\r\n");

    const std::string ase = PaletteBytes(table, PaletteFormat::SwatchExchange, "x");
    // The length is passed because the literal holds zero bytes, at which the string would
    // otherwise end. The last byte counts 10 blocks: the group's start, eight colours and the
    // group's end.
    const std::string header("ASEF\0\1\0\0\0\0\0\x0A", 12);
    // A group "Uniform 0", then its first colour "Uniform 0 Part 0", pure red, a normal colour.
    const std::string group = std::string("\xC0\x01\0\0\0\x16", 6) + Utf16Name("Uniform 0");
    // The block length 0x36 is 54: 36 bytes for the name with its count and closing zero, 4 for
    // the model, 12 for three floats and 2 for the colour type. The bytes 3F 80 00 00 are the
    // float 1.0, high byte first.
    const std::string color = std::string("\0\x01\0\0\0\x36", 6) + Utf16Name("Uniform 0 Part 0") +
                              std::string("RGB \x3F\x80\0\0\0\0\0\0\0\0\0\0\0\x02", 18);
    EXPECT_EQ(ase.substr(0, header.size() + group.size() + color.size()), header + group + color);
    // The group's end is a block with no content, so its length is 0 and these six bytes close the
    // file.
    EXPECT_EQ(ase.substr(ase.size() - 6), std::string("\xC0\x02\0\0\0\0", 6));
}

TEST(PaletteFile, FormatsAreChosenBySuffix) {
    // Case does not matter and only the suffix counts. A bare "ase" without a dot has no suffix,
    // and an unknown one gives nullopt instead of an error.
    EXPECT_EQ(PaletteFormatForFile("a/winter.GPL"), PaletteFormat::Gimp);
    EXPECT_EQ(PaletteFormatForFile("x.hex"), PaletteFormat::Hex);
    EXPECT_EQ(PaletteFormatForFile("x.Pal"), PaletteFormat::Jasc);
    EXPECT_EQ(PaletteFormatForFile("x.ase"), PaletteFormat::SwatchExchange);
    EXPECT_EQ(PaletteFormatForFile("x.txt"), std::nullopt);
    EXPECT_EQ(PaletteFormatForFile("ase"), std::nullopt);
    EXPECT_EQ(PaletteSuffixes(), ".gpl, .hex, .pal or .ase");
}

TEST(PaletteFile, ReadsWhatOtherProgramsWrite) {
    const std::vector<Rgb8> expected = {{255, 0, 16}, {1, 2, 3}};
    // Colour names, blank lines, comments, unpadded numbers and either kind of line end are
    // accepted. Hex lines may also be upper case or start with '#', and blank lines may follow the
    // last colour.
    EXPECT_EQ(ReadPalette("GIMP Palette\r\nName: Mod\r\nColumns: 4\r\n#\r\n255   0  16\tRed one\r\n"
                          "\r\n# a comment\r\n1 2 3\r\n",
                          PaletteFormat::Gimp),
              expected);
    EXPECT_EQ(ReadPalette("FF0010\n#010203\n\n", PaletteFormat::Hex), expected);
    EXPECT_EQ(ReadPalette("JASC-PAL\n0100\n2\n255 0 16\n1 2 3\n\n", PaletteFormat::Jasc), expected);

    // Grey colours, a block of another type and no groups.
    const std::string ase = std::string("ASEF\0\1\0\0\0\0\0\3", 12) +
                            std::string("\0\x01\0\0\0\x0E\0\1\0\0Gray\x3F\x80\0\0\0\2", 20) +
                            std::string("\0\x09\0\0\0\x02xy", 8) +
                            std::string("\0\x01\0\0\0\x0E\0\1\0\0Gray\0\0\0\0\0\2", 20);
    // The block of type 9 is skipped by its length of 2 but still counts among the three
    // announced. A grey of 1.0 fills all three channels with 255.
    EXPECT_EQ(ReadPalette(ase, PaletteFormat::SwatchExchange),
              (std::vector<Rgb8>{{255, 255, 255}, {0, 0, 0}}));
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
// The bytes are a std::string because Swatch Exchange data contains zeros.
struct BrokenCase {
    const char* name;
    PaletteFormat format;
    std::string bytes;
    std::string message;
};

class BrokenPalette : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenPalette, NamesTheLineOrByte) {
    const BrokenCase& c = GetParam();
    try {
        ReadPalette(c.bytes, c.format);
        // Reached only when ReadPalette returns normally; without it, broken input that was
        // accepted would pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const PaletteError& error) {
        EXPECT_EQ(error.what(), c.message);
    }
}

// Stops before the block count, so that each case can add its own count, or too few bytes of one.
const std::string AseHeader(std::string("ASEF\0\1\0\0", 8));
// The float for red starts at byte 14 of this block, green at 18 and blue at 22. Cases cut or
// replace it at these places.
const std::string RedBlock("\0\x01\0\0\0\x16\0\1\0\0RGB \x3F\x80\0\0\0\0\0\0\0\0\0\0\0\2", 28);

// Line numbers start at 1 and byte offsets at 0, and both point to where reading failed. A palette
// that ends early names its last line, 5 in JascFewer, and one with too many colours names the
// first extra line. In the Swatch Exchange cases the file header takes 12 bytes and a block's type
// and length 6 more. A missing second block is thus reported at 12 + 28 = 40, a truncated one at
// 18 where its content starts, and the green value 1.5 at 12 + 18 = 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPalette,
    testing::Values(
        BrokenCase{"GimpHeader", PaletteFormat::Gimp, "GIMP palette\n1 2 3\n",
                   "line 1: not a GIMP palette: it must begin with \"GIMP Palette\""},
        BrokenCase{"GimpEmpty", PaletteFormat::Gimp, "",
                   "line 1: not a GIMP palette: it must begin with \"GIMP Palette\""},
        BrokenCase{"GimpOutOfRange", PaletteFormat::Gimp, "GIMP Palette\n1 2 3\n0 0 256 Blue\n",
                   "line 3: blue 256 is outside 0..255"},
        BrokenCase{"GimpNegative", PaletteFormat::Gimp, "GIMP Palette\r\n-1 0 0\r\n",
                   "line 2: red -1 is outside 0..255"},
        BrokenCase{"GimpHuge", PaletteFormat::Gimp, "GIMP Palette\n0 99999999999 0\n",
                   "line 2: green 99999999999 is outside 0..255"},
        BrokenCase{"GimpTwoNumbers", PaletteFormat::Gimp, "GIMP Palette\n1 2\n",
                   "line 2: expected three numbers R G B, found ''"},
        BrokenCase{"GimpNotANumber", PaletteFormat::Gimp, "GIMP Palette\n1 2 x3\n",
                   "line 2: expected three numbers R G B, found 'x3'"},
        BrokenCase{"HexShort", PaletteFormat::Hex, "ff0000\nfff\n",
                   "line 2: 'fff' is not a colour written RRGGBB"},
        BrokenCase{"HexNotHex", PaletteFormat::Hex, "ff00gg\r\n",
                   "line 1: 'ff00gg' is not a colour written RRGGBB"},
        BrokenCase{"JascHeader", PaletteFormat::Jasc, "JASC\n0100\n0\n",
                   "line 1: not a JASC palette: it must begin with \"JASC-PAL\""},
        BrokenCase{"JascVersion", PaletteFormat::Jasc, "JASC-PAL\n0200\n0\n",
                   "line 2: the JASC palette version must be \"0100\""},
        BrokenCase{"JascCount", PaletteFormat::Jasc, "JASC-PAL\n0100\n-2\n",
                   "line 3: expected the number of colours, found '-2'"},
        BrokenCase{"JascOutOfRange", PaletteFormat::Jasc, "JASC-PAL\r\n0100\r\n1\r\n300 0 0\r\n",
                   "line 4: red 300 is outside 0..255"},
        BrokenCase{"JascFewer", PaletteFormat::Jasc, "JASC-PAL\n0100\n3\n1 2 3\n4 5 6\n",
                   "line 5: the palette ends after 2 of the 3 colours announced"},
        BrokenCase{"JascMore", PaletteFormat::Jasc, "JASC-PAL\n0100\n1\n1 2 3\n4 5 6\n",
                   "line 5: more colours than the 1 announced"},
        BrokenCase{"JascFourNumbers", PaletteFormat::Jasc, "JASC-PAL\n0100\n1\n1 2 3 4\n",
                   "line 4: text after the three numbers R G B"},
        BrokenCase{"AseSignature", PaletteFormat::SwatchExchange, "GIMP Palette\n",
                   "byte 0: not an Adobe Swatch Exchange file: it must begin with \"ASEF\""},
        BrokenCase{"AseVersion", PaletteFormat::SwatchExchange,
                   std::string("ASEF\0\2\0\0\0\0\0\0", 12), "byte 4: version 2 is not 1"},
        BrokenCase{"AseNoCount", PaletteFormat::SwatchExchange, AseHeader + std::string("\0\0", 2),
                   "byte 8: the file ends inside the number of blocks"},
        BrokenCase{"AseMissingBlock", PaletteFormat::SwatchExchange,
                   AseHeader + std::string("\0\0\0\2", 4) + RedBlock,
                   "byte 40: the file ends inside a block"},
        BrokenCase{"AseTruncatedBlock", PaletteFormat::SwatchExchange,
                   AseHeader + std::string("\0\0\0\1", 4) + RedBlock.substr(0, 20),
                   "byte 18: the file ends inside a block"},
        BrokenCase{"AseColourLongerThanItsBlock", PaletteFormat::SwatchExchange,
                   AseHeader + std::string("\0\0\0\1\0\x01\0\0\0\x0A\0\1\0\0RGB \x3F\x80", 20),
                   "byte 26: the block ends inside a colour"},
        BrokenCase{"AseOutOfRange", PaletteFormat::SwatchExchange,
                   AseHeader + std::string("\0\0\0\1", 4) + RedBlock.substr(0, 18) +
                       std::string("\x3F\xC0\0\0", 4) + RedBlock.substr(22),
                   "byte 30: green 1.5 is outside 0..1"},
        BrokenCase{"AseCmyk", PaletteFormat::SwatchExchange,
                   AseHeader + std::string("\0\0\0\1\0\x01\0\0\0\x18\0\1\0\0CMYK", 18) +
                       std::string(18, '\0'),
                   "byte 22: colour model 'CMYK' is neither RGB nor Gray"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST(ImportColors, SetsTheFirstPartsAndReportsColorsFiveBitsCannotShow) {
    UniformTable table;
    table.entryCount = 2;
    table.entries[0][1] = 0x0A000000;  // the carried byte stays
    table.entries[1][0] = 0x00050505;
    // Two colours fill columns 0 and 1 of the first entry; the parts after them keep their words,
    // as the second entry shows.
    const PaletteImport import = ImportColors(table, {{0, 0, 0}, {0x12, 0x34, 0x56}});
    EXPECT_EQ(import.table.entries[0][0], 0);
    // Body's grey is level 19: levels 2, 6 and 10 are offsets -17, -13 and -9.
    EXPECT_EQ(GetPartOffsets(import.table, 0, 1), (PartOffsets{-17, -13, -9}));
    EXPECT_EQ(WordCarriedByte(import.table.entries[0][1]), 0x0A);
    EXPECT_EQ(import.table.entries[1], table.entries[1]);
    ASSERT_EQ(import.inexact.size(), 1u);
    EXPECT_EQ(import.inexact[0].entry, 0);
    EXPECT_EQ(import.inexact[0].column, 1);
    EXPECT_EQ(import.inexact[0].wanted, (Rgb8{0x12, 0x34, 0x56}));
    // Red 0x12 is 18, between the widened levels 2 (16) and 3 (24), and is painted as 16. The
    // report keeps both the wanted and the painted colour so that the difference can be shown.
    EXPECT_EQ(import.inexact[0].painted, (Rgb8{0x10, 0x31, 0x52}));

    // Two entries have 16 parts, so a 17th colour is refused instead of dropped.
    EXPECT_THROW(ImportColors(table, std::vector<Rgb8>(17)), PaletteError);
    table.entryCount = 0;
    try {
        ImportColors(table, {{1, 2, 3}});
        ADD_FAILURE() << "no error";
    } catch (const PaletteError& error) {
        // Compares the characters, since both sides are plain C strings and EXPECT_EQ would
        // compare their addresses. A single colour is worded in the singular.
        EXPECT_STREQ(error.what(),
                     "the palette has 1 colour, more than the 0 parts of the 0 uniforms");
    }
}

}  // namespace
}  // namespace vantrel
