// The game step, one frame of play: players, scene script, edge waves,
// music, prompts and counters, then the scene end and the next stage of the
// sequence, the game over (three objects and 210 steps, then step 47), or
// the ending past the last step, whose play times are booked. With the
// scene state clear, the scene change check, the game-over objects'
// initialiser and the play-time booking with its histogram.
#include "game/flow/flow.h"
#include "runtime/kit.h"

using namespace flow;

V60_EXTERN(sub_0639A4);  // player update pass
V60_EXTERN(sub_0665D4);  // edge-wave spawner
V60_EXTERN(sub_1010F6);
V60_EXTERN(sub_1011FB);
V60_EXTERN(sub_101306);
V60_EXTERN(sub_1014AD);
V60_EXTERN(sub_101820);  // credit prompts
V60_EXTERN(sub_1318B4);  // sound queue reset
V60_EXTERN(sub_1318D7);  // sound request
V60_EXTERN(sub_13193C);  // time sum
V60_EXTERN(sub_131994);  // time difference
V60_EXTERN(sub_131A41);  // shortest time kept
V60_EXTERN(sub_131A6B);  // longest time kept
V60_EXTERN(sub_1334BC);  // bookkeeping commit
V60_EXTERN(sub_13350E);  // attract reset
V60_EXTERN(sub_1338BE);  // music fader
V60_EXTERN(sub_134C51);  // small-pool slot

namespace {

constexpr uint32_t GAME_OVER_SOUND = 183;
constexpr uint16_t GAME_OVER_STEPS = 210;
constexpr uint32_t GAME_OVER_OBJECTS_END = GAME_OVER_OBJECTS + 30;

// idle_countdown = 30 seconds, or 10 in the alternate stage mode, through
// r0: five instructions.
void idle_period(uint32_t pc) {
    V60_I(pc, "MOV.W #30, r0", cpu.r[0] = 30);
    V60_I(pc + 1, "CMP.B #0, alternate_stage_mode", v60_cmp8_m(ALTERNATE_STAGE_MODE, 0));
    V60_I(pc + 2, "BE pc + 4", {});
    if (v60_ne()) V60_I(pc + 3, "MOV.W #10, r0", cpu.r[0] = 10);
    V60_I(pc + 4, "MOV.H r0, idle_countdown", mox_write16(IDLE_COUNTDOWN, uint16_t(cpu.r[0])));
}

// The time since the start at r10 (uptime minus the start) into the record
// at r10, then added to the total at total: four instructions. False when a
// CALL came back elsewhere.
[[nodiscard]] bool time_into(uint32_t pc, uint32_t total) {
    V60_I(pc, "MOV.W #0x701F10, r11", cpu.r[11] = UPTIME);
    V60_HCALL(pc + 1, pc + 2, sub_131994);
    V60_I(pc + 2, "MOV.W #total, r11", cpu.r[11] = total);
    V60_HCALL(pc + 3, pc + 4, sub_13193C);
    return true;
}

// The play-time histogram, code of its own at 0x131A91 that the booking
// branches into: bucket 11 for an hour or more and for 10 minutes or more,
// 10 for 5-9 minutes, 2m or 2m + 1 (30 seconds or more) below 5 minutes.
// r10 = the play time. Its RET ends the booking.
void histogram() {
    V60_I(0x131A91, "CMP.H #0, 3[r10]", v60_cmp16_m(cpu.r[10] + 3, 0));
    V60_B(0x131A92, BNE, L131AA1);
    V60_I(0x131A93, "CMP.B #0, 2[r10]", v60_cmp8_m(cpu.r[10] + 2, 0));
    V60_B(0x131A94, BNE, L131AA1);
    V60_I(0x131A95, "MOVZ.BW 1[r10], r0", cpu.r[0] = mox_read8(cpu.r[10] + 1));
    V60_I(0x131A96, "CMP.B #10, r0", v60_cmp8(cpu.r[0], 10));
    V60_B(0x131A97, BNL, L131AA1);
    V60_I(0x131A98, "CMP.B #5, r0", v60_cmp8(cpu.r[0], 5));
    V60_B(0x131A99, BNL, L131A9F);
    V60_I(0x131A9A, "SHL.W #1, r0", v60_shl32_r(cpu.r[0], 1));
    V60_I(0x131A9B, "CMP.B #30, [r10]", v60_cmp8_m(cpu.r[10], 30));
    V60_B(0x131A9C, BL, L131AA2);
    V60_I(0x131A9D, "ADD.W #1, r0", v60_add32_r(cpu.r[0], 1));
    V60_BR(0x131A9E, L131AA2);
L131A9F:
    V60_I(0x131A9F, "MOV.W #10, r0", cpu.r[0] = 10);
    V60_BR(0x131AA0, L131AA2);
L131AA1:
    V60_I(0x131AA1, "MOV.W #11, r0", cpu.r[0] = 11);
L131AA2:
    V60_I(0x131AA2, "ADD.H #1, 0x701F3C[r0 x 2]", v60_add16_m(PLAY_TIME_HISTOGRAM + 2 * cpu.r[0], 1));
    V60_RET(0x131AA3);
}

}  // namespace

// The game step.
V60_ENTRY(sub_101050) {
    V60_CALL(0x101050, 0x101051, sub_0639A4);
    V60_CALL_AT(0x101051, 0x101052, mox_read32(SCENE_SCRIPT));
    V60_I(0x101052, "TEST.H idle_countdown", v60_test16(mox_read16(IDLE_COUNTDOWN)));
    V60_B(0x101053, BNE, L10105A);
    idle_period(0x101054);
    V60_CALL(0x101059, 0x10105A, sub_0665D4);
L10105A:
    V60_CALL(0x10105A, 0x10105B, sub_1338BE);
    V60_CALL(0x10105B, 0x10105C, sub_101820);
    V60_CALL(0x10105C, 0x10105D, sub_1014AD);
    V60_I(0x10105D, "TEST1 #6, game_flags", v60_test1(GAME_FLAGS, 6));
    V60_B(0x10105E, BNE, L101073);
    V60_I(0x10105F, "CMP.H #0x0700, stage_word", v60_cmp16_m(STAGE_WORD, 0x0700));
    V60_B(0x101060, BE, L101063);
    V60_I(0x101061, "TEST.W player_active", v60_test32(mox_read32(PLAYER_ACTIVE)));
    V60_B(0x101062, BE, L101079);
L101063:
    // A scene end asked for in a game loads the next step of the sequence.
    V60_I(0x101063, "TEST1 #4, game_flags", v60_test1(GAME_FLAGS, 4));
    V60_B(0x101064, BE, L101072);
    V60_I(0x101065, "TEST1 #0, game_flags", v60_test1(GAME_FLAGS, 0));
    V60_B(0x101066, BNE, L101072);
    V60_I(0x101067, "MOVZ.BW stage_number, r1", cpu.r[1] = mox_read8(STAGE_NUMBER));
    V60_I(0x101068, "MOVZ.BW sequence_step, r0", cpu.r[0] = mox_read8(SEQUENCE_STEP));
    V60_I(0x101069, "MOV.B 0x10266A[r0], stage_number", v60_move8(STAGE_NUMBER, STEP_STAGE_TABLE + cpu.r[0]));
    V60_I(0x10106A, "MOV.B 0x10269A[r0], scene_index", v60_move8(SCENE_INDEX, STEP_SCENE_TABLE + cpu.r[0]));
    V60_I(0x10106B, "MOV.H 0x10260A[r0 x 2], stage_word", v60_move16(STAGE_WORD, STEP_WORD_TABLE + 2 * cpu.r[0]));
    V60_CALL(0x10106C, 0x10106D, sub_1010F6);
    V60_I(0x10106D, "CMP.B #47, sequence_step", v60_cmp8_m(SEQUENCE_STEP, 47));
    V60_B(0x10106E, BH, L101088);
    V60_B(0x10106F, BNE, L101071);
    V60_I(0x101070, "SET1 #7, game_flags", v60_set1(GAME_FLAGS, 7));
L101071:
    V60_I(0x101071, "AND.B #0x88, game_flags", v60_and8_m(GAME_FLAGS, 0x88));
L101072:
    V60_RET(0x101072);

L101073:
    V60_I(0x101073, "CMP.H #210, frame_counter", v60_cmp16_m(FRAME_COUNTER, GAME_OVER_STEPS));
    V60_B(0x101074, BL, L101072);
    V60_I(0x101075, "CLR1 #6, game_flags", v60_clr1(GAME_FLAGS, 6));
    V60_I(0x101076, "SET1 #4, game_flags", v60_set1(GAME_FLAGS, 4));
    V60_I(0x101077, "MOV.B #47, sequence_step", mox_write8(SEQUENCE_STEP, 47));
    V60_BR(0x101078, L101063);

L101079:
    // No player left: game over, unless the sequence has run past its end.
    V60_I(0x101079, "CMP.B #47, sequence_step", v60_cmp8_m(SEQUENCE_STEP, 47));
    V60_B(0x10107A, BH, L101095);
    V60_I(0x10107B, "OR.B #0xC0, game_flags", v60_or8_m(GAME_FLAGS, 0xC0));
    V60_I(0x10107C, "MOV.B #183, r0", v60_set8(cpu.r[0], GAME_OVER_SOUND));
    V60_CALL(0x10107D, 0x10107E, sub_1318D7);
    V60_I(0x10107E, "MOV.H #0, frame_counter", mox_write16(FRAME_COUNTER, 0));
    V60_I(0x10107F, "MOV.W #0x1025D0, r19", cpu.r[19] = GAME_OVER_OBJECTS);
L101080:
    V60_CALL(0x101080, 0x101081, sub_134C51);
    V60_B(0x101081, BNC, L101084);
    V60_CALL(0x101082, 0x101083, sub_1011FB);
    V60_BR(0x101083, L101085);
L101084:
    V60_I(0x101084, "ADD.W #10, r19", v60_add32_r(cpu.r[19], 10));
L101085:
    V60_I(0x101085, "CMP.W #0x1025EE, r19", v60_cmp32(cpu.r[19], GAME_OVER_OBJECTS_END));
    V60_B(0x101086, BL, L101080);
    V60_BR(0x101087, L101073);

L101088:
    // Past the last step with players in: each one still in the game has
    // its play time booked and its game counted.
    V60_I(0x101088, "MOVZ.BW player_slot_count, r18", cpu.r[18] = mox_read8(PLAYER_SLOT_COUNT));
    V60_I(0x101089, "MOV.W #0x20B400, r21", cpu.r[21] = PLAYER_RECORDS);
L10108A:
    V60_I(0x10108A, "TEST.W r18", v60_test32(cpu.r[18]));
    V60_B(0x10108B, BE, L101094);
    V60_I(0x10108C, "MOV.W 8[r21], r22", cpu.r[22] = mox_read32(cpu.r[21] + PR_CONTROL_WORD));
    V60_I(0x10108D, "AND.B #0xF1, [r22]", v60_and8_m(cpu.r[22], 0xF1));
    V60_B(0x10108E, BE, L101091);
    V60_CALL(0x10108F, 0x101090, sub_101306);
    V60_I(0x101090, "ADD.H #1, 0x701F2C", v60_add16_m(ENDED_GAMES, 1));
L101091:
    V60_I(0x101091, "ADD.W #256, r21", v60_add32_r(cpu.r[21], PLAYER_RECORD_SIZE));
    V60_I(0x101092, "SUB.W #1, r18", v60_sub32_r(cpu.r[18], 1));
    V60_BR(0x101093, L10108A);
L101094:
    V60_CALL(0x101094, 0x101095, sub_1334BC);
L101095:
    // The game is over: its time is booked and attract mode comes back.
    V60_I(0x101095, "MOV.W #0x20AC30, r10", cpu.r[10] = GAME_START_TIME);
    V60_GO(time_into(0x101096, TOTAL_GAME_TIME));
    V60_CALL(0x10109A, 0x10109B, sub_1334BC);
    V60_CALL(0x10109B, 0x10109C, sub_13350E);
    V60_I(0x10109C, "MOV.B #31, 0xC00074", mox_write8(PORT_74, 31));
    V60_CALL(0x10109D, 0x10109E, sub_1318B4);
    V60_RET(0x10109E);
}

// Scene change check, r1 = the old stage: the picture goes off for a change
// that neither leaves stages 18-22 nor reaches 5, 10 or 18-22; otherwise the
// sprite list buffer flips.
V60_ENTRY(sub_1010F6) {
    V60_I(0x1010F6, "CMP.B #18, r1", v60_cmp8(cpu.r[1], 18));
    V60_B(0x1010F7, BL, L1010FA);
    V60_I(0x1010F8, "CMP.B #22, r1", v60_cmp8(cpu.r[1], 22));
    V60_B(0x1010F9, BNH, L101107);
L1010FA:
    V60_I(0x1010FA, "MOVZ.BW stage_number, r2", cpu.r[2] = mox_read8(STAGE_NUMBER));
    V60_I(0x1010FB, "CMP.B #5, r2", v60_cmp8(cpu.r[2], 5));
    V60_B(0x1010FC, BE, L101107);
    V60_I(0x1010FD, "CMP.B #10, r2", v60_cmp8(cpu.r[2], 10));
    V60_B(0x1010FE, BE, L101107);
    V60_I(0x1010FF, "CMP.B #18, r2", v60_cmp8(cpu.r[2], 18));
    V60_B(0x101100, BL, L101103);
    V60_I(0x101101, "CMP.B #22, r2", v60_cmp8(cpu.r[2], 22));
    V60_B(0x101102, BNH, L101107);
L101103:
    V60_I(0x101103, "MOV.B 0xC0001C, r2", v60_set8(cpu.r[2], mox_read8(IO_CONTROL)));
    V60_I(0x101104, "AND.B #0xFD, r2", v60_and8_r(cpu.r[2], 0xFD));
    V60_I(0x101105, "MOV.B r2, io_control_shadow", mox_write8(IO_CONTROL_SHADOW, uint8_t(cpu.r[2])));
    V60_RET(0x101106);
L101107:
    V60_I(0x101107, "ADD.H #0x8000, 0x20AC10", v60_add16_m(SPRITE_LIST_POINTER, 0x8000));
    V60_RET(0x101108);
}

// Game-over object r20 from the game_over_objects entry r19: its depth, x
// and height, r19 on to the next entry, then the entry's initialiser.
V60_ENTRY(sub_1011FB) {
    V60_I(0x1011FB, "MOV.H [r19], 36[r20]", v60_move16(cpu.r[20] + OBJ_DEPTH_INT, cpu.r[19]));
    V60_I(0x1011FC, "MOV.H 2[r19], 32[r20]", v60_move16(cpu.r[20] + OBJ_X_INT, cpu.r[19] + 2));
    V60_I(0x1011FD, "MOV.H 4[r19], 40[r20]", v60_move16(cpu.r[20] + OBJ_HEIGHT_INT, cpu.r[19] + 4));
    V60_I(0x1011FE, "ADD.W #10, r19", v60_add32_r(cpu.r[19], 10));
    V60_JMP_AT(0x1011FF, mox_read32(cpu.r[19] - 4));
}

// Books the play time of the player r21: the end port code, the booked
// games, the time since the start into the record's start time, the total,
// the longest and shortest, and the histogram.
V60_ENTRY(sub_101306) {
    V60_I(0x101306, "MOV.B 17[r21], 0xC00074", v60_move8(PORT_74, cpu.r[21] + PR_END_PORT_CODE));
    V60_I(0x101307, "ADD.H #1, 0x701F0E", v60_add16_m(BOOKED_GAMES, 1));
    V60_I(0x101308, "MOVEA.W 52[r21], r10", cpu.r[10] = cpu.r[21] + PR_START_TIME);
    V60_GO(time_into(0x101309, TOTAL_PLAYER_TIME));
    V60_CALL(0x10130D, 0x10130E, sub_131A6B);
    V60_CALL(0x10130E, 0x10130F, sub_131A41);
    V60_I(0x10130F, "BR 131A91", histogram());
}

// Scene state clear: the 88 longs from 0x20AD00, then the 16 enemy_records
// with four distances 0xFFFF and no slot or player; r0 = 0.
V60_ENTRY(sub_101345) {
    V60_I(0x101345, "MOV.W #0x20AD00, r1", cpu.r[1] = FRAME_COUNTER);
    V60_I(0x101346, "MOV.W #88, r2", cpu.r[2] = 88);
    V60_I(0x101347, "MOV.W #0, r0", cpu.r[0] = 0);
L101348:
    V60_I(0x101348, "MOV.W r0, [r1+]", mox_write32(v60_post(1, 4), cpu.r[0]));
    V60_I(0x101349, "SUB.W #1, r2", v60_sub32_r(cpu.r[2], 1));
    V60_B(0x10134A, BNE, L101348);
    V60_I(0x10134B, "MOV.W #16, r2", cpu.r[2] = 16);
L10134C:
    V60_I(0x10134C, "MOV.W #-1, [r1+]", mox_write32(v60_post(1, 4), 0xFFFFFFFF));
    V60_I(0x10134D, "MOV.W #-1, [r1+]", mox_write32(v60_post(1, 4), 0xFFFFFFFF));
    V60_I(0x10134E, "MOV.H r0, [r1+]", mox_write16(v60_post(1, 2), uint16_t(cpu.r[0])));
    V60_I(0x10134F, "SUB.W #1, r2", v60_sub32_r(cpu.r[2], 1));
    V60_B(0x101350, BNE, L10134C);
    V60_RET(0x101351);
}

// Counters: frame_counter and the second; once a second the idle countdown
// restarts while enemies or actors are about, else counts down to 0.
V60_ENTRY(sub_1014AD) {
    V60_I(0x1014AD, "ADD.H #1, frame_counter", v60_add16_m(FRAME_COUNTER, 1));
    V60_I(0x1014AE, "ADD.B #1, frame_in_second", v60_add8_m(FRAME_IN_SECOND, 1));
    V60_I(0x1014AF, "CMP.B #60, frame_in_second", v60_cmp8_m(FRAME_IN_SECOND, 60));
    V60_B(0x1014B0, BL, L1014BB);
    V60_I(0x1014B1, "MOV.B #0, frame_in_second", mox_write8(FRAME_IN_SECOND, 0));
    V60_I(0x1014B2, "ADD.B #1, game_seconds", v60_add8_m(GAME_SECONDS, 1));
    V60_I(0x1014B3, "MOVZ.BW enemy_count, r0", cpu.r[0] = mox_read8(ENEMY_COUNT));
    V60_I(0x1014B4, "AND.B #15, r0", v60_and8_r(cpu.r[0], 15));
    V60_B(0x1014B5, BNE, L1014BC);
    V60_I(0x1014B6, "CMP.B #0, actor_activity_mark", v60_cmp8_m(ACTOR_ACTIVITY_MARK, 0));
    V60_B(0x1014B7, BNE, L1014BC);
    V60_I(0x1014B8, "TEST.H idle_countdown", v60_test16(mox_read16(IDLE_COUNTDOWN)));
    V60_B(0x1014B9, BE, L1014BB);
    V60_I(0x1014BA, "SUB.H #1, idle_countdown", v60_sub16_m(IDLE_COUNTDOWN, 1));
L1014BB:
    V60_RET(0x1014BB);
L1014BC:
    V60_I(0x1014BC, "MOV.B #0, actor_activity_mark", mox_write8(ACTOR_ACTIVITY_MARK, 0));
    idle_period(0x1014BD);
    V60_RET(0x1014C2);
}
