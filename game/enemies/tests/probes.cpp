// Probes of the routines still pending that the enemy engine's code calls,
// for the test programs only: each records its call (its address, the
// registers and the enemy, enemy_fixture.h) and returns. None is a
// translation.
#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"

using namespace enemies_test;

V60_STAND_IN(sub_0738CD) {  // the fall-out start
    enemy_probe_entered(0x0738CD);
    V60_RET(0x0738CD);
}
