// Tilemaps 0 and 1 on fixed pages at a fixed scroll position, committed with
// the whole video register shadow.
#include "game/scenes/stage_setup.h"
#include "runtime/kit.h"

using namespace scenes;

// Tilemap 0 on page 0x30 at x 72, tilemap 1 on page 0x1A at x 96, both at y
// 0; the whole video register shadow committed at the next vertical blank.
V60_ENTRY(sub_06092E) {
    V60_I(0x06092E, "MOV.W #0x30303030, 0x20B040", mox_write32(LAYER0_PAGES, FIXED_LAYER0_PAGES));
    V60_I(0x06092F, "MOV.W #0x1A1A1A1A, 0x20B044", mox_write32(LAYER1_PAGES, FIXED_LAYER1_PAGES));
    V60_I(0x060930, "MOV.H #72, 0x20B012", mox_write16(LAYER0_SCROLL_X, FIXED_LAYER0_X));
    V60_I(0x060931, "MOV.H #0, 0x20B016", mox_write16(LAYER0_SCROLL_Y, 0));
    V60_I(0x060932, "MOV.H #96, 0x20B01A", mox_write16(LAYER1_SCROLL_X, FIXED_LAYER1_X));
    V60_I(0x060933, "MOV.H #0, 0x20B01E", mox_write16(LAYER1_SCROLL_Y, 0));
    V60_I(0x060934, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_RET(0x060935);
}
