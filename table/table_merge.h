// SPDX-License-Identifier: MIT
// Compares tables and merges mods of one base table.

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "table_file.h"
#include "uniform_table.h"

namespace vantrel {

// A part's word as one table holds it; none past the table's last entry.
using CellWord = std::optional<PartColor>;
using UniformCell = std::optional<UniformWords>;

CellWord WordAt(const UniformTable& table, int entry, int column);
UniformCell UniformAt(const UniformTable& table, int entry);

// One part of one uniform whose word differs between two tables.
struct CellDifference {
    int entry = 0;
    int column = 0;
    CellWord a;
    CellWord b;
};

// Every differing part, uniform by uniform, over the longer table's entries; only the words
// count, not how the files wrote them.
std::vector<CellDifference> CompareTables(const UniformTable& a, const UniformTable& b);

struct MergeOptions {
    // The whole uniform as one unit: a uniform changed differently by two mods is one conflict
    // and never mixes their parts.
    bool wholeUniform = false;
    // Which of the mods that disagree a conflict takes, in the order the mods were given.
    bool preferLast = false;
};

// Mods that changed the same unit (a part, or a whole uniform) from the base in different ways.
struct MergeConflict {
    int entry = 0;
    // The parts whose words the mods do not all share: the one part in dispute, or with
    // wholeUniform every part that the choice of the uniform decides.
    std::vector<int> columns;
    UniformCell base;
    std::vector<UniformCell> mods;  // in the order given
    std::size_t winner = 0;         // the mod the result took the unit from
};

// A part whose word in the result is not the base's.
struct MergedCell {
    int entry = 0;
    int column = 0;
    CellWord base;
    CellWord word;
    std::vector<std::size_t> from;  // the mods that hold this word, in the order given
    bool conflict = false;
};

// The base's uniforms first..last, which a mod does not hold.
struct MissingUniforms {
    std::size_t mod = 0;
    int first = 0;
    int last = 0;
};

struct MergeResult {
    UniformTable table;
    std::vector<MergeConflict> conflicts;
    std::vector<MergedCell> cells;
    std::vector<MissingUniforms> missing;  // in the order of the mods
};

// A three-way merge of each mod against the base. A unit changed by one mod takes that change,
// one changed alike by several takes that word, and one changed differently is a conflict that
// takes the first (or last) changing mod's word. A mod shorter than the base leaves the
// uniforms it lacks unchanged (they are kept from the other tables) and is named in missing; a
// longer one adds its uniforms. The result is as long as the longest table.
MergeResult MergeTables(const UniformTable& base, const std::vector<UniformTable>& mods,
                        const MergeOptions& options = {});

// The lines of the merged file: the base's, with each run of the user's lines (those before a
// uniform, or the tail) and the text after each data line's values that a mod changed taken
// from that mod; line ends never count as a change. A run that mods changed differently is a
// conflict and takes the first (or last) changing mod's. A mod that lacks uniforms leaves their
// runs, and the tail, as they are. A data line keeps the base's values as they were written
// while its uniform is the base's, and takes a mod's where the merged uniform is that mod's.
struct LinesConflict {
    int entry = 0;  // the uniform the lines stand before, or whose line they end; -1 for the tail
    std::size_t winner = 0;
    bool afterValues = false;  // the text after the uniform's values, not the lines before it
};
struct FileLinesMerge {
    FileLines lines;
    std::vector<LinesConflict> conflicts;
};
FileLinesMerge MergeFileLines(const FileLines& base, const std::vector<FileLines>& mods,
                              const UniformTable& merged, bool preferLast = false);

// The first mod without a single uniform, which a merge refuses: it is most likely not the file
// that was meant.
std::optional<std::size_t> FirstEmptyMod(const std::vector<UniformTable>& mods);

}  // namespace vantrel
