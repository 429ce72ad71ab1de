// The worked example of game/README.md: a synthetic routine written for the
// guide and its test; it is no part of the game.
//
// sub_0A1000 appends the code in r0.b to a 16-entry ring at 0x20C000 (+0 read
// index, +1 write index, +2..+17 codes). Carry set: appended; carry clear: the
// ring is full (the next write index equals the read index). Keeps r1; leaves
// the next write index in r2.
//
//   0A1000  PUSH    r1
//   0A1002  MOVZ.BW 0x4001[r25], r1      r1 = write index
//   0A1007  CALL    sub_0A1040           r2 = (r1 + 1) AND 15
//   0A100C  CMP.B   0x4000[r25], r2      next index - read index
//   0A1011  BNE     0A1018
//   0A1013  CMP.W   r25, r31             full: carry clear
//   0A1015  POP     r1
//   0A1017  RET
//   0A1018  MOV.B   r0, 0x4002[r25](r1)  ring[write index] = code
//   0A101E  MOV.B   r2, 0x4001[r25]      write index = next
//   0A1023  CMP.W   r31, r25             appended: carry set
//   0A1025  POP     r1
//   0A1027  RET
#include "runtime/kit.h"

V60_EXTERN(sub_0A1040);

V60_ENTRY(sub_0A1000) {
    V60_I(0x0A1000, "PUSH r1", v60_push(cpu.r[1]));
    V60_I(0x0A1002, "MOVZ.BW 0x4001[r25], r1", cpu.r[1] = mox_read8(cpu.r[25] + 0x4001));
    V60_CALL(0x0A1007, 0x0A100C, sub_0A1040);
    V60_I(0x0A100C, "CMP.B 0x4000[r25], r2", v60_cmp8(cpu.r[2], mox_read8(cpu.r[25] + 0x4000)));
    V60_B(0x0A1011, BNE, L0A1018);
    V60_I(0x0A1013, "CMP.W r25, r31", v60_answer_carry(false));
    V60_I(0x0A1015, "POP r1", cpu.r[1] = v60_pop());
    V60_RET(0x0A1017);
L0A1018:
    V60_I(0x0A1018, "MOV.B r0, 0x4002[r25](r1)", mox_write8(cpu.r[25] + 0x4002 + cpu.r[1], uint8_t(cpu.r[0])));
    V60_I(0x0A101E, "MOV.B r2, 0x4001[r25]", mox_write8(cpu.r[25] + 0x4001, uint8_t(cpu.r[2])));
    V60_I(0x0A1023, "CMP.W r31, r25", v60_answer_carry(true));
    V60_I(0x0A1025, "POP r1", cpu.r[1] = v60_pop());
    V60_RET(0x0A1027);
}
