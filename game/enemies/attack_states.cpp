// The attack states' section of the enemy state routine: the jump entries
// (requests 36 and 46, the wall code's state 4) and the jump handler of
// states 4, 5, 7 and 8, the ground attacks of states 9, 12 to 14 and 16 to
// 21 with their end, the back-off walk's entry, the throw (state 15) and the
// back-off walk (state 23), entered from state_block or from the branch
// slots through it. Code of this section that goes on at a label of another
// section does so through state_block(label).
//
// A jump stands on frames 0 to 2, takes off on the last game frame of frame
// 2, flies from frame 3 and lands on frame 8; the attacks end when their
// script has played through and shows frame 0 again with two game frames
// left. An attack that connected (+57 set) backs off before it stands.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

V60_EXTERN(sub_07326A);  // the target scan
V60_EXTERN(sub_07338F);  // enter state r1 with animation r10
V60_EXTERN(sub_07462B);  // the thrown object of kind r5
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_07424B);  // the frame end

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

namespace enemies {

void attack_block(uint32_t entry) {
    switch (entry) {
    case 0x07312C: goto L07312C;
    case 0x073147: goto L073147;
    case 0x07315B: goto L07315B;
    case 0x073188: goto L073188;
    case 0x07318A: goto L07318A;
    case 0x073195: goto L073195;
    case 0x0733CD: goto L0733CD;
    case 0x0733E3: goto L0733E3;
    case 0x0733E9: goto L0733E9;
    case 0x073407: goto L073407;
    case 0x07340D: goto L07340D;
    case 0x07345D: goto L07345D;
    case 0x073474: goto L073474;
    default: v60_untranslated(entry);
    }

    // Requests 36 and 46: the jump attack, state 7, straight up (no x
    // acceleration); the hit stop kept.
L07312C:
    V60_I(0x07312C, "MOV.B #187, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), HIT_SOUND_LIGHT));
    V60_I(0x07312D, "MOV.B #7, 61[r20]", mox_write8(own(OBJ_STATE), STATE_JUMP_ATTACK));
    V60_I(0x07312E, "MOV.W #0x0751F0, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_AIR_ATTACK));
    V60_I(0x07312F, "MOV.H #0, 74[r20]", mox_write16(own(OBJ_ACCEL_X), 0));
    V60_BR(0x073130, L07315B);

    // The wall code: the step-up jump, state 4.
L073147:
    V60_I(0x073147, "MOV.B #4, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STEP_JUMP));
    V60_I(0x073148, "MOV.W #0x075176, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_STEP_JUMP));
    V60_I(0x073149, "MOV.H #16, 74[r20]", mox_write16(own(OBJ_ACCEL_X), STEP_JUMP_ACCEL));

    // The jump tail: the step height kept in +130, the script from frame 0
    // (the timer byte alone: +57 kept), no shake, class 0, no speeds; the
    // jump's sound; on into the handler.
L07315B:
    V60_I(0x07315B, "MOV.H 106[r20], 130[r20]", v60_move16(own(ENEMY_DESTINATION_X), own(OBJ_STEP_HEIGHT)));
    V60_I(0x07315C, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x07315D, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x07315E, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x07315F, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x073160, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x073161, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x073162, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x073163, "MOV.B #222, r0", v60_set8(cpu.r[0], LEAP_SOUND));
    V60_CALL(0x073164, 0x073188, sub_1318D7);
L073188:
    V60_BR(0x073188, L073195);

    // States 5 and 8: out of the contact scans.
L07318A:
    V60_I(0x07318A, "CLR1 #9, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_DEPTH_STEP));
    V60_I(0x07318B, "MOV.B #-1, 114[r20]", mox_write8(own(OBJ_CLASS), CLASS_NONE));

    // The jump handler, by the frame: frame 0 shown again with two game
    // frames left ends the jump (state 7 as an attack, state 8 throwing,
    // states 4 and 5 standing).
L073195:
    V60_I(0x073195, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_I(0x073196, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x073197, BNE, L0731A4);
    V60_I(0x073198, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), END_TIMER));
    V60_I(0x073199, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x07319A, "CMP.B #7, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_JUMP_ATTACK));
    V60_B(0x07319B, BE, L073407);
    V60_I(0x07319C, "CMP.B #8, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_JUMP_ATTACK_HIT));
    V60_I(0x07319D, "BNE 072A7B", if (v60_ne()) return state_block(0x072A7B));
    V60_I(0x07319E, "MOV.W #1, r5", cpu.r[5] = THROW_LIGHT);
    V60_CALL(0x07319F, 0x0731A0, sub_07462B);  // carry set: made
    V60_I(0x0731A0, "BNC 072A7B", if (v60_nc()) return state_block(0x072A7B));
    V60_I(0x0731A1, "MOV.B #15, r1", v60_set8(cpu.r[1], STATE_THROW));
    V60_I(0x0731A2, "MOV.W #0x075624, r10", cpu.r[10] = ANIM_THROW_1);
    V60_JMP(0x0731A3, sub_07338F);
    // Frame 1 waits; frame 2 takes off on its last game frame: higher from
    // a step of 64 or more, state 5 (connected before the take-off) with
    // its sound forward at once, the others speeding up forward.
L0731A4:
    V60_I(0x0731A4, "CMP.B #2, r0", v60_cmp8(cpu.r[0], TAKE_OFF_FRAME));
    V60_I(0x0731A5, "BL 07424B", if (v60_l()) { sub_07424B(); return; });
    V60_B(0x0731A6, BH, L0731BD);
    V60_I(0x0731A7, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x0731A8, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x0731A9, "MOV.H #0xF800, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), TAKE_OFF_HIGH));
    V60_I(0x0731AA, "CMP.H #64, 130[r20]", v60_cmp16_m(own(ENEMY_DESTINATION_X), HIGH_STEP));
    V60_B(0x0731AB, BNL, L0731AD);
    V60_I(0x0731AC, "MOV.H #0xFA00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), TAKE_OFF_LOW));
L0731AD:
    V60_I(0x0731AD, "CMP.B #5, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_STEP_JUMP_HIT));
    V60_B(0x0731AE, BNE, L0731B7);
    V60_I(0x0731AF, "MOV.B #222, r0", v60_set8(cpu.r[0], LEAP_SOUND));
    V60_CALL(0x0731B0, 0x0731B1, sub_1318D7);
    V60_I(0x0731B1, "MOV.W #640, r0", cpu.r[0] = LEAP_SPEED);
    V60_I(0x0731B2, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), ORIENT_LEFT));
    V60_B(0x0731B3, BE, L0731B5);
    V60_I(0x0731B4, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L0731B5:
    V60_I(0x0731B5, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_JMP(0x0731B6, sub_07424B);
L0731B7:
    V60_I(0x0731B7, "MOV.W #288, r0", cpu.r[0] = JUMP_TARGET_SPEED);
    V60_I(0x0731B8, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), ORIENT_LEFT));
    V60_B(0x0731B9, BE, L0731BB);
    V60_I(0x0731BA, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L0731BB:
    V60_I(0x0731BB, "MOV.H r0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[0])));
    V60_JMP(0x0731BC, sub_07424B);
    // From frame 3: on the ground the landing frame 8 ends now, no x speed;
    // in the air, once falling, no behaviour switch, the shadow task, and
    // frame 5 cut short.
L0731BD:
    V60_I(0x0731BD, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), CONTACT_GROUND));
    V60_B(0x0731BE, BE, L0731C3);
    V60_I(0x0731BF, "MOV.B #8, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), LANDING_FRAME));
    V60_I(0x0731C0, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x0731C1, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_JMP(0x0731C2, sub_07424B);
L0731C3:
    V60_I(0x0731C3, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_I(0x0731C4, "BN 07424B", if (v60_n()) { sub_07424B(); return; });
    V60_I(0x0731C5, "MOV.B #0, 219[r20]", mox_write8(own(ENEMY_BEHAVIOUR_SWITCH), 0));
    V60_I(0x0731C6, "SET1 #15, 160[r20]", v60_set1(own(ACTOR_TASK2_FLAGS), TASK2_RUNS));
    V60_I(0x0731C7, "CMP.B #5, r0", v60_cmp8(cpu.r[0], CUT_FRAME));
    V60_I(0x0731C8, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x0731C9, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(0x0731CA, sub_07424B);

    // States 12 and 13: the hit stop counts; the end when played through.
L0733CD:
    V60_I(0x0733CD, "CLR1 #8, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_HOLD_STOP));
    V60_I(0x0733CE, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x0733CF, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x0733D0, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), END_TIMER));
    V60_B(0x0733D1, BE, L073407);
    V60_JMP(0x0733D2, sub_07424B);

    // States 9 and 16 to 21: the hit stop counts; on as state 14.
L0733E3:
    V60_I(0x0733E3, "CLR1 #8, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_HOLD_STOP));

    // State 14: the end when played through; on the replayed frame 0's
    // earlier game frames a player in reach hands over to the attack choice.
L0733E9:
    V60_I(0x0733E9, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x0733EA, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x0733EB, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), END_TIMER));
    V60_I(0x0733EC, "BL 07424B", if (v60_l()) { sub_07424B(); return; });
    V60_B(0x0733ED, BE, L073407);
    V60_CALL(0x0733EE, 0x0733EF, sub_07326A);  // r3 = the scan result, r15 = the player
    V60_I(0x0733EF, "CMP.H #-3, r3", v60_cmp16(cpu.r[3], uint16_t(SCAN_NONE)));
    V60_I(0x0733F0, "BE 07424B", if (v60_e()) { sub_07424B(); return; });
    V60_I(0x0733F1, "BR 07327A", return state_block(0x07327A));

    // The ground-attack end: standing, or backing off once connected.
L073407:
    V60_I(0x073407, "TEST.B 57[r20]", v60_test8(mox_read8(own(ENEMY_CONNECTED))));
    V60_I(0x073408, "BE 072A7B", if (v60_e()) return state_block(0x072A7B));

    // The back-off entry: state 23 with the back-off walk (the own walk of
    // hit_flags bit 1), turned to the near depth, backward at the variant's
    // speed; on into state 15's handler.
L07340D:
    V60_I(0x07340D, "MOV.B #23, 61[r20]", mox_write8(own(OBJ_STATE), STATE_BACK_OFF));
    V60_I(0x07340E, "MOV.W #0x074F62, r10", cpu.r[10] = ANIM_WALK_NEAR_BACK);
    V60_I(0x07340F, "TEST1 #1, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), HIT_FLAG_WAITER));
    V60_B(0x073410, BE, L073412);
    V60_I(0x073411, "MOV.W -6[r10], r10", cpu.r[10] = mox_read32(cpu.r[10] - OWN_WALK_LINK));
L073412:
    V60_I(0x073412, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x073413, "SET1 #0, 62[r20]", v60_set1(own(OBJ_ORIENT), ORIENT_NEAR_DEPTH));
    V60_I(0x073414, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x073415, "MOV.W #288, r0", cpu.r[0] = BACK_OFF_SPEED);
    V60_I(0x073416, "CMP.B #1, 110[r20]", v60_cmp8_m(own(ENEMY_VARIANT), 1));
    V60_B(0x073417, BH, L07341B);
    V60_I(0x073418, "MOV.W #256, r0", cpu.r[0] = BACK_OFF_SPEED_1);
    V60_B(0x073419, BE, L07341B);
    V60_I(0x07341A, "MOV.W #224, r0", cpu.r[0] = BACK_OFF_SPEED_0);
L07341B:
    V60_I(0x07341B, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), ORIENT_LEFT));
    V60_B(0x07341C, BNE, L07341E);
    V60_I(0x07341D, "NEG.W r0, r0", v60_neg32_r(cpu.r[0], cpu.r[0]));
L07341E:
    V60_I(0x07341E, "MOV.H r0, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[0])));
    V60_I(0x07341F, "MOV.H r0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[0])));

    // State 15, the throw: out of the extra depth step; stands when played
    // through (the thrown object leaves by itself at its release frame).
L07345D:
    V60_I(0x07345D, "CLR1 #9, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_DEPTH_STEP));
    V60_I(0x07345E, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x07345F, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x073460, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), END_TIMER));
    V60_I(0x073461, "BE 072A7B", if (v60_e()) return state_block(0x072A7B));
    V60_JMP(0x073462, sub_07424B);

    // State 23, the back-off walk: stands on the last game frame of frame 4.
L073474:
    V60_I(0x073474, "CLR1 #9, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_DEPTH_STEP));
    V60_I(0x073475, "CMP.B #4, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), BACK_OFF_LAST_FRAME));
    V60_I(0x073476, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x073477, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x073478, "BE 072A7B", if (v60_e()) return state_block(0x072A7B));
    V60_JMP(0x073479, sub_07424B);
}

}  // namespace enemies

// Requests 36 and 46, the jump attack: hit sound 187, state 7 with
// ANIM_AIR_ATTACK and no x acceleration, then the jump tail (the hit stop
// and +57 kept), which runs the jump handler's first frame.
V60_ENTRY(sub_07312C) { attack_block(0x07312C); }
