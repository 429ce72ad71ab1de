/*
 * Builds the test state in order, base setup, camera y, statistics guard, then a full small pool
 * with some records handed back, and runs handlers with the object in r20.
 */
#include "game/stage/tests/spawner_fixture.h"

namespace spawner_test {

void SpawnerTest::SetUp() {
    StageTest::SetUp();
    mox_write16(CAMERA_Y, 0x1020);
    guard_statistics();
}

void SpawnerTest::pool_free_only(std::initializer_list<unsigned> free) {
    fill_pool();
    for (unsigned k : free) hand_over(record(k));
}

void SpawnerTest::pool_first_free(unsigned n) {
    fill_pool();
    for (unsigned k = 0; k < n; k++) hand_over(record(k));
}

void SpawnerTest::handle(uint32_t object) {
    cpu.r[20] = object;
    // The address is read from the record itself, so the handler installed at that moment runs.
    EXPECT_TRUE(call_at(u32(object + OBJ_HANDLER)).returned());
}

}  // namespace spawner_test
