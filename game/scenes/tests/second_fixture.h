// Fixture of the tests of the attract scenes' backdrop and figures and of
// the second scene's objects: the guest fixture with the synthetic set's
// program image, the palette slot manager reset, the first scene's camera
// and projection centre, and one object slot run through its handler as the
// executor would.
#pragma once

#include <cstdint>

#include "game/scenes/second_scene.h"
#include "runtime/tests/guest_fixture.h"

namespace second_test {

using namespace scenes;

inline constexpr uint32_t slot(unsigned n) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * n; }

inline constexpr uint32_t DISPLAYED_OBJECT_COUNT = 0x20AD08;
inline constexpr uint32_t PALETTE_SLOT_COUNTS = 0x20F800;
inline constexpr uint32_t ZOOM_SCREEN_Y = 0x20ADF8, ZOOM_SCREEN_X = 0x20ADFA;
inline constexpr uint32_t ZOOM_ORIGIN_HEIGHT = 0x20ADFC, ZOOM_ORIGIN_X = 0x20ADFE;

class SecondTest : public guest_test::GuestTest {
  protected:
    void SetUp() override;

    static unsigned u8(uint32_t a) { return mox_read8(a); }
    static unsigned u16(uint32_t a) { return mox_read16(a); }
    static int s16(uint32_t a) { return int16_t(mox_read16(a)); }
    // A cleared slot with flags as the timed list hands it over.
    static void clear_slot(uint32_t object, uint16_t flags);
    // The slot's palette id's reference count in the palette slot manager.
    static unsigned references(uint32_t object);

    // Runs the routine with r20 = object after filling the canaries; expects
    // the return to the caller with the stack balanced and r20 kept, and
    // gives the result.
    guest_test::call_result run(v60_code code, uint32_t object);
    // One frame of the object: its handler through the dispatch table. Gives
    // whether it was registered for display (one insert).
    bool frame(uint32_t object);
    guest_test::call_result last;
};

}  // namespace second_test
