// Fighter module C's jump effect: a small-pool object started in the air
// attack (state 6) that shows its own simple script in the fighter's
// palette, at the depth it was started at and at the fighter's x, height
// and orient, until the fighter leaves state 6 or its animation is back at
// frame 0. A screen-wide attack holds its animation. State 67 lets its
// script run through once and goes on as the jump's airborne phase.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

V60_EXTERN(sub_108D11);  // the jump's rising frame
V60_EXTERN(sub_10A4B5);  // fighter_end_frame
V60_EXTERN(sub_133065);  // display registration by depth
V60_EXTERN(sub_133797);  // palette slot release
V60_EXTERN(sub_133DEC);  // simple animation step
V60_EXTERN(sub_1336E5);  // palette slot for the palette id
V60_EXTERN(sub_134C51);  // small-pool allocation

namespace fighters::c {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t owner(uint32_t offset) { return cpu.r[19] + offset; }

// The start: r19 = the fighter (r20); with a free small-pool slot, the
// effect there (flags 0x8010, its task, owner, the fighter's depth and
// palette id with a palette slot of its own, its script with timer 1);
// r20 is the fighter again on return.
void routine_108FCB() {
    V60_I(0x108FCB, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_CALL(0x108FCC, 0x108FCD, sub_134C51);
    V60_B(0x108FCD, BC, L108FD0);
    V60_I(0x108FCE, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x108FCF);
L108FD0:
    V60_I(0x108FD0, "MOV.H #0x8010, [r20]", mox_write16(own(OBJ_FLAGS), JUMP_EFFECT_FLAGS));
    V60_I(0x108FD1, "MOV.W #0x10900D, 2[r20]", mox_write32(own(OBJ_HANDLER), JUMP_EFFECT_TASK));
    V60_I(0x108FD2, "MOV.W r19, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[19]));
    V60_I(0x108FD3, "MOV.H 36[r19], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), owner(OBJ_DEPTH_INT)));
    V60_I(0x108FD4, "MOV.W #0x10AA68, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP_EFFECT));
    V60_I(0x108FD5, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x108FD6, "MOV.H 22[r19], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), owner(OBJ_PALETTE_ID)));
    V60_CALL(0x108FD7, 0x108FD8, sub_1336E5);
    V60_I(0x108FD8, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x108FD9);
}

// The task: orient, x and height from the owner; while the owner is in
// state 6 away from frame index 0, the animation step (held while
// screen_attack_owner is set) and the display registration; otherwise the
// slot freed and its palette slot released, undisplayed.
void routine_10900D() {
    V60_I(0x10900D, "MOV.W 48[r20], r19", cpu.r[19] = mox_read32(own(OBJ_OWNER)));
    V60_I(0x10900E, "MOV.B 62[r19], 62[r20]", v60_move8(own(OBJ_ORIENT), owner(OBJ_ORIENT)));
    V60_I(0x10900F, "MOV.H 32[r19], 32[r20]", v60_move16(own(OBJ_X_INT), owner(OBJ_X_INT)));
    V60_I(0x109010, "MOV.H 40[r19], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), owner(OBJ_HEIGHT_INT)));
    V60_I(0x109011, "CMP.B #6, 61[r19]", v60_cmp8_m(owner(OBJ_STATE), STATE_AIR_ATTACK));
    V60_B(0x109012, BNE, L10901A);
    V60_I(0x109013, "TEST.B 0x2D1A[r25]", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x109014, BE, L109016);
    V60_I(0x109015, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
L109016:
    V60_I(0x109016, "TEST.B 60[r19]", v60_test8(mox_read8(owner(OBJ_FRAME_INDEX))));
    V60_B(0x109017, BE, L10901A);
    V60_CALL(0x109018, 0x109019, sub_133DEC);
    V60_JMP(0x109019, sub_133065);
L10901A:
    V60_I(0x10901A, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x10901B, sub_133797);
}

}  // namespace

// State 67: the frame's end (gravity on) until the script is back at frame
// 0 with timer 2; then state 24 with the jump script at frame 4 and on
// into the rising frame's timer and the drift.
void block_10904E() {
    V60_I(0x10904E, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10904F, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x109050, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x109051, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x109052, "MOV.B #24, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_I(0x109053, "MOV.W #0x10A9B0, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP));
    V60_I(0x109054, "MOV.B #4, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), RISING_FRAME));
    V60_JMP(0x109055, sub_108D11);
}

}  // namespace fighters::c

// Starts the jump effect on the fighter in r20 (none when the small pool is
// full); r19 = the fighter, r20 the fighter again on return.
V60_ENTRY(sub_108FCB) { fighters::c::routine_108FCB(); }
// The jump effect's task (r20 = the effect): follows its fighter while it is
// in state 6 away from frame 0, else ends.
V60_ENTRY(sub_10900D) { fighters::c::routine_10900D(); }
