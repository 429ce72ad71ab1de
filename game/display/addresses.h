// Guest addresses of the display services' globals and tables, shared by the
// routine files of game/display/. Only addresses: every access still goes
// through the bus at the guest instruction's width.
#pragma once

#include <cstdint>

#include "game/globals.h"

namespace display {

using namespace game;

// ---- frame requests and the sprite list
inline constexpr uint32_t DISPLAYED_OBJECT_COUNT = 0x20AD08; // halfword: inserts since the last build

// ---- palette slot manager
inline constexpr uint32_t PALETTE_NEXT_FRESH_SLOT = 0x20AC36;  // byte
inline constexpr uint32_t PALETTE_FREE_SLOT_HINT = 0x20AC37;   // byte, bit 7 set: none
inline constexpr uint32_t PALETTE_SLOT_COUNTS = 0x20F800;      // 64 bytes
inline constexpr uint32_t PALETTE_SLOT_IDS = 0x20F840;         // 64 halfwords
inline constexpr uint32_t PALETTE_UPLOAD_ROUTINE = 0x1336AF;   // queue routine, pushed as a return address

// ---- registration and depth buckets
inline constexpr uint32_t DEPTH_ORIGIN = 0x20AD18;        // halfword
inline constexpr uint32_t ZOOM_SCREEN_Y = 0x20ADF8;       // halfword
inline constexpr uint32_t ZOOM_SCREEN_X = 0x20ADFA;       // halfword
inline constexpr uint32_t ZOOM_ORIGIN_HEIGHT = 0x20ADFC;  // halfword
inline constexpr uint32_t ZOOM_ORIGIN_X = 0x20ADFE;       // halfword
inline constexpr uint32_t DEPTH_BUCKET_HEADS = 0x20F000;  // 960 halfwords, depth -192 to 767
inline constexpr uint32_t DEPTH_BUCKET_ZERO = 0xF180;     // offset of depth 0's head in work RAM
inline constexpr uint32_t DEPTH_BUCKET_COUNT = 960;

// ---- ROM tables
inline constexpr uint32_t SPRITE_LIST_HEADER = 0x130704;  // 24 bytes, then the 32-byte shadow pen table


}  // namespace display
