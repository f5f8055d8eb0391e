// SPDX-License-Identifier: MIT
// Pairs of uniforms that look alike, measured over chosen parts and visions.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "color_science.h"
#include "uniform_table.h"

namespace vantrel {

// A set of part columns 0..7.
class PartSet {
public:
    constexpr PartSet() = default;
    constexpr PartSet(std::initializer_list<int> columns) {
        for (int column : columns) Add(column);
    }

    constexpr void Add(int column) { bits_ = static_cast<std::uint8_t>(bits_ | 1u << column); }
    constexpr bool Contains(int column) const { return (bits_ >> column & 1u) != 0; }
    constexpr bool IsEmpty() const { return bits_ == 0; }
    // Ascending.
    std::vector<int> Columns() const;

    constexpr bool operator==(const PartSet& other) const { return bits_ == other.bits_; }
    constexpr bool operator!=(const PartSet& other) const { return bits_ != other.bits_; }

private:
    std::uint8_t bits_ = 0;
};

// Body, Legs and Head: the large parts that tell figures apart at a glance.
constexpr PartSet DefaultLookAlikeParts = {1, 2, 3};

struct PartDistance {
    int column;
    double distance;  // CIEDE2000
};

// What look-alikes are measured for: one colour vision, or everyone, for whom a pair is as far
// apart as in the vision that brings it closest.
class MeasuredVision {
public:
    constexpr MeasuredVision(ColorVision vision) : vision_(vision) {}  // NOLINT: implicit
    static constexpr MeasuredVision Everyone() {
        MeasuredVision everyone(ColorVision::Normal);
        everyone.everyone_ = true;
        return everyone;
    }

    constexpr bool IsEveryone() const { return everyone_; }
    // The one vision; Normal for everyone.
    constexpr ColorVision vision() const { return vision_; }
    // The visions measured: the one, or every one in the order of the vision table.
    std::vector<ColorVision> Visions() const;

    constexpr bool operator==(const MeasuredVision& other) const {
        return everyone_ == other.everyone_ && vision_ == other.vision_;
    }
    constexpr bool operator!=(const MeasuredVision& other) const { return !(*this == other); }

private:
    ColorVision vision_;
    bool everyone_ = false;
};

struct LookAlikePair {
    int first;  // first < second
    int second;
    double distance;
    // The vision that gave the distance: the one measured, or for everyone the one in which
    // the pair is closest (the first in the vision table on a tie).
    ColorVision vision = ColorVision::Normal;
};

// Two different entries, first < second, in two bytes: a list of every pair of a full table
// stays small.
struct EntryPair {
    std::uint8_t first;
    std::uint8_t second;
};
static_assert(MaxUniformEntries <= 256, "an entry must fit a byte of EntryPair");

// How alike the uniforms in use of one table look with one vision: the mean CIEDE2000 difference
// of the chosen parts' colours as painted, each seen through the vision; for everyone, the
// smallest of the four visions' means. Measures every pair once and keeps the differences, so
// that after an edit only the changed entry's pairs are measured again. Each part colour is
// converted to Lab once per vision.
class LookAlikeMeasure {
public:
    LookAlikeMeasure(const UniformTable& table, MeasuredVision vision,
                     PartSet parts = DefaultLookAlikeParts);

    // Takes the entry's words from the table again; the entry count must not have changed.
    void UpdateEntry(const UniformTable& table, int entry);

    int entryCount() const { return entryCount_; }
    MeasuredVision vision() const { return vision_; }
    PartSet parts() const { return parts_; }

    // 0 for an empty part set.
    double Distance(int first, int second) const;
    // The vision that gave Distance.
    ColorVision ClosestVision(int first, int second) const;
    // In column order, in the vision that gave Distance.
    std::vector<PartDistance> PartDistances(int first, int second) const;
    // The same without a vector: the chosen columns, and the difference of the kth of them for
    // a pair of different entries.
    const std::vector<int>& columns() const { return columns_; }
    double PartDistanceAt(int first, int second, std::size_t k) const {
        return partDistances_[PairIndex(first, second) * columns_.size() + k];
    }
    // Every pair of entries in use, closest first; equal distances by the lower first entry,
    // then the lower second.
    std::vector<LookAlikePair> ClosestPairs() const;
    // The same order, each pair as its two entries only.
    std::vector<EntryPair> ClosestOrder() const;
    // For an entry pair of ClosestOrder.
    LookAlikePair Pair(EntryPair pair) const {
        const std::size_t index = PairIndex(pair.first, pair.second);
        return {pair.first, pair.second, PairDistance(index), closestVisions_[index]};
    }

private:
    // The index of a pair of different entries.
    static std::size_t PairIndex(int first, int second) {
        if (first > second) std::swap(first, second);
        return static_cast<std::size_t>(second) * static_cast<std::size_t>(second - 1) / 2 +
               static_cast<std::size_t>(first);
    }
    // The mean of the pair's part differences, added in the order MeasurePair adds them: the
    // same number it chose the vision by, without a second array of every pair's distance.
    double PairDistance(std::size_t index) const {
        const std::size_t columns = columns_.size();
        if (columns == 0) return 0;
        const double* parts = partDistances_.data() + index * columns;
        double sum = 0;
        for (std::size_t k = 0; k < columns; ++k) sum += parts[k];
        return sum / static_cast<double>(columns);
    }
    void ConvertEntry(const UniformTable& table, int entry);
    void MeasurePair(int first, int second);
    // Every pair whose second entry is in [firstRow, endRow).
    void MeasureRows(int firstRow, int endRow);
    void MeasurePairs(std::size_t pairs);

    MeasuredVision vision_;
    PartSet parts_;
    std::vector<int> columns_;
    std::vector<ColorVision> visions_;
    // For each entry, each vision in turn, the Lab of each chosen column in turn.
    std::vector<Lab> labs_;
    int entryCount_ = 0;
    // For each pair, the difference of each chosen column in turn, in the vision that gave
    // the pair's distance; then that vision.
    std::vector<double> partDistances_;
    std::vector<ColorVision> closestVisions_;
};

}  // namespace vantrel
