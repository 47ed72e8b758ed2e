// SPDX-License-Identifier: MIT
// One animation step as the step figure measures it, in a build whose world arithmetic is
// the software extended format: prints its median time in nanoseconds.

#include <QApplication>
#include <cstdio>

#include "DemonstrationState.h"
#include "ExtendedArithmetic.h"
#include "ImageControl.h"
#include "Timing.h"
#include "WheelFigure.h"

int main(int argc, char** argv)
{
    SetUpArithmetic();
    QApplication application(argc, argv);
    TDraw2D draw;
    draw.resize(792, 273);
    draw.SetImageSize(792, 273);
    draw.SetWindow(-1, 9, -0.5, 2.95);
    draw.Image1->Canvas.Pen.Mode = pmNotXor;
    QCoreApplication::processEvents();
    Draw2D = &draw;

    THomPoint centre{0, 1, 1}, rim{1, 1, 1}, nextCentre, nextRim;
    TMatrix3 matrix;
    const double step = MedianNanoseconds([&] {
        DrawWheel(centre, rim, 0, 0, 160);
        TDraw2D::RollingMatrix(centre, 1, 0.08, matrix);
        TDraw2D::TransformPoint(centre, matrix, nextCentre);
        TDraw2D::TransformPoint(rim, matrix, nextRim);
        DrawWheel(centre, rim, 0, 0, 160);
    });
    std::printf("%.0f\n", step);
    Draw2D = nullptr;
    return 0;
}
