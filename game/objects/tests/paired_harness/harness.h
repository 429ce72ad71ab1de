// What the paired build of tundra_headless lays out: its game-flow stand-in
// (stand_ins.cpp) places a probe fighter (fighter.cpp) that launches paired
// objects, throws out a stock item and takes it back, and leaves play and
// comes back; the test (paired_headless_test.cpp) works out from the
// descriptions what the last dump holds.
#pragma once

#include <cstdint>

namespace paired_harness {

// The probe fighter's handler: back at its snapshot, one animation step
// (the harness's anim_script), listed for display.
inline constexpr uint32_t FIGHTER_HANDLER = 0x0C1200;

// Player object 0 (player record 0) standing at x, depth on the flat floor
// of section state 5, in the alternate stage mode, with special stock.
inline constexpr uint16_t FIGHTER_X = 0x1080, FIGHTER_DEPTH = 0x10D0, FLOOR_HEIGHT = 0x1000;
inline constexpr uint16_t CAMERA_X0 = 0x1000, CAMERA_Y0 = 0x1000, DEPTH_ORIGIN = 0x1000;
inline constexpr uint8_t CHARACTER = 1, STOCK = 3;

// The game-flow calls at which the fighter acts (frame_counter):
inline constexpr uint16_t LAUNCH_MODE4 = 20;   // control 0x40: three objects
inline constexpr uint16_t LAUNCH_MODE1 = 60;   // control 0x10: falls and lies
inline constexpr uint16_t LAUNCH_MODE0 = 160;  // control 0x05, facing left: bursts
inline constexpr uint16_t LEAVE = 220;         // leaves play (sub_0662A4, flags bit 15 cleared)
inline constexpr uint16_t BACK = 260;          // active again in its entry state 61
inline constexpr uint16_t DROP = 400;          // throws a stock item out
inline constexpr uint16_t TAKE = 470;          // its pick-up move reaches the item: state 30
inline constexpr uint16_t TAKEN = 480;         // state 0: the item gives its stock back
// The item is in the lowest actor_pool record: everything launched before
// has ended by then.
inline constexpr unsigned ITEM_SLOT = 8;

}  // namespace paired_harness
