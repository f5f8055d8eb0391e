// SPDX-License-Identifier: MIT
// Starts two programs alternately, each of which reports the time from its launch to its first
// painted frame, and prints the medians, their peak resident memory and the ratios.
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

// Each launch goes through RunOnce, which hands the child the monotonic clock's reading in an
// environment variable, reads a count of nanoseconds from its standard output and takes its peak
// memory from wait4. main sets its own CPU affinity before the first launch because children
// inherit it, runs both programs once unrecorded, then gathers RUNS samples of each. A launch that
// fails ends the whole benchmark, so no median is printed from a partial set.
extern char** environ;

namespace {

struct Sample {
    double startupMs;
    double peakMiB;
};

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "startup_bench: %s\n", what.c_str());
    std::exit(1);
}

// The caller's environment, with the offscreen platform and without any earlier launch time.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> variables = {"QT_QPA_PLATFORM=offscreen"};
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        // rfind with position 0 matches only at the start, so it is a prefix test. The caller's
        // own platform setting is dropped in favour of the entry placed first.
        if (text.rfind("QT_QPA_PLATFORM=", 0) != 0 && text.rfind("VANTREL_BENCH_", 0) != 0)
            variables.push_back(text);
    }
    return variables;
}

Sample RunOnce(const std::string& program, std::vector<std::string> variables) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) Fail("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};

    // The clock is read after the pipe is set up, so that the child's figure covers little but its
    // own launch.
    variables.push_back("VANTREL_BENCH_LAUNCHED_NS=" + std::to_string(MonotonicNs()));
    std::vector<char*> environment;
    // These pointers lead into the strings of `variables`, so nothing may be added to it from here
    // until the spawn.
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);

    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds this end open, the read loop below would never see end of file.
    close(pipeEnds[1]);
    if (spawned != 0) Fail("cannot start " + program);

    std::string output;
    char buffer[256];
    // Reading to the end before waiting keeps a child with much output from blocking on a full
    // pipe.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    // wait4 reports this child alone, where RUSAGE_CHILDREN would give the largest of all children
    // so far.
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || output.empty())
        Fail(program + " did not report its first frame");
    // Linux gives ru_maxrss in KiB: 51200 becomes 50.0 MiB, and an output of 2500000 becomes 2.5
    // ms.
    return {std::atoll(output.c_str()) / 1e6, usage.ru_maxrss / 1024.0};
}

// Needs at least one value, which main ensures by raising RUNS to 1 or more. {4, 1, 3, 2} gives
// 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: startup_bench RUNS BASELINE PROGRAM\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::string programs[2] = {argv[2], argv[3]};

    // Both programs on one core: left to the scheduler, consecutive launches land on cores of
    // different speed in a pattern that can favour one program over the other.
    cpu_set_t oneCore;
    CPU_ZERO(&oneCore);
    CPU_SET(sched_getcpu(), &oneCore);
    sched_setaffinity(0, sizeof oneCore, &oneCore);

    const std::vector<std::string> environment = ChildEnvironment();
    for (const std::string& program : programs) RunOnce(program, environment);  // warm the caches

    std::vector<double> startup[2];
    std::vector<double> peak[2];
    for (int run = 0; run < runs; ++run) {
        for (int i = 0; i < 2; ++i) {
            const int which = run % 2 ? 1 - i : i;  // neither always goes first
            const Sample sample = RunOnce(programs[which], environment);
            startup[which].push_back(sample.startupMs);
            peak[which].push_back(sample.peakMiB);
        }
    }

    const double startupMs[2] = {Median(startup[0]), Median(startup[1])};
    const double peakMiB[2] = {Median(peak[0]), Median(peak[1])};
    std::printf(
        "| Start-up to the first painted frame, median of %d | %.1f ms | bare Qt dialog %.1f ms | "
        "%.2f |\n",
        runs, startupMs[1], startupMs[0], startupMs[1] / startupMs[0]);
    std::printf(
        "| Peak resident memory at the first frame | %.1f MiB | bare Qt dialog %.1f MiB | %.2f |\n",
        peakMiB[1], peakMiB[0], peakMiB[1] / peakMiB[0]);
    return 0;
}
