// The spawners that make several small objects at once: plain sprites from
// 14-byte descriptors, one record per entry of a table of initialisers, the
// burst of four zoomed pieces, and the two falling rows of five objects that
// end a stage event.
#include "game/stage/spawner_steps.h"
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_067E74);
V60_EXTERN(sub_06931D);
V60_EXTERN(sub_069356);
V60_EXTERN(sub_06938D);
V60_EXTERN(sub_06980C);  // small-pool record
V60_EXTERN(sub_06CF71);  // burst piece at r20's position
V60_EXTERN(sub_130C6E);  // height by its speed
V60_EXTERN(sub_130CA8);  // height speed towards its target
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_132EF0);  // registration at depth 761
V60_EXTERN(sub_133017);  // registration without the clip
V60_EXTERN(sub_133065);  // registration
V60_EXTERN(sub_1336E5);  // palette slot of palette_id
V60_EXTERN(sub_133797);  // palette slot dropped
V60_EXTERN(sub_133A26);  // sprite frame and body box
V60_EXTERN(sub_133DDA);  // simple animation step

namespace {

// ---- the descriptor spawner: the three stubs and their loop, which makes
// the descriptors from the last to the first.
void descriptor_loop(uint32_t entry) {
    if (entry == 0x067E56) goto L067E56;
    if (entry == 0x067E62) goto L067E62;
    V60_I(0x067E4A, "MOV.W #7, r8", cpu.r[8] = STAGE5_DESCRIPTOR_COUNT);
    V60_I(0x067E4B, "MOV.W #0x067F24, r18", cpu.r[18] = STAGE5_DESCRIPTORS);
    V60_BR(0x067E4C, L067E64);
L067E56:
    V60_I(0x067E56, "MOV.W #3, r8", cpu.r[8] = STAGE6_DESCRIPTOR_COUNT);
    V60_I(0x067E57, "MOV.W #0x067F86, r18", cpu.r[18] = STAGE6_DESCRIPTORS);
    V60_BR(0x067E58, L067E64);
L067E62:
    V60_I(0x067E62, "MOV.W #4, r8", cpu.r[8] = STAGE9_DESCRIPTOR_COUNT);
    V60_I(0x067E63, "MOV.W #0x067FB0, r18", cpu.r[18] = STAGE9_DESCRIPTORS);
L067E64:
    V60_CALL(0x067E64, 0x067E65, sub_067E74);
    V60_I(0x067E65, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
    V60_B(0x067E66, BNE, L067E64);
    V60_RET(0x067E67);
}

// ---- the routine-table spawner, entered with the table and count set or
// through its stub.
void routine_table_spawner(uint32_t entry) {
    if (entry == 0x068A3D) goto L068A3D;
    V60_I(0x068A33, "MOV.W #0x068C66, r15", cpu.r[15] = STAGE8_CAMERA_GROUP);
    V60_I(0x068A34, "MOV.W #9, r18", cpu.r[18] = STAGE8_CAMERA_GROUP_COUNT);
L068A3D:
    V60_CALL(0x068A3D, 0x068A3E, sub_06980C);
    V60_B(0x068A3E, BNC, L068A48);
    entry_offset(0x068A3F, 18, ROUTINE_ENTRY_SIZE);
    V60_I(0x068A42, "ADD.W r15, r10", v60_add32_r(cpu.r[10], cpu.r[15]));
    V60_I(0x068A43, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_I(0x068A44, "MOV.W [r10+], r11", cpu.r[11] = mox_read32(v60_post(10, 4)));
    V60_CALL_AT(0x068A45, 0x068A46, cpu.r[11]);
    V60_I(0x068A46, "SUB.W #1, r18", v60_sub32_r(cpu.r[18], 1));
    V60_B(0x068A47, BNE, L068A3D);
L068A48:
    V60_RET(0x068A48);
}

// Five objects of a row from pc: x r18 from 0x16E0 in steps of 64 while
// r18 <= 0x1800, each a small-pool record given to the initialiser; eight
// instructions. A full pool ends the spawner at its RET at ret.
[[nodiscard]] bool row_of_five(uint32_t pc, v60_code initialiser, uint32_t ret) {
    V60_I(pc, "MOV.W #0x16E0, r18", cpu.r[18] = ROW_FIRST_X);
    for (;;) {
        V60_HCALL(pc + 1, pc + 2, sub_06980C);
        V60_I(pc + 2, "BNC ret", {});
        if (!v60_c()) V60_HRET(ret);
        V60_I(pc + 3, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
        V60_HCALL(pc + 4, pc + 5, initialiser);
        V60_I(pc + 5, "ADD.W #64, r18", v60_add32_r(cpu.r[18], ROW_X_STEP));
        V60_I(pc + 6, "CMP.W #0x1800, r18", v60_cmp32(cpu.r[18], ROW_LAST_X));
        V60_I(pc + 7, "BLE pc + 1", {});
        if (!v60_le()) return true;
    }
}

// ---- the row objects: the two initialisers differ in their script,
// position, wait and row; the shared rest is sub_06938D.
void row_initialiser(uint32_t pc, uint32_t anim, uint16_t depth, uint16_t height, uint8_t wait, uint8_t row) {
    V60_I(pc, "MOV.W #0x0693C9, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, ROW_HANDLER));
    V60_I(pc + 1, "MOV.W #anim, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, anim));
    V60_I(pc + 2, "MOV.H #depth, 36[r20]", mox_write16(cpu.r[20] + OBJ_DEPTH_INT, depth));
    V60_I(pc + 3, "MOV.H #depth, 44[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_DEPTH, depth));
    V60_I(pc + 4, "MOV.H #height, 40[r20]", mox_write16(cpu.r[20] + OBJ_HEIGHT_INT, height));
    V60_I(pc + 5, "MOV.H #height, 46[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_HEIGHT, height));
    V60_I(pc + 6, "MOV.B #wait, 57[r20]", mox_write8(cpu.r[20] + OBJ_COUNTER, wait));
    V60_I(pc + 7, "MOV.B #row, 110[r20]", mox_write8(cpu.r[20] + OBJ_VARIANT, row));
    V60_JMP(pc + 8, sub_06938D);
}

// The row object's handler and the three states of its branch table. The
// drop follows the wait in the same frame; row 1 registers by its depth,
// row 2 at the fixed depth 761.
void row_handler(uint32_t entry) {
    switch (entry) {
    case 0x0693E1: goto L0693E1;
    case 0x0693EA: goto L0693EA;
    case 0x0693FE: goto L0693FE;
    default: break;
    }
    V60_I(0x0693C9, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_STATE));
    V60_JMP_AT(0x0693CA, v60_slot(0x0693CA, ROW_STATE_TABLE, cpu.r[0], ROW_STATES));
L0693E1:
    // Wait.
    V60_I(0x0693E1, "SUB.B #1, 57[r20]", v60_sub8_m(cpu.r[20] + OBJ_COUNTER, 1));
    V60_B(0x0693E2, BE, L0693E4);
    V60_RET(0x0693E3);
L0693E4:
    V60_I(0x0693E4, "MOV.B #1, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, 1));
    V60_I(0x0693E5, "MOV.H #0, 82[r20]", mox_write16(cpu.r[20] + OBJ_VEL_HEIGHT, 0));
    V60_I(0x0693E6, "MOV.H #16, 86[r20]", mox_write16(cpu.r[20] + OBJ_ACCEL_HEIGHT, ROW_DROP_STEP));
    V60_I(0x0693E7, "MOV.H #4096, 84[r20]", mox_write16(cpu.r[20] + OBJ_TARGET_VEL_HEIGHT, ROW_DROP_SPEED));
    V60_I(0x0693E8, "MOV.B #0xB8, r0", v60_set8(cpu.r[0], ROW_DROP_SOUND));
    V60_CALL(0x0693E9, 0x0693EA, sub_1318D7);
L0693EA:
    // Drop.
    V60_CALL(0x0693EA, 0x0693EB, sub_130CA8);
    V60_CALL(0x0693EB, 0x0693EC, sub_130C6E);
    V60_I(0x0693EC, "CMP.H #0x1000, 40[r20]", v60_cmp16_m(cpu.r[20] + OBJ_HEIGHT_INT, STAGE_GROUND));
    V60_B(0x0693ED, BLT, L0693FA);
    V60_I(0x0693EE, "MOV.B #2, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, 2));
    V60_I(0x0693EF, "MOV.H #0x1000, 40[r20]", mox_write16(cpu.r[20] + OBJ_HEIGHT_INT, STAGE_GROUND));
    V60_I(0x0693F0, "MOV.H #0, 82[r20]", mox_write16(cpu.r[20] + OBJ_VEL_HEIGHT, 0));
    V60_I(0x0693F1, "MOV.H #0, 86[r20]", mox_write16(cpu.r[20] + OBJ_ACCEL_HEIGHT, 0));
    V60_I(0x0693F2, "MOV.H #0, 84[r20]", mox_write16(cpu.r[20] + OBJ_TARGET_VEL_HEIGHT, 0));
    V60_I(0x0693F3, "MOV.B #0xA2, r0", v60_set8(cpu.r[0], ROW_LANDING_SOUND));
    V60_CALL(0x0693F4, 0x0693F5, sub_1318D7);
    V60_I(0x0693F5, "MOV.H #16, player1_output_count", mox_write16(PLAYER1_OUTPUT_COUNT, ROW_OUTPUT_BLINK));
    V60_I(0x0693F6, "MOV.H #16, player2_output_count", mox_write16(PLAYER2_OUTPUT_COUNT, ROW_OUTPUT_BLINK));
    V60_I(0x0693F7, "TEST.B 110[r20]", v60_test8(mox_read8(cpu.r[20] + OBJ_VARIANT)));
    V60_B(0x0693F8, BE, L0693FA);
    V60_I(0x0693F9, "MOV.B #120, 57[r20]", mox_write8(cpu.r[20] + OBJ_COUNTER, ROW_EVENT_FRAMES));
L0693FA:
    // Display.
    V60_I(0x0693FA, "TEST.B 110[r20]", v60_test8(mox_read8(cpu.r[20] + OBJ_VARIANT)));
    V60_B(0x0693FB, BNE, L0693FD);
    V60_JMP(0x0693FC, sub_133065);
L0693FD:
    V60_JMP(0x0693FD, sub_132EF0);
L0693FE:
    // Landed: row 2 ends the stage event after its countdown.
    V60_I(0x0693FE, "TEST.B 110[r20]", v60_test8(mox_read8(cpu.r[20] + OBJ_VARIANT)));
    V60_B(0x0693FF, BE, L0693FA);
    V60_I(0x069400, "SUB.B #1, 57[r20]", v60_sub8_m(cpu.r[20] + OBJ_COUNTER, 1));
    V60_B(0x069401, BNE, L0693FA);
    V60_I(0x069402, "CLR1 #7, stage_event_flags", v60_clr1(STAGE_EVENT_FLAGS, 7));
    V60_BR(0x069403, L0693FA);
}

}  // namespace

// Seven plain sprites from the stage-5 descriptors, the last first.
V60_ENTRY(sub_067E4A) { descriptor_loop(0x067E4A); }

// Three plain sprites from the stage-6 descriptors, the last first.
V60_ENTRY(sub_067E56) { descriptor_loop(0x067E56); }

// Four plain sprites from the stage-9 descriptors, the last first.
V60_ENTRY(sub_067E62) { descriptor_loop(0x067E62); }

// One plain sprite from descriptor r8 (1-based) of the table at r18, on a
// small-pool record in r20; nothing when none is free. Keeps r8 and r18.
V60_ENTRY(sub_067E74) {
    V60_CALL(0x067E74, 0x067E75, sub_06980C);
    V60_B(0x067E75, BNC, L067E88);
    V60_I(0x067E76, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    entry_offset(0x067E77, 8, DESCRIPTOR_SIZE);
    V60_I(0x067E7A, "ADD.W r18, r10", v60_add32_r(cpu.r[10], cpu.r[18]));
    V60_I(0x067E7B, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000));
    V60_I(0x067E7C, "MOV.W [r10+], 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, mox_read32(v60_post(10, 4))));
    V60_I(0x067E7D, "MOV.B #0, 25[r20]", mox_write8(cpu.r[20] + OBJ_DRAW_KIND, 0));
    V60_I(0x067E7E, "MOVZ.HW [r10+], r0", cpu.r[0] = mox_read16(v60_post(10, 2)));
    fixed_sprite(0x067E7F, 20);
    V60_I(0x067E83, "MOV.H [r10+], 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, mox_read16(v60_post(10, 2))));
    V60_I(0x067E84, "MOV.H [r10+], 36[r20]", mox_write16(cpu.r[20] + OBJ_DEPTH_INT, mox_read16(v60_post(10, 2))));
    V60_I(0x067E85, "MOV.H [r10+], 40[r20]", mox_write16(cpu.r[20] + OBJ_HEIGHT_INT, mox_read16(v60_post(10, 2))));
    V60_I(0x067E86, "MOV.H [r10+], 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, mox_read16(v60_post(10, 2))));
    V60_CALL(0x067E87, 0x067E88, sub_1336E5);
L067E88:
    V60_RET(0x067E88);
}

// A descriptor object's frame: x - camera_x at -320 or less ends it, at 480
// or more it is not shown; otherwise it registers without the clip.
V60_ENTRY(sub_067ECF) {
    V60_I(0x067ECF, "MOV.H 32[r20], r0", v60_set16(cpu.r[0], mox_read16(cpu.r[20] + OBJ_X_INT)));
    V60_I(0x067ED0, "SUB.H camera_x, r0", v60_sub16_r(cpu.r[0], mox_read16(CAMERA_X)));
    V60_I(0x067ED1, "CMP.H #-320, r0", v60_cmp16(cpu.r[0], uint16_t(-DESCRIPTOR_LEAVE_X)));
    V60_B(0x067ED2, BLE, L067ED7);
    V60_I(0x067ED3, "CMP.H #480, r0", v60_cmp16(cpu.r[0], DESCRIPTOR_HIDDEN_X));
    V60_B(0x067ED4, BGE, L067ED6);
    V60_JMP(0x067ED5, sub_133017);
L067ED6:
    V60_RET(0x067ED6);
L067ED7:
    V60_I(0x067ED7, "MOV.H #0, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_JMP(0x067ED8, sub_133797);
}

// Stage 8's nine object rows through the routine-table spawner.
V60_ENTRY(sub_068A33) { routine_table_spawner(0x068A33); }

// Entries r18 down to 1 of the routine table at r15: each a small-pool record
// (r20 = r19) whose initialiser, the entry's long, gets r10 = the entry + 4;
// a full pool stops it. The initialisers keep r15 and r18.
V60_ENTRY(sub_068A3D) { routine_table_spawner(0x068A3D); }

// Four zoomed pieces at the position of the object in r20, from the burst
// entries 4 down to 1 with the zoom step 1024 in r7; a piece without a free
// record is skipped.
V60_ENTRY(sub_068473) {
    V60_I(0x068473, "MOV.H #1024, r7", v60_set16(cpu.r[7], BURST_ZOOM_STEP));
    V60_I(0x068474, "MOV.W #4, r8", cpu.r[8] = BURST_PIECE_COUNT);
L068475:
    V60_CALL(0x068475, 0x068476, sub_06980C);
    V60_B(0x068476, BNC, L06847E);
    entry_offset(0x068477, 8, BURST_ENTRY_SIZE);
    V60_I(0x06847A, "ADD.W #0x0684C2, r10", v60_add32_r(cpu.r[10], BURST_PIECES));
    V60_I(0x06847B, "MOV.H #234, 22[r19]", mox_write16(cpu.r[19] + OBJ_PALETTE_ID, BURST_PALETTE));
    V60_CALL(0x06847C, 0x06847D, sub_06CF71);
    V60_I(0x06847D, "MOV.H #0x4000, 28[r19]", mox_write16(cpu.r[19] + OBJ_ZOOM, BURST_ZOOM));
L06847E:
    V60_I(0x06847E, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
    V60_B(0x06847F, BNE, L068475);
    V60_RET(0x068480);
}

// The two falling rows: five row-1 objects at x 0x16E0 to 0x17E0, then five
// of row 2 at the same places; a full pool stops it.
V60_ENTRY(sub_0692E6) {
    V60_GO(row_of_five(0x0692E6, sub_06931D, 0x0692F6));
    V60_GO(row_of_five(0x0692EE, sub_069356, 0x0692F6));
    V60_RET(0x0692F6);
}

// A row-1 object at x r18: waits 60 frames.
V60_ENTRY(sub_06931D) { row_initialiser(0x06931D, ROW1_ANIM, 0x108C, 0x0F60, ROW1_WAIT, 0); }

// A row-2 object at x r18: waits 120 frames, registers at depth 761.
V60_ENTRY(sub_069356) { row_initialiser(0x069356, ROW2_ANIM, 0x1100, 0x0F00, ROW2_WAIT, 1); }

// The rest of a row object: flags, palette 314, out of the contact scans, x
// and saved x = r18, its one animation step and body box.
V60_ENTRY(sub_06938D) {
    V60_I(0x06938D, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000));
    V60_I(0x06938E, "MOV.H #314, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, ROW_PALETTE));
    V60_I(0x06938F, "MOV.B #0, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_I(0x069390, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(0x069391, "MOV.B #0xFF, 114[r20]", mox_write8(cpu.r[20] + OBJ_CLASS, 0xFF));
    V60_I(0x069392, "MOV.B #0, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, 0));
    V60_I(0x069393, "MOV.H r18, 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, uint16_t(cpu.r[18])));
    V60_I(0x069394, "MOV.H r18, 42[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_X, uint16_t(cpu.r[18])));
    V60_CALL(0x069395, 0x069396, sub_1336E5);
    V60_CALL(0x069396, 0x069397, sub_133DDA);
    V60_JMP(0x069397, sub_133A26);
}

// A row object's frame: wait, drop (sounds 0xB8 and 0xA2, the players'
// output blink), landed; no hold test, no end of its own.
V60_ENTRY(sub_0693C9) { row_handler(0x0693C9); }

// Row object state 0: the wait, then the drop in the same frame.
V60_ENTRY(sub_0693D8) { V60_I(0x0693D8, "BR 0693E1", row_handler(0x0693E1)); }

// Row object state 1: the drop until it lands on 0x1000.
V60_ENTRY(sub_0693DB) { V60_I(0x0693DB, "BR 0693EA", row_handler(0x0693EA)); }

// Row object state 2: landed; row 2 counts down to the event's end.
V60_ENTRY(sub_0693DE) { V60_I(0x0693DE, "BR 0693FE", row_handler(0x0693FE)); }
