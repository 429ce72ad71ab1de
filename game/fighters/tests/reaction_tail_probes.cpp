// A probe of the routine still pending that the knock-down landing
// branches to, for the test programs only: the state-26 handler records its
// call (fighter_fixture.h) and returns. It is no translation.
#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

using namespace fighters_test;

// fighter_leave_play_tail (the state-26 handler): recorded.
V60_STAND_IN(sub_106F7B) {
    probe_entered(0x106F7B);
    V60_RET(0x106F7B);
}
