// The requests that launch, knock down, throw, catch and ground-hit the
// enemy, with their tails: the plain tail (state r1 with script r10 from
// frame 0 with timer 1, class 0xFF; its second half at 0x073931 ends the
// launch and the knock-back too), the knock-back tail (384 backward and
// upward at -1024, the action cleared) and the timed tail (the first frame
// timer in r2, class 0xFF, the enemy stopped); the fall-out start of stage
// 9's pit, and the end of state 48's recolouring. The per-frame routine
// CALLs the requests with r0 = the vitality left, r2 = the damage and r7 =
// the argument; every one returns through its tail's RET.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

V60_EXTERN(sub_11C87B);  // overlay effect
V60_EXTERN(sub_1068C4);  // parks the object at a fixed spot
V60_EXTERN(sub_133797);  // releases the palette slot
V60_EXTERN(sub_1336E5);  // palette slot for the palette id
V60_EXTERN(sub_134F09);  // to the attacker's saved position
V60_EXTERN(sub_073861);  // requests 28 and 30, below
V60_EXTERN(sub_073882);  // request 14, below
V60_EXTERN(sub_073886);  // the knock-back tail, below
V60_EXTERN(sub_073926);  // the plain tail, below
V60_EXTERN(sub_073B7F);  // the timed tail, below

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The plain tail, entered at 0x073926 or at its second half 0x073931.
void plain_tail(uint32_t entry) {
    switch (entry) {
    case 0x073926: goto L073926;
    case 0x073931: goto L073931;
    default: v60_untranslated(entry);
    }

L073926:
    V60_I(0x073926, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x073927, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x073928, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
L073931:
    V60_I(0x073931, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x073932, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x073933, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x073934, "NOT.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), v60_not8(cpu.r[0])));
    V60_I(0x073935, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_RET(0x073936);
}

// A flip of the facing when the argument's bit 6 is set, three
// instructions from pc (a helper without transfers).
void flip_by_argument(uint32_t pc) {
    V60_I(pc, "TEST1 #6, r7", v60_test1_r(cpu.r[7], ARG_REVERSE));
    V60_I(pc + 1, "BE +1", if (v60_e()) return);
    V60_I(pc + 2, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), ORIENT_FLIP));
}

// A timed start (a tail helper): state, script and first frame timer, then
// the timed tail.
void timed_start(uint32_t pc, uint8_t state, uint32_t script, uint8_t timer) {
    V60_I(pc, "MOV.B #state, r1", v60_set8(cpu.r[1], state));
    V60_I(pc + 1, "MOV.W #script, r10", cpu.r[10] = script);
    V60_I(pc + 2, "MOV.B #timer, r2", v60_set8(cpu.r[2], timer));
    V60_JMP(pc + 3, sub_073B7F);
}

}  // namespace

// Request 6, launched: the facing flipped by the argument's bit 6, state 29
// with script 0x075A9A, upward at -1280 off the ground, no depth speed; a
// damage below 12 goes 448 backward; 12 and more 640 backward, 32 pixels
// back and 40 up, and the attacking player's record gets 6 at +72 (only a
// player object's: slots 0-7). Ends in the plain tail's second half.
V60_ENTRY(sub_073745) {
    flip_by_argument(0x073745);
    V60_I(0x073748, "MOV.B #29, r1", v60_set8(cpu.r[1], STATE_LAUNCHED));
    V60_I(0x073749, "MOV.W #0x075A9A, r10", cpu.r[10] = ANIM_LAUNCHED);
    V60_I(0x07374A, "MOV.W #0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), 0));
    V60_I(0x07374B, "MOV.H #0xFB00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), LAUNCH_VEL_HEIGHT));
    V60_I(0x07374C, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), CONTACT_GROUND));
    V60_I(0x07374D, "CMP.B #12, r2", v60_cmp8(cpu.r[2], LAUNCH_DAMAGE));
    V60_B(0x07374E, BNL, L073756);
    V60_I(0x07374F, "MOV.W #-448, r2", cpu.r[2] = uint32_t(int32_t(int16_t(LAUNCH_SPEED))));
    V60_I(0x073750, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), ORIENT_LEFT));
    V60_B(0x073751, BE, L073753);
    V60_I(0x073752, "NEG.W r2, r2", v60_neg32_r(cpu.r[2], cpu.r[2]));
L073753:
    V60_I(0x073753, "MOV.H r2, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[2])));
    V60_I(0x073754, "MOV.H r2, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[2])));
    V60_BR(0x073755, L073764);
L073756:
    V60_I(0x073756, "MOVZ.BW 129[r20], r0", cpu.r[0] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x073757, "SHL.W #7, r0", v60_shl32_r(cpu.r[0], 7));
    V60_I(0x073758, "ADD.W #0x20B400, r0", v60_add32_r(cpu.r[0], PLAYER_RECORDS));
    // Only slots 0-7 name a player_record; for any other attacker nothing
    // is written.
    V60_I(0x073759, "MOV.H #6, 72[r0]",
          if (cpu.r[0] < PLAYER_RECORDS + 128 * PLAYER_SLOTS) mox_write16(cpu.r[0] + PLAYER_DRIFT_SPEED, DRIFT_SPEED_LAUNCH));
    V60_I(0x07375A, "MOV.W #-640, r2", cpu.r[2] = uint32_t(int32_t(int16_t(LAUNCH_SPEED_HARD))));
    V60_I(0x07375B, "MOV.W #-32, r3", cpu.r[3] = uint32_t(int32_t(int16_t(LAUNCH_SHIFT_HARD))));
    V60_I(0x07375C, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), ORIENT_LEFT));
    V60_B(0x07375D, BE, L073760);
    V60_I(0x07375E, "NEG.W r2, r2", v60_neg32_r(cpu.r[2], cpu.r[2]));
    V60_I(0x07375F, "NEG.W r3, r3", v60_neg32_r(cpu.r[3], cpu.r[3]));
L073760:
    V60_I(0x073760, "MOV.H r2, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[2])));
    V60_I(0x073761, "MOV.H r2, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[2])));
    V60_I(0x073762, "ADD.H r3, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[3]));
    V60_I(0x073763, "SUB.H #40, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), LAUNCH_RAISE_HARD));
L073764:
    V60_I(0x073764, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x073765, "BR 073931", return plain_tail(0x073931));
}

// Requests 10 and 29, blown back: state 33, script 0x075B06 (0x075B2C with
// the argument's bit 6), first frame timer 3.
V60_ENTRY(sub_0737CC) {
    V60_I(0x0737CC, "MOV.B #33, r1", v60_set8(cpu.r[1], STATE_BLOWN_BACK));
    V60_I(0x0737CD, "MOV.W #0x075B06, r10", cpu.r[10] = ANIM_BLOWN_BACK);
    V60_I(0x0737CE, "TEST1 #6, r7", v60_test1_r(cpu.r[7], ARG_REVERSE));
    V60_B(0x0737CF, BE, L0737D1);
    V60_I(0x0737D0, "MOV.W #0x075B2C, r10", cpu.r[10] = ANIM_BLOWN_BACK_BACK);
L0737D1:
    V60_I(0x0737D1, "MOV.B #3, r2", v60_set8(cpu.r[2], TIMER_BLOWN_BACK));
    V60_JMP(0x0737D2, sub_073B7F);
}

// Request 12, the heavy hit: the facing flipped by the argument's bit 6,
// state 35 with script 0x075B90, shake 16, the plain tail.
V60_ENTRY(sub_073829) {
    flip_by_argument(0x073829);
    V60_I(0x07382C, "MOV.B #35, r1", v60_set8(cpu.r[1], STATE_HEAVY_HIT));
    V60_I(0x07382D, "MOV.W #0x075B90, r10", cpu.r[10] = ANIM_HEAVY_HIT);
    V60_I(0x07382E, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), SHAKE_HEAVY));
    V60_JMP(0x07382F, sub_073926);
}

// Request 15, the slide: the facing flipped by the argument's bit 6, state
// 38 with script 0x075BF6, the plain tail.
V60_ENTRY(sub_073848) {
    flip_by_argument(0x073848);
    V60_I(0x07384B, "MOV.B #38, r1", v60_set8(cpu.r[1], STATE_SLIDE));
    V60_I(0x07384C, "MOV.W #0x075BF6, r10", cpu.r[10] = ANIM_SLIDE);
    V60_JMP(0x07384D, sub_073926);
}

// Requests 28 and 30, knocked off: the overlay effect of entry 4 (none in
// state 49 already), then the knock-back into state 49.
V60_ENTRY(sub_073861) {
    V60_I(0x073861, "MOV.W #4, r7", cpu.r[7] = KNOCK_OFF_OVERLAY);
    V60_CALL(0x073862, 0x073863, sub_11C87B);
    V60_I(0x073863, "MOV.B #49, r1", v60_set8(cpu.r[1], STATE_KNOCKED_OFF));
    V60_JMP(0x073864, sub_073886);
}

// Request 34, forced down: the knock-back into state 54.
V60_ENTRY(sub_073870) {
    V60_I(0x073870, "MOV.B #54, r1", v60_set8(cpu.r[1], STATE_FORCED_DOWN));
    V60_JMP(0x073871, sub_073886);
}

// Request 32: flags bit 5 cleared; without a screen-wide attack character
// knocked off (requests 28 and 30), else runs on into the knock-down.
V60_ENTRY(sub_073876) {
    V60_I(0x073876, "CLR1 #5, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_CAUGHT));
    V60_I(0x073877, "TEST.B screen_attack_character", v60_test8(mox_read8(SCREEN_ATTACK_CHARACTER)));
    V60_I(0x073878, "BE 073861", if (v60_e()) return sub_073861());
    sub_073882();  // runs on into it
}

// Request 14, the knock-down: state 37; runs on into the knock-back tail.
V60_ENTRY(sub_073882) {
    V60_I(0x073882, "MOV.B #37, r1", v60_set8(cpu.r[1], STATE_KNOCKED_DOWN));
    sub_073886();  // runs on into it
}

// The knock-back tail, state r1: script 0x075BD4 off the ground, 384
// backward (the facing first flipped when the action's bit 6 is set),
// upward at -1024, no depth speed, action 0; the plain tail's second half.
V60_ENTRY(sub_073886) {
    V60_I(0x073886, "MOV.W #0x075BD4, r10", cpu.r[10] = ANIM_KNOCK_BACK);
    V60_I(0x073887, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), CONTACT_GROUND));
    V60_I(0x073888, "MOV.W #-384, r2", cpu.r[2] = uint32_t(int32_t(int16_t(KNOCK_BACK_SPEED))));
    V60_I(0x073889, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), ORIENT_LEFT));
    V60_B(0x07388A, BE, L07388C);
    V60_I(0x07388B, "NEG.W r2, r2", v60_neg32_r(cpu.r[2], cpu.r[2]));
L07388C:
    V60_I(0x07388C, "TEST1 #6, 112[r20]", v60_test1(own(OBJ_ACTION), ARG_REVERSE));
    V60_B(0x07388D, BE, L073890);
    V60_I(0x07388E, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), ORIENT_FLIP));
    V60_I(0x07388F, "NEG.W r2, r2", v60_neg32_r(cpu.r[2], cpu.r[2]));
L073890:
    V60_I(0x073890, "MOV.H r2, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[2])));
    V60_I(0x073891, "MOV.H r2, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[2])));
    V60_I(0x073892, "MOV.H #0xFC00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), KNOCK_BACK_VEL_HEIGHT));
    V60_I(0x073893, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x073894, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x073895, "MOV.B r0, 112[r20]", mox_write8(own(OBJ_ACTION), uint8_t(cpu.r[0])));
    V60_I(0x073896, "BR 073931", return plain_tail(0x073931));
}

// The fall-out start: parked at a fixed spot (its palette saved at +142 and
// +145), other_slot 8 (points to every player in play), state 55 with
// script 0x075DB6, no vertical speed, the plain tail.
V60_ENTRY(sub_0738CD) {
    V60_CALL(0x0738CD, 0x0738CE, sub_1068C4);
    V60_I(0x0738CE, "MOV.B #8, 129[r20]", mox_write8(own(OBJ_OTHER_SLOT), ALL_PLAYERS_SLOT));
    V60_I(0x0738CF, "MOV.B #55, r1", v60_set8(cpu.r[1], STATE_FALLEN_OUT));
    V60_I(0x0738D0, "MOV.W #0x075DB6, r10", cpu.r[10] = ANIM_FALLEN_OUT);
    V60_I(0x0738D1, "MOV.W #0, 82[r20]", mox_write32(own(OBJ_VEL_HEIGHT), 0));
    V60_JMP(0x0738D2, sub_073926);
}

// Request 17, the ground hit of state 3: state 46 with script 0x075D6A and
// shake 32, the plain tail; in any other state the knock-down.
V60_ENTRY(sub_0738EB) {
    V60_I(0x0738EB, "CMP.B #3, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_DOWN));
    V60_I(0x0738EC, "BNE 073882", if (v60_ne()) return sub_073882());
    V60_I(0x0738ED, "MOV.B #46, r1", v60_set8(cpu.r[1], STATE_GROUND_HIT_2));
    V60_I(0x0738EE, "MOV.W #0x075D6A, r10", cpu.r[10] = ANIM_GROUND_HIT);
    V60_I(0x0738EF, "MOV.B #32, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), SHAKE_GROUND_HIT));
    V60_JMP(0x0738F0, sub_073926);
}

// Request 16, the ground hit of states 52 and 3: state 45 with script
// 0x075D6A and shake 32; runs on into the plain tail. In any other state
// the knock-down.
V60_ENTRY(sub_073905) {
    V60_I(0x073905, "CMP.B #52, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_WEAKENED));
    V60_B(0x073906, BE, L073909);
    V60_I(0x073907, "CMP.B #3, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_DOWN));
    V60_I(0x073908, "BNE 073882", if (v60_ne()) return sub_073882());
L073909:
    V60_I(0x073909, "MOV.B #45, r1", v60_set8(cpu.r[1], STATE_GROUND_HIT));
    V60_I(0x07390A, "MOV.W #0x075D6A, r10", cpu.r[10] = ANIM_GROUND_HIT);
    V60_I(0x07390B, "MOV.B #32, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), SHAKE_GROUND_HIT));
    sub_073926();  // runs on into it
}

// The plain tail: the x and depth speeds and their targets 0, state r1
// with script r10 from frame 0 with timer 1, class 0xFF; r0 = 0.
V60_ENTRY(sub_073926) { plain_tail(0x073926); }

// The end of state 48's recolouring: in state 48 the palette slot released,
// the palette id back from +58 and a slot taken for it; in any other state
// nothing.
V60_ENTRY(sub_073A89) {
    V60_I(0x073A89, "CMP.B #48, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_RECOLOURED));
    V60_B(0x073A8A, BNE, L073A8E);
    V60_CALL(0x073A8B, 0x073A8C, sub_133797);
    V60_I(0x073A8C, "MOV.H 58[r20], 22[r20]", v60_move16(own(OBJ_PALETTE_ID), own(ENEMY_BLINK)));
    V60_JMP(0x073A8D, sub_1336E5);
L073A8E:
    V60_RET(0x073A8E);
}

// Request 19, thrown: state 40 with script 0x075C28, first frame timer 7.
V60_ENTRY(sub_073AFB) { timed_start(0x073AFB, STATE_THROWN_FIRST, ANIM_THROWN[0], TIMER_THROWN[0]); }

// Request 20, thrown: state 41 with script 0x075C60, first frame timer 17.
V60_ENTRY(sub_073B0B) { timed_start(0x073B0B, STATE_THROWN_FIRST + 1, ANIM_THROWN[1], TIMER_THROWN[1]); }

// Request 24, thrown: state 44 with script 0x075D2C, first frame timer 17.
V60_ENTRY(sub_073B1C) { timed_start(0x073B1C, STATE_THROWN_LAST, ANIM_THROWN[4], TIMER_THROWN[4]); }

// Request 21, carried: at the attacker's saved position on its ground with
// its facing, state 42 with script 0x075CB0, first frame timer 6.
V60_ENTRY(sub_073B2D) {
    V60_CALL(0x073B2D, 0x073B2E, sub_134F09);
    timed_start(0x073B2E, STATE_THROWN_FIRST + 2, ANIM_THROWN[2], TIMER_THROWN[2]);
}

// Requests 22 and 23, thrown: the integer position from the attacker's
// saved position, state 43 with script 0x075CEE, first frame timer 2, the
// facing flipped when the argument's bit 6 is clear.
V60_ENTRY(sub_073B43) {
    V60_I(0x073B43, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x073B44, "MUL.W #160, r15", v60_mul32_r(cpu.r[15], OBJECT_SLOT_SIZE));
    V60_I(0x073B45, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
    V60_I(0x073B46, "MOV.H 42[r15], 32[r20]", v60_move16(own(OBJ_X_INT), cpu.r[15] + OBJ_SAVED_X));
    V60_I(0x073B47, "MOV.H 44[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[15] + OBJ_SAVED_DEPTH));
    V60_I(0x073B48, "MOV.H 46[r15], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[15] + OBJ_SAVED_HEIGHT));
    V60_I(0x073B49, "MOV.B #43, r1", v60_set8(cpu.r[1], STATE_THROWN_FIRST + 3));
    V60_I(0x073B4A, "MOV.W #0x075CEE, r10", cpu.r[10] = ANIM_THROWN[3]);
    V60_I(0x073B4B, "MOV.B #2, r2", v60_set8(cpu.r[2], TIMER_THROWN[3]));
    V60_I(0x073B4C, "TEST1 #6, r7", v60_test1_r(cpu.r[7], ARG_REVERSE));
    V60_I(0x073B4D, "BNE 073B7F", if (v60_ne()) return sub_073B7F());
    V60_I(0x073B4E, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), ORIENT_FLIP));
    V60_JMP(0x073B4F, sub_073B7F);
}

// The timed tail: script r10, state r1, first frame timer r2's low byte,
// class 0xFF, frame 0, the x and depth speeds and their targets 0; r0 = 0.
V60_ENTRY(sub_073B7F) {
    V60_I(0x073B7F, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x073B80, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x073B81, "MOV.B r2, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), uint8_t(cpu.r[2])));
    V60_I(0x073B82, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x073B83, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), CLASS_NONE));
    V60_I(0x073B84, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x073B85, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x073B86, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_RET(0x073B87);
}

// Request 25, caught: state 51 with script 0x075D76, first frame timer 17.
V60_ENTRY(sub_073D54) { timed_start(0x073D54, STATE_CAUGHT, ANIM_CAUGHT, TIMER_CAUGHT); }
