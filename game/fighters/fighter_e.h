// Fighter module E's guest addresses: its branch tables, ROM tables and
// animation scripts, and the blocks of its code entered from more than one
// file. The fighter object's fields and the player lanes are module B's
// (fighter.h): every module drives the same fighter_object. Only addresses:
// every access still goes through the bus at the guest instruction's width.
#pragma once

#include <cstdint>

#include "game/fighters/fighter.h"

namespace fighters::e {

// ---- the update, the tables, the frame's end, the fall-out and stage exit
inline constexpr uint32_t FIGHTER_UPDATE = 0x10E6B3;     // the fighter object's handler
inline constexpr uint32_t STATE_SLOTS = 0x11048E;        // the slot of state -2
inline constexpr uint32_t STATE_TABLE = 0x110494;        // slot of state s at + 3 s, states -2 to 66
inline constexpr uint32_t SLOT_COUNT = 126;              // states -2 to 123 reach a slot of the run
inline constexpr uint32_t REQUEST_TABLE = 0x110560;      // slot of request r at + 3 r, requests -1 to 55
inline constexpr uint32_t LAST_SLOT = 0x110605;          // request 55
inline constexpr uint32_t MOVE_START_TABLE = 0x1105E7;   // the slot of request 45
inline constexpr uint32_t MOVE_SELECT_TABLE = 0x110610;  // longs: attack scripts by move index (-2 to 9)
inline constexpr uint32_t HELD_ANIM_TABLE = 0x110638;    // longs: held poses 1-4 at + 4 n
inline constexpr uint32_t STATE_JUMP = 0x10E793;         // the update's jump through the state table
inline constexpr uint32_t ENTER_STAND = 0x10E8D2;        // the stand entry, the way back to standing
inline constexpr uint32_t ANIM_ITEM = 0x1116D6;          // state -2
inline constexpr uint32_t ANIM_STAGE_EXIT = 0x11139E;    // state 65
inline constexpr uint32_t ANIM_FALL_OUT = 0x1116A8;      // state 26
inline constexpr uint32_t ANIM_DIVE_DROP = 0x1108EE;     // the state-8 script whose box is tested every frame
inline constexpr uint8_t FALL_OUT_SOUND = 229;
inline constexpr uint8_t STATE_ITEM = 0xFE;              // -2
inline constexpr uint8_t STATE_RUN_ATTACK = 4;
inline constexpr uint8_t STATE_TWO_BUTTON = 5;
inline constexpr uint8_t STATE_DIVE = 8;

// The display tail of the special state (0x10F774), which the update's hold
// road enters too: the animation step, then the registration at the fixed
// depth on even frames of an attack phase with bit 1 set, else by depth.
void block_10F774();
// The end of the attack states' animations, entered at 0x10F46C (states 3
// and 30: flags bits 9 and 8 cleared), 0x10F472 (states 17 and 18: bit 8)
// or 0x10F478 (state 29): at frame 0 with timer 2 the stand entry, else the
// frame's end.
void block_10F46C(uint32_t entry);
// State 65, the stage exit (0x10FCE9).
void block_10FCE9();
}  // namespace fighters::e
