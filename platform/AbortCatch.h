// SPDX-License-Identifier: MIT
#pragma once

// A handler run when the program aborts, in place of the one set before, from
// CatchAbort(handler) until ReleaseAbort(). Running in a signal handler, it may only write
// and end the program, or call ReleaseAbort() and return, after which the abort goes on as it
// would have. On Windows Qt ends the program at a fatal message without an abort signal (it
// fails fast), so there is nothing to catch there: both do nothing.
void CatchAbort(void (*handler)());
void ReleaseAbort();
