// The approach section of the enemy state routine: the labels of the
// approach and the wait, the walk-to and the jump attack, state 2 and
// state 6, entered from state_block or from the branch slots through it.
// Code of this section that runs on past its last instruction into a label
// of the other section goes on with state_block(label).
//
// The approach (state 1) looks for a player in reach every frame and
// attacks through the attack choice when it finds one; otherwise, on the
// last game frame of each animation frame, it claims an attack place beside
// a player in player_chasers and walks there, keeps its distance when all
// eight places are taken, throws or jumps at the player from beyond its
// place, takes low walls and steps, and picks the walk animation of its
// motion. Without a nearest player it walks to the object it has claimed
// in link_table and hands itself over to it once beside it.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

V60_EXTERN(sub_07326A);  // the target scan
V60_EXTERN(sub_13431C);  // the link claim
V60_EXTERN(sub_13379B);  // palette slot release
V60_EXTERN(sub_07338F);  // enter state r1 with animation r10
V60_EXTERN(sub_072D5B);  // the screen-window test
V60_EXTERN(sub_072F84);  // the throw decision
V60_EXTERN(sub_072DB9);  // the steering
V60_EXTERN(sub_073014);  // the walk start
V60_EXTERN(sub_073005);  // the walk start with the jump attack
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_07424B);  // the frame end

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t other(uint32_t offset) { return cpu.r[15] + offset; }

}  // namespace

namespace enemies {

void approach_block(uint32_t entry) {
    switch (entry) {
    case 0x072B2A: goto L072B2A;
    case 0x072B4B: goto L072B4B;
    case 0x072C5D: goto L072C5D;
    case 0x072CAE: goto L072CAE;
    case 0x072D6F: goto L072D6F;
    case 0x072E65: goto L072E65;
    case 0x072F3F: goto L072F3F;
    case 0x072F42: goto L072F42;
    case 0x072FCF: goto L072FCF;
    case 0x073001: goto L073001;
    case 0x07308D: goto L07308D;
    case 0x07310B: goto L07310B;
    case 0x073129: goto L073129;
    default: v60_untranslated(entry);
    }

    // The approach entry: state 1, class 0, the walk's first frame ending
    // now, the walk's accelerations; on into the state 1 handler.
L072B2A:
    V60_I(0x072B2A, "MOV.W #1, r0", cpu.r[0] = 1);
    V60_I(0x072B2B, "MOV.B r0, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[0])));
    V60_I(0x072B2C, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x072B2D, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x072B2E, "MOV.B r0, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x072B2F, "MOV.W #32, r0", cpu.r[0] = APPROACH_ACCEL);
    V60_I(0x072B30, "MOV.H r0, 74[r20]", mox_write16(own(OBJ_ACCEL_X), uint16_t(cpu.r[0])));
    V60_I(0x072B31, "MOV.H r0, 80[r20]", mox_write16(own(OBJ_ACCEL_DEPTH), uint16_t(cpu.r[0])));

    // State 1: a player in reach is attacked; without a nearest player the
    // link path; else the approach works on the last game frame of each
    // animation frame only.
L072B4B:
    V60_CALL(0x072B4B, 0x072B4C, sub_07326A);
    V60_I(0x072B4C, "CMP.H #-3, r3", v60_cmp16(cpu.r[3], uint16_t(SCAN_NONE)));
    V60_I(0x072B4D, "BNE 07327A", if (v60_ne()) return state_block(0x07327A));
    V60_I(0x072B4E, "TEST.B 9[r18]", v60_test8(mox_read8(cpu.r[18] + ENEMY_NEAREST)));
    V60_B(0x072B4F, BE, L072B54);
    V60_I(0x072B50, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x072B51, BE, L072B74);
    V60_I(0x072B52, "CLR1 #9, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_DEPTH_STEP));
    V60_JMP(0x072B53, sub_07424B);

    // The link path: back to standing unless the enemy may link and holds
    // a claim (r15 = the linked object).
L072B54:
    V60_I(0x072B54, "TEST1 #1, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), HIT_FLAG_WAITER));
    V60_I(0x072B55, "BNE 072A7B", if (v60_ne()) return state_block(0x072A7B));
    V60_I(0x072B56, "CMP.B #3, 110[r20]", v60_cmp8_m(own(ENEMY_VARIANT), EDGE_VARIANT));
    V60_I(0x072B57, "BE 072A7B", if (v60_e()) return state_block(0x072A7B));
    V60_I(0x072B58, "TEST1 #10, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_ON_SCREEN));
    V60_I(0x072B59, "BE 072A7B", if (v60_e()) return state_block(0x072A7B));
    V60_CALL(0x072B5A, 0x072B5B, sub_13431C);
    V60_I(0x072B5B, "BNC 072A7B", if (v60_nc()) return state_block(0x072A7B));
    V60_I(0x072B5C, "MOV.W #0, r7", cpu.r[7] = 0);
    // Beside it: the same ground, x from 7 below to 8 above its x, depth
    // from 3 below to 4 above; else walk on to it.
    V60_I(0x072B5D, "CMP.H 98[r15], 98[r20]", v60_cmp16_mm(own(OBJ_GROUND), other(OBJ_GROUND)));
    V60_B(0x072B5E, BNE, L072CAE);
    V60_I(0x072B5F, "MOVZ.HW 42[r15], r0", cpu.r[0] = mox_read16(other(OBJ_SAVED_X)));
    V60_I(0x072B60, "ADD.H #8, r0", v60_add16_r(cpu.r[0], HAND_OVER_X_BELOW + 1));
    V60_I(0x072B61, "SUB.H 42[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_SAVED_X))));
    V60_I(0x072B62, "CMP.H #16, r0", v60_cmp16(cpu.r[0], HAND_OVER_X_SPAN));
    V60_B(0x072B63, BNL, L072CAE);
    V60_I(0x072B64, "MOVZ.HW 44[r15], r0", cpu.r[0] = mox_read16(other(OBJ_SAVED_DEPTH)));
    V60_I(0x072B65, "ADD.H #4, r0", v60_add16_r(cpu.r[0], HAND_OVER_DEPTH_BELOW + 1));
    V60_I(0x072B66, "SUB.H 44[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_SAVED_DEPTH))));
    V60_I(0x072B67, "CMP.H #8, r0", v60_cmp16(cpu.r[0], HAND_OVER_DEPTH_SPAN));
    V60_B(0x072B68, BNL, L072CAE);
    // The hand-over: the linked object carries on as the registered enemy
    // with its vitality, variant and palettes; this record is freed.
    V60_I(0x072B69, "SET1 #13, [r15]", v60_set1(other(OBJ_FLAGS), FLAG_HANDED_OVER));
    V60_I(0x072B6A, "MOV.B 108[r20], 109[r15]", v60_move8(other(LINKED_VITALITY), own(OBJ_VITALITY)));
    V60_I(0x072B6B, "MOV.B 110[r20], 111[r15]", v60_move8(other(LINKED_VARIANT), own(ENEMY_VARIANT)));
    V60_I(0x072B6C, "MOV.H 22[r20], 140[r15]", v60_move16(other(OBJ_PART2_PALETTE_ID), own(OBJ_PALETTE_ID)));
    V60_I(0x072B6D, "MOV.B 24[r20], 144[r15]", v60_move8(other(OBJ_PART2_PALETTE_SLOT), own(OBJ_PALETTE_SLOT)));
    V60_I(0x072B6E, "MOVZ.BW 144[r20], r0", cpu.r[0] = mox_read8(own(OBJ_PART2_PALETTE_SLOT)));
    V60_CALL(0x072B6F, 0x072B70, sub_13379B);
    V60_I(0x072B70, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_I(0x072B71, "MOV.W r18, 48[r15]", mox_write32(other(OBJ_OWNER), cpu.r[18]));
    V60_I(0x072B72, "MOV.B 26[r15], 8[r18]", v60_move8(cpu.r[18] + ENEMY_SLOT, other(OBJ_SLOT_NUMBER)));
    V60_RET(0x072B73);

    // The place path: the enemy's own claim in player_chasers, else the
    // first free byte claimed; none free: keep the distance.
L072B74:
    V60_I(0x072B74, "MOVZ.BW 26[r20], r0", cpu.r[0] = mox_read8(own(OBJ_SLOT_NUMBER)));
    V60_I(0x072B75, "SCHCUB.B 0x20AE58, #8, r0", v60_search_bytes(PLAYER_CHASERS, PLACES, cpu.r[0], true));
    V60_B(0x072B76, BNE, L072B7A);
    V60_I(0x072B77, "SCHCUB.B 0x20AE58, #8, #0", v60_search_bytes(PLAYER_CHASERS, PLACES, 0, true));
    V60_B(0x072B78, BE, L072B83);
    V60_I(0x072B79, "MOV.B r0, [r28]", mox_write8(cpu.r[28], uint8_t(cpu.r[0])));
    // The place's side: 46 (74 with hit_flags bit 2) right of the player for
    // an even byte, left of it for an odd one; r15 = that byte's player.
L072B7A:
    V60_I(0x072B7A, "MOV.W #46, r7", cpu.r[7] = PLACE_OFFSET);
    V60_I(0x072B7B, "TEST1 #2, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), HIT_FLAG_HEAVY));
    V60_B(0x072B7C, BE, L072B7E);
    V60_I(0x072B7D, "MOV.W #74, r7", cpu.r[7] = PLACE_OFFSET_WIDE);
L072B7E:
    V60_I(0x072B7E, "SHL.W #-1, r27", v60_shl32_r(cpu.r[27], -1));
    V60_B(0x072B7F, BNC, L072B81);
    V60_I(0x072B80, "NEG.W r7, r7", v60_neg32_r(cpu.r[7], cpu.r[7]));
L072B81:
    V60_I(0x072B81, "MOV.W 0x066684(r27), r15", cpu.r[15] = mox_read32(PLAYER_OBJECT_TABLE + 4 * cpu.r[27]));
    V60_BR(0x072B82, L072CAE);

    // Keep the distance: toward the nearest player from beyond the table's
    // distance, away from it from 24 closer, else wait.
L072B83:
    V60_I(0x072B83, "MOV.W #0, r7", cpu.r[7] = 0);
    V60_I(0x072B84, "MOVZ.BW 9[r18], r0", cpu.r[0] = mox_read8(cpu.r[18] + ENEMY_NEAREST));
    V60_I(0x072B85, "MOV.W 0x066680(r0), r15", cpu.r[15] = mox_read32(PLAYER_OBJECT_TABLE - 4 + 4 * cpu.r[0]));
    V60_I(0x072B86, "MOVZ.HW 42[r15], r1", cpu.r[1] = mox_read16(other(OBJ_SAVED_X)));
    V60_I(0x072B87, "SUB.H 42[r20], r1", v60_sub16_r(cpu.r[1], mox_read16(own(OBJ_SAVED_X))));
    V60_I(0x072B88, "MOVZ.HW 44[r15], r2", cpu.r[2] = mox_read16(other(OBJ_SAVED_DEPTH)));
    V60_I(0x072B89, "SUB.H 44[r20], r2", v60_sub16_r(cpu.r[2], mox_read16(own(OBJ_SAVED_DEPTH))));
    V60_I(0x072B8A, "MOVZ.BW 125[r20], r3", cpu.r[3] = mox_read8(own(OBJ_RAND_BYTE)));
    V60_I(0x072B8B, "ADD.B 26[r20], r3", v60_add8_r(cpu.r[3], mox_read8(own(OBJ_SLOT_NUMBER))));
    V60_I(0x072B8C, "AND.W #14, r3", v60_and32_r(cpu.r[3], 14));
    V60_I(0x072B8D, "MOVZ.HW 0x074B5A(r3), r3", cpu.r[3] = mox_read16(KEEP_DISTANCE_TABLE + cpu.r[3]));
    V60_I(0x072B8E, "SUB.H -2[r18](r0), r3", v60_sub16_r(cpu.r[3], mox_read16(cpu.r[18] + 2 * cpu.r[0] - 2)));
    V60_B(0x072B8F, BC, L072D6F);
    V60_I(0x072B90, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
    V60_I(0x072B91, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
    V60_I(0x072B92, "CMP.H #24, r3", v60_cmp16(cpu.r[3], BACK_OFF_MARGIN));
    V60_B(0x072B93, BNL, L072D6F);
    V60_BR(0x072B94, L072C5D);

    // The wait entry: state -1 with the wait animation of hit_flags bits 1
    // and 2.
L072C5D:
    V60_I(0x072C5D, "MOV.B #-1, r1", v60_set8(cpu.r[1], uint8_t(STATE_WAIT_FRAME)));
    V60_I(0x072C5E, "MOV.W #0x074EA2, r10", cpu.r[10] = ANIM_STAND);
    V60_I(0x072C5F, "TEST1 #1, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), HIT_FLAG_WAITER));
    V60_B(0x072C60, BE, L072C65);
    V60_I(0x072C61, "MOV.W #0x074ECE, r10", cpu.r[10] = ANIM_STAND_HEAVY);
    V60_I(0x072C62, "TEST1 #2, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), HIT_FLAG_HEAVY));
    V60_B(0x072C63, BNE, L072C65);
    V60_I(0x072C64, "MOV.W #0x074EF6, r10", cpu.r[10] = ANIM_WAIT_WAITER);
L072C65:
    V60_JMP(0x072C65, sub_07338F);

    // The position (r15 the target, r7 the place's side, r28 the place):
    // r1, r2 the offsets to the place. Away from its depth a wall or step
    // swaps the sides while the partner place is free, or starts a walk-to.
L072CAE:
    V60_I(0x072CAE, "MOVZ.HW 42[r15], r1", cpu.r[1] = mox_read16(other(OBJ_SAVED_X)));
    V60_I(0x072CAF, "ADD.H r7, r1", v60_add16_r(cpu.r[1], cpu.r[7]));
    V60_I(0x072CB0, "SUB.H 42[r20], r1", v60_sub16_r(cpu.r[1], mox_read16(own(OBJ_SAVED_X))));
    V60_I(0x072CB1, "MOVZ.HW 44[r15], r2", cpu.r[2] = mox_read16(other(OBJ_SAVED_DEPTH)));
    V60_I(0x072CB2, "SUB.H 44[r20], r2", v60_sub16_r(cpu.r[2], mox_read16(own(OBJ_SAVED_DEPTH))));
    V60_I(0x072CB3, "MOV.W r2, r3", cpu.r[3] = cpu.r[2]);
    V60_I(0x072CB4, "TEST.H r3", v60_test16(cpu.r[3]));
    V60_B(0x072CB5, BGE, L072CB7);
    V60_I(0x072CB6, "NEG.H r3, r3", v60_neg16_r(cpu.r[3], cpu.r[3]));
L072CB7:
    V60_I(0x072CB7, "CMP.H #3, r3", v60_cmp16(cpu.r[3], CLOSE_DEPTH));
    V60_B(0x072CB8, BL, L072CD1);
    V60_I(0x072CB9, "TEST.W r7", v60_test32(cpu.r[7]));
    V60_B(0x072CBA, BE, L072CBF);
    V60_I(0x072CBB, "MOV.W r28, r0", cpu.r[0] = cpu.r[28]);
    V60_I(0x072CBC, "XOR.W #1, r0", v60_xor32_r(cpu.r[0], 1));
    V60_I(0x072CBD, "TEST.B [r0]", v60_test8(mox_read8(cpu.r[0])));
    V60_B(0x072CBE, BNE, L072D6F);
L072CBF:
    V60_I(0x072CBF, "MOVZ.BW 102[r20], r8", cpu.r[8] = mox_read8(own(OBJ_CONTACT)));
    V60_I(0x072CC0, "AND.B #0xCC, r8", v60_and8_r(cpu.r[8], CONTACT_WALLS_STEPS));
    V60_B(0x072CC1, BE, L072D6F);
    V60_I(0x072CC2, "TEST.W r7", v60_test32(cpu.r[7]));
    V60_B(0x072CC3, BE, L072CC5);
    V60_I(0x072CC4, "ROT.H #8, 0x20AE58(r27)",
          mox_write16(PLAYER_CHASERS + 2 * cpu.r[27],
                      uint16_t(v60_rot_value(mox_read16(PLAYER_CHASERS + 2 * cpu.r[27]), 8, 16))));
L072CC5:
    V60_I(0x072CC5, "TEST1 #1, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), HIT_FLAG_WAITER));
    V60_B(0x072CC6, BNE, L072D6F);
    V60_I(0x072CC7, "TEST.B 133[r20]", v60_test8(mox_read8(own(ENEMY_WALL_TIMER))));
    V60_B(0x072CC8, BNE, L072D6F);
    V60_I(0x072CC9, "AND.B #0x0C, r8", v60_and8_r(cpu.r[8], CONTACT_WALLS));
    V60_B(0x072CCA, BE, L072F42);
    V60_I(0x072CCB, "MOV.W #0, r7", cpu.r[7] = 0);
    V60_I(0x072CCC, "XOR.B 62[r20], r8", v60_xor8_r(cpu.r[8], mox_read8(own(OBJ_ORIENT))));
    V60_I(0x072CCD, "TEST1 #3, r8", v60_test1_r(cpu.r[8], 3));
    V60_B(0x072CCE, BE, L072D6F);
    V60_I(0x072CCF, "MOV.H #0, 70[r20]", mox_write16(own(OBJ_VEL_X), 0));
    V60_BR(0x072CD0, L072F3F);
    // At the place's depth: beyond the place as seen from the player, 52 or
    // more away it may throw, 100 or more away also jump at the player.
L072CD1:
    V60_I(0x072CD1, "TEST.W r7", v60_test32(cpu.r[7]));
    V60_B(0x072CD2, BE, L072D6F);
    V60_I(0x072CD3, "MOV.W r7, r0", cpu.r[0] = cpu.r[7]);
    V60_I(0x072CD4, "XOR.H r1, r0", v60_xor16_r(cpu.r[0], cpu.r[1]));
    V60_B(0x072CD5, BGE, L072D6F);
    V60_I(0x072CD6, "MOV.W r1, r3", cpu.r[3] = cpu.r[1]);
    V60_I(0x072CD7, "TEST.H r3", v60_test16(cpu.r[3]));
    V60_B(0x072CD8, BGE, L072CDA);
    V60_I(0x072CD9, "NEG.H r3, r3", v60_neg16_r(cpu.r[3], cpu.r[3]));
L072CDA:
    V60_I(0x072CDA, "TEST.B 133[r20]", v60_test8(mox_read8(own(ENEMY_WALL_TIMER))));
    V60_B(0x072CDB, BNE, L072D6F);
    V60_I(0x072CDC, "CMP.H #52, r3", v60_cmp16(cpu.r[3], THROW_RANGE));
    V60_B(0x072CDD, BL, L072D6F);
    V60_CALL(0x072CDE, 0x072CDF, sub_072D5B);
    V60_B(0x072CDF, BNC, L072D6F);
    V60_CALL(0x072CE0, 0x072CE1, sub_072F84);
    V60_B(0x072CE1, BC, L072FCF);
    V60_I(0x072CE2, "CMP.H #100, r3", v60_cmp16(cpu.r[3], JUMP_RANGE));
    V60_B(0x072CE3, BL, L072D6F);
    V60_I(0x072CE4, "CMP.B #2, r5", v60_cmp8(cpu.r[5], THROW_HEAVY));
    V60_B(0x072CE5, BE, L073001);
    V60_I(0x072CE6, "MOVZ.BW 118[r20], r0", cpu.r[0] = mox_read8(own(OBJ_HIT_FLAGS)));
    V60_I(0x072CE7, "AND.B #6, r0", v60_and8_r(cpu.r[0], HIT_FLAGS_CHOICE));
    V60_B(0x072CE8, BE, L073001);
    V60_BR(0x072CE9, L072D6F);

    // The steering toward the offsets r1, r2: mirrored for a place on the
    // player's right (or the target to the right); no speeds set: a wall
    // starts the wall timer, no wall a walk-to.
L072D6F:
    V60_I(0x072D6F, "MOV.H #0, r8", v60_set16(cpu.r[8], 0));
    V60_I(0x072D70, "TEST.H r7", v60_test16(cpu.r[7]));
    V60_B(0x072D71, BLT, L072D75);
    V60_B(0x072D72, BNE, L072D79);
    V60_I(0x072D73, "TEST.H r1", v60_test16(cpu.r[1]));
    V60_B(0x072D74, BGE, L072D79);
L072D75:
    V60_CALL(0x072D75, 0x072D76, sub_072DB9);
    V60_I(0x072D76, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x072D77, BE, L072E65);
    V60_BR(0x072D78, L072D7F);
L072D79:
    V60_I(0x072D79, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
    V60_CALL(0x072D7A, 0x072D7B, sub_072DB9);
    V60_I(0x072D7B, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x072D7C, BNE, L072D7F);
    V60_I(0x072D7D, "NEG.H 72[r20]", v60_neg16_m(own(OBJ_TARGET_VEL_X)));
    V60_BR(0x072D7E, L072E65);
L072D7F:
    V60_I(0x072D7F, "TEST.B 133[r20]", v60_test8(mox_read8(own(ENEMY_WALL_TIMER))));
    V60_B(0x072D80, BNE, L072E65);
    V60_I(0x072D81, "TEST1 #1, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), HIT_FLAG_WAITER));
    V60_B(0x072D82, BNE, L072E65);
    V60_I(0x072D83, "MOVZ.BW 102[r20], r0", cpu.r[0] = mox_read8(own(OBJ_CONTACT)));
    V60_I(0x072D84, "AND.B #0x0C, r0", v60_and8_r(cpu.r[0], CONTACT_WALLS));
    V60_B(0x072D85, BE, L072F3F);
    V60_I(0x072D86, "MOV.B #30, 133[r20]", mox_write8(own(ENEMY_WALL_TIMER), WALL_TIMER_START));
    V60_BR(0x072D87, L072E65);

    // The walk animation: a wall ahead lower than 97 is taken (state 4);
    // face the target, walking backwards or not; the script by the depth
    // side and motion; a change of direction mirrors the walk cycle.
L072E65:
    V60_I(0x072E65, "MOVZ.BW 102[r20], r0", cpu.r[0] = mox_read8(own(OBJ_CONTACT)));
    V60_I(0x072E66, "AND.B #0x0C, r0", v60_and8_r(cpu.r[0], CONTACT_WALLS));
    V60_B(0x072E67, BE, L072E71);
    V60_I(0x072E68, "MOVZ.HW 70[r20], r1", cpu.r[1] = mox_read16(own(OBJ_VEL_X)));
    V60_I(0x072E69, "TEST1 #2, r0", v60_test1_r(cpu.r[0], 2));
    V60_B(0x072E6A, BNE, L072E6C);
    V60_I(0x072E6B, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
L072E6C:
    V60_I(0x072E6C, "TEST.H r1", v60_test16(cpu.r[1]));
    V60_B(0x072E6D, BLT, L072E71);
    V60_I(0x072E6E, "CMP.H #97, 106[r20]", v60_cmp16_m(own(OBJ_STEP_HEIGHT), STEP_LIMIT));
    V60_B(0x072E6F, BNL, L072E71);
    V60_I(0x072E70, "BR 073147", return state_block(0x073147));
L072E71:
    V60_I(0x072E71, "MOV.W #0, r1", cpu.r[1] = 0);
    V60_I(0x072E72, "MOVZ.HW 42[r15], r0", cpu.r[0] = mox_read16(other(OBJ_SAVED_X)));
    V60_I(0x072E73, "SUB.H 42[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_SAVED_X))));
    V60_B(0x072E74, BE, L072E7E);
    V60_B(0x072E75, BN, L072E7A);
    V60_I(0x072E76, "CLR1 #3, 62[r20]", v60_clr1(own(OBJ_ORIENT), ORIENT_LEFT));
    V60_I(0x072E77, "TEST.H 72[r20]", v60_test16(mox_read16(own(OBJ_TARGET_VEL_X))));
    V60_B(0x072E78, BGE, L072E7E);
    V60_BR(0x072E79, L072E7D);
L072E7A:
    V60_I(0x072E7A, "SET1 #3, 62[r20]", v60_set1(own(OBJ_ORIENT), ORIENT_LEFT));
    V60_I(0x072E7B, "TEST.H 72[r20]", v60_test16(mox_read16(own(OBJ_TARGET_VEL_X))));
    V60_B(0x072E7C, BLT, L072E7E);
L072E7D:
    V60_I(0x072E7D, "MOV.W #1, r1", cpu.r[1] = 1);
L072E7E:
    V60_I(0x072E7E, "SET1 #0, 62[r20]", v60_set1(own(OBJ_ORIENT), ORIENT_NEAR_DEPTH));
    V60_I(0x072E7F, "MOVZ.HW 44[r15], r0", cpu.r[0] = mox_read16(other(OBJ_SAVED_DEPTH)));
    V60_I(0x072E80, "ADD.H #4, r0", v60_add16_r(cpu.r[0], NEAR_DEPTH));
    V60_I(0x072E81, "SUB.H 44[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_SAVED_DEPTH))));
    V60_B(0x072E82, BP, L072E84);
    V60_I(0x072E83, "CLR1 #0, 62[r20]", v60_clr1(own(OBJ_ORIENT), ORIENT_NEAR_DEPTH));
L072E84:
    V60_I(0x072E84, "MOV.W #0x074F62, r10", cpu.r[10] = ANIM_WALK_NEAR_BACK);
    V60_I(0x072E85, "TEST1 #0, 62[r20]", v60_test1(own(OBJ_ORIENT), ORIENT_NEAR_DEPTH));
    V60_B(0x072E86, BE, L072E8D);
    V60_I(0x072E87, "TEST.H 78[r20]", v60_test16(mox_read16(own(OBJ_TARGET_VEL_DEPTH))));
    V60_B(0x072E88, BLT, L072E93);
    V60_I(0x072E89, "TEST.W r1", v60_test32(cpu.r[1]));
    V60_B(0x072E8A, BNE, L072E93);
    V60_I(0x072E8B, "MOV.W #0x074F26, r10", cpu.r[10] = ANIM_WALK_NEAR);
    V60_BR(0x072E8C, L072E93);
L072E8D:
    V60_I(0x072E8D, "MOV.W #0x074FDA, r10", cpu.r[10] = ANIM_WALK_FAR_BACK);
    V60_I(0x072E8E, "TEST.H 78[r20]", v60_test16(mox_read16(own(OBJ_TARGET_VEL_DEPTH))));
    V60_B(0x072E8F, BGE, L072E93);
    V60_I(0x072E90, "TEST.W r1", v60_test32(cpu.r[1]));
    V60_B(0x072E91, BNE, L072E93);
    V60_I(0x072E92, "MOV.W #0x074F9E, r10", cpu.r[10] = ANIM_WALK_FAR);
L072E93:
    V60_I(0x072E93, "TEST1 #1, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), HIT_FLAG_WAITER));
    V60_B(0x072E94, BE, L072E96);
    V60_I(0x072E95, "MOV.W -6[r10], r10", cpu.r[10] = mox_read32(cpu.r[10] - OWN_WALK_LINK));
L072E96:
    V60_I(0x072E96, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x072E97, "CMP.B 57[r20], r1", v60_cmp8(cpu.r[1], mox_read8(own(ENEMY_CONNECTED))));
    V60_B(0x072E98, BE, L072E9B);
    V60_I(0x072E99, "NEG.B 60[r20]", v60_neg8_m(own(OBJ_FRAME_INDEX)));
    V60_I(0x072E9A, "ADD.B #7, 60[r20]", v60_add8_m(own(OBJ_FRAME_INDEX), WALK_CYCLE_MIRROR));
L072E9B:
    V60_I(0x072E9B, "MOV.B r1, 57[r20]", mox_write8(own(ENEMY_CONNECTED), uint8_t(cpu.r[1])));
    V60_I(0x072E9C, "CLR1 #9, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_DEPTH_STEP));
    V60_I(0x072E9D, "TEST.H 72[r20]", v60_test16(mox_read16(own(OBJ_TARGET_VEL_X))));
    V60_B(0x072E9E, BNE, L072EA2);
    V60_I(0x072E9F, "TEST.H 78[r20]", v60_test16(mox_read16(own(OBJ_TARGET_VEL_DEPTH))));
    V60_B(0x072EA0, BNE, L072EA2);
    V60_I(0x072EA1, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
L072EA2:
    V60_JMP(0x072EA2, sub_07424B);

    // The walk-to start: to 64 beside the target on the side of r7 (0 = by
    // the positions) at speed 768.
L072F3F:
    V60_I(0x072F3F, "NEG.W r7, r7", v60_neg32_r(cpu.r[7], cpu.r[7]));
L072F42:
    V60_I(0x072F42, "MOV.W #64, r0", cpu.r[0] = WALK_TO_OFFSET);
    V60_I(0x072F43, "MOV.B #0, r2", v60_set8(cpu.r[2], 0));
    V60_I(0x072F44, "MOV.W #768, r1", cpu.r[1] = WALK_TO_SPEED);
    V60_I(0x072F45, "MOV.W #0x0750F2, r10", cpu.r[10] = ANIM_WALK_IN);
    V60_JMP(0x072F46, sub_073014);

    // The throw start: face the player from the place, state 15 with the
    // throw of the kind in r5.
L072FCF:
    V60_I(0x072FCF, "SET1 #3, 62[r20]", v60_set1(own(OBJ_ORIENT), ORIENT_LEFT));
    V60_I(0x072FD0, "TEST.W r7", v60_test32(cpu.r[7]));
    V60_B(0x072FD1, BGE, L072FD3);
    V60_I(0x072FD2, "NOT1 #3, 62[r20]", v60_not1(own(OBJ_ORIENT), ORIENT_LEFT));
L072FD3:
    V60_I(0x072FD3, "MOV.B #15, r1", v60_set8(cpu.r[1], STATE_THROW));
    V60_I(0x072FD4, "MOV.W #0x075624, r10", cpu.r[10] = ANIM_THROW_1);
    V60_I(0x072FD5, "CMP.B #1, r5", v60_cmp8(cpu.r[5], 1));
    V60_B(0x072FD6, BE, L072FDA);
    V60_I(0x072FD7, "CMP.B #2, r5", v60_cmp8(cpu.r[5], 2));
    V60_B(0x072FD8, BNE, L072FDA);
    V60_I(0x072FD9, "MOV.W #0x0755E6, r10", cpu.r[10] = ANIM_THROW_2);
L072FDA:
    V60_JMP(0x072FDA, sub_07338F);

    // The jump attack start: to 80 beside the target on the side of r7,
    // jumping at arrival; runs on into sub_073005.
L073001:
    V60_I(0x073001, "MOV.W #-80, r0", cpu.r[0] = JUMP_OFFSET);
    return sub_073005();  // runs on into it

    // State 2, the walk to the destination: a wall ahead lower than 97 is
    // taken (state 4), a higher one ends the walk; at or past the
    // destination the approach, or the jump attack when the walk asked for it.
L07308D:
    V60_I(0x07308D, "MOV.H 130[r20], r0", v60_set16(cpu.r[0], mox_read16(own(ENEMY_DESTINATION_X))));
    V60_I(0x073092, "SUB.H 42[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_SAVED_X))));
    V60_I(0x073096, "TEST1 #15, 72[r20]", v60_test1(own(OBJ_TARGET_VEL_X), 15));
    V60_B(0x07309A, BNE, L07309F);
    V60_I(0x07309C, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L07309F:
    V60_I(0x07309F, "TEST.H r0", v60_test16(cpu.r[0]));
    V60_B(0x0730A1, BGE, L0730CA);
    V60_I(0x0730A3, "MOVZ.BW 102[r20], r0", cpu.r[0] = mox_read8(own(OBJ_CONTACT)));
    V60_I(0x0730A7, "AND.B #0x0C, r0", v60_and8_r(cpu.r[0], CONTACT_WALLS));
    V60_I(0x0730AA, "BE 07424B", if (v60_e()) return sub_07424B());
    V60_I(0x0730AD, "AND.B #8, r0", v60_and8_r(cpu.r[0], 1u << ORIENT_LEFT));
    V60_I(0x0730B0, "CMP.B 62[r20], r0", v60_cmp8(cpu.r[0], mox_read8(own(OBJ_ORIENT))));
    V60_I(0x0730B4, "BNE 07424B", if (v60_ne()) return sub_07424B());
    V60_I(0x0730B7, "CMP.H #97, 106[r20]", v60_cmp16_m(own(OBJ_STEP_HEIGHT), STEP_LIMIT));
    V60_I(0x0730BC, "BL 073147", if (v60_l()) return state_block(0x073147));
L0730BF:
    V60_I(0x0730BF, "MOV.B #30, 133[r20]", mox_write8(own(ENEMY_WALL_TIMER), WALL_TIMER_START));
    V60_BR(0x0730C5, L072B2A);
L0730CA:
    V60_I(0x0730CA, "TEST.B 132[r20]", v60_test8(mox_read8(own(ENEMY_JUMP_ON_ARRIVAL))));
    V60_B(0x0730CF, BE, L0730BF);
    // The jump start.
    V60_I(0x0730D1, "MOV.W #236, r0", cpu.r[0] = JUMP_SOUND);
    V60_CALL(0x0730D5, 0x0730DB, sub_1318D7);
    V60_I(0x0730DB, "MOV.B #193, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), JUMP_HIT_SOUND));
    V60_I(0x0730E0, "MOV.B #6, 61[r20]", mox_write8(own(OBJ_STATE), STATE_JUMP_ON_ARRIVAL));
    V60_I(0x0730E4, "MOV.H #0xFD00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), JUMP_VEL_HEIGHT));
    V60_I(0x0730EA, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x0730EF, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x0730F3, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x0730F8, "MOV.W #0x075168, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP_ATTACK));
    V60_I(0x073105, "AND.B #0xFE, 102[r20]", v60_and8_m(own(OBJ_CONTACT), 0xFE));

    // State 6, the jump attack: landed, the attack states' landing; in the
    // air no x speed once the attack has connected or at a wall.
L07310B:
    V60_I(0x07310B, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), CONTACT_GROUND));
    V60_B(0x07310F, BNE, L073129);
    V60_I(0x073111, "TEST.B 57[r20]", v60_test8(mox_read8(own(ENEMY_CONNECTED))));
    V60_B(0x073115, BNE, L073120);
    V60_I(0x073117, "MOVZ.BW 102[r20], r0", cpu.r[0] = mox_read8(own(OBJ_CONTACT)));
    V60_I(0x07311B, "AND.B #0x0C, r0", v60_and8_r(cpu.r[0], CONTACT_WALLS));
    V60_B(0x07311E, BE, L073125);
L073120:
    V60_I(0x073120, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
L073125:
    V60_JMP(0x073125, sub_07424B);
L073129:
    V60_I(0x073129, "BR 073407", return state_block(0x073407));
}

}  // namespace enemies
