// Scene 9's objects: the animated object, which plays its anim_script once
// from a fixed anchor and then stays on frame 0; the mover, which follows a
// script of mover_commands on frame_counter (straight and one-frame moves,
// hop, circle, swing; each ends snapped onto its end position); and the
// mover's shadow, in the slot after it. Velocities are in 1/256 unit a frame.
#include "game/scenes/framework.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_130C50);  // x, depth and height by their velocities
V60_EXTERN(sub_131BC0);  // sine and cosine of r1
V60_EXTERN(sub_132F0D);  // registration at depth 1
V60_EXTERN(sub_132FD4);  // shadow registration
V60_EXTERN(sub_133065);  // registration by camera
V60_EXTERN(sub_133A86);  // position from the saved position
V60_EXTERN(sub_133B2B);  // one step of the anim_script

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// D = end frame - frame_counter (16 bits) in r1, zero-extended; its low byte
// is the command's frame count. Four instructions.
void duration(uint32_t pc) {
    V60_I(pc, "MOVZ.HW 4[r10], r1", cpu.r[1] = mox_read16(cpu.r[10] + COMMAND_END));
    V60_I(pc + 1, "SUB.H frame_counter, r1", v60_sub16_r(cpu.r[1], mox_read16(FRAME_COUNTER)));
    V60_I(pc + 2, "MOVZ.HW r1, r1", cpu.r[1] &= 0xFFFF);
    V60_I(pc + 3, "MOV.B r1, 56[r20]", mox_write8(own(MOVER_FRAMES), uint8_t(cpu.r[1])));
}

// The target at `target` of the command into the saved coordinate, and the
// velocity that reaches it in D (r1) frames: ((target - current) sign-extended
// x 256) / D, truncated. Seven instructions.
void delta(uint32_t pc, uint32_t target, uint32_t saved, uint32_t current, uint32_t velocity) {
    V60_I(pc, "MOV.H target[r10], saved[r20]", v60_move16(own(saved), cpu.r[10] + target));
    V60_I(pc + 1, "MOVZ.HW target[r10], r0", cpu.r[0] = mox_read16(cpu.r[10] + target));
    V60_I(pc + 2, "SUB.H current[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(current))));
    V60_I(pc + 3, "MOVS.HW r0, r0", cpu.r[0] = v60_sx16(cpu.r[0]));
    V60_I(pc + 4, "SHL.W #8, r0", v60_shl32_r(cpu.r[0], 8));
    V60_I(pc + 5, "DIV.W r1, r0", v60_div32_r(cpu.r[0], cpu.r[1]));
    V60_I(pc + 6, "MOV.H r0, velocity[r20]", mox_write16(own(velocity), uint16_t(cpu.r[0])));
}

// x and depth towards the command's targets (14 instructions), then the
// height kept as the end height (one).
void level_move(uint32_t pc) {
    delta(pc, COMMAND_X, OBJ_SAVED_X, OBJ_X_INT, OBJ_VEL_X);
    delta(pc + 7, COMMAND_DEPTH, OBJ_SAVED_DEPTH, OBJ_DEPTH_INT, OBJ_VEL_DEPTH);
    V60_I(pc + 14, "MOV.H 40[r20], 46[r20]", v60_move16(own(OBJ_SAVED_HEIGHT), own(OBJ_HEIGHT_INT)));
}

// The low halfword of (-2 x the command's signed speed) / D into `field`:
// four instructions.
void deceleration(uint32_t pc, uint32_t field) {
    V60_I(pc, "MOVS.HW 10[r10], r0", cpu.r[0] = v60_sx16(mox_read16(cpu.r[10] + COMMAND_HEIGHT)));
    V60_I(pc + 1, "MUL.W #-2, r0", v60_mul32_r(cpu.r[0], uint32_t(-2)));
    V60_I(pc + 2, "DIV.W r1, r0", v60_div32_r(cpu.r[0], cpu.r[1]));
    V60_I(pc + 3, "MOV.H r0, field[r20]", mox_write16(own(field), uint16_t(cpu.r[0])));
}

// The mover's code from `entry`: the handler (0x06053F), a slot of its state
// table (0x06054E) or of its command table (0x06057E). Every path ends in
// the registration at 0x060541.
void mover_code(uint32_t entry) {
    switch (entry) {
    case 0x06054E: V60_BR(0x06054E, L060560);  // state 0: read the script
    case 0x060551: V60_BR(0x060551, L060610);  // 1: straight move
    case 0x060554: V60_BR(0x060554, L060618);  // 2: hop
    case 0x060557: V60_BR(0x060557, L060620);  // 3: circle
    case 0x06055A: V60_BR(0x06055A, L060638);  // 4: swing
    case 0x06055D: V60_BR(0x06055D, L060560);  // 5: after a one-frame move, read the script
    case 0x06057E: V60_BR(0x06057E, L060590);  // command 1: straight move
    case 0x060581: V60_BR(0x060581, L0605B0);  // 2: hop
    case 0x060584: V60_BR(0x060584, L0605D0);  // 3: circle
    case 0x060587: V60_BR(0x060587, L0605E8);  // 4: swing
    case 0x06058A: V60_BR(0x06058A, L060590);  // 5: one-frame move, set up as 1
    default: break;
    }
    V60_I(0x06053F, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(own(OBJ_STATE)));
    V60_JMP_AT(0x060540, v60_slot(0x060540, MOVER_STATES, cpu.r[0], MOVER_STATE_ROWS));
L060541:
    V60_JMP(0x060541, sub_133065);
    // Read the script: nothing before the entry's due frame; else its
    // command's set-up, whose run step follows in this frame.
L060560:
    V60_I(0x060560, "MOV.W 48[r20], r10", cpu.r[10] = mox_read32(own(MOVER_SCRIPT)));
    V60_I(0x060561, "CMP.H [r10], frame_counter", v60_cmp16_mm(FRAME_COUNTER, cpu.r[10] + COMMAND_DUE));
    V60_B(0x060562, BL, L060541);
    V60_I(0x060563, "MOVZ.BW 2[r10], r0", cpu.r[0] = mox_read8(cpu.r[10] + COMMAND_NUMBER));
    V60_I(0x060564, "MOV.B r0, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[0])));
    V60_I(0x060565, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_JMP_AT(0x060566, v60_slot(0x060566, MOVER_COMMANDS, cpu.r[0], MOVER_COMMAND_ROWS));
    // ---- set-ups
    // 1 and 5: x, depth and height towards the targets.
L060590:
    duration(0x060590);
    delta(0x060594, COMMAND_X, OBJ_SAVED_X, OBJ_X_INT, OBJ_VEL_X);
    delta(0x06059B, COMMAND_DEPTH, OBJ_SAVED_DEPTH, OBJ_DEPTH_INT, OBJ_VEL_DEPTH);
    delta(0x0605A2, COMMAND_HEIGHT, OBJ_SAVED_HEIGHT, OBJ_HEIGHT_INT, OBJ_VEL_HEIGHT);
    V60_I(0x0605A9, "ADD.W #12, 48[r20]", v60_add32_m(own(MOVER_SCRIPT), COMMAND_SIZE));
    V60_BR(0x0605AA, L060610);
    // 2: x and depth towards the targets, up at the rise speed and down
    // again by the end, back at the start height.
L0605B0:
    duration(0x0605B0);
    level_move(0x0605B4);
    V60_I(0x0605C3, "MOV.H 10[r10], 82[r20]", v60_move16(own(OBJ_VEL_HEIGHT), cpu.r[10] + COMMAND_HEIGHT));
    deceleration(0x0605C4, MOVER_HOP_STEP);
    V60_I(0x0605C8, "ADD.W #12, 48[r20]", v60_add32_m(own(MOVER_SCRIPT), COMMAND_SIZE));
    V60_BR(0x0605C9, L060618);
    // 3: round the centre depth, starting and ending where the mover is.
L0605D0:
    duration(0x0605D0);
    V60_I(0x0605D4, "MOV.H 32[r20], 42[r20]", v60_move16(own(OBJ_SAVED_X), own(OBJ_X_INT)));
    V60_I(0x0605D5, "MOV.H 36[r20], 44[r20]", v60_move16(own(OBJ_SAVED_DEPTH), own(OBJ_DEPTH_INT)));
    V60_I(0x0605D6, "MOV.H 40[r20], 46[r20]", v60_move16(own(OBJ_SAVED_HEIGHT), own(OBJ_HEIGHT_INT)));
    V60_I(0x0605D7, "MOV.H #0, 70[r20]", mox_write16(own(MOVER_CIRCLE_ANGLE), 0));
    V60_I(0x0605D8, "MOV.H #2048, r0", v60_set16(cpu.r[0], 2048));
    V60_I(0x0605D9, "DIV.H r1, r0", v60_div16_r(cpu.r[0], cpu.r[1]));
    V60_I(0x0605DA, "MOV.H r0, 76[r20]", mox_write16(own(MOVER_CIRCLE_STEP), uint16_t(cpu.r[0])));
    V60_I(0x0605DB, "MOV.H 32[r20], 74[r20]", v60_move16(own(MOVER_CIRCLE_CENTRE_X), own(OBJ_X_INT)));
    V60_I(0x0605DC, "MOV.H 6[r10], 80[r20]", v60_move16(own(MOVER_CIRCLE_CENTRE_DEPTH), cpu.r[10] + COMMAND_CENTRE_DEPTH));
    V60_I(0x0605DD, "MOVZ.HW 36[r20], r0", cpu.r[0] = mox_read16(own(OBJ_DEPTH_INT)));
    V60_I(0x0605DE, "SUB.H 6[r10], r0", v60_sub16_r(cpu.r[0], mox_read16(cpu.r[10] + COMMAND_CENTRE_DEPTH)));
    V60_I(0x0605DF, "MOV.H r0, 82[r20]", mox_write16(own(MOVER_CIRCLE_RADIUS), uint16_t(cpu.r[0])));
    V60_I(0x0605E0, "ADD.W #8, 48[r20]", v60_add32_m(own(MOVER_SCRIPT), CIRCLE_COMMAND_SIZE));
    V60_BR(0x0605E1, L060620);
    // 4: x and depth towards the targets, the x speed raised by the swing
    // and brought down again by the end.
L0605E8:
    duration(0x0605E8);
    level_move(0x0605EC);
    V60_I(0x0605FB, "ADD.H 10[r10], 70[r20]", v60_add16_mm(own(OBJ_VEL_X), cpu.r[10] + COMMAND_HEIGHT));
    deceleration(0x0605FC, MOVER_SWING_STEP);
    V60_I(0x060600, "ADD.W #12, 48[r20]", v60_add32_m(own(MOVER_SCRIPT), COMMAND_SIZE));
    V60_BR(0x060601, L060638);
    // ---- run steps: one frame fewer, and at 0 the end
    // 1 (and 5): the move.
L060610:
    V60_I(0x060610, "SUB.B #1, 56[r20]", v60_sub8_m(own(MOVER_FRAMES), 1));
    V60_B(0x060611, BE, L060640);
    V60_CALL(0x060612, 0x060613, sub_130C50);
    V60_BR(0x060613, L060541);
    // 2: the height speed changes by the hop's step, then the move.
L060618:
    V60_I(0x060618, "SUB.B #1, 56[r20]", v60_sub8_m(own(MOVER_FRAMES), 1));
    V60_B(0x060619, BE, L060640);
    V60_I(0x06061A, "ADD.H 86[r20], 82[r20]", v60_add16_mm(own(OBJ_VEL_HEIGHT), own(MOVER_HOP_STEP)));
    V60_CALL(0x06061B, 0x06061C, sub_130C50);
    V60_BR(0x06061C, L060541);
    // 3: the angle on by its step; x = centre x - sine x R >> 14, depth =
    // centre depth + cosine x R >> 14, R zero-extended.
L060620:
    V60_I(0x060620, "SUB.B #1, 56[r20]", v60_sub8_m(own(MOVER_FRAMES), 1));
    V60_B(0x060621, BE, L060640);
    V60_I(0x060622, "ADD.H 76[r20], 70[r20]", v60_add16_mm(own(MOVER_CIRCLE_ANGLE), own(MOVER_CIRCLE_STEP)));
    V60_I(0x060623, "MOVZ.HW 70[r20], r1", cpu.r[1] = mox_read16(own(MOVER_CIRCLE_ANGLE)));
    V60_CALL(0x060624, 0x060625, sub_131BC0);
    V60_I(0x060625, "MOVZ.HW 82[r20], r2", cpu.r[2] = mox_read16(own(MOVER_CIRCLE_RADIUS)));
    V60_I(0x060626, "MOVS.HW r1, r1", cpu.r[1] = v60_sx16(cpu.r[1]));
    V60_I(0x060627, "MUL.W r2, r1", v60_mul32_r(cpu.r[1], cpu.r[2]));
    V60_I(0x060628, "SHA.W #-14, r1", v60_sha32_r(cpu.r[1], -14));
    V60_I(0x060629, "MOV.H 74[r20], 32[r20]", v60_move16(own(OBJ_X_INT), own(MOVER_CIRCLE_CENTRE_X)));
    V60_I(0x06062A, "SUB.H r1, 32[r20]", v60_sub16_m(own(OBJ_X_INT), cpu.r[1]));
    V60_I(0x06062B, "MOVS.HW r0, r0", cpu.r[0] = v60_sx16(cpu.r[0]));
    V60_I(0x06062C, "MUL.W r2, r0", v60_mul32_r(cpu.r[0], cpu.r[2]));
    V60_I(0x06062D, "SHA.W #-14, r0", v60_sha32_r(cpu.r[0], -14));
    V60_I(0x06062E, "MOV.H 80[r20], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), own(MOVER_CIRCLE_CENTRE_DEPTH)));
    V60_I(0x06062F, "ADD.H r0, 36[r20]", v60_add16_m(own(OBJ_DEPTH_INT), cpu.r[0]));
    V60_BR(0x060630, L060541);
    // 4: the x speed changes by the swing's step, then the move.
L060638:
    V60_I(0x060638, "SUB.B #1, 56[r20]", v60_sub8_m(own(MOVER_FRAMES), 1));
    V60_B(0x060639, BE, L060640);
    V60_I(0x06063A, "ADD.H 74[r20], 70[r20]", v60_add16_mm(own(OBJ_VEL_X), own(MOVER_SWING_STEP)));
    V60_CALL(0x06063B, 0x06063C, sub_130C50);
    V60_BR(0x06063C, L060541);
    // The command's end: state 0, the speeds 0, the position snapped onto
    // the end position; the next entry from the next frame on.
L060640:
    V60_I(0x060640, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), 0));
    V60_I(0x060641, "MOV.H #0, 70[r20]", mox_write16(own(OBJ_VEL_X), 0));
    V60_I(0x060642, "MOV.H #0, 76[r20]", mox_write16(own(OBJ_VEL_DEPTH), 0));
    V60_I(0x060643, "MOV.H #0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0));
    V60_I(0x060644, "MOV.H 42[r20], 32[r20]", v60_move16(own(OBJ_X_INT), own(OBJ_SAVED_X)));
    V60_I(0x060645, "MOV.H 44[r20], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), own(OBJ_SAVED_DEPTH)));
    V60_I(0x060646, "MOV.H 46[r20], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), own(OBJ_SAVED_HEIGHT)));
    V60_BR(0x060647, L060541);
}

}  // namespace

// The animated object: while its frame index is not 0, back on its anchor and
// one animation step; at frame index 0 it becomes display-only
// (sub_06051E). Registered at depth 1 either way.
V60_ENTRY(sub_0604FE) {
    V60_I(0x0604FE, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x0604FF, BNE, L060502);
    V60_I(0x060500, "MOV.W #0x06051E, 2[r20]", mox_write32(own(OBJ_HANDLER), ANIMATED_OBJECT_SHOWN));
    V60_JMP(0x060501, sub_132F0D);
L060502:
    V60_CALL(0x060502, 0x060503, sub_133A86);
    V60_CALL(0x060503, 0x060504, sub_133B2B);
    V60_JMP(0x060504, sub_132F0D);
}

// The animated object once its animation has run: registered at depth 1.
V60_ENTRY(sub_06051E) { V60_JMP(0x06051E, sub_132F0D); }

// The mover's script by stage_word's high byte h: the long at 0x0607B2 +
// 4 (h - 1); state 0. r0 changes.
V60_ENTRY(sub_060524) {
    V60_I(0x060524, "MOVZ.BW stage_word + 1, r0", cpu.r[0] = mox_read8(STAGE_WORD + 1));
    V60_I(0x060525, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_I(0x060526, "MOV.W 0x0607B2[r0 x 4], 48[r20]", v60_move32(own(MOVER_SCRIPT), (MOVER_SCRIPTS + 4 * cpu.r[0]) & 0xFFFFFF));
    V60_I(0x060527, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), 0));
    V60_RET(0x060528);
}

// The mover: by its state through the state table: 0 and 5 read the script,
// 1-4 run that command. Registered by camera. Changes r0-r2, r10 and what
// the motion and the registration change.
V60_ENTRY(sub_06053F) { mover_code(0x06053F); }

// Mover state 0: the script.
V60_ENTRY(sub_06054E) { mover_code(0x06054E); }
// Mover state 1: the straight move.
V60_ENTRY(sub_060551) { mover_code(0x060551); }
// Mover state 2: the hop.
V60_ENTRY(sub_060554) { mover_code(0x060554); }
// Mover state 3: the circle.
V60_ENTRY(sub_060557) { mover_code(0x060557); }
// Mover state 4: the swing.
V60_ENTRY(sub_06055A) { mover_code(0x06055A); }
// Mover state 5: the script again after a one-frame move.
V60_ENTRY(sub_06055D) { mover_code(0x06055D); }
// Mover command 1: the straight move's set-up.
V60_ENTRY(sub_06057E) { mover_code(0x06057E); }
// Mover command 2: the hop's set-up.
V60_ENTRY(sub_060581) { mover_code(0x060581); }
// Mover command 3: the circle's set-up.
V60_ENTRY(sub_060584) { mover_code(0x060584); }
// Mover command 4: the swing's set-up.
V60_ENTRY(sub_060587) { mover_code(0x060587); }
// Mover command 5: the one-frame move, set up as the straight move.
V60_ENTRY(sub_06058A) { mover_code(0x06058A); }

// The mover's shadow (the slot before is the mover): x = the mover's x - 10
// + (its height - 0x1000) / 2, its depth; the shadow registration. r0 and
// r1 change.
V60_ENTRY(sub_060789) {
    V60_I(0x060789, "MOV.H -128[r20], r0", v60_set16(cpu.r[0], mox_read16(cpu.r[20] - 128)));
    V60_I(0x06078A, "SUB.H #10, r0", v60_sub16_r(cpu.r[0], 10));
    V60_I(0x06078B, "MOV.H -120[r20], r1", v60_set16(cpu.r[1], mox_read16(cpu.r[20] - 120)));
    V60_I(0x06078C, "SUB.H #0x1000, r1", v60_sub16_r(cpu.r[1], 0x1000));
    V60_I(0x06078D, "SHA.H #-1, r1", v60_sha16_r(cpu.r[1], -1));
    V60_I(0x06078E, "ADD.H r1, r0", v60_add16_r(cpu.r[0], cpu.r[1]));
    V60_I(0x06078F, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x060790, "MOV.H -124[r20], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[20] - 124));
    V60_JMP(0x060791, sub_132FD4);
}
