// The pillars, character 3's screen-wide attack sequence: one pillar per
// player in play along the screen on the walkable ground; from timer 41
// each plays its animation once, raising an actor beside it in every game
// frame of its frame 13; each raised actor pushes the players during its
// frame 7 and, after one cycle, turns into the fighters' projectile hit
// object. Neither the effect slots nor the hold and trigger bits are used.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_11DC1E);  // raises an actor, below
V60_EXTERN(sub_065376);  // the projectile hit object
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133065);  // registration
V60_EXTERN(sub_133797);  // drops the palette slot reference
V60_EXTERN(sub_1336E5);  // palette slot of the object
V60_EXTERN(sub_133A86);  // back at the saved position
V60_EXTERN(sub_133DDA);  // simple_anim_script step with the ground shake
V60_EXTERN(sub_13462A);  // depth from the section, then on the walkable ground
V60_EXTERN(sub_134648);  // on the walkable ground
V60_EXTERN(sub_134C51);  // small-pool allocation
V60_EXTERN(sub_134C91);  // actor_pool allocation, lowest first

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// One axis of the pillar's position (r19) into the raised actor's current,
// saved and previous position (four instructions from pc, r0 used).
void axis_from_pillar(uint32_t pc, uint32_t now, uint32_t saved, uint32_t previous) {
    V60_I(pc, "MOV.H now[r19], r0", v60_set16(cpu.r[0], mox_read16(cpu.r[19] + now)));
    V60_I(pc + 1, "MOV.H r0, now[r20]", mox_write16(own(now), uint16_t(cpu.r[0])));
    V60_I(pc + 2, "MOV.H r0, saved[r20]", mox_write16(own(saved), uint16_t(cpu.r[0])));
    V60_I(pc + 3, "MOV.H r0, previous[r20]", mox_write16(own(previous), uint16_t(cpu.r[0])));
}

}  // namespace

// pillars_setup (r20 = effect_slot_1, not used): phase 1; a pillar per player in play (active_player_count) at camera_x + pillar_offsets[i] on the ground, a full pool skipping it; keeps r19 and r21, changes r8 and r15.
V60_ENTRY(sub_11DB6E) {
    V60_I(0x11DB6E, "MOV.B #1, screen_attack_phase", mox_write8(SCREEN_ATTACK_PHASE, 1));
    V60_I(0x11DB6F, "MOVZ.BW active_player_count, r8", cpu.r[8] = mox_read8(ACTIVE_PLAYER_COUNT));
    V60_I(0x11DB70, "MOV.W #0x11E1CA, r15", cpu.r[15] = PILLAR_OFFSETS);
L11DB71:
    V60_I(0x11DB71, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
    V60_B(0x11DB72, BC, L11DB80);
    V60_CALL(0x11DB73, 0x11DB74, sub_134C51);
    V60_B(0x11DB74, BNC, L11DB71);
    V60_I(0x11DB75, "MOV.H #0x8000, 0[r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(0x11DB76, "MOV.W #0x11DBC7, 2[r20]", mox_write32(own(OBJ_HANDLER), PILLAR_HANDLER));
    V60_I(0x11DB77, "MOV.H camera_x, r0", v60_set16(cpu.r[0], mox_read16(CAMERA_X)));
    V60_I(0x11DB78, "ADD.H [r15+], r0", v60_add16_r(cpu.r[0], mox_read16(v60_post(15, 2))));
    V60_I(0x11DB79, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_CALL(0x11DB7A, 0x11DB7B, sub_13462A);
    V60_I(0x11DB7B, "MOV.W #0x11E1D2, 52[r20]", mox_write32(own(OBJ_ANIM), PILLAR_ANIM));
    V60_I(0x11DB7C, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x11DB7D, "MOV.H #434, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), PILLAR_PALETTE));
    V60_CALL(0x11DB7E, 0x11DB7F, sub_1336E5);
    V60_BR(0x11DB7F, L11DB71);
L11DB80:
    V60_RET(0x11DB80);
}

// pillar: out on the gathering (phase 0); hidden before timer 41; sound 165 at 41; one cycle of its animation (then phase 0 and out), an actor raised in every game frame of frame 13; no hold test.
V60_ENTRY(sub_11DBC7) {
    V60_I(0x11DBC7, "TEST.B screen_attack_gathered", v60_test8(mox_read8(SCREEN_ATTACK_GATHERED)));
    V60_B(0x11DBC8, BE, L11DBCC);
    V60_I(0x11DBC9, "MOV.B #0, screen_attack_phase", mox_write8(SCREEN_ATTACK_PHASE, 0));
    V60_I(0x11DBCA, "MOV.H #0, 0[r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x11DBCB, sub_133797);
L11DBCC:
    V60_I(0x11DBCC, "CMP.H #41, screen_attack_timer", v60_cmp16_m(SCREEN_ATTACK_TIMER, FIGURE_START_TIME));
    V60_B(0x11DBCD, BNL, L11DBCF);
    V60_RET(0x11DBCE);
L11DBCF:
    V60_B(0x11DBCF, BNE, L11DBD2);
    V60_I(0x11DBD0, "MOV.B #165, r0", v60_set8(cpu.r[0], PILLAR_SOUND));
    V60_CALL(0x11DBD1, 0x11DBD2, sub_1318D7);
L11DBD2:
    V60_CALL(0x11DBD2, 0x11DBD3, sub_133A86);
    V60_I(0x11DBD3, "CMP.B #0, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 0));
    V60_B(0x11DBD4, BNE, L11DBDA);
    V60_I(0x11DBD5, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_B(0x11DBD6, BNE, L11DBDA);
    V60_I(0x11DBD7, "MOV.B #0, screen_attack_phase", mox_write8(SCREEN_ATTACK_PHASE, 0));
    V60_I(0x11DBD8, "MOV.H #0, 0[r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x11DBD9, sub_133797);
L11DBDA:
    V60_I(0x11DBDA, "CMP.B #13, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), PILLAR_RAISE_FRAME));
    V60_B(0x11DBDB, BNE, L11DBDD);
    V60_CALL(0x11DBDC, 0x11DBDD, sub_11DC1E);
L11DBDD:
    V60_CALL(0x11DBDD, 0x11DBDE, sub_133DDA);
    V60_JMP(0x11DBDE, sub_133065);
}

// raise_actor (r20 = the pillar): the lowest free actor_record at the pillar's position (flags 0x8010, class 0xFF, +127 = 3, hit sound 217, palette 434) on the walkable ground; nothing when none is free; back with r20 = the pillar.
V60_ENTRY(sub_11DC1E) {
    V60_I(0x11DC1E, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_CALL(0x11DC1F, 0x11DC20, sub_134C91);
    V60_B(0x11DC20, BNC, L11DC37);
    V60_I(0x11DC21, "MOV.H #0x8010, 0[r20]", mox_write16(own(OBJ_FLAGS), RAISED_ACTOR_FLAGS));
    V60_I(0x11DC22, "MOV.W #0x11DC9D, 2[r20]", mox_write32(own(OBJ_HANDLER), RAISED_ACTOR_HANDLER));
    axis_from_pillar(0x11DC23, OBJ_X_INT, OBJ_SAVED_X, OBJ_PREV_X);
    axis_from_pillar(0x11DC27, OBJ_DEPTH_INT, OBJ_SAVED_DEPTH, OBJ_PREV_DEPTH);
    axis_from_pillar(0x11DC2B, OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, OBJ_PREV_HEIGHT);
    V60_I(0x11DC2F, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x11DC30, "MOV.B #3, 127[r20]", mox_write8(own(RAISED_ACTOR_KIND), RAISED_ACTOR_KIND_VALUE));
    V60_I(0x11DC31, "MOV.B #217, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), RAISED_HIT_SOUND));
    V60_I(0x11DC32, "MOV.W #0x11E246, 52[r20]", mox_write32(own(OBJ_ANIM), RAISED_ACTOR_ANIM));
    V60_I(0x11DC33, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x11DC34, "MOV.H #434, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), PILLAR_PALETTE));
    V60_CALL(0x11DC35, 0x11DC36, sub_1336E5);
    V60_CALL(0x11DC36, 0x11DC37, sub_134648);
L11DC37:
    V60_I(0x11DC37, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x11DC38);
}

// raised_actor: after one cycle of its animation (frame 0 with 2 game frames left) becomes the projectile hit object (sub_065376); in every game frame of frame 7 output counts 12 and sound 233.
V60_ENTRY(sub_11DC9D) {
    V60_CALL(0x11DC9D, 0x11DC9E, sub_133A86);
    V60_I(0x11DC9E, "CMP.B #0, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 0));
    V60_B(0x11DC9F, BNE, L11DCA2);
    V60_I(0x11DCA0, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x11DCA1, "BE sub_065376", if (v60_e()) { sub_065376(); return; });
L11DCA2:
    V60_I(0x11DCA2, "CMP.B #7, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), RAISED_PUSH_FRAME));
    V60_B(0x11DCA3, BNE, L11DCA8);
    V60_I(0x11DCA4, "MOV.H #12, player1_output_count", mox_write16(PLAYER1_OUTPUT_COUNT, RAISED_PUSH));
    V60_I(0x11DCA5, "MOV.H #12, player2_output_count", mox_write16(PLAYER2_OUTPUT_COUNT, RAISED_PUSH));
    V60_I(0x11DCA6, "MOV.B #233, r0", v60_set8(cpu.r[0], RAISED_PUSH_SOUND));
    V60_CALL(0x11DCA7, 0x11DCA8, sub_1318D7);
L11DCA8:
    V60_CALL(0x11DCA8, 0x11DCA9, sub_133DDA);
    V60_JMP(0x11DCA9, sub_133065);
}
