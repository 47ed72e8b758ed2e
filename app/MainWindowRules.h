#pragma once

#include <QObject>

class QWidget;

// The drawing window is the program's main window: closing it ends the program once the
// handler that is running returns (a running animation finishes its steps first); until
// then the window stays on the screen.
class MainWindowRules : public QObject {
public:
    explicit MainWindowRules(QWidget* mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* mainWindow;
};
