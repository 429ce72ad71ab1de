// Stand-ins of the attack sequences still pending (characters 2 and 3), for
// the test programs only: each records its call and its registers
// (attack_fixture.h) and returns. None is a translation.
#include "game/stage/tests/attack_fixture.h"
#include "runtime/kit.h"

using namespace stage_test;

V60_STAND_IN(sub_11D4DA) {  // the sinking figures
    sequence_entered(0x11D4DA);
    V60_RET(0x11D4DA);
}
V60_STAND_IN(sub_11DB6E) {  // the pillars
    sequence_entered(0x11DB6E);
    V60_RET(0x11DB6E);
}
