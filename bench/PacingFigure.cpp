// SPDX-License-Identifier: MIT
// Figure 4: how late the program's ticks come during a run at the fastest speed, over at
// least 1000 ticks from ten runs, with a reference that waits for a 20 ms timer the same way
// run in turn with it; and how long a run lasts against its nominal 100 x 20 ms.

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "Launch.h"
#include "Timing.h"

namespace {

// The goal for lateness, whether it is common to all ticks of a run or not. On an idle
// machine the reference's p99 is below 0.1 ms.
constexpr double kLateMs = 0.25;

struct Runs {
    std::vector<double> lateness; // ms past the run's least late tick, pooled over the runs
    std::vector<double> leastLate; // ms, one a run
    std::vector<double> duration; // ms, one a run
};

// The timer is armed a moment before the probe notes the time, so its ticks are due a
// little earlier than the probe reckons; the run's least late tick marks that moment. A
// lateness common to all ticks would hide there as well, so it is kept and bounded too.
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
    into.leastLate.push_back(earliest);
    for (const double late : lateness)
        into.lateness.push_back(late - earliest);
}

// The value farthest from zero; NaN when there is none.
double Widest(const std::vector<double>& values)
{
    const auto widest = std::max_element(values.begin(), values.end(),
                                         [](double a, double b) { return std::fabs(a) < std::fabs(b); });
    return widest == values.end() ? std::numeric_limits<double>::quiet_NaN() : *widest;
}

std::string Spread(const std::vector<double>& values)
{
    if (values.empty())
        return "none";
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    char text[60];
    std::snprintf(text, sizeof text, "%.3f to %.3f ms", *low, *high);
    return text;
}

} // namespace

std::vector<Figure> PacingFigures(const std::string& display)
{
    const int runs = Rounds(10, 1); // of 100 ticks each
    const Environment environment = display.empty()
        ? Environment{{"QT_QPA_PLATFORM", "offscreen"}}
        : Environment{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display}};
    Runs program, reference;
    for (int run = 0; run < runs; ++run) {
        Parse(RunForOutput(PACING_PROBE, {}, environment), program);
        Parse(RunForOutput(REFERENCE_TICKS, {}, environment), reference);
    }
    const double p99 = Percentile(program.lateness, 0.99), refP99 = Percentile(reference.lateness, 0.99);
    const double leastLate = Widest(program.leastLate);
    const double duration = Percentile(program.duration, 0.5) / 2000;
    const double refDuration = Percentile(reference.duration, 0.5) / 2000;
    char lateness[300], common[300], total[200];
    std::snprintf(lateness, sizeof lateness, "past each run's least late tick; the reference's %.3f ms, a ratio of %.2f; over %zu and %zu ticks", refP99,
                  p99 / refP99, program.lateness.size(), reference.lateness.size());
    std::snprintf(common, sizeof common, "each run's least late tick, %s over %zu runs; the reference's %s",
                  Spread(program.leastLate).c_str(), program.leastLate.size(), Spread(reference.leastLate).c_str());
    std::snprintf(total, sizeof total, "median of %zu runs; the reference's %.4f", program.duration.size(), refDuration);
    const std::string late = QString::number(kLateMs).toStdString();
    return {
        {4, "pacing_tick_lateness_p99", p99, "ms", "<= " + late, p99 <= kLateMs, lateness},
        {4, "pacing_least_late_tick", leastLate, "ms", "-" + late + " to " + late, std::fabs(leastLate) <= kLateMs,
         common},
        {4, "pacing_run_duration_vs_nominal", duration, "ratio", "0.995 to 1.010",
         duration >= 0.995 && duration <= 1.010, total},
    };
}
