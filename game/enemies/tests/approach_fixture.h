// Fixture of the approach's and the walk-to's tests: the enemy fixture's
// enemy as a variant-0 enemy on screen in state 1 on the last game frame of
// its walk frame, the four player objects active on its ground and depth
// with body boxes that no attack of the enemy reaches (the target scan finds
// no player in reach), player_chasers free; a label of the state routine run
// as the state slot runs it, and the machine at a chosen address.
#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "game/display/addresses.h"
#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"

namespace enemies_test {

inline constexpr uint32_t LINKED = record_at(14);  // the linked object of the link path
inline uint32_t run_label_entry;

class ApproachTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        const uint32_t e = ENEMY;
        mox_write16(e + OBJ_FLAGS, 0x8000 | RUN_FLAGS | (1u << FLAG_ON_SCREEN) | (1u << FLAG_SPAWNED));
        mox_write8(e + OBJ_STATE, STATE_APPROACH);
        mox_write8(e + ENEMY_VARIANT, 0);
        mox_write8(e + OBJ_HIT_FLAGS, 0);
        mox_write8(e + OBJ_FRAME_TIMER, 1);
        mox_write8(e + OBJ_FRAME_INDEX, 2);
        mox_write32(e + OBJ_ANIM, ANIM_WALK_NEAR);
        mox_write8(e + OBJ_RAND_BYTE, 6);
        mox_write8(e + OBJ_PALETTE_SLOT, 5);
        mox_write8(e + OBJ_PART2_PALETTE_SLOT, 9);
        mox_write8(display::PALETTE_SLOT_COUNTS + 9, 3);
        for (unsigned i = 0; i < 4; i++) {
            const uint32_t p = player_object(i);
            mox_write16(p + OBJ_FLAGS, 0x8000);
            mox_write8(p + OBJ_CLASS, 0);
            mox_write16(p + OBJ_SAVED_X, uint16_t(ENEMY_SAVED_X + 200 + 10 * i));
            mox_write16(p + OBJ_SAVED_DEPTH, ENEMY_SAVED_DEPTH);
            mox_write16(p + OBJ_GROUND, 0x1000);
            // Boxes on both sides of the enemy: the scan's side test rejects them.
            mox_write16(p + OBJ_BOX_LEFT, 0);
            mox_write16(p + OBJ_BOX_RIGHT, 0x7FFF);
        }
        for (uint32_t k = 0; k < PLACES; k++) mox_write8(PLAYER_CHASERS + k, 0);
        nearest(1, 150);
        mox_write8(CURRENT_SLOT, 10);
    }

    // The nearest player n (1-4, 0 = none) at distance d in the enemy_record.
    static void nearest(uint8_t n, uint16_t d) {
        mox_write8(ENEMY_RECORD + ENEMY_NEAREST, n);
        if (n) mox_write16(ENEMY_RECORD + 2 * (n - 1), d);
    }
    // The target's place relative to the enemy: its saved x and depth.
    static void player_at(unsigned i, int dx, int dz) {
        mox_write16(player_object(i) + OBJ_SAVED_X, uint16_t(ENEMY_SAVED_X + dx));
        mox_write16(player_object(i) + OBJ_SAVED_DEPTH, uint16_t(ENEMY_SAVED_DEPTH + dz));
    }
    // Runs the state routine at label with the handler's registers, the
    // machine kept at the first instruction at stop.
    guest_test::call_result run_label(uint32_t label, uint32_t stop) {
        handler_registers();
        watch(stop);
        run_label_entry = label;
        return call(+[] { state_block(run_label_entry); });
    }
    static uint8_t byte(uint32_t offset) { return mox_read8(ENEMY + offset); }
    static uint16_t half(uint32_t offset) { return mox_read16(ENEMY + offset); }
    uint8_t stop8(uint32_t offset) const { return uint8_t(at_stop_value(ENEMY + offset, 1)); }
    uint16_t stop16(uint32_t offset) const { return uint16_t(at_stop_value(ENEMY + offset, 2)); }
    uint32_t stop32(uint32_t offset) const { return at_stop_value(ENEMY + offset, 4); }
    // A run in a child process that ends where the guest code has none yet
    // or goes on: whether the instruction after the one at from is at to.
    bool goes_to(uint32_t label, uint32_t from, uint32_t to) {
        const auto f = traced_run(
            [&] {
                handler_registers();
                run_label_entry = label;
                call(+[] { state_block(run_label_entry); });
            },
            from, 1);
        const bool found = reached(f, to);
        if (!found) ADD_FAILURE() << f.error_output;
        return found;
    }
};

}  // namespace enemies_test
