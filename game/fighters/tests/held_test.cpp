// Fighter B's held state: request 25 through the update, move-start entry 10
// from a hold hit of the real contact scan and group routine, request 55,
// and the state-22 handler's frames beside a partner in slot 9, on the
// reactions' fixture with the synthetic set's held poses.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/fighters/tests/reactions_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1073E5);

namespace fighters_test {
namespace {


constexpr uint32_t PARTNER = OBJECT_SLOTS + 160 * 9;
constexpr uint32_t MEMBER = OBJECT_SLOTS + 160 * 10;
constexpr uint32_t REGROUP = 0x1354A2, HOME = 0x133AAB, HELD_HANDLER = 0x105E58;
constexpr uint16_t PARTNER_X = 0x1180, PARTNER_DEPTH = 0x10E0, PARTNER_HEIGHT = 0x0FF0, PARTNER_GROUND = 0x1010;
constexpr uint8_t PARTNER_ORIENT = 0x08;

uint32_t held_pose(uint32_t index) { return mox_read32(HELD_ANIM_TABLE + 4 * index); }

class HeldTest : public ReactionTest {
  protected:
    void SetUp() override {
        ReactionTest::SetUp();
        mox_write16(PARTNER + OBJ_FLAGS, 0x8000);
        mox_write16(PARTNER + OBJ_SAVED_X, PARTNER_X);
        mox_write16(PARTNER + OBJ_SAVED_DEPTH, PARTNER_DEPTH);
        mox_write16(PARTNER + OBJ_SAVED_HEIGHT, PARTNER_HEIGHT);
        mox_write16(PARTNER + OBJ_GROUND, PARTNER_GROUND);
        mox_write8(PARTNER + OBJ_ORIENT, PARTNER_ORIENT);
        mox_write8(FIGHTER + OBJ_OTHER_SLOT, 9);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x01);
    }
    // The fighter in state 22 at a frame of its held pose of the group
    // level and index.
    static void held(uint8_t index, uint8_t timer, bool ground, uint8_t level = 1, uint8_t count = 2) {
        pose(STATE_HELD, index, timer, ground, held_pose(count));
        mox_write8(FIGHTER + OBJ_DAMAGE_LEVEL, level);
        mox_write8(FIGHTER + OBJ_DAMAGE_COUNT, count);
        mox_write8(FIGHTER + OBJ_DAMAGE_TIMER, 3);
        mox_write16(FIGHTER + OBJ_LANDING_LEVEL, SAVED_HEIGHT);
    }
    unsigned count(uint32_t pc) const { return unsigned(std::count(trace().begin(), trace().end(), pc)); }
};

// Request 25 through the update: sound 232, state 22 from frame 1 with
// timer 15 when damage_count bit 7 was set (the bit then clear), 16
// without; below level 2 the index counted down (0 is 4) before the
// placement raises it (above 3 is 1); the pose of the index from the table
// at 0x10758C, index 4 the event table's first long; placed at the
// partner's snapshot, its ground the landing level, the entry spot and
// facing kept; the rest of the update then jumps to state 22's slot, whose
// handler at frame 1 ends the frame.
TEST_F(HeldTest, Request25EntersTheHeldStateAtThePlaceOfItsIndex) {
    struct row {
        uint8_t level, count, timer, index;
    };
    const row rows[] = {{1, 0x81, 15, 1}, {1, 0x01, 16, 1}, {2, 0x03, 16, 4}, {2, 0x82, 15, 3}, {3, 0x00, 16, 1}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << int(c.level) << " " << int(c.count));
        SetUp();
        mox_write8(FIGHTER + OBJ_STATE, STATE_STAND);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x01000200);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x00300040);
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 5);
        mox_write8(FIGHTER + OBJ_DAMAGE_LEVEL, c.level);
        mox_write8(FIGHTER + OBJ_DAMAGE_COUNT, c.count);
        post(25, 7, 0, 9);
        const auto run = frame(HELD_HANDLER);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(sounds(), (std::vector<unsigned>{HELD_SOUND}));
        EXPECT_EQ(s8(OBJ_STATE), STATE_HELD);
        EXPECT_EQ(s8(OBJ_FRAME_INDEX), 1u);
        EXPECT_EQ(s8(OBJ_FRAME_TIMER), c.timer);
        EXPECT_EQ(s8(OBJ_DAMAGE_COUNT), c.index);
        EXPECT_EQ(s8(OBJ_DAMAGE_TIMER), 5u);
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), held_pose(c.index));
        if (c.index == 4) {
            EXPECT_EQ(at_stop(OBJ_ANIM, 4), mox_read32(EVENT_TABLE));
        }
        EXPECT_EQ(s8(OBJ_CLASS), 0xFFu);
        EXPECT_EQ(s8(OBJ_ACTION), 0u);
        EXPECT_EQ(s8(OBJ_SHAKE_TIMER), 0u);
        EXPECT_EQ(at_stop(OBJ_VEL_X, 4), 0u);
        EXPECT_EQ(at_stop(OBJ_VEL_DEPTH, 4), 0u);
        EXPECT_EQ(s8(OBJ_SAVED_ORIENT), 0x01u);
        EXPECT_EQ(at_stop(OBJ_HOME_X, 2), SAVED_X);
        EXPECT_EQ(at_stop(OBJ_HOME_DEPTH, 2), SAVED_DEPTH);
        EXPECT_EQ(at_stop(OBJ_HOME_HEIGHT, 2), SAVED_HEIGHT);
        const uint8_t mask = mox_read8(objects::HELD_POSE_OFFSETS + 2 * c.index);
        const int8_t depth = int8_t(mox_read8(objects::HELD_POSE_OFFSETS + 2 * c.index + 1));
        EXPECT_EQ(s8(OBJ_ORIENT), unsigned(PARTNER_ORIENT ^ mask));
        EXPECT_EQ(at_stop(OBJ_X_INT, 2), PARTNER_X);
        EXPECT_EQ(at_stop(OBJ_DEPTH_INT, 2), uint16_t(PARTNER_DEPTH + depth));
        EXPECT_EQ(at_stop(OBJ_HEIGHT_INT, 2), PARTNER_HEIGHT);
        EXPECT_EQ(at_stop(OBJ_LANDING_LEVEL, 2), PARTNER_GROUND);
        EXPECT_EQ(entered({0x1074FC, 0x105E47, 0x1354BA, 0x107427, HELD_HANDLER, END_FRAME}),
                  (std::vector<uint32_t>{0x1074FC, 0x105E47, 0x1354BA, 0x107427, HELD_HANDLER, END_FRAME}));
        EXPECT_EQ(count(END_FRAME), 1u);
        EXPECT_EQ(b(OBJ_STATE), STATE_HELD);
    }
}

// Button 4 standing in reach of a partner that a hold takes (hit flags bit
// 7 clear: two in the group, level 1, one listed member in slot 10 standing): the real contact scan
// with the preset index 1 hits, the group routine forms the group and the
// scan answers 10; request 55's slot, the CALL of fighter_enter_held and the
// state-22 handler in the same frame, which its one fighter_end_frame ends.
// The group routine's count 3 for the hitter, counted down to 2 below level
// 2 and placed at 3: the third pose. Partner and member are posted request 25.
TEST_F(HeldTest, AHoldHitThroughTheContactScanRunsState22InTheEntryFrame) {
    mox_write8(FIGHTER + OBJ_STATE, STATE_STAND);
    mox_write32(FIGHTER + OBJ_ANIM, ANIM_STAND);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
    target_in_reach();
    mox_write16(TARGET + OBJ_GROUND, 0x1000);
    mox_write8(TARGET + OBJ_CONTACT, 1);
    mox_write8(TARGET + OBJ_CONTACT_MOVE, 1);
    mox_write8(TARGET + OBJ_HIT_FLAGS, 0x00);
    mox_write8(TARGET + OBJ_DAMAGE_LEVEL, 1);
    mox_write8(TARGET + OBJ_DAMAGE_COUNT, 10);
    mox_write8(TARGET + OBJ_ORIENT, PARTNER_ORIENT);
    mox_write16(MEMBER + OBJ_FLAGS, 0x8000);
    mox_write8(MEMBER + OBJ_STATE, STATE_STAND);
    frame_registers();
    v60_set8(cpu.r[12], 0);
    v60_set8(cpu.r[13], 0x10);
    watch(HELD_HANDLER);
    const auto run = call(sub_1073E5);
    EXPECT_TRUE(run.returned());
    ASSERT_TRUE(stopped());
    const std::vector<uint32_t> road = {0x065C2F, 0x13533B, MOVE_START_TABLE + 30, 0x105E42, 0x105E47, 0x1354BA,
                                        HELD_HANDLER, END_FRAME};
    EXPECT_EQ(entered(road), road);
    EXPECT_EQ(count(END_FRAME), 1u);
    EXPECT_EQ(s8(OBJ_STATE), STATE_HELD);
    EXPECT_EQ(s8(OBJ_FRAME_INDEX), 1u);
    EXPECT_EQ(s8(OBJ_DAMAGE_COUNT), 3u);
    EXPECT_EQ(at_stop(OBJ_ANIM, 4), held_pose(3));
    EXPECT_EQ(s8(OBJ_OTHER_SLOT), 8u);
    EXPECT_EQ(mox_read8(TARGET + OBJ_ACTION_REQUEST), 25u);
    EXPECT_EQ(mox_read8(MEMBER + OBJ_ACTION_REQUEST), 25u);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{HELD_SOUND}));
}

// Request 55 posted into the fighter: the held state's entry by the CALL,
// its handler, and fighter_end_frame, whose return goes back into the
// update's request call; the rest of the update then jumps to state 22's
// slot, and the handler and the frame's end run a second time.
TEST_F(HeldTest, Request55RunsTheFramesPipelineTwice) {
    mox_write8(FIGHTER + OBJ_STATE, STATE_STAND);
    post(55, 0, 0, 9);
    const auto run = frame();
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(count(0x107556), 1u);
    EXPECT_EQ(count(HELD_HANDLER), 2u);
    EXPECT_EQ(count(END_FRAME), 2u);
    EXPECT_EQ(count(0x107427), 1u);
    EXPECT_EQ(b(OBJ_STATE), STATE_HELD);
}

// Frame 3, the leap: contact bit 0 cleared and vel_height -1792 written in
// every frame of it, before the frame's gravity; no regrouping.
TEST_F(HeldTest, Frame3LeapsAgainInEachOfItsFrames) {
    held(3, 3, true);
    mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0123);
    for (int k = 0; k < 2; k++) {
        SCOPED_TRACE(k);
        handler(STATE_HELD);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(s8(OBJ_CONTACT) & 1, 0u);
        EXPECT_EQ(at_stop(OBJ_VEL_HEIGHT, 2), HELD_LEAP_SPEED);
        EXPECT_EQ(at_stop(OBJ_FLAGS, 2) & 0x0100, 0u);
        EXPECT_FALSE(ticked(REGROUP));
        EXPECT_EQ(h(OBJ_VEL_HEIGHT), -1792 + 64);
        EXPECT_EQ(b(OBJ_FRAME_INDEX), 3u);
    }
}

// Above frame 3: landed, the frame timer 1, shake 16 and output 32 at every
// such frame; in the air none of them; both regroup with the held poses.
// Frames 1 and 2 only end the frame.
TEST_F(HeldTest, LandedAboveFrame3ShakesAndMovesOnEveryFrame) {
    for (bool ground : {true, false}) {
        SCOPED_TRACE(ground);
        SetUp();
        held(4, 5, ground);
        handler(STATE_HELD, REGROUP);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_registers()[10], HELD_ANIM_TABLE);
        EXPECT_EQ(s8(OBJ_FRAME_TIMER), ground ? 1u : 5u);
        EXPECT_EQ(s8(OBJ_SHAKE_TIMER), ground ? HELD_SHAKE : 0u);
        EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), ground ? HELD_OUTPUT : OUTPUT_TIMER);
        EXPECT_TRUE(ticked(END_FRAME));
    }
    for (uint8_t index : {1, 2}) {
        SCOPED_TRACE(int(index));
        SetUp();
        held(index, 2, true);
        handler(STATE_HELD);
        ASSERT_TRUE(stopped());
        EXPECT_FALSE(ticked(REGROUP));
        EXPECT_EQ(s8(OBJ_FRAME_TIMER), 2u);
        EXPECT_EQ(s8(OBJ_SHAKE_TIMER), 0u);
    }
}

// Frame 0 with timer 2: sub_133AAB puts the fighter back at its home spot
// (saved, current and previous position) facing as it entered, then the
// stand state's entry in the same frame. Another timer at frame 0 regroups.
TEST_F(HeldTest, Frame0WithTimer2GoesBackHomeAndStands) {
    held(0, 2, true);
    mox_write16(FIGHTER + OBJ_HOME_X, 0x1234);
    mox_write16(FIGHTER + OBJ_HOME_DEPTH, 0x10C4);
    mox_write16(FIGHTER + OBJ_HOME_HEIGHT, 0x0FE0);
    mox_write8(FIGHTER + OBJ_SAVED_ORIENT, 0x08);
    mox_write8(FIGHTER + OBJ_ORIENT, 0x00);
    handler(STATE_HELD, STAND);
    ASSERT_TRUE(stopped());
    EXPECT_EQ(entered({HOME, STAND}), (std::vector<uint32_t>{HOME, STAND}));
    EXPECT_EQ(s8(OBJ_ORIENT), 0x08u);
    for (uint32_t axis : {OBJ_SAVED_X, OBJ_X_INT, OBJ_PREV_X}) EXPECT_EQ(at_stop(axis, 2), 0x1234u);
    for (uint32_t axis : {OBJ_SAVED_DEPTH, OBJ_DEPTH_INT, OBJ_PREV_DEPTH}) EXPECT_EQ(at_stop(axis, 2), 0x10C4u);
    for (uint32_t axis : {OBJ_SAVED_HEIGHT, OBJ_HEIGHT_INT, OBJ_PREV_HEIGHT}) EXPECT_EQ(at_stop(axis, 2), 0x0FE0u);
    EXPECT_EQ(b(OBJ_STATE), STATE_STAND);
    EXPECT_FALSE(ticked(REGROUP));

    SetUp();
    held(0, 3, true);
    handler(STATE_HELD);
    EXPECT_TRUE(ticked(REGROUP));
    EXPECT_FALSE(ticked(HOME));
    EXPECT_EQ(b(OBJ_STATE), STATE_HELD);
}

// A frame 0 that lasts one frame never shows timer 2: frame after frame
// through the update the pose runs round and the fighter leaps again.
TEST_F(HeldTest, AFrame0OfDuration1NeverEnds) {
    const uint32_t script = LOCAL_DATA + 0x100;
    lay_script(script, {{1, 0, 0, 90}, {2, 0, 0, 91}, {2, 0, 0, 92}, {2, 0, 0, 93}, {2, 0, 0, 94}});
    held(1, 1, true);
    mox_write32(FIGHTER + OBJ_ANIM, script);
    unsigned leaps = 0;
    bool at_frame_0 = false;
    for (int k = 0; k < 24; k++) {
        SCOPED_TRACE(k);
        frame();
        ASSERT_EQ(b(OBJ_STATE), STATE_HELD);
        at_frame_0 = at_frame_0 || b(OBJ_FRAME_INDEX) == 0;
        if (ticked(0x105E62)) leaps++;
    }
    EXPECT_TRUE(at_frame_0);
    EXPECT_GE(leaps, 4u);  // two frames of frame 3 in each of at least two rounds
}

// The regrouping countdown: below level 2 none; at level 2 only in the air;
// at 3 on the ground too; at 0 the next place: the next index's pose,
// countdown 5.
TEST_F(HeldTest, RegroupingCountsDownAtLevel2InTheAirAndAt3Everywhere) {
    struct row {
        uint8_t level;
        bool ground;
        uint8_t timer, after;
    };
    const row rows[] = {{1, false, 3, 3}, {2, false, 3, 2}, {2, true, 3, 3}, {3, true, 3, 2}, {3, false, 3, 2},
                        {3, true, 1, 5}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << int(c.level) << " " << c.ground << " " << int(c.timer));
        SetUp();
        held(4, 5, c.ground, c.level, 2);
        mox_write8(FIGHTER + OBJ_DAMAGE_TIMER, c.timer);
        handler(STATE_HELD);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(s8(OBJ_DAMAGE_TIMER), c.after);
        const bool placed = c.timer == 1;
        EXPECT_EQ(s8(OBJ_DAMAGE_COUNT), placed ? 3u : 2u);
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), held_pose(placed ? 3 : 2));
        if (placed) {
            EXPECT_EQ(at_stop(OBJ_X_INT, 2), PARTNER_X);
        }
    }
}

}  // namespace
}  // namespace fighters_test
