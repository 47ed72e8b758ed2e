// SPDX-License-Identifier: MIT
#pragma once

// std::bit_cast, for the C++ libraries that lack it (the web build's libc++ 13): the
// compilers' builtin that it is made of, in GCC and clang alike.
template <class To, class From>
constexpr To BitCast(const From& from) noexcept
{
    static_assert(sizeof(To) == sizeof(From), "a value keeps its bits, and their number");
    return __builtin_bit_cast(To, from);
}
