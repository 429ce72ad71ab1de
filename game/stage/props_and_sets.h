// Guest addresses of the props of stages 9, 10 and 15, the scenery sets of
// stages 11, 14, 32 and 9 and the fixed decoration groups: their handlers,
// scripts, tables, positions and thresholds. Only addresses and values:
// every access still goes through the bus at the guest instruction's width.
#pragma once

#include <cstdint>

#include "game/fighters/fighter.h"
#include "game/globals.h"
#include "game/scenes/framework.h"

namespace stage {

using namespace game;

// ---- props of stages 9, 10 and 15, scenery sets, fixed decoration groups
using fighters::SPOT_BITS;           // long of bits at 0x20AD55: bit 0 ends the row of eight
using scenes::STAGE_EVENT_FLAGS;     // byte: bit 7 while a stage event runs

inline constexpr uint16_t LEFT_BOUND = 0xFFC0;       // s16 -64: screen x of the usual left edge
inline constexpr uint16_t FAR_LEFT_BOUND = 0xFFA0;   // s16 -96
inline constexpr uint16_t STAGE14_LEFT_BOUND = 0xFFB0;  // s16 -80
inline constexpr uint16_t RISING_LEFT_BOUND = 0xFFE0;   // s16 -32
inline constexpr uint8_t WAKE_SOUND = 200, FLY_OFF_SOUND = 184;

// Lit props of stage 9: three records {u32 simple_anim_script, u16 palette
// id, u16 height}, record r8 - 1 for r8 = 1-3.
inline constexpr uint32_t LIT_PROP_HANDLER = 0x069A06;
inline constexpr uint32_t LIT_PROP_RECORDS = 0x069A25, LIT_PROP_RECORD_SIZE = 8, LIT_PROPS = 3;
inline constexpr uint16_t LIT_PROP_X = 4256, LIT_PROP_DEPTH = 4288;

// The fixed prop of stage 10.
inline constexpr uint32_t FIXED_PROP_HANDLER = 0x069D23;
inline constexpr uint16_t FIXED_PROP_SPRITE = 1206, FIXED_PROP_PALETTE = 362;
inline constexpr uint16_t FIXED_PROP_X = 4656, FIXED_PROP_DEPTH = 4278, FIXED_PROP_HEIGHT = 4096;

// The cycling prop of stage 9: states 0-3 through the slots at 0x069DBC;
// +57 the 30-frame countdown, +58 the index into its eight palette ids.
inline constexpr uint32_t CYCLING_PROP_HANDLER = 0x069DA3, CYCLING_PROP_STATES = 0x069DBC;
inline constexpr uint32_t CYCLING_PROP_SLOTS = 4;
inline constexpr uint32_t CYCLING_PROP_SCRIPT = 0x069EEA, CYCLING_PROP_PALETTES = 0x069EF2;  // 8 u16
inline constexpr uint16_t CYCLING_PROP_PALETTE = 344;
inline constexpr uint16_t CYCLING_PROP_X = 5496, CYCLING_PROP_DEPTH = 4336, CYCLING_PROP_HEIGHT = 4048;
inline constexpr uint16_t CYCLING_PROP_WAKE_X = 5264, CYCLING_PROP_CYCLE_X = 5376;
inline constexpr uint8_t CYCLING_PROP_DELAY = 30, CYCLING_PROP_PALETTE_COUNT = 8;
inline constexpr uint32_t CYCLING_PROP_COUNTDOWN = OBJ_COUNTER;  // u8 +57
inline constexpr uint32_t CYCLING_PROP_INDEX = 58;               // u8 +58

// The waking prop of stage 10: states 0-1 through the slots at 0x069EB2.
inline constexpr uint32_t WAKING_PROP_HANDLER = 0x069E99, WAKING_PROP_STATES = 0x069EB2;
inline constexpr uint32_t WAKING_PROP_SLOTS = 2;
inline constexpr uint32_t WAKING_PROP_SCRIPT = 0x069F02;
inline constexpr uint16_t WAKING_PROP_PALETTE = 368;
inline constexpr uint16_t WAKING_PROP_X = 5408, WAKING_PROP_DEPTH = 4280, WAKING_PROP_HEIGHT = 4096;
inline constexpr uint16_t WAKING_PROP_WAKE_X = 5200;

// The rising props of stage 15: states 0-5 through the slots at 0x06AB34;
// +57 the rise's countdown.
inline constexpr uint32_t RISING_PROP_HANDLER = 0x06AB0E, RISING_PROP_STATES = 0x06AB34;
inline constexpr uint32_t RISING_PROP_SLOTS = 6;
inline constexpr uint32_t RISING_PROP_SCRIPT = 0x06ABD0;
inline constexpr uint32_t RISING_PROP_COUNTDOWN = OBJ_COUNTER;  // u8 +57
inline constexpr uint16_t RISING_PROP_PALETTE = 314;
inline constexpr uint16_t RISING_PROP_DEPTH = 4284, RISING_PROP_HEIGHT = 4096;
inline constexpr uint8_t RISING_PROP_RISE_FRAMES = 4;
inline constexpr uint16_t RISING_PROP_RISE_SPEED = 0xFC00;   // -1024: four pixels up a frame
inline constexpr uint16_t RISING_PROP_FLY_STEP = 0xFFF0;     // -16
inline constexpr uint16_t RISING_PROP_FLY_TARGET = 4096;
inline constexpr uint16_t RISING_PROP_GONE_HEIGHT = 3936;

// Stage 11's six pieces, reached through the long table 0x06A4BC.
inline constexpr uint32_t STAGE11_LOW_HANDLER = 0x06A4AB, STAGE11_LATE_HANDLER = 0x06A4A1;
inline constexpr uint32_t STAGE11_ARCH_HANDLER = 0x06A481, STAGE11_BACK_HANDLER = 0x06A491;
inline constexpr uint16_t STAGE11_PIECE_SPRITE = 1224, STAGE11_ARCH_SPRITE = 1236, STAGE11_BACK_SPRITE = 1237;
inline constexpr uint16_t STAGE11_PALETTE = 365;
inline constexpr uint16_t STAGE11_LATE_CAMERA_X = 4224;

// Stage 14's fifteen pieces: records {u16 sprite id, palette id, x, depth,
// height}, record r8 - 1 for r8 = 15 down to 1.
inline constexpr uint32_t STAGE14_PIECE_HANDLER = 0x06A7D7;
inline constexpr uint32_t STAGE14_PIECES = 0x06A7E8, STAGE14_PIECE_SIZE = 10, STAGE14_PIECE_COUNT = 15;

// Stage 9's routine table for the routine-table spawner: 7 rows of 10 bytes.
inline constexpr uint32_t STAGE9_ROUTINE_TABLE = 0x06AA5C, STAGE9_ROUTINE_ROWS = 7;

// Stage 32's five pieces, named by the long table 0x06ACE8.
inline constexpr uint32_t STAGE32_PIECE_HANDLER = 0x06ACE2;
inline constexpr uint32_t STAGE32_PIECE_INITS = 0x06ACE8, STAGE32_PIECE_COUNT = 5;
inline constexpr uint16_t STAGE32_PIECE_HEIGHT = 4096;

// The row of eight: table 0x070680 of {u32 simple_anim_script, u16 x}.
inline constexpr uint32_t ROW_HANDLER = 0x07008B;
inline constexpr uint32_t ROW_TABLE = 0x070680, ROW_ENTRY_SIZE = 6, ROW_COUNT = 8;
inline constexpr uint16_t ROW_DEPTH = 4287, ROW_HEIGHT = 4144, ROW_PALETTE = 340;
inline constexpr uint32_t ROW_SPOT_BIT = OBJ_SAVED_ORIENT;  // u8 +111: the bit of spot_bits that ends it

// The six-piece group: four centre pieces and two side pieces.
inline constexpr uint32_t CENTRE_PIECE_HANDLER = 0x070A48, SIDE_PIECE_HANDLER = 0x070C03;
inline constexpr uint16_t CENTRE_PIECE_X = 4352, CENTRE_PIECE_PALETTE = 372;
inline constexpr uint16_t SIDE_PIECE_DEPTH = 4160, SIDE_PIECE_HEIGHT = 4336, SIDE_PIECE_PALETTE = 371;

}  // namespace stage
