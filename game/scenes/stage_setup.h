// Guest addresses of the stage set-up, the stage scene starts, the frame
// script of stages 0 and 17 and its picture pair and player indicators. Only
// addresses and record offsets: every access still goes through the bus at
// the guest instruction's width.
//
// Record formats (ROM, little-endian):
//   stage_scene_rows (28 bytes, stage n at +28 (n - 1)): +0 u8 scroll_mode,
//     +1 u8 mixer kind, +2 u16 layer_control, +4 u16 layer1_x_offset, +6 u16
//     layer1_y_offset, +8 u32 trigger list, +12 u32 palette list, +16 u32
//     unpack jobs, +20 u32 unpack source base, +24 u32 map stream start.
//   scene3_rows (12 bytes): +0 u16, +2 u16 layer 1 offsets, +4 u32 trigger
//     list, +8 u32 palette list.
//   scene7_rows (20 bytes): +0 u8 mixer kind, +1 s8 player_entry_kind, +2
//     u16 layer_control, +4 u16 camera x, +6 u16 camera y, +8 u32 trigger
//     list, +12 u32 palette list, +16 u32 map stream start (0: none).
//   indicator_table (12 bytes): +0 u32 anim, +4 u16 x, +6 u16 depth, +8 u16
//     height, +10 u16 palette id.
#pragma once

#include <cstdint>

#include "game/scenes/framework.h"

namespace scenes {

// ---- layer set-up
inline constexpr uint32_t FIXED_LAYER0_PAGES = 0x30303030, FIXED_LAYER1_PAGES = 0x1A1A1A1A;
inline constexpr uint16_t FIXED_LAYER0_X = 72, FIXED_LAYER1_X = 96;

// ---- stage set-up
inline constexpr uint32_t STAGE_SETUP_TABLE = 0x1051A8;  // 34 branch slots by stage_number
inline constexpr uint32_t STAGE_SETUP_SLOTS = 34;
inline constexpr uint32_t STAGE5_LAYER3_PAGES = 0x10520E, STAGE6_LAYER3_PAGES = 0x10522E;  // u32 each
inline constexpr uint32_t STAGE_OBJECT_INITS_A = 0x06A4BC, STAGE_OBJECT_INITS_B = 0x070CE0;  // 6 u32
inline constexpr uint32_t STAGE_OBJECT_INITS = 6;
inline constexpr uint32_t STAGE_OBJECT_GROUP_8 = 0x068C48;  // 3 rows of 10 bytes
inline constexpr uint32_t STAGE_OBJECT_GROUP_8_ROWS = 3;
inline constexpr uint32_t MUSIC_REQUEST_FADE = 0x20AD60;    // byte
inline constexpr uint32_t SCROLL_MODE = 0x20AD2B;           // byte
inline constexpr uint32_t ROW_SCROLL_CONTROL_SHADOW = 0x20B004, CLIP_SELECT_SHADOW = 0x20B006;
inline constexpr uint32_t MIXER_LAYER_CONTROL = 0x20B122;   // tilemap n at + 2n
inline constexpr uint32_t MIXER_BLEND3_CONTROL = 0x20B138;
inline constexpr uint32_t MIXER_SPRITE_CONTROL = 0x20B14C;
inline constexpr uint32_t LAYER2_SCROLL = 0x20B020, LAYER2_SCROLL_Y_LONG = 0x20B024;  // fraction, then scroll
inline constexpr uint32_t LAYER3_SCROLL = 0x20B028, LAYER3_SCROLL_Y_LONG = 0x20B02C;
inline constexpr uint32_t CLIP0_BOTTOM = 0x20B066;
inline constexpr uint32_t ACTOR_FIRST = ACTOR_POOL;         // slot 8
inline constexpr uint32_t STAGE1_PROPS = SMALL_OBJECT_POOL; // slots 128-144
inline constexpr uint32_t STAGE15_FIRST_X = 0x1020, STAGE15_LAST_X = 0x1200, STAGE15_X_STEP = 64;
inline constexpr uint32_t WINDOW_PAGES = 0x13111210;
inline constexpr uint32_t WINDOW_LAYER2_X = 0x00C00000, WINDOW_Y = 0x01E00000;
inline constexpr uint16_t CLOSED_WINDOW_X = 160, CLOSED_WINDOW_Y = 224;
inline constexpr uint32_t STAGE26_LAYER3_PAGES = 0x36363636;
// The stage-3 and stage-7 objects the set-up builds itself.
inline constexpr uint32_t STAGE3_OBJECT_HANDLER = 0x068950, STAGE3_OBJECT_ANIM = 0x068998;
inline constexpr uint16_t STAGE3_OBJECT_X = 4448, STAGE3_OBJECT_DEPTH = 4272, STAGE3_OBJECT_HEIGHT = 4112;
inline constexpr uint16_t STAGE3_OBJECT_PALETTE = 256, STAGE3_OBJECT_PALETTE_2 = 257;
inline constexpr uint32_t STAGE7_OBJECT_HANDLER = 0x0695EF;
inline constexpr uint16_t STAGE7_OBJECT_SPRITE = 1063, STAGE7_OBJECT_PALETTE = 314;
inline constexpr uint16_t STAGE7_OBJECT_X = 4779, STAGE7_OBJECT_DEPTH = 4352, STAGE7_OBJECT_HEIGHT = 4096;
inline constexpr uint16_t STAGE7_OBJECT_VEL_HEIGHT = 0xFE00, STAGE7_OBJECT_ACCEL_HEIGHT = 0xFFF0;
// The frame scripts the cases install.
inline constexpr uint32_t PICTURE_SCRIPT = 0x103F89;        // stages 0 and 17
inline constexpr uint8_t PICTURE_MUSIC = 140;

// ---- stage scene starts
using flow::PLAYER_ENTRY_KIND;                                // s8
using objects::STAGE_BOUNDS_POINTER;                          // long
inline constexpr uint32_t STAGE_SCENE_ROWS = 0x102DAA;        // 16 rows of 28 bytes, stages 1-16
inline constexpr uint32_t STAGE_SCENE_ROW_SIZE = 28;
inline constexpr uint32_t ROW_SCROLL_MODE = 0, ROW_KIND = 1, ROW_LAYER_CONTROL = 2, ROW_LAYER1_X = 4,
                          ROW_LAYER1_Y = 6, ROW_TRIGGER_LIST = 8, ROW_PALETTE_LIST = 12, ROW_JOB_LIST = 16,
                          ROW_JOB_SOURCE = 20, ROW_MAP_START = 24;
inline constexpr uint32_t SCENE3_ROWS = 0x103240, SCENE3_ROW_SIZE = 12, SCENE3_FIRST_STAGE = 18;
inline constexpr uint32_t SCENE3_LAYER1_X = 0, SCENE3_LAYER1_Y = 2, SCENE3_TRIGGER_LIST = 4, SCENE3_PALETTE_LIST = 8;
inline constexpr uint32_t SCENE7_ROWS = 0x103825, SCENE7_ROW_SIZE = 20, SCENE7_FIRST_STAGE = 24;
inline constexpr uint32_t SCENE7_KIND = 0, SCENE7_ENTRY_KIND = 1, SCENE7_LAYER_CONTROL = 2, SCENE7_CAMERA_X = 4,
                          SCENE7_CAMERA_Y = 6, SCENE7_TRIGGER_LIST = 8, SCENE7_PALETTE_LIST = 12,
                          SCENE7_MAP_START = 16;
inline constexpr uint32_t SCENE7_SECTION_ENTRIES = 0x10389D;  // 6 section_entry records, stages 24-29
inline constexpr uint32_t STAGE_BOUNDS_RECORDS = 0x066BC0;    // 12 bytes, stage n at +12 (n - 1)
inline constexpr uint32_t STAGE_BOUNDS_RECORD_SIZE = 12;
inline constexpr uint32_t STAGE24_BOUNDS = 0x066CD4, STAGE23_BOUNDS = 0x066CC8;
inline constexpr uint32_t SCENE1_KIND_SLOTS = 0x102C50;       // 3 branch slots by the row's kind
inline constexpr uint32_t SCENE1_KINDS = 3;
inline constexpr uint32_t SECOND_CAMERA_X = 0x20AE22;
inline constexpr uint32_t SCROLL_CAMERA_X = 0x20AE08, SCROLL_CAMERA_Y = 0x20AE0A;
inline constexpr uint32_t LAYER1_X_OFFSET = 0x20AE34, LAYER1_Y_OFFSET = 0x20AE36;
inline constexpr uint32_t LAYER0_CENTRE_X = 0x20B030, LAYER0_CENTRE_Y = 0x20B032, LAYER0_X_ZOOM = 0x20B050;
inline constexpr uint32_t LAYER3_X_FRACTION = 0x20B028, LAYER3_Y_FRACTION = 0x20B02C;
inline constexpr uint16_t START_CAMERA = 0x1000, STAGE3_CAMERA_X = 0x10C0;
inline constexpr uint16_t PROJ_X_ZOOM = 512, PROJ_SECTION_ZOOM = 0x2000;
// Entry 0.
inline constexpr uint32_t PICTURE_PALETTE_LIST = 0x15CCFA;
inline constexpr uint16_t PICTURE_LAYERS = 0x27, PICTURE_BLEND3 = 0x5019;
inline constexpr uint32_t PAGE32_ROW1 = 0x308044, PAGE32_ROW2 = 0x308084, PAGE32_ROW2_LAST = 0x3080A2;
inline constexpr uint16_t PAGE32_ROW1_CELL = 0x0AA0, PAGE32_ROW2_CELL = 0x0AB0;
// Entries 3-7 and 12.
inline constexpr uint32_t SCENE3_SECTION = SECTION_LISTS;
inline constexpr uint32_t SCENE3_ATTRACT_JOBS = 0x13F5D4, SCENE3_ATTRACT_SOURCE = 0x13F6CC;
inline constexpr uint32_t SCENE4_TRIGGER_LIST = 0x09F62C, SCENE4_SECTION = 0x10336F, SCENE4_PALETTE_LIST = 0x15CBC2,
                          SCENE4_JOBS = 0x149588, SCENE4_SOURCE = 0x14965E, SCENE4_MAP = 0x14F088;
inline constexpr uint32_t SCENE5_TRIGGER_LIST = 0x09F644, SCENE5_SECTION = 0x1034A9, SCENE5_PALETTE_LIST = 0x15CCDA,
                          SCENE5_JOBS = 0x15011C, SCENE5_SOURCE = 0x150154, SCENE5_MAP = 0x152870;
inline constexpr uint32_t SCENE12_SECTION_31 = 0x1035FC, SCENE12_SECTION = 0x103600,
                          SCENE12_PALETTE_LIST_31 = 0x15CCC0;
inline constexpr uint32_t SCENE6_TRIGGER_LIST = 0x09D012, SCENE6_SECTION = 0x1036D6, SCENE6_JOBS = 0x13F5DE,
                          SCENE6_SOURCE = 0x13F6CC, SCENE6_MAP = 0x13EE6C;

// ---- the picture pair and the player indicators
inline constexpr uint32_t PICTURE_PAIR_HANDLER = 0x104FB4;
inline constexpr uint32_t PICTURE_PAIR_ANIMS[2] = {0x104FBA, 0x104FC2};
inline constexpr uint16_t PICTURE_PAIR_X[2] = {4176, 4336};
inline constexpr uint16_t PICTURE_PAIR_DEPTH = 4320, PICTURE_PAIR_HEIGHT = 4096;
inline constexpr uint32_t PICTURE_PAIR_PALETTE_ID = 582;      // 16 palettes from palette_rom 0x15C44C
inline constexpr uint32_t PICTURE_PAIR_PALETTE_RAM = 0x608800;  // alternate view, entries 1024-1279
inline constexpr uint32_t PICTURE_PAIR_HALFWORDS = 256;
inline constexpr uint8_t PICTURE_PAIR_SLOT = 64;
inline constexpr uint32_t INDICATOR_HANDLER = 0x105054;
inline constexpr uint32_t INDICATOR_TABLE = 0x1050A0, INDICATOR_ROW_SIZE = 12;
inline constexpr uint32_t INDICATOR_OWNER_TABLE = 0x1050D0;  // s16 by 4 x cabinet type + index
inline constexpr uint32_t INDICATOR_INDEX = 110;             // byte of the object
inline constexpr uint32_t INDICATORS = 4;

// ---- the frame script of stages 0 and 17
using flow::FRAME_IN_SECOND;                      // byte: 0-59
inline constexpr uint32_t BLEND_PULSE_TABLE = 0x105198;   // 8 u16 by (frame_in_second >> 1) & 7
inline constexpr uint32_t FRAME_PALETTE_TABLE = 0x1050E8; // u16 palette id by index x 4 + frame
inline constexpr uint32_t INDICATOR_RUNNING = 0x105063;   // the indicator's handler once its owner is there
inline constexpr uint8_t PICTURE_FRAMES = 120, PICTURE_COUNTDOWN = 120;
inline constexpr uint8_t PICTURE_FADE_MUSIC = 0x80;

}  // namespace scenes
