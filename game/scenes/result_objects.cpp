// The result object: its set-up with the player's four sub-objects, which
// runs on into the handler, and the handler's timeline on frame_counter (the
// name, four tally steps announced by a sound and printed 48 frames later,
// the place or a single player's total and grading display), with its
// 13-slot state table and 4-slot tally table.
#include "game/scenes/result_scene.h"
#include "runtime/kit.h"

using namespace scenes;

V60_EXTERN(sub_0637EC);  // cleared actor_pool record
V60_EXTERN(sub_06341C);  // one sub-object (below)
V60_EXTERN(sub_063DB5);  // a player's sub-object
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_06980C);  // small-pool record
V60_EXTERN(sub_063422);  // place text
V60_EXTERN(sub_06350E);  // drop objects
V60_EXTERN(sub_063610);  // band objects
V60_EXTERN(sub_06385A);  // zero-terminated string
V60_EXTERN(sub_063837);  // label on line 1
V60_EXTERN(sub_063842);  // name on line 3
V60_EXTERN(sub_063867);  // line 3 cleared
V60_EXTERN(sub_063936);  // line 2 cleared
V60_EXTERN(sub_063941);  // line 4 cleared
V60_EXTERN(sub_0638CA);  // value on line 2
V60_EXTERN(sub_063900);  // total on line 4
V60_EXTERN(sub_130C11);  // packed decimal
V60_EXTERN(sub_130B63);  // four digits

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The comparison of frame_counter with a state's due frame.
void due(uint32_t pc, uint16_t frame) {
    V60_I(pc, "CMP.H #frame, frame_counter", v60_cmp16_m(FRAME_COUNTER, frame));
}

// A tally step's label on line 1 from `label` and lines 2 and 4 cleared:
// four instructions.
[[nodiscard]] bool label_and_clear(uint32_t pc, uint32_t label) {
    V60_I(pc, "MOV.W #label, r11", cpu.r[11] = label);
    V60_HCALL(pc + 1, pc + 2, sub_063837);
    V60_HCALL(pc + 2, pc + 3, sub_063936);
    V60_HCALL(pc + 3, pc + 4, sub_063941);
    return true;
}

// The result object's code from `entry`: the set-up (0x063205), which runs
// on into the handler (0x06325F), or a slot of its state table (0x063272) or
// of its tally table (0x0632F9).
void result_code(uint32_t entry) {
    switch (entry) {
    case 0x063205: break;
    case 0x06325F: goto L06325F;
    case 0x063272: V60_BR(0x063272, L06329B);  // 0: the delay, then the name
    case 0x063275: V60_BR(0x063275, L0632A0);  // 1: the first announce from frame 96
    case 0x063278: V60_BR(0x063278, L0632B1);  // 2: count down
    case 0x06327B: V60_BR(0x06327B, L0632A3);  // 3: announce at 176
    case 0x06327E: V60_BR(0x06327E, L0632B1);  // 4
    case 0x063281: V60_BR(0x063281, L0632A6);  // 5: at 256
    case 0x063284: V60_BR(0x063284, L0632B1);  // 6
    case 0x063287: V60_BR(0x063287, L0632A9);  // 7: at 336
    case 0x06328A: V60_BR(0x06328A, L0632B1);  // 8
    case 0x06328D: V60_BR(0x06328D, L0632BB);  // 9: the place at 448
    case 0x063290: V60_BR(0x063290, L0632C9);  // 10: a single player's total at 496
    case 0x063293: V60_BR(0x063293, L0632DD);  // 11: the grading display at 512
    case 0x063296: V60_BR(0x063296, L0632BA);  // 12: nothing
    case 0x0632F9: V60_BR(0x0632F9, L063305);  // tally step 0: points less the waves
    case 0x0632FC: V60_BR(0x0632FC, L063312);  // 1: the bonus
    case 0x0632FF: V60_BR(0x0632FF, L06331C);  // 2: the lives lost
    case 0x063302: V60_BR(0x063302, L06332D);  // 3: the last label
    default: return;
    }
    // ---- the set-up: r20 = the record, r21 = the player record
    V60_I(0x063205, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), 0x8000));
    V60_I(0x063206, "MOV.W #0x06325F, 2[r20]", mox_write32(own(OBJ_HANDLER), RESULT_HANDLER));
    V60_I(0x063207, "MOV.W r21, 48[r20]", mox_write32(own(OBJ_OWNER), cpu.r[21]));
    V60_I(0x063208, "MOVZ.HW 20[r21], r0", cpu.r[0] = mox_read16(cpu.r[21] + PR_TEXT_AREA));
    V60_I(0x063209, "AND.H #0x7E, r0", v60_and16_r(cpu.r[0], 0x7E));
    V60_I(0x06320A, "SHL.H #2, r0", v60_shl16_r(cpu.r[0], 2));
    V60_I(0x06320B, "ADD.H #0x1013, r0", v60_add16_r(cpu.r[0], RESULT_X_BASE));
    V60_I(0x06320C, "MOV.H r0, 32[r20]", mox_write16(own(OBJ_X_INT), uint16_t(cpu.r[0])));
    V60_I(0x06320D, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), 0));
    V60_I(0x06320E, "MOV.B #64, 59[r20]", mox_write8(own(RESULT_DELAY), RESULT_FIRST_DELAY));
    V60_I(0x06320F, "MOV.W #4, r9", cpu.r[9] = 4);
    V60_I(0x063210, "MOVEA.W 112[r20], r8", cpu.r[8] = own(RESULT_SUB_OBJECTS));
    // The four sub-objects, r9 = 4 to 1, each record's address in its
    // pointer slot, set back to 0 when the sub-object was declined.
L063211:
    V60_I(0x063211, "PUSH r20", v60_push(cpu.r[20]));
    V60_CALL(0x063212, 0x063213, sub_0637EC);
    V60_I(0x063213, "MOV.W r19, [r8]", mox_write32(cpu.r[8], cpu.r[19]));
    V60_I(0x063214, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_I(0x063215, "POP r19", cpu.r[19] = v60_pop());
    V60_CALL(0x063216, 0x063217, sub_06341C);
    V60_I(0x063217, "TEST.H [r20]", v60_test16(mox_read16(own(OBJ_FLAGS))));
    V60_B(0x063218, BN, L06321A);
    V60_I(0x063219, "MOV.W #0, [r8]", mox_write32(cpu.r[8], 0));
L06321A:
    V60_I(0x06321A, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_I(0x06321B, "ADD.W #4, r8", v60_add32_r(cpu.r[8], 4));
    V60_I(0x06321C, "SUB.W #1, r9", v60_sub32_r(cpu.r[9], 1));
    V60_B(0x06321D, BNE, L063211);
    // ---- the handler, run on into from the set-up
L06325F:
    V60_I(0x06325F, "MOV.W 48[r20], r21", cpu.r[21] = mox_read32(own(OBJ_OWNER)));
    V60_I(0x063260, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(own(OBJ_STATE)));
    V60_JMP_AT(0x063261, v60_slot(0x063261, RESULT_STATES, cpu.r[0], RESULT_STATE_ROWS));
    // 0: the delay runs out, then state 1 and the name on line 3.
L06329B:
    V60_I(0x06329B, "SUB.B #1, 59[r20]", v60_sub8_m(own(RESULT_DELAY), 1));
    V60_B(0x06329C, BNE, L0632BA);
    V60_I(0x06329D, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), 1));
    V60_JMP(0x06329E, sub_063842);
    // 1 (signed), 3, 5 and 7 (unsigned): the announce once its frame is due.
L0632A0:
    due(0x0632A0, RESULT_ANNOUNCE_FRAMES[0]);
    V60_B(0x0632A1, BLT, L0632BA);
    V60_BR(0x0632A2, L0632AC);
L0632A3:
    due(0x0632A3, RESULT_ANNOUNCE_FRAMES[1]);
    V60_B(0x0632A4, BL, L0632BA);
    V60_BR(0x0632A5, L0632AC);
L0632A6:
    due(0x0632A6, RESULT_ANNOUNCE_FRAMES[2]);
    V60_B(0x0632A7, BL, L0632BA);
    V60_BR(0x0632A8, L0632AC);
L0632A9:
    due(0x0632A9, RESULT_ANNOUNCE_FRAMES[3]);
    V60_B(0x0632AA, BL, L0632BA);
    // The announce: the next state, sound 0xEE, counting, 48 frames; the
    // count down follows in this frame.
L0632AC:
    V60_I(0x0632AC, "ADD.B #1, 61[r20]", v60_add8_m(own(OBJ_STATE), 1));
    V60_I(0x0632AD, "MOV.W #0xEE, r0", cpu.r[0] = RESULT_ANNOUNCE_SOUND);
    V60_CALL(0x0632AE, 0x0632AF, sub_1318D7);
    V60_I(0x0632AF, "MOV.B #255, 129[r20]", mox_write8(own(RESULT_COUNTING), 255));
    V60_I(0x0632B0, "MOV.B #48, 58[r20]", mox_write8(own(RESULT_STEP_TIMER), RESULT_STEP_FRAMES));
    // 2, 4, 6 and 8: at the timer's end the next state, the long at +56 and
    // counting cleared, and tally step (state - 3) / 2 in this frame.
L0632B1:
    V60_I(0x0632B1, "SUB.B #1, 58[r20]", v60_sub8_m(own(RESULT_STEP_TIMER), 1));
    V60_B(0x0632B2, BNE, L0632BA);
    V60_I(0x0632B3, "ADD.B #1, 61[r20]", v60_add8_m(own(OBJ_STATE), 1));
    V60_I(0x0632B4, "MOV.W #0, 56[r20]", mox_write32(own(RESULT_CLEARED_LONG), 0));
    V60_I(0x0632B5, "MOV.B #0, 129[r20]", mox_write8(own(RESULT_COUNTING), 0));
    V60_I(0x0632B6, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(own(OBJ_STATE)));
    V60_I(0x0632B7, "SUB.W #3, r0", v60_sub32_r(cpu.r[0], 3));
    V60_I(0x0632B8, "SHA.W #-1, r0", v60_sha32_r(cpu.r[0], -1));
    V60_JMP_AT(0x0632B9, v60_slot(0x0632B9, RESULT_TALLY_STEPS, cpu.r[0], RESULT_TALLY_ROWS));
L0632BA:
    V60_RET(0x0632BA);
    // 9: at 448 state 10; with a place, the place text with a small-pool
    // record for its object when there is one (r20 = the record, r19 = the
    // result object); without, the name and the total cleared and state 10's
    // code in this frame.
L0632BB:
    due(0x0632BB, RESULT_PLACE_FRAME);
    V60_B(0x0632BC, BL, L0632BA);
    V60_I(0x0632BD, "MOV.B #10, 61[r20]", mox_write8(own(OBJ_STATE), 10));
    V60_I(0x0632BE, "TEST.B 26[r21]", v60_test8(mox_read8(cpu.r[21] + PR_PLACE)));
    V60_B(0x0632BF, BE, L0632C7);
    V60_CALL(0x0632C0, 0x0632C1, sub_06980C);
    V60_I(0x0632C1, "PUSH r20", v60_push(cpu.r[20]));
    V60_I(0x0632C2, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_I(0x0632C3, "POP r19", cpu.r[19] = v60_pop());
    V60_CALL(0x0632C4, 0x0632C5, sub_063422);
    V60_I(0x0632C5, "MOV.W r19, r20", cpu.r[20] = cpu.r[19]);
    V60_RET(0x0632C6);
L0632C7:
    V60_CALL(0x0632C7, 0x0632C8, sub_063867);
    V60_CALL(0x0632C8, 0x0632C9, sub_063941);
    // 10: with two or more result objects nothing; a single player's total
    // at 496: state 11, label 5 and the total at their fixed cells.
L0632C9:
    V60_I(0x0632C9, "CMP.B #2, result_player_count", v60_cmp8_m(RESULT_PLAYER_COUNT, 2));
    V60_B(0x0632CA, BGE, L0632BA);
    due(0x0632CB, RESULT_TOTAL_FRAME);
    V60_B(0x0632CC, BL, L0632BA);
    V60_I(0x0632CD, "MOV.B #11, 61[r20]", mox_write8(own(OBJ_STATE), 11));
    V60_I(0x0632CE, "MOV.W #0x31FA04, r10", cpu.r[10] = SINGLE_LABEL_CELL);
    V60_I(0x0632CF, "MOV.W #0x0638C0, r11", cpu.r[11] = RESULT_LABELS + 4 * RESULT_LABEL_SIZE);
    V60_CALL(0x0632D0, 0x0632D1, sub_06385A);
    V60_I(0x0632D1, "MOVZ.HW 16[r20], r0", cpu.r[0] = mox_read16(own(RESULT_TOTAL)));
    V60_CALL(0x0632D2, 0x0632D3, sub_130C11);
    V60_I(0x0632D3, "MOV.W #0x800, r1", cpu.r[1] = COLOUR_TOTAL);
    V60_I(0x0632D4, "MOV.W #0x31FA86, r11", cpu.r[11] = SINGLE_TOTAL_CELL);
    V60_CALL(0x0632D5, 0x0632D6, sub_130B63);
    V60_I(0x0632D6, "MOV.W #0x06740650, 0x31FA8E", mox_write32(SINGLE_TOTAL_CELL + 8, POINTS_SUFFIX_1));
    V60_I(0x0632D7, "MOV.W #0x062E0673, 0x31FA92", mox_write32(SINGLE_TOTAL_CELL + 12, POINTS_SUFFIX_2));
    V60_RET(0x0632D8);
    // 11: at 512 state 12 and the grading display.
L0632DD:
    due(0x0632DD, RESULT_GRADING_FRAME);
    V60_B(0x0632DE, BL, L0632BA);
    V60_I(0x0632DF, "MOV.B #12, 61[r20]", mox_write8(own(OBJ_STATE), 12));
    V60_CALL(0x0632E0, 0x0632E1, sub_06350E);
    V60_JMP(0x0632E1, sub_063610);
    // ---- the tally steps, each printing its value and the total
    // 0: the points' halfword less 20 a wave, 0 when negative.
L063305:
    V60_GO(label_and_clear(0x063305, RESULT_LABELS));
    V60_I(0x063309, "MOVZ.HW 80[r21], r0", cpu.r[0] = mox_read16(cpu.r[21] + PR_POINTS));
    V60_I(0x06330A, "MOVZ.HW 84[r21], r1", cpu.r[1] = mox_read16(cpu.r[21] + PR_WAVE_COUNT));
    V60_I(0x06330B, "MUL.W #20, r1", v60_mul32_r(cpu.r[1], 20));
    V60_I(0x06330C, "SUB.W r1, r0", v60_sub32_r(cpu.r[0], cpu.r[1]));
    V60_B(0x06330D, BGE, L06330F);
    V60_I(0x06330E, "MOV.W #0, r0", cpu.r[0] = 0);
L06330F:
    V60_I(0x06330F, "MOV.H r0, 16[r20]", mox_write16(own(RESULT_TOTAL), uint16_t(cpu.r[0])));
    V60_CALL(0x063310, 0x063311, sub_0638CA);
    V60_JMP(0x063311, sub_063900);
    // 1: the bonus added in full.
L063312:
    V60_GO(label_and_clear(0x063312, RESULT_LABELS + RESULT_LABEL_SIZE));
    V60_I(0x063316, "MOVZ.HW 78[r21], r0", cpu.r[0] = mox_read16(cpu.r[21] + PR_BONUS));
    V60_I(0x063317, "ADD.H r0, 16[r20]", v60_add16_m(own(RESULT_TOTAL), cpu.r[0]));
    V60_CALL(0x063318, 0x063319, sub_0638CA);
    V60_JMP(0x063319, sub_063900);
    // 2: 10 a life lost deducted, 0 when negative; the result is the
    // player's rank value.
L06331C:
    V60_GO(label_and_clear(0x06331C, RESULT_LABELS + 2 * RESULT_LABEL_SIZE));
    V60_I(0x063320, "MOVZ.HW 76[r21], r0", cpu.r[0] = mox_read16(cpu.r[21] + PR_LIVES_LOST));
    V60_I(0x063321, "MUL.W #10, r0", v60_mul32_r(cpu.r[0], 10));
    V60_I(0x063322, "NEG.W r0", v60_neg32_r(cpu.r[0], cpu.r[0]));
    V60_I(0x063323, "MOVZ.HW 16[r20], r1", cpu.r[1] = mox_read16(own(RESULT_TOTAL)));
    V60_I(0x063324, "ADD.W r0, r1", v60_add32_r(cpu.r[1], cpu.r[0]));
    V60_B(0x063325, BGE, L063327);
    V60_I(0x063326, "MOV.W #0, r1", cpu.r[1] = 0);
L063327:
    V60_I(0x063327, "MOV.H r1, 16[r20]", mox_write16(own(RESULT_TOTAL), uint16_t(cpu.r[1])));
    V60_I(0x063328, "MOV.H r1, 24[r21]", mox_write16(cpu.r[21] + PR_RANK_VALUE, uint16_t(cpu.r[1])));
    V60_CALL(0x063329, 0x06332A, sub_0638CA);
    V60_JMP(0x06332A, sub_063900);
    // 3: label 4 and line 2 cleared; the name and the total stay.
L06332D:
    V60_I(0x06332D, "MOV.W #0x0638B8, r11", cpu.r[11] = RESULT_LABELS + 3 * RESULT_LABEL_SIZE);
    V60_CALL(0x06332E, 0x06332F, sub_063837);
    V60_JMP(0x06332F, sub_063936);
}

}  // namespace

// Sets up the result object r20 for the player record r21 (flags, handler,
// owner, x from the text area's column, state 0, delay 64) with its four
// sub-objects, r9 = 4 to 1; runs on into the handler's first frame.
V60_ENTRY(sub_063205) { result_code(0x063205); }

// The result object's frame: r21 = its player record, then its state's slot.
V60_ENTRY(sub_06325F) { result_code(0x06325F); }

// State 0: the delay, then the name.
V60_ENTRY(sub_063272) { result_code(0x063272); }
// State 1: the first announce from frame 96.
V60_ENTRY(sub_063275) { result_code(0x063275); }
// State 2: the first step's count down.
V60_ENTRY(sub_063278) { result_code(0x063278); }
// State 3: the announce at frame 176.
V60_ENTRY(sub_06327B) { result_code(0x06327B); }
// State 4: the second step's count down.
V60_ENTRY(sub_06327E) { result_code(0x06327E); }
// State 5: the announce at frame 256.
V60_ENTRY(sub_063281) { result_code(0x063281); }
// State 6: the third step's count down.
V60_ENTRY(sub_063284) { result_code(0x063284); }
// State 7: the announce at frame 336.
V60_ENTRY(sub_063287) { result_code(0x063287); }
// State 8: the last step's count down.
V60_ENTRY(sub_06328A) { result_code(0x06328A); }
// State 9: the place at frame 448.
V60_ENTRY(sub_06328D) { result_code(0x06328D); }
// State 10: a single player's total at frame 496.
V60_ENTRY(sub_063290) { result_code(0x063290); }
// State 11: the grading display at frame 512.
V60_ENTRY(sub_063293) { result_code(0x063293); }
// State 12: nothing more.
V60_ENTRY(sub_063296) { result_code(0x063296); }

// Tally step 0: the points less 20 a wave.
V60_ENTRY(sub_0632F9) { result_code(0x0632F9); }
// Tally step 1: the bonus.
V60_ENTRY(sub_0632FC) { result_code(0x0632FC); }
// Tally step 2: 10 a life lost, and the rank value.
V60_ENTRY(sub_0632FF) { result_code(0x0632FF); }
// Tally step 3: the last label.
V60_ENTRY(sub_063302) { result_code(0x063302); }

// One of a player's sub-objects for the result object: the player objects'
// own set-up.
V60_ENTRY(sub_06341C) { V60_JMP(0x06341C, sub_063DB5); }
