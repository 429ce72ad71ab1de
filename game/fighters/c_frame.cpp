// The end of module C's fighter frame, one run of code entered at four
// places (0x10A4B5-0x10A617): the entrance handling and gravity, the speeds
// and the move (the held state only clamped to its landing level), the
// camera edges, terrain, animation, untouchable countdown and the fighter's
// own attack connecting, and the display shake and registration, whose
// return ends the fighter's task for the frame.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_065FA7);  // attack trigger check
V60_EXTERN(sub_130C50);
V60_EXTERN(sub_130C80);
V60_EXTERN(sub_130C94);
V60_EXTERN(sub_130CE8);
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133008);  // display registration by landing level
V60_EXTERN(sub_133065);  // display registration by depth
V60_EXTERN(sub_133AE5);  // animation step with ground follow
V60_EXTERN(sub_134254);  // vitality bar
V60_EXTERN(sub_13458F);  // camera edges
V60_EXTERN(sub_1346E8);  // terrain step
V60_EXTERN(sub_134DB6);  // stage-9 depth correction
V60_EXTERN(sub_134DEC);  // entrance handling

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

void block_10A4B5(uint32_t entry) {
    if (entry == 0x10A4C1) goto L10A4C1;
    if (entry == 0x10A4FF) goto L10A4FF;
    if (entry == 0x10A5E5) goto L10A5E5;
    V60_CALL(0x10A4B5, 0x10A4BB, sub_134DEC);
    V60_CALL(0x10A4BB, 0x10A4C1, sub_130CE8);
L10A4C1:
    V60_CALL(0x10A4C1, 0x10A4C7, sub_130C80);
    V60_CALL(0x10A4C7, 0x10A4CD, sub_130C94);
    V60_CALL(0x10A4CD, 0x10A4D3, sub_130C50);
    V60_I(0x10A4D3, "CMP.B #22, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_HELD));
    V60_B(0x10A4D8, BNE, L10A4FF);
    // Held: on the ground only at or below the landing level.
    V60_I(0x10A4DA, "AND.B #0xFE, 102[r20]", v60_and8_m(own(OBJ_CONTACT), 0xFE));
    V60_I(0x10A4DF, "CMP.H 158[r20], 40[r20]", v60_cmp16_mm(own(OBJ_HEIGHT_INT), own(OBJ_LANDING_LEVEL)));
    V60_B(0x10A4E7, BL, L10A4F6);
    V60_I(0x10A4E9, "OR.B #1, 102[r20]", v60_or8_m(own(OBJ_CONTACT), 1));
    V60_I(0x10A4EE, "MOV.H 158[r20], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), own(OBJ_LANDING_LEVEL)));
L10A4F6:
    V60_CALL(0x10A4F6, 0x10A4FC, sub_133AE5);
    V60_BR(0x10A4FC, L10A5E5);

L10A4FF:
    V60_I(0x10A4FF, "CMP.B #66, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_HOME));
    V60_B(0x10A503, BE, L10A512);
    V60_I(0x10A505, "CMP.B #8, 0x2D26[r25]", v60_cmp8_m(ACTOR_SCENE_MODE, 8));
    V60_B(0x10A50A, BE, L10A512);
    V60_CALL(0x10A50C, 0x10A512, sub_13458F);
L10A512:
    V60_I(0x10A512, "CMP.B #59, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 59));
    V60_B(0x10A516, BE, L10A524);
    V60_CALL(0x10A518, 0x10A51E, sub_134DB6);
    V60_CALL(0x10A51E, 0x10A524, sub_1346E8);
L10A524:
    V60_CALL(0x10A524, 0x10A52A, sub_133AE5);
    V60_I(0x10A52A, "TEST1 #0, 56[r20]", v60_test1(own(OBJ_FRAME_TIMER), 0));
    V60_B(0x10A52E, BNE, L10A535);
    V60_I(0x10A530, "MOV.H #0, 18[r20]", mox_write16(own(OBJ_PART2_SPRITE), 0));
L10A535:
    V60_I(0x10A535, "TEST.B 123[r20]", v60_test8(mox_read8(own(OBJ_UNTOUCHABLE))));
    V60_B(0x10A538, BE, L10A53E);
    V60_I(0x10A53A, "SUB.B #1, 123[r20]", v60_sub8_m(own(OBJ_UNTOUCHABLE), 1));
L10A53E:
    V60_CALL(0x10A53E, 0x10A544, sub_065FA7);
    V60_I(0x10A544, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x10A546, BE, L10A5E5);

    // The attack connected: its sound, the shake, the output pulse.
    V60_I(0x10A549, "MOVZ.BW 27[r20], r0", cpu.r[0] = mox_read8(own(OBJ_HIT_SOUND)));
    V60_CALL(0x10A54D, 0x10A553, sub_1318D7);
    V60_I(0x10A553, "MOVZ.BW 124[r20], r0", cpu.r[0] = mox_read8(own(HIT_SHAKE)));
    V60_I(0x10A557, "CLR1 #7, r0", v60_clr1_r(cpu.r[0], 7));
    V60_B(0x10A55A, BE, L10A561);
    V60_I(0x10A55C, "MOV.B #8, 72[r21]", mox_write8(cpu.r[21] + PLAYER_OUTPUT_TIMER, 8));
L10A561:
    V60_I(0x10A561, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x10A565, "CMP.B #2, 120[r20]", v60_cmp8_m(own(OBJ_ATTACK_TYPE), 2));
    V60_B(0x10A56A, BNH, L10A5BA);
    // A hit type above 2, by state.
    V60_I(0x10A56C, "CMP.B #6, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 6));
    V60_B(0x10A570, BNE, L10A57F);
    V60_I(0x10A572, "TEST.B 59[r20]", v60_test8(mox_read8(own(STATE_PARAM2))));
    V60_B(0x10A575, BE, L10A57F);
    V60_I(0x10A577, "MOV.B #1, 57[r20]", mox_write8(own(STATE_COUNTER), 1));
    V60_BR(0x10A57C, L10A5E5);
L10A57F:
    V60_I(0x10A57F, "CMP.B #4, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 4));
    V60_B(0x10A583, BNE, L10A592);
    V60_I(0x10A585, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x10A58A, "MOV.B #1, 57[r20]", mox_write8(own(STATE_COUNTER), 1));
    V60_BR(0x10A58F, L10A5E5);
L10A592:
    V60_I(0x10A592, "CMP.B #7, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 7));
    V60_B(0x10A596, BNE, L10A5E5);
    // State 7 springs back, away from its facing.
    V60_I(0x10A598, "MOV.H #0xFE00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFE00));
    V60_I(0x10A59E, "MOV.W #384, r0", cpu.r[0] = 384);
    V60_I(0x10A5A3, "AND.B #8, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 8));
    V60_B(0x10A5A8, BNE, L10A5AF);
    V60_I(0x10A5AA, "MOV.W #-384, r0", cpu.r[0] = uint32_t(-384));
L10A5AF:
    V60_I(0x10A5AF, "MOV.H r0, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[0])));
    V60_I(0x10A5B3, "MOV.H r0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[0])));
    V60_BR(0x10A5B7, L10A5E5);
    // A hit type of 2 or less: the odd partner state with the follow-up
    // script (the long 12 bytes before the attack's script); state 5 pays
    // its cost.
L10A5BA:
    V60_I(0x10A5BA, "OR.B #1, 61[r20]", v60_or8_m(own(OBJ_STATE), 1));
    V60_I(0x10A5BE, "CMP.B #5, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 5));
    V60_B(0x10A5C2, BNE, L10A5DE);
    V60_I(0x10A5C4, "SUB.B 58[r20], 108[r20]", v60_sub8_mm(own(OBJ_VITALITY), own(STATE_PARAM)));
    V60_I(0x10A5CA, "MOV.B #0, 58[r20]", mox_write8(own(STATE_PARAM), 0));
    V60_I(0x10A5CE, "SET1 #3, 270[r20]", v60_set1(own(GAUGE_KIND), 3));
    V60_CALL(0x10A5D3, 0x10A5D9, sub_134254);
    V60_I(0x10A5D9, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
L10A5DE:
    V60_I(0x10A5DE, "MOV.W -12[52[r20]], 52[r20]", mox_write32(own(OBJ_ANIM), mox_read32(mox_read32(own(OBJ_ANIM)) - 12)));

    // The display step: the shake while flags bit 8 is clear, for one picture
    // (the update restores the position), then the registration.
L10A5E5:
    V60_I(0x10A5E5, "TEST1 #8, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_NO_SHAKE));
    V60_B(0x10A5E8, BNE, L10A60B);
    V60_I(0x10A5EA, "TEST.B 117[r20]", v60_test8(mox_read8(own(OBJ_SHAKE_TIMER))));
    V60_B(0x10A5ED, BE, L10A60B);
    V60_I(0x10A5EF, "SUB.B #1, 117[r20]", v60_sub8_m(own(OBJ_SHAKE_TIMER), 1));
    V60_I(0x10A5F3, "TEST1 #1, 117[r20]", v60_test1(own(OBJ_SHAKE_TIMER), 1));
    V60_B(0x10A5F7, BE, L10A60B);
    V60_I(0x10A5F9, "CMP.B #4, 117[r20]", v60_cmp8_m(own(OBJ_SHAKE_TIMER), 4));
    V60_B(0x10A5FD, BNL, L10A606);
    V60_I(0x10A5FF, "ADD.H #1, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), 1));
    V60_BR(0x10A604, L10A60B);
L10A606:
    V60_I(0x10A606, "ADD.H #2, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), 2));
L10A60B:
    V60_I(0x10A60B, "TEST.B 112[r20]", v60_test8(mox_read8(own(OBJ_ACTION))));
    V60_B(0x10A60F, BNE, L10A617);
    V60_JMP(0x10A611, sub_133065);
L10A617:
    V60_JMP(0x10A617, sub_133008);
}

}  // namespace

// fighter_end_frame: the entrance handling and gravity, then the rest of
// the frame's end.
V60_ENTRY(sub_10A4B5) { block_10A4B5(0x10A4B5); }
// fighter_frame_tail: speeds toward their targets and the move; the held
// state only clamped to its landing level, animated and displayed.
V60_ENTRY(sub_10A4C1) { block_10A4B5(0x10A4C1); }
// fighter_contact_step: camera edges (not in state 66 nor in scene mode 8),
// terrain (not in state 59), animation, the second sprite part on odd frame
// timers only, untouchable counted down, and the attack connecting: its hit
// sound, shake and output pulse, and by the hit type a reaction of the
// state (above 2) or its odd partner with the follow-up script (2 or less).
V60_ENTRY(sub_10A4FF) { block_10A4B5(0x10A4FF); }
// fighter_display_step: the shake, then the registration by depth, or by the
// landing level while object_slot.action is non-zero.
V60_ENTRY(sub_10A5E5) { block_10A4B5(0x10A5E5); }
