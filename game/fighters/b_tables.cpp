// Fighter module B's state and request tables: one run of 3-byte branch
// slots from 0x1073DF to 0x107559, the state of s at 0x1073E5 + 3 s (states
// -2 to 66), the request r at 0x1074B1 + 3 r (requests -1 to 56); each slot
// is an entry of its own that branches to its handler or routine without a
// push. slots.txt lists all 129 with their targets.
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
V60_EXTERN(sub_10638F);
V60_EXTERN(sub_1063AB);
V60_EXTERN(sub_1063CC);
V60_EXTERN(sub_1063F0);
V60_EXTERN(sub_106416);
V60_EXTERN(sub_106428);
V60_EXTERN(sub_106436);
V60_EXTERN(sub_106444);
V60_EXTERN(sub_106466);
V60_EXTERN(sub_106478);
V60_EXTERN(sub_10648A);
V60_EXTERN(sub_1064A7);
V60_EXTERN(sub_106640);
V60_EXTERN(sub_10668E);
V60_EXTERN(sub_106743);
V60_EXTERN(sub_1067AA);
V60_EXTERN(sub_1067BC);
V60_EXTERN(sub_1067DF);
V60_EXTERN(sub_106808);
V60_EXTERN(sub_10681C);
V60_EXTERN(sub_106886);
V60_EXTERN(sub_106AD3);
V60_EXTERN(sub_106AE3);
V60_EXTERN(sub_106AF4);
V60_EXTERN(sub_106B17);
V60_EXTERN(sub_106B2D);
V60_EXTERN(sub_106B72);
V60_EXTERN(sub_106F7B);

namespace {

// Request 0's slot, three one-byte instructions that change nothing, each
// an entry, running on into request 1's slot.
void block_1074B1(uint32_t entry) {
    if (entry == 0x1074B2) goto L1074B2;
    if (entry == 0x1074B3) goto L1074B3;
    if (entry == 0x1074B4) goto L1074B4;
    V60_I(0x1074B1, "NOP", {});
L1074B2:
    V60_I(0x1074B2, "NOP", {});
L1074B3:
    V60_I(0x1074B3, "NOP", {});
L1074B4:
    V60_JMP(0x1074B4, sub_10638F);
}

}  // namespace
V60_EXTERN(sub_105B43);
V60_EXTERN(sub_105C1A);
V60_EXTERN(sub_105C48);
V60_EXTERN(sub_105CCD);
V60_EXTERN(sub_105CE3);
V60_EXTERN(sub_105D09);
V60_EXTERN(sub_105D21);
V60_EXTERN(sub_105D39);
V60_EXTERN(sub_105D50);
V60_EXTERN(sub_105D69);
V60_EXTERN(sub_105D82);
V60_EXTERN(sub_105D9B);
V60_EXTERN(sub_105DB3);
V60_EXTERN(sub_105E03);
V60_EXTERN(sub_105E42);
V60_EXTERN(sub_105E47);
V60_EXTERN(sub_1054A7);

// State -2: working the companion.
V60_ENTRY(sub_1073DF) { V60_I(0x1073DF, "BR 106205", block_106205()); }
// State -1: the companion's launch.
V60_ENTRY(sub_1073E2) { V60_I(0x1073E2, "BR 10627C", block_10627C()); }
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
// State 5 (the two-button move, the connected run attack).
V60_ENTRY(sub_1073F4) { V60_I(0x1073F4, "BR 105F9E", block_105F9E()); }
// State 6 (the jump attack and the dive): the air attacks' handler.
V60_ENTRY(sub_1073F7) { V60_JMP(0x1073F7, sub_1059EB); }
// State 7 (the second air attack): the air attacks' handler.
V60_ENTRY(sub_1073FA) { V60_JMP(0x1073FA, sub_1059EB); }
// State 8 (the drop attack).
V60_ENTRY(sub_1073FD) { V60_JMP(0x1073FD, sub_105AB6); }
// State 9: the leap at the partner.
V60_ENTRY(sub_107400) { V60_I(0x107400, "BR 105FC7", block_105FC7()); }
// State 10 (the first swing): fighter_attack_end at its end.
V60_ENTRY(sub_107403) { V60_I(0x107403, "BR 105F1F", block_105EB7(0x105F1F)); }
// State 11 (the first swing connected): likewise.
V60_ENTRY(sub_107406) { V60_I(0x107406, "BR 105F1F", block_105EB7(0x105F1F)); }
// State 12: bit 9 cleared, then as state 10.
V60_ENTRY(sub_107409) { V60_I(0x107409, "BR 105F19", block_105EB7(0x105F19)); }
// State 13 (state 12 connected): likewise.
V60_ENTRY(sub_10740C) { V60_I(0x10740C, "BR 105F19", block_105EB7(0x105F19)); }
// State 14: the window at frame 0xFF and the wrapped first frame, the buffered follow-up.
V60_ENTRY(sub_10740F) { V60_I(0x10740F, "BR 105F3B", block_105EB7(0x105F3B)); }
// State 15 (state 14 connected): the wrapped first frame's window.
V60_ENTRY(sub_107412) { V60_I(0x107412, "BR 105EF4", block_105EB7(0x105EF4)); }
// State 16: the end test after bit 8.
V60_ENTRY(sub_107415) { V60_I(0x107415, "BR 105F87", block_105F81(0x105F87)); }
// State 17: the end test after bit 8.
V60_ENTRY(sub_107418) { V60_I(0x107418, "BR 105F87", block_105F81(0x105F87)); }
// State 18: the end test after bit 8.
V60_ENTRY(sub_10741B) { V60_I(0x10741B, "BR 105F87", block_105F81(0x105F87)); }
// State 19: the window from frame 4, the buffered follow-up.
V60_ENTRY(sub_10741E) { V60_I(0x10741E, "BR 105F36", block_105EB7(0x105F36)); }
// State 20: fighter_attack_end at its end.
V60_ENTRY(sub_107421) { V60_I(0x107421, "BR 105F1F", block_105EB7(0x105F1F)); }
// State 21 (state 20 connected, request 54): the window from frame 8.
V60_ENTRY(sub_107424) { V60_I(0x107424, "BR 105EB7", block_105EB7(0x105EB7)); }
// State 22: held beside the partner.
V60_ENTRY(sub_107427) { V60_I(0x107427, "BR 105E58", block_105E58()); }
// State 23: the window from frame 8.
V60_ENTRY(sub_10742A) { V60_I(0x10742A, "BR 105EB7", block_105EB7(0x105EB7)); }
// State 24 (the standing jump): the jump's handler.
V60_ENTRY(sub_10742D) { V60_JMP(0x10742D, sub_10582B); }
// State 25 (the jump out of a run): the jump's handler.
V60_ENTRY(sub_107430) { V60_JMP(0x107430, sub_10582B); }
// State 26, the fall-out: the leave-play tail's first entry.
V60_ENTRY(sub_107433) { V60_JMP(0x107433, sub_106F7B); }
// State 27: lying.
V60_ENTRY(sub_107436) { V60_I(0x107436, "BR 106E8C", block_106E8C()); }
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
// State 55: in front of the hitter, then knocked down.
V60_ENTRY(sub_10748A) { V60_I(0x10748A, "BR 10651D", block_10651D()); }
// State 56: the recolour, then knocked down.
V60_ENTRY(sub_10748D) { V60_I(0x10748D, "BR 106572", block_106572()); }
// State 57: knocked down, as 44.
V60_ENTRY(sub_107490) { V60_I(0x107490, "BR 106A2F", block_106949(0x106A2F)); }
// State 58: knocked down, as 44.
V60_ENTRY(sub_107493) { V60_I(0x107493, "BR 106A2F", block_106949(0x106A2F)); }
// State 59: the zone bounce.
V60_ENTRY(sub_107496) { V60_I(0x107496, "BR 106EEC", block_106EC0(0x106EEC)); }
// State 60: the zone landing.
V60_ENTRY(sub_107499) { V60_I(0x107499, "BR 106F2F", block_106EC0(0x106F2F)); }
// State 61: waits for the entry object's first signal.
V60_ENTRY(sub_10749C) { V60_I(0x10749C, "BR 1053FD", block_1053FD(0x1053FD)); }
// State 62: waits for the second signal, then back to standing.
V60_ENTRY(sub_10749F) { V60_I(0x10749F, "BR 105411", block_1053FD(0x105411)); }
// State 63: the pose.
V60_ENTRY(sub_1074A2) { V60_I(0x1074A2, "BR 106E62", block_106E62()); }
// State 64: the struggle.
V60_ENTRY(sub_1074A5) { V60_I(0x1074A5, "BR 1060E7", block_1060E7()); }
// State 65: the stage exit.
V60_ENTRY(sub_1074A8) { V60_I(0x1074A8, "BR 106919", block_106919()); }
// State 66: the walk home.
V60_ENTRY(sub_1074AB) { V60_I(0x1074AB, "BR 105450", block_105450()); }

// Request -1: as request 27.
V60_ENTRY(sub_1074AE) { V60_JMP(0x1074AE, sub_10648A); }
// Request 0: on into request 1's slot, three instructions before it.
V60_ENTRY(sub_1074B1) { block_1074B1(0x1074B1); }
// Request 0 from its second instruction.
V60_ENTRY(sub_1074B2) { block_1074B1(0x1074B2); }
// Request 0 from its third instruction.
V60_ENTRY(sub_1074B3) { block_1074B1(0x1074B3); }
// Request 1: requests 0 and 1.
V60_ENTRY(sub_1074B4) { block_1074B1(0x1074B4); }
// Request 2: state 32.
V60_ENTRY(sub_1074B7) { V60_JMP(0x1074B7, sub_1063AB); }
// Request 3: state 33.
V60_ENTRY(sub_1074BA) { V60_JMP(0x1074BA, sub_1063CC); }
// Request 4: state 34.
V60_ENTRY(sub_1074BD) { V60_JMP(0x1074BD, sub_1063F0); }
// Request 5: state 35.
V60_ENTRY(sub_1074C0) { V60_JMP(0x1074C0, sub_106416); }
// Request 6: the launch.
V60_ENTRY(sub_1074C3) { V60_JMP(0x1074C3, sub_106640); }
// Request 7: state 37.
V60_ENTRY(sub_1074C6) { V60_JMP(0x1074C6, sub_106428); }
// Request 8: state 38.
V60_ENTRY(sub_1074C9) { V60_JMP(0x1074C9, sub_106436); }
// Request 9: state 39.
V60_ENTRY(sub_1074CC) { V60_JMP(0x1074CC, sub_106444); }
// Request 10: state 40.
V60_ENTRY(sub_1074CF) { V60_JMP(0x1074CF, sub_106743); }
// Request 11: state 41.
V60_ENTRY(sub_1074D2) { V60_JMP(0x1074D2, sub_106466); }
// Request 12: state 42.
V60_ENTRY(sub_1074D5) { V60_JMP(0x1074D5, sub_1067BC); }
// Request 13: state 43.
V60_ENTRY(sub_1074D8) { V60_JMP(0x1074D8, sub_106478); }
// Request 14: the knock-back.
V60_ENTRY(sub_1074DB) { V60_JMP(0x1074DB, sub_10681C); }
// Request 15: state 45.
V60_ENTRY(sub_1074DE) { V60_JMP(0x1074DE, sub_1067AA); }
// Request 16: state 53.
V60_ENTRY(sub_1074E1) { V60_JMP(0x1074E1, sub_106886); }
// Request 17: the knock-back.
V60_ENTRY(sub_1074E4) { V60_JMP(0x1074E4, sub_10681C); }
// Request 18: state 52.
V60_ENTRY(sub_1074E7) { V60_JMP(0x1074E7, sub_1067DF); }
// Request 19: thrown, state 46.
V60_ENTRY(sub_1074EA) { V60_JMP(0x1074EA, sub_106AD3); }
// Request 20: thrown, state 47.
V60_ENTRY(sub_1074ED) { V60_JMP(0x1074ED, sub_106AE3); }
// Request 21: thrown, state 48.
V60_ENTRY(sub_1074F0) { V60_JMP(0x1074F0, sub_106B17); }
// Request 22: thrown, state 49.
V60_ENTRY(sub_1074F3) { V60_JMP(0x1074F3, sub_106B2D); }
// Request 23: thrown, state 50.
V60_ENTRY(sub_1074F6) { V60_JMP(0x1074F6, sub_106B72); }
// Request 24: thrown, state 51.
V60_ENTRY(sub_1074F9) { V60_JMP(0x1074F9, sub_106AF4); }
// Request 25: held beside the partner.
V60_ENTRY(sub_1074FC) { V60_JMP(0x1074FC, sub_105E47); }
// Request 26: state 55.
V60_ENTRY(sub_1074FF) { V60_JMP(0x1074FF, sub_1064A7); }
// Request 27: state 56.
V60_ENTRY(sub_107502) { V60_JMP(0x107502, sub_10648A); }
// Request 28: state 57 with the overlay effect.
V60_ENTRY(sub_107505) { V60_JMP(0x107505, sub_106808); }
// Request 29: the knock-back.
V60_ENTRY(sub_107508) { V60_JMP(0x107508, sub_10681C); }
// Request 30: state 57 with the overlay effect.
V60_ENTRY(sub_10750B) { V60_JMP(0x10750B, sub_106808); }
// Request 31: state 34.
V60_ENTRY(sub_10750E) { V60_JMP(0x10750E, sub_1063F0); }
// Request 32: the blast.
V60_ENTRY(sub_107511) { V60_JMP(0x107511, sub_10668E); }
// Request 33: the leap at the partner.
V60_ENTRY(sub_107514) { V60_JMP(0x107514, sub_105B43); }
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
// Request 41: caught, the struggle.
V60_ENTRY(sub_10752C) { V60_JMP(0x10752C, sub_1054A7); }
// Request 42 (move index -3, nothing in reach): the combo chooser.
V60_ENTRY(sub_10752F) { V60_JMP(0x10752F, sub_105CCD); }
// Request 43 (move index -2): the grab.
V60_ENTRY(sub_107532) { V60_JMP(0x107532, sub_105C1A); }
// Request 44 (move index -1): the throw.
V60_ENTRY(sub_107535) { V60_JMP(0x107535, sub_105C48); }
// Request 45 (move index 0): the combo chooser.
V60_ENTRY(sub_107538) { V60_JMP(0x107538, sub_105CE3); }
// Request 46 (move index 1): state 12.
V60_ENTRY(sub_10753B) { V60_JMP(0x10753B, sub_105D09); }
// Request 47 (move index 2): state 14.
V60_ENTRY(sub_10753E) { V60_JMP(0x10753E, sub_105D21); }
// Request 48 (move index 3): state 15.
V60_ENTRY(sub_107541) { V60_JMP(0x107541, sub_105D39); }
// Request 49 (move index 4): state 16.
V60_ENTRY(sub_107544) { V60_JMP(0x107544, sub_105D50); }
// Request 50 (move index 5): state 17.
V60_ENTRY(sub_107547) { V60_JMP(0x107547, sub_105D69); }
// Request 51 (move index 6): state 18.
V60_ENTRY(sub_10754A) { V60_JMP(0x10754A, sub_105D82); }
// Request 52 (move index 7): state 19.
V60_ENTRY(sub_10754D) { V60_JMP(0x10754D, sub_105D9B); }
// Request 53 (move index 8): state 20.
V60_ENTRY(sub_107550) { V60_JMP(0x107550, sub_105DB3); }
// Request 54 (move index 9): state 21 from frame 1.
V60_ENTRY(sub_107553) { V60_JMP(0x107553, sub_105E03); }
// Request 55 (move index 10): held beside the partner, its frame at once.
V60_ENTRY(sub_107556) { V60_JMP(0x107556, sub_105E42); }
// Request 56 (and move index 11): the last instruction of the module's code;
// control would run on into the ROM data behind it, so the run ends there.
V60_ENTRY(sub_107559) { V60_I(0x107559, "BR 10755C", v60_unknown_jump(0x10755C, 0x107559)); }
