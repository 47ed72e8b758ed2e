// SPDX-License-Identifier: MIT
#include "ImageControl.h"

#include <QList>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "PixelRow.h"

namespace {

// Whether `bytes` bytes of a row are all white: the first is, and each equals the next.
bool AllWhite(const std::uint8_t* bgr, std::size_t bytes)
{
    return bytes == 0 || (bgr[0] == 0xFF && std::memcmp(bgr, bgr + 1, bytes - 1) == 0);
}

} // namespace

TImage::TImage(QWidget* parent)
    : QWidget(parent), Canvas(Bitmap, [this](const QRect& changed) { CanvasChanged(changed); })
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the bitmap covers every pixel it paints
}

void TImage::PixelsWritten(const QRect& rect)
{
    unshown |= rect;
}

void TImage::CanvasChanged(const QRect& changed)
{
    update(changed | unshown);
    unshown = QRect();
}

void TImage::SetBitmapSize(int width, int height)
{
    Bitmap.SetSize(width, height);
    if (width > 0 && height > 0)
        resize(width, height);
}

void TImage::paintEvent(QPaintEvent* event)
{
    const QRect dirty = event->rect() & QRect(QPoint(), Bitmap.Size());
    if (dirty.isEmpty())
        return;
    // Qt draws a 24-bit image through a generic path, pixel by pixel. Rows turned here into
    // the 32-bit format of the window's backing store go across as plain copies, several times
    // faster, a band of rows at a time so that the copy stays small.
    //
    // The band is made in the window's own pixels, each pixel of the bitmap a block of them,
    // and goes across unscaled. Qt's scaled drawing of an image would step through it in 16.16
    // fixed point, which makes blocks of uneven size from a factor of 9 on, and would find its
    // place in the window with 32-bit arithmetic, which writes far outside the window once its
    // pixels pass 2 GiB.
    QPainter painter(this);
    const qreal ratio = painter.deviceTransform().m11();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    // A window pixel shows the bitmap pixel under its centre.
    const auto edge = [ratio](int logical) { return qCeil(logical * ratio - 0.5); };
    const int left = edge(dirty.left());
    if (!Bitmap.Made()) { // white throughout
        const int top = edge(dirty.top());
        painter.fillRect(QRect(left, top, edge(dirty.right() + 1) - left, edge(dirty.bottom() + 1) - top), Qt::white);
        return;
    }
    const QImage& bitmap = Bitmap.Pixels();
    // Where each bitmap column starts in the band; at 100 % a row goes across whole instead.
    const bool whole = ratio == 1;
    QList<int> columnEdges;
    for (int x = dirty.left(); !whole && x <= dirty.right() + 1; ++x)
        columnEdges << edge(x) - left;
    const int width = whole ? dirty.width() : columnEdges.last();
    const std::size_t rowBytes = std::size_t(width) * sizeof(QRgb);

    constexpr int kBandRows = 16;
    int top = edge(dirty.top());
    QImage band(width, std::min(kBandRows, edge(dirty.bottom() + 1) - top), QImage::Format_RGB32);
    int filled = 0;
    const auto drawBand = [&] {
        painter.drawImage(QPointF(left, top), band, QRectF(0, 0, width, filled));
        top += filled;
        filled = 0;
    };
    // Rows that are white where they are painted, as the whole surface is until something is
    // drawn and most of it is after Setting, are filled as a block instead, a run at a time.
    int whiteRows = 0;
    const auto fillWhite = [&] {
        painter.fillRect(QRect(left, top, width, whiteRows), Qt::white);
        top += whiteRows;
        whiteRows = 0;
    };
    for (int y = dirty.top(); y <= dirty.bottom(); ++y) {
        const int rows = edge(y + 1) - edge(y);
        if (AllWhite(bitmap.constScanLine(y) + 3 * dirty.left(), 3 * std::size_t(dirty.width()))) {
            if (filled > 0)
                drawBand();
            whiteRows += rows;
            continue;
        }
        if (whiteRows > 0)
            fillWhite();
        for (int row = 0; row < rows; ++row) {
            if (filled == band.height())
                drawBand();
            auto* rgb = reinterpret_cast<QRgb*>(band.scanLine(filled));
            if (row == 0 && whole) {
                Bgr888ToRgb32(bitmap.constScanLine(y) + 3 * dirty.left(), rgb, std::size_t(width));
            } else if (row == 0) {
                const std::uint8_t* bgr = bitmap.constScanLine(y) + 3 * dirty.left();
                for (const int* column = columnEdges.constData(); column + 1 != columnEdges.constData() + columnEdges.size(); ++column, bgr += 3) {
                    const QRgb pixel = 0xFF000000u | std::uint32_t(bgr[2]) << 16 | std::uint32_t(bgr[1]) << 8 | bgr[0];
                    for (int x = column[0]; x < column[1]; ++x)
                        rgb[x] = pixel;
                }
            } else { // the row just made: the one above, or the last of the band drawn before
                std::memcpy(rgb, band.constScanLine((filled > 0 ? filled : band.height()) - 1), rowBytes);
            }
            ++filled;
        }
    }
    if (filled > 0)
        drawBand();
    if (whiteRows > 0)
        fillWhite();
}
