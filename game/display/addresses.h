// Guest addresses of the display services' globals and tables, shared by the
// routine files of game/display/. Only addresses: every access still goes
// through the bus at the guest instruction's width.
#pragma once

#include <cstdint>

namespace display {

// ---- frame requests and the sprite list
inline constexpr uint32_t FRAME_REQUEST_BITS = 0x20AC08;     // long; bit 4: switch to the new sprite list
inline constexpr uint32_t SPRITE_LIST_POINTER = 0x20AC10;    // long: start of the list area written last
inline constexpr uint32_t DISPLAYED_OBJECT_COUNT = 0x20AD08; // halfword: inserts since the last build

// ---- palette slot manager
inline constexpr uint32_t PALETTE_NEXT_FRESH_SLOT = 0x20AC36;  // byte
inline constexpr uint32_t PALETTE_FREE_SLOT_HINT = 0x20AC37;   // byte, bit 7 set: none
inline constexpr uint32_t PALETTE_UPLOAD_READ = 0x20AC38;      // long: oldest queued ring entry
inline constexpr uint32_t PALETTE_UPLOAD_COUNT = 0x20AC3C;     // byte: queued entries
inline constexpr uint32_t PALETTE_SLOT_COUNTS = 0x20F800;      // 64 bytes
inline constexpr uint32_t PALETTE_SLOT_IDS = 0x20F840;         // 64 halfwords
inline constexpr uint32_t PALETTE_UPLOAD_RING = 0x20F8C0;      // 64 entries of 4 bytes
inline constexpr uint32_t PALETTE_ID_SLOTS = 0x20F9C0;         // 576 bytes
inline constexpr uint32_t PALETTE_UPLOAD_ROUTINE = 0x1336AF;   // queue routine, pushed as a return address

// ---- registration and depth buckets
inline constexpr uint32_t DEPTH_ORIGIN = 0x20AD18;        // halfword
inline constexpr uint32_t SHADOW_STYLE = 0x20AD4F;        // byte
inline constexpr uint32_t ZOOM_SCREEN_Y = 0x20ADF8;       // halfword
inline constexpr uint32_t ZOOM_SCREEN_X = 0x20ADFA;       // halfword
inline constexpr uint32_t ZOOM_ORIGIN_HEIGHT = 0x20ADFC;  // halfword
inline constexpr uint32_t ZOOM_ORIGIN_X = 0x20ADFE;       // halfword
inline constexpr uint32_t CAMERA_X = 0x20AE02;            // halfword: integer half of camera_x_fixed
inline constexpr uint32_t CAMERA_Y = 0x20AE06;            // halfword: integer half of camera_y_fixed
inline constexpr uint32_t DEPTH_BUCKET_HEADS = 0x20F000;  // 960 halfwords, depth -192 to 767
inline constexpr uint32_t DEPTH_BUCKET_ZERO = 0xF180;     // offset of depth 0's head in work RAM
inline constexpr uint32_t DEPTH_BUCKET_COUNT = 960;

// ---- ROM tables
inline constexpr uint32_t SPRITE_FRAME_TABLE = 0x15EBAC;  // 16 bytes per sprite id
inline constexpr uint32_t SPRITE_LIST_HEADER = 0x130704;  // 24 bytes, then the 32-byte shadow pen table
inline constexpr uint32_t PALETTE_ROM = 0x157B8C;         // 32 bytes per palette id

// ---- object_slot fields
inline constexpr uint32_t OBJ_FLAGS = 0;
inline constexpr uint32_t OBJ_FRAME_ENTRY = 6;
inline constexpr uint32_t OBJ_DEPTH_LINK = 10;
inline constexpr uint32_t OBJ_SCREEN_Y = 12;
inline constexpr uint32_t OBJ_SCREEN_X = 14;
inline constexpr uint32_t OBJ_SPRITE_ID = 16;
inline constexpr uint32_t OBJ_PART2_SPRITE = 18;
inline constexpr uint32_t OBJ_PART3_SPRITE = 20;
inline constexpr uint32_t OBJ_PALETTE_ID = 22;
inline constexpr uint32_t OBJ_PALETTE_SLOT = 24;
inline constexpr uint32_t OBJ_DRAW_KIND = 25;
inline constexpr uint32_t OBJ_ZOOM = 28;
inline constexpr uint32_t OBJ_X = 32;
inline constexpr uint32_t OBJ_DEPTH = 36;
inline constexpr uint32_t OBJ_HEIGHT = 40;
inline constexpr uint32_t OBJ_ANIM = 52;
inline constexpr uint32_t OBJ_PART2_DX = 136;
inline constexpr uint32_t OBJ_PART2_DY = 137;
inline constexpr uint32_t OBJ_PART3_DX = 138;
inline constexpr uint32_t OBJ_PART3_DY = 139;
inline constexpr uint32_t OBJ_PART2_PALETTE_SLOT = 144;
inline constexpr uint32_t OBJ_PART3_PALETTE_SLOT = 145;
inline constexpr uint32_t OBJ_HOME_X = 152;
inline constexpr uint32_t OBJ_HOME_DEPTH = 154;
inline constexpr uint32_t OBJ_LANDING_LEVEL = 158;

}  // namespace display
