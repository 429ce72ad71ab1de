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
// State 31: the short reaction.
V60_ENTRY(sub_107442) { V60_I(0x107442, "BR 1064F4", block_1064F4(0x1064F4)); }
// State 32: the short reaction keeping flags bit 9.
V60_ENTRY(sub_107445) { V60_I(0x107445, "BR 1064FA", block_1064F4(0x1064FA)); }
// State 33: the short reaction.
V60_ENTRY(sub_107448) { V60_I(0x107448, "BR 1064F4", block_1064F4(0x1064F4)); }
// State 34: the hit slide.
V60_ENTRY(sub_10744B) { V60_I(0x10744B, "BR 1065FE", block_1065BB(0x1065FE)); }
// State 35: the reaction without a shake.
V60_ENTRY(sub_10744E) { V60_I(0x10744E, "BR 1065C1", block_1065BB(0x1065C1)); }
// State 36: launched.
V60_ENTRY(sub_107451) { V60_I(0x107451, "BR 106949", block_106949(0x106949)); }
// State 37: the short reaction.
V60_ENTRY(sub_107454) { V60_I(0x107454, "BR 1064F4", block_1064F4(0x1064F4)); }
// State 38: the short reaction keeping flags bit 9.
V60_ENTRY(sub_107457) { V60_I(0x107457, "BR 1064FA", block_1064F4(0x1064FA)); }
// State 39: the short reaction.
V60_ENTRY(sub_10745A) { V60_I(0x10745A, "BR 1064F4", block_1064F4(0x1064F4)); }
// State 40: knocked back at its third frame.
V60_ENTRY(sub_10745D) { V60_I(0x10745D, "BR 10696E", block_106949(0x10696E)); }
// State 41: the reaction with the request's shake.
V60_ENTRY(sub_107460) { V60_I(0x107460, "BR 1065BB", block_1065BB(0x1065BB)); }
// State 42: the table steps, down without a bounce.
V60_ENTRY(sub_107463) { V60_I(0x107463, "BR 1069E9", block_106949(0x1069E9)); }
// State 43: the reaction with the request's shake.
V60_ENTRY(sub_107466) { V60_I(0x107466, "BR 1065BB", block_1065BB(0x1065BB)); }
// State 44: knocked down.
V60_ENTRY(sub_107469) { V60_I(0x107469, "BR 106A2F", block_106949(0x106A2F)); }
// State 45: the table steps and the slide back.
V60_ENTRY(sub_10746C) { V60_I(0x10746C, "BR 106A6C", block_106A6C()); }
// State 46: thrown.
V60_ENTRY(sub_10746F) { V60_I(0x10746F, "BR 106BA4", block_106BA4(0x106BA4)); }
// State 47: thrown.
V60_ENTRY(sub_107472) { V60_I(0x107472, "BR 106BF6", block_106BA4(0x106BF6)); }
// State 48: thrown along the step table.
V60_ENTRY(sub_107475) { V60_I(0x107475, "BR 106C43", block_106BA4(0x106C43)); }
// State 49: thrown.
V60_ENTRY(sub_107478) { V60_I(0x107478, "BR 106CCA", block_106BA4(0x106CCA)); }
// State 50: slammed.
V60_ENTRY(sub_10747B) { V60_I(0x10747B, "BR 106D2C", block_106BA4(0x106D2C)); }
// State 51: thrown.
V60_ENTRY(sub_10747E) { V60_I(0x10747E, "BR 106D75", block_106BA4(0x106D75)); }
// State 52: the count to the knock-back.
V60_ENTRY(sub_107481) { V60_I(0x107481, "BR 1067FC", block_1067FC()); }
// State 53: the shake, down without a bounce.
V60_ENTRY(sub_107484) { V60_I(0x107484, "BR 1065D2", block_1065BB(0x1065D2)); }
// State 54: the reaction with the shake.
V60_ENTRY(sub_107487) { V60_I(0x107487, "BR 1065BB", block_1065BB(0x1065BB)); }
// State 57: knocked down, as 44.
V60_ENTRY(sub_107490) { V60_I(0x107490, "BR 106A2F", block_106949(0x106A2F)); }
// State 58: knocked down, as 44.
V60_ENTRY(sub_107493) { V60_I(0x107493, "BR 106A2F", block_106949(0x106A2F)); }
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
