// SPDX-License-Identifier: MIT
#include "ModelTransforms.h"

#include "ModelArithmetic.h"
#include "ModelTrig.h"

namespace picture_model {

namespace {

// One term added to an element: the product and the sum in the extended format, the
// element stored as a Double.
double AddTerm(double element, double a, double b)
{
    // The sum is rounded to a Double after each term, so the order in which callers add terms can
    // change the last bits.
    return Stored(Extended(element) + Extended(a) * Extended(b));
}

} // namespace

Matrix TranslationMatrix(double tx, double ty)
{
    return Matrix{{{1, 0, 0}, {0, 1, 0}, {tx, ty, 1}}};
}

Matrix RotationMatrix(double angle)
{
    // With row vectors a positive angle takes (1, 0) to (cos, sin).
    const auto [s, c] = SineAndCosine(angle);
    return Matrix{{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}

Matrix MatrixProduct(const Matrix& a, const Matrix& b)
{
    // Starts as all zeros, which the accumulation below needs.
    Matrix c;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j)
                c.m[i][j] = AddTerm(c.m[i][j], a.m[i][k], b.m[k][j]);
    return c;
}

Point TransformPoint(const Point& p, const Matrix& m)
{
    const double in[3] = {p.x, p.y, p.w};
    double out[3] = {};
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            out[j] = AddTerm(out[j], in[k], m.m[k][j]);
    return Point{out[0], out[1], out[2]};
}

Matrix RotationAbout(const Point& centre, double angle)
{
    // The left factor acts first on a row vector: centre to origin, turn, then back.
    const Matrix there = MatrixProduct(TranslationMatrix(-centre.x, -centre.y), RotationMatrix(angle));
    return MatrixProduct(there, TranslationMatrix(centre.x, centre.y));
}

Matrix RollingMatrix(const Point& centre, double radius, double step)
{
    // Moving right turns the wheel clockwise, hence the minus: step 0.08 at radius 1 gives -0.08.
    // A zero radius traps. The turn is about the old centre, so it must come before the
    // translation.
    const double angle = Stored(-Extended(step) / Extended(radius));
    return MatrixProduct(RotationAbout(centre, angle), TranslationMatrix(step, 0));
}

} // namespace picture_model
