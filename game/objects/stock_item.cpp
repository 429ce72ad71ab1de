// The special-stock item and pick-ups. In the alternate stage mode a fighter
// that spends special stock throws one unit of it out as an actor_pool
// object that flies up, lands and becomes a pick-up. A fighter's pick-up move
// (request 42) takes a pick-up: it follows the taker's hand while the taker
// is in state 30, then gives one unit of stock back (kind 0) or vitality
// (kinds 1-3, made by stage objects) and frees itself.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_065376);
V60_EXTERN(sub_0653AE);
V60_EXTERN(sub_130C50);
V60_EXTERN(sub_130CE8);
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133065);  // display registration relative to the camera
V60_EXTERN(sub_1336E5);  // palette slot of the object's palette id
V60_EXTERN(sub_133797);  // release of the object's palette slot
V60_EXTERN(sub_133A26);
V60_EXTERN(sub_133A86);
V60_EXTERN(sub_134254);  // the player's vitality bar
V60_EXTERN(sub_134586);
V60_EXTERN(sub_1346E8);
V60_EXTERN(sub_134C91);  // an actor_record of actor_pool
V60_EXTERN(sub_134DB6);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
uint32_t owner(uint32_t offset) { return cpu.r[19] + offset; }
uint32_t record(uint32_t offset) { return cpu.r[21] + offset; }

constexpr uint32_t BLINK_REQUESTS = ACTOR_GAUGE_KIND;  // in the player records: the status blinks

// r0's low halfword into one position field, its previous and saved copies.
void store3(uint32_t pc, uint32_t position, uint32_t previous, uint32_t saved) {
    V60_I(pc, "MOV.H r0, position[r20]", mox_write16(own(position), uint16_t(cpu.r[0])));
    V60_I(pc + 1, "MOV.H r0, previous[r20]", mox_write16(own(previous), uint16_t(cpu.r[0])));
    V60_I(pc + 2, "MOV.H r0, saved[r20]", mox_write16(own(saved), uint16_t(cpu.r[0])));
}

}  // namespace

// Throws one unit of special stock out of the fighter r20 (player record
// r21): only in the alternate stage mode with stock left and a free
// actor_pool record. Stock - 1; the item (flags 0x8410, handler 0x06531F) at
// the fighter's saved x, saved depth + 1 and saved height - 40 (with their
// previous and saved copies), depth speed -128, height speed -1024, class
// 0xFF, hit sound 235, palette id 203 with its slot, sprite 4075 and its
// frame entry. r20 = the fighter at the end. Changes r0-r3, r10, r11 and
// r19 (r0, r1 and r19 when actor_pool is full, none without stock).
V60_ENTRY(sub_06527B) {
    V60_I(0x06527B, "TEST.B alternate_stage_mode", v60_test8(mox_read8(ALTERNATE_STAGE_MODE)));
    V60_B(0x06527C, BE, L06529C);
    V60_I(0x06527D, "TEST.B 60[r21]", v60_test8(mox_read8(record(PR_SPECIAL_STOCK))));
    V60_B(0x06527E, BE, L06529C);
    V60_I(0x06527F, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_CALL(0x065280, 0x065281, sub_134C91);
    V60_B(0x065281, BNC, L06529B);
    V60_I(0x065282, "SUB.B #1, 60[r21]", v60_sub8_m(record(PR_SPECIAL_STOCK), 1));
    V60_I(0x065283, "MOV.H #0x8410, [r20]", mox_write16(own(OBJ_FLAGS), 0x8410));
    V60_I(0x065284, "MOV.W #0x06531F, 2[r20]", mox_write32(own(OBJ_HANDLER), STOCK_ITEM_HANDLER));
    V60_I(0x065285, "MOV.H 42[r19], r0", v60_set16(cpu.r[0], mox_read16(owner(OBJ_SAVED_X))));
    store3(0x065286, OBJ_X_INT, OBJ_PREV_X, OBJ_SAVED_X);
    V60_I(0x065289, "MOV.H 44[r19], r0", v60_set16(cpu.r[0], mox_read16(owner(OBJ_SAVED_DEPTH))));
    V60_I(0x06528A, "ADD.H #1, r0", v60_add16_r(cpu.r[0], 1));
    store3(0x06528B, OBJ_DEPTH_INT, OBJ_PREV_DEPTH, OBJ_SAVED_DEPTH);
    V60_I(0x06528E, "MOV.H 46[r19], r0", v60_set16(cpu.r[0], mox_read16(owner(OBJ_SAVED_HEIGHT))));
    V60_I(0x06528F, "SUB.H #40, r0", v60_sub16_r(cpu.r[0], 40));
    store3(0x065290, OBJ_HEIGHT_INT, OBJ_PREV_HEIGHT, OBJ_SAVED_HEIGHT);
    V60_I(0x065293, "MOV.H #-128, 76[r20]", mox_write16(own(OBJ_VEL_DEPTH), uint16_t(-128)));
    V60_I(0x065294, "MOV.H #-1024, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(-1024)));
    V60_I(0x065295, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x065296, "MOV.B #235, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), 235));
    V60_I(0x065297, "MOV.H #203, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), 203));
    V60_I(0x065298, "MOV.H #4075, 16[r20]", mox_write16(own(OBJ_SPRITE_ID), STOCK_ITEM_SPRITE));
    V60_I(0x065299, "MOV.W #0x16EA5C, 6[r20]",
          mox_write32(own(OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * STOCK_ITEM_SPRITE));
    V60_CALL(0x06529A, 0x06529B, sub_1336E5);
L06529B:
    V60_I(0x06529B, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
L06529C:
    V60_RET(0x06529C);
}

// The flying item: back at its saved position; during a screen-wide attack
// only displayed. On the ground it becomes a pick-up; otherwise gravity,
// motion, the camera band, terrain, the new position kept as the saved one,
// the shake once on the ground, display.
V60_ENTRY(sub_06531F) {
    V60_CALL(0x06531F, 0x065320, sub_133A86);
    V60_I(0x065320, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x065321, BE, L065323);
    V60_JMP(0x065322, sub_133065);
L065323:
    V60_I(0x065323, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x065324, BE, L065326);
    V60_JMP(0x065325, sub_065376);
L065326:
    V60_CALL(0x065326, 0x065327, sub_130CE8);
    V60_CALL(0x065327, 0x065328, sub_130C50);
    V60_CALL(0x065328, 0x065329, sub_134586);
    V60_CALL(0x065329, 0x06532A, sub_134DB6);
    V60_CALL(0x06532A, 0x06532B, sub_1346E8);
    // Nothing else keeps the moved position: without this snapshot the
    // restore above would put the item back at its start every frame, and
    // it would never land.
    V60_I(0x06532B, "MOV.H 32[r20], 42[r20]", v60_move16(own(OBJ_SAVED_X), own(OBJ_X_INT)));
    V60_I(0x06532C, "MOV.H 36[r20], 44[r20]", v60_move16(own(OBJ_SAVED_DEPTH), own(OBJ_DEPTH_INT)));
    V60_I(0x06532D, "MOV.H 40[r20], 46[r20]", v60_move16(own(OBJ_SAVED_HEIGHT), own(OBJ_HEIGHT_INT)));
    V60_I(0x06532E, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x06532F, BE, L065331);
    V60_I(0x065330, "ADD.H shake_offset, 40[r20]", v60_add16_mm(own(OBJ_HEIGHT_INT), SHAKE_OFFSET));
L065331:
    V60_JMP(0x065331, sub_133065);
}

// Turns the object r20 into a pick-up: flags bit 4, handler 0x0653A8, sprite
// frame and body box from its sprite id, class 0, contact move 0xFF, the
// saved position = the position; then the pick-up step.
V60_ENTRY(sub_065376) {
    V60_I(0x065376, "OR.H #0x0010, [r20]", v60_or16_m(own(OBJ_FLAGS), 0x0010));
    V60_I(0x065377, "MOV.W #0x0653A8, 2[r20]", mox_write32(own(OBJ_HANDLER), PICKUP_HANDLER));
    V60_CALL(0x065378, 0x065379, sub_133A26);
    V60_I(0x065379, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x06537A, "MOV.B #0xFF, 116[r20]", mox_write8(own(OBJ_CONTACT_MOVE), 0xFF));
    V60_I(0x06537B, "MOV.H 32[r20], 42[r20]", v60_move16(own(OBJ_SAVED_X), own(OBJ_X_INT)));
    V60_I(0x06537C, "MOV.H 36[r20], 44[r20]", v60_move16(own(OBJ_SAVED_DEPTH), own(OBJ_DEPTH_INT)));
    V60_I(0x06537D, "MOV.H 40[r20], 46[r20]", v60_move16(own(OBJ_SAVED_HEIGHT), own(OBJ_HEIGHT_INT)));
    V60_JMP(0x06537E, sub_0653AE);
}

// The pick-up: back at its saved position, then the pick-up step.
V60_ENTRY(sub_0653A8) {
    V60_CALL(0x0653A8, 0x0653A9, sub_133A86);
    V60_JMP(0x0653A9, sub_0653AE);
}

// The pick-up step. Waiting: off screen it vanishes (flags 0, palette slot
// released); request 42 (taken, the request cleared) makes it the taker's:
// flags bit 4 cleared for kind 0, bit 9 set, class 0xFF, owner the player
// object of special_ready_targets by other_slot >> 1; any other request is
// dropped and it stays, shaken and displayed. Taken: while the owner is in
// state 30 it follows the hand offsets at the owner's anim + 2 x frame -
// 24 on frames 0 and 6 on, shaken and displayed. Then, outside attract play,
// the player's items_taken + 1 and kind 0 one unit of stock (at most 99)
// with blink bit 1, kinds 1 / 2 / 3+ a quarter / eighth / half of the full
// energy (8 more with credits_to_start 2 and no continue) on the owner's
// vitality, at most full, with blink bit 0 and the bar redrawn; the hit
// sound when non-zero; flags 0, palette slot released.
V60_ENTRY(sub_0653AE) {
    V60_I(0x0653AE, "TEST.B 114[r20]", v60_test8(mox_read8(own(OBJ_CLASS))));
    V60_B(0x0653AF, BN, L0653C2);
    V60_I(0x0653B0, "TEST1 #10, [r20]", v60_test1(own(OBJ_FLAGS), 10));
    V60_B(0x0653B1, BNE, L0653B4);
    V60_I(0x0653B2, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x0653B3, sub_133797);
L0653B4:
    V60_I(0x0653B4, "MOVZ.BW 113[r20], r0", cpu.r[0] = mox_read8(own(OBJ_ACTION_REQUEST)));
    V60_I(0x0653B5, "MOV.B #0, 113[r20]", mox_write8(own(OBJ_ACTION_REQUEST), 0));
    V60_I(0x0653B6, "CMP.B #42, r0", v60_cmp8(cpu.r[0], PICKUP_REQUEST));
    V60_B(0x0653B7, BE, L0653BA);
    V60_I(0x0653B8, "ADD.H shake_offset, 40[r20]", v60_add16_mm(own(OBJ_HEIGHT_INT), SHAKE_OFFSET));
    V60_JMP(0x0653B9, sub_133065);
L0653BA:
    V60_I(0x0653BA, "TEST.B 127[r20]", v60_test8(mox_read8(own(OBJ_PICKUP_KIND))));
    V60_B(0x0653BB, BNE, L0653BD);
    V60_I(0x0653BC, "AND.H #0xFFEF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFFEF));
L0653BD:
    V60_I(0x0653BD, "OR.H #0x0200, [r20]", v60_or16_m(own(OBJ_FLAGS), 0x0200));
    V60_I(0x0653BE, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x0653BF, "MOVZ.BW 129[r20], r0", cpu.r[0] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x0653C0, "SHL.W #-1, r0", v60_shl32_r(cpu.r[0], -1));
    V60_I(0x0653C1, "MOV.W special_ready_targets[r0 x 4], 48[r20]",
          v60_move32(own(OBJ_OWNER), SPECIAL_READY_TARGETS + 4 * cpu.r[0]));
L0653C2:
    V60_I(0x0653C2, "MOV.W 48[r20], r19", cpu.r[19] = mox_read32(own(OBJ_OWNER)));
    V60_I(0x0653C3, "CMP.B #30, 61[r19]", v60_cmp8_m(owner(OBJ_STATE), TAKER_STATE));
    V60_B(0x0653C4, BNE, L0653DA);
    V60_I(0x0653C5, "MOVZ.BW 60[r19], r0", cpu.r[0] = mox_read8(owner(OBJ_FRAME_INDEX)));
    V60_I(0x0653C6, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x0653C7, BE, L0653CA);
    V60_I(0x0653C8, "CMP.B #6, r0", v60_cmp8(cpu.r[0], 6));
    V60_B(0x0653C9, BL, L0653D8);
L0653CA:
    V60_I(0x0653CA, "MOV.W 52[r19], r1", cpu.r[1] = mox_read32(owner(OBJ_ANIM)));
    V60_I(0x0653CB, "SHL.W #1, r0", v60_shl32_r(cpu.r[0], 1));
    V60_I(0x0653CC, "ADD.W r0, r1", v60_add32_r(cpu.r[1], cpu.r[0]));
    V60_I(0x0653CD, "SUB.W #24, r1", v60_sub32_r(cpu.r[1], 24));
    V60_I(0x0653CE, "MOVS.BW [r1], r2", cpu.r[2] = v60_sx8(mox_read8(cpu.r[1])));
    V60_I(0x0653CF, "MOVS.BW 1[r1], r3", cpu.r[3] = v60_sx8(mox_read8(cpu.r[1] + 1)));
    V60_I(0x0653D0, "TEST1 #3, 62[r19]", v60_test1(owner(OBJ_ORIENT), 3));
    V60_B(0x0653D1, BE, L0653D3);
    V60_I(0x0653D2, "NEG.W r2, r2", v60_neg32_r(cpu.r[2], cpu.r[2]));
L0653D3:
    V60_I(0x0653D3, "ADD.H 42[r19], r2", v60_add16_r(cpu.r[2], mox_read16(owner(OBJ_SAVED_X))));
    V60_I(0x0653D4, "MOV.H r2, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[2])));
    V60_I(0x0653D5, "ADD.H 46[r19], r3", v60_add16_r(cpu.r[3], mox_read16(owner(OBJ_SAVED_HEIGHT))));
    V60_I(0x0653D6, "MOV.H r3, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[3])));
    V60_I(0x0653D7, "MOV.H 44[r19], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), owner(OBJ_SAVED_DEPTH)));
L0653D8:
    V60_I(0x0653D8, "ADD.H shake_offset, 40[r20]", v60_add16_mm(own(OBJ_HEIGHT_INT), SHAKE_OFFSET));
    V60_JMP(0x0653D9, sub_133065);
L0653DA:
    V60_I(0x0653DA, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x0653DB, BNE, L0653FE);
    V60_I(0x0653DC, "MOV.W 48[r19], r21", cpu.r[21] = mox_read32(owner(OBJ_OWNER)));
    V60_I(0x0653DD, "ADD.H #1, 78[r21]", v60_add16_m(record(PR_ITEMS_TAKEN), 1));
    V60_I(0x0653DE, "TEST.B 127[r20]", v60_test8(mox_read8(own(OBJ_PICKUP_KIND))));
    V60_B(0x0653DF, BNE, L0653E5);
    V60_I(0x0653E0, "SET1 #1, 270[r19]", v60_set1(owner(BLINK_REQUESTS), 1));
    V60_I(0x0653E1, "CMP.B #99, 60[r21]", v60_cmp8_m(record(PR_SPECIAL_STOCK), STOCK_LIMIT));
    V60_B(0x0653E2, BNL, L0653FE);
    V60_I(0x0653E3, "ADD.B #1, 60[r21]", v60_add8_m(record(PR_SPECIAL_STOCK), 1));
    V60_BR(0x0653E4, L0653FE);
L0653E5:
    V60_I(0x0653E5, "MOVZ.BW setting_player_energy, r1", cpu.r[1] = mox_read8(SETTING_PLAYER_ENERGY));
    V60_I(0x0653E6, "CMP.B #2, setting_credits_to_start", v60_cmp8_m(SETTING_CREDITS_TO_START, 2));
    V60_B(0x0653E7, BNE, L0653EB);
    V60_I(0x0653E8, "TEST.H 50[r21]", v60_test16(mox_read16(record(PR_CONTINUES))));
    V60_B(0x0653E9, BNE, L0653EB);
    V60_I(0x0653EA, "ADD.B #8, r1", v60_add8_r(cpu.r[1], 8));
L0653EB:
    V60_I(0x0653EB, "MOV.B r1, r2", v60_set8(cpu.r[2], cpu.r[1]));
    V60_I(0x0653EC, "CMP.B #3, 127[r20]", v60_cmp8_m(own(OBJ_PICKUP_KIND), 3));
    V60_B(0x0653ED, BL, L0653F0);
    V60_I(0x0653EE, "SHL.B #-1, r2", v60_shl8_r(cpu.r[2], -1));
    V60_BR(0x0653EF, L0653F5);
L0653F0:
    V60_I(0x0653F0, "CMP.B #1, 127[r20]", v60_cmp8_m(own(OBJ_PICKUP_KIND), 1));
    V60_B(0x0653F1, BNE, L0653F4);
    V60_I(0x0653F2, "SHL.B #-2, r2", v60_shl8_r(cpu.r[2], -2));
    V60_BR(0x0653F3, L0653F5);
L0653F4:
    V60_I(0x0653F4, "SHL.B #-3, r2", v60_shl8_r(cpu.r[2], -3));
L0653F5:
    V60_I(0x0653F5, "ADD.B r2, 108[r19]", v60_add8_m(owner(OBJ_VITALITY), cpu.r[2]));
    V60_I(0x0653F6, "CMP.B r1, 108[r19]", v60_cmp8(mox_read8(owner(OBJ_VITALITY)), cpu.r[1]));
    V60_B(0x0653F7, BNH, L0653F9);
    V60_I(0x0653F8, "MOV.B r1, 108[r19]", mox_write8(owner(OBJ_VITALITY), uint8_t(cpu.r[1])));
L0653F9:
    V60_I(0x0653F9, "SET1 #0, 270[r19]", v60_set1(owner(BLINK_REQUESTS), 0));
    V60_I(0x0653FA, "PUSH r20", v60_push(cpu.r[20]));
    V60_I(0x0653FB, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_CALL(0x0653FC, 0x0653FD, sub_134254);
    V60_I(0x0653FD, "POP r20", cpu.r[20] = v60_pop());
L0653FE:
    V60_I(0x0653FE, "MOVZ.BW 27[r20], r0", cpu.r[0] = mox_read8(own(OBJ_HIT_SOUND)));
    V60_I(0x0653FF, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x065400, BE, L065402);
    V60_CALL(0x065401, 0x065402, sub_1318D7);
L065402:
    V60_I(0x065402, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(0x065403, sub_133797);
}
