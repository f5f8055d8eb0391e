// SPDX-License-Identifier: MIT
// Tests of the separation solver.

#include "separation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "table_file.h"

namespace vantrel {
namespace {

// The tests' own measure, written from the textbooks rather than from the library: the swatch
// colour (base level plus offset, clamped to 5 bits, widened to 8), the simulation of
// Machado, Oliveira and Fernandes in linear light, CIELAB and CIEDE2000 after Sharma, Wu and
// Dalal with hue angles from atan2, hues within 1e-7 degrees of opposite counted as opposite.
namespace own {

constexpr double Pi = 3.14159265358979323846;

using Rgb = std::array<double, 3>;

// Sums outside the 32 levels are held at the ends: base 19 with offset 13 gives 32 and becomes 31.
int Level(int base, int offset) { return std::min(31, std::max(0, base + offset)); }

// Cuts one byte out of the word and reads it as signed, so 0xE1 is -31. The shift binds tighter
// than the mask, so the wanted byte is brought down before the rest is masked off.
int Offset(std::int32_t word, int shift) {
    return static_cast<std::int8_t>(static_cast<std::uint32_t>(word) >> shift & 0xFF);
}

// Inside this namespace the function hides the library's type of the same name, so the word is
// held as a std::int32_t. Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; byte 3
// plays no part.
Rgb PartColor(const UniformTable& table, int entry, int column) {
    const int base = Parts[column].baseLevel;
    const std::int32_t word = table.entries[entry][column];
    Rgb rgb{};
    const int shifts[3] = {16, 8, 0};
    for (int n = 0; n < 3; ++n) {
        const int level = Level(base, Offset(word, shifts[n]));
        // The top bits are repeated below so that level 31 widens to 255 and not to 248; level 19
        // becomes 152 | 4 = 156.
        rgb[n] = ((level << 3) | (level >> 2)) / 255.0;
    }
    return rgb;
}

double ToLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double FromLinear(double v) {
    return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

// Indexed by vision - 1, then output row, then input channel. Each row sums to 1 within rounding,
// so a grey keeps its value under each simulation.
const double Matrices[3][3][3] = {{{0.152286, 1.052583, -0.204868},
                                   {0.114503, 0.786281, 0.099216},
                                   {-0.003882, -0.048116, 1.051998}},
                                  {{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}},
                                  {{1.255528, -0.076749, -0.178779},
                                   {-0.078411, 0.930809, 0.147602},
                                   {0.004733, 0.691367, 0.303900}}};

// vision 0 normal, 1 protan, 2 deutan, 3 tritan
Rgb Seen(const Rgb& rgb, int vision) {
    if (vision == 0) return rgb;
    Rgb linear{ToLinear(rgb[0]), ToLinear(rgb[1]), ToLinear(rgb[2])};
    Rgb seen{};
    for (int row = 0; row < 3; ++row) {
        double sum = 0;
        for (int column = 0; column < 3; ++column)
            sum += Matrices[vision - 1][row][column] * linear[column];
        // Some coefficients are negative or above 1, so a sum can leave 0..1: pure green under
        // vision 1 gives a red of 1.052583, which is cut to 1 before it is encoded again.
        seen[row] = FromLinear(std::min(1.0, std::max(0.0, sum)));
    }
    return seen;
}

// Dividing by the sum of the coefficients divides by the value for white, so white comes out as
// lightness 100 with both colour axes at 0.
Rgb Lab(const Rgb& rgb) {
    const double r = ToLinear(rgb[0]), g = ToLinear(rgb[1]), b = ToLinear(rgb[2]);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / (0.4124 + 0.3576 + 0.1805);
    const double y = (0.2126 * r + 0.7152 * g + 0.0722 * b) / (0.2126 + 0.7152 + 0.0722);
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / (0.0193 + 0.1192 + 0.9505);
    // Below (6/29)^3, about 0.008856, a straight line replaces the cube root. Both pieces give
    // 6/29 at the limit, so there is no jump for dark colours.
    const auto f = [](double t) {
        const double d = 6.0 / 29;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Deg(double radians) { return radians * 180 / Pi; }
double Rad(double degrees) { return degrees * Pi / 180; }

double Ciede2000(const Rgb& lab1, const Rgb& lab2) {
    const double c1 = std::hypot(lab1[1], lab1[2]), c2 = std::hypot(lab2[1], lab2[2]);
    const double cm7 = std::pow((c1 + c2) / 2, 7);
    // g is 0.5 for greys and falls towards 0 for vivid colours, so the a axis is stretched most
    // where chroma is low. Hue and chroma from here on use the stretched values.
    const double g = 0.5 * (1 - std::sqrt(cm7 / (cm7 + std::pow(25, 7))));
    const double a1 = (1 + g) * lab1[1], a2 = (1 + g) * lab2[1];
    const double cp1 = std::hypot(a1, lab1[2]), cp2 = std::hypot(a2, lab2[2]);
    // atan2 gives angles from -180 to 180; the negative ones are moved up so that hues lie in
    // 0..360. A grey has no hue and gets 0, which the mean hue below relies on.
    const auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = Deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(lab1[2], a1), h2 = hue(lab2[2], a2);
    const double dL = lab2[0] - lab1[0], dC = cp2 - cp1;
    const double span = std::fabs(h2 - h1);
    // Rounding may put the span of opposite hues on either side of 180, and the two branches then
    // give mean hues half a turn apart: for 90 and 270 one gives 180 and the other 0. The margin
    // keeps the last bits from deciding between them.
    const bool shortWay = span <= 180 + 1e-7;
    double dh = 0;
    // The difference goes the short way round: from 350 to 10 it is -340 + 360 = 20. If either
    // colour is grey the product is 0 and dh stays 0.
    if (cp1 * cp2 != 0) dh = shortWay ? h2 - h1 : (h2 - h1 > 0 ? h2 - h1 - 360 : h2 - h1 + 360);
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Rad(dh / 2));
    const double lm = (lab1[0] + lab2[0]) / 2, cm = (cp1 + cp2) / 2;
    double hm = h1 + h2;
    // The mean must lie on the same short arc: 350 and 10 add up to 360 and give 0, not 180. If
    // one colour is grey its hue is 0, so the plain sum is already the other's hue.
    if (cp1 * cp2 != 0) hm = shortWay ? hm / 2 : (hm < 360 ? (hm + 360) / 2 : (hm - 360) / 2);
    const double t = 1 - 0.17 * std::cos(Rad(hm - 30)) + 0.24 * std::cos(Rad(2 * hm)) +
                     0.32 * std::cos(Rad(3 * hm + 6)) - 0.20 * std::cos(Rad(4 * hm - 63));
    // The rotation peaks at hue 275 and fades away from it. Through rt it multiplies the chroma
    // and hue differences, so the signs of dC and dH matter in the last term.
    const double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25, 7)));
    const double sl = 1 + 0.015 * std::pow(lm - 50, 2) / std::sqrt(20 + std::pow(lm - 50, 2));
    const double sc = 1 + 0.045 * cm, sh = 1 + 0.015 * cm * t;
    const double rt = -std::sin(Rad(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

// The smallest over the visions of the mean over the parts.
double Distance(const UniformTable& table, int e, int f, const std::vector<int>& columns,
                const std::vector<int>& visions) {
    // 1e300 means nothing measured yet and is returned as it is when visions is empty. There must
    // be at least one column, or the mean is 0 / 0.
    double smallest = 1e300;
    for (const int vision : visions) {
        double sum = 0;
        for (const int column : columns) {
            sum += Ciede2000(Lab(Seen(PartColor(table, e, column), vision)),
                             Lab(Seen(PartColor(table, f, column), vision)));
        }
        smallest = std::min(smallest, sum / columns.size());
    }
    return smallest;
}

bool BothKept(const std::vector<int>& kept, int e, int f) {
    return std::count(kept.begin(), kept.end(), e) && std::count(kept.begin(), kept.end(), f);
}

// Of the pairs with at least one entry not kept: two kept entries cannot change.
double SmallestDistance(const UniformTable& table, const std::vector<int>& columns,
                        const std::vector<int>& visions, const std::vector<int>& kept = {}) {
    double smallest = 1e300;
    for (int e = 0; e < table.entryCount; ++e) {
        for (int f = e + 1; f < table.entryCount; ++f) {
            if (!BothKept(kept, e, f))
                smallest = std::min(smallest, Distance(table, e, f, columns, visions));
        }
    }
    return smallest;
}

}  // namespace own

// Offsets in -31..31 from a fixed seed, byte 3 set in some words and some offsets beyond 31.
UniformTable SeededTable(int entryCount, std::uint32_t seed) {
    // All entries are filled, also those past entryCount, so that a solver writing beyond the
    // count is noticed. A word takes four steps of the generator whatever the count, so a seed
    // gives the same words for tables of different sizes.
    UniformTable table;
    table.entryCount = entryCount;
    std::uint32_t state = seed;
    for (auto& entry : table.entries) {
        for (PartColor& word : entry) {
            std::uint32_t bits = 0;
            for (int channel = 0; channel < 3; ++channel) {
                state = state * 1664525u + 1013904223u;
                // The remainder lies in 0..62, so the offset lies in -31..31, and -31 is stored as
                // 0xE1. The first channel drawn is shifted up twice and ends as red in bits 16 to
                // 23.
                bits =
                    bits << 8 | static_cast<std::uint8_t>(static_cast<int>(state >> 16) % 63 - 31);
            }
            state = state * 1664525u + 1013904223u;
            // The top four bits pick about one word in sixteen for each of the two oddities.
            // Flipping 0x60 takes a red offset in -31..31 out of that range: 5 becomes 0x65 = 101,
            // and -5, which is 0xFB, becomes 0x9B = -101.
            if (state >> 28 == 0) bits |= 0x7F000000u;
            if (state >> 28 == 1) bits ^= 0x00600000u;  // a red offset beyond the range
            word = static_cast<PartColor>(bits);
        }
    }
    return table;
}

// The expected distances are fixed numbers with two decimals, hence the tolerance of half a
// hundredth. The first pair is measured in both orders, since a distance must not depend on which
// colour comes first.
TEST(OwnCiede2000, AgreesWithTheLibraryOnOppositeHues) {
    const auto lab = [](double r, double g, double b) {
        return own::Lab({r / 255, g / 255, b / 255});
    };
    EXPECT_NEAR(own::Ciede2000(lab(16, 16, 0), lab(0, 0, 8)), 10.03, 0.005);
    EXPECT_NEAR(own::Ciede2000(lab(0, 0, 8), lab(16, 16, 0)), 10.03, 0.005);
    EXPECT_NEAR(own::Ciede2000(lab(16, 0, 16), lab(8, 24, 8)), 20.27, 0.005);
}

struct SolverCase {
    const char* name;
    int entries;
    std::uint32_t seed;
    std::vector<int> columns;
    int vision;  // -1 for everyone
    // Without a value the solver is asked for "max", the widest spread it can find.
    std::optional<double> target;
    std::vector<int> kept;
    bool reached;
    bool twins = false;  // entry 1 a copy of entry 0, at distance 0 from it
};

class Separation : public testing::TestWithParam<SolverCase> {};

TEST_P(Separation, KeepsItsPromises) {
    const SolverCase& c = GetParam();
    UniformTable table = SeededTable(c.entries, c.seed);
    if (c.twins) table.entries[1] = table.entries[0];
    SeparationOptions options;
    options.parts = PartSet();
    for (const int column : c.columns) options.parts.Add(column);
    options.vision = c.vision < 0
                         ? MeasuredVision::Everyone()
                         : MeasuredVision(Visions[static_cast<std::size_t>(c.vision)].vision);
    options.target = c.target;
    options.kept = c.kept;
    // The work limit checked below is twelve of these budgets and 200,000 more, which makes
    // 5,000,000. The searches listed there add up to 1 + 8 + 16 / 8 = 11 budgets.
    options.budget = 400'000;
    const std::vector<int> visions =
        c.vision < 0 ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{c.vision};

    const SeparationResult result = SeparateTable(table, options);
    const double before = own::SmallestDistance(table, c.columns, visions, c.kept);
    const double after = own::SmallestDistance(result.table, c.columns, visions, c.kept);
    EXPECT_NEAR(result.before, before, 1e-6);
    EXPECT_NEAR(result.after, after, 1e-6);
    EXPECT_EQ(result.reached, c.reached);
    EXPECT_FALSE(result.cancelled);
    if (c.target && c.reached) {
        EXPECT_GE(after, *c.target - 1e-9);
    }
    EXPECT_GE(after, before - 1e-9);
    // A search for a target, and for one out of reach "max" after it: a climb, eight searches
    // over targets and sixteen pushes of an eighth each.
    EXPECT_LE(result.work, 12 * options.budget + 200'000);

    // Entries that may change: not kept, and in a pair below the target.
    std::set<int> mayChange;
    // A kept neighbour counts here too, since the free entry of such a pair is the one that has to
    // give way. With a target of 0 no distance is below it and the set stays empty, even with
    // twins. Without a target each entry that is not kept qualifies.
    for (int e = 0; e < c.entries; ++e) {
        if (std::count(c.kept.begin(), c.kept.end(), e)) continue;
        for (int f = 0; f < c.entries; ++f) {
            if (f != e && (!c.target || own::Distance(table, e, f, c.columns, visions) < *c.target))
                mayChange.insert(e);
        }
    }
    std::vector<int> changed;
    // Runs over the whole table, not just the used entries: the indices past entryCount are never
    // in mayChange, so a change there fails the test.
    for (int e = 0; e < MaxUniformEntries; ++e) {
        for (int column = 0; column < PartColumnCount; ++column) {
            const PartColor old = table.entries[e][column];
            const PartColor now = result.table.entries[e][column];
            if (old == now) continue;
            // Entries come in rising order, so looking at the last one is enough to list an entry
            // once when several of its parts changed.
            if (changed.empty() || changed.back() != e) changed.push_back(e);
            EXPECT_TRUE(mayChange.count(e)) << "entry " << e;
            EXPECT_TRUE(std::count(c.columns.begin(), c.columns.end(), column)) << column;
            EXPECT_EQ(old & 0xFF000000, now & 0xFF000000) << "byte 3 of " << e;
            // SeededTable puts some offsets beyond the range, such as 101. A word that is
            // rewritten must have all three offsets inside it, while a word left alone may keep
            // what it had.
            for (const int shift : {16, 8, 0}) {
                EXPECT_GE(own::Offset(now, shift), OffsetMin);
                EXPECT_LE(own::Offset(now, shift), OffsetMax);
            }
        }
    }
    EXPECT_EQ(result.changed, changed);
    EXPECT_EQ(result.table.entryCount, table.entryCount);

    // The kept pairs left closer than asked, or for "max" than the smallest distance reached.
    std::vector<std::pair<int, int>> keptCloser;
    // Pairs are collected with e below f in rising order, and the solver's list must have the same
    // order, because the vectors are compared position by position.
    for (int e = 0; e < c.entries; ++e) {
        for (int f = e + 1; f < c.entries; ++f) {
            const double distance = own::Distance(table, e, f, c.columns, visions);
            if (own::BothKept(c.kept, e, f) && distance < c.target.value_or(after))
                keptCloser.emplace_back(e, f);
        }
    }
    std::vector<std::pair<int, int>> named;
    for (const auto& pair : result.keptCloser) {
        named.emplace_back(pair.first, pair.second);
        EXPECT_NEAR(pair.distance,
                    own::Distance(table, pair.first, pair.second, c.columns, visions), 1e-6);
    }
    EXPECT_EQ(named, keptCloser);

    const SeparationResult again = SeparateTable(table, options);
    EXPECT_EQ(again.table, result.table);
    EXPECT_EQ(again.work, result.work);
}

// TargetZeroWithTwins must change nothing, since a distance of 0 is not below a target of 0.
// TooFarForOnePart asks 60 of a single part and expects failure, yet the result may not be worse
// than the input. KeptPairAlike expects reached to be true while the pair 0 and 1 is listed in
// keptCloser.
INSTANTIATE_TEST_SUITE_P(
    SeededTables, Separation,
    testing::Values(SolverCase{"EveryoneBodyLegsHead", 20, 7, {1, 2, 3}, -1, 12.0, {0, 3}, true},
                    SolverCase{"ProtanopiaBelt", 12, 8, {4}, 1, 15.0, {}, true},
                    SolverCase{
                        "NormalEveryPart", 10, 9, {0, 1, 2, 3, 4, 5, 6, 7}, 0, 36.0, {5}, true},
                    SolverCase{"NothingToDo", 6, 10, {1, 2, 3}, -1, 0.5, {}, true},
                    SolverCase{"TargetZeroWithTwins", 6, 12, {1, 2, 3}, -1, 0.0, {}, true, true},
                    SolverCase{"TooFarForOnePart", 16, 11, {3}, 3, 60.0, {}, false},
                    // The kept twins cannot part, and count for nothing: the rest is parted.
                    SolverCase{"KeptPairAlike", 8, 12, {1, 2, 3}, -1, 5.0, {0, 1}, true, true},
                    SolverCase{"Max", 10, 13, {1, 2, 3}, -1, std::nullopt, {2}, true}),
    [](const testing::TestParamInfo<SolverCase>& info) { return info.param.name; });

UniformTable SampleTable() {
    std::ifstream file(VANTREL_SAMPLE_TABLE, std::ios::binary);
    UniformTable table;
    ReadUniformTable(file, table);
    return table;
}

UniformTable AlikeTable(int entryCount) {
    UniformTable table = SeededTable(1, 30);
    table.entryCount = entryCount;
    for (int e = 1; e < entryCount; ++e) table.entries[e] = table.entries[0];
    return table;
}

// Every word with bit 31 set, and byte 3 holding more besides.
UniformTable HighByteTable() {
    // The entry's number goes into byte 3 together with bit 31, so entry 3 has at least the bits
    // of 0x83 there. Entry 5 then becomes a full copy of entry 4, which leaves a pair at distance
    // 0 to part.
    UniformTable table = SeededTable(12, 31);
    for (int e = 0; e < table.entryCount; ++e) {
        for (PartColor& word : table.entries[e])
            word = static_cast<PartColor>(static_cast<std::uint32_t>(word) | 0x80000000u |
                                          static_cast<std::uint32_t>(e) << 24);
    }
    table.entries[5] = table.entries[4];
    return table;
}

// Already far apart: what "max" made of a small table.
UniformTable ApartTable() {
    SeparationOptions spread;
    spread.budget = 300'000;
    return SeparateTable(SeededTable(6, 21), spread).table;
}

std::vector<int> Range(int first, int last) {
    std::vector<int> entries;
    for (int e = first; e <= last; ++e) entries.push_back(e);
    return entries;
}

struct PromiseCase {
    const char* name;
    // A function and not a table, so that the sample file is read and ApartTable's search runs
    // inside the test that uses it.
    std::function<UniformTable()> table;
    std::vector<int> kept;
    std::uint64_t budget;
    double spreadsAtLeast = 0;  // what "max" must reach, for tables that no target search parts
};

class SeparationPromise : public testing::TestWithParam<PromiseCase> {};

// "max" is never below a target that a search for it reaches, and a target out of reach writes at
// least what "max" writes; both by the tests' own measure.
TEST_P(SeparationPromise, MaxAndTargetsAgree) {
    const PromiseCase& c = GetParam();
    const UniformTable table = c.table();
    const std::vector<int> columns = {1, 2, 3};
    const std::vector<int> everyone = {0, 1, 2, 3};
    SeparationOptions options;
    options.kept = c.kept;
    options.budget = c.budget;
    const SeparationResult max = SeparateTable(table, options);
    const double before = own::SmallestDistance(table, columns, everyone, c.kept);
    const double spread = own::SmallestDistance(max.table, columns, everyone, c.kept);
    EXPECT_TRUE(max.reached);
    EXPECT_GE(spread, before - 1e-9);
    EXPECT_GE(spread, c.spreadsAtLeast);
    // Without a pair the library reports infinity, while the own measure gives 1e300, so the two
    // are not compared with each other here.
    if (table.entryCount < 2) {
        EXPECT_TRUE(std::isinf(max.before) && std::isinf(max.after));
        EXPECT_TRUE(max.changed.empty());
    }
    for (const int e : c.kept) EXPECT_EQ(max.table.entries[e], table.entries[e]) << e;

    // The cap turns the 1e300 of a table without pairs into a usable number. For a spread of 24
    // the targets are 12, 10, 24.25, 25 and 26: some that should be within reach and some just
    // above what "max" found.
    const double best = std::min(spread, 60.0);
    for (const double target : {best / 2, 10.0, best + 0.25, best + 1, best + 2}) {
        options.target = target;
        const SeparationResult found = SeparateTable(table, options);
        const double reached = own::SmallestDistance(found.table, columns, everyone, c.kept);
        EXPECT_EQ(found.reached, reached >= target - 1e-9) << target;
        if (found.reached) {
            EXPECT_GE(spread, target - 1e-6) << "max is below the reached target " << target;
            // No uniform moved that could stand at its old colours with every pair at the target.
            for (const int e : found.changed) {
                // Puts one moved entry back to its old words while the others stay moved. If its
                // nearest neighbour were still at the target or beyond, the move would have been
                // needless.
                UniformTable back = found.table;
                back.entries[e] = table.entries[e];
                double nearest = 1e300;
                for (int f = 0; f < table.entryCount; ++f) {
                    if (f != e && !own::BothKept(c.kept, e, f))
                        nearest = std::min(nearest, own::Distance(back, e, f, columns, everyone));
                }
                EXPECT_LT(nearest, target)
                    << "uniform " << e << " could go back, target " << target;
            }
        } else {
            EXPECT_GE(reached, spread - 1e-6) << "the missed target " << target;
        }
        for (const int e : c.kept) EXPECT_EQ(found.table.entries[e], table.entries[e]) << e;
    }
}

// The last number, where given, is the floor for "max": tables of alike entries start at distance
// 0 and must get to 10. AllKeptButOne frees entry 0 alone, so 9 pairs count and the 36 among
// entries 1 to 9 do not.
INSTANTIATE_TEST_SUITE_P(
    TableShapes, SeparationPromise,
    testing::Values(
        PromiseCase{"NoUniform", [] { return SeededTable(0, 1); }, {}, 500'000},
        PromiseCase{"OneUniform", [] { return SeededTable(1, 2); }, {}, 500'000},
        PromiseCase{"TwoUniforms", [] { return SeededTable(2, 3); }, {}, 200'000},
        PromiseCase{"Sample", SampleTable, {}, 400'000},
        PromiseCase{"Random36", [] { return SeededTable(36, 4); }, {}, 400'000},
        PromiseCase{"Random192", [] { return SeededTable(192, 5); }, {}, 300'000},
        PromiseCase{"TwentyAlike", [] { return AlikeTable(20); }, {}, 600'000, 10},
        PromiseCase{"AllKeptButOne", [] { return SeededTable(10, 6); }, Range(1, 9), 500'000},
        // Kept twins stay twins; the free ones part from them and from each other.
        PromiseCase{"HalfAlikeKept", [] { return AlikeTable(12); }, Range(0, 5), 600'000, 10},
        PromiseCase{"HighBytes", HighByteTable, {}, 300'000},
        PromiseCase{"AlreadyApart", ApartTable, {}, 200'000}),
    [](const testing::TestParamInfo<PromiseCase>& info) { return info.param.name; });

TEST(Separation, FewestEntriesAndTheLeastColor) {
    // Two twins of six distinct entries: each twin or its original moves, nothing else.
    SeparationOptions spread;
    spread.budget = 300'000;
    UniformTable table = SeparateTable(SeededTable(6, 21), spread).table;
    const std::vector<int> columns = {1, 2, 3};
    const std::vector<int> everyone = {0, 1, 2, 3};
    // The count of two changes below rests on this: if the six entries were not already 10 apart,
    // others would have to move as well.
    ASSERT_GE(own::SmallestDistance(table, columns, everyone), 10);
    // The two copies replace seeded words that lay past the old count. The pairs 2 and 6, and 1
    // and 7, are then the ones closer than 10, and moving one entry of each is enough.
    table.entryCount = 8;
    table.entries[6] = table.entries[2];
    table.entries[7] = table.entries[1];
    SeparationOptions options;
    options.target = 10;
    const SeparationResult result = SeparateTable(table, options);
    EXPECT_TRUE(result.reached);
    EXPECT_EQ(result.changed.size(), 2u);
    EXPECT_GE(own::SmallestDistance(result.table, columns, everyone), 10 - 1e-9);
}

TEST(Separation, CancelsFromTheProgressCallback) {
    const UniformTable table = SeededTable(30, 5);
    SeparationOptions options;
    options.budget = 50'000'000;
    int calls = 0;
    const SeparationResult result = SeparateTable(table, options, [&](double fraction) {
        EXPECT_GE(fraction, 0);
        EXPECT_LE(fraction, 1);
        // Asks to stop on the third call. The checks below demand that no further call follows and
        // that the work done stays under a fiftieth of the budget.
        return ++calls < 3;
    });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(calls, 3);
    EXPECT_LT(result.work, 1'000'000u);
}

TEST(MakeEntryDistinct, MovesOnlyTheEntry) {
    PrepareSeparation();
    UniformTable table = SeededTable(40, 3);
    table.entries[17] = table.entries[4];
    const std::vector<int> columns = {1, 2, 3};
    const std::vector<int> everyone = {0, 1, 2, 3};
    const auto entryMin = [&](const UniformTable& t, int entry) {
        double smallest = 1e300;
        for (int f = 0; f < t.entryCount; ++f) {
            if (f != entry)
                smallest = std::min(smallest, own::Distance(t, entry, f, columns, everyone));
        }
        return smallest;
    };
    // Entry 17 starts as a twin of entry 4. A target of 10 must be met and 80 must be missed, but
    // the entry has to move in both cases, and after reports how far it got.
    for (const double target : {10.0, 80.0}) {
        SeparationOptions options;
        options.target = target;
        const SeparationResult result = MakeEntryDistinct(table, 17, options);
        EXPECT_EQ(result.reached, target == 10.0);
        EXPECT_EQ(result.changed, std::vector<int>{17});
        EXPECT_NEAR(result.before, 0, 1e-9);
        EXPECT_NEAR(result.after, entryMin(result.table, 17), 1e-6);
        if (result.reached) {
            EXPECT_GE(result.after, target - 1e-9);
        }
        for (int e = 0; e < MaxUniformEntries; ++e) {
            if (e != 17) {
                EXPECT_EQ(result.table.entries[e], table.entries[e]) << e;
            }
        }
        EXPECT_EQ(MakeEntryDistinct(table, 17, options).table, result.table);
        EXPECT_LE(result.work, DefaultDistinctBudget + 200'000);
    }
    // Already far enough: nothing moves.
    SeparationOptions options;
    options.target = 0.5;
    EXPECT_TRUE(MakeEntryDistinct(table, 0, options).changed.empty());
}

}  // namespace
}  // namespace vantrel
