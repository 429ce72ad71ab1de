// Character 0's attack sequence: the sweep object in effect_slot_1, which
// from timer 41 on moves the sweep line leftwards by 6 pixels a frame and
// loops its animation; and the trigger-bound family that waits for the
// trigger bit of effect_object: three scaled backdrops and the flash that
// holds the attack's timer while it plays. The family's members of
// character 2's sequence share the same code at their own addresses.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_130C56);  // x += vel_x
V60_EXTERN(sub_130C80);  // vel_x toward target_vel_x
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_132EDB);  // display at depth 764
V60_EXTERN(sub_132EE2);  // display at depth 763
V60_EXTERN(sub_132EE9);  // display at depth 762
V60_EXTERN(sub_1336E5);  // palette slot of the object
V60_EXTERN(sub_133797);  // palette slot release
V60_EXTERN(sub_133A86);  // position restore
V60_EXTERN(sub_133DEC);  // simple animation step
V60_EXTERN(sub_134C51);  // small-pool allocation
V60_EXTERN(sub_134CBE);  // record clear

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The common head of a set-up record: flags, handler, frame timer (three
// instructions from pc, the record cleared before).
void head(uint32_t pc, uint32_t handler, uint8_t frame_timer) {
    V60_I(pc, "MOV.H #0x8000, 0[r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(pc + 1, "MOV.W #handler, 2[r20]", mox_write32(own(OBJ_HANDLER), handler));
    V60_I(pc + 2, "MOV.B #timer, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), frame_timer));
}

// A scaled backdrop's fields: draw kind 1, its zoom and animation (three
// instructions from pc).
void scaled(uint32_t pc, uint16_t zoom, uint32_t anim) {
    V60_I(pc, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(pc + 1, "MOV.H #zoom, 28[r20]", mox_write16(own(OBJ_ZOOM), zoom));
    V60_I(pc + 2, "MOV.W #anim, 52[r20]", mox_write32(own(OBJ_ANIM), anim));
}

// The saved position: x = r7 (camera_x + 160), depth = r6 (camera_y) +
// depth, height the ground (five instructions from pc).
void saved_position(uint32_t pc, uint16_t depth) {
    V60_I(pc, "MOV.H r7, 42[r20]", mox_write16(own(OBJ_SAVED_X), uint16_t(cpu.r[7])));
    V60_I(pc + 1, "MOV.H r6, r0", v60_set16(cpu.r[0], cpu.r[6]));
    V60_I(pc + 2, "ADD.H #depth, r0", v60_add16_r(cpu.r[0], depth));
    V60_I(pc + 3, "MOV.H r0, 44[r20]", mox_write16(own(OBJ_SAVED_DEPTH), uint16_t(cpu.r[0])));
    V60_I(pc + 4, "MOV.H #0x1000, 46[r20]", mox_write16(own(OBJ_SAVED_HEIGHT), STAGE_GROUND));
}

// An object of the family ends: flags 0, the palette reference dropped.
void end(uint32_t pc) {
    V60_I(pc, "MOV.H #0, 0[r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(pc + 1, sub_133797);
}

// Member A, a backdrop: waiting (hidden) for the trigger bit, then shown
// for 90 frames from it. Waiting at wait, running at run.
void backdrop(uint32_t wait, uint32_t run, bool waiting) {
    if (!waiting) goto running;
    V60_I(wait, "TEST.B screen_attack_gathered", v60_test8(mox_read8(SCREEN_ATTACK_GATHERED)));
    V60_I(wait + 1, "BNE over", if (v60_ne()) goto over);
    V60_I(wait + 2, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_I(wait + 3, "BE over", if (v60_e()) goto over);
    V60_I(wait + 4, "TEST1 #13, 0x204E20", v60_test1(EFFECT_OBJECT + OBJ_FLAGS, EFFECT_TRIGGER_BIT));
    V60_I(wait + 5, "BNE triggered", if (v60_ne()) goto triggered);
    V60_RET(wait + 6);
triggered:
    V60_I(wait + 7, "MOV.W #run, 2[r20]", mox_write32(own(OBJ_HANDLER), run));
running:
    V60_I(run, "ADD.H #1, 57[r20]", v60_add16_m(own(OBJ_TRIGGER_FRAMES), 1));
    V60_I(run + 1, "CMP.H #91, 57[r20]", v60_cmp16_m(own(OBJ_TRIGGER_FRAMES), FAMILY_FRAMES));
    V60_I(run + 2, "BNL over", if (v60_nl()) goto over);
    V60_CALL(run + 3, run + 4, sub_133A86);
    V60_CALL(run + 4, run + 5, sub_133DEC);
    V60_JMP(run + 5, sub_132EE2);
over:
    end(run + 6);
}

// Member B, a flash, by sequence: its routines, sound, animation and
// palette table, and its rule for the jitter byte.
struct flash_member {
    uint32_t wait, run;
    uint8_t sound;
    uint32_t anim, palettes;
    bool moves;  // sequence 0's: x eased from frame 6 on; sequence 2's: jitter 0 at frame 7
};
constexpr flash_member FLASH_0 = {FLASH_WAITING_0, FLASH_RUNNING_0, FLASH_SOUND_0, FLASH_ANIM_0,
                                  FLASH_PALETTE_TABLE_0, true};
constexpr flash_member FLASH_2 = {FLASH_WAITING_2, FLASH_RUNNING_2, FLASH_SOUND_2, FLASH_ANIM_2,
                                  FLASH_PALETTE_TABLE_2, false};

// The jitter byte at the last game frame of an animation frame (sequence
// 0's: one instruction, sequence 2's: four, from pc).
void jitter_rule(uint32_t pc, const flash_member &m) {
    if (m.moves) {
        V60_I(pc, "MOV.H #2, 76[r20]", mox_write16(own(OBJ_JITTER), FLASH_JITTER_RUNNING));
        return;
    }
    V60_I(pc, "MOV.B #2, 76[r20]", mox_write8(own(OBJ_JITTER), FLASH_JITTER_RUNNING));
    V60_I(pc + 1, "CMP.B #7, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), FLASH_2_STILL_FRAME));
    V60_I(pc + 2, "BNE kept", if (v60_ne()) return);
    V60_I(pc + 3, "MOV.B #0, 76[r20]", mox_write8(own(OBJ_JITTER), 0));
}

// Member B: waiting for the trigger bit; then the sound, the hold bit, its
// animation with palette 435 and a palette of the table per frame, jittered
// sideways, shown at a depth by frame_counter & 3, for 90 frames; its end
// lets the timer run again.
void flash(const flash_member &m, bool waiting) {
    const uint32_t w = m.wait, r = m.run;
    if (!waiting) goto running;
    V60_I(w, "TEST.B screen_attack_gathered", v60_test8(mox_read8(SCREEN_ATTACK_GATHERED)));
    V60_I(w + 1, "BNE gone", if (v60_ne()) goto gone);
    V60_I(w + 2, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_I(w + 3, "BNE waits", if (v60_ne()) goto waits);
gone:
    // No palette slot is held yet.
    V60_I(w + 4, "MOV.H #0, 0[r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_RET(w + 5);
waits:
    V60_I(w + 6, "TEST1 #13, 0x204E20", v60_test1(EFFECT_OBJECT + OBJ_FLAGS, EFFECT_TRIGGER_BIT));
    V60_I(w + 7, "BNE triggered", if (v60_ne()) goto triggered);
    V60_RET(w + 8);
triggered:
    V60_I(w + 9, "MOV.B #sound, r0", v60_set8(cpu.r[0], m.sound));
    V60_CALL(w + 10, w + 11, sub_1318D7);
    V60_I(w + 11, "SET1 #14, 0x204E20", v60_set1(EFFECT_OBJECT + OBJ_FLAGS, EFFECT_HOLD_BIT));
    V60_I(w + 12, "MOV.W #anim, 52[r20]", mox_write32(own(OBJ_ANIM), m.anim));
    V60_I(w + 13, "MOV.H #435, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), FAMILY_FLASH_PALETTE));
    V60_CALL(w + 14, w + 15, sub_1336E5);
    V60_I(w + 15, "MOV.W #run, 2[r20]", mox_write32(own(OBJ_HANDLER), r));
running:
    V60_I(r, "ADD.H #1, 57[r20]", v60_add16_m(own(OBJ_TRIGGER_FRAMES), 1));
    V60_I(r + 1, "CMP.H #91, 57[r20]", v60_cmp16_m(own(OBJ_TRIGGER_FRAMES), FAMILY_FRAMES));
    V60_I(r + 2, "BNL over", if (v60_nl()) goto over);
    V60_CALL(r + 3, r + 4, sub_133A86);
    V60_I(r + 4, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(r + 5, "BNE same_frame", if (v60_ne()) goto same_frame);
    // The frame is about to change: the jitter and the next palette.
    jitter_rule(r + 6, m);
    V60_CALL(r + 10, r + 11, sub_133797);
    V60_I(r + 11, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_I(r + 12, "MOV.H table[r0 x 2], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), m.palettes + 2 * cpu.r[0]));
    V60_CALL(r + 13, r + 14, sub_1336E5);
same_frame:
    if (m.moves) {
        V60_I(r + 14, "CMP.B #6, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), FLASH_MOTION_FRAME));
        V60_I(r + 15, "BL still", if (v60_l()) goto still);
        V60_CALL(r + 16, r + 17, sub_130C80);
        V60_CALL(r + 17, r + 18, sub_130C56);
    }
still:
    V60_CALL(r + 18, r + 19, sub_133DEC);
    // The jitter: j pixels to one side on odd frames, to the other on even.
    V60_I(r + 19, "MOVZ.BW 76[r20], r0", cpu.r[0] = mox_read8(own(OBJ_JITTER)));
    V60_I(r + 20, "TEST1 #0, frame_counter", v60_test1(FRAME_COUNTER, 0));
    V60_I(r + 21, "BE even", if (v60_e()) goto even);
    V60_I(r + 22, "NEG.W r0, r0", v60_neg32_r(cpu.r[0], cpu.r[0]));
even:
    V60_I(r + 23, "ADD.H r0, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[0]));
    V60_I(r + 24, "MOVZ.HW frame_counter, r0", cpu.r[0] = mox_read16(FRAME_COUNTER));
    V60_I(r + 25, "AND.W #3, r0", v60_and32_r(cpu.r[0], 3));
    // Four branch slots: depths 763, 762, 763, 764.
    V60_I(r + 26, "JMP slots[r0 x 6]", {});
    switch (cpu.r[0]) {
    case 1: V60_JMP(r + 28, sub_132EE9);
    case 3: V60_JMP(r + 30, sub_132EDB);
    case 2: V60_JMP(r + 29, sub_132EE2);
    default: V60_JMP(r + 27, sub_132EE2);
    }
over:
    // The timer runs again.
    V60_I(r + 31, "CLR1 #14, 0x204E20", v60_clr1(EFFECT_OBJECT + OBJ_FLAGS, EFFECT_HOLD_BIT));
    end(r + 32);
}

}  // namespace

// sweep_sequence (r20 = effect_slot_1): the sweep object, backdrop 1 and the flash in slots 125-127, backdrops 2 and 3 from the small pool while it has records; returns to the attack's start.
V60_ENTRY(sub_11CDF7) {
    V60_CALL(0x11CDF7, 0x11CDF8, sub_134CBE);
    head(0x11CDF8, SWEEP_OBJECT, 1);
    V60_I(0x11CDFB, "MOV.W #0x11DFBC, 52[r20]", mox_write32(own(OBJ_ANIM), SWEEP_ANIM));
    V60_I(0x11CDFC, "MOV.H camera_x, r7", v60_set16(cpu.r[7], mox_read16(CAMERA_X)));
    V60_I(0x11CDFD, "ADD.H #160, r7", v60_add16_r(cpu.r[7], 160));
    V60_I(0x11CDFE, "MOV.H camera_y, r6", v60_set16(cpu.r[6], mox_read16(CAMERA_Y)));
    saved_position(0x11CDFF, 224);
    V60_I(0x11CE04, "MOV.B #6, 57[r20]", mox_write8(own(OBJ_COUNTER), SWEEP_LOOPS));
    V60_I(0x11CE05, "MOV.H #419, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), SWEEP_PALETTE_ID));
    V60_CALL(0x11CE06, 0x11CE07, sub_1336E5);
    // Backdrop 1, in effect_slot_2, with the sweep object's palette.
    V60_I(0x11CE07, "ADD.W #160, r20", v60_add32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    V60_CALL(0x11CE08, 0x11CE09, sub_134CBE);
    head(0x11CE09, BACKDROP_WAITING_0, 1);
    scaled(0x11CE0C, BACKDROP_ZOOM_1, BACKDROP_ANIM);
    saved_position(0x11CE0F, 280);
    V60_I(0x11CE14, "MOV.H -138[r20], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), own(OBJ_PALETTE_ID) - OBJECT_SLOT_SIZE));
    V60_CALL(0x11CE15, 0x11CE16, sub_1336E5);
    V60_I(0x11CE16, "MOV.W r20, r18", cpu.r[18] = cpu.r[20]);
    // The flash, in effect_slot_3: no palette until its trigger.
    V60_I(0x11CE17, "ADD.W #160, r20", v60_add32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    V60_CALL(0x11CE18, 0x11CE19, sub_134CBE);
    head(0x11CE19, FLASH_WAITING_0, FLASH_FIRST_FRAME);
    saved_position(0x11CE1C, 223);
    V60_I(0x11CE21, "MOV.H #-384, 70[r20]", mox_write16(own(OBJ_VEL_X), FLASH_VEL_X));
    V60_I(0x11CE22, "MOV.H #192, 74[r20]", mox_write16(own(OBJ_ACCEL_X), FLASH_ACCEL_X));
    V60_I(0x11CE23, "MOV.H #-4096, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), FLASH_TARGET_VEL_X));
    V60_I(0x11CE24, "MOV.B #3, 76[r20]", mox_write8(own(OBJ_JITTER), FLASH_JITTER));
    // Backdrop 2, with backdrop 1's palette.
    V60_CALL(0x11CE25, 0x11CE26, sub_134C51);
    V60_B(0x11CE26, BNC, L11CE44);
    head(0x11CE27, BACKDROP_WAITING_0, 1);
    scaled(0x11CE2A, BACKDROP_ZOOM_2, BACKDROP_ANIM);
    V60_I(0x11CE2D, "MOV.B #6, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), BACKDROP_2_FRAME));
    saved_position(0x11CE2E, 223);
    V60_I(0x11CE33, "MOV.H 22[r18], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), cpu.r[18] + OBJ_PALETTE_ID));
    V60_CALL(0x11CE34, 0x11CE35, sub_1336E5);
    // Backdrop 3.
    V60_CALL(0x11CE35, 0x11CE36, sub_134C51);
    V60_B(0x11CE36, BNC, L11CE44);
    head(0x11CE37, BACKDROP_WAITING_0, 1);
    scaled(0x11CE3A, BACKDROP_ZOOM_3, BACKDROP_ANIM_3);
    saved_position(0x11CE3D, 192);
    V60_I(0x11CE42, "MOV.H #7, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), BACKDROP_3_PALETTE));
    V60_JMP(0x11CE43, sub_1336E5);
L11CE44:
    V60_RET(0x11CE44);
}

// sweep_object (r20 = effect_slot_1): from timer 41 the sweep line at camera_x + 352 - 6 (T - 41) and the looping animation at depth 762, hidden and still while the timer is held; ends after its last cycle or at once once gathered.
V60_ENTRY(sub_11CFA4) {
    V60_I(0x11CFA4, "TEST.B screen_attack_gathered", v60_test8(mox_read8(SCREEN_ATTACK_GATHERED)));
    V60_B(0x11CFA5, BNE, L11CFCB);
    V60_I(0x11CFA6, "MOVZ.HW screen_attack_timer, r0", cpu.r[0] = mox_read16(SCREEN_ATTACK_TIMER));
    V60_I(0x11CFA7, "CMP.H #41, r0", v60_cmp16(cpu.r[0], SEQUENCE_START_TIME));
    V60_B(0x11CFA8, BNL, L11CFAA);
    V60_RET(0x11CFA9);
L11CFAA:
    V60_B(0x11CFAA, BNE, L11CFB0);
    // The first frame: the phase, both outputs on, the sound.
    V60_I(0x11CFAB, "MOV.B #3, screen_attack_phase", mox_write8(SCREEN_ATTACK_PHASE, SWEEP_PHASE));
    V60_I(0x11CFAC, "MOV.H #-1, 0x20B448", mox_write16(PLAYER1_BLINK_TIMER, 0xFFFF));
    V60_I(0x11CFAD, "MOV.H #-1, 0x20B548", mox_write16(PLAYER2_BLINK_TIMER, 0xFFFF));
    V60_I(0x11CFAE, "MOV.B #168, r0", v60_set8(cpu.r[0], SWEEP_SOUND));
    V60_CALL(0x11CFAF, 0x11CFB0, sub_1318D7);
L11CFB0:
    V60_CALL(0x11CFB0, 0x11CFB1, sub_133A86);
    V60_I(0x11CFB1, "TEST1 #14, 0x204E20", v60_test1(EFFECT_OBJECT + OBJ_FLAGS, EFFECT_HOLD_BIT));
    V60_B(0x11CFB2, BE, L11CFB4);
    V60_RET(0x11CFB3);
L11CFB4:
    // The sweep line: 6 pixels a frame leftwards from 352 past the left edge.
    V60_I(0x11CFB4, "MOVZ.HW screen_attack_timer, r0", cpu.r[0] = mox_read16(SCREEN_ATTACK_TIMER));
    V60_I(0x11CFB5, "SUB.H #41, r0", v60_sub16_r(cpu.r[0], SEQUENCE_START_TIME));
    V60_I(0x11CFB6, "MUL.H #6, r0", v60_mul16_r(cpu.r[0], 6));
    V60_I(0x11CFB7, "MOV.H camera_x, r1", v60_set16(cpu.r[1], mox_read16(CAMERA_X)));
    V60_I(0x11CFB8, "ADD.H #352, r1", v60_add16_r(cpu.r[1], SWEEP_START_OFFSET));
    V60_I(0x11CFB9, "SUB.H r0, r1", v60_sub16_r(cpu.r[1], cpu.r[0]));
    V60_I(0x11CFBA, "MOV.H r1, 70[r20]", mox_write16(own(SWEEP_X - EFFECT_SLOT_1), uint16_t(cpu.r[1])));
    // The loops: back to frame 3 at the end of frame 15 while loops are left.
    V60_I(0x11CFBB, "TEST.B 57[r20]", v60_test8(mox_read8(own(OBJ_COUNTER))));
    V60_B(0x11CFBC, BE, L11CFC5);
    V60_I(0x11CFBD, "CMP.B #15, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), SWEEP_LOOP_FRAME));
    V60_B(0x11CFBE, BNE, L11CFCE);
    V60_I(0x11CFBF, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x11CFC0, BNE, L11CFCE);
    V60_I(0x11CFC1, "SUB.B #1, 57[r20]", v60_sub8_m(own(OBJ_COUNTER), 1));
    V60_B(0x11CFC2, BE, L11CFC5);
    V60_I(0x11CFC3, "MOV.B #3, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), SWEEP_LOOP_BACK));
    V60_BR(0x11CFC4, L11CFCE);
L11CFC5:
    // No loop left: out when the animation is back at frame 0.
    V60_I(0x11CFC5, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x11CFC6, BNE, L11CFCE);
    V60_I(0x11CFC7, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x11CFC8, BNE, L11CFCE);
    V60_I(0x11CFC9, "MOV.H #0, 0x20B448", mox_write16(PLAYER1_BLINK_TIMER, 0));
    V60_I(0x11CFCA, "MOV.H #0, 0x20B548", mox_write16(PLAYER2_BLINK_TIMER, 0));
L11CFCB:
    V60_I(0x11CFCB, "MOV.B #0, screen_attack_phase", mox_write8(SCREEN_ATTACK_PHASE, 0));
    V60_I(0x11CFCC, "MOV.H #0, 0[r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x11CFCD, sub_133797);
L11CFCE:
    V60_CALL(0x11CFCE, 0x11CFCF, sub_133DEC);
    V60_JMP(0x11CFCF, sub_132EE9);
}

// backdrop_waiting_0: hidden until effect_object's trigger bit, then on as sub_11D070 in the same frame; ends while waiting once the attack is over or gathered.
V60_ENTRY(sub_11D052) { backdrop(BACKDROP_WAITING_0, BACKDROP_RUNNING_0, true); }
// backdrop_running_0: shown at depth 763 for 90 frames from the trigger, then ends.
V60_ENTRY(sub_11D070) { backdrop(BACKDROP_WAITING_0, BACKDROP_RUNNING_0, false); }
// flash_waiting_0: until the trigger bit; then sound 168, the timer held, animation 0x11E088 with palette 435, on as sub_11D0D7.
V60_ENTRY(sub_11D08E) { flash(FLASH_0, true); }
// flash_running_0: 90 frames of the flash, a palette of flash_palette_table_0 per frame, jitter, x eased from frame 6, depths 763/762/763/764 by frame_counter; its end lets the timer run.
V60_ENTRY(sub_11D0D7) { flash(FLASH_0, false); }
// backdrop_waiting_2: sequence 2's backdrops, as sub_11D052.
V60_ENTRY(sub_11DA48) { backdrop(BACKDROP_WAITING_2, BACKDROP_RUNNING_2, true); }
// backdrop_running_2: as sub_11D070.
V60_ENTRY(sub_11DA68) { backdrop(BACKDROP_WAITING_2, BACKDROP_RUNNING_2, false); }
// flash_waiting_2: sequence 2's flash, sound 161, animation 0x11E0FC, on as sub_11DAD0.
V60_ENTRY(sub_11DA87) { flash(FLASH_2, true); }
// flash_running_2: as sub_11D0D7 with flash_palette_table_2, jitter 0 at frame 7, no motion.
V60_ENTRY(sub_11DAD0) { flash(FLASH_2, false); }
