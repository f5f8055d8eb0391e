// SPDX-License-Identifier: MIT
// Compares tables and merges mods of one base table.

#include "table_merge.h"

#include <algorithm>
#include <string_view>

namespace vantrel {
namespace {

// What the mods make of one unit, a part's word or a whole uniform.
template <typename Value>
struct Resolution {
    Value value;
    bool conflict = false;
    // An index into the mods. It is also 0 when no mod changed the unit, so callers read it only
    // where conflict is set.
    std::size_t winner = 0;
};

// Only mods whose value differs from the base have a say. With base 5 and mods 5, 7, 9 the
// changers are mods 1 and 2: preferLast gives 9 from mod 2, otherwise 7 from mod 1, in conflict
// both ways. Mods 5, 7, 7 give 7 without conflict, since the same change made twice is agreement.
template <typename Value>
Resolution<Value> Resolve(const Value& base, const std::vector<Value>& mods, bool preferLast) {
    std::vector<std::size_t> changers;
    for (std::size_t mod = 0; mod < mods.size(); ++mod) {
        if (mods[mod] != base) changers.push_back(mod);
    }
    if (changers.empty()) return {base};
    const std::size_t winner = preferLast ? changers.back() : changers.front();
    // Comparing each changer with the winner is enough: if any two changers differ, at least one
    // of them differs from the winner.
    const bool conflict = std::any_of(changers.begin(), changers.end(),
                                      [&](std::size_t mod) { return mods[mod] != mods[winner]; });
    return {mods[winner], conflict, winner};
}

// Text compared with its line ends aside: CR LF and LF are the same line end.
struct LineEndsAside {
    // Holds a view and not a copy, so the text it was made from must outlive it.
    explicit LineEndsAside(std::string_view text) : text(text) {}
    std::string_view text;

    bool operator==(const LineEndsAside& other) const {
        std::size_t a = 0, b = 0;
        // Steps over a CR only when LF directly follows, and lands on that LF, so the index stays
        // in range. A lone CR is compared like any other character.
        const auto skipCarriageReturn = [](std::string_view s, std::size_t& i) {
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        };
        while (a < text.size() && b < other.text.size()) {
            skipCarriageReturn(text, a);
            skipCarriageReturn(other.text, b);
            if (text[a++] != other.text[b++]) return false;
        }
        // Both texts must be used up: "a" and "a\r\n" match on their first character, but the
        // second still has its line end left, so they differ.
        return a == text.size() && b == other.text.size();
    }
    bool operator!=(const LineEndsAside& other) const { return !(*this == other); }
};

int LongestCount(const UniformTable& base, const std::vector<UniformTable>& mods) {
    int count = base.entryCount;
    for (const UniformTable& mod : mods) count = std::max(count, mod.entryCount);
    return count;
}

}  // namespace

// A cell past the table's last entry comes out empty, which is not the same as a stored 0. Two
// empty cells compare equal, which the comparisons and merges below rely on.
CellWord WordAt(const UniformTable& table, int entry, int column) {
    if (entry >= table.entryCount) return std::nullopt;
    return table.entries[entry][column];
}

UniformCell UniformAt(const UniformTable& table, int entry) {
    if (entry >= table.entryCount) return std::nullopt;
    return table.entries[entry];
}

// Runs to the end of the longer table. With 3 entries in a and 4 in b, entry 3 yields a difference
// for every column, with a's side empty.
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

// Merges the text around the values: the lines before each data line, what follows its values, and
// the tail. The words are not decided here but come in as merged, which serves to pick whose
// spelling of the values to keep.
FileLinesMerge MergeFileLines(const FileLines& base, const std::vector<FileLines>& mods,
                              const UniformTable& merged, bool preferLast) {
    FileLinesMerge merge;
    int lineCount = base.DataLineCount();
    for (const FileLines& mod : mods) lineCount = std::max(lineCount, mod.DataLineCount());
    // A unit that a table lacks, past its last uniform, counts as unchanged.
    const auto resolve = [&](int entry, bool afterValues, auto unitOf) {
        const auto aside = [](std::optional<std::string_view> text) {
            return text ? std::optional<LineEndsAside>(LineEndsAside(*text)) : std::nullopt;
        };
        const std::optional<LineEndsAside> baseUnit = aside(unitOf(base));
        std::vector<std::optional<LineEndsAside>> modUnits;
        for (const FileLines& mod : mods) {
            const std::optional<LineEndsAside> unit = aside(unitOf(mod));
            // A mod without this unit takes the base's. Where the base lacks it too, both stay
            // empty and equal, so a line only one mod added is that mod's change and no conflict.
            modUnits.push_back(unit ? unit : baseUnit);
        }
        const Resolution<std::optional<LineEndsAside>> unit =
            Resolve(baseUnit, modUnits, preferLast);
        // The conflicts come out in the order of the calls: for each entry the text before, then
        // the text after the values, and last the tail, which carries entry -1.
        if (unit.conflict) merge.conflicts.push_back({entry, unit.winner, afterValues});
        // The view points into the text of the base or a mod, not into the local units, so it
        // stays valid after this returns.
        return unit.value ? unit.value->text : std::string_view();
    };
    for (int entry = 0; entry < lineCount; ++entry) {
        merge.lines.AppendUserText(resolve(
            entry, false, [entry](const FileLines& lines) -> std::optional<std::string_view> {
                if (entry >= lines.DataLineCount()) return std::nullopt;
                return lines.Before(entry);
            }));
        const std::string_view afterValues = resolve(
            entry, true, [entry](const FileLines& lines) -> std::optional<std::string_view> {
                if (entry >= lines.DataLineCount()) return std::nullopt;
                return lines.AfterValues(entry);
            });
        // The tables that hold this line, the base first: the values come from the first whose
        // words are the merged uniform's, as that table wrote them, the line end from the first.
        std::vector<const FileLines*> holders;
        if (entry < base.DataLineCount()) holders.push_back(&base);
        for (const FileLines& mod : mods)
            if (entry < mod.DataLineCount()) holders.push_back(&mod);
        // There is at least one holder, as lineCount is the longest count. This first one stands
        // when no holder has the merged words, as when parts came from different mods. Its own
        // words are stored with its text, so the entry then differs from its line and
        // WriteUniformTable writes the values anew.
        const FileLines* values = holders.front();
        for (const FileLines* holder : holders) {
            // The count is checked first because the file lines may run past the merged table's
            // last entry.
            if (entry < merged.entryCount && holder->Line(entry).words == merged.entries[entry]) {
                values = holder;
                break;
            }
        }
        const FileLines::DataLine& valuesLine = values->Line(entry);
        const FileLines::DataLine& endLine = holders.front()->Line(entry);
        std::string_view lineEnd =
            holders.front()->Text().substr(endLine.lineEnd, endLine.end - endLine.lineEnd);
        // The base's last line may lack a line end that a longer mod's lines after it need.
        if (lineEnd.empty() && entry + 1 < lineCount) lineEnd = holders.front()->NewLineEnd();
        merge.lines.AppendDataLine(
            values->Text().substr(valuesLine.begin, valuesLine.valuesEnd - valuesLine.begin),
            afterValues, lineEnd, valuesLine.words);
    }
    // The tail of a mod that lacks uniforms stands where the base has them: no change of its own.
    const std::string_view tail =
        resolve(-1, false, [&](const FileLines& lines) -> std::optional<std::string_view> {
            if (lines.DataLineCount() < base.DataLineCount()) return std::nullopt;
            return lines.Tail();
        });
    // A tail that a mod gave a base whose last line has no line end starts on a line of its own.
    const std::string_view text = merge.lines.Text();
    // A tail that starts with Ctrl-Z gets no line end put before it. The text view is used only in
    // this test, since appending can move the buffer under it; the line end is copied to a string
    // for the same reason.
    if (!tail.empty() && tail.front() != '\x1A' && !text.empty() && text.back() != '\n')
        merge.lines.AppendUserText(std::string(merge.lines.NewLineEnd()));
    merge.lines.AppendUserText(tail);
    return merge;
}

// MergeTables does not reject an empty mod: it would fill it from the base and count it as
// changing nothing. Callers that want to notice one ask here.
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
        // Recorded before the count is raised below: with 10 base entries and 7 in the mod, the
        // missing range is 7 to 9.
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
        // Starts with no columns. Merging by part only copies it, so it stays without columns and
        // is not added after the branches; merging whole uniforms fills in the columns itself.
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
                    // Lists the columns in which the mods are not all alike, counting those that
                    // left the uniform alone. A conflict means two mods differ somewhere, so at
                    // least one column is listed and mods.front() exists.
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
            // Changes to different parts of one uniform combine: base 1, 1 with mods 2, 1 and 1, 3
            // gives 2, 3 without conflict, where merging whole uniforms would report one.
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

    // WordAt checks this count, so it must be set before the last loop reads the result back.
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
                // Names every mod that holds the resulting word, not just the winner. Mods that
                // kept or were filled with the base's word cannot match, because cells equal to
                // the base were skipped above.
                if (WordAt(mods[mod], entry, column) == word) cell.from.push_back(mod);
            }
            result.cells.push_back(std::move(cell));
        }
    }
    return result;
}

}  // namespace vantrel
