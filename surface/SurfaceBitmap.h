// SPDX-License-Identifier: MIT
#pragma once

// The drawing surface's pixels: a 24-bit bitmap (blue, green, red in memory, rows reached
// through scanLine) of a given size, all white until something is written. The memory is
// taken and whitened when the pixels are first asked for, not when the size is set: a window
// that is shown and never drawn on, as the drawing window is from start-up until the first
// Setting, costs neither the 648 KB nor the time to whiten them.

#include <QImage>
#include <QSize>

class TSurfaceBitmap {
public:
    QSize Size() const { return size; }
    int Width() const { return size.width(); }
    int Height() const { return size.height(); }

    // New pixels are white; the top-left part that the old and the new size share keeps its
    // pixels.
    void SetSize(int width, int height);

    // Whether any pixel has been asked for since the surface was made: until then all are white.
    bool Made() const { return !pixels.isNull(); }

    // The pixels, Format_BGR888, made white on the first call; null where the system has no
    // memory for them. Valid until the next SetSize.
    QImage& Pixels();

private:
    QSize size;
    QImage pixels;
};
