// Fighter module C's landing: the high and the low bounce, which halve the
// x target and put the fighter in the air again, and the landing tail they
// run on into: with no vitality left the fall-out in the same frame; in a
// zone the sinking of state 59, which hides the second slot once falling
// and climbs out in state 60 back at the x it sank at; else getting up in
// state 27, whose animation holds while in the air, untouchable for 120
// frames (60 in the alternate stage mode) and turned at its end.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10A46F);  // fighter_enter_fall_out
V60_EXTERN(sub_10A4A0);  // fighter_leave_play_tail, the state-26 handler
V60_EXTERN(sub_10A4B5);  // fighter_end_frame
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_134D1C);  // zone test
V60_EXTERN(sub_13511A);  // dropped onto the zone's depth line, splash

namespace fighters::c {

namespace {
uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
}  // namespace

// 0x10A2D8 the high bounce (accel 64, 768 up), 0x10A2E8 the low one (128,
// 448 up), both on at 0x10A2F6: the x target halved (arithmetically), off
// the ground. The landing tail 0x10A302: actor_activity_mark 1, timer 1,
// class 0xFF, action and request 0 (one halfword), frame 0, the depth
// speeds 0; then the fall-out, the sinking or getting up.
void block_10A2D8(uint32_t entry) {
    if (entry == 0x10A2E8) goto L10A2E8;
    if (entry == 0x10A302) goto L10A302;
    V60_I(0x10A2D8, "MOV.H #64, 74[r20]", mox_write16(own(OBJ_ACCEL_X), HIGH_BOUNCE_ACCEL));
    V60_I(0x10A2D9, "MOV.H #0xFD00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), HIGH_BOUNCE_RISE));
    V60_BR(0x10A2DA, L10A2F6);
L10A2E8:
    V60_I(0x10A2E8, "MOV.H #128, 74[r20]", mox_write16(own(OBJ_ACCEL_X), LOW_BOUNCE_ACCEL));
    V60_I(0x10A2E9, "MOV.H #0xFE40, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), LOW_BOUNCE_RISE));
L10A2F6:
    V60_I(0x10A2F6, "SHA.H #-1, 72[r20]", v60_sha16_m(own(OBJ_TARGET_VEL_X), -1));
    V60_I(0x10A2F7, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
L10A302:
    V60_I(0x10A302, "MOV.B #1, 0x2D41[r25]", mox_write8(ACTOR_ACTIVITY_MARK, 1));
    V60_I(0x10A303, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10A304, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10A305, "NOT.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), v60_not8(cpu.r[0])));
    V60_I(0x10A306, "MOV.H r0, 112[r20]", mox_write16(own(OBJ_ACTION), uint16_t(cpu.r[0])));
    V60_I(0x10A307, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10A308, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x10A309, "TEST.B 108[r20]", v60_test8(mox_read8(own(OBJ_VITALITY))));
    V60_B(0x10A30A, BNE, L10A30F);
    V60_I(0x10A30B, "MOV.B #181, r0", v60_set8(cpu.r[0], LANDING_SOUND));
    V60_CALL(0x10A30C, 0x10A30D, sub_1318D7);
    V60_CALL(0x10A30D, 0x10A30E, sub_10A46F);
    V60_JMP(0x10A30E, sub_10A4A0);
L10A30F:
    V60_CALL(0x10A30F, 0x10A310, sub_134D1C);
    V60_I(0x10A310, "BC 10A3E5", if (v60_c()) return block_10A3E5(0x10A3E5));
    V60_I(0x10A311, "MOV.B #181, r0", v60_set8(cpu.r[0], LANDING_SOUND));
    V60_CALL(0x10A312, 0x10A313, sub_1318D7);
    V60_I(0x10A313, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x10A314, "MOV.B #27, 61[r20]", mox_write8(own(OBJ_STATE), STATE_GET_UP));
    V60_I(0x10A315, "CMP.B #8, 115[r20]", v60_cmp8_m(own(OBJ_DAMAGE), HARD_LANDING_DAMAGE));
    V60_B(0x10A316, BNL, L10A319);
    V60_I(0x10A317, "MOV.W #0x10B584, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_GET_UP));
    V60_JMP(0x10A318, sub_10A4B5);
L10A319:
    V60_I(0x10A319, "MOV.W #0x10B5B0, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_GET_UP_HARD));
    V60_JMP(0x10A31A, sub_10A4B5);
}

// State 27: in the air the frame timer one up (the animation holds), the
// frame's end; on the ground the x speed and target 0, and at the
// animation's end untouchable 120 (60 in the alternate stage mode), turned,
// the stand code.
void block_10A3AC() {
    V60_I(0x10A3AC, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x10A3AD, BNE, L10A3B0);
    V60_I(0x10A3AE, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(0x10A3AF, sub_10A4B5);
L10A3B0:
    V60_I(0x10A3B0, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x10A3B1, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10A3B2, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x10A3B3, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10A3B4, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x10A3B5, "MOV.B #60, r0", v60_set8(cpu.r[0], GET_UP_UNTOUCHABLE));
    V60_I(0x10A3B6, "TEST.B 0x2D65[r25]", v60_test8(mox_read8(ALTERNATE_STAGE_MODE)));
    V60_B(0x10A3B7, BNE, L10A3B9);
    V60_I(0x10A3B8, "ADD.B r0, r0", v60_add8_r(cpu.r[0], cpu.r[0]));
L10A3B9:
    V60_I(0x10A3B9, "MOV.B r0, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), uint8_t(cpu.r[0])));
    V60_I(0x10A3BA, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_I(0x10A3BB, "BR 1089B0", block_1089B0(0x1089B0));
}

// The sinking 0x10A3E5: sound 163, state 59 rising at 896 with its
// script, the x target halved again, the x kept in +100; on into state 59
// (0x10A411): the second slot hidden once not rising; at the animation's
// end state 60 (timer 1) with its script, the drop and splash, output 6,
// x, previous x and saved x from +100; on into state 60 (0x10A454): at
// the animation's end untouchable 120, the second slot shown, the stand
// code.
void block_10A3E5(uint32_t entry) {
    if (entry == 0x10A411) goto L10A411;
    if (entry == 0x10A454) goto L10A454;
    V60_I(0x10A3E5, "MOV.B #163, r0", v60_set8(cpu.r[0], SINK_SOUND));
    V60_CALL(0x10A3E6, 0x10A3E7, sub_1318D7);
    V60_I(0x10A3E7, "MOV.B #59, 61[r20]", mox_write8(own(OBJ_STATE), STATE_SINK));
    V60_I(0x10A3E8, "MOV.W #0x10B694, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_SINK));
    V60_I(0x10A3E9, "MOV.H #0xFC80, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), SINK_RISE));
    V60_I(0x10A3EA, "SHA.H #-1, 72[r20]", v60_sha16_m(own(OBJ_TARGET_VEL_X), -1));
    V60_I(0x10A3EB, "MOV.H 32[r20], 100[r20]", v60_move16(own(OBJ_PREV_GROUND), own(OBJ_X_INT)));
L10A411:
    V60_I(0x10A411, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_B(0x10A412, BN, L10A414);
    V60_I(0x10A413, "SET1 #11, 160[r20]", v60_set1(own(ACTOR_TASK2_FLAGS), TASK2_HIDDEN));
L10A414:
    V60_I(0x10A414, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10A415, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x10A416, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10A417, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x10A418, "SUB.B #1, 56[r20]", v60_sub8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10A419, "ADD.B #1, 61[r20]", v60_add8_m(own(OBJ_STATE), 1));
    V60_I(0x10A41A, "MOV.W #0x10B6A2, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_CLIMB_OUT));
    V60_CALL(0x10A41B, 0x10A41C, sub_13511A);
    V60_I(0x10A41C, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x10A41D, "MOV.H 100[r20], r0", v60_set16(cpu.r[0], mox_read16(own(OBJ_PREV_GROUND))));
    V60_I(0x10A41E, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x10A41F, "MOV.H r0, 64[r20]", mox_write16(own(OBJ_PREV_X), uint16_t(cpu.r[0])));
    V60_I(0x10A420, "MOV.H r0, 42[r20]", mox_write16(own(OBJ_SAVED_X), uint16_t(cpu.r[0])));
L10A454:
    V60_I(0x10A454, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10A455, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x10A456, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10A457, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x10A458, "MOV.B #120, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), CLIMB_OUT_UNTOUCHABLE));
    V60_I(0x10A459, "CLR1 #11, 160[r20]", v60_clr1(own(ACTOR_TASK2_FLAGS), TASK2_HIDDEN));
    V60_I(0x10A45A, "BR 1089B0", block_1089B0(0x1089B0));
}

}  // namespace fighters::c
