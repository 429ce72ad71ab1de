// Fighter module B's walk to its home position: request 36 puts the fighter
// into state 66, whose handler walks it toward larger x with the held bits
// replaced by direction bit 2 until its x reaches object_slot.home_x, then
// makes it untouchable and stands it, in that frame.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_105526);  // fighter_enter_stand
V60_EXTERN(sub_105636);  // fighter_walk

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

// Request 36: state 66 with the frame timer 1 and state counter 0, the
// request bytes, class and frame index 0, the accelerations 128 (x and
// depth); no animation. Leaves r0 = 128.
V60_ENTRY(sub_105429) {
    V60_I(0x105429, "MOV.B #66, 61[r20]", mox_write8(own(OBJ_STATE), STATE_HOME));
    V60_I(0x10542E, "MOV.H #1, 56[r20]", mox_write16(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x105434, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x105436, "MOV.H r0, 112[r20]", mox_write16(own(OBJ_ACTION), uint16_t(cpu.r[0])));
    V60_I(0x10543A, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x10543E, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x105442, "MOV.H #128, r0", v60_set16(cpu.r[0], WALK_ACCEL));
    V60_I(0x105447, "MOV.H r0, 74[r20]", mox_write16(own(OBJ_ACCEL_X), uint16_t(cpu.r[0])));
    V60_I(0x10544B, "MOV.H r0, 80[r20]", mox_write16(own(OBJ_ACCEL_DEPTH), uint16_t(cpu.r[0])));
    V60_RET(0x10544F);
}

namespace fighters {

// State 66 (0x105450): r12's low byte = 4 (direction bit 2 alone); while x
// is below home_x (unsigned halfwords) fighter_walk, else untouchable 120
// and the stand entry, whose handler sees that held byte in this frame.
void block_105450() {
    V60_I(0x105450, "MOV.B #4, r12", v60_set8(cpu.r[12], 4));
    V60_I(0x105454, "CMP.H 152[r20], 32[r20]", v60_cmp16_mm(own(OBJ_X_INT), own(OBJ_HOME_X)));
    V60_I(0x10545A, "BL 105636", if (v60_l()) return sub_105636());
    V60_I(0x10545D, "MOV.B #120, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), UNTOUCHABLE_TIME));
    V60_JMP(0x105462, sub_105526);
}

}  // namespace fighters
