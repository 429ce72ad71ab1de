// The small-pool allocator of the stage objects: the first record of
// small_object_pool whose flags have bit 15 clear, whatever its other bits.
#include "game/globals.h"
#include "runtime/kit.h"

using namespace game;

// A free small_object_pool record cleared but for its slot number: carry set,
// r19 = the record, r0 = 0, r1, r2 and r10 kept; none free: carry clear,
// r19 = 0x20A000, r0 = 0.
V60_ENTRY(sub_06980C) {
    V60_I(0x06980C, "MOV.W #0x2050A0, r19", cpu.r[19] = SMALL_OBJECT_POOL);
    V60_I(0x06980D, "MOV.W #127, r0", cpu.r[0] = SMALL_POOL_SLOTS);
L06980E:
    V60_I(0x06980E, "TEST.H [r19]", v60_test16(mox_read16(cpu.r[19] + OBJ_FLAGS)));
    V60_B(0x06980F, BP, L069815);
    V60_I(0x069810, "ADD.W #160, r19", v60_add32_r(cpu.r[19], OBJECT_SLOT_SIZE));
    V60_I(0x069811, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x069812, BNE, L06980E);
    V60_I(0x069813, "CMP.W r25, r31", v60_answer_carry(false));
    V60_RET(0x069814);
L069815:
    V60_I(0x069815, "PUSH r10", v60_push(cpu.r[10]));
    V60_I(0x069816, "PUSH r2", v60_push(cpu.r[2]));
    V60_I(0x069817, "PUSH r1", v60_push(cpu.r[1]));
    V60_I(0x069818, "MOV.B 26[r19], r2", v60_set8(cpu.r[2], mox_read8(cpu.r[19] + OBJ_SLOT_NUMBER)));
    V60_I(0x069819, "MOV.W r19, r10", cpu.r[10] = cpu.r[19]);
    V60_I(0x06981A, "MOV.W #0, r1", cpu.r[1] = 0);
    V60_I(0x06981B, "MOV.W #40, r0", cpu.r[0] = OBJECT_SLOT_SIZE / 4);
L06981C:
    V60_I(0x06981C, "MOV.W r1, [r10+]", mox_write32(v60_post(10, 4), cpu.r[1]));
    V60_I(0x06981D, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x06981E, BNE, L06981C);
    V60_I(0x06981F, "MOV.B r2, 26[r19]", mox_write8(cpu.r[19] + OBJ_SLOT_NUMBER, uint8_t(cpu.r[2])));
    V60_I(0x069820, "POP r1", cpu.r[1] = v60_pop());
    V60_I(0x069821, "POP r2", cpu.r[2] = v60_pop());
    V60_I(0x069822, "POP r10", cpu.r[10] = v60_pop());
    V60_I(0x069823, "CMP.W r31, r25", v60_answer_carry(true));
    V60_RET(0x069824);
}
