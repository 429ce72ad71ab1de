/*
 * Builds in emulated memory the scene an enemy test starts from, and logs the calls its probes
 * receive. SetUp extends the base fixture's state, so it runs first; the register helpers then
 * point the CPU at the enemy just before a routine is run. Probes append to one global log, which
 * tests read back whole or as a list of addresses. The remaining helpers adjust single records
 * between those steps.
 */
#include "game/enemies/tests/enemy_fixture.h"

#include <cstring>

#include "runtime/kit.h"

namespace enemies_test {

std::vector<enemy_probe_call> enemy_probe_calls;

// Copies registers and enemy bytes at the moment of entry, so a test can still check what a probe
// was given after later code has changed both.
void enemy_probe_entered(uint32_t address) {
    enemy_probe_call c{address, {}, cpu.r[31], {}};
    std::memcpy(c.r, cpu.r, sizeof c.r);
    for (uint32_t k = 0; k < ACTOR_RECORD_SIZE; k++) c.enemy.push_back(mox_read8(ENEMY + k));
    enemy_probe_calls.push_back(c);
}

// Keeps call order and repeats, so a test can compare the whole sequence.
std::vector<uint32_t> enemy_probe_addresses() {
    std::vector<uint32_t> found;
    for (const enemy_probe_call &c : enemy_probe_calls) found.push_back(c.address);
    return found;
}

void EnemyTest::SetUp() {
    FighterETest::SetUp();
    // The log is global and would otherwise carry calls over from an earlier test in the same
    // process.
    enemy_probe_calls.clear();
    for (uint32_t k = 0; k < ACTOR_RECORD_SIZE; k++) {
        mox_write8(SENTINEL_BELOW + k, SENTINEL);
        mox_write8(SENTINEL_ABOVE + k, SENTINEL);
    }
    // The fill above also overwrote the slot numbers, so they are put back afterwards.
    mox_write8(SENTINEL_BELOW + OBJ_SLOT_NUMBER, 8);
    mox_write8(SENTINEL_ABOVE + OBJ_SLOT_NUMBER, 12);

    // Players 2-4 in slots 2, 4 and 6, standing (player 3 in state 26), each
    // with its player_record (0xA5 but the edge-wave count).
    for (unsigned i = 0; i < 4; i++) {
        const uint32_t r = player_record(i);
        if (i > 0)
            for (uint32_t k = 0; k < PLAYER_RECORD_SIZE; k++) mox_write8(r + k, SENTINEL);
        // Written after the fill, which would erase it. Player 1 gets this count too, but
        // otherwise keeps the base fixture's record and object.
        mox_write16(r + PLAYER_WAVES, PLAYER_WAVES_AT[i]);
        const uint32_t p = player_object(i);
        if (i == 0) continue;
        mox_write16(p + OBJ_FLAGS, 0x8000);
        mox_write32(p + OBJ_HANDLER, fighters::FIGHTER_UPDATE);
        mox_write32(p + OBJ_OWNER, r);
        mox_write8(p + OBJ_STATE, i == 2 ? PLAYER_STATE_LEFT : 0);
        // Spaces the players 40 apart: 0x1228, 0x1250 and 0x1278 for i = 1, 2 and 3.
        mox_write16(p + OBJ_X_INT, uint16_t(ENEMY_SAVED_X + 40 * i));
        mox_write16(p + OBJ_SAVED_X, uint16_t(ENEMY_SAVED_X + 40 * i));
        mox_write16(p + OBJ_DEPTH_INT, ENEMY_SAVED_DEPTH);
        mox_write16(p + OBJ_SAVED_DEPTH, ENEMY_SAVED_DEPTH);
        mox_write16(p + OBJ_HEIGHT_INT, ENEMY_SAVED_HEIGHT);
        mox_write16(p + OBJ_SAVED_HEIGHT, ENEMY_SAVED_HEIGHT);
        mox_write16(p + OBJ_GROUND, 0x1000);
        mox_write8(p + OBJ_CONTACT, 1);
        mox_write8(p + OBJ_VITALITY, 40);
    }
    mox_write8(ACTIVE_PLAYER_COUNT, 4);
    mox_write16(CAMERA_X, ENEMY_CAMERA_X);
    mox_write16(CAMERA_Y, ENEMY_CAMERA_Y);

    // The enemy: an edge-wave enemy standing in state 0, registered.
    const uint32_t e = ENEMY;
    mox_write16(e + OBJ_FLAGS, 0x8000 | (1u << FLAG_SPAWNED));
    mox_write32(e + OBJ_HANDLER, ENEMY_UPDATE);
    mox_write16(e + OBJ_PALETTE_ID, EDGE_PALETTE);
    mox_write16(e + OBJ_PART2_PALETTE_ID, EDGE_PALETTE);
    const uint16_t position[3][4] = {{OBJ_X_INT, ENEMY_X, ENEMY_SAVED_X, ENEMY_PREV_X},
                                     {OBJ_DEPTH_INT, ENEMY_DEPTH, ENEMY_SAVED_DEPTH, ENEMY_PREV_DEPTH},
                                     {OBJ_HEIGHT_INT, ENEMY_HEIGHT, ENEMY_SAVED_HEIGHT, ENEMY_PREV_HEIGHT}};
    // The saved and previous positions are consecutive 16-bit words, so the row order must stay x,
    // depth, height. For a = 1, depth 0x10A3 goes to its own field, 0x10A0 to OBJ_SAVED_X + 2 and
    // 0x109E to OBJ_PREV_X + 2.
    for (unsigned a = 0; a < 3; a++) {
        mox_write16(e + position[a][0], position[a][1]);
        mox_write16(e + OBJ_SAVED_X + 2 * a, position[a][2]);
        mox_write16(e + OBJ_PREV_X + 2 * a, position[a][3]);
    }
    mox_write32(e + OBJ_OWNER, ENEMY_RECORD);
    mox_write32(e + OBJ_ANIM, ANIM_APPROACH);
    mox_write8(e + OBJ_FRAME_TIMER, 3);
    mox_write8(e + OBJ_STATE, STATE_STAND);
    mox_write16(e + OBJ_GROUND, 0x1000);
    mox_write8(e + OBJ_CONTACT, 1);
    mox_write16(e + ENEMY_PROBES, ENEMY_PROBE_OFFSETS);
    mox_write8(e + OBJ_VITALITY, ENEMY_VITALITY);
    mox_write8(e + ENEMY_VARIANT, EDGE_VARIANT);
    mox_write8(e + OBJ_HIT_FLAGS, HIT_FLAGS_START);
    mox_write8(e + OBJ_OTHER_SLOT, 8);
    for (uint32_t k = 0; k < 8; k++) mox_write8(ENEMY_RECORD + k, 0xFF);
    // Must match the slot ENEMY is built from, and must follow the 0xFF fill.
    mox_write8(ENEMY_RECORD + ENEMY_SLOT, 10);
    mox_write8(ENEMY_RECORD + ENEMY_NEAREST, 0);
    mox_write8(ENEMY_COUNT, 1);
}

void EnemyTest::enemy_registers() {
    fill_canaries();
    // Set after the canaries, which cover r20 as well.
    cpu.r[20] = ENEMY;
}

void EnemyTest::handler_registers() {
    fill_canaries();
    cpu.r[20] = ENEMY;
    cpu.r[18] = ENEMY_RECORD;
}

void EnemyTest::post_enemy(uint8_t request, uint8_t action, uint8_t damage, uint8_t other_slot) {
    mox_write8(ENEMY + OBJ_ACTION, action);
    mox_write8(ENEMY + OBJ_DAMAGE, damage);
    mox_write8(ENEMY + OBJ_OTHER_SLOT, other_slot);
    mox_write8(ENEMY + OBJ_ACTION_REQUEST, request);
}

void EnemyTest::link_source(uint8_t slot) {
    mox_write8(LINK_TABLE, slot);
    mox_write8(LINK_TABLE + 1, 0);
}

// An actor record spans two object slots, so clearing it wipes two slot numbers; for slot 14, 14
// and 15 are written back.
void EnemyTest::fresh_record(unsigned slot) {
    const uint32_t r = record_at(slot);
    for (uint32_t k = 0; k < ACTOR_RECORD_SIZE; k++) mox_write8(r + k, 0);
    mox_write8(r + OBJ_SLOT_NUMBER, uint8_t(slot));
    mox_write8(r + OBJECT_SLOT_SIZE + OBJ_SLOT_NUMBER, uint8_t(slot + 1));
    mox_write16(r + OBJ_FLAGS, 0x8000);
}

// Scans from the first record and returns the address of the first match.
uint32_t EnemyTest::registered(unsigned slot) {
    for (uint32_t n = 0; n < ENEMY_RECORDS; n++) {
        const uint32_t r = ENEMY_TABLE + ENEMY_RECORD_SIZE * n;
        if (mox_read8(r + ENEMY_SLOT) == slot) return r;
    }
    return 0;
}

// Also replaces the fixture enemy's own entry, so registered(10) returns 0 afterwards. ENEMY_COUNT
// is left unchanged.
void EnemyTest::enemy_table_full() {
    for (uint32_t n = 0; n < ENEMY_RECORDS; n++)
        mox_write8(ENEMY_TABLE + ENEMY_RECORD_SIZE * n + ENEMY_SLOT, uint8_t(200 + n));
}

}  // namespace enemies_test
