// Fighter module D's thrown states, fighter_thrown_states: the throw's
// animation plays on the spot (state 48 follows its path table without
// gravity) until the launch frame, which shifts, launches and lifts the
// fighter on every game frame of it; then it flies until the ground,
// turns about (states 46 and 48), pulses the output and lands at the
// bounce entry. State 50 shakes with a sound at frame 4 and at frame 7
// turns, 96 pixels back, into the plain landing. fighter_landing_tail
// resets a landed fighter and chooses: no vitality, the fall-out; inside a
// zone, state 59; else state 27 lying, by the damage. State 27
// (fighter_state_down) holds its animation in the air and gets up at its
// end, untouchable; state 63 holds frame 1 while the automatic walk runs.
// State 59 sinks into the zone with its shadow hidden, is put on the
// zone's depth line with a splash at its end, back at the x where it
// entered, and state 60 climbs out into standing.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

using namespace fighters;
using namespace fighters::d;

V60_EXTERN(sub_10D3C7);  // fighter_enter_fall_out
V60_EXTERN(sub_10D3F8);  // the state-26 handler
V60_EXTERN(sub_10D40D);  // fighter_end_frame
V60_EXTERN(sub_10D419);  // fighter_frame_tail
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_134D1C);  // zone test
V60_EXTERN(sub_13511A);  // onto the zone's depth line

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// A thrown state's launch: the launch frame, the x step, speed and
// vertical speed (facing bit 3 clear), the lift (0: none), the output at
// the landing; whether it turns about on landing, whether it cuts frame
// 7's hold short while falling, whether it walks the path table before the
// launch frame.
struct launch {
    uint8_t frame;
    uint16_t step, speed, up, lift, output;
    bool turns, cut, path;
};

constexpr launch STATE_46 = {6, 0xFFD2, 0xFD00, 0xFE00, 53, 6, true, false, false};
constexpr launch STATE_47 = {7, 0x0070, 0x0400, 0xFE80, 40, 6, false, false, false};
constexpr launch STATE_48 = {6, 0xFFF0, 0xFD00, 0xFE00, 0, 8, true, false, true};
constexpr launch STATE_49 = {4, 0x0054, 0x0300, 0xFA00, 62, 8, false, true, false};

// State 48 before its launch frame: on the last game frame of an animation
// frame (timer 1) the frame's pair of the path table, x (mirrored) and
// height (not), the x speed and its target 1; either way fighter_frame_tail,
// without the entrance step and gravity.
void path_step(uint32_t pc) {
    V60_I(pc, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(pc + 1, "BNE 10D419", if (v60_ne()) return sub_10D419());
    V60_I(pc + 2, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_I(pc + 3, "SHL.W #1, r0", v60_shl32_r(cpu.r[0], 1));
    V60_I(pc + 4, "MOVS.BH 0x10E0D0[r0], r1", v60_set16(cpu.r[1], v60_sx8(mox_read8(THROWN_PATH_TABLE + cpu.r[0]))));
    V60_I(pc + 5, "MOVS.BH 0x10E0D1[r0], r0", v60_set16(cpu.r[0], v60_sx8(mox_read8(THROWN_PATH_TABLE + 1 + cpu.r[0]))));
    V60_I(pc + 6, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_I(pc + 7, "BE kept", if (v60_e()) goto kept);
    V60_I(pc + 8, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
kept:
    V60_I(pc + 9, "ADD.H r1, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[1]));
    V60_I(pc + 10, "ADD.H r0, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), cpu.r[0]));
    V60_I(pc + 11, "MOV.H #1, 70[r20]", mox_write16(own(OBJ_VEL_X), 1));
    V60_I(pc + 12, "MOV.H #1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 1));
    V60_JMP(pc + 13, sub_10D419);
}

// Where the parts of a thrown state's handler at pc begin: after the
// launch frame, on the ground, state 48's path step.
uint32_t after_launch(uint32_t pc, const launch &l) { return pc + 14 + (l.lift != 0 ? 1 : 0); }
uint32_t on_ground(uint32_t pc, const launch &l) { return after_launch(pc, l) + 3 + (l.cut ? 5 : 0); }
uint32_t path_at(uint32_t pc, const launch &l) { return on_ground(pc, l) + 2 + (l.turns ? 1 : 0); }

// A thrown state's handler from pc, one instruction at each address from
// there. Below the launch frame the frame's end (state 48: its path step);
// at it r1 = the speed and r0 = the x step, both negated with facing bit
// 3, x += r0, vel_x = target_vel_x = r1, the vertical speed and the lift,
// the end; after it in the air the end (state 49: frame 7's cut once
// falling), on the ground the turn, the output and the bounce entry.
void thrown(uint32_t pc, const launch &l) {
    V60_I(pc, "CMP.B #frame, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), l.frame));
    if (l.path) {
        V60_I(pc + 1, "BL path", if (v60_l()) goto below);
    } else {
        V60_I(pc + 1, "BL 10D40D", if (v60_l()) return sub_10D40D());
    }
    V60_I(pc + 2, "BH after", if (v60_h()) goto after);
    V60_I(pc + 3, "MOV.H #speed, r1", v60_set16(cpu.r[1], l.speed));
    V60_I(pc + 4, "MOV.H #step, r0", v60_set16(cpu.r[0], l.step));
    V60_I(pc + 5, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_I(pc + 6, "BE kept", if (v60_e()) goto kept);
    V60_I(pc + 7, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
    V60_I(pc + 8, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
kept:
    V60_I(pc + 9, "ADD.H r0, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[0]));
    V60_I(pc + 10, "MOV.H r1, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[1])));
    V60_I(pc + 11, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_I(pc + 12, "MOV.H #up, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), l.up));
    if (l.lift != 0) V60_I(pc + 13, "SUB.H #lift, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), l.lift));
    V60_JMP(after_launch(pc, l) - 1, sub_10D40D);
after:
    V60_I(after_launch(pc, l), "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(after_launch(pc, l) + 1, "BNE landed", if (v60_ne()) goto landed);
    if (l.cut) {
        V60_I(after_launch(pc, l) + 2, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
        V60_I(after_launch(pc, l) + 3, "BN 10D40D", if (v60_n()) return sub_10D40D());
        V60_I(after_launch(pc, l) + 4, "CMP.B #7, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 7));
        V60_I(after_launch(pc, l) + 5, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
        V60_I(after_launch(pc, l) + 6, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    }
    V60_JMP(on_ground(pc, l) - 1, sub_10D40D);
landed:
    if (l.turns) V60_I(on_ground(pc, l), "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_I(path_at(pc, l) - 2, "MOV.H #output, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, l.output));
    V60_I(path_at(pc, l) - 1, "BR 10D23F", block_10D06E(0x10D23F));
    return;
below:
    path_step(path_at(pc, l));
}

}  // namespace

namespace fighters::d {

// From 0x10D06E to 0x10D3B2.
void block_10D06E(uint32_t entry) {
    switch (entry) {
    case 0x10D0C0: goto L10D0C0;
    case 0x10D10E: goto L10D10E;
    case 0x10D195: goto L10D195;
    case 0x10D1F6: goto L10D1F6;
    case 0x10D23F: goto L10D23F;
    case 0x10D24F: goto L10D24F;
    case 0x10D269: goto L10D269;
    case 0x10D2DF: goto L10D2DF;
    case 0x10D309: goto L10D309;
    case 0x10D369: goto L10D369;
    case 0x10D3AC: goto L10D3AC;
    default: break;
    }
    thrown(0x10D06E, STATE_46);
    return;
L10D0C0:
    thrown(0x10D0C0, STATE_47);
    return;
L10D10E:
    thrown(0x10D10E, STATE_48);
    return;
L10D195:
    thrown(0x10D195, STATE_49);
    return;

    // State 50: flags bit 8 cleared; at frame 7 the turn (bit 3 flipped),
    // x 96 back from the facing before it and the plain landing; on the
    // last game frame of frame 4 shake 16, output 12 and sound 175; else
    // the frame's end.
L10D1F6:
    V60_I(0x10D1F6, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x10D1F7, "CMP.B #7, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 7));
    V60_B(0x10D1F8, BNE, L10D1FF);
    V60_I(0x10D1F9, "MOV.H #96, r0", v60_set16(cpu.r[0], 96));
    V60_I(0x10D1FA, "NOT1 #3, 62[r20]", v60_not1(own(OBJ_ORIENT), 3));
    V60_B(0x10D1FB, BE, L10D1FD);
    V60_I(0x10D1FC, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L10D1FD:
    V60_I(0x10D1FD, "SUB.H r0, 32[r20]", v60_sub16_m(own(OBJ_X_INT), cpu.r[0]));
    V60_BR(0x10D1FE, L10D269);
L10D1FF:
    V60_I(0x10D1FF, "CMP.B #4, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 4));
    V60_I(0x10D200, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10D201, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10D202, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10D203, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), LONG_SHAKE));
    V60_I(0x10D204, "MOV.H #12, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 12));
    V60_I(0x10D205, "MOV.B #175, r0", v60_set8(cpu.r[0], SLAM_SOUND));
    V60_CALL(0x10D206, 0x10D207, sub_1318D7);
    V60_JMP(0x10D207, sub_10D40D);

    // fighter_landing_tail. The bounce entry (accel 64, 768 up) and the
    // low one (128, 448 up) halve the x target (arithmetically) and put the
    // fighter in the air again; then, with or without a bounce:
    // actor_activity_mark 1, frame timer 1, class 0xFF, action and request
    // 0 (one halfword), frame 0, the depth speeds 0. No vitality left:
    // sound 181, the fall-out and the state-26 handler in this frame; else
    // the zone test: in a zone the zone landing, otherwise sound 181 and
    // state 27 with its script by the damage, and the frame's end.
L10D23F:
    V60_I(0x10D23F, "MOV.H #64, 74[r20]", mox_write16(own(OBJ_ACCEL_X), 64));
    V60_I(0x10D240, "MOV.H #0xFD00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFD00));
    V60_BR(0x10D241, L10D251);
L10D24F:
    V60_I(0x10D24F, "MOV.H #128, 74[r20]", mox_write16(own(OBJ_ACCEL_X), 128));
    V60_I(0x10D250, "MOV.H #0xFE40, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFE40));
L10D251:
    V60_I(0x10D251, "SHA.H #-1, 72[r20]", v60_sha16_m(own(OBJ_TARGET_VEL_X), -1));
    V60_I(0x10D252, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
L10D269:
    V60_I(0x10D269, "MOV.B #1, 0x2D41[r25]", mox_write8(ACTOR_ACTIVITY_MARK, 1));
    V60_I(0x10D26A, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10D26B, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10D26C, "NOT.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), v60_not8(cpu.r[0])));
    V60_I(0x10D26D, "MOV.H r0, 112[r20]", mox_write16(own(OBJ_ACTION), uint16_t(cpu.r[0])));
    V60_I(0x10D26E, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10D26F, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x10D270, "TEST.B 108[r20]", v60_test8(mox_read8(own(OBJ_VITALITY))));
    V60_B(0x10D271, BNE, L10D276);
    V60_I(0x10D272, "MOV.B #181, r0", v60_set8(cpu.r[0], LANDING_SOUND));
    V60_CALL(0x10D273, 0x10D274, sub_1318D7);
    V60_CALL(0x10D274, 0x10D275, sub_10D3C7);
    V60_JMP(0x10D275, sub_10D3F8);
L10D276:
    V60_CALL(0x10D276, 0x10D277, sub_134D1C);
    V60_B(0x10D277, BC, L10D33D);
    V60_I(0x10D278, "MOV.B #181, r0", v60_set8(cpu.r[0], LANDING_SOUND));
    V60_CALL(0x10D279, 0x10D27A, sub_1318D7);
    V60_I(0x10D27A, "MOV.B #27, 61[r20]", mox_write8(own(OBJ_STATE), STATE_LYING));
    V60_I(0x10D27B, "MOV.W #0x10E38C, r10", cpu.r[10] = ANIM_DOWN);
    V60_I(0x10D27C, "CMP.B #8, 115[r20]", v60_cmp8_m(own(OBJ_DAMAGE), HARD_LANDING_DAMAGE));
    V60_B(0x10D27D, BL, L10D27F);
    V60_I(0x10D27E, "MOV.W #0x10E3B8, r10", cpu.r[10] = ANIM_DOWN_HARD);
L10D27F:
    V60_I(0x10D27F, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_JMP(0x10D280, sub_10D40D);

    // State 63: at timer 2 only; frame 0 (wrapped back) untouchable 60 and
    // the stand; frame 1 held one more game frame while game_flags bit 7 is
    // set; else the frame's end.
L10D2DF:
    V60_I(0x10D2DF, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10D2E0, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10D2E1, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x10D2E2, BNE, L10D2E5);
    V60_I(0x10D2E3, "MOV.B #60, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), POSE_UNTOUCHABLE));
    V60_I(0x10D2E4, "BR 10BA8E", block_10BA8E(d::ENTER_STAND));
    return;
L10D2E5:
    V60_I(0x10D2E5, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x10D2E6, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10D2E7, "TEST1 #7, 0x20AC03", v60_test1(GAME_FLAGS, 7));
    V60_I(0x10D2E8, "BE 10D40D", if (v60_e()) return sub_10D40D());
    V60_I(0x10D2E9, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(0x10D2EA, sub_10D40D);

    // State 27, fighter_state_down: in the air the animation frame held;
    // on the ground the x speeds cleared and, once the animation has
    // wrapped back to frame 0, untouchable 120 (60 in the alternate stage
    // mode) and the stand.
L10D309:
    V60_I(0x10D309, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x10D30A, BNE, L10D30D);
    V60_I(0x10D30B, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(0x10D30C, sub_10D40D);
L10D30D:
    V60_I(0x10D30D, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x10D30E, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10D30F, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10D310, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10D311, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10D312, "MOV.B #120, r0", v60_set8(cpu.r[0], UNTOUCHABLE_TIME));
    V60_I(0x10D313, "TEST.B 0x20AD65", v60_test8(mox_read8(ALTERNATE_STAGE_MODE)));
    V60_B(0x10D314, BE, L10D316);
    V60_I(0x10D315, "MOV.B #60, r0", v60_set8(cpu.r[0], DOWN_UNTOUCHABLE_ALTERNATE));
L10D316:
    V60_I(0x10D316, "MOV.B r0, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), uint8_t(cpu.r[0])));
    V60_I(0x10D317, "BR 10BA8E", block_10BA8E(d::ENTER_STAND));
    return;

    // The zone landing: sound 163, state 59 with its script, 896 up, the x
    // target halved again, the x kept at +100; on into state 59's handler.
L10D33D:
    V60_I(0x10D33D, "MOV.B #163, r0", v60_set8(cpu.r[0], ZONE_SOUND));
    V60_CALL(0x10D33E, 0x10D33F, sub_1318D7);
    V60_I(0x10D33F, "MOV.B #59, 61[r20]", mox_write8(own(OBJ_STATE), STATE_ZONE_BOUNCE));
    V60_I(0x10D340, "MOV.W #0x10E490, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_ZONE_SINK));
    V60_I(0x10D341, "MOV.H #0xFC80, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFC80));
    V60_I(0x10D342, "SHA.H #-1, 72[r20]", v60_sha16_m(own(OBJ_TARGET_VEL_X), -1));
    V60_I(0x10D343, "MOV.H 32[r20], 100[r20]", v60_move16(own(OBJ_PREV_GROUND), own(OBJ_X_INT)));

    // State 59, sinking: the shadow hidden once not rising; when the
    // animation has run out, timer 1, state 60 with its script, onto the
    // zone's depth line with the splash, output 6, x, previous x and saved
    // x back at +100, and on with state 60's handler.
L10D369:
    V60_I(0x10D369, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_B(0x10D36A, BN, L10D36C);
    V60_I(0x10D36B, "OR.H #0x800, 160[r20]", v60_or16_m(own(ACTOR_TASK2_FLAGS), 1u << TASK2_HIDDEN));
L10D36C:
    V60_I(0x10D36C, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10D36D, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10D36E, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10D36F, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10D370, "SUB.B #1, 56[r20]", v60_sub8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10D371, "ADD.B #1, 61[r20]", v60_add8_m(own(OBJ_STATE), 1));
    V60_I(0x10D372, "MOV.W #0x10E49E, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_ZONE_CLIMB));
    V60_CALL(0x10D373, 0x10D374, sub_13511A);
    V60_I(0x10D374, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x10D375, "MOV.H 100[r20], r0", v60_set16(cpu.r[0], mox_read16(own(OBJ_PREV_GROUND))));
    V60_I(0x10D376, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x10D377, "MOV.H r0, 64[r20]", mox_write16(own(OBJ_PREV_X), uint16_t(cpu.r[0])));
    V60_I(0x10D378, "MOV.H r0, 42[r20]", mox_write16(own(OBJ_SAVED_X), uint16_t(cpu.r[0])));
    V60_BR(0x10D379, L10D3AC);

    // State 60, climbing out: when the animation has run out, untouchable
    // 120, the shadow displayed again and the stand; else the frame's end.
L10D3AC:
    V60_I(0x10D3AC, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10D3AD, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10D3AE, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10D3AF, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10D3B0, "MOV.B #120, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), UNTOUCHABLE_TIME));
    V60_I(0x10D3B1, "AND.H #0xF7FF, 160[r20]", v60_and16_m(own(ACTOR_TASK2_FLAGS), 0xF7FF));
    V60_I(0x10D3B2, "BR 10BA8E", block_10BA8E(d::ENTER_STAND));
}

}  // namespace fighters::d

// State 46: launched away from the facing at frame 6, turned about with output 6 on landing, the bounce landing.
V60_ENTRY(sub_10D06E) { block_10D06E(0x10D06E); }
// States 47 and 51: launched toward the facing at frame 7, output 6 and the bounce landing.
V60_ENTRY(sub_10D0C0) { block_10D06E(0x10D0C0); }
// State 48: the path table's steps without gravity through frame 5, launched at frame 6, turned about with output 8 on landing.
V60_ENTRY(sub_10D10E) { block_10D06E(0x10D10E); }
// State 49: launched toward the facing at frame 4, frame 7 cut short while falling, output 8 and the bounce landing.
V60_ENTRY(sub_10D195) { block_10D06E(0x10D195); }
// State 50: shake 16, output 12 and sound 175 at the end of frame 4; at frame 7 turned, 96 back and the plain landing.
V60_ENTRY(sub_10D1F6) { block_10D06E(0x10D1F6); }
// State 63: frame 1 held while game_flags bit 7 is set; at the end untouchable 60 and the stand.
V60_ENTRY(sub_10D2DF) { block_10D06E(0x10D2DF); }
// State 27, fighter_state_down: held in the air, the x speeds cleared on the ground, at the end untouchable 120 (60 in the alternate mode) and the stand.
V60_ENTRY(sub_10D309) { block_10D06E(0x10D309); }
// State 59: the shadow hidden once not rising; at the end onto the zone's depth line, back at the entry x, state 60.
V60_ENTRY(sub_10D369) { block_10D06E(0x10D369); }
// State 60: at the end untouchable 120, the shadow shown again and the stand.
V60_ENTRY(sub_10D3AC) { block_10D06E(0x10D3AC); }
