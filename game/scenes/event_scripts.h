// Guest addresses of the frame scripts of stages 3, 21, 22, 31 and 32: the
// step tables, the thresholds they wait for and the objects their steps set
// up. Only addresses and record offsets: every access still goes through
// the bus at the guest instruction's width.
#pragma once

#include <cstdint>

#include "game/scenes/stage_setup.h"

namespace scenes {

// ---- stage 3's event script
inline constexpr uint32_t STAGE3_SCRIPT = 0x1040F9;
inline constexpr uint32_t STAGE3_STEPS = 0x10413C;  // 4 branch slots by stage_script_step
inline constexpr uint32_t STAGE3_STEP_SLOTS = 4;
inline constexpr uint16_t STAGE3_GROUP_X = 0x1500, STAGE3_PROP_X = 0x1880, STAGE3_EVENT_X = 0x1AC0;
inline constexpr uint8_t STAGE3_WALK_MODE = 3;     // actor_scene_mode of the event
inline constexpr uint8_t STAGE3_GROUP_ROWS = 3;    // sub_068679's rows r8 = 3, 2, 1
// The prop of camera x 6272.
inline constexpr uint32_t STAGE3_PROP_HANDLER = 0x0689FE, STAGE3_PROP_ANIM = 0x068A1F;
inline constexpr uint16_t STAGE3_PROP_X_AT = 0x1A00, STAGE3_PROP_DEPTH = 0x1148, STAGE3_PROP_HEIGHT = 0x1048;
inline constexpr uint16_t STAGE3_PROP_PALETTE = 264;
// The event object of camera x 6848 and its companion.
inline constexpr uint32_t STAGE3_EVENT_HANDLER = 0x06B9E4, STAGE3_EVENT_ANIM = 0x06BD30;
inline constexpr uint16_t STAGE3_EVENT_FLAGS = 0x8010;
inline constexpr uint8_t STAGE3_EVENT_DRAW_KIND = 5;
inline constexpr uint16_t STAGE3_EVENT_AHEAD = 160;  // x = camera_x + 160
inline constexpr uint16_t STAGE3_EVENT_DEPTH = 0x1120, STAGE3_EVENT_HEIGHT = 0x10E0;
inline constexpr uint8_t STAGE3_EVENT_ZOOM = 32, STAGE3_EVENT_ZOOM2 = 96, STAGE3_EVENT_COUNTER = 80;
inline constexpr uint16_t STAGE3_EVENT_VEL_HEIGHT = 0xFC40, STAGE3_EVENT_GROUND = 0x1000;
inline constexpr uint16_t STAGE3_EVENT_PALETTE = 265;
inline constexpr uint32_t STAGE3_EVENT_SOUND = 231;

// ---- stage 21's start
inline constexpr uint32_t STAGE21_START = 0x104B63, STAGE21_SCRIPT = 0x104B7C;
inline constexpr uint16_t STAGE21_LAYER0_Y = 592;

// ---- stages 22, 31 and 32
inline constexpr uint32_t STAGE22_SCRIPT = 0x104A44, STAGE31_SCRIPT = 0x104C71, STAGE32_SCRIPT = 0x104CE4;
inline constexpr uint32_t STAGE31_STEPS = 0x104CB1, STAGE31_STEP_SLOTS = 2;
inline constexpr uint32_t STAGE32_STEPS = 0x104D1E, STAGE32_STEP_SLOTS = 5;
inline constexpr uint16_t STAGE31_PALETTE_FRAME = 384, STAGE31_END_FRAME = 512;
inline constexpr uint16_t STAGE32_PALETTE_FRAME = 96, STAGE32_SPAN_FRAME = 672, STAGE32_PROP_FRAME = 704,
                          STAGE32_END_FRAME = 1024;
inline constexpr uint32_t STAGE31_RECORDS = 0x1748A0, STAGE32_RECORDS = 0x174BEA;  // count in the halfword before
inline constexpr uint8_t STAGE31_SET = 24, STAGE32_SET = 25;
inline constexpr uint32_t MIXER_LAYER3_CONTROL = MIXER_LAYER_CONTROL + 6;
inline constexpr uint32_t STAGE32_LAYER3_PAGES = 0x20202020;
// Object set-up A: the shrinking span object.
inline constexpr uint32_t SPAN_OBJECT_SETUP = 0x06AD24, SPAN_OBJECT_HANDLER = 0x06AD7B;
inline constexpr uint8_t SPAN_OBJECT_CLIP_BITS = 0x42;  // layer_control's high byte: bits 9 and 14
inline constexpr uint16_t SPAN_OBJECT_BOTTOM = 160;
inline constexpr uint16_t SPAN_OBJECT_ROW_SCROLL = 0xDC13, SPAN_OBJECT_CLIP_SELECT = 0x4000;
inline constexpr uint8_t SPAN_OBJECT_INDEX = 7;
// Object set-up B: the prop with palettes 598-613 in the alternate view.
inline constexpr uint32_t GLOW_SETUP = 0x06ADA4, GLOW_HANDLER = 0x06AE2B, GLOW_ANIM = 0x06AE52;
inline constexpr uint32_t GLOW_PALETTE_ID = 598, GLOW_PALETTE_RAM = 0x608800, GLOW_HALFWORDS = 256;
inline constexpr uint16_t GLOW_X = 0x1160, GLOW_DEPTH = 0x10F0, GLOW_HEIGHT = 0x1000;
inline constexpr uint8_t GLOW_SLOT = 64;
inline constexpr uint32_t PALETTE_LIST_GLOW = 0xFFFFFFFF;  // palette_list_request: colour 0x722F each commit

}  // namespace scenes
