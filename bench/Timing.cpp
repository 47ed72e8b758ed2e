// SPDX-License-Identifier: MIT
#include "Timing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

namespace {

bool quickRun = false;

} // namespace

Figure Ratio(int number, const std::string& name, double value, double goal, const std::string& measured,
             double lowest)
{
    char range[64];
    if (lowest > 0)
        std::snprintf(range, sizeof range, "%g to %g", lowest, goal);
    else
        std::snprintf(range, sizeof range, "<= %g", goal);
    // A value of 0 fails value > 0 even when lowest is 0, and NaN fails it like any ordered
    // comparison.
    return {number, name, value, "ratio", range, value > 0 && value >= lowest && value <= goal, measured};
}

void SetQuickRun(bool quick)
{
    quickRun = quick;
}

int Rounds(int full, int quick)
{
    // The smaller count wins, so a quick run never raises it: Rounds(31, 3) gives 3, Rounds(1, 3)
    // stays 1.
    return quickRun ? std::min(full, quick) : full;
}

double MedianNanoseconds(const std::function<void()>& action, int samples, int repeats)
{
    std::vector<double> times;
    for (int s = 0, count = Rounds(samples, 3); s < count; ++s) {
        const auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < repeats; ++r)
            action();
        const auto end = std::chrono::steady_clock::now();
        // A sample is the mean over its calls, so repeats must be above zero.
        times.push_back(std::chrono::duration<double, std::nano>(end - start).count() / repeats);
    }
    return Percentile(times, 0.5);
}

std::pair<double, double> MedianNanosecondsInTurn(const std::function<void()>& action,
                                                  const std::function<void()>& reference, int samples, int repeats)
{
    std::vector<double> actionTimes, referenceTimes;
    for (int s = 0, count = Rounds(samples, 3); s < count; ++s) {
        // Asks for one sample, which Rounds leaves at 1 in a quick run too; this loop's count sets
        // how many pairs are taken.
        actionTimes.push_back(MedianNanoseconds(action, 1, repeats));
        referenceTimes.push_back(MedianNanoseconds(reference, 1, repeats));
    }
    return {Percentile(actionTimes, 0.5), Percentile(referenceTimes, 0.5)};
}

double Percentile(std::vector<double> values, double fraction)
{
    // Without this return, size() - 1 below would wrap round.
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    // Rounds to the nearest rank: for 0.5, 31 values give 15.5, cut to index 15, and 4 values give
    // 2, the upper middle one.
    const auto index = static_cast<std::size_t>(fraction * double(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}
