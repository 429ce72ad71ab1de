// The end of fighter D's frame, one chain of code entered at four places:
// the entrance handling and gravity, the speeds and the move (the held state
// only brought to rest at its landing level), the camera window, terrain,
// animation, untouchable countdown and the fighter's own attack connecting,
// and the display shake and registration, whose return ends the fighter's
// task for the frame.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

using namespace fighters;
using namespace fighters::d;

V60_EXTERN(sub_065FA7);  // attack-frame test
V60_EXTERN(sub_065FB8);  // area check
V60_EXTERN(sub_130C50);
V60_EXTERN(sub_130C80);
V60_EXTERN(sub_130C94);
V60_EXTERN(sub_130CE8);
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133008);  // display registration by landing level
V60_EXTERN(sub_133065);  // display registration by depth
V60_EXTERN(sub_133AE5);  // animation step with ground follow
V60_EXTERN(sub_134254);  // vitality bar
V60_EXTERN(sub_13458F);  // camera window
V60_EXTERN(sub_1346E8);  // terrain step
V60_EXTERN(sub_134DB6);  // stage-9 depth correction
V60_EXTERN(sub_134DEC);  // entrance handling

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

void block_10D40D(uint32_t entry) {
    if (entry == 0x10D419) goto L10D419;
    if (entry == 0x10D457) goto L10D457;
    if (entry == 0x10D555) goto L10D555;
    V60_CALL(0x10D40D, 0x10D40E, sub_134DEC);
    V60_CALL(0x10D40E, 0x10D419, sub_130CE8);
L10D419:
    V60_CALL(0x10D419, 0x10D41A, sub_130C80);
    V60_CALL(0x10D41A, 0x10D41B, sub_130C94);
    V60_CALL(0x10D41B, 0x10D41C, sub_130C50);
    V60_I(0x10D41C, "CMP.B #22, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_HELD));
    V60_B(0x10D41D, BNE, L10D457);
    // Held: on the ground only at or below the landing level.
    V60_I(0x10D41E, "AND.B #0xFE, 102[r20]", v60_and8_m(own(OBJ_CONTACT), 0xFE));
    V60_I(0x10D41F, "CMP.H 158[r20], 40[r20]", v60_cmp16_mm(own(OBJ_HEIGHT_INT), own(OBJ_LANDING_LEVEL)));
    V60_B(0x10D420, BL, L10D423);
    V60_I(0x10D421, "OR.B #1, 102[r20]", v60_or8_m(own(OBJ_CONTACT), 1));
    V60_I(0x10D422, "MOV.H 158[r20], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), own(OBJ_LANDING_LEVEL)));
L10D423:
    V60_CALL(0x10D423, 0x10D424, sub_133AE5);
    V60_BR(0x10D424, L10D555);

L10D457:
    V60_I(0x10D457, "CMP.B #66, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_HOME));
    V60_B(0x10D458, BE, L10D45C);
    V60_I(0x10D459, "CMP.B #8, 0x2D26[r25]", v60_cmp8_m(ACTOR_SCENE_MODE, 8));
    V60_B(0x10D45A, BE, L10D45C);
    V60_CALL(0x10D45B, 0x10D45C, sub_13458F);
L10D45C:
    V60_I(0x10D45C, "CMP.B #59, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_ZONE_BOUNCE));
    V60_B(0x10D45D, BE, L10D460);
    V60_CALL(0x10D45E, 0x10D45F, sub_134DB6);
    V60_CALL(0x10D45F, 0x10D460, sub_1346E8);
L10D460:
    V60_CALL(0x10D460, 0x10D461, sub_133AE5);
    V60_I(0x10D461, "TEST1 #0, 56[r20]", v60_test1(own(OBJ_FRAME_TIMER), 0));
    V60_B(0x10D462, BNE, L10D464);
    V60_I(0x10D463, "MOV.H #0, 18[r20]", mox_write16(own(OBJ_PART2_SPRITE), 0));
L10D464:
    V60_I(0x10D464, "TEST.B 123[r20]", v60_test8(mox_read8(own(OBJ_UNTOUCHABLE))));
    V60_B(0x10D465, BE, L10D467);
    V60_I(0x10D466, "SUB.B #1, 123[r20]", v60_sub8_m(own(OBJ_UNTOUCHABLE), 1));

    // The attack check: state 5 from frame 9 on tests its area every frame
    // and pays its vitality cost at the first hit; every other frame tests
    // the attack frame of the script's header.
L10D467:
    V60_I(0x10D467, "CMP.B #5, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_TWO_BUTTON));
    V60_B(0x10D468, BNE, L10D476);
    V60_I(0x10D469, "CMP.B #9, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), TWO_BUTTON_CHECK_FROM));
    V60_B(0x10D46A, BL, L10D476);
    V60_I(0x10D46B, "MOV.W 52[r20], r10", cpu.r[10] = mox_read32(own(OBJ_ANIM)));
    V60_I(0x10D46C, "SUB.W #1, r10", v60_sub32_r(cpu.r[10], 1));
    V60_CALL(0x10D46D, 0x10D46E, sub_065FB8);
    V60_I(0x10D46E, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x10D46F, BE, L10D555);
    V60_I(0x10D470, "SUB.B 58[r20], 108[r20]", v60_sub8_mm(own(OBJ_VITALITY), own(STATE_PARAM)));
    V60_I(0x10D471, "MOV.B #0, 58[r20]", mox_write8(own(STATE_PARAM), 0));
    V60_I(0x10D472, "SET1 #3, 270[r20]", v60_set1(own(GAUGE_KIND), 3));
    V60_CALL(0x10D473, 0x10D474, sub_134254);
    V60_I(0x10D474, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_BR(0x10D475, L10D479);
L10D476:
    V60_CALL(0x10D476, 0x10D477, sub_065FA7);
    V60_I(0x10D477, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x10D478, BE, L10D555);

    // The attack connected: its sound, the shake, the output pulse.
L10D479:
    V60_I(0x10D479, "MOVZ.BW 27[r20], r0", cpu.r[0] = mox_read8(own(OBJ_HIT_SOUND)));
    V60_CALL(0x10D47A, 0x10D47B, sub_1318D7);
    V60_I(0x10D47B, "MOVZ.BW 124[r20], r0", cpu.r[0] = mox_read8(own(HIT_SHAKE)));
    V60_I(0x10D47C, "CLR1 #7, r0", v60_clr1_r(cpu.r[0], 7));
    V60_B(0x10D47D, BE, L10D47F);
    V60_I(0x10D47E, "MOV.B #8, 72[r21]", mox_write8(cpu.r[21] + PLAYER_OUTPUT_TIMER, 8));
L10D47F:
    V60_I(0x10D47F, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x10D480, "CMP.B #2, 120[r20]", v60_cmp8_m(own(OBJ_ATTACK_TYPE), 2));
    V60_B(0x10D481, BNH, L10D499);
    // A hit type above 2, by state.
    V60_I(0x10D482, "CMP.B #6, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_AIR_ATTACK));
    V60_B(0x10D483, BNE, L10D488);
    V60_I(0x10D484, "TEST.B 59[r20]", v60_test8(mox_read8(own(STATE_PARAM2))));
    V60_B(0x10D485, BE, L10D488);
    V60_I(0x10D486, "MOV.B #1, 57[r20]", mox_write8(own(STATE_COUNTER), 1));
    V60_BR(0x10D487, L10D555);
L10D488:
    V60_I(0x10D488, "CMP.B #4, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_RUN_ATTACK));
    V60_B(0x10D489, BNE, L10D48D);
    V60_I(0x10D48A, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x10D48B, "MOV.B #1, 57[r20]", mox_write8(own(STATE_COUNTER), 1));
    V60_BR(0x10D48C, L10D555);
L10D48D:
    V60_I(0x10D48D, "CMP.B #7, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_AIR_JUMP_ATTACK));
    V60_B(0x10D48E, BNE, L10D555);
    // State 7 springs back, away from its facing.
    V60_I(0x10D48F, "MOV.H #0xFE00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFE00));
    V60_I(0x10D490, "MOV.W #384, r0", cpu.r[0] = 384);
    V60_I(0x10D491, "AND.B #8, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 8));
    V60_B(0x10D492, BNE, L10D494);
    V60_I(0x10D493, "MOV.W #-384, r0", cpu.r[0] = uint32_t(-384));
L10D494:
    V60_I(0x10D494, "MOV.H r0, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[0])));
    V60_I(0x10D495, "MOV.H r0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[0])));
    V60_BR(0x10D496, L10D555);
    // A hit type of 2 or less: the odd partner state with the follow-up
    // script (the long 12 bytes before the attack's script).
L10D499:
    V60_I(0x10D499, "OR.B #1, 61[r20]", v60_or8_m(own(OBJ_STATE), 1));
    V60_I(0x10D49A, "MOV.W -12[52[r20]], 52[r20]", mox_write32(own(OBJ_ANIM), mox_read32(mox_read32(own(OBJ_ANIM)) - 12)));

    // The display step: the shake while flags bit 8 is clear, for one picture
    // (the update restores the position), then the registration.
L10D555:
    V60_I(0x10D555, "TEST1 #8, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_NO_SHAKE));
    V60_B(0x10D556, BNE, L10D561);
    V60_I(0x10D557, "TEST.B 117[r20]", v60_test8(mox_read8(own(OBJ_SHAKE_TIMER))));
    V60_B(0x10D558, BE, L10D561);
    V60_I(0x10D559, "SUB.B #1, 117[r20]", v60_sub8_m(own(OBJ_SHAKE_TIMER), 1));
    V60_I(0x10D55A, "TEST1 #1, 117[r20]", v60_test1(own(OBJ_SHAKE_TIMER), 1));
    V60_B(0x10D55B, BE, L10D561);
    V60_I(0x10D55C, "CMP.B #4, 117[r20]", v60_cmp8_m(own(OBJ_SHAKE_TIMER), 4));
    V60_B(0x10D55D, BNL, L10D560);
    V60_I(0x10D55E, "ADD.H #1, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), 1));
    V60_BR(0x10D55F, L10D561);
L10D560:
    V60_I(0x10D560, "ADD.H #2, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), 2));
L10D561:
    V60_I(0x10D561, "TEST.B 112[r20]", v60_test8(mox_read8(own(OBJ_ACTION))));
    V60_B(0x10D562, BNE, L10D564);
    V60_JMP(0x10D563, sub_133065);
L10D564:
    V60_JMP(0x10D564, sub_133008);
}

}  // namespace

// fighter_end_frame: the entrance handling and gravity, then the rest of
// the frame's end.
V60_ENTRY(sub_10D40D) { block_10D40D(0x10D40D); }
// fighter_frame_tail: speeds toward their targets and the move; the held
// state only brought to rest at its landing level, animated and displayed.
V60_ENTRY(sub_10D419) { block_10D40D(0x10D419); }
// fighter_contact_step: camera window (not in state 66 nor in scene mode 8),
// terrain (not in state 59), animation, the second sprite part on odd frame
// timers only, untouchable counted down, and the attack connecting (state 5
// from frame 9 by the area check every frame, its cost paid at the first
// hit): its hit sound, shake and output pulse, and by the hit type a
// reaction of the state (above 2) or its odd partner with the follow-up
// script (2 or less).
V60_ENTRY(sub_10D457) { block_10D40D(0x10D457); }
// fighter_display_step: the shake, then the registration by depth, or by the
// landing level while object_slot.action is non-zero.
V60_ENTRY(sub_10D555) { block_10D40D(0x10D555); }
