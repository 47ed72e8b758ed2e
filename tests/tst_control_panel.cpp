// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include "NumberField.h"
#include "PanelFixture.h"

// Checks the control panel and the drawing window that owns it as a user meets them: places, sizes
// and captions, focus, keys and pasting, the names given to screen readers, and the way the track
// bar sets the timer. Qt Test runs each private slot as a test, once per row where a matching
// _data slot exists. Around every such run init and cleanup make and destroy a PanelFixture, so no
// test sees texts or positions left by another. The tests reach the windows through the globals
// Control_Panel and Draw2D, which therefore have to be valid once init has run.
class ControlPanelTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PanelFixture> fixture;
    // Reads the global at each call, so no pointer from an earlier fixture is kept.
    TControl_Panel* panel() { return Control_Panel; }

private slots:
    void init() { fixture = std::make_unique<PanelFixture>(); }
    // Destroying the fixture here matters for order: the assignment in init builds the new fixture
    // before it lets go of an old one, so without this two would exist at once.
    void cleanup() { fixture.reset(); }

    void windows();
    void components_data();
    void components();
    void captionsStayApart();
    void topEdgeFieldIsDisabled();
    void screenReadersTellTheControlsApart();
    void tabOrder_data();
    void tabOrder();
    void tabbingIntoAFieldSelectsIt();
    void clickingIntoAFieldSelectsNothing();
    void enterInAFieldClicksNothing();
    void pastedTextsAreKeptWhole();
    void trackBarKeys_data();
    void trackBarKeys();
    void timerStartsAtOneSecond();
    void tickSetsIntervalFromTrackBar_data();
    void tickSetsIntervalFromTrackBar();
    void unchangedPositionDoesNotRestartTheTimer();
};

void ControlPanelTest::windows()
{
    QCOMPARE(panel()->windowTitle(), QStringLiteral("Control panel"));
    // Places are those of the frames, sizes those of the client areas.
    QCOMPARE(panel()->frameGeometry().topLeft(), QPoint(85, 88));
    QCOMPARE(panel()->size(), QSize(406, 108));
    QCOMPARE(Draw2D->windowTitle(), QStringLiteral("Vindrel"));
    QCOMPARE(Draw2D->frameGeometry().topLeft(), QPoint(3, 220));
    QCOMPARE(Draw2D->size(), QSize(792, 273));
    QVERIFY(Draw2D->isVisible());
    QVERIFY(panel()->isVisible());
    QVERIFY(panel()->isWindow());
    // A widget can have a parent and still be a window of its own, which is why both this and
    // isWindow are checked.
    QCOMPARE(panel()->parentWidget(), Draw2D); // owned by the main window
    QCOMPARE(Draw2D->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(PanelFixture::Surface().size(), QSize(792, 273));
    QCOMPARE(PanelFixture::Surface().pixelColor(400, 100), QColor(Qt::white));
    // Building the windows must not have reported an error.
    QVERIFY(fixture->errorBoxes.isEmpty());
}

void ControlPanelTest::components_data()
{
    // A label is sized to its caption in the font at hand, so it has a place but no size.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("caption");
    // A default QSize is -1 x -1 and so not valid; components() relies on that to tell label rows
    // from rows with a fixed size.
    const QSize label;
    QTest::newRow("Start") << "Start_Button" << QPoint(78, 13) << QSize(59, 27) << "Start";
    QTest::newRow("Exit") << "Button1" << QPoint(150, 13) << QSize(59, 27) << "Exit";
    QTest::newRow("Scale") << "StaticText5" << QPoint(228, 7) << label << "Scale";
    QTest::newRow("left edge") << "EditX1" << QPoint(221, 46) << QSize(40, 21) << "-1";
    QTest::newRow("right edge") << "EditX2" << QPoint(273, 46) << QSize(40, 21) << "9";
    QTest::newRow("bottom edge") << "EditY1" << QPoint(221, 72) << QSize(40, 21) << "-0.5";
    QTest::newRow("top edge") << "EditY2" << QPoint(273, 72) << QSize(40, 21) << "2.95";
    QTest::newRow("x") << "StaticText2" << QPoint(202, 46) << label << "x";
    QTest::newRow("y") << "StaticText7" << QPoint(202, 72) << label << "y";
    QTest::newRow("Circle Radius label") << "StaticText1" << QPoint(105, 46) << label << "Circle Radius";
    QTest::newRow("radius") << "EditR" << QPoint(137, 72) << QSize(46, 21) << "1";
    QTest::newRow("Setting") << "Button2" << QPoint(7, 13) << QSize(60, 27) << "Setting";
    QTest::newRow("track bar") << "TrackBar1" << QPoint(320, 20) << QSize(45, 85) << "";
    QTest::newRow("Speed") << "StaticText3" << QPoint(316, 7) << label << "Speed";
    QTest::newRow("max") << "StaticText4" << QPoint(360, 23) << label << "max";
    QTest::newRow("min") << "StaticText6" << QPoint(360, 88) << label << "min";
}

void ControlPanelTest::components()
{
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QSize, size);
    QFETCH(QString, caption);
    // The keys must match the first column of components_data() exactly. A name missing here gives
    // a null pointer, which the check after the lookup turns into a failure.
    const QHash<QString, QWidget*> byName{
        {"Start_Button", panel()->Start_Button}, {"Button1", panel()->Button1},
        {"StaticText5", panel()->StaticText5},   {"EditX1", panel()->EditX1},
        {"EditX2", panel()->EditX2},             {"EditY1", panel()->EditY1},
        {"EditY2", panel()->EditY2},             {"StaticText2", panel()->StaticText2},
        {"StaticText7", panel()->StaticText7},   {"StaticText1", panel()->StaticText1},
        {"EditR", panel()->EditR},               {"Button2", panel()->Button2},
        {"TrackBar1", panel()->TrackBar1},       {"StaticText3", panel()->StaticText3},
        {"StaticText4", panel()->StaticText4},   {"StaticText6", panel()->StaticText6},
    };
    QWidget* widget = byName.value(name);
    QVERIFY(widget);
    QCOMPARE(widget->pos(), place);
    QString shown;
    if (auto* button = qobject_cast<QPushButton*>(widget))
        shown = button->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        shown = edit->text();
    // Starts a new if chain because the branch also picks the size and font rule: labels are
    // measured against their own size hint at 15 pixels, everything else against the row's size at
    // 10 pixels.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        shown = label->text();
        // Catches a label row that was given a size, which would otherwise go unchecked.
        QVERIFY(!size.isValid());
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(label->font().pixelSize(), 15);
    } else {
        QCOMPARE(widget->size(), size);
        QCOMPARE(widget->font().pixelSize(), 10);
    }
    QCOMPARE(shown, caption);
}

// With whatever sans font the system offers (CTest runs this again with Liberation Sans
// rejected), every caption is shown whole, at its character height, and captions beside each
// other keep a space of at least 3 pixels between them.
void ControlPanelTest::captionsStayApart()
{
    const QList<QLabel*> labels = panel()->findChildren<QLabel*>();
    // Without the count, the loops below would pass on an empty list, and first() needs at least
    // one label.
    QCOMPARE(labels.size(), 7);
    // QFontInfo names the font really in use, while QFont would only repeat the one asked for.
    const QString family = QFontInfo(labels.first()->font()).family();
    // In the run with its own font configuration, this proves that the rejection took effect;
    // otherwise the same font would be measured twice.
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE"))
        QVERIFY2(!family.startsWith("Liberation"), qPrintable(family));
    for (const QLabel* label : labels) {
        QCOMPARE(label->font().pixelSize(), 15);
        QVERIFY(label->width() >= QFontMetrics(label->font()).horizontalAdvance(label->text()));
        const QRect place = label->geometry();
        for (const QLabel* other : labels) {
            const QRect beside = other->geometry();
            // Two labels share rows when each starts no lower than the other ends. QRect::bottom()
            // is the last row inside, hence <=.
            const bool sameRows = beside.top() <= place.bottom() && place.top() <= beside.bottom();
            // Measures a pair only from its left label to its right one. Labels with the same left
            // edge are not skipped and fail with a negative space.
            if (other == label || !sameRows || beside.left() < place.left())
                continue;
            // QRect::right() is the last column inside, hence the extra 1: a label at 105 that is
            // 90 wide ends at 194, so one at 202 leaves 202 - 194 - 1 = 7 pixels.
            const int space = beside.left() - place.right() - 1;
            QVERIFY2(space >= 3, qPrintable(QString("%1 and %2 %3 px apart in %4")
                                                .arg(label->text(), other->text()).arg(space).arg(family)));
        }
    }
}

void ControlPanelTest::topEdgeFieldIsDisabled()
{
    QVERIFY(!panel()->EditY2->isEnabled());
    // Shows that the field above is disabled by itself and not through the whole panel.
    QVERIFY(panel()->EditX1->isEnabled());
}

void ControlPanelTest::screenReadersTellTheControlsApart()
{
    TControl_Panel* p = panel();
    const QList<QPair<QWidget*, QString>> expected{
        {p->Start_Button, "Start"},        {p->Button1, "Exit"},         {p->Button2, "Setting"},
        {p->EditX1, "x left edge"},        {p->EditX2, "x right edge"},  {p->EditY1, "y bottom edge"},
        {p->EditY2, "y top edge"},         {p->EditR, "Circle Radius"},  {p->TrackBar1, "Speed"},
    };
    for (const auto& [widget, name] : expected) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }
    QVERIFY(!QAccessible::queryAccessibleInterface(Draw2D)->text(QAccessible::Description).isEmpty());
}

void ControlPanelTest::tabOrder_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

void ControlPanelTest::tabOrder()
{
    QFETCH(bool, backwards);
    TControl_Panel* p = panel();
    // One full round that begins after Start and ends on it. EditY2 is left out because a disabled
    // field takes no focus.
    QList<QWidget*> expected{p->Button1, p->EditX1, p->EditX2, p->EditY1, p->EditR, p->Button2, p->TrackBar1, p->Start_Button};
    if (backwards) {
        // Start stays last, since a round in either direction comes back to it; the backward round
        // thus begins with TrackBar1 and Button2.
        std::reverse(expected.begin(), expected.end() - 1);
    }
    p->Start_Button->setFocus(Qt::OtherFocusReason);
    QList<QWidget*> visited;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        visited << QApplication::focusWidget();
    }
    QCOMPARE(visited, expected);
}

void ControlPanelTest::tabbingIntoAFieldSelectsIt()
{
    // Button1 is the stop before EditX1, so the field gets its focus from a real Tab key, the case
    // in which QLineEdit selects its text.
    panel()->Button1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(panel()->Button1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), panel()->EditX1);
    QCOMPARE(panel()->EditX1->selectedText(), QStringLiteral("-1"));
}

void ControlPanelTest::clickingIntoAFieldSelectsNothing()
{
    QTest::mouseClick(panel()->EditX2, Qt::LeftButton, {}, QPoint(5, 10));
    QCOMPARE(QApplication::focusWidget(), panel()->EditX2);
    QVERIFY(!panel()->EditX2->hasSelectedText());
}

void ControlPanelTest::enterInAFieldClicksNothing()
{
    int clicks = 0;
    for (QPushButton* b : {panel()->Start_Button, panel()->Button1, panel()->Button2}) {
        // In a QDialog, Enter in a field presses a default or autoDefault button, so both flags
        // must be off.
        QVERIFY(!b->isDefault() && !b->autoDefault());
        connect(b, &QPushButton::clicked, this, [&] { ++clicks; });
    }
    PanelFixture::Type(panel()->EditR, "2");
    QTest::keyClick(panel()->EditR, Qt::Key_Return);
    QTest::keyClick(panel()->EditR, Qt::Key_Escape);
    QCOMPARE(clicks, 0);
}

void ControlPanelTest::pastedTextsAreKeptWhole()
{
    // 40001 characters exceed QLineEdit's default limit of 32767. A shortened paste would lose the
    // final 1 and read as 0.
    const QString zerosThenOne = QString(40000, '0') + '1';
    QGuiApplication::clipboard()->setText(zerosThenOne);
    for (QLineEdit* field : {panel()->EditX1, panel()->EditX2, panel()->EditY1, panel()->EditR}) {
        // The Tab reason selects the old text, so the paste replaces it. Added to "-1", it would
        // give 40003 characters.
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text().size(), zerosThenOne.size());
        QCOMPARE(double(ReadNumberField(field->text())), 1.0);
    }
}

void ControlPanelTest::trackBarKeys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("position");
    QTest::newRow("down arrow towards min") << 1 << int(Qt::Key_Down) << 2;
    QTest::newRow("up arrow towards max") << 5 << int(Qt::Key_Up) << 4;
    QTest::newRow("page down by two") << 1 << int(Qt::Key_PageDown) << 3;
    QTest::newRow("page up by two") << 5 << int(Qt::Key_PageUp) << 3;
    QTest::newRow("stops at 1 at the top") << 1 << int(Qt::Key_Up) << 1;
    QTest::newRow("stops at 10 at the bottom") << 10 << int(Qt::Key_Down) << 10;
    // A page step is two, so 9 would go to 11 and is held at the maximum.
    QTest::newRow("page stops at 10") << 9 << int(Qt::Key_PageDown) << 10;
}

void ControlPanelTest::trackBarKeys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, position);
    QSlider* bar = panel()->TrackBar1;
    QCOMPARE(bar->minimum(), 1);
    QCOMPARE(bar->maximum(), 10);
    // In Qt this flag turns only the drawing; the direction of the keys is a separate setting,
    // which the key press below checks.
    QVERIFY(bar->invertedAppearance()); // position 1 ("max") drawn at the top
    bar->setValue(start);
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key(key));
    QCOMPARE(bar->value(), position);
}

void ControlPanelTest::timerStartsAtOneSecond()
{
    QVERIFY(panel()->Timer1->isActive());
    // No track bar position gives 1000, as the rows below end at 200, so this is the interval
    // before any tick has been handled.
    QCOMPARE(panel()->Timer1->interval(), 1000);
    QCOMPARE(panel()->Timer1->timerType(), Qt::PreciseTimer);
}

void ControlPanelTest::tickSetsIntervalFromTrackBar_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("interval");
    // The interval is 20 ms times the position: 3 gives 60, 10 gives 200.
    QTest::newRow("1, max") << 1 << 20;
    QTest::newRow("2") << 2 << 40;
    QTest::newRow("3") << 3 << 60;
    QTest::newRow("4") << 4 << 80;
    QTest::newRow("5") << 5 << 100;
    QTest::newRow("6") << 6 << 120;
    QTest::newRow("7") << 7 << 140;
    QTest::newRow("8") << 8 << 160;
    QTest::newRow("9") << 9 << 180;
    QTest::newRow("10, min") << 10 << 200;
}

void ControlPanelTest::tickSetsIntervalFromTrackBar()
{
    QFETCH(int, position);
    QFETCH(int, interval);
    panel()->TrackBar1->setValue(position);
    // Calls the tick handler directly instead of waiting a second for the timer. Each row has a
    // new fixture, so the interval always changes from 1000.
    panel()->Timer1Timer(nullptr);
    QCOMPARE(panel()->Timer1->interval(), interval);
    QVERIFY(panel()->Timer1->isActive());
}

void ControlPanelTest::unchangedPositionDoesNotRestartTheTimer()
{
    // No events are processed here, so the timer cannot fire in between.
    QTimer* timer = panel()->Timer1;
    panel()->TrackBar1->setValue(10);
    panel()->Timer1Timer(nullptr); // new interval: restarted, next tick 200 ms from now
    QVERIFY(timer->remainingTime() > 190);
    // Sleeps without running the event loop, so the timer counts down but cannot fire.
    QThread::msleep(40);
    panel()->Timer1Timer(nullptr); // same interval: the timer keeps its phase
    // About 200 - 40 = 160 ms should be left, with 5 to spare; a restart would show about 200. A
    // sleep that runs long only lowers the figure, so an upper bound is enough.
    QVERIFY2(timer->remainingTime() <= 165, qPrintable(QString::number(timer->remainingTime())));
}

// The .moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(ControlPanelTest)
#include "tst_control_panel.moc"
