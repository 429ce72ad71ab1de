// Fixture of the paired objects', the stock item's and the leave-play
// object's tests: the contact fixture on the whole translated program.
#pragma once

#include <cstdint>
#include <vector>

#include "game/objects/tests/contact_fixture.h"

namespace paired_test {

using namespace contact_test;


inline constexpr uint32_t SOUND_RING_WRITE = 0x20B381, SOUND_RING_CODES = 0x20B382;
inline constexpr uint32_t PALETTE_SLOT_COUNTS = 0x20F800;

class PairedTest : public ContactTest {
  protected:
    void SetUp() override;
    static unsigned u8(uint32_t a) { return mox_read8(a); }
    static unsigned u16(uint32_t a) { return mox_read16(a); }
    static int s16(uint32_t a) { return int16_t(mox_read16(a)); }
    // The sound codes queued since the last call of sounds().
    std::vector<unsigned> sounds();
    // References held by the palette slot of the object.
    static unsigned references(uint32_t object) { return u8(PALETTE_SLOT_COUNTS + u8(object + OBJ_PALETTE_SLOT)); }
    // One pass of the executor.
    void frame();
    // Runs handler for object (canaries first); checks the handler contract.
    void run(v60_code handler, uint32_t object);

  private:
    unsigned sound_read_ = 0;
};

}  // namespace paired_test
