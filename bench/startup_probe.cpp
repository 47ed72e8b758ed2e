// SPDX-License-Identifier: MIT
// The program's start-up, ended as soon as both windows are shown.

#include <QCoreApplication>
#include <QTimer>

#include "Program.h"

int main(int argc, char** argv)
{
    return RunProgram(argc, argv, [] { QTimer::singleShot(0, [] { QCoreApplication::exit(0); }); });
}
