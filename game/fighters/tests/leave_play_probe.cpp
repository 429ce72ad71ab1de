// A probe of the routine still pending that the stage exit ends in, for
// the test programs only: the second entry of the leave-play tail records
// its call (fighter_fixture.h) and returns. It is no translation.
#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

using namespace fighters_test;

// fighter_leave_play_tail's entry with r23 = 0: recorded.
V60_STAND_IN(sub_106F87) {
    probe_entered(0x106F87);
    V60_RET(0x106F87);
}
