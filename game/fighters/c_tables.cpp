// Fighter module C's state and request tables: one run of 3-byte branch
// slots from 0x10A61D to 0x10A79D, the state s at 0x10A623 + 3 s (states -2
// to 69), the request r at 0x10A6F8 + 3 r (requests -1 to 55); each slot is
// an entry of its own that branches to its handler or routine without a
// push. c_slots.txt lists all 131 with their targets; the slots whose code
// is translated are here. A handler still to come is reached by its
// address, which ends the run there until its code lands.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_108878);
V60_EXTERN(sub_10887E);
V60_EXTERN(sub_1088C7);
V60_EXTERN(sub_108904);
V60_EXTERN(sub_108945);
V60_EXTERN(sub_108978);
V60_EXTERN(sub_1098D0);
V60_EXTERN(sub_10A4A0);

namespace {

// Request 0's slot, three one-byte instructions that change nothing, each
// an entry, running on into request 1's slot.
void block_10A6F8(uint32_t entry) {
    if (entry == 0x10A6F9) goto L10A6F9;
    if (entry == 0x10A6FA) goto L10A6FA;
    if (entry == 0x10A6FB) goto L10A6FB;
    V60_I(0x10A6F8, "NOP", {});
L10A6F9:
    V60_I(0x10A6F9, "NOP", {});
L10A6FA:
    V60_I(0x10A6FA, "NOP", {});
L10A6FB:
    V60_JMP(0x10A6FB, sub_1098D0);
}

}  // namespace

// State 0: the stand handler.
V60_ENTRY(sub_10A623) { V60_I(0x10A623, "BR 1089DA", c::block_1089B0(0x1089DA)); }
// State 1: the walk handler.
V60_ENTRY(sub_10A626) { V60_I(0x10A626, "BR 108A17", c::block_1089B0(0x108A17)); }
// State 3 (the second stand): the end test after bits 9 and 8.
V60_ENTRY(sub_10A62C) { V60_I(0x10A62C, "BR 10961A", c::block_10961A(0x10961A)); }
// State 16: the end test after bit 8.
V60_ENTRY(sub_10A653) { V60_I(0x10A653, "BR 109620", c::block_10961A(0x109620)); }
// State 17: the end test after bit 8.
V60_ENTRY(sub_10A656) { V60_I(0x10A656, "BR 109620", c::block_10961A(0x109620)); }
// State 18: the end test after bit 8.
V60_ENTRY(sub_10A659) { V60_I(0x10A659, "BR 109620", c::block_10961A(0x109620)); }
// State 26, the fall-out: the leave-play tail's first entry.
V60_ENTRY(sub_10A671) { V60_JMP(0x10A671, sub_10A4A0); }
// State 29 (grab): the end test alone.
V60_ENTRY(sub_10A67A) { V60_I(0x10A67A, "BR 109626", c::block_10961A(0x109626)); }
// State 30 (throw): the end test after bits 9 and 8.
V60_ENTRY(sub_10A67D) { V60_I(0x10A67D, "BR 10961A", c::block_10961A(0x10961A)); }
// State 61: the entry, waiting for its first signal.
V60_ENTRY(sub_10A6DA) { V60_I(0x10A6DA, "BR 10889B", c::block_10889B(0x10889B)); }
// State 62: the entry, waiting for its second signal.
V60_ENTRY(sub_10A6DD) { V60_I(0x10A6DD, "BR 1088AF", c::block_10889B(0x1088AF)); }
// State 63: the scene state of requests 38-40.
V60_ENTRY(sub_10A6E0) { V60_I(0x10A6E0, "BR 10A37D", c::block_10A37D()); }
// State 64: the scene state of request 41.
V60_ENTRY(sub_10A6E3) { V60_I(0x10A6E3, "BR 10966E", c::block_10966E()); }
// State 65: the stage exit.
V60_ENTRY(sub_10A6E6) { V60_I(0x10A6E6, "BR 109E49", c::block_109E49()); }
// State 66: the walk back to the home x.
V60_ENTRY(sub_10A6E9) { V60_I(0x10A6E9, "BR 1088EE", c::block_1088EE()); }

// Request 0: on into request 1's slot, three instructions before it.
V60_ENTRY(sub_10A6F8) { block_10A6F8(0x10A6F8); }
// Request 0 from its second instruction.
V60_ENTRY(sub_10A6F9) { block_10A6F8(0x10A6F9); }
// Request 0 from its third instruction.
V60_ENTRY(sub_10A6FA) { block_10A6F8(0x10A6FA); }
// Request 1: requests 0 and 1.
V60_ENTRY(sub_10A6FB) { block_10A6F8(0x10A6FB); }
// Request 34: the entry, state 61.
V60_ENTRY(sub_10A75E) { V60_JMP(0x10A75E, sub_108878); }
// Request 35: the entry, state 62.
V60_ENTRY(sub_10A761) { V60_JMP(0x10A761, sub_10887E); }
// Request 36: state 66.
V60_ENTRY(sub_10A764) { V60_JMP(0x10A764, sub_1088C7); }
// Request 37: fighter_return_to_stand.
V60_ENTRY(sub_10A767) { V60_JMP(0x10A767, sub_108904); }
// Request 38: state 63.
V60_ENTRY(sub_10A76A) { V60_JMP(0x10A76A, sub_108978); }
// Request 39: state 63.
V60_ENTRY(sub_10A76D) { V60_JMP(0x10A76D, sub_108978); }
// Request 40: state 63.
V60_ENTRY(sub_10A770) { V60_JMP(0x10A770, sub_108978); }
// Request 41: the follower object and state 64.
V60_ENTRY(sub_10A773) { V60_JMP(0x10A773, sub_108945); }
