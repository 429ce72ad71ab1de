// The last-fighter sequence, started when the last fighter in play leaves:
// a countdown marker over the place the fighter was last seen, showing the
// player's continue countdown in palettes that change every third frame,
// and, unless a screen-wide attack runs or the sequence is already under
// way, the music held, the sound level saved and silenced, and the hook of
// the effect_object that darkens the sprites' colours over eight frames,
// holds while the game flow keeps frame_request_bits bit 7 set, brightens
// them again and puts the mixer back.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_11CD36);  // palette brighten step
V60_EXTERN(sub_11CDA2);  // palette darken step
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_132EAC);  // screen-fixed display
V60_EXTERN(sub_1336E5);  // palette slot of the object
V60_EXTERN(sub_1336F1);  // palette slot for an id
V60_EXTERN(sub_133797);  // palette slot release of the object
V60_EXTERN(sub_13379B);  // palette slot release by number
V60_EXTERN(sub_133A86);  // restore position
V60_EXTERN(sub_133B17);  // animation step
V60_EXTERN(sub_134C51);  // small-pool allocation

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// A low halfword of register n kept within [low, high], unsigned (seven
// instructions from pc; the last one's address is where both ways meet).
void clamp(uint32_t pc, unsigned n, uint16_t low, uint16_t high) {
    V60_I(pc, "CMP.H #low, rn", v60_cmp16(cpu.r[n], low));
    V60_I(pc + 1, "BNL high", if (v60_nl()) goto above);
    V60_I(pc + 2, "MOV.H #low, rn", v60_set16(cpu.r[n], low));
    V60_I(pc + 3, "BR done", {});
    return;
above:
    V60_I(pc + 4, "CMP.H #high, rn", v60_cmp16(cpu.r[n], high));
    V60_I(pc + 5, "BNH done", if (v60_nh()) return);
    V60_I(pc + 6, "MOV.H #high, rn", v60_set16(cpu.r[n], high));
}

// The five sprite groups' bank bit, one 32-bit read-modify-write each, in
// the hook's order (five instructions from pc).
void sprite_group_bits(uint32_t pc, bool set) {
    const uint32_t shadows[5] = {SHADOW_GROUP_7, SHADOW_GROUP_6, SHADOW_GROUP_5, SHADOW_GROUP_3, SHADOW_GROUP_2};
    for (unsigned k = 0; k < 5; k++) {
        if (set)
            V60_I(pc + k, "SET1 #4, shadow", v60_set1(shadows[k], 4));
        else
            V60_I(pc + k, "CLR1 #4, shadow", v60_clr1(shadows[k], 4));
    }
}

}  // namespace

// last_fighter_sequence: r20 the fighter leaving, r21 its player record; the marker, then the hook unless an attack or the sequence runs.
V60_ENTRY(sub_10714A) {
    V60_I(0x10714A, "MOV.W r20, r19", cpu.r[19] = cpu.r[20]);
    V60_CALL(0x10714B, 0x10714C, sub_134C51);
    V60_B(0x10714C, BNC, L107170);
    V60_I(0x10714D, "MOV.H #0x8000, 0[r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x10714E, "MOV.W #0x107242, 2[r20]", mox_write32(own(OBJ_HANDLER), COUNTDOWN_MARKER_TASK));
    V60_I(0x10714F, "MOV.W r21, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[21]));
    // Over the fighter's screen position, within the screen.
    V60_I(0x107150, "MOV.H 32[r19], r0", v60_set16(cpu.r[0], mox_read16(cpu.r[19] + OBJ_X_INT)));
    V60_I(0x107151, "SUB.H 0x2E02[r25], r0", v60_sub16_r(cpu.r[0], mox_read16(CAMERA_X)));
    V60_I(0x107152, "ADD.W #0x1000, r0", v60_add32_r(cpu.r[0], 0x1000));
    clamp(0x107153, 0, 0x103E, 0x1102);
    V60_I(0x10715A, "MOV.H 36[r19], r1", v60_set16(cpu.r[1], mox_read16(cpu.r[19] + OBJ_DEPTH_INT)));
    V60_I(0x10715B, "ADD.H 40[r19], r1", v60_add16_r(cpu.r[1], mox_read16(cpu.r[19] + OBJ_HEIGHT_INT)));
    V60_I(0x10715C, "SUB.H 0x2E06[r25], r1", v60_sub16_r(cpu.r[1], mox_read16(CAMERA_Y)));
    V60_I(0x10715D, "SUB.W #56, r1", v60_sub32_r(cpu.r[1], 56));
    clamp(0x10715E, 1, 0x1038, 0x10D0);
    V60_I(0x107165, "MOV.H r0, 42[r20]", mox_write16(own(OBJ_SAVED_X), uint16_t(cpu.r[0])));
    V60_I(0x107166, "MOV.H r1, 44[r20]", mox_write16(own(OBJ_SAVED_DEPTH), uint16_t(cpu.r[1])));
    V60_I(0x107167, "MOV.W #0x10868C, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_COUNTDOWN_MARKER));
    V60_I(0x107168, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x107169, "MOV.B #3, 57[r20]", mox_write8(own(OBJ_COUNTER), 3));
    V60_I(0x10716A, "MOV.W #416, r0", cpu.r[0] = MARKER_PALETTE);
    V60_I(0x10716B, "MOV.H r0, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), uint16_t(cpu.r[0])));
    V60_I(0x10716C, "MOV.H r0, 140[r20]", mox_write16(own(OBJ_PART2_PALETTE_ID), uint16_t(cpu.r[0])));
    V60_CALL(0x10716D, 0x10716E, sub_1336F1);
    V60_I(0x10716E, "MOV.B r0, 144[r20]", mox_write8(own(OBJ_PART2_PALETTE_SLOT), uint8_t(cpu.r[0])));
    V60_CALL(0x10716F, 0x107170, sub_1336E5);
L107170:
    V60_I(0x107170, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_I(0x107171, "TEST.B 0x2D1A[r25]", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x107172, BNE, L10717E);
    V60_I(0x107173, "MOV.B #64, 0x2D5A[r25]", mox_write8(MARKER_TIMER, 64));
    V60_I(0x107174, "SET1 #7, 0x20AC08", v60_set1(FRAME_REQUEST_BITS, 7));
    V60_B(0x107175, BNE, L10717E);
    // The hook, the level saved and silenced, the sound.
    V60_I(0x107176, "MOV.H #0x8000, 0x204E20", mox_write16(EFFECT_OBJECT + OBJ_FLAGS, 0x8000));
    V60_I(0x107177, "MOV.W #0x1072E2, 0x204E22", mox_write32(EFFECT_OBJECT + OBJ_HANDLER, LAST_FIGHTER_HOOK));
    V60_I(0x107178, "MOV.B #0, 0x204E58", mox_write8(EFFECT_HOLD, 0));
    V60_I(0x107179, "MOV.B 0x33A2[r25], 0x33A4[r25]", v60_move8(SOUND_LEVEL_SAVED, SOUND_LEVEL));
    V60_I(0x10717A, "MOV.B #141, r0", v60_set8(cpu.r[0], LAST_FIGHTER_SOUND));
    V60_CALL(0x10717B, 0x10717C, sub_1318D7);
    V60_I(0x10717C, "MOV.B #0, 0x33A2[r25]", mox_write8(SOUND_LEVEL, 0));
    V60_I(0x10717D, "SET1 #0, 0x33A3[r25]", v60_set1(SOUND_LEVEL_SEND, 0));
L10717E:
    V60_RET(0x10717E);
}

// countdown_marker_task (r20 the marker): freed while frame_request_bits bit 7 is clear or a game over is pending; else the countdown's digit, a palette change every third frame, the screen-fixed display.
V60_ENTRY(sub_107242) {
    V60_I(0x107242, "TEST1 #7, 0x20AC08", v60_test1(FRAME_REQUEST_BITS, 7));
    V60_B(0x107243, BE, L107260);
    V60_I(0x107244, "TEST1 #6, 0x20AC03", v60_test1(GAME_FLAGS, 6));
    V60_B(0x107245, BNE, L107260);
    V60_CALL(0x107246, 0x107247, sub_133A86);
    V60_I(0x107247, "MOV.W 48[r20], r19", cpu.r[19] = mox_read32(own(OBJ_OWNER)));
    V60_I(0x107248, "MOV.B 59[r19], r0", v60_set8(cpu.r[0], mox_read8(cpu.r[19] + PLAYER_COUNTDOWN)));
    V60_I(0x107249, "TEST.B r0", v60_test8(uint8_t(cpu.r[0])));
    V60_B(0x10724A, BP, L10724C);
    V60_I(0x10724B, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
L10724C:
    V60_I(0x10724C, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10724D, "ADD.B #1, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10724E, "SUB.B #1, 57[r20]", v60_sub8_m(own(OBJ_COUNTER), 1));
    V60_B(0x10724F, BNE, L10725E);
    // The next palette id of the table, for both parts.
    V60_I(0x107250, "MOV.B #3, 57[r20]", mox_write8(own(OBJ_COUNTER), 3));
    V60_I(0x107251, "MOVZ.BW 58[r20], r7", cpu.r[7] = mox_read8(own(STATE_PARAM)));
    V60_I(0x107252, "ADD.B #1, r7", v60_add8_r(cpu.r[7], 1));
    V60_I(0x107253, "AND.B #3, r7", v60_and8_r(cpu.r[7], 3));
    V60_I(0x107254, "MOV.B r7, 58[r20]", mox_write8(own(STATE_PARAM), uint8_t(cpu.r[7])));
    V60_I(0x107255, "MOVZ.BW 144[r20], r0", cpu.r[0] = mox_read8(own(OBJ_PART2_PALETTE_SLOT)));
    V60_CALL(0x107256, 0x107257, sub_13379B);
    V60_CALL(0x107257, 0x107258, sub_133797);
    V60_I(0x107258, "MOVZ.HW 0x1072C5(r7 x 2), r0", cpu.r[0] = mox_read16(MARKER_PALETTES + 2 * cpu.r[7]));
    V60_I(0x107259, "MOV.H r0, 22[r20]", mox_write16(own(OBJ_PALETTE_ID), uint16_t(cpu.r[0])));
    V60_I(0x10725A, "MOV.H r0, 140[r20]", mox_write16(own(OBJ_PART2_PALETTE_ID), uint16_t(cpu.r[0])));
    V60_CALL(0x10725B, 0x10725C, sub_1336F1);
    V60_I(0x10725C, "MOV.B r0, 144[r20]", mox_write8(own(OBJ_PART2_PALETTE_SLOT), uint8_t(cpu.r[0])));
    V60_CALL(0x10725D, 0x10725E, sub_1336E5);
L10725E:
    V60_CALL(0x10725E, 0x10725F, sub_133B17);
    V60_JMP(0x10725F, sub_132EAC);
L107260:
    // Freed undisplayed, both palette slots released.
    V60_I(0x107260, "MOV.H #0, 0[r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_I(0x107261, "MOVZ.BW 144[r20], r0", cpu.r[0] = mox_read8(own(OBJ_PART2_PALETTE_SLOT)));
    V60_CALL(0x107262, 0x107263, sub_13379B);
    V60_JMP(0x107263, sub_133797);
}

// last_fighter_hook (r20 the effect_object), one step of screen_attack_timer a frame: capture, reference copy, mixer set-up and eight darken steps, the hold while frame_request_bits bit 7 is set, eight brighten steps, then the mixer back and the hook ended.
V60_ENTRY(sub_1072E2) {
    V60_I(0x1072E2, "MOV.H 0x2D1C[r25], r12", v60_set16(cpu.r[12], mox_read16(SCREEN_ATTACK_TIMER)));
    V60_I(0x1072E3, "TEST.H r12", v60_test16(uint16_t(cpu.r[12])));
    V60_B(0x1072E4, BNE, L1072E7);
    V60_I(0x1072E5, "MOV.B #1, 0x2D1B[r25]", mox_write8(PALETTE_BUFFER_MODE, 1));
    V60_BR(0x1072E6, L1072E8);
L1072E7:
    V60_I(0x1072E7, "MOV.B #0, 0x2D1B[r25]", mox_write8(PALETTE_BUFFER_MODE, 0));
L1072E8:
    V60_I(0x1072E8, "CMP.H #2, r12", v60_cmp16(cpu.r[12], 2));
    V60_B(0x1072E9, BL, L107313);
    V60_B(0x1072EA, BNE, L1072F0);
    // Step 2: the reference copy.
    V60_I(0x1072EB, "MOV.W #1024, r26", cpu.r[26] = 1024);
    V60_I(0x1072EC, "MOVCUH [0x20E000], r26, [0x20E800], r26",
          v60_move_string(PALETTE_BUFFER, cpu.r[26], PALETTE_BUFFER_COPY, cpu.r[26], 2, false, false));
    V60_BR(0x1072ED, L107313);
L1072F0:
    V60_I(0x1072F0, "CMP.H #3, r12", v60_cmp16(cpu.r[12], 3));
    V60_B(0x1072F1, BNE, L1072FD);
    // Step 3: the mixer set up for the darkened sprites.
    V60_I(0x1072F2, "CLR1 #15, 0x20B14C", v60_clr1(SHADOW_SPRITE_CONTROL, 15));
    V60_I(0x1072F3, "CLR1 #14, 0x20B130", v60_clr1(SHADOW_BLEND_24, 14));
    V60_I(0x1072F4, "CLR1 #14, 0x20B138", v60_clr1(SHADOW_BLEND_28, 14));
    sprite_group_bits(0x1072F5, true);
    V60_I(0x1072FA, "MOV.B #4, 0x2C0D[r25]", mox_write8(FADE_COMMAND, 4));
    V60_I(0x1072FB, "OR.H #0x0208, 0x2C08[r25]", v60_or16_m(FRAME_REQUEST_BITS, 0x0208));
    V60_BR(0x1072FC, L1072FF);
L1072FD:
    V60_I(0x1072FD, "CMP.H #10, r12", v60_cmp16(cpu.r[12], 10));
    V60_B(0x1072FE, BH, L107302);
L1072FF:
    V60_CALL(0x1072FF, 0x107300, sub_11CDA2);
    V60_I(0x107300, "MOV.B #2, 0x2D1B[r25]", mox_write8(PALETTE_BUFFER_MODE, 2));
    V60_BR(0x107301, L107313);
L107302:
    V60_I(0x107302, "CMP.H #11, r12", v60_cmp16(cpu.r[12], 11));
    V60_B(0x107303, BNE, L10730A);
    // Step 11: the hold, taken afresh every frame.
    V60_I(0x107304, "TEST1 #7, 0x20AC08", v60_test1(FRAME_REQUEST_BITS, 7));
    V60_B(0x107305, BE, L107308);
    V60_I(0x107306, "MOV.B #1, 0x204E58", mox_write8(EFFECT_HOLD, 1));
    V60_BR(0x107307, L107313);
L107308:
    V60_I(0x107308, "MOV.B #0, 0x204E58", mox_write8(EFFECT_HOLD, 0));
    V60_BR(0x107309, L107313);
L10730A:
    V60_I(0x10730A, "CMP.H #12, r12", v60_cmp16(cpu.r[12], 12));
    V60_B(0x10730B, BNE, L10730F);
    V60_I(0x10730C, "MOV.B #5, 0x2C0D[r25]", mox_write8(FADE_COMMAND, 5));
    V60_I(0x10730D, "SET1 #3, 0x20AC08", v60_set1(FRAME_REQUEST_BITS, 3));
    V60_BR(0x10730E, L107311);
L10730F:
    V60_I(0x10730F, "CMP.H #19, r12", v60_cmp16(cpu.r[12], 19));
    V60_B(0x107310, BH, L107318);
L107311:
    V60_CALL(0x107311, 0x107312, sub_11CD36);
    V60_I(0x107312, "MOV.B #2, 0x2D1B[r25]", mox_write8(PALETTE_BUFFER_MODE, 2));
L107313:
    V60_I(0x107313, "TEST.B 0x204E58", v60_test8(mox_read8(EFFECT_HOLD)));
    V60_B(0x107314, BNE, L107317);
    V60_I(0x107315, "ADD.H #1, r12", v60_add16_r(cpu.r[12], 1));
    V60_I(0x107316, "MOV.H r12, 0x2D1C[r25]", mox_write16(SCREEN_ATTACK_TIMER, uint16_t(cpu.r[12])));
L107317:
    V60_RET(0x107317);
L107318:
    // The end: the shared long cleared, the hook ended, the mixer back and committed.
    V60_I(0x107318, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x107319, "MOV.W r0, 0x2D1A[r25]", mox_write32(SCREEN_ATTACK_OWNER, cpu.r[0]));
    V60_I(0x10731A, "MOV.H r0, 0x204E20", mox_write16(EFFECT_OBJECT + OBJ_FLAGS, uint16_t(cpu.r[0])));
    V60_I(0x10731B, "SET1 #15, 0x20B14C", v60_set1(SHADOW_SPRITE_CONTROL, 15));
    V60_I(0x10731C, "SET1 #14, 0x20B130", v60_set1(SHADOW_BLEND_24, 14));
    V60_I(0x10731D, "SET1 #14, 0x20B138", v60_set1(SHADOW_BLEND_28, 14));
    sprite_group_bits(0x10731E, false);
    V60_I(0x107323, "SET1 #9, 0x20AC08", v60_set1(FRAME_REQUEST_BITS, 9));
    V60_RET(0x107324);
}
