// Guest addresses of the first attract presentation scene's props: their ROM
// values, the slot the centrepiece always takes, the fields the props use
// beyond the shared object_slot ones and the handlers they install.
#pragma once

#include <cstdint>

#include "game/globals.h"

namespace scenes {

using namespace game;

// ---- ROM values
// drift_prop_values, halfwords: base x, base depth, height, x, depth and
// height speeds, one unused, the depth offsets of drifting props 1-8, the x
// offset of drifting props 6-8.
inline constexpr uint32_t DRIFT_PROP_VALUES = 0x136F26;
inline constexpr uint32_t DRIFT_BASE_X = DRIFT_PROP_VALUES + 0;
inline constexpr uint32_t DRIFT_BASE_DEPTH = DRIFT_PROP_VALUES + 2;
inline constexpr uint32_t DRIFT_HEIGHT = DRIFT_PROP_VALUES + 4;
inline constexpr uint32_t DRIFT_SPEED_X = DRIFT_PROP_VALUES + 6;
inline constexpr uint32_t DRIFT_SPEED_DEPTH = DRIFT_PROP_VALUES + 8;
inline constexpr uint32_t DRIFT_SPEED_HEIGHT = DRIFT_PROP_VALUES + 10;
inline constexpr uint32_t DRIFT_DEPTH_OFFSETS = DRIFT_PROP_VALUES + 14;  // props 1-8
inline constexpr uint32_t DRIFT_X_OFFSET = DRIFT_PROP_VALUES + 30;       // props 6-8
inline constexpr uint32_t PIECE_FALL_SPEED = 0x137583;  // halfword: the falling pieces' height speed

// ---- the centrepiece: always slot 8, the first actor_pool record
inline constexpr uint32_t CENTREPIECE = 0x2005A0;
inline constexpr uint32_t PROP_MARK = 110;  // u8: 1 in the centrepiece, 0 in the rider

// ---- falling pieces: halfword offsets from the centrepiece
inline constexpr uint32_t PIECE_OFFSET_X = 112;
inline constexpr uint32_t PIECE_OFFSET_DEPTH = 114;
inline constexpr uint32_t PIECE_OFFSET_HEIGHT = 116;  // the resting height above the centrepiece's

// ---- handlers
inline constexpr uint32_t DRIFT_PROP_HANDLER = 0x1371FF;
inline constexpr uint32_t FLYING_CENTREPIECE_HANDLER = 0x1372FB;  // also the standing props'
inline constexpr uint32_t SETTLED_CENTREPIECE_HANDLER = 0x13732E;
inline constexpr uint32_t RIDER_FIRST_HANDLER = 0x1373F1;
inline constexpr uint32_t RIDER_HANDLER = 0x1373FA;
inline constexpr uint32_t PIECE_FIRST_HANDLER = 0x1378BF;
inline constexpr uint32_t PIECE_BEFORE_FLASH_HANDLER = 0x1378C8;
inline constexpr uint32_t PIECE_FLASH_HANDLER = 0x1378EE;
inline constexpr uint32_t PIECE_HANDLER = 0x137914;

// ---- when the pieces flash
inline constexpr uint16_t PIECE_FLASH_FRAME = 627;
inline constexpr uint16_t PIECE_FLASH_END_FRAME = 630;

// ---- palette ids
inline constexpr uint16_t DRIFT_PROP_PALETTE = 462;
inline constexpr uint16_t CENTREPIECE_PALETTE = 447;
inline constexpr uint16_t RIDER_PALETTE = 448;
inline constexpr uint16_t PROP_PALETTE = 461;   // standing props and pieces
inline constexpr uint16_t FLASH_PALETTE = 6;    // the pieces from frame 627 to 629

// The sprite_frame_table entry of a sprite id.
inline constexpr uint32_t frame_entry_of(uint32_t sprite) { return SPRITE_FRAME_TABLE + 16 * sprite; }

}  // namespace scenes
