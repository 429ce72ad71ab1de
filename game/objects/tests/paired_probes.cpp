// Probes of the routines that the paired objects call and that are still
// pending, for the test programs only: the enemy engine's thrown object's
// flight step and bounce record their call and return. None is a
// translation.
#include "game/objects/tests/paired_fixture.h"
#include "runtime/kit.h"

using namespace paired_test;

// The thrown object's flight step: recorded.
V60_STAND_IN(sub_07479A) {
    thrown_entered(0x07479A);
    V60_RET(0x07479A);
}

// The thrown object's bounce: recorded.
V60_STAND_IN(sub_07480A) {
    thrown_entered(0x07480A);
    V60_RET(0x07480A);
}
