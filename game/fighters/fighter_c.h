// Fighter module C's guest addresses: its branch tables, ROM tables and
// animation scripts, and the blocks of its code entered from more than one
// file. The fighter object's fields and the player lanes are module B's
// (fighter.h): every module drives the same fighter_object. Only addresses:
// every access still goes through the bus at the guest instruction's width.
#pragma once

#include <cstdint>

#include "game/fighters/fighter.h"

namespace fighters::c {

// ---- module C's update, tables, frame end and leaving play
inline constexpr uint32_t FIGHTER_UPDATE = 0x108791;     // the fighter object's handler
inline constexpr uint32_t STATE_TABLE = 0x10A623;        // slot of state s at + 3 s, states -2 to 69
inline constexpr uint32_t STATE_SLOTS = 0x10A61D;        // the slot of state -2
inline constexpr uint32_t STATE_JUMP_SLOTS = 129;        // states -2 to 126 reach a slot (70 on: request slots)
inline constexpr uint32_t REQUEST_TABLE = 0x10A6F8;      // slot of request r at + 3 r, -1 to 55
inline constexpr uint32_t LAST_SLOT = 0x10A79D;          // request 55's
inline constexpr uint32_t MOVE_START_TABLE = 0x10A77F;   // the slot of request 45, move indexes -3 to 10
inline constexpr uint32_t MOVE_SELECT_TABLE = 0x10A7A8;  // longs: attack scripts by move index -2 to 9
inline constexpr uint32_t HELD_ANIM_TABLE = 0x10A7D0;    // longs: held poses 1-4 at + 4 n
inline constexpr uint32_t ANIM_FALL_OUT = 0x10B6F8;      // state 26
inline constexpr uint32_t ANIM_STAGE_EXIT = 0x10B442;    // state 65
inline constexpr uint8_t FALL_OUT_SOUND = 189;

// The hold-still tail (0x1098AE), which the special state's handler ends in
// too: the animation step, then the display registration, at the fixed
// depth on even frames of a screen-wide attack phase with bit 1 set.
void block_1098AE();
// The end test run of the attack states (0x10961A states 3 and 30, bit 9
// and bit 8 cleared; 0x109620 states 16-18, bit 8; 0x109626 state 29): the
// stand code at the end of the script, else the frame's end.
void block_10961A(uint32_t entry);
// State 65, the stage exit (0x109E49).
void block_109E49();

}  // namespace fighters::c
