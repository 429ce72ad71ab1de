// The fades: the choice of a mixer fade or a window wipe, the wipe object
// and its window frame by frame.
#include <gtest/gtest.h>

#include "game/flow/tests/flow_fixture.h"
#include "runtime/kit.h"

// sub_101B07 starts the opening transition and sub_101BCF the closing one; sub_101CA1 is then run
// once per frame on the wipe object they leave behind.
V60_EXTERN(sub_101B07);
V60_EXTERN(sub_101BCF);
V60_EXTERN(sub_101CA1);
V60_EXTERN(sub_133665);

namespace {

using namespace flow_test;

constexpr uint32_t WIPE = EFFECT_OBJECT;
// Each depth has a 16-bit list head, so depth 767 lies 1534 bytes in, at 0x20F77E.
constexpr uint32_t DEPTH_767_HEAD = 0x20F180 + 2 * 767;
constexpr uint32_t PALETTE_SLOT_COUNTS = 0x20F800;

class FadesTest : public FlowTest {
  protected:
    // The 6 and the 1 are markers: a wipe has to leave the fade command at 6, and both kinds of
    // fade have to bring the centre index to 0. They are written after the base SetUp and the
    // palette call so that neither can disturb them.
    void SetUp() override {
        FlowTest::SetUp();
        EXPECT_TRUE(call(sub_133665).returned());  // the palette slots as the display init leaves them
        mox_write8(FADE_COMMAND, 6);
        mox_write8(WIPE_CENTRE_INDEX, 1);
    }
    // Signed, because a window edge may lie off the screen: 112 - 330 reads back as -218.
    static int16_t field(uint32_t offset) { return int16_t(mox_read16(WIPE + offset)); }
    // The window's top, bottom, left and right.
    static std::vector<int> window() {
        return {field(WIPE_TOP), field(WIPE_BOTTOM), field(WIPE_LEFT), field(WIPE_RIGHT)};
    }
    // Runs one frame of the wipe, with the object passed in r20. The depth head is zeroed first,
    // so a nonzero head afterwards was linked by this very run.
    void run_handler() {
        mox_write16(DEPTH_767_HEAD, 0);
        cpu.r[20] = WIPE;
        ASSERT_TRUE(call(sub_101CA1).returned());
    }
};

// One row of the choice table. The expected kind is 0 for a mixer fade, 1 for an opening wipe and
// 2 for a closing wipe.
struct kind_case {
    const char *name;
    bool fade_in;
    uint8_t game_flags, stage;
    uint16_t word;
    uint8_t kind;
};

// The synthetic set's masks: stage 0 wipes both ways, stage 1 fades both
// ways, stage 3 closes with a wipe, stage 33 opens with one.
const kind_case kind_cases[] = {
    {"in, attract", true, 0x05, 0, 0x0101, 0},
    {"in, a game, stage 0", true, 0x0C, 0, 0x0101, 1},
    {"in, a game, stage 1", true, 0x0C, 1, 0x0101, 0},
    {"in, a game, stage 33", true, 0x0C, 33, 0x0101, 1},
    {"in, a game, stage 32", true, 0x0C, 32, 0x0101, 0},
    {"in, a game, stage 0, late in the sequence", true, 0x0C, 0, 0x0700, 1},
    {"out, attract", false, 0x05, 0, 0x0101, 0},
    {"out, a game, stage 0", false, 0x0C, 0, 0x0101, 2},
    {"out, a game, stage 0, word 0x0525", false, 0x0C, 0, 0x0525, 2},
    {"out, a game, stage 0, word 0x0526", false, 0x0C, 0, 0x0526, 0},
    {"out, a game, stage 1", false, 0x0C, 1, 0x0101, 0},
    {"out, a game, stage 3", false, 0x0C, 3, 0x0101, 2},
};

TEST_F(FadesTest, AMixerFadeOutsideAGameOrByTheStagesBitElseAWipe) {
    for (const kind_case &c : kind_cases) {
        SCOPED_TRACE(c.name);
        // Each row needs the markers back, since the row before may have changed the fade command
        // and has cleared the centre index.
        SetUp();
        mox_write8(GAME_FLAGS, c.game_flags);
        // Stages 32 and 33 show that the stage number does not wrap at 32: cut to five bits they
        // would be 0 and 1, whose opening rows expect the opposite result.
        mox_write8(STAGE_NUMBER, c.stage);
        // The word matters only on the way out: stage 0 closes with a wipe up to 0x0525 and with a
        // mixer fade at 0x0526, yet still opens with a wipe at 0x0700.
        mox_write16(STAGE_WORD, c.word);
        // 0x33 is no valid kind, so reading back 0 proves that the routine wrote it.
        mox_write8(TRANSITION_KIND, 0x33);
        EXPECT_TRUE(call(c.fade_in ? sub_101B07 : sub_101BCF).returned());
        EXPECT_EQ(mox_read8(TRANSITION_KIND), c.kind);
        EXPECT_EQ(mox_read8(WIPE_CENTRE_INDEX), 0u);
        EXPECT_EQ(cpu.r[20], WIPE);
        // A mixer fade leaves the wipe object free, with flags 0; a wipe sends no fade command and
        // no frame request. The object's state selects the direction, 0 to open and 3 to close.
        if (c.kind == 0) {
            EXPECT_EQ(mox_read8(FADE_COMMAND), c.fade_in ? 1u : 0u);
            EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 8u);
            EXPECT_EQ(mox_read16(WIPE + OBJ_FLAGS), 0u);
        } else {
            EXPECT_EQ(mox_read8(FADE_COMMAND), 6u);
            EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 0u);
            EXPECT_EQ(mox_read16(WIPE + OBJ_FLAGS), 0x800Au);
            EXPECT_EQ(mox_read8(WIPE + OBJ_STATE), c.kind == 1 ? 0u : 3u);
        }
    }
}

TEST_F(FadesTest, TheWipeObjectAndItsWindowRecord) {
    mox_write8(GAME_FLAGS, 0x0C);
    EXPECT_TRUE(call(sub_101B07).returned());
    // The mixer's colour offsets are cleared directly, not through the shadow.
    std::vector<mox_bus_access> mixer;
    // Comparing whole accesses fixes their order and width too, and rules out any further write to
    // this 256-byte range.
    for (const mox_bus_access &a : bus_accesses())
        if (a.kind == 'w' && a.address >= 0x610000 && a.address < 0x610100) mixer.push_back(a);
    EXPECT_EQ(mixer, (std::vector<mox_bus_access>{
                         {'w', 8, 0x61003F, 0xC0}, {'w', 16, 0x610040, 0}, {'w', 16, 0x610042, 0}, {'w', 16, 0x610044, 0}}));
    EXPECT_EQ(mox_read32(WIPE + OBJ_HANDLER), WIPE_HANDLER);
    EXPECT_EQ(mox_read8(WIPE + OBJ_DRAW_KIND), 7u);
    EXPECT_EQ(mox_read32(WIPE + OBJ_ANIM), WIPE + WIPE_RECORD);
    EXPECT_EQ(mox_read32(WIPE + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * WIPE_SPRITE);
    EXPECT_EQ(field(WIPE_WIDTH_FIELD), 320);
    EXPECT_EQ(field(WIPE_HEIGHT_FIELD), 224);
    EXPECT_EQ(field(OBJ_X_INT), 0x1000);
    EXPECT_EQ(field(OBJ_DEPTH_INT), 0x1000);
    EXPECT_EQ(field(WIPE_STEP_FIELD), 10);
    EXPECT_EQ(field(WIPE_FRAMES_LEFT), 33);
    EXPECT_EQ(field(OBJ_PALETTE_ID), 7);
    // The count of 1 is this wipe's hold on its palette slot; the last run of the wipe has to give
    // it back.
    const uint8_t slot = mox_read8(WIPE + OBJ_PALETTE_SLOT);
    EXPECT_NE(slot, 0u);
    EXPECT_EQ(mox_read8(PALETTE_SLOT_COUNTS + slot), 1u);
    // The clip rectangle is the screen; the window starts closed at entry 0
    // of wipe_centre_table: line 112, column 160.
    EXPECT_EQ(field(WIPE_RECORD), 0x7000);
    EXPECT_EQ(field(WIPE_RECORD + 2), 223);
    EXPECT_EQ(field(WIPE_RECORD + 4), 0);
    EXPECT_EQ(field(WIPE_RECORD + 6), 319);
    EXPECT_EQ(window(), (std::vector<int>{112, 112, 160, 160}));
}

TEST_F(FadesTest, AnOpeningWipeMovesTenASideFor33FramesAndEndsOnThe34th) {
    mox_write8(GAME_FLAGS, 0x0C);
    EXPECT_TRUE(call(sub_101B07).returned());
    // Taken while the wipe is live, as the slot's count is checked after the object has been
    // freed.
    const uint8_t slot = mox_read8(WIPE + OBJ_PALETTE_SLOT);
    for (unsigned run = 1; run <= 34; run++) {
        SCOPED_TRACE(run);
        run_handler();
        // Ten steps of ten move each edge 100 from the centre: 112 - 100 = 12 and 160 + 100 = 260.
        if (run == 10) {
            EXPECT_EQ(window(), (std::vector<int>{12, 212, 60, 260}));
        }
        // Run 33 makes the last move and sets the kind to 0xFF, still drawing the object. Run 34
        // moves nothing, links nothing, and clears the kind and the object.
        if (run <= 33) {
            EXPECT_EQ(mox_read8(TRANSITION_KIND), run == 33 ? 0xFFu : 1u);
            // Screen-fixed at depth 767.
            EXPECT_EQ(mox_read16(DEPTH_767_HEAD), WIPE & 0xFFFF);
            EXPECT_EQ(field(OBJ_SCREEN_X), 0);
            EXPECT_EQ(field(OBJ_SCREEN_Y), 0);
        }
    }
    EXPECT_EQ(window(), (std::vector<int>{112 - 330, 112 + 330, 160 - 330, 160 + 330}));
    EXPECT_EQ(mox_read8(TRANSITION_KIND), 0u);
    EXPECT_EQ(mox_read16(WIPE + OBJ_FLAGS), 0u);
    EXPECT_EQ(mox_read16(DEPTH_767_HEAD), 0u);
    EXPECT_EQ(mox_read8(PALETTE_SLOT_COUNTS + slot), 0u);
}

// The closing wipe is the opening one reversed: its edges start 320 from the centre and come in by
// ten a frame, again for 33 frames and one more to end.
TEST_F(FadesTest, AClosingWipeClosesOntoTheCentre) {
    mox_write8(GAME_FLAGS, 0x0C);
    mox_write16(STAGE_WORD, 0x0101);
    EXPECT_TRUE(call(sub_101BCF).returned());
    EXPECT_EQ(field(WIPE_CENTRE_LINE), 112);
    EXPECT_EQ(field(WIPE_CENTRE_COLUMN), 160);
    EXPECT_EQ(field(WIPE_WORK_TOP), 112 - 320);
    EXPECT_EQ(field(WIPE_WORK_BOTTOM), 112 + 320);
    EXPECT_EQ(field(WIPE_WORK_LEFT), 160 - 320);
    EXPECT_EQ(field(WIPE_WORK_RIGHT), 160 + 320);
    for (unsigned run = 1; run <= 33; run++) {
        run_handler();
        if (run == 10) {
            EXPECT_EQ(window(), (std::vector<int>{112 - 220, 112 + 220, 160 - 220, 160 + 220}));
        }
    }
    // 33 steps cover 330, ten more than the starting distance, so the edges have crossed: top 122
    // lies below bottom 102, and left 170 is right of right 150.
    EXPECT_EQ(window(), (std::vector<int>{122, 102, 170, 150}));
    EXPECT_EQ(mox_read8(TRANSITION_KIND), 0xFFu);
    run_handler();
    EXPECT_EQ(mox_read8(TRANSITION_KIND), 0u);
    EXPECT_EQ(mox_read16(WIPE + OBJ_FLAGS), 0u);
}

TEST_F(FadesTest, WipeVariantsWithoutCodeEndTheRun) {
    mox_write8(GAME_FLAGS, 0x0C);
    EXPECT_TRUE(call(sub_101B07).returned());
    // State 1 is neither of the two the start routines set, 0 and 3. The handler branches to an
    // address without translated code, which stops the process, so the run goes through fatal_run.
    mox_write8(WIPE + OBJ_STATE, 1);
    const auto result = guest_test::fatal_run([this] { run_handler(); });
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_EQ(result.error_output, "No translated code starts at 101CC0 (frame 0)\n");
}

}  // namespace
