// The settings block in the serial EEPROM: load with its repairs, save, the
// checksum, and the bit-banged chip protocol through port 3 (0xC00006: bit 7
// data in, bit 6 clock, bit 5 chip select) with the data-out line read back
// as bit 7 of 0xC0000A.
#include "game/kernel/globals.h"
#include "runtime/kit.h"

using namespace kernel;

V60_EXTERN(sub_130065);
V60_EXTERN(sub_130149);
V60_EXTERN(sub_13017C);
V60_EXTERN(sub_130178);
V60_EXTERN(sub_1301B5);
V60_EXTERN(sub_1301E8);
V60_EXTERN(sub_13024C);
V60_EXTERN(sub_130251);
V60_EXTERN(sub_13028D);
V60_EXTERN(sub_1302DD);
V60_EXTERN(sub_1302EC);
V60_EXTERN(sub_130042);

namespace {

constexpr uint32_t MAGIC = 0x41584F4D;        // "MOXA" in memory order
constexpr uint32_t OLD_MAGIC = 0x4B534F56;    // "VOSK"
constexpr uint32_t CHECKSUM = SETTINGS_BLOCK + 8;
constexpr uint32_t BACKUP_CHECKSUM = SETTINGS_BLOCK + 68;
constexpr uint32_t BACKUP = SETTINGS_BLOCK + 70;
constexpr uint32_t ROM_ID = SETTINGS_BLOCK + 4;

}  // namespace

// Sends the write-disable command.
V60_ENTRY(sub_130042) {
    V60_CALL(0x130042, v60_made_return(0x130042, 1), sub_1302DD);
    V60_I(0x130043, "MOV.B #0, r4", v60_set8(cpu.r[4], 0));
    V60_CALL(0x130044, v60_made_return(0x130042, 2), sub_13028D);
    V60_RET(0x130045);
}

// Reads word r4.b of the chip into r0.
V60_ENTRY(sub_130065) {
    V60_I(0x130065, "OR.B #0x80, r4", v60_or8_r(cpu.r[4], 0x80));
    V60_CALL(0x130066, v60_made_return(0x130065, 1), sub_1302DD);
    V60_JMP(0x130067, sub_1301B5);
}

// Settings load at system init: a wrong magic gets the defaults and a fresh
// count (100 after the older format), a wrong ROM identification the
// defaults with the count kept, a bad primary the backup or else the default
// settings; a bad backup alone is rewritten. Every repair is written back.
V60_ENTRY(sub_130070) {
    V60_CALL(0x130070, v60_made_return(0x130070, 1), sub_130149);
    V60_I(0x130071, "CMP.W #0x41584F4D, settings_block", v60_cmp32_m(SETTINGS_BLOCK, MAGIC));  // "MOXA"
    V60_B(0x130072, BE, L13007A);
    V60_I(0x130073, "MOV.W settings_block, r5", cpu.r[5] = mox_read32(SETTINGS_BLOCK));
    V60_I(0x130074, "MOVCUB 0x1302F0, 68, settings_block, 68",
          v60_move_string(SETTINGS_DEFAULTS, 68, SETTINGS_BLOCK, 68, 1, false, false));
    V60_I(0x130075, "CMP.W #0x4B534F56, r5", v60_cmp32(cpu.r[5], OLD_MAGIC));  // "VOSK"
    V60_B(0x130076, BNE, L130078);
    V60_I(0x130077, "MOV.W #100, settings_save_count", mox_write32(SETTINGS_SAVE_COUNT, 100));
L130078:
    V60_I(0x130078, "MOV.H 0x09FFF6, settings_block+4", v60_move16(ROM_ID, ROM_IDENTIFICATION));
    V60_JMP(0x130079, sub_13017C);
L13007A:
    V60_I(0x13007A, "CMP.H 0x09FFF6, settings_block+4", v60_cmp16_mm(ROM_ID, ROM_IDENTIFICATION));
    V60_B(0x13007B, BE, L130088);
    // Another ROM: the defaults with the count read from the chip.
    V60_I(0x13007C, "MOV.H 0x09FFF6, settings_block+4", v60_move16(ROM_ID, ROM_IDENTIFICATION));
    V60_I(0x13007D, "MOV.B #6, r4", v60_set8(cpu.r[4], 6));
    V60_CALL(0x13007E, v60_made_return(0x130070, 2), sub_130065);
    V60_I(0x13007F, "MOVZ.HW r0, r7", cpu.r[7] = cpu.r[0] & 0xFFFF);
    V60_I(0x130080, "SHL.W #16, r7", v60_shl32_r(cpu.r[7], 16));
    V60_I(0x130081, "MOV.B #5, r4", v60_set8(cpu.r[4], 5));
    V60_CALL(0x130082, v60_made_return(0x130070, 3), sub_130065);
    V60_I(0x130083, "MOVZ.HW r0, r0", cpu.r[0] &= 0xFFFF);
    V60_I(0x130084, "OR.W r0, r7", v60_or32_r(cpu.r[7], cpu.r[0]));
    V60_I(0x130085, "MOVCUB 0x1302F8, 60, settings_block+8, 60",
          v60_move_string(SETTINGS_DEFAULTS + 8, 60, CHECKSUM, 60, 1, false, false));
    V60_I(0x130086, "MOV.W r7, settings_save_count", mox_write32(SETTINGS_SAVE_COUNT, cpu.r[7]));
    V60_JMP(0x130087, sub_130178);
L130088:
    V60_CALL(0x130088, v60_made_return(0x130070, 4), sub_13024C);
    V60_I(0x130089, "CMP.H settings_block+8, r0", v60_cmp16(cpu.r[0], mox_read16(CHECKSUM)));
    V60_B(0x13008A, BNE, L130091);
    // A good primary: the backup is rewritten only when it is bad.
    V60_I(0x13008B, "MOV.W #0x20B346, r4", cpu.r[4] = BACKUP);
    V60_CALL(0x13008C, v60_made_return(0x130070, 5), sub_130251);
    V60_I(0x13008D, "CMP.H settings_block+68, r0", v60_cmp16(cpu.r[0], mox_read16(BACKUP_CHECKSUM)));
    V60_B(0x13008E, BNE, L130090);
    V60_RET(0x13008F);
L130090:
    V60_JMP(0x130090, sub_130178);
L130091:
    // A bad primary: from a good backup, else the default settings.
    V60_I(0x130091, "MOV.W #0x20B346, r4", cpu.r[4] = BACKUP);
    V60_CALL(0x130092, v60_made_return(0x130070, 6), sub_130251);
    V60_I(0x130093, "CMP.H settings_block+68, r0", v60_cmp16(cpu.r[0], mox_read16(BACKUP_CHECKSUM)));
    V60_B(0x130094, BNE, L130097);
    V60_I(0x130095, "MOVCUH settings_block+68, 30, settings_block+8, 30",
          v60_move_string(BACKUP_CHECKSUM, 30, CHECKSUM, 30, 2, false, false));
    V60_JMP(0x130096, sub_130178);
L130097:
    V60_I(0x130097, "MOVCUB 0x1302FE, 54, settings_block+14, 54",
          v60_move_string(SETTINGS_DEFAULTS + 14, 54, SETTINGS_BLOCK + 14, 54, 1, false, false));
    V60_JMP(0x130098, sub_130178);
}

// Block read: words 0-63 into the settings block.
V60_ENTRY(sub_130149) {
    V60_CALL(0x130149, v60_made_return(0x130149, 1), sub_1302DD);
    V60_I(0x13014A, "MOV.B #0x80, r4", v60_set8(cpu.r[4], 0x80));
    V60_I(0x13014B, "MOV.W #0x20B300, r5", cpu.r[5] = SETTINGS_BLOCK);
L13014C:
    V60_CALL(0x13014C, v60_made_return(0x130149, 2), sub_1301B5);
    V60_I(0x13014D, "MOV.H r0, [r5+]", mox_write16(v60_post(5, 2), uint16_t(cpu.r[0])));
    V60_I(0x13014E, "ADD.B #1, r4", v60_add8_r(cpu.r[4], 1));
    V60_I(0x13014F, "CMP.B #0xC0, r4", v60_cmp8(cpu.r[4], 0xC0));
    V60_B(0x130150, BNE, L13014C);
    V60_RET(0x130151);
}

// Settings save: the count moved on and the block written, then write-disable.
V60_ENTRY(sub_130171) {
    V60_CALL(0x130171, v60_made_return(0x130171, 1), sub_130178);
    V60_CALL(0x130172, v60_made_return(0x130171, 2), sub_130042);
    V60_RET(0x130173);
}

namespace {

// 0x130178 counts the save and runs into the block write at 0x13017C:
// checksum, backup, write-enable and the 64 word writes.
void block_write(uint32_t entry) {
    if (entry == 0x13017C) goto L13017C;
    V60_I(0x130178, "ADD.W #1, settings_save_count", v60_add32_m(SETTINGS_SAVE_COUNT, 1));
L13017C:
    V60_CALL(0x13017C, v60_made_return(0x13017C, 1), sub_13024C);
    V60_I(0x13017D, "MOV.H r0, settings_block+8", mox_write16(CHECKSUM, uint16_t(cpu.r[0])));
    V60_I(0x13017E, "MOVCUH settings_block+8, 30, settings_block+68, 30",
          v60_move_string(CHECKSUM, 30, BACKUP_CHECKSUM, 30, 2, false, false));
    V60_CALL(0x13017F, v60_made_return(0x13017C, 2), sub_1302DD);
    V60_I(0x130180, "MOV.B #0x30, r4", v60_set8(cpu.r[4], 0x30));  // write-enable
    V60_CALL(0x130181, v60_made_return(0x13017C, 3), sub_13028D);
    V60_CALL(0x130182, v60_made_return(0x13017C, 4), sub_1302DD);
    V60_I(0x130183, "MOV.B #0x40, r4", v60_set8(cpu.r[4], 0x40));
    V60_I(0x130184, "MOV.W #0x20B300, r5", cpu.r[5] = SETTINGS_BLOCK);
L130185:
    V60_I(0x130185, "MOVZ.HW [r5+], r0", cpu.r[0] = mox_read16(v60_post(5, 2)));
    V60_CALL(0x130186, v60_made_return(0x13017C, 5), sub_1301E8);
    V60_I(0x130187, "ADD.B #1, r4", v60_add8_r(cpu.r[4], 1));
    V60_I(0x130188, "CMP.B #0x80, r4", v60_cmp8(cpu.r[4], 0x80));
    V60_B(0x130189, BNE, L130185);
    V60_RET(0x13018A);
}

}  // namespace

// Counts the save, then writes the block.
V60_ENTRY(sub_130178) { block_write(0x130178); }
// Block write: checksum, backup, write-enable and all 64 words.
V60_ENTRY(sub_13017C) { block_write(0x13017C); }

// Word read, r4.b the READ command: 18 samples of the data-out line, one per
// clock pulse; the first (the chip's dummy 0) and the last drop out of r0.
V60_ENTRY(sub_1301B5) {
    V60_CALL(0x1301B5, v60_made_return(0x1301B5, 1), sub_13028D);
    V60_I(0x1301B6, "AND.B #0x3F, r2", v60_and8_r(cpu.r[2], 0x3F));
    V60_I(0x1301B7, "OR.B #0x20, r2", v60_or8_r(cpu.r[2], 0x20));  // CS high, CLK and DI low
    V60_I(0x1301B8, "MOV.W #18, r3", cpu.r[3] = 18);
L1301B9:
    V60_CALL(0x1301B9, v60_made_return(0x1301B5, 2), sub_1302EC);
    V60_I(0x1301BA, "MOV.B [r12], r0", v60_set8(cpu.r[0], mox_read8(cpu.r[12])));
    V60_I(0x1301BB, "SHL.W #1, r0", v60_shl32_r(cpu.r[0], 1));
    V60_I(0x1301BC, "XOR.B #0x40, r2", v60_xor8_r(cpu.r[2], 0x40));  // CLK high
    V60_CALL(0x1301BD, v60_made_return(0x1301B5, 3), sub_1302EC);
    V60_I(0x1301BE, "XOR.B #0x40, r2", v60_xor8_r(cpu.r[2], 0x40));
    V60_I(0x1301BF, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x1301C0, BNE, L1301B9);
    V60_I(0x1301C1, "AND.B #0x1F, r2", v60_and8_r(cpu.r[2], 0x1F));  // CS low
    V60_CALL(0x1301C2, v60_made_return(0x1301B5, 4), sub_1302EC);
    V60_I(0x1301C3, "SHL.W #-9, r0", v60_shl32_r(cpu.r[0], -9));
    V60_RET(0x1301C4);
}

// Word write, r4.b the WRITE command, r0.h the data: 16 data bits, two
// pulses with the chip deselected, then the busy poll until the chip is
// ready (11 instructions a pass).
V60_ENTRY(sub_1301E8) {
    V60_I(0x1301E8, "MOV.H r0, r6", v60_set16(cpu.r[6], cpu.r[0]));
    V60_CALL(0x1301E9, v60_made_return(0x1301E8, 1), sub_13028D);
    V60_I(0x1301EA, "MOV.W #16, r3", cpu.r[3] = 16);
L1301EB:
    V60_I(0x1301EB, "AND.B #0x1F, r2", v60_and8_r(cpu.r[2], 0x1F));
    V60_I(0x1301EC, "ADD.B #0x20, r2", v60_add8_r(cpu.r[2], 0x20));  // CS high, CLK low
    V60_I(0x1301ED, "TEST1 #15, r6", v60_test1_r(cpu.r[6], 15));
    V60_B(0x1301EE, BE, L1301F0);
    V60_I(0x1301EF, "ADD.B #0x80, r2", v60_add8_r(cpu.r[2], 0x80));  // DI = the bit
L1301F0:
    V60_CALL(0x1301F0, v60_made_return(0x1301E8, 2), sub_1302EC);
    V60_I(0x1301F1, "XOR.B #0x40, r2", v60_xor8_r(cpu.r[2], 0x40));  // CLK high
    V60_CALL(0x1301F2, v60_made_return(0x1301E8, 3), sub_1302EC);
    V60_I(0x1301F3, "SHL.H #1, r6", v60_shl16_r(cpu.r[6], 1));
    V60_I(0x1301F4, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x1301F5, BNE, L1301EB);
    // Two pulses with CS, CLK and DI low: the chip is writing the word.
    V60_I(0x1301F6, "AND.B #0x1F, r2", v60_and8_r(cpu.r[2], 0x1F));
    V60_CALL(0x1301F7, v60_made_return(0x1301E8, 4), sub_1302EC);
    V60_I(0x1301F8, "XOR.B #0x40, r2", v60_xor8_r(cpu.r[2], 0x40));
    V60_CALL(0x1301F9, v60_made_return(0x1301E8, 5), sub_1302EC);
    V60_I(0x1301FA, "AND.B #0x1F, r2", v60_and8_r(cpu.r[2], 0x1F));
    V60_CALL(0x1301FB, v60_made_return(0x1301E8, 6), sub_1302EC);
    V60_I(0x1301FC, "XOR.B #0x40, r2", v60_xor8_r(cpu.r[2], 0x40));
    V60_CALL(0x1301FD, v60_made_return(0x1301E8, 7), sub_1302EC);
    V60_I(0x1301FE, "AND.B #0x1F, r2", v60_and8_r(cpu.r[2], 0x1F));
L1301FF:
    // Busy poll: select, read data-out, toggle the clock, until it reads 1.
    V60_I(0x1301FF, "OR.B #0x20, r2", v60_or8_r(cpu.r[2], 0x20));
    V60_CALL(0x130200, v60_made_return(0x1301E8, 8), sub_1302EC);
    V60_I(0x130201, "MOV.B [r12], r0", v60_set8(cpu.r[0], mox_read8(cpu.r[12])));
    V60_I(0x130202, "XOR.B #0x40, r2", v60_xor8_r(cpu.r[2], 0x40));
    V60_CALL(0x130203, v60_made_return(0x1301E8, 9), sub_1302EC);
    V60_I(0x130204, "TEST1 #7, r0", v60_test1_r(cpu.r[0], 7));
    V60_B(0x130205, BE, L1301FF);
    V60_I(0x130206, "AND.B #0x1F, r2", v60_and8_r(cpu.r[2], 0x1F));  // CS low
    V60_CALL(0x130207, v60_made_return(0x1301E8, 10), sub_1302EC);
    V60_RET(0x130208);
}

namespace {

// 0x13024C sets r4 to the settings' +10 and runs into the checksum at 0x130251.
void settings_checksum(uint32_t entry) {
    if (entry == 0x130251) goto L130251;
    V60_I(0x13024C, "MOV.W #0x20B30A, r4", cpu.r[4] = SETTINGS_SAVE_COUNT);
L130251:
    // Each byte passes through the low half of R before it reaches the top.
    V60_I(0x130251, "MOV.W #0xDEBDEB00, r0", cpu.r[0] = 0xDEBDEB00);
    V60_I(0x130252, "MOV.W #58, r3", cpu.r[3] = 58);
L130253:
    V60_I(0x130253, "MOV.B [r4+], r0", v60_set8(cpu.r[0], mox_read8(v60_post(4, 1))));
    V60_I(0x130254, "MOV.W #8, r1", cpu.r[1] = 8);
L130255:
    V60_I(0x130255, "SHL.W #1, r0", v60_shl32_r(cpu.r[0], 1));
    V60_B(0x130256, BNC, L130258);
    V60_I(0x130257, "XOR.W #0x10210000, r0", v60_xor32_r(cpu.r[0], 0x10210000));
L130258:
    V60_I(0x130258, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x130259, BNE, L130255);
    V60_I(0x13025A, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x13025B, BNE, L130253);
    // Eight more steps without a byte.
    V60_I(0x13025C, "MOV.W #8, r1", cpu.r[1] = 8);
L13025D:
    V60_I(0x13025D, "SHL.W #1, r0", v60_shl32_r(cpu.r[0], 1));
    V60_B(0x13025E, BNC, L130260);
    V60_I(0x13025F, "XOR.W #0x10210000, r0", v60_xor32_r(cpu.r[0], 0x10210000));
L130260:
    V60_I(0x130260, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x130261, BNE, L13025D);
    V60_I(0x130262, "SHL.W #-16, r0", v60_shl32_r(cpu.r[0], -16));
    V60_RET(0x130263);
}

}  // namespace

// The settings checksum of +10..+67.
V60_ENTRY(sub_13024C) { settings_checksum(0x13024C); }
// The settings checksum of the 58 bytes from r4, into r0.
V60_ENTRY(sub_130251) { settings_checksum(0x130251); }

// Command send, r4.b the command and r2.b the port image: chip select
// dropped and raised, the start bit, then the 8 command bits from bit 7.
// Ends with CS and CLK high.
V60_ENTRY(sub_13028D) {
    V60_I(0x13028D, "MOV.B r4, r1", v60_set8(cpu.r[1], cpu.r[4]));
    V60_I(0x13028E, "AND.B #0x1F, r2", v60_and8_r(cpu.r[2], 0x1F));  // all low
    V60_CALL(0x13028F, v60_made_return(0x13028D, 1), sub_1302EC);
    V60_I(0x130290, "XOR.B #0x40, r2", v60_xor8_r(cpu.r[2], 0x40));  // CLK high
    V60_CALL(0x130291, v60_made_return(0x13028D, 2), sub_1302EC);
    V60_I(0x130292, "XOR.B #0x60, r2", v60_xor8_r(cpu.r[2], 0x60));  // CLK low, CS high
    V60_CALL(0x130293, v60_made_return(0x13028D, 3), sub_1302EC);
    V60_I(0x130294, "XOR.B #0x40, r2", v60_xor8_r(cpu.r[2], 0x40));  // CLK high, DI 0
    V60_CALL(0x130295, v60_made_return(0x13028D, 4), sub_1302EC);
    V60_I(0x130296, "XOR.B #0xC0, r2", v60_xor8_r(cpu.r[2], 0xC0));  // CLK low, DI 1
    V60_CALL(0x130297, v60_made_return(0x13028D, 5), sub_1302EC);
    V60_I(0x130298, "XOR.B #0x40, r2", v60_xor8_r(cpu.r[2], 0x40));  // CLK high: the start bit
    V60_CALL(0x130299, v60_made_return(0x13028D, 6), sub_1302EC);
    V60_I(0x13029A, "MOV.W #8, r3", cpu.r[3] = 8);
L13029B:
    V60_I(0x13029B, "AND.B #0x3F, r2", v60_and8_r(cpu.r[2], 0x3F));  // DI and CLK low
    V60_I(0x13029C, "MOV.B r1, r0", v60_set8(cpu.r[0], cpu.r[1]));
    V60_I(0x13029D, "AND.B #0x80, r0", v60_and8_r(cpu.r[0], 0x80));
    V60_I(0x13029E, "OR.B r0, r2", v60_or8_r(cpu.r[2], cpu.r[0]));  // the bit on DI
    V60_CALL(0x13029F, v60_made_return(0x13028D, 7), sub_1302EC);
    V60_I(0x1302A0, "XOR.B #0x40, r2", v60_xor8_r(cpu.r[2], 0x40));  // CLK high
    V60_CALL(0x1302A1, v60_made_return(0x13028D, 8), sub_1302EC);
    V60_I(0x1302A2, "SHL.B #1, r1", v60_shl8_r(cpu.r[1], 1));
    V60_I(0x1302A3, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x1302A4, BNE, L13029B);
    V60_RET(0x1302A5);
}

// Port set-up: r13 the EEPROM port, r12 the DIP port, r2.b the port's latch.
V60_ENTRY(sub_1302DD) {
    V60_I(0x1302DD, "MOV.W #0xC00006, r13", cpu.r[13] = PORT_OUTPUTS);
    V60_I(0x1302DE, "MOV.W #0xC0000A, r12", cpu.r[12] = PORT_DIP);
    V60_I(0x1302DF, "MOV.B [r13], r2", v60_set8(cpu.r[2], mox_read8(cpu.r[13])));
    V60_RET(0x1302E0);
}

// Writes r2.b to the EEPROM port.
V60_ENTRY(sub_1302EC) {
    V60_I(0x1302EC, "MOV.B r2, [r13]", mox_write8(cpu.r[13], uint8_t(cpu.r[2])));
    V60_RET(0x1302ED);
}
