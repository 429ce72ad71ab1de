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
    V60_I(pc, "MOV.W r3, r28", cpu.r[28] = cpu.r[3]);
    V60_I(pc + 1, "SHL.H #-1, r3", v60_shl16_r(cpu.r[3], -1));
    V60_I(pc + 2, "SUB.B #1, r4", v60_sub8_r(cpu.r[4], 1));
    V60_I(pc + 3, "BNE pc + 6", {});
    if (v60_e()) {
        V60_I(pc + 4, "MOVZ.HW [r1+], r3", cpu.r[3] = mox_read16(v60_post(1, 2)));
        V60_I(pc + 5, "MOV.B #16, r4", v60_set8(cpu.r[4], 16));
    }
    V60_I(pc + 6, "AND.W #1, r28", v60_and32_r(cpu.r[28], 1));
}

void source_byte(uint32_t pc, unsigned rd) {
    V60_I(pc, "MOVZ.BW [r1+], rd", cpu.r[rd] = mox_read8(v60_post(1, 1)));
}

// Control word, flags left and source into unpack_resume_state.
void save_tokens(uint32_t pc) {
    V60_I(pc, "MOV.H r3, unpack_resume_state + 12", mox_write16(SAVED_CONTROL, uint16_t(cpu.r[3])));
    V60_I(pc + 1, "MOV.B r4, unpack_resume_state + 14", mox_write8(SAVED_FLAGS, uint8_t(cpu.r[4])));
    V60_I(pc + 2, "MOV.W r1, unpack_resume_state", mox_write32(SAVED_SOURCE, cpu.r[1]));
}

}  // namespace

// Background unpacker: at most one output byte of the queued jobs per call.
// A job (+0 source offset from unpack_source_base, bit 15 ends the list; +2
// destination in 1 KB units of video RAM) is one word-format stream.
V60_ENTRY(sub_130370) {
    V60_I(0x130370, "MOVZ.BW unpack_state, r0", cpu.r[0] = mox_read8(STATE));
    V60_I(0x130375, "MOV.W unpack_resume_state + 4, r2", cpu.r[2] = mox_read32(SAVED_DESTINATION));
    V60_I(0x13037A, "CMP.B #1, r0", v60_cmp8(cpu.r[0], 1));
    V60_B(0x13037D, BE, L1303BA);  // decoding
    V60_I(0x13037F, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x130381, BNE, L130475);  // copying a match
L130383:
    // The next job.
    V60_I(0x130383, "MOV.W unpack_job_list, r0", cpu.r[0] = mox_read32(JOB_LIST));
    V60_I(0x130388, "MOVS.HW [r0], r1", cpu.r[1] = v60_sx16(mox_read16(cpu.r[0])));
    V60_I(0x13038B, "TEST.W r1", v60_test32(cpu.r[1]));
    V60_B(0x13038D, BP, L130394);
    V60_I(0x13038F, "MOV.W #0, unpack_job_list", mox_write32(JOB_LIST, 0));  // the list is finished
    V60_RET(0x130393);
L130394:
    V60_I(0x130394, "ADD.W unpack_source_base, r1", v60_add32_r(cpu.r[1], mox_read32(SOURCE_BASE)));
    V60_I(0x13039A, "MOVZ.HW 2[r0], r2", cpu.r[2] = mox_read16(cpu.r[0] + 2));
    V60_I(0x13039E, "SHL.W #10, r2", v60_shl32_r(cpu.r[2], 10));
    V60_I(0x1303A1, "ADD.W #0x300000, r2", v60_add32_r(cpu.r[2], VIDEO_RAM));
    V60_I(0x1303A7, "ADD.W #4, r0", v60_add32_r(cpu.r[0], 4));
    V60_I(0x1303AA, "MOV.W r0, unpack_job_list", mox_write32(JOB_LIST, cpu.r[0]));  // state 0
    V60_I(0x1303AF, "MOVZ.HW [r1+], r3", cpu.r[3] = mox_read16(v60_post(1, 2)));  // the first control word
    V60_I(0x1303B2, "MOV.W #16, r4", cpu.r[4] = 16);
    V60_I(0x1303B4, "MOV.B #1, unpack_state", mox_write8(STATE, 1));
    V60_BR(0x1303B8, L1303C8);
L1303BA:
    V60_I(0x1303BA, "MOV.W unpack_resume_state, r1", cpu.r[1] = mox_read32(SAVED_SOURCE));
    V60_I(0x1303BF, "MOVZ.HW unpack_resume_state + 12, r3", cpu.r[3] = mox_read16(SAVED_CONTROL));
    V60_I(0x1303C3, "MOVZ.BW unpack_resume_state + 14, r4", cpu.r[4] = mox_read8(SAVED_FLAGS));
L1303C8:
    // A token.
    word_flag(0x1303C8);
    V60_B(0x1303CF, BE, L1303E4);  // a match
    V60_I(0x1303D1, "MOV.B [r1+], [r2+]", v60_move8(v60_post(2, 1), v60_post(1, 1)));  // a literal
    save_tokens(0x1303D5);
    V60_I(0x1303DE, "MOV.W r2, unpack_resume_state + 4", mox_write32(SAVED_DESTINATION, cpu.r[2]));
    V60_RET(0x1303E3);
L1303E4:
    word_flag(0x1303E4);
    V60_B(0x1303EB, BNE, L130410);  // a long match
    // Short match: two flags n (the first the high bit), a byte b: n + 2
    // bytes from 256 - b back (b = 0: 256 back).
    word_flag(0x1303ED);
    V60_I(0x1303F4, "MOV.W r28, r0", cpu.r[0] = cpu.r[28]);
    word_flag(0x1303F6);
    V60_I(0x1303FD, "ADD.W r0, r0", v60_add32_r(cpu.r[0], cpu.r[0]));
    V60_I(0x1303FF, "ADD.W r28, r0", v60_add32_r(cpu.r[0], cpu.r[28]));
    V60_I(0x130401, "ADD.W #2, r0", v60_add32_r(cpu.r[0], 2));  // the length
    V60_I(0x130404, "MOV.B r0, unpack_resume_state + 15", mox_write8(SAVED_LEFT, uint8_t(cpu.r[0])));
    source_byte(0x130409, 0);
    V60_I(0x13040B, "SUB.W #256, r0", v60_sub32_r(cpu.r[0], 256));  // the distance, -256 to -1
    V60_BR(0x13040E, L130450);
L130410:
    // Long match: b0, b1: 8192 - ((b1 >> 3) x 256 + b0) back, length from b1 & 7.
    source_byte(0x130410, 0);
    source_byte(0x130413, 27);
    V60_I(0x130416, "MOV.W r27, r28", cpu.r[28] = cpu.r[27]);
    V60_I(0x130418, "AND.W #7, r28", v60_and32_r(cpu.r[28], 7));  // L
    V60_I(0x13041B, "SHL.W #-3, r27", v60_shl32_r(cpu.r[27], -3));
    V60_I(0x13041E, "SHL.W #8, r27", v60_shl32_r(cpu.r[27], 8));
    V60_I(0x130421, "OR.W r27, r0", v60_or32_r(cpu.r[0], cpu.r[27]));
    V60_I(0x130423, "SUB.W #8192, r0", v60_sub32_r(cpu.r[0], 8192));  // the negative distance
    V60_I(0x130428, "TEST.W r28", v60_test32(cpu.r[28]));
    V60_B(0x13042A, BE, L130434);  // a count byte follows
    V60_I(0x13042C, "ADD.W #2, r28", v60_add32_r(cpu.r[28], 2));  // 3 to 9
    V60_BR(0x13042F, L13044B);
L130434:
    source_byte(0x130434, 28);
    V60_I(0x130437, "TEST.W r28", v60_test32(cpu.r[28]));
    V60_B(0x130439, BE, L130383);  // the end of the stream: the next job
    V60_I(0x13043C, "CMP.W #1, r28", v60_cmp32(cpu.r[28], 1));
    V60_B(0x13043F, BE, L1303C8);  // nothing copied: the next token
    V60_I(0x130441, "ADD.W #1, r28", v60_add32_r(cpu.r[28], 1));  // 3 to 256
L13044B:
    V60_I(0x13044B, "MOV.B r28, unpack_resume_state + 15", mox_write8(SAVED_LEFT, uint8_t(cpu.r[28])));  // 256 as 0
L130450:
    V60_I(0x130450, "MOV.W r0, unpack_resume_state + 8", mox_write32(SAVED_DISTANCE, cpu.r[0]));
    save_tokens(0x130455);
    V60_I(0x130460, "MOV.B #0xFF, unpack_state", mox_write8(STATE, 0xFF));
L130475:
    // One byte of the match.
    V60_I(0x130475, "MOV.W unpack_resume_state + 8, r0", cpu.r[0] = mox_read32(SAVED_DISTANCE));
    V60_I(0x13047A, "MOV.B [r2](r0), [r2+]", {
        const uint32_t from = cpu.r[2] + cpu.r[0];
        v60_move8(v60_post(2, 1), from);
    });
    V60_I(0x13047F, "SUB.B #1, unpack_resume_state + 15", v60_sub8_m(SAVED_LEFT, 1));
    V60_B(0x130484, BNE, L13048E);
    V60_I(0x130486, "MOV.B #1, unpack_state", mox_write8(STATE, 1));
L13048E:
    V60_I(0x13048E, "MOV.W r2, unpack_resume_state + 4", mox_write32(SAVED_DESTINATION, cpu.r[2]));
    V60_RET(0x130493);
}

namespace {

// One flag of the byte format into the carry: bit 7 of the control byte in
// r0; a new control byte is read only when the last one's 8 flags are used.
void byte_flag(uint32_t pc) {
    V60_I(pc, "SUB.B #1, r1", v60_sub8_r(cpu.r[1], 1));
    V60_I(pc + 1, "BNE pc + 5", {});
    if (v60_e()) {
        V60_I(pc + 2, "MOVZ.BW [r10+], r0", cpu.r[0] = mox_read8(v60_post(10, 1)));
        V60_I(pc + 3, "MOV.B #8, r1", v60_set8(cpu.r[1], 8));
    }
    V60_I(pc + 5, "SHL.B #1, r0", v60_shl8_r(cpu.r[0], 1));  // the flag into the carry
}

// r2 bytes from r3 back (r3 negative) to [r11+].
void copy_back(uint32_t pc) {
    do {
        V60_I(pc, "MOV.B [r11](r3), [r11+]", {
            const uint32_t from = cpu.r[11] + cpu.r[3];
            v60_move8(v60_post(11, 1), from);
        });
        V60_I(pc + 1, "SUB.W #1, r2", v60_sub32_r(cpu.r[2], 1));
        V60_I(pc + 2, "BGT pc", {});
    } while (v60_gt());
}

}  // namespace

// Synchronous unpacker of one byte-format stream from r10 to r11, up to its
// end token; r10 ends after the stream, r11 after the output.
V60_ENTRY(sub_130498) {
    V60_I(0x130498, "MOV.W #0, r2", cpu.r[2] = 0);  // short match lengths are gathered from 0
    V60_I(0x13049A, "MOVZ.BW [r10+], r0", cpu.r[0] = mox_read8(v60_post(10, 1)));  // the first control byte
    V60_I(0x13049D, "MOV.W #9, r1", cpu.r[1] = 9);
L13049F:
    byte_flag(0x13049F);
    V60_B(0x1304A5, BNC, L1304AE);
    V60_I(0x1304A7, "MOV.B [r10+], [r11+]", v60_move8(v60_post(11, 1), v60_post(10, 1)));  // a literal
    V60_BR(0x1304AB, L13049F);
L1304AE:
    byte_flag(0x1304AE);
    V60_B(0x1304B4, BC, L1304DA);  // a long match
    // Short match: two flags n, a byte b: n + 2 bytes from 256 - b back.
    byte_flag(0x1304B6);
    V60_I(0x1304BC, "ADDC.W #0, r2", v60_addc32_r(cpu.r[2], 0));
    byte_flag(0x1304BE);
    V60_I(0x1304C4, "ADDC.W r2, r2", v60_addc32_r(cpu.r[2], cpu.r[2]));
    V60_I(0x1304C6, "ADD.W #2, r2", v60_add32_r(cpu.r[2], 2));
    V60_I(0x1304C9, "MOVZ.BW [r10+], r3", cpu.r[3] = mox_read8(v60_post(10, 1)));
    V60_I(0x1304CC, "SUB.W #256, r3", v60_sub32_r(cpu.r[3], 256));  // -256 to -1 (b = 0: 256 back)
    copy_back(0x1304D1);
    V60_BR(0x1304D6, L13049F);
L1304DA:
    // Long match: a little-endian halfword w, 8192 - (w >> 3) back, w & 7 the length.
    V60_I(0x1304DA, "MOVZ.HW [r10+], r3", cpu.r[3] = mox_read16(v60_post(10, 2)));
    V60_I(0x1304DD, "MOV.W r3, r2", cpu.r[2] = cpu.r[3]);
    V60_I(0x1304DF, "AND.W #7, r2", v60_and32_r(cpu.r[2], 7));
    V60_I(0x1304E2, "SHL.W #-3, r3", v60_shl32_r(cpu.r[3], -3));
    V60_I(0x1304E5, "SUB.W #8192, r3", v60_sub32_r(cpu.r[3], 8192));
    V60_I(0x1304EB, "TEST.W r2", v60_test32(cpu.r[2]));
    V60_B(0x1304ED, BE, L1304F9);  // a count byte follows
    V60_I(0x1304EF, "ADD.W #2, r2", v60_add32_r(cpu.r[2], 2));
L1304F2:
    copy_back(0x1304F2);
    V60_BR(0x1304F7, L13049F);
L1304F9:
    V60_I(0x1304F9, "MOVZ.BW [r10+], r2", cpu.r[2] = mox_read8(v60_post(10, 1)));  // the count byte
    V60_I(0x1304FC, "TEST.W r2", v60_test32(cpu.r[2]));
    V60_B(0x1304FE, BE, L130505);  // the end token
    V60_I(0x130500, "ADD.W #1, r2", v60_add32_r(cpu.r[2], 1));
    V60_BR(0x130503, L1304F2);
L130505:
    V60_RET(0x130505);
}
