// The selection carousel's per-frame handlers: the base of a record by its
// state (drop in, still, turning, leave, flying away, chosen, shown), the
// figure on it, the two side objects and the result scene's extra objects.
// The figure and the objects free themselves once their base is gone.
#include "game/flow/flow.h"
#include "game/kernel/globals.h"
#include "game/scenes/scenes.h"
#include "runtime/kit.h"

using namespace flow;

V60_EXTERN(sub_0640FA);  // the base at its ring position
V60_EXTERN(sub_064163);  // the figure's palette by zoom
V60_EXTERN(sub_064179);  // the base's palette by zoom
V60_EXTERN(sub_130C50);  // motion by the three velocities
V60_EXTERN(sub_130C56);  // x by vel_x
V60_EXTERN(sub_131BC0);  // sine and cosine
V60_EXTERN(sub_133065);  // display registration relative to the camera
V60_EXTERN(sub_133797);  // palette slot released

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t owner(uint32_t offset) { return cpu.r[19] + offset; }
// A field of the base while r20 is at the figure.
uint32_t base(uint32_t offset) { return cpu.r[20] - ACTOR_TASK2_FLAGS + offset; }

// The code of the base handler's seven state slots.
enum : uint32_t {
    DROP_IN = 0x064224,
    STILL = 0x064230,
    TURNING = 0x06425E,
    LEAVE = 0x06427F,
    FLYING_AWAY = 0x064286,
    CHOSEN = 0x064293,
    SHOWN = 0x064298,
};

// r1 = ((factor x zoom) >> 14) of the object r20: three instructions, the
// product 32-bit, the shift arithmetic.
void zoomed(uint32_t pc, uint32_t factor) {
    V60_I(pc, "MOVZ.HW 28[r20], r1", cpu.r[1] = mox_read16(own(OBJ_ZOOM)));
    V60_I(pc + 1, "MUL.W #factor, r1", v60_mul32_r(cpu.r[1], factor));
    V60_I(pc + 2, "SHA.W #-14, r1", v60_sha32_r(cpu.r[1], -14));
}

void base_state(uint32_t entry) {
    switch (entry) {
    case DROP_IN: goto L064224;
    case STILL: goto L064230;
    case TURNING: goto L06425E;
    case LEAVE: goto L06427F;
    case FLYING_AWAY: goto L064286;
    case CHOSEN: goto L064293;
    case SHOWN: goto L064298;
    default: v60_unknown_jump(entry, entry);
    }
L064224:
    // Drop in: 64 frames by the velocities, then exactly at the place.
    V60_I(0x064224, "TEST.B 59[r20]", v60_test8(mox_read8(own(CAROUSEL_FLIGHT))));
    V60_B(0x064225, BE, L064229);
    V60_I(0x064226, "SUB.B #1, 59[r20]", v60_sub8_m(own(CAROUSEL_FLIGHT), 1));
    V60_CALL(0x064227, 0x064228, sub_130C50);
    V60_BR(0x064228, L064298);
L064229:
    V60_I(0x064229, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), 1));
    V60_I(0x06422A, "MOV.H #0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0));
    V60_I(0x06422B, "MOV.B #1, effect_index", mox_write8(kernel::EFFECT_INDEX, 1));
    V60_I(0x06422C, "MOV.B #10, effect_timer", mox_write8(scenes::EFFECT_TIMER, 10));
    V60_I(0x06422D, "MOVZ.BW 128[r20], r0", cpu.r[0] = mox_read8(own(CAROUSEL_RING)));
    V60_CALL(0x06422E, 0x06422F, sub_0640FA);
    V60_BR(0x06422F, L064298);
L064230:
    // Still: leave when the character is taken, else follow the owner's roll.
    V60_I(0x064230, "CMP.H #0x0700, stage_word", v60_cmp16_m(STAGE_WORD, RESULT_STAGE_WORD));
    V60_B(0x064231, BE, L064239);
    V60_I(0x064232, "MOVZ.BW 110[r20], r0", cpu.r[0] = mox_read8(own(CAROUSEL_SHOWN)));
    V60_I(0x064233, "TEST.B character_taken[r0]", v60_test8(mox_read8(CHARACTER_TAKEN + cpu.r[0])));
    V60_B(0x064234, BNE, L06427F);
    V60_I(0x064235, "MOV.B 129[r19], r1", v60_set8(cpu.r[1], mox_read8(owner(CAROUSEL_OWNER_STEP))));
    V60_I(0x064236, "TEST.B r1", v60_test8(cpu.r[1]));
    V60_B(0x064237, BNE, L06424D);
    V60_BR(0x064238, L064298);
L064239:
    // The result scene: the others leave from frame 400, the front one is
    // chosen at frame 448 and slides to 0x1028 when one player is left.
    V60_I(0x064239, "TEST.B 128[r20]", v60_test8(mox_read8(own(CAROUSEL_RING))));
    V60_B(0x06423A, BE, L06423D);
    V60_I(0x06423B, "CMP.H #400, frame_counter", v60_cmp16_m(FRAME_COUNTER, 400));
    V60_B(0x06423C, BNL, L06427F);
L06423D:
    V60_I(0x06423D, "MOV.B 129[r19], r1", v60_set8(cpu.r[1], mox_read8(owner(CAROUSEL_OWNER_STEP))));
    V60_I(0x06423E, "TEST.B r1", v60_test8(cpu.r[1]));
    V60_B(0x06423F, BNE, L06424D);
    V60_I(0x064240, "CMP.H #448, frame_counter", v60_cmp16_m(FRAME_COUNTER, 448));
    V60_B(0x064241, BL, L064298);
    V60_I(0x064242, "MOV.B #5, 61[r20]", mox_write8(own(OBJ_STATE), 5));
    V60_I(0x064243, "CMP.B #1, result_player_count", v60_cmp8_m(RESULT_PLAYER_COUNT, 1));
    V60_B(0x064244, BNH, L064247);
    V60_I(0x064245, "MOV.B #6, 61[r20]", mox_write8(own(OBJ_STATE), 6));
    V60_BR(0x064246, L064298);
L064247:
    V60_I(0x064247, "MOV.B #64, 56[r20]", mox_write8(own(CAROUSEL_LAST_MOVE), 64));
    V60_I(0x064248, "MOV.H #0x1028, r0", v60_set16(cpu.r[0], RESULT_CHOSEN_X));
    V60_I(0x064249, "SUB.H 32[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_X_INT))));
    V60_I(0x06424A, "SHL.H #2, r0", v60_shl16_r(cpu.r[0], 2));
    V60_I(0x06424B, "MOV.H r0, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[0])));
    V60_BR(0x06424C, L064298);
L06424D:
    // A turn by the step r1: speeds for the old position, then the new one.
    V60_I(0x06424D, "MOV.B #2, 61[r20]", mox_write8(own(OBJ_STATE), 2));
    V60_I(0x06424E, "MOVZ.BW 128[r20], r0", cpu.r[0] = mox_read8(own(CAROUSEL_RING)));
    V60_I(0x06424F, "SHL.W #3, r0", v60_shl32_r(cpu.r[0], 3));
    V60_I(0x064250, "TEST.B r1", v60_test8(cpu.r[1]));
    V60_B(0x064251, BN, L064255);
    V60_I(0x064252, "ADD.W #4, r0", v60_add32_r(cpu.r[0], 4));
    V60_I(0x064253, "MOV.H #10, 132[r20]", mox_write16(own(CAROUSEL_ANGLE_STEP), 10));
    V60_BR(0x064254, L064256);
L064255:
    V60_I(0x064255, "MOV.H #-11, 132[r20]", mox_write16(own(CAROUSEL_ANGLE_STEP), 0xFFF5));
L064256:
    V60_I(0x064256, "MOV.H carousel_turn_speeds[r0], 88[r20]", v60_move16(own(CAROUSEL_ZOOM_STEP), CAROUSEL_TURN_SPEEDS + cpu.r[0]));
    V60_I(0x064257, "MOV.H carousel_turn_speeds + 2[r0], r2", v60_set16(cpu.r[2], mox_read16(CAROUSEL_TURN_SPEEDS + 2 + cpu.r[0])));
    V60_I(0x064258, "MOVS.BH 127[r20], r3", v60_set16(cpu.r[3], v60_sx8(mox_read8(own(CAROUSEL_COLUMN_SIGN)))));
    V60_I(0x064259, "MUL.H r3, r2", v60_mul16_r(cpu.r[2], cpu.r[3]));
    V60_I(0x06425A, "MOV.H r2, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[2])));
    V60_I(0x06425B, "ADD.B r1, 128[r20]", v60_add8_m(own(CAROUSEL_RING), cpu.r[1]));
    V60_I(0x06425C, "AND.B #3, 128[r20]", v60_and8_m(own(CAROUSEL_RING), 3));
    V60_BR(0x06425D, L06426D);
L06425E:
    // Turning, until the owner's roll ends.
    V60_I(0x06425E, "CMP.H #0x0700, stage_word", v60_cmp16_m(STAGE_WORD, RESULT_STAGE_WORD));
    V60_B(0x06425F, BE, L064263);
    V60_I(0x064260, "MOVZ.BW 110[r20], r0", cpu.r[0] = mox_read8(own(CAROUSEL_SHOWN)));
    V60_I(0x064261, "TEST.B character_taken[r0]", v60_test8(mox_read8(CHARACTER_TAKEN + cpu.r[0])));
    V60_B(0x064262, BNE, L06427F);
L064263:
    V60_I(0x064263, "TEST.B 129[r19]", v60_test8(mox_read8(owner(CAROUSEL_OWNER_STEP))));
    V60_B(0x064264, BNE, L06426D);
    V60_I(0x064265, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), 1));
    V60_I(0x064266, "MOV.H #0, 88[r20]", mox_write16(own(CAROUSEL_ZOOM_STEP), 0));
    V60_I(0x064267, "MOV.H #0, 132[r20]", mox_write16(own(CAROUSEL_ANGLE_STEP), 0));
    V60_I(0x064268, "MOV.H #0, 70[r20]", mox_write16(own(OBJ_VEL_X), 0));
    V60_I(0x064269, "MOVZ.BW 128[r20], r0", cpu.r[0] = mox_read8(own(CAROUSEL_RING)));
    V60_CALL(0x06426A, 0x06426B, sub_0640FA);
    V60_CALL(0x06426B, 0x06426C, sub_064179);
    V60_BR(0x06426C, L064298);
L06426D:
    // One turning step: x by vel_x, the angle on (one more every other
    // frame of the roll), depth and height on the circle, the zoom.
    V60_CALL(0x06426D, 0x06426E, sub_130C56);
    V60_I(0x06426E, "MOVZ.HW 132[r20], r1", cpu.r[1] = mox_read16(own(CAROUSEL_ANGLE_STEP)));
    V60_I(0x06426F, "TEST1 #0, 58[r19]", v60_test1(owner(CAROUSEL_OWNER_ROLL_FRAMES), 0));
    V60_B(0x064270, BNE, L064272);
    V60_I(0x064271, "ADD.H #1, r1", v60_add16_r(cpu.r[1], 1));
L064272:
    V60_I(0x064272, "ADD.H 130[r20], r1", v60_add16_r(cpu.r[1], mox_read16(own(CAROUSEL_ANGLE))));
    V60_I(0x064273, "AND.H #0x7FF, r1", v60_and16_r(cpu.r[1], 0x7FF));
    V60_I(0x064274, "MOV.H r1, 130[r20]", mox_write16(own(CAROUSEL_ANGLE), uint16_t(cpu.r[1])));
    V60_CALL(0x064275, 0x064276, sub_131BC0);
    V60_I(0x064276, "SHA.H #-9, r0", v60_sha16_r(cpu.r[0], -9));
    V60_I(0x064277, "ADD.H #0x1070, r0", v60_add16_r(cpu.r[0], CAROUSEL_RING_DEPTH));
    V60_I(0x064278, "MOV.H r0, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), uint16_t(cpu.r[0])));
    V60_I(0x064279, "SHA.H #-8, r1", v60_sha16_r(cpu.r[1], -8));
    V60_I(0x06427A, "ADD.H #0x1000, r1", v60_add16_r(cpu.r[1], CAROUSEL_RING_HEIGHT));
    V60_I(0x06427B, "MOV.H r1, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[1])));
    V60_I(0x06427C, "ADD.H 88[r20], 28[r20]", v60_add16_mm(own(OBJ_ZOOM), own(CAROUSEL_ZOOM_STEP)));
    V60_CALL(0x06427D, 0x06427E, sub_064179);
    V60_BR(0x06427E, L064298);
L06427F:
    // Leave: up to the drop height in 64 frames, off the ring.
    V60_I(0x06427F, "MOV.H #0x0F80, r0", v60_set16(cpu.r[0], CAROUSEL_DROP_HEIGHT));
    V60_I(0x064280, "SUB.H 40[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_HEIGHT_INT))));
    V60_I(0x064281, "SHL.H #2, r0", v60_shl16_r(cpu.r[0], 2));
    V60_I(0x064282, "MOV.H r0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x064283, "MOV.B #64, 59[r20]", mox_write8(own(CAROUSEL_FLIGHT), 64));
    V60_I(0x064284, "MOV.B #4, 61[r20]", mox_write8(own(OBJ_STATE), 4));
    V60_I(0x064285, "MOV.B #0xFF, 128[r20]", mox_write8(own(CAROUSEL_RING), 0xFF));
L064286:
    // Flying away; on the 64th frame the record is gone from its owner and
    // frees itself, undrawn.
    V60_I(0x064286, "SUB.B #1, 59[r20]", v60_sub8_m(own(CAROUSEL_FLIGHT), 1));
    V60_B(0x064287, BE, L06428A);
    V60_CALL(0x064288, 0x064289, sub_130C50);
    V60_BR(0x064289, L064298);
L06428A:
    V60_I(0x06428A, "MOV.W #0, r0", cpu.r[0] = 0);
L06428B:
    V60_I(0x06428B, "CMP.W 112[r19](r0 x 4), r20",
          v60_cmp32(cpu.r[20], mox_read32(owner(CAROUSEL_OWNER_RECORDS) + 4 * cpu.r[0])));
    V60_B(0x06428C, BNE, L06428E);
    V60_I(0x06428D, "MOV.W #0, 112[r19](r0 x 4)", mox_write32(owner(CAROUSEL_OWNER_RECORDS) + 4 * cpu.r[0], 0));
L06428E:
    V60_I(0x06428E, "ADD.W #1, r0", v60_add32_r(cpu.r[0], 1));
    V60_I(0x06428F, "CMP.W #4, r0", v60_cmp32(cpu.r[0], 4));
    V60_B(0x064290, BL, L06428B);
    V60_I(0x064291, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x064292, sub_133797);
L064293:
    // Chosen: the slide of the result scene's last move, then shown.
    V60_I(0x064293, "SUB.B #1, 56[r20]", v60_sub8_m(own(CAROUSEL_LAST_MOVE), 1));
    V60_B(0x064294, BE, L064297);
    V60_CALL(0x064295, 0x064296, sub_130C56);
    V60_BR(0x064296, L064298);
L064297:
    V60_I(0x064297, "MOV.B #6, 61[r20]", mox_write8(own(OBJ_STATE), 6));
L064298:
    V60_JMP(0x064298, sub_133065);
}

}  // namespace

// A carousel record's base r20 (owner in r19 from +48), by its state +61
// through the seven slots at 0x06420F; every state but the end of flying
// away registers it for display.
V60_ENTRY(sub_064200) {
    V60_I(0x064200, "MOV.W 48[r20], r19", cpu.r[19] = mox_read32(own(OBJ_OWNER)));
    V60_I(0x064201, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(own(OBJ_STATE)));
    V60_JMP_AT(0x064202, v60_slot(0x064202, CAROUSEL_STATE_TABLE, cpu.r[0], CAROUSEL_STATES));
}

// State 0: dropping in.
V60_ENTRY(sub_06420F) { V60_I(0x06420F, "BR 064224", base_state(DROP_IN)); }
// State 1: still on the ring.
V60_ENTRY(sub_064212) { V60_I(0x064212, "BR 064230", base_state(STILL)); }
// State 2: turning by a quarter.
V60_ENTRY(sub_064215) { V60_I(0x064215, "BR 06425E", base_state(TURNING)); }
// State 3: leaving.
V60_ENTRY(sub_064218) { V60_I(0x064218, "BR 06427F", base_state(LEAVE)); }
// State 4: flying away.
V60_ENTRY(sub_06421B) { V60_I(0x06421B, "BR 064286", base_state(FLYING_AWAY)); }
// State 5: chosen, its last move.
V60_ENTRY(sub_06421E) { V60_I(0x06421E, "BR 064293", base_state(CHOSEN)); }
// State 6: shown.
V60_ENTRY(sub_064221) { V60_I(0x064221, "BR 064298", base_state(SHOWN)); }

// The figure r20 (the record's second slot): gone with its base (palette
// slot released); else ring position, x and zoom of the base, depth + 1,
// height + 1 - ((16 x zoom) >> 14), the palette by zoom outside the result
// scene, display.
V60_ENTRY(sub_06440C) {
    V60_I(0x06440C, "TEST.H -160[r20]", v60_test16(mox_read16(base(OBJ_FLAGS))));
    V60_B(0x06440D, BN, L064410);
    V60_I(0x06440E, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x06440F, sub_133797);
L064410:
    V60_I(0x064410, "MOV.B -32[r20], 128[r20]", v60_move8(own(CAROUSEL_RING), base(CAROUSEL_RING)));
    V60_I(0x064411, "MOV.H -128[r20], 32[r20]", v60_move16(own(OBJ_X_INT), base(OBJ_X_INT)));
    V60_I(0x064412, "MOV.H -132[r20], 28[r20]", v60_move16(own(OBJ_ZOOM), base(OBJ_ZOOM)));
    V60_I(0x064413, "MOV.H -124[r20], r0", v60_set16(cpu.r[0], mox_read16(base(OBJ_DEPTH_INT))));
    V60_I(0x064414, "ADD.H #1, r0", v60_add16_r(cpu.r[0], 1));
    V60_I(0x064415, "MOV.H r0, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), uint16_t(cpu.r[0])));
    zoomed(0x064416, 16);
    V60_I(0x064419, "MOV.H -120[r20], r0", v60_set16(cpu.r[0], mox_read16(base(OBJ_HEIGHT_INT))));
    V60_I(0x06441A, "ADD.H #1, r0", v60_add16_r(cpu.r[0], 1));
    V60_I(0x06441B, "SUB.H r1, r0", v60_sub16_r(cpu.r[0], cpu.r[1]));
    V60_I(0x06441C, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    V60_I(0x06441D, "CMP.H #0x0700, stage_word", v60_cmp16_m(STAGE_WORD, RESULT_STAGE_WORD));
    V60_B(0x06441E, BE, L064420);
    V60_CALL(0x06441F, 0x064420, sub_064163);
L064420:
    V60_JMP(0x064420, sub_133065);
}

// A side object r20 of the base r19 (its owner): gone with the base (the
// palette slot is the base's); else depth and zoom of the base, height -
// ((127 x zoom) >> 14), x + ((35 x zoom) >> 14), or -34 for the mirrored
// one, the base's palette slot, display.
V60_ENTRY(sub_064483) {
    V60_I(0x064483, "MOV.W 48[r20], r19", cpu.r[19] = mox_read32(own(OBJ_OWNER)));
    V60_I(0x064484, "TEST.H [r19]", v60_test16(mox_read16(owner(OBJ_FLAGS))));
    V60_B(0x064485, BN, L064488);
    V60_I(0x064486, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_RET(0x064487);
L064488:
    V60_I(0x064488, "MOV.H 36[r19], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), owner(OBJ_DEPTH_INT)));
    V60_I(0x064489, "MOV.H 28[r19], 28[r20]", v60_move16(own(OBJ_ZOOM), owner(OBJ_ZOOM)));
    zoomed(0x06448A, 127);
    V60_I(0x06448D, "MOV.H 40[r19], r0", v60_set16(cpu.r[0], mox_read16(owner(OBJ_HEIGHT_INT))));
    V60_I(0x06448E, "SUB.H r1, r0", v60_sub16_r(cpu.r[0], cpu.r[1]));
    V60_I(0x06448F, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    V60_I(0x064490, "MOV.W #35, r1", cpu.r[1] = 35);
    V60_I(0x064491, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x064492, BE, L064494);
    V60_I(0x064493, "MOV.W #-34, r1", cpu.r[1] = uint32_t(-34));
L064494:
    V60_I(0x064494, "MOVZ.HW 28[r20], r0", cpu.r[0] = mox_read16(own(OBJ_ZOOM)));
    V60_I(0x064495, "MUL.W r0, r1", v60_mul32_r(cpu.r[1], cpu.r[0]));
    V60_I(0x064496, "SHA.W #-14, r1", v60_sha32_r(cpu.r[1], -14));
    V60_I(0x064497, "ADD.H 32[r19], r1", v60_add16_r(cpu.r[1], mox_read16(owner(OBJ_X_INT))));
    V60_I(0x064498, "MOV.H r1, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[1])));
    V60_I(0x064499, "MOV.B 24[r19], 24[r20]", v60_move8(own(OBJ_PALETTE_SLOT), owner(OBJ_PALETTE_SLOT)));
    V60_JMP(0x06449A, sub_133065);
}

// An extra object r20 of the result scene, owner r19 = the base: gone with
// the base (its own palette slot released); else zoom of the base, depth +
// 1, height - ((16 x zoom) >> 14), x + ((+70 x zoom) >> 14) with +70 signed,
// display.
V60_ENTRY(sub_0644EF) {
    V60_I(0x0644EF, "MOV.W 48[r20], r19", cpu.r[19] = mox_read32(own(OBJ_OWNER)));
    V60_I(0x0644F0, "TEST.H [r19]", v60_test16(mox_read16(owner(OBJ_FLAGS))));
    V60_B(0x0644F1, BN, L0644F4);
    V60_I(0x0644F2, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x0644F3, sub_133797);
L0644F4:
    V60_I(0x0644F4, "MOV.H 28[r19], 28[r20]", v60_move16(own(OBJ_ZOOM), owner(OBJ_ZOOM)));
    V60_I(0x0644F5, "MOV.H 36[r19], r0", v60_set16(cpu.r[0], mox_read16(owner(OBJ_DEPTH_INT))));
    V60_I(0x0644F6, "ADD.H #1, r0", v60_add16_r(cpu.r[0], 1));
    V60_I(0x0644F7, "MOV.H r0, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), uint16_t(cpu.r[0])));
    zoomed(0x0644F8, 16);
    V60_I(0x0644FB, "MOV.H 40[r19], r0", v60_set16(cpu.r[0], mox_read16(owner(OBJ_HEIGHT_INT))));
    V60_I(0x0644FC, "SUB.H r1, r0", v60_sub16_r(cpu.r[0], cpu.r[1]));
    V60_I(0x0644FD, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    V60_I(0x0644FE, "MOVS.HW 70[r20], r1", cpu.r[1] = v60_sx16(mox_read16(own(OBJ_VEL_X))));
    V60_I(0x0644FF, "MOVZ.HW 28[r20], r0", cpu.r[0] = mox_read16(own(OBJ_ZOOM)));
    V60_I(0x064500, "MUL.W r0, r1", v60_mul32_r(cpu.r[1], cpu.r[0]));
    V60_I(0x064501, "SHA.W #-14, r1", v60_sha32_r(cpu.r[1], -14));
    V60_I(0x064502, "ADD.H 32[r19], r1", v60_add16_r(cpu.r[1], mox_read16(owner(OBJ_X_INT))));
    V60_I(0x064503, "MOV.H r1, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[1])));
    V60_JMP(0x064504, sub_133065);
}
