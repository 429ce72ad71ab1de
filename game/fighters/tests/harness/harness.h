// What the fighters build of tundra_headless lays out: its game-flow stand-in
// (stand_ins.cpp) puts a module-B fighter in slot 0 on a flat stage, waiting
// in state 61 for its entry; the input script posts its requests and
// signals by poking its fields; the test (headless_test.cpp) works out the
// frames from the animation scripts.
#pragma once

#include <cstdint>

namespace fighters_harness {

inline constexpr uint16_t X = 0x10A0, DEPTH = 0x10F0, HEIGHT = 0x1000;
inline constexpr uint16_t CAMERA_AT_X = X - 160, CAMERA_AT_Y = DEPTH - 200;
inline constexpr uint8_t VITALITY = 48;
inline constexpr uint32_t TEXT_AREA = 0x31F084;
// The fighter's fields the script pokes.
inline constexpr uint32_t REQUEST_BYTE = 0x2000A0 + 113;
inline constexpr uint32_t SIGNAL_BYTE = 0x2000A0 + 57;

// A second module-B fighter, player 2's, in slot 2 (0x2001E0): laid out
// standing in front of the first, TARGET_AHEAD to larger x, but inactive
// until the script sets bit 15 of its flags (the byte TARGET_ACTIVE_BYTE to
// 0x80) and alternate_stage_mode (ALTERNATE_MODE_BYTE to 1), which lets the
// first fighter's contact scan reach the player objects.
inline constexpr uint32_t TARGET_FIGHTER = 0x2001E0;
inline constexpr uint16_t TARGET_AHEAD = 24;
inline constexpr uint32_t TARGET_ACTIVE_BYTE = TARGET_FIGHTER + 1;
inline constexpr uint32_t ALTERNATE_MODE_BYTE = 0x20AD65;

// The pit: the stand-in lays out a height map with the floor up to PIT_X and
// a pit from it on toward larger x, which counts only once the script pokes
// section_state (SECTION_BYTE) out of the flat section (to 0). Player 1's
// record has lives 1 and active_player_count is 1, so the fighter leaving
// play starts the last-fighter sequence; its hook runs while bit 7 of
// frame_request_bits (the byte REQUEST_BITS_BYTE) is set.
inline constexpr uint16_t PIT_X = 0x10C0;
inline constexpr uint8_t FLOOR_CELL = 64, PIT_CELL = 255;
inline constexpr uint32_t SECTION_BYTE = 0x20AD2F;
inline constexpr uint32_t REQUEST_BITS_BYTE = 0x20AC08;
inline constexpr uint32_t CONTROL_BYTE = 0x20AC04;

}  // namespace fighters_harness
