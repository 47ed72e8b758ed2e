// SPDX-License-Identifier: MIT
#pragma once

// How whoever started the program asked its main window to be shown. On Windows a shortcut's
// "Run: Maximized" or "Minimized", `start /max` or `start /min`, or any caller of
// CreateProcess can ask it; X11 and Wayland launchers have no way to, so there it is always
// AsDesigned.
enum class LaunchShow { AsDesigned, Maximised, Minimised };

LaunchShow LaunchShowState();
