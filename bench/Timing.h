// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

// One measured value against the goal it must meet. A figure of the benchmark may have
// several (time and memory of start-up); it meets its goal when all of them do. A value
// that could not be measured is NaN, which meets no goal.
struct Figure {
    int number; // the figure this value belongs to
    std::string name;
    double value;
    std::string unit;
    std::string goal; // as printed, e.g. "<= 2.0"
    bool met;
    std::string measured; // what was compared: the program's value and its reference's
    bool informational = false; // a value to know, with no goal: not counted among the figures
    // A value that the machine's load cannot move (a count of instructions) is held against its
    // goal in a quick run too, and so in CI on a shared machine.
    bool heldInQuickRun = false;
};

// A ratio of the program's value to its reference's, which meets its goal from `lowest` up to
// `goal`. No work takes no time: a ratio of 0 means that nothing was measured, and meets no
// goal.
Figure Ratio(int number, const std::string& name, double value, double goal, const std::string& measured,
             double lowest = 0);

// A quick run takes every figure from the fewest samples and rounds: it shows that each
// can be measured, while its timings are too rough to hold against the goals; only the
// values held in quick runs are.
void SetQuickRun(bool quick);
// How many samples or rounds to take: `full`, or at most `quick` in a quick run.
int Rounds(int full, int quick);

// Median wall time of `action` in nanoseconds, over `samples` samples of `repeats` calls.
double MedianNanoseconds(const std::function<void()>& action, int samples = 31, int repeats = 10);

// The same for an action and its reference, their samples taken in turn so that both see
// the same machine.
std::pair<double, double> MedianNanosecondsInTurn(const std::function<void()>& action,
                                                  const std::function<void()>& reference, int samples = 101,
                                                  int repeats = 10);

// NaN when there are no values (a probe that printed nothing), which meets no goal.
double Percentile(std::vector<double> values, double fraction);

std::vector<Figure> DrawingFigures();
std::vector<Figure> NumberFieldFigures();
std::vector<Figure> PortableStepFigures();
// `display` is the private X server, or empty to run offscreen.
std::vector<Figure> PacingFigures(const std::string& display);
std::vector<Figure> StartUpFigures(const std::string& display);
std::vector<Figure> WineStartUpFigures(const std::string& display);
std::vector<Figure> InstructionFigures(const std::string& display);
// Only where the machine has an x87 unit (X87Unit.h).
std::vector<Figure> UnitTrigFigures();
