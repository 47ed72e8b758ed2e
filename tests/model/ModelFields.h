// SPDX-License-Identifier: MIT
#pragma once

// The panel's numbers by their rules: a well-formed number field read as N * 10^(E - F) in
// the extended format and stored as a Double; the top edge that keeps a world unit equally
// long on both axes of the drawing window's client area; and its two-decimal form.

#include <string>

namespace picture_model {

// Reads a well-formed field: spaces, a sign, digits with at most one point, an exponent.
// The model leaves malformed texts out (std::invalid_argument) and traps as the rules say.
double ReadField(const std::string& text);

// Y1 + (X2 - X1) * H / W, in the order the rules give.
double TopEdge(double x1, double x2, double y1, int clientWidth, int clientHeight);

// Below 10^36 only (std::invalid_argument beyond).
std::string TwoDecimals(double value);

} // namespace picture_model
