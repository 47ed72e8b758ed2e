// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <memory>

// The application object, connected to the desktop: through X where an X server is reachable,
// also on a Wayland session with XWayland, unless the user chose a platform (QT_QPA_PLATFORM
// or -platform); through Wayland otherwise. Where no display can be opened, Qt would abort
// with the advice to reinstall the program; instead one line names the display (or says that
// none is set), and the program ends with exit status 1. The messages of a start that
// succeeds are passed on as they came.
std::unique_ptr<QApplication> ConnectToDisplay(int& argc, char** argv);
