// Character 1's attack sequence: the strike object in effect_slot_1 lands
// twelve strikes from strike_table, one per cycle of its animation, each on
// the walkable ground with two companions beside it, a sound, the players'
// outputs pushed, a screen shake, a burst of three small objects and a
// one-frame full-screen flash. Then the burst spawner the strike and the
// enemies' leaving state share, and the bursts' handler.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_130C50);  // motion on the three axes
V60_EXTERN(sub_130CA8);  // height speed toward its target
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_132EAC);  // screen-fixed display at depth 765
V60_EXTERN(sub_133065);  // display registration
V60_EXTERN(sub_1336E5);  // palette slot of the object
V60_EXTERN(sub_133797);  // palette slot release
V60_EXTERN(sub_133A86);  // position restore
V60_EXTERN(sub_133B17);  // animation step with the ground shake
V60_EXTERN(sub_133DDA);  // simple animation step with the ground shake
V60_EXTERN(sub_13462A);  // depth from the section, stood on the walkable ground
V60_EXTERN(sub_134C51);  // small-pool allocation
V60_EXTERN(sub_134CBE);  // record clear
V60_EXTERN(sub_11D40E);  // the strike's burst, below
V60_EXTERN(sub_11D41F);  // the burst spawner, below

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
// The companions' fields from the strike object (r20).
constexpr uint32_t COMPANION_1 = OBJECT_SLOT_SIZE, COMPANION_2 = 2 * OBJECT_SLOT_SIZE;

// An object that shows one frame: flags 0 and the palette reference dropped.
void end(uint32_t pc) {
    V60_I(pc, "MOV.H #0, 0[r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_JMP(pc + 1, sub_133797);
}

// The bursts' two entries: 11D4A4, the strike's, branches into 11D4AA, the
// leaving burst's. This code is ours, not the game's: the objects move by
// their three speeds with the height speed easing toward its target, show
// zoomed, and end on their 32nd run, or earlier in a later run that finds
// them off screen (flags bit 10 clear after the last registration).
void block_11D4A4(uint32_t entry) {
    if (entry == LEAVE_BURST) goto L11D4AA;
    V60_BR(0x11D4A4, L11D4AA);
L11D4AA:
    V60_I(0x11D4AA, "ADD.B #1, 57[r20]", v60_add8_m(own(BURST_RUNS), 1));
    V60_I(0x11D4AB, "CMP.B #32, 57[r20]", v60_cmp8_m(own(BURST_RUNS), BURST_LIFE));
    V60_B(0x11D4AC, BNL, L11D4B4);
    V60_I(0x11D4AD, "CMP.B #1, 57[r20]", v60_cmp8_m(own(BURST_RUNS), 1));
    V60_B(0x11D4AE, BE, L11D4B1);
    V60_I(0x11D4AF, "TEST1 #10, 0[r20]", v60_test1(own(OBJ_FLAGS), ON_SCREEN_BIT));
    V60_B(0x11D4B0, BE, L11D4B4);
L11D4B1:
    V60_CALL(0x11D4B1, 0x11D4B2, sub_130C50);
    V60_CALL(0x11D4B2, 0x11D4B3, sub_130CA8);
    V60_JMP(0x11D4B3, sub_133065);
L11D4B4:
    end(0x11D4B4);
}

}  // namespace

// strike_sequence (r20 = effect_slot_1): the strike object with palette 421 and its two companions sharing its palette slot in slots 125-127; returns to the attack's start.
V60_ENTRY(sub_11D177) {
    V60_CALL(0x11D177, 0x11D178, sub_134CBE);
    V60_I(0x11D178, "MOV.H #0x8000, 0[r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(0x11D179, "MOV.W #0x11D210, 2[r20]", mox_write32(own(OBJ_HANDLER), STRIKE_OBJECT));
    V60_I(0x11D17A, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x11D17B, "MOV.B #2, 58[r20]", mox_write8(own(STRIKE_CYCLE_LIMIT), 2));
    V60_I(0x11D17C, "MOV.H #421, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), STRIKE_PALETTE));
    V60_CALL(0x11D17D, 0x11D17E, sub_1336E5);
    V60_I(0x11D17E, "MOV.B 24[r20], 144[r20]", v60_move8(own(OBJ_PART2_PALETTE_SLOT), own(OBJ_PALETTE_SLOT)));
    // Companion 1: on the ground, the strike's palette slot for both parts.
    V60_I(0x11D17F, "ADD.W #160, r20", v60_add32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    V60_CALL(0x11D180, 0x11D181, sub_134CBE);
    V60_I(0x11D181, "MOV.H #0x8000, 0[r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(0x11D182, "MOV.W #0x11D38C, 2[r20]", mox_write32(own(OBJ_HANDLER), STRIKE_COMPANION_1));
    V60_I(0x11D183, "MOV.B #1, 102[r20]", mox_write8(own(OBJ_CONTACT), 1));
    V60_I(0x11D184, "MOV.B -136[r20], 24[r20]",
          v60_move8(own(OBJ_PALETTE_SLOT), own(OBJ_PALETTE_SLOT) - OBJECT_SLOT_SIZE));
    V60_I(0x11D185, "MOV.B -136[r20], 144[r20]",
          v60_move8(own(OBJ_PART2_PALETTE_SLOT), own(OBJ_PALETTE_SLOT) - OBJECT_SLOT_SIZE));
    // Companion 2: nearer, scaled, on the ground, companion 1's palette slot.
    V60_I(0x11D186, "ADD.W #160, r20", v60_add32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    V60_CALL(0x11D187, 0x11D188, sub_134CBE);
    V60_I(0x11D188, "MOV.H #0x8200, 0[r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE_NEARER));
    V60_I(0x11D189, "MOV.W #0x11D3A4, 2[r20]", mox_write32(own(OBJ_HANDLER), STRIKE_COMPANION_2));
    V60_I(0x11D18A, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(0x11D18B, "MOV.B #1, 102[r20]", mox_write8(own(OBJ_CONTACT), 1));
    V60_I(0x11D18C, "MOV.W #0x11DFB4, 52[r20]", mox_write32(own(OBJ_ANIM), STRIKE_COMPANION_2_ANIM));
    V60_I(0x11D18D, "MOV.B -136[r20], 24[r20]",
          v60_move8(own(OBJ_PALETTE_SLOT), own(OBJ_PALETTE_SLOT) - OBJECT_SLOT_SIZE));
    V60_RET(0x11D18E);
}

// strike_object (r20 = effect_slot_1): from timer 41 a strike at each return of its animation to frame 0 (strike_table by state), the thirteenth moment ending it and its companions; the hold bit is not tested.
V60_ENTRY(sub_11D210) {
    V60_I(0x11D210, "TEST.B screen_attack_gathered", v60_test8(mox_read8(SCREEN_ATTACK_GATHERED)));
    V60_B(0x11D211, BNE, L11D259);
    V60_I(0x11D212, "MOVZ.HW screen_attack_timer, r0", cpu.r[0] = mox_read16(SCREEN_ATTACK_TIMER));
    V60_I(0x11D213, "CMP.H #41, r0", v60_cmp16(cpu.r[0], SEQUENCE_START_TIME));
    V60_B(0x11D214, BNL, L11D216);
    V60_RET(0x11D215);
L11D216:
    V60_B(0x11D216, BNE, L11D218);
    V60_I(0x11D217, "MOV.B #1, screen_attack_phase", mox_write8(SCREEN_ATTACK_PHASE, STRIKE_PHASE));
L11D218:
    V60_CALL(0x11D218, 0x11D219, sub_133A86);
    V60_I(0x11D219, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x11D21A, BNE, L11D257);
    V60_I(0x11D21B, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x11D21C, BNE, L11D257);
    // A strike moment: a cycle counted at strike 0, the end at the limit.
    V60_I(0x11D21D, "MOVZ.BW 61[r20], r18", cpu.r[18] = mox_read8(own(OBJ_STATE)));
    V60_I(0x11D21E, "TEST.B r18", v60_test8(cpu.r[18]));
    V60_B(0x11D21F, BNE, L11D226);
    V60_I(0x11D220, "ADD.B #1, 57[r20]", v60_add8_m(own(STRIKE_CYCLES), 1));
    V60_I(0x11D221, "CMP.B 58[r20], 57[r20]", v60_cmp8_mm(own(STRIKE_CYCLES), own(STRIKE_CYCLE_LIMIT)));
    V60_B(0x11D222, BL, L11D226);
    V60_I(0x11D223, "MOV.B #0, screen_attack_phase", mox_write8(SCREEN_ATTACK_PHASE, 0));
    V60_BR(0x11D224, L11D259);
L11D226:
    // The next strike number, wrapping after 11.
    V60_I(0x11D226, "MOV.W r18, r0", cpu.r[0] = cpu.r[18]);
    V60_I(0x11D227, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x11D228, "CMP.B #12, r0", v60_cmp8(cpu.r[0], STRIKES));
    V60_B(0x11D229, BL, L11D22B);
    V60_I(0x11D22A, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
L11D22B:
    V60_I(0x11D22B, "MOV.B r0, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[0])));
    // The entry: the two animations, then the place on the ground.
    V60_I(0x11D22C, "MUL.W #14, r18", v60_mul32_r(cpu.r[18], STRIKE_ENTRY_SIZE));
    V60_I(0x11D22D, "ADD.W #0x11DE6C, r18", v60_add32_r(cpu.r[18], STRIKE_TABLE));
    V60_I(0x11D22E, "MOV.W 0[r18], 52[r20]", v60_move32(own(OBJ_ANIM), cpu.r[18]));
    V60_I(0x11D22F, "MOV.W 4[r18], 212[r20]", v60_move32(own(COMPANION_1 + OBJ_ANIM), cpu.r[18] + 4));
    V60_I(0x11D230, "MOV.H camera_x, r0", v60_set16(cpu.r[0], mox_read16(CAMERA_X)));
    V60_I(0x11D231, "ADD.H 8[r18], r0", v60_add16_r(cpu.r[0], mox_read16(cpu.r[18] + 8)));
    V60_I(0x11D232, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_CALL(0x11D233, 0x11D234, sub_13462A);
    // The companions beside it.
    V60_I(0x11D234, "MOV.H 40[r20], 366[r20]", v60_move16(own(COMPANION_2 + OBJ_SAVED_HEIGHT), own(OBJ_HEIGHT_INT)));
    V60_I(0x11D235, "MOV.H 40[r20], r0", v60_set16(cpu.r[0], mox_read16(own(OBJ_HEIGHT_INT))));
    V60_I(0x11D236, "ADD.H 10[r18], r0", v60_add16_r(cpu.r[0], mox_read16(cpu.r[18] + 10)));
    V60_I(0x11D237, "MOV.H r0, 206[r20]", mox_write16(own(COMPANION_1 + OBJ_SAVED_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x11D238, "MOV.H 36[r20], 44[r20]", v60_move16(own(OBJ_SAVED_DEPTH), own(OBJ_DEPTH_INT)));
    V60_I(0x11D239, "MOV.H 36[r20], 204[r20]", v60_move16(own(COMPANION_1 + OBJ_SAVED_DEPTH), own(OBJ_DEPTH_INT)));
    V60_I(0x11D23A, "MOV.H 36[r20], 364[r20]", v60_move16(own(COMPANION_2 + OBJ_SAVED_DEPTH), own(OBJ_DEPTH_INT)));
    V60_I(0x11D23B, "MOV.H 32[r20], 362[r20]", v60_move16(own(COMPANION_2 + OBJ_SAVED_X), own(OBJ_X_INT)));
    V60_I(0x11D23C, "MOV.H 32[r20], r0", v60_set16(cpu.r[0], mox_read16(own(OBJ_X_INT))));
    V60_I(0x11D23D, "ADD.H 12[r18], r0", v60_add16_r(cpu.r[0], mox_read16(cpu.r[18] + 12)));
    V60_I(0x11D23E, "MOV.H r0, 202[r20]", mox_write16(own(COMPANION_1 + OBJ_SAVED_X), uint16_t(cpu.r[0])));
    V60_I(0x11D23F, "MOV.B #0, 220[r20]", mox_write8(own(COMPANION_1 + OBJ_FRAME_INDEX), 0));
    V60_I(0x11D240, "MOV.B #1, 216[r20]", mox_write8(own(COMPANION_1 + OBJ_FRAME_TIMER), 1));
    V60_I(0x11D241, "MOV.B #0, 380[r20]", mox_write8(own(COMPANION_2 + OBJ_FRAME_INDEX), 0));
    V60_I(0x11D242, "MOV.B #1, 376[r20]", mox_write8(own(COMPANION_2 + OBJ_FRAME_TIMER), 1));
    // The sound, the players pushed, the shake, the burst.
    V60_I(0x11D243, "MOV.B #245, r0", v60_set8(cpu.r[0], STRIKE_LAND_SOUND));
    V60_CALL(0x11D244, 0x11D245, sub_1318D7);
    V60_I(0x11D245, "MOV.H #5, 0x20B448", mox_write16(PLAYER1_BLINK_TIMER, STRIKE_PUSH));
    V60_I(0x11D246, "MOV.H #5, 0x20B548", mox_write16(PLAYER2_BLINK_TIMER, STRIKE_PUSH));
    V60_I(0x11D247, "SET1 #6, stage_event_flags", v60_set1(STAGE_EVENT_FLAGS, STAGE_SHAKE_BIT));
    V60_CALL(0x11D248, 0x11D249, sub_11D40E);
    // The full-screen flash, when a record is free.
    V60_CALL(0x11D249, 0x11D24A, sub_134C51);
    V60_B(0x11D24A, BNC, L11D256);
    V60_I(0x11D24B, "MOV.H #0x8000, 0[r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(0x11D24C, "MOV.W #0x11D375, 2[r20]", mox_write32(own(OBJ_HANDLER), STRIKE_FLASH));
    V60_I(0x11D24D, "MOV.H #4255, 32[r20]", mox_write16(own(OBJ_X_INT), STRIKE_FLASH_X));
    V60_I(0x11D24E, "MOV.H #4319, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), STRIKE_FLASH_DEPTH));
    V60_I(0x11D24F, "MOV.B #8, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), STRIKE_FLASH_DRAW_KIND));
    V60_I(0x11D250, "MOV.H #320, 152[r20]", mox_write16(own(OBJ_HOME_X), STRIKE_FLASH_WIDTH));
    V60_I(0x11D251, "MOV.H #224, 154[r20]", mox_write16(own(OBJ_HOME_DEPTH), STRIKE_FLASH_HEIGHT));
    V60_I(0x11D252, "MOV.H #1659, 16[r20]", mox_write16(own(OBJ_SPRITE_ID), STRIKE_FLASH_SPRITE));
    V60_I(0x11D253, "MOV.W #0x1654FC, 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), frame_entry(STRIKE_FLASH_SPRITE)));
    V60_I(0x11D254, "MOV.H #8, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), STRIKE_FLASH_PALETTE));
    V60_CALL(0x11D255, 0x11D256, sub_1336E5);
L11D256:
    V60_I(0x11D256, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
L11D257:
    V60_CALL(0x11D257, 0x11D258, sub_133B17);
    V60_JMP(0x11D258, sub_133065);
L11D259:
    // The end: all three objects, one palette reference.
    V60_I(0x11D259, "MOV.H #0, 0x204EC0", mox_write16(EFFECT_SLOT_1 + OBJ_FLAGS, 0));
    V60_I(0x11D25A, "MOV.H #0, 0x204F60", mox_write16(EFFECT_SLOT_2 + OBJ_FLAGS, 0));
    V60_I(0x11D25B, "MOV.H #0, 0x205000", mox_write16(EFFECT_SLOT_3 + OBJ_FLAGS, 0));
    V60_JMP(0x11D25C, sub_133797);
}

// strike_flash (r20, small pool): shown screen-fixed at depth 765 in its first frame, ended in its second.
V60_ENTRY(sub_11D375) {
    V60_I(0x11D375, "SET1 #0, 56[r20]", v60_set1(own(OBJ_FRAME_TIMER), 0));
    V60_B(0x11D376, BNE, L11D378);
    V60_JMP(0x11D377, sub_132EAC);
L11D378:
    end(0x11D378);
}

// strike_companion_1 (r20 = effect_slot_2): shown while the strike object is past frame 0.
V60_ENTRY(sub_11D38C) {
    V60_I(0x11D38C, "TEST.B -100[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX) - OBJECT_SLOT_SIZE)));
    V60_B(0x11D38D, BNE, L11D38F);
    V60_RET(0x11D38E);
L11D38F:
    V60_CALL(0x11D38F, 0x11D390, sub_133A86);
    V60_CALL(0x11D390, 0x11D391, sub_133B17);
    V60_JMP(0x11D391, sub_133065);
}

// strike_companion_2 (r20 = effect_slot_3): as companion 1, hidden on odd frame timers, zoom 0x2000 or 0x4000 by the timer's bit 1.
V60_ENTRY(sub_11D3A4) {
    V60_I(0x11D3A4, "TEST.B -260[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX) - 2 * OBJECT_SLOT_SIZE)));
    V60_B(0x11D3A5, BNE, L11D3A7);
    V60_RET(0x11D3A6);
L11D3A7:
    V60_CALL(0x11D3A7, 0x11D3A8, sub_133A86);
    V60_CALL(0x11D3A8, 0x11D3A9, sub_133DDA);
    V60_I(0x11D3A9, "TEST1 #0, 56[r20]", v60_test1(own(OBJ_FRAME_TIMER), 0));
    V60_B(0x11D3AA, BE, L11D3AC);
    V60_RET(0x11D3AB);
L11D3AC:
    V60_I(0x11D3AC, "TEST1 #1, 56[r20]", v60_test1(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x11D3AD, BNE, L11D3B0);
    V60_I(0x11D3AE, "MOV.H #0x2000, 28[r20]", mox_write16(own(OBJ_ZOOM), STRIKE_ZOOM));
    V60_BR(0x11D3AF, L11D3B1);
L11D3B0:
    V60_I(0x11D3B0, "MOV.H #0x4000, 28[r20]", mox_write16(own(OBJ_ZOOM), STRIKE_ZOOM_WIDE));
L11D3B1:
    V60_JMP(0x11D3B1, sub_133065);
}

// leave_burst (r20 an enemy, from its leaving state): sound 221, then three objects of leave_burst_table lifted by 40, handler 0x11D4AA; back with r20 = r19 = the enemy.
V60_ENTRY(sub_11D3F0) {
    V60_I(0x11D3F0, "MOV.B #221, r0", v60_set8(cpu.r[0], LEAVE_BURST_SOUND));
    V60_CALL(0x11D3F1, 0x11D3F2, sub_1318D7);
    V60_I(0x11D3F2, "MOV.W #0x11DE36, r17", cpu.r[17] = LEAVE_BURST_TABLE);
    V60_I(0x11D3F3, "MOV.W #0x11D4AA, r16", cpu.r[16] = LEAVE_BURST);
    V60_I(0x11D3F4, "MOV.H #40, r6", v60_set16(cpu.r[6], LEAVE_BURST_LIFT));
    V60_JMP(0x11D3F5, sub_11D41F);
}

// strike_burst (r20 the strike object): three objects of strike_burst_table at its position, handler 0x11D4A4, then on as sub_11D41F.
V60_ENTRY(sub_11D40E) {
    V60_I(0x11D40E, "MOV.W #0x11DE00, r17", cpu.r[17] = STRIKE_BURST_TABLE);
    V60_I(0x11D40F, "MOV.W #0x11D4A4, r16", cpu.r[16] = STRIKE_BURST);
    V60_I(0x11D410, "MOV.H #0, r6", v60_set16(cpu.r[6], 0));
    sub_11D41F();
}

// burst_spawner (r20 parent, r16 handler, r17 table, r6 height lift): up to three small-pool objects at the parent's position from the table's entries, palette 440; stops at a full pool; back with r20 = r19 = parent, r7 the count left.
V60_ENTRY(sub_11D41F) {
    V60_I(0x11D41F, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_I(0x11D420, "MOV.W #3, r7", cpu.r[7] = ATTACK_BURSTS);
L11D421:
    V60_CALL(0x11D421, 0x11D422, sub_134C51);
    V60_B(0x11D422, BNC, L11D43B);
    V60_I(0x11D423, "MOV.H #0x8000, 0[r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(0x11D424, "MOV.W r16, 2[r20]", mox_write32(own(OBJ_HANDLER), cpu.r[16]));
    V60_I(0x11D425, "MOV.B #1, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), 1));
    V60_I(0x11D426, "MOV.H 32[r19], 32[r20]", v60_move16(own(OBJ_X_INT), cpu.r[19] + OBJ_X_INT));
    V60_I(0x11D427, "MOV.H 36[r19], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[19] + OBJ_DEPTH_INT));
    V60_I(0x11D428, "MOV.H 40[r19], r0", v60_set16(cpu.r[0], mox_read16(cpu.r[19] + OBJ_HEIGHT_INT)));
    V60_I(0x11D429, "SUB.H r6, r0", v60_sub16_r(cpu.r[0], cpu.r[6]));
    V60_I(0x11D42A, "MOV.H r0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), uint16_t(cpu.r[0])));
    // The entry's nine halfwords.
    V60_I(0x11D42B, "MOVZ.HW [r17+], r0", cpu.r[0] = mox_read16(v60_post(17, 2)));
    V60_I(0x11D42C, "SHL.W #4, r0", v60_shl32_r(cpu.r[0], 4));
    V60_I(0x11D42D, "ADD.W #0x15EBAC, r0", v60_add32_r(cpu.r[0], SPRITE_FRAME_TABLE));
    V60_I(0x11D42E, "MOV.W r0, 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), cpu.r[0]));
    V60_I(0x11D42F, "MOV.H [r17+], 28[r20]", v60_move16(own(OBJ_ZOOM), v60_post(17, 2)));
    V60_I(0x11D430, "MOV.H [r17+], 152[r20]", v60_move16(own(OBJ_HOME_X), v60_post(17, 2)));
    V60_I(0x11D431, "MOV.H [r17+], 154[r20]", v60_move16(own(OBJ_HOME_DEPTH), v60_post(17, 2)));
    V60_I(0x11D432, "MOV.H [r17+], 70[r20]", v60_move16(own(OBJ_VEL_X), v60_post(17, 2)));
    V60_I(0x11D433, "MOV.H [r17+], 76[r20]", v60_move16(own(OBJ_VEL_DEPTH), v60_post(17, 2)));
    V60_I(0x11D434, "MOV.H [r17+], 82[r20]", v60_move16(own(OBJ_VEL_HEIGHT), v60_post(17, 2)));
    V60_I(0x11D435, "MOV.H [r17+], 86[r20]", v60_move16(own(OBJ_ACCEL_HEIGHT), v60_post(17, 2)));
    V60_I(0x11D436, "MOV.H [r17+], 84[r20]", v60_move16(own(OBJ_TARGET_VEL_HEIGHT), v60_post(17, 2)));
    V60_I(0x11D437, "MOV.H #440, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), ATTACK_BURST_PALETTE));
    V60_CALL(0x11D438, 0x11D439, sub_1336E5);
    V60_I(0x11D439, "SUB.W #1, r7", v60_sub32_r(cpu.r[7], 1));
    V60_B(0x11D43A, BNE, L11D421);
L11D43B:
    V60_I(0x11D43B, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x11D43C);
}

// strike_burst_object (r20 a burst object of the strike): on as sub_11D4AA. Not the game's own code (see the block above).
V60_ENTRY(sub_11D4A4) { block_11D4A4(STRIKE_BURST); }
// leave_burst_object (r20 a burst object): moves by its speeds, the height speed toward its target, shown zoomed; ends on its 32nd run or once off screen. Not the game's own code (see the block above).
V60_ENTRY(sub_11D4AA) { block_11D4A4(LEAVE_BURST); }
