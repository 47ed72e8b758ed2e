// SPDX-License-Identifier: MIT
#include "Canvas.h"

#include <algorithm>

#include "EllipseRaster.h"
#include "LineRaster.h"

namespace {

constexpr std::uint32_t kBrushWhite = 0xFFFFFF;

// Writes one run of a row in a colour under a pen mode. The surface holds blue, green,
// red per pixel.
void PaintRun(QImage& bitmap, int y, int x0, int x1, std::uint32_t color, TPenMode mode)
{
    const std::uint8_t red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
    std::uint8_t* pixel = bitmap.scanLine(y) + 3 * x0;
    for (int x = x0; x <= x1; ++x, pixel += 3) {
        if (mode == pmNotXor) {
            pixel[0] = ~(pixel[0] ^ blue);
            pixel[1] = ~(pixel[1] ^ green);
            pixel[2] = ~(pixel[2] ^ red);
        } else {
            pixel[0] = blue;
            pixel[1] = green;
            pixel[2] = red;
        }
    }
}

} // namespace

TCanvas::TCanvas(TSurfaceBitmap& bitmap, ChangeNotice changed) : bitmap(bitmap), changed(std::move(changed)) {}

void TCanvas::MoveTo(std::int32_t x, std::int32_t y)
{
    position = QPoint(x, y);
}

void TCanvas::LineTo(std::int32_t x, std::int32_t y)
{
    const QPoint to(x, y);
    QImage& pixels = bitmap.Pixels();
    const LineWalk walk = PlanLineWalk(position, to, pixels.size());
    position = to;
    // A line runs one way along each axis, so its first and last pixels span what it covers.
    QPoint first, last;
    bool any = false;
    WalkLine(walk, [&](int px, int py) {
        PaintRun(pixels, py, px, px, Pen.Color, Pen.Mode);
        if (!any)
            first = QPoint(px, py), any = true;
        last = QPoint(px, py);
    });
    // Not QRect::normalized(), which would leave out a row and a column for lines running up
    // or to the left.
    const QRect covered(QPoint(std::min(first.x(), last.x()), std::min(first.y(), last.y())),
                        QPoint(std::max(first.x(), last.x()), std::max(first.y(), last.y())));
    if (changed)
        changed(any ? covered : QRect());
}

void TCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    QRect touched;
    QImage& pixels = bitmap.Pixels();
    WalkEllipse(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), pixels.size(),
                [&](int y, int x0, int x1, bool outline) {
                    // The brush is solid white: in not-xor mode it changes nothing.
                    if (!outline && Pen.Mode == pmNotXor)
                        return;
                    PaintRun(pixels, y, x0, x1, outline ? Pen.Color : kBrushWhite, Pen.Mode);
                    touched |= QRect(QPoint(x0, y), QPoint(x1, y));
                });
    if (changed)
        changed(touched);
}
