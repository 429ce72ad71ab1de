// A tiny guest program for the tests of tundra_headless itself. It is not
// part of the game: it stands at the reset entry only in the probe build of
// the program, so the harness can be tested on the synthetic ROM set with
// interrupts, frames and a fatal end that the tests control.
//
// Its work RAM: +0x000 counts loop passes, +0x004 counts vertical blanks,
// +0x100 non-zero makes it call an address without translated code.
#include "runtime/kit.h"

namespace {
constexpr uint32_t PASSES = 0x200000;
constexpr uint32_t BLANKS = 0x200004;
constexpr uint32_t FAIL = 0x200100;
}  // namespace

V60_ENTRY(sub_FFFFF0) {
    v60_tick(0xFFFFF0);
    v60_load_privileged(5, 0x100000);  // vector table at 0x100100
    v60_tick(0xFFFFF4);
    v60_load_privileged(1, 0x20FF00);  // level 0 stack
    v60_tick(0xFFFFF8);
    cpu.r[31] = 0x210000;  // interrupt stack
    v60_tick(0x0A0000);
    mox_write8(0xD00000, 0x00);  // vertical blank: vector 0
    v60_tick(0x0A0004);
    mox_write8(0xD00007, 0x00);  // nothing pending
    v60_tick(0x0A0008);
    mox_write8(0xD00006, 0xFE);  // only the vertical blank let through
    v60_tick(0x0A000C);
    mox_write8(0xC0001C, 0x06);  // picture on, sound CPU running
    v60_tick(0x0A0010);
    mox_write16(0x600002, 0x7C1F);  // a few colours
    v60_tick(0x0A0014);
    mox_write16(0x600004, 0x03E0);
    v60_tick(0x0A0018);
    v60_write_psw(0x00040000);  // level 0 stack, interrupts on
    v60_tick(0x0A001C);
    cpu.r[1] = 0;
L0A0020:
    v60_tick(0x0A0020);
    mox_write32(PASSES, mox_read32(PASSES) + 1);
    v60_tick(0x0A0024);
    if (mox_read8(FAIL) != 0) V60_CALL_AT(0x0A0028, 0x0A002C, 0x123456);
    v60_tick(0x0A002C);
    cpu.r[0] = mox_read32(BLANKS);
    v60_tick(0x0A0030);
    if (cpu.r[0] != cpu.r[1]) {
        cpu.r[1] = cpu.r[0];
        v60_frame_end();
    }
    goto L0A0020;
}

// The vertical-blank handler: clears its pending bit, counts, returns.
V60_ENTRY(sub_0A0100) {
    v60_tick(0x0A0100);
    mox_write8(0xD00007, 0xFE);
    v60_tick(0x0A0104);
    mox_write32(BLANKS, mox_read32(BLANKS) + 1);
    V60_RETIS(0x0A0108);
}
