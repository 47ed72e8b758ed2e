// SPDX-License-Identifier: MIT
#include "GuardedHandler.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <utility>

#include "ApplicationTitle.h"
#include "ArithmeticSetUp.h"
#include "FloatingPointTrap.h"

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
    QMessageBox::critical(QApplication::activeWindow(), caption, text, QMessageBox::Ok);
}

void Guarded(const std::function<void()>& handler)
{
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
        QCoreApplication::exit(0);
}

void QuitWhenHandlersReturn()
{
    // QCoreApplication::exit() ends every event loop at once, an error box's too, so the
    // request waits until control is back in the main loop.
    if (handlersRunning == 0)
        QCoreApplication::exit(0);
    else
        quitRequested = true;
}
