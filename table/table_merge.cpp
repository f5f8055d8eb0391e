// SPDX-License-Identifier: MIT
// Compares tables and merges mods of one base table.

#include "table_merge.h"

#include <algorithm>

namespace vantrel {
namespace {

// What the mods make of one unit, a part's word or a whole uniform.
template <typename Value>
struct Resolution {
    Value value;
    bool conflict = false;
    std::size_t winner = 0;
};

template <typename Value>
Resolution<Value> Resolve(const Value& base, const std::vector<Value>& mods, bool preferLast) {
    std::vector<std::size_t> changers;
    for (std::size_t mod = 0; mod < mods.size(); ++mod) {
        if (mods[mod] != base) changers.push_back(mod);
    }
    if (changers.empty()) return {base};
    const std::size_t winner = preferLast ? changers.back() : changers.front();
    const bool conflict = std::any_of(changers.begin(), changers.end(),
                                      [&](std::size_t mod) { return mods[mod] != mods[winner]; });
    return {mods[winner], conflict, winner};
}

int LongestCount(const UniformTable& base, const std::vector<UniformTable>& mods) {
    int count = base.entryCount;
    for (const UniformTable& mod : mods) count = std::max(count, mod.entryCount);
    return count;
}

}  // namespace

CellWord WordAt(const UniformTable& table, int entry, int column) {
    if (entry >= table.entryCount) return std::nullopt;
    return table.entries[entry][column];
}

UniformCell UniformAt(const UniformTable& table, int entry) {
    if (entry >= table.entryCount) return std::nullopt;
    return table.entries[entry];
}

std::vector<CellDifference> CompareTables(const UniformTable& a, const UniformTable& b) {
    std::vector<CellDifference> differences;
    const int count = std::max(a.entryCount, b.entryCount);
    for (int entry = 0; entry < count; ++entry) {
        for (int column = 0; column < PartColumnCount; ++column) {
            const CellWord wordA = WordAt(a, entry, column);
            const CellWord wordB = WordAt(b, entry, column);
            if (wordA != wordB) differences.push_back({entry, column, wordA, wordB});
        }
    }
    return differences;
}

UserLinesMerge MergeUserLines(const UserLines& base, const std::vector<UserLines>& mods,
                              bool preferLast) {
    UserLinesMerge merge{base, {}};
    std::size_t runs = base.before.size();
    for (const UserLines& mod : mods) runs = std::max(runs, mod.before.size());
    merge.lines.before.resize(runs);
    // A run that a table lacks, past its last uniform, counts as unchanged.
    const auto resolve = [&](int entry, std::string& merged, auto runOf) {
        const std::optional<std::string> baseRun = runOf(base);
        std::vector<std::optional<std::string>> modRuns;
        for (const UserLines& mod : mods) {
            const std::optional<std::string> run = runOf(mod);
            modRuns.push_back(run ? run : baseRun);
        }
        const Resolution<std::optional<std::string>> run = Resolve(baseRun, modRuns, preferLast);
        merged = run.value.value_or(std::string());
        if (run.conflict) merge.conflicts.push_back({entry, run.winner});
    };
    for (std::size_t entry = 0; entry < runs; ++entry) {
        resolve(static_cast<int>(entry), merge.lines.before[entry],
                [entry](const UserLines& lines) -> std::optional<std::string> {
                    if (entry >= lines.before.size()) return std::nullopt;
                    return lines.before[entry];
                });
    }
    // The tail of a mod that lacks uniforms stands where the base has them: no change of its own.
    resolve(-1, merge.lines.tail, [&](const UserLines& lines) -> std::optional<std::string> {
        if (lines.before.size() < base.before.size()) return std::nullopt;
        return lines.tail;
    });
    return merge;
}

std::optional<std::size_t> FirstEmptyMod(const std::vector<UniformTable>& mods) {
    for (std::size_t mod = 0; mod < mods.size(); ++mod)
        if (mods[mod].entryCount == 0) return mod;
    return std::nullopt;
}

MergeResult MergeTables(const UniformTable& base, const std::vector<UniformTable>& givenMods,
                        const MergeOptions& options) {
    MergeResult result;
    // A mod that lacks uniforms of the base is taken as leaving them as they are.
    std::vector<UniformTable> mods = givenMods;
    for (std::size_t mod = 0; mod < mods.size(); ++mod) {
        UniformTable& table = mods[mod];
        if (table.entryCount >= base.entryCount) continue;
        result.missing.push_back({mod, table.entryCount, base.entryCount - 1});
        std::copy(base.entries.begin() + table.entryCount, base.entries.begin() + base.entryCount,
                  table.entries.begin() + table.entryCount);
        table.entryCount = base.entryCount;
    }
    const int count = LongestCount(base, mods);
    std::vector<std::array<CellWord, PartColumnCount>> merged(count);
    // The cells in dispute, so that the result's cells can say which were.
    std::vector<std::array<bool, PartColumnCount>> inConflict(count);

    for (int entry = 0; entry < count; ++entry) {
        std::vector<UniformCell> modUniforms;
        for (const UniformTable& mod : mods) modUniforms.push_back(UniformAt(mod, entry));
        MergeConflict conflict{entry, {}, UniformAt(base, entry), modUniforms};

        if (options.wholeUniform) {
            const Resolution<UniformCell> uniform =
                Resolve(conflict.base, modUniforms, options.preferLast);
            for (int column = 0; column < PartColumnCount; ++column) {
                merged[entry][column] =
                    uniform.value ? CellWord((*uniform.value)[column]) : std::nullopt;
            }
            if (uniform.conflict) {
                for (int column = 0; column < PartColumnCount; ++column) {
                    const bool shared =
                        std::all_of(mods.begin(), mods.end(), [&](const UniformTable& mod) {
                            return WordAt(mod, entry, column) ==
                                   WordAt(mods.front(), entry, column);
                        });
                    if (!shared) conflict.columns.push_back(column);
                }
                conflict.winner = uniform.winner;
            }
        } else {
            for (int column = 0; column < PartColumnCount; ++column) {
                std::vector<CellWord> modWords;
                for (const UniformTable& mod : mods) modWords.push_back(WordAt(mod, entry, column));
                const Resolution<CellWord> cell =
                    Resolve(WordAt(base, entry, column), modWords, options.preferLast);
                merged[entry][column] = cell.value;
                if (cell.conflict) {
                    // Each part is a conflict of its own.
                    MergeConflict partConflict = conflict;
                    partConflict.columns = {column};
                    partConflict.winner = cell.winner;
                    result.conflicts.push_back(std::move(partConflict));
                }
            }
        }
        if (!conflict.columns.empty()) result.conflicts.push_back(std::move(conflict));
    }
    for (const MergeConflict& conflict : result.conflicts) {
        for (const int column : conflict.columns) inConflict[conflict.entry][column] = true;
    }

    result.table.entryCount = count;
    for (int entry = 0; entry < count; ++entry) {
        for (int column = 0; column < PartColumnCount; ++column) {
            const CellWord word = merged[entry][column];
            const CellWord baseWord = WordAt(base, entry, column);
            result.table.entries[entry][column] = word ? *word : baseWord.value_or(0);
        }
    }
    for (int entry = 0; entry < count; ++entry) {
        for (int column = 0; column < PartColumnCount; ++column) {
            const CellWord word = WordAt(result.table, entry, column);
            const CellWord baseWord = WordAt(base, entry, column);
            if (word == baseWord) continue;
            MergedCell cell{entry, column, baseWord, word, {}, inConflict[entry][column]};
            for (std::size_t mod = 0; mod < mods.size(); ++mod) {
                if (WordAt(mods[mod], entry, column) == word) cell.from.push_back(mod);
            }
            result.cells.push_back(std::move(cell));
        }
    }
    return result;
}

}  // namespace vantrel
