// SPDX-License-Identifier: MIT
#include "GuardedHandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QShowEvent>
#include <QTimer>
#include <exception>
#include <utility>

#include "ApplicationTitle.h"
#include "ArithmeticSetUp.h"
#include "EmptyWindowTitle.h"
#include "FloatingPointTrap.h"
#include "LogicalWindowSize.h"
#include "PendingEvents.h"

namespace {

// Handlers under way, nested ones included (a run waiting for its tick, an error box open).
int handlersRunning = 0;
bool quitRequested = false;

FailureReport& CurrentReport()
{
    static FailureReport report = ShowErrorBox;
    return report;
}

void Report(const char* failureText)
{
    CurrentReport()(ApplicationTitle(), ErrorBoxText(QString::fromUtf8(failureText)));
}

// A press that moves the focus out of a field, whose handler then opens the box, reaches its
// button only once the box is closed; meanwhile Qt has forgotten where the press went, since
// the box blocked the window, and the release, during the box or after it, never reaches the
// button. The click is lost, as any click while the box is open, and the button is drawn
// released rather than pressed for good.
void ReleaseButtonsLeftPressed()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isDown())
            button->setDown(false);
}

class ErrorBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // Qt makes the box's native window as it first shows the box, and tells of it before the
    // window goes on the screen; later shows (after minimising) come from the window system.
    void showEvent(QShowEvent* event) override
    {
        if (!event->spontaneous()) {
            KeepLogicalSizeOnEveryScreen(this);
            KeepEmptyTitleEmpty(this);
        }
        QMessageBox::showEvent(event);
    }
};

} // namespace

FailureReport SetFailureReport(FailureReport report)
{
    FailureReport previous = std::move(CurrentReport());
    CurrentReport() = std::move(report);
    return previous;
}

QString ErrorBoxText(const QString& failureText)
{
    if (!failureText.isEmpty() && failureText.back() > QLatin1Char('.'))
        return failureText + QLatin1Char('.');
    return failureText;
}

void ShowErrorBox(const QString& caption, const QString& text)
{
    ErrorBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    {
        const QtEventLoopUnderWay underWay;
        box.exec();
    }
    // Once the event that opened the box is handled to its end.
    QTimer::singleShot(0, ReleaseButtonsLeftPressed);
}

void Guarded(const std::function<void()>& handler)
{
    if (HandlersAreKept()) {
        KeepForTheProgram([handler] { Guarded(handler); });
        return;
    }
    ++handlersRunning;
    try {
        handler();
    } catch (const FloatingPointTrap& trap) {
        SetUpArithmetic();
        Report(trap.what());
    } catch (const std::exception& failure) {
        Report(failure.what());
    } catch (...) {
        Report("Unknown failure");
    }
    if (--handlersRunning == 0 && std::exchange(quitRequested, false))
        EndEventLoop();
}

void QuitWhenHandlersReturn()
{
    // Ending the main loop ends every event loop at once, an error box's too (in a browser,
    // the program), so the request waits until control is back in the main loop.
    if (handlersRunning == 0)
        EndEventLoop();
    else
        quitRequested = true;
}
