// Fighter D's launches, knock-downs and heavy hit reactions: request 6's
// launch and request 32's launch in a chosen direction, both harder through
// fighter_enter_hard_launch (640 against the facing, moved 32 back, lifted
// 40); request 10's still start of state 40; the end of state 34; the heavy
// reactions on the spot (12, 15, 16); request 18's stun; the knock-down of
// requests 14, 17, 28-30 (384 against the facing, rising at 1024). Each
// ends in fighter_set_state_and_drop_stock, whose return is fighter_update's.
#include "game/fighters/fighter_d.h"
#include "game/scenes/scenes.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_06527B);  // dropped-stock object
V60_EXTERN(sub_10CDCD);  // fighter_set_state_and_drop_stock, speeds stopped
V60_EXTERN(sub_10CDD8);  // fighter_set_state_and_drop_stock
V60_EXTERN(sub_10CEC5);  // state 42's handler
V60_EXTERN(sub_10CF0B);  // state 44's handler
V60_EXTERN(sub_10D04A);  // fighter_set_state_still
V60_EXTERN(sub_11C87B);  // overlay effect on a hit object
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_10CC45);  // fighter_enter_hard_launch, below
V60_EXTERN(sub_10CD4A);  // fighter_knock_down, below

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The player's output pulse: player_record.output_timer = frames.
void output(uint32_t pc, uint16_t frames) {
    V60_I(pc, "MOV.H #frames, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, frames));
}

// Request 12 (0x10CCEA) runs on into fighter_set_hit_state_and_drop_stock
// (0x10CD00): the facing flipped on r7's bit 6, then the state with the
// speeds stopped.
void block_10CCEA(uint32_t entry) {
    if (entry == 0x10CD00) goto L10CD00;
    output(0x10CCEA, 8);
    V60_I(0x10CCEB, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 16));
    V60_I(0x10CCEC, "MOV.B #42, r1", v60_set8(cpu.r[1], STATE_SLUMP));
    V60_I(0x10CCED, "MOV.W #0x10DFC4, r10", cpu.r[10] = d::ANIM_SLUMP);
L10CD00:
    V60_I(0x10CD00, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x10CD01, BE, L10CD03);
    V60_I(0x10CD02, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L10CD03:
    V60_JMP(0x10CD03, sub_10CDCD);
}

// fighter_knock_down (0x10CD4A: output 4, state 44) runs on into
// fighter_enter_knock_down (0x10CD53, the state in r1): x speed and target
// -384 (+384 facing left), negated again with the facing flipped when the
// stored action has bit 6; rising at 1024, depth speeds and action 0,
// airborne, the knock-down script from frame 0.
void block_10CD4A(uint32_t entry) {
    if (entry == 0x10CD53) goto L10CD53;
    output(0x10CD4A, 4);
    V60_I(0x10CD4B, "MOV.B #44, r1", v60_set8(cpu.r[1], 44));
L10CD53:
    V60_I(0x10CD53, "MOV.H #0xFE80, r2", v60_set16(cpu.r[2], 0xFE80));
    V60_I(0x10CD54, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x10CD55, BE, L10CD57);
    V60_I(0x10CD56, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L10CD57:
    V60_I(0x10CD57, "TEST1 #6, 112[r20]", v60_test1(own(OBJ_ACTION), 6));
    V60_B(0x10CD58, BE, L10CD5B);
    V60_I(0x10CD59, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_I(0x10CD5A, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L10CD5B:
    V60_I(0x10CD5B, "MOV.H r2, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[2])));
    V60_I(0x10CD5C, "MOV.H r2, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[2])));
    V60_I(0x10CD5D, "MOV.H #0xFC00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFC00));
    V60_I(0x10CD5E, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10CD5F, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x10CD60, "MOV.B r0, 112[r20]", mox_write8(own(OBJ_ACTION), uint8_t(cpu.r[0])));
    V60_I(0x10CD61, "MOV.W #0x10DFF6, r10", cpu.r[10] = d::ANIM_KNOCK_BACK);
    V60_I(0x10CD62, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
    V60_JMP(0x10CD63, sub_10CDD8);
}

}  // namespace

// Request 6, the launch: output 8, the facing flipped on argument bit 6, state 36 in the air rising at 1280 with the depth speeds stopped. Damage below 12: x speed and target 448 against the facing, then fighter_set_state_and_drop_stock; 12 or more: a player attacker's output pulsed 6 frames (slots 0-7 only: other slot numbers name no player record), then the hard launch. Changes r0-r3, r10, r15 and what the stock drop changes.
V60_ENTRY(sub_10CB6E) {
    output(0x10CB6E, 8);
    V60_I(0x10CB6F, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x10CB70, BE, L10CB72);
    V60_I(0x10CB71, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L10CB72:
    V60_I(0x10CB72, "MOV.B #36, r1", v60_set8(cpu.r[1], 36));
    V60_I(0x10CB73, "MOV.W #0x10DEDE, r10", cpu.r[10] = d::ANIM_LAUNCH);
    V60_I(0x10CB74, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10CB75, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x10CB76, "MOV.H #0xFB00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFB00));
    V60_I(0x10CB77, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
    V60_I(0x10CB78, "MOV.H #0xFE40, r3", v60_set16(cpu.r[3], 0xFE40));
    V60_I(0x10CB79, "CMP.B #12, r2", v60_cmp8(cpu.r[2], 12));
    V60_B(0x10CB7A, BNL, L10CB81);
    V60_I(0x10CB7B, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x10CB7C, BE, L10CB7E);
    V60_I(0x10CB7D, "NEG.H r3, r3", v60_neg16_r(cpu.r[3], cpu.r[3]));
L10CB7E:
    V60_I(0x10CB7E, "MOV.H r3, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[3])));
    V60_I(0x10CB7F, "MOV.H r3, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[3])));
    V60_JMP(0x10CB80, sub_10CDD8);
L10CB81:
    // Only the player objects (slots 0-7) have player records at 0x20B400 +
    // 128 x slot; for any other attacker the halfword lies in other globals.
    V60_I(0x10CB81, "CMP.B #8, 129[r20]", v60_cmp8_m(own(OBJ_OTHER_SLOT), 8));
    V60_B(0x10CB82, BNL, L10CB87);
    V60_I(0x10CB83, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x10CB84, "SHL.W #7, r15", v60_shl32_r(cpu.r[15], 7));
    V60_I(0x10CB85, "ADD.W #0x20B400, r15", v60_add32_r(cpu.r[15], PLAYER_RECORDS));
    V60_I(0x10CB86, "MOV.H #6, 72[r15]", mox_write16(cpu.r[15] + PLAYER_OUTPUT_TIMER, 6));
L10CB87:
    V60_JMP(0x10CB87, sub_10CC45);
}

// Request 32, the launch in a chosen direction: sound 248, state 44 in the air rising at 1280 with output 16 and the depth speeds stopped, r15 = the attacker; facing left (orient 8) on stage 23 or with game_flags bit 7, else right (orient 0) but in section state 5, where it faces left unless its x is below the attacker's x + layer 0's scroll x (16-bit, unsigned); then the hard launch. Changes r0-r3, r10, r15 and what the sound request and the stock drop change.
V60_ENTRY(sub_10CBBC) {
    V60_I(0x10CBBC, "MOV.B #248, r0", v60_set8(cpu.r[0], BLAST_SOUND));
    V60_CALL(0x10CBBD, 0x10CBBE, sub_1318D7);
    V60_I(0x10CBBE, "MOV.B #44, r1", v60_set8(cpu.r[1], 44));
    V60_I(0x10CBBF, "MOV.W #0x10DFF6, r10", cpu.r[10] = d::ANIM_KNOCK_BACK);
    V60_I(0x10CBC0, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
    output(0x10CBC1, 16);
    V60_I(0x10CBC2, "MOV.H #0xFB00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFB00));
    V60_I(0x10CBC3, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10CBC4, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x10CBC5, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x10CBC6, "MULU.W #160, r15", v60_mulu32_r(cpu.r[15], OBJECT_SLOT_SIZE));
    V60_I(0x10CBC7, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
    V60_I(0x10CBC8, "MOV.B #8, 62[r20]", mox_write8(own(OBJ_ORIENT), 8));
    V60_I(0x10CBC9, "CMP.B #23, 0x2C91[r25]", v60_cmp8_m(STAGE_NUMBER, 23));
    V60_B(0x10CBCA, BE, L10CBD4);
    V60_I(0x10CBCB, "TEST1 #7, 0x2C03[r25]", v60_test1(GAME_FLAGS, 7));
    V60_B(0x10CBCC, BNE, L10CBD4);
    V60_I(0x10CBCD, "CMP.B #5, 0x2D2F[r25]", v60_cmp8_m(SECTION_STATE, 5));
    V60_B(0x10CBCE, BNE, L10CBD3);
    V60_I(0x10CBCF, "MOV.H 32[r15], r3", v60_set16(cpu.r[3], mox_read16(cpu.r[15] + OBJ_X_INT)));
    V60_I(0x10CBD0, "ADD.H 0x2E10[r25], r3", v60_add16_r(cpu.r[3], mox_read16(scenes::LAYER_SCROLL_NOW)));
    V60_I(0x10CBD1, "CMP.H r3, 32[r20]", v60_cmp16(mox_read16(own(OBJ_X_INT)), cpu.r[3]));
    V60_B(0x10CBD2, BNL, L10CBD4);
L10CBD3:
    V60_I(0x10CBD3, "MOV.B #0, 62[r20]", mox_write8(own(OBJ_ORIENT), 0));
L10CBD4:
    V60_JMP(0x10CBD4, sub_10CC45);
}

// fighter_enter_hard_launch: x speed and target -640 (+640 facing left), x moved 32 against the facing, height 40 higher, then fighter_set_state_and_drop_stock with the caller's r0, r1 and r10. Changes r2 and r3.
V60_ENTRY(sub_10CC45) {
    V60_I(0x10CC45, "MOV.H #0xFD80, r3", v60_set16(cpu.r[3], 0xFD80));
    V60_I(0x10CC46, "MOV.H #0xFFE0, r2", v60_set16(cpu.r[2], 0xFFE0));
    V60_I(0x10CC47, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x10CC48, BE, L10CC4B);
    V60_I(0x10CC49, "NEG.H r3, r3", v60_neg16_r(cpu.r[3], cpu.r[3]));
    V60_I(0x10CC4A, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L10CC4B:
    V60_I(0x10CC4B, "MOV.H r3, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[3])));
    V60_I(0x10CC4C, "MOV.H r3, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[3])));
    V60_I(0x10CC4D, "ADD.H r2, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[2]));
    V60_I(0x10CC4E, "SUB.H #40, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), 40));
    V60_JMP(0x10CC4F, sub_10CDD8);
}

// Request 10: state 40 held still for 3 frames of its first animation frame (0x10DF3E, with argument bit 6 0x10DF70), output 4, then the stock drop, whose return is the routine's. Changes r0-r2, r10 and what the stock drop changes.
V60_ENTRY(sub_10CC71) {
    V60_I(0x10CC71, "MOV.B #40, r1", v60_set8(cpu.r[1], 40));
    output(0x10CC72, 4);
    V60_I(0x10CC73, "MOV.B #3, r2", v60_set8(cpu.r[2], 3));
    V60_I(0x10CC74, "MOV.W #0x10DF3E, r10", cpu.r[10] = d::ANIM_HIT_40);
    V60_I(0x10CC75, "TEST1 #6, r7", v60_test1_r(cpu.r[7], 6));
    V60_B(0x10CC76, BE, L10CC78);
    V60_I(0x10CC77, "MOV.W #0x10DF70, r10", cpu.r[10] = d::ANIM_HIT_40_ALT);
L10CC78:
    V60_CALL(0x10CC78, 0x10CC79, sub_10D04A);
    V60_JMP(0x10CC79, sub_06527B);
}

namespace fighters::d {

void block_10CC99() {
    V60_I(0x10CC99, "TEST.B 108[r20]", v60_test8(mox_read8(own(OBJ_VITALITY))));
    V60_I(0x10CC9A, "BNE 10BA8E", if (v60_ne()) return block_10BA8E(ENTER_STAND));
    V60_I(0x10CC9B, "TEST1 #6, 112[r20]", v60_test1(own(OBJ_ACTION), 6));
    V60_B(0x10CC9C, BNE, L10CCA5);
    V60_I(0x10CC9D, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10CC9E, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10CC9F, "NOT.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), v60_not8(cpu.r[0])));
    V60_I(0x10CCA0, "MOV.B #1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x10CCA1, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10CCA2, "MOV.B #42, 61[r20]", mox_write8(own(OBJ_STATE), STATE_SLUMP));
    V60_I(0x10CCA3, "MOV.W #0x10DFC4, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_SLUMP));
    V60_JMP(0x10CCA4, sub_10CEC5);
L10CCA5:
    V60_I(0x10CCA5, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_CALL(0x10CCA6, 0x10CCA7, sub_10CD4A);
    V60_JMP(0x10CCA7, sub_10CF0B);
}

}  // namespace fighters::d

// Request 15: state 45 on the spot with the speeds stopped, output 4, the facing flipped on argument bit 6, one stock dropped.
V60_ENTRY(sub_10CCD8) {
    output(0x10CCD8, 4);
    V60_I(0x10CCD9, "MOV.B #45, r1", v60_set8(cpu.r[1], 45));
    V60_I(0x10CCDA, "MOV.W #0x10E018, r10", cpu.r[10] = d::ANIM_HIT_45);
    V60_I(0x10CCDB, "BR 10CD00", block_10CCEA(0x10CD00));
}

// Request 12: output 8, shake 16, state 42 on the spot with the speeds stopped, the facing flipped on argument bit 6, one stock dropped.
V60_ENTRY(sub_10CCEA) { block_10CCEA(0x10CCEA); }

// fighter_set_hit_state_and_drop_stock: the facing flipped on r7's bit 6, then fighter_set_state_and_drop_stock with the speeds stopped (state r1, animation r10, frame 0).
V60_ENTRY(sub_10CD00) { block_10CCEA(0x10CD00); }

// Request 18: state 52 held still for 16 frames (0x10E192), its countdown +58 at 62, action 0.
V60_ENTRY(sub_10CD0D) {
    V60_I(0x10CD0D, "MOV.B #52, r1", v60_set8(cpu.r[1], 52));
    V60_I(0x10CD0E, "MOV.W #0x10E192, r10", cpu.r[10] = d::ANIM_HIT_52);
    V60_I(0x10CD0F, "MOV.B #62, 58[r20]", mox_write8(own(STATE_PARAM), 62));
    V60_I(0x10CD10, "MOV.B #16, r2", v60_set8(cpu.r[2], 16));
    V60_I(0x10CD11, "MOV.B #0, 112[r20]", mox_write8(own(OBJ_ACTION), 0));
    V60_JMP(0x10CD12, sub_10D04A);
}

// Requests 28 and 30: output 6, the overlay effect of entry 2 (not made again in state 57), then the knock-down into state 57. Changes r7 and what the overlay effect and the knock-down change.
V60_ENTRY(sub_10CD36) {
    output(0x10CD36, 6);
    V60_I(0x10CD37, "MOV.W #2, r7", cpu.r[7] = 2);
    V60_CALL(0x10CD38, 0x10CD39, sub_11C87B);
    V60_I(0x10CD39, "MOV.B #57, r1", v60_set8(cpu.r[1], 57));
    V60_I(0x10CD3A, "BR 10CD53", block_10CD4A(0x10CD53));
}

// fighter_knock_down, requests 14, 17 and 29: output 4, then fighter_enter_knock_down into state 44.
V60_ENTRY(sub_10CD4A) { block_10CD4A(0x10CD4A); }

// fighter_enter_knock_down, the state in r1: x speed 384 against the final facing (turned on the stored action's bit 6), rising at 1024, depth speeds and action 0, airborne, animation 0x10DFF6, then fighter_set_state_and_drop_stock from frame 0. Changes r0, r2, r10 and what the stock drop changes.
V60_ENTRY(sub_10CD53) { block_10CD4A(0x10CD53); }

// Request 16: shake 32, output 8, state 53 on the spot with the speeds stopped, one stock dropped.
V60_ENTRY(sub_10CDB7) {
    V60_I(0x10CDB7, "MOV.B #32, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 32));
    output(0x10CDB8, 8);
    V60_I(0x10CDB9, "MOV.B #53, r1", v60_set8(cpu.r[1], 53));
    V60_I(0x10CDBA, "MOV.W #0x10E1BE, r10", cpu.r[10] = d::ANIM_HIT_53);
    // On into fighter_set_state_and_drop_stock's stopping entry (0x10CDCD).
    sub_10CDCD();
}
