// SPDX-License-Identifier: MIT

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include "DemonstrationState.h"
#include "ImageControl.h"
#include "ModelRecordings.h"
#include "Near.h"
#include "PanelFixture.h"
#include "StackLimit.h"
#include "SurfacePictures.h"
#include "TickPacing.h"
#include "WheelFigure.h"

namespace {

const QColor kRed(255, 0, 0), kWheelBlue(0, 0, 160), kWhite(Qt::white);

// The surface with nothing but the base line of the starting window (row 233).
QImage BaseLineOnly()
{
    QImage image = WhiteSurface(792, 273);
    for (int x = 0; x < 792; ++x)
        image.setPixelColor(x, 233, kRed);
    return image;
}

void DrawWheelAt(const THomPoint& centre, const THomPoint& rim)
{
    DrawWheel(centre, rim, 0, 0, 160);
}

THomPoint HomPointOf(const recorded::Point& p) { return {p.x, p.y, p.w}; }

// The wheel's centre and rim point after `steps` rolling steps from the start of a run
// with the starting values, by the model of the rules.
std::pair<THomPoint, THomPoint> PositionAfter(int steps)
{
    const recorded::Roll roll = recorded::Find(recorded::kRolls, recorded::Steps{steps});
    return {HomPointOf(roll.centre), HomPointOf(roll.rim)};
}

// The top edge by the model of the rules, for the edges as the rule reads the fields.
double TopEdge(double left, double right, double bottom)
{
    return recorded::Find(recorded::kTopEdges, recorded::Edges{left, right, bottom}).top;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A click as the window system delivers it: a press and a release, queued.
void PostClick(QWidget* button)
{
    const QPointF centre = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(centre);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QCoreApplication::postEvent(button, new QMouseEvent(type, centre, global, Qt::LeftButton, held, Qt::NoModifier));
    }
}

// How close a place in the world is to its exact value, also after a hundred rolling
// steps have gathered their rounding.
constexpr double kWorldTolerance = 1e-9;

} // namespace

class DemonstrationTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PanelFixture> fixture;
    TControl_Panel* panel() { return Control_Panel; }
    QImage& surface() { return PanelFixture::Surface(); }

    void clickWithInstantTicks(QPushButton* button)
    {
        PanelFixture::WithInstantTicks([button] { QTest::mouseClick(button, Qt::LeftButton); });
    }

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    // The top edge.
    void topEdgeFollowsTheEdges_data();
    void topEdgeFollowsTheEdges();
    void leavingAnEdgeFieldRecomputes_data();
    void leavingAnEdgeFieldRecomputes();
    void topEdgeFollowsTheClientArea_data();
    void topEdgeFollowsTheClientArea();
    void leavingTheRadiusRecomputesNothing();
    void anotherWindowTakingTheFocusRecomputesNothing();
    void valueBeyondDoubleIsReportedAndStopsReading();
    void startWithFocusInAFieldUsesTheNewTopEdge();

    // The wheel and Setting.
    void wheelExamplePixels();
    void settingPicture();
    void settingIsTheSameWhateverCameBefore();
    void settingWithEqualEdgesFillsThenReports();

    // Start.
    void firstStartLeavesBaseLineAndFinalWheel();
    void startAfterSettingKeepsTheStartMark();
    void twoStartsInARowLeaveNoWheelAtTheEnd();
    void rollingEnds_data();
    void rollingEnds();
    void zeroRadiusDrawsAPointThenReports();
    void equalEdgesReportBeforeDrawing();
    void nestedStartSharesTheRun();
    void aStormOfStartsNestsNoDeeperThanTheStackAllows();
    void nestingTheStackAllows_data();
    void nestingTheStackAllows();
    void settingDuringARun();

    // Pacing.
    void tickBeforeTheWaitDoesNotEndIt();
};

void DemonstrationTest::init()
{
    fixture = std::make_unique<PanelFixture>();
    Radius = 0;
    Center = NextCenter = THomPoint{};
    RollMatrix = TMatrix3{};
    TickFlag = false;
    RunsUnderWay = 0;
}

void DemonstrationTest::topEdgeFollowsTheEdges_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("bottom");
    QTest::addColumn<double>("top"); // for the edges as the rule reads the three fields
    QTest::addColumn<QString>("shown");
    QTest::newRow("starting values") << "-1" << "9" << "-0.5" << TopEdge(-1, 9, -0.5) << "2.95";
    QTest::newRow("right edge 10") << "-1" << "10" << "-0.5" << TopEdge(-1, 10, -0.5) << "3.29";
    QTest::newRow("mirrored") << "9" << "-1" << "-0.5" << TopEdge(9, -1, -0.5) << "-3.95";
    QTest::newRow("negative near zero") << "-1" << "9" << "-3.45" << TopEdge(-1, 9, -3.45) << "-0.00";
    QTest::newRow("equal edges") << "2" << "2" << "1.25" << TopEdge(2, 2, 1.25) << "1.25";
    QTest::newRow("malformed reads by the rule") << "abc" << "1.5x" << " -1" << TopEdge(0, 15, -1) << "4.17";
    // Wider than the field, which shows them from their first character.
    QTest::newRow("wider than the field") << "-1" << "999999" << "-0.5" << TopEdge(-1, 999999, -0.5) << "344696.47";
    QTest::newRow("exponent form") << "-1.4e308" << "1.5e308" << "0" << TopEdge(-1.4e308, 1.5e308, 0) << " 1.0E+0308";
}

void DemonstrationTest::topEdgeFollowsTheEdges()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, bottom);
    QFETCH(double, top);
    QFETCH(QString, shown);
    PanelFixture::Type(panel()->EditX1, left);
    PanelFixture::Type(panel()->EditX2, right);
    PanelFixture::Type(panel()->EditY1, bottom);
    QTest::keyClick(panel()->EditY1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), panel()->EditR);
    QVERIFY2(SameBits(Draw2D->Y2, top), qPrintable(QString::number(Draw2D->Y2, 'g', 17) + ", the model " + QString::number(top, 'g', 17)));
    QCOMPARE(panel()->EditY2->text(), shown);
    QCOMPARE(panel()->EditY2->toolTip(), shown);
    QVERIFY2(panel()->EditY2->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 5, "the text is scrolled past its start");
    QCOMPARE(Draw2D->ScaleX, 0.0); // the mapping is not touched
    QVERIFY(fixture->errorBoxes.isEmpty());
}

void DemonstrationTest::leavingAnEdgeFieldRecomputes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Tab") << "tab";
    QTest::newRow("Shift+Tab") << "backtab";
    QTest::newRow("click on another edit") << "edit";
    QTest::newRow("click on the track bar") << "track bar";
    QTest::newRow("click on Setting") << "setting";
}

void DemonstrationTest::leavingAnEdgeFieldRecomputes()
{
    QFETCH(QString, how);
    panel()->EditX2->setText("10");
    panel()->EditX2->setFocus(Qt::MouseFocusReason);
    QCOMPARE(panel()->EditY2->text(), QStringLiteral("2.95"));
    if (how == "tab")
        QTest::keyClick(panel()->EditX2, Qt::Key_Tab);
    else if (how == "backtab")
        QTest::keyClick(panel()->EditX2, Qt::Key_Backtab, Qt::ShiftModifier);
    else if (how == "edit")
        QTest::mouseClick(panel()->EditR, Qt::LeftButton);
    else if (how == "track bar")
        QTest::mouseClick(panel()->TrackBar1, Qt::LeftButton, {}, QPoint(22, 5));
    else
        QTest::mouseClick(panel()->Button2, Qt::LeftButton);
    QVERIFY(QApplication::focusWidget() != panel()->EditX2);
    QCOMPARE(panel()->EditY2->text(), QStringLiteral("3.29"));
}

// The starting edges (-1, 9, -0.5) on client areas other than the surface's 792 x 273: the
// top edge is -0.5 + 10 * height / width, exact where that quotient is a short binary
// fraction; 2.23 is 2.73 rounded to 64 bits, 0.5 taken away, and stored.
void DemonstrationTest::topEdgeFollowsTheClientArea_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<double>("top");
    QTest::addColumn<QString>("shown");
    QTest::newRow("taller") << QSize(792, 396) << 4.5 << "4.50";
    QTest::newRow("wider") << QSize(1092, 273) << 2.0 << "2.00";
    QTest::newRow("narrower") << QSize(420, 273) << 6.0 << "6.00";
    QTest::newRow("narrower and taller") << QSize(600, 300) << 4.5 << "4.50";
    QTest::newRow("wider by a width that leaves a remainder") << QSize(1000, 273) << 0x1.1d70a3d70a3d7p+1 << "2.23";
}

void DemonstrationTest::topEdgeFollowsTheClientArea()
{
    QFETCH(QSize, client);
    QFETCH(double, top);
    QFETCH(QString, shown);
    Draw2D->resize(client); // the surface stays 792 x 273
    panel()->EditX1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(panel()->EditX1, Qt::Key_Tab);
    QVERIFY2(SameBits(Draw2D->Y2, top), qPrintable(QString::number(Draw2D->Y2, 'g', 17)));
    QCOMPARE(panel()->EditY2->text(), shown);
    QCOMPARE(PanelFixture::Surface().size(), QSize(792, 273));
}

void DemonstrationTest::leavingTheRadiusRecomputesNothing()
{
    panel()->EditX2->setText("10"); // changed without leaving the field
    PanelFixture::Type(panel()->EditR, "3");
    QTest::keyClick(panel()->EditR, Qt::Key_Tab);
    QCOMPARE(panel()->EditY2->text(), QStringLiteral("2.95"));
    QCOMPARE(Draw2D->X2, 0.0);
}

void DemonstrationTest::anotherWindowTakingTheFocusRecomputesNothing()
{
    PanelFixture::Type(panel()->EditX2, "10");
    // Not qWaitForWindowActive: the drawing window counts as active while the panel it owns
    // is, so that would not wait at all.
    Draw2D->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), Draw2D);
    QCOMPARE(panel()->EditY2->text(), QStringLiteral("2.95"));
    // Back in the panel, moving on from the field recomputes.
    panel()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), panel());
    panel()->EditX2->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(panel()->EditY1, Qt::LeftButton);
    QCOMPARE(panel()->EditY2->text(), QStringLiteral("3.29"));
}

void DemonstrationTest::valueBeyondDoubleIsReportedAndStopsReading()
{
    panel()->EditY1->setText("7");
    panel()->EditX2->setText("1e400");
    panel()->EditX1->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(panel()->EditX1, Qt::Key_Tab);
    QCOMPARE(fixture->errorBoxes, QStringList{"tst_demonstration|Floating point overflow."});
    QCOMPARE(Draw2D->X1, -1.0);
    QCOMPARE(Draw2D->Y1, 0.0); // not read after the trap
    QCOMPARE(panel()->EditY2->text(), QStringLiteral("2.95"));
}

void DemonstrationTest::startWithFocusInAFieldUsesTheNewTopEdge()
{
    PanelFixture::Type(panel()->EditX2, "10");
    clickWithInstantTicks(panel()->Start_Button);
    QCOMPARE(panel()->EditY2->text(), QStringLiteral("3.29"));
    QCOMPARE(Draw2D->Y2, 3.29); // the run reads the two-decimal text
    QCOMPARE(Draw2D->ScaleY, 273 / 3.79);
}

void DemonstrationTest::wheelExamplePixels()
{
    Draw2D->SetWindow(-1, 9, -0.5, 2.95);
    Draw2D->Image1->Canvas.Pen.Mode = pmNotXor;
    DrawWheelAt(THomPoint{0, 1, 1}, THomPoint{1, 1, 1});
    QCOMPARE(surface().pixelColor(79, 154), kWhite); // where the diameters cross
    QCOMPARE(surface().pixelColor(79, 75), kWhite);  // where a diameter meets the rim
    for (QPoint p : {QPoint(78, 154), QPoint(80, 154), QPoint(79, 153), QPoint(79, 155), QPoint(158, 154), QPoint(79, 76)})
        QCOMPARE(surface().pixelColor(p), kWheelBlue);
    QRect bounds;
    for (int y = 0; y < 273; ++y)
        for (int x = 0; x < 792; ++x)
            if (surface().pixelColor(x, y) != kWhite)
                bounds |= QRect(x, y, 1, 1);
    QCOMPARE(bounds, QRect(QPoint(0, 75), QPoint(158, 232)));
    DrawWheelAt(THomPoint{0, 1, 1}, THomPoint{1, 1, 1});
    QCOMPARE(surface(), WhiteSurface(792, 273));
}

void DemonstrationTest::settingPicture()
{
    QTest::mouseClick(panel()->Button2, Qt::LeftButton);
    QCOMPARE(Draw2D->Image1->Canvas.Pen.Mode, pmNotXor);
    QCOMPARE(Radius, 1.0);
    // -1 + 1 and -1 + 2 · 1: exact.
    QVERIFY(Center.x == 0 && Center.y == 1 && Center.w == 1);
    QVERIFY(Draw2D->RimPoint.x == 1 && Draw2D->RimPoint.y == 1);
    QCOMPARE(surface().pixelColor(79, 154), kWhite);
    QCOMPARE(surface().pixelColor(79, 100), kWheelBlue);
    QImage withoutWheel = surface();
    DrawWheelAt(Center, Draw2D->RimPoint);
    QCOMPARE(surface(), BaseLineOnly());
    QVERIFY(withoutWheel != surface());
    QVERIFY(fixture->errorBoxes.isEmpty());
}

void DemonstrationTest::settingIsTheSameWhateverCameBefore()
{
    QTest::mouseClick(panel()->Button2, Qt::LeftButton);
    const QImage first = surface();
    clickWithInstantTicks(panel()->Start_Button);
    QTest::mouseClick(panel()->Button2, Qt::LeftButton);
    QCOMPARE(surface(), first);
    QTest::mouseClick(panel()->Button2, Qt::LeftButton);
    QCOMPARE(surface(), first);
}

void DemonstrationTest::settingWithEqualEdgesFillsThenReports()
{
    QTest::mouseClick(panel()->Button2, Qt::LeftButton);
    const THomPoint centre = Center;
    panel()->EditX2->setText("-1");
    panel()->EditR->setText("2");
    QTest::mouseClick(panel()->Button2, Qt::LeftButton);
    QCOMPARE(fixture->errorBoxes, QStringList{"tst_demonstration|Floating point division by zero."});
    QCOMPARE(surface(), WhiteSurface(792, 273));
    QCOMPARE(Draw2D->X2, -1.0);
    QCOMPARE(Radius, 1.0);
    QCOMPARE(Center.x, centre.x);
    // Repeating the action shows the same box again.
    QTest::mouseClick(panel()->Button2, Qt::LeftButton);
    QCOMPARE(fixture->errorBoxes.size(), 2);
}

void DemonstrationTest::firstStartLeavesBaseLineAndFinalWheel()
{
    clickWithInstantTicks(panel()->Start_Button);
    QVERIFY(fixture->errorBoxes.isEmpty());
    const auto [centre, rim] = PositionAfter(100);
    QCOMPARE(Center.x, centre.x);
    QCOMPARE(Center.y, centre.y);
    QVERIFY(std::fabs(Center.x - 8) < 1e-12); // the meaning of the run: its end, up to rounding
    QCOMPARE(NextCenter.x, Center.x);
    QCOMPARE(Draw2D->RimPoint.x, rim.x);
    QCOMPARE(Draw2D->NextRimPoint.y, rim.y);
    QVERIFY(surface() != BaseLineOnly());
    DrawWheelAt(Center, Draw2D->RimPoint);
    QCOMPARE(surface(), BaseLineOnly());
}

void DemonstrationTest::startAfterSettingKeepsTheStartMark()
{
    QTest::mouseClick(panel()->Button2, Qt::LeftButton);
    const QImage settingPicture = surface();
    clickWithInstantTicks(panel()->Start_Button);
    DrawWheelAt(Center, Draw2D->RimPoint);
    QCOMPARE(surface(), settingPicture);
}

void DemonstrationTest::twoStartsInARowLeaveNoWheelAtTheEnd()
{
    clickWithInstantTicks(panel()->Start_Button);
    clickWithInstantTicks(panel()->Start_Button);
    QCOMPARE(surface(), BaseLineOnly());
    clickWithInstantTicks(panel()->Start_Button);
    QVERIFY(surface() != BaseLineOnly());
}

void DemonstrationTest::rollingEnds_data()
{
    QTest::addColumn<QString>("radius");
    QTest::addColumn<double>("startX");
    QTest::addColumn<double>("endX");
    QTest::addColumn<double>("centreY");
    QTest::newRow("Step 0: the wheel stays") << "5" << 4.0 << 4.0 << 5.0;
    QTest::newRow("negative Step: rolls left") << "6" << 5.0 << 3.0 << 6.0;
    QTest::newRow("negative radius: hangs below") << "-1" << -2.0 << 10.0 << -1.0;
}

void DemonstrationTest::rollingEnds()
{
    QFETCH(QString, radius);
    QFETCH(double, startX);
    QFETCH(double, endX);
    QFETCH(double, centreY);
    panel()->EditR->setText(radius);
    QList<double> xs;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] { xs << Center.x; });
    watch.start(0);
    clickWithInstantTicks(panel()->Start_Button);
    QVERIFY(fixture->errorBoxes.isEmpty());
    QVERIFY(!xs.isEmpty());
    QVERIFY2(Near(xs.first(), startX, kWorldTolerance), qPrintable(QString::number(xs.first())));
    QVERIFY2(Near(Center.x, endX, kWorldTolerance), qPrintable(QString::number(Center.x)));
    QVERIFY(Near(Center.y, centreY, kWorldTolerance));
    DrawWheelAt(Center, Draw2D->RimPoint);
    QCOMPARE(surface(), BaseLineOnly());
}

void DemonstrationTest::zeroRadiusDrawsAPointThenReports()
{
    NextCenter = THomPoint{7, 7, 7};
    panel()->EditR->setText("0");
    clickWithInstantTicks(panel()->Start_Button);
    QCOMPARE(fixture->errorBoxes, QStringList{"tst_demonstration|Floating point division by zero."});
    QCOMPARE(Center.x, -1.0);
    QCOMPARE(Center.y, 0.0);
    QCOMPARE(Draw2D->RimPoint.x, -1.0);
    QCOMPARE(NextCenter.x, 7.0); // the rolling step trapped before writing anything
    QCOMPARE(surface().pixelColor(400, 233), kRed);
}

void DemonstrationTest::equalEdgesReportBeforeDrawing()
{
    Radius = 3;
    panel()->EditX2->setText("-1");
    Draw2D->hide();
    clickWithInstantTicks(panel()->Start_Button);
    QCOMPARE(fixture->errorBoxes, QStringList{"tst_demonstration|Floating point division by zero."});
    QVERIFY(Draw2D->isVisible());
    QCOMPARE(Draw2D->X2, -1.0);
    QCOMPARE(Radius, 3.0);
    QCOMPARE(surface(), WhiteSurface(792, 273));
}

void DemonstrationTest::nestedStartSharesTheRun()
{
    // The nested run rolls the wheel to the right end; the outer run then takes over from
    // there with its remaining 89 steps. Its wheel at position 10 is never taken off.
    PanelFixture::StartWithClickAfterTicks(panel()->Start_Button, recorded::kNestedAtWait - 1); // after ten ticks: in the wait of the eleventh step
    QVERIFY(fixture->errorBoxes.isEmpty());
    const recorded::Point model = recorded::kNestedRunCentre;
    QVERIFY2(SameBits(Center.x, model.x) && SameBits(Center.y, model.y), qPrintable(QString::number(Center.x, 'g', 17)));
    DrawWheelAt(Center, Draw2D->RimPoint);
    const auto [centre, rim] = PositionAfter(10);
    DrawWheelAt(centre, rim);
    QCOMPARE(surface(), BaseLineOnly());
}

// Run under several stack limits, the sanitizers' builds included.
void DemonstrationTest::aStormOfStartsNestsNoDeeperThanTheStackAllows()
{
    // A click on Start at each of the first 300 ticks: each is taken inside the wait of the
    // innermost run, so the runs nest until the bound, and the later clicks are ignored.
    int deepest = 0, clicks = 0;
    QTimer ticks;
    connect(&ticks, &QTimer::timeout, [&] {
        deepest = std::max(deepest, RunsUnderWay);
        if (clicks++ < 300)
            PostClick(panel()->Start_Button);
        Guarded([] { Control_Panel->Timer1Timer(nullptr); });
    });
    ticks.start(0);
    QTest::mouseClick(panel()->Start_Button, Qt::LeftButton);
    QCOMPARE(deepest, DeepestNesting);
    QCOMPARE(RunsUnderWay, 0);
    QVERIFY(fixture->errorBoxes.isEmpty());
}

void DemonstrationTest::nestingTheStackAllows_data()
{
    QTest::addColumn<quint64>("limit");
    QTest::addColumn<int>("deepest");
    constexpr quint64 kKiB = 1024;
    QTest::newRow("no limit") << quint64(kNoStackLimit) << 256;
    QTest::newRow("the usual 8 MiB") << 8192 * kKiB << 256;
    QTest::newRow("a quarter of it") << 2048 * kKiB << 256;
    QTest::newRow("768 KiB, as some desktops give") << 768 * kKiB << 85;
    QTest::newRow("512 KiB") << 512 * kKiB << 42;
    QTest::newRow("too small for any nesting") << 128 * kKiB << 1;
    QTest::newRow("none at all") << quint64(0) << 1;
}

void DemonstrationTest::nestingTheStackAllows()
{
    QFETCH(quint64, limit);
    QFETCH(int, deepest);
    QCOMPARE(NestingTheStackAllows(limit), deepest);
}

void DemonstrationTest::settingDuringARun()
{
    // Setting clears the picture and draws the start wheel, which the run's next erase
    // takes off; the run goes on from its own next position.
    PanelFixture::StartWithClickAfterTicks(panel()->Button2, 10);
    QVERIFY(fixture->errorBoxes.isEmpty());
    QVERIFY(std::fabs(Center.x - 8) < 1e-9);
    DrawWheelAt(Center, Draw2D->RimPoint);
    QCOMPARE(surface(), BaseLineOnly());
}

void DemonstrationTest::tickBeforeTheWaitDoesNotEndIt()
{
    int ticks = 0;
    connect(panel()->Timer1, &QTimer::timeout, this, [&] { ++ticks; });
    panel()->Timer1->setInterval(20);
    TickFlag = true; // a tick handled before the wait
    WaitTick();
    QCOMPARE(ticks, 1);
    QVERIFY(TickFlag);
}

QTEST_MAIN(DemonstrationTest)
#include "tst_demonstration.moc"
