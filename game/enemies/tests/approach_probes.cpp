// Probes of the routines still pending that the approach's and the
// walk-to's code reaches, for their test program only: each records its
// call (its address, the registers and the enemy, enemy_fixture.h) and
// returns; the thrown object's maker answers with the carry set (made).
// None is a translation.
#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"

using namespace enemies_test;

V60_STAND_IN(sub_07462B) {  // the thrown object
    enemy_probe_entered(0x07462B);
    v60_answer_carry(true);
    V60_RET(0x07462B);
}
