// SPDX-License-Identifier: MIT
#pragma once

// How the panel's number fields are read, and how the top edge is shown.

#include <QString>

#include "ExtendedArithmetic.h"

// Reads a field's text: leading spaces, an optional sign, decimal digits with at most one
// ".", an optional exponent ("E" or "e", optional sign, digits), and nothing after. The
// decimal point is "." whatever the locale. A text that breaks this still gives a value,
// never an error: the whole number formed by the mantissa digits read before the fault,
// with no sign, point or exponent ("1.5x" reads 15, "abc" reads 0).
// Throws FloatOverflow only when the value leaves the extended range.
Extended ReadNumberField(const QString& text);

// The top edge as the panel shows it: two decimals, ties away from zero after the value is
// first rounded to 17 decimals (below 10) or 18 significant digits ("0.125" -> "0.13",
// -0.003 -> "-0.00"); magnitudes of 10^36 and more in the form " 1.0E+0036".
QString TwoDecimalForm(double value);
