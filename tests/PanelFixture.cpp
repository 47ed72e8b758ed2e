// SPDX-License-Identifier: MIT
#include "PanelFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "DemonstrationState.h"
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
    return Draw2D->Image1->Bitmap.Pixels();
}

void PanelFixture::Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void PanelFixture::EnterFields(const QStringList& fields)
{
    TControl_Panel* panel = Control_Panel;
    Radius = 0;
    Center = NextCenter = THomPoint{};
    Draw2D->RimPoint = Draw2D->NextRimPoint = THomPoint{};
    panel->EditX1->setText(fields[0]);
    panel->EditX2->setText(fields[1]);
    panel->EditY1->setText(fields[2]);
    panel->EditR->setText(fields[3]);
    panel->EditX1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(panel->EditX1, Qt::Key_Tab);
}

void PanelFixture::WithInstantTicks(const std::function<void()>& action)
{
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [] { Guarded([] { Control_Panel->Timer1Timer(nullptr); }); });
    ticks.start(0);
    action();
}

void PanelFixture::StartWithClickAfterTicks(QPushButton* button, int ticks)
{
    // Only the counted ticks drive the run: the panel's own timer would tick in between,
    // every 20 ms once the first tick has set its interval, and shift the step at which the
    // click comes on a slow machine (under emulation).
    Control_Panel->Timer1->stop();
    auto delivered = std::make_shared<int>(0);
    auto once = std::make_shared<bool>(false);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [=] {
        if (*delivered == ticks && !*once) {
            *once = true; // this tick is swallowed: the click runs inside the same wait
            QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
            return;
        }
        ++*delivered;
        Guarded([] { Control_Panel->Timer1Timer(nullptr); });
    });
    timer.start(0);
    QTest::mouseClick(Control_Panel->Start_Button, Qt::LeftButton);
    Control_Panel->Timer1->start();
}
