// The fixed display objects of the scenes that show all four player
// positions: the picture pair in the two slots of an actor record, drawn
// with 16 palettes copied straight into palette RAM, and the four player
// indicators, each bound to a player through the cabinet type's row.
#include "game/scenes/stage_setup.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_06980C);  // small-pool allocator
V60_EXTERN(sub_132F0D);  // display registration at depth 1
V60_EXTERN(sub_1336E5);  // palette slot of palette_id
V60_EXTERN(sub_133A26);  // sprite frame and body box
V60_EXTERN(sub_133A86);  // position from the saved copy
V60_EXTERN(sub_133DDA);  // animation step
V60_EXTERN(sub_104FE3);  // one player indicator (below)

namespace {

// One slot of the pair at r20: nine instructions from pc.
void pair_slot(uint32_t pc, unsigned n) {
    V60_I(pc, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000));
    V60_I(pc + 1, "MOV.W #0x104FB4, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, PICTURE_PAIR_HANDLER));
    V60_I(pc + 2, "MOV.H #x, 42[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_X, PICTURE_PAIR_X[n]));
    V60_I(pc + 3, "MOV.H #4320, 44[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_DEPTH, PICTURE_PAIR_DEPTH));
    V60_I(pc + 4, "MOV.H #4096, 46[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_HEIGHT, PICTURE_PAIR_HEIGHT));
    V60_I(pc + 5, "MOV.W #anim, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, PICTURE_PAIR_ANIMS[n]));
    V60_I(pc + 6, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(pc + 7, "MOV.B #64, 24[r20]", mox_write8(cpu.r[20] + OBJ_PALETTE_SLOT, PICTURE_PAIR_SLOT));
    V60_I(pc + 8, "MOV.B #64, 144[r20]", mox_write8(cpu.r[20] + OBJ_PART2_PALETTE_SLOT, PICTURE_PAIR_SLOT));
}

}  // namespace

// The picture pair in the actor record at r20: palette 582's 16 palettes
// into palette RAM 0x608800, both slots at their saved positions with their
// scripts and palette slot 64; ends with the second slot's animation step.
// Changes r0, r9-r11 and r20 (the second slot).
V60_ENTRY(sub_104EF5) {
    V60_I(0x104EF5, "MOV.W #4656, r10", cpu.r[10] = PICTURE_PAIR_PALETTE_ID * 8);
    V60_I(0x104EF6, "SHL.W #2, r10", v60_shl32_r(cpu.r[10], 2));
    V60_I(0x104EF7, "ADD.W #0x157B8C, r10", v60_add32_r(cpu.r[10], PALETTE_ROM));
    V60_I(0x104EF8, "MOV.W #0x608800, r11", cpu.r[11] = PICTURE_PAIR_PALETTE_RAM);
    V60_I(0x104EF9, "MOV.W #256, r9", cpu.r[9] = PICTURE_PAIR_HALFWORDS);
    V60_I(0x104EFA, "MOVCUH [r10], r9, [r11], r9",
          v60_move_string(cpu.r[10], cpu.r[9], cpu.r[11], cpu.r[9], 2, false, false));
    pair_slot(0x104EFB, 0);
    V60_CALL(0x104F04, 0x104F05, sub_133A86);
    V60_CALL(0x104F05, 0x104F06, sub_133DDA);
    V60_I(0x104F06, "ADD.W #160, r20", v60_add32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    pair_slot(0x104F07, 1);
    V60_CALL(0x104F10, 0x104F11, sub_133A86);
    V60_JMP(0x104F11, sub_133DDA);
}

// The pair's handler: registered for display at depth 1, nothing else.
V60_ENTRY(sub_104FB4) { V60_JMP(0x104FB4, sub_132F0D); }

// Up to four player indicators in small-pool records, r8 = 0-3; stops at
// the first record the pool has not.
V60_ENTRY(sub_104FCA) {
    V60_I(0x104FCA, "MOV.W #0, r8", cpu.r[8] = 0);
L104FCB:
    V60_CALL(0x104FCB, 0x104FCC, sub_06980C);
    V60_B(0x104FCC, BC, L104FCE);
    V60_RET(0x104FCD);
L104FCE:
    V60_I(0x104FCE, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_CALL(0x104FCF, 0x104FD0, sub_104FE3);
    V60_I(0x104FD0, "ADD.B #1, r8", v60_add8_r(cpu.r[8], 1));
    V60_I(0x104FD1, "CMP.B #3, r8", v60_cmp8(uint8_t(cpu.r[8]), INDICATORS - 1));
    V60_B(0x104FD2, BNH, L104FCB);
    V60_RET(0x104FD3);
}

// Player indicator r8 in the record at r20: its row of indicator_table, its
// owner the control word of the player that the cabinet type's row of
// indicator_owner_table names, its palette slot, a first animation step.
// Changes r1, r10 and what its callees change.
V60_ENTRY(sub_104FE3) {
    V60_I(0x104FE3, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000));
    V60_I(0x104FE4, "MOV.W #0x105054, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, INDICATOR_HANDLER));
    V60_I(0x104FE5, "MOV.B r8, 110[r20]", mox_write8(cpu.r[20] + INDICATOR_INDEX, uint8_t(cpu.r[8])));
    V60_I(0x104FE6, "MOVZ.BW r8, r10", cpu.r[10] = cpu.r[8] & 0xFF);
    V60_I(0x104FE7, "MUL.W #12, r10", v60_mul32_r(cpu.r[10], INDICATOR_ROW_SIZE));
    V60_I(0x104FE8, "ADD.W #0x1050A0, r10", v60_add32_r(cpu.r[10], INDICATOR_TABLE));
    V60_I(0x104FE9, "MOV.W [r10+], 52[r20]", v60_move32(cpu.r[20] + OBJ_ANIM, v60_post(10, 4)));
    V60_I(0x104FEA, "MOV.H [r10+], 32[r20]", v60_move16(cpu.r[20] + OBJ_X_INT, v60_post(10, 2)));
    V60_I(0x104FEB, "MOV.H [r10+], 36[r20]", v60_move16(cpu.r[20] + OBJ_DEPTH_INT, v60_post(10, 2)));
    V60_I(0x104FEC, "MOV.H [r10+], 40[r20]", v60_move16(cpu.r[20] + OBJ_HEIGHT_INT, v60_post(10, 2)));
    V60_I(0x104FED, "MOV.H [r10+], 22[r20]", v60_move16(cpu.r[20] + OBJ_PALETTE_ID, v60_post(10, 2)));
    V60_I(0x104FEE, "MOVZ.BW setting_cabinet_type, r1", cpu.r[1] = mox_read8(SETTING_CABINET_TYPE));
    V60_I(0x104FEF, "SHL.W #2, r1", v60_shl32_r(cpu.r[1], 2));
    V60_I(0x104FF0, "ADD.W r8, r1", v60_add32_r(cpu.r[1], cpu.r[8]));
    V60_I(0x104FF1, "MOVS.HW 0x1050D0[r1 x 2], r10", cpu.r[10] = v60_sx16(mox_read16(INDICATOR_OWNER_TABLE + 2 * cpu.r[1])));
    V60_I(0x104FF2, "ADD.W #0x208000, r10", v60_add32_r(cpu.r[10], GLOBALS));
    V60_I(0x104FF3, "MOV.W 8[r10], 48[r20]", v60_move32(cpu.r[20] + OBJ_OWNER, cpu.r[10] + PR_CONTROL_WORD));
    V60_I(0x104FF4, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_CALL(0x104FF5, 0x104FF6, sub_1336E5);
    V60_CALL(0x104FF6, 0x104FF7, sub_133DDA);
    V60_JMP(0x104FF7, sub_133A26);
}
