// SPDX-License-Identifier: MIT
#include "ImageControl.h"

#include <QPaintEvent>
#include <QPainter>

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
    QImage resized(width, height, QImage::Format_BGR888);
    resized.fill(Qt::white);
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
    QPainter painter(this);
    painter.drawImage(event->rect(), Bitmap, event->rect());
}
