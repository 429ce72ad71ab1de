// The game flow routine that the main loop runs once a frame: the player
// slots first, then the running attract mode (a new one starts when the
// last has ended) or, in a game, its start, each stage's start and the game
// step. The frames it waits itself are its only loops.
#include "game/flow/flow.h"
#include "runtime/kit.h"

using namespace flow;

V60_EXTERN(sub_101050);  // game step
V60_EXTERN(sub_101345);  // scene state clear
V60_EXTERN(sub_101370);  // step-select screen
V60_EXTERN(sub_10154B);  // player slot loop
V60_EXTERN(sub_101925);  // credit line
V60_EXTERN(sub_101DB9);
V60_EXTERN(sub_101DC1);  // status objects
V60_EXTERN(sub_1318B4);  // sound queue reset
V60_EXTERN(sub_132550);  // all object slots cleared
V60_EXTERN(sub_133121);  // display and input init
V60_EXTERN(sub_13328E);  // player inputs
V60_EXTERN(sub_1334E9);  // frame wait

namespace {

// io_control_shadow = I/O register 14 with the picture bit (1) set or
// cleared, through r0: three instructions.
void picture(uint32_t pc, bool on) {
    V60_I(pc, "MOV.B 0xC0001C, r0", v60_set8(cpu.r[0], mox_read8(IO_CONTROL)));
    if (on)
        V60_I(pc + 1, "OR.B #2, r0", v60_or8_r(cpu.r[0], 2));
    else
        V60_I(pc + 1, "AND.B #0xFD, r0", v60_and8_r(cpu.r[0], 0xFD));
    V60_I(pc + 2, "MOV.B r0, io_control_shadow", mox_write8(IO_CONTROL_SHADOW, uint8_t(cpu.r[0])));
}

// idle_countdown = 30 seconds, or 10 in the alternate stage mode, through
// r0: five instructions.
void idle_period(uint32_t pc) {
    V60_I(pc, "MOV.W #30, r0", cpu.r[0] = 30);
    V60_I(pc + 1, "CMP.B #0, alternate_stage_mode", v60_cmp8_m(ALTERNATE_STAGE_MODE, 0));
    V60_I(pc + 2, "BE pc + 4", {});
    if (v60_ne()) V60_I(pc + 3, "MOV.W #10, r0", cpu.r[0] = 10);
    V60_I(pc + 4, "MOV.H r0, idle_countdown", mox_write16(IDLE_COUNTDOWN, uint16_t(cpu.r[0])));
}

}  // namespace

// One main-loop step of the game flow: slot loop, then the attract path or
// the game path.
V60_ENTRY(sub_100A30) {
    V60_CALL(0x100A30, 0x100A31, sub_10154B);
    V60_I(0x100A31, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x100A32, BE, L100A6B);
    // Attract: a mode not yet started starts now, between two frame waits
    // with the picture off.
    V60_I(0x100A33, "SET1 #2, game_flags", v60_set1(GAME_FLAGS, 2));
    V60_B(0x100A34, BNE, L100A62);
    picture(0x100A35, false);
    V60_CALL(0x100A38, 0x100A39, sub_1334E9);
    V60_CALL(0x100A39, 0x100A3A, sub_133121);
    V60_CALL(0x100A3A, 0x100A3B, sub_132550);
    V60_CALL(0x100A3B, 0x100A3C, sub_101345);
    V60_CALL(0x100A3C, 0x100A3D, sub_101DB9);
    V60_I(0x100A3D, "MOV.H #0, 0x609C00", mox_write16(ATTRACT_PALETTE_ENTRY, 0));
    V60_I(0x100A3E, "MOV.B #31, 0xC00074", mox_write8(PORT_74, 31));
    V60_I(0x100A3F, "MOV.W #0, player_active", mox_write32(PLAYER_ACTIVE, 0));
    V60_I(0x100A40, "MOV.B #0, demo_flags", mox_write8(DEMO_FLAGS, 0));
    // Entry 0 runs only when some coin block holds coins or credits, without
    // free play, and more than one credit starts a game.
    V60_I(0x100A41, "MOVZ.BW attract_mode_index, r0", cpu.r[0] = mox_read8(ATTRACT_MODE_INDEX));
    V60_I(0x100A42, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x100A43, BNE, L100A53);
    V60_I(0x100A44, "CMP.B #0, free_play", v60_cmp8_m(FREE_PLAY, 0));
    V60_B(0x100A45, BNE, L100A52);
    V60_I(0x100A46, "CMP.B #1, setting_credits_to_start", v60_cmp8_m(SETTING_CREDITS_TO_START, 1));
    V60_B(0x100A47, BE, L100A52);
    V60_I(0x100A48, "CMP.H #0, 0x20AC80", v60_cmp16_m(COIN_BLOCKS, 0));
    V60_B(0x100A49, BNE, L100A53);
    V60_I(0x100A4A, "CMP.B #0, setting_coin_chutes", v60_cmp8_m(SETTING_COIN_CHUTES, 0));
    V60_B(0x100A4B, BE, L100A52);
    V60_I(0x100A4C, "CMP.H #0, 0x20AC84", v60_cmp16_m(COIN_BLOCKS + 4, 0));
    V60_B(0x100A4D, BNE, L100A53);
    V60_I(0x100A4E, "CMP.H #0, 0x20AC88", v60_cmp16_m(COIN_BLOCKS + 8, 0));
    V60_B(0x100A4F, BNE, L100A53);
    V60_I(0x100A50, "CMP.H #0, 0x20AC8C", v60_cmp16_m(COIN_BLOCKS + 12, 0));
    V60_B(0x100A51, BNE, L100A53);
L100A52:
    V60_I(0x100A52, "MOV.W #1, r0", cpu.r[0] = 1);
L100A53:
    V60_I(0x100A53, "MOV.W r0, r1", cpu.r[1] = cpu.r[0]);
    V60_I(0x100A54, "ADD.W #1, r1", v60_add32_r(cpu.r[1], 1));
    V60_I(0x100A55, "CMP.W #6, r1", v60_cmp32(cpu.r[1], 6));
    V60_B(0x100A56, BNE, L100A58);
    V60_I(0x100A57, "MOV.W #0, r1", cpu.r[1] = 0);
L100A58:
    V60_I(0x100A58, "MOV.B r1, attract_mode_index", mox_write8(ATTRACT_MODE_INDEX, uint8_t(cpu.r[1])));
    V60_I(0x100A59, "SHL.W #3, r0", v60_shl32_r(cpu.r[0], 3));
    V60_I(0x100A5A, "MOV.W 0x1024F0[r0], mode_frame_routine", v60_move32(MODE_FRAME_ROUTINE, MODE_TABLE + 4 + cpu.r[0]));
    V60_CALL_AT(0x100A5B, 0x100A5C, mox_read32(MODE_TABLE + cpu.r[0]));
    V60_CALL_AT(0x100A5C, 0x100A5D, mox_read32(MODE_FRAME_ROUTINE));
    V60_CALL(0x100A5D, 0x100A5E, sub_1334E9);
    picture(0x100A5E, true);
    V60_RET(0x100A61);
L100A62:
    // The running mode's frame; it ends once its end is asked for and no
    // mixer fade runs any more.
    V60_CALL(0x100A62, 0x100A63, sub_13328E);
    V60_CALL(0x100A63, 0x100A64, sub_101925);
    V60_CALL_AT(0x100A64, 0x100A65, mox_read32(MODE_FRAME_ROUTINE));
    V60_I(0x100A65, "TEST1 #4, game_flags", v60_test1(GAME_FLAGS, 4));
    V60_B(0x100A66, BE, L100A6A);
    V60_I(0x100A67, "TEST1 #3, frame_request_bits", v60_test1(FRAME_REQUEST_BITS, 3));
    V60_B(0x100A68, BNE, L100A6A);
    V60_I(0x100A69, "AND.B #1, game_flags", v60_and8_m(GAME_FLAGS, 1));
L100A6A:
    V60_RET(0x100A6A);

L100A6B:
    V60_CALL(0x100A6B, 0x100A6C, sub_13328E);
    V60_I(0x100A6C, "SET1 #3, game_flags", v60_set1(GAME_FLAGS, 3));
    V60_B(0x100A6D, BNE, L100A83);
    // Game start.
    picture(0x100A6E, false);
    V60_I(0x100A71, "CLR1 #3, frame_request_bits", v60_clr1(FRAME_REQUEST_BITS, 3));
    V60_CALL(0x100A72, 0x100A73, sub_1334E9);
    V60_CALL(0x100A73, 0x100A74, sub_133121);
    V60_CALL(0x100A74, 0x100A75, sub_132550);
    V60_CALL(0x100A75, 0x100A76, sub_1318B4);
    V60_CALL(0x100A76, 0x100A77, sub_101DB9);
    V60_CALL(0x100A77, 0x100A78, sub_101DC1);
    V60_I(0x100A78, "MOV.B #1, game_in_progress", mox_write8(GAME_IN_PROGRESS, 1));
    V60_I(0x100A79, "MOV.W #0, 0x20AC98", mox_write32(CHARACTER_TAKEN, 0));
    V60_I(0x100A7A, "MOV.W #0, 0x20AC90", mox_write32(SEQUENCE_STEP, 0));
    V60_I(0x100A7B, "MOV.W #0, 0x20AC94", mox_write32(SCENE_INDEX, 0));
    V60_I(0x100A7C, "MOV.B #0, stage_number", mox_write8(STAGE_NUMBER, 0));
    V60_I(0x100A7D, "MOV.B #0, stage_start_toggle", mox_write8(STAGE_START_TOGGLE, 0));
    V60_I(0x100A7E, "MOV.H #0, marker_param", mox_write16(MARKER_PARAM, 0));
    V60_I(0x100A7F, "MOV.B #0, demo_flags", mox_write8(DEMO_FLAGS, 0));
    V60_I(0x100A80, "MOV.W #0, palette_animation", mox_write32(PALETTE_ANIMATION, 0));
    V60_I(0x100A81, "MOV.H #1, stage_word", mox_write16(STAGE_WORD, 1));
    V60_CALL(0x100A82, 0x100A83, sub_101370);
L100A83:
    V60_I(0x100A83, "SET1 #2, game_flags", v60_set1(GAME_FLAGS, 2));
    V60_B(0x100A84, BE, L100A86);
    V60_JMP(0x100A85, sub_101050);
L100A86:
    // A stage starts: the port code of every start after the first, the
    // stage's palette animation, its start counted, and its scene.
    V60_I(0x100A86, "CMP.B #0, sequence_step", v60_cmp8_m(SEQUENCE_STEP, 0));
    V60_B(0x100A87, BE, L100A8D);
    V60_I(0x100A88, "NOT1 #0, stage_start_toggle", v60_not1(STAGE_START_TOGGLE, 0));
    V60_B(0x100A89, BNE, L100A8C);
    V60_I(0x100A8A, "MOV.B #21, 0xC00074", mox_write8(PORT_74, 21));
    V60_BR(0x100A8B, L100A8D);
L100A8C:
    V60_I(0x100A8C, "MOV.B #20, 0xC00074", mox_write8(PORT_74, 20));
L100A8D:
    V60_I(0x100A8D, "MOVZ.BW stage_number, r0", cpu.r[0] = mox_read8(STAGE_NUMBER));
    V60_I(0x100A8E, "MOVZ.BH 0x1026CA[r0], r1", v60_set16(cpu.r[1], mox_read8(STAGE_PALETTE_SET_TABLE + cpu.r[0])));
    V60_I(0x100A8F, "MOV.H r1, 0x20BC00", mox_write16(PALETTE_ANIMATION, uint16_t(cpu.r[1])));
    V60_I(0x100A90, "SHL.W #6, r0", v60_shl32_r(cpu.r[0], 6));
    V60_I(0x100A91, "ADD.H #1, 0x20A004[r0]", v60_add16_m(STAGE_STATISTICS + cpu.r[0], 1));
    V60_I(0x100A92, "MOVEA.W 0x20A006[r0], stage_stats_pointer", mox_write32(STAGE_STATS_POINTER, STAGE_STATISTICS + 2 + cpu.r[0]));
    V60_CALL(0x100A93, 0x100A94, sub_101345);
    V60_I(0x100A94, "MOV.H r0, 0x20B448", mox_write16(PLAYER1_BLINK_TIMER, uint16_t(cpu.r[0])));
    V60_I(0x100A95, "MOV.H r0, 0x20B548", mox_write16(PLAYER2_BLINK_TIMER, uint16_t(cpu.r[0])));
    V60_I(0x100A96, "MOV.B r0, 0x20B44A", mox_write8(PLAYER1_BLINK_TIMER + 2, uint8_t(cpu.r[0])));
    V60_I(0x100A97, "MOV.B r0, 0x20B54A", mox_write8(PLAYER2_BLINK_TIMER + 2, uint8_t(cpu.r[0])));
    V60_I(0x100A98, "MOVZ.BW scene_index, r0", cpu.r[0] = mox_read8(SCENE_INDEX));
    V60_I(0x100A99, "MOV.B #0, scene_index", mox_write8(SCENE_INDEX, 0));
    V60_I(0x100A9A, "MOV.B #0, scene_counter", mox_write8(SCENE_COUNTER, 0));
    V60_CALL_AT(0x100A9B, 0x100A9C, SCENE_TABLE + 3 * cpu.r[0]);
    V60_I(0x100A9C, "ADD.H #0x8000, 0x20AC10", v60_add16_m(SPRITE_LIST_POINTER, 0x8000));
    idle_period(0x100A9D);
    V60_CALL(0x100AA2, 0x100AA3, sub_101050);
    // Two game steps, one frame apart, or five when the picture is off.
    V60_I(0x100AA3, "TEST1 #1, io_control_shadow", v60_test1(IO_CONTROL_SHADOW, 1));
    V60_B(0x100AA4, BNE, L100AA9);
    V60_CALL(0x100AA5, 0x100AA6, sub_1334E9);
    V60_CALL(0x100AA6, 0x100AA7, sub_1334E9);
    V60_CALL(0x100AA7, 0x100AA8, sub_1334E9);
    V60_CALL(0x100AA8, 0x100AA9, sub_1334E9);
L100AA9:
    picture(0x100AA9, true);
    V60_CALL(0x100AAC, 0x100AAD, sub_1334E9);
    V60_JMP(0x100AAD, sub_101050);
}

// Sets the coin accepted mark of the first player_slot_count coin blocks,
// so their credit prompts are drawn again.
V60_ENTRY(sub_100BA5) {
    V60_I(0x100BA5, "MOVZ.BW player_slot_count, r0", cpu.r[0] = mox_read8(PLAYER_SLOT_COUNT));
    V60_I(0x100BA6, "MOV.W #0x20AC83, r1", cpu.r[1] = COIN_BLOCKS + COIN_BLOCK_MARK);
L100BA7:
    V60_I(0x100BA7, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x100BA8, BE, L100BAD);
    V60_I(0x100BA9, "MOV.B #1, [r1]", mox_write8(cpu.r[1], 1));
    V60_I(0x100BAA, "ADD.W #4, r1", v60_add32_r(cpu.r[1], 4));
    V60_I(0x100BAB, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
    V60_BR(0x100BAC, L100BA7);
L100BAD:
    V60_RET(0x100BAD);
}

// Clears output bits 2 and 3 of player_output_bits.
V60_ENTRY(sub_101DB9) {
    V60_I(0x101DB9, "AND.B #0xF3, player_output_bits", v60_and8_m(PLAYER_OUTPUT_BITS, 0xF3));
    V60_RET(0x101DBA);
}
