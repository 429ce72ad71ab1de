// Fighter C's reaction states of the first group, a frame at a time from
// their slots: the light reactions' shake on every game frame of frame 1
// and their stand at the animation's end; the slide of state 34 with its
// dust, and its end; states 36 and 40 in the air and at their landing;
// state 55 pinned to the attacker; state 56's palettes and its knock-up.
#include <gtest/gtest.h>

#include "game/fighters/tests/c_hit_fixture.h"
#include "game/globals.h"
#include "game/kernel/globals.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_c_test;
using guest_test::registers;
namespace c = fighters::c;

constexpr uint32_t DUST_HANDLER = 0x135313;
constexpr uint8_t DUST_SOUND = 215;

class CReactionTest : public CHitTest {
  protected:
    // The dust effects started so far.
    static unsigned dust() {
        unsigned found = 0;
        for (uint32_t s = SMALL_OBJECT_POOL; s < OBJECT_SLOTS_END; s += OBJECT_SLOT_SIZE)
            if (mox_read16(s + OBJ_FLAGS) == 0x8400 && mox_read32(s + OBJ_HANDLER) == DUST_HANDLER) found++;
        return found;
    }
    static void fill_small_pool() {
        for (uint32_t s = SMALL_OBJECT_POOL; s < OBJECT_SLOTS_END; s += OBJECT_SLOT_SIZE) mox_write16(s + OBJ_FLAGS, 0x8001);
    }
    // The handler's frame to the frame's end (or the code it goes on in).
    void handler(int state, uint32_t stop = C_END_FRAME_AT) { state_left(state, stop, 0); }
};

// The light reactions with their shake: 31, 33, 37 and 39 clear flags bits
// 9 and 8, 32 and 38 bit 8; at frame 1 (any timer) shake 8, the frame's
// end; above it the frame's end; at frame 0 the stand with timer 2, else
// the frame's end. Nothing else written.
TEST_F(CReactionTest, TheLightReactionsShakeOnFrameOneAndStandAtTheEnd) {
    struct position {
        uint8_t index, timer;
        bool shake, stands;
    };
    const position positions[] = {{1, 3, true, false}, {1, 2, true, false}, {1, 1, true, false},
                                  {2, 2, false, false}, {3, 1, false, false}, {0, 2, false, true},
                                  {0, 3, false, false}, {0, 1, false, false}};
    for (const int state : {31, 33, 37, 39, 32, 38}) {
        for (const position &p : positions) {
            SCOPED_TRACE(testing::Message() << "state " << state << " index " << int(p.index) << " timer "
                                            << int(p.timer));
            SetUp();
            pose(uint8_t(state), c::ANIM_HIT_31, p.index, p.timer);
            handler(state, p.stands ? C_STAND_CODE_AT : C_END_FRAME_AT);
            ASSERT_EQ(how_ended(), ended::left) << fatal_line();
            const bool bit_9 = state == 32 || state == 38;
            std::vector<ram_write> w = {{F + OBJ_FLAGS, 2, bit_9 ? 0x8200u : 0x8000u}};
            if (p.shake) w.push_back({F + OBJ_SHAKE_TIMER, 1, 8});
            EXPECT_EQ(at_stop_changes(), expected(w));
            EXPECT_EQ(at_stop_registers()[31], C_SENTINEL_STACK);
        }
    }
}

// The light reactions without a shake of their own: 41, 43 and 54 clear
// flags bit 8 (the hit's shake of 12 then runs), 35 nothing; the stand at
// frame 0 with timer 2, else the frame's end.
TEST_F(CReactionTest, TheWaitingReactionsStandAtTheEnd) {
    struct position {
        uint8_t index, timer;
        bool stands;
    };
    const position positions[] = {{0, 2, true}, {0, 3, false}, {1, 2, false}, {2, 2, false}};
    for (const int state : {41, 43, 54, 35}) {
        for (const position &p : positions) {
            SCOPED_TRACE(testing::Message() << "state " << state << " index " << int(p.index) << " timer "
                                            << int(p.timer));
            SetUp();
            pose(uint8_t(state), c::ANIM_HIT_41, p.index, p.timer);
            handler(state, p.stands ? C_STAND_CODE_AT : C_END_FRAME_AT);
            ASSERT_EQ(how_ended(), ended::left) << fatal_line();
            EXPECT_EQ(at_stop_changes(), state == 35 ? guest_test::changes{} : expected({{F + OBJ_FLAGS, 2, 0x8200}}));
        }
    }
}

// Whole frames of state 31 through its script (ANIM_HIT_31: 3, 4, 2, 5 game
// frames): the shake is set back to 8 on each of frame 1's four game frames
// (the display step counts it to 7), then runs down; the fighter stands on
// the frame the script is back at frame 0 with timer 2.
TEST_F(CReactionTest, TheShakeStartsAgainOnEachGameFrameOfFrameOne) {
    pose(31, c::ANIM_HIT_31, 0, 1);
    std::vector<unsigned> shakes;
    for (unsigned k = 0; k < 16 && b(OBJ_STATE) == 31; k++) {
        mox_write16(F + OBJ_FLAGS, uint16_t(mox_read16(F + OBJ_FLAGS) | 0x0300));
        EXPECT_TRUE(state_call(31).returned());
        shakes.push_back(b(OBJ_SHAKE_TIMER));
    }
    // Frame 0's last game frame (the snapshot's 3 counted down), frame 1's
    // four, frame 2's two, frame 3's five, then frame 0 from 3 down: timer 2
    // after one of its game frames.
    EXPECT_EQ(shakes, (std::vector<unsigned>{2, 7, 7, 7, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0}));
    EXPECT_EQ(b(OBJ_STATE), 0u);
    EXPECT_EQ(mox_read32(F + OBJ_ANIM), c::ANIM_STAND);
}

// State 34 at frame 1: 1408 towards negative x, the other way facing left,
// the other way again with action bit 6; the long at +70 so the target 0,
// step 48, a dust effect with sound 215 (none with the small pool full).
TEST_F(CReactionTest, TheSlideOnFrameOne) {
    struct row {
        uint8_t orient, action;
        uint16_t speed;
    };
    const row rows[] = {{0x00, 0x05, 0xFA80}, {0x08, 0x05, 0x0580}, {0x00, 0x45, 0x0580}, {0x09, 0x45, 0xFA80}};
    for (const row &c : rows) {
        for (const bool full : {false, true}) {
            SCOPED_TRACE(testing::Message() << "orient " << int(c.orient) << " action " << int(c.action)
                                            << (full ? " pool full" : ""));
            SetUp();
            pose(34, c::ANIM_HIT_34, 1, 3);
            mox_write8(F + OBJ_ORIENT, c.orient);
            mox_write8(F + OBJ_ACTION, c.action);
            if (full) fill_small_pool();
            handler(34);
            ASSERT_EQ(how_ended(), ended::left) << fatal_line();
            EXPECT_EQ(at_stop_value(F + OBJ_VEL_X, 2), c.speed);
            EXPECT_EQ(at_stop_value(F + OBJ_TARGET_VEL_X, 2), 0u);
            EXPECT_EQ(at_stop_value(F + OBJ_ACCEL_X, 2), 48u);
            EXPECT_EQ(dust(), full ? 0u : 1u);
            EXPECT_EQ(at_stop_value(SOUND_RING_WRITE, 1), full ? 0u : 1u);
            EXPECT_EQ(at_stop_value(SOUND_RING + 2, 1), full ? 0u : DUST_SOUND);
            EXPECT_EQ(at_stop_registers()[20], F);
        }
    }
}

// State 34 over whole frames (ANIM_HIT_34: 4, 3, 5, 3, 2): the speed set
// back to -1408 and a dust effect on each of frame 1's three game frames,
// then falling by 48 a frame towards 0; frames 0 and 2 on write nothing of
// the handler's (frame 0's last game frame moves the snapshot's 0x0111 by
// its step 0x33 towards its target).
TEST_F(CReactionTest, TheSlideRepeatsOnEachGameFrameOfFrameOneThenSlows) {
    pose(34, c::ANIM_HIT_34, 0, 1);
    mox_write8(F + OBJ_ORIENT, 0);
    mox_write8(F + OBJ_ACTION, 0x05);
    std::vector<int> speeds;
    std::vector<unsigned> effects;
    for (unsigned k = 0; k < 7; k++) {
        mox_write16(F + OBJ_FLAGS, uint16_t(mox_read16(F + OBJ_FLAGS) | 0x0300));
        EXPECT_TRUE(state_call(34).returned());
        speeds.push_back(int16_t(h(OBJ_VEL_X)));
        effects.push_back(dust());
    }
    EXPECT_EQ(speeds, (std::vector<int>{0x0111 + 0x33, -1408 + 48, -1408 + 48, -1408 + 48, -1408 + 96, -1408 + 144, -1408 + 192}));
    EXPECT_EQ(effects, (std::vector<unsigned>{0, 1, 2, 3, 3, 3, 3}));
}

// State 34 at frame 0 goes on to its end once the script is back there
// (timer 2), before any write; otherwise, and from frame 2, the frame ends.
TEST_F(CReactionTest, TheSlideEndsAtTheScriptsEnd) {
    pose(34, c::ANIM_HIT_34, 0, 2);
    handler(34, c::SLIDE_END);
    EXPECT_TRUE(reached(c::SLIDE_END)) << fatal_line();
    EXPECT_TRUE(ram_changes().empty());
    for (const uint8_t index : {uint8_t(0), uint8_t(2), uint8_t(4)}) {
        SCOPED_TRACE(int(index));
        SetUp();
        pose(34, c::ANIM_HIT_34, index, 3);
        handler(34);
        ASSERT_EQ(how_ended(), ended::left) << fatal_line();
        EXPECT_TRUE(at_stop_changes().empty());
    }
}

// State 36: on the ground output 8 and on to the high bounce, nothing else
// written; in the air the frame's end, frame 3 cut to its last game frame
// (timer 1) once the fighter no longer rises, never while it rises.
TEST_F(CReactionTest, ThrownUpLandsThroughTheHighBounce) {
    pose(36, c::ANIM_THROWN_UP, 1, 3);
    handler(36, c::HIGH_BOUNCE);
    EXPECT_TRUE(reached(c::HIGH_BOUNCE)) << fatal_line();
    EXPECT_EQ(ram_changes(), expected({out(8)}));
    struct row {
        uint8_t index;
        uint16_t vel_height;
        bool cut;
    };
    const row rows[] = {{3, 0xFF00, false}, {3, 0x0000, true}, {3, 0x0100, true}, {2, 0x0100, false}, {0, 0x0000, false}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "index " << int(c.index) << " vel_height " << c.vel_height);
        SetUp();
        pose(36, c::ANIM_THROWN_UP, c.index, 4, false);
        mox_write16(F + OBJ_VEL_HEIGHT, c.vel_height);
        handler(36);
        ASSERT_EQ(how_ended(), ended::left) << fatal_line();
        EXPECT_EQ(at_stop_changes(), c.cut ? expected({{F + OBJ_FRAME_TIMER, 1, 1}}) : guest_test::changes{});
    }
}

// State 40: flags bit 9 cleared every frame. At frame 2, on the ground or
// not: off the ground, 1024 up, 448 against the facing with its target, x
// moved 8 and 24 up; frames 0 and 1 nothing more, on the ground too; from
// frame 3 on the ground output 6 and on to the low bounce; in the air
// frame 5 cut to its last game frame once falling.
TEST_F(CReactionTest, LaunchedAtFrameTwoLandingFromFrameThree) {
    struct row {
        uint8_t index, orient;
        bool ground;
        uint16_t vel_height;
        int outcome;  // 0 the frame's end, 1 the launch, 2 the landing, 3 frame 5 cut
    };
    const row rows[] = {
        {2, 0x00, true, 0x0000, 1},  {2, 0x08, false, 0x0200, 1}, {0, 0x00, true, 0x0000, 0},
        {1, 0x00, true, 0x0000, 0},  {3, 0x00, true, 0x0000, 2},  {6, 0x08, true, 0x0000, 2},
        {3, 0x00, false, 0x0000, 0}, {5, 0x00, false, 0xFF00, 0}, {5, 0x00, false, 0x0000, 3},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "index " << int(c.index) << " orient " << int(c.orient) << " ground "
                                        << c.ground << " vel_height " << c.vel_height);
        SetUp();
        pose(40, c::ANIM_THROWN_UP, c.index, 3, c.ground);
        mox_write8(F + OBJ_ORIENT, c.orient);
        mox_write16(F + OBJ_VEL_HEIGHT, c.vel_height);
        if (c.outcome == 2) {
            handler(40, c::LOW_BOUNCE);
            EXPECT_TRUE(reached(c::LOW_BOUNCE)) << fatal_line();
            EXPECT_EQ(ram_changes(), expected({{F + OBJ_FLAGS, 2, 0x8100}, out(6)}));
            continue;
        }
        handler(40);
        ASSERT_EQ(how_ended(), ended::left) << fatal_line();
        std::vector<ram_write> w = {{F + OBJ_FLAGS, 2, 0x8100}};
        const uint16_t height = c.ground ? SAVED_HEIGHT : uint16_t(SAVED_HEIGHT - 60);
        const bool left = c.orient & 8;
        if (c.outcome == 1) {
            if (c.ground) w.push_back({F + OBJ_CONTACT, 1, 0});
            w.push_back({F + OBJ_VEL_HEIGHT, 2, 0xFC00});
            w.push_back({F + OBJ_VEL_X, 2, left ? 0x01C0u : 0xFE40u});
            w.push_back({F + OBJ_TARGET_VEL_X, 2, left ? 0x01C0u : 0xFE40u});
            w.push_back({F + OBJ_X_INT, 2, uint32_t(left ? X + 8 : X - 8)});
            w.push_back({F + OBJ_HEIGHT_INT, 2, uint32_t(height - 24)});
        }
        if (c.outcome == 3) w.push_back({F + OBJ_FRAME_TIMER, 1, 1});
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(at_stop_changed_registers(), c.outcome == 1 ? (registers{1, 2}) : registers{});
    }
}

// State 55: flags bit 9 cleared; at timer 2 of frame 1 placed 38 in front of
// the attacker's saved x (towards smaller x when it faces that way), at its
// saved depth and height; at other timers and frames nothing more; at timer
// 2 of frame 0 on to the knock-up.
TEST_F(CReactionTest, PinnedInFrontOfTheAttackerAtTimerTwoOfFrameOne) {
    struct row {
        uint8_t index, timer, attacker_orient;
        int outcome;  // 0 the frame's end, 1 placed, 2 the knock-up
    };
    const row rows[] = {{1, 2, 0x00, 1}, {1, 2, 0x08, 1}, {1, 3, 0x00, 0}, {1, 1, 0x00, 0},
                        {2, 2, 0x00, 0}, {0, 3, 0x00, 0}, {0, 2, 0x00, 2}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "index " << int(c.index) << " timer " << int(c.timer) << " attacker "
                                        << int(c.attacker_orient));
        SetUp();
        pose(55, c::ANIM_PINNED, c.index, c.timer);
        attacker_in(40);
        mox_write8(slot_address(40) + OBJ_ORIENT, c.attacker_orient);
        if (c.outcome == 2) {
            handler(55, C_KNOCK_UP_REQUEST);
            EXPECT_TRUE(reached(C_KNOCK_UP_REQUEST)) << fatal_line();
            EXPECT_EQ(ram_changes(), expected({{F + OBJ_FLAGS, 2, 0x8100}}));
            // The same frame goes on in state 44's handler.
            SetUp();
            pose(55, c::ANIM_PINNED, c.index, c.timer);
            EXPECT_TRUE(state_frame(55, c::KNOCKED_UP).returned());
            EXPECT_TRUE(stopped());
            EXPECT_EQ(at_stop_value(F + OBJ_STATE, 1), 44u);
            continue;
        }
        handler(55);
        ASSERT_EQ(how_ended(), ended::left) << fatal_line();
        std::vector<ram_write> w = {{F + OBJ_FLAGS, 2, 0x8100}};
        if (c.outcome == 1) {
            const uint16_t x = c.attacker_orient & 8 ? ATTACKER_SAVED_X - 38 : ATTACKER_SAVED_X + 38;
            w.push_back({F + OBJ_X_INT, 2, x});
            w.push_back({F + OBJ_DEPTH_INT, 2, ATTACKER_SAVED_DEPTH});
            w.push_back({F + OBJ_HEIGHT_INT, 2, ATTACKER_SAVED_HEIGHT});
        }
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(at_stop_changed_registers(), c.outcome == 1 ? (registers{0, 15}) : registers{});
    }
}

// State 56 over whole frames: flags bit 9 cleared; the counter +57 counts
// 1 to 22, the palette id each frame the table's entry (counter >> 1) AND
// 3, entry 2 (0) standing for the own palette kept at +58, each with a
// palette slot of its own; on the 23rd frame the real palette restore puts
// the own id back with a slot, then on to the knock-up.
TEST_F(CReactionTest, RecolouredThroughTheTableThenKnockedUp) {
    pose(56, c::ANIM_RECOLOURED, 0, 3);
    mox_write8(F + STATE_COUNTER, 0);
    mox_write16(F + STATE_PARAM, 0x40);
    mox_write16(F + OBJ_PALETTE_ID, 0x77);
    std::vector<unsigned> ids, expected_ids;
    for (unsigned k = 1; k <= 22; k++) {
        SCOPED_TRACE(k);
        mox_write16(F + OBJ_FLAGS, 0x8300);
        EXPECT_TRUE(state_call(56).returned());
        ASSERT_EQ(b(STATE_COUNTER), k);
        ids.push_back(h(OBJ_PALETTE_ID));
        const uint16_t entry = mox_read16(RECOLOUR_PALETTE_TABLE + 2 * ((k >> 1) & 3));
        expected_ids.push_back(entry ? entry : 0x40);
        // The slot given is one holding the new id.
        EXPECT_NE(b(OBJ_PALETTE_SLOT), 0u);
    }
    EXPECT_EQ(ids, expected_ids);
    EXPECT_EQ(ids[0], 242u);
    EXPECT_EQ(ids[3], 0x40u);
    mox_write16(F + OBJ_FLAGS, 0x8300);
    handler(56, C_KNOCK_UP_REQUEST);
    EXPECT_TRUE(reached(C_KNOCK_UP_REQUEST)) << fatal_line();
    EXPECT_EQ(h(OBJ_PALETTE_ID), 0x40u);
    EXPECT_EQ(b(STATE_COUNTER), 22u);
    EXPECT_TRUE(ticked(0x106A5A));
    // The same frame goes on in state 44's handler.
    EXPECT_TRUE(state_frame(56, c::KNOCKED_UP).returned());
    EXPECT_TRUE(stopped());
    EXPECT_EQ(at_stop_value(F + OBJ_STATE, 1), 44u);
    EXPECT_EQ(at_stop_value(F + OBJ_ANIM, 4), c::ANIM_KNOCK_UP);
}

}  // namespace
