// SPDX-License-Identifier: MIT
#include "ExtendedArithmetic.h"
#include "Graph2d_2005.h"
#include "ImageControl.h"

namespace {

std::uint32_t PenColor(std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    return R + 256u * G + 65536u * B;
}

} // namespace

void TDraw2D::Line(THomPoint P, THomPoint Q, std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    TCanvas& canvas = Image1->Canvas;
    canvas.Pen.Color = PenColor(R, G, B);
    canvas.MoveTo(XScreen(P.x), YScreen(P.y));
    canvas.LineTo(XScreen(Q.x), YScreen(Q.y));
}

void TDraw2D::HorizontalLine(double Xa, double Xb, double Y, std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    Line(THomPoint{Xa, Y, 0}, THomPoint{Xb, Y, 0}, R, G, B);
}

void TDraw2D::Circle(THomPoint C, double Radius, std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    // All four corners are mapped before anything is drawn, so a corner outside the int32
    // range leaves the surface and the pen untouched.
    const double right = StoreDouble(Extended(C.x) + Radius);
    const double top = StoreDouble(Extended(C.y) + Radius);
    const double left = StoreDouble(Extended(C.x) - Radius);
    const double bottom = StoreDouble(Extended(C.y) - Radius);
    const std::int32_t Xa = XScreen(right), Ya = YScreen(top), Xb = XScreen(left), Yb = YScreen(bottom);

    TCanvas& canvas = Image1->Canvas;
    canvas.Pen.Color = PenColor(R, G, B);
    canvas.Ellipse(Xa, Ya, Xb, Yb);
}
