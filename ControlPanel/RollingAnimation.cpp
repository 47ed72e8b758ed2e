// SPDX-License-Identifier: MIT
// "Start": the wheel rolls without slipping along y = 0 from the left edge of the world
// window to its right edge in 100 steps, one per timer tick.
//
// Every wheel is drawn in not-xor mode and taken off by drawing the very same figure again
// at the same place, so the rest of the picture is never redrawn and nothing is saved.
// Other handlers (a nested Start, Setting, Exit) can run inside WaitTick and share the
// demonstration's state; Radius and the colour are therefore read anew at each use. Draw2D
// itself lives as long as the program, so a run may hold on to it.

#include "ControlPanel.h"
#include "DemonstrationState.h"
#include "DrawingDescription.h"
#include "ExtendedArithmetic.h"
#include "ImageControl.h"
#include "TickPacing.h"
#include "WheelFigure.h"

namespace {

constexpr int kSteps = 100;

// The step is a hundredth of the way, multiplied by the extended value nearest to 0.01.
const Extended kHundredth = Extended(1) / 100;

// Counts a run as under way for as long as it lasts, also when a trap ends it.
class RunUnderWay {
public:
    RunUnderWay() { ++RunsUnderWay; }
    ~RunUnderWay() { --RunsUnderWay; }
    RunUnderWay(const RunUnderWay&) = delete;
    RunUnderWay& operator=(const RunUnderWay&) = delete;
};

void DrawCurrentWheel()
{
    DrawWheel(Center, Draw2D->RimPoint, Draw2D->ColorR, Draw2D->ColorG, Draw2D->ColorB);
}

} // namespace

void TControl_Panel::Roll(QObject*)
{
    // A Start during a run starts a nested run inside the wait, and each costs the stack a
    // few kilobytes; a storm of clicks would overflow it. Deeper than the stack allows a
    // Start is ignored until an outer run has ended.
    if (RunsUnderWay >= DeepestNesting)
        return;
    const RunUnderWay run;
    TDraw2D& draw = *Draw2D;
    draw.setVisible(true); // at its place; show() fills a browser's page with it
    ReadWorldWindowAndRadius();

    // Drawn twice in the surface's current mode: the base line shows while that mode is
    // still copy, before the first Start or Setting; later the two draws cancel out and
    // the line drawn before stays.
    draw.ColorR = 255, draw.ColorG = 0, draw.ColorB = 0;
    draw.HorizontalLine(draw.X1, draw.X2, 0, draw.ColorR, draw.ColorG, draw.ColorB);
    draw.HorizontalLine(draw.X1, draw.X2, 0, draw.ColorR, draw.ColorG, draw.ColorB);

    draw.ColorR = 0, draw.ColorG = 0, draw.ColorB = 160;
    draw.Image1->Canvas.Pen.Mode = pmNotXor;
    PlaceWheelAtLeftEdge();
    const double Step = StoreDouble(((Extended(draw.X2) - draw.X1) - 2 * Extended(Radius)) * kHundredth);

    for (int step = 0; step < kSteps; ++step) {
        DrawCurrentWheel();
        draw.RollingMatrix(Center, Radius, Step, RollMatrix);
        draw.TransformPoint(Center, RollMatrix, NextCenter);
        draw.TransformPoint(draw.RimPoint, RollMatrix, draw.NextRimPoint);
        WaitTick();
        DrawCurrentWheel(); // takes the wheel off again
        Center = NextCenter;
        draw.RimPoint = draw.NextRimPoint;
    }
    DrawCurrentWheel(); // the final wheel stays
    DescribeWheelRolled();
}
