// SPDX-License-Identifier: MIT
#include <cstring>

#include "ExtendedArithmetic.h"
#include "Graph2d_2005.h"
#include "ImageControl.h"

void TDraw2D::SetImageSize(std::int32_t W, std::int32_t H)
{
    Panel1->resize(W, H);
    Image1->SetBitmapSize(W, H);
    Image1->resize(W, H);
    setVisible(true); // at its place; show() fills a browser's page with it
}

void TDraw2D::FillImage(std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    // Direct stores into the bitmap's rows; the repaint that the next line or circle asks
    // for brings them to the screen. A grey (white, for Setting) is one byte throughout,
    // which memset writes at full speed; another colour is laid out in the first row, which
    // the other rows copy. Every store goes through a pointer of this function's own: one
    // through the member ScanRow could, for all the compiler knows, change ScanRow itself.
    QImage& bitmap = Image1->Bitmap.Pixels();
    const int height = bitmap.height(), width = bitmap.width();
    const std::size_t rowBytes = 3 * std::size_t(width);
    std::uint8_t* const bits = bitmap.bits();
    const qsizetype stride = bitmap.bytesPerLine();
    for (int i = 0; i < height; ++i) {
        std::uint8_t* const row = bits + i * stride;
        ScanRow = row;
        if (R == G && G == B) {
            std::memset(row, R, rowBytes);
        } else if (i > 0) {
            std::memcpy(row, bits, rowBytes);
        } else {
            for (int j = 0; j < width; ++j) {
                row[3 * j] = B;
                row[3 * j + 1] = G;
                row[3 * j + 2] = R;
            }
        }
    }
    Image1->PixelsWritten(QRect(0, 0, width, height));
}

void TDraw2D::SetWindow(double X1, double X2, double Y1, double Y2)
{
    const Extended W = Image1->width(), H = Image1->height();
    ScaleX = StoreDouble(Divide(W, Extended(X2) - X1));
    ScaleY = StoreDouble(Divide(H, Extended(Y2) - Y1));
    OffsetX = StoreDouble(-Extended(X1) * ScaleX);
    OffsetY = StoreDouble(Extended(Y2) * ScaleY);
}

std::int32_t TDraw2D::XScreen(double x) const
{
    return RoundToInt32(Extended(ScaleX) * x + OffsetX);
}

std::int32_t TDraw2D::YScreen(double y) const
{
    return RoundToInt32(Extended(OffsetY) - Extended(ScaleY) * y);
}
