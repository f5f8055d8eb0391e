// SPDX-License-Identifier: MIT
// Pairs of uniforms that look alike, measured over chosen parts and visions.

#include "look_alike.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>
#include <thread>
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

std::vector<ColorVision> MeasuredVision::Visions() const {
    if (!everyone_) return {vision_};
    std::vector<ColorVision> all;
    for (const VisionInfo& vision : vantrel::Visions) all.push_back(vision.vision);
    return all;
}

LookAlikeMeasure::LookAlikeMeasure(const UniformTable& table, MeasuredVision vision, PartSet parts)
    : vision_(vision),
      parts_(parts),
      columns_(parts.Columns()),
      visions_(vision.Visions()),
      entryCount_(std::max(table.entryCount, 0)) {
    const auto count = static_cast<std::size_t>(entryCount_);
    labs_.resize(count * visions_.size() * columns_.size());
    for (int entry = 0; entry < entryCount_; ++entry) ConvertEntry(table, entry);
    const std::size_t pairs = count * (count > 0 ? count - 1 : 0) / 2;
    partDistances_.resize(pairs * columns_.size());
    closestVisions_.resize(pairs, visions_.front());
    MeasurePairs(pairs);
}

void LookAlikeMeasure::MeasureRows(int firstRow, int endRow) {
    for (int second = firstRow; second < endRow; ++second) {
        for (int first = 0; first < second; ++first) MeasurePair(first, second);
    }
}

void LookAlikeMeasure::MeasurePairs(std::size_t pairs) {
    // A full table's pairs take milliseconds, worth a second core; a few pairs are not worth
    // starting a thread. Each pair is measured alone, so the result is the same either way.
    constexpr std::size_t PairsWorthAThread = 2000;
    if (pairs < PairsWorthAThread || std::thread::hardware_concurrency() < 2) {
        MeasureRows(1, entryCount_);
        return;
    }
    // Row r holds r pairs: the rows below n / sqrt(2) hold half of them. Each half gets a thread
    // of its own while this one waits: a thread started beside a busy one is often queued behind
    // it on the same core for milliseconds, however idle the other core is.
    const int middle = static_cast<int>(entryCount_ / std::sqrt(2.0));
    const std::array<std::pair<int, int>, 2> halves{{{1, middle}, {middle, entryCount_}}};
    std::array<std::thread, 2> workers;
    for (std::size_t half = 0; half < halves.size(); ++half) {
        const auto [firstRow, endRow] = halves[half];
        try {
            workers[half] = std::thread(
                [this, firstRow = firstRow, endRow = endRow] { MeasureRows(firstRow, endRow); });
        } catch (const std::system_error&) {
            MeasureRows(firstRow, endRow);
        }
    }
    for (std::thread& worker : workers) {
        if (worker.joinable()) worker.join();
    }
}

void LookAlikeMeasure::ConvertEntry(const UniformTable& table, int entry) {
    Lab* labs = labs_.data() + static_cast<std::size_t>(entry) * visions_.size() * columns_.size();
    for (const ColorVision vision : visions_) {
        for (const int column : columns_)
            *labs++ = SrgbToLab(SimulateVision(vision, ToSrgb(PartRgb(table, entry, column))));
    }
}

void LookAlikeMeasure::MeasurePair(int first, int second) {
    const std::size_t index = PairIndex(first, second);
    const std::size_t columns = columns_.size();
    if (columns == 0) return;
    const std::size_t stride = visions_.size() * columns;
    const Lab* firstLabs = labs_.data() + static_cast<std::size_t>(first) * stride;
    const Lab* secondLabs = labs_.data() + static_cast<std::size_t>(second) * stride;
    double* best = partDistances_.data() + index * columns;
    std::array<double, PartColumnCount> measured{};
    double bestDistance = 0;
    for (std::size_t v = 0; v < visions_.size(); ++v) {
        double sum = 0;
        for (std::size_t k = 0; k < columns; ++k) {
            measured[k] = Ciede2000(firstLabs[v * columns + k], secondLabs[v * columns + k]);
            sum += measured[k];
        }
        const double distance = sum / static_cast<double>(columns);
        if (v == 0 || distance < bestDistance) {
            bestDistance = distance;
            closestVisions_[index] = visions_[v];
            std::copy(measured.begin(), measured.begin() + static_cast<std::ptrdiff_t>(columns),
                      best);
        }
    }
}

void LookAlikeMeasure::UpdateEntry(const UniformTable& table, int entry) {
    ConvertEntry(table, entry);
    for (int other = 0; other < entryCount(); ++other) {
        if (other != entry) MeasurePair(std::min(entry, other), std::max(entry, other));
    }
}

double LookAlikeMeasure::Distance(int first, int second) const {
    if (first == second) return 0;
    return PairDistance(PairIndex(first, second));
}

ColorVision LookAlikeMeasure::ClosestVision(int first, int second) const {
    if (first == second) return visions_.front();
    return closestVisions_[PairIndex(first, second)];
}

std::vector<PartDistance> LookAlikeMeasure::PartDistances(int first, int second) const {
    std::vector<PartDistance> distances;
    distances.reserve(columns_.size());
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        distances.push_back(
            {columns_[k],
             first == second ? 0 : partDistances_[PairIndex(first, second) * columns_.size() + k]});
    }
    return distances;
}

std::vector<EntryPair> LookAlikeMeasure::ClosestOrder() const {
    // The pairs are dealt in order of their entries into buckets of equal spans of distance,
    // about four to a bucket, and each bucket is then sorted stably: equal distances stay in
    // order of their entries, and a comparison sort of the whole list would take several times
    // as long.
    const std::size_t pairs = closestVisions_.size();
    const std::size_t buckets = pairs / 4 + 1;
    double largest = 0;
    for (std::size_t index = 0; index < pairs; ++index)
        largest = std::max(largest, PairDistance(index));
    const double scale = largest > 0 ? static_cast<double>(buckets - 1) / largest : 0;
    const auto bucketOf = [&](double distance) {
        const double place = distance * scale;
        // Anything but a number in range goes last, as a sort by distance would put it.
        return place >= 0 && place < static_cast<double>(buckets - 1)
                   ? static_cast<std::size_t>(place)
                   : buckets - 1;
    };
    const auto distanceOf = [this](EntryPair pair) {
        return PairDistance(PairIndex(pair.first, pair.second));
    };
    const int count = entryCount();
    // Each bucket's end, then, dealt from the last pair back, each bucket's start.
    std::vector<std::uint32_t> bounds(buckets, 0);
    for (std::size_t index = 0; index < pairs; ++index) ++bounds[bucketOf(PairDistance(index))];
    for (std::size_t bucket = 1; bucket < buckets; ++bucket) bounds[bucket] += bounds[bucket - 1];
    std::vector<EntryPair> order(pairs);
    for (int first = count - 2; first >= 0; --first) {
        for (int second = count - 1; second > first; --second) {
            const EntryPair pair{static_cast<std::uint8_t>(first),
                                 static_cast<std::uint8_t>(second)};
            order[--bounds[bucketOf(distanceOf(pair))]] = pair;
        }
    }
    const auto closer = [&](EntryPair x, EntryPair y) { return distanceOf(x) < distanceOf(y); };
    for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
        const auto begin = order.begin() + bounds[bucket];
        const auto end = bucket + 1 < buckets ? order.begin() + bounds[bucket + 1] : order.end();
        if (end - begin > 16) {
            std::stable_sort(begin, end, closer);
            continue;
        }
        // Insertion, stable: a pair moves only past pairs strictly farther apart.
        for (auto place = begin; place != end; ++place) {
            const EntryPair pair = *place;
            const double distance = distanceOf(pair);
            auto hole = place;
            for (; hole != begin && distance < distanceOf(*(hole - 1)); --hole) *hole = *(hole - 1);
            *hole = pair;
        }
    }
    return order;
}

std::vector<LookAlikePair> LookAlikeMeasure::ClosestPairs() const {
    const std::vector<EntryPair> order = ClosestOrder();
    std::vector<LookAlikePair> pairs;
    pairs.reserve(order.size());
    for (const EntryPair pair : order) pairs.push_back(Pair(pair));
    return pairs;
}

}  // namespace vantrel
