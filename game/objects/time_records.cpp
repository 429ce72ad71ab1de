// time_record arithmetic (5 bytes: seconds, minutes, hours, 16-bit days at
// +3): a sum with the day count capped at 9999, a difference that is 0 when
// negative, and the shortest and longest times kept in the bookkeeping block.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

namespace {

// The byte at r11 + at += the byte at r10 + at; at limit or more it loses
// limit and the byte above it gains 1.
void add_carried(uint32_t pc, uint32_t at, uint32_t limit) {
    V60_I(pc, "ADD.B at[r10], at[r11]", v60_add8_mm(cpu.r[11] + at, cpu.r[10] + at));
    V60_I(pc + 1, "CMP.B #limit, at[r11]", v60_cmp8_m(cpu.r[11] + at, limit));
    V60_I(pc + 2, "BL no_carry", if (v60_l()) return);
    V60_I(pc + 3, "SUB.B #limit, at[r11]", v60_sub8_m(cpu.r[11] + at, limit));
    V60_I(pc + 4, "ADD.B #1, at+1[r11]", v60_add8_m(cpu.r[11] + at + 1, 1));
}

// reg = the byte at r11 + at - the byte at r10 + at, less 1 when the field
// below (borrow) came out negative.
void subtract_field(uint32_t pc, unsigned reg, uint32_t at) {
    V60_I(pc, "MOV.B at[r11], r_reg", v60_set8(cpu.r[reg], mox_read8(cpu.r[11] + at)));
    V60_I(pc + 1, "SUB.B at[r10], r_reg", v60_sub8_r(cpu.r[reg], mox_read8(cpu.r[10] + at)));
}

// A field (register reg) below 0 as a signed byte gets + limit and the next
// field's register (low byte) one less.
void borrow(uint32_t pc, unsigned reg, uint32_t limit, unsigned next) {
    V60_I(pc, "TEST.B r_reg", v60_test8(cpu.r[reg]));
    V60_I(pc + 1, "BP no_borrow", if (v60_p()) return);
    V60_I(pc + 2, "ADD.B #limit, r_reg", v60_add8_r(cpu.r[reg], limit));
    V60_I(pc + 3, "SUB.B #1, r_next", v60_sub8_r(cpu.r[next], 1));
}

}  // namespace

// Adds the time at r10 to the time at r11 (seconds, minutes and hours carried
// once; an hour carry reaches only the day count's low byte; days held at 9999).
V60_ENTRY(sub_13193C) {
    add_carried(0x13193C, 0, 60);
    add_carried(0x131941, 1, 60);
    add_carried(0x131946, 2, 24);
    V60_I(0x13194B, "ADD.H 3[r10], 3[r11]", v60_add16_mm(cpu.r[11] + 3, cpu.r[10] + 3));
    V60_I(0x13194C, "CMP.H #9999, 3[r11]", v60_cmp16_m(cpu.r[11] + 3, 9999));
    V60_B(0x13194D, BL, L13194F);
    V60_I(0x13194E, "MOV.H #9999, 3[r11]", mox_write16(cpu.r[11] + 3, 9999));
L13194F:
    V60_RET(0x13194F);
}

// The time at r10 becomes (time at r11) - (time at r10), all 0 when the day
// count comes out negative; written days first. r10 and r11 are kept; r0-r3
// end as seconds, minutes, hours and days.
V60_ENTRY(sub_131994) {
    subtract_field(0x131994, 0, 0);
    subtract_field(0x131996, 1, 1);
    borrow(0x131998, 0, 60, 1);
    subtract_field(0x13199C, 2, 2);
    borrow(0x13199E, 1, 60, 2);
    V60_I(0x1319A2, "MOV.H 3[r11], r3", v60_set16(cpu.r[3], mox_read16(cpu.r[11] + 3)));
    V60_I(0x1319A3, "SUB.H 3[r10], r3", v60_sub16_r(cpu.r[3], mox_read16(cpu.r[10] + 3)));
    borrow(0x1319A4, 2, 24, 3);
    V60_I(0x1319A8, "TEST.H r3", v60_test16(cpu.r[3]));
    V60_B(0x1319A9, BP, L1319AE);
    V60_I(0x1319AA, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_I(0x1319AB, "MOV.W #0, r1", cpu.r[1] = 0);
    V60_I(0x1319AC, "MOV.W #0, r2", cpu.r[2] = 0);
    V60_I(0x1319AD, "MOV.W #0, r3", cpu.r[3] = 0);
L1319AE:
    V60_I(0x1319AE, "MOV.H r3, 3[r10]", mox_write16(cpu.r[10] + 3, uint16_t(cpu.r[3])));
    V60_I(0x1319AF, "MOV.B r2, 2[r10]", mox_write8(cpu.r[10] + 2, uint8_t(cpu.r[2])));
    V60_I(0x1319B0, "MOV.B r1, 1[r10]", mox_write8(cpu.r[10] + 1, uint8_t(cpu.r[1])));
    V60_I(0x1319B1, "MOV.B r0, [r10]", mox_write8(cpu.r[10], uint8_t(cpu.r[0])));
    V60_RET(0x1319B2);
}

// Keeps the shorter of the time at r10 and the shortest time at 0x701F28
// (hours, then minutes, then seconds, signed bytes; one long copied, days'
// low byte included); an empty kept time (seconds bit 7) is always replaced.
V60_ENTRY(sub_131A41) {
    V60_I(0x131A41, "TEST.B 0x701F28", v60_test8(mox_read8(SHORTEST_TIME)));
    V60_B(0x131A42, BN, L131A4C);
    V60_I(0x131A43, "CMP.B 0x701F2A, 2[r10]", v60_cmp8_mm(cpu.r[10] + 2, SHORTEST_TIME + 2));
    V60_B(0x131A44, BLT, L131A4C);
    V60_B(0x131A45, BGT, L131A4B);
    V60_I(0x131A46, "CMP.B 0x701F29, 1[r10]", v60_cmp8_mm(cpu.r[10] + 1, SHORTEST_TIME + 1));
    V60_B(0x131A47, BLT, L131A4C);
    V60_B(0x131A48, BGT, L131A4B);
    V60_I(0x131A49, "CMP.B 0x701F28, [r10]", v60_cmp8_mm(cpu.r[10], SHORTEST_TIME));
    V60_B(0x131A4A, BLT, L131A4C);
L131A4B:
    V60_RET(0x131A4B);
L131A4C:
    V60_I(0x131A4C, "MOV.W [r10], 0x701F28", v60_move32(SHORTEST_TIME, cpu.r[10]));
    V60_RET(0x131A4D);
}

// Keeps the longer of the time at r10 and the longest time at 0x701F22
// (compared and copied as sub_131A41 does).
V60_ENTRY(sub_131A6B) {
    V60_I(0x131A6B, "CMP.B 2[r10], 0x701F24", v60_cmp8_mm(LONGEST_TIME + 2, cpu.r[10] + 2));
    V60_B(0x131A6C, BLT, L131A74);
    V60_B(0x131A6D, BGT, L131A73);
    V60_I(0x131A6E, "CMP.B 1[r10], 0x701F23", v60_cmp8_mm(LONGEST_TIME + 1, cpu.r[10] + 1));
    V60_B(0x131A6F, BLT, L131A74);
    V60_B(0x131A70, BGT, L131A73);
    V60_I(0x131A71, "CMP.B [r10], 0x701F22", v60_cmp8_mm(LONGEST_TIME, cpu.r[10]));
    V60_B(0x131A72, BLT, L131A74);
L131A73:
    V60_RET(0x131A73);
L131A74:
    V60_I(0x131A74, "MOV.W [r10], 0x701F22", v60_move32(LONGEST_TIME, cpu.r[10]));
    V60_RET(0x131A75);
}
