// SPDX-License-Identifier: MIT
#include "DesktopScale.h"

#include <QApplication>
#include <QFont>
#include <QList>
#include <algorithm>
#include <cmath>

#include "ProgramFont.h"

namespace {

QByteArray RoundedFactor(const QByteArray& factor)
{
    bool ok = false;
    const double value = factor.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return factor; // Qt ignores what it cannot read; so do we
    return QByteArray::number(std::max(1L, std::lround(value)));
}

void RoundVariable(const char* name)
{
    if (qEnvironmentVariableIsSet(name))
        qputenv(name, RoundedScaleFactors(qgetenv(name)));
}

} // namespace

QByteArray RoundedScaleFactors(const QByteArray& factors)
{
    QList<QByteArray> rounded;
    for (const QByteArray& item : factors.split(';')) {
        const qsizetype equals = item.indexOf('=');
        rounded << (equals < 0 ? RoundedFactor(item) : item.left(equals + 1) + RoundedFactor(item.mid(equals + 1)));
    }
    return rounded.join(';');
}

void UseWholeScaleFactors()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    RoundVariable("QT_SCALE_FACTOR");
    RoundVariable("QT_SCREEN_SCALE_FACTORS");
}

void KeepTextAtTheScaleFactor()
{
    const QFont system = QApplication::font();
    if (system.pixelSize() > 0)
        return;
    constexpr double kPixelsPerPoint = 96.0 / 72.0;
    QApplication::setFont(ProgramFont(std::max(1, int(std::lround(system.pointSizeF() * kPixelsPerPoint)))));
}
