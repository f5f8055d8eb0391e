// SPDX-License-Identifier: MIT
// Tests of comparing and merging tables.

#include "table_merge.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "table_file.h"

namespace vantrel {
namespace {

// Checks how two tables are compared word by word, how several mods are merged over a common base,
// and how the comment lines around the values follow that merge. Inputs and expected tables are
// given as file text and go through the real reader, so a case can be read as the file it stands
// for. The table tests look at the merged words, conflicts and missing entries. The line tests run
// the whole path from text to text, where the tables must be merged first because the line merge
// takes the merged table as input.
UniformTable Table(const std::string& text) {
    UniformTable table;
    std::istringstream input(text);
    ReadUniformTable(input, table);
    return table;
}

std::string Written(const UniformTable& table) {
    std::ostringstream output;
    WriteUniformTable(table, output);
    return output.str();
}

// One entry of eight zero words with its line end, so joining copies gives tables of several
// entries. It has to stay above the constants built from it, since constants in one source file
// are initialised in order of definition.
const std::string Zeros = "0 0 0 0 0 0 0 0\n";

TEST(CompareTables, OnlyTheWordsCount) {
    const UniformTable base = Table(Zeros + "0 1F0300 0 0 0 0 0 0\n");
    // Comments, CR LF, spacing and the way a value is written make no difference.
    EXPECT_TRUE(CompareTables(base, Table("# mod\r\n0x0,0,0,0,0,0,0,0\r\n# two\r\n"
                                          "0 0x1f0300 00 0 0 0 0 0\r\n"))
                    .empty());

    // Only entry 1 differs, in column 1 (1F0300 against 0A1F05) and column 4 (0 against 1000000).
    // The differences are expected in column order.
    const std::vector<CellDifference> changed =
        CompareTables(base, Table("0 0 0 0 0 0 0 0\n0 0A1F05 0 0 1000000 0 0 0\n"));
    // A fatal check, because the lines below index into the vector.
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].entry, 1);
    EXPECT_EQ(changed[0].column, 1);
    EXPECT_EQ(changed[0].a, CellWord(0x1F0300));
    EXPECT_EQ(changed[0].b, CellWord(0x0A1F05));
    // The carried byte is part of the word.
    EXPECT_EQ(changed[1].column, 4);
    EXPECT_EQ(changed[1].b, CellWord(0x1000000));
}

TEST(CompareTables, EntriesOfOneTableOnlyAreAbsentInTheOther) {
    // The first table ends after entry 0, so each column of entry 1 is reported. A missing word is
    // nullopt and differs from a word that is present and zero.
    const std::vector<CellDifference> longer = CompareTables(Table(Zeros), Table(Zeros + Zeros));
    ASSERT_EQ(longer.size(), static_cast<std::size_t>(PartColumnCount));
    for (int column = 0; column < PartColumnCount; ++column) {
        EXPECT_EQ(longer[column].entry, 1);
        EXPECT_EQ(longer[column].column, column);
        EXPECT_EQ(longer[column].a, std::nullopt);
        EXPECT_EQ(longer[column].b, CellWord(0));
    }
    // The same in the other direction: two entries against an empty table give two full rows of
    // differences, although all the words are zero.
    EXPECT_EQ(CompareTables(Table(Zeros + Zeros), Table("")).size(), 2u * PartColumnCount);
}

// A conflict as "entry:columns>winner", e.g. "3:1,2>0".
std::string Describe(const MergeConflict& conflict) {
    std::string text = std::to_string(conflict.entry) + ':';
    // The comma goes before each column but the first, so columns 1 and 3 read "1,3".
    for (std::size_t n = 0; n < conflict.columns.size(); ++n)
        text += (n > 0 ? "," : "") + std::to_string(conflict.columns[n]);
    return text + '>' + std::to_string(conflict.winner);
}

// One merge over a base. The table fields are file text, and the conflicts are in the form
// Describe gives, in the order the merge reports them.
struct MergeCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // characters GoogleTest accepts there, with no spaces or dashes.
    const char* name;
    std::string base;
    std::vector<std::string> mods;
    MergeOptions options;
    std::string merged;
    std::vector<std::string> conflicts;
};

class MergeTablesTest : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeTablesTest, MergesPartByPart) {
    const MergeCase& c = GetParam();
    std::vector<UniformTable> mods;
    for (const std::string& mod : c.mods) mods.push_back(Table(mod));
    const MergeResult result = MergeTables(Table(c.base), mods, c.options);
    // Compares the written text, so a mismatch prints as readable rows. The next check compares
    // the table objects themselves.
    EXPECT_EQ(Written(result.table), Written(Table(c.merged)));
    EXPECT_EQ(result.table, Table(c.merged));
    std::vector<std::string> conflicts;
    for (const MergeConflict& conflict : result.conflicts) conflicts.push_back(Describe(conflict));
    EXPECT_EQ(conflicts, c.conflicts);
}

const std::string Two = Zeros + Zeros;
// The flags are set by position, here and in the next constant, so reordering the members of
// MergeOptions would change what these cases test without a compile error.
const MergeOptions WholeUniform{true, false};
const MergeOptions PreferLast{false, true};

// A part changed by one mod alone is taken from it; a conflict needs two mods that change the same
// part differently. The winner is an index into the mods and counts only those that changed the
// part: with mods 0, 1 and 2 in column 1 over a zero base, mod 1 wins, not mod 0. With whole
// uniforms, changes to columns 1 and 3 of entry 0 by different mods do clash, giving "0:1,3>0",
// and the 3 is dropped. Entries a shorter mod lacks count as unchanged, not as deleted.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeTablesTest,
    testing::Values(
        MergeCase{"NeighbouringUniforms",
                  Two,
                  {"0 1F0300 0 0 0 0 0 0\n" + Zeros, Zeros + "0 0 0A1F05 0 0 0 0 0\n"},
                  {},
                  "0 1F0300 0 0 0 0 0 0\n0 0 0A1F05 0 0 0 0 0\n",
                  {}},
        MergeCase{"DifferentPartsOfOneUniform",
                  Zeros,
                  {"0 1F0300 0 0 0 0 0 0\n", "0 0 0 3 0 0 0 0\n"},
                  {},
                  "0 1F0300 0 3 0 0 0 0\n",
                  {}},
        MergeCase{"SameChangeOnBothSides",
                  Zeros,
                  {"0 1F0300 0 0 0 0 0 0\n", "# the same\r\n0x0, 0x1F0300, 0, 0, 0, 0, 0, 0\r\n"},
                  {},
                  "0 1F0300 0 0 0 0 0 0\n",
                  {}},
        MergeCase{"ConflictTakesTheFirstMod",
                  Zeros,
                  {"0 1F0300 0 0 0 0 0 0\n", "0 0A1F05 0 0 0 0 0 1\n"},
                  {},
                  "0 1F0300 0 0 0 0 0 1\n",
                  {"0:1>0"}},
        MergeCase{"ConflictTakesTheLastModWhenPreferred",
                  Zeros,
                  {"0 1F0300 0 0 0 0 0 0\n", "0 0A1F05 0 0 0 0 0 1\n"},
                  PreferLast,
                  "0 0A1F05 0 0 0 0 0 1\n",
                  {"0:1>1"}},
        MergeCase{"WholeUniformNeverMixesTwoMods",
                  Two,
                  {"0 1F0300 0 0 0 0 0 0\n" + Zeros, "0 0 0 3 0 0 0 0\n0 0 0 0 0 0 0 4\n"},
                  WholeUniform,
                  "0 1F0300 0 0 0 0 0 0\n0 0 0 0 0 0 0 4\n",
                  {"0:1,3>0"}},
        MergeCase{"WholeUniformChangedAlike",
                  Zeros,
                  {"0 1F0300 0 0 0 0 0 0\n", "0 1F0300 0 0 0 0 0 0\n"},
                  WholeUniform,
                  "0 1F0300 0 0 0 0 0 0\n",
                  {}},
        MergeCase{"ThreeModsFoldInOrder",
                  Two,
                  {"5 0 0 0 0 0 0 0\n" + Zeros, Zeros + "0 7 0 0 0 0 0 0\n",
                   "0 0 0 0 0 0 0 9\n0 0 0 0 0 0 0 0\n"},
                  {},
                  "5 0 0 0 0 0 0 9\n0 7 0 0 0 0 0 0\n",
                  {}},
        MergeCase{"ThreeModsConflictBetweenTheLastTwo",
                  Zeros,
                  {Zeros, "0 1 0 0 0 0 0 0\n", "0 2 0 0 0 0 0 0\n"},
                  {},
                  "0 1 0 0 0 0 0 0\n",
                  {"0:1>1"}},
        MergeCase{"ThreeModsPreferringTheLast",
                  Zeros,
                  {"0 1 0 0 0 0 0 0\n", "0 2 0 0 0 0 0 0\n", Zeros},
                  PreferLast,
                  "0 2 0 0 0 0 0 0\n",
                  {"0:1>1"}},
        MergeCase{"ALongerModAddsUniforms",
                  Zeros,
                  {Zeros + "1 2 3 4 5 6 7 8\n", "0 1F0300 0 0 0 0 0 0\n"},
                  {},
                  "0 1F0300 0 0 0 0 0 0\n1 2 3 4 5 6 7 8\n",
                  {}},
        MergeCase{"AShorterModKeepsTheUniformsItLacks",
                  Two + "1 1 1 1 1 1 1 1\n",
                  {Zeros, "0 1F0300 0 0 0 0 0 0\n" + Zeros},
                  {},
                  "0 1F0300 0 0 0 0 0 0\n" + Zeros + "1 1 1 1 1 1 1 1\n",
                  {}},
        MergeCase{"AShorterModTakesTheOthersChangesToWhatItLacks",
                  Two,
                  {Zeros, Zeros + "0 0 0 3 0 0 0 0\n"},
                  PreferLast,
                  Zeros + "0 0 0 3 0 0 0 0\n",
                  {}}),
    [](const testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

TEST(MergeTables, NamesTheModsThatLackUniformsAndTheEmptyOnes) {
    const UniformTable base = Table(Zeros + Zeros + Zeros);
    // Against three base entries, the first mod has one, the second four and the third none, as a
    // comment adds no entry.
    const std::vector<UniformTable> mods = {Table(Zeros), Table(Zeros + Zeros + Zeros + Zeros),
                                            Table("# nothing\n")};
    const MergeResult result = MergeTables(base, mods);
    ASSERT_EQ(result.missing.size(), 2u);
    // Entries 1 to 2 are the ones absent from mod 0; both ends of the range are included.
    EXPECT_EQ(result.missing[0].mod, 0u);
    EXPECT_EQ(result.missing[0].first, 1);
    EXPECT_EQ(result.missing[0].last, 2);
    // The index is that of the mod, not of the report: mod 1 lacks nothing and is skipped.
    EXPECT_EQ(result.missing[1].mod, 2u);
    EXPECT_EQ(result.missing[1].first, 0);
    // The longest mod sets the length, and the shorter ones do not cut it.
    EXPECT_EQ(result.table.entryCount, 4);
    EXPECT_EQ(FirstEmptyMod(mods), std::optional<std::size_t>(2));
    EXPECT_EQ(FirstEmptyMod({base, base}), std::nullopt);
}

struct Read {
    UniformTable table;
    FileLines lines;
};

Read ReadText(const std::string& text) {
    Read read;
    std::istringstream input(text);
    // This overload also collects the lines that the plain table read in Table does not hand back.
    ReadUniformTable(input, read.table, read.lines);
    return read;
}

FileLines LinesOf(const std::string& text) { return ReadText(text).lines; }

// Merges the tables and their lines as the tool does, and gives the file it writes.
std::string MergedFile(const std::string& base, const std::vector<std::string>& mods,
                       std::vector<LinesConflict>* conflicts = nullptr, bool preferLast = false) {
    const Read baseRead = ReadText(base);
    std::vector<UniformTable> modTables;
    std::vector<FileLines> modLines;
    for (const std::string& mod : mods) {
        Read read = ReadText(mod);
        modTables.push_back(read.table);
        // Tables and lines are pushed in step, so an index names the same mod in both vectors and
        // in the winners.
        modLines.push_back(std::move(read.lines));
    }
    MergeOptions options;
    options.preferLast = preferLast;
    const MergeResult result = MergeTables(baseRead.table, modTables, options);
    const FileLinesMerge merged =
        MergeFileLines(baseRead.lines, modLines, result.table, preferLast);
    // Replaces the caller's list instead of adding to it, so one vector can serve several calls in
    // a test.
    if (conflicts) *conflicts = merged.conflicts;
    std::ostringstream output;
    WriteUniformTable(result.table, merged.lines, output);
    return output.str();
}

TEST(MergeFileLines, TakesEachModsChangedLinesAndNamesTheClashes) {
    const std::string base = "# top\n" + Zeros + Zeros + "# end\n";
    std::vector<LinesConflict> conflicts;
    // One mod writes a comment between the uniforms, the other edits the top and adds a uniform.
    EXPECT_EQ(MergedFile(base,
                         {"# top\n" + Zeros + "# second\n" + Zeros + "# end\n",
                          "# top, edited\n" + Zeros + Zeros + Zeros + "# end\n"},
                         &conflicts),
              "# top, edited\n" + Zeros + "# second\n" + Zeros + Zeros + "# end\n");
    EXPECT_TRUE(conflicts.empty());

    // Both mods rewrite the last line, and with the last one preferred "# theirs" wins.
    EXPECT_EQ(MergedFile(base,
                         {"# top\n" + Zeros + Zeros + "# mine\n",
                          "# top\n" + Zeros + Zeros + "# theirs\n"},
                         &conflicts, true),
              "# top\n" + Zeros + Zeros + "# theirs\n");
    ASSERT_EQ(conflicts.size(), 1u);
    // Lines after the last entry belong to no entry, which is reported as -1.
    EXPECT_EQ(conflicts[0].entry, -1);
    EXPECT_EQ(conflicts[0].winner, 1u);

    // A mod that lacks uniforms leaves the lines after the base's last one alone.
    EXPECT_EQ(MergeFileLines(LinesOf(base), {LinesOf("# top\n" + Zeros)}, ReadText(base).table)
                  .lines.Tail(),
              "# end\n");
}

TEST(MergeFileLines, LineEndsNeverCountAndNotesAfterTheValuesMerge) {
    const std::string base = "# top\r\n0 0 0 0 0 0 0 0  # guard\r\n0 0 0 0 0 0 0 0\r\n";
    std::vector<LinesConflict> conflicts;
    // A branch that only took the file to LF against one that edits the comment and a uniform.
    EXPECT_EQ(MergedFile(base,
                         {"# top\n0 0 0 0 0 0 0 0  # guard\n0 0 0 0 0 0 0 0\n",
                          "# top, edited\r\n0 0 0 0 0 0 0 0  # guard\r\n0 0 0 0 0 0 0 1f\r\n"},
                         &conflicts),
              "# top, edited\r\n0 0 0 0 0 0 0 0  # guard\r\n0 0 0 0 0 0 0 1f\r\n");
    // The change to LF is no edit, so the other mod's edits do not clash with it and the result
    // keeps CR LF.
    EXPECT_TRUE(conflicts.empty());

    // A note added by one mod and a uniform changed by the other: both, in the base's spelling
    // where the uniform is the base's.
    EXPECT_EQ(MergedFile(base, {"# top\r\n0 0 0 0 0 0 0 0  # royal guard\r\n0 0 0 0 0 0 0 0\r\n",
                                "# top\r\n0 0 0 0 0 0 0 5  # guard\r\n0 0 0 0 0 0 0 0\r\n"}),
              "# top\r\n0 0 0 0 0 0 0 5  # royal guard\r\n0 0 0 0 0 0 0 0\r\n");

    // Two different notes on the same row do clash. The first mod wins by default, and its row
    // keeps its own spacing, with one space before the note where the base has two.
    EXPECT_EQ(MergedFile(base,
                         {"# top\r\n0 0 0 0 0 0 0 0 # mine\r\n0 0 0 0 0 0 0 0\r\n",
                          "# top\r\n0 0 0 0 0 0 0 0 # theirs\r\n0 0 0 0 0 0 0 0\r\n"},
                         &conflicts),
              "# top\r\n0 0 0 0 0 0 0 0 # mine\r\n0 0 0 0 0 0 0 0\r\n");
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0].entry, 0);
    // Tells a clash over the note on the entry's own row from one over separate comment lines.
    EXPECT_TRUE(conflicts[0].afterValues);
}

TEST(MergeTables, ReportsWhereEachChangedCellCameFrom) {
    const MergeResult result = MergeTables(
        Table(Zeros),
        {Table("0 1 2 0 0 0 0 0\n"), Table("0 1 3 0 0 0 0 0\n"), Table("0 1 0 0 0 0 0 0\n")});
    // Columns that no mod changed give no cell, so only columns 1 and 2 are listed.
    ASSERT_EQ(result.cells.size(), 2u);
    EXPECT_EQ(result.cells[0].column, 1);
    EXPECT_EQ(result.cells[0].base, CellWord(0));
    EXPECT_EQ(result.cells[0].word, CellWord(1));
    // All three mods wrote 1, so each is named as a source and there is no conflict.
    EXPECT_EQ(result.cells[0].from, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_FALSE(result.cells[0].conflict);
    EXPECT_EQ(result.cells[1].column, 2);
    // Column 2 is 2, 3 and 0 in the three mods. The first wins, the second loses and the third
    // still has the base's 0, so only mod 0 is a source.
    EXPECT_EQ(result.cells[1].from, (std::vector<std::size_t>{0}));
    EXPECT_TRUE(result.cells[1].conflict);

    ASSERT_EQ(result.conflicts.size(), 1u);
    const MergeConflict& conflict = result.conflicts[0];
    // The conflict holds the base's whole uniform, not just the clashing word.
    EXPECT_EQ(conflict.base, UniformCell(UniformWords{}));
    // One item per mod, including the third, which took no part in the clash.
    ASSERT_EQ(conflict.mods.size(), 3u);
    // The losing 3 can still be read from the conflict, though the merged table does not have it.
    EXPECT_EQ((*conflict.mods[1])[2], 3);
}

}  // namespace
}  // namespace vantrel
