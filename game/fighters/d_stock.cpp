// Fighter module D's state set-up that drops a stock: the stage exit and
// several hit requests end with it; its first entry stops the fighter.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

V60_EXTERN(sub_06527B);  // the dropped-stock object

namespace fighters::d {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// 0x10CDCD: r0 = 0, the x and depth speeds with their targets 0, then
// fighter_set_state_and_drop_stock (0x10CDD8) from frame 0: frame timer 1,
// the animation r10, state r1's low byte, class 0xFF, frame index r0's low
// byte, then the dropped stock, whose return is the routine's.
void block_10CDCD(uint32_t entry) {
    if (entry == 0x10CDD8) goto L10CDD8;
    V60_I(0x10CDCD, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10CDCE, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10CDCF, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
L10CDD8:
    V60_I(0x10CDD8, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10CDD9, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10CDDA, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x10CDDB, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), 0xFF));
    V60_I(0x10CDDC, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_JMP(0x10CDDD, sub_06527B);
}

}  // namespace

}  // namespace fighters::d

using fighters::d::block_10CDCD;

// The state set-up with the fighter stopped: r0 = 0, the speeds and their
// targets 0, then fighter_set_state_and_drop_stock from frame 0.
V60_ENTRY(sub_10CDCD) { block_10CDCD(0x10CDCD); }
// fighter_set_state_and_drop_stock: frame timer 1, the animation r10, state
// r1's low byte, class 0xFF, frame index r0's low byte; then in the
// alternate stage mode one unit of special stock dropped (sub_06527B).
V60_ENTRY(sub_10CDD8) { block_10CDCD(0x10CDD8); }
