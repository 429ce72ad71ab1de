// Fighter module C's hit requests of the second group that react on the
// spot or knock the fighter up: request 10 held still in state 40, the end
// of state 34, the collapses and the slide of requests 12 and 15, the stun
// of request 18 with state 52's countdown, the overlay effect of requests
// 28 and 30, and the knock-up of requests 14, 17 and 29 (384 away from the
// final facing, rising at 1024). Those that drop stock end in
// fighter_set_state_and_drop_stock, whose return is fighter_update's.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

V60_EXTERN(sub_06527B);  // special-stock drop
V60_EXTERN(sub_109E21);  // fighter_set_state_and_drop_stock, speeds cleared
V60_EXTERN(sub_109E2C);  // fighter_set_state_and_drop_stock
V60_EXTERN(sub_10A096);  // fighter_set_state_still
V60_EXTERN(sub_10A4B5);  // fighter_end_frame
V60_EXTERN(sub_11C87B);  // overlay effect on a hit object
V60_EXTERN(sub_109D32);  // the knock-up of requests 14, 17 and 29, below
V60_EXTERN(sub_109D3F);  // its entry with state 44's script, below

namespace fighters::c {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

void output(uint32_t pc, uint16_t frames) {
    V60_I(pc, "MOV.H #frames, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, frames));
}

// Request 15 (0x109CC0) branches and request 12 (0x109CD2) runs on into
// 0x109CE8: the facing flipped on r7's bit 6, then the state with the x
// and depth speeds cleared.
void block_109CC0(uint32_t entry) {
    if (entry == 0x109CD2) goto L109CD2;
    if (entry == 0x109CE8) goto L109CE8;
    output(0x109CC0, 4);
    V60_I(0x109CC1, "MOV.B #45, r1", v60_set8(cpu.r[1], STATE_SLIDE));
    V60_I(0x109CC2, "MOV.W #0x10B256, r10", cpu.r[10] = ANIM_SLIDE);
    V60_BR(0x109CC3, L109CE8);
L109CD2:
    output(0x109CD2, 8);
    V60_I(0x109CD3, "MOV.B #42, r1", v60_set8(cpu.r[1], STATE_COLLAPSE));
    V60_I(0x109CD4, "MOV.W #0x10B1A8, r10", cpu.r[10] = ANIM_COLLAPSE);
    V60_I(0x109CD5, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 16));
L109CE8:
    V60_I(0x109CE8, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x109CE9, BE, L109CEB);
    V60_I(0x109CEA, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L109CEB:
    V60_JMP(0x109CEB, sub_109E21);
}

// Requests 14, 17 and 29 (0x109D32): in state 67 state 68 with its script
// at the frame index the fighter had; else 44 (0x109D3F: state 44's
// script, 0x109D46: frame 0); the knock-up (0x109D49): off the ground,
// output 4, x speed and target -384 (+384 facing left), both negated with
// the facing flipped on the stored action's bit 6, rising at 1024, the
// depth speeds and the action 0, then fighter_set_state_and_drop_stock.
void block_109D32(uint32_t entry) {
    switch (entry) {
    case 0x109D3F: goto L109D3F;
    case 0x109D46: goto L109D46;
    case 0x109D49: goto L109D49;
    default: break;
    }
    V60_I(0x109D32, "CMP.B #67, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_OWN));
    V60_B(0x109D33, BNE, L109D38);
    V60_I(0x109D34, "MOV.B #68, r1", v60_set8(cpu.r[1], STATE_KNOCK_UP_OWN));
    V60_I(0x109D35, "MOV.W #0x10B200, r10", cpu.r[10] = ANIM_KNOCK_UP_OWN);
    V60_I(0x109D36, "MOV.B 60[r20], r0", v60_set8(cpu.r[0], mox_read8(own(OBJ_FRAME_INDEX))));
    V60_BR(0x109D37, L109D49);
L109D38:
    V60_I(0x109D38, "MOV.B #44, r1", v60_set8(cpu.r[1], STATE_KNOCK_UP));
L109D3F:
    V60_I(0x109D3F, "MOV.W #0x10B1E6, r10", cpu.r[10] = ANIM_KNOCK_UP);
L109D46:
    V60_I(0x109D46, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
L109D49:
    V60_I(0x109D49, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
    output(0x109D4A, 4);
    V60_I(0x109D4B, "MOV.H #0xFE80, r2", v60_set16(cpu.r[2], KNOCK_UP_SPEED_X));
    V60_I(0x109D4C, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x109D4D, BE, L109D4F);
    V60_I(0x109D4E, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L109D4F:
    V60_I(0x109D4F, "TEST1 #6, 112[r20]", v60_test1(own(OBJ_ACTION), 6));
    V60_B(0x109D50, BE, L109D53);
    V60_I(0x109D51, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_I(0x109D52, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L109D53:
    V60_I(0x109D53, "MOV.H r2, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[2])));
    V60_I(0x109D54, "MOV.H r2, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[2])));
    V60_I(0x109D55, "MOV.H #0xFC00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), KNOCK_UP_RISE));
    V60_I(0x109D56, "MOV.W #0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), 0));
    V60_I(0x109D57, "MOV.B #0, 112[r20]", mox_write8(own(OBJ_ACTION), 0));
    V60_JMP(0x109D58, sub_109E2C);
}

}  // namespace

// The end of state 34: with vitality left the stand code; at 0 and the
// hit's bit 6 clear the x speeds stopped, class 0xFF and the collapse from
// frame 1 (state 42) run at once; with bit 6 set the facing flipped, the
// knock-up and state 44's handler.
void block_109C81() {
    V60_I(0x109C81, "TEST.B 108[r20]", v60_test8(mox_read8(own(OBJ_VITALITY))));
    V60_I(0x109C82, "BNE 1089B0", if (v60_ne()) return block_1089B0(0x1089B0));
    V60_I(0x109C83, "TEST1 #6, 112[r20]", v60_test1(own(OBJ_ACTION), 6));
    V60_B(0x109C84, BNE, L109C8D);
    V60_I(0x109C85, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x109C86, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x109C87, "NOT.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), v60_not8(cpu.r[0])));
    V60_I(0x109C88, "MOV.B #1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x109C89, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x109C8A, "MOV.B #42, 61[r20]", mox_write8(own(OBJ_STATE), STATE_COLLAPSE));
    V60_I(0x109C8B, "MOV.W #0x10B1A8, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_COLLAPSE));
    V60_I(0x109C8C, "BR 109F0C", block_109F0C());
    return;
L109C8D:
    V60_I(0x109C8D, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_CALL(0x109C8E, 0x109C8F, sub_109D32);
    V60_I(0x109C8F, "BR 109F57", block_109F57());
}

// State 52, stunned: the countdown +58, the frame's end until it reaches
// 0, then the knock-up and state 44's handler in the same frame.
void block_109D12() {
    V60_I(0x109D12, "SUB.B #1, 58[r20]", v60_sub8_m(own(STATE_PARAM), 1));
    V60_I(0x109D13, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_CALL(0x109D14, 0x109D15, sub_109D32);
    V60_I(0x109D15, "BR 109F57", block_109F57());
}

}  // namespace fighters::c

using namespace fighters;

namespace {
uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
}  // namespace

// Request 10: state 40 held still for 3 frames of its first animation frame, output 4, the facing flipped on argument bit 6, then the stock drop, whose return is the routine's. Changes r0-r2, r10 and what the stock drop changes.
V60_ENTRY(sub_109C5B) {
    V60_I(0x109C5B, "MOV.B #40, r1", v60_set8(cpu.r[1], c::STATE_HIT_40));
    V60_I(0x109C5C, "MOV.H #4, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 4));
    V60_I(0x109C5D, "MOV.B #3, r2", v60_set8(cpu.r[2], 3));
    V60_I(0x109C5E, "MOV.W #0x10B132, r10", cpu.r[10] = c::ANIM_HIT_40);
    V60_I(0x109C5F, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x109C60, BE, L109C62);
    V60_I(0x109C61, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L109C62:
    V60_CALL(0x109C62, 0x109C63, sub_10A096);
    V60_JMP(0x109C63, sub_06527B);
}

// Request 15: output 4, state 45 with the x and depth speeds cleared, the facing flipped on argument bit 6, one stock dropped.
V60_ENTRY(sub_109CC0) { fighters::c::block_109CC0(0x109CC0); }
// Request 12: output 8, shake 16, state 42 with the x and depth speeds cleared, the facing flipped on argument bit 6, one stock dropped.
V60_ENTRY(sub_109CD2) { fighters::c::block_109CC0(0x109CD2); }
// The facing flipped on r7's bit 6, then fighter_set_state_and_drop_stock from frame 0 with the x and depth speeds cleared (state r1, animation r10).
V60_ENTRY(sub_109CE8) { fighters::c::block_109CC0(0x109CE8); }

// Request 18: state 52 held still for 16 frames, its countdown +58 at 62, action 0.
V60_ENTRY(sub_109CF5) {
    V60_I(0x109CF5, "MOV.B #52, r1", v60_set8(cpu.r[1], c::STATE_STUNNED));
    V60_I(0x109CF6, "MOV.W #0x10B402, r10", cpu.r[10] = c::ANIM_STUNNED);
    V60_I(0x109CF7, "MOV.B #62, 58[r20]", mox_write8(own(STATE_PARAM), c::STUN_FRAMES));
    V60_I(0x109CF8, "MOV.B #16, r2", v60_set8(cpu.r[2], 16));
    V60_I(0x109CF9, "MOV.B #0, 112[r20]", mox_write8(own(OBJ_ACTION), 0));
    V60_JMP(0x109CFA, sub_10A096);
}

// Requests 28 and 30: the overlay effect of entry 1 (none again in state 57), then the knock-up into state 57. Changes r7 and what the overlay effect and the knock-up change.
V60_ENTRY(sub_109D1E) {
    V60_I(0x109D1E, "MOV.W #1, r7", cpu.r[7] = 1);
    V60_CALL(0x109D1F, 0x109D20, sub_11C87B);
    V60_I(0x109D20, "MOV.B #57, r1", v60_set8(cpu.r[1], c::STATE_OVERLAID));
    V60_JMP(0x109D21, sub_109D3F);
}

// Requests 14, 17 and 29: in state 67 the knock-up into state 68 at the frame index it had, else into state 44 from frame 0. Changes r0's low byte, r1, r2, r10 and what the stock drop changes.
V60_ENTRY(sub_109D32) { fighters::c::block_109D32(0x109D32); }
// The knock-up into state r1 with state 44's script from frame 0.
V60_ENTRY(sub_109D3F) { fighters::c::block_109D32(0x109D3F); }
// The knock-up into state r1 with script r10 from frame 0.
V60_ENTRY(sub_109D46) { fighters::c::block_109D32(0x109D46); }
// The knock-up: off the ground, output 4, x speed and target 384 away from the final facing (turned on the stored action's bit 6), rising at 1024, depth speeds and action 0, then fighter_set_state_and_drop_stock (state r1, script r10, frame r0's low byte). Changes r2 and what the stock drop changes.
V60_ENTRY(sub_109D49) { fighters::c::block_109D32(0x109D49); }
