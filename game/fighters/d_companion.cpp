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

namespace {

// The companion's end (0x10C833), reached from both handlers: control 0,
// then the stand entry, which runs the state-0 handler in this frame.
void companion_end() {
    V60_I(0x10C833, "MOV.B #0, 126[r20]", mox_write8(own(OBJ_CONTROL), 0));
    V60_I(0x10C834, "BR 10BA8E", block_10BA8E(0x10BA8E));
}

// The ten instructions both handlers begin with, at pc: bit 9 cleared; a
// scene mode other than 0 and 3 ends the companion; the special gate's yes
// starts the special; bit 9 cleared again; a press of button 5 ends the
// companion, the bit cleared in r13 for the stand handler. True: the
// handler goes on.
[[nodiscard]] bool companion_checks(uint32_t pc) {
    V60_I(pc, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(pc + 1, "TEST.B 0x2D26[r25]", v60_test8(mox_read8(ACTOR_SCENE_MODE)));
    V60_I(pc + 2, "BE gate", {});
    if (!v60_e()) {
        V60_I(pc + 3, "CMP.B #3, 0x2D26[r25]", v60_cmp8_m(ACTOR_SCENE_MODE, 3));
        V60_I(pc + 4, "BNE 10C833", if (v60_ne()) {
            companion_end();
            return false;
        });
    }
    V60_HCALL(pc + 5, pc + 6, sub_1062C4);
    V60_I(pc + 6, "BC 10C83B", if (v60_c()) {
        sub_10C83B();
        return false;
    });
    V60_I(pc + 7, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(pc + 8, "CLR1 #5, r13", v60_clr1_r(cpu.r[13], 5));
    V60_I(pc + 9, "BNE 10C833", if (v60_ne()) {
        companion_end();
        return false;
    });
    return true;
}

}  // namespace

namespace fighters::d {

// The two handlers, entered at 0x10C776 (state -2) or 0x10C7F0 (state -1).
void block_10C776(uint32_t entry) {
    if (entry == 0x10C7F0) goto L10C7F0;
    V60_GO(companion_checks(0x10C776));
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
    V60_GO(companion_checks(0x10C7F0));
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
}

}  // namespace fighters::d

