#include "MainWindowRules.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

MainWindowRules::MainWindowRules(QWidget* mainWindow) : mainWindow(mainWindow)
{
    mainWindow->installEventFilter(this);
}

bool MainWindowRules::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mainWindow && event->type() == QEvent::Close) {
        // Ends the main event loop only: a wait for a tick, which processes events in a
        // loop of its own, goes on until its run is complete.
        event->ignore();
        QCoreApplication::exit(0);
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
