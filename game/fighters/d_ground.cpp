// Fighter module D on the ground and in the jump: the stand state and its
// entry, the walk with its idle frames, the run on a double tap and the
// running attack, the two jumps with their take-off, apex hold, landing and
// air steering, and the starts of the three air attacks. One block of code
// whose entries run on into each other within a frame (a standing fighter
// given a direction walks in that frame, a walking one that double-taps
// runs in it, a landed running attack walks on); the summon pose starts
// from the stand when the summon phase is 2.
//
// Every handler but the running attack's asks the special-move gate first;
// the held and pressed bits in the low bytes of r12 and r13 are masked in
// place, so code later in the frame sees them masked.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

V60_EXTERN(sub_08FBD6);  // the summoned object
V60_EXTERN(sub_1062C4);  // special-move gate
V60_EXTERN(sub_10BAE4);  // fighter_start_walk, below
V60_EXTERN(sub_10BF65);  // fighter_enter_air_attack
V60_EXTERN(sub_10BB31);  // the summon pose's handler (state 67)
V60_EXTERN(sub_10C83B);  // fighter_special_start
V60_EXTERN(sub_10D40D);  // fighter_end_frame
V60_EXTERN(sub_1318D7);  // sound request

namespace fighters::d {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The facing by the horizontal bits of r12 (six instructions from pc): r1 =
// -speed with facing bit 3 set; with r12's bit 3 clear, facing bit 3
// cleared again and r1 = +speed.
void face_by(uint32_t pc, uint32_t speed) {
    V60_I(pc, "MOV.W #-speed, r1", cpu.r[1] = 0u - speed);
    V60_I(pc + 1, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(pc + 2, "TEST1 #3, r12", v60_test1_r(cpu.r[12], 3));
    V60_I(pc + 3, "BNE faced", if (v60_ne()) return);
    V60_I(pc + 4, "AND.B #0xF7, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xF7));
    V60_I(pc + 5, "MOV.W #speed, r1", cpu.r[1] = speed);
}

// The sound of the code (two instructions from pc): r0 = code, the sound
// request.
[[nodiscard]] bool sound(uint32_t pc, uint32_t code) {
    V60_I(pc, "MOV.W #code, r0", cpu.r[0] = code);
    V60_HCALL(pc + 1, pc + 2, sub_1318D7);
    return true;
}

}  // namespace

void block_10BA8E(uint32_t entry) {
    switch (entry) {
    case 0x10BA89: break;
    case 0x10BAB8: goto L10BAB8;
    case 0x10BAE4: goto L10BAE4;
    case 0x10BB34: goto L10BB34;
    case 0x10BB37: goto L10BB37;
    case 0x10BBC7: goto L10BBC7;
    case 0x10BC7D: goto L10BC7D;
    case 0x10BCA5: goto L10BCA5;
    case 0x10BD29: goto L10BD29;
    case 0x10BD68: goto L10BD68;
    case 0x10BDA2: goto L10BDA2;
    case 0x10BDA8: goto L10BDA8;
    case 0x10BDC9: goto L10BDC9;
    case 0x10BE40: goto L10BE40;
    case 0x10BE6C: goto L10BE6C;
    case 0x10BEA7: goto L10BEA7;
    case 0x10BF39: goto L10BF39;
    default: goto L10BA8E;
    }

    // The stand entry of the end of state 5: untouchable 0 first.
    V60_I(0x10BA89, "MOV.B #0, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), 0));

    // fighter_enter_stand: frame timer 1 with the state counter 0, the
    // action and request bytes, class and frame index 0, the speeds and
    // their targets 0, state 0 with the stand script; its handler runs on.
L10BA8E:
    V60_I(0x10BA8E, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10BA8F, "MOV.H #0, 112[r20]", mox_write16(own(OBJ_ACTION), 0));
    V60_I(0x10BA90, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x10BA91, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10BA92, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x10BA93, "MOV.W #0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), 0));
    V60_I(0x10BA94, "MOV.W #0x10D752, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_STAND));
    V60_I(0x10BA95, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND));

    // The stand handler (state 0): the special, button 4 the move decision,
    // button 5 on the ground the jump, a direction the walk in this frame;
    // with nothing of these and summon phase 2 the summon pose, else the
    // stand script runs on.
L10BAB8:
    V60_CALL(0x10BAB8, 0x10BAB9, sub_1062C4);
    V60_I(0x10BAB9, "BC 10C83B", if (v60_c()) return sub_10C83B());
    V60_I(0x10BABA, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x10BABB, "BNE 10C0B8", if (v60_ne()) return block_10C0B8());
    V60_I(0x10BABC, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_B(0x10BABD, BE, L10BAC0);
    V60_I(0x10BABE, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x10BABF, BNE, L10BDA2);
L10BAC0:
    V60_I(0x10BAC0, "AND.B #15, r12", v60_and8_r(cpu.r[12], 15));
    V60_B(0x10BAC1, BNE, L10BB34);
    V60_I(0x10BAC2, "CMP.B #2, 0x2D68[r25]", v60_cmp8_m(SUMMON_PHASE, 2));
    V60_I(0x10BAC3, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    // The summon pose: phase 3, out of contact, the requests, frame index
    // and speeds 0, state 67 with its script; the summoned object, then
    // the pose's handler.
    V60_I(0x10BAC4, "MOV.B #3, 0x2D68[r25]", mox_write8(SUMMON_PHASE, 3));
    V60_I(0x10BAC5, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10BAC6, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x10BAC7, "MOV.H #0, 112[r20]", mox_write16(own(OBJ_ACTION), 0));
    V60_I(0x10BAC8, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10BAC9, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x10BACA, "MOV.W #0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), 0));
    V60_I(0x10BACB, "MOV.W #0x10E614, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_SUMMON));
    V60_I(0x10BACC, "MOV.B #67, 61[r20]", mox_write8(own(OBJ_STATE), STATE_SUMMON));
    V60_CALL(0x10BACD, 0x10BACE, sub_08FBD6);
    V60_JMP(0x10BACE, sub_10BB31);

    // fighter_start_walk: state 1, r0's low byte, the frame index and class
    // 0, the frame timer byte 4 (the state counter kept).
L10BAE4:
    V60_I(0x10BAE4, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), STATE_WALK));
    V60_I(0x10BAE5, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_I(0x10BAE6, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10BAE7, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x10BAE8, "MOV.B #4, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), WALK_START_TIMER));
    V60_RET(0x10BAE9);

    // The walk start, then the walk handler (state 1) in the same frame.
L10BB34:
    V60_CALL(0x10BB34, 0x10BB37, sub_10BAE4);
L10BB37:
    V60_CALL(0x10BB37, 0x10BB38, sub_1062C4);
    V60_I(0x10BB38, "BC 10C83B", if (v60_c()) return sub_10C83B());
    V60_I(0x10BB39, "TEST.B 36[r18]", v60_test8(mox_read8(cpu.r[18] + objects::CONTROLS_DOUBLE_TAP)));
    V60_B(0x10BB3A, BNE, L10BC7D);
    V60_I(0x10BB3B, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x10BB3C, "BNE 10C0B8", if (v60_ne()) return block_10C0B8());
    V60_I(0x10BB3D, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_B(0x10BB3E, BE, L10BB41);
    V60_I(0x10BB3F, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x10BB40, BNE, L10BDA2);
L10BB41:
    V60_I(0x10BB41, "MOV.H #128, 74[r20]", mox_write16(own(OBJ_ACCEL_X), WALK_ACCEL));
    V60_I(0x10BB42, "MOV.H #128, 80[r20]", mox_write16(own(OBJ_ACCEL_DEPTH), WALK_ACCEL));
    V60_I(0x10BB43, "AND.B #15, r12", v60_and8_r(cpu.r[12], 15));
    V60_B(0x10BB44, BNE, L10BBC7);
    // No direction: the targets 0 and the idle count in the state counter,
    // unless the automatic walk drives the fighter.
    V60_I(0x10BB45, "MOV.H #0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 0));
    V60_I(0x10BB46, "MOV.H #0, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), 0));
    V60_I(0x10BB47, "TEST1 #7, 0x2C03[r25]", v60_test1(GAME_FLAGS, 7));
    V60_B(0x10BB48, BNE, L10BB56);
    V60_I(0x10BB49, "ADD.B #1, 57[r20]", v60_add8_m(own(STATE_COUNTER), 1));
    V60_I(0x10BB4A, "CMP.B #20, 57[r20]", v60_cmp8_m(own(STATE_COUNTER), STAND_IDLE_FROM));
    V60_B(0x10BB4B, BL, L10BB56);
    V60_I(0x10BB4C, "CMP.B #26, 57[r20]", v60_cmp8_m(own(STATE_COUNTER), STAND_IDLE_AFTER));
    V60_B(0x10BB4D, BNL, L10BA8E);
    // The idle frames: from frame 0, or frame n + 1 while n enemies are
    // registered (the low nibble of enemy_count).
    V60_I(0x10BB4E, "MOVZ.BW 0x2D40[r25], r0", cpu.r[0] = mox_read8(ENEMY_COUNT));
    V60_I(0x10BB4F, "AND.W #15, r0", v60_and32_r(cpu.r[0], 15));
    V60_B(0x10BB50, BE, L10BB52);
    V60_I(0x10BB51, "ADD.W #1, r0", v60_add32_r(cpu.r[0], 1));
L10BB52:
    V60_I(0x10BB52, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10BB53, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10BB54, "MOV.W #0x10D7B0, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_IDLE));
    V60_JMP(0x10BB55, sub_10D40D);
    // Still moving: the walk script goes on; stopped: its frame is held.
L10BB56:
    V60_I(0x10BB56, "TEST.H 70[r20]", v60_test16(mox_read16(own(OBJ_VEL_X))));
    V60_I(0x10BB57, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10BB58, "TEST.H 76[r20]", v60_test16(mox_read16(own(OBJ_VEL_DEPTH))));
    V60_I(0x10BB59, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10BB5A, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(0x10BB5B, sub_10D40D);

    // fighter_walk, r12 = the held directions (not 0): the state counter 0,
    // the speed targets by the direction (a diagonal with the steps 96),
    // orient bit 0 for the script (cleared toward smaller depth), the facing
    // by the horizontal bits, the walk script (the long 6 bytes before it
    // while enemies are registered); the frame ends. r0 is scratch.
L10BBC7:
    V60_I(0x10BBC7, "MOV.B #0, 57[r20]", mox_write8(own(STATE_COUNTER), 0));
    V60_I(0x10BBC8, "MOV.B r12, r0", v60_set8(cpu.r[0], uint8_t(cpu.r[12])));
    V60_I(0x10BBC9, "AND.B #0x0C, r0", v60_and8_r(cpu.r[0], 0x0C));
    V60_B(0x10BBCA, BE, L10BBDC);
    V60_I(0x10BBCB, "MOV.B r12, r0", v60_set8(cpu.r[0], uint8_t(cpu.r[12])));
    V60_I(0x10BBCC, "AND.B #3, r0", v60_and8_r(cpu.r[0], 3));
    V60_B(0x10BBCD, BE, L10BBD8);
    // A diagonal.
    V60_I(0x10BBCE, "MOV.H #96, 74[r20]", mox_write16(own(OBJ_ACCEL_X), WALK_ACCEL_DIAGONAL));
    V60_I(0x10BBCF, "MOV.H #96, 80[r20]", mox_write16(own(OBJ_ACCEL_DEPTH), WALK_ACCEL_DIAGONAL));
    V60_I(0x10BBD0, "MOV.H #-196, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(-WALK_SPEED_DIAGONAL)));
    V60_I(0x10BBD1, "MOV.H #196, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), WALK_SPEED_DIAGONAL));
    V60_I(0x10BBD2, "OR.B #1, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 1));
    V60_I(0x10BBD3, "TEST1 #0, r12", v60_test1_r(cpu.r[12], 0));
    V60_B(0x10BBD4, BNE, L10BBE4);
    V60_I(0x10BBD5, "MOV.H #-196, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), uint16_t(-WALK_SPEED_DIAGONAL)));
    V60_I(0x10BBD6, "AND.B #0xFE, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xFE));
    V60_BR(0x10BBD7, L10BBE4);
    // Horizontal only.
L10BBD8:
    V60_I(0x10BBD8, "MOV.H #0, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), 0));
    V60_I(0x10BBD9, "MOV.H #-384, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(-WALK_SPEED_X)));
    V60_I(0x10BBDA, "OR.B #1, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 1));
    V60_BR(0x10BBDB, L10BBE4);
    // Depth only: the facing kept.
L10BBDC:
    V60_I(0x10BBDC, "MOV.H #0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 0));
    V60_I(0x10BBDD, "MOV.H #304, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), WALK_SPEED_DEPTH));
    V60_I(0x10BBDE, "OR.B #1, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 1));
    V60_I(0x10BBDF, "TEST1 #0, r12", v60_test1_r(cpu.r[12], 0));
    V60_B(0x10BBE0, BNE, L10BBE9);
    V60_I(0x10BBE1, "MOV.H #-304, 78[r20]", mox_write16(own(OBJ_TARGET_VEL_DEPTH), uint16_t(-WALK_SPEED_DEPTH)));
    V60_I(0x10BBE2, "AND.B #0xFE, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xFE));
    V60_BR(0x10BBE3, L10BBE9);
    // The facing: toward smaller x while held bit 3 is set.
L10BBE4:
    V60_I(0x10BBE4, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x10BBE5, "TEST1 #3, r12", v60_test1_r(cpu.r[12], 3));
    V60_B(0x10BBE6, BNE, L10BBE9);
    V60_I(0x10BBE7, "NEG.H 72[r20], 72[r20]", v60_neg16_m(own(OBJ_TARGET_VEL_X)));
    V60_I(0x10BBE8, "AND.B #0xF7, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xF7));
    // The walk script by orient bit 0, or the long in front of it.
L10BBE9:
    V60_I(0x10BBE9, "MOVZ.BW 0x2D40[r25], r0", cpu.r[0] = mox_read8(ENEMY_COUNT));
    V60_I(0x10BBEA, "AND.W #15, r0", v60_and32_r(cpu.r[0], 15));
    V60_B(0x10BBEB, BNE, L10BBF2);
    V60_I(0x10BBEC, "MOV.W #0x10D7C8, r0", cpu.r[0] = ANIM_WALK);
    V60_I(0x10BBED, "TEST1 #0, 62[r20]", v60_test1(own(OBJ_ORIENT), 0));
    V60_B(0x10BBEE, BNE, L10BBF7);
    V60_I(0x10BBEF, "MOV.W #0x10D83C, r0", cpu.r[0] = ANIM_WALK_NEAR);
    V60_BR(0x10BBF0, L10BBF7);
L10BBF2:
    V60_I(0x10BBF2, "MOV.W #0x10D7C8, r0", cpu.r[0] = ANIM_WALK);
    V60_I(0x10BBF3, "TEST1 #0, 62[r20]", v60_test1(own(OBJ_ORIENT), 0));
    V60_B(0x10BBF4, BNE, L10BBF6);
    V60_I(0x10BBF5, "MOV.W #0x10D83C, r0", cpu.r[0] = ANIM_WALK_NEAR);
L10BBF6:
    V60_I(0x10BBF6, "MOV.W -6[r0], r0", cpu.r[0] = mox_read32(cpu.r[0] - WALK_ALTERNATIVE));
L10BBF7:
    V60_I(0x10BBF7, "MOV.W r0, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[0]));
    V60_JMP(0x10BBF8, sub_10D40D);

    // The run start: state 2, the double tap taken, class 0, the depth
    // speed and its target 0, the run script from its first frame; then the
    // run handler from its wall test (the x speed goes on from the walk).
L10BC7D:
    V60_I(0x10BC7D, "MOV.B #2, 61[r20]", mox_write8(own(OBJ_STATE), STATE_RUN));
    V60_I(0x10BC7E, "MOV.B #0, 36[r18]", mox_write8(cpu.r[18] + objects::CONTROLS_DOUBLE_TAP, 0));
    V60_I(0x10BC7F, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x10BC80, "MOV.W #0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), 0));
    V60_I(0x10BC81, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10BC82, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10BC83, "MOV.W #0x10D8AC, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_RUN));
    V60_BR(0x10BC84, L10BCAF);

    // The run handler (state 2).
L10BCA5:
    V60_CALL(0x10BCA5, 0x10BCA6, sub_1062C4);
    V60_I(0x10BCA6, "BC 10C83B", if (v60_c()) return sub_10C83B());
    V60_I(0x10BCA7, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_B(0x10BCA8, BNE, L10BD29);
    V60_I(0x10BCA9, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_B(0x10BCAA, BE, L10BCAF);
    V60_I(0x10BCAB, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x10BCAC, BE, L10BCAF);
    V60_I(0x10BCAD, "MOV.B #25, 61[r20]", mox_write8(own(OBJ_STATE), STATE_RUN_JUMP));
    V60_BR(0x10BCAE, L10BDA8);
    // A wall, or the automatic walk's code 9 in scene mode 8, ends the run.
L10BCAF:
    V60_I(0x10BCAF, "TEST1 #2, 102[r20]", v60_test1(own(OBJ_CONTACT), 2));
    V60_B(0x10BCB0, BNE, L10BA8E);
    V60_I(0x10BCB1, "TEST1 #3, 102[r20]", v60_test1(own(OBJ_CONTACT), 3));
    V60_B(0x10BCB2, BNE, L10BA8E);
    V60_I(0x10BCB3, "CMP.B #8, 0x20AD26", v60_cmp8_m(ACTOR_SCENE_MODE, 8));
    V60_B(0x10BCB4, BNE, L10BCB7);
    V60_I(0x10BCB5, "CMP.B #9, r12", v60_cmp8(cpu.r[12], 9));
    V60_B(0x10BCB6, BE, L10BA8E);
    // One horizontal direction runs that way; none or both walk again.
L10BCB7:
    V60_I(0x10BCB7, "AND.B #0x0C, r12", v60_and8_r(cpu.r[12], 0x0C));
    V60_I(0x10BCB8, "MOV.H #128, 74[r20]", mox_write16(own(OBJ_ACCEL_X), RUN_ACCEL));
    V60_I(0x10BCB9, "CMP.B #8, r12", v60_cmp8(cpu.r[12], 8));
    V60_B(0x10BCBA, BNE, L10BCBE);
    V60_I(0x10BCBB, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x10BCBC, "MOV.H #-896, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(-RUN_SPEED)));
    V60_JMP(0x10BCBD, sub_10D40D);
L10BCBE:
    V60_I(0x10BCBE, "CMP.B #4, r12", v60_cmp8(cpu.r[12], 4));
    V60_B(0x10BCBF, BNE, L10BCC3);
    V60_I(0x10BCC0, "AND.B #0xF7, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xF7));
    V60_I(0x10BCC1, "MOV.H #896, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), RUN_SPEED));
    V60_JMP(0x10BCC2, sub_10D40D);
L10BCC3:
    V60_I(0x10BCC3, "MOV.W #0x10D7C8, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_WALK));
    V60_BR(0x10BCC4, L10BB34);

    // The running attack's start: state 4, the hop, the state counter,
    // class and frame index 0, sound 236, the attack script from its first
    // frame with hit sound 178, off the ground; the x speed and target kept.
L10BD29:
    V60_I(0x10BD29, "MOV.B #4, 61[r20]", mox_write8(own(OBJ_STATE), STATE_RUN_ATTACK));
    V60_I(0x10BD2A, "MOV.H #-896, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), RUN_ATTACK_HOP));
    V60_I(0x10BD2B, "MOV.B #0, 57[r20]", mox_write8(own(STATE_COUNTER), 0));
    V60_I(0x10BD2C, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x10BD2D, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10BD2E, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_GO(sound(0x10BD2F, ATTACK_SOUND));
    V60_I(0x10BD31, "MOV.B #178, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), HIT_SOUND));
    V60_I(0x10BD32, "MOV.W #0x10D8EA, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_RUN_ATTACK));
    V60_I(0x10BD33, "AND.B #0xFE, 102[r20]", v60_and8_m(own(OBJ_CONTACT), 0xFE));

    // The running attack's handler (state 4): landed, it walks on in the
    // facing direction with nothing pressed, in this frame; in the air a
    // connect (the state counter) or a wall stops the x speed and target.
L10BD68:
    V60_I(0x10BD68, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x10BD69, BE, L10BD70);
    V60_I(0x10BD6A, "MOV.B #8, r12", v60_set8(cpu.r[12], 8));
    V60_I(0x10BD6B, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x10BD6C, BNE, L10BD6E);
    V60_I(0x10BD6D, "MOV.B #4, r12", v60_set8(cpu.r[12], 4));
L10BD6E:
    V60_I(0x10BD6E, "MOV.B #0, r13", v60_set8(cpu.r[13], 0));
    V60_BR(0x10BD6F, L10BB34);
L10BD70:
    V60_I(0x10BD70, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_B(0x10BD71, BNE, L10BD76);
    V60_I(0x10BD72, "TEST1 #2, 102[r20]", v60_test1(own(OBJ_CONTACT), 2));
    V60_B(0x10BD73, BNE, L10BD76);
    V60_I(0x10BD74, "TEST1 #3, 102[r20]", v60_test1(own(OBJ_CONTACT), 3));
    V60_B(0x10BD75, BE, L10BD77);
L10BD76:
    V60_I(0x10BD76, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
L10BD77:
    V60_JMP(0x10BD77, sub_10D40D);

    // fighter_jump_start: state 24 (the run enters below with state 25
    // set), the jump script at frame 0 with timer 1 (the state counter
    // kept), class 0, every x and depth speed and target 0; the jumps'
    // handler runs on.
L10BDA2:
    V60_I(0x10BDA2, "MOV.B #24, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND_JUMP));
L10BDA8:
    V60_I(0x10BDA8, "MOV.W #0x10D8F8, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP));
    V60_I(0x10BDA9, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10BDAA, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x10BDAB, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10BDAC, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x10BDAD, "MOV.W #0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), 0));

    // States 24 and 25, by the frame index: 0 the script's end (timer 2) or
    // the special and button 4; 1 and 2 the crouch; 3 the take-off on every
    // frame of it; later on the ground the landing, in the air the air
    // attacks, the apex hold at frame 5 while falling, the air steering.
L10BDC9:
    V60_I(0x10BDC9, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x10BDCA, BNE, L10BDD2);
    V60_I(0x10BDCB, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_B(0x10BDCC, BE, L10BA8E);
    V60_CALL(0x10BDCD, 0x10BDCE, sub_1062C4);
    V60_I(0x10BDCE, "BC 10C83B", if (v60_c()) return sub_10C83B());
    V60_I(0x10BDCF, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x10BDD0, "BNE 10C0B8", if (v60_ne()) return block_10C0B8());
    V60_JMP(0x10BDD1, sub_10D40D);
L10BDD2:
    V60_I(0x10BDD2, "CMP.B #3, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 3));
    V60_I(0x10BDD3, "BL 10D40D", if (v60_l()) return sub_10D40D());
    V60_B(0x10BDD4, BNE, L10BDE5);
    // The take-off: -1536 (any other state -2048), and with a horizontal
    // bit held x speed and target -+256 with the facing.
    V60_I(0x10BDD5, "CMP.B #24, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_B(0x10BDD6, BNE, L10BDD9);
    V60_I(0x10BDD7, "MOV.H #-1536, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), STAND_JUMP_SPEED));
    V60_BR(0x10BDD8, L10BDDA);
L10BDD9:
    V60_I(0x10BDD9, "MOV.H #-2048, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), RUN_JUMP_SPEED));
L10BDDA:
    V60_I(0x10BDDA, "AND.B #0x0C, r12", v60_and8_r(cpu.r[12], 0x0C));
    V60_I(0x10BDDB, "BE 10D40D", if (v60_e()) return sub_10D40D());
    face_by(0x10BDDC, JUMP_SPEED_X);
    V60_I(0x10BDE2, "MOV.H r1, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x10BDE3, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_JMP(0x10BDE4, sub_10D40D);
L10BDE5:
    V60_I(0x10BDE5, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x10BDE6, BNE, L10BE6C);
    V60_I(0x10BDE7, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_B(0x10BDE8, BNE, L10BEA7);
    V60_I(0x10BDE9, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_B(0x10BDEA, BNE, L10BF39);
    V60_I(0x10BDEB, "CMP.B #5, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 5));
    V60_B(0x10BDEC, BNE, L10BE40);
    V60_I(0x10BDED, "MOV.B #255, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 255));
    V60_I(0x10BDEE, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_B(0x10BDEF, BGE, L10BE40);
    V60_I(0x10BDF0, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_BR(0x10BDF1, L10BE40);

    // fighter_drift, the air steering on r12 (masked to its horizontal bits
    // in place): the x step 24 and the target -+256 with the facing, or 0;
    // then fighter_end_frame.
L10BE40:
    V60_I(0x10BE40, "MOV.H #24, 74[r20]", mox_write16(own(OBJ_ACCEL_X), DRIFT_ACCEL));
    V60_I(0x10BE41, "AND.B #0x0C, r12", v60_and8_r(cpu.r[12], 0x0C));
    V60_B(0x10BE42, BNE, L10BE45);
    V60_I(0x10BE43, "MOV.H #0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 0));
    V60_JMP(0x10BE44, sub_10D40D);
L10BE45:
    V60_I(0x10BE45, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x10BE46, "MOV.H #-256, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(-JUMP_SPEED_X)));
    V60_I(0x10BE47, "TEST1 #3, r12", v60_test1_r(cpu.r[12], 3));
    V60_B(0x10BE48, BNE, L10BE4B);
    V60_I(0x10BE49, "AND.B #0xF7, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xF7));
    V60_I(0x10BE4A, "MOV.H #256, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), JUMP_SPEED_X));
L10BE4B:
    V60_JMP(0x10BE4B, sub_10D40D);

    // fighter_jump_landing: the landing frame 6 of the jump script in
    // state 24, timer 1, the x speed and its target 0.
L10BE6C:
    V60_I(0x10BE6C, "MOV.B #6, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 6));
    V60_I(0x10BE6D, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10BE6E, "MOV.B #24, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_I(0x10BE6F, "MOV.W #0x10D8F8, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP));
    V60_I(0x10BE70, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_JMP(0x10BE71, sub_10D40D);

    // fighter_air_attack_start, button 4 in the air, by the height above
    // the ground h (unsigned): below 64, or no horizontal bit held, or at
    // 80 or more with held bit 0, the plain air attack; otherwise the air
    // dash: x speed -+960 with the facing, falling at 96, +58 = 0x0100.
L10BEA7:
    V60_I(0x10BEA7, "MOVZ.HW 98[r20], r0", cpu.r[0] = mox_read16(own(OBJ_GROUND)));
    V60_I(0x10BEA8, "SUB.H 40[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_HEIGHT_INT))));
    V60_I(0x10BEA9, "CMP.H #64, r0", v60_cmp16(cpu.r[0], AIR_DASH_FROM));
    V60_B(0x10BEAA, BL, L10BEC4);
    V60_I(0x10BEAB, "TEST1 #2, r12", v60_test1_r(cpu.r[12], 2));
    V60_B(0x10BEAC, BNE, L10BEAF);
    V60_I(0x10BEAD, "TEST1 #3, r12", v60_test1_r(cpu.r[12], 3));
    V60_B(0x10BEAE, BE, L10BEC4);
L10BEAF:
    V60_I(0x10BEAF, "CMP.H #80, r0", v60_cmp16(cpu.r[0], AIR_DASH_BELOW));
    V60_B(0x10BEB0, BL, L10BEB3);
    V60_I(0x10BEB1, "TEST1 #0, r12", v60_test1_r(cpu.r[12], 0));
    V60_B(0x10BEB2, BNE, L10BEC4);
L10BEB3:
    face_by(0x10BEB3, AIR_DASH_SPEED);
    V60_I(0x10BEB9, "MOV.H r1, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x10BEBA, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x10BEBB, "MOV.H #96, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), AIR_DASH_FALL));
    V60_I(0x10BEBC, "MOV.H #0x0100, 58[r20]", mox_write16(own(STATE_PARAM), 0x0100));
    V60_GO(sound(0x10BEBD, ATTACK_SOUND));
    V60_I(0x10BEBF, "MOV.B #249, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), DASH_HIT_SOUND));
    V60_I(0x10BEC0, "MOV.B #6, r0", v60_set8(cpu.r[0], STATE_AIR_ATTACK));
    V60_I(0x10BEC1, "MOV.W #0x10D99C, r10", cpu.r[10] = ANIM_AIR_DASH);
    V60_I(0x10BEC2, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_JMP(0x10BEC3, sub_10BF65);
L10BEC4:
    V60_I(0x10BEC4, "MOV.B #0, 59[r20]", mox_write8(own(STATE_PARAM2), 0));
    V60_GO(sound(0x10BEC5, AIR_ATTACK_SOUND));
    V60_I(0x10BEC7, "MOV.B #178, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), HIT_SOUND));
    V60_I(0x10BEC8, "MOV.B #6, r0", v60_set8(cpu.r[0], STATE_AIR_ATTACK));
    V60_I(0x10BEC9, "MOV.W #0x10D930, r10", cpu.r[10] = ANIM_AIR_ATTACK);
    V60_I(0x10BECA, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_JMP(0x10BECB, sub_10BF65);

    // fighter_air_jump_attack_start, button 5 in the air: +59 = 0, sound
    // 236, hit sound 249, state 7 with its script from frame 0, or from
    // frame 2 when state 7 runs already.
L10BF39:
    V60_I(0x10BF39, "MOV.B #0, 59[r20]", mox_write8(own(STATE_PARAM2), 0));
    V60_GO(sound(0x10BF3A, ATTACK_SOUND));
    V60_I(0x10BF3C, "MOV.B #249, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), DASH_HIT_SOUND));
    V60_I(0x10BF3D, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_I(0x10BF3E, "CMP.B #7, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_AIR_JUMP_ATTACK));
    V60_B(0x10BF3F, BNE, L10BF41);
    V60_I(0x10BF40, "MOV.B #2, r1", v60_set8(cpu.r[1], 2));
L10BF41:
    V60_I(0x10BF41, "MOV.B #7, r0", v60_set8(cpu.r[0], STATE_AIR_JUMP_ATTACK));
    V60_I(0x10BF42, "MOV.W #0x10D970, r10", cpu.r[10] = ANIM_AIR_JUMP_ATTACK);
    V60_JMP(0x10BF43, sub_10BF65);
}

}  // namespace fighters::d

using fighters::d::block_10BA8E;

// fighter_start_walk: state 1, class and frame index 0, frame timer 4 (the
// state counter kept); r0's low byte 0.
V60_ENTRY(sub_10BAE4) { block_10BA8E(0x10BAE4); }
// fighter_walk, r12 = the held directions (not 0): the speed targets and
// facing by the directions, the walk script; ends the frame. Changes r0.
V60_ENTRY(sub_10BBC7) { block_10BA8E(0x10BBC7); }
// fighter_drift, the air steering on r12's horizontal bits (masked in
// place): the x step 24 and the target -+256 with the facing, or 0; ends
// the frame.
V60_ENTRY(sub_10BE40) { block_10BA8E(0x10BE40); }
