// SPDX-License-Identifier: MIT
#include "MainWindowRules.h"

#include <QCloseEvent>
#include <QWidget>

#include "GuardedHandler.h"

MainWindowRules::MainWindowRules(QWidget* mainWindow) : mainWindow(mainWindow)
{
    mainWindow->installEventFilter(this);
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
    return QObject::eventFilter(watched, event);
}

void MainWindowRules::FollowMinimised()
{
    if (mainWindow->isMinimized()) {
        for (QWidget* owned : mainWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (owned->isWindow() && owned->isVisible()) {
                owned->hide();
                hiddenWhileMinimised << owned;
            }
        }
    } else {
        for (const QPointer<QWidget>& owned : std::exchange(hiddenWhileMinimised, {}))
            if (owned)
                owned->show();
    }
}
