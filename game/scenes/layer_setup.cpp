// Scene 11's layers: tilemaps 0 and 1 on fixed pages at a fixed scroll, the
// whole video register shadow committed at the next vertical blank.
#include "game/scenes/framework.h"
#include "runtime/kit.h"

using namespace scenes;

// Tilemap 0 on page 0x30 at x 72, tilemap 1 on page 0x1A at x 96, both at y
// 0; the fractions and the other layers as they are; frame_request_bits bit
// 2. No registers change.
V60_ENTRY(sub_06092E) {
    V60_I(0x06092E, "MOV.W #0x30303030, 0x20B040", mox_write32(LAYER0_PAGES, SCENE11_PAGES0));
    V60_I(0x06092F, "MOV.W #0x1A1A1A1A, 0x20B044", mox_write32(LAYER1_PAGES, SCENE11_PAGES1));
    V60_I(0x060930, "MOV.H #72, 0x20B012", mox_write16(LAYER0_SCROLL_X, SCENE11_LAYER0_X));
    V60_I(0x060931, "MOV.H #0, 0x20B016", mox_write16(LAYER0_SCROLL_Y, 0));
    V60_I(0x060932, "MOV.H #96, 0x20B01A", mox_write16(LAYER1_SCROLL_X, SCENE11_LAYER1_X));
    V60_I(0x060933, "MOV.H #0, 0x20B01E", mox_write16(LAYER1_SCROLL_Y, 0));
    V60_I(0x060934, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_RET(0x060935);
}
