// Palette uploads, fades and palette animation: the fixed palette blocks of
// the display set-up, palette lists and the colour-offset fade carried out by
// the vertical-blank commit, and the stage's animated palette blocks stepped
// once per game frame and uploaded at the commit.
//
// Counted loops test their count after a pass and go on only while it stays
// above 0, so a count of 0 in the data runs the pass once.
#include "game/display/addresses.h"
#include "runtime/kit.h"

using namespace display;

V60_EXTERN(sub_1307E5);

namespace {

constexpr uint32_t FIXED_PALETTE_BLOCK_A = 0x1578E0, FIXED_PALETTE_BLOCK_B = 0x157B44;
constexpr uint32_t PALETTE_LIST_COLOURS = 0x15CEAA;
constexpr uint32_t NORMAL_VIEW = 0x600000;

constexpr uint32_t FADE_LEVEL = 0x20AC0A, FADE_STEP = 0x20AC0B, FADE_TARGET = 0x20AC0C;
constexpr uint32_t FADE_COMMAND = 0x20AC0D, FADE_CHANNELS = 0x20AC0E;
constexpr uint32_t FADE_TABLE = 0x1308E8;     // 6 entries: level, step, target, channels
constexpr uint32_t FADE_SLOTS = 0x13083B;     // 8 slots of 3 bytes by command
constexpr uint32_t FADE_COMMANDS = 8;
constexpr uint32_t OFFSET_SELECT_HIGH = 0x20B13F;
constexpr uint32_t COLOUR_OFFSET_SHADOWS = 0x20B140;

constexpr uint32_t ANIMATION_SET = 0x20BC00, ANIMATION_RUNNING = 0x20BC01;
constexpr uint32_t ANIMATION_BLOCK_COUNT = 0x20BC02, ANIMATION_BLOCKS = 0x20BC04;
constexpr uint32_t ANIMATION_SETS = 0x17095C;  // 6 bytes a set: threshold, first record
constexpr uint32_t FRAME_BYTES = 34;           // duration halfword and 16 colours

// Block entry fields (12 bytes each, r11 at the entry).
constexpr uint32_t BLOCK_TIMER = 0, BLOCK_FRAMES = 1, BLOCK_NEXT = 2, BLOCK_UPLOADED = 3;
constexpr uint32_t BLOCK_COLOURS = 4, BLOCK_DESTINATION = 8, BLOCK_REPEAT = 10;

}  // namespace

// The two fixed palette blocks of the display set-up.
V60_ENTRY(sub_1307D0) {
    V60_I(0x1307D0, "MOV.W #0x1578E0, r19", cpu.r[19] = FIXED_PALETTE_BLOCK_A);
    V60_CALL(0x1307D6, v60_made_return(0x1307D0, 1), sub_1307E5);
    V60_I(0x1307DB, "MOV.W #0x157B44, r19", cpu.r[19] = FIXED_PALETTE_BLOCK_B);
    V60_JMP(0x1307E1, sub_1307E5);
}

// A palette block record at r19: its data bytes to 0x600000 + its offset.
V60_ENTRY(sub_1307E5) {
    V60_I(0x1307E5, "MOV.W #0x600000, r2", cpu.r[2] = NORMAL_VIEW);
    // The offset replaces the low halfword.
    V60_I(0x1307EB, "MOV.H [r19], r2", v60_set16(cpu.r[2], mox_read16(cpu.r[19])));
    V60_I(0x1307EE, "MOVZ.HW 2[r19], r1", cpu.r[1] = mox_read16(cpu.r[19] + 2));
    V60_I(0x1307F2, "MOVCUB 4[r19], r1, [r2], r1",
          v60_move_string(cpu.r[19] + 4, cpu.r[1], cpu.r[2], cpu.r[1], 1, false, false));
    V60_RET(0x1307F8);
}

// Palette list at r19: L / 6 entries (source offset from 0x15CEAA,
// destination offset from 0x600000, repeat), each entry's 16 colours into
// repeat consecutive 32-byte blocks.
V60_ENTRY(sub_1307F9) {
    V60_I(0x1307F9, "MOVZ.HW [r19+], r0", cpu.r[0] = mox_read16(v60_post(19, 2)));
    V60_I(0x1307FC, "DIVU.W #6, r0", v60_divu32_r(cpu.r[0], 6));
L130800:
    V60_I(0x130800, "MOVZ.HW [r19+], r1", cpu.r[1] = mox_read16(v60_post(19, 2)));
    V60_I(0x130803, "ADD.W #0x15CEAA, r1", v60_add32_r(cpu.r[1], PALETTE_LIST_COLOURS));
    V60_I(0x130809, "MOVZ.HW [r19+], r2", cpu.r[2] = mox_read16(v60_post(19, 2)));
    V60_I(0x13080C, "OR.W #0x600000, r2", v60_or32_r(cpu.r[2], NORMAL_VIEW));
    V60_I(0x130812, "MOVZ.HW [r19+], r3", cpu.r[3] = mox_read16(v60_post(19, 2)));
L130815:
    V60_I(0x130815, "MOVCUH [r1], #16, [r2], #16", v60_move_string(cpu.r[1], 16, cpu.r[2], 16, 2, false, false));
    V60_I(0x13081B, "ADD.W #32, r2", v60_add32_r(cpu.r[2], 32));
    V60_I(0x13081E, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x13081F, BGT, L130815);
    V60_I(0x130823, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x130824, BGT, L130800);
    V60_RET(0x130828);
}

// One fade step, by fade_command through its branch slots: commands 0-5 load
// a fade from fade_table, 7 loads entry 0 (its slot is the instruction that
// clears r0, running on into the load), 6 continues the running fade; above
// 7 there is no routine. The running fade: level += step (7 bits); the
// offset-select shadow's high byte 0xC0; level >> 1 into as many colour
// offset shadows as fade_channels has of bits 7, 6 and 5; the fade ends
// (bit 3 cleared) at its target.
V60_ENTRY(sub_130833) {
    V60_I(0x130833, "MOVZ.BW fade_command, r0", cpu.r[0] = mox_read8(FADE_COMMAND));
    V60_I(0x130838, "JMP 0x13083B[r0 x 3]", switch (v60_slot(0x130838, FADE_SLOTS, cpu.r[0], FADE_COMMANDS)) {
        case 0x13083B: goto L13083B;
        case 0x13083E: goto L13083E;
        case 0x130841: goto L130841;
        case 0x130844: goto L130844;
        case 0x130847: goto L130847;
        case 0x13084A: goto L13084A;
        case 0x13084D: goto L13084D;
        default: goto L130850;
    });
L13083B:
    V60_BR(0x13083B, L130853);
L13083E:
    V60_BR(0x13083E, L130853);
L130841:
    V60_BR(0x130841, L130853);
L130844:
    V60_BR(0x130844, L130853);
L130847:
    V60_BR(0x130847, L130853);
L13084A:
    V60_BR(0x13084A, L130853);
L13084D:
    V60_BR(0x13084D, L130870);
L130850:
    V60_I(0x130850, "MOV.W #0, r0", cpu.r[0] = 0);
L130853:
    // Loads fade_table entry r0 (level, step, target, channels) and marks the
    // fade as running (command 6).
    V60_I(0x130853, "SHL.W #2, r0", v60_shl32_r(cpu.r[0], 2));
    V60_I(0x130856, "MOVEA.W fade_table[r0], r1", cpu.r[1] = FADE_TABLE + cpu.r[0]);
    V60_I(0x13085C, "MOV.B [r1], fade_level", v60_move8(FADE_LEVEL, cpu.r[1]));
    V60_I(0x130860, "MOV.B 1[r1], fade_step", v60_move8(FADE_STEP, cpu.r[1] + 1));
    V60_I(0x130864, "MOV.B 2[r1], fade_target", v60_move8(FADE_TARGET, cpu.r[1] + 2));
    V60_I(0x130868, "MOV.B 3[r1], fade_channels", v60_move8(FADE_CHANNELS, cpu.r[1] + 3));
    V60_I(0x13086C, "MOV.B #6, fade_command", mox_write8(FADE_COMMAND, 6));
L130870:
    V60_I(0x130870, "MOVZ.BW fade_level, r0", cpu.r[0] = mox_read8(FADE_LEVEL));
    V60_I(0x130875, "ADD.B fade_step, r0", v60_add8_r(cpu.r[0], mox_read8(FADE_STEP)));
    V60_I(0x13087A, "AND.W #0x7F, r0", v60_and32_r(cpu.r[0], 0x7F));
    V60_I(0x13087D, "MOV.B r0, fade_level", mox_write8(FADE_LEVEL, uint8_t(cpu.r[0])));
    V60_I(0x130882, "MOV.B #0xC0, 0x20B13F", mox_write8(OFFSET_SELECT_HIGH, 0xC0));
    V60_I(0x130888, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(0x13088A, "SHL.W #-1, r1", v60_shl32_r(cpu.r[1], -1));
    V60_I(0x13088C, "MOVZ.BW fade_channels, r2", cpu.r[2] = mox_read8(FADE_CHANNELS));
    V60_I(0x130891, "MOV.W #0x20B140, r3", cpu.r[3] = COLOUR_OFFSET_SHADOWS);
    // Bits 7, 6 and 5 of the channels through the carry: each set one fills
    // the next shadow.
    V60_I(0x130897, "SHL.B #1, r2", v60_shl8_r(cpu.r[2], 1));
    V60_B(0x130899, BNC, L13089D);
    V60_I(0x13089A, "MOV.H r1, [r3+]", mox_write16(v60_post(3, 2), uint16_t(cpu.r[1])));
L13089D:
    V60_I(0x13089D, "SHL.B #1, r2", v60_shl8_r(cpu.r[2], 1));
    V60_B(0x13089F, BNC, L1308A3);
    V60_I(0x1308A0, "MOV.H r1, [r3+]", mox_write16(v60_post(3, 2), uint16_t(cpu.r[1])));
L1308A3:
    V60_I(0x1308A3, "SHL.B #1, r2", v60_shl8_r(cpu.r[2], 1));
    V60_B(0x1308A5, BNC, L1308A9);
    V60_I(0x1308A6, "MOV.H r1, [r3+]", mox_write16(v60_post(3, 2), uint16_t(cpu.r[1])));
L1308A9:
    V60_I(0x1308A9, "CMP.B fade_target, r0", v60_cmp8(cpu.r[0], mox_read8(FADE_TARGET)));
    V60_B(0x1308AE, BNE, L1308B8);
    V60_I(0x1308B0, "AND.W #~8, frame_request_bits", v60_and32_m(FRAME_REQUEST_BITS, ~8u));
L1308B8:
    V60_RET(0x1308B8);
}

// Palette animation step. Idle: the current set starts once camera_x has
// reached its threshold, filling one block entry per record. Running: each
// block whose timer has run out moves to its next frame, or, on its last
// frame, counts as finished; when every block has finished in one step, the
// next set waits. The long at record + 4 is the next record's address + 8.
// r10 = the record, r11 = the block entry, r0 = blocks left, r1 = finished
// blocks still to count.
V60_ENTRY(sub_130900) {
    V60_I(0x130900, "MOVZ.BW palette_animation.set, r10", cpu.r[10] = mox_read8(ANIMATION_SET));
    V60_I(0x130905, "MUL.W #6, r10", v60_mul32_r(cpu.r[10], 6));
    V60_I(0x130908, "ADD.W #0x17095C, r10", v60_add32_r(cpu.r[10], ANIMATION_SETS));  // the set's row
    V60_I(0x13090E, "TEST.B palette_animation.running", v60_test8(mox_read8(ANIMATION_RUNNING)));
    V60_B(0x130913, BN, L130950);
    V60_I(0x130915, "CMP.H [r10], camera_x", v60_cmp16_mm(CAMERA_X, cpu.r[10]));
    V60_B(0x13091A, BL, L13094F);  // below the threshold
    V60_I(0x13091C, "MOV.B #0xFF, palette_animation.running", mox_write8(ANIMATION_RUNNING, 0xFF));
    V60_I(0x130921, "MOV.W 2[r10], r10", cpu.r[10] = mox_read32(cpu.r[10] + 2));  // the first record
    V60_I(0x130925, "MOVZ.HW -2[r10], r0", cpu.r[0] = mox_read16(cpu.r[10] - 2));
    V60_I(0x130929, "MOV.H r0, palette_animation + 2", mox_write16(ANIMATION_BLOCK_COUNT, uint16_t(cpu.r[0])));
    V60_I(0x13092E, "MOV.W #0x20BC04, r11", cpu.r[11] = ANIMATION_BLOCKS);
L130934:
    V60_I(0x130934, "MOV.B 8[r10], [r11]", v60_move8(cpu.r[11] + BLOCK_TIMER, cpu.r[10] + 8));  // frame 0's duration
    V60_I(0x130937, "MOV.B 3[r10], 1[r11]", v60_move8(cpu.r[11] + BLOCK_FRAMES, cpu.r[10] + 3));
    V60_I(0x13093A, "MOV.H #1, 2[r11]", mox_write16(cpu.r[11] + BLOCK_NEXT, 1));  // next frame 1, uploaded 0
    V60_I(0x13093D, "MOVEA.W 10[r10], 4[r11]", mox_write32(cpu.r[11] + BLOCK_COLOURS, cpu.r[10] + 10));
    V60_I(0x130940, "MOV.H [r10], 8[r11]", v60_move16(cpu.r[11] + BLOCK_DESTINATION, cpu.r[10]));
    V60_I(0x130943, "MOVZ.BH 2[r10], 10[r11]", mox_write16(cpu.r[11] + BLOCK_REPEAT, mox_read8(cpu.r[10] + 2)));
    V60_I(0x130946, "ADD.W #12, r11", v60_add32_r(cpu.r[11], 12));
    V60_I(0x130949, "MOVEA.W -8[4[r10]], r10", cpu.r[10] = mox_read32(cpu.r[10] + 4) - 8);  // the next record
    V60_I(0x13094C, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x13094D, BGT, L130934);
L13094F:
    V60_RET(0x13094F);
L130950:
    V60_I(0x130950, "MOV.W 2[r10], r10", cpu.r[10] = mox_read32(cpu.r[10] + 2));
    V60_I(0x130954, "MOVZ.HW palette_animation + 2, r0", cpu.r[0] = mox_read16(ANIMATION_BLOCK_COUNT));
    V60_I(0x130959, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(0x13095B, "MOV.W #0x20BC04, r11", cpu.r[11] = ANIMATION_BLOCKS);
L130961:
    V60_I(0x130961, "TEST.B [r11]", v60_test8(mox_read8(cpu.r[11] + BLOCK_TIMER)));  // the timer
    V60_B(0x130963, BGT, L13098E);
    V60_I(0x130965, "MOVZ.BW 2[r11], r2", cpu.r[2] = mox_read8(cpu.r[11] + BLOCK_NEXT));  // the next frame
    V60_I(0x130969, "CMP.B 1[r11], r2", v60_cmp8(cpu.r[2], mox_read8(cpu.r[11] + BLOCK_FRAMES)));
    V60_B(0x13096D, BNL, L130980);  // its last frame has run out
    V60_I(0x13096F, "ADD.B #1, 2[r11]", v60_add8_m(cpu.r[11] + BLOCK_NEXT, 1));
    V60_I(0x130972, "MOV.B #0, 3[r11]", mox_write8(cpu.r[11] + BLOCK_UPLOADED, 0));
    V60_I(0x130975, "MUL.W #34, r2", v60_mul32_r(cpu.r[2], FRAME_BYTES));
    V60_I(0x130977, "MOVEA.B 8[r10](r2), r2", cpu.r[2] = cpu.r[10] + 8 + cpu.r[2]);  // the frame
    V60_I(0x130979, "MOV.B [r2], [r11]", v60_move8(cpu.r[11] + BLOCK_TIMER, cpu.r[2]));  // its duration
    V60_I(0x13097C, "MOVEA.W 2[r2], 4[r11]", mox_write32(cpu.r[11] + BLOCK_COLOURS, cpu.r[2] + 2));  // its colours
    V60_BR(0x13097E, L13098E);
L130980:
    V60_I(0x130980, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x130983, BNE, L13098E);
    V60_I(0x130985, "ADD.B #1, palette_animation.set", v60_add8_m(ANIMATION_SET, 1));
    V60_I(0x130989, "MOV.B #0, palette_animation.running", mox_write8(ANIMATION_RUNNING, 0));
    V60_I(0x13098B, "MOV.H #0, palette_animation + 2", mox_write16(ANIMATION_BLOCK_COUNT, 0));
    V60_RET(0x13098D);
L13098E:
    V60_I(0x13098E, "ADD.W #12, r11", v60_add32_r(cpu.r[11], 12));
    V60_I(0x130991, "MOVEA.W -8[4[r10]], r10", cpu.r[10] = mox_read32(cpu.r[10] + 4) - 8);
    V60_I(0x130994, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x130995, BGT, L130961);
    V60_RET(0x130997);
}

// Palette animation upload (vertical blank): while a set runs, every block
// not yet uploaded puts its 16 colours into repeat consecutive 32-byte
// blocks from 0x60A000 + its destination (within 16 bits); every block's
// timer counts down by 1.
V60_ENTRY(sub_1309AE) {
    V60_I(0x1309AE, "TEST.B palette_animation.running", v60_test8(mox_read8(ANIMATION_RUNNING)));
    V60_B(0x1309B3, BE, L1309F4);
    V60_I(0x1309B5, "MOVZ.HW palette_animation + 2, r0", cpu.r[0] = mox_read16(ANIMATION_BLOCK_COUNT));
    V60_I(0x1309BA, "MOV.W #0x20BC04, r11", cpu.r[11] = ANIMATION_BLOCKS);
L1309C0:
    V60_I(0x1309C0, "TEST.B 3[r11]", v60_test8(mox_read8(cpu.r[11] + BLOCK_UPLOADED)));
    V60_B(0x1309C3, BNE, L1309E8);
    V60_I(0x1309C5, "MOV.W 4[r11], r1", cpu.r[1] = mox_read32(cpu.r[11] + BLOCK_COLOURS));
    V60_I(0x1309C8, "MOV.W #0x600000, r2", cpu.r[2] = NORMAL_VIEW);
    V60_I(0x1309CE, "MOV.H 8[r11], r2", v60_set16(cpu.r[2], mox_read16(cpu.r[11] + BLOCK_DESTINATION)));
    V60_I(0x1309D1, "ADD.H #0xA000, r2", v60_add16_r(cpu.r[2], 0xA000));
    V60_I(0x1309D5, "MOVZ.HW 10[r11], r3", cpu.r[3] = mox_read16(cpu.r[11] + BLOCK_REPEAT));
L1309D8:
    V60_I(0x1309D8, "MOVCUH [r1], #16, [r2], #16", v60_move_string(cpu.r[1], 16, cpu.r[2], 16, 2, false, false));
    V60_I(0x1309DE, "ADD.W #32, r2", v60_add32_r(cpu.r[2], 32));
    V60_I(0x1309E1, "SUB.W #1, r3", v60_sub32_r(cpu.r[3], 1));
    V60_B(0x1309E2, BGT, L1309D8);
    V60_I(0x1309E4, "MOV.B #1, 3[r11]", mox_write8(cpu.r[11] + BLOCK_UPLOADED, 1));
L1309E8:
    V60_I(0x1309E8, "SUB.B #1, [r11]", v60_sub8_m(cpu.r[11] + BLOCK_TIMER, 1));
    V60_I(0x1309EB, "ADD.W #12, r11", v60_add32_r(cpu.r[11], 12));
    V60_I(0x1309EE, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_B(0x1309EF, BGT, L1309C0);
L1309F4:
    V60_RET(0x1309F4);
}
