// Probes of the request routines and state handlers still pending that the
// per-frame routine's tests reach, for their test program only: each records
// its call (its address, the registers and the enemy, enemy_fixture.h) and
// returns (one goes on in the frame end). None is a translation.
#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"

using namespace enemies_test;

V60_STAND_IN(sub_0734AE) {  // request 2
    enemy_probe_entered(0x0734AE);
    V60_RET(0x0734AE);
}
V60_STAND_IN(sub_073530) {  // request 7
    enemy_probe_entered(0x073530);
    V60_RET(0x073530);
}
V60_STAND_IN(sub_073745) {  // request 6
    enemy_probe_entered(0x073745);
    V60_RET(0x073745);
}
V60_STAND_IN(sub_073870) {  // request 34
    enemy_probe_entered(0x073870);
    V60_RET(0x073870);
}
V60_STAND_IN(sub_073882) {  // request 14
    enemy_probe_entered(0x073882);
    V60_RET(0x073882);
}
V60_STAND_IN(sub_073AFB) {  // request 19
    enemy_probe_entered(0x073AFB);
    V60_RET(0x073AFB);
}

// One that ends in the frame end as the request routines do, for the frame
// that runs the common step twice.
V60_EXTERN(sub_07424B);
V60_STAND_IN(sub_073905) {  // request 16
    enemy_probe_entered(0x073905);
    V60_JMP(0x073905, sub_07424B);
}
