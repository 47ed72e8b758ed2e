// SPDX-License-Identifier: MIT
// The reference for the program's start-up: a plain Qt Widgets program that shows the same
// kinds of widgets with the same text as the program (the control panel's three buttons,
// five edits, seven labels and slider, in the program's font at its two heights) and a second
// window of 792 x 273, without the program's surface, drawing or arithmetic. It keeps the
// program's order of start-up: the panel's widgets first, then the second window is shown,
// then the panel.
// With --exit-when-shown it ends once both windows are shown; with --end-when-exposed once both
// are exposed and painted, as the program's probe does (EndWhenExposed.h).

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <cstring>

#include "EndWhenExposed.h"
#include "ProgramFont.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setFont(ProgramFont(12));
    QWidget panel;
    panel.resize(406, 108);
    panel.setFont(ProgramFont(10));
    // The panel's buttons at their places and sizes: Setting is a pixel wider than the others.
    for (const auto& [caption, place] : {std::pair{"Start", QRect(78, 13, 59, 27)}, {"Exit", QRect(150, 13, 59, 27)},
                                         {"Setting", QRect(7, 13, 60, 27)}})
        (new QPushButton(QString::fromLatin1(caption), &panel))->setGeometry(place);
    int x = 100;
    for (const char* text : {"-1", "9", "-0.5", "2.95", "1"}) {
        (new QLineEdit(QString::fromLatin1(text), &panel))->setGeometry(x, 72, 40, 21);
        x += 45;
    }
    x = 0;
    for (const char* caption : {"Scale", "x", "y", "Circle Radius", "Speed", "max", "min"}) {
        auto* label = new QLabel(QString::fromLatin1(caption), &panel);
        label->setFont(ProgramFont(15));
        label->move(x, 46);
        label->adjustSize();
        x += 55;
    }
    (new QSlider(Qt::Vertical, &panel))->setGeometry(320, 20, 45, 85);

    QWidget drawing;
    drawing.resize(792, 273);
    drawing.show();
    panel.show();

    if (argc > 1 && std::strcmp(argv[1], "--exit-when-shown") == 0)
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    if (argc > 1 && std::strcmp(argv[1], "--end-when-exposed") == 0)
        EndWhenShownWindowsAreExposed();
    return application.exec();
}
