// Fighter module E's move starts, reached through the move start table from
// the contact scan's move index or as the requests 42 and 45-54 another
// object posts: the two combo choosers with the toggle step between the
// combo's second swing and its third, the fresh combo, the starters of the
// ground attacks and the start of request 54. None returns by itself: each
// ends in fighter_end_frame, whose return goes to whatever the guest stack
// holds (the executor, or the update's request call).
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_10F2DF);  // the starters' entry of fighter_start_move
V60_EXTERN(sub_110300);  // fighter_end_frame
V60_EXTERN(sub_1318D7);  // sound request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// A starter's first six instructions from pc: the sound, the hit sound and
// hit shake, r1 = the state, r10 = the script.
[[nodiscard]] bool starter(uint32_t pc, uint8_t sound, uint8_t hit_sound, uint8_t shake, uint8_t state,
                           uint32_t script) {
    V60_I(pc, "MOV.W #sound, r0", cpu.r[0] = sound);
    V60_HCALL(pc + 1, pc + 2, sub_1318D7);
    V60_I(pc + 2, "MOV.B #hit_sound, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), hit_sound));
    V60_I(pc + 3, "MOV.B #shake, 124[r20]", mox_write8(own(HIT_SHAKE), shake));
    V60_I(pc + 4, "MOV.B #state, r1", v60_set8(cpu.r[1], state));
    V60_I(pc + 5, "MOV.W #script, r10", cpu.r[10] = script);
    return true;
}

// A starter, then the branch to fighter_start_move's entry that clears r0's
// low byte (class 0).
void start(uint32_t pc, uint8_t sound, uint8_t hit_sound, uint8_t shake, uint8_t state, uint32_t script) {
    V60_GO(starter(pc, sound, hit_sound, shake, state, script));
    V60_JMP(pc + 6, sub_10F2DF);
}

}  // namespace

namespace fighters::e {
namespace {

// The toggle step (0x10F1A3): bit 0 of +271 flipped; it was clear: state 10
// with the second swing; it was set: the third swing's starter (0x10F1CD).
void block_10F1A3(uint32_t entry) {
    if (entry == 0x10F1CD) goto L10F1CD;
    V60_I(0x10F1A3, "NOT1 #0, 271[r20]", v60_not1(own(COMBO_TOGGLE), 0));
    V60_B(0x10F1A4, BC, L10F1CD);
    return start(0x10F1A5, COMBO_SOUND, HIT_SOUND_PLAIN, SHAKE_PLAIN, 10, ANIM_COMBO_SECOND);
L10F1CD:
    start(0x10F1CD, COMBO_SOUND, HIT_SOUND_PLAIN, SHAKE_PLAIN, 12, ANIM_COMBO_THIRD);
}

// Request 45's chooser (0x10F16D): the toggle step from states 11 and 10,
// else on into the fresh combo (0x10F17B): the toggle cleared (the whole
// byte), state 10 with the first swing.
void block_10F16D(uint32_t entry) {
    if (entry == 0x10F17B) goto L10F17B;
    V60_I(0x10F16D, "CMP.B #11, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 11));
    V60_I(0x10F16E, "BE 10F1A3", if (v60_e()) return block_10F1A3(0x10F1A3));
    V60_I(0x10F16F, "CMP.B #10, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 10));
    V60_I(0x10F170, "BE 10F1A3", if (v60_e()) return block_10F1A3(0x10F1A3));
L10F17B:
    V60_I(0x10F17B, "MOV.B #0, 271[r20]", mox_write8(own(COMBO_TOGGLE), 0));
    start(0x10F17C, COMBO_SOUND, HIT_SOUND_PLAIN, SHAKE_PLAIN, 10, ANIM_COMBO);
}

}  // namespace
}  // namespace fighters::e

using namespace fighters::e;

// Request 42's combo chooser (move index -3): the toggle step from state
// 11, the third swing from state 10 (the toggle kept), else a fresh combo.
V60_ENTRY(sub_10F15D) {
    V60_I(0x10F15D, "CMP.B #11, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 11));
    V60_I(0x10F15E, "BE 10F1A3", if (v60_e()) return block_10F1A3(0x10F1A3));
    V60_I(0x10F15F, "CMP.B #10, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 10));
    V60_I(0x10F160, "BE 10F1CD", if (v60_e()) return block_10F1A3(0x10F1CD));
    V60_I(0x10F161, "BR 10F17B", block_10F16D(0x10F17B));
}
// Request 45's combo chooser (move index 0): the toggle step from states 10
// and 11, else a fresh combo.
V60_ENTRY(sub_10F16D) { block_10F16D(0x10F16D); }
// The fresh combo: the toggle byte 0, sound 222, hit sound 198, hit shake
// 8, state 10 with 0x110944 through fighter_start_move (class 0).
V60_ENTRY(sub_10F17B) { block_10F16D(0x10F17B); }
// The toggle step (request 46, move index 1): bit 0 of +271 flipped; from
// clear, state 10 with 0x1109D2, from set, state 12 with 0x110A38; sound
// 222, hit sound 198, hit shake 8.
V60_ENTRY(sub_10F1A3) { block_10F1A3(0x10F1A3); }
// State 12 with 0x110A38: sound 222, hit sound 198, hit shake 8.
V60_ENTRY(sub_10F1CD) { block_10F1A3(0x10F1CD); }
// Request 47 (move index 2): state 14 with 0x110AC2, sound 190, hit sound 193, hit shake 8.
V60_ENTRY(sub_10F1EF) { start(0x10F1EF, SWING_SOUND, HIT_SOUND_KICK, SHAKE_PLAIN, 14, ANIM_ATTACK_14); }
// Request 48 (move index 3): state 15 with 0x110B16, sound 208, hit sound 178, hit shake 8.
V60_ENTRY(sub_10F211) { start(0x10F211, ATTACK_SOUND, HIT_SOUND_DIVE, SHAKE_PLAIN, 15, ANIM_ATTACK_15); }
// Request 49 (move index 4): state 16 with 0x110B60, sound 190, hit sound 178, hit shake 144.
V60_ENTRY(sub_10F233) { start(0x10F233, SWING_SOUND, HIT_SOUND_DIVE, SHAKE_PULSED, 16, ANIM_ATTACK_16); }
// Request 50 (move index 5): state 17 with 0x110C04, sound 208, hit sound 198, hit shake 144.
V60_ENTRY(sub_10F257) { start(0x10F257, ATTACK_SOUND, HIT_SOUND_PLAIN, SHAKE_PULSED, 17, ANIM_ATTACK_17); }
// Request 51 (move index 6): state 18 with 0x110C6C, sound 236, hit sound 193, hit shake 144.
V60_ENTRY(sub_10F27A) { start(0x10F27A, KICK_SOUND, HIT_SOUND_KICK, SHAKE_PULSED, 18, ANIM_ATTACK_18); }
// Request 52 (move index 7): state 19 with 0x110CB6, sound 208, hit sound 163, hit shake 8.
V60_ENTRY(sub_10F29D) { start(0x10F29D, ATTACK_SOUND, HIT_SOUND_LOW, SHAKE_PLAIN, 19, ANIM_ATTACK_19); }
// Request 53 (move index 8): state 20 with 0x110D0A, sound 208, hit sound
// 163, hit shake 8; falls into fighter_start_move's entry behind it.
V60_ENTRY(sub_10F2BF) {
    V60_GO(starter(0x10F2BF, ATTACK_SOUND, HIT_SOUND_LOW, SHAKE_PLAIN, 20, ANIM_ATTACK_20));
    sub_10F2DF();
}

// Request 54 (move index 9): sound 236, state 21 with 0x110D4A at frame 1,
// frame timer 1, class 0x80, r0 = 0, shake timer and the x and depth speeds
// with their targets 0, flags bit 14 cleared (hit sound and hit shake
// kept); ends the frame.
V60_ENTRY(sub_10F30F) {
    V60_I(0x10F30F, "MOV.W #236, r0", cpu.r[0] = KICK_SOUND);
    V60_CALL(0x10F310, 0x10F311, sub_1318D7);
    V60_I(0x10F311, "MOV.B #21, 61[r20]", mox_write8(own(OBJ_STATE), 21));
    V60_I(0x10F312, "MOV.W #0x110D4A, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_ATTACK_21));
    V60_I(0x10F313, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10F314, "MOV.B #1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x10F315, "MOV.B #0x80, 114[r20]", mox_write8(own(OBJ_CLASS), 0x80));
    V60_I(0x10F316, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10F317, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x10F318, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10F319, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x10F31A, "CLR1 #14, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_FOLLOW_UP));
    V60_JMP(0x10F31B, sub_110300);
}
