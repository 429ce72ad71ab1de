// Fighter module B's stage exit on stage 9: parked at a fixed spot, state
// 65's animation run under the frame tail alone, then the own palette back
// and out of play.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_1068C4);  // parking at a fixed spot
V60_EXTERN(sub_10689C);  // fighter_set_state_and_drop_stock, from its clearing of the speeds
V60_EXTERN(sub_106F87);  // fighter_leave_play_tail with r23 = 0
V60_EXTERN(sub_106F99);  // fighter_frame_tail
V60_EXTERN(sub_133797);  // palette slot release

// fighter_enter_stage_exit: parked, state 65 with the output held on, no vertical speed.
V60_ENTRY(sub_10686C) {
    V60_CALL(0x10686C, 0x10686D, sub_1068C4);
    V60_I(0x10686D, "MOV.B #65, r1", v60_set8(cpu.r[1], STATE_STAGE_EXIT));
    V60_I(0x10686E, "MOV.W #0x1082B6, r10", cpu.r[10] = ANIM_STAGE_EXIT);
    V60_I(0x10686F, "MOV.W #0, 82[r20]", mox_write32(cpu.r[20] + OBJ_VEL_HEIGHT, 0));
    V60_I(0x106870, "MOV.H #0xFFFF, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 0xFFFF));
    V60_JMP(0x106871, sub_10689C);
}

namespace fighters {

// State 65: the frame tail until the animation is back at frame 0, then
// the output off, the parked palette given up, the previous one back, and
// out of play.
void block_106919() {
    V60_I(0x106919, "CMP.B #0, 60[r20]", v60_cmp8_m(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_I(0x10691A, "BNE 106F99", if (v60_ne()) return sub_106F99());
    V60_I(0x10691B, "CMP.B #2, 56[r20]", v60_cmp8_m(cpu.r[20] + OBJ_FRAME_TIMER, 2));
    V60_I(0x10691C, "BNE 106F99", if (v60_ne()) return sub_106F99());
    V60_I(0x10691D, "MOV.H #0, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 0));
    V60_CALL(0x10691E, 0x10691F, sub_133797);
    V60_I(0x10691F, "MOV.H 142[r20], 22[r20]", v60_move16(cpu.r[20] + OBJ_PALETTE_ID, cpu.r[20] + OBJ_PART3_PALETTE_ID));
    V60_I(0x106920, "MOV.B 145[r20], 24[r20]", v60_move8(cpu.r[20] + OBJ_PALETTE_SLOT, cpu.r[20] + OBJ_PART3_PALETTE_SLOT));
    V60_I(0x106921, "MOV.B #0, 145[r20]", mox_write8(cpu.r[20] + OBJ_PART3_PALETTE_SLOT, 0));
    V60_JMP(0x106946, sub_106F87);
}

}  // namespace fighters
