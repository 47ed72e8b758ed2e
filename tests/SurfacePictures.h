// SPDX-License-Identifier: MIT
#pragma once

// Small helpers for tests that look at the 24-bit surface.

#include <QImage>
#include <QPoint>
#include <QSet>

inline QImage WhiteSurface(int width, int height)
{
    QImage image(width, height, QImage::Format_BGR888);
    image.fill(Qt::white);
    return image;
}

inline QSet<QPoint> NonWhitePixels(const QImage& image)
{
    QSet<QPoint> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Qt::white)
                pixels.insert(QPoint(x, y));
    return pixels;
}
