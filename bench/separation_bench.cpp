// SPDX-License-Identifier: MIT
// Making one uniform distinct in a 192-row table, as the editor's Edit > Make Distinct does,
// against its limit of 50 ms; the Lab of every 5-bit colour is made before, once per process.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "separation.h"

namespace vantrel::bench {
namespace {

constexpr double LimitMs = 50;

// Offsets spread over -31..31 from a fixed seed, as in bench/similar_vs_normalize.
UniformTable RandomTable() {
    UniformTable table;
    std::uint32_t state = 12345;
    for (auto& entry : table.entries) {
        for (PartColor& word : entry) {
            std::uint32_t bits = 0;
            for (int channel = 0; channel < ColorChannelCount; ++channel) {
                state = state * 69069u + 1u;
                const int offset = static_cast<int>((state >> 16) % 63) - 31;
                bits = bits << 8 | static_cast<std::uint8_t>(offset);
            }
            word = static_cast<PartColor>(bits);
        }
    }
    return table;
}

// Each iteration makes another uniform distinct, at least 10 from every other for everyone
// over Body, Legs and Head: the editor's default target.
void MakeDistinct(benchmark::State& state) {
    const UniformTable table = RandomTable();
    SeparationOptions options;
    options.target = 10;
    PrepareSeparation();  // the colour cube, once per process
    int entry = 0;
    int reached = 0;
    int runs = 0;
    for (auto _ : state) {
        const SeparationResult result = MakeEntryDistinct(table, entry, options);
        benchmark::DoNotOptimize(result.after);
        reached += result.reached ? 1 : 0;
        ++runs;
        entry = (entry + 37) % MaxUniformEntries;
    }
    state.counters["reached"] = runs ? static_cast<double>(reached) / runs : 0;
}

class LimitReporter : public benchmark::ConsoleReporter {
public:
    LimitReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            failed_ = failed_ || run.error_occurred;
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions == 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (single || median))
                milliseconds_ = run.GetAdjustedRealTime();
        }
    }
    bool Failed() const { return failed_; }
    double milliseconds() const { return milliseconds_; }

private:
    bool failed_ = false;
    double milliseconds_ = 0;
};

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
    using namespace vantrel::bench;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RegisterBenchmark("make_distinct/192_rows_target_10", MakeDistinct)
        ->Unit(benchmark::kMillisecond);
    LimitReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    std::printf(
        "| Make one uniform distinct in a 192-row table (target 10, everyone) | %.1f ms | "
        "%.0f ms | %.2f |\n",
        reporter.milliseconds(), LimitMs, reporter.milliseconds() / LimitMs);
    return reporter.Failed() ? 1 : 0;
}
