// Stand-ins of the attack sequences still pending (the sweep and the
// strikes), for the test programs only: each records its call and its
// registers (attack_fixture.h) and returns. None is a translation.
#include "game/stage/tests/attack_fixture.h"
#include "runtime/kit.h"

using namespace stage_test;

V60_STAND_IN(sub_11CDF7) {  // the sweep
    sequence_entered(0x11CDF7);
    V60_RET(0x11CDF7);
}
V60_STAND_IN(sub_11D177) {  // the strikes
    sequence_entered(0x11D177);
    V60_RET(0x11D177);
}
