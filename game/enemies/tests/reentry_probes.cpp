// Probe of the routine still pending that request 18's lying re-entry
// reaches, for the thrown object's and re-entry's test program only: the
// lying start records its call (its address, the registers and the enemy,
// enemy_fixture.h) and returns. It is no translation.
#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"

using namespace enemies_test;

V60_STAND_IN(sub_073E7D) {  // the lying start
    enemy_probe_entered(0x073E7D);
    V60_RET(0x073E7D);
}
