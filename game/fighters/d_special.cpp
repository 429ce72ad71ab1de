// Fighter module D's special: its start, entered from every handler whose
// special-move gate answered yes, starts the screen-wide attack, keeps the
// move it cut short and poses in state 28; state 28 only animates and
// registers for display while the attack runs, then stands, or, with a
// control byte, goes back to the kept move.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10C3B3);  // fighter_start_move
V60_EXTERN(sub_10D40D);  // fighter_end_frame
V60_EXTERN(sub_11C9AD);  // screen-wide special attack start

using namespace fighters;

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

// fighter_special_start: the screen-wide attack started for the fighter and
// its player, the state, frame index, frame timer and animation kept in
// +57, +58, +59 and +152, then state 28 with 0x10E538 out of contact (class
// 0xFF in r0's low byte) through fighter_start_move, which ends the frame.
V60_ENTRY(sub_10C83B) {
    V60_CALL(0x10C83B, 0x10C83C, sub_11C9AD);
    V60_I(0x10C83C, "MOV.B 61[r20], 57[r20]", v60_move8(own(STATE_COUNTER), own(OBJ_STATE)));
    V60_I(0x10C83D, "MOV.B 60[r20], 58[r20]", v60_move8(own(STATE_PARAM), own(OBJ_FRAME_INDEX)));
    V60_I(0x10C83E, "MOV.B 56[r20], 59[r20]", v60_move8(own(STATE_PARAM2), own(OBJ_FRAME_TIMER)));
    V60_I(0x10C83F, "MOV.W 52[r20], 152[r20]", v60_move32(own(OBJ_HOME_X), own(OBJ_ANIM)));
    V60_I(0x10C840, "MOV.B #28, r1", v60_set8(cpu.r[1], STATE_SPECIAL));
    V60_I(0x10C841, "MOV.W #0x10E538, r10", cpu.r[10] = d::ANIM_SPECIAL);
    V60_I(0x10C842, "OR.B #0xFF, r0", v60_or8_r(cpu.r[0], 0xFF));
    V60_JMP(0x10C843, sub_10C3B3);
}

namespace fighters::d {

// State 28: while screen_attack_owner is set, the display tail alone (the
// animation step and the registration, whose return ends the frame). Once
// the attack is over: with control 0 the stand, else the kept state, frame
// index, frame timer and animation back, class 0, and fighter_end_frame.
void block_10C86B() {
    V60_I(0x10C86B, "TEST.B 0x20AD1A", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_I(0x10C86C, "BNE 10C898", if (v60_ne()) return block_10C898());
    V60_I(0x10C86D, "TEST.B 126[r20]", v60_test8(mox_read8(own(OBJ_CONTROL))));
    V60_I(0x10C86E, "BE 10BA8E", if (v60_e()) return block_10BA8E(0x10BA8E));
    V60_I(0x10C86F, "MOV.B 57[r20], 61[r20]", v60_move8(own(OBJ_STATE), own(STATE_COUNTER)));
    V60_I(0x10C870, "MOV.B 58[r20], 60[r20]", v60_move8(own(OBJ_FRAME_INDEX), own(STATE_PARAM)));
    V60_I(0x10C871, "MOV.B 59[r20], 56[r20]", v60_move8(own(OBJ_FRAME_TIMER), own(STATE_PARAM2)));
    V60_I(0x10C872, "MOV.W 152[r20], 52[r20]", v60_move32(own(OBJ_ANIM), own(OBJ_HOME_X)));
    V60_I(0x10C873, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_JMP(0x10C874, sub_10D40D);
}

}  // namespace fighters::d
