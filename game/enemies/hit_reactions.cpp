// The hit-reaction section of the state routine: the end of a hit reaction
// (0x072A18: state 52 for a weak enemy on screen, else the stand entry),
// the handler of the shaking hits (0x0736ED: states 24-26, 30-32, 34, 36;
// it lets the shake count down) running on into that of states 28 and 39
// (0x0736F3), which wait for the script to play through, and the hit slide
// (0x073704, state 27), which slides and raises dust at frame 1 and ends
// without vitality in the heavy hit (state 35 at frame 3) or the
// knock-down. Entered from state_block; a label of another section goes on
// through state_block(label).
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

using namespace enemies;

V60_EXTERN(sub_07424B);  // the frame end
V60_EXTERN(sub_1352AC);  // dust effect
V60_EXTERN(sub_073882);  // request 14, the knock-down
V60_EXTERN(sub_073A13);  // the handler of state 35
V60_EXTERN(sub_073A65);  // the handler of state 37

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

}  // namespace

namespace enemies {

void hit_block(uint32_t entry) {
    switch (entry) {
    case 0x072A18: goto L072A18;
    case 0x0736ED: goto L0736ED;
    case 0x0736F3: goto L0736F3;
    case 0x073704: goto L073704;
    default: v60_untranslated(entry);
    }

    // The end of a hit reaction: flags bit 12 cleared; vitality 8 or more,
    // or screen x outside 8..312, back to stand; else state 52 (bit 12 set,
    // class at least 2, action and request 0, frame 0 with timer 1, the
    // speeds 0), run in the same frame.
L072A18:
    V60_I(0x072A18, "CLR1 #12, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_WEAK));
    V60_I(0x072A19, "CMP.B #8, 108[r20]", v60_cmp8_m(own(OBJ_VITALITY), WEAKENED_VITALITY));
    V60_I(0x072A1A, "BNL 072A7B", if (v60_nl()) return state_block(0x072A7B));
    V60_I(0x072A1B, "CMP.H #8, 14[r20]", v60_cmp16_m(own(OBJ_SCREEN_X), uint16_t(WEAKENED_SCREEN_LEFT)));
    V60_I(0x072A1C, "BLT 072A7B", if (v60_lt()) return state_block(0x072A7B));
    V60_I(0x072A1D, "CMP.H #312, 14[r20]", v60_cmp16_m(own(OBJ_SCREEN_X), uint16_t(WEAKENED_SCREEN_RIGHT)));
    V60_I(0x072A1E, "BGT 072A7B", if (v60_gt()) return state_block(0x072A7B));
    V60_I(0x072A1F, "SET1 #12, [r20]", v60_set1(own(OBJ_FLAGS), FLAG_WEAK));
    V60_I(0x072A20, "MOV.B #52, 61[r20]", mox_write8(own(OBJ_STATE), STATE_WEAKENED));
    V60_I(0x072A21, "MOV.W #0x075F08, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_WEAKENED));
    V60_I(0x072A22, "CMP.B #2, 114[r20]", v60_cmp8_m(own(OBJ_CLASS), CLASS_WEAKENED));
    V60_B(0x072A23, BGE, L072A25);
    V60_I(0x072A24, "MOV.B #2, 114[r20]", mox_write8(own(OBJ_CLASS), CLASS_WEAKENED));
L072A25:
    V60_I(0x072A25, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x072A26, "MOV.H r0, 112[r20]", mox_write16(own(OBJ_ACTION), uint16_t(cpu.r[0])));
    V60_I(0x072A27, "MOV.B r0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), uint8_t(cpu.r[0])));
    V60_I(0x072A28, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x072A29, "MOV.W r0, 76[r20]", mox_write32(own(OBJ_VEL_DEPTH), cpu.r[0]));
    V60_I(0x072A2A, "MOV.W #1, 56[r20]", mox_write32(own(OBJ_FRAME_TIMER), 1));
    return state_block(0x072A6A);  // runs on into state 52

    // States 24-26, 30-32, 34 and 36: the shake counts down (bit 8 clear);
    // then as states 28 and 39: the frame end until the script has played
    // through (frame 0 with timer 2), then the end of the reaction.
L0736ED:
    V60_I(0x0736ED, "CLR1 #8, [r20]", v60_clr1(own(OBJ_FLAGS), FLAG_HOLD_STOP));
L0736F3:
    V60_I(0x0736F3, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x0736F4, "BNE 07424B", if (v60_ne()) return sub_07424B());
    V60_I(0x0736F5, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), END_TIMER));
    V60_I(0x0736F6, "BNE 07424B", if (v60_ne()) return sub_07424B());
    V60_BR(0x0736F7, L072A18);

    // State 27, the hit slide: at frame 1 (every game frame of it) 1408
    // backward (forward with the action's bit 6) slowing by 48, and dust;
    // at the script's end with vitality the end of the reaction, without it
    // state 35 at frame 3 (bit 6 clear) or the knock-down keeping the
    // facing (bit 6 set), run in the same frame.
L073704:
    V60_I(0x073704, "CMP.B #1, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 1));
    V60_I(0x073705, "BH 07424B", if (v60_h()) return sub_07424B());
    V60_B(0x073706, BNE, L073713);
    V60_I(0x073707, "MOV.H #1408, r2", v60_set16(cpu.r[2], HIT_SLIDE_SPEED));
    V60_I(0x073708, "TEST1 #6, 112[r20]", v60_test1(own(OBJ_ACTION), ARG_REVERSE));
    V60_B(0x073709, BE, L07370B);
    V60_I(0x07370A, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L07370B:
    V60_I(0x07370B, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), ORIENT_LEFT));
    V60_B(0x07370C, BNE, L07370E);
    V60_I(0x07370D, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
L07370E:
    V60_I(0x07370E, "MOVZ.HW r2, r0", cpu.r[0] = cpu.r[2] & 0xFFFF);
    V60_I(0x07370F, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x073710, "MOV.H #48, 74[r20]", mox_write16(own(OBJ_ACCEL_X), HIT_SLIDE_ACCEL));
    V60_CALL(0x073711, 0x073712, sub_1352AC);
    V60_JMP(0x073712, sub_07424B);
L073713:
    V60_I(0x073713, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), END_TIMER));
    V60_I(0x073714, "BNE 07424B", if (v60_ne()) return sub_07424B());
    V60_I(0x073715, "TEST.B 108[r20]", v60_test8(mox_read8(own(OBJ_VITALITY))));
    V60_B(0x073716, BNE, L072A18);
    V60_I(0x073717, "TEST1 #6, 112[r20]", v60_test1(own(OBJ_ACTION), ARG_REVERSE));
    V60_B(0x073718, BNE, L073721);
    V60_I(0x073719, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x07371A, "MOV.W r0, 70[r20]", mox_write32(own(OBJ_VEL_X), cpu.r[0]));
    V60_I(0x07371B, "MOV.B #0xFF, 114[r20]", mox_write8(own(OBJ_CLASS), CLASS_NONE));
    V60_I(0x07371C, "MOV.B #3, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), HIT_SLIDE_HEAVY_FRAME));
    V60_I(0x07371D, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x07371E, "MOV.B #35, 61[r20]", mox_write8(own(OBJ_STATE), STATE_HEAVY_HIT));
    V60_I(0x07371F, "MOV.W #0x075B90, 52[r20]", mox_write32(own(OBJ_ANIM), ANIM_HEAVY_HIT));
    V60_JMP(0x073720, sub_073A13);
L073721:
    V60_I(0x073721, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), ORIENT_FLIP));
    V60_CALL(0x073722, 0x073723, sub_073882);
    V60_JMP(0x073723, sub_073A65);
}

}  // namespace enemies
