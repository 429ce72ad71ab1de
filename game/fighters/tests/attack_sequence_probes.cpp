// Probes of the screen-wide attack's sequences still pending (characters 2
// and 3), for the test programs only: each records its call
// (fighter_fixture.h) and returns to the attack's start, which then throws
// its sparks and returns to the special start. None is a translation.
#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

using namespace fighters_test;

V60_STAND_IN(sub_11D4DA) {  // the sinking figures, character 2
    probe_entered(0x11D4DA);
    V60_RET(0x11D4DA);
}
V60_STAND_IN(sub_11DB6E) {  // the pillars, character 3
    probe_entered(0x11DB6E);
    V60_RET(0x11DB6E);
}
