// Fighter module C's thrown states 46 to 51. Each is released at its frame
// R: on every game frame of it moved by its shift and sent off at its
// speeds, lifted; after it, once on the ground, its output count, turned
// where it is, the high bounce. State 48 is carried by its table's (x,
// height) pairs before R, under the frame tail alone (no gravity); state
// 49 cuts its frame 7 short once falling; state 50 is slammed: shaken with
// its sound at frame 4, turned and moved 96 behind at frame 7, landing.
#include "game/fighters/fighter_c.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10A4B5);  // fighter_end_frame
V60_EXTERN(sub_10A4C1);  // fighter_frame_tail
V60_EXTERN(sub_1318D7);  // sound request

namespace fighters::c {

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

struct throw_values {
    uint8_t release;                          // R, the frame index
    uint16_t shift, speed, rise, lift;        // x shift and x speed for the facing bit clear
    uint16_t landing_output;
    bool turn;
};

// The release (twelve instructions from pc): x += the shift, x speed and
// target = the speed (both negated facing left), the height speed, the
// lift; the frame's end.
void release(uint32_t pc, const throw_values &t) {
    V60_I(pc, "MOV.H #shift, r0", v60_set16(cpu.r[0], t.shift));
    V60_I(pc + 1, "MOV.H #speed, r1", v60_set16(cpu.r[1], t.speed));
    V60_I(pc + 2, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_I(pc + 3, "BE kept", if (v60_e()) goto kept);
    V60_I(pc + 4, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
    V60_I(pc + 5, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
kept:
    V60_I(pc + 6, "ADD.H r0, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[0]));
    V60_I(pc + 7, "MOV.H r1, 70[r20]", mox_write16(own(OBJ_VEL_X), uint16_t(cpu.r[1])));
    V60_I(pc + 8, "MOV.H r1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), uint16_t(cpu.r[1])));
    V60_I(pc + 9, "MOV.H #rise, 82[r20]", mox_write16(own(OBJ_VEL_HEIGHT), t.rise));
    V60_I(pc + 10, "SUB.H #lift, 40[r20]", v60_sub16_m(own(OBJ_HEIGHT_INT), t.lift));
    V60_JMP(pc + 11, sub_10A4B5);
}

// The landing (from pc): the output count, turned where the state is, the
// high bounce.
void landing(uint32_t pc, const throw_values &t) {
    V60_I(pc, "MOV.H #output, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, t.landing_output));
    if (t.turn) {
        V60_I(pc + 1, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
        V60_I(pc + 2, "BR 10A2D8", block_10A2D8(0x10A2D8));
    } else {
        V60_I(pc + 1, "BR 10A2D8", block_10A2D8(0x10A2D8));
    }
}

// A thrown state's handler at pc (states 46, 47 and 51): at R the release;
// below it the frame's end; after it in the air the frame's end, on the
// ground the landing.
void thrown(uint32_t pc, const throw_values &t) {
    V60_I(pc, "CMP.B #R, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), t.release));
    V60_I(pc + 1, "BE released", if (v60_e()) return release(pc + 8, t));
    V60_I(pc + 2, "BL 10A4B5", if (v60_l()) return sub_10A4B5());
    V60_I(pc + 3, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(pc + 4, "BE 10A4B5", if (v60_e()) return sub_10A4B5());
    landing(pc + 5, t);
}

constexpr throw_values THROWN_46 = {6, 0xFFD2, 0xFD00, 0xFE00, 52, 6, true};   // -46, -768, -512
constexpr throw_values THROWN_47 = {7, 123, 0x0400, 0xFE80, 30, 6, false};     // +1024, -384
constexpr throw_values THROWN_48 = {6, 0xFFF0, 0xFD00, 0xFE00, 0, 8, true};    // -16, -768, -512
constexpr throw_values THROWN_49 = {4, 54, 0x0300, 0xFA00, 39, 8, false};      // +768, -1536
constexpr throw_values THROWN_51 = {6, 127, 0x0400, 0xFE80, 69, 6, false};     // +1024, -384

}  // namespace

// State 46.
void block_10A0BA() { thrown(0x10A0BA, THROWN_46); }
// State 47.
void block_10A10C() { thrown(0x10A10C, THROWN_47); }

// State 48: before R, on the last game frame of each animation frame
// (timer 1), pushed by the pair of its frame (x negated facing left), x
// speed and target 1; every frame before R ends in the frame tail.
void block_10A159() {
    V60_I(0x10A159, "CMP.B #6, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), THROWN_48.release));
    V60_I(0x10A15A, "BE released", if (v60_e()) return release(0x10A175, THROWN_48));
    V60_B(0x10A15B, BNL, L10A16E);
    V60_I(0x10A15C, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10A15D, "BNE 10A4C1", if (v60_ne()) return sub_10A4C1());
    V60_I(0x10A15E, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_I(0x10A15F, "SHL.W #1, r0", v60_shl32_r(cpu.r[0], 1));
    V60_I(0x10A160, "MOVS.BH 0x10B302[r0], r1", v60_set16(cpu.r[1], v60_sx8(mox_read8(THROWN_48_PUSHES + cpu.r[0]))));
    V60_I(0x10A161, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x10A162, BE, L10A164);
    V60_I(0x10A163, "NEG.H r1, r1", v60_neg16_r(cpu.r[1], cpu.r[1]));
L10A164:
    V60_I(0x10A164, "ADD.H r1, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[1]));
    V60_I(0x10A165, "MOVS.BH 0x10B303[r0], r1", v60_set16(cpu.r[1], v60_sx8(mox_read8(THROWN_48_PUSHES + 1 + cpu.r[0]))));
    V60_I(0x10A166, "ADD.H r1, 40[r20]", v60_add16_m(own(OBJ_HEIGHT_INT), cpu.r[1]));
    V60_I(0x10A167, "MOV.H #1, 70[r20]", mox_write16(own(OBJ_VEL_X), 1));
    V60_I(0x10A168, "MOV.H #1, 72[r20]", mox_write16(own(OBJ_TARGET_VEL_X), 1));
    V60_JMP(0x10A169, sub_10A4C1);
L10A16E:
    V60_I(0x10A16E, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_I(0x10A16F, "BE 10A4B5", if (v60_e()) return sub_10A4B5());
    landing(0x10A170, THROWN_48);
}

// State 49: after R in the air, falling at frame 7, that frame's last game
// frame (timer 1).
void block_10A1E0() {
    V60_I(0x10A1E0, "CMP.B #4, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), THROWN_49.release));
    V60_I(0x10A1E1, "BE released", if (v60_e()) return release(0x10A1F0, THROWN_49));
    V60_I(0x10A1E2, "BL 10A4B5", if (v60_l()) return sub_10A4B5());
    V60_I(0x10A1E3, "TEST1 #0, 102[r20]", v60_test1(own(OBJ_CONTACT), 0));
    V60_B(0x10A1E4, BNE, L10A1EB);
    V60_I(0x10A1E5, "TEST.H 82[r20]", v60_test16(mox_read16(own(OBJ_VEL_HEIGHT))));
    V60_I(0x10A1E6, "BN 10A4B5", if (v60_n()) return sub_10A4B5());
    V60_I(0x10A1E7, "CMP.B #7, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 7));
    V60_I(0x10A1E8, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x10A1E9, "MOV.B #1, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), 1));
    V60_JMP(0x10A1EA, sub_10A4B5);
L10A1EB:
    landing(0x10A1EB, THROWN_49);
}

// State 50: flags bit 8 cleared; at frame 7 turned and moved 96 behind
// the old facing, the landing tail without a bounce; on the last game
// frame of frame 4 shake 16, output 12 and sound 175; else the end.
void block_10A242() {
    V60_I(0x10A242, "AND.H #0xFEFF, [r20]", v60_and16_m(own(OBJ_FLAGS), 0xFEFF));
    V60_I(0x10A243, "CMP.B #7, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 7));
    V60_B(0x10A244, BNE, L10A24C);
    V60_I(0x10A245, "MOV.H #-96, r0", v60_set16(cpu.r[0], 0xFFA0));
    V60_I(0x10A246, "TEST1 #3, 62[r20]", v60_test1(own(OBJ_ORIENT), 3));
    V60_B(0x10A247, BE, L10A249);
    V60_I(0x10A248, "NEG.H r0, r0", v60_neg16_r(cpu.r[0], cpu.r[0]));
L10A249:
    V60_I(0x10A249, "XOR.B #8, 62[r20]", v60_xor8_m(own(OBJ_ORIENT), 8));
    V60_I(0x10A24A, "ADD.H r0, 32[r20]", v60_add16_m(own(OBJ_X_INT), cpu.r[0]));
    V60_I(0x10A24B, "BR 10A302", block_10A2D8(0x10A302));
    return;
L10A24C:
    V60_I(0x10A24C, "CMP.B #4, 60[r20]", v60_cmp8_m(own(OBJ_FRAME_INDEX), 4));
    V60_I(0x10A24D, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x10A24E, "CMP.B #1, 56[r20]", v60_cmp8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(0x10A24F, "BNE 10A4B5", if (v60_ne()) return sub_10A4B5());
    V60_I(0x10A250, "MOV.B #16, 117[r20]", mox_write8(own(OBJ_SHAKE_TIMER), 16));
    V60_I(0x10A251, "MOV.H #12, 72[r21]", mox_write16(cpu.r[21] + PLAYER_OUTPUT_TIMER, 12));
    V60_I(0x10A252, "MOV.B #175, r0", v60_set8(cpu.r[0], SLAM_SOUND));
    V60_CALL(0x10A253, 0x10A254, sub_1318D7);
    V60_JMP(0x10A254, sub_10A4B5);
}

// State 51.
void block_10A28B() { thrown(0x10A28B, THROWN_51); }

}  // namespace fighters::c
