// SPDX-License-Identifier: MIT
#pragma once

// The plane drawing unit: the drawing window with its 24-bit surface, the mapping of
// world coordinates (y up) to pixels (row 0 at the top), lines and circles in RGB colours,
// and 3 x 3 homogeneous transforms of the plane.

#include <QWidget>
#include <cstdint>

class TImage;

// A point of the plane in homogeneous form. Every point that is transformed has w = 1.
struct THomPoint {
    double x = 0;
    double y = 0;
    double w = 0;
};

// A 3 x 3 matrix stored row by row; m[i][j] is row i, column j. Points are row vectors and
// are transformed as P * M, so a translation stands in the third row, and a product A * B
// applies A first. Every matrix the program builds has (0, 0, 1) as its third column.
struct TMatrix3 {
    double m[3][3] = {};
};

class TDraw2D : public QWidget {
    Q_OBJECT
public:
    TDraw2D();

    QWidget* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    std::uint8_t* ScanRow = nullptr; // the row FillImage is filling; after a fill, the last row
    double ScaleX = 0;               // pixels per world unit along x
    double ScaleY = 0;               // pixels per world unit along y
    double OffsetX = 0;              // pixel column of world x = 0
    double OffsetY = 0;              // pixel row of world y = 0
    // The demonstration's state kept in this object; no method here reads or writes it.
    THomPoint RimPoint;
    THomPoint NextRimPoint;
    double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0; // world window: left, right, bottom, top
    std::uint8_t ColorR = 0, ColorG = 0, ColorB = 0;

    // Surface and world window.
    void SetImageSize(std::int32_t W, std::int32_t H);
    void FillImage(std::uint8_t R, std::uint8_t G, std::uint8_t B);
    void SetWindow(double X1, double X2, double Y1, double Y2);
    std::int32_t XScreen(double x) const;
    std::int32_t YScreen(double y) const;

    // Lines and circles, in the pen mode the caller has set on Image1's canvas.
    void Line(THomPoint P, THomPoint Q, std::uint8_t R, std::uint8_t G, std::uint8_t B);
    void HorizontalLine(double Xa, double Xb, double Y, std::uint8_t R, std::uint8_t G, std::uint8_t B);
    void Circle(THomPoint C, double Radius, std::uint8_t R, std::uint8_t G, std::uint8_t B);

    // Plane transforms. They read no field of the object; results go to the last argument,
    // which may be the same variable as an input.
    static void TranslationMatrix(THomPoint T, TMatrix3& M);
    static void RotationMatrix(double Alpha, TMatrix3& M);
    static void MatrixProduct(TMatrix3 A, TMatrix3 B, TMatrix3& C);
    static void TransformPoint(THomPoint P, TMatrix3 M, THomPoint& Q);
    static void RotationAbout(THomPoint S, double Alpha, TMatrix3& M);
    static void RollingMatrix(THomPoint S, double Radius, double Step, TMatrix3& M);
};

// The one drawing window, created at start-up and living until the program ends.
extern TDraw2D* Draw2D;
