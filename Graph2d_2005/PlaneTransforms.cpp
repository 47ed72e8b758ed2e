// SPDX-License-Identifier: MIT
#include "ExtendedArithmetic.h"
#include "Graph2d_2005.h"

// Inputs arrive by value, so a result may be the same variable as an input. Every element
// of a result is stored as a double after each of its terms is added.

void TDraw2D::TranslationMatrix(THomPoint T, TMatrix3& M)
{
    M = TMatrix3{{{1, 0, 0}, {0, 1, 0}, {T.x, T.y, 1}}};
}

void TDraw2D::RotationMatrix(double Alpha, TMatrix3& M)
{
    const double c = StoreDouble(Cosine(Alpha));
    const double s = StoreDouble(Sine(Alpha));
    M = TMatrix3{{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}

void TDraw2D::MatrixProduct(TMatrix3 A, TMatrix3 B, TMatrix3& C)
{
    C = TMatrix3{};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j)
                C.m[i][j] = StoreDouble(Extended(C.m[i][j]) + Extended(A.m[i][k]) * B.m[k][j]);
}

void TDraw2D::TransformPoint(THomPoint P, TMatrix3 M, THomPoint& Q)
{
    const double p[3] = {P.x, P.y, P.w};
    Q = THomPoint{0, 0, 0};
    double* const q[3] = {&Q.x, &Q.y, &Q.w};
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            *q[j] = StoreDouble(Extended(*q[j]) + Extended(p[k]) * M.m[k][j]);
}

void TDraw2D::RotationAbout(THomPoint S, double Alpha, TMatrix3& M)
{
    TMatrix3 toOrigin, rotation, back;
    TranslationMatrix(THomPoint{-S.x, -S.y, 0}, toOrigin);
    RotationMatrix(Alpha, rotation);
    MatrixProduct(toOrigin, rotation, M);
    TranslationMatrix(THomPoint{S.x, S.y, 0}, back);
    MatrixProduct(M, back, M);
}

void TDraw2D::RollingMatrix(THomPoint S, double Radius, double Step, TMatrix3& M)
{
    const double angle = StoreDouble(Divide(-Extended(Step), Radius));
    TMatrix3 turn, shift;
    RotationAbout(S, angle, turn);
    TranslationMatrix(THomPoint{Step, 0, 1}, shift);
    MatrixProduct(turn, shift, M);
}
