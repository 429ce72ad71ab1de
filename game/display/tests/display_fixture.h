// Shared helpers of the display services' tests: objects in their slots,
// sprite definitions in the synthetic program image, and guest memory
// read and written through the bus.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/tests/guest_fixture.h"

namespace display_test {

inline constexpr uint32_t slot_address(unsigned n) { return 0x2000A0 + 160 * n; }

inline uint8_t peek8(uint32_t a) { return mox_read8(a); }
inline uint16_t peek16(uint32_t a) { return mox_read16(a); }
inline uint32_t peek32(uint32_t a) { return mox_read32(a); }
inline void poke8(uint32_t a, uint8_t v) { mox_write8(a, v); }
inline void poke16(uint32_t a, uint16_t v) { mox_write16(a, v); }
inline void poke32(uint32_t a, uint32_t v) { mox_write32(a, v); }

// Consecutive guest halfwords from a.
inline std::vector<uint16_t> halfwords(uint32_t a, size_t count) {
    std::vector<uint16_t> out;
    for (size_t i = 0; i < count; i++) out.push_back(peek16(a + 2 * uint32_t(i)));
    return out;
}

// A sprite_frame_table row for a sprite id, in the program image.
struct definition {
    uint16_t attributes, source, height, width, rom, palette;
};
inline constexpr uint32_t SPRITE_FRAME_TABLE = 0x15EBAC;
inline void put_definition(uint16_t id, const definition &d) {
    const uint32_t at = SPRITE_FRAME_TABLE + 16u * id;
    const uint16_t words[6] = {d.attributes, d.source, d.height, d.width, d.rom, d.palette};
    for (int i = 0; i < 6; i++) guest_test::put16(at + 2 * i, words[i]);
}

// Head of the depth bucket of depth d.
inline uint32_t bucket(int d) { return 0x200000 + ((0xF180 + 2 * d) & 0xFFFF); }

}  // namespace display_test
