// SPDX-License-Identifier: MIT
// Benchmarks of the table file's reader and writer.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "memory_streams.h"
#include "table_file.h"

namespace vantrel::bench {
namespace {

// Measures reading and writing in bytes per second, each beside a yardstick for the same bytes: a
// count of line ends for reads, a memcpy for a fresh write, and the fresh write for a write over
// kept lines. main registers the benchmarks and lists Pair entries that refer to them by name;
// RatioReporter collects the rates as they finish and divides them at the end. A wrong entry count
// or output length marks its benchmark as failed, which drops its rate and makes the exit code 1.
constexpr std::size_t LongLineBytes = 100'000'000;
constexpr int CommentLineCount = 2'000'000;

// The fixed seed makes every call build the same table. Write depends on that, since it takes the
// expected length from one table and writes another.
UniformTable VariedTable() {
    UniformTable table;
    std::uint32_t state = 12345;
    for (auto& entry : table.entries) {
        for (PartColor& word : entry) {
            for (int channel = 0; channel < ColorChannelCount; ++channel) {
                state = state * 1103515245u + 12345u;
                // The upper bits are used because the low bits of such a generator repeat after
                // short periods. The remainder 0 to 62 becomes an offset from -31 to 31.
                const int offset = static_cast<int>((state >> 16) % 63) - 31;
                // Each pass moves the earlier channels up a byte, so the first ends in bits 16 to
                // 23. From a zero word, offsets 1, -2 and 3 give 0x01FE03. The cast to eight bits
                // keeps the sign bits of a negative offset from overwriting the channels above it.
                word = static_cast<PartColor>(static_cast<std::uint32_t>(word) << 8 |
                                              static_cast<std::uint8_t>(offset));
            }
        }
    }
    return table;
}

std::string WrittenTable() {
    std::ostringstream output(std::ios::binary);
    WriteUniformTable(VariedTable(), output);
    return output.str();
}

std::string CommentsThenTable() {
    const std::string comment =
        "# northern regiments, winter issue, revised after the campaign\r\n";
    std::string bytes;
    // The comment lines are 64 bytes each, 128 MB together; reserving that at once spares the loop
    // repeated reallocation and copying.
    bytes.reserve(comment.size() * CommentLineCount + 20'000);
    for (int i = 0; i < CommentLineCount; ++i) bytes += comment;
    return bytes + WrittenTable();
}

std::string RepeatToLength(std::string_view pattern, std::size_t length) {
    std::string bytes;
    bytes.reserve(length);
    while (bytes.size() + pattern.size() <= length) bytes += pattern;
    // Fills the remainder with a cut pattern, so the length is exact. For the values line,
    // 4,999,999 whole patterns of 20 bytes leave 18 of 99,999,998, which is the pattern without
    // its last comma and blank, so the line still ends in a complete value.
    bytes.append(pattern.substr(0, length - bytes.size()));
    return bytes;
}

constexpr std::string_view LongLinePattern = "0x0A0B0C, 0x1F1E1D, ";

// One data line of values that goes on and on; only its first eight values count.
std::string LongValueLine() { return RepeatToLength(LongLinePattern, LongLineBytes - 2) + "\r\n"; }

// One data line that is a single endless number.
std::string LongTokenLine() {
    return RepeatToLength("0123456789ABCDEF", LongLineBytes - 2) + "\r\n";
}

// `name` is both the key of the input cache and the end of the benchmark names, so it must be
// unique. `build` is a function so that a large input is made only when a benchmark asks for it.
struct ReadCase {
    const char* name;
    const char* label;
    std::string (*build)();
    std::int32_t entryCount;  // what the reader must find, or its rate means nothing
};

constexpr ReadCase ReadCases[] = {
    {"table_192_rows", "Read a 192-row table", WrittenTable, MaxUniformEntries},
    {"comments_2M_then_table", "Read 2M comment lines, then a table", CommentsThenTable,
     MaxUniformEntries},
    {"line_100MB_values", "Read one 100 MB line of values", LongValueLine, 1},
    {"line_100MB_one_token", "Read one 100 MB line that is one number", LongTokenLine, 1},
};

// Builds an input on first use and keeps it until the program ends, so the read and count
// benchmarks of one case work on the same bytes. The returned reference stays valid because a
// std::map does not move its elements when others are added.
const std::string& Input(const ReadCase& c) {
    static std::map<std::string, std::string> inputs;
    auto found = inputs.find(c.name);
    if (found == inputs.end()) found = inputs.emplace(c.name, c.build()).first;
    return found->second;
}

// What any reader must at least do: look at every byte once, as `wc -l` does. Counted in blocks
// small enough for a byte-wide count, which the compiler turns into vector code.
std::size_t CountLineEnds(std::string_view bytes) {
    // 255 is the largest block whose count fits an unsigned char: with 256 line ends in a block
    // the count would wrap to 0.
    constexpr std::size_t block = 255;
    std::size_t lines = 0;
    std::size_t i = 0;
    for (; i + block <= bytes.size(); i += block) {
        unsigned char inBlock = 0;
        for (std::size_t j = 0; j < block; ++j) inBlock += bytes[i + j] == '\n';
        lines += inBlock;
    }
    for (; i < bytes.size(); ++i) lines += bytes[i] == '\n';
    return lines;
}

// The editor and the commands that rewrite a table keep every line of the file; the others do
// not.
void Read(benchmark::State& state, const ReadCase& c, bool keepFileLines) {
    // Fetched before the timed loop, so that building the input is not measured.
    const std::string& bytes = Input(c);
    UniformTable table;
    FileLines fileLines;
    TableReadObserver nobody;
    std::int32_t entryCount = 0;
    for (auto _ : state) {
        MemoryInput buffer(bytes);
        std::istream input(&buffer);
        entryCount = ReadUniformTable(input, table, nobody, keepFileLines ? &fileLines : nullptr);
        benchmark::DoNotOptimize(entryCount);
        benchmark::ClobberMemory();
    }
    // Checks the count left by the last iteration; a reader that stopped early would otherwise
    // show a flattering rate.
    if (entryCount != c.entryCount) state.SkipWithError("the reader found another entry count");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void CountLines(benchmark::State& state, const ReadCase& c) {
    const std::string& bytes = Input(c);
    for (auto _ : state) benchmark::DoNotOptimize(CountLineEnds(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void Write(benchmark::State& state) {
    const UniformTable table = VariedTable();
    const std::size_t size = WrittenTable().size();
    MemoryOutput buffer(size);
    for (auto _ : state) {
        // Every iteration writes from the start of the same buffer, so its size afterwards is that
        // of one table, not of all iterations together.
        buffer.Rewind();
        std::ostream output(&buffer);
        WriteUniformTable(table, output);
        benchmark::ClobberMemory();
    }
    if (buffer.Size() != size) state.SkipWithError("the writer wrote an unexpected length");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// Save of a table read from its file, with one value changed: the rest is copied as it was read.
void WriteOverLines(benchmark::State& state) {
    const std::string bytes = WrittenTable();
    UniformTable table;
    FileLines lines;
    MemoryInput source(bytes);
    std::istream input(&source);
    ReadUniformTable(input, table, lines);
    // The edit must follow the read, which would otherwise overwrite it. It lies outside the loop,
    // so only the writing is timed.
    SetPartOffset(table, 96, 3, ColorChannel::Green, 5);
    MemoryOutput buffer(bytes.size());
    for (auto _ : state) {
        buffer.Rewind();
        std::ostream output(&buffer);
        WriteUniformTable(table, lines, output);
        benchmark::ClobberMemory();
    }
    // The changed value has to take up as much room as the one it replaces, or the lengths differ.
    if (buffer.Size() != bytes.size()) state.SkipWithError("the writer wrote an unexpected length");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void Memcpy(benchmark::State& state) {
    const std::string bytes = WrittenTable();
    std::string copy(bytes.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        // Makes the compiler assume the copied bytes are read, so that it cannot drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// `program` and `limit` must match registered benchmark names exactly; PrintRatios silently leaves
// out a pair whose names it cannot find.
struct Pair {
    std::string label;
    std::string program;
    std::string limit;
    std::string limitName;
};

// Prints the usual console output, then one table row per pair with the ratio of the program
// to its limit, both taken from the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Pair> pairs)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular),
          pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            failed_ = failed_ || run.error_occurred;
            // Without repetitions there is one plain run and no median; with them, only the median
            // counts. Either way one rate per benchmark is kept.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions == 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const auto rate = run.counters.find("bytes_per_second");
            if (run.error_occurred || (!single && !median) || rate == run.counters.end()) continue;
            // function_name lacks the suffixes that the library adds to the full name, such as the
            // repetition count, so it matches the names in Pair.
            rates_[run.run_name.function_name] = rate->second.value;
        }
    }

    bool Failed() const { return failed_; }

    void PrintRatios(std::FILE* out) const {
        for (const Pair& pair : pairs_) {
            const auto program = rates_.find(pair.program);
            const auto limit = rates_.find(pair.limit);
            // A rate is absent when a filter excluded the benchmark or when it failed.
            if (program == rates_.end() || limit == rates_.end()) continue;
            // The ratio is of rates, so higher is better: 500 MB/s against a limit of 2000 MB/s
            // prints 0.25.
            std::fprintf(out, "| %s | %.0f MB/s | %s %.0f MB/s | %.2f |\n", pair.label.c_str(),
                         program->second / 1e6, pair.limitName.c_str(), limit->second / 1e6,
                         program->second / limit->second);
        }
    }

private:
    std::vector<Pair> pairs_;
    std::map<std::string, double> rates_;
    bool failed_ = false;
};

// This is a high-water mark that does not fall when memory is freed, so a difference shows only
// growth beyond the earlier peak.
long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Must run before any benchmark holds a large input, so that the growth is the reader's own.
long ReaderPeakGrowthKiB() {
    const long before = PeakResidentKiB();
    // The source gets the pattern and a length instead of a finished 100 MB string, which would
    // itself raise the peak being measured.
    RepeatedInput buffer(std::string(LongLinePattern), LongLineBytes);
    std::istream input(&buffer);
    UniformTable table;
    ReadUniformTable(input, table);
    return PeakResidentKiB() - before;
}

}  // namespace
}  // namespace vantrel::bench

int main(int argc, char** argv) {
    using namespace vantrel::bench;
    // Removes the library's own flags from argv, so the check after it sees only what nobody
    // understood.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    std::vector<Pair> pairs;
    for (const ReadCase& c : ReadCases) {
        const std::string read = std::string("read/") + c.name;
        const std::string keeping = std::string("read_keeping_lines/") + c.name;
        const std::string count = std::string("count_lines/") + c.name;
        benchmark::RegisterBenchmark(read.c_str(), Read, c, false);
        benchmark::RegisterBenchmark(keeping.c_str(), Read, c, true);
        benchmark::RegisterBenchmark(count.c_str(), CountLines, c);
        pairs.push_back({c.label, read, count, "line count"});
        pairs.push_back(
            {std::string(c.label) + ", keeping every line", keeping, count, "line count"});
    }
    benchmark::RegisterBenchmark("write/table_192_rows", Write);
    benchmark::RegisterBenchmark("write_over_lines/table_192_rows", WriteOverLines);
    benchmark::RegisterBenchmark("memcpy/table_192_rows", Memcpy);
    pairs.push_back(
        {"Write a 192-row table", "write/table_192_rows", "memcpy/table_192_rows", "memcpy"});
    pairs.push_back({"Write a 192-row table over its file's lines, one uniform changed",
                     "write_over_lines/table_192_rows", "write/table_192_rows", "written afresh"});

    const long readerGrowthKiB = ReaderPeakGrowthKiB();

    RatioReporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    reporter.PrintRatios(stdout);
    // 400 KiB of growth against the line's 97,656 KiB prints 0.0041; a reader that held the whole
    // line would come out near 1 or above.
    std::printf(
        "| Reader peak memory growth on a 100 MB line | %ld KiB | the line %zu KiB | %.4f |\n",
        readerGrowthKiB, LongLineBytes / 1024,
        static_cast<double>(readerGrowthKiB) / (LongLineBytes / 1024.0));
    return reporter.Failed() ? 1 : 0;
}
