// SPDX-License-Identifier: MIT
#include "Program.h"

#include <QApplication>
#include <QTimer>
#include <memory>
#include <vector>

#include "ControlPanel.h"
#include "DesktopScale.h"
#include "DisplayConnection.h"
#include "ExtendedArithmetic.h"
#include "Graph2d_2005.h"
#include "LaunchShowState.h"
#include "LogicalWindowSize.h"
#include "MainWindowRules.h"
#include "PanelClosedNotice.h"
#include "PendingEvents.h"
#include "StartUpLimits.h"
#include "WindowIcon.h"

int RunProgram(int argc, char** argv, const std::function<void()>& afterStartUp)
{
    SetUpArithmetic();
    UseWholeScaleFactors();
    RefuseLimitsTooLow(ProgramName(argv[0]));
    HoldQtsThreadPoolsToTheStart();
    // Qt takes its own options out of the arguments; a second start needs them again.
    std::vector<char*> arguments(argv, argv + argc + 1);
    int argumentCount = argc;
    std::unique_ptr<QApplication> application = ConnectToDisplay(argc, argv);
    if (LowerScreenFactorsToTheLargest()) {
        application.reset();
        application = ConnectToDisplay(argumentCount, arguments.data());
    }
    KeepTextAtTheScaleFactor();
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(WindowIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(VINDREL_ID)); // the menu entry's name
    // On X the windows' class, by which desktops tie them to the menu entry (StartupWMClass);
    // Qt would take it from the name the program was started by.
    QCoreApplication::setApplicationName(QStringLiteral("vindrel"));

    // The panel's creation handler creates the drawing window, which owns the panel from
    // then on; deleting the drawing window deletes both.
    Control_Panel = new TControl_Panel();
    const std::unique_ptr<TDraw2D> drawWindow(Draw2D);
    MainWindowRules rules(Draw2D);
    Control_Panel->setVisible(true); // at its place; show() fills a browser's page with it
    KeepLogicalSizeOnEveryScreen(Draw2D);
    KeepLogicalSizeOnEveryScreen(Control_Panel);
    TellThePageWhenClosed(Control_Panel);
    QTimer::singleShot(0, &rules, [&rules] { rules.HonourLaunch(LaunchShowState()); });

    if (afterStartUp)
        afterStartUp();
    RunEventLoop();

    Control_Panel = nullptr;
    Draw2D = nullptr;
    return 0;
}
