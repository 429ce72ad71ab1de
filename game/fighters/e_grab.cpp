// Fighter module E's grab and throw of the object the contact scan or the
// request names in r15, and the grab's sprite: a fighter of character 3
// leaves a sprite on the grabbed object's place that shows for 39 frames
// while no screen-wide attack runs.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_10F039);  // the grab's pre-step, below
V60_EXTERN(sub_10F0E1);  // the grab's and throw's state entry
V60_EXTERN(sub_133065);  // display registration by depth
V60_EXTERN(sub_1336E5);  // a palette slot for the palette id
V60_EXTERN(sub_133797);  // the palette slot released
V60_EXTERN(sub_134C51);  // a record of small_object_pool

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t partner(uint32_t offset) { return cpu.r[15] + offset; }

}  // namespace

// fighter_grab (request 43, move index -2), r15 = the object taken: r22's
// low byte = the character, the grab's sprite for character 3; the object's
// owner = the fighter and its request 43, the fighter at the object's saved
// x and depth facing toward larger x, the object out of contact (class
// 0xFF); then state 29 with 0x111458 at frame 1, class 0x80, no shake, the
// speeds 0 through the state entry of 0x10F0E1. r0 = 0.
V60_ENTRY(sub_10F003) {
    V60_I(0x10F003, "MOV.B 18[r21], r22", v60_set8(cpu.r[22], mox_read8(cpu.r[21] + PLAYER_CHARACTER)));
    V60_CALL(0x10F004, 0x10F005, sub_10F039);
    V60_I(0x10F005, "MOV.B #29, r1", v60_set8(cpu.r[1], STATE_GRAB));
    V60_I(0x10F006, "MOV.W #0x111458, r10", cpu.r[10] = e::ANIM_GRAB);
    V60_I(0x10F007, "MOV.W r20, 48[r15]", mox_write32(partner(OBJ_OWNER), cpu.r[20]));
    V60_I(0x10F008, "MOV.B #43, 113[r15]", mox_write8(partner(OBJ_ACTION_REQUEST), REQUEST_GRABBED));
    V60_I(0x10F009, "MOV.H 42[r15], 32[r20]", v60_move16(own(OBJ_X_INT), partner(OBJ_SAVED_X)));
    V60_I(0x10F00A, "MOV.H 44[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), partner(OBJ_SAVED_DEPTH)));
    V60_I(0x10F00B, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10F00C, "MOV.B r0, 62[r20]", mox_write8(own(OBJ_ORIENT), uint8_t(cpu.r[0])));
    V60_I(0x10F00D, "MOV.B #0xFF, 114[r15]", mox_write8(partner(OBJ_CLASS), 0xFF));
    V60_JMP(0x10F00E, sub_10F0E1);
}

// The grab's pre-step, r22's low byte = the character: for character 3 a
// small-pool record (none when the pool is full) with the sprite's handler,
// a life of 40 frames in its frame timer, the object's saved x + 28 and
// saved depth and its ground, sprite 2719 and the fighter's palette with a
// slot of its own. r20 is the fighter again; r19 = the fighter when the
// character is 3, and r0-r3, r10 and r11 changed.
V60_ENTRY(sub_10F039) {
    V60_I(0x10F039, "CMP.B #3, r22", v60_cmp8(cpu.r[22], e::GRAB_SPRITE_CHARACTER));
    V60_B(0x10F03A, BNE, L10F04C);
    V60_I(0x10F03B, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_CALL(0x10F03C, 0x10F03D, sub_134C51);
    V60_B(0x10F03D, BC, L10F040);
    V60_I(0x10F03E, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x10F03F);
L10F040:
    V60_I(0x10F040, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x10F041, "MOV.W #0x10F09F, 2[r20]", mox_write32(own(OBJ_HANDLER), e::GRAB_SPRITE_TASK));
    V60_I(0x10F042, "MOV.B #40, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), e::GRAB_SPRITE_LIFE));
    V60_I(0x10F043, "MOV.H 42[r15], 32[r20]", v60_move16(own(OBJ_X_INT), partner(OBJ_SAVED_X)));
    V60_I(0x10F044, "ADD.H #28, 32[r20]", v60_add16_m(own(OBJ_X_INT), e::GRAB_SPRITE_AHEAD));
    V60_I(0x10F045, "MOV.H 44[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), partner(OBJ_SAVED_DEPTH)));
    V60_I(0x10F046, "MOV.H 98[r15], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), partner(OBJ_GROUND)));
    V60_I(0x10F047, "MOV.H #2719, 16[r20]", mox_write16(own(OBJ_SPRITE_ID), e::GRAB_SPRITE));
    V60_I(0x10F048, "MOV.W #0x16959C, 6[r20]",
          mox_write32(own(OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * e::GRAB_SPRITE));
    V60_I(0x10F049, "MOV.H 22[r19], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), cpu.r[19] + OBJ_PALETTE_ID));
    V60_CALL(0x10F04A, 0x10F04B, sub_1336E5);
    V60_I(0x10F04B, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
L10F04C:
    V60_RET(0x10F04C);
}

// fighter_e_grab_sprite's task: while no screen-wide attack runs its life
// counts down, and at 0 the record is freed (flags 0) and its palette slot
// released; otherwise it registers for display by depth with the screen
// shake added to its screen y.
V60_ENTRY(sub_10F09F) {
    V60_I(0x10F09F, "TEST.B 0x2D1A[r25]", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x10F0A0, BNE, L10F0A5);
    V60_I(0x10F0A1, "SUB.B #1, 56[r20]", v60_sub8_m(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x10F0A2, BNE, L10F0A5);
    V60_I(0x10F0A3, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x10F0A4, sub_133797);
L10F0A5:
    V60_CALL(0x10F0A5, 0x10F0A6, sub_133065);
    V60_I(0x10F0A6, "ADD.H 0x2E30[r25], 12[r20]", v60_add16_mm(own(OBJ_SCREEN_Y), SHAKE_OFFSET));
    V60_RET(0x10F0A7);
}

// fighter_throw (request 44, move index -1), r15 = the object thrown: its
// request 42 with the fighter's slot number in its other_slot, its byte
// +116 0; then state 30 with 0x111414 as the grab does. r0 = 0.
V60_ENTRY(sub_10F0C2) {
    V60_I(0x10F0C2, "MOV.B #30, r1", v60_set8(cpu.r[1], STATE_THROW));
    V60_I(0x10F0C3, "MOV.W #0x111414, r10", cpu.r[10] = e::ANIM_THROW);
    V60_I(0x10F0C4, "MOV.B #42, 113[r15]", mox_write8(partner(OBJ_ACTION_REQUEST), REQUEST_THROWN));
    V60_I(0x10F0C5, "MOV.B 26[r20], 129[r15]", v60_move8(partner(OBJ_OTHER_SLOT), own(OBJ_SLOT_NUMBER)));
    V60_I(0x10F0C6, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10F0C7, "MOV.B r0, 116[r15]", mox_write8(partner(OBJ_CONTACT_MOVE), uint8_t(cpu.r[0])));
    V60_JMP(0x10F0C8, sub_10F0E1);
}
