// What the scenes build of tundra_headless stands in for: the start of scene 6 (a
// stage: a section ending in state 1, a spawn list of stand-in enemies and
// a stand-in stage script), the result scene's start, character 1's fighter
// (a probe that walks right, at the flow harness's fighter address), the edge-wave spawner and the enemies'
// initialiser. Each start notes "[scenes] scene N at frame GUEST BOARD" on
// standard error, N the scene_index in hexadecimal; the test
// (scenes_headless_test.cpp) reads the notes and the dumps.
#pragma once

#include <cstdint>

namespace scenes_harness {

// Test-only routines of the harness (scenes.cpp).
inline constexpr uint32_t STAGE_SCRIPT = 0x0C7000;  // walker, executor, sprite list, controller
inline constexpr uint32_t ENEMY_HANDLER = 0x0C7100;
inline constexpr uint32_t IDLE_SCRIPT = 0x0C7200;

// The stage: section_lists' entry of stage 1 (limit 0x1140, state 1), the
// stage's bounds record, the camera's start and the spawn list: three
// enemies that live ENEMY_FRAMES frames each.
inline constexpr uint32_t SECTION = 0x066B7E;
inline constexpr uint16_t SECTION_LIMIT = 0x1140;
inline constexpr uint8_t SECTION_NEXT_STEP = 5;
inline constexpr uint16_t CAMERA_START_X = 0x1000, CAMERA_START_Y = 0x1000;
inline constexpr uint32_t SPAWN_LIST = 0x20DE00;  // laid by the stage start in work RAM
inline constexpr uint16_t ENEMY_FRAMES = 120;
inline constexpr uint16_t SPAWN_THRESHOLDS[3] = {0x1000, 0x1080, 0x1100};
// The probe fighter enters at camera_x + PROBE_ENTRY and walks 2 a frame
// until camera_x + PROBE_AHEAD.
inline constexpr uint16_t PROBE_ENTRY = 100, PROBE_AHEAD = 200;

}  // namespace scenes_harness
