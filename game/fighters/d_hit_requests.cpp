// Fighter D's standing hit reactions: what the fighter does when a light
// hit reaches it. fighter_update calls the request's routine with r7's low
// byte = the hit's argument, r2 = the damage and r0 = the vitality left (0:
// the hit emptied it); each routine picks the reaction state with its
// script, shake and output pulse and enters it through the reaction-state
// setter, which returns to fighter_update. Argument bits 0-5 and 7 become
// the class; bit 6 picks the other script of a pair or turns the fighter.
// Requests 0-3, 5 and 9 that leave no vitality knock the fighter down.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_10CD4A);  // fighter_knock_down
V60_EXTERN(sub_10C8D6);  // request 2, below
V60_EXTERN(sub_10C9F1);  // fighter_set_reaction_state with output 4, below

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// An emptied vitality (r0 = 0) knocks the fighter down.
[[nodiscard]] bool vitality_left(uint32_t pc) {
    V60_I(pc, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_I(pc + 1, "BE 10CD4A", if (v60_e()) { sub_10CD4A(); return false; });
    return true;
}

// The player's output pulse: player_record.output_timer = frames.
void output(uint32_t pc, uint16_t frames) {
    V60_I(pc, "MOV.H #frames, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, frames));
}

// The standing reaction block: request 26 (0x10C9D2) runs on into
// fighter_set_reaction_state_unreachable (0x10C9E2), which branches past
// the output pulse of 0x10C9F1 into fighter_set_reaction_state (0x10C9F6).
void block_10C9D2(uint32_t entry) {
    if (entry == 0x10C9E2) goto L10C9E2;
    if (entry == 0x10C9F1) goto L10C9F1;
    if (entry == 0x10C9F6) goto L10C9F6;
    V60_I(0x10C9D2, "MOV.B #55, r1", v60_set8(cpu.r[1], 55));
    V60_I(0x10C9D3, "MOV.W #0x10E232, r10", cpu.r[10] = d::ANIM_HIT_55);
    output(0x10C9D4, 6);
L10C9E2:
    V60_I(0x10C9E2, "SET1 #7, r7", v60_set1_r(cpu.r[7], 7));
    V60_I(0x10C9E3, "CLR1 #6, r7", v60_clr1_r(cpu.r[7], 6));
    V60_B(0x10C9E4, BE, L10C9E6);
    V60_I(0x10C9E5, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L10C9E6:
    V60_BR(0x10C9E6, L10C9F6);
L10C9F1:
    output(0x10C9F1, 4);
L10C9F6:
    V60_I(0x10C9F6, "MOV.B r7, 112[r20]", mox_write8(own(OBJ_ACTION), uint8_t(cpu.r[7])));
    V60_I(0x10C9F7, "CLR1 #6, r7", v60_clr1_r(cpu.r[7], 6));
    V60_I(0x10C9F8, "MOV.B r7, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[7])));
    V60_I(0x10C9F9, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10C9FA, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x10C9FB, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10C9FC, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10C9FD, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10C9FE, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10C9FF, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_RET(0x10CA00);
}

// r1 = the state, r10 = the script, then the reaction state with output 4.
void reaction(uint32_t pc, uint8_t state, uint32_t anim) {
    V60_I(pc, "MOV.B #state, r1", v60_set8(cpu.r[1], state));
    V60_I(pc + 1, "MOV.W #anim, r10", cpu.r[10] = anim);
    V60_I(pc + 2, "BR 10C9F1", block_10C9D2(0x10C9F1));
}

// The shake, then as reaction().
void shaken_reaction(uint32_t pc, uint8_t shake, uint8_t state, uint32_t anim) {
    V60_I(pc, "MOV.B #shake, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), shake));
    reaction(pc + 1, state, anim);
}

// Requests 3 and 9 up to their bit-6 test: none left knocks down; the
// shake 8, r1 = the state, r10 = its script; r7's bit 6 tested.
[[nodiscard]] bool shaken_state(uint32_t pc, uint8_t state, uint32_t anim) {
    V60_HGO(vitality_left(pc));
    V60_I(pc + 2, "MOV.B #8, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 8));
    V60_I(pc + 3, "MOV.B #state, r1", v60_set8(cpu.r[1], state));
    V60_I(pc + 4, "MOV.W #anim, r10", cpu.r[10] = anim);
    V60_I(pc + 5, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    return true;
}

}  // namespace

// Requests 0 and 1: none left, or a class above 1, knocks down; class 1 goes on as request 2 with 0x10DDFE in r10; class 0: state 31, output 4.
V60_ENTRY(sub_10C8BA) {
    V60_GO(vitality_left(0x10C8BA));
    V60_I(0x10C8BC, "CMP.B #1, 114[r20]", v60_cmp8_m(own(OBJ_CLASS), 1));
    V60_I(0x10C8BD, "BH 10CD4A", if (v60_h()) return sub_10CD4A());
    V60_I(0x10C8BE, "MOV.W #0x10DDFE, r10", cpu.r[10] = d::ANIM_HIT_31);
    V60_I(0x10C8BF, "BE 10C8D6", if (v60_e()) return sub_10C8D6());
    V60_I(0x10C8C0, "MOV.B #31, r1", v60_set8(cpu.r[1], 31));
    V60_I(0x10C8C1, "BR 10C9F1", block_10C9D2(0x10C9F1));
}

// Request 2: none left knocks down; state 32 with the argument replaced by 2 (action and class 2), output 4; the script 0x10DE1E unless the argument's low four bits are 1, which keep r10 as it came. Changes r6.
V60_ENTRY(sub_10C8D6) {
    V60_GO(vitality_left(0x10C8D6));
    V60_I(0x10C8D8, "MOV.B #32, r1", v60_set8(cpu.r[1], 32));
    V60_I(0x10C8D9, "MOV.B r7, r6", v60_set8(cpu.r[6], uint8_t(cpu.r[7])));
    V60_I(0x10C8DA, "MOV.B #2, r7", v60_set8(cpu.r[7], 2));
    V60_I(0x10C8DB, "AND.B #15, r6", v60_and8_r(cpu.r[6], 15));
    V60_I(0x10C8DC, "CMP.B #1, r6", v60_cmp8(cpu.r[6], 1));
    V60_B(0x10C8DD, BE, L10C8DF);
    V60_I(0x10C8DE, "MOV.W #0x10DE1E, r10", cpu.r[10] = d::ANIM_HIT_32);
L10C8DF:
    V60_I(0x10C8DF, "BR 10C9F1", block_10C9D2(0x10C9F1));
}

// Request 3: none left knocks down; shake 8, state 33 (0x10DE3E, with argument bit 6 0x10DE84), output 4.
V60_ENTRY(sub_10C8F7) {
    V60_GO(shaken_state(0x10C8F7, 33, d::ANIM_HIT_33));
    V60_B(0x10C8FD, BE, L10C8FF);
    V60_I(0x10C8FE, "MOV.W #0x10DE84, r10", cpu.r[10] = d::ANIM_HIT_39);
L10C8FF:
    V60_I(0x10C8FF, "BR 10C9F1", block_10C9D2(0x10C9F1));
}

// Requests 4 and 31: untouchable 120, state 34 (0x10DE5E, with argument bit 6 0x10DEA4), output 4; the argument whole in action, without bit 6 in the class.
V60_ENTRY(sub_10C91B) {
    V60_I(0x10C91B, "MOV.B #120, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), UNTOUCHABLE_TIME));
    V60_I(0x10C91C, "MOV.B #34, r1", v60_set8(cpu.r[1], 34));
    V60_I(0x10C91D, "MOV.W #0x10DEA4, r10", cpu.r[10] = d::ANIM_HIT_34_ALT);
    V60_I(0x10C91E, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_I(0x10C91F, "BNE 10C9F1", if (v60_ne()) return sub_10C9F1());
    output(0x10C920, 4);
    V60_I(0x10C921, "MOV.W #0x10DE5E, r10", cpu.r[10] = d::ANIM_HIT_34);
    V60_I(0x10C922, "BR 10C9F6", block_10C9D2(0x10C9F6));
}

// Request 5: none left knocks down; state 35, output 4.
V60_ENTRY(sub_10C941) {
    V60_GO(vitality_left(0x10C941));
    reaction(0x10C943, 35, d::ANIM_HIT_35);
}

// Request 7: state 37, output 4.
V60_ENTRY(sub_10C953) { reaction(0x10C953, 37, d::ANIM_HIT_37); }
// Request 8: state 38, output 4.
V60_ENTRY(sub_10C961) { reaction(0x10C961, 38, d::ANIM_HIT_38); }

// Request 9: none left knocks down; shake 8, state 39 (0x10DE84, with argument bit 6 0x10DE3E), output 4.
V60_ENTRY(sub_10C96F) {
    V60_GO(shaken_state(0x10C96F, 39, d::ANIM_HIT_39));
    V60_B(0x10C975, BE, L10C977);
    V60_I(0x10C976, "MOV.W #0x10DE3E, r10", cpu.r[10] = d::ANIM_HIT_33);
L10C977:
    V60_I(0x10C977, "BR 10C9F1", block_10C9D2(0x10C9F1));
}

// Request 11: shake 12, state 41, output 4.
V60_ENTRY(sub_10C991) { shaken_reaction(0x10C991, 12, 41, d::ANIM_HIT_41); }
// Request 13: shake 12, state 43 with state 41's script, output 4.
V60_ENTRY(sub_10C9A3) { shaken_reaction(0x10C9A3, 12, 43, d::ANIM_HIT_41); }

// Requests 27 and -1: state 56, the palette id kept in the halfword +58, output 8, the flash counter +57 at 0; bit 7 set in action and class, bit 6 cleared (the fighter turned when it was set).
V60_ENTRY(sub_10C9B5) {
    V60_I(0x10C9B5, "MOV.B #56, r1", v60_set8(cpu.r[1], 56));
    V60_I(0x10C9B6, "MOV.W #0x10E1E4, r10", cpu.r[10] = d::ANIM_HIT_56);
    V60_I(0x10C9B7, "MOV.H 22[r20], 58[r20]", v60_move16(own(STATE_PARAM), own(OBJ_PALETTE_ID)));
    output(0x10C9B8, 8);
    V60_I(0x10C9B9, "MOV.B #0, 57[r20]", mox_write8(own(STATE_COUNTER), 0));
    V60_I(0x10C9BA, "BR 10C9E2", block_10C9D2(0x10C9E2));
}

// Request 26: state 55, output 6; bit 7 set in action and class, bit 6 cleared (the fighter turned when it was set).
V60_ENTRY(sub_10C9D2) { block_10C9D2(0x10C9D2); }

// fighter_set_reaction_state_unreachable: r7 bit 7 set, bit 6 cleared with the facing flipped when it was set, then fighter_set_reaction_state.
V60_ENTRY(sub_10C9E2) { block_10C9D2(0x10C9E2); }

// fighter_set_reaction_state with the output pulse of 4 frames first.
V60_ENTRY(sub_10C9F1) { block_10C9D2(0x10C9F1); }

// fighter_set_reaction_state: action = r7.b, class = r7.b without bit 6 (r7 keeps it cleared), animation r10, state r1.b, frame timer 1, frame index 0, r0 = 0, the x and depth speeds and targets 0.
V60_ENTRY(sub_10C9F6) { block_10C9D2(0x10C9F6); }
