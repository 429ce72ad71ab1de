// The frame script of stages 0 and 17: the objects, the sprite list, the
// scroll, the pulsing blend; after 120 frames with no player's mark held,
// the music's fade, the fade-out, the picture off and the next step. The
// indicators' handler: waiting for its player, then recoloured frame by
// frame.
#include "game/scenes/stage_setup.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_101BCF);  // fade-out
V60_EXTERN(sub_104037);  // a player record's mark into r0
V60_EXTERN(sub_130D20);  // camera to scroll shadows
V60_EXTERN(sub_132936);  // object executor
V60_EXTERN(sub_13295B);  // sprite list builder
V60_EXTERN(sub_133065);  // display registration
V60_EXTERN(sub_1336E5);  // palette slot of palette_id
V60_EXTERN(sub_133797);  // palette slot release
V60_EXTERN(sub_133A86);  // position from the saved copy
V60_EXTERN(sub_133DDA);  // animation step
V60_EXTERN(sub_105170);  // the pulsing blend (below)

namespace {

// The indicator's handler from `entry`: the wait for its owner's byte
// (0x105054), which goes on into the running handler (0x105063).
void indicator_code(uint32_t entry) {
    if (entry == INDICATOR_RUNNING) goto L105063;
    V60_I(0x105054, "MOV.W 48[r20], r0", cpu.r[0] = mox_read32(cpu.r[20] + OBJ_OWNER));
    V60_I(0x105055, "TEST.B [r0]", v60_test8(mox_read8(cpu.r[0])));
    V60_B(0x105056, BNE, L105058);
    V60_RET(0x105057);
L105058:
    V60_I(0x105058, "MOV.W #0x105063, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, INDICATOR_RUNNING));
L105063:
    V60_I(0x105063, "SUB.B #1, 56[r20]", v60_sub8_m(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_B(0x105064, BNE, L10506B);
    V60_I(0x105065, "MOVZ.BW 110[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + INDICATOR_INDEX));
    V60_I(0x105066, "SHL.W #2, r0", v60_shl32_r(cpu.r[0], 2));
    V60_I(0x105067, "ADD.B 60[r20], r0", v60_add8_r(cpu.r[0], mox_read8(cpu.r[20] + OBJ_FRAME_INDEX)));
    V60_I(0x105068, "MOV.H 0x1050E8[r0 x 2], 22[r20]",
          v60_move16(cpu.r[20] + OBJ_PALETTE_ID, FRAME_PALETTE_TABLE + 2 * cpu.r[0]));
    V60_CALL(0x105069, 0x10506A, sub_133797);
    V60_CALL(0x10506A, 0x10506B, sub_1336E5);
L10506B:
    V60_CALL(0x10506B, 0x10506C, sub_133A86);
    V60_CALL(0x10506C, 0x10506D, sub_133DDA);
    V60_JMP(0x10506D, sub_133065);
}

}  // namespace

// Stages 0 and 17, each frame: objects, sprite list, scroll, blend pulse and
// the two-level countdown; frames with no player's mark held are counted in
// scene_counter, and at the 120th the fade-out starts once; then, once the
// transition is over, the picture goes off and the next step is asked for.
// Changes r0, r21 and what its callees change.
V60_ENTRY(sub_103F89) {
    V60_CALL(0x103F89, 0x103F8A, sub_132936);
    V60_CALL(0x103F8A, 0x103F8B, sub_13295B);
    V60_CALL(0x103F8B, 0x103F8C, sub_130D20);
    V60_CALL(0x103F8C, 0x103F8D, sub_105170);
    V60_I(0x103F8D, "TEST.B effect_timer", v60_test8(mox_read8(EFFECT_TIMER)));
    V60_B(0x103F8E, BE, L103F93);
    V60_I(0x103F8F, "SUB.B #1, effect_index", v60_sub8_m(EFFECT_INDEX, 1));
    V60_B(0x103F90, BNE, L103F93);
    V60_I(0x103F91, "MOV.B #120, effect_index", mox_write8(EFFECT_INDEX, PICTURE_COUNTDOWN));
    V60_I(0x103F92, "SUB.B #1, effect_timer", v60_sub8_m(EFFECT_TIMER, 1));
L103F93:
    V60_I(0x103F93, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x103F94, "MOV.W #0x20B400, r21", cpu.r[21] = PLAYER_RECORDS);
    V60_CALL(0x103F95, 0x103F96, sub_104037);
    V60_I(0x103F96, "MOV.W #0x20B500, r21", cpu.r[21] = PLAYER_RECORDS + 0x100);
    V60_CALL(0x103F97, 0x103F98, sub_104037);
    V60_I(0x103F98, "MOV.W #0x20B600, r21", cpu.r[21] = PLAYER_RECORDS + 0x200);
    V60_CALL(0x103F99, 0x103F9A, sub_104037);
    V60_I(0x103F9A, "MOV.W #0x20B700, r21", cpu.r[21] = PLAYER_RECORDS + 0x300);
    V60_CALL(0x103F9B, 0x103F9C, sub_104037);
    V60_I(0x103F9C, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x103F9D, BE, L103F9F);
    V60_RET(0x103F9E);
L103F9F:
    V60_I(0x103F9F, "SET1 #7, game_flags", v60_set1(GAME_FLAGS, 7));
    V60_I(0x103FA0, "ADD.B #1, scene_counter", v60_add8_m(SCENE_COUNTER, 1));
    V60_I(0x103FA1, "CMP.B #120, scene_counter", v60_cmp8(mox_read8(SCENE_COUNTER), PICTURE_FRAMES));
    V60_B(0x103FA2, BNL, L103FA4);
    V60_RET(0x103FA3);
L103FA4:
    V60_I(0x103FA4, "SET1 #5, game_flags", v60_set1(GAME_FLAGS, 5));
    V60_B(0x103FA5, BNE, L103FA9);
    V60_I(0x103FA6, "MOV.B #0x80, music_request", mox_write8(MUSIC_REQUEST, PICTURE_FADE_MUSIC));
    V60_I(0x103FA7, "MOV.B #1, music_fade_step", mox_write8(MUSIC_FADE_STEP, 1));
    V60_JMP(0x103FA8, sub_101BCF);
L103FA9:
    V60_I(0x103FA9, "TEST.B transition_kind", v60_test8(mox_read8(TRANSITION_KIND)));
    V60_B(0x103FAA, BN, L103FAF);
    V60_B(0x103FAB, BNE, L103FAE);
    V60_I(0x103FAC, "TEST1 #3, frame_request_bits", v60_test1(FRAME_REQUEST_BITS, 3));
    V60_B(0x103FAD, BE, L103FAF);
L103FAE:
    V60_RET(0x103FAE);
L103FAF:
    V60_I(0x103FAF, "MOVZ.BW 0xC0001C, r0", cpu.r[0] = mox_read8(IO_CONTROL));
    V60_I(0x103FB0, "AND.B #0xFD, r0", v60_and8_r(cpu.r[0], 0xFD));
    V60_I(0x103FB1, "MOV.B r0, io_control_shadow", mox_write8(IO_CONTROL_SHADOW, uint8_t(cpu.r[0])));
    V60_I(0x103FB2, "ADD.B #1, sequence_step", v60_add8_m(SEQUENCE_STEP, 1));
    V60_I(0x103FB3, "SET1 #4, game_flags", v60_set1(GAME_FLAGS, 4));
    V60_RET(0x103FB4);
}

// A player indicator waiting for the byte its owner field points at; once
// it is not 0, the running handler from this frame on.
V60_ENTRY(sub_105054) { indicator_code(0x105054); }

// A player indicator running: at the end of each frame time the palette of
// its index and frame, then position, animation step and registration.
V60_ENTRY(sub_105063) { indicator_code(0x105063); }

// The blend weight of mixer_control from blend_pulse_table by
// frame_in_second, committed; changes r0.
V60_ENTRY(sub_105170) {
    V60_I(0x105170, "MOVZ.BW frame_in_second, r0", cpu.r[0] = mox_read8(FRAME_IN_SECOND));
    V60_I(0x105171, "AND.W #0x0E, r0", v60_and32_r(cpu.r[0], 0x0E));
    V60_I(0x105172, "SHL.W #-1, r0", v60_shl32_r(cpu.r[0], -1));
    V60_I(0x105173, "AND.H #0xF8FF, mixer_control", v60_and16_m(MIXER_CONTROL_SHADOW, 0xF8FF));
    V60_I(0x105174, "OR.H 0x105198[r0 x 2], mixer_control",
          v60_or16_mm(MIXER_CONTROL_SHADOW, BLEND_PULSE_TABLE + 2 * cpu.r[0]));
    V60_I(0x105175, "SET1 #9, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 9));
    V60_RET(0x105176);
}
