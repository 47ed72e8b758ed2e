// SPDX-License-Identifier: MIT
// One animation step as the step figure times it (AnimationStep.h), for its instructions to be
// counted against reference_step's. `step_probe STEPS` takes a first step, which sets up what
// later steps reuse, then STEPS steps inside CountedSteps, the function the benchmark counts.

#include <QApplication>
#include <cstdlib>

#include "AnimationStep.h"
#include "DemonstrationState.h"
#include "ExtendedArithmetic.h"

extern "C" __attribute__((noinline)) void CountedSteps(int steps)
{
    for (int step = 0; step < steps; ++step)
        OneStep();
}

int main(int argc, char** argv)
{
    SetUpArithmetic();
    QApplication application(argc, argv);
    const auto draw = StartingWindow();
    Draw2D = draw.get();
    QCoreApplication::processEvents();
    OneStep();
    CountedSteps(argc > 1 ? std::atoi(argv[1]) : 1);
    Draw2D = nullptr;
    return 0;
}
