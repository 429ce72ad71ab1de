// Fighter module D's state entries: the set-state routines and the walk's
// start, the grab's and throw's entry into fighter_set_state_and_end_frame,
// the entry requests 34 and 35 with the entry states 61 and 62 and their
// signals, the walk to x (request 36, state 66), the return to standing
// (request 37), the pose (requests 38-40) and the hang's start (request
// 41). A handler's frame is seen where it reaches fighter_end_frame.
#include <gtest/gtest.h>

#include "game/fighters/fighter_d.h"
#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10B956);
V60_EXTERN(sub_10B95C);
V60_EXTERN(sub_10B9A5);
V60_EXTERN(sub_10B9E2);
V60_EXTERN(sub_10BA0A);
V60_EXTERN(sub_10BA23);
V60_EXTERN(sub_10BA56);
V60_EXTERN(sub_10BA61);
V60_EXTERN(sub_10BAE4);
V60_EXTERN(sub_10C20D);
V60_EXTERN(sub_10C21D);

namespace {

using namespace fighters_test;
namespace d = fighters::d;
using guest_test::registers;

constexpr uint32_t END_FRAME = 0x10D40D;
constexpr uint32_t SCRIPT = LOCAL_DATA + 0x300;  // an animation for the entries given one

// The handlers as the state slots enter them.
void state_61() { d::block_10B979(0x10B979); }
void state_62() { d::block_10B979(0x10B98D); }
void state_66() { d::block_10B9CC(); }

class DEntriesTest : public FighterTest {
  protected:
    // r1 = a state in its low byte, r10 = an animation.
    void entry_registers(uint8_t state) {
        fill_canaries();
        cpu.r[20] = FIGHTER;
        v60_set8(cpu.r[1], state);
        cpu.r[10] = SCRIPT;
    }
    guest_test::call_result handler(v60_code code, uint8_t held = 0, uint8_t pressed = 0) {
        frame_registers();
        v60_set8(cpu.r[12], held);
        v60_set8(cpu.r[13], pressed);
        watch(END_FRAME);
        return call(code);
    }
    uint32_t at_end(uint32_t offset, unsigned width) const { return at_stop_value(FIGHTER + offset, width); }
};

// The set-state routines, a row each with the whole change: fighter_set_state
// writes the halfword 1 at +56 (the entry signal 0) and untouchable 120;
// fighter_set_state_facing the byte (the signal kept), r0's low byte and the
// facing by the slot number against player_slot_count; requests 38-40 the
// pose through it; fighter_start_walk state 1 with timer 4, the animation
// kept.
TEST_F(DEntriesTest, TheSetStateRoutinesWriteTheirFields) {
    struct row {
        const char *name;
        v60_code code;
        uint8_t slot_number, slot_count;
        std::vector<ram_write> writes;
        registers changed;
    };
    const row rows[] = {
        {"set_state", sub_10BA0A, 0, 2,
         {{FIGHTER + OBJ_ANIM, 4, SCRIPT}, {FIGHTER + OBJ_STATE, 1, 0x33}, {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
          {FIGHTER + OBJ_FRAME_TIMER, 2, 1}, {FIGHTER + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME}},
         {}},
        {"facing, slot 2 of 2", sub_10BA61, 2, 2,
         {{FIGHTER + OBJ_ANIM, 4, SCRIPT}, {FIGHTER + OBJ_STATE, 1, 0x33}, {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
          {FIGHTER + OBJ_FRAME_TIMER, 1, 1}, {FIGHTER + OBJ_ORIENT, 1, 8}},
         {0}},
        {"facing, slot 2 of 4", sub_10BA61, 2, 4,
         {{FIGHTER + OBJ_ANIM, 4, SCRIPT}, {FIGHTER + OBJ_STATE, 1, 0x33}, {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
          {FIGHTER + OBJ_FRAME_TIMER, 1, 1}, {FIGHTER + OBJ_ORIENT, 1, 0}},
         {0}},
        {"pose", sub_10BA56, 0, 2,
         {{FIGHTER + OBJ_ANIM, 4, d::ANIM_POSE}, {FIGHTER + OBJ_STATE, 1, STATE_POSE}, {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
          {FIGHTER + OBJ_FRAME_TIMER, 1, 1}, {FIGHTER + OBJ_ORIENT, 1, 0}},
         {0, 1, 10}},
        {"start_walk", sub_10BAE4, 0, 2,
         {{FIGHTER + OBJ_STATE, 1, STATE_WALK}, {FIGHTER + OBJ_FRAME_INDEX, 1, 0}, {FIGHTER + OBJ_CLASS, 1, 0},
          {FIGHTER + OBJ_FRAME_TIMER, 1, 4}},
         {0}},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(FIGHTER + STATE_COUNTER, 0xA5);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 3);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x45);
        mox_write8(FIGHTER + OBJ_CLASS, 0x44);
        mox_write8(FIGHTER + OBJ_SLOT_NUMBER, c.slot_number);
        mox_write8(PLAYER_SLOT_COUNT, c.slot_count);
        entry_registers(0x33);
        const auto run = call(c.code);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(ram_changes(), expected(c.writes));
        EXPECT_EQ(changed_registers(), c.changed);
        if (!c.changed.empty() && c.changed[0] == 0) {
            EXPECT_EQ(cpu.r[0] & 0xFF, 0u);
        }
    }
}

// The grab's and throw's entry stores frame timer 1, frame index 1 and class
// 0x80 before fighter_set_state_and_end_frame, which alone keeps all three:
// shake = r0's low byte, the long speeds = r0, state and animation, flags
// bit 14 cleared, then fighter_end_frame.
TEST_F(DEntriesTest, SetStateAndEndFrameWithAndWithoutTheGrabsEntry) {
    for (const bool grab : {true, false}) {
        SCOPED_TRACE(grab);
        SetUp();
        mox_write16(FIGHTER + OBJ_FLAGS, 0xC300);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 9);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 4);
        mox_write8(FIGHTER + OBJ_CLASS, 0x44);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x01000100);
        entry_registers(29);
        const uint32_t r0 = grab ? 0 : 0x00120034;
        cpu.r[0] = r0;
        cpu.r[21] = PLAYER;
        watch(END_FRAME);
        const auto run = call(grab ? sub_10C20D : sub_10C21D);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = {{FIGHTER + OBJ_SHAKE_TIMER, 1, r0 & 0xFF},
                                    {FIGHTER + OBJ_VEL_X, 4, r0},
                                    {FIGHTER + OBJ_VEL_DEPTH, 4, r0},
                                    {FIGHTER + OBJ_STATE, 1, 29},
                                    {FIGHTER + OBJ_ANIM, 4, SCRIPT},
                                    {FIGHTER + OBJ_FLAGS, 2, 0x8300}};
        if (grab) {
            w.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, 1});
            w.push_back({FIGHTER + OBJ_FRAME_INDEX, 1, 1});
            w.push_back({FIGHTER + OBJ_CLASS, 1, 0x80});
        }
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(at_stop_changed_registers(), registers{});
    }
}

// Requests 34 and 35: out of the entrance walk (flags bit 4) and out of
// contact, hit sound 198, the entry animation, state 61 or 62 through
// fighter_set_state (untouchable 120).
TEST_F(DEntriesTest, TheEntryRequestsEnterStates61And62) {
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first);
        SetUp();
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8310);
        mox_write8(FIGHTER + STATE_COUNTER, 3);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write8(FIGHTER + OBJ_STATE, STATE_STAND);
        fill_canaries();
        cpu.r[20] = FIGHTER;
        const auto run = call(first ? sub_10B956 : sub_10B95C);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_FLAGS, 2, 0x8300},
                                           {FIGHTER + OBJ_CLASS, 1, 0xFF},
                                           {FIGHTER + OBJ_HIT_SOUND, 1, ENTRY_HIT_SOUND},
                                           {FIGHTER + OBJ_ANIM, 4, ANIM_ENTRY},
                                           {FIGHTER + OBJ_STATE, 1, first ? STATE_ENTRY_WAIT : STATE_ENTRY},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                           {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
                                           {FIGHTER + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME}}));
        EXPECT_EQ(changed_registers(), (registers{1, 10}));
    }
}

// State 61 waits for the signal and then passes to state 62, whose handler
// finds the signal cleared and waits; a second signal leaves state 62: the
// output pulsed for 16 frames, the return to standing (state 3, in attract
// play state 0 with the stand script, on stage 31 the walk with timer 4),
// class 0 and the attack states' end test (flags bits 9 and 8 cleared) in
// that frame, which ends it at frame index 0.
TEST_F(DEntriesTest, TheEntryStatesWaitForTheirSignals) {
    // Waiting: nothing but the frame's end.
    for (const v60_code state : {state_61, state_62}) {
        SetUp();
        mox_write8(FIGHTER + OBJ_STATE, state == state_61 ? STATE_ENTRY_WAIT : STATE_ENTRY);
        handler(state);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), changes{});
        EXPECT_FALSE(ticked(0x10C54D));
    }
    // State 61 with the signal: state 62, the signal used up.
    mox_write8(FIGHTER + OBJ_STATE, STATE_ENTRY_WAIT);
    mox_write8(FIGHTER + STATE_COUNTER, 1);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
    mox_write32(FIGHTER + OBJ_ANIM, SCRIPT);
    handler(state_61);
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_ANIM, 4, ANIM_ENTRY},
                                           {FIGHTER + OBJ_STATE, 1, STATE_ENTRY},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                           {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
                                           {FIGHTER + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME}}));
    EXPECT_TRUE(ticked(0x10B98D));
    EXPECT_EQ(at_end(OBJ_STATE, 1), STATE_ENTRY);

    // State 62 with the signal.
    struct row {
        const char *name;
        uint8_t stage, game_flags;
        std::vector<ram_write> writes;
    };
    const row rows[] = {
        {"play", 1, 0,
         {{FIGHTER + OBJ_ANIM, 4, d::ANIM_RECOVER}, {FIGHTER + OBJ_STATE, 1, STATE_RECOVER},
          {FIGHTER + OBJ_FRAME_INDEX, 1, 0}, {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
          {FIGHTER + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME}}},
        {"attract", 1, 1,
         {{FIGHTER + OBJ_ANIM, 4, d::ANIM_STAND}, {FIGHTER + OBJ_STATE, 1, STATE_STAND},
          {FIGHTER + OBJ_FRAME_INDEX, 1, 0}, {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
          {FIGHTER + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME}}},
        {"stage 31", 31, 0,
         {{FIGHTER + OBJ_STATE, 1, STATE_WALK}, {FIGHTER + OBJ_FRAME_INDEX, 1, 0}, {FIGHTER + OBJ_FRAME_TIMER, 1, 4}}},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
        mox_write8(FIGHTER + OBJ_STATE, STATE_ENTRY);
        mox_write8(FIGHTER + STATE_COUNTER, 1);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write8(FIGHTER + OBJ_CLASS, 0xFF);
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write8(GAME_FLAGS, c.game_flags);
        handler(state_62);
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = c.writes;
        w.push_back({PLAYER + PLAYER_OUTPUT_TIMER, 2, 16});
        w.push_back({FIGHTER + OBJ_CLASS, 1, 0});
        w.push_back({FIGHTER + OBJ_FLAGS, 2, 0x8000});
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_TRUE(ticked(0x10C54D));
        EXPECT_TRUE(ticked(0x10C559));
        EXPECT_FALSE(ticked(0x10C55D));  // no stand at frame index 0 with timer 1 or 4
    }
}

// Request 36 sets state 66 without an animation; state 66 walks toward
// larger x (held bits replaced by bit 2) while x is below +152 and stands at
// +152, untouchable 120: the stand handler, given bit 2, walks on at once.
TEST_F(DEntriesTest, TheWalkToXWalksUpToItsGoalAndStandsThere) {
    mox_write16(FIGHTER + OBJ_ACTION, 0x2526);
    mox_write8(FIGHTER + OBJ_CLASS, 0x44);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 3);
    mox_write8(FIGHTER + STATE_COUNTER, 7);
    fill_canaries();
    cpu.r[20] = FIGHTER;
    EXPECT_TRUE(call(sub_10B9A5).returned());
    EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_STATE, 1, d::STATE_WALK_TO},
                                       {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
                                       {FIGHTER + OBJ_ACTION, 2, 0},
                                       {FIGHTER + OBJ_CLASS, 1, 0},
                                       {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                       {FIGHTER + OBJ_ACCEL_X, 2, 128},
                                       {FIGHTER + OBJ_ACCEL_DEPTH, 2, 128}}));
    EXPECT_EQ(changed_registers(), registers{0});
    EXPECT_EQ(cpu.r[0], 128u);

    for (const int below : {1, 0}) {
        SCOPED_TRACE(below);
        SetUp();
        mox_write8(FIGHTER + OBJ_STATE, d::STATE_WALK_TO);
        mox_write8(FIGHTER + OBJ_ORIENT, 8);
        mox_write8(FIGHTER + OBJ_UNTOUCHABLE, 3);
        mox_write16(FIGHTER + OBJ_X_INT, 0x1234);
        mox_write16(FIGHTER + OBJ_HOME_X, uint16_t(0x1234 + below));
        handler(state_66, 0x08, 0);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_registers()[12] & 0xFF, 4u);
        EXPECT_EQ(at_end(OBJ_TARGET_VEL_X, 2), 384);
        EXPECT_EQ(at_end(OBJ_ORIENT, 1), 1u);  // facing larger x, the walk script of bit 0
        EXPECT_EQ(at_end(OBJ_ANIM, 4), d::ANIM_WALK);
        EXPECT_EQ(ticked(0x10BA8E), below == 0);
        EXPECT_EQ(at_end(OBJ_STATE, 1), below ? d::STATE_WALK_TO : STATE_WALK);
        EXPECT_EQ(at_end(OBJ_UNTOUCHABLE, 1), below ? 3u : UNTOUCHABLE_TIME);
    }
}

// Request 37: the walk on stage 31 (state 1, timer 4, the animation and the
// untouchable count kept), state 0 with the stand script in attract play,
// else state 3 with its script; both untouchable 120.
TEST_F(DEntriesTest, TheReturnToStandingByStageAndPlay) {
    struct row {
        uint8_t stage, game_flags;
        uint8_t state, timer;
        uint32_t anim;
        uint8_t untouchable;
        registers changed;
    };
    const row rows[] = {
        {31, 0, STATE_WALK, 4, SCRIPT, 5, {0}},
        {31, 1, STATE_WALK, 4, SCRIPT, 5, {0}},
        {2, 1, STATE_STAND, 1, d::ANIM_STAND, UNTOUCHABLE_TIME, {1, 10}},
        {2, 0, STATE_RECOVER, 1, d::ANIM_RECOVER, UNTOUCHABLE_TIME, {1, 10}},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << " flags " << int(c.game_flags));
        SetUp();
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write8(GAME_FLAGS, c.game_flags);
        mox_write32(FIGHTER + OBJ_ANIM, SCRIPT);
        mox_write8(FIGHTER + OBJ_UNTOUCHABLE, 5);
        mox_write8(FIGHTER + STATE_COUNTER, 9);
        fill_canaries();
        cpu.r[20] = FIGHTER;
        EXPECT_TRUE(call(sub_10B9E2).returned());
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), c.state);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), c.timer);
        EXPECT_EQ(mox_read8(FIGHTER + STATE_COUNTER), c.state == STATE_WALK ? 9u : 0u);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), c.anim);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_UNTOUCHABLE), c.untouchable);
        EXPECT_EQ(changed_registers(), c.changed);
    }
}

// Request 41: the follower (a small-pool slot when one is free), the
// fighter 50 higher, +152 the long 0x10BA52, +56 to +59 cleared, class 0xFF,
// state 64 with 0x10E2EC facing by the slot; the same without a free slot.
TEST_F(DEntriesTest, TheHangRequestRaisesTheFighterWithOrWithoutAFollower) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full);
        SetUp();
        if (full)
            for (uint32_t k = 0; k < SMALL_POOL_SLOTS; k++) mox_write16(SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * k, 0x8000);
        mox_write32(FIGHTER + OBJ_FRAME_TIMER, 0x44332211);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x08);
        fill_canaries();
        cpu.r[20] = FIGHTER;
        cpu.r[21] = PLAYER;
        cpu.r[0] = 0x0000002A;  // as the update's damage step leaves it
        EXPECT_TRUE(call(sub_10BA23).returned());
        const uint32_t fighter_end = FIGHTER + ACTOR_RECORD_SIZE;
        changes own, others;
        for (const change &c : ram_changes()) (c.address >= FIGHTER && c.address < fighter_end ? own : others).push_back(c);
        EXPECT_EQ(own, expected({{FIGHTER + OBJ_HEIGHT_INT, 2, uint16_t(HEIGHT - 50)},
                                 {FIGHTER + OBJ_HOME_X, 4, d::HANG_TABLE},
                                 {FIGHTER + OBJ_FRAME_TIMER, 4, 1},
                                 {FIGHTER + OBJ_CLASS, 1, 0xFF},
                                 {FIGHTER + OBJ_ANIM, 4, d::ANIM_HANG},
                                 {FIGHTER + OBJ_STATE, 1, d::STATE_HANG},
                                 {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                 {FIGHTER + OBJ_ORIENT, 1, 0}}));
        EXPECT_EQ(others.empty(), full);
        if (!full) {
            EXPECT_EQ(mox_read32(SMALL_OBJECT_POOL + OBJ_OWNER), FIGHTER);
        }
        EXPECT_EQ(cpu.r[1] & 0xFF, d::STATE_HANG);
        EXPECT_EQ(cpu.r[10], d::ANIM_HANG);
    }
}

}  // namespace
