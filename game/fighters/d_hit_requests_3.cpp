// Fighter D's still hit reactions: the thrown requests 19-24 and request
// 23's slam hold the first frame of their state for a fixed time with all
// speeds stopped. Those timed against the thrower (19-22, 24) take one frame
// less when the fighter's record lies below the thrower's, so that a fighter
// run before its thrower keeps step with one run after it; 21 and 22 put the
// fighter at the thrower's place first.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_134F09);  // placed on the other object

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// r15 = the thrower, the object in slot other_slot.
void thrower(uint32_t pc) {
    V60_I(pc, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(pc + 1, "MULU.W #160, r15", v60_mulu32_r(cpu.r[15], OBJECT_SLOT_SIZE));
    V60_I(pc + 2, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
}

// r1 = the state, r10 = the script, r2 = the first frame's time.
void still(uint32_t pc, uint8_t state, uint32_t anim, uint8_t timer) {
    V60_I(pc, "MOV.B #state, r1", v60_set8(cpu.r[1], state));
    V60_I(pc + 1, "MOV.W #anim, r10", cpu.r[10] = anim);
    V60_I(pc + 2, "MOV.B #timer, r2", v60_set8(cpu.r[2], timer));
}

// The still states' run of code: request 24 (0x10CFBE) runs on into
// fighter_set_state_still_synced (0x10CFCD), which branches to its tail
// (0x10D033); request 21 (0x10CFE1) branches there too, request 22
// (0x10CFF7) runs on into it; the tail, like request 23 (0x10D03C), ends in
// fighter_set_state_still (0x10D04A).
void block_10CFBE(uint32_t entry) {
    if (entry == 0x10CFCD) goto L10CFCD;
    if (entry == 0x10CFE1) goto L10CFE1;
    if (entry == 0x10CFF7) goto L10CFF7;
    if (entry == 0x10D033) goto L10D033;
    if (entry == 0x10D03C) goto L10D03C;
    if (entry == 0x10D04A) goto L10D04A;
    still(0x10CFBE, 51, d::ANIM_THROWN_47, 17);
L10CFCD:
    thrower(0x10CFCD);
    V60_BR(0x10CFD0, L10D033);
L10CFE1:
    V60_CALL(0x10CFE1, 0x10CFE2, sub_134F09);
    still(0x10CFE2, 48, d::ANIM_THROWN_48, 6);
    V60_BR(0x10CFE5, L10D033);
L10CFF7:
    thrower(0x10CFF7);
    V60_I(0x10CFFA, "MOV.H 42[r15], 32[r20]", v60_move16(own(OBJ_X_INT), cpu.r[15] + OBJ_SAVED_X));
    V60_I(0x10CFFB, "MOV.H 44[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[15] + OBJ_SAVED_DEPTH));
    V60_I(0x10CFFC, "MOV.H 46[r15], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[15] + OBJ_SAVED_HEIGHT));
    still(0x10CFFD, 49, d::ANIM_THROWN_49, 2);
    V60_I(0x10D000, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x10D001, BNE, L10D033);
    V60_I(0x10D002, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L10D033:
    V60_I(0x10D033, "CMP.W r15, r20", v60_cmp32(cpu.r[20], cpu.r[15]));
    V60_B(0x10D034, BNL, L10D036);
    V60_I(0x10D035, "SUB.B #1, r2", v60_sub8_r(cpu.r[2], 1));
L10D036:
    V60_BR(0x10D036, L10D04A);
L10D03C:
    still(0x10D03C, 50, d::ANIM_THROWN_50, 8);
L10D04A:
    V60_I(0x10D04A, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10D04B, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x10D04C, "MOV.B r2, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), uint8_t(cpu.r[2])));
    V60_I(0x10D04D, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10D04E, "NOT.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), v60_not8(cpu.r[0])));
    V60_I(0x10D04F, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10D050, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10D051, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x10D052, "MOV.H r0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_RET(0x10D053);
}

}  // namespace

// Request 19: thrown, state 46 held still for 7 frames (6 below the thrower).
V60_ENTRY(sub_10CF9D) {
    still(0x10CF9D, 46, d::ANIM_THROWN_46, 7);
    V60_I(0x10CFA0, "BR 10CFCD", block_10CFBE(0x10CFCD));
}

// Request 20: thrown, state 47 held still for 17 frames (16 below the thrower).
V60_ENTRY(sub_10CFAD) {
    still(0x10CFAD, 47, d::ANIM_THROWN_47, 17);
    V60_I(0x10CFB0, "BR 10CFCD", block_10CFBE(0x10CFCD));
}

// Request 24: thrown, state 51 with state 47's script held still for 17 frames (16 below the thrower).
V60_ENTRY(sub_10CFBE) { block_10CFBE(0x10CFBE); }

// fighter_set_state_still_synced: r15 = the thrower, the first frame's time r2 one less when the fighter's record lies below it, then fighter_set_state_still.
V60_ENTRY(sub_10CFCD) { block_10CFBE(0x10CFCD); }

// Request 21: placed on the thrower (its saved x and depth, its ground for the height, its facing), state 48 held still for 6 frames (5 below the thrower).
V60_ENTRY(sub_10CFE1) { block_10CFBE(0x10CFE1); }

// Request 22: at the thrower's saved position, state 49 held still for 2 frames (1 below the thrower), turned unless argument bit 6 is set.
V60_ENTRY(sub_10CFF7) { block_10CFBE(0x10CFF7); }

// Request 23: slammed, state 50 held still for 8 frames.
V60_ENTRY(sub_10D03C) { block_10CFBE(0x10D03C); }

// fighter_set_state_still: animation r10, state r1.b, the first frame's time r2.b, frame index 0, class 0xFF, r0 = 0, all speeds 0.
V60_ENTRY(sub_10D04A) { block_10CFBE(0x10D04A); }
