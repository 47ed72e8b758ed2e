// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "LaunchShowState.h"

class QWidget;

// The drawing window is the program's main window:
// - closing it ends the program once the handler that is running returns (a running
//   animation finishes its steps first); until then the window stays on the screen; a close
//   request made while an error box is open is lost, since the box blocks the window;
// - minimising it, once it has been on the screen, takes the windows it owns (the panel, and
//   an error box over it) with it, and restoring it brings back those it took;
// - a launch that asks for it maximised maximises it; one that asks for it minimised
//   minimises the program as a whole.
class MainWindowRules : public QObject {
public:
    // The main window has its native window already: it has been shown.
    explicit MainWindowRules(QWidget* mainWindow);

    // Done as the event loop starts, with the windows shown.
    void HonourLaunch(LaunchShow launch);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowMinimised();

    QWidget* mainWindow;
    bool beenOnScreen;
    QList<QPointer<QWidget>> takenAlong;
};
