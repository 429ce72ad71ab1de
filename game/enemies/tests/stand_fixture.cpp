/*
 * Prepares the enemy's memory for the stand tests and reads results back from it. SetUp silences
 * the four players and makes slot 10 the running one; a test then adds its targets with player.
 * The random helpers work out the table index from CURRENT_SLOT and a frame, so SetUp must have
 * run before them.
 */
#include "game/enemies/tests/stand_fixture.h"

#include <gtest/gtest.h>
#include "runtime/kit.h"

namespace enemies_test {

void StandTest::SetUp() {
    EnemyTest::SetUp();
    for (unsigned i = 0; i < 4; i++) mox_write16(player_object(i) + OBJ_FLAGS, 0);
    mox_write8(CURRENT_SLOT, 10);
    mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | (1u << FLAG_SPAWNED) | (1u << FLAG_ON_SCREEN));
    mox_write8(ENEMY + ENEMY_VARIANT, 0);
    mox_write8(ENEMY + OBJ_HIT_FLAGS, 0);
    mox_write16(FRAME_COUNTER, 1);
}

uint32_t StandTest::player(unsigned i, uint16_t saved_x, uint8_t klass, uint16_t ground, int16_t depth_off,
                           uint8_t control) {
    const uint32_t p = player_object(i);
    mox_write16(p + OBJ_FLAGS, 0x8000);
    mox_write8(p + OBJ_CLASS, klass);
    mox_write8(p + OBJ_UNTOUCHABLE, 0);
    mox_write8(p + OBJ_CONTROL, control);
    mox_write16(p + OBJ_GROUND, ground);
    mox_write16(p + OBJ_SAVED_X, saved_x);
    mox_write16(p + OBJ_SAVED_DEPTH, uint16_t(ENEMY_SAVED_DEPTH + depth_off));
    mox_write16(p + OBJ_BOX_LEFT, uint16_t(saved_x - 10));
    mox_write16(p + OBJ_BOX_RIGHT, uint16_t(saved_x + 40));
    mox_write16(p + OBJ_BOX_TOP, uint16_t(ENEMY_HEIGHT - 100));
    mox_write16(p + OBJ_BOX_BOTTOM, uint16_t(ENEMY_HEIGHT + 100));
    return p;
}

uint32_t StandTest::random_at(uint16_t frame) {
    // Slot 10 at frame 1 gives index 2561, the long 10244 bytes into the table; the mask wraps
    // larger sums at 32768.
    const uint32_t index = (uint32_t(mox_read8(CURRENT_SLOT)) * 256 + frame) & 0x7FFF;
    return mox_read32(RANDOM_TABLE + 4 * index);
}

uint32_t StandTest::random_frame(const std::function<bool(uint32_t)> &wanted) {
    for (uint16_t frame = 1; frame < 0x8000; frame++) {
        const uint32_t r = random_at(frame);
        // The top seven bits come round to the bottom, so a condition on the result's low bits
        // picks by bits 25 and up of the long.
        const uint32_t rotated = (r << 7) | (r >> 25);
        if (wanted(rotated)) {
            mox_write16(FRAME_COUNTER, frame);
            return rotated;
        }
    }
    // The frame counter keeps its old value here, and the test runs on with 0.
    ADD_FAILURE() << "no frame gives the random long wanted";
    return 0;
}

std::vector<uint8_t> StandTest::queued() {
    std::vector<uint8_t> codes;
    for (uint32_t k = 0; k < mox_read8(kernel::SOUND_RING_WRITE); k++) codes.push_back(mox_read8(kernel::SOUND_RING_CODES + k));
    return codes;
}

}  // namespace enemies_test
