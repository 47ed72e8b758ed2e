// SPDX-License-Identifier: MIT
#include "ArithmeticSetUp.h"

#include <cfenv>

#include "X87Unit.h"

void SetUpArithmetic()
{
    // Sets the calling thread's rounding mode; threads already running keep theirs.
    std::fesetround(FE_TONEAREST);
#ifdef VINDREL_X87_UNIT
    SetX87ControlWord();
#endif
}
