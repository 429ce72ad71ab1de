// The end of fighter module E's frame, one run of code entered at four
// places (0x110300, 0x11030C, 0x11034A, 0x110456): the entrance handling and
// gravity, the speeds and the move (the held state only clamped to its
// landing level), the camera edges, terrain, animation, untouchable
// countdown and the fighter's own attack connecting (the run attack and one
// dive script test their box every frame), and the display shake and
// registration, whose return ends the fighter's task for the frame.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

V60_EXTERN(sub_065FA7);  // attack trigger check
V60_EXTERN(sub_065FB8);  // area attack check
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

namespace fighters::e {
namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

void block_110300(uint32_t entry) {
    if (entry == 0x11030C) goto L11030C;
    if (entry == 0x11034A) goto L11034A;
    if (entry == 0x110456) goto L110456;
    V60_CALL(0x110300, 0x110301, sub_134DEC);
    V60_CALL(0x110301, 0x11030C, sub_130CE8);

    // fighter_frame_tail: the speeds toward their targets and the move.
L11030C:
    V60_CALL(0x11030C, 0x11030D, sub_130C80);
    V60_CALL(0x11030D, 0x11030E, sub_130C94);
    V60_CALL(0x11030E, 0x11030F, sub_130C50);
    V60_I(0x11030F, "CMP.B #22, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_HELD));
    V60_B(0x110310, BNE, L11034A);
    // Held: on the ground only at or below the landing level.
    V60_I(0x110311, "AND.B #0xFE, 102[r20]", v60_and8_m(own(OBJ_CONTACT), 0xFE));
    V60_I(0x110312, "CMP.H 158[r20], 40[r20]", v60_cmp16_mm(own(OBJ_HEIGHT_INT), own(OBJ_LANDING_LEVEL)));
    V60_B(0x110313, BL, L110316);
    V60_I(0x110314, "OR.B #1, 102[r20]", v60_or8_m(own(OBJ_CONTACT), 1));
    V60_I(0x110315, "MOV.H 158[r20], 40[r20]", v60_move16(own(OBJ_HEIGHT_INT), own(OBJ_LANDING_LEVEL)));
L110316:
    V60_CALL(0x110316, 0x110317, sub_133AE5);
    V60_BR(0x110317, L110456);

    // fighter_contact_step.
L11034A:
    V60_I(0x11034A, "CMP.B #66, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_HOME));
    V60_B(0x11034B, BE, L11034F);
    V60_I(0x11034C, "CMP.B #8, 0x2D26[r25]", v60_cmp8_m(ACTOR_SCENE_MODE, 8));
    V60_B(0x11034D, BE, L11034F);
    V60_CALL(0x11034E, 0x11034F, sub_13458F);
L11034F:
    V60_I(0x11034F, "CMP.B #59, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_ZONE_BOUNCE));
    V60_B(0x110350, BE, L110353);
    V60_CALL(0x110351, 0x110352, sub_134DB6);
    V60_CALL(0x110352, 0x110353, sub_1346E8);
L110353:
    V60_CALL(0x110353, 0x110354, sub_133AE5);
    V60_I(0x110354, "TEST1 #0, 56[r20]", v60_test1(own(OBJ_FRAME_TIMER), 0));
    V60_B(0x110355, BNE, L110357);
    V60_I(0x110356, "MOV.H #0, 18[r20]", mox_write16(own(OBJ_PART2_SPRITE), 0));
L110357:
    V60_I(0x110357, "TEST.B 123[r20]", v60_test8(mox_read8(own(OBJ_UNTOUCHABLE))));
    V60_B(0x110358, BE, L11035A);
    V60_I(0x110359, "SUB.B #1, 123[r20]", v60_sub8_m(own(OBJ_UNTOUCHABLE), 1));
    // The run attack and the dive's drop test their box every frame, the
    // other attacks on their script's attack frame.
L11035A:
    V60_I(0x11035A, "CMP.B #4, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_RUN_ATTACK));
    V60_B(0x11035B, BE, L110360);
    V60_I(0x11035C, "CMP.B #8, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_DIVE));
    V60_B(0x11035D, BNE, L110364);
    V60_I(0x11035E, "CMP.W #0x1108EE, 52[r20]", v60_cmp32_m(own(OBJ_ANIM), ANIM_DIVE));
    V60_B(0x11035F, BNE, L110364);
L110360:
    V60_I(0x110360, "MOV.W 52[r20], r10", cpu.r[10] = mox_read32(own(OBJ_ANIM)));
    V60_I(0x110361, "SUB.W #1, r10", v60_sub32_r(cpu.r[10], 1));
    V60_CALL(0x110362, 0x110363, sub_065FB8);
    V60_BR(0x110363, L110365);
L110364:
    V60_CALL(0x110364, 0x110365, sub_065FA7);
L110365:
    V60_I(0x110365, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x110366, BE, L110456);

    // The attack connected: its sound, the shake, the output pulse.
    V60_I(0x110367, "MOVZ.BW 27[r20], r0", cpu.r[0] = mox_read8(own(OBJ_HIT_SOUND)));
    V60_CALL(0x110368, 0x110369, sub_1318D7);
    V60_I(0x110369, "MOVZ.BW 124[r20], r0", cpu.r[0] = mox_read8(own(HIT_SHAKE)));
    V60_I(0x11036A, "CLR1 #7, r0", v60_clr1_r(cpu.r[0], 7));
    V60_B(0x11036B, BE, L11036D);
    V60_I(0x11036C, "MOV.B #8, 72[r21]", mox_write8(cpu.r[21] + PLAYER_OUTPUT_TIMER, 8));
L11036D:
    V60_I(0x11036D, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x11036E, "CMP.B #2, 120[r20]", v60_cmp8_m(own(OBJ_ATTACK_TYPE), 2));
    V60_B(0x11036F, BH, L11037A);
    // A hit type of 2 or less: the odd partner state with the follow-up
    // script (the long 12 bytes before the attack's script); state 5 pays
    // what state_arg holds.
    V60_I(0x110370, "OR.B #1, 61[r20]", v60_or8_m(own(OBJ_STATE), 1));
    V60_I(0x110371, "CMP.B #5, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_TWO_BUTTON));
    V60_B(0x110372, BNE, L110378);
    V60_I(0x110373, "SUB.B 58[r20], 108[r20]", v60_sub8_mm(own(OBJ_VITALITY), own(STATE_PARAM)));
    V60_I(0x110374, "MOV.B #0, 58[r20]", mox_write8(own(STATE_PARAM), 0));
    V60_I(0x110375, "SET1 #3, 270[r20]", v60_set1(own(GAUGE_KIND), 3));
    V60_CALL(0x110376, 0x110377, sub_134254);
    V60_I(0x110377, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
L110378:
    V60_I(0x110378, "MOV.W -12[52[r20]], 52[r20]", mox_write32(own(OBJ_ANIM), mox_read32(mox_read32(own(OBJ_ANIM)) - 12)));
    V60_BR(0x110379, L110456);
    // A hit type above 2, by state.
L11037A:
    V60_I(0x11037A, "CMP.B #6, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_AIR_ATTACK));
    V60_B(0x11037B, BNE, L110380);
    V60_I(0x11037C, "TEST.B 59[r20]", v60_test8(mox_read8(own(STATE_PARAM2))));
    V60_B(0x11037D, BE, L110380);
    V60_I(0x11037E, "MOV.B #1, 57[r20]", mox_write8(own(STATE_COUNTER), 1));
    V60_BR(0x11037F, L110456);
L110380:
    V60_I(0x110380, "CMP.B #4, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_RUN_ATTACK));
    V60_B(0x110381, BNE, L110385);
    V60_I(0x110382, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x110383, "MOV.B #1, 57[r20]", mox_write8(own(STATE_COUNTER), 1));
    V60_BR(0x110384, L110456);
L110385:
    V60_I(0x110385, "CMP.B #7, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_AIR_JUMP_ATTACK));
    V60_B(0x110386, BNE, L110456);
    // State 7 springs back, away from its facing.
    V60_I(0x110387, "MOV.H #0xFE00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFE00));
    V60_I(0x110388, "MOV.W #384, r0", cpu.r[0] = 384);
    V60_I(0x110389, "AND.B #8, 62[r20]", v60_and8_m(own(OBJ_ORIENT), 8));
    V60_B(0x11038A, BNE, L11038C);
    V60_I(0x11038B, "MOV.W #-384, r0", cpu.r[0] = uint32_t(-384));
L11038C:
    V60_I(0x11038C, "MOV.H r0, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[0])));
    V60_I(0x11038D, "MOV.H r0, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[0])));

    // fighter_display_step: the shake while flags bit 8 is clear, for one
    // picture (the update restores the position), then the registration.
L110456:
    V60_I(0x110456, "TEST1 #8, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_NO_SHAKE));
    V60_B(0x110457, BNE, L110462);
    V60_I(0x110458, "TEST.B 117[r20]", v60_test8(mox_read8(own(OBJ_SHAKE_TIMER))));
    V60_B(0x110459, BE, L110462);
    V60_I(0x11045A, "SUB.B #1, 117[r20]", v60_sub8_m(own(OBJ_SHAKE_TIMER), 1));
    V60_I(0x11045B, "TEST1 #1, 117[r20]", v60_test1(own(OBJ_SHAKE_TIMER), 1));
    V60_B(0x11045C, BE, L110462);
    V60_I(0x11045D, "CMP.B #4, 117[r20]", v60_cmp8_m(own(OBJ_SHAKE_TIMER), 4));
    V60_B(0x11045E, BNL, L110461);
    V60_I(0x11045F, "ADD.H #1, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), 1));
    V60_BR(0x110460, L110462);
L110461:
    V60_I(0x110461, "ADD.H #2, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), 2));
L110462:
    V60_I(0x110462, "TEST.B 112[r20]", v60_test8(mox_read8(own(OBJ_ACTION))));
    V60_B(0x110463, BNE, L110465);
    V60_JMP(0x110464, sub_133065);
L110465:
    V60_JMP(0x110465, sub_133008);
}

}  // namespace
}  // namespace fighters::e

// fighter_end_frame: the entrance handling and gravity, then the rest of the frame's end.
V60_ENTRY(sub_110300) { fighters::e::block_110300(0x110300); }
// fighter_frame_tail: speeds toward their targets and the move; the held
// state only clamped to its landing level, animated and displayed.
V60_ENTRY(sub_11030C) { fighters::e::block_110300(0x11030C); }
// fighter_contact_step: camera edges (not in state 66 nor in scene mode 8),
// terrain (not in state 59), animation, the second sprite part on odd frame
// timers only, untouchable counted down, the attack check (every frame in
// state 4 and in state 8 with the drop script, else on the attack frame),
// and a connect: its hit sound, shake and output pulse, and by the hit type
// the odd partner state with its follow-up (2 or less) or a reaction of the
// state (above 2).
V60_ENTRY(sub_11034A) { fighters::e::block_110300(0x11034A); }
// fighter_display_step: the shake, then the registration by depth, or by the
// landing level while object_slot.action is non-zero.
V60_ENTRY(sub_110456) { fighters::e::block_110300(0x110456); }
