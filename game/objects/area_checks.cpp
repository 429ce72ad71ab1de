// The area checks that run while an attack is active: every target inside
// the attack box of the attacker r20 gets the hit (plain mode) or, for the
// enemies' moving attack, a request 14 (moving mode), and a plain hit marks
// its place with a hit spark.
//
// r10 walks the attack_header in front of the attacker's script P (P - 1,
// then P - 8 once the box is built), r4-r7 hold the box (left, right, top,
// bottom), r1's low byte the mode (0 plain), r3 counts the targets hit, r8
// the records left, r9 the attacker's slot number, r11's low byte the class
// bound of a group check (the spark's script after a plain hit), r14's low
// byte the hit type, r15 the record being examined.
#include <utility>

#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_065F30);
V60_EXTERN(sub_065F6E);
V60_EXTERN(sub_065FB8);
V60_EXTERN(sub_066055);
V60_EXTERN(sub_066060);
V60_EXTERN(sub_0660B0);
V60_EXTERN(sub_0661C1);
V60_EXTERN(sub_134C51);  // a small_object_pool slot
V60_EXTERN(sub_1336E5);  // palette slot of the object's palette id

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t target(uint32_t offset) { return cpu.r[15] + offset; }

// r0 = 0 with Z set; returns.
void nothing_hit(uint32_t pc) {
    V60_I(pc, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(pc + 1, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_RET(pc + 2);
}

// r10 = the attacker's script - 1, the attack frame byte, with its flags.
void attack_frame(uint32_t pc) {
    V60_I(pc, "MOV.W 52[r20], r10", cpu.r[10] = mox_read32(own(OBJ_ANIM)));
    V60_I(pc + 1, "SUB.W #1, r10", v60_sub32_r(cpu.r[10], 1));
    V60_I(pc + 2, "TEST.B [r10]", v60_test8(mox_read8(cpu.r[10])));
}

// The record at r15 is taken only while active and without a pending
// request; false: it is passed by.
[[nodiscard]] bool without_request(uint32_t pc) {
    V60_I(pc, "TEST.H [r15]", v60_test16(mox_read16(target(OBJ_FLAGS))));
    V60_I(pc + 1, "BP next", if (v60_p()) return false);
    V60_I(pc + 2, "TEST.B 113[r15]", v60_test8(mox_read8(target(OBJ_ACTION_REQUEST))));
    V60_I(pc + 3, "BNE next", if (v60_ne()) return false);
    return true;
}

// The next record, 320 bytes on: true while records are left.
[[nodiscard]] bool next_record(uint32_t pc) {
    V60_I(pc, "ADD.W #320, r15", v60_add32_r(cpu.r[15], ACTOR_RECORD_SIZE));
    V60_I(pc + 1, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
    V60_I(pc + 2, "BNE record", if (v60_ne()) return true);
    return false;
}

}  // namespace

// The area attack's box and fields from the attack_header ending at r10 =
// P - 1: r7, r6, r5, r4 = bottom, top, right, left (sign-extended), the left
// and right negated and exchanged when facing left, placed at the integer x
// and height; attack_damage = P - 6, the halfword attack_type and
// attack_request = P - 8, P - 7, also into r14's low halfword. r10 ends at
// P - 8.
V60_ENTRY(sub_065F6E) {
    V60_I(0x065F6E, "MOVS.BW [-r10], r7", cpu.r[7] = v60_sx8(mox_read8(v60_pre(10, 1))));
    V60_I(0x065F6F, "MOVS.BW [-r10], r6", cpu.r[6] = v60_sx8(mox_read8(v60_pre(10, 1))));
    V60_I(0x065F70, "MOVS.BW [-r10], r5", cpu.r[5] = v60_sx8(mox_read8(v60_pre(10, 1))));
    V60_I(0x065F71, "MOVS.BW [-r10], r4", cpu.r[4] = v60_sx8(mox_read8(v60_pre(10, 1))));
    V60_I(0x065F72, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x065F73, BE, L065F77);
    V60_I(0x065F74, "NEG.W r4, r4", v60_neg32_r(cpu.r[4], cpu.r[4]));
    V60_I(0x065F75, "NEG.W r5, r5", v60_neg32_r(cpu.r[5], cpu.r[5]));
    V60_I(0x065F76, "XCH.W r4, r5", std::swap(cpu.r[4], cpu.r[5]));
L065F77:
    V60_I(0x065F77, "ADD.H 32[r20], r4", v60_add16_r(cpu.r[4], mox_read16(own(OBJ_X_INT))));
    V60_I(0x065F78, "ADD.H 32[r20], r5", v60_add16_r(cpu.r[5], mox_read16(own(OBJ_X_INT))));
    V60_I(0x065F79, "ADD.H 40[r20], r6", v60_add16_r(cpu.r[6], mox_read16(own(OBJ_HEIGHT_INT))));
    V60_I(0x065F7A, "ADD.H 40[r20], r7", v60_add16_r(cpu.r[7], mox_read16(own(OBJ_HEIGHT_INT))));
    V60_I(0x065F7B, "MOV.B [-r10], 122[r20]", v60_move8(own(OBJ_ATTACK_DAMAGE), v60_pre(10, 1)));
    V60_I(0x065F7C, "MOV.H [-r10], 120[r20]", v60_move16(own(OBJ_ATTACK_TYPE), v60_pre(10, 2)));
    V60_I(0x065F7D, "MOV.H 120[r20], r14", v60_set16(cpu.r[14], mox_read16(own(OBJ_ATTACK_TYPE))));
    V60_RET(0x065F7E);
}

// On the attack frame of the attacker's script (its attack frame byte not
// negative and equal to frame_index) the area check sub_065FB8 with r10 =
// P - 1; otherwise r0 = 0 with Z set. Changes r0 and r10 besides.
V60_ENTRY(sub_065FA7) {
    V60_I(0x065FA7, "MOV.W 52[r20], r10", cpu.r[10] = mox_read32(own(OBJ_ANIM)));
    V60_I(0x065FA8, "SUB.W #1, r10", v60_sub32_r(cpu.r[10], 1));
    V60_I(0x065FA9, "MOVS.BW [r10], r0", cpu.r[0] = v60_sx8(mox_read8(cpu.r[10])));
    V60_I(0x065FAA, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x065FAB, BN, L065FAF);
    V60_I(0x065FAC, "CMP.B 60[r20], r0", v60_cmp8(cpu.r[0], mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x065FAD, BNE, L065FAF);
    V60_JMP(0x065FAE, sub_065FB8);
L065FAF:
    nothing_hit(0x065FAF);
}

// The area check over the actors (r10 = P - 1): the box (sub_065F6E), plain
// mode, r9 = the attacker's slot number, r3 = 0; slots 8-115 (54 records),
// or 0-115 (58) with alternate_stage_mode or an attacker in state 9. A
// record is taken when active, without a pending request, touchable and of
// class below 10, or of class 0xFE for a hit type with bit 7; each hit
// (sub_0660B0) gets other_slot = r9. r0 = the number hit. Changes r0-r11,
// r14, r15 and r19.
V60_ENTRY(sub_065FB8) {
    V60_CALL(0x065FB8, 0x065FB9, sub_065F6E);
    V60_I(0x065FB9, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_I(0x065FBA, "MOVZ.BW 26[r20], r9", cpu.r[9] = mox_read8(own(OBJ_SLOT_NUMBER)));
    V60_I(0x065FBB, "MOV.W #0, r3", cpu.r[3] = 0);
    V60_I(0x065FBC, "TEST.B alternate_stage_mode", v60_test8(mox_read8(ALTERNATE_STAGE_MODE)));
    V60_B(0x065FBD, BNE, L065FC3);
    V60_I(0x065FBE, "CMP.B #9, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 9));
    V60_B(0x065FBF, BE, L065FC3);
    V60_I(0x065FC0, "MOV.W #0x2005A0, r15", cpu.r[15] = ACTOR_POOL);
    V60_I(0x065FC1, "MOV.W #54, r8", cpu.r[8] = AREA_ACTOR_RECORDS);
    V60_BR(0x065FC2, L065FC5);
L065FC3:
    V60_I(0x065FC3, "MOV.W #0x2000A0, r15", cpu.r[15] = OBJECT_SLOTS);
    V60_I(0x065FC4, "MOV.W #58, r8", cpu.r[8] = AREA_RECORDS);
L065FC5:
    if (!without_request(0x065FC5)) goto L065FD4;
    V60_I(0x065FC9, "CMP.B #10, 114[r15]", v60_cmp8_m(target(OBJ_CLASS), 10));
    V60_B(0x065FCA, BL, L065FCF);
    V60_I(0x065FCB, "TEST1 #7, r14", v60_test1_r(cpu.r[14], 7));
    V60_B(0x065FCC, BE, L065FD4);
    V60_I(0x065FCD, "CMP.B #0xFE, 114[r15]", v60_cmp8_m(target(OBJ_CLASS), 0xFE));
    V60_B(0x065FCE, BNE, L065FD4);
L065FCF:
    V60_I(0x065FCF, "TEST.B 123[r15]", v60_test8(mox_read8(target(OBJ_UNTOUCHABLE))));
    V60_B(0x065FD0, BNE, L065FD4);
    V60_CALL(0x065FD1, 0x065FD2, sub_0660B0);
    V60_B(0x065FD2, BE, L065FD4);
    V60_I(0x065FD3, "MOV.B r9, 129[r15]", mox_write8(target(OBJ_OTHER_SLOT), uint8_t(cpu.r[9])));
L065FD4:
    if (next_record(0x065FD4)) goto L065FC5;
    V60_I(0x065FD7, "MOV.W r3, r0", cpu.r[0] = cpu.r[3]);
    V60_RET(0x065FD8);
}

// The thrown object's check of the four player records, on every frame of a
// script with an attack frame (its byte not negative): plain mode through
// sub_066055; otherwise r0 = 0 with Z set.
V60_ENTRY(sub_06601E) {
    attack_frame(0x06601E);
    V60_B(0x066021, BN, L066024);
    V60_I(0x066022, "XOR.B r1, r1", v60_xor8_r(cpu.r[1], cpu.r[1]));
    V60_JMP(0x066023, sub_066055);
L066024:
    nothing_hit(0x066024);
}

// The enemy's attack check: no attack frame, r0 = 0. A moving attack (hit
// type 75) hits, while vel_x is non-zero, the actor records it passes (class
// bound 11, 48 records from 0x2005A0, moving mode); any other only on its
// attack frame the four player records (sub_066055, plain mode).
V60_ENTRY(sub_06602B) {
    attack_frame(0x06602B);
    V60_B(0x06602E, BN, L06603A);
    V60_I(0x06602F, "CMP.B #75, -7[r10]", v60_cmp8_m(cpu.r[10] - 7, MOVING_HIT_TYPE));
    V60_B(0x066030, BNE, L066037);
    V60_I(0x066031, "TEST.H 70[r20]", v60_test16(mox_read16(own(OBJ_VEL_X))));
    V60_B(0x066032, BE, L06603A);
    V60_I(0x066033, "MOV.B #11, r11", v60_set8(cpu.r[11], 11));
    V60_I(0x066034, "MOV.W #48, r8", cpu.r[8] = ACTOR_RECORDS_SCANNED);
    V60_I(0x066035, "MOV.W #0x2005A0, r15", cpu.r[15] = ACTOR_POOL);
    V60_JMP(0x066036, sub_066060);
L066037:
    V60_I(0x066037, "CMP.B [r10], 60[r20]", v60_cmp8_mm(own(OBJ_FRAME_INDEX), cpu.r[10]));
    V60_B(0x066038, BNE, L06603A);
    V60_JMP(0x066039, sub_066055);
L06603A:
    nothing_hit(0x06603A);
}

// The group check of the four player records: class bound 10, r8 = 4, r15 =
// 0x2000A0, then sub_066060 with the caller's Z flag.
V60_ENTRY(sub_066055) {
    V60_I(0x066055, "MOV.B #10, r11", v60_set8(cpu.r[11], 10));
    V60_I(0x066056, "MOV.W #4, r8", cpu.r[8] = 4);
    V60_I(0x066057, "MOV.W #0x2000A0, r15", cpu.r[15] = PLAYER_OBJECTS);
    V60_JMP(0x066058, sub_066060);
}

// The area check of r8 records from r15 (r10 = P - 1): moving mode when Z
// is clear on entry, plain when set; the box (sub_065F6E), r9 = the
// attacker's slot number, r3 = 0. A record is taken when active, without a
// pending request, of class below the bound (r11's low byte, unsigned) and
// touchable; each hit gets other_slot = r9, and when the attacker's
// attack_type is then exactly 10 the target's box_left and box_right become
// 0 and, with r0 = the count, the link sub_065F30 ends the check. r0 = the
// number hit.
V60_ENTRY(sub_066060) {
    V60_I(0x066060, "SETF NE, r1", v60_set8(cpu.r[1], v60_ne() ? 1 : 0));
    V60_CALL(0x066061, 0x066062, sub_065F6E);
    V60_I(0x066062, "MOVZ.BW 26[r20], r9", cpu.r[9] = mox_read8(own(OBJ_SLOT_NUMBER)));
    V60_I(0x066063, "MOV.W #0, r3", cpu.r[3] = 0);
L066064:
    if (!without_request(0x066064)) goto L066074;
    V60_I(0x066068, "CMP.B r11, 114[r15]", v60_cmp8(mox_read8(target(OBJ_CLASS)), cpu.r[11]));
    V60_B(0x066069, BNL, L066074);
    V60_I(0x06606A, "TEST.B 123[r15]", v60_test8(mox_read8(target(OBJ_UNTOUCHABLE))));
    V60_B(0x06606B, BNE, L066074);
    V60_CALL(0x06606C, 0x06606D, sub_0660B0);
    V60_B(0x06606D, BE, L066074);
    V60_I(0x06606E, "MOV.B r9, 129[r15]", mox_write8(target(OBJ_OTHER_SLOT), uint8_t(cpu.r[9])));
    V60_I(0x06606F, "CMP.B #10, 120[r20]", v60_cmp8_m(own(OBJ_ATTACK_TYPE), 10));
    V60_B(0x066070, BNE, L066074);
    V60_I(0x066071, "MOV.W #0, 88[r15]", mox_write32(target(OBJ_BOX_LEFT), 0));
    V60_I(0x066072, "MOV.W r3, r0", cpu.r[0] = cpu.r[3]);
    V60_JMP(0x066073, sub_065F30);
L066074:
    if (next_record(0x066074)) goto L066064;
    V60_I(0x066077, "MOV.W r3, r0", cpu.r[0] = cpu.r[3]);
    V60_RET(0x066078);
}

// The area hit of the target r15 by the box r4-r7. Missed (r0 = 0, Z set):
// the attacker itself, a saved depth more than w away (12 for a player
// attacker, else 8; the target's contact_depth when non-zero; 20 more in
// state 5), or no overlap (unsigned, strict). Plain mode: the target's action
// and request = attack_type and attack_request, the attacker's attack_type
// loses bit 6, damage = attack_damage, a hit spark unless spark_kind_table
// has 0xFF for the request (kind 3 for a record with an impact_sound), the
// landing level = the attacker's saved depth, both orients cut to bit 3 and,
// when they agree, the target's action bit 6 flipped. Moving mode (none at
// attack frame 0): landing level, action, request and damage as above, the
// target facing left when the attacker's vel_x is negative, request 14. A
// hit: r3 += 1, r0 = -1 with S set. Changes r0, r2, r3, r11 and r19 (the
// spark's r10 and r1 are kept on the stack).
V60_ENTRY(sub_0660B0) {
    V60_I(0x0660B0, "CMP.B 26[r20], 26[r15]", v60_cmp8_mm(target(OBJ_SLOT_NUMBER), own(OBJ_SLOT_NUMBER)));
    V60_B(0x0660B1, BE, L0660F1);
    V60_I(0x0660B2, "MOV.W #12, r0", cpu.r[0] = 12);
    V60_I(0x0660B3, "CMP.B #8, 26[r20]", v60_cmp8_m(own(OBJ_SLOT_NUMBER), 8));
    V60_B(0x0660B4, BL, L0660B6);
    V60_I(0x0660B5, "MOV.W #8, r0", cpu.r[0] = 8);
L0660B6:
    V60_I(0x0660B6, "TEST.B 128[r15]", v60_test8(mox_read8(target(OBJ_CONTACT_DEPTH))));
    V60_B(0x0660B7, BE, L0660B9);
    V60_I(0x0660B8, "MOVZ.BW 128[r15], r0", cpu.r[0] = mox_read8(target(OBJ_CONTACT_DEPTH)));
L0660B9:
    V60_I(0x0660B9, "CMP.B #5, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 5));
    V60_B(0x0660BA, BNE, L0660BC);
    V60_I(0x0660BB, "ADD.W #20, r0", v60_add32_r(cpu.r[0], 20));
L0660BC:
    V60_I(0x0660BC, "MOV.H 44[r15], r2", v60_set16(cpu.r[2], mox_read16(target(OBJ_SAVED_DEPTH))));
    V60_I(0x0660BD, "SUB.H 44[r20], r2", v60_sub16_r(cpu.r[2], mox_read16(own(OBJ_SAVED_DEPTH))));
    V60_I(0x0660BE, "ADD.H r0, r2", v60_add16_r(cpu.r[2], cpu.r[0]));
    V60_I(0x0660BF, "ADD.W r0, r0", v60_add32_r(cpu.r[0], cpu.r[0]));
    V60_I(0x0660C0, "CMP.H r0, r2", v60_cmp16(cpu.r[2], cpu.r[0]));
    V60_B(0x0660C1, BH, L0660F1);
    V60_I(0x0660C2, "CMP.H 90[r15], r4", v60_cmp16(cpu.r[4], mox_read16(target(OBJ_BOX_RIGHT))));
    V60_B(0x0660C3, BNL, L0660F1);
    V60_I(0x0660C4, "CMP.H 88[r15], r5", v60_cmp16(cpu.r[5], mox_read16(target(OBJ_BOX_LEFT))));
    V60_B(0x0660C5, BNH, L0660F1);
    V60_I(0x0660C6, "CMP.H 94[r15], r6", v60_cmp16(cpu.r[6], mox_read16(target(OBJ_BOX_BOTTOM))));
    V60_B(0x0660C7, BNL, L0660F1);
    V60_I(0x0660C8, "CMP.H 92[r15], r7", v60_cmp16(cpu.r[7], mox_read16(target(OBJ_BOX_TOP))));
    V60_B(0x0660C9, BNH, L0660F1);
    V60_I(0x0660CA, "TEST.B r1", v60_test8(cpu.r[1]));
    V60_B(0x0660CB, BNE, L0660E3);
    V60_I(0x0660CC, "MOV.H 120[r20], 112[r15]", v60_move16(target(OBJ_ACTION), own(OBJ_ATTACK_TYPE)));
    V60_I(0x0660CD, "AND.B #0xBF, 120[r20]", v60_and8_m(own(OBJ_ATTACK_TYPE), 0xBF));
    V60_I(0x0660CE, "MOV.B 122[r20], 115[r15]", v60_move8(target(OBJ_DAMAGE), own(OBJ_ATTACK_DAMAGE)));
    V60_I(0x0660CF, "MOVS.BW 113[r15], r0", cpu.r[0] = v60_sx8(mox_read8(target(OBJ_ACTION_REQUEST))));
    V60_I(0x0660D0, "MOVZ.BW spark_kind_table[r0], r0", cpu.r[0] = mox_read8(SPARK_KIND_TABLE + cpu.r[0]));
    V60_I(0x0660D1, "CMP.B #0xFF, r0", v60_cmp8(cpu.r[0], 0xFF));
    V60_B(0x0660D2, BE, L0660DC);
    V60_I(0x0660D3, "TEST.B 187[r15]", v60_test8(mox_read8(target(ACTOR_IMPACT_SOUND))));
    V60_B(0x0660D4, BE, L0660D6);
    V60_I(0x0660D5, "MOV.W #3, r0", cpu.r[0] = 3);
L0660D6:
    V60_I(0x0660D6, "MOV.W spark_script_table[r0], r11", cpu.r[11] = mox_read32(SPARK_SCRIPT_TABLE + 4 * cpu.r[0]));
    V60_I(0x0660D7, "PUSH r10", v60_push(cpu.r[10]));
    V60_I(0x0660D8, "PUSH r1", v60_push(cpu.r[1]));
    V60_CALL(0x0660D9, 0x0660DA, sub_0661C1);
    V60_I(0x0660DA, "POP r1", cpu.r[1] = v60_pop());
    V60_I(0x0660DB, "POP r10", cpu.r[10] = v60_pop());
L0660DC:
    V60_I(0x0660DC, "MOV.H 44[r20], 158[r15]", v60_move16(target(OBJ_LANDING_LEVEL), own(OBJ_SAVED_DEPTH)));
    V60_I(0x0660DD, "AND.B #8, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 8));
    V60_I(0x0660DE, "AND.B #8, 62[r15]", v60_and8_m(target(OBJ_ORIENT), 8));
    V60_I(0x0660DF, "CMP.B 62[r20], 62[r15]", v60_cmp8_mm(target(OBJ_ORIENT), own(OBJ_ORIENT)));
    V60_B(0x0660E0, BNE, L0660ED);
    V60_I(0x0660E1, "XOR.B #0x40, 112[r15]", v60_xor8_m(target(OBJ_ACTION), 0x40));
    V60_BR(0x0660E2, L0660ED);
L0660E3:
    V60_I(0x0660E3, "TEST.B 7[r10]", v60_test8(mox_read8(cpu.r[10] + 7)));
    V60_B(0x0660E4, BE, L0660F1);
    V60_I(0x0660E5, "MOV.H 44[r20], 158[r15]", v60_move16(target(OBJ_LANDING_LEVEL), own(OBJ_SAVED_DEPTH)));
    V60_I(0x0660E6, "MOV.H 120[r20], 112[r15]", v60_move16(target(OBJ_ACTION), own(OBJ_ATTACK_TYPE)));
    V60_I(0x0660E7, "MOV.B 122[r20], 115[r15]", v60_move8(target(OBJ_DAMAGE), own(OBJ_ATTACK_DAMAGE)));
    V60_I(0x0660E8, "AND.B #0xF7, 62[r15]", v60_and8_m(target(OBJ_ORIENT), 0xF7));
    V60_I(0x0660E9, "TEST.H 70[r20]", v60_test16(mox_read16(own(OBJ_VEL_X))));
    V60_B(0x0660EA, BP, L0660EC);
    V60_I(0x0660EB, "OR.B #8, 62[r15]", v60_or8_m(target(OBJ_ORIENT), 8));
L0660EC:
    V60_I(0x0660EC, "MOV.B #14, 113[r15]", mox_write8(target(OBJ_ACTION_REQUEST), MOVING_REQUEST));
L0660ED:
    V60_I(0x0660ED, "ADD.W #1, r3", v60_add32_r(cpu.r[3], 1));
    V60_I(0x0660EE, "MOV.W #-1, r0", cpu.r[0] = 0xFFFFFFFF);
    V60_I(0x0660EF, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_RET(0x0660F0);
L0660F1:
    nothing_hit(0x0660F1);
}

// The hit spark of the target r15 for the box r4-r7, with the script r11: x
// the half (arithmetic) of r4 + r5, r4 + box_right, box_left + box_right or
// box_left + r5 by where the two boxes' edges lie (signed), height the half
// of r6 + r7, box_top + box_bottom or box_top + r7 likewise. A small_object_pool
// slot (none: no spark) with handler 0x06627C at the saved position (x, the
// attacker's depth + 1, height), the attacker's orient, the script (frame
// timer 1) and the palette id in front of it with a palette slot; r20 ends
// as the attacker. Keeps r3 and r4-r9; changes r0-r2, r10, r11 and r19.
V60_ENTRY(sub_0661C1) {
    V60_I(0x0661C1, "MOV.H 88[r15], r0", v60_set16(cpu.r[0], mox_read16(target(OBJ_BOX_LEFT))));
    V60_I(0x0661C2, "CMP.H r4, r0", v60_cmp16(cpu.r[0], cpu.r[4]));
    V60_B(0x0661C3, BGT, L0661CB);
    V60_I(0x0661C4, "MOV.H r4, r1", v60_set16(cpu.r[1], cpu.r[4]));
    V60_I(0x0661C5, "CMP.H r5, 90[r15]", v60_cmp16(mox_read16(target(OBJ_BOX_RIGHT)), cpu.r[5]));
    V60_B(0x0661C6, BLT, L0661C9);
    V60_I(0x0661C7, "ADD.H r5, r1", v60_add16_r(cpu.r[1], cpu.r[5]));
    V60_BR(0x0661C8, L0661D1);
L0661C9:
    V60_I(0x0661C9, "ADD.H 90[r15], r1", v60_add16_r(cpu.r[1], mox_read16(target(OBJ_BOX_RIGHT))));
    V60_BR(0x0661CA, L0661D1);
L0661CB:
    V60_I(0x0661CB, "MOV.H r0, r1", v60_set16(cpu.r[1], cpu.r[0]));
    V60_I(0x0661CC, "CMP.H r5, 90[r15]", v60_cmp16(mox_read16(target(OBJ_BOX_RIGHT)), cpu.r[5]));
    V60_B(0x0661CD, BLT, L0661D0);
    V60_I(0x0661CE, "ADD.H 90[r15], r1", v60_add16_r(cpu.r[1], mox_read16(target(OBJ_BOX_RIGHT))));
    V60_BR(0x0661CF, L0661D1);
L0661D0:
    V60_I(0x0661D0, "ADD.H r5, r1", v60_add16_r(cpu.r[1], cpu.r[5]));
L0661D1:
    V60_I(0x0661D1, "SHA.H #-1, r1", v60_sha16_r(cpu.r[1], -1));
    V60_I(0x0661D2, "MOV.H 92[r15], r2", v60_set16(cpu.r[2], mox_read16(target(OBJ_BOX_TOP))));
    V60_I(0x0661D3, "CMP.H r7, 94[r15]", v60_cmp16(mox_read16(target(OBJ_BOX_BOTTOM)), cpu.r[7]));
    V60_B(0x0661D4, BGT, L0661DA);
    V60_I(0x0661D5, "CMP.H r6, r2", v60_cmp16(cpu.r[2], cpu.r[6]));
    V60_B(0x0661D6, BGT, L0661D8);
    V60_I(0x0661D7, "MOV.H r6, r2", v60_set16(cpu.r[2], cpu.r[6]));
L0661D8:
    V60_I(0x0661D8, "ADD.H r7, r2", v60_add16_r(cpu.r[2], cpu.r[7]));
    V60_BR(0x0661D9, L0661DB);
L0661DA:
    V60_I(0x0661DA, "ADD.H 94[r15], r2", v60_add16_r(cpu.r[2], mox_read16(target(OBJ_BOX_BOTTOM))));
L0661DB:
    V60_I(0x0661DB, "SHA.H #-1, r2", v60_sha16_r(cpu.r[2], -1));
    V60_I(0x0661DC, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_CALL(0x0661DD, 0x0661DE, sub_134C51);
    V60_B(0x0661DE, BNC, L0661ED);
    V60_I(0x0661DF, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x0661E0, "MOV.W #0x06627C, 2[r20]", mox_write32(own(OBJ_HANDLER), SPARK_HANDLER));
    V60_I(0x0661E1, "MOV.H r1, 42[r20]", mox_write16(own(OBJ_SAVED_X), uint16_t(cpu.r[1])));
    V60_I(0x0661E2, "MOV.H 36[r19], r0", v60_set16(cpu.r[0], mox_read16(cpu.r[19] + OBJ_DEPTH_INT)));
    V60_I(0x0661E3, "ADD.H #1, r0", v60_add16_r(cpu.r[0], 1));
    V60_I(0x0661E4, "MOV.H r0, 44[r20]", mox_write16(own(OBJ_SAVED_DEPTH), uint16_t(cpu.r[0])));
    V60_I(0x0661E5, "MOV.H r2, 46[r20]", mox_write16(own(OBJ_SAVED_HEIGHT), uint16_t(cpu.r[2])));
    V60_I(0x0661E6, "MOV.B 62[r19], 62[r20]", v60_move8(own(OBJ_ORIENT), cpu.r[19] + OBJ_ORIENT));
    V60_I(0x0661E7, "MOV.W r11, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[11]));
    V60_I(0x0661E8, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x0661E9, "MOV.H -2[r11], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), cpu.r[11] - 2));
    V60_I(0x0661EA, "PUSH r3", v60_push(cpu.r[3]));
    V60_CALL(0x0661EB, 0x0661EC, sub_1336E5);
    V60_I(0x0661EC, "POP r3", cpu.r[3] = v60_pop());
L0661ED:
    V60_I(0x0661ED, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x0661EE);
}
