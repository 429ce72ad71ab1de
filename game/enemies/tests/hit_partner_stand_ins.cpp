// Stand-ins of the handlers of states 35 and 37 (also 49 and 54), which the
// hit reactions and the knock-down go on in and whose code is still to
// come, for the test programs only: each records its call (its address,
// the registers and the enemy, enemy_fixture.h) and ends the frame in the
// frame end, as the handlers do. Neither is a translation.
#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"

using namespace enemies_test;

V60_EXTERN(sub_07424B);

V60_STAND_IN(sub_073A13) {  // the handler of state 35
    enemy_probe_entered(0x073A13);
    V60_JMP(0x073A13, sub_07424B);
}
V60_STAND_IN(sub_073A65) {  // the handler of states 37, 49 and 54
    enemy_probe_entered(0x073A65);
    V60_JMP(0x073A65, sub_07424B);
}
