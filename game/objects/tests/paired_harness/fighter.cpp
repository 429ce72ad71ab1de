// The paired harness's probe fighter: an object handler made of the object
// engine's own routines. It is no translation; it exists only in the table
// of the paired build of tundra_headless.
#include "game/objects/tests/paired_harness/harness.h"
#include "runtime/kit.h"

V60_EXTERN(sub_133065);
V60_EXTERN(sub_133A86);
V60_EXTERN(sub_133B2B);

// Probe fighter: back at the snapshot, the next animation frame (and
// snapshot), listed for display.
V60_ENTRY(sub_0C1200) {
    V60_CALL(0x0C1200, 0x0C1201, sub_133A86);
    V60_CALL(0x0C1201, 0x0C1202, sub_133B2B);
    V60_CALL(0x0C1202, 0x0C1203, sub_133065);
    V60_RET(0x0C1203);
}
