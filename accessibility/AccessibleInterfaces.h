// SPDX-License-Identifier: MIT
#pragma once

// The program's own accessible interfaces, in place of Qt's where Qt's fall short: for the
// text fields (FieldAccessible.h), and for the drawing surface, which screen readers are
// to know as a picture (Qt gives a plain widget no role but "filler"). Every other widget
// keeps Qt's interface. Installed once, before any interface is asked for.
void InstallAccessibleInterfaces();
