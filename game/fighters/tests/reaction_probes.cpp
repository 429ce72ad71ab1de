// Probes of the slots of the reaction states that the hit requests enter
// and that are still pending (states 55 and 56), for the hit requests' test
// program only: each records its entry (its address, the registers and the
// fighter, fighter_fixture.h) and returns to the object executor, as a
// handler's end of frame would. None is a translation.
#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

using namespace fighters_test;

// State 55: recorded.
V60_STAND_IN(sub_10748A) {
    probe_entered(0x10748A);
    V60_RET(0x10748A);
}

// State 56: recorded.
V60_STAND_IN(sub_10748D) {
    probe_entered(0x10748D);
    V60_RET(0x10748D);
}
