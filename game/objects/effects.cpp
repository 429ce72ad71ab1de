// One-pass effect objects of small_object_pool: the hit spark's handler, the
// drop of an object onto a fixed depth line with its splash, and the small
// effect. Each plays its simple_anim_script once at its saved position and
// frees itself (with its palette slot) when the script comes back to frame 0
// with two frames left on the timer. The spawners keep the spawning object
// in r19 and end with r20 = it.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_133065);  // display registration relative to the camera
V60_EXTERN(sub_1336E5);  // palette slot of the object's palette id
V60_EXTERN(sub_133797);  // release of the object's palette slot
V60_EXTERN(sub_133A86);
V60_EXTERN(sub_133DEC);
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_134C51);  // a small_object_pool slot

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t spawner(uint32_t offset) { return cpu.r[19] + offset; }

// At frame 0 with the timer at 2 the object frees itself (flags 0, palette
// slot released); otherwise its script steps and it is registered for
// display. The position was restored before.
void pass_or_free(uint32_t pc) {
    V60_I(pc, "CMP.B #0, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 0));
    V60_I(pc + 1, "BNE step", if (v60_ne()) goto step);
    V60_I(pc + 2, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(pc + 3, "BNE step", if (v60_ne()) goto step);
    V60_I(pc + 4, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(pc + 5, sub_133797);
step:
    V60_CALL(pc + 6, pc + 7, sub_133DEC);
    V60_JMP(pc + 7, sub_133065);
}

// The new slot r20 at the spawner's place: saved x and height, saved depth
// = the spawner's depth halfword at depth_from + 1.
void saved_place(uint32_t pc, uint32_t depth_from) {
    V60_I(pc, "MOV.H 42[r19], 42[r20]", v60_move16(own(OBJ_SAVED_X), spawner(OBJ_SAVED_X)));
    V60_I(pc + 1, "MOV.H depth_from[r19], r0", v60_set16(cpu.r[0], mox_read16(spawner(depth_from))));
    V60_I(pc + 2, "ADD.H #1, r0", v60_add16_r(cpu.r[0], 1));
    V60_I(pc + 3, "MOV.H r0, 44[r20]", mox_write16(own(OBJ_SAVED_DEPTH), uint16_t(cpu.r[0])));
    V60_I(pc + 4, "MOV.H 46[r19], 46[r20]", v60_move16(own(OBJ_SAVED_HEIGHT), spawner(OBJ_SAVED_HEIGHT)));
}

// The new object's script (frame timer 1) and palette id, with a palette slot.
[[nodiscard]] bool start_script(uint32_t pc, uint32_t script, uint16_t palette) {
    V60_I(pc, "MOV.W script, 52[r20]", mox_write32(own(OBJ_ANIM), script));
    V60_I(pc + 1, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(pc + 2, "MOV.H palette, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), palette));
    V60_HCALL(pc + 3, pc + 4, sub_1336E5);
    return true;
}

}  // namespace

// The hit spark's frame: back at its saved position, then one pass of its
// script or, at its end, freed.
V60_ENTRY(sub_06627C) {
    V60_CALL(0x06627C, 0x06627D, sub_133A86);
    pass_or_free(0x06627D);
}

// Drops the object onto the depth line of sequence_step (8: 4375, below 8:
// 4319, above: 4351) at its ground height (height, previous and saved
// height), vel_x and target_vel_x 0; with a free small_object_pool slot a
// splash there (handler 0x1351D8, owner the object, saved x, depth + 1 and
// saved height, frame timer 1): at step 8 script 0x13570E, palette id 261 and
// sound 0xD8, else script 0x1356F4, palette id 250 and sound 0xE3, the sound
// queued with the splash. Changes r0-r6, r10, r11 and r19.
V60_ENTRY(sub_13511A) {
    V60_I(0x13511A, "CMP.B #8, sequence_step", v60_cmp8_m(SEQUENCE_STEP, 8));
    V60_B(0x13511B, BNE, L135121);
    V60_I(0x13511C, "MOV.W #4375, r1", cpu.r[1] = 4375);
    V60_I(0x13511D, "MOV.W #0xD8, r6", cpu.r[6] = 0xD8);
    V60_I(0x13511E, "MOV.W #0x13570E, r4", cpu.r[4] = SPLASH_STEP8_SCRIPT);
    V60_I(0x13511F, "MOV.W #261, r5", cpu.r[5] = 261);
    V60_BR(0x135120, L135127);
L135121:
    V60_I(0x135121, "MOV.W #4319, r1", cpu.r[1] = 4319);
    V60_B(0x135122, BL, L135124);
    V60_I(0x135123, "MOV.W #4351, r1", cpu.r[1] = 4351);
L135124:
    V60_I(0x135124, "MOV.W #0xE3, r6", cpu.r[6] = 0xE3);
    V60_I(0x135125, "MOV.W #0x1356F4, r4", cpu.r[4] = SPLASH_SCRIPT);
    V60_I(0x135126, "MOV.W #250, r5", cpu.r[5] = 250);
L135127:
    V60_I(0x135127, "MOV.H r1, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), uint16_t(cpu.r[1])));
    V60_I(0x135128, "MOV.H 98[r20], r1", v60_set16(cpu.r[1], mox_read16(own(OBJ_GROUND))));
    V60_I(0x135129, "MOV.H r1, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[1])));
    V60_I(0x13512A, "MOV.H r1, 68[r20]", mox_write16(own(OBJ_PREV_HEIGHT), uint16_t(cpu.r[1])));
    V60_I(0x13512B, "MOV.H r1, 46[r20]", mox_write16(own(OBJ_SAVED_HEIGHT), uint16_t(cpu.r[1])));
    V60_I(0x13512C, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x13512D, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_CALL(0x13512E, 0x13512F, sub_134C51);
    V60_B(0x13512F, BNC, L13513E);
    V60_I(0x135130, "MOV.W r6, r0", cpu.r[0] = cpu.r[6]);
    V60_CALL(0x135131, 0x135132, sub_1318D7);
    V60_I(0x135132, "MOV.H #0x8400, [r20]", mox_write16(own(OBJ_FLAGS), 0x8400));
    V60_I(0x135133, "MOV.W #0x1351D8, 2[r20]", mox_write32(own(OBJ_HANDLER), SPLASH_HANDLER));
    V60_I(0x135134, "MOV.W r19, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[19]));
    saved_place(0x135135, OBJ_DEPTH_INT);
    V60_GO(start_script(0x13513A, cpu.r[4], uint16_t(cpu.r[5])));
L13513E:
    V60_I(0x13513E, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x13513F);
}

// The splash's frame: back at its saved position; while a screen-wide attack
// runs only displayed, else one pass of its script or, at its end, freed.
V60_ENTRY(sub_1351D8) {
    V60_CALL(0x1351D8, 0x1351D9, sub_133A86);
    V60_I(0x1351D9, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x1351DA, BE, L1351DC);
    V60_JMP(0x1351DB, sub_133065);
L1351DC:
    pass_or_free(0x1351DC);
}

// The small effect at the object's saved position (saved depth + 1): with a
// free small_object_pool slot sound 0xD7 and the effect (handler 0x135313,
// orient 8, or 0 when the object's vel_x is negative, script 0x1357AC with
// frame timer 1, palette id 231 with its palette slot). Changes r0-r3, r10,
// r11 and r19.
V60_ENTRY(sub_1352AC) {
    V60_I(0x1352AC, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_CALL(0x1352AD, 0x1352AE, sub_134C51);
    V60_B(0x1352AE, BNC, L1352C0);
    V60_I(0x1352AF, "MOV.W #0xD7, r0", cpu.r[0] = 0xD7);
    V60_CALL(0x1352B0, 0x1352B1, sub_1318D7);
    V60_I(0x1352B1, "MOV.H #0x8400, [r20]", mox_write16(own(OBJ_FLAGS), 0x8400));
    V60_I(0x1352B2, "MOV.W #0x135313, 2[r20]", mox_write32(own(OBJ_HANDLER), SMALL_EFFECT_HANDLER));
    saved_place(0x1352B3, OBJ_SAVED_DEPTH);
    V60_I(0x1352B8, "MOV.B #8, 62[r20]", mox_write8(own(OBJ_ORIENT), 8));
    V60_I(0x1352B9, "TEST.H 70[r19]", v60_test16(mox_read16(spawner(OBJ_VEL_X))));
    V60_B(0x1352BA, BP, L1352BC);
    V60_I(0x1352BB, "MOV.B #0, 62[r20]", mox_write8(own(OBJ_ORIENT), 0));
L1352BC:
    V60_GO(start_script(0x1352BC, SMALL_EFFECT_SCRIPT, 231));
L1352C0:
    V60_I(0x1352C0, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x1352C1);
}

// The small effect's frame: back at its saved position, then one pass of
// its script or, at its end, freed.
V60_ENTRY(sub_135313) {
    V60_CALL(0x135313, 0x135314, sub_133A86);
    pass_or_free(0x135314);
}
