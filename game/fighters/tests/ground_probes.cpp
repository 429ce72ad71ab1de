// Probes of the routines still pending that the ground states branch to,
// for the ground and walk-home test programs only: each records its entry
// (its address, the registers and the fighter, fighter_fixture.h) and
// returns. The special start's screen-wide attack is probed too, for when
// the special start itself is translated. None is a translation.
#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

using namespace fighters_test;

// fighter_enter_run_jump: recorded.
V60_STAND_IN(sub_1057FC) {
    probe_entered(0x1057FC);
    V60_RET(0x1057FC);
}

// fighter_enter_jump: recorded.
V60_STAND_IN(sub_105804) {
    probe_entered(0x105804);
    V60_RET(0x105804);
}

// fighter_enter_two_button_move (r0's low byte = its cost): recorded.
V60_STAND_IN(sub_105C94) {
    probe_entered(0x105C94);
    V60_RET(0x105C94);
}

// fighter_special_start: recorded.
V60_STAND_IN(sub_106310) {
    probe_entered(0x106310);
    V60_RET(0x106310);
}

// The screen-wide special attack's start: recorded.
V60_STAND_IN(sub_11C9AD) {
    probe_entered(0x11C9AD);
    V60_RET(0x11C9AD);
}
