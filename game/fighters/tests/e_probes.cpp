// Probes of the routines that module E's state code continues in and that
// are still pending, for the test programs only: each records its call
// (its address, the registers and the fighter, fighter_fixture.h) and
// returns. None is a translation.
#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

using namespace fighters_test;

// fighter_end_frame: recorded, then back to the caller.
V60_STAND_IN(sub_110300) {
    V60_I(0x110300, "NOP", probe_entered(0x110300));
    V60_RET(0x110301);
}
// fighter_contact_step: recorded, then back to the caller.
V60_STAND_IN(sub_11034A) {
    V60_I(0x11034A, "NOP", probe_entered(0x11034A));
    V60_RET(0x11034B);
}
// fighter_special_start: recorded, then back to the caller.
V60_STAND_IN(sub_10F717) {
    V60_I(0x10F717, "NOP", probe_entered(0x10F717));
    V60_RET(0x10F718);
}
