// Enemies come into play: the edge waves that the game step starts on an
// empty stage (a section-advance waiter and two enemies at fixed screen
// positions), the spawn-list entry that picks an enemy's look, vitality and
// variant from its parameter, the initialisation both share (a walk-in from
// the screen edge or the approach), and the waiting handler of a placed
// enemy until its turn.
#include "game/enemies/enemies.h"
#include "runtime/kit.h"

V60_EXTERN(sub_064CE9);  // pool index and the default second task
V60_EXTERN(sub_1336E5);  // palette slot of the object's palette id
V60_EXTERN(sub_1336F1);  // palette slot of the palette id in r0
V60_EXTERN(sub_13383C);  // the section-advance waiter
V60_EXTERN(sub_134648);  // stand on walkable ground
V60_EXTERN(sub_13462A);  // depth from the section limits, then on the ground
V60_EXTERN(sub_134C1A);  // registration in enemy_table
V60_EXTERN(sub_134C91);  // an actor_record from actor_pool
V60_EXTERN(sub_06665B);  // below
V60_EXTERN(sub_0726EA);  // below

using namespace enemies;

namespace {

// The player objects' flags (+0) and the addresses of their state (+61) and
// owner (+48) as r1 runs from -1280 to 0 in steps of 320.
constexpr uint32_t PLAYERS_END = PLAYER_OBJECTS + 4 * ACTOR_RECORD_SIZE;

// The edge-wave spawner (0x0665D4) runs on into one edge-wave enemy
// (0x06665B), whose code goes on at 0x072435; the spawner's tests leave by
// that routine's return.
void block_0665D4(uint32_t entry) {
    if (entry == 0x06665B) goto L06665B;
    V60_I(0x0665D4, "MOVZ.BW alternate_stage_mode, r0", v60_set16(cpu.r[0], mox_read8(ALTERNATE_STAGE_MODE)));
    V60_I(0x0665D5, "OR.B screen_attack_owner, r0", v60_or8_r(cpu.r[0], mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x0665D6, BNE, L066663);
    V60_I(0x0665D7, "TEST1 #7, game_flags", v60_test1(GAME_FLAGS, 7));
    V60_B(0x0665D8, BNE, L066663);
    V60_I(0x0665D9, "TEST1 #2, stage_event_flags", v60_test1(STAGE_EVENT_FLAGS, 2));
    V60_B(0x0665DA, BNE, L066663);
    V60_I(0x0665DB, "OR.B section_watch_active, r0", v60_or8_r(cpu.r[0], mox_read8(SECTION_WATCH_ACTIVE)));
    V60_I(0x0665DC, "OR.B enemy_count, r0", v60_or8_r(cpu.r[0], mox_read8(ENEMY_COUNT)));
    V60_I(0x0665DD, "OR.B transition_kind, r0", v60_or8_r(cpu.r[0], mox_read8(TRANSITION_KIND)));
    V60_B(0x0665DE, BNE, L066663);
    V60_I(0x0665DF, "TEST.B stage_number", v60_test8(mox_read8(STAGE_NUMBER)));
    V60_B(0x0665E0, BE, L066663);
    V60_I(0x0665E1, "CMP.B #21, stage_number", v60_cmp8(mox_read8(STAGE_NUMBER), 21));
    V60_B(0x0665E2, BE, L066663);
    V60_I(0x0665E3, "TEST1 #3, frame_request_bits", v60_test1(FRAME_REQUEST_BITS, 3));
    V60_B(0x0665E4, BNE, L066663);
    V60_CALL(0x0665E5, 0x0665E6, sub_134C91);
    V60_B(0x0665E6, BNC, L066663);
    V60_CALL(0x0665E7, 0x0665E8, sub_13383C);
    V60_I(0x0665E8, "MOV.W #-1280, r1", cpu.r[1] = uint32_t(-int32_t(4 * ACTOR_RECORD_SIZE)));
L0665E9:
    V60_I(0x0665E9, "TEST.H 0x2005A0[r1]", v60_test16(mox_read16(PLAYERS_END + cpu.r[1])));
    V60_B(0x0665EA, BP, L0665EE);
    V60_I(0x0665EB, "CMP.B #26, 0x2005DD[r1]", v60_cmp8(mox_read8(PLAYERS_END + OBJ_STATE + cpu.r[1]), PLAYER_STATE_LEFT));
    V60_B(0x0665EC, BE, L0665EE);
    V60_I(0x0665ED, "ADD.H #1, 84[0x2005D0[r1]]",
          v60_add16_m(mox_read32(PLAYERS_END + OBJ_OWNER + cpu.r[1]) + PLAYER_WAVES, 1));
L0665EE:
    V60_I(0x0665EE, "ADD.W #320, r1", v60_add32_r(cpu.r[1], ACTOR_RECORD_SIZE));
    V60_B(0x0665EF, BNE, L0665E9);
    V60_I(0x0665F0, "MOV.W #32, r7", cpu.r[7] = EDGE_LEFT);
    V60_CALL(0x0665F1, 0x0665F2, sub_06665B);
    V60_I(0x0665F2, "MOV.W #288, r7", cpu.r[7] = EDGE_RIGHT);
    // On into the second enemy, whose return is the spawner's.
L06665B:
    V60_CALL(0x06665B, 0x06665C, sub_134C91);
    V60_B(0x06665C, BNC, L066663);
    V60_I(0x06665D, "ADD.H camera_x, r7", v60_add16_r(cpu.r[7], mox_read16(CAMERA_X)));
    V60_I(0x06665E, "MOV.H r7, 32[r20]", mox_write16(cpu.r[20] + OBJ_X_INT, uint16_t(cpu.r[7])));
    V60_I(0x06665F, "MOV.H r7, 42[r20]", mox_write16(cpu.r[20] + OBJ_SAVED_X, uint16_t(cpu.r[7])));
    V60_I(0x066660, "MOV.H r7, 64[r20]", mox_write16(cpu.r[20] + OBJ_PREV_X, uint16_t(cpu.r[7])));
    V60_CALL(0x066661, 0x066662, sub_13462A);
    V60_BR(0x066662, L072435);
L066663:
    V60_RET(0x066663);
L072435:
    V60_I(0x072435, "MOV.W #49, r0", cpu.r[0] = EDGE_PALETTE);
    V60_I(0x072436, "MOV.W #40, r1", cpu.r[1] = EDGE_VITALITY);
    V60_I(0x072437, "MOV.W #3, r2", cpu.r[2] = EDGE_VARIANT);
    V60_CALL(0x072438, 0x072439, sub_0726EA);
    V60_I(0x072439, "MOV.W #0x072880, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, ENEMY_UPDATE));
    V60_JMP(0x07243A, sub_134C1A);
}

// The spawn-type entry (0x0726CF) runs on into the initialisation
// (0x0726EA).
void block_0726CF(uint32_t entry) {
    if (entry == 0x0726EA) goto L0726EA;
    V60_I(0x0726CF, "MOV.W r9, r2", cpu.r[2] = cpu.r[9]);
    V60_I(0x0726D0, "SHL.W #-4, r2", v60_shl32_r(cpu.r[2], -4));
    V60_I(0x0726D1, "AND.W #7, r2", v60_and32_r(cpu.r[2], 7));
    V60_I(0x0726D2, "SHL.W #2, r2", v60_shl32_r(cpu.r[2], 2));
    V60_I(0x0726D3, "MOVZ.HW enemy_spawn_param_table[r2], r0", cpu.r[0] = mox_read16(SPAWN_PARAM_TABLE + cpu.r[2]));
    V60_I(0x0726D4, "MOVZ.BW enemy_spawn_param_table+2[r2], r1", v60_set16(cpu.r[1], mox_read8(SPAWN_PARAM_TABLE + 2 + cpu.r[2])));
    V60_I(0x0726D5, "MOVZ.BW enemy_spawn_param_table+3[r2], r2", v60_set16(cpu.r[2], mox_read8(SPAWN_PARAM_TABLE + 3 + cpu.r[2])));
    // On into the initialisation.
L0726EA:
    V60_I(0x0726EA, "CLR1 #7, r9", v60_clr1_r(cpu.r[9], 7));
    V60_B(0x0726EB, BNC, L0726F3);
    V60_I(0x0726EC, "MOV.B #1, 27[r20]", mox_write8(cpu.r[20] + OBJ_HIT_SOUND, 1));
    V60_I(0x0726ED, "MOV.B #7, 59[r20]", mox_write8(cpu.r[20] + ENEMY_KIND, 7));
    V60_I(0x0726EE, "MOV.W #0x074B08, 152[r20]", mox_write32(cpu.r[20] + ENEMY_SPECIAL_DATA, SPECIAL_DATA));
    V60_I(0x0726EF, "CMP.H #41, r0", v60_cmp16(cpu.r[0], SPECIAL_PALETTE));
    V60_B(0x0726F0, BNE, L0726F3);
    V60_I(0x0726F1, "MOV.B #6, 59[r20]", mox_write8(cpu.r[20] + ENEMY_KIND, 6));
    V60_I(0x0726F2, "MOV.W #0x074AFC, 152[r20]", mox_write32(cpu.r[20] + ENEMY_SPECIAL_DATA, SPECIAL_DATA_41));
L0726F3:
    V60_I(0x0726F3, "MOV.W #0x072811, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, WAITING_HANDLER));
    V60_I(0x0726F4, "MOV.H r0, 22[r20]", mox_write16(cpu.r[20] + OBJ_PALETTE_ID, uint16_t(cpu.r[0])));
    V60_I(0x0726F5, "MOV.H r0, 140[r20]", mox_write16(cpu.r[20] + OBJ_PART2_PALETTE_ID, uint16_t(cpu.r[0])));
    V60_I(0x0726F6, "MOV.B r1, 108[r20]", mox_write8(cpu.r[20] + OBJ_VITALITY, uint8_t(cpu.r[1])));
    V60_I(0x0726F7, "MOV.B r2, 110[r20]", mox_write8(cpu.r[20] + ENEMY_VARIANT, uint8_t(cpu.r[2])));
    V60_CALL(0x0726F8, 0x0726F9, sub_1336F1);
    V60_I(0x0726F9, "MOV.B r0, 144[r20]", mox_write8(cpu.r[20] + OBJ_PART2_PALETTE_SLOT, uint8_t(cpu.r[0])));
    V60_I(0x0726FA, "MOV.B #16, 118[r20]", mox_write8(cpu.r[20] + OBJ_HIT_FLAGS, HIT_FLAGS_START));
    V60_I(0x0726FB, "OR.H #4, [r20]", v60_or16_m(cpu.r[20] + OBJ_FLAGS, 1u << FLAG_SPAWNED));
    V60_I(0x0726FC, "MOV.H #0xF808, 96[r20]", mox_write16(cpu.r[20] + ENEMY_PROBES, ENEMY_PROBE_OFFSETS));
    V60_I(0x0726FD, "MOV.B #1, 56[r20]", mox_write8(cpu.r[20] + OBJ_FRAME_TIMER, 1));
    V60_I(0x0726FE, "MOV.B #0xFF, 114[r20]", mox_write8(cpu.r[20] + OBJ_CLASS, CLASS_NONE));
    V60_CALL(0x0726FF, 0x072700, sub_1336E5);
    V60_I(0x072700, "CMP.B #5, 61[r20]", v60_cmp8(mox_read8(cpu.r[20] + OBJ_STATE), STATE_STEP_JUMP_HIT));
    V60_B(0x072701, BE, L072718);
    V60_I(0x072702, "MOVZ.HW 36[r20], r0", cpu.r[0] = mox_read16(cpu.r[20] + OBJ_DEPTH_INT));
    V60_I(0x072703, "AND.W #7, r0", v60_and32_r(cpu.r[0], 7));
    V60_I(0x072704, "CMP.W #1, r0", v60_cmp32(cpu.r[0], 1));
    V60_B(0x072705, BNE, L072715);
    V60_I(0x072706, "MOV.B #2, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, STATE_WALK_TO));
    V60_I(0x072707, "MOV.W #0x0750F2, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, ANIM_WALK_IN));
    V60_I(0x072708, "MOV.H #128, 74[r20]", mox_write16(cpu.r[20] + OBJ_ACCEL_X, 128));
    V60_I(0x072709, "MOVZ.HW camera_x, r0", cpu.r[0] = mox_read16(CAMERA_X));
    V60_I(0x07270A, "MOV.W #768, r1", cpu.r[1] = 768);
    V60_I(0x07270B, "CMP.H r0, 32[r20]", v60_cmp16(mox_read16(cpu.r[20] + OBJ_X_INT), cpu.r[0]));
    V60_B(0x07270C, BNL, L07270F);
    V60_I(0x07270D, "ADD.H #80, r0", v60_add16_r(cpu.r[0], 80));
    V60_BR(0x07270E, L072712);
L07270F:
    V60_I(0x07270F, "NEG.W r1, r1", v60_neg32_r(cpu.r[1], cpu.r[1]));
    V60_I(0x072710, "ADD.H #240, r0", v60_add16_r(cpu.r[0], 240));
    V60_I(0x072711, "MOV.B #8, 62[r20]", mox_write8(cpu.r[20] + OBJ_ORIENT, 8));
L072712:
    V60_I(0x072712, "MOV.H r1, 72[r20]", mox_write16(cpu.r[20] + OBJ_TARGET_VEL_X, uint16_t(cpu.r[1])));
    V60_I(0x072713, "MOV.H r0, 130[r20]", mox_write16(cpu.r[20] + ENEMY_DESTINATION_X, uint16_t(cpu.r[0])));
    V60_BR(0x072714, L072717);
L072715:
    V60_I(0x072715, "MOV.B #1, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, STATE_APPROACH));
    V60_I(0x072716, "MOV.W #0x074F26, 52[r20]", mox_write32(cpu.r[20] + OBJ_ANIM, ANIM_APPROACH));
L072717:
    V60_CALL(0x072717, 0x072718, sub_134648);
L072718:
    V60_JMP(0x072718, sub_064CE9);
}

}  // namespace

// Edge-wave spawner, once per game frame: on a stage with no enemy, no
// waiter and nothing running, the section-advance waiter and two enemies at
// camera_x + 32 and + 288; each active player not in state 26 counts the
// wave in its player_record +84.
V60_ENTRY(sub_0665D4) { block_0665D4(0x0665D4); }

// One edge-wave enemy at camera_x + r7: palette 49, vitality 40, variant 3,
// running the per-frame routine from the next pass, registered.
V60_ENTRY(sub_06665B) { block_0665D4(0x06665B); }

// Spawn-type entry of the enemy (r20 the placed record, r9 the parameter):
// palette, vitality and variant from the row (r9 >> 4) & 7, then the
// initialisation.
V60_ENTRY(sub_0726CF) { block_0726CF(0x0726CF); }

// Enemy initialisation: r0 palette id, r1 vitality, r2 variant, r9 the
// parameter (bit 7 the special kind, cleared); the waiting handler, palette
// slots, and a walk-in from the screen edge (depth & 7 = 1) or the approach.
V60_ENTRY(sub_0726EA) { block_0726CF(0x0726EA); }
