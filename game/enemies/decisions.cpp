// The enemy's decisions about the players that need no scan of their own:
// request 35's walk to the scanned player with a jump at arrival, and the
// throw decision with the thrown object's creation.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

V60_EXTERN(sub_073005);  // the walk start of a jump attack
V60_EXTERN(sub_09AA48);  // random long
V60_EXTERN(sub_07462B);  // the thrown object of kind r5

using namespace enemies;

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

// Request 35: the walk to 48 pixels before the scanned player r15 on the
// side the enemy faces (r7 -2 facing right, 2 facing left), with the jump
// attack at arrival.
V60_ENTRY(sub_072F58) {
    V60_I(0x072F58, "MOV.H #-48, r0", v60_set16(cpu.r[0], LEVEL_JUMP_DISTANCE));
    V60_I(0x072F59, "MOV.H #-2, r7", v60_set16(cpu.r[7], uint16_t(-LEVEL_JUMP_SIDE)));
    V60_I(0x072F5A, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x072F5B, BE, L072F5D);
    V60_I(0x072F5C, "MOV.H #2, r7", v60_set16(cpu.r[7], LEVEL_JUMP_SIDE));
L072F5D:
    V60_JMP(0x072F5D, sub_073005);
}

// Throw decision: by hit_flags and the random long of this slot and frame
// (rotated left by 7), kind 2 for bit 3 when its low 4 bits are 0, kind 2
// for bits 1 and 2, kind 1 for bit 1 alone when its bit 8 is clear; the
// object made: carry set, r5's low byte its kind. No throw: carry clear,
// r5's low byte 0xFF (also with no record free), or 2 (bit 1 and bit 3
// clear: the jump request) or 1 (bit 1 alone, the random against). r1
// kept; changes r5, r10 and what the thrown object's start changes (r19).
V60_ENTRY(sub_072F84) {
    V60_I(0x072F84, "PUSH r1", v60_push(cpu.r[1]));
    V60_I(0x072F85, "MOV.B #0xFF, r5", v60_set8(cpu.r[5], NO_THROW));
    V60_CALL(0x072F86, 0x072F87, sub_09AA48);  // r1 = the random long
    V60_I(0x072F87, "ROT.W #7, r1", v60_rot32_r(cpu.r[1], RANDOM_ROTATE));
    V60_I(0x072F88, "TEST1 #3, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), HIT_FLAG_THROW_SPARKLES));
    V60_B(0x072F89, BE, L072F8E);
    V60_I(0x072F8A, "AND.W #15, r1", v60_and32_r(cpu.r[1], RARE_THROW_BITS));
    V60_B(0x072F8B, BNE, L072F9C);
    V60_I(0x072F8C, "MOV.B #2, r5", v60_set8(cpu.r[5], THROW_HEAVY));
    V60_BR(0x072F8D, L072F96);
L072F8E:
    V60_I(0x072F8E, "MOV.W #2, r5", cpu.r[5] = THROW_HEAVY);
    V60_I(0x072F8F, "TEST1 #1, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), HIT_FLAG_WAITER));
    V60_B(0x072F90, BE, L072F9C);
    V60_I(0x072F91, "TEST1 #2, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), HIT_FLAG_HEAVY));
    V60_B(0x072F92, BNE, L072F96);
    V60_I(0x072F93, "SUB.B #1, r5", v60_sub8_r(cpu.r[5], 1));
    V60_I(0x072F94, "TEST1 #8, r1", v60_test1_r(cpu.r[1], LIGHT_THROW_BIT));
    V60_B(0x072F95, BNE, L072F9C);
L072F96:
    V60_CALL(0x072F96, 0x072F97, sub_07462B);  // carry set: made
    V60_B(0x072F97, BNC, L072F9B);
    V60_I(0x072F98, "CMP.W r31, r25", v60_answer_carry(true));
    V60_I(0x072F99, "POP r1", cpu.r[1] = v60_pop());
    V60_RET(0x072F9A);
L072F9B:
    V60_I(0x072F9B, "MOV.B #0xFF, r5", v60_set8(cpu.r[5], NO_THROW));
L072F9C:
    V60_I(0x072F9C, "CMP.W r25, r31", v60_answer_carry(false));
    V60_I(0x072F9D, "POP r1", cpu.r[1] = v60_pop());
    V60_RET(0x072F9E);
}
