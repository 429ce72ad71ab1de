// Fighter module C's light hit requests: fighter_update calls the request's
// routine with r7's low byte = the hit's argument, r2 = the damage and r0 =
// the vitality left (0: the hit emptied it). Each picks the reaction state
// with its script, shake and output pulse and enters it through
// fighter_set_reaction_state, which returns to fighter_update; requests
// 1-3, 5 and 9 that leave no vitality are knocked up as request 14 instead.
// Argument bit 6 picks the second script of requests 3 and 9 (and of 4 and
// 31); requests 26 and 27 (and -1) take the fighter out of the contact
// scans with bit 7 and turn it on bit 6.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_109A0C);  // fighter_set_reaction_state
V60_EXTERN(sub_109D32);  // request 14's knock-up
V60_EXTERN(sub_1098EC);  // request 2, below
V60_EXTERN(sub_109A07);  // fighter_set_reaction_state with the output pulse, below

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// No vitality left (r0 = 0) goes on as request 14.
[[nodiscard]] bool vitality_left(uint32_t pc) {
    V60_I(pc, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_I(pc + 1, "BE 109D32", if (v60_e()) { sub_109D32(); return false; });
    return true;
}

// The player's output pulse: player_record.output_pulse = frames.
void output(uint32_t pc, uint16_t frames) {
    V60_I(pc, "MOV.H #frames, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, frames));
}

// r1 = the state, r10 = its script.
void state(uint32_t pc, uint8_t number, uint32_t anim) {
    V60_I(pc, "MOV.B #number, r1", v60_set8(cpu.r[1], number));
    V60_I(pc + 1, "MOV.W #anim, r10", cpu.r[10] = anim);
}

// Requests 3 and 9: none left goes on as request 14; shake 8, the state
// and its script, the second script with r7's bit 6; then the reaction
// with output 4.
void shaken_pair(uint32_t pc, uint8_t number, uint32_t anim, uint32_t turned) {
    V60_GO(vitality_left(pc));
    V60_I(pc + 2, "MOV.B #8, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), c::HIT_SHAKE_LIGHT));
    state(pc + 3, number, anim);
    V60_I(pc + 5, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_I(pc + 6, "BE pc + 8", if (v60_e()) goto plain);
    V60_I(pc + 7, "MOV.W #turned, r10", cpu.r[10] = turned);
plain:
    V60_JMP(pc + 8, sub_109A07);
}

// Requests 11 and 13: the state and its script, shake 12, the reaction
// with output 4.
void shaken(uint32_t pc, uint8_t number) {
    state(pc, number, c::ANIM_HIT_41);
    V60_I(pc + 2, "MOV.B #12, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), c::HIT_SHAKE_HEAVY));
    V60_JMP(pc + 3, sub_109A07);
}

// Requests 27 (0x1099CB) and 26 (0x1099E8), then
// fighter_set_reaction_state_exempt (0x1099F8), which branches past
// 0x109A07's output pulse into fighter_set_reaction_state; 0x109A07 runs on
// into it.
void block_1099CB(uint32_t entry) {
    if (entry == 0x1099E8) goto L1099E8;
    if (entry == 0x1099F8) goto L1099F8;
    if (entry == 0x109A07) goto L109A07;
    state(0x1099CB, 56, c::ANIM_RECOLOURED);
    V60_I(0x1099CD, "MOV.H 22[r20], 58[r20]", v60_move16(own(STATE_PARAM), own(OBJ_PALETTE_ID)));
    output(0x1099CE, c::THROWN_OUTPUT);
    V60_I(0x1099CF, "MOV.B #0, 57[r20]", mox_write8(own(STATE_COUNTER), 0));
    V60_BR(0x1099D0, L1099F8);
L1099E8:
    state(0x1099E8, 55, c::ANIM_PINNED);
    output(0x1099EA, c::PINNED_OUTPUT);
L1099F8:
    V60_I(0x1099F8, "SET1 #7, r7", v60_set1_r(cpu.r[7], 7));
    V60_I(0x1099F9, "CLR1 #6, r7", v60_clr1_r(cpu.r[7], 6));
    V60_B(0x1099FA, BE, L1099FC);
    V60_I(0x1099FB, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L1099FC:
    V60_JMP(0x1099FC, sub_109A0C);
L109A07:
    output(0x109A07, c::HIT_OUTPUT);
    // On into fighter_set_reaction_state, right behind.
    sub_109A0C();
}

}  // namespace

// Requests 0 and 1: none left, or a class above 1, goes on as request 14; class 1 goes on as request 2 with 0x10AFD2 in r10; class 0: state 31, output 4.
V60_ENTRY(sub_1098D0) {
    V60_GO(vitality_left(0x1098D0));
    V60_I(0x1098D2, "CMP.B #1, 114[r20]", v60_cmp8_m(own(OBJ_CLASS), 1));
    V60_I(0x1098D3, "BH 109D32", if (v60_h()) return sub_109D32());
    V60_I(0x1098D4, "MOV.W #0x10AFD2, r10", cpu.r[10] = c::ANIM_HIT_31);
    V60_I(0x1098D5, "BE 1098EC", if (v60_e()) return sub_1098EC());
    V60_I(0x1098D6, "MOV.B #31, r1", v60_set8(cpu.r[1], 31));
    V60_JMP(0x1098D7, sub_109A07);
}

// Request 2: none left goes on as request 14; state 32 with the argument replaced by 2 (action and class 2), output 4; the script 0x10AFF2 unless the argument's low four bits are 1, which keep r10 as it came. Changes r6.
V60_ENTRY(sub_1098EC) {
    V60_GO(vitality_left(0x1098EC));
    V60_I(0x1098EE, "MOV.B #32, r1", v60_set8(cpu.r[1], 32));
    V60_I(0x1098EF, "MOV.B r7, r6", v60_set8(cpu.r[6], uint8_t(cpu.r[7])));
    V60_I(0x1098F0, "MOV.B #2, r7", v60_set8(cpu.r[7], 2));
    V60_I(0x1098F1, "AND.B #15, r6", v60_and8_r(cpu.r[6], 15));
    V60_I(0x1098F2, "CMP.B #1, r6", v60_cmp8(cpu.r[6], 1));
    V60_B(0x1098F3, BE, L1098F5);
    V60_I(0x1098F4, "MOV.W #0x10AFF2, r10", cpu.r[10] = c::ANIM_HIT_32);
L1098F5:
    V60_JMP(0x1098F5, sub_109A07);
}

// Request 3: none left goes on as request 14; shake 8, state 33 (0x10B012, with argument bit 6 0x10B057), output 4.
V60_ENTRY(sub_10990D) { shaken_pair(0x10990D, 33, c::ANIM_HIT_33, c::ANIM_HIT_33_TURNED); }

// Requests 4 and 31: untouchable 120, state 34 (0x10B031, with argument bit 6 0x10B078), output 4; the argument whole in action, without bit 6 in the class.
V60_ENTRY(sub_109931) {
    V60_I(0x109931, "MOV.B #120, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), UNTOUCHABLE_TIME));
    state(0x109932, 34, c::ANIM_HIT_34_TURNED);
    V60_I(0x109934, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x109935, BNE, L109937);
    V60_I(0x109936, "MOV.W #0x10B031, r10", cpu.r[10] = c::ANIM_HIT_34);
L109937:
    output(0x109937, c::HIT_OUTPUT);
    V60_JMP(0x109938, sub_109A0C);
}

// Request 5: none left goes on as request 14; state 35, output 4.
V60_ENTRY(sub_109957) {
    V60_GO(vitality_left(0x109957));
    state(0x109959, 35, c::ANIM_HIT_35);
    V60_JMP(0x10995B, sub_109A07);
}

// Request 7: state 37, output 4.
V60_ENTRY(sub_109969) {
    state(0x109969, 37, c::ANIM_HIT_37);
    V60_JMP(0x10996B, sub_109A07);
}

// Request 8: state 38, output 4.
V60_ENTRY(sub_109977) {
    state(0x109977, 38, c::ANIM_HIT_38);
    V60_JMP(0x109979, sub_109A07);
}

// Request 9: none left goes on as request 14; shake 8, state 39 (0x10B112, with argument bit 6 0x10B164), output 4.
V60_ENTRY(sub_109985) { shaken_pair(0x109985, 39, c::ANIM_HIT_39, c::ANIM_HIT_39_TURNED); }

// Request 11: state 41, shake 12, output 4.
V60_ENTRY(sub_1099A7) { shaken(0x1099A7, 41); }
// Request 13: state 43 with state 41's script, shake 12, output 4.
V60_ENTRY(sub_1099B9) { shaken(0x1099B9, 43); }

// Requests 27 and -1: state 56, the palette id kept in the halfword +58, output 8, the recolour counter +57 at 0; bit 7 set in action and class, bit 6 cleared (the fighter turned when it was set).
V60_ENTRY(sub_1099CB) { block_1099CB(0x1099CB); }
// Request 26: state 55, output 6; bit 7 set in action and class, bit 6 cleared (the fighter turned when it was set).
V60_ENTRY(sub_1099E8) { block_1099CB(0x1099E8); }
// fighter_set_reaction_state_exempt: r7 bit 7 set, bit 6 cleared with the facing flipped when it was set, then fighter_set_reaction_state; the output pulse untouched.
V60_ENTRY(sub_1099F8) { block_1099CB(0x1099F8); }
// fighter_set_reaction_state with the output pulse of 4 frames first.
V60_ENTRY(sub_109A07) { block_1099CB(0x109A07); }
