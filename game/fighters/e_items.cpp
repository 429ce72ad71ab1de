// Fighter module E holding an item that took hold of it (states -2 and -1):
// button 4 uses it (the item's objects launched, a use counted, the use
// script of its kind), button 5 drops it, as does a scene mode other than 0
// and 3 or the last use; the special move may still start.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_064EA0);  // the item's objects launched
V60_EXTERN(sub_1062C4);  // special-move gate
V60_EXTERN(sub_10F0F1);  // fighter_set_state_and_end_frame
V60_EXTERN(sub_10F634);  // state -2 entered
V60_EXTERN(sub_10F717);  // fighter_special_start
V60_EXTERN(sub_110300);  // fighter_end_frame

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The scene mode's test (four instructions from pc): true when
// actor_scene_mode is 0 or 3, with the flags of the last compare.
bool scene_allows(uint32_t pc) {
    V60_I(pc, "TEST.B 0x2D26[r25]", v60_test8(mox_read8(ACTOR_SCENE_MODE)));
    V60_I(pc + 1, "BE gate", if (v60_e()) return true);
    V60_I(pc + 2, "CMP.B #3, 0x2D26[r25]", v60_cmp8_m(ACTOR_SCENE_MODE, 3));
    V60_I(pc + 3, "BNE drop", if (v60_ne()) return false);
    return true;
}

}  // namespace

namespace fighters::e {

// State -2 (0x10F652): bit 9 cleared; a scene mode other than 0 and 3
// drops the item; the gate's yes the special; bit 9 again; button 5 (tested
// and cleared in r13) drops it; a held horizontal direction turns the
// fighter; button 4 launches the item's objects, and when all were made a
// use is counted and state -1 starts with the kind's script (class 0, frame
// 0, timer 1, the shake and speeds 0). State -1 (0x10F6CC): the same tests
// up to button 5; at the use script's end back to state -2 while uses are
// left (byte +125 above 0, signed), else the item dropped. Dropped: the
// control byte 0 and the stand entry.
void block_10F652(uint32_t entry) {
    if (entry == 0x10F6CC) goto L10F6CC;
    V60_I(0x10F652, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    if (!scene_allows(0x10F653)) goto L10F687;
    V60_CALL(0x10F667, 0x10F66D, sub_1062C4);
    V60_I(0x10F66D, "BC 10F717", if (v60_c()) return sub_10F717());
    V60_I(0x10F66E, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10F66F, "CLR1 #5, r13", v60_clr1_r(cpu.r[13], 5));
    V60_B(0x10F670, BNE, L10F687);
    V60_I(0x10F671, "MOV.B r12, r0", v60_set8(cpu.r[0], uint8_t(cpu.r[12])));
    V60_I(0x10F672, "AND.B #12, r0", v60_and8_r(cpu.r[0], 12));
    V60_B(0x10F673, BE, L10F678);
    V60_I(0x10F674, "OR.B #8, 62[r20]", v60_or8_m(own(OBJ_ORIENT), 8));
    V60_I(0x10F675, "TEST1 #3, r0", v60_test1_r(cpu.r[0], 3));
    V60_B(0x10F676, BNE, L10F678);
    V60_I(0x10F677, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
L10F678:
    V60_I(0x10F678, "TEST1 #4, r13", v60_test1_r(cpu.r[13], 4));
    V60_I(0x10F679, "BE 110300", if (v60_e()) return sub_110300());
    V60_CALL(0x10F67A, 0x10F67B, sub_064EA0);
    V60_I(0x10F67B, "BNC 110300", if (v60_nc()) return sub_110300());
    V60_I(0x10F67C, "SUB.B #1, 125[r20]", v60_sub8_m(own(OBJ_RAND_BYTE), 1));
    V60_I(0x10F67D, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x10F67E, "MOV.B r0, 114[r20]", mox_write8(own(OBJ_CLASS), uint8_t(cpu.r[0])));
    V60_I(0x10F67F, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x10F680, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10F681, "MOVZ.BW 126[r20], r1", cpu.r[1] = mox_read8(own(OBJ_CONTROL)));
    V60_I(0x10F682, "SHL.W #-4, r1", v60_shl32_r(cpu.r[1], -4));
    V60_I(0x10F683, "AND.W #7, r1", v60_and32_r(cpu.r[1], 7));
    V60_I(0x10F684, "MOV.W 0x1116E2[r1*4], r10", cpu.r[10] = mox_read32(ITEM_USE_ANIMS + 4 * cpu.r[1]));
    V60_I(0x10F685, "MOV.B #0xFF, r1", v60_set8(cpu.r[1], STATE_ITEM_USE));
    V60_JMP(0x10F686, sub_10F0F1);
L10F687:
    V60_I(0x10F687, "MOV.B #0, 126[r20]", mox_write8(own(OBJ_CONTROL), 0));
    V60_I(0x10F688, "BR 10E8D2", block_10E8CD(ENTER_STAND));
    return;

L10F6CC:
    V60_I(0x10F6CC, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    if (!scene_allows(0x10F6CD)) goto L10F6F0;
    V60_CALL(0x10F6E0, 0x10F6E6, sub_1062C4);
    V60_I(0x10F6E6, "BC 10F717", if (v60_c()) return sub_10F717());
    V60_I(0x10F6E7, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10F6E8, "CLR1 #5, r13", v60_clr1_r(cpu.r[13], 5));
    V60_B(0x10F6E9, BNE, L10F6F0);
    V60_I(0x10F6EA, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10F6EB, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10F6EC, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10F6ED, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10F6EE, "CMP.B #0, 125[r20]", v60_cmp8_m(own(OBJ_RAND_BYTE), 0));
    V60_I(0x10F6EF, "BGT 10F634", if (v60_gt()) return sub_10F634());
L10F6F0:
    V60_I(0x10F6F0, "MOV.B #0, 126[r20]", mox_write8(own(OBJ_CONTROL), 0));
    V60_I(0x10F6F1, "BR 10E8D2", block_10E8CD(ENTER_STAND));
}

}  // namespace fighters::e
