// SPDX-License-Identifier: MIT
// The program's start-up, ended as soon as both windows are shown: the offscreen measure of
// start-up, where no X server reports when the windows are mapped.

#include <QCoreApplication>
#include <QTimer>

#include "Program.h"

int main(int argc, char** argv)
{
    return RunProgram(argc, argv, [] { QTimer::singleShot(0, [] { QCoreApplication::exit(0); }); });
}
