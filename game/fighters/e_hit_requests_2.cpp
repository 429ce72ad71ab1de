// Fighter module E's hit requests that throw the fighter off its feet or
// stop it where it stands: the launch (request 6), the blast (32), the
// strong push both share, the hold still with its stock drop (10), the
// collapses (12, 15, 16) with the reversal on argument bit 6 before the
// stop, the 62-frame hold (18), the overlay effect (28, 30) and the
// knock-down (14, 17, 29, and every hit that leaves no vitality), which
// pushes the fighter back into the air. Each ends in a state setter that
// returns to fighter_update.
#include "game/fighters/fighter_e.h"
#include "game/scenes/scenes.h"
#include "runtime/kit.h"

using namespace fighters;
namespace e = fighters::e;

V60_EXTERN(sub_06527B);  // stock drop
V60_EXTERN(sub_10FB35);  // the strong push, below
V60_EXTERN(sub_10FBF4);  // the reversal on bit 6, then the stop, below
V60_EXTERN(sub_10FC47);  // the knock-down into state r1, below
V60_EXTERN(sub_10FCC1);  // the stop, then fighter_set_state_and_drop_stock
V60_EXTERN(sub_10FCCC);  // fighter_set_state_and_drop_stock
V60_EXTERN(sub_10FF2D);  // fighter_set_state_still
V60_EXTERN(sub_11C87B);  // overlay effect on a hit object
V60_EXTERN(sub_1318D7);  // sound request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

void output(uint32_t pc, uint16_t frames) {
    V60_I(pc, "MOV.H #frames, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, frames));
}

void state(uint32_t pc, uint8_t number, uint32_t anim) {
    V60_I(pc, "MOV.B #number, r1", v60_set8(cpu.r[1], number));
    V60_I(pc + 1, "MOV.W #anim, r10", cpu.r[10] = anim);
}

// r0 = 0, the depth speeds with their target stopped.
void depth_stopped(uint32_t pc) {
    V60_I(pc, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(pc + 1, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
}

}  // namespace

// Request 6, the launch: output 8, the facing reversed on argument bit 6,
// state 36 in the air (contact bit 0 cleared on the long) rising at 1280
// with the depth speeds stopped. Damage below 12: x speed and target -448,
// +448 facing left (tested on the long), then
// fighter_set_state_and_drop_stock; 12 or more: a player attacker's output
// pulsed 6 frames (none for any other attacker, whose slot number names no
// player record), then the strong push. Changes r0-r3, r10 and what the
// stock drop changes.
V60_ENTRY(sub_10FA5E) {
    output(0x10FA5E, 8);
    V60_I(0x10FA5F, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x10FA60, BE, L10FA62);
    V60_I(0x10FA61, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L10FA62:
    state(0x10FA62, 36, e::ANIM_LAUNCH);
    depth_stopped(0x10FA64);
    V60_I(0x10FA66, "MOV.H #0xFB00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), e::LAUNCH_RISE));
    V60_I(0x10FA67, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
    V60_I(0x10FA68, "MOV.H #0xFE40, r3", v60_set16(cpu.r[3], e::LAUNCH_SPEED));
    V60_I(0x10FA69, "CMP.B #12, r2", v60_cmp8(cpu.r[2], e::STRONG_DAMAGE));
    V60_B(0x10FA6A, BNL, L10FA71);
    V60_I(0x10FA6B, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x10FA6C, BE, L10FA6E);
    V60_I(0x10FA6D, "NEG.H r3, r3", v60_neg16_r(cpu.r[3], cpu.r[3]));
L10FA6E:
    V60_I(0x10FA6E, "MOV.H r3, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[3])));
    V60_I(0x10FA6F, "MOV.H r3, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[3])));
    V60_JMP(0x10FA70, sub_10FCCC);
L10FA71:
    // Only the player objects (slots 0-7) have player records at 0x20B400 +
    // 128 x slot; for any other attacker the halfword lies in other globals.
    V60_I(0x10FA71, "CMP.B #8, 129[r20]", v60_cmp8_m(own(OBJ_OTHER_SLOT), 8));
    V60_B(0x10FA72, BNL, L10FA76);
    V60_I(0x10FA73, "MOVZ.BW 129[r20], r3", cpu.r[3] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x10FA74, "SHL.W #7, r3", v60_shl32_r(cpu.r[3], 7));
    V60_I(0x10FA75, "MOV.H #6, 0x20B448[r3]",
          mox_write16(PLAYER_RECORDS + PLAYER_OUTPUT_TIMER + cpu.r[3], e::ATTACKER_OUTPUT));
L10FA76:
    V60_JMP(0x10FA76, sub_10FB35);
}

// Request 32, the blast: sound 248, state 44 in the air rising at 1280 with
// output 16 and the depth speeds stopped, r15 = the attacker; facing right
// (orient 8) on stage 23 or with game_flags bit 7 (tested on the long),
// else left (orient 0) but in section state 5, where it stays right unless
// its x is below the attacker's x + layer 0's scroll x (16-bit, unsigned);
// then the strong push. Changes r0-r3, r10, r15 and what the stock drop
// changes.
V60_ENTRY(sub_10FAAC) {
    V60_I(0x10FAAC, "MOV.B #248, r0", v60_set8(cpu.r[0], BLAST_SOUND));
    V60_CALL(0x10FAAD, 0x10FAAE, sub_1318D7);
    state(0x10FAAE, e::STATE_KNOCK_BACK, e::ANIM_KNOCK_BACK);
    V60_I(0x10FAB0, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
    output(0x10FAB1, 16);
    V60_I(0x10FAB2, "MOV.H #0xFB00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), e::LAUNCH_RISE));
    depth_stopped(0x10FAB3);
    V60_I(0x10FAB5, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x10FAB6, "MULU.W #160, r15", v60_mulu32_r(cpu.r[15], OBJECT_SLOT_SIZE));
    V60_I(0x10FAB7, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
    V60_I(0x10FAB8, "MOV.B #8, 62[r20]", mox_write8(own(OBJ_ORIENT), 8));
    V60_I(0x10FAB9, "CMP.B #23, 0x2C91[r25]", v60_cmp8_m(STAGE_NUMBER, 23));
    V60_B(0x10FABA, BE, L10FAC4);
    V60_I(0x10FABB, "TEST1 #7, 0x2C03[r25]", v60_test1(GAME_FLAGS, 7));
    V60_B(0x10FABC, BNE, L10FAC4);
    V60_I(0x10FABD, "CMP.B #5, 0x2D2F[r25]", v60_cmp8_m(SECTION_STATE, 5));
    V60_B(0x10FABE, BNE, L10FAC3);
    V60_I(0x10FABF, "MOV.H 32[r15], r2", v60_set16(cpu.r[2], mox_read16(cpu.r[15] + OBJ_X_INT)));
    V60_I(0x10FAC0, "ADD.H 0x2E10[r25], r2", v60_add16_r(cpu.r[2], mox_read16(scenes::LAYER_SCROLL_NOW)));
    V60_I(0x10FAC1, "CMP.H r2, 32[r20]", v60_cmp16(mox_read16(own(OBJ_X_INT)), cpu.r[2]));
    V60_B(0x10FAC2, BNL, L10FAC4);
L10FAC3:
    V60_I(0x10FAC3, "MOV.B #0, 62[r20]", mox_write8(own(OBJ_ORIENT), 0));
L10FAC4:
    V60_JMP(0x10FAC4, sub_10FB35);
}

// The strong push: x speed and target -640 and x 32 pixels less (both the
// other way facing left, tested on the long), 40 pixels up at once, then
// fighter_set_state_and_drop_stock with the caller's r1, r10 and r0.
// Changes r2, r3 and what the stock drop changes.
V60_ENTRY(sub_10FB35) {
    V60_I(0x10FB35, "MOV.H #0xFD80, r3", v60_set16(cpu.r[3], e::PUSH_SPEED));
    V60_I(0x10FB36, "MOV.H #0xFFE0, r2", v60_set16(cpu.r[2], e::PUSH_SHIFT));
    V60_I(0x10FB37, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x10FB38, BE, L10FB3B);
    V60_I(0x10FB39, "NEG.H r3, r3", v60_neg16_r(cpu.r[3], cpu.r[3]));
    V60_I(0x10FB3A, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L10FB3B:
    V60_I(0x10FB3B, "MOV.H r3, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[3])));
    V60_I(0x10FB3C, "MOV.H r3, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[3])));
    V60_I(0x10FB3D, "ADD.H r2, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[2]));
    V60_I(0x10FB3E, "SUB.H #40, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), e::PUSH_RAISE));
    V60_JMP(0x10FB3F, sub_10FCCC);
}

// Request 10: state 40 (0x111098, with bit 6 0x1110D0), output 4, stood
// still with the first frame timer 3, then the stock drop.
V60_ENTRY(sub_10FB61) {
    V60_I(0x10FB61, "MOV.B #40, r1", v60_set8(cpu.r[1], 40));
    output(0x10FB62, 4);
    V60_I(0x10FB63, "MOV.B #3, r2", v60_set8(cpu.r[2], 3));
    V60_I(0x10FB64, "MOV.W #0x111098, r10", cpu.r[10] = e::ANIM_HIT_40);
    V60_I(0x10FB65, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x10FB66, BE, L10FB68);
    V60_I(0x10FB67, "MOV.W #0x1110D0, r10", cpu.r[10] = e::ANIM_HIT_40_ALT);
L10FB68:
    V60_CALL(0x10FB68, 0x10FB69, sub_10FF2D);
    V60_JMP(0x10FB69, sub_06527B);
}

// Request 15: output 4, state 45, the facing reversed on argument bit 6,
// the speeds stopped.
V60_ENTRY(sub_10FBCC) {
    output(0x10FBCC, 4);
    state(0x10FBCD, 45, e::ANIM_HIT_45);
    V60_JMP(0x10FBCF, sub_10FBF4);
}

// Request 12: output 8, shake 16, state 42, the facing reversed on argument
// bit 6, the speeds stopped.
V60_ENTRY(sub_10FBDE) {
    output(0x10FBDE, 8);
    V60_I(0x10FBDF, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 16));
    state(0x10FBE0, 42, e::ANIM_SLUMP);
    V60_JMP(0x10FBE2, sub_10FBF4);
}

// The facing reversed when r7's bit 6 is set, then the stop into
// fighter_set_state_and_drop_stock with r1 and r10 as given. Changes r0.
V60_ENTRY(sub_10FBF4) {
    V60_I(0x10FBF4, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x10FBF5, BE, L10FBF7);
    V60_I(0x10FBF6, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L10FBF7:
    V60_JMP(0x10FBF7, sub_10FCC1);
}

// Request 18: state 52 with the count 62 in state_arg, action 0, stood still
// with the first frame timer 16.
V60_ENTRY(sub_10FC01) {
    state(0x10FC01, 52, e::ANIM_HIT_52);
    V60_I(0x10FC03, "MOV.B #62, 58[r20]", mox_write8(own(STATE_PARAM), e::HOLD_FRAMES));
    V60_I(0x10FC04, "MOV.B #16, r2", v60_set8(cpu.r[2], 16));
    V60_I(0x10FC05, "MOV.B #0, 112[r20]", mox_write8(own(OBJ_ACTION), 0));
    V60_JMP(0x10FC06, sub_10FF2D);
}

// Requests 28 and 30: output 6, the overlay effect of entry 0 on the
// fighter (none while it is in state 57 already), then knocked down into
// state 57. Changes r7 and what the overlay effect and the knock-down change.
V60_ENTRY(sub_10FC2A) {
    output(0x10FC2A, 6);
    V60_I(0x10FC2B, "MOV.W #0, r7", cpu.r[7] = 0);
    V60_CALL(0x10FC2C, 0x10FC2D, sub_11C87B);
    V60_I(0x10FC2D, "MOV.B #57, r1", v60_set8(cpu.r[1], e::STATE_OVERLAID));
    V60_JMP(0x10FC2E, sub_10FC47);
}

// Requests 14, 17 and 29, and every knock-down by the vitality or the class:
// output 4, state 44, on into the knock-down. The reaction states that end
// in a knock-down call it too.
V60_ENTRY(sub_10FC3E) {
    output(0x10FC3E, 4);
    V60_I(0x10FC3F, "MOV.B #44, r1", v60_set8(cpu.r[1], e::STATE_KNOCK_BACK));
    // On into the knock-down (0x10FC47).
    sub_10FC47();
}

// The knock-down into state r1: x speed and target -384 (+384 facing left,
// tested on the long), the facing reversed and the speed with it when
// action bit 6 is set (tested on the long); rising at 1024 in the air
// (contact bit 0 cleared on the long) with the depth speeds stopped, action
// 0, the script 0x1111A2, then fighter_set_state_and_drop_stock from frame
// 0. Changes r0, r2, r10 and what the stock drop changes.
V60_ENTRY(sub_10FC47) {
    V60_I(0x10FC47, "MOV.H #0xFE80, r2", v60_set16(cpu.r[2], e::KNOCK_BACK_SPEED));
    V60_I(0x10FC48, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x10FC49, BE, L10FC4B);
    V60_I(0x10FC4A, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L10FC4B:
    V60_I(0x10FC4B, "TEST1 #6, 112[r20]", v60_test1(own(OBJ_ACTION), 6));
    V60_B(0x10FC4C, BE, L10FC4F);
    V60_I(0x10FC4D, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_I(0x10FC4E, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L10FC4F:
    V60_I(0x10FC4F, "MOV.H r2, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[2])));
    V60_I(0x10FC50, "MOV.H r2, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[2])));
    V60_I(0x10FC51, "MOV.H #0xFC00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), e::KNOCK_BACK_RISE));
    V60_I(0x10FC52, "MOV.W #0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), 0));
    V60_I(0x10FC53, "MOV.B #0, 112[r20]", mox_write8(own(OBJ_ACTION), 0));
    V60_I(0x10FC54, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10FC55, "MOV.W #0x1111A2, r10", cpu.r[10] = e::ANIM_KNOCK_BACK);
    V60_I(0x10FC56, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
    V60_JMP(0x10FC57, sub_10FCCC);
}

// Request 16: output 8, shake 32, state 53, the speeds stopped.
V60_ENTRY(sub_10FCAB) {
    output(0x10FCAB, 8);
    V60_I(0x10FCAC, "MOV.B #32, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 32));
    state(0x10FCAD, 53, e::ANIM_HIT_53);
    V60_JMP(0x10FCAF, sub_10FCC1);
}
