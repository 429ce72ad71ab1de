// Fixture of the enemy engine's tests: module E's fighter fixture (module
// B's: the synthetic set's program image, the slots cleared and numbered,
// the palette slots reset, the fighter in slot 0 as player 1, the trace and
// the snapshot at a chosen instruction; module E's: the traced runs in a
// child process) with an enemy in slot 10 registered in
// enemy_table's first record, sentinel records (0xA5 in all 320 bytes, so
// in use) in slots 8 and 12 on either side of it, the other three player
// objects in slots 2, 4 and 6 with their player_records, and the calls of
// the test tables' probes (probes.cpp, address_probes.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/enemies/enemies.h"
#include "game/fighters/tests/e_fixture.h"

namespace enemies_test {

using namespace enemies;
using fighters_test::ram_write;

inline constexpr uint32_t record_at(unsigned slot) { return OBJECT_SLOTS + OBJECT_SLOT_SIZE * slot; }
inline constexpr uint32_t ENEMY = record_at(10);
inline constexpr uint32_t SENTINEL_BELOW = record_at(8), SENTINEL_ABOVE = record_at(12);
inline constexpr uint32_t ENEMY_RECORD = ENEMY_TABLE;  // its enemy_record, the first
inline constexpr uint8_t SENTINEL = 0xA5;
inline constexpr uint32_t player_object(unsigned i) { return PLAYER_OBJECTS + ACTOR_RECORD_SIZE * i; }
inline constexpr uint32_t player_record(unsigned i) { return PLAYER_RECORDS + PLAYER_RECORD_SIZE * i; }

// The enemy's place: standing on the flat floor, its snapshot, the camera
// with it 100 pixels in from the screen's left edge.
inline constexpr uint16_t ENEMY_X = 0x1205, ENEMY_SAVED_X = 0x1200, ENEMY_PREV_X = 0x11FE;
inline constexpr uint16_t ENEMY_DEPTH = 0x10A3, ENEMY_SAVED_DEPTH = 0x10A0, ENEMY_PREV_DEPTH = 0x109E;
inline constexpr uint16_t ENEMY_HEIGHT = 0x1002, ENEMY_SAVED_HEIGHT = 0x1000, ENEMY_PREV_HEIGHT = 0x0FFE;
inline constexpr uint16_t ENEMY_CAMERA_X = ENEMY_SAVED_X - 100, ENEMY_CAMERA_Y = ENEMY_SAVED_DEPTH - 150;
inline constexpr uint8_t ENEMY_VITALITY = 40;
// The player_records' edge-wave counts (+84) before a test.
inline constexpr uint16_t PLAYER_WAVES_AT[4] = {0x0120, 0x0230, 0x0340, 0x0450};

// A call of a probe: its address, the registers and the enemy's 320 bytes.
struct enemy_probe_call {
    uint32_t address;
    uint32_t r[32];
    uint32_t r31;
    std::vector<uint8_t> enemy;
};
extern std::vector<enemy_probe_call> enemy_probe_calls;
void enemy_probe_entered(uint32_t address);
std::vector<uint32_t> enemy_probe_addresses();

class EnemyTest : public fighters_e_test::FighterETest {
  protected:
    void SetUp() override;

    // r0-r30 canaries, then r20 = the enemy.
    void enemy_registers();
    // Canaries, then the registers as the per-frame routine leaves them for a
    // state handler: r20 = the enemy, r18 = its enemy_record.
    void handler_registers();
    // A request posted into the enemy.
    static void post_enemy(uint8_t request, uint8_t action = 0, uint8_t damage = 0, uint8_t other_slot = 0);
    // A source object (slot) in link_table's first entry, unclaimed.
    static void link_source(uint8_t slot);
    // A record cleared as the allocator leaves it (both slot numbers kept,
    // flags 0x8000), at slot.
    static void fresh_record(unsigned slot);
    // The enemy_record of the enemy in slot, or 0 when none holds it.
    static uint32_t registered(unsigned slot);
    // Every enemy_record taken by a sentinel slot number (the table full).
    static void enemy_table_full();
};

}  // namespace enemies_test
