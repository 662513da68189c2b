#pragma once

#include "activities/styling/LookState.h"

// Every value of the look back to 0 around a test, as at program start, so that a look one test
// chose does not dress the next test's characters. A fixture holds one.
struct CleanLook {
    CleanLook() { resetLook(); }
    ~CleanLook() { resetLook(); }
    CleanLook(const CleanLook&) = delete;
    CleanLook& operator=(const CleanLook&) = delete;
};
