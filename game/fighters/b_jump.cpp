// Fighter module B's jump and air attacks, one run of code entered at many
// places (0x1057FC-0x105B11): the standing jump (state 24) and the jump out
// of a run (25) with their crouch, take-off, apex hold and landing; the air
// control; the jump attack and the dive (state 6), the second air attack
// (7) and the falling drop attack (8) with its trail. Every air state lands
// into the jump's landing frame, and the jump's end is the stand state.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_105526);  // fighter_enter_stand
V60_EXTERN(sub_105B12);  // fighter_start_move_by_contact
V60_EXTERN(sub_1062C4);  // the special-move gate
V60_EXTERN(sub_106310);  // fighter_special_start
V60_EXTERN(sub_106F8D);  // fighter_end_frame
V60_EXTERN(sub_106FD7);  // fighter_contact_step
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_134DEC);  // entrance handling
V60_EXTERN(sub_134F56);  // the fighter's trail objects

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The facing by the horizontal bits in bits (six instructions from pc): r1
// = -speed with facing bit 3 set; with bit 3 of bits clear, facing bit 3
// cleared again and r1 = +speed.
void face_by(uint32_t pc, uint32_t bits, uint32_t speed) {
    V60_I(pc, "MOV.W #-speed, r1", cpu.r[1] = 0u - speed);
    V60_I(pc + 1, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(pc + 2, "TEST1 #3, bits", v60_test1_r(bits, 3));
    V60_I(pc + 3, "BNE faced", if (v60_ne()) return);
    V60_I(pc + 4, "AND.B #0xF7, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xF7));
    V60_I(pc + 5, "MOV.W #speed, r1", cpu.r[1] = speed);
}

// Air control on the register bits (eleven instructions from pc): r1's low
// halfword 0, accel_x 24, bits &= 0x0C in place; with a horizontal bit left,
// the facing and r1 = -+256; target_vel_x = r1 (vel_x is left to the
// motion steps).
void steer(uint32_t pc, uint32_t &bits) {
    V60_I(pc, "MOV.H #0, r1", v60_set16(cpu.r[1], 0));
    V60_I(pc + 1, "MOV.H #24, 74[r20]", mox_write16(own(OBJ_ACCEL_X), 24));
    V60_I(pc + 2, "AND.B #0x0C, bits", v60_and8_r(bits, 0x0C));
    V60_I(pc + 3, "BE steered", if (v60_e()) goto steered);
    face_by(pc + 4, bits, 256);
steered:
    V60_I(pc + 10, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
}

// The sound of r0's code with the code (two instructions from pc).
[[nodiscard]] bool sound(uint32_t pc, uint32_t code) {
    V60_I(pc, "MOV.W #code, r0", cpu.r[0] = code);
    V60_HCALL(pc + 1, pc + 2, sub_1318D7);
    return true;
}

void block_1057FC(uint32_t entry) {
    switch (entry) {
    case 0x105804: goto L105804;
    case 0x10582B: goto L10582B;
    case 0x1058A6: goto L1058A6;
    case 0x1058D9: goto L1058D9;
    case 0x105902: goto L105902;
    case 0x105911: goto L105911;
    case 0x105934: goto L105934;
    case 0x10597F: goto L10597F;
    case 0x1059A3: goto L1059A3;
    case 0x1059CF: goto L1059CF;
    case 0x1059EB: goto L1059EB;
    case 0x105A7D: goto L105A7D;
    case 0x105AB6: goto L105AB6;
    default: break;
    }
    // fighter_enter_run_jump: state 25, then the jump entry's set-up.
    V60_I(0x1057FC, "MOV.B #25, 61[r20]", mox_write8(own(OBJ_STATE), STATE_RUN_JUMP));
    V60_BR(0x1057FD, L105805);

    // fighter_enter_jump: state 24, the jump script at frame 0 with timer 1
    // (the state counter kept), r0 = 0, class 0, every x and depth speed
    // and target 0.
L105804:
    V60_I(0x105804, "MOV.B #24, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND_JUMP));
L105805:
    V60_I(0x105805, "MOV.W #0x1077C8, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP));
    V60_I(0x105806, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x105807, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x105808, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x105809, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10580A, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10580B, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));

    // States 24 and 25, by the frame index: 0 the script's end (timer 2) or
    // the ground step; 1 and 2 the crouch; 3 the take-off on every frame of
    // it; later on the ground the landing (up to 8) or the ground step; in
    // the air the air attacks, the apex hold at 5, the air control.
L10582B:
    V60_I(0x10582B, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x10582C, BNE, L105830);
    V60_I(0x10582D, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10582E, "BE 105526", if (v60_e()) return sub_105526());
    V60_BR(0x10582F, L105902);
L105830:
    V60_I(0x105830, "CMP.B #3, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 3));
    V60_I(0x105831, "BL 106F8D", if (v60_l()) return sub_106F8D());
    V60_B(0x105832, BNE, L105843);
    // The take-off: -1536 (the run jump -2048) again on every frame of it,
    // x speed -+256 only with a horizontal bit held.
    V60_I(0x105833, "CMP.B #24, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_B(0x105834, BE, L105837);
    V60_I(0x105835, "MOV.H #-2048, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(-2048)));
    V60_BR(0x105836, L105838);
L105837:
    V60_I(0x105837, "MOV.H #-1536, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(-1536)));
L105838:
    V60_I(0x105838, "AND.B #0x0C, r12", v60_and8_r(cpu.r[12], 0x0C));
    V60_I(0x105839, "BE 106F8D", if (v60_e()) return sub_106F8D());
    face_by(0x10583A, cpu.r[12], 256);
    V60_I(0x105840, "MOV.H r1, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x105841, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_JMP(0x105842, sub_106F8D);
L105843:
    V60_I(0x105843, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x105844, BE, L105848);
    V60_I(0x105845, "CMP.B #9, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 9));
    V60_B(0x105846, BL, L1058D9);
    V60_BR(0x105847, L105902);
L105848:
    V60_I(0x105848, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_B(0x105849, BNE, L105911);
    V60_I(0x10584A, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_B(0x10584B, BNE, L1059A3);
    // The apex: the frame held until the rise has slowed to -960.
    V60_I(0x10584C, "CMP.B #5, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 5));
    V60_B(0x10584D, BNE, L1058A6);
    V60_I(0x10584E, "MOV.B #255, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 255));
    V60_I(0x10584F, "CMP.H #-960, 82[r20]", v60_cmp16_m(own(OBJ_VEL_HEIGHT), uint16_t(-960)));
    V60_B(0x105850, BLT, L1058A6);
    V60_I(0x105851, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));

    // fighter_drift: air control on r12 (masked to its horizontal bits in
    // place), then fighter_end_frame.
L1058A6:
    steer(0x1058A6, cpu.r[12]);
    V60_JMP(0x1058B1, sub_106F8D);

    // fighter_land: the landing frame 8 of the jump script in state 24, the
    // x speed and its target 0.
L1058D9:
    V60_I(0x1058D9, "MOV.B #8, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 8));
    V60_I(0x1058DA, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1058DB, "MOV.B #24, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_I(0x1058DC, "MOV.W #0x1077C8, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP));
    V60_I(0x1058DD, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_JMP(0x1058DE, sub_106F8D);

    // fighter_jump_ground_step: the special on the gate's yes, a move start
    // on button 4, else fighter_end_frame.
L105902:
    V60_CALL(0x105902, 0x105903, sub_1062C4);
    V60_I(0x105903, "BC 106310", if (v60_c()) return sub_106310());
    V60_I(0x105904, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x105905, "BNE 105B12", if (v60_ne()) return sub_105B12());
    V60_JMP(0x105906, sub_106F8D);

    // fighter_choose_air_attack by the height above the ground (unsigned):
    // below 64 the jump attack; higher, the jump attack without a horizontal
    // bit held; with one, the dive below 80, and at 80 or more the dive
    // unless held bit 0 asks for the jump attack.
L105911:
    V60_I(0x105911, "MOVZ.HW 98[r20], r0", cpu.r[0] = mox_read16(own(OBJ_GROUND)));
    V60_I(0x105912, "SUB.H 40[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_HEIGHT_INT))));
    V60_I(0x105913, "CMP.H #64, r0", v60_cmp16(cpu.r[0], 64));
    V60_B(0x105914, BL, L10597F);
    V60_I(0x105915, "TEST1 #2, r12", v60_test1_r(cpu.r[12], 2));
    V60_B(0x105916, BNE, L105919);
    V60_I(0x105917, "TEST1 #3, r12", v60_test1_r(cpu.r[12], 3));
    V60_B(0x105918, BE, L10597F);
L105919:
    V60_I(0x105919, "CMP.H #80, r0", v60_cmp16(cpu.r[0], 80));
    V60_B(0x10591A, BL, L105934);
    V60_I(0x10591B, "TEST1 #0, r12", v60_test1_r(cpu.r[12], 0));
    V60_B(0x10591C, BNE, L10597F);

    // fighter_enter_dive_attack: x speed -+960 with the facing, falling at
    // 96, the hover count 0 with state_param2 1, sound 236, hit sound 193,
    // state 6 with the dive script.
L105934:
    face_by(0x105934, cpu.r[12], 960);
    V60_I(0x10593A, "MOV.H r1, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x10593B, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x10593C, "MOV.H #96, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 96));
    V60_I(0x10593D, "MOV.H #256, 58[r20]", mox_write16(own(STATE_PARAM), 256));
    V60_GO(sound(0x10593E, DIVE_SOUND));
    V60_I(0x105940, "MOV.B #193, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), 193));
    V60_I(0x105941, "MOV.B #6, r0", v60_set8(cpu.r[0], STATE_AIR_ATTACK));
    V60_I(0x105942, "MOV.W #0x107884, r10", cpu.r[10] = ANIM_DIVE);
    V60_I(0x105943, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_BR(0x105944, L1059CF);

    // fighter_enter_jump_attack: sound 222, hit sound 198, state_param2 0,
    // state 6 with the jump attack script.
L10597F:
    V60_GO(sound(0x10597F, MOVE_SOUND));
    V60_I(0x105981, "MOV.B #198, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), 198));
    V60_I(0x105982, "MOV.B #0, 59[r20]", mox_write8(own(STATE_PARAM2), 0));
    V60_I(0x105983, "MOV.B #6, r0", v60_set8(cpu.r[0], STATE_AIR_ATTACK));
    V60_I(0x105984, "MOV.W #0x107818, r10", cpu.r[10] = ANIM_JUMP_ATTACK);
    V60_I(0x105985, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_BR(0x105986, L1059CF);

    // fighter_enter_air_jump_attack: state_param2 0, sound 222, hit sound
    // 193, state 7 with its script at frame 0, or at frame 2 when the
    // fighter is in state 7 already.
L1059A3:
    V60_I(0x1059A3, "MOV.B #0, 59[r20]", mox_write8(own(STATE_PARAM2), 0));
    V60_GO(sound(0x1059A4, MOVE_SOUND));
    V60_I(0x1059A6, "MOV.B #193, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), 193));
    V60_I(0x1059A7, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_I(0x1059A8, "CMP.B #7, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_AIR_JUMP_ATTACK));
    V60_B(0x1059A9, BNE, L1059AB);
    V60_I(0x1059AA, "MOV.B #2, r1", v60_set8(cpu.r[1], 2));
L1059AB:
    V60_I(0x1059AB, "MOV.B #7, r0", v60_set8(cpu.r[0], STATE_AIR_JUMP_ATTACK));
    V60_I(0x1059AC, "MOV.W #0x107858, r10", cpu.r[10] = ANIM_AIR_JUMP_ATTACK);

    // fighter_air_attack_tail: anim = r10, state = r0's low byte, frame
    // timer 1 and state counter 0 (one halfword), r0's low byte, the shake
    // timer and class 0, frame index = r1's low byte; the speeds are kept.
L1059CF:
    V60_I(0x1059CF, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x1059D0, "MOV.B r0, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[0])));
    V60_I(0x1059D1, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1059D2, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_I(0x1059D3, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x1059D4, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x1059D5, "MOV.B r1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[1])));

    // States 6 and 7: on the ground the landing; while the attack plays
    // (frame index above 0) nothing of their own. At frame index 0 the dive
    // hovers for the frames its connect gave it (state_param, 5, with the
    // output pulse 6), without gravity or motion; the jump attack and state
    // 7 have the air control (on a copy of r12), buttons 4 and 5 again (each
    // tested and cleared) and, falling with held bits 0 and 4 and at least
    // 80 above the ground, the drop attack.
L1059EB:
    V60_I(0x1059EB, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x1059EC, BNE, L1058D9);
    V60_I(0x1059ED, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x1059EE, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x1059EF, "TEST.B 59[r20]", v60_test8(mox_read8(own(STATE_PARAM2))));
    V60_B(0x1059F0, BE, L1059FB);
    V60_I(0x1059F1, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_B(0x1059F2, BE, L1059F6);
    V60_I(0x1059F3, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x1059F4, "MOV.B #0, 57[r20]", mox_write8(own(STATE_COUNTER), 0));
    V60_I(0x1059F5, "MOV.B #5, 58[r20]", mox_write8(own(STATE_PARAM), 5));
L1059F6:
    V60_I(0x1059F6, "TEST.B 58[r20]", v60_test8(mox_read8(own(STATE_PARAM))));
    V60_I(0x1059F7, "BE 106F8D", if (v60_e()) return sub_106F8D());
    V60_I(0x1059F8, "SUB.B #1, 58[r20]", v60_sub8_m(own(STATE_PARAM), 1));
    V60_CALL(0x1059F9, 0x1059FA, sub_134DEC);
    V60_JMP(0x1059FA, sub_106FD7);
L1059FB:
    V60_I(0x1059FB, "MOV.W r12, r0", cpu.r[0] = cpu.r[12]);
    steer(0x1059FC, cpu.r[0]);
    V60_I(0x105A07, "CLR1 #4, r13", v60_clr1_r(cpu.r[13], 4));
    V60_B(0x105A08, BNE, L105911);
    V60_I(0x105A09, "CLR1 #5, r13", v60_clr1_r(cpu.r[13], 5));
    V60_B(0x105A0A, BNE, L1059A3);
    V60_I(0x105A0B, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_I(0x105A0C, "BN 106F8D", if (v60_n()) return sub_106F8D());
    V60_I(0x105A0D, "AND.B #0x11, r12", v60_and8_r(cpu.r[12], 0x11));
    V60_I(0x105A0E, "CMP.B #0x11, r12", v60_cmp8(cpu.r[12], 0x11));
    V60_I(0x105A0F, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x105A10, "MOVZ.HW 98[r20], r0", cpu.r[0] = mox_read16(own(OBJ_GROUND)));
    V60_I(0x105A11, "SUB.H 40[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_HEIGHT_INT))));
    V60_I(0x105A12, "CMP.H #80, r0", v60_cmp16(cpu.r[0], 80));
    V60_I(0x105A13, "BL 106F8D", if (v60_l()) return sub_106F8D());

    // fighter_enter_drop_attack: hit sound 178, state 8 with the drop script
    // at frame 0, timer 1, r0's low halfword, the shake timer and class 0;
    // with state_param2 set, vel_x halved (arithmetic shift); then the two
    // trails, which set state_param2 0 and the trail block.
L105A7D:
    V60_I(0x105A7D, "MOV.B #178, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), 178));
    V60_I(0x105A7E, "MOV.W #0x1078A4, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_DROP));
    V60_I(0x105A7F, "MOV.B #8, 61[r20]", mox_write8(own(OBJ_STATE), STATE_DROP_ATTACK));
    V60_I(0x105A80, "MOV.H #0, r0", v60_set16(cpu.r[0], 0));
    V60_I(0x105A81, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x105A82, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x105A83, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x105A84, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x105A85, "TEST.B 59[r20]", v60_test8(mox_read8(own(STATE_PARAM2))));
    V60_B(0x105A86, BE, L105AB5);
    V60_I(0x105A87, "SHA.H #-1, 70[r20]", v60_sha16_m(own(OBJ_VEL_X), -1));
    // The trails' CALL ends the entry right before the handler it returns
    // into.
L105AB5:
    V60_CALL(0x105AB5, 0x105AB6, sub_134F56);

    // State 8: flags bit 8 cleared (the display shake runs), the position
    // into the trail ring at state_param2 (x, height), the index on, wrapping
    // after 63; in the air the air control; on the ground at frame index 1
    // the impact (shake 32, output pulse 8, the frame left at the next step,
    // the x speed stopped), at frame index 0 with timer 2 the stand state.
L105AB6:
    V60_I(0x105AB6, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x105AB7, "MOVZ.BW 59[r20], r0", cpu.r[0] = mox_read8(own(STATE_PARAM2)));
    V60_I(0x105AB8, "MOV.W 252[r21], r17", cpu.r[17] = mox_read32(cpu.r[21] + PLAYER_TRAIL_BLOCK));
    V60_I(0x105AB9, "MOVEA.W [r17](r0 x 4), r17", cpu.r[17] = cpu.r[17] + 4 * cpu.r[0]);
    V60_I(0x105ABA, "MOV.H 32[r20], [r17]", v60_move16(cpu.r[17], own(OBJ_X_INT)));
    V60_I(0x105ABB, "MOV.H 40[r20], 2[r17]", v60_move16(cpu.r[17] + 2, own(OBJ_HEIGHT_INT)));
    V60_I(0x105ABC, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x105ABD, "AND.B #63, r0", v60_and8_r(cpu.r[0], 63));
    V60_I(0x105ABE, "MOV.B r0, 59[r20]", mox_write8(own(STATE_PARAM2), uint8_t(cpu.r[0])));
    V60_I(0x105ABF, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x105AC0, BE, L1058A6);
    V60_I(0x105AC1, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x105AC2, "BH 106F8D", if (v60_h()) return sub_106F8D());
    V60_B(0x105AC3, BNE, L105AC9);
    V60_I(0x105AC4, "MOV.B #32, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 32));
    V60_I(0x105AC5, "MOV.H #8, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 8));
    V60_I(0x105AC6, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x105AC7, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_JMP(0x105AC8, sub_106F8D);
L105AC9:
    V60_I(0x105AC9, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x105ACA, "BE 105526", if (v60_e()) return sub_105526());
    V60_JMP(0x105ACB, sub_106F8D);
}

}  // namespace

// fighter_enter_run_jump: state 25, then the jump's set-up and handler.
V60_ENTRY(sub_1057FC) { block_1057FC(0x1057FC); }
// fighter_enter_jump: state 24 with the jump script, the speeds cleared,
// then the jump's handler in the same frame.
V60_ENTRY(sub_105804) { block_1057FC(0x105804); }
// The handler of states 24 and 25: crouch, take-off, apex hold, air control
// and air attacks, landing, the ground step and the end into standing.
V60_ENTRY(sub_10582B) { block_1057FC(0x10582B); }
// fighter_drift: air control on the held horizontal bits (r12 masked to
// them), accel_x 24, target -+256 or 0; ends the frame.
V60_ENTRY(sub_1058A6) { block_1057FC(0x1058A6); }
// fighter_land: state 24 at the jump's landing frame 8, x speed stopped;
// ends the frame.
V60_ENTRY(sub_1058D9) { block_1057FC(0x1058D9); }
// fighter_jump_ground_step: the gate, button 4's move start, or the end of
// the frame.
V60_ENTRY(sub_105902) { block_1057FC(0x105902); }
// fighter_choose_air_attack: the jump attack or the dive by the height above
// the ground and the held bits.
V60_ENTRY(sub_105911) { block_1057FC(0x105911); }
// fighter_enter_dive_attack: state 6 diving at -+960 (sound 236).
V60_ENTRY(sub_105934) { block_1057FC(0x105934); }
// fighter_enter_jump_attack: state 6 with the jump attack (sound 222).
V60_ENTRY(sub_10597F) { block_1057FC(0x10597F); }
// fighter_enter_air_jump_attack: state 7 (sound 222), at frame 2 when in
// state 7 already.
V60_ENTRY(sub_1059A3) { block_1057FC(0x1059A3); }
// fighter_air_attack_tail: state r0's low byte with the script r10 at frame
// r1's low byte, then the handler of states 6 and 7.
V60_ENTRY(sub_1059CF) { block_1057FC(0x1059CF); }
// The handler of states 6 and 7: landing, the dive's hover, air control,
// the air attacks again and the drop attack.
V60_ENTRY(sub_1059EB) { block_1057FC(0x1059EB); }
// fighter_enter_drop_attack: state 8 with its trails, then its handler.
V60_ENTRY(sub_105A7D) { block_1057FC(0x105A7D); }
// State 8: the trail ring, air control, the landing impact and the end into
// standing.
V60_ENTRY(sub_105AB6) { block_1057FC(0x105AB6); }
