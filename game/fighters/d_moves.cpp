// Fighter module D's move decision and the state entries its moves share:
// button 4 becomes the two-button attack (buttons 4 and 5 newly pressed,
// vitality above its cost) or the move the contact scan chooses through
// the move start table; the set-state routine that ends the frame, with
// its entry for the grab and the throw; and the end test of the attack
// states that go back to standing when their animation has run out.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

V60_EXTERN(sub_065C2F);  // contact scan of a move start
V60_EXTERN(sub_10C21D);  // fighter_set_state_and_end_frame, below
V60_EXTERN(sub_10D40D);  // fighter_end_frame
V60_EXTERN(sub_1318D7);  // sound request

namespace fighters::d {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The grab's and throw's state entry (0x10C20D), on into
// fighter_set_state_and_end_frame (0x10C21D): the shake timer = r0's low
// byte, the x and depth speeds with their targets = r0, state r1's low
// byte with the animation r10, flags bit 14 cleared, then fighter_end_frame.
void block_10C20D(uint32_t entry) {
    if (entry == 0x10C21D) goto L10C21D;
    V60_I(0x10C20D, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10C20E, "MOV.B #1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x10C20F, "MOV.B #0x80, 114[r20]", mox_write8(own(OBJ_CLASS), 0x80));
L10C21D:
    V60_I(0x10C21D, "MOV.B r0, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), uint8_t(cpu.r[0])));
    V60_I(0x10C21E, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x10C21F, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x10C220, "MOV.B r1, 61[r20]", mox_write8(own(OBJ_STATE), uint8_t(cpu.r[1])));
    V60_I(0x10C221, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_I(0x10C222, "AND.H #0xBFFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xBFFF));
    V60_JMP(0x10C223, sub_10D40D);
}

// The two-button attack's start (0x10C23A), r0's low byte = its vitality
// cost: the cost in +58 (taken when the attack connects), sound 206, hit
// sound 178, untouchable 0xFF, state 5 with its script from frame 0, class
// 0, no shake, the speeds 0; ends the frame. The hit stop +124 is kept.
void block_10C23A() {
    V60_I(0x10C23A, "MOV.B r0, 58[r20]", mox_write8(own(STATE_PARAM), uint8_t(cpu.r[0])));
    V60_I(0x10C23B, "MOV.W #206, r0", cpu.r[0] = TWO_BUTTON_SOUND);
    V60_CALL(0x10C23C, 0x10C23D, sub_1318D7);
    V60_I(0x10C23D, "MOV.B #178, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), HIT_SOUND));
    V60_I(0x10C23E, "MOV.B #5, r1", v60_set8(cpu.r[1], STATE_TWO_BUTTON));
    V60_I(0x10C23F, "MOV.W #0x10DD96, r10", cpu.r[10] = ANIM_TWO_BUTTON);
    V60_I(0x10C240, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10C241, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10C242, "NOT.B r0, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), v60_not8(cpu.r[0])));
    V60_I(0x10C243, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x10C244, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_JMP(0x10C245, sub_10C21D);
}

}  // namespace

// fighter_choose_move: r13 masked in place to buttons 4 and 5; both newly
// pressed with the vitality above setting_player_energy / 12 (a signed byte
// division; unsigned compare) start the two-button attack with that cost
// in r0's low byte; otherwise the contact scan (r11 = the move select
// table) chooses the move index in r3, and the jump goes to the move start
// table's slot 0x10D6E9 + 3 x r3 (index -3, nothing in reach: the slot of
// request 42).
void block_10C0B8() {
    V60_I(0x10C0B8, "AND.B #0x30, r13", v60_and8_r(cpu.r[13], 0x30));
    V60_I(0x10C0B9, "CMP.B #0x30, r13", v60_cmp8(cpu.r[13], 0x30));
    V60_B(0x10C0BA, BNE, L10C0BF);
    V60_I(0x10C0BB, "MOV.B 0x331C[r25], r0", v60_set8(cpu.r[0], mox_read8(SETTING_PLAYER_ENERGY)));
    V60_I(0x10C0BC, "DIV.B #12, r0", v60_div8_r(cpu.r[0], ENERGY_PER_TWO_BUTTON_MOVE));
    V60_I(0x10C0BD, "CMP.B r0, 108[r20]", v60_cmp8(mox_read8(own(OBJ_VITALITY)), cpu.r[0]));
    V60_I(0x10C0BE, "BH 10C23A", if (v60_h()) return block_10C23A());
L10C0BF:
    V60_I(0x10C0BF, "MOV.W #0x10D714, r11", cpu.r[11] = MOVE_SELECT_TABLE);
    V60_CALL(0x10C0C0, 0x10C0C1, sub_065C2F);
    V60_I(0x10C0C1, "MUL.W #3, r3", v60_mul32_r(cpu.r[3], 3));
    V60_JMP_AT(0x10C0C2, MOVE_START_TABLE + cpu.r[3]);
}

// States 3 and 30 (0x10C54D) clear flags bit 9 and run on into states
// 15-18 and 20 (0x10C553), which clear bit 8 and run on into state 29's
// end test (0x10C559): the animation run out (frame index 0 with frame
// timer 2) stands in this frame, else the frame ends.
void block_10C54D(uint32_t entry) {
    if (entry == 0x10C553) goto L10C553;
    if (entry == 0x10C559) goto L10C559;
    V60_I(0x10C54D, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
L10C553:
    V60_I(0x10C553, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
L10C559:
    V60_I(0x10C559, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10C55A, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10C55B, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10C55C, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10C55D, "BR 10BA8E", block_10BA8E(0x10BA8E));
}

}  // namespace fighters::d

using fighters::d::block_10C20D;

// The state entry of the grab and the throw: frame timer 1, frame index 1,
// class 0x80, then fighter_set_state_and_end_frame.
V60_ENTRY(sub_10C20D) { block_10C20D(0x10C20D); }
// fighter_set_state_and_end_frame: shake timer = r0's low byte, the long
// speeds +70 and +76 = r0, state r1's low byte with the animation r10,
// flags bit 14 cleared; ends the frame through fighter_end_frame.
V60_ENTRY(sub_10C21D) { block_10C20D(0x10C21D); }
