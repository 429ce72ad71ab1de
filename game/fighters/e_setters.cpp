// Fighter module E's state-setting routines: each stores a new state with
// its script and a fixed choice of the fields that start fresh with it, and
// returns, ends the frame, or drops a special-stock item. r20 = the fighter,
// r21 = its player record, r1 = the state (low byte), r10 = the script.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_06527B);  // drop of a special-stock item
V60_EXTERN(sub_110300);  // fighter_end_frame

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// fighter_set_state_and_end_frame (0x10F0F1), after the grab's and throw's
// entry (0x10F0E1: frame timer 1, frame index 1, class 0x80): shake timer =
// r0's low byte, the x and depth speeds with their targets = r0, state =
// r1's low byte, anim = r10, flags bit 14 cleared; fighter_end_frame.
void block_10F0E1(uint32_t entry) {
    if (entry == 0x10F0F1) goto L10F0F1;
    V60_I(0x10F0E1, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10F0E2, "MOV.B #1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x10F0E3, "MOV.B #0x80, 114[r20]", mox_write8(own(OBJ_CLASS), 0x80));
L10F0F1:
    V60_I(0x10F0F1, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x10F0F2, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10F0F3, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x10F0F4, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x10F0F5, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10F0F6, "CLR1 #14, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_FOLLOW_UP));
    V60_JMP(0x10F0F7, sub_110300);
}

// fighter_start_move (0x10F2E2), after the starters' entry (0x10F2DF: r0's
// low byte 0): class = r0's low byte, frame timer 1, r0 = 0, frame index and
// shake timer 0, the x and depth speeds with their targets 0, state = r1's
// low byte, anim = r10, flags bit 14 cleared; fighter_end_frame.
void block_10F2DF(uint32_t entry) {
    if (entry == 0x10F2E2) goto L10F2E2;
    V60_I(0x10F2DF, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
L10F2E2:
    V60_I(0x10F2E2, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x10F2E3, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10F2E4, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10F2E5, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10F2E6, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x10F2E7, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10F2E8, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x10F2E9, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x10F2EA, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10F2EB, "CLR1 #14, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_FOLLOW_UP));
    V60_JMP(0x10F2EC, sub_110300);
}

// fighter_set_reaction_state (0x10F8E6), after its two entries: 0x10F8D2
// sets bit 7 of r7 and takes bit 6 of r7 as a turn (facing bit 3 of orient
// flipped, the bit cleared), then branches over 0x10F8E1, which pulses the
// player's output for 4 frames. action = r7's low byte, bit 6 of r7
// cleared, class = r7's low byte, anim = r10, state = r1's low byte, frame
// timer 1, r0 = 0, frame index 0, the x and depth speeds with their targets
// 0; returns.
void block_10F8D2(uint32_t entry) {
    if (entry == 0x10F8E1) goto L10F8E1;
    if (entry == 0x10F8E6) goto L10F8E6;
    V60_I(0x10F8D2, "SET1 #7, r7", v60_set1_r(cpu.r[7], 7));
    V60_I(0x10F8D3, "CLR1 #6, r7", v60_clr1_r(cpu.r[7], 6));
    V60_B(0x10F8D4, BE, L10F8D6);
    V60_I(0x10F8D5, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L10F8D6:
    V60_BR(0x10F8D6, L10F8E6);
L10F8E1:
    V60_I(0x10F8E1, "MOV.H #4, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 4));
L10F8E6:
    V60_I(0x10F8E6, "MOV.B r7, 112[r20]", mox_write8(own(OBJ_ACTION), uint8_t(cpu.r[7])));
    V60_I(0x10F8E7, "CLR1 #6, r7", v60_clr1_r(cpu.r[7], 6));
    V60_I(0x10F8E8, "MOV.B r7, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[7])));
    V60_I(0x10F8E9, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10F8EA, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x10F8EB, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10F8EC, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10F8ED, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10F8EE, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10F8EF, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_RET(0x10F8F0);
}

}  // namespace

// fighter_set_state_facing: state r1's low byte with the script r10, frame
// index 0, frame timer 1 and state_phase 0, orient 8, or 0 for a slot below
// player_slot_count; r0's low byte 0.
V60_ENTRY(sub_10E8A5) {
    V60_I(0x10E8A5, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10E8A6, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x10E8A7, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_I(0x10E8A8, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10E8A9, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10E8AA, "MOV.B #8, 62[r20]", mox_write8(own(OBJ_ORIENT), 8));
    V60_I(0x10E8AB, "CMP.B 0x2C0F[r25], 26[r20]", v60_cmp8_mm(own(OBJ_SLOT_NUMBER), PLAYER_SLOT_COUNT));
    V60_B(0x10E8AC, BNL, L10E8AE);
    V60_I(0x10E8AD, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L10E8AE:
    V60_RET(0x10E8AE);
}

// fighter_start_walk: state 1, frame index and class 0, frame timer 4 (the
// script and state_phase kept); r0's low byte 0.
V60_ENTRY(sub_10E920) {
    V60_I(0x10E920, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), STATE_WALK));
    V60_I(0x10E921, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_I(0x10E922, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10E923, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x10E924, "MOV.B #4, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), WALK_START_TIMER));
    V60_RET(0x10E925);
}

// The grab's and throw's state entry: frame timer 1, frame index 1, class
// 0x80, then fighter_set_state_and_end_frame.
V60_ENTRY(sub_10F0E1) { block_10F0E1(0x10F0E1); }
// fighter_set_state_and_end_frame: state r1, script r10, shake timer r0's
// low byte, the x and depth speeds r0; ends the frame.
V60_ENTRY(sub_10F0F1) { block_10F0E1(0x10F0F1); }
// The move starters' entry: class 0, then fighter_start_move.
V60_ENTRY(sub_10F2DF) { block_10F2DF(0x10F2DF); }
// fighter_start_move: state r1, script r10, class r0's low byte, frame 0,
// shake and speeds 0; ends the frame. r0 = 0.
V60_ENTRY(sub_10F2E2) { block_10F2DF(0x10F2E2); }
// The reaction entry with a turn: r7 bit 7 set, bit 6 taken as a flip of the
// facing, then fighter_set_reaction_state. Changes r0 and r7.
V60_ENTRY(sub_10F8D2) { block_10F8D2(0x10F8D2); }
// The reaction entry with the output pulse 4, then fighter_set_reaction_state.
V60_ENTRY(sub_10F8E1) { block_10F8D2(0x10F8E1); }
// fighter_set_reaction_state: action r7, class r7 without bit 6, state r1,
// script r10, frame 0, the x and depth speeds 0. Changes r0 and r7.
V60_ENTRY(sub_10F8E6) { block_10F8D2(0x10F8E6); }

// fighter_set_state_and_drop_stock: frame timer 1, script r10, state r1,
// class 0xFF, frame index r0's low byte, then the stock drop, whose return
// is this routine's.
V60_ENTRY(sub_10FCCC) {
    V60_I(0x10FCCC, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10FCCD, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10FCCE, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x10FCCF, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x10FCD0, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_JMP(0x10FCD1, sub_06527B);
}

// fighter_set_state_still: state r1 with the script r10 at frame 0, frame
// timer r2's low byte, class 0xFF, every x, depth and height speed 0 (and
// the two targets); r0 = 0.
V60_ENTRY(sub_10FF2D) {
    V60_I(0x10FF2D, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10FF2E, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x10FF2F, "MOV.B r2, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), uint8_t(cpu.r[2])));
    V60_I(0x10FF30, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10FF31, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x10FF32, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10FF33, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10FF34, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x10FF35, "MOV.H r0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_RET(0x10FF36);
}
