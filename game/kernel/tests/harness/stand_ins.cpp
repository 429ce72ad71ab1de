// Stand-ins for the routines of other subsystems that the kernel calls, for
// the kernel's build of tundra_headless in the tests only, so the harness
// runs the kernel for as many frames as asked. Each takes one instruction
// and returns; none is a translation (the product has the generated
// placeholders until those routines are translated).
//
// The game-flow stand-in also lets a test end the run with the runtime's
// fatal message at a frame of its choice: a non-zero byte at 0x20A800 (an
// input-script poke) makes it call 0x0A0000, which has no code.
#include "runtime/kit.h"

namespace {
void stand_in(uint32_t address) { V60_RET(address); }
}  // namespace

V60_ENTRY(sub_100A30) {
    v60_tick(0x100A30);
    if (mox_read8(0x20A800) != 0) V60_CALL_AT(0x100A31, 0x100A32, 0x0A0000);
    V60_RET(0x100A32);
}

V60_ENTRY(sub_130370) { stand_in(0x130370); }  // background unpacker step
V60_ENTRY(sub_130545) { stand_in(0x130545); }  // video set-up
V60_ENTRY(sub_1305F0) { stand_in(0x1305F0); }  // sprite control set-up
V60_ENTRY(sub_130658) { stand_in(0x130658); }  // mixer set-up
V60_ENTRY(sub_1307D0) { stand_in(0x1307D0); }  // fixed palette blocks
V60_ENTRY(sub_1307F9) { stand_in(0x1307F9); }  // palette list upload
V60_ENTRY(sub_130833) { stand_in(0x130833); }  // colour-offset fade step
V60_ENTRY(sub_1309AE) { stand_in(0x1309AE); }  // palette animation upload
V60_ENTRY(sub_133665) { stand_in(0x133665); }  // palette slot manager reset
V60_ENTRY(sub_1385E0) { stand_in(0x1385E0); }  // enter test mode
V60_ENTRY(sub_138671) { stand_in(0x138671); }  // test-mode dispatch
