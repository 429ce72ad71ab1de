// Fighter module B's hit requests: what the fighter does when another object
// has hit it. fighter_update calls the request's routine with r7's low byte
// = the hit's argument, r2 = the damage and r0 = the vitality left (0: the
// hit emptied it); each routine picks the reaction state with its script,
// speeds, shake and output pulse, and enters it through one of the shared
// reaction entries, returning to fighter_update. Argument bits 0-5 and 7
// become the class; bit 6 reverses the facing or picks the alternative
// script. The hits that leave no vitality knock the fighter back.
#include "game/fighters/fighter.h"
#include "game/scenes/scenes.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_06527B);  // stock drop
V60_EXTERN(sub_106B80);  // fighter_set_state_still
V60_EXTERN(sub_10681C);  // request 14, below
V60_EXTERN(sub_1063AB);  // request 2, below
V60_EXTERN(sub_1064B7);  // the reaction state, bit 7 set
V60_EXTERN(sub_1064C6);  // the reaction state, output 4
V60_EXTERN(sub_1064CB);  // fighter_set_reaction_state
V60_EXTERN(sub_1067D2);  // the drop-stock state, facing by bit 6
V60_EXTERN(sub_10689C);  // the drop-stock state, speeds stopped
V60_EXTERN(sub_1068A7);  // fighter_set_state_and_drop_stock
V60_EXTERN(sub_106717);  // the hard launch, below
V60_EXTERN(sub_106825);  // the knock-back, below
V60_EXTERN(sub_11C87B);  // overlay effect on a hit object
V60_EXTERN(sub_1318D7);  // sound request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// An emptied vitality (r0 = 0) knocks the fighter back as request 14.
[[nodiscard]] bool vitality_left(uint32_t pc) {
    V60_I(pc, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_I(pc + 1, "BE 10681C", if (v60_e()) { sub_10681C(); return false; });
    return true;
}

// r1 = the state, r10 = the script, then the reaction state with output 4.
void reaction(uint32_t pc, uint8_t state, uint32_t anim) {
    V60_I(pc, "MOV.B #state, r1", v60_set8(cpu.r[1], state));
    V60_I(pc + 1, "MOV.W #anim, r10", cpu.r[10] = anim);
    V60_JMP(pc + 2, sub_1064C6);
}

// The shake, then as reaction().
void shaken_reaction(uint32_t pc, uint8_t shake, uint8_t state, uint32_t anim) {
    V60_I(pc, "MOV.B #shake, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), shake));
    reaction(pc + 1, state, anim);
}

// Requests 3 and 9 up to their bit-6 test: none left knocks back; the
// shake 8, r1 = the state, r10 = its script; r7's bit 6 tested.
[[nodiscard]] bool shaken_state(uint32_t pc, uint8_t state, uint32_t anim) {
    V60_HGO(vitality_left(pc));
    V60_I(pc + 2, "MOV.B #8, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 8));
    V60_I(pc + 3, "MOV.B #state, r1", v60_set8(cpu.r[1], state));
    V60_I(pc + 4, "MOV.W #anim, r10", cpu.r[10] = anim);
    V60_I(pc + 5, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    return true;
}

// The player's output pulse: player_record.output_timer = frames.
void output(uint32_t pc, uint16_t frames) {
    V60_I(pc, "MOV.H #frames, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, frames));
}

// r15 = the attacker, the object in slot other_slot.
void attacker(uint32_t pc) {
    V60_I(pc, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(pc + 1, "MULU.W #160, r15", v60_mulu32_r(cpu.r[15], OBJECT_SLOT_SIZE));
    V60_I(pc + 2, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
}

}  // namespace

// Requests 0 and 1: none left, or a class above 1, knocks back; class 1 goes
// on as request 2 with 0x107E58 in r10; class 0: state 31, output 4.
V60_ENTRY(sub_10638F) {
    V60_GO(vitality_left(0x10638F));
    V60_I(0x106391, "CMP.B #1, 114[r20]", v60_cmp8_m(own(OBJ_CLASS), 1));
    V60_I(0x106392, "BH 10681C", if (v60_h()) return sub_10681C());
    V60_I(0x106393, "MOV.W #0x107E58, r10", cpu.r[10] = ANIM_HIT_31);
    V60_I(0x106394, "BE 1063AB", if (v60_e()) return sub_1063AB());
    V60_I(0x106395, "MOV.B #31, r1", v60_set8(cpu.r[1], 31));
    V60_JMP(0x106396, sub_1064C6);
}

// Request 2: none left knocks back; state 32 with the argument replaced by
// 2 (action and class 2), output 4; the script 0x107E78 unless the old
// argument's low four bits are 1, which keep r10 as it came. Changes r6.
V60_ENTRY(sub_1063AB) {
    V60_GO(vitality_left(0x1063AB));
    V60_I(0x1063AD, "MOV.B #32, r1", v60_set8(cpu.r[1], 32));
    V60_I(0x1063AE, "MOV.B r7, r6", v60_set8(cpu.r[6], uint8_t(cpu.r[7])));
    V60_I(0x1063AF, "MOV.B #2, r7", v60_set8(cpu.r[7], 2));
    V60_I(0x1063B0, "AND.B #15, r6", v60_and8_r(cpu.r[6], 15));
    V60_I(0x1063B1, "CMP.B #1, r6", v60_cmp8(cpu.r[6], 1));
    V60_B(0x1063B2, BE, L1063B4);
    V60_I(0x1063B3, "MOV.W #0x107E78, r10", cpu.r[10] = ANIM_HIT_32);
L1063B4:
    V60_JMP(0x1063B4, sub_1064C6);
}

// Request 3: none left knocks back; shake 8, state 33 (0x107E98, with bit
// 6 0x107EDE), output 4.
V60_ENTRY(sub_1063CC) {
    V60_GO(shaken_state(0x1063CC, 33, ANIM_HIT_33));
    V60_B(0x1063D2, BE, L1063D4);
    V60_I(0x1063D3, "MOV.W #0x107EDE, r10", cpu.r[10] = ANIM_HIT_39);
L1063D4:
    V60_JMP(0x1063D4, sub_1064C6);
}

// Requests 4 and 31: untouchable 120, state 34 (0x107EB8, with bit 6
// 0x107EFE), output 4; the argument kept whole in action, without bit 6 in
// the class; the facing kept.
V60_ENTRY(sub_1063F0) {
    V60_I(0x1063F0, "MOV.B #120, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), UNTOUCHABLE_TIME));
    V60_I(0x1063F1, "MOV.B #34, r1", v60_set8(cpu.r[1], 34));
    V60_I(0x1063F2, "MOV.W #0x107EFE, r10", cpu.r[10] = ANIM_HIT_34_ALT);
    V60_I(0x1063F3, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_I(0x1063F4, "BNE 1064C6", if (v60_ne()) return sub_1064C6());
    output(0x1063F5, 4);
    V60_I(0x1063F6, "MOV.W #0x107EB8, r10", cpu.r[10] = ANIM_HIT_34);
    V60_JMP(0x1063F7, sub_1064CB);
}

// Request 5: none left knocks back; state 35, output 4.
V60_ENTRY(sub_106416) {
    V60_GO(vitality_left(0x106416));
    reaction(0x106418, 35, ANIM_HIT_35);
}

// Request 7: state 37, output 4.
V60_ENTRY(sub_106428) { reaction(0x106428, 37, ANIM_HIT_37); }
// Request 8: state 38, output 4.
V60_ENTRY(sub_106436) { reaction(0x106436, 38, ANIM_HIT_38); }

// Request 9: none left knocks back; shake 8, state 39 (0x107EDE, with bit
// 6 0x107E98), output 4.
V60_ENTRY(sub_106444) {
    V60_GO(shaken_state(0x106444, 39, ANIM_HIT_39));
    V60_B(0x10644A, BE, L10644C);
    V60_I(0x10644B, "MOV.W #0x107E98, r10", cpu.r[10] = ANIM_HIT_33);
L10644C:
    V60_JMP(0x10644C, sub_1064C6);
}

// Request 11: shake 12, state 41, output 4.
V60_ENTRY(sub_106466) { shaken_reaction(0x106466, 12, 41, ANIM_HIT_41); }
// Request 13: shake 12, state 43 with state 41's script, output 4.
V60_ENTRY(sub_106478) { shaken_reaction(0x106478, 12, 43, ANIM_HIT_41); }

// Requests 27 and -1: output 8, the palette id kept in the state parameter
// halfword (+58, +59), state counter 0; state 56 with bit 7 set in action
// and class, bit 6 cleared (the facing reversed when it was set).
V60_ENTRY(sub_10648A) {
    output(0x10648A, 8);
    V60_I(0x10648B, "MOV.H 22[r20], 58[r20]", v60_move16(own(STATE_PARAM), own(OBJ_PALETTE_ID)));
    V60_I(0x10648C, "MOV.B #0, 57[r20]", mox_write8(own(STATE_COUNTER), 0));
    V60_I(0x10648D, "MOV.B #56, r1", v60_set8(cpu.r[1], 56));
    V60_I(0x10648E, "MOV.W #0x10827C, r10", cpu.r[10] = ANIM_HIT_56);
    V60_JMP(0x10648F, sub_1064B7);
}

// Request 26: output 6; state 55 with bit 7 set in action and class, bit 6
// cleared (the facing reversed when it was set).
V60_ENTRY(sub_1064A7) {
    output(0x1064A7, 6);
    V60_I(0x1064A8, "MOV.B #55, r1", v60_set8(cpu.r[1], 55));
    V60_I(0x1064A9, "MOV.W #0x108290, r10", cpu.r[10] = ANIM_HIT_55);
    V60_JMP(0x1064AA, sub_1064B7);
}

// Request 6, the launch: output 8, the facing reversed on argument bit 6,
// state 36 in the air (contact bit 0 cleared on the long) rising at 1280
// with the depth speeds stopped. Damage below 12: x speed and target -448,
// +448 facing mirrored, through fighter_set_state_and_drop_stock; 12 or
// more: a player attacker's own output pulsed 6 frames (none for other
// attackers: their slot numbers name no player record), then the hard
// launch. Changes r0-r3, r10, r11 and r19 (the stock drop).
V60_ENTRY(sub_106640) {
    output(0x106640, 8);
    V60_I(0x106641, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x106642, BE, L106644);
    V60_I(0x106643, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L106644:
    V60_I(0x106644, "MOV.B #36, r1", v60_set8(cpu.r[1], 36));
    V60_I(0x106645, "MOV.W #0x107F38, r10", cpu.r[10] = ANIM_LAUNCH);
    V60_I(0x106646, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x106647, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x106648, "MOV.H #0xFB00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFB00));
    V60_I(0x106649, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
    V60_I(0x10664A, "MOV.H #0xFE40, r3", v60_set16(cpu.r[3], 0xFE40));
    V60_I(0x10664B, "CMP.B #12, r2", v60_cmp8(cpu.r[2], 12));
    V60_B(0x10664C, BNL, L106653);
    V60_I(0x10664D, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x10664E, BE, L106650);
    V60_I(0x10664F, "NEG.H r3, r3", v60_neg16_r(cpu.r[3], cpu.r[3]));
L106650:
    V60_I(0x106650, "MOV.H r3, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[3])));
    V60_I(0x106651, "MOV.H r3, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[3])));
    V60_JMP(0x106652, sub_1068A7);
L106653:
    // Only the player objects (slots 0-7) have player records at 0x20B400 +
    // 128 x slot; for any other attacker the halfword lies in other globals.
    V60_I(0x106653, "CMP.B #8, 129[r20]", v60_cmp8_m(own(OBJ_OTHER_SLOT), 8));
    V60_B(0x106654, BNL, L106658);
    V60_I(0x106655, "MOVZ.BW 129[r20], r3", cpu.r[3] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x106656, "SHL.W #7, r3", v60_shl32_r(cpu.r[3], 7));
    V60_I(0x106657, "MOV.H #6, 0x20B448[r3]", mox_write16(PLAYER_RECORDS + PLAYER_OUTPUT_TIMER + cpu.r[3], 6));
L106658:
    V60_JMP(0x106658, sub_106717);
}

// Request 32, the blast: sound 248, state 44 in the air rising at 1280 with
// output 16 and the depth speeds stopped, r15 = the attacker; facing right
// (orient 8) on stage 23 or with game_flags bit 7 (tested on the long),
// else left (orient 0) but in section state 5, where it flies right unless
// its x is below the attacker's x + layer 0's scroll x (16-bit, unsigned);
// then the hard launch. Changes r0-r3, r10, r11, r15 and r19.
V60_ENTRY(sub_10668E) {
    V60_I(0x10668E, "MOV.B #248, r0", v60_set8(cpu.r[0], BLAST_SOUND));
    V60_CALL(0x10668F, 0x106690, sub_1318D7);
    V60_I(0x106690, "MOV.B #44, r1", v60_set8(cpu.r[1], 44));
    V60_I(0x106691, "MOV.W #0x108050, r10", cpu.r[10] = ANIM_KNOCK_BACK);
    V60_I(0x106692, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
    output(0x106693, 16);
    V60_I(0x106694, "MOV.H #0xFB00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFB00));
    V60_I(0x106695, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x106696, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    attacker(0x106697);
    V60_I(0x10669A, "MOV.B #8, 62[r20]", mox_write8(own(OBJ_ORIENT), 8));
    V60_I(0x10669B, "CMP.B #23, 0x2C91[r25]", v60_cmp8_m(STAGE_NUMBER, 23));
    V60_B(0x10669C, BE, L1066A6);
    V60_I(0x10669D, "TEST1 #7, 0x2C03[r25]", v60_test1(GAME_FLAGS, 7));
    V60_B(0x10669E, BNE, L1066A6);
    V60_I(0x10669F, "CMP.B #5, 0x2D2F[r25]", v60_cmp8_m(SECTION_STATE, 5));
    V60_B(0x1066A0, BNE, L1066A5);
    V60_I(0x1066A1, "MOV.H 32[r15], r2", v60_set16(cpu.r[2], mox_read16(cpu.r[15] + OBJ_X_INT)));
    V60_I(0x1066A2, "ADD.H 0x2E10[r25], r2", v60_add16_r(cpu.r[2], mox_read16(scenes::LAYER_SCROLL_NOW)));
    V60_I(0x1066A3, "CMP.H r2, 32[r20]", v60_cmp16(mox_read16(own(OBJ_X_INT)), cpu.r[2]));
    V60_B(0x1066A4, BNL, L1066A6);
L1066A5:
    V60_I(0x1066A5, "MOV.B #0, 62[r20]", mox_write8(own(OBJ_ORIENT), 0));
L1066A6:
    V60_JMP(0x1066A6, sub_106717);
}

// The hard launch: x speed and target -640 and x 32 pixels less (both the
// other way with the facing mirrored, tested on the long), 40 pixels up,
// then fighter_set_state_and_drop_stock with the caller's r1, r10 and r0.
// Changes r2, r3 and what the stock drop changes.
V60_ENTRY(sub_106717) {
    V60_I(0x106717, "MOV.H #0xFD80, r3", v60_set16(cpu.r[3], 0xFD80));
    V60_I(0x106718, "MOV.H #0xFFE0, r2", v60_set16(cpu.r[2], 0xFFE0));
    V60_I(0x106719, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x10671A, BE, L10671D);
    V60_I(0x10671B, "NEG.H r3, r3", v60_neg16_r(cpu.r[3], cpu.r[3]));
    V60_I(0x10671C, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L10671D:
    V60_I(0x10671D, "MOV.H r3, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[3])));
    V60_I(0x10671E, "MOV.H r3, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[3])));
    V60_I(0x10671F, "ADD.H r2, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[2]));
    V60_I(0x106720, "SUB.H #40, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), 40));
    V60_JMP(0x106721, sub_1068A7);
}

// Request 10: output 4, state 40 (0x107F98, with bit 6 0x107FCA) stood
// still with the first frame timer 3, then the stock drop.
V60_ENTRY(sub_106743) {
    output(0x106743, 4);
    V60_I(0x106744, "MOV.B #40, r1", v60_set8(cpu.r[1], 40));
    V60_I(0x106745, "MOV.W #0x107F98, r10", cpu.r[10] = ANIM_HIT_40);
    V60_I(0x106746, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x106747, BE, L106749);
    V60_I(0x106748, "MOV.W #0x107FCA, r10", cpu.r[10] = ANIM_HIT_40_ALT);
L106749:
    V60_I(0x106749, "MOV.B #3, r2", v60_set8(cpu.r[2], 3));
    V60_CALL(0x10674A, 0x10674B, sub_106B80);
    V60_JMP(0x10674B, sub_06527B);
}

// Request 15: output 4, state 45 with the speeds stopped, the facing
// reversed on argument bit 6.
V60_ENTRY(sub_1067AA) {
    output(0x1067AA, 4);
    V60_I(0x1067AB, "MOV.B #45, r1", v60_set8(cpu.r[1], 45));
    V60_I(0x1067AC, "MOV.W #0x108072, r10", cpu.r[10] = ANIM_HIT_45);
    V60_JMP(0x1067AD, sub_1067D2);
}

// Request 12: output 8, shake 16, state 42 with the speeds stopped, the
// facing reversed on argument bit 6.
V60_ENTRY(sub_1067BC) {
    output(0x1067BC, 8);
    V60_I(0x1067BD, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 16));
    V60_I(0x1067BE, "MOV.B #42, r1", v60_set8(cpu.r[1], 42));
    V60_I(0x1067BF, "MOV.W #0x10801E, r10", cpu.r[10] = ANIM_SLUMP);
    V60_JMP(0x1067C0, sub_1067D2);
}

// Request 18: the countdown 62 in the state parameter, action 0, state 52
// stood still with the first frame timer 16.
V60_ENTRY(sub_1067DF) {
    V60_I(0x1067DF, "MOV.B #62, 58[r20]", mox_write8(own(STATE_PARAM), 62));
    V60_I(0x1067E0, "MOV.B #0, 112[r20]", mox_write8(own(OBJ_ACTION), 0));
    V60_I(0x1067E1, "MOV.B #52, r1", v60_set8(cpu.r[1], 52));
    V60_I(0x1067E2, "MOV.W #0x10822A, r10", cpu.r[10] = ANIM_HIT_52);
    V60_I(0x1067E3, "MOV.B #16, r2", v60_set8(cpu.r[2], 16));
    V60_JMP(0x1067E4, sub_106B80);
}

// Requests 28 and 30: output 6, the overlay effect of entry 0 on the
// fighter (none while it is in state 57 already), then state 57 knocked
// back. Changes r6, r7, r10, r11, r19 and what the knock-back changes.
V60_ENTRY(sub_106808) {
    output(0x106808, 6);
    V60_I(0x106809, "MOV.W #0, r7", cpu.r[7] = 0);
    V60_CALL(0x10680A, 0x10680B, sub_11C87B);
    V60_I(0x10680B, "MOV.B #57, r1", v60_set8(cpu.r[1], 57));
    V60_JMP(0x10680C, sub_106825);
}

// Requests 14, 17 and 29: output 4, state 44 knocked back. Also called by
// the reaction states that end in a knock-back.
V60_ENTRY(sub_10681C) {
    output(0x10681C, 4);
    V60_I(0x10681D, "MOV.B #44, r1", v60_set8(cpu.r[1], 44));
    V60_JMP(0x10681E, sub_106825);
}

// The knock-back into state r1: x speed and target -384 (+384 facing
// mirrored, tested on the long), the facing reversed and the speed with it
// when action bit 6 is set (tested on the long); rising at 1024 in the air
// (contact bit 0 cleared on the long) with the depth speeds stopped, action
// 0, the script 0x108050, then fighter_set_state_and_drop_stock from frame
// 0. Changes r0, r2, r10 and what the stock drop changes.
V60_ENTRY(sub_106825) {
    V60_I(0x106825, "MOV.H #0xFE80, r2", v60_set16(cpu.r[2], 0xFE80));
    V60_I(0x106826, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x106827, BE, L106829);
    V60_I(0x106828, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L106829:
    V60_I(0x106829, "TEST1 #6, 112[r20]", v60_test1(own(OBJ_ACTION), 6));
    V60_B(0x10682A, BE, L10682D);
    V60_I(0x10682B, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_I(0x10682C, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L10682D:
    V60_I(0x10682D, "MOV.H r2, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[2])));
    V60_I(0x10682E, "MOV.H r2, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[2])));
    V60_I(0x10682F, "MOV.H #0xFC00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFC00));
    V60_I(0x106830, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x106831, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x106832, "MOV.W #0x108050, r10", cpu.r[10] = ANIM_KNOCK_BACK);
    V60_I(0x106833, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
    V60_I(0x106834, "MOV.B r0, 112[r20]", mox_write8(own(OBJ_ACTION), uint8_t(cpu.r[0])));
    V60_JMP(0x106835, sub_1068A7);
}

// Request 16: output 8, shake 32, state 53 with the speeds stopped.
V60_ENTRY(sub_106886) {
    output(0x106886, 8);
    V60_I(0x106887, "MOV.B #32, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 32));
    V60_I(0x106888, "MOV.B #53, r1", v60_set8(cpu.r[1], 53));
    V60_I(0x106889, "MOV.W #0x108256, r10", cpu.r[10] = ANIM_HIT_53);
    V60_JMP(0x10688A, sub_10689C);
}
