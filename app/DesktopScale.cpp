// SPDX-License-Identifier: MIT
#include "DesktopScale.h"

#include <QApplication>
#include <QFont>
#include <QList>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "ProgramFont.h"

namespace {

QByteArray RoundedFactor(const QByteArray& factor, int largest)
{
    bool ok = false;
    const double value = factor.toDouble(&ok);
    if (!ok)
        return factor; // Qt ignores what it cannot read; so do we
    if (!std::isfinite(value))
        return {};
    return QByteArray::number(std::lround(std::clamp(value, 1.0, double(largest))));
}

// Rounds the variable's factors; one left empty is taken away, as if never set.
void RoundVariable(const char* name, int largest)
{
    if (!qEnvironmentVariableIsSet(name))
        return;
    const QByteArray rounded = RoundedScaleFactors(qgetenv(name), largest);
    if (rounded.isEmpty())
        qunsetenv(name);
    else
        qputenv(name, rounded);
}

} // namespace

QByteArray RoundedScaleFactors(const QByteArray& factors, int largest)
{
    QList<QByteArray> rounded;
    for (const QByteArray& item : factors.split(';')) {
        const qsizetype equals = item.indexOf('=');
        rounded << (equals < 0 ? RoundedFactor(item, largest)
                               : item.left(equals + 1) + RoundedFactor(item.mid(equals + 1), largest));
    }
    return rounded.join(';');
}

void UseWholeScaleFactors()
{
    // Qt lets the variable override the policy set here.
    qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    RoundVariable("QT_SCALE_FACTOR", kLargestScaleFactor);
    // Qt multiplies the screens' factors by the global one.
    bool ok = false;
    const int global = qEnvironmentVariableIntValue("QT_SCALE_FACTOR", &ok);
    RoundVariable("QT_SCREEN_SCALE_FACTORS", kLargestScaleFactor / (ok ? global : 1));
}

bool LowerScreenFactorsToTheLargest()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto aboveTheLargest = [](const QScreen* screen) { return screen->devicePixelRatio() > kLargestScaleFactor; };
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
        || std::none_of(screens.cbegin(), screens.cend(), aboveTheLargest))
        return false;
    // Factors listed in the order of the screens; for a screen they replace the one from its
    // resolution, and the global factor is folded into them.
    QList<QByteArray> factors;
    for (const QScreen* screen : screens)
        factors << QByteArray::number(std::min(std::lround(screen->devicePixelRatio()), long(kLargestScaleFactor)));
    qunsetenv("QT_SCALE_FACTOR");
    qputenv("QT_SCREEN_SCALE_FACTORS", factors.join(';'));
    return true;
}

void KeepTextAtTheScaleFactor()
{
    const QFont system = QApplication::font();
    if (system.pixelSize() > 0)
        return;
    constexpr double kPixelsPerPoint = 96.0 / 72.0;
    QApplication::setFont(ProgramFont(std::max(1, int(std::lround(system.pointSizeF() * kPixelsPerPoint)))));
}
