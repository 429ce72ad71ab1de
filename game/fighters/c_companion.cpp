// Fighter module C's companion states and the special (0x10976E-0x1098AD):
// the entry of state -2, the fighter working a companion that took it
// (standing, turning with the held direction, firing the companion's shots
// with button 4), state -1, the shot's animation, after which the fighter
// works the companion again while shots are left; button 5, the shots used
// up or a scene mode other than 0 and 3 let go through the standing exit
// (the control byte cleared, then the stand code). fighter_special_start
// keeps the state, frame and script, starts the screen-wide attack and
// enters state 28, which holds the fighter still while the attack runs and
// then gives back the saved state (with a companion) or stands.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_064EA0);  // the companion's shots
V60_EXTERN(sub_1062C4);  // special-move gate
V60_EXTERN(sub_1091D8);  // fighter_set_state_and_end_frame
V60_EXTERN(sub_1093B1);  // fighter_start_move
V60_EXTERN(sub_10976E);  // state -2 entered
V60_EXTERN(sub_109851);  // fighter_special_start
V60_EXTERN(sub_10A4B5);  // fighter_end_frame
V60_EXTERN(sub_11C9AD);  // the screen-wide special attack's start

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The standing exit (0x109849): the control byte 0, then the stand code.
[[nodiscard]] bool standing_exit() {
    V60_I(0x109849, "MOV.B #0, 126[r20]", mox_write8(own(OBJ_CONTROL), 0));
    V60_I(0x10984A, "BR 1089B0", fighters::c::block_1089B0(0x1089B0));
    return false;
}

// What both states begin with (ten instructions from pc): bit 9 cleared; a
// scene mode other than 0 and 3 lets go; the gate's yes starts the
// special; bit 9 cleared again; button 5 newly pressed (tested and cleared
// in r13) lets go.
[[nodiscard]] bool scene_check(uint32_t pc) {
    V60_I(pc, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(pc + 1, "TEST.B 0x2D26[r25]", v60_test8(mox_read8(ACTOR_SCENE_MODE)));
    V60_I(pc + 2, "BE kept", if (v60_e()) goto kept);
    V60_I(pc + 3, "CMP.B #3, 0x2D26[r25]", v60_cmp8_m(ACTOR_SCENE_MODE, 3));
    V60_I(pc + 4, "BNE 109849", if (v60_ne()) return standing_exit());
kept:
    V60_HCALL(pc + 5, pc + 6, sub_1062C4);
    V60_I(pc + 6, "BC 109851", if (v60_c()) { sub_109851(); return false; });
    V60_I(pc + 7, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(pc + 8, "CLR1 #5, r13", v60_clr1_r(cpu.r[13], 5));
    V60_I(pc + 9, "BNE 109849", if (v60_ne()) return standing_exit());
    return true;
}

}  // namespace

namespace fighters::c {

// State -2: the scene check; facing bit 3 set from held bit 3 while a
// horizontal direction is held (r12 left masked to them); button 4 fires
// through sub_064EA0: when it made the shots, one shot less (+125, 8-bit),
// then state -1 with the companion mode's shot script (class and frame
// index 0, timer 1) through fighter_set_state_and_end_frame; otherwise the
// frame ends.
void block_10978C() {
    V60_GO(scene_check(0x10978C));
    V60_I(0x109796, "AND.B #0x0C, r12", v60_and8_r(cpu.r[12], 0x0C));
    V60_B(0x109797, BE, L10979C);
    V60_I(0x109798, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x109799, "TEST1 #3, r12", v60_test1_r(cpu.r[12], 3));
    V60_B(0x10979A, BNE, L10979C);
    V60_I(0x10979B, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L10979C:
    V60_I(0x10979C, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x10979D, "BE 10A4B5", if (v60_e()) return sub_10A4B5());
    V60_CALL(0x10979E, 0x10979F, sub_064EA0);
    V60_I(0x10979F, "BNC 10A4B5", if (v60_nc()) return sub_10A4B5());
    V60_I(0x1097A0, "SUB.B #1, 125[r20]", v60_sub8_m(own(OBJ_RAND_BYTE), 1));
    V60_I(0x1097A1, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x1097A2, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x1097A3, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x1097A4, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1097A5, "MOV.B #0xFF, r1", v60_set8(cpu.r[1], STATE_COMPANION_SHOT));
    V60_I(0x1097A6, "MOVZ.BW 126[r20], r2", cpu.r[2] = mox_read8(own(OBJ_CONTROL)));
    V60_I(0x1097A7, "SHL.B #-4, r2", v60_shl8_r(cpu.r[2], -4));
    V60_I(0x1097A8, "AND.B #7, r2", v60_and8_r(cpu.r[2], 7));
    V60_I(0x1097A9, "MOV.W 0x10B732[r2*4], r10", cpu.r[10] = mox_read32(COMPANION_SHOT_ANIMS + 4 * cpu.r[2]));
    V60_JMP(0x1097AA, sub_1091D8);
}

// State -1: the scene check; the shot's script plays on until it is back at
// frame 0 with timer 2; then state -2 again while shots are left (+125,
// signed, above 0), else the standing exit.
void block_109806() {
    V60_GO(scene_check(0x109806));
    V60_I(0x109810, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x109811, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x109812, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x109813, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x109814, "TEST.B 125[r20]", v60_test8(mox_read8(own(OBJ_RAND_BYTE))));
    V60_I(0x109815, "BGT 10976E", if (v60_gt()) return sub_10976E());
    V60_GO(standing_exit());
}

// State 28: while the screen-wide attack runs (screen_attack_owner set) the
// hold-still tail (the animation step and the display registration);
// after it, with the control byte 0 the stand code, else the state, frame
// index, frame timer and script kept at the special's start back, class 0,
// and the frame's end.
void block_109881() {
    V60_I(0x109881, "TEST.B 0x2D1A[r25]", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_I(0x109882, "BNE 1098AE", if (v60_ne()) return block_1098AE());
    V60_I(0x109883, "TEST.B 126[r20]", v60_test8(mox_read8(own(OBJ_CONTROL))));
    V60_I(0x109884, "BE 1089B0", if (v60_e()) return block_1089B0(0x1089B0));
    V60_I(0x109885, "MOV.B 57[r20], 61[r20]", v60_move8(own(OBJ_STATE), own(STATE_COUNTER)));
    V60_I(0x109886, "MOV.B 58[r20], 60[r20]", v60_move8(own(OBJ_FRAME_INDEX), own(STATE_PARAM)));
    V60_I(0x109887, "MOV.B 59[r20], 56[r20]", v60_move8(own(OBJ_FRAME_TIMER), own(STATE_PARAM2)));
    V60_I(0x109888, "MOV.W 152[r20], 52[r20]", v60_move32(own(OBJ_ANIM), own(OBJ_HOME_X)));
    V60_I(0x109889, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_JMP(0x10988A, sub_10A4B5);
}

}  // namespace fighters::c

// State -2 entered: class and frame index 0, timer 1, r0 = 0, state -2 with
// its script through fighter_set_state_and_end_frame (shake and both speed
// pairs 0), which ends the frame.
V60_ENTRY(sub_10976E) {
    V60_I(0x10976E, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10976F, "MOV.B r0, 114[r20]", mox_write8(cpu.r[20] + OBJ_CLASS, uint8_t(cpu.r[0])));
    V60_I(0x109770, "MOV.B r0, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, uint8_t(cpu.r[0])));
    V60_I(0x109771, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(0x109772, "MOV.B #-2, r1", v60_set8(cpu.r[1], STATE_COMPANION));
    V60_I(0x109773, "MOV.W #0x10B726, r10", cpu.r[10] = fighters::c::ANIM_COMPANION);
    V60_JMP(0x109774, sub_1091D8);
}

// fighter_special_start (r20 the fighter, r21 its player record, reached by
// a branch after the gate's yes): the screen-wide attack started; state,
// frame index and frame timer kept in +57, +58 and +59, the script in the
// long at +152; then state 28 with its script and class 0xFF through
// fighter_start_move, no sound, which ends the frame.
V60_ENTRY(sub_109851) {
    V60_CALL(0x109851, 0x109852, sub_11C9AD);
    V60_I(0x109852, "MOV.B 61[r20], 57[r20]", v60_move8(cpu.r[20] + STATE_COUNTER, cpu.r[20] + OBJ_STATE));
    V60_I(0x109853, "MOV.B 60[r20], 58[r20]", v60_move8(cpu.r[20] + STATE_PARAM, cpu.r[20] + OBJ_FRAME_INDEX));
    V60_I(0x109854, "MOV.B 56[r20], 59[r20]", v60_move8(cpu.r[20] + STATE_PARAM2, cpu.r[20] + OBJ_FRAME_TIMER));
    V60_I(0x109855, "MOV.W 52[r20], 152[r20]", v60_move32(cpu.r[20] + OBJ_HOME_X, cpu.r[20] + OBJ_ANIM));
    V60_I(0x109856, "MOV.B #28, r1", v60_set8(cpu.r[1], STATE_SPECIAL));
    V60_I(0x109857, "MOV.W #0x10B706, r10", cpu.r[10] = fighters::c::ANIM_SPECIAL);
    V60_I(0x109858, "MOV.B #0xFF, r0", v60_set8(cpu.r[0], 0xFF));
    V60_JMP(0x109859, sub_1093B1);
}
