// Guest addresses of the attract scenes' backdrop and figures (first scene)
// and of the objects of the second scene: their handlers, scripts, palette
// tables and the fields of their own in an object_slot. Only addresses: every
// access still goes through the bus at the guest instruction's width.
#pragma once

#include <cstdint>

#include "game/display/addresses.h"
#include "game/globals.h"
#include "game/kernel/globals.h"

namespace scenes {

using namespace game;
using display::DEPTH_ORIGIN;
using kernel::PALETTE_LIST_REQUEST;

// ---- backdrop and figures of the first scene
inline constexpr uint32_t BACKDROP_HANDLER = 0x1379F2;
inline constexpr uint32_t BACKDROP_PALETTE_SCHEDULE = 0x137A24;  // 5 pairs {frame threshold, palette id}
inline constexpr uint32_t BACKDROP_SPRITE_ENTRY = 0x137A38;      // one 16-byte sprite list entry
inline constexpr uint32_t BACKDROP_SPRITE = 1411;
inline constexpr uint16_t BACKDROP_PALETTE = 495;
inline constexpr uint32_t ONE_SHOT_FIGURE_HANDLER = 0x137D9C;
inline constexpr uint32_t GLOWING_FIGURE_HANDLER = 0x137DAD;
inline constexpr uint32_t SINKING_FIGURE_HANDLER = 0x137E86;
inline constexpr uint32_t ONE_SHOT_FIGURE_SCRIPT = 0x137EE8;     // simple_anim_scripts
inline constexpr uint32_t GLOWING_FIGURE_SCRIPT = 0x137F14;
inline constexpr uint32_t SINKING_FIGURE_SCRIPT = 0x137F22;
inline constexpr uint32_t FIGURE_PALETTE_CYCLE = 0x137F30;       // 12 palette ids, index 0-11
inline constexpr uint16_t FIGURE_ZOOM = 0x4100;
// The figures' state tables: two branch slots each, state 0's code right
// behind them.
inline constexpr uint32_t GLOWING_FIGURE_STATES = 0x137DAF;
inline constexpr uint32_t SINKING_FIGURE_STATES = 0x137E88;
inline constexpr uint32_t FIGURE_STATE_ROWS = 3;                 // state 2 reaches state 0's code
// Fields of the figures.
inline constexpr uint32_t FIGURE_SINK_COUNT = 57;      // u8: frames of sinking left
inline constexpr uint32_t FIGURE_CYCLE_INDEX = 124;    // u8: index in figure_palette_cycle
inline constexpr uint32_t BACKDROP_WIDTH = 152;        // u16: drawn width of the raw entry (home_x)
inline constexpr uint32_t BACKDROP_HEIGHT = 154;       // u16: drawn height (home_depth)

// ---- objects of the second scene
inline constexpr uint32_t SPARK_HANDLER = 0x138196;
inline constexpr uint32_t SPARK_SCRIPTS[4] = {0x138218, 0x138224, 0x138230, 0x138240};  // anim_scripts
inline constexpr uint32_t SPARK_PALETTE_RAMP = 0x13824C;  // 13 palette ids, index 0-12
inline constexpr uint16_t SPARK_PALETTE = 516;
// The sparks' state table: three branch slots, state 0's code behind them.
inline constexpr uint32_t SPARK_STATES = 0x13819C;
inline constexpr uint32_t SPARK_STATE_ROWS = 4;          // state 3 reaches state 0's code
inline constexpr uint32_t SWEEPER_HANDLER = 0x1382E9;
inline constexpr uint32_t SWEEPER_SCRIPT = 0x13830A;
inline constexpr uint32_t DROP0_HANDLER = 0x1383C0;
inline constexpr uint32_t DROP0_FALL_HANDLER = 0x1383EF;
inline constexpr uint32_t DROP1_HANDLER = 0x138415;
inline constexpr uint32_t DROP2_HANDLER = 0x1383F8;
inline constexpr uint32_t DROP2_WAIT_HANDLER = 0x13840B;
inline constexpr uint32_t DROP_SCRIPTS[3] = {0x138430, 0x138440, 0x138450};
inline constexpr uint32_t DROP2_PALETTE_LIST = 0x15CD40;
// Palettes copied straight into palette RAM (alternate view), 16 at a time.
inline constexpr uint16_t SWEEPER_FIRST_PALETTE = 566;
inline constexpr uint32_t SWEEPER_PALETTES = 0x608800;     // hardware slots 64-79
inline constexpr uint8_t SWEEPER_SLOT = 64;
inline constexpr uint16_t DROP_FIRST_PALETTE = 550;
inline constexpr uint32_t DROP_PALETTES = 0x608A00;        // hardware slots 80-95
inline constexpr uint8_t DROP_SLOT = 80;
inline constexpr uint32_t PALETTE_BLOCK_HALFWORDS = 256;  // 16 palettes of 16 colours
// Fields of the sparks.
inline constexpr uint32_t SPARK_LIFE = 57;   // u8: handler calls left
inline constexpr uint32_t SPARK_RAMP = 58;   // u8: index in spark_palette_ramp

}  // namespace scenes
