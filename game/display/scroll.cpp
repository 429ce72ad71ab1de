// The scroll update: once per game frame the camera becomes the scroll and
// page shadows of tilemap layers 0-3 in one of eleven scroll modes. Each
// update computes this frame's layer_scroll_now from the camera and writes
// the shadows from the values of two updates before (layer_scroll_applied
// as it was on entry), so scroll and pages lag the camera by two frames.
//
// On entry to a mode r3, r4, r5 and r6 hold those older values: layer 0 x,
// layer 1 x, layer 0 y, layer 1 y. All arithmetic is on halfwords and wraps.
#include "game/display/addresses.h"
#include "runtime/kit.h"

using namespace display;

V60_EXTERN(sub_131266);

namespace {

constexpr uint32_t STAGE_NUMBER = 0x20AC91;
constexpr uint32_t BOB_OFFSET_PREVIOUS = 0x20AD23;
constexpr uint32_t SCROLL_MODE = 0x20AD2B;
constexpr uint32_t SECTION_ZOOM = 0x20AD2C;
constexpr uint32_t SECTION_ZOOM_STEP = 0x20AD2E;
constexpr uint32_t SCROLL_CAMERA_X = 0x20AE08, SCROLL_CAMERA_Y = 0x20AE0A;
constexpr uint32_t NOW_L0X = 0x20AE10, NOW_L1X = 0x20AE12, NOW_L0Y = 0x20AE14, NOW_L1Y = 0x20AE16;
constexpr uint32_t APPLIED = 0x20AE18;
constexpr uint32_t SECOND_CAMERA_X = 0x20AE22, SECOND_CAMERA_Y = 0x20AE26;
constexpr uint32_t SECOND_SCROLL_X = 0x20AE28, SECOND_SCROLL_Y = 0x20AE2A;
constexpr uint32_t SECOND_PREVIOUS_X = 0x20AE2C, SECOND_PREVIOUS_Y = 0x20AE2E;
constexpr uint32_t LAYER0_Y_OFFSET = 0x20AE32, LAYER1_X_OFFSET = 0x20AE34, LAYER1_Y_OFFSET = 0x20AE36;
constexpr uint32_t SHADOW_SCROLL_X = 0x20B012;  // + 8n: layer n's x scroll, y scroll at + 4
constexpr uint32_t SHADOW_PAGES = 0x20B040;     // + 4n: layer n's page word
constexpr uint32_t SHADOW_LAYER0_ZOOM = 0x20B050;
constexpr uint32_t MODE_SLOTS = 0x130D47;       // 11 branch slots of 3 bytes
constexpr uint32_t MODE_COUNT = 11;

// Page tables: pointers per stage to 8 page words, or 8 page words.
constexpr uint32_t PAGES_LAYER0 = 0x131548, PAGES_LAYER1 = 0x1315D0, PAGES_FROM_STAGE_9 = 0x131658;
constexpr uint32_t PAGES_FIXED_A = 0x13178C, PAGES_MODE8_LAYER2 = 0x131858, PAGES_MODE8_LAYER0 = 0x1318A4;
constexpr uint32_t PAGE_MODE8_LAYER1 = 0x131834, PAGE_MODE7_LAYER2 = 0x131838;

// ---- code shapes that come at several addresses

// L0x = camera x - 4096 and L0y = camera y - y_base (camera y is the
// halfword 4 bytes after camera x), the camera used kept as the scroll
// camera; leaves L0x in r0 and L0y in r1.
void layer0_now(uint32_t pc, uint32_t camera, uint16_t y_base) {
    V60_I(pc, "MOV.H camera, r0", v60_set16(cpu.r[0], mox_read16(camera)));
    V60_I(pc + 1, "MOV.H r0, scroll_camera_x", mox_write16(SCROLL_CAMERA_X, uint16_t(cpu.r[0])));
    V60_I(pc + 2, "SUB.H #4096, r0", v60_sub16_r(cpu.r[0], 4096));
    V60_I(pc + 3, "MOV.H r0, layer_scroll_now", mox_write16(NOW_L0X, uint16_t(cpu.r[0])));
    V60_I(pc + 4, "MOV.H camera + 4, r1", v60_set16(cpu.r[1], mox_read16(camera + 4)));
    V60_I(pc + 5, "MOV.H r1, scroll_camera_y", mox_write16(SCROLL_CAMERA_Y, uint16_t(cpu.r[1])));
    V60_I(pc + 6, "SUB.H #y_base, r1", v60_sub16_r(cpu.r[1], y_base));
    V60_I(pc + 7, "MOV.H r1, layer_scroll_now + 4", mox_write16(NOW_L0Y, uint16_t(cpu.r[1])));
}

// now = ((rs x 3) >> 2) + the halfword at offset (none when offset is 0).
void three_quarters(uint32_t pc, unsigned rs, uint32_t offset, uint32_t now) {
    V60_I(pc, "MOV.W rs, r2", cpu.r[2] = cpu.r[rs]);
    V60_I(pc + 1, "MUL.H #3, r2", v60_mul16_r(cpu.r[2], 3));
    V60_I(pc + 2, "SHA.H #-2, r2", v60_sha16_r(cpu.r[2], -2));
    if (offset) V60_I(pc + 3, "ADD.H offset, r2", v60_add16_r(cpu.r[2], mox_read16(offset)));
    V60_I(pc + 4, "MOV.H r2, now", mox_write16(now, uint16_t(cpu.r[2])));
}

// now = (rs >> 1) + the halfword at offset.
void half_plus(uint32_t pc, unsigned rs, uint32_t offset, uint32_t now) {
    V60_I(pc, "MOV.W rs, r2", cpu.r[2] = cpu.r[rs]);
    V60_I(pc + 1, "SHA.H #-1, r2", v60_sha16_r(cpu.r[2], -1));
    V60_I(pc + 2, "ADD.H offset, r2", v60_add16_r(cpu.r[2], mox_read16(offset)));
    V60_I(pc + 3, "MOV.H r2, now", mox_write16(now, uint16_t(cpu.r[2])));
}

// r10 = the 8-word page table of stage_number in a table of pointers; with
// from_stage_9 the index is (stage_number - 9) as a byte.
void stage_table(uint32_t pc, uint32_t pointers, bool from_stage_9) {
    V60_I(pc, "MOVZ.BW stage_number, r10", cpu.r[10] = mox_read8(STAGE_NUMBER));
    if (from_stage_9) V60_I(pc + 1, "SUB.B #9, r10", v60_sub8_r(cpu.r[10], 9));
    V60_I(pc + 2, "MOV.W pointers[r10 x 4], r10", cpu.r[10] = mox_read32(pointers + 4 * cpu.r[10]));
}

// r2 = word ((rc >> shift) & 7) of the 8-word table at r10 (the coordinate's
// halfword taken unsigned).
void page_at(uint32_t pc, unsigned rc, int32_t shift) {
    V60_I(pc, "MOVZ.HW rc, r2", cpu.r[2] = cpu.r[rc] & 0xFFFF);
    V60_I(pc + 1, "SHL.W #-shift, r2", v60_shl32_r(cpu.r[2], -shift));
    V60_I(pc + 2, "AND.W #7, r2", v60_and32_r(cpu.r[2], 7));
    V60_I(pc + 3, "MOV.W [r10](r2 x 4), r2", cpu.r[2] = mox_read32(cpu.r[10] + 4 * cpu.r[2]));
}

// The halves of the page word in r2 exchanged when bit 8 of ry is set.
void swap_by(uint32_t pc, unsigned ry) {
    V60_I(pc, "TEST1 #8, ry", v60_test1_r(cpu.r[ry], 8));
    V60_I(pc + 1, "BE pc + 3", {});
    if (v60_ne()) V60_I(pc + 2, "ROT.W #16, r2", v60_rot32_r(cpu.r[2], 16));
}

void put_pages(uint32_t pc, unsigned layer) {
    V60_I(pc, "MOV.W r2, layer_pages + 4 x layer", mox_write32(SHADOW_PAGES + 4 * layer, cpu.r[2]));
}

// shadow(layer) = (rx & 0x1FF, ry & 0xFF); r0 and r1 hold the masked values.
void put_shadow(uint32_t pc, unsigned layer, unsigned rx, unsigned ry) {
    V60_I(pc, "MOV.W rx, r0", cpu.r[0] = cpu.r[rx]);
    V60_I(pc + 1, "AND.H #0x1FF, r0", v60_and16_r(cpu.r[0], 0x1FF));
    if (ry != 1) V60_I(pc + 2, "MOV.W ry, r1", cpu.r[1] = cpu.r[ry]);
    V60_I(pc + 3, "AND.H #0xFF, r1", v60_and16_r(cpu.r[1], 0xFF));
    V60_I(pc + 4, "MOV.H r0, layer_scroll + 8 x layer + 2",
          mox_write16(SHADOW_SCROLL_X + 8 * layer, uint16_t(cpu.r[0])));
    V60_I(pc + 5, "MOV.H r1, layer_scroll + 8 x layer + 6",
          mox_write16(SHADOW_SCROLL_X + 8 * layer + 4, uint16_t(cpu.r[1])));
}

// A page word from a stage table chosen by rx, swapped by ry, into pages(layer).
void stage_pages(uint32_t pc, unsigned layer, uint32_t pointers, bool from_stage_9, unsigned rx, unsigned ry) {
    stage_table(pc, pointers, from_stage_9);
    page_at(pc + 3, rx, 9);
    swap_by(pc + 7, ry);
    put_pages(pc + 10, layer);
}

// A layer's pages from a stage table (chosen by rx, swapped by ry) and its
// shadow (rx, ry), the shadow's instructions right after the pages'.
void stage_layer(uint32_t pc, unsigned layer, uint32_t pointers, bool from_stage_9, unsigned rx, unsigned ry) {
    stage_pages(pc, layer, pointers, from_stage_9, rx, ry);
    put_shadow(pc + 11, layer, rx, ry);
}

// MOVS.BH bob_offset_previous, r10; ADD.H r10, ry: the signed byte added.
void add_bob(uint32_t pc, unsigned ry) {
    V60_I(pc, "MOVS.BH bob_offset_previous, r10", v60_set16(cpu.r[10], v60_sx8(mox_read8(BOB_OFFSET_PREVIOUS))));
    V60_I(pc + 1, "ADD.H r10, ry", v60_add16_r(cpu.r[ry], cpu.r[10]));
}

// Modes 0, 1 and 10 up to layer 0's masked shadow values: layer 1 at three
// quarters of the camera's x, layer 0's pages; r0, r1 = A0x & 0x1FF, y0 & 0xFF.
void three_quarters_layer0(uint32_t pc) {
    layer0_now(pc, CAMERA_X, 4096);
    three_quarters(pc + 8, 0, LAYER1_X_OFFSET, NOW_L1X);
    V60_I(pc + 13, "MOV.H layer1_y_offset, r2", v60_set16(cpu.r[2], mox_read16(LAYER1_Y_OFFSET)));
    V60_I(pc + 14, "MOV.H r2, layer_scroll_now + 6", mox_write16(NOW_L1Y, uint16_t(cpu.r[2])));
    V60_I(pc + 15, "MOV.W r5, r1", cpu.r[1] = cpu.r[5]);
    V60_I(pc + 16, "SUB.H layer0_y_offset, r1", v60_sub16_r(cpu.r[1], mox_read16(LAYER0_Y_OFFSET)));
    stage_pages(pc + 17, 0, PAGES_LAYER0, false, 3, 1);
    V60_I(pc + 28, "MOV.W r3, r0", cpu.r[0] = cpu.r[3]);
    V60_I(pc + 29, "AND.H #0x1FF, r0", v60_and16_r(cpu.r[0], 0x1FF));
    V60_I(pc + 30, "AND.H #0xFF, r1", v60_and16_r(cpu.r[1], 0xFF));
}

// Modes 5 and 9: layer 1 at half the camera; its values reach layer 2.
void half_now(uint32_t pc) {
    layer0_now(pc, CAMERA_X, 4096);
    half_plus(pc + 8, 0, LAYER1_X_OFFSET, NOW_L1X);
    half_plus(pc + 12, 1, LAYER1_Y_OFFSET, NOW_L1Y);
}

}  // namespace

// The scroll update: the older values into r3-r6, this update's values
// become the applied ones, then the mode of scroll_mode (0-10) through its
// branch slot.
V60_ENTRY(sub_130D20) {
    V60_I(0x130D20, "MOVZ.HW layer_scroll_applied, r3", cpu.r[3] = mox_read16(APPLIED));
    V60_I(0x130D21, "MOVZ.HW layer_scroll_applied + 2, r4", cpu.r[4] = mox_read16(APPLIED + 2));
    V60_I(0x130D22, "MOVZ.HW layer_scroll_applied + 4, r5", cpu.r[5] = mox_read16(APPLIED + 4));
    V60_I(0x130D23, "MOVZ.HW layer_scroll_applied + 6, r6", cpu.r[6] = mox_read16(APPLIED + 6));
    V60_I(0x130D24, "MOV.W layer_scroll_now, layer_scroll_applied", v60_move32(APPLIED, NOW_L0X));
    V60_I(0x130D2C, "MOV.W layer_scroll_now + 4, layer_scroll_applied + 4", v60_move32(APPLIED + 4, NOW_L0Y));
    V60_I(0x130D34, "MOVZ.BW scroll_mode, r2", cpu.r[2] = mox_read8(SCROLL_MODE));
    V60_I(0x130D39, "JMP 0x130D47[r2 x 3]", switch (v60_slot(0x130D39, MODE_SLOTS, cpu.r[2], MODE_COUNT)) {
        case 0x130D47: goto L130D47;
        case 0x130D4A: goto L130D4A;
        case 0x130D4D: goto L130D4D;
        case 0x130D50: goto L130D50;
        case 0x130D53: goto L130D53;
        case 0x130D56: goto L130D56;
        case 0x130D59: goto L130D59;
        case 0x130D5C: goto L130D5C;
        case 0x130D5F: goto L130D5F;
        case 0x130D62: goto L130D62;
        default: goto L130D65;
    });
L130D47:
    V60_BR(0x130D47, L130D68);
L130D4A:
    V60_BR(0x130D4A, L130DB0);
L130D4D:
    V60_BR(0x130D4D, L130E00);
L130D50:
    V60_BR(0x130D50, L130F00);
L130D53:
    V60_BR(0x130D53, L130F20);
L130D56:
    V60_BR(0x130D56, L130F60);
L130D59:
    V60_BR(0x130D59, L130FB0);
L130D5C:
    V60_JMP(0x130D5C, sub_131266);
L130D5F:
    V60_BR(0x130D5F, L130FD0);
L130D62:
    V60_BR(0x130D62, L131010);
L130D65:
    V60_BR(0x130D65, L130D68);

    // Modes 0 and 10: layer 0 moved by (160, 112) while game_flags bit 1 is set.
L130D68:
    three_quarters_layer0(0x130D68);
    V60_I(0x130D87, "TEST1 #1, game_flags", v60_test1(GAME_FLAGS, 1));
    V60_B(0x130D88, BE, L130D8B);
    V60_I(0x130D89, "ADD.H #160, r0", v60_add16_r(cpu.r[0], 160));
    V60_I(0x130D8A, "ADD.H #112, r1", v60_add16_r(cpu.r[1], 112));
L130D8B:
    V60_I(0x130D8B, "MOV.H r0, layer_scroll + 2", mox_write16(SHADOW_SCROLL_X, uint16_t(cpu.r[0])));
    V60_I(0x130D8C, "MOV.H r1, layer_scroll + 6", mox_write16(SHADOW_SCROLL_X + 4, uint16_t(cpu.r[1])));
    stage_layer(0x130D8F, 1, PAGES_LAYER1, false, 4, 6);
    V60_RET(0x130DA0);

    // Mode 1: as mode 0 without the game_flags move; layer 3 copies layer 0.
L130DB0:
    three_quarters_layer0(0x130DB0);
    V60_I(0x130DD3, "MOV.H r0, layer_scroll + 2", mox_write16(SHADOW_SCROLL_X, uint16_t(cpu.r[0])));
    V60_I(0x130DD4, "MOV.H r1, layer_scroll + 6", mox_write16(SHADOW_SCROLL_X + 4, uint16_t(cpu.r[1])));
    V60_I(0x130DD5, "MOV.H r0, layer_scroll + 26", mox_write16(SHADOW_SCROLL_X + 24, uint16_t(cpu.r[0])));
    V60_I(0x130DD6, "MOV.H r1, layer_scroll + 30", mox_write16(SHADOW_SCROLL_X + 28, uint16_t(cpu.r[1])));
    stage_layer(0x130DD7, 1, PAGES_LAYER1, false, 4, 6);
    V60_RET(0x130DE8);

    // Mode 2: layer 1 at three quarters of the second camera, layer 3 from
    // the second camera's scroll of two updates before.
L130E00:
    layer0_now(0x130E00, CAMERA_X, 4096);
    V60_I(0x130E08, "MOV.H second_camera_x, r10", v60_set16(cpu.r[10], mox_read16(SECOND_CAMERA_X)));
    V60_I(0x130E09, "SUB.H #4096, r10", v60_sub16_r(cpu.r[10], 4096));
    three_quarters(0x130E0A, 10, 0, NOW_L1X);
    V60_I(0x130E0F, "MOV.H second_camera_y, r10", v60_set16(cpu.r[10], mox_read16(SECOND_CAMERA_Y)));
    V60_I(0x130E10, "SUB.H #4096, r10", v60_sub16_r(cpu.r[10], 4096));
    three_quarters(0x130E11, 10, 0, NOW_L1Y);
    // Layer 0: pages never swapped.
    stage_table(0x130E17, PAGES_LAYER0, false);
    page_at(0x130E1A, 3, 9);
    put_pages(0x130E1E, 0);
    V60_I(0x130E1F, "MOV.W r5, r1", cpu.r[1] = cpu.r[5]);
    V60_I(0x130E20, "SUB.H layer0_y_offset, r1", v60_sub16_r(cpu.r[1], mox_read16(LAYER0_Y_OFFSET)));
    put_shadow(0x130E21, 0, 3, 1);
    // Layer 3: the second camera's scroll moves one copy on.
    V60_I(0x130E27, "MOV.H second_camera_scroll + 4, r0", v60_set16(cpu.r[0], mox_read16(SECOND_PREVIOUS_X)));
    V60_I(0x130E28, "MOV.H second_camera_scroll + 6, r1", v60_set16(cpu.r[1], mox_read16(SECOND_PREVIOUS_Y)));
    V60_I(0x130E29, "MOV.W second_camera_scroll, second_camera_scroll + 4",
          v60_move32(SECOND_PREVIOUS_X, SECOND_SCROLL_X));
    V60_I(0x130E2A, "MOV.H second_camera_x, r2", v60_set16(cpu.r[2], mox_read16(SECOND_CAMERA_X)));
    V60_I(0x130E2B, "SUB.H #4096, r2", v60_sub16_r(cpu.r[2], 4096));
    V60_I(0x130E2C, "MOV.H r2, second_camera_scroll", mox_write16(SECOND_SCROLL_X, uint16_t(cpu.r[2])));
    V60_I(0x130E2D, "MOV.H second_camera_y, r2", v60_set16(cpu.r[2], mox_read16(SECOND_CAMERA_Y)));
    V60_I(0x130E2E, "SUB.H #4096, r2", v60_sub16_r(cpu.r[2], 4096));
    V60_I(0x130E2F, "MOV.H r2, second_camera_scroll + 2", mox_write16(SECOND_SCROLL_Y, uint16_t(cpu.r[2])));
    V60_I(0x130E30, "MOV.W #0x08080808, layer_pages + 12", mox_write32(SHADOW_PAGES + 12, 0x08080808));
    put_shadow(0x130E31, 3, 0, 1);
    // Layer 1: the fixed table, swapped by A1y.
    V60_I(0x130E38, "MOV.W #0x13178C, r10", cpu.r[10] = PAGES_FIXED_A);
    page_at(0x130E39, 4, 9);
    swap_by(0x130E3D, 6);
    put_pages(0x130E40, 1);
    put_shadow(0x130E41, 1, 4, 6);
    V60_RET(0x130E47);

    // Mode 3's zoom step: layer 0's y shadow fixed, section_zoom stepped up
    // to at most 0x3000 and written as layer 0's x zoom, layer 1's y from
    // the zoom.
L130F00:
    V60_I(0x130F00, "MOV.W #276, r0", cpu.r[0] = 276);
    V60_I(0x130F01, "SUB.H layer0_y_offset, r0", v60_sub16_r(cpu.r[0], mox_read16(LAYER0_Y_OFFSET)));
    V60_I(0x130F02, "MOV.H r0, layer_scroll + 6", mox_write16(SHADOW_SCROLL_X + 4, uint16_t(cpu.r[0])));
    V60_I(0x130F03, "MOV.H section_zoom, r0", v60_set16(cpu.r[0], mox_read16(SECTION_ZOOM)));
    V60_I(0x130F04, "MOVZ.BH section_zoom_step, r1", v60_set16(cpu.r[1], mox_read8(SECTION_ZOOM_STEP)));
    V60_I(0x130F05, "ADD.H r1, r0", v60_add16_r(cpu.r[0], cpu.r[1]));
    V60_I(0x130F06, "CMP.H #0x3000, r0", v60_cmp16(cpu.r[0], 0x3000));
    V60_B(0x130F07, BLE, L130F09);
    V60_I(0x130F08, "MOV.H #0x3000, r0", v60_set16(cpu.r[0], 0x3000));
L130F09:
    V60_I(0x130F09, "MOV.H r0, section_zoom", mox_write16(SECTION_ZOOM, uint16_t(cpu.r[0])));
    V60_I(0x130F0A, "SHL.H #-4, r0", v60_shl16_r(cpu.r[0], -4));
    V60_I(0x130F0B, "MOV.H r0, 0x20B050", mox_write16(SHADOW_LAYER0_ZOOM, uint16_t(cpu.r[0])));
    V60_I(0x130F0C, "SUB.H #341, r0", v60_sub16_r(cpu.r[0], 341));
    V60_I(0x130F0D, "SHL.H #-4, r0", v60_shl16_r(cpu.r[0], -4));
    V60_I(0x130F0E, "ADD.H layer1_y_offset, r0", v60_add16_r(cpu.r[0], mox_read16(LAYER1_Y_OFFSET)));
    V60_I(0x130F0F, "MOV.H r0, layer_scroll_now + 6", mox_write16(NOW_L1Y, uint16_t(cpu.r[0])));
    V60_I(0x130F10, "MOVZ.BW r0, r1", cpu.r[1] = cpu.r[0] & 0xFF);
    V60_I(0x130F11, "SHL.W #16, r1", v60_shl32_r(cpu.r[1], 16));
    V60_I(0x130F12, "MOV.W r1, 0x20B01C", mox_write32(SHADOW_SCROLL_X + 10, cpu.r[1]));
    V60_I(0x130F13, "MOV.W 0x13178C, layer_pages + 4", v60_move32(SHADOW_PAGES + 4, PAGES_FIXED_A));
    V60_I(0x130F14, "OR.W #4, frame_request_bits", v60_or32_m(FRAME_REQUEST_BITS, 4));
    V60_RET(0x130F15);

    // Mode 4: both layers follow the camera, layer 1 with its offsets; layer
    // 3 copies layer 0.
L130F20:
    layer0_now(0x130F20, CAMERA_X, 4096);
    V60_I(0x130F28, "MOV.W r0, r2", cpu.r[2] = cpu.r[0]);
    V60_I(0x130F29, "ADD.H layer1_x_offset, r2", v60_add16_r(cpu.r[2], mox_read16(LAYER1_X_OFFSET)));
    V60_I(0x130F2A, "MOV.H r2, layer_scroll_now + 2", mox_write16(NOW_L1X, uint16_t(cpu.r[2])));
    V60_I(0x130F2B, "MOV.W r1, r2", cpu.r[2] = cpu.r[1]);
    V60_I(0x130F2C, "ADD.H layer1_y_offset, r2", v60_add16_r(cpu.r[2], mox_read16(LAYER1_Y_OFFSET)));
    V60_I(0x130F2D, "MOV.H r2, layer_scroll_now + 6", mox_write16(NOW_L1Y, uint16_t(cpu.r[2])));
    // y0 = A0y - layer0_y_offset, y1 = A1y - layer0_y_offset.
    V60_I(0x130F2F, "SUB.H layer0_y_offset, r5", v60_sub16_r(cpu.r[5], mox_read16(LAYER0_Y_OFFSET)));
    V60_I(0x130F30, "SUB.H layer0_y_offset, r6", v60_sub16_r(cpu.r[6], mox_read16(LAYER0_Y_OFFSET)));
    stage_layer(0x130F31, 0, PAGES_LAYER0, false, 3, 5);
    V60_I(0x130F42, "MOV.H r0, layer_scroll + 26", mox_write16(SHADOW_SCROLL_X + 24, uint16_t(cpu.r[0])));
    V60_I(0x130F43, "MOV.H r1, layer_scroll + 30", mox_write16(SHADOW_SCROLL_X + 28, uint16_t(cpu.r[1])));
    stage_layer(0x130F44, 1, PAGES_LAYER1, false, 4, 6);
    V60_RET(0x130F55);

    // Mode 5: layer 1 at A0y + layer0_y_offset, layer 0 a bob below it,
    // layer 2 from layer 1's values.
L130F60:
    half_now(0x130F60);
    V60_I(0x130F71, "ADD.H layer0_y_offset, r5", v60_add16_r(cpu.r[5], mox_read16(LAYER0_Y_OFFSET)));
    stage_layer(0x130F72, 1, PAGES_LAYER1, false, 3, 5);
    add_bob(0x130F83, 5);
    stage_layer(0x130F85, 0, PAGES_LAYER0, false, 3, 5);
    stage_layer(0x130F96, 2, PAGES_FROM_STAGE_9, true, 4, 6);
    V60_RET(0x130FA7);

    // Mode 6: mode 7, then layer 1 from the second camera's scroll of two
    // updates before, with the bob offset.
L130FB0:
    V60_CALL(0x130FB0, v60_made_return(0x130D20, 1), sub_131266);
    V60_I(0x130FB5, "MOV.H second_camera_scroll + 4, r3", v60_set16(cpu.r[3], mox_read16(SECOND_PREVIOUS_X)));
    V60_I(0x130FB6, "MOV.H second_camera_scroll + 6, r4", v60_set16(cpu.r[4], mox_read16(SECOND_PREVIOUS_Y)));
    V60_I(0x130FB7, "MOV.W second_camera_scroll, second_camera_scroll + 4",
          v60_move32(SECOND_PREVIOUS_X, SECOND_SCROLL_X));
    add_bob(0x130FB8, 4);
    stage_layer(0x130FBA, 1, PAGES_LAYER1, false, 3, 4);
    V60_RET(0x130FCB);

    // Mode 8: the second camera drives everything and becomes the camera.
L130FD0:
    V60_I(0x130FD0, "MOV.H second_camera_x, r0", v60_set16(cpu.r[0], mox_read16(SECOND_CAMERA_X)));
    V60_I(0x130FD1, "MOV.H r0, camera_x", mox_write16(CAMERA_X, uint16_t(cpu.r[0])));
    layer0_now(0x130FD2, SECOND_CAMERA_X, 3584);
    three_quarters(0x130FDA, 0, LAYER1_X_OFFSET, NOW_L1X);
    half_plus(0x130FDF, 1, LAYER1_Y_OFFSET, NOW_L1Y);
    V60_I(0x130FE3, "MOV.W #0x1318A4, r10", cpu.r[10] = PAGES_MODE8_LAYER0);
    page_at(0x130FE4, 5, 8);
    put_pages(0x130FE8, 0);
    put_shadow(0x130FE9, 0, 3, 5);
    V60_I(0x130FEF, "MOV.W 0x131834, layer_pages + 4", v60_move32(SHADOW_PAGES + 4, PAGE_MODE8_LAYER1));
    V60_I(0x130FF0, "MOV.H #48, layer_scroll + 10", mox_write16(SHADOW_SCROLL_X + 8, 48));
    V60_I(0x130FF1, "MOV.H #80, layer_scroll + 14", mox_write16(SHADOW_SCROLL_X + 12, 80));
    V60_I(0x130FF2, "MOV.W #0x131858, r10", cpu.r[10] = PAGES_MODE8_LAYER2);
    page_at(0x130FF3, 6, 8);
    put_pages(0x130FF7, 2);
    put_shadow(0x130FF8, 2, 4, 6);
    V60_RET(0x130FFE);

    // Mode 9: layer 1 at half the camera; its values reach layer 2.
L131010:
    half_now(0x131010);
    V60_I(0x131021, "SUB.H layer0_y_offset, r5", v60_sub16_r(cpu.r[5], mox_read16(LAYER0_Y_OFFSET)));
    stage_layer(0x131022, 0, PAGES_LAYER0, false, 3, 5);
    stage_layer(0x131033, 2, PAGES_FROM_STAGE_9, true, 4, 6);
    V60_RET(0x131044);
}

// Modes 6 and 7 with the second camera: layer 1's x and y are a quarter of
// the camera plus a quarter of the second camera; layer 2 takes them with a
// fixed page word.
V60_ENTRY(sub_131266) {
    layer0_now(0x131266, CAMERA_X, 4096);
    V60_I(0x13126E, "MOV.H second_camera_x, r2", v60_set16(cpu.r[2], mox_read16(SECOND_CAMERA_X)));
    V60_I(0x13126F, "SUB.H #4096, r2", v60_sub16_r(cpu.r[2], 4096));
    V60_I(0x131270, "MOV.H r2, second_camera_scroll", mox_write16(SECOND_SCROLL_X, uint16_t(cpu.r[2])));
    V60_I(0x131271, "SHA.H #-2, r2", v60_sha16_r(cpu.r[2], -2));
    V60_I(0x131272, "ADD.H layer1_x_offset, r2", v60_add16_r(cpu.r[2], mox_read16(LAYER1_X_OFFSET)));
    V60_I(0x131273, "MOV.W r0, r10", cpu.r[10] = cpu.r[0]);
    V60_I(0x131274, "SHA.H #-2, r10", v60_sha16_r(cpu.r[10], -2));
    V60_I(0x131275, "ADD.H r10, r2", v60_add16_r(cpu.r[2], cpu.r[10]));
    V60_I(0x131276, "MOV.H r2, layer_scroll_now + 2", mox_write16(NOW_L1X, uint16_t(cpu.r[2])));
    V60_I(0x131277, "MOV.H second_camera_y, r2", v60_set16(cpu.r[2], mox_read16(SECOND_CAMERA_Y)));
    V60_I(0x131278, "SUB.H #4096, r2", v60_sub16_r(cpu.r[2], 4096));
    V60_I(0x131279, "MOV.H r2, second_camera_scroll + 2", mox_write16(SECOND_SCROLL_Y, uint16_t(cpu.r[2])));
    V60_I(0x13127A, "SHA.H #-2, r2", v60_sha16_r(cpu.r[2], -2));
    V60_I(0x13127B, "MOV.W r1, r10", cpu.r[10] = cpu.r[1]);
    V60_I(0x13127C, "SHA.H #-2, r10", v60_sha16_r(cpu.r[10], -2));
    V60_I(0x13127D, "ADD.H r10, r2", v60_add16_r(cpu.r[2], cpu.r[10]));
    V60_I(0x13127E, "ADD.H layer1_y_offset, r2", v60_add16_r(cpu.r[2], mox_read16(LAYER1_Y_OFFSET)));
    V60_I(0x13127F, "MOV.H r2, layer_scroll_now + 6", mox_write16(NOW_L1Y, uint16_t(cpu.r[2])));
    V60_I(0x131281, "SUB.H layer0_y_offset, r5", v60_sub16_r(cpu.r[5], mox_read16(LAYER0_Y_OFFSET)));
    stage_layer(0x131282, 0, PAGES_LAYER0, false, 3, 5);
    add_bob(0x131293, 6);  // y1 = A1y + bob_offset_previous
    V60_I(0x131295, "MOV.W 0x131838, r2", cpu.r[2] = mox_read32(PAGE_MODE7_LAYER2));
    swap_by(0x131296, 6);
    put_pages(0x131299, 2);
    put_shadow(0x13129A, 2, 4, 6);
    V60_RET(0x1312A0);
}
