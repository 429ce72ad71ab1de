// What the scenes build of tundra_headless stands in for: the result
// scene's start, character 1's fighter (a probe that walks right, at the
// flow harness's fighter address), the edge-wave spawner and the enemies'
// initialiser; scenes 8-11 and scene 6's stage on step 1 (a section ending
// in state 1, a spawn list of three enemies from the synthetic set, stage
// 18's frame script) run on their real starts. Each start notes "[scenes]
// scene N at frame GUEST BOARD" on
// standard error, N the scene_index in hexadecimal; the test
// (scenes_headless_test.cpp) reads the notes and the dumps.
#pragma once

#include <cstdint>

namespace scenes_harness {

// Test-only routines of the harness (scenes.cpp).
inline constexpr uint32_t STAGE_SCRIPT = 0x0C7000;  // walker, executor, sprite list, controller
inline constexpr uint32_t STAGE18_SCRIPT = 0x1040C5;  // the stage set-up installs it; runs STAGE_SCRIPT
inline constexpr uint32_t ENEMY_HANDLER = 0x0C7100;
inline constexpr uint32_t IDLE_SCRIPT = 0x0C7200;

// The stage: scene 6's section entry (0x1036D6: limit 0x1140, state 1,
// next step 3) and the spawn list (0x09D012): three enemies that live
// ENEMY_FRAMES frames each.
inline constexpr uint16_t SECTION_LIMIT = 0x1140;
inline constexpr uint8_t SECTION_NEXT_STEP = 3;
inline constexpr uint16_t ENEMY_FRAMES = 120;
// The probe fighter enters at camera_x + PROBE_ENTRY and walks 2 a frame
// until camera_x + PROBE_AHEAD, on stage 18 and on the scripted stages.
inline constexpr uint16_t PROBE_ENTRY = 100, PROBE_AHEAD = 200;
inline constexpr uint32_t WALKING_SCRIPTS[] = {STAGE18_SCRIPT, 0x1040F9, 0x104339, 0x104650, 0x1047E3};
// A request ATTACK_REQUEST poked into the probe's action request starts the
// screen-wide attack for its player, the character its player record's.
inline constexpr uint8_t ATTACK_REQUEST = 28;
// In actor_scene_mode 6 (the walk to stage 9's and 11's exit spot) the probe
// walks to camera_x + EXIT_SPOT_X and up to depth EXIT_SPOT_DEPTH, where
// their stage exit takes it.
inline constexpr uint8_t EXIT_WALK_MODE = 6;
inline constexpr uint16_t EXIT_SPOT_X = 160, EXIT_SPOT_DEPTH = 0x10B0;
// The frame scripts of stages 9 and 10, whose step changes the probe notes.
inline constexpr uint32_t STEP_NOTED_SCRIPTS[2] = {0x104650, 0x1047E3};

// ---- the scripted stages' stand-ins (stand_ins.cpp)
// Each stage object the stages make is one small-pool object shown at the
// fixed depth with a sprite of its own (HARNESS_SPRITES on).
inline constexpr uint32_t SHOWN_HANDLER = 0x06148E;  // the timed sprite objects' handler
inline constexpr uint16_t HARNESS_SPRITES = 48;
// Stage 21's layer-bound objects: one every LAYER_OBJECT_CALLS calls.
inline constexpr uint8_t LAYER_OBJECT_CALLS = 224;

}  // namespace scenes_harness
