// SPDX-License-Identifier: MIT
// Figure 4: how late the program's ticks come during a run at the fastest speed, against a
// reference that waits for a 20 ms timer the same way, over at least 1000 intervals of each
// from alternating runs; and how long a run lasts against its nominal 100 x 20 ms.

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "Launch.h"
#include "Timing.h"

namespace {

struct Runs {
    std::vector<double> lateness; // ms, pooled over the runs
    std::vector<double> duration; // ms, one a run
};

// The timer is armed a moment before the probe notes the time, so its ticks are due a
// little earlier than the probe reckons; the run's least late tick marks that moment.
void Parse(const std::string& output, Runs& into)
{
    std::istringstream lines(output);
    std::string what;
    double value = 0;
    std::vector<double> lateness;
    while (lines >> what >> value)
        (what == "tick" ? lateness : into.duration).push_back(value);
    if (lateness.empty())
        return;
    const double earliest = *std::min_element(lateness.begin(), lateness.end());
    for (const double late : lateness)
        into.lateness.push_back(late - earliest);
}

} // namespace

std::vector<Figure> PacingFigures(const std::string& display)
{
    constexpr int kRuns = 10; // of 100 ticks each
    const Environment environment = display.empty()
        ? Environment{{"QT_QPA_PLATFORM", "offscreen"}}
        : Environment{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display}};
    Runs program, reference;
    for (int run = 0; run < kRuns; ++run) {
        Parse(RunForOutput(PACING_PROBE, {}, environment), program);
        Parse(RunForOutput(REFERENCE_TICKS, {}, environment), reference);
    }
    // A tick less than 0.1 ms late, half a per cent of the tick, is on time: below that the
    // ratio of two p99s would compare the clock's jitter, not the waits.
    constexpr double kOnTimeMs = 0.1;
    const double p99 = Percentile(program.lateness, 0.99), refP99 = Percentile(reference.lateness, 0.99);
    const double latenessRatio = std::max(p99, kOnTimeMs) / std::max(refP99, kOnTimeMs);
    const double duration = Percentile(program.duration, 0.5) / 2000;
    const double refDuration = Percentile(reference.duration, 0.5) / 2000;
    char lateness[200], total[200];
    std::snprintf(lateness, sizeof lateness, "p99 %.3f ms against %.3f ms (on time below %.1f ms), over %zu and %zu ticks", p99, refP99, kOnTimeMs,
                  program.lateness.size(), reference.lateness.size());
    std::snprintf(total, sizeof total, "median of %zu runs; the reference's %.4f", program.duration.size(), refDuration);
    return {
        {4, "pacing_tick_lateness_p99_vs_reference", latenessRatio, "ratio", "<= 1.1", latenessRatio <= 1.1, lateness},
        {4, "pacing_run_duration_vs_nominal", duration, "ratio", "0.995 to 1.010",
         duration >= 0.995 && duration <= 1.010, total},
    };
}
