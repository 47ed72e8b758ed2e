// SPDX-License-Identifier: MIT
#pragma once

// The drawing context over the 24-bit surface: a pen colour, the copy and not-xor pen
// modes (applied to pen and brush alike), a current position, lines that leave out their
// end pixel, and ellipses in a box with a solid white brush. Every line and ellipse asks
// for a repaint of the rectangle it changed; moving the pen asks for nothing.

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>

#include "SurfaceBitmap.h"

enum TPenMode {
    pmCopy,   // pixel := colour
    pmNotXor, // pixel := NOT (pixel XOR colour); drawing the same figure twice undoes it
};

struct TPen {
    std::uint32_t Color = 0; // R + 256 G + 65536 B
    TPenMode Mode = pmCopy;
};

class TCanvas {
public:
    using ChangeNotice = std::function<void(const QRect& changed)>;

    // The canvas draws on `bitmap`, which must outlive it.
    TCanvas(TSurfaceBitmap& bitmap, ChangeNotice changed);

    TPen Pen;

    QPoint PenPos() const { return position; }
    void MoveTo(std::int32_t x, std::int32_t y);
    // Covers the pixels from the current position up to, not including, (x, y), which
    // becomes the current position.
    void LineTo(std::int32_t x, std::int32_t y);
    // The ellipse inscribed in the box from the smaller to the larger of the two corners,
    // the larger column and row excluded; its outline in the pen, its inside in the brush,
    // both under the pen mode.
    void Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

private:
    TSurfaceBitmap& bitmap;
    ChangeNotice changed;
    QPoint position;
};
