// SPDX-License-Identifier: MIT
// Figure 5: launching the program until both windows are shown, against a bare Qt Widgets
// program with two empty windows, in time and in peak memory.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "Timing.h"

namespace {

struct Launch {
    double ms;
    double peakKiB;
};

Launch Run(const char* program)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - start).count(), double(usage.ru_maxrss)};
}

} // namespace

std::vector<Figure> StartUpFigures()
{
    std::vector<double> programMs, bareMs, programKiB, bareKiB;
    Run(STARTUP_PROBE); // warm the caches for both
    Run(BARE_TWO_WINDOWS);
    for (int i = 0; i < 15; ++i) {
        const Launch program = Run(STARTUP_PROBE), bare = Run(BARE_TWO_WINDOWS);
        programMs.push_back(program.ms);
        bareMs.push_back(bare.ms);
        programKiB.push_back(program.peakKiB);
        bareKiB.push_back(bare.peakKiB);
    }
    const double time = Percentile(programMs, 0.5) / Percentile(bareMs, 0.5);
    const double memory = Percentile(programKiB, 0.5) / Percentile(bareKiB, 0.5);
    return {
        {5, "startup_time_vs_bare_qt", time, "ratio", "<= 1.3", time <= 1.3},
        {5, "startup_peak_memory_vs_bare_qt", memory, "ratio", "<= 1.2", memory <= 1.2},
    };
}
