// Fighter module E held in a hold (state 22): entered by request 25, which
// the hold attack of another object posts, or by request 55, the fighter's
// own hold attack answered by the contact scan, which runs the held state
// in the same frame. The object engine's held routines place it at the
// other object and step its poses; its frame 3 throws it up, a later frame
// on the ground shakes it.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_10F355);  // fighter_enter_held, below
V60_EXTERN(sub_110300);  // fighter_end_frame
V60_EXTERN(sub_133AAB);  // back to the home position
V60_EXTERN(sub_1354A2);  // the held struggle step
V60_EXTERN(sub_1354BA);  // the held state entered

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

namespace fighters::e {

// State 22: bit 8 cleared. Frame 3: contact bit 0 cleared and vel_height
// -1792, the frame's end; frames 1 and 2: the frame's end; frame 0 at timer
// 2: the facing and position back home and the stand entry; frames 4 and
// later on the ground: frame timer 1, shake 16, the output for 32 frames.
// Frame 0 at another timer and frames 4 and later: the struggle step with
// the held-animation table, then the frame's end.
void block_10F366() {
    V60_I(0x10F366, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x10F367, "CMP.B #3, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 3));
    V60_B(0x10F368, BH, L10F373);
    V60_B(0x10F369, BNE, L10F36D);
    V60_I(0x10F36A, "AND.H #0xFFFE, 102[r20]", v60_and16_m(own(OBJ_CONTACT), 0xFFFE));
    V60_I(0x10F36B, "MOV.H #0xF900, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), HELD_RISE));
    V60_JMP(0x10F36C, sub_110300);
L10F36D:
    V60_I(0x10F36D, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10F36E, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10F36F, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_B(0x10F370, BNE, L10F3A4);
    V60_CALL(0x10F371, 0x10F372, sub_133AAB);
    V60_I(0x10F372, "BR 10E8D2", block_10E8CD(ENTER_STAND));
    return;
L10F373:
    V60_I(0x10F373, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x10F374, BE, L10F3A4);
    V60_I(0x10F375, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10F376, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), HELD_SHAKE));
    V60_I(0x10F377, "MOV.H #32, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, HELD_OUTPUT));
L10F3A4:
    V60_I(0x10F3A4, "MOV.W #0x110638, r10", cpu.r[10] = HELD_ANIM_TABLE);
    V60_CALL(0x10F3A5, 0x10F3A6, sub_1354A2);
    V60_JMP(0x10F3A6, sub_110300);
}

}  // namespace fighters::e

using namespace fighters::e;

// Request 55 (move index 10): the held state entered (0x10F355), then its
// handler in the same frame.
V60_ENTRY(sub_10F350) {
    V60_CALL(0x10F350, 0x10F353, sub_10F355);
    V60_I(0x10F353, "BR 10F366", block_10F366());
}

// fighter_enter_held (request 25): sound 237 with the held-animation table
// 0x110638 into the object engine's entry of the held state, whose return
// is this routine's.
V60_ENTRY(sub_10F355) {
    V60_I(0x10F355, "MOV.W #237, r0", cpu.r[0] = fighters::e::HELD_SOUND);
    V60_I(0x10F356, "MOV.W #0x110638, r10", cpu.r[10] = fighters::e::HELD_ANIM_TABLE);
    V60_JMP(0x10F357, sub_1354BA);
}
