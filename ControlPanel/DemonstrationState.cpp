// SPDX-License-Identifier: MIT
#include "DemonstrationState.h"

double Radius = 0;
THomPoint Center;
THomPoint NextCenter;
TMatrix3 RollMatrix;
bool TickFlag = false;
int RunsUnderWay = 0;
