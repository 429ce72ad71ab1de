// The stage set-up: by stage_number, the stage's frame script, its fixed
// objects, its layer priorities, blending and sprite grouping, the extra
// clipped tilemap of stages 5 and 10 and the stage flags. The allocation
// loops, the stage-3 and stage-7 objects and the window tails are code of
// this routine that lies beside the routines it uses.
#include "game/scenes/stage_setup.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_067070);  // stage prop
V60_EXTERN(sub_0670D8);  // stage prop of kind r8
V60_EXTERN(sub_067E4A);  // seven small objects
V60_EXTERN(sub_068A3D);  // a table of object rows
V60_EXTERN(sub_06980C);  // small-pool allocator
V60_EXTERN(sub_0699AE);  // stage-9 object of row r8
V60_EXTERN(sub_069CC4);  // stage-10 object
V60_EXTERN(sub_069F16);  // stage-11 layer-bound objects
V60_EXTERN(sub_069F5F);  // stage-21 layer-bound object every 224 calls
V60_EXTERN(sub_06A76E);  // fifteen small objects
V60_EXTERN(sub_06AAC1);  // stage-15 object at x r18
V60_EXTERN(sub_06ABD8);  // five small objects
V60_EXTERN(sub_06B257);  // stage-19 object
V60_EXTERN(sub_06B31D);  // stage-6 object
V60_EXTERN(sub_06B593);  // eight small objects
V60_EXTERN(sub_0613D2);  // the timed sprite list of stage_word
V60_EXTERN(sub_103AE8);  // the palette upload queue from the slots in use
V60_EXTERN(sub_103E65);  // tile page 32 all cell 1
V60_EXTERN(sub_104EF5);  // the picture pair
V60_EXTERN(sub_104FCA);  // the four player indicators
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_133A26);  // sprite frame and body box
V60_EXTERN(sub_133B17);  // animation step
V60_EXTERN(sub_1336E5);  // palette slot of palette_id
V60_EXTERN(sub_1336F1);  // palette slot of r0
V60_EXTERN(sub_134C91);  // actor-record allocator
V60_EXTERN(sub_135998);  // span window

namespace {

// The priority nibble of tilemap n's mixer_layer_control shadow: two
// instructions from pc.
void priority(uint32_t pc, uint32_t n, uint16_t p) {
    V60_I(pc, "AND.H #0xFFF0, mixer_layer_control", v60_and16_m(MIXER_LAYER_CONTROL + 2 * n, 0xFFF0));
    V60_I(pc + 1, "OR.H #p, mixer_layer_control", v60_or16_m(MIXER_LAYER_CONTROL + 2 * n, p));
}

// Bits 8-11 of the mixer_control shadow: two instructions from pc.
void blend_bits(uint32_t pc, uint8_t bits) {
    V60_I(pc, "AND.H #0xF0FF, mixer_control", v60_and16_m(MIXER_CONTROL_SHADOW, 0xF0FF));
    V60_I(pc + 1, "OR.B #bits, mixer_control + 1", v60_or8_m(MIXER_CONTROL_SHADOW + 1, bits));
}

void commit_mixer(uint32_t pc) { V60_I(pc, "SET1 #9, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 9)); }
void commit_video(uint32_t pc) { V60_I(pc, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2)); }
void flag_event(uint32_t pc) { V60_I(pc, "SET1 #7, stage_event_flags", v60_set1(STAGE_EVENT_FLAGS, 7)); }
void flag_walk(uint32_t pc) { V60_I(pc, "SET1 #7, game_flags", v60_set1(GAME_FLAGS, 7)); }
void script(uint32_t pc, uint32_t routine) {
    V60_I(pc, "MOV.W #routine, scene_script", mox_write32(SCENE_SCRIPT, routine));
}
void sprite_control(uint32_t pc, uint16_t value) {
    V60_I(pc, "MOV.H #value, mixer_sprite_control", mox_write16(MIXER_SPRITE_CONTROL, value));
}

// Stages 31 and 32 alike up to their scripts: ten instructions from pc.
void stage31_shadows(uint32_t pc) {
    flag_walk(pc);
    V60_I(pc + 1, "MOV.B #7, actor_scene_mode", mox_write8(ACTOR_SCENE_MODE, 7));
    V60_I(pc + 2, "MOV.B #1, section_state", mox_write8(SECTION_STATE, 1));
    priority(pc + 3, 0, 4);
    priority(pc + 5, 1, 2);
    priority(pc + 7, 3, 10);
    commit_mixer(pc + 9);
    flag_event(pc + 10);
}

// The set-up's code from `entry`: the set-up itself (0x103988) or a slot of
// stage_setup_table (its BR, then the stage's case).
void setup_code(uint32_t entry) {
    switch (entry) {
    case 0x103988: goto L103988;
    case 0x1051A8: V60_I(0x1051A8, "BR 1039A4", {}); goto L1039A4;
    case 0x1051AB: V60_I(0x1051AB, "BR 1039CA", {}); goto L1039CA;
    case 0x1051AE: V60_I(0x1051AE, "BR 103D09", {}); goto L103D09;
    case 0x1051B1: V60_I(0x1051B1, "BR 103A0B", {}); goto L103A0B;
    case 0x1051B4: V60_I(0x1051B4, "BR 103D09", {}); goto L103D09;
    case 0x1051B7: V60_I(0x1051B7, "BR 103A36", {}); goto L103A36;
    case 0x1051BA: V60_I(0x1051BA, "BR 103A7C", {}); goto L103A7C;
    case 0x1051BD: V60_I(0x1051BD, "BR 103B44", {}); goto L103B44;
    case 0x1051C0: V60_I(0x1051C0, "BR 103B62", {}); goto L103B62;
    case 0x1051C3: V60_I(0x1051C3, "BR 103BB3", {}); goto L103BB3;
    case 0x1051C6: V60_I(0x1051C6, "BR 103C02", {}); goto L103C02;
    case 0x1051C9: V60_I(0x1051C9, "BR 103C41", {}); goto L103C41;
    case 0x1051CC: V60_I(0x1051CC, "BR 103C79", {}); goto L103C79;
    case 0x1051CF: V60_I(0x1051CF, "BR 103D09", {}); goto L103D09;
    case 0x1051D2: V60_I(0x1051D2, "BR 103CA6", {}); goto L103CA6;
    case 0x1051D5: V60_I(0x1051D5, "BR 103CB7", {}); goto L103CB7;
    case 0x1051D8: V60_I(0x1051D8, "BR 103CD4", {}); goto L103CD4;
    case 0x1051DB: V60_I(0x1051DB, "BR 1039A4", {}); goto L1039A4;
    case 0x1051DE: V60_I(0x1051DE, "BR 103D09", {}); goto L103D09;
    case 0x1051E1: V60_I(0x1051E1, "BR 103D14", {}); goto L103D14;
    case 0x1051E4: V60_I(0x1051E4, "BR 103D09", {}); goto L103D09;
    case 0x1051E7: V60_I(0x1051E7, "BR 103D2C", {}); goto L103D2C;
    case 0x1051EA: V60_I(0x1051EA, "BR 103B2D", {}); goto L103B2D;
    case 0x1051ED: V60_I(0x1051ED, "BR 103D76", {}); goto L103D76;
    case 0x1051F0: V60_I(0x1051F0, "BR 103E80", {}); goto L103E80;
    case 0x1051F3: V60_I(0x1051F3, "BR 103E80", {}); goto L103E80;
    case 0x1051F6: V60_I(0x1051F6, "BR 103E92", {}); goto L103E92;
    case 0x1051F9: V60_I(0x1051F9, "BR 103E80", {}); goto L103E80;
    case 0x1051FC: V60_I(0x1051FC, "BR 103F1F", {}); goto L103F1F;
    case 0x1051FF: V60_I(0x1051FF, "BR 103F69", {}); goto L103F69;
    case 0x105202: V60_I(0x105202, "BR 103D09", {}); goto L103D09;
    case 0x105205: V60_I(0x105205, "BR 103DA2", {}); goto L103DA2;
    case 0x105208: V60_I(0x105208, "BR 103E02", {}); goto L103E02;
    case 0x10520B: V60_I(0x10520B, "BR 103D09", {}); goto L103D09;
    default: return;
    }
L103988:
    V60_I(0x103988, "CLR1 #7, game_flags", v60_clr1(GAME_FLAGS, 7));
    V60_I(0x103989, "MOV.B #0, stage_script_step", mox_write8(STAGE_SECTION_STEP, 0));
    V60_I(0x10398A, "MOVZ.BW stage_number, r0", cpu.r[0] = mox_read8(STAGE_NUMBER));
    V60_JMP_AT(0x10398B, v60_slot(0x10398B, STAGE_SETUP_TABLE, cpu.r[0], STAGE_SETUP_SLOTS));
    return;

    // Stages 0 and 17: the picture pair in an actor record and the four
    // player indicators.
L1039A4:
    V60_I(0x1039A4, "MOV.B #140, music_request", mox_write8(MUSIC_REQUEST, PICTURE_MUSIC));
    V60_I(0x1039A5, "MOV.B #1, music_request_fade", mox_write8(MUSIC_REQUEST_FADE, 1));
    script(0x1039A6, PICTURE_SCRIPT);
    V60_CALL(0x1039A7, 0x1039A8, sub_134C91);
    V60_B(0x1039A8, BC, L1039AA);
    V60_RET(0x1039A9);
L1039AA:
    V60_CALL(0x1039AA, 0x1039AB, sub_104EF5);
    V60_CALL(0x1039AB, 0x1039AC, sub_104FCA);
    V60_RET(0x1039AC);

    // Stage 1: seventeen props written straight into slots 128-144.
L1039CA:
    script(0x1039CA, 0x104042);
    V60_I(0x1039CB, "MOV.W #0x2050A0, r20", cpu.r[20] = STAGE1_PROPS);
    V60_CALL(0x1039CC, 0x1039CD, sub_067070);
    V60_I(0x1039CD, "MOV.W #16, r8", cpu.r[8] = 16);  // slot 129 gets 16, slot 144 gets 1
L1039CE:
    V60_I(0x1039CE, "ADD.W #160, r20", v60_add32_r(cpu.r[20], OBJECT_SLOT_SIZE));
    V60_CALL(0x1039CF, 0x1039D0, sub_0670D8);
    V60_I(0x1039D0, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
    V60_B(0x1039D1, BNE, L1039CE);
    V60_I(0x1039D2, "MOV.B #10, effect_timer", mox_write8(EFFECT_TIMER, 10));
    V60_I(0x1039D3, "MOV.B #1, effect_index", mox_write8(EFFECT_INDEX, 1));
    flag_event(0x1039D4);
    V60_RET(0x1039D5);

    // Stage 3: sprite grouping, the event flag and the stage-3 object.
L103A0B:
    sprite_control(0x103A0B, 0x844E);
    commit_mixer(0x103A0C);
    flag_event(0x103A0D);
    V60_I(0x103A0E, "MOV.B #0, stage_script_step", mox_write8(STAGE_SECTION_STEP, 0));
    script(0x103A0F, 0x1040F9);
    V60_I(0x103A10, "BR 0688C1", {});
    goto L0688C1;

    // Stage 5: tilemap 3's pages, tilemap 2 on top and clipped.
L103A36:
    V60_I(0x103A36, "MOV.W 0x10520E, 0x20B04C", v60_move32(LAYER3_PAGES, STAGE5_LAYER3_PAGES));
    commit_video(0x103A37);
    priority(0x103A38, 2, 12);
    commit_mixer(0x103A3A);
    script(0x103A3B, 0x1041A6);
    V60_I(0x103A3C, "MOV.B #0, effect_index", mox_write8(EFFECT_INDEX, 0));
    V60_CALL(0x103A3D, 0x103A3E, sub_067E4A);
    V60_CALL(0x103A3E, 0x103A3F, sub_06B593);
    V60_I(0x103A3F, "BR 136504", {});
    goto L136504;

    // Stage 6: tilemap 3's pages, blending, the span window, the palettes in
    // use uploaded again.
L103A7C:
    V60_CALL(0x103A7C, 0x103A7D, sub_06B31D);
    V60_I(0x103A7D, "MOV.W 0x10522E, 0x20B04C", v60_move32(LAYER3_PAGES, STAGE6_LAYER3_PAGES));
    commit_video(0x103A7E);
    blend_bits(0x103A7F, 0xF);
    V60_I(0x103A81, "MOV.H #0x4400, 0x20B132", mox_write16(MIXER_BLEND0_CONTROL, 0x4400));
    V60_I(0x103A82, "MOV.H #0x4400, 0x20B134", mox_write16(MIXER_BLEND1_CONTROL, 0x4400));
    V60_I(0x103A83, "MOV.H #0x5199, 0x20B138", mox_write16(MIXER_BLEND3_CONTROL, 0x5199));
    sprite_control(0x103A84, 0x924E);
    commit_mixer(0x103A85);
    script(0x103A86, 0x104339);
    V60_I(0x103A87, "MOV.B #125, effect_timer", mox_write8(EFFECT_TIMER, 125));
    V60_I(0x103A88, "MOV.W #0x209F60, r20", cpu.r[20] = SPAN_WINDOW);
    V60_CALL(0x103A89, 0x103A8A, sub_135998);
    V60_CALL(0x103A8A, 0x103A8B, sub_103AE8);
    V60_RET(0x103A8B);

    // Stage 22.
L103B2D:
    flag_walk(0x103B2D);
    script(0x103B2E, 0x104A44);
    V60_I(0x103B2F, "MOV.H #0, auto_scroll_speed", mox_write16(AUTO_SCROLL_SPEED, 0));
    V60_RET(0x103B30);

    // Stage 7: sprite grouping and the stage-7 object.
L103B44:
    sprite_control(0x103B44, 0x844E);
    commit_mixer(0x103B45);
    script(0x103B46, 0x1044A7);
    V60_I(0x103B47, "BR 06958B", {});
    goto L06958B;

    // Stage 8: blending, the event flag and the object group.
L103B62:
    priority(0x103B62, 3, 10);
    V60_I(0x103B64, "MOV.H #0x4400, 0x20B132", mox_write16(MIXER_BLEND0_CONTROL, 0x4400));
    V60_I(0x103B65, "MOV.H #0x5099, 0x20B138", mox_write16(MIXER_BLEND3_CONTROL, 0x5099));
    blend_bits(0x103B66, 0xB);
    commit_mixer(0x103B68);
    flag_event(0x103B69);
    V60_I(0x103B6A, "MOV.B #0, stage_script_step", mox_write8(STAGE_SECTION_STEP, 0));
    script(0x103B6B, 0x104528);
    V60_I(0x103B6C, "MOV.W #0x068C48, r15", cpu.r[15] = STAGE_OBJECT_GROUP_8);
    V60_I(0x103B6D, "MOV.W #3, r18", cpu.r[18] = STAGE_OBJECT_GROUP_8_ROWS);
    V60_JMP(0x103B6E, sub_068A3D);

    // Stage 9: the first actor record a still object, three small objects.
L103BB3:
    sprite_control(0x103BB3, 0x864E);
    priority(0x103BB4, 1, 4);
    priority(0x103BB6, 2, 2);
    commit_mixer(0x103BB8);
    script(0x103BB9, 0x104650);
    V60_I(0x103BBA, "MOV.H #0x8000, 0x2005A0", mox_write16(ACTOR_FIRST + OBJ_FLAGS, 0x8000));
    V60_I(0x103BBB, "MOV.W #0x103C01, 0x2005A2", mox_write32(ACTOR_FIRST + OBJ_HANDLER, 0x103C01));
    V60_I(0x103BBC, "MOV.B #1, shadow_style", mox_write8(SHADOW_STYLE, 1));
    V60_I(0x103BBD, "BR 069994", {});
    goto L069994;

    // Stage 10: tilemap 3 clipped.
L103C02:
    priority(0x103C02, 1, 4);
    priority(0x103C04, 2, 2);
    commit_mixer(0x103C06);
    script(0x103C07, 0x1047E3);
    flag_event(0x103C08);
    V60_CALL(0x103C09, 0x103C0A, sub_069CC4);
    V60_I(0x103C0A, "BR 13653C", {});
    goto L13653C;

    // Stage 11: the layer-bound objects and stage_object_inits_a.
L103C41:
    priority(0x103C41, 1, 4);
    priority(0x103C43, 2, 2);
    commit_mixer(0x103C45);
    script(0x103C46, 0x1048E2);
    V60_CALL(0x103C47, 0x103C48, sub_069F16);
    V60_I(0x103C48, "BR 06A376", {});
    goto L06A376;

    // Stage 12.
L103C79:
    priority(0x103C79, 1, 2);
    priority(0x103C7B, 2, 2);
    commit_mixer(0x103C7D);
    script(0x103C7E, 0x10496A);
    V60_RET(0x103C7F);

    // Stage 14.
L103CA6:
    V60_CALL(0x103CA6, 0x103CA7, sub_06A76E);
    script(0x103CA7, 0x1040C5);
    V60_RET(0x103CA8);

    // Stage 15: eight objects along x.
L103CB7:
    V60_I(0x103CB7, "MOV.B #0, effect_index", mox_write8(EFFECT_INDEX, 0));
    flag_event(0x103CB8);
    script(0x103CB9, 0x1049C0);
    V60_I(0x103CBA, "BR 06AAA2", {});
    goto L06AAA2;

    // Stage 16.
L103CD4:
    sprite_control(0x103CD4, 0x864E);
    priority(0x103CD5, 1, 2);
    priority(0x103CD7, 2, 2);
    commit_mixer(0x103CD9);
    script(0x103CDA, 0x10496A);
    V60_RET(0x103CDB);

    // Stages 2, 4, 13, 18, 20, 30 and 33: the script alone.
L103D09:
    script(0x103D09, 0x1040C5);
    V60_RET(0x103D0A);

    // Stage 19.
L103D14:
    V60_CALL(0x103D14, 0x103D15, sub_06B257);
    flag_event(0x103D15);
    script(0x103D16, 0x104AEA);
    V60_RET(0x103D17);

    // Stage 21: the auto-scroll to the left and the first layer-bound object.
L103D2C:
    priority(0x103D2C, 1, 4);
    priority(0x103D2E, 2, 2);
    commit_mixer(0x103D30);
    V60_I(0x103D31, "MOV.H #0xFF00, auto_scroll_speed", mox_write16(AUTO_SCROLL_SPEED, 0xFF00));
    script(0x103D32, 0x104B63);
    V60_I(0x103D33, "MOV.B #1, effect_index", mox_write8(EFFECT_INDEX, 1));
    V60_I(0x103D34, "MOV.B #0x8E, r0", v60_set8(cpu.r[0], 0x8E));
    V60_CALL(0x103D35, 0x103D36, sub_1318D7);
    V60_JMP(0x103D36, sub_069F5F);

    // Stage 23: stage_object_inits_b.
L103D76:
    sprite_control(0x103D76, 0x824E);
    priority(0x103D77, 1, 2);
    commit_mixer(0x103D79);
    script(0x103D7A, 0x104C3D);
    V60_I(0x103D7B, "BR 070960", {});
    goto L070960;

    // Stage 31: the timed sprite list and stage_object_inits_b.
L103DA2:
    stage31_shadows(0x103DA2);
    script(0x103DAD, 0x104C71);
    V60_CALL(0x103DAE, 0x103DAF, sub_0613D2);
    V60_I(0x103DAF, "BR 070960", {});
    goto L070960;

    // Stage 32: tile page 32, five small objects and stage_object_inits_b.
L103E02:
    stage31_shadows(0x103E02);
    script(0x103E0D, 0x104CE4);
    V60_CALL(0x103E0E, 0x103E0F, sub_103E65);
    V60_CALL(0x103E0F, 0x103E10, sub_06ABD8);
    V60_I(0x103E10, "BR 070960", {});
    goto L070960;

    // Stages 24, 25 and 27.
L103E80:
    flag_walk(0x103E80);
    script(0x103E81, 0x104E55);
    V60_RET(0x103E82);

    // Stage 26: the span window fully on, tilemap 3 on page 0x36 with row
    // scroll, blending.
L103E92:
    flag_walk(0x103E92);
    V60_I(0x103E93, "MOV.W #0x209F60, r20", cpu.r[20] = SPAN_WINDOW);
    V60_CALL(0x103E94, 0x103E95, sub_135998);
    V60_I(0x103E95, "MOV.B #7, 60[r20]", mox_write8(cpu.r[20] + SPAN_SHAPE, 7));
    V60_I(0x103E96, "MOV.B #2, 62[r20]", mox_write8(cpu.r[20] + SPAN_STATE, 2));
    V60_I(0x103E97, "MOV.B #1, 127[r20]", mox_write8(cpu.r[20] + SPAN_REQUEST_SEEN, 1));
    V60_I(0x103E98, "MOV.B #1, 126[r20]", mox_write8(cpu.r[20] + SPAN_REQUEST, 1));
    script(0x103E99, 0x104E55);
    V60_I(0x103E9A, "MOV.W #0x36363636, 0x20B04C", mox_write32(LAYER3_PAGES, STAGE26_LAYER3_PAGES));
    V60_I(0x103E9B, "MOV.H #0xDC33, 0x20B004", mox_write16(ROW_SCROLL_CONTROL_SHADOW, 0xDC33));
    V60_I(0x103E9C, "MOV.H #0xC000, 0x20B006", mox_write16(CLIP_SELECT_SHADOW, 0xC000));
    commit_video(0x103E9D);
    priority(0x103E9E, 3, 10);
    V60_I(0x103EA0, "MOV.H #0x4400, 0x20B132", mox_write16(MIXER_BLEND0_CONTROL, 0x4400));
    V60_I(0x103EA1, "MOV.H #0x5099, 0x20B138", mox_write16(MIXER_BLEND3_CONTROL, 0x5099));
    sprite_control(0x103EA2, 0x924E);
    blend_bits(0x103EA3, 0xB);
    commit_mixer(0x103EA5);
    V60_RET(0x103EA6);

    // Stage 28: the auto-scroll to the right.
L103F1F:
    flag_walk(0x103F1F);
    V60_I(0x103F20, "MOV.H #4160, depth_origin", mox_write16(DEPTH_ORIGIN, 4160));
    priority(0x103F21, 1, 4);
    priority(0x103F23, 2, 2);
    commit_mixer(0x103F25);
    V60_I(0x103F26, "MOV.H #1024, auto_scroll_speed", mox_write16(AUTO_SCROLL_SPEED, 1024));
    V60_I(0x103F27, "MOV.B #7, scroll_mode", mox_write8(SCROLL_MODE, 7));
    script(0x103F28, 0x104E83);
    V60_RET(0x103F29);

    // Stage 29.
L103F69:
    flag_walk(0x103F69);
    V60_I(0x103F6A, "MOV.H #4160, depth_origin", mox_write16(DEPTH_ORIGIN, 4160));
    V60_I(0x103F6B, "MOV.B #5, scroll_mode", mox_write8(SCROLL_MODE, 5));
    script(0x103F6C, 0x104E55);
    V60_RET(0x103F6D);

    // ---- code of the set-up lying beside the stage objects
    // The stage-3 object.
L0688C1:
    V60_CALL(0x0688C1, 0x0688C2, sub_06980C);
    V60_B(0x0688C2, BC, L0688C4);
    V60_RET(0x0688C3);
L0688C4:
    V60_I(0x0688C4, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_I(0x0688C5, "MOV.B #1, shadow_style", mox_write8(SHADOW_STYLE, 1));
    V60_I(0x0688C6, "MOV.H #0x8000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000));
    V60_I(0x0688C7, "MOV.W #0x068950, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, STAGE3_OBJECT_HANDLER));
    V60_I(0x0688C8, "MOV.W #0x068998, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, STAGE3_OBJECT_ANIM));
    V60_I(0x0688C9, "MOV.B #0, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_I(0x0688CA, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(0x0688CB, "MOV.H #4448, 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, STAGE3_OBJECT_X));
    V60_I(0x0688CC, "MOV.H #4272, 36[r20]", mox_write16(cpu.r[20] + OBJ_DEPTH_INT, STAGE3_OBJECT_DEPTH));
    V60_I(0x0688CD, "MOV.H #4112, 40[r20]", mox_write16(cpu.r[20] + OBJ_HEIGHT_INT, STAGE3_OBJECT_HEIGHT));
    V60_I(0x0688CE, "MOV.H #256, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, STAGE3_OBJECT_PALETTE));
    V60_CALL(0x0688CF, 0x0688D0, sub_1336E5);
    V60_I(0x0688D0, "MOV.H #257, 140[r20]", mox_write16(cpu.r[20] + OBJ_PART2_PALETTE_ID, STAGE3_OBJECT_PALETTE_2));
    V60_I(0x0688D1, "MOV.W #257, r0", cpu.r[0] = STAGE3_OBJECT_PALETTE_2);
    V60_CALL(0x0688D2, 0x0688D3, sub_1336F1);
    V60_I(0x0688D3, "MOV.B r0, 144[r20]", mox_write8(cpu.r[20] + OBJ_PART2_PALETTE_SLOT, uint8_t(cpu.r[0])));
    V60_CALL(0x0688D4, 0x0688D5, sub_133B17);
    V60_JMP(0x0688D5, sub_133A26);

    // Stage 9's three objects, r8 = 3, 2, 1.
L069994:
    V60_I(0x069994, "MOV.W #3, r8", cpu.r[8] = 3);
L069995:
    V60_CALL(0x069995, 0x069996, sub_06980C);
    V60_B(0x069996, BC, L069998);
    V60_RET(0x069997);
L069998:
    V60_I(0x069998, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_CALL(0x069999, 0x06999A, sub_0699AE);
    V60_I(0x06999A, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
    V60_B(0x06999B, BNE, L069995);
    V60_RET(0x06999C);

    // The six objects of stage_object_inits_a, entry 5 first.
L06A376:
    V60_I(0x06A376, "MOV.W #6, r8", cpu.r[8] = STAGE_OBJECT_INITS);
L06A377:
    V60_CALL(0x06A377, 0x06A378, sub_06980C);
    V60_B(0x06A378, BC, L06A37A);
    V60_RET(0x06A379);
L06A37A:
    V60_I(0x06A37A, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_I(0x06A37B, "MOV.W 0x06A4B8[r8 x 4], r10", cpu.r[10] = mox_read32(STAGE_OBJECT_INITS_A - 4 + 4 * cpu.r[8]));
    V60_CALL_AT(0x06A37C, 0x06A37D, cpu.r[10]);
    V60_I(0x06A37D, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
    V60_B(0x06A37E, BNE, L06A377);
    V60_RET(0x06A37F);

    // Stage 15's objects from x 0x1020 in steps of 64 while x <= 0x1200.
L06AAA2:
    V60_I(0x06AAA2, "MOV.W #0x1020, r18", cpu.r[18] = STAGE15_FIRST_X);
L06AAA3:
    V60_CALL(0x06AAA3, 0x06AAA4, sub_06980C);
    V60_B(0x06AAA4, BC, L06AAA6);
    V60_RET(0x06AAA5);
L06AAA6:
    V60_I(0x06AAA6, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_CALL(0x06AAA7, 0x06AAA8, sub_06AAC1);
    V60_I(0x06AAA8, "ADD.W #64, r18", v60_add32_r(cpu.r[18], STAGE15_X_STEP));
    V60_I(0x06AAA9, "CMP.H #0x1200, r18", v60_cmp16(uint16_t(cpu.r[18]), STAGE15_LAST_X));
    V60_B(0x06AAAA, BLE, L06AAA3);
    V60_RET(0x06AAAB);

    // The stage-7 object.
L06958B:
    V60_CALL(0x06958B, 0x06958C, sub_06980C);
    V60_B(0x06958C, BC, L06958E);
    V60_RET(0x06958D);
L06958E:
    V60_I(0x06958E, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_I(0x06958F, "MOV.H #0x8200, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8200));
    V60_I(0x069590, "MOV.W #0x0695EF, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, STAGE7_OBJECT_HANDLER));
    V60_I(0x069591, "MOV.B #0, 25[r20]", mox_write8(cpu.r[20] + OBJ_DRAW_KIND, 0));
    V60_I(0x069592, "MOV.H #1063, 16[r20]", mox_write16(cpu.r[20] + OBJ_SPRITE_ID, STAGE7_OBJECT_SPRITE));
    V60_I(0x069593, "MOV.W #0x162E1C, 6[r20]",
          mox_write32(cpu.r[20] + OBJ_FRAME_ENTRY, SPRITE_FRAME_TABLE + 16 * STAGE7_OBJECT_SPRITE));
    V60_I(0x069594, "MOV.H #314, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, STAGE7_OBJECT_PALETTE));
    V60_CALL(0x069595, 0x069596, sub_1336E5);
    V60_I(0x069596, "MOV.H #4779, 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, STAGE7_OBJECT_X));
    V60_I(0x069597, "MOV.H #4352, 36[r20]", mox_write16(cpu.r[20] + OBJ_DEPTH_INT, STAGE7_OBJECT_DEPTH));
    V60_I(0x069598, "MOV.H #4096, 40[r20]", mox_write16(cpu.r[20] + OBJ_HEIGHT_INT, STAGE7_OBJECT_HEIGHT));
    V60_I(0x069599, "MOV.H #0xFE00, 82[r20]", mox_write16(cpu.r[20] + OBJ_VEL_HEIGHT, STAGE7_OBJECT_VEL_HEIGHT));
    V60_I(0x06959A, "MOV.H #0xFFF0, 86[r20]", mox_write16(cpu.r[20] + OBJ_ACCEL_HEIGHT, STAGE7_OBJECT_ACCEL_HEIGHT));
    V60_RET(0x06959B);

    // The six objects of stage_object_inits_b, entry 5 first.
L070960:
    V60_I(0x070960, "MOV.W #6, r8", cpu.r[8] = STAGE_OBJECT_INITS);
L070961:
    V60_CALL(0x070961, 0x070962, sub_06980C);
    V60_B(0x070962, BC, L070964);
    V60_RET(0x070963);
L070964:
    V60_I(0x070964, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_I(0x070965, "MOV.W 0x070CDC[r8 x 4], r10", cpu.r[10] = mox_read32(STAGE_OBJECT_INITS_B - 4 + 4 * cpu.r[8]));
    V60_CALL_AT(0x070966, 0x070967, cpu.r[10]);
    V60_I(0x070967, "SUB.W #1, r8", v60_sub32_r(cpu.r[8], 1));
    V60_B(0x070968, BNE, L070961);
    V60_RET(0x070969);

    // window_tail_layer2 (stage 5): tilemap 2 shown through clip window 0.
L136504:
    V60_I(0x136504, "AND.H #0xFFFB, layer_control", v60_and16_m(LAYER_CONTROL_SHADOW, 0xFFFB));
    V60_I(0x136505, "OR.H #0x2100, layer_control", v60_or16_m(LAYER_CONTROL_SHADOW, 0x2100));
    V60_I(0x136506, "MOV.W #0x13111210, 0x20B048", mox_write32(LAYER2_PAGES, WINDOW_PAGES));
    V60_I(0x136507, "MOV.W #0x00C00000, 0x20B020", mox_write32(LAYER2_SCROLL, WINDOW_LAYER2_X));
    V60_I(0x136508, "MOV.W #0x01E00000, 0x20B024", mox_write32(LAYER2_SCROLL_Y_LONG, WINDOW_Y));
    V60_I(0x136509, "OR.H #0x100, clip_select", v60_or16_m(CLIP_SELECT_SHADOW, 0x100));
    V60_BR(0x13650A, L136547);

    // window_tail_layer3 (stage 10): tilemap 3 shown through clip window 0,
    // blending off.
L13653C:
    priority(0x13653C, 3, 10);
    V60_I(0x13653E, "AND.H #0xF0FF, mixer_control", v60_and16_m(MIXER_CONTROL_SHADOW, 0xF0FF));
    commit_mixer(0x13653F);
    V60_I(0x136540, "AND.H #0xFFF7, layer_control", v60_and16_m(LAYER_CONTROL_SHADOW, 0xFFF7));
    V60_I(0x136541, "OR.H #0x4200, layer_control", v60_or16_m(LAYER_CONTROL_SHADOW, 0x4200));
    V60_I(0x136542, "MOV.W #0x13111210, 0x20B04C", mox_write32(LAYER3_PAGES, WINDOW_PAGES));
    V60_I(0x136543, "MOV.W #0, 0x20B028", mox_write32(LAYER3_SCROLL, 0));
    V60_I(0x136544, "MOV.W #0x01E00000, 0x20B02C", mox_write32(LAYER3_SCROLL_Y_LONG, WINDOW_Y));
    V60_I(0x136545, "AND.H #0x0FFF, clip_select", v60_and16_m(CLIP_SELECT_SHADOW, 0x0FFF));
    V60_I(0x136546, "OR.H #0x1000, clip_select", v60_or16_m(CLIP_SELECT_SHADOW, 0x1000));
    // The common window end: clip window 0 closed, the walk flag.
L136547:
    V60_I(0x136547, "MOV.H #160, 0x20B060", mox_write16(CLIP0_LEFT, CLOSED_WINDOW_X));
    V60_I(0x136548, "MOV.H #224, 0x20B062", mox_write16(CLIP0_TOP, CLOSED_WINDOW_Y));
    V60_I(0x136549, "MOV.H #160, 0x20B064", mox_write16(CLIP0_RIGHT, CLOSED_WINDOW_X));
    V60_I(0x13654A, "MOV.H #224, 0x20B066", mox_write16(CLIP0_BOTTOM, CLOSED_WINDOW_Y));
    commit_video(0x13654B);
    flag_walk(0x13654C);
    V60_RET(0x13654D);
}

}  // namespace

// Stage set-up: game_flags bit 7 and stage_script_step cleared, then the
// case of stage_number through stage_setup_table.
V60_ENTRY(sub_103988) { setup_code(0x103988); }
// Stage 0's slot: the picture pair and indicators.
V60_ENTRY(sub_1051A8) { setup_code(0x1051A8); }
// Stage 1's slot: the props of slots 128-144.
V60_ENTRY(sub_1051AB) { setup_code(0x1051AB); }
// Stage 2's slot: the script alone.
V60_ENTRY(sub_1051AE) { setup_code(0x1051AE); }
// Stage 3's slot: the stage-3 object.
V60_ENTRY(sub_1051B1) { setup_code(0x1051B1); }
// Stage 4's slot: the script alone.
V60_ENTRY(sub_1051B4) { setup_code(0x1051B4); }
// Stage 5's slot: tilemap 2 clipped.
V60_ENTRY(sub_1051B7) { setup_code(0x1051B7); }
// Stage 6's slot: blending and the span window.
V60_ENTRY(sub_1051BA) { setup_code(0x1051BA); }
// Stage 7's slot: the stage-7 object.
V60_ENTRY(sub_1051BD) { setup_code(0x1051BD); }
// Stage 8's slot: the object group.
V60_ENTRY(sub_1051C0) { setup_code(0x1051C0); }
// Stage 9's slot: three objects.
V60_ENTRY(sub_1051C3) { setup_code(0x1051C3); }
// Stage 10's slot: tilemap 3 clipped.
V60_ENTRY(sub_1051C6) { setup_code(0x1051C6); }
// Stage 11's slot: stage_object_inits_a.
V60_ENTRY(sub_1051C9) { setup_code(0x1051C9); }
// Stage 12's slot: priorities.
V60_ENTRY(sub_1051CC) { setup_code(0x1051CC); }
// Stage 13's slot: the script alone.
V60_ENTRY(sub_1051CF) { setup_code(0x1051CF); }
// Stage 14's slot: fifteen objects.
V60_ENTRY(sub_1051D2) { setup_code(0x1051D2); }
// Stage 15's slot: eight objects along x.
V60_ENTRY(sub_1051D5) { setup_code(0x1051D5); }
// Stage 16's slot: priorities.
V60_ENTRY(sub_1051D8) { setup_code(0x1051D8); }
// Stage 17's slot: the picture pair and indicators.
V60_ENTRY(sub_1051DB) { setup_code(0x1051DB); }
// Stage 18's slot: the script alone.
V60_ENTRY(sub_1051DE) { setup_code(0x1051DE); }
// Stage 19's slot: its object.
V60_ENTRY(sub_1051E1) { setup_code(0x1051E1); }
// Stage 20's slot: the script alone.
V60_ENTRY(sub_1051E4) { setup_code(0x1051E4); }
// Stage 21's slot: the auto-scroll.
V60_ENTRY(sub_1051E7) { setup_code(0x1051E7); }
// Stage 22's slot: the walk flag.
V60_ENTRY(sub_1051EA) { setup_code(0x1051EA); }
// Stage 23's slot: stage_object_inits_b.
V60_ENTRY(sub_1051ED) { setup_code(0x1051ED); }
// Stage 24's slot: the walk flag.
V60_ENTRY(sub_1051F0) { setup_code(0x1051F0); }
// Stage 25's slot: the walk flag.
V60_ENTRY(sub_1051F3) { setup_code(0x1051F3); }
// Stage 26's slot: the span window on.
V60_ENTRY(sub_1051F6) { setup_code(0x1051F6); }
// Stage 27's slot: the walk flag.
V60_ENTRY(sub_1051F9) { setup_code(0x1051F9); }
// Stage 28's slot: the auto-scroll.
V60_ENTRY(sub_1051FC) { setup_code(0x1051FC); }
// Stage 29's slot: the walk flag.
V60_ENTRY(sub_1051FF) { setup_code(0x1051FF); }
// Stage 30's slot: the script alone.
V60_ENTRY(sub_105202) { setup_code(0x105202); }
// Stage 31's slot: stage_object_inits_b.
V60_ENTRY(sub_105205) { setup_code(0x105205); }
// Stage 32's slot: stage_object_inits_b.
V60_ENTRY(sub_105208) { setup_code(0x105208); }
// Stage 33's slot: the script alone.
V60_ENTRY(sub_10520B) { setup_code(0x10520B); }
