// Fighter module E's screen-wide special: its start, once the special-move
// gate has taken the stock, keeps the state, frame and script it breaks
// into; state 28 shows the fighter while the attack runs and then stands
// or takes the kept state back.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_10F2E2);  // fighter_start_move
V60_EXTERN(sub_110300);  // fighter_end_frame
V60_EXTERN(sub_11C9AD);  // the screen-wide attack's start

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

namespace fighters::e {

// State 28: while screen_attack_owner is non-zero the display tail; after
// it, the stand entry when the control byte is 0, else the kept state,
// frame index, frame timer and script with class 0 and the frame's end.
void block_10F747() {
    V60_I(0x10F747, "TEST.B 0x2D1A[r25]", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_I(0x10F748, "BNE 10F774", if (v60_ne()) return block_10F774());
    V60_I(0x10F749, "TEST.B 126[r20]", v60_test8(mox_read8(own(OBJ_CONTROL))));
    V60_I(0x10F74A, "BE 10E8D2", if (v60_e()) return block_10E8CD(ENTER_STAND));
    V60_I(0x10F74B, "MOV.B 57[r20], 61[r20]", v60_move8(own(OBJ_STATE), own(STATE_COUNTER)));
    V60_I(0x10F74C, "MOV.B 58[r20], 60[r20]", v60_move8(own(OBJ_FRAME_INDEX), own(STATE_PARAM)));
    V60_I(0x10F74D, "MOV.B 59[r20], 56[r20]", v60_move8(own(OBJ_FRAME_TIMER), own(STATE_PARAM2)));
    V60_I(0x10F74E, "MOV.W 152[r20], 52[r20]", v60_move32(own(OBJ_ANIM), own(OBJ_HOME_X)));
    V60_I(0x10F74F, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_JMP(0x10F750, sub_110300);
}

}  // namespace fighters::e

// fighter_special_start: the screen-wide attack started for the fighter;
// its state, frame index and frame timer kept in +57, +58 and +59 and its
// script in the long at +152; state 28 with 0x1116B6 through
// fighter_start_move with class 0xFF.
V60_ENTRY(sub_10F717) {
    V60_CALL(0x10F717, 0x10F718, sub_11C9AD);
    V60_I(0x10F718, "MOV.B 61[r20], 57[r20]", v60_move8(own(STATE_COUNTER), own(OBJ_STATE)));
    V60_I(0x10F719, "MOV.B 60[r20], 58[r20]", v60_move8(own(STATE_PARAM), own(OBJ_FRAME_INDEX)));
    V60_I(0x10F71A, "MOV.B 56[r20], 59[r20]", v60_move8(own(STATE_PARAM2), own(OBJ_FRAME_TIMER)));
    V60_I(0x10F71B, "MOV.W 52[r20], 152[r20]", v60_move32(own(OBJ_HOME_X), own(OBJ_ANIM)));
    V60_I(0x10F71C, "MOV.B #28, r1", v60_set8(cpu.r[1], STATE_SPECIAL));
    V60_I(0x10F71D, "MOV.W #0x1116B6, r10", cpu.r[10] = fighters::e::ANIM_SPECIAL);
    V60_I(0x10F71E, "MOV.B #0xFF, r0", v60_set8(cpu.r[0], 0xFF));
    V60_JMP(0x10F71F, sub_10F2E2);
}
