// The lists of the non-stage scenes, timed by frame_counter through
// trigger_list_pointer: one initialiser a row (a small-pool record each), the
// timed sprite rows (every due row, a sprite object each), their selection
// by stage_word, and scene 8's set-up and its list of object groups.
#include "game/scenes/framework.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_06980C);
V60_EXTERN(sub_10393C);
V60_EXTERN(sub_1318D7);
V60_EXTERN(sub_132EF0);
V60_EXTERN(sub_1336E5);
V60_EXTERN(sub_061443);  // below
V60_EXTERN(sub_061F45);  // below

namespace {

// x or depth: the row's byte at r18 + `field` times 8, plus 4096, into the
// integer halfword at r20 + `dest`. Four instructions; r0 changes.
void row_position(uint32_t pc, uint32_t field, uint32_t dest) {
    V60_I(pc, "MOVZ.BW field[r18], r0", cpu.r[0] = mox_read8(cpu.r[18] + field));
    V60_I(pc + 1, "SHL.W #3, r0", v60_shl32_r(cpu.r[0], 3));
    V60_I(pc + 2, "ADD.H #4096, r0", v60_add16_r(cpu.r[0], 4096));
    V60_I(pc + 3, "MOV.H r0, dest[r20]", mox_write16(cpu.r[20] + dest, uint16_t(cpu.r[0])));
}

}  // namespace

// Scene 11's list step: the row that frame_counter has reached gets a
// small-pool record in r20 and its initialiser is called; at most one row a
// call, and a row finding the pool full waits. Changes r0, r10, r11, r19,
// r20 and what the initialiser changes.
V60_ENTRY(sub_06097B) {
    V60_I(0x06097B, "MOV.W trigger_list_pointer, r10", cpu.r[10] = mox_read32(TRIGGER_LIST_POINTER));
    V60_I(0x06097C, "CMP.H [r10], frame_counter", v60_cmp16_mm(FRAME_COUNTER, cpu.r[10] + TIMED_TIME));
    V60_B(0x06097D, BL, L060985);
    V60_CALL(0x06097E, 0x06097F, sub_06980C);
    V60_B(0x06097F, BNC, L060985);
    V60_I(0x060980, "MOV.W 2[r10], r11", cpu.r[11] = mox_read32(cpu.r[10] + TIMED_TARGET));
    V60_I(0x060981, "ADD.W #6, r10", v60_add32_r(cpu.r[10], TIMED_ENTRY_SIZE));
    V60_I(0x060982, "MOV.W r10, trigger_list_pointer", mox_write32(TRIGGER_LIST_POINTER, cpu.r[10]));
    V60_I(0x060983, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_CALL_AT(0x060984, 0x060985, cpu.r[11]);
L060985:
    V60_RET(0x060985);
}

// The timed sprite list of the scene: stage_word's high byte and bits 7 and
// 0 of its low byte pick the long of stage_spawn_lists. Changes r0, r1.
V60_ENTRY(sub_0613D2) {
    V60_I(0x0613D2, "MOVZ.HW stage_word, r0", cpu.r[0] = mox_read16(STAGE_WORD));
    V60_I(0x0613D3, "MOVZ.BW r0, r1", cpu.r[1] = cpu.r[0] & 0xFF);
    V60_I(0x0613D4, "SHL.W #-7, r0", v60_shl32_r(cpu.r[0], -7));
    V60_I(0x0613D5, "SUB.W #2, r0", v60_sub32_r(cpu.r[0], 2));
    V60_I(0x0613D6, "AND.W #1, r1", v60_and32_r(cpu.r[1], 1));
    V60_I(0x0613D7, "ADD.B r1, r0", v60_add8_r(cpu.r[0], cpu.r[1]));
    V60_I(0x0613D8, "MOV.W 0x061494[r0 x 4], trigger_list_pointer",
          v60_move32(TRIGGER_LIST_POINTER, (STAGE_SPAWN_LISTS + 4 * cpu.r[0]) & 0xFFFFFF));
    V60_RET(0x0613D9);
}

// The timed sprite list step: every row that frame_counter has reached gets
// a small-pool record with the row's sprite id and position (x and depth
// x 8 + 4096, height 4096) and becomes a timed sprite object; a row finding
// the pool full waits. Changes r0, r18, r19, r20 and what the sprite set-up
// changes.
V60_ENTRY(sub_0613F3) {
L0613F3:
    V60_I(0x0613F3, "MOV.W trigger_list_pointer, r18", cpu.r[18] = mox_read32(TRIGGER_LIST_POINTER));
    V60_I(0x0613F4, "CMP.H [r18], frame_counter", v60_cmp16_mm(FRAME_COUNTER, cpu.r[18] + TIMED_TIME));
    V60_B(0x0613F5, BL, L061407);
    V60_CALL(0x0613F6, 0x0613F7, sub_06980C);
    V60_B(0x0613F7, BNC, L061407);
    V60_I(0x0613F8, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_I(0x0613F9, "MOV.H 2[r18], 16[r20]", v60_move16(cpu.r[20] + OBJ_SPRITE_ID, cpu.r[18] + TIMED_SPRITE_ID));
    row_position(0x0613FA, TIMED_SPRITE_X, OBJ_X_INT);
    row_position(0x0613FE, TIMED_SPRITE_DEPTH, OBJ_DEPTH_INT);
    V60_I(0x061402, "MOV.H #4096, 40[r20]", mox_write16(cpu.r[20] + OBJ_HEIGHT_INT, 4096));
    V60_I(0x061403, "ADD.W #6, r18", v60_add32_r(cpu.r[18], TIMED_ENTRY_SIZE));
    V60_I(0x061404, "MOV.W r18, trigger_list_pointer", mox_write32(TRIGGER_LIST_POINTER, cpu.r[18]));
    V60_CALL(0x061405, 0x061406, sub_061443);
    V60_BR(0x061406, L0613F3);
L061407:
    V60_RET(0x061407);
}

// A timed sprite object: flags 0x8000, its handler, the frame entry of its
// sprite id, palette id 415 when stage_word's low byte is 15 (else 414),
// sound 0xA3, then its palette slot.
V60_ENTRY(sub_061443) {
    V60_I(0x061443, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000));
    V60_I(0x061444, "MOV.W #0x06148E, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, TIMED_SPRITE_HANDLER));
    V60_I(0x061445, "MOVZ.HW 16[r20], r0", cpu.r[0] = mox_read16(cpu.r[20] + OBJ_SPRITE_ID));
    V60_I(0x061446, "SHL.W #4, r0", v60_shl32_r(cpu.r[0], 4));
    V60_I(0x061447, "ADD.W #0x15EBAC, r0", v60_add32_r(cpu.r[0], SPRITE_FRAME_TABLE));
    V60_I(0x061448, "MOV.W r0, 6[r20]", mox_write32(cpu.r[20] + OBJ_FRAME_ENTRY, cpu.r[0]));
    V60_I(0x061449, "CMP.B #15, stage_word", v60_cmp8(mox_read8(STAGE_WORD), 15));
    V60_B(0x06144A, BE, L06144D);
    V60_I(0x06144B, "MOV.H #414, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, TIMED_SPRITE_PALETTE));
    V60_BR(0x06144C, L06144E);
L06144D:
    V60_I(0x06144D, "MOV.H #415, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, TIMED_SPRITE_PALETTE_15));
L06144E:
    V60_I(0x06144E, "MOV.W #0xA3, r0", cpu.r[0] = TIMED_SPRITE_SOUND);
    V60_CALL(0x06144F, 0x061450, sub_1318D7);
    V60_JMP(0x061450, sub_1336E5);
}

// Handler of the timed sprite objects: displayed at the fixed depth.
V60_ENTRY(sub_06148E) { V60_JMP(0x06148E, sub_132EF0); }

// Scene 8's set-up: the zoom origin, camera and depth origin, the back
// colour, scene 8's list, tile bank 0, tilemap 0's scroll and pages, the
// palette list and the background's unpacking. Changes r0, r1.
V60_ENTRY(sub_061E70) {
    V60_I(0x061E70, "MOV.H #4096, zoom_origin_x", mox_write16(ZOOM_ORIGIN_X, SCENE_CAMERA));
    V60_I(0x061E71, "MOV.H #4096, zoom_origin_height", mox_write16(ZOOM_ORIGIN_HEIGHT, SCENE_CAMERA));
    V60_I(0x061E72, "MOV.H #4096, camera_x", mox_write16(CAMERA_X, SCENE_CAMERA));
    V60_I(0x061E73, "MOV.H #4096, camera_y", mox_write16(CAMERA_Y, SCENE_CAMERA));
    V60_I(0x061E74, "MOV.H #0xF00, depth_origin", mox_write16(DEPTH_ORIGIN, SCENE8_DEPTH_ORIGIN));
    V60_I(0x061E75, "MOV.H #0x6DB0, 0x609C00", mox_write16(SCENE8_BACK_ENTRY, SCENE8_BACK_COLOUR));
    V60_I(0x061E76, "MOV.W #0x0624B6, trigger_list_pointer", mox_write32(TRIGGER_LIST_POINTER, SCENE8_LIST));
    V60_I(0x061E77, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_CALL(0x061E78, 0x061E79, sub_10393C);
    V60_I(0x061E79, "MOV.H #0, layer_scroll_now.layer0_x", mox_write16(LAYER_SCROLL_NOW, 0));
    V60_I(0x061E7A, "MOV.H #0, layer_scroll_now.layer0_y", mox_write16(LAYER0_Y_NOW, 0));
    V60_I(0x061E7B, "MOV.W #0x03FE0000, 0x20B010", mox_write32(LAYER0_X_FRACTION, SCENE8_LAYER0_X));
    V60_I(0x061E7C, "MOV.W #0x00200000, 0x20B014", mox_write32(LAYER0_Y_FRACTION, SCENE8_LAYER0_Y));
    V60_I(0x061E7D, "MOV.W #0x14151415, 0x20B040", mox_write32(LAYER0_PAGES, SCENE8_PAGES));
    V60_I(0x061E7E, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_I(0x061E7F, "MOV.W #0x15C870, palette_list_request", mox_write32(PALETTE_LIST_REQUEST, SCENE8_PALETTE_LIST));
    V60_I(0x061E80, "MOV.W #0x146324, unpack_job_list", mox_write32(UNPACK_JOB_LIST, SCENE8_JOB_LIST));
    V60_I(0x061E81, "MOV.W #0x14635E, unpack_source_base", mox_write32(UNPACK_SOURCE_BASE, SCENE8_JOB_SOURCE));
    V60_RET(0x061E82);
}

// Scene 8's list step: once frame_counter is past the row's time the row is
// consumed and its object_group's objects are made, each in the first
// small-pool slot whose flags are 0 (flags 0x8400), r7 objects left and r19
// in the group; the rest of the group is lost when none is free. Changes
// r0, r1, r7, r10, r19, r20 and what the initialisers change.
V60_ENTRY(sub_061F06) {
    V60_I(0x061F06, "MOV.W trigger_list_pointer, r19", cpu.r[19] = mox_read32(TRIGGER_LIST_POINTER));
    V60_I(0x061F07, "CMP.H [r19], frame_counter", v60_cmp16_mm(FRAME_COUNTER, cpu.r[19] + TIMED_TIME));
    V60_B(0x061F08, BNH, L061F19);
    V60_I(0x061F09, "ADD.W #6, trigger_list_pointer", v60_add32_m(TRIGGER_LIST_POINTER, TIMED_ENTRY_SIZE));
    V60_I(0x061F0A, "MOV.W 2[r19], r19", cpu.r[19] = mox_read32(cpu.r[19] + TIMED_TARGET));
    V60_I(0x061F0B, "MOVZ.HW [r19+], r7", cpu.r[7] = mox_read16(v60_post(19, 2)));
L061F0C:
    V60_I(0x061F0C, "MOV.W #0x2050A0, r20", cpu.r[20] = SMALL_OBJECT_POOL);
    V60_I(0x061F0D, "MOV.W #127, r0", cpu.r[0] = SMALL_POOL_SLOTS);
L061F0E:
    V60_I(0x061F0E, "TEST.H [r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_FLAGS)));
    V60_B(0x061F0F, BE, L061F14);
    V60_I(0x061F10, "ADD.W #160, r20", v60_add32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    V60_I(0x061F11, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x061F12, BNE, L061F0E);
    V60_RET(0x061F13);
L061F14:
    V60_CALL(0x061F14, 0x061F15, sub_061F45);
    V60_I(0x061F15, "MOV.W [r19+], r10", cpu.r[10] = mox_read32(v60_post(19, 4)));
    V60_CALL_AT(0x061F16, 0x061F17, cpu.r[10]);
    V60_I(0x061F17, "SUB.W #1, r7", v60_sub32_r(cpu.r[7], 1));
    V60_B(0x061F18, BGT, L061F0C);
L061F19:
    V60_RET(0x061F19);
}

// A slot for scene 8's list: the 160 bytes at r20 cleared by forty long
// writes keeping its number at +26, then flags 0x8400; r20 kept. Changes
// r0, r1, r10.
V60_ENTRY(sub_061F45) {
    V60_I(0x061F45, "MOVZ.BW 26[r20], r1", cpu.r[1] = mox_read8(cpu.r[20] + OBJ_SLOT_NUMBER));
    V60_I(0x061F46, "MOV.W r20, r10", cpu.r[10] = cpu.r[20]);
    V60_I(0x061F47, "MOV.W #40, r0", cpu.r[0] = SLOT_LONGS);
L061F48:
    V60_I(0x061F48, "MOV.W #0, [r10+]", mox_write32(v60_post(10, 4), 0));
    V60_I(0x061F49, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x061F4A, BNE, L061F48);
    V60_I(0x061F4B, "MOV.B r1, 26[r20]", mox_write8(cpu.r[20] + OBJ_SLOT_NUMBER, uint8_t(cpu.r[1])));
    V60_I(0x061F4C, "MOV.H #0x8400, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, LIST_SLOT_FLAGS));
    V60_RET(0x061F4D);
}
