// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The title of a program file: its name without the folder, cut at the first ".", every
// letter after the first in lower case ("DEMO.EXE" and "Demo.Test.exe" both give "Demo").
QString ApplicationTitleOf(const QString& programFile);

// The title of this program, from its file (ProgramFile.h). It is the caption of every
// error box.
QString ApplicationTitle();
