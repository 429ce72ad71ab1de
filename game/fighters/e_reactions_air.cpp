// Fighter module E's knock-downs and launches: the flights of states 36,
// 40 and 44 (57, 58), which bounce when the frame finds the fighter on the
// ground; states 42 and 45, moved by a table step on the last game frame of
// each animation frame, going down without a bounce; states 46 to 51,
// launched at a fixed frame of their animation (48 carried along its table
// before it), and state 50, turned and dropped at its frame 7.
#include "game/fighters/fighter_e.h"
#include "runtime/kit.h"

using namespace fighters;

V60_EXTERN(sub_110300);  // fighter_end_frame
V60_EXTERN(sub_11030C);  // fighter_frame_tail
V60_EXTERN(sub_1318D7);  // sound request

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The flight (ten instructions from pc): on the ground the output count and
// the bounce at its entry; rising, the frame's end; falling, the animation
// frame hold cut short (timer 1), then the end.
void fly(uint32_t pc, uint16_t output, uint32_t bounce, uint8_t hold) {
    V60_I(pc, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(pc + 1, "BE flying", if (v60_e()) goto flying);
    V60_I(pc + 2, "MOV.H #output, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, output));
    V60_I(pc + 3, "BR bounce", fighters::e::block_110122(bounce));
    return;
flying:
    V60_I(pc + 4, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_I(pc + 5, "BN 110300", if (v60_n()) return sub_110300());
    V60_I(pc + 6, "CMP.B #hold, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), hold));
    V60_I(pc + 7, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(pc + 8, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(pc + 9, sub_110300);
}

// The table step (nine instructions from pc): x moves by the table's signed
// byte for the frame index (negated with facing bit 3 set), the x speed and
// its target 1; the frame's end.
void table_step(uint32_t pc, uint32_t table) {
    V60_I(pc, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_I(pc + 1, "MOVS.BH table[r0], r0", v60_set16(cpu.r[0], v60_sx8(mox_read8(table + cpu.r[0]))));
    V60_I(pc + 2, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_I(pc + 3, "BE kept", if (v60_e()) goto kept);
    V60_I(pc + 4, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
kept:
    V60_I(pc + 5, "ADD.H r0, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[0]));
    V60_I(pc + 6, "MOV.H #1, 70[r20]", mox_write16(own(OBJ_VEL_X), 1));
    V60_I(pc + 7, "MOV.H #1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 1));
    V60_JMP(pc + 8, sub_110300);
}

// r1's and r2's low halfwords negated when the bit of the long at address
// is set (four instructions from pc).
void negate_both_by(uint32_t pc, uint32_t address, unsigned bit) {
    V60_I(pc, "TEST1 #bit, address", v60_test1(address, bit));
    V60_I(pc + 1, "BE kept", if (v60_e()) return);
    V60_I(pc + 2, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
    V60_I(pc + 3, "NEG.H r2, r2", v60_neg16_r(cpu.r[2], cpu.r[2]));
}

// A launch at a fixed frame (from pc): the frame index against the launch
// frame; below it the frame's end, or true for a state with a path of its
// own there (state 48); at it, on every game frame, x moved by the shift
// and the x speed and its target set (both mirrored by the facing),
// vel_height and, unless 0, the height raised, then the frame's end; after
// it, on the ground, the facing reversed when asked, the output count and
// the high bounce; in the air the frame's end (state 49's cut at frame 7
// while falling first).
struct launch {
    uint8_t frame;
    uint16_t shift, speed, rise;
    uint8_t height;  // pixels raised at the launch
    bool flip;
    uint16_t output;
    bool cut;      // falling at frame 7: the timer 1
    bool carried;  // below the launch frame: the state's own path
};

[[nodiscard]] bool launch_at(uint32_t pc, const launch &l) {
    const uint32_t h = l.height != 0, f = l.flip, c = l.cut;
    V60_I(pc, "CMP.B #frame, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), l.frame));
    V60_I(pc + 1, "BL below", if (v60_l()) {
        if (l.carried) return true;
        sub_110300();
        return false;
    });
    V60_I(pc + 2, "BH after", if (v60_h()) goto after);
    V60_I(pc + 3, "MOV.H #shift, r1", v60_set16(cpu.r[1], l.shift));
    V60_I(pc + 4, "MOV.H #speed, r2", v60_set16(cpu.r[2], l.speed));
    negate_both_by(pc + 5, own(OBJ_ORIENT), 3);
    V60_I(pc + 9, "ADD.H r1, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[1]));
    V60_I(pc + 10, "MOV.H r2, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[2])));
    V60_I(pc + 11, "MOV.H r2, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[2])));
    V60_I(pc + 12, "MOV.H #rise, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), l.rise));
    if (h) V60_I(pc + 13, "SUB.H #height, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), l.height));
    V60_HJMP(pc + 13 + h, sub_110300);
after:
    V60_I(pc + 14 + h, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(pc + 15 + h, "BE flying", if (v60_e()) goto flying);
    if (f) V60_I(pc + 16 + h, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_I(pc + 16 + h + f, "MOV.H #output, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, l.output));
    V60_I(pc + 17 + h + f, "BR 110122", fighters::e::block_110122(fighters::e::BOUNCE_HIGH));
    return false;
flying:
    if (c) {
        V60_I(pc + 18 + h + f, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
        V60_I(pc + 19 + h + f, "BN 110300", if (v60_n()) {
            sub_110300();
            return false;
        });
        V60_I(pc + 20 + h + f, "CMP.B #7, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 7));
        V60_I(pc + 21 + h + f, "BNE 110300", if (v60_ne()) {
            sub_110300();
            return false;
        });
        V60_I(pc + 22 + h + f, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    }
    V60_HJMP(pc + 18 + h + f + 5 * c, sub_110300);
}

}  // namespace

namespace fighters::e {

// State 36: on the ground output 8 and the high bounce; falling, frame 3
// cut short.
void block_10FD19() { fly(0x10FD19, 8, BOUNCE_HIGH, 3); }

// State 40: flags bit 9 cleared; on every game frame of frame 2 the knock,
// contact bit 0 cleared, x speed -448 and x shift -8 (negated with facing
// bit 3, again with action bit 6), 1024 up, x moved and 24 pixels higher;
// after frame 2 the flight with output 6, the low bounce and frame 6's cut.
void block_10FD3E() {
    V60_I(0x10FD3E, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    V60_I(0x10FD3F, "CMP.B #2, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 2));
    V60_I(0x10FD40, "BL 110300", if (v60_l()) return sub_110300());
    V60_B(0x10FD41, BH, L10FD53);
    V60_I(0x10FD42, "CLR1 #0, 102[r20]", v60_clr1(own(OBJ_CONTACT), 0));
    V60_I(0x10FD43, "MOV.H #-448, r1", v60_set16(cpu.r[1], 0xFE40));
    V60_I(0x10FD44, "MOV.H #-8, r2", v60_set16(cpu.r[2], 0xFFF8));
    negate_both_by(0x10FD45, own(OBJ_ORIENT), 3);
    negate_both_by(0x10FD49, own(OBJ_ACTION), 6);
    V60_I(0x10FD4D, "MOV.H #0xFC00, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), 0xFC00));
    V60_I(0x10FD4E, "MOV.H r1, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x10FD4F, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_I(0x10FD50, "ADD.H r2, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[2]));
    V60_I(0x10FD51, "SUB.H #24, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), 24));
    V60_JMP(0x10FD52, sub_110300);
L10FD53:
    fly(0x10FD53, 6, BOUNCE_LOW, 6);
}

// State 42: flags bits 8 and 9 cleared; at timer 2 on frame 0 output 6 and
// the knock-down landing; on the last game frame of each animation frame
// (timer below 2) the table step; else the frame's end.
void block_10FDB9() {
    V60_I(0x10FDB9, "AND.H #0xFCFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFCFF));
    V60_I(0x10FDBA, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10FDBB, "BH 110300", if (v60_h()) return sub_110300());
    V60_B(0x10FDBC, BL, L10FDC1);
    V60_I(0x10FDBD, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10FDBE, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10FDBF, "MOV.H #6, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 6));
    V60_I(0x10FDC0, "BR 11014C", block_110122(KNOCKDOWN_LANDING));
    return;
L10FDC1:
    table_step(0x10FDC1, SLUMP_STEPS);
}

// States 44, 57 and 58: flags bit 9 cleared; the flight with output 6, the
// low bounce and frame 2's cut.
void block_10FDFF() {
    V60_I(0x10FDFF, "AND.H #0xFDFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFDFF));
    fly(0x10FE00, 6, BOUNCE_LOW, 2);
}

// State 45: on the last game frame of each animation frame the table step;
// at timer 2, frame 0 the knock-down landing, frame 3 output 4 and the
// slide back (x speed -704 mirrored, the target 0 by the zero-extended
// long, accel 24, the hit effect); else the frame's end.
void block_10FE2A() {
    V60_I(0x10FE2A, "CMP.B #2, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 2));
    V60_I(0x10FE2B, "BH 110300", if (v60_h()) return sub_110300());
    V60_B(0x10FE2C, BL, L10FE3D);
    V60_I(0x10FE2D, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_I(0x10FE2E, "BE 11014C", if (v60_e()) return block_110122(KNOCKDOWN_LANDING));
    V60_I(0x10FE2F, "CMP.B #3, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 3));
    V60_I(0x10FE30, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x10FE31, "MOV.H #4, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 4));
    V60_I(0x10FE32, "MOV.H #-704, r0", v60_set16(cpu.r[0], 0xFD40));
    slide(0x10FE33, cpu.r[0], 24);
    return;
L10FE3D:
    table_step(0x10FE3D, SLIDE_STEPS);
}

// States 46 and 47: launched at frame 6, x -26 and 768 back, 512 up, 53
// pixels higher; landed, turned, output 6.
void block_10FF51() { V60_GO(launch_at(0x10FF51, {6, 0xFFE6, 0xFD00, 0xFE00, 53, true, 6, false, false})); }

// State 48: below frame 6 carried along the pairs of THROW_STEPS (x
// mirrored, height not) on the last game frame of each animation frame,
// with the x speeds 1, by the frame tail; launched at frame 6, x -16 and
// 768 back, 512 up; landed, turned, output 8.
void block_10FFA3() {
    V60_GO(launch_at(0x10FFA3, {6, 0xFFF0, 0xFD00, 0xFE00, 0, true, 8, false, true}));
    V60_I(0x10FFB7, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_B(0x10FFB8, BNE, L10FFC3);
    V60_I(0x10FFB9, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_I(0x10FFBA, "MOVS.BH 0x111238[r0 * 2], r1",
          v60_set16(cpu.r[1], v60_sx8(mox_read8(THROW_STEPS + 2 * cpu.r[0]))));
    V60_I(0x10FFBB, "MOVS.BH 0x111239[r0 * 2], r2",
          v60_set16(cpu.r[2], v60_sx8(mox_read8(THROW_STEPS + 1 + 2 * cpu.r[0]))));
    V60_I(0x10FFBC, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x10FFBD, BE, L10FFBF);
    V60_I(0x10FFBE, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
L10FFBF:
    V60_I(0x10FFBF, "ADD.H r1, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[1]));
    V60_I(0x10FFC0, "ADD.H r2, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), cpu.r[2]));
    V60_I(0x10FFC1, "MOV.H #1, 70[r20]", mox_write16(own(OBJ_VEL_X), 1));
    V60_I(0x10FFC2, "MOV.H #1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 1));
L10FFC3:
    V60_JMP(0x10FFC3, sub_11030C);
}

// State 49: launched at frame 4, x +64 and 768 ahead, 1536 up, 62 pixels
// higher; falling, frame 7 cut short; landed, output 8.
void block_11002A() { V60_GO(launch_at(0x11002A, {4, 64, 768, 0xFA00, 62, false, 8, true, false})); }

// State 50: flags bit 8 cleared; at frame 7 turned round and moved 96
// pixels the new way, then the knock-down landing; at frame 4 with timer 1
// the shake 16, output 12 and sound 175; else the frame's end.
void block_11008C() {
    V60_I(0x11008C, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x11008D, "CMP.B #7, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 7));
    V60_B(0x11008E, BNE, L110096);
    V60_I(0x11008F, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_I(0x110090, "MOV.H #96, r0", v60_set16(cpu.r[0], 96));
    V60_I(0x110091, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x110092, BE, L110094);
    V60_I(0x110093, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L110094:
    V60_I(0x110094, "ADD.H r0, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[0]));
    V60_I(0x110095, "BR 11014C", block_110122(KNOCKDOWN_LANDING));
    return;
L110096:
    V60_I(0x110096, "CMP.B #4, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 4));
    V60_I(0x110097, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x110098, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x110099, "BNE 110300", if (v60_ne()) return sub_110300());
    V60_I(0x11009A, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 16));
    V60_I(0x11009B, "MOV.H #12, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 12));
    V60_I(0x11009C, "MOV.B #175, r0", v60_set8(cpu.r[0], SLAM_SOUND));
    V60_CALL(0x11009D, 0x11009E, sub_1318D7);
    V60_JMP(0x11009E, sub_110300);
}

// State 51: launched at frame 6, x +147 and 1024 ahead, 384 up, 69 pixels
// higher; landed, output 6.
void block_1100D5() { V60_GO(launch_at(0x1100D5, {6, 147, 1024, 0xFE80, 69, false, 6, false, false})); }

}  // namespace fighters::e
