// Fixture of the spawners' and the decorations' tests: the synthetic set's
// program image (the descriptors, routine tables, burst entries, piece
// tables and scripts), the palette slots reset, the camera at 0x1000 with
// depth 0x1020, the small pool with chosen records free, and the sound codes
// queued since the start.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/display/addresses.h"
#include "game/kernel/globals.h"
#include "game/stage/stage.h"
#include "runtime/tests/guest_fixture.h"

namespace spawner_test {

using namespace stage;

inline constexpr uint32_t record(unsigned k) { return SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * k; }
inline uint16_t u16(uint32_t a) { return mox_read16(a); }
inline int16_t s16(uint32_t a) { return int16_t(mox_read16(a)); }
inline uint16_t rom16(uint32_t a) { return mox_read16(a); }
inline uint32_t rom32(uint32_t a) { return mox_read32(a); }
// The statistics area that follows the pool (0x20A000-0x20ABFF).
inline constexpr uint32_t STATISTICS_AREA_SIZE = 0xC00;
// The sprite of a simple_anim_script after an object's first step (frame
// index 0, timer 1): that of frame 1, or of frame 0 in a one-frame script.
inline uint16_t first_step_sprite(uint32_t script) { return rom16(script + 2 + 6 * (1 % rom16(script)) + 4); }

class SpawnerTest : public guest_test::GuestTest {
  protected:
    void SetUp() override;

    // Every small-pool record active (flags 0x8000, a handler that returns at
    // once) but the records k given, which are all zero.
    static void pool_free_only(std::initializer_list<unsigned> free);
    // Small-pool records 0..n-1 free, the rest active.
    static void pool_first_free(unsigned n);
    // The sound codes queued since SetUp.
    static std::vector<unsigned> sounds();
    // The reference count of the palette slot that holds palette id.
    static unsigned references(uint16_t id);
    // The object is listed for this frame's sprite list.
    static bool listed(uint32_t object) { return (u16(object + OBJ_FLAGS) & 0x0400) != 0; }
    // One run of the handler for the object, back at the caller.
    void frame(uint32_t object);
    // Nothing in the statistics area changed in the last call.
    void expect_nothing_past_the_pool() const;
};

}  // namespace spawner_test
