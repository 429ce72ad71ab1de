// Services of the stage set-up: the palette upload queue rebuilt from the
// palette slots in use, an object handler that does nothing, tile page 32
// filled with cell 1, and the test of a player's control bit 4.
#include "game/scenes/framework.h"
#include "runtime/kit.h"

using namespace scenes;

// The palette upload queue from its start: an entry (slot x 32, palette id
// x 32) for every palette slot whose reference count is not 0, so the next
// vertical blank uploads every palette in use again. Changes r0, r1, r11.
V60_ENTRY(sub_103AE8) {
    V60_I(0x103AE8, "MOV.B #0, palette_upload_count", mox_write8(PALETTE_UPLOAD_COUNT, 0));
    V60_I(0x103AE9, "MOV.W #0x20F8C0, palette_upload_read", mox_write32(PALETTE_UPLOAD_READ, PALETTE_UPLOAD_RING));
    V60_I(0x103AEA, "MOV.W #0x20F8C0, r11", cpu.r[11] = PALETTE_UPLOAD_RING);
    V60_I(0x103AEB, "MOV.W #0, r0", cpu.r[0] = 0);
L103AEC:
    V60_I(0x103AEC, "TEST.B 0x20F800[r0]", v60_test8(mox_read8(PALETTE_SLOT_COUNTS + cpu.r[0])));
    V60_B(0x103AED, BE, L103AF5);
    V60_I(0x103AEE, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(0x103AEF, "SHL.W #5, r1", v60_shl32_r(cpu.r[1], 5));
    V60_I(0x103AF0, "MOV.H r1, [r11+]", mox_write16(v60_post(11, 2), uint16_t(cpu.r[1])));
    V60_I(0x103AF1, "MOVZ.HW 0x20F840[r0 x 2], r1", cpu.r[1] = mox_read16(PALETTE_SLOT_IDS + 2 * cpu.r[0]));
    V60_I(0x103AF2, "SHL.W #5, r1", v60_shl32_r(cpu.r[1], 5));
    V60_I(0x103AF3, "MOV.H r1, [r11+]", mox_write16(v60_post(11, 2), uint16_t(cpu.r[1])));
    V60_I(0x103AF4, "ADD.B #1, palette_upload_count", v60_add8_m(PALETTE_UPLOAD_COUNT, 1));
L103AF5:
    V60_I(0x103AF5, "ADD.W #1, r0", v60_add32_r(cpu.r[0], 1));
    V60_I(0x103AF6, "CMP.W #64, r0", v60_cmp32(cpu.r[0], PALETTE_SLOTS));
    V60_B(0x103AF7, BL, L103AEC);
    V60_RET(0x103AF8);
}

// A handler that does nothing.
V60_ENTRY(sub_103C01) {
    V60_RET(0x103C01);
}

// Tile page 32 (1 KB of video RAM at 0x308000): every halfword 1. Changes
// r0, r1.
V60_ENTRY(sub_103E65) {
    V60_I(0x103E65, "MOV.W #0x308000, r1", cpu.r[1] = TILE_PAGE_32);
    V60_I(0x103E66, "MOV.W #256, r0", cpu.r[0] = TILE_PAGE_LONGS);
L103E67:
    V60_I(0x103E67, "MOV.W #0x00010001, [r1+]", mox_write32(v60_post(1, 4), TILE_PAGE_ONES));
    V60_I(0x103E68, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x103E69, BNE, L103E67);
    V60_RET(0x103E6A);
}

// r0's low byte = 1 when bit 4 of the control byte of the player record in
// r21 is set; otherwise r0 as it was.
V60_ENTRY(sub_104037) {
    V60_I(0x104037, "TEST1 #4, [8[r21]]", v60_bit_flags(mox_read8(mox_read32(cpu.r[21] + PR_CONTROL_WORD)), 4));
    V60_B(0x104038, BE, L10403A);
    V60_I(0x104039, "MOV.B #1, r0", v60_set8(cpu.r[0], 1));
L10403A:
    V60_RET(0x10403A);
}
