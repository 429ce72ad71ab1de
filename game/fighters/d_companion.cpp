// Fighter module D's companion states: a companion object that took the
// fighter puts it into state -2, where the fighter turns with the held
// direction and spends one of the companion's uses on a press of button 4
// (state -1 plays the use, then back to -2 while uses are left); button 5,
// a scene mode other than 0 and 3, or the special move end the cycle.
#include "game/fighters/fighter_d.h"
#include "runtime/kit.h"

using namespace fighters;
using namespace fighters::d;

V60_EXTERN(sub_064EA0);  // the companion's attack
V60_EXTERN(sub_1062C4);  // special-move gate
V60_EXTERN(sub_10C21D);  // fighter_set_state_and_end_frame
V60_EXTERN(sub_10C83B);  // fighter_special_start
V60_EXTERN(sub_10D40D);  // fighter_end_frame

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

// fighter_enter_companion: r0, class and frame index 0, frame timer 1,
// state -2 with its script 0x10E55E through fighter_set_state_and_end_frame
// (no shake, speeds 0), which ends the frame.
V60_ENTRY(sub_10C758) {
    V60_I(0x10C758, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10C759, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x10C75A, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10C75B, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10C75C, "MOV.B #0xFE, r1", v60_set8(cpu.r[1], STATE_COMPANION));
    V60_I(0x10C75D, "MOV.W #0x10E55E, r10", cpu.r[10] = d::ANIM_COMPANION);
    V60_JMP(0x10C75E, sub_10C21D);
}

namespace fighters::d {

// The two handlers, entered at 0x10C776 (state -2) or 0x10C7F0 (state -1),
// and the companion's end at 0x10C833 that both reach: control 0 and the
// stand entry.
void block_10C776(uint32_t entry) {
    if (entry == 0x10C7F0) goto L10C7F0;
    V60_I(0x10C776, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10C777, "TEST.B 0x2D26[r25]", v60_test8(mox_read8(ACTOR_SCENE_MODE)));
    V60_B(0x10C778, BE, L10C77B);
    V60_I(0x10C779, "CMP.B #3, 0x2D26[r25]", v60_cmp8_m(ACTOR_SCENE_MODE, 3));
    V60_B(0x10C77A, BNE, L10C833);
L10C77B:
    V60_CALL(0x10C77B, 0x10C77C, sub_1062C4);
    V60_I(0x10C77C, "BC 10C83B", if (v60_c()) return sub_10C83B());
    V60_I(0x10C77D, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10C77E, "CLR1 #5, r13", v60_clr1_r(cpu.r[13], 5));
    V60_B(0x10C77F, BNE, L10C833);
    // The horizontal held bits turn the fighter: facing bit 3 = held bit 3.
    V60_I(0x10C780, "AND.B #0x0C, r12", v60_and8_r(cpu.r[12], 0x0C));
    V60_B(0x10C781, BE, L10C786);
    V60_I(0x10C782, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x10C783, "TEST1 #3, r12", v60_test1_r(cpu.r[12], 3));
    V60_B(0x10C784, BNE, L10C786);
    V60_I(0x10C785, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L10C786:
    V60_I(0x10C786, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x10C787, "BE 10D40D", if (v60_e()) return sub_10D40D());
    // A use: the companion's attack, then state -1 with its kind's script.
    V60_CALL(0x10C788, 0x10C789, sub_064EA0);
    V60_I(0x10C789, "BNC 10D40D", if (v60_nc()) return sub_10D40D());
    V60_I(0x10C78A, "SUB.B #1, 125[r20]", v60_sub8_m(own(OBJ_RAND_BYTE), 1));
    V60_I(0x10C78B, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10C78C, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x10C78D, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10C78E, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10C78F, "MOV.B #0xFF, r1", v60_set8(cpu.r[1], STATE_COMPANION_USE));
    V60_I(0x10C790, "MOVZ.BW 126[r20], r2", cpu.r[2] = mox_read8(own(OBJ_CONTROL)));
    V60_I(0x10C791, "SHL.W #-4, r2", v60_shl32_r(cpu.r[2], -4));
    V60_I(0x10C792, "AND.W #7, r2", v60_and32_r(cpu.r[2], 7));
    V60_I(0x10C793, "MOV.W 0x10E56A[r2*4], r10", cpu.r[10] = mox_read32(COMPANION_USE_ANIMS + 4 * cpu.r[2]));
    V60_JMP(0x10C794, sub_10C21D);

L10C7F0:
    V60_I(0x10C7F0, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10C7F1, "TEST.B 0x2D26[r25]", v60_test8(mox_read8(ACTOR_SCENE_MODE)));
    V60_B(0x10C7F2, BE, L10C7F5);
    V60_I(0x10C7F3, "CMP.B #3, 0x2D26[r25]", v60_cmp8_m(ACTOR_SCENE_MODE, 3));
    V60_B(0x10C7F4, BNE, L10C833);
L10C7F5:
    V60_CALL(0x10C7F5, 0x10C7F6, sub_1062C4);
    V60_I(0x10C7F6, "BC 10C83B", if (v60_c()) return sub_10C83B());
    V60_I(0x10C7F7, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10C7F8, "CLR1 #5, r13", v60_clr1_r(cpu.r[13], 5));
    V60_B(0x10C7F9, BNE, L10C833);
    // The use's animation runs out (frame 0, timer 2): state -2 again while
    // uses are left, else standing.
    V60_I(0x10C7FA, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10C7FB, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10C7FC, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10C7FD, "BNE 10D40D", if (v60_ne()) return sub_10D40D());
    V60_I(0x10C7FE, "CMP.B #0, 125[r20]", v60_cmp8_m(own(OBJ_RAND_BYTE), 0));
    V60_I(0x10C7FF, "BGT 10C758", if (v60_gt()) return sub_10C758());
    V60_I(0x10C800, "MOV.B #0, 126[r20]", mox_write8(own(OBJ_CONTROL), 0));
    V60_I(0x10C801, "BR 10BA8E", block_10BA8E(0x10BA8E));
    return;

L10C833:
    V60_I(0x10C833, "MOV.B #0, 126[r20]", mox_write8(own(OBJ_CONTROL), 0));
    V60_I(0x10C834, "BR 10BA8E", block_10BA8E(0x10BA8E));
}

}  // namespace fighters::d

