// The contact engine's scans: which object an attacker can reach, the attack
// that fits it, the attack box against the target's body box, the hit posted
// into the target and the link of the two. The S flag answers: clear is a
// contact, set is none.
//
// r20 is the attacker, r15 the record being examined, r11 a table of attack
// scripts (one long per attack index; index -1 reads the long in front of
// the table), r3 the attack index. An attack script P carries its
// attack_header in the 8 bytes in front of it: hit type, request, damage,
// box left, right, top, bottom, attack frame.
#include <utility>

#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_065CF3);
V60_EXTERN(sub_065E47);
V60_EXTERN(sub_065E71);
V60_EXTERN(sub_065F30);
V60_EXTERN(sub_09AA48);  // random number
V60_EXTERN(sub_13533B);  // joint hold

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t target(uint32_t offset) { return cpu.r[15] + offset; }

// No attack: r3 = -1 with S set, Z and OV clear; returns.
void no_attack(uint32_t pc) {
    V60_I(pc, "MOV.W #-1, r3", cpu.r[3] = 0xFFFFFFFF);
    V60_I(pc + 1, "TEST.W r3", v60_test32(cpu.r[3]));
    V60_RET(pc + 2);
}

// r3 = the attack index, then the box test; its return is the caller's.
void test_index(uint32_t pc, uint32_t index) {
    V60_I(pc, "MOV.W #index, r3", cpu.r[3] = index);
    V60_JMP(pc + 1, sub_065E71);
}

// r_reg = the target's saved depth - the attacker's + half (16-bit), then
// compared with twice half (in r_half, doubled): BH leaves the window.
void depth_window(uint32_t pc, unsigned reg, unsigned half) {
    V60_I(pc, "MOV.H 44[r15], r_reg", v60_set16(cpu.r[reg], mox_read16(target(OBJ_SAVED_DEPTH))));
    V60_I(pc + 1, "SUB.H 44[r20], r_reg", v60_sub16_r(cpu.r[reg], mox_read16(own(OBJ_SAVED_DEPTH))));
    V60_I(pc + 2, "ADD.H r_half, r_reg", v60_add16_r(cpu.r[reg], cpu.r[half]));
    V60_I(pc + 3, "ADD.W r_half, r_half", v60_add32_r(cpu.r[half], cpu.r[half]));
    V60_I(pc + 4, "CMP.H r_half, r_reg", v60_cmp16(cpu.r[reg], cpu.r[half]));
}

}  // namespace

// The fighters' contact scan: r14 = 1 when the fighter's control byte has no
// direction (low nibble 0), else 0; a held left or right (r12 & 0x0C) turns
// the fighter (orient bit 3 set, cleared again unless left, r12 bit 3, is
// held); then the actor records (with alternate_stage_mode the player records
// first) that are active, of class below 10, touchable, not the fighter and
// within 12 in saved depth: a pick-up (contact_move) goes straight to the move
// choice, any other only while the fighter's control bit 7 and variant are
// clear and the grounds lie at most 16 apart, with r0 = the distance. The
// first choice with S clear ends the scan (r3 its index, r15 the record);
// none: r3 = -3 with the flags of the last test the loop made. Changes r0-r8,
// r10, r14 and r15.
V60_ENTRY(sub_065C2F) {
    V60_I(0x065C2F, "MOV.W #1, r14", cpu.r[14] = 1);
    V60_I(0x065C30, "MOVZ.BW 126[r20], r1", cpu.r[1] = mox_read8(own(OBJ_CONTROL)));
    V60_I(0x065C31, "AND.W #15, r1", v60_and32_r(cpu.r[1], 15));
    V60_B(0x065C32, BE, L065C34);
    V60_I(0x065C33, "MOV.W #0, r14", cpu.r[14] = 0);
L065C34:
    V60_I(0x065C34, "MOV.W r12, r1", cpu.r[1] = cpu.r[12]);
    V60_I(0x065C35, "AND.W #0x0C, r1", v60_and32_r(cpu.r[1], 0x0C));
    V60_B(0x065C36, BE, L065C3B);
    V60_I(0x065C37, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x065C38, "TEST1 #3, r12", v60_test1_r(cpu.r[12], 3));
    V60_B(0x065C39, BNE, L065C3B);
    V60_I(0x065C3A, "AND.B #0xF7, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xF7));
L065C3B:
    V60_I(0x065C3B, "TEST.B alternate_stage_mode", v60_test8(mox_read8(ALTERNATE_STAGE_MODE)));
    V60_B(0x065C3C, BNE, L065C40);
    V60_I(0x065C3D, "MOV.W #0x2005A0, r15", cpu.r[15] = ACTOR_POOL);
    V60_I(0x065C3E, "MOV.W #48, r8", cpu.r[8] = ACTOR_RECORDS_SCANNED);
    V60_BR(0x065C3F, L065C42);
L065C40:
    V60_I(0x065C40, "MOV.W #0x2000A0, r15", cpu.r[15] = PLAYER_OBJECTS);
    V60_I(0x065C41, "MOV.W #52, r8", cpu.r[8] = WITH_PLAYER_RECORDS);
L065C42:
    V60_I(0x065C42, "TEST.H [r15]", v60_test16(mox_read16(target(OBJ_FLAGS))));
    V60_B(0x065C43, BP, L065C5F);
    V60_I(0x065C44, "CMP.B #10, 114[r15]", v60_cmp8_m(target(OBJ_CLASS), 10));
    V60_B(0x065C45, BNL, L065C5F);
    V60_I(0x065C46, "TEST.B 123[r15]", v60_test8(mox_read8(target(OBJ_UNTOUCHABLE))));
    V60_B(0x065C47, BNE, L065C5F);
    V60_I(0x065C48, "CMP.B 26[r20], 26[r15]", v60_cmp8_mm(target(OBJ_SLOT_NUMBER), own(OBJ_SLOT_NUMBER)));
    V60_B(0x065C49, BE, L065C5F);
    V60_I(0x065C4A, "MOV.H 44[r15], r0", v60_set16(cpu.r[0], mox_read16(target(OBJ_SAVED_DEPTH))));
    V60_I(0x065C4B, "SUB.H 44[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_SAVED_DEPTH))));
    V60_I(0x065C4C, "ADD.H #12, r0", v60_add16_r(cpu.r[0], 12));
    V60_I(0x065C4D, "CMP.H #24, r0", v60_cmp16(cpu.r[0], 24));
    V60_B(0x065C4E, BH, L065C5F);
    V60_I(0x065C4F, "TEST.B 116[r15]", v60_test8(mox_read8(target(OBJ_CONTACT_MOVE))));
    V60_B(0x065C50, BNE, L065C5C);
    V60_I(0x065C51, "TEST.B 126[r20]", v60_test8(mox_read8(own(OBJ_CONTROL))));
    V60_B(0x065C52, BN, L065C5F);
    V60_I(0x065C53, "TEST.B 110[r20]", v60_test8(mox_read8(own(OBJ_VARIANT))));
    V60_B(0x065C54, BNE, L065C5F);
    V60_I(0x065C55, "MOV.H 98[r15], r0", v60_set16(cpu.r[0], mox_read16(target(OBJ_GROUND))));
    V60_I(0x065C56, "SUB.H 98[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_GROUND))));
    V60_B(0x065C57, BNC, L065C59);
    V60_I(0x065C58, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L065C59:
    V60_I(0x065C59, "CMP.H #16, r0", v60_cmp16(cpu.r[0], 16));
    V60_B(0x065C5A, BH, L065C5F);
    V60_CALL(0x065C5B, 0x065C5C, sub_065CF3);
L065C5C:
    V60_CALL(0x065C5C, 0x065C5D, sub_065E47);
    V60_B(0x065C5D, BN, L065C5F);
    V60_RET(0x065C5E);
L065C5F:
    V60_I(0x065C5F, "MOVEA.W 320[r15], r15", cpu.r[15] += ACTOR_RECORD_SIZE);
    V60_I(0x065C60, "DBR r8, 065C42", if (--cpu.r[8] != 0) goto L065C42);
    V60_I(0x065C61, "MOV.W #-3, r3", cpu.r[3] = uint32_t(-3));
    V60_RET(0x065C62);
}

// The enemy engine's pre-test of the player record r15: rejected (S and CY
// set, Z and OV clear, by the compare of r31 with r25) when it is
// untouchable, is the running slot (current_slot) or lies more than 8 away in
// saved depth; otherwise the distance sub_065CF3 gives. Changes r0.
V60_ENTRY(sub_065CCF) {
    V60_I(0x065CCF, "TEST.B 123[r15]", v60_test8(mox_read8(target(OBJ_UNTOUCHABLE))));
    V60_B(0x065CD0, BNE, L065CD9);
    V60_I(0x065CD1, "CMP.B current_slot, 26[r15]", v60_cmp8_mm(target(OBJ_SLOT_NUMBER), CURRENT_SLOT));
    V60_B(0x065CD2, BE, L065CD9);
    V60_I(0x065CD3, "MOV.H 44[r15], r0", v60_set16(cpu.r[0], mox_read16(target(OBJ_SAVED_DEPTH))));
    V60_I(0x065CD4, "SUB.H 44[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_SAVED_DEPTH))));
    V60_I(0x065CD5, "ADD.H #8, r0", v60_add16_r(cpu.r[0], 8));
    V60_I(0x065CD6, "CMP.H #16, r0", v60_cmp16(cpu.r[0], 16));
    V60_B(0x065CD7, BH, L065CD9);
    V60_JMP(0x065CD8, sub_065CF3);
L065CD9:
    V60_I(0x065CD9, "CMP.W r31, r25", v60_answer_carry(true));
    V60_RET(0x065CDA);
}

// r0's low halfword = the target's box_left - the attacker's saved_x, or,
// facing left (orient bit 3), the attacker's saved_x - the target's
// box_right, with the flags of that subtraction (S set: the target's near
// edge lies behind).
V60_ENTRY(sub_065CF3) {
    V60_I(0x065CF3, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x065CF4, BNE, L065CF8);
    V60_I(0x065CF5, "MOV.H 88[r15], r0", v60_set16(cpu.r[0], mox_read16(target(OBJ_BOX_LEFT))));
    V60_I(0x065CF6, "SUB.H 42[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_SAVED_X))));
    V60_RET(0x065CF7);
L065CF8:
    V60_I(0x065CF8, "MOV.H 42[r20], r0", v60_set16(cpu.r[0], mox_read16(own(OBJ_SAVED_X))));
    V60_I(0x065CF9, "SUB.H 90[r15], r0", v60_sub16_r(cpu.r[0], mox_read16(target(OBJ_BOX_RIGHT))));
    V60_RET(0x065CFA);
}

// The enemy's attack against the player record r15, by the enemy's hit_flags
// and the target's class: bit 2 attack 2; bit 0 with class 0 or 1 that
// class; bit 4 the default r9 (4 when r9 is 9 and the target's control byte
// is non-zero); then the box test. With none of these r3 = -1, S set, and no
// test. Changes r1, r3 and what the box test changes.
V60_ENTRY(sub_065E07) {
    V60_I(0x065E07, "MOVZ.BW 118[r20], r1", cpu.r[1] = mox_read8(own(OBJ_HIT_FLAGS)));
    V60_I(0x065E08, "TEST1 #2, r1", v60_test1_r(cpu.r[1], 2));
    V60_B(0x065E09, BE, L065E0C);
    test_index(0x065E0A, 2);
    return;
L065E0C:
    V60_I(0x065E0C, "TEST1 #0, r1", v60_test1_r(cpu.r[1], 0));
    V60_B(0x065E0D, BE, L065E12);
    V60_I(0x065E0E, "MOVZ.BW 114[r15], r3", cpu.r[3] = mox_read8(target(OBJ_CLASS)));
    V60_I(0x065E0F, "CMP.W #1, r3", v60_cmp32(cpu.r[3], 1));
    V60_B(0x065E10, BH, L065E12);
    V60_JMP(0x065E11, sub_065E71);
L065E12:
    V60_I(0x065E12, "TEST1 #4, r1", v60_test1_r(cpu.r[1], 4));
    V60_B(0x065E13, BE, L065E1B);
    V60_I(0x065E14, "MOV.W r9, r3", cpu.r[3] = cpu.r[9]);
    V60_I(0x065E15, "CMP.W #9, r3", v60_cmp32(cpu.r[3], 9));
    V60_B(0x065E16, BNE, L065E1A);
    V60_I(0x065E17, "TEST.B 126[r15]", v60_test8(mox_read8(target(OBJ_CONTROL))));
    V60_B(0x065E18, BE, L065E1A);
    V60_I(0x065E19, "MOV.W #4, r3", cpu.r[3] = 4);
L065E1A:
    V60_JMP(0x065E1A, sub_065E71);
L065E1B:
    no_attack(0x065E1B);
}

// The fighters' move choice for the target r15, then the box test. A pick-up
// (contact_move non-zero) is tested with that index (sign-extended) when it
// lies within w in saved depth (its contact_depth, 12 when 0), else r3 = -1
// with S set. Otherwise the index comes from the target's vitality (a
// halfword when the fighter's hit_flags bit 7 is set), control, class (r4;
// below 2 counts as 2 while the vitality is at most 4), held flag (flags bit
// 12), the held direction d = r12 & 15 (r1), whether the fighter's control
// byte holds a direction (r14 0), the distance r0 (near below 20) and the
// player's setup byte (r21 + 64), the random choice taking r1 & 3 of
// sub_09AA48 (0: 6, 1: 5, 2 and 3: 4); a target without vitality or with a
// control byte gets 1 when r4 is 1, else 0, r4 being then what the caller
// left in it. Changes r1-r4 and r10 besides the box test's.
V60_ENTRY(sub_065E47) {
    V60_I(0x065E47, "MOVS.BW 116[r15], r3", cpu.r[3] = v60_sx8(mox_read8(target(OBJ_CONTACT_MOVE))));
    V60_I(0x065E48, "TEST.W r3", v60_test32(cpu.r[3]));
    V60_B(0x065E49, BE, L065E58);
    V60_I(0x065E4A, "MOVZ.BW 128[r15], r1", cpu.r[1] = mox_read8(target(OBJ_CONTACT_DEPTH)));
    V60_I(0x065E4B, "TEST.W r1", v60_test32(cpu.r[1]));
    V60_B(0x065E4C, BNE, L065E4E);
    V60_I(0x065E4D, "MOV.W #12, r1", cpu.r[1] = 12);
L065E4E:
    depth_window(0x065E4E, 2, 1);
    V60_B(0x065E53, BH, L065E55);
    V60_JMP(0x065E54, sub_065E71);
L065E55:
    no_attack(0x065E55);
    return;
L065E58:
    V60_I(0x065E58, "TEST.B 118[r20]", v60_test8(mox_read8(own(OBJ_HIT_FLAGS))));
    V60_B(0x065E59, BN, L065E5C);
    V60_I(0x065E5A, "MOVZ.BW 108[r15], r2", cpu.r[2] = mox_read8(target(OBJ_VITALITY)));
    V60_BR(0x065E5B, L065E5D);
L065E5C:
    V60_I(0x065E5C, "MOVZ.HW 108[r15], r2", cpu.r[2] = mox_read16(target(OBJ_VITALITY)));
L065E5D:
    V60_I(0x065E5D, "TEST.W r2", v60_test32(cpu.r[2]));
    V60_B(0x065E5E, BE, L065E91);
    V60_I(0x065E5F, "TEST.B 126[r15]", v60_test8(mox_read8(target(OBJ_CONTROL))));
    V60_B(0x065E60, BNE, L065E91);
    V60_I(0x065E61, "MOVZ.BW 114[r15], r4", cpu.r[4] = mox_read8(target(OBJ_CLASS)));
    V60_I(0x065E62, "CMP.B #2, r4", v60_cmp8(cpu.r[4], 2));
    V60_B(0x065E63, BNL, L065E67);
    V60_I(0x065E64, "CMP.W #4, r2", v60_cmp32(cpu.r[2], 4));
    V60_B(0x065E65, BH, L065E91);
    V60_I(0x065E66, "MOV.W #2, r4", cpu.r[4] = 2);
L065E67:
    V60_I(0x065E67, "MOV.W r12, r1", cpu.r[1] = cpu.r[12]);
    V60_I(0x065E68, "AND.W #15, r1", v60_and32_r(cpu.r[1], 15));
    V60_I(0x065E69, "TEST.W r14", v60_test32(cpu.r[14]));
    V60_B(0x065E6A, BNE, L065E72);
    V60_I(0x065E6B, "TEST1 #1, r1", v60_test1_r(cpu.r[1], 1));
    V60_B(0x065E6C, BNE, L065E9F);
    V60_I(0x065E6D, "TEST1 #0, r1", v60_test1_r(cpu.r[1], 0));
    V60_B(0x065E6E, BNE, L065E9B);
    V60_I(0x065E6F, "TEST.W r1", v60_test32(cpu.r[1]));
    V60_B(0x065E70, BNE, L065E9D);
    V60_BR(0x065E71, L065E8B);
L065E72:
    V60_I(0x065E72, "CMP.H #20, r0", v60_cmp16(cpu.r[0], 20));
    V60_B(0x065E73, BGE, L065E7D);
    V60_I(0x065E74, "CMP.B #3, r4", v60_cmp8(cpu.r[4], 3));
    V60_B(0x065E75, BE, L065E99);
    V60_I(0x065E76, "TEST1 #12, [r15]", v60_test1(target(OBJ_FLAGS), 12));
    V60_B(0x065E77, BNE, L065E97);
    V60_I(0x065E78, "CMP.B #3, r4", v60_cmp8(cpu.r[4], 3));
    V60_B(0x065E79, BH, L065EA5);
    V60_I(0x065E7A, "CMP.B 64[r21], r1", v60_cmp8(cpu.r[1], mox_read8(cpu.r[21] + PLAYER_SETUP_BYTE)));
    V60_B(0x065E7B, BE, L065E97);
    V60_BR(0x065E7C, L065EA5);
L065E7D:
    V60_I(0x065E7D, "TEST1 #12, [r15]", v60_test1(target(OBJ_FLAGS), 12));
    V60_B(0x065E7E, BE, L065E82);
    V60_I(0x065E7F, "CMP.B #8, r4", v60_cmp8(cpu.r[4], 8));
    V60_B(0x065E80, BE, L065EA3);
    V60_BR(0x065E81, L065EA1);
L065E82:
    V60_I(0x065E82, "CMP.B #8, r4", v60_cmp8(cpu.r[4], 8));
    V60_B(0x065E83, BE, L065EA3);
    V60_B(0x065E84, BH, L065E8B);
    V60_I(0x065E85, "TEST1 #0, r1", v60_test1_r(cpu.r[1], 0));
    V60_B(0x065E86, BNE, L065EA1);
    V60_I(0x065E87, "TEST1 #1, r1", v60_test1_r(cpu.r[1], 1));
    V60_B(0x065E88, BNE, L065E9F);
    V60_I(0x065E89, "TEST.W r1", v60_test32(cpu.r[1]));
    V60_B(0x065E8A, BNE, L065E9D);
L065E8B:
    V60_CALL(0x065E8B, 0x065E8C, sub_09AA48);
    V60_I(0x065E8C, "AND.W #3, r1", v60_and32_r(cpu.r[1], 3));
    V60_B(0x065E8D, BE, L065E9F);
    V60_I(0x065E8E, "CMP.W #1, r1", v60_cmp32(cpu.r[1], 1));
    V60_B(0x065E8F, BE, L065E9D);
    V60_BR(0x065E90, L065E9B);
L065E91:
    V60_I(0x065E91, "CMP.B #1, r4", v60_cmp8(cpu.r[4], 1));
    V60_B(0x065E92, BE, L065E95);
    test_index(0x065E93, 0);
    return;
L065E95:
    test_index(0x065E95, 1);
    return;
L065E97:
    test_index(0x065E97, 2);
    return;
L065E99:
    test_index(0x065E99, 3);
    return;
L065E9B:
    test_index(0x065E9B, 4);
    return;
L065E9D:
    test_index(0x065E9D, 5);
    return;
L065E9F:
    test_index(0x065E9F, 6);
    return;
L065EA1:
    test_index(0x065EA1, 7);
    return;
L065EA3:
    test_index(0x065EA3, 8);
    return;
L065EA5:
    test_index(0x065EA5, 9);
}

// The attack box test of attack r3 of the table r11 against the target r15,
// and the hit it posts. P = the long at r11 + 4 x r3; no attack frame (P - 1
// negative) or no overlap: r3 = -1 with S set. The box: P - 5 .. P - 2 at the
// attacker's x + dx and height + dz of the attack frame (P + 6t + 8, + 9),
// mirrored when facing left; it overlaps when left < box_right, right >
// box_left, top < box_bottom and bottom > box_top (unsigned halfwords). On an
// overlap with r3 >= 0: an attacker of slot 8 or above returns r3 with the
// flags of its slot number - 8; with r14 non-zero a joint hold that takes
// (carry set) returns r3 = 10 with Z set. Then a hit type below 10 returns r3
// with the flags of 10 - the hit type, posting nothing; with both on the
// ground (contact bit 0) the damage, request, hit type (action and class)
// are posted, the long at +88 cleared and the two linked (sub_065F30);
// otherwise r3 = -1, S set. Changes r0, r1, r3-r7 and r10 (r2 too through the
// joint hold).
V60_ENTRY(sub_065E71) {
    V60_I(0x065E71, "MOV.W [r11](r3), r10", cpu.r[10] = mox_read32(cpu.r[11] + 4 * cpu.r[3]));
    V60_I(0x065E72, "MOVS.BW -1[r10], r1", cpu.r[1] = v60_sx8(mox_read8(cpu.r[10] - 1)));
    V60_I(0x065E73, "TEST.W r1", v60_test32(cpu.r[1]));
    V60_B(0x065E74, BN, L065EAB);
    V60_I(0x065E75, "MUL.W #6, r1", v60_mul32_r(cpu.r[1], 6));
    V60_I(0x065E76, "ADD.W r10, r1", v60_add32_r(cpu.r[1], cpu.r[10]));
    V60_I(0x065E77, "MOVS.BW 8[r1], r0", cpu.r[0] = v60_sx8(mox_read8(cpu.r[1] + 8)));
    V60_I(0x065E78, "MOVS.BW 9[r1], r1", cpu.r[1] = v60_sx8(mox_read8(cpu.r[1] + 9)));
    V60_I(0x065E79, "MOVS.BW -5[r10], r4", cpu.r[4] = v60_sx8(mox_read8(cpu.r[10] - 5)));
    V60_I(0x065E7A, "MOVS.BW -4[r10], r5", cpu.r[5] = v60_sx8(mox_read8(cpu.r[10] - 4)));
    V60_I(0x065E7B, "MOVS.BW -3[r10], r6", cpu.r[6] = v60_sx8(mox_read8(cpu.r[10] - 3)));
    V60_I(0x065E7C, "MOVS.BW -2[r10], r7", cpu.r[7] = v60_sx8(mox_read8(cpu.r[10] - 2)));
    V60_I(0x065E7D, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x065E7E, BE, L065E83);
    V60_I(0x065E7F, "NEG.W r0, r0", v60_neg32_r(cpu.r[0], cpu.r[0]));
    V60_I(0x065E80, "XCH.W r4, r5", std::swap(cpu.r[4], cpu.r[5]));
    V60_I(0x065E81, "NEG.W r4, r4", v60_neg32_r(cpu.r[4], cpu.r[4]));
    V60_I(0x065E82, "NEG.W r5, r5", v60_neg32_r(cpu.r[5], cpu.r[5]));
L065E83:
    V60_I(0x065E83, "ADD.H 32[r20], r0", v60_add16_r(cpu.r[0], mox_read16(own(OBJ_X_INT))));
    V60_I(0x065E84, "ADD.H 40[r20], r1", v60_add16_r(cpu.r[1], mox_read16(own(OBJ_HEIGHT_INT))));
    V60_I(0x065E85, "ADD.H r0, r4", v60_add16_r(cpu.r[4], cpu.r[0]));
    V60_I(0x065E86, "ADD.H r0, r5", v60_add16_r(cpu.r[5], cpu.r[0]));
    V60_I(0x065E87, "ADD.H r1, r6", v60_add16_r(cpu.r[6], cpu.r[1]));
    V60_I(0x065E88, "ADD.H r1, r7", v60_add16_r(cpu.r[7], cpu.r[1]));
    V60_I(0x065E89, "CMP.H 90[r15], r4", v60_cmp16(cpu.r[4], mox_read16(target(OBJ_BOX_RIGHT))));
    V60_B(0x065E8A, BNL, L065EAB);
    V60_I(0x065E8B, "CMP.H 88[r15], r5", v60_cmp16(cpu.r[5], mox_read16(target(OBJ_BOX_LEFT))));
    V60_B(0x065E8C, BNH, L065EAB);
    V60_I(0x065E8D, "CMP.H 94[r15], r6", v60_cmp16(cpu.r[6], mox_read16(target(OBJ_BOX_BOTTOM))));
    V60_B(0x065E8E, BNL, L065EAB);
    V60_I(0x065E8F, "CMP.H 92[r15], r7", v60_cmp16(cpu.r[7], mox_read16(target(OBJ_BOX_TOP))));
    V60_B(0x065E90, BNH, L065EAB);
    V60_I(0x065E91, "TEST.W r3", v60_test32(cpu.r[3]));
    V60_B(0x065E92, BN, L065E9D);
    V60_I(0x065E93, "CMP.B #8, 26[r20]", v60_cmp8_m(own(OBJ_SLOT_NUMBER), 8));
    V60_B(0x065E94, BL, L065E96);
    V60_RET(0x065E95);
L065E96:
    V60_I(0x065E96, "TEST.W r14", v60_test32(cpu.r[14]));
    V60_B(0x065E97, BE, L065E9D);
    V60_CALL(0x065E98, 0x065E99, sub_13533B);
    V60_B(0x065E99, BNC, L065E9D);
    V60_I(0x065E9A, "MOV.W #10, r3", cpu.r[3] = 10);
    V60_I(0x065E9B, "CMP.W #10, r3", v60_cmp32(cpu.r[3], 10));
    V60_RET(0x065E9C);
L065E9D:
    V60_I(0x065E9D, "MOV.W #10, r0", cpu.r[0] = 10);
    V60_I(0x065E9E, "CMP.B -8[r10], r0", v60_cmp8(cpu.r[0], mox_read8(cpu.r[10] - 8)));
    V60_B(0x065E9F, BLE, L065EA1);
    V60_RET(0x065EA0);
L065EA1:
    V60_I(0x065EA1, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x065EA2, BE, L065EAB);
    V60_I(0x065EA3, "TEST1 #0, 102[r15]", v60_test1(target(OBJ_CONTACT), 0));
    V60_B(0x065EA4, BE, L065EAB);
    V60_I(0x065EA5, "MOV.B -6[r10], 115[r15]", v60_move8(target(OBJ_DAMAGE), cpu.r[10] - 6));
    V60_I(0x065EA6, "MOV.B -7[r10], 113[r15]", v60_move8(target(OBJ_ACTION_REQUEST), cpu.r[10] - 7));
    V60_I(0x065EA7, "MOV.B -8[r10], 112[r15]", v60_move8(target(OBJ_ACTION), cpu.r[10] - 8));
    V60_I(0x065EA8, "MOV.B -8[r10], 114[r15]", v60_move8(target(OBJ_CLASS), cpu.r[10] - 8));
    V60_I(0x065EA9, "MOV.W #0, 88[r15]", mox_write32(target(OBJ_BOX_LEFT), 0));
    V60_JMP(0x065EAA, sub_065F30);
L065EAB:
    no_attack(0x065EAB);
}

// The link: the target takes the attacker's position (x, depth, height
// integers) as its saved position and the attacker's saved depth as its
// landing level; each other_slot names the other; the target faces the
// attacker (orient bit 3 cleared, set when the attacker faces right).
// Returns with Z clear and S = the target's orient bit 7.
V60_ENTRY(sub_065F30) {
    V60_I(0x065F30, "MOV.H 32[r20], 42[r15]", v60_move16(target(OBJ_SAVED_X), own(OBJ_X_INT)));
    V60_I(0x065F31, "MOV.H 36[r20], 44[r15]", v60_move16(target(OBJ_SAVED_DEPTH), own(OBJ_DEPTH_INT)));
    V60_I(0x065F32, "MOV.H 40[r20], 46[r15]", v60_move16(target(OBJ_SAVED_HEIGHT), own(OBJ_HEIGHT_INT)));
    V60_I(0x065F33, "MOV.H 44[r20], 158[r15]", v60_move16(target(OBJ_LANDING_LEVEL), own(OBJ_SAVED_DEPTH)));
    V60_I(0x065F34, "MOV.B 26[r15], 129[r20]", v60_move8(own(OBJ_OTHER_SLOT), target(OBJ_SLOT_NUMBER)));
    V60_I(0x065F35, "MOV.B 26[r20], 129[r15]", v60_move8(target(OBJ_OTHER_SLOT), own(OBJ_SLOT_NUMBER)));
    V60_I(0x065F36, "AND.B #0xF7, 62[r15]", v60_and8_m(target(OBJ_ORIENT), 0xF7));
    V60_I(0x065F37, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x065F38, BNE, L065F3A);
    V60_I(0x065F39, "OR.B #8, 62[r15]", v60_or8_m(target(OBJ_ORIENT), 8));
L065F3A:
    V60_RET(0x065F3A);
}
