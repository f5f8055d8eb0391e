#include "look_alike.h"

#include <algorithm>
#include <tuple>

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
    labs_.reserve(static_cast<std::size_t>(table.entryCount));
    for (int entry = 0; entry < table.entryCount; ++entry) labs_.push_back(EntryLabs(table, entry));
}

std::array<Lab, PartColumnCount> LookAlikeMeasure::EntryLabs(const UniformTable& table,
                                                             int entry) const {
    std::array<Lab, PartColumnCount> labs{};
    for (int column : columns_) {
        labs[column] = SrgbToLab(SimulateVision(vision_, ToSrgb(PartRgb(table, entry, column))));
    }
    return labs;
}

void LookAlikeMeasure::UpdateEntry(const UniformTable& table, int entry) {
    labs_[entry] = EntryLabs(table, entry);
}

double LookAlikeMeasure::Distance(int first, int second) const {
    if (columns_.empty()) return 0;
    double sum = 0;
    for (int column : columns_) sum += Ciede2000(labs_[first][column], labs_[second][column]);
    return sum / static_cast<double>(columns_.size());
}

std::vector<PartDistance> LookAlikeMeasure::PartDistances(int first, int second) const {
    std::vector<PartDistance> distances;
    for (int column : columns_) {
        distances.push_back({column, Ciede2000(labs_[first][column], labs_[second][column])});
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
