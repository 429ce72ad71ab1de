// Fighter module B's held state (22): a group move beside the partner in
// object_slot.other_slot. The object engine places the fighter at its place
// in the group with its held pose; the fighter leaps at frame 3, shakes at
// every frame it spends landed above frame 3, is moved on to the next place
// at group level 2 or more, and goes back to the spot where it entered the
// state and stands when the animation is back at frame 0. Entered by
// request 25 or by move-start entry 10 (the slot of request 55).
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_105526);  // fighter_enter_stand
V60_EXTERN(sub_106F8D);  // fighter_end_frame
V60_EXTERN(sub_133AAB);  // back to the home position
V60_EXTERN(sub_1354A2);  // regrouping countdown
V60_EXTERN(sub_1354BA);  // enter the held state
V60_EXTERN(sub_105E47);  // fighter_enter_held, below

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

// Move-start entry 10 (request 55): fighter_enter_held by a CALL, then the
// state-22 handler in the same frame.
V60_ENTRY(sub_105E42) {
    V60_CALL(0x105E42, 0x105E45, sub_105E47);
    V60_I(0x105E45, "BR 105E58", block_105E58());
}

// fighter_enter_held (request 25): sound 232 and the held poses at 0x10758C
// for sub_1354BA, whose return is this routine's.
V60_ENTRY(sub_105E47) {
    V60_I(0x105E47, "MOV.B #232, r0", v60_set8(cpu.r[0], HELD_SOUND));
    V60_I(0x105E48, "MOV.W #0x10758C, r10", cpu.r[10] = HELD_ANIM_TABLE);
    V60_JMP(0x105E49, sub_1354BA);
}

namespace fighters {

// State 22: bit 8 cleared (the display shakes); frames 1-2 beside the
// partner; frame 3 the leap (off the ground at -1792, every frame of it);
// above 3 landed: the animation on at its next step, shake 16, output 32;
// frame 0 with timer 2: back home and facing as at the entry, then stand;
// otherwise the regrouping countdown with the held poses.
void block_105E58() {
    V60_I(0x105E58, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x105E59, "CMP.B #3, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 3));
    V60_B(0x105E5A, BE, L105E62);
    V60_B(0x105E5B, BH, L105E65);
    V60_I(0x105E5C, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x105E5D, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x105E5E, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_B(0x105E5F, BNE, L105E6A);
    V60_CALL(0x105E60, 0x105E61, sub_133AAB);
    V60_JMP(0x105E61, sub_105526);
L105E62:
    V60_I(0x105E62, "AND.H #0xFFFE, 102[r20]", v60_and16_m(own(OBJ_CONTACT), 0xFFFE));
    V60_I(0x105E63, "MOV.H #0xF900, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), HELD_LEAP_SPEED));
    V60_JMP(0x105E64, sub_106F8D);
L105E65:
    V60_I(0x105E65, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x105E66, BE, L105E6A);
    V60_I(0x105E67, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x105E68, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), HELD_SHAKE));
    V60_I(0x105E69, "MOV.H #32, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, HELD_OUTPUT));
L105E6A:
    V60_I(0x105E6A, "MOV.W #0x10758C, r10", cpu.r[10] = HELD_ANIM_TABLE);
    V60_CALL(0x105E6B, 0x105E6C, sub_1354A2);
    V60_JMP(0x105E6C, sub_106F8D);
}

}  // namespace fighters
