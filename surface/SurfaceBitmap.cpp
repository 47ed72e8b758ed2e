// SPDX-License-Identifier: MIT
#include "SurfaceBitmap.h"

#include <QPainter>
#include <cstring>

#include "WritablePages.h"

namespace {

// A white bitmap of 24 bits. Faulting its pages in one at a time is a visible part of the
// first Setting for the 648 KB surface on a virtual machine; where the system can map the
// whole range in one call, that takes about half the time. White is 0xFF in every byte:
// memset writes it without the set-up of Qt's pixel filling, which QImage::fill would do first.
QImage WhiteBitmap(QSize size)
{
    QImage bitmap(size, QImage::Format_BGR888);
    if (bitmap.isNull())
        return bitmap;
    PopulateWritablePages(bitmap.bits(), std::size_t(bitmap.sizeInBytes()));
    std::memset(bitmap.bits(), 0xFF, std::size_t(bitmap.sizeInBytes()));
    return bitmap;
}

} // namespace

void TSurfaceBitmap::SetSize(int width, int height)
{
    size = QSize(width, height);
    if (!Made())
        return;
    QImage resized = WhiteBitmap(size);
    if (!resized.isNull()) {
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, pixels);
    }
    pixels = resized;
}

QImage& TSurfaceBitmap::Pixels()
{
    if (!Made())
        pixels = WhiteBitmap(size);
    return pixels;
}
