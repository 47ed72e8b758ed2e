#include "GuardedHandler.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "ApplicationTitle.h"
#include "ExtendedArithmetic.h"

namespace {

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
}
