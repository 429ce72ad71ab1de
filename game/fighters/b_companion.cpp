// Fighter module B's companion states: -2, the fighter working a companion
// object (standing, turning with the held direction, launching the
// companion's actors with button 4), and -1, the launch animation, after
// which the fighter works the companion again while launches are left.
// Button 5, the launches used up or a scene mode other than 0 and 3 let go:
// the control byte cleared and the stand state.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_064EA0);  // launch from a companion
V60_EXTERN(sub_105526);  // fighter_enter_stand
V60_EXTERN(sub_105C77);  // fighter_set_state_and_end_frame
V60_EXTERN(sub_1061E7);  // state -2 entered
V60_EXTERN(sub_1062C4);  // special-move gate
V60_EXTERN(sub_106310);  // fighter_special_start
V60_EXTERN(sub_106F8D);  // fighter_end_frame

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The let-go exit (0x1062BC): the control byte 0, then the stand state.
[[nodiscard]] bool let_go() {
    V60_I(0x1062BC, "MOV.B #0, 126[r20]", mox_write8(own(OBJ_CONTROL), 0));
    V60_HJMP(0x1062BD, sub_105526);
}

// The check both states begin with (ten instructions from pc): bit 9
// cleared; a scene mode other than 0 and 3 lets go; the gate's yes starts
// the special; bit 9 cleared again; button 5 newly pressed (tested and
// cleared in r13) lets go.
[[nodiscard]] bool scene_check(uint32_t pc) {
    V60_I(pc, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(pc + 1, "TEST.B 0x2D26[r25]", v60_test8(mox_read8(ACTOR_SCENE_MODE)));
    V60_I(pc + 2, "BE allowed", if (v60_e()) goto allowed);
    V60_I(pc + 3, "CMP.B #3, 0x2D26[r25]", v60_cmp8_m(ACTOR_SCENE_MODE, 3));
    V60_I(pc + 4, "BNE 1062BC", if (v60_ne()) return let_go());
allowed:
    V60_HCALL(pc + 5, pc + 6, sub_1062C4);
    V60_I(pc + 6, "BC 106310", if (v60_c()) { sub_106310(); return false; });
    V60_I(pc + 7, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(pc + 8, "CLR1 #5, r13", v60_clr1_r(cpu.r[13], 5));
    V60_I(pc + 9, "BNE 1062BC", if (v60_ne()) return let_go());
    return true;
}

}  // namespace

namespace fighters {

// State -2: the scene check; facing bit 3 set from held bit 3 while a
// horizontal direction is held; button 4 launches through sub_064EA0: when
// it placed all its actors, one launch less (+125), then state -1 with the
// kind's launch animation (class, frame index 0, timer 1) through
// fighter_set_state_and_end_frame; otherwise the frame ends.
void block_106205() {
    V60_GO(scene_check(0x106205));
    V60_I(0x10620F, "AND.B #0x0C, r12", v60_and8_r(cpu.r[12], 0x0C));
    V60_B(0x106210, BE, L106215);
    V60_I(0x106211, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x106212, "TEST1 #3, r12", v60_test1_r(cpu.r[12], 3));
    V60_B(0x106213, BNE, L106215);
    V60_I(0x106214, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L106215:
    V60_I(0x106215, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x106216, "BE 106F8D", if (v60_e()) return sub_106F8D());
    V60_CALL(0x106217, 0x106218, sub_064EA0);
    V60_I(0x106218, "BNC 106F8D", if (v60_nc()) return sub_106F8D());
    V60_I(0x106219, "SUB.B #1, 125[r20]", v60_sub8_m(own(OBJ_RAND_BYTE), 1));
    V60_I(0x10621A, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10621B, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x10621C, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10621D, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10621E, "OR.W #0xFF, r1", v60_or32_r(cpu.r[1], 0xFF));
    V60_I(0x10621F, "MOVZ.BW 126[r20], r2", cpu.r[2] = mox_read8(own(OBJ_CONTROL)));
    V60_I(0x106220, "SHL.B #-4, r2", v60_shl8_r(cpu.r[2], -4));
    V60_I(0x106221, "AND.B #7, r2", v60_and8_r(cpu.r[2], 7));
    V60_I(0x106222, "MOV.W 0x10856E[r2*4], r10", cpu.r[10] = mox_read32(COMPANION_LAUNCH_ANIMS + 4 * cpu.r[2]));
    V60_JMP(0x106223, sub_105C77);
}

// State -1: the scene check; the launch animation plays on until it is back
// at frame 0 with timer 2; then state -2 again while the launches left
// (+125, signed) are above 0, else the let-go exit.
void block_10627C() {
    V60_GO(scene_check(0x10627C));
    V60_I(0x106286, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x106287, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x106288, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x106289, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x10628A, "TEST.B 125[r20]", v60_test8(mox_read8(own(OBJ_RAND_BYTE))));
    V60_I(0x10628B, "BGT 1061E7", if (v60_gt()) return sub_1061E7());
    V60_GO(let_go());
}

}  // namespace fighters
