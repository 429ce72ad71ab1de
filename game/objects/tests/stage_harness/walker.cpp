// The stage harness's walker: an object handler made of the object engine's
// own routines in their usual order. It is no translation; it exists only in
// the table of the stage build of tundra_headless.
#include "game/objects/tests/stage_harness/harness.h"
#include "runtime/kit.h"

V60_EXTERN(sub_130C50);
V60_EXTERN(sub_130CE8);
V60_EXTERN(sub_133065);
V60_EXTERN(sub_133A86);
V60_EXTERN(sub_133B2B);
V60_EXTERN(sub_1346E8);

// Walker: back at the snapshot, gravity and motion, the terrain, the next
// animation frame (and snapshot), listed for display.
V60_ENTRY(sub_0C1000) {
    V60_CALL(0x0C1000, 0x0C1001, sub_133A86);
    V60_CALL(0x0C1001, 0x0C1002, sub_130CE8);
    V60_CALL(0x0C1002, 0x0C1003, sub_130C50);
    V60_CALL(0x0C1003, 0x0C1004, sub_1346E8);
    V60_CALL(0x0C1004, 0x0C1005, sub_133B2B);
    V60_CALL(0x0C1005, 0x0C1006, sub_133065);
    V60_RET(0x0C1006);
}
