// The section-advance waiter: an object that counts a delay down, then waits
// until no enemy is left and every spawn-list entry has had its turn, and
// then moves the stage on to its next section and frees itself.
#include "game/objects/objects.h"
#include "runtime/kit.h"

using namespace objects;

// Makes the object r20 the waiter: handler sub_13386F, section_watch_active
// = 1; of the packed wait count p, delay (p & 0xFFF) + 8 stays in the wait
// count and the section state p >> 12 goes to +61; class 0xFF. Changes r0.
V60_ENTRY(sub_13383C) {
    V60_I(0x13383C, "MOV.W #0x13386F, 2[r20]", mox_write32(cpu.r[20] + OBJ_HANDLER, WAITER_HANDLER));
    V60_I(0x13383D, "MOV.B #1, section_watch_active", mox_write8(SECTION_WATCH_ACTIVE, 1));
    V60_I(0x13383E, "MOVZ.BW 135[r20], r0", cpu.r[0] = mox_read8(cpu.r[20] + OBJ_WAIT_COUNT + 1));
    V60_I(0x13383F, "AND.H #0x0FFF, 134[r20]", v60_and16_m(cpu.r[20] + OBJ_WAIT_COUNT, 0x0FFF));
    V60_I(0x133840, "ADD.H #8, 134[r20]", v60_add16_m(cpu.r[20] + OBJ_WAIT_COUNT, 8));
    V60_I(0x133841, "SHL.W #-4, r0", v60_shl32_r(cpu.r[0], -4));
    V60_I(0x133842, "MOV.B r0, 61[r20]", mox_write8(cpu.r[20] + OBJ_STATE, uint8_t(cpu.r[0])));
    V60_I(0x133843, "MOV.B #0xFF, 114[r20]", mox_write8(cpu.r[20] + OBJ_CLASS, 0xFF));
    V60_RET(0x133844);
}

// The waiter's frame: nothing while game_flags bit 7 or screen_attack_owner
// is set; the delay counts down; then, once enemy_count is 0 and the spawn
// counters agree, the next statistics counter, the slot freed, the watch
// over and, for a non-zero state, section_state and camera_target_x (the
// object's depth) set.
V60_ENTRY(sub_13386F) {
    V60_I(0x13386F, "TEST.B game_flags", v60_test8(mox_read8(GAME_FLAGS)));
    V60_B(0x133870, BN, L133882);
    V60_I(0x133871, "TEST.B screen_attack_owner", v60_test8(mox_read8(SCREEN_ATTACK_OWNER)));
    V60_B(0x133872, BNE, L133882);
    V60_I(0x133873, "TEST.H 134[r20]", v60_test16(mox_read16(cpu.r[20] + OBJ_WAIT_COUNT)));
    V60_B(0x133874, BE, L133877);
    V60_I(0x133875, "SUB.H #1, 134[r20]", v60_sub16_m(cpu.r[20] + OBJ_WAIT_COUNT, 1));
    V60_RET(0x133876);
L133877:
    V60_I(0x133877, "TEST.B enemy_count", v60_test8(mox_read8(ENEMY_COUNT)));
    V60_B(0x133878, BNE, L133882);
    V60_I(0x133879, "CMP.H spawn_count, spawn_turn_counter", v60_cmp16_mm(SPAWN_TURN_COUNTER, SPAWN_COUNT));
    V60_B(0x13387A, BNE, L133882);
    V60_I(0x13387B, "ADD.W #2, stage_stats_pointer", v60_add32_m(STAGE_STATS_POINTER, 2));
    V60_I(0x13387C, "MOV.H #0, [r20]", mox_write16(cpu.r[20] + OBJ_FLAGS, 0));
    V60_I(0x13387D, "MOV.B #0, section_watch_active", mox_write8(SECTION_WATCH_ACTIVE, 0));
    V60_I(0x13387E, "TEST.B 61[r20]", v60_test8(mox_read8(cpu.r[20] + OBJ_STATE)));
    V60_B(0x13387F, BE, L133882);
    V60_I(0x133880, "MOV.B 61[r20], section_state", v60_move8(SECTION_STATE, cpu.r[20] + OBJ_STATE));
    V60_I(0x133881, "MOV.H 36[r20], camera_target_x", v60_move16(CAMERA_TARGET_X, cpu.r[20] + OBJ_DEPTH_INT));
L133882:
    V60_RET(0x133882);
}
