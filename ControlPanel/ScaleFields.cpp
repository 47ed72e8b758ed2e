// SPDX-License-Identifier: MIT
// The top edge follows the three edges the user types, so that one world unit spans the
// same number of pixels along both axes of the drawing window's client area.

#include <QLineEdit>

#include "ControlPanel.h"
#include "DemonstrationState.h"
#include "ExtendedArithmetic.h"
#include "Graph2d_2005.h"
#include "NumberField.h"

namespace {

// A field's value as a double; beyond the double range it traps with an overflow.
double StoredValueOf(const QLineEdit* field)
{
    return StoreDouble(ReadNumberField(field->text()));
}

} // namespace

void TControl_Panel::SetY2(QObject*)
{
    Draw2D->X1 = StoredValueOf(EditX1);
    Draw2D->X2 = StoredValueOf(EditX2);
    Draw2D->Y1 = StoredValueOf(EditY1);
    const Extended t = Extended(Draw2D->height()) * (Extended(Draw2D->X2) - Draw2D->X1);
    Draw2D->Y2 = StoreDouble(Divide(t, Draw2D->width()) + Draw2D->Y1);
    ShowTopEdge(TwoDecimalForm(Draw2D->Y2));
}

// The field is narrower than many top edges and, disabled, cannot be scrolled: it shows the
// number from its first character, and the whole of it as its tool tip. The keyboard passes
// over it, so screen readers hear the top edge with each field it follows from.
void TControl_Panel::ShowTopEdge(const QString& text)
{
    EditY2->setText(text);
    EditY2->setCursorPosition(0);
    EditY2->setToolTip(text);
    const QString heard = QStringLiteral("y top edge, computed from the left, right and bottom edges: %1").arg(text);
    for (QLineEdit* edge : {EditX1, EditX2, EditY1})
        edge->setAccessibleDescription(heard);
}

// The top edge is read from its field like the others: its two-decimal text, not the Y2
// that SetY2 computed.
void TControl_Panel::ReadWorldWindowAndRadius()
{
    TDraw2D& draw = *Draw2D;
    draw.X1 = StoredValueOf(EditX1);
    draw.X2 = StoredValueOf(EditX2);
    draw.Y1 = StoredValueOf(EditY1);
    draw.Y2 = StoredValueOf(EditY2);
    draw.SetWindow(draw.X1, draw.X2, draw.Y1, draw.Y2);
    Radius = StoredValueOf(EditR);
}
