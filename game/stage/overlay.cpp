// The overlay effect: a sprite that a fighter or an enemy puts on itself
// when it is knocked into its reaction state (57 for the player objects, 49
// for the others). It follows its owner at the table entry's offset,
// mirrored with the owner's facing, swaps its depth step every frame, stands
// still in its animation during a screen-wide attack, and ends as soon as
// its owner ends, goes undisplayed or leaves that state.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_133065);  // display registration
V60_EXTERN(sub_1336E5);  // palette slot of the object
V60_EXTERN(sub_133797);  // palette slot release
V60_EXTERN(sub_133DEC);  // simple animation step
V60_EXTERN(sub_134C51);  // small-pool allocation

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t owner(uint32_t offset) { return cpu.r[19] + offset; }

}  // namespace

// overlay_start (r20 the caller, r7's low byte the overlay table entry, none when negative): a record of the object engine's small pool, unless the caller is already in its reaction state; back with r20 = r19 = the caller, r6's low byte = that state.
V60_ENTRY(sub_11C87B) {
    V60_I(0x11C87B, "TEST.B r7", v60_test8(cpu.r[7]));
    V60_B(0x11C87C, BP, L11C87E);
    V60_RET(0x11C87D);
L11C87E:
    V60_I(0x11C87E, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_I(0x11C87F, "MOV.B #49, r6", v60_set8(cpu.r[6], OVERLAY_STATE_OTHER));
    V60_I(0x11C880, "CMP.B #8, 26[r20]", v60_cmp8_m(own(OBJ_SLOT_NUMBER), 8));
    V60_B(0x11C881, BNL, L11C883);
    V60_I(0x11C882, "ADD.B #8, r6", v60_add8_r(cpu.r[6], 8));
L11C883:
    V60_I(0x11C883, "CMP.B r6, 61[r20]", v60_cmp8_m(own(OBJ_STATE), cpu.r[6]));
    V60_B(0x11C884, BE, L11C8A7);
    V60_CALL(0x11C885, 0x11C886, sub_134C51);
    V60_B(0x11C886, BNC, L11C8A7);
    V60_I(0x11C887, "MOV.H #0x8400, 0[r20]", mox_write16(own(OBJ_FLAGS), 0x8400));
    V60_I(0x11C888, "MOV.W #0x11C948, 2[r20]", mox_write32(own(OBJ_HANDLER), OVERLAY_HANDLER));
    V60_I(0x11C889, "MOV.W r19, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[19]));
    V60_I(0x11C88A, "MOV.B r6, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[6])));
    V60_I(0x11C88B, "MUL.W #5, r7", v60_mul32_r(cpu.r[7], OVERLAY_ENTRY_SIZE));
    V60_I(0x11C88C, "MOVEA.W 0x11E278[r7], r10", cpu.r[10] = OVERLAY_TABLE + cpu.r[7]);
    V60_I(0x11C88D, "MOV.W #0x11E2CD, 52[r20]", mox_write32(own(OBJ_ANIM), OVERLAY_ANIM));
    V60_I(0x11C88E, "TEST.B [r10+]", v60_test8(mox_read8(v60_post(10, 1))));
    V60_B(0x11C88F, BE, L11C891);
    V60_I(0x11C890, "MOV.W #0x11E2E7, 52[r20]", mox_write32(own(OBJ_ANIM), OVERLAY_ANIM_2));
L11C891:
    V60_I(0x11C891, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x11C892, "MOV.B #8, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), OVERLAY_DRAW_KIND));
    V60_I(0x11C893, "MOVZ.BH [r10+], 152[r20]", mox_write16(own(OBJ_HOME_X), mox_read8(v60_post(10, 1))));
    V60_I(0x11C894, "MOVZ.BH [r10+], 154[r20]", mox_write16(own(OBJ_HOME_DEPTH), mox_read8(v60_post(10, 1))));
    V60_I(0x11C895, "MOV.B [r10+], 136[r20]", v60_move8(own(OBJ_PART2_DX), v60_post(10, 1)));
    V60_I(0x11C896, "MOV.B [r10+], 137[r20]", v60_move8(own(OBJ_PART2_DY), v60_post(10, 1)));
    V60_I(0x11C897, "MOV.H 36[r19], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), owner(OBJ_DEPTH_INT)));
    V60_I(0x11C898, "TEST1 #3, 62[r19]", v60_test1(owner(OBJ_ORIENT), 3));
    V60_B(0x11C899, BE, L11C89B);
    V60_I(0x11C89A, "MOV.B #8, 62[r20]", mox_write8(own(OBJ_ORIENT), 8));
L11C89B:
    V60_I(0x11C89B, "TEST1 #6, 112[r19]", v60_test1(owner(OBJ_ACTION), 6));
    V60_B(0x11C89C, BE, L11C89E);
    V60_I(0x11C89D, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L11C89E:
    V60_I(0x11C89E, "MOV.H #209, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), OVERLAY_PALETTE));
    V60_I(0x11C89F, "CMP.B #16, stage_number", v60_cmp8_m(STAGE_NUMBER, OVERLAY_STAGE));
    V60_B(0x11C8A0, BNE, L11C8A6);
    V60_I(0x11C8A1, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x11C8A2, BNE, L11C8A6);
    V60_I(0x11C8A3, "CMP.B #8, 26[r19]", v60_cmp8_m(owner(OBJ_SLOT_NUMBER), 8));
    V60_B(0x11C8A4, BNL, L11C8A6);
    V60_I(0x11C8A5, "MOV.H #210, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), OVERLAY_PALETTE_STAGE_16));
L11C8A6:
    V60_CALL(0x11C8A6, 0x11C8A7, sub_1336E5);
L11C8A7:
    V60_I(0x11C8A7, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x11C8A8);
}

// overlay_handler (r20 the overlay): ends with its owner inactive, undisplayed or out of the overlay's state; otherwise its depth step swapped, placed at the owner's position plus the mirrored offset, animated (standing during an attack) and displayed.
V60_ENTRY(sub_11C948) {
    V60_I(0x11C948, "MOV.W 48[r20], r19", cpu.r[19] = mox_read32(own(OBJ_OWNER)));
    V60_I(0x11C949, "TEST1 #15, 0[r19]", v60_test1(owner(OBJ_FLAGS), 15));
    V60_B(0x11C94A, BE, L11C95F);
    V60_I(0x11C94B, "TEST1 #10, 0[r19]", v60_test1(owner(OBJ_FLAGS), 10));
    V60_B(0x11C94C, BE, L11C95F);
    V60_I(0x11C94D, "CMP.B 61[r20], 61[r19]", v60_cmp8_mm(owner(OBJ_STATE), own(OBJ_STATE)));
    V60_B(0x11C94E, BNE, L11C95F);
    V60_I(0x11C94F, "XOR.H #0x0200, 0[r20]", v60_xor16_m(own(OBJ_FLAGS), 0x0200));
    V60_I(0x11C950, "MOVS.BH 136[r20], r0", v60_set16(cpu.r[0], v60_sx8(mox_read8(own(OBJ_PART2_DX)))));
    V60_I(0x11C951, "MOV.B 62[r19], 62[r20]", v60_move8(own(OBJ_ORIENT), owner(OBJ_ORIENT)));
    V60_I(0x11C952, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x11C953, BNE, L11C955);
    V60_I(0x11C954, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L11C955:
    V60_I(0x11C955, "ADD.H 32[r19], r0", v60_add16_r(cpu.r[0], mox_read16(owner(OBJ_X_INT))));
    V60_I(0x11C956, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x11C957, "MOVS.BH 137[r20], r0", v60_set16(cpu.r[0], v60_sx8(mox_read8(own(OBJ_PART2_DY)))));
    V60_I(0x11C958, "ADD.H 40[r19], r0", v60_add16_r(cpu.r[0], mox_read16(owner(OBJ_HEIGHT_INT))));
    V60_I(0x11C959, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    V60_I(0x11C95A, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x11C95B, BE, L11C95D);
    V60_I(0x11C95C, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
L11C95D:
    V60_CALL(0x11C95D, 0x11C95E, sub_133DEC);
    V60_JMP(0x11C95E, sub_133065);
L11C95F:
    V60_I(0x11C95F, "MOV.H #0, 0[r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x11C960, sub_133797);
}
