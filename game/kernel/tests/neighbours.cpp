// Stand-ins for the routines of other subsystems that the kernel calls, for
// the kernel's tests only: each logs its call (kernel_fixture.h), runs the
// test's action for it and returns. They are not translations: the product
// gets the generated placeholders until those routines are translated.
#include "game/kernel/tests/kernel_fixture.h"
#include "runtime/kit.h"

namespace {
void stand_in(uint32_t address) {
    kernel_test::neighbour_entered(address);
    V60_RET(address);
}
}  // namespace

V60_ENTRY(sub_100A30) { stand_in(0x100A30); }  // game flow routine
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
