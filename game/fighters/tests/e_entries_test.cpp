// Fighter module E's entry into play: requests 34 and 35 through their
// slots as the update calls them, the entry states 61 and 62 waiting for the
// marker's signal, and the return to standing (request 37) on stage 31, in
// attract play and in a game.
#include <gtest/gtest.h>

#include "game/fighters/tests/e_handler_test.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1105C6);
V60_EXTERN(sub_1105C9);
V60_EXTERN(sub_1105CF);
V60_EXTERN(sub_11054B);
V60_EXTERN(sub_11054E);

namespace {

using namespace fighters_e_test;
using guest_test::registers;

constexpr uint32_t ATTACK_END = 0x10F46C;

class EntryTest : public EHandlerTest {
  protected:
    void SetUp() override {
        EHandlerTest::SetUp();
        pose(2, e::ANIM_RUN, 3, 6);
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8310);  // entrance handling on
        mox_write8(FIGHTER + STATE_COUNTER, 0x21);
        mox_write8(FIGHTER + OBJ_CLASS, 4);
        mox_write8(FIGHTER + OBJ_HIT_SOUND, 7);
        mox_write8(FIGHTER + OBJ_UNTOUCHABLE, 3);
    }
    // A request slot as the update calls it.
    guest_test::call_result request(v60_code slot) {
        frame_registers();
        watch();
        return call(slot);
    }
};

// Requests 34 and 35: state 61 or 62 with the entry script, flags bit 4
// cleared, class 0xFF, hit sound 198, frame index 0, frame timer 1 and
// state_phase 0, untouchable 120; they return at once.
TEST_F(EntryTest, Requests34And35EnterTheEntryStates) {
    for (const auto &[slot, state] : {std::pair<v60_code, uint8_t>{sub_1105C6, 61}, {sub_1105C9, 62}}) {
        SCOPED_TRACE(int(state));
        SetUp();
        EXPECT_TRUE(request(slot).returned());
        EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_FLAGS, 2, 0x8300},
                                           {FIGHTER + OBJ_CLASS, 1, 0xFF},
                                           {FIGHTER + OBJ_HIT_SOUND, 1, 198},
                                           {FIGHTER + OBJ_ANIM, 4, ANIM_ENTRY},
                                           {FIGHTER + OBJ_STATE, 1, state},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                           {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
                                           {FIGHTER + OBJ_UNTOUCHABLE, 1, 120}}));
        EXPECT_EQ(changed_registers(), (registers{1, 10}));
        EXPECT_EQ(cpu.r[1] & 0xFF, state);
    }
}

// State 61 waits while state_phase is 0; the first signal enters state 62
// (state_phase used up, untouchable 120 again), whose code then waits.
TEST_F(EntryTest, State61WaitsThenEntersState62) {
    pose(61, ANIM_ENTRY, 0, 5);
    mox_write8(FIGHTER + STATE_COUNTER, 0);
    EXPECT_TRUE(handler(sub_11054B, 0, 0).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), changes{});

    SetUp();
    pose(61, ANIM_ENTRY, 0, 5);
    mox_write8(FIGHTER + STATE_COUNTER, 1);
    EXPECT_TRUE(handler(sub_11054B, 0, 0).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_ANIM, 4, ANIM_ENTRY},
                                           {FIGHTER + OBJ_STATE, 1, 62},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                           {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
                                           {FIGHTER + OBJ_UNTOUCHABLE, 1, 120}}));
    EXPECT_EQ(count(0x10E7D1), 1u);  // state 62's code ran, and waited
    EXPECT_FALSE(ticked(ATTACK_END));
}

// State 62 on a signal: the output pulse 16, the return to standing (state
// 3 with the second stand script in a game), class 0, and the attack end's
// code in the same frame, which clears flags bits 9 and 8.
TEST_F(EntryTest, State62OnASignalReturnsToStanding) {
    pose(62, ANIM_ENTRY, 0, 5);
    mox_write8(FIGHTER + STATE_COUNTER, 1);
    mox_write8(FIGHTER + OBJ_CLASS, 0xFF);
    EXPECT_TRUE(handler(sub_11054E, 0, 0).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{PLAYER + PLAYER_OUTPUT_TIMER, 2, 16},
                                           {FIGHTER + OBJ_ANIM, 4, e::ANIM_RECOVER},
                                           {FIGHTER + OBJ_STATE, 1, 3},
                                           {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                           {FIGHTER + OBJ_FRAME_TIMER, 2, 1},
                                           {FIGHTER + OBJ_UNTOUCHABLE, 1, 120},
                                           {FIGHTER + OBJ_CLASS, 1, 0},
                                           {FIGHTER + OBJ_FLAGS, 2, 0x8010}}));
    EXPECT_TRUE(ticked(ATTACK_END));
}

// Request 37: on stage 31 the walk (state 1, frame timer 4, no untouchable)
// even in attract play; else attract play stands (state 0, the stand
// script), a game takes state 3 with the second stand script.
TEST_F(EntryTest, Request37WalksOnStage31ElseStandsByTheMode) {
    struct row {
        uint8_t stage, attract, state;
        uint32_t anim;
        uint8_t timer, untouchable;
    };
    const row rows[] = {{31, 1, 1, e::ANIM_RUN, 4, 3},
                        {31, 0, 1, e::ANIM_RUN, 4, 3},
                        {30, 1, 0, e::ANIM_STAND, 1, 120},
                        {1, 0, 3, e::ANIM_RECOVER, 1, 120}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << " attract " << int(c.attract));
        SetUp();
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write8(GAME_FLAGS, c.attract);
        EXPECT_TRUE(request(sub_1105CF).returned());
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), c.state);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), c.anim);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), c.timer);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_UNTOUCHABLE), c.untouchable);
        EXPECT_EQ(mox_read8(FIGHTER + STATE_COUNTER), c.state == 1 ? 0x21u : 0u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_CLASS), c.state == 1 ? 0u : 4u);
    }
}

}  // namespace
