// Fighter module B's reaction entries, shared by the hit requests: the
// reaction state (the argument kept in action and class, the frame counters
// restarted, the x and depth speeds stopped), the still state of the throws
// (out of contact, every speed stopped) and the state that may cost a unit
// of special stock (out of contact, ending in the stock drop).
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_06527B);  // stock drop

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// fighter_set_reaction_state with its two entries in front of it.
void block_1064B7(uint32_t entry) {
    if (entry == 0x1064C6) goto L1064C6;
    if (entry == 0x1064CB) goto L1064CB;
    V60_I(0x1064B7, "SET1 #7, r7", v60_set1_r(cpu.r[7], 7));
    V60_I(0x1064B8, "CLR1 #6, r7", v60_clr1_r(cpu.r[7], 6));
    V60_B(0x1064B9, BE, L1064CB);
    V60_I(0x1064BA, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_BR(0x1064BB, L1064CB);
L1064C6:
    V60_I(0x1064C6, "MOV.H #4, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 4));
L1064CB:
    V60_I(0x1064CB, "MOV.B r7, 112[r20]", mox_write8(own(OBJ_ACTION), uint8_t(cpu.r[7])));
    V60_I(0x1064CC, "CLR1 #6, r7", v60_clr1_r(cpu.r[7], 6));
    V60_I(0x1064CD, "MOV.B r7, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[7])));
    V60_I(0x1064CE, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x1064CF, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x1064D0, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1064D1, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x1064D2, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x1064D3, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x1064D4, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_RET(0x1064D5);
}

// fighter_set_state_and_drop_stock with the entries that stop the speeds
// (and, first, reverse the facing on argument bit 6).
void block_1067D2(uint32_t entry) {
    if (entry == 0x10689C) goto L10689C;
    if (entry == 0x1068A7) goto L1068A7;
    V60_I(0x1067D2, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x1067D3, BE, L1067D5);
    V60_I(0x1067D4, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L1067D5:
    V60_BR(0x1067D5, L10689C);
L10689C:
    V60_I(0x10689C, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10689D, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10689E, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
L1068A7:
    V60_I(0x1068A7, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1068A8, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x1068A9, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x1068AA, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x1068AB, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_JMP(0x1068AC, sub_06527B);
}

}  // namespace

// The reaction state with the argument's bit 7 set: bit 6 cleared, and the
// facing reversed when it was set; then fighter_set_reaction_state.
V60_ENTRY(sub_1064B7) { block_1064B7(0x1064B7); }
// The reaction state with the player's output pulsed for 4 frames.
V60_ENTRY(sub_1064C6) { block_1064B7(0x1064C6); }
// fighter_set_reaction_state: action = r7's low byte, class = it without
// bit 6, anim = r10, state = r1's low byte, frame timer 1 (the state counter
// kept), r0 and the frame index 0, the x and depth speeds with their targets
// 0. Changes r0 and r7's bit 6.
V60_ENTRY(sub_1064CB) { block_1064B7(0x1064CB); }

// As sub_10689C, the facing first reversed when r7's bit 6 is set.
V60_ENTRY(sub_1067D2) { block_1067D2(0x1067D2); }
// As fighter_set_state_and_drop_stock from frame 0, the x and depth speeds
// with their targets stopped first; r0 = 0.
V60_ENTRY(sub_10689C) { block_1067D2(0x10689C); }
// fighter_set_state_and_drop_stock: frame timer 1 (the state counter kept),
// anim = r10, state = r1's low byte, class 0xFF, frame index = r0's low
// byte, then on into the stock drop (one unit of special stock thrown out
// in the alternate stage mode), whose return is the routine's.
V60_ENTRY(sub_1068A7) { block_1067D2(0x1068A7); }

// fighter_set_state_still: anim = r10, state = r1's low byte, frame timer =
// r2's low byte (the state counter kept), r0 = 0, class 0xFF, frame index 0,
// every speed and the x and depth targets 0.
V60_ENTRY(sub_106B80) {
    V60_I(0x106B80, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x106B81, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x106B82, "MOV.B r2, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), uint8_t(cpu.r[2])));
    V60_I(0x106B83, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x106B84, "NOT.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), v60_not8(cpu.r[0])));
    V60_I(0x106B85, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x106B86, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x106B87, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x106B88, "MOV.H r0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_RET(0x106B89);
}
