// The rising prop of stage 7: it waits, shown, until the camera reaches it,
// then queues its sound once and flies up ever faster until it leaves the
// top of the screen.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_130C6E);
V60_EXTERN(sub_1318D7);
V60_EXTERN(sub_132F0D);
V60_EXTERN(sub_133797);

namespace {

// The rising prop's handlers from `entry`: waiting, flying, the display tail.
void rising_code(uint32_t entry) {
    switch (entry) {
    case 0x0695EF: break;
    case 0x06960C: goto L06960C;
    case 0x06962A: goto L06962A;
    default: return;
    }
    V60_I(0x0695EF, "CMP.H #0x1188, camera_x", v60_cmp16(mox_read16(CAMERA_X), RISING_PROP_START_X));
    V60_B(0x0695F0, BGE, L0695F2);
    V60_BR(0x0695F1, L06962A);
L0695F2:
    V60_I(0x0695F2, "MOV.W #0x06960C, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, RISING_PROP_FLYING));
    V60_I(0x0695F3, "MOV.W #0xA6, r0", cpu.r[0] = RISING_PROP_SOUND);
    V60_CALL(0x06960B, 0x06960C, sub_1318D7);
L06960C:
    V60_I(0x06960C, "CMP.H #-64, 14[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SCREEN_X), uint16_t(LEFT_BOUND)));
    V60_B(0x06960D, BLE, L069613);
    V60_I(0x06960E, "CMP.H #-16, 12[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_SCREEN_Y), uint16_t(RISING_PROP_TOP)));
    V60_B(0x06960F, BLE, L069613);
    V60_I(0x069610, "ADD.H 86[r20], 82[r20]", v60_add16_mm(cpu.r[20] + OBJ_VEL_HEIGHT, cpu.r[20] + OBJ_ACCEL_HEIGHT));
    V60_CALL(0x069611, 0x069612, sub_130C6E);
    V60_BR(0x069612, L06962A);
L069613:
    V60_I(0x069613, "MOV.H #0, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_JMP(0x069614, sub_133797);
L06962A:
    V60_JMP(0x06962A, sub_132F0D);
}

}  // namespace

// The rising prop's frame while it waits: shown until camera_x reaches
// 0x1188; then the flying handler and sound 0xA6, and on in it this frame.
V60_ENTRY(sub_0695EF) { rising_code(0x0695EF); }

// The rising prop's frame in flight: ends at screen x -64 or less or screen
// y -16 or less; else its height speed grows by its step, the height moves
// by it, and it is shown.
V60_ENTRY(sub_06960C) { rising_code(0x06960C); }

// The rising prop's display: registration at depth 1 (2 with bit 9), clipped.
V60_ENTRY(sub_06962A) { rising_code(0x06962A); }
