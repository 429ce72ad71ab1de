// The step-select screen at a game's start, shown only with free play and
// all four DIP switches on: left and right choose a step of the stage
// sequence (showing its word and its stage's statistics), button 1 starts it.
#include "game/flow/flow.h"
#include "runtime/kit.h"

using namespace flow;

V60_EXTERN(sub_10180C);  // ROM text printer
V60_EXTERN(sub_130B5B);  // two hexadecimal digits
V60_EXTERN(sub_130B63);  // four hexadecimal digits
V60_EXTERN(sub_130C11);  // packed BCD
V60_EXTERN(sub_1305C0);  // text layer clear
V60_EXTERN(sub_13328E);  // player inputs
V60_EXTERN(sub_1334E9);  // frame wait

namespace {

// Steps run 0 to 47, and this bound also fixes the table sizes: 48 halfwords from 0x10260A end at
// 0x10266A, where the stage bytes begin, and 48 of those end at 0x10269A, where the scene bytes
// begin.
constexpr uint32_t STEPS = 48;
constexpr uint32_t TITLE_CELL = 0x31F096, WORD_LOW_CELL = 0x31F0A6, WORD_HIGH_CELL = 0x31F0A0;
constexpr uint32_t STATISTICS_CELL = 0x31F194;
constexpr uint32_t DIGITS_ATTRIBUTE = 0x200;
// 8 numbers x 256 bytes - 10 = 2038 (0x7F6). Eight advances less this leave +10 bytes, five cells
// to the right on the first number's row: 0x31F194 is followed by 0x31F19E, so four digits and one
// free cell make a column.
constexpr uint32_t NEXT_COLUMN = 8 * 2 * TEXT_ROW - 10;  // from below a column's last number to the next column

}  // namespace

// The step-select screen; r16 = the step shown.
V60_ENTRY(sub_101370) {
    // Either condition failing returns at once, before any display bit or stage variable has been
    // touched.
    V60_I(0x101370, "CMP.B #0, free_play", v60_cmp8_m(FREE_PLAY, 0));
    V60_B(0x101371, BE, L101376);
    V60_I(0x101372, "MOVZ.BW dip_switches, r0", cpu.r[0] = mox_read8(DIP_SWITCHES));
    V60_I(0x101373, "AND.B #15, r0", v60_and8_r(cpu.r[0], 15));
    V60_I(0x101374, "CMP.B #15, r0", v60_cmp8(cpu.r[0], 15));
    V60_B(0x101375, BE, L101377);
L101376:
    V60_RET(0x101376);
L101377:
    V60_I(0x101377, "OR.B #0x2F, 0x20B002", v60_or8_m(LAYER_CONTROL_SHADOW, 0x2F));
    V60_I(0x101378, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    // Bit 1 is added to the value read from the control port, but the result goes to the shadow,
    // not to the port. The exit path clears the same bit.
    V60_I(0x101379, "MOV.B 0xC0001C, r0", v60_set8(cpu.r[0], mox_read8(IO_CONTROL)));
    V60_I(0x10137A, "OR.B #2, r0", v60_or8_r(cpu.r[0], 2));
    V60_I(0x10137B, "MOV.B r0, io_control_shadow", mox_write8(IO_CONTROL_SHADOW, uint8_t(cpu.r[0])));
    V60_I(0x10137C, "MOV.W #0x1024DB, r10", cpu.r[10] = TEXT_STEP_SELECT);
    V60_I(0x10137D, "MOV.W #0x31F096, r11", cpu.r[11] = TITLE_CELL);
    V60_CALL(0x10137E, 0x10137F, sub_10180C);
    // Step 0 is selected from the start, but its word and counters are drawn only after a left or
    // right press. Button 1 pressed before that takes step 0.
    V60_I(0x10137F, "MOV.W #0, r16", cpu.r[16] = 0);
L101380:
    // One pass per frame, with the inputs refreshed before they are read. r16 holds the selection
    // between passes, so the routines called here must preserve it.
    V60_CALL(0x101380, 0x101381, sub_1334E9);
    V60_CALL(0x101381, 0x101382, sub_13328E);
    // Only the first player record's controls are read.
    V60_I(0x101382, "MOV.W 0x20B404, r1", cpu.r[1] = mox_read32(PLAYER_RECORDS + PR_CONTROLS));
    V60_I(0x101383, "MOVZ.BW 16[r1], r0", cpu.r[0] = mox_read8(cpu.r[1] + (CONTROLS_PRESSED - CONTROLS_RECORD)));
    // Bit 3 goes a step back and is tested first, so it wins over bit 2 and button 1 in the same
    // frame.
    V60_I(0x101384, "TEST1 #3, r0", v60_test1_r(cpu.r[0], 3));
    V60_B(0x101385, BE, L10138B);
    V60_I(0x101386, "TEST.W r16", v60_test32(cpu.r[16]));
    V60_B(0x101387, BNE, L101389);
    // Step 0 wraps to the last one: 48 here, then 47 after the shared subtraction.
    V60_I(0x101388, "MOV.W #48, r16", cpu.r[16] = STEPS);
L101389:
    V60_I(0x101389, "SUB.W #1, r16", v60_sub32_r(cpu.r[16], 1));
    V60_BR(0x10138A, L101391);
L10138B:
    V60_I(0x10138B, "TEST1 #2, r0", v60_test1_r(cpu.r[0], 2));
    V60_B(0x10138C, BE, L1013AD);
    V60_I(0x10138D, "ADD.W #1, r16", v60_add32_r(cpu.r[16], 1));
    // Testing for equality is enough, since r16 was at most 47 before the addition.
    V60_I(0x10138E, "CMP.W #48, r16", v60_cmp32(cpu.r[16], STEPS));
    V60_B(0x10138F, BNE, L101391);
    V60_I(0x101390, "MOV.W #0, r16", cpu.r[16] = 0);
L101391:
    // The step's word, high byte left of its low byte.
    V60_I(0x101391, "MOVZ.HW 0x10260A[r16 x 2], r0", cpu.r[0] = mox_read16(STEP_WORD_TABLE + 2 * cpu.r[16]));
    V60_I(0x101392, "MOV.W #0x31F0A6, r11", cpu.r[11] = WORD_LOW_CELL);
    V60_I(0x101393, "MOV.W #0x200, r1", cpu.r[1] = DIGITS_ATTRIBUTE);
    V60_CALL(0x101394, 0x101395, sub_130B5B);
    V60_I(0x101395, "MOVZ.HW 0x10260A[r16 x 2], r0", cpu.r[0] = mox_read16(STEP_WORD_TABLE + 2 * cpu.r[16]));
    // A negative count shifts right: 0x0312 leaves 0x03 for the left cell pair.
    V60_I(0x101396, "SHL.W #-8, r0", v60_shl32_r(cpu.r[0], -8));
    V60_I(0x101397, "MOV.W #0x31F0A0, r11", cpu.r[11] = WORD_HIGH_CELL);
    V60_I(0x101398, "MOV.W #0x200, r1", cpu.r[1] = DIGITS_ATTRIBUTE);
    V60_CALL(0x101399, 0x10139A, sub_130B5B);
    // The 32 counters of its stage in decimal, four columns of eight.
    V60_I(0x10139A, "MOVZ.BW 0x10266A[r16], r17", cpu.r[17] = mox_read8(STEP_STAGE_TABLE + cpu.r[16]));
    // 32 halfword counters make 64 bytes per stage, so stage 2 starts at 0x20A084.
    V60_I(0x10139B, "SHL.W #6, r17", v60_shl32_r(cpu.r[17], 6));
    V60_I(0x10139C, "ADD.W #0x20A004, r17", v60_add32_r(cpu.r[17], STAGE_STATISTICS));
    V60_I(0x10139D, "MOV.W #0x31F194, r19", cpu.r[19] = STATISTICS_CELL);
    V60_I(0x10139E, "MOV.W #0, r18", cpu.r[18] = 0);
L10139F:
    V60_I(0x10139F, "MOVZ.HW [r17+], r0", cpu.r[0] = mox_read16(v60_post(17, 2)));
    // Packed BCD lets the hexadecimal printer show decimal: 1234 (0x04D2) becomes 0x1234.
    V60_CALL(0x1013A0, 0x1013A1, sub_130C11);
    V60_I(0x1013A1, "MOV.W r19, r11", cpu.r[11] = cpu.r[19]);
    V60_I(0x1013A2, "MOV.W #0x200, r1", cpu.r[1] = DIGITS_ATTRIBUTE);
    V60_CALL(0x1013A3, 0x1013A4, sub_130B63);
    V60_I(0x1013A4, "ADD.W #256, r19", v60_add32_r(cpu.r[19], 2 * TEXT_ROW));
    V60_I(0x1013A5, "ADD.W #1, r18", v60_add32_r(cpu.r[18], 1));
    V60_I(0x1013A6, "MOV.W r18, r0", cpu.r[0] = cpu.r[18]);
    // The count is already advanced, so this gives zero after the 8th, 16th, 24th and 32nd number.
    V60_I(0x1013A7, "AND.W #7, r0", v60_and32_r(cpu.r[0], 7));
    V60_B(0x1013A8, BNE, L1013AA);
    V60_I(0x1013A9, "SUB.W #0x7F6, r19", v60_sub32_r(cpu.r[19], NEXT_COLUMN));
L1013AA:
    V60_I(0x1013AA, "CMP.W #32, r18", v60_cmp32(cpu.r[18], 32));
    V60_B(0x1013AB, BL, L10139F);
    V60_BR(0x1013AC, L101380);
L1013AD:
    // Reached only when neither direction was pressed in this frame.
    V60_I(0x1013AD, "TEST1 #4, r0", v60_test1_r(cpu.r[0], 4));
    V60_B(0x1013AE, BE, L101380);
    // The chosen step, then the picture off and the text layer cleared.
    V60_I(0x1013AF, "MOV.B r16, sequence_step", mox_write8(SEQUENCE_STEP, uint8_t(cpu.r[16])));
    // Stage, scene and word all come from the same index as sequence_step, so the four variables
    // agree.
    V60_I(0x1013B0, "MOV.B 0x10266A[r16], stage_number", v60_move8(STAGE_NUMBER, STEP_STAGE_TABLE + cpu.r[16]));
    V60_I(0x1013B1, "MOV.B 0x10269A[r16], scene_index", v60_move8(SCENE_INDEX, STEP_SCENE_TABLE + cpu.r[16]));
    V60_I(0x1013B2, "MOV.H 0x10260A[r16 x 2], stage_word", v60_move16(STAGE_WORD, STEP_WORD_TABLE + 2 * cpu.r[16]));
    V60_I(0x1013B3, "MOV.B 0xC0001C, r0", v60_set8(cpu.r[0], mox_read8(IO_CONTROL)));
    V60_I(0x1013B4, "AND.B #0xFD, r0", v60_and8_r(cpu.r[0], 0xFD));
    V60_I(0x1013B5, "MOV.B r0, io_control_shadow", mox_write8(IO_CONTROL_SHADOW, uint8_t(cpu.r[0])));
    // A frame passes between the shadow's change and the clearing of the text.
    V60_CALL(0x1013B6, 0x1013B7, sub_1334E9);
    V60_CALL(0x1013B7, 0x1013B8, sub_1305C0);
    V60_RET(0x1013B8);
}
