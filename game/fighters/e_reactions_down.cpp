// Fighter module E on the ground after a knock-down: the two bounces, the
// knock-down landing where every knock-down ends (the fall-out with no
// vitality left, the zone fall inside a zone of the stage, else state 27),
// state 27 lying until it gets up, and the zone fall with states 59 and 60.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_1102BA);  // fighter_enter_fall_out
V60_EXTERN(sub_1102EB);  // the state-26 handler
V60_EXTERN(sub_110300);  // fighter_end_frame
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_134D1C);  // zone test
V60_EXTERN(sub_13511A);  // onto the zone's depth line with a splash

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

namespace fighters::e {

// The high bounce (accel 64, 768 up) and the low one (from 0x110132: 128,
// 448 up), then the settle step (0x110140: the x target halved
// arithmetically, contact bit 0 cleared); then, with or without them, the
// knock-down landing (0x11014C): actor_activity_mark 1, frame timer 1,
// class 0xFF, action and request 0 (one halfword), frame 0, the depth
// speeds 0. With no vitality left sound 181, the fall-out and the state-26
// handler in this frame; else the zone test: in a zone the zone fall,
// otherwise sound 181 and state 27 with the lying script by the damage,
// and the frame's end. r0 and r10 changed.
void block_110122(uint32_t entry) {
    switch (entry) {
    case 0x110132: goto L110132;
    case 0x110140: goto L110140;
    case 0x11014C: goto L11014C;
    default: break;
    }
    V60_I(0x110122, "MOV.H #64, 74[r20]", mox_write16(own(OBJ_ACCEL_X), 64));
    V60_I(0x110123, "MOV.H #0xFD00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFD00));
    V60_BR(0x110124, L110140);
L110132:
    V60_I(0x110132, "MOV.H #128, 74[r20]", mox_write16(own(OBJ_ACCEL_X), 128));
    V60_I(0x110133, "MOV.H #0xFE40, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFE40));
L110140:
    V60_I(0x110140, "SHA.H #-1, 72[r20]", v60_sha16_m(own(OBJ_TARGET_VEL_X), -1));
    V60_I(0x110141, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
L11014C:
    V60_I(0x11014C, "MOV.B #1, 0x2D41[r25]", mox_write8(ACTOR_ACTIVITY_MARK, 1));
    V60_I(0x11014D, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x11014E, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x11014F, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x110150, "MOV.H r0, 112[r20]", mox_write16(own(OBJ_ACTION), uint16_t(cpu.r[0])));
    V60_I(0x110151, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x110152, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x110153, "TEST.B 108[r20]", v60_test8(mox_read8(own(OBJ_VITALITY))));
    V60_B(0x110154, BNE, L110159);
    V60_I(0x110155, "MOV.B #181, r0", v60_set8(cpu.r[0], LANDING_SOUND));
    V60_CALL(0x110156, 0x110157, sub_1318D7);
    V60_CALL(0x110157, 0x110158, sub_1102BA);
    V60_JMP(0x110158, sub_1102EB);
L110159:
    V60_CALL(0x110159, 0x11015A, sub_134D1C);
    V60_I(0x11015A, "BC 110230", if (v60_c()) return block_110230(ZONE_FALL));
    V60_I(0x11015B, "MOV.B #181, r0", v60_set8(cpu.r[0], LANDING_SOUND));
    V60_CALL(0x11015C, 0x11015D, sub_1318D7);
    V60_I(0x11015D, "MOV.B #27, 61[r20]", mox_write8(own(OBJ_STATE), STATE_LYING));
    V60_I(0x11015E, "MOV.W #0x1114E0, r10", cpu.r[10] = ANIM_LYING);
    V60_I(0x11015F, "CMP.B #8, 115[r20]", v60_cmp8_m(own(OBJ_DAMAGE), HARD_LANDING_DAMAGE));
    V60_B(0x110160, BL, L110162);
    V60_I(0x110161, "MOV.W #0x11150C, r10", cpu.r[10] = ANIM_LYING_HARD);
L110162:
    V60_I(0x110162, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_JMP(0x110163, sub_110300);
}

// State 27: in the air the animation frame held (timer + 1); on the ground
// the x speeds 0 and, once the animation has run out, untouchable 120 (60
// in the alternate stage mode) and the stand entry.
void block_1101FC() {
    V60_I(0x1101FC, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x1101FD, BNE, L110200);
    V60_I(0x1101FE, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(0x1101FF, sub_110300);
L110200:
    V60_I(0x110200, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x110201, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x110202, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x110203, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x110204, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x110205, "MOV.B #120, r0", v60_set8(cpu.r[0], UNTOUCHABLE_TIME));
    V60_I(0x110206, "TEST.B 0x2D65[r25]", v60_test8(mox_read8(ALTERNATE_STAGE_MODE)));
    V60_B(0x110207, BE, L110209);
    V60_I(0x110208, "SHL.B #-1, r0", v60_shl8_r(cpu.r[0], -1));
L110209:
    V60_I(0x110209, "MOV.B r0, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), uint8_t(cpu.r[0])));
    V60_I(0x11020A, "BR 10E8D2", block_10E8CD(ENTER_STAND));
}

// The zone fall (sound 163, state 59 thrown up once more, its x target
// halved, the x kept in +100), state 59 from 0x11025C (the second slot
// hidden once not rising; at the end of its animation state 60 on the
// zone's depth line with the splash, output 6, the kept x) and state 60
// from 0x11029F (at the end of its animation untouchable 120, the second
// slot shown again, the stand entry).
void block_110230(uint32_t entry) {
    if (entry == 0x11025C) goto L11025C;
    if (entry == 0x11029F) goto L11029F;
    V60_I(0x110230, "MOV.B #163, r0", v60_set8(cpu.r[0], ZONE_SOUND));
    V60_CALL(0x110231, 0x110232, sub_1318D7);
    V60_I(0x110232, "MOV.B #59, 61[r20]", mox_write8(own(OBJ_STATE), STATE_ZONE_BOUNCE));
    V60_I(0x110233, "MOV.W #0x111614, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_ZONE_FALL));
    V60_I(0x110234, "MOV.H #0xFC80, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFC80));
    V60_I(0x110235, "SHA.H #-1, 72[r20]", v60_sha16_m(own(OBJ_TARGET_VEL_X), -1));
    V60_I(0x110236, "MOV.H 32[r20], 100[r20]", v60_move16(own(OBJ_PREV_GROUND), own(OBJ_X_INT)));
L11025C:
    V60_I(0x11025C, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_B(0x11025D, BN, L11025F);
    V60_I(0x11025E, "SET1 #11, 160[r20]", v60_set1(own(ACTOR_TASK2_FLAGS), TASK2_HIDDEN));
L11025F:
    V60_I(0x11025F, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x110260, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x110261, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x110262, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x110263, "SUB.B #1, 56[r20]", v60_sub8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x110264, "ADD.B #1, 61[r20]", v60_add8_m(own(OBJ_STATE), 1));
    V60_I(0x110265, "MOV.W #0x111622, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_ZONE_LANDING));
    V60_CALL(0x110266, 0x110267, sub_13511A);
    V60_I(0x110267, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x110268, "MOV.H 100[r20], r0", v60_set16(cpu.r[0], mox_read16(own(OBJ_PREV_GROUND))));
    V60_I(0x110269, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x11026A, "MOV.H r0, 64[r20]", mox_write16(own(OBJ_PREV_X), uint16_t(cpu.r[0])));
    V60_I(0x11026B, "MOV.H r0, 42[r20]", mox_write16(own(OBJ_SAVED_X), uint16_t(cpu.r[0])));
L11029F:
    V60_I(0x11029F, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x1102A0, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x1102A1, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x1102A2, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x1102A3, "MOV.B #120, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), UNTOUCHABLE_TIME));
    V60_I(0x1102A4, "CLR1 #11, 160[r20]", v60_clr1(own(ACTOR_TASK2_FLAGS), TASK2_HIDDEN));
    V60_I(0x1102A5, "BR 10E8D2", block_10E8CD(ENTER_STAND));
}

}  // namespace fighters::e
