// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <memory>

// The application object, connected to the desktop: through X where an X server is reachable,
// also on a Wayland session with XWayland, unless the user chose a platform (QT_QPA_PLATFORM
// or -platform); through Wayland otherwise. Where no display can be opened, Qt would abort
// with the advice to reinstall the program; instead one line names the displays that were
// tried (X's as given with -display or in DISPLAY, Wayland's in WAYLAND_DISPLAY or by
// default), or says that none is set, and the program ends with exit status 1, also where
// QT_FATAL_WARNINGS makes Qt abort at the first warning. Where Qt aborts for another reason
// while it makes the application object, what it said is passed on first. The messages of a
// start that succeeds are passed on as they came. Where the X server lacks the visual chosen
// with -visual, on which Qt would crash, one line says so, and the program ends with exit
// status 1.
std::unique_ptr<QApplication> ConnectToDisplay(int& argc, char** argv);

// The program as its one-line messages name it: the name of argv[0]'s file, or where argv[0]
// gives none, of the program's own file. A character that would break the line shows as "?".
QByteArray ProgramName(const char* argv0);
