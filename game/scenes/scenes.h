// Guest addresses of the attract scenes' globals, lists and tables, shared by
// the routine files of game/scenes/. Only addresses and record offsets: every
// access still goes through the bus at the guest instruction's width.
//
// Record formats (ROM, little-endian):
//   timed_entry (6 bytes, consecutive rows, no end marker): +0 u16 time,
//     compared unsigned with frame_counter; +2 u32 target: in
//     stage_event_list an object_group, in alternate_event_list one object
//     initialiser.
//   object_group: +0 u16 count (at least 1), +2 count x u32 initialisers.
#pragma once

#include <cstdint>

#include "game/display/addresses.h"
#include "game/flow/flow.h"
#include "game/globals.h"
#include "game/kernel/globals.h"
#include "game/objects/objects.h"

namespace scenes {

using namespace game;

// Globals that other subsystems' headers already name.
using display::DEPTH_ORIGIN;
using display::ZOOM_ORIGIN_HEIGHT;
using display::ZOOM_ORIGIN_X;
using display::ZOOM_SCREEN_X;
using display::ZOOM_SCREEN_Y;
using flow::LAYER_CONTROL_SHADOW;     // video_register_shadow.layer_control
using flow::PALETTE_ANIMATION;        // palette_animation.set, then .running and the block count
using kernel::EFFECT_INDEX;           // byte
using kernel::OUTPUT_LATCH_SHADOW;    // byte: bit 0 is bit 1 of the tile bank
using kernel::PALETTE_LIST_REQUEST;   // long
using kernel::UNPACK_JOB_LIST;        // long
using objects::STAGE_SECTION_STEP;    // byte: stage_script_step

// ---- timed lists
inline constexpr uint32_t TIMED_ENTRY_SIZE = 6;
inline constexpr uint32_t TIMED_TIME = 0;      // u16
inline constexpr uint32_t TIMED_TARGET = 2;    // u32
inline constexpr uint32_t GROUP_COUNT = 0;     // u16
inline constexpr uint32_t GROUP_INITIALISERS = 2;
inline constexpr uint32_t STAGE_EVENT_LIST = 0x137A48;      // rows of object_groups, first scene
inline constexpr uint32_t STAGE_EVENT_GROUPS_END = 0x137CD5;  // the groups lie before this
inline constexpr uint32_t ALTERNATE_EVENT_LIST = 0x1385A0;  // rows of initialisers, second scene
inline constexpr uint32_t ALTERNATE_EVENT_LIST_END = 0x1385E0;
inline constexpr uint32_t LIST_SLOTS_FROM = 0x200640;       // slot 9
inline constexpr uint32_t LIST_SLOTS = 246;                 // slots 9-254
inline constexpr uint16_t LIST_SLOT_FLAGS = 0x8400;         // active, listed
inline constexpr uint32_t SLOT_LONGS = 40;                  // a slot cleared as forty longs

// ---- the starts' globals and register shadows
inline constexpr uint32_t EFFECT_TIMER = 0x20AD49;          // byte
inline constexpr uint32_t VIDEO_CONTROL_SHADOW = 0x20B000;  // video_register_shadow.video_control
inline constexpr uint32_t LAYER_SCROLL_NOW = 0x20AE10;      // halfwords: layer 0 x, layer 1 x, layer 0 y, layer 1 y
inline constexpr uint32_t LAYER0_X_FRACTION = 0x20B010;     // video_register_shadow.layer_scroll of tilemap 0
inline constexpr uint32_t LAYER0_Y_FRACTION = 0x20B014;
inline constexpr uint32_t LAYER1_X_FRACTION = 0x20B018;
inline constexpr uint32_t LAYER1_Y_FRACTION = 0x20B01C;
inline constexpr uint32_t LAYER0_PAGES = 0x20B040;          // long: four page bytes of tilemap 0
inline constexpr uint32_t LAYER1_PAGES = 0x20B044;
inline constexpr uint32_t CLIP0_LEFT = 0x20B060;            // halfwords of clip window 0
inline constexpr uint32_t CLIP0_TOP = 0x20B062;
inline constexpr uint32_t CLIP0_RIGHT = 0x20B064;
inline constexpr uint32_t MIXER_LAYER0_CONTROL = 0x20B122;  // mixer_shadow.mixer_layer_control of tilemap 0
inline constexpr uint32_t MIXER_BLEND0_CONTROL = 0x20B132;  // mixer_blend_control of tilemaps 0 and 1
inline constexpr uint32_t MIXER_BLEND1_CONTROL = 0x20B134;
inline constexpr uint32_t MIXER_CONTROL_SHADOW = 0x20B14E;  // bits 8-10 blend weight, bit 11 blending on
inline constexpr uint32_t UNPACK_SOURCE_BASE = 0x20B204;    // long
inline constexpr uint32_t TILE_PAGE_32 = 0x308000;          // 1 KB of video RAM
inline constexpr uint32_t TILE_PAGE_LONGS = 256;
inline constexpr uint32_t TILE_PAGE_32_FILL = 0x00E000E0;   // every cell 0x00E0
inline constexpr uint32_t STAGE_PALETTE_LIST = 0x15CD32;    // the scenes' palette list
inline constexpr uint32_t SCENE_JOB_LIST = 0x152AC0;        // unpack_jobs, ended by bit 15
inline constexpr uint32_t SCENE_JOB_SOURCE = 0x152ADC;      // their lz_word_format streams
inline constexpr uint16_t SCENE_CAMERA = 4096;              // camera x and y, depth origin
inline constexpr uint16_t STAGE_ZOOM_SCREEN_X = 160, STAGE_ZOOM_SCREEN_Y = 176;
inline constexpr uint16_t STAGE_ZOOM_ORIGIN_X = 4096, STAGE_ZOOM_ORIGIN_HEIGHT = 4048;
inline constexpr uint32_t SCENE_TILE_BANK = 3;
inline constexpr uint32_t FIRST_PAGES = 0x00000010;         // tilemap 0: page 16
inline constexpr uint32_t BACK_PAGES = 0x20202020;          // tilemap 1: page 32 four times

// ---- screen effects
inline constexpr uint32_t EFFECT_PAGE_BYTES = 0x136D33;            // 7 page numbers by effect_index
inline constexpr uint32_t ALTERNATE_EFFECT_PAGE_BYTES = 0x138598;  // 7 page numbers
inline constexpr uint32_t BLEND_SCHEDULE = 0x136D3A;               // 5 x {u16 threshold, u16 mixer bits 8-11}
inline constexpr uint32_t BLEND_RAMP_TABLE = 0x138508;             // 5 halfwords: mixer bits 8-10
inline constexpr uint32_t SCENE_PALETTE_RECORD_COUNT = 0x174322;   // halfword
inline constexpr uint32_t SCENE_PALETTE_RECORDS = 0x174324;        // palette_animation_sets records
inline constexpr uint32_t SCENE_PALETTE_SET = 21;
inline constexpr uint32_t PAGE_CYCLE_CALLS = 6;                    // calls a page lasts
inline constexpr uint32_t EFFECT_PAGES = 7;
inline constexpr uint32_t CLIP_OPENER_STAGE = 10;                  // hides tilemap 3 instead of 2
inline constexpr uint32_t FADE_DOWN_HANDLER = 0x13847D;
inline constexpr uint32_t FADE_UP_HANDLER = 0x1384CC;
inline constexpr uint32_t FADE_DOWN_FRAMES = 8, FADE_UP_FRAMES = 32;
// palette_animation_sets record: +0 u16 destination from 0x60A000, +2 u8
// repeat, +3 u8 frame count, +4 u32 next record + 8, +8 frames of 34 bytes
// (u16 duration, 16 colours).
inline constexpr uint32_t RECORD_DESTINATION = 0, RECORD_REPEAT = 2, RECORD_FRAMES = 3, RECORD_NEXT = 4;
inline constexpr uint32_t RECORD_FIRST_FRAME = 8, RECORD_FIRST_COLOURS = 10;
// palette_animation_block (12 bytes from 0x20BC04).
inline constexpr uint32_t ANIMATION_RUNNING = 0x20BC01;      // byte
inline constexpr uint32_t ANIMATION_BLOCK_COUNT = 0x20BC02;  // halfword
inline constexpr uint32_t ANIMATION_BLOCKS = 0x20BC04;
inline constexpr uint32_t ANIMATION_BLOCK_SIZE = 12;
inline constexpr uint32_t BLOCK_TIMER = 0, BLOCK_FRAMES = 1, BLOCK_NEXT = 2, BLOCK_COLOURS = 4;
inline constexpr uint32_t BLOCK_DESTINATION = 8, BLOCK_REPEAT = 10;

// ---- flyers and the depth zoom
inline constexpr uint32_t RANDOM_AREA = 0xD80000;             // a fresh halfword each read
inline constexpr uint32_t FLYER_PALETTE_SCHEDULE = 0x136F12;  // 5 x {u16 threshold, u16 palette id}
inline constexpr uint32_t FLYER_SPRITE = 1880;
inline constexpr uint16_t FLYER_NEARING_PALETTE = 463, FLYER_RECEDING_PALETTE = 468;
inline constexpr uint32_t FLYER_NEARING = 0x136E4E;   // handler stages
inline constexpr uint32_t FLYER_BRAKING = 0x136E68;
inline constexpr uint32_t FLYER_RECEDING = 0x136E82;
inline constexpr uint16_t FLYER_RECEDING_FROM = 627;  // frame_counter in attract play
inline constexpr uint16_t FLYER_BRAKE_FROM = 563;
inline constexpr uint16_t FLYER_NEARING_SPEED = 8192, FLYER_RECEDING_SPEED = 0xFC00;
inline constexpr uint16_t FLYER_BRAKE = 0xFF80;
inline constexpr uint16_t FLYER_NEAR_DISTANCE = 2048, FLYER_RECEDING_DISTANCE = 260;
inline constexpr uint16_t FLYER_DEPTH_END = 4096, FLYER_DEPTH_FAR = 2048;
inline constexpr uint32_t DEPTH_ZOOM_SCALE = 0x400000;  // zoom = scale / distance, at most 0xFFFF
inline constexpr uint16_t ZOOMED_DRAW_KIND = 1;

}  // namespace scenes
