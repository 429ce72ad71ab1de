// The enemy's target scan: its entry sets the attack choice's default and
// table and goes on in its scan code at 0x065BEE, among the object engine's
// contact routines, which examines the four player objects in slot order.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

V60_EXTERN(sub_065CCF);  // the enemy's pre-test of r15
V60_EXTERN(sub_065E07);  // the attack choice and its box test
V60_EXTERN(sub_065E71);  // the box test of attack r3

using namespace enemies;

// Target scan over the player objects (active, class below 11, passing the
// pre-test): on the enemy's ground the attack of sub_065E07 that reaches
// (r3 its index); on a greater ground value r3 = -2 at once; on a smaller
// one attack entry -1's box test (r3 = -1 when it reaches). r15 = the
// player; none: r3 = -3 with S and CY set, r15 = 0x2005A0. r9 = 4, r11 =
// enemy_attack_table; changes r0-r11 and r15 with the routines it calls.
V60_ENTRY(sub_07326A) {
    V60_I(0x07326A, "MOV.W #4, r9", cpu.r[9] = SCAN_DEFAULT_ATTACK);
    V60_I(0x07326B, "MOV.W #0x074B42, r11", cpu.r[11] = ENEMY_ATTACK_TABLE);
    V60_BR(0x073274, L065BEE);
L065BEE:
    V60_I(0x065BEE, "MOV.W #0x2000A0, r15", cpu.r[15] = PLAYER_OBJECTS);
    V60_I(0x065BEF, "MOV.W #4, r8", cpu.r[8] = SCAN_RECORDS);
L065BF0:
    V60_I(0x065BF0, "TEST1 #15, [r15]", v60_test1(cpu.r[15] + OBJ_FLAGS, 15));
    V60_B(0x065BF1, BE, L065BFF);
    V60_I(0x065BF2, "CMP.B #11, 114[r15]", v60_cmp8_m(cpu.r[15] + OBJ_CLASS, SCAN_CLASS_LIMIT));
    V60_B(0x065BF3, BNL, L065BFF);
    V60_CALL(0x065BF4, 0x065BF5, sub_065CCF);  // S set: rejected
    V60_B(0x065BF5, BN, L065BFF);
    V60_I(0x065BF6, "MOV.W #-2, r3", cpu.r[3] = uint32_t(int32_t(SCAN_LOWER)));
    V60_I(0x065BF7, "CMP.H 98[r20], 98[r15]", v60_cmp16_mm(cpu.r[15] + OBJ_GROUND, cpu.r[20] + OBJ_GROUND));
    V60_B(0x065BF8, BH, L065C2E);
    V60_B(0x065BF9, BE, L065BFD);
    V60_I(0x065BFA, "MOV.W #-1, r3", cpu.r[3] = uint32_t(int32_t(SCAN_HIGHER)));
    V60_CALL(0x065BFB, 0x065BFC, sub_065E71);  // S set: entry -1 does not reach
    V60_BR(0x065BFC, L065BFE);
L065BFD:
    V60_CALL(0x065BFD, 0x065BFE, sub_065E07);  // S set: no attack reaches
L065BFE:
    V60_B(0x065BFE, BP, L065C2E);
L065BFF:
    V60_I(0x065BFF, "ADD.W #320, r15", v60_add32_r(cpu.r[15], ACTOR_RECORD_SIZE));
    V60_I(0x065C00, "DBR r8, 065BF0", if (--cpu.r[8] != 0) goto L065BF0);
    V60_I(0x065C01, "MOV.W #-3, r3", cpu.r[3] = uint32_t(int32_t(SCAN_NONE)));
    V60_I(0x065C02, "CMP.W r31, r25", v60_answer_carry(true));
L065C2E:
    V60_RET(0x065C2E);
}
