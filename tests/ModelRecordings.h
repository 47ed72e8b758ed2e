// SPDX-License-Identifier: MIT
#pragma once

// Results of the model of the drawing rules in tests/model (exact arithmetic with GMP and
// MPFR), recorded as hex floats for the tests that also run where there is no MPFR, as in
// the Windows build: they hold the program against these bit for bit. tst_model_recordings
// checks, wherever the model is built, that each is still what the model computes, and on a
// difference prints the model's value as a hex float: that is how they were recorded.

#include <QByteArray>
#include <QCryptographicHash>
#include <QtEndian>
#include <QtGlobal>
#include <cstdint>
#include <cstring>

namespace recorded {

struct Point {
    double x, y, w;
};

// The recorded entry whose inputs are bit for bit `in`; asking for one that was never
// recorded is a mistake in the test.
template <class Entry, std::size_t n, class Inputs>
const Entry& Find(const Entry (&table)[n], const Inputs& in)
{
    for (const Entry& entry : table)
        if (std::memcmp(&entry.in, &in, sizeof in) == 0)
            return entry;
    qFatal("no recorded result for these inputs");
}

// Fields read on either side of 10^27, the largest power of ten that the extended format
// holds exactly, and of 10^-27: beyond them the power is rounded before the product.
struct FieldReading {
    const char* text;
    double value;
};
inline constexpr FieldReading kFieldReadings[] = {
    {"1e27", 0x1.9d971e4fe8402p+89},
    {"1.5e28", 0x1.83bdac6ae9bc2p+93},
    {"1e28", 0x1.027e72f1f1281p+93},
    {"9999999999999999999e27", 0x1.c06a5ec5433c6p+152},
    {"9999999999999999999e28", 0x1.18427b3b4a05cp+156},
    {"1e-27", 0x1.3ce9a36f23c10p-90},
    {"1e-28", 0x1.fb0f6be506019p-94},
    // Divided by 10^28 rounded, rather than multiplied by 10^-28 rounded, it would be one
    // bit more.
    {"76223e-28", 0x1.26df9a5719ebap-77},
    // Within them a negative exponent divides by the exact power: multiplied by 10^-6 or
    // 10^-14 rounded, each would be one bit off.
    {"0.005473", 0x1.66adb402d16b9p-8},
    {"4.98685e-9", 0x1.56b197cd3fa7ep-28},
};

// The top edge on the 792 x 273 surface for the left, right and bottom edges as the rule
// reads the fields.
struct Edges {
    double left, right, bottom;
};
struct TopEdge {
    Edges in;
    double top;
};
inline constexpr TopEdge kTopEdges[] = {
    {{-1, 9, -0.5}, 0x1.79364d9364d93p+1},
    {{-1, 10, -0.5}, 0x1.a555555555555p+1},
    {{9, -1, -0.5}, -0x1.f9364d9364d93p+1},
    {{-1, 9, -3.45}, -0x1.8d3018d301a6cp-9},
    {{2, 2, 1.25}, 0x1.4p+0},
    {{0, 15, -1}, 0x1.0ae8ba2e8ba2fp+2},
    {{-1, 999999, -0.5}, 0x1.509e1e0f83e1p+18},
    {{-1.4e308, 1.5e308, 0}, 0x1.1cb39a30ee4f6p+1023},
};

// The wheel's centre and rim point after a number of rolling steps from the start of a run
// with the starting values: centre (0, 1), rim point (1, 1), radius 1, Step 0.08.
struct Steps {
    int steps;
};
struct Roll {
    Steps in;
    Point centre, rim;
};
inline constexpr Roll kRolls[] = {
    {{10}, {0x1.9999999999999p-1, 1, 1}, {0x1.7f282bc059901p+0, 0x1.216d67a80026p-2, 1}},
    {{100}, {0x1.0000000000003p+3, 1, 1}, {0x1.f6b020a04e684p+2, 0x1.5cb57f5cbfbcp-7, 1}},
};

// The wheel's centre after a run with the starting values and another Start in the wait
// of its eleventh step.
inline constexpr int kNestedAtWait = 11;
inline constexpr Point kNestedRunCentre{0x1.e3d70a3d70a44p+3, 1, 1};

// The image of a point under the rolling matrix of a centre, radius and Step.
struct Rolling {
    Point centre;
    double radius, step;
    Point point;
};
struct RolledPoint {
    Rolling in;
    Point image;
};
inline constexpr RolledPoint kRolledPoints[] = {
    {{{0, 1, 1}, 1, 0.08, {0, 1, 1}}, {0x1.47ae147ae147bp-4, 1, 1}},
    {{{0, 1, 1}, 1, 0.08, {1, 1, 1}}, {0x1.13a946d0d8c47p+0, 0x1.d7156bd5dd77dp-1, 1}},
    {{{0, 1, 1}, 1, 0.08, {0, 0, 1}}, {0x1.65cca734194p-14, 0x1.a334edaaa01p-9, 1}},
    {{{0, 1, 1}, 1, 0.08, {0, 2, 1}}, {0x1.47815ae5fac48p-3, 0x1.ff2e65892abp+0, 1}},
    {{{5, 2, 1}, 2, -0.3, {5, 2, 1}}, {0x1.2cccccccccccdp+2, 2, 1}},
    {{{-2, -1, 1}, -1, 0.1, {-2, -1, 1}}, {-0x1.e666666666666p+0, -1, 1}},
};

// The rolling matrix of the worked example: centre (0, 1), radius 1, Step 0.08.
inline constexpr double kExampleRollingMatrix[3][3] = {{0x1.fe5ccb12555ffp-1, -0x1.4754a15114416p-4, 0},
                                                       {0x1.4754a15114416p-4, 0x1.fe5ccb12555ffp-1, 0},
                                                       {0x1.65cca734194p-14, 0x1.a334edaaa01p-9, 1}};

// The image of a point under the turn by an angle about a centre.
struct Turn {
    Point centre;
    double angle;
    Point point;
};
struct TurnedPoint {
    Turn in;
    Point image;
};
inline constexpr TurnedPoint kTurnedPoints[] = {
    {{{0, 1, 1}, 0x1.921fb54442d18p+0, {0, 1, 1}}, {0, 1, 1}},
    {{{1234.5, -987.25, 1}, 100, {1234.5, -987.25, 1}}, {1234.5, -987.25, 1}},
    {{{-3, 4, 1}, -2.5, {-3, 4, 1}}, {-3, 4, 1}},
    {{{2, 3, 1}, -1e19, {-8, 11, 1}}, {2, 3, 1}},
};

// The world window's mapping on the 792 x 273 surface: its four coefficients, and the
// SHA-256 of the pixels of a sweep across the window and a little beyond it (SweepHash).
struct Window {
    const char* name;
    double x1, x2, y1, y2;
    double scaleX, scaleY, offsetX, offsetY;
    const char* sweep;
};
inline constexpr Window kWindows[] = {
    {"starting window", -1, 9, -0.5, 2.95,
     0x1.3cccccccccccdp+6, 0x1.3c8590b21642cp+6, 0x1.3cccccccccccdp+6, 0x1.d2de9bd37a6f5p+7,
     "c6504604e984bfa9b97eaebeef4a3da0454e7470591f244d784078fb5922a24a"},
    {"one pixel per unit", 0, 792, 0, 273,
     0x1p+0, 0x1p+0, -0x0p+0, 0x1.11p+8,
     "37e7f553bd3b149fb74d5ac9c5d59051cadc6d32ff08ee7dec398252ae3a341d"},
    {"mirrored", 9, -1, -0.5, 2.95,
     -0x1.3cccccccccccdp+6, 0x1.3c8590b21642cp+6, 0x1.6466666666667p+9, 0x1.d2de9bd37a6f5p+7,
     "c6504604e984bfa9b97eaebeef4a3da0454e7470591f244d784078fb5922a24a"},
    {"far, 6.4e12", 6.4e12, 6.4e12 + 10, -0.5, 2.95,
     0x1.3cccccccccccdp+6, 0x1.3c8590b21642cp+6, -0x1.cd013258p+48, 0x1.d2de9bd37a6f5p+7,
     "1796801007d66c1a9fd0b1e19e54ab161231d30ebde88acc51122568c7ae30f2"},
    {"far, 9.3e13 off the grid", 92999999999997.5, 93000000000007.25, -3, 0.36,
     0x1.44ec4ec4ec4ecp+6, 0x1.45p+6, -0x1.ad6be24782697p+52, 0x1.d4p+4,
     "1f48b67e4c60f9b2501e25283407caa973eb4c5c667fe2b0e36d79f09e46ec9f"},
    {"tiny and unequal", 1e-300, 3e-300, -7e-301, 1e-301,
     0x1.27a86d1305af6p+1005, 0x1.fd8fdb04a9cc6p+1004, -0x1.8cp+8, 0x1.11p+5,
     "acb7d5dc24a33a60114f5860a9a82d73425e16a3d5d364e47a073229867a63a2"},
};

// Columns and rows of points spread over the window and a little beyond it, their pixels
// as little-endian 32-bit integers, x then y for each point: in far windows the product and
// the sum lose bits that decide the pixel.
template <class XScreen, class YScreen>
QByteArray SweepHash(const Window& window, XScreen xScreen, YScreen yScreen)
{
    constexpr int kPoints = 2000;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int k = -100; k <= kPoints + 100; ++k) {
        const double x = window.x1 + (window.x2 - window.x1) * k / kPoints;
        const double y = window.y1 + (window.y2 - window.y1) * k / kPoints;
        const std::int32_t pixels[2] = {qToLittleEndian<std::int32_t>(xScreen(x)), qToLittleEndian<std::int32_t>(yScreen(y))};
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(pixels), sizeof pixels));
    }
    return hash.result().toHex();
}

} // namespace recorded
