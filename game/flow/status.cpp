// The per-player status objects, the first slot of each player's hud_objects
// entry: the join prompt of the player's credit situation (following its
// coin block), the game-over message, the continue countdown, and one fixed
// sprite while the game drives the players. The slot manager drives them
// with action requests through player_record.status_object.
#include "game/flow/flow.h"
#include "runtime/kit.h"

using namespace flow;

V60_EXTERN(sub_1019FD);  // blank cells
V60_EXTERN(sub_101EF6);
V60_EXTERN(sub_101EFB);
V60_EXTERN(sub_101F19);
V60_EXTERN(sub_101F44);
V60_EXTERN(sub_10206B);
V60_EXTERN(sub_102070);
V60_EXTERN(sub_132E96);  // frame entry from the sprite id, screen-fixed at depth 765
V60_EXTERN(sub_132EAC);  // screen-fixed at depth 765
V60_EXTERN(sub_1336E5);  // palette slot of the palette id
V60_EXTERN(sub_133797);  // palette slot released
V60_EXTERN(sub_133A86);  // back at the saved position
V60_EXTERN(sub_133DEC);  // simple_anim_script step

namespace {

constexpr uint32_t MESSAGE_GAME_OVER = 6, MESSAGE_CONTINUE = 7;
constexpr uint32_t ZOOM_FULL = 64, ZOOM_STEP = 4;

// Depth 4111, or 4295 on stage 0: four instructions.
void status_depth(uint32_t pc) {
    V60_I(pc, "MOV.H #0x100F, 36[r20]", mox_write16(cpu.r[20] + OBJ_DEPTH_INT, STATUS_DEPTH));
    V60_I(pc + 1, "CMP.B #0, stage_number", v60_cmp8_m(STAGE_NUMBER, 0));
    V60_I(pc + 2, "BNE pc + 4", {});
    if (v60_e()) V60_I(pc + 3, "MOV.H #0x10C7, 36[r20]", mox_write16(cpu.r[20] + OBJ_DEPTH_INT, STATUS_DEPTH_STAGE0));
}

}  // namespace

// Creates the status objects of the player slots: each with request 1 and
// no message yet, at its HUD column (text column x 8 + 40, screen-fixed).
V60_ENTRY(sub_101DC1) {
    V60_I(0x101DC1, "MOVZ.BW player_slot_count, r16", cpu.r[16] = mox_read8(PLAYER_SLOT_COUNT));
    V60_I(0x101DC2, "MOV.W #0x20B400, r19", cpu.r[19] = PLAYER_RECORDS);
    V60_I(0x101DC3, "MOV.W #0x204920, r20", cpu.r[20] = HUD_OBJECTS);
L101DC4:
    V60_I(0x101DC4, "TEST.W r16", v60_test32(cpu.r[16]));
    V60_B(0x101DC5, BE, L101DD5);
    V60_I(0x101DC6, "MOV.H #0xA000, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0xA000));
    V60_I(0x101DC7, "MOV.W #0x101E19, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, STATUS_HANDLER));
    V60_I(0x101DC8, "MOV.W r19, 48[r20]", mox_write32(cpu.r[20] + OBJ_OWNER, cpu.r[19]));
    V60_I(0x101DC9, "MOV.B #1, 113[r20]", mox_write8(cpu.r[20] + OBJ_ACTION_REQUEST, 1));
    V60_I(0x101DCA, "MOV.B #0xFF, 114[r20]", mox_write8(cpu.r[20] + STATUS_MESSAGE, 0xFF));
    V60_I(0x101DCB, "MOV.W 20[r19], r0", cpu.r[0] = mox_read32(cpu.r[19] + PR_TEXT_AREA));
    V60_I(0x101DCC, "AND.W #0x7E, r0", v60_and32_r(cpu.r[0], 0x7E));
    V60_I(0x101DCD, "SHL.W #2, r0", v60_shl32_r(cpu.r[0], 2));
    V60_I(0x101DCE, "ADD.W #4136, r0", v60_add32_r(cpu.r[0], 4136));
    V60_I(0x101DCF, "MOV.H r0, 42[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_X, uint16_t(cpu.r[0])));
    V60_I(0x101DD0, "MOV.H #4111, 44[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_DEPTH, STATUS_DEPTH));
    V60_I(0x101DD1, "ADD.W #256, r19", v60_add32_r(cpu.r[19], PLAYER_RECORD_SIZE));
    V60_I(0x101DD2, "ADD.W #320, r20", v60_add32_r(cpu.r[20], ACTOR_RECORD_SIZE));
    V60_I(0x101DD3, "SUB.W #1, r16", v60_sub32_r(cpu.r[16], 1));
    V60_BR(0x101DD4, L101DC4);
L101DD5:
    V60_RET(0x101DD5);
}

namespace {

// The status handler's code: its start, the code of its three state slots,
// and the code of the request slots 1, 2, 3 and 5 (r19 = the owner).
enum : uint32_t {
    STATUS_START = 0x101E19,
    STATE_PROMPT = 0x101E63,
    STATE_GAME_OVER = 0x101E6C,
    STATE_COUNTDOWN = 0x101E7F,
    REQUEST_PROMPT = 0x101ED0,
    REQUEST_GAME_OVER = 0x101ED5,
    REQUEST_COINS = 0x101EDB,
    REQUEST_DIGIT = 0x101EDE,
};

void status_handler(uint32_t entry) {
    switch (entry) {
    case STATE_PROMPT: goto L101E63;
    case STATE_GAME_OVER: goto L101E6C;
    case STATE_COUNTDOWN: goto L101E7F;
    case REQUEST_PROMPT: goto L101ED0;
    case REQUEST_GAME_OVER: goto L101ED5;
    case REQUEST_COINS: goto L101EDB;
    case REQUEST_DIGIT: goto L101EDE;
    default: break;
    }
    V60_CALL(0x101E19, 0x101E1A, sub_133A86);
    V60_I(0x101E1A, "MOV.W 48[r20], r19", cpu.r[19] = mox_read32(cpu.r[20] + OBJ_OWNER));
    // While the game drives the players: the fixed sprite, nothing else.
    V60_I(0x101E1B, "MOVZ.BW game_flags, r0", cpu.r[0] = mox_read8(GAME_FLAGS));
    V60_I(0x101E1C, "AND.B #0xC1, r0", v60_and8_r(cpu.r[0], 0xC1));
    V60_I(0x101E1D, "CMP.B #0x80, r0", v60_cmp8(cpu.r[0], 0x80));
    V60_B(0x101E1E, BNE, L101E2B);
    V60_I(0x101E1F, "SET1 #12, [r20]", v60_set1(cpu.r[20] + OBJ_FLAGS, 12));
    V60_B(0x101E20, BNE, L101E26);
    V60_I(0x101E21, "MOV.H 22[r20], 140[r20]", v60_move16(cpu.r[20] + STATUS_KEPT_PALETTE_ID, cpu.r[20] + OBJ_PALETTE_ID));
    V60_I(0x101E22, "MOV.B 24[r20], 144[r20]", v60_move8(cpu.r[20] + STATUS_KEPT_PALETTE_SLOT, cpu.r[20] + OBJ_PALETTE_SLOT));
    V60_I(0x101E23, "MOV.H #400, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, STATUS_FIXED_PALETTE));
    V60_CALL(0x101E24, 0x101E25, sub_1336E5);
    V60_I(0x101E25, "MOV.H #1647, 16[r20]", mox_write16(cpu.r[20] + OBJ_SPRITE_ID, STATUS_FIXED_SPRITE));
L101E26:
    status_depth(0x101E26);
    V60_JMP(0x101E2A, sub_132E96);
L101E2B:
    V60_I(0x101E2B, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x101E2C, BNE, L101E2F);
    V60_I(0x101E2D, "TEST1 #6, game_flags", v60_test1(GAME_FLAGS, 6));
    V60_B(0x101E2E, BNE, L101E36);
L101E2F:
    V60_I(0x101E2F, "CLR1 #12, [r20]", v60_clr1(cpu.r[20] + OBJ_FLAGS, 12));
    V60_B(0x101E30, BE, L101E36);
    V60_CALL(0x101E31, 0x101E32, sub_133797);
    V60_I(0x101E32, "MOV.H 140[r20], 22[r20]", v60_move16(cpu.r[20] + OBJ_PALETTE_ID, cpu.r[20] + STATUS_KEPT_PALETTE_ID));
    V60_I(0x101E33, "MOV.B 144[r20], 24[r20]", v60_move8(cpu.r[20] + OBJ_PALETTE_SLOT, cpu.r[20] + STATUS_KEPT_PALETTE_SLOT));
    V60_I(0x101E34, "MOV.H #0, 140[r20]", mox_write16(cpu.r[20] + STATUS_KEPT_PALETTE_ID, 0));
    V60_I(0x101E35, "MOV.B #0, 144[r20]", mox_write8(cpu.r[20] + STATUS_KEPT_PALETTE_SLOT, 0));
L101E36:
    V60_I(0x101E36, "MOVZ.BW 113[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_ACTION_REQUEST));
    V60_I(0x101E37, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x101E38, BE, L101E3B);
    V60_I(0x101E39, "MOV.B #0, 113[r20]", mox_write8(cpu.r[20] + OBJ_ACTION_REQUEST, 0));
    V60_CALL_AT(0x101E3A, 0x101E3B, v60_slot(0x101E3A, HUD_REQUEST_TABLE, cpu.r[0], 6));
L101E3B:
    // During a pending game over only the game-over message goes on.
    V60_I(0x101E3B, "TEST1 #6, game_flags", v60_test1(GAME_FLAGS, 6));
    V60_B(0x101E3C, BE, L101E40);
    V60_I(0x101E3D, "CMP.B #1, 61[r20]", v60_cmp8_m(cpu.r[20] + OBJ_STATE, 1));
    V60_B(0x101E3E, BE, L101E40);
    V60_RET(0x101E3F);
L101E40:
    V60_I(0x101E40, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_STATE));
    V60_JMP_AT(0x101E41, v60_slot(0x101E41, HUD_STATE_TABLE, cpu.r[0], 3));
L101E63:
    V60_I(0x101E63, "CMP.B #0, 60[r20]", v60_cmp8_m(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_B(0x101E64, BNE, L101E96);
    V60_I(0x101E65, "CMP.B #1, 56[r20]", v60_cmp8_m(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_B(0x101E66, BNE, L101E96);
    V60_CALL(0x101E67, 0x101E68, sub_102070);
    V60_BR(0x101E68, L101E96);
L101E6C:
    // At the message's end: back to the join prompt, the portrait rows cleared.
    V60_I(0x101E6C, "CMP.B #0, 60[r20]", v60_cmp8_m(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_B(0x101E6D, BNE, L101EA6);
    V60_I(0x101E6E, "CMP.B #2, 56[r20]", v60_cmp8_m(cpu.r[20] + OBJ_FRAME_TIMER, 2));
    V60_B(0x101E6F, BNE, L101EA6);
    V60_I(0x101E70, "MOV.B #1, 113[r20]", mox_write8(cpu.r[20] + OBJ_ACTION_REQUEST, 1));
    V60_I(0x101E71, "ADD.B #1, 56[r20]", v60_add8_m(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(0x101E72, "MOVEA.W 128[text_area], r11", cpu.r[11] = mox_read32(cpu.r[19] + PR_TEXT_AREA) + TEXT_ROW);
    V60_I(0x101E73, "MOV.W #10, r2", cpu.r[2] = 10);
    V60_CALL(0x101E74, 0x101E75, sub_1019FD);
    V60_I(0x101E75, "ADD.W #108, r11", v60_add32_r(cpu.r[11], TEXT_ROW - 20));
    V60_I(0x101E76, "MOV.W #10, r2", cpu.r[2] = 10);
    V60_CALL(0x101E77, 0x101E78, sub_1019FD);
    V60_BR(0x101E78, L101EA6);
L101E7F:
    // The digit grows in and alternates with the kept frame, zoomed.
    V60_I(0x101E7F, "CMP.B #64, 29[r20]", v60_cmp8_m(cpu.r[20] + OBJ_ZOOM + 1, ZOOM_FULL));
    V60_B(0x101E80, BNL, L101E82);
    V60_I(0x101E81, "ADD.B #4, 29[r20]", v60_add8_m(cpu.r[20] + OBJ_ZOOM + 1, ZOOM_STEP));
L101E82:
    V60_I(0x101E82, "CMP.B #1, 56[r20]", v60_cmp8_m(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_B(0x101E83, BNE, L101E96);
    V60_I(0x101E84, "MOVZ.BW 60[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_FRAME_INDEX));
    V60_I(0x101E85, "CMP.B #0, 110[r20]", v60_cmp8_m(cpu.r[20] + STATUS_ALTERNATE, 0));
    V60_B(0x101E86, BNE, L101E8E);
    V60_I(0x101E87, "MOV.B #0, 25[r20]", mox_write8(cpu.r[20] + OBJ_DRAW_KIND, 0));
    V60_I(0x101E88, "TEST1 #0, r0", v60_test1_r(cpu.r[0], 0));
    V60_B(0x101E89, BNE, L101E96);
    V60_I(0x101E8A, "MOV.B r0, 58[r20]", mox_write8(cpu.r[20] + STATUS_KEPT_FRAME, uint8_t(cpu.r[0])));
    V60_I(0x101E8B, "MOV.B #0, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_CALL(0x101E8C, 0x101E8D, sub_10206B);
    V60_BR(0x101E8D, L101E96);
L101E8E:
    V60_I(0x101E8E, "CMP.B #1, 110[r20]", v60_cmp8_m(cpu.r[20] + STATUS_ALTERNATE, 1));
    V60_B(0x101E8F, BNE, L101E96);
    V60_I(0x101E90, "TEST.B r0", v60_test8(cpu.r[0]));
    V60_B(0x101E91, BNE, L101E96);
    V60_I(0x101E92, "MOV.B #5, 25[r20]", mox_write8(cpu.r[20] + OBJ_DRAW_KIND, 5));
    V60_I(0x101E93, "MOV.H #64, 28[r20]", mox_write16(cpu.r[20] + OBJ_ZOOM, ZOOM_FULL));
    V60_I(0x101E94, "MOV.B 58[r20], 60[r20]", v60_move8(cpu.r[20] + OBJ_FRAME_INDEX, cpu.r[20] + STATUS_KEPT_FRAME));
    V60_CALL(0x101E95, 0x101E96, sub_10206B);
L101E96:
    // A change of the coin block asks for the message of the new situation;
    // coins during the countdown start it again at 9.
    V60_I(0x101E96, "CMP.B #0, free_play", v60_cmp8_m(FREE_PLAY, 0));
    V60_B(0x101E97, BNE, L101EA6);
    V60_I(0x101E98, "MOV.W [r19], r1", cpu.r[1] = mox_read32(cpu.r[19] + PR_COIN_BLOCK));
    V60_I(0x101E99, "MOVZ.HW [r1], r2", cpu.r[2] = mox_read16(cpu.r[1]));
    V60_I(0x101E9A, "SUB.H 108[r20], r2", v60_sub16_r(cpu.r[2], mox_read16(cpu.r[20] + STATUS_COINS)));
    V60_B(0x101E9B, BE, L101EA6);
    V60_I(0x101E9C, "MOVZ.BW 61[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_STATE));
    V60_B(0x101E9D, BC, L101EA4);
    V60_I(0x101E9E, "CMP.B #2, r0", v60_cmp8(cpu.r[0], 2));
    V60_B(0x101E9F, BNE, L101EA4);
    V60_I(0x101EA0, "ADD.B #2, r0", v60_add8_r(cpu.r[0], 2));
    V60_I(0x101EA1, "MOV.B r0, 113[r20]", mox_write8(cpu.r[20] + OBJ_ACTION_REQUEST, uint8_t(cpu.r[0])));
    V60_I(0x101EA2, "MOV.H #2425, 58[r19]", mox_write16(cpu.r[19] + PR_CONTINUE_FRAMES, 2425));
    V60_BR(0x101EA3, L101EA6);
L101EA4:
    V60_I(0x101EA4, "ADD.B #1, r0", v60_add8_r(cpu.r[0], 1));
    V60_I(0x101EA5, "MOV.B r0, 113[r20]", mox_write8(cpu.r[20] + OBJ_ACTION_REQUEST, uint8_t(cpu.r[0])));
L101EA6:
    V60_CALL(0x101EA6, 0x101EA7, sub_133DEC);
    status_depth(0x101EA7);
    V60_JMP(0x101EAB, sub_132EAC);
L101ED0:
    // Request 1: the join prompt for the credits a start needs.
    V60_I(0x101ED0, "MOV.B #0, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, 0));
    V60_I(0x101ED1, "MOV.B #0, 57[r20]", mox_write8(cpu.r[20] + STATUS_LIST_INDEX, 0));
    V60_I(0x101ED2, "MOV.W #0, r1", cpu.r[1] = 0);
    V60_I(0x101ED3, "MOVZ.BW setting_credits_to_start, r2", cpu.r[2] = mox_read8(SETTING_CREDITS_TO_START));
    V60_JMP(0x101ED4, sub_101F19);
L101ED5:
    // Request 2: the game-over message.
    V60_I(0x101ED5, "MOV.B #0, 25[r20]", mox_write8(cpu.r[20] + OBJ_DRAW_KIND, 0));
    V60_I(0x101ED6, "MOV.B #0, 57[r20]", mox_write8(cpu.r[20] + STATUS_LIST_INDEX, 0));
    V60_I(0x101ED7, "MOV.B #1, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, 1));
    V60_I(0x101ED8, "MOV.W #6, r1", cpu.r[1] = MESSAGE_GAME_OVER);
    V60_CALL(0x101ED9, 0x101EDA, sub_101F44);
    V60_JMP(0x101EDA, sub_102070);
L101EDB:
    // Request 3: the countdown's message for the new coins, its entry again.
    V60_CALL(0x101EDB, 0x101EDC, sub_101EFB);
    V60_I(0x101EDC, "SUB.B #1, 57[r20]", v60_sub8_m(cpu.r[20] + STATUS_LIST_INDEX, 1));
    V60_JMP(0x101EDD, sub_102070);
L101EDE:
    // Request 5: the next digit of the countdown.
    V60_I(0x101EDE, "MOV.B #0, 110[r20]", mox_write8(cpu.r[20] + STATUS_ALTERNATE, 0));
    V60_CALL(0x101EDF, 0x101EE0, sub_101EF6);
    V60_JMP(0x101EE0, sub_102070);
}

// Request 4 (the countdown starts) falls into sub_101EF6, which falls into
// sub_101EFB.
enum : uint32_t { REQUEST_COUNTDOWN = 0x101EF4 };

void block_101EF4(uint32_t entry) {
    if (entry == 0x101EF6) goto L101EF6;
    if (entry == 0x101EFB) goto L101EFB;
    V60_I(0x101EF4, "MOV.B #0, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, 0));
    V60_I(0x101EF5, "MOV.B #1, 110[r20]", mox_write8(cpu.r[20] + STATUS_ALTERNATE, 1));
L101EF6:
    V60_I(0x101EF6, "MOV.W #1, 56[r20]", mox_write32(cpu.r[20] + OBJ_FRAME_TIMER, 1));
L101EFB:
    V60_I(0x101EFB, "MOV.B #2, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, 2));
    V60_I(0x101EFC, "MOV.W #7, r1", cpu.r[1] = MESSAGE_CONTINUE);
    V60_I(0x101EFD, "MOV.W #1, r2", cpu.r[2] = 1);
    V60_JMP(0x101EFE, sub_101F19);
}

}  // namespace

// The status object's handler (r20), run by the executor every frame.
V60_ENTRY(sub_101E19) { status_handler(STATUS_START); }

// The long at +56 = 1 (frame timer 1, list index 0, kept frame 0), then as sub_101EFB.
V60_ENTRY(sub_101EF6) { block_101EF4(0x101EF6); }

// State 2 (the countdown) with message base 7 for one credit.
V60_ENTRY(sub_101EFB) { block_101EF4(0x101EFB); }

// Message selection from base r1 for r2 credits needed (r19 the owner): the
// base under free play; else 3 more for two credits, then 1 more with an
// empty coin block or 2 more with too few credits. +108 = the block's halfword.
V60_ENTRY(sub_101F19) {
    V60_I(0x101F19, "CMP.B #0, free_play", v60_cmp8_m(FREE_PLAY, 0));
    V60_B(0x101F1A, BNE, L101F29);
    V60_I(0x101F1B, "MOV.W [r19], r3", cpu.r[3] = mox_read32(cpu.r[19] + PR_COIN_BLOCK));
    V60_I(0x101F1C, "MOVZ.HW [r3], r0", cpu.r[0] = mox_read16(cpu.r[3]));
    V60_I(0x101F1D, "MOV.H r0, 108[r20]", mox_write16(cpu.r[20] + STATUS_COINS, uint16_t(cpu.r[0])));
    V60_I(0x101F1E, "CMP.B #2, r2", v60_cmp8(cpu.r[2], 2));
    V60_B(0x101F1F, BNE, L101F21);
    V60_I(0x101F20, "ADD.W #3, r1", v60_add32_r(cpu.r[1], 3));
L101F21:
    V60_I(0x101F21, "TEST.W r0", v60_test32(cpu.r[0]));
    V60_B(0x101F22, BNE, L101F25);
    V60_I(0x101F23, "ADD.W #1, r1", v60_add32_r(cpu.r[1], 1));
    V60_BR(0x101F24, L101F29);
L101F25:
    V60_I(0x101F25, "SHL.W #8, r2", v60_shl32_r(cpu.r[2], 8));
    V60_I(0x101F26, "CMP.W r2, r0", v60_cmp32(cpu.r[0], cpu.r[2]));
    V60_B(0x101F27, BNL, L101F29);
    V60_I(0x101F28, "ADD.W #2, r1", v60_add32_r(cpu.r[1], 2));
L101F29:
    V60_JMP(0x101F29, sub_101F44);
}

// Message r1: a new one takes its list, and a join prompt or the game-over
// message starts its animation afresh.
V60_ENTRY(sub_101F44) {
    V60_I(0x101F44, "CMP.B 114[r20], r1", v60_cmp8(cpu.r[1], mox_read8(cpu.r[20] + STATUS_MESSAGE)));
    V60_B(0x101F45, BE, L101F4D);
    V60_I(0x101F46, "MOV.B r1, 114[r20]", mox_write8(cpu.r[20] + STATUS_MESSAGE, uint8_t(cpu.r[1])));
    V60_I(0x101F47, "MOVZ.BW r1, r1", cpu.r[1] &= 0xFF);
    V60_I(0x101F48, "MOV.W 0x1020E0[r1 x 4], 70[r20]", v60_move32(cpu.r[20] + STATUS_MESSAGE_LIST, HUD_MESSAGE_LISTS + 4 * cpu.r[1]));
    V60_I(0x101F49, "CMP.B #7, r1", v60_cmp8(cpu.r[1], MESSAGE_CONTINUE));
    V60_B(0x101F4A, BNL, L101F4D);
    V60_I(0x101F4B, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(0x101F4C, "MOV.B #0, 60[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_INDEX, 0));
L101F4D:
    V60_RET(0x101F4D);
}

namespace {

// The next animation of the message list: an end mark (bit 7) starts the
// list again, once; a list without any animation leaves things as they are.
void block_10206B(uint32_t entry) {
    if (entry == 0x102070) goto L102070;
    V60_I(0x10206B, "XOR.B #1, 110[r20]", v60_xor8_m(cpu.r[20] + STATUS_ALTERNATE, 1));
L102070:
    V60_I(0x102070, "MOVZ.BW 57[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + STATUS_LIST_INDEX));
    V60_I(0x102071, "MOV.W 70[r20], r1", cpu.r[1] = mox_read32(cpu.r[20] + STATUS_MESSAGE_LIST));
    V60_I(0x102072, "MOV.W #0, r3", cpu.r[3] = 0);
L102073:
    V60_I(0x102073, "MOVZ.BW [r1](r0), r2", cpu.r[2] = mox_read8(cpu.r[1] + cpu.r[0]));
    V60_I(0x102074, "TEST.B r2", v60_test8(cpu.r[2]));
    V60_B(0x102075, BP, L10207C);
    V60_I(0x102076, "TEST.W r3", v60_test32(cpu.r[3]));
    V60_B(0x102077, BNE, L10207B);
    V60_I(0x102078, "MOV.W #1, r3", cpu.r[3] = 1);
    V60_I(0x102079, "MOV.W #0, r0", cpu.r[0] = 0);
    V60_BR(0x10207A, L102073);
L10207B:
    V60_RET(0x10207B);
L10207C:
    V60_I(0x10207C, "ADD.W #1, r0", v60_add32_r(cpu.r[0], 1));
    V60_I(0x10207D, "MOV.B r0, 57[r20]", mox_write8(cpu.r[20] + STATUS_LIST_INDEX, uint8_t(cpu.r[0])));
    V60_I(0x10207E, "MOV.W 0x102108[r2 x 4], r1", cpu.r[1] = mox_read32(HUD_ANIM_SCRIPTS + 4 * cpu.r[2]));
    V60_I(0x10207F, "MOV.W r1, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, cpu.r[1]));
    V60_I(0x102080, "MOV.H -2[r1], 22[r20]", v60_move16(cpu.r[20] + OBJ_PALETTE_ID, cpu.r[1] - 2));
    V60_I(0x102081, "CMP.B #0, 24[r20]", v60_cmp8_m(cpu.r[20] + OBJ_PALETTE_SLOT, 0));
    V60_B(0x102082, BE, L102084);
    V60_CALL(0x102083, 0x102084, sub_133797);
L102084:
    V60_JMP(0x102084, sub_1336E5);
}

}  // namespace

// Toggles bit 0 of +110, then the next animation.
V60_ENTRY(sub_10206B) { block_10206B(0x10206B); }

// The next animation of the status object's message list.
V60_ENTRY(sub_102070) { block_10206B(0x102070); }

// Request slots 1-5 of hud_request_table (slot 0 is never taken).
V60_ENTRY(sub_1020AD) { V60_I(0x1020AD, "BR 101ED0", status_handler(REQUEST_PROMPT)); }
V60_ENTRY(sub_1020B0) { V60_I(0x1020B0, "BR 101ED5", status_handler(REQUEST_GAME_OVER)); }
V60_ENTRY(sub_1020B3) { V60_I(0x1020B3, "BR 101EDB", status_handler(REQUEST_COINS)); }
V60_ENTRY(sub_1020B6) { V60_I(0x1020B6, "BR 101EF4", block_101EF4(REQUEST_COUNTDOWN)); }
V60_ENTRY(sub_1020B9) { V60_I(0x1020B9, "BR 101EDE", status_handler(REQUEST_DIGIT)); }

// State slots of hud_state_table: join prompt, game over, countdown.
V60_ENTRY(sub_1020BC) { V60_I(0x1020BC, "BR 101E63", status_handler(STATE_PROMPT)); }
V60_ENTRY(sub_1020BF) { V60_I(0x1020BF, "BR 101E6C", status_handler(STATE_GAME_OVER)); }
V60_ENTRY(sub_1020C2) { V60_I(0x1020C2, "BR 101E7F", status_handler(STATE_COUNTDOWN)); }
