// Sine and cosine of a 2048-to-the-turn angle from sine_table, whose 257
// entries (two signed halfwords: sine, cosine) cover one eighth of a turn;
// the other eighths swap and negate them. 16384 stands for 1.
#include <utility>

#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

V60_EXTERN(sub_131B3E);
V60_EXTERN(sub_131B59);

namespace {

// r1 = 512 - (r1 & 0x1FF).
void mirrored_angle(uint32_t pc) {
    V60_I(pc, "AND.W #0x1FF, r1", v60_and32_r(cpu.r[1], 0x1FF));
    V60_I(pc + 1, "NEG.W r1, r1", v60_neg32_r(cpu.r[1], cpu.r[1]));
    V60_I(pc + 2, "ADD.W #512, r1", v60_add32_r(cpu.r[1], 512));
}

}  // namespace

// r1, r0 for an angle r1 of 0-512 within a quarter turn from the table r10:
// entry r1 as it stands up to 256, above it entry 512 - r1 with its two
// halves swapped. r10 ends at the entry's second halfword.
V60_ENTRY(sub_131B3E) {
    V60_I(0x131B3E, "CMP.H #257, r1", v60_cmp16(cpu.r[1], 257));
    V60_B(0x131B3F, BNL, L131B41);
    V60_JMP(0x131B40, sub_131B59);
L131B41:
    V60_I(0x131B41, "NEG.W r1, r1", v60_neg32_r(cpu.r[1], cpu.r[1]));
    V60_I(0x131B42, "ADD.W #512, r1", v60_add32_r(cpu.r[1], 512));
    V60_CALL(0x131B43, 0x131B44, sub_131B59);
    V60_I(0x131B44, "XCH.W r0, r1", std::swap(cpu.r[0], cpu.r[1]));
    V60_RET(0x131B45);
}

// r1 = the first and r0 the second signed halfword of entry (r1 & 0x1FF) of
// the 4-byte table at r10; r10 ends at the entry's second halfword.
V60_ENTRY(sub_131B59) {
    V60_I(0x131B59, "AND.W #0x1FF, r1", v60_and32_r(cpu.r[1], 0x1FF));
    V60_I(0x131B5A, "SHL.W #2, r1", v60_shl32_r(cpu.r[1], 2));
    V60_I(0x131B5B, "ADD.W r1, r10", v60_add32_r(cpu.r[10], cpu.r[1]));
    V60_I(0x131B5C, "MOVS.HW [r10+], r1", cpu.r[1] = v60_sx16(mox_read16(v60_post(10, 2))));
    V60_I(0x131B5D, "MOVS.HW [r10], r0", cpu.r[0] = v60_sx16(mox_read16(cpu.r[10])));
    V60_RET(0x131B5E);
}

// r1 = sine and r0 = cosine of the angle r1 (bits 9-10 the quadrant, bits
// 0-8 the angle within it); r10 ends inside sine_table.
V60_ENTRY(sub_131BC0) {
    V60_I(0x131BC0, "MOV.W #0x131C46, r10", cpu.r[10] = SINE_TABLE);
    V60_I(0x131BC1, "TEST1 #10, r1", v60_test1_r(cpu.r[1], 10));
    V60_B(0x131BC2, BNE, L131BCD);
    V60_I(0x131BC3, "TEST1 #9, r1", v60_test1_r(cpu.r[1], 9));
    V60_B(0x131BC4, BNE, L131BC7);
    V60_I(0x131BC5, "AND.W #0x1FF, r1", v60_and32_r(cpu.r[1], 0x1FF));
    V60_JMP(0x131BC6, sub_131B3E);
L131BC7:
    mirrored_angle(0x131BC7);
    V60_CALL(0x131BCA, 0x131BCB, sub_131B3E);
    V60_I(0x131BCB, "NEG.W r0, r0", v60_neg32_r(cpu.r[0], cpu.r[0]));
    V60_RET(0x131BCC);
L131BCD:
    V60_I(0x131BCD, "TEST1 #9, r1", v60_test1_r(cpu.r[1], 9));
    V60_B(0x131BCE, BNE, L131BD4);
    V60_I(0x131BCF, "AND.W #0x1FF, r1", v60_and32_r(cpu.r[1], 0x1FF));
    V60_CALL(0x131BD0, 0x131BD1, sub_131B3E);
    V60_I(0x131BD1, "NEG.W r0, r0", v60_neg32_r(cpu.r[0], cpu.r[0]));
    V60_I(0x131BD2, "NEG.W r1, r1", v60_neg32_r(cpu.r[1], cpu.r[1]));
    V60_RET(0x131BD3);
L131BD4:
    mirrored_angle(0x131BD4);
    V60_CALL(0x131BD7, 0x131BD8, sub_131B3E);
    V60_I(0x131BD8, "NEG.W r1, r1", v60_neg32_r(cpu.r[1], cpu.r[1]));
    V60_RET(0x131BD9);
}
