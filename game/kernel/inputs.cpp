// System switches, the players' inputs with demo playback, the controls
// lanes and the double-tap detector. The ports are active low; the game's
// records are active high.
#include "game/kernel/globals.h"
#include "runtime/kit.h"

using namespace kernel;

V60_EXTERN(sub_133266);
V60_EXTERN(sub_1333A7);

namespace {

// MOV.B port, rN; NOT.B rN: the port byte, active high, in the low byte.
void read_active_high(uint32_t at, unsigned reg, uint32_t port) {
    v60_tick(at);  // MOV.B port, rN
    v60_set8(cpu.r[reg], mox_read8(port));
    v60_tick(at + 1);  // NOT.B rN
    v60_set8(cpu.r[reg], v60_xor8(cpu.r[reg], 0xFF));
}

// A player's port byte, active high, nibbles swapped into the packed form
// (directions in bits 0-3, buttons in 4-6), bit 7 clear. Four instructions.
void packed_player(uint32_t at, unsigned reg, uint32_t port) {
    read_active_high(at, reg, port);
    v60_tick(at + 2);  // ROT.B #4, rN
    v60_set8(cpu.r[reg], v60_rot_value(cpu.r[reg], 4, 8));
    v60_tick(at + 3);  // AND.B #0x7F, rN
    v60_set8(cpu.r[reg], v60_and8(cpu.r[reg], 0x7F));
}

// Bit 7 of a packed byte from one bit of a start byte. Three instructions.
void start_bit(uint32_t at, unsigned reg, unsigned starts, unsigned bit) {
    v60_tick(at);  // TEST1 #bit, r(starts)
    v60_bit_flags(cpu.r[starts], bit);
    v60_tick(at + 1);  // BE +1
    if (cpu.z) return;
    v60_tick(at + 2);  // OR.B #0x80, rN
    v60_set8(cpu.r[reg], v60_or8(cpu.r[reg], 0x80));
}

}  // namespace

// System switches: the current byte from three ports, with the previous one
// and the bits newly pressed and newly released.
V60_ENTRY(sub_13321A) {
    read_active_high(0x13321A, 0, PORT_SYSTEM);
    v60_tick(0x13321C);  // AND.B #0x3F, r0
    v60_set8(cpu.r[0], v60_and8(cpu.r[0], 0x3F));
    read_active_high(0x13321D, 1, PORT_DIP);
    v60_tick(0x13321F);  // SHL.B #-4, r1
    v60_set8(cpu.r[1], v60_shl8(cpu.r[1], -4));
    v60_tick(0x133220);  // AND.B #3, r1
    v60_set8(cpu.r[1], v60_and8(cpu.r[1], 3));
    v60_tick(0x133221);  // OR.B r1, r0
    v60_set8(cpu.r[0], v60_or8(cpu.r[0], cpu.r[1]));
    read_active_high(0x133222, 1, PORT_CHIP_C);
    v60_tick(0x133224);  // SHL.B #4, r1
    v60_set8(cpu.r[1], v60_shl8(cpu.r[1], 4));
    v60_tick(0x133225);  // AND.B #0xC0, r1
    v60_set8(cpu.r[1], v60_and8(cpu.r[1], 0xC0));
    v60_tick(0x133226);  // OR.B r1, r0
    v60_set8(cpu.r[0], v60_or8(cpu.r[0], cpu.r[1]));
    v60_tick(0x133227);  // MOV.B system_switches, r1
    v60_set8(cpu.r[1], mox_read8(SYSTEM_SWITCHES));
    v60_tick(0x133228);  // MOV.B r0, system_switches
    mox_write8(SYSTEM_SWITCHES, uint8_t(cpu.r[0]));
    v60_tick(0x133229);  // MOV.B r1, system_switches+1
    mox_write8(SYSTEM_SWITCHES + 1, uint8_t(cpu.r[1]));
    v60_tick(0x13322A);  // MOV.B r1, r2
    v60_set8(cpu.r[2], cpu.r[1]);
    v60_tick(0x13322B);  // NOT.B r2
    v60_set8(cpu.r[2], v60_xor8(cpu.r[2], 0xFF));
    v60_tick(0x13322C);  // AND.B r0, r2
    v60_set8(cpu.r[2], v60_and8(cpu.r[2], cpu.r[0]));
    v60_tick(0x13322D);  // MOV.B r2, system_switches_pressed
    mox_write8(SYSTEM_SWITCHES_PRESSED, uint8_t(cpu.r[2]));
    v60_tick(0x13322E);  // MOV.B r0, r2
    v60_set8(cpu.r[2], cpu.r[0]);
    v60_tick(0x13322F);  // NOT.B r2
    v60_set8(cpu.r[2], v60_xor8(cpu.r[2], 0xFF));
    v60_tick(0x133230);  // AND.B r1, r2
    v60_set8(cpu.r[2], v60_and8(cpu.r[2], cpu.r[1]));
    v60_tick(0x133231);  // MOV.B r2, system_switches_released
    mox_write8(SYSTEM_SWITCHES_RELEASED, uint8_t(cpu.r[2]));
    V60_RET(0x133232);
}

// Lane update of all four players at once: r0 the packed bytes of this
// frame, r3 the controls record.
V60_ENTRY(sub_133266) {
    v60_tick(0x133266);  // MOV.W [r3], r1: the frame before
    cpu.r[1] = mox_read32(cpu.r[3]);
    v60_tick(0x133267);  // MOV.W r0, [r3]
    mox_write32(cpu.r[3], cpu.r[0]);
    v60_tick(0x133268);  // MOV.W r1, r2
    cpu.r[2] = cpu.r[1];
    v60_tick(0x133269);  // NOT.W r2
    cpu.r[2] = v60_xor32(cpu.r[2], 0xFFFFFFFF);
    v60_tick(0x13326A);  // AND.W r0, r2
    cpu.r[2] = v60_and32(cpu.r[2], cpu.r[0]);
    v60_tick(0x13326B);  // MOV.W r2, 4[r3]: edge
    mox_write32(cpu.r[3] + 4, cpu.r[2]);
    v60_tick(0x13326C);  // MOV.W 8[r3], r2: held before this update
    cpu.r[2] = mox_read32(cpu.r[3] + 8);
    v60_tick(0x13326D);  // MOV.W r1, 8[r3]: held
    mox_write32(cpu.r[3] + 8, cpu.r[1]);
    v60_tick(0x13326E);  // MOV.W r2, 12[r3]: held_before
    mox_write32(cpu.r[3] + 12, cpu.r[2]);
    v60_tick(0x13326F);  // MOV.W r2, r5
    cpu.r[5] = cpu.r[2];
    v60_tick(0x133270);  // NOT.W r5
    cpu.r[5] = v60_xor32(cpu.r[5], 0xFFFFFFFF);
    v60_tick(0x133271);  // AND.W r1, r5
    cpu.r[5] = v60_and32(cpu.r[5], cpu.r[1]);
    v60_tick(0x133272);  // MOV.W r5, 16[r3]: pressed
    mox_write32(cpu.r[3] + 16, cpu.r[5]);
    v60_tick(0x133273);  // MOV.W r1, r5
    cpu.r[5] = cpu.r[1];
    v60_tick(0x133274);  // NOT.W r5
    cpu.r[5] = v60_xor32(cpu.r[5], 0xFFFFFFFF);
    v60_tick(0x133275);  // AND.W r2, r5
    cpu.r[5] = v60_and32(cpu.r[5], cpu.r[2]);
    v60_tick(0x133276);  // MOV.W r5, 20[r3]: released
    mox_write32(cpu.r[3] + 20, cpu.r[5]);
    V60_RET(0x133277);
}

// Player inputs: four packed bytes from the ports, masked for the cabinet,
// from the demo table during demo playback (live start bits kept), into the
// lanes, then each player's double-tap detector.
V60_ENTRY(sub_13328E) {
    packed_player(0x13328E, 0, PORT_PLAYER3);
    packed_player(0x133292, 1, PORT_PLAYER4);
    read_active_high(0x133296, 2, PORT_CHIP_C);
    start_bit(0x133298, 0, 2, 0);
    start_bit(0x13329B, 1, 2, 1);
    packed_player(0x13329E, 3, PORT_PLAYER1);
    packed_player(0x1332A2, 4, PORT_PLAYER2);
    read_active_high(0x1332A6, 2, PORT_SYSTEM);
    start_bit(0x1332A8, 3, 2, 4);
    start_bit(0x1332AB, 4, 2, 5);
    // w = p4 << 24 | p3 << 16 | p2 << 8 | p1
    v60_tick(0x1332AE);  // MOVZ.BW r1, r5
    cpu.r[5] = cpu.r[1] & 0xFF;
    v60_tick(0x1332AF);  // SHL.W #8, r5
    cpu.r[5] = v60_shl32(cpu.r[5], 8);
    v60_tick(0x1332B0);  // OR.B r0, r5
    v60_set8(cpu.r[5], v60_or8(cpu.r[5], cpu.r[0]));
    v60_tick(0x1332B1);  // SHL.W #8, r5
    cpu.r[5] = v60_shl32(cpu.r[5], 8);
    v60_tick(0x1332B2);  // OR.B r4, r5
    v60_set8(cpu.r[5], v60_or8(cpu.r[5], cpu.r[4]));
    v60_tick(0x1332B3);  // SHL.W #8, r5
    cpu.r[5] = v60_shl32(cpu.r[5], 8);
    v60_tick(0x1332B4);  // OR.B r3, r5
    v60_set8(cpu.r[5], v60_or8(cpu.r[5], cpu.r[3]));
    v60_tick(0x1332B5);  // MOV.W r5, player_inputs
    mox_write32(PLAYER_INPUTS, cpu.r[5]);
    v60_tick(0x1332B6);  // MOVZ.BW setting_cabinet_type, r6
    cpu.r[6] = mox_read8(SETTING_CABINET_TYPE);
    v60_tick(0x1332B7);  // AND.W 0x135654[r6*4], r5
    cpu.r[5] = v60_and32(cpu.r[5], mox_read32(CABINET_INPUT_MASKS + 4 * cpu.r[6]));
    v60_tick(0x1332B8);  // TEST1 #0, demo_flags
    v60_test1(DEMO_FLAGS, 0);
    v60_tick(0x1332B9);  // BE 1332C4
    if (cpu.z) goto L1332C4;
    v60_tick(0x1332BA);  // MOVZ.BW demo_number, r6
    cpu.r[6] = mox_read8(DEMO_NUMBER);
    v60_tick(0x1332BB);  // AND.W #0x0F, r6
    cpu.r[6] = v60_and32(cpu.r[6], 0x0F);
    v60_tick(0x1332BC);  // MOVZ.HW 0x1357D2[r6*2], r6
    cpu.r[6] = mox_read16(DEMO_INPUT_STARTS + 2 * cpu.r[6]);
    v60_tick(0x1332BD);  // MOVZ.HW frame_counter, r7
    cpu.r[7] = mox_read16(FRAME_COUNTER);
    v60_tick(0x1332BE);  // ADD.W r7, r6
    cpu.r[6] = v60_add32(cpu.r[6], cpu.r[7]);
    v60_tick(0x1332BF);  // SUB.W #1, r6
    cpu.r[6] = v60_sub32(cpu.r[6], 1);
    v60_tick(0x1332C0);  // AND.W #0x80808080, r5: the live start bits
    cpu.r[5] = v60_and32(cpu.r[5], 0x80808080);
    v60_tick(0x1332C1);  // MOV.W 0x178000[r6*4], r7
    cpu.r[7] = mox_read32(DEMO_INPUTS + 4 * cpu.r[6]);
    v60_tick(0x1332C2);  // AND.W #0x7F7F7F7F, r7
    cpu.r[7] = v60_and32(cpu.r[7], 0x7F7F7F7F);
    v60_tick(0x1332C3);  // OR.W r7, r5
    cpu.r[5] = v60_or32(cpu.r[5], cpu.r[7]);
L1332C4:
    v60_tick(0x1332C4);  // MOV.W r5, r0
    cpu.r[0] = cpu.r[5];
    v60_tick(0x1332C5);  // MOV.W #0x20AC44, r3
    cpu.r[3] = CONTROLS_RECORD;
    V60_CALL(0x1332C6, v60_made_return(0x13328E, 1), sub_133266);
    v60_tick(0x1332C7);  // MOV.W #0x20AC44, r10
    cpu.r[10] = CONTROLS_RECORD;
    v60_tick(0x1332C8);  // MOV.W #0x2000A0, r11
    cpu.r[11] = PLAYER_OBJECTS;
    v60_tick(0x1332C9);  // MOV.W #4, r9
    cpu.r[9] = 4;
L1332CA:
    V60_CALL(0x1332CA, v60_made_return(0x13328E, 2), sub_1333A7);
    v60_tick(0x1332CB);  // ADD.W #1, r10
    cpu.r[10] = v60_add32(cpu.r[10], 1);
    v60_tick(0x1332CC);  // ADD.W #320, r11
    cpu.r[11] = v60_add32(cpu.r[11], 320);
    v60_tick(0x1332CD);  // SUB.W #1, r9
    cpu.r[9] = v60_sub32(cpu.r[9], 1);
    v60_tick(0x1332CE);  // BNE 1332CA
    if (!cpu.z) goto L1332CA;
    V60_RET(0x1332CF);
}

// Double-tap detector of one player: r10 = 0x20AC44 + player, r11 = the
// player's object. A horizontal direction from rest, held at most 14 more
// frames, let go at most 14 frames and pressed again.
V60_ENTRY(sub_1333A7) {
    // Lane fields of the player, from r10.
    constexpr uint32_t HELD = 8, HELD_BEFORE = 12, PHASE = 24, DIRECTION = 28, TIMER = 32, DOUBLE_TAP = 36;
    v60_tick(0x1333A7);  // CMP.B #0, 114[r11]
    v60_cmp8(mox_read8(cpu.r[11] + 114), 0);
    v60_tick(0x1333A8);  // BE 1333AE
    if (cpu.z) goto L1333AE;
    v60_tick(0x1333A9);  // MOV.B #0, 24[r10]
    mox_write8(cpu.r[10] + PHASE, 0);
    v60_tick(0x1333AA);  // MOV.B #0, 28[r10]
    mox_write8(cpu.r[10] + DIRECTION, 0);
    v60_tick(0x1333AB);  // MOV.B #0, 32[r10]
    mox_write8(cpu.r[10] + TIMER, 0);
    v60_tick(0x1333AC);  // MOV.B #0, 36[r10]
    mox_write8(cpu.r[10] + DOUBLE_TAP, 0);
    V60_RET(0x1333AD);
L1333AE:
    v60_tick(0x1333AE);  // MOVZ.BW 8[r10], r0
    cpu.r[0] = mox_read8(cpu.r[10] + HELD);
    v60_tick(0x1333AF);  // AND.B #0x0C, r0: h
    v60_set8(cpu.r[0], v60_and8(cpu.r[0], 0x0C));
    v60_tick(0x1333B0);  // MOV.B #0, 36[r10]
    mox_write8(cpu.r[10] + DOUBLE_TAP, 0);
    v60_tick(0x1333B1);  // ADD.B #1, 32[r10]
    mox_write8(cpu.r[10] + TIMER, v60_add8(mox_read8(cpu.r[10] + TIMER), 1));
    v60_tick(0x1333B2);  // MOVZ.BW 24[r10], r1
    cpu.r[1] = mox_read8(cpu.r[10] + PHASE);
    v60_tick(0x1333B3);  // CMP.B #0, r1
    v60_cmp8(cpu.r[1], 0);
    v60_tick(0x1333B4);  // BNE 1333C0
    if (!cpu.z) goto L1333C0;
    // Phase 0: a lone horizontal direction pressed from rest starts a tap.
    v60_tick(0x1333B5);  // MOVZ.BW 12[r10], r2
    cpu.r[2] = mox_read8(cpu.r[10] + HELD_BEFORE);
    v60_tick(0x1333B6);  // AND.B #0x0F, r2
    v60_set8(cpu.r[2], v60_and8(cpu.r[2], 0x0F));
    v60_tick(0x1333B7);  // BNE 1333BF
    if (!cpu.z) goto L1333BF;
    v60_tick(0x1333B8);  // CMP.B #8, r0
    v60_cmp8(cpu.r[0], 8);
    v60_tick(0x1333B9);  // BE 1333BC
    if (cpu.z) goto L1333BC;
    v60_tick(0x1333BA);  // CMP.B #4, r0
    v60_cmp8(cpu.r[0], 4);
    v60_tick(0x1333BB);  // BNE 1333BF
    if (!cpu.z) goto L1333BF;
L1333BC:
    v60_tick(0x1333BC);  // MOV.B r0, 28[r10]
    mox_write8(cpu.r[10] + DIRECTION, uint8_t(cpu.r[0]));
    v60_tick(0x1333BD);  // MOV.B #1, 24[r10]
    mox_write8(cpu.r[10] + PHASE, 1);
    v60_tick(0x1333BE);  // MOV.B #0, 32[r10]
    mox_write8(cpu.r[10] + TIMER, 0);
L1333BF:
    V60_RET(0x1333BF);
L1333C0:
    v60_tick(0x1333C0);  // CMP.B #1, r1
    v60_cmp8(cpu.r[1], 1);
    v60_tick(0x1333C1);  // BNE 1333CD
    if (!cpu.z) goto L1333CD;
    // Phase 1: the first tap held; let go, held on, or broken.
    v60_tick(0x1333C2);  // CMP.B #0, r0
    v60_cmp8(cpu.r[0], 0);
    v60_tick(0x1333C3);  // BNE 1333C7
    if (!cpu.z) goto L1333C7;
    v60_tick(0x1333C4);  // MOV.B #2, 24[r10]
    mox_write8(cpu.r[10] + PHASE, 2);
    v60_tick(0x1333C5);  // MOV.B #0, 32[r10]
    mox_write8(cpu.r[10] + TIMER, 0);
    V60_RET(0x1333C6);
L1333C7:
    v60_tick(0x1333C7);  // CMP.B 28[r10], r0
    v60_cmp8(cpu.r[0], mox_read8(cpu.r[10] + DIRECTION));
    v60_tick(0x1333C8);  // BNE 1333CB
    if (!cpu.z) goto L1333CB;
    v60_tick(0x1333C9);  // CMP.B #15, 32[r10]
    v60_cmp8(mox_read8(cpu.r[10] + TIMER), 15);
    v60_tick(0x1333CA);  // BL 1333CC
    if (cpu.cy) goto L1333CC;
L1333CB:
    v60_tick(0x1333CB);  // MOV.B #0, 24[r10]
    mox_write8(cpu.r[10] + PHASE, 0);
L1333CC:
    V60_RET(0x1333CC);
L1333CD:
    // Phase 2: let go; pressed again completes the double tap.
    v60_tick(0x1333CD);  // CMP.B 28[r10], r0
    v60_cmp8(cpu.r[0], mox_read8(cpu.r[10] + DIRECTION));
    v60_tick(0x1333CE);  // BNE 1333D2
    if (!cpu.z) goto L1333D2;
    v60_tick(0x1333CF);  // MOV.B #0, 24[r10]
    mox_write8(cpu.r[10] + PHASE, 0);
    v60_tick(0x1333D0);  // MOV.B #1, 36[r10]
    mox_write8(cpu.r[10] + DOUBLE_TAP, 1);
    V60_RET(0x1333D1);
L1333D2:
    v60_tick(0x1333D2);  // CMP.B #0, r0
    v60_cmp8(cpu.r[0], 0);
    v60_tick(0x1333D3);  // BNE 1333D6
    if (!cpu.z) goto L1333D6;
    v60_tick(0x1333D4);  // CMP.B #15, 32[r10]
    v60_cmp8(mox_read8(cpu.r[10] + TIMER), 15);
    v60_tick(0x1333D5);  // BL 1333D7
    if (cpu.cy) goto L1333D7;
L1333D6:
    v60_tick(0x1333D6);  // MOV.B #0, 24[r10]
    mox_write8(cpu.r[10] + PHASE, 0);
L1333D7:
    V60_RET(0x1333D7);
}
