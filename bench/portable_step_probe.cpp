// SPDX-License-Identifier: MIT
// One animation step as the step figure measures it, in a build whose world arithmetic is
// the software extended format: prints its median time in nanoseconds.

#include <QApplication>
#include <cstdio>

#include "AnimationStep.h"
#include "DemonstrationState.h"
#include "ExtendedArithmetic.h"

int main(int argc, char** argv)
{
    SetUpArithmetic();
    QApplication application(argc, argv);
    const auto draw = StartingWindow();
    Draw2D = draw.get();
    const double step = MedianStepNanoseconds();
    std::printf("%.0f\n", step);
    Draw2D = nullptr;
    return 0;
}
