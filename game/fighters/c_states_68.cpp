// Fighter module C's own knock-up: state 69's slot code, also request -2's
// slot, which knocks the fighter up into state 68 (at getting up's frame
// when that is 1 to 11); state 68, which at its script's end joins the
// knock-up flight of state 44 at frame 1; and request 16, state 53's long
// shake on the spot.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

V60_EXTERN(sub_109D46);  // the knock-up from frame 0
V60_EXTERN(sub_109D49);  // the knock-up
V60_EXTERN(sub_109E21);  // fighter_set_state_and_drop_stock, speeds cleared
V60_EXTERN(sub_10A4B5);  // fighter_end_frame

namespace fighters::c {

namespace {
uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
}  // namespace

// State 69 (and request -2): state 68 with its script; in state 27 at a
// frame index of 1 to 11 the knock-up at that frame, else from frame 0.
// The knock-up's return ends the frame.
void block_109DAB() {
    V60_I(0x109DAB, "MOV.B #68, r1", v60_set8(cpu.r[1], STATE_KNOCK_UP_OWN));
    V60_I(0x109DAC, "MOV.W #0x10B200, r10", cpu.r[10] = ANIM_KNOCK_UP_OWN);
    V60_I(0x109DAD, "CMP.B #27, 61[r20]", v60_cmp8_m(own(OBJ_STATE), STATE_GET_UP));
    V60_I(0x109DAE, "BNE 109D46", if (v60_ne()) return sub_109D46());
    V60_I(0x109DAF, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_I(0x109DB0, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_I(0x109DB1, "BE 109D46", if (v60_e()) return sub_109D46());
    V60_I(0x109DB2, "CMP.W #12, r0", v60_cmp32(cpu.r[0], OWN_STATE_LAST_FRAME));
    V60_I(0x109DB3, "BNL 109D46", if (v60_nl()) return sub_109D46());
    V60_JMP(0x109DB4, sub_109D49);
}

// State 68: the frame's end until its script is back at frame 0 with
// timer 2, then state 44 with its script at frame 1, timer 1, and state
// 44's handler in the same frame.
void block_109DE1() {
    V60_I(0x109DE1, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x109DE2, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x109DE3, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x109DE4, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x109DE5, "MOV.B #44, 61[r20]", mox_write8(own(OBJ_STATE), STATE_KNOCK_UP));
    V60_I(0x109DE6, "MOV.W #0x10B1E6, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_KNOCK_UP));
    V60_I(0x109DE7, "MOV.B #1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x109DE8, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x109DE9, "BR 109F57", block_109F57());
}

}  // namespace fighters::c

using namespace fighters;

namespace {
uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }
}  // namespace

// Request 16: shake 32, output 8, state 53 with the collapse script and the x and depth speeds cleared, one stock dropped.
V60_ENTRY(sub_109E0B) {
    V60_I(0x109E0B, "MOV.B #53, r1", v60_set8(cpu.r[1], c::STATE_COLLAPSE_LONG));
    V60_I(0x109E0C, "MOV.W #0x10B1A8, r10", cpu.r[10] = c::ANIM_COLLAPSE);
    V60_I(0x109E0D, "MOV.B #32, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 32));
    V60_I(0x109E0E, "MOV.H #8, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 8));
    // On into 0x109E21.
    sub_109E21();
}
