// What the enemies build of tundra_headless lays out: its game-flow stand-in
// (stand_ins.cpp) sets up stage 1's flat section with the camera at
// CAMERA_AT_X, player 1's fighter standing at PLAYER_X and the spawn list of the synthetic set
// (ENEMY_HARNESS_SPAWN_LIST: a walk-in enemy waiting WALK_IN_WAIT frames,
// then an approach waiting for its turn) in trigger_list_pointer, and cues
// the jump attack; the test (headless_test.cpp) works out the frames from
// the lines.
#pragma once

#include <cstdint>

namespace enemies_harness {

inline constexpr uint16_t CAMERA_AT_X = 0x1000, CAMERA_AT_Y = 0x1000;
// Player 1's fighter, standing in the middle of the screen.
inline constexpr uint16_t PLAYER_X = 0x10A0, PLAYER_DEPTH = 0x10F0;
inline constexpr unsigned WALK_IN_WAIT = 30;
// The game frame (frame_counter) at which the stand-in sets the fighter's
// control byte (+126): the next attack choice of an enemy level with it is
// the jump attack (until a hit of the fighter clears the byte).
inline constexpr uint16_t JUMP_CUE_FRAME = 224;
// The board frame of the input script's press of player 1's button 1: the
// fighter's attack then hits an enemy.
inline constexpr unsigned FIGHTER_ATTACK_AT = 426;

}  // namespace enemies_harness
