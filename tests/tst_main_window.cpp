// SPDX-License-Identifier: MIT
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "ApplicationTitle.h"
#include "DesktopScale.h"
#include "ExtendedArithmetic.h"
#include "ImageControl.h"
#include "MainWindowRules.h"
#include "PanelFixture.h"
#include "WindowIcon.h"

// How the two windows behave together, and the error box as a person sees it.
class MainWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PanelFixture> fixture;
    // Declared after the fixture and so destroyed before it; cleanup keeps the same order, since
    // the rules are made for a window that goes with the fixture.
    std::unique_ptr<MainWindowRules> rules;

private slots:
    // Runs before each test, and each data row, so no window state carries over from one to the
    // next. The fixture comes first because Draw2D must exist when the rules are made.
    void init()
    {
        fixture = std::make_unique<PanelFixture>();
        rules = std::make_unique<MainWindowRules>(Draw2D);
    }
    void cleanup()
    {
        rules.reset();
        fixture.reset();
    }

    void minimisingTheDrawingWindowTakesThePanel();
    void iconicBeforeItWasOnTheScreenTakesNothing();
    void panelClosedFirstStaysHidden();
    void closingThePanelOnlyHidesIt();
    void maximisingKeepsTheSurfaceAtTheTopLeft();
    void launchShowState_data();
    void launchShowState();
    void launchedMinimisedBeforeOnTheScreen();
    void errorBox();
    void scaleFactorsAreRoundedToWholeNumbers_data();
    void scaleFactorsAreRoundedToWholeNumbers();
    void iconShowsTheWheelOnTheBaseLine_data();
    void iconShowsTheWheelOnTheBaseLine();
};

void MainWindowTest::minimisingTheDrawingWindowTakesThePanel()
{
    // The panel follows through events that arrive later, so each check polls until it holds or
    // times out.
    Draw2D->setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(!Control_Panel->isVisible());
    Draw2D->setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(Control_Panel->isVisible());
}

namespace {

// A main window minimised before it was ever on the screen, with a window it owns shown: its
// native window exists, but no expose has come.
struct IconicBeforeOnTheScreen {
    // Comes before owned, whose initialiser takes its address. As the parent it also deletes
    // owned, which Qt::Window makes a window of its own rather than a part inside this one.
    QWidget main;
    QWidget* owned = new QWidget(&main, Qt::Window);
    std::unique_ptr<MainWindowRules> rules;

    IconicBeforeOnTheScreen()
    {
        owned->show();
        // Asking for the id creates the native window without showing it.
        main.winId();
        // Set up before the window is minimised, so that the rules are there when the state
        // changes.
        rules = std::make_unique<MainWindowRules>(&main);
        main.setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
    }
};

} // namespace

// As mutter 48 holds a new window iconic until it has framed it.
void MainWindowTest::iconicBeforeItWasOnTheScreenTakesNothing()
{
    IconicBeforeOnTheScreen window;
    QWidget& main = window.main;
    QWidget* owned = window.owned;
    // The minimising in the constructor has already been processed, and it has left the owned
    // window alone.
    QVERIFY(owned->isVisible());
    main.setWindowState(Qt::WindowNoState);
    main.show();
    // The expose is what sets the second minimising apart from the first; without this wait the
    // window might still count as never shown.
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(!owned->isVisible());
}

void MainWindowTest::panelClosedFirstStaysHidden()
{
    Control_Panel->close();
    Draw2D->setWindowState(Qt::WindowMinimized);
    // The events are handled between the two changes so that minimising and restoring are seen as
    // separate steps. Polling would not help here, as the panel is hidden from the start and the
    // check would pass at once.
    QCoreApplication::processEvents();
    Draw2D->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    QVERIFY(!Control_Panel->isVisible());
}

void MainWindowTest::closingThePanelOnlyHidesIt()
{
    // close() returns true when the window accepts it. The timer must still be active afterwards,
    // so ticks go on with the panel hidden.
    QVERIFY(Control_Panel->close());
    QVERIFY(!Control_Panel->isVisible());
    QVERIFY(Draw2D->isVisible());
    QVERIFY(Control_Panel->Timer1->isActive());
}

void MainWindowTest::maximisingKeepsTheSurfaceAtTheTopLeft()
{
    Draw2D->setWindowState(Qt::WindowMaximized);
    // 792 is the width of the surface, so the checks wait until the window has really grown beyond
    // it.
    QTRY_VERIFY(Draw2D->width() > 792);
    QCOMPARE(Draw2D->Image1->geometry(), QRect(0, 0, 792, 273));
    // geometry() is relative to the direct parent only; this also catches a shift of any widget
    // between the surface and the window.
    QCOMPARE(Draw2D->Image1->mapTo(Draw2D, QPoint(0, 0)), QPoint(0, 0));
    const QImage shown = Draw2D->grab().toImage();
    // The bottom right corner lies outside the surface, so this is the window's own background.
    QCOMPARE(shown.pixelColor(Draw2D->width() - 1, Draw2D->height() - 1), QColor(Qt::white));
}

void MainWindowTest::launchShowState_data()
{
    QTest::addColumn<LaunchShow>("launch");
    QTest::addColumn<Qt::WindowState>("drawingWindow");
    QTest::addColumn<bool>("panelShown");
    // Only a minimised launch hides the panel. In each row the panel must be visible once the
    // drawing window is back to normal.
    QTest::newRow("as designed") << LaunchShow::AsDesigned << Qt::WindowNoState << true;
    QTest::newRow("maximised") << LaunchShow::Maximised << Qt::WindowMaximized << true;
    QTest::newRow("minimised") << LaunchShow::Minimised << Qt::WindowMinimized << false;
}

void MainWindowTest::launchShowState()
{
    QFETCH(LaunchShow, launch);
    QFETCH(Qt::WindowState, drawingWindow);
    QFETCH(bool, panelShown);
    rules->HonourLaunch(launch);
    QCoreApplication::processEvents();
    QCOMPARE(Draw2D->windowState(), drawingWindow);
    QCOMPARE(Control_Panel->isVisible(), panelShown);
    // Restored, the program is as it was started.
    Draw2D->setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(Control_Panel->isVisible());
}

// Windows may show the first window of a program launched minimised minimised at once, before
// it is ever on the screen; the launch still takes the panel along.
void MainWindowTest::launchedMinimisedBeforeOnTheScreen()
{
    // Its constructor has minimised the window already, with no effect on the owned one, so hiding
    // that one is left to HonourLaunch.
    IconicBeforeOnTheScreen window;
    QVERIFY(window.owned->isVisible());
    window.rules->HonourLaunch(LaunchShow::Minimised);
    QTRY_VERIFY(!window.owned->isVisible());
    window.main.setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(window.owned->isVisible());
}

void MainWindowTest::errorBox()
{
    // The fixture's own report is kept and put back below, as this test needs the real box.
    const FailureReport intercepted = SetFailureReport(ShowErrorBox);
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
    // Queued before the failure because the box blocks inside Guarded until it is closed; the
    // box's own event loop then runs this. A QVERIFY that fails in here leaves only the lambda,
    // and the empty title fails the comparison later.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        // Only the number of buttons is used after the box has closed, never the pointers
        // themselves.
        buttons = box->buttons();
        QTest::keyClick(box, Qt::Key_Return);
    });
    bool after = false;
    Guarded([&] {
        // The division fails, so the next statement is skipped and after stays false.
        Divide(1, 0);
        after = true;
    });
    SetFailureReport(intercepted);
    QVERIFY(!after);
    QCOMPARE(title, ApplicationTitle());
    QCOMPARE(text, QStringLiteral("Floating point division by zero."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons.size(), 1);
    QVERIFY(!QApplication::activeModalWidget());
}

// Each factor goes to the nearest whole number, halves up, and is then held between 1 and largest:
// 1.5 gives 2, 2.25 gives 2, 0.4 gives 1, and 70 with a largest of 8 gives 8.
void MainWindowTest::scaleFactorsAreRoundedToWholeNumbers_data()
{
    QTest::addColumn<QByteArray>("set");
    QTest::addColumn<int>("largest");
    QTest::addColumn<QByteArray>("used");
    QTest::newRow("150 % up to 2") << QByteArray("1.5") << 8 << QByteArray("2");
    QTest::newRow("125 % down to 1") << QByteArray("1.25") << 8 << QByteArray("1");
    QTest::newRow("whole kept") << QByteArray("3") << 8 << QByteArray("3");
    QTest::newRow("never below 1") << QByteArray("0.4") << 8 << QByteArray("1");
    QTest::newRow("per screen, by name") << QByteArray("HDMI-1=1.25;DP-1=1.75") << 8 << QByteArray("HDMI-1=1;DP-1=2");
    QTest::newRow("per screen, in order") << QByteArray("1.5;2.25") << 8 << QByteArray("2;2");
    QTest::newRow("unreadable left to Qt") << QByteArray("big") << 8 << QByteArray("big");
    QTest::newRow("above the largest") << QByteArray("70") << 8 << QByteArray("8");
    QTest::newRow("far above the largest") << QByteArray("1e300") << 8 << QByteArray("8");
    // With a largest of 2, 1.5 rounds to 2 and 3 is cut to 2.
    QTest::newRow("per screen, within what a global factor leaves") << QByteArray("1.5;3") << 2 << QByteArray("2;2");
    // Unlike "big", which is passed on unchanged, text that reads as a number but not a finite one
    // is dropped.
    QTest::newRow("not a number") << QByteArray("nan") << 8 << QByteArray("");
    QTest::newRow("infinite") << QByteArray("inf") << 8 << QByteArray("");
    QTest::newRow("infinitely small") << QByteArray("-inf") << 8 << QByteArray("");
    // Separators and screen names stay when a factor is dropped, so the entries after it keep
    // their places.
    QTest::newRow("per screen, infinite left empty") << QByteArray("2;inf;DP-1=nan") << 8 << QByteArray("2;;DP-1=");
}

void MainWindowTest::scaleFactorsAreRoundedToWholeNumbers()
{
    QFETCH(QByteArray, set);
    QFETCH(int, largest);
    QFETCH(QByteArray, used);
    QCOMPARE(RoundedScaleFactors(set, largest), used);
}

// The macro needs only the class declaration above, so test methods can still be defined after it.
QTEST_MAIN(MainWindowTest)
void MainWindowTest::iconShowsTheWheelOnTheBaseLine_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");
    const QColor transparent(0, 0, 0, 0);
    QTest::newRow("corner") << QPoint(0, 0) << transparent;
    // Row 31 is four rows below the base line, which the last two rows of the table find at row 27
    // on both edges.
    QTest::newRow("below the base line") << QPoint(31, 31) << transparent;
    QTest::newRow("top of the rim") << QPoint(14, 2) << QColor(0x00, 0x00, 0xA0);
    QTest::newRow("inside the wheel") << QPoint(10, 10) << QColor(Qt::white);
    QTest::newRow("base line, left") << QPoint(0, 27) << QColor(Qt::red);
    QTest::newRow("base line, right") << QPoint(31, 27) << QColor(Qt::red);
}

void MainWindowTest::iconShowsTheWheelOnTheBaseLine()
{
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);
    const QIcon icon = WindowIcon();
    // With this as the only size, the picture taken below is the drawn one and not one scaled from
    // another size.
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    // Converted to a format with plain alpha, so that colours and the fully transparent pixels
    // compare exactly.
    const QImage picture = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.pixelColor(pixel), colour);
}

#include "tst_main_window.moc"
