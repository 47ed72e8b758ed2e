// SPDX-License-Identifier: MIT
#include "MainWindowRules.h"

#include <QCloseEvent>
#include <QWidget>
#include <QWindow>

#include "GuardedHandler.h"

MainWindowRules::MainWindowRules(QWidget* mainWindow) : mainWindow(mainWindow)
{
    mainWindow->installEventFilter(this);
    // Whether it is on the screen is known to its native window, not to the widget.
    QWindow* window = mainWindow->windowHandle();
    window->installEventFilter(this);
    beenOnScreen = window->isExposed();
}

bool MainWindowRules::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mainWindow && event->type() == QEvent::Close) {
        // A run waiting for its tick goes on until it is complete, and an error box that
        // opens meanwhile stays until OK; then the main event loop ends. While an error box
        // is open, the window system's close requests do not reach the window.
        event->ignore();
        QuitWhenHandlersReturn();
        return true;
    }
    if (watched == mainWindow && event->type() == QEvent::WindowStateChange)
        FollowMinimised();
    if (watched == mainWindow->windowHandle() && event->type() == QEvent::Expose && mainWindow->windowHandle()->isExposed())
        beenOnScreen = true;
    return QObject::eventFilter(watched, event);
}

void MainWindowRules::HonourLaunch(LaunchShow launch)
{
    switch (launch) {
    case LaunchShow::AsDesigned:
        return;
    case LaunchShow::Maximised:
        mainWindow->setWindowState((mainWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return;
    case LaunchShow::Minimised:
        // The window has not been on the screen, but this minimising is the user's: it takes
        // the panel along. Windows may already have shown it minimised, at its first showing,
        // before it had been on the screen; the panel goes now.
        beenOnScreen = true;
        if (mainWindow->isMinimized())
            FollowMinimised();
        else
            mainWindow->setWindowState(mainWindow->windowState() | Qt::WindowMinimized);
        return;
    }
}

void MainWindowRules::FollowMinimised()
{
    if (mainWindow->isMinimized()) {
        // A window manager may hold a new window iconic until it has framed it (mutter 48
        // does): that is no minimising, and hiding the panel then can leave it iconic for good.
        if (!beenOnScreen)
            return;
        // The windows it owns, directly or through another: the panel, and an error box over
        // it. A box waiting for its answer is minimised, since hiding it would answer it.
        for (QWidget* owned : mainWindow->findChildren<QWidget*>()) {
            if (!owned->isWindow() || !owned->isVisible() || owned->isMinimized())
                continue;
            if (owned->isModal())
                owned->setWindowState(owned->windowState() | Qt::WindowMinimized);
            else
                owned->hide();
            takenAlong << owned;
        }
    } else {
        for (const QPointer<QWidget>& owned : std::exchange(takenAlong, {})) {
            if (!owned)
                continue;
            if (owned->isMinimized())
                owned->setWindowState(owned->windowState() & ~Qt::WindowMinimized);
            else
                owned->setVisible(true);
        }
    }
}
