// A probe of the screen-wide special attack's start, still pending, for the
// ground and jump test programs only: it records its call
// (fighter_fixture.h) and does what the special start relies on it for. It
// is no translation.
#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

using namespace fighters_test;

// The screen-wide special attack's start (r20 the fighter, r21 its player
// record): recorded, then the long at 0x20AD1A cleared and
// screen_attack_owner = the player's number; r0, r1, r6, r7, r9, r18 and r19
// left changed, as the attack's start may leave them.
V60_STAND_IN(sub_11C9AD) {
    probe_entered(0x11C9AD);
    V60_I(0x11C9AD, "MOV.W #0, 0x20AD1A", mox_write32(SCREEN_ATTACK_OWNER, 0));
    V60_I(0x11C9AE, "MOV.B 36[r21], 0x20AD1A", v60_move8(SCREEN_ATTACK_OWNER, cpu.r[21] + PLAYER_NUMBER));
    for (unsigned n : {0u, 1u, 6u, 7u, 9u, 18u, 19u}) cpu.r[n] = 0x5C5C5C00 | n;
    V60_RET(0x11C9AF);
}
