// Fighter module D's guest addresses: its branch tables, ROM tables and
// animation scripts, and the blocks of its code entered from more than one
// file. The fighter object's fields and the player lanes are module B's
// (fighter.h): every module drives the same fighter_object. Only addresses:
// every access still goes through the bus at the guest instruction's width.
#pragma once

#include <cstdint>

#include "game/fighters/fighter.h"

namespace fighters::d {

// ---- module D's update, branch tables, companion states, frame tail and
// leaving play
inline constexpr uint32_t FIGHTER_UPDATE = 0x10B86F;      // the fighter object's handler
inline constexpr uint32_t STATE_JUMP = 0x10B94F;          // the update's jump into the state table
inline constexpr uint32_t STATE_TABLE = 0x10D593;         // slot of state s at + 3 s
inline constexpr uint32_t STATE_SLOTS = 0x10D58D;         // the slot of state -2
inline constexpr uint32_t STATE_SLOT_COUNT = 128;         // states -2 to 125 reach a slot of the two tables
inline constexpr uint32_t REQUEST_TABLE = 0x10D662;       // slot of request r at + 3 r, -1 to 56
inline constexpr uint32_t LAST_SLOT = 0x10D70A;           // request 56's, no branch
inline constexpr uint32_t MOVE_START_TABLE = 0x10D6E9;    // the slot of request 45, move index 0
inline constexpr uint32_t MOVE_SELECT_TABLE = 0x10D714;   // longs: attack scripts by move index
inline constexpr uint32_t HELD_ANIM_TABLE = 0x10D73C;     // longs: held poses 1-4 at + 4 n
inline constexpr uint32_t DISPLAY_TAIL = 0x10C898;        // animation step and display of the hold road and state 28
inline constexpr uint32_t ENTER_STAND = 0x10BA8E;         // fighter_enter_stand, into the state-0 handler
inline constexpr uint32_t ANIM_COMPANION = 0x10E55E;      // state -2
inline constexpr uint32_t COMPANION_USE_ANIMS = 0x10E56A;  // longs: state -1's scripts by companion kind 0-7
inline constexpr uint32_t ANIM_FALL_OUT = 0x10E52A;       // state 26
inline constexpr uint32_t ANIM_STAGE_EXIT = 0x10E1F8;     // state 65
inline constexpr uint8_t FALL_OUT_SOUND = 206;
inline constexpr uint8_t STATE_COMPANION_USE = 0xFF;      // -1
inline constexpr uint8_t TWO_BUTTON_CHECK_FROM = 9;       // state 5's area check runs from this frame index on

// The display tail at 0x10C898: one animation step, then the registration
// at the fixed depth 762 on even frames of an attack phase with bit 1 set,
// by depth otherwise; its return ends the frame.
void block_10C898();
// The companion states' handlers: 0x10C776 state -2, 0x10C7F0 state -1.
void block_10C776(uint32_t entry);
// State 65, the stage exit (0x10CDF5).
void block_10CDF5();

}  // namespace fighters::d
