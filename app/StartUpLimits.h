// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// Where the limits that the program was started with leave too little, one line says what is
// short and the program ends with exit status 1, rather than on a signal or without windows:
// before the display is opened, the open files (ulimit -n) and the memory (ulimit -v and -d)
// that the start needs are weighed against those limits; from then on, a thread that Qt
// cannot start (ulimit -u, or too little memory for its stack) ends the program likewise.
void RefuseLimitsTooLow(const QByteArray& programName);

// Whether a message of Qt's says that a thread could not be started, at the start or later:
// Qt then waits for ever for the thread, or for the work it gave it, so that the message is
// to be passed on at once.
bool SaysAThreadFailed(const QString& message);

// Qt's fills of large areas done with no more threads than the start starts: on the calling
// thread, or where Qt cannot do without a pooled thread (Qt 6.4), on one, started now and
// kept, so that none is started later. Called before anything is drawn.
void HoldQtsThreadPoolsToTheStart();
