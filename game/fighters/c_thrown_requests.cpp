// Fighter module C's thrown requests: each holds the first frame of its
// state still for a fixed time with all speeds stopped. Those timed
// against the thrower (19-22, 24) take one frame less when the fighter's
// record lies below the thrower's, so that a fighter run before its
// thrower keeps step with one run after it; 21 and 22 put the fighter at
// the thrower's place first. Request 23 has no thrower step.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10A096);  // fighter_set_state_still
V60_EXTERN(sub_134F09);  // placed on the other object
V60_EXTERN(sub_10A019);  // the thrower step, below

namespace {

using namespace fighters;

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

// Request 24 (0x10A00A) runs on into the thrower step (0x10A019), which
// branches to its tail (0x10A07F); request 21 (0x10A02D) branches there
// too, request 22 (0x10A043) runs on into it; the tail branches, request
// 23 (0x10A088) runs on, into fighter_set_state_still.
void block_10A00A(uint32_t entry) {
    switch (entry) {
    case 0x10A019: goto L10A019;
    case 0x10A02D: goto L10A02D;
    case 0x10A043: goto L10A043;
    case 0x10A088: goto L10A088;
    default: break;
    }
    still(0x10A00A, 51, fighters::c::ANIM_THROWN_51, 17);
L10A019:
    thrower(0x10A019);
    V60_BR(0x10A01C, L10A07F);
L10A02D:
    V60_CALL(0x10A02D, 0x10A02E, sub_134F09);
    still(0x10A02E, 48, fighters::c::ANIM_THROWN_48, 6);
    V60_BR(0x10A031, L10A07F);
L10A043:
    thrower(0x10A043);
    V60_I(0x10A046, "MOV.H 42[r15], 32[r20]", v60_move16(own(OBJ_X_INT), cpu.r[15] + OBJ_SAVED_X));
    V60_I(0x10A047, "MOV.H 44[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[15] + OBJ_SAVED_DEPTH));
    V60_I(0x10A048, "MOV.H 46[r15], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[15] + OBJ_SAVED_HEIGHT));
    still(0x10A049, 49, fighters::c::ANIM_THROWN_49, 2);
    V60_I(0x10A04C, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x10A04D, BNE, L10A07F);
    V60_I(0x10A04E, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L10A07F:
    V60_I(0x10A07F, "CMP.W r15, r20", v60_cmp32(cpu.r[20], cpu.r[15]));
    V60_B(0x10A080, BNL, L10A082);
    V60_I(0x10A081, "SUB.B #1, r2", v60_sub8_r(cpu.r[2], 1));
L10A082:
    V60_JMP(0x10A082, sub_10A096);
L10A088:
    still(0x10A088, 50, fighters::c::ANIM_THROWN_50, 8);
    // On into fighter_set_state_still at 0x10A096.
    sub_10A096();
}

}  // namespace

// Request 19: thrown, state 46 held still for 7 frames (6 below the thrower).
V60_ENTRY(sub_109FE9) {
    still(0x109FE9, 46, fighters::c::ANIM_THROWN_46, 7);
    V60_JMP(0x109FEC, sub_10A019);
}

// Request 20: thrown, state 47 held still for 17 frames (16 below the thrower).
V60_ENTRY(sub_109FF9) {
    still(0x109FF9, 47, fighters::c::ANIM_THROWN_47, 17);
    V60_JMP(0x109FFC, sub_10A019);
}

// Request 24: thrown, state 51 held still for 17 frames (16 below the thrower).
V60_ENTRY(sub_10A00A) { block_10A00A(0x10A00A); }

// The thrower step: r15 = the thrower, the first frame's time r2 one less when the fighter's record lies below it, then fighter_set_state_still.
V60_ENTRY(sub_10A019) { block_10A00A(0x10A019); }

// Request 21: placed on the thrower (its saved x and depth, its ground for the height, its facing), state 48 held still for 6 frames (5 below the thrower).
V60_ENTRY(sub_10A02D) { block_10A00A(0x10A02D); }

// Request 22: at the thrower's saved position, state 49 held still for 2 frames (1 below the thrower), turned unless argument bit 6 is set.
V60_ENTRY(sub_10A043) { block_10A00A(0x10A043); }

// Request 23: slammed, state 50 held still for 8 frames.
V60_ENTRY(sub_10A088) { block_10A00A(0x10A088); }
