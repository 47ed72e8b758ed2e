// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

// The three arithmetic failures of the program. Each carries the exact text that the
// error box shows (the guard adds the full stop).
class FloatingPointTrap : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DivisionByZero : FloatingPointTrap {
    DivisionByZero() : FloatingPointTrap("Floating point division by zero") {}
};

struct FloatOverflow : FloatingPointTrap {
    FloatOverflow() : FloatingPointTrap("Floating point overflow") {}
};

struct InvalidOperation : FloatingPointTrap {
    InvalidOperation() : FloatingPointTrap("Invalid floating point operation") {}
};
