// Vitality and lives on screen: the large gauge of a record spawned with one
// (a screen-fixed sprite object and a two-row bar of 26 text cells at
// 0x31FC0E), and each player's five-cell vitality bar and lives icons in the
// player's text area. Text cells are halfwords (attribute x 256 + code), 64
// to a row of 128 bytes; a bar's lower row lies 128 bytes below its upper.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_132EAC);  // screen-fixed display registration at depth 765
V60_EXTERN(sub_1336E5);  // palette slot of the object's palette id
V60_EXTERN(sub_134037);
V60_EXTERN(sub_134C51);  // a small_object_pool slot

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The column at r11: upper cell, then lower cell; r11 moves to the next.
void fixed_column(uint32_t pc, uint16_t upper, uint16_t lower) {
    V60_I(pc, "MOV.H #upper, [r11]", mox_write16(cpu.r[11], upper));
    V60_I(pc + 1, "MOV.H #lower, 128[r11]", mox_write16(cpu.r[11] + 128, lower));
    V60_I(pc + 2, "ADD.W #2, r11", v60_add32_r(cpu.r[11], 2));
}

// The column at r11 from entry r1 of a table of (lower, upper) cell pairs:
// upper cell, then lower cell; r11 moves to the next. Changes r10.
void table_column(uint32_t pc, uint32_t table) {
    V60_I(pc, "MOV.W r1, r10", cpu.r[10] = cpu.r[1]);
    V60_I(pc + 1, "SHL.W #2, r10", v60_shl32_r(cpu.r[10], 2));
    V60_I(pc + 2, "ADD.W #table, r10", v60_add32_r(cpu.r[10], table));
    V60_I(pc + 3, "MOV.H 2[r10], [r11]", v60_move16(cpu.r[11], cpu.r[10] + 2));
    V60_I(pc + 4, "MOV.H [r10], 128[r11]", v60_move16(cpu.r[11] + 128, cpu.r[10]));
    V60_I(pc + 5, "ADD.W #2, r11", v60_add32_r(cpu.r[11], 2));
}

// Returns at once in attract and demo play (game_flags bit 0, tested on the
// word at 0x20AC03).
[[nodiscard]] bool in_play(uint32_t pc) {
    V60_I(pc, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_I(pc + 1, "BE in_play", if (v60_e()) return true);
    V60_HRET(pc + 2);
}

}  // namespace

// The gauge of the record r20 (gauge_kind and max_vitality set): a
// small_object_pool object, the record's gauge, with handler 0x13419A, the
// sprite id (and its frame entry) and palette id of gauge_sprites[kind],
// x 0x102F and depth 0x10D3 (screen 47, 211) and a palette slot; then, with
// or without it, the bar. Changes r0, r1-r3, r10, r11 and r19.
V60_ENTRY(sub_133FD1) {
    V60_I(0x133FD1, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_CALL(0x133FD2, 0x133FD3, sub_134C51);
    V60_B(0x133FD3, BNC, L133FE3);
    V60_I(0x133FD4, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x133FD5, "MOV.W #0x13419A, 2[r20]", mox_write32(own(OBJ_HANDLER), GAUGE_HANDLER));
    V60_I(0x133FD6, "MOV.W r20, 208[r19]", mox_write32(cpu.r[19] + ACTOR_GAUGE, cpu.r[20]));
    V60_I(0x133FD7, "MOVZ.BW 270[r19], r0", cpu.r[0] = mox_read8(cpu.r[19] + ACTOR_GAUGE_KIND));
    V60_I(0x133FD8, "SHL.W #2, r0", v60_shl32_r(cpu.r[0], 2));
    V60_I(0x133FD9, "ADD.W #0x1356CC, r0", v60_add32_r(cpu.r[0], GAUGE_SPRITES));
    V60_I(0x133FDA, "MOVZ.HW [r0], r1", cpu.r[1] = mox_read16(cpu.r[0]));
    V60_I(0x133FDB, "MOV.H r1, 16[r20]", mox_write16(own(OBJ_SPRITE_ID), uint16_t(cpu.r[1])));
    V60_I(0x133FDC, "SHL.W #4, r1", v60_shl32_r(cpu.r[1], 4));
    V60_I(0x133FDD, "ADD.W #0x15EBAC, r1", v60_add32_r(cpu.r[1], SPRITE_FRAME_TABLE));
    V60_I(0x133FDE, "MOV.W r1, 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), cpu.r[1]));
    V60_I(0x133FDF, "MOV.H 2[r0], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), cpu.r[0] + 2));
    V60_I(0x133FE0, "MOV.H #0x102F, 32[r20]", mox_write16(own(OBJ_X_INT), GAUGE_X));
    V60_I(0x133FE1, "MOV.H #0x10D3, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), GAUGE_DEPTH));
    V60_CALL(0x133FE2, 0x133FE3, sub_1336E5);
L133FE3:
    V60_I(0x133FE3, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_JMP(0x133FE4, sub_134037);
}

// The gauge bar of the record r20: q = 0xC000 / max_vitality (a maximum of
// 0 leaves q at 0xC000), p = q x vitality (16-bit), length L = p >> 8 plus
// bit 7 of p. Right cap, left cap, then from column 1: the first cell
// (gauge_first_cells[L], or full past 8), full middle cells while more than
// 8 are left, the partial one (gauge_middle_cells[rest]), after a partial 7
// or 8 its spill cell, empty middle cells to column 23 and the empty last
// cell; 22 full middle cells end in gauge_last_cells[rest]. Changes r1, r3,
// r10 and r11 (r0 and r2 are kept).
V60_ENTRY(sub_134037) {
    V60_I(0x134037, "MOV.W #0xC000, r1", cpu.r[1] = 0xC000);
    V60_I(0x134038, "DIVU.H 268[r20], r1", {
        const uint16_t maximum = mox_read16(own(ACTOR_MAX_VITALITY));
        if (maximum != 0) v60_divu16_r(cpu.r[1], maximum);
    });
    V60_I(0x134039, "MULU.H 108[r20], r1", v60_mulu16_r(cpu.r[1], mox_read16(own(OBJ_VITALITY))));
    V60_I(0x13403A, "SHL.H #-7, r1", v60_shl16_r(cpu.r[1], -7));
    V60_I(0x13403B, "ADD.H #1, r1", v60_add16_r(cpu.r[1], 1));
    V60_I(0x13403C, "SHL.H #-1, r1", v60_shl16_r(cpu.r[1], -1));
    V60_I(0x13403D, "MOV.W #0x31FC0E, r11", cpu.r[11] = GAUGE_BAR);
    V60_I(0x13403E, "MOV.H #0x1F41, 50[r11]", mox_write16(cpu.r[11] + 50, 0x1F41));
    V60_I(0x13403F, "MOV.H #0x1F42, 178[r11]", mox_write16(cpu.r[11] + 178, 0x1F42));
    fixed_column(0x134040, 0x1F17, 0x1F18);
    V60_I(0x134043, "MOV.W #22, r3", cpu.r[3] = 22);
    V60_I(0x134044, "CMP.H #8, r1", v60_cmp16(cpu.r[1], 8));
    V60_B(0x134045, BH, L13404D);
    table_column(0x134046, GAUGE_FIRST_CELLS);
    V60_BR(0x13404C, L134069);
L13404D:
    fixed_column(0x13404D, 0x1F19, 0x1F1A);
    V60_I(0x134050, "SUB.W #8, r1", v60_sub32_r(cpu.r[1], 8));
L134051:
    V60_I(0x134051, "CMP.H #8, r1", v60_cmp16(cpu.r[1], 8));
    V60_B(0x134052, BH, L13405C);
    table_column(0x134053, GAUGE_MIDDLE_CELLS);
    V60_I(0x134059, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x13405A, BE, L134079);
    V60_BR(0x13405B, L134069);
L13405C:
    fixed_column(0x13405C, 0x1F2B, 0x1F2C);
    V60_I(0x13405F, "SUB.W #8, r1", v60_sub32_r(cpu.r[1], 8));
    V60_I(0x134060, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x134061, BNE, L134051);
    table_column(0x134062, GAUGE_LAST_CELLS);
    V60_RET(0x134068);
L134069:
    V60_I(0x134069, "CMP.H #7, r1", v60_cmp16(cpu.r[1], 7));
    V60_B(0x13406A, BL, L134074);
    V60_B(0x13406B, BE, L13406F);
    V60_I(0x13406C, "MOV.H #0x1F3B, [r11]", mox_write16(cpu.r[11], 0x1F3B));
    V60_I(0x13406D, "MOV.H #0x1F3C, 128[r11]", mox_write16(cpu.r[11] + 128, 0x1F3C));
    V60_BR(0x13406E, L134071);
L13406F:
    V60_I(0x13406F, "MOV.H #0x1F3D, [r11]", mox_write16(cpu.r[11], 0x1F3D));
    V60_I(0x134070, "MOV.H #0x1F3E, 128[r11]", mox_write16(cpu.r[11] + 128, 0x1F3E));
L134071:
    V60_I(0x134071, "ADD.W #2, r11", v60_add32_r(cpu.r[11], 2));
    V60_I(0x134072, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x134073, BE, L134079);
L134074:
    fixed_column(0x134074, 0x1F3F, 0x1F40);
    V60_I(0x134077, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x134078, BNE, L134074);
L134079:
    V60_I(0x134079, "MOV.H #0x1F57, [r11]", mox_write16(cpu.r[11], 0x1F57));
    V60_I(0x13407A, "MOV.H #0x1F58, 128[r11]", mox_write16(cpu.r[11] + 128, 0x1F58));
    V60_RET(0x13407B);
}

// The gauge object's frame: registered screen-fixed at depth 765.
V60_ENTRY(sub_13419A) {
    V60_JMP(0x13419A, sub_132EAC);
}

// The lives icons of the player record r21 (not in attract play): the three
// cells at text_area + 386 cleared, then lives - 1 icons (lives_icon_tiles by
// character) from there rightwards, none for 0 or 1 lives. Changes r1, r10
// and r11.
V60_ENTRY(sub_134210) {
    V60_GO(in_play(0x134210));
    V60_I(0x134213, "MOV.W 20[r21], r11", cpu.r[11] = mox_read32(cpu.r[21] + PLAYER_TEXT_AREA));
    V60_I(0x134214, "ADD.W #386, r11", v60_add32_r(cpu.r[11], 386));
    V60_I(0x134215, "MOV.H #0, [r11]", mox_write16(cpu.r[11], 0));
    V60_I(0x134216, "MOV.H #0, 2[r11]", mox_write16(cpu.r[11] + 2, 0));
    V60_I(0x134217, "MOV.H #0, 4[r11]", mox_write16(cpu.r[11] + 4, 0));
    V60_I(0x134218, "MOVZ.BW 48[r21], r1", cpu.r[1] = mox_read8(cpu.r[21] + PLAYER_LIVES));
    V60_I(0x134219, "CMP.B #1, r1", v60_cmp8(cpu.r[1], 1));
    V60_B(0x13421A, BNH, L134222);
    V60_I(0x13421B, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_I(0x13421C, "MOVZ.BW 18[r21], r10", cpu.r[10] = mox_read8(cpu.r[21] + PLAYER_CHARACTER));
    V60_I(0x13421D, "SHL.W #1, r10", v60_shl32_r(cpu.r[10], 1));
    V60_I(0x13421E, "ADD.W #0x13424C, r10", v60_add32_r(cpu.r[10], LIVES_ICON_TILES));
L13421F:
    V60_I(0x13421F, "MOV.H [r10], [r11+]", v60_move16(v60_post(11, 2), cpu.r[10]));
    V60_I(0x134220, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x134221, BNE, L13421F);
L134222:
    V60_RET(0x134222);
}

// The vitality bar of the player object r20 for the record r21 (not in
// attract play): level 0 without vitality, else the vitality divided by the
// step (setting_player_energy, 8 more while setting_credits_to_start is 2
// and the player has no continues, shifted right by 2; byte arithmetic)
// rounded up, at most 4; a step of 0 (energy below 4), with which the count
// would never end, takes level 5 at once and so 4. The row of
// vitality_bar_cells for the level into the five columns from text_area +
// 136, upper cells and the lower ones 128 bytes below. r18 = the text area;
// changes r1, r3-r5, r10 and r11 (r10 ends 10 bytes into the row); keeps r0,
// r2, r7 and r8.
V60_ENTRY(sub_134254) {
    V60_GO(in_play(0x134254));
    V60_I(0x134257, "MOV.W 20[r21], r18", cpu.r[18] = mox_read32(cpu.r[21] + PLAYER_TEXT_AREA));
    V60_I(0x134258, "MOV.W #0, r3", cpu.r[3] = 0);
    V60_I(0x134259, "MOVZ.BW 108[r20], r1", cpu.r[1] = mox_read8(own(OBJ_VITALITY)));
    V60_I(0x13425A, "TEST.W r1", v60_test32(cpu.r[1]));
    V60_B(0x13425B, BE, L13426A);
    V60_I(0x13425C, "MOVZ.BW setting_player_energy, r4", cpu.r[4] = mox_read8(SETTING_PLAYER_ENERGY));
    V60_I(0x13425D, "CMP.B #2, setting_credits_to_start", v60_cmp8_m(SETTING_CREDITS_TO_START, 2));
    V60_B(0x13425E, BNE, L134262);
    V60_I(0x13425F, "TEST.H 50[r21]", v60_test16(mox_read16(cpu.r[21] + PLAYER_CONTINUES)));
    V60_B(0x134260, BNE, L134262);
    V60_I(0x134261, "ADD.B #8, r4", v60_add8_r(cpu.r[4], 8));
L134262:
    V60_I(0x134262, "SHL.B #-2, r4", v60_shl8_r(cpu.r[4], -2));
    V60_B(0x134263, BE, L134269);
L134264:
    V60_I(0x134264, "ADD.W #1, r3", v60_add32_r(cpu.r[3], 1));
    V60_I(0x134265, "SUB.B r4, r1", v60_sub8_r(cpu.r[1], cpu.r[4]));
    V60_B(0x134266, BH, L134264);
    V60_I(0x134267, "CMP.W #5, r3", v60_cmp32(cpu.r[3], 5));
    V60_B(0x134268, BL, L13426A);
L134269:
    V60_I(0x134269, "MOV.W #4, r3", cpu.r[3] = 4);
L13426A:
    V60_I(0x13426A, "MOV.W r3, r10", cpu.r[10] = cpu.r[3]);
    V60_I(0x13426B, "MUL.W #20, r10", v60_mul32_r(cpu.r[10], 20));
    V60_I(0x13426C, "ADD.W #0x1342B8, r10", v60_add32_r(cpu.r[10], VITALITY_BAR_CELLS));
    V60_I(0x13426D, "MOV.W r18, r11", cpu.r[11] = cpu.r[18]);
    V60_I(0x13426E, "ADD.W #136, r11", v60_add32_r(cpu.r[11], 136));
    V60_I(0x13426F, "MOV.W #5, r5", cpu.r[5] = 5);
L134270:
    V60_I(0x134270, "MOV.H [r10], [r11]", v60_move16(cpu.r[11], cpu.r[10]));
    V60_I(0x134271, "MOV.H 10[r10], 128[r11]", v60_move16(cpu.r[11] + 128, cpu.r[10] + 10));
    V60_I(0x134272, "ADD.W #2, r10", v60_add32_r(cpu.r[10], 2));
    V60_I(0x134273, "ADD.W #2, r11", v60_add32_r(cpu.r[11], 2));
    V60_I(0x134274, "SUB.W #1, r5", v60_sub32_r(cpu.r[5], 1));
    V60_B(0x134275, BNE, L134270);
    V60_RET(0x134276);
}
