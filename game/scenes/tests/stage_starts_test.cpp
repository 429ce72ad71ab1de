// The stage scene starts on the synthetic set's rows: each runs to its end
// through the stage set-up without a fatal, with its camera, lists and
// shadows; entry 0's tile page; entry 1's kinds, its kind past the table;
// the players' settling.
#include <algorithm>
#include <string>
#include <vector>

#include "game/scenes/span_window.h"
#include "game/scenes/stage_setup.h"
#include "game/scenes/tests/framework_fixture.h"
#include "runtime/kit.h"

// Calls scene starts through the SCENE_STARTS table and reads back what each leaves in the
// machine's memory. The fixture's start call writes the stage number, the game flags and an empty
// scene script before it jumps, so a test presets other state first and checks memory afterwards.
// Tests that run several starts share one memory, and so reset the words they check between runs.
// One test logs bus accesses to prove order, and the last calls the two player-settling routines
// directly.
V60_EXTERN(sub_102B2B);
V60_EXTERN(sub_1038B5);
V60_EXTERN(sub_1038F2);

namespace {

using namespace framework_test;

class StageStartTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // A set-up that walks this table calls its entries as routines, so each has to name
        // something callable; the recorder only notes the call.
        for (uint32_t k = 0; k < STAGE_OBJECT_INITS; k++) guest_test::put32(STAGE_OBJECT_INITS_B + 4 * k, RECORDER);
    }
    // Zeroing the script is what lets a caller take a nonzero SCENE_SCRIPT as proof that the
    // set-up ran. Flags default to 0; entry 3 is also run with bit 0 set, which changes its path.
    guest_test::call_result start(unsigned entry, uint8_t stage, uint8_t flags = 0) {
        recordings.clear();
        mox_write8(STAGE_NUMBER, stage);
        mox_write8(GAME_FLAGS, flags);
        mox_write32(SCENE_SCRIPT, 0);
        return call_at(SCENE_STARTS[entry]);
    }
};

TEST_F(StageStartTest, EachStartRunsThroughTheSetUpWithItsCameraAndLists) {
    // A marker, not an address: the case only asks for some nonzero trigger list.
    constexpr uint32_t SET_UP_LIST = 0xFFFFFFFF;
    // An expected 0 means the pointer still holds the zero written before the run.
    struct start_case {
        unsigned entry;
        uint8_t stage;
        uint16_t camera_x;
        uint32_t palette_list, trigger_list, bounds;
    };
    // Rows count from stage 1, so stage n sits at index n - 1: stage 3 at 2, stage 12 at 11. The
    // bounds records at 0x066BC0 follow the same rule in steps of 12: stage 3 gives 12 * 2 = 24,
    // stage 19 gives 12 * 18 = 216.
    const uint32_t row3 = STAGE_SCENE_ROWS + STAGE_SCENE_ROW_SIZE * 2, row12 = STAGE_SCENE_ROWS + STAGE_SCENE_ROW_SIZE * 11;
    const start_case cases[] = {
        {0, 0, 0x1000, PICTURE_PALETTE_LIST, 0, 0},
        {1, 3, 0x10C0, rom32(row3 + ROW_PALETTE_LIST), rom32(row3 + ROW_TRIGGER_LIST), 0x066BC0 + 24},
        {1, 12, 0x1000, rom32(row12 + ROW_PALETTE_LIST), rom32(row12 + ROW_TRIGGER_LIST), 0x066BC0 + 132},
        {2, 4, 0x1000, rom32(STAGE_SCENE_ROWS + 3 * 28 + 12), rom32(STAGE_SCENE_ROWS + 3 * 28 + 8), 0x066BC0 + 36},
        {3, 19, 0x1060, rom32(SCENE3_ROWS + 12 + 8), rom32(SCENE3_ROWS + 12 + 4), 0x066BC0 + 216},
        {4, 13, 0x1030, SCENE4_PALETTE_LIST, SCENE4_TRIGGER_LIST, 0x066BC0 + 144},
        {5, 14, 0x1060, SCENE5_PALETTE_LIST, SCENE5_TRIGGER_LIST, 0x066BC0 + 156},
        {6, 18, 0x10C0, 0, SCENE6_TRIGGER_LIST, 0x066BC0 + 204},
        {7, 26, rom16(SCENE7_ROWS + 40 + 4), rom32(SCENE7_ROWS + 40 + 12), rom32(SCENE7_ROWS + 40 + 8), 0x066CD4 + 24},
        {12, 31, 0x1060, SCENE12_PALETTE_LIST_31, SET_UP_LIST, STAGE23_BOUNDS},  // stage 31's set-up sets it
        {12, 30, 0x1060, SCENE5_PALETTE_LIST, 0, STAGE23_BOUNDS},
    };
    for (const start_case &c : cases) {
        SCOPED_TRACE(std::to_string(c.entry) + " on stage " + std::to_string(c.stage));
        // Cleared for each case, or a pointer left by the case before could satisfy the checks.
        mox_write32(PALETTE_LIST_REQUEST, 0);
        mox_write32(TRIGGER_LIST_POINTER, 0);
        mox_write32(STAGE_BOUNDS_POINTER, 0);
        mox_write32(SPAN_WINDOW + OBJ_HANDLER, 0);
        const auto run = start(c.entry, c.stage);
        EXPECT_TRUE(run.returned());
        EXPECT_NE(mox_read32(SCENE_SCRIPT), 0u);  // the set-up ran
        EXPECT_EQ(mox_read16(CAMERA_X), c.camera_x);
        EXPECT_EQ(mox_read32(PALETTE_LIST_REQUEST), c.palette_list);
        if (c.trigger_list == SET_UP_LIST) {
            EXPECT_NE(mox_read32(TRIGGER_LIST_POINTER), 0u);
        }
        else EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), c.trigger_list);
        EXPECT_EQ(mox_read32(STAGE_BOUNDS_POINTER), c.bounds);
        // Entry 2 makes the span window in slot 254 after its reset.
        if (c.entry == 2) {
            EXPECT_EQ(mox_read16(SPAN_WINDOW + OBJ_FLAGS), 0x8000u);
            EXPECT_EQ(mox_read32(SPAN_WINDOW + OBJ_HANDLER), SPAN_WINDOW_HANDLER);
        }
    }
}

TEST_F(StageStartTest, EntryZeroSetsThePictureUpThenTilePage32) {
    // A nonzero fill, so that the zeros checked below can only come from the start's own clear.
    for (uint32_t a = TILE_PAGE_32; a < TILE_PAGE_32 + 0x400; a += 4) mox_write32(a, 0x12345678);
    ASSERT_TRUE(start(0, 0).returned());
    EXPECT_EQ(mox_read32(SCENE_SCRIPT), PICTURE_SCRIPT);
    EXPECT_EQ(mox_read32(ACTOR_POOL + OBJ_HANDLER), PICTURE_PAIR_HANDLER);
    // Four indicators in the first four small-pool records, none more.
    for (uint32_t n = 0; n < 6; n++)
        EXPECT_EQ(mox_read32(SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * n + OBJ_HANDLER), n < 4 ? INDICATOR_HANDLER : 0u) << n;
    EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW), 0x27u);
    // The byte 0x20 is 32, so all four bytes of the long name tile page 32.
    EXPECT_EQ(mox_read32(LAYER3_PAGES), 0x20202020u);
    EXPECT_EQ(mox_read16(MIXER_BLEND3_CONTROL), 0x5019u);
    // Row 1 runs from 0x0AA0 to 0x0AAF; row 2 from 0x0AB0 to 0x0ABE, with its last cell zero.
    for (uint32_t k = 0; k < 16; k++) {
        EXPECT_EQ(mox_read16(PAGE32_ROW1 + 2 * k), 0x0AA0u + k);
        EXPECT_EQ(mox_read16(PAGE32_ROW2 + 2 * k), k == 15 ? 0u : 0x0AB0u + k);
    }
    // The cell just before row 1 and the last long of the page show that the clear reaches beyond
    // the two rows.
    EXPECT_EQ(mox_read16(PAGE32_ROW1 - 2), 0u);
    EXPECT_EQ(mox_read32(TILE_PAGE_32 + 0x3FC), 0u);
}

// Entry 0 in its order: the scroll updates (each reads game_flags' word for
// bit 1) before the set-up, whose picture pair copies its palette; then the
// palette list; then tile page 32, cleared with long writes and filled with
// halfwords.
TEST_F(StageStartTest, EntryZeroCallsTheSetUpBeforeItsPaletteListAndPageWrites) {
    // Each access is kept with the script and palette list as they stood at that moment, which is
    // how the order of steps is proved afterwards.
    struct seen {
        mox_bus_access access;
        uint32_t script, palette_list;
    };
    std::vector<seen> log;
    watch_bus([&log](const mox_bus_access &a) {
        log.push_back({a, mox_read32(SCENE_SCRIPT), mox_read32(PALETTE_LIST_REQUEST)});
    });
    ASSERT_TRUE(start(0, 0).returned());
    // The watcher holds log by reference, so it must be removed before log goes out of scope.
    watch_bus(nullptr);
    const auto in = [](const seen &s, uint32_t first, uint32_t end) {
        return s.access.kind == 'w' && s.access.address >= first && s.access.address < end;
    };
    // log.size() stands for "not found yet" in both first_ values; the asserts after the loop fail
    // if either is still unset.
    size_t first_palette = log.size(), last_palette = 0, first_page = log.size(), flag_reads = 0;
    for (size_t i = 0; i < log.size(); i++) {
        if (in(log[i], 0x608000, 0x610000)) {
            first_palette = std::min(first_palette, i);
            last_palette = i;
            // Script already set but list still 0 places the palette copy inside the set-up, ahead
            // of the list request.
            EXPECT_EQ(log[i].script, PICTURE_SCRIPT) << i;
            EXPECT_EQ(log[i].palette_list, 0u) << i;
        }
        if (in(log[i], TILE_PAGE_32, TILE_PAGE_32 + 0x400)) {
            first_page = std::min(first_page, i);
            EXPECT_EQ(log[i].palette_list, PICTURE_PALETTE_LIST) << i;
        }
        // Only reads before the first palette write count, and the script must still be 0 then.
        if (log[i].access.kind == 'r' && log[i].access.address == GAME_FLAGS && first_palette == log.size()) {
            EXPECT_EQ(log[i].script, 0u);
            flag_reads++;
        }
    }
    EXPECT_GE(flag_reads, 3u);
    ASSERT_LT(first_palette, log.size());
    ASSERT_LT(last_palette, first_page);
    // 256 long writes clear the 0x400 bytes and 33 halfword writes follow, so at least 289
    // accesses must remain; this also keeps the indexing below in range.
    ASSERT_GE(log.size() - first_page, 256u + 33);
    // The clear must be unbroken and ascending: no other access may fall between its writes.
    for (size_t i = first_page; i < first_page + 256; i++) {
        EXPECT_EQ(log[i].access.width, 32u);
        EXPECT_EQ(log[i].access.address, TILE_PAGE_32 + 4 * (i - first_page));
        EXPECT_EQ(log[i].access.value, 0u);
    }
    std::vector<uint32_t> cells;
    for (size_t i = first_page + 256; i < log.size(); i++)
        if (in(log[i], TILE_PAGE_32, TILE_PAGE_32 + 0x400)) {
            EXPECT_EQ(log[i].access.width, 16u);
            cells.push_back(log[i].access.address);
        }
    // Sixteen writes come before row 2 begins and seventeen from there on, ending at its cell 15,
    // byte offset 30.
    ASSERT_EQ(cells.size(), 33u);
    EXPECT_EQ(cells.front(), PAGE32_ROW1);
    EXPECT_EQ(cells[16], PAGE32_ROW2);
    EXPECT_EQ(cells.back(), PAGE32_ROW2 + 30);
}

TEST_F(StageStartTest, EntryOneTakesItsKindFromTheRowAndAKindPastTheSlotsEndsTheRun) {
    // Kind 2 (stage 3): tilemap 3 under blending; kind 0 (stage 4) leaves
    // the blend controls.
    mox_write16(MIXER_BLEND0_CONTROL, 0x1111);
    ASSERT_TRUE(start(1, 3).returned());
    EXPECT_EQ(mox_read16(MIXER_BLEND0_CONTROL), 0x5409u);
    EXPECT_EQ(mox_read8(PLAYER_ENTRY_KIND), 0xFFu);
    mox_write16(MIXER_BLEND0_CONTROL, 0x1111);
    // Stage 3 left 0xFF here, so it is reset before stage 4 is checked.
    mox_write8(PLAYER_ENTRY_KIND, 0);
    ASSERT_TRUE(start(1, 4).returned());
    EXPECT_EQ(mox_read16(MIXER_BLEND0_CONTROL), 0x1111u);
    EXPECT_EQ(mox_read8(PLAYER_ENTRY_KIND), 0u);
    // camera_y from the bounds record's table 0.
    const uint32_t table0 = rom32(0x066BC0 + 36);
    EXPECT_EQ(mox_read16(CAMERA_Y), rom16(table0 + 2));
    // The first row is stage 1's; kind 3 is one past the kinds 0 to 2.
    guest_test::put8(STAGE_SCENE_ROWS + ROW_KIND, 3);
    const auto fatal = guest_test::fatal_run([this] { start(1, 1); });
    EXPECT_EQ(fatal.exit_status, 3);
    // rfind from position 0 tests for a prefix, leaving the frame value after it free.
    EXPECT_EQ(fatal.error_output.rfind("Jump from 102C0D to 102C59 has no translated target (frame ", 0), 0u)
        << fatal.error_output;
}

TEST_F(StageStartTest, EntryThreeUnpacksAndTakesThePlayersInOnlyInAttract) {
    mox_write32(UNPACK_JOB_LIST, 0);
    mox_write8(PLAYER_ACTIVE, 0x40);
    ASSERT_TRUE(start(3, 18).returned());
    EXPECT_EQ(mox_read32(UNPACK_JOB_LIST), 0u);
    EXPECT_EQ(mox_read8(PLAYER_ACTIVE), 1u);
    EXPECT_EQ(mox_read8(GAME_FLAGS) & 2, 2u);
    // The first run turned the byte into 1, so 0x40 is put back for the second to act on.
    mox_write8(PLAYER_ACTIVE, 0x40);
    ASSERT_TRUE(start(3, 18, 0x01).returned());
    EXPECT_EQ(mox_read32(UNPACK_JOB_LIST), SCENE3_ATTRACT_JOBS);
    EXPECT_EQ(mox_read8(PLAYER_ACTIVE), 0x41u);
}

TEST_F(StageStartTest, EntrySevenWithKindZeroLeavesTheMixerAlone) {
    // Stage 24: kind 0; stage 26: map start 0.
    mox_write16(MIXER_SPRITE_CONTROL, 0x1234);
    mox_write32(FRAME_REQUEST_BITS, 0);
    ASSERT_TRUE(start(7, 24).returned());
    EXPECT_EQ(mox_read16(MIXER_SPRITE_CONTROL), 0x1234u);
    EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS) & 0x200, 0u);
    EXPECT_EQ(mox_read8(ALTERNATE_STAGE_MODE), 1u);
    EXPECT_EQ(mox_read32(SECTION_LIST_POINTER), SCENE7_SECTION_ENTRIES);
    // The contrast to stage 24: here the preset 0x1234 is replaced.
    ASSERT_TRUE(start(7, 25).returned());
    EXPECT_EQ(mox_read16(MIXER_SPRITE_CONTROL), 0x824Eu);
}

// Both routines act on 0x40 alone: sub_1038B5 makes it 0x41, sub_1038F2 makes it 1. Bytes of 0x00,
// 0x41 and 0x80 stay as they are.
TEST_F(StageStartTest, SettlingChangesOnlyBytesOf0x40AndNoRegister) {
    const uint8_t before[4] = {0x40, 0x00, 0x41, 0x80};
    const uint8_t to_41[4] = {0x41, 0x00, 0x41, 0x80}, to_1[4] = {0x01, 0x00, 0x41, 0x80};
    for (bool store : {false, true}) {
        SCOPED_TRACE(store);
        for (unsigned n = 0; n < 4; n++) mox_write8(PLAYER_ACTIVE + n, before[n]);
        // Overrides entry 1 of the arrays, hence the separate expectation for n == 1 below; it
        // shows the routine goes on after its first match.
        mox_write8(PLAYER_ACTIVE + 1, 0x40);  // two of them
        fill_canaries();
        EXPECT_TRUE(call(store ? sub_1038F2 : sub_1038B5).returned());
        EXPECT_EQ(changed_registers(), (guest_test::registers{}));
        for (unsigned n = 0; n < 4; n++)
            EXPECT_EQ(mox_read8(PLAYER_ACTIVE + n), n == 1 ? (store ? 1u : 0x41u) : (store ? to_1[n] : to_41[n]));
    }
}

}  // namespace
