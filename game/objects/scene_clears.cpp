// Scene clears: the plain clear of every group but the players and the HUD,
// and the scene clear whose keep-or-free filter carries objects marked to
// survive a scene change (flags bit 4, and bit 3 for at most three of them)
// into the new scene while they are on screen, with the resets that go with
// a scene change. Every slot cleared is renumbered. The mode r24 (0, 1 or 2)
// comes from the wrapper that starts the scene clear.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_130624);
V60_EXTERN(sub_13255F);
V60_EXTERN(sub_132567);
V60_EXTERN(sub_132599);
V60_EXTERN(sub_1325F5);
V60_EXTERN(sub_132638);
V60_EXTERN(sub_132648);
V60_EXTERN(sub_132788);
V60_EXTERN(sub_1327C0);
V60_EXTERN(sub_132810);
V60_EXTERN(sub_13287B);
V60_EXTERN(sub_133665);
V60_EXTERN(sub_133797);
V60_EXTERN(sub_13379B);

namespace {

uint32_t field(uint32_t offset) { return cpu.r[20] + offset; }

// Sprite RAM, the palette slot manager and the HUD palettes anew.
[[nodiscard]] bool display_reset(uint32_t pc) {
    V60_HCALL(pc, pc + 1, sub_130624);
    V60_HCALL(pc + 1, pc + 2, sub_133665);
    V60_HCALL(pc + 2, pc + 3, sub_132810);
    return true;
}

// Flags bits 3, 5 and 11 of the four player objects cleared.
[[nodiscard]] bool player_flags(uint32_t pc) {
    V60_I(pc, "MOV.W #0x2000A0, r20", cpu.r[20] = PLAYER_OBJECTS);
    V60_I(pc + 1, "MOV.W #4, r7", cpu.r[7] = 4);
    V60_HCALL(pc + 2, pc + 3, sub_132638);
    return true;
}

// r20, r9 and r7 for a clear or a filter of count slots from first.
void group(uint32_t pc, uint32_t first, uint32_t number, uint32_t count) {
    V60_I(pc, "MOV.W #first, r20", cpu.r[20] = first);
    V60_I(pc + 1, "MOV.W #number, r9", cpu.r[9] = number);
    V60_I(pc + 2, "MOV.W #count, r7", cpu.r[7] = count);
}

// The object's second or third palette slot (at slot_at) released when it
// holds one.
[[nodiscard]] bool release_part(uint32_t pc, uint32_t slot_at) {
    V60_I(pc, "MOVZ.BW slot_at[r20], r0", cpu.r[0] = mox_read8(field(slot_at)));
    V60_I(pc + 1, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_I(pc + 2, "BE released", if (v60_e()) return true);
    V60_HCALL(pc + 3, pc + 4, sub_13379B);
    return true;
}

// The owner r1 of a marker object takes its position: x, depth and height
// integers into the owner's integer, saved and previous position, the
// height also into its ground and previous ground.
void owner_takes_position(uint32_t pc) {
    V60_I(pc, "MOV.H 32[r20], r0", v60_set16(cpu.r[0], mox_read16(field(OBJ_X_INT))));
    V60_I(pc + 1, "MOV.H r0, 32[r1]", mox_write16(cpu.r[1] + OBJ_X_INT, uint16_t(cpu.r[0])));
    V60_I(pc + 2, "MOV.H r0, 42[r1]", mox_write16(cpu.r[1] + OBJ_SAVED_X, uint16_t(cpu.r[0])));
    V60_I(pc + 3, "MOV.H r0, 64[r1]", mox_write16(cpu.r[1] + OBJ_PREV_X, uint16_t(cpu.r[0])));
    V60_I(pc + 4, "MOV.H 36[r20], r0", v60_set16(cpu.r[0], mox_read16(field(OBJ_DEPTH_INT))));
    V60_I(pc + 5, "MOV.H r0, 36[r1]", mox_write16(cpu.r[1] + OBJ_DEPTH_INT, uint16_t(cpu.r[0])));
    V60_I(pc + 6, "MOV.H r0, 44[r1]", mox_write16(cpu.r[1] + OBJ_SAVED_DEPTH, uint16_t(cpu.r[0])));
    V60_I(pc + 7, "MOV.H r0, 66[r1]", mox_write16(cpu.r[1] + OBJ_PREV_DEPTH, uint16_t(cpu.r[0])));
    V60_I(pc + 8, "MOV.H 40[r20], r0", v60_set16(cpu.r[0], mox_read16(field(OBJ_HEIGHT_INT))));
    V60_I(pc + 9, "MOV.H r0, 40[r1]", mox_write16(cpu.r[1] + OBJ_HEIGHT_INT, uint16_t(cpu.r[0])));
    V60_I(pc + 10, "MOV.H r0, 46[r1]", mox_write16(cpu.r[1] + OBJ_SAVED_HEIGHT, uint16_t(cpu.r[0])));
    V60_I(pc + 11, "MOV.H r0, 68[r1]", mox_write16(cpu.r[1] + OBJ_PREV_HEIGHT, uint16_t(cpu.r[0])));
    V60_I(pc + 12, "MOV.H r0, 98[r1]", mox_write16(cpu.r[1] + OBJ_GROUND, uint16_t(cpu.r[0])));
    V60_I(pc + 13, "MOV.H r0, 100[r1]", mox_write16(cpu.r[1] + OBJ_PREV_GROUND, uint16_t(cpu.r[0])));
}

// One slot passed: r20 on 160, r9 on 1 (a byte), r7 down by 1.
void pass_slot(uint32_t pc) {
    V60_I(pc, "ADD.W #160, r20", v60_add32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    V60_I(pc + 1, "ADD.B #1, r9", v60_add8_r(cpu.r[9], 1));
    V60_I(pc + 2, "SUB.W #1, r7", v60_sub32_r(cpu.r[7], 1));
}

}  // namespace

// Full scene reset: sprite RAM, palette slot manager and HUD palettes anew,
// then the plain clear sub_132599.
V60_ENTRY(sub_132585) {
    V60_GO(display_reset(0x132585));
    V60_JMP(0x132588, sub_132599);
}

// The players' palettes uploaded again, then the plain clear sub_132599.
V60_ENTRY(sub_132596) {
    V60_CALL(0x132596, 0x132597, sub_1327C0);
    V60_JMP(0x132597, sub_132599);
}

// Plain clear: the player objects' flags bits 3, 5 and 11 cleared; slots
// 8-115 and 124-254 cleared (fill r8 = 0) and renumbered; the players and
// the HUD objects stay. Changes r7-r9, r20 (at 0x20A000).
V60_ENTRY(sub_132599) {
    V60_GO(player_flags(0x132599));
    V60_I(0x13259C, "MOV.W #0, r8", cpu.r[8] = 0);
    group(0x13259D, ACTOR_POOL, 8, 108);
    V60_CALL(0x1325A0, 0x1325A1, sub_13255F);
    group(0x1325A1, EFFECT_OBJECT, 124, 131);
    V60_JMP(0x1325A4, sub_13255F);
}

// The players' palettes uploaded again, then the scene clear in mode 0.
V60_ENTRY(sub_1325C8) {
    V60_CALL(0x1325C8, 0x1325C9, sub_1327C0);
    V60_I(0x1325C9, "MOV.W #0, r24", cpu.r[24] = 0);
    V60_JMP(0x1325CA, sub_1325F5);
}

// The players' palettes uploaded again, then the scene clear in mode 2.
V60_ENTRY(sub_1325D0) {
    V60_CALL(0x1325D0, 0x1325D1, sub_1327C0);
    V60_I(0x1325D1, "MOV.W #2, r24", cpu.r[24] = 2);
    V60_JMP(0x1325D2, sub_1325F5);
}

// New-stage reset carrying objects: sprite RAM, palette slot manager and HUD
// palettes anew, the player objects' flags bits 3, 5 and 11 cleared, then
// the scene clear in mode 1.
V60_ENTRY(sub_1325D8) {
    V60_GO(display_reset(0x1325D8));
    V60_I(0x1325DB, "MOV.W #1, r24", cpu.r[24] = 1);
    V60_GO(player_flags(0x1325DC));
    V60_JMP(0x1325DF, sub_1325F5);
}

// Scene clear in mode r24: the keep-or-free filter over slots 8-103 and
// 128-254, then slots 124-127 and 104-115 cleared and renumbered. Changes
// r0-r4, r7-r11, r20 as the filter does.
V60_ENTRY(sub_1325F5) {
    V60_I(0x1325F5, "MOV.W #0, r8", cpu.r[8] = 0);
    group(0x1325F6, ACTOR_POOL, 8, 96);
    V60_CALL(0x1325F9, 0x1325FA, sub_132648);
    group(0x1325FA, SMALL_OBJECT_POOL, 128, 127);
    V60_CALL(0x1325FD, 0x1325FE, sub_132648);
    group(0x1325FE, EFFECT_OBJECT, 124, 4);
    V60_CALL(0x132601, 0x132602, sub_13255F);
    group(0x132602, AUX_ACTOR_POOL, 104, 12);
    V60_JMP(0x132605, sub_13255F);
}

// Keep-or-free filter over r7 slots from r20 (r9 its number, r8 = 0, r24
// the mode). An inactive slot is cleared. An object is carried when flags
// bit 4 and bit 10 are set, bit 3 is clear in mode 1, and its last screen
// position lay within -40 < y < 264 and -56 < x < 376 (signed); not carried,
// it is cleared, first giving back its palette slots unless in mode 1. A
// carried bit-3 object counts in object_release_count, and is cleared once
// three have been counted. Carried objects re-acquire their palettes in the
// alternate stage mode and are re-anchored (sub_13287B). The marker object
// ("ORBE" at +152) is cleared in mode 1; otherwise, when its owner lies at
// depth 0x1118 or more, the owner's flags lose bits 3, 5 and 10 and the
// marker is cleared, else the owner takes its position unless bit 0 of the
// control byte of the owner's own owner is set. Other objects at depth
// 0x1118 or more are cleared in mode 0. An object that stays writes its slot
// number through its slot_link (bit 15 set) and, below slot 127, takes its
// record's second slot along untouched. Changes r0-r4, r7, r9-r11, r20.
V60_ENTRY(sub_132648) {
L132648:
    V60_I(0x132648, "TEST.H [r20]", v60_test16(mox_read16(field(OBJ_FLAGS))));
    V60_B(0x132649, BN, L13264E);
L13264A:
    V60_CALL(0x13264A, 0x13264B, sub_132567);
    V60_I(0x13264B, "SUB.W #1, r7", v60_sub32_r(cpu.r[7], 1));
    V60_B(0x13264C, BNE, L132648);
    V60_RET(0x13264D);

L13264E:
    V60_I(0x13264E, "MOVZ.HW [r20], r0", cpu.r[0] = mox_read16(field(OBJ_FLAGS)));
    V60_I(0x13264F, "TEST1 #4, r0", v60_test1_r(cpu.r[0], 4));
    V60_B(0x132650, BE, L1326A0);
    V60_I(0x132651, "CMP.B #1, r24", v60_cmp8(cpu.r[24], 1));
    V60_B(0x132652, BNE, L132655);
    V60_I(0x132653, "TEST1 #3, r0", v60_test1_r(cpu.r[0], 3));
    V60_B(0x132654, BNE, L1326A0);
L132655:
    V60_I(0x132655, "TEST1 #10, r0", v60_test1_r(cpu.r[0], 10));
    V60_B(0x132656, BE, L1326A0);
    V60_I(0x132657, "CMP.H #-40, 12[r20]", v60_cmp16_m(field(OBJ_SCREEN_Y), uint16_t(-40)));
    V60_B(0x132658, BLE, L1326A0);
    V60_I(0x132659, "CMP.H #264, 12[r20]", v60_cmp16_m(field(OBJ_SCREEN_Y), 264));
    V60_B(0x13265A, BGE, L1326A0);
    V60_I(0x13265B, "CMP.H #-56, 14[r20]", v60_cmp16_m(field(OBJ_SCREEN_X), uint16_t(-56)));
    V60_B(0x13265C, BLE, L1326A0);
    V60_I(0x13265D, "CMP.H #376, 14[r20]", v60_cmp16_m(field(OBJ_SCREEN_X), 376));
    V60_B(0x13265E, BGE, L1326A0);

    // Carried.
    V60_I(0x13265F, "TEST1 #3, r0", v60_test1_r(cpu.r[0], 3));
    V60_B(0x132660, BE, L132664);
    V60_I(0x132661, "CMP.B #3, object_release_count", v60_cmp8_m(OBJECT_RELEASE_COUNT, 3));
    V60_B(0x132662, BNL, L13264A);
    V60_I(0x132663, "ADD.B #1, object_release_count", v60_add8_m(OBJECT_RELEASE_COUNT, 1));
L132664:
    V60_I(0x132664, "TEST.B alternate_stage_mode", v60_test8(mox_read8(ALTERNATE_STAGE_MODE)));
    V60_B(0x132665, BE, L132667);
    V60_CALL(0x132666, 0x132667, sub_132788);
L132667:
    V60_CALL(0x132667, 0x132668, sub_13287B);
    V60_I(0x132668, "CMP.W #0x4F524245, 152[r20]", v60_cmp32_m(field(OBJ_HOME_X), ORBE_MARKER));
    V60_B(0x132669, BNE, L132686);
    V60_I(0x13266A, "CMP.B #1, r24", v60_cmp8(cpu.r[24], 1));
    V60_B(0x13266B, BE, L13264A);
    V60_I(0x13266C, "MOV.W 48[r20], r1", cpu.r[1] = mox_read32(field(OBJ_OWNER)));
    V60_I(0x13266D, "CMP.H #0x1118, 36[r1]", v60_cmp16_m(cpu.r[1] + OBJ_DEPTH_INT, KEPT_DEPTH_LIMIT));
    V60_B(0x13266E, BL, L132672);
    V60_I(0x13266F, "AND.H #0xFBD7, [r1]", v60_and16_m(cpu.r[1] + OBJ_FLAGS, 0xFBD7));
    V60_BR(0x132670, L13264A);
L132672:
    V60_I(0x132672, "MOV.W 48[r1], r2", cpu.r[2] = mox_read32(cpu.r[1] + OBJ_OWNER));
    V60_I(0x132673, "MOV.W 8[r2], r2", cpu.r[2] = mox_read32(cpu.r[2] + PLAYER_CONTROL_WORD));
    V60_I(0x132674, "MOVZ.BW [r2], r0", cpu.r[0] = mox_read8(cpu.r[2]));
    V60_I(0x132675, "TEST1 #0, r0", v60_test1_r(cpu.r[0], 0));
    V60_B(0x132676, BNE, L13268A);
    owner_takes_position(0x132677);
    V60_BR(0x132685, L13268A);
L132686:
    V60_I(0x132686, "TEST.B r24", v60_test8(cpu.r[24]));
    V60_B(0x132687, BNE, L13268A);
    V60_I(0x132688, "CMP.H #0x1118, 36[r20]", v60_cmp16_m(field(OBJ_DEPTH_INT), KEPT_DEPTH_LIMIT));
    V60_B(0x132689, BNL, L13264A);

    // The object stays.
L13268A:
    V60_I(0x13268A, "MOVZ.HW 130[r20], r0", cpu.r[0] = mox_read16(field(OBJ_SLOT_LINK)));
    V60_I(0x13268B, "TEST1 #15, r0", v60_test1_r(cpu.r[0], 15));
    V60_B(0x13268C, BE, L132690);
    V60_I(0x13268D, "ADD.W #0x200000, r0", v60_add32_r(cpu.r[0], 0x200000));
    V60_I(0x13268E, "MOVZ.BW 26[r20], r2", cpu.r[2] = mox_read8(field(OBJ_SLOT_NUMBER)));
    V60_I(0x13268F, "MOV.H r2, [r0]", mox_write16(cpu.r[0], uint16_t(cpu.r[2])));
L132690:
    V60_I(0x132690, "MOVZ.BW 26[r20], r0", cpu.r[0] = mox_read8(field(OBJ_SLOT_NUMBER)));
    pass_slot(0x132691);
    V60_B(0x132694, BE, L13269C);
    V60_I(0x132695, "CMP.B #127, r0", v60_cmp8(cpu.r[0], 127));
    V60_B(0x132696, BNL, L132648);
    pass_slot(0x132697);  // the record's second slot
    V60_B(0x13269A, BNE, L132648);
L13269C:
    V60_RET(0x13269C);

    // Not carried.
L1326A0:
    V60_I(0x1326A0, "CMP.B #1, r24", v60_cmp8(cpu.r[24], 1));
    V60_B(0x1326A1, BE, L13264A);
    V60_I(0x1326A2, "TEST.B 24[r20]", v60_test8(mox_read8(field(OBJ_PALETTE_SLOT))));
    V60_B(0x1326A3, BE, L1326A5);
    V60_CALL(0x1326A4, 0x1326A5, sub_133797);
L1326A5:
    V60_GO(release_part(0x1326A5, OBJ_PART2_PALETTE_SLOT));
    V60_GO(release_part(0x1326A9, OBJ_PART3_PALETTE_SLOT));
    V60_BR(0x1326AD, L13264A);
}
