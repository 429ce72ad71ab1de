// Fighter module C's state and request tables: one run of 3-byte branch
// slots from 0x10A61D to 0x10A79D, the state s at 0x10A623 + 3 s (states -2
// to 69), the request r at 0x10A6F8 + 3 r (requests -1 to 55); each slot is
// an entry of its own that branches to its handler or routine without a
// push. c_slots.txt lists all 131 with their targets, all of them here. A
// handler still to come is reached by its address, which ends the run
// there until its code lands.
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
V60_EXTERN(sub_1098EC);
V60_EXTERN(sub_10990D);
V60_EXTERN(sub_109931);
V60_EXTERN(sub_109957);
V60_EXTERN(sub_109969);
V60_EXTERN(sub_109977);
V60_EXTERN(sub_109985);
V60_EXTERN(sub_1099A7);
V60_EXTERN(sub_1099B9);
V60_EXTERN(sub_1099CB);
V60_EXTERN(sub_1099E8);
V60_EXTERN(sub_109B58);
V60_EXTERN(sub_109BA6);
V60_EXTERN(sub_109C5B);
V60_EXTERN(sub_109CC0);
V60_EXTERN(sub_109CD2);
V60_EXTERN(sub_109CF5);
V60_EXTERN(sub_109D1E);
V60_EXTERN(sub_109D32);
V60_EXTERN(sub_109E0B);
V60_EXTERN(sub_109FE9);
V60_EXTERN(sub_109FF9);
V60_EXTERN(sub_10A00A);
V60_EXTERN(sub_10A02D);
V60_EXTERN(sub_10A043);
V60_EXTERN(sub_10A088);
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
// State 27: getting up.
V60_ENTRY(sub_10A674) { V60_I(0x10A674, "BR 10A3AC", c::block_10A3AC()); }
// State 28: fighter_state_special.
V60_ENTRY(sub_10A677) { V60_I(0x10A677, "BR 109881", c::block_109881()); }
// State 29 (grab): the end test alone.
V60_ENTRY(sub_10A67A) { V60_I(0x10A67A, "BR 109626", c::block_10961A(0x109626)); }
// State 30 (throw): the end test after bits 9 and 8.
V60_ENTRY(sub_10A67D) { V60_I(0x10A67D, "BR 10961A", c::block_10961A(0x10961A)); }
// State 31: a light reaction with its shake.
V60_ENTRY(sub_10A680) { V60_I(0x10A680, "BR 109A35", c::block_109A35(0x109A35)); }
// State 32: a light reaction with its shake.
V60_ENTRY(sub_10A683) { V60_I(0x10A683, "BR 109A3B", c::block_109A35(0x109A3B)); }
// State 33: a light reaction with its shake.
V60_ENTRY(sub_10A686) { V60_I(0x10A686, "BR 109A35", c::block_109A35(0x109A35)); }
// State 34: the slide.
V60_ENTRY(sub_10A689) { V60_I(0x10A689, "BR 109B16", c::block_109A35(0x109B16)); }
// State 35: a light reaction.
V60_ENTRY(sub_10A68C) { V60_I(0x10A68C, "BR 109B05", c::block_109A35(0x109B05)); }
// State 36: thrown up.
V60_ENTRY(sub_10A68F) { V60_I(0x10A68F, "BR 109E79", c::block_109E79(0x109E79)); }
// State 37: a light reaction with its shake.
V60_ENTRY(sub_10A692) { V60_I(0x10A692, "BR 109A35", c::block_109A35(0x109A35)); }
// State 38: a light reaction with its shake.
V60_ENTRY(sub_10A695) { V60_I(0x10A695, "BR 109A3B", c::block_109A35(0x109A3B)); }
// State 39: a light reaction with its shake.
V60_ENTRY(sub_10A698) { V60_I(0x10A698, "BR 109A35", c::block_109A35(0x109A35)); }
// State 40: launched.
V60_ENTRY(sub_10A69B) { V60_I(0x10A69B, "BR 109E9E", c::block_109E79(0x109E9E)); }
// State 41: a light reaction, shaken.
V60_ENTRY(sub_10A69E) { V60_I(0x10A69E, "BR 109AFF", c::block_109A35(0x109AFF)); }
// State 42: the collapse.
V60_ENTRY(sub_10A6A1) { V60_I(0x10A6A1, "BR 109F0C", c::block_109F0C()); }
// State 43: a light reaction, shaken.
V60_ENTRY(sub_10A6A4) { V60_I(0x10A6A4, "BR 109AFF", c::block_109A35(0x109AFF)); }
// State 44: knocked up.
V60_ENTRY(sub_10A6A7) { V60_I(0x10A6A7, "BR 109F57", c::block_109F57()); }
// State 45: sliding back.
V60_ENTRY(sub_10A6AA) { V60_I(0x10A6AA, "BR 109F82", c::block_109F82()); }
// State 46: thrown.
V60_ENTRY(sub_10A6AD) { V60_I(0x10A6AD, "BR 10A0BA", c::block_10A0BA()); }
// State 47: thrown.
V60_ENTRY(sub_10A6B0) { V60_I(0x10A6B0, "BR 10A10C", c::block_10A10C()); }
// State 48: thrown.
V60_ENTRY(sub_10A6B3) { V60_I(0x10A6B3, "BR 10A159", c::block_10A159()); }
// State 49: thrown.
V60_ENTRY(sub_10A6B6) { V60_I(0x10A6B6, "BR 10A1E0", c::block_10A1E0()); }
// State 50: thrown.
V60_ENTRY(sub_10A6B9) { V60_I(0x10A6B9, "BR 10A242", c::block_10A242()); }
// State 51: thrown.
V60_ENTRY(sub_10A6BC) { V60_I(0x10A6BC, "BR 10A28B", c::block_10A28B()); }
// State 52: stunned.
V60_ENTRY(sub_10A6BF) { V60_I(0x10A6BF, "BR 109D12", c::block_109D12()); }
// State 53: the collapse.
V60_ENTRY(sub_10A6C2) { V60_I(0x10A6C2, "BR 109F0C", c::block_109F0C()); }
// State 54: a light reaction, shaken.
V60_ENTRY(sub_10A6C5) { V60_I(0x10A6C5, "BR 109AFF", c::block_109A35(0x109AFF)); }
// State 55: pinned at the attacker.
V60_ENTRY(sub_10A6C8) { V60_I(0x10A6C8, "BR 109A5E", c::block_109A35(0x109A5E)); }
// State 56: recoloured.
V60_ENTRY(sub_10A6CB) { V60_I(0x10A6CB, "BR 109AB3", c::block_109A35(0x109AB3)); }
// State 57: knocked up.
V60_ENTRY(sub_10A6CE) { V60_I(0x10A6CE, "BR 109F57", c::block_109F57()); }
// State 58: knocked up.
V60_ENTRY(sub_10A6D1) { V60_I(0x10A6D1, "BR 109F57", c::block_109F57()); }
// State 59: sinking.
V60_ENTRY(sub_10A6D4) { V60_I(0x10A6D4, "BR 10A411", c::block_10A3E5(0x10A411)); }
// State 60: climbing out.
V60_ENTRY(sub_10A6D7) { V60_I(0x10A6D7, "BR 10A454", c::block_10A3E5(0x10A454)); }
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
// State 68: fighter C's own state 68.
V60_ENTRY(sub_10A6EF) { V60_I(0x10A6EF, "BR 109DE1", c::block_109DE1()); }
// State 69: fighter C's own state 69.
V60_ENTRY(sub_10A6F2) { V60_I(0x10A6F2, "BR 109DAB", c::block_109DAB()); }

// Request -1: as request 27.
V60_ENTRY(sub_10A6F5) { V60_JMP(0x10A6F5, sub_1099CB); }
// Request 0: on into request 1's slot, three instructions before it.
V60_ENTRY(sub_10A6F8) { block_10A6F8(0x10A6F8); }
// Request 0 from its second instruction.
V60_ENTRY(sub_10A6F9) { block_10A6F8(0x10A6F9); }
// Request 0 from its third instruction.
V60_ENTRY(sub_10A6FA) { block_10A6F8(0x10A6FA); }
// Request 1: requests 0 and 1.
V60_ENTRY(sub_10A6FB) { block_10A6F8(0x10A6FB); }
// Request 2: hit: state 32.
V60_ENTRY(sub_10A6FE) { V60_JMP(0x10A6FE, sub_1098EC); }
// Request 3: hit: state 33.
V60_ENTRY(sub_10A701) { V60_JMP(0x10A701, sub_10990D); }
// Request 4: hit: state 34.
V60_ENTRY(sub_10A704) { V60_JMP(0x10A704, sub_109931); }
// Request 5: hit: state 35.
V60_ENTRY(sub_10A707) { V60_JMP(0x10A707, sub_109957); }
// Request 6: hit: state 36, thrown upward.
V60_ENTRY(sub_10A70A) { V60_JMP(0x10A70A, sub_109B58); }
// Request 7: hit: state 37.
V60_ENTRY(sub_10A70D) { V60_JMP(0x10A70D, sub_109969); }
// Request 8: hit: state 38.
V60_ENTRY(sub_10A710) { V60_JMP(0x10A710, sub_109977); }
// Request 9: hit: state 39.
V60_ENTRY(sub_10A713) { V60_JMP(0x10A713, sub_109985); }
// Request 10: hit: state 40.
V60_ENTRY(sub_10A716) { V60_JMP(0x10A716, sub_109C5B); }
// Request 11: hit: state 41.
V60_ENTRY(sub_10A719) { V60_JMP(0x10A719, sub_1099A7); }
// Request 12: hit: state 42.
V60_ENTRY(sub_10A71C) { V60_JMP(0x10A71C, sub_109CD2); }
// Request 13: hit: state 43.
V60_ENTRY(sub_10A71F) { V60_JMP(0x10A71F, sub_1099B9); }
// Request 14: knocked up: state 44.
V60_ENTRY(sub_10A722) { V60_JMP(0x10A722, sub_109D32); }
// Request 15: hit: state 45.
V60_ENTRY(sub_10A725) { V60_JMP(0x10A725, sub_109CC0); }
// Request 16: hit: state 53.
V60_ENTRY(sub_10A728) { V60_JMP(0x10A728, sub_109E0B); }
// Request 17: as request 14.
V60_ENTRY(sub_10A72B) { V60_JMP(0x10A72B, sub_109D32); }
// Request 18: stunned: state 52.
V60_ENTRY(sub_10A72E) { V60_JMP(0x10A72E, sub_109CF5); }
// Request 19: thrown: state 46.
V60_ENTRY(sub_10A731) { V60_JMP(0x10A731, sub_109FE9); }
// Request 20: thrown: state 47.
V60_ENTRY(sub_10A734) { V60_JMP(0x10A734, sub_109FF9); }
// Request 21: thrown: state 48.
V60_ENTRY(sub_10A737) { V60_JMP(0x10A737, sub_10A02D); }
// Request 22: thrown: state 49.
V60_ENTRY(sub_10A73A) { V60_JMP(0x10A73A, sub_10A043); }
// Request 23: thrown: state 50.
V60_ENTRY(sub_10A73D) { V60_JMP(0x10A73D, sub_10A088); }
// Request 24: thrown: state 51.
V60_ENTRY(sub_10A740) { V60_JMP(0x10A740, sub_10A00A); }
// Request 25: fighter_enter_held.
V60_ENTRY(sub_10A743) { V60_JMP(0x10A743, sub_109424); }
// Request 26: hit: state 55.
V60_ENTRY(sub_10A746) { V60_JMP(0x10A746, sub_1099E8); }
// Request 27: hit: state 56.
V60_ENTRY(sub_10A749) { V60_JMP(0x10A749, sub_1099CB); }
// Request 28: the overlay effect and knocked up: state 57.
V60_ENTRY(sub_10A74C) { V60_JMP(0x10A74C, sub_109D1E); }
// Request 29: as request 14.
V60_ENTRY(sub_10A74F) { V60_JMP(0x10A74F, sub_109D32); }
// Request 30: as request 28.
V60_ENTRY(sub_10A752) { V60_JMP(0x10A752, sub_109D1E); }
// Request 31: as request 4.
V60_ENTRY(sub_10A755) { V60_JMP(0x10A755, sub_109931); }
// Request 32: knocked up: state 44, sound 248.
V60_ENTRY(sub_10A758) { V60_JMP(0x10A758, sub_109BA6); }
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
