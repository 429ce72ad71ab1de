// The enemy registry: up to 16 enemy_records (each enemy's distance to the
// four player objects and its nearest player), condensed every 32 game
// frames into player_chasers, the two closest enemies of each active player
// placed by side; and an object's random byte refreshed every 128 frames.
#include <utility>

#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_1348EE);
V60_EXTERN(sub_134996);

namespace {

uint32_t record(uint32_t offset) { return cpu.r[18] + offset; }

// The distance to one player object into the record (at); a distance with
// bit 15 clear that is below the best so far (r2) makes this player (number)
// the nearest.
[[nodiscard]] bool player_distance(uint32_t pc, uint32_t player_object, uint32_t at, uint8_t number) {
    V60_I(pc, "MOV.W #player_object, r15", cpu.r[15] = player_object);
    V60_HCALL(pc + 1, pc + 2, sub_1348EE);
    V60_I(pc + 2, "MOV.H r0, at[r18]", mox_write16(record(at), uint16_t(cpu.r[0])));
    V60_I(pc + 3, "TEST.H r0", v60_test16(cpu.r[0]));
    V60_I(pc + 4, "BN not_nearer", if (v60_n()) return true);
    V60_I(pc + 5, "CMP.H r2, r0", v60_cmp16(cpu.r[0], cpu.r[2]));
    V60_I(pc + 6, "BNL not_nearer", if (v60_nl()) return true);
    V60_I(pc + 7, "MOVZ.HW r0, r2", cpu.r[2] = cpu.r[0] & 0xFFFF);
    V60_I(pc + 8, "MOV.B #number, 9[r18]", mox_write8(record(ENEMY_NEAREST), number));
    return true;
}

// r_to = |the saved depth of the object r_object - the player r19's|, the
// difference a signed halfword.
void depth_gap(uint32_t pc, unsigned object, unsigned to) {
    V60_I(pc, "MOV.H 44[r_object], r_to", v60_set16(cpu.r[to], mox_read16(cpu.r[object] + OBJ_SAVED_DEPTH)));
    V60_I(pc + 1, "SUB.H 44[r19], r_to", v60_sub16_r(cpu.r[to], mox_read16(cpu.r[19] + OBJ_SAVED_DEPTH)));
    V60_I(pc + 2, "BP positive", if (v60_p()) return);
    V60_I(pc + 3, "NEG.H r_to, r_to", v60_neg16_r(cpu.r[to], cpu.r[to]));
}

// reg = the address of the object slot numbered reg.
void slot_address(uint32_t pc, unsigned reg) {
    V60_I(pc, "MULU.W #160, r_reg", v60_mulu32_r(cpu.r[reg], OBJECT_SLOT_SIZE));
    V60_I(pc + 1, "ADD.W #0x2000A0, r_reg", v60_add32_r(cpu.r[reg], OBJECT_SLOTS));
}

// r2 = (high << 8) | low, from two slot numbers in registers.
void pair(uint32_t pc, unsigned high, unsigned low) {
    V60_I(pc, "MOV.W r_high, r2", cpu.r[2] = cpu.r[high]);
    V60_I(pc + 1, "SHL.W #8, r2", v60_shl32_r(cpu.r[2], 8));
    V60_I(pc + 2, "OR.W r_low, r2", v60_or32_r(cpu.r[2], cpu.r[low]));
    V60_RET(pc + 3);
}

}  // namespace

// Fills the record of the registered enemy r20: its distance to each player
// object and the nearest player (1-4, the lower on a tie, 0 for none) in +9;
// nothing but +9 = 0 when its class is negative. r2 ends as the nearest
// distance, 0xFFFF for none. Changes r0, r1, r2, r15, r18.
V60_ENTRY(sub_134878) {
    V60_I(0x134878, "MOV.W 48[r20], r18", cpu.r[18] = mox_read32(cpu.r[20] + OBJ_OWNER));
    V60_I(0x134879, "MOV.B #0, 9[r18]", mox_write8(record(ENEMY_NEAREST), 0));
    V60_I(0x13487A, "MOV.W #0xFFFF, r2", cpu.r[2] = 0xFFFF);
    V60_I(0x13487B, "TEST.B 114[r20]", v60_test8(mox_read8(cpu.r[20] + OBJ_CLASS)));
    V60_B(0x13487C, BN, L1348A1);
    V60_GO(player_distance(0x13487D, PLAYER_OBJECTS, 0, 1));
    V60_GO(player_distance(0x134886, PLAYER_OBJECTS + ACTOR_RECORD_SIZE, 2, 2));
    V60_GO(player_distance(0x13488F, PLAYER_OBJECTS + 2 * ACTOR_RECORD_SIZE, 4, 3));
    V60_GO(player_distance(0x134898, PLAYER_OBJECTS + 3 * ACTOR_RECORD_SIZE, 6, 4));
L1348A1:
    V60_RET(0x1348A1);
}

// r0's low halfword = |the player r15's saved x - the object r20's| + |saved
// depth difference|, each taken on unsigned halfwords; 0xFFFF when the player
// object is inactive or its class has bit 6 set. Changes r1.
V60_ENTRY(sub_1348EE) {
    V60_I(0x1348EE, "TEST.H [r15]", v60_test16(mox_read16(cpu.r[15] + OBJ_FLAGS)));
    V60_B(0x1348EF, BP, L1348FD);
    V60_I(0x1348F0, "MOV.B 114[r15], r0", v60_set8(cpu.r[0], mox_read8(cpu.r[15] + OBJ_CLASS)));
    V60_I(0x1348F1, "AND.B #0x40, r0", v60_and8_r(cpu.r[0], 0x40));
    V60_B(0x1348F2, BNE, L1348FD);
    V60_I(0x1348F3, "MOV.H 42[r15], r0", v60_set16(cpu.r[0], mox_read16(cpu.r[15] + OBJ_SAVED_X)));
    V60_I(0x1348F4, "SUB.H 42[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(cpu.r[20] + OBJ_SAVED_X)));
    V60_B(0x1348F5, BNC, L1348F7);
    V60_I(0x1348F6, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L1348F7:
    V60_I(0x1348F7, "MOV.H 44[r15], r1", v60_set16(cpu.r[1], mox_read16(cpu.r[15] + OBJ_SAVED_DEPTH)));
    V60_I(0x1348F8, "SUB.H 44[r20], r1", v60_sub16_r(cpu.r[1], mox_read16(cpu.r[20] + OBJ_SAVED_DEPTH)));
    V60_B(0x1348F9, BNC, L1348FB);
    V60_I(0x1348FA, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
L1348FB:
    V60_I(0x1348FB, "ADD.H r1, r0", v60_add16_r(cpu.r[0], cpu.r[1]));
    V60_RET(0x1348FC);
L1348FD:
    V60_I(0x1348FD, "MOV.H #0xFFFF, r0", v60_set16(cpu.r[0], 0xFFFF));
    V60_RET(0x1348FE);
}

// Every 32 game frames (frame_counter & 31 = 0): player_chasers rebuilt,
// 0xFFFF for each inactive player object and the chaser pair (sub_134996)
// for each active one. Changes r0-r7, r18-r21.
V60_ENTRY(sub_13491C) {
    V60_I(0x13491C, "MOVZ.BW frame_counter, r0", cpu.r[0] = mox_read8(FRAME_COUNTER));
    V60_I(0x13491D, "AND.W #31, r0", v60_and32_r(cpu.r[0], 31));
    V60_B(0x13491E, BE, L134920);
    V60_RET(0x13491F);
L134920:
    V60_I(0x134920, "MOV.W #-1, player_chasers", mox_write32(PLAYER_CHASERS, 0xFFFFFFFF));
    V60_I(0x134921, "MOV.W #-1, player_chasers+4", mox_write32(PLAYER_CHASERS + 4, 0xFFFFFFFF));
    V60_I(0x134922, "MOV.W #0, r7", cpu.r[7] = 0);
    V60_I(0x134923, "MOV.W #0x2000A0, r19", cpu.r[19] = PLAYER_OBJECTS);
L134924:
    V60_I(0x134924, "TEST.H [r19]", v60_test16(mox_read16(cpu.r[19] + OBJ_FLAGS)));
    V60_B(0x134925, BP, L13492A);
    V60_I(0x134926, "MOV.W r7, r6", cpu.r[6] = cpu.r[7]);
    V60_I(0x134927, "ADD.W #1, r6", v60_add32_r(cpu.r[6], 1));
    V60_CALL(0x134928, 0x134929, sub_134996);
    V60_I(0x134929, "MOV.H r2, player_chasers[r7]", mox_write16(PLAYER_CHASERS + 2 * cpu.r[7], uint16_t(cpu.r[2])));
L13492A:
    V60_I(0x13492A, "ADD.W #320, r19", v60_add32_r(cpu.r[19], ACTOR_RECORD_SIZE));
    V60_I(0x13492B, "ADD.W #1, r7", v60_add32_r(cpu.r[7], 1));
    V60_I(0x13492C, "CMP.W #4, r7", v60_cmp32(cpu.r[7], 4));
    V60_B(0x13492D, BL, L134924);
    V60_RET(0x13492E);
}

// The chaser pair of player number r6 (index r7, object r19) in r2: of the
// records naming this player nearest, the two closest (a later record wins a
// tie), the one nearer in depth first (E1); E1 in the high byte when it is
// left of the player, else in the low byte; 0 without one. Changes r0-r5,
// r18, r20, r21.
V60_ENTRY(sub_134996) {
    V60_I(0x134996, "MOV.W #0x20AE60, r18", cpu.r[18] = ENEMY_TABLE);
    V60_I(0x134997, "MOV.W #16, r5", cpu.r[5] = ENEMY_RECORDS);
    V60_I(0x134998, "MOV.W #0xFFFF, r1", cpu.r[1] = 0xFFFF);
    V60_I(0x134999, "MOV.W #0xFFFF, r2", cpu.r[2] = 0xFFFF);
    V60_I(0x13499A, "MOV.W #0, r3", cpu.r[3] = 0);
    V60_I(0x13499B, "MOV.W #0, r4", cpu.r[4] = 0);
L13499C:
    V60_I(0x13499C, "CMP.B r6, 9[r18]", v60_cmp8(mox_read8(record(ENEMY_NEAREST)), cpu.r[6]));
    V60_B(0x13499D, BNE, L1349AA);
    V60_I(0x13499E, "MOVZ.HW [r18](r7), r0", cpu.r[0] = mox_read16(record(2 * cpu.r[7])));
    V60_I(0x13499F, "CMP.H r1, r0", v60_cmp16(cpu.r[0], cpu.r[1]));
    V60_B(0x1349A0, BH, L1349A6);
    V60_I(0x1349A1, "MOV.W r1, r2", cpu.r[2] = cpu.r[1]);
    V60_I(0x1349A2, "MOV.W r3, r4", cpu.r[4] = cpu.r[3]);
    V60_I(0x1349A3, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(0x1349A4, "MOVZ.BW 8[r18], r3", cpu.r[3] = mox_read8(record(ENEMY_SLOT)));
    V60_BR(0x1349A5, L1349AA);
L1349A6:
    V60_I(0x1349A6, "CMP.H r2, r0", v60_cmp16(cpu.r[0], cpu.r[2]));
    V60_B(0x1349A7, BH, L1349AA);
    V60_I(0x1349A8, "MOV.W r0, r2", cpu.r[2] = cpu.r[0]);
    V60_I(0x1349A9, "MOVZ.BW 8[r18], r4", cpu.r[4] = mox_read8(record(ENEMY_SLOT)));
L1349AA:
    V60_I(0x1349AA, "ADD.W #10, r18", v60_add32_r(cpu.r[18], ENEMY_RECORD_SIZE));
    V60_I(0x1349AB, "SUB.W #1, r5", v60_sub32_r(cpu.r[5], 1));
    V60_B(0x1349AC, BNE, L13499C);
    V60_I(0x1349AD, "TEST.W r3", v60_test32(cpu.r[3]));
    V60_B(0x1349AE, BNE, L1349B1);
    V60_I(0x1349AF, "MOV.W #0, r2", cpu.r[2] = 0);
    V60_RET(0x1349B0);
L1349B1:
    V60_I(0x1349B1, "MOV.W r3, r20", cpu.r[20] = cpu.r[3]);
    slot_address(0x1349B2, 20);
    V60_I(0x1349B4, "TEST.W r4", v60_test32(cpu.r[4]));
    V60_B(0x1349B5, BE, L1349C5);
    V60_I(0x1349B6, "MOV.W r4, r21", cpu.r[21] = cpu.r[4]);
    slot_address(0x1349B7, 21);
    depth_gap(0x1349B9, 20, 0);
    depth_gap(0x1349BD, 21, 1);
    V60_I(0x1349C1, "CMP.H r0, r1", v60_cmp16(cpu.r[1], cpu.r[0]));
    V60_B(0x1349C2, BNL, L1349C5);
    V60_I(0x1349C3, "XCH.W r3, r4", std::swap(cpu.r[3], cpu.r[4]));
    V60_I(0x1349C4, "XCH.W r20, r21", std::swap(cpu.r[20], cpu.r[21]));
L1349C5:
    V60_I(0x1349C5, "CMP.H 42[r19], 42[r20]", v60_cmp16_mm(cpu.r[20] + OBJ_SAVED_X, cpu.r[19] + OBJ_SAVED_X));
    V60_B(0x1349C6, BNL, L1349CB);
    pair(0x1349C7, 3, 4);
    return;
L1349CB:
    pair(0x1349CB, 4, 3);
}

// The object's random byte (+125), once every 128 frames: when
// (slot_number << 3) & 0x70 equals frame_counter & 0x7F, the low byte of the
// halfword at 0x20AD01 rotated left by 9. Changes r0, r1.
V60_ENTRY(sub_134B6C) {
    V60_I(0x134B6C, "MOVZ.BW 26[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_SLOT_NUMBER));
    V60_I(0x134B6D, "SHL.W #3, r0", v60_shl32_r(cpu.r[0], 3));
    V60_I(0x134B6E, "AND.W #0x70, r0", v60_and32_r(cpu.r[0], 0x70));
    V60_I(0x134B6F, "MOVZ.BW frame_counter, r1", cpu.r[1] = mox_read8(FRAME_COUNTER));
    V60_I(0x134B70, "AND.W #0x7F, r1", v60_and32_r(cpu.r[1], 0x7F));
    V60_I(0x134B71, "CMP.W r1, r0", v60_cmp32(cpu.r[0], cpu.r[1]));
    V60_B(0x134B72, BNE, L134B76);
    V60_I(0x134B73, "MOV.H 0x20AD01, r0", v60_set16(cpu.r[0], mox_read16(FRAME_COUNTER + 1)));
    V60_I(0x134B74, "ROT.H #9, r0", v60_rot16_r(cpu.r[0], 9));
    V60_I(0x134B75, "MOV.B r0, 125[r20]", mox_write8(cpu.r[20] + OBJ_RAND_BYTE, uint8_t(cpu.r[0])));
L134B76:
    V60_RET(0x134B76);
}

// Registers the enemy r20 in the first free record (byte +8 = 0): its owner
// = the record, the four distances 0xFFFF, +8 = its slot number and +9 = 0,
// its +134 and target_vel_height 0, enemy_count += 1. With all 16 taken
// nothing changes. Changes r0, r18.
V60_ENTRY(sub_134C1A) {
    V60_I(0x134C1A, "MOV.W #0x20AE60, r18", cpu.r[18] = ENEMY_TABLE);
    V60_I(0x134C1B, "MOV.W #16, r0", cpu.r[0] = ENEMY_RECORDS);
L134C1C:
    V60_I(0x134C1C, "TEST.B 8[r18]", v60_test8(mox_read8(record(ENEMY_SLOT))));
    V60_B(0x134C1D, BE, L134C22);
    V60_I(0x134C1E, "ADD.W #10, r18", v60_add32_r(cpu.r[18], ENEMY_RECORD_SIZE));
    V60_I(0x134C1F, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x134C20, BNE, L134C1C);
    V60_RET(0x134C21);
L134C22:
    V60_I(0x134C22, "MOV.W r18, 48[r20]", mox_write32(cpu.r[20] + OBJ_OWNER, cpu.r[18]));
    V60_I(0x134C23, "MOV.W #-1, [r18]", mox_write32(record(0), 0xFFFFFFFF));
    V60_I(0x134C24, "MOV.W #-1, 4[r18]", mox_write32(record(4), 0xFFFFFFFF));
    V60_I(0x134C25, "MOVZ.BH 26[r20], 8[r18]", mox_write16(record(ENEMY_SLOT), mox_read8(cpu.r[20] + OBJ_SLOT_NUMBER)));
    V60_I(0x134C26, "MOV.H #0, 134[r20]", mox_write16(cpu.r[20] + OBJ_WAIT_COUNT, 0));
    V60_I(0x134C27, "MOV.H #0, 84[r20]", mox_write16(cpu.r[20] + OBJ_TARGET_VEL_HEIGHT, 0));
    V60_I(0x134C28, "ADD.B #1, enemy_count", v60_add8_m(ENEMY_COUNT, 1));
    V60_RET(0x134C29);
}
