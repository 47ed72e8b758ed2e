// SPDX-License-Identifier: MIT
#pragma once

// The image control that shows the drawing surface: it holds the surface's bitmap with a
// canvas over it, sizes itself to the bitmap, and repaints only the rectangles that the
// canvas reports changed.
// On a scaled screen each window pixel shows the bitmap pixel under its centre: at a whole
// factor k every bitmap pixel is one exact k x k block.

#include <QWidget>

#include "Canvas.h"
#include "SurfaceBitmap.h"

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);

    TSurfaceBitmap Bitmap;
    TCanvas Canvas;

    // Sets the bitmap's size: new pixels are white, the top-left part that the old and the
    // new size share keeps its pixels. The control takes the new size when it is not empty.
    void SetBitmapSize(int width, int height);

    // Records pixels written straight into the bitmap, outside the canvas. They reach the
    // screen with the repaint that the canvas's next change asks for.
    void PixelsWritten(const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CanvasChanged(const QRect& changed);

    QRect unshown; // written straight into the bitmap since the last repaint request
};
