// The self test's working routines: the three pattern tests of a RAM area,
// the ROM checksum and the progress text that the pattern tests toggle after
// every pass.
//
// A pattern test fills its area with a moving pattern, reads it back and
// XORs the expected and the read value of every mismatch into its error
// word (so two equal mismatches cancel), pass after pass, until the start
// pattern has gone once round. The pattern rotates after every element by a
// count that grows with the number of low zero bits of the next element's
// address. The routines take their return address off the stack at once,
// since the area under test may hold the stack, and end with a jump through
// it.
#include "game/test_mode/test_mode.h"
#include "runtime/kit.h"

using namespace test_mode;

V60_EXTERN(sub_138F03);

namespace {

// The three pattern tests share their code but for the element's width and
// the rotation count's address bits.
enum class pattern_kind {
    halfwords_two_bits,    // video and sprite RAM: 2 address bits a step, counts 1-9
    halfwords_three_bits,  // palette and work RAM: 3 address bits a step, counts 1-6
    bytes_three_bits,      // shared RAM: bytes, 3 address bits a step, counts 1-6
};

// The rotation count of the next element's address (r12): its copy in r5
// shifted left step by step, r6 counted down from the largest count while
// the shifted copy is not 0; then p (r3) rotated by r6. Eight instructions.
void rotate_by_address(uint32_t pc, pattern_kind kind) {
    V60_I(pc, "MOV.W r12, r5", cpu.r[5] = cpu.r[12]);
    if (kind == pattern_kind::halfwords_two_bits) {
        V60_I(pc + 1, "MOV.W #9, r6", cpu.r[6] = 9);
        V60_I(pc + 2, "SHL.W #15, r5", v60_shl32_r(cpu.r[5], 15));
    } else if (kind == pattern_kind::halfwords_three_bits) {
        V60_I(pc + 1, "MOV.W #6, r6", cpu.r[6] = 6);
        V60_I(pc + 2, "TEST.H r5", v60_test16(cpu.r[5]));
    } else {
        V60_I(pc + 1, "MOV.W #6, r6", cpu.r[6] = 6);
        V60_I(pc + 2, "SHL.H #1, r5", v60_shl16_r(cpu.r[5], 1));
    }
    for (;;) {
        V60_I(pc + 3, "BE rotate", {});
        if (v60_e()) break;
        V60_I(pc + 4, "SUB.W #1, r6", v60_sub32_r(cpu.r[6], 1));
        if (kind == pattern_kind::halfwords_two_bits)
            V60_I(pc + 5, "SHL.W #2, r5", v60_shl32_r(cpu.r[5], 2));
        else
            V60_I(pc + 5, "SHL.H #3, r5", v60_shl16_r(cpu.r[5], 3));
        V60_I(pc + 6, "BR count", {});
    }
    if (kind == pattern_kind::bytes_three_bits)
        V60_I(pc + 7, "ROT.B r6, r3", v60_rot8_r(cpu.r[3], int32_t(v60_sx8(cpu.r[6]))));
    else
        V60_I(pc + 7, "ROT.H r6, r3", v60_rot16_r(cpu.r[3], int32_t(v60_sx8(cpu.r[6]))));
}

// The passes of a pattern test, from pc on, after its set-up (r11 the
// return address, r1 the element count, r2 the start pattern, the error
// word in r0 cleared): fill, verify, the progress text, the start pattern
// rotated by one; the last pass is the one whose rotation carries a 1 out.
// Ends with the jump through r11, which returns to the caller.
void pattern_passes(uint32_t pc, pattern_kind kind) {
    const bool bytes = kind == pattern_kind::bytes_three_bits;
    for (;;) {
        // Fill.
        V60_I(pc, "MOV.W r10, r12", cpu.r[12] = cpu.r[10]);
        if (bytes)
            V60_I(pc + 1, "MOV.B r2, r3", v60_set8(cpu.r[3], cpu.r[2]));
        else
            V60_I(pc + 1, "MOV.H r2, r3", v60_set16(cpu.r[3], cpu.r[2]));
        V60_I(pc + 2, "MOV.W r1, r4", cpu.r[4] = cpu.r[1]);
        for (;;) {
            if (bytes)
                V60_I(pc + 3, "MOV.B r3, [r12+]", mox_write8(v60_post(12, 1), uint8_t(cpu.r[3])));
            else
                V60_I(pc + 3, "MOV.H r3, [r12+]", mox_write16(v60_post(12, 2), uint16_t(cpu.r[3])));
            rotate_by_address(pc + 4, kind);
            V60_I(pc + 12, "SUB.W #1, r4", v60_sub32_r(cpu.r[4], 1));
            V60_I(pc + 13, "BNE fill", {});
            if (v60_e()) break;
        }
        // Verify: every mismatch XORs the pattern and the value read again
        // into the error word.
        V60_I(pc + 14, "MOV.W r10, r12", cpu.r[12] = cpu.r[10]);
        if (bytes)
            V60_I(pc + 15, "MOV.B r2, r3", v60_set8(cpu.r[3], cpu.r[2]));
        else
            V60_I(pc + 15, "MOV.H r2, r3", v60_set16(cpu.r[3], cpu.r[2]));
        V60_I(pc + 16, "MOV.W r1, r4", cpu.r[4] = cpu.r[1]);
        for (;;) {
            if (bytes)
                V60_I(pc + 17, "CMP.B r3, [r12+]", v60_cmp8(mox_read8(v60_post(12, 1)), cpu.r[3]));
            else
                V60_I(pc + 17, "CMP.H r3, [r12+]", v60_cmp16(mox_read16(v60_post(12, 2)), cpu.r[3]));
            V60_I(pc + 18, "BE matched", {});
            if (v60_ne()) {
                if (bytes) {
                    V60_I(pc + 19, "XOR.B r3, r0", v60_xor8_r(cpu.r[0], cpu.r[3]));
                    V60_I(pc + 20, "XOR.B -1[r12], r0", v60_xor8_r(cpu.r[0], mox_read8(cpu.r[12] - 1)));
                } else {
                    V60_I(pc + 19, "XOR.H r3, r0", v60_xor16_r(cpu.r[0], cpu.r[3]));
                    V60_I(pc + 20, "XOR.H -2[r12], r0", v60_xor16_r(cpu.r[0], mox_read16(cpu.r[12] - 2)));
                }
            }
            rotate_by_address(pc + 21, kind);
            V60_I(pc + 29, "SUB.W #1, r4", v60_sub32_r(cpu.r[4], 1));
            V60_I(pc + 30, "BNE verify", {});
            if (v60_e()) break;
        }
        V60_CALL(pc + 31, pc + 32, sub_138F03);
        if (bytes)
            V60_I(pc + 32, "ROT.B #1, r2", v60_rot8_r(cpu.r[2], 1));
        else
            V60_I(pc + 32, "ROT.H #1, r2", v60_rot16_r(cpu.r[2], 1));
        V60_I(pc + 33, "BNC pass", {});
        if (v60_c()) break;
    }
    // Back to the caller right after its CALL, as a RET would.
    V60_I(pc + 34, "JMP [r11]", cpu.target = cpu.r[11]);
}

}  // namespace

// Pattern test of halfwords (palette RAM halves, work RAM): r10 the area, r0
// its size in bytes; the error bits in r0's low half. Start patterns 0x0101
// to 0x8080, the pattern rotated by 1-6 bits by the address's low zero bits
// in steps of three.
V60_ENTRY(sub_138C9E) {
    V60_I(0x138C9E, "POP r11", cpu.r[11] = v60_pop());
    V60_I(0x138C9F, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(0x138CA0, "SHL.W #-1, r1", v60_shl32_r(cpu.r[1], -1));
    V60_I(0x138CA1, "MOV.H #0x0101, r2", v60_set16(cpu.r[2], 0x0101));
    V60_I(0x138CA2, "MOV.H #0, r0", v60_set16(cpu.r[0], 0));
    pattern_passes(0x138CA3, pattern_kind::halfwords_three_bits);
}

// Pattern test of bytes (shared RAM): r10 the area, r0 its size; the error
// bits in r0's low byte. Start patterns 0x01 to 0x80, rotated by 1-6 bits
// by the address's low zero bits in steps of three.
V60_ENTRY(sub_138D39) {
    V60_I(0x138D39, "POP r11", cpu.r[11] = v60_pop());
    V60_I(0x138D3A, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(0x138D3B, "MOV.B #1, r2", v60_set8(cpu.r[2], 1));
    V60_I(0x138D3C, "MOV.B #0, r0", v60_set8(cpu.r[0], 0));
    pattern_passes(0x138D3D, pattern_kind::bytes_three_bits);
}

// Pattern test of halfwords (video and sprite RAM): r10 the area, r0 its size
// in bytes; the error bits in r0's low half. Start patterns 0x1111 to 0x8888,
// rotated by 1-9 bits by the address's low zero bits in steps of two.
V60_ENTRY(sub_138DD0) {
    V60_I(0x138DD0, "POP r11", cpu.r[11] = v60_pop());
    V60_I(0x138DD1, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(0x138DD2, "SHL.W #-1, r1", v60_shl32_r(cpu.r[1], -1));
    V60_I(0x138DD3, "MOV.H #0x1111, r2", v60_set16(cpu.r[2], 0x1111));
    V60_I(0x138DD4, "MOV.H #0, r0", v60_set16(cpu.r[0], 0));
    pattern_passes(0x138DD5, pattern_kind::halfwords_two_bits);
}

namespace {

// Eight steps of the checksum register r0: shifted left, the divisor in r2
// XORed in after a 1 went out. r1 counts them down to 0.
void checksum_shifts(uint32_t pc) {
    V60_I(pc, "MOV.W #8, r1", cpu.r[1] = 8);
    for (;;) {
        V60_I(pc + 1, "SHL.W #1, r0", v60_shl32_r(cpu.r[0], 1));
        V60_I(pc + 2, "BNC shifted", {});
        if (v60_c()) V60_I(pc + 3, "XOR.W r2, r0", v60_xor32_r(cpu.r[0], cpu.r[2]));
        V60_I(pc + 4, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
        V60_I(pc + 5, "BNE shift", {});
        if (v60_e()) break;
    }
}

}  // namespace

// ROM checksum: the bytes at r4 + step, r4 + 2 steps, ... (r3 - 3 of them,
// the step r6 + 1) after 0xDEBD and 0xEB, divided by x^16 + x^12 + x^5 + 1
// with no zero bits appended; the remainder in r0, r6 as it came.
V60_ENTRY(sub_138EC1) {
    V60_I(0x138EC1, "ADD.W #1, r6", v60_add32_r(cpu.r[6], 1));
    V60_I(0x138EC2, "MOV.W #0xDEBDEB00, r0", cpu.r[0] = 0xDEBDEB00);
    V60_I(0x138EC3, "SUB.W #3, r3", v60_sub32_r(cpu.r[3], 3));
    V60_I(0x138EC4, "MOV.W #0x10210000, r2", cpu.r[2] = 0x10210000);
L138EC5:
    V60_I(0x138EC5, "ADD.W r6, r4", v60_add32_r(cpu.r[4], cpu.r[6]));
    V60_I(0x138EC6, "MOV.B [r4], r0", v60_set8(cpu.r[0], mox_read8(cpu.r[4])));
    checksum_shifts(0x138EC7);
    V60_I(0x138ECD, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x138ECE, BNE, L138EC5);
    // The last byte into the remainder.
    checksum_shifts(0x138ECF);
    V60_I(0x138ED5, "SHL.W #-16, r0", v60_shl32_r(cpu.r[0], -16));
    V60_I(0x138ED6, "SUB.W #1, r6", v60_sub32_r(cpu.r[6], 1));
    V60_RET(0x138ED7);
}

// Progress text toggle: the characters of the busy text XORed into the cells
// from row 25, column 14, each cell's attribute byte set to 6; a second call
// takes the text away again.
V60_ENTRY(sub_138F03) {
    V60_I(0x138F03, "MOV.W #0x31FC9C, r27", cpu.r[27] = PROGRESS_TEXT_CELL);
    V60_I(0x138F04, "MOV.W #0x13A6A9, r28", cpu.r[28] = SELF_TEST_BUSY_TEXT);
L138F05:
    V60_I(0x138F05, "XOR.B [r28+], [r27+]", v60_xor8_mm(v60_post(27, 1), v60_post(28, 1)));
    V60_I(0x138F06, "MOV.B #6, [r27+]", mox_write8(v60_post(27, 1), 6));
    V60_I(0x138F07, "CMP.B #0, [r28]", v60_cmp8_m(cpu.r[28], 0));
    V60_B(0x138F08, BNE, L138F05);
    V60_RET(0x138F09);
}
