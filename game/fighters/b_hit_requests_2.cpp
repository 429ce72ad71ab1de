// Fighter module B's hit requests of the throws (19-24): the thrown
// fighter is stood still in its thrown state with the throw's script out of
// contact; requests 21 and 22 first put it on the thrower. But in request
// 23 the first frame is one game frame shorter when the fighter's object
// precedes the thrower's, whose task then runs after it in the same frame.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_106B80);  // fighter_set_state_still
V60_EXTERN(sub_134F09);  // place on the other object

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// r15 = the thrower, the object in slot other_slot.
void attacker(uint32_t pc) {
    V60_I(pc, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(pc + 1, "MULU.W #160, r15", v60_mulu32_r(cpu.r[15], OBJECT_SLOT_SIZE));
    V60_I(pc + 2, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
}

// r1 = the state, r10 = the script, r2's low byte = the first frame timer.
void thrown(uint32_t pc, uint8_t state, uint32_t anim, uint8_t timer) {
    V60_I(pc, "MOV.B #state, r1", v60_set8(cpu.r[1], state));
    V60_I(pc + 1, "MOV.W #anim, r10", cpu.r[10] = anim);
    V60_I(pc + 2, "MOV.B #timer, r2", v60_set8(cpu.r[2], timer));
}

// sub_106B03 and its tail 0x106B69: r15 = the thrower (at 0x106B03 only),
// the first frame timer one less when the fighter's record lies below the
// thrower's (unsigned addresses), then fighter_set_state_still.
void block_106B03(uint32_t entry) {
    if (entry == 0x106B69) goto L106B69;
    attacker(0x106B03);
    V60_BR(0x106B06, L106B69);
L106B69:
    V60_I(0x106B69, "CMP.W r15, r20", v60_cmp32(cpu.r[20], cpu.r[15]));
    V60_B(0x106B6A, BNL, L106B6C);
    V60_I(0x106B6B, "SUB.B #1, r2", v60_sub8_r(cpu.r[2], 1));
L106B6C:
    V60_JMP(0x106B6C, sub_106B80);
}

}  // namespace

// Request 19: state 46 with the first frame timer 7.
V60_ENTRY(sub_106AD3) {
    thrown(0x106AD3, 46, ANIM_THROWN_46, 7);
    V60_I(0x106AD6, "BR 106B03", block_106B03(0x106B03));
}
// Request 20: state 47 with the first frame timer 17.
V60_ENTRY(sub_106AE3) {
    thrown(0x106AE3, 47, ANIM_THROWN_47, 17);
    V60_I(0x106AE6, "BR 106B03", block_106B03(0x106B03));
}
// Request 24: state 51 with the first frame timer 17.
V60_ENTRY(sub_106AF4) {
    thrown(0x106AF4, 51, ANIM_THROWN_51, 17);
    V60_I(0x106AF7, "BR 106B03", block_106B03(0x106B03));
}

// The thrown state r1 with the script r10 and the first frame timer r2,
// one game frame less when the fighter's object precedes the thrower's (r15
// = the thrower); fighter_set_state_still. Changes r0, r2 and r15.
V60_ENTRY(sub_106B03) { block_106B03(0x106B03); }

// Request 21: put on the thrower (its saved x and depth, its ground as the
// height and ground, its orient), then state 48 with the first frame timer
// 6 (5 before the thrower). Changes r0, r1, r2, r10 and r15.
V60_ENTRY(sub_106B17) {
    V60_CALL(0x106B17, 0x106B18, sub_134F09);
    thrown(0x106B18, 48, ANIM_THROWN_48, 6);
    V60_I(0x106B1B, "BR 106B69", block_106B03(0x106B69));
}

// Request 22: x, depth and height at the thrower's saved position (their
// integer halfwords only), state 49 with the first frame timer 2 (1 before
// the thrower), the facing reversed unless argument bit 6 is set.
V60_ENTRY(sub_106B2D) {
    attacker(0x106B2D);
    V60_I(0x106B30, "MOV.H 42[r15], 32[r20]", v60_move16(own(OBJ_X_INT), cpu.r[15] + OBJ_SAVED_X));
    V60_I(0x106B31, "MOV.H 44[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[15] + OBJ_SAVED_DEPTH));
    V60_I(0x106B32, "MOV.H 46[r15], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[15] + OBJ_SAVED_HEIGHT));
    thrown(0x106B33, 49, ANIM_THROWN_49, 2);
    V60_I(0x106B36, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x106B37, BNE, L106B39);
    V60_I(0x106B38, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L106B39:
    V60_I(0x106B39, "BR 106B69", block_106B03(0x106B69));
}

// Request 23: state 50 with the first frame timer 8, whatever the order of
// the objects.
V60_ENTRY(sub_106B72) {
    thrown(0x106B72, 50, ANIM_THROWN_50, 8);
    V60_JMP(0x106B75, sub_106B80);
}
