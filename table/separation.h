// SPDX-License-Identifier: MIT
// Moves uniforms apart until every pair stands at least a distance apart.

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "look_alike.h"
#include "uniform_table.h"

namespace vantrel {

// What to separate and how far: the measure of LookAlikeMeasure (the chosen parts, one vision or
// everyone), a target distance, the entries that must stay as they are and a budget of work.
struct SeparationOptions {
    PartSet parts = DefaultLookAlikeParts;
    MeasuredVision vision = MeasuredVision::Everyone();
    // Every pair at least this far apart; empty spreads the table as far apart as the budget
    // allows ("max").
    std::optional<double> target;
    // Entries never changed; numbers past the entry count are ignored.
    std::vector<int> kept;
    // Work in CIEDE2000 differences, never time, so that the result is the same on any machine:
    // a target's search, and the climb of "max" (its pushes take half as much again); 0 takes
    // the default of the call (DefaultSeparationBudget, DefaultSpreadBudget or
    // DefaultDistinctBudget).
    std::uint64_t budget = 0;
};

// A target's search. A target out of reach runs "max" after it.
constexpr std::uint64_t DefaultSeparationBudget = 100'000'000;
// The climb of "max" on 192 entries; fewer entries get as much per pair, at least
// MinimumSpreadBudget, which spreads a table of a few dozen entries farther than any target's
// search reaches.
constexpr std::uint64_t DefaultSpreadBudget = 50'000'000;
constexpr std::uint64_t MinimumSpreadBudget = 10'000'000;
// MakeEntryDistinct: well within 50 ms.
constexpr std::uint64_t DefaultDistinctBudget = 250'000;

struct SeparationResult {
    UniformTable table;  // the input with the changed entries' chosen parts moved
    // The smallest distance of any pair (for MakeEntryDistinct: of the entry to any other), by
    // LookAlikeMeasure, before and after; infinite when there is no pair.
    double before = 0;
    double after = 0;
    // Whether every pair reached the target (always true for "max", for a target of 0 and for a
    // table without a pair).
    bool reached = true;
    // The progress callback asked to stop; table is as far as the solver got, which may be
    // worse than the input: a caller that cancels should discard it.
    bool cancelled = false;
    std::vector<int> changed;  // the entries changed, ascending
    std::uint64_t work = 0;    // CIEDE2000 differences taken
    // Two kept entries cannot change: their pair counts for no target and for no smallest
    // distance above. Those closer than the target (for "max", than the smallest distance
    // reached), in order of entries.
    struct KeptPair {
        int first;
        int second;
        double distance;
    };
    std::vector<KeptPair> keptCloser;
};

// Called now and then with the share of the budget used (0..1) from the thread that runs the
// solver; returning false cancels, and the solver returns soon after.
using SeparationProgress = std::function<bool(double fraction)>;

// Works out the Lab of every 5-bit colour in every vision, which the first SeparateTable or
// MakeEntryDistinct of a process does otherwise (about 60 ms on a 2-core machine of 2024): a
// program that wants its first MakeEntryDistinct within 50 ms calls this beforehand, on any
// thread.
void PrepareSeparation();

// Moves the chosen parts of as few entries as it can, and those as little as it can (the sum of
// each changed part's CIEDE2000 between its old and new colour, in normal vision), so that every
// pair of entries in use with at least one entry not kept is at least the target apart. Only
// entries that stand in a pair closer than the target are changed, never a kept one, only the
// chosen parts, each offset within OffsetMin..OffsetMax and the nearest to the old one that paints
// the new colour; byte 3 of every word stays. When the target cannot be reached, the table returned
// is the one with the largest smallest distance found, that of "max" included. A target reached
// (by its own search or by "max") brings what was moved back towards the old colours, whole or
// part by part, as far as the target allows. "max" climbs from
// the closest pair, which on every shape of table we measured spreads it farther than the search
// for any target reaches (a heuristic's promise, checked by the tests and the benchmark).
// Deterministic: the same table and options give the same result on any machine. Safe to run on any
// thread; it touches nothing but its arguments.
SeparationResult SeparateTable(const UniformTable& table, const SeparationOptions& options,
                               const SeparationProgress& progress = {});

// One entry only (options.kept is ignored): the nearest offsets of its chosen parts that put it at
// least the target away from every other entry in use; when none do, those that make its
// smallest distance the largest found. For "max", the latter. before and after are the entry's
// smallest distance to any other.
SeparationResult MakeEntryDistinct(const UniformTable& table, int entry,
                                   const SeparationOptions& options);

}  // namespace vantrel
