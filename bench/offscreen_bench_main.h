// SPDX-License-Identifier: MIT
// The shared main() of the editor's benchmarks.

#pragma once
// The one main() of the editor's benchmarks: runs them on the offscreen platform with the usual
// console output, then prints the program's table rows from the median of each benchmark (or
// its single run, in a quick run).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace vantrel::bench {

constexpr double FrameMs = 1000.0 / 60;

// Milliseconds by benchmark name.
using Medians = std::map<std::string, double>;

class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions == 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            failed_ = failed_ || run.error_occurred;
            if (!run.error_occurred && (single || median))
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    bool Failed() const { return failed_; }
    const Medians& medians() const { return medians_; }

private:
    Medians medians_;
    bool failed_ = false;
};

// A row "| measure | figure | one frame | ratio |" for each named benchmark that ran.
inline void PrintFrameRows(const Medians& medians,
                           std::initializer_list<std::pair<const char*, const char*>> rows) {
    for (const auto& [name, measure] : rows) {
        const auto figure = medians.find(name);
        if (figure == medians.end()) continue;
        std::printf("| %s | %.2f ms | one frame %.1f ms | %.2f |\n", measure, figure->second,
                    FrameMs, figure->second / FrameMs);
    }
}

inline int RunOffscreenBenchmarks(int argc, char** argv,
                                  const std::function<void(const Medians&)>& printRows) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The editor's data, its recovery files among them, go to a folder of this run's own.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    printRows(reporter.medians());
    return reporter.Failed() ? 1 : 0;
}

}  // namespace vantrel::bench
