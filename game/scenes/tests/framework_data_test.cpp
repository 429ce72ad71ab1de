// The synthetic set's scene framework data: what the tests and the harness
// build on holds the cases they need.
#include <set>

#include "game/scenes/tests/framework_fixture.h"
#include "tools/romset_synth/romset_synth.h"

namespace {

using namespace framework_test;

class FrameworkDataTest : public FrameworkTest {};

TEST_F(FrameworkDataTest, SectionListsUseEveryStateAndTheBoundsRecordsNameTables) {
    std::set<unsigned> states;
    // The exit entry and the lists are walked as one run of 4-byte entries; the set comparison
    // then fails on a missing state as well as on one above 8.
    for (uint32_t a = SECTION_EXIT; a < SECTION_LISTS + 4 * 17; a += 4) {
        EXPECT_NE(rom16(a), 0u) << a;
        states.insert(rom8(a + SECTION_STATE_FIELD));
    }
    EXPECT_EQ(states, (std::set<unsigned>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    for (uint32_t stage = 1; stage <= 33; stage++) {
        const uint32_t record = 0x066BC0 + 12 * (stage - 1);
        // The first two words must differ, so that a test can tell which of them was used.
        EXPECT_NE(rom32(record), rom32(record + 4)) << stage;
        EXPECT_EQ(rom32(record + 8), romset_synth::STAGE_BOUNDS_PLACEMENT_DEPTH);
    }
}

TEST_F(FrameworkDataTest, TimedListsHaveRowsDueTogetherAndEndInARowNeverDue) {
    std::vector<uint32_t> lists = {SCENE8_LIST, rom32(SCENE11_TRIGGER_LISTS + 8)};  // scene 11, stage_word low nibble 3
    // The lists lie 0x30 bytes apart, which is also the bound that stops the walk below if a list
    // lacks its 0xFFFF end.
    for (uint32_t n = 0; n < 4; n++) lists.push_back(romset_synth::FRAMEWORK_TIMED_SPRITE_LISTS + 0x30 * n);
    for (const uint32_t list : lists) {
        SCOPED_TRACE(list);
        bool together = false;
        uint32_t a = list;
        for (uint16_t previous = 0; rom16(a) != 0xFFFF; a += TIMED_ENTRY_SIZE) {
            ASSERT_LT(a, list + 0x30);
            EXPECT_GE(rom16(a), previous);
            // The first row is left out, since a time of 0 there would match the starting value of
            // previous and pass for a pair.
            if (a != list && rom16(a) == previous) together = true;
            previous = rom16(a);
        }
        EXPECT_TRUE(together);
    }
    for (uint32_t i = 0; i < 16; i++) EXPECT_NE(rom32(STAGE_SPAWN_LISTS + 4 * i), 0u);
    // Scene 11: one row ends at or below its skip.
    unsigned early = 0;
    // Each comparison adds 1 when true, so this counts the rows that end too early.
    for (uint32_t i = 0; i < 7; i++) early += rom16(SCENE11_END_TIMES + 2 * i) <= rom16(SCENE11_SKIP_TIMES + 2 * i);
    EXPECT_EQ(early, 1u);
}

// Each script has two nonzero halfwords in the 4 bytes before it, so no script's frames may run
// over the start of another's.
TEST_F(FrameworkDataTest, MarkerScriptsKeepTheirPlacesInFront) {
    std::vector<uint32_t> scripts = {MARKER_SCRIPT, MARKER_CLIMB_SCRIPT};
    for (uint32_t b = 0; b < 4; b++) scripts.push_back(rom32(CROSSROADS_MARKER_TABLE + 4 * b));
    for (size_t n = 0; n < scripts.size(); n++) {
        const uint32_t s = scripts[n];
        // With a count of 2 the script ends at s + 18, the first byte past it.
        const uint32_t end = s + 6 + 6 * rom16(s + 4);  // anim_script: three halfwords, then 6-byte frames
        EXPECT_NE(rom16(s - 4), 0u);
        EXPECT_NE(rom16(s - 2), 0u);
        for (size_t m = 0; m < scripts.size(); m++)
            if (m != n) {
                EXPECT_FALSE(scripts[m] - 4 >= s && scripts[m] - 4 < end) << s << " " << scripts[m];
            }
        // Only the scripts from the crossroads table, pushed after the first two, have this upper
        // limit.
        if (n >= 2) {
            EXPECT_LT(end, CROSSROADS_MARKER_TABLE + 0x7D) << s;  // below 0x066921
        }
    }
}

}  // namespace
