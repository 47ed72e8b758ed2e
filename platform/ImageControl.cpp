// SPDX-License-Identifier: MIT
#include "ImageControl.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// A white bitmap of 24 bits, ready before the window that shows it. Faulting its pages in one
// at a time costs microseconds each on a virtual machine, a visible part of the start-up for
// the 648 KB surface; the kernel maps the whole range in one call in about half the time
// (before Linux 5.14 it cannot, and the fill faults them in as before). White is 0xFF in every
// byte: memset writes it without the set-up of Qt's pixel filling, which QImage::fill would
// do first, and which the first paint of a window does anyway.
QImage WhiteBitmap(int width, int height)
{
    QImage bitmap(width, height, QImage::Format_BGR888);
    if (bitmap.isNull())
        return bitmap;
    const auto pageMask = ~(std::uintptr_t(sysconf(_SC_PAGESIZE)) - 1);
    const auto start = reinterpret_cast<std::uintptr_t>(bitmap.bits());
    const std::uintptr_t first = start & pageMask, end = (start + bitmap.sizeInBytes() + ~pageMask) & pageMask;
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
    std::memset(bitmap.bits(), 0xFF, std::size_t(bitmap.sizeInBytes()));
    return bitmap;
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
    QImage resized = WhiteBitmap(width, height);
    if (!Bitmap.isNull()) {
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, Bitmap);
    }
    Bitmap = resized;
    if (width > 0 && height > 0)
        resize(width, height);
}

void TImage::paintEvent(QPaintEvent* event)
{
    // Qt draws a 24-bit image through a generic path, pixel by pixel. Rows turned here into
    // the 32-bit format of the window's backing store go across as plain copies, several times
    // faster, a band of rows at a time so that the copy stays small.
    constexpr int kBandRows = 16;
    const QRect dirty = event->rect() & Bitmap.rect();
    if (dirty.isEmpty())
        return;
    QImage band(dirty.width(), std::min(kBandRows, dirty.height()), QImage::Format_RGB32);
    QPainter painter(this);
    for (int top = dirty.top(); top <= dirty.bottom(); top += kBandRows) {
        const int rows = std::min(kBandRows, dirty.bottom() + 1 - top);
        for (int row = 0; row < rows; ++row) {
            const std::uint8_t* bgr = Bitmap.constScanLine(top + row) + 3 * dirty.left();
            auto* rgb = reinterpret_cast<QRgb*>(band.scanLine(row));
            for (int x = 0; x < dirty.width(); ++x, bgr += 3)
                rgb[x] = 0xFF000000u | std::uint32_t(bgr[2]) << 16 | std::uint32_t(bgr[1]) << 8 | bgr[0];
        }
        painter.drawImage(QPoint(dirty.left(), top), band, QRect(0, 0, dirty.width(), rows));
    }
}
