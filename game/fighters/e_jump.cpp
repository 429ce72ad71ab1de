// Fighter module E's jump and air attacks, one run of code entered at many
// places (0x10EB9C-0x10EF2B): the standing jump (state 24) and the jump out
// of a run (25) with their crouch, take-off, hold and landing; the air
// steering; the plain air attack and the flying kick (state 6), the
// button-2 air attack (7) and the dive (8) with its trail; and the move
// selection of the ground states, which takes the two-button attack or the
// move the contact scan chooses. Every air state lands into the jump's
// landing frame, and the jump's end is the stand state.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_065C2F);  // contact scan of the move selection
V60_EXTERN(sub_1062C4);  // special-move gate
V60_EXTERN(sub_10F717);  // fighter_special_start
V60_EXTERN(sub_110300);  // fighter_end_frame
V60_EXTERN(sub_11034A);  // fighter_contact_step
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

// Air steering on the register bits (eleven instructions from pc): r1 = 0,
// accel_x 24, bits &= 0x0C in place; with a horizontal bit left, the facing
// and r1 = -+256; target_vel_x = r1 (vel_x is left to the motion steps).
void steer(uint32_t pc, uint32_t &bits) {
    V60_I(pc, "MOV.W #0, r1", cpu.r[1] = 0);
    V60_I(pc + 1, "MOV.H #24, 74[r20]", mox_write16(own(OBJ_ACCEL_X), e::DRIFT_ACCEL));
    V60_I(pc + 2, "AND.B #0x0C, bits", v60_and8_r(bits, 0x0C));
    V60_I(pc + 3, "BE steered", if (v60_e()) goto steered);
    face_by(pc + 4, bits, e::DRIFT_SPEED);
steered:
    V60_I(pc + 10, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
}

// The sound of the code (two instructions from pc).
[[nodiscard]] bool sound(uint32_t pc, uint32_t code) {
    V60_I(pc, "MOV.W #code, r0", cpu.r[0] = code);
    V60_HCALL(pc + 1, pc + 2, sub_1318D7);
    return true;
}

// The height above the ground, ground - height as an unsigned halfword, into
// r0, compared with limit (three instructions from pc).
void height_above_ground(uint32_t pc, uint16_t limit) {
    V60_I(pc, "MOVZ.HW 98[r20], r0", cpu.r[0] = mox_read16(own(OBJ_GROUND)));
    V60_I(pc + 1, "SUB.H 40[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_HEIGHT_INT))));
    V60_I(pc + 2, "CMP.H #limit, r0", v60_cmp16(cpu.r[0], limit));
}

// The slot of the move start table for r3 (3 x the entry): entries -3 to 10,
// any other ends the run.
uint32_t move_start_slot(uint32_t site) {
    const uint32_t slot = e::MOVE_START + cpu.r[3];
    if (slot - e::MOVE_START_FIRST >= 3 * e::MOVE_START_SLOTS) v60_unknown_jump(slot, site);
    return slot;
}

}  // namespace

namespace fighters::e {

void block_10EB9C(uint32_t entry) {
    switch (entry) {
    case 0x10EB9C: break;
    case 0x10EBA4: goto L10EBA4;
    case 0x10EBCB: goto L10EBCB;
    case 0x10EC46: goto L10EC46;
    case 0x10EC79: goto L10EC79;
    case 0x10ECA8: goto L10ECA8;
    case 0x10ECB4: goto L10ECB4;
    case 0x10ED46: goto L10ED46;
    case 0x10ED72: goto L10ED72;
    case 0x10ED8E: goto L10ED8E;
    case 0x10EE61: goto L10EE61;
    case 0x10EEFB: goto L10EEFB;
    default: goto L10EBCB;
    }
    // The running jump: state 25, then the standing jump's set-up.
    V60_I(0x10EB9C, "MOV.B #25, 61[r20]", mox_write8(own(OBJ_STATE), STATE_RUN_JUMP));
    V60_BR(0x10EB9D, L10EBA5);

    // The standing jump: state 24, the jump script at frame 0 with timer 1
    // (state_phase kept), class 0, every x and depth speed and target 0.
L10EBA4:
    V60_I(0x10EBA4, "MOV.B #24, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND_JUMP));
L10EBA5:
    V60_I(0x10EBA5, "MOV.W #0x1107F4, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP));
    V60_I(0x10EBA6, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10EBA7, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x10EBA8, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10EBA9, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x10EBAA, "MOV.W #0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), 0));

    // States 24 and 25, by the frame index: 0 the script's end (timer 2) or
    // the ground step; 1 and 2 the crouch; 3 the take-off on every frame of
    // it; later on the ground the landing (up to 8) or the ground step; in
    // the air the air attacks, the hold at 5, the steering.
L10EBCB:
    V60_I(0x10EBCB, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x10EBCC, BNE, L10EBD0);
    V60_I(0x10EBCD, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10EBCE, "BE 10E8D2", if (v60_e()) return block_10E8CD(0x10E8D2));
    V60_BR(0x10EBCF, L10ECA2);
L10EBD0:
    V60_I(0x10EBD0, "CMP.B #3, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 3));
    V60_I(0x10EBD1, "BL 110300", if (v60_l()) return sub_110300());
    V60_B(0x10EBD2, BNE, L10EBE3);
    // The take-off: -1536 (the running jump -2432) on every frame of it, the
    // x speed -+256 only with a horizontal bit held.
    V60_I(0x10EBD3, "CMP.B #24, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_B(0x10EBD4, BNE, L10EBD7);
    V60_I(0x10EBD5, "MOV.H #-1536, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), JUMP_SPEED));
    V60_BR(0x10EBD6, L10EBD8);
L10EBD7:
    V60_I(0x10EBD7, "MOV.H #-2432, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), RUN_JUMP_SPEED));
L10EBD8:
    V60_I(0x10EBD8, "AND.B #0x0C, r12", v60_and8_r(cpu.r[12], 0x0C));
    V60_I(0x10EBD9, "BE 110300", if (v60_e()) return sub_110300());
    face_by(0x10EBDA, cpu.r[12], DRIFT_SPEED);
    V60_I(0x10EBE0, "MOV.H r1, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x10EBE1, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_JMP(0x10EBE2, sub_110300);
L10EBE3:
    V60_I(0x10EBE3, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x10EBE4, BE, L10EC20);
    V60_I(0x10EBE5, "CMP.B #9, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 9));
    V60_B(0x10EBE6, BNL, L10ECA2);
    V60_BR(0x10EBE7, L10EC79);
    // In the air: the air attacks on buttons 4 and 5, the hold of frame 5
    // while rising faster than 192, the steering.
L10EC20:
    V60_I(0x10EC20, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_B(0x10EC23, BNE, L10ECB4);
    V60_I(0x10EC26, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_B(0x10EC29, BNE, L10ED46);
    V60_I(0x10EC2C, "CMP.B #5, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 5));
    V60_B(0x10EC2D, BNE, L10EC46);
    V60_I(0x10EC2E, "MOV.B #255, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 255));
    V60_I(0x10EC2F, "CMP.H #-192, 82[r20]", v60_cmp16_m(own(OBJ_VEL_HEIGHT), JUMP_HOLD_UNTIL));
    V60_B(0x10EC30, BLT, L10EC46);
    V60_I(0x10EC31, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_BR(0x10EC32, L10EC46);

    // fighter_drift: the steering on r12 (masked to its horizontal bits in
    // place), then fighter_end_frame.
L10EC46:
    steer(0x10EC46, cpu.r[12]);
    V60_JMP(0x10EC51, sub_110300);

    // The landing: frame 8 of the jump script in state 24, the x speed and
    // its target 0.
L10EC79:
    V60_I(0x10EC79, "MOV.B #8, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 8));
    V60_I(0x10EC7A, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10EC7B, "MOV.B #24, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_I(0x10EC7C, "MOV.W #0x1107F4, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP));
    V60_I(0x10EC7D, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_JMP(0x10EC7E, sub_110300);

    // The ground step and the jump tail: the special on the gate's yes, the
    // move selection on button 4, else fighter_end_frame.
L10ECA2:
    V60_CALL(0x10ECA2, 0x10ECA8, sub_1062C4);
L10ECA8:
    V60_I(0x10ECA8, "BC 10F717", if (v60_c()) return sub_10F717());
    V60_I(0x10ECAB, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_B(0x10ECAE, BNE, L10EEFB);
    V60_JMP(0x10ECB1, sub_110300);

    // The button-1 air attack by the height above the ground (unsigned):
    // below 64 the plain attack; higher, the plain attack without a
    // horizontal bit held; with one, the flying kick below 80, and at 80 or
    // more the kick unless held bit 0 asks for the plain attack.
L10ECB4:
    height_above_ground(0x10ECB4, KICK_FROM);
    V60_B(0x10ECB7, BL, L10ECD1);
    V60_I(0x10ECB8, "TEST1 #2, r12", v60_test1_r(cpu.r[12], 2));
    V60_B(0x10ECB9, BNE, L10ECBC);
    V60_I(0x10ECBA, "TEST1 #3, r12", v60_test1_r(cpu.r[12], 3));
    V60_B(0x10ECBB, BE, L10ECD1);
L10ECBC:
    V60_I(0x10ECBC, "CMP.H #80, r0", v60_cmp16(cpu.r[0], DIVE_FROM));
    V60_B(0x10ECBD, BL, L10ECC0);
    V60_I(0x10ECBE, "TEST1 #0, r12", v60_test1_r(cpu.r[12], 0));
    V60_B(0x10ECBF, BNE, L10ECD1);
    // The flying kick: x speed -+960 with the facing, falling at 96, the
    // hang count 0 with state_arg2 1, sound 236, hit sound 193, state 6.
L10ECC0:
    face_by(0x10ECC0, cpu.r[12], KICK_SPEED);
    V60_I(0x10ECC6, "MOV.H r1, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x10ECC7, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x10ECC8, "MOV.H #96, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 96));
    V60_I(0x10ECC9, "MOV.H #256, 58[r20]", mox_write16(own(STATE_PARAM), 256));
    V60_GO(sound(0x10ECCA, KICK_SOUND));
    V60_I(0x10ECCC, "MOV.B #193, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), HIT_SOUND_KICK));
    V60_I(0x10ECCD, "MOV.B #6, r0", v60_set8(cpu.r[0], STATE_AIR_ATTACK));
    V60_I(0x10ECCE, "MOV.W #0x1108B4, r10", cpu.r[10] = ANIM_FLYING_KICK);
    V60_I(0x10ECCF, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_BR(0x10ECD0, L10ED72);
    // The plain air attack: state_arg2 0, sound 208, hit sound 198, state 6;
    // the speeds are kept.
L10ECD1:
    V60_I(0x10ECD1, "MOV.B #0, 59[r20]", mox_write8(own(STATE_PARAM2), 0));
    V60_GO(sound(0x10ECD2, AIR_ATTACK_SOUND));
    V60_I(0x10ECD4, "MOV.B #198, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), HIT_SOUND_PLAIN));
    V60_I(0x10ECD5, "MOV.B #6, r0", v60_set8(cpu.r[0], STATE_AIR_ATTACK));
    V60_I(0x10ECD6, "MOV.W #0x11083E, r10", cpu.r[10] = ANIM_AIR_ATTACK);
    V60_I(0x10ECD7, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_BR(0x10ECD8, L10ED72);

    // The button-2 air attack: state_arg2 0, sound 236, hit sound 193, state
    // 7 from frame 0, or from frame 2 when the fighter is in state 7 already.
L10ED46:
    V60_I(0x10ED46, "MOV.B #0, 59[r20]", mox_write8(own(STATE_PARAM2), 0));
    V60_GO(sound(0x10ED47, KICK_SOUND));
    V60_I(0x10ED49, "MOV.B #193, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), HIT_SOUND_KICK));
    V60_I(0x10ED4A, "MOV.B #0, r1", v60_set8(cpu.r[1], 0));
    V60_I(0x10ED4B, "CMP.B #7, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_AIR_JUMP_ATTACK));
    V60_B(0x10ED4C, BNE, L10ED4E);
    V60_I(0x10ED4D, "MOV.B #2, r1", v60_set8(cpu.r[1], 2));
L10ED4E:
    V60_I(0x10ED4E, "MOV.B #7, r0", v60_set8(cpu.r[0], STATE_AIR_JUMP_ATTACK));
    V60_I(0x10ED4F, "MOV.W #0x110888, r10", cpu.r[10] = ANIM_AIR_ATTACK_2);

    // The common setter: anim = r10, state = r0's low byte, frame timer 1
    // and state_phase 0 (one halfword), shake timer and class 0, frame index
    // = r1's low byte; the speeds are kept.
L10ED72:
    V60_I(0x10ED72, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10ED73, "MOV.B r0, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[0])));
    V60_I(0x10ED74, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10ED75, "MOV.B #0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 0));
    V60_I(0x10ED76, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x10ED77, "MOV.B r1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[1])));

    // States 6 and 7: on the ground the landing; while the attack plays
    // (frame index above 0) nothing of their own. At frame index 0 the
    // flying kick hangs for the frames its connect gave it (state_arg, 5,
    // with the output pulse 6), without gravity or motion; the plain attack
    // and state 7 steer (on a copy of r12), take buttons 4 and 5 again (each
    // tested and cleared) and, falling with held bits 0 and 4 and at least
    // 80 above the ground, start the dive.
L10ED8E:
    V60_I(0x10ED8E, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x10ED8F, BNE, L10EC79);
    V60_I(0x10ED90, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10ED91, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10ED92, "TEST.B 59[r20]", v60_test8(mox_read8(own(STATE_PARAM2))));
    V60_B(0x10ED93, BE, L10EDC7);
    V60_I(0x10ED94, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_B(0x10ED95, BE, L10ED99);
    V60_I(0x10ED96, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x10ED97, "MOV.B #0, 57[r20]", mox_write8(own(STATE_COUNTER), 0));
    V60_I(0x10ED98, "MOV.B #5, 58[r20]", mox_write8(own(STATE_PARAM), 5));
L10ED99:
    V60_I(0x10ED99, "TEST.B 58[r20]", v60_test8(mox_read8(own(STATE_PARAM))));
    V60_I(0x10ED9A, "BE 110300", if (v60_e()) return sub_110300());
    V60_I(0x10ED9B, "SUB.B #1, 58[r20]", v60_sub8_m(own(STATE_PARAM), 1));
    V60_CALL(0x10EDBE, 0x10EDC4, sub_134DEC);
    V60_JMP(0x10EDC4, sub_11034A);
L10EDC7:
    V60_I(0x10EDC7, "MOV.W r12, r0", cpu.r[0] = cpu.r[12]);
    steer(0x10EDC8, cpu.r[0]);
    V60_I(0x10EDD3, "CLR1 #4, r13", v60_clr1_r(cpu.r[13], 4));
    V60_B(0x10EDD4, BNE, L10ECB4);
    V60_I(0x10EDD5, "CLR1 #5, r13", v60_clr1_r(cpu.r[13], 5));
    V60_B(0x10EDD6, BNE, L10ED46);
    V60_I(0x10EDD7, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_I(0x10EDD8, "BN 110300", if (v60_n()) return sub_110300());
    V60_I(0x10EDD9, "AND.B #0x11, r12", v60_and8_r(cpu.r[12], 0x11));
    V60_I(0x10EDDA, "CMP.B #0x11, r12", v60_cmp8(cpu.r[12], 0x11));
    V60_I(0x10EDDB, "BNE 110300", if (v60_ne()) return sub_110300());
    height_above_ground(0x10EDDC, DIVE_FROM);
    V60_I(0x10EDDF, "BL 110300", if (v60_l()) return sub_110300());
    // The dive's start: sound 222, hit sound 178, the wind-up script in
    // state 8 at frame 0, phase 0, timer 1, the shake timer and class 0; the
    // x speed is kept.
    V60_GO(sound(0x10EDE0, DIVE_SOUND));
    V60_I(0x10EDE2, "MOV.B #178, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), HIT_SOUND_DIVE));
    V60_I(0x10EDE3, "MOV.W #0x1108CE, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_DIVE_WIND_UP));
    V60_I(0x10EDE4, "MOV.B #8, 61[r20]", mox_write8(own(OBJ_STATE), STATE_DROP_ATTACK));
    V60_I(0x10EDE5, "MOV.B #0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 0));
    V60_I(0x10EDE6, "MOV.B #0, 114[r20]", mox_write8(own(OBJ_CLASS), 0));
    V60_I(0x10EDE7, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10EDE8, "MOV.B #0, 57[r20]", mox_write8(own(STATE_COUNTER), 0));
    V60_I(0x10EDE9, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));

    // State 8, by state_phase: the wind-up to the end of its script, then
    // the drop of 41 pixels into the falling script with the trail objects;
    // falling, the position into the trail ring at state_arg2 (x, height),
    // the index on, wrapping after 63, and the steering; the landing (shake
    // 16, output pulse 8, x speed stopped); landed, the stand state at the
    // end of the landing script. Flags bit 8 cleared: the shake runs.
L10EE61:
    V60_I(0x10EE61, "CLR1 #8, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_NO_SHAKE));
    V60_I(0x10EE62, "CMP.B #1, 57[r20]", v60_cmp8_m(own(STATE_COUNTER), 1));
    V60_B(0x10EE63, BE, L10EE6D);
    V60_B(0x10EE64, BH, L10EE7D);
    V60_I(0x10EE65, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10EE66, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10EE67, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10EE68, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10EE69, "ADD.H #41, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), DIVE_DROP));
    V60_I(0x10EE6A, "MOV.W #0x1108EE, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_DIVE));
    V60_I(0x10EE6B, "MOV.H #257, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 257));
    V60_CALL(0x10EE6C, 0x10EE6D, sub_134F56);
L10EE6D:
    V60_I(0x10EE6D, "MOVZ.BW 59[r20], r0", cpu.r[0] = mox_read8(own(STATE_PARAM2)));
    V60_I(0x10EE6E, "MOV.W 252[r21], r17", cpu.r[17] = mox_read32(cpu.r[21] + PLAYER_TRAIL_BLOCK));
    V60_I(0x10EE6F, "MOVEA.W [r17](r0 x 4), r17", cpu.r[17] = cpu.r[17] + 4 * cpu.r[0]);
    V60_I(0x10EE70, "MOV.H 32[r20], [r17]", v60_move16(cpu.r[17], own(OBJ_X_INT)));
    V60_I(0x10EE71, "MOV.H 40[r20], 2[r17]", v60_move16(cpu.r[17] + 2, own(OBJ_HEIGHT_INT)));
    V60_I(0x10EE72, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x10EE73, "AND.B #63, r0", v60_and8_r(cpu.r[0], 63));
    V60_I(0x10EE74, "MOV.B r0, 59[r20]", mox_write8(own(STATE_PARAM2), uint8_t(cpu.r[0])));
    V60_I(0x10EE75, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x10EE76, BE, L10EC46);
    V60_I(0x10EE77, "MOV.W #0x110908, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_DIVE_LANDING));
    V60_I(0x10EE78, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x10EE79, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x10EE7A, "MOV.H #513, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 513));
    V60_I(0x10EE7B, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 16));
    V60_I(0x10EE7C, "MOV.H #8, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 8));
L10EE7D:
    V60_I(0x10EE7D, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10EE7E, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10EE7F, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10EE80, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10EE81, "BR 10E8D2", return block_10E8CD(0x10E8D2));

    // The move selection: r13 masked in place to buttons 4 and 5; both
    // newly pressed with vitality above setting_player_energy / 12 (signed
    // byte division) take the two-button attack with that cost in r0's low
    // byte; otherwise the contact scan (r11 = the move select table) chooses
    // the entry in r3, and the jump goes to the move start table's slot
    // 0x1105E7 + 3 x r3 (entry -3, nothing in reach: request 42's slot).
L10EEFB:
    V60_I(0x10EEFB, "AND.B #0x30, r13", v60_and8_r(cpu.r[13], 0x30));
    V60_I(0x10EEFC, "CMP.B #0x30, r13", v60_cmp8(cpu.r[13], 0x30));
    V60_B(0x10EEFD, BNE, L10EF14);
    V60_I(0x10EEFE, "MOV.B 0x331C[r25], r0", v60_set8(cpu.r[0], mox_read8(SETTING_PLAYER_ENERGY)));
    V60_I(0x10EEFF, "DIV.B #12, r0", v60_div8_r(cpu.r[0], ENERGY_PER_TWO_BUTTON_MOVE));
    V60_I(0x10EF00, "CMP.B r0, 108[r20]", v60_cmp8(mox_read8(own(OBJ_VITALITY)), cpu.r[0]));
    V60_I(0x10EF01, "BH 10F10E", if (v60_h()) return block_10F10E());
L10EF14:
    V60_I(0x10EF14, "MOV.W #0x110610, r11", cpu.r[11] = MOVE_SELECT);
    V60_CALL(0x10EF1A, 0x10EF20, sub_065C2F);
    V60_I(0x10EF20, "MUL.W #3, r3", v60_mul32_r(cpu.r[3], 3));
    V60_JMP_AT(0x10EF25, move_start_slot(0x10EF25));
}

}  // namespace fighters::e

// fighter_drift: air steering on the held horizontal bits (r12 masked to
// them), accel_x 24, target -+256 or 0 with the facing; ends the frame.
// Changes r1.
V60_ENTRY(sub_10EC46) { e::block_10EB9C(0x10EC46); }
