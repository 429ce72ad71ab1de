// Fighter module C's attack states: each plays its move's script once and
// stands at its end (frame 0 with timer 2). States 21 and 23 open a window
// in their frame 0 (the attack button at once, the jump, the special);
// state 14 goes on with a second script and opens its window from frame 2
// of it, state 19 from frame 4, where the attack button only queues the
// next move (flags bit 14), taken when the script comes back to frame 0;
// state 15 plays a second script; state 5, the two-button attack, sounds
// on frame 11 and turns round on frame 5 and stands without untouchable.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_1062C4);  // special-move gate
V60_EXTERN(sub_109851);  // fighter_special_start
V60_EXTERN(sub_10A4B5);  // fighter_end_frame
V60_EXTERN(sub_1318D7);  // sound request

namespace fighters::c {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The window of states 14 and 19 at pc (seven instructions and the frame's
// end): the special on the gate's carry; the attack button queues the next
// move; the jump button on the ground jumps (state 24).
void queue_window(uint32_t pc) {
    V60_CALL(pc, pc + 1, sub_1062C4);
    V60_I(pc + 1, "BC 109851", if (v60_c()) return sub_109851());
    V60_I(pc + 2, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(pc + 3, "BE skip", if (v60_e()) goto skip);
    V60_I(pc + 4, "OR.H #0x4000, [r20]", v60_or16_m(own(OBJ_FLAGS), 0x4000));
skip:
    V60_I(pc + 5, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_I(pc + 6, "BE 10A4B5", if (v60_e()) return sub_10A4B5());
    V60_I(pc + 7, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(pc + 8, "BNE 108C82", if (v60_ne()) return block_108B5D(JUMP_START));
    V60_JMP(pc + 9, sub_10A4B5);
}

}  // namespace

// States 21 and 23: bit 9 cleared; frame 0 only: timer below 2 the frame's
// end, 2 the stand code, above 2 the window: the special on the gate's
// carry, the attack button to the attack-button code at once, the jump
// button on the ground to the jump; then the frame's end.
void block_109494() {
    V60_I(0x109494, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x109495, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x109496, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x109497, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x109498, "BL 10A4B5", if (v60_l()) return sub_10A4B5());
    V60_I(0x109499, "BE 1089B0", if (v60_e()) return block_1089B0(0x1089B0));
    V60_CALL(0x10949A, 0x10949B, sub_1062C4);
    V60_I(0x10949B, "BC 109851", if (v60_c()) return sub_109851());
    V60_I(0x10949C, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x10949D, "BNE 109073", if (v60_ne()) return block_109073());
    V60_I(0x10949E, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_I(0x10949F, "BE 10A4B5", if (v60_e()) return sub_10A4B5());
    V60_I(0x1094A0, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x1094A1, "BNE 108C82", if (v60_ne()) return block_108B5D(JUMP_START));
    V60_JMP(0x1094A2, sub_10A4B5);
}

// State 14: the first script's end (frame 0, timer 2) switches to the
// second (0x10AC34, frame timer and state counter 1 in one store). In the
// second: frame 0 takes a queued move at once, stands at timer 2, ends the
// frame below it and opens the window above it; frames 2 on open the
// window, frame 1 ends the frame.
void block_1094CB() {
    V60_I(0x1094CB, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_B(0x1094CC, BNE, L1094D5);
    V60_I(0x1094CD, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x1094CE, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x1094CF, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x1094D0, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x1094D1, "MOV.W #0x10AC34, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_MOVE_14_SECOND));
    V60_I(0x1094D2, "MOV.H #0x0101, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 0x0101));
    V60_JMP(0x1094D3, sub_10A4B5);
L1094D5:
    V60_I(0x1094D5, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x1094D6, BNE, L1094DE);
    V60_I(0x1094D7, "TEST1 #14, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_FOLLOW_UP));
    V60_I(0x1094D8, "BNE 109073", if (v60_ne()) return block_109073());
    V60_I(0x1094D9, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x1094DA, "BE 1089B0", if (v60_e()) return block_1089B0(0x1089B0));
    V60_I(0x1094DB, "BL 10A4B5", if (v60_l()) return sub_10A4B5());
    V60_BR(0x1094DC, L1094E0);
L1094DE:
    V60_I(0x1094DE, "CMP.B #2, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), WINDOW_14));
    V60_I(0x1094DF, "BL 10A4B5", if (v60_l()) return sub_10A4B5());
L1094E0:
    queue_window(0x1094E0);
}

// State 15: at the script's end, the second script's end stands; the
// first's switches to the second (0x10AC80, frame timer and state counter
// 1 in one store); otherwise the frame's end.
void block_109534() {
    V60_I(0x109534, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x109535, BNE, L10953D);
    V60_I(0x109536, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_B(0x109537, BNE, L10953D);
    V60_I(0x109538, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_I(0x109539, "BNE 1089B0", if (v60_ne()) return block_1089B0(0x1089B0));
    V60_I(0x10953A, "MOV.W #0x10AC80, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_MOVE_15_SECOND));
    V60_I(0x10953B, "MOV.H #0x0101, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 0x0101));
L10953D:
    V60_JMP(0x10953D, sub_10A4B5);
}

// The end test run of states 10 to 13 and 20: 0x10955B (12 and 13) clears
// flags bit 9 and runs on into 0x109561 (10 and 11), which clears bit 8 and
// runs on into the test at 0x109567 (20): the stand code at the script's
// end, else the frame's end.
void block_10955B(uint32_t entry) {
    if (entry == 0x109561) goto L109561;
    if (entry == 0x109567) goto L109567;
    V60_I(0x10955B, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
L109561:
    V60_I(0x109561, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
L109567:
    V60_I(0x109567, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x10956A, BNE, L109575);
    V60_I(0x10956C, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_B(0x109570, BNE, L109575);
    V60_I(0x109572, "BR 1089B0", block_1089B0(0x1089B0));
    return;
L109575:
    V60_JMP(0x109575, sub_10A4B5);
}

// State 19: r0 = 4, bit 8 cleared. Frame 0: timer 2 takes a queued move
// (the attack-button code) or stands, below 2 ends the frame, above 2 opens
// the window; frames 1 to 3 end the frame, frames 4 on open the window.
void block_109578() {
    V60_I(0x109578, "MOV.W #4, r0", cpu.r[0] = WINDOW_19);
    V60_I(0x109579, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x10957A, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x10957B, BNE, L109583);
    V60_I(0x10957C, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10957D, "BL 10A4B5", if (v60_l()) return sub_10A4B5());
    V60_B(0x10957E, BNE, L109585);
    V60_I(0x10957F, "TEST1 #14, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_FOLLOW_UP));
    V60_I(0x109580, "BNE 109073", if (v60_ne()) return block_109073());
    V60_I(0x109581, "BR 1089B0", block_1089B0(0x1089B0));
    return;
L109583:
    V60_I(0x109583, "CMP.B r0, 60[r20]", v60_cmp8(mox_read8(own(OBJ_FRAME_INDEX)), cpu.r[0]));
    V60_I(0x109584, "BL 10A4B5", if (v60_l()) return sub_10A4B5());
L109585:
    queue_window(0x109585);
}

// State 5, the two-button attack: bit 8 cleared; frame 0 at timer 2 stands
// with untouchable 0 (0x1089AB); frame 11 queues sound 222, frame 5 turns
// the facing round, on every game frame they show; the frame's end.
void block_109637() {
    V60_I(0x109637, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x109638, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x109639, BNE, L10963E);
    V60_I(0x10963A, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10963B, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x10963C, "BR 1089AB", block_1089B0(0x1089AB));
    return;
L10963E:
    V60_I(0x10963E, "CMP.B #11, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), TWO_BUTTON_SOUND_FRAME));
    V60_B(0x10963F, BNE, L109642);
    V60_I(0x109640, "MOV.W #222, r0", cpu.r[0] = TWO_BUTTON_FRAME_SOUND);
    V60_CALL(0x109641, 0x109642, sub_1318D7);
L109642:
    V60_I(0x109642, "CMP.B #5, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), TWO_BUTTON_TURN_FRAME));
    V60_B(0x109643, BNE, L109645);
    V60_I(0x109644, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L109645:
    V60_JMP(0x109645, sub_10A4B5);
}

}  // namespace fighters::c
