// What the flow build of tundra_headless stands in for and how: its
// stand-ins (stand_ins.cpp) and its small synthetic scene and fighter
// (scenes.cpp) note their events on standard error as "[flow] EVENT VALUE at frame GUEST
// BOARD", which the test (headless_test.cpp) reads.
#pragma once

#include <cstdint>

namespace harness {

// The scene script that the stand-in scene starts install.
inline constexpr uint32_t HARNESS_SCENE_SCRIPT = 0x0C2000;
// The harness's fighter (scenes.cpp): the update routine of character 1 in
// the flow's sets, of every character where a test's set says so.
inline constexpr uint32_t HARNESS_FIGHTER = 0x0C2200;
// Frames a fighter stays in play before it leaves play (and a life is lost).
inline constexpr unsigned PLAY_FRAMES = 60;
// Work RAM of the harness, between the depth bucket heads and the palette
// slots' counts, which nothing else uses (the real stage starts fill the
// whole stage map ring): frames in play per slot, and the demo trigger
// list's address with the list before it.
inline constexpr uint32_t IN_PLAY_FRAMES = 0x20F780;
inline constexpr uint32_t DEMO_TRIGGER_LIST = 0x20F7A0;
inline constexpr uint32_t TRIGGER_LIST = 0x20F7A4;

}  // namespace harness
