// The two LZ decompressors. The background unpacker works through the queued
// job list one output byte per call, from the kernel's frame wait, keeping
// its place in unpack_resume_state; the synchronous unpacker decodes one
// stream at once.
//
// Background registers: r1 source, r2 destination, r3 control word (already
// shifted), r4 flags left, r28 the flag taken, r0 and r27 the token's values.
#include "runtime/kit.h"

namespace {

constexpr uint32_t JOB_LIST = 0x20B200;     // long: next job (low 24 bits), state in the top byte
constexpr uint32_t STATE = 0x20B203;        // 0 next job, 1 decoding tokens, 0xFF copying a match
constexpr uint32_t SOURCE_BASE = 0x20B204;
constexpr uint32_t SAVED_SOURCE = 0x20B208;
constexpr uint32_t SAVED_DESTINATION = 0x20B20C;
constexpr uint32_t SAVED_DISTANCE = 0x20B210;  // negative offset
constexpr uint32_t SAVED_CONTROL = 0x20B214;
constexpr uint32_t SAVED_FLAGS = 0x20B216;
constexpr uint32_t SAVED_LEFT = 0x20B217;      // match bytes left, 0 = 256
constexpr uint32_t VIDEO_RAM = 0x300000;

// One flag of the word format into r28 (Z set when it is 0): bit 0 of the
// control word; after its 16th flag the next control word is read at once.
void word_flag(uint32_t pc) {
    v60_tick(pc);  // MOV.W r3, r28
    cpu.r[28] = cpu.r[3];
    v60_tick(pc + 1);  // SHR.H #1, r3
    v60_set16(cpu.r[3], (cpu.r[3] & 0xFFFF) >> 1);
    v60_tick(pc + 2);  // SUB.B #1, r4
    v60_set8(cpu.r[4], v60_sub8(cpu.r[4], 1));
    v60_tick(pc + 3);  // BNE pc + 6
    if (cpu.z) {
        v60_tick(pc + 4);  // MOVZ.HW [r1+], r3
        cpu.r[3] = uint32_t(mox_read8(cpu.r[1])) | uint32_t(mox_read8(cpu.r[1] + 1)) << 8;
        cpu.r[1] += 2;
        v60_tick(pc + 5);  // MOV.B #16, r4
        v60_set8(cpu.r[4], 16);
    }
    v60_tick(pc + 6);  // AND.W #1, r28
    cpu.r[28] = v60_and32(cpu.r[28], 1);
}

// MOVZ.BW [r1+], reg
void source_byte(uint32_t pc, uint32_t &reg) {
    v60_tick(pc);
    reg = mox_read8(cpu.r[1]);
    cpu.r[1] += 1;
}

void save_tokens(uint32_t pc) {
    v60_tick(pc);  // MOV.H r3, saved control
    mox_write16(SAVED_CONTROL, uint16_t(cpu.r[3]));
    v60_tick(pc + 1);  // MOV.B r4, saved flags
    mox_write8(SAVED_FLAGS, uint8_t(cpu.r[4]));
    v60_tick(pc + 2);  // MOV.W r1, saved source
    mox_write32(SAVED_SOURCE, cpu.r[1]);
}

}  // namespace

// Background unpacker: at most one output byte of the queued jobs per call.
// A job (+0 source offset from unpack_source_base, bit 15 ends the list; +2
// destination in 1 KB units of video RAM) is one word-format stream.
V60_ENTRY(sub_130370) {
    v60_tick(0x130370);  // MOVZ.BW unpack_state, r0
    cpu.r[0] = mox_read8(STATE);
    v60_tick(0x130375);  // CMP.B #1, r0
    v60_cmp8(cpu.r[0], 1);
    v60_tick(0x130378);  // BE 1303B8: decoding
    if (cpu.z) goto L1303B8;
    v60_tick(0x13037A);  // TEST.B r0
    v60_test8(cpu.r[0]);
    v60_tick(0x13037C);  // BNE 130470: copying a match
    if (!cpu.z) goto L130470;
L13037E:
    // The next job.
    v60_tick(0x13037E);  // MOV.W unpack_job_list, r0
    cpu.r[0] = mox_read32(JOB_LIST) & 0xFFFFFF;
    v60_tick(0x130384);  // MOVS.HW [r0], r1
    cpu.r[1] = v60_sx16(mox_read16(cpu.r[0]));
    v60_test32(cpu.r[1]);
    v60_tick(0x130387);  // BP 130394
    if (cpu.s) {
        v60_tick(0x130389);  // MOV.W #0, unpack_job_list: the list is finished
        mox_write32(JOB_LIST, 0);
        V60_RET(0x130393);
    }
    v60_tick(0x130394);  // ADD.W unpack_source_base, r1
    cpu.r[1] = v60_add32(cpu.r[1], mox_read32(SOURCE_BASE));
    v60_tick(0x13039A);  // MOVZ.HW 2[r0], r2
    cpu.r[2] = mox_read16(cpu.r[0] + 2);
    v60_tick(0x13039E);  // SHL.W #10, r2
    cpu.r[2] <<= 10;
    v60_tick(0x1303A1);  // ADD.W #0x300000, r2
    cpu.r[2] = v60_add32(cpu.r[2], VIDEO_RAM);
    v60_tick(0x1303A7);  // ADD.W #4, r0
    cpu.r[0] = v60_add32(cpu.r[0], 4);
    v60_tick(0x1303AA);  // MOV.W r0, unpack_job_list (state 0)
    mox_write32(JOB_LIST, cpu.r[0]);
    v60_tick(0x1303AF);  // MOVZ.HW [r1+], r3: the first control word
    cpu.r[3] = uint32_t(mox_read8(cpu.r[1])) | uint32_t(mox_read8(cpu.r[1] + 1)) << 8;
    cpu.r[1] += 2;
    v60_tick(0x1303B2);  // MOV.B #16, r4
    cpu.r[4] = 16;
    v60_tick(0x1303B4);  // MOV.B #1, unpack_state
    mox_write8(STATE, 1);
    goto L1303C8;
L1303B8:
    v60_tick(0x1303B8);  // MOV.W saved source, r1
    cpu.r[1] = mox_read32(SAVED_SOURCE);
    v60_tick(0x1303BD);  // MOV.W saved destination, r2
    cpu.r[2] = mox_read32(SAVED_DESTINATION);
    v60_tick(0x1303C2);  // MOVZ.HW saved control, r3
    cpu.r[3] = mox_read16(SAVED_CONTROL);
    v60_tick(0x1303C5);  // MOVZ.BW saved flags, r4
    cpu.r[4] = mox_read8(SAVED_FLAGS);
L1303C8:
    // A token.
    word_flag(0x1303C8);
    v60_tick(0x1303CF);  // BE 1303E4: a match
    if (cpu.z) goto L1303E4;
    v60_tick(0x1303D1);  // MOV.B [r1+], [r2+]: a literal
    mox_write8(cpu.r[2], mox_read8(cpu.r[1]));
    cpu.r[1] += 1;
    cpu.r[2] += 1;
    save_tokens(0x1303D5);
    v60_tick(0x1303DE);  // MOV.W r2, saved destination
    mox_write32(SAVED_DESTINATION, cpu.r[2]);
    V60_RET(0x1303E3);
L1303E4:
    word_flag(0x1303E4);
    v60_tick(0x1303EB);  // BNE 130410: a long match
    if (!cpu.z) goto L130410;
    // Short match: two flags n (the first the high bit), a byte b: n + 2
    // bytes from 256 - b back (b = 0: 256 back).
    word_flag(0x1303ED);
    v60_tick(0x1303F4);  // MOV.W r28, r0
    cpu.r[0] = cpu.r[28];
    word_flag(0x1303F6);
    v60_tick(0x1303FD);  // ADD.W r0, r0
    cpu.r[0] = v60_add32(cpu.r[0], cpu.r[0]);
    v60_tick(0x1303FF);  // ADD.W r28, r0
    cpu.r[0] = v60_add32(cpu.r[0], cpu.r[28]);
    v60_tick(0x130401);  // ADD.W #2, r0: the length
    cpu.r[0] = v60_add32(cpu.r[0], 2);
    v60_tick(0x130404);  // MOV.B r0, match bytes left
    mox_write8(SAVED_LEFT, uint8_t(cpu.r[0]));
    source_byte(0x130409, cpu.r[0]);
    v60_tick(0x13040B);  // SUB.W #256, r0: the distance, -256 to -1
    cpu.r[0] = v60_sub32(cpu.r[0], 256);
    v60_tick(0x13040E);  // BR 130450
    goto L130450;
L130410:
    // Long match: b0, b1: 8192 - ((b1 >> 3) x 256 + b0) back, length from b1 & 7.
    source_byte(0x130410, cpu.r[0]);
    source_byte(0x130413, cpu.r[27]);
    v60_tick(0x130416);  // MOV.W r27, r28
    cpu.r[28] = cpu.r[27];
    v60_tick(0x130418);  // AND.W #7, r28: L
    cpu.r[28] = v60_and32(cpu.r[28], 7);
    v60_tick(0x13041B);  // SHR.W #3, r27
    cpu.r[27] >>= 3;
    v60_tick(0x13041E);  // SHL.W #8, r27
    cpu.r[27] <<= 8;
    v60_tick(0x130421);  // OR.W r27, r0
    cpu.r[0] = v60_or32(cpu.r[0], cpu.r[27]);
    v60_tick(0x130423);  // SUB.W #8192, r0: the negative distance
    cpu.r[0] = v60_sub32(cpu.r[0], 8192);
    v60_tick(0x130428);  // TEST.W r28
    v60_test32(cpu.r[28]);
    v60_tick(0x13042A);  // BE 130434: a count byte follows
    if (cpu.z) goto L130434;
    v60_tick(0x13042C);  // ADD.W #2, r28: 3 to 9
    cpu.r[28] = v60_add32(cpu.r[28], 2);
    v60_tick(0x13042F);  // BR 13044B
    goto L13044B;
L130434:
    source_byte(0x130434, cpu.r[28]);
    v60_tick(0x130437);  // TEST.W r28
    v60_test32(cpu.r[28]);
    v60_tick(0x130439);  // BE 13037E: the end of the stream, the next job
    if (cpu.z) goto L13037E;
    v60_tick(0x13043C);  // CMP.W #1, r28
    v60_cmp32(cpu.r[28], 1);
    v60_tick(0x13043F);  // BE 1303C8: nothing copied, the next token
    if (cpu.z) goto L1303C8;
    v60_tick(0x130441);  // ADD.W #1, r28: 3 to 256
    cpu.r[28] = v60_add32(cpu.r[28], 1);
L13044B:
    v60_tick(0x13044B);  // MOV.B r28, match bytes left (256 as 0)
    mox_write8(SAVED_LEFT, uint8_t(cpu.r[28]));
L130450:
    v60_tick(0x130450);  // MOV.W r0, saved distance
    mox_write32(SAVED_DISTANCE, cpu.r[0]);
    save_tokens(0x130455);
    v60_tick(0x130460);  // MOV.B #0xFF, unpack_state
    mox_write8(STATE, 0xFF);
    goto L130475;
L130470:
    v60_tick(0x130470);  // MOV.W saved destination, r2
    cpu.r[2] = mox_read32(SAVED_DESTINATION);
L130475:
    // One byte of the match.
    v60_tick(0x130475);  // MOV.W saved distance, r0
    cpu.r[0] = mox_read32(SAVED_DISTANCE);
    v60_tick(0x13047A);  // MOV.B [r2](r0), [r2+]
    mox_write8(cpu.r[2], mox_read8(cpu.r[2] + cpu.r[0]));
    cpu.r[2] += 1;
    v60_tick(0x13047F);  // SUB.B #1, match bytes left
    mox_write8(SAVED_LEFT, v60_sub8(mox_read8(SAVED_LEFT), 1));
    v60_tick(0x130484);  // BNE 13048E
    if (!cpu.z) goto L13048E;
    v60_tick(0x130486);  // MOV.B #1, unpack_state
    mox_write8(STATE, 1);
L13048E:
    v60_tick(0x13048E);  // MOV.W r2, saved destination
    mox_write32(SAVED_DESTINATION, cpu.r[2]);
    V60_RET(0x130493);
}

namespace {

// One flag of the byte format into the carry: bit 7 of the control byte in
// r0; a new control byte is read only when the last one's 8 flags are used.
void byte_flag(uint32_t pc) {
    v60_tick(pc);  // SUB.B #1, r1
    v60_set8(cpu.r[1], v60_sub8(cpu.r[1], 1));
    v60_tick(pc + 1);  // BNE pc + 5
    if (cpu.z) {
        v60_tick(pc + 2);  // MOVZ.BW [r10+], r0
        cpu.r[0] = mox_read8(cpu.r[10]);
        cpu.r[10] += 1;
        v60_tick(pc + 3);  // MOV.B #8, r1
        v60_set8(cpu.r[1], 8);
    }
    v60_tick(pc + 5);  // SHL.B #1, r0: the flag into the carry
    cpu.cy = (cpu.r[0] & 0x80) != 0;
    v60_set8(cpu.r[0], cpu.r[0] << 1);
}

// r2 bytes from r3 back (r3 negative) to [r11+].
void copy_back(uint32_t pc) {
    do {
        v60_tick(pc);  // MOV.B [r11](r3), [r11+]
        mox_write8(cpu.r[11], mox_read8(cpu.r[11] + cpu.r[3]));
        cpu.r[11] += 1;
        v60_tick(pc + 1);  // SUB.W #1, r2
        cpu.r[2] = v60_sub32(cpu.r[2], 1);
        v60_tick(pc + 2);  // BGT pc
    } while (v60_gt());
}

}  // namespace

// Synchronous unpacker of one byte-format stream from r10 to r11, up to its
// end token; r10 ends after the stream, r11 after the output.
V60_ENTRY(sub_130498) {
    v60_tick(0x130498);  // MOVZ.BW [r10+], r0: the first control byte
    cpu.r[0] = mox_read8(cpu.r[10]);
    cpu.r[10] += 1;
    v60_tick(0x13049B);  // MOV.W #9, r1
    cpu.r[1] = 9;
    for (;;) {
        byte_flag(0x13049D);
        v60_tick(0x1304A3);  // BNC 1304AC
        if (cpu.cy) {
            v60_tick(0x1304A5);  // MOV.B [r10+], [r11+]: a literal
            mox_write8(cpu.r[11], mox_read8(cpu.r[10]));
            cpu.r[10] += 1;
            cpu.r[11] += 1;
            v60_tick(0x1304A9);  // BR 13049D
            continue;
        }
        byte_flag(0x1304AC);
        v60_tick(0x1304B2);  // BC 1304D8: a long match
        if (!cpu.cy) {
            // Short match: two flags n, a byte b: n + 2 bytes from 256 - b back.
            byte_flag(0x1304B4);
            v60_tick(0x1304BA);  // ADDC.W #0, r2
            cpu.r[2] = cpu.cy;
            byte_flag(0x1304BC);
            v60_tick(0x1304C2);  // ADDC.W r2, r2
            cpu.r[2] = 2 * cpu.r[2] + cpu.cy;
            v60_tick(0x1304C4);  // ADD.W #2, r2
            cpu.r[2] = v60_add32(cpu.r[2], 2);
            v60_tick(0x1304C7);  // MOVZ.BW [r10+], r3
            cpu.r[3] = mox_read8(cpu.r[10]);
            cpu.r[10] += 1;
            v60_tick(0x1304CA);  // SUB.W #256, r3: -256 to -1 (b = 0: 256 back)
            cpu.r[3] = v60_sub32(cpu.r[3], 256);
            copy_back(0x1304CF);
            v60_tick(0x1304D4);  // BR 13049D
            continue;
        }
        // Long match: a little-endian halfword w, 8192 - (w >> 3) back, w & 7 the length.
        v60_tick(0x1304D8);  // MOVZ.HW [r10+], r3
        cpu.r[3] = uint32_t(mox_read8(cpu.r[10])) | uint32_t(mox_read8(cpu.r[10] + 1)) << 8;
        cpu.r[10] += 2;
        v60_tick(0x1304DB);  // MOV.W r3, r2
        cpu.r[2] = cpu.r[3];
        v60_tick(0x1304DD);  // AND.W #7, r2
        cpu.r[2] = v60_and32(cpu.r[2], 7);
        v60_tick(0x1304E0);  // SHR.W #3, r3
        cpu.r[3] >>= 3;
        v60_tick(0x1304E3);  // SUB.W #8192, r3
        cpu.r[3] = v60_sub32(cpu.r[3], 8192);
        v60_tick(0x1304E9);  // TEST.W r2
        v60_test32(cpu.r[2]);
        v60_tick(0x1304EB);  // BE 1304F3
        if (!cpu.z) {
            v60_tick(0x1304ED);  // ADD.W #2, r2
            cpu.r[2] = v60_add32(cpu.r[2], 2);
        } else {
            v60_tick(0x1304F3);  // MOVZ.BW [r10+], r2: the count byte
            cpu.r[2] = mox_read8(cpu.r[10]);
            cpu.r[10] += 1;
            v60_tick(0x1304F6);  // TEST.W r2
            v60_test32(cpu.r[2]);
            v60_tick(0x1304F8);  // BE 130508: the end token
            if (cpu.z) break;
            v60_tick(0x1304FA);  // ADD.W #1, r2
            cpu.r[2] = v60_add32(cpu.r[2], 1);
        }
        copy_back(0x1304FD);
        v60_tick(0x130502);  // BR 13049D
    }
    V60_RET(0x130508);
}
