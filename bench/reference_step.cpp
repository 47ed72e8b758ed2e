// SPDX-License-Identifier: MIT
// The reference for one animation step: a plain Qt program doing the drawing work of a step
// the way Qt offers it. On a white 792 x 273 image, shown by a widget, it takes the wheel off
// and draws it again in Qt's own not-xor raster operation: a circle of radius 1 around (0, 1)
// outlined in the pen and filled with a white brush, and its two spokes, each figure mapped
// from the same world window to whole pixels and followed by an update of the rectangle it
// changed; between the two, the rolling turn and shift of the centre and the rim point.
// Qt's painter takes 32-bit pixels for its raster operations, so the image has them; its
// fastest path, pixels given as whole numbers, is used throughout.
//
// `reference_step STEPS` takes a first step, which sets up what later steps reuse, then STEPS
// steps inside CountedSteps, the function whose instructions the benchmark counts.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <QWidget>
#include <cmath>
#include <cstdlib>

namespace {

// The drawing window's world window: x from -1 to 9, y from -0.5 to 2.95, on 792 x 273 pixels.
constexpr double kX1 = -1, kX2 = 9, kY1 = -0.5, kY2 = 2.95;
constexpr int kWidth = 792, kHeight = 273;
constexpr double kStep = 0.08, kRadius = 1;

QPoint Pixel(const QPointF& world)
{
    return {int(std::lround((world.x() - kX1) * kWidth / (kX2 - kX1))),
            int(std::lround((kY2 - world.y()) * kHeight / (kY2 - kY1)))};
}

class Surface : public QWidget {
public:
    QImage image{kWidth, kHeight, QImage::Format_RGB32};

    Surface()
    {
        image.fill(Qt::white);
        resize(kWidth, kHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void DrawWheel(const QPointF& centre, const QPointF& rim)
    {
        const double radius = std::hypot(centre.x() - rim.x(), centre.y() - rim.y());
        const QTransform quarterTurn = QTransform::fromTranslate(centre.x(), centre.y()).rotateRadians(M_PI / 2)
                                           .translate(-centre.x(), -centre.y());
        const QPointF b1 = quarterTurn.map(rim), b2 = quarterTurn.map(b1), b3 = quarterTurn.map(b2);

        QPainter painter(&image);
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        painter.setPen(QColor(0, 0, 160));
        painter.setBrush(Qt::white);
        const QRect box(Pixel({centre.x() - radius, centre.y() + radius}),
                        Pixel({centre.x() + radius, centre.y() - radius}));
        painter.drawEllipse(box);
        update(box.adjusted(0, 0, 1, 1));
        for (const auto& [from, to] : {std::pair{rim, b2}, {b1, b3}}) {
            const QLine spoke(Pixel(from), Pixel(to));
            painter.drawLine(spoke);
            update(QRect(spoke.p1(), spoke.p2()).normalized().adjusted(0, 0, 1, 1));
        }
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, image); }
};

// The wheel is drawn again where it was, so that every step draws the same.
QPointF centre(0, 1), rim(1, 1), nextCentre, nextRim;

void OneStep(Surface& surface)
{
    surface.DrawWheel(centre, rim);
    const QTransform rolling = QTransform::fromTranslate(centre.x(), centre.y()).rotateRadians(-kStep / kRadius)
                                   .translate(-centre.x(), -centre.y()).translate(kStep, 0);
    nextCentre = rolling.map(centre);
    nextRim = rolling.map(rim);
    surface.DrawWheel(centre, rim);
}

} // namespace

extern "C" __attribute__((noinline)) void CountedSteps(Surface& surface, int steps)
{
    for (int step = 0; step < steps; ++step)
        OneStep(surface);
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    Surface surface;
    surface.show();
    QCoreApplication::processEvents();
    OneStep(surface);
    CountedSteps(surface, argc > 1 ? std::atoi(argv[1]) : 1);
    return 0;
}
