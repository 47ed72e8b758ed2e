// SPDX-License-Identifier: MIT
#pragma once

// Sine and cosine as the floating-point unit gives them: the argument reduced by the unit's
// pi, which is pi cut to 66 bits, the sine or cosine of the remainder rounded correctly to
// the extended format, then stored as a Double. At 2^63 and beyond both are 0.

namespace picture_model {

struct SineCosine {
    double sine, cosine;
};

SineCosine SineAndCosine(double angle);

} // namespace picture_model
