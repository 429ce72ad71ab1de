// Fighter D leaving play: the fall-out's entry (directly and from the
// update's checks), the state-26 handler that waits for its script and then
// hands the fighter to the real leave-play service, the stage exit's park
// on stage 9 with state 65's handler giving the palette back at its end,
// and the state set-up that drops a special stock in the alternate mode.
#include <gtest/gtest.h>

#include "game/fighters/tests/d_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10CD9A);  // fighter_enter_stage_exit
V60_EXTERN(sub_10CDD8);  // fighter_set_state_and_drop_stock
V60_EXTERN(sub_10D3C7);  // fighter_enter_fall_out

namespace {

using namespace fighters_test;
using guest_test::registers;

constexpr uint32_t END_FRAME = 0x10D40D, FRAME_TAIL = 0x10D419, LEAVE_PLAY = 0x1070F5, SOUND = 0x1318D7,
                   GRAVITY = 0x130CE8, ENTRANCE = 0x134DEC, BY_DEPTH = 0x133065, BY_LEVEL = 0x133008,
                   RELEASE = 0x133797;
constexpr uint32_t COUNTS = 0x20F800;  // palette slot reference counts
constexpr uint8_t SLOT1 = 5, SLOT2 = 6, SLOT3 = 7;
constexpr uint32_t state_slot(int state) { return uint32_t(int(d::STATE_TABLE) + 3 * state); }

class DLeaveTest : public DFighterTest {
  protected:
    void SetUp() override {
        DFighterTest::SetUp();
        mox_write8(FIGHTER + OBJ_PALETTE_SLOT, SLOT1);
        mox_write8(FIGHTER + OBJ_PART2_PALETTE_SLOT, SLOT2);
        mox_write8(FIGHTER + OBJ_PART3_PALETTE_SLOT, SLOT3);
        for (uint8_t s : {SLOT1, SLOT2, SLOT3}) mox_write8(COUNTS + s, 3);
        mox_write8(PLAYER + PLAYER_LIVES, 2);
    }
    static uint8_t b(uint32_t offset) { return mox_read8(FIGHTER + offset); }
    static uint16_t h(uint32_t offset) { return mox_read16(FIGHTER + offset); }
};

// The fall-out: state 26 with its script, frame timer 1, the frame index
// kept, speeds, vertical speed, action and request 0, class 0xFF; sound 206
// by a jump, whose return is the routine's (the sentinel alone on the stack
// at the sound request).
TEST_F(DLeaveTest, TheFallOutEntersState26AndQueuesSound206ByAJump) {
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 3);
    mox_write32(FIGHTER + OBJ_VEL_X, 0x01230456);
    mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0300);
    mox_write16(FIGHTER + OBJ_ACTION, 0x1C05);
    mox_write8(FIGHTER + OBJ_CLASS, 2);
    fighter_registers();
    watch(SOUND);
    const auto run = call(sub_10D3C7);
    EXPECT_TRUE(run.returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_registers()[31], guest_test::MAIN_STACK_TOP - 4);
    EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_STATE, 1, STATE_FALL_OUT},
                                       {FIGHTER + OBJ_ANIM, 4, d::ANIM_FALL_OUT},
                                       {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                       {FIGHTER + OBJ_VEL_X, 4, 0},
                                       {FIGHTER + OBJ_VEL_HEIGHT, 2, 0},
                                       {FIGHTER + OBJ_ACTION, 2, 0},
                                       {FIGHTER + OBJ_CLASS, 1, 0xFF},
                                       {SOUND_RING + 2, 1, d::FALL_OUT_SOUND},
                                       {SOUND_RING_WRITE, 1, 1}}));
    EXPECT_EQ(changed_registers(), (registers{0}));
    EXPECT_EQ(cpu.r[0] & 0xFF, d::FALL_OUT_SOUND);
}

// A fighter in a pit whose height passes 0x1200 falls out in that frame and
// the state-26 handler of that frame already runs: its script at the old
// index + 1, falling on under gravity.
TEST_F(DLeaveTest, APitFallsOutAndState26RunsInTheSameFrame) {
    mox_write16(FIGHTER + OBJ_GROUND, 0x1280);
    mox_write16(FIGHTER + OBJ_HEIGHT_INT, 0x1200);
    mox_write16(FIGHTER + OBJ_SAVED_HEIGHT, 0x1200);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 3);
    const auto run = update();
    EXPECT_TRUE(run.returned());
    const std::vector<uint32_t> order = entered({0x10D3C7, state_slot(26), END_FRAME, GRAVITY, BY_DEPTH});
    EXPECT_EQ(order, (std::vector<uint32_t>{0x10D3C7, state_slot(26), END_FRAME, GRAVITY, BY_DEPTH}));
    EXPECT_EQ(b(OBJ_STATE), STATE_FALL_OUT);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), d::ANIM_FALL_OUT);
    EXPECT_EQ(b(OBJ_CLASS), 0xFFu);
    // The one-frame fall-out script wraps to its frame 0 (11 game frames).
    EXPECT_EQ(b(OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(b(OBJ_FRAME_TIMER), 11u);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{d::FALL_OUT_SOUND}));
}

// State 26 ends its frames through fighter_end_frame until its script is
// back at frame 0 with timer 2; then r23 = 0 and the real leave-play
// service, called with fighter_end_frame as its return address, which it
// drops: no frame end and no display, the fighter switched off, its main
// and second palette slots released (+145 kept, r23 being 0).
TEST_F(DLeaveTest, State26LeavesPlayAtItsScriptsEndWithoutADisplay) {
    struct row {
        uint8_t index, timer;
        bool leaves;
    };
    for (const row &c : {row{0, 3, false}, row{1, 2, false}, row{0, 2, true}}) {
        SCOPED_TRACE(testing::Message() << "frame " << int(c.index) << " timer " << int(c.timer));
        SetUp();
        mox_write8(FIGHTER + OBJ_STATE, STATE_FALL_OUT);
        mox_write32(FIGHTER + OBJ_ANIM, d::ANIM_FALL_OUT);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, c.index);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, c.timer);
        const auto run = handler(STATE_FALL_OUT, 0, 0, LEAVE_PLAY);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(stopped(), c.leaves);
        EXPECT_EQ(ticked(END_FRAME), !c.leaves);
        EXPECT_EQ(entered({BY_DEPTH, BY_LEVEL}).empty(), c.leaves);
        EXPECT_EQ(h(OBJ_FLAGS) >> 15, c.leaves ? 0u : 1u);
        if (!c.leaves) continue;
        EXPECT_EQ(at_stop_registers()[23], 0u);
        EXPECT_EQ(at_stop_registers()[31], guest_test::MAIN_STACK_TOP - 8);
        EXPECT_EQ(at_stop_value(at_stop_registers()[31], 4), END_FRAME);
        EXPECT_EQ(b(OBJ_PALETTE_SLOT), 0u);
        EXPECT_EQ(b(OBJ_PART2_PALETTE_SLOT), 0u);
        EXPECT_EQ(b(OBJ_PART3_PALETTE_SLOT), SLOT3);
        EXPECT_EQ(mox_read8(COUNTS + SLOT1), 2u);
        EXPECT_EQ(mox_read8(COUNTS + SLOT2), 2u);
        EXPECT_EQ(mox_read8(COUNTS + SLOT3), 3u);
        EXPECT_EQ(mox_read8(CONTROL_BYTE) & 2, 2u);
    }
}

// The stage exit parks the fighter by its x (0x196F at 0x1950 with spot
// bit 6, 0x1970 at 0x1990 with bit 7), holds the output on (0xFFFF), stops
// every speed and enters state 65 with its script through the stopping
// entry of fighter_set_state_and_drop_stock.
TEST_F(DLeaveTest, TheStageExitParksByXAndEntersState65) {
    struct row {
        uint16_t x, parked;
        unsigned spot_bit;
    };
    for (const row &c : {row{0x196F, 0x1950, 6}, row{0x1970, 0x1990, 7}}) {
        SCOPED_TRACE(c.x);
        SetUp();
        mox_write8(STAGE_NUMBER, EXIT_STAGE);
        mox_write16(FIGHTER + OBJ_X_INT, c.x);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x01000100);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x00800080);
        mox_write32(FIGHTER + OBJ_VEL_HEIGHT, 0x02000200);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 4);
        mox_write8(FIGHTER + OBJ_CLASS, 1);
        fighter_registers();
        EXPECT_TRUE(call(sub_10CD9A).returned());
        EXPECT_EQ(h(OBJ_X_INT), c.parked);
        EXPECT_EQ(mox_read32(SPOT_BITS) >> c.spot_bit & 1, 1u);
        EXPECT_EQ(h(OBJ_DEPTH_INT), DEPTH + 8);
        EXPECT_EQ(h(OBJ_HEIGHT_INT), PARKING_HEIGHT);
        EXPECT_EQ(h(OBJ_PALETTE_ID), PARKED_PALETTE);
        EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 0xFFFFu);
        for (uint32_t speed : {OBJ_VEL_X, OBJ_VEL_DEPTH, OBJ_VEL_HEIGHT}) EXPECT_EQ(mox_read32(FIGHTER + speed), 0u);
        EXPECT_EQ(b(OBJ_STATE), STATE_STAGE_EXIT);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), d::ANIM_STAGE_EXIT);
        EXPECT_EQ(b(OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(b(OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(b(OBJ_CLASS), 0xFFu);
        EXPECT_EQ(sounds(), (std::vector<unsigned>{PARKING_SOUND}));
    }
}

// State 65 runs the frame tail alone (no entrance step, no gravity) until
// its script is back at frame 0 with timer 2; then the output off, the
// parking palette's slot released, the own palette id and slot back (+145
// then 0), and out of play, which releases the restored slot.
TEST_F(DLeaveTest, State65GivesThePaletteBackAndLeavesAtItsScriptsEnd) {
    const auto exit_frame = [this](uint8_t index, uint8_t timer) {
        SetUp();
        mox_write8(STAGE_NUMBER, EXIT_STAGE);
        fighter_registers();
        EXPECT_TRUE(call(sub_10CD9A).returned());
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, index);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, timer);
        return handler(STATE_STAGE_EXIT, 0, 0, LEAVE_PLAY);
    };
    const auto running = exit_frame(1, 4);
    EXPECT_TRUE(running.returned());
    EXPECT_FALSE(stopped());
    EXPECT_TRUE(ticked(FRAME_TAIL));
    EXPECT_FALSE(ticked(ENTRANCE));
    EXPECT_FALSE(ticked(GRAVITY));
    EXPECT_EQ(b(OBJ_STATE), STATE_STAGE_EXIT);
    EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 0xFFFFu);

    const uint8_t parked_slot = mox_read8(FIGHTER + OBJ_PALETTE_SLOT);
    const unsigned parked_count = mox_read8(COUNTS + parked_slot);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_PART3_PALETTE_SLOT), SLOT1);  // saved by the park
    const auto ends = exit_frame(0, 2);
    EXPECT_TRUE(ends.returned());
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(ticked(RELEASE));
    EXPECT_FALSE(ticked(FRAME_TAIL));
    EXPECT_TRUE(entered({BY_DEPTH, BY_LEVEL}).empty());
    EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), 0u);
    EXPECT_EQ(at_stop_value(FIGHTER + OBJ_PALETTE_ID, 2), 0x40u);
    EXPECT_EQ(at_stop_value(FIGHTER + OBJ_PALETTE_SLOT, 1), SLOT1);
    EXPECT_EQ(at_stop_value(FIGHTER + OBJ_PART3_PALETTE_SLOT, 1), 0u);
    EXPECT_EQ(at_stop_registers()[23], 0u);
    EXPECT_EQ(mox_read8(COUNTS + parked_slot), parked_count - 1);
    EXPECT_EQ(mox_read8(COUNTS + SLOT1), 2u);
    EXPECT_EQ(h(OBJ_FLAGS) >> 15, 0u);
    EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 0u);
}

// fighter_set_state_and_drop_stock sets the state (frame timer 1, the
// animation, class 0xFF, the frame index from r0) and drops one special
// stock as an item only in the alternate stage mode with stock left.
TEST_F(DLeaveTest, TheStateSetUpDropsOneStockInTheAlternateMode) {
    struct row {
        uint8_t mode, stock;
        bool drops;
    };
    for (const row &c : {row{0, 3, false}, row{1, 3, true}, row{1, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " stock " << int(c.stock));
        SetUp();
        mox_write8(ALTERNATE_STAGE_MODE, c.mode);
        mox_write8(PLAYER + PLAYER_SPECIAL_STOCK, c.stock);
        fighter_registers();
        v60_set8(cpu.r[1], 44);
        v60_set8(cpu.r[0], 3);
        cpu.r[10] = 0x10E52A;
        EXPECT_TRUE(call(sub_10CDD8).returned());
        EXPECT_EQ(b(OBJ_STATE), 44u);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), 0x10E52Au);
        EXPECT_EQ(b(OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(b(OBJ_FRAME_INDEX), 3u);
        EXPECT_EQ(b(OBJ_CLASS), 0xFFu);
        EXPECT_EQ(mox_read8(PLAYER + PLAYER_SPECIAL_STOCK), c.drops ? c.stock - 1u : c.stock);
        unsigned items = 0;
        for (uint32_t k = 0; k < objects::ACTOR_POOL_RECORDS; k++)
            items += mox_read32(ACTOR_POOL + ACTOR_RECORD_SIZE * k + OBJ_HANDLER) == objects::STOCK_ITEM_HANDLER;
        EXPECT_EQ(items, c.drops ? 1u : 0u);
    }
}

}  // namespace
