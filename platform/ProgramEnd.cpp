// SPDX-License-Identifier: MIT
#include "ProgramEnd.h"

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
