// Module C's move starts: the attack button in the stand state, the real
// contact scan's index and the move start slot it reaches, each starting its
// state with its script, sounds, hit sound, hit shake, state counter, class
// and frame; the combo choosers posted as requests through the update in
// and out of states 10 and 11, whose frame ends twice.
#include <gtest/gtest.h>

#include "game/fighters/tests/c_state_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10A623);

namespace {

using namespace fighters_c_test;
namespace fc = fighters::c;

constexpr uint32_t ANIMATION_STEP = 0x133AE5, DISPLAY = 0x133065;
constexpr uint8_t KEPT_HIT_SOUND = 0x11, KEPT_SHAKE = 0x22, KEPT_COUNTER = 0x5A;

class CMovesTest : public CStateTest {
  protected:
    void SetUp() override {
        CStateTest::SetUp();
        in_state(STATE_STAND, fc::ANIM_STAND, 2, 5);
        mox_write8(FIGHTER + OBJ_HIT_SOUND, KEPT_HIT_SOUND);
        mox_write8(FIGHTER + HIT_SHAKE, KEPT_SHAKE);
        mox_write8(FIGHTER + STATE_COUNTER, KEPT_COUNTER);
        mox_write8(FIGHTER + OBJ_CLASS, 0x44);
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 3);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x01000200);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x00300040);
        mox_write16(FIGHTER + OBJ_FLAGS, 0xC300);  // the queued-attack bit set
        mox_write8(FIGHTER + OBJ_CONTACT, 1);
    }
};

// Button 4 standing, a row per move index the scan leaves: none in reach
// -3; a target's forced move -2, -1 and 1-9; a target without vitality 0.
// Each reaches its slot and starts its move (the frame's end seen at its
// first instruction): the choosers from the stand state 10; the starters
// their sound, hit sound and shake, the counter cleared for 14, 15, 19 and
// 20, class 0 at frame 0; request 54 state 21 at frame 1 with class 0x80,
// hit sound, shake and counter kept; grab and throw state 29 and 30 at frame
// 1, class 0x80, no sound, their requests 43 and 42 in the target. Every
// start: timer 1, the speeds, the shake timer and the queued-attack bit
// cleared. The scan has posted the header's request of the moves of hit
// types 10 or more (states 16 and 20) at once; the others post at their
// attack frame, after the frame's end has begun.
TEST_F(CMovesTest, TheScansIndexStartsItsMove) {
    struct row {
        int index;
        uint8_t state;
        uint32_t script;
        std::vector<uint8_t> sounds;
        uint8_t hit_sound, shake, counter, klass, frame;
        uint8_t posted;  // the target's request at the frame's end
    };
    const row rows[] = {
        {-3, 10, fc::ANIM_MOVE_10, {236}, 193, 8, KEPT_COUNTER, 0, 0, 0},
        {-2, 29, fc::ANIM_GRAB, {}, KEPT_HIT_SOUND, KEPT_SHAKE, KEPT_COUNTER, 0x80, 1, 43},
        {-1, 30, fc::ANIM_THROW, {}, KEPT_HIT_SOUND, KEPT_SHAKE, KEPT_COUNTER, 0x80, 1, 42},
        {0, 10, fc::ANIM_MOVE_10, {236}, 193, 8, KEPT_COUNTER, 0, 0, 0},
        {1, 12, fc::ANIM_MOVE_12, {236}, 193, 8, KEPT_COUNTER, 0, 0, 0},
        {2, 14, fc::ANIM_MOVE_14, {190}, 193, 0, 0, 0, 0, 0},
        {3, 15, fc::ANIM_MOVE_15, {190}, 193, 0, 0, 0, 0, 0},
        {4, 16, fc::ANIM_MOVE_16, {236}, 178, 136, KEPT_COUNTER, 0, 0, 7},
        {5, 17, fc::ANIM_MOVE_17, {190}, 187, 144, KEPT_COUNTER, 0, 0, 0},
        {6, 18, fc::ANIM_MOVE_18, {236}, 248, 136, KEPT_COUNTER, 0, 0, 0},
        {7, 19, fc::ANIM_MOVE_19, {236}, 249, 8, 0, 0, 0, 0},
        {8, 20, fc::ANIM_MOVE_20, {236}, 249, 8, 0, 0, 0, 3},
        {9, 21, fc::ANIM_MOVE_21, {236}, KEPT_HIT_SOUND, KEPT_SHAKE, KEPT_COUNTER, 0x80, 1, 0},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "index " << c.index);
        SetUp();
        if (c.index != -3) {
            target_in_reach();
            mox_write8(TARGET + OBJ_CONTACT, 1);
            mox_write16(TARGET + OBJ_GROUND, mox_read16(FIGHTER + OBJ_GROUND));
            if (c.index == 0)
                mox_write8(TARGET + OBJ_VITALITY, 0);
            else
                mox_write8(TARGET + OBJ_CONTACT_MOVE, uint8_t(c.index));
        }
        EXPECT_TRUE(frame(sub_10A623, 0, BUTTON_4).returned());
        ASSERT_TRUE(stopped());
        const uint32_t slot = uint32_t(int(fc::MOVE_START_TABLE) + 3 * c.index);
        EXPECT_TRUE(ticked(slot));
        EXPECT_EQ(count(C_END_FRAME), 1u);
        EXPECT_EQ(sounds_at_stop(), c.sounds);
        EXPECT_EQ(at_stop(OBJ_STATE, 1), c.state);
        EXPECT_EQ(at_stop(OBJ_ANIM, 4), c.script);
        EXPECT_EQ(at_stop(OBJ_HIT_SOUND, 1), c.hit_sound);
        EXPECT_EQ(at_stop(HIT_SHAKE, 1), c.shake);
        EXPECT_EQ(at_stop(STATE_COUNTER, 1), c.counter);
        EXPECT_EQ(at_stop(OBJ_CLASS, 1), c.klass);
        EXPECT_EQ(at_stop(OBJ_FRAME_INDEX, 1), c.frame);
        EXPECT_EQ(at_stop(OBJ_FRAME_TIMER, 1), 1u);
        EXPECT_EQ(at_stop(OBJ_SHAKE_TIMER, 1), 0u);
        EXPECT_EQ(at_stop(OBJ_VEL_X, 4), 0u);
        EXPECT_EQ(at_stop(OBJ_VEL_DEPTH, 4), 0u);
        EXPECT_EQ(at_stop(OBJ_FLAGS, 2), 0x8300u);
        EXPECT_EQ(at_stop_value(TARGET + OBJ_ACTION_REQUEST, 1), c.posted);
        if (c.index != 9) {  // request 54 sets its fields itself
            EXPECT_EQ(at_stop_registers()[1], uint32_t(c.state));
            EXPECT_EQ(at_stop_registers()[10], c.script);
            EXPECT_EQ(at_stop_registers()[0], 0u);
        }
    }
}

// The combo choosers posted as requests through the update: from states 10
// and 11 state 12 (request 45 through request 46: sound 236 twice), from
// any other state 10; the request's frame ends, the update goes on into the
// new state's handler, whose frame ends again: two animation steps, two
// display entries, the stack balanced.
TEST_F(CMovesTest, TheCombosChooseState12FromStates10And11) {
    struct row {
        uint8_t request, from, state;
        std::vector<uint8_t> sounds;
    };
    const row rows[] = {{42, 10, 12, {236}}, {42, 11, 12, {236}},      {42, 12, 10, {236}},
                        {42, 0, 10, {236}},  {45, 10, 12, {236, 236}}, {45, 11, 12, {236, 236}},
                        {45, 13, 10, {236}}, {45, 0, 10, {236}}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "request " << int(c.request) << " in state " << int(c.from));
        SetUp();
        in_state(c.from, c.from ? fc::ANIM_MOVE_10 : fc::ANIM_STAND, 2, 5);
        post(c.request);
        const auto run = update(ANIMATION_STEP);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(sounds_at_stop(), c.sounds);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), c.state);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), c.state == 12 ? fc::ANIM_MOVE_12 : fc::ANIM_MOVE_10);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_HIT_SOUND), 193u);
        EXPECT_EQ(mox_read8(FIGHTER + HIT_SHAKE), 8u);
        EXPECT_EQ(count(C_END_FRAME), 2u);
        EXPECT_EQ(count(ANIMATION_STEP), 2u);
        EXPECT_EQ(count(DISPLAY), 2u);
        // The second frame's end is the new state's handler's.
        EXPECT_TRUE(ticked(c.state == 12 ? 0x10955B : 0x109561));
    }
}

}  // namespace
