// What the fixtures of the modules with companion states share (on module
// B's fighter fixture): a companion laid out beside the fighter for the
// real take-hold routine, actor_pool made full, the sound codes queued.
#pragma once

#include <cstdint>
#include <vector>

#include "game/fighters/tests/fighter_fixture.h"

namespace fighters_test {

// A companion in the actor_pool record c, of mode 0-7 with uses left, on
// the fighter's ground 10 to larger x and 4 to smaller depth of its place;
// the fighter standing (state 0, control and request 0) with button 4
// alone newly pressed on its edge lane.
inline void lay_companion(uint32_t c, uint8_t mode, uint8_t uses) {
    mox_write16(c + OBJ_FLAGS, 0x8000);
    mox_write16(c + OBJ_X_INT, SAVED_X + 10);
    mox_write16(c + OBJ_SAVED_X, SAVED_X + 10);
    mox_write16(c + OBJ_DEPTH_INT, SAVED_DEPTH - 4);
    mox_write16(c + OBJ_SAVED_DEPTH, SAVED_DEPTH - 4);
    mox_write16(c + OBJ_HEIGHT_INT, SAVED_HEIGHT);
    mox_write16(c + OBJ_SAVED_HEIGHT, SAVED_HEIGHT);
    mox_write16(c + OBJ_GROUND, mox_read16(FIGHTER + OBJ_GROUND));
    mox_write8(c + OBJ_CONTACT, 1);
    mox_write8(c + OBJ_ORIENT, 0x08);
    mox_write8(c + OBJ_RAND_BYTE, uses);
    mox_write8(c + OBJ_VARIANT, mode);
    mox_write8(FIGHTER + OBJ_STATE, STATE_STAND);
    mox_write8(FIGHTER + OBJ_CONTROL, 0);
    mox_write8(FIGHTER + OBJ_ACTION_REQUEST, 0);
    mox_write8(CONTROLS + objects::CONTROLS_EDGE, 0x10);
}

// Every record of actor_pool taken (its second slot's flags non-zero, the
// first slot left inactive).
inline void take_actor_pool() {
    for (uint32_t k = 0; k < objects::ACTOR_POOL_RECORDS; k++)
        mox_write16(ACTOR_POOL + ACTOR_RECORD_SIZE * k + ACTOR_TASK2_FLAGS, 0x0001);
}

// The sound codes queued so far.
inline std::vector<unsigned> queued_sounds() {
    std::vector<unsigned> codes;
    for (uint32_t k = 0; k < mox_read8(SOUND_RING_WRITE); k++) codes.push_back(mox_read8(kernel::SOUND_RING_CODES + k));
    return codes;
}

}  // namespace fighters_test
