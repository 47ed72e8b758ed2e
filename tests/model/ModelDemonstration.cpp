// SPDX-License-Identifier: MIT
#include "ModelDemonstration.h"

#include "ModelArithmetic.h"
#include "ModelFields.h"

namespace picture_model {

namespace {

// Replays the panel's actions on a surface. Setting and Start both turn the field texts into the
// world window, mapping and radius, place the wheel at the left edge and draw through the mapping.
// They share the wheel's points, the pen mode and the picture, so what one leaves behind affects
// the other. In not-xor mode, drawing the same wheel twice restores the pixels beneath it, and
// Start's animation rests on this.
constexpr Colour kRed{255, 0, 0}, kWheelBlue{0, 0, 160}, kWhite{255, 255, 255};
constexpr double kQuarterTurn = 0x1.921fb54442d18p0; // the Double nearest pi/2
constexpr int kSteps = 100;

} // namespace

Demonstration::Demonstration(int clientWidth, int clientHeight) : clientWidth(clientWidth), clientHeight(clientHeight) {}

// Only Trap is caught; the std::invalid_argument of a malformed field reaches the caller. Nothing
// is rolled back, so state and pixels changed before the trap stay.
void Demonstration::Guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Trap& trap) {
        traps.push_back(trap.what());
    }
}

void Demonstration::LeaveEdgeField()
{
    Guarded([this] {
        X1 = ReadField(fields.left);
        X2 = ReadField(fields.right);
        Y1 = ReadField(fields.bottom);
        Y2 = TopEdge(X1, X2, Y1, clientWidth, clientHeight);
        // Y2 keeps the full value while the field gets two decimals. The default fields give 10 *
        // 273 / 792 - 0.5 = 2.9469..., shown as 2.95, and the next Setting or Start reads 2.95
        // back.
        fields.top = TwoDecimals(Y2);
    });
}

void Demonstration::ReadWorldWindowAndRadius()
{
    X1 = ReadField(fields.left);
    X2 = ReadField(fields.right);
    Y1 = ReadField(fields.bottom);
    Y2 = ReadField(fields.top);
    // Equal edges trap here with a division by zero, before the radius is read, so the old radius
    // stays.
    SetWindow(mapping, X1, X2, Y1, Y2, surface.Width(), surface.Height());
    radius = ReadField(fields.radius);
}

void Demonstration::Line(const Point& p, const Point& q, Colour c)
{
    // Both ends are converted before painting, so a trap leaves no part of the line.
    const std::int32_t x0 = XScreen(mapping, p.x), y0 = YScreen(mapping, p.y);
    const std::int32_t x1 = XScreen(mapping, q.x), y1 = YScreen(mapping, q.y);
    surface.Line(x0, y0, x1, y1, c);
}

void Demonstration::HorizontalLine(double xa, double xb, double y, Colour c)
{
    Line(Point{xa, y, 0}, Point{xb, y, 0}, c);
}

void Demonstration::Circle(const Point& c, double r, Colour colour)
{
    const std::int32_t xa = XScreen(mapping, Stored(Extended(c.x) + Extended(r)));
    const std::int32_t ya = YScreen(mapping, Stored(Extended(c.y) + Extended(r)));
    const std::int32_t xb = XScreen(mapping, Stored(Extended(c.x) - Extended(r)));
    const std::int32_t yb = YScreen(mapping, Stored(Extended(c.y) - Extended(r)));
    surface.Ellipse(xa, ya, xb, yb, colour);
}

void Demonstration::DrawWheel(const Point& c, const Point& rim)
{
    const Extended dx = Extended(c.x) - Extended(rim.x), dy = Extended(c.y) - Extended(rim.y);
    const double d = Stored(Sqrt(dx * dx + dy * dy));
    const Matrix quarter = RotationAbout(c, kQuarterTurn);
    // Each quarter turn starts from the previous stored point, so b2 lies opposite rim and the two
    // lines are diameters.
    const Point b1 = TransformPoint(rim, quarter);
    const Point b2 = TransformPoint(b1, quarter);
    const Point b3 = TransformPoint(b2, quarter);
    Circle(c, d, kWheelBlue);
    Line(rim, b2, kWheelBlue);
    Line(b1, b3, kWheelBlue);
}

void Demonstration::PlaceWheelAtTheLeftEdge()
{
    // The weight 1 lets translations act on the points. With X1 = -1 and radius 1 the centre is
    // (0, 1) and the rim point (1, 1).
    centre = Point{Stored(Extended(X1) + Extended(radius)), radius, 1};
    rimPoint = Point{Stored(Extended(X1) + Extended(2) * Extended(radius)), radius, 1};
}

void Demonstration::Setting()
{
    Guarded([this] {
        surface.Fill(kWhite);
        ReadWorldWindowAndRadius();
        surface.mode = PenMode::Copy;
        HorizontalLine(X1, X2, 0, kRed);
        // On white, not-xor gives the pen's own colour, and the ellipse's white interior leaves
        // pixels unchanged, so the red line shows through.
        surface.mode = PenMode::NotXor;
        PlaceWheelAtTheLeftEdge();
        DrawWheel(centre, rimPoint);
    });
}

void Demonstration::Start(const std::function<void(int step)>& duringWait)
{
    Guarded([&] {
        ReadWorldWindowAndRadius();
        HorizontalLine(X1, X2, 0, kRed);
        // In not-xor mode this undoes the line above; in copy mode it repaints it.
        HorizontalLine(X1, X2, 0, kRed);
        surface.mode = PenMode::NotXor;
        PlaceWheelAtTheLeftEdge();
        // The hundredth is the extended format's, as every constant of an extended expression.
        const double step = Stored(((Extended(X2) - Extended(X1)) - Extended(2) * Extended(radius)) *
                                   (Extended(1) / Extended(100)));
        // The default fields give a step of (10 - 2) / 100 = 0.08, taking the centre from 0 to
        // about 8.
        for (int k = 1; k <= kSteps; ++k) {
            DrawWheel(centre, rimPoint);
            rollMatrix = RollingMatrix(centre, radius, step);
            // Computed before the wait: if duringWait moves the wheel, the next DrawWheel uses the
            // moved points, but the roll then resumes from here.
            nextCentre = TransformPoint(centre, rollMatrix);
            nextRimPoint = TransformPoint(rimPoint, rollMatrix);
            if (duringWait)
                duringWait(k);
            DrawWheel(centre, rimPoint);
            centre = nextCentre;
            rimPoint = nextRimPoint;
        }
        // This drawing has no second one to cancel it, so the wheel stays visible.
        DrawWheel(centre, rimPoint);
    });
}

} // namespace picture_model
