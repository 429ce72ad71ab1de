// What the flow build of tundra_headless stands in for and how: its
// stand-ins (stand_ins.cpp) and small synthetic scenes (scenes.cpp) note
// their events on standard error as "[flow] EVENT VALUE at frame GUEST
// BOARD", which the test (headless_test.cpp) reads.
#pragma once

#include <cstdint>

namespace harness {

// The scene script that every synthetic scene installs.
inline constexpr uint32_t HARNESS_SCENE_SCRIPT = 0x0C2000;
// The harness's fighter (scenes.cpp): the update routine of character 1 in
// the flow's sets, of every character where a test's set says so.
inline constexpr uint32_t HARNESS_FIGHTER = 0x0C2200;
// Frames a fighter stays in play before it leaves play (and a life is lost).
inline constexpr unsigned PLAY_FRAMES = 60;
// Game steps of the character select scene after a character is chosen.
inline constexpr unsigned SELECT_SCENE_STEPS = 30;
// Game steps of step 47's scene before its script fades out and ends it.
inline constexpr unsigned ENDING_SCENE_STEPS = 60;
// Work RAM of the harness, in the stage map ring that no scene fills here:
// frames in play per slot, the scene script's step count, and the demo
// trigger list's address with the list before it.
inline constexpr uint32_t IN_PLAY_FRAMES = 0x20DF00;
inline constexpr uint32_t SCENE_STEPS = 0x20DF10;
inline constexpr uint32_t SCENE_PHASE = 0x20DF12;
inline constexpr uint32_t DEMO_TRIGGER_LIST = 0x20DF20;
inline constexpr uint32_t TRIGGER_LIST = 0x20DF24;

}  // namespace harness
