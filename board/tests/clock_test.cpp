// The board clock: frame events at their exact clocks, hook order, timers,
// the interrupt controller and the sprite-list step.
#include "board_fixture.h"

using namespace board_test;

namespace {

class Clock : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        install_recorder();
    }
    // Lets every source through and clears the pending bits reset left set.
    void open_controller() {
        mox_write8(0xD00006, 0x00);
        mox_write8(0xD00007, 0x00);
        events().clear();
    }
};

using list = std::vector<std::string>;

TEST_F(Clock, FrameEventTimes) {
    EXPECT_EQ(mox_line_start(0, 224), 229528u);
    EXPECT_EQ(mox_frame_start(1), 268465u);
    EXPECT_EQ(mox_line_start(1, 224), 497993u);
    EXPECT_EQ(mox_frame_start(2), 536931u);
    EXPECT_EQ(mox_line_start(1, -38), 229528u);
}

TEST_F(Clock, VerticalBlankOfFrameZero) {
    mox_advance_to(229527);
    EXPECT_EQ(events(), list({"0 time 229527"}));
    events().clear();
    mox_advance_to(229528);
    EXPECT_EQ(events(), list({"229527 time 229528", "229528 frame_shown", "229528 controls", "229528 irq 0"}));
    EXPECT_EQ(mox_board.int_control[7] & 1, 1);
    EXPECT_EQ(mox_board.frame_phase, 1u);
}

TEST_F(Clock, OneCallThroughAWholeFrame) {
    open_controller();
    mox_advance_to(300000);
    EXPECT_EQ(events(), list({"0 time 229528", "229528 frame_shown", "229528 controls", "229528 irq 1",
                              "229528 time 268465", "268465 irq 1", "268465 time 269270", "269270 sprites 11",
                              "269270 time 300000"}));
    EXPECT_EQ(mox_board.frame, 1u);
    EXPECT_EQ(mox_board.frame_phase, 0u);
    EXPECT_EQ(mox_board.int_control[7], 0x03);
    // Going nowhere calls nothing.
    events().clear();
    mox_advance_to(300000);
    mox_advance_to(10);
    EXPECT_TRUE(events().empty());
}

TEST_F(Clock, TimerPeriods) {
    struct timer_case {
        unsigned reg;
        uint16_t count;
        uint64_t delay;
        unsigned bit;
    };
    const timer_case cases[] = {
        {8, 1, 2048, 3}, {8, 0x800, 0x800 * 2048ull, 3},
        {10, 1, 1320, 4}, {10, 0xFFF, 5403612, 4}, {10, 100, 131957, 4},
    };
    for (const timer_case &c : cases) {
        SCOPED_TRACE(c.count);
        SetUp();
        open_controller();
        mox_advance_to(1000);
        mox_write16(0xD00000 + c.reg, c.count);
        const uint64_t t = 1000 + c.delay;
        EXPECT_EQ(mox_next_timer(), t);
        // Stepping 8 clocks at a time, the way the runtime does, lands on the deadline.
        while (mox_board.clock + 8 < t) mox_advance_to(mox_board.clock + 8);
        EXPECT_EQ(mox_board.int_control[7] & (1u << c.bit), 0u);
        const uint64_t before = mox_board.clock;
        events().clear();
        mox_advance_to(t + 8);
        EXPECT_EQ(events()[0], std::to_string(before) + " time " + std::to_string(t));
        EXPECT_EQ(events()[1], std::to_string(t) + " irq 1");
        EXPECT_NE(mox_board.int_control[7] & (1u << c.bit), 0u);
        EXPECT_EQ(mox_next_timer(), ~0ull);
    }
}

TEST_F(Clock, TimerBeforeFrameEventOnTheSameClock) {
    open_controller();
    // 229528 = 112 x 2048 + 152: start timer 0 at clock 152 with count 112.
    mox_advance_to(152);
    mox_write16(0xD00008, 112);
    events().clear();
    mox_advance_to(229536);
    EXPECT_EQ(events(), list({"152 time 229528", "229528 irq 1", "229528 time 229528", "229528 frame_shown",
                              "229528 controls", "229528 irq 1", "229528 time 229536"}));
    // A deadline equal to the target fires within the same call.
    mox_write8(0xD00008, 1);
    events().clear();
    mox_advance_to(229536 + 2048);
    EXPECT_EQ(events(), list({"229536 time 231584", "231584 irq 1"}));
}

TEST_F(Clock, HalfwordTimerWriteStartsWithTheMixedCount) {
    // After reset register 9 holds 0xFF: the low byte first starts 0xF32.
    mox_write8(0xD00006, 0x00);
    mox_board.int_control[9] = 0xFF;
    mox_advance_to(100);
    // Start timer 0 as a halfword with a new count of 0 in both bytes: the
    // first write (register 8 = 0) gives the mixed count 0xF00.
    mox_write16(0xD00008, 0x0000);
    EXPECT_EQ(mox_next_timer(), 100 + 0xF00 * 2048ull);

    SetUp();
    mox_advance_to(100);
    mox_write16(0xD00008, 0x0032);
    EXPECT_EQ(mox_next_timer(), 100 + 0x32 * 2048ull);
    EXPECT_EQ(mox_board.timer_deadline[0], 100 + 102400u);
    // Writing 0 to register 8 with register 9 at 0 leaves the timer running.
    mox_write8(0xD00008, 0);
    EXPECT_EQ(mox_board.timer_deadline[0], 100 + 102400u);
}

TEST_F(Clock, AcknowledgeLeavesPendingSet) {
    mox_write8(0xD00007, 0x00);
    mox_write8(0xD00006, 0xFE);
    mox_write8(0xD00000, 0x40);
    EXPECT_EQ(mox_irq_acknowledge(), 0);
    mox_advance_to(229528);
    EXPECT_EQ(mox_irq_acknowledge(), 0x40);
    EXPECT_EQ(mox_irq_acknowledge(), 0x40);
    EXPECT_TRUE(mox_irq_asserted());
    events().clear();
    mox_write8(0xD00007, 0xFF);  // all ones: nothing changes, the line is reported
    EXPECT_EQ(events(), list({"229528 irq 1"}));
    mox_write8(0xD00007, 0xFE);
    EXPECT_FALSE(mox_irq_asserted());
    EXPECT_EQ(mox_irq_acknowledge(), 0);
    // The lowest pending unmasked source wins.
    mox_write8(0xD00006, 0x00);
    mox_write8(0xD00003, 0x33);
    mox_signal_irq(3);
    mox_signal_irq(1);
    mox_write8(0xD00001, 0x11);
    EXPECT_EQ(mox_irq_acknowledge(), 0x11);
}

TEST_F(Clock, SoundTriggerRegisters) {
    mox_write8(0xD0000C, 1);
    EXPECT_EQ(mox_board.sound_irq_writes, 1u);
    EXPECT_EQ(mox_board.sound_irq_pending & 1, 0);  // selectors answer source 0 after power-on
    mox_z80_out(0xD0, 1);
    mox_write16(0xD0000C, 0);
    EXPECT_EQ(mox_board.sound_irq_writes, 3u);
    EXPECT_EQ(mox_board.sound_irq_pending, 1);
}

TEST_F(Clock, SpriteStepAutomaticEveryOtherFrame) {
    mox_write8(0x500006, 1);  // automatic mode, every second frame
    std::vector<std::string> steps;
    std::vector<uint8_t> status;
    for (int f = 0; f < 6; f++) {
        events().clear();
        mox_advance_to(mox_frame_start(f + 1) + 805);
        for (const std::string &e : events())
            if (e.find("sprites") != std::string::npos) steps.push_back(e.substr(e.find("sprites")));
        status.push_back(mox_board.sprite_status);
    }
    EXPECT_EQ(steps, list({"sprites 11", "sprites 00", "sprites 11", "sprites 00", "sprites 11", "sprites 00"}));
    EXPECT_EQ(status, std::vector<uint8_t>({0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(mox_board.sprite_lists, 3u);
    // Between automatic steps the game's own command is taken.
    mox_advance_to(mox_frame_start(7) + 805);
    mox_write8(0x500000, 2);
    events().clear();
    mox_advance_to(mox_frame_start(8) + 805);
    EXPECT_EQ(events().back().substr(events().back().find("sprites")), "sprites 10");
    EXPECT_EQ(mox_board.sprite_control[0], 0);
}

TEST_F(Clock, SpriteStepManualLatchesRegisters) {
    mox_write8(0x500006, 2);  // manual mode
    mox_write8(0x500004, 0x21);
    mox_advance_to(mox_frame_start(1) + 805);
    EXPECT_EQ(mox_board.sprite_lists, 0u);
    EXPECT_EQ(mox_board.sprite_latched[2], 0);
    mox_write8(0x500000, 1);
    events().clear();
    mox_advance_to(mox_frame_start(2) + 805);
    EXPECT_EQ(events().back(), std::to_string(mox_frame_start(2) + 805) + " sprites 01");
    EXPECT_EQ(mox_board.sprite_latched[2], 0x21);
    EXPECT_EQ(mox_board.sprite_latched[0], 1);
    EXPECT_EQ(mox_board.sprite_control[0], 0);
    EXPECT_EQ(mox_board.frame, 2u);
}

TEST_F(Clock, WaitProcessesOneEvent) {
    mox_wait();
    EXPECT_EQ(events(), list({"0 time 229528", "229528 frame_shown", "229528 controls", "229528 irq 0"}));
    mox_write16(0xD00008, 1);
    events().clear();
    mox_wait();
    EXPECT_EQ(events(), list({"229528 time 231576", "231576 irq 0"}));
}

}  // namespace
