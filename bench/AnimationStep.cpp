// SPDX-License-Identifier: MIT
#include "AnimationStep.h"

#include <QCoreApplication>

#include "ImageControl.h"
#include "Timing.h"
#include "WheelFigure.h"

// Prepares a window and times a repeatable step on it; the step takes no window argument, so
// Draw2D must be set before OneStep or MedianStepNanoseconds runs.
std::unique_ptr<TDraw2D> StartingWindow()
{
    auto draw = std::make_unique<TDraw2D>();
    draw->resize(792, 273);
    draw->SetImageSize(792, 273);
    draw->SetWindow(-1, 9, -0.5, 2.95);
    // Not-xor undoes itself when repeated, so OneStep's two equal DrawWheel calls leave the pixels
    // as they found them.
    draw->Image1->Canvas.Pen.Mode = pmNotXor;
    QCoreApplication::processEvents();
    return draw;
}

void OneStep()
{
    static const THomPoint centre{0, 1, 1}, rim{1, 1, 1};
    static THomPoint nextCentre, nextRim;
    static TMatrix3 matrix;
    DrawWheel(centre, rim, 0, 0, 160);
    TDraw2D::RollingMatrix(centre, 1, 0.08, matrix);
    TDraw2D::TransformPoint(centre, matrix, nextCentre);
    TDraw2D::TransformPoint(rim, matrix, nextRim);
    DrawWheel(centre, rim, 0, 0, 160);
}

double MedianStepNanoseconds()
{
    return MedianNanoseconds(OneStep);
}
