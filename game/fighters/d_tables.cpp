// Fighter module D's state and request tables: one run of 3-byte branch
// slots from 0x10D58D to 0x10D70A, the state of s at 0x10D593 + 3 s (states
// -2 to 67, and 68 at request -1's slot), the request r at 0x10D662 + 3 r
// (requests -1 to 56); each slot is an entry of its own that branches to
// its handler or routine without a push. d_slots.txt lists all 130 with
// their targets; all of them are here.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

using namespace fighters;
using namespace fighters::d;

V60_EXTERN(sub_10B956);
V60_EXTERN(sub_10B95C);
V60_EXTERN(sub_10B9A5);
V60_EXTERN(sub_10B9E2);
V60_EXTERN(sub_10BA23);
V60_EXTERN(sub_10BA56);
V60_EXTERN(sub_10BB31);
V60_EXTERN(sub_10C0E9);
V60_EXTERN(sub_10C1C0);
V60_EXTERN(sub_10C1EE);
V60_EXTERN(sub_10C26E);
V60_EXTERN(sub_10C29E);
V60_EXTERN(sub_10C2C0);
V60_EXTERN(sub_10C2E2);
V60_EXTERN(sub_10C304);
V60_EXTERN(sub_10C328);
V60_EXTERN(sub_10C34B);
V60_EXTERN(sub_10C36E);
V60_EXTERN(sub_10C390);
V60_EXTERN(sub_10C3EA);
V60_EXTERN(sub_10C42B);
V60_EXTERN(sub_10C430);
V60_EXTERN(sub_10C8BA);
V60_EXTERN(sub_10C8D6);
V60_EXTERN(sub_10C8F7);
V60_EXTERN(sub_10C91B);
V60_EXTERN(sub_10C941);
V60_EXTERN(sub_10C953);
V60_EXTERN(sub_10C961);
V60_EXTERN(sub_10C96F);
V60_EXTERN(sub_10C991);
V60_EXTERN(sub_10C9A3);
V60_EXTERN(sub_10C9B5);
V60_EXTERN(sub_10C9D2);
V60_EXTERN(sub_10CA1F);
V60_EXTERN(sub_10CA25);
V60_EXTERN(sub_10CA48);
V60_EXTERN(sub_10CA9D);
V60_EXTERN(sub_10CAE9);
V60_EXTERN(sub_10CAEF);
V60_EXTERN(sub_10CB00);
V60_EXTERN(sub_10CB2C);
V60_EXTERN(sub_10CB6E);
V60_EXTERN(sub_10CBBC);
V60_EXTERN(sub_10CC71);
V60_EXTERN(sub_10CCD8);
V60_EXTERN(sub_10CCEA);
V60_EXTERN(sub_10CD0D);
V60_EXTERN(sub_10CD2A);
V60_EXTERN(sub_10CD36);
V60_EXTERN(sub_10CD4A);
V60_EXTERN(sub_10CDB7);
V60_EXTERN(sub_10CE25);
V60_EXTERN(sub_10CE4A);
V60_EXTERN(sub_10CEC5);
V60_EXTERN(sub_10CF0B);
V60_EXTERN(sub_10CF36);
V60_EXTERN(sub_10CF9D);
V60_EXTERN(sub_10CFAD);
V60_EXTERN(sub_10CFBE);
V60_EXTERN(sub_10CFE1);
V60_EXTERN(sub_10CFF7);
V60_EXTERN(sub_10D03C);
V60_EXTERN(sub_10D06E);
V60_EXTERN(sub_10D0C0);
V60_EXTERN(sub_10D10E);
V60_EXTERN(sub_10D195);
V60_EXTERN(sub_10D1F6);
V60_EXTERN(sub_10D2DF);
V60_EXTERN(sub_10D309);
V60_EXTERN(sub_10D369);
V60_EXTERN(sub_10D3AC);
V60_EXTERN(sub_10D3F8);
V60_EXTERN(sub_10D665);  // request 1's slot, below

namespace {

// Request 0's slot, three one-byte instructions that change nothing, each
// an entry, running on into request 1's slot.
void block_10D662(uint32_t entry) {
    if (entry == 0x10D663) goto L10D663;
    if (entry == 0x10D664) goto L10D664;
    V60_I(0x10D662, "NOP", {});
L10D663:
    V60_I(0x10D663, "NOP", {});
L10D664:
    V60_I(0x10D664, "NOP", {});
    sub_10D665();
}

}  // namespace

// State -2: the companion state.
V60_ENTRY(sub_10D58D) { V60_I(0x10D58D, "BR 10C776", block_10C776(0x10C776)); }
// State -1: the companion use.
V60_ENTRY(sub_10D590) { V60_I(0x10D590, "BR 10C7F0", block_10C776(0x10C7F0)); }
// State 0: the stand handler.
V60_ENTRY(sub_10D593) { V60_I(0x10D593, "BR 10BAB8", block_10BA8E(0x10BAB8)); }
// State 1: the walk handler.
V60_ENTRY(sub_10D596) { V60_I(0x10D596, "BR 10BB37", block_10BA8E(0x10BB37)); }
// State 2: the run handler.
V60_ENTRY(sub_10D599) { V60_I(0x10D599, "BR 10BCA5", block_10BA8E(0x10BCA5)); }
// State 3: the end test of the attack states.
V60_ENTRY(sub_10D59C) { V60_I(0x10D59C, "BR 10C54D", block_10C54D(0x10C54D)); }
// State 4: the running attack's handler.
V60_ENTRY(sub_10D59F) { V60_I(0x10D59F, "BR 10BD68", block_10BA8E(0x10BD68)); }
// State 5: the two-button attack's handler.
V60_ENTRY(sub_10D5A2) { V60_I(0x10D5A2, "BR 10C56A", block_10C56A()); }
// State 6: the air attacks' handler.
V60_ENTRY(sub_10D5A5) { V60_I(0x10D5A5, "BR 10BF81", block_10BF65(0x10BF81)); }
// State 7: the air attacks' handler.
V60_ENTRY(sub_10D5A8) { V60_I(0x10D5A8, "BR 10BF81", block_10BF65(0x10BF81)); }
// State 8: the dive's handler.
V60_ENTRY(sub_10D5AB) { V60_I(0x10D5AB, "BR 10C056", block_10BF65(0x10C056)); }
// State 9: the ride's handler.
V60_ENTRY(sub_10D5AE) { V60_I(0x10D5AE, "BR 10C5E6", block_10C5E6()); }
// State 10: the end test of the first move.
V60_ENTRY(sub_10D5B1) { V60_I(0x10D5B1, "BR 10C4E6", block_10C4A0(0x10C4E6)); }
// State 11: the end test of the first move.
V60_ENTRY(sub_10D5B4) { V60_I(0x10D5B4, "BR 10C4E6", block_10C4A0(0x10C4E6)); }
// State 12: the end test of the second move.
V60_ENTRY(sub_10D5B7) { V60_I(0x10D5B7, "BR 10C4E0", block_10C4A0(0x10C4E0)); }
// State 13: the end test of the second move.
V60_ENTRY(sub_10D5BA) { V60_I(0x10D5BA, "BR 10C4E0", block_10C4A0(0x10C4E0)); }
// State 14: the move with its window from frame 5.
V60_ENTRY(sub_10D5BD) { V60_I(0x10D5BD, "BR 10C502", block_10C4A0(0x10C502)); }
// State 15: the end test of the attack states.
V60_ENTRY(sub_10D5C0) { V60_I(0x10D5C0, "BR 10C553", block_10C54D(0x10C553)); }
// State 16: the end test of the attack states.
V60_ENTRY(sub_10D5C3) { V60_I(0x10D5C3, "BR 10C553", block_10C54D(0x10C553)); }
// State 17: the end test of the attack states.
V60_ENTRY(sub_10D5C6) { V60_I(0x10D5C6, "BR 10C553", block_10C54D(0x10C553)); }
// State 18: the end test of the attack states.
V60_ENTRY(sub_10D5C9) { V60_I(0x10D5C9, "BR 10C553", block_10C54D(0x10C553)); }
// State 19: the move with its window from frame 6.
V60_ENTRY(sub_10D5CC) { V60_I(0x10D5CC, "BR 10C4FD", block_10C4A0(0x10C4FD)); }
// State 20: the end test of the attack states.
V60_ENTRY(sub_10D5CF) { V60_I(0x10D5CF, "BR 10C553", block_10C54D(0x10C553)); }
// State 21: request 54's move with its window from frame 7.
V60_ENTRY(sub_10D5D2) { V60_I(0x10D5D2, "BR 10C4A0", block_10C4A0(0x10C4A0)); }
// State 22: the hold.
V60_ENTRY(sub_10D5D5) { V60_I(0x10D5D5, "BR 10C441", block_10C441()); }
// State 23: as state 21.
V60_ENTRY(sub_10D5D8) { V60_I(0x10D5D8, "BR 10C4A0", block_10C4A0(0x10C4A0)); }
// State 24: the jump's handler.
V60_ENTRY(sub_10D5DB) { V60_I(0x10D5DB, "BR 10BDC9", block_10BA8E(0x10BDC9)); }
// State 25: the jump's handler.
V60_ENTRY(sub_10D5DE) { V60_I(0x10D5DE, "BR 10BDC9", block_10BA8E(0x10BDC9)); }
// State 26: the fall-out: the leave-play tail's first entry.
V60_ENTRY(sub_10D5E1) { V60_JMP(0x10D5E1, sub_10D3F8); }
// State 27: lying down until the animation wraps, then standing.
V60_ENTRY(sub_10D5E4) { V60_JMP(0x10D5E4, sub_10D309); }
// State 28: the special.
V60_ENTRY(sub_10D5E7) { V60_I(0x10D5E7, "BR 10C86B", block_10C86B()); }
// State 29: the grab's end test.
V60_ENTRY(sub_10D5EA) { V60_I(0x10D5EA, "BR 10C559", block_10C54D(0x10C559)); }
// State 30: the end test of the attack states.
V60_ENTRY(sub_10D5ED) { V60_I(0x10D5ED, "BR 10C54D", block_10C54D(0x10C54D)); }
// State 31: the flinch.
V60_ENTRY(sub_10D5F0) { V60_JMP(0x10D5F0, sub_10CA1F); }
// State 32: the flinch keeping flags bit 9.
V60_ENTRY(sub_10D5F3) { V60_JMP(0x10D5F3, sub_10CA25); }
// State 33: the flinch.
V60_ENTRY(sub_10D5F6) { V60_JMP(0x10D5F6, sub_10CA1F); }
// State 34: the push-back.
V60_ENTRY(sub_10D5F9) { V60_JMP(0x10D5F9, sub_10CB2C); }
// State 35: waiting for the animation, keeping flags bit 8.
V60_ENTRY(sub_10D5FC) { V60_JMP(0x10D5FC, sub_10CAEF); }
// State 36: the high launch.
V60_ENTRY(sub_10D5FF) { V60_JMP(0x10D5FF, sub_10CE25); }
// State 37: the flinch.
V60_ENTRY(sub_10D602) { V60_JMP(0x10D602, sub_10CA1F); }
// State 38: the flinch keeping flags bit 9.
V60_ENTRY(sub_10D605) { V60_JMP(0x10D605, sub_10CA25); }
// State 39: the flinch.
V60_ENTRY(sub_10D608) { V60_JMP(0x10D608, sub_10CA1F); }
// State 40: the launch at animation frame 2.
V60_ENTRY(sub_10D60B) { V60_JMP(0x10D60B, sub_10CE4A); }
// State 41: waiting for the animation.
V60_ENTRY(sub_10D60E) { V60_JMP(0x10D60E, sub_10CAE9); }
// State 42: the stagger steps.
V60_ENTRY(sub_10D611) { V60_JMP(0x10D611, sub_10CEC5); }
// State 43: waiting for the animation.
V60_ENTRY(sub_10D614) { V60_JMP(0x10D614, sub_10CAE9); }
// State 44: the knock-down flight.
V60_ENTRY(sub_10D617) { V60_JMP(0x10D617, sub_10CF0B); }
// State 45: the stagger back.
V60_ENTRY(sub_10D61A) { V60_JMP(0x10D61A, sub_10CF36); }
// State 46: thrown, launched at frame 6.
V60_ENTRY(sub_10D61D) { V60_JMP(0x10D61D, sub_10D06E); }
// State 47: thrown, launched at frame 7.
V60_ENTRY(sub_10D620) { V60_JMP(0x10D620, sub_10D0C0); }
// State 48: thrown along the path table.
V60_ENTRY(sub_10D623) { V60_JMP(0x10D623, sub_10D10E); }
// State 49: thrown, launched at frame 4.
V60_ENTRY(sub_10D626) { V60_JMP(0x10D626, sub_10D195); }
// State 50: slammed.
V60_ENTRY(sub_10D629) { V60_JMP(0x10D629, sub_10D1F6); }
// State 51: thrown, as state 47.
V60_ENTRY(sub_10D62C) { V60_JMP(0x10D62C, sub_10D0C0); }
// State 52: the timed stun.
V60_ENTRY(sub_10D62F) { V60_JMP(0x10D62F, sub_10CD2A); }
// State 53: the long shake.
V60_ENTRY(sub_10D632) { V60_JMP(0x10D632, sub_10CB00); }
// State 54: waiting for the animation.
V60_ENTRY(sub_10D635) { V60_JMP(0x10D635, sub_10CAE9); }
// State 55: pinned to the partner.
V60_ENTRY(sub_10D638) { V60_JMP(0x10D638, sub_10CA48); }
// State 56: the palette flash.
V60_ENTRY(sub_10D63B) { V60_JMP(0x10D63B, sub_10CA9D); }
// State 57: the knock-down flight, as state 44.
V60_ENTRY(sub_10D63E) { V60_JMP(0x10D63E, sub_10CF0B); }
// State 58: the knock-down flight, as state 44.
V60_ENTRY(sub_10D641) { V60_JMP(0x10D641, sub_10CF0B); }
// State 59: sinking into the zone.
V60_ENTRY(sub_10D644) { V60_JMP(0x10D644, sub_10D369); }
// State 60: climbing out of the zone.
V60_ENTRY(sub_10D647) { V60_JMP(0x10D647, sub_10D3AC); }
// State 61: waiting for the entry signal.
V60_ENTRY(sub_10D64A) { V60_I(0x10D64A, "BR 10B979", block_10B979(0x10B979)); }
// State 62: waiting for the second entry signal.
V60_ENTRY(sub_10D64D) { V60_I(0x10D64D, "BR 10B98D", block_10B979(0x10B98D)); }
// State 63: the pose, held while game_flags bit 7 is set.
V60_ENTRY(sub_10D650) { V60_JMP(0x10D650, sub_10D2DF); }
// State 64: the hang's handler.
V60_ENTRY(sub_10D653) { V60_I(0x10D653, "BR 10C63D", block_10C63D()); }
// State 65: the stage exit.
V60_ENTRY(sub_10D656) { V60_I(0x10D656, "BR 10CDF5", block_10CDF5()); }
// State 66: the walk to a given x.
V60_ENTRY(sub_10D659) { V60_I(0x10D659, "BR 10B9CC", block_10B9CC()); }
// State 67: the summon pose.
V60_ENTRY(sub_10D65C) { V60_JMP(0x10D65C, sub_10BB31); }
// Request -1: request 27's handler (a request byte of 0xFF; also state 68).
V60_ENTRY(sub_10D65F) { V60_JMP(0x10D65F, sub_10C9B5); }
// Request 0 (never dispatched: the update takes a zero request byte as none).
V60_ENTRY(sub_10D662) { block_10D662(0x10D662); }
V60_ENTRY(sub_10D663) { block_10D662(0x10D663); }
V60_ENTRY(sub_10D664) { block_10D662(0x10D664); }
// Request 1: the light hit by class.
V60_ENTRY(sub_10D665) { V60_JMP(0x10D665, sub_10C8BA); }
// Request 2: the hit of class 2.
V60_ENTRY(sub_10D668) { V60_JMP(0x10D668, sub_10C8D6); }
// Request 3: the shaken flinch.
V60_ENTRY(sub_10D66B) { V60_JMP(0x10D66B, sub_10C8F7); }
// Request 4: the push-back, untouchable.
V60_ENTRY(sub_10D66E) { V60_JMP(0x10D66E, sub_10C91B); }
// Request 5: the flinch without a shake.
V60_ENTRY(sub_10D671) { V60_JMP(0x10D671, sub_10C941); }
// Request 6: the launch.
V60_ENTRY(sub_10D674) { V60_JMP(0x10D674, sub_10CB6E); }
// Request 7: the flinch of state 37.
V60_ENTRY(sub_10D677) { V60_JMP(0x10D677, sub_10C953); }
// Request 8: the flinch of state 38.
V60_ENTRY(sub_10D67A) { V60_JMP(0x10D67A, sub_10C961); }
// Request 9: the shaken flinch, scripts swapped.
V60_ENTRY(sub_10D67D) { V60_JMP(0x10D67D, sub_10C96F); }
// Request 10: the launch from a still start.
V60_ENTRY(sub_10D680) { V60_JMP(0x10D680, sub_10CC71); }
// Request 11: the shaken wait of state 41.
V60_ENTRY(sub_10D683) { V60_JMP(0x10D683, sub_10C991); }
// Request 12: the stagger steps.
V60_ENTRY(sub_10D686) { V60_JMP(0x10D686, sub_10CCEA); }
// Request 13: the shaken wait of state 43.
V60_ENTRY(sub_10D689) { V60_JMP(0x10D689, sub_10C9A3); }
// Request 14: fighter_knock_down.
V60_ENTRY(sub_10D68C) { V60_JMP(0x10D68C, sub_10CD4A); }
// Request 15: the stagger back.
V60_ENTRY(sub_10D68F) { V60_JMP(0x10D68F, sub_10CCD8); }
// Request 16: the long shake.
V60_ENTRY(sub_10D692) { V60_JMP(0x10D692, sub_10CDB7); }
// Request 17: fighter_knock_down.
V60_ENTRY(sub_10D695) { V60_JMP(0x10D695, sub_10CD4A); }
// Request 18: the timed stun.
V60_ENTRY(sub_10D698) { V60_JMP(0x10D698, sub_10CD0D); }
// Request 19: thrown into state 46.
V60_ENTRY(sub_10D69B) { V60_JMP(0x10D69B, sub_10CF9D); }
// Request 20: thrown into state 47.
V60_ENTRY(sub_10D69E) { V60_JMP(0x10D69E, sub_10CFAD); }
// Request 21: thrown along the path from the thrower.
V60_ENTRY(sub_10D6A1) { V60_JMP(0x10D6A1, sub_10CFE1); }
// Request 22: thrown from the thrower's place.
V60_ENTRY(sub_10D6A4) { V60_JMP(0x10D6A4, sub_10CFF7); }
// Request 23: slammed.
V60_ENTRY(sub_10D6A7) { V60_JMP(0x10D6A7, sub_10D03C); }
// Request 24: thrown into state 51.
V60_ENTRY(sub_10D6AA) { V60_JMP(0x10D6AA, sub_10CFBE); }
// Request 25: fighter_enter_held.
V60_ENTRY(sub_10D6AD) { V60_JMP(0x10D6AD, sub_10C430); }
// Request 26: pinned, out of reach of the contact scans.
V60_ENTRY(sub_10D6B0) { V60_JMP(0x10D6B0, sub_10C9D2); }
// Request 27: the palette flash, out of reach of the contact scans.
V60_ENTRY(sub_10D6B3) { V60_JMP(0x10D6B3, sub_10C9B5); }
// Request 28: the knock-down with the overlay effect.
V60_ENTRY(sub_10D6B6) { V60_JMP(0x10D6B6, sub_10CD36); }
// Request 29: fighter_knock_down.
V60_ENTRY(sub_10D6B9) { V60_JMP(0x10D6B9, sub_10CD4A); }
// Request 30: the knock-down with the overlay effect.
V60_ENTRY(sub_10D6BC) { V60_JMP(0x10D6BC, sub_10CD36); }
// Request 31: the push-back, untouchable.
V60_ENTRY(sub_10D6BF) { V60_JMP(0x10D6BF, sub_10C91B); }
// Request 32: the launch in a chosen direction.
V60_ENTRY(sub_10D6C2) { V60_JMP(0x10D6C2, sub_10CBBC); }
// Request 33: the leap at a partner.
V60_ENTRY(sub_10D6C5) { V60_JMP(0x10D6C5, sub_10C0E9); }
// Request 34: entry into state 61.
V60_ENTRY(sub_10D6C8) { V60_JMP(0x10D6C8, sub_10B956); }
// Request 35: entry into state 62.
V60_ENTRY(sub_10D6CB) { V60_JMP(0x10D6CB, sub_10B95C); }
// Request 36: the walk to a given x.
V60_ENTRY(sub_10D6CE) { V60_JMP(0x10D6CE, sub_10B9A5); }
// Request 37: back to standing.
V60_ENTRY(sub_10D6D1) { V60_JMP(0x10D6D1, sub_10B9E2); }
// Request 38: state 63.
V60_ENTRY(sub_10D6D4) { V60_JMP(0x10D6D4, sub_10BA56); }
// Request 39: state 63.
V60_ENTRY(sub_10D6D7) { V60_JMP(0x10D6D7, sub_10BA56); }
// Request 40: state 63.
V60_ENTRY(sub_10D6DA) { V60_JMP(0x10D6DA, sub_10BA56); }
// Request 41: the follower and state 64.
V60_ENTRY(sub_10D6DD) { V60_JMP(0x10D6DD, sub_10BA23); }
// Request 42: the combo chooser (move index -3).
V60_ENTRY(sub_10D6E0) { V60_JMP(0x10D6E0, sub_10C26E); }
// Request 43: fighter_grab (move index -2).
V60_ENTRY(sub_10D6E3) { V60_JMP(0x10D6E3, sub_10C1C0); }
// Request 44: fighter_throw (move index -1).
V60_ENTRY(sub_10D6E6) { V60_JMP(0x10D6E6, sub_10C1EE); }
// Request 45: the combo chooser (move index 0).
V60_ENTRY(sub_10D6E9) { V60_JMP(0x10D6E9, sub_10C26E); }
// Request 46: the starter of state 12.
V60_ENTRY(sub_10D6EC) { V60_JMP(0x10D6EC, sub_10C29E); }
// Request 47: the starter of state 14.
V60_ENTRY(sub_10D6EF) { V60_JMP(0x10D6EF, sub_10C2C0); }
// Request 48: the starter of state 15.
V60_ENTRY(sub_10D6F2) { V60_JMP(0x10D6F2, sub_10C2E2); }
// Request 49: the starter of state 16.
V60_ENTRY(sub_10D6F5) { V60_JMP(0x10D6F5, sub_10C304); }
// Request 50: the starter of state 17.
V60_ENTRY(sub_10D6F8) { V60_JMP(0x10D6F8, sub_10C328); }
// Request 51: the starter of state 18.
V60_ENTRY(sub_10D6FB) { V60_JMP(0x10D6FB, sub_10C34B); }
// Request 52: the starter of state 19.
V60_ENTRY(sub_10D6FE) { V60_JMP(0x10D6FE, sub_10C36E); }
// Request 53: the starter of state 20.
V60_ENTRY(sub_10D701) { V60_JMP(0x10D701, sub_10C390); }
// Request 54: state 21.
V60_ENTRY(sub_10D704) { V60_JMP(0x10D704, sub_10C3EA); }
// Request 55: the hold and state 22's first frame (move index 10).
V60_ENTRY(sub_10D707) { V60_JMP(0x10D707, sub_10C42B); }
// Request 56 (and move index 11, and state 125): a lone instruction that is
// no branch, the last of the slots; control would run on into the ROM data
// behind it, so the run ends there.
V60_ENTRY(sub_10D70A) { V60_I(0x10D70A, "NOP", v60_unknown_jump(0x10D70D, 0x10D70A)); }
