// The reset routine, the system init, the boot completion, the main loop
// with the frame wait and test mode, the test-switch check and the blink
// timer. The game flow is the stand-in that does nothing (stand_ins.cpp), so
// each pass of the main loop outside test mode is one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <functional>
#include <string>
#include <vector>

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
V60_EXTERN(sub_130370);

namespace {

using guest_test::put16;
using guest_test::put8;
using kernel_test::good_eeprom;
using kernel_test::neighbour_calls;

// The parts of the display set-up by the board regions they set up.
const char *display_region(uint32_t address) {
    if ((address & 0xFF0000) == 0x610000) return "mixer";
    if ((address & 0xFF0000) == 0x600000) return "palette";
    if ((address & 0xF00000) == 0x500000) return "sprite control";
    if ((address & 0xFFFF00) == 0x31FF00) return "video registers";
    return nullptr;
}

// The palette slot reset's marks in work RAM: the next fresh slot 1, no free
// slot hint, the upload queue at the ring's start.
bool palette_slots_reset() {
    return mox_read8(0x20AC36) == 1 && mox_read8(0x20AC37) == 0xFF && mox_read32(0x20AC38) == 0x20F8C0;
}

// The two fixed palette blocks of the display set-up, laid out in the
// program image (offset from 0x600000, length, bytes): 32 bytes each.
const uint32_t FIXED_BLOCKS[2] = {0x1578E0, 0x157B44};
const uint16_t FIXED_BLOCK_OFFSETS[2] = {0x0040, 0x0400};
uint8_t fixed_block_byte(unsigned block, uint32_t i) { return uint8_t(0x31 + 0x40 * block + 3 * i); }
void lay_out_fixed_palette_blocks() {
    for (unsigned b = 0; b < 2; b++) {
        put16(FIXED_BLOCKS[b], FIXED_BLOCK_OFFSETS[b]);
        put16(FIXED_BLOCKS[b] + 2, 32);
        for (uint32_t i = 0; i < 32; i++) put8(FIXED_BLOCKS[b] + 4 + i, fixed_block_byte(b, i));
    }
}

// The system init's display set-up: the mixer, the fixed palette blocks,
// the palette slot reset, the sprite control and the video set-up.
const std::vector<std::string> SYSTEM_INIT_DISPLAY = {"mixer", "palette", "palette slot reset", "sprite control",
                                                      "video registers"};

// Background unpacker jobs in the program image, their sources as offsets
// from unpack_source_base (0 in these tests), their output to video RAM at
// 0x300000: a stream of 0xFF bytes, which is literals without end (every
// flag of its control words is 1), and a stream of two literals and its end,
// followed by the end of the list.
constexpr uint32_t ENDLESS_JOBS = 0x123456, SHORT_JOBS = 0x123460;
constexpr uint32_t ENDLESS_STREAM = 0x001000, SHORT_STREAM = 0x000800;
void lay_out_unpack_jobs() {
    for (uint32_t a = ENDLESS_STREAM; a < ENDLESS_STREAM + 0x3000; a++) put8(a, 0xFF);
    const uint8_t two_literals[] = {0x0B, 0x00, 0x11, 0x22, 0xFF, 0xF8, 0x00};  // flags 1 1 0 1
    for (uint32_t i = 0; i < sizeof two_literals; i++) put8(SHORT_STREAM + i, two_literals[i]);
    put16(ENDLESS_JOBS, uint16_t(ENDLESS_STREAM));
    put16(ENDLESS_JOBS + 2, 0);
    put16(SHORT_JOBS, uint16_t(SHORT_STREAM));
    put16(SHORT_JOBS + 2, 0);
    put16(SHORT_JOBS + 4, 0x8000);
}

class Boot : public kernel_test::KernelTest {
  protected:
    // The board frame, the guest frame, the vertical blanks and the palette
    // animation's timer at the end of each frame wait.
    struct pass {
        uint64_t board_frame, guest_frame;
        uint16_t vblanks;
        uint8_t animation_timer;
    };
    std::vector<pass> passes;

    // The display set-up as the bus and work RAM show it: a run of accesses
    // to one of the regions of display_region is one entry; the palette slot
    // reset, which touches work RAM only, is an entry where its marks are
    // first seen at such an access. The mixer set-ups are counted by their
    // copy of the defaults from the last register down.
    std::vector<std::string> display_parts;
    unsigned mixer_setups = 0;

    void SetUp() override {
        KernelTest::SetUp();
        use_game_data();
        lay_out_fixed_palette_blocks();
        passes.clear();
        display_parts.clear();
        mixer_setups = 0;
        slots_reset_ = false;
        last_mixer_write_ = 0;
        kernel_test::frame_end_action = [this] {
            passes.push_back(
                {mox_board.frame, cpu.frames, mox_read16(0x20AC20), mox_read8(kernel_test::ANIMATION_TIMER)});
        };
    }

    // Watches the bus for display_parts and mixer_setups; more, when given,
    // sees every access after that.
    void watch_display(std::function<void(const mox_bus_access &)> more = {}) {
        watch_bus([this, more](const mox_bus_access &a) {
            note_display(a);
            if (more) more(a);
        });
    }

    // The background unpacker's steps of the job list, run alone from the
    // state of a fresh test: the ticks of each, and the registers that the
    // first k + 1 of them changed from canaries.
    struct steps_alone {
        std::vector<uint64_t> ticks;
        std::vector<guest_test::registers> changed;
    };
    steps_alone run_steps_alone(uint32_t list, size_t n) {
        SetUp();
        lay_out_unpack_jobs();
        mox_write32(0x20B200, list);
        fill_canaries();
        uint32_t before[31];
        std::copy(cpu.r, cpu.r + 31, before);
        steps_alone out;
        for (size_t k = 0; k < n; k++) {
            const auto run = call(sub_130370);
            EXPECT_TRUE(run.returned());
            out.ticks.push_back(run.ticks);
            guest_test::registers changed;
            for (unsigned r = 0; r < 31; r++)
                if (cpu.r[r] != before[r]) changed.push_back(r);
            out.changed.push_back(changed);
        }
        return out;
    }

    // The calls of the stand-in at address.
    static size_t count(uint32_t address) {
        size_t n = 0;
        for (const auto &c : neighbour_calls) n += c.address == address;
        return n;
    }

  private:
    bool slots_reset_ = false;
    uint32_t last_mixer_write_ = 0;

    void note_display(const mox_bus_access &a) {
        const char *part = display_region(a.address);
        if (!part) return;
        const bool reset = palette_slots_reset();
        if (reset && !slots_reset_) display_parts.push_back("palette slot reset");
        slots_reset_ = reset;
        if (display_parts.empty() || display_parts.back() != part) display_parts.push_back(part);
        if (a.kind == 'w' && (a.address & 0xFF0000) == 0x610000) {
            if (a.address == 0x61004C && last_mixer_write_ == 0x61004E) mixer_setups++;
            last_mixer_write_ = a.address;
        }
    }
};

std::vector<std::string> first(const std::vector<std::string> &parts, size_t n) {
    return std::vector<std::string>(parts.begin(), parts.begin() + std::min(n, parts.size()));
}

TEST_F(Boot, ResetRunsTheSystemInitAndTheMainLoopOneFrameAPass) {
    // A palette animation runs from the boot completion's first port write
    // on, after the system init has cleared work RAM.
    kernel_test::put_animation_colours();
    watch_display([](const mox_bus_access &a) {
        if (a.kind == 'w' && a.address == 0xC00074 && mox_read8(0x20BC01) == 0) kernel_test::run_palette_animation(100);
    });
    kernel_test::stop_frame = 4;
    boot();

    // The system init ran with its display set-up in order, then one pass a
    // frame, with the game flow after each of the first three frames.
    EXPECT_EQ(first(display_parts, 5), SYSTEM_INIT_DISPLAY);
    EXPECT_EQ(mixer_setups, 1u);
    EXPECT_EQ(count(0x100A30), 3u);
    // The fresh chip got the default settings block, count as in the defaults.
    EXPECT_EQ(mox_board.eeprom[0], 'M' | 'O' << 8);
    EXPECT_EQ(mox_board.eeprom[5], 5u);
    ASSERT_EQ(passes.size(), 4u);
    for (size_t i = 0; i < passes.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(passes[i].guest_frame, i + 1);
        EXPECT_EQ(passes[i].board_frame, passes[0].board_frame + i);
        EXPECT_EQ(passes[i].vblanks, passes[0].vblanks + i);
        // Each frame's vertical blank outside test mode: the palette
        // animation upload, which counts the block's timer down.
        EXPECT_EQ(passes[i].animation_timer, 100 - (i + 1));
    }
    // The first frame's blank is the first blank taken, or the second when
    // a blank fell inside the boot completion, after the reset routine
    // cleared the pending interrupts: that one is taken as soon as
    // interrupts are on, before the main loop's first frame is ready.
    EXPECT_GE(passes[0].vblanks, 1u);
    EXPECT_LE(passes[0].vblanks, 2u);
    const unsigned blanks = passes.back().vblanks;
    EXPECT_TRUE(kernel_test::animation_uploaded());

    // Registers and stacks as the boot leaves them, inside the fourth pass's
    // frame wait.
    EXPECT_EQ(cpu.privileged[5], 0x100000u);
    EXPECT_EQ(cpu.privileged[0], 0x210000u);
    for (unsigned level = 2; level <= 4; level++) EXPECT_EQ(cpu.privileged[level], 0x20FE00u);
    EXPECT_EQ(cpu.r[25], 0x208000u);
    EXPECT_EQ(cpu.r[31], 0x20FF00u - 4);
    EXPECT_EQ(cpu.psw & (V60_PSW_INTERRUPT_ENABLE | V60_PSW_INTERRUPT_STACK), V60_PSW_INTERRUPT_ENABLE);
    // Taken: the vertical blanks, the frame starts between them (one more
    // when the boot completion fell between a blank and its frame start),
    // and timer 1 once (57 counts after the boot completion); timer 0's
    // first expiry is still to come.
    EXPECT_GE(cpu.interrupts, blanks + (blanks - 1) + 1);
    EXPECT_LE(cpu.interrupts, blanks + blanks + 1);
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
    // The clock at the mixer set-up's first write, once from the reset and
    // once from a call of the system init in the same state; the difference
    // is the reset routine's own instructions before the system init and the
    // delay.
    uint64_t clock = 0;
    const auto at_the_mixer = [&clock](const mox_bus_access &a) {
        if (a.kind != 'w' || (a.address & 0xFF0000) != 0x610000) return;
        clock = mox_board.clock;
        std::longjmp(finished, 1);
    };
    watch_bus(at_the_mixer);
    boot();
    const uint64_t from_reset = clock;
    ASSERT_GT(from_reset, 0u);

    SetUp();
    watch_bus(at_the_mixer);
    clock = 0;
    const uint64_t start = mox_board.clock;
    if (setjmp(finished) == 0) call(sub_1330E0);
    ASSERT_GT(clock, start);
    const uint64_t from_init = clock - start;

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
        kernel_test::stop_frame = 1;  // the main loop's first frame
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
    // The test switch goes down at the end of the first game frame, so the
    // next frame's blank sees it newly pressed and the check after that frame
    // enters test mode. While test_mode_flag is set, each guest frame is a
    // test-mode frame: the switch goes up at the first, test mode's work
    // areas and the statistics area are written, and after three frames the
    // flag is cleared, as test mode's exit does. The first frame after the
    // system init has run again ends the run.
    unsigned test_frames = 0;
    uint32_t test_state_seen = 0;
    uint64_t booted_again = 0;  // the guest frame that ends the run
    kernel_test::frame_end_action = [&] {
        if (cpu.frames == 1) mox_board.inputs[3] = 0xFD;
        if (mox_read8(0x20B1D0) == 0) {
            if (mixer_setups == 2) kernel_test::stop_frame = booted_again = cpu.frames;
            return;
        }
        if (++test_frames == 1) {
            test_state_seen = mox_read32(0x20B1D4);
            mox_board.inputs[3] = 0xFF;
            mox_write8(0x20A123, 0x5A);
        }
        mox_write8(0x205000, 0x77);
        mox_write8(0x20D000, 0x77);
        if (test_frames == 3) mox_write8(0x20B1D0, 0);
    };
    watch_display();
    kernel_test::stop_frame = 30;  // should the game never boot again
    boot();

    EXPECT_EQ(test_state_seen, 0x138675u);  // the entry ran and chose the menu
    EXPECT_EQ(test_frames, 3u);
    EXPECT_EQ(mixer_setups, 2u);  // the system init ran again
    // Two game frames (the press, the frame that sees it), three of test
    // mode, and the new boot's first; the game flow ran after the first only.
    EXPECT_EQ(booted_again, 2u + 3 + 1);
    EXPECT_EQ(count(0x100A30), 1u);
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
    watch_display();
    const auto run = call(sub_1330E0);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(display_parts, SYSTEM_INIT_DISPLAY);
    for (unsigned b = 0; b < 2; b++)
        for (uint32_t i = 0; i < 32; i += 2) {
            const uint32_t colour = fixed_block_byte(b, i) | fixed_block_byte(b, i + 1) << 8;
            EXPECT_EQ(mox_read16(0x600000 + FIXED_BLOCK_OFFSETS[b] + i), colour) << b << " " << i;
        }
    for (uint32_t a : {0x200000u, 0x209FFFu, 0x20AC00u, 0x20F7FFu}) EXPECT_EQ(mox_read8(a), 0u) << std::hex << a;
    for (uint32_t a : {0x20A000u, 0x20ABFFu}) EXPECT_EQ(mox_read8(a), 0xAAu) << std::hex << a;
    // The palette slot reset over the cleared RAM: counts 0, slot ids and id
    // slots 0xFF; the upload ring stays as the clear left it.
    EXPECT_TRUE(palette_slots_reset());
    EXPECT_EQ(mox_read8(0x20AC3C), 0u);
    for (uint32_t a = 0x20F800; a < 0x20FC00; a++) {
        const uint8_t want = a < 0x20F840 ? 0 : a < 0x20F8C0 ? 0xFF : a < 0x20F9C0 ? 0 : 0xFF;
        ASSERT_EQ(mox_read8(a), want) << std::hex << a;
    }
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

// Called on every tick: counts the background unpacker's steps by the tick
// of its first instruction, and makes the vertical blank's clear of
// frame-ready from outside when the clock reaches clear_clock (0: never),
// during that tick, before the instruction's effect.
int unpack_steps;
uint32_t last_pc;
uint64_t clear_clock;
void on_tick(uint64_t when) {
    if (mox_board.message_pc == 0x130370 && last_pc != 0x130370) unpack_steps++;
    last_pc = mox_board.message_pc;
    if (clear_clock != 0 && when == clear_clock) mox_write32(0x20AC08, mox_read32(0x20AC08) & ~1u);
}
void watch_ticks(uint64_t clear_at_clock) {
    unpack_steps = 0;
    last_pc = 0;
    clear_clock = clear_at_clock;
    mox_board.hooks.hook_time_passes = on_tick;
    mox_time_passes_from(0);  // the hook before every instruction
}

// The first bytes of the unpacked output: n bytes of value, then a 0.
bool output_is(size_t n, uint8_t value) {
    for (uint32_t i = 0; i < n; i++)
        if (mox_read8(0x300000 + i) != value) return false;
    return mox_read8(0x300000 + uint32_t(n)) == 0;
}

TEST_F(Boot, FrameWaitHandshakeWithTheVerticalBlank) {
    struct row {
        const char *what;
        uint32_t unpack_list;
    };
    const row cases[] = {
        {"no list: polls only", 0},
        {"a list: one step a pass until the blank", ENDLESS_JOBS},
        {"the list ends: polls again", SHORT_JOBS},
    };
    const uint64_t blank = 229528;  // the vertical blank at line 224
    const steps_alone alone = run_steps_alone(ENDLESS_JOBS, 1500);
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        lay_out_unpack_jobs();
        open_interrupts();
        cpu.psw |= V60_PSW_INTERRUPT_ENABLE;
        mox_write32(0x20B200, c.unpack_list);
        watch_ticks(0);
        program_frame_done = [] { mox_board.sound_latch += 1; };  // counts the frame ends
        const uint64_t start = mox_board.clock;
        const auto run = call(sub_1334E9);
        program_frame_done = nullptr;
        mox_board.hooks.hook_time_passes = nullptr;
        mox_time_passes_from(~0ull);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(mox_board.sound_latch, 1u);
        EXPECT_EQ(cpu.frames, 1u);
        EXPECT_EQ(mox_read32(0x20AC08) & 1, 0u);  // the handler took the frame
        EXPECT_EQ(mox_read16(0x20AC20), 1u);
        // The wait ends within one pass of the vertical blank.
        EXPECT_GE(mox_board.clock, blank);
        if (c.unpack_list == 0) {
            EXPECT_EQ(unpack_steps, 0);
        } else if (c.unpack_list == SHORT_JOBS) {
            // Two literals, then the step that finds the end of the list.
            EXPECT_EQ(unpack_steps, 3);
            EXPECT_EQ(mox_read32(0x20B200), 0u);
            EXPECT_EQ(mox_read8(0x300000), 0x11u);
            EXPECT_EQ(mox_read8(0x300001), 0x22u);
        } else {
            // A pass of six instructions and the step's own (list test,
            // branch, bit test, branch, CALL, the step, branch back) for as
            // long as the pass's bit test comes before the blank's interrupt,
            // which is taken at the tick that reaches it.
            const uint64_t blank_instruction = (blank - start + 7) / 8;
            size_t passes_before = 0;
            for (uint64_t bit_test = 4; bit_test < blank_instruction; bit_test += 6 + alone.ticks[passes_before]) {
                passes_before++;
                ASSERT_LT(passes_before, alone.ticks.size());
            }
            EXPECT_EQ(unpack_steps, int(passes_before));
            EXPECT_TRUE(output_is(passes_before, 0xFF));
        }
    }
}

TEST_F(Boot, FrameWaitPassesTakeTheirInstructionCounts) {
    // The wait: SET1, the list test and its branch; without a list a poll of
    // two instructions (bit test, branch); with one a pass of six and the
    // step's own (bit test, branch, CALL, the step, branch back, list test,
    // branch). The first bit test that finds the bit clear ends the wait
    // with its branch and the RET. The step's ticks are its own, run alone.
    const steps_alone alone = run_steps_alone(ENDLESS_JOBS, 3);
    for (const uint64_t t : alone.ticks) EXPECT_GT(t, 0u);
    // The instruction of the call (1 = its first) that is pass p's bit test,
    // and the call's ticks with n steps.
    const auto bit_test = [&alone](unsigned p) {
        uint64_t at = 4;
        for (unsigned i = 1; i < p; i++) at += 6 + alone.ticks[i - 1];
        return at;
    };
    const auto wait_ticks = [&alone](int n) {
        uint64_t ticks = 3 + 3;
        for (int i = 0; i < n; i++) ticks += 6 + alone.ticks[i];
        return ticks;
    };
    // The vertical blank's clear of frame-ready, made from outside during
    // the tick of the clear_at-th instruction of the call, before that
    // instruction's effect.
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
        {"a list: clear at the first bit test", ENDLESS_JOBS, 4, 6, 0},
        {"a list: clear at its branch", ENDLESS_JOBS, bit_test(1) + 1, wait_ticks(1), 1},
        {"a list: clear inside the second step", ENDLESS_JOBS, bit_test(2) + 4, wait_ticks(2), 2},
        {"a list: three passes", ENDLESS_JOBS, bit_test(3) + 2, wait_ticks(3), 3},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        lay_out_unpack_jobs();
        mox_write32(0x20B200, c.unpack_list);
        mox_write32(0x20AC08, 0x80000080);
        watch_ticks(mox_board.clock + 8 * c.clear_at);
        fill_canaries();
        const auto run = call(sub_1334E9);
        mox_board.hooks.hook_time_passes = nullptr;
        mox_time_passes_from(~0ull);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(run.ticks, c.ticks);
        EXPECT_EQ(unpack_steps, c.steps);
        EXPECT_TRUE(output_is(size_t(c.steps), 0xFF));
        EXPECT_EQ(cpu.frames, 1u);
        EXPECT_EQ(mox_read32(0x20AC08), 0x80000080u);
        // The wait keeps every register; its steps change their own.
        EXPECT_EQ(changed_registers(), c.steps ? alone.changed[c.steps - 1] : guest_test::registers{});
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
