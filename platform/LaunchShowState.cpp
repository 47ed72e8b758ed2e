// SPDX-License-Identifier: MIT
#include "LaunchShowState.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

// The show state the starter put in the process's start-up information; only valid where it
// says so with STARTF_USESHOWWINDOW.
LaunchShow LaunchShowState()
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if (!(startup.dwFlags & STARTF_USESHOWWINDOW))
        return LaunchShow::AsDesigned;
    switch (startup.wShowWindow) {
    case SW_SHOWMAXIMIZED: // also SW_MAXIMIZE
        return LaunchShow::Maximised;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        return LaunchShow::Minimised;
    default:
        return LaunchShow::AsDesigned;
    }
}
#else
LaunchShow LaunchShowState()
{
    return LaunchShow::AsDesigned;
}
#endif
