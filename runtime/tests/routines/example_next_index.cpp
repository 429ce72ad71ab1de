// Helper of the guide's synthetic example (example.cpp): r2 = (r1 + 1) AND 15.
//
//   0A1040  MOV.W   r1, r2
//   0A1042  ADD.W   #1, r2
//   0A1045  AND.W   #15, r2
//   0A1048  RET
#include "runtime/kit.h"

V60_ENTRY(sub_0A1040) {
    V60_I(0x0A1040, "MOV.W r1, r2", cpu.r[2] = cpu.r[1]);
    V60_I(0x0A1042, "ADD.W #1, r2", v60_add32_r(cpu.r[2], 1));
    V60_I(0x0A1045, "AND.W #15, r2", v60_and32_r(cpu.r[2], 15));
    V60_RET(0x0A1048);
}
