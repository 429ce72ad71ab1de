// The trails of a fighter: two small_object_pool objects that show the
// fighter's attack frame again at positions it held a few frames before,
// read from its trail_history block (64 entries of halfword x and height,
// written by the fighter each frame), while the fighter stays in state 8.
//
// A trail keeps the block's address at +52, its start delay at byte +58, the
// entry index at byte +59, the frame's x offset at +74 and height offset at
// +86, and 1 at +126 when it shows part sprites.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_133065);  // display registration relative to the camera
V60_EXTERN(sub_1336E5);  // palette slot of the object's palette id
V60_EXTERN(sub_1336F1);  // palette slot of the palette id r0
V60_EXTERN(sub_13379B);  // one reference less on palette slot r0
V60_EXTERN(sub_134C51);  // a small_object_pool slot

namespace {

uint32_t trail(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t fighter(uint32_t offset) { return cpu.r[19] + offset; }

// A part sprite of the fighter's frame r1 from the part table whose offset
// halfword lies at script r10 + offset_at (counted from r10 + base): sprite
// id, y offset and x offset (negated when the fighter faces left).
void part(uint32_t pc, uint32_t offset_at, uint32_t base, uint32_t sprite_at, uint32_t dx_at, uint32_t dy_at) {
    V60_I(pc, "MOVZ.HW offset_at[r10], r2", cpu.r[2] = mox_read16(cpu.r[10] + offset_at));
    V60_I(pc + 1, "ADD.W r10, r2", v60_add32_r(cpu.r[2], cpu.r[10]));
    V60_I(pc + 2, "ADD.W #base, r2", v60_add32_r(cpu.r[2], base));
    V60_I(pc + 3, "MOV.W r1, r3", cpu.r[3] = cpu.r[1]);
    V60_I(pc + 4, "SHL.W #2, r3", v60_shl32_r(cpu.r[3], 2));
    V60_I(pc + 5, "ADD.W r3, r2", v60_add32_r(cpu.r[2], cpu.r[3]));
    V60_I(pc + 6, "MOV.H [r2], sprite_at[r20]", v60_move16(trail(sprite_at), cpu.r[2]));
    V60_I(pc + 7, "MOV.B 3[r2], dy_at[r20]", v60_move8(trail(dy_at), cpu.r[2] + 3));
    V60_I(pc + 8, "MOV.B 2[r2], r3", v60_set8(cpu.r[3], mox_read8(cpu.r[2] + 2)));
    V60_I(pc + 9, "TEST1 #3, 62[r19]", v60_test1(fighter(OBJ_ORIENT), 3));
    V60_I(pc + 10, "BE store_dx", if (v60_e()) goto store_dx);
    V60_I(pc + 11, "NEG.B r3, r3", v60_neg8_r(cpu.r[3], cpu.r[3]));
store_dx:
    V60_I(pc + 12, "MOV.B r3, dx_at[r20]", mox_write8(trail(dx_at), uint8_t(cpu.r[3])));
}

// A part's palette id copied from the fighter, with a palette slot.
[[nodiscard]] bool part_palette(uint32_t pc, uint32_t id_at, uint32_t slot_at) {
    V60_I(pc, "MOV.H id_at[r19], id_at[r20]", v60_move16(trail(id_at), fighter(id_at)));
    V60_I(pc + 1, "MOVZ.HW id_at[r20], r0", cpu.r[0] = mox_read16(trail(id_at)));
    V60_HCALL(pc + 2, pc + 3, sub_1336F1);
    V60_I(pc + 3, "MOV.B r0, slot_at[r20]", mox_write8(trail(slot_at), uint8_t(cpu.r[0])));
    return true;
}

}  // namespace

// The trails of the fighter r20 (r21 its player record): the fighter's +59 =
// 0, trail_block = r18 = 0x20B800 + 256 x character; then two trails while
// small_object_pool has a slot (delays 14 and 9, r7 x 5 + 4 for r7 = 2, 1):
// flags 0x8410, handler 0x135082, owner the fighter, the block, the
// fighter's depth; the fighter's attack frame (the byte in front of its
// script): its dx (negated facing left) and dz, sprite id and frame entry;
// with the fighter's control byte set the frame's part sprites and the
// fighter's part palettes (each with a palette slot) and +126 = 1, else 0;
// the fighter's palette id with a palette slot. r20 ends as the fighter;
// changes r0-r3, r7, r10, r11, r18 and r19.
V60_ENTRY(sub_134F56) {
    V60_I(0x134F56, "MOV.B #0, 59[r20]", mox_write8(cpu.r[20] + TRAIL_INDEX, 0));
    V60_I(0x134F57, "MOVZ.BW 18[r21], r18", cpu.r[18] = mox_read8(cpu.r[21] + PLAYER_CHARACTER));
    V60_I(0x134F58, "SHL.W #8, r18", v60_shl32_r(cpu.r[18], 8));
    V60_I(0x134F59, "ADD.W #0x20B800, r18", v60_add32_r(cpu.r[18], TRAIL_HISTORY));
    V60_I(0x134F5A, "MOV.W r18, 252[r21]", mox_write32(cpu.r[21] + PLAYER_TRAIL_BLOCK, cpu.r[18]));
    V60_I(0x134F5B, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_I(0x134F5C, "MOV.W #2, r7", cpu.r[7] = 2);
L134F5D:
    V60_CALL(0x134F5D, 0x134F5E, sub_134C51);
    V60_B(0x134F5E, BNC, L134FA4);
    V60_I(0x134F5F, "MOV.H #0x8410, [r20]", mox_write16(trail(OBJ_FLAGS), 0x8410));
    V60_I(0x134F60, "MOV.W #0x135082, 2[r20]", mox_write32(trail(OBJ_HANDLER), TRAIL_HANDLER));
    V60_I(0x134F61, "MOV.W r19, 48[r20]", mox_write32(trail(OBJ_OWNER), cpu.r[19]));
    V60_I(0x134F62, "MOV.W r18, 52[r20]", mox_write32(trail(TRAIL_BLOCK), cpu.r[18]));
    V60_I(0x134F63, "MOV.W 34[r19], 34[r20]", v60_move32(trail(OBJ_DEPTH), fighter(OBJ_DEPTH)));
    V60_I(0x134F64, "MOV.W 52[r19], r10", cpu.r[10] = mox_read32(fighter(OBJ_ANIM)));
    V60_I(0x134F65, "MOVZ.BW -1[r10], r1", cpu.r[1] = mox_read8(cpu.r[10] - 1));
    V60_I(0x134F66, "MOV.W r1, r2", cpu.r[2] = cpu.r[1]);
    V60_I(0x134F67, "MUL.W #6, r2", v60_mul32_r(cpu.r[2], 6));
    V60_I(0x134F68, "ADD.W r10, r2", v60_add32_r(cpu.r[2], cpu.r[10]));
    V60_I(0x134F69, "MOVS.BH 8[r2], r3", v60_set16(cpu.r[3], v60_sx8(mox_read8(cpu.r[2] + 8))));
    V60_I(0x134F6A, "TEST1 #3, 62[r19]", v60_test1(fighter(OBJ_ORIENT), 3));
    V60_B(0x134F6B, BE, L134F6D);
    V60_I(0x134F6C, "NEG.H r3, r3", v60_neg16_r(cpu.r[3], cpu.r[3]));
L134F6D:
    V60_I(0x134F6D, "MOV.H r3, 74[r20]", mox_write16(trail(TRAIL_DX), uint16_t(cpu.r[3])));
    V60_I(0x134F6E, "MOVS.BH 9[r2], r3", v60_set16(cpu.r[3], v60_sx8(mox_read8(cpu.r[2] + 9))));
    V60_I(0x134F6F, "MOV.H r3, 86[r20]", mox_write16(trail(TRAIL_DZ), uint16_t(cpu.r[3])));
    V60_I(0x134F70, "MOVZ.HW 10[r2], r3", cpu.r[3] = mox_read16(cpu.r[2] + 10));
    V60_I(0x134F71, "MOV.H r3, 16[r20]", mox_write16(trail(OBJ_SPRITE_ID), uint16_t(cpu.r[3])));
    V60_I(0x134F72, "SHL.W #4, r3", v60_shl32_r(cpu.r[3], 4));
    V60_I(0x134F73, "ADD.W #0x15EBAC, r3", v60_add32_r(cpu.r[3], SPRITE_FRAME_TABLE));
    V60_I(0x134F74, "MOV.W r3, 6[r20]", mox_write32(trail(OBJ_FRAME_ENTRY), cpu.r[3]));
    V60_I(0x134F75, "TEST.B 126[r19]", v60_test8(mox_read8(fighter(OBJ_CONTROL))));
    V60_B(0x134F76, BNE, L134F79);
    V60_I(0x134F77, "MOV.B #0, 126[r20]", mox_write8(trail(TRAIL_PARTS), 0));
    V60_BR(0x134F78, L134F9C);
L134F79:
    part(0x134F79, 0, 2, OBJ_PART2_SPRITE, OBJ_PART2_DX, OBJ_PART2_DY);
    part(0x134F86, 2, 4, OBJ_PART3_SPRITE, OBJ_PART3_DX, OBJ_PART3_DY);
    V60_GO(part_palette(0x134F93, OBJ_PART2_PALETTE_ID, OBJ_PART2_PALETTE_SLOT));
    V60_GO(part_palette(0x134F97, OBJ_PART3_PALETTE_ID, OBJ_PART3_PALETTE_SLOT));
    V60_I(0x134F9B, "MOV.B #1, 126[r20]", mox_write8(trail(TRAIL_PARTS), 1));
L134F9C:
    V60_I(0x134F9C, "MOV.H 22[r19], 22[r20]", v60_move16(trail(OBJ_PALETTE_ID), fighter(OBJ_PALETTE_ID)));
    V60_CALL(0x134F9D, 0x134F9E, sub_1336E5);
    V60_I(0x134F9E, "MOV.W r7, r0", cpu.r[0] = cpu.r[7]);
    V60_I(0x134F9F, "MUL.W #5, r0", v60_mul32_r(cpu.r[0], 5));
    V60_I(0x134FA0, "ADD.W #4, r0", v60_add32_r(cpu.r[0], 4));
    V60_I(0x134FA1, "MOV.H r0, 58[r20]", mox_write16(trail(TRAIL_DELAY), uint16_t(cpu.r[0])));
    V60_I(0x134FA2, "SUB.W #1, r7", v60_sub32_r(cpu.r[7], 1));
    V60_B(0x134FA3, BNE, L134F5D);
L134FA4:
    V60_I(0x134FA4, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x134FA5);
}

// A trail's frame: nothing during a screen-wide attack; freed (flags 0, its
// palette slot and, with parts, both part palette slots released) once its
// fighter (owner) has left state 8; waiting out its delay; then the
// fighter's flags, the next entry (index + 1, mod 64) of the block: x =
// entry x + the x offset, and, unless the entry's height is the fighter's
// ground (then freed), height = entry height + the height offset; displayed
// when the low byte of frame_counter + the slot number is even.
V60_ENTRY(sub_135082) {
    V60_I(0x135082, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x135083, BE, L135085);
    V60_RET(0x135084);
L135085:
    V60_I(0x135085, "MOV.W 48[r20], r0", cpu.r[0] = mox_read32(trail(OBJ_OWNER)));
    V60_I(0x135086, "CMP.B #8, 61[r0]", v60_cmp8_m(cpu.r[0] + OBJ_STATE, TRAIL_STATE));
    V60_B(0x135087, BNE, L1350A1);
    V60_I(0x135088, "TEST.B 58[r20]", v60_test8(mox_read8(trail(TRAIL_DELAY))));
    V60_B(0x135089, BE, L13508C);
    V60_I(0x13508A, "SUB.B #1, 58[r20]", v60_sub8_m(trail(TRAIL_DELAY), 1));
    V60_RET(0x13508B);
L13508C:
    V60_I(0x13508C, "MOV.H [r0], [r20]", v60_move16(trail(OBJ_FLAGS), cpu.r[0] + OBJ_FLAGS));
    V60_I(0x13508D, "MOVZ.BW 59[r20], r1", cpu.r[1] = mox_read8(trail(TRAIL_INDEX)));
    V60_I(0x13508E, "ADD.W #1, r1", v60_add32_r(cpu.r[1], 1));
    V60_I(0x13508F, "AND.W #63, r1", v60_and32_r(cpu.r[1], 63));
    V60_I(0x135090, "MOV.B r1, 59[r20]", mox_write8(trail(TRAIL_INDEX), uint8_t(cpu.r[1])));
    V60_I(0x135091, "SHL.W #2, r1", v60_shl32_r(cpu.r[1], 2));
    V60_I(0x135092, "ADD.W 52[r20], r1", v60_add32_r(cpu.r[1], mox_read32(trail(TRAIL_BLOCK))));
    V60_I(0x135093, "MOV.H [r1], r2", v60_set16(cpu.r[2], mox_read16(cpu.r[1])));
    V60_I(0x135094, "ADD.H 74[r20], r2", v60_add16_r(cpu.r[2], mox_read16(trail(TRAIL_DX))));
    V60_I(0x135095, "MOV.H r2, 32[r20]", mox_write16(trail(OBJ_X_INT), uint16_t(cpu.r[2])));
    V60_I(0x135096, "MOV.H 2[r1], r2", v60_set16(cpu.r[2], mox_read16(cpu.r[1] + 2)));
    V60_I(0x135097, "CMP.H 98[r0], r2", v60_cmp16(cpu.r[2], mox_read16(cpu.r[0] + OBJ_GROUND)));
    V60_B(0x135098, BE, L1350A1);
    V60_I(0x135099, "ADD.H 86[r20], r2", v60_add16_r(cpu.r[2], mox_read16(trail(TRAIL_DZ))));
    V60_I(0x13509A, "MOV.H r2, 40[r20]", mox_write16(trail(OBJ_HEIGHT_INT), uint16_t(cpu.r[2])));
    V60_I(0x13509B, "MOV.B frame_counter, r2", v60_set8(cpu.r[2], mox_read8(FRAME_COUNTER)));
    V60_I(0x13509C, "ADD.B 26[r20], r2", v60_add8_r(cpu.r[2], mox_read8(trail(OBJ_SLOT_NUMBER))));
    V60_I(0x13509D, "TEST1 #0, r2", v60_test1_r(cpu.r[2], 0));
    V60_B(0x13509E, BNE, L1350A0);
    V60_JMP(0x13509F, sub_133065);
L1350A0:
    V60_RET(0x1350A0);
L1350A1:
    V60_I(0x1350A1, "MOV.H #0, [r20]", mox_write16(trail(OBJ_FLAGS), 0));
    V60_I(0x1350A2, "MOVZ.BW 24[r20], r0", cpu.r[0] = mox_read8(trail(OBJ_PALETTE_SLOT)));
    V60_CALL(0x1350A3, 0x1350A4, sub_13379B);
    V60_I(0x1350A4, "TEST.B 126[r20]", v60_test8(mox_read8(trail(TRAIL_PARTS))));
    V60_B(0x1350A5, BE, L1350AA);
    V60_I(0x1350A6, "MOVZ.BW 144[r20], r0", cpu.r[0] = mox_read8(trail(OBJ_PART2_PALETTE_SLOT)));
    V60_CALL(0x1350A7, 0x1350A8, sub_13379B);
    V60_I(0x1350A8, "MOVZ.BW 145[r20], r0", cpu.r[0] = mox_read8(trail(OBJ_PART3_PALETTE_SLOT)));
    V60_JMP(0x1350A9, sub_13379B);
L1350AA:
    V60_RET(0x1350AA);
}
