// Probes of the routines that module B's code calls and that are still
// pending, for the test programs only: each records its call (its address,
// the registers and the fighter, fighter_fixture.h) and returns. The one of
// state 27 by character also does what the fighter relies on it for. None
// is a translation.
#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

using namespace fighters_test;

// State 27 by character (r13 = four anim_script longs): recorded, then state
// 27 with the character's animation, frame timer 1, class 0xFF, request,
// damage and frame index 0, the x and depth speeds with their targets 0.
V60_STAND_IN(sub_11216B) {
    probe_entered(0x11216B);
    V60_I(0x11216B, "MOV.B #27, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, 27));
    V60_I(0x11216C, "MOVZ.BW 18[r21], r0", cpu.r[0] = mox_read8(cpu.r[21] + PLAYER_CHARACTER));
    V60_I(0x11216D, "MOV.W [r13](r0 x 4), 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, mox_read32(cpu.r[13] + 4 * cpu.r[0])));
    V60_I(0x11216E, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(0x11216F, "MOV.B #0xFF, 114[r20]", mox_write8(cpu.r[20] + OBJ_CLASS, 0xFF));
    V60_I(0x112170, "MOV.B #0, 113[r20]", mox_write8(cpu.r[20] + OBJ_ACTION_REQUEST, 0));
    V60_I(0x112171, "MOV.B #0, 115[r20]", mox_write8(cpu.r[20] + OBJ_DAMAGE, 0));
    V60_I(0x112172, "MOV.B #0, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_I(0x112173, "MOV.W #0, 70[r20]", mox_write32(cpu.r[20] + OBJ_VEL_X, 0));
    V60_I(0x112174, "MOV.W #0, 76[r20]", mox_write32(cpu.r[20] + OBJ_VEL_DEPTH, 0));
    V60_RET(0x112175);
}
