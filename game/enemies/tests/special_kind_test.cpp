// On the product's table: a waiting enemy of a special spawn kind activates
// into 0x07282A, for which the system has no code, and the run ends there.
#include <gtest/gtest.h>

#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_072811);

namespace {

using namespace enemies_test;

class SpecialKindTest : public EnemyTest {};

TEST_F(SpecialKindTest, TheActivationEndsTheRunAtTheSpecialHandler) {
    mox_write32(ENEMY + OBJ_HANDLER, WAITING_HANDLER);
    mox_write16(ENEMY + ENEMY_WAIT, 0);
    mox_write16(ENEMY + SPAWN_TURN, 3);
    mox_write16(SPAWN_TURN_COUNTER, 3);
    mox_write8(ENEMY + OBJ_HIT_SOUND, 1);
    const auto f = guest_test::fatal_run([&] {
        enemy_registers();
        call(sub_072811);
    });
    EXPECT_EQ(f.exit_status, 3);
    EXPECT_EQ(f.error_output, no_code(SPECIAL_HANDLER));
}

}  // namespace
