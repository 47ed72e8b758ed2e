// SPDX-License-Identifier: MIT
// The reference for the program's start-up: a bare Qt Widgets program that shows two empty
// windows and ends.

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget first, second;
    first.resize(792, 273);
    second.resize(406, 108);
    first.show();
    second.show();
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    return application.exec();
}
