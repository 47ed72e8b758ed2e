// The top edge follows the three edges the user types, so that one world unit spans the
// same number of pixels along both axes of the drawing window's client area.

#include <QLineEdit>

#include "ControlPanel.h"
#include "DemonstrationState.h"
#include "ExtendedArithmetic.h"
#include "Graph2d_2005.h"
#include "NumberField.h"

void TControl_Panel::SetY2(QObject*)
{
    Draw2D->X1 = StoreDouble(ReadNumberField(EditX1->text()));
    Draw2D->X2 = StoreDouble(ReadNumberField(EditX2->text()));
    Draw2D->Y1 = StoreDouble(ReadNumberField(EditY1->text()));
    const Extended t = Extended(Draw2D->height()) * (Extended(Draw2D->X2) - Draw2D->X1);
    Draw2D->Y2 = StoreDouble(Divide(t, Draw2D->width()) + Draw2D->Y1);
    EditY2->setText(TwoDecimalForm(Draw2D->Y2));
}

// The top edge is read from its field like the others: its two-decimal text, not the Y2
// that SetY2 computed.
void TControl_Panel::ReadWorldWindowAndRadius()
{
    TDraw2D& draw = *Draw2D;
    draw.X1 = StoreDouble(ReadNumberField(EditX1->text()));
    draw.X2 = StoreDouble(ReadNumberField(EditX2->text()));
    draw.Y1 = StoreDouble(ReadNumberField(EditY1->text()));
    draw.Y2 = StoreDouble(ReadNumberField(EditY2->text()));
    draw.SetWindow(draw.X1, draw.X2, draw.Y1, draw.Y2);
    Radius = StoreDouble(ReadNumberField(EditR->text()));
}
