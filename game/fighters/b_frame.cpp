// The end of a fighter's frame, one run of code entered at four places
// (0x106F8D-0x1070EF): the entrance handling and gravity, the speeds and the
// move (the held state only clamped to its landing level), the camera
// edges, terrain, animation, untouchable countdown and the fighter's own
// attack connecting, and the display shake and registration, whose return
// ends the fighter's task for the frame.
#include "game/fighters/fighter.h"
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

void block_106F8D(uint32_t entry) {
    if (entry == 0x106F99) goto L106F99;
    if (entry == 0x106FD7) goto L106FD7;
    if (entry == 0x1070BD) goto L1070BD;
    V60_CALL(0x106F8D, 0x106F93, sub_134DEC);
    V60_CALL(0x106F93, 0x106F99, sub_130CE8);
L106F99:
    V60_CALL(0x106F99, 0x106F9F, sub_130C80);
    V60_CALL(0x106F9F, 0x106FA5, sub_130C94);
    V60_CALL(0x106FA5, 0x106FAB, sub_130C50);
    V60_I(0x106FAB, "CMP.B #22, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_HELD));
    V60_B(0x106FB0, BNE, L106FD7);
    // Held: on the ground only at or below the landing level.
    V60_I(0x106FB2, "AND.B #0xFE, 102[r20]", v60_and8_m(own(OBJ_CONTACT), 0xFE));
    V60_I(0x106FB7, "CMP.H 158[r20], 40[r20]", v60_cmp16_mm(own(OBJ_HEIGHT_INT), own(OBJ_LANDING_LEVEL)));
    V60_B(0x106FBF, BL, L106FCE);
    V60_I(0x106FC1, "OR.B #1, 102[r20]", v60_or8_m(own(OBJ_CONTACT), 1));
    V60_I(0x106FC6, "MOV.H 158[r20], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), own(OBJ_LANDING_LEVEL)));
L106FCE:
    V60_CALL(0x106FCE, 0x106FD4, sub_133AE5);
    V60_BR(0x106FD4, L1070BD);

L106FD7:
    V60_I(0x106FD7, "CMP.B #66, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_HOME));
    V60_B(0x106FDB, BE, L106FEA);
    V60_I(0x106FDD, "CMP.B #8, 0x2D26[r25]", v60_cmp8_m(ACTOR_SCENE_MODE, 8));
    V60_B(0x106FE2, BE, L106FEA);
    V60_CALL(0x106FE4, 0x106FEA, sub_13458F);
L106FEA:
    V60_I(0x106FEA, "CMP.B #59, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 59));
    V60_B(0x106FEE, BE, L106FFC);
    V60_CALL(0x106FF0, 0x106FF6, sub_134DB6);
    V60_CALL(0x106FF6, 0x106FFC, sub_1346E8);
L106FFC:
    V60_CALL(0x106FFC, 0x107002, sub_133AE5);
    V60_I(0x107002, "TEST1 #0, 56[r20]", v60_test1(own(OBJ_FRAME_TIMER), 0));
    V60_B(0x107006, BNE, L10700D);
    V60_I(0x107008, "MOV.H #0, 18[r20]", mox_write16(own(OBJ_PART2_SPRITE), 0));
L10700D:
    V60_I(0x10700D, "TEST.B 123[r20]", v60_test8(mox_read8(own(OBJ_UNTOUCHABLE))));
    V60_B(0x107010, BE, L107016);
    V60_I(0x107012, "SUB.B #1, 123[r20]", v60_sub8_m(own(OBJ_UNTOUCHABLE), 1));
L107016:
    V60_CALL(0x107016, 0x10701C, sub_065FA7);
    V60_I(0x10701C, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x10701E, BE, L1070BD);

    // The attack connected: its sound, the shake, the output pulse.
    V60_I(0x107021, "MOVZ.BW 27[r20], r0", cpu.r[0] = mox_read8(own(OBJ_HIT_SOUND)));
    V60_CALL(0x107025, 0x10702B, sub_1318D7);
    V60_I(0x10702B, "MOVZ.BW 124[r20], r0", cpu.r[0] = mox_read8(own(HIT_SHAKE)));
    V60_I(0x10702F, "CLR1 #7, r0", v60_clr1_r(cpu.r[0], 7));
    V60_B(0x107032, BE, L107039);
    V60_I(0x107034, "MOV.B #8, 72[r21]", mox_write8(cpu.r[21] + PLAYER_OUTPUT_TIMER, 8));
L107039:
    V60_I(0x107039, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x10703D, "CMP.B #2, 120[r20]", v60_cmp8_m(own(OBJ_ATTACK_TYPE), 2));
    V60_B(0x107042, BNH, L107092);
    // A hit type above 2, by state.
    V60_I(0x107044, "CMP.B #6, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 6));
    V60_B(0x107048, BNE, L107057);
    V60_I(0x10704A, "TEST.B 59[r20]", v60_test8(mox_read8(own(STATE_PARAM2))));
    V60_B(0x10704D, BE, L107057);
    V60_I(0x10704F, "MOV.B #1, 57[r20]", mox_write8(own(STATE_COUNTER), 1));
    V60_BR(0x107054, L1070BD);
L107057:
    V60_I(0x107057, "CMP.B #4, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 4));
    V60_B(0x10705B, BNE, L10706A);
    V60_I(0x10705D, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x107062, "MOV.B #1, 57[r20]", mox_write8(own(STATE_COUNTER), 1));
    V60_BR(0x107067, L1070BD);
L10706A:
    V60_I(0x10706A, "CMP.B #7, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 7));
    V60_B(0x10706E, BNE, L1070BD);
    // State 7 springs back, away from its facing.
    V60_I(0x107070, "MOV.H #0xFE00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFE00));
    V60_I(0x107076, "MOV.W #384, r0", cpu.r[0] = 384);
    V60_I(0x10707B, "AND.B #8, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 8));
    V60_B(0x107080, BNE, L107087);
    V60_I(0x107082, "MOV.W #-384, r0", cpu.r[0] = uint32_t(-384));
L107087:
    V60_I(0x107087, "MOV.H r0, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[0])));
    V60_I(0x10708B, "MOV.H r0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[0])));
    V60_BR(0x10708F, L1070BD);
    // A hit type of 2 or less: the odd partner state with the connect script
    // (the long 12 bytes before the attack's script); state 5 pays its cost.
L107092:
    V60_I(0x107092, "OR.B #1, 61[r20]", v60_or8_m(own(OBJ_STATE), 1));
    V60_I(0x107096, "CMP.B #5, 61[r20]", v60_cmp8_m(own(OBJ_STATE), 5));
    V60_B(0x10709A, BNE, L1070B6);
    V60_I(0x10709C, "SUB.B 58[r20], 108[r20]", v60_sub8_mm(own(OBJ_VITALITY), own(STATE_PARAM)));
    V60_I(0x1070A2, "MOV.B #0, 58[r20]", mox_write8(own(STATE_PARAM), 0));
    V60_I(0x1070A6, "SET1 #3, 270[r20]", v60_set1(own(GAUGE_KIND), 3));
    V60_CALL(0x1070AB, 0x1070B1, sub_134254);
    V60_I(0x1070B1, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
L1070B6:
    V60_I(0x1070B6, "MOV.W -12[52[r20]], 52[r20]", mox_write32(own(OBJ_ANIM), mox_read32(mox_read32(own(OBJ_ANIM)) - 12)));

    // The display step: the shake while flags bit 8 is clear, for one picture
    // (the update restores the position), then the registration.
L1070BD:
    V60_I(0x1070BD, "TEST1 #8, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_NO_SHAKE));
    V60_B(0x1070C0, BNE, L1070E3);
    V60_I(0x1070C2, "TEST.B 117[r20]", v60_test8(mox_read8(own(OBJ_SHAKE_TIMER))));
    V60_B(0x1070C5, BE, L1070E3);
    V60_I(0x1070C7, "SUB.B #1, 117[r20]", v60_sub8_m(own(OBJ_SHAKE_TIMER), 1));
    V60_I(0x1070CB, "TEST1 #1, 117[r20]", v60_test1(own(OBJ_SHAKE_TIMER), 1));
    V60_B(0x1070CF, BE, L1070E3);
    V60_I(0x1070D1, "CMP.B #4, 117[r20]", v60_cmp8_m(own(OBJ_SHAKE_TIMER), 4));
    V60_B(0x1070D5, BNL, L1070DE);
    V60_I(0x1070D7, "ADD.H #1, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), 1));
    V60_BR(0x1070DC, L1070E3);
L1070DE:
    V60_I(0x1070DE, "ADD.H #2, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), 2));
L1070E3:
    V60_I(0x1070E3, "TEST.B 112[r20]", v60_test8(mox_read8(own(OBJ_ACTION))));
    V60_B(0x1070E7, BNE, L1070EF);
    V60_JMP(0x1070E9, sub_133065);
L1070EF:
    V60_JMP(0x1070EF, sub_133008);
}

}  // namespace

// fighter_end_frame: the entrance handling and gravity, then the rest of
// the frame's end.
V60_ENTRY(sub_106F8D) { block_106F8D(0x106F8D); }
// fighter_frame_tail: speeds toward their targets and the move; the held
// state only clamped to its landing level, animated and displayed.
V60_ENTRY(sub_106F99) { block_106F8D(0x106F99); }
// fighter_contact_step: camera edges (not in state 66 nor in scene mode 8),
// terrain (not in state 59), animation, the second sprite part on odd frame
// timers only, untouchable counted down, and the attack connecting: its hit
// sound, shake and output pulse, and by the hit type a reaction of the
// state (above 2) or its odd partner with the connect script (2 or less).
V60_ENTRY(sub_106FD7) { block_106F8D(0x106FD7); }
// fighter_display_step: the shake, then the registration by depth, or by the
// landing level while object_slot.action is non-zero.
V60_ENTRY(sub_1070BD) { block_106F8D(0x1070BD); }
