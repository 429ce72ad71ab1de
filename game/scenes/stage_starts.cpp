// The stage scene starts of scene_table entries 0-3: tile bank, register and
// mixer shadows, camera and projection, the stage's lists, the scroll
// shadows at the start position, palette list, unpack jobs and map columns,
// the players' player_active bytes and the object pools; then the stage
// set-up. Entries 1-3 take their values from rows by stage_number (not
// checked against the rows). Work registers r0, r1, r10, r11, r20.
#include "game/scenes/stage_setup.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_0639A4);  // player update pass
V60_EXTERN(sub_0654E0);  // camera and section controller
V60_EXTERN(sub_101B07);  // fade-in
V60_EXTERN(sub_103988);  // stage set-up
V60_EXTERN(sub_1038B5);  // player_active 0x40 into 0x41
V60_EXTERN(sub_1038F2);  // player_active 0x40 into 1
V60_EXTERN(sub_10392F);  // tile bank of stage_number
V60_EXTERN(sub_130D20);  // camera to scroll shadows
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_1325D8);  // new-scene reset keeping carried objects
V60_EXTERN(sub_132585);  // full object reset
V60_EXTERN(sub_132596);  // object reset without sprite and palette set-up
V60_EXTERN(sub_1325C8);  // object reset, mode 0
V60_EXTERN(sub_1325D0);  // object reset, mode 2
V60_EXTERN(sub_1337AE);  // map streaming start
V60_EXTERN(sub_135998);  // span window

namespace {

// r11 = the stage_scene_rows row of stage_number: four instructions.
void scene_row(uint32_t pc) {
    V60_I(pc, "MOVZ.BW stage_number, r11", cpu.r[11] = mox_read8(STAGE_NUMBER));
    V60_I(pc + 1, "SUB.W #1, r11", v60_sub32_r(cpu.r[11], 1));
    V60_I(pc + 2, "MUL.W #28, r11", v60_mul32_r(cpu.r[11], STAGE_SCENE_ROW_SIZE));
    V60_I(pc + 3, "ADD.W #0x102DAA, r11", v60_add32_r(cpu.r[11], STAGE_SCENE_ROWS));
}

// r11 = the scene3_rows row of stage_number: four instructions.
void scene3_row(uint32_t pc) {
    V60_I(pc, "MOVZ.BW stage_number, r11", cpu.r[11] = mox_read8(STAGE_NUMBER));
    V60_I(pc + 1, "SUB.W #18, r11", v60_sub32_r(cpu.r[11], SCENE3_FIRST_STAGE));
    V60_I(pc + 2, "MUL.W #12, r11", v60_mul32_r(cpu.r[11], SCENE3_ROW_SIZE));
    V60_I(pc + 3, "ADD.W #0x103240, r11", v60_add32_r(cpu.r[11], SCENE3_ROWS));
}

// stage_bounds_pointer = the stage's bounds record, left in r0: five
// instructions.
void bounds(uint32_t pc) {
    V60_I(pc, "MOVZ.BW stage_number, r0", cpu.r[0] = mox_read8(STAGE_NUMBER));
    V60_I(pc + 1, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_I(pc + 2, "MUL.W #12, r0", v60_mul32_r(cpu.r[0], STAGE_BOUNDS_RECORD_SIZE));
    V60_I(pc + 3, "ADD.W #0x066BC0, r0", v60_add32_r(cpu.r[0], STAGE_BOUNDS_RECORDS));
    V60_I(pc + 4, "MOV.W r0, stage_bounds_pointer", mox_write32(STAGE_BOUNDS_POINTER, cpu.r[0]));
}

// section_list_pointer = section_lists' entry of stage_number: four
// instructions.
void section_list(uint32_t pc) {
    V60_I(pc, "MOVZ.BW stage_number, r0", cpu.r[0] = mox_read8(STAGE_NUMBER));
    V60_I(pc + 1, "SHL.W #2, r0", v60_shl32_r(cpu.r[0], 2));
    V60_I(pc + 2, "ADD.W #0x066B7A, r0", v60_add32_r(cpu.r[0], SECTION_LISTS));
    V60_I(pc + 3, "MOV.W r0, section_list_pointer", mox_write32(SECTION_LIST_POINTER, cpu.r[0]));
}

// Clear game_flags bit 1 (a long read-modify-write), then, when `applied_y`
// is not 0, layer_scroll_applied's layer 0 y: one or two instructions.
void scroll_flag(uint32_t pc, uint16_t applied_y) {
    V60_I(pc, "CLR1 #1, game_flags", v60_clr1(GAME_FLAGS, 1));
    if (applied_y) V60_I(pc + 1, "MOV.H #applied_y, 0x20AE1C", mox_write16(LAYER0_Y_APPLIED, applied_y));
}

// The projection: tilemap 0's y scroll, centre and x zoom, section_zoom:
// five instructions.
void projection(uint32_t pc) {
    V60_I(pc, "MOV.H #0, 0x20B016", mox_write16(LAYER0_Y_FRACTION + 2, 0));
    V60_I(pc + 1, "MOV.H #0, 0x20B030", mox_write16(LAYER0_CENTRE_X, 0));
    V60_I(pc + 2, "MOV.H #0, 0x20B032", mox_write16(LAYER0_CENTRE_Y, 0));
    V60_I(pc + 3, "MOV.H #512, 0x20B050", mox_write16(LAYER0_X_ZOOM, PROJ_X_ZOOM));
    V60_I(pc + 4, "MOV.H #0x2000, section_zoom", mox_write16(SECTION_ZOOM, PROJ_SECTION_ZOOM));
}

// The camera controller once, then the scroll update three times: four
// calls from pc.
[[nodiscard]] bool camera(uint32_t pc) {
    V60_HCALL(pc, pc + 1, sub_0654E0);
    V60_HCALL(pc + 1, pc + 2, sub_130D20);
    V60_HCALL(pc + 2, pc + 3, sub_130D20);
    V60_HCALL(pc + 3, pc + 4, sub_130D20);
    return true;
}

// The priority nibble of tilemap n's mixer_layer_control shadow: two
// instructions.
void priority(uint32_t pc, uint32_t n, uint16_t p) {
    V60_I(pc, "AND.H #0xFFF0, mixer_layer_control", v60_and16_m(MIXER_LAYER_CONTROL + 2 * n, 0xFFF0));
    V60_I(pc + 1, "OR.H #p, mixer_layer_control", v60_or16_m(MIXER_LAYER_CONTROL + 2 * n, p));
}

// Blend weight 3 in mixer_control bits 8-10: two instructions.
void weight3(uint32_t pc) {
    V60_I(pc, "AND.H #0xF8FF, mixer_control", v60_and16_m(MIXER_CONTROL_SHADOW, 0xF8FF));
    V60_I(pc + 1, "OR.B #3, mixer_control + 1", v60_or8_m(MIXER_CONTROL_SHADOW + 1, 3));
}

// The palette list, unpack jobs and map stream of the row at r11: five
// instructions.
[[nodiscard]] bool row_loads(uint32_t pc) {
    V60_I(pc, "MOV.W 12[r11], palette_list_request", v60_move32(PALETTE_LIST_REQUEST, cpu.r[11] + ROW_PALETTE_LIST));
    V60_I(pc + 1, "MOV.W 16[r11], unpack_job_list", v60_move32(UNPACK_JOB_LIST, cpu.r[11] + ROW_JOB_LIST));
    V60_I(pc + 2, "MOV.W 20[r11], unpack_source_base", v60_move32(UNPACK_SOURCE_BASE, cpu.r[11] + ROW_JOB_SOURCE));
    V60_I(pc + 3, "MOV.W 24[r11], r10", cpu.r[10] = mox_read32(cpu.r[11] + ROW_MAP_START));
    V60_HCALL(pc + 4, pc + 5, sub_1337AE);
    return true;
}

// Entry 1's code from `entry`: the start itself or a slot of its kind table
// (its BR, then the kind's mixer shadows or none).
void scene1_code(uint32_t entry) {
    switch (entry) {
    case 0x102C01: goto L102C01;
    case 0x102C50: V60_I(0x102C50, "BR 102C5F", {}); goto L102C5F;
    case 0x102C53: V60_I(0x102C53, "BR 102C5F", {}); goto L102C5F;
    case 0x102C56: V60_I(0x102C56, "BR 102C59", {}); goto L102C59;
    default: return;
    }
L102C01:
    V60_I(0x102C01, "AND.H #0x200, video_control", v60_and16_m(VIDEO_CONTROL_SHADOW, 0x200));
    scene_row(0x102C02);
    V60_I(0x102C06, "MOV.B [r11], scroll_mode", v60_move8(SCROLL_MODE, cpu.r[11] + ROW_SCROLL_MODE));
    V60_I(0x102C07, "MOVZ.BW 1[r11], r0", cpu.r[0] = mox_read8(cpu.r[11] + ROW_KIND));
    V60_I(0x102C08, "PUSH r0", v60_push(cpu.r[0]));
    V60_I(0x102C09, "MOV.H 2[r11], layer_control", v60_move16(LAYER_CONTROL_SHADOW, cpu.r[11] + ROW_LAYER_CONTROL));
    V60_I(0x102C0A, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_I(0x102C0B, "MOV.H 4[r11], layer1_x_offset", v60_move16(LAYER1_X_OFFSET, cpu.r[11] + ROW_LAYER1_X));
    V60_I(0x102C0C, "MOV.H 6[r11], layer1_y_offset", v60_move16(LAYER1_Y_OFFSET, cpu.r[11] + ROW_LAYER1_Y));
    V60_JMP_AT(0x102C0D, v60_slot(0x102C0D, SCENE1_KIND_SLOTS, cpu.r[0], SCENE1_KINDS));
    return;
    // Kind 2: tilemap 3 under blending.
L102C59:
    priority(0x102C59, 3, 8);
    V60_I(0x102C5B, "MOV.H #0x5409, 0x20B132", mox_write16(MIXER_BLEND0_CONTROL, 0x5409));
    V60_I(0x102C5C, "MOV.H #0x5099, 0x20B138", mox_write16(MIXER_BLEND3_CONTROL, 0x5099));
    weight3(0x102C5D);
L102C5F:
    V60_I(0x102C5F, "MOV.H #0x824E, mixer_sprite_control", mox_write16(MIXER_SPRITE_CONTROL, 0x824E));
    V60_I(0x102C60, "SET1 #9, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 9));
    V60_CALL(0x102C61, 0x102C62, sub_10392F);
    scene_row(0x102C62);
    V60_I(0x102C66, "MOV.W 8[r11], trigger_list_pointer", v60_move32(TRIGGER_LIST_POINTER, cpu.r[11] + ROW_TRIGGER_LIST));
    section_list(0x102C67);
    bounds(0x102C6B);
    V60_I(0x102C70, "MOV.W [r0], r1", cpu.r[1] = mox_read32(cpu.r[0]));
    V60_I(0x102C71, "MOVZ.HW 2[r1], r1", cpu.r[1] = mox_read16(cpu.r[1] + 2));
    V60_I(0x102C72, "MOV.H r1, camera_y", mox_write16(CAMERA_Y, uint16_t(cpu.r[1])));
    V60_I(0x102C73, "MOV.H r1, second_camera_y", mox_write16(SECOND_CAMERA_Y, uint16_t(cpu.r[1])));
    V60_I(0x102C74, "MOV.H #0x1000, depth_origin", mox_write16(DEPTH_ORIGIN, START_CAMERA));
    V60_I(0x102C75, "MOV.H #0x1000, r1", v60_set16(cpu.r[1], START_CAMERA));
    V60_I(0x102C76, "CMP.B #3, stage_number", v60_cmp8(mox_read8(STAGE_NUMBER), 3));
    V60_B(0x102C77, BNE, L102C79);
    V60_I(0x102C78, "MOV.H #0x10C0, r1", v60_set16(cpu.r[1], STAGE3_CAMERA_X));
L102C79:
    V60_I(0x102C79, "MOV.H r1, camera_x", mox_write16(CAMERA_X, uint16_t(cpu.r[1])));
    V60_I(0x102C7A, "MOV.H r1, second_camera_x", mox_write16(SECOND_CAMERA_X, uint16_t(cpu.r[1])));
    scroll_flag(0x102C7B, 32);
    projection(0x102C7D);
    V60_GO(camera(0x102C82));
    scene_row(0x102C86);
    V60_GO(row_loads(0x102C8A));
    V60_I(0x102C8F, "CMP.B #12, stage_number", v60_cmp8(mox_read8(STAGE_NUMBER), 12));
    V60_B(0x102C90, BNE, L102C92);
    V60_CALL(0x102C91, 0x102C92, sub_101B07);
L102C92:
    V60_I(0x102C92, "POP r0", cpu.r[0] = v60_pop());
    V60_I(0x102C93, "TEST.B r0", v60_test8(uint8_t(cpu.r[0])));
    V60_B(0x102C94, BE, L102C9A);
    V60_I(0x102C95, "MOV.B #0xFF, player_entry_kind", mox_write8(PLAYER_ENTRY_KIND, 0xFF));
    V60_CALL(0x102C96, 0x102C97, sub_1038B5);
    V60_CALL(0x102C97, 0x102C98, sub_132585);
    V60_CALL(0x102C98, 0x102C99, sub_101B07);
    V60_JMP(0x102C99, sub_103988);
L102C9A:
    V60_CALL(0x102C9A, 0x102C9B, sub_1038F2);
    V60_I(0x102C9B, "CMP.B #4, stage_number", v60_cmp8(mox_read8(STAGE_NUMBER), 4));
    V60_B(0x102C9C, BNE, L102C9F);
    V60_CALL(0x102C9D, 0x102C9E, sub_1325D0);
    V60_JMP(0x102C9E, sub_103988);
L102C9F:
    V60_CALL(0x102C9F, 0x102CA0, sub_1325C8);
    V60_JMP(0x102CA0, sub_103988);
}

}  // namespace

// Entry 0, stages 0 and 17: tilemap 3 on page 32 under blending, the
// camera at 0x1000, the stage set-up called, then page 32 cleared with two
// rows of tiles and the fade-in as the final jump.
V60_ENTRY(sub_102B2B) {
    V60_CALL(0x102B2B, 0x102B2C, sub_10392F);
    V60_I(0x102B2C, "MOV.H #0x27, layer_control", mox_write16(LAYER_CONTROL_SHADOW, PICTURE_LAYERS));
    V60_I(0x102B2D, "MOV.H #0, 0x20B028", mox_write16(LAYER3_X_FRACTION, 0));
    V60_I(0x102B2E, "MOV.H #0, 0x20B02C", mox_write16(LAYER3_Y_FRACTION, 0));
    V60_I(0x102B2F, "MOV.W #0x20202020, 0x20B04C", mox_write32(LAYER3_PAGES, BACK_PAGES));
    V60_I(0x102B30, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    priority(0x102B31, 3, 0xE);
    V60_I(0x102B33, "MOV.H #0x5019, 0x20B138", mox_write16(MIXER_BLEND3_CONTROL, PICTURE_BLEND3));
    weight3(0x102B34);
    V60_I(0x102B36, "SET1 #9, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 9));
    V60_I(0x102B37, "MOV.H #0x1000, camera_x", mox_write16(CAMERA_X, START_CAMERA));
    V60_I(0x102B38, "MOV.H #0x1000, camera_y", mox_write16(CAMERA_Y, START_CAMERA));
    V60_I(0x102B39, "MOV.H #0x1000, depth_origin", mox_write16(DEPTH_ORIGIN, START_CAMERA));
    V60_CALL(0x102B3A, 0x102B3B, sub_130D20);
    V60_CALL(0x102B3B, 0x102B3C, sub_130D20);
    V60_CALL(0x102B3C, 0x102B3D, sub_130D20);
    V60_CALL(0x102B3D, 0x102B3E, sub_0639A4);
    V60_CALL(0x102B3E, 0x102B3F, sub_103988);
    V60_I(0x102B3F, "MOV.W #0x15CCFA, palette_list_request", mox_write32(PALETTE_LIST_REQUEST, PICTURE_PALETTE_LIST));
    V60_I(0x102B40, "MOV.W #0x308000, r1", cpu.r[1] = TILE_PAGE_32);
    V60_I(0x102B41, "MOV.W #256, r0", cpu.r[0] = TILE_PAGE_LONGS);
L102B42:
    V60_I(0x102B42, "MOV.W #0, [r1+]", mox_write32(v60_post(1, 4), 0));
    V60_I(0x102B43, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x102B44, BNE, L102B42);
    V60_I(0x102B45, "MOV.W #0x308044, r1", cpu.r[1] = PAGE32_ROW1);
    V60_I(0x102B46, "MOV.W #0x0AA0, r0", cpu.r[0] = PAGE32_ROW1_CELL);
L102B47:
    V60_I(0x102B47, "MOV.H r0, [r1+]", mox_write16(v60_post(1, 2), uint16_t(cpu.r[0])));
    V60_I(0x102B48, "ADD.H #1, r0", v60_add16_r(cpu.r[0], 1));
    V60_I(0x102B49, "CMP.H #0x0AB0, r0", v60_cmp16(uint16_t(cpu.r[0]), PAGE32_ROW2_CELL));
    V60_B(0x102B4A, BL, L102B47);
    V60_I(0x102B4B, "MOV.W #0x308084, r1", cpu.r[1] = PAGE32_ROW2);
L102B4C:
    V60_I(0x102B4C, "MOV.H r0, [r1+]", mox_write16(v60_post(1, 2), uint16_t(cpu.r[0])));
    V60_I(0x102B4D, "ADD.H #1, r0", v60_add16_r(cpu.r[0], 1));
    V60_I(0x102B4E, "CMP.H #0x0AC0, r0", v60_cmp16(uint16_t(cpu.r[0]), PAGE32_ROW2_CELL + 16));
    V60_B(0x102B4F, BL, L102B4C);
    V60_I(0x102B50, "MOV.H #0, 0x3080A2", mox_write16(PAGE32_ROW2_LAST, 0));
    V60_JMP(0x102B51, sub_101B07);
}

// Entry 1, stages 1-16 by stage_scene_rows: the row's layers and mixer kind
// (kept on the guest stack), the bounds' camera height, the row's lists;
// kind not 0: the players in as 0x41, a full reset and the fade-in (twice on
// stage 12).
V60_ENTRY(sub_102C01) { scene1_code(0x102C01); }
// Entry 1's kind 0: the plain mixer.
V60_ENTRY(sub_102C50) { scene1_code(0x102C50); }
// Entry 1's kind 1: the plain mixer.
V60_ENTRY(sub_102C53) { scene1_code(0x102C53); }
// Entry 1's kind 2: tilemap 3 under blending.
V60_ENTRY(sub_102C56) { scene1_code(0x102C56); }

// Entry 2, stages 1-16 by stage_scene_rows: row scroll and clip select,
// blending, the row's lists, the reset of the sequence step, then the span
// window in slot 254.
V60_ENTRY(sub_102F6A) {
    V60_I(0x102F6A, "MOV.B #1, shadow_style", mox_write8(SHADOW_STYLE, 1));
    scene_row(0x102F6B);
    V60_I(0x102F6F, "MOV.B [r11], scroll_mode", v60_move8(SCROLL_MODE, cpu.r[11] + ROW_SCROLL_MODE));
    V60_I(0x102F70, "AND.H #0x200, video_control", v60_and16_m(VIDEO_CONTROL_SHADOW, 0x200));
    V60_I(0x102F71, "MOV.H 2[r11], layer_control", v60_move16(LAYER_CONTROL_SHADOW, cpu.r[11] + ROW_LAYER_CONTROL));
    scroll_flag(0x102F72, 0);
    projection(0x102F73);
    V60_I(0x102F78, "MOV.H #0xDC13, 0x20B004", mox_write16(ROW_SCROLL_CONTROL_SHADOW, 0xDC13));
    V60_I(0x102F79, "MOV.H #0x4000, 0x20B006", mox_write16(CLIP_SELECT_SHADOW, 0x4000));
    V60_I(0x102F7A, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_CALL(0x102F7B, 0x102F7C, sub_10392F);
    priority(0x102F7C, 3, 0xA);
    V60_I(0x102F7E, "MOV.H #0x4400, 0x20B132", mox_write16(MIXER_BLEND0_CONTROL, 0x4400));
    V60_I(0x102F7F, "MOV.H #0x4400, 0x20B134", mox_write16(MIXER_BLEND1_CONTROL, 0x4400));
    V60_I(0x102F80, "MOV.H #0x5199, 0x20B138", mox_write16(MIXER_BLEND3_CONTROL, 0x5199));
    V60_I(0x102F81, "MOV.H #0x924E, mixer_sprite_control", mox_write16(MIXER_SPRITE_CONTROL, 0x924E));
    V60_I(0x102F82, "AND.H #0xF0FF, mixer_control", v60_and16_m(MIXER_CONTROL_SHADOW, 0xF0FF));
    V60_I(0x102F83, "OR.H #0xB00, mixer_control", v60_or16_m(MIXER_CONTROL_SHADOW, 0xB00));
    V60_I(0x102F84, "SET1 #9, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 9));
    scene_row(0x102F85);
    V60_I(0x102F89, "MOV.H 4[r11], layer1_x_offset", v60_move16(LAYER1_X_OFFSET, cpu.r[11] + ROW_LAYER1_X));
    V60_I(0x102F8A, "MOV.H 6[r11], layer1_y_offset", v60_move16(LAYER1_Y_OFFSET, cpu.r[11] + ROW_LAYER1_Y));
    V60_I(0x102F8B, "MOV.H #0x1020, camera_y", mox_write16(CAMERA_Y, 0x1020));
    V60_I(0x102F8C, "MOV.H #0x1000, depth_origin", mox_write16(DEPTH_ORIGIN, START_CAMERA));
    V60_I(0x102F8D, "MOV.H #0x1000, camera_x", mox_write16(CAMERA_X, START_CAMERA));
    bounds(0x102F8E);
    V60_I(0x102F93, "MOV.W 8[r11], trigger_list_pointer", v60_move32(TRIGGER_LIST_POINTER, cpu.r[11] + ROW_TRIGGER_LIST));
    section_list(0x102F94);
    V60_GO(camera(0x102F98));
    scene_row(0x102F9C);
    V60_GO(row_loads(0x102FA0));
    V60_CALL(0x102FA5, 0x102FA6, sub_1038F2);
    V60_I(0x102FA6, "CMP.B #12, sequence_step", v60_cmp8(mox_read8(SEQUENCE_STEP), 12));
    V60_B(0x102FA7, BE, L102FAC);
    V60_I(0x102FA8, "CMP.B #26, sequence_step", v60_cmp8(mox_read8(SEQUENCE_STEP), 26));
    V60_B(0x102FA9, BE, L102FAC);
    V60_CALL(0x102FAA, 0x102FAB, sub_1325C8);
    V60_BR(0x102FAB, L102FAD);
L102FAC:
    V60_CALL(0x102FAC, 0x102FAD, sub_132596);
L102FAD:
    V60_I(0x102FAD, "MOV.W #0x209F60, r20", cpu.r[20] = SPAN_WINDOW);
    V60_CALL(0x102FAE, 0x102FAF, sub_135998);
    V60_JMP(0x102FAF, sub_103988);
}

// Entry 3, stages 18-20 by scene3_rows: tilemap 2 hidden, the zoomed
// projection, section state 5 from section_lists' first entry; in attract
// the unpack jobs, the players in as 0x41 and the fade-in.
V60_ENTRY(sub_1030DA) {
    V60_I(0x1030DA, "MOV.B #1, player_entry_kind", mox_write8(PLAYER_ENTRY_KIND, 1));
    V60_I(0x1030DB, "AND.H #0x200, video_control", v60_and16_m(VIDEO_CONTROL_SHADOW, 0x200));
    V60_I(0x1030DC, "OR.H #0x1000, video_control", v60_or16_m(VIDEO_CONTROL_SHADOW, 0x1000));
    V60_I(0x1030DD, "MOV.H #0x2C, layer_control", mox_write16(LAYER_CONTROL_SHADOW, 0x2C));
    V60_I(0x1030DE, "CMP.B #19, stage_number", v60_cmp8(mox_read8(STAGE_NUMBER), 19));
    V60_B(0x1030DF, BNE, L1030E1);
    V60_I(0x1030E0, "OR.H #2, layer_control", v60_or16_m(LAYER_CONTROL_SHADOW, 2));
L1030E1:
    V60_I(0x1030E1, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_I(0x1030E2, "MOV.H #0x924E, mixer_sprite_control", mox_write16(MIXER_SPRITE_CONTROL, 0x924E));
    V60_I(0x1030E3, "SET1 #9, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 9));
    V60_CALL(0x1030E4, 0x1030E5, sub_10392F);
    V60_I(0x1030E5, "MOV.H #0x1060, camera_x", mox_write16(CAMERA_X, 0x1060));
    V60_I(0x1030E6, "MOV.H #0x1060, scroll_camera_x", mox_write16(SCROLL_CAMERA_X, 0x1060));
    V60_I(0x1030E7, "MOV.H #0x10A4, camera_y", mox_write16(CAMERA_Y, 0x10A4));
    V60_I(0x1030E8, "MOV.H #0x10A4, scroll_camera_y", mox_write16(SCROLL_CAMERA_Y, 0x10A4));
    V60_I(0x1030E9, "SET1 #1, game_flags", v60_set1(GAME_FLAGS, 1));
    V60_I(0x1030EA, "MOV.H #0, 0x20B016", mox_write16(LAYER0_Y_FRACTION + 2, 0));
    V60_I(0x1030EB, "MOV.H #160, 0x20B030", mox_write16(LAYER0_CENTRE_X, 160));
    V60_I(0x1030EC, "MOV.H #0xFFE0, 0x20B032", mox_write16(LAYER0_CENTRE_Y, 0xFFE0));
    V60_I(0x1030ED, "MOV.H #0x1550, section_zoom", mox_write16(SECTION_ZOOM, 0x1550));
    V60_I(0x1030EE, "MOV.H #0x10A0, depth_origin", mox_write16(DEPTH_ORIGIN, 0x10A0));
    V60_I(0x1030EF, "MOV.H #160, zoom_screen_x", mox_write16(ZOOM_SCREEN_X, 160));
    V60_I(0x1030F0, "MOV.H #0x10A0, zoom_origin_x", mox_write16(ZOOM_ORIGIN_X, 0x10A0));
    V60_I(0x1030F1, "MOV.H #0x0F20, zoom_origin_height", mox_write16(ZOOM_ORIGIN_HEIGHT, 0x0F20));
    scene3_row(0x1030F2);
    V60_I(0x1030F6, "MOV.H [r11], layer1_x_offset", v60_move16(LAYER1_X_OFFSET, cpu.r[11] + SCENE3_LAYER1_X));
    V60_I(0x1030F7, "MOV.H 2[r11], layer1_y_offset", v60_move16(LAYER1_Y_OFFSET, cpu.r[11] + SCENE3_LAYER1_Y));
    bounds(0x1030F8);
    V60_I(0x1030FD, "MOV.W #0x066B7A, section_list_pointer", mox_write32(SECTION_LIST_POINTER, SCENE3_SECTION));
    V60_I(0x1030FE, "MOV.B #5, section_state", mox_write8(SECTION_STATE, 5));
    V60_I(0x1030FF, "MOV.B #0, scroll_mode", mox_write8(SCROLL_MODE, 0));
    V60_GO(camera(0x103100));
    V60_I(0x103104, "MOV.B #3, scroll_mode", mox_write8(SCROLL_MODE, 3));
    scene3_row(0x103105);
    V60_I(0x103109, "MOV.W 4[r11], trigger_list_pointer", v60_move32(TRIGGER_LIST_POINTER, cpu.r[11] + SCENE3_TRIGGER_LIST));
    V60_I(0x10310A, "MOV.W 8[r11], palette_list_request", v60_move32(PALETTE_LIST_REQUEST, cpu.r[11] + SCENE3_PALETTE_LIST));
    V60_I(0x10310B, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x10310C, BNE, L103110);
    V60_CALL(0x10310D, 0x10310E, sub_1038F2);
    V60_CALL(0x10310E, 0x10310F, sub_1325D0);
    V60_JMP(0x10310F, sub_103988);
L103110:
    V60_I(0x103110, "MOV.W #0x13F5D4, unpack_job_list", mox_write32(UNPACK_JOB_LIST, SCENE3_ATTRACT_JOBS));
    V60_I(0x103111, "MOV.W #0x13F6CC, unpack_source_base", mox_write32(UNPACK_SOURCE_BASE, SCENE3_ATTRACT_SOURCE));
    V60_CALL(0x103112, 0x103113, sub_1038B5);
    V60_CALL(0x103113, 0x103114, sub_1325D0);
    V60_CALL(0x103114, 0x103115, sub_101B07);
    V60_JMP(0x103115, sub_103988);
}

namespace {

// Entries 5 and 12 alike: scroll mode 0, layers, the zoomed projection, the
// mixer: 24 instructions from pc.
void zoomed_start(uint32_t pc) {
    V60_I(pc, "MOV.B #0, scroll_mode", mox_write8(SCROLL_MODE, 0));
    V60_I(pc + 1, "MOV.H #0x2C, layer_control", mox_write16(LAYER_CONTROL_SHADOW, 0x2C));
    V60_I(pc + 2, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_I(pc + 3, "MOV.H #160, zoom_screen_x", mox_write16(ZOOM_SCREEN_X, 160));
    V60_I(pc + 4, "MOV.H #32, zoom_screen_y", mox_write16(ZOOM_SCREEN_Y, 32));
    V60_I(pc + 5, "MOV.H #0x1060, camera_x", mox_write16(CAMERA_X, 0x1060));
    V60_I(pc + 6, "MOV.H #0x1060, zoom_origin_x", mox_write16(ZOOM_ORIGIN_X, 0x1060));
    V60_I(pc + 7, "MOV.H #0x1028, camera_y", mox_write16(CAMERA_Y, 0x1028));
    V60_I(pc + 8, "MOV.H #0x1028, depth_origin", mox_write16(DEPTH_ORIGIN, 0x1028));
    V60_I(pc + 9, "MOV.H #0x0FF8, zoom_origin_height", mox_write16(ZOOM_ORIGIN_HEIGHT, 0x0FF8));
    scroll_flag(pc + 10, 0);
    projection(pc + 11);
    V60_I(pc + 16, "MOV.H #0x824E, mixer_sprite_control", mox_write16(MIXER_SPRITE_CONTROL, 0x824E));
    priority(pc + 17, 0, 4);
    priority(pc + 19, 1, 2);
    priority(pc + 21, 3, 10);
    V60_I(pc + 23, "SET1 #9, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 9));
}

// The unpack jobs and map stream of `jobs`, `source`, `map`: four
// instructions.
[[nodiscard]] bool loads(uint32_t pc, uint32_t jobs, uint32_t source, uint32_t map) {
    V60_I(pc, "MOV.W #jobs, unpack_job_list", mox_write32(UNPACK_JOB_LIST, jobs));
    V60_I(pc + 1, "MOV.W #source, unpack_source_base", mox_write32(UNPACK_SOURCE_BASE, source));
    V60_I(pc + 2, "MOV.W #map, r10", cpu.r[10] = map);
    V60_HCALL(pc + 3, pc + 4, sub_1337AE);
    return true;
}

// For each player_active byte: when it is 0x40, `set` (OR 1 or store 1):
// twelve instructions, then RET.
void settle_players(uint32_t pc, bool store) {
    for (uint32_t n = 0; n < 4; n++) {
        const uint32_t at = pc + 3 * n;
        V60_I(at, "CMP.B #0x40, player_active", v60_cmp8(mox_read8(PLAYER_ACTIVE + n), 0x40));
        V60_I(at + 1, "BNE next", {});
        if (v60_e()) {
            if (store) V60_I(at + 2, "MOV.B #1, player_active", mox_write8(PLAYER_ACTIVE + n, 1));
            else V60_I(at + 2, "OR.B #1, player_active", v60_or8_m(PLAYER_ACTIVE + n, 1));
        }
    }
    V60_RET(pc + 12);
}

}  // namespace

// Entry 4: tilemap 3 and the bitmap hidden, its own lists and map.
V60_ENTRY(sub_103264) {
    V60_I(0x103264, "MOV.B #1, player_entry_kind", mox_write8(PLAYER_ENTRY_KIND, 1));
    V60_CALL(0x103265, 0x103266, sub_10392F);
    V60_I(0x103266, "OR.H #0x28, layer_control", v60_or16_m(LAYER_CONTROL_SHADOW, 0x28));
    V60_I(0x103267, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_I(0x103268, "MOV.H #0x1030, camera_x", mox_write16(CAMERA_X, 0x1030));
    V60_I(0x103269, "MOV.H #0x1050, camera_y", mox_write16(CAMERA_Y, 0x1050));
    V60_I(0x10326A, "MOV.H #0x1000, depth_origin", mox_write16(DEPTH_ORIGIN, START_CAMERA));
    V60_I(0x10326B, "MOV.H #0x1030, second_camera_x", mox_write16(SECOND_CAMERA_X, 0x1030));
    V60_I(0x10326C, "MOV.H #0x1050, second_camera_y", mox_write16(SECOND_CAMERA_Y, 0x1050));
    V60_I(0x10326D, "MOV.H #500, layer1_x_offset", mox_write16(LAYER1_X_OFFSET, 500));
    V60_I(0x10326E, "MOV.H #1, layer1_y_offset", mox_write16(LAYER1_Y_OFFSET, 1));
    scroll_flag(0x10326F, 80);
    projection(0x103271);
    bounds(0x103276);
    V60_I(0x10327B, "MOV.W #0x09F62C, trigger_list_pointer", mox_write32(TRIGGER_LIST_POINTER, SCENE4_TRIGGER_LIST));
    V60_I(0x10327C, "MOV.W #0x10336F, section_list_pointer", mox_write32(SECTION_LIST_POINTER, SCENE4_SECTION));
    V60_I(0x10327D, "MOV.B #0, section_state", mox_write8(SECTION_STATE, 0));
    V60_GO(camera(0x10327E));
    V60_I(0x103282, "MOV.B #8, scroll_mode", mox_write8(SCROLL_MODE, 8));
    V60_I(0x103283, "MOV.W #0x15CBC2, palette_list_request", mox_write32(PALETTE_LIST_REQUEST, SCENE4_PALETTE_LIST));
    V60_GO(loads(0x103284, SCENE4_JOBS, SCENE4_SOURCE, SCENE4_MAP));
    V60_CALL(0x103288, 0x103289, sub_1038F2);
    V60_CALL(0x103289, 0x10328A, sub_1325D0);
    V60_JMP(0x10328A, sub_103988);
}

// Entry 5: the zoomed projection, its own lists and map, the players in as
// 0x41, a full reset and the fade-in.
V60_ENTRY(sub_103373) {
    V60_I(0x103373, "MOV.B #6, player_entry_kind", mox_write8(PLAYER_ENTRY_KIND, 6));
    V60_CALL(0x103374, 0x103375, sub_10392F);
    zoomed_start(0x103375);
    bounds(0x10338D);
    V60_I(0x103392, "MOV.W #0x09F644, trigger_list_pointer", mox_write32(TRIGGER_LIST_POINTER, SCENE5_TRIGGER_LIST));
    V60_I(0x103393, "MOV.W #0x1034A9, section_list_pointer", mox_write32(SECTION_LIST_POINTER, SCENE5_SECTION));
    V60_GO(camera(0x103394));
    V60_I(0x103398, "MOV.W #0x15CCDA, palette_list_request", mox_write32(PALETTE_LIST_REQUEST, SCENE5_PALETTE_LIST));
    V60_GO(loads(0x103399, SCENE5_JOBS, SCENE5_SOURCE, SCENE5_MAP));
    V60_CALL(0x10339D, 0x10339E, sub_1038B5);
    V60_CALL(0x10339E, 0x10339F, sub_132585);
    V60_CALL(0x10339F, 0x1033A0, sub_101B07);
    V60_JMP(0x1033A0, sub_103988);
}

// Entry 12: entry 5's shadows with stage 23's bounds, the section and
// palette list of stage 31 or the other stages; the trigger list left as it
// is.
V60_ENTRY(sub_1034AD) {
    V60_I(0x1034AD, "MOV.B #1, player_entry_kind", mox_write8(PLAYER_ENTRY_KIND, 1));
    V60_CALL(0x1034AE, 0x1034AF, sub_10392F);
    V60_I(0x1034AF, "CMP.B #31, stage_number", v60_cmp8(mox_read8(STAGE_NUMBER), 31));
    V60_B(0x1034B0, BNE, L1034B3);
    V60_I(0x1034B1, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_CALL(0x1034B2, 0x1034B3, sub_1318D7);
L1034B3:
    zoomed_start(0x1034B3);
    V60_I(0x1034CB, "MOV.W #0x066CC8, stage_bounds_pointer", mox_write32(STAGE_BOUNDS_POINTER, STAGE23_BOUNDS));
    V60_I(0x1034CC, "CMP.B #31, stage_number", v60_cmp8(mox_read8(STAGE_NUMBER), 31));
    V60_B(0x1034CD, BNE, L1034D1);
    V60_I(0x1034CE, "MOV.W #0x1035FC, section_list_pointer", mox_write32(SECTION_LIST_POINTER, SCENE12_SECTION_31));
    V60_I(0x1034CF, "MOV.W #0x15CCC0, palette_list_request", mox_write32(PALETTE_LIST_REQUEST, SCENE12_PALETTE_LIST_31));
    V60_BR(0x1034D0, L1034D3);
L1034D1:
    V60_I(0x1034D1, "MOV.W #0x103600, section_list_pointer", mox_write32(SECTION_LIST_POINTER, SCENE12_SECTION));
    V60_I(0x1034D2, "MOV.W #0x15CCDA, palette_list_request", mox_write32(PALETTE_LIST_REQUEST, SCENE5_PALETTE_LIST));
L1034D3:
    V60_GO(camera(0x1034D3));
    V60_GO(loads(0x1034D7, SCENE5_JOBS, SCENE5_SOURCE, SCENE5_MAP));
    V60_CALL(0x1034DB, 0x1034DC, sub_1038B5);
    V60_CALL(0x1034DC, 0x1034DD, sub_132585);
    V60_CALL(0x1034DD, 0x1034DE, sub_101B07);
    V60_JMP(0x1034DE, sub_103988);
}

// Entry 6: tilemaps 1-3 and the bitmap hidden, its own lists and map, no
// palette list.
V60_ENTRY(sub_103604) {
    V60_CALL(0x103604, 0x103605, sub_10392F);
    V60_I(0x103605, "MOV.B #0, scroll_mode", mox_write8(SCROLL_MODE, 0));
    V60_I(0x103606, "MOV.H #0x2E, layer_control", mox_write16(LAYER_CONTROL_SHADOW, 0x2E));
    V60_I(0x103607, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_I(0x103608, "MOV.H #0x10C0, camera_x", mox_write16(CAMERA_X, 0x10C0));
    V60_I(0x103609, "MOV.H #0x1050, camera_y", mox_write16(CAMERA_Y, 0x1050));
    V60_I(0x10360A, "MOV.H #0x1050, depth_origin", mox_write16(DEPTH_ORIGIN, 0x1050));
    scroll_flag(0x10360B, 32);
    projection(0x10360D);
    bounds(0x103612);
    V60_I(0x103617, "MOV.W #0x09D012, trigger_list_pointer", mox_write32(TRIGGER_LIST_POINTER, SCENE6_TRIGGER_LIST));
    V60_I(0x103618, "MOV.W #0x1036D6, section_list_pointer", mox_write32(SECTION_LIST_POINTER, SCENE6_SECTION));
    V60_GO(camera(0x103619));
    V60_GO(loads(0x10361D, SCENE6_JOBS, SCENE6_SOURCE, SCENE6_MAP));
    V60_CALL(0x103621, 0x103622, sub_1038F2);
    V60_CALL(0x103622, 0x103623, sub_1325D0);
    V60_JMP(0x103623, sub_103988);
}

namespace {

// r11 = the scene7_rows row of stage_number: four instructions.
void scene7_row(uint32_t pc) {
    V60_I(pc, "MOVZ.BW stage_number, r11", cpu.r[11] = mox_read8(STAGE_NUMBER));
    V60_I(pc + 1, "SUB.W #24, r11", v60_sub32_r(cpu.r[11], SCENE7_FIRST_STAGE));
    V60_I(pc + 2, "MUL.W #20, r11", v60_mul32_r(cpu.r[11], SCENE7_ROW_SIZE));
    V60_I(pc + 3, "ADD.W #0x103825, r11", v60_add32_r(cpu.r[11], SCENE7_ROWS));
}

}  // namespace

// Entry 7, stages 24-29 by scene7_rows: the alternate stage mode, the row's
// mixer kind, camera, lists and map (none for a map start 0), bounds and
// section from stage 24's; the players in as 0x41, the reset keeping
// carried objects, the fade-in.
V60_ENTRY(sub_1036DA) {
    V60_I(0x1036DA, "MOV.B #25, 0xC00074", mox_write8(PORT_74, 25));
    V60_I(0x1036DB, "MOV.B #1, alternate_stage_mode", mox_write8(ALTERNATE_STAGE_MODE, 1));
    scene7_row(0x1036DC);
    V60_I(0x1036E0, "MOVZ.BW [r11], r0", cpu.r[0] = mox_read8(cpu.r[11] + SCENE7_KIND));
    V60_I(0x1036E1, "MOV.B 1[r11], player_entry_kind", v60_move8(PLAYER_ENTRY_KIND, cpu.r[11] + SCENE7_ENTRY_KIND));
    V60_I(0x1036E2, "MOV.H 2[r11], layer_control", v60_move16(LAYER_CONTROL_SHADOW, cpu.r[11] + SCENE7_LAYER_CONTROL));
    V60_I(0x1036E3, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_I(0x1036E4, "TEST.B r0", v60_test8(uint8_t(cpu.r[0])));
    V60_B(0x1036E5, BE, L1036EE);
    priority(0x1036E6, 3, 8);
    V60_I(0x1036E8, "MOV.H #0x4409, 0x20B132", mox_write16(MIXER_BLEND0_CONTROL, 0x4409));
    V60_I(0x1036E9, "MOV.H #0x5099, 0x20B138", mox_write16(MIXER_BLEND3_CONTROL, 0x5099));
    V60_I(0x1036EA, "MOV.H #0x824E, mixer_sprite_control", mox_write16(MIXER_SPRITE_CONTROL, 0x824E));
    weight3(0x1036EB);
    V60_I(0x1036ED, "SET1 #9, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 9));
L1036EE:
    V60_CALL(0x1036EE, 0x1036EF, sub_10392F);
    scene7_row(0x1036EF);
    V60_I(0x1036F3, "MOV.H 4[r11], camera_x", v60_move16(CAMERA_X, cpu.r[11] + SCENE7_CAMERA_X));
    V60_I(0x1036F4, "MOV.H 4[r11], second_camera_x", v60_move16(SECOND_CAMERA_X, cpu.r[11] + SCENE7_CAMERA_X));
    V60_I(0x1036F5, "MOV.H 6[r11], camera_y", v60_move16(CAMERA_Y, cpu.r[11] + SCENE7_CAMERA_Y));
    V60_I(0x1036F6, "MOV.H 6[r11], second_camera_y", v60_move16(SECOND_CAMERA_Y, cpu.r[11] + SCENE7_CAMERA_Y));
    V60_I(0x1036F7, "MOV.H #0x1000, depth_origin", mox_write16(DEPTH_ORIGIN, START_CAMERA));
    scroll_flag(0x1036F8, 32);
    projection(0x1036FA);
    V60_I(0x1036FF, "MOVZ.BW stage_number, r0", cpu.r[0] = mox_read8(STAGE_NUMBER));
    V60_I(0x103700, "SUB.W #24, r0", v60_sub32_r(cpu.r[0], SCENE7_FIRST_STAGE));
    V60_I(0x103701, "MUL.W #12, r0", v60_mul32_r(cpu.r[0], STAGE_BOUNDS_RECORD_SIZE));
    V60_I(0x103702, "ADD.W #0x066CD4, r0", v60_add32_r(cpu.r[0], STAGE24_BOUNDS));
    V60_I(0x103703, "MOV.W r0, stage_bounds_pointer", mox_write32(STAGE_BOUNDS_POINTER, cpu.r[0]));
    V60_I(0x103704, "MOV.W 8[r11], trigger_list_pointer", v60_move32(TRIGGER_LIST_POINTER, cpu.r[11] + SCENE7_TRIGGER_LIST));
    V60_I(0x103705, "MOVZ.BW stage_number, r0", cpu.r[0] = mox_read8(STAGE_NUMBER));
    V60_I(0x103706, "SUB.W #24, r0", v60_sub32_r(cpu.r[0], SCENE7_FIRST_STAGE));
    V60_I(0x103707, "SHL.W #2, r0", v60_shl32_r(cpu.r[0], 2));
    V60_I(0x103708, "ADD.W #0x10389D, r0", v60_add32_r(cpu.r[0], SCENE7_SECTION_ENTRIES));
    V60_I(0x103709, "MOV.W r0, section_list_pointer", mox_write32(SECTION_LIST_POINTER, cpu.r[0]));
    V60_GO(camera(0x10370A));
    scene7_row(0x10370E);
    V60_I(0x103712, "MOV.W 12[r11], palette_list_request", v60_move32(PALETTE_LIST_REQUEST, cpu.r[11] + SCENE7_PALETTE_LIST));
    V60_I(0x103713, "MOV.W 16[r11], r10", cpu.r[10] = mox_read32(cpu.r[11] + SCENE7_MAP_START));
    V60_I(0x103714, "TEST.W r10", v60_test32(cpu.r[10]));
    V60_B(0x103715, BE, L103717);
    V60_CALL(0x103716, 0x103717, sub_1337AE);
L103717:
    V60_CALL(0x103717, 0x103718, sub_1038B5);
    V60_CALL(0x103718, 0x103719, sub_1325D8);
    V60_CALL(0x103719, 0x10371A, sub_101B07);
    V60_JMP(0x10371A, sub_103988);
}

// Each player_active byte that is 0x40 gets bit 0 set (0x41); the others
// stay. Changes the flags only.
V60_ENTRY(sub_1038B5) { settle_players(0x1038B5, false); }

// Each player_active byte that is 0x40 becomes 1; the others stay. Changes
// the flags only.
V60_ENTRY(sub_1038F2) { settle_players(0x1038F2, true); }
