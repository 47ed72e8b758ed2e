// SPDX-License-Identifier: MIT
#pragma once

// Waits until a tick of Timer1 has been handled after the call, processing every pending
// window event meanwhile (repaints, clicks, other handlers, nested waits). A busy loop on
// the user-interface thread: it never sleeps or blocks.
void WaitTick();
