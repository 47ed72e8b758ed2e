// SPDX-License-Identifier: MIT
#include <QRandomGenerator>
#include <QtTest>
#include <limits>

#include "Canvas.h"
#include "EllipseRaster.h"
#include "LineRaster.h"
#include "SurfacePictures.h"

namespace {

// Pen colours hold red in the lowest byte and blue in the third, so 160 shifted by 16 is the
// QColor (0, 0, 160) that the tests expect.
constexpr std::uint32_t kRed = 255, kWheelBlue = 160u << 16, kWhite = 0xFFFFFF;

// The pixels of `bitmap`, made of those of `start`.
QImage& StartWith(TSurfaceBitmap& bitmap, QImage start)
{
    // The size is read from `start` before its pixels are moved away. The returned reference is to
    // the bitmap's own image, so a caller sees what is later drawn there.
    bitmap.SetSize(start.width(), start.height());
    return bitmap.Pixels() = std::move(start);
}

// A surface with its canvas, recording the repaint requests.
struct Surface {
    // The order of these members matters: `image` refers into `bitmap`, and the canvas is built on
    // `bitmap` with a callback that appends to `requests`. A Surface must stay where it was made,
    // because the callback holds its address.
    TSurfaceBitmap bitmap;
    QImage& image;
    QList<QRect> requests;
    TCanvas canvas;
    explicit Surface(QImage start = WhiteSurface(40, 30))
        : image(StartWith(bitmap, std::move(start))), canvas(bitmap, [this](const QRect& r) { requests << r; })
    {
    }
    // Draws in copy mode unless told otherwise, while `ellipse` defaults to not-xor.
    void line(QPoint from, QPoint to, std::uint32_t color, TPenMode mode = pmCopy)
    {
        canvas.Pen = TPen{color, mode};
        canvas.MoveTo(from.x(), from.y());
        canvas.LineTo(to.x(), to.y());
    }
    // The rectangle only carries two corners, possibly swapped. QRect returns right() and bottom()
    // just as its two-point constructor got them, so the canvas receives the original coordinates.
    void ellipse(QRect corners, std::uint32_t color, TPenMode mode = pmNotXor)
    {
        canvas.Pen = TPen{color, mode};
        canvas.Ellipse(corners.left(), corners.top(), corners.right(), corners.bottom());
    }
};

} // namespace

// Checks lines and ellipses drawn by TCanvas: the pixels they cover, the colours of the copy and
// not-xor modes, clipping, and the repaint requests. Most tests draw through a Surface, whose
// image then shows the pixels and whose list holds the requested rectangles. Expected pixels come
// from tables, from the same figure drawn on a larger surface, or from the ellipse's inequality
// worked out in integers. The cases with huge coordinates also call the rasterisers directly, to
// bound the work they do.
class CanvasTest : public QObject {
    Q_OBJECT
private slots:
    void lineLeavesOutItsEndPixel_data();
    void lineLeavesOutItsEndPixel();
    void clippedFigureEqualsUnclipped_data();
    void clippedFigureEqualsUnclipped();
    void hugeCoordinatesCostNothing_data();
    void hugeCoordinatesCostNothing();
    void notXorColourAlgebra_data();
    void notXorColourAlgebra();
    void lineRequestsRepaintOfWhatItChanged_data();
    void lineRequestsRepaintOfWhatItChanged();
    void ellipseStaysInItsBox_data();
    void ellipseStaysInItsBox();
    void ellipseCoversExactlyItsInsidePixels();
    void ellipseTwiceInNotXorRestores();
    void ellipseInNotXorKeepsItsInside();
    void ellipseInCopyPaintsItsInsideWhite();
    void emptyEllipseBoxDrawsNothing();
};

void CanvasTest::lineLeavesOutItsEndPixel_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QPoint>>("covered");
    QTest::newRow("east") << QPoint(5, 5) << QPoint(8, 5) << QList<QPoint>{{5, 5}, {6, 5}, {7, 5}};
    QTest::newRow("west") << QPoint(8, 5) << QPoint(5, 5) << QList<QPoint>{{8, 5}, {7, 5}, {6, 5}};
    QTest::newRow("south") << QPoint(5, 5) << QPoint(5, 8) << QList<QPoint>{{5, 5}, {5, 6}, {5, 7}};
    QTest::newRow("north") << QPoint(5, 8) << QPoint(5, 5) << QList<QPoint>{{5, 8}, {5, 7}, {5, 6}};
    QTest::newRow("south-east") << QPoint(5, 5) << QPoint(8, 8) << QList<QPoint>{{5, 5}, {6, 6}, {7, 7}};
    QTest::newRow("north-west") << QPoint(8, 8) << QPoint(5, 5) << QList<QPoint>{{8, 8}, {7, 7}, {6, 6}};
    QTest::newRow("north-east") << QPoint(5, 8) << QPoint(8, 5) << QList<QPoint>{{5, 8}, {6, 7}, {7, 6}};
    QTest::newRow("south-west") << QPoint(8, 5) << QPoint(5, 8) << QList<QPoint>{{8, 5}, {7, 6}, {6, 7}};
    // At x = 2 the exact height is 2 / 4 = 0.5, and the half goes on to row 1. The steep row is
    // the same line with x and y exchanged.
    QTest::newRow("shallow") << QPoint(0, 0) << QPoint(4, 1) << QList<QPoint>{{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    QTest::newRow("steep") << QPoint(0, 0) << QPoint(1, 4) << QList<QPoint>{{0, 0}, {0, 1}, {1, 2}, {1, 3}};
    // Start and end coincide, and the end pixel is left out, so nothing remains.
    QTest::newRow("same pixel sets nothing") << QPoint(5, 5) << QPoint(5, 5) << QList<QPoint>{};
    // The pixels at x = -3 to -1 are clipped away; the rest must be the same as if the line had
    // been drawn whole.
    QTest::newRow("from outside") << QPoint(-3, 2) << QPoint(2, 2) << QList<QPoint>{{0, 2}, {1, 2}};
}

void CanvasTest::lineLeavesOutItsEndPixel()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, covered);
    Surface surface;
    surface.line(from, to, kRed);
    // As sets, the pixels compare without regard to the order of drawing, and a stray pixel fails
    // as surely as a missing one.
    QCOMPARE(NonWhitePixels(surface.image), QSet<QPoint>(covered.begin(), covered.end()));
    for (const QPoint& p : covered)
        QCOMPARE(surface.image.pixelColor(p), QColor(255, 0, 0));
    // The pen moves to the end point although that pixel is not drawn, so a following LineTo
    // starts by covering it.
    QCOMPARE(surface.canvas.PenPos(), to);
}

void CanvasTest::clippedFigureEqualsUnclipped_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<int>("mode");
    QTest::newRow("line") << "line" << int(pmCopy);
    QTest::newRow("ellipse, copy") << "ellipse" << int(pmCopy);
    QTest::newRow("ellipse, not-xor") << "ellipse" << int(pmNotXor);
}

void CanvasTest::clippedFigureEqualsUnclipped()
{
    // The same figures drawn on a small surface and on a large one that holds them whole:
    // inside the small surface both give the same pixels.
    QFETCH(QString, figure);
    QFETCH(int, mode);
    // A fixed seed gives the same 400 figures in every run, so a failure can be repeated.
    QRandomGenerator random(20261215);
    for (int i = 0; i < 400; ++i) {
        // The upper bound is exclusive: x runs from -60 to 99 and y from -60 to 89. Shifted by 60
        // they become 0 to 159 and 0 to 149, which just fits the large surface of 160 x 150.
        // Widening these ranges means enlarging that surface too.
        const QPoint a(random.bounded(-60, 100), random.bounded(-60, 90));
        const QPoint b(random.bounded(-60, 100), random.bounded(-60, 90));
        const QPoint shift(60, 60);
        Surface small(WhiteSurface(40, 30));
        Surface large(WhiteSurface(160, 150));
        if (figure == "line") {
            small.line(a, b, kWheelBlue, TPenMode(mode));
            large.line(a + shift, b + shift, kWheelBlue, TPenMode(mode));
        } else {
            small.ellipse(QRect(a, b), kWheelBlue, TPenMode(mode));
            large.ellipse(QRect(a + shift, b + shift), kWheelBlue, TPenMode(mode));
        }
        // The part of the large surface at (60, 60) is where the small one lies after the shift.
        QVERIFY2(small.image == large.image.copy(60, 60, 40, 30),
                 qPrintable(QStringLiteral("(%1,%2)-(%3,%4)").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y())));
    }
}

void CanvasTest::hugeCoordinatesCostNothing_data()
{
    // Each figure alone on a 792 x 273 surface, in not-xor mode, with the pixels it covers.
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QPoint>("a");
    QTest::addColumn<QPoint>("b");
    QTest::addColumn<QList<QPoint>>("covered");
    constexpr int kMin = std::numeric_limits<std::int32_t>::min(), kMax = std::numeric_limits<std::int32_t>::max();
    // Lists the covered pixels by a formula for the i-th one.
    const auto pixels = [](int count, const std::function<QPoint(int)>& pixel) {
        QList<QPoint> list;
        for (int i = 0; i < count; ++i)
            list << pixel(i);
        return list;
    };
    QTest::newRow("line along row 100") << "line" << QPoint(-2000000000, 100) << QPoint(2000000000, 100)
                                        << pixels(792, [](int i) { return QPoint(i, 100); });
    // Both ends have x = y, so the line crosses the surface on (i, i) and leaves it after its 273
    // rows.
    QTest::newRow("diagonal between the int32 corners") << "line" << QPoint(kMin, kMin) << QPoint(kMax, kMax)
                                                        << pixels(273, [](int i) { return QPoint(i, i); });
    // Along this line x + y = -1, so no pixel has both coordinates at 0 or above.
    QTest::newRow("other diagonal, passing the surface by") << "line" << QPoint(kMax, kMin) << QPoint(kMin, kMax)
                                                            << QList<QPoint>{};
    // Here x + y = 500, so row i is crossed at column 500 - i, from column 500 down to 228.
    QTest::newRow("other diagonal through column 500 of row 0")
        << "line" << QPoint(kMax, 500 - kMax) << QPoint(500 - kMax, kMax)
        << pixels(273, [](int i) { return QPoint(500 - i, i); });
    // Its steps' rows need more than 64 bits on the way: 3 (j + 2^31) / 4, rounded half up.
    QTest::newRow("slope of 3 / 4 from the int32 corner")
        << "line" << QPoint(kMin, -1610612736) << QPoint(2147483644, 1610612733)
        << pixels(364, [](int j) { return QPoint(j, (3 * j + 2) / 4); });
    // The ellipse is centred on column 400 with half-axes of 10^9. At 400 columns from the centre
    // its edge has dropped by about 400^2 / (2 * 10^9) = 0.00008 of a pixel, so the outline fills
    // row 100 across the whole surface.
    QTest::newRow("ellipse topped at row 100") << "ellipse" << QPoint(-1000000000 + 400, 100)
                                               << QPoint(1000000000 + 400, 2000000100)
                                               << pixels(792, [](int i) { return QPoint(i, 100); });
    // The same flat arc turned on its side: rows lie at most 136 from the centre, so the outline
    // stays in column 10.
    QTest::newRow("ellipse with its left side at column 10")
        << "ellipse" << QPoint(10, 136 - 1000000000) << QPoint(2000000010, 136 + 1000000000)
        << pixels(273, [](int i) { return QPoint(10, i); });
}

void CanvasTest::hugeCoordinatesCostNothing()
{
    // Walked pixel by pixel, these would take minutes. The rasterisers clip first: a line
    // takes one step for each pixel it covers on the surface, and an ellipse visits each
    // pixel of the surface at most once.
    QFETCH(QString, figure);
    QFETCH(QPoint, a);
    QFETCH(QPoint, b);
    QFETCH(QList<QPoint>, covered);
    Surface surface(WhiteSurface(792, 273));
    const QSize size = surface.image.size();
    if (figure == "line") {
        // Both steps are inclusive. For a line that misses the surface the count must come out as
        // 0, so the plan must then give a lastStep one below its firstStep.
        const LineWalk walk = PlanLineWalk(a, b, size);
        QCOMPARE(walk.lastStep - walk.firstStep + 1, std::int64_t(covered.size()));
        surface.line(a, b, kRed, pmNotXor);
    } else {
        const QRect box(a, b);
        // Thrown to end the walk at the first pixel visited beyond the surface or twice.
        struct VisitBeyond {};
        QSet<QPoint> visited;
        try {
            // The callback gets a row and an inclusive span of columns. Its last argument does not
            // matter here, since inside and outline pixels both count as visits.
            WalkEllipse(box.left(), box.top(), box.right(), box.bottom(), size, [&](int y, int x0, int x1, bool) {
                for (int x = x0; x <= x1; ++x) {
                    // Checking before inserting stops a runaway walk at its first wrong pixel, so
                    // at most 792 * 273 = 216216 visits are recorded.
                    if (!QRect(QPoint(), size).contains(x, y) || visited.contains(QPoint(x, y)))
                        throw VisitBeyond{};
                    visited.insert(QPoint(x, y));
                }
            });
        } catch (const VisitBeyond&) {
            // QFAIL returns from the function it stands in; inside the callback it would leave
            // only the callback, and the walk would go on. Hence the exception.
            QFAIL("a pixel visited beyond the surface, or twice");
        }
        // The canvas draws only after the bare walk has proved to be bounded.
        surface.ellipse(box, kWheelBlue);
    }
    QCOMPARE(NonWhitePixels(surface.image), QSet<QPoint>(covered.begin(), covered.end()));
}

void CanvasTest::notXorColourAlgebra_data()
{
    QTest::addColumn<QColor>("pixel");
    QTest::addColumn<std::uint32_t>("pen");
    QTest::addColumn<QColor>("result");
    // The mode gives NOT (pixel XOR pen) in each channel. On red, the wheel's blue gives red 255
    // to 0, green 0 to 255, and blue to 255 - 160 = 95.
    QTest::newRow("wheel on white shows the wheel") << QColor(Qt::white) << kWheelBlue << QColor(0, 0, 160);
    QTest::newRow("wheel on red") << QColor(255, 0, 0) << kWheelBlue << QColor(0, 255, 95);
    QTest::newRow("wheel on wheel gives white") << QColor(0, 0, 160) << kWheelBlue << QColor(Qt::white);
    // A white pen flips all bits and the NOT flips them back.
    QTest::newRow("white changes nothing") << QColor(12, 34, 56) << kWhite << QColor(12, 34, 56);
}

void CanvasTest::notXorColourAlgebra()
{
    QFETCH(QColor, pixel);
    QFETCH(std::uint32_t, pen);
    QFETCH(QColor, result);
    QImage start(10, 3, QImage::Format_BGR888);
    start.fill(pixel);
    Surface surface(start);
    surface.line(QPoint(2, 1), QPoint(6, 1), pen, pmNotXor);
    QCOMPARE(surface.image.pixelColor(2, 1), result);
    QCOMPARE(surface.image.pixelColor(5, 1), result);
    // The end pixel keeps its colour, as in copy mode.
    QCOMPARE(surface.image.pixelColor(6, 1), pixel);
    // The same line drawn again must bring back the starting picture, since NOT (NOT (p XOR c) XOR
    // c) = p.
    surface.line(QPoint(2, 1), QPoint(6, 1), pen, pmNotXor);
    QCOMPARE(surface.image, start);
}

void CanvasTest::lineRequestsRepaintOfWhatItChanged_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("changed");
    QTest::newRow("down") << QPoint(3, 4) << QPoint(3, 10) << QRect(3, 4, 1, 6);
    // The end (10, 5) is left out, so the last pixel lies in row 6, where x is 10.5 and is taken
    // as 10. The rectangle thus spans columns 10 to 20 and rows 6 to 25.
    QTest::newRow("up and left, a regression: the rectangle lost its ends")
        << QPoint(20, 25) << QPoint(10, 5) << QRect(10, 6, 11, 20);
    // Column 30 belongs to the end pixel, which leaves columns 2 to 29; rows 14 to 20 are all
    // reached.
    QTest::newRow("right and up") << QPoint(2, 20) << QPoint(30, 14) << QRect(2, 14, 28, 7);
    QTest::newRow("clipped to the surface") << QPoint(-10, 3) << QPoint(100, 3) << QRect(0, 3, 40, 1);
    // One request is still expected, with an empty rectangle.
    QTest::newRow("nothing for the same pixel") << QPoint(7, 7) << QPoint(7, 7) << QRect();
}

void CanvasTest::lineRequestsRepaintOfWhatItChanged()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, changed);
    Surface surface;
    surface.canvas.MoveTo(from.x(), from.y());
    // Moving the pen changes no pixel and must ask for no repaint.
    QVERIFY(surface.requests.isEmpty());
    surface.canvas.LineTo(to.x(), to.y());
    // Exactly one request per line, however many pixels it has.
    QCOMPARE(surface.requests, QList<QRect>{changed});
    QRect covered;
    for (const QPoint& p : NonWhitePixels(surface.image))
        covered |= QRect(p, QSize(1, 1));
    // The rectangle must be tight: one too small would leave old pixels in the window, and one too
    // large would repaint more than changed.
    QCOMPARE(covered, changed);
}

void CanvasTest::ellipseStaysInItsBox_data()
{
    QTest::addColumn<QRect>("corners");
    QTest::addColumn<QRect>("box");
    // The right and bottom coordinates are exclusive: from 317 to 475 the box is 158 wide and its
    // last column is 474. Swapped corners give the same box.
    QTest::newRow("wheel at start, corners swapped") << QRect(QPoint(475, 75), QPoint(317, 233)) << QRect(317, 75, 158, 158);
    QTest::newRow("flat") << QRect(QPoint(20, 20), QPoint(52, 24)) << QRect(20, 20, 32, 4);
    QTest::newRow("tall") << QRect(QPoint(30, 10), QPoint(26, 70)) << QRect(26, 10, 4, 60);
    QTest::newRow("reaching off the surface") << QRect(QPoint(-50, -40), QPoint(100, 90)) << QRect(-50, -40, 150, 130);
}

void CanvasTest::ellipseStaysInItsBox()
{
    QFETCH(QRect, corners);
    QFETCH(QRect, box);
    Surface surface(WhiteSurface(792, 273));
    surface.ellipse(corners, kWheelBlue);
    const QSet<QPoint> pixels = NonWhitePixels(surface.image);
    QVERIFY(!pixels.isEmpty());
    QRect bounds;
    for (const QPoint& p : pixels)
        bounds |= QRect(p, QSize(1, 1));
    // Equality demands that the outline touch all four sides of the visible part of the box, not
    // merely stay within it.
    QCOMPARE(bounds, box & surface.image.rect());
}

// Every box up to 40 x 40 against the rule itself: a pixel is inside when the ellipse's
// interior reaches into its square, and it is outline when a neighbour is not inside.
void CanvasTest::ellipseCoversExactlyItsInsidePixels()
{
    for (int w = 1; w <= 40; ++w) {
        for (int h = 1; h <= 40; ++h) {
            const auto inside = [w, h](int x, int y) {
                // Pixels beyond the box count as not inside, which makes those inside pixels that
                // lie on its border part of the outline.
                if (x < 0 || y < 0 || x >= w || y >= h)
                    return false;
                // Doubled coordinates about the centre; the pixel's point nearest to it.
                const long long X = std::max(std::abs(2LL * x + 1 - w) - 1, 0LL);
                // In doubled coordinates a pixel reaches 1 to either side of its centre, so its
                // nearest point is 1 closer, or 0 where it spans the middle. For h = 10, row 0
                // gives |1 - 10| - 1 = 8.
                const long long Y = std::max(std::abs(2LL * y + 1 - h) - 1, 0LL);
                // This is (X / w)^2 + (Y / h)^2 < 1 multiplied out, so integers decide it exactly.
                // In a 10 x 10 box the corner pixel has X = Y = 8, and 6400 + 6400 is not below
                // 10000, so it is outside.
                return X * X * h * h + Y * Y * w * w < 1LL * w * w * h * h;
            };
            // The margin of two pixels on every side lets the loops below catch anything drawn
            // outside the box.
            Surface surface(WhiteSurface(w + 4, h + 4));
            surface.ellipse(QRect(QPoint(2, 2), QPoint(2 + w, 2 + h)), kWheelBlue, pmCopy);
            for (int y = -2; y < h + 2; ++y) {
                for (int x = -2; x < w + 2; ++x) {
                    // Only the four side neighbours count; a pixel that touches the outside just
                    // at a corner is not outline.
                    const bool outline = inside(x, y)
                        && !(inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) && inside(x, y + 1));
                    const QColor expected = outline ? QColor(0, 0, 160) : QColor(Qt::white);
                    if (surface.image.pixelColor(x + 2, y + 2) != expected)
                        QFAIL(qPrintable(QString("box %1 x %2, pixel (%3, %4)").arg(w).arg(h).arg(x).arg(y)));
                }
            }
        }
    }
}

void CanvasTest::ellipseTwiceInNotXorRestores()
{
    // The red row makes the background uneven, so restoring it differs from merely painting white.
    QImage start = WhiteSurface(120, 90);
    for (int x = 0; x < 120; ++x)
        start.setPixelColor(x, 45, QColor(255, 0, 0));
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        Surface surface(start);
        // The corners come in any order and may lie up to 20 pixels off the surface, so swapped,
        // clipped and empty boxes can all occur.
        const QRect corners(QPoint(random.bounded(-20, 140), random.bounded(-20, 110)),
                            QPoint(random.bounded(-20, 140), random.bounded(-20, 110)));
        surface.ellipse(corners, kWheelBlue);
        surface.ellipse(corners, kWheelBlue);
        QVERIFY(surface.image == start);
    }
}

void CanvasTest::ellipseInNotXorKeepsItsInside()
{
    QImage start = WhiteSurface(60, 60);
    for (int x = 0; x < 60; ++x)
        start.setPixelColor(x, 30, QColor(255, 0, 0));
    Surface surface(start);
    surface.ellipse(QRect(QPoint(10, 10), QPoint(50, 50)), kWheelBlue);
    // The red row shows through the middle: in this mode the inside is left alone, not filled.
    QCOMPARE(surface.image.pixelColor(30, 30), QColor(255, 0, 0));
    QCOMPARE(surface.image.pixelColor(30, 20), QColor(Qt::white));
    QCOMPARE(surface.image.pixelColor(30, 10), QColor(0, 0, 160));
    // Where the outline crosses the red row its colour is the not-xor of both, (0, 255, 95), and
    // not the pen's blue.
    QCOMPARE(surface.image.pixelColor(10, 30), QColor(0, 255, 95));
}

void CanvasTest::ellipseInCopyPaintsItsInsideWhite()
{
    QImage start(60, 60, QImage::Format_BGR888);
    start.fill(QColor(255, 0, 0));
    Surface surface(start);
    surface.ellipse(QRect(QPoint(10, 10), QPoint(50, 50)), kWheelBlue, pmCopy);
    // In copy mode the inside is painted over, so the red background disappears within the outline
    // but stays at (5, 5), outside the box.
    QCOMPARE(surface.image.pixelColor(30, 30), QColor(Qt::white));
    QCOMPARE(surface.image.pixelColor(30, 10), QColor(0, 0, 160));
    QCOMPARE(surface.image.pixelColor(5, 5), QColor(255, 0, 0));
}

void CanvasTest::emptyEllipseBoxDrawsNothing()
{
    Surface surface;
    // The right and bottom edges are exclusive, so equal left and right coordinates hold no
    // column, and equal top and bottom ones below hold no row.
    surface.ellipse(QRect(QPoint(10, 10), QPoint(10, 20)), kWheelBlue);
    surface.ellipse(QRect(QPoint(5, 7), QPoint(15, 7)), kWheelBlue);
    QVERIFY(NonWhitePixels(surface.image).isEmpty());
}

QTEST_MAIN(CanvasTest)
#include "tst_canvas.moc"
