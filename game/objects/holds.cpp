// How objects lay hands on one another: the link table through which an
// enemy pairs itself with a source object, an object taking hold of an idle
// player object next to it, and the joint hold of a player's hold attack.
// The carry answers, by the final compare of r25 (0x208000) with the stack
// pointer: set when it happened.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// reg = the address of the object slot numbered reg.
void slot_address(uint32_t pc, unsigned reg) {
    V60_I(pc, "MULU.W #160, r_reg", v60_mulu32_r(cpu.r[reg], OBJECT_SLOT_SIZE));
    V60_I(pc + 1, "ADD.W #0x2000A0, r_reg", v60_add32_r(cpu.r[reg], OBJECT_SLOTS));
}

// r0 = the player's halfword at at + half - the object's; BC or BNL on a
// compare with the full width leave the window.
void within(uint32_t pc, uint32_t at, uint16_t half) {
    V60_I(pc, "MOV.H at[r19], r0", v60_set16(cpu.r[0], mox_read16(cpu.r[19] + at)));
    V60_I(pc + 1, "ADD.H #half, r0", v60_add16_r(cpu.r[0], half));
    V60_I(pc + 2, "SUB.H at[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(at))));
}

}  // namespace

// The link claim of the object r20 (r18 its enemy_record): the entry of
// link_table that it claims already, else the first with a source and no
// claim, claimed now; none: the carry clear after the walk. With an entry
// (r1 = 0, r15 = the source object) the link holds while the object's class
// is 0, the source is on display (flags bit 10), with palette id 133 the
// source's is 163, the grounds are equal and source saved_x + 160 - the
// object's is below 320: the record is blanked (nearest 0, the four
// distances 0xFFFF) and the carry set; otherwise the claim is given back,
// the carry as the failing test left it. Changes r0-r2 and r15.
V60_ENTRY(sub_13431C) {
    V60_I(0x13431C, "MOV.W #0x20AE48, r0", cpu.r[0] = LINK_TABLE);
    V60_I(0x13431D, "MOV.W #8, r1", cpu.r[1] = LINK_ENTRIES);
L13431E:
    V60_I(0x13431E, "TEST.B [r0]", v60_test8(mox_read8(cpu.r[0])));
    V60_B(0x13431F, BE, L134322);
    V60_I(0x134320, "CMP.B 26[r20], 1[r0]", v60_cmp8_mm(cpu.r[0] + 1, own(OBJ_SLOT_NUMBER)));
    V60_B(0x134321, BE, L134330);
L134322:
    V60_I(0x134322, "ADD.W #2, r0", v60_add32_r(cpu.r[0], 2));
    V60_I(0x134323, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x134324, BNE, L13431E);
    V60_I(0x134325, "MOV.W #0x20AE48, r0", cpu.r[0] = LINK_TABLE);
    V60_I(0x134326, "MOV.W #8, r1", cpu.r[1] = LINK_ENTRIES);
L134327:
    V60_I(0x134327, "TEST.B [r0]", v60_test8(mox_read8(cpu.r[0])));
    V60_B(0x134328, BE, L13432B);
    V60_I(0x134329, "TEST.B 1[r0]", v60_test8(mox_read8(cpu.r[0] + 1)));
    V60_B(0x13432A, BE, L13432F);
L13432B:
    V60_I(0x13432B, "ADD.W #2, r0", v60_add32_r(cpu.r[0], 2));
    V60_I(0x13432C, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x13432D, BNE, L134327);
    V60_RET(0x13432E);
L13432F:
    V60_I(0x13432F, "MOV.B 26[r20], 1[r0]", v60_move8(cpu.r[0] + 1, own(OBJ_SLOT_NUMBER)));
L134330:
    V60_I(0x134330, "MOV.W #0, r1", cpu.r[1] = 0);
    V60_I(0x134331, "MOVZ.BW [r0], r15", cpu.r[15] = mox_read8(cpu.r[0]));
    slot_address(0x134332, 15);
    V60_I(0x134334, "TEST.B 114[r20]", v60_test8(mox_read8(own(OBJ_CLASS))));
    V60_B(0x134335, BNE, L13434A);
    V60_I(0x134336, "TEST1 #10, [r15]", v60_test1(cpu.r[15] + OBJ_FLAGS, 10));
    V60_B(0x134337, BE, L13434A);
    V60_I(0x134338, "CMP.H #133, 22[r20]", v60_cmp16_m(own(OBJ_PALETTE_ID), 133));
    V60_B(0x134339, BNE, L13433C);
    V60_I(0x13433A, "CMP.H #163, 22[r15]", v60_cmp16_m(cpu.r[15] + OBJ_PALETTE_ID, 163));
    V60_B(0x13433B, BNE, L13434A);
L13433C:
    V60_I(0x13433C, "CMP.H 98[r15], 98[r20]", v60_cmp16_mm(own(OBJ_GROUND), cpu.r[15] + OBJ_GROUND));
    V60_B(0x13433D, BNE, L13434A);
    V60_I(0x13433E, "MOV.H 42[r15], r2", v60_set16(cpu.r[2], mox_read16(cpu.r[15] + OBJ_SAVED_X)));
    V60_I(0x13433F, "ADD.H #160, r2", v60_add16_r(cpu.r[2], 160));
    V60_I(0x134340, "SUB.H 42[r20], r2", v60_sub16_r(cpu.r[2], mox_read16(own(OBJ_SAVED_X))));
    V60_I(0x134341, "CMP.H #320, r2", v60_cmp16(cpu.r[2], 320));
    V60_B(0x134342, BNL, L13434A);
    V60_I(0x134343, "MOV.B r1, 9[r18]", mox_write8(cpu.r[18] + ENEMY_NEAREST, uint8_t(cpu.r[1])));
    V60_I(0x134344, "MOV.H #0xFFFF, [r18]", mox_write16(cpu.r[18], 0xFFFF));
    V60_I(0x134345, "MOV.H #0xFFFF, 2[r18]", mox_write16(cpu.r[18] + 2, 0xFFFF));
    V60_I(0x134346, "MOV.H #0xFFFF, 4[r18]", mox_write16(cpu.r[18] + 4, 0xFFFF));
    V60_I(0x134347, "MOV.H #0xFFFF, 6[r18]", mox_write16(cpu.r[18] + 6, 0xFFFF));
    V60_I(0x134348, "CMP.W r31, r25", v60_answer_carry(true));
    V60_RET(0x134349);
L13434A:
    V60_I(0x13434A, "MOV.B r1, 1[r0]", mox_write8(cpu.r[0] + 1, uint8_t(cpu.r[1])));
    V60_RET(0x13434B);
}

// The object r20 on the ground takes hold of the first player object (r19)
// that is active with flags bits 12-13 clear, control bit 7 clear, no
// request, in state 0 or 1, on the ground on the same ground, with button 4
// alone newly pressed (its player's edge lane & 0x70 = 0x10), and within
// (-24, +24] in x and (-12, +12] in depth of the object's saved position:
// the object's owner = it; with its control byte 0 it takes the object's
// position as its saved position; control |= r7, the object's orient and
// rand_byte, flags bit 12; carry set. None: carry clear. Changes r0, r1 and
// r19.
V60_ENTRY(sub_134481) {
    V60_I(0x134481, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x134482, BE, L1344A8);
    V60_I(0x134483, "MOV.W #0x2000A0, r19", cpu.r[19] = PLAYER_OBJECTS);
    V60_I(0x134484, "MOV.W #4, r1", cpu.r[1] = 4);
L134485:
    V60_I(0x134485, "MOVZ.HW [r19], r0", cpu.r[0] = mox_read16(cpu.r[19] + OBJ_FLAGS));
    V60_I(0x134486, "AND.W #0xB000, r0", v60_and32_r(cpu.r[0], 0xB000));
    V60_I(0x134487, "CMP.W #0x8000, r0", v60_cmp32(cpu.r[0], 0x8000));
    V60_B(0x134488, BNE, L1344A5);
    V60_I(0x134489, "TEST.B 126[r19]", v60_test8(mox_read8(cpu.r[19] + OBJ_CONTROL)));
    V60_B(0x13448A, BN, L1344A5);
    V60_I(0x13448B, "TEST.B 113[r19]", v60_test8(mox_read8(cpu.r[19] + OBJ_ACTION_REQUEST)));
    V60_B(0x13448C, BNE, L1344A5);
    V60_I(0x13448D, "CMP.B #1, 61[r19]", v60_cmp8_m(cpu.r[19] + OBJ_STATE, 1));
    V60_B(0x13448E, BH, L1344A5);
    V60_I(0x13448F, "TEST1 #0, 102[r19]", v60_test1(cpu.r[19] + OBJ_CONTACT, 0));
    V60_B(0x134490, BE, L1344A5);
    V60_I(0x134491, "MOV.W 48[r19], r0", cpu.r[0] = mox_read32(cpu.r[19] + OBJ_OWNER));
    V60_I(0x134492, "MOV.W 4[r0], r0", cpu.r[0] = mox_read32(cpu.r[0] + PLAYER_CONTROLS));
    V60_I(0x134493, "MOVZ.BW 4[r0], r0", cpu.r[0] = mox_read8(cpu.r[0] + CONTROLS_EDGE));
    V60_I(0x134494, "AND.W #0x70, r0", v60_and32_r(cpu.r[0], 0x70));
    V60_I(0x134495, "CMP.W #0x10, r0", v60_cmp32(cpu.r[0], 0x10));
    V60_B(0x134496, BNE, L1344A5);
    V60_I(0x134497, "CMP.H 98[r20], 98[r19]", v60_cmp16_mm(cpu.r[19] + OBJ_GROUND, own(OBJ_GROUND)));
    V60_B(0x134498, BNE, L1344A5);
    within(0x134499, OBJ_SAVED_X, 24);
    V60_B(0x13449C, BC, L1344A5);
    V60_I(0x13449D, "CMP.H #48, r0", v60_cmp16(cpu.r[0], 48));
    V60_B(0x13449E, BNL, L1344A5);
    within(0x13449F, OBJ_SAVED_DEPTH, 12);
    V60_B(0x1344A2, BC, L1344A5);
    V60_I(0x1344A3, "CMP.H #24, r0", v60_cmp16(cpu.r[0], 24));
    V60_B(0x1344A4, BL, L1344AA);
L1344A5:
    V60_I(0x1344A5, "ADD.W #320, r19", v60_add32_r(cpu.r[19], ACTOR_RECORD_SIZE));
    V60_I(0x1344A6, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x1344A7, BNE, L134485);
L1344A8:
    V60_I(0x1344A8, "CMP.W r25, r31", v60_answer_carry(false));
    V60_RET(0x1344A9);
L1344AA:
    V60_I(0x1344AA, "MOV.W r19, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[19]));
    V60_I(0x1344AB, "TEST.B 126[r19]", v60_test8(mox_read8(cpu.r[19] + OBJ_CONTROL)));
    V60_B(0x1344AC, BNE, L1344B0);
    V60_I(0x1344AD, "MOV.H 32[r20], 42[r19]", v60_move16(cpu.r[19] + OBJ_SAVED_X, own(OBJ_X_INT)));
    V60_I(0x1344AE, "MOV.H 36[r20], 44[r19]", v60_move16(cpu.r[19] + OBJ_SAVED_DEPTH, own(OBJ_DEPTH_INT)));
    V60_I(0x1344AF, "MOV.H 40[r20], 46[r19]", v60_move16(cpu.r[19] + OBJ_SAVED_HEIGHT, own(OBJ_HEIGHT_INT)));
L1344B0:
    V60_I(0x1344B0, "OR.B r7, 126[r19]", v60_or8_m(cpu.r[19] + OBJ_CONTROL, cpu.r[7]));
    V60_I(0x1344B1, "MOV.B 62[r20], 62[r19]", v60_move8(cpu.r[19] + OBJ_ORIENT, own(OBJ_ORIENT)));
    V60_I(0x1344B2, "MOV.B 125[r20], 125[r19]", v60_move8(cpu.r[19] + OBJ_RAND_BYTE, own(OBJ_RAND_BYTE)));
    V60_I(0x1344B3, "OR.H #0x1000, [r19]", v60_or16_m(cpu.r[19] + OBJ_FLAGS, 0x1000));
    V60_I(0x1344B4, "CMP.W r31, r25", v60_answer_carry(true));
    V60_RET(0x1344B5);
}

// The joint hold of the player object r20 whose hold attack hit r15: the
// hold needs n = 2 partners (idle_player_count for a halfword-vitality
// target, at least 2), a non-zero damage_level on the target, and none of
// the k = n - 1 listed slots (from target +149) 0xFF or the attacker. Each
// listed object must be in a state of the mask 0x0018D403 with control 0
// (its address kept from target +152); the first that is not is marked 0xFF
// and the hold fails (carry clear). Held: the attacker's damage_count k + 1
// (3 for 2) and damage_level k, the partners (last listed first) request 25,
// damage 0, class 0xFF, damage_level k, damage_count j (k down to 1, bit 7
// set below the attacker's slot number) and other_slot the target, their
// slot numbers listed from target +230 (0xFF past them); attacker and target
// linked through other_slot, the target caught (damage_level k, request 25,
// action 0, class 0xFF, damage 0), attacker +151 = 0, r0 = 0; carry set.
// Changes r0-r2 and r4-r7.
V60_ENTRY(sub_13533B) {
    V60_I(0x13533B, "MOV.W #2, r1", cpu.r[1] = 2);
    V60_I(0x13533C, "TEST.B 118[r15]", v60_test8(mox_read8(cpu.r[15] + OBJ_HIT_FLAGS)));
    V60_B(0x13533D, BP, L135341);
    V60_I(0x13533E, "MOVZ.BW idle_player_count, r1", cpu.r[1] = mox_read8(IDLE_PLAYER_COUNT));
    V60_I(0x13533F, "CMP.W #2, r1", v60_cmp32(cpu.r[1], 2));
    V60_B(0x135340, BL, L135361);
L135341:
    V60_I(0x135341, "TEST.B 148[r15]", v60_test8(mox_read8(cpu.r[15] + OBJ_DAMAGE_LEVEL)));
    V60_B(0x135342, BE, L135361);
    V60_I(0x135343, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_I(0x135344, "MOV.W r1, r6", cpu.r[6] = cpu.r[1]);
    V60_I(0x135345, "MOVEA.W 149[r15], r2", cpu.r[2] = cpu.r[15] + OBJ_DAMAGE_COUNT);
L135346:
    V60_I(0x135346, "CMP.B #0xFF, [r2]", v60_cmp8_m(cpu.r[2], 0xFF));
    V60_B(0x135347, BE, L135361);
    V60_I(0x135348, "CMP.B 26[r20], [r2]", v60_cmp8_mm(cpu.r[2], own(OBJ_SLOT_NUMBER)));
    V60_B(0x135349, BE, L135361);
    V60_I(0x13534A, "ADD.W #1, r2", v60_add32_r(cpu.r[2], 1));
    V60_I(0x13534B, "SUB.W #1, r6", v60_sub32_r(cpu.r[6], 1));
    V60_B(0x13534C, BNE, L135346);
    V60_I(0x13534D, "MOV.W r1, r6", cpu.r[6] = cpu.r[1]);
    V60_I(0x13534E, "MOVEA.W 149[r15], r2", cpu.r[2] = cpu.r[15] + OBJ_DAMAGE_COUNT);
    V60_I(0x13534F, "MOVEA.W 152[r15], r4", cpu.r[4] = cpu.r[15] + HOLD_SCRATCH);
L135350:
    V60_I(0x135350, "MOVZ.BW [r2], r5", cpu.r[5] = mox_read8(cpu.r[2]));
    slot_address(0x135351, 5);
    V60_I(0x135353, "MOVZ.BW 61[r5], r7", cpu.r[7] = mox_read8(cpu.r[5] + OBJ_STATE));
    V60_I(0x135354, "CMP.W #32, r7", v60_cmp32(cpu.r[7], 32));
    V60_B(0x135355, BNL, L135360);
    V60_I(0x135356, "MOV.W #0x18D403, r0", cpu.r[0] = HOLD_STATE_MASK);
    V60_I(0x135357, "TEST1 r7, r0", v60_test1_r(cpu.r[0], cpu.r[7]));
    V60_B(0x135358, BE, L135360);
    V60_I(0x135359, "TEST.B 126[r5]", v60_test8(mox_read8(cpu.r[5] + OBJ_CONTROL)));
    V60_B(0x13535A, BNE, L135360);
    V60_I(0x13535B, "MOV.H r5, [r4+]", mox_write16(v60_post(4, 2), uint16_t(cpu.r[5])));
    V60_I(0x13535C, "ADD.W #1, r2", v60_add32_r(cpu.r[2], 1));
    V60_I(0x13535D, "SUB.W #1, r6", v60_sub32_r(cpu.r[6], 1));
    V60_B(0x13535E, BNE, L135350);
    V60_BR(0x13535F, L135363);
L135360:
    V60_I(0x135360, "MOV.B #0xFF, [r2]", mox_write8(cpu.r[2], 0xFF));
L135361:
    V60_I(0x135361, "CMP.W r25, r31", v60_answer_carry(false));
    V60_RET(0x135362);
L135363:
    V60_I(0x135363, "MOV.W r1, r6", cpu.r[6] = cpu.r[1]);
    V60_I(0x135364, "ADD.W #1, r6", v60_add32_r(cpu.r[6], 1));
    V60_I(0x135365, "CMP.W #2, r6", v60_cmp32(cpu.r[6], 2));
    V60_B(0x135366, BNE, L135368);
    V60_I(0x135367, "MOV.W #3, r6", cpu.r[6] = 3);
L135368:
    V60_I(0x135368, "MOV.B r6, 149[r20]", mox_write8(own(OBJ_DAMAGE_COUNT), uint8_t(cpu.r[6])));
    V60_I(0x135369, "MOV.B r1, 148[r20]", mox_write8(own(OBJ_DAMAGE_LEVEL), uint8_t(cpu.r[1])));
    V60_I(0x13536A, "MOV.W #-1, 230[r15]", mox_write32(cpu.r[15] + HOLD_PARTNERS, 0xFFFFFFFF));
    V60_I(0x13536B, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x13536C, "MOVEA.W 230[r15], r2", cpu.r[2] = cpu.r[15] + HOLD_PARTNERS);
    V60_I(0x13536D, "MOV.W r1, r6", cpu.r[6] = cpu.r[1]);
L13536E:
    V60_I(0x13536E, "MOVZ.HW [-r4], r5", cpu.r[5] = mox_read16(v60_pre(4, 2)));
    V60_I(0x13536F, "OR.W #0x200000, r5", v60_or32_r(cpu.r[5], 0x200000));
    V60_I(0x135370, "MOV.B #25, 113[r5]", mox_write8(cpu.r[5] + OBJ_ACTION_REQUEST, HELD_REQUEST));
    V60_I(0x135371, "MOV.B r0, 115[r5]", mox_write8(cpu.r[5] + OBJ_DAMAGE, uint8_t(cpu.r[0])));
    V60_I(0x135372, "MOV.B #0xFF, 114[r5]", mox_write8(cpu.r[5] + OBJ_CLASS, 0xFF));
    V60_I(0x135373, "MOV.B r1, 148[r5]", mox_write8(cpu.r[5] + OBJ_DAMAGE_LEVEL, uint8_t(cpu.r[1])));
    V60_I(0x135374, "MOV.B r6, 149[r5]", mox_write8(cpu.r[5] + OBJ_DAMAGE_COUNT, uint8_t(cpu.r[6])));
    V60_I(0x135375, "CMP.B 26[r20], 26[r5]", v60_cmp8_mm(cpu.r[5] + OBJ_SLOT_NUMBER, own(OBJ_SLOT_NUMBER)));
    V60_B(0x135376, BNL, L135378);
    V60_I(0x135377, "OR.B #0x80, 149[r5]", v60_or8_m(cpu.r[5] + OBJ_DAMAGE_COUNT, 0x80));
L135378:
    V60_I(0x135378, "MOV.B 26[r5], [r2+]", v60_move8(v60_post(2, 1), cpu.r[5] + OBJ_SLOT_NUMBER));
    V60_I(0x135379, "MOV.B 26[r15], 129[r5]", v60_move8(cpu.r[5] + OBJ_OTHER_SLOT, cpu.r[15] + OBJ_SLOT_NUMBER));
    V60_I(0x13537A, "SUB.W #1, r6", v60_sub32_r(cpu.r[6], 1));
    V60_B(0x13537B, BNE, L13536E);
    V60_I(0x13537C, "MOV.B 26[r15], 129[r20]", v60_move8(own(OBJ_OTHER_SLOT), cpu.r[15] + OBJ_SLOT_NUMBER));
    V60_I(0x13537D, "MOV.B 26[r20], 129[r15]", v60_move8(cpu.r[15] + OBJ_OTHER_SLOT, own(OBJ_SLOT_NUMBER)));
    V60_I(0x13537E, "MOV.B r1, 148[r15]", mox_write8(cpu.r[15] + OBJ_DAMAGE_LEVEL, uint8_t(cpu.r[1])));
    V60_I(0x13537F, "MOV.B #25, 113[r15]", mox_write8(cpu.r[15] + OBJ_ACTION_REQUEST, HELD_REQUEST));
    V60_I(0x135380, "MOV.B r0, 112[r15]", mox_write8(cpu.r[15] + OBJ_ACTION, uint8_t(cpu.r[0])));
    V60_I(0x135381, "MOV.B #0xFF, 114[r15]", mox_write8(cpu.r[15] + OBJ_CLASS, 0xFF));
    V60_I(0x135382, "MOV.B r0, 115[r15]", mox_write8(cpu.r[15] + OBJ_DAMAGE, uint8_t(cpu.r[0])));
    V60_I(0x135383, "MOV.B r0, 151[r20]", mox_write8(own(OBJ_DAMAGE_TIMER + 1), uint8_t(cpu.r[0])));
    V60_I(0x135384, "CMP.W r31, r25", v60_answer_carry(true));
    V60_RET(0x135385);
}
