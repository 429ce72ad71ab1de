// The starts of the non-stage scenes 8-11: the layers hidden or shown, the
// camera at 0x1000, the scene's graphics, palettes, music and timed list,
// the object reset, the first script and the fade-in. Scene 9 also places
// its three objects (code kept among their handlers at 0x0603AC), scene 11
// its timed list by stage_word (at 0x060965, behind the layer set-up). Each
// ends in a jump whose RET returns to the game flow. Work registers r0, r1,
// r9, r10, r11 and r20 and what the routines called change.
#include "game/scenes/framework.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_060524);  // the mover's script by stage_word
V60_EXTERN(sub_0613D2);  // the timed sprite list by stage_word
V60_EXTERN(sub_061E70);  // scene 8's set-up
V60_EXTERN(sub_06092E);  // scene 11's layers
V60_EXTERN(sub_101B07);  // fade-in
V60_EXTERN(sub_10393C);  // tile bank
V60_EXTERN(sub_1305C0);  // text layer cleared
V60_EXTERN(sub_130498);  // synchronous unpack
V60_EXTERN(sub_130624);  // sprite RAM set-up
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_132585);  // full object reset
V60_EXTERN(sub_133A86);  // position from the saved position
V60_EXTERN(sub_133B2B);  // one step of the anim_script
V60_EXTERN(sub_1339E2);  // music request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// Camera x and y and the depth origin at 0x1000: three instructions.
void camera_home(uint32_t pc) {
    V60_I(pc, "MOV.H #0x1000, camera_x", mox_write16(CAMERA_X, SCENE_CAMERA));
    V60_I(pc + 1, "MOV.H #0x1000, camera_y", mox_write16(CAMERA_Y, SCENE_CAMERA));
    V60_I(pc + 2, "MOV.H #0x1000, depth_origin", mox_write16(DEPTH_ORIGIN, SCENE_CAMERA));
}

// The string move of count halfwords from palette_rom id `first` to palette
// RAM at `to` (alternate view): r9 = count, r10 = source, r11 = destination.
// Four instructions.
void copy_palettes(uint32_t pc, uint32_t count, uint16_t first, uint32_t to) {
    V60_I(pc, "MOV.W #count, r9", cpu.r[9] = count);
    V60_I(pc + 1, "MOV.W #palette_rom + 32 first, r10", cpu.r[10] = PALETTE_ROM + 32 * first);
    V60_I(pc + 2, "MOV.W #to, r11", cpu.r[11] = to);
    V60_I(pc + 3, "MOVCUH [r10], r9, [r11], r9", v60_move_string(cpu.r[10], cpu.r[9], cpu.r[11], cpu.r[9], 2, false, false));
}

}  // namespace

// Scene 9's start: every layer hidden, the camera home, music 139, the fade-in
// before the object reset, the timed sprite list; then its three objects: the
// animated object (slot 128) on its anchor with palettes 518 (slots 64-79)
// and 414, the mover (slot 129) with its script, sprite 1446 and palettes
// 534 (slots 80-95), and the mover's shadow (slot 130).
V60_ENTRY(sub_102728) {
    V60_I(0x102728, "OR.H #0x2F, layer_control", v60_or16_m(LAYER_CONTROL_SHADOW, SCENE_LAYERS_HIDDEN));
    V60_I(0x102729, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    camera_home(0x10272A);
    V60_I(0x10272D, "MOV.W #139, r0", cpu.r[0] = SCENE9_MUSIC);
    V60_CALL(0x10272E, 0x10272F, sub_1339E2);
    V60_I(0x10272F, "MOV.W #0x10277D, scene_script", mox_write32(SCENE_SCRIPT, SCENE9_SCRIPT));
    V60_CALL(0x102730, 0x102731, sub_1305C0);
    V60_CALL(0x102731, 0x102732, sub_101B07);
    V60_CALL(0x102732, 0x102733, sub_132585);
    V60_CALL(0x102733, 0x102734, sub_0613D2);
    V60_I(0x102734, "JMP 0x0603AC", {});
    // The objects' set-up, stored among their handlers.
    copy_palettes(0x0603AC, 256, SCENE9_PALETTES, SCENE9_PALETTE_RAM);
    copy_palettes(0x0603B0, 16, SCENE9_EXTRA_PALETTE, SCENE9_EXTRA_PALETTE_RAM);
    V60_I(0x0603B4, "MOV.B #1, shadow_style", mox_write8(SHADOW_STYLE, 1));
    V60_I(0x0603B5, "MOV.W #0x2050A0, r20", cpu.r[20] = SCENE_ANIMATED_OBJECT);
    V60_I(0x0603B6, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x0603B7, "MOV.W #0x0604FE, 2[r20]", mox_write32(own(OBJ_HANDLER), ANIMATED_OBJECT_HANDLER));
    V60_I(0x0603B8, "MOV.H #0x10A0, 42[r20]", mox_write16(own(OBJ_SAVED_X), ANIMATED_OBJECT_X));
    V60_I(0x0603B9, "MOV.H #0x1070, 44[r20]", mox_write16(own(OBJ_SAVED_DEPTH), ANIMATED_OBJECT_DEPTH));
    V60_I(0x0603BA, "MOV.H #0x1000, 46[r20]", mox_write16(own(OBJ_SAVED_HEIGHT), ANIMATED_OBJECT_HEIGHT));
    V60_I(0x0603BB, "MOV.W #0x060888, 52[r20]", mox_write32(own(OBJ_ANIM), ANIMATED_OBJECT_ANIM));
    V60_I(0x0603BC, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x0603BD, "MOV.B #64, 24[r20]", mox_write8(own(OBJ_PALETTE_SLOT), SCENE9_SLOT));
    V60_I(0x0603BE, "MOV.B #64, 144[r20]", mox_write8(own(OBJ_PART2_PALETTE_SLOT), SCENE9_SLOT));
    V60_CALL(0x0603BF, 0x0603C0, sub_133A86);
    V60_CALL(0x0603C0, 0x0603C1, sub_133B2B);
    V60_I(0x0603C1, "ADD.W #160, r20", v60_add32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    V60_I(0x0603C2, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x0603C3, "MOV.W #0x06053F, 2[r20]", mox_write32(own(OBJ_HANDLER), MOVER_HANDLER));
    V60_CALL(0x0603C4, 0x0603C5, sub_060524);
    V60_I(0x0603C5, "MOV.H #0x10B0, 32[r20]", mox_write16(own(OBJ_X_INT), MOVER_X));
    V60_I(0x0603C6, "MOV.H #0x1100, 36[r20]", mox_write16(own(OBJ_DEPTH_INT), MOVER_DEPTH));
    V60_I(0x0603C7, "MOV.H #0x0FE0, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), MOVER_HEIGHT));
    V60_I(0x0603C8, "MOV.W #sprite_frame_table + 16 x 1446, 6[r20]",
          mox_write32(own(OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * MOVER_SPRITE));
    copy_palettes(0x0603C9, 256, MOVER_PALETTES, MOVER_PALETTE_RAM);
    V60_I(0x0603CD, "MOV.B #80, 24[r20]", mox_write8(own(OBJ_PALETTE_SLOT), MOVER_SLOT));
    V60_I(0x0603CE, "MOV.B #80, 144[r20]", mox_write8(own(OBJ_PART2_PALETTE_SLOT), MOVER_SLOT));
    V60_I(0x0603CF, "ADD.W #160, r20", v60_add32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    V60_I(0x0603D0, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x0603D1, "MOV.W #0x060789, 2[r20]", mox_write32(own(OBJ_HANDLER), MOVER_SHADOW_HANDLER));
    V60_I(0x0603D2, "MOV.B #9, 25[r20]", mox_write8(own(OBJ_DRAW_KIND), MOVER_SHADOW_DRAW_KIND));
    V60_I(0x0603D3, "MOV.W #sprite_frame_table + 16 x 1447, 6[r20]",
          mox_write32(own(OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * MOVER_SHADOW_SPRITE));
    V60_I(0x0603D4, "MOV.H -128[r20], 32[r20]", v60_move16(own(OBJ_X_INT), cpu.r[20] - 128));
    V60_I(0x0603D5, "MOV.H -124[r20], 36[r20]", v60_move16(own(OBJ_DEPTH_INT), cpu.r[20] - 124));
    V60_I(0x0603D6, "MOV.H #0x1000, 40[r20]", mox_write16(own(OBJ_HEIGHT_INT), MOVER_SHADOW_HEIGHT));
    V60_RET(0x0603D7);
}

// Scene 8's start: game_flags bit 7, tilemap 0 and the text shown, the first
// script, the text layer, sprite RAM and objects reset, the scene's set-up
// (camera included); then the fade-in.
V60_ENTRY(sub_10281C) {
    V60_I(0x10281C, "OR.B #0x80, game_flags", v60_or8_m(GAME_FLAGS, 0x80));
    V60_I(0x10281D, "MOV.H #0x2E, layer_control", mox_write16(LAYER_CONTROL_SHADOW, SCENE8_LAYERS));
    V60_I(0x10281E, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_I(0x10281F, "MOV.W #0x102858, scene_script", mox_write32(SCENE_SCRIPT, SCENE8_SCRIPT));
    V60_CALL(0x102820, 0x102821, sub_1305C0);
    V60_CALL(0x102821, 0x102822, sub_130624);
    V60_CALL(0x102822, 0x102823, sub_132585);
    V60_CALL(0x102823, 0x102824, sub_061E70);
    V60_JMP(0x102824, sub_101B07);
}

// Scene 10's start: player_entry_kind 1, every layer hidden, sound code 0,
// the camera home, the first script, effect_index = stage_word's high byte;
// the stream at 0x174F60 unpacked into sprite RAM from 0x410000 at once,
// then the object reset, the timed sprite list and the fade-in.
V60_ENTRY(sub_10288A) {
    V60_I(0x10288A, "MOV.B #1, player_entry_kind", mox_write8(flow::PLAYER_ENTRY_KIND, 1));
    V60_I(0x10288B, "OR.H #0x2F, layer_control", v60_or16_m(LAYER_CONTROL_SHADOW, SCENE_LAYERS_HIDDEN));
    V60_I(0x10288C, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_I(0x10288D, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_CALL(0x10288E, 0x10288F, sub_1318D7);
    camera_home(0x10288F);
    V60_I(0x102892, "MOV.W #0x102905, scene_script", mox_write32(SCENE_SCRIPT, SCENE10_SCRIPT));
    V60_I(0x102893, "MOV.B stage_word + 1, effect_index", v60_move8(EFFECT_INDEX, STAGE_WORD + 1));
    V60_CALL(0x102894, 0x102895, sub_1305C0);
    V60_CALL(0x102895, 0x102896, sub_130624);
    V60_I(0x102896, "MOV.W #0x410000, r11", cpu.r[11] = SCENE10_STREAM_TO);
    V60_I(0x102897, "MOV.W #0x174F60, r10", cpu.r[10] = SCENE10_STREAM);
    V60_CALL(0x102898, 0x102899, sub_130498);
    V60_CALL(0x102899, 0x10289A, sub_132585);
    V60_CALL(0x10289A, 0x10289B, sub_0613D2);
    V60_JMP(0x10289B, sub_101B07);
}

// Scene 11's start: palette animation idle, tile bank 0, tilemaps 0-1 and the
// text shown, the camera home, the layer set-up, the palette list and the
// job list, the variant's music code (stored and sent), the first script, the
// text layer, sprite RAM, objects, the fade-in; then the variant's timed
// list. The variant is stage_word's low bits less 1, unchecked.
V60_ENTRY(sub_1029BD) {
    V60_I(0x1029BD, "MOV.W #0, palette_animation", mox_write32(PALETTE_ANIMATION, 0));
    V60_I(0x1029BE, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_CALL(0x1029BF, 0x1029C0, sub_10393C);
    V60_I(0x1029C0, "MOV.H #0x2C, layer_control", mox_write16(LAYER_CONTROL_SHADOW, SCENE11_LAYERS));
    V60_I(0x1029C1, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    camera_home(0x1029C2);
    V60_CALL(0x1029C5, 0x1029C6, sub_06092E);
    V60_I(0x1029C6, "MOV.W #0x15C870, palette_list_request", mox_write32(PALETTE_LIST_REQUEST, SCENE8_PALETTE_LIST));
    V60_I(0x1029C7, "MOV.W #0x15011C, unpack_job_list", mox_write32(UNPACK_JOB_LIST, SCENE11_JOB_LIST));
    V60_I(0x1029C8, "MOV.W #0x150154, unpack_source_base", mox_write32(UNPACK_SOURCE_BASE, SCENE11_JOB_SOURCE));
    V60_I(0x1029C9, "MOV.B stage_word, r0", v60_set8(cpu.r[0], mox_read8(STAGE_WORD)));
    V60_I(0x1029CA, "AND.B #7, r0", v60_and8_r(cpu.r[0], 7));
    V60_I(0x1029CB, "SUB.B #1, r0", v60_sub8_r(cpu.r[0], 1));
    V60_I(0x1029CC, "MOVZ.BW r0, r0", cpu.r[0] &= 0xFF);
    V60_I(0x1029CD, "MOVZ.BW 0x102B24[r0], r0", cpu.r[0] = mox_read8(SCENE11_MUSIC_CODES + cpu.r[0]));
    V60_I(0x1029CE, "MOV.B r0, music_request", mox_write8(MUSIC_REQUEST, uint8_t(cpu.r[0])));
    V60_CALL(0x1029CF, 0x1029D0, sub_1318D7);
    V60_I(0x1029D0, "MOV.W #0x102A54, scene_script", mox_write32(SCENE_SCRIPT, SCENE11_SCRIPT));
    V60_CALL(0x1029D1, 0x1029D2, sub_1305C0);
    V60_CALL(0x1029D2, 0x1029D3, sub_130624);
    V60_CALL(0x1029D3, 0x1029D4, sub_132585);
    V60_CALL(0x1029D4, 0x1029D5, sub_101B07);
    V60_I(0x1029D5, "JMP 0x060965", {});
    // The timed list of the variant, stored behind the layer set-up.
    V60_I(0x060965, "MOVZ.HW stage_word, r0", cpu.r[0] = mox_read16(STAGE_WORD));
    V60_I(0x060966, "AND.W #0xF, r0", v60_and32_r(cpu.r[0], 0xF));
    V60_I(0x060967, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_I(0x060968, "MOV.W 0x06113A[r0 x 4], trigger_list_pointer",
          v60_move32(TRIGGER_LIST_POINTER, (SCENE11_TRIGGER_LISTS + 4 * cpu.r[0]) & 0xFFFFFF));
    V60_RET(0x060969);
}
