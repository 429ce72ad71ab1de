// Fighter module E on the ground: the stand state and its entry, the walk
// with its idle stance, the run on a double tap and the run attack, one
// block of code whose entries run on into each other within a frame (a
// standing fighter given a direction walks in that frame, a walking one
// that double-taps runs in it).
//
// Every handler but the run attack's asks the special-move gate first; the
// held and pressed bits in the low bytes of r12 and r13 are masked in
// place, so code later in the frame sees them masked.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_1062C4);  // special-move gate
V60_EXTERN(sub_10E920);  // fighter_start_walk
V60_EXTERN(sub_10F717);  // fighter_special_start
V60_EXTERN(sub_110300);  // fighter_end_frame
V60_EXTERN(sub_1318D7);  // sound request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

namespace fighters::e {

void block_10E8CD(uint32_t entry) {
    switch (entry) {
    case 0x10E8CD: break;
    case 0x10E8D2: goto L10E8D2;
    case 0x10E8FC: goto L10E8FC;
    case 0x10E936: goto L10E936;
    case 0x10E939: goto L10E939;
    case 0x10E9C9: goto L10E9C9;
    case 0x10EA7F: goto L10EA7F;
    case 0x10EAA7: goto L10EAA7;
    case 0x10EB2B: goto L10EB2B;
    case 0x10EB6A: goto L10EB6A;
    default: goto L10E8D2;
    }

    // The end of the two-button attack and of the entry states: untouchable
    // 0, then the stand entry.
    V60_I(0x10E8CD, "MOV.B #0, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), 0));

    // The stand entry: the stand script, state 0 with the frame timer 1 and
    // state_phase 0, the request bytes, class and frame index 0, the speeds
    // and their targets 0.
L10E8D2:
    V60_I(0x10E8D2, "MOV.W #0x11064E, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_STAND));
    V60_I(0x10E8D3, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND));
    V60_I(0x10E8D4, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10E8D5, "MOV.H #0, 112[r20]", mox_write16(own(OBJ_ACTION), 0));
    V60_I(0x10E8D6, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x10E8D7, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10E8D8, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x10E8D9, "MOV.W #0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), 0));

    // The stand handler (state 0): the special, the move selection on button
    // 4, the standing jump on button 5 on the ground, the walk on a held
    // direction; the speeds are left as the entry cleared them.
L10E8FC:
    V60_CALL(0x10E8FC, 0x10E8FD, sub_1062C4);
    V60_I(0x10E8FD, "BC 10F717", if (v60_c()) return sub_10F717());
    V60_I(0x10E8FE, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x10E908, "BNE 10EEFB", if (v60_ne()) return block_10EB9C(0x10EEFB));
    V60_I(0x10E909, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_B(0x10E90A, BE, L10E90D);
    V60_I(0x10E90B, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x10E90C, "BNE 10EBA4", if (v60_ne()) return block_10EB9C(0x10EBA4));
L10E90D:
    V60_I(0x10E90D, "AND.B #15, r12", v60_and8_r(cpu.r[12], 15));
    V60_I(0x10E90E, "BE 110300", if (v60_e()) return sub_110300());
    V60_BR(0x10E90F, L10E936);

    // The walk's start, then the walk handler (state 1) in the same frame.
L10E936:
    V60_CALL(0x10E936, 0x10E939, sub_10E920);
L10E939:
    V60_CALL(0x10E939, 0x10E93A, sub_1062C4);
    V60_I(0x10E93A, "BC 10F717", if (v60_c()) return sub_10F717());
    V60_I(0x10E93B, "TEST.B 36[r18]", v60_test8(mox_read8(cpu.r[18] + objects::CONTROLS_DOUBLE_TAP)));
    V60_B(0x10E93C, BNE, L10EA7F);
    V60_I(0x10E93D, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x10E94B, "BNE 10EEFB", if (v60_ne()) return block_10EB9C(0x10EEFB));
    V60_I(0x10E94C, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_B(0x10E94D, BE, L10E950);
    V60_I(0x10E94E, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x10E94F, "BNE 10EBA4", if (v60_ne()) return block_10EB9C(0x10EBA4));
L10E950:
    V60_I(0x10E950, "MOV.H #128, 74[r20]", mox_write16(own(OBJ_ACCEL_X), WALK_ACCEL));
    V60_I(0x10E951, "MOV.H #128, 80[r20]", mox_write16(own(OBJ_ACCEL_DEPTH), WALK_ACCEL));
    V60_I(0x10E952, "AND.B #15, r12", v60_and8_r(cpu.r[12], 15));
    V60_B(0x10E953, BNE, L10E9C9);
    // No direction: the targets 0 and the idle count in state_phase, unless
    // the automatic walk drives the fighter.
    V60_I(0x10E954, "MOV.H #0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 0));
    V60_I(0x10E955, "MOV.H #0, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), 0));
    V60_I(0x10E956, "TEST1 #7, 0x2C03[r25]", v60_test1(GAME_FLAGS, 7));
    V60_B(0x10E957, BNE, L10E965);
    V60_I(0x10E958, "ADD.B #1, 57[r20]", v60_add8_m(own(STATE_COUNTER), 1));
    V60_I(0x10E959, "CMP.B #20, 57[r20]", v60_cmp8_m(own(STATE_COUNTER), STOP_POSE_FROM));
    V60_B(0x10E95A, BL, L10E965);
    V60_I(0x10E95B, "CMP.B #26, 57[r20]", v60_cmp8_m(own(STATE_COUNTER), STOP_AFTER));
    V60_B(0x10E95C, BNL, L10E8D2);
    // The idle stance: frame 1 while enemies are registered (the low nibble
    // of enemy_count), else frame 0.
    V60_I(0x10E95D, "MOVZ.BW 0x2D40[r25], r0", cpu.r[0] = mox_read8(ENEMY_COUNT));
    V60_I(0x10E95E, "AND.W #15, r0", v60_and32_r(cpu.r[0], 15));
    V60_B(0x10E95F, BE, L10E961);
    V60_I(0x10E960, "MOV.W #1, r0", cpu.r[0] = 1);
L10E961:
    V60_I(0x10E961, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10E962, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10E963, "MOV.W #0x1106AC, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_IDLE));
    V60_JMP(0x10E964, sub_110300);
    // Still moving: the animation goes on; stopped: its frame is held.
L10E965:
    V60_I(0x10E965, "TEST.H 70[r20]", v60_test16(mox_read16(own(OBJ_VEL_X))));
    V60_B(0x10E966, BNE, L10E96A);
    V60_I(0x10E967, "TEST.H 76[r20]", v60_test16(mox_read16(own(OBJ_VEL_DEPTH))));
    V60_B(0x10E968, BNE, L10E96A);
    V60_I(0x10E969, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
L10E96A:
    V60_JMP(0x10E96A, sub_110300);

    // fighter_walk, by the held directions in r12 (bits 0-3): state_phase 0,
    // the speed targets (a diagonal with the steps 128), orient bit 0 for
    // the script (cleared toward smaller depth), the facing by the
    // horizontal bits, the walk script (the long 6 bytes before it while
    // enemies are registered); the frame ends. r0 is scratch.
L10E9C9:
    V60_I(0x10E9C9, "MOV.B #0, 57[r20]", mox_write8(own(STATE_COUNTER), 0));
    V60_I(0x10E9CA, "MOV.B r12, r0", v60_set8(cpu.r[0], uint8_t(cpu.r[12])));
    V60_I(0x10E9CB, "AND.B #0x0C, r0", v60_and8_r(cpu.r[0], 0x0C));
    V60_B(0x10E9CC, BE, L10E9DE);
    V60_I(0x10E9CD, "MOV.B r12, r0", v60_set8(cpu.r[0], uint8_t(cpu.r[12])));
    V60_I(0x10E9CE, "AND.B #3, r0", v60_and8_r(cpu.r[0], 3));
    V60_B(0x10E9CF, BE, L10E9DA);
    // A diagonal.
    V60_I(0x10E9D0, "MOV.H #128, 74[r20]", mox_write16(own(OBJ_ACCEL_X), WALK_ACCEL));
    V60_I(0x10E9D1, "MOV.H #128, 80[r20]", mox_write16(own(OBJ_ACCEL_DEPTH), WALK_ACCEL));
    V60_I(0x10E9D2, "MOV.H #-352, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(-WALK_SPEED_DIAGONAL)));
    V60_I(0x10E9D3, "MOV.H #352, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), WALK_SPEED_DIAGONAL));
    V60_I(0x10E9D4, "OR.B #1, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 1));
    V60_I(0x10E9D5, "TEST1 #0, r12", v60_test1_r(cpu.r[12], 0));
    V60_B(0x10E9D6, BNE, L10E9E6);
    V60_I(0x10E9D7, "MOV.H #-352, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), uint16_t(-WALK_SPEED_DIAGONAL)));
    V60_I(0x10E9D8, "AND.B #0xFE, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xFE));
    V60_BR(0x10E9D9, L10E9E6);
    // Horizontal only.
L10E9DA:
    V60_I(0x10E9DA, "MOV.H #0, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), 0));
    V60_I(0x10E9DB, "MOV.H #-608, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(-WALK_SPEED_X)));
    V60_I(0x10E9DC, "OR.B #1, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 1));
    V60_BR(0x10E9DD, L10E9E6);
    // Depth only (or nothing): no facing.
L10E9DE:
    V60_I(0x10E9DE, "MOV.H #0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 0));
    V60_I(0x10E9DF, "MOV.H #416, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), WALK_SPEED_DEPTH));
    V60_I(0x10E9E0, "OR.B #1, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 1));
    V60_I(0x10E9E1, "TEST1 #0, r12", v60_test1_r(cpu.r[12], 0));
    V60_B(0x10E9E2, BNE, L10E9EB);
    V60_I(0x10E9E3, "MOV.H #-416, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), uint16_t(-WALK_SPEED_DEPTH)));
    V60_I(0x10E9E4, "AND.B #0xFE, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xFE));
    V60_BR(0x10E9E5, L10E9EB);
    // The facing: toward smaller x while held bit 3 is set.
L10E9E6:
    V60_I(0x10E9E6, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x10E9E7, "TEST1 #3, r12", v60_test1_r(cpu.r[12], 3));
    V60_B(0x10E9E8, BNE, L10E9EB);
    V60_I(0x10E9E9, "NEG.H 72[r20], 72[r20]", v60_neg16_m(own(OBJ_TARGET_VEL_X)));
    V60_I(0x10E9EA, "AND.B #0xF7, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xF7));
    // The walk script by orient bit 0, or the long in front of it.
L10E9EB:
    V60_I(0x10E9EB, "MOVZ.BW 0x2D40[r25], r0", cpu.r[0] = mox_read8(ENEMY_COUNT));
    V60_I(0x10E9EC, "AND.W #15, r0", v60_and32_r(cpu.r[0], 15));
    V60_B(0x10E9ED, BNE, L10E9F3);
    V60_I(0x10E9EE, "MOV.W #0x1106C4, r0", cpu.r[0] = ANIM_WALK);
    V60_I(0x10E9EF, "TEST1 #0, 62[r20]", v60_test1(own(OBJ_ORIENT), 0));
    V60_B(0x10E9F0, BNE, L10E9F8);
    V60_I(0x10E9F1, "MOV.W #0x110738, r0", cpu.r[0] = ANIM_WALK_NEAR);
    V60_BR(0x10E9F2, L10E9F8);
L10E9F3:
    V60_I(0x10E9F3, "MOV.W #0x1106C4, r0", cpu.r[0] = ANIM_WALK);
    V60_I(0x10E9F4, "TEST1 #0, 62[r20]", v60_test1(own(OBJ_ORIENT), 0));
    V60_B(0x10E9F5, BNE, L10E9F7);
    V60_I(0x10E9F6, "MOV.W #0x110738, r0", cpu.r[0] = ANIM_WALK_NEAR);
L10E9F7:
    V60_I(0x10E9F7, "MOV.W -6[r0], r0", cpu.r[0] = mox_read32(cpu.r[0] - WALK_ALTERNATIVE));
L10E9F8:
    V60_I(0x10E9F8, "MOV.W r0, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[0]));
    V60_JMP(0x10E9F9, sub_110300);

    // The run's entry: state 2, the double tap taken, class 0, the depth
    // speed and its target 0, the run script from its first frame; then the
    // run's steering (the x speed goes on from the walk).
L10EA7F:
    V60_I(0x10EA7F, "MOV.B #2, 61[r20]", mox_write8(own(OBJ_STATE), STATE_RUN));
    V60_I(0x10EA80, "MOV.B #0, 36[r18]", mox_write8(cpu.r[18] + objects::CONTROLS_DOUBLE_TAP, 0));
    V60_I(0x10EA81, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x10EA82, "MOV.W #0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), 0));
    V60_I(0x10EA83, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10EA84, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10EA85, "MOV.W #0x1107A8, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_RUN));
    V60_BR(0x10EA86, L10EAD5);

    // The run handler (state 2).
L10EAA7:
    V60_CALL(0x10EAA7, 0x10EAA8, sub_1062C4);
    V60_I(0x10EAA8, "BC 10F717", if (v60_c()) return sub_10F717());
    V60_I(0x10EAA9, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_B(0x10EAAA, BNE, L10EB2B);
    V60_I(0x10EAAB, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_B(0x10EAAC, BE, L10EAD5);
    V60_I(0x10EAAD, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x10EAAE, "BNE 10EB9C", if (v60_ne()) return block_10EB9C(0x10EB9C));
    // The steering: a wall, or the automatic walk's code 9 in scene mode 8,
    // ends the run; one horizontal direction runs that way, none or both
    // walk again.
L10EAD5:
    V60_I(0x10EAD5, "MOVZ.BW 102[r20], r0", cpu.r[0] = mox_read8(own(OBJ_CONTACT)));
    V60_I(0x10EAD6, "AND.B #0x0C, r0", v60_and8_r(cpu.r[0], 0x0C));
    V60_B(0x10EAD7, BNE, L10E8D2);
    V60_I(0x10EAD8, "CMP.B #8, 0x2D26[r25]", v60_cmp8_m(ACTOR_SCENE_MODE, 8));
    V60_B(0x10EAD9, BNE, L10EADC);
    V60_I(0x10EADA, "CMP.B #9, r12", v60_cmp8(cpu.r[12], 9));
    V60_B(0x10EADB, BE, L10E8D2);
L10EADC:
    V60_I(0x10EADC, "AND.B #0x0C, r12", v60_and8_r(cpu.r[12], 0x0C));
    V60_I(0x10EADD, "MOV.H #160, 74[r20]", mox_write16(own(OBJ_ACCEL_X), RUN_ACCEL));
    V60_I(0x10EADE, "CMP.B #8, r12", v60_cmp8(cpu.r[12], 8));
    V60_B(0x10EADF, BNE, L10EAE3);
    V60_I(0x10EAE0, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x10EAE1, "MOV.H #-1152, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(-RUN_SPEED)));
    V60_JMP(0x10EAE2, sub_110300);
L10EAE3:
    V60_I(0x10EAE3, "CMP.B #4, r12", v60_cmp8(cpu.r[12], 4));
    V60_B(0x10EAE4, BNE, L10EAE8);
    V60_I(0x10EAE5, "AND.B #0xF7, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xF7));
    V60_I(0x10EAE6, "MOV.H #1152, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), RUN_SPEED));
    V60_JMP(0x10EAE7, sub_110300);
L10EAE8:
    V60_I(0x10EAE8, "MOV.W #0x1106C4, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_WALK));
    V60_BR(0x10EAE9, L10E936);

    // The run attack's entry: state 4, the hop, state_phase, class and frame
    // index 0, the attack script from its first frame with sound 208 and its
    // hit sound, off the ground; x speed and target kept.
L10EB2B:
    V60_I(0x10EB2B, "MOV.B #4, 61[r20]", mox_write8(own(OBJ_STATE), STATE_RUN_ATTACK));
    V60_I(0x10EB2C, "MOV.H #-896, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), RUN_ATTACK_HOP));
    V60_I(0x10EB2D, "MOV.B #0, 57[r20]", mox_write8(own(STATE_COUNTER), 0));
    V60_I(0x10EB2E, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x10EB2F, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10EB30, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10EB31, "MOV.W #208, r0", cpu.r[0] = RUN_ATTACK_SOUND);
    V60_CALL(0x10EB32, 0x10EB33, sub_1318D7);
    V60_I(0x10EB33, "MOV.B #198, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), HIT_SOUND_PLAIN));
    V60_I(0x10EB34, "MOV.W #0x1107DA, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_RUN_ATTACK));
    V60_I(0x10EB35, "AND.B #0xFE, 102[r20]", v60_and8_m(own(OBJ_CONTACT), 0xFE));

    // The run attack's handler (state 4): landed, it walks on in the facing
    // direction with no button pressed, in this frame; in the air a connect
    // (state_phase) or a wall stops the x speed and its target.
L10EB6A:
    V60_I(0x10EB6A, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x10EB6B, BE, L10EB72);
    V60_I(0x10EB6C, "MOV.B #8, r12", v60_set8(cpu.r[12], 8));
    V60_I(0x10EB6D, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x10EB6E, BNE, L10EB70);
    V60_I(0x10EB6F, "MOV.B #4, r12", v60_set8(cpu.r[12], 4));
L10EB70:
    V60_I(0x10EB70, "MOV.B #0, r13", v60_set8(cpu.r[13], 0));
    V60_BR(0x10EB71, L10E936);
L10EB72:
    V60_I(0x10EB72, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_B(0x10EB73, BNE, L10EB77);
    V60_I(0x10EB74, "MOVZ.BW 102[r20], r0", cpu.r[0] = mox_read8(own(OBJ_CONTACT)));
    V60_I(0x10EB75, "AND.B #0x0C, r0", v60_and8_r(cpu.r[0], 0x0C));
    V60_B(0x10EB76, BE, L10EB78);
L10EB77:
    V60_I(0x10EB77, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
L10EB78:
    V60_JMP(0x10EB78, sub_110300);
}

}  // namespace fighters::e

// fighter_walk, r12 = the held directions: the speed targets and facing by
// the directions, the walk script; ends the frame. Changes r0.
V60_ENTRY(sub_10E9C9) { e::block_10E8CD(0x10E9C9); }
