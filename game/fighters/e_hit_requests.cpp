// Fighter module E's plain hit requests: fighter_update calls the request's
// routine with r7's low byte = the hit's argument, r2 = the damage and r0 =
// the vitality left (0: the hit emptied it). Each picks the reaction state
// with its script and shake and enters it through the reaction setter,
// which returns to fighter_update; requests 0-3, 5 and 9 with no vitality
// left are knocked down instead. Argument bit 6 picks the second script of
// requests 3 and 4, and the turning entry takes it as a reversal.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;
namespace e = fighters::e;

V60_EXTERN(sub_10F7B7);  // request 2, below
V60_EXTERN(sub_10F8D2);  // the reaction entry with a turn
V60_EXTERN(sub_10F8E1);  // the reaction entry with the output pulse 4
V60_EXTERN(sub_10F8E6);  // fighter_set_reaction_state
V60_EXTERN(sub_10FC3E);  // the knock-down

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// No vitality left (r0 = 0) knocks the fighter down.
[[nodiscard]] bool vitality_left(uint32_t pc) {
    V60_I(pc, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_I(pc + 1, "BE 10FC3E", if (v60_e()) { sub_10FC3E(); return false; });
    return true;
}

void shake(uint32_t pc, uint8_t frames) {
    V60_I(pc, "MOV.B #frames, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), frames));
}

// The player's output pulse: player_record.output_frames = frames.
void output(uint32_t pc, uint16_t frames) {
    V60_I(pc, "MOV.H #frames, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, frames));
}

// r1 = the state, r10 = its script.
void state(uint32_t pc, uint8_t number, uint32_t anim) {
    V60_I(pc, "MOV.B #number, r1", v60_set8(cpu.r[1], number));
    V60_I(pc + 1, "MOV.W #anim, r10", cpu.r[10] = anim);
}

// The shake, the state and its script, then the reaction with output 4.
void shaken_reaction(uint32_t pc, uint8_t frames, uint8_t number, uint32_t anim) {
    shake(pc, frames);
    state(pc + 1, number, anim);
    V60_JMP(pc + 3, sub_10F8E1);
}

}  // namespace

// Requests 0 and 1: none left, or a class above 1, knocks down; class 1 goes
// on as request 2 with 0x110F80 in r10; class 0: shake 8, state 31, output 4.
V60_ENTRY(sub_10F796) {
    V60_GO(vitality_left(0x10F796));
    V60_I(0x10F798, "CMP.B #1, 114[r20]", v60_cmp8_m(own(OBJ_CLASS), 1));
    V60_I(0x10F799, "BH 10FC3E", if (v60_h()) return sub_10FC3E());
    V60_I(0x10F79A, "MOV.W #0x110F80, r10", cpu.r[10] = e::ANIM_HIT_31);
    V60_I(0x10F79B, "BE 10F7B7", if (v60_e()) return sub_10F7B7());
    V60_I(0x10F79C, "MOV.B #31, r1", v60_set8(cpu.r[1], 31));
    shake(0x10F79D, 8);
    V60_JMP(0x10F79E, sub_10F8E1);
}

// Request 2: none left knocks down; shake 8, state 32 with the argument
// replaced by 2, output 4; the script 0x110FA0 unless the old argument's low
// four bits are 1, which keep r10 as it came. Changes r6.
V60_ENTRY(sub_10F7B7) {
    V60_GO(vitality_left(0x10F7B7));
    shake(0x10F7B9, 8);
    V60_I(0x10F7BA, "MOV.B #32, r1", v60_set8(cpu.r[1], 32));
    V60_I(0x10F7BB, "MOV.B r7, r6", v60_set8(cpu.r[6], uint8_t(cpu.r[7])));
    V60_I(0x10F7BC, "MOV.B #2, r7", v60_set8(cpu.r[7], 2));
    V60_I(0x10F7BD, "AND.B #15, r6", v60_and8_r(cpu.r[6], 15));
    V60_I(0x10F7BE, "CMP.B #1, r6", v60_cmp8(cpu.r[6], 1));
    V60_B(0x10F7BF, BE, L10F7C1);
    V60_I(0x10F7C0, "MOV.W #0x110FA0, r10", cpu.r[10] = e::ANIM_HIT_32);
L10F7C1:
    V60_JMP(0x10F7C1, sub_10F8E1);
}

// Request 3: none left knocks down; shake 8, state 33 (0x110FC0, with bit 6
// 0x111006), output 4.
V60_ENTRY(sub_10F7DD) {
    V60_GO(vitality_left(0x10F7DD));
    shake(0x10F7DF, 8);
    state(0x10F7E0, 33, e::ANIM_HIT_33);
    V60_I(0x10F7E2, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x10F7E3, BE, L10F7E5);
    V60_I(0x10F7E4, "MOV.W #0x111006, r10", cpu.r[10] = e::ANIM_HIT_33_ALT);
L10F7E5:
    V60_JMP(0x10F7E5, sub_10F8E1);
}

// Requests 4 and 31, whatever the vitality: untouchable 120, state 34
// (0x110FE0, with bit 6 0x111020), output 4, the argument kept whole.
V60_ENTRY(sub_10F801) {
    V60_I(0x10F801, "MOV.B #120, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), UNTOUCHABLE_TIME));
    state(0x10F802, 34, e::ANIM_HIT_34);
    V60_I(0x10F804, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x10F805, BE, L10F807);
    V60_I(0x10F806, "MOV.W #0x111020, r10", cpu.r[10] = e::ANIM_HIT_34_ALT);
L10F807:
    output(0x10F807, 4);
    V60_JMP(0x10F808, sub_10F8E6);
}

// Request 5: none left knocks down; state 35, output 4.
V60_ENTRY(sub_10F827) {
    V60_GO(vitality_left(0x10F827));
    state(0x10F829, 35, e::ANIM_HIT_35);
    V60_JMP(0x10F82B, sub_10F8E1);
}

// Request 7: shake 8, state 37 with state 31's script, output 4.
V60_ENTRY(sub_10F839) { shaken_reaction(0x10F839, 8, 37, e::ANIM_HIT_31); }
// Request 8: shake 8, state 38 with state 32's script, output 4.
V60_ENTRY(sub_10F84C) { shaken_reaction(0x10F84C, 8, 38, e::ANIM_HIT_32); }

// Request 9: none left knocks down; shake 8, state 39, output 4.
V60_ENTRY(sub_10F85F) {
    V60_GO(vitality_left(0x10F85F));
    shaken_reaction(0x10F861, 8, 39, e::ANIM_HIT_39);
}

// Request 11: shake 12, state 41, output 4.
V60_ENTRY(sub_10F881) { shaken_reaction(0x10F881, 12, 41, e::ANIM_HIT_41); }
// Request 13: shake 12, state 43 with state 41's script, output 4.
V60_ENTRY(sub_10F893) { shaken_reaction(0x10F893, 12, 43, e::ANIM_HIT_41); }

// Requests 27 and -1: output 8, the palette id kept in the halfword at +58,
// state_phase 0; state 56 through the turning entry (argument bit 7 set,
// bit 6 taken as a reversal of the facing).
V60_ENTRY(sub_10F8A5) {
    output(0x10F8A5, 8);
    V60_I(0x10F8A6, "MOV.H 22[r20], 58[r20]", v60_move16(own(STATE_PARAM), own(OBJ_PALETTE_ID)));
    V60_I(0x10F8A7, "MOV.B #0, 57[r20]", mox_write8(own(STATE_COUNTER), 0));
    state(0x10F8A8, 56, e::ANIM_HIT_56);
    V60_JMP(0x10F8AA, sub_10F8D2);
}

// Request 26: output 6; state 55 through the turning entry.
V60_ENTRY(sub_10F8C2) {
    output(0x10F8C2, 6);
    state(0x10F8C3, 55, e::ANIM_HIT_55);
    V60_JMP(0x10F8C5, sub_10F8D2);
}
