// Fighter module C in the air and back on the ground: the rising frame of
// the jump and the landing (entries of their own), and one block entered at
// many places (0x108D71-0x108F78): the jump's first frame, the air attack
// chosen by the height above the ground (the flying kick or the plain air
// attack, state 6), button 5's air move (state 7), the tail they share,
// the handlers of states 6 and 7 with the kick's hit-stop and the air
// control, and the dive (state 8) with its trail ring.
//
// The air control masks r12's low byte to bits 0 and 4 in place and clears
// the pressed bits of r13 it takes, so code later in the frame sees them so.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1062C4);  // special-move gate
V60_EXTERN(sub_108D24);  // fighter_drift
V60_EXTERN(sub_108D50);  // the landing, below
V60_EXTERN(sub_108FCB);  // the jump effect's start
V60_EXTERN(sub_109851);  // fighter_special_start
V60_EXTERN(sub_10A4B5);  // fighter_end_frame
V60_EXTERN(sub_10A4FF);  // fighter_contact_step
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_134DEC);  // entrance handling
V60_EXTERN(sub_134F56);  // the fighter's trail objects

namespace fighters::c {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// r0 = ground - height, the height above the ground (two instructions from
// pc), for an unsigned compare.
void height_above_ground(uint32_t pc) {
    V60_I(pc, "MOVZ.HW 98[r20], r0", cpu.r[0] = mox_read16(own(OBJ_GROUND)));
    V60_I(pc + 1, "SUB.H 40[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_HEIGHT_INT))));
}

// The sound of code (two instructions from pc).
[[nodiscard]] bool sound(uint32_t pc, uint32_t code) {
    V60_I(pc, "MOV.W #code, r0", cpu.r[0] = code);
    V60_HCALL(pc + 1, pc + 2, sub_1318D7);
    return true;
}

}  // namespace

void block_108D71(uint32_t entry) {
    switch (entry) {
    case 0x108D8B: goto L108D8B;
    case 0x108E1D: goto L108E1D;
    case 0x108E65: goto L108E65;
    case 0x108E88: goto L108E88;
    case 0x108F5D: goto L108F5D;
    default: break;
    }

    // The jump's first frame (frame index 0): the script's end (timer 2)
    // stands the fighter; otherwise the special, button 4's attack on the
    // ground (the bit tested, not cleared), or the frame's end.
    V60_I(0x108D71, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x108D72, "BE 1089B0", if (v60_e()) return block_1089B0(0x1089B0));
    V60_CALL(0x108D73, 0x108D74, sub_1062C4);
    V60_I(0x108D74, "BC 109851", if (v60_c()) return sub_109851());
    V60_I(0x108D75, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x108D76, "BNE 109073", if (v60_ne()) return block_109073());
    V60_JMP(0x108D77, sub_10A4B5);

    // The air attack by the height above the ground (unsigned): below 64
    // the plain one; without a horizontal bit held the plain one; with one,
    // the flying kick below 80, and from 80 on unless held bit 0 is set.
L108D8B:
    height_above_ground(0x108D8B);
    V60_I(0x108D8D, "CMP.H #64, r0", v60_cmp16(cpu.r[0], PLAIN_BELOW));
    V60_B(0x108D8E, BL, L108DF9);
    V60_I(0x108D8F, "MOV.B r12, r1", v60_set8(cpu.r[1], uint8_t(cpu.r[12])));
    V60_I(0x108D90, "AND.B #0x0C, r1", v60_and8_r(cpu.r[1], 0x0C));
    V60_B(0x108D91, BE, L108DF9);
    V60_I(0x108D92, "CMP.H #80, r0", v60_cmp16(cpu.r[0], DEPTH_PLAIN_FROM));
    V60_B(0x108D93, BL, L108DAE);
    V60_I(0x108D94, "TEST1 #0, r12", v60_test1_r(cpu.r[12], 0));
    V60_B(0x108D95, BNE, L108DF9);

    // The flying kick: -+960 with the facing, falling at 96, the hit-stop
    // count 0 with state_aux 1, sound 236, hit sound 193, state 6 with the
    // kick's script.
L108DAE:
    V60_I(0x108DAE, "MOV.H #0xFC40, r1", v60_set16(cpu.r[1], uint16_t(-KICK_SPEED)));
    V60_I(0x108DAF, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x108DB0, "TEST1 #3, r12", v60_test1_r(cpu.r[12], 3));
    V60_B(0x108DB1, BNE, L108DB4);
    V60_I(0x108DB2, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_I(0x108DB3, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
L108DB4:
    V60_I(0x108DB4, "MOV.H r1, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x108DB5, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x108DB6, "MOV.H #96, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), KICK_FALL));
    V60_I(0x108DB7, "MOV.H #256, 58[r20]", mox_write16(own(STATE_PARAM), 256));
    V60_GO(sound(0x108DB8, KICK_SOUND));
    V60_I(0x108DBA, "MOV.B #193, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), KICK_HIT_SOUND));
    V60_I(0x108DBB, "MOV.B #6, r0", v60_set8(cpu.r[0], STATE_AIR_ATTACK));
    V60_I(0x108DBC, "MOV.W #0x10AACE, r10", cpu.r[10] = ANIM_FLYING_KICK);
    V60_I(0x108DBD, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_BR(0x108DBE, L108E49);

    // The plain air attack: state_aux 0, sound 208, hit sound 198, state 6
    // with its script; the jump's speeds kept.
L108DF9:
    V60_I(0x108DF9, "MOV.B #0, 59[r20]", mox_write8(own(STATE_PARAM2), 0));
    V60_GO(sound(0x108DFA, AIR_ATTACK_SOUND));
    V60_I(0x108DFC, "MOV.B #198, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), AIR_ATTACK_HIT_SOUND));
    V60_I(0x108DFD, "MOV.B #6, r0", v60_set8(cpu.r[0], STATE_AIR_ATTACK));
    V60_I(0x108DFE, "MOV.W #0x10AA44, r10", cpu.r[10] = ANIM_AIR_ATTACK);
    V60_I(0x108DFF, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_BR(0x108E00, L108E49);

    // Button 5's air move: state_aux 0, sound 236, hit sound 193, state 7
    // with its script at frame 0, or at frame 2 when in state 7 already.
L108E1D:
    V60_I(0x108E1D, "MOV.B #0, 59[r20]", mox_write8(own(STATE_PARAM2), 0));
    V60_GO(sound(0x108E1E, AIR_MOVE_SOUND));
    V60_I(0x108E20, "MOV.B #193, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), AIR_MOVE_HIT_SOUND));
    V60_I(0x108E21, "MOV.B #7, r0", v60_set8(cpu.r[0], STATE_AIR_MOVE));
    V60_I(0x108E22, "MOV.W #0x10AAA2, r10", cpu.r[10] = ANIM_AIR_MOVE);
    V60_I(0x108E23, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_I(0x108E24, "CMP.B #7, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_AIR_MOVE));
    V60_B(0x108E25, BNE, L108E49);
    V60_I(0x108E26, "ADD.B #2, r1", v60_add8_r(cpu.r[1], AIR_MOVE_AGAIN_FRAME));

    // The tail: anim = r10, state = r0's low byte, frame timer 1 and state
    // counter 0 (one halfword), r0's low byte, the shake timer and class 0,
    // frame index = r1's low byte; then the state-6 handler, whichever state.
L108E49:
    V60_I(0x108E49, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x108E4A, "MOV.B r0, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[0])));
    V60_I(0x108E4B, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x108E4C, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_I(0x108E4D, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x108E4E, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x108E4F, "MOV.B r1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[1])));

    // State 6: on the ground the landing; at frame index 0 the air control;
    // in the last game frame of frame 2 the jump effect.
L108E65:
    V60_I(0x108E65, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x108E66, "BNE 108D50", if (v60_ne()) return sub_108D50());
    V60_I(0x108E67, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x108E68, BE, L108E96);
    V60_I(0x108E69, "CMP.B #2, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 2));
    V60_I(0x108E6A, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x108E6B, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x108E6C, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_CALL(0x108E6D, 0x108E6E, sub_108FCB);
    V60_JMP(0x108E6E, sub_10A4B5);

    // State 7: on the ground the landing; the air control at frame index 0.
L108E88:
    V60_I(0x108E88, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x108E89, "BNE 108D50", if (v60_ne()) return sub_108D50());
    V60_I(0x108E8A, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x108E8B, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());

    // The air control. The flying kick hangs for the frames its connect
    // gave it (5, with the output pulse 6), without gravity or motion.
L108E96:
    V60_I(0x108E96, "TEST.B 59[r20]", v60_test8(mox_read8(own(STATE_PARAM2))));
    V60_B(0x108E97, BE, L108EA2);
    V60_I(0x108E98, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_B(0x108E99, BE, L108E9D);
    V60_I(0x108E9A, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, HIT_STOP_PULSE));
    V60_I(0x108E9B, "MOV.B #0, 57[r20]", mox_write8(own(STATE_COUNTER), 0));
    V60_I(0x108E9C, "MOV.B #5, 58[r20]", mox_write8(own(STATE_PARAM), HIT_STOP_FRAMES));
L108E9D:
    V60_I(0x108E9D, "TEST.B 58[r20]", v60_test8(mox_read8(own(STATE_PARAM))));
    V60_I(0x108E9E, "BE 10A4B5", if (v60_e()) return sub_10A4B5());
    V60_I(0x108E9F, "SUB.B #1, 58[r20]", v60_sub8_m(own(STATE_PARAM), 1));
    V60_CALL(0x108EA0, 0x108EA1, sub_134DEC);
    V60_JMP(0x108EA1, sub_10A4FF);
    // The plain attack and state 7: the steering on a copy of r12, buttons
    // 4 and 5 again (each cleared as it is taken), and falling with held
    // bits 0 and 4 at least 80 above the ground, the dive.
L108EA2:
    V60_I(0x108EA2, "MOV.W r12, r0", cpu.r[0] = cpu.r[12]);
    V60_I(0x108EA3, "MOV.H #0, r1", v60_set16(cpu.r[1], 0));
    V60_I(0x108EA4, "MOV.H #24, 74[r20]", mox_write16(own(OBJ_ACCEL_X), DRIFT_ACCEL));
    V60_I(0x108EA5, "AND.B #0x0C, r0", v60_and8_r(cpu.r[0], 0x0C));
    V60_B(0x108EA6, BE, L108EAD);
    V60_I(0x108EA7, "MOV.H #0xFF00, r1", v60_set16(cpu.r[1], uint16_t(-DRIFT_SPEED)));
    V60_I(0x108EA8, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x108EA9, "TEST1 #3, r0", v60_test1_r(cpu.r[0], 3));
    V60_B(0x108EAA, BNE, L108EAD);
    V60_I(0x108EAB, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_I(0x108EAC, "MOV.H #256, r1", v60_set16(cpu.r[1], DRIFT_SPEED));
L108EAD:
    V60_I(0x108EAD, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x108EAE, "CLR1 #4, r13", v60_clr1_r(cpu.r[13], 4));
    V60_B(0x108EAF, BNE, L108D8B);
    V60_I(0x108EB0, "CLR1 #5, r13", v60_clr1_r(cpu.r[13], 5));
    V60_B(0x108EB1, BNE, L108E1D);
    V60_I(0x108EB2, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_I(0x108EB3, "BN 10A4B5", if (v60_n()) return sub_10A4B5());
    V60_I(0x108EB4, "AND.B #0x11, r12", v60_and8_r(cpu.r[12], 0x11));
    V60_I(0x108EB5, "CMP.B #0x11, r12", v60_cmp8(cpu.r[12], 0x11));
    V60_I(0x108EB6, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    height_above_ground(0x108EB7);
    V60_I(0x108EB9, "CMP.H #80, r0", v60_cmp16(cpu.r[0], DIVE_HEIGHT));
    V60_I(0x108EBA, "BL 10A4B5", if (v60_l()) return sub_10A4B5());

    // The dive's entry: sound 222, hit sound 178, state 8 with its script at
    // frame 0, timer 1 (the state counter kept), r0's low halfword, the
    // shake timer and class 0; the speeds kept; then the trail objects,
    // which clear state_aux and set the trail block.
    V60_GO(sound(0x108F1A, DIVE_SOUND));
    V60_I(0x108F1C, "MOV.B #178, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), DIVE_HIT_SOUND));
    V60_I(0x108F1D, "MOV.W #0x10AAEE, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_DIVE));
    V60_I(0x108F1E, "MOV.B #8, 61[r20]", mox_write8(own(OBJ_STATE), STATE_DIVE));
    V60_I(0x108F1F, "MOV.H #0, r0", v60_set16(cpu.r[0], 0));
    V60_I(0x108F20, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x108F21, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x108F22, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x108F23, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    // The trails' CALL ends the entry right before the handler it returns
    // into.
    V60_CALL(0x108F24, 0x108F5D, sub_134F56);

    // State 8: flags bit 8 cleared (the display shake runs), the position
    // into the trail ring at state_aux (x, height), the index on, wrapping
    // after 63; in the air the steering; on the ground frame 1 is left at
    // the next animation step with the x speed stopped, frame 3's last game
    // frame is the impact (shake 32, output pulse 8), frame 0 with timer 2
    // stands the fighter.
L108F5D:
    V60_I(0x108F5D, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x108F5E, "MOVZ.BW 59[r20], r0", cpu.r[0] = mox_read8(own(STATE_PARAM2)));
    V60_I(0x108F5F, "MOV.W 252[r21], r17", cpu.r[17] = mox_read32(cpu.r[21] + PLAYER_TRAIL_BLOCK));
    V60_I(0x108F60, "MOVEA.W [r17](r0 x 4), r17", cpu.r[17] = cpu.r[17] + 4 * cpu.r[0]);
    V60_I(0x108F61, "MOV.H 32[r20], [r17]", v60_move16(cpu.r[17], own(OBJ_X_INT)));
    V60_I(0x108F62, "MOV.H 40[r20], 2[r17]", v60_move16(cpu.r[17] + 2, own(OBJ_HEIGHT_INT)));
    V60_I(0x108F63, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x108F64, "AND.B #63, r0", v60_and8_r(cpu.r[0], TRAIL_ENTRIES - 1));
    V60_I(0x108F65, "MOV.B r0, 59[r20]", mox_write8(own(STATE_PARAM2), uint8_t(cpu.r[0])));
    V60_I(0x108F66, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x108F67, "BE 108D24", if (v60_e()) return sub_108D24());
    V60_I(0x108F68, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_B(0x108F69, BNE, L108F6D);
    V60_I(0x108F6A, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x108F6B, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_JMP(0x108F6C, sub_10A4B5);
L108F6D:
    V60_I(0x108F6D, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x108F6E, BNE, L108F72);
    V60_I(0x108F6F, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x108F70, "BE 1089B0", if (v60_e()) return block_1089B0(0x1089B0));
    V60_JMP(0x108F71, sub_10A4B5);
L108F72:
    V60_I(0x108F72, "CMP.B #3, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 3));
    V60_I(0x108F73, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x108F74, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x108F75, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x108F76, "MOV.B #32, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), IMPACT_SHAKE));
    V60_I(0x108F77, "MOV.H #8, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, IMPACT_PULSE));
    V60_JMP(0x108F78, sub_10A4B5);
}

namespace {

// The rising frame: the frame timer 255 (the frame held) while the fighter
// rises faster than -512, else 1; on into fighter_drift.
void routine_108D11() {
    V60_I(0x108D11, "MOV.B #255, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 255));
    V60_I(0x108D12, "CMP.H #-512, 82[r20]", v60_cmp16_m(own(OBJ_VEL_HEIGHT), RISE_HELD));
    V60_I(0x108D13, "BLT 108D24", if (v60_lt()) return sub_108D24());
    V60_I(0x108D14, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    // fighter_drift follows this code.
    sub_108D24();
}

// The landing: the jump script's frame 8 with timer 1 (the state counter
// kept) in state 24, the x speed and its target 0; the frame ends.
void routine_108D50() {
    V60_I(0x108D50, "MOV.B #8, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), LANDING_FRAME));
    V60_I(0x108D51, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x108D52, "MOV.B #24, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_I(0x108D53, "MOV.W #0x10A9B0, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP));
    V60_I(0x108D54, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_JMP(0x108D55, sub_10A4B5);
}

}  // namespace

}  // namespace fighters::c

// The jump's rising frame: frame 4 held while vel_height is below -512,
// then fighter_drift, which ends the frame.
V60_ENTRY(sub_108D11) { fighters::c::routine_108D11(); }
// The landing: state 24 at the jump's frame 8, the x speed stopped; ends the
// frame.
V60_ENTRY(sub_108D50) { fighters::c::routine_108D50(); }
