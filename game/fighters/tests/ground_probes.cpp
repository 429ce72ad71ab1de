// A probe of the two-button move's entry, still pending, for the ground and
// walk-home test program only: it records its entry (its address, the
// registers and the fighter, fighter_fixture.h) and returns. It is no
// translation.
#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

using namespace fighters_test;

// fighter_enter_two_button_move (r0's low byte = its cost): recorded.
V60_STAND_IN(sub_105C94) {
    probe_entered(0x105C94);
    V60_RET(0x105C94);
}
