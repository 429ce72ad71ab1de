// Probe of the routine still pending that the throw decision reaches, for
// the stand tests' program only: it records its call (its address, the
// registers and the enemy, enemy_fixture.h) and returns; the thrown
// object's start answers carry set while a record of aux_actor_pool is free
// (flags halfwords +0 and +160 both 0), as its description gives. It is no
// translation.
#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"

using namespace enemies_test;

V60_STAND_IN(sub_07462B) {  // the thrown object
    enemy_probe_entered(0x07462B);
    bool free = false;
    for (uint32_t r = AUX_ACTOR_POOL; r < AUX_ACTOR_POOL + 2 * ACTOR_RECORD_SIZE; r += ACTOR_RECORD_SIZE)
        if (mox_read16(r) == 0 && mox_read16(r + OBJECT_SLOT_SIZE) == 0) free = true;
    cpu.cy = free;
    V60_RET(0x07462B);
}
