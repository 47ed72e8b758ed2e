/*
 * Draws lines and filled ellipses into the bitmap in the pen's colour and mode. A line starts at
 * the position left by the last MoveTo or LineTo, which ellipses neither use nor move. After each
 * figure the callback, if set, gets the rectangle that may have changed, empty when nothing fell
 * on the bitmap.
 */
#include "Canvas.h"

#include <QPainter>
#include <algorithm>

#include "LineRaster.h"

namespace {

QColor ColorOf(std::uint32_t color)
{
    // Red is the lowest byte: 0xA00000 gives blue 160.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

} // namespace

TCanvas::TCanvas(QImage& bitmap, ChangeNotice changed) : bitmap(bitmap), changed(std::move(changed)) {}

void TCanvas::MoveTo(std::int32_t x, std::int32_t y)
{
    position = QPoint(x, y);
}

void TCanvas::LineTo(std::int32_t x, std::int32_t y)
{
    const QPoint to(x, y);
    const LineWalk walk = PlanLineWalk(position, to, bitmap.size());
    position = to;

    const std::uint8_t red = Pen.Color & 0xFF, green = (Pen.Color >> 8) & 0xFF, blue = (Pen.Color >> 16) & 0xFF;
    const bool notXor = Pen.Mode == pmNotXor;
    QRect touched;
    WalkLine(walk, [&](int px, int py) {
        // Needs a bitmap of three bytes a pixel.
        std::uint8_t* pixel = bitmap.scanLine(py) + 3 * px; // blue, green, red
        if (notXor) {
            // Drawing the same line twice restores the pixels: 255 under a 0 pen becomes 0, then
            // 255 again.
            pixel[0] = ~(pixel[0] ^ blue);
            pixel[1] = ~(pixel[1] ^ green);
            pixel[2] = ~(pixel[2] ^ red);
        } else {
            pixel[0] = blue;
            pixel[1] = green;
            pixel[2] = red;
        }
        touched |= QRect(px, py, 1, 1);
    });
    if (changed)
        changed(touched);
}

void TCanvas::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    // In 64 bits, since the width of a box with extreme corners overflows 32.
    const std::int64_t left = std::min(x1, x2), right = std::max(x1, x2); // right excluded
    const std::int64_t top = std::min(y1, y2), bottom = std::max(y1, y2); // bottom excluded
    QRect visible;
    if (left < right && top < bottom)
        visible = QRect(QPoint(int(std::max<std::int64_t>(left, 0)), int(std::max<std::int64_t>(top, 0))),
                        QPoint(int(std::min<std::int64_t>(right - 1, bitmap.width() - 1)),
                               int(std::min<std::int64_t>(bottom - 1, bitmap.height() - 1))));
    // Qt's one-pixel outline reaches one pixel past the rectangle's width, so corners 0 and 10
    // give width 9 and cover columns 0 to 9.
    if (!visible.isEmpty())
        PaintEllipse(QRectF(double(left), double(top), double(right - left - 1), double(bottom - top - 1)), visible);
    if (changed)
        changed(visible);
}

void TCanvas::PaintEllipse(const QRectF& box, const QRect& visible)
{
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(Pen.Mode == pmNotXor ? QPainter::RasterOp_NotSourceXorDestination
                                                    : QPainter::CompositionMode_Source);
    painter.setPen(QPen(ColorOf(Pen.Color), 0)); // cosmetic, one pixel wide
    painter.setBrush(Qt::white);
    // Qt's aliased ellipse slightly overshoots the box of flat ellipses; the box bounds it.
    painter.setClipRect(visible);
    painter.drawEllipse(box);
}
