// Fighter module B on the ground: the stand state and its entry, the walk
// with its stop sequence, the run on a double tap and the run attack, one
// block of code whose entries run on into each other within a frame (a
// standing fighter given a direction walks in that frame, a walking one
// that double-taps runs in it); the end of the attacks that go back to
// standing through it; and the move start on button 4, which takes
// the two-button move or the move the contact scan chooses.
//
// Every handler but the run attack's asks the special-move gate first; the
// held and pressed bits in the low bytes of r12 and r13 are masked in
// place, so code later in the frame sees them masked.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_065C2F);  // contact scan of a move start
V60_EXTERN(sub_1057FC);  // fighter_enter_run_jump
V60_EXTERN(sub_105594);  // fighter_start_walk, below
V60_EXTERN(sub_105804);  // fighter_enter_jump
V60_EXTERN(sub_105B12);  // fighter_start_move_by_contact, below
V60_EXTERN(sub_105C94);  // fighter_enter_two_button_move
V60_EXTERN(sub_1062C4);  // special-move gate
V60_EXTERN(sub_106310);  // fighter_special_start
V60_EXTERN(sub_106F8D);  // fighter_end_frame

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

namespace fighters {

void block_105526(uint32_t entry) {
    switch (entry) {
    case 0x10550A: break;
    case 0x10552F: goto L10552F;
    case 0x105550: goto L105550;
    case 0x105594: goto L105594;
    case 0x1055AA: goto L1055AA;
    case 0x1055AD: goto L1055AD;
    case 0x105636: goto L105636;
    case 0x1056EC: goto L1056EC;
    case 0x105714: goto L105714;
    case 0x105795: goto L105795;
    case 0x1057CA: goto L1057CA;
    default: goto L105526;
    }

    // fighter_attack_end: after state 12 with button 4 held the hold pose
    // into the stand entry's second step, else the stand entry.
    V60_I(0x10550A, "CMP.B #12, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 12));
    V60_B(0x10550B, BNE, L105526);
    V60_I(0x10550C, "TEST1 #4, r12", v60_test1_r(cpu.r[12], 4));
    V60_B(0x10550D, BE, L105526);
    V60_I(0x10550E, "MOV.W #0x10762A, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_HOLD));
    V60_BR(0x10550F, L10552F);

    // The stand entry: the stand script (the second step keeps the one
    // given), state 0 with the frame timer 1 and state counter 0, the
    // request bytes, class and frame index 0, the speeds and their targets 0.
L105526:
    V60_I(0x105526, "MOV.W #0x1075AE, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_STAND));
L10552F:
    V60_I(0x10552F, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND));
    V60_I(0x105534, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10553A, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10553C, "MOV.H r0, 112[r20]", mox_write16(own(OBJ_ACTION), uint16_t(cpu.r[0])));
    V60_I(0x105540, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x105544, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x105548, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10554C, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));

    // The stand handler (state 0).
L105550:
    V60_CALL(0x105550, 0x105556, sub_1062C4);
    V60_I(0x105556, "BC 106310", if (v60_c()) return sub_106310());
    V60_I(0x105559, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x10555C, "BNE 105B12", if (v60_ne()) return sub_105B12());
    V60_I(0x10555F, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_B(0x105562, BE, L10556B);
    V60_I(0x105564, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x105568, "BNE 105804", if (v60_ne()) return sub_105804());
    // Button 4 released: the hold pose restarts the stand script from its
    // first frame; any other script is replaced as it stands.
L10556B:
    V60_I(0x10556B, "TEST1 #4, r12", v60_test1_r(cpu.r[12], 4));
    V60_B(0x10556E, BNE, L10558C);
    V60_I(0x105570, "CMP.W #0x10762A, 52[r20]", v60_cmp32_m(own(OBJ_ANIM), ANIM_HOLD));
    V60_B(0x105579, BNE, L105583);
    V60_I(0x10557B, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10557F, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
L105583:
    V60_I(0x105583, "MOV.W #0x1075AE, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_STAND));
L10558C:
    V60_I(0x10558C, "AND.B #15, r12", v60_and8_r(cpu.r[12], 15));
    V60_I(0x10558F, "BE 106F8D", if (v60_e()) return sub_106F8D());
    V60_BR(0x105592, L1055AA);

    // fighter_start_walk: state 1, r0's low byte and the frame index 0,
    // class 0, the frame timer byte 4 (the state counter kept).
L105594:
    V60_I(0x105594, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), STATE_WALK));
    V60_I(0x105599, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_I(0x10559C, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x1055A0, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x1055A4, "MOV.B #4, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), WALK_START_TIMER));
    V60_RET(0x1055A9);

    // The walk's start, then the walk handler (state 1) in the same frame.
L1055AA:
    V60_CALL(0x1055AA, 0x1055AD, sub_105594);
L1055AD:
    V60_CALL(0x1055AD, 0x1055B3, sub_1062C4);
    V60_I(0x1055B3, "BC 106310", if (v60_c()) return sub_106310());
    V60_I(0x1055B6, "TEST.B 36[r18]", v60_test8(mox_read8(cpu.r[18] + objects::CONTROLS_DOUBLE_TAP)));
    V60_B(0x1055B9, BNE, L1056EC);
    V60_I(0x1055BC, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x1055BF, "BNE 105B12", if (v60_ne()) return sub_105B12());
    V60_I(0x1055C2, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_B(0x1055C5, BE, L1055CE);
    V60_I(0x1055C7, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x1055CB, "BNE 105804", if (v60_ne()) return sub_105804());
L1055CE:
    V60_I(0x1055CE, "MOV.H #128, 74[r20]", mox_write16(own(OBJ_ACCEL_X), WALK_ACCEL));
    V60_I(0x1055D4, "MOV.H #128, 80[r20]", mox_write16(own(OBJ_ACCEL_DEPTH), WALK_ACCEL));
    V60_I(0x1055DA, "AND.B #15, r12", v60_and8_r(cpu.r[12], 15));
    V60_B(0x1055DD, BNE, L105636);
    // No direction: the targets 0 and the stop sequence, counted in the state
    // counter unless the automatic walk drives the fighter.
    V60_I(0x1055DF, "MOV.H #0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 0));
    V60_I(0x1055E4, "MOV.H #0, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), 0));
    V60_I(0x1055E9, "TEST1 #7, 0x2C03[r25]", v60_test1(GAME_FLAGS, 7));
    V60_B(0x1055F0, BNE, L105623);
    V60_I(0x1055F2, "ADD.B #1, 57[r20]", v60_add8_m(own(STATE_COUNTER), 1));
    V60_I(0x1055F5, "CMP.B #20, 57[r20]", v60_cmp8_m(own(STATE_COUNTER), STOP_POSE_FROM));
    V60_B(0x1055F9, BL, L105623);
    V60_I(0x1055FB, "CMP.B #26, 57[r20]", v60_cmp8_m(own(STATE_COUNTER), STOP_AFTER));
    V60_B(0x1055FF, BNL, L105526);
    // The stop pose: frame 1 while enemies are registered (the low nibble of
    // enemy_count), else frame 0.
    V60_I(0x105602, "MOVZ.BW 0x2D40[r25], r0", cpu.r[0] = mox_read8(ENEMY_COUNT));
    V60_I(0x105607, "AND.W #15, r0", v60_and32_r(cpu.r[0], 15));
    V60_B(0x10560A, BE, L10560F);
    V60_I(0x10560C, "MOV.W #1, r0", cpu.r[0] = 1);
L10560F:
    V60_I(0x10560F, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x105613, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x105617, "MOV.W #0x107680, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_STOP));
    V60_JMP(0x105620, sub_106F8D);
    // Still moving: the animation goes on; stopped: its frame is held.
L105623:
    V60_I(0x105623, "TEST.H 70[r20]", v60_test16(mox_read16(own(OBJ_VEL_X))));
    V60_B(0x105627, BNE, L105633);
    V60_I(0x105629, "TEST.H 76[r20]", v60_test16(mox_read16(own(OBJ_VEL_DEPTH))));
    V60_B(0x10562D, BNE, L105633);
    V60_I(0x10562F, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
L105633:
    V60_JMP(0x105633, sub_106F8D);

    // fighter_walk, r12 = the held directions (not 0): the stop counter 0,
    // the speed targets by the direction (a diagonal with the accelerations
    // 96), orient bit 0 for the script (cleared toward smaller depth), the
    // facing by the horizontal bits, the walk script (its alternative while
    // enemies are registered); the frame ends. r0 is scratch.
L105636:
    V60_I(0x105636, "MOV.B #0, 57[r20]", mox_write8(own(STATE_COUNTER), 0));
    V60_I(0x10563B, "MOV.B r12, r0", v60_set8(cpu.r[0], uint8_t(cpu.r[12])));
    V60_I(0x10563E, "AND.B #0x0C, r0", v60_and8_r(cpu.r[0], 0x0C));
    V60_B(0x105641, BE, L105682);
    V60_I(0x105643, "MOV.B r12, r0", v60_set8(cpu.r[0], uint8_t(cpu.r[12])));
    V60_I(0x105646, "AND.B #3, r0", v60_and8_r(cpu.r[0], 3));
    V60_B(0x105649, BE, L105673);
    // A diagonal.
    V60_I(0x10564B, "MOV.H #96, 74[r20]", mox_write16(own(OBJ_ACCEL_X), WALK_ACCEL_DIAGONAL));
    V60_I(0x105650, "MOV.H #96, 80[r20]", mox_write16(own(OBJ_ACCEL_DEPTH), WALK_ACCEL_DIAGONAL));
    V60_I(0x105655, "MOV.H #-272, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(-WALK_SPEED_DIAGONAL)));
    V60_I(0x10565A, "MOV.H #272, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), WALK_SPEED_DIAGONAL));
    V60_I(0x10565F, "OR.B #1, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 1));
    V60_I(0x105663, "TEST1 #0, r12", v60_test1_r(cpu.r[12], 0));
    V60_B(0x105666, BNE, L10569F);
    V60_I(0x105668, "MOV.H #-272, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), uint16_t(-WALK_SPEED_DIAGONAL)));
    V60_I(0x10566D, "AND.B #0xFE, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xFE));
    V60_BR(0x105671, L10569F);
    // Horizontal only.
L105673:
    V60_I(0x105673, "MOV.H #0, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), 0));
    V60_I(0x105677, "MOV.H #-512, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(-WALK_SPEED_X)));
    V60_I(0x10567C, "OR.B #1, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 1));
    V60_BR(0x105680, L10569F);
    // Depth only: no facing.
L105682:
    V60_I(0x105682, "MOV.H #0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 0));
    V60_I(0x105686, "MOV.H #352, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), WALK_SPEED_DEPTH));
    V60_I(0x10568B, "OR.B #1, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 1));
    V60_I(0x10568F, "TEST1 #0, r12", v60_test1_r(cpu.r[12], 0));
    V60_B(0x105692, BNE, L1056B1);
    V60_I(0x105694, "MOV.H #-352, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), uint16_t(-WALK_SPEED_DEPTH)));
    V60_I(0x105699, "AND.B #0xFE, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xFE));
    V60_BR(0x10569D, L1056B1);
    // The facing: toward smaller x while held bit 3 is set.
L10569F:
    V60_I(0x10569F, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x1056A3, "TEST1 #3, r12", v60_test1_r(cpu.r[12], 3));
    V60_B(0x1056A6, BNE, L1056B1);
    V60_I(0x1056A8, "NEG.H 72[r20], 72[r20]", v60_neg16_m(own(OBJ_TARGET_VEL_X)));
    V60_I(0x1056AD, "AND.B #0xF7, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xF7));
    // The walk script by orient bit 0, or the long in front of it.
L1056B1:
    V60_I(0x1056B1, "MOVZ.BW 0x2D40[r25], r0", cpu.r[0] = mox_read8(ENEMY_COUNT));
    V60_I(0x1056B6, "AND.W #15, r0", v60_and32_r(cpu.r[0], 15));
    V60_B(0x1056B9, BNE, L1056CF);
    V60_I(0x1056BB, "MOV.W #0x107698, r0", cpu.r[0] = ANIM_WALK);
    V60_I(0x1056C1, "TEST1 #0, 62[r20]", v60_test1(own(OBJ_ORIENT), 0));
    V60_B(0x1056C5, BNE, L1056E5);
    V60_I(0x1056C7, "MOV.W #0x10770C, r0", cpu.r[0] = ANIM_WALK_NEAR);
    V60_BR(0x1056CD, L1056E5);
L1056CF:
    V60_I(0x1056CF, "MOV.W #0x107698, r0", cpu.r[0] = ANIM_WALK);
    V60_I(0x1056D5, "TEST1 #0, 62[r20]", v60_test1(own(OBJ_ORIENT), 0));
    V60_B(0x1056D9, BNE, L1056E1);
    V60_I(0x1056DB, "MOV.W #0x10770C, r0", cpu.r[0] = ANIM_WALK_NEAR);
L1056E1:
    V60_I(0x1056E1, "MOV.W -6[r0], r0", cpu.r[0] = mox_read32(cpu.r[0] - WALK_ALTERNATIVE));
L1056E5:
    V60_I(0x1056E5, "MOV.W r0, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[0]));
    V60_JMP(0x1056E9, sub_106F8D);

    // The run's entry: state 2, the double tap taken, class 0, the depth
    // speed and its target 0, the run script from its first frame; then the
    // run handler from its wall test (vel_x goes on from the walk).
L1056EC:
    V60_I(0x1056EC, "MOV.B #2, 61[r20]", mox_write8(own(OBJ_STATE), STATE_RUN));
    V60_I(0x1056F1, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x1056F3, "MOV.B r0, 36[r18]", mox_write8(cpu.r[18] + objects::CONTROLS_DOUBLE_TAP, uint8_t(cpu.r[0])));
    V60_I(0x1056F7, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x1056FB, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x1056FF, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x105703, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x105708, "MOV.W #0x10777C, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_RUN));
    V60_BR(0x105711, L105730);

    // The run handler (state 2).
L105714:
    V60_CALL(0x105714, 0x10571A, sub_1062C4);
    V60_I(0x10571A, "BC 106310", if (v60_c()) return sub_106310());
    V60_I(0x10571D, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_B(0x105721, BNE, L105795);
    V60_I(0x105723, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_B(0x105727, BE, L105730);
    V60_I(0x105729, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x10572D, "BNE 1057FC", if (v60_ne()) return sub_1057FC());
    // A wall, or the automatic walk's code 9 in scene mode 8, ends the run.
L105730:
    V60_I(0x105730, "TEST1 #2, 102[r20]", v60_test1(own(OBJ_CONTACT), 2));
    V60_B(0x105734, BNE, L105526);
    V60_I(0x105737, "TEST1 #3, 102[r20]", v60_test1(own(OBJ_CONTACT), 3));
    V60_B(0x10573B, BNE, L105526);
    V60_I(0x10573E, "CMP.B #8, 0x20AD26", v60_cmp8_m(ACTOR_SCENE_MODE, 8));
    V60_B(0x105745, BNE, L10574E);
    V60_I(0x105747, "CMP.B #9, r12", v60_cmp8(cpu.r[12], 9));
    V60_B(0x10574B, BE, L105526);
    // One horizontal direction runs that way; none or both walk again.
L10574E:
    V60_I(0x10574E, "AND.B #0x0C, r12", v60_and8_r(cpu.r[12], 0x0C));
    V60_I(0x105751, "MOV.H #160, 74[r20]", mox_write16(own(OBJ_ACCEL_X), RUN_ACCEL));
    V60_I(0x105758, "CMP.B #8, r12", v60_cmp8(cpu.r[12], 8));
    V60_B(0x10575C, BNE, L105770);
    V60_I(0x10575E, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x105763, "MOV.H #-1152, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(-RUN_SPEED)));
    V60_JMP(0x10576A, sub_106F8D);
L105770:
    V60_I(0x105770, "CMP.B #4, r12", v60_cmp8(cpu.r[12], 4));
    V60_B(0x105774, BNE, L105788);
    V60_I(0x105776, "AND.B #0xF7, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xF7));
    V60_I(0x10577B, "MOV.H #1152, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), RUN_SPEED));
    V60_JMP(0x105782, sub_106F8D);
L105788:
    V60_I(0x105788, "MOV.W #0x107698, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_WALK));
    V60_BR(0x105792, L1055AA);

    // The run attack's entry: state 4, the hop, r0's low byte, the state
    // counter, class and frame index 0, the attack script from its first
    // frame with its hit sound, off the ground; x speed and target kept.
L105795:
    V60_I(0x105795, "MOV.B #4, 61[r20]", mox_write8(own(OBJ_STATE), STATE_RUN_ATTACK));
    V60_I(0x10579A, "MOV.H #-896, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), RUN_ATTACK_HOP));
    V60_I(0x1057A1, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_I(0x1057A4, "MOV.B r0, 57[r20]", mox_write8(own(STATE_COUNTER), uint8_t(cpu.r[0])));
    V60_I(0x1057A8, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x1057AC, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x1057B0, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1057B5, "MOV.B #178, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), RUN_ATTACK_SOUND));
    V60_I(0x1057BB, "MOV.W #0x1077BA, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_RUN_ATTACK));
    V60_I(0x1057C5, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));

    // The run attack's handler (state 4): landed, it walks on in the facing
    // direction with no button pressed, in this frame; in the air a connect
    // (the state counter) or a wall stops the x speed and its target.
L1057CA:
    V60_I(0x1057CA, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x1057CE, BE, L1057E2);
    V60_I(0x1057D0, "MOV.B #8, r12", v60_set8(cpu.r[12], 8));
    V60_I(0x1057D3, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x1057D7, BNE, L1057DC);
    V60_I(0x1057D9, "MOV.B #4, r12", v60_set8(cpu.r[12], 4));
L1057DC:
    V60_I(0x1057DC, "MOV.B #0, r13", v60_set8(cpu.r[13], 0));
    V60_BR(0x1057DF, L1055AA);
L1057E2:
    V60_I(0x1057E2, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_B(0x1057E5, BNE, L1057F3);
    V60_I(0x1057E7, "TEST1 #2, 102[r20]", v60_test1(own(OBJ_CONTACT), 2));
    V60_B(0x1057EB, BNE, L1057F3);
    V60_I(0x1057ED, "TEST1 #3, 102[r20]", v60_test1(own(OBJ_CONTACT), 3));
    V60_B(0x1057F1, BE, L1057F9);
L1057F3:
    V60_I(0x1057F3, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
L1057F9:
    V60_JMP(0x1057F9, sub_106F8D);
}

}  // namespace fighters

// fighter_attack_end: after state 12 with button 4 held (r12) the stand
// state with the hold pose 0x10762A, else fighter_enter_stand; on into the
// stand handler in the same frame.
V60_ENTRY(sub_10550A) { block_105526(0x10550A); }
// fighter_enter_stand: state 0 with the stand script from its first frame,
// the request bytes, class and speeds 0, then the stand handler in the same
// frame. r0 = 0.
V60_ENTRY(sub_105526) { block_105526(0x105526); }
// fighter_enter_stand after the script: state 0 with the script already in
// object_slot.anim (the hold pose), then as fighter_enter_stand.
V60_ENTRY(sub_10552F) { block_105526(0x10552F); }
// fighter_start_walk: state 1, class and frame index 0, frame timer 4 (the
// state counter kept); r0's low byte 0.
V60_ENTRY(sub_105594) { block_105526(0x105594); }
// fighter_walk, r12 = the held directions (not 0): the speed targets and
// facing by the directions, the walk script; ends the frame. Changes r0.
V60_ENTRY(sub_105636) { block_105526(0x105636); }

// fighter_start_move_by_contact: r13 masked in place to buttons 4 and 5;
// both newly pressed with vitality above setting_player_energy / 12 (signed
// byte division) take the two-button move with that cost in r0's low byte;
// otherwise the contact scan (r11 = the move select table) chooses the move
// index in r3, and the jump goes to the move start table's slot 0x107538 +
// 3 x r3 (index -3, nothing in reach: the slot of request 42).
V60_ENTRY(sub_105B12) {
    V60_I(0x105B12, "AND.B #0x30, r13", v60_and8_r(cpu.r[13], 0x30));
    V60_I(0x105B15, "CMP.B #0x30, r13", v60_cmp8(cpu.r[13], 0x30));
    V60_B(0x105B18, BNE, L105B2A);
    V60_I(0x105B1A, "MOV.B 0x331C[r25], r0", v60_set8(cpu.r[0], mox_read8(SETTING_PLAYER_ENERGY)));
    V60_I(0x105B1F, "DIV.B #12, r0", v60_div8_r(cpu.r[0], ENERGY_PER_TWO_BUTTON_MOVE));
    V60_I(0x105B23, "CMP.B r0, 108[r20]", v60_cmp8(mox_read8(own(OBJ_VITALITY)), cpu.r[0]));
    V60_I(0x105B27, "BH 105C94", if (v60_h()) return sub_105C94());
L105B2A:
    V60_I(0x105B2A, "MOV.W #0x107564, r11", cpu.r[11] = MOVE_SELECT_TABLE);
    V60_CALL(0x105B30, 0x105B36, sub_065C2F);
    V60_I(0x105B36, "MUL.W #3, r3", v60_mul32_r(cpu.r[3], 3));
    V60_JMP_AT(0x105B3A, MOVE_START_TABLE + cpu.r[3]);
}
