// SPDX-License-Identifier: MIT
// Draws the picture the program must show after Setting or a first Start with the given
// fields, on Qt's offscreen platform, and writes it as a binary PPM for the end-to-end
// suite to compare with the real window. The top edge follows the drawing window's client
// area, 792 x 273 unless given (a maximised window's, say).
// Usage: reference_picture setting|run LEFT RIGHT BOTTOM RADIUS OUT.ppm [WIDTHxHEIGHT]

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <cstdio>

#include "PanelFixture.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList client = argc == 8 ? QString::fromLocal8Bit(argv[7]).split(QLatin1Char('x')) : QStringList();
    if ((argc != 7 && argc != 8) || (argc == 8 && client.size() != 2)) {
        std::fprintf(stderr, "usage: reference_picture setting|run LEFT RIGHT BOTTOM RADIUS OUT.ppm [WIDTHxHEIGHT]\n");
        return 2;
    }
    const QString action = QString::fromLocal8Bit(argv[1]);
    PanelFixture fixture;
    TControl_Panel* panel = Control_Panel;
    if (!client.isEmpty())
        Draw2D->resize(client[0].toInt(), client[1].toInt());
    panel->EditX1->setText(QString::fromLocal8Bit(argv[2]));
    panel->EditX2->setText(QString::fromLocal8Bit(argv[3]));
    panel->EditY1->setText(QString::fromLocal8Bit(argv[4]));
    panel->EditR->setText(QString::fromLocal8Bit(argv[5]));
    Guarded([panel] { panel->SetY2(panel->EditX1); });
    if (action == QLatin1String("setting"))
        Guarded([panel] { panel->CircleDraw(nullptr); });
    else
        PanelFixture::WithInstantTicks([panel] { Guarded([panel] { panel->Roll(nullptr); }); });

    const QImage rgb = PanelFixture::Surface().convertToFormat(QImage::Format_RGB888);
    QFile out(QString::fromLocal8Bit(argv[6]));
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    out.write(QStringLiteral("P6\n%1 %2\n255\n").arg(rgb.width()).arg(rgb.height()).toLatin1());
    for (int y = 0; y < rgb.height(); ++y)
        out.write(reinterpret_cast<const char*>(rgb.constScanLine(y)), 3 * rgb.width());
    if (!fixture.errorBoxes.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(fixture.errorBoxes.join('\n')));
        return 1;
    }
    return 0;
}
