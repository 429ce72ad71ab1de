// Fighter module B's held, recolour, lying, zone and pose states: state 55
// put back in front of its hitter until knocked down, state 56's palette
// flicker and restore before the knock-down, state 63's pose held while
// the automatic walk runs, state 27 lying until it gets up, and the zone
// bounce (entered at 0x106EC0) of state 59, dropped into the zone and
// getting up from state 60.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_105526);  // fighter_enter_stand
V60_EXTERN(sub_106A5A);  // palette restore
V60_EXTERN(sub_10681C);  // request 14: knocked down backwards
V60_EXTERN(sub_106F8D);  // fighter_end_frame
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_1336E5);  // palette slot of an object
V60_EXTERN(sub_133797);  // palette slot release
V60_EXTERN(sub_13511A);  // drop into a zone

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

namespace fighters {

// State 55: placed 38 pixels in front of the hitter's saved position at
// frame 1, knocked down when the animation is back at frame 0.
void block_10651D() {
    V60_I(0x10651D, "CLR1 #9, 0[r20]", v60_clr1(own(OBJ_FLAGS), FLAG_DEPTH_STEP));
    V60_I(0x10651E, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10651F, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x106520, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x106521, "BH 106F8D", if (v60_h()) return sub_106F8D());
    V60_B(0x106522, BNE, L106532);
    V60_I(0x106523, "MOVZ.BW 129[r20], r15", cpu.r[15] = mox_read8(own(OBJ_OTHER_SLOT)));
    V60_I(0x106524, "MUL.W #160, r15", v60_mul32_r(cpu.r[15], 160));
    V60_I(0x106525, "ADD.W #0x2000A0, r15", v60_add32_r(cpu.r[15], OBJECT_SLOTS));
    V60_I(0x106526, "MOV.H #38, r0", v60_set16(cpu.r[0], 38));
    V60_I(0x106527, "TEST1 #3, 62[r15]", v60_test1(cpu.r[15] + OBJ_ORIENT, 3));
    V60_B(0x106528, BE, L10652A);
    V60_I(0x106529, "MOV.H #-38, r0", v60_set16(cpu.r[0], 0xFFDA));
L10652A:
    V60_I(0x10652A, "ADD.H 42[r15], r0", v60_add16_r(cpu.r[0], mox_read16(cpu.r[15] + OBJ_SAVED_X)));
    V60_I(0x10652B, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x10652C, "MOV.H 44[r15], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[15] + OBJ_SAVED_DEPTH));
    V60_I(0x10652D, "MOV.H 46[r15], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), cpu.r[15] + OBJ_SAVED_HEIGHT));
    V60_JMP(0x10652E, sub_106F8D);
L106532:
    V60_CALL(0x106532, 0x106533, sub_10681C);
    V60_I(0x106533, "BR 106A2F", block_106949(0x106A2F));
}

// State 56: 22 frames of the recolour flicker, then the own palette back
// and the knock-down.
void block_106572() {
    V60_I(0x106572, "CLR1 #9, 0[r20]", v60_clr1(own(OBJ_FLAGS), FLAG_DEPTH_STEP));
    V60_I(0x106573, "MOVZ.BW 57[r20], r0", cpu.r[0] = mox_read8(own(STATE_COUNTER)));
    V60_I(0x106574, "CMP.B #22, r0", v60_cmp8(cpu.r[0], STATE_RECOLOUR_FRAMES));
    V60_B(0x106575, BL, L106579);
    V60_CALL(0x106576, 0x106577, sub_106A5A);
    V60_CALL(0x106577, 0x106578, sub_10681C);
    V60_I(0x106578, "BR 106A2F", block_106949(0x106A2F));
    return;
L106579:
    V60_I(0x106579, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x10657A, "MOV.B r0, 57[r20]", mox_write8(own(STATE_COUNTER), uint8_t(cpu.r[0])));
    V60_I(0x10657B, "SHL.B #-1, r0", v60_shl8_r(cpu.r[0], -1));
    V60_I(0x10657C, "AND.B #3, r0", v60_and8_r(cpu.r[0], 3));
    V60_I(0x10657D, "MOV.H 0x108676[r0 * 2], r0", v60_set16(cpu.r[0], mox_read16(RECOLOUR_PALETTE_TABLE + 2 * cpu.r[0])));
    V60_I(0x10657E, "TEST.H r0", v60_test16(cpu.r[0]));
    V60_B(0x10657F, BNE, L106581);
    V60_I(0x106580, "MOV.H 58[r20], r0", v60_set16(cpu.r[0], mox_read16(own(STATE_PARAM))));
L106581:
    V60_I(0x106581, "MOV.H r0, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), uint16_t(cpu.r[0])));
    V60_CALL(0x106582, 0x106583, sub_133797);
    V60_CALL(0x106583, 0x106584, sub_1336E5);
    V60_JMP(0x106584, sub_106F8D);
}

// State 63: the pose, frame 1 held while game_flags bit 7 is set; at its
// end the stand, untouchable 60.
void block_106E62() {
    V60_I(0x106E62, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x106E63, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x106E64, "CMP.B #0, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 0));
    V60_B(0x106E65, BNE, L106E68);
    V60_I(0x106E66, "MOV.B #60, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), 60));
    V60_JMP(0x106E67, sub_105526);
L106E68:
    V60_I(0x106E68, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x106E69, "BH 106F8D", if (v60_h()) return sub_106F8D());
    V60_I(0x106E6A, "TEST1 #7, 0x20AC03", v60_test1(GAME_FLAGS, 7));
    V60_I(0x106E6B, "BE 106F8D", if (v60_e()) return sub_106F8D());
    V60_I(0x106E6C, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(0x106E6D, sub_106F8D);
}

// State 27: lying; the animation held in the air, the x speeds cleared on
// the ground, the stand at its end, untouchable 120 (60 in the alternate
// stage mode).
void block_106E8C() {
    V60_I(0x106E8C, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x106E8D, BNE, L106E90);
    V60_I(0x106E8E, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(0x106E8F, sub_106F8D);
L106E90:
    V60_I(0x106E90, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x106E91, "CMP.B #0, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x106E92, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x106E93, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x106E94, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x106E95, "MOV.B #60, r0", v60_set8(cpu.r[0], 60));
    V60_I(0x106E96, "CMP.B #0, 0x20AD65", v60_cmp8_m(ALTERNATE_STAGE_MODE, 0));
    V60_B(0x106E97, BNE, L106E99);
    V60_I(0x106E98, "SHL.B #1, r0", v60_shl8_r(cpu.r[0], 1));
L106E99:
    V60_I(0x106E99, "MOV.B r0, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), uint8_t(cpu.r[0])));
    V60_JMP(0x106E9A, sub_105526);
}

// The zone bounce from 0x106EC0 (sound 163, state 59 thrown up once more,
// its x target halved, the x kept), state 59 from 0x106EEC (the shadow
// hidden once not rising, at its end the drop into the zone and state 60)
// and state 60 from 0x106F2F (the stand, untouchable 120, the shadow back).
void block_106EC0(uint32_t entry) {
    if (entry == 0x106EEC) goto L106EEC;
    if (entry == 0x106F2F) goto L106F2F;
    V60_I(0x106EC0, "MOV.B #163, r0", v60_set8(cpu.r[0], ZONE_SOUND));
    V60_CALL(0x106EC1, 0x106EC2, sub_1318D7);
    V60_I(0x106EC2, "MOV.B #59, 61[r20]", mox_write8(own(OBJ_STATE), STATE_ZONE_BOUNCE));
    V60_I(0x106EC3, "MOV.W #0x1084D6, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_ZONE_BOUNCE));
    V60_I(0x106EC4, "MOV.H #0xFC80, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFC80));
    V60_I(0x106EC5, "SHA.H #-1, 72[r20]", v60_sha16_m(own(OBJ_TARGET_VEL_X), -1));
    V60_I(0x106EC6, "MOV.H 32[r20], 100[r20]", v60_move16(own(OBJ_PREV_GROUND), own(OBJ_X_INT)));
L106EEC:
    V60_I(0x106EEC, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_B(0x106EED, BN, L106EEF);
    V60_I(0x106EEE, "SET1 #11, 160[r20]", v60_set1(own(ACTOR_TASK2_FLAGS), TASK2_HIDDEN));
L106EEF:
    V60_I(0x106EEF, "CMP.B #0, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x106EF0, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x106EF1, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x106EF2, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x106EF3, "SUB.B #1, 56[r20]", v60_sub8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x106EF4, "ADD.B #1, 61[r20]", v60_add8_m(own(OBJ_STATE), 1));
    V60_I(0x106EF5, "MOV.W #0x1084E4, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_ZONE_LANDING));
    V60_CALL(0x106EF6, 0x106EF7, sub_13511A);
    V60_I(0x106EF7, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x106EF8, "MOV.H 100[r20], r0", v60_set16(cpu.r[0], mox_read16(own(OBJ_PREV_GROUND))));
    V60_I(0x106EF9, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x106EFA, "MOV.H r0, 64[r20]", mox_write16(own(OBJ_PREV_X), uint16_t(cpu.r[0])));
    V60_I(0x106EFB, "MOV.H r0, 42[r20]", mox_write16(own(OBJ_SAVED_X), uint16_t(cpu.r[0])));
L106F2F:
    V60_I(0x106F2F, "CMP.B #0, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x106F30, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x106F31, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x106F32, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x106F33, "MOV.B #120, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), 120));
    V60_I(0x106F34, "CLR1 #11, 160[r20]", v60_clr1(own(ACTOR_TASK2_FLAGS), TASK2_HIDDEN));
    V60_JMP(0x106F35, sub_105526);
}

}  // namespace fighters

// fighter_enter_zone_bounce: thrown up once more inside a zone, into state 59.
V60_ENTRY(sub_106EC0) { block_106EC0(0x106EC0); }
