// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

// One measured value against the goal it must meet. A figure of the benchmark may have
// several (time and memory of start-up); it meets its goal when all of them do.
struct Figure {
    int number; // 1 to 6
    std::string name;
    double value;
    std::string unit;
    std::string goal; // as printed, e.g. "<= 2.0"
    bool met;
};

// Median wall time of `action` in nanoseconds, over `samples` samples of `repeats` calls.
double MedianNanoseconds(const std::function<void()>& action, int samples = 31, int repeats = 10);

double Percentile(std::vector<double> values, double fraction);

std::vector<Figure> DrawingFigures();
std::vector<Figure> PacingFigures();
std::vector<Figure> StartUpFigures();
