// Fighter module E's hit requests tied to the attacker (19-24): the fighter
// is stood still in its reaction state with the first frame's duration in
// r2; requests 21 and 22 first put it on the attacker. Except in request
// 23 the first frame is one game frame shorter when the fighter's object
// precedes the attacker's (r15), whose task then runs after it in the same
// frame.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;
namespace e = fighters::e;

V60_EXTERN(sub_10FEB0);  // the attacker, then the tail, below
V60_EXTERN(sub_10FF2D);  // fighter_set_state_still
V60_EXTERN(sub_134F09);  // put on the other object

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// r1 = the state, r10 = the script, r2's low byte = the first frame timer.
void still(uint32_t pc, uint8_t number, uint32_t anim, uint8_t timer) {
    V60_I(pc, "MOV.B #number, r1", v60_set8(cpu.r[1], number));
    V60_I(pc + 1, "MOV.W #anim, r10", cpu.r[10] = anim);
    V60_I(pc + 2, "MOV.B #timer, r2", v60_set8(cpu.r[2], timer));
}

// r15 = the attacker, the object in slot other_slot.
void attacker(uint32_t pc) {
    V60_I(pc, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(pc + 1, "MULU.W #160, r15", v60_mulu32_r(cpu.r[15], OBJECT_SLOT_SIZE));
    V60_I(pc + 2, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
}

// The tail (0x10FF16): the first frame timer one less when the fighter's
// object lies below the attacker's (unsigned addresses), then
// fighter_set_state_still.
void tail() {
    V60_I(0x10FF16, "CMP.W r15, r20", v60_cmp32(cpu.r[20], cpu.r[15]));
    V60_B(0x10FF17, BNL, L10FF19);
    V60_I(0x10FF18, "SUB.B #1, r2", v60_sub8_r(cpu.r[2], 1));
L10FF19:
    V60_JMP(0x10FF19, sub_10FF2D);
}

}  // namespace

// Requests 19 and 20: state 46 with the first frame timer 7.
V60_ENTRY(sub_10FE91) {
    still(0x10FE91, 46, e::ANIM_THROWN_46, 7);
    V60_JMP(0x10FE94, sub_10FEB0);
}

// Request 24: state 51 with the first frame timer 17.
V60_ENTRY(sub_10FEA1) {
    still(0x10FEA1, 51, e::ANIM_THROWN_51, 17);
    V60_JMP(0x10FEA4, sub_10FEB0);
}

// r15 = the attacker, then the reaction state r1 with the script r10 and
// the first frame timer r2, one game frame less when the fighter's object
// precedes the attacker's; fighter_set_state_still. Changes r0, r2 and r15.
V60_ENTRY(sub_10FEB0) {
    attacker(0x10FEB0);
    V60_I(0x10FEB3, "BR 10FF16", tail());
}

// Request 21: put on the attacker (its saved x and depth, its ground as the
// height and ground, its orient), then state 48 with the first frame timer
// 6 (5 before the attacker). Changes r0, r1, r2, r10 and r15.
V60_ENTRY(sub_10FEC4) {
    V60_CALL(0x10FEC4, 0x10FEC5, sub_134F09);
    still(0x10FEC5, 48, e::ANIM_THROWN_48, 6);
    V60_I(0x10FEC8, "BR 10FF16", tail());
}

// Request 22: x, depth and height at the attacker's saved position (their
// integer halfwords only), state 49 with the first frame timer 2 (1 before
// the attacker), the facing reversed unless argument bit 6 is set.
// Changes r0, r1, r2, r10 and r15.
V60_ENTRY(sub_10FEDA) {
    attacker(0x10FEDA);
    V60_I(0x10FEDD, "MOV.H 42[r15], 32[r20]", v60_move16(own(OBJ_X_INT), cpu.r[15] + OBJ_SAVED_X));
    V60_I(0x10FEDE, "MOV.H 44[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[15] + OBJ_SAVED_DEPTH));
    V60_I(0x10FEDF, "MOV.H 46[r15], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[15] + OBJ_SAVED_HEIGHT));
    still(0x10FEE0, 49, e::ANIM_THROWN_49, 2);
    V60_I(0x10FEE3, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x10FEE4, BNE, L10FEE6);
    V60_I(0x10FEE5, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L10FEE6:
    V60_I(0x10FEE6, "BR 10FF16", tail());
}

// Request 23: state 50 with the first frame timer 8, whatever the order of
// the objects.
V60_ENTRY(sub_10FF1F) {
    still(0x10FF1F, 50, e::ANIM_THROWN_50, 8);
    V60_JMP(0x10FF22, sub_10FF2D);
}
