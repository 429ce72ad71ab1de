// The enemy's per-frame routine, the handler of every active enemy: the
// position back at its snapshot, the pending request served, the pit and
// forced knock-down rules and the jump to the state's handler (its run from
// the third step lies in the state routine); while a player's screen-wide
// attack runs, the enemy's reaction to it instead (guest code 0x11C43C-
// 0x11C876, which holds the depth-scaled display sub_11C4AD inside it), or,
// with its byte +219 set, the enemy held still.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

V60_EXTERN(sub_09AA48);  // random long
V60_EXTERN(sub_11C4AD);  // depth-scaled zoom display
V60_EXTERN(sub_11C87B);  // overlay effect
V60_EXTERN(sub_130C56);
V60_EXTERN(sub_130C6E);
V60_EXTERN(sub_130C80);
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_132EE9);  // display registration at the fixed depth
V60_EXTERN(sub_13304F);
V60_EXTERN(sub_133065);
V60_EXTERN(sub_13309B);
V60_EXTERN(sub_1336E5);
V60_EXTERN(sub_1336F1);
V60_EXTERN(sub_133797);
V60_EXTERN(sub_13379B);
V60_EXTERN(sub_133A86);
V60_EXTERN(sub_133AE5);
V60_EXTERN(sub_133B17);
V60_EXTERN(sub_134B6C);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// A reaction record's sprites from r10 on (r10 advancing): the sprite id
// with its sprite_frame_table entry, the second part's sprite, its x offset
// (negated for an enemy facing left) and its y offset.
void record_sprites(uint32_t pc) {
    V60_I(pc, "MOVZ.HW [r10+], r0", cpu.r[0] = mox_read16(v60_post(10, 2)));
    V60_I(pc + 3, "MOV.H r0, 16[r20]", mox_write16(own(OBJ_SPRITE_ID), uint16_t(cpu.r[0])));
    V60_I(pc + 6, "SHL.W #4, r0", v60_shl32_r(cpu.r[0], 4));
    V60_I(pc + 9, "MOVEA.W 0x15EBAC[r0], 6[r20]", mox_write32(own(OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + cpu.r[0]));
    V60_I(pc + 15, "MOV.H [r10+], 18[r20]", v60_move16(own(OBJ_PART2_SPRITE), v60_post(10, 2)));
    V60_I(pc + 18, "MOV.B [r10+], 136[r20]", v60_move8(own(OBJ_PART2_DX), v60_post(10, 1)));
    V60_I(pc + 21, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_I(pc + 24, "BE $+5", {});
    if (!v60_e()) V60_I(pc + 26, "NEG.B 136[r20]", v60_neg8_m(own(OBJ_PART2_DX)));
    V60_I(pc + 29, "MOV.B [r10+], 137[r20]", v60_move8(own(OBJ_PART2_DY), v60_post(10, 1)));
}

// The screen-wide attack reaction, entered with r10 = the reaction table.
// Its returns end the enemy's run.
void screen_attack_reaction() {
    // No phase yet: only displayed.
    V60_I(0x11C43C, "TEST.B screen_attack_phase", v60_test8(mox_read8(SCREEN_ATTACK_PHASE)));
    V60_B(0x11C442, BE, L11C49E);
    // Defeated, leaving or fallen out: the animation runs on, the frame held.
    V60_I(0x11C444, "CMP.B #22, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_DEFEATED));
    V60_B(0x11C44A, BE, L11C45C);
    V60_I(0x11C44C, "CMP.B #50, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_LEAVING));
    V60_B(0x11C452, BE, L11C45C);
    V60_I(0x11C454, "CMP.B #55, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_FALLEN_OUT));
    V60_B(0x11C45A, BNE, L11C46D);
L11C45C:
    V60_CALL(0x11C45C, 0x11C462, sub_133A86);
    V60_I(0x11C462, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_CALL(0x11C465, 0x11C46B, sub_133B17);
    V60_BR(0x11C46B, L11C49E);
    // Posted to leave: from a timer of 0 on only displayed.
L11C46D:
    V60_I(0x11C46D, "CMP.B #33, 113[r20]", v60_cmp8_m(own(OBJ_ACTION_REQUEST), REQUEST_LEAVE));
    V60_B(0x11C473, BNE, L11C489);
    V60_I(0x11C475, "TEST.H screen_attack_timer", v60_test16(mox_read16(SCREEN_ATTACK_TIMER)));
    V60_B(0x11C47B, BNE, L11C482);
    V60_I(0x11C47D, "OR.B #0x40, 287[r20]", v60_or8_m(own(ENEMY_LEAVE_MARK), 1 << LEAVE_MARK_SHOWN));
L11C482:
    V60_I(0x11C482, "TEST1 #6, 287[r20]", v60_test1(own(ENEMY_LEAVE_MARK), LEAVE_MARK_SHOWN));
    V60_B(0x11C487, BNE, L11C49E);
L11C489:
    V60_I(0x11C489, "TEST1 #5, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_CAUGHT));
    V60_B(0x11C48D, BNE, L11C633);
    V60_I(0x11C48F, "TEST1 #10, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_ON_SCREEN));
    V60_B(0x11C493, BE, L11C75E);
    V60_I(0x11C495, "CMP.B #3, screen_attack_character", v60_cmp8_m(SCREEN_ATTACK_CHARACTER, 3));
    V60_B(0x11C49C, BNE, L11C558);
    // Display only: zoomed in a flat section's zoom kind, else by its sprite.
L11C49E:
    V60_I(0x11C49E, "CMP.B #5, section_state", v60_cmp8_m(SECTION_STATE, FLAT_SECTION));
    V60_B(0x11C4A4, BNE, L11C553);
    V60_I(0x11C4A6, "CMP.B #1, 25[r20]", v60_cmp8_m(own(OBJ_DRAW_KIND), ZOOM_DRAW_KIND));
    V60_B(0x11C4AB, BNE, L11C553);
    return sub_11C4AD();  // runs on into it

L11C553:
    V60_JMP(0x11C553, sub_13304F);

    // The catch, once: the routine the table names, then the enemy held with
    // the table's sprites and posted request 32 (33 for a lethal blow of an even
    // character with an overlay below 16).
L11C558:
    V60_I(0x11C558, "MOV.W [r10+], r0", cpu.r[0] = mox_read32(v60_post(10, 4)));
    V60_I(0x11C55B, "PUSH r10", v60_push(cpu.r[10]));
    V60_CALL_AT(0x11C55D, 0x11C55F, cpu.r[0]);  // CALL [r0]
    V60_I(0x11C55F, "POP r10", cpu.r[10] = v60_pop());
    V60_I(0x11C561, "AND.H #0xFD7F, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFD7F));
    V60_I(0x11C567, "OR.H #0x4020, [r20]", v60_or16_m(own(OBJ_FLAGS), 0x4020));
    V60_I(0x11C56D, "TEST.B screen_attack_character", v60_test8(mox_read8(SCREEN_ATTACK_CHARACTER)));
    V60_B(0x11C572, BNE, L11C57E);
    V60_I(0x11C574, "OR.H #0x0040, [r20]", v60_or16_m(own(OBJ_FLAGS), 0x0040));
    V60_I(0x11C57A, "MOV.B #0, 62[r20]", mox_write8(own(OBJ_ORIENT), 0));
L11C57E:
    V60_I(0x11C57E, "MOV.W #-1, 148[r20]", mox_write32(own(OBJ_DAMAGE_LEVEL), 0xFFFFFFFF));
    V60_I(0x11C583, "MOV.B #0, 148[r20]", mox_write8(own(OBJ_DAMAGE_LEVEL), 0));
    V60_I(0x11C588, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x11C58C, "MOV.B #0, 112[r20]", mox_write8(own(OBJ_ACTION), 0));
    V60_I(0x11C590, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), CLASS_NONE));
    V60_I(0x11C595, "MOV.H #0, 20[r20]", mox_write16(own(OBJ_PART3_SPRITE), 0));
    V60_I(0x11C599, "MOV.B #0, 102[r20]", mox_write8(own(OBJ_CONTACT), 0));
    V60_I(0x11C59D, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x11C5A1, "MOVZ.BW screen_attack_owner, r0", cpu.r[0] = mox_read8(SCREEN_ATTACK_OWNER));
    V60_I(0x11C5A6, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_I(0x11C5A9, "ADD.W r0, r0", v60_add32_r(cpu.r[0], cpu.r[0]));
    V60_I(0x11C5AB, "MOV.B r0, 129[r20]", mox_write8(own(OBJ_OTHER_SLOT), uint8_t(cpu.r[0])));
    record_sprites(0x11C5AF);
    V60_I(0x11C5CF, "MOV.W #32, r1", cpu.r[1] = REQUEST_DOWN_OR_KNOCKED_OFF);
    V60_I(0x11C5D2, "TEST1 #7, 118[r20]", v60_test1(own(OBJ_HIT_FLAGS), HIT_FLAG_HALFWORD_VITALITY));
    V60_B(0x11C5D6, BE, L11C5E3);
    V60_I(0x11C5D8, "MOVZ.BW 0x20AD1F, r0", cpu.r[0] = mox_read8(SCREEN_ATTACK_PARAM + 1));
    V60_I(0x11C5DD, "CMP.H 108[r20], r0", v60_cmp16(cpu.r[0], mox_read16(own(OBJ_VITALITY))));
    V60_BR(0x11C5E1, L11C5EC);
L11C5E3:
    V60_I(0x11C5E3, "MOVZ.BW 0x20AD1E, r0", cpu.r[0] = mox_read8(SCREEN_ATTACK_PARAM));
    V60_I(0x11C5E8, "CMP.B 108[r20], r0", v60_cmp8(cpu.r[0], mox_read8(own(OBJ_VITALITY))));
L11C5EC:
    V60_B(0x11C5EC, BL, L11C606);
    V60_I(0x11C5EE, "TEST1 #0, screen_attack_character", v60_test1(SCREEN_ATTACK_CHARACTER, 0));
    V60_B(0x11C5F4, BNE, L11C606);
    V60_I(0x11C5F6, "CMP.B #16, 7[r10]", v60_cmp8_m(cpu.r[10] + REACTION_OVERLAY, OVERLAY_LIMIT));
    V60_B(0x11C5FA, BNL, L11C606);
    V60_I(0x11C5FC, "MOV.W #33, r1", cpu.r[1] = REQUEST_LEAVE);
    V60_I(0x11C5FF, "MOV.B screen_attack_character, 287[r20]", v60_move8(own(ENEMY_LEAVE_MARK), SCREEN_ATTACK_CHARACTER));
L11C606:
    V60_I(0x11C606, "MOV.B r0, 115[r20]", mox_write8(own(OBJ_DAMAGE), uint8_t(cpu.r[0])));
    V60_I(0x11C60A, "MOV.B r1, 113[r20]", mox_write8(own(OBJ_ACTION_REQUEST), uint8_t(cpu.r[1])));
    V60_I(0x11C60E, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x11C612, "CMP.B #2, screen_attack_character", v60_cmp8_m(SCREEN_ATTACK_CHARACTER, 2));
    V60_B(0x11C618, BE, L11C789);
    V60_I(0x11C61A, "MOV.H 32[r20], 64[r20]", v60_move16(own(OBJ_PREV_X), own(OBJ_X_INT)));
    V60_I(0x11C61F, "MOV.W #0xF000FE00, 70[r20]", mox_write32(own(OBJ_VEL_X), CATCH_SPEEDS_X));
    V60_I(0x11C627, "MOV.H #192, 74[r20]", mox_write16(own(OBJ_ACCEL_X), CATCH_ACCEL_X));
    V60_I(0x11C62D, "MOV.H #0xFE00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), CATCH_VEL_HEIGHT));

    // Caught: by the character.
L11C633:
    V60_I(0x11C633, "CMP.B #2, screen_attack_character", v60_cmp8_m(SCREEN_ATTACK_CHARACTER, 2));
    V60_B(0x11C639, BE, L11C789);
    V60_B(0x11C63B, BH, L11C49E);

    // Characters 0 and 1: carried off the screen's left edge; shaken while the
    // timer is below 55; jittered until the sweep passes the enemy, then
    // knocked off once; moved unless the effect holds everything.
    V60_I(0x11C63D, "MOV.H camera_x, r0", v60_set16(cpu.r[0], mox_read16(CAMERA_X)));
    V60_I(0x11C642, "SUB.H #64, r0", v60_sub16_r(cpu.r[0], CARRY_OFF_MARGIN));
    V60_I(0x11C646, "CMP.H r0, 32[r20]", v60_cmp16(mox_read16(own(OBJ_X_INT)), cpu.r[0]));
    V60_B(0x11C64A, BLE, L11C75E);
    V60_I(0x11C64C, "MOV.H #0, r5", v60_set16(cpu.r[5], 0));
    V60_I(0x11C64F, "MOV.H #0, r6", v60_set16(cpu.r[6], 0));
    V60_I(0x11C652, "MOV.B frame_counter, r4", v60_set8(cpu.r[4], mox_read8(FRAME_COUNTER)));
    V60_I(0x11C657, "CMP.H #55, screen_attack_timer", v60_cmp16_m(SCREEN_ATTACK_TIMER, SWEEP_TIMER));
    V60_B(0x11C65D, BNL, L11C684);
    V60_CALL(0x11C65F, 0x11C665, sub_09AA48);
    V60_I(0x11C665, "AND.W #0x8000001F, r1", v60_and32_r(cpu.r[1], SHAKE_MASK));
    V60_I(0x11C66B, "MOV.H r1, r5", v60_set16(cpu.r[5], uint16_t(cpu.r[1])));
    V60_B(0x11C66D, BP, L11C672);
    V60_I(0x11C66F, "NEG.H r5, r5", v60_neg16_r(cpu.r[5], cpu.r[5]));
L11C672:
    V60_I(0x11C672, "MOV.W [r10+], r1", cpu.r[1] = mox_read32(v60_post(10, 4)));
    V60_I(0x11C675, "AND.W #0x8000001F, r1", v60_and32_r(cpu.r[1], SHAKE_MASK));
    V60_I(0x11C67B, "MOV.H r1, r6", v60_set16(cpu.r[6], uint16_t(cpu.r[1])));
    V60_B(0x11C67D, BP, L11C723);
    V60_I(0x11C67F, "NEG.H r6, r6", v60_neg16_r(cpu.r[6], cpu.r[6]));
    V60_BR(0x11C682, L11C723);
L11C684:
    V60_I(0x11C684, "CMP.H 0x204F06, 64[r20]", v60_cmp16_mm(own(OBJ_PREV_X), EFFECT_X_LIMIT));
    V60_B(0x11C68C, BL, L11C695);
    V60_I(0x11C68E, "CMP.B #33, 113[r20]", v60_cmp8_m(own(OBJ_ACTION_REQUEST), REQUEST_LEAVE));
    V60_B(0x11C693, BE, L11C6A3);
L11C695:
    V60_I(0x11C695, "MOV.H #2, r5", v60_set16(cpu.r[5], JITTER));
    V60_I(0x11C699, "TEST1 #1, r4", v60_test1_r(cpu.r[4], 1));
    V60_B(0x11C69C, BE, L11C723);
    V60_I(0x11C69E, "NEG.H r5, r5", v60_neg16_r(cpu.r[5], cpu.r[5]));
    V60_BR(0x11C6A1, L11C723);
L11C6A3:
    V60_I(0x11C6A3, "TEST1 #2, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_SPAWNED));
    V60_B(0x11C6A7, BE, L11C6B0);
    V60_I(0x11C6A9, "SET1 #13, 0x204E20", v60_set1(EFFECT_OBJECT, EFFECT_KNOCKED_OFF));
L11C6B0:
    V60_I(0x11C6B0, "CLR1 #14, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_KNOCK_OFF));
    V60_B(0x11C6B4, BE, L11C708);
    V60_I(0x11C6B6, "MOV.B #1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x11C6BA, "MOV.W 52[r20], r10", cpu.r[10] = mox_read32(own(OBJ_ANIM)));
    record_sprites(0x11C6BE);
    V60_I(0x11C6DE, "MOVZ.BW [r10+], r0", cpu.r[0] = mox_read8(v60_post(10, 1)));
    V60_I(0x11C6E1, "MOVZ.BW [r10+], r7", cpu.r[7] = mox_read8(v60_post(10, 1)));
    V60_I(0x11C6E4, "TEST1 #7, r0", v60_test1_r(cpu.r[0], 7));
    V60_B(0x11C6E7, BNE, L11C6FD);
    V60_CALL(0x11C6E9, 0x11C6EF, sub_09AA48);
    V60_I(0x11C6EF, "AND.W r0, r1", v60_and32_r(cpu.r[1], cpu.r[0]));
    V60_I(0x11C6F1, "MOVZ.BW 8[52[r20]](r1), r0", cpu.r[0] = mox_read8(mox_read32(own(OBJ_ANIM)) + REACTION_SOUNDS + cpu.r[1]));
    V60_CALL(0x11C6F7, 0x11C6FD, sub_1318D7);
L11C6FD:
    V60_CALL(0x11C6FD, 0x11C703, sub_11C87B);  // the overlay effect, r7 = its entry
    V60_I(0x11C703, "MOV.B #49, 61[r20]", mox_write8(own(OBJ_STATE), STATE_KNOCKED_OFF));
L11C708:
    V60_I(0x11C708, "TEST1 #14, 0x204E20", v60_test1(EFFECT_OBJECT, EFFECT_FROZEN));
    V60_B(0x11C70F, BNE, L11C75E);
    V60_CALL(0x11C711, 0x11C717, sub_130C80);
    V60_CALL(0x11C717, 0x11C71D, sub_130C56);
    V60_CALL(0x11C71D, 0x11C723, sub_130C6E);

    // Displayed with the shake offsets (r5 x, r6 y): at the fixed depth on even
    // frames of a phase with bit 1, zoomed in a flat section's zoom kind.
L11C723:
    V60_I(0x11C723, "TEST1 #14, 0x204E20", v60_test1(EFFECT_OBJECT, EFFECT_FROZEN));
    V60_B(0x11C72A, BNE, L11C75E);
    V60_I(0x11C72C, "CMP.B #5, section_state", v60_cmp8_m(SECTION_STATE, FLAT_SECTION));
    V60_B(0x11C732, BNE, L11C73B);
    V60_I(0x11C734, "CMP.B #1, 25[r20]", v60_cmp8_m(own(OBJ_DRAW_KIND), ZOOM_DRAW_KIND));
    V60_B(0x11C739, BE, L11C75F);
L11C73B:
    V60_I(0x11C73B, "TEST1 #1, screen_attack_phase", v60_test1(SCREEN_ATTACK_PHASE, 1));
    V60_B(0x11C741, BE, L11C750);
    V60_I(0x11C743, "TEST1 #0, r4", v60_test1_r(cpu.r[4], 0));
    V60_B(0x11C746, BNE, L11C750);
    V60_CALL(0x11C748, 0x11C74E, sub_132EE9);
    V60_BR(0x11C74E, L11C756);
L11C750:
    V60_CALL(0x11C750, 0x11C756, sub_133065);
L11C756:
    V60_I(0x11C756, "ADD.H r5, 14[r20]", v60_add16_m(own(OBJ_SCREEN_X), cpu.r[5]));
    V60_I(0x11C75A, "ADD.H r6, 12[r20]", v60_add16_m(own(OBJ_SCREEN_Y), cpu.r[6]));
L11C75E:
    V60_RET(0x11C75E);

    // The zoomed display, at the fixed depth key 764 on even frames of a phase with bit 1.
L11C75F:
    V60_I(0x11C75F, "TEST1 #1, screen_attack_phase", v60_test1(SCREEN_ATTACK_PHASE, 1));
    V60_B(0x11C765, BE, L11C781);
    V60_I(0x11C767, "TEST1 #0, r4", v60_test1_r(cpu.r[4], 0));
    V60_B(0x11C76A, BNE, L11C781);
    V60_I(0x11C76C, "MOV.H 12[r20], r0", v60_set16(cpu.r[0], mox_read16(own(OBJ_SCREEN_Y))));
    V60_I(0x11C770, "MOV.H 14[r20], r2", v60_set16(cpu.r[2], mox_read16(own(OBJ_SCREEN_X))));
    V60_I(0x11C774, "MOV.W #764, r1", cpu.r[1] = FIXED_DEPTH_KEY);
    V60_CALL(0x11C779, 0x11C77F, sub_13309B);
    V60_BR(0x11C77F, L11C756);
L11C781:
    V60_CALL(0x11C781, 0x11C787, sub_11C4AD);
    V60_BR(0x11C787, L11C756);

    // Character 2: the sweep over the screen's middle knocks a leaving enemy
    // off once, in its overlay's colours (425) and animation.
L11C789:
    V60_CALL(0x11C789, 0x11C78F, sub_133A86);
    V60_I(0x11C78F, "CMP.H #55, screen_attack_timer", v60_cmp16_m(SCREEN_ATTACK_TIMER, SWEEP_TIMER));
    V60_B(0x11C795, BL, L11C846);
    V60_I(0x11C797, "MOV.H camera_x, r0", v60_set16(cpu.r[0], mox_read16(CAMERA_X)));
    V60_I(0x11C79C, "ADD.H #160, r0", v60_add16_r(cpu.r[0], SCREEN_MIDDLE));
    V60_I(0x11C7A0, "SUB.H 42[r20], r0", v60_sub16_r(cpu.r[0], mox_read16(own(OBJ_SAVED_X))));
    V60_B(0x11C7A4, BP, L11C7A9);
    V60_I(0x11C7A6, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L11C7A9:
    V60_I(0x11C7A9, "CMP.H 0x204F0A, r0", v60_cmp16(cpu.r[0], mox_read16(EFFECT_DISTANCE_LIMIT)));
    V60_B(0x11C7B0, BNL, L11C846);
    V60_I(0x11C7B2, "CMP.B #33, 113[r20]", v60_cmp8_m(own(OBJ_ACTION_REQUEST), REQUEST_LEAVE));
    V60_B(0x11C7B7, BNE, L11C846);
    V60_I(0x11C7B9, "TEST1 #2, [r20]", v60_test1(own(OBJ_FLAGS), FLAG_SPAWNED));
    V60_B(0x11C7BD, BE, L11C7C6);
    V60_I(0x11C7BF, "SET1 #13, 0x204E20", v60_set1(EFFECT_OBJECT, EFFECT_KNOCKED_OFF));
L11C7C6:
    V60_I(0x11C7C6, "CLR1 #14, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_KNOCK_OFF));
    V60_B(0x11C7CA, BE, L11C838);
    V60_I(0x11C7CC, "MOVZ.BW 7[52[r20]], r7", cpu.r[7] = mox_read8(mox_read32(own(OBJ_ANIM)) + REACTION_OVERLAY));
    V60_I(0x11C7D1, "CMP.B #16, r7", v60_cmp8(cpu.r[7], OVERLAY_LIMIT));
    V60_B(0x11C7D4, BNL, L11C846);
    V60_I(0x11C7D6, "OR.B #0x80, 287[r20]", v60_or8_m(own(ENEMY_LEAVE_MARK), 1 << LEAVE_MARK_THROUGH_50));
    V60_I(0x11C7DB, "MOV.W #165, r0", cpu.r[0] = KNOCK_OFF_SOUND);
    V60_CALL(0x11C7E0, 0x11C7E6, sub_1318D7);
    V60_I(0x11C7E6, "CMP.B #15, r7", v60_cmp8(cpu.r[7], RECOLOUR_OVERLAY));
    V60_B(0x11C7E9, BNE, L11C80B);
    V60_I(0x11C7EB, "MOVZ.BW 144[r20], r0", cpu.r[0] = mox_read8(own(OBJ_PART2_PALETTE_SLOT)));
    V60_CALL(0x11C7F0, 0x11C7F6, sub_13379B);
    V60_I(0x11C7F6, "MOV.W #425, r0", cpu.r[0] = KNOCK_OFF_PALETTE);
    V60_I(0x11C7FB, "MOV.H r0, 140[r20]", mox_write16(own(OBJ_PART2_PALETTE_ID), uint16_t(cpu.r[0])));
    V60_CALL(0x11C800, 0x11C806, sub_1336F1);
    V60_I(0x11C806, "MOV.B r0, 144[r20]", mox_write8(own(OBJ_PART2_PALETTE_SLOT), uint8_t(cpu.r[0])));
L11C80B:
    V60_CALL(0x11C80B, 0x11C811, sub_133797);
    V60_I(0x11C811, "MOV.H #425, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), KNOCK_OFF_PALETTE));
    V60_CALL(0x11C817, 0x11C81D, sub_1336E5);
    V60_I(0x11C81D, "MUL.W #18, r7", v60_mul32_r(cpu.r[7], KNOCK_OFF_ANIM_SIZE));
    V60_I(0x11C821, "MOVEA.W 0x11E2B9[r7], 52[r20]", mox_write32(own(OBJ_ANIM), KNOCK_OFF_ANIMS + cpu.r[7]));
    V60_I(0x11C829, "MOV.W #0, 70[r20]", mox_write32(own(OBJ_VEL_X), 0));
    V60_I(0x11C82E, "MOV.W #0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), 0));
    V60_I(0x11C833, "MOV.W #0, 82[r20]", mox_write32(own(OBJ_VEL_HEIGHT), 0));
L11C838:
    V60_I(0x11C838, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x11C83C, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_CALL(0x11C840, 0x11C846, sub_133B17);

    // Display of character 2: in a flat section without offsets (zoomed for the
    // zoom kind), at the fixed depth on even frames of any phase.
L11C846:
    V60_I(0x11C846, "TEST1 #14, 0x204E20", v60_test1(EFFECT_OBJECT, EFFECT_FROZEN));
    V60_B(0x11C84D, BNE, L11C75E);
    V60_I(0x11C84F, "CMP.B #5, section_state", v60_cmp8_m(SECTION_STATE, FLAT_SECTION));
    V60_B(0x11C855, BNE, L11C862);
    V60_I(0x11C857, "MOV.D #0, r5", cpu.r[5] = 0, cpu.r[6] = 0);
    V60_I(0x11C85B, "CMP.B #1, 25[r20]", v60_cmp8_m(own(OBJ_DRAW_KIND), ZOOM_DRAW_KIND));
    V60_B(0x11C860, BE, L11C75F);
L11C862:
    V60_I(0x11C862, "TEST.B screen_attack_phase", v60_test8(mox_read8(SCREEN_ATTACK_PHASE)));
    V60_B(0x11C867, BE, L11C876);
    V60_I(0x11C869, "TEST1 #0, frame_counter", v60_test1(FRAME_COUNTER, 0));
    V60_B(0x11C86F, BNE, L11C876);
    V60_JMP(0x11C871, sub_132EE9);
L11C876:
    V60_JMP(0x11C876, sub_133065);
}

}  // namespace

// enemy_update: the per-frame routine of the enemy r20. No screen-wide
// attack: the wall timer counted down, the position back at the snapshot,
// then on in the state routine (its normal run from the third step). During
// one: the reaction with r10 = the reaction table, or with +219 set the
// enemy held still (its frame kept, displayed where it stands).
V60_ENTRY(sub_072880) {
    goto L072880;
    // The hold: the animation frame kept, displayed where it stands.
L072862:
    V60_CALL(0x072862, 0x072868, sub_133A86);
    V60_I(0x072868, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_CALL(0x07286B, 0x072871, sub_133AE5);
    V60_JMP(0x072871, sub_133065);

L072880:
    V60_I(0x072880, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x072885, BE, L072898);
    V60_I(0x072887, "TEST.B 219[r20]", v60_test8(mox_read8(own(ENEMY_BEHAVIOUR_SWITCH))));
    V60_B(0x07288B, BNE, L072862);
    V60_I(0x07288D, "MOV.W #0x075F36, r10", cpu.r[10] = REACTION_TABLE);
    V60_I(0x072893, "BR 11C43C", screen_attack_reaction());
    return;

    // The wall timer counted down, held at 7 or less away from a wall.
L072898:
    V60_I(0x072898, "TEST.B 133[r20]", v60_test8(mox_read8(own(ENEMY_WALL_TIMER))));
    V60_B(0x07289C, BE, L0728A2);
    V60_I(0x07289E, "SUB.B #1, 133[r20]", v60_sub8_m(own(ENEMY_WALL_TIMER), 1));
L0728A2:
    V60_I(0x0728A2, "MOV.B 102[r20], r0", v60_set8(cpu.r[0], mox_read8(own(OBJ_CONTACT))));
    V60_I(0x0728A7, "AND.B #0x0C, r0", v60_and8_r(cpu.r[0], CONTACT_WALLS));
    V60_B(0x0728AC, BNE, L0728BA);
    V60_I(0x0728AE, "CMP.B #8, 133[r20]", v60_cmp8_m(own(ENEMY_WALL_TIMER), WALL_TIMER_HELD + 1));
    V60_B(0x0728B3, BL, L0728BA);
    V60_I(0x0728B5, "MOV.B #7, 133[r20]", mox_write8(own(ENEMY_WALL_TIMER), WALL_TIMER_HELD));
L0728BA:
    V60_CALL(0x0728BA, 0x0728C0, sub_133A86);
    V60_CALL(0x0728C0, 0x0728C6, sub_134B6C);
    state_block(0x0728C6);  // runs on into the state routine
}
