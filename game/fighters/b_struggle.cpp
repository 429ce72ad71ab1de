// Fighter module B's struggle: request 41 catches the fighter, lifts it 70
// pixels with a follower shown under it, and hangs it in state 64, where
// the player frees it by pressing button 4 or changing the held direction
// again and again. Each step of the press counts passed lets the fighter
// sink for a few frames; past the last step it drops free into the jump.
#include "game/fighters/fighter.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_09AA48);  // random number
V60_EXTERN(sub_1054E2);  // fighter_set_state_facing
V60_EXTERN(sub_1058A6);  // fighter_drift
V60_EXTERN(sub_10601E);  // fighter_spawn_follower
V60_EXTERN(sub_106F8D);  // fighter_end_frame
V60_EXTERN(sub_106F99);  // fighter_frame_tail
V60_EXTERN(sub_1318D7);  // sound request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

// fighter_enter_struggle (request 41): the follower, the fighter 70 higher,
// the step pointer at the list's start, the long at +56 = r0 with its low
// byte cleared (frame timer, window, cooldown and count 0, r0 being the
// follower's palette slot or 0), class 0xFF; state 64 with the hanging
// script through fighter_set_state_facing, whose return is this routine's.
V60_ENTRY(sub_1054A7) {
    V60_CALL(0x1054A7, 0x1054A8, sub_10601E);
    V60_I(0x1054A8, "SUB.H #70, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), STRUGGLE_LIFT));
    V60_I(0x1054A9, "MOV.W #0x1054D3, 152[r20]", mox_write32(own(OBJ_HOME_X), STRUGGLE_STEPS));
    V60_I(0x1054AA, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_I(0x1054AB, "MOV.W r0, 56[r20]", mox_write32(own(OBJ_FRAME_TIMER), cpu.r[0]));
    V60_I(0x1054AC, "NOT.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), v60_not8(cpu.r[0])));
    V60_I(0x1054AD, "MOV.B #64, r1", v60_set8(cpu.r[1], STATE_STRUGGLE));
    V60_I(0x1054AE, "MOV.W #0x108384, r10", cpu.r[10] = ANIM_HANG);
    V60_JMP(0x1054AF, sub_1054E2);
}

namespace fighters {

// State 64: the step test first (a count that reached the step's byte opens
// the 9-frame window and moves the pointer on, or, reaching the byte after
// it too, releases); then the frame's press (button 4 newly pressed, or a
// change of the held directions) counted; a counted press with the cooldown
// over is voiced: output 16, sound 234, cooldown 15, the pose by the frame's
// parity at a random frame, facing by a newly pressed horizontal direction.
// In the window gravity runs and the fighter sinks, its last frame clearing
// the fall; without a window the frame ends without gravity.
void block_1060E7() {
    V60_I(0x1060E7, "MOV.W 152[r20], r10", cpu.r[10] = mox_read32(own(OBJ_HOME_X)));
    V60_I(0x1060E8, "MOV.B 59[r20], r7", v60_set8(cpu.r[7], mox_read8(own(STATE_PARAM2))));
    V60_I(0x1060E9, "CMP.B [r10+], r7", v60_cmp8(cpu.r[7], mox_read8(v60_post(10, 1))));
    V60_B(0x1060EA, BL, L1060EF);
    V60_I(0x1060EB, "MOV.B #9, 57[r20]", mox_write8(own(STATE_COUNTER), STRUGGLE_WINDOW));
    V60_I(0x1060EC, "CMP.B [r10], r7", v60_cmp8(cpu.r[7], mox_read8(cpu.r[10])));
    V60_B(0x1060ED, BNL, L10611B);
    V60_I(0x1060EE, "MOV.W r10, 152[r20]", mox_write32(own(OBJ_HOME_X), cpu.r[10]));
    // The frame's press.
L1060EF:
    V60_I(0x1060EF, "MOV.B r13, r2", v60_set8(cpu.r[2], uint8_t(cpu.r[13])));
    V60_I(0x1060F0, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_B(0x1060F1, BE, L1060F4);
    V60_I(0x1060F2, "ADD.B #1, r7", v60_add8_r(cpu.r[7], 1));
    V60_BR(0x1060F3, L1060FB);
L1060F4:
    V60_I(0x1060F4, "AND.B #0x0F, r12", v60_and8_r(cpu.r[12], 0x0F));
    V60_B(0x1060F5, BE, L1060FB);
    V60_I(0x1060F6, "MOV.B 12[r18], r14", v60_set8(cpu.r[14], mox_read8(cpu.r[18] + CONTROLS_HELD_BEFORE)));
    V60_I(0x1060F7, "AND.B #0x0F, r14", v60_and8_r(cpu.r[14], 0x0F));
    V60_I(0x1060F8, "CMP.B r12, r14", v60_cmp8(cpu.r[14], cpu.r[12]));
    V60_B(0x1060F9, BE, L1060FB);
    V60_I(0x1060FA, "ADD.B #1, r7", v60_add8_r(cpu.r[7], 1));
    // The pose cooldown.
L1060FB:
    V60_I(0x1060FB, "TEST.B 58[r20]", v60_test8(mox_read8(own(STATE_PARAM))));
    V60_B(0x1060FC, BNE, L106111);
    V60_I(0x1060FD, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
    V60_I(0x1060FE, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x1060FF, "CMP.B 59[r20], r7", v60_cmp8(cpu.r[7], mox_read8(own(STATE_PARAM2))));
    V60_B(0x106100, BE, L106112);
    // A voiced press.
    V60_I(0x106101, "MOV.H #16, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, STRUGGLE_OUTPUT));
    V60_I(0x106102, "MOV.B #234, r0", v60_set8(cpu.r[0], STRUGGLE_SOUND));
    V60_CALL(0x106103, 0x106104, sub_1318D7);
    V60_I(0x106104, "MOV.B #15, 58[r20]", mox_write8(own(STATE_PARAM), STRUGGLE_COOLDOWN));
    V60_I(0x106105, "MOV.W #0x108392, r10", cpu.r[10] = ANIM_STRUGGLE_EVEN);
    V60_I(0x106106, "TEST1 #0, 0x2D00[r25]", v60_test1(FRAME_COUNTER, 0));
    V60_B(0x106107, BE, L106109);
    V60_I(0x106108, "MOV.W #0x1083B2, r10", cpu.r[10] = ANIM_STRUGGLE_ODD);
L106109:
    V60_I(0x106109, "MOV.W r10, 52[r20]", mox_write32(own(OBJ_ANIM), cpu.r[10]));
    V60_CALL(0x10610A, 0x10610B, sub_09AA48);
    V60_I(0x10610B, "AND.B #3, r1", v60_and8_r(cpu.r[1], 3));
    V60_I(0x10610C, "MOV.B r1, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[1])));
    V60_I(0x10610D, "AND.B #0x0C, r2", v60_and8_r(cpu.r[2], 0x0C));
    V60_B(0x10610E, BE, L106111);
    V60_I(0x10610F, "AND.B #8, r2", v60_and8_r(cpu.r[2], 8));
    V60_I(0x106110, "MOV.B r2, 62[r20]", mox_write8(own(OBJ_ORIENT), uint8_t(cpu.r[2])));
L106111:
    V60_I(0x106111, "SUB.B #1, 58[r20]", v60_sub8_m(own(STATE_PARAM), 1));
L106112:
    V60_I(0x106112, "MOV.B r7, 59[r20]", mox_write8(own(STATE_PARAM2), uint8_t(cpu.r[7])));
    // The sink window.
    V60_I(0x106113, "TEST.B 57[r20]", v60_test8(mox_read8(own(STATE_COUNTER))));
    V60_I(0x106114, "BE 106F99", if (v60_e()) return sub_106F99());
    V60_I(0x106115, "SUB.B #1, 57[r20]", v60_sub8_m(own(STATE_COUNTER), 1));
    V60_I(0x106116, "BNE 106F8D", if (v60_ne()) return sub_106F8D());
    V60_I(0x106117, "MOV.H #0, r0", v60_set16(cpu.r[0], 0));
    V60_I(0x106118, "MOV.H r0, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), uint16_t(cpu.r[0])));
    V60_I(0x106119, "MOV.H r0, 38[r20]", mox_write16(own(OBJ_HEIGHT), uint16_t(cpu.r[0])));
    V60_JMP(0x10611A, sub_106F99);
    // The release into the jump state at frame 8.
L10611B:
    V60_I(0x10611B, "MOV.B #90, 123[r20]", mox_write8(own(OBJ_UNTOUCHABLE), STRUGGLE_UNTOUCHABLE));
    V60_I(0x10611C, "MOV.B #24, 61[r20]", mox_write8(own(OBJ_STATE), STATE_STAND_JUMP));
    V60_I(0x10611D, "MOV.W #0x1077C8, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_JUMP));
    V60_I(0x10611E, "MOV.B #8, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 8));
    V60_I(0x10611F, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    V60_I(0x106120, "MOV.B r0, 59[r20]", mox_write8(own(STATE_PARAM2), uint8_t(cpu.r[0])));
    V60_I(0x106121, "NOT.B r0, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), v60_not8(cpu.r[0])));
    V60_I(0x106122, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_JMP(0x106123, sub_1058A6);
}

}  // namespace fighters
