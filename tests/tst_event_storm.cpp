// SPDX-License-Identifier: MIT
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include "PanelFixture.h"

// Thousands of random clicks, texts, track bar moves and focus changes, interleaved with
// real ticks and nested runs. Nothing may crash or hang, every failure must come as an
// error box, and afterwards the starting values must give the starting pictures again.
class EventStormTest : public QObject {
    Q_OBJECT
private slots:
    void stormLeavesTheProgramWorking();
};

namespace {

// The timeout after the 3000th stops the storm and does nothing else, so exactly this many actions
// are drawn.
constexpr int kActions = 3000;
// Compared with the depth when a Start is queued, not when it runs; starts queued close together
// can therefore nest deeper than this.
constexpr int kMaxNesting = 3;
constexpr int kMaxRuns = 40; // a run takes 100 ticks

const QStringList kTexts = {
    "", " ", "0", "-0", "1", "-1", "2.5", "-3.45", "9", "10", "1e400", "-1e400", "1e-400", "abc", "1.5x",
    "1,5", ".", "-", "e5", "2e", "+.5E+1", "1e308", "1e-300", "1e-320", "12 ", "\t3", "99999999999999999999",
    "0.0000001", "1000000", "-1000000", "3e9", "1e18",
};

// One draw in ten gives 1 to 65535 copies of a single character, one a number from -20 up to 20
// with 1 to 17 significant digits, and the other eight an entry of kTexts.
QString RandomText(QRandomGenerator& random)
{
    switch (random.bounded(10)) {
    case 0:
        return QString(random.bounded(1, 1 << 16), QLatin1Char("9 x."[random.bounded(4)]));
    case 1:
        return QString::number(random.generateDouble() * 40 - 20, 'g', random.bounded(1, 18));
    default:
        return kTexts[random.bounded(kTexts.size())];
    }
}

} // namespace

void EventStormTest::stormLeavesTheProgramWorking()
{
    PanelFixture fixture;
    TControl_Panel* panel = Control_Panel;

    // The starting pictures: Setting, then Start after it.
    QTest::mouseClick(panel->Button2, Qt::LeftButton);
    const QImage settingPicture = PanelFixture::Surface();
    PanelFixture::WithInstantTicks([&] { QTest::mouseClick(panel->Start_Button, Qt::LeftButton); });
    const QImage runPicture = PanelFixture::Surface();
    // The comparison at the end expects no new error box from these same two clicks, so they must
    // raise none here either.
    QVERIFY(fixture.errorBoxes.isEmpty());

    // A fixed seed gives the generator the same stream of numbers each time the test is run.
    QRandomGenerator random(20261215);
    QLineEdit* const fields[] = {panel->EditX1, panel->EditX2, panel->EditY1, panel->EditR};
    QWidget* const focusable[] = {panel->Start_Button, panel->Button1, panel->EditX1, panel->EditX2,
                                  panel->EditY1, panel->EditR, panel->Button2, panel->TrackBar1};
    int actions = 0, depth = 0, deepest = 0, runs = 0;
    // Calls the tick handler directly instead of waiting for the panel's timer. Guarded ends a
    // tick that fails and reports the failure, so nothing is thrown through the event loop.
    auto injectTick = [] { Guarded([] { Control_Panel->Timer1Timer(nullptr); }); };

    QTimer storm;
    connect(&storm, &QTimer::timeout, [&] {
        if (++actions > kActions) {
            storm.stop();
            return;
        }
        // Cases 0 to 6 come up once in twelve draws each and the default five times in twelve,
        // about 1250 ticks in 3000 actions, because runs only get on when ticks arrive.
        switch (random.bounded(12)) {
        case 0: // Start, run from the queue so that the storm goes on inside its waits
            if (depth < kMaxNesting && runs < kMaxRuns)
                ++runs, QMetaObject::invokeMethod(panel, [&] {
                    // Raised before the click and lowered once it returns, depth counts the runs
                    // now on the call stack; an inner run has to return before the one around it
                    // can.
                    deepest = std::max(deepest, ++depth);
                    panel->Start_Button->click();
                    --depth;
                }, Qt::QueuedConnection);
            break;
        case 1:
            QMetaObject::invokeMethod(panel->Button2, &QPushButton::click, Qt::QueuedConnection);
            break;
        case 2:
            fields[random.bounded(4)]->setText(RandomText(random));
            break;
        case 3:
            PanelFixture::Type(fields[random.bounded(4)], kTexts[random.bounded(kTexts.size())]);
            break;
        case 4:
            // The upper bound is excluded, so the positions are 1 to 10.
            panel->TrackBar1->setValue(random.bounded(1, 11));
            break;
        case 5:
            focusable[random.bounded(8)]->setFocus(random.bounded(2) ? Qt::TabFocusReason : Qt::MouseFocusReason);
            break;
        case 6:
            // No widget may have the focus at this moment, and then the action does nothing.
            if (QWidget* focused = QApplication::focusWidget())
                QTest::keyClick(focused, Qt::Key_Tab, random.bounded(2) ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        default:
            injectTick();
        }
    });
    // With an interval of 0 it fires whenever the event loop has dealt with its waiting events,
    // and that includes the loops inside a run's waits.
    storm.start(0);

    // After the storm, ticks go on until every run has finished; all within a bound.
    QElapsedTimer clock;
    clock.start();
    QTimer ticks;
    connect(&ticks, &QTimer::timeout, injectTick);
    while ((storm.isActive() || depth > 0) && clock.elapsed() < 120000) {
        if (!storm.isActive() && !ticks.isActive())
            ticks.start(0);
        QCoreApplication::processEvents();
    }
    // Stopped before the checks, so that no injected tick lands in the pictures compared below.
    ticks.stop();
    QCOMPARE(depth, 0);
    QVERIFY(deepest > 1); // runs did nest
    const QStringList traps = {"Floating point division by zero.", "Floating point overflow.",
                               "Invalid floating point operation."};
    // Only what follows the first '|' of an entry is compared with the known messages.
    for (const QString& box : fixture.errorBoxes)
        QVERIFY2(traps.contains(box.section('|', 1)), qPrintable(box));
    // With an empty list the loop above would pass without having checked anything.
    QVERIFY(!fixture.errorBoxes.isEmpty());

    // The starting values give the starting pictures again.
    const char* starting[] = {"-1", "9", "-0.5", "1"};
    for (int i = 0; i < 4; ++i)
        fields[i]->setText(QString::fromLatin1(starting[i]));
    panel->TrackBar1->setValue(1);
    // Focus goes to EditX1 first so that the Tab key then leaves that field, as a person would
    // after typing; EditY2 is read after that.
    panel->EditX1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(panel->EditX1, Qt::Key_Tab);
    QCOMPARE(panel->EditY2->text(), QStringLiteral("2.95"));
    // The storm has left boxes in the list, so only growth beyond this count means a new failure.
    const qsizetype boxes = fixture.errorBoxes.size();
    QTest::mouseClick(panel->Button2, Qt::LeftButton);
    QCOMPARE(PanelFixture::Surface(), settingPicture);
    PanelFixture::WithInstantTicks([&] { QTest::mouseClick(panel->Start_Button, Qt::LeftButton); });
    QCOMPARE(PanelFixture::Surface(), runPicture);
    QCOMPARE(fixture.errorBoxes.size(), boxes);
}

QTEST_MAIN(EventStormTest)
#include "tst_event_storm.moc"
