// Fighter module D's grab and throw, which pair the fighter with the
// contact scan's target (r15) and end through the grab's and throw's state
// entry, and the hold: request 25 enters state 22 through the hold entry
// with the held-animation table, request 55 does so and runs state 22's
// first frame at once; state 22 leaves the ground on its frame 3, lands on
// the later ones and goes home to stand at its script's end.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10C20D);  // the grab's and throw's state entry
V60_EXTERN(sub_10C430);  // fighter_enter_held, below
V60_EXTERN(sub_10D40D);  // fighter_end_frame
V60_EXTERN(sub_133AAB);  // back to the home position and saved facing
V60_EXTERN(sub_1354A2);  // hold step
V60_EXTERN(sub_1354BA);  // hold entry

using namespace fighters;

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t partner(uint32_t offset) { return cpu.r[15] + offset; }

}  // namespace

// fighter_grab (request 43, move index -2), r15 = the target: the target's
// owner = the fighter and its request 43, the fighter at the target's saved
// x and depth facing right (r0 = 0), the target out of contact (class
// 0xFF); then state 29 with 0x10E2B2 through the grab's and throw's entry
// (frame 1, timer 1, class 0x80, no shake, the speeds 0).
V60_ENTRY(sub_10C1C0) {
    V60_I(0x10C1C0, "MOV.B #29, r1", v60_set8(cpu.r[1], STATE_GRAB));
    V60_I(0x10C1C1, "MOV.W #0x10E2B2, r10", cpu.r[10] = d::ANIM_GRAB);
    V60_I(0x10C1C2, "MOV.W r20, 48[r15]", mox_write32(partner(OBJ_OWNER), cpu.r[20]));
    V60_I(0x10C1C3, "MOV.B #43, 113[r15]", mox_write8(partner(OBJ_ACTION_REQUEST), REQUEST_GRABBED));
    V60_I(0x10C1C4, "MOV.H 42[r15], 32[r20]", v60_move16(own(OBJ_X_INT), partner(OBJ_SAVED_X)));
    V60_I(0x10C1C5, "MOV.H 44[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), partner(OBJ_SAVED_DEPTH)));
    V60_I(0x10C1C6, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10C1C7, "MOV.B r0, 62[r20]", mox_write8(own(OBJ_ORIENT), uint8_t(cpu.r[0])));
    V60_I(0x10C1C8, "NOT.B r0, 114[r15]", mox_write8(partner(OBJ_CLASS), v60_not8(cpu.r[0])));
    V60_JMP(0x10C1C9, sub_10C20D);
}

// fighter_throw (request 44, move index -1), r15 = the target: the target's
// request 42 with the fighter's slot number in its other_slot, its preset
// move index (+116) 0 (r0 = 0); then state 30 with 0x10E26E, running on
// into the grab's and throw's entry.
V60_ENTRY(sub_10C1EE) {
    V60_I(0x10C1EE, "MOV.B #30, r1", v60_set8(cpu.r[1], STATE_THROW));
    V60_I(0x10C1EF, "MOV.W #0x10E26E, r10", cpu.r[10] = d::ANIM_THROW);
    V60_I(0x10C1F0, "MOV.B #42, 113[r15]", mox_write8(partner(OBJ_ACTION_REQUEST), REQUEST_THROWN));
    V60_I(0x10C1F1, "MOV.B 26[r20], 129[r15]", v60_move8(partner(OBJ_OTHER_SLOT), own(OBJ_SLOT_NUMBER)));
    V60_I(0x10C1F2, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10C1F3, "MOV.B r0, 116[r15]", mox_write8(partner(OBJ_CONTACT_MOVE), uint8_t(cpu.r[0])));
    sub_10C20D();
}

namespace fighters::d {

// State 22: bit 8 cleared (the shake runs). Frame 3, on each game frame of
// it: off the ground rising at 1792, the frame's end. Later frames landed:
// timer 1, shake 16, output 32, then the hold step. Frames 1 and 2 end the
// frame; frame 0 before its end the hold step, at its end home with the
// saved facing and the stand. The hold step: r10 = the held-animation
// table, sub_1354A2, the frame's end.
void block_10C441() {
    V60_I(0x10C441, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x10C442, "CMP.B #3, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), HELD_LIFT_FRAME));
    V60_B(0x10C443, BNE, L10C447);
    V60_I(0x10C444, "AND.H #0xFFFE, 102[r20]", v60_and16_m(own(OBJ_CONTACT), 0xFFFE));
    V60_I(0x10C445, "MOV.H #-1792, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), HELD_LIFT_SPEED));
    V60_JMP(0x10C446, sub_10D40D);
L10C447:
    V60_B(0x10C447, BL, L10C44E);
    V60_I(0x10C448, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x10C449, BE, L10C455);
    V60_I(0x10C44A, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10C44B, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), HELD_LANDING_SHAKE));
    V60_I(0x10C44C, "MOV.H #32, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, HELD_LANDING_OUTPUT));
    V60_BR(0x10C44D, L10C455);
L10C44E:
    V60_I(0x10C44E, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10C44F, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10C450, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_B(0x10C451, BNE, L10C455);
    V60_CALL(0x10C452, 0x10C453, sub_133AAB);
    V60_I(0x10C453, "BR 10BA8E", block_10BA8E(0x10BA8E));
    return;
L10C455:
    V60_I(0x10C455, "MOV.W #0x10D73C, r10", cpu.r[10] = HELD_ANIM_TABLE);
    V60_CALL(0x10C456, 0x10C457, sub_1354A2);
    V60_JMP(0x10C457, sub_10D40D);
}

}  // namespace fighters::d

// Request 55 (move index 10): the hold entry as a subroutine, then state
// 22's handler at once.
V60_ENTRY(sub_10C42B) {
    V60_CALL(0x10C42B, 0x10C42C, sub_10C430);
    V60_I(0x10C42C, "BR 10C441", fighters::d::block_10C441());
}

// fighter_enter_held (request 25): sound 206 and the held-animation table
// into the hold entry (state 22 from frame 1, beside the other_slot's
// object), whose return is this routine's.
V60_ENTRY(sub_10C430) {
    V60_I(0x10C430, "MOV.W #206, r0", cpu.r[0] = d::HELD_SOUND);
    V60_I(0x10C431, "MOV.W #0x10D73C, r10", cpu.r[10] = d::HELD_ANIM_TABLE);
    V60_JMP(0x10C432, sub_1354BA);
}
