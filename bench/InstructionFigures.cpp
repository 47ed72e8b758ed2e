// SPDX-License-Identifier: MIT
// Figures 9 and 10: instructions that callgrind counts (InstructionCount.h). A count does not
// depend on the machine's load as a time does, so these goals are held in quick runs too, and
// so in CI.
//
// 9. Start-up until both windows are exposed and painted, against the start-up figure's
// reference: both end themselves at that point with no clean-up (EndWhenExposed.h), on the
// private X server through xcb, or offscreen where there is none, with the same environment.
// Each is started once uncounted first, so that both find the font caches warm.
//
// 10. One animation step (AnimationStep.h) against a plain Qt program doing the same drawing
// with Qt's painter (reference_step.cpp), both counted inside their steps only.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "InstructionCount.h"
#include "Timing.h"

namespace {

// The goals. A step takes no more instructions than Qt's own painter doing the same. Start-up
// takes a little more than the reference, which a plain Qt program does not do: the program
// binds its 300 more imported symbols at start (0.7 million instructions in the dynamic
// linker), narrows a caption that the font draws too wide for its room (0.35 million), and
// gives its windows their titles, icon and tool tip (0.1 million).
constexpr double kStartUpGoal = 1.02;
constexpr double kStepGoal = 1.00;

// Far more than the steps' own set-up, which the first, uncounted, step takes.
constexpr int kCountedSteps = 100;

// A start-up count varies by about a tenth of a per cent, with how the X server's replies fall
// between the event loop's passes; the median of a few settles it.
double MedianCount(const std::vector<double>& counts)
{
    return std::any_of(counts.begin(), counts.end(), [](double c) { return std::isnan(c); })
        ? NAN
        : Percentile(counts, 0.5);
}

std::string Millions(const char* what, double count, const char* reference, double referenceCount)
{
    char text[300];
    std::snprintf(text, sizeof text, "%s %.3f million instructions against %s %.3f million", what, count / 1e6,
                  reference, referenceCount / 1e6);
    return text;
}

Figure StartUpInstructions(const std::string& display)
{
    const Environment environment = display.empty()
        ? Environment{{"QT_QPA_PLATFORM", "offscreen"}}
        : Environment{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display}};
    const std::vector<std::string> end{"--end-when-exposed"};
    RunForOutput(STARTUP_PROBE, end, environment);
    RunForOutput(REFERENCE_PANEL, end, environment);
    const int runs = Rounds(3, 1);
    std::vector<double> program, reference;
    for (int run = 0; run < runs; ++run) {
        program.push_back(CountedInstructions(STARTUP_PROBE, end, environment));
        reference.push_back(CountedInstructions(REFERENCE_PANEL, end, environment));
    }
    const double count = MedianCount(program), referenceCount = MedianCount(reference);
    const std::string where = display.empty() ? "offscreen" : "on " + display;
    Figure figure = Ratio(9, "startup_instructions_vs_reference", count / referenceCount, kStartUpGoal,
                          Millions("start-up", count, "the reference's", referenceCount) + ", medians of "
                              + std::to_string(runs) + ", to both windows exposed and painted " + where);
    figure.heldInQuickRun = true;
    return figure;
}

Figure StepInstructions()
{
    const Environment environment{{"QT_QPA_PLATFORM", "offscreen"}};
    const std::vector<std::string> steps{std::to_string(kCountedSteps)};
    const double step = CountedInstructions(STEP_PROBE, steps, environment, "CountedSteps") / kCountedSteps;
    const double reference = CountedInstructions(REFERENCE_STEP, steps, environment, "CountedSteps") / kCountedSteps;
    Figure figure = Ratio(10, "step_instructions_vs_reference", step / reference, kStepGoal,
                          Millions("one step", step, "Qt's painter", reference));
    figure.heldInQuickRun = true;
    return figure;
}

} // namespace

std::vector<Figure> InstructionFigures(const std::string& display)
{
    return {StartUpInstructions(display), StepInstructions()};
}
