// The enemy's frame end and common step, one run of code: the frame end
// sub_07424B applies gravity with a CALL whose return lands on the common
// step sub_074251, the enemy's whole physics and presentation pass (motion,
// screen limits, terrain, distances, the link check, animation, the attack
// frame and its hit, the hit stop's shake) ending in the display
// registration, whose return ends the enemy's frame.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

V60_EXTERN(sub_06602B);  // attack frame test
V60_EXTERN(sub_072410);  // the screen clamp
V60_EXTERN(sub_130C50);
V60_EXTERN(sub_130C80);
V60_EXTERN(sub_130C94);
V60_EXTERN(sub_130CE8);  // gravity
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133008);
V60_EXTERN(sub_133065);
V60_EXTERN(sub_133AE5);
V60_EXTERN(sub_13431C);  // link claim
V60_EXTERN(sub_134586);
V60_EXTERN(sub_1346E8);
V60_EXTERN(sub_134878);
V60_EXTERN(sub_134DB6);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

void frame_end(uint32_t entry) {
    if (entry == 0x074251) goto L074251;
    // The frame end: gravity, returning into the common step.
    V60_CALL(0x07424B, 0x074251, sub_130CE8);

    // The common step: motion.
L074251:
    V60_CALL(0x074251, 0x074257, sub_130C80);
    V60_CALL(0x074257, 0x07425D, sub_130C94);
    V60_CALL(0x07425D, 0x074263, sub_130C50);
    // The screen limits, not for a defeated enemy.
    V60_I(0x074263, "CMP.B #22, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_DEFEATED));
    V60_B(0x074267, BE, L074275);
    V60_CALL(0x074269, 0x07426F, sub_072410);  // the screen clamp
    V60_CALL(0x07426F, 0x074275, sub_134586);
    // The terrain: none in state 53, nor in states 5 and 8 while rising; state
    // 5 at the previous depth 0x10C0.
L074275:
    V60_I(0x074275, "CMP.B #53, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_BOUNCE));
    V60_B(0x074279, BE, L0742A5);
    V60_I(0x07427B, "CMP.B #5, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_STEP_JUMP_HIT));
    V60_B(0x07427F, BNE, L07428E);
    V60_I(0x074281, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_B(0x074284, BN, L0742A5);
    V60_I(0x074286, "MOV.H #0x10C0, 66[r20]", mox_write16(own(OBJ_PREV_DEPTH), STEP_JUMP_PREV_DEPTH));
    V60_BR(0x07428C, L074299);
L07428E:
    V60_I(0x07428E, "CMP.B #8, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_JUMP_ATTACK_HIT));
    V60_B(0x074292, BNE, L074299);
    V60_I(0x074294, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_B(0x074297, BN, L0742A5);
L074299:
    V60_CALL(0x074299, 0x07429F, sub_134DB6);
    V60_CALL(0x07429F, 0x0742A5, sub_1346E8);
    // The distances to the players, not for a defeated enemy.
L0742A5:
    V60_I(0x0742A5, "CMP.B #22, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_DEFEATED));
    V60_B(0x0742A9, BE, L0742B1);
    V60_CALL(0x0742AB, 0x0742B1, sub_134878);
    // The link check: not with hit_flags bit 1, for variant 3, or off screen.
L0742B1:
    V60_I(0x0742B1, "TEST1 #1, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), 1));
    V60_B(0x0742B5, BNE, L0742C9);
    V60_I(0x0742B7, "CMP.B #3, 110[r20]", v60_cmp8_m(own(ENEMY_VARIANT), EDGE_VARIANT));
    V60_B(0x0742BC, BE, L0742C9);
    V60_I(0x0742BE, "TEST1 #10, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_ON_SCREEN));
    V60_B(0x0742C1, BE, L0742C9);
    V60_CALL(0x0742C3, 0x0742C9, sub_13431C);
    // The animation; the second part shows on odd frame timers only.
L0742C9:
    V60_CALL(0x0742C9, 0x0742CF, sub_133AE5);
    V60_I(0x0742CF, "TEST1 #0, 56[r20]", v60_test1(own(OBJ_FRAME_TIMER), 0));
    V60_B(0x0742D3, BNE, L0742DA);
    V60_I(0x0742D5, "MOV.H #0, 18[r20]", mox_write16(own(OBJ_PART2_SPRITE), 0));
    // The attack frame; a hit: its sound, the hit stop, then by the hit type
    // the linked script (5), the raised state with it (1), the hop with it in
    // state 7, else only the connected mark.
L0742DA:
    V60_CALL(0x0742DA, 0x0742E0, sub_06602B);
    V60_I(0x0742E0, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x0742E2, BE, L074323);
    V60_I(0x0742E4, "MOVZ.BW 27[r20], r0", cpu.r[0] = mox_read8(own(OBJ_HIT_SOUND)));
    V60_CALL(0x0742E8, 0x0742EE, sub_1318D7);
    V60_I(0x0742EE, "MOV.B 59[r20], 117[r20]", v60_move8(own(OBJ_SHAKE_TIMER), own(ENEMY_KIND)));
    V60_I(0x0742F3, "CMP.B #5, 120[r20]", v60_cmp8_m(own(OBJ_ATTACK_TYPE), HIT_TYPE_LINKED));
    V60_B(0x0742F8, BE, L074318);
    V60_I(0x0742FA, "CMP.B #1, 120[r20]", v60_cmp8_m(own(OBJ_ATTACK_TYPE), HIT_TYPE_RAISE));
    V60_B(0x0742FF, BNE, L074307);
    V60_I(0x074301, "ADD.B #1, 61[r20]", v60_add8_m(own(OBJ_STATE), 1));
    V60_BR(0x074305, L074318);
L074307:
    V60_I(0x074307, "CMP.B #7, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_JUMP_ATTACK));
    V60_B(0x07430B, BNE, L07431E);
    V60_I(0x07430D, "MOV.H #0xFF00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), HOP_VEL_HEIGHT));
    V60_I(0x074313, "MOV.H #0, 70[r20]", mox_write16(own(OBJ_VEL_X), 0));
L074318:
    V60_I(0x074318, "MOV.W -12[52[r20]], 52[r20]", v60_move32(own(OBJ_ANIM), mox_read32(own(OBJ_ANIM)) - LINKED_SCRIPT));
L07431E:
    V60_I(0x07431E, "MOV.B #1, 57[r20]", mox_write8(own(ENEMY_CONNECTED), 1));
    // The hit stop's shake, while flags bit 8 is clear: 2 (8 and up) or 1 added
    // to the height on counts with bit 1 set.
L074323:
    V60_I(0x074323, "TEST1 #8, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_HOLD_STOP));
    V60_B(0x074327, BNE, L07434D);
    V60_I(0x074329, "TEST.B 117[r20]", v60_test8(mox_read8(own(OBJ_SHAKE_TIMER))));
    V60_B(0x07432D, BE, L07434D);
    V60_I(0x07432F, "SUB.B #1, 117[r20]", v60_sub8_m(own(OBJ_SHAKE_TIMER), 1));
    V60_I(0x074333, "MOVZ.BW 117[r20], r0", cpu.r[0] = mox_read8(own(OBJ_SHAKE_TIMER)));
    V60_I(0x074337, "TEST1 #1, r0", v60_test1_r(cpu.r[0], 1));
    V60_B(0x07433A, BE, L07434D);
    V60_I(0x07433C, "CMP.B #8, r0", v60_cmp8(cpu.r[0], SHAKE_STRONG));
    V60_B(0x07433F, BL, L074348);
    V60_I(0x074341, "ADD.H #2, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), 2));
    V60_BR(0x074346, L07434D);
L074348:
    V60_I(0x074348, "ADD.H #1, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), 1));
    // The display: by the depth, or by the landing level while a request's
    // argument stands.
L07434D:
    V60_I(0x07434D, "TEST.B 112[r20]", v60_test8(mox_read8(own(OBJ_ACTION))));
    V60_B(0x074351, BE, L074358);
    V60_JMP(0x074353, sub_133008);
L074358:
    V60_JMP(0x074358, sub_133065);
}

}  // namespace

// enemy_frame_end: vel_height + 64 (capped at 2048 when falling), then the
// common step.
V60_ENTRY(sub_07424B) { frame_end(0x07424B); }

// enemy_common_step of the enemy r20 (r18 its enemy_record): the speeds
// toward their targets and the move; unless defeated, the screen clamp and
// the depth band; the terrain step (not in state 53, not while rising in
// states 5 and 8, state 5 at previous depth 0x10C0); unless defeated, the
// distances; the link check; the animation step; part 2 cleared on even
// timers; the attack frame, a hit queueing +27 and setting the hit stop from
// +59, raising the state (hit type 1) or hopping in state 7 before the linked
// script (the long at script - 12), +57 = 1; the shake while flags bit 8 is
// clear; then on in the display registration, by the landing level while
// +112 is set.
V60_ENTRY(sub_074251) { frame_end(0x074251); }
