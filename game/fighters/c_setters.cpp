// Fighter module C's state setters that other groups of its code end in:
// fighter_set_state_and_end_frame with its grab and throw entry,
// fighter_start_move with its class-0 entry, fighter_set_reaction_state,
// fighter_set_state_and_drop_stock with its entry that clears the speeds,
// and fighter_set_state_still. Each takes the state in r1's low byte and
// the animation in r10 and writes its start values in this order.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

V60_EXTERN(sub_06527B);  // special-stock drop
V60_EXTERN(sub_10A4B5);  // fighter_end_frame

namespace fighters::c {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// 0x1091C8 (grab and throw): frame timer 1, frame index 1, class 0x80; then
// fighter_set_state_and_end_frame (0x1091D8): the shake timer = r0's low
// byte, the long r0 at +70 and +76 (both speed pairs), state, animation,
// flags bit 14 cleared, the frame's end.
void block_1091C8(uint32_t entry) {
    if (entry == 0x1091D8) goto L1091D8;
    V60_I(0x1091C8, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1091C9, "MOV.B #1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x1091CA, "MOV.B #0x80, 114[r20]", mox_write8(own(OBJ_CLASS), 0x80));
L1091D8:
    V60_I(0x1091D8, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x1091D9, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x1091DA, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x1091DB, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x1091DC, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x1091DD, "CLR1 #14, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_FOLLOW_UP));
    V60_JMP(0x1091DE, sub_10A4B5);
}

// 0x1093AE: r0's low byte 0, then fighter_start_move (0x1093B1): class =
// r0's low byte, frame timer 1, r0 = 0, frame index and shake timer 0, both
// speed pairs 0, state, animation, flags bit 14 cleared, the frame's end.
void block_1093AE(uint32_t entry) {
    if (entry == 0x1093B1) goto L1093B1;
    V60_I(0x1093AE, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
L1093B1:
    V60_I(0x1093B1, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x1093B2, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1093B3, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x1093B4, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x1093B5, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x1093B6, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x1093B7, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x1093B8, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x1093B9, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x1093BA, "CLR1 #14, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_FOLLOW_UP));
    V60_JMP(0x1093BB, sub_10A4B5);
}

// fighter_set_reaction_state: action = r7's low byte, r7's bit 6 cleared,
// class = r7's low byte, animation, state, frame timer 1, r0 = 0, frame
// index 0, both speed pairs 0.
void routine_109A0C() {
    V60_I(0x109A0C, "MOV.B r7, 112[r20]", mox_write8(own(OBJ_ACTION), uint8_t(cpu.r[7])));
    V60_I(0x109A0D, "CLR1 #6, r7", v60_clr1_r(cpu.r[7], 6));
    V60_I(0x109A0E, "MOV.B r7, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[7])));
    V60_I(0x109A0F, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x109A10, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x109A11, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x109A12, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x109A13, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x109A14, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x109A15, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_RET(0x109A16);
}

// 0x109E21: r0 = 0 and both speed pairs 0, then
// fighter_set_state_and_drop_stock (0x109E2C): frame timer 1, animation,
// state, class 0xFF, frame index = r0's low byte, and on into the stock
// drop, whose return is the caller's.
void block_109E21(uint32_t entry) {
    if (entry == 0x109E2C) goto L109E2C;
    V60_I(0x109E21, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x109E22, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x109E23, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
L109E2C:
    V60_I(0x109E2C, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x109E2D, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x109E2E, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x109E2F, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x109E30, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_JMP(0x109E31, sub_06527B);
}

// fighter_set_state_still: animation, state, frame timer = r2's low byte,
// r0 = 0, class 0xFF, frame index 0, both speed pairs and the height speed 0.
void routine_10A096() {
    V60_I(0x10A096, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10A097, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x10A098, "MOV.B r2, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), uint8_t(cpu.r[2])));
    V60_I(0x10A099, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10A09A, "NOT.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), v60_not8(cpu.r[0])));
    V60_I(0x10A09B, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10A09C, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10A09D, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x10A09E, "MOV.H r0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_RET(0x10A09F);
}

}  // namespace

}  // namespace fighters::c

// The grab and throw entry of fighter_set_state_and_end_frame: frame timer
// 1, frame index 1, class 0x80 first.
V60_ENTRY(sub_1091C8) { fighters::c::block_1091C8(0x1091C8); }
// fighter_set_state_and_end_frame: shake timer and both speed pairs from r0
// (0 from every caller), state r1, animation r10, flags bit 14 cleared; the
// frame ends.
V60_ENTRY(sub_1091D8) { fighters::c::block_1091C8(0x1091D8); }
// fighter_start_move with class 0.
V60_ENTRY(sub_1093AE) { fighters::c::block_1093AE(0x1093AE); }
// fighter_start_move: class r0's low byte, frame timer 1, frame index, shake
// and both speed pairs 0, state r1, animation r10, flags bit 14 cleared; the
// frame ends with r0 = 0.
V60_ENTRY(sub_1093B1) { fighters::c::block_1093AE(0x1093B1); }
// fighter_set_reaction_state: action r7, class r7 without bit 6 (left so in
// r7), state r1, animation r10, frame timer 1, frame index and both speed
// pairs 0; r0 = 0.
V60_ENTRY(sub_109A0C) { fighters::c::routine_109A0C(); }
// fighter_set_state_and_drop_stock from frame 0 with both speed pairs 0.
V60_ENTRY(sub_109E21) { fighters::c::block_109E21(0x109E21); }
// fighter_set_state_and_drop_stock: frame timer 1, state r1, animation r10,
// class 0xFF, frame index r0's low byte; one special-stock item dropped in
// the alternate stage mode.
V60_ENTRY(sub_109E2C) { fighters::c::block_109E21(0x109E2C); }
// fighter_set_state_still: state r1, animation r10, frame timer r2's low
// byte, class 0xFF, frame index, both speed pairs and the height speed 0;
// r0 = 0.
V60_ENTRY(sub_10A096) { fighters::c::routine_10A096(); }
