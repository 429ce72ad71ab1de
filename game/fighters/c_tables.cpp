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
V60_EXTERN(sub_1090A4);
V60_EXTERN(sub_10917B);
V60_EXTERN(sub_1091A9);
V60_EXTERN(sub_109238);
V60_EXTERN(sub_109258);
V60_EXTERN(sub_109288);
V60_EXTERN(sub_1092AA);
V60_EXTERN(sub_1092D1);
V60_EXTERN(sub_1092F8);
V60_EXTERN(sub_10931C);
V60_EXTERN(sub_10933F);
V60_EXTERN(sub_109362);
V60_EXTERN(sub_109389);
V60_EXTERN(sub_1093DE);
V60_EXTERN(sub_10941F);
V60_EXTERN(sub_109424);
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

// State -2: the companion ready.
V60_ENTRY(sub_10A61D) { V60_I(0x10A61D, "BR 10978C", c::block_10978C()); }
// State -1: the companion's shot.
V60_ENTRY(sub_10A620) { V60_I(0x10A620, "BR 109806", c::block_109806()); }
// State 0: the stand handler.
V60_ENTRY(sub_10A623) { V60_I(0x10A623, "BR 1089DA", c::block_1089B0(0x1089DA)); }
// State 1: the walk handler.
V60_ENTRY(sub_10A626) { V60_I(0x10A626, "BR 108A17", c::block_1089B0(0x108A17)); }
// State 2: the run handler.
V60_ENTRY(sub_10A629) { V60_I(0x10A629, "BR 108B85", c::block_108B5D(0x108B85)); }
// State 3 (the second stand): the end test after bits 9 and 8.
V60_ENTRY(sub_10A62C) { V60_I(0x10A62C, "BR 10961A", c::block_10961A(0x10961A)); }
// State 4: the running attack's handler.
V60_ENTRY(sub_10A62F) { V60_I(0x10A62F, "BR 108C48", c::block_108B5D(0x108C48)); }
// State 5: the two-button attack.
V60_ENTRY(sub_10A632) { V60_I(0x10A632, "BR 109637", c::block_109637()); }
// State 6: the air attack's handler.
V60_ENTRY(sub_10A635) { V60_I(0x10A635, "BR 108E65", c::block_108D71(0x108E65)); }
// State 7: button 5's air move.
V60_ENTRY(sub_10A638) { V60_I(0x10A638, "BR 108E88", c::block_108D71(0x108E88)); }
// State 8: the dive.
V60_ENTRY(sub_10A63B) { V60_I(0x10A63B, "BR 108F5D", c::block_108D71(0x108F5D)); }
// State 9: the leap at the partner.
V60_ENTRY(sub_10A63E) { V60_I(0x10A63E, "BR 1095C3", c::block_1095C3()); }
// State 10: the attack's end at the script's end.
V60_ENTRY(sub_10A641) { V60_I(0x10A641, "BR 109561", c::block_10955B(0x109561)); }
// State 11: the attack's end at the script's end.
V60_ENTRY(sub_10A644) { V60_I(0x10A644, "BR 109561", c::block_10955B(0x109561)); }
// State 12: the attack's end at the script's end.
V60_ENTRY(sub_10A647) { V60_I(0x10A647, "BR 10955B", c::block_10955B(0x10955B)); }
// State 13: the attack's end at the script's end.
V60_ENTRY(sub_10A64A) { V60_I(0x10A64A, "BR 10955B", c::block_10955B(0x10955B)); }
// State 14: two scripts and the window from frame 2.
V60_ENTRY(sub_10A64D) { V60_I(0x10A64D, "BR 1094CB", c::block_1094CB()); }
// State 15: two scripts.
V60_ENTRY(sub_10A650) { V60_I(0x10A650, "BR 109534", c::block_109534()); }
// State 16: the end test after bit 8.
V60_ENTRY(sub_10A653) { V60_I(0x10A653, "BR 109620", c::block_10961A(0x109620)); }
// State 17: the end test after bit 8.
V60_ENTRY(sub_10A656) { V60_I(0x10A656, "BR 109620", c::block_10961A(0x109620)); }
// State 18: the end test after bit 8.
V60_ENTRY(sub_10A659) { V60_I(0x10A659, "BR 109620", c::block_10961A(0x109620)); }
// State 19: the window from frame 4.
V60_ENTRY(sub_10A65C) { V60_I(0x10A65C, "BR 109578", c::block_109578()); }
// State 20: the attack's end at the script's end.
V60_ENTRY(sub_10A65F) { V60_I(0x10A65F, "BR 109567", c::block_10955B(0x109567)); }
// State 21: the window in frame 0.
V60_ENTRY(sub_10A662) { V60_I(0x10A662, "BR 109494", c::block_109494()); }
// State 22: fighter_state_held, a place in a joint hold.
V60_ENTRY(sub_10A665) { V60_I(0x10A665, "BR 109435", c::block_109435()); }
// State 23: the window in frame 0.
V60_ENTRY(sub_10A668) { V60_I(0x10A668, "BR 109494", c::block_109494()); }
// State 24: the jump handler.
V60_ENTRY(sub_10A66B) { V60_I(0x10A66B, "BR 108CA9", c::block_108B5D(0x108CA9)); }
// State 25: the jump handler.
V60_ENTRY(sub_10A66E) { V60_I(0x10A66E, "BR 108CA9", c::block_108B5D(0x108CA9)); }
// State 26, the fall-out: the leave-play tail's first entry.
V60_ENTRY(sub_10A671) { V60_JMP(0x10A671, sub_10A4A0); }
// State 28: fighter_state_special.
V60_ENTRY(sub_10A677) { V60_I(0x10A677, "BR 109881", c::block_109881()); }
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
// State 67: on into the jump at the script's end.
V60_ENTRY(sub_10A6EC) { V60_I(0x10A6EC, "BR 10904E", c::block_10904E()); }

// Request 0: on into request 1's slot, three instructions before it.
V60_ENTRY(sub_10A6F8) { block_10A6F8(0x10A6F8); }
// Request 0 from its second instruction.
V60_ENTRY(sub_10A6F9) { block_10A6F8(0x10A6F9); }
// Request 0 from its third instruction.
V60_ENTRY(sub_10A6FA) { block_10A6F8(0x10A6FA); }
// Request 1: requests 0 and 1.
V60_ENTRY(sub_10A6FB) { block_10A6F8(0x10A6FB); }
// Request 25: fighter_enter_held.
V60_ENTRY(sub_10A743) { V60_JMP(0x10A743, sub_109424); }
// Request 33: fighter_leap_at_partner.
V60_ENTRY(sub_10A75B) { V60_JMP(0x10A75B, sub_1090A4); }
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
// Request 42, move index -3: the combo chooser.
V60_ENTRY(sub_10A776) { V60_JMP(0x10A776, sub_109238); }
// Request 43, move index -2: fighter_grab.
V60_ENTRY(sub_10A779) { V60_JMP(0x10A779, sub_10917B); }
// Request 44, move index -1: fighter_throw.
V60_ENTRY(sub_10A77C) { V60_JMP(0x10A77C, sub_1091A9); }
// Request 45, move index 0: the combo chooser.
V60_ENTRY(sub_10A77F) { V60_JMP(0x10A77F, sub_109258); }
// Request 46, move index 1: state 12.
V60_ENTRY(sub_10A782) { V60_JMP(0x10A782, sub_109288); }
// Request 47, move index 2: state 14.
V60_ENTRY(sub_10A785) { V60_JMP(0x10A785, sub_1092AA); }
// Request 48, move index 3: state 15.
V60_ENTRY(sub_10A788) { V60_JMP(0x10A788, sub_1092D1); }
// Request 49, move index 4: state 16.
V60_ENTRY(sub_10A78B) { V60_JMP(0x10A78B, sub_1092F8); }
// Request 50, move index 5: state 17.
V60_ENTRY(sub_10A78E) { V60_JMP(0x10A78E, sub_10931C); }
// Request 51, move index 6: state 18.
V60_ENTRY(sub_10A791) { V60_JMP(0x10A791, sub_10933F); }
// Request 52, move index 7: state 19.
V60_ENTRY(sub_10A794) { V60_JMP(0x10A794, sub_109362); }
// Request 53, move index 8: state 20.
V60_ENTRY(sub_10A797) { V60_JMP(0x10A797, sub_109389); }
// Request 54, move index 9: state 21.
V60_ENTRY(sub_10A79A) { V60_JMP(0x10A79A, sub_1093DE); }
// Request 55, move index 10: the joint hold.
V60_ENTRY(sub_10A79D) { V60_JMP(0x10A79D, sub_10941F); }
