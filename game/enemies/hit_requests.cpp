// The hit requests that go through the hit tail: requests 1-5, 7-9, 11, 13
// and 31, each entered by the per-frame routine's CALL with r0 = the
// vitality left, r2 = the damage and r7 = the argument. With vitality left
// each loads the reaction's state (r1) and script (r10, the second script
// with the argument's bit 6 where it has one), sets the shake timer and
// goes on in the hit tail, which stores the argument as the action, the
// argument without bit 6 as the class, starts the script at frame 0 with
// timer 1 and stops the enemy. Without vitality requests 1-5, 9 and 31 are
// the knock-down (request 14) and 7, 8, 11, 13 the heavy hit (request 12).
// Requests 26 and 27 (held, recoloured) go through the marking entry, which
// sets the argument's bit 7 and turns its bit 6 into a flip of the facing.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

V60_EXTERN(sub_073882);  // request 14, the knock-down
V60_EXTERN(sub_073829);  // request 12, the heavy hit
V60_EXTERN(sub_0734AE);  // request 2, below
V60_EXTERN(sub_073608);  // the marking entry, below
V60_EXTERN(sub_073615);  // the hit tail, below

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// A hit with the attacker's marks (requests 7, 8, 11, 13; a tail helper):
// without vitality the heavy hit; else damage level 1 and the attacker's
// slot number as the damage count, the state, the script and the shake,
// then the hit tail.
void marked_hit(uint32_t pc, uint8_t state, uint32_t script, uint8_t shake) {
    V60_I(pc, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_I(pc + 1, "BE 073829", if (v60_e()) return sub_073829());
    V60_I(pc + 2, "MOV.B #1, 148[r20]", mox_write8(own(OBJ_DAMAGE_LEVEL), 1));
    V60_I(pc + 3, "MOV.B 129[r20], 149[r20]", v60_move8(own(OBJ_DAMAGE_COUNT), own(OBJ_OTHER_SLOT)));
    V60_I(pc + 4, "MOV.B #state, r1", v60_set8(cpu.r[1], state));
    V60_I(pc + 5, "MOV.W #script, r10", cpu.r[10] = script);
    V60_I(pc + 6, "MOV.B #shake, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), shake));
    sub_073615();  // goes on in the hit tail
}

// A hit with a second script for the argument's bit 6 (requests 3 and 9; a
// tail helper): without vitality the knock-down; else the state, the
// script, shake 8, then the hit tail.
void two_way_hit(uint32_t pc, uint8_t state, uint32_t script, uint32_t back) {
    V60_I(pc, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_I(pc + 1, "BE 073882", if (v60_e()) return sub_073882());
    V60_I(pc + 2, "MOV.B #state, r1", v60_set8(cpu.r[1], state));
    V60_I(pc + 3, "MOV.W #script, r10", cpu.r[10] = script);
    V60_I(pc + 4, "TEST1 #6, r7", v60_test1_r(cpu.r[7], ARG_REVERSE));
    V60_I(pc + 5, "BE +2", if (v60_e()) goto shake);
    V60_I(pc + 6, "MOV.W #back, r10", cpu.r[10] = back);
shake:
    V60_I(pc + 7, "MOV.B #8, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), SHAKE_HIT));
    sub_073615();  // goes on in the hit tail
}

}  // namespace

// Request 1: without vitality, or with class 2 and above, the knock-down;
// class 1 is request 2; class 0 state 24 with shake 8.
V60_ENTRY(sub_07348D) {
    V60_I(0x07348D, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_I(0x07348E, "BE 073882", if (v60_e()) return sub_073882());
    V60_I(0x07348F, "CMP.B #1, 114[r20]", v60_cmp8_m(own(OBJ_CLASS), 1));
    V60_I(0x073490, "BH 073882", if (v60_h()) return sub_073882());
    V60_I(0x073491, "BE 0734AE", if (v60_e()) return sub_0734AE());
    V60_I(0x073492, "MOV.B #24, r1", v60_set8(cpu.r[1], STATE_HIT_24));
    V60_I(0x073493, "MOV.W #0x07597E, r10", cpu.r[10] = ANIM_HIT_24);
    V60_I(0x073494, "MOV.B #8, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), SHAKE_HIT));
    sub_073615();  // goes on in the hit tail
}

// Request 2: state 25 with action and class 2, the script by the argument's
// bits 0-3 (1: 0x07597E, else 0x0759A4), shake 8; without vitality the
// knock-down.
V60_ENTRY(sub_0734AE) {
    V60_I(0x0734AE, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_I(0x0734AF, "BE 073882", if (v60_e()) return sub_073882());
    V60_I(0x0734B0, "MOV.B r7, r3", v60_set8(cpu.r[3], uint8_t(cpu.r[7])));
    V60_I(0x0734B1, "MOV.B #2, r7", v60_set8(cpu.r[7], ARG_FORCED));
    V60_I(0x0734B2, "MOV.B #25, r1", v60_set8(cpu.r[1], STATE_HIT_25));
    V60_I(0x0734B3, "MOV.W #0x07597E, r10", cpu.r[10] = ANIM_HIT_24);
    V60_I(0x0734B4, "AND.B #15, r3", v60_and8_r(cpu.r[3], ARG_SCRIPT_BITS));
    V60_I(0x0734B5, "CMP.B #1, r3", v60_cmp8(cpu.r[3], 1));
    V60_B(0x0734B6, BE, L0734B8);
    V60_I(0x0734B7, "MOV.W #0x0759A4, r10", cpu.r[10] = ANIM_HIT_25);
L0734B8:
    V60_I(0x0734B8, "MOV.B #8, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), SHAKE_HIT));
    sub_073615();  // goes on in the hit tail
}

// Request 3: state 26, script 0x0759CA (0x075A28 with the argument's bit
// 6), shake 8; without vitality the knock-down.
V60_ENTRY(sub_0734DB) { two_way_hit(0x0734DB, STATE_HIT_26, ANIM_HIT_26, ANIM_HIT_26_BACK); }

// Requests 4 and 31: state 27, the slide, script 0x0759F0 (0x075A4E with
// the argument's bit 6), the shake timer kept; without vitality the
// knock-down.
V60_ENTRY(sub_0734FF) {
    V60_I(0x0734FF, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_I(0x073500, "BE 073882", if (v60_e()) return sub_073882());
    V60_I(0x073501, "MOV.B #27, r1", v60_set8(cpu.r[1], STATE_HIT_SLIDE));
    V60_I(0x073502, "MOV.W #0x0759F0, r10", cpu.r[10] = ANIM_HIT_SLIDE);
    V60_I(0x073503, "TEST1 #6, r7", v60_test1_r(cpu.r[7], ARG_REVERSE));
    V60_I(0x073504, "BE 073615", if (v60_e()) return sub_073615());
    V60_I(0x073505, "MOV.W #0x075A4E, r10", cpu.r[10] = ANIM_HIT_SLIDE_BACK);
    sub_073615();  // goes on in the hit tail
}

// Request 5: state 28, script 0x075A86, the shake timer kept; without
// vitality the knock-down.
V60_ENTRY(sub_07351E) {
    V60_I(0x07351E, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_I(0x07351F, "BE 073882", if (v60_e()) return sub_073882());
    V60_I(0x073520, "MOV.B #28, r1", v60_set8(cpu.r[1], STATE_HIT_28));
    V60_I(0x073521, "MOV.W #0x075A86, r10", cpu.r[10] = ANIM_HIT_28);
    sub_073615();  // goes on in the hit tail
}

// Request 7: the attacker's marks, state 30, script 0x075ABA, shake 8;
// without vitality the heavy hit.
V60_ENTRY(sub_073530) { marked_hit(0x073530, STATE_HIT_30, ANIM_HIT_30, SHAKE_HIT); }

// Request 8: the attacker's marks, state 31, script 0x075AE0, shake 8;
// without vitality the heavy hit.
V60_ENTRY(sub_073555) { marked_hit(0x073555, STATE_HIT_31, ANIM_HIT_31, SHAKE_HIT); }

// Request 9: state 32, script 0x075A28 (0x0759CA with the argument's bit
// 6), shake 8; without vitality the knock-down.
V60_ENTRY(sub_07357A) { two_way_hit(0x07357A, STATE_HIT_32, ANIM_HIT_26_BACK, ANIM_HIT_26); }

// Request 11: the attacker's marks, state 34, script 0x075B5E, shake 12;
// without vitality the heavy hit.
V60_ENTRY(sub_07359D) { marked_hit(0x07359D, STATE_HIT_34, ANIM_HIT_34, SHAKE_HARD_HIT); }

// Request 13: the attacker's marks, state 36, script 0x075B72, shake 12;
// without vitality the heavy hit.
V60_ENTRY(sub_0735C1) { marked_hit(0x0735C1, STATE_HIT_36, ANIM_HIT_36, SHAKE_HARD_HIT); }

// Request 27, recoloured: state 48, script 0x075DA2, the palette id saved
// in the halfword +58 and the byte +57 cleared, then the marking entry.
V60_ENTRY(sub_0735E5) {
    V60_I(0x0735E5, "MOV.B #48, r1", v60_set8(cpu.r[1], STATE_RECOLOURED));
    V60_I(0x0735E6, "MOV.W #0x075DA2, r10", cpu.r[10] = ANIM_RECOLOURED);
    V60_I(0x0735E7, "MOV.H 22[r20], 58[r20]", v60_move16(own(ENEMY_BLINK), own(OBJ_PALETTE_ID)));
    V60_I(0x0735E8, "MOV.B #0, 57[r20]", mox_write8(own(ENEMY_CONNECTED), 0));
    V60_JMP(0x0735E9, sub_073608);
}

// Request 26, held: state 47, script 0x075DE6; runs on into the marking
// entry.
V60_ENTRY(sub_0735FD) {
    V60_I(0x0735FD, "MOV.B #47, r1", v60_set8(cpu.r[1], STATE_HELD));
    V60_I(0x0735FE, "MOV.W #0x075DE6, r10", cpu.r[10] = ANIM_HELD);
    sub_073608();  // runs on into it
}

// The marking entry of the hit tail: r7's bit 7 set, its bit 6 cleared
// (when it was set the facing is flipped); runs on into the hit tail.
V60_ENTRY(sub_073608) {
    V60_I(0x073608, "SET1 #7, r7", v60_set1_r(cpu.r[7], ARG_MARKED));
    V60_I(0x073609, "CLR1 #6, r7", v60_clr1_r(cpu.r[7], ARG_REVERSE));
    V60_I(0x07360A, "BE 073615", if (v60_e()) return sub_073615());
    V60_I(0x07360B, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), ORIENT_FLIP));
    sub_073615();  // runs on into it
}

// The hit tail: action = r7's low byte, class = it without bit 6, script
// r10 and state r1 from frame 0 with timer 1, the x and depth speeds and
// their targets 0; r0 = 0, r7's bit 6 cleared.
V60_ENTRY(sub_073615) {
    V60_I(0x073615, "MOV.B r7, 112[r20]", mox_write8(own(OBJ_ACTION), uint8_t(cpu.r[7])));
    V60_I(0x073616, "CLR1 #6, r7", v60_clr1_r(cpu.r[7], ARG_REVERSE));
    V60_I(0x073617, "MOV.B r7, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[7])));
    V60_I(0x073618, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x073619, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x07361A, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x07361B, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x07361C, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x07361D, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x07361E, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_RET(0x07361F);
}
