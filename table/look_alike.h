#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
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

struct LookAlikePair {
    int first;  // first < second
    int second;
    double distance;
};

// How alike the uniforms in use of one table look with one vision: the mean CIEDE2000 difference
// of the chosen parts' colours as painted, each seen through the vision. Measures every pair
// once and keeps the differences, so that after an edit only the changed entry's pairs are
// measured again.
class LookAlikeMeasure {
public:
    LookAlikeMeasure(const UniformTable& table, ColorVision vision,
                     PartSet parts = DefaultLookAlikeParts);

    // Takes the entry's words from the table again; the entry count must not have changed.
    void UpdateEntry(const UniformTable& table, int entry);

    int entryCount() const { return static_cast<int>(labs_.size()); }
    ColorVision vision() const { return vision_; }
    PartSet parts() const { return parts_; }

    // 0 for an empty part set.
    double Distance(int first, int second) const;
    // In column order.
    std::vector<PartDistance> PartDistances(int first, int second) const;
    // Every pair of entries in use, closest first; equal distances by the lower first entry,
    // then the lower second.
    std::vector<LookAlikePair> ClosestPairs() const;

private:
    std::array<Lab, PartColumnCount> EntryLabs(const UniformTable& table, int entry) const;
    // Where the differences of a pair of different entries start in partDistances_.
    std::size_t PairOffset(int first, int second) const;
    void MeasurePair(int first, int second);

    ColorVision vision_;
    PartSet parts_;
    std::vector<int> columns_;
    std::vector<std::array<Lab, PartColumnCount>> labs_;
    // For each pair, the difference of each chosen column in turn.
    std::vector<double> partDistances_;
};

}  // namespace vantrel
