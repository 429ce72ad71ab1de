// The screen-wide attack's start: the attack claimed for the player, the
// sequence object installed in effect_object, the character's sequence run
// from its branch slot with r20 = effect_slot_1, and the burst of sparks
// thrown out of the fighter from the character's spark list. Then the four
// sequence slots and the byte behind them.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_11CDF7);  // the sweep sequence
V60_EXTERN(sub_11D177);  // the strike sequence
V60_EXTERN(sub_11D4DA);  // the sinking figures sequence
V60_EXTERN(sub_11DB6E);  // the pillar sequence
V60_EXTERN(sub_134C51);  // small-pool allocation
V60_EXTERN(sub_1336E5);  // palette slot of the object

namespace {

uint32_t fighter(uint32_t offset) { return cpu.r[19] + offset; }
uint32_t spark(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

// screen_attack_start (r20 the fighter, r21 its player record): owner, sequence object and the character's sequence, then the sparks; back with r20 = r19 = the fighter.
V60_ENTRY(sub_11C9AD) {
    V60_I(0x11C9AD, "MOV.W #0, 0x20AD1A", mox_write32(SCREEN_ATTACK_OWNER, 0));
    V60_I(0x11C9AE, "MOV.B #0, marker_timer", mox_write8(MARKER_TIMER, 0));
    V60_I(0x11C9AF, "MOV.B 36[r21], screen_attack_owner", v60_move8(SCREEN_ATTACK_OWNER, cpu.r[21] + fighters::PLAYER_NUMBER));
    V60_I(0x11C9B0, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_I(0x11C9B1, "MOV.W #0x204E20, r20", cpu.r[20] = EFFECT_OBJECT);
    V60_I(0x11C9B2, "MOV.H #0x8000, 0[r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000));
    V60_I(0x11C9B3, "MOV.W #0x11CC45, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, SEQUENCE_OBJECT));
    V60_I(0x11C9B4, "MOVZ.BW 18[r21], r0", cpu.r[0] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(0x11C9B5, "MOV.B r0, screen_attack_character", mox_write8(SCREEN_ATTACK_CHARACTER, uint8_t(cpu.r[0])));
    V60_I(0x11C9B6, "MOV.H 0x11DDE8[r0 x 2], screen_attack_param",
          v60_move16(SCREEN_ATTACK_PARAM, SCREEN_ATTACK_PARAM_TABLE + 2 * cpu.r[0]));
    V60_I(0x11C9B7, "MOV.W 0x11DDF0[r0 x 4], 56[r20]",
          v60_move32(cpu.r[20] + EFFECT_FADE_BACK_TIME, SCREEN_ATTACK_TIMING_TABLE + 4 * cpu.r[0]));
    V60_I(0x11C9B8, "MOV.H #0, 70[r20]", mox_write16(cpu.r[20] + EFFECT_GATHER_COUNTER, 0));
    V60_I(0x11C9B9, "ADD.W #160, r20", v60_add32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    V60_CALL_AT(0x11C9BA, 0x11C9BB,
                v60_slot(0x11C9BA, SCREEN_ATTACK_SEQUENCE_TABLE, cpu.r[0], SCREEN_ATTACK_CHARACTERS));
    // The sparks: r18 the list, r8 the count, r6 and r7 the offsets.
    V60_I(0x11C9BB, "MOVZ.BW 18[r21], r0", cpu.r[0] = mox_read8(cpu.r[21] + PR_CHARACTER));
    V60_I(0x11C9BC, "MOV.W 0x11DCEC[r0 x 4], r18", cpu.r[18] = mox_read32(SCREEN_ATTACK_EFFECT_TABLE + 4 * cpu.r[0]));
    V60_I(0x11C9BD, "MOVZ.HW [r18+], r8", cpu.r[8] = mox_read16(v60_post(18, 2)));
    V60_I(0x11C9BE, "MOVZ.BH r8, 0x204E8C", mox_write16(EFFECT_OBJECT + EFFECT_SPARK_COUNT, uint16_t(cpu.r[8] & 0xFF)));
    V60_I(0x11C9BF, "MOV.H [r18+], r6", v60_set16(cpu.r[6], mox_read16(v60_post(18, 2))));
    V60_I(0x11C9C0, "TEST1 #3, 62[r19]", v60_test1(fighter(OBJ_ORIENT), 3));
    V60_B(0x11C9C1, BE, L11C9C3);
    V60_I(0x11C9C2, "NEG.H r6, r6", v60_neg16_r(cpu.r[6], cpu.r[6]));
L11C9C3:
    V60_I(0x11C9C3, "MOV.H [r18+], r7", v60_set16(cpu.r[7], mox_read16(v60_post(18, 2))));
L11C9C4:
    V60_CALL(0x11C9C4, 0x11C9C5, sub_134C51);
    V60_B(0x11C9C5, BNC, L11C9E2);
    V60_I(0x11C9C6, "MOV.H #0x8000, 0[r20]", mox_write16(spark(OBJ_FLAGS), 0x8000));
    V60_I(0x11C9C7, "MOV.W #0x11CACB, 2[r20]", mox_write32(spark(OBJ_HANDLER), SPARK_FIRST_STAGE));
    V60_I(0x11C9C8, "MOV.H 32[r19], r0", v60_set16(cpu.r[0], mox_read16(fighter(OBJ_X_INT))));
    V60_I(0x11C9C9, "ADD.H r6, r0", v60_add16_r(cpu.r[0], cpu.r[6]));
    V60_I(0x11C9CA, "MOV.H r0, 32[r20]", mox_write16(spark(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x11C9CB, "MOV.H 36[r19], 36[r20]", v60_move16(spark(OBJ_DEPTH_INT), fighter(OBJ_DEPTH_INT)));
    V60_I(0x11C9CC, "MOV.H 40[r19], r0", v60_set16(cpu.r[0], mox_read16(fighter(OBJ_HEIGHT_INT))));
    V60_I(0x11C9CD, "ADD.H r7, r0", v60_add16_r(cpu.r[0], cpu.r[7]));
    V60_I(0x11C9CE, "MOV.H r0, 40[r20]", mox_write16(spark(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    // x: the speed stays, its target an eighth of it.
    V60_I(0x11C9CF, "MOV.H [r18+], r0", v60_set16(cpu.r[0], mox_read16(v60_post(18, 2))));
    V60_I(0x11C9D0, "MOV.H r0, 70[r20]", mox_write16(spark(OBJ_VEL_X), uint16_t(cpu.r[0])));
    V60_I(0x11C9D1, "SHA.H #-3, r0", v60_sha16_r(cpu.r[0], -3));
    V60_I(0x11C9D2, "MOV.H r0, 72[r20]", mox_write16(spark(OBJ_TARGET_VEL_X), uint16_t(cpu.r[0])));
    // depth: seven eighths of the speed, slowing to an eighth.
    V60_I(0x11C9D3, "MOV.H [r18+], r0", v60_set16(cpu.r[0], mox_read16(v60_post(18, 2))));
    V60_I(0x11C9D4, "MOV.H r0, r1", v60_set16(cpu.r[1], cpu.r[0]));
    V60_I(0x11C9D5, "SHA.H #-3, r1", v60_sha16_r(cpu.r[1], -3));
    V60_I(0x11C9D6, "MOV.H r1, 78[r20]", mox_write16(spark(OBJ_TARGET_VEL_DEPTH), uint16_t(cpu.r[1])));
    V60_I(0x11C9D7, "SUB.H r1, r0", v60_sub16_r(cpu.r[0], cpu.r[1]));
    V60_I(0x11C9D8, "MOV.H r0, 76[r20]", mox_write16(spark(OBJ_VEL_DEPTH), uint16_t(cpu.r[0])));
    V60_I(0x11C9D9, "MOV.H [r18+], 82[r20]", v60_move16(spark(OBJ_VEL_HEIGHT), v60_post(18, 2)));
    V60_I(0x11C9DA, "MOV.H #40, 80[r20]", mox_write16(spark(OBJ_ACCEL_DEPTH), SPARK_ACCEL));
    V60_I(0x11C9DB, "MOV.H #40, 86[r20]", mox_write16(spark(OBJ_ACCEL_HEIGHT), SPARK_ACCEL));
    V60_I(0x11C9DC, "MOV.B r8, 110[r20]", mox_write8(spark(OBJ_VARIANT), uint8_t(cpu.r[8])));
    V60_I(0x11C9DD, "MOV.W #0x16EA6C, 6[r20]", mox_write32(spark(OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * SPARK_SPRITE));
    V60_I(0x11C9DE, "MOV.H #203, 22[r20]", mox_write16(spark(OBJ_PALETTE_ID), SPARK_PALETTE));
    V60_CALL(0x11C9DF, 0x11C9E0, sub_1336E5);
    V60_I(0x11C9E0, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
    V60_B(0x11C9E1, BNE, L11C9C4);
L11C9E2:
    V60_I(0x11C9E2, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x11C9E3);
}

// Character 0's sequence slot: the sweep.
V60_ENTRY(sub_11DCDF) { V60_JMP(0x11DCDF, sub_11CDF7); }
// Character 1's sequence slot: the strikes.
V60_ENTRY(sub_11DCE2) { V60_JMP(0x11DCE2, sub_11D177); }
// Character 2's sequence slot: the sinking figures.
V60_ENTRY(sub_11DCE5) { V60_JMP(0x11DCE5, sub_11D4DA); }
// Character 3's sequence slot: the pillars.
V60_ENTRY(sub_11DCE8) { V60_JMP(0x11DCE8, sub_11DB6E); }

// The byte after the sequence slots: one instruction that changes nothing.
V60_ENTRY(sub_11DCEB) { V60_I(0x11DCEB, "NOP", {}); }
