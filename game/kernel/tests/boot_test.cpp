// The reset routine, the system init, the boot completion, the main loop
// with the frame wait and test mode, the test-switch check and the blink timer.
#include <gtest/gtest.h>

#include "game/kernel/tests/kernel_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1330E0);
V60_EXTERN(sub_133152);
V60_EXTERN(sub_100966);
V60_EXTERN(sub_1334E9);
V60_EXTERN(sub_100823);
V60_EXTERN(sub_1331F9);
V60_EXTERN(sub_1334BC);
V60_EXTERN(sub_13067A);

namespace {

using guest_test::put8;
using kernel_test::called;
using kernel_test::good_eeprom;
using kernel_test::neighbour_actions;
using kernel_test::neighbour_calls;

class Boot : public kernel_test::KernelTest {
  protected:
    // The board frame and the guest frame at each pass of the game flow.
    struct pass {
        uint64_t board_frame, guest_frame;
        uint16_t vblanks;
    };
    std::vector<pass> passes;

    void SetUp() override {
        KernelTest::SetUp();
        use_game_data();
        neighbour_actions[0x100A30] = [this] {
            passes.push_back({mox_board.frame, cpu.frames, mox_read16(0x20AC20)});
        };
    }

    static size_t count(uint32_t address) {
        size_t n = 0;
        for (const auto &c : neighbour_calls) n += c.address == address;
        return n;
    }
};

// The display set-up of the display and input init.
const std::vector<uint32_t> SYSTEM_INIT_CALLS = {0x130658, 0x1307D0, 0x133665, 0x1305F0, 0x130545};

TEST_F(Boot, ResetRunsTheSystemInitAndTheMainLoopOneFrameAPass) {
    kernel_test::stop_address = 0x100A30;
    kernel_test::stop_count = 4;
    boot();

    // The system init ran once, with interrupts off, then one pass a frame.
    const std::vector<uint32_t> all = called();
    ASSERT_GE(all.size(), 5u);
    EXPECT_EQ(std::vector<uint32_t>(all.begin(), all.begin() + 5), SYSTEM_INIT_CALLS);
    // The fresh chip got the default settings block, count as in the defaults.
    EXPECT_EQ(mox_board.eeprom[0], 'M' | 'O' << 8);
    EXPECT_EQ(mox_board.eeprom[5], 5u);
    ASSERT_EQ(passes.size(), 4u);
    for (size_t i = 0; i < passes.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(passes[i].guest_frame, i + 1);
        EXPECT_EQ(passes[i].board_frame, passes[0].board_frame + i);
        EXPECT_EQ(passes[i].vblanks, i + 1);
    }
    // Each vertical blank outside test mode: the palette animation upload.
    EXPECT_EQ(count(0x1309AE), 4u);

    // Registers and stacks as the boot leaves them, inside the fourth pass's CALL.
    EXPECT_EQ(cpu.privileged[5], 0x100000u);
    EXPECT_EQ(cpu.privileged[0], 0x210000u);
    for (unsigned level = 2; level <= 4; level++) EXPECT_EQ(cpu.privileged[level], 0x20FE00u);
    EXPECT_EQ(cpu.r[25], 0x208000u);
    EXPECT_EQ(cpu.r[31], 0x20FF00u - 4);
    EXPECT_EQ(cpu.psw & (V60_PSW_INTERRUPT_ENABLE | V60_PSW_INTERRUPT_STACK), V60_PSW_INTERRUPT_ENABLE);
    // Taken: four vertical blanks, the three frame starts between them (four
    // when the boot completion fell between a blank and a frame start), and
    // timer 1 once (57 counts after the boot completion); timer 0's first
    // expiry is still to come.
    EXPECT_GE(cpu.interrupts, 4u + 3u + 1u);
    EXPECT_LE(cpu.interrupts, 4u + 4u + 1u);
    EXPECT_EQ(mox_read8(0x20AC28), 1u);
    EXPECT_EQ(mox_read32(0x20AC24), 0u);
    // The boot data went to unmapped 0xE00000, 16 byte writes.
    EXPECT_EQ(mox_board.unmapped_writes, 16u);
    // The controller as the boot table and the reset routine leave it.
    EXPECT_EQ(mox_board.int_control[0], 0x20);
    EXPECT_EQ(mox_board.int_control[4], 0x24);
    EXPECT_EQ(mox_board.int_control[5], 0x00);
    EXPECT_EQ(mox_board.int_control[6], 0xE4);
    // Attract mode, player records, the bookkeeping block reset to its defaults.
    EXPECT_EQ(mox_read8(0x20AC03), 1u);
    EXPECT_EQ(mox_read8(0x20B400 + 36), 1u);
    EXPECT_EQ(mox_read8(0x701F28), 59u);
}

TEST_F(Boot, TheResetDelayIs1048576Clocks) {
    // The clock at the mixer set-up, once from the reset and once from a call
    // of the system init in the same state; the difference is the reset
    // routine's own instructions before the system init and the delay.
    kernel_test::stop_address = 0x130658;
    kernel_test::stop_count = 1;
    boot();
    ASSERT_EQ(neighbour_calls.size(), 1u);
    const uint64_t from_reset = neighbour_calls[0].clock;

    SetUp();
    kernel_test::stop_address = 0x130658;
    kernel_test::stop_count = 1;
    const uint64_t start = mox_board.clock;
    if (setjmp(finished) == 0) call(sub_1330E0);
    ASSERT_EQ(neighbour_calls.size(), 1u);
    const uint64_t from_init = neighbour_calls[0].clock - start;

    // Before the delay: the branch at the reset address, 3 set-up moves, the
    // boot data copy (3 moves, 8 passes of 4), the controller set-up (3 moves,
    // 12 passes of 3), the RETIS with its two pushes and 5 moves; after it the
    // branch to 0x1008CC and the CALL of the system init.
    const uint64_t own = 1 + 3 + 3 + 32 + 3 + 36 + 3 + 5 + 1 + 1;
    EXPECT_EQ(from_reset - from_init - 8 * own, 1048576u);
}

TEST_F(Boot, DipSwitchOneAndItsSettingsCopy) {
    struct row {
        uint8_t dip_port, copy_in_settings;
        uint16_t saves;
        uint8_t copy_after, cabinet_flag;
    };
    const row cases[] = {
        {0xFF, 0, 0, 0, 0},  // switch off, copy 0: nothing saved
        {0xFE, 0, 1, 1, 1},  // switch on, copy 0: one save, then the cabinet flag
        {0xFE, 1, 0, 1, 1},
        {0xFF, 1, 1, 0, 0},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(int(c.dip_port) * 10 + c.copy_in_settings);
        SetUp();
        mox_board.inputs[4] = c.dip_port;
        good_eeprom(c.copy_in_settings);
        kernel_test::stop_address = 0x100A30;
        kernel_test::stop_count = 1;
        boot();
        // Each save counts itself in the block and the chip.
        EXPECT_EQ(mox_board.eeprom[5], 7u + c.saves);
        EXPECT_EQ(mox_read8(0x20B30A), 7u + c.saves);
        EXPECT_EQ(mox_read8(0x20B319), c.copy_after);
        EXPECT_EQ(mox_read8(0x20ACB3), c.cabinet_flag);
        EXPECT_EQ(mox_read8(0x20AC3D), uint8_t(~c.dip_port & 0x0F));
    }
}

TEST_F(Boot, TestModeRunsUntilItClearsTheFlagThenTheGameBootsAgain) {
    unsigned dispatches = 0;
    // The test switch goes down after the first game frame and up when
    // test mode starts.
    neighbour_actions[0x100A30] = [this] {
        passes.push_back({mox_board.frame, cpu.frames, mox_read16(0x20AC20)});
        if (passes.size() == 1) mox_board.inputs[3] = 0xFD;
    };
    neighbour_actions[0x138671] = [&dispatches] {
        mox_write8(0x205000, 0x77);  // test mode's work areas
        mox_write8(0x20D000, 0x77);
        if (++dispatches == 3) mox_write8(0x20B1D0, 0);
    };
    // The statistics area survives test mode.
    neighbour_actions[0x1385E0] = [] {
        mox_write8(0x20A123, 0x5A);
        mox_board.inputs[3] = 0xFF;
    };
    kernel_test::stop_address = 0x100A30;
    kernel_test::stop_count = 2;
    boot();

    EXPECT_EQ(count(0x1385E0), 1u);
    EXPECT_EQ(count(0x138671), 3u);
    EXPECT_EQ(count(0x130658), 2u);  // the system init ran again
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[1].guest_frame, passes[0].guest_frame + 5);  // the entering frame, three test frames, one more
    EXPECT_EQ(mox_read8(0x20B1D0), 0u);
    EXPECT_EQ(mox_read8(0x205000), 0u);
    EXPECT_EQ(mox_read8(0x20D000), 0u);
    EXPECT_EQ(mox_read8(0x20A123), 0x5Au);
    EXPECT_EQ(cpu.r[31], 0x20FF00u - 4);
    EXPECT_TRUE(cpu.psw & V60_PSW_INTERRUPT_ENABLE);
}

TEST_F(Boot, SystemInitFromAValidBookkeepingBlock) {
    call(sub_1334BC);  // a valid (zero) block, so the statistics stay
    for (uint32_t a = 0x200000; a < 0x20FC00; a++) mox_write8(a, 0xAA);
    mox_board.inputs[4] = 0xF5;  // DIP switches 2 and 4 on
    const auto run = call(sub_1330E0);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(called(), SYSTEM_INIT_CALLS);
    for (uint32_t a : {0x200000u, 0x209FFFu, 0x20AC00u, 0x20FBFFu}) EXPECT_EQ(mox_read8(a), 0u) << std::hex << a;
    for (uint32_t a : {0x20A000u, 0x20ABFFu}) EXPECT_EQ(mox_read8(a), 0xAAu) << std::hex << a;
    EXPECT_EQ(mox_read8(0x20AC3D), 0x0Au);   // dip_switches
    EXPECT_EQ(mox_read8(0x20AC0F), 2u);      // player_slot_count of cabinet type 0
    EXPECT_EQ(mox_board.io_control, 0x84);   // sound CPU running, picture off
    EXPECT_EQ(mox_read8(0x20AC3F), 0x84u);   // its shadow
    EXPECT_EQ(mox_board.io_direction, 0xC8);
    EXPECT_EQ(mox_board.port_chip_control, 0x93);
    EXPECT_EQ(mox_read32(0x20B380), 0x100u);  // the sound queue reset
    EXPECT_EQ(mox_read32(0x20AC18), 0x31F816u);
    EXPECT_EQ(mox_read32(0x20AC1C), 0x31FD1Eu);
    EXPECT_EQ(mox_read8(0x20AC6E), 9u);
}

TEST_F(Boot, GameGlobalsInitTakesTheCoinRulesFromTheSettings) {
    struct row {
        uint8_t cabinet, chutes, common, unit0, unit1, bonus;
        uint8_t mode, equal, free_play;
    };
    const row cases[] = {
        {0, 0, 2, 1, 1, 0, 0, 1, 0},
        {1, 1, 3, 1, 2, 4, 4, 0, 0},
        {2, 5, 1, 1, 1, 1, 5, 1, 1},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(int(c.cabinet));
        SetUp();
        for (const uint32_t a : {0x135917u, 0x135918u, 0x135919u}) put8(a, uint8_t(a));
        mox_write8(0x20B30F, c.cabinet);
        mox_write8(0x20B310, c.chutes);
        mox_write8(0x20B311, c.common);
        mox_write8(0x20B312, c.unit0);
        mox_write8(0x20B313, c.unit1);
        mox_write8(0x20B314, c.bonus);
        mox_write8(0x20B31A, 0x3C);
        // Credits kept: 2, 12 (more than 9), 0 and 9, with their coin units.
        const uint16_t kept[4] = {0x0203, 0x0C01, 0x0005, 0x0900};
        for (uint32_t i = 0; i < 4; i++) mox_write16(0x701F74 + 2 * i, kept[i]);
        const auto run = call(sub_133152);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(mox_read8(0x20AC01), c.mode);
        EXPECT_EQ(mox_read8(0x20AC7B), c.equal);
        EXPECT_EQ(mox_read8(0x20AC7A), c.free_play);
        EXPECT_EQ(mox_read8(0x20AC7C), c.common);
        EXPECT_EQ(mox_read16(0x20AC7D), uint16_t(c.unit0 | c.unit1 << 8));
        EXPECT_EQ(mox_read8(0x20AC7F), c.bonus);
        EXPECT_EQ(mox_read8(0x20AC02), 0x3Cu);
        EXPECT_EQ(mox_read8(0x20AC6F), uint8_t(0x17 + c.cabinet));
        EXPECT_EQ(mox_read32(0x20AC80), 0x0200u);
        EXPECT_EQ(mox_read32(0x20AC84), 0x0900u);
        EXPECT_EQ(mox_read32(0x20AC88), 0x0000u);
        EXPECT_EQ(mox_read32(0x20AC8C), 0x0900u);
    }
}

TEST_F(Boot, BootCompletionStartsTimerOneAndEnablesInterrupts) {
    mox_write8(0x20AC3D, 0x0B);
    mox_write8(0x20B319, 1);
    const uint64_t start = mox_board.clock;
    const auto run = call(sub_100966);
    EXPECT_TRUE(run.returned());
    EXPECT_TRUE(cpu.psw & V60_PSW_INTERRUPT_ENABLE);
    // 57 counts of timer 1 from the write, the routine's first instruction.
    EXPECT_EQ(mox_board.timer_deadline[1], start + 8 + (57ull * 4123635200ull + 3124999) / 3125000);
    EXPECT_EQ(mox_read8(0x20ACB3), 1u);
    EXPECT_EQ(mox_read8(0x20AC03), 1u);
    EXPECT_EQ(mox_read8(0x20B400 + 256 * 3 + 36), 4u);
}

TEST_F(Boot, FrameWaitHandshakeWithTheVerticalBlank) {
    struct row {
        const char *what;
        uint32_t unpack_list;
        int clear_list_after;  // unpack steps before the list ends; -1 never
        bool unpacks;
    };
    const row cases[] = {
        {"no list: polls only", 0, -1, false},
        {"a list: one step a pass until the blank", 0x123456, -1, true},
        {"the list ends: polls again", 0x123456, 3, true},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        use_game_data();
        open_interrupts();
        cpu.psw |= V60_PSW_INTERRUPT_ENABLE;
        mox_write32(0x20B200, c.unpack_list);
        int steps = 0;
        neighbour_actions[0x130370] = [&] {
            if (++steps == c.clear_list_after) mox_write32(0x20B200, 0);
        };
        program_frame_done = [] { mox_board.sound_latch += 1; };  // counts the frame ends
        const auto run = call(sub_1334E9);
        program_frame_done = nullptr;
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(mox_board.sound_latch, 1u);
        EXPECT_EQ(cpu.frames, 1u);
        EXPECT_EQ(mox_read32(0x20AC08) & 1, 0u);  // the handler took the frame
        EXPECT_EQ(mox_read16(0x20AC20), 1u);
        // The wait ends within one pass of the vertical blank at line 224.
        const uint64_t blank = 229528;
        EXPECT_GE(mox_board.clock, blank);
        const size_t unpack_steps = size_t(steps);
        if (c.clear_list_after > 0) {
            EXPECT_EQ(unpack_steps, size_t(c.clear_list_after));
        }
        EXPECT_EQ(unpack_steps > 0, c.unpacks);
        if (c.unpacks && c.clear_list_after < 0) {
            // Seven instructions a pass: list test, branch, bit test, branch,
            // CALL, the step (one instruction here), branch back.
            EXPECT_NEAR(double(unpack_steps), double(blank / 8) / 7, 1.0);
        }
    }
}

// The vertical blank's clear of frame-ready, made from outside during the
// tick of the clear_at-th instruction of the call (1 = its first), before
// that instruction's effect.
uint64_t clear_start;
uint64_t clear_at;
void clear_frame_ready(uint64_t when) {
    if (when == clear_start + 8 * clear_at) mox_write32(0x20AC08, mox_read32(0x20AC08) & ~1u);
}

TEST_F(Boot, FrameWaitPassesTakeTheirInstructionCounts) {
    // The wait: SET1, the list test and its branch; without a list a poll of
    // two instructions (bit test, branch); with one a pass of seven (bit test,
    // branch, CALL, the step's one instruction, branch back, list test,
    // branch). The first bit test that finds the bit clear ends the wait
    // with its branch and the RET.
    struct row {
        const char *what;
        uint32_t unpack_list;
        uint64_t clear_at, ticks;
        int steps;
    };
    const row cases[] = {
        {"no list: clear at the first poll", 0, 4, 6, 0},
        {"no list: clear at a poll's branch", 0, 5, 8, 0},
        {"no list: clear at the second poll", 0, 6, 8, 0},
        {"no list: clear at the fifth poll's branch", 0, 13, 16, 0},
        {"a list: clear at the first bit test", 0x123456, 4, 6, 0},
        {"a list: clear at its branch", 0x123456, 5, 13, 1},
        {"a list: three passes", 0x123456, 20, 27, 3},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        int steps = 0;
        neighbour_actions[0x130370] = [&steps] { steps++; };
        mox_write32(0x20B200, c.unpack_list);
        mox_write32(0x20AC08, 0x80000080);
        mox_board.hooks.hook_time_passes = clear_frame_ready;
        mox_time_passes_from(0);  // the hook before every instruction
        clear_start = mox_board.clock;
        clear_at = c.clear_at;
        fill_canaries();
        const auto run = call(sub_1334E9);
        mox_board.hooks.hook_time_passes = nullptr;
        mox_time_passes_from(~0ull);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(run.ticks, c.ticks);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(cpu.frames, 1u);
        EXPECT_EQ(mox_read32(0x20AC08), 0x80000080u);
        EXPECT_EQ(changed_registers(), guest_test::registers{});
    }
}

TEST_F(Boot, IoChipSetUpWritesEachRegisterOnceInOrder) {
    fill_canaries();
    const auto run = call(sub_13067A);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.ticks, 8u);
    EXPECT_EQ(changed_registers(), guest_test::registers{});
    const guest_test::bus_log expected = {
        {'w', 8, 0xC0001C, 0x84}, {'w', 8, 0x701FFF, 0x00}, {'w', 8, 0xC0001E, 0xC8}, {'w', 8, 0xC00006, 0x00},
        {'w', 8, 0xC0000C, 0x00}, {'w', 8, 0xC0000E, 0x00}, {'w', 8, 0xC00066, 0x93},
    };
    EXPECT_EQ(bus_accesses(), expected);
}

TEST_F(Boot, BootCompletionPortWritesAndItsDipSwitchWord) {
    // TEST1 reads the 32-bit word at dip_switches: the odd address takes the
    // full decoder.
    mox_write32(0x20AC3C, 0x665544A0);  // dip_switches 0x44 (switch 1 off)
    mox_write8(0x20B319, 1);
    call(sub_100966);
    guest_test::bus_log own;
    for (const mox_bus_access &a : bus_accesses())
        if (a.address >= 0xC00000 || a.address == 0x20AC3D) own.push_back(a);
    const guest_test::bus_log expected = {
        {'w', 16, 0xD0000A, 57},   {'w', 8, 0xC00074, 0x1F}, {'w', 8, 0xC00074, 0x13},
        {'w', 8, 0xC00074, 0x04},  {'w', 8, 0xC00074, 0x04}, {'r', 32, 0x20AC3D, 0x00665544},
    };
    EXPECT_EQ(own, expected);
    EXPECT_EQ(mox_read8(0x20ACB3), 0u);
}

TEST_F(Boot, TestSwitchCheck) {
    struct row {
        uint8_t flag, pressed, flag_after;
    };
    for (const row &c : {row{0, 0x02, 0xFF}, row{0, 0xFD, 0}, row{0xFF, 0x02, 0xFF}, row{0, 0x03, 0xFF}}) {
        SCOPED_TRACE(int(c.pressed));
        mox_write8(0x20B1D0, c.flag);
        mox_write8(0x20AC42, c.pressed);
        const auto run = call(sub_100823);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(mox_read8(0x20B1D0), c.flag_after);
    }
}

TEST_F(Boot, BlinkTimerPhasesOf30And60Calls) {
    std::vector<std::pair<int, uint8_t>> changes;  // call number, new phase
    uint8_t phase = mox_read8(0x20AD06);
    for (int n = 1; n <= 200; n++) {
        const auto run = call(sub_1331F9);
        ASSERT_TRUE(run.returned());
        if (mox_read8(0x20AD06) != phase) changes.push_back({n, phase = mox_read8(0x20AD06)});
    }
    // From a timer at 0 the first call wraps: phase 1 (odd) lasts 60 calls.
    const std::vector<std::pair<int, uint8_t>> expected = {{1, 1}, {61, 2}, {91, 3}, {151, 4}, {181, 5}};
    EXPECT_EQ(changes, expected);
}

}  // namespace
