// Probes of the palette fade steps still pending, for the test programs
// only: each records its call (fighter_fixture.h) and makes its step over
// the 1024 colours of palette_buffer, as the hook relies on. No translation.
#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

using namespace fighters_test;

namespace {

constexpr uint16_t MASKS[3] = {0x001F, 0x03E0, 0x7C00};
constexpr uint16_t ONES[3] = {0x0001, 0x0020, 0x0400};

}  // namespace

// The darken step: every non-zero 5-bit component one lower.
V60_STAND_IN(sub_11CDA2) {
    probe_entered(0x11CDA2);
    for (uint32_t k = 0; k < 1024; k++) {
        V60_I(0x11CDA2, "MOV.H colour", {
            uint16_t c = mox_read16(PALETTE_BUFFER + 2 * k);
            for (unsigned m = 0; m < 3; m++)
                if (c & MASKS[m]) c = uint16_t(c - ONES[m]);
            mox_write16(PALETTE_BUFFER + 2 * k, c);
        });
    }
    V60_RET(0x11CDA3);
}

// The brighten step: every component one higher, not beyond the copy's.
V60_STAND_IN(sub_11CD36) {
    probe_entered(0x11CD36);
    for (uint32_t k = 0; k < 1024; k++) {
        V60_I(0x11CD36, "MOV.H colour", {
            uint16_t c = mox_read16(PALETTE_BUFFER + 2 * k);
            const uint16_t limit = mox_read16(PALETTE_BUFFER_COPY + 2 * k);
            for (unsigned m = 0; m < 3; m++)
                if ((c & MASKS[m]) < (limit & MASKS[m])) c = uint16_t(c + ONES[m]);
            mox_write16(PALETTE_BUFFER + 2 * k, c);
        });
    }
    V60_RET(0x11CD37);
}
