// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The file that holds this program's code, however it was started. On Linux: through a link
// it is the file linked to, under another argv[0] (exec -a) it is still the program's file,
// and through the dynamic loader (ld-linux-x86-64.so.2 vindrel) it is the program, not the
// loader that /proc/self/exe and Qt's application file name give; started from a file in
// memory (as some launchers and self-extracting bundles do), it is that file's name alone,
// as it has no folder. On Windows: the .exe file
// that the process was started from.
QString ProgramFile();
