// SPDX-License-Identifier: MIT
// "Setting": a fresh picture with the base line and the wheel standing at the left edge of
// the world window, where a run starts.

#include "ControlPanel.h"
#include "DemonstrationState.h"
#include "DrawingDescription.h"
#include "ImageControl.h"
#include "WheelFigure.h"

void TControl_Panel::CircleDraw(QObject*)
{
    TDraw2D& draw = *Draw2D;
    draw.FillImage(255, 255, 255);
    try {
        ReadWorldWindowAndRadius();
    } catch (...) {
        // The fields' error leaves the surface blank, and its description must say so.
        DescribeNothingDrawn();
        throw;
    }

    draw.ColorR = 255, draw.ColorG = 0, draw.ColorB = 0;
    draw.Image1->Canvas.Pen.Mode = pmCopy;
    draw.HorizontalLine(draw.X1, draw.X2, 0, draw.ColorR, draw.ColorG, draw.ColorB);

    draw.ColorR = 0, draw.ColorG = 0, draw.ColorB = 160;
    draw.Image1->Canvas.Pen.Mode = pmNotXor;
    PlaceWheelAtLeftEdge();
    DrawWheel(Center, draw.RimPoint, draw.ColorR, draw.ColorG, draw.ColorB);
    DescribeWheelStanding();
}
