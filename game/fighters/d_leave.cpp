// Fighter D leaving play: the stage exit on stage 9 (parked at a fixed spot
// with the parking palette, state 65's animation run under the frame tail
// alone, then the own palette back), the state set-up that drops one special
// stock in the alternate stage mode, the fall-out (state 26) and the
// leave-play tail that both end in.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

using namespace fighters;
using namespace fighters::d;

V60_EXTERN(sub_06527B);  // dropped-stock object
V60_EXTERN(sub_1068C4);  // parking at a fixed spot
V60_EXTERN(sub_1070F5);  // fighter_leave_play
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133797);  // palette slot release
V60_EXTERN(sub_10D40D);  // fighter_end_frame
V60_EXTERN(sub_10D419);  // fighter_frame_tail
V60_EXTERN(sub_10CDCD);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// fighter_set_state_and_drop_stock, entered at 0x10CDCD (the x and depth
// speeds stopped, frame index 0) or at 0x10CDD8 (frame index = r0's low
// byte): frame timer 1, animation r10, state r1's low byte, class 0xFF, then
// the dropped stock, whose return is the routine's.
void block_10CDCD(uint32_t entry) {
    if (entry == 0x10CDD8) goto L10CDD8;
    V60_I(0x10CDCD, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10CDCE, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10CDCF, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
L10CDD8:
    V60_I(0x10CDD8, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10CDD9, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10CDDA, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x10CDDB, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x10CDDC, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_JMP(0x10CDDD, sub_06527B);
}

// fighter_leave_play_tail: the state-26 handler at 0x10D3F8, the call of
// fighter_leave_play at 0x10D404, whose return address is fighter_end_frame.
void block_10D3F8(uint32_t entry) {
    if (entry == 0x10D404) goto L10D404;
    V60_I(0x10D3F8, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10D3F9, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10D3FA, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10D3FB, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
L10D404:
    V60_I(0x10D404, "MOV.W #0, r23", cpu.r[23] = 0);
    V60_CALL(0x10D405, 0x10D40D, sub_1070F5);
    // Control back at 0x10D40D runs on into fighter_end_frame.
    sub_10D40D();
}

}  // namespace

// fighter_enter_stage_exit: parked, state 65 with its script through the stopping entry of fighter_set_state_and_drop_stock, vertical speed 0, the output held on.
V60_ENTRY(sub_10CD9A) {
    V60_CALL(0x10CD9A, 0x10CD9B, sub_1068C4);
    V60_I(0x10CD9B, "MOV.B #65, r1", v60_set8(cpu.r[1], STATE_STAGE_EXIT));
    V60_I(0x10CD9C, "MOV.W #0x10E1F8, r10", cpu.r[10] = d::ANIM_STAGE_EXIT);
    V60_I(0x10CD9D, "MOV.W #0, 82[r20]", mox_write32(own(OBJ_VEL_HEIGHT), 0));
    V60_I(0x10CD9E, "MOV.H #0xFFFF, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 0xFFFF));
    V60_JMP(0x10CD9F, sub_10CDCD);
}

// fighter_set_state_and_drop_stock with the x and depth speeds stopped first and frame index 0.
V60_ENTRY(sub_10CDCD) { block_10CDCD(0x10CDCD); }

// fighter_set_state_and_drop_stock: frame timer 1, animation r10, state r1.b, class 0xFF, frame index r0.b, then one special stock dropped in the alternate stage mode.
V60_ENTRY(sub_10CDD8) { block_10CDCD(0x10CDD8); }

// fighter_enter_fall_out: state 26 with the fall-out script (timer 1, frame kept), speeds, vel_height, action and request cleared, class 0xFF; ends in the sound request with 206.
V60_ENTRY(sub_10D3C7) {
    V60_I(0x10D3C7, "MOV.B #26, 61[r20]", mox_write8(own(OBJ_STATE), STATE_FALL_OUT));
    V60_I(0x10D3C8, "MOV.W #0x10E52A, 52[r20]", mox_write32(own(OBJ_ANIM), d::ANIM_FALL_OUT));
    V60_I(0x10D3C9, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10D3CA, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10D3CB, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10D3CC, "MOV.H r0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x10D3CD, "MOV.H r0, 112[r20]", mox_write16(own(OBJ_ACTION), uint16_t(cpu.r[0])));
    V60_I(0x10D3CE, "NOT.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), v60_not8(cpu.r[0])));
    V60_I(0x10D3CF, "MOV.B #206, r0", v60_set8(cpu.r[0], d::FALL_OUT_SOUND));
    V60_JMP(0x10D3D0, sub_1318D7);
}

// fighter_leave_play_tail, the state-26 handler: the frame's end until the fall-out script has run out (frame 0, timer 2), then leaving play.
V60_ENTRY(sub_10D3F8) { block_10D3F8(0x10D3F8); }

// fighter_leave_play_tail's second entry: r23 = 0, CALL fighter_leave_play pushing 0x10D40D (fighter_end_frame), which it drops.
V60_ENTRY(sub_10D404) { block_10D3F8(0x10D404); }

namespace fighters::d {

// State 65: the frame tail until the animation is back at frame 0, then
// the output off, the parked palette given up, the previous one back, and
// out of play.
void block_10CDF5() {
    V60_I(0x10CDF5, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10CDF6, "BNE 10D419", if (v60_ne()) return sub_10D419());
    V60_I(0x10CDF7, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10CDF8, "BNE 10D419", if (v60_ne()) return sub_10D419());
    V60_I(0x10CDF9, "MOV.H #0, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 0));
    V60_CALL(0x10CDFA, 0x10CDFB, sub_133797);
    V60_I(0x10CDFB, "MOV.H 142[r20], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), own(OBJ_PART3_PALETTE_ID)));
    V60_I(0x10CDFC, "MOV.B 145[r20], 24[r20]", v60_move8(own(OBJ_PALETTE_SLOT), own(OBJ_PART3_PALETTE_SLOT)));
    V60_I(0x10CDFD, "MOV.B #0, 145[r20]", mox_write8(own(OBJ_PART3_PALETTE_SLOT), 0));
    V60_JMP(0x10CDFE, sub_10D404);
}

}  // namespace fighters::d
