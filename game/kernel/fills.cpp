// Zero fills of work RAM and video RAM, and the I/O chip set-up of the
// system init (guest 0x130518-0x130690).
#include "game/kernel/globals.h"
#include "runtime/kit.h"

using namespace kernel;

V60_EXTERN(sub_130531);

namespace {

// 0x130518 clears the object pools with a call of the fill at 0x130531 and
// then runs into the fill itself for the globals.
void clear_work_ram(uint32_t entry) {
    if (entry == 0x130531) goto L130531;
    V60_I(0x130518, "MOV.W #0x200000, r19", cpu.r[19] = 0x200000);
    V60_I(0x130519, "MOV.W #2560, r9", cpu.r[9] = 2560);
    V60_CALL(0x13051A, v60_made_return(0x130518, 1), sub_130531);
    V60_I(0x13051B, "MOV.W #0x20AC00, r19", cpu.r[19] = 0x20AC00);
    V60_I(0x13051C, "MOV.W #1280, r9", cpu.r[9] = 1280);
L130531:
    // r9 blocks of 16 bytes from r19, four long stores of r8 = 0 each.
    V60_I(0x130531, "MOV.W #0, r8", cpu.r[8] = 0);
L130532:
    V60_I(0x130532, "MOV.W r8, [r19+]", mox_write32(v60_post(19, 4), cpu.r[8]));
    V60_I(0x130533, "MOV.W r8, [r19+]", mox_write32(v60_post(19, 4), cpu.r[8]));
    V60_I(0x130534, "MOV.W r8, [r19+]", mox_write32(v60_post(19, 4), cpu.r[8]));
    V60_I(0x130535, "MOV.W r8, [r19+]", mox_write32(v60_post(19, 4), cpu.r[8]));
    V60_I(0x130536, "SUB.W #1, r9", v60_sub32_r(cpu.r[9], 1));
    V60_B(0x130537, BNE, L130532);
    V60_RET(0x130538);
}

}  // namespace

V60_ENTRY(sub_130518) { clear_work_ram(0x130518); }
V60_ENTRY(sub_130531) { clear_work_ram(0x130531); }

// Video RAM below the video registers: 0x300000-0x31FEFF.
V60_ENTRY(sub_1305AF) {
    V60_I(0x1305AF, "MOV.W #0x300000, r19", cpu.r[19] = 0x300000);
    V60_I(0x1305B0, "MOV.W #8176, r9", cpu.r[9] = 8176);
    V60_JMP(0x1305B1, sub_130531);
}

// The text layer: 0x31F000-0x31FEFF.
V60_ENTRY(sub_1305C0) {
    V60_I(0x1305C0, "MOV.W #0x31F000, r19", cpu.r[19] = 0x31F000);
    V60_I(0x1305C1, "MOV.W #240, r9", cpu.r[9] = 240);
    V60_JMP(0x1305C2, sub_130531);
}

// I/O chip set-up: sound CPU running with the picture off, ports 3, 6 and 7
// as outputs, the output ports cleared, the second port chip's control.
V60_ENTRY(sub_13067A) {
    V60_I(0x13067A, "MOV.B #0x84, 0xC0001C", mox_write8(IO_CONTROL, 0x84));
    V60_I(0x13067B, "MOV.B #0, 0x701FFF", mox_write8(SHARED_LAST, 0));
    V60_I(0x13067C, "MOV.B #0xC8, 0xC0001E", mox_write8(IO_DIRECTION, 0xC8));
    V60_I(0x13067D, "MOV.B #0, 0xC00006", mox_write8(PORT_OUTPUTS, 0));
    V60_I(0x13067E, "MOV.B #0, 0xC0000C", mox_write8(PORT_6, 0));
    V60_I(0x13067F, "MOV.B #0, 0xC0000E", mox_write8(PORT_OUTPUT_LATCH, 0));
    V60_I(0x130680, "MOV.B #0x93, 0xC00066", mox_write8(PORT_CHIP_CONTROL, 0x93));
    V60_RET(0x130681);
}
