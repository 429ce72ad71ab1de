// The layer services of the stage frame scripts: layer 3's pages cycled by
// the camera or taken from layer 0's applied scroll, the players' drift and
// layer 0's wobble and their rest values, and the stage map ring's patch.
#include "game/scenes/framework.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_10446F);  // below

namespace {

// Layer 3's pages from layer 0's applied scroll x / 512, the table in r10
// (r11 while the span window's shape is 7), halves swapped when bit 8 of
// its scroll y is set; from `entry` (0x104461 first sets the tables).
void layer3_pages(uint32_t entry) {
    if (entry == 0x104461) {
        V60_I(0x104461, "MOV.W #0x10522E, r10", cpu.r[10] = LAYER3_PAGE_TABLES + 0x20);
        V60_I(0x104462, "MOV.W #0x10523E, r11", cpu.r[11] = LAYER3_PAGE_TABLES + 0x30);
    }
    V60_I(0x10446F, "MOVZ.HW 0x20AE18, r0", cpu.r[0] = mox_read16(LAYER0_X_APPLIED));
    V60_I(0x104470, "MOVZ.HW 0x20AE1C, r1", cpu.r[1] = mox_read16(LAYER0_Y_APPLIED));
    V60_I(0x104471, "SHL.W #-9, r0", v60_shl32_r(cpu.r[0], -9));
    V60_I(0x104472, "AND.W #7, r0", v60_and32_r(cpu.r[0], 7));
    V60_I(0x104473, "CMP.B #7, 0x209F9C", v60_cmp8(mox_read8(SPAN_WINDOW + SPAN_SHAPE), SPAN_SECOND_TABLE));
    V60_B(0x104474, BE, L104477);
    V60_I(0x104475, "MOV.W [r10](r0 x 4), r2", cpu.r[2] = mox_read32(cpu.r[10] + 4 * cpu.r[0]));
    V60_BR(0x104476, L104478);
L104477:
    V60_I(0x104477, "MOV.W [r11](r0 x 4), r2", cpu.r[2] = mox_read32(cpu.r[11] + 4 * cpu.r[0]));
L104478:
    V60_I(0x104478, "TEST1 #8, r1", v60_test1_r(cpu.r[1], 8));
    V60_B(0x104479, BE, L10447B);
    V60_I(0x10447A, "ROT.W #16, r2", v60_rot32_r(cpu.r[2], 16));
L10447B:
    V60_I(0x10447B, "MOV.W r2, 0x20B04C", mox_write32(LAYER3_PAGES, cpu.r[2]));
    V60_I(0x10447C, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_RET(0x10447D);
}

}  // namespace

// Layer 3's pages cycled (pages 8-15, in the upper byte below camera_x 4608)
// every effect_index frames, the divider then 1; none from camera_x 5120.
// Changes r0.
V60_ENTRY(sub_104079) {
    V60_I(0x104079, "CMP.H #0x1400, camera_x", v60_cmp16(mox_read16(CAMERA_X), PAGE_CYCLE_END_X));
    V60_B(0x10407A, BLT, L10407D);
    V60_I(0x10407B, "MOV.W #0, 0x20B04C", mox_write32(LAYER3_PAGES, 0));
    V60_BR(0x10407C, L10408B);
L10407D:
    V60_I(0x10407D, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x10407E, BNE, L10408C);
    V60_I(0x10407F, "SUB.B #1, effect_index", v60_sub8_m(EFFECT_INDEX, 1));
    V60_B(0x104080, BNE, L10408C);
    V60_I(0x104081, "MOV.B #1, effect_index", mox_write8(EFFECT_INDEX, 1));
    V60_I(0x104082, "MOVZ.BW effect_timer, r0", cpu.r[0] = mox_read8(EFFECT_TIMER));
    V60_I(0x104083, "ADD.W #1, r0", v60_add32_r(cpu.r[0], 1));
    V60_I(0x104084, "AND.W #7, r0", v60_and32_r(cpu.r[0], 7));
    V60_I(0x104085, "OR.W #8, r0", v60_or32_r(cpu.r[0], 8));
    V60_I(0x104086, "MOV.B r0, effect_timer", mox_write8(EFFECT_TIMER, uint8_t(cpu.r[0])));
    V60_I(0x104087, "CMP.H #0x1200, camera_x", v60_cmp16(mox_read16(CAMERA_X), PAGE_CYCLE_LOW_X));
    V60_B(0x104088, BGE, L10408A);
    V60_I(0x104089, "SHL.W #8, r0", v60_shl32_r(cpu.r[0], 8));
L10408A:
    V60_I(0x10408A, "MOV.W r0, 0x20B04C", mox_write32(LAYER3_PAGES, cpu.r[0]));
L10408B:
    V60_I(0x10408B, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
L10408C:
    V60_RET(0x10408C);
}

// Layer 3's pages from the tables 0x10520E and 0x10521E.
V60_ENTRY(sub_1042C8) {
    V60_I(0x1042C8, "MOV.W #0x10520E, r10", cpu.r[10] = LAYER3_PAGE_TABLES);
    V60_I(0x1042C9, "MOV.W #0x10521E, r11", cpu.r[11] = LAYER3_PAGE_TABLES + 0x10);
    V60_JMP(0x1042CA, sub_10446F);
}

// Players 1 and 2 pushed left (drift -2 for 8 frames) every 8th frame, and
// layer 0's y and camera_y wobbling about 224 and 4320. Changes r0-r2.
V60_ENTRY(sub_1042D9) {
    V60_I(0x1042D9, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x1042DA, BNE, L1042E8);
    V60_I(0x1042DB, "MOVZ.BW frame_counter, r0", cpu.r[0] = mox_read8(FRAME_COUNTER));
    V60_I(0x1042DC, "AND.W #7, r0", v60_and32_r(cpu.r[0], 7));
    V60_B(0x1042DD, BNE, L1042E2);
    V60_I(0x1042DE, "MOV.H #-2, 0x20B448", mox_write16(PLAYER_RECORDS + DRIFT_SPEED, 0xFFFE));
    V60_I(0x1042DF, "MOV.B #8, 0x20B44A", mox_write8(PLAYER_RECORDS + DRIFT_FRAMES, 8));
    V60_I(0x1042E0, "MOV.H #-2, 0x20B548", mox_write16(PLAYER_RECORDS + PLAYER_RECORD_SIZE + DRIFT_SPEED, 0xFFFE));
    V60_I(0x1042E1, "MOV.B #8, 0x20B54A", mox_write8(PLAYER_RECORDS + PLAYER_RECORD_SIZE + DRIFT_FRAMES, 8));
L1042E2:
    V60_I(0x1042E2, "MOVS.BW 0x104320[r0], r1", cpu.r[1] = v60_sx8(mox_read8(WOBBLE_TABLE + cpu.r[0])));
    V60_I(0x1042E3, "MOV.W r1, r2", cpu.r[2] = cpu.r[1]);
    V60_I(0x1042E4, "ADD.H #224, r1", v60_add16_r(cpu.r[1], REST_LAYER0_Y));
    V60_I(0x1042E5, "MOV.H r1, layer_scroll_now.layer0_y", mox_write16(LAYER0_Y_NOW, uint16_t(cpu.r[1])));
    V60_I(0x1042E6, "ADD.H #4320, r2", v60_add16_r(cpu.r[2], REST_CAMERA_Y));
    V60_I(0x1042E7, "MOV.H r2, camera_y", mox_write16(CAMERA_Y, uint16_t(cpu.r[2])));
L1042E8:
    V60_RET(0x1042E8);
}

// Layer 0's y and camera_y at their rest values 224 and 4320.
V60_ENTRY(sub_104328) {
    V60_I(0x104328, "MOV.H #224, layer_scroll_now.layer0_y", mox_write16(LAYER0_Y_NOW, REST_LAYER0_Y));
    V60_I(0x104329, "MOV.H #0x10E0, camera_y", mox_write16(CAMERA_Y, REST_CAMERA_Y));
    V60_RET(0x10432A);
}

// Layer 3's pages from the tables 0x10522E and 0x10523E.
V60_ENTRY(sub_104461) { layer3_pages(0x104461); }

// Layer 3's pages from the tables in r10 and r11. Changes r0-r2.
V60_ENTRY(sub_10446F) { layer3_pages(0x10446F); }

// Layer 3's pages from the one table 0x10524E. Changes r0-r2.
V60_ENTRY(sub_1045FB) {
    V60_I(0x1045FB, "MOVZ.HW 0x20AE18, r0", cpu.r[0] = mox_read16(LAYER0_X_APPLIED));
    V60_I(0x1045FC, "MOVZ.HW 0x20AE1C, r1", cpu.r[1] = mox_read16(LAYER0_Y_APPLIED));
    V60_I(0x1045FD, "SHL.W #-9, r0", v60_shl32_r(cpu.r[0], -9));
    V60_I(0x1045FE, "AND.W #7, r0", v60_and32_r(cpu.r[0], 7));
    V60_I(0x1045FF, "MOV.W 0x10524E[r0 x 4], r2", cpu.r[2] = mox_read32(LAYER3_PAGE_TABLES + 0x40 + 4 * cpu.r[0]));
    V60_I(0x104600, "TEST1 #8, r1", v60_test1_r(cpu.r[1], 8));
    V60_B(0x104601, BE, L104603);
    V60_I(0x104602, "ROT.W #16, r2", v60_rot32_r(cpu.r[2], 16));
L104603:
    V60_I(0x104603, "MOV.W r2, 0x20B04C", mox_write32(LAYER3_PAGES, cpu.r[2]));
    V60_I(0x104604, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_RET(0x104605);
}

// 64 into r2 columns of the stage map ring, row 26 from 44 columns after the
// stream position on, each address wrapped into the ring. Changes r0, r2.
V60_ENTRY(sub_10462F) {
    V60_I(0x10462F, "MOV.W map_stream_position, r0", cpu.r[0] = mox_read32(MAP_STREAM_POSITION));
    V60_I(0x104630, "ADD.W #2842, r0", v60_add32_r(cpu.r[0], MAP_PATCH_OFFSET));
L104631:
    V60_I(0x104631, "AND.W #0x20DFFF, r0", v60_and32_r(cpu.r[0], MAP_RING_MASK));
    V60_I(0x104632, "MOV.B #64, [r0]", mox_write8(cpu.r[0], MAP_PATCH_CELL));
    V60_I(0x104633, "ADD.W #64, r0", v60_add32_r(cpu.r[0], objects::MAP_COLUMN_SIZE));
    V60_I(0x104634, "SUB.W #1, r2", v60_sub32_r(cpu.r[2], 1));
    V60_B(0x104635, BNE, L104631);
    V60_RET(0x104636);
}
