// Fixture of the stand, target scan, decision and movement tests: the
// enemy fixture with every player object inactive (a test makes players),
// the enemy the running slot, on screen, variant 0 and hit_flags 0, and its
// helpers: a player that the scan takes or misses, the random long and the
// frame counter that gives a wanted one, the sound ring's codes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/enemies/tests/enemy_fixture.h"

namespace enemies_test {

// Saved x of a player whose body box an attack of the enemy reaches.
inline constexpr uint16_t IN_REACH = ENEMY_SAVED_X + 20;
inline constexpr uint16_t OUT_OF_REACH = ENEMY_SAVED_X + 300;

class StandTest : public EnemyTest {
  protected:
    void SetUp() override;

    // Player object i active, class, on the ground, its saved depth the
    // enemy's + depth_off, its body box from saved_x - 10 to + 40 and over
    // the enemy's height; gives its address.
    static uint32_t player(unsigned i, uint16_t saved_x = IN_REACH, uint8_t klass = 2, uint16_t ground = 0x1000,
                           int16_t depth_off = 0, uint8_t control = 0);
    // The random long that sub_09AA48 gives the enemy at the frame counter.
    static uint32_t random_at(uint16_t frame);
    // Sets the frame counter to the first frame (from 1) whose random long,
    // rotated left by 7, satisfies wanted; gives that rotated value.
    static uint32_t random_frame(const std::function<bool(uint32_t)> &wanted);
    // The codes queued in the sound ring.
    static std::vector<uint8_t> queued();
};

}  // namespace enemies_test
