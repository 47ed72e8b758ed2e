// SPDX-License-Identifier: MIT
#include "DrawingDescription.h"

#include <cmath>
#include <numbers>

#include "DemonstrationState.h"
#include "ImageControl.h"
#include "NumberField.h"
#include "PageLiveRegion.h"

namespace {

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

// A figure too large for a double, or none at all (a turn on a wheel of radius nearly 0),
// has no two-decimal form.
QString Figure(double value)
{
    return std::isfinite(value) ? TwoDecimalForm(value) : QStringLiteral("out of range");
}

void Describe(const QString& description)
{
    Draw2D->setAccessibleDescription(description);
    Draw2D->Image1->setAccessibleDescription(description);
    ShowInPageLiveRegion(description);
}

// The base line, and the wheel by its radius and its centre.
QString LineAndWheel(const char* wheel)
{
    return QStringLiteral("A red base line along y = 0 from x = %1 to x = %2, and a wheel of radius %3 %4 "
                          "with its centre at x = %5, y = %6")
        .arg(Figure(Draw2D->X1), Figure(Draw2D->X2), Figure(Radius), QLatin1String(wheel), Figure(Center.x),
             Figure(Center.y));
}

} // namespace

void DescribeNothingDrawn()
{
    Describe(QStringLiteral("Nothing is drawn yet."));
}

// The marked diameter's direction, from the centre to the marked rim point, counted
// anticlockwise from the positive x direction.
void DescribeWheelStanding()
{
    const double turn =
        std::atan2(Draw2D->RimPoint.y - Center.y, Draw2D->RimPoint.x - Center.x) * kDegreesPerRadian;
    Describe(LineAndWheel("standing at its left end") +
             QStringLiteral("; its marked diameter is turned %1 degrees.").arg(Figure(turn)));
}

// Rolling without slipping, the wheel turns by the way its centre has come from the left
// edge, over its radius: clockwise along the line, counter-clockwise (a negative figure)
// for a wheel of negative radius, which hangs below it.
void DescribeWheelRolled()
{
    const double turn = (Center.x - (Draw2D->X1 + Radius)) / Radius * kDegreesPerRadian;
    Describe(LineAndWheel("that rolled along it and stopped") +
             QStringLiteral("; it turned %1 degrees clockwise on the way.").arg(Figure(turn)));
}
