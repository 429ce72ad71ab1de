// The ends of an enemy's life: state 55's end (fallen out), the landing
// after a fall (lying, the bounce of state 53 inside a zone, or the
// defeat), state 53, the leave at once, state 50 and request 33, the defeat
// on landing and the defeat itself (a cry, the enemy_table entry given up,
// state 22 with a blink of 30 runs), the point with the count, and state
// 22, which frees the body once it lies outside the display window, or at
// the end of its blink when three bodies already lie counted. The release
// code at 0x07420F frees the record.
//
// enemy_count never wraps below 0 here: an end that finds it 0 leaves it 0,
// since a count of 255 would hold the edge waves, the section-advance
// waiter and the stage exits for good.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

V60_EXTERN(sub_0665BD);  // points to the attacker
V60_EXTERN(sub_06656E);  // points to every player in play
V60_EXTERN(sub_073E7D);  // the lying-state entry
V60_EXTERN(sub_073EE1);
V60_EXTERN(sub_073F09);
V60_EXTERN(sub_074175);
V60_EXTERN(sub_074188);
V60_EXTERN(sub_0741DA);
V60_EXTERN(sub_074251);  // the common step
V60_EXTERN(sub_07424B);  // the frame end
V60_EXTERN(sub_085D44);  // points for the objects a hold took along
V60_EXTERN(sub_09AA48);  // random long
V60_EXTERN(sub_11D3F0);  // effect burst
V60_EXTERN(sub_13511A);  // set down with a splash
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_1336E5);  // palette slot for the palette id
V60_EXTERN(sub_133797);  // palette slot released
V60_EXTERN(sub_13379B);  // palette slot r0 released
V60_EXTERN(sub_134D1C);  // zone test

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// From pc: one enemy fewer in enemy_count, which stays 0 at 0.
void count_out(uint32_t pc) {
    V60_I(pc, "TEST.B enemy_count", v60_test8(mox_read8(ENEMY_COUNT)));
    V60_I(pc + 1, "BE counted", (void)0);
    if (!v60_e()) V60_I(pc + 2, "SUB.B #1, enemy_count", v60_sub8_m(ENEMY_COUNT, 1));
}

// The release code 0x07420F: both slots of the record inactive, its
// palette slot and its second part's released; the last release's return
// ends the frame.
void release_record() {
    V60_I(0x07420F, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x074210, "MOV.H r0, [r20]", mox_write16(own(OBJ_FLAGS), uint16_t(cpu.r[0])));
    V60_I(0x074211, "MOV.H r0, 160[r20]", mox_write16(own(ACTOR_TASK2_FLAGS), uint16_t(cpu.r[0])));
    V60_CALL(0x074212, 0x074213, sub_133797);
    V60_I(0x074213, "MOVZ.BW 144[r20], r0", cpu.r[0] = mox_read8(own(OBJ_PART2_PALETTE_SLOT)));
    V60_JMP(0x074214, sub_13379B);
}

// State 50 (0x073F14 stores it first): a burst on the last game frame of
// every animation frame but frame 0, the leave on the last of frame 0.
void leaving(uint32_t entry) {
    if (entry == 0x073F1A) goto L073F1A;
    V60_I(0x073F14, "MOV.B #50, 61[r20]", mox_write8(own(OBJ_STATE), STATE_LEAVING));
L073F1A:
    V60_I(0x073F1A, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x073F1B, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x073F1C, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x073F1D, "BE 073F09", if (v60_e()) { sub_073F09(); return; });
    V60_CALL(0x073F1E, 0x073F1F, sub_11D3F0);
    V60_JMP(0x073F1F, sub_07424B);
}

}  // namespace

// State 55, fallen out: at the end of the animation (frame 0, timer 2) the
// parked palette back from +142/+145, the enemy_table entry given up, 2
// points to every player in play, one enemy fewer, the record released;
// until then the common step without gravity.
V60_ENTRY(sub_073947) {
    V60_I(0x073947, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x073948, "BNE 074251", if (v60_ne()) { sub_074251(); return; });
    V60_I(0x073949, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), END_TIMER));
    V60_I(0x07394A, "BNE 074251", if (v60_ne()) { sub_074251(); return; });
    V60_CALL(0x07394B, 0x07394C, sub_133797);
    V60_I(0x07394C, "MOV.H 142[r20], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), own(OBJ_PART3_PALETTE_ID)));
    V60_I(0x07394D, "MOV.B 145[r20], 24[r20]", v60_move8(own(OBJ_PALETTE_SLOT), own(OBJ_PART3_PALETTE_SLOT)));
    V60_I(0x07394E, "MOV.B #0, 145[r20]", mox_write8(own(OBJ_PART3_PALETTE_SLOT), 0));
    V60_I(0x07394F, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x073950, "MOV.H r0, 8[r18]", mox_write16(cpu.r[18] + ENEMY_SLOT, uint16_t(cpu.r[0])));
    V60_I(0x073951, "MOV.B #2, r1", v60_set8(cpu.r[1], FALLEN_OUT_POINTS));
    V60_CALL(0x073952, 0x073953, sub_06656E);
    count_out(0x073953);
    V60_I(0x073956, "BR 07420F", release_record());
}

// The landing after a fall: the frame timer 1, class 0xFE, no request, no
// depth speed. Moving inside a zone: the bounce into state 53 (its handler
// in this frame). Else the landing sound; no vitality: the defeat; else
// lying (state 3) in the script of the damage (0x075E0C below 8, 0x075E56
// below 12, 0x075EA6 from 12), or 0x075E0C with the timer 2 when the enemy
// lay outside the display window.
V60_ENTRY(sub_073E12) {
    V60_I(0x073E12, "MOV.B #1, actor_activity_mark", mox_write8(ACTOR_ACTIVITY_MARK, 1));
    V60_I(0x073E13, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x073E14, "MOV.B #0xFE, 114[r20]", mox_write8(own(OBJ_CLASS), CLASS_LYING));
    V60_I(0x073E15, "MOV.H #0, 112[r20]", mox_write16(own(OBJ_ACTION), 0));
    V60_I(0x073E16, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x073E17, "MOV.W #0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), 0));
    V60_CALL(0x073E18, 0x073E19, sub_134D1C);  // carry set: inside a zone
    V60_B(0x073E19, BNC, L073E22);
    V60_I(0x073E1A, "MOV.B #163, r0", v60_set8(cpu.r[0], BOUNCE_SOUND_LANDING));
    V60_CALL(0x073E1B, 0x073E1C, sub_1318D7);
    V60_I(0x073E1C, "MOV.B #-1, 114[r20]", mox_write8(own(OBJ_CLASS), CLASS_NONE));
    V60_I(0x073E1D, "MOV.B #53, 61[r20]", mox_write8(own(OBJ_STATE), STATE_BOUNCE));
    V60_I(0x073E1E, "MOV.W #0x075F1C, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_BOUNCE));
    V60_I(0x073E1F, "SHA.H #-1, 72[r20]", v60_sha16_m(own(OBJ_TARGET_VEL_X), -1));
    V60_I(0x073E20, "MOV.H #0xFC80, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), BOUNCE_VEL_HEIGHT));
    V60_JMP(0x073E21, sub_073EE1);
L073E22:
    V60_I(0x073E22, "MOV.B #181, r0", v60_set8(cpu.r[0], LANDING_SOUND));
    V60_CALL(0x073E23, 0x073E24, sub_1318D7);
    V60_I(0x073E24, "TEST.B 108[r20]", v60_test8(mox_read8(own(OBJ_VITALITY))));
    V60_B(0x073E25, BNE, L073E28);
    V60_CALL(0x073E26, 0x073E27, sub_074175);
    V60_JMP(0x073E27, sub_07424B);
L073E28:
    V60_I(0x073E28, "MOV.W #0x075E0C, r10", cpu.r[10] = ANIM_LYING);
    V60_I(0x073E29, "TEST1 #10, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_ON_SCREEN));
    V60_B(0x073E2A, BNE, L073E2D);
    V60_I(0x073E2B, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_BR(0x073E2C, L073E33);
L073E2D:
    V60_I(0x073E2D, "CMP.B #8, 115[r20]", v60_cmp8_m(own(OBJ_DAMAGE), LYING_DAMAGE_8));
    V60_B(0x073E2E, BL, L073E33);
    V60_I(0x073E2F, "MOV.W #0x075E56, r10", cpu.r[10] = ANIM_LYING_8);
    V60_I(0x073E30, "CMP.B #12, 115[r20]", v60_cmp8_m(own(OBJ_DAMAGE), LYING_DAMAGE_12));
    V60_B(0x073E31, BL, L073E33);
    V60_I(0x073E32, "MOV.W #0x075EA6, r10", cpu.r[10] = ANIM_LYING_12);
L073E33:
    V60_JMP(0x073E33, sub_073E7D);
}

// State 53, bounce and splash: the second task stopped once not rising; at
// the end of the animation set down with its splash, a point to the
// attacker and on in the leave (a second point).
V60_ENTRY(sub_073EE1) {
    V60_I(0x073EE1, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_B(0x073EE2, BN, L073EE4);
    V60_I(0x073EE3, "MOV.H #0, 160[r20]", mox_write16(own(ACTOR_TASK2_FLAGS), 0));
L073EE4:
    V60_I(0x073EE4, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x073EE5, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_I(0x073EE6, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), END_TIMER));
    V60_I(0x073EE7, "BNE 07424B", if (v60_ne()) { sub_07424B(); return; });
    V60_CALL(0x073EE8, 0x073EE9, sub_13511A);
    V60_I(0x073EE9, "MOV.B #1, r1", v60_set8(cpu.r[1], 1));
    V60_CALL(0x073EEA, 0x073EEB, sub_0665BD);
    sub_073F09();  // runs on into the leave
}

// The leave at once (r18 = the enemy_record): the entry given up, a point
// to the attacker with one enemy fewer, the record released.
V60_ENTRY(sub_073F09) {
    V60_I(0x073F09, "MOV.H #0, 8[r18]", mox_write16(cpu.r[18] + ENEMY_SLOT, 0));
    V60_CALL(0x073F0A, 0x073F0B, sub_0741DA);
    V60_I(0x073F0B, "BR 07420F", release_record());
}

// State 50, leaving: bursts, then the leave (leaving above).
V60_ENTRY(sub_073F1A) { leaving(0x073F1A); }

// Request 33: the per-frame routine's return address dropped (the request
// ends the enemy's frame), then state 50 with +287 bit 7, else the leave.
V60_ENTRY(sub_073F30) {
    V60_I(0x073F30, "ADD.W #4, r31", v60_add32_r(cpu.r[31], 4));
    V60_I(0x073F31, "TEST1 #7, 287[r20]", v60_test1(own(ENEMY_LEAVE_MARK), LEAVE_MARK_THROUGH_50));
    V60_I(0x073F32, "BNE 073F14", if (v60_ne()) { leaving(0x073F14); return; });
    V60_I(0x073F33, "MOV.W 48[r20], r18", cpu.r[18] = mox_read32(own(OBJ_OWNER)));
    V60_JMP(0x073F34, sub_073F09);
}

// The defeat on landing: the hold's points (state 51), flags bits 3 and 4
// unless variant 3 (a body the scene change may keep), then the defeat.
// Changes r0, r1 and r10.
V60_ENTRY(sub_074175) {
    V60_CALL(0x074175, 0x074176, sub_085D44);
    V60_I(0x074176, "CMP.B #3, 110[r20]", v60_cmp8_m(own(ENEMY_VARIANT), EDGE_VARIANT));
    V60_I(0x074177, "BE 074188", if (v60_e()) { sub_074188(); return; });
    V60_I(0x074178, "OR.H #0x18, [r20]", v60_or16_m(own(OBJ_FLAGS), DEFEAT_FLAGS));
    sub_074188();  // runs on into the defeat
}

// The defeat (r18 = the enemy_record): a cry by bits 25-27 of a random
// long, the entry given up, no x or vertical speed, class 0xFF, the palette
// id saved at +110, state 22 with a blink of 30 in 0x075F2A; then a point
// to the attacker with one enemy fewer, or from state 54 the count alone.
// Changes r0, r1 and r10.
V60_ENTRY(sub_074188) {
    V60_CALL(0x074188, 0x074189, sub_09AA48);  // r1 = the random long
    V60_I(0x074189, "ROT.W #7, r1", v60_rot32_r(cpu.r[1], RANDOM_ROTATE));
    V60_I(0x07418A, "AND.W #7, r1", v60_and32_r(cpu.r[1], DEFEAT_SOUND_BITS));
    V60_I(0x07418B, "MOV.B 0x07416D[r1], r0", v60_set8(cpu.r[0], mox_read8(DEFEAT_SOUND_TABLE + cpu.r[1])));
    V60_CALL(0x07418C, 0x07418D, sub_1318D7);
    V60_I(0x07418D, "MOV.H #0, 8[r18]", mox_write16(cpu.r[18] + ENEMY_SLOT, 0));
    V60_I(0x07418E, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x07418F, "MOV.H #0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0));
    V60_I(0x074190, "MOV.B #-1, 114[r20]", mox_write8(own(OBJ_CLASS), CLASS_NONE));
    V60_I(0x074191, "MOV.H 22[r20], 110[r20]", v60_move16(own(ENEMY_SAVED_PALETTE), own(OBJ_PALETTE_ID)));
    V60_I(0x074192, "MOV.B #30, 58[r20]", mox_write8(own(ENEMY_BLINK), BLINK_RUNS));
    V60_I(0x074193, "MOV.W #0x075F2A, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_DEFEATED));
    V60_I(0x074194, "CMP.B #54, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_FORCED_DOWN));
    V60_I(0x074195, "MOV.B #22, 61[r20]", mox_write8(own(OBJ_STATE), STATE_DEFEATED));
    V60_I(0x074196, "BNE 0741DA", if (v60_ne()) { sub_0741DA(); return; });
    count_out(0x074197);
    V60_RET(0x07419A);
}

// One point to the attacker (other_slot), one enemy fewer. Changes r0 and
// r1.
V60_ENTRY(sub_0741DA) {
    V60_I(0x0741DA, "MOV.B #1, r1", v60_set8(cpu.r[1], 1));
    V60_CALL(0x0741DB, 0x0741DC, sub_0665BD);
    count_out(0x0741DC);
    V60_RET(0x0741DF);
}

// State 22, defeated: outside the display window the record released (a
// counted body, blink over, counted out); inside, a body left lying just
// lies; else the blink (palette id 50 on odd counts, the saved id on even,
// a slot taken each time) and at its end the body left lying and counted
// while fewer than three lie, else released.
V60_ENTRY(sub_0749F1) {
    V60_I(0x0749F1, "BR 0741E8", (void)0);
    V60_I(0x0741E8, "TEST1 #10, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_ON_SCREEN));
    V60_B(0x0741E9, BE, L0741F8);
    V60_I(0x0741EA, "TEST.B 58[r20]", v60_test8(mox_read8(own(ENEMY_BLINK))));
    V60_I(0x0741EB, "BE 07424B", if (v60_e()) { sub_07424B(); return; });
    V60_I(0x0741EC, "SUB.B #1, 58[r20]", v60_sub8_m(own(ENEMY_BLINK), 1));
    V60_B(0x0741ED, BE, L0741F5);
    V60_I(0x0741EE, "MOV.H 110[r20], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), own(ENEMY_SAVED_PALETTE)));
    V60_I(0x0741EF, "TEST1 #0, 58[r20]", v60_test1(own(ENEMY_BLINK), 0));
    V60_B(0x0741F0, BE, L0741F2);
    V60_I(0x0741F1, "MOV.H #50, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), BLINK_PALETTE));
L0741F2:
    V60_CALL(0x0741F2, 0x0741F3, sub_133797);
    V60_CALL(0x0741F3, 0x0741F4, sub_1336E5);
    V60_JMP(0x0741F4, sub_07424B);
L0741F5:
    V60_I(0x0741F5, "CMP.B #3, object_release_count", v60_cmp8_m(OBJECT_RELEASE_COUNT, BODIES_KEPT));
    V60_I(0x0741F6, "BNL 07420F", if (v60_nl()) { release_record(); return; });
    V60_I(0x0741F7, "ADD.B #1, object_release_count", v60_add8_m(OBJECT_RELEASE_COUNT, 1));
    // runs on into the frame end
    sub_07424B();
    return;
L0741F8:
    V60_I(0x0741F8, "TEST.B 58[r20]", v60_test8(mox_read8(own(ENEMY_BLINK))));
    V60_I(0x0741F9, "BNE 07420F", if (v60_ne()) { release_record(); return; });
    V60_I(0x0741FA, "SUB.B #1, object_release_count", v60_sub8_m(OBJECT_RELEASE_COUNT, 1));
    release_record();  // runs on into the release code
}
