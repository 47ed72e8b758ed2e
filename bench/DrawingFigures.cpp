// SPDX-License-Identifier: MIT
// Figures 1, 2, 3 and 6: filling the surface in a colour, one animation step, the repaint
// it asks for, and figures far outside the surface.

#include <QCoreApplication>
#include <cmath>
#include <cstring>
#include <memory>

#include "AnimationStep.h"
#include "DemonstrationState.h"
#include "ImageControl.h"
#include "PaintSpy.h"
#include "Timing.h"
#include "WheelFigure.h"

namespace {

long long Area(const QRegion& region)
{
    long long area = 0;
    for (const QRect& r : region)
        area += 1LL * r.width() * r.height();
    return area;
}

// The box of the wheel's circle in pixels: its corners mapped as the circle maps them.
QSize WheelBox(const TDraw2D& draw, const THomPoint& centre, const THomPoint& rim)
{
    const double radius = std::hypot(centre.x - rim.x, centre.y - rim.y);
    return {std::abs(draw.XScreen(centre.x + radius) - draw.XScreen(centre.x - radius)),
            std::abs(draw.YScreen(centre.y - radius) - draw.YScreen(centre.y + radius))};
}

std::string Us(const char* what, double ns, const char* reference, double referenceNs)
{
    return QString("%1 %2 us against %3 %4 us").arg(what).arg(ns / 1e3, 0, 'f', 2).arg(reference)
        .arg(referenceNs / 1e3, 0, 'f', 2).toStdString();
}

} // namespace

std::vector<Figure> DrawingFigures()
{
    std::vector<Figure> figures;
    auto window = StartingWindow();
    Draw2D = window.get();
    TDraw2D& draw = *window;

    // 1. FillImage in a colour against memset of the same bytes of the same bitmap. A grey
    // (Setting's white) is filled by memset itself, so only a colour, three different bytes
    // a pixel, can miss.
    QImage& bitmap = draw.Image1->Bitmap.Pixels();
    const auto [fill, set] = MedianNanosecondsInTurn([&] { draw.FillImage(0, 0, 160); },
                                                     [&] { std::memset(bitmap.bits(), 255, bitmap.sizeInBytes()); });
    figures.push_back(Ratio(1, "fill_image_in_colour_vs_memset", fill / set, 2.0,
                            Us("FillImage in (0, 0, 160)", fill, "memset", set)));

    // 2. One animation step against the 20 ms tick of the fastest speed.
    const double step = MedianStepNanoseconds();
    figures.push_back({2, "animation_step_vs_tick", 100 * step / 20e6, "%", "<= 0.25", step / 20e6 <= 0.0025,
                       Us("one step", step, "the tick of", 20e6)});

    // 3. The repaint one step asks for: its area against the wheel's box, and its time
    // against painting the whole surface. The step changes the pixels of two wheels, so a
    // repaint that covers less than one wheel's box leaves changed pixels unpainted.
    THomPoint centre{0, 1, 1}, rim{1, 1, 1}, nextCentre, nextRim;
    TMatrix3 matrix;
    TDraw2D::RollingMatrix(centre, 1, 0.08, matrix);
    TDraw2D::TransformPoint(centre, matrix, nextCentre);
    TDraw2D::TransformPoint(rim, matrix, nextRim);
    QRegion stepRegion;
    {
        PaintSpy spy(draw.Image1);
        QCoreApplication::processEvents();
        spy.region = QRegion();
        DrawWheel(centre, rim, 0, 0, 160);
        DrawWheel(nextCentre, nextRim, 0, 0, 160);
        QCoreApplication::processEvents();
        stepRegion = spy.region;
    }
    const QSize box = WheelBox(draw, centre, rim);
    figures.push_back(Ratio(3, "step_repaint_area_vs_wheel_box",
                            double(Area(stepRegion)) / (double(box.width()) * box.height()), 2.0,
                            QString("%1 pixels against %2 x %3").arg(Area(stepRegion)).arg(box.width())
                                .arg(box.height()).toStdString(), 1.0));
    const auto [stepPaint, fullPaint] = MedianNanosecondsInTurn([&] { draw.Image1->repaint(stepRegion); },
                                                                [&] { draw.Image1->repaint(); }, 101, 5);
    figures.push_back(Ratio(3, "step_repaint_time_vs_full_surface", stepPaint / fullPaint, 0.3,
                            Us("step repaint", stepPaint, "full repaint", fullPaint)));

    // 6. A line and a circle far beyond the surface against the same on it.
    TCanvas& canvas = draw.Image1->Canvas;
    const auto [huge, onSurface] = MedianNanosecondsInTurn([&] {
        canvas.MoveTo(-2000000000, 100);
        canvas.LineTo(2000000000, 100);
        canvas.Ellipse(-1000000000 + 400, 100, 1000000000 + 400, 2000000100);
    }, [&] {
        canvas.MoveTo(0, 100);
        canvas.LineTo(792, 100);
        canvas.Ellipse(317, 75, 475, 233);
    });
    figures.push_back(Ratio(6, "huge_coordinates_vs_on_surface", huge / onSurface, 2.0,
                            Us("far beyond", huge, "on the surface", onSurface)));

    Draw2D = nullptr;
    return figures;
}
