// SPDX-License-Identifier: MIT
// The program's start-up, ended as soon as both windows are shown: the offscreen measure of
// start-up, where no X server reports when the windows are mapped. With --end-when-exposed it
// ends once both are exposed and painted instead (EndWhenExposed.h), for counting start-up's
// instructions.

#include <QCoreApplication>
#include <QTimer>
#include <cstring>

#include "EndWhenExposed.h"
#include "Program.h"

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--end-when-exposed") == 0) {
        // The program reads only Qt's options: the probe's own is taken out, the name kept.
        argv[1] = argv[0];
        return RunProgram(argc - 1, argv + 1, EndWhenShownWindowsAreExposed);
    }
    return RunProgram(argc, argv, [] { QTimer::singleShot(0, [] { QCoreApplication::exit(0); }); });
}
