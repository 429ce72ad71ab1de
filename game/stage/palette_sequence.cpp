// Stage 6's palette sequence: an invisible object that steps the mixer's
// blend level up in twelve steps and down again, one step every 4 frames,
// starting palette animation set 9 before each rise and set 10 at each top;
// at the bottom of a fade with camera_x at 0x1200 or more it starts set 7,
// clears the level bits, hides tilemap 3 and ends. And the palette animation
// loader that fills palette_animation from a chain of block records.
#include "game/stage/stage.h"
#include "runtime/kit.h"

using namespace stage;

V60_EXTERN(sub_0680C6);
V60_EXTERN(sub_06984F);

namespace {

uint32_t own(uint32_t offset) { return cpu.r[20] + offset; }

// The initialiser from `entry`, or its tail from the restart (0x067FED):
// state 0, effect_index 0xFF and set 9 from 0x172706.
void sequence_start(uint32_t entry) {
    if (entry == 0x067FED) goto L067FED;
    V60_I(0x067FE8, "MOV.H #0x8000, [r20]", mox_write16(own(OBJ_FLAGS), STAGE_ACTIVE));
    V60_I(0x067FE9, "MOV.W #0x068009, 2[r20]", mox_write32(own(OBJ_HANDLER), SEQUENCE_HANDLER));
    V60_I(0x067FEA, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), 0));
    V60_I(0x067FEB, "MOV.B #44, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), SEQUENCE_FIRST_WAIT));
    V60_I(0x067FEC, "MOV.B #0, 60[r20]", mox_write8(own(OBJ_FRAME_INDEX), 0));
L067FED:
    V60_I(0x067FED, "MOV.B #0, 61[r20]", mox_write8(own(OBJ_STATE), 0));
    V60_I(0x067FEE, "MOV.B #0xFF, effect_index", mox_write8(EFFECT_INDEX, 0xFF));
    V60_I(0x067FEF, "MOV.W #0x172706, r11", cpu.r[11] = SEQUENCE_CHAIN_9);
    V60_I(0x067FF0, "MOV.W #9, r0", cpu.r[0] = SEQUENCE_SET_IN);
    V60_JMP(0x067FF1, sub_06984F);
}

// A fading state's frame from pc: the frame timer counted down; at 0 it is
// 4 again and the level index moves by `delta` and is applied. Returns
// false at the frames between steps (the routine returns, at pc + 2).
// Seven instructions.
[[nodiscard]] bool level_step(uint32_t pc, int delta) {
    V60_I(pc, "SUB.B #1, 56[r20]", v60_sub8_m(own(OBJ_FRAME_TIMER), 1));
    V60_I(pc + 1, "BE pc + 3", {});
    if (!v60_e()) V60_HRET(pc + 2);
    V60_I(pc + 3, "MOV.B #4, 56[r20]", mox_write8(own(OBJ_FRAME_TIMER), SEQUENCE_STEP_FRAMES));
    if (delta > 0) V60_I(pc + 4, "ADD.B #1, 60[r20]", v60_add8_m(own(OBJ_FRAME_INDEX), 1));
    else V60_I(pc + 4, "SUB.B #1, 60[r20]", v60_sub8_m(own(OBJ_FRAME_INDEX), 1));
    V60_I(pc + 5, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(own(OBJ_FRAME_INDEX)));
    V60_HCALL(pc + 6, pc + 7, sub_0680C6);
    return true;
}

// The handler's states from their code: 0x06801E fading in, 0x06802E
// fading out.
void sequence_state(uint32_t entry) {
    if (entry == 0x06802E) goto L06802E;
    // State 0: a level step every 4 frames up to 12, then set 10.
    V60_I(0x06801E, "MOV.B #0, effect_index", mox_write8(EFFECT_INDEX, 0));
    V60_GO(level_step(0x06801F, 1));
    V60_I(0x068026, "CMP.B #12, 60[r20]", v60_cmp8(mox_read8(own(OBJ_FRAME_INDEX)), SEQUENCE_TOP_LEVEL));
    V60_B(0x068027, BNL, L068029);
    V60_RET(0x068028);
L068029:
    V60_I(0x068029, "MOV.B #1, 61[r20]", mox_write8(own(OBJ_STATE), 1));
    V60_I(0x06802A, "MOV.B #0, effect_index", mox_write8(EFFECT_INDEX, 0));
    V60_I(0x06802B, "MOV.W #0x172938, r11", cpu.r[11] = SEQUENCE_CHAIN_10);
    V60_I(0x06802C, "MOV.W #10, r0", cpu.r[0] = SEQUENCE_SET_OUT);
    V60_JMP(0x06802D, sub_06984F);

    // State 1: a level step every 4 frames down to 0; there the end or a
    // restart after 44 frames.
L06802E:
    V60_GO(level_step(0x06802E, -1));
    V60_I(0x068035, "TEST.B 60[r20]", v60_test8(mox_read8(own(OBJ_FRAME_INDEX))));
    V60_B(0x068036, BE, L068038);
    V60_RET(0x068037);
L068038:
    V60_I(0x068038, "ADD.B #40, 56[r20]", v60_add8_m(own(OBJ_FRAME_TIMER), SEQUENCE_TURN_EXTRA));
    V60_I(0x068039, "CMP.H #0x1200, camera_x", v60_cmp16(mox_read16(CAMERA_X), SEQUENCE_END_X));
    V60_B(0x06803A, BGE, L06803C);
    V60_I(0x06803B, "BR 067FED", {});
    sequence_start(0x067FED);
    return;
L06803C:
    V60_I(0x06803C, "MOV.H #0, [r20]", mox_write16(own(OBJ_FLAGS), 0));
    V60_I(0x06803D, "MOV.W #0x1711E2, r11", cpu.r[11] = SEQUENCE_CHAIN_7);
    V60_I(0x06803E, "MOV.W #7, r0", cpu.r[0] = SEQUENCE_SET_LAST);
    V60_CALL(0x06803F, 0x068040, sub_06984F);
    V60_I(0x068040, "AND.H #0xF0FF, mixer_control", v60_and16_m(MIXER_CONTROL_SHADOW, 0xF0FF));
    V60_I(0x068041, "SET1 #9, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 9));
    V60_I(0x068042, "OR.H #8, layer_control", v60_or16_m(LAYER_CONTROL_SHADOW, 0x0008));
    V60_I(0x068043, "SET1 #2, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 2));
    V60_RET(0x068044);
}

}  // namespace

// Palette sequence object r20: flags 0x8000, its handler, state 0, the
// first level step 44 frames on, level 0; effect_index 0xFF and palette
// animation set 9. Changes r0, r1, r10, r11.
V60_ENTRY(sub_067FE8) { sequence_start(0x067FE8); }

// Its frame: the slot of its state.
V60_ENTRY(sub_068009) {
    V60_I(0x068009, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(own(OBJ_STATE)));
    V60_JMP_AT(0x06800A, v60_slot(0x06800A, SEQUENCE_SLOTS, cpu.r[0], SEQUENCE_STATES));
}

// Its state slot 0: fading in.
V60_ENTRY(sub_068018) { V60_I(0x068018, "BR 06801E", sequence_state(0x06801E)); }
// Its state slot 1: fading out.
V60_ENTRY(sub_06801B) { V60_I(0x06801B, "BR 06802E", sequence_state(0x06802E)); }

// Mixer level r0 (0-12): its byte of 0x0680E6 into bits 8-15 of
// mixer_control over bits 8-10 cleared, and the mixer commit asked for.
// Changes r0.
V60_ENTRY(sub_0680C6) {
    V60_I(0x0680C6, "MOVZ.BW 0x0680E6[r0], r0", cpu.r[0] = mox_read8(SEQUENCE_LEVELS + cpu.r[0]));
    V60_I(0x0680C7, "SHL.W #8, r0", v60_shl32_r(cpu.r[0], 8));
    V60_I(0x0680C8, "AND.H #0xF8FF, mixer_control", v60_and16_m(MIXER_CONTROL_SHADOW, 0xF8FF));
    V60_I(0x0680C9, "OR.H r0, mixer_control", v60_or16_m(MIXER_CONTROL_SHADOW, uint16_t(cpu.r[0])));
    V60_I(0x0680CA, "SET1 #9, frame_request_bits", v60_set1(FRAME_REQUEST_BITS, 9));
    V60_RET(0x0680CB);
}

// Palette animation set r0 from the chain of block records at r11: the set,
// running, the count from the halfword in front of the first record, then
// one block per record, each record's successor at its link - 8. Changes
// r1, r10, r11.
V60_ENTRY(sub_06984F) {
    V60_I(0x06984F, "MOV.W #0x20BC00, r10", cpu.r[10] = PALETTE_ANIMATION);
    V60_I(0x069850, "MOV.B r0, [r10]", mox_write8(cpu.r[10], uint8_t(cpu.r[0])));
    V60_I(0x069851, "MOV.B #0xFF, 1[r10]", mox_write8(cpu.r[10] + 1, 0xFF));
    V60_I(0x069852, "MOVZ.HW -2[r11], r1", cpu.r[1] = mox_read16(cpu.r[11] - 2));
    V60_I(0x069853, "MOV.H r1, 2[r10]", mox_write16(cpu.r[10] + 2, uint16_t(cpu.r[1])));
    V60_I(0x069854, "ADD.W #4, r10", v60_add32_r(cpu.r[10], PALETTE_ANIMATION_BLOCKS));
    V60_I(0x069855, "TEST.W r1", v60_test32(cpu.r[1]));
    V60_B(0x069856, BE, L069863);
L069857:
    V60_I(0x069857, "MOV.B 8[r11], [r10]", v60_move8(cpu.r[10], cpu.r[11] + 8));
    V60_I(0x069858, "MOV.B 3[r11], 1[r10]", v60_move8(cpu.r[10] + 1, cpu.r[11] + 3));
    V60_I(0x069859, "MOV.B #1, 2[r10]", mox_write8(cpu.r[10] + 2, 1));
    V60_I(0x06985A, "MOV.B #0, 3[r10]", mox_write8(cpu.r[10] + 3, 0));
    V60_I(0x06985B, "MOVEA.W 10[r11], 4[r10]", mox_write32(cpu.r[10] + 4, cpu.r[11] + 10));
    V60_I(0x06985C, "MOV.H [r11], 8[r10]", v60_move16(cpu.r[10] + 8, cpu.r[11]));
    V60_I(0x06985D, "MOVZ.BH 2[r11], 10[r10]", mox_write16(cpu.r[10] + 10, mox_read8(cpu.r[11] + 2)));
    V60_I(0x06985E, "MOV.W 4[r11], r11", cpu.r[11] = mox_read32(cpu.r[11] + 4));
    V60_I(0x06985F, "SUB.W #8, r11", v60_sub32_r(cpu.r[11], BLOCK_RECORD_HEADER));
    V60_I(0x069860, "ADD.W #12, r10", v60_add32_r(cpu.r[10], PALETTE_ANIMATION_BLOCK_SIZE));
    V60_I(0x069861, "SUB.W #1, r1", v60_sub32_r(cpu.r[1], 1));
    V60_B(0x069862, BNE, L069857);
L069863:
    V60_RET(0x069863);
}
