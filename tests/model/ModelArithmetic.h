// SPDX-License-Identifier: MIT
#pragma once

// The arithmetic of the drawing rules: intermediate results in the extended format (a 64-bit
// significand, rounded to nearest with ties to even), values stored as Doubles, pixels as
// 32-bit integers, and the three traps. Every operation is MPFR's correctly rounded one at
// 64 bits, which is the exact result rounded once, as the extended format does it.

#include <cstdint>
#include <stdexcept>
#include <string>

#include <mpfr.h>

namespace picture_model {

// A trap of the floating-point unit; what() is the text of the program's error box, without
// its full stop.
struct Trap : std::runtime_error {
    using std::runtime_error::runtime_error;
};
inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kOverflow = "Floating point overflow";
inline constexpr const char* kInvalid = "Invalid floating point operation";

// A value of the extended format.
class Extended {
public:
    Extended(double value = 0);
    static Extended FromInteger(std::uint64_t n);
    Extended(const Extended& other);
    Extended& operator=(const Extended& other);
    ~Extended();

    friend Extended operator+(const Extended& a, const Extended& b);
    friend Extended operator-(const Extended& a, const Extended& b);
    friend Extended operator*(const Extended& a, const Extended& b);
    friend Extended operator/(const Extended& a, const Extended& b);
    Extended operator-() const;
    friend Extended Sqrt(const Extended& a);

    // 10^k correctly rounded, as the number fields use it.
    static Extended PowerOfTen(long k);
    // A value that MPFR has rounded to nearest at 64 bits.
    static Extended FromRounded(mpfr_srcptr rounded);

    mpfr_srcptr Get() const { return value; }

private:
    mpfr_t value;
};

// Stored as a Double: rounded to 53 bits (fewer below the normal range), to nearest with
// ties to even; a value beyond the Double range traps with overflow.
double Stored(const Extended& x);

// Rounded once to the nearest integer, ties to even; outside the 32-bit range it traps
// with an invalid operation.
std::int32_t Pixel(const Extended& x);

} // namespace picture_model
