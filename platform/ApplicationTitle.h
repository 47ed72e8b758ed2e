// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The title of a program file: its name without the folder, cut at the first ".", every
// letter after the first in lower case ("DEMO.EXE" and "Demo.Test.exe" both give "Demo").
QString ApplicationTitleOf(const QString& programFile);

// The file that holds this program's code, however it was started: through a link it is the
// file linked to, under another argv[0] (exec -a) it is still the program's file, and through
// the dynamic loader (ld-linux-x86-64.so.2 vindrel) it is the program, not the loader that
// /proc/self/exe and Qt's application file name.
QString ProgramFile();

// The title of this program, from its file. It is the caption of every error box.
QString ApplicationTitle();
