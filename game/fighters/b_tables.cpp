// Fighter module B's state and request tables: one run of 3-byte branch
// slots from 0x1073DF to 0x107559, the state of s at 0x1073E5 + 3 s (states
// -2 to 66), the request r at 0x1074B1 + 3 r (requests -1 to 56); each slot
// is an entry of its own that branches to its handler or routine without a
// push. slots.txt lists all 129 with their targets; the slots whose code is
// translated are here.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_1053DA);
V60_EXTERN(sub_1053E0);
V60_EXTERN(sub_105466);
V60_EXTERN(sub_1054D7);
V60_EXTERN(sub_105429);
V60_EXTERN(sub_10582B);
V60_EXTERN(sub_1059EB);
V60_EXTERN(sub_105AB6);
V60_EXTERN(sub_106340);

// State 0: the stand handler.
V60_ENTRY(sub_1073E5) { V60_I(0x1073E5, "BR 105550", block_105526(0x105550)); }
// State 1: the walk handler.
V60_ENTRY(sub_1073E8) { V60_I(0x1073E8, "BR 1055AD", block_105526(0x1055AD)); }
// State 2: the run handler.
V60_ENTRY(sub_1073EB) { V60_I(0x1073EB, "BR 105714", block_105526(0x105714)); }
// State 3 (recovering to stand): the end test after bits 9 and 8.
V60_ENTRY(sub_1073EE) { V60_I(0x1073EE, "BR 105F81", block_105F81(0x105F81)); }
// State 4: the run attack's handler.
V60_ENTRY(sub_1073F1) { V60_I(0x1073F1, "BR 1057CA", block_105526(0x1057CA)); }
// State 6 (the jump attack and the dive): the air attacks' handler.
V60_ENTRY(sub_1073F7) { V60_JMP(0x1073F7, sub_1059EB); }
// State 7 (the second air attack): the air attacks' handler.
V60_ENTRY(sub_1073FA) { V60_JMP(0x1073FA, sub_1059EB); }
// State 8 (the drop attack).
V60_ENTRY(sub_1073FD) { V60_JMP(0x1073FD, sub_105AB6); }
// State 16: the end test after bit 8.
V60_ENTRY(sub_107415) { V60_I(0x107415, "BR 105F87", block_105F81(0x105F87)); }
// State 17: the end test after bit 8.
V60_ENTRY(sub_107418) { V60_I(0x107418, "BR 105F87", block_105F81(0x105F87)); }
// State 18: the end test after bit 8.
V60_ENTRY(sub_10741B) { V60_I(0x10741B, "BR 105F87", block_105F81(0x105F87)); }
// State 24 (the standing jump): the jump's handler.
V60_ENTRY(sub_10742D) { V60_JMP(0x10742D, sub_10582B); }
// State 25 (the jump out of a run): the jump's handler.
V60_ENTRY(sub_107430) { V60_JMP(0x107430, sub_10582B); }
// State 28 (the special).
V60_ENTRY(sub_107439) { V60_JMP(0x107439, sub_106340); }
// State 29 (grab): the end test alone.
V60_ENTRY(sub_10743C) { V60_I(0x10743C, "BR 105F8D", block_105F81(0x105F8D)); }
// State 30 (throw): the end test after bits 9 and 8.
V60_ENTRY(sub_10743F) { V60_I(0x10743F, "BR 105F81", block_105F81(0x105F81)); }
// State 61: waits for the entry object's first signal.
V60_ENTRY(sub_10749C) { V60_I(0x10749C, "BR 1053FD", block_1053FD(0x1053FD)); }
// State 62: waits for the second signal, then back to standing.
V60_ENTRY(sub_10749F) { V60_I(0x10749F, "BR 105411", block_1053FD(0x105411)); }
// State 66: the walk home.
V60_ENTRY(sub_1074AB) { V60_I(0x1074AB, "BR 105450", block_105450()); }

// Request 34: state 61.
V60_ENTRY(sub_107517) { V60_JMP(0x107517, sub_1053DA); }
// Request 35: state 62.
V60_ENTRY(sub_10751A) { V60_JMP(0x10751A, sub_1053E0); }
// Request 36: the walk home.
V60_ENTRY(sub_10751D) { V60_JMP(0x10751D, sub_105429); }
// Request 37: back to standing.
V60_ENTRY(sub_107520) { V60_JMP(0x107520, sub_105466); }
// Request 38: state 63's pose.
V60_ENTRY(sub_107523) { V60_JMP(0x107523, sub_1054D7); }
// Request 39: state 63's pose.
V60_ENTRY(sub_107526) { V60_JMP(0x107526, sub_1054D7); }
// Request 40: state 63's pose.
V60_ENTRY(sub_107529) { V60_JMP(0x107529, sub_1054D7); }
// Request 56 (and move index 11): the last instruction of the module's code;
// control would run on into the ROM data behind it, so the run ends there.
V60_ENTRY(sub_107559) { V60_I(0x107559, "BR 10755C", v60_unknown_jump(0x10755C, 0x107559)); }
