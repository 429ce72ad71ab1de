// Fixture of the first attract scene's tests: the guest fixture with the
// synthetic set's program image, the palette slots reset and the scene's
// projection as its start leaves it (camera and depth origin at 4096, zoom
// centre (160, 176) around (4096, 4048)); objects in their slots and the
// palette slot manager's view of them.
#pragma once

#include <cstdint>

#include "game/display/addresses.h"
#include "game/scenes/first_scene.h"
#include "runtime/tests/guest_fixture.h"

namespace first_scene_test {

using namespace scenes;
using display::DEPTH_ORIGIN;
using display::DISPLAYED_OBJECT_COUNT;
using display::PALETTE_SLOT_COUNTS;
using display::ZOOM_ORIGIN_HEIGHT;
using display::ZOOM_ORIGIN_X;
using display::ZOOM_SCREEN_X;
using display::ZOOM_SCREEN_Y;

inline constexpr uint32_t slot(unsigned n) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * n; }

inline uint16_t u16(uint32_t a) { return mox_read16(a); }
inline int16_t s16(uint32_t a) { return int16_t(mox_read16(a)); }

class FirstSceneTest : public guest_test::GuestTest {
  protected:
    void SetUp() override;

    // A slot as the timed list hands it over: cleared but its number, flags
    // 0x8400.
    static void hand_over(uint32_t object);
    // Runs an initialiser on the handed-over slot (canaries in the other
    // registers); expects it back at the caller.
    void make(v60_code initialiser, uint32_t object);
    // One handler run for the object; expects it back at the caller.
    void frame(v60_code handler, uint32_t object);

    // The palette slot that holds palette id, and its reference count.
    static unsigned palette_slot_of(uint16_t id) { return mox_read8(PALETTE_ID_SLOTS + id); }
    static unsigned references(uint16_t id) { return mox_read8(PALETTE_SLOT_COUNTS + palette_slot_of(id)); }
    // The object is listed for this frame's sprite list.
    static bool listed(uint32_t object) { return (u16(object + OBJ_FLAGS) & 0x0400) != 0; }
};

}  // namespace first_scene_test
