// The layer-bound groups: the still groups made from their point records,
// the last first; a table of the handlers (stage, second_camera_y against
// the section's limit, screen position, attack → handler, motion, end); the
// drift of stage 21 over frames until it settles at the limit; the timed
// drifters' countdown; the table drifters; the parent and its two children
// through stages 10, 21 and 11; full pools.
#include "game/stage/tests/stage_fixture.h"

#include <string>
#include <vector>

#include "runtime/kit.h"

// Makers called directly: one still object, two still objects, the timed drifter's countdown, the
// parent with its children, and the four table drifters. The handlers themselves are reached
// through the records they leave, whenever a frame runs.
V60_EXTERN(sub_069F0A);
V60_EXTERN(sub_069F16);
V60_EXTERN(sub_069F5F);
V60_EXTERN(sub_06A06C);
V60_EXTERN(sub_06A2C2);

namespace {

using namespace stage_test;

unsigned rom8(uint32_t a) { return guest_test::program_image()[a]; }
// Joins two bytes, low one first, and sign-extends: FB FF reads as -5, not 65531. Positions in the
// tables are compared with s16 fields, so the sign matters.
int rom16s(uint32_t a) { return int16_t(rom8(a) | rom8(a + 1) << 8); }

// Where the section pointer points: the limit halfword.
constexpr uint32_t LIMIT_AT = 0x20C200;
// The record a maker takes first when the pool is empty; after fill_pool the makers take the freed
// slots instead.
constexpr uint32_t FIRST = small_record(0);

class LayerGroupsTest : public StageTest {
  protected:
    // The tests also call this in mid-body to start a case from a fresh state, so whatever a case
    // relies on must be laid here. The default scroll of 4000 lies above the limit of 3824, and
    // stage 10 keeps the still objects where they are.
    void SetUp() override {
        StageTest::SetUp();
        mox_write32(SECTION_LIST_POINTER, LIMIT_AT);
        scroll(4000, 3824);
        mox_write8(STAGE_NUMBER, 10);
        guard_statistics();
    }
    // The camera with the object 100 pixels in from the screen's left and
    // top edges.
    static void camera_on(uint32_t o) {
        // Screen x is x less the camera, and screen y is depth plus height less 0x1000 less the
        // camera. An object at x 500 gets camera x 400 and so shows at 100. The camera is set once
        // from the present place and does not follow, so call this after the object has been
        // placed.
        mox_write16(CAMERA_X, uint16_t(u16(o + OBJ_X_INT) - 100));
        mox_write16(CAMERA_Y, uint16_t(u16(o + OBJ_DEPTH_INT) + u16(o + OBJ_HEIGHT_INT) - 0x1000 - 100));
    }
    // Both values are stored as halfwords but compared as signed numbers, which is why negative
    // ones may be passed. The limit goes where SetUp aimed the section pointer.
    static void scroll(int16_t second_y, int16_t limit) {
        mox_write16(SECOND_CAMERA_Y, uint16_t(second_y));
        mox_write16(LIMIT_AT, uint16_t(limit));
    }
    // The record's integer position and its saved copy.
    static void expect_place(uint32_t o, int x, int depth, int height, bool saved = true) {
        EXPECT_EQ(s16(o + OBJ_X_INT), x);
        EXPECT_EQ(s16(o + OBJ_DEPTH_INT), depth);
        EXPECT_EQ(s16(o + OBJ_HEIGHT_INT), height);
        if (!saved) return;
        EXPECT_EQ(s16(o + OBJ_SAVED_X), x);
        EXPECT_EQ(s16(o + OBJ_SAVED_DEPTH), depth);
        EXPECT_EQ(s16(o + OBJ_SAVED_HEIGHT), height);
    }
    // Holds for the still and the timed drifters. The table drifters take their sprites from their
    // records and keep class 0, so they are checked field by field instead.
    static void expect_drifter_look(uint32_t o) {
        EXPECT_EQ(u8(o + OBJ_CLASS), 0xFFu);
        EXPECT_EQ(u16(o + OBJ_SPRITE_ID), DRIFTER_SPRITE);
        EXPECT_EQ(u32(o + OBJ_FRAME_ENTRY), frame_entry(DRIFTER_SPRITE));
        EXPECT_EQ(u16(o + OBJ_PALETTE_ID), DRIFTER_PALETTE);
        EXPECT_EQ(u8(o + OBJ_PALETTE_SLOT), palette_slot_of(DRIFTER_PALETTE));
    }
};

TEST_F(LayerGroupsTest, TheStillGroupsAreMadeFromTheirPointsTheLastFirst) {
    EXPECT_TRUE(call(sub_069F0A).returned());
    EXPECT_EQ(u16(FIRST + OBJ_FLAGS), LAYER_BOUND_FLAGS);
    EXPECT_EQ(u32(FIRST + OBJ_HANDLER), STILL_HANDLER);
    // A point holds just x and height, two halfwords; the depth is one constant shared by the
    // still objects.
    expect_place(FIRST, rom16s(STILL_ONE_POINT), STILL_DEPTH, rom16s(STILL_ONE_POINT + 2));
    expect_drifter_look(FIRST);
    EXPECT_FALSE(active(small_record(1)));
    EXPECT_EQ(references(DRIFTER_PALETTE), 1u);

    SetUp();
    EXPECT_TRUE(call(sub_069F16).returned());
    for (unsigned k = 0; k < 2; k++) {
        SCOPED_TRACE(k);
        // The points are walked backwards while the slots fill upwards: slot 0 takes the point at
        // +4 and slot 1 the one at +0.
        const uint32_t o = small_record(k), point = STILL_TWO_POINTS + 4 * (1 - k);
        EXPECT_EQ(u16(o + OBJ_FLAGS), LAYER_BOUND_FLAGS);
        EXPECT_EQ(u32(o + OBJ_HANDLER), STILL_HANDLER);
        expect_place(o, rom16s(point), STILL_DEPTH, rom16s(point + 2));
        expect_drifter_look(o);
    }
    EXPECT_EQ(references(DRIFTER_PALETTE), 2u);

    // One record free: the last point alone; none: nothing written.
    for (const bool one : {true, false}) {
        SetUp();
        fill_pool();
        // With a single slot open, the backward walk spends it on the point at +4, and the point
        // at +0 finds no room.
        if (one) free_record(40);
        EXPECT_TRUE(call(sub_069F16).returned());
        if (one) expect_place(small_record(40), rom16s(STILL_TWO_POINTS + 4), STILL_DEPTH, rom16s(STILL_TWO_POINTS + 6));
        EXPECT_EQ(references(DRIFTER_PALETTE), one ? 1u : 0u);
        EXPECT_TRUE(statistics_untouched());
    }
}

// What one frame does to the object: displayed in place, displayed after one velocity step, or its
// record released together with its palette reference.
enum class after { shown, moved, ended };

TEST_F(LayerGroupsTest, TheHandlersByStageScrollScreenAndAttack) {
    // The rows also fix the order of the tests inside a handler. An attack comes before the limit,
    // since neither settling nor the bottom edge counts during one. The limit comes before the
    // bottom: at 464 an object that has reached the limit settles instead of ending. Settling then
    // goes on to the left-edge test in the same frame, so the row at -96 has the settled handler
    // and still ends.
    const struct {
        const char *name;
        uint32_t handler;
        uint8_t stage;
        int16_t second_y, limit, screen_x, screen_y;
        bool attack;
        uint32_t handler_after;
        after what;
    } cases[] = {
        {"still in 10", STILL_HANDLER, 10, 4000, 3824, 0, 100, false, STILL_HANDLER, after::shown},
        {"still in 10 at -96", STILL_HANDLER, 10, 4000, 3824, -96, 100, false, STILL_HANDLER, after::ended},
        {"still in 11 at -95", STILL_HANDLER, 11, 4000, 3824, -95, 100, false, STILL_HANDLER, after::shown},
        {"still in 21 drifts at once", STILL_HANDLER, 21, 4000, 3824, 0, 100, false, DRIFTING_HANDLER, after::moved},
        {"still in 21 at the limit settles", STILL_HANDLER, 21, 3824, 3824, 0, 100, false, SETTLED_HANDLER, after::shown},
        {"above the limit", DRIFTING_HANDLER, 21, 3825, 3824, 0, 100, false, DRIFTING_HANDLER, after::moved},
        {"at the limit", DRIFTING_HANDLER, 21, 3824, 3824, 0, 100, false, SETTLED_HANDLER, after::shown},
        {"below the limit", DRIFTING_HANDLER, 21, 3000, 3824, 0, 100, false, SETTLED_HANDLER, after::shown},
        {"signed: 3 above -5", DRIFTING_HANDLER, 21, 3, -5, 0, 100, false, DRIFTING_HANDLER, after::moved},
        {"signed: -5 below 3", DRIFTING_HANDLER, 21, -5, 3, 0, 100, false, SETTLED_HANDLER, after::shown},
        {"at the bottom", DRIFTING_HANDLER, 21, 4000, 3824, 0, 464, false, DRIFTING_HANDLER, after::ended},
        {"above the bottom", DRIFTING_HANDLER, 21, 4000, 3824, 0, 463, false, DRIFTING_HANDLER, after::moved},
        {"the limit before the bottom", DRIFTING_HANDLER, 21, 3824, 3824, 0, 464, false, SETTLED_HANDLER, after::shown},
        {"settling at -96 ends", DRIFTING_HANDLER, 21, 3824, 3824, -96, 100, false, SETTLED_HANDLER, after::ended},
        {"drifting in an attack", DRIFTING_HANDLER, 21, 4000, 3824, 0, 100, true, DRIFTING_HANDLER, after::shown},
        {"no settling in an attack", DRIFTING_HANDLER, 21, 3824, 3824, 0, 600, true, DRIFTING_HANDLER, after::shown},
        {"settled", SETTLED_HANDLER, 21, 4000, 3824, -95, 900, false, SETTLED_HANDLER, after::shown},
        {"settled at -96", SETTLED_HANDLER, 21, 3824, 3824, -96, 100, false, SETTLED_HANDLER, after::ended},
        {"table drifter", TABLE_DRIFTER_HANDLER, 21, 3825, 3824, -500, 900, false, TABLE_DRIFTER_HANDLER, after::moved},
        {"table drifter at the limit", TABLE_DRIFTER_HANDLER, 21, 3824, 3824, 0, 100, false, TABLE_DRIFTER_HANDLER, after::shown},
        {"table drifter signed", TABLE_DRIFTER_HANDLER, 21, 3, -5, 0, 100, false, TABLE_DRIFTER_HANDLER, after::moved},
        {"table drifter in an attack", TABLE_DRIFTER_HANDLER, 21, 4000, 3824, 0, 100, true, TABLE_DRIFTER_HANDLER, after::shown},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Made by the real maker, so the record holds one palette reference, and an ended row can
        // be checked by that count falling to 0.
        EXPECT_TRUE(call(sub_069F0A).returned());
        const uint32_t o = FIRST;
        const bool still = c.handler == STILL_HANDLER;
        camera_on(o);  // on screen for the clipped display
        mox_write32(o + OBJ_HANDLER, c.handler);
        // A still object gets no velocities here, because its handler must set them itself when it
        // turns into a drifter; the other handlers expect to find them already in the record.
        if (!still) {
            mox_write16(o + OBJ_VEL_X, DRIFT_VEL_X);
            mox_write16(o + OBJ_VEL_HEIGHT, DRIFT_VEL_HEIGHT);
        }
        // Non-zero fractions below the integer halfwords. The later checks compare all 32 bits, so
        // a move that dropped the fraction or lost the carry out of 0x8000 would show.
        mox_write16(o + OBJ_X, 0x1234);
        mox_write16(o + OBJ_HEIGHT, 0x8000);
        const uint32_t x = u32(o + OBJ_X), height = u32(o + OBJ_HEIGHT), depth = u32(o + OBJ_DEPTH);
        mox_write8(STAGE_NUMBER, c.stage);
        scroll(c.second_y, c.limit);
        mox_write8(SCREEN_ATTACK_OWNER, c.attack ? 2 : 0);
        // The handler judges the screen position left by the previous display, so it is planted
        // just before the frame. The camera really has the object at 100, and the display then
        // overwrites the planted value.
        mox_write16(o + OBJ_SCREEN_X, uint16_t(c.screen_x));
        mox_write16(o + OBJ_SCREEN_Y, uint16_t(c.screen_y));
        const palette_counts before = counts();
        frame();
        // Checked before the ended rows leave the loop, because a handler change made in the
        // ending frame is still readable in the released record.
        EXPECT_EQ(u32(o + OBJ_HANDLER), c.handler_after);
        if (c.what == after::ended) {
            EXPECT_EQ(u16(o + OBJ_FLAGS), 0u);
            EXPECT_EQ(references(DRIFTER_PALETTE), 0u);
            continue;
        }
        EXPECT_EQ(counts(), before);
        // Settling in this frame clears the kept bit; nothing else touches it.
        const bool settling = c.handler != SETTLED_HANDLER && c.handler_after == SETTLED_HANDLER;
        // The on-screen flag is masked out since the display sets it; it has its own check on the
        // next line.
        EXPECT_EQ(u16(o + OBJ_FLAGS) & ~FLAG_ON_SCREEN, settling ? STAGE_ACTIVE : LAYER_BOUND_FLAGS);
        EXPECT_TRUE(on_screen(o));
        const bool moved = c.what == after::moved;
        // A velocity has 8 fraction bits and a position 16, hence the shift: a velocity of 0x0100
        // would add 0x10000, one whole pixel. Depth takes no part in the drift.
        EXPECT_EQ(u32(o + OBJ_X), x + (moved ? DRIFT_VEL_X << 8 : 0));
        EXPECT_EQ(u32(o + OBJ_HEIGHT), height + (moved ? DRIFT_VEL_HEIGHT << 8 : 0));
        EXPECT_EQ(u32(o + OBJ_DEPTH), depth);
        // For the still row this shows that the handler filled in both velocities when it handed
        // over.
        if (c.handler_after == DRIFTING_HANDLER) {
            EXPECT_EQ(u16(o + OBJ_VEL_X), DRIFT_VEL_X);
            EXPECT_EQ(u16(o + OBJ_VEL_HEIGHT), DRIFT_VEL_HEIGHT);
        }
    }
}

TEST_F(LayerGroupsTest, InStageTwentyOneTheStillObjectDriftsUntilTheScrollReachesTheLimit) {
    EXPECT_TRUE(call(sub_069F0A).returned());
    camera_on(FIRST);
    const uint32_t x = u32(FIRST + OBJ_X), height = u32(FIRST + OBJ_HEIGHT);
    // Under stage 10 the scroll is above the limit too, so only the stage number holds the object
    // back here.
    frames(3);
    EXPECT_EQ(u32(FIRST + OBJ_X), x);
    mox_write8(STAGE_NUMBER, 21);
    scroll(3830, 3824);
    // Six frames above the limit (the scroll a pixel a frame), then settled.
    for (unsigned f = 1; f <= 10; f++) {
        frame();
        // Frame 1 sees scroll 3830 and frame 6 sees 3825, both above 3824, so six moves are made.
        // Frame 7 sees 3824 and settles, and the position stays at six steps.
        const unsigned moves = f < 7 ? f : 6;
        ASSERT_EQ(u32(FIRST + OBJ_X), x + moves * (DRIFT_VEL_X << 8)) << f;
        ASSERT_EQ(u32(FIRST + OBJ_HEIGHT), height + moves * (DRIFT_VEL_HEIGHT << 8)) << f;
        ASSERT_EQ(u32(FIRST + OBJ_HANDLER), f < 7 ? DRIFTING_HANDLER : SETTLED_HANDLER) << f;
        ASSERT_EQ(u16(FIRST + OBJ_FLAGS) & LAYER_KEPT_BIT, f < 7 ? LAYER_KEPT_BIT : 0u) << f;
        ASSERT_TRUE(on_screen(FIRST)) << f;
        // Lowered after the checks, so each frame sees the value left by the one before, and
        // stopped at the limit so that the scroll does not go below it.
        if (s16(SECOND_CAMERA_Y) > 3824) mox_write16(SECOND_CAMERA_Y, uint16_t(u16(SECOND_CAMERA_Y) - 1));
    }
    // The settled object ends once it has left at screen x -96.
    mox_write16(CAMERA_X, uint16_t(u16(FIRST + OBJ_X_INT) + 95));
    frame();
    EXPECT_TRUE(active(FIRST));
    EXPECT_EQ(s16(FIRST + OBJ_SCREEN_X), -95);
    // Two frames are needed: the first displays the object at -96, and the second finds that value
    // and ends it.
    mox_write16(CAMERA_X, uint16_t(u16(CAMERA_X) + 1));
    frames(2);
    EXPECT_FALSE(active(FIRST));
    EXPECT_EQ(references(DRIFTER_PALETTE), 0u);
}

TEST_F(LayerGroupsTest, TheTimedDriftersComeAtOnceFromOneAfter255FromZeroThenEvery224) {
    // The counter is a byte that is lowered first and then tested for zero. From 1 it reaches 0 on
    // call 1, and from 2 on call 2. From 0 it wraps to 255 and needs 256 calls.
    const struct {
        uint8_t start;
        unsigned first;
    } cases[] = {{1, 1}, {0, 256}, {2, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(unsigned(c.start));
        SetUp();
        mox_write8(EFFECT_INDEX, c.start);
        std::vector<unsigned> made;
        // Runs just far enough for three drifters, the first and two full intervals after it.
        for (unsigned call_number = 1; call_number <= c.first + 2 * DRIFT_INTERVAL; call_number++) {
            fill_canaries();
            EXPECT_TRUE(call(sub_069F5F).returned());
            // No frames run in this loop, so drifters already made stay in their slots and the
            // next one appears at the index equal to their number.
            const unsigned k = unsigned(made.size());
            if (active(small_record(k))) {
                made.push_back(call_number);
                EXPECT_EQ(u8(EFFECT_INDEX), DRIFT_INTERVAL);
                // r19 and r20 the record; the rest only what the callees may change.
                const guest_test::registers changed = changed_registers();
                // The highest changed register is r20, which also shows that something was changed
                // before the loop below checks the rest.
                EXPECT_EQ(changed.back(), 20u);
                for (const unsigned r : changed)
                    EXPECT_TRUE(r <= 3 || r == 10 || r == 11 || r == 19 || r == 20) << r;
            }
        }
        EXPECT_EQ(made, (std::vector<unsigned>{c.first, c.first + DRIFT_INTERVAL, c.first + 2 * DRIFT_INTERVAL}));
    }
    // From here on only the last case's state is seen, since SetUp runs at the start of each; its
    // three drifters account for the three sounds.
    const uint32_t o = FIRST;
    EXPECT_EQ(u16(o + OBJ_FLAGS), STAGE_ACTIVE);
    EXPECT_EQ(u32(o + OBJ_HANDLER), DRIFTING_HANDLER);
    EXPECT_EQ(u16(o + OBJ_VEL_X), DRIFT_VEL_X);
    EXPECT_EQ(u16(o + OBJ_VEL_HEIGHT), DRIFT_VEL_HEIGHT);
    expect_place(o, rom16s(TIMED_DRIFTER_PLACE), rom16s(TIMED_DRIFTER_PLACE + 2), rom16s(TIMED_DRIFTER_PLACE + 4));
    expect_drifter_look(o);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{DRIFT_SOUND, DRIFT_SOUND, DRIFT_SOUND}));

    // A full pool: the countdown starts again all the same; the next comes
    // 224 calls later.
    SetUp();
    fill_pool();
    mox_write8(EFFECT_INDEX, 1);
    EXPECT_TRUE(call(sub_069F5F).returned());
    EXPECT_EQ(u8(EFFECT_INDEX), DRIFT_INTERVAL);
    EXPECT_TRUE(statistics_untouched());
    EXPECT_TRUE(sounds().empty());
    // Freed after the failed attempt, so an empty slot alone must not bring a drifter early. The
    // next 223 calls take the counter from 224 to 1, and the one after them makes it.
    free_record(9);
    for (unsigned k = 1; k < DRIFT_INTERVAL; k++) EXPECT_TRUE(call(sub_069F5F).returned());
    EXPECT_EQ(u16(small_record(9) + OBJ_FLAGS), 0u);
    EXPECT_TRUE(call(sub_069F5F).returned());
    EXPECT_EQ(u32(small_record(9) + OBJ_HANDLER), DRIFTING_HANDLER);
}

TEST_F(LayerGroupsTest, TheTableDriftersAreMadeOnceFromTheirRecordsTheLastFirst) {
    EXPECT_TRUE(call(sub_06A2C2).returned());
    for (unsigned k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        // A record is four halfwords: sprite, x, depth and height. Slot 0 takes the one at +24 and
        // slot 3 the one at +0.
        const uint32_t o = small_record(k), e = TABLE_DRIFTERS + 8 * (3 - k);
        const uint16_t sprite = uint16_t(rom16s(e));
        EXPECT_EQ(u16(o + OBJ_FLAGS), STAGE_ACTIVE);
        EXPECT_EQ(u32(o + OBJ_HANDLER), TABLE_DRIFTER_HANDLER);
        EXPECT_EQ(u16(o + OBJ_SPRITE_ID), sprite);
        EXPECT_EQ(u32(o + OBJ_FRAME_ENTRY), frame_entry(sprite));
        expect_place(o, rom16s(e + 2), rom16s(e + 4), rom16s(e + 6), false);
        EXPECT_EQ(u16(o + OBJ_SAVED_X), 0u);  // the saved fields untouched
        EXPECT_EQ(u16(o + OBJ_PALETTE_ID), DRIFTER_PALETTE);
        EXPECT_EQ(u16(o + OBJ_VEL_X), DRIFT_VEL_X);
        EXPECT_EQ(u16(o + OBJ_VEL_HEIGHT), DRIFT_VEL_HEIGHT);
        EXPECT_EQ(u8(o + OBJ_CLASS), 0u);
    }
    EXPECT_FALSE(active(small_record(4)));
    EXPECT_EQ(references(DRIFTER_PALETTE), 4u);
    SetUp();
    fill_pool();
    // Two slots for four records: slot 3 takes the record at +24 and slot 70 the one at +16, and
    // the remaining two are left out.
    free_record(3);
    free_record(70);
    EXPECT_TRUE(call(sub_06A2C2).returned());
    EXPECT_EQ(u16(small_record(3) + OBJ_SPRITE_ID), unsigned(rom16s(TABLE_DRIFTERS + 24)));
    EXPECT_EQ(u16(small_record(70) + OBJ_SPRITE_ID), unsigned(rom16s(TABLE_DRIFTERS + 16)));
    EXPECT_TRUE(statistics_untouched());
}

class ParentGroupTest : public LayerGroupsTest {
  protected:
    // These slots hold for a group made in an empty pool. The order matters as well: the parent's
    // record comes before its children's, so they see its new place in the same frame.
    static constexpr uint32_t PARENT = small_record(0), CHILD1 = small_record(1), CHILD2 = small_record(2);
    // Only the depth is compared in the live position. Live x and height are left out because the
    // animation step shifts them from the snapshot. A parent at x 500 and depth 3000 gives each
    // child saved x 500 and depth 2999.
    static void expect_children_follow() {
        // The copy, one depth step nearer, then the step's snapshot of it
        // and its displacement.
        for (const uint32_t c : {CHILD1, CHILD2}) {
            EXPECT_EQ(s16(c + OBJ_SAVED_X), s16(PARENT + OBJ_X_INT));
            EXPECT_EQ(s16(c + OBJ_SAVED_DEPTH), s16(PARENT + OBJ_DEPTH_INT) - 1);
            EXPECT_EQ(s16(c + OBJ_SAVED_HEIGHT), s16(PARENT + OBJ_HEIGHT_INT));
            EXPECT_EQ(s16(c + OBJ_DEPTH_INT), s16(PARENT + OBJ_DEPTH_INT) - 1);
        }
    }
    // Both indices in one value, so a single comparison notices a change in either child.
    static std::vector<unsigned> frames_of_children() {
        return {u8(CHILD1 + OBJ_FRAME_INDEX), u8(CHILD2 + OBJ_FRAME_INDEX)};
    }
};

TEST_F(ParentGroupTest, TheParentAndItsChildrenAreMadeInSlotOrder) {
    fill_canaries();
    EXPECT_TRUE(call(sub_06A06C).returned());
    EXPECT_EQ(u16(PARENT + OBJ_FLAGS), LAYER_BOUND_FLAGS);
    EXPECT_EQ(u32(PARENT + OBJ_HANDLER), PARENT_HANDLER);
    EXPECT_EQ(u8(PARENT + OBJ_CLASS), 0xFFu);
    EXPECT_EQ(u16(PARENT + OBJ_SPRITE_ID), PARENT_SPRITE);
    EXPECT_EQ(u32(PARENT + OBJ_FRAME_ENTRY), frame_entry(PARENT_SPRITE));
    expect_place(PARENT, rom16s(PARENT_START), rom16s(PARENT_START + 2), rom16s(PARENT_START + 4));
    const uint32_t handlers[2] = {CHILD1_HANDLER, CHILD2_HANDLER}, scripts[2] = {CHILD1_SCRIPT, CHILD2_SCRIPT};
    for (unsigned k = 0; k < 2; k++) {
        SCOPED_TRACE(k);
        const uint32_t c = small_record(1 + k);
        // Bits 6 and 7 are ignored in the children's flags; the remaining bits must match the
        // parent's.
        EXPECT_EQ(u16(c + OBJ_FLAGS) & ~0x00C0, LAYER_BOUND_FLAGS);
        EXPECT_EQ(u32(c + OBJ_HANDLER), handlers[k]);
        EXPECT_EQ(u32(c + OBJ_OWNER), PARENT);
        EXPECT_EQ(u32(c + OBJ_ANIM), scripts[k]);
        EXPECT_EQ(u8(c + OBJ_CLASS), 0xFFu);
        EXPECT_EQ(u16(c + OBJ_PALETTE_ID), PARENT_PALETTE);
        EXPECT_EQ(u8(c + OBJ_FRAME_INDEX), 1u);  // the first step's frame
        EXPECT_EQ(u16(c + OBJ_SPRITE_ID), unsigned(rom16s(scripts[k] + 2 + 6 + 4)));
    }
    expect_children_follow();
    // The parent and its two children each hold a reference of their own to the one palette.
    EXPECT_EQ(references(PARENT_PALETTE), 3u);
    EXPECT_EQ(cpu.r[20], PARENT);  // exchanged back after each child
    EXPECT_EQ(cpu.r[19], CHILD2);

    // Two records free: the parent and its first child; one: the parent
    // alone; none: nothing.
    for (const unsigned free : {2u, 1u, 0u}) {
        SCOPED_TRACE(free);
        SetUp();
        fill_pool();
        // Frees slots 10 and 15 for two, slot 10 for one. Each record made adds one palette
        // reference, so the count at the end equals the number of free slots.
        for (unsigned k = 0; k < free; k++) free_record(10 + 5 * k);
        EXPECT_TRUE(call(sub_06A06C).returned());
        if (free > 0) {
            EXPECT_EQ(u32(small_record(10) + OBJ_HANDLER), PARENT_HANDLER);
        }
        if (free > 1) {
            EXPECT_EQ(u32(small_record(15) + OBJ_OWNER), small_record(10));
        }
        EXPECT_EQ(references(PARENT_PALETTE), free);
        EXPECT_TRUE(statistics_untouched());
    }
}

TEST_F(ParentGroupTest, ThroughStagesTenTwentyOneAndElevenTheChildrenFollowTheParent) {
    EXPECT_TRUE(call(sub_06A06C).returned());
    const std::vector<unsigned> first = frames_of_children();
    // Stage 10: nothing moves, the children keep their first frame.
    camera_on(PARENT);
    // Forty frames with the scroll above the limit, long enough for the running scripts to change
    // frames several times, as the same span in stage 21 shows.
    frames(40);
    expect_place(PARENT, rom16s(PARENT_START), rom16s(PARENT_START + 2), rom16s(PARENT_START + 4));
    EXPECT_EQ(frames_of_children(), first);
    EXPECT_EQ(u32(CHILD1 + OBJ_HANDLER), CHILD1_HANDLER);
    for (const uint32_t o : {PARENT, CHILD1, CHILD2}) EXPECT_TRUE(on_screen(o));

    // Stage 21: the parent's place and the next handlers in one frame; the
    // children follow and animate while the scroll runs.
    mox_write8(STAGE_NUMBER, 21);
    mox_write16(CAMERA_X, CAMERA_AT);
    // The same sum as in camera_on, but from the table, because the record still holds the old
    // place. The parent jumps within the coming frame, and the camera has to be there already for
    // the group to be displayed.
    mox_write16(CAMERA_Y, uint16_t(rom16s(PARENT_PLACE_21 + 2) + rom16s(PARENT_PLACE_21 + 4) - 0x1000 - 100));
    frame();
    EXPECT_EQ(u32(PARENT + OBJ_HANDLER), PARENT_HANDLER_21);
    expect_place(PARENT, rom16s(PARENT_PLACE_21), rom16s(PARENT_PLACE_21 + 2), rom16s(PARENT_PLACE_21 + 4));
    EXPECT_EQ(u32(CHILD1 + OBJ_HANDLER), CHILD1_HANDLER_21);
    EXPECT_EQ(u32(CHILD2 + OBJ_HANDLER), CHILD2_HANDLER_21);
    expect_children_follow();
    unsigned changes = 0;
    std::vector<unsigned> seen = frames_of_children();
    for (unsigned f = 0; f < 40; f++) {
        mox_write16(PARENT + OBJ_X_INT, uint16_t(u16(PARENT + OBJ_X_INT) + 1));  // whatever moves the parent
        frame();
        expect_children_follow();
        // Adds one for a frame in which either child changed, even if both did.
        changes += frames_of_children() != seen;
        seen = frames_of_children();
    }
    EXPECT_GE(changes, 8u);
    // At the limit, and during an attack, they neither follow nor animate.
    for (const bool attack : {false, true}) {
        SCOPED_TRACE(attack);
        // One cause at a time: first the scroll stands at the limit with no attack, then it is
        // back above the limit while an attack runs. Each must hold the children on its own.
        scroll(attack ? 4000 : 3824, 3824);
        mox_write8(SCREEN_ATTACK_OWNER, attack ? 1 : 0);
        const std::vector<unsigned> held = frames_of_children();
        const int x = s16(CHILD1 + OBJ_X_INT);
        for (unsigned f = 0; f < 30; f++) {
            // The parent goes on moving, so an unchanged child x means that the copying has
            // stopped, not that there was nothing to copy.
            mox_write16(PARENT + OBJ_X_INT, uint16_t(u16(PARENT + OBJ_X_INT) + 1));
            frame();
        }
        EXPECT_EQ(frames_of_children(), held);
        EXPECT_EQ(s16(CHILD1 + OBJ_X_INT), x);
        for (const uint32_t o : {PARENT, CHILD1, CHILD2}) EXPECT_TRUE(on_screen(o));
    }
    mox_write8(SCREEN_ATTACK_OWNER, 0);
    scroll(4000, 3824);

    // Stage 11: the parent's last place; the children follow once, take one
    // step and keep that frame from then on.
    mox_write8(STAGE_NUMBER, 11);
    // Taken just before the stage change, to tell the one further animation step apart from a
    // frame simply held.
    const std::vector<unsigned> before = frames_of_children();
    frame();
    EXPECT_EQ(u32(PARENT + OBJ_HANDLER), PARENT_HANDLER_LAST);
    expect_place(PARENT, rom16s(PARENT_PLACE_11), rom16s(PARENT_PLACE_11 + 2), rom16s(PARENT_PLACE_11 + 4));
    EXPECT_EQ(u32(CHILD1 + OBJ_HANDLER), CHILD1_HANDLER_LAST);
    EXPECT_EQ(u32(CHILD2 + OBJ_HANDLER), CHILD2_HANDLER_LAST);
    expect_children_follow();
    const std::vector<unsigned> kept = frames_of_children();
    EXPECT_NE(kept, before);
    // Nothing moves the parent any more, so the follow check after these frames shows that the
    // children stay where that one copy put them.
    frames(40);
    EXPECT_EQ(frames_of_children(), kept);
    expect_children_follow();

    // A child shows while its owner's record is active, whatever it holds.
    lay(PARENT, FILLER_HANDLER);
    frames(3);
    EXPECT_TRUE(active(CHILD1));
    EXPECT_TRUE(active(CHILD2));
    // Bit 15, the active bit, is clear while other bits are set, so the children must test that
    // bit and not the whole word for zero.
    mox_write16(PARENT + OBJ_FLAGS, 0x4010);
    frame();
    EXPECT_FALSE(active(CHILD1));
    EXPECT_FALSE(active(CHILD2));
    // The parent was switched off by writing its flags, without passing through its own ending, so
    // its reference remains while the children's two are gone.
    EXPECT_EQ(references(PARENT_PALETTE), 1u);  // the parent's, never dropped by it
}

TEST_F(ParentGroupTest, TheParentEndsAtScreenXMinus64AndTheChildrenInTheSameFrame) {
    EXPECT_TRUE(call(sub_06A06C).returned());
    mox_write8(STAGE_NUMBER, 11);
    // Put straight into its last handler, which skips the move to the stage 11 place; the group
    // stays where it was made.
    mox_write32(PARENT + OBJ_HANDLER, PARENT_HANDLER_LAST);
    frame();
    const int screen_x = s16(PARENT + OBJ_SCREEN_X);
    // Moves the camera so that the parent lands on -63 wherever it was displayed: from screen x
    // 200 the camera goes 263 to the right, and 200 - 263 is -63.
    mox_write16(CAMERA_X, uint16_t(u16(CAMERA_X) + screen_x + 63));
    frame();
    EXPECT_TRUE(active(PARENT));
    EXPECT_EQ(s16(PARENT + OBJ_SCREEN_X), -63);
    mox_write16(CAMERA_X, uint16_t(u16(CAMERA_X) + 1));
    frame();
    EXPECT_EQ(s16(PARENT + OBJ_SCREEN_X), -64);
    // The frame before displayed -64 but had judged the older -63. This one finds -64 and ends the
    // parent, and the children, coming later in slot order, see its record inactive and end as
    // well.
    frame();
    EXPECT_FALSE(active(PARENT));
    EXPECT_FALSE(active(CHILD1));
    EXPECT_FALSE(active(CHILD2));
    EXPECT_EQ(references(PARENT_PALETTE), 0u);
}

}  // namespace
