// SPDX-License-Identifier: MIT
#include "WheelFigure.h"

#include "BitCast.h"
#include "DemonstrationState.h"
#include "ExtendedArithmetic.h"

namespace {

// The double nearest to pi / 2. Quarter turns by it are not exact.
constexpr double kQuarterTurn = BitCast<double>(0x3FF921FB54442D18ull);

} // namespace

void DrawWheel(THomPoint Center, THomPoint RimPoint, std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    const Extended dx = Extended(Center.x) - RimPoint.x;
    const Extended dy = Extended(Center.y) - RimPoint.y;
    const double d = StoreDouble(SquareRoot(dx * dx + dy * dy));

    TMatrix3 quarterTurn;
    Draw2D->RotationAbout(Center, kQuarterTurn, quarterTurn);
    THomPoint B1, B2, B3; // a quarter, a half and three quarters of a turn from RimPoint
    Draw2D->TransformPoint(RimPoint, quarterTurn, B1);
    Draw2D->TransformPoint(B1, quarterTurn, B2);
    Draw2D->TransformPoint(B2, quarterTurn, B3);

    Draw2D->Circle(Center, d, R, G, B);
    Draw2D->Line(RimPoint, B2, R, G, B);
    Draw2D->Line(B1, B3, R, G, B);
}

void PlaceWheelAtLeftEdge()
{
    Center = THomPoint{StoreDouble(Extended(Draw2D->X1) + Radius), Radius, 1};
    Draw2D->RimPoint = THomPoint{StoreDouble(Extended(Draw2D->X1) + 2 * Extended(Radius)), Radius, 1};
}
