// SPDX-License-Identifier: MIT
#include <QtTest>
#include <bit>

#include "FloatingPointTrap.h"
#include "Graph2d_2005.h"
#include "ImageControl.h"
#include "ModelRecordings.h"
#include "PaintSpy.h"
#include "SurfacePictures.h"

namespace {

// A copy of the four coefficients, taken so that values from before a trap can still be compared
// after the window's own fields may have changed.
struct Mapping {
    double scaleX, scaleY, offsetX, offsetY;
};

Mapping MappingOf(const TDraw2D& d) { return {d.ScaleX, d.ScaleY, d.OffsetX, d.OffsetY}; }

// Gives the exact bit pattern in hex, 1.0 as 3ff0000000000000, so a failure message can tell apart
// two doubles that would print as the same decimal.
QString Bits(double x) { return QString::number(std::bit_cast<quint64>(x), 16); }

} // namespace

// A drawing window with the program's 792 x 273 surface.
class WorldWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TDraw2D> draw;
    // Returns the live pixels by reference, so each call sees the latest drawing. A test that
    // needs an earlier state has to copy the image.
    QImage& surface() { return draw->Image1->Bitmap.Pixels(); }

private slots:
    void init();

    void newSurfaceIsWhite();
    void fillStoresBlueGreenRed();
    void fillReachesTheScreenWithTheNextStroke();
    // Qt Test pairs a slot with its _data slot by name: the _data slot fills the table first, then
    // the test runs once for each row.
    void coefficients_data();
    void coefficients();
    void pixelsAcrossTheWindow_data();
    void pixelsAcrossTheWindow();
    void mapping_data();
    void mapping();
    void beforeSetWindowEverythingMapsToZero();
    void setWindowKeepsEdgeFields();
    void setWindowTraps_data();
    void setWindowTraps();
    void mappingOutsideInt32Traps();
    void horizontalLineLeavesOutItsEnd_data();
    void horizontalLineLeavesOutItsEnd();
    void startingCircleBox();
    void negativeRadiusDrawsTheSameCircle();
    void circleOutsideInt32LeavesAllUntouched();
    void lineWithFailingEnd_data();
    void lineWithFailingEnd();
};

// Qt Test runs this before each test and before each data row, so coefficients, pen and pixels
// never carry over from one row to the next.
void WorldWindowTest::init()
{
    draw = std::make_unique<TDraw2D>();
    draw->SetImageSize(792, 273);
    draw->resize(792, 273);
}

void WorldWindowTest::newSurfaceIsWhite()
{
    QCOMPARE(surface().size(), QSize(792, 273));
    QCOMPARE(surface().format(), QImage::Format_BGR888);
    QVERIFY(NonWhitePixels(surface()).isEmpty());
    QCOMPARE(draw->Panel1->size(), QSize(792, 273));
    QCOMPARE(draw->Image1->size(), QSize(792, 273));
    // init() never calls show(), so the window must have become visible through its own
    // construction or SetImageSize.
    QVERIFY(draw->isVisible());
}

void WorldWindowTest::fillStoresBlueGreenRed()
{
    draw->FillImage(255, 0, 0);
    // First, middle and last row, and likewise for the columns, so a fill that stops short at
    // either end is noticed. Pixel 791 occupies bytes 2373 to 2375 of its row.
    for (int row : {0, 136, 272}) {
        const uchar* bytes = surface().constScanLine(row);
        for (int column : {0, 400, 791})
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes + 3 * column), 3), QByteArray("\x00\x00\xff", 3));
    }
    // This compares addresses, not pixels: after a fill ScanRow still points at the last row. A
    // live copy of the surface would make scanLine() detach and return another address.
    QCOMPARE(draw->ScanRow, surface().scanLine(272));
    draw->FillImage(1, 2, 3);
    QCOMPARE(surface().pixelColor(791, 272), QColor(1, 2, 3));
}

void WorldWindowTest::fillReachesTheScreenWithTheNextStroke()
{
    // The fill asks for no repaint; the next stroke's repaint covers what the fill wrote.
    PaintSpy painted(draw->Image1);
    draw->SetWindow(0, 792, 0, 273);
    // The first paint has to arrive before the region is cleared, or it would later be mistaken
    // for a repaint caused by the fill.
    QTRY_VERIFY(!painted.region.isEmpty()); // the first showing
    painted.region = QRegion();
    draw->FillImage(0, 0, 255);
    // Runs the event loop for a while, so that a repaint requested by the fill would have time to
    // show up.
    QTest::qWait(50);
    QVERIFY(painted.region.isEmpty());
    draw->HorizontalLine(10, 11, 100, 255, 0, 0);
    // The whole surface is expected although the stroke covers a single pixel in row 173, because
    // the repaint also has to bring out the fill.
    QTRY_COMPARE(painted.region, QRegion(0, 0, 792, 273));
}

void WorldWindowTest::coefficients_data()
{
    QTest::addColumn<int>("window"); // in the model's recorded windows
    // The row carries only an index into kWindows, so a newly recorded window gets its tests
    // without further changes here.
    for (int i = 0; i < int(std::size(recorded::kWindows)); ++i)
        QTest::newRow(recorded::kWindows[i].name) << i;
}

void WorldWindowTest::coefficients()
{
    // Each coefficient to the bit, as the rules form it: extended intermediates, each
    // stored as a double before the next.
    QFETCH(int, window);
    const recorded::Window& w = recorded::kWindows[window];
    draw->SetWindow(w.x1, w.x2, w.y1, w.y2);
    const double got[4] = {draw->ScaleX, draw->ScaleY, draw->OffsetX, draw->OffsetY};
    const double wanted[4] = {w.scaleX, w.scaleY, w.offsetX, w.offsetY};
    // Compares bytes because QCOMPARE on doubles tolerates small differences, and == would accept
    // 0.0 for -0.0.
    for (int i = 0; i < 4; ++i)
        QVERIFY2(std::memcmp(&got[i], &wanted[i], sizeof got[i]) == 0,
                 qPrintable(QStringLiteral("coefficient %1: %2, the model %3").arg(i).arg(Bits(got[i]), Bits(wanted[i]))));
}

void WorldWindowTest::pixelsAcrossTheWindow_data()
{
    coefficients_data();
}

void WorldWindowTest::pixelsAcrossTheWindow()
{
    // Every pixel of the sweep, through its hash.
    QFETCH(int, window);
    const recorded::Window& w = recorded::kWindows[window];
    draw->SetWindow(w.x1, w.x2, w.y1, w.y2);
    // The sweep calls the window's own XScreen and YScreen through the lambdas, so a single pixel
    // off by one changes the hash.
    QCOMPARE(recorded::SweepHash(w, [this](double x) { return draw->XScreen(x); }, [this](double y) { return draw->YScreen(y); }),
             QByteArray(w.sweep));
}

void WorldWindowTest::mapping_data()
{
    QTest::addColumn<QList<double>>("window");
    QTest::addColumn<char>("axis");
    QTest::addColumn<double>("world");
    QTest::addColumn<int>("pixel");
    // Over 792 x 273 pixels, start gives an x scale of 792 / 10 = 79.2 and an x offset of 79.2, so
    // x = 0 falls on 79.2 and rounds to 79. The unit window has scale 1, which lets ties be
    // written directly. In mirrored the x scale is -79.2 and the offset 712.8.
    const QList<double> start{-1, 9, -0.5, 2.95}, unit{0, 792, 0, 273}, mirrored{9, -1, -0.5, 2.95};
    QTest::newRow("left edge to column 0") << start << 'x' << -1.0 << 0;
    QTest::newRow("x = 0") << start << 'x' << 0.0 << 79;
    QTest::newRow("right edge one beyond") << start << 'x' << 9.0 << 792;
    QTest::newRow("top edge to row 0") << start << 'y' << 2.95 << 0;
    QTest::newRow("y = 0") << start << 'y' << 0.0 << 233;
    QTest::newRow("bottom edge one beyond") << start << 'y' << -0.5 << 273;
    QTest::newRow("tie 0.5 to even 0") << unit << 'x' << 0.5 << 0;
    QTest::newRow("tie 1.5 to even 2") << unit << 'x' << 1.5 << 2;
    QTest::newRow("tie 2.5 to even 2") << unit << 'x' << 2.5 << 2;
    QTest::newRow("tie -1.5 to even -2") << unit << 'x' << -1.5 << -2;
    // Rows count downwards, so y = 0.5 becomes 273 - 0.5 = 272.5. The tie is resolved after the
    // flip and goes to the even 272, where rounding half up would give 273.
    QTest::newRow("row tie 272.5 to 272") << unit << 'y' << 0.5 << 272;
    QTest::newRow("row tie 271.5 to 272") << unit << 'y' << 1.5 << 272;
    QTest::newRow("row tie 0.5 to 0") << unit << 'y' << 272.5 << 0;
    QTest::newRow("mirrored right edge to 0") << mirrored << 'x' << 9.0 << 0;
    QTest::newRow("mirrored left edge to 792") << mirrored << 'x' << -1.0 << 792;
}

void WorldWindowTest::mapping()
{
    QFETCH(QList<double>, window);
    QFETCH(char, axis);
    QFETCH(double, world);
    QFETCH(int, pixel);
    draw->SetWindow(window[0], window[1], window[2], window[3]);
    QCOMPARE(axis == 'x' ? draw->XScreen(world) : draw->YScreen(world), pixel);
}

void WorldWindowTest::beforeSetWindowEverythingMapsToZero()
{
    // 3.5e9 is itself beyond int32, so a scale of 1 would already trap here.
    for (double v : {0.0, -1.0, 3.5e9, 1e300, -1e300}) {
        QCOMPARE(draw->XScreen(v), 0);
        QCOMPARE(draw->YScreen(v), 0);
    }
}

void WorldWindowTest::setWindowKeepsEdgeFields()
{
    // Four different values, none equal to the edges passed below, so an overwritten or swapped
    // field shows.
    draw->X1 = 1, draw->X2 = 2, draw->Y1 = 3, draw->Y2 = 4;
    draw->SetWindow(-1, 9, -0.5, 2.95);
    QCOMPARE(QList<double>({draw->X1, draw->X2, draw->Y1, draw->Y2}), QList<double>({1, 2, 3, 4}));
}

void WorldWindowTest::setWindowTraps_data()
{
    QTest::addColumn<QList<double>>("window");
    QTest::addColumn<QString>("trap");
    QTest::addColumn<int>("changed"); // how many coefficients took new values
    // The x scale is the first step and divides by 2 - 2, so nothing has been stored when it
    // traps.
    QTest::newRow("equal x edges") << QList<double>{2, 2, 0, 1} << "Floating point division by zero" << 0;
    // The x scale succeeds with 792 / 1 before the y division fails, hence one changed value.
    QTest::newRow("equal y edges") << QList<double>{0, 1, 3, 3} << "Floating point division by zero" << 1;
    // 792 / 1e-320 is about 8e322, beyond the largest double of about 1.8e308, though the divisor
    // is not zero.
    QTest::newRow("x scale beyond double") << QList<double>{0, 1e-320, 0, 1} << "Floating point overflow" << 0;
    QTest::newRow("y scale beyond double") << QList<double>{0, 1, 0, 1e-320} << "Floating point overflow" << 1;
}

void WorldWindowTest::setWindowTraps()
{
    QFETCH(QList<double>, window);
    QFETCH(QString, trap);
    QFETCH(int, changed);
    // Sets known old values. A new row's successful steps must produce different ones, as 792
    // differs from 79.2 here, or the comparison below would count them as unchanged.
    draw->SetWindow(-1, 9, -0.5, 2.95);
    const Mapping before = MappingOf(*draw);
    try {
        draw->SetWindow(window[0], window[1], window[2], window[3]);
        QFAIL("no trap");
    } catch (const FloatingPointTrap& t) {
        QCOMPARE(QString::fromLatin1(t.what()), trap);
    }
    const Mapping after = MappingOf(*draw);
    const double was[4] = {before.scaleX, before.scaleY, before.offsetX, before.offsetY};
    const double is[4] = {after.scaleX, after.scaleY, after.offsetX, after.offsetY};
    // Steps run in the order ScaleX, ScaleY, OffsetX, OffsetY; the failing one and the
    // later ones keep their old values.
    for (int step = 0; step < 4; ++step)
        QCOMPARE(is[step] != was[step], step < changed);
}

void WorldWindowTest::mappingOutsideInt32Traps()
{
    draw->SetWindow(-1, 9, -0.5, 2.95);
    // 30000000 * 79.2 + 79.2 is 2376000079, above the int32 limit of 2147483647. The next value,
    // 27000000, gives 2138400079.2 and still fits.
    QVERIFY_THROWS_EXCEPTION(InvalidOperation, draw->XScreen(30000000));
    QCOMPARE(draw->XScreen(27000000), 2138400079);
}

void WorldWindowTest::horizontalLineLeavesOutItsEnd_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("left to right") << 10.0 << 20.0 << 10 << 19;
    // The end is left out in drawing order, so going from 20 to 10 it is column 10 that stays
    // white.
    QTest::newRow("right to left") << 20.0 << 10.0 << 11 << 20;
}

void WorldWindowTest::horizontalLineLeavesOutItsEnd()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, first);
    QFETCH(int, last);
    // One world unit is one pixel here, and y = 100 lands on row 273 - 100 = 173.
    draw->SetWindow(0, 792, 0, 273);
    draw->HorizontalLine(from, to, 100, 255, 0, 0);
    QSet<QPoint> expected;
    for (int x = first; x <= last; ++x)
        expected.insert(QPoint(x, 173));
    QCOMPARE(NonWhitePixels(surface()), expected);
    QCOMPARE(surface().pixelColor(first, 173), QColor(255, 0, 0));
    // Red sits in the low byte of the pen colour, so 255, 0, 0 reads back as 255.
    QCOMPARE(draw->Image1->Canvas.Pen.Color, 255u);
}

void WorldWindowTest::startingCircleBox()
{
    draw->SetWindow(-1, 9, -0.5, 2.95);
    // This mode stores not (pen xor pixel). On white, blue gives not (160 xor 255) = 160, the pen
    // colour itself; a second pass gives not (160 xor 160) = 255, white again. That is why the
    // repeated circle below must erase the first one completely.
    draw->Image1->Canvas.Pen.Mode = pmNotXor;
    draw->Circle(THomPoint{4, 1, 1}, 1, 0, 0, 160);
    QRect bounds;
    for (const QPoint& p : NonWhitePixels(surface())) {
        bounds |= QRect(p, QSize(1, 1));
        QCOMPARE(surface().pixelColor(p), QColor(0, 0, 160));
    }
    // World x from 3 to 5 maps to 316.8 and 475.2, so columns 317 to 475; y from 2 to 0 maps to
    // rows 75 to 233. The right and bottom edges are left out, which leaves 474 and 232.
    QCOMPARE(bounds, QRect(QPoint(317, 75), QPoint(474, 232)));
    // Blue is the third byte: 160 * 65536 = 10485760.
    QCOMPARE(draw->Image1->Canvas.Pen.Color, 10485760u);
    draw->Circle(THomPoint{4, 1, 1}, 1, 0, 0, 160);
    QVERIFY(NonWhitePixels(surface()).isEmpty());
}

void WorldWindowTest::negativeRadiusDrawsTheSameCircle()
{
    draw->SetWindow(-1, 9, -0.5, 2.95);
    draw->Circle(THomPoint{4, 1, 1}, 1, 0, 0, 160);
    const QImage positive = surface();
    // Back to white first, or the first circle's pixels would still be there and a second call
    // that drew nothing would pass.
    draw->FillImage(255, 255, 255);
    draw->Circle(THomPoint{4, 1, 1}, -1, 0, 0, 160);
    QCOMPARE(surface(), positive);
}

void WorldWindowTest::circleOutsideInt32LeavesAllUntouched()
{
    draw->SetWindow(-1, 9, -0.5, 2.95);
    // A marker colour: it survives only if Circle maps its coordinates before it touches the pen.
    // Line works differently and sets the colour first, as lineWithFailingEnd expects.
    draw->Image1->Canvas.Pen.Color = 255;
    QVERIFY_THROWS_EXCEPTION(InvalidOperation, draw->Circle(THomPoint{30000000, 1, 1}, 1, 0, 0, 160));
    QVERIFY(NonWhitePixels(surface()).isEmpty());
    QCOMPARE(draw->Image1->Canvas.Pen.Color, 255u);
}

void WorldWindowTest::lineWithFailingEnd_data()
{
    QTest::addColumn<bool>("startFails");
    QTest::newRow("start fails: colour set, pen not moved") << true;
    QTest::newRow("end fails: pen moved to the start") << false;
}

void WorldWindowTest::lineWithFailingEnd()
{
    QFETCH(bool, startFails);
    draw->SetWindow(-1, 9, -0.5, 2.95);
    // A known pen position, so the check at the end can tell whether the start point was reached.
    draw->Image1->Canvas.MoveTo(5, 5);
    const THomPoint far{30000000, 1, 1}, near{0, 0, 1};
    QVERIFY_THROWS_EXCEPTION(InvalidOperation, draw->Line(startFails ? far : near, startFails ? near : far, 0, 0, 160));
    QVERIFY(NonWhitePixels(surface()).isEmpty());
    QCOMPARE(draw->Image1->Canvas.Pen.Color, 10485760u);
    // If the start traps, the pen stays at the marker. If only the end traps, the pen has already
    // moved to the mapped origin, 79.2 and 233.4 rounded to 79 and 233.
    QCOMPARE(draw->Image1->Canvas.PenPos(), startFails ? QPoint(5, 5) : QPoint(79, 233));
}

QTEST_MAIN(WorldWindowTest)
#include "tst_world_window.moc"
