// Stand-in for the pending routine that the carousel calls, for the
// carousel's tests only: the small-pool allocator as its description says
// (the first of the 127 small_object_pool slots with flags bit 15 clear,
// cleared but for its slot number, in r19 with carry set; carry clear when
// none is free; r1, r2 and r10 kept). Not a translation; the product has the
// generated placeholder.
#include "game/flow/tests/flow_fixture.h"
#include "runtime/kit.h"

V60_STAND_IN(sub_06980C) {
    flow_test::neighbour_entered(0x06980C);
    cpu.cy = false;
    for (uint32_t slot = game::SMALL_OBJECT_POOL; slot < game::SMALL_OBJECT_POOL + 127 * 160; slot += 160) {
        if (mox_read16(slot) & 0x8000) continue;
        for (uint32_t k = 0; k < 160; k += 2)
            if (k != game::OBJ_SLOT_NUMBER) mox_write16(slot + k, 0);
        mox_write8(slot + game::OBJ_SLOT_NUMBER + 1, 0);
        cpu.r[19] = slot;
        cpu.cy = true;
        break;
    }
    V60_RET(0x06980C);
}
