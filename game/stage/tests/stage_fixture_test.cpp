// The stage fixture on its own: a full pool leaves the area past it alone,
// and an object's life is seen frame by frame with its palette references.
#include "game/stage/tests/stage_fixture.h"

#include "runtime/kit.h"

V60_EXTERN(sub_06980C);
V60_EXTERN(sub_067070);

namespace {

using namespace stage_test;

class StageFixture : public StageTest {};

TEST_F(StageFixture, AFullPoolAnswersNoRecordAndTheAreaPastItKeepsItsPattern) {
    fill_pool();
    guard_statistics();
    const auto result = call(sub_06980C);
    EXPECT_TRUE(result.returned());
    EXPECT_EQ(guest_test::flags(), "");
    EXPECT_EQ(cpu.r[19], STATISTICS_AREA);
    frames(3);  // the filler records only register, off screen
    EXPECT_TRUE(statistics_untouched());
    for (unsigned k = 0; k < SMALL_POOL_SLOTS; k++) EXPECT_FALSE(on_screen(small_record(k)));
    free_record(40);
    EXPECT_TRUE(call(sub_06980C).returned());
    EXPECT_EQ(cpu.r[19], small_record(40));
}

TEST_F(StageFixture, AnObjectsLifeHoldsItsPaletteReferenceUntilItEnds) {
    const palette_counts before = counts();
    const uint32_t prop = small_record(0);
    hand_over(prop);
    run(sub_067070, prop);
    EXPECT_EQ(references(FIXED_PROP_PALETTE), 1u);
    EXPECT_NE(counts(), before);
    mox_write16(CAMERA_X, FIXED_PROP_END_X - 3);
    frames(4, [&](unsigned k) {
        mox_write16(CAMERA_X, uint16_t(u16(CAMERA_X) + 1));
        EXPECT_EQ(active(prop), k < 4) << k;
    });
    EXPECT_EQ(u16(prop + OBJ_FLAGS), 0u);
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(u16(FRAME_COUNTER), 4u);
}

}  // namespace
