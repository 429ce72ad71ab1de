// Fighter module E's state and request tables: one run of 3-byte branch
// slots from 0x11048E to 0x110605, the state s at 0x110494 + 3 s (states -2
// to 66), the request r at 0x110560 + 3 r (requests -1 to 55); each slot is
// an entry of its own that branches to its handler or routine without a
// push. e_slots.txt lists all 128 with their targets.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10E79A);  // request 34
V60_EXTERN(sub_10E7A0);  // request 35
V60_EXTERN(sub_10E7E9);  // request 36
V60_EXTERN(sub_10E826);  // fighter_return_to_stand
V60_EXTERN(sub_10E867);  // request 41
V60_EXTERN(sub_10E89A);  // requests 38-40
V60_EXTERN(sub_10EF2C);  // request 33
V60_EXTERN(sub_10F003);  // request 43
V60_EXTERN(sub_10F0C2);  // request 44
V60_EXTERN(sub_10F15D);  // request 42
V60_EXTERN(sub_10F16D);  // request 45
V60_EXTERN(sub_10F1A3);  // request 46
V60_EXTERN(sub_10F1EF);  // request 47
V60_EXTERN(sub_10F211);  // request 48
V60_EXTERN(sub_10F233);  // request 49
V60_EXTERN(sub_10F257);  // request 50
V60_EXTERN(sub_10F27A);  // request 51
V60_EXTERN(sub_10F29D);  // request 52
V60_EXTERN(sub_10F2BF);  // request 53
V60_EXTERN(sub_10F30F);  // request 54
V60_EXTERN(sub_10F350);  // request 55
V60_EXTERN(sub_10F355);  // request 25
V60_EXTERN(sub_10F796);  // requests 0 and 1
V60_EXTERN(sub_10F7B7);  // request 2
V60_EXTERN(sub_10F7DD);  // request 3
V60_EXTERN(sub_10F801);  // requests 4 and 31
V60_EXTERN(sub_10F827);  // request 5
V60_EXTERN(sub_10F839);  // request 7
V60_EXTERN(sub_10F84C);  // request 8
V60_EXTERN(sub_10F85F);  // request 9
V60_EXTERN(sub_10F881);  // request 11
V60_EXTERN(sub_10F893);  // request 13
V60_EXTERN(sub_10F8A5);  // requests -1 and 27
V60_EXTERN(sub_10F8C2);  // request 26
V60_EXTERN(sub_10FA5E);  // request 6
V60_EXTERN(sub_10FAAC);  // request 32
V60_EXTERN(sub_10FB61);  // request 10
V60_EXTERN(sub_10FBCC);  // request 15
V60_EXTERN(sub_10FBDE);  // request 12
V60_EXTERN(sub_10FC01);  // request 18
V60_EXTERN(sub_10FC2A);  // requests 28 and 30
V60_EXTERN(sub_10FC3E);  // requests 14, 17 and 29
V60_EXTERN(sub_10FCAB);  // request 16
V60_EXTERN(sub_10FE91);  // requests 19 and 20
V60_EXTERN(sub_10FEA1);  // request 24
V60_EXTERN(sub_10FEC4);  // request 21
V60_EXTERN(sub_10FEDA);  // request 22
V60_EXTERN(sub_10FF1F);  // request 23
V60_EXTERN(sub_1102EB);  // fighter_leave_play_tail

namespace fighters::e {
namespace {

// Request 0's slot, three one-byte instructions that change nothing, each
// an entry, running on into request 1's slot.
void block_110560(uint32_t entry) {
    if (entry == 0x110561) goto L110561;
    if (entry == 0x110562) goto L110562;
    V60_I(0x110560, "NOP", {});
L110561:
    V60_I(0x110561, "NOP", {});
L110562:
    V60_I(0x110562, "NOP", {});
    // On into request 1's slot (0x110563).
    v60_jump(REQUEST_TABLE + 3);
}

}  // namespace
}  // namespace fighters::e

using namespace fighters::e;

// State -2: holding an item, ready.
V60_ENTRY(sub_11048E) { V60_I(0x11048E, "BR 10F652", block_10F652(0x10F652)); }
// State -1: using the item.
V60_ENTRY(sub_110491) { V60_I(0x110491, "BR 10F6CC", block_10F652(0x10F6CC)); }
// State 0: the stand handler.
V60_ENTRY(sub_110494) { V60_I(0x110494, "BR 10E8FC", block_10E8CD(0x10E8FC)); }
// State 1: the walk handler.
V60_ENTRY(sub_110497) { V60_I(0x110497, "BR 10E939", block_10E8CD(0x10E939)); }
// State 2: the run handler.
V60_ENTRY(sub_11049A) { V60_I(0x11049A, "BR 10EAA7", block_10E8CD(0x10EAA7)); }
// State 3 (the second stand): the end test after bits 9 and 8.
V60_ENTRY(sub_11049D) { V60_I(0x11049D, "BR 10F46C", block_10F46C(0x10F46C)); }
// State 4: the run attack's handler.
V60_ENTRY(sub_1104A0) { V60_I(0x1104A0, "BR 10EB6A", block_10E8CD(0x10EB6A)); }
// State 5: the two-button attack's handler.
V60_ENTRY(sub_1104A3) { V60_I(0x1104A3, "BR 10F4B4", block_10F4B4()); }
// State 6 (the air attack): the air attacks' handler.
V60_ENTRY(sub_1104A6) { V60_I(0x1104A6, "BR 10ED8E", block_10EB9C(0x10ED8E)); }
// State 7 (the second air attack): the air attacks' handler.
V60_ENTRY(sub_1104A9) { V60_I(0x1104A9, "BR 10ED8E", block_10EB9C(0x10ED8E)); }
// State 8: the dive's handler.
V60_ENTRY(sub_1104AC) { V60_I(0x1104AC, "BR 10EE61", block_10EB9C(0x10EE61)); }
// State 9: the leap's glide toward the partner.
V60_ENTRY(sub_1104AF) { V60_I(0x1104AF, "BR 10F4DD", block_10F4DD()); }
// State 10 (the combo's swings): the end test after bit 8.
V60_ENTRY(sub_1104B2) { V60_I(0x1104B2, "BR 10F405", block_10F3C5(0x10F405)); }
// State 11 (state 10 connected): the end test after bit 8.
V60_ENTRY(sub_1104B5) { V60_I(0x1104B5, "BR 10F405", block_10F3C5(0x10F405)); }
// State 12 (the combo's third swing): the end test after bit 8.
V60_ENTRY(sub_1104B8) { V60_I(0x1104B8, "BR 10F405", block_10F3C5(0x10F405)); }
// State 13 (state 12 connected): the end test after bit 8.
V60_ENTRY(sub_1104BB) { V60_I(0x1104BB, "BR 10F405", block_10F3C5(0x10F405)); }
// State 14: the window from frame 6 with the buffered press.
V60_ENTRY(sub_1104BE) { V60_I(0x1104BE, "BR 10F421", block_10F3C5(0x10F421)); }
// State 15: the end test after bit 8.
V60_ENTRY(sub_1104C1) { V60_I(0x1104C1, "BR 10F405", block_10F3C5(0x10F405)); }
// State 16: sound 208 on frame 8, the end test after bit 8.
V60_ENTRY(sub_1104C4) { V60_I(0x1104C4, "BR 10F489", block_10F489()); }
// State 17: the end test after bit 8.
V60_ENTRY(sub_1104C7) { V60_I(0x1104C7, "BR 10F472", block_10F46C(0x10F472)); }
// State 18: the end test after bit 8.
V60_ENTRY(sub_1104CA) { V60_I(0x1104CA, "BR 10F472", block_10F46C(0x10F472)); }
// State 19: the window from frame 5 with the buffered press.
V60_ENTRY(sub_1104CD) { V60_I(0x1104CD, "BR 10F41C", block_10F3C5(0x10F41C)); }
// State 20: the end test after bit 8.
V60_ENTRY(sub_1104D0) { V60_I(0x1104D0, "BR 10F405", block_10F3C5(0x10F405)); }
// State 21: the window from frame 7, the next move at once.
V60_ENTRY(sub_1104D3) { V60_I(0x1104D3, "BR 10F3C5", block_10F3C5(0x10F3C5)); }
// State 22: held in a hold.
V60_ENTRY(sub_1104D6) { V60_I(0x1104D6, "BR 10F366", block_10F366()); }
// State 23: the window from frame 7, as state 21.
V60_ENTRY(sub_1104D9) { V60_I(0x1104D9, "BR 10F3C5", block_10F3C5(0x10F3C5)); }
// State 24 (the standing jump): the jump's handler.
V60_ENTRY(sub_1104DC) { V60_I(0x1104DC, "BR 10EBCB", block_10EB9C(0x10EBCB)); }
// State 25 (the running jump): the jump's handler.
V60_ENTRY(sub_1104DF) { V60_I(0x1104DF, "BR 10EBCB", block_10EB9C(0x10EBCB)); }
// State 26, the fall-out: the leave-play tail's first entry.
V60_ENTRY(sub_1104E2) { V60_JMP(0x1104E2, sub_1102EB); }
// State 27: down after a knock-down, then getting up.
V60_ENTRY(sub_1104E5) { V60_I(0x1104E5, "BR 1101FC", block_1101FC()); }
// State 28: the special, shown while the screen-wide attack runs.
V60_ENTRY(sub_1104E8) { V60_I(0x1104E8, "BR 10F747", block_10F747()); }
// State 29 (the grab): the end test alone.
V60_ENTRY(sub_1104EB) { V60_I(0x1104EB, "BR 10F478", block_10F46C(0x10F478)); }
// State 30 (the throw): the end test after bits 9 and 8.
V60_ENTRY(sub_1104EE) { V60_I(0x1104EE, "BR 10F46C", block_10F46C(0x10F46C)); }
// State 31: the short stagger with its shake on frame 1.
V60_ENTRY(sub_1104F1) { V60_I(0x1104F1, "BR 10F90F", block_10F90F(0x10F90F)); }
// State 32: the short stagger, flags bit 9 kept.
V60_ENTRY(sub_1104F4) { V60_I(0x1104F4, "BR 10F915", block_10F90F(0x10F915)); }
// State 33: the short stagger with its shake on frame 1.
V60_ENTRY(sub_1104F7) { V60_I(0x1104F7, "BR 10F90F", block_10F90F(0x10F90F)); }
// State 34: the knock-back slide and its end.
V60_ENTRY(sub_1104FA) { V60_I(0x1104FA, "BR 10FA1C", block_10FA1C()); }
// State 35: the stagger to its script's end, flags bit 8 kept.
V60_ENTRY(sub_1104FD) { V60_I(0x1104FD, "BR 10F9DF", block_10F9D9(0x10F9DF)); }
// State 36: the launch, bounce A on landing.
V60_ENTRY(sub_110500) { V60_I(0x110500, "BR 10FD19", block_10FD19()); }
// State 37: the short stagger with its shake on frame 1.
V60_ENTRY(sub_110503) { V60_I(0x110503, "BR 10F90F", block_10F90F(0x10F90F)); }
// State 38: the short stagger, flags bit 9 kept.
V60_ENTRY(sub_110506) { V60_I(0x110506, "BR 10F915", block_10F90F(0x10F915)); }
// State 39: the short stagger with its shake on frame 1.
V60_ENTRY(sub_110509) { V60_I(0x110509, "BR 10F90F", block_10F90F(0x10F90F)); }
// State 40: the launch on frame 2, bounce B on landing.
V60_ENTRY(sub_11050C) { V60_I(0x11050C, "BR 10FD3E", block_10FD3E()); }
// State 41: the stagger to its script's end.
V60_ENTRY(sub_11050F) { V60_I(0x11050F, "BR 10F9D9", block_10F9D9(0x10F9D9)); }
// State 42: the collapse on the spot, then the knock-down landing.
V60_ENTRY(sub_110512) { V60_I(0x110512, "BR 10FDB9", block_10FDB9()); }
// State 43: the stagger to its script's end.
V60_ENTRY(sub_110515) { V60_I(0x110515, "BR 10F9D9", block_10F9D9(0x10F9D9)); }
// State 44: knocked down in the air, bounce B on landing.
V60_ENTRY(sub_110518) { V60_I(0x110518, "BR 10FDFF", block_10FDFF()); }
// State 45: the knock-down with its slide on frame 3.
V60_ENTRY(sub_11051B) { V60_I(0x11051B, "BR 10FE2A", block_10FE2A()); }
// State 46: launched on frame 6, bounce A on landing.
V60_ENTRY(sub_11051E) { V60_I(0x11051E, "BR 10FF51", block_10FF51()); }
// State 47 (state 46 connected): as state 46.
V60_ENTRY(sub_110521) { V60_I(0x110521, "BR 10FF51", block_10FF51()); }
// State 48: carried on the table's path, launched on frame 6.
V60_ENTRY(sub_110524) { V60_I(0x110524, "BR 10FFA3", block_10FFA3()); }
// State 49: launched on frame 4, bounce A on landing.
V60_ENTRY(sub_110527) { V60_I(0x110527, "BR 11002A", block_11002A()); }
// State 50: turned and dropped on frame 7.
V60_ENTRY(sub_11052A) { V60_I(0x11052A, "BR 11008C", block_11008C()); }
// State 51: launched on frame 6, bounce A on landing.
V60_ENTRY(sub_11052D) { V60_I(0x11052D, "BR 1100D5", block_1100D5()); }
// State 52: held 62 frames, then knocked down.
V60_ENTRY(sub_110530) { V60_I(0x110530, "BR 10FC1E", block_10FC1E()); }
// State 53: the knock-down on the spot with its shake on frame 4.
V60_ENTRY(sub_110533) { V60_I(0x110533, "BR 10F9F0", block_10F9F0()); }
// State 54: the stagger to its script's end.
V60_ENTRY(sub_110536) { V60_I(0x110536, "BR 10F9D9", block_10F9D9(0x10F9D9)); }
// State 55: held in front of the partner, then knocked down.
V60_ENTRY(sub_110539) { V60_I(0x110539, "BR 10F938", block_10F938()); }
// State 56: the palette flash, then knocked down.
V60_ENTRY(sub_11053C) { V60_I(0x11053C, "BR 10F98D", block_10F98D()); }
// State 57: knocked down under the overlay effect, as state 44.
V60_ENTRY(sub_11053F) { V60_I(0x11053F, "BR 10FDFF", block_10FDFF()); }
// State 58: as state 44.
V60_ENTRY(sub_110542) { V60_I(0x110542, "BR 10FDFF", block_10FDFF()); }
// State 59: the fall into a zone.
V60_ENTRY(sub_110545) { V60_I(0x110545, "BR 11025C", block_110230(0x11025C)); }
// State 60: back from the zone, then standing.
V60_ENTRY(sub_110548) { V60_I(0x110548, "BR 11029F", block_110230(0x11029F)); }
// State 61: waits for the marker's first signal.
V60_ENTRY(sub_11054B) { V60_I(0x11054B, "BR 10E7BD", block_10E7BD(0x10E7BD)); }
// State 62: waits for the second signal, then back to standing.
V60_ENTRY(sub_11054E) { V60_I(0x11054E, "BR 10E7D1", block_10E7BD(0x10E7D1)); }
// State 63: the scripted pose.
V60_ENTRY(sub_110551) { V60_I(0x110551, "BR 1101C2", block_1101C2()); }
// State 64: caught, the escape by mashing.
V60_ENTRY(sub_110554) { V60_I(0x110554, "BR 10F534", block_10F534()); }
// State 65: the stage exit.
V60_ENTRY(sub_110557) { V60_I(0x110557, "BR 10FCE9", block_10FCE9()); }
// State 66: the walk to the target x.
V60_ENTRY(sub_11055A) { V60_I(0x11055A, "BR 10E810", block_10E810()); }

// Request -1: the palette flash (state 56), as request 27.
V60_ENTRY(sub_11055D) { V60_JMP(0x11055D, sub_10F8A5); }
// Request 0: on into request 1's slot, three instructions before it.
V60_ENTRY(sub_110560) { block_110560(0x110560); }
// Request 0 from its second instruction.
V60_ENTRY(sub_110561) { block_110560(0x110561); }
// Request 0 from its third instruction.
V60_ENTRY(sub_110562) { block_110560(0x110562); }
// Request 1: the stagger by class, or knocked down.
V60_ENTRY(sub_110563) { V60_JMP(0x110563, sub_10F796); }
// Request 2: state 32 with the argument 2.
V60_ENTRY(sub_110566) { V60_JMP(0x110566, sub_10F7B7); }
// Request 3: state 33.
V60_ENTRY(sub_110569) { V60_JMP(0x110569, sub_10F7DD); }
// Request 4: the knock-back slide, untouchable.
V60_ENTRY(sub_11056C) { V60_JMP(0x11056C, sub_10F801); }
// Request 5: state 35.
V60_ENTRY(sub_11056F) { V60_JMP(0x11056F, sub_10F827); }
// Request 6: the launch.
V60_ENTRY(sub_110572) { V60_JMP(0x110572, sub_10FA5E); }
// Request 7: state 37.
V60_ENTRY(sub_110575) { V60_JMP(0x110575, sub_10F839); }
// Request 8: state 38.
V60_ENTRY(sub_110578) { V60_JMP(0x110578, sub_10F84C); }
// Request 9: state 39.
V60_ENTRY(sub_11057B) { V60_JMP(0x11057B, sub_10F85F); }
// Request 10: state 40 held still, then the stock drop.
V60_ENTRY(sub_11057E) { V60_JMP(0x11057E, sub_10FB61); }
// Request 11: state 41.
V60_ENTRY(sub_110581) { V60_JMP(0x110581, sub_10F881); }
// Request 12: the collapse.
V60_ENTRY(sub_110584) { V60_JMP(0x110584, sub_10FBDE); }
// Request 13: state 43.
V60_ENTRY(sub_110587) { V60_JMP(0x110587, sub_10F893); }
// Request 14: the knock-down.
V60_ENTRY(sub_11058A) { V60_JMP(0x11058A, sub_10FC3E); }
// Request 15: state 45.
V60_ENTRY(sub_11058D) { V60_JMP(0x11058D, sub_10FBCC); }
// Request 16: state 53.
V60_ENTRY(sub_110590) { V60_JMP(0x110590, sub_10FCAB); }
// Request 17: the knock-down.
V60_ENTRY(sub_110593) { V60_JMP(0x110593, sub_10FC3E); }
// Request 18: the 62-frame hold.
V60_ENTRY(sub_110596) { V60_JMP(0x110596, sub_10FC01); }
// Request 19: state 46 by the attacker.
V60_ENTRY(sub_110599) { V60_JMP(0x110599, sub_10FE91); }
// Request 20: state 46 by the attacker.
V60_ENTRY(sub_11059C) { V60_JMP(0x11059C, sub_10FE91); }
// Request 21: state 48 at the attacker.
V60_ENTRY(sub_11059F) { V60_JMP(0x11059F, sub_10FEC4); }
// Request 22: state 49 at the attacker's snapshot.
V60_ENTRY(sub_1105A2) { V60_JMP(0x1105A2, sub_10FEDA); }
// Request 23: state 50 held still.
V60_ENTRY(sub_1105A5) { V60_JMP(0x1105A5, sub_10FF1F); }
// Request 24: state 51 by the attacker.
V60_ENTRY(sub_1105A8) { V60_JMP(0x1105A8, sub_10FEA1); }
// Request 25: the held state, entered from another object's hold attack.
V60_ENTRY(sub_1105AB) { V60_JMP(0x1105AB, sub_10F355); }
// Request 26: held in front of the partner.
V60_ENTRY(sub_1105AE) { V60_JMP(0x1105AE, sub_10F8C2); }
// Request 27: the palette flash.
V60_ENTRY(sub_1105B1) { V60_JMP(0x1105B1, sub_10F8A5); }
// Request 28: the overlay effect and the knock-down.
V60_ENTRY(sub_1105B4) { V60_JMP(0x1105B4, sub_10FC2A); }
// Request 29: the knock-down.
V60_ENTRY(sub_1105B7) { V60_JMP(0x1105B7, sub_10FC3E); }
// Request 30: the overlay effect and the knock-down.
V60_ENTRY(sub_1105BA) { V60_JMP(0x1105BA, sub_10FC2A); }
// Request 31: the knock-back slide, untouchable.
V60_ENTRY(sub_1105BD) { V60_JMP(0x1105BD, sub_10F801); }
// Request 32: the blast.
V60_ENTRY(sub_1105C0) { V60_JMP(0x1105C0, sub_10FAAC); }
// Request 33: the leap at the partner.
V60_ENTRY(sub_1105C3) { V60_JMP(0x1105C3, sub_10EF2C); }
// Request 34: state 61.
V60_ENTRY(sub_1105C6) { V60_JMP(0x1105C6, sub_10E79A); }
// Request 35: state 62.
V60_ENTRY(sub_1105C9) { V60_JMP(0x1105C9, sub_10E7A0); }
// Request 36: the walk to a target x.
V60_ENTRY(sub_1105CC) { V60_JMP(0x1105CC, sub_10E7E9); }
// Request 37: back to standing.
V60_ENTRY(sub_1105CF) { V60_JMP(0x1105CF, sub_10E826); }
// Request 38: the scripted pose.
V60_ENTRY(sub_1105D2) { V60_JMP(0x1105D2, sub_10E89A); }
// Request 39: the scripted pose.
V60_ENTRY(sub_1105D5) { V60_JMP(0x1105D5, sub_10E89A); }
// Request 40: the scripted pose.
V60_ENTRY(sub_1105D8) { V60_JMP(0x1105D8, sub_10E89A); }
// Request 41: caught.
V60_ENTRY(sub_1105DB) { V60_JMP(0x1105DB, sub_10E867); }
// Request 42: the combo chooser of move index -3.
V60_ENTRY(sub_1105DE) { V60_JMP(0x1105DE, sub_10F15D); }
// Request 43: the grab (move index -2).
V60_ENTRY(sub_1105E1) { V60_JMP(0x1105E1, sub_10F003); }
// Request 44: the throw (move index -1).
V60_ENTRY(sub_1105E4) { V60_JMP(0x1105E4, sub_10F0C2); }
// Request 45: the combo chooser of move index 0.
V60_ENTRY(sub_1105E7) { V60_JMP(0x1105E7, sub_10F16D); }
// Request 46: the toggle step.
V60_ENTRY(sub_1105EA) { V60_JMP(0x1105EA, sub_10F1A3); }
// Request 47: state 14.
V60_ENTRY(sub_1105ED) { V60_JMP(0x1105ED, sub_10F1EF); }
// Request 48: state 15.
V60_ENTRY(sub_1105F0) { V60_JMP(0x1105F0, sub_10F211); }
// Request 49: state 16.
V60_ENTRY(sub_1105F3) { V60_JMP(0x1105F3, sub_10F233); }
// Request 50: state 17.
V60_ENTRY(sub_1105F6) { V60_JMP(0x1105F6, sub_10F257); }
// Request 51: state 18.
V60_ENTRY(sub_1105F9) { V60_JMP(0x1105F9, sub_10F27A); }
// Request 52: state 19.
V60_ENTRY(sub_1105FC) { V60_JMP(0x1105FC, sub_10F29D); }
// Request 53: state 20.
V60_ENTRY(sub_1105FF) { V60_JMP(0x1105FF, sub_10F2BF); }
// Request 54: state 21.
V60_ENTRY(sub_110602) { V60_JMP(0x110602, sub_10F30F); }
// Request 55 (move index 10): the held state, run in the same frame.
V60_ENTRY(sub_110605) { V60_JMP(0x110605, sub_10F350); }
