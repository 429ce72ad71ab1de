// The sinking figures, character 2's screen-wide attack sequence: a figure
// at the screen centre and its mirror image sink into the ground from timer
// 41; the mirror wakes the riser, the riser the crown, the crown makes the
// rising figure; they signal each other through effect_object's +110 (bit 7
// the rise over, 0 the reach full, 1 the riser gone, 2 the rising figure
// back), and the main figure's reach (+74) grows for the enemies to test.
// The backdrops and the flash of this sequence are the trigger-bound family.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_11D688);  // the inert figures' handler, below
V60_EXTERN(sub_11D7BF);  // wakes the riser, below
V60_EXTERN(sub_11D8B8);  // wakes the crown, below
V60_EXTERN(sub_11D988);  // makes the rising figure, below
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_130C6E);  // height += vel_height
V60_EXTERN(sub_132EDB);  // registration at depth 764
V60_EXTERN(sub_132EE2);  // registration at depth 763
V60_EXTERN(sub_133797);  // drops the palette slot reference
V60_EXTERN(sub_1336E5);  // palette slot of the object
V60_EXTERN(sub_1336F1);  // palette slot of the id in r0
V60_EXTERN(sub_133A86);  // back at the saved position
V60_EXTERN(sub_133B17);  // anim_script step with the ground shake
V60_EXTERN(sub_133DEC);  // simple_anim_script step
V60_EXTERN(sub_134C51);  // small-pool allocation
V60_EXTERN(sub_134CBE);  // clears the record at r20

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t other(uint32_t offset) { return cpu.r[19] + offset; }

// The hold test: returns to the executor while the attack's timer is held
// (two instructions from pc).
[[nodiscard]] bool not_held(uint32_t pc) {
    V60_I(pc, "TEST1 #14, effect_object", v60_test1(EFFECT_OBJECT + OBJ_FLAGS, EFFECT_HOLD_BIT));
    V60_I(pc + 1, "BNE held", if (v60_ne()) goto held);
    return true;
held:
    V60_HRET(pc + 2);
}

// The saved position (r7, r6 + depth, the ground) of a set-up record (three
// instructions from pc).
void saved_at(uint32_t pc, uint16_t depth) {
    V60_I(pc, "MOV.H r7, 42[r20]", mox_write16(own(OBJ_SAVED_X), uint16_t(cpu.r[7])));
    V60_I(pc + 1, "MOVEA.H depth[r6], 44[r20]", mox_write16(own(OBJ_SAVED_DEPTH), uint16_t(cpu.r[6] + depth)));
    V60_I(pc + 2, "MOV.H #0x1000, 46[r20]", mox_write16(own(OBJ_SAVED_HEIGHT), STAGE_GROUND));
}

// A backdrop of the family: flags, handler, zoomed, its script from the
// start (six instructions from pc, the saved position after them).
void backdrop_head(uint32_t pc, uint16_t zoom, uint32_t anim) {
    V60_I(pc, "MOV.H #0x8000, 0[r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(pc + 1, "MOV.W #0x11DA48, 2[r20]", mox_write32(own(OBJ_HANDLER), FIGURE_BACKDROP));
    V60_I(pc + 2, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(pc + 3, "MOV.H #zoom, 28[r20]", mox_write16(own(OBJ_ZOOM), zoom));
    V60_I(pc + 4, "MOV.W #anim, 52[r20]", mox_write32(own(OBJ_ANIM), anim));
    V60_I(pc + 5, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
}

// Wakes the owner of the record at r20 where that record stands now: r19 =
// the waker, r20 = its owner, flags, handler, saved position, script from
// its start (nine instructions from pc).
void wake_owner(uint32_t pc, uint32_t handler, uint32_t anim) {
    V60_I(pc, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_I(pc + 1, "MOV.W 48[r19], r20", cpu.r[20] = mox_read32(other(OBJ_OWNER)));
    V60_I(pc + 2, "MOV.H #0x8000, 0[r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(pc + 3, "MOV.W #handler, 2[r20]", mox_write32(own(OBJ_HANDLER), handler));
    V60_I(pc + 4, "MOV.H 32[r19], 42[r20]", v60_move16(own(OBJ_SAVED_X), other(OBJ_X_INT)));
    V60_I(pc + 5, "MOV.H 36[r19], 44[r20]", v60_move16(own(OBJ_SAVED_DEPTH), other(OBJ_DEPTH_INT)));
    V60_I(pc + 6, "MOV.H 40[r19], 46[r20]", v60_move16(own(OBJ_SAVED_HEIGHT), other(OBJ_HEIGHT_INT)));
    V60_I(pc + 7, "MOV.W #anim, 52[r20]", mox_write32(own(OBJ_ANIM), anim));
    V60_I(pc + 8, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
}

// The shared end: flags 0, then the palette slot's reference dropped.
void end_figure(uint32_t pc) {
    V60_I(pc, "MOV.H #0, 0[r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(pc + 1, sub_133797);
}

// The main and the mirror figure from 0x11D75C: sink, stand, rise on the
// riser's signal, end above the ground (the main figure once the rising
// figure is back, with the output counts and the phase reset).
void figure_code() {
    V60_GO(not_held(0x11D75C));
    V60_CALL(0x11D75E, 0x11D75F, sub_133A86);
    V60_I(0x11D75F, "TEST.B 57[r20]", v60_test8(mox_read8(own(OBJ_COUNTER))));
    V60_B(0x11D760, BE, L11D767);
    V60_I(0x11D761, "SUB.B #1, 57[r20]", v60_sub8_m(own(OBJ_COUNTER), 1));
    V60_B(0x11D762, BNE, L11D767);
    V60_I(0x11D763, "MOV.H #0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0));
    V60_I(0x11D764, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), FIGURE_MIRROR_BIT));
    V60_B(0x11D765, BE, L11D767);
    V60_CALL(0x11D766, 0x11D767, sub_11D7BF);
L11D767:
    V60_CALL(0x11D767, 0x11D768, sub_130C6E);
    V60_I(0x11D768, "TEST1 #1, signals", v60_test1(SEQUENCE_SIGNALS, SIGNAL_RISEN));
    V60_B(0x11D769, BE, L11D776);
    V60_I(0x11D76A, "MOV.H #0xFE80, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), FIGURE_RISE));
    V60_I(0x11D76B, "CMP.H #0x1000, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), STAGE_GROUND));
    V60_B(0x11D76C, BNL, L11D776);
    V60_I(0x11D76D, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), FIGURE_MIRROR_BIT));
    V60_B(0x11D76E, BNE, L11D774);
    V60_I(0x11D76F, "TEST1 #2, signals", v60_test1(SEQUENCE_SIGNALS, SIGNAL_SUNK));
    V60_B(0x11D770, BE, L11D776);
    V60_I(0x11D771, "MOV.H #0, player1_output_count", mox_write16(PLAYER1_OUTPUT_COUNT, 0));
    V60_I(0x11D772, "MOV.H #0, player2_output_count", mox_write16(PLAYER2_OUTPUT_COUNT, 0));
    V60_I(0x11D773, "MOV.B #0, screen_attack_phase", mox_write8(SCREEN_ATTACK_PHASE, 0));
L11D774:
    end_figure(0x11D774);
    return;
L11D776:
    V60_CALL(0x11D776, 0x11D777, sub_133DEC);
    V60_JMP(0x11D777, sub_132EE2);
}

// The crown from 0x11D942, without a hold test: counts its frames, makes
// the rising figure at the 60th, ends on the reach signal.
void crown_code() {
    V60_CALL(0x11D942, 0x11D943, sub_133A86);
    V60_I(0x11D943, "ADD.H #1, 58[r20]", v60_add16_m(own(OBJ_COUNTDOWN), 1));
    V60_I(0x11D944, "CMP.H #60, 58[r20]", v60_cmp16_m(own(OBJ_COUNTDOWN), CROWN_SPAWN_FRAME));
    V60_B(0x11D945, BNE, L11D947);
    V60_CALL(0x11D946, 0x11D947, sub_11D988);
L11D947:
    V60_I(0x11D947, "TEST1 #0, signals", v60_test1(SEQUENCE_SIGNALS, SIGNAL_REACHED));
    V60_B(0x11D948, BE, L11D94B);
    end_figure(0x11D949);
    return;
L11D94B:
    V60_CALL(0x11D94B, 0x11D94C, sub_133DEC);
    V60_JMP(0x11D94C, sub_132EE2);
}

}  // namespace

// sinking_figures_setup (r20 = effect_slot_1): the signals cleared, the main figure, backdrop 1 and the flash object in the effect slots, backdrops 2 and 3 from the small pool (stops at a full pool); keeps r19 and r21.
V60_ENTRY(sub_11D4DA) {
    V60_I(0x11D4DA, "MOV.B #0, 0x204E8E", mox_write8(SEQUENCE_SIGNALS, 0));
    V60_CALL(0x11D4DB, 0x11D4DC, sub_134CBE);
    V60_I(0x11D4DC, "MOV.H camera_x, r7", v60_set16(cpu.r[7], mox_read16(CAMERA_X)));
    V60_I(0x11D4DD, "ADD.H #160, r7", v60_add16_r(cpu.r[7], FIGURE_CENTRE_X));
    V60_I(0x11D4DE, "MOV.H camera_y, r6", v60_set16(cpu.r[6], mox_read16(CAMERA_Y)));
    // The main figure.
    V60_I(0x11D4DF, "MOV.H #0x8000, 0[r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(0x11D4E0, "MOV.W #0x11D675, 2[r20]", mox_write32(own(OBJ_HANDLER), FIGURE_MAIN));
    V60_I(0x11D4E1, "MOV.W #0x11E0C0, 52[r20]", mox_write32(own(OBJ_ANIM), FIGURE_ANIM));
    V60_I(0x11D4E2, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    saved_at(0x11D4E3, 0);
    V60_I(0x11D4E6, "MOV.H #192, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), FIGURE_SINK));
    V60_I(0x11D4E7, "MOV.B #60, 57[r20]", mox_write8(own(OBJ_COUNTER), FIGURE_SINK_FRAMES));
    V60_I(0x11D4E8, "MOV.H #424, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), FIGURE_PALETTE));
    V60_CALL(0x11D4E9, 0x11D4EA, sub_1336E5);
    // Backdrop 1, with the main figure's palette id.
    V60_I(0x11D4EA, "ADD.W #160, r20", v60_add32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    V60_CALL(0x11D4EB, 0x11D4EC, sub_134CBE);
    backdrop_head(0x11D4EC, FIGURE_BACKDROP_1_ZOOM, FIGURE_BACKDROP_ANIM);
    V60_I(0x11D4F2, "MOV.H r7, 74[r20]", mox_write16(own(FIGURE_BACKDROP_X), uint16_t(cpu.r[7])));
    saved_at(0x11D4F3, FIGURE_BACKDROP_1_DEPTH);
    V60_I(0x11D4F6, "MOV.H -138[r20], 22[r20]",
          v60_move16(own(OBJ_PALETTE_ID), own(OBJ_PALETTE_ID) - OBJECT_SLOT_SIZE));
    V60_CALL(0x11D4F7, 0x11D4F8, sub_1336E5);
    V60_I(0x11D4F8, "MOV.W r20, r18", cpu.r[18] = cpu.r[20]);
    // The flash object: no palette until it runs.
    V60_I(0x11D4F9, "ADD.W #160, r20", v60_add32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    V60_CALL(0x11D4FA, 0x11D4FB, sub_134CBE);
    V60_I(0x11D4FB, "MOV.H #0x8000, 0[r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(0x11D4FC, "MOV.W #0x11DA87, 2[r20]", mox_write32(own(OBJ_HANDLER), FIGURE_FLASH));
    V60_I(0x11D4FD, "MOV.B #41, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), FIGURE_FLASH_TIMER));
    saved_at(0x11D4FE, FIGURE_FLASH_DEPTH);
    V60_I(0x11D501, "MOV.B #3, 76[r20]", mox_write8(own(FIGURE_FLASH_JITTER_BYTE), FIGURE_FLASH_JITTER));
    // Backdrop 2, with backdrop 1's palette id.
    V60_CALL(0x11D502, 0x11D503, sub_134C51);
    V60_B(0x11D503, BNC, L11D51C);
    backdrop_head(0x11D504, FIGURE_BACKDROP_2_ZOOM, FIGURE_BACKDROP_ANIM);
    saved_at(0x11D50A, FIGURE_FLASH_DEPTH);
    V60_I(0x11D50D, "MOV.H 22[r18], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), cpu.r[18] + OBJ_PALETTE_ID));
    V60_CALL(0x11D50E, 0x11D50F, sub_1336E5);
    // Backdrop 3.
    V60_CALL(0x11D50F, 0x11D510, sub_134C51);
    V60_B(0x11D510, BNC, L11D51C);
    backdrop_head(0x11D511, FIGURE_BACKDROP_3_ZOOM, FIGURE_BACKDROP_3_ANIM);
    saved_at(0x11D517, FIGURE_BACKDROP_3_DEPTH);
    V60_I(0x11D51A, "MOV.H #7, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), FIGURE_BACKDROP_3_PALETTE));
    V60_JMP(0x11D51B, sub_1336E5);
L11D51C:
    V60_RET(0x11D51C);
}

// The main figure's frame: out on the gathering (phase 0); hidden before
// timer 41; at 41 the phase, sound 188, the crown, the riser and the mirror
// figure; then, unheld, the reach grown by 3 after the rise signal while
// below 224; then as the mirror figure.
V60_ENTRY(sub_11D675) {
    V60_I(0x11D675, "TEST.B screen_attack_gathered", v60_test8(mox_read8(SCREEN_ATTACK_GATHERED)));
    V60_B(0x11D676, BE, L11D67A);
    V60_I(0x11D677, "MOV.B #0, screen_attack_phase", mox_write8(SCREEN_ATTACK_PHASE, 0));
    end_figure(0x11D678);
    return;
L11D67A:
    V60_I(0x11D67A, "CMP.H #41, screen_attack_timer", v60_cmp16_m(SCREEN_ATTACK_TIMER, FIGURE_START_TIME));
    V60_I(0x11D67B, "BL sub_11D688", if (v60_l()) { sub_11D688(); return; });
    V60_B(0x11D67C, BNE, L11D69E);
    V60_I(0x11D67D, "MOV.B #1, screen_attack_phase", mox_write8(SCREEN_ATTACK_PHASE, 1));
    V60_I(0x11D67E, "MOV.B #188, r0", v60_set8(cpu.r[0], FIGURE_SOUND));
    V60_CALL(0x11D67F, 0x11D680, sub_1318D7);
    V60_I(0x11D680, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    // The crown and the riser, inert until woken; the riser owned by the crown.
    V60_CALL(0x11D681, 0x11D682, sub_134C51);
    V60_B(0x11D682, BNC, L11D69D);
    V60_I(0x11D683, "MOV.H #0x8000, 0[r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(0x11D684, "MOV.W #0x11D688, 2[r20]", mox_write32(own(OBJ_HANDLER), FIGURE_INERT));
    V60_I(0x11D685, "MOV.W r20, r18", cpu.r[18] = cpu.r[20]);
    V60_CALL(0x11D686, 0x11D687, sub_134C51);
    V60_BR(0x11D687, L11D689);
L11D689:
    V60_B(0x11D689, BNC, L11D69D);
    V60_I(0x11D68A, "MOV.H #0x8000, 0[r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(0x11D68B, "MOV.W #0x11D688, 2[r20]", mox_write32(own(OBJ_HANDLER), FIGURE_INERT));
    V60_I(0x11D68C, "MOV.W r18, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[18]));
    V60_I(0x11D68D, "MOV.W r20, r18", cpu.r[18] = cpu.r[20]);
    // The mirror figure, owned by the riser, where the main figure stands.
    V60_CALL(0x11D68E, 0x11D68F, sub_134C51);
    V60_B(0x11D68F, BNC, L11D69D);
    V60_I(0x11D690, "MOV.H #0x8000, 0[r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(0x11D691, "MOV.W #0x11D75C, 2[r20]", mox_write32(own(OBJ_HANDLER), FIGURE_MIRROR));
    V60_I(0x11D692, "MOV.W r18, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[18]));
    V60_I(0x11D693, "MOV.H 42[r19], 42[r20]", v60_move16(own(OBJ_SAVED_X), other(OBJ_SAVED_X)));
    V60_I(0x11D694, "MOV.H 44[r19], 44[r20]", v60_move16(own(OBJ_SAVED_DEPTH), other(OBJ_SAVED_DEPTH)));
    V60_I(0x11D695, "MOV.H 46[r19], 46[r20]", v60_move16(own(OBJ_SAVED_HEIGHT), other(OBJ_SAVED_HEIGHT)));
    V60_I(0x11D696, "MOV.W 52[r19], 52[r20]", v60_move32(own(OBJ_ANIM), other(OBJ_ANIM)));
    V60_I(0x11D697, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x11D698, "MOV.B #8, 62[r20]", mox_write8(own(OBJ_ORIENT), FIGURE_MIRRORED));
    V60_I(0x11D699, "MOV.H #256, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), MIRROR_SINK));
    V60_I(0x11D69A, "MOV.B #60, 57[r20]", mox_write8(own(OBJ_COUNTER), FIGURE_SINK_FRAMES));
    V60_I(0x11D69B, "MOV.H 22[r19], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), other(OBJ_PALETTE_ID)));
    V60_CALL(0x11D69C, 0x11D69D, sub_1336E5);
L11D69D:
    V60_I(0x11D69D, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
L11D69E:
    V60_GO(not_held(0x11D69E));
    V60_I(0x11D6A0, "TEST1 #7, signals", v60_test1(SEQUENCE_SIGNALS, SIGNAL_ROSE));
    V60_B(0x11D6A1, BE, L11D75C);
    V60_I(0x11D6A2, "SET1 #0, signals", v60_set1(SEQUENCE_SIGNALS, SIGNAL_REACHED));
    V60_I(0x11D6A3, "CMP.H #224, 74[r20]", v60_cmp16_m(own(FIGURE_REACH), REACH_FULL));
    V60_B(0x11D6A4, BNL, L11D75C);
    V60_I(0x11D6A5, "CLR1 #0, signals", v60_clr1(SEQUENCE_SIGNALS, SIGNAL_REACHED));
    V60_I(0x11D6A6, "ADD.H #3, 74[r20]", v60_add16_m(own(FIGURE_REACH), REACH_STEP));
L11D75C:
    figure_code();
}

// inert_figure: the crown's and the riser's handler until they are woken, and the main figure's frame before timer 41: returns.
V60_ENTRY(sub_11D688) { V60_RET(0x11D688); }

// mirror_figure: the mirror figure's frame (the main figure's tail): sink for +57 frames (the mirror then wakes the riser), stand, rise on signal 1, end above the ground.
V60_ENTRY(sub_11D75C) { figure_code(); }

// wake_riser (r20 = the mirror figure, unheld): sound 167; the riser (the mirror's owner) where the mirror is, sinking fast for 15 frames, both sprite parts with palette 423; back with r20 = the mirror.
V60_ENTRY(sub_11D7BF) {
    V60_GO(not_held(0x11D7BF));
    V60_I(0x11D7C1, "MOV.B #167, r0", v60_set8(cpu.r[0], RISER_SOUND));
    V60_CALL(0x11D7C2, 0x11D7C3, sub_1318D7);
    wake_owner(0x11D7C3, FIGURE_RISER, RISER_SINK_ANIM);
    V60_I(0x11D7CC, "MOV.H #1536, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), RISER_SINK));
    V60_I(0x11D7CD, "MOV.B #15, 57[r20]", mox_write8(own(OBJ_COUNTER), RISER_SINK_FRAMES));
    V60_I(0x11D7CE, "MOV.H #423, 140[r20]", mox_write16(own(OBJ_PART2_PALETTE_ID), RISER_PALETTE));
    V60_I(0x11D7CF, "MOV.H #423, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), RISER_PALETTE));
    V60_I(0x11D7D0, "MOV.H #423, r0", v60_set16(cpu.r[0], RISER_PALETTE));
    V60_CALL(0x11D7D1, 0x11D7D2, sub_1336F1);
    V60_I(0x11D7D2, "MOV.B r0, 144[r20]", mox_write8(own(OBJ_PART2_PALETTE_SLOT), uint8_t(cpu.r[0])));
    V60_CALL(0x11D7D3, 0x11D7D4, sub_1336E5);
    V60_I(0x11D7D4, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x11D7D5);
}

// riser: sinks for +57 frames, then wakes the crown and stands; on signal 0 (once) rises; above 0x0FF0 sets signal 1 and ends, its second palette reference kept.
V60_ENTRY(sub_11D837) {
    V60_GO(not_held(0x11D837));
    V60_CALL(0x11D839, 0x11D83A, sub_133A86);
    V60_I(0x11D83A, "TEST.B 57[r20]", v60_test8(mox_read8(own(OBJ_COUNTER))));
    V60_B(0x11D83B, BE, L11D843);
    V60_I(0x11D83C, "SUB.B #1, 57[r20]", v60_sub8_m(own(OBJ_COUNTER), 1));
    V60_B(0x11D83D, BNE, L11D850);
    V60_CALL(0x11D83E, 0x11D83F, sub_11D8B8);
    V60_I(0x11D83F, "MOV.H #0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0));
    V60_I(0x11D840, "MOV.W #0x11E154, 52[r20]", mox_write32(own(OBJ_ANIM), RISER_STAND_ANIM));
    V60_I(0x11D841, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x11D842, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
L11D843:
    V60_I(0x11D843, "TEST1 #0, signals", v60_test1(SEQUENCE_SIGNALS, SIGNAL_REACHED));
    V60_B(0x11D844, BE, L11D850);
    // The rise starts once: bit 0 of +58 tested and set in one instruction.
    V60_I(0x11D845, "SET1 #0, 58[r20]", v60_set1(own(OBJ_COUNTDOWN), 0));
    V60_B(0x11D846, BC, L11D84B);
    V60_I(0x11D847, "MOV.W #0x11E178, 52[r20]", mox_write32(own(OBJ_ANIM), RISER_RISE_ANIM));
    V60_I(0x11D848, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x11D849, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x11D84A, "MOV.H #0xFD80, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), RISER_RISE));
L11D84B:
    V60_I(0x11D84B, "CMP.H #0x0FF0, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), RISER_TOP));
    V60_B(0x11D84C, BNL, L11D850);
    V60_I(0x11D84D, "SET1 #1, signals", v60_set1(SEQUENCE_SIGNALS, SIGNAL_RISEN));
    end_figure(0x11D84E);
    return;
L11D850:
    V60_CALL(0x11D850, 0x11D851, sub_130C6E);
    V60_CALL(0x11D851, 0x11D852, sub_133B17);
    V60_JMP(0x11D852, sub_132EE2);
}

// wake_crown (r20 = the riser): output counts 0xFFFF, sound 161; the crown (the riser's owner) where the riser is, palette 424; back with r20 = the riser.
V60_ENTRY(sub_11D8B8) {
    V60_I(0x11D8B8, "MOV.H #0xFFFF, player1_output_count", mox_write16(PLAYER1_OUTPUT_COUNT, 0xFFFF));
    V60_I(0x11D8B9, "MOV.H #0xFFFF, player2_output_count", mox_write16(PLAYER2_OUTPUT_COUNT, 0xFFFF));
    V60_I(0x11D8BA, "MOV.B #161, r0", v60_set8(cpu.r[0], CROWN_SOUND));
    V60_CALL(0x11D8BB, 0x11D8BC, sub_1318D7);
    wake_owner(0x11D8BC, FIGURE_CROWN_WOKEN, CROWN_WAKE_ANIM);
    V60_I(0x11D8C5, "MOV.H #424, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), FIGURE_PALETTE));
    V60_CALL(0x11D8C6, 0x11D8C7, sub_1336E5);
    V60_I(0x11D8C7, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x11D8C8);
}

// woken_crown (unheld): after one cycle of its first script (frame 0 with 2 game frames left) switches to 0x11D942 and its second script; falls into it.
V60_ENTRY(sub_11D916) {
    V60_GO(not_held(0x11D916));
    V60_I(0x11D918, "CMP.B #0, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 0));
    V60_B(0x11D919, BNE, L11D942);
    V60_I(0x11D91A, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_B(0x11D91B, BNE, L11D942);
    V60_I(0x11D91C, "MOV.W #0x11D942, 2[r20]", mox_write32(own(OBJ_HANDLER), FIGURE_CROWN));
    V60_I(0x11D91D, "MOV.W #0x11E1B0, 52[r20]", mox_write32(own(OBJ_ANIM), CROWN_ANIM));
    V60_I(0x11D91E, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
L11D942:
    crown_code();
}

// crown (no hold test): +58 counts its frames, the rising figure made at 60; ends on signal 0.
V60_ENTRY(sub_11D942) { crown_code(); }

// spawn_rising_figure (r20 = the crown): a small-pool record below the screen centre, rising for 70 frames, palette 424; nothing when none is free; back with r20 = the crown.
V60_ENTRY(sub_11D988) {
    V60_I(0x11D988, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_CALL(0x11D989, 0x11D98A, sub_134C51);
    V60_B(0x11D98A, BNC, L11D99A);
    V60_I(0x11D98B, "MOV.H #0x8000, 0[r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(0x11D98C, "MOV.W #0x11D9F1, 2[r20]", mox_write32(own(OBJ_HANDLER), FIGURE_RISING));
    V60_I(0x11D98D, "MOV.H camera_x, r0", v60_set16(cpu.r[0], mox_read16(CAMERA_X)));
    V60_I(0x11D98E, "ADD.H #160, r0", v60_add16_r(cpu.r[0], FIGURE_CENTRE_X));
    V60_I(0x11D98F, "MOV.H r0, 42[r20]", mox_write16(own(OBJ_SAVED_X), uint16_t(cpu.r[0])));
    V60_I(0x11D990, "MOV.H camera_y, r0", v60_set16(cpu.r[0], mox_read16(CAMERA_Y)));
    V60_I(0x11D991, "ADD.H #324, r0", v60_add16_r(cpu.r[0], FIGURE_RISING_DEPTH));
    V60_I(0x11D992, "MOV.H r0, 44[r20]", mox_write16(own(OBJ_SAVED_DEPTH), uint16_t(cpu.r[0])));
    V60_I(0x11D993, "MOV.H #0x1000, 46[r20]", mox_write16(own(OBJ_SAVED_HEIGHT), STAGE_GROUND));
    V60_I(0x11D994, "MOV.W #0x11E0D4, 52[r20]", mox_write32(own(OBJ_ANIM), FIGURE_RISING_ANIM));
    V60_I(0x11D995, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x11D996, "MOV.H #0xFF00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), RISING_SPEED));
    V60_I(0x11D997, "MOV.B #70, 57[r20]", mox_write8(own(OBJ_COUNTER), RISING_FRAMES));
    V60_I(0x11D998, "MOV.H #424, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), FIGURE_PALETTE));
    V60_CALL(0x11D999, 0x11D99A, sub_1336E5);
L11D99A:
    V60_I(0x11D99A, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x11D99B);
}

// rising_figure (unheld): rises for +57 frames, then sets signal 7 and stands; on signal 1 sinks back; at the ground sets signal 2 and ends.
V60_ENTRY(sub_11D9F1) {
    V60_GO(not_held(0x11D9F1));
    V60_CALL(0x11D9F3, 0x11D9F4, sub_133A86);
    V60_I(0x11D9F4, "TEST.B 57[r20]", v60_test8(mox_read8(own(OBJ_COUNTER))));
    V60_B(0x11D9F5, BE, L11D9FA);
    V60_I(0x11D9F6, "SUB.B #1, 57[r20]", v60_sub8_m(own(OBJ_COUNTER), 1));
    V60_B(0x11D9F7, BNE, L11D9FA);
    V60_I(0x11D9F8, "MOV.H #0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0));
    V60_I(0x11D9F9, "SET1 #7, signals", v60_set1(SEQUENCE_SIGNALS, SIGNAL_ROSE));
L11D9FA:
    V60_CALL(0x11D9FA, 0x11D9FB, sub_130C6E);
    V60_I(0x11D9FB, "TEST1 #1, signals", v60_test1(SEQUENCE_SIGNALS, SIGNAL_RISEN));
    V60_B(0x11D9FC, BE, L11DA03);
    V60_I(0x11D9FD, "MOV.H #512, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), RISING_SINK));
    V60_I(0x11D9FE, "CMP.H #0x1000, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), STAGE_GROUND));
    V60_B(0x11D9FF, BL, L11DA03);
    V60_I(0x11DA00, "SET1 #2, signals", v60_set1(SEQUENCE_SIGNALS, SIGNAL_SUNK));
    end_figure(0x11DA01);
    return;
L11DA03:
    V60_CALL(0x11DA03, 0x11DA04, sub_133DEC);
    V60_JMP(0x11DA04, sub_132EDB);
}
