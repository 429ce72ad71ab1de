// Fighter module C's scene states: the struggle (state 64), in which the
// fighter hangs without gravity and counts the presses of button 4 and the
// changes of its held direction against the thresholds from the long at
// +152, dropping for 8 frames at each and breaking free into the jump at
// the last; and the pose (state 63), held at frame 1 while the scene's
// automatic walk runs, after which the fighter turns round and stands.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

V60_EXTERN(sub_09AA48);  // random number
V60_EXTERN(sub_108D24);  // fighter_drift
V60_EXTERN(sub_10A4B5);  // fighter_end_frame
V60_EXTERN(sub_10A4C1);  // fighter_frame_tail
V60_EXTERN(sub_1318D7);  // sound request

namespace fighters::c {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

// State 64 (0x10966E): r10 = the next threshold, r7 = the count (state_aux).
// A count at the threshold starts a drop (state counter 9) and, at the one
// after it as well, frees the fighter (untouchable 90, state 24 with the
// jump script at frame 8, its timer 0xFF, class 0, the count 0) into
// fighter_drift; else the threshold moves on. Then this frame's input once:
// button 4 newly pressed, or a held direction other than the one held
// before (r2 = the pressed bits, r14 the held direction before). While the
// cool-down (state_param) runs it counts down; at 0 the script restarts and
// a new count is a struggle: output 16, sound 234, cool-down 15 (14 after
// this frame), the struggle script by frame_counter bit 0 at a random frame
// 0-3, the facing from r2's horizontal bits. The count is kept; a drop
// counts down with gravity and ends with the height speed and fraction 0;
// without one the frame ends without gravity.
void block_10966E() {
    V60_I(0x10966E, "MOV.W 152[r20], r10", cpu.r[10] = mox_read32(own(OBJ_HOME_X)));
    V60_I(0x10966F, "MOVZ.BW 59[r20], r7", cpu.r[7] = mox_read8(own(STATE_PARAM2)));
    V60_I(0x109670, "CMP.B [r10+], r7", v60_cmp8(cpu.r[7], mox_read8(v60_post(10, 1))));
    V60_B(0x109671, BL, L10967F);
    V60_I(0x109672, "MOV.B #9, 57[r20]", mox_write8(own(STATE_COUNTER), STRUGGLE_DROP));
    V60_I(0x109673, "CMP.B [r10], r7", v60_cmp8(cpu.r[7], mox_read8(cpu.r[10])));
    V60_B(0x109674, BL, L10967E);
    V60_I(0x109675, "MOV.B #90, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), FREED_UNTOUCHABLE));
    V60_I(0x109676, "MOV.B #24, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_I(0x109677, "MOV.W #0x10A9B0, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP));
    V60_I(0x109678, "MOV.B #8, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), FREED_FRAME));
    V60_I(0x109679, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10967A, "MOV.B r0, 59[r20]", mox_write8(own(STATE_PARAM2), uint8_t(cpu.r[0])));
    V60_I(0x10967B, "NOT.B r0, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), v60_not8(cpu.r[0])));
    V60_I(0x10967C, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_JMP(0x10967D, sub_108D24);
L10967E:
    V60_I(0x10967E, "MOV.W r10, 152[r20]", mox_write32(own(OBJ_HOME_X), cpu.r[10]));
    // This frame's input, counted once.
L10967F:
    V60_I(0x10967F, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_B(0x109680, BE, L109683);
    V60_I(0x109681, "ADD.B #1, r7", v60_add8_r(cpu.r[7], 1));
    V60_BR(0x109682, L10968B);
L109683:
    V60_I(0x109683, "MOV.B r13, r2", v60_set8(cpu.r[2], uint8_t(cpu.r[13])));
    V60_I(0x109684, "AND.B #15, r12", v60_and8_r(cpu.r[12], 15));
    V60_B(0x109685, BE, L10968B);
    V60_I(0x109686, "MOVZ.BW 12[r18], r14", cpu.r[14] = mox_read8(cpu.r[18] + CONTROLS_HELD_BEFORE));
    V60_I(0x109687, "AND.W #15, r14", v60_and32_r(cpu.r[14], 15));
    V60_I(0x109688, "CMP.B r12, r14", v60_cmp8(cpu.r[14], cpu.r[12]));
    V60_B(0x109689, BE, L10968B);
    V60_I(0x10968A, "ADD.B #1, r7", v60_add8_r(cpu.r[7], 1));
    // The cool-down, or the script's restart and a new struggle.
L10968B:
    V60_I(0x10968B, "TEST.B 58[r20]", v60_test8(mox_read8(own(STATE_PARAM))));
    V60_B(0x10968C, BE, L10968F);
    V60_I(0x10968D, "SUB.B #1, 58[r20]", v60_sub8_m(own(STATE_PARAM), 1));
    V60_BR(0x10968E, L1096A3);
L10968F:
    V60_I(0x10968F, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x109690, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x109691, "CMP.B 59[r20], r7", v60_cmp8(cpu.r[7], mox_read8(own(STATE_PARAM2))));
    V60_B(0x109692, BE, L1096A3);
    V60_I(0x109693, "MOV.H #16, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, ENTRY_OUTPUT_PULSE));
    V60_I(0x109694, "MOV.W #234, r0", cpu.r[0] = STRUGGLE_SOUND);
    V60_CALL(0x109695, 0x109696, sub_1318D7);
    V60_I(0x109696, "MOV.B #15, 58[r20]", mox_write8(own(STATE_PARAM), STRUGGLE_COOL_DOWN));
    V60_I(0x109697, "MOV.W #0x10B544, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_STRUGGLE));
    V60_I(0x109698, "TEST1 #0, 0x2D00[r25]", v60_test1(FRAME_COUNTER, 0));
    V60_B(0x109699, BE, L10969B);
    V60_I(0x10969A, "MOV.W #0x10B564, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_STRUGGLE_ODD));
L10969B:
    V60_CALL(0x10969B, 0x10969C, sub_09AA48);
    V60_I(0x10969C, "AND.B #3, r1", v60_and8_r(cpu.r[1], 3));
    V60_I(0x10969D, "MOV.B r1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[1])));
    V60_I(0x10969E, "AND.B #0x0C, r2", v60_and8_r(cpu.r[2], 0x0C));
    V60_B(0x10969F, BE, L1096A2);
    V60_I(0x1096A0, "AND.B #8, r2", v60_and8_r(cpu.r[2], 8));
    V60_I(0x1096A1, "MOV.B r2, 62[r20]", mox_write8(own(OBJ_ORIENT), uint8_t(cpu.r[2])));
L1096A2:
    V60_I(0x1096A2, "SUB.B #1, 58[r20]", v60_sub8_m(own(STATE_PARAM), 1));
L1096A3:
    V60_I(0x1096A3, "MOV.B r7, 59[r20]", mox_write8(own(STATE_PARAM2), uint8_t(cpu.r[7])));
    // The drop.
    V60_I(0x1096A4, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_I(0x1096A5, "BE 10A4C1", if (v60_e()) return sub_10A4C1());
    V60_I(0x1096A6, "SUB.B #1, 57[r20]", v60_sub8_m(own(STATE_COUNTER), 1));
    V60_I(0x1096A7, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x1096A8, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x1096A9, "MOV.H r0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x1096AA, "MOV.H r0, 38[r20]", mox_write16(own(OBJ_HEIGHT), uint16_t(cpu.r[0])));
    V60_JMP(0x1096AB, sub_10A4C1);
}

// State 63 (0x10A37D): on the frame timer 2 at frame 0 the pose has run
// through: the fighter turns, untouchable 60, the stand code; at frame 1
// the frame is held while game_flags bit 7 is set (on the long); otherwise
// the frame ends.
void block_10A37D() {
    V60_I(0x10A37D, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10A37E, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x10A37F, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x10A380, BNE, L10A384);
    V60_I(0x10A381, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_I(0x10A382, "MOV.B #60, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), POSE_UNTOUCHABLE));
    V60_I(0x10A383, "BR 1089B0", { block_1089B0(0x1089B0); return; });
L10A384:
    V60_I(0x10A384, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_B(0x10A385, BNE, L10A389);
    V60_I(0x10A386, "TEST1 #7, 0x2C03[r25]", v60_test1(GAME_FLAGS, 7));
    V60_B(0x10A387, BE, L10A389);
    V60_I(0x10A388, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
L10A389:
    V60_JMP(0x10A389, sub_10A4B5);
}

}  // namespace fighters::c
