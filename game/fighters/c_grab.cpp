// Fighter module C's moves on a partner and its place in a joint hold: the
// grab and the throw of the object the contact scan left in r15 (move
// indexes -2 and -1, requests 43 and 44), and state 22, entered by request
// 25 (posted by the hold's hit routine) or by request 55 (move index 10: the
// fighter's own scan completed the hold), which runs the handler at once.
// The object engine's hold routines place the fighter around the caught
// object and step its places; frame 3 throws it up, a landing after it
// shakes it, and the script's end takes it home and stands it.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_1091C8);  // fighter_set_state_and_end_frame, grab and throw entry
V60_EXTERN(sub_109424);  // fighter_enter_held, below
V60_EXTERN(sub_10A4B5);  // fighter_end_frame
V60_EXTERN(sub_133AAB);  // back to the home position and orientation
V60_EXTERN(sub_1354A2);  // the hold's position step
V60_EXTERN(sub_1354BA);  // the joint hold entered

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t partner(uint32_t offset) { return cpu.r[15] + offset; }

}  // namespace

// fighter_grab (request 43, move index -2), r15 = the partner: its owner =
// the fighter, its request 43, the fighter on its saved x and depth with
// orient 0, the partner's class 0xFF; state 29 with 0x10B4FC at frame 1,
// class 0x80, through fighter_set_state_and_end_frame's grab entry. r0 = 0.
V60_ENTRY(sub_10917B) {
    V60_I(0x10917B, "MOV.W #29, r1", cpu.r[1] = STATE_GRAB);
    V60_I(0x10917C, "MOV.W #0x10B4FC, r10", cpu.r[10] = c::ANIM_GRAB);
    V60_I(0x10917D, "MOV.W r20, 48[r15]", mox_write32(partner(OBJ_OWNER), cpu.r[20]));
    V60_I(0x10917E, "MOV.B #43, 113[r15]", mox_write8(partner(OBJ_ACTION_REQUEST), REQUEST_GRABBED));
    V60_I(0x10917F, "MOV.H 42[r15], 32[r20]", v60_move16(own(OBJ_X_INT), partner(OBJ_SAVED_X)));
    V60_I(0x109180, "MOV.H 44[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), partner(OBJ_SAVED_DEPTH)));
    V60_I(0x109181, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x109182, "MOV.B r0, 62[r20]", mox_write8(own(OBJ_ORIENT), uint8_t(cpu.r[0])));
    V60_I(0x109183, "NOT.B r0, 114[r15]", mox_write8(partner(OBJ_CLASS), v60_not8(cpu.r[0])));
    V60_JMP(0x109184, sub_1091C8);
}

// fighter_throw (request 44, move index -1), r15 = the partner: its request
// 42, the fighter's slot number in its other_slot, its forced move 0; then
// state 30 with 0x10B4B8 as the grab does, falling into the grab entry.
V60_ENTRY(sub_1091A9) {
    V60_I(0x1091A9, "MOV.W #30, r1", cpu.r[1] = STATE_THROW);
    V60_I(0x1091AA, "MOV.W #0x10B4B8, r10", cpu.r[10] = c::ANIM_THROW);
    V60_I(0x1091AB, "MOV.B #42, 113[r15]", mox_write8(partner(OBJ_ACTION_REQUEST), REQUEST_THROWN));
    V60_I(0x1091AC, "MOV.B 26[r20], 129[r15]", v60_move8(partner(OBJ_OTHER_SLOT), own(OBJ_SLOT_NUMBER)));
    V60_I(0x1091AD, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x1091AE, "MOV.B r0, 116[r15]", mox_write8(partner(OBJ_CONTACT_MOVE), uint8_t(cpu.r[0])));
    sub_1091C8();
}

// Request 55 (move index 10): fighter_enter_held, then the state-22
// handler in the same frame.
V60_ENTRY(sub_10941F) {
    V60_CALL(0x10941F, 0x109422, sub_109424);
    V60_I(0x109422, "BR 109435", fighters::c::block_109435());
}

// fighter_enter_held (request 25): sound 195 with the held animation table
// 0x10A7D0 into the object engine's entry of the joint hold, whose return
// is this routine's.
V60_ENTRY(sub_109424) {
    V60_I(0x109424, "MOV.W #195, r0", cpu.r[0] = c::HELD_SOUND);
    V60_I(0x109425, "MOV.W #0x10A7D0, r10", cpu.r[10] = c::HELD_ANIM_TABLE);
    V60_JMP(0x109426, sub_1354BA);
}

namespace fighters::c {

// State 22: bit 8 cleared. Frame 3: contact bit 0 cleared and vel_height
// -1792, the frame's end; frames 1 and 2: the frame's end; frame 0 at timer
// 2: home position and orientation back, the stand code; frames above 3 on
// the ground: frame timer 1, shake 16, the output for 32 frames. Frame 0 at
// another timer and frames above 3: the position step with the held
// animation table (r10), then the frame's end.
void block_109435() {
    V60_I(0x109435, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x109436, "CMP.B #3, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), HELD_RISE_FRAME));
    V60_B(0x109437, BH, L109443);
    V60_B(0x109438, BNE, L10943C);
    V60_I(0x109439, "AND.H #0xFFFE, 102[r20]", v60_and16_m(own(OBJ_CONTACT), 0xFFFE));
    V60_I(0x10943A, "MOV.H #0xF900, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), HELD_RISE));
    V60_JMP(0x10943B, sub_10A4B5);
L10943C:
    V60_I(0x10943C, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10943D, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x10943E, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_B(0x10943F, BNE, L109448);
    V60_CALL(0x109440, 0x109441, sub_133AAB);
    V60_I(0x109441, "BR 1089B0", block_1089B0(0x1089B0));
    return;
L109443:
    V60_I(0x109443, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x109444, BE, L109448);
    V60_I(0x109445, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x109446, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), HELD_SHAKE));
    V60_I(0x109447, "MOV.H #32, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, HELD_OUTPUT));
L109448:
    V60_I(0x109448, "MOV.W #0x10A7D0, r10", cpu.r[10] = HELD_ANIM_TABLE);
    V60_CALL(0x109449, 0x10944A, sub_1354A2);
    V60_JMP(0x10944A, sub_10A4B5);
}

}  // namespace fighters::c
