// SPDX-License-Identifier: MIT
// Tests of the table file's reader and writer.

#include "table_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "peak_memory.h"

namespace vantrel {
namespace {

// A pattern that the inputs below do not contain, so a word the reader left alone can be told from
// one it set to 0.
constexpr PartColor Untouched = 0x55AA55AA;

UniformTable FilledTable() {
    UniformTable table;
    for (auto& entry : table.entries) entry.fill(Untouched);
    return table;
}

std::int32_t Read(const std::string& bytes, UniformTable& table) {
    std::istringstream input(bytes, std::ios::binary);
    return ReadUniformTable(input, table);
}

std::string Write(const UniformTable& table) {
    std::ostringstream output(std::ios::binary);
    WriteUniformTable(table, output);
    return output.str();
}

using Row = std::array<PartColor, PartColumnCount>;
constexpr PartColor U = Untouched;

struct ReadCase {
    const char* name;
    std::string bytes;
    int entryCount;
    Row firstEntry;  // entry 0 afterwards
};

class ReadUniformTableTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadUniformTableTest, StoresValuesAndCountsDataLines) {
    const ReadCase& c = GetParam();
    UniformTable table = FilledTable();
    EXPECT_EQ(Read(c.bytes, table), c.entryCount);
    EXPECT_EQ(table.entryCount, c.entryCount);
    EXPECT_EQ(table.entries[0], c.firstEntry);
}

// A line is a comment only if "#" is its very first character; other lines take an entry, even
// with no value in them. Blanks and commas separate values, missing values leave their words
// alone, and values after the eighth are dropped. A token without digits stores 0. A lone carriage
// return ends the number but not the token, so "2\r3" stores 2 and the 3 is lost. Ctrl-Z ends the
// input. Some literals are split because a digit after \x1A would be taken into the escape.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadUniformTableTest,
    testing::Values(
        ReadCase{"Empty", "", 0, {U, U, U, U, U, U, U, U}},
        ReadCase{"CommentsOnly", "# one\r\n#two\n#", 0, {U, U, U, U, U, U, U, U}},
        ReadCase{"WorkedExample",
                 "# first uniform\r\n0x00001F, 0xE1E1E1, 0x000000, 0x0A0000, 0x000000, 0x000000, "
                 "0x000000, 0x000000\r\n",
                 1,
                 {0x1F, 0xE1E1E1, 0, 0x0A0000, 0, 0, 0, 0}},
        ReadCase{"LooseForm", "1f,e1e1e1 0  a0000", 1, {0x1F, 0xE1E1E1, 0, 0xA0000, U, U, U, U}},
        ReadCase{"OneValue", "0x1\n", 1, {1, U, U, U, U, U, U, U}},
        ReadCase{"NineValues", "1 2 3 4 5 6 7 8 9\n", 1, {1, 2, 3, 4, 5, 6, 7, 8}},
        ReadCase{"TabIsNotADelimiter", "0x10\t0x20\n", 1, {0x10, U, U, U, U, U, U, U}},
        ReadCase{"BlankThenHashIsData", " # zebra", 1, {0, 0, U, U, U, U, U, U}},
        ReadCase{"AllValuesAreHex", "face 10 +0X1f\n", 1, {0xFACE, 0x10, 0x1F, U, U, U, U, U}},
        ReadCase{"DelimitersOnlyTakeAnEntry", ",, , ,\n7\n", 2, {U, U, U, U, U, U, U, U}},
        ReadCase{"CarriageReturnBeforeLineFeedIsNoValue", "1, \r\n", 1, {1, U, U, U, U, U, U, U}},
        ReadCase{"EmptyCrLfLine", "\r\n", 1, {U, U, U, U, U, U, U, U}},
        ReadCase{"LastLineWithoutLineEnd", "#c\n5, 6", 1, {5, 6, U, U, U, U, U, U}},
        ReadCase{"CtrlZEndsTheInput",
                 "1 2\x1A"
                 "3 4\n5\n",
                 1,
                 {1, 2, U, U, U, U, U, U}},
        ReadCase{"CtrlZRightAfterLineEnd",
                 "1\n\x1A"
                 "2\n",
                 1,
                 {1, U, U, U, U, U, U, U}},
        ReadCase{"LoneCarriageReturnsMakeOneLine", "1, 2\r3, 4\r", 1, {1, 2, 4, U, U, U, U, U}},
        ReadCase{"TrailingCarriageReturnIsAValue", "1\n\r", 2, {1, U, U, U, U, U, U, U}},
        ReadCase{"ByteOrderMarkIsText", "\xEF\xBB\xBF# note\n", 1, {0, 0, U, U, U, U, U, U}},
        ReadCase{"NoDigitsStoreZero", "- 0x zz -x + #\n", 1, {0, 0, 0, 0, 0, 0, U, U}},
        ReadCase{"NulIsAnOrdinaryCharacter", std::string("1\0 2", 4), 1, {1, 2, U, U, U, U, U, U}},
        ReadCase{"RestOfAKnownValueIsSkipped",
                 "1zz,2 123456789abcdef 3\r\n",
                 1,
                 {1, 2, 0x7FFFFFFF, 3, U, U, U, U}},
        ReadCase{"KnownValueEndsAtLoneCarriageReturnOnlyForItsNumber",
                 "5x\r6 7\r\n",
                 1,
                 {5, 7, U, U, U, U, U, U}},
        ReadCase{"ControlBlanksBeforeTheNumber", "\t\v\f5", 1, {5, U, U, U, U, U, U, U}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ValueCase {
    const char* name;
    const char* token;
    std::uint32_t word;
};

class ReadValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ReadValueTest, ConvertsOneValue) {
    UniformTable table;
    Read(std::string(GetParam().token) + "\r\n", table);
    EXPECT_EQ(static_cast<std::uint32_t>(table.entries[0][0]), GetParam().word);
}

// Values up to 0xFFFFFFFF are stored as bit patterns, so the high half comes out as negative
// words. Above that they are held at 0x7FFFFFFF, and below -0x80000000 at 0x80000000. It is the
// value that counts and not the number of digits, so leading zeros do no harm. An "0x" is accepted
// once, after the sign; the second one in "0x0x5" stops the number at 0.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadValueTest,
    testing::Values(ValueCase{"NineDigitsClamp", "100000000", 0x7FFFFFFF},
                    ValueCase{"HighBitWordReadsBackUnchanged", "0xFFFFFFFF", 0xFFFFFFFF},
                    ValueCase{"LowestHighBitWord", "0x80000000", 0x80000000},
                    ValueCase{"PlusHighBitWord", "+0x80000001", 0x80000001},
                    ValueCase{"BeyondThirtyTwoBitsClamps", "0x1FFFFFFFF", 0x7FFFFFFF},
                    ValueCase{"LeadingZerosAreNotSignificant", "0x0000000000FFFFFFFF", 0xFFFFFFFF},
                    ValueCase{"MinusOne", "-1", 0xFFFFFFFF},
                    ValueCase{"MinusLowest", "-80000000", 0x80000000},
                    ValueCase{"MinusBeyondLowestClamps", "-80000001", 0x80000000},
                    ValueCase{"MinusBeyondThirtyTwoBitsClamps", "-0x123456789", 0x80000000},
                    ValueCase{"MinusZero", "-0", 0},
                    ValueCase{"StopsAtFirstNonDigit", "0x12g34", 0x12},
                    ValueCase{"PrefixTwiceStopsAtSecond", "0x0x5", 0},
                    ValueCase{"HexLettersOfAWord", "beef", 0xBEEF},
                    ValueCase{"LoneCarriageReturnEndsTheNumber", "7\r8", 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadUniformTable, EmptyLinesTakeAnEntryNumber) {
    UniformTable table = FilledTable();
    EXPECT_EQ(Read("1\n\n3\n", table), 3);
    EXPECT_EQ(table.entries[1][0], Untouched);
    EXPECT_EQ(table.entries[2][0], 3);
}

TEST(ReadUniformTable, LineFeedAndCrLfFilesReadAlike) {
    // Two of the six lines are comments, and the empty one is a data line, which makes the
    // expected count 4.
    const std::string lines[] = {"# head", "1, 2, 3", "", "-1 ff", "#x", "a,b,c,d,e,f,10,11,12"};
    std::string lf, crlf;
    for (const auto& line : lines) {
        lf += line + "\n";
        crlf += line + "\r\n";
    }
    UniformTable fromLf = FilledTable(), fromCrLf = FilledTable();
    EXPECT_EQ(Read(lf, fromLf), 4);
    EXPECT_EQ(Read(crlf, fromCrLf), 4);
    EXPECT_EQ(fromLf, fromCrLf);
}

TEST(ReadUniformTable, ReadsAtMost192DataLines) {
    std::string bytes;
    // The counter is written in decimal and read as hex. Comments take no entry, so entry 191
    // holds the line with "192", read as 0x192, and the last eight data lines are left out.
    for (int i = 0; i < 200; ++i) bytes += "# comment\n" + std::to_string(i + 1) + "\n";
    UniformTable table = FilledTable();
    EXPECT_EQ(Read(bytes, table), MaxUniformEntries);
    EXPECT_EQ(table.entries[191][0], 0x192);
}

TEST(ReadUniformTable, LineEndsSplitAcrossChunksReadAlike) {
    // Lines long enough that CR and LF of some line end fall on both sides of a chunk boundary.
    std::string bytes;
    // The first line is 4098 bytes long with its line end and the following ones grow, so the line
    // ends fall at shifting places relative to any block size near a power of two.
    for (int i = 0; i < 40; ++i)
        bytes += std::to_string(i) + ", " + std::string(4093 + i, ',') + "\r\n";
    UniformTable table = FilledTable();
    EXPECT_EQ(Read(bytes, table), 40);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(table.entries[i][0], std::stoi(std::to_string(i), nullptr, 16));
        // The long run of commas holds no value, so the second word must be left as it was.
        EXPECT_EQ(table.entries[i][1], Untouched) << i;
    }
}

// Serves a head, then count copies of filler, then a tail, without ever holding them at once.
class GeneratedInput : public std::streambuf {
public:
    GeneratedInput(std::string head, char filler, std::uint64_t count, std::string tail)
        : head_(std::move(head)), filler_(filler), remaining_(count), tail_(std::move(tail)) {}

protected:
    // Called when the last piece is used up. Head, filler and tail are handed out in that order;
    // stage_ moves on before the head or tail is served, so each of these goes out once. Empty
    // pieces are passed over, because returning an empty get area would break the promise that a
    // character is there.
    int_type underflow() override {
        if (stage_ == 0) {
            ++stage_;
            if (!head_.empty()) return Serve(head_.data(), head_.size());
        }
        if (stage_ == 1) {
            if (remaining_ > 0) {
                // Both arguments need the same type for std::min, and the 64-bit one is named
                // because remaining_ may be larger than the block.
                const auto size = std::min<std::uint64_t>(remaining_, sizeof(block_));
                std::fill_n(block_, size, filler_);
                remaining_ -= size;
                return Serve(block_, size);
            }
            ++stage_;
            if (!tail_.empty()) return Serve(tail_.data(), tail_.size());
        }
        return traits_type::eof();
    }

private:
    // setg takes plain char pointers, hence the cast; the data is only read. size must be above 0,
    // as the first character is returned without being consumed. to_int_type keeps a byte such as
    // 0xFF from being mistaken for the end of the input.
    int_type Serve(const char* data, std::size_t size) {
        char* begin = const_cast<char*>(data);
        setg(begin, begin, begin + size);
        return traits_type::to_int_type(*begin);
    }

    std::string head_;
    char filler_;
    std::uint64_t remaining_;
    std::string tail_;
    int stage_ = 0;
    char block_[1 << 16];
};

using test_support::PeakResidentKilobytes;

TEST(ReadUniformTable, MemoryStaysFlatOnLongLinesAndManyComments) {
    // The peak does not go down again, so the difference at the end shows the largest growth over
    // the three inputs together.
    const long before = PeakResidentKilobytes();
    // 512 MiB of filler against a limit of 64 MiB: a reader that held a line or a token in memory
    // would be far over it.
    constexpr std::uint64_t length = 512ull << 20;
    {
        // The filler forms a ninth token after eight values, so it must be skipped without being
        // stored, and the line after it still has to become entry 1.
        GeneratedInput source("1 2 3 4 5 6 7 8 ", 'z', length, "\n9\n");
        std::istream input(&source);
        UniformTable table;
        EXPECT_EQ(ReadUniformTable(input, table), 2);
        EXPECT_EQ(table.entries[0][7], 8);
        EXPECT_EQ(table.entries[1][0], 9);
    }
    {
        // Half a gigabyte of leading zeros belongs to one number, which must neither overflow nor
        // lose the 1F at its end.
        GeneratedInput source("0x", '0', length, "1F zz\n");
        std::istream input(&source);
        UniformTable table;
        EXPECT_EQ(ReadUniformTable(input, table), 1);
        EXPECT_EQ(table.entries[0][0], 0x1F);
    }
    {
        std::string comments;
        // A million comment lines of 18 bytes make about 18 MB. The test holds this text itself
        // and the source holds a copy, and both count towards the limit below.
        for (int i = 0; i < 1000; ++i) comments += "# a comment line\r\n";
        std::string many;
        for (int i = 0; i < 1000; ++i) many += comments;
        GeneratedInput source(many, '\n', 0, "0x5\n");
        std::istream input(&source);
        UniformTable table;
        EXPECT_EQ(ReadUniformTable(input, table), 1);
        EXPECT_EQ(table.entries[0][0], 5);
    }
    EXPECT_LT(PeakResidentKilobytes() - before, 64 * 1024);
}

// Gives its bytes, then fails the way a broken disk or a closed pipe would.
class FailingInput : public std::streambuf {
public:
    explicit FailingInput(std::string bytes) : bytes_(std::move(bytes)) {}

protected:
    // The first call serves the whole text, the second one throws. std::istream catches such an
    // exception and sets its bad bit, unless its exception mask asks for more, so the reader sees
    // a failed stream and not a normal end. The text must not be empty.
    int_type underflow() override {
        if (served_) throw std::runtime_error("device error");
        served_ = true;
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
        return traits_type::to_int_type(bytes_[0]);
    }

private:
    std::string bytes_;
    bool served_ = false;
};

TEST(ReadUniformTable, StreamFailureIsAGenericErrorAndKeepsTheCount) {
    FailingInput source("1\n2\n3");
    std::istream input(&source);
    UniformTable table = FilledTable();
    // A count that the input cannot produce: the table's count has to stay at 17 although lines
    // were read before the failure.
    table.entryCount = 17;
    try {
        ReadUniformTable(input, table);
        FAIL() << "no error";
    } catch (const TableFileError& error) {
        EXPECT_EQ(error.cause(), TableFileError::Cause::Generic);
    }
    EXPECT_EQ(table.entryCount, 17);
}

TEST(ReadUniformTable, DirectoryIsAGenericError) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows opens no folder as a stream";
#endif
    std::ifstream input("/", std::ios::binary);
    // Opening a folder for reading succeeds here, and the error comes with the first read, so the
    // reader has to tell it from an empty file.
    ASSERT_TRUE(input.is_open());
    UniformTable table;
    try {
        ReadUniformTable(input, table);
        FAIL() << "no error";
    } catch (const TableFileError& error) {
        EXPECT_EQ(error.cause(), TableFileError::Cause::Generic);
    }
}

// A new table counts as full: all 192 entries are in use and zero. Each line ends in CR LF.
TEST(WriteUniformTable, NewTableWrites192LinesOfZeros) {
    std::string expected;
    for (int i = 0; i < MaxUniformEntries; ++i)
        expected +=
            "0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000\r\n";
    EXPECT_EQ(Write(UniformTable()), expected);
}

TEST(WriteUniformTable, NoEntriesWritesNothing) {
    UniformTable table = FilledTable();
    table.entryCount = 0;
    EXPECT_EQ(Write(table), "");
}

TEST(WriteUniformTable, PadsToSixDigitsAndWritesWordsUnsigned) {
    UniformTable table;
    table.entryCount = 2;
    table.entries[0] = {0x1F, static_cast<PartColor>(0xE1E1E1), 0, 0x0A0000, 0, 0, 0, 0};
    // Six digits are a minimum and not a width to cut to, so 0x1000000 is written with seven.
    // Negative words appear as their bit patterns, -1 as 0xFFFFFFFF.
    table.entries[1] = {
        0xFF0000, 0x1000000,  0xF000000, 0x10000000, static_cast<PartColor>(0x80000000u),
        -1,       0x7FFFFFFF, 0xABCDEF};
    EXPECT_EQ(Write(table),
              "0x00001F, 0xE1E1E1, 0x000000, 0x0A0000, 0x000000, 0x000000, 0x000000, 0x000000\r\n"
              "0xFF0000, 0x1000000, 0xF000000, 0x10000000, 0x80000000, 0xFFFFFFFF, 0x7FFFFFFF, "
              "0xABCDEF\r\n");
}

TEST(WriteUniformTable, FullDeviceIsADiskFullError) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no device that is always full";
#endif
    // This device accepts being opened and refuses each write for lack of space. The stream
    // buffers its output, so the error has to surface before the writer returns and not when the
    // stream is closed.
    std::ofstream output("/dev/full", std::ios::binary);
    ASSERT_TRUE(output.is_open());
    try {
        WriteUniformTable(UniformTable(), output);
        FAIL() << "no error";
    } catch (const TableFileError& error) {
        EXPECT_EQ(error.cause(), TableFileError::Cause::DiskFull);
    }
}

TEST(UniformTableFile, WhatIsWrittenReadsBackIdentically) {
    std::mt19937 random(20261215);
    for (int round = 0; round < 300; ++round) {
        UniformTable table;
        // Counts from 0 to 192, both ends included. The words use all 32 bits, so about half of
        // them have the high bit set and must come back unclamped.
        table.entryCount = static_cast<int>(random() % (MaxUniformEntries + 1));
        for (int entry = 0; entry < table.entryCount; ++entry)
            for (auto& word : table.entries[entry]) word = static_cast<PartColor>(random());
        UniformTable reread;
        std::istringstream input(Write(table), std::ios::binary);
        ReadUniformTable(input, reread);
        ASSERT_EQ(reread, table) << "round " << round;
    }
}

// A data line as the writer writes it, with its CR LF.
std::string WrittenLine(int value) {
    UniformTable table;
    table.entries[0].fill(value);
    table.entryCount = 1;
    return Write(table);
}

struct KeptLinesCase {
    const char* name;
    std::string bytes;  // data lines in the written form, so that writing back gives these bytes
};

class FileLinesTest : public testing::TestWithParam<KeptLinesCase> {};

TEST_P(FileLinesTest, WritingBackKeepsEveryByte) {
    UniformTable table;
    FileLines fileLines;
    std::istringstream input(GetParam().bytes, std::ios::binary);
    ReadUniformTable(input, table, fileLines);
    std::ostringstream output(std::ios::binary);
    WriteUniformTable(table, fileLines, output);
    EXPECT_EQ(output.str(), GetParam().bytes);
}

std::string ManyDataLines(int count) {
    std::string bytes = "# more lines than the table holds\n";
    // With more than 192 lines the table cannot hold them all, so the rest can reach the output
    // only through the FileLines.
    for (int i = 0; i < count; ++i) bytes += WrittenLine(i);
    return bytes + "# the end, without a line end";
}

// The comments of 100 and 70 KiB must survive being read in pieces, the second one without a line
// end. After Ctrl-Z nothing is read as data, but the bytes must still be written back, even where
// they look like data lines.
INSTANTIATE_TEST_SUITE_P(
    Files, FileLinesTest,
    testing::Values(
        KeptLinesCase{"CommentsAtTopBetweenAndEndWithLineFeeds",
                      "# top\n#\n" + WrittenLine(1) + "# between\n" + WrittenLine(2) + "# end\n"},
        KeptLinesCase{"CommentsWithCrLfAndALoneCr",
                      "# top\r\n" + WrittenLine(1) + "# a\rb\r\n" + WrittenLine(2) + "#\r\n"},
        KeptLinesCase{"OnlyComments", "# one\n# two"},
        KeptLinesCase{"DataLinesPast192", ManyDataLines(200)},
        KeptLinesCase{"CommentLongerThanAChunk",
                      WrittenLine(1) + "#" + std::string(100 * 1024, 'x') + "\r\n" +
                          WrittenLine(2) + "#" + std::string(70 * 1024, 'y')},
        KeptLinesCase{"EverythingAfterCtrlZ",
                      "# a\n" + WrittenLine(1) + "\x1A" + "junk\n" + WrittenLine(2)}),
    [](const testing::TestParamInfo<KeptLinesCase>& info) { return info.param.name; });

TEST(FileLines, AChangedLineGetsTheWrittenValuesAndKeepsItsNoteAndLineEnd) {
    const std::string bytes =
        "# top\n1\n# before uniform 1\n2, 2  # two\r\n# before uniform 2\n3\n# end\n";
    UniformTable table;
    FileLines fileLines;
    std::istringstream input(bytes, std::ios::binary);
    ASSERT_EQ(ReadUniformTable(input, table, fileLines), 3);
    // Entry 1 is rewritten with eight full words and keeps its CR LF, although the line held fewer
    // values. Entry 0 did not change, so its short form "1" stays as it was.
    table.entries[1].fill(7);
    table.entryCount = 2;
    std::ostringstream output(std::ios::binary);
    WriteUniformTable(table, fileLines, output);
    // The comment of a uniform the table no longer holds stays, after the last one it holds.
    EXPECT_EQ(output.str(),
              "# top\n1\n# before uniform 1\n0x000007, 0x000007, 0x000007, 0x000007, 0x000007, "
              "0x000007, 0x000007, 0x000007\r\n# before uniform 2\n# end\n");

    // "2, 2  # two" holds four values by the reader's rules ("#" and "two" read as 0); a line
    // of eight keeps what follows them.
    std::istringstream again("2, 2, 2, 2, 2, 2, 2, 2zz  # two\n", std::ios::binary);
    // Table and FileLines are used a second time, so reading has to replace what they held from
    // the first text.
    ASSERT_EQ(ReadUniformTable(again, table, fileLines), 1);
    // The eighth value is replaced as far as its number goes; the "zz" that followed the digits in
    // the same token stays, as does the note.
    table.entries[0][7] = 9;
    std::ostringstream noted(std::ios::binary);
    WriteUniformTable(table, fileLines, noted);
    EXPECT_EQ(noted.str(),
              "0x000002, 0x000002, 0x000002, 0x000002, 0x000002, 0x000002, 0x000002, "
              "0x000009zz  # two\n");
}

TEST(FileLines, NewEntriesGoAfterTheLastDataLineWithTheFilesLineEnd) {
    const auto grown = [](const std::string& bytes) {
        UniformTable table;
        FileLines fileLines;
        std::istringstream input(bytes, std::ios::binary);
        // Reading sets the count too, and the assignment then raises it by one. The added entry
        // has the zeros of a new table.
        table.entryCount = ReadUniformTable(input, table, fileLines) + 1;
        std::ostringstream output(std::ios::binary);
        WriteUniformTable(table, fileLines, output);
        return output.str();
    };
    const std::string zeros =
        "0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000";
    // The new line follows the last data line, so it goes before a closing comment and before
    // Ctrl-Z. Where the last line had no end it first gets the one the file uses. An empty file
    // has none to copy and gets CR LF.
    EXPECT_EQ(grown("1\n# end\n"), "1\n" + zeros + "\n# end\n");
    EXPECT_EQ(grown("1\r\n2"), "1\r\n2\r\n" + zeros + "\r\n");
    EXPECT_EQ(grown("# only a comment\n\x1A"
                    "after"),
              "# only a comment\n" + zeros +
                  "\n\x1A"
                  "after");
    EXPECT_EQ(grown(""), zeros + "\r\n");
}

// The shapes a table file takes in the wild, each read, edited at random and written again.
const std::vector<std::pair<const char*, std::string>>& FileShapes() {
    // Built once, on the first call, and alive until the program ends, so the returned reference
    // stays valid.
    static const std::vector<std::pair<const char*, std::string>> shapes = [] {
        std::string rows200;
        for (int i = 0; i < 200; ++i) rows200 += "0x" + std::to_string(i % 10) + "0000, 1, 2\n";
        const std::string row = "0x1F0000, 0x000100, 0x000000, 0x0A0000, 0, 0, 0, 0x000001";
        return std::vector<std::pair<const char*, std::string>>{
            {"LF", "# top\n" + row + "\n" + row + "\n"},
            {"CR LF", "# top\r\n" + row + "\r\n" + row + "\r\n"},
            {"CR alone", row + "\r" + row + "\r" + row + "\r"},
            {"mixed line ends", row + "\n" + row + "\r\n# c\r\n" + row + "\n"},
            {"lower-case and bare hex", "1f0000, 0x00ff00, ff, 0XaBc, +1, -1, 0, 7\n"},
            {"wide gaps", "1 ,  2,,, 3    4, 5 , 6 ,7,8   \n"},
            {"short rows", "1, 2\n\n, ,\n3\n"},
            {"notes after the values", row + "  # boss uniform\n" + row + ", 9, 9 // old\n"},
            {"200 rows", rows200},
            {"Ctrl-Z", row + "\n" + row + "\x1A" + row + "\n"},
            {"no final line end", "# c\n" + row + "\n" + row},
        };
    }();
    return shapes;
}

TEST(FileLines, RandomEditsChangeOnlyTheLinesOfChangedUniforms) {
    std::mt19937 random(20261218);
    for (const auto& [name, bytes] : FileShapes()) {
        for (int round = 0; round < 50; ++round) {
            UniformTable table;
            FileLines fileLines;
            std::istringstream input(bytes, std::ios::binary);
            const int count = ReadUniformTable(input, table, fileLines);
            ASSERT_EQ(fileLines.Text(), bytes) << name;
            const UniformTable read = table;
            // Up to three edits in a round, possibly none. Testing count first keeps the remainder
            // below from dividing by 0 for a text without data lines.
            for (int edits = static_cast<int>(random() % 4); edits > 0 && count > 0; --edits) {
                const int entry = static_cast<int>(random() % count);
                SetPartOffset(table, entry, static_cast<int>(random() % PartColumnCount),
                              static_cast<ColorChannel>(random() % 3),
                              static_cast<int>(random() % 63) - 31);
            }
            std::ostringstream output(std::ios::binary);
            WriteUniformTable(table, fileLines, output);
            UniformTable reread;
            FileLines rereadLines;
            std::istringstream written(output.str(), std::ios::binary);
            ASSERT_EQ(ReadUniformTable(written, reread, rereadLines), count) << name;
            EXPECT_EQ(reread, table) << name << " round " << round;
            EXPECT_EQ(rereadLines.Tail(), fileLines.Tail()) << name;
            for (int entry = 0; entry < count; ++entry) {
                EXPECT_EQ(rereadLines.Before(entry), fileLines.Before(entry)) << name;
                // Decided by the words and not by the edits made, because an edit may set the
                // offset that was already there. Such a line must keep its exact text, while a
                // changed one may differ in its values but not in what follows them.
                if (table.entries[entry] == read.entries[entry]) {
                    EXPECT_EQ(rereadLines.LineText(entry), fileLines.LineText(entry)) << name;
                } else {
                    EXPECT_EQ(rereadLines.AfterValues(entry), fileLines.AfterValues(entry)) << name;
                }
                // The piece between lineEnd and end is LF, CR LF or nothing, and a rewritten line
                // must keep its own kind even in a file that mixes them.
                const auto lineEnd = [](const FileLines& lines, int entry) {
                    const FileLines::DataLine& line = lines.Line(entry);
                    return lines.Text().substr(line.lineEnd, line.end - line.lineEnd);
                };
                EXPECT_EQ(lineEnd(rereadLines, entry), lineEnd(fileLines, entry)) << name;
            }
        }
    }
}

TEST(FileLines, ACrAloneFileKeepsEveryByteAfterTheFirstUniformsValues) {
    const std::string row = "0x1F0000, 0, 0, 0, 0, 0, 0, 0x000001";
    std::string bytes;
    for (int i = 0; i < 10; ++i) bytes += row + "\r";
    UniformTable table;
    FileLines fileLines;
    std::istringstream input(bytes, std::ios::binary);
    // A lone CR does not end a line for the reader, so the ten rows are one data line and fill one
    // entry. Both findings follow from that, the second naming uniform 0 as the one with text
    // after its eight values.
    ASSERT_EQ(ReadUniformTable(input, table, fileLines), 1);
    const ReadingSurprises surprises = FindReadingSurprises(fileLines);
    EXPECT_TRUE(surprises.linesEndInCrAlone);
    EXPECT_EQ(surprises.textAfterValues, std::vector<int>{0});
    table.entries[0][1] = 0x050505;
    std::ostringstream output(std::ios::binary);
    WriteUniformTable(table, fileLines, output);
    // Skips the eight characters of the first "0x000001", the last value of the first row. What
    // remains is its CR and the other nine rows, which must come out unchanged.
    const std::string afterValues = bytes.substr(bytes.find("0x000001") + 8);
    EXPECT_EQ(output.str(),
              "0x1F0000, 0x050505, 0x000000, 0x000000, 0x000000, 0x000000, "
              "0x000000, 0x000001" +
                  afterValues);
}

TEST(WideText, IsToldByItsMarkOrItsNulBytesAndDecodes) {
    using namespace std::string_literals;
    // The s suffix keeps the NUL bytes, where a plain literal would end at the first one. The mark
    // FF FE also begins the little-endian mark of UTF-32, so the two NULs after it have to be
    // looked at before UTF-16 is chosen. The mark of UTF-8 does not count as wide text.
    const std::pair<std::string, WideText> cases[] = {
        {"\xFF\xFE"
         "#\0 \0"s,
         WideText::Utf16LittleEndian},
        {"#\0 \0"s, WideText::Utf16LittleEndian},
        {"\xFE\xFF\0#"s, WideText::Utf16BigEndian},
        {"\0#\0 "s, WideText::Utf16BigEndian},
        {"\xFF\xFE\0\0#\0\0\0"s, WideText::Utf32LittleEndian},
        {"#\0\0\0"s, WideText::Utf32LittleEndian},
        {"\0\0\0#"s, WideText::Utf32BigEndian},
        {"1\0"s, WideText::Utf16LittleEndian},
        {"# a\n"s, WideText::None},
        {"\xEF\xBB\xBF# a"s, WideText::None},
        {""s, WideText::None},
    };
    for (const auto& [bytes, encoding] : cases)
        EXPECT_EQ(DetectWideText(bytes), encoding) << WideTextName(encoding);
    // "# é 😀\r\n1" in UTF-16 with its mark, and a lone surrogate at the end.
    const std::string utf16 =
        "\xFF\xFE#\0 \0\xE9\0 \0\x3D\xD8\x00\xDE\r\0\n\0"
        "1\0\x3D\xD8"s;
    // The mark is dropped. D83D and DE00 combine to 0x10000 + (0x3D << 10) + 0x200 = U+1F600,
    // which takes four bytes in UTF-8. The last D83D has no partner and becomes U+FFFD, written as
    // EF BF BD.
    EXPECT_EQ(WideTextToUtf8(utf16, WideText::Utf16LittleEndian),
              "# \xC3\xA9 \xF0\x9F\x98\x80\r\n1\xEF\xBF\xBD");
    // The literal is split before the "1" because "\01" would be read as a single octal escape.
    EXPECT_EQ(WideTextToUtf8("\0\0\0#\0\0\0"
                             "1"s,
                             WideText::Utf32BigEndian),
              "#1");
}

}  // namespace
}  // namespace vantrel
