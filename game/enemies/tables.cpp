// The enemy engine's state and request tables: one run of 104 branch slots
// of 3 bytes from 0x0749AC to 0x074AE3, the state s at 0x0749AF + 3 s
// (states -1 to 55) and the request r at 0x074A54 + 3 r (requests 0 to 47,
// request 0 being state 55's slot). Each slot is an entry of its own that
// ticks its branch and goes on at its target without a push: a routine's
// entry or an entry of the state routine 0x0728C6-0x074A72. The slots whose
// handler code follows in their own routine (states 22, 29, 33, 38, 40-44,
// 47, 48 and 51) are written with that code (defeat.cpp, airborne.cpp).
// slots.txt lists all 104 with their targets. A target without translated
// code yet ends the run there, naming it: a routine's placeholder or a label
// of the state routine's block whose code is still to come.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

V60_EXTERN(sub_072F58);
V60_EXTERN(sub_07312C);
V60_EXTERN(sub_0732D3);
V60_EXTERN(sub_0732F0);
V60_EXTERN(sub_07331F);
V60_EXTERN(sub_073340);
V60_EXTERN(sub_073363);
V60_EXTERN(sub_0733B6);
V60_EXTERN(sub_07348D);
V60_EXTERN(sub_0734AE);
V60_EXTERN(sub_0734DB);
V60_EXTERN(sub_0734FF);
V60_EXTERN(sub_07351E);
V60_EXTERN(sub_073530);
V60_EXTERN(sub_073555);
V60_EXTERN(sub_07357A);
V60_EXTERN(sub_07359D);
V60_EXTERN(sub_0735C1);
V60_EXTERN(sub_0735E5);
V60_EXTERN(sub_0735FD);
V60_EXTERN(sub_073745);
V60_EXTERN(sub_0737CC);
V60_EXTERN(sub_073829);
V60_EXTERN(sub_073848);
V60_EXTERN(sub_073861);
V60_EXTERN(sub_073870);
V60_EXTERN(sub_073876);
V60_EXTERN(sub_073882);
V60_EXTERN(sub_0738EB);
V60_EXTERN(sub_073905);
V60_EXTERN(sub_073947);
V60_EXTERN(sub_073A13);
V60_EXTERN(sub_073A4E);
V60_EXTERN(sub_073A65);
V60_EXTERN(sub_073AFB);
V60_EXTERN(sub_073B0B);
V60_EXTERN(sub_073B1C);
V60_EXTERN(sub_073B2D);
V60_EXTERN(sub_073B43);
V60_EXTERN(sub_073D54);
V60_EXTERN(sub_073EE1);
V60_EXTERN(sub_073F1A);
V60_EXTERN(sub_073F30);
V60_EXTERN(sub_073FB8);

using namespace enemies;

// State -1: the state routine's handler at 07363E.
V60_ENTRY(sub_0749AC) { V60_I(0x0749AC, "BR 07363E", state_block(0x07363E)); }
// State 0: the state routine's handler at 072AD0.
V60_ENTRY(sub_0749AF) { V60_I(0x0749AF, "BR 072AD0", state_block(0x072AD0)); }
// State 1: the state routine's handler at 072B4B.
V60_ENTRY(sub_0749B2) { V60_I(0x0749B2, "BR 072B4B", state_block(0x072B4B)); }
// State 2: the state routine's handler at 07308D.
V60_ENTRY(sub_0749B5) { V60_I(0x0749B5, "BR 07308D", state_block(0x07308D)); }
// State 3: the state routine's handler at 073E89.
V60_ENTRY(sub_0749B8) { V60_I(0x0749B8, "BR 073E89", state_block(0x073E89)); }
// State 4: the state routine's handler at 073195.
V60_ENTRY(sub_0749BB) { V60_I(0x0749BB, "BR 073195", state_block(0x073195)); }
// State 5: the state routine's handler at 07318A.
V60_ENTRY(sub_0749BE) { V60_I(0x0749BE, "BR 07318A", state_block(0x07318A)); }
// State 6: the state routine's handler at 07310B.
V60_ENTRY(sub_0749C1) { V60_I(0x0749C1, "BR 07310B", state_block(0x07310B)); }
// State 7: the state routine's handler at 073195.
V60_ENTRY(sub_0749C4) { V60_I(0x0749C4, "BR 073195", state_block(0x073195)); }
// State 8: the state routine's handler at 07318A.
V60_ENTRY(sub_0749C7) { V60_I(0x0749C7, "BR 07318A", state_block(0x07318A)); }
// State 9: the state routine's handler at 0733E3.
V60_ENTRY(sub_0749CA) { V60_I(0x0749CA, "BR 0733E3", state_block(0x0733E3)); }
// State 10: on in sub_0733B6.
V60_ENTRY(sub_0749CD) { V60_JMP(0x0749CD, sub_0733B6); }
// State 11: on in sub_0733B6.
V60_ENTRY(sub_0749D0) { V60_JMP(0x0749D0, sub_0733B6); }
// State 12: the state routine's handler at 0733CD.
V60_ENTRY(sub_0749D3) { V60_I(0x0749D3, "BR 0733CD", state_block(0x0733CD)); }
// State 13: the state routine's handler at 0733CD.
V60_ENTRY(sub_0749D6) { V60_I(0x0749D6, "BR 0733CD", state_block(0x0733CD)); }
// State 14: the state routine's handler at 0733E9.
V60_ENTRY(sub_0749D9) { V60_I(0x0749D9, "BR 0733E9", state_block(0x0733E9)); }
// State 15: the state routine's handler at 07345D.
V60_ENTRY(sub_0749DC) { V60_I(0x0749DC, "BR 07345D", state_block(0x07345D)); }
// State 16: the state routine's handler at 0733E3.
V60_ENTRY(sub_0749DF) { V60_I(0x0749DF, "BR 0733E3", state_block(0x0733E3)); }
// State 17: the state routine's handler at 0733E3.
V60_ENTRY(sub_0749E2) { V60_I(0x0749E2, "BR 0733E3", state_block(0x0733E3)); }
// State 18: the state routine's handler at 0733E3.
V60_ENTRY(sub_0749E5) { V60_I(0x0749E5, "BR 0733E3", state_block(0x0733E3)); }
// State 19: the state routine's handler at 0733E3.
V60_ENTRY(sub_0749E8) { V60_I(0x0749E8, "BR 0733E3", state_block(0x0733E3)); }
// State 20: the state routine's handler at 0733E3.
V60_ENTRY(sub_0749EB) { V60_I(0x0749EB, "BR 0733E3", state_block(0x0733E3)); }
// State 21: the state routine's handler at 0733E3.
V60_ENTRY(sub_0749EE) { V60_I(0x0749EE, "BR 0733E3", state_block(0x0733E3)); }
// State 23: the state routine's handler at 073474.
V60_ENTRY(sub_0749F4) { V60_I(0x0749F4, "BR 073474", state_block(0x073474)); }
// State 24: the state routine's handler at 0736ED.
V60_ENTRY(sub_0749F7) { V60_I(0x0749F7, "BR 0736ED", state_block(0x0736ED)); }
// State 25: the state routine's handler at 0736ED.
V60_ENTRY(sub_0749FA) { V60_I(0x0749FA, "BR 0736ED", state_block(0x0736ED)); }
// State 26: the state routine's handler at 0736ED.
V60_ENTRY(sub_0749FD) { V60_I(0x0749FD, "BR 0736ED", state_block(0x0736ED)); }
// State 27: the state routine's handler at 073704.
V60_ENTRY(sub_074A00) { V60_I(0x074A00, "BR 073704", state_block(0x073704)); }
// State 28: the state routine's handler at 0736F3.
V60_ENTRY(sub_074A03) { V60_I(0x074A03, "BR 0736F3", state_block(0x0736F3)); }
// State 30: the state routine's handler at 0736ED.
V60_ENTRY(sub_074A09) { V60_I(0x074A09, "BR 0736ED", state_block(0x0736ED)); }
// State 31: the state routine's handler at 0736ED.
V60_ENTRY(sub_074A0C) { V60_I(0x074A0C, "BR 0736ED", state_block(0x0736ED)); }
// State 32: the state routine's handler at 0736ED.
V60_ENTRY(sub_074A0F) { V60_I(0x074A0F, "BR 0736ED", state_block(0x0736ED)); }
// State 34: the state routine's handler at 0736ED.
V60_ENTRY(sub_074A15) { V60_I(0x074A15, "BR 0736ED", state_block(0x0736ED)); }
// State 35: on in sub_073A13.
V60_ENTRY(sub_074A18) { V60_JMP(0x074A18, sub_073A13); }
// State 36: the state routine's handler at 0736ED.
V60_ENTRY(sub_074A1B) { V60_I(0x074A1B, "BR 0736ED", state_block(0x0736ED)); }
// State 37: on in sub_073A65.
V60_ENTRY(sub_074A1E) { V60_JMP(0x074A1E, sub_073A65); }
// State 39: the state routine's handler at 0736F3.
V60_ENTRY(sub_074A24) { V60_I(0x074A24, "BR 0736F3", state_block(0x0736F3)); }
// State 45: on in sub_073A4E.
V60_ENTRY(sub_074A36) { V60_JMP(0x074A36, sub_073A4E); }
// State 46: on in sub_073A4E.
V60_ENTRY(sub_074A39) { V60_JMP(0x074A39, sub_073A4E); }
// State 49: on in sub_073A65.
V60_ENTRY(sub_074A42) { V60_JMP(0x074A42, sub_073A65); }
// State 50: on in sub_073F1A.
V60_ENTRY(sub_074A45) { V60_JMP(0x074A45, sub_073F1A); }
// State 52: the state routine's handler at 072A6A.
V60_ENTRY(sub_074A4B) { V60_I(0x074A4B, "BR 072A6A", state_block(0x072A6A)); }
// State 53: on in sub_073EE1.
V60_ENTRY(sub_074A4E) { V60_JMP(0x074A4E, sub_073EE1); }
// State 54: on in sub_073A65.
V60_ENTRY(sub_074A51) { V60_JMP(0x074A51, sub_073A65); }
// State 55 and request 0: on in sub_073947.
V60_ENTRY(sub_074A54) { V60_JMP(0x074A54, sub_073947); }
// Request 1: on in sub_07348D.
V60_ENTRY(sub_074A57) { V60_JMP(0x074A57, sub_07348D); }
// Request 2: on in sub_0734AE.
V60_ENTRY(sub_074A5A) { V60_JMP(0x074A5A, sub_0734AE); }
// Request 3: on in sub_0734DB.
V60_ENTRY(sub_074A5D) { V60_JMP(0x074A5D, sub_0734DB); }
// Request 4: on in sub_0734FF.
V60_ENTRY(sub_074A60) { V60_JMP(0x074A60, sub_0734FF); }
// Request 5: on in sub_07351E.
V60_ENTRY(sub_074A63) { V60_JMP(0x074A63, sub_07351E); }
// Request 6: on in sub_073745.
V60_ENTRY(sub_074A66) { V60_JMP(0x074A66, sub_073745); }
// Request 7: on in sub_073530.
V60_ENTRY(sub_074A69) { V60_JMP(0x074A69, sub_073530); }
// Request 8: on in sub_073555.
V60_ENTRY(sub_074A6C) { V60_JMP(0x074A6C, sub_073555); }
// Request 9: on in sub_07357A.
V60_ENTRY(sub_074A6F) { V60_JMP(0x074A6F, sub_07357A); }
// Request 10: on in sub_0737CC.
V60_ENTRY(sub_074A72) { V60_JMP(0x074A72, sub_0737CC); }
// Request 11: on in sub_07359D.
V60_ENTRY(sub_074A75) { V60_JMP(0x074A75, sub_07359D); }
// Request 12: on in sub_073829.
V60_ENTRY(sub_074A78) { V60_JMP(0x074A78, sub_073829); }
// Request 13: on in sub_0735C1.
V60_ENTRY(sub_074A7B) { V60_JMP(0x074A7B, sub_0735C1); }
// Request 14: on in sub_073882.
V60_ENTRY(sub_074A7E) { V60_JMP(0x074A7E, sub_073882); }
// Request 15: on in sub_073848.
V60_ENTRY(sub_074A81) { V60_JMP(0x074A81, sub_073848); }
// Request 16: on in sub_073905.
V60_ENTRY(sub_074A84) { V60_JMP(0x074A84, sub_073905); }
// Request 17: on in sub_0738EB.
V60_ENTRY(sub_074A87) { V60_JMP(0x074A87, sub_0738EB); }
// Request 18: on in sub_073FB8.
V60_ENTRY(sub_074A8A) { V60_JMP(0x074A8A, sub_073FB8); }
// Request 19: on in sub_073AFB.
V60_ENTRY(sub_074A8D) { V60_JMP(0x074A8D, sub_073AFB); }
// Request 20: on in sub_073B0B.
V60_ENTRY(sub_074A90) { V60_JMP(0x074A90, sub_073B0B); }
// Request 21: on in sub_073B2D.
V60_ENTRY(sub_074A93) { V60_JMP(0x074A93, sub_073B2D); }
// Request 22: on in sub_073B43.
V60_ENTRY(sub_074A96) { V60_JMP(0x074A96, sub_073B43); }
// Request 23: on in sub_073B43.
V60_ENTRY(sub_074A99) { V60_JMP(0x074A99, sub_073B43); }
// Request 24: on in sub_073B1C.
V60_ENTRY(sub_074A9C) { V60_JMP(0x074A9C, sub_073B1C); }
// Request 25: on in sub_073D54.
V60_ENTRY(sub_074A9F) { V60_JMP(0x074A9F, sub_073D54); }
// Request 26: on in sub_0735FD.
V60_ENTRY(sub_074AA2) { V60_JMP(0x074AA2, sub_0735FD); }
// Request 27: on in sub_0735E5.
V60_ENTRY(sub_074AA5) { V60_JMP(0x074AA5, sub_0735E5); }
// Request 28: on in sub_073861.
V60_ENTRY(sub_074AA8) { V60_JMP(0x074AA8, sub_073861); }
// Request 29: on in sub_0737CC.
V60_ENTRY(sub_074AAB) { V60_JMP(0x074AAB, sub_0737CC); }
// Request 30: on in sub_073861.
V60_ENTRY(sub_074AAE) { V60_JMP(0x074AAE, sub_073861); }
// Request 31: on in sub_0734FF.
V60_ENTRY(sub_074AB1) { V60_JMP(0x074AB1, sub_0734FF); }
// Request 32: on in sub_073876.
V60_ENTRY(sub_074AB4) { V60_JMP(0x074AB4, sub_073876); }
// Request 33: on in sub_073F30.
V60_ENTRY(sub_074AB7) { V60_JMP(0x074AB7, sub_073F30); }
// Request 34 (attack choice -3): on in sub_073870.
V60_ENTRY(sub_074ABA) { V60_JMP(0x074ABA, sub_073870); }
// Request 35 (attack choice -2): on in sub_072F58.
V60_ENTRY(sub_074ABD) { V60_JMP(0x074ABD, sub_072F58); }
// Request 36 (attack choice -1): on in sub_07312C.
V60_ENTRY(sub_074AC0) { V60_JMP(0x074AC0, sub_07312C); }
// Request 37 (attack choice 0): on in sub_0732F0.
V60_ENTRY(sub_074AC3) { V60_JMP(0x074AC3, sub_0732F0); }
// Request 38 (attack choice 1): on in sub_07331F.
V60_ENTRY(sub_074AC6) { V60_JMP(0x074AC6, sub_07331F); }
// Request 39 (attack choice 2): on in sub_0732D3.
V60_ENTRY(sub_074AC9) { V60_JMP(0x074AC9, sub_0732D3); }
// Request 40 (attack choice 3): on in sub_073340.
V60_ENTRY(sub_074ACC) { V60_JMP(0x074ACC, sub_073340); }
// Request 41: on in sub_073340.
V60_ENTRY(sub_074ACF) { V60_JMP(0x074ACF, sub_073340); }
// Request 42: on in sub_073363.
V60_ENTRY(sub_074AD2) { V60_JMP(0x074AD2, sub_073363); }
// Request 43 (random attack 0): on in sub_0732F0.
V60_ENTRY(sub_074AD5) { V60_JMP(0x074AD5, sub_0732F0); }
// Request 44 (random attack 1): on in sub_073340.
V60_ENTRY(sub_074AD8) { V60_JMP(0x074AD8, sub_073340); }
// Request 45 (random attack 2): on in sub_073363.
V60_ENTRY(sub_074ADB) { V60_JMP(0x074ADB, sub_073363); }
// Request 46 (random attack 3): on in sub_07312C.
V60_ENTRY(sub_074ADE) { V60_JMP(0x074ADE, sub_07312C); }
// Request 47, which nothing posts: the last slot of the run; control would
// run on into enemy_spawn_param_table behind it, so the run ends there.
V60_ENTRY(sub_074AE1) { V60_I(0x074AE1, "BR 074AE4", v60_unknown_jump(SPAWN_PARAM_TABLE, LAST_SLOT)); }
