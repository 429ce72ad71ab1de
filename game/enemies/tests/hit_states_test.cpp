// The hit-reaction states played out by the per-frame routine frame after
// frame on the synthetic set's scripts: the end at the first frame 0 with
// timer 2, the shake counted down only in the shaking hits; the end of a
// reaction (state 52 for a weak enemy on screen, else stand); the hit
// slide's speed and dust at frame 1 and its end without vitality.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_072880);

namespace {

using namespace enemies_test;

constexpr uint32_t DUST_HANDLER = 0x135313;
uint32_t path_entry;  // the entry a path's call starts at
constexpr uint32_t STATE_35_HANDLER = 0x073A13, STATE_37_HANDLER = 0x073A65;

class HitStateTest : public EnemyTest {
  protected:
    // One game frame of the enemy.
    guest_test::call_result frame() {
        enemy_registers();
        return call(sub_072880);
    }
    static uint8_t byte(uint32_t offset) { return mox_read8(ENEMY + offset); }
    static unsigned dust() {
        unsigned n = 0;
        for (uint32_t s = SMALL_OBJECT_POOL; s < OBJECT_SLOTS_END; s += OBJECT_SLOT_SIZE)
            if (mox_read16(s + OBJ_FLAGS) != 0 && mox_read32(s + OBJ_HANDLER) == DUST_HANDLER) n++;
        return n;
    }
};

TEST_F(HitStateTest, AShakingHitEndsAtTheFirstFrame0WithTimer2) {
    // Request 1 enters state 24 with 0x07597E (durations 3, 4, 2) at frame
    // 0, timer 1: frame 1's step moves to frame 1 (4 game frames: runs 2-5),
    // frame 2 (runs 6-7), frame 0 again at run 7's step with timer 3; run 8
    // sees timer 3, run 9 timer 2: the end, back to stand (vitality 37),
    // whose state 0 goes on in the same frame.
    post_enemy(1, 0, 3);
    for (unsigned run = 1; run <= 9; run++) {
        SCOPED_TRACE(run);
        enemy_registers();
        watch(0x072A7B);
        ASSERT_TRUE(call(sub_072880).returned());
        EXPECT_EQ(stopped(), run == 9);
        if (run == 9) break;
        EXPECT_EQ(byte(OBJ_STATE), STATE_HIT_24);
        // The shake (8 at the request) counts down while bit 8 is clear.
        EXPECT_EQ(byte(OBJ_SHAKE_TIMER), 8 - run);
    }
}

TEST_F(HitStateTest, State28KeepsItsShakeTimer) {
    // Request 5 leaves the shake timer as it was (10): state 28's handler
    // leaves flags bit 8 set, so it does not count down.
    mox_write8(ENEMY + OBJ_SHAKE_TIMER, 10);
    post_enemy(5, 0, 3);
    for (unsigned run = 1; run <= 3; run++) {
        ASSERT_TRUE(frame().returned());
        EXPECT_EQ(byte(OBJ_STATE), STATE_HIT_28);
        EXPECT_EQ(byte(OBJ_SHAKE_TIMER), 10);
    }
}

TEST_F(HitStateTest, TheEndOfAReactionIsState52ForAWeakEnemyOnScreen) {
    struct end_case {
        uint8_t vitality;
        int16_t screen_x;
        uint8_t klass;
        bool weakened;
        uint8_t class_after;
    };
    const end_case cases[] = {
        {8, 100, 0, false, 0},     {7, 8, 0xFF, true, 2},    {7, 312, 0x81, true, 2}, {7, 100, 5, true, 5},
        {7, 100, 0, true, 2},      {0, 100, 1, true, 2},     {7, 7, 0, false, 0},     {7, 313, 0, false, 0},
        {7, -200, 0, false, 0},
    };
    for (const end_case &c : cases) {
        SCOPED_TRACE(testing::Message() << "vitality " << int(c.vitality) << " screen x " << c.screen_x << " class "
                                        << int(c.klass));
        SetUp();
        mox_write8(ENEMY + OBJ_STATE, STATE_HIT_24);
        mox_write8(ENEMY + OBJ_VITALITY, c.vitality);
        mox_write16(ENEMY + OBJ_SCREEN_X, uint16_t(c.screen_x));
        mox_write8(ENEMY + OBJ_CLASS, c.klass);
        mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | (1u << FLAG_WEAK));
        mox_write16(ENEMY + OBJ_ACTION, 0x2345);
        mox_write32(ENEMY + OBJ_FRAME_TIMER, 0x04030205);
        mox_write32(ENEMY + OBJ_VEL_X, 0x11112222);
        mox_write32(ENEMY + OBJ_VEL_DEPTH, 0x33334444);
        handler_registers();
        // Watched where each way goes on: state 52's handler or the stand
        // entry.
        watch(c.weakened ? 0x072A6A : 0x072A7B);
        EXPECT_TRUE(call([] { state_block(0x072A18); }).returned());
        ASSERT_TRUE(stopped());
        const auto at = [&](uint32_t offset, unsigned width) { return at_stop_value(ENEMY + offset, width); };
        EXPECT_EQ((at(OBJ_FLAGS, 2) >> FLAG_WEAK) & 1, c.weakened ? 1u : 0u);
        if (!c.weakened) {
            EXPECT_EQ(at(OBJ_STATE, 1), STATE_HIT_24);  // the stand entry writes the state itself
            continue;
        }
        EXPECT_EQ(at(OBJ_STATE, 1), STATE_WEAKENED);
        EXPECT_EQ(at(OBJ_ANIM, 4), ANIM_WEAKENED);
        EXPECT_EQ(at(OBJ_CLASS, 1), c.class_after);
        EXPECT_EQ(at(OBJ_ACTION, 2), 0u);       // action and request
        EXPECT_EQ(at(OBJ_FRAME_TIMER, 4), 1u);  // timer 1; +57, +58, +59 cleared
        EXPECT_EQ(at(OBJ_FRAME_INDEX, 1), 0u);
        EXPECT_EQ(at(OBJ_VEL_X, 4), 0u);
        EXPECT_EQ(at(OBJ_VEL_DEPTH, 4), 0u);
    }
}

TEST_F(HitStateTest, TheHitSlideSlidesAndRaisesDustAtFrame1) {
    // Request 4 enters state 27 with 0x0759F0 (durations 3, 4, 3, 2) or,
    // with bit 6, 0x075A4E: frame 1 from run 2's handler on. At frame 1 the
    // handler stores 1408 backward (forward with bit 6), target 0, accel
    // 48, then the dust, oriented by the new speed.
    struct slide_case {
        uint8_t action, orient;
        int16_t speed;
    };
    for (const slide_case &c : {slide_case{0x00, 0, -1408}, slide_case{0x40, 0, 1408}, slide_case{0x00, 8, 1408},
                                slide_case{0x40, 8, -1408}}) {
        SCOPED_TRACE(testing::Message() << "action " << int(c.action) << " orient " << int(c.orient));
        SetUp();
        mox_write8(ENEMY + OBJ_ORIENT, c.orient);
        post_enemy(4, c.action, 3);
        ASSERT_TRUE(frame().returned());
        EXPECT_EQ(dust(), 0u);
        enemy_registers();
        watch(0x073712);  // after the dust, before the frame end
        ASSERT_TRUE(call(sub_072880).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(int16_t(at_stop_value(ENEMY + OBJ_VEL_X, 2)), c.speed);
        EXPECT_EQ(at_stop_value(ENEMY + OBJ_TARGET_VEL_X, 2), 0u);
        EXPECT_EQ(at_stop_value(ENEMY + OBJ_ACCEL_X, 2), HIT_SLIDE_ACCEL);
        EXPECT_EQ(dust(), 1u);
    }
}

TEST_F(HitStateTest, TheSlideDustsOncePerGameFrameOfFrame1AndEndsBackToStand) {
    // 0x0759F0: frame 1 over runs 2-5 (one dust each), frame 2 over runs
    // 6-8, frame 3 over runs 9-10, frame 0 again from run 10's step with
    // timer 3: run 11 sees 3, run 12 sees 2 and ends (vitality left: the
    // stand entry).
    post_enemy(4, 0, 3);
    const unsigned dust_after[12] = {0, 1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4};
    for (unsigned run = 1; run <= 12; run++) {
        SCOPED_TRACE(run);
        enemy_registers();
        watch(0x072A7B);
        ASSERT_TRUE(call(sub_072880).returned());
        EXPECT_EQ(dust(), dust_after[run - 1]);
        EXPECT_EQ(stopped(), run == 12);
        if (run < 12) {
            EXPECT_EQ(byte(OBJ_STATE), STATE_HIT_SLIDE);
        }
    }
}

TEST_F(HitStateTest, TheSlideWithoutVitalityEndsInTheHeavyHitOrTheKnockDown) {
    // Run 12 is the end (see above) with vitality 0 from run 2 on; with bit
    // 6, 0x075A4E (durations 2, 3, 5, 4, 3): frame 1 over runs 2-4, frame 2
    // over 5-9, frame 3 over 10-13, frame 4 over 14-16, frame 0 from run
    // 16's step with timer 2: run 17 ends. Bit 6
    // clear: state 35 at frame 3 with timer 1, class 0xFF, no x speed, its
    // handler in the same frame. Bit 6 set, facing +x: the facing flipped,
    // then flipped back by the knock-back tail: state 37 still facing +x,
    // 384 backward, upward at -1024, action 0.
    for (const uint8_t action : {uint8_t(0x00), uint8_t(0x40)}) {
        SCOPED_TRACE(int(action));
        SetUp();
        post_enemy(4, action, 3);
        ASSERT_TRUE(frame().returned());
        mox_write8(ENEMY + OBJ_VITALITY, 0);
        const unsigned end = action ? 17 : 12;
        for (unsigned run = 2; run < end; run++) ASSERT_TRUE(frame().returned());
        // The enemy as the new state's handler begins.
        watch(action ? STATE_37_HANDLER : STATE_35_HANDLER);
        ASSERT_TRUE(frame().returned());
        ASSERT_TRUE(stopped());
        const auto e = [&](uint32_t offset) { return at_stop_value(ENEMY + offset, 1); };
        const auto half = [&](uint32_t offset) { return uint16_t(at_stop_value(ENEMY + offset, 2)); };
        if (!action) {
            EXPECT_EQ(e(OBJ_STATE), STATE_HEAVY_HIT);
            EXPECT_EQ(e(OBJ_FRAME_INDEX), HIT_SLIDE_HEAVY_FRAME);
            EXPECT_EQ(e(OBJ_FRAME_TIMER), 1);
            EXPECT_EQ(e(OBJ_CLASS), CLASS_NONE);
            EXPECT_EQ(half(OBJ_VEL_X), 0);
            EXPECT_EQ(half(OBJ_TARGET_VEL_X), 0);
            EXPECT_EQ(at_stop_value(ENEMY + OBJ_ANIM, 4), ANIM_HEAVY_HIT);
        } else {
            EXPECT_EQ(e(OBJ_STATE), STATE_KNOCKED_DOWN);
            EXPECT_EQ(e(OBJ_ORIENT) & 8, 0);
            EXPECT_EQ(int16_t(half(OBJ_VEL_X)), -384);
            EXPECT_EQ(int16_t(half(OBJ_TARGET_VEL_X)), -384);
            EXPECT_EQ(int16_t(half(OBJ_VEL_HEIGHT)), -1024);
            EXPECT_EQ(e(OBJ_ACTION), 0);
        }
    }
}

TEST_F(HitStateTest, TheHandlersInstructionsUpToWhereTheyGoOn) {
    // Each path's instructions from its entry, then the first instruction
    // of the code it goes on in.
    struct path {
        const char *name;
        uint32_t entry;
        uint8_t frame, timer, vitality;
        int16_t screen_x;
        std::vector<uint32_t> traced;
    };
    // Class 0xFF: all 19, the class raised to 2 at 0x072A24.
    std::vector<uint32_t> to_52;
    for (uint32_t a = 0x072A18; a <= 0x072A2A; a++) to_52.push_back(a);
    to_52.push_back(0x072A6A);
    const path paths[] = {
        {"shaking hit, frame 1", 0x0736ED, 1, 3, 40, 100, {0x0736ED, 0x0736F3, 0x0736F4, 0x07424B}},
        {"state 28, frame 0 timer 3", 0x0736F3, 0, 3, 40, 100, {0x0736F3, 0x0736F4, 0x0736F5, 0x0736F6, 0x07424B}},
        {"state 28, the end, stand", 0x0736F3, 0, 2, 40, 100,
         {0x0736F3, 0x0736F4, 0x0736F5, 0x0736F6, 0x0736F7, 0x072A18, 0x072A19, 0x072A1A, 0x072A7B}},
        {"the end off screen", 0x072A18, 0, 2, 7, 313,
         {0x072A18, 0x072A19, 0x072A1A, 0x072A1B, 0x072A1C, 0x072A1D, 0x072A1E, 0x072A7B}},
        {"the end into state 52", 0x072A18, 0, 2, 7, 100, to_52},
        {"slide, frame 2", 0x073704, 2, 3, 40, 100, {0x073704, 0x073705, 0x07424B}},
        {"slide, frame 0 timer 3", 0x073704, 0, 3, 40, 100, {0x073704, 0x073705, 0x073706, 0x073713, 0x073714, 0x07424B}},
        {"slide, the end with vitality", 0x073704, 0, 2, 40, 100,
         {0x073704, 0x073705, 0x073706, 0x073713, 0x073714, 0x073715, 0x073716, 0x072A18}},
    };
    for (const path &p : paths) {
        SCOPED_TRACE(p.name);
        SetUp();
        mox_write8(ENEMY + OBJ_FRAME_INDEX, p.frame);
        mox_write8(ENEMY + OBJ_FRAME_TIMER, p.timer);
        mox_write8(ENEMY + OBJ_VITALITY, p.vitality);
        mox_write16(ENEMY + OBJ_SCREEN_X, uint16_t(p.screen_x));
        mox_write8(ENEMY + OBJ_CLASS, CLASS_NONE);
        handler_registers();
        watch();
        path_entry = p.entry;
        EXPECT_TRUE(call([] { state_block(path_entry); }).returned());
        const std::vector<uint32_t> &t = trace();
        ASSERT_GE(t.size(), p.traced.size());
        EXPECT_EQ(std::vector<uint32_t>(t.begin(), t.begin() + long(p.traced.size())), p.traced);
    }
}

}  // namespace
