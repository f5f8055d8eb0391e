// SPDX-License-Identifier: MIT
// Compares tables and merges mods of one base table.

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "uniform_table.h"

namespace vantrel {

using UniformWords = std::array<PartColor, PartColumnCount>;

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

struct MergeResult {
    UniformTable table;
    std::vector<MergeConflict> conflicts;
    std::vector<MergedCell> cells;
};

// A three-way merge of each mod against the base. A unit changed by one mod takes that change,
// one changed alike by several takes that word, and one changed differently is a conflict that
// takes the first (or last) changing mod's word. A uniform that a mod leaves out counts as a
// change to "absent"; the result ends after its last uniform that any table still holds, and a
// uniform left out before that keeps the base's words.
MergeResult MergeTables(const UniformTable& base, const std::vector<UniformTable>& mods,
                        const MergeOptions& options = {});

}  // namespace vantrel
