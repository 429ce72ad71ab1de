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
constexpr uint32_t FADE_SLOTS = 0x13083B;     // 8 branch slots by command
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

// SUB.W #1, reg and BGT: true while the count stays above 0.
bool count_down(uint32_t pc, uint32_t &reg) {
    v60_tick(pc);
    reg = v60_sub32(reg, 1);
    v60_tick(pc + 1);
    return v60_gt();
}

// MOVCUH of 16 halfwords, r1 source, r2 destination.
void copy_colours(uint32_t pc) {
    v60_tick(pc);
    v60_move_string(cpu.r[1], 16, cpu.r[2], 16, 2, false, false);
}

}  // namespace

// The two fixed palette blocks of the display set-up.
V60_ENTRY(sub_1307D0) {
    v60_tick(0x1307D0);  // MOV.W #0x1578E0, r19
    cpu.r[19] = FIXED_PALETTE_BLOCK_A;
    V60_CALL(0x1307D6, 0x1307DB, sub_1307E5);
    v60_tick(0x1307DB);  // MOV.W #0x157B44, r19
    cpu.r[19] = FIXED_PALETTE_BLOCK_B;
    V60_JMP(0x1307E1, sub_1307E5);
}

// A palette block record at r19: its data bytes to 0x600000 + its offset.
V60_ENTRY(sub_1307E5) {
    v60_tick(0x1307E5);  // MOV.W #0x600000, r2
    cpu.r[2] = NORMAL_VIEW;
    v60_tick(0x1307EB);  // MOV.H [r19], r2: the offset replaces the low halfword
    v60_set16(cpu.r[2], mox_read16(cpu.r[19]));
    v60_tick(0x1307EE);  // MOVZ.HW 2[r19], r1
    cpu.r[1] = mox_read16(cpu.r[19] + 2);
    v60_tick(0x1307F2);  // MOVCUB 4[r19], r1 bytes to [r2]
    v60_move_string(cpu.r[19] + 4, cpu.r[1], cpu.r[2], cpu.r[1], 1, false, false);
    V60_RET(0x1307F8);
}

// Palette list at r19: L / 6 entries (source offset from 0x15CEAA,
// destination offset from 0x600000, repeat), each entry's 16 colours into
// repeat consecutive 32-byte blocks.
V60_ENTRY(sub_1307F9) {
    v60_tick(0x1307F9);  // MOVZ.HW [r19+], r0
    cpu.r[0] = mox_read16(cpu.r[19]);
    cpu.r[19] += 2;
    v60_tick(0x1307FC);  // DIVU.W #6, r0
    cpu.r[0] /= 6;
    do {
        v60_tick(0x130800);  // MOVZ.HW [r19+], r1
        cpu.r[1] = mox_read16(cpu.r[19]);
        cpu.r[19] += 2;
        v60_tick(0x130803);  // ADD.W #0x15CEAA, r1
        cpu.r[1] = v60_add32(cpu.r[1], PALETTE_LIST_COLOURS);
        v60_tick(0x130809);  // MOVZ.HW [r19+], r2
        cpu.r[2] = mox_read16(cpu.r[19]);
        cpu.r[19] += 2;
        v60_tick(0x13080C);  // OR.W #0x600000, r2
        cpu.r[2] = v60_or32(cpu.r[2], NORMAL_VIEW);
        v60_tick(0x130812);  // MOVZ.HW [r19+], r3
        cpu.r[3] = mox_read16(cpu.r[19]);
        cpu.r[19] += 2;
        do {
            copy_colours(0x130815);
            v60_tick(0x13081B);  // ADD.W #32, r2
            cpu.r[2] = v60_add32(cpu.r[2], 32);
        } while (count_down(0x13081E, cpu.r[3]));
    } while (count_down(0x130823, cpu.r[0]));
    V60_RET(0x130828);
}

// One fade step, by fade_command through its branch slots: commands 0-5 and
// 7 load a fade from fade_table (7 loads entry 0), 6 continues it; above 7
// there is no routine.
V60_ENTRY(sub_130833) {
    v60_tick(0x130833);  // MOVZ.BW fade_command, r0
    cpu.r[0] = mox_read8(FADE_COMMAND);
    V60_JMP_AT(0x130838, v60_slot(0x130838, FADE_SLOTS, cpu.r[0], FADE_COMMANDS));
}

namespace {

// The running fade: level += step (7 bits); the offset-select shadow's high
// byte 0xC0; level >> 1 into as many colour offset shadows as fade_channels
// has of bits 7, 6 and 5; the fade ends (bit 3 cleared) at its target.
void fade_run() {
    v60_tick(0x130870);  // MOVZ.BW fade_level, r0
    cpu.r[0] = mox_read8(FADE_LEVEL);
    v60_tick(0x130875);  // ADD.B fade_step, r0
    v60_set8(cpu.r[0], v60_add8(cpu.r[0], mox_read8(FADE_STEP)));
    v60_tick(0x13087A);  // AND.W #0x7F, r0
    cpu.r[0] = v60_and32(cpu.r[0], 0x7F);
    v60_tick(0x13087D);  // MOV.B r0, fade_level
    mox_write8(FADE_LEVEL, uint8_t(cpu.r[0]));
    v60_tick(0x130882);  // MOV.B #0xC0, offset select shadow high byte
    mox_write8(OFFSET_SELECT_HIGH, 0xC0);
    v60_tick(0x130888);  // MOV.W r0, r1
    cpu.r[1] = cpu.r[0];
    v60_tick(0x13088A);  // SHR.W #1, r1
    cpu.r[1] >>= 1;
    v60_tick(0x13088C);  // MOVZ.BW fade_channels, r2
    cpu.r[2] = mox_read8(FADE_CHANNELS);
    v60_tick(0x130891);  // MOV.W #0x20B140, r3
    cpu.r[3] = COLOUR_OFFSET_SHADOWS;
    for (uint32_t k = 0; k < 3; k++) {
        const uint32_t pc = 0x130897 + 6 * k;
        v60_tick(pc);  // SHL.B #1, r2: bit 7 - k into the carry
        cpu.cy = (cpu.r[2] & 0x80) != 0;
        v60_set8(cpu.r[2], cpu.r[2] << 1);
        v60_tick(pc + 2);  // BNC pc + 6
        if (!cpu.cy) continue;
        v60_tick(pc + 3);  // MOV.H r1, [r3+]
        mox_write16(cpu.r[3], uint16_t(cpu.r[1]));
        cpu.r[3] += 2;
    }
    v60_tick(0x1308A9);  // CMP.B fade_target, r0
    v60_cmp8(cpu.r[0], mox_read8(FADE_TARGET));
    v60_tick(0x1308AE);  // BNE 1308B8
    if (cpu.z) {
        v60_tick(0x1308B0);  // AND.W #~8, frame_request_bits
        mox_write32(FRAME_REQUEST_BITS, v60_and32(mox_read32(FRAME_REQUEST_BITS), ~8u));
    }
    V60_RET(0x1308B8);
}

// Loads fade_table entry r0 (level, step, target, channels) and marks the
// fade as running (command 6), then runs it.
void fade_load() {
    v60_tick(0x130853);  // SHL.W #2, r0
    cpu.r[0] <<= 2;
    v60_tick(0x130856);  // MOVEA fade_table[r0], r1
    cpu.r[1] = FADE_TABLE + cpu.r[0];
    v60_tick(0x13085C);  // MOV.B [r1], fade_level
    mox_write8(FADE_LEVEL, mox_read8(cpu.r[1]));
    v60_tick(0x130860);  // MOV.B 1[r1], fade_step
    mox_write8(FADE_STEP, mox_read8(cpu.r[1] + 1));
    v60_tick(0x130864);  // MOV.B 2[r1], fade_target
    mox_write8(FADE_TARGET, mox_read8(cpu.r[1] + 2));
    v60_tick(0x130868);  // MOV.B 3[r1], fade_channels
    mox_write8(FADE_CHANNELS, mox_read8(cpu.r[1] + 3));
    v60_tick(0x13086C);  // MOV.B #6, fade_command
    mox_write8(FADE_COMMAND, 6);
    fade_run();
}

void fade_slot(uint32_t command) {
    v60_tick(FADE_SLOTS + 3 * command);  // BR
    if (command == 6) {
        fade_run();
        return;
    }
    if (command == 7) {
        v60_tick(0x130851);  // MOV.W #0, r0
        cpu.r[0] = 0;
    }
    fade_load();
}

}  // namespace

V60_ENTRY(sub_13083B) { fade_slot(0); }
V60_ENTRY(sub_13083E) { fade_slot(1); }
V60_ENTRY(sub_130841) { fade_slot(2); }
V60_ENTRY(sub_130844) { fade_slot(3); }
V60_ENTRY(sub_130847) { fade_slot(4); }
V60_ENTRY(sub_13084A) { fade_slot(5); }
V60_ENTRY(sub_13084D) { fade_slot(6); }
V60_ENTRY(sub_130850) { fade_slot(7); }

// Palette animation step. Idle: the current set starts once camera_x has
// reached its threshold, filling one block entry per record. Running: each
// block whose timer has run out moves to its next frame, or, on its last
// frame, counts as finished; when every block has finished in one step, the
// next set waits. The long at record + 4 is the next record's address + 8.
// r10 = the record, r11 = the block entry, r0 = blocks left, r1 = finished
// blocks still to count.
V60_ENTRY(sub_130900) {
    v60_tick(0x130900);  // MOVZ.BW palette_animation.set, r10
    cpu.r[10] = mox_read8(ANIMATION_SET);
    v60_tick(0x130905);  // MUL.W #6, r10
    cpu.r[10] *= 6;
    v60_tick(0x130908);  // ADD.W #0x17095C, r10: the set's row
    cpu.r[10] = v60_add32(cpu.r[10], ANIMATION_SETS);
    v60_tick(0x13090E);  // TEST.B palette_animation.running
    v60_test8(mox_read8(ANIMATION_RUNNING));
    v60_tick(0x130913);  // BN 130950
    if (cpu.s) goto L130950;
    v60_tick(0x130915);  // CMP.H [r10], camera_x
    v60_cmp16(mox_read16(CAMERA_X), mox_read16(cpu.r[10]));
    v60_tick(0x13091A);  // BL 13094F: below the threshold
    if (cpu.cy) goto L13094F;
    v60_tick(0x13091C);  // MOV.B #0xFF, palette_animation.running
    mox_write8(ANIMATION_RUNNING, 0xFF);
    v60_tick(0x130921);  // MOV.W 2[r10], r10: the first record
    cpu.r[10] = mox_read32(cpu.r[10] + 2);
    v60_tick(0x130925);  // MOVZ.HW -2[r10], r0
    cpu.r[0] = mox_read16(cpu.r[10] - 2);
    v60_tick(0x130929);  // MOV.H r0, block count
    mox_write16(ANIMATION_BLOCK_COUNT, uint16_t(cpu.r[0]));
    v60_tick(0x13092E);  // MOV.W #0x20BC04, r11
    cpu.r[11] = ANIMATION_BLOCKS;
    do {
        v60_tick(0x130934);  // MOV.B 8[r10], timer: frame 0's duration
        mox_write8(cpu.r[11] + BLOCK_TIMER, mox_read8(cpu.r[10] + 8));
        v60_tick(0x130937);  // MOV.B 3[r10], frame count
        mox_write8(cpu.r[11] + BLOCK_FRAMES, mox_read8(cpu.r[10] + 3));
        v60_tick(0x13093A);  // MOV.H #1, next frame and uploaded 0
        mox_write16(cpu.r[11] + BLOCK_NEXT, 1);
        v60_tick(0x13093D);  // MOVEA 10[r10], colours
        mox_write32(cpu.r[11] + BLOCK_COLOURS, cpu.r[10] + 10);
        v60_tick(0x130940);  // MOV.H [r10], destination
        mox_write16(cpu.r[11] + BLOCK_DESTINATION, mox_read16(cpu.r[10]));
        v60_tick(0x130943);  // MOVZ.BH 2[r10], repeat
        mox_write16(cpu.r[11] + BLOCK_REPEAT, mox_read8(cpu.r[10] + 2));
        v60_tick(0x130946);  // ADD.W #12, r11
        cpu.r[11] = v60_add32(cpu.r[11], 12);
        v60_tick(0x130949);  // MOV.W 4[r10], r10; SUB.W #8: the next record
        cpu.r[10] = mox_read32(cpu.r[10] + 4) - 8;
    } while (count_down(0x13094C, cpu.r[0]));
L13094F:
    V60_RET(0x13094F);
L130950:
    v60_tick(0x130950);  // MOV.W 2[r10], r10
    cpu.r[10] = mox_read32(cpu.r[10] + 2);
    v60_tick(0x130954);  // MOVZ.HW block count, r0
    cpu.r[0] = mox_read16(ANIMATION_BLOCK_COUNT);
    v60_tick(0x130959);  // MOV.W r0, r1
    cpu.r[1] = cpu.r[0];
    v60_tick(0x13095B);  // MOV.W #0x20BC04, r11
    cpu.r[11] = ANIMATION_BLOCKS;
    do {
        v60_tick(0x130961);  // TEST.B [r11]: the timer
        v60_test8(mox_read8(cpu.r[11] + BLOCK_TIMER));
        v60_tick(0x130963);  // BGT 13098E
        if (v60_gt()) goto L13098E;
        v60_tick(0x130965);  // MOVZ.BW 2[r11], r2: the next frame
        cpu.r[2] = mox_read8(cpu.r[11] + BLOCK_NEXT);
        v60_tick(0x130969);  // CMP.B 1[r11], r2
        v60_cmp8(cpu.r[2], mox_read8(cpu.r[11] + BLOCK_FRAMES));
        v60_tick(0x13096D);  // BNL 130980: its last frame has run out
        if (!cpu.cy) goto L130980;
        v60_tick(0x13096F);  // ADD.B #1, 2[r11]
        mox_write8(cpu.r[11] + BLOCK_NEXT, v60_add8(mox_read8(cpu.r[11] + BLOCK_NEXT), 1));
        v60_tick(0x130972);  // MOV.B #0, 3[r11]
        mox_write8(cpu.r[11] + BLOCK_UPLOADED, 0);
        v60_tick(0x130975);  // MUL.W #34, r2; MOVEA 8[r10](r2), r2
        cpu.r[2] = cpu.r[10] + 8 + FRAME_BYTES * cpu.r[2];
        v60_tick(0x130979);  // MOV.B [r2], [r11]: the frame's duration
        mox_write8(cpu.r[11] + BLOCK_TIMER, mox_read8(cpu.r[2]));
        v60_tick(0x13097C);  // MOVEA 2[r2], 4[r11]: its colours
        mox_write32(cpu.r[11] + BLOCK_COLOURS, cpu.r[2] + 2);
        v60_tick(0x13097E);  // BR 13098E
        goto L13098E;
    L130980:
        v60_tick(0x130980);  // SUB.W #1, r1
        cpu.r[1] = v60_sub32(cpu.r[1], 1);
        v60_tick(0x130983);  // BNE 13098E
        if (!cpu.z) goto L13098E;
        v60_tick(0x130985);  // ADD.B #1, palette_animation.set
        mox_write8(ANIMATION_SET, v60_add8(mox_read8(ANIMATION_SET), 1));
        v60_tick(0x130989);  // MOV.B #0, running; MOV.H #0, block count
        mox_write8(ANIMATION_RUNNING, 0);
        v60_tick(0x13098B);
        mox_write16(ANIMATION_BLOCK_COUNT, 0);
        V60_RET(0x13098D);
    L13098E:
        v60_tick(0x13098E);  // ADD.W #12, r11
        cpu.r[11] = v60_add32(cpu.r[11], 12);
        v60_tick(0x130991);  // MOV.W 4[r10], r10; SUB.W #8
        cpu.r[10] = mox_read32(cpu.r[10] + 4) - 8;
    } while (count_down(0x130994, cpu.r[0]));
    V60_RET(0x130997);
}

// Palette animation upload (vertical blank): while a set runs, every block
// not yet uploaded puts its 16 colours into repeat consecutive 32-byte
// blocks from 0x60A000 + its destination (within 16 bits); every block's
// timer counts down by 1.
V60_ENTRY(sub_1309AE) {
    v60_tick(0x1309AE);  // TEST.B palette_animation.running
    v60_test8(mox_read8(ANIMATION_RUNNING));
    v60_tick(0x1309B3);  // BE 1309F4
    if (cpu.z) goto L1309F4;
    v60_tick(0x1309B5);  // MOVZ.HW block count, r0
    cpu.r[0] = mox_read16(ANIMATION_BLOCK_COUNT);
    v60_tick(0x1309BA);  // MOV.W #0x20BC04, r11
    cpu.r[11] = ANIMATION_BLOCKS;
    do {
        v60_tick(0x1309C0);  // TEST.B 3[r11]
        v60_test8(mox_read8(cpu.r[11] + BLOCK_UPLOADED));
        v60_tick(0x1309C3);  // BNE 1309E8
        if (!cpu.z) goto L1309E8;
        v60_tick(0x1309C5);  // MOV.W 4[r11], r1
        cpu.r[1] = mox_read32(cpu.r[11] + BLOCK_COLOURS);
        v60_tick(0x1309C8);  // MOV.W #0x600000, r2
        cpu.r[2] = NORMAL_VIEW;
        v60_tick(0x1309CE);  // MOV.H 8[r11], r2
        v60_set16(cpu.r[2], mox_read16(cpu.r[11] + BLOCK_DESTINATION));
        v60_tick(0x1309D1);  // ADD.H #0xA000, r2
        v60_set16(cpu.r[2], v60_add16(cpu.r[2], 0xA000));
        v60_tick(0x1309D5);  // MOVZ.HW 10[r11], r3
        cpu.r[3] = mox_read16(cpu.r[11] + BLOCK_REPEAT);
        do {
            copy_colours(0x1309D8);
            v60_tick(0x1309DE);  // ADD.W #32, r2
            cpu.r[2] = v60_add32(cpu.r[2], 32);
        } while (count_down(0x1309E1, cpu.r[3]));
        v60_tick(0x1309E4);  // MOV.B #1, 3[r11]
        mox_write8(cpu.r[11] + BLOCK_UPLOADED, 1);
    L1309E8:
        v60_tick(0x1309E8);  // SUB.B #1, [r11]
        mox_write8(cpu.r[11] + BLOCK_TIMER, v60_sub8(mox_read8(cpu.r[11] + BLOCK_TIMER), 1));
        v60_tick(0x1309EB);  // ADD.W #12, r11
        cpu.r[11] = v60_add32(cpu.r[11], 12);
    } while (count_down(0x1309EE, cpu.r[0]));
L1309F4:
    V60_RET(0x1309F4);
}
