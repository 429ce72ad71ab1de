// Probes of the screen-wide attack's sequences still pending, for the
// test programs only: each records its call (fighter_fixture.h) and returns
// to the attack's start, which then throws its sparks and returns to the
// special start. None is a translation.
#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

using namespace fighters_test;

V60_STAND_IN(sub_11CDF7) {  // the sweep, character 0
    probe_entered(0x11CDF7);
    V60_RET(0x11CDF7);
}
V60_STAND_IN(sub_11D177) {  // the strikes, character 1
    probe_entered(0x11D177);
    V60_RET(0x11D177);
}
