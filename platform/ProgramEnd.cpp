// SPDX-License-Identifier: MIT
#include "ProgramEnd.h"

#include <QtGlobal>

#ifdef Q_OS_WASM
#include <emscripten.h>

// The page hears of it (its onExit), and nothing of the program runs after it.
void EndProgramNow()
{
    emscripten_force_exit(0);
}
#else
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

void EndProgramNow()
{
    // Let the window system see the windows go before the connection closes.
    if (QGuiApplication::instance())
        QGuiApplication::sync();
    std::fflush(nullptr);
    std::_Exit(0);
}
#endif
