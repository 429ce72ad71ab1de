// Fighter module E's scripted states: the walk to a target x (request 36,
// state 66), the pose held while the automatic walk runs (requests 38-40,
// state 63) and, caught in the object of request 41 (state 64), the escape
// by mashing button 4 or the joystick past the threshold bytes.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_09AA48);  // random number
V60_EXTERN(sub_10601E);  // the holding object
V60_EXTERN(sub_10E8A5);  // fighter_set_state_facing
V60_EXTERN(sub_110300);  // fighter_end_frame
V60_EXTERN(sub_11030C);  // fighter_frame_tail
V60_EXTERN(sub_1318D7);  // sound request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

namespace fighters::e {

// State 66: the held bits replaced by right alone (r12 = 4); x below the
// halfword at +152 (unsigned) walks on (fighter_walk), else untouchable 120
// and the stand entry.
void block_10E810() {
    V60_I(0x10E810, "MOV.W #4, r12", cpu.r[12] = 4);
    V60_I(0x10E811, "CMP.H 152[r20], 32[r20]", v60_cmp16_mm(own(OBJ_X_INT), own(OBJ_HOME_X)));
    V60_I(0x10E812, "BL 10E9C9", if (v60_l()) return block_10E8CD(0x10E9C9));
    V60_I(0x10E813, "MOV.B #120, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), UNTOUCHABLE_TIME));
    V60_I(0x10E814, "BR 10E8D2", block_10E8CD(ENTER_STAND));
}

// State 63: the frame's end while the automatic walk runs (game_flags bit
// 7); then state_phase bit 0 tested and set, the closing script from frame
// 0 the first time; at its end untouchable 60 and the stand entry.
void block_1101C2() {
    V60_I(0x1101C2, "TEST1 #7, 0x2C03[r25]", v60_test1(GAME_FLAGS, 7));
    V60_I(0x1101C3, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x1101C4, "SET1 #0, 57[r20]", v60_set1(own(STATE_COUNTER), 0));
    V60_B(0x1101C5, BNE, L1101C9);
    V60_I(0x1101C6, "MOV.W #0x1115EE, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_POSE_CLOSE));
    V60_I(0x1101C7, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x1101C8, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
L1101C9:
    V60_I(0x1101C9, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x1101CA, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x1101CB, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x1101CC, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x1101CD, "MOV.B #60, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), POSE_UNTOUCHABLE));
    V60_I(0x1101CE, "BR 10E8D2", block_10E8CD(ENTER_STAND));
}

// State 64: r10 = the threshold's address (long +152), r7 = the mash count
// (state_arg2). At the threshold the shake-off countdown 9, and at the next
// one too the escape, else the address on. A mash: button 4 newly pressed,
// or a direction held that differs from the one held before. With no
// reaction running (state_arg 0) the frame 0 at timer 1, and for a mash the
// output 16, sound 234, the reaction's 15 frames, the struggle script (the
// odd one on odd frames) at a random frame 0-3 and the facing by a newly
// pressed horizontal bit; a running reaction, or one just begun, counts
// down. The count kept; no shake-off: the frame tail without gravity; one
// running: down, the frame's end while it runs, and at its 0 the height
// speed and fraction 0 with the frame tail. The escape: untouchable 90,
// state 24 at frame 8 of the jump script, timer 255, count and class 0,
// fighter_drift. Changes r0, r1, r7 and r10.
void block_10F534() {
    V60_I(0x10F534, "MOV.W 152[r20], r10", cpu.r[10] = mox_read32(own(OBJ_HOME_X)));
    V60_I(0x10F535, "MOVZ.BW 59[r20], r7", cpu.r[7] = mox_read8(own(STATE_PARAM2)));
    V60_I(0x10F536, "CMP.B [r10], r7", v60_cmp8(cpu.r[7], mox_read8(cpu.r[10])));
    V60_B(0x10F537, BL, L10F53D);
    V60_I(0x10F538, "MOV.B #9, 57[r20]", mox_write8(own(STATE_COUNTER), SHAKE_OFF));
    V60_I(0x10F539, "CMP.B 1[r10], r7", v60_cmp8(cpu.r[7], mox_read8(cpu.r[10] + 1)));
    V60_B(0x10F53A, BNL, L10F56B);
    V60_I(0x10F53B, "ADD.W #1, r10", v60_add32_r(cpu.r[10], 1));
    V60_I(0x10F53C, "MOV.W r10, 152[r20]", mox_write32(own(OBJ_HOME_X), cpu.r[10]));
    // This frame's mash.
L10F53D:
    V60_I(0x10F53D, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_B(0x10F53E, BE, L10F541);
    V60_I(0x10F53F, "ADD.B #1, r7", v60_add8_r(cpu.r[7], 1));
    V60_BR(0x10F540, L10F549);
L10F541:
    V60_I(0x10F541, "MOV.B r12, r0", v60_set8(cpu.r[0], uint8_t(cpu.r[12])));
    V60_I(0x10F542, "AND.B #15, r0", v60_and8_r(cpu.r[0], 15));
    V60_B(0x10F543, BE, L10F549);
    V60_I(0x10F544, "MOV.B 12[r18], r1", v60_set8(cpu.r[1], mox_read8(cpu.r[18] + CONTROLS_HELD_BEFORE)));
    V60_I(0x10F545, "AND.B #15, r1", v60_and8_r(cpu.r[1], 15));
    V60_I(0x10F546, "CMP.B r1, r0", v60_cmp8(cpu.r[0], cpu.r[1]));
    V60_B(0x10F547, BE, L10F549);
    V60_I(0x10F548, "ADD.B #1, r7", v60_add8_r(cpu.r[7], 1));
    // The reaction.
L10F549:
    V60_I(0x10F549, "TEST.B 58[r20]", v60_test8(mox_read8(own(STATE_PARAM))));
    V60_B(0x10F54A, BNE, L10F562);
    V60_I(0x10F54B, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10F54C, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10F54D, "CMP.B 59[r20], r7", v60_cmp8(cpu.r[7], mox_read8(own(STATE_PARAM2))));
    V60_B(0x10F54E, BE, L10F563);
    V60_I(0x10F54F, "MOV.H #16, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, STRUGGLE_OUTPUT));
    V60_I(0x10F550, "MOV.W #234, r0", cpu.r[0] = STRUGGLE_SOUND);
    V60_CALL(0x10F551, 0x10F552, sub_1318D7);
    V60_I(0x10F552, "MOV.B #15, 58[r20]", mox_write8(own(STATE_PARAM), STRUGGLE_FRAMES));
    V60_I(0x10F553, "MOV.W #0x1114A0, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_STRUGGLE));
    V60_I(0x10F554, "TEST1 #0, 0x2D00[r25]", v60_test1(FRAME_COUNTER, 0));
    V60_B(0x10F555, BE, L10F557);
    V60_I(0x10F556, "MOV.W #0x1114C0, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_STRUGGLE_ODD));
L10F557:
    V60_CALL(0x10F557, 0x10F558, sub_09AA48);
    V60_I(0x10F558, "AND.B #3, r1", v60_and8_r(cpu.r[1], 3));
    V60_I(0x10F559, "MOV.B r1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[1])));
    V60_I(0x10F55A, "MOV.B r13, r0", v60_set8(cpu.r[0], uint8_t(cpu.r[13])));
    V60_I(0x10F55B, "AND.B #12, r0", v60_and8_r(cpu.r[0], 12));
    V60_B(0x10F55C, BE, L10F562);
    V60_I(0x10F55D, "MOV.B #0, 62[r20]", mox_write8(own(OBJ_ORIENT), 0));
    V60_I(0x10F55E, "TEST1 #3, r0", v60_test1_r(cpu.r[0], 3));
    V60_B(0x10F55F, BE, L10F562);
    V60_I(0x10F560, "MOV.B #8, 62[r20]", mox_write8(own(OBJ_ORIENT), 8));
L10F562:
    V60_I(0x10F562, "SUB.B #1, 58[r20]", v60_sub8_m(own(STATE_PARAM), 1));
L10F563:
    V60_I(0x10F563, "MOV.B r7, 59[r20]", mox_write8(own(STATE_PARAM2), uint8_t(cpu.r[7])));
    // The shake-off.
    V60_I(0x10F564, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_I(0x10F565, "BE 11030C", if (v60_e()) return sub_11030C());
    V60_I(0x10F566, "SUB.B #1, 57[r20]", v60_sub8_m(own(STATE_COUNTER), 1));
    V60_I(0x10F567, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10F568, "MOV.H #0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0));
    V60_I(0x10F569, "MOV.H #0, 38[r20]", mox_write16(own(OBJ_HEIGHT), 0));
    V60_JMP(0x10F56A, sub_11030C);
    // The escape.
L10F56B:
    V60_I(0x10F56B, "MOV.B #90, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), ESCAPE_UNTOUCHABLE));
    V60_I(0x10F56C, "MOV.B #24, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_I(0x10F56D, "MOV.W #0x1107F4, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP));
    V60_I(0x10F56E, "MOV.B #8, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 8));
    V60_I(0x10F56F, "MOV.B #0, 59[r20]", mox_write8(own(STATE_PARAM2), 0));
    V60_I(0x10F570, "MOV.B #255, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 255));
    V60_I(0x10F571, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x10F572, "BR 10EC46", block_10EB9C(0x10EC46));
}

}  // namespace fighters::e

using namespace fighters::e;

// Request 36: state 66 (the script kept), frame timer 1 and state_phase 0,
// action and request 0 (one halfword), class and frame index 0, the x and
// depth steps 128. Returns.
V60_ENTRY(sub_10E7E9) {
    V60_I(0x10E7E9, "MOV.B #66, 61[r20]", mox_write8(own(OBJ_STATE), STATE_HOME));
    V60_I(0x10E7EA, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10E7EB, "MOV.H #0, 112[r20]", mox_write16(own(OBJ_ACTION), 0));
    V60_I(0x10E7EC, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x10E7ED, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10E7EE, "MOV.H #128, 74[r20]", mox_write16(own(OBJ_ACCEL_X), WALK_ACCEL));
    V60_I(0x10E7EF, "MOV.H #128, 80[r20]", mox_write16(own(OBJ_ACCEL_DEPTH), WALK_ACCEL));
    V60_RET(0x10E7F0);
}

// Request 41: caught. The holding object spawned beside the fighter, the
// height less 74, the first escape threshold in the long at +152, the long
// at +56 0 (frame timer, state_phase, state_arg, state_arg2), class 0xFF;
// then state 64 with 0x111492 through fighter_set_state_facing, whose
// return is this routine's.
V60_ENTRY(sub_10E867) {
    V60_CALL(0x10E867, 0x10E868, sub_10601E);
    V60_I(0x10E868, "SUB.H #74, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), CAUGHT_RAISE));
    V60_I(0x10E869, "MOV.W #0x10E896, 152[r20]", mox_write32(own(OBJ_HOME_X), ESCAPE_THRESHOLDS));
    V60_I(0x10E86A, "MOV.W #0, 56[r20]", mox_write32(own(OBJ_FRAME_TIMER), 0));
    V60_I(0x10E86B, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x10E86C, "MOV.B #64, r1", v60_set8(cpu.r[1], STATE_CAUGHT));
    V60_I(0x10E86D, "MOV.W #0x111492, r10", cpu.r[10] = ANIM_CAUGHT);
    V60_JMP(0x10E86E, sub_10E8A5);
}

// Requests 38, 39 and 40: state 63 with 0x1115D0, falling into
// fighter_set_state_facing behind it.
V60_ENTRY(sub_10E89A) {
    V60_I(0x10E89A, "MOV.B #63, r1", v60_set8(cpu.r[1], STATE_POSE));
    V60_I(0x10E89B, "MOV.W #0x1115D0, r10", cpu.r[10] = fighters::e::ANIM_POSE);
    sub_10E8A5();
}
