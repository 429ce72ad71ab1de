// Damage off an object's vitality (a byte, or a halfword in records with a
// gauge), and the held state: an object held by another follows its holder
// and cycles four poses, one every five frames while the hold is strong
// enough.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_134037);
V60_EXTERN(sub_1341A0);
V60_EXTERN(sub_1341FB);
V60_EXTERN(sub_135522);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t holder(uint32_t offset) { return cpu.r[15] + offset; }

// r0 = the vitality byte and r2 = the damage byte, zero-extended.
void vitality_and_damage(uint32_t pc) {
    V60_I(pc, "MOVZ.BW 108[r20], r0", cpu.r[0] = mox_read8(own(OBJ_VITALITY)));
    V60_I(pc + 1, "MOVZ.BW 115[r20], r2", cpu.r[2] = mox_read8(own(OBJ_DAMAGE)));
}

}  // namespace

// The damage byte taken off the vitality halfword: below 32 in r8's low
// byte scaled by active_player_count (2: x 2, 0 or 1: x 3, 4: as it is, any
// other: x 1.5), 0 when it borrows; a record with a gauge bar (hit_flags bit
// 6) has it redrawn. r2 = the damage as taken; changes r1 (and r3, r10, r11
// with the bar).
V60_ENTRY(sub_1341A0) {
    V60_I(0x1341A0, "MOVZ.BW 115[r20], r2", cpu.r[2] = mox_read8(own(OBJ_DAMAGE)));
    V60_I(0x1341A1, "CMP.B #32, r8", v60_cmp8(cpu.r[8], 32));
    V60_B(0x1341A2, BNL, L1341B0);
    V60_I(0x1341A3, "MOVZ.BW active_player_count, r1", cpu.r[1] = mox_read8(ACTIVE_PLAYER_COUNT));
    V60_I(0x1341A4, "CMP.B #2, r1", v60_cmp8(cpu.r[1], 2));
    V60_B(0x1341A5, BE, L1341AD);
    V60_B(0x1341A6, BL, L1341AF);
    V60_I(0x1341A7, "CMP.B #4, r1", v60_cmp8(cpu.r[1], 4));
    V60_B(0x1341A8, BE, L1341B0);
    V60_I(0x1341A9, "MOV.W r2, r1", cpu.r[1] = cpu.r[2]);
    V60_I(0x1341AA, "SHL.W #-1, r1", v60_shl32_r(cpu.r[1], -1));
    V60_I(0x1341AB, "ADD.W r1, r2", v60_add32_r(cpu.r[2], cpu.r[1]));
    V60_BR(0x1341AC, L1341B0);
L1341AD:
    V60_I(0x1341AD, "ADD.W r2, r2", v60_add32_r(cpu.r[2], cpu.r[2]));
    V60_BR(0x1341AE, L1341B0);
L1341AF:
    V60_I(0x1341AF, "MUL.W #3, r2", v60_mul32_r(cpu.r[2], 3));
L1341B0:
    V60_I(0x1341B0, "SUB.H r2, 108[r20]", v60_sub16_m(own(OBJ_VITALITY), cpu.r[2]));
    V60_B(0x1341B1, BNC, L1341B3);
    V60_I(0x1341B2, "MOV.H #0, 108[r20]", mox_write16(own(OBJ_VITALITY), 0));
L1341B3:
    V60_I(0x1341B3, "MOVZ.BW 118[r20], r1", cpu.r[1] = mox_read8(own(OBJ_HIT_FLAGS)));
    V60_I(0x1341B4, "TEST1 #6, r1", v60_test1_r(cpu.r[1], 6));
    V60_B(0x1341B5, BE, L1341B7);
    V60_JMP(0x1341B6, sub_134037);
L1341B7:
    V60_RET(0x1341B7);
}

// A player fighter's damage: r0 = the vitality byte and r2 = the damage
// byte (zero-extended) on every path; nothing more while other_slot is below
// 8 (the attacker was a player object), else as sub_1341FB.
V60_ENTRY(sub_1341EA) {
    vitality_and_damage(0x1341EA);
    V60_I(0x1341EC, "CMP.B #8, 129[r20]", v60_cmp8_m(own(OBJ_OTHER_SLOT), 8));
    V60_B(0x1341ED, BL, L1341EF);
    V60_JMP(0x1341EE, sub_1341FB);
L1341EF:
    V60_RET(0x1341EF);
}

// The vitality byte less the damage byte, 0 when it would go below 0: r0 =
// the vitality left and r2 = the damage, both zero-extended.
V60_ENTRY(sub_1341FB) {
    vitality_and_damage(0x1341FB);
    V60_I(0x1341FD, "SUB.B r2, r0", v60_sub8_r(cpu.r[0], cpu.r[2]));
    V60_B(0x1341FE, BNC, L134200);
    V60_I(0x1341FF, "MOV.W #0, r0", cpu.r[0] = 0);
L134200:
    V60_I(0x134200, "MOV.B r0, 108[r20]", mox_write8(own(OBJ_VITALITY), uint8_t(cpu.r[0])));
    V60_RET(0x134201);
}

// The held state's frame (r10 = the pose animation table): nothing while
// damage_level is below 2, nor at 2 on the ground (contact bit 0, tested on
// the word at +102); otherwise damage_timer counts down and at 0 the next
// pose (sub_135522).
V60_ENTRY(sub_1354A2) {
    V60_I(0x1354A2, "CMP.B #2, 148[r20]", v60_cmp8_m(own(OBJ_DAMAGE_LEVEL), 2));
    V60_B(0x1354A3, BL, L1354AA);
    V60_B(0x1354A4, BNE, L1354A7);
    V60_I(0x1354A5, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x1354A6, BNE, L1354AA);
L1354A7:
    V60_I(0x1354A7, "SUB.B #1, 150[r20]", v60_sub8_m(own(OBJ_DAMAGE_TIMER), 1));
    V60_B(0x1354A8, BNE, L1354AA);
    V60_JMP(0x1354A9, sub_135522);
L1354AA:
    V60_RET(0x1354AA);
}

// Enters the held state 22 with the sound r0 and the pose animation table
// r10: the sound queued; frame timer 15, or 16 when bit 7 of damage_count
// (cleared, on the word at +149) was clear; below damage_level 2 the
// damage_count one less (0 becomes 4) so that the pose stays; frame index 1,
// class 0xFF, action, shake timer and the x and depth speeds with their
// targets 0 (r0 ends 0), saved orient = orient, home = the integer position;
// then the pose (sub_135522).
V60_ENTRY(sub_1354BA) {
    V60_CALL(0x1354BA, 0x1354BB, sub_1318D7);
    V60_I(0x1354BB, "MOV.B #22, 61[r20]", mox_write8(own(OBJ_STATE), HELD_STATE));
    V60_I(0x1354BC, "MOV.B #15, r0", v60_set8(cpu.r[0], 15));
    V60_I(0x1354BD, "CLR1 #7, 149[r20]", v60_clr1(own(OBJ_DAMAGE_COUNT), 7));
    V60_B(0x1354BE, BNE, L1354C0);
    V60_I(0x1354BF, "MOV.B #16, r0", v60_set8(cpu.r[0], 16));
L1354C0:
    V60_I(0x1354C0, "CMP.B #2, 148[r20]", v60_cmp8_m(own(OBJ_DAMAGE_LEVEL), 2));
    V60_B(0x1354C1, BNL, L1354C5);
    V60_I(0x1354C2, "SUB.B #1, 149[r20]", v60_sub8_m(own(OBJ_DAMAGE_COUNT), 1));
    V60_B(0x1354C3, BNE, L1354C5);
    V60_I(0x1354C4, "MOV.B #4, 149[r20]", mox_write8(own(OBJ_DAMAGE_COUNT), 4));
L1354C5:
    V60_I(0x1354C5, "MOV.B r0, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x1354C6, "MOV.B #1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x1354C7, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x1354C8, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x1354C9, "MOV.B r0, 112[r20]", mox_write8(own(OBJ_ACTION), uint8_t(cpu.r[0])));
    V60_I(0x1354CA, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x1354CB, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x1354CC, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x1354CD, "MOV.B 62[r20], 111[r20]", v60_move8(own(OBJ_SAVED_ORIENT), own(OBJ_ORIENT)));
    V60_I(0x1354CE, "MOV.H 32[r20], 152[r20]", v60_move16(own(OBJ_HOME_X), own(OBJ_X_INT)));
    V60_I(0x1354CF, "MOV.H 36[r20], 154[r20]", v60_move16(own(OBJ_HOME_DEPTH), own(OBJ_DEPTH_INT)));
    V60_I(0x1354D0, "MOV.H 40[r20], 156[r20]", v60_move16(own(OBJ_HOME_HEIGHT), own(OBJ_HEIGHT_INT)));
    V60_JMP(0x1354D1, sub_135522);
}

// The next held pose (r10 = the table of four pose animations, entries
// 1-4): damage_timer 5; r15 = the holder (the slot of other_slot); pose n =
// damage_count + 1, 1 after a count above 3; its animation; orient = the
// holder's XOR the pose's byte of held_pose_offsets, position = the holder's
// saved x, saved depth + the pose's signed depth offset and saved height,
// landing level = the holder's ground. r2 = n, r10 ends at the pose's depth
// offset; changes r1.
V60_ENTRY(sub_135522) {
    V60_I(0x135522, "MOV.B #5, 150[r20]", mox_write8(own(OBJ_DAMAGE_TIMER), 5));
    V60_I(0x135523, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x135524, "MULU.W #160, r15", v60_mulu32_r(cpu.r[15], OBJECT_SLOT_SIZE));
    V60_I(0x135525, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
    V60_I(0x135526, "MOVZ.BW 149[r20], r2", cpu.r[2] = mox_read8(own(OBJ_DAMAGE_COUNT)));
    V60_I(0x135527, "CMP.B #3, r2", v60_cmp8(cpu.r[2], 3));
    V60_B(0x135528, BNH, L13552A);
    V60_I(0x135529, "MOV.W #0, r2", cpu.r[2] = 0);
L13552A:
    V60_I(0x13552A, "ADD.W #1, r2", v60_add32_r(cpu.r[2], 1));
    V60_I(0x13552B, "MOV.B r2, 149[r20]", mox_write8(own(OBJ_DAMAGE_COUNT), uint8_t(cpu.r[2])));
    V60_I(0x13552C, "MOV.W [r10](r2), 52[r20]", v60_move32(own(OBJ_ANIM), cpu.r[10] + 4 * cpu.r[2]));
    V60_I(0x13552D, "MOV.W r2, r10", cpu.r[10] = cpu.r[2]);
    V60_I(0x13552E, "SHL.W #1, r10", v60_shl32_r(cpu.r[10], 1));
    V60_I(0x13552F, "ADD.W #0x135584, r10", v60_add32_r(cpu.r[10], HELD_POSE_OFFSETS));
    V60_I(0x135530, "MOV.B 62[r15], 62[r20]", v60_move8(own(OBJ_ORIENT), holder(OBJ_ORIENT)));
    V60_I(0x135531, "XOR.B [r10+], 62[r20]", v60_xor8_mm(own(OBJ_ORIENT), v60_post(10, 1)));
    V60_I(0x135532, "MOV.H 42[r15], 32[r20]", v60_move16(own(OBJ_X_INT), holder(OBJ_SAVED_X)));
    V60_I(0x135533, "MOVS.BH [r10], r1", v60_set16(cpu.r[1], v60_sx8(mox_read8(cpu.r[10]))));
    V60_I(0x135534, "ADD.H 44[r15], r1", v60_add16_r(cpu.r[1], mox_read16(holder(OBJ_SAVED_DEPTH))));
    V60_I(0x135535, "MOV.H r1, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), uint16_t(cpu.r[1])));
    V60_I(0x135536, "MOV.H 46[r15], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), holder(OBJ_SAVED_HEIGHT)));
    V60_I(0x135537, "MOV.H 98[r15], 158[r20]", v60_move16(own(OBJ_LANDING_LEVEL), holder(OBJ_GROUND)));
    V60_RET(0x135538);
}

// Damage by damage_level (r0's low byte = the level): the word at +148 =
// NOT r0, so damage_count, damage_timer and +151 take the complement of r0's
// upper bytes as the caller left them, then damage_level = 0; damage 72, 93
// or 108 for level 0, 1, 2 and above; with hit_flags bit 7 clear taken off
// the vitality byte (sub_1341FB), else, with request 32 meanwhile, off the
// halfword (sub_1341A0, r8 as the caller left it); action_request 0 at the
// end. Changes r0-r3, r10 and r11.
V60_ENTRY(sub_13558E) {
    V60_I(0x13558E, "MOV.B 148[r20], r0", v60_set8(cpu.r[0], mox_read8(own(OBJ_DAMAGE_LEVEL))));
    V60_I(0x13558F, "NOT.W r0, 148[r20]", mox_write32(own(OBJ_DAMAGE_LEVEL), ~cpu.r[0]));
    V60_I(0x135590, "MOV.B #0, 148[r20]", mox_write8(own(OBJ_DAMAGE_LEVEL), 0));
    V60_I(0x135591, "CMP.B #1, r0", v60_cmp8(cpu.r[0], 1));
    V60_B(0x135592, BL, L135596);
    V60_B(0x135593, BE, L135598);
    V60_I(0x135594, "MOV.B #108, 115[r20]", mox_write8(own(OBJ_DAMAGE), 108));
    V60_BR(0x135595, L135599);
L135596:
    V60_I(0x135596, "MOV.B #72, 115[r20]", mox_write8(own(OBJ_DAMAGE), 72));
    V60_BR(0x135597, L135599);
L135598:
    V60_I(0x135598, "MOV.B #93, 115[r20]", mox_write8(own(OBJ_DAMAGE), 93));
L135599:
    V60_I(0x135599, "TEST.B 118[r20]", v60_test8(mox_read8(own(OBJ_HIT_FLAGS))));
    V60_B(0x13559A, BN, L13559D);
    V60_CALL(0x13559B, 0x13559C, sub_1341FB);
    V60_BR(0x13559C, L13559F);
L13559D:
    V60_I(0x13559D, "MOV.B #32, 113[r20]", mox_write8(own(OBJ_ACTION_REQUEST), 32));
    V60_CALL(0x13559E, 0x13559F, sub_1341A0);
L13559F:
    V60_I(0x13559F, "MOV.B #0, 113[r20]", mox_write8(own(OBJ_ACTION_REQUEST), 0));
    V60_RET(0x1355A0);
}
