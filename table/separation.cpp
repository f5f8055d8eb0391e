// SPDX-License-Identifier: MIT
// Moves uniforms apart until every pair stands at least a distance apart.

#include "separation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <random>
#include <utility>

#include "color_science.h"
#include "part_colors.h"
#include "swatch.h"

namespace vantrel {
namespace {

// A 5-bit colour as SwatchPixel packs it: red << 10 | green << 5 | blue.
using Color = std::uint16_t;
constexpr int ColorCount = 1 << 15;
constexpr int MaxParts = PartColumnCount;
constexpr double Infinity = std::numeric_limits<double>::infinity();
// Decisions on sums taken in another order than LookAlikeMeasure's keep this far from the line.
constexpr double Margin = 1e-9;

constexpr Color Pack(int red, int green, int blue) {
    return static_cast<Color>(red << 10 | green << 5 | blue);
}

// The Lab of every 5-bit colour as its swatch paints it, seen with each vision (in the order of
// the vision table): the same numbers LookAlikeMeasure takes. Made once per process.
const std::array<std::vector<Lab>, Visions.size()>& LabCubes() {
    static const std::array<std::vector<Lab>, Visions.size()> cubes = [] {
        std::array<std::vector<Lab>, Visions.size()> built;
        for (std::size_t v = 0; v < built.size(); ++v) {
            built[v].resize(ColorCount);
            for (int c = 0; c < ColorCount; ++c) {
                const Rgb8 rgb = SwatchRgb(static_cast<std::uint16_t>(c));
                built[v][static_cast<std::size_t>(c)] =
                    SrgbToLab(SimulateVision(Visions[v].vision, ToSrgb(rgb)));
            }
        }
        return built;
    }();
    return cubes;
}

// The offset within OffsetMin..OffsetMax nearest to the old one that paints the level.
int NearestOffset(int base, int level, int old) {
    int low = level - base;
    int high = level - base;
    if (level == 0) low = OffsetMin;
    if (level == 31) high = OffsetMax;
    return std::clamp(old, low, high);
}

// Eight levels spread over 0..31 in each channel: the coarse candidates drawn from the whole cube.
constexpr std::array<int, 8> GridLevels = {0, 4, 9, 13, 18, 22, 27, 31};

class Engine {
public:
    // With focus >= 0 only the pairs of that entry are measured.
    Engine(const UniformTable& table, const SeparationOptions& options, std::uint64_t budget,
           const SeparationProgress* progress, int focus = -1)
        : n_(std::max(table.entryCount, 0)),
          columns_(options.parts.Columns()),
          parts_(static_cast<int>(columns_.size())),
          budget_(budget),
          progress_(progress) {
        const auto& cubes = LabCubes();
        for (const ColorVision vision : options.vision.Visions())
            cubes_.push_back(cubes[static_cast<std::size_t>(vision)].data());
        normalCube_ = cubes[0].data();
        visions_ = static_cast<int>(cubes_.size());
        colors_.resize(static_cast<std::size_t>(n_ * parts_));
        for (int e = 0; e < n_; ++e) {
            for (int k = 0; k < parts_; ++k) {
                colors_[Index(e, k)] = static_cast<Color>(
                    SwatchPixel(columns_[k], GetPartOffsets(table, e, columns_[k])) & 0x7FFF);
            }
        }
        original_ = colors_;
        kept_.assign(static_cast<std::size_t>(n_), false);
        for (const int e : options.kept) {
            if (e >= 0 && e < n_) kept_[static_cast<std::size_t>(e)] = true;
        }
        const auto nn = static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_);
        dist_.assign(nn, Infinity);
        partDist_.assign(nn * static_cast<std::size_t>(visions_ * parts_), 0);
        for (int e = 0; e < n_; ++e) {
            for (int f = e + 1; f < n_; ++f) {
                if (focus < 0 || e == focus || f == focus) MeasurePair(e, f);
            }
        }
    }

    int count() const { return n_; }
    int parts() const { return parts_; }
    bool kept(int e) const { return kept_[static_cast<std::size_t>(e)]; }
    // A pair of two kept entries cannot change, so no target or spread asks anything of it.
    bool Counts(int e, int f) const { return !(kept(e) && kept(f)); }
    bool Out() const { return cancelled_ || work_ >= budget_; }
    bool cancelled() const { return cancelled_; }
    std::uint64_t work() const { return work_; }
    double Distance(int e, int f) const { return dist_[Pair(e, f)]; }
    Color color(int e, int k) const { return colors_[Index(e, k)]; }
    bool Changed(int e) const {
        for (int k = 0; k < parts_; ++k) {
            if (colors_[Index(e, k)] != original_[Index(e, k)]) return true;
        }
        return false;
    }
    std::vector<Color> Colors() const { return colors_; }
    void Restore(const std::vector<Color>& colors) {
        for (int e = 0; e < n_; ++e) {
            if (!std::equal(colors.begin() + static_cast<std::ptrdiff_t>(Index(e, 0)),
                            colors.begin() + static_cast<std::ptrdiff_t>(Index(e, parts_)),
                            colors_.begin() + static_cast<std::ptrdiff_t>(Index(e, 0)))) {
                SetColors(e, &colors[Index(e, 0)]);
            }
        }
    }

    double EntryMin(int e, const std::vector<int>& others) const {
        double smallest = Infinity;
        for (const int f : others) smallest = std::min(smallest, Distance(e, f));
        return smallest;
    }

    double GlobalMin(int* first = nullptr, int* second = nullptr) const {
        double smallest = Infinity;
        for (int e = 0; e < n_; ++e) {
            for (int f = e + 1; f < n_; ++f) {
                if (Counts(e, f) && Distance(e, f) < smallest) {
                    smallest = Distance(e, f);
                    if (first) *first = e;
                    if (second) *second = f;
                }
            }
        }
        return smallest;  // infinite without a pair that counts
    }

    // Every entry but e, the closest to it first.
    std::vector<int> Others(int e, const std::vector<bool>* ignored = nullptr) const {
        std::vector<int> others;
        for (int f = 0; f < n_; ++f) {
            if (f != e && !(ignored && (*ignored)[static_cast<std::size_t>(f)]))
                others.push_back(f);
        }
        std::stable_sort(others.begin(), others.end(),
                         [&](int x, int y) { return Distance(e, x) < Distance(e, y); });
        return others;
    }

    // The others with each set of colours once, in their order: twins are as far from anything,
    // so a table of many alike entries costs no more than one of each.
    std::vector<int> Distinct(const std::vector<int>& others) const {
        const auto colorsOf = [this](int e) {
            return colors_.begin() + static_cast<std::ptrdiff_t>(Index(e, 0));
        };
        std::vector<int> byColors = others;
        std::stable_sort(byColors.begin(), byColors.end(), [&](int x, int y) {
            return std::lexicographical_compare(colorsOf(x), colorsOf(x) + parts_, colorsOf(y),
                                                colorsOf(y) + parts_);
        });
        std::vector<bool> twin(static_cast<std::size_t>(n_), false);
        for (std::size_t i = 1; i < byColors.size(); ++i) {
            if (std::equal(colorsOf(byColors[i]), colorsOf(byColors[i]) + parts_,
                           colorsOf(byColors[i - 1])))
                twin[static_cast<std::size_t>(byColors[i])] = true;
        }
        std::vector<int> distinct;
        for (const int f : others) {
            if (!twin[static_cast<std::size_t>(f)]) distinct.push_back(f);
        }
        return distinct;
    }

    void SetColors(int e, const Color* colors) {
        std::copy(colors, colors + parts_,
                  colors_.begin() + static_cast<std::ptrdiff_t>(Index(e, 0)));
        for (int f = 0; f < n_; ++f) {
            if (f != e) MeasurePair(std::min(e, f), std::max(e, f));
        }
    }

    void SetPart(int e, int k, Color color) {
        std::array<Color, MaxParts> colors{};
        for (int p = 0; p < parts_; ++p) colors[static_cast<std::size_t>(p)] = this->color(e, p);
        colors[static_cast<std::size_t>(k)] = color;
        SetColors(e, colors.data());
    }

    // Entry e's smallest distance to the others, in their order, with part k at colour c and
    // the rest as they are; stops early with a value below floor once it falls below it.
    // PrepareRest(e, k, others) first.
    double PartCandidateMin(int k, Color c, double floor, const std::vector<int>& others) {
        double smallest = Infinity;
        const double* rest = rest_.data();
        for (const int f : others) {
            const Color other = colors_[Index(f, k)];
            for (int v = 0; v < visions_; ++v) {
                const double d =
                    (rest[static_cast<std::size_t>(f * visions_ + v)] + Ciede(v, c, other)) /
                    parts_;
                if (d < smallest) {
                    smallest = d;
                    if (smallest < floor) return smallest;
                }
            }
        }
        return smallest;
    }

    void PrepareRest(int e, int k, const std::vector<int>& others) {
        rest_.assign(static_cast<std::size_t>(n_ * visions_), 0);
        for (const int f : others) {
            const double* parts = &partDist_[PartIndex(e, f, 0, 0)];
            for (int v = 0; v < visions_; ++v) {
                double sum = 0;
                for (int p = 0; p < parts_; ++p) {
                    if (p != k) sum += parts[v * parts_ + p];
                }
                rest_[static_cast<std::size_t>(f * visions_ + v)] = sum;
            }
        }
    }

    // Entry e's smallest distance to the others with all its parts at the colours given.
    double TupleMin(const Color* colors, double floor, const std::vector<int>& others) {
        double smallest = Infinity;
        for (const int f : others) {
            for (int v = 0; v < visions_; ++v) {
                double sum = 0;
                for (int p = 0; p < parts_; ++p) sum += Ciede(v, colors[p], colors_[Index(f, p)]);
                const double d = sum / parts_;
                if (d < smallest) {
                    smallest = d;
                    if (smallest < floor) return smallest;
                }
            }
        }
        return smallest;
    }

    // The normal-vision CIEDE2000 of each colour from entry e's original colour of part k, and
    // the colours in ascending order of it.
    struct CostOrder {
        std::vector<double> cost;
        std::vector<std::pair<double, Color>> order;
    };
    CostOrder Costs(int e, int k) {
        CostOrder costs;
        costs.cost.resize(ColorCount);
        const Lab& from = normalCube_[original_[Index(e, k)]];
        for (int c = 0; c < ColorCount; ++c) {
            Count();
            costs.cost[static_cast<std::size_t>(c)] = Ciede2000(from, normalCube_[c]);
        }
        costs.order.resize(ColorCount);
        for (int c = 0; c < ColorCount; ++c) {
            costs.order[static_cast<std::size_t>(c)] = {costs.cost[static_cast<std::size_t>(c)],
                                                        static_cast<Color>(c)};
        }
        std::sort(costs.order.begin(), costs.order.end());
        return costs;
    }

    // Moves entry e's parts one at a time, each to the colour among the coarse grid and the
    // neighbours of the best so far that puts e farthest from the others, until no part moves,
    // rounds are done or e is at least stopAt from every other. Returns e's smallest distance.
    double Maximin(int e, const std::vector<int>& everyOther, double stopAt, int rounds) {
        const std::vector<int> others = Distinct(everyOther);
        double current = EntryMin(e, others);
        for (int round = 0; round < rounds && current < stopAt && !Out(); ++round) {
            bool moved = false;
            for (int k = 0; k < parts_ && current < stopAt && !Out(); ++k) {
                PrepareRest(e, k, others);
                const Color start = color(e, k);
                Color best = start;
                double bestValue = current;
                const auto consider = [&](Color c) {
                    if (c == best) return false;
                    const double value = PartCandidateMin(k, c, bestValue + Margin, others);
                    if (value > bestValue + Margin) {
                        best = c;
                        bestValue = value;
                        return true;
                    }
                    return false;
                };
                for (const int r : GridLevels) {
                    for (const int g : GridLevels) {
                        for (const int b : GridLevels) {
                            consider(Pack(r, g, b));
                            if (Out()) break;
                        }
                    }
                }
                // Refined locally: one level at a time in every direction while it helps.
                for (bool better = true; better && !Out();) {
                    better = false;
                    const Color centre = best;
                    for (int dr = -1; dr <= 1; ++dr) {
                        for (int dg = -1; dg <= 1; ++dg) {
                            for (int db = -1; db <= 1; ++db) {
                                const int r = SwatchRed(centre) + dr;
                                const int g = SwatchGreen(centre) + dg;
                                const int b = SwatchBlue(centre) + db;
                                if (r < 0 || r > 31 || g < 0 || g > 31 || b < 0 || b > 31) continue;
                                better = consider(Pack(r, g, b)) || better;
                            }
                        }
                    }
                }
                if (best != start) {
                    SetPart(e, k, best);
                    current = EntryMin(e, others);
                    moved = true;
                }
            }
            if (!moved) break;
        }
        return current;
    }

    // The least change of entry e's parts (the sum of their costs) that puts it at least target
    // from each of the others; when there is none, the Maximin placement. Returns whether the
    // target was reached.
    bool Fix(int e, double target, const std::vector<int>& everyOther) {
        const std::vector<int> others = Distinct(everyOther);
        if (EntryMin(e, others) >= target) return true;
        std::vector<CostOrder> costs;
        for (int k = 0; k < parts_ && !Out(); ++k) costs.push_back(Costs(e, k));
        if (Out()) return false;
        const auto totalCost = [&](const Color* colors) {
            double sum = 0;
            for (int k = 0; k < parts_; ++k)
                sum += costs[static_cast<std::size_t>(k)].cost[colors[k]];
            return sum;
        };
        std::array<Color, MaxParts> start{};
        for (int k = 0; k < parts_; ++k) start[static_cast<std::size_t>(k)] = color(e, k);

        // Several parts: spread first, then bring each part back towards its old colour as far as
        // the target allows.
        double bestCost = Infinity;
        std::array<Color, MaxParts> best = start;
        Maximin(e, others, target, 6);
        std::array<Color, MaxParts> spread{};
        for (int k = 0; k < parts_; ++k) spread[static_cast<std::size_t>(k)] = color(e, k);
        const double spreadMin = EntryMin(e, others);
        if (spreadMin >= target) {
            for (int round = 0; round < 4 && !Out(); ++round) {
                bool moved = false;
                for (int k = 0; k < parts_ && !Out(); ++k)
                    moved =
                        MovePartCloser(e, k, costs[static_cast<std::size_t>(k)], target, others) ||
                        moved;
                if (!moved) break;
            }
            if (EntryMin(e, others) >= target) {
                for (int k = 0; k < parts_; ++k) best[static_cast<std::size_t>(k)] = color(e, k);
                bestCost = totalCost(best.data());
            }
        }
        // One part alone, the cheapest first, as long as it could beat the best so far.
        SetColors(e, start.data());
        for (int k = 0; k < parts_ && !Out(); ++k) {
            double otherCost =
                totalCost(start.data()) -
                costs[static_cast<std::size_t>(k)].cost[start[static_cast<std::size_t>(k)]];
            PrepareRest(e, k, others);
            for (const auto& [partCost, c] : costs[static_cast<std::size_t>(k)].order) {
                const double cost = partCost + otherCost;
                if (cost >= bestCost || Out()) break;
                if (c == start[static_cast<std::size_t>(k)]) continue;
                if (PartCandidateMin(k, c, target, others) >= target) {
                    best = start;
                    best[static_cast<std::size_t>(k)] = c;
                    bestCost = cost;
                    break;
                }
            }
        }
        SetColors(e, bestCost < Infinity ? best.data() : spread.data());
        return bestCost < Infinity;
    }

    // Puts entry e back to its old colours if they are at least target from every other.
    bool Revert(int e, double target) {
        const std::vector<int> others = Others(e);
        if (TupleMin(&original_[Index(e, 0)], target, others) < target) return false;
        SetColors(e, &original_[Index(e, 0)]);
        return true;
    }

    // Brings each changed part of entry e back towards its old colour, to the cheapest colour
    // that keeps e at least target from every other; whether a part moved.
    bool PullPartsBack(int e, double target) {
        const std::vector<int> others = Distinct(Others(e));
        bool moved = false;
        for (int k = 0; k < parts_ && !Out(); ++k) {
            if (color(e, k) != original_[Index(e, k)])
                moved = MovePartCloser(e, k, Costs(e, k), target, others) || moved;
        }
        return moved;
    }

    // Moves part k of entry e to the cheapest colour in order that costs less than its colour
    // now and keeps e at least target from the others; whether it moved.
    bool MovePartCloser(int e, int k, const CostOrder& order, double target,
                        const std::vector<int>& others) {
        const double now = order.cost[color(e, k)];
        PrepareRest(e, k, others);
        for (const auto& [cost, c] : order.order) {
            if (cost >= now || Out()) break;
            if (PartCandidateMin(k, c, target, others) >= target) {
                SetPart(e, k, c);
                return true;
            }
        }
        return false;
    }

    // The colours that count as old from now on, for an engine that starts from a table the
    // search already changed.
    void TakeOriginal(std::vector<Color> original) { original_ = std::move(original); }

    // Places entry e at the best of a number of random colour sets, by its smallest distance.
    void Relocate(int e, const std::vector<int>& everyOther, std::mt19937& random, int tries) {
        const std::vector<int> others = Distinct(everyOther);
        std::array<Color, MaxParts> best{};
        double bestValue = -1;
        for (int t = 0; t < tries && !Out(); ++t) {
            std::array<Color, MaxParts> colors{};
            for (int k = 0; k < parts_; ++k)
                colors[static_cast<std::size_t>(k)] = static_cast<Color>(random() & 0x7FFF);
            const double value = TupleMin(colors.data(), bestValue, others);
            if (value > bestValue) {
                bestValue = value;
                best = colors;
            }
        }
        if (bestValue >= 0) SetColors(e, best.data());
    }

private:
    std::size_t Index(int e, int k) const { return static_cast<std::size_t>(e * parts_ + k); }
    std::size_t Pair(int e, int f) const { return static_cast<std::size_t>(e * n_ + f); }
    std::size_t PartIndex(int e, int f, int v, int k) const {
        return (Pair(e, f) * static_cast<std::size_t>(visions_) + static_cast<std::size_t>(v)) *
                   static_cast<std::size_t>(parts_) +
               static_cast<std::size_t>(k);
    }

    void Count() {
        if (++work_ >= nextReport_) {
            nextReport_ += 1 << 16;
            if (progress_ && *progress_ &&
                !(*progress_)(
                    std::min(1.0, static_cast<double>(work_) / static_cast<double>(budget_)))) {
                cancelled_ = true;
            }
        }
    }

    double Ciede(int v, Color x, Color y) {
        Count();
        const Lab* cube = cubes_[static_cast<std::size_t>(v)];
        return Ciede2000(cube[x], cube[y]);
    }

    // As LookAlikeMeasure measures a pair: the parts' differences summed in column order, the
    // mean, the smallest over the visions; e < f.
    void MeasurePair(int e, int f) {
        double smallest = Infinity;
        for (int v = 0; v < visions_; ++v) {
            double sum = 0;
            for (int k = 0; k < parts_; ++k) {
                const double d = Ciede(v, colors_[Index(e, k)], colors_[Index(f, k)]);
                partDist_[PartIndex(e, f, v, k)] = d;
                partDist_[PartIndex(f, e, v, k)] = d;
                sum += d;
            }
            smallest = std::min(smallest, parts_ == 0 ? 0.0 : sum / parts_);
        }
        dist_[Pair(e, f)] = smallest;
        dist_[Pair(f, e)] = smallest;
    }

    int n_;
    std::vector<int> columns_;
    int parts_;
    int visions_ = 0;
    std::vector<const Lab*> cubes_;
    const Lab* normalCube_ = nullptr;
    std::vector<Color> colors_;
    std::vector<Color> original_;
    std::vector<bool> kept_;
    std::vector<double> dist_;
    std::vector<double> partDist_;
    std::vector<double> rest_;
    std::uint64_t work_ = 0;
    std::uint64_t budget_;
    std::uint64_t nextReport_ = 1 << 16;
    bool cancelled_ = false;
    const SeparationProgress* progress_;
};

// The colours of the chosen parts of every entry in use, entry by entry, as SwatchPixel paints
// them.
std::vector<Color> TableColors(const UniformTable& table, const std::vector<int>& columns) {
    std::vector<Color> colors;
    for (int e = 0; e < std::max(table.entryCount, 0); ++e) {
        for (const int column : columns)
            colors.push_back(
                static_cast<Color>(SwatchPixel(column, GetPartOffsets(table, e, column)) & 0x7FFF));
    }
    return colors;
}

// The table with each part whose colour differs from the colours given moved to it, its offsets
// the nearest to the old ones that paint it.
UniformTable Written(const UniformTable& table, const std::vector<int>& columns,
                     const std::vector<Color>& colors) {
    UniformTable result = table;
    const std::vector<Color> old = TableColors(table, columns);
    const std::size_t parts = columns.size();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const Color now = colors[i];
        if (now == old[i]) continue;
        const int e = static_cast<int>(i / parts);
        const int column = columns[i % parts];
        const int base = Parts[static_cast<std::size_t>(column)].baseLevel;
        const PartOffsets was = GetPartOffsets(table, e, column);
        PartOffsets offsets;
        offsets.red = static_cast<std::int8_t>(NearestOffset(base, SwatchRed(now), was.red));
        offsets.green = static_cast<std::int8_t>(NearestOffset(base, SwatchGreen(now), was.green));
        offsets.blue = static_cast<std::int8_t>(NearestOffset(base, SwatchBlue(now), was.blue));
        SetPartOffsets(result, e, column, offsets);
    }
    return result;
}

// The entries whose words differ, ascending.
std::vector<int> ChangedEntries(const UniformTable& before, const UniformTable& after) {
    std::vector<int> changed;
    for (int e = 0; e < std::max(before.entryCount, 0); ++e) {
        if (before.entries[static_cast<std::size_t>(e)] !=
            after.entries[static_cast<std::size_t>(e)])
            changed.push_back(e);
    }
    return changed;
}

// The pairs of two kept entries closer than the distance.
std::vector<SeparationResult::KeptPair> KeptCloser(const Engine& engine, double distance) {
    std::vector<SeparationResult::KeptPair> closer;
    for (int e = 0; e < engine.count(); ++e) {
        for (int f = e + 1; f < engine.count(); ++f) {
            if (!engine.Counts(e, f) && engine.Distance(e, f) < distance)
                closer.push_back({e, f, engine.Distance(e, f)});
        }
    }
    return closer;
}

SeparationResult Finish(const UniformTable& table, const Engine& engine,
                        const SeparationOptions& options, double before, double after) {
    SeparationResult result;
    result.table = Written(table, options.parts.Columns(), engine.Colors());
    result.before = before;
    result.after = after;
    result.reached = !options.target || after >= *options.target;
    result.cancelled = engine.cancelled();
    result.work = engine.work();
    result.changed = ChangedEntries(table, result.table);
    result.keptCloser = KeptCloser(engine, options.target.value_or(after));
    return result;
}

// The smallest distance, then fewer pairs at it: many alike entries part one at a time.
std::pair<double, int> SpreadScore(const Engine& engine) {
    const double smallest = engine.GlobalMin();
    int atSmallest = 0;
    for (int e = 0; e < engine.count(); ++e) {
        for (int f = e + 1; f < engine.count(); ++f) {
            if (engine.Counts(e, f) && engine.Distance(e, f) <= smallest + Margin) ++atSmallest;
        }
    }
    return {smallest, -atSmallest};
}

// Moves either entry of the closest pair away from the others, one round over its parts each
// time, which gains more per difference than polishing one entry further; a fresh start for one
// of them when neither moves. Stops when the budget is spent or a quarter of it brought nothing.
void Spread(Engine& engine, std::uint64_t budget) {
    std::mt19937 random(20261215);
    std::vector<Color> best = engine.Colors();
    std::pair<double, int> bestScore = SpreadScore(engine);
    std::uint64_t bestWork = engine.work();
    while (!engine.Out() && engine.work() - bestWork < budget / 4) {
        int e = 0;
        int f = 0;
        engine.GlobalMin(&e, &f);
        bool improved = false;
        int movable = -1;
        for (const int x : {e, f}) {
            if (engine.kept(x)) continue;
            if (movable < 0) movable = x;
            const std::vector<int> rest = engine.Others(x);
            const double old = engine.EntryMin(x, rest);
            if (engine.Maximin(x, rest, Infinity, 1) > old + Margin) {
                improved = true;
                break;
            }
        }
        if (movable < 0) break;  // no pair has an entry that may move
        const std::pair<double, int> now = SpreadScore(engine);
        if (now > bestScore) {
            bestScore = now;
            best = engine.Colors();
            bestWork = engine.work();
        }
        if (!improved) {
            int x = movable;
            if (!engine.kept(e) && !engine.kept(f)) x = (random() & 1) ? e : f;
            engine.Relocate(x, engine.Others(x), random, 64);
        }
    }
    engine.Restore(best);
}

// The least change that puts every pair at least target apart, on an engine fresh from the table.
// Returns the smallest distance reached.
double SolveTarget(Engine& engine, double target) {
    const int n = engine.count();
    // The entries that may change: those in a pair below the target, not kept.
    std::vector<bool> allowed(static_cast<std::size_t>(n), false);
    std::vector<std::pair<int, int>> conflicts;
    for (int e = 0; e < n; ++e) {
        for (int f = e + 1; f < n; ++f) {
            if (engine.Distance(e, f) >= target || !engine.Counts(e, f)) continue;
            if (!engine.kept(e)) allowed[static_cast<std::size_t>(e)] = true;
            if (!engine.kept(f)) allowed[static_cast<std::size_t>(f)] = true;
            conflicts.emplace_back(e, f);
        }
    }
    // As few entries as cover every pair below the target: the one in most such pairs first.
    std::vector<bool> pending(static_cast<std::size_t>(n), false);
    std::vector<int> cover;
    std::vector<bool> covered(conflicts.size(), false);
    for (;;) {
        std::vector<int> pairsOf(static_cast<std::size_t>(n), 0);
        for (std::size_t i = 0; i < conflicts.size(); ++i) {
            if (covered[i]) continue;
            for (const int x : {conflicts[i].first, conflicts[i].second}) {
                if (allowed[static_cast<std::size_t>(x)]) ++pairsOf[static_cast<std::size_t>(x)];
            }
        }
        const auto most = std::max_element(pairsOf.begin(), pairsOf.end());
        if (*most == 0) break;
        const int x = static_cast<int>(most - pairsOf.begin());
        cover.push_back(x);
        pending[static_cast<std::size_t>(x)] = true;
        for (std::size_t i = 0; i < conflicts.size(); ++i) {
            if (conflicts[i].first == x || conflicts[i].second == x) covered[i] = true;
        }
    }
    // Each in turn away from every entry that will not move after it.
    for (const int x : cover) {
        if (engine.Out()) break;
        pending[static_cast<std::size_t>(x)] = false;
        engine.Fix(x, target, engine.Others(x, &pending));
    }
    // What is still too close: another try for either entry of each such pair, then for any
    // entry allowed next to it.
    for (int pass = 0; pass < 3 && !engine.Out(); ++pass) {
        int e = 0;
        int f = 0;
        if (engine.GlobalMin(&e, &f) >= target) break;
        bool fixed = false;
        for (const int x : {f, e}) {
            if (!allowed[static_cast<std::size_t>(x)] || engine.Out()) continue;
            if (engine.Fix(x, target, engine.Others(x))) {
                fixed = true;
                break;
            }
        }
        if (fixed) --pass;
    }
    // Fewer changes: an entry whose old colours are now far enough from every other goes back.
    for (int x = 0; x < n && !engine.Out(); ++x) {
        if (engine.Changed(x)) engine.Revert(x, target);
    }
    return engine.GlobalMin();
}

// What a search moved further than the target needs goes back towards its old colours, whole or
// part by part, as far as every pair stays at least the target apart: a move of one uniform can
// let another go back, so the whole ones go round again while any moves.
SeparationResult PullBack(const UniformTable& table, const SeparationResult& spread,
                          const SeparationOptions& options, double target, std::uint64_t budget,
                          const SeparationProgress& progress) {
    Engine engine(spread.table, options, budget, &progress);
    engine.TakeOriginal(TableColors(table, options.parts.Columns()));
    // Whole uniforms first, whatever the budget: they cost little, and the promise is that none
    // is left changed that could stand at its old colours.
    const auto revertWhole = [&engine, target] {
        for (bool moved = true; moved && !engine.cancelled();) {
            moved = false;
            for (int e = 0; e < engine.count(); ++e)
                moved = (engine.Changed(e) && engine.Revert(e, target)) || moved;
        }
    };
    revertWhole();
    for (int e = 0; e < engine.count() && !engine.Out(); ++e) {
        if (engine.Changed(e)) engine.PullPartsBack(e, target);
    }
    revertWhole();
    SeparationResult result = Finish(table, engine, options, spread.before, engine.GlobalMin());
    result.work += spread.work;
    return result;
}

// Progress over several searches in a row: each reports its own share of its own budget.
class SharedProgress {
public:
    SharedProgress(const SeparationProgress& progress, std::uint64_t budget)
        : progress_(progress), budget_(std::max<std::uint64_t>(budget, 1)) {}

    // For the next search, given what the ones before used and its own budget.
    SeparationProgress Next(std::uint64_t spent, std::uint64_t budget) const {
        if (!progress_) return {};
        return [this, spent, budget](double fraction) {
            const double done = static_cast<double>(spent) + fraction * static_cast<double>(budget);
            return progress_(std::min(1.0, done / static_cast<double>(budget_)));
        };
    }

private:
    const SeparationProgress& progress_;
    std::uint64_t budget_;
};

// The table as it was, for a search that found nothing better.
SeparationResult Unchanged(const UniformTable& table, const SeparationOptions& options,
                           const SeparationResult& found) {
    SeparationResult result;
    result.table = table;
    result.before = found.before;
    result.after = found.before;
    result.reached = !options.target || found.before >= *options.target;
    result.cancelled = found.cancelled;
    result.work = found.work;
    result.keptCloser = found.keptCloser;
    return result;
}

// The first search of a target: the least change that reaches it.
SeparationResult SearchTarget(const UniformTable& table, const SeparationOptions& options,
                              double target, std::uint64_t budget,
                              const SeparationProgress& progress) {
    Engine engine(table, options, budget, &progress);
    const double before = engine.GlobalMin();
    if (engine.count() < 2 || engine.parts() == 0 || target <= 0)
        return Finish(table, engine, options, before, before);
    return Finish(table, engine, options, before, SolveTarget(engine, target + Margin));
}

// "max": the climb, then the search for a target as its step from the best table found, each
// target a little above what that table reached, while that works.
SeparationResult SearchMax(const UniformTable& table, const SeparationOptions& options,
                           std::uint64_t climbBudget, const SeparationProgress& progress) {
    constexpr int Pushes = 16;
    constexpr int Misses = 3;
    const std::uint64_t pushBudget = std::max<std::uint64_t>(climbBudget / 8, 1);
    const std::uint64_t pushesBudget = climbBudget / 2;
    const SharedProgress shared(progress, climbBudget + pushesBudget);
    const SeparationProgress climbProgress = shared.Next(0, climbBudget);
    Engine engine(table, options, climbBudget, &climbProgress);
    const double before = engine.GlobalMin();
    if (engine.count() < 2 || engine.parts() == 0)
        return Finish(table, engine, options, before, before);
    Spread(engine, climbBudget);
    SeparationResult best = Finish(table, engine, options, before, engine.GlobalMin());
    std::uint64_t pushed = 0;
    SeparationOptions step = options;
    double stride = 0.02;
    for (int push = 0, misses = 0;
         push < Pushes && misses < Misses && !best.cancelled && pushed < pushesBudget; ++push) {
        const double target = best.after + stride;
        step.target = target;
        const std::uint64_t work = std::min(pushBudget, pushesBudget - pushed);
        const SeparationResult found =
            SearchTarget(best.table, step, target, work, shared.Next(climbBudget + pushed, work));
        pushed += found.work;
        best.cancelled = found.cancelled;
        if (!found.cancelled && found.after > best.after) {
            best.table = Written(table, options.parts.Columns(),
                                 TableColors(found.table, options.parts.Columns()));
            best.changed = ChangedEntries(table, best.table);
            best.after = found.after;
        }
        if (found.after < target) {
            ++misses;
            stride /= 2;
        }
    }
    best.before = before;
    best.reached = true;
    best.work += pushed;
    best.keptCloser = KeptCloser(engine, options.target.value_or(best.after));
    return best;
}

}  // namespace

void PrepareSeparation() { LabCubes(); }

SeparationResult SeparateTable(const UniformTable& table, const SeparationOptions& options,
                               const SeparationProgress& progress) {
    const auto pairs = static_cast<std::uint64_t>(std::max(table.entryCount, 1)) *
                       static_cast<std::uint64_t>(std::max(table.entryCount - 1, 0)) / 2;
    constexpr std::uint64_t FullPairs = MaxUniformEntries * (MaxUniformEntries - 1) / 2;
    const std::uint64_t spreadBudget =
        options.budget ? options.budget
                       : std::max(MinimumSpreadBudget, DefaultSpreadBudget / FullPairs * pairs);
    const std::uint64_t budget = options.budget ? options.budget : DefaultSeparationBudget;
    if (!options.target) return SearchMax(table, options, spreadBudget, progress);

    const SharedProgress shared(progress, budget + 2 * spreadBudget);
    SeparationResult result =
        SearchTarget(table, options, *options.target, budget, shared.Next(0, budget));
    if (result.cancelled) return result;
    if (!result.reached) {
        if (result.after <= result.before) result = Unchanged(table, options, result);
        // Out of reach: no less than "max" would write.
        SeparationResult max = SearchMax(table, options, spreadBudget,
                                         shared.Next(result.work, spreadBudget + spreadBudget / 2));
        if (max.cancelled || max.after <= result.after) {
            result.cancelled = max.cancelled;
            result.work += max.work;
            return result;
        }
        max.work += result.work;
        max.reached = max.after >= *options.target;
        if (!max.reached) return max;
        result = std::move(max);
    }
    if (result.changed.empty()) return result;
    const SeparationResult pulled =
        PullBack(table, result, options, *options.target + Margin, spreadBudget / 2,
                 shared.Next(result.work, spreadBudget / 2));
    if (pulled.cancelled) result.cancelled = true;
    return pulled.cancelled || !pulled.reached ? result : pulled;
}

SeparationResult MakeEntryDistinct(const UniformTable& table, int entry,
                                   const SeparationOptions& options) {
    const std::uint64_t budget = options.budget ? options.budget : DefaultDistinctBudget;
    Engine engine(table, options, budget, nullptr, entry);
    const int n = engine.count();
    if (entry < 0 || entry >= n || n < 2 || engine.parts() == 0) {
        const double before =
            entry >= 0 && entry < n ? engine.EntryMin(entry, engine.Others(entry)) : Infinity;
        return Finish(table, engine, options, before, before);
    }
    const std::vector<int> others = engine.Others(entry);
    const double before = engine.EntryMin(entry, others);
    if (options.target) {
        if (*options.target > 0) engine.Fix(entry, *options.target + Margin, others);
    } else {
        engine.Maximin(entry, others, Infinity, 8);
    }
    return Finish(table, engine, options, before, engine.EntryMin(entry, others));
}

}  // namespace vantrel
