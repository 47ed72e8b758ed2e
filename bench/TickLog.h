// SPDX-License-Identifier: MIT
#pragma once

// What the pacing probes print, one line each: "tick L" for every tick of the run, L its
// lateness in milliseconds past its due time, then "run D", the run's duration in
// milliseconds from the due time of the tick it began at. A 20 ms timer started (or re-armed)
// at t0 has its i-th tick due at t0 + 20 i ms.

#include <chrono>
#include <cstdio>
#include <vector>

class TickLog {
public:
    using Clock = std::chrono::steady_clock;

    void Start() { t0 = Clock::now(); }
    void Tick() { ticks.push_back(Clock::now()); }
    void Print() const
    {
        const auto end = Clock::now();
        for (std::size_t i = 0; i < ticks.size(); ++i)
            std::printf("tick %.4f\n", Ms(ticks[i] - t0) - 20.0 * double(i + 1));
        std::printf("run %.4f\n", Ms(end - t0));
        std::fflush(stdout);
    }

private:
    static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

    Clock::time_point t0;
    std::vector<Clock::time_point> ticks;
};
