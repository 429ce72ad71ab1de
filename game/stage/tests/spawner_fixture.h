// Fixture of the spawners' and the decorations' tests: the stage fixture
// with the camera's y at 0x1020 (the synthetic set's objects a little lower
// on the screen), the statistics area guarded from the start, the small pool
// full but for chosen records, and one handler run of an object.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "game/stage/tests/stage_fixture.h"

namespace spawner_test {

using namespace stage_test;

inline constexpr uint32_t record(unsigned k) { return small_record(k); }
inline unsigned rom16(uint32_t a) { return mox_read16(a); }
inline uint32_t rom32(uint32_t a) { return mox_read32(a); }
// The sprite of a simple_anim_script after an object's first step (frame
// index 0, timer 1): that of frame 1, or of frame 0 in a one-frame script.
inline unsigned first_step_sprite(uint32_t script) { return rom16(script + 2 + 6 * (1 % rom16(script)) + 4); }

class SpawnerTest : public StageTest {
  protected:
    void SetUp() override;

    // Every small-pool record active but the records k given, handed over.
    static void pool_free_only(std::initializer_list<unsigned> free);
    // Small-pool records 0..n-1 free, the rest active.
    static void pool_first_free(unsigned n);
    // One run of the object's handler, back at the caller.
    void handle(uint32_t object);
};

}  // namespace spawner_test
