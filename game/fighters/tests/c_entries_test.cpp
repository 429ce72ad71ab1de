// Module C's entries into play and its scene states: requests 34 and 35
// and the two entry states with their signals, request 36 and the walk in
// to home x, requests 38-40 and the pose, request 41 and the struggle, each
// state's frame seen where it reaches the frame's end (fighter_end_frame)
// or its frame tail.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/fighters/tests/c_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_108791);
V60_EXTERN(sub_108878);
V60_EXTERN(sub_10887E);
V60_EXTERN(sub_1088C7);
V60_EXTERN(sub_108945);
V60_EXTERN(sub_108978);
V60_EXTERN(sub_10A6DA);
V60_EXTERN(sub_10A6DD);
V60_EXTERN(sub_10A6E0);
V60_EXTERN(sub_10A6E3);
V60_EXTERN(sub_10A6E9);

namespace {

using namespace fighters_c_test;
using guest_test::registers;
namespace fc = fighters::c;

constexpr uint32_t END_FRAME = 0x10A4B5, FRAME_TAIL = 0x10A4C1;
constexpr uint32_t GATE = 0x1062C4, SET_STATE = 0x10892C, STATE_62 = 0x1088AF, STATE_3_CODE = 0x10961A;
constexpr uint32_t SOUND = 0x1318D7, BY_DEPTH = 0x133065;
constexpr uint32_t canary(unsigned n) { return 0xCA000000u | (n << 16) | 0xA5A5u; }

class CEntriesTest : public FighterCTest {
  protected:
    void in_state(uint8_t state, uint32_t anim) {
        mox_write8(FIGHTER + OBJ_STATE, state);
        mox_write32(FIGHTER + OBJ_ANIM, anim);
    }
    // One frame of a state through its slot, with held and pressed bits in
    // the low bytes of r12 and r13, watched to stop.
    guest_test::call_result frame(v60_code slot, uint8_t held = 0, uint8_t pressed = 0, uint32_t stop = END_FRAME) {
        frame_registers();
        v60_set8(cpu.r[12], held);
        v60_set8(cpu.r[13], pressed);
        watch(stop);
        return call(slot);
    }
    void request_registers() {
        fill_canaries();
        cpu.r[20] = FIGHTER;
        cpu.r[21] = PLAYER;
    }
};

// Requests 34 and 35: state 61 or 62 with the entry script from frame 1
// (the counter 0), flags bit 4 cleared, class 0xFF, hit sound 198,
// untouchable 120; r1 the whole state number, r10 the script.
TEST_F(CEntriesTest, TheEntryRequestsTakeTheFighterOutOfTheEntranceAndOutOfContact) {
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "request 35" : "request 34");
        SetUp();
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8018);
        in_state(STATE_STAND, fc::ANIM_STAND);
        mox_write8(FIGHTER + STATE_COUNTER, 0x33);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write8(FIGHTER + OBJ_CLASS, 0x44);
        request_registers();
        watch();
        EXPECT_TRUE(call(second ? sub_10887E : sub_108878).returned());
        const uint8_t state = second ? STATE_ENTRY : STATE_ENTRY_WAIT;
        EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_FLAGS, 2, 0x8008},
                                           {FIGHTER + OBJ_CLASS, 1, 0xFF},
                                           {FIGHTER + OBJ_HIT_SOUND, 1, ENTRY_HIT_SOUND},
                                           {FIGHTER + OBJ_ANIM, 4, ANIM_ENTRY},
                                           {FIGHTER + OBJ_STATE, 1, state},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                           {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
                                           {FIGHTER + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME}}));
        EXPECT_EQ(changed_registers(), (registers{1, 10}));
        EXPECT_EQ(cpu.r[1], state);
        EXPECT_EQ(cpu.r[10], ANIM_ENTRY);
        // Request 34 branches over request 35's first instruction.
        EXPECT_EQ(ticked(0x10887E), second);
    }
}

// Posted into a fighter under the entrance handling, request 35 ends it at
// once: the new state's handler runs in that frame and its frame end goes
// through to the display registration.
TEST_F(CEntriesTest, Request35LeavesTheEntranceInItsFrame) {
    mox_write16(FIGHTER + OBJ_FLAGS, 0x8018);
    post(35);
    EXPECT_TRUE(update().returned());
    EXPECT_TRUE(ticked(0x10887E));
    EXPECT_TRUE(ticked(STATE_62));
    EXPECT_TRUE(ticked(BY_DEPTH));
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_ENTRY);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) & 0x10, 0u);
}

// State 61 waits for a non-zero state counter (the entry object's signal),
// then enters state 62 anew (counter 0, untouchable 120) and runs its test,
// which ends the frame: 62 needs a signal of its own.
TEST_F(CEntriesTest, State61TakesASignalIntoState62WhichWaitsForASecond) {
    for (const uint8_t signal : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(signal));
        SetUp();
        mox_write8(FIGHTER + STATE_COUNTER, signal);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        EXPECT_TRUE(frame(sub_10A6DA).returned());
        ASSERT_TRUE(stopped());
        if (signal == 0) {
            EXPECT_TRUE(at_stop_changes().empty());
            EXPECT_FALSE(ticked(STATE_62));
            continue;
        }
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_ANIM, 4, ANIM_ENTRY},
                                               {FIGHTER + OBJ_STATE, 1, STATE_ENTRY},
                                               {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                               {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
                                               {FIGHTER + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME}}));
        EXPECT_EQ(entered({SET_STATE, STATE_62, END_FRAME}), (std::vector<uint32_t>{SET_STATE, STATE_62, END_FRAME}));
    }
}

// State 62 on its signal: the output pulse 16, the return to standing (state
// 3 in a game, 0 in attract play, the walk on stage 31), class 0, and the
// code of state 3 in that frame whatever the state chosen (its end test
// clearing flags bits 9 and 8, then the frame's end).
TEST_F(CEntriesTest, State62OnItsSignalReturnsToStandingThroughTheCodeOfState3) {
    struct row {
        uint8_t stage, game_flags, state;
        uint32_t anim;
    };
    for (const row &c : {row{1, 0, STATE_RECOVER, fc::ANIM_RECOVER}, row{1, 1, STATE_STAND, fc::ANIM_STAND},
                         row{WALK_STAGE, 0, STATE_WALK, ANIM_ENTRY}}) {
        SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << " flags " << int(c.game_flags));
        SetUp();
        in_state(STATE_ENTRY, ANIM_ENTRY);
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
        mox_write8(FIGHTER + STATE_COUNTER, 1);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write8(FIGHTER + OBJ_CLASS, 0xFF);
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write8(GAME_FLAGS, c.game_flags);
        EXPECT_TRUE(frame(sub_10A6DD).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = {{PLAYER + PLAYER_OUTPUT_TIMER, 2, fc::ENTRY_OUTPUT_PULSE},
                                    {FIGHTER + OBJ_STATE, 1, c.state},
                                    {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                    {FIGHTER + OBJ_CLASS, 1, 0},
                                    {FIGHTER + OBJ_FLAGS, 2, 0x8000}};
        if (c.state == STATE_WALK) {
            w.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, WALK_START_TIMER});
        } else {
            w.push_back({FIGHTER + OBJ_ANIM, 4, c.anim});
            w.push_back({FIGHTER + OBJ_FRAME_TIMER, 2, 1});
            w.push_back({FIGHTER + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME});
        }
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_TRUE(ticked(STATE_3_CODE));
    }
}

// Request 36: state 66 from frame 1 of the script it has (the counter 0),
// the request bytes, class and frame index 0, both steps 128; the script
// and untouchable kept; r0 = 0.
TEST_F(CEntriesTest, Request36EntersTheWalkInWithItsSteps) {
    mox_write8(FIGHTER + STATE_COUNTER, 0x33);
    mox_write16(FIGHTER + OBJ_ACTION, 0x2425);
    mox_write8(FIGHTER + OBJ_CLASS, 0xFF);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
    mox_write8(FIGHTER + OBJ_UNTOUCHABLE, 9);
    request_registers();
    EXPECT_TRUE(call(sub_1088C7).returned());
    EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_STATE, 1, STATE_HOME},
                                       {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
                                       {FIGHTER + OBJ_ACTION, 2, 0},
                                       {FIGHTER + OBJ_CLASS, 1, 0},
                                       {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                       {FIGHTER + OBJ_ACCEL_X, 2, fc::WALK_ACCEL},
                                       {FIGHTER + OBJ_ACCEL_DEPTH, 2, fc::WALK_ACCEL}}));
    EXPECT_EQ(changed_registers(), registers{0});
    EXPECT_EQ(cpu.r[0], 0u);
}

// State 66 replaces the held bits by 4: below home x (unsigned) it walks
// toward larger x (no gate, no stand); at or past it (a home x of 0
// included) untouchable 120 and the stand code, whose handler starts the
// walk on that held byte in the same frame.
TEST_F(CEntriesTest, State66WalksToHomeXAndThenStands) {
    struct row {
        uint16_t x, home;
        bool stands;
    };
    for (const row &c : {row{0x1100, 0x1101, false}, row{0x1101, 0x1101, true}, row{0x8100, 0x0000, true}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.x << " home " << c.home);
        SetUp();
        in_state(STATE_HOME, fc::ANIM_STAND);
        mox_write16(FIGHTER + OBJ_X_INT, c.x);
        mox_write16(FIGHTER + OBJ_HOME_X, c.home);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x08);
        mox_write8(FIGHTER + STATE_COUNTER, 7);
        mox_write16(FIGHTER + OBJ_ACCEL_X, fc::WALK_ACCEL);
        mox_write16(FIGHTER + OBJ_ACCEL_DEPTH, fc::WALK_ACCEL);
        EXPECT_TRUE(frame(sub_10A6E9, 0x0B, 0).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = {{FIGHTER + STATE_COUNTER, 1, 0},
                                    {FIGHTER + OBJ_TARGET_VEL_X, 2, fc::WALK_SPEED_X},
                                    {FIGHTER + OBJ_ORIENT, 1, 0x01},
                                    {FIGHTER + OBJ_ANIM, 4, fc::ANIM_WALK}};
        if (c.stands) {
            // The stand code, then the walk's start from its handler.
            w.push_back({FIGHTER + OBJ_UNTOUCHABLE, 1, UNTOUCHABLE_TIME});
            w.push_back({FIGHTER + OBJ_STATE, 1, STATE_WALK});
            w.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, WALK_START_TIMER});
        }
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(at_stop_registers()[12] & 0xFF, 4u);
        EXPECT_EQ(ticked(GATE), c.stands);
    }
}

// Requests 38-40: state 63 with the pose through fighter_set_state_facing
// (slot 0 of two: facing toward larger x; the counter kept).
TEST_F(CEntriesTest, RequestsForThePoseEnterState63FacedByTheSlot) {
    mox_write8(FIGHTER + STATE_COUNTER, 0x33);
    mox_write8(FIGHTER + OBJ_ORIENT, 0x0A);
    request_registers();
    EXPECT_TRUE(call(sub_108978).returned());
    EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_ANIM, 4, fc::ANIM_POSE},
                                       {FIGHTER + OBJ_STATE, 1, STATE_POSE},
                                       {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                       {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                       {FIGHTER + OBJ_ORIENT, 1, 0}}));
    EXPECT_EQ(changed_registers(), (registers{0, 1, 10}));
    EXPECT_EQ(cpu.r[1], STATE_POSE);
}

// State 63 acts only on frame timer 2: at frame 0 (the pose run through) it
// turns, untouchable 60, the stand code and the stand handler; at frame 1
// the frame is held (timer + 1) while game_flags bit 7 is set.
TEST_F(CEntriesTest, State63HoldsFrame1WhileTheAutomaticWalkRunsThenTurnsAndStands) {
    struct row {
        uint8_t index, timer, game_flags, timer_after;
        bool stands;
    };
    const row rows[] = {
        {0, 1, 0x80, 1, false}, {1, 2, 0x80, 3, false}, {1, 2, 0x00, 2, false},
        {2, 2, 0x80, 2, false}, {1, 3, 0x80, 3, false}, {0, 2, 0x80, 1, true},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "index " << int(c.index) << " timer " << int(c.timer) << " flags "
                                        << int(c.game_flags));
        SetUp();
        in_state(STATE_POSE, fc::ANIM_POSE);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, c.index);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, c.timer);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x09);
        mox_write8(FIGHTER + OBJ_CLASS, 0xFF);
        mox_write8(GAME_FLAGS, c.game_flags);
        EXPECT_TRUE(frame(sub_10A6E0).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w;
        if (c.timer_after != c.timer) w.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, c.timer_after});
        if (c.stands) {
            w = {{FIGHTER + OBJ_ORIENT, 1, 0x01},          {FIGHTER + OBJ_UNTOUCHABLE, 1, fc::POSE_UNTOUCHABLE},
                 {FIGHTER + OBJ_ANIM, 4, fc::ANIM_STAND}, {FIGHTER + OBJ_STATE, 1, STATE_STAND},
                 {FIGHTER + OBJ_FRAME_TIMER, 2, 1},       {FIGHTER + OBJ_CLASS, 1, 0}};
        }
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(ticked(GATE), c.stands);
    }
}

// Request 41: the follower (when the small pool has a free slot), the
// fighter 32 higher, the long at +152 = the first threshold, the bytes +56
// to +59 cleared but the frame timer 1, class 0xFF, state 64 with the
// hanging script faced by the slot; r0 = 0 with or without a follower.
TEST_F(CEntriesTest, Request41HangsTheFighterHigherWithOrWithoutAFollower) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "small pool full" : "a free slot");
        SetUp();
        if (full)
            for (uint32_t k = 0; k < SMALL_POOL_SLOTS; k++)
                mox_write16(SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * k + OBJ_FLAGS, 0x8000);
        mox_write32(FIGHTER + OBJ_FRAME_TIMER, 0x2A3B4C05);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x0A);
        request_registers();
        EXPECT_TRUE(call(sub_108945).returned());
        EXPECT_EQ(cpu.r[0], 0u);
        EXPECT_EQ(cpu.r[20], FIGHTER);
        changes own;
        for (const change &x : ram_changes())
            if (x.address >= FIGHTER && x.address < FIGHTER + ACTOR_RECORD_SIZE) own.push_back(x);
        EXPECT_EQ(own, expected({{FIGHTER + OBJ_HEIGHT_INT, 2, uint16_t(HEIGHT - fc::BOUND_RISE)},
                                 {FIGHTER + OBJ_HOME_X, 4, fc::STRUGGLE_THRESHOLDS},
                                 {FIGHTER + OBJ_FRAME_TIMER, 4, 1},
                                 {FIGHTER + OBJ_CLASS, 1, 0xFF},
                                 {FIGHTER + OBJ_ANIM, 4, fc::ANIM_HANG},
                                 {FIGHTER + OBJ_STATE, 1, fc::STATE_BOUND},
                                 {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                 {FIGHTER + OBJ_ORIENT, 1, 0}}));
        const uint32_t follower = SMALL_OBJECT_POOL;
        if (full) {
            EXPECT_TRUE(own.size() == ram_changes().size());
        } else {
            EXPECT_EQ(mox_read32(follower + OBJ_HANDLER), FOLLOWER_TASK);
            EXPECT_EQ(mox_read32(follower + OBJ_OWNER), FIGHTER);
        }
    }
}

// State 64's frames: the threshold against the count kept from the frames
// before (a drop of 8 at each, the last one frees), this frame's input
// counted once, the cool-down, a new struggle, the drop with gravity or the
// hanging without.
class CStruggleTest : public CEntriesTest {
  protected:
    void SetUp() override {
        CEntriesTest::SetUp();
        in_state(fc::STATE_BOUND, fc::ANIM_HANG);
        mox_write32(FIGHTER + OBJ_HOME_X, fc::STRUGGLE_THRESHOLDS);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 5);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x09);
        mox_write8(FIGHTER + OBJ_CLASS, 0xFF);
        mox_write16(FIGHTER + OBJ_HEIGHT, 0x4321);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0180);
        mox_write8(CONTROLS + CONTROLS_HELD_BEFORE, 0x04);
    }
    // The count, cool-down and drop counter before the frame.
    static void struggle(uint8_t count, uint8_t cool_down = 0, uint8_t drop = 0) {
        mox_write8(FIGHTER + STATE_PARAM2, count);
        mox_write8(FIGHTER + STATE_PARAM, cool_down);
        mox_write8(FIGHTER + STATE_COUNTER, drop);
    }
    // The struggle's random frame: sub_09AA48's long for slot and frame.
    static uint8_t random_frame() {
        const uint32_t index = (mox_read8(CURRENT_SLOT) * 256u + mox_read16(FRAME_COUNTER)) & 0x7FFF;
        return uint8_t(mox_read32(RANDOM_TABLE + 4 * index) & 3);
    }
};

// Button 4 counts, and so does a held direction other than the one held
// before; both in one frame count once; the same direction, or none, does
// not. A count with the cool-down at 0 is a struggle: output 16, sound 234,
// the struggle script by frame_counter bit 0 at the random frame, the
// facing from the pressed horizontal bits in r2, cool-down 14 after it.
TEST_F(CStruggleTest, InputsCountOnceAndANewCountIsAStruggle) {
    struct row {
        const char *name;
        uint8_t held, pressed, frame_counter;
        bool counted;
        uint8_t orient;
    };
    const row rows[] = {
        {"button 4", 0x04, 0x10, 0, true, 0x00},  // r2 as left: its canary byte 0xA5
        {"button 4 and a new direction", 0x08, 0x18, 1, true, 0x00},
        {"a new direction", 0x08, 0x08, 0, true, 0x08},
        {"a new direction, no horizontal press", 0x01, 0x00, 1, true, 0x09},
        {"the same direction", 0x04, 0x04, 0, false, 0x09},
        {"no direction", 0x00, 0x00, 0, false, 0x09},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        struggle(0);
        mox_write16(FRAME_COUNTER, c.frame_counter);
        EXPECT_TRUE(frame(sub_10A6E3, c.held, c.pressed, FRAME_TAIL).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = {{FIGHTER + OBJ_FRAME_INDEX, 1, 0}, {FIGHTER + OBJ_FRAME_TIMER, 1, 1}};
        if (c.counted) {
            w = {{PLAYER + PLAYER_OUTPUT_TIMER, 2, fc::ENTRY_OUTPUT_PULSE},
                 {SOUND_RING + 2, 1, fc::STRUGGLE_SOUND},
                 {SOUND_RING_WRITE, 1, 1},
                 {FIGHTER + STATE_PARAM, 1, fc::STRUGGLE_COOL_DOWN - 1},
                 {FIGHTER + OBJ_ANIM, 4, c.frame_counter & 1 ? fc::ANIM_STRUGGLE_ODD : fc::ANIM_STRUGGLE},
                 {FIGHTER + OBJ_FRAME_INDEX, 1, random_frame()},
                 {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                 {FIGHTER + STATE_PARAM2, 1, 1}};
            if (c.orient != 0x09) w.push_back({FIGHTER + OBJ_ORIENT, 1, c.orient});
        }
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_FALSE(ticked(END_FRAME));  // hanging: no gravity
        EXPECT_EQ(ticked(SOUND), c.counted);
    }
}

// While the cool-down runs an input is counted but starts nothing: the
// cool-down goes on, the script and its frame stay.
TEST_F(CStruggleTest, TheCoolDownCountsButRestartsNothing) {
    struggle(1, 5);
    EXPECT_TRUE(frame(sub_10A6E3, 0x04, 0x10, FRAME_TAIL).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + STATE_PARAM, 1, 4}, {FIGHTER + STATE_PARAM2, 1, 2}}));
}

// A count kept at a threshold starts a drop (counter 9), counted down with
// gravity (fighter_end_frame) for 8 frames; the last leaves the height
// speed and fraction 0 and hangs again (the frame tail). Below the next
// threshold the long at +152 moves on; at it too the fighter breaks free:
// untouchable 90, state 24 with the jump script at frame 8 and timer 0xFF,
// class 0, the count 0, counter 9, and the drift with the held bits.
TEST_F(CStruggleTest, ThresholdsDropTheFighterAndTheLastFreesIt) {
    struct row {
        const char *name;
        uint32_t next;
        uint8_t count, drop;
        enum { HANG, DROP, LAST_DROP, FREE } result;
    };
    const row rows[] = {
        {"below the threshold", fc::STRUGGLE_THRESHOLDS, 1, 0, row::HANG},
        {"at the first threshold", fc::STRUGGLE_THRESHOLDS, 2, 0, row::DROP},
        {"dropping", fc::STRUGGLE_THRESHOLDS + 1, 3, 5, row::DROP},
        {"the drop's last frame", fc::STRUGGLE_THRESHOLDS + 1, 3, 1, row::LAST_DROP},
        {"at the third and the fourth", fc::STRUGGLE_THRESHOLDS + 2, 11, 0, row::FREE},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write32(FIGHTER + OBJ_HOME_X, c.next);
        struggle(c.count, 3, c.drop);
        const uint32_t stop = c.result == row::DROP || c.result == row::FREE ? END_FRAME : FRAME_TAIL;
        EXPECT_TRUE(frame(sub_10A6E3, 0x04, 0x00, stop).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = {{FIGHTER + STATE_PARAM, 1, 2}};
        const bool at_threshold = c.drop == 0 && c.result != row::HANG;
        switch (c.result) {
        case row::HANG: break;
        case row::DROP:
            w.push_back({FIGHTER + STATE_COUNTER, 1, at_threshold ? 8u : c.drop - 1u});
            if (at_threshold) w.push_back({FIGHTER + OBJ_HOME_X, 4, c.next + 1});
            break;
        case row::LAST_DROP:
            w.push_back({FIGHTER + STATE_COUNTER, 1, 0});
            w.push_back({FIGHTER + OBJ_VEL_HEIGHT, 2, 0});
            w.push_back({FIGHTER + OBJ_HEIGHT, 2, 0});
            break;
        case row::FREE:
            w = {{FIGHTER + STATE_COUNTER, 1, fc::STRUGGLE_DROP},
                 {FIGHTER + OBJ_UNTOUCHABLE, 1, fc::FREED_UNTOUCHABLE},
                 {FIGHTER + OBJ_STATE, 1, STATE_STAND_JUMP},
                 {FIGHTER + OBJ_ANIM, 4, fc::ANIM_JUMP},
                 {FIGHTER + OBJ_FRAME_INDEX, 1, fc::FREED_FRAME},
                 {FIGHTER + STATE_PARAM2, 1, 0},
                 {FIGHTER + OBJ_FRAME_TIMER, 1, 0xFF},
                 {FIGHTER + OBJ_CLASS, 1, 0},
                 {FIGHTER + OBJ_ACCEL_X, 2, fc::DRIFT_ACCEL},
                 {FIGHTER + OBJ_TARGET_VEL_X, 2, fc::DRIFT_SPEED},
                 {FIGHTER + OBJ_ORIENT, 1, 0x01}};
            break;
        }
        EXPECT_EQ(at_stop_changes(), expected(w));
    }
}

// From the frame a threshold is seen, frame after frame: 8 frames end with
// gravity (fighter_end_frame), then the fighter hangs again (the frame tail
// alone) with its height speed 0.
TEST_F(CStruggleTest, ADropLastsEightFramesWithGravity) {
    struggle(2);
    std::vector<bool> gravity;
    for (unsigned n = 0; n < 10; n++) {
        frame(sub_10A6E3, 0x04, 0x00, 0);
        gravity.push_back(ticked(END_FRAME));
        EXPECT_TRUE(ticked(FRAME_TAIL));
    }
    EXPECT_EQ(gravity, (std::vector<bool>{true, true, true, true, true, true, true, true, false, false}));
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_VEL_HEIGHT), 0u);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_HOME_X), fc::STRUGGLE_THRESHOLDS + 1);
}

}  // namespace
