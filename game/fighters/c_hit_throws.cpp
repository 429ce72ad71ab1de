// Fighter module C's hits that throw it into the air: request 6, thrown up
// (448 against the facing, or from damage 12 the knock-back, a player
// attacker's output pulsed), and request 32, knocked away in a direction
// from the stage, the scene's automatic walk or the attacker's place; both
// rise at 1280 and enter their state through fighter_knock_back or
// fighter_set_state_and_drop_stock, whose return is fighter_update's.
#include "game/fighters/fighter_c.h"
#include "game/scenes/scenes.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_109E2C);  // fighter_set_state_and_drop_stock
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_109C2F);  // fighter_knock_back, below

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

// Request 6, thrown up: output 8, the facing flipped on argument bit 6, state 36 rising at 1280 off the ground with the depth speeds stopped. Damage below 12: x speed and target 448 against the facing, then fighter_set_state_and_drop_stock; 12 or more: a player attacker's output pulsed 6 frames (slots 0-7 only: other slot numbers name no player record), then fighter_knock_back. Changes r0-r3, r10, r15 and what the stock drop changes.
V60_ENTRY(sub_109B58) {
    V60_I(0x109B58, "MOV.H #8, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, c::THROWN_OUTPUT));
    V60_I(0x109B59, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x109B5A, BE, L109B5C);
    V60_I(0x109B5B, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L109B5C:
    V60_I(0x109B5C, "MOV.B #36, r1", v60_set8(cpu.r[1], 36));
    V60_I(0x109B5D, "MOV.W #0x10B0B2, r10", cpu.r[10] = c::ANIM_THROWN_UP);
    V60_I(0x109B5E, "MOV.H #0xFB00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), c::THROWN_UP_SPEED));
    V60_I(0x109B5F, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x109B60, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x109B61, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
    V60_I(0x109B62, "CMP.B #12, r2", v60_cmp8(cpu.r[2], c::HARD_THROW_DAMAGE));
    V60_B(0x109B63, BNL, L109B6B);
    V60_I(0x109B64, "MOV.H #0xFE40, r3", v60_set16(cpu.r[3], c::THROWN_SPEED_X));
    V60_I(0x109B65, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x109B66, BE, L109B68);
    V60_I(0x109B67, "NEG.H r3, r3", v60_neg16_r(cpu.r[3], cpu.r[3]));
L109B68:
    V60_I(0x109B68, "MOV.H r3, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[3])));
    V60_I(0x109B69, "MOV.H r3, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[3])));
    V60_JMP(0x109B6A, sub_109E2C);
L109B6B:
    // Only the player objects (slots 0-7) have player records at 0x20B400 +
    // 128 x slot; for any other attacker the halfword lies in other game
    // data, which is left alone.
    V60_I(0x109B6B, "CMP.B #8, 129[r20]", v60_cmp8_m(own(OBJ_OTHER_SLOT), 8));
    V60_B(0x109B6C, BNL, L109B71);
    V60_I(0x109B6D, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x109B6E, "SHL.W #7, r15", v60_shl32_r(cpu.r[15], 7));
    V60_I(0x109B6F, "ADD.W #0x20B400, r15", v60_add32_r(cpu.r[15], PLAYER_RECORDS));
    V60_I(0x109B70, "MOV.H #6, 72[r15]", mox_write16(cpu.r[15] + PLAYER_OUTPUT_TIMER, c::ATTACKER_OUTPUT));
L109B71:
    V60_JMP(0x109B71, sub_109C2F);
}

// Request 32, knocked away: sound 248, state 44 rising at 1280 off the ground with output 16 and the depth speeds stopped, r15 = the attacker; facing left (orient 8, the whole byte) on stage 23 or with game_flags bit 7, else right (orient 0) but in section state 5, where it faces left unless its x is below the attacker's x + layer 0's scroll x (16-bit, unsigned); then fighter_knock_back. Changes r0-r3, r10, r15 and what the sound request and the stock drop change.
V60_ENTRY(sub_109BA6) {
    V60_I(0x109BA6, "MOV.B #248, r0", v60_set8(cpu.r[0], c::KNOCKED_AWAY_SOUND));
    V60_CALL(0x109BA7, 0x109BA8, sub_1318D7);
    V60_I(0x109BA8, "MOV.B #44, r1", v60_set8(cpu.r[1], 44));
    V60_I(0x109BA9, "MOV.W #0x10B1E6, r10", cpu.r[10] = c::ANIM_KNOCK_UP);
    V60_I(0x109BAA, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
    V60_I(0x109BAB, "MOV.H #16, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, c::KNOCKED_AWAY_OUTPUT));
    V60_I(0x109BAC, "MOV.H #0xFB00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), c::THROWN_UP_SPEED));
    V60_I(0x109BAD, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x109BAE, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x109BAF, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x109BB0, "MULU.W #160, r15", v60_mulu32_r(cpu.r[15], OBJECT_SLOT_SIZE));
    V60_I(0x109BB1, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
    V60_I(0x109BB2, "MOV.B #8, 62[r20]", mox_write8(own(OBJ_ORIENT), 8));
    V60_I(0x109BB3, "CMP.B #23, 0x2C91[r25]", v60_cmp8_m(STAGE_NUMBER, c::KNOCKED_AWAY_STAGE));
    V60_B(0x109BB4, BE, L109BBE);
    V60_I(0x109BB5, "MOV.H 32[r15], r3", v60_set16(cpu.r[3], mox_read16(cpu.r[15] + OBJ_X_INT)));
    V60_I(0x109BB6, "TEST1 #7, 0x2C03[r25]", v60_test1(GAME_FLAGS, 7));
    V60_B(0x109BB7, BNE, L109BBE);
    V60_I(0x109BB8, "CMP.B #5, 0x2D2F[r25]", v60_cmp8_m(SECTION_STATE, c::KNOCKED_AWAY_SECTION));
    V60_B(0x109BB9, BNE, L109BBD);
    V60_I(0x109BBA, "ADD.H 0x2E10[r25], r3", v60_add16_r(cpu.r[3], mox_read16(scenes::LAYER_SCROLL_NOW)));
    V60_I(0x109BBB, "CMP.H r3, 32[r20]", v60_cmp16(mox_read16(own(OBJ_X_INT)), cpu.r[3]));
    V60_B(0x109BBC, BNL, L109BBE);
L109BBD:
    V60_I(0x109BBD, "MOV.B #0, 62[r20]", mox_write8(own(OBJ_ORIENT), 0));
L109BBE:
    V60_JMP(0x109BBE, sub_109C2F);
}

// fighter_knock_back: x speed and target -640 (+640 facing left), x moved 32 against the facing, height 40 higher, then fighter_set_state_and_drop_stock with the caller's r0, r1 and r10. Changes r2 and r3.
V60_ENTRY(sub_109C2F) {
    V60_I(0x109C2F, "MOV.H #0xFD80, r3", v60_set16(cpu.r[3], c::KNOCK_BACK_SPEED));
    V60_I(0x109C30, "MOV.H #0xFFE0, r2", v60_set16(cpu.r[2], c::KNOCK_BACK_SHIFT));
    V60_I(0x109C31, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x109C32, BE, L109C35);
    V60_I(0x109C33, "NEG.H r3, r3", v60_neg16_r(cpu.r[3], cpu.r[3]));
    V60_I(0x109C34, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L109C35:
    V60_I(0x109C35, "MOV.H r3, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[3])));
    V60_I(0x109C36, "MOV.H r3, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[3])));
    V60_I(0x109C37, "ADD.H r2, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[2]));
    V60_I(0x109C38, "SUB.H #40, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), c::KNOCK_BACK_LIFT));
    V60_JMP(0x109C39, sub_109E2C);
}
