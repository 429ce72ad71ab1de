// Guest addresses of the stage frame scripts with an event sequence keyed to
// the camera or to the stage's effect state (stages 5-11, 15, 19 and 21):
// their step tables, the thresholds their steps wait for and the globals
// they move. Only addresses and values: every access still goes through the
// bus at the guest instruction's width.
//
// stage_step_table: a run of 3-byte branch slots right behind a script's
// step dispatch, slot n leading to the code of step n; the last slot
// returns.
#pragma once

#include <cstdint>

#include "game/fighters/fighter.h"
#include "game/scenes/framework.h"
#include "game/scenes/stage_setup.h"

namespace scenes {

using fighters::SPOT_BITS;  // long of bits: bit 1 set by stage 15

// ---- the step tables {address, slots}
inline constexpr uint32_t STAGE5_STEPS = 0x1041EC, STAGE5_STEP_SLOTS = 7;
inline constexpr uint32_t STAGE6_STEPS = 0x10437F, STAGE6_STEP_SLOTS = 5;
inline constexpr uint32_t STAGE7_STEPS = 0x1044EA, STAGE7_STEP_SLOTS = 3;
inline constexpr uint32_t STAGE8_STEPS = 0x10456E, STAGE8_STEP_SLOTS = 7;
inline constexpr uint32_t STAGE9_STEPS = 0x104690, STAGE9_STEP_SLOTS = 6;
inline constexpr uint32_t STAGE10_STEPS = 0x104826, STAGE10_STEP_SLOTS = 6;
inline constexpr uint32_t STAGE11_STEPS = 0x104925, STAGE11_STEP_SLOTS = 3;
inline constexpr uint32_t STAGE15_STEPS = 0x104A03, STAGE15_STEP_SLOTS = 2;
inline constexpr uint32_t STAGE19_STEPS = 0x104B2D, STAGE19_STEP_SLOTS = 3;
inline constexpr uint32_t STAGE_STEP_SLOT_SIZE = 3;

// ---- the camera-triggered steps
inline constexpr uint32_t HOLD_COUNT = 0x20AD62;             // byte, signed
inline constexpr uint32_t HOLD_COUNTDOWN = EFFECT_INDEX;     // halfword: effect_index and effect_timer as one
inline constexpr uint32_t SECOND_CAMERA_SCROLL = 0x20AE28;   // 4 halfwords: x, y now, x, y applied
inline constexpr uint16_t STAGE7_HOLD_FROM = 0x128F;         // unsigned
inline constexpr uint8_t STAGE7_HOLD_COUNT = 6;
inline constexpr uint16_t STAGE7_HOLD_FRAMES = 900;
inline constexpr uint16_t STAGE8_GROUP_X = 0x1200, STAGE8_PATCH1_X = 0x13D8, STAGE8_PATCH2_X = 0x1520,
                          STAGE8_PATCH3_X = 0x16A0, STAGE8_WAVE_X = 0x16C0;
inline constexpr uint8_t STAGE8_PATCH1_COLUMNS = 39, STAGE8_PATCH2_COLUMNS = 46, STAGE8_PATCH3_COLUMNS = 44;
inline constexpr uint16_t STAGE9_OBJECT_X = 0x12C0, STAGE9_SECOND_CAMERA_END_X = 0x1C00, STAGE9_GROUP_X = 0x1780,
                          STAGE9_DRIVERS_X = 0x1D50;
inline constexpr uint16_t STAGE10_OBJECT_X = 0x13A0, STAGE10_GROUPS_X = 0x1780, STAGE10_MARKER_X = 0x1830;
inline constexpr uint8_t STAGE10_MARKER_SECTION = 5, STAGE10_SECTION = 1;
inline constexpr uint16_t STAGE11_SCROLL_X = 0x1200, STAGE11_DRIVERS_X = 0x18C0;
inline constexpr uint8_t STAGE11_SCROLL_MODE = 9;
inline constexpr uint16_t STAGE21_CLOSING_Y = 0xF28;         // signed: at or above it the closing objects come
inline constexpr uint16_t TILEMAP1_HIDDEN = 2;               // layer_control bit 1
inline constexpr uint8_t STAGE_EVENT_RUNNING = 0x80;         // stage_event_flags bit 7

// ---- the effect-driven steps
inline constexpr uint32_t MIXER_CONTROL_HIGH = MIXER_CONTROL_SHADOW + 1;  // byte: bits 8-15
inline constexpr uint16_t BLEND_WEIGHT_BITS = 0x0700, BLEND_WEIGHT_STEP = 0x0100, BLEND_WEIGHT_CLEAR = 0xF8FF;
inline constexpr uint16_t BLENDING_OFF = 0xF7FF, BLEND_WEIGHT_CLEAR_ON = 0xF0FF;
inline constexpr uint8_t BLEND_WEIGHT3_ON = 0x0B;            // weight 3, blending on (high byte)
inline constexpr uint16_t TILEMAP3_HIDDEN = 8;               // layer_control bit 3
inline constexpr uint8_t STAGE5_BLEND_FRAMES = 30, STAGE6_BLEND_FRAMES = 10;
inline constexpr uint8_t STAGE5_REST_FRAMES = 60;
inline constexpr uint8_t EVENT_CLOSING_BITS = 0x44;          // stage_event_flags bits 6 and 2
inline constexpr uint16_t STAGE6_BLEND_X = 0x1400, STAGE6_FADE_X = 0x16C0;
inline constexpr uint32_t SPAN_WINDOW_STATE = SPAN_WINDOW + SPAN_STATE;  // byte: 0 off
inline constexpr uint32_t STAGE15_PATCH_OFFSET = 2838;       // 44 columns and 22 cells on
inline constexpr uint32_t STAGE15_PATCH_COLUMNS = 40;
inline constexpr uint16_t STAGE15_PATCH_CELLS = 0x4040;      // cells 22 and 23
inline constexpr uint8_t STAGE15_EFFECT_INDEX = 3;
inline constexpr uint8_t STAGE15_SPOT = 2;

// ---- the scripts' common code (camera_steps.cpp)
// The passes 1-4 from pc: palette animation, spawn list, chasers, objects.
// Four instructions.
[[nodiscard]] bool stage_object_passes(uint32_t pc);
// The passes 5-9 from pc: sprite list, camera, map streaming, scroll
// update, shake. Five instructions.
[[nodiscard]] bool stage_frame_passes(uint32_t pc);
// The step dispatch from pc: r0 = stage_script_step x 3, then the jump into
// the step table at `table` of `slots` slots. Three instructions; its jump
// ends the script.
void stage_step_dispatch(uint32_t pc, uint32_t table, uint32_t slots);

}  // namespace scenes
