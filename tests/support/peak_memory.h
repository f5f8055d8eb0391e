// SPDX-License-Identifier: MIT
// The most memory the test process has held so far.

#pragma once

#ifdef _WIN32
#include <windows.h>
// psapi.h needs the types of windows.h first.
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace test_support {

// The peak of the process's resident memory (its working set on Windows), in kilobytes.
inline long PeakResidentKilobytes() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#endif
}

}  // namespace test_support
