// The result scene, entries 13 and 14 of the scene table: its start, its
// script of two steps (the ranking from frame 320, the end at second 15) and
// the making of one result object per player who took part.
#include "game/scenes/result_scene.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_1305C0);  // text layer clear
V60_EXTERN(sub_132550);  // all object slots cleared
V60_EXTERN(sub_130624);  // sprite RAM set-up
V60_EXTERN(sub_1305F0);  // sprite control registers
V60_EXTERN(sub_130658);  // mixer registers and shadows
V60_EXTERN(sub_133665);  // palette slot manager reset
V60_EXTERN(sub_134C91);  // actor record, lowest first
V60_EXTERN(sub_104EF5);  // picture pair
V60_EXTERN(sub_104FCA);  // player indicators
V60_EXTERN(sub_130498);  // synchronous unpack
V60_EXTERN(sub_101B07);  // fade-in
V60_EXTERN(sub_132936);  // run every object
V60_EXTERN(sub_13295B);  // sprite list
V60_EXTERN(sub_06395A);  // ranking
V60_EXTERN(sub_0637EC);  // cleared actor_pool record
V60_EXTERN(sub_063205);  // result object set-up
V60_EXTERN(sub_0631C7);  // the result objects (below)

// The result scene's start: sound 0x90, the layers but text off, camera
// and depth origin at 0x1000, the back colour 0, game_flags bit 7 and the
// script; the resets in order; the picture pair and indicators when an actor
// record is free; the scene's sprites unpacked into the upper sprite RAM;
// the result objects; then the fade-in, whose return is the start's.
V60_ENTRY(sub_0630DC) {
    V60_I(0x0630DC, "MOV.W #0x90, r0", cpu.r[0] = RESULT_SOUND);
    V60_CALL(0x0630DD, 0x0630DE, sub_1318D7);
    V60_I(0x0630DE, "OR.H #0x2F, 0x20B002", v60_or16_m(LAYER_CONTROL_SHADOW, RESULT_LAYERS_OFF));
    V60_I(0x0630DF, "OR.W #4, frame_request_bits", v60_or32_m(FRAME_REQUEST_BITS, 4));
    V60_I(0x0630E0, "MOV.H #0x1000, camera_x", mox_write16(CAMERA_X, RESULT_CAMERA));
    V60_I(0x0630E1, "MOV.H #0x1000, camera_y", mox_write16(CAMERA_Y, RESULT_CAMERA));
    V60_I(0x0630E2, "MOV.H #0x1000, depth_origin", mox_write16(DEPTH_ORIGIN, RESULT_CAMERA));
    V60_I(0x0630E3, "MOV.H #0, 0x609C00", mox_write16(RESULT_BACK_ENTRY, 0));
    V60_I(0x0630E4, "OR.B #0x80, game_flags", v60_or8_m(GAME_FLAGS, 0x80));
    V60_I(0x0630E5, "MOV.W #0x063176, scene_script", mox_write32(SCENE_SCRIPT, RESULT_SCRIPT));
    V60_CALL(0x0630E6, 0x0630E7, sub_1305C0);
    V60_CALL(0x0630E7, 0x0630E8, sub_132550);
    V60_CALL(0x0630E8, 0x0630E9, sub_130624);
    V60_CALL(0x0630E9, 0x0630EA, sub_1305F0);
    V60_CALL(0x0630EA, 0x0630EB, sub_130658);
    V60_CALL(0x0630EB, 0x0630EC, sub_133665);
    V60_CALL(0x0630EC, 0x0630ED, sub_134C91);
    V60_B(0x0630ED, BNC, L0630F0);
    V60_CALL(0x0630EE, 0x0630EF, sub_104EF5);
    V60_CALL(0x0630EF, 0x0630F0, sub_104FCA);
L0630F0:
    V60_I(0x0630F0, "MOV.W #0x176911, r10", cpu.r[10] = RESULT_SPRITE_STREAM);
    V60_I(0x0630F1, "MOV.W #0x410000, r11", cpu.r[11] = RESULT_SPRITE_RAM);
    V60_CALL(0x0630F2, 0x0630F3, sub_130498);
    V60_CALL(0x0630F3, 0x0630F4, sub_0631C7);
    V60_JMP(0x0630F4, sub_101B07);
}

// The result scene's script: every object and the sprite list, then by
// stage_script_step (0 and 2 the ranking step, 1 the end step; any other
// value a jump past the table): from frame 320 the step moves on and the
// ranking runs, and the end step follows in that frame; at second 15 the
// scene's end, sequence_step + 1 and the empty script.
V60_ENTRY(sub_063176) {
    V60_CALL(0x063176, 0x063177, sub_132936);
    V60_CALL(0x063177, 0x063178, sub_13295B);
    V60_I(0x063178, "MOVZ.BW stage_script_step, r0", cpu.r[0] = mox_read8(STAGE_SECTION_STEP));
    V60_I(0x063179, "JMP 0x06317A[r0 x 3]",
          switch (v60_slot(0x063179, RESULT_SCRIPT_STEPS, cpu.r[0], RESULT_SCRIPT_STEP_ROWS)) {
              case 0x06317A: goto L06317A;
              case 0x06317D: goto L06317D;
              default: goto L063180;
          });
L06317A:
    V60_BR(0x06317A, L063183);
L06317D:
    V60_BR(0x06317D, L063187);
L063180:
    V60_BR(0x063180, L063183);
L063183:
    V60_I(0x063183, "CMP.H #320, frame_counter", v60_cmp16_m(FRAME_COUNTER, RESULT_RANKING_FRAME));
    V60_B(0x063184, BL, L06318C);
    V60_I(0x063185, "ADD.B #1, stage_script_step", v60_add8_m(STAGE_SECTION_STEP, 1));
    V60_CALL(0x063186, 0x063187, sub_06395A);
L063187:
    V60_I(0x063187, "CMP.B #15, second_counter", v60_cmp8_m(GAME_SECONDS, RESULT_SECONDS));
    V60_B(0x063188, BL, L06318C);
    V60_I(0x063189, "OR.B #0x10, game_flags", v60_or8_m(GAME_FLAGS, 0x10));
    V60_I(0x06318A, "ADD.B #1, sequence_step", v60_add8_m(SEQUENCE_STEP, 1));
    V60_I(0x06318B, "MOV.W #0x0631C6, scene_script", mox_write32(SCENE_SCRIPT, RESULT_SCRIPT_ENDED));
L06318C:
    V60_RET(0x06318C);
}

// The result scene's script once it has ended: nothing.
V60_ENTRY(sub_0631C6) { V60_RET(0x0631C6); }

// One result object for each of the four players who took part (lives lost,
// or else a non-zero player_active byte), counted in result_player_count
// and marked in player_record.result_entry, whatever the cabinet's number
// of players. Changes r8, r17, r19-r21 (and what the set-up and the
// handler's first frame change).
V60_ENTRY(sub_0631C7) {
    V60_I(0x0631C7, "MOV.B #0, result_player_count", mox_write8(RESULT_PLAYER_COUNT, 0));
    V60_I(0x0631C8, "MOV.W #0x20B400, r21", cpu.r[21] = PLAYER_RECORDS);
    V60_I(0x0631C9, "MOV.W #0x20AC04, r17", cpu.r[17] = PLAYER_ACTIVE);
L0631CA:
    V60_I(0x0631CA, "TEST.H 76[r21]", v60_test16(mox_read16(cpu.r[21] + PR_LIVES_LOST)));
    V60_B(0x0631CB, BNE, L0631CE);
    V60_I(0x0631CC, "TEST.B [r17]", v60_test8(mox_read8(cpu.r[17])));
    V60_B(0x0631CD, BE, L0631D3);
L0631CE:
    V60_I(0x0631CE, "ADD.B #1, result_player_count", v60_add8_m(RESULT_PLAYER_COUNT, 1));
    V60_I(0x0631CF, "MOV.B #1, 27[r21]", mox_write8(cpu.r[21] + PR_RESULT_ENTRY, 1));
    V60_CALL(0x0631D0, 0x0631D1, sub_0637EC);
    V60_I(0x0631D1, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_CALL(0x0631D2, 0x0631D3, sub_063205);
L0631D3:
    V60_I(0x0631D3, "ADD.W #256, r21", v60_add32_r(cpu.r[21], PLAYER_RECORD_SIZE));
    V60_I(0x0631D4, "ADD.W #1, r17", v60_add32_r(cpu.r[17], 1));
    V60_I(0x0631D5, "CMP.W #0x20AC08, r17", v60_cmp32(cpu.r[17], PLAYER_ACTIVE + 4));
    V60_B(0x0631D6, BL, L0631CA);
    V60_RET(0x0631D7);
}
