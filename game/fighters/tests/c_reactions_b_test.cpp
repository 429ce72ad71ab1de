// Fighter module C's reaction states of the second group, a frame at a time
// from their state slots (or, for the code other handlers branch to, from
// its block), watched to the frame's end: the collapse's and the slide's
// pushes, the knock-up flight, the thrown states' release frames and
// landings, state 48's pairs under the frame tail, state 50's slam, state
// 52's countdown, the end of state 34, the bounces and the landing tail,
// getting up, sinking and climbing out, states 68 and 69.
#include <gtest/gtest.h>

#include "game/fighters/tests/c_hit_fixture.h"
#include "game/globals.h"
#include "runtime/kit.h"

namespace {

using namespace fighters_c_test;
namespace c = fighters::c;

constexpr uint32_t LANDING_TAIL = 0x10A302, STATE_26_HANDLER = 0x10A4A0, GRAVITY = 0x130CE8;
constexpr uint32_t DUST_HANDLER = 0x135313, SPLASH_HANDLER = 0x1351D8;

int rom_s8(uint32_t address) { return int8_t(mox_read8(address)); }

class CReactionsBTest : public CHitTest {
  protected:
    // The fighter's field at the stop, signed halfword.
    int16_t s16_at_stop(uint32_t offset) const { return int16_t(fighter_at_stop(offset, 2)); }
    uint32_t u8_at_stop(uint32_t offset) const { return fighter_at_stop(offset, 1); }
    // Code reached by a branch, run as its state's frame.
    guest_test::call_result branch_frame(v60_code code, uint32_t stop = C_END_FRAME_AT) {
        frame_registers();
        v60_set8(cpu.r[12], 0);
        v60_set8(cpu.r[13], 0);
        watch(stop);
        return call(code);
    }
    bool displayed() const { return ticked(0x133065) || ticked(0x133008); }
    size_t count(uint32_t pc) const { return size_t(std::count(trace().begin(), trace().end(), pc)); }
    // The sound codes queued since the fixture's start.
    static std::vector<unsigned> queued() { return sounds(); }
    static unsigned small_objects(uint32_t handler) {
        unsigned n = 0;
        for (uint32_t s = SMALL_OBJECT_POOL; s < OBJECT_SLOTS_END; s += OBJECT_SLOT_SIZE)
            if ((mox_read16(s + OBJ_FLAGS) & 0x8000) && mox_read32(s + OBJ_HANDLER) == handler) n++;
        return n;
    }
};

// States 42 and 53: on the last game frame of each animation frame the
// table's push (negated facing left), speed and target 1; at timer 2 or
// above nothing but the flags; the flags' bits 8 and 9 cleared in every
// frame.
TEST_F(CReactionsBTest, TheCollapsePushes) {
    for (uint8_t state : {uint8_t(42), uint8_t(53)}) {
        for (uint8_t index : {uint8_t(1), uint8_t(3)}) {
            for (uint8_t timer : {uint8_t(1), uint8_t(2), uint8_t(3)}) {
                for (uint8_t orient : {uint8_t(0), uint8_t(8)}) {
                    SCOPED_TRACE(testing::Message() << "state " << int(state) << " index " << int(index) << " timer "
                                                    << int(timer) << " orient " << int(orient));
                    SetUp();
                    pose(state, c::ANIM_COLLAPSE, index, timer);
                    mox_write8(F + OBJ_ORIENT, orient);
                    mox_write16(F + OBJ_VEL_X, 0x0300);
                    ASSERT_TRUE(state_frame(state).returned());
                    ASSERT_TRUE(stopped());
                    EXPECT_EQ(fighter_at_stop(OBJ_FLAGS, 2), 0x8000u);
                    const int push = rom_s8(c::COLLAPSE_PUSHES + index) * (orient ? -1 : 1);
                    EXPECT_EQ(s16_at_stop(OBJ_X_INT), timer < 2 ? X + push : X);
                    EXPECT_EQ(fighter_at_stop(OBJ_VEL_X, 2), timer < 2 ? 1u : 0x0300u);
                    EXPECT_EQ(u8_at_stop(OBJ_STATE), state);
                }
            }
        }
    }
}

// Back at frame 0 with timer 2: output 6, turned, the landing tail, which
// stands it up in state 27 (no zone: the fighter stands still).
TEST_F(CReactionsBTest, TheCollapsesEndLandsTurned) {
    pose(53, c::ANIM_COLLAPSE, 0, 2);
    mox_write8(F + OBJ_ORIENT, 0x01);
    EXPECT_TRUE(state_frame(53).returned());
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(ticked(LANDING_TAIL));
    EXPECT_EQ(u8_at_stop(OBJ_ORIENT), 0x09u);
    EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), 6u);
    EXPECT_EQ(u8_at_stop(OBJ_STATE), c::STATE_GET_UP);
    EXPECT_EQ(fighter_at_stop(OBJ_ANIM, 4), c::ANIM_GET_UP);
}

// States 44, 57 and 58: rising, the frame's end; falling at frame 2, that
// frame cut to its last game frame; at another frame nothing; on the ground
// output 6 and the low bounce into the landing tail. Flags bit 9 cleared,
// bit 8 kept.
TEST_F(CReactionsBTest, TheKnockUpFlight) {
    struct flight {
        const char *name;
        bool ground;
        uint16_t vel_height;
        uint8_t index, timer_after;
    };
    const flight flights[] = {{"rising", false, 0xFF00, 2, 5},
                              {"falling at frame 2", false, 0x0100, 2, 1},
                              {"falling at frame 1", false, 0x0100, 1, 5},
                              {"falling at its top", false, 0x0000, 2, 1}};
    for (uint8_t state : {uint8_t(44), uint8_t(57), uint8_t(58)}) {
        for (const flight &f : flights) {
            SCOPED_TRACE(testing::Message() << "state " << int(state) << " " << f.name);
            SetUp();
            pose(state, c::ANIM_KNOCK_UP, f.index, 5, f.ground);
            mox_write16(F + OBJ_VEL_HEIGHT, f.vel_height);
            EXPECT_TRUE(state_frame(state).returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(fighter_at_stop(OBJ_FLAGS, 2), 0x8100u);
            EXPECT_EQ(u8_at_stop(OBJ_FRAME_TIMER), f.timer_after);
            EXPECT_EQ(u8_at_stop(OBJ_STATE), state);
            EXPECT_FALSE(ticked(LANDING_TAIL));
        }
        SCOPED_TRACE(testing::Message() << "state " << int(state) << " on the ground");
        SetUp();
        pose(state, c::ANIM_KNOCK_UP, 1, 5, true);
        mox_write16(F + OBJ_TARGET_VEL_X, 0xFE80);
        EXPECT_TRUE(state_frame(state, LANDING_TAIL).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), 6u);
        EXPECT_EQ(fighter_at_stop(OBJ_ACCEL_X, 2), c::LOW_BOUNCE_ACCEL);
        EXPECT_EQ(fighter_at_stop(OBJ_VEL_HEIGHT, 2), c::LOW_BOUNCE_RISE);
        EXPECT_EQ(s16_at_stop(OBJ_TARGET_VEL_X), -192);
        EXPECT_EQ(u8_at_stop(OBJ_CONTACT), 0u);
        EXPECT_EQ(b(OBJ_STATE), c::STATE_GET_UP);
    }
}

// State 45: at timer 2 and frame 2 output 4, the slide at 704 against the
// facing (the target 0 by the zero-extended long), step 24, a dust effect
// with its sound 215; on the last game frame of a frame the push of its
// own table; at frame 0 and timer 2 the landing tail.
TEST_F(CReactionsBTest, TheSlideBack) {
    for (uint8_t orient : {uint8_t(0), uint8_t(8)}) {
        SCOPED_TRACE(testing::Message() << "orient " << int(orient));
        SetUp();
        pose(45, c::ANIM_SLIDE, 2, 2);
        mox_write8(F + OBJ_ORIENT, orient);
        EXPECT_TRUE(state_frame(45).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), 4u);
        EXPECT_EQ(fighter_at_stop(OBJ_VEL_X, 4), orient ? 0x000002C0u : 0x0000FD40u);
        EXPECT_EQ(fighter_at_stop(OBJ_ACCEL_X, 2), 24u);
        EXPECT_EQ(small_objects(DUST_HANDLER), 1u);
        EXPECT_EQ(queued(), std::vector<unsigned>{215});
        EXPECT_EQ(s16_at_stop(OBJ_X_INT), X);
    }
    for (uint8_t index = 0; index < 6; index++) {
        for (uint8_t orient : {uint8_t(0), uint8_t(8)}) {
            SCOPED_TRACE(testing::Message() << "push at frame " << int(index) << " orient " << int(orient));
            SetUp();
            pose(45, c::ANIM_SLIDE, index, 1);
            mox_write8(F + OBJ_ORIENT, orient);
            EXPECT_TRUE(state_frame(45).returned());
            ASSERT_TRUE(stopped());
            const int push = rom_s8(c::SLIDE_PUSHES + index) * (orient ? -1 : 1);
            EXPECT_EQ(s16_at_stop(OBJ_X_INT), X + push);
            EXPECT_EQ(fighter_at_stop(OBJ_VEL_X, 4), 0x00010001u);
            EXPECT_EQ(small_objects(DUST_HANDLER), 0u);
        }
    }
    // The pushes have both signs.
    EXPECT_LT(rom_s8(c::SLIDE_PUSHES + 1), 0);
    EXPECT_GT(rom_s8(c::SLIDE_PUSHES), 0);
    for (uint8_t index : {uint8_t(1), uint8_t(3)}) {
        SCOPED_TRACE(testing::Message() << "timer 2 at frame " << int(index));
        SetUp();
        pose(45, c::ANIM_SLIDE, index, 2);
        EXPECT_TRUE(state_frame(45).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(s16_at_stop(OBJ_X_INT), X);
        EXPECT_EQ(u8_at_stop(OBJ_STATE), 45u);
    }
    SetUp();
    pose(45, c::ANIM_SLIDE, 0, 2);
    EXPECT_TRUE(state_frame(45).returned());
    EXPECT_TRUE(ticked(LANDING_TAIL));
    EXPECT_EQ(u8_at_stop(OBJ_STATE), c::STATE_GET_UP);
}

struct thrown_row {
    uint8_t state;
    uint32_t anim;
    uint8_t release;
    int shift, speed, rise, lift;
    uint16_t landing_output;
    bool turn;
};
const thrown_row THROWN[] = {
    {46, c::ANIM_THROWN_46, 6, -46, -768, -512, 52, 6, true},
    {47, c::ANIM_THROWN_47, 7, 123, 1024, -384, 30, 6, false},
    {48, c::ANIM_THROWN_48, 6, -16, -768, -512, 0, 8, true},
    {49, c::ANIM_THROWN_49, 4, 54, 768, -1536, 39, 8, false},
    {51, c::ANIM_THROWN_51, 6, 127, 1024, -384, 69, 6, false},
};

// At the release frame, on every game frame of it: x shifted, the speeds
// and the lift, mirrored facing left but for the height.
TEST_F(CReactionsBTest, TheThrownStatesAtTheirReleaseFrame) {
    for (const thrown_row &t : THROWN) {
        for (uint8_t timer : {uint8_t(5), uint8_t(1)}) {
            for (uint8_t orient : {uint8_t(0), uint8_t(8)}) {
                SCOPED_TRACE(testing::Message()
                             << "state " << int(t.state) << " timer " << int(timer) << " orient " << int(orient));
                SetUp();
                pose(t.state, t.anim, t.release, timer);
                mox_write8(F + OBJ_ORIENT, orient);
                EXPECT_TRUE(state_frame(t.state).returned());
                ASSERT_TRUE(stopped());
                const int sign = orient ? -1 : 1;
                EXPECT_EQ(s16_at_stop(OBJ_X_INT), X + sign * t.shift);
                EXPECT_EQ(s16_at_stop(OBJ_VEL_X), sign * t.speed);
                EXPECT_EQ(s16_at_stop(OBJ_TARGET_VEL_X), sign * t.speed);
                EXPECT_EQ(s16_at_stop(OBJ_VEL_HEIGHT), t.rise);
                EXPECT_EQ(s16_at_stop(OBJ_HEIGHT_INT), SAVED_HEIGHT - t.lift);
                EXPECT_EQ(u8_at_stop(OBJ_ORIENT), orient);
            }
        }
    }
}

// Before the release frame nothing happens (48: see its pairs); after it
// the frame ends in the air (49 cuts its frame 7 short once falling), and
// on the ground the landing: the output, the turn where the state has one,
// the high bounce into the landing tail. Touching the ground before the
// release frame is no landing.
TEST_F(CReactionsBTest, TheThrownStatesBeforeAndAfter) {
    for (const thrown_row &t : THROWN) {
        SCOPED_TRACE(testing::Message() << "state " << int(t.state));
        SetUp();
        pose(t.state, t.anim, uint8_t(t.release - 1), 3, true);
        EXPECT_TRUE(state_frame(t.state, t.state == 48 ? C_FRAME_TAIL_AT : C_END_FRAME_AT).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({}));

        SetUp();
        pose(t.state, t.anim, uint8_t(t.release + 1), 3, false);
        mox_write16(F + OBJ_VEL_HEIGHT, 0xFF00);
        EXPECT_TRUE(state_frame(t.state).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({}));

        SetUp();
        pose(t.state, t.anim, uint8_t(t.release + 1), 3, true);
        mox_write8(F + OBJ_ORIENT, 0x01);
        mox_write16(F + OBJ_TARGET_VEL_X, 0x0300);
        EXPECT_TRUE(state_frame(t.state, LANDING_TAIL).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), t.landing_output);
        EXPECT_EQ(u8_at_stop(OBJ_ORIENT), t.turn ? 0x09u : 0x01u);
        EXPECT_EQ(fighter_at_stop(OBJ_ACCEL_X, 2), c::HIGH_BOUNCE_ACCEL);
        EXPECT_EQ(fighter_at_stop(OBJ_VEL_HEIGHT, 2), c::HIGH_BOUNCE_RISE);
        EXPECT_EQ(fighter_at_stop(OBJ_TARGET_VEL_X, 2), 0x0180u);
        EXPECT_EQ(u8_at_stop(OBJ_CONTACT), 0u);
    }
    // State 49 falling after its release: frame 7 cut to its last game
    // frame, frame 6 not; rising, neither.
    for (uint8_t index : {uint8_t(6), uint8_t(7)}) {
        for (uint16_t vel : {uint16_t(0x0080), uint16_t(0xFF80)}) {
            SCOPED_TRACE(testing::Message() << "state 49 at frame " << int(index) << " vel " << vel);
            SetUp();
            pose(49, c::ANIM_THROWN_49, index, 4, false);
            mox_write16(F + OBJ_VEL_HEIGHT, vel);
            EXPECT_TRUE(state_frame(49).returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(u8_at_stop(OBJ_FRAME_TIMER), index == 7 && vel == 0x0080 ? 1u : 4u);
        }
    }
}

// State 48 before its release frame: on timer 1 the pair of its frame (x
// mirrored facing left, height not), speed and target 1; every such frame
// ends in the frame tail, with no gravity.
TEST_F(CReactionsBTest, State48IsCarriedByItsPairs) {
    bool both_signs[2] = {false, false};
    for (uint8_t index = 0; index < 6; index++) {
        for (uint8_t orient : {uint8_t(0), uint8_t(8)}) {
            SCOPED_TRACE(testing::Message() << "frame " << int(index) << " orient " << int(orient));
            SetUp();
            pose(48, c::ANIM_THROWN_48, index, 1, false);
            mox_write8(F + OBJ_ORIENT, orient);
            mox_write16(F + OBJ_VEL_HEIGHT, 0x0040);
            EXPECT_TRUE(state_frame(48, C_FRAME_TAIL_AT).returned());
            ASSERT_TRUE(stopped());
            const int dx = rom_s8(c::THROWN_48_PUSHES + 2 * index), dh = rom_s8(c::THROWN_48_PUSHES + 2 * index + 1);
            both_signs[dx < 0] = true;
            EXPECT_EQ(s16_at_stop(OBJ_X_INT), X + (orient ? -dx : dx));
            EXPECT_EQ(s16_at_stop(OBJ_HEIGHT_INT), SAVED_HEIGHT - 60 + dh);
            EXPECT_EQ(fighter_at_stop(OBJ_VEL_X, 4), 0x00010001u);
            EXPECT_FALSE(ticked(C_END_FRAME_AT));
        }
    }
    EXPECT_TRUE(both_signs[0] && both_signs[1]);
    // Not the last game frame of its animation frame: no push.
    for (uint8_t timer : {uint8_t(2), uint8_t(4)}) {
        SCOPED_TRACE(testing::Message() << "timer " << int(timer));
        SetUp();
        pose(48, c::ANIM_THROWN_48, 2, timer, false);
        EXPECT_TRUE(state_frame(48, C_FRAME_TAIL_AT).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({}));
    }
    // The whole frame: the frame tail moves it but gives no gravity.
    SetUp();
    pose(48, c::ANIM_THROWN_48, 3, 2, false);
    mox_write16(F + OBJ_VEL_HEIGHT, 0x0040);
    EXPECT_TRUE(state_frame(48).returned());
    EXPECT_FALSE(ticked(GRAVITY));
    EXPECT_FALSE(ticked(C_END_FRAME_AT));
    EXPECT_EQ(h(OBJ_VEL_HEIGHT), 0x0040);
}

// State 50: flags bit 8 cleared; on the last game frame of frame 4 shake
// 16, output 12, sound 175, once; at frame 7 turned, moved 96 behind the
// old facing, the landing tail without a bounce.
TEST_F(CReactionsBTest, State50sSlam) {
    for (uint8_t timer : {uint8_t(1), uint8_t(2)}) {
        SCOPED_TRACE(testing::Message() << "frame 4 timer " << int(timer));
        SetUp();
        pose(50, c::ANIM_THROWN_50, 4, timer);
        EXPECT_TRUE(state_frame(50).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(fighter_at_stop(OBJ_FLAGS, 2), 0x8200u);
        EXPECT_EQ(u8_at_stop(OBJ_SHAKE_TIMER), timer == 1 ? 16u : 3u);
        EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), timer == 1 ? 12u : OUTPUT_TIMER);
        EXPECT_EQ(queued(), timer == 1 ? std::vector<unsigned>{175} : std::vector<unsigned>{});
    }
    for (uint8_t orient : {uint8_t(0x01), uint8_t(0x09)}) {
        SCOPED_TRACE(testing::Message() << "frame 7 orient " << int(orient));
        SetUp();
        pose(50, c::ANIM_THROWN_50, 7, 3);
        mox_write8(F + OBJ_ORIENT, orient);
        EXPECT_TRUE(state_frame(50, LANDING_TAIL).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(u8_at_stop(OBJ_ORIENT), unsigned(orient ^ 8));
        EXPECT_EQ(s16_at_stop(OBJ_X_INT), (orient & 8) ? X + 96 : X - 96);
        // No bounce: the snapshot's step, height speed and ground contact.
        EXPECT_EQ(fighter_at_stop(OBJ_ACCEL_X, 2), 0x0033u);
        EXPECT_EQ(fighter_at_stop(OBJ_VEL_HEIGHT, 2), 0x0666u);
        EXPECT_EQ(u8_at_stop(OBJ_CONTACT), 1u);
        EXPECT_EQ(b(OBJ_STATE), c::STATE_GET_UP);
    }
}

// State 52 counts request 18's 62 down, one a frame: the 62nd run knocks
// it up into state 44 and runs state 44's handler in the same frame.
TEST_F(CReactionsBTest, State52OnItsSixtySecondRun) {
    pose(52, c::ANIM_STUNNED, 1, 5);
    mox_write8(F + STATE_PARAM, c::STUN_FRAMES);
    for (unsigned run = 1; run < 62; run++) {
        EXPECT_TRUE(state_frame(52).returned());
        ASSERT_EQ(b(OBJ_STATE), 52) << "run " << run;
        ASSERT_EQ(b(STATE_PARAM), 62 - run);
    }
    EXPECT_TRUE(state_frame(52).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(u8_at_stop(OBJ_STATE), c::STATE_KNOCK_UP);
    EXPECT_TRUE(ticked(0x109F57));
    EXPECT_EQ(fighter_at_stop(OBJ_VEL_HEIGHT, 2), c::KNOCK_UP_RISE);
}

// The end of state 34: with vitality left the stand; with none and the
// hit's bit 6 clear the collapse from frame 1, pushed in the same frame
// from a stopped x speed; with bit 6 set the facing flipped and flipped
// back by the knock-up, state 44's flight.
TEST_F(CReactionsBTest, TheEndOfState34) {
    pose(34, 0x10B031, 0, 2);
    mox_write8(F + OBJ_VITALITY, 10);
    branch_frame([] { fighters::c::block_109C81(); });
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(ticked(C_STAND_CODE_AT));
    EXPECT_EQ(u8_at_stop(OBJ_STATE), 0u);

    for (uint8_t orient : {uint8_t(0), uint8_t(8)}) {
        SCOPED_TRACE(testing::Message() << "bit 6 clear, orient " << int(orient));
        SetUp();
        pose(34, 0x10B031, 0, 2);
        mox_write8(F + OBJ_VITALITY, 0);
        mox_write8(F + OBJ_ACTION, 0x05);
        mox_write8(F + OBJ_ORIENT, orient);
        mox_write32(F + OBJ_VEL_X, 0x04000400);
        branch_frame([] { fighters::c::block_109C81(); });
        ASSERT_TRUE(stopped());
        EXPECT_EQ(u8_at_stop(OBJ_STATE), c::STATE_COLLAPSE);
        EXPECT_EQ(fighter_at_stop(OBJ_ANIM, 4), c::ANIM_COLLAPSE);
        EXPECT_EQ(u8_at_stop(OBJ_FRAME_INDEX), 1u);
        EXPECT_EQ(u8_at_stop(OBJ_CLASS), 0xFFu);
        const int push = rom_s8(c::COLLAPSE_PUSHES + 1) * (orient ? -1 : 1);
        EXPECT_EQ(s16_at_stop(OBJ_X_INT), X + push);
        EXPECT_EQ(fighter_at_stop(OBJ_VEL_X, 4), 0x00010001u);
        EXPECT_EQ(fighter_at_stop(OBJ_FLAGS, 2), 0x8000u);
    }
    for (uint8_t orient : {uint8_t(0), uint8_t(8)}) {
        SCOPED_TRACE(testing::Message() << "bit 6 set, orient " << int(orient));
        SetUp();
        pose(34, 0x10B031, 0, 2);
        mox_write8(F + OBJ_VITALITY, 0);
        mox_write8(F + OBJ_ACTION, 0x45);
        mox_write8(F + OBJ_ORIENT, orient);
        branch_frame([] { fighters::c::block_109C81(); });
        ASSERT_TRUE(stopped());
        EXPECT_EQ(u8_at_stop(OBJ_ORIENT), orient);
        EXPECT_EQ(u8_at_stop(OBJ_STATE), c::STATE_KNOCK_UP);
        EXPECT_EQ(fighter_at_stop(OBJ_VEL_X, 2), orient ? 0x0180u : 0xFE80u);
        EXPECT_TRUE(ticked(0x109F57));
    }
}

// The bounces: the high one 64 and 768 up, the low one 128 and 448 up; the
// x target halved arithmetically; off the ground; then the landing tail's
// resets and, with vitality left and no zone, getting up.
TEST_F(CReactionsBTest, TheBouncesAndTheLandingTailsResets) {
    struct bounce {
        uint32_t entry;
        uint16_t accel, rise;
    };
    const bounce bounces[] = {{0x10A2D8, 64, 0xFD00}, {0x10A2E8, 128, 0xFE40}};
    const std::pair<int16_t, int16_t> halves[] = {{-768, -384}, {-3, -2}, {-1, -1}, {0x0301, 0x0180}};
    for (const bounce &bo : bounces) {
        for (const auto &half : halves) {
            SCOPED_TRACE(testing::Message() << std::hex << bo.entry << std::dec << " target " << half.first);
            const auto lay = [this, &half] {
                SetUp();
                pose(44, c::ANIM_KNOCK_UP, 2, 3, true);
                mox_write16(F + OBJ_TARGET_VEL_X, uint16_t(half.first));
                mox_write16(F + OBJ_ACTION, 0x1245);
                mox_write32(F + OBJ_VEL_DEPTH, 0x01230456);
            };
            static uint32_t entry;
            entry = bo.entry;
            lay();
            branch_frame([] { fighters::c::block_10A2D8(entry); }, LANDING_TAIL);
            ASSERT_TRUE(stopped());
            EXPECT_EQ(fighter_at_stop(OBJ_ACCEL_X, 2), bo.accel);
            EXPECT_EQ(fighter_at_stop(OBJ_VEL_HEIGHT, 2), bo.rise);
            EXPECT_EQ(s16_at_stop(OBJ_TARGET_VEL_X), half.second);
            EXPECT_EQ(u8_at_stop(OBJ_CONTACT), 0u);
            lay();
            branch_frame([] { fighters::c::block_10A2D8(entry); });
            ASSERT_TRUE(stopped());
            EXPECT_EQ(at_stop_value(ACTOR_ACTIVITY_MARK, 1), 1u);
            EXPECT_EQ(u8_at_stop(OBJ_FRAME_TIMER), 1u);
            EXPECT_EQ(u8_at_stop(OBJ_FRAME_INDEX), 0u);
            EXPECT_EQ(u8_at_stop(OBJ_CLASS), 0xFFu);
            EXPECT_EQ(fighter_at_stop(OBJ_ACTION, 2), 0u);
            EXPECT_EQ(fighter_at_stop(OBJ_VEL_DEPTH, 4), 0u);
            EXPECT_EQ(fighter_at_stop(OBJ_VEL_X, 4), 0u);
            EXPECT_EQ(u8_at_stop(OBJ_STATE), c::STATE_GET_UP);
            EXPECT_EQ(queued(), std::vector<unsigned>{181});
        }
    }
}

// Getting up takes the light script after damage 7, the hard one from 8.
TEST_F(CReactionsBTest, TheGettingUpScriptByTheDamage) {
    for (uint8_t damage : {uint8_t(7), uint8_t(8), uint8_t(12), uint8_t(255)}) {
        SCOPED_TRACE(testing::Message() << "damage " << int(damage));
        SetUp();
        pose(45, c::ANIM_SLIDE, 0, 2);
        mox_write8(F + OBJ_DAMAGE, damage);
        EXPECT_TRUE(state_frame(45).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(fighter_at_stop(OBJ_ANIM, 4), damage < 8 ? c::ANIM_GET_UP : c::ANIM_GET_UP_HARD);
    }
}

// With no vitality left the landing tail queues 181, the fall-out queues
// 189, and state 26's handler runs in the same frame.
TEST_F(CReactionsBTest, NoVitalityLeftFallsOutAtTheLanding) {
    pose(44, c::ANIM_KNOCK_UP, 1, 3, true);
    mox_write8(F + OBJ_VITALITY, 0);
    in_zone(2, true);
    mox_write16(F + OBJ_VEL_X, 0x0200);
    EXPECT_TRUE(state_frame(44).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(queued(), (std::vector<unsigned>{181, 189}));
    EXPECT_EQ(u8_at_stop(OBJ_STATE), 26u);
    EXPECT_TRUE(ticked(STATE_26_HANDLER));
    EXPECT_FALSE(ticked(0x134D1C));
}

// In a zone of the sequence step, moving: sound 163, state 59 rising at
// 896 with its script, the x target halved once more, +100 = x; state 59's
// handler in the same frame. Standing still or outside: getting up.
TEST_F(CReactionsBTest, TheLandingInAZoneSinks) {
    for (const zone_box &z : ZONES) {
        for (bool inside : {true, false}) {
            for (uint16_t vel : {uint16_t(0x0200), uint16_t(0)}) {
                SCOPED_TRACE(testing::Message()
                             << "step " << int(z.step) << (inside ? " inside" : " outside") << " vel " << vel);
                SetUp();
                pose(46, c::ANIM_THROWN_46, 7, 3, true);
                in_zone(z.step, inside);
                mox_write16(F + OBJ_VEL_X, vel);
                mox_write16(F + OBJ_TARGET_VEL_X, 0xFD00);
                EXPECT_TRUE(state_frame(46).returned());
                ASSERT_TRUE(stopped());
                const bool sinks = inside && vel != 0;
                EXPECT_EQ(queued(), std::vector<unsigned>{sinks ? 163u : 181u});
                EXPECT_EQ(u8_at_stop(OBJ_STATE), sinks ? c::STATE_SINK : c::STATE_GET_UP);
                if (sinks) {
                    EXPECT_EQ(fighter_at_stop(OBJ_ANIM, 4), c::ANIM_SINK);
                    EXPECT_EQ(fighter_at_stop(OBJ_VEL_HEIGHT, 2), c::SINK_RISE);
                    EXPECT_EQ(s16_at_stop(OBJ_TARGET_VEL_X), -192);
                    EXPECT_EQ(fighter_at_stop(OBJ_PREV_GROUND, 2), fighter_at_stop(OBJ_X_INT, 2));
                    EXPECT_TRUE(ticked(0x10A411));
                } else {
                    EXPECT_EQ(fighter_at_stop(OBJ_VEL_X, 4), 0u);
                }
            }
        }
    }
}

// State 27: in the air the animation holds (timer one up); on the ground
// the x speed and target 0 every frame, and at the animation's end
// untouchable 120 (60 in the alternate stage mode), turned, standing.
TEST_F(CReactionsBTest, GettingUp) {
    pose(27, c::ANIM_GET_UP, 1, 3, false);
    mox_write32(F + OBJ_VEL_X, 0x01000100);
    EXPECT_TRUE(state_frame(27).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(u8_at_stop(OBJ_FRAME_TIMER), 4u);
    EXPECT_EQ(fighter_at_stop(OBJ_VEL_X, 4), 0x01000100u);

    SetUp();
    pose(27, c::ANIM_GET_UP, 1, 3, true);
    mox_write32(F + OBJ_VEL_X, 0x01000100);
    EXPECT_TRUE(state_frame(27).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(u8_at_stop(OBJ_FRAME_TIMER), 3u);
    EXPECT_EQ(fighter_at_stop(OBJ_VEL_X, 4), 0u);
    EXPECT_EQ(u8_at_stop(OBJ_STATE), 27u);

    for (uint8_t mode : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(testing::Message() << "alternate mode " << int(mode));
        SetUp();
        pose(27, c::ANIM_GET_UP, 0, 2, true);
        mox_write8(ALTERNATE_STAGE_MODE, mode);
        mox_write8(F + OBJ_ORIENT, 0x01);
        EXPECT_TRUE(state_frame(27).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(u8_at_stop(OBJ_UNTOUCHABLE), mode ? 60u : 120u);
        EXPECT_EQ(u8_at_stop(OBJ_ORIENT), 0x09u);
        EXPECT_TRUE(ticked(C_STAND_CODE_AT));
        EXPECT_EQ(u8_at_stop(OBJ_STATE), 0u);
    }
}

// State 59 hides the second slot once it no longer rises; at its
// animation's end state 60 with its script, the drop onto the depth line
// with its splash, output 6, x back from +100; state 60's test fails that
// frame. State 60 at its end: untouchable 120, the second slot shown,
// standing.
TEST_F(CReactionsBTest, SinkingAndClimbingOut) {
    for (uint16_t vel : {uint16_t(0xFF00), uint16_t(0x0000), uint16_t(0x0100)}) {
        SCOPED_TRACE(testing::Message() << "vel " << vel);
        SetUp();
        pose(59, c::ANIM_SINK, 0, 7, false);
        mox_write16(F + OBJ_VEL_HEIGHT, vel);
        EXPECT_TRUE(state_frame(59).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ((fighter_at_stop(ACTOR_TASK2_FLAGS, 2) >> 11) & 1, vel == 0xFF00 ? 0u : 1u);
        EXPECT_EQ(u8_at_stop(OBJ_STATE), 59u);
    }
    SetUp();
    pose(59, c::ANIM_SINK, 0, 2, false);
    mox_write8(SEQUENCE_STEP, 8);
    mox_write16(F + OBJ_PREV_GROUND, 0x1357);
    mox_write16(F + OBJ_VEL_HEIGHT, 0x0100);
    mox_write32(F + OBJ_VEL_X, 0x00400040);
    EXPECT_TRUE(state_frame(59).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(u8_at_stop(OBJ_STATE), c::STATE_CLIMB_OUT);
    EXPECT_EQ(u8_at_stop(OBJ_FRAME_TIMER), 1u);
    EXPECT_EQ(fighter_at_stop(OBJ_ANIM, 4), c::ANIM_CLIMB_OUT);
    EXPECT_EQ(fighter_at_stop(OBJ_DEPTH_INT, 2), 4375u);
    EXPECT_EQ(fighter_at_stop(OBJ_VEL_X, 4), 0u);
    EXPECT_EQ(small_objects(SPLASH_HANDLER), 1u);
    EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), 6u);
    for (uint32_t o : {OBJ_X_INT, OBJ_PREV_X, OBJ_SAVED_X}) EXPECT_EQ(fighter_at_stop(o, 2), 0x1357u);
    EXPECT_EQ(u8_at_stop(OBJ_UNTOUCHABLE), 7u);
    EXPECT_TRUE(ticked(0x10A454));

    for (uint8_t timer : {uint8_t(2), uint8_t(3)}) {
        SCOPED_TRACE(testing::Message() << "state 60 timer " << int(timer));
        SetUp();
        pose(60, c::ANIM_CLIMB_OUT, 0, timer, true);
        mox_write16(F + ACTOR_TASK2_FLAGS, 0x0800);
        EXPECT_TRUE(state_frame(60).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(u8_at_stop(OBJ_UNTOUCHABLE), timer == 2 ? 120u : 7u);
        EXPECT_EQ(fighter_at_stop(ACTOR_TASK2_FLAGS, 2), timer == 2 ? 0u : 0x0800u);
        EXPECT_EQ(u8_at_stop(OBJ_STATE), timer == 2 ? 0u : 60u);
    }
}

// State 68 at its script's end: state 44 with its script at frame 1, timer
// 1, and state 44's handler in the same frame; else the frame's end.
TEST_F(CReactionsBTest, State68JoinsTheKnockUpAtFrame1) {
    pose(68, c::ANIM_KNOCK_UP_OWN, 0, 2, false);
    mox_write16(F + OBJ_VEL_HEIGHT, 0xFF00);
    EXPECT_TRUE(state_frame(68).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(u8_at_stop(OBJ_STATE), c::STATE_KNOCK_UP);
    EXPECT_EQ(fighter_at_stop(OBJ_ANIM, 4), c::ANIM_KNOCK_UP);
    EXPECT_EQ(u8_at_stop(OBJ_FRAME_INDEX), 1u);
    EXPECT_EQ(u8_at_stop(OBJ_FRAME_TIMER), 1u);
    EXPECT_TRUE(ticked(0x109F57));
    for (const std::pair<uint8_t, uint8_t> &at : {std::pair<uint8_t, uint8_t>{5, 2}, {0, 3}}) {
        SCOPED_TRACE(testing::Message() << "frame " << int(at.first) << " timer " << int(at.second));
        SetUp();
        pose(68, c::ANIM_KNOCK_UP_OWN, at.first, at.second, false);
        EXPECT_TRUE(state_frame(68).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({}));
    }
}

// A state byte of 69: its slot's code knocks the fighter up into state 68
// from frame 0 and returns: no frame end, no display registration. The
// next frame runs state 68.
TEST_F(CReactionsBTest, State69KnocksUpIntoState68) {
    pose(69, c::ANIM_GET_UP, 5, 3, true);
    EXPECT_TRUE(state_frame(69).returned());
    EXPECT_EQ(b(OBJ_STATE), c::STATE_KNOCK_UP_OWN);
    EXPECT_EQ(mox_read32(F + OBJ_ANIM), c::ANIM_KNOCK_UP_OWN);
    EXPECT_EQ(b(OBJ_FRAME_INDEX), 0);
    EXPECT_EQ(h(OBJ_VEL_HEIGHT), c::KNOCK_UP_RISE);
    EXPECT_FALSE(ticked(C_END_FRAME_AT));
    EXPECT_FALSE(displayed());
    take(C_END_FRAME_AT);
    EXPECT_TRUE(ticked(0x109DE1));
    EXPECT_TRUE(displayed());
}

}  // namespace
