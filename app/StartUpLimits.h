// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// Where the limits that the program was started with leave too little, one line says what is
// short and the program ends with exit status 1, rather than on a signal or without windows:
// before the display is opened, the open files (ulimit -n) and the memory (ulimit -v and -d)
// that the start needs are weighed against those limits; from then on, a thread that Qt
// cannot start (ulimit -u, or too little memory for its stack) ends the program likewise.
void RefuseLimitsTooLow(const QByteArray& programName);

// Qt's pool of threads held to one thread, started now and kept, so that none is started
// later.
void StartTheOnePooledThread();
