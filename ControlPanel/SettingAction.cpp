// "Setting": a fresh picture with the base line and the wheel standing at the left edge of
// the world window, where a run starts.

#include <QLineEdit>

#include "ControlPanel.h"
#include "DemonstrationState.h"
#include "ImageControl.h"
#include "NumberField.h"
#include "WheelFigure.h"

void TControl_Panel::CircleDraw(QObject*)
{
    TDraw2D& draw = *Draw2D;
    draw.FillImage(255, 255, 255);
    draw.X1 = StoreDouble(ReadNumberField(EditX1->text()));
    draw.X2 = StoreDouble(ReadNumberField(EditX2->text()));
    draw.Y1 = StoreDouble(ReadNumberField(EditY1->text()));
    draw.Y2 = StoreDouble(ReadNumberField(EditY2->text()));
    draw.SetWindow(draw.X1, draw.X2, draw.Y1, draw.Y2);
    Radius = StoreDouble(ReadNumberField(EditR->text()));

    draw.ColorR = 255, draw.ColorG = 0, draw.ColorB = 0;
    draw.Image1->Canvas.Pen.Mode = pmCopy;
    draw.HorizontalLine(draw.X1, draw.X2, 0, draw.ColorR, draw.ColorG, draw.ColorB);

    draw.ColorR = 0, draw.ColorG = 0, draw.ColorB = 160;
    draw.Image1->Canvas.Pen.Mode = pmNotXor;
    Center = THomPoint{StoreDouble(Extended(draw.X1) + Radius), Radius, 1};
    draw.RimPoint = THomPoint{StoreDouble(Extended(draw.X1) + 2 * Extended(Radius)), Radius, 1};
    DrawWheel(Center, draw.RimPoint, draw.ColorR, draw.ColorG, draw.ColorB);
}
