// Guest addresses of the screen-wide attack, its sparks, the overlay effect
// and the depth-scaled zoom.
#pragma once

#include <cstdint>

#include "game/enemies/enemies.h"
#include "game/globals.h"

namespace stage {

using namespace game;

// ---- the screen-wide attack, its sparks and the overlay effect
using enemies::SCREEN_ATTACK_PARAM;                           // halfword: the character's parameter
using fighters::PALETTE_BUFFER_COPY;                          // palette_buffer_saved, 2048 bytes on
using fighters::SCREEN_ATTACK_TIMER;                          // halfword: frames of the attack
using flow::FADE_COMMAND;
using kernel::PALETTE_BUFFER;
using kernel::PALETTE_BUFFER_MODE;
using scenes::CAMERA_Y_FIXED;
inline constexpr uint32_t SCREEN_ATTACK_GATHERED = 0x20AD4B;  // byte: 2 once every spark has arrived
inline constexpr uint32_t PALETTE_COLOURS = 1024;
inline constexpr uint32_t EFFECT_SLOT_1 = EFFECT_OBJECT + OBJECT_SLOT_SIZE;  // slot 125
// effect_object's fields while the attack runs.
inline constexpr uint32_t EFFECT_FADE_BACK_TIME = 56;   // u16
inline constexpr uint32_t EFFECT_END_TIME = 58;         // u16, written with the fade-back time as one long
inline constexpr uint32_t EFFECT_GATHER_COUNTER = 70;   // u16
inline constexpr uint32_t EFFECT_SPARK_COUNT = 108;     // u8, written with the arrivals as one halfword
inline constexpr uint32_t EFFECT_SPARK_ARRIVALS = 109;  // u8
inline constexpr uint32_t EFFECT_GATHER_X = 152;        // u16
inline constexpr uint32_t EFFECT_GATHER_DEPTH = 154;    // u16
inline constexpr uint32_t EFFECT_GATHER_HEIGHT = 156;   // u16
inline constexpr unsigned EFFECT_HOLD_BIT = 14;          // the timer stands while set
// mixer_shadow halfwords of the darkened sprite groups: fighters::SHADOW_*.
using fighters::SHADOW_BLEND_24;
using fighters::SHADOW_BLEND_28;
using fighters::SHADOW_GROUP_2;
using fighters::SHADOW_GROUP_3;
using fighters::SHADOW_GROUP_6;
using fighters::SHADOW_GROUP_7;
using fighters::SHADOW_SPRITE_CONTROL;
// Program ROM tables, by player_record.character (0-3).
inline constexpr uint32_t SCREEN_ATTACK_SEQUENCE_TABLE = 0x11DCDF;  // 3-byte branch slots
inline constexpr uint32_t SCREEN_ATTACK_CHARACTERS = 4;
inline constexpr uint32_t SCREEN_ATTACK_EFFECT_TABLE = 0x11DCEC;    // longs: the spark lists
inline constexpr uint32_t SCREEN_ATTACK_PARAM_TABLE = 0x11DDE8;     // halfwords
inline constexpr uint32_t SCREEN_ATTACK_TIMING_TABLE = 0x11DDF0;    // longs: fade-back time, end time
inline constexpr uint32_t SPARK_ANIMATION = 0x11DDD4;               // simple_anim_script
// Handlers.
inline constexpr uint32_t SEQUENCE_OBJECT = 0x11CC45;
inline constexpr uint32_t SPARK_FIRST_STAGE = 0x11CACB;
inline constexpr uint32_t SPARK_LAST_STAGE = 0x11CB23;
inline constexpr uint32_t SPARK_GATHERING = 0x11CB74;
inline constexpr uint32_t OVERLAY_HANDLER = 0x11C948;
// The sparks.
inline constexpr uint16_t SPARK_SPRITE = 4076;
inline constexpr uint16_t SPARK_PALETTE = 203;
inline constexpr uint16_t SPARK_ACCEL = 40;
inline constexpr uint16_t SPARK_HIDDEN_FRAMES = 12;    // +58 below it: not shown
inline constexpr uint8_t SPARK_FLIGHT_END = 26;        // frame_timer at the flight's end
inline constexpr uint16_t SPARK_JITTER_FRAMES = 30;
inline constexpr uint8_t SPARK_SOUND = 228;
inline constexpr uint8_t SPARK_GATHER_SOUND = 188;
inline constexpr uint8_t SPARK_ARRIVAL_SOUND = 235;
// The overlay effect.
inline constexpr uint32_t OVERLAY_TABLE = 0x11E278;   // 5-byte entries
inline constexpr uint32_t OVERLAY_ENTRY_SIZE = 5;
inline constexpr uint32_t OVERLAY_ANIM = 0x11E2CD;    // simple_anim_script
inline constexpr uint32_t OVERLAY_ANIM_2 = 0x11E2E7;  // when the entry's first byte is not 0
inline constexpr uint8_t OVERLAY_STATE_OTHER = 49;    // the owner's reaction state
inline constexpr uint8_t OVERLAY_STATE_PLAYER = 57;   // for player objects (slots 0-7)
inline constexpr uint8_t OVERLAY_DRAW_KIND = 8;
inline constexpr uint16_t OVERLAY_PALETTE = 209;
inline constexpr uint16_t OVERLAY_PALETTE_STAGE_16 = 210;
inline constexpr uint8_t OVERLAY_STAGE = 16;
// The depth-scaled zoom.
inline constexpr uint32_t ZOOM_BASE = 1024;
inline constexpr uint32_t ZOOM_DRAWN_EXTRA = 0x0B00;

}  // namespace stage
