// SPDX-License-Identifier: MIT
// What a plain Qt window does where the program's windows are moved: one window of a given
// client size (the arguments: width and height), placed before it is shown as the drawing
// window is, with nothing of the program's.

#include <QApplication>
#include <QWidget>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 3)
        return 2;
    QWidget window;
    window.move(3, 220);
    window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
    window.show();
    return application.exec();
}
