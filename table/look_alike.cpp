#include "look_alike.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "part_colors.h"

namespace vantrel {

std::vector<int> PartSet::Columns() const {
    std::vector<int> columns;
    for (int column = 0; column < PartColumnCount; ++column) {
        if (Contains(column)) columns.push_back(column);
    }
    return columns;
}

LookAlikeMeasure::LookAlikeMeasure(const UniformTable& table, ColorVision vision, PartSet parts)
    : vision_(vision), parts_(parts), columns_(parts.Columns()) {
    const auto count = static_cast<std::size_t>(std::max(table.entryCount, 0));
    labs_.reserve(count);
    for (int entry = 0; entry < table.entryCount; ++entry) labs_.push_back(EntryLabs(table, entry));
    partDistances_.resize(count * (count > 0 ? count - 1 : 0) / 2 * columns_.size());
    for (int second = 1; second < entryCount(); ++second) {
        for (int first = 0; first < second; ++first) MeasurePair(first, second);
    }
}

std::array<Lab, PartColumnCount> LookAlikeMeasure::EntryLabs(const UniformTable& table,
                                                             int entry) const {
    std::array<Lab, PartColumnCount> labs{};
    for (int column : columns_) {
        labs[column] = SrgbToLab(SimulateVision(vision_, ToSrgb(PartRgb(table, entry, column))));
    }
    return labs;
}

std::size_t LookAlikeMeasure::PairOffset(int first, int second) const {
    if (first > second) std::swap(first, second);
    const auto index = static_cast<std::size_t>(second) * static_cast<std::size_t>(second - 1) / 2 +
                       static_cast<std::size_t>(first);
    return index * columns_.size();
}

void LookAlikeMeasure::MeasurePair(int first, int second) {
    double* distances = partDistances_.data() + PairOffset(first, second);
    for (int column : columns_)
        *distances++ = Ciede2000(labs_[first][column], labs_[second][column]);
}

void LookAlikeMeasure::UpdateEntry(const UniformTable& table, int entry) {
    labs_[entry] = EntryLabs(table, entry);
    for (int other = 0; other < entryCount(); ++other) {
        if (other != entry) MeasurePair(std::min(entry, other), std::max(entry, other));
    }
}

double LookAlikeMeasure::Distance(int first, int second) const {
    if (columns_.empty() || first == second) return 0;
    const double* distances = partDistances_.data() + PairOffset(first, second);
    double sum = 0;
    for (std::size_t k = 0; k < columns_.size(); ++k) sum += distances[k];
    return sum / static_cast<double>(columns_.size());
}

std::vector<PartDistance> LookAlikeMeasure::PartDistances(int first, int second) const {
    std::vector<PartDistance> distances;
    distances.reserve(columns_.size());
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        distances.push_back(
            {columns_[k], first == second ? 0 : partDistances_[PairOffset(first, second) + k]});
    }
    return distances;
}

std::vector<LookAlikePair> LookAlikeMeasure::ClosestPairs() const {
    const int count = entryCount();
    std::vector<LookAlikePair> pairs;
    pairs.reserve(static_cast<std::size_t>(count) *
                  static_cast<std::size_t>(count > 0 ? count - 1 : 0) / 2);
    for (int first = 0; first < count; ++first) {
        for (int second = first + 1; second < count; ++second) {
            pairs.push_back({first, second, Distance(first, second)});
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const LookAlikePair& x, const LookAlikePair& y) {
        return std::tie(x.distance, x.first, x.second) < std::tie(y.distance, y.first, y.second);
    });
    return pairs;
}

}  // namespace vantrel
