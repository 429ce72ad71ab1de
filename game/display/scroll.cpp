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

constexpr uint32_t GAME_FLAGS = 0x20AC03;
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
constexpr uint32_t MODE_TABLE = 0x130D47;       // 11 branch slots
constexpr uint32_t MODE_COUNT = 11;

// Page tables: pointers per stage to 8 page words, or 8 page words.
constexpr uint32_t PAGES_LAYER0 = 0x131548, PAGES_LAYER1 = 0x1315D0, PAGES_FROM_STAGE_9 = 0x131658;
constexpr uint32_t PAGES_FIXED_A = 0x13178C, PAGES_MODE8_LAYER2 = 0x131858, PAGES_MODE8_LAYER0 = 0x1318A4;
constexpr uint32_t PAGE_MODE8_LAYER1 = 0x131834, PAGE_MODE7_LAYER2 = 0x131838;

uint32_t &reg(unsigned n) { return cpu.r[n]; }

// ---- one guest instruction each, on the low halfword of a register

void mov_h(uint32_t pc, unsigned r, uint32_t address) {  // MOV.H address, r
    v60_tick(pc);
    v60_set16(reg(r), mox_read16(address));
}
void st_h(uint32_t pc, unsigned r, uint32_t address) {  // MOV.H r, address
    v60_tick(pc);
    mox_write16(address, uint16_t(reg(r)));
}
void mov_r(uint32_t pc, unsigned d, unsigned s) {  // MOV.W s, d
    v60_tick(pc);
    reg(d) = reg(s);
}
void sub_i(uint32_t pc, unsigned r, uint16_t value) {  // SUB.H #value, r
    v60_tick(pc);
    v60_set16(reg(r), v60_sub16(reg(r), value));
}
void add_i(uint32_t pc, unsigned r, uint16_t value) {  // ADD.H #value, r
    v60_tick(pc);
    v60_set16(reg(r), v60_add16(reg(r), value));
}
void add_m(uint32_t pc, unsigned r, uint32_t address) {  // ADD.H address, r
    v60_tick(pc);
    v60_set16(reg(r), v60_add16(reg(r), mox_read16(address)));
}
void sub_m(uint32_t pc, unsigned r, uint32_t address) {  // SUB.H address, r
    v60_tick(pc);
    v60_set16(reg(r), v60_sub16(reg(r), mox_read16(address)));
}
void add_r(uint32_t pc, unsigned d, unsigned s) {  // ADD.H s, d
    v60_tick(pc);
    v60_set16(reg(d), v60_add16(reg(d), reg(s)));
}
void mul3(uint32_t pc, unsigned r) {  // MUL.H #3, r
    v60_tick(pc);
    v60_set16(reg(r), reg(r) * 3);
}
void sha(uint32_t pc, unsigned r, unsigned shift) {  // SHA.H #-shift, r
    v60_tick(pc);
    v60_set16(reg(r), uint32_t(int32_t(int16_t(uint16_t(reg(r)))) >> shift));
}
void and_i(uint32_t pc, unsigned r, uint16_t mask) {  // AND.H #mask, r
    v60_tick(pc);
    v60_set16(reg(r), v60_and16(reg(r), mask));
}
// MOVS.BH address, r10; ADD.H r10, r: a signed byte added.
void add_byte(uint32_t pc, unsigned r, uint32_t address) {
    v60_tick(pc);
    v60_set16(reg(10), v60_sx8(mox_read8(address)));
    add_r(pc + 1, r, 10);
}

// ---- pages and shadows

// r10 = the 8-word page table of stage_number in a table of pointers; with
// from_stage_9 the index is (stage_number - 9) as a byte.
void stage_table(uint32_t pc, uint32_t pointers, bool from_stage_9) {
    v60_tick(pc);  // MOVZ.BW stage_number, r10
    reg(10) = mox_read8(STAGE_NUMBER);
    if (from_stage_9) {
        v60_tick(pc + 1);  // SUB.B #9, r10
        v60_set8(reg(10), v60_sub8(reg(10), 9));
        reg(10) &= 0xFF;
    }
    v60_tick(pc + 2);  // MOV.W pointers[r10 x 4], r10
    reg(10) = mox_read32(pointers + 4 * reg(10));
}

// r2 = word ((coordinate >> shift) & 7) of the 8-word table at r10 (the
// coordinate's halfword taken unsigned).
void page_at(uint32_t pc, unsigned coordinate, unsigned shift) {
    v60_tick(pc);  // MOVZ.HW coordinate, r2
    reg(2) = reg(coordinate) & 0xFFFF;
    v60_tick(pc + 1);  // SHR.W #shift, r2
    reg(2) >>= shift;
    v60_tick(pc + 2);  // AND.W #7, r2
    reg(2) = v60_and32(reg(2), 7);
    v60_tick(pc + 3);  // MOV.W [r10](r2 x 4), r2
    reg(2) = mox_read32(reg(10) + 4 * reg(2));
}

// The halves of the page word in r2 exchanged when bit 8 of y is set.
void swap_by(uint32_t pc, unsigned y) {
    v60_tick(pc);  // TEST1 #8, y
    v60_test32(reg(y) & 0x100);
    v60_tick(pc + 1);  // BE pc + 3
    if (cpu.z) return;
    v60_tick(pc + 2);  // ROT.W #16, r2
    reg(2) = v60_rot_value(reg(2), 16, 32);
}

void put_pages(uint32_t pc, unsigned layer) {  // MOV.W r2, pages(layer)
    v60_tick(pc);
    mox_write32(SHADOW_PAGES + 4 * layer, reg(2));
}

// shadow(layer) = (x & 0x1FF, y & 0xFF); r0 and r1 hold the masked values.
void put_shadow(uint32_t pc, unsigned layer, unsigned x, unsigned y) {
    mov_r(pc, 0, x);
    and_i(pc + 1, 0, 0x1FF);
    if (y != 1) mov_r(pc + 2, 1, y);
    and_i(pc + 3, 1, 0xFF);
    st_h(pc + 4, 0, SHADOW_SCROLL_X + 8 * layer);
    st_h(pc + 5, 1, SHADOW_SCROLL_X + 8 * layer + 4);
}

// A page word from a stage table chosen by x, swapped by y, into pages(layer).
void stage_pages(uint32_t pc, unsigned layer, uint32_t pointers, bool from_stage_9, unsigned x, unsigned y) {
    stage_table(pc, pointers, from_stage_9);
    page_at(pc + 3, x, 9);
    swap_by(pc + 7, y);
    put_pages(pc + 10, layer);
}

// ---- this update's values

// L0x = camera x - 4096 and L0y = camera y - y_base, the camera used kept as
// the scroll camera; leaves L0x in r0 and L0y in r1.
void layer0_now(uint32_t pc, uint32_t camera_x, uint32_t camera_y, uint16_t y_base) {
    mov_h(pc, 0, camera_x);
    st_h(pc + 1, 0, SCROLL_CAMERA_X);
    sub_i(pc + 2, 0, 4096);
    st_h(pc + 3, 0, NOW_L0X);
    mov_h(pc + 4, 1, camera_y);
    st_h(pc + 5, 1, SCROLL_CAMERA_Y);
    sub_i(pc + 6, 1, y_base);
    st_h(pc + 7, 1, NOW_L0Y);
}

// L1 = (value x 3) >> 2 (+ offset) from register r into now.
void three_quarters(uint32_t pc, unsigned r, uint32_t offset, uint32_t now) {
    mov_r(pc, 2, r);
    mul3(pc + 1, 2);
    sha(pc + 2, 2, 2);
    if (offset) add_m(pc + 3, 2, offset);
    st_h(pc + 4, 2, now);
}

// L1 = (value >> 1) + offset from register r into now.
void half_plus(uint32_t pc, unsigned r, uint32_t offset, uint32_t now) {
    mov_r(pc, 2, r);
    sha(pc + 1, 2, 1);
    add_m(pc + 2, 2, offset);
    st_h(pc + 3, 2, now);
}

// The modes' code, in guest order after the branch slots.
void mode_three_quarters(uint32_t pc, bool flag_shift, bool copy_to_layer3);
void mode_second_camera(uint32_t pc);
void mode_zoom();
void mode_follow(uint32_t pc);
void mode_half_bob(uint32_t pc);
void mode_second_camera_bob(uint32_t pc);
void mode_second_camera_only(uint32_t pc);
void mode_half(uint32_t pc);

}  // namespace

// The scroll update: the older values into r3-r6, this update's values
// become the applied ones, then the mode of scroll_mode (0-10).
V60_ENTRY(sub_130D20) {
    for (unsigned k = 0; k < 4; k++) {
        v60_tick(0x130D20 + k);  // MOVZ.HW layer_scroll_applied + 2k, r(3 + k)
        reg(3 + k) = mox_read16(APPLIED + 2 * k);
    }
    v60_tick(0x130D24);  // MOV.W layer_scroll_now, layer_scroll_applied
    mox_write32(APPLIED, mox_read32(NOW_L0X));
    v60_tick(0x130D2C);
    mox_write32(APPLIED + 4, mox_read32(NOW_L0Y));
    v60_tick(0x130D34);  // MOVZ.BW scroll_mode, r2
    reg(2) = mox_read8(SCROLL_MODE);
    V60_JMP_AT(0x130D39, v60_slot(0x130D39, MODE_TABLE, reg(2), MODE_COUNT));
}

// ---- the branch slots of the scroll modes

V60_ENTRY(sub_130D47) { v60_tick(0x130D47); mode_three_quarters(0x130D68, true, false); }
V60_ENTRY(sub_130D4A) { v60_tick(0x130D4A); mode_three_quarters(0x130DB0, false, true); }
V60_ENTRY(sub_130D4D) { v60_tick(0x130D4D); mode_second_camera(0x130E00); }
V60_ENTRY(sub_130D50) { v60_tick(0x130D50); mode_zoom(); }
V60_ENTRY(sub_130D53) { v60_tick(0x130D53); mode_follow(0x130F20); }
V60_ENTRY(sub_130D56) { v60_tick(0x130D56); mode_half_bob(0x130F60); }
V60_ENTRY(sub_130D59) { v60_tick(0x130D59); mode_second_camera_bob(0x130FB0); }
V60_ENTRY(sub_130D5C) { V60_JMP(0x130D5C, sub_131266); }
V60_ENTRY(sub_130D5F) { v60_tick(0x130D5F); mode_second_camera_only(0x130FD0); }
V60_ENTRY(sub_130D62) { v60_tick(0x130D62); mode_half(0x131010); }
V60_ENTRY(sub_130D65) { v60_tick(0x130D65); mode_three_quarters(0x130D68, true, false); }

namespace {

// ---- the modes

// Modes 0, 1 and 10: layer 1 at three quarters of the camera's x.
void mode_three_quarters(uint32_t pc, bool flag_shift, bool copy_to_layer3) {
    layer0_now(pc, CAMERA_X, CAMERA_Y, 4096);
    three_quarters(pc + 8, 0, LAYER1_X_OFFSET, NOW_L1X);
    mov_h(pc + 13, 2, LAYER1_Y_OFFSET);
    st_h(pc + 14, 2, NOW_L1Y);
    mov_r(pc + 15, 1, 5);  // y0 = A0y - layer0_y_offset
    sub_m(pc + 16, 1, LAYER0_Y_OFFSET);
    stage_pages(pc + 17, 0, PAGES_LAYER0, false, 3, 1);
    mov_r(pc + 28, 0, 3);
    and_i(pc + 29, 0, 0x1FF);
    and_i(pc + 30, 1, 0xFF);
    if (flag_shift) {
        v60_tick(pc + 31);  // TEST1 #1, game_flags
        v60_test8(mox_read8(GAME_FLAGS) & 2);
        v60_tick(pc + 32);  // BE pc + 35
        if (!cpu.z) {
            add_i(pc + 33, 0, 160);
            add_i(pc + 34, 1, 112);
        }
    }
    st_h(pc + 35, 0, SHADOW_SCROLL_X);
    st_h(pc + 36, 1, SHADOW_SCROLL_X + 4);
    if (copy_to_layer3) {
        st_h(pc + 37, 0, SHADOW_SCROLL_X + 24);
        st_h(pc + 38, 1, SHADOW_SCROLL_X + 28);
    }
    stage_pages(pc + 39, 1, PAGES_LAYER1, false, 4, 6);
    put_shadow(pc + 50, 1, 4, 6);
    V60_RET(pc + 56);
}

// Mode 2: layer 1 at three quarters of the second camera, layer 3 from the
// second camera's scroll of two updates before.
void mode_second_camera(uint32_t pc) {
    layer0_now(pc, CAMERA_X, CAMERA_Y, 4096);
    mov_h(pc + 8, 10, SECOND_CAMERA_X);
    sub_i(pc + 9, 10, 4096);
    three_quarters(pc + 10, 10, 0, NOW_L1X);
    mov_h(pc + 15, 10, SECOND_CAMERA_Y);
    sub_i(pc + 16, 10, 4096);
    three_quarters(pc + 17, 10, 0, NOW_L1Y);
    // Layer 0: pages never swapped.
    stage_table(pc + 23, PAGES_LAYER0, false);
    page_at(pc + 26, 3, 9);
    put_pages(pc + 30, 0);
    mov_r(pc + 31, 1, 5);
    sub_m(pc + 32, 1, LAYER0_Y_OFFSET);
    put_shadow(pc + 33, 0, 3, 1);
    // Layer 3: the second camera's scroll moves one copy on.
    mov_h(pc + 39, 0, SECOND_PREVIOUS_X);  // u
    mov_h(pc + 40, 1, SECOND_PREVIOUS_Y);  // v
    v60_tick(pc + 41);  // MOV.W second_camera_scroll, its previous copies
    mox_write32(SECOND_PREVIOUS_X, mox_read32(SECOND_SCROLL_X));
    mov_h(pc + 42, 2, SECOND_CAMERA_X);
    sub_i(pc + 43, 2, 4096);
    st_h(pc + 44, 2, SECOND_SCROLL_X);
    mov_h(pc + 45, 2, SECOND_CAMERA_Y);
    sub_i(pc + 46, 2, 4096);
    st_h(pc + 47, 2, SECOND_SCROLL_Y);
    v60_tick(pc + 48);  // MOV.W #0x08080808, pages(3)
    mox_write32(SHADOW_PAGES + 12, 0x08080808);
    put_shadow(pc + 49, 3, 0, 1);
    // Layer 1: the fixed table, swapped by A1y.
    v60_tick(pc + 56);  // MOV.W #0x13178C, r10
    reg(10) = PAGES_FIXED_A;
    page_at(pc + 57, 4, 9);
    swap_by(pc + 61, 6);
    put_pages(pc + 64, 1);
    put_shadow(pc + 65, 1, 4, 6);
    V60_RET(pc + 71);
}

// Mode 3's zoom step: layer 0's y shadow fixed, section_zoom stepped up to at
// most 0x3000 and written as layer 0's x zoom, layer 1's y from the zoom.
void mode_zoom() {
    v60_tick(0x130F00);  // MOV.W #276, r0
    reg(0) = 276;
    sub_m(0x130F01, 0, LAYER0_Y_OFFSET);
    st_h(0x130F02, 0, SHADOW_SCROLL_X + 4);
    mov_h(0x130F03, 0, SECTION_ZOOM);
    v60_tick(0x130F04);  // MOVZ.BH section_zoom_step, r1
    v60_set16(reg(1), mox_read8(SECTION_ZOOM_STEP));
    add_r(0x130F05, 0, 1);
    v60_tick(0x130F06);  // CMP.H #0x3000, r0
    v60_cmp16(reg(0), 0x3000);
    v60_tick(0x130F07);  // BLE 130F09
    if (!v60_le()) {
        v60_tick(0x130F08);  // MOV.H #0x3000, r0
        v60_set16(reg(0), 0x3000);
    }
    st_h(0x130F09, 0, SECTION_ZOOM);
    v60_tick(0x130F0A);  // SHR.H #4, r0
    v60_set16(reg(0), (reg(0) & 0xFFFF) >> 4);
    st_h(0x130F0B, 0, SHADOW_LAYER0_ZOOM);
    sub_i(0x130F0C, 0, 341);
    v60_tick(0x130F0D);  // SHR.H #4, r0
    v60_set16(reg(0), (reg(0) & 0xFFFF) >> 4);
    add_m(0x130F0E, 0, LAYER1_Y_OFFSET);
    st_h(0x130F0F, 0, NOW_L1Y);
    v60_tick(0x130F10);  // MOVZ.BW r0, r1
    reg(1) = reg(0) & 0xFF;
    v60_tick(0x130F11);  // SHL.W #16, r1
    reg(1) <<= 16;
    v60_tick(0x130F12);  // MOV.W r1, 0x20B01C: y fraction 0, y scroll the low byte
    mox_write32(SHADOW_SCROLL_X + 10, reg(1));
    v60_tick(0x130F13);  // MOV.W 0x13178C, pages(1)
    mox_write32(SHADOW_PAGES + 4, mox_read32(PAGES_FIXED_A));
    v60_tick(0x130F14);  // OR.W #4, frame_request_bits
    mox_write32(FRAME_REQUEST_BITS, v60_or32(mox_read32(FRAME_REQUEST_BITS), 4));
    V60_RET(0x130F15);
}

// Mode 4: both layers follow the camera, layer 1 with its offsets; layer 3
// copies layer 0.
void mode_follow(uint32_t pc) {
    layer0_now(pc, CAMERA_X, CAMERA_Y, 4096);
    mov_r(pc + 8, 2, 0);
    add_m(pc + 9, 2, LAYER1_X_OFFSET);
    st_h(pc + 10, 2, NOW_L1X);
    mov_r(pc + 11, 2, 1);
    add_m(pc + 12, 2, LAYER1_Y_OFFSET);
    st_h(pc + 13, 2, NOW_L1Y);
    sub_m(pc + 15, 5, LAYER0_Y_OFFSET);  // y0 = A0y - layer0_y_offset, y1 = A1y - it

    sub_m(pc + 16, 6, LAYER0_Y_OFFSET);
    stage_pages(pc + 17, 0, PAGES_LAYER0, false, 3, 5);
    put_shadow(pc + 28, 0, 3, 5);
    st_h(pc + 34, 0, SHADOW_SCROLL_X + 24);
    st_h(pc + 35, 1, SHADOW_SCROLL_X + 28);
    stage_pages(pc + 36, 1, PAGES_LAYER1, false, 4, 6);
    put_shadow(pc + 47, 1, 4, 6);
    V60_RET(pc + 53);
}

// Modes 5 and 9: layer 1 at half the camera; its values reach layer 2.
void half_now(uint32_t pc) {
    layer0_now(pc, CAMERA_X, CAMERA_Y, 4096);
    half_plus(pc + 8, 0, LAYER1_X_OFFSET, NOW_L1X);
    half_plus(pc + 12, 1, LAYER1_Y_OFFSET, NOW_L1Y);
}

void mode_half_bob(uint32_t pc) {
    half_now(pc);
    add_m(pc + 17, 5, LAYER0_Y_OFFSET);  // y = A0y + layer0_y_offset
    stage_pages(pc + 18, 1, PAGES_LAYER1, false, 3, 5);
    put_shadow(pc + 29, 1, 3, 5);
    add_byte(pc + 35, 5, BOB_OFFSET_PREVIOUS);  // y' = y + bob_offset_previous
    stage_pages(pc + 37, 0, PAGES_LAYER0, false, 3, 5);
    put_shadow(pc + 48, 0, 3, 5);
    stage_pages(pc + 54, 2, PAGES_FROM_STAGE_9, true, 4, 6);
    put_shadow(pc + 65, 2, 4, 6);
    V60_RET(pc + 71);
}

void mode_half(uint32_t pc) {
    half_now(pc);
    sub_m(pc + 17, 5, LAYER0_Y_OFFSET);  // y0 = A0y - layer0_y_offset
    stage_pages(pc + 18, 0, PAGES_LAYER0, false, 3, 5);
    put_shadow(pc + 29, 0, 3, 5);
    stage_pages(pc + 35, 2, PAGES_FROM_STAGE_9, true, 4, 6);
    put_shadow(pc + 46, 2, 4, 6);
    V60_RET(pc + 52);
}

// Mode 8: the second camera drives everything and becomes the camera.
void mode_second_camera_only(uint32_t pc) {
    mov_h(pc, 0, SECOND_CAMERA_X);
    st_h(pc + 1, 0, CAMERA_X);
    layer0_now(pc + 2, SECOND_CAMERA_X, SECOND_CAMERA_Y, 3584);
    three_quarters(pc + 10, 0, LAYER1_X_OFFSET, NOW_L1X);
    half_plus(pc + 15, 1, LAYER1_Y_OFFSET, NOW_L1Y);
    v60_tick(pc + 19);  // MOV.W #0x1318A4, r10
    reg(10) = PAGES_MODE8_LAYER0;
    page_at(pc + 20, 5, 8);
    put_pages(pc + 24, 0);
    put_shadow(pc + 25, 0, 3, 5);
    v60_tick(pc + 31);  // MOV.W 0x131834, pages(1)
    mox_write32(SHADOW_PAGES + 4, mox_read32(PAGE_MODE8_LAYER1));
    v60_tick(pc + 32);  // MOV.H #48, shadow(1) x
    mox_write16(SHADOW_SCROLL_X + 8, 48);
    v60_tick(pc + 33);  // MOV.H #80, shadow(1) y
    mox_write16(SHADOW_SCROLL_X + 12, 80);
    v60_tick(pc + 34);  // MOV.W #0x131858, r10
    reg(10) = PAGES_MODE8_LAYER2;
    page_at(pc + 35, 6, 8);
    put_pages(pc + 39, 2);
    put_shadow(pc + 40, 2, 4, 6);
    V60_RET(pc + 46);
}

}  // namespace

// Modes 6 and 7 with the second camera: layer 1's x and y are a quarter of
// the camera plus a quarter of the second camera; layer 2 takes them with a
// fixed page word.
V60_ENTRY(sub_131266) {
    layer0_now(0x131266, CAMERA_X, CAMERA_Y, 4096);
    mov_h(0x13126E, 2, SECOND_CAMERA_X);
    sub_i(0x13126F, 2, 4096);
    st_h(0x131270, 2, SECOND_SCROLL_X);
    sha(0x131271, 2, 2);
    add_m(0x131272, 2, LAYER1_X_OFFSET);
    mov_r(0x131273, 10, 0);
    sha(0x131274, 10, 2);
    add_r(0x131275, 2, 10);
    st_h(0x131276, 2, NOW_L1X);
    mov_h(0x131277, 2, SECOND_CAMERA_Y);
    sub_i(0x131278, 2, 4096);
    st_h(0x131279, 2, SECOND_SCROLL_Y);
    sha(0x13127A, 2, 2);
    mov_r(0x13127B, 10, 1);
    sha(0x13127C, 10, 2);
    add_r(0x13127D, 2, 10);
    add_m(0x13127E, 2, LAYER1_Y_OFFSET);
    st_h(0x13127F, 2, NOW_L1Y);
    sub_m(0x131281, 5, LAYER0_Y_OFFSET);  // y0 = A0y - layer0_y_offset
    stage_pages(0x131282, 0, PAGES_LAYER0, false, 3, 5);
    put_shadow(0x13128D, 0, 3, 5);
    add_byte(0x131293, 6, BOB_OFFSET_PREVIOUS);  // y1 = A1y + bob_offset_previous
    v60_tick(0x131295);  // MOV.W 0x131838, r2
    reg(2) = mox_read32(PAGE_MODE7_LAYER2);
    swap_by(0x131296, 6);
    put_pages(0x131299, 2);
    put_shadow(0x13129A, 2, 4, 6);
    V60_RET(0x1312A0);
}

namespace {

// Mode 6: mode 7, then layer 1 from the second camera's scroll of two
// updates before, with the bob offset.
void mode_second_camera_bob(uint32_t pc) {
    V60_CALL(pc, pc + 5, sub_131266);
    mov_h(pc + 5, 3, SECOND_PREVIOUS_X);  // u
    mov_h(pc + 6, 4, SECOND_PREVIOUS_Y);  // v
    v60_tick(pc + 7);  // MOV.W second_camera_scroll, its previous copies
    mox_write32(SECOND_PREVIOUS_X, mox_read32(SECOND_SCROLL_X));
    add_byte(pc + 8, 4, BOB_OFFSET_PREVIOUS);
    stage_pages(pc + 10, 1, PAGES_LAYER1, false, 3, 4);
    put_shadow(pc + 21, 1, 3, 4);
    V60_RET(pc + 27);
}

}  // namespace
