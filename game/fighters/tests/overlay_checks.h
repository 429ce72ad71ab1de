// Checks of the overlay effect that a hit request asks for, now that the
// effect runs for real: the overlay record a fighter owns, the table entry
// it was made from, and work RAM changes without the overlay's own writes
// (the overlay effect's own tests cover them).
#pragma once

#include <cstdint>

#include "game/globals.h"
#include "runtime/tests/guest_fixture.h"

namespace fighters_test {

inline constexpr uint32_t OVERLAY_HANDLER_ADDRESS = 0x11C948, OVERLAY_TABLE_ADDRESS = 0x11E278;

// The small-pool record with the overlay's handler that owner owns, 0 for none.
inline uint32_t overlay_record(uint32_t owner) {
    for (uint32_t k = 0; k < game::SMALL_POOL_SLOTS; k++) {
        const uint32_t r = game::SMALL_OBJECT_POOL + game::OBJECT_SLOT_SIZE * k;
        if (mox_read32(r + game::OBJ_HANDLER) == OVERLAY_HANDLER_ADDRESS && mox_read32(r + game::OBJ_OWNER) == owner)
            return r;
    }
    return 0;
}

// owner's overlay took its two sizes from overlay table entry index.
inline bool overlay_from_entry(uint32_t owner, uint32_t index) {
    const uint32_t r = overlay_record(owner);
    const uint8_t *entry = guest_test::program_image() + OVERLAY_TABLE_ADDRESS + 5 * index;
    return r && mox_read16(r + game::OBJ_HOME_X) == entry[1] && mox_read16(r + game::OBJ_HOME_DEPTH) == entry[2];
}

// The changes but those in the small pool and of the palette slots.
inline guest_test::changes without_overlay(const guest_test::changes &all) {
    guest_test::changes kept;
    for (const guest_test::change &c : all)
        if (!(c.address >= game::SMALL_OBJECT_POOL && c.address < game::OBJECT_SLOTS_END) &&
            !(c.address >= 0x20AC36 && c.address <= game::PALETTE_UPLOAD_COUNT) &&  // the palette slots' state
            !(c.address >= 0x20F800 && c.address < 0x20FC00))  // the palette slots' tables
            kept.push_back(c);
    return kept;
}

}  // namespace fighters_test
