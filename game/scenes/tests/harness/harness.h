// What the scenes build of tundra_headless adds to the whole translated
// program: a probe fighter for character 1 (at the flow harness's fighter
// address, harness::HARNESS_FIGHTER) that walks right and fights, the
// routine the synthetic set's screen-wide attack reaction table names, and
// stage 9's table initialisers. Scenes 8-11 and the stages run on their
// real starts and the enemy engine's real spawning (the spawn lists' enemies
// and the edge waves); the probe's hits (below) knock the enemies down and
// defeat them through the engine's own code, so that sections end through
// the real enemy_count. The harness's notes, "[scenes] EVENT VALUE at frame
// GUEST BOARD" on standard error (VALUE in hexadecimal), are read by the test
// (scenes_headless_test.cpp) together with the dumps.
#pragma once

#include <cstdint>

namespace scenes_harness {

// Test-only routines of the harness (scenes.cpp).
inline constexpr uint32_t STAGE_SCRIPT = 0x0C7000;  // walker, executor, sprite list, controller
inline constexpr uint32_t STAGE18_SCRIPT = 0x1040C5;  // the stage set-up installs it; runs STAGE_SCRIPT
inline constexpr uint32_t IDLE_SCRIPT = 0x0C7200;

// The routine of the screen-wide attack reaction table's first long
// (romset_synth::ENEMY_CATCH_ROUTINE): the reaction calls it for each enemy
// the attack catches; it notes "[scenes] caught SLOT" and returns.
inline constexpr uint32_t CATCH_ROUTINE = 0x0C6000;

// The stage: scene 6's section entry (0x1036D6: limit 0x1140, state 1,
// next step 3) and the spawn list (0x09D012): three enemies.
inline constexpr uint16_t SECTION_LIMIT = 0x1140;
inline constexpr uint8_t SECTION_NEXT_STEP = 3;
// The probe fighter enters at camera_x + PROBE_ENTRY and walks 2 a frame
// until camera_x + PROBE_AHEAD, on stage 18 and on the scripted stages.
inline constexpr uint16_t PROBE_ENTRY = 100, PROBE_AHEAD = 200;
inline constexpr uint32_t WALKING_SCRIPTS[] = {STAGE18_SCRIPT, 0x1040F9, 0x104339, 0x104650, 0x1047E3};
// The probe fights as a fighter's landing hit would post it: every
// PROBE_HIT_FRAMES game frames (frame_counter a multiple of it) while no
// screen-wide attack runs, each enemy running the per-frame routine in
// actor_pool that a fighter's contact scan takes (class below 10, not
// untouchable, no request pending) within PROBE_REACH_X of the probe's
// saved x and PROBE_REACH_DEPTH of its saved depth, either side, gets the
// hit: action PROBE_HIT_TYPE, request PROBE_HIT_REQUEST, damage
// PROBE_DAMAGE, other_slot the probe's slot number, landing level the
// probe's saved depth; noted "[scenes] hit SLOT". The enemy engine does the
// rest: request 1 gives a hit reaction (state 24) while vitality is left,
// so an enemy of 40 takes three (28, 16, 4 left: a screen-wide attack of
// character 0 or 2 is then lethal to it) and the fourth knocks it down
// without vitality, its landing defeating it (enemy_count less one). While
// an enemy it can take is in actor_pool the probe, instead of its walk,
// steps towards the nearest (by x and depth distance) until it is in
// reach, 2 a frame in x and 1 in depth. Hits posted into the probe itself
// are left pending (it takes no damage).
inline constexpr uint16_t PROBE_HIT_FRAMES = 16;
inline constexpr uint16_t PROBE_REACH_X = 48, PROBE_REACH_DEPTH = 12;
inline constexpr uint8_t PROBE_HIT_TYPE = 1, PROBE_HIT_REQUEST = 1, PROBE_DAMAGE = 12;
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
// Stage 21's layer-bound objects: one every LAYER_OBJECT_CALLS calls.
inline constexpr uint8_t LAYER_OBJECT_CALLS = 224;

}  // namespace scenes_harness
