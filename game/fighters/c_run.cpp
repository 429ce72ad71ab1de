// Fighter module C on the run and into its jumps, one block entered at
// many places (0x108B5D-0x108CC6): the run from the walk's double tap
// (state 2), the running attack's hop (state 4), the two jump entries
// (state 24, and 25 out of a run) and the jump handler they share, with
// its crouch, take-off, rising frame, and the air attacks and the landing
// it hands to the air code.
//
// The held bits in r12's low byte are masked in place, so code later in
// the frame sees them masked.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1062C4);  // special-move gate
V60_EXTERN(sub_108D11);  // the jump's rising frame
V60_EXTERN(sub_108D24);  // fighter_drift
V60_EXTERN(sub_108D50);  // the landing
V60_EXTERN(sub_109851);  // fighter_special_start
V60_EXTERN(sub_10A4B5);  // fighter_end_frame
V60_EXTERN(sub_1318D7);  // sound request

namespace fighters::c {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

void block_108B5D(uint32_t entry) {
    switch (entry) {
    case 0x108B85: goto L108B85;
    case 0x108C09: goto L108C09;
    case 0x108C48: goto L108C48;
    case 0x108C7A: goto L108C7A;
    case 0x108C82: goto L108C82;
    case 0x108CA9: goto L108CA9;
    default: break;
    }

    // The run's entry: state 2, the double tap taken, class 0, the depth
    // speed and its target 0, the run script from its first frame; then the
    // run handler past its gate and buttons (vel_x runs up from the walk).
    V60_I(0x108B5D, "MOV.B #2, 61[r20]", mox_write8(own(OBJ_STATE), STATE_RUN));
    V60_I(0x108B5E, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x108B5F, "MOV.B r0, 36[r18]", mox_write8(cpu.r[18] + objects::CONTROLS_DOUBLE_TAP, uint8_t(cpu.r[0])));
    V60_I(0x108B60, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x108B61, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x108B62, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x108B63, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x108B64, "MOV.W #0x10A964, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_RUN));
    V60_BR(0x108B65, L108BB3);

    // The run handler (state 2): the special, button 4's running attack,
    // button 5's jump on the ground.
L108B85:
    V60_CALL(0x108B85, 0x108B86, sub_1062C4);
    V60_I(0x108B86, "BC 109851", if (v60_c()) return sub_109851());
    V60_I(0x108B87, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_B(0x108B88, BNE, L108C09);
    V60_I(0x108B89, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_B(0x108B8A, BE, L108BB3);
    V60_I(0x108B8B, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x108B8C, BNE, L108C7A);
    // A wall, or held byte 9 exactly in scene mode 8, stands the fighter.
L108BB3:
    V60_I(0x108BB3, "TEST1 #2, 102[r20]", v60_test1(own(OBJ_CONTACT), 2));
    V60_I(0x108BB4, "BNE 1089B0", if (v60_ne()) return block_1089B0(0x1089B0));
    V60_I(0x108BB5, "TEST1 #3, 102[r20]", v60_test1(own(OBJ_CONTACT), 3));
    V60_I(0x108BB6, "BNE 1089B0", if (v60_ne()) return block_1089B0(0x1089B0));
    V60_I(0x108BB7, "CMP.B #8, 0x2D26[r25]", v60_cmp8_m(ACTOR_SCENE_MODE, 8));
    V60_B(0x108BB8, BNE, L108BBB);
    V60_I(0x108BB9, "CMP.B #9, r12", v60_cmp8(cpu.r[12], 9));
    V60_I(0x108BBA, "BE 1089B0", if (v60_e()) return block_1089B0(0x1089B0));
    // One horizontal direction runs that way, turning at once; none or both
    // walk again with the walk script, in this frame.
L108BBB:
    V60_I(0x108BBB, "AND.B #0x0C, r12", v60_and8_r(cpu.r[12], 0x0C));
    V60_I(0x108BBC, "MOV.H #192, 74[r20]", mox_write16(own(OBJ_ACCEL_X), RUN_ACCEL));
    V60_I(0x108BBD, "CMP.B #8, r12", v60_cmp8(cpu.r[12], 8));
    V60_B(0x108BBE, BNE, L108BC2);
    V60_I(0x108BBF, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x108BC0, "MOV.H #-1280, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(-RUN_SPEED)));
    V60_JMP(0x108BC1, sub_10A4B5);
L108BC2:
    V60_I(0x108BC2, "CMP.B #4, r12", v60_cmp8(cpu.r[12], 4));
    V60_B(0x108BC3, BNE, L108BC7);
    V60_I(0x108BC4, "AND.B #0xF7, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xF7));
    V60_I(0x108BC5, "MOV.H #1280, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), RUN_SPEED));
    V60_JMP(0x108BC6, sub_10A4B5);
L108BC7:
    V60_I(0x108BC7, "MOV.W #0x10A880, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_WALK));
    V60_I(0x108BC8, "BR 108A14", return block_1089B0(0x108A14));

    // The running attack's entry: state 4, the hop, r0, the state counter,
    // class and frame index 0, timer 1, sound 222, hit sound 193, its
    // script, off the ground; the x speed and its target kept.
L108C09:
    V60_I(0x108C09, "MOV.B #4, 61[r20]", mox_write8(own(OBJ_STATE), STATE_RUN_ATTACK));
    V60_I(0x108C0A, "MOV.H #0xFD40, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), RUN_ATTACK_HOP));
    V60_I(0x108C0B, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x108C0C, "MOV.B r0, 57[r20]", mox_write8(own(STATE_COUNTER), uint8_t(cpu.r[0])));
    V60_I(0x108C0D, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x108C0E, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x108C0F, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x108C10, "MOV.W #222, r0", cpu.r[0] = RUN_ATTACK_SOUND);
    V60_CALL(0x108C11, 0x108C12, sub_1318D7);
    V60_I(0x108C12, "MOV.B #193, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), RUN_ATTACK_HIT_SOUND));
    V60_I(0x108C13, "MOV.W #0x10A9A2, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_RUN_ATTACK));
    V60_I(0x108C14, "AND.B #0xFE, 102[r20]", v60_and8_m(own(OBJ_CONTACT), 0xFE));

    // The running attack's handler (state 4): landed, the walk in the facing
    // direction with no button pressed, in this frame; in the air a connect
    // (the state counter) or a wall stops the x speed and its target.
L108C48:
    V60_I(0x108C48, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x108C49, BE, L108C50);
    V60_I(0x108C4A, "MOV.B #4, r12", v60_set8(cpu.r[12], 4));
    V60_I(0x108C4B, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x108C4C, BE, L108C4E);
    V60_I(0x108C4D, "MOV.B #8, r12", v60_set8(cpu.r[12], 8));
L108C4E:
    V60_I(0x108C4E, "MOV.B #0, r13", v60_set8(cpu.r[13], 0));
    V60_I(0x108C4F, "BR 108A14", return block_1089B0(0x108A14));
L108C50:
    V60_I(0x108C50, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_B(0x108C51, BNE, L108C57);
    V60_I(0x108C52, "TEST1 #2, 102[r20]", v60_test1(own(OBJ_CONTACT), 2));
    V60_B(0x108C53, BNE, L108C57);
    V60_I(0x108C54, "TEST1 #3, 102[r20]", v60_test1(own(OBJ_CONTACT), 3));
    V60_B(0x108C55, BNE, L108C57);
    V60_JMP(0x108C56, sub_10A4B5);
L108C57:
    V60_I(0x108C57, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_JMP(0x108C58, sub_10A4B5);

    // The jump entries: state 25 or 24, the jump script at frame 0 with
    // timer 1 (the state counter kept), r0, class and frame index 0, both
    // speed pairs 0; then the jump handler.
L108C7A:
    V60_I(0x108C7A, "MOV.B #25, 61[r20]", mox_write8(own(OBJ_STATE), STATE_RUN_JUMP));
    V60_BR(0x108C7B, L108C88);
L108C82:
    V60_I(0x108C82, "MOV.B #24, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND_JUMP));
L108C88:
    V60_I(0x108C88, "MOV.W #0x10A9B0, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP));
    V60_I(0x108C89, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x108C8A, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x108C8B, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x108C8C, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x108C8D, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x108C8E, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));

    // The jump handler (states 24 and 25), by the frame index: 0 the first
    // frame's code; 1 and 2 the crouch; 3 the take-off on every game frame
    // of it (x speed -+256 only with a horizontal bit held); later the
    // landing, the air attacks, the rising frame or the steering.
L108CA9:
    V60_I(0x108CA9, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x108CAA, "BE 108D71", if (v60_e()) return block_108D71(0x108D71));
    V60_I(0x108CAB, "CMP.B #3, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 3));
    V60_I(0x108CAC, "BL 10A4B5", if (v60_l()) return sub_10A4B5());
    V60_B(0x108CAD, BH, L108CBE);
    V60_I(0x108CAE, "MOV.H #0xFA00, r0", v60_set16(cpu.r[0], TAKE_OFF));
    V60_I(0x108CAF, "CMP.B #24, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_B(0x108CB0, BE, L108CB2);
    V60_I(0x108CB1, "MOV.H #0xF800, r0", v60_set16(cpu.r[0], RUN_TAKE_OFF));
L108CB2:
    V60_I(0x108CB2, "MOV.H r0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x108CB3, "AND.B #0x0C, r12", v60_and8_r(cpu.r[12], 0x0C));
    V60_I(0x108CB4, "BE 10A4B5", if (v60_e()) return sub_10A4B5());
    V60_I(0x108CB5, "MOV.H #0xFF00, r1", v60_set16(cpu.r[1], uint16_t(-TAKE_OFF_SPEED_X)));
    V60_I(0x108CB6, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x108CB7, "TEST1 #3, r12", v60_test1_r(cpu.r[12], 3));
    V60_B(0x108CB8, BNE, L108CBB);
    V60_I(0x108CB9, "AND.B #0xF7, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 0xF7));
    V60_I(0x108CBA, "MOV.H #256, r1", v60_set16(cpu.r[1], TAKE_OFF_SPEED_X));
L108CBB:
    V60_I(0x108CBB, "MOV.H r1, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x108CBC, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_JMP(0x108CBD, sub_10A4B5);
L108CBE:
    V60_I(0x108CBE, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x108CBF, "BNE 108D50", if (v60_ne()) return sub_108D50());
    V60_I(0x108CC0, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x108CC1, "BNE 108D8B", if (v60_ne()) return block_108D71(0x108D8B));
    V60_I(0x108CC2, "TEST1 #5, r13", v60_test1_r(cpu.r[13], 5));
    V60_I(0x108CC3, "BNE 108E1D", if (v60_ne()) return block_108D71(0x108E1D));
    V60_I(0x108CC4, "CMP.B #4, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), RISING_FRAME));
    V60_I(0x108CC5, "BE 108D11", if (v60_e()) return sub_108D11());
    V60_JMP(0x108CC6, sub_108D24);
}

}  // namespace fighters::c
