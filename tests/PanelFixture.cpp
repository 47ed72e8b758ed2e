// SPDX-License-Identifier: MIT
#include "PanelFixture.h"

#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include "ImageControl.h"

PanelFixture::PanelFixture()
{
    previousReport = SetFailureReport([this](const QString& caption, const QString& text) {
        errorBoxes << caption + QLatin1Char('|') + text;
    });
    Control_Panel = new TControl_Panel();
    Control_Panel->show();
    Control_Panel->activateWindow();
    QCoreApplication::processEvents();
}

PanelFixture::~PanelFixture()
{
    delete Draw2D; // owns the panel
    Draw2D = nullptr;
    Control_Panel = nullptr;
    SetFailureReport(previousReport);
}

QImage& PanelFixture::Surface()
{
    return Draw2D->Image1->Bitmap;
}

void PanelFixture::Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void PanelFixture::WithInstantTicks(const std::function<void()>& action)
{
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [] { Guarded([] { Control_Panel->Timer1Timer(nullptr); }); });
    ticks.start(0);
    action();
}
