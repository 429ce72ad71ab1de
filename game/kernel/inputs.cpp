// System switches, the players' inputs with demo playback, the controls
// lanes and the double-tap detector. The ports are active low; the game's
// records are active high.
#include "game/kernel/globals.h"
#include "runtime/kit.h"

using namespace kernel;

V60_EXTERN(sub_133266);
V60_EXTERN(sub_1333A7);

// System switches: the current byte from three ports, with the previous one
// and the bits newly pressed and newly released.
V60_ENTRY(sub_13321A) {
    V60_I(0x13321A, "MOV.B 0xC00008, r0", v60_set8(cpu.r[0], mox_read8(PORT_SYSTEM)));
    V60_I(0x13321B, "NOT.B r0", v60_not8_r(cpu.r[0], cpu.r[0]));
    // Bits 6 and 7 are cleared to make room for the two switches from the port chip. Bits 4 and 5
    // stay in, and sub_13328E reads the same two as the start buttons of players 1 and 2.
    V60_I(0x13321C, "AND.B #0x3F, r0", v60_and8_r(cpu.r[0], 0x3F));
    V60_I(0x13321D, "MOV.B 0xC0000A, r1", v60_set8(cpu.r[1], mox_read8(PORT_DIP)));
    V60_I(0x13321E, "NOT.B r1", v60_not8_r(cpu.r[1], cpu.r[1]));
    // Port bits 4 and 5 land on bits 0 and 1, where the OR merges them with the system port's own
    // bits: either source alone sets the switch.
    V60_I(0x13321F, "SHL.B #-4, r1", v60_shl8_r(cpu.r[1], -4));
    V60_I(0x133220, "AND.B #3, r1", v60_and8_r(cpu.r[1], 3));
    V60_I(0x133221, "OR.B r1, r0", v60_or8_r(cpu.r[0], cpu.r[1]));
    V60_I(0x133222, "MOV.B 0xC00064, r1", v60_set8(cpu.r[1], mox_read8(PORT_CHIP_C)));
    V60_I(0x133223, "NOT.B r1", v60_not8_r(cpu.r[1], cpu.r[1]));
    // Bits 2 and 3 move up to 6 and 7. Bits 0 and 1, the start buttons of players 3 and 4, would
    // land on 4 and 5, and the mask drops them.
    V60_I(0x133224, "SHL.B #4, r1", v60_shl8_r(cpu.r[1], 4));
    V60_I(0x133225, "AND.B #0xC0, r1", v60_and8_r(cpu.r[1], 0xC0));
    V60_I(0x133226, "OR.B r1, r0", v60_or8_r(cpu.r[0], cpu.r[1]));
    // The old byte has to be fetched before the store below replaces it, as both edge bytes are
    // worked out from the pair.
    V60_I(0x133227, "MOV.B system_switches, r1", v60_set8(cpu.r[1], mox_read8(SYSTEM_SWITCHES)));
    V60_I(0x133228, "MOV.B r0, system_switches", mox_write8(SYSTEM_SWITCHES, uint8_t(cpu.r[0])));
    V60_I(0x133229, "MOV.B r1, system_switches+1", mox_write8(SYSTEM_SWITCHES + 1, uint8_t(cpu.r[1])));
    // Pressed is now AND NOT before. With 0x01 before and 0x11 now, this gives 0x10, and the
    // released byte further down gives 0.
    V60_I(0x13322A, "MOV.B r1, r2", v60_set8(cpu.r[2], cpu.r[1]));
    V60_I(0x13322B, "NOT.B r2", v60_not8_r(cpu.r[2], cpu.r[2]));
    V60_I(0x13322C, "AND.B r0, r2", v60_and8_r(cpu.r[2], cpu.r[0]));
    V60_I(0x13322D, "MOV.B r2, system_switches_pressed", mox_write8(SYSTEM_SWITCHES_PRESSED, uint8_t(cpu.r[2])));
    V60_I(0x13322E, "MOV.B r0, r2", v60_set8(cpu.r[2], cpu.r[0]));
    V60_I(0x13322F, "NOT.B r2", v60_not8_r(cpu.r[2], cpu.r[2]));
    V60_I(0x133230, "AND.B r1, r2", v60_and8_r(cpu.r[2], cpu.r[1]));
    V60_I(0x133231, "MOV.B r2, system_switches_released", mox_write8(SYSTEM_SWITCHES_RELEASED, uint8_t(cpu.r[2])));
    V60_RET(0x133232);
}

// Lane update of all four players at once: r0 the packed bytes of this
// frame, r3 the controls record.
V60_ENTRY(sub_133266) {
    V60_I(0x133266, "MOV.W [r3], r1", cpu.r[1] = mox_read32(cpu.r[3]));  // the frame before
    // Only bitwise operations follow, so no carry can cross from one player's byte to the next and
    // one pass serves all four lanes.
    V60_I(0x133267, "MOV.W r0, [r3]", mox_write32(cpu.r[3], cpu.r[0]));
    V60_I(0x133268, "MOV.W r1, r2", cpu.r[2] = cpu.r[1]);
    V60_I(0x133269, "NOT.W r2", v60_not32_r(cpu.r[2], cpu.r[2]));
    V60_I(0x13326A, "AND.W r0, r2", v60_and32_r(cpu.r[2], cpu.r[0]));
    V60_I(0x13326B, "MOV.W r2, 4[r3]", mox_write32(cpu.r[3] + 4, cpu.r[2]));  // edge
    V60_I(0x13326C, "MOV.W 8[r3], r2", cpu.r[2] = mox_read32(cpu.r[3] + 8));  // held before this update
    // The held lane takes the previous raw word, so it runs one call behind. A press arriving in
    // call N shows in +0 and +4 at once, in +8 and +16 in call N+1, and in +12 in call N+2.
    V60_I(0x13326D, "MOV.W r1, 8[r3]", mox_write32(cpu.r[3] + 8, cpu.r[1]));  // held
    V60_I(0x13326E, "MOV.W r2, 12[r3]", mox_write32(cpu.r[3] + 12, cpu.r[2]));  // held_before
    V60_I(0x13326F, "MOV.W r2, r5", cpu.r[5] = cpu.r[2]);
    V60_I(0x133270, "NOT.W r5", v60_not32_r(cpu.r[5], cpu.r[5]));
    V60_I(0x133271, "AND.W r1, r5", v60_and32_r(cpu.r[5], cpu.r[1]));
    V60_I(0x133272, "MOV.W r5, 16[r3]", mox_write32(cpu.r[3] + 16, cpu.r[5]));  // pressed
    V60_I(0x133273, "MOV.W r1, r5", cpu.r[5] = cpu.r[1]);
    V60_I(0x133274, "NOT.W r5", v60_not32_r(cpu.r[5], cpu.r[5]));
    V60_I(0x133275, "AND.W r2, r5", v60_and32_r(cpu.r[5], cpu.r[2]));
    V60_I(0x133276, "MOV.W r5, 20[r3]", mox_write32(cpu.r[3] + 20, cpu.r[5]));  // released
    V60_RET(0x133277);
}

// Player inputs: four packed bytes from the ports, masked for the cabinet,
// from the demo table during demo playback (live start bits kept), into the
// lanes, then each player's double-tap detector.
V60_ENTRY(sub_13328E) {
    // Each player's port byte, active high, nibbles swapped into the packed
    // form (directions in bits 0-3, buttons in 4-6), bit 7 the start button.
    V60_I(0x13328E, "MOV.B 0xC00060, r0", v60_set8(cpu.r[0], mox_read8(PORT_PLAYER3)));
    V60_I(0x13328F, "NOT.B r0", v60_not8_r(cpu.r[0], cpu.r[0]));
    // A port byte of 0x7F inverts to 0x80 and rotates to 0x08, a direction; 0xFE becomes 0x01 and
    // then 0x10, a button.
    V60_I(0x133290, "ROT.B #4, r0", v60_rot8_r(cpu.r[0], 4));
    // Drops what was port bit 3, so that bit 7 is free for the start button, which comes from
    // another port.
    V60_I(0x133291, "AND.B #0x7F, r0", v60_and8_r(cpu.r[0], 0x7F));
    V60_I(0x133292, "MOV.B 0xC00062, r1", v60_set8(cpu.r[1], mox_read8(PORT_PLAYER4)));
    V60_I(0x133293, "NOT.B r1", v60_not8_r(cpu.r[1], cpu.r[1]));
    V60_I(0x133294, "ROT.B #4, r1", v60_rot8_r(cpu.r[1], 4));
    V60_I(0x133295, "AND.B #0x7F, r1", v60_and8_r(cpu.r[1], 0x7F));
    V60_I(0x133296, "MOV.B 0xC00064, r2", v60_set8(cpu.r[2], mox_read8(PORT_CHIP_C)));
    V60_I(0x133297, "NOT.B r2", v60_not8_r(cpu.r[2], cpu.r[2]));
    V60_I(0x133298, "TEST1 #0, r2", v60_test1_r(cpu.r[2], 0));
    V60_B(0x133299, BE, L13329B);
    V60_I(0x13329A, "OR.B #0x80, r0", v60_or8_r(cpu.r[0], 0x80));
L13329B:
    V60_I(0x13329B, "TEST1 #1, r2", v60_test1_r(cpu.r[2], 1));
    V60_B(0x13329C, BE, L13329E);
    V60_I(0x13329D, "OR.B #0x80, r1", v60_or8_r(cpu.r[1], 0x80));
L13329E:
    V60_I(0x13329E, "MOV.B 0xC00000, r3", v60_set8(cpu.r[3], mox_read8(PORT_PLAYER1)));
    V60_I(0x13329F, "NOT.B r3", v60_not8_r(cpu.r[3], cpu.r[3]));
    V60_I(0x1332A0, "ROT.B #4, r3", v60_rot8_r(cpu.r[3], 4));
    V60_I(0x1332A1, "AND.B #0x7F, r3", v60_and8_r(cpu.r[3], 0x7F));
    V60_I(0x1332A2, "MOV.B 0xC00002, r4", v60_set8(cpu.r[4], mox_read8(PORT_PLAYER2)));
    V60_I(0x1332A3, "NOT.B r4", v60_not8_r(cpu.r[4], cpu.r[4]));
    V60_I(0x1332A4, "ROT.B #4, r4", v60_rot8_r(cpu.r[4], 4));
    V60_I(0x1332A5, "AND.B #0x7F, r4", v60_and8_r(cpu.r[4], 0x7F));
    V60_I(0x1332A6, "MOV.B 0xC00008, r2", v60_set8(cpu.r[2], mox_read8(PORT_SYSTEM)));
    V60_I(0x1332A7, "NOT.B r2", v60_not8_r(cpu.r[2], cpu.r[2]));
    // The start buttons of players 1 and 2 sit on the system port, unlike those of players 3 and
    // 4, which were taken from the port chip above.
    V60_I(0x1332A8, "TEST1 #4, r2", v60_test1_r(cpu.r[2], 4));
    V60_B(0x1332A9, BE, L1332AB);
    V60_I(0x1332AA, "OR.B #0x80, r3", v60_or8_r(cpu.r[3], 0x80));
L1332AB:
    V60_I(0x1332AB, "TEST1 #5, r2", v60_test1_r(cpu.r[2], 5));
    V60_B(0x1332AC, BE, L1332AE);
    V60_I(0x1332AD, "OR.B #0x80, r4", v60_or8_r(cpu.r[4], 0x80));
L1332AE:
    // w = p4 << 24 | p3 << 16 | p2 << 8 | p1
    V60_I(0x1332AE, "MOVZ.BW r1, r5", cpu.r[5] = cpu.r[1] & 0xFF);
    V60_I(0x1332AF, "SHL.W #8, r5", v60_shl32_r(cpu.r[5], 8));
    // A byte OR leaves the upper 24 bits of r5 alone, so the players already shifted up survive.
    // With player 3 at 0x90, player 1 at 0x08 and the others at 0, the finished word is
    // 0x00900008.
    V60_I(0x1332B0, "OR.B r0, r5", v60_or8_r(cpu.r[5], cpu.r[0]));
    V60_I(0x1332B1, "SHL.W #8, r5", v60_shl32_r(cpu.r[5], 8));
    V60_I(0x1332B2, "OR.B r4, r5", v60_or8_r(cpu.r[5], cpu.r[4]));
    V60_I(0x1332B3, "SHL.W #8, r5", v60_shl32_r(cpu.r[5], 8));
    V60_I(0x1332B4, "OR.B r3, r5", v60_or8_r(cpu.r[5], cpu.r[3]));
    // Stored before the cabinet mask and the demo data are applied, so this global shows the live
    // controls even during playback, while the lanes get the processed word.
    V60_I(0x1332B5, "MOV.W r5, player_inputs", mox_write32(PLAYER_INPUTS, cpu.r[5]));
    V60_I(0x1332B6, "MOVZ.BW setting_cabinet_type, r6", cpu.r[6] = mox_read8(SETTING_CABINET_TYPE));
    V60_I(0x1332B7, "AND.W 0x135654[r6*4], r5", v60_and32_r(cpu.r[5], mox_read32(CABINET_INPUT_MASKS + 4 * cpu.r[6])));
    V60_I(0x1332B8, "TEST1 #0, demo_flags", v60_test1(DEMO_FLAGS, 0));
    V60_B(0x1332B9, BE, L1332C4);
    V60_I(0x1332BA, "MOVZ.BW demo_number, r6", cpu.r[6] = mox_read8(DEMO_NUMBER));
    V60_I(0x1332BB, "AND.W #0x0F, r6", v60_and32_r(cpu.r[6], 0x0F));
    V60_I(0x1332BC, "MOVZ.HW 0x1357D2[r6*2], r6", cpu.r[6] = mox_read16(DEMO_INPUT_STARTS + 2 * cpu.r[6]));
    V60_I(0x1332BD, "MOVZ.HW frame_counter, r7", cpu.r[7] = mox_read16(FRAME_COUNTER));
    V60_I(0x1332BE, "ADD.W r7, r6", v60_add32_r(cpu.r[6], cpu.r[7]));
    // Frame counter 1 selects the demo's first entry: a start of 100 gives 100 + 1 - 1 = 100. A
    // counter of 0 would select the entry before it.
    V60_I(0x1332BF, "SUB.W #1, r6", v60_sub32_r(cpu.r[6], 1));
    V60_I(0x1332C0, "AND.W #0x80808080, r5", v60_and32_r(cpu.r[5], 0x80808080));  // the live start bits
    V60_I(0x1332C1, "MOV.W 0x178000[r6*4], r7", cpu.r[7] = mox_read32(DEMO_INPUTS + 4 * cpu.r[6]));
    // Strips recorded start bits, so a start press in the lanes can only be a live one. The demo
    // word joins after the cabinet mask and is not limited by it.
    V60_I(0x1332C2, "AND.W #0x7F7F7F7F, r7", v60_and32_r(cpu.r[7], 0x7F7F7F7F));
    V60_I(0x1332C3, "OR.W r7, r5", v60_or32_r(cpu.r[5], cpu.r[7]));
L1332C4:
    V60_I(0x1332C4, "MOV.W r5, r0", cpu.r[0] = cpu.r[5]);
    V60_I(0x1332C5, "MOV.W #0x20AC44, r3", cpu.r[3] = CONTROLS_RECORD);
    // This must precede the detectors, which read the held lanes it updates. It runs once per call
    // of this routine; a second run would age the lanes by another step.
    V60_CALL(0x1332C6, v60_made_return(0x13328E, 1), sub_133266);
    V60_I(0x1332C7, "MOV.W #0x20AC44, r10", cpu.r[10] = CONTROLS_RECORD);
    V60_I(0x1332C8, "MOV.W #0x2000A0, r11", cpu.r[11] = PLAYER_OBJECTS);
    V60_I(0x1332C9, "MOV.W #4, r9", cpu.r[9] = 4);
L1332CA:
    // The loop keeps its state in r9, r10 and r11 across this call, so the detector may change
    // only r0 to r2.
    V60_CALL(0x1332CA, v60_made_return(0x13328E, 2), sub_1333A7);
    // One byte further in every lane is the next player, since player 1 is the lowest byte of each
    // word. The objects lie 320 bytes apart: 0x2000A0, 0x2001E0, 0x200320, 0x200460.
    V60_I(0x1332CB, "ADD.W #1, r10", v60_add32_r(cpu.r[10], 1));
    V60_I(0x1332CC, "ADD.W #320, r11", v60_add32_r(cpu.r[11], 320));
    V60_I(0x1332CD, "SUB.W #1, r9", v60_sub32_r(cpu.r[9], 1));
    V60_B(0x1332CE, BNE, L1332CA);
    V60_RET(0x1332CF);
}

// Double-tap detector of one player: r10 = 0x20AC44 + player, r11 = the
// player's object. A horizontal direction from rest, held at most 14 more
// frames, let go at most 14 frames and pressed again.
V60_ENTRY(sub_1333A7) {
    // Lane fields of the player, from r10.
    constexpr uint32_t HELD = 8, HELD_BEFORE = 12, PHASE = 24, DIRECTION = 28, TIMER = 32, DOUBLE_TAP = 36;
    // While this object byte is nonzero the detector's state is wiped on each call, so a tap begun
    // earlier cannot be completed afterwards.
    V60_I(0x1333A7, "CMP.B #0, 114[r11]", v60_cmp8_m(cpu.r[11] + 114, 0));
    V60_B(0x1333A8, BE, L1333AE);
    V60_I(0x1333A9, "MOV.B #0, 24[r10]", mox_write8(cpu.r[10] + PHASE, 0));
    V60_I(0x1333AA, "MOV.B #0, 28[r10]", mox_write8(cpu.r[10] + DIRECTION, 0));
    V60_I(0x1333AB, "MOV.B #0, 32[r10]", mox_write8(cpu.r[10] + TIMER, 0));
    V60_I(0x1333AC, "MOV.B #0, 36[r10]", mox_write8(cpu.r[10] + DOUBLE_TAP, 0));
    V60_RET(0x1333AD);
L1333AE:
    V60_I(0x1333AE, "MOVZ.BW 8[r10], r0", cpu.r[0] = mox_read8(cpu.r[10] + HELD));
    // Vertical directions and buttons are masked off, so they do not break a tap that is under
    // way.
    V60_I(0x1333AF, "AND.B #0x0C, r0", v60_and8_r(cpu.r[0], 0x0C));  // h
    // The flag lasts for one call: it is cleared here and set again only on the call that
    // completes a double tap.
    V60_I(0x1333B0, "MOV.B #0, 36[r10]", mox_write8(cpu.r[10] + DOUBLE_TAP, 0));
    // Counted before the phase tests, so the first call after a reset sees 1. In phase 0 it runs
    // on unused, and a wrap there has no effect because a new tap restarts it.
    V60_I(0x1333B1, "ADD.B #1, 32[r10]", v60_add8_m(cpu.r[10] + TIMER, 1));
    V60_I(0x1333B2, "MOVZ.BW 24[r10], r1", cpu.r[1] = mox_read8(cpu.r[10] + PHASE));
    V60_I(0x1333B3, "CMP.B #0, r1", v60_cmp8(cpu.r[1], 0));
    V60_B(0x1333B4, BNE, L1333C0);
    // Phase 0: a lone horizontal direction pressed from rest starts a tap.
    V60_I(0x1333B5, "MOVZ.BW 12[r10], r2", cpu.r[2] = mox_read8(cpu.r[10] + HELD_BEFORE));
    // All four directions count here, so rolling from up to up-right does not start a tap.
    V60_I(0x1333B6, "AND.B #0x0F, r2", v60_and8_r(cpu.r[2], 0x0F));
    V60_B(0x1333B7, BNE, L1333BF);
    // Accepting just 8 or 4 rejects both neutral (0) and the two directions together (12).
    V60_I(0x1333B8, "CMP.B #8, r0", v60_cmp8(cpu.r[0], 8));
    V60_B(0x1333B9, BE, L1333BC);
    V60_I(0x1333BA, "CMP.B #4, r0", v60_cmp8(cpu.r[0], 4));
    V60_B(0x1333BB, BNE, L1333BF);
L1333BC:
    // Example: press in call 1, release in call 4, press again in call 8. Phase 1 holds through
    // call 3, phase 2 through call 7, and call 8 sets the flag and returns to phase 0.
    V60_I(0x1333BC, "MOV.B r0, 28[r10]", mox_write8(cpu.r[10] + DIRECTION, uint8_t(cpu.r[0])));
    V60_I(0x1333BD, "MOV.B #1, 24[r10]", mox_write8(cpu.r[10] + PHASE, 1));
    V60_I(0x1333BE, "MOV.B #0, 32[r10]", mox_write8(cpu.r[10] + TIMER, 0));
L1333BF:
    V60_RET(0x1333BF);
L1333C0:
    V60_I(0x1333C0, "CMP.B #1, r1", v60_cmp8(cpu.r[1], 1));
    V60_B(0x1333C1, BNE, L1333CD);
    // Phase 1: the first tap held; let go, held on, or broken.
    V60_I(0x1333C2, "CMP.B #0, r0", v60_cmp8(cpu.r[0], 0));
    V60_B(0x1333C3, BNE, L1333C7);
    V60_I(0x1333C4, "MOV.B #2, 24[r10]", mox_write8(cpu.r[10] + PHASE, 2));
    // The timer restarts to measure the gap by itself; the direction is kept for comparison with
    // the second press.
    V60_I(0x1333C5, "MOV.B #0, 32[r10]", mox_write8(cpu.r[10] + TIMER, 0));
    V60_RET(0x1333C6);
L1333C7:
    V60_I(0x1333C7, "CMP.B 28[r10], r0", v60_cmp8(cpu.r[0], mox_read8(cpu.r[10] + DIRECTION)));
    V60_B(0x1333C8, BNE, L1333CB);
    // Timer values 1 to 14 keep the tap alive and 15 ends it.
    V60_I(0x1333C9, "CMP.B #15, 32[r10]", v60_cmp8_m(cpu.r[10] + TIMER, 15));
    V60_B(0x1333CA, BL, L1333CC);
L1333CB:
    // A direction still held cannot start a new tap at once, because phase 0 needs the previous
    // held byte to be at rest.
    V60_I(0x1333CB, "MOV.B #0, 24[r10]", mox_write8(cpu.r[10] + PHASE, 0));
L1333CC:
    V60_RET(0x1333CC);
L1333CD:
    // Phase 2: let go; pressed again completes the double tap.
    V60_I(0x1333CD, "CMP.B 28[r10], r0", v60_cmp8(cpu.r[0], mox_read8(cpu.r[10] + DIRECTION)));
    // The direction is compared before the timer, so a press still counts on the very call where
    // the timer reaches 15.
    V60_B(0x1333CE, BNE, L1333D2);
    // The second press is not reused as the first of another pair: it must be let go before phase
    // 0 accepts a new one.
    V60_I(0x1333CF, "MOV.B #0, 24[r10]", mox_write8(cpu.r[10] + PHASE, 0));
    V60_I(0x1333D0, "MOV.B #1, 36[r10]", mox_write8(cpu.r[10] + DOUBLE_TAP, 1));
    V60_RET(0x1333D1);
L1333D2:
    V60_I(0x1333D2, "CMP.B #0, r0", v60_cmp8(cpu.r[0], 0));
    // The opposite direction, or both together, cancels the wait without starting a tap of its
    // own.
    V60_B(0x1333D3, BNE, L1333D6);
    V60_I(0x1333D4, "CMP.B #15, 32[r10]", v60_cmp8_m(cpu.r[10] + TIMER, 15));
    V60_B(0x1333D5, BL, L1333D7);
L1333D6:
    V60_I(0x1333D6, "MOV.B #0, 24[r10]", mox_write8(cpu.r[10] + PHASE, 0));
L1333D7:
    V60_RET(0x1333D7);
}
