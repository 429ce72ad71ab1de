// The special move: the gate that every fighter module's state code calls
// before it starts its special (one press of button 6 on the ground, paid
// for from the player's stock), module B's special start, and module B's
// special state, which holds the fighter in place while the screen-wide
// attack runs and then gives it back its stand state or the state it left.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_105526);  // fighter_enter_stand
V60_EXTERN(sub_105DCC);  // fighter_start_move
V60_EXTERN(sub_106F8D);  // fighter_end_frame
V60_EXTERN(sub_11C9AD);  // screen-wide special attack start
V60_EXTERN(sub_132EE9);  // display at the fixed depth 762
V60_EXTERN(sub_133065);  // display registration by depth
V60_EXTERN(sub_133AE5);  // animation step with ground follow

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

// The special-move gate, for the fighter r20 of the player record r21 with
// the newly pressed bits r13: carry set (and the stock charged) when button
// 6 was pressed on the ground, with game_flags bit 5 clear, no alternate
// stage, nothing in the long at 0x20AD1A, no effect in effect_object's low
// byte, no transition (a negative one passes without the fade test) or a
// fade only without frame_request_bits bit 3, and the stock not below the
// cost. r0's low byte = stock - cost once the stock is looked at; the flags
// of CMP r25 with the stack pointer (Z and OV clear, S = CY).
V60_ENTRY(sub_1062C4) {
    V60_I(0x1062C4, "TEST1 #6, r13", v60_test1_r(cpu.r[13], 6));
    V60_B(0x1062C5, BE, L1062DB);
    V60_I(0x1062C6, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x1062C7, BE, L1062DB);
    V60_I(0x1062C8, "TEST1 #5, 0x20AC03", v60_test1(GAME_FLAGS, 5));
    V60_B(0x1062C9, BNE, L1062DB);
    V60_I(0x1062CA, "TEST.B 0x20AD65", v60_test8(mox_read8(ALTERNATE_STAGE_MODE)));
    V60_B(0x1062CB, BNE, L1062DB);
    V60_I(0x1062CC, "TEST.W 0x20AD1A", v60_test32(mox_read32(SCREEN_ATTACK_OWNER)));
    V60_B(0x1062CD, BNE, L1062DB);
    V60_I(0x1062CE, "TEST.B 0x204E20", v60_test8(mox_read8(EFFECT_OBJECT)));
    V60_B(0x1062CF, BNE, L1062DB);
    V60_I(0x1062D0, "TEST.B 0x20AD58", v60_test8(mox_read8(TRANSITION_KIND)));
    V60_B(0x1062D1, BN, L1062D5);
    V60_B(0x1062D2, BNE, L1062DB);
    V60_I(0x1062D3, "TEST1 #3, 0x20AC08", v60_test1(FRAME_REQUEST_BITS, 3));
    V60_B(0x1062D4, BNE, L1062DB);
L1062D5:
    V60_I(0x1062D5, "MOV.B 60[r21], r0", v60_set8(cpu.r[0], mox_read8(cpu.r[21] + PLAYER_SPECIAL_STOCK)));
    V60_I(0x1062D6, "SUB.B 61[r21], r0", v60_sub8_r(cpu.r[0], mox_read8(cpu.r[21] + PLAYER_SPECIAL_COST)));
    V60_B(0x1062D7, BC, L1062DB);
    V60_I(0x1062D8, "MOV.B r0, 60[r21]", mox_write8(cpu.r[21] + PLAYER_SPECIAL_STOCK, uint8_t(cpu.r[0])));
    V60_I(0x1062D9, "CMP.W r31, r25", v60_answer_carry(true));
    V60_RET(0x1062DA);
L1062DB:
    V60_I(0x1062DB, "CMP.W r25, r31", v60_answer_carry(false));
    V60_RET(0x1062DC);
}

// fighter_special_start: the screen-wide attack started for the fighter and
// its player, the state, frame index, frame timer and animation kept in
// +57, +58, +59 and +152, then state 28 with the special animation out of
// contact (class 0xFF) through fighter_start_move, which ends the frame.
V60_ENTRY(sub_106310) {
    V60_CALL(0x106310, 0x106311, sub_11C9AD);
    V60_I(0x106311, "MOV.B 61[r20], 57[r20]", v60_move8(own(STATE_COUNTER), own(OBJ_STATE)));
    V60_I(0x106312, "MOV.B 60[r20], 58[r20]", v60_move8(own(STATE_PARAM), own(OBJ_FRAME_INDEX)));
    V60_I(0x106313, "MOV.B 56[r20], 59[r20]", v60_move8(own(STATE_PARAM2), own(OBJ_FRAME_TIMER)));
    V60_I(0x106314, "MOV.W 52[r20], 152[r20]", v60_move32(own(OBJ_HOME_X), own(OBJ_ANIM)));
    V60_I(0x106315, "MOV.B #28, r1", v60_set8(cpu.r[1], STATE_SPECIAL));
    V60_I(0x106316, "MOV.W #0x108542, r10", cpu.r[10] = ANIM_SPECIAL);
    V60_I(0x106317, "MOV.B #0xFF, r0", v60_set8(cpu.r[0], 0xFF));
    V60_JMP(0x106318, sub_105DCC);
}

namespace fighters {

// The special state (0x106340): while screen_attack_owner is set, the
// display tail (0x10636D) alone: the animation step, then the display
// registration at the fixed depth 762 when screen_attack_phase bit 1 is set
// on an even frame (bit 0 of frame_counter clear, both tested on the long),
// by depth otherwise; the registration's return ends the frame. Once the
// attack is over: with control 0 the stand state's entry, else the kept
// state, frame index, frame timer and animation back, class 0, and
// fighter_end_frame.
void block_106340(uint32_t entry) {
    if (entry == 0x10636D) goto L10636D;
    V60_I(0x106340, "TEST.B 0x20AD1A", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x106341, BNE, L10636D);
    V60_I(0x106342, "TEST.B 126[r20]", v60_test8(mox_read8(own(OBJ_CONTROL))));
    V60_I(0x106343, "BE 105526", if (v60_e()) return sub_105526());
    V60_I(0x106344, "MOV.B 57[r20], 61[r20]", v60_move8(own(OBJ_STATE), own(STATE_COUNTER)));
    V60_I(0x106345, "MOV.B 58[r20], 60[r20]", v60_move8(own(OBJ_FRAME_INDEX), own(STATE_PARAM)));
    V60_I(0x106346, "MOV.B 59[r20], 56[r20]", v60_move8(own(OBJ_FRAME_TIMER), own(STATE_PARAM2)));
    V60_I(0x106347, "MOV.W 152[r20], 52[r20]", v60_move32(own(OBJ_ANIM), own(OBJ_HOME_X)));
    V60_I(0x106348, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_JMP(0x106349, sub_106F8D);
L10636D:
    V60_CALL(0x10636D, 0x106373, sub_133AE5);
    V60_I(0x106373, "TEST1 #1, 0x20AD4E", v60_test1(SCREEN_ATTACK_PHASE, 1));
    V60_B(0x10637A, BE, L10638A);
    V60_I(0x10637C, "TEST1 #0, 0x20AD00", v60_test1(FRAME_COUNTER, 0));
    V60_B(0x106383, BNE, L10638A);
    V60_JMP(0x106385, sub_132EE9);
L10638A:
    V60_JMP(0x10638A, sub_133065);
}

}  // namespace fighters

// The special state's handler: only the animation and the display while the
// screen-wide attack runs; then the stand state, or the kept state back.
V60_ENTRY(sub_106340) { block_106340(0x106340); }
