// Fighter module C's attack button: buttons 4 and 5 newly pressed together
// with vitality above the cost (setting_player_energy / 12, signed byte
// division) take the two-button attack, paid by the frame end when it
// connects; otherwise the contact scan chooses the move index in r3 and the
// jump goes to its move start slot.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

V60_EXTERN(sub_065C2F);  // contact scan of a move start
V60_EXTERN(sub_1091D8);  // fighter_set_state_and_end_frame
V60_EXTERN(sub_1318D7);  // sound request

namespace fighters::c {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The move start slot of the index the scan left 3-fold in r3: the slots of
// indexes -3 to 10 (0x10A776-0x10A79D); any other target is a jump this
// code cannot follow.
uint32_t move_start_slot(uint32_t site, uint32_t tripled) {
    const uint32_t target = MOVE_START_TABLE + tripled;
    const uint32_t offset = target - MOVE_START_FIRST;
    if (offset % 3 != 0) v60_unknown_jump(target, site);
    return v60_slot(site, MOVE_START_FIRST, offset / 3, MOVE_START_SLOTS);
}

}  // namespace

// r13 masked in place to buttons 4 and 5; both with vitality above the cost
// (in r0's low byte): the two-button attack (0x1091F5): the cost in the
// state parameter, sounds 236 and 195, hit sound 198, state 5 with its
// script, shake 8, frame timer 1, untouchable 255, class and frame index 0,
// then fighter_set_state_and_end_frame with r0 = 0. Otherwise r11 = the move
// select table, the contact scan, the move start jump.
void block_109073() {
    V60_I(0x109073, "AND.B #0x30, r13", v60_and8_r(cpu.r[13], 0x30));
    V60_I(0x109074, "CMP.B #0x30, r13", v60_cmp8(cpu.r[13], 0x30));
    V60_B(0x109075, BNE, L10907A);
    V60_I(0x109076, "MOV.B 0x331C[r25], r0", v60_set8(cpu.r[0], mox_read8(SETTING_PLAYER_ENERGY)));
    V60_I(0x109077, "DIV.B #12, r0", v60_div8_r(cpu.r[0], ENERGY_PER_TWO_BUTTON_MOVE));
    V60_I(0x109078, "CMP.B r0, 108[r20]", v60_cmp8(mox_read8(own(OBJ_VITALITY)), cpu.r[0]));
    V60_B(0x109079, BH, L1091F5);
L10907A:
    V60_I(0x10907A, "MOV.W #0x10A7A8, r11", cpu.r[11] = MOVE_SELECT_TABLE);
    V60_CALL(0x10907B, 0x10907C, sub_065C2F);
    V60_I(0x10907C, "MUL.W #3, r3", v60_mul32_r(cpu.r[3], 3));
    V60_JMP_AT(0x10907D, move_start_slot(0x10907D, cpu.r[3]));

L1091F5:
    V60_I(0x1091F5, "MOV.B r0, 58[r20]", mox_write8(own(STATE_PARAM), uint8_t(cpu.r[0])));
    V60_I(0x1091F6, "MOV.W #236, r0", cpu.r[0] = TWO_BUTTON_SOUND);
    V60_CALL(0x1091F7, 0x1091F8, sub_1318D7);
    V60_I(0x1091F8, "MOV.W #195, r0", cpu.r[0] = TWO_BUTTON_VOICE);
    V60_CALL(0x1091F9, 0x1091FA, sub_1318D7);
    V60_I(0x1091FA, "MOV.B #198, 27[r20]", mox_write8(own(OBJ_HIT_SOUND), TWO_BUTTON_HIT_SOUND));
    V60_I(0x1091FB, "MOV.W #5, r1", cpu.r[1] = STATE_TWO_BUTTON);
    V60_I(0x1091FC, "MOV.W #0x10AED8, r10", cpu.r[10] = ANIM_TWO_BUTTON);
    V60_I(0x1091FD, "MOV.B #8, 124[r20]", mox_write8(own(HIT_SHAKE), TWO_BUTTON_SHAKE));
    V60_I(0x1091FE, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1091FF, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x109200, "NOT.B r0, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), v60_not8(cpu.r[0])));
    V60_I(0x109201, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x109202, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_JMP(0x109203, sub_1091D8);
}

}  // namespace fighters::c
