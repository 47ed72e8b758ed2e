// SPDX-License-Identifier: MIT
#pragma once

// The plane transforms by their rules: points are row vectors (x, y, w) transformed as
// P * M; every element of a result receives its terms one by one, each product and sum
// formed in the extended format and the element stored as a Double after each term.

namespace picture_model {

struct Point {
    double x = 0, y = 0, w = 0;
};

struct Matrix {
    double m[3][3] = {};
};

Matrix TranslationMatrix(double tx, double ty);
Matrix RotationMatrix(double angle);
Matrix MatrixProduct(const Matrix& a, const Matrix& b);
Point TransformPoint(const Point& p, const Matrix& m);
Matrix RotationAbout(const Point& centre, double angle);
Matrix RollingMatrix(const Point& centre, double radius, double step);

} // namespace picture_model
