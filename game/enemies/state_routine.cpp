// The enemy state routine, guest 0x0728C6-0x074A72: one block of code with
// no entry of its own, entered at its labels. The per-frame routine runs on
// into it at 0x0728C6 (its normal run from the third step), and the branch
// slots of the state and request tables enter it at their handlers'
// addresses. Its labels are the addresses that the state handlers' code
// names:
//
//   0x0728C6 the per-frame routine's third step (also the stand re-entry's
//            way back in)
//   0x072A18 the end of a hit reaction        0x072A6A state 52
//   0x072A7B the stand entry                  0x072AD0 state 0
//   0x072B2A the approach entry               0x072B4B state 1
//   0x072C5D the wait entry                   0x072CAE, 0x072D6F, 0x072E65
//            the approach's position, steering and walk animation code
//   0x072F3F, 0x072F42 the walk-to start      0x072FCF the throw start
//   0x073001 the jump attack start            0x07308D state 2
//   0x07310B state 6                          0x073129 state 6's landing branch
//   0x07312C requests 36 and 46               0x073147 the wall code
//   0x07315B, 0x073188 the jump tail          0x07318A states 5 and 8
//   0x073195 states 4 and 7                   0x07327A the attack choice
//   0x0733CD states 12 and 13                 0x0733E3 states 9, 16-21
//   0x0733E9 state 14                         0x073407 the ground-attack end
//            (also the landing)               0x07340D the back-off entry
//   0x07345D state 15                         0x073474 state 23
//   0x07363E state -1                         0x0736ED, 0x0736F3, 0x073704
//            the hit-reaction states          0x073E89 state 3
//   0x073FB8 request 18, with its wait, drop and re-entry code at
//            0x07401D, 0x074045 and 0x074122: an entry of its own
//            (reentry.cpp), whose stand re-entry goes on at 0x0728C6
//
// Each label's code is written here as it is translated, in guest address
// order, and state_block's switch goes to it. Until then a label is reached
// by its address only and the run ends naming it, as a transfer to any
// address without translated code does. The hit filter sub_0729C3 lies in
// the routine's range with an entry of its own.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

V60_EXTERN(sub_0729C3);  // the hit filter, below
V60_EXTERN(sub_06656E);  // points to every player in play
V60_EXTERN(sub_0738CD);  // the fall-out start
V60_EXTERN(sub_0748AD);  // sparkles
V60_EXTERN(sub_074188);  // the defeat
V60_EXTERN(sub_1341FB);  // damage
V60_EXTERN(sub_07326A);  // the target scan
V60_EXTERN(sub_13431C);  // the link claim
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_07424B);  // the frame end
V60_EXTERN(sub_09AA48);  // random long
V60_EXTERN(sub_0732D3);  // the state-14 attack start
V60_EXTERN(sub_07312C);  // the state-7 attack start
V60_EXTERN(sub_073340);  // the state-16 attack start

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

namespace enemies {

void state_block(uint32_t entry) {
    switch (entry) {
    case 0x0728C6: goto L0728C6;
    case 0x072A6A: goto L072A6A;
    case 0x072A7B: goto L072A7B;
    case 0x072AD0: goto L072AD0;
    case 0x07327A: goto L07327A;
    case 0x07312C: case 0x073147: case 0x07315B: case 0x073188: case 0x07318A: case 0x073195: case 0x0733CD:
    case 0x0733E3: case 0x0733E9: case 0x073407: case 0x07340D: case 0x07345D: case 0x073474:
        attack_block(entry);
        return;
    case 0x072A18: case 0x0736ED: case 0x0736F3: case 0x073704: hit_block(entry); return;
    case 0x07363E: case 0x073E89:
        down_block(entry);
        return;
    default: approach_block(entry); return;
    }

    // The per-frame routine's normal run from its third step: r18 = the
    // enemy_record, flags bits 8 and 9, the pending request served.
L0728C6:
    V60_I(0x0728C6, "MOV.W 48[r20], r18", cpu.r[18] = mox_read32(own(OBJ_OWNER)));
    V60_I(0x0728CA, "OR.H #0x0300, [r20]", v60_or16_m(own(OBJ_FLAGS), RUN_FLAGS));
    V60_I(0x0728D0, "MOVZ.BW 113[r20], r8", cpu.r[8] = mox_read8(own(OBJ_ACTION_REQUEST)));
    V60_I(0x0728D4, "MOV.B #0, 113[r20]", mox_write8(own(OBJ_ACTION_REQUEST), 0));
    V60_I(0x0728D8, "TEST.W r8", v60_test32(cpu.r[8]));
    V60_B(0x0728DA, BE, L072931);
    V60_CALL(0x0728DC, 0x0728E2, sub_0729C3);  // the hit filter
    V60_CALL(0x0728E2, 0x0728E8, sub_1341FB);  // r0 = the vitality left, r2 = the damage
    // In the air a request below 19 is a knock-down, but request 6 with damage 12 or more.
    V60_I(0x0728E8, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), CONTACT_GROUND));
    V60_B(0x0728EC, BNE, L072900);
    V60_I(0x0728EE, "CMP.B #19, r8", v60_cmp8(cpu.r[8], AIRBORNE_LIMIT));
    V60_B(0x0728F1, BNL, L072900);
    V60_I(0x0728F3, "CMP.B #6, r8", v60_cmp8(cpu.r[8], REQUEST_LAUNCH));
    V60_B(0x0728F6, BNE, L0728FD);
    V60_I(0x0728F8, "CMP.B #12, r2", v60_cmp8(cpu.r[2], LAUNCH_DAMAGE));
    V60_B(0x0728FB, BNL, L072900);
L0728FD:
    V60_I(0x0728FD, "MOV.W #14, r8", cpu.r[8] = REQUEST_KNOCKDOWN);
L072900:
    V60_I(0x072900, "AND.B #0xF9, 118[r20]", v60_and8_m(own(OBJ_HIT_FLAGS), 0xF9));
    // A thrower hit on frames 2-4 of its throw scatters sparkles.
    V60_I(0x072905, "CMP.B #15, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_THROW));
    V60_B(0x072909, BNE, L072923);
    V60_I(0x07290B, "TEST1 #3, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), HIT_FLAG_THROW_SPARKLES));
    V60_B(0x07290F, BE, L072923);
    V60_I(0x072911, "CMP.B #2, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 2));
    V60_B(0x072915, BL, L072923);
    V60_I(0x072917, "CMP.B #4, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 4));
    V60_B(0x07291B, BH, L072923);
    V60_CALL(0x07291D, 0x072923, sub_0748AD);  // sparkles
L072923:
    V60_I(0x072923, "MOV.B 112[r20], r7", v60_set8(cpu.r[7], mox_read8(own(OBJ_ACTION))));
    V60_I(0x072927, "MUL.W #3, r8", v60_mul32_r(cpu.r[8], 3));
    V60_CALL_AT(0x07292B, 0x072931, REQUEST_TABLE + cpu.r[8]);  // CALL 0x074A54[r8]

    // Off screen over a pit: on stage 9 the fall-out from height 0x1031 (not
    // in state 55), anywhere the defeat with 5 points from height 0x1200.
L072931:
    V60_I(0x072931, "TEST1 #10, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_ON_SCREEN));
    V60_B(0x072934, BNE, L072977);
    V60_I(0x072936, "CMP.B #22, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_DEFEATED));
    V60_B(0x07293A, BE, L072977);
    V60_I(0x07293C, "CMP.H #0x1280, 98[r20]", v60_cmp16_m(own(OBJ_GROUND), PIT_GROUND));
    V60_B(0x072942, BL, L072977);
    V60_I(0x072944, "CMP.B #9, stage_number", v60_cmp8_m(STAGE_NUMBER, FALL_OUT_STAGE));
    V60_B(0x07294A, BNE, L072960);
    V60_I(0x07294C, "CMP.H #0x1031, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), FALL_OUT_HEIGHT));
    V60_B(0x072952, BL, L072977);
    V60_I(0x072954, "CMP.B #55, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_FALLEN_OUT));
    V60_B(0x072958, BE, L072977);
    V60_CALL(0x07295A, 0x072960, sub_0738CD);  // the fall-out start
L072960:
    V60_I(0x072960, "CMP.H #0x1200, 40[r20]", v60_cmp16_m(own(OBJ_HEIGHT_INT), PIT_DEFEAT_HEIGHT));
    V60_B(0x072966, BL, L072977);
    V60_I(0x072968, "MOV.W #5, r1", cpu.r[1] = PIT_POINTS);
    V60_CALL(0x07296B, 0x072971, sub_06656E);  // points to every player in play
    V60_CALL(0x072971, 0x072977, sub_074188);  // the defeat

    // States 0-21 and 52 are knocked down while stage_event_flags bit 2 is set.
L072977:
    V60_I(0x072977, "CMP.B #52, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_WEAKENED));
    V60_B(0x07297B, BE, L072983);
    V60_I(0x07297D, "CMP.B #22, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_DEFEATED));
    V60_B(0x072981, BNL, L0729A4);
L072983:
    V60_I(0x072983, "TEST1 #2, stage_event_flags", v60_test1(STAGE_EVENT_FLAGS, STAGE_FORCE_DOWN));
    V60_B(0x072989, BE, L0729A4);
    V60_I(0x07298B, "MOV.B #0, r7", v60_set8(cpu.r[7], 0));
    V60_I(0x07298E, "MOV.B r7, 108[r20]", mox_write8(own(OBJ_VITALITY), uint8_t(cpu.r[7])));
    V60_I(0x072992, "MOV.B r7, 112[r20]", mox_write8(own(OBJ_ACTION), uint8_t(cpu.r[7])));
    V60_I(0x072996, "MOV.B #8, 129[r20]", mox_write8(own(OBJ_OTHER_SLOT), ALL_PLAYERS_SLOT));
    V60_I(0x07299B, "MOV.W #102, r8", cpu.r[8] = 3 * REQUEST_FORCED_DOWN);
    V60_CALL_AT(0x07299E, 0x0729A4, REQUEST_TABLE + cpu.r[8]);  // CALL 0x074A54[r8]
L0729A4:
    V60_I(0x0729A4, "MOVS.BW 61[r20], r0", cpu.r[0] = v60_sx8(mox_read8(own(OBJ_STATE))));
    V60_I(0x0729A8, "MUL.W #3, r0", v60_mul32_r(cpu.r[0], 3));
    V60_JMP_AT(0x0729AC, STATE_TABLE + cpu.r[0]);

    // State 52: 300 runs (+58 counts them from 0), then flags bit 12
    // cleared and the stand state entered and run in the same frame.
L072A6A:
    V60_I(0x072A6A, "ADD.H #1, 58[r20]", v60_add16_m(own(ENEMY_BLINK), 1));
    V60_I(0x072A6B, "CMP.H #300, 58[r20]", v60_cmp16_m(own(ENEMY_BLINK), WAIT_52_RUNS));
    V60_I(0x072A6C, "BL 07424B", if (v60_l()) { sub_07424B(); return; });
    V60_I(0x072A6D, "CLR1 #12, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_WEAK));

    // The stand entry: the hit mark cleared, state 0 with the stand script
    // of hit_flags bits 1 and 2 (the frame index's parity kept, timer 1),
    // request, argument, class and speeds 0; r0 = 0.
L072A7B:
    V60_I(0x072A7B, "MOV.W #-1, 148[r20]", mox_write32(own(OBJ_DAMAGE_LEVEL), 0xFFFFFFFF));
    V60_I(0x072A7C, "MOV.B #0, 148[r20]", mox_write8(own(OBJ_DAMAGE_LEVEL), 0));
    V60_I(0x072A7D, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND));
    V60_I(0x072A7E, "MOV.W #0x074EA2, r10", cpu.r[10] = ANIM_STAND);
    V60_I(0x072A7F, "TEST1 #1, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), HIT_FLAG_WAITER));
    V60_B(0x072A80, BE, L072A85);
    V60_I(0x072A81, "MOV.W #0x074ECE, r10", cpu.r[10] = ANIM_STAND_HEAVY);
    V60_I(0x072A82, "TEST1 #2, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), HIT_FLAG_HEAVY));
    V60_B(0x072A83, BNE, L072A85);
    V60_I(0x072A84, "MOV.W #0x074EE2, r10", cpu.r[10] = ANIM_STAND_WAITER);
L072A85:
    V60_I(0x072A85, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x072A86, "AND.B #1, 60[r20]", v60_and8_m(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x072A87, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x072A88, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x072A89, "MOV.H r0, 112[r20]", mox_write16(own(OBJ_ACTION), uint16_t(cpu.r[0])));
    V60_I(0x072A8A, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x072A8B, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x072A8C, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));

    // State 0: a scan result attacks; none with a nearest player approaches;
    // else flags bit 9 cleared, a linked object claimed (only while on
    // screen, not for variant 3 or hit_flags bit 1) approached, and the idle
    // sound at the end of ANIM_STAND's first frame.
L072AD0:
    V60_CALL(0x072AD0, 0x072AD1, sub_07326A);  // r3 = the scan result, r15 = the player
    V60_I(0x072AD1, "CMP.H #-3, r3", v60_cmp16(cpu.r[3], uint16_t(SCAN_NONE)));
    V60_B(0x072AD2, BNE, L07327A);
    V60_I(0x072AD3, "TEST.B 9[r18]", v60_test8(mox_read8(cpu.r[18] + ENEMY_NEAREST)));
    V60_I(0x072AD4, "BNE 072B2A", if (v60_ne()) { state_block(0x072B2A); return; });
    V60_I(0x072AD5, "CLR1 #9, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_DEPTH_STEP));
    V60_I(0x072AD6, "TEST1 #1, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), HIT_FLAG_WAITER));
    V60_B(0x072AD7, BNE, L072ADE);
    V60_I(0x072AD8, "CMP.B #3, 110[r20]", v60_cmp8_m(own(ENEMY_VARIANT), EDGE_VARIANT));
    V60_B(0x072AD9, BE, L072ADE);
    V60_I(0x072ADA, "TEST1 #10, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_ON_SCREEN));
    V60_I(0x072ADB, "BE 07424B", if (v60_e()) { sub_07424B(); return; });
    V60_CALL(0x072ADC, 0x072ADD, sub_13431C);  // carry set: r15 = the linked object
    V60_I(0x072ADD, "BC 072B2A", if (v60_c()) { state_block(0x072B2A); return; });
L072ADE:
    V60_I(0x072ADE, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x072ADF, BNE, L072AE6);
    V60_I(0x072AE0, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x072AE1, BNE, L072AE6);
    V60_I(0x072AE2, "CMP.W #0x074EA2, 52[r20]", v60_cmp32_m(own(OBJ_ANIM), ANIM_STAND));
    V60_B(0x072AE3, BNE, L072AE6);
    V60_I(0x072AE4, "MOV.B #190, r0", v60_set8(cpu.r[0], STAND_SOUND));
    V60_CALL(0x072AE5, 0x072AE6, sub_1318D7);
L072AE6:
    V60_JMP(0x072AE6, sub_07424B);

    // The attack choice of the stand and approach states, r3 = the scan
    // result, r15 = the player: by hit_flags bits 1 and 2 the wait (2) or the
    // state-14 attack (4, 6); with neither, the state-7 attack when the
    // enemy stands below the player (or level with a player whose control
    // byte is set), else the choice table, the state-16 attack for result 4
    // at vitality 4 or less, else the random attack.
L07327A:
    V60_I(0x07327A, "MOVZ.BW 118[r20], r0", cpu.r[0] = mox_read8(own(OBJ_HIT_FLAGS)));
    V60_I(0x07327B, "AND.W #6, r0", v60_and32_r(cpu.r[0], HIT_FLAGS_CHOICE));
    V60_I(0x07327C, "CMP.W #2, r0", v60_cmp32(cpu.r[0], 1u << HIT_FLAG_WAITER));
    V60_I(0x07327D, "BE 072C5D", if (v60_e()) { state_block(0x072C5D); return; });
    V60_I(0x07327E, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_I(0x07327F, "BNE 0732D3", if (v60_ne()) { sub_0732D3(); return; });
    V60_I(0x073280, "TEST.B 126[r15]", v60_test8(mox_read8(cpu.r[15] + OBJ_CONTROL)));
    V60_B(0x073281, BE, L073285);
    V60_I(0x073282, "CMP.H 98[r15], 98[r20]", v60_cmp16_mm(own(OBJ_GROUND), cpu.r[15] + OBJ_GROUND));
    V60_I(0x073283, "BNL 07312C", if (v60_nl()) { sub_07312C(); return; });
    V60_BR(0x073284, L073287);
L073285:
    V60_I(0x073285, "CMP.H 98[r15], 98[r20]", v60_cmp16_mm(own(OBJ_GROUND), cpu.r[15] + OBJ_GROUND));
    V60_I(0x073286, "BH 07312C", if (v60_h()) { sub_07312C(); return; });
L073287:
    V60_I(0x073287, "CMP.W #4, r3", v60_cmp32(cpu.r[3], SCAN_DEFAULT_ATTACK));
    V60_B(0x073288, BGE, L07328B);
    V60_I(0x073289, "MUL.W #3, r3", v60_mul32_r(cpu.r[3], 3));
    V60_JMP_AT(0x07328A, ATTACK_CHOICE_TABLE + cpu.r[3]);
L07328B:
    V60_I(0x07328B, "CMP.B #4, 108[r20]", v60_cmp8_m(own(OBJ_VITALITY), WEAK_ATTACK_VITALITY));
    V60_I(0x07328C, "BNH 073340", if (v60_nh()) { sub_073340(); return; });
    V60_CALL(0x07328D, 0x07328E, sub_09AA48);  // r1 = the random long
    V60_I(0x07328E, "ROT.W #7, r1", v60_rot32_r(cpu.r[1], RANDOM_ROTATE));
    V60_I(0x07328F, "AND.W #3, r1", v60_and32_r(cpu.r[1], RANDOM_ATTACKS));
    V60_I(0x073290, "MUL.W #3, r1", v60_mul32_r(cpu.r[1], 3));
    V60_JMP_AT(0x073291, ATTACK_RANDOM_TABLE + cpu.r[1]);
}

}  // namespace enemies

// The hit filter of request r8 (1 or more): requests 1-13 only. A weak enemy
// (vitality below 8) hit by 1, 2, 3, 5, 7, 8, 11 or 13 while in state 30,
// 31, 34, 36 or 52 gets flags bit 12, its hit mark kept; a strong one hit by
// 7, 8, 11 or 13 takes damage 4. Otherwise bit 12 is cleared and the hit
// mark too (+148 = 0, +149..+151 = 0xFF). Changes r0 on the weak test.
V60_ENTRY(sub_0729C3) {
    V60_I(0x0729C3, "CMP.B #13, r8", v60_cmp8(cpu.r[8], FILTER_LAST_REQUEST));
    V60_B(0x0729C6, BH, L0729FC);
    V60_I(0x0729C8, "CMP.B #8, 108[r20]", v60_cmp8_m(own(OBJ_VITALITY), WEAK_VITALITY));
    V60_B(0x0729CD, BNL, L0729F0);
    V60_I(0x0729CF, "TEST1 r8, #0x29AE", v60_bit_flags(WEAK_REQUESTS, cpu.r[8]));
    V60_B(0x0729D4, BE, L0729FC);
    V60_I(0x0729D6, "MOVS.BW 61[r20], r0", cpu.r[0] = v60_sx8(mox_read8(own(OBJ_STATE))));
    V60_I(0x0729DA, "SUB.W #30, r0", v60_sub32_r(cpu.r[0], WEAK_STATE_BASE));
    V60_B(0x0729DD, BN, L0729FC);
    V60_I(0x0729DF, "CMP.W #22, r0", v60_cmp32(cpu.r[0], WEAK_STATE_SPAN));
    V60_B(0x0729E2, BH, L0729FC);
    V60_I(0x0729E4, "TEST1 r0, #0x400053", v60_bit_flags(WEAK_STATES, cpu.r[0]));
    V60_B(0x0729EA, BE, L0729FC);
    V60_I(0x0729EC, "SET1 #12, [r20]", v60_set1(own(OBJ_FLAGS), FLAG_WEAK));
    V60_RET(0x0729EF);
L0729F0:
    V60_I(0x0729F0, "TEST1 r8, #0x2980", v60_bit_flags(STRONG_REQUESTS, cpu.r[8]));
    V60_B(0x0729F5, BE, L0729FC);
    V60_I(0x0729F7, "MOV.B #4, 115[r20]", mox_write8(own(OBJ_DAMAGE), STRONG_DAMAGE));
L0729FC:
    V60_I(0x0729FC, "CLR1 #12, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_WEAK));
    V60_I(0x0729FF, "MOV.W #-1, 148[r20]", mox_write32(own(OBJ_DAMAGE_LEVEL), 0xFFFFFFFF));
    V60_I(0x072A04, "MOV.B #0, 148[r20]", mox_write8(own(OBJ_DAMAGE_LEVEL), 0));
    V60_RET(0x072A09);
}
