// The sound program's main loop, command intake and initialisation.
#include <vector>

#include "sound/headless/tests/sound_fixture.h"

using namespace sound_test;

namespace {

// The program is started on top of the board fixture, so tests begin with the RAM and the queue as
// the reset entry leaves them.
struct SoundProgram : SoundBoardTest {
    void SetUp() override {
        SoundBoardTest::SetUp();
        start_program();
    }
    // One command through the intake; returns the T-states it took.
    static uint64_t intake(uint8_t code) {
        ram(0xE000) = code;
        const uint64_t before = z80.clock;
        sound_072C();
        // The board clock runs two units per T-state.
        return (z80.clock - before) / 2;
    }
    static void fill(uint16_t from, uint16_t to, uint8_t value) {
        // The end is inclusive and the counter wider than an address, so a range up to 0xFFFF
        // would still terminate; a 16-bit counter would wrap to 0.
        for (uint32_t a = from; a <= to; a++) ram(static_cast<uint16_t>(a)) = value;
    }
    static bool all(uint16_t from, uint16_t to, uint8_t value) {
        for (uint32_t a = from; a <= to; a++)
            if (ram(static_cast<uint16_t>(a)) != value) return false;
        return true;
    }
};

// Register writes made by one initialisation of the FM chips, 92 + 72 = 164. The silence,
// stop-music and reset tests all count on it.
constexpr size_t FM_INIT_WRITES = 46 * 2 + 36 * 2;

// Code 0x80 means nothing to do, but the queue still moves down one byte and 0x80 refills its end.
// In the timing, 7 * 21 is the repeating part of an eight-byte LDIR.
TEST_F(SoundProgram, EmptyQueueOnlyMovesTheQueue) {
    for (int i = 1; i < 8; i++) ram(static_cast<uint16_t>(0xE000 + i)) = static_cast<uint8_t>(0x81 + i);
    EXPECT_EQ(intake(0x80), 85u + 7 * 21 + 6);
    for (int i = 0; i < 7; i++) EXPECT_EQ(ram(static_cast<uint16_t>(0xE000 + i)), 0x82 + i);
    EXPECT_EQ(ram(0xE007), 0);  // the old 0xE008, left 0 by the reset entry
    EXPECT_EQ(ram(0xE008), 0x80);
    EXPECT_TRUE(writes().empty());
}

// The PCM level is the code less 0x19, modulo 256, and the music level is that value rotated left
// by three bits. Code 0x01 gives 0xE8, which rotates to 0x47; code 0x7F gives 0x66, which rotates
// to 0x33.
TEST_F(SoundProgram, LevelCodes) {
    struct level_case {
        uint8_t code, music, pcm;
    };
    for (const level_case c : {level_case{0x19, 0x00, 0x00}, level_case{0x1A, 0x08, 0x01},
                               level_case{0x01, 0x47, 0xE8}, level_case{0x7F, 0x33, 0x66}}) {
        EXPECT_EQ(intake(c.code), 85u + 7 * 21 + 14 + 18 + 55) << int(c.code);
        EXPECT_EQ(ram(0xE0F0), c.music) << int(c.code);
        EXPECT_EQ(ram(0xE0F1), c.pcm) << int(c.code);
    }
}

TEST_F(SoundProgram, SilenceClearsEveryPageButTheLastAndInitialisesTheChips) {
    fill(0xE080, 0xE085, 0x11);
    fill(0xE0F0, 0xE0F2, 0x22);
    fill(0xE100, 0xFAFF, 0x83);
    intake(0x00);
    EXPECT_TRUE(all(0xE080, 0xE085, 0));
    EXPECT_TRUE(all(0xE0F0, 0xE0F2, 0));
    EXPECT_TRUE(all(0xE100, 0xF9FF, 0));
    // Page 0xFA lies outside the cleared range and keeps its fill.
    EXPECT_TRUE(all(0xFA00, 0xFAFF, 0x83));
    EXPECT_EQ(fm_registers(writes()).size(), FM_INIT_WRITES);
    // A set bit in this byte stands for a PCM channel that is keyed off, so 0xFF is all eight.
    EXPECT_EQ(ram(0xE060), 0xFF);
}

// Bit 7 of the entry chooses the slot. With it, the low seven bits replace 0xE080 without a
// comparison, so 5 overwrites 0x33, unless they are 0. Without it, 0xE081 is only ever raised: 9
// replaces 7, while 5 and 7 do not.
TEST_F(SoundProgram, StartPriorities) {
    struct priority_case {
        uint8_t entry, music_before, start_after, music_after;
    };
    for (const priority_case c : {priority_case{0x85, 0x07, 5, 7}, priority_case{0x80, 0x07, 0x33, 7},
                                  priority_case{0x05, 0x07, 0x33, 7}, priority_case{0x07, 0x07, 0x33, 7},
                                  priority_case{0x09, 0x07, 0x33, 9}, priority_case{0x04, 0x00, 0x33, 4},
                                  priority_case{0x00, 0x07, 0x33, 7}}) {
        // Handler 0x0B31 copies no header, so the empty page list is never read and only the
        // priority bytes change.
        synth_sound(rom, 0x90, c.entry, 0x0B31, 0x7000, {});
        ram(0xE080) = 0x33;
        ram(0xE081) = c.music_before;
        intake(0x90);
        EXPECT_EQ(ram(0xE080), c.start_after) << std::hex << int(c.entry);
        EXPECT_EQ(ram(0xE081), c.music_after) << std::hex << int(c.entry);
    }
}

TEST_F(SoundProgram, StartCopiesTheHeaderIntoThePages) {
    synth_sound(rom, 0x90, 0, 0x0AA6, 0x7000,
                {{0xE3, {0x81, 0x02, 0x34, 0x12, 0x05, 0x06}}, {0xF4, {0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C}}});
    intake(0x90);
    // The array's unlisted bytes are 0, so the comparison also requires +0x08 to +0x0F to be 0.
    const uint8_t e3[16] = {0x81, 0x02, 0x34, 0x12, 0x05, 0x06, SYNTH_DEFAULT_COUNTER, SYNTH_DEFAULT_STACK};
    const uint8_t f4[16] = {0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, SYNTH_DEFAULT_COUNTER, SYNTH_DEFAULT_STACK};
    EXPECT_EQ(std::memcmp(&ram(0xE300), e3, 16), 0);
    EXPECT_EQ(std::memcmp(&ram(0xF400), f4, 16), 0);
    EXPECT_TRUE(log_lines().empty());
}

// The count is a single byte tested after it is decremented, so 256 entries are stored as 0. They
// cycle through 16 pages, and the last round, k = 240 to 255, is what remains.
TEST_F(SoundProgram, HeaderCountZeroCopiesAllTwoHundredFiftySixEntries) {
    std::vector<synth_page> pages;
    for (int k = 0; k < 256; k++)
        pages.push_back({static_cast<uint16_t>(0xE1 + k % 16), {0, 0, 0, 0, 0, static_cast<uint8_t>(k)}});
    synth_sound(rom, 0x90, 0, 0x0AA6, 0x7000, pages);
    EXPECT_EQ(rom.image[0x7000], 0);
    const uint64_t t = intake(0x90);
    for (int j = 0; j < 16; j++) EXPECT_EQ(ram(static_cast<uint16_t>((0xE1 + j) << 8 | 5)), 240 + j);
    // Each entry's 5 * 21 is the repeating part of its six-byte LDIR. 255 * 5 is the extra cost of
    // a taken DJNZ, 13 T-states against 8.
    EXPECT_EQ(t, 85u + 7 * 21 + 14 + 18 + 35 + 61 + 28 + 28 + 37 + 88 + 31 + 88 + 4 + 10 + 17 +
                     256 * (138 + 5 * 21 + 9 * 21) + 255 * 5 + 10);
}

// Each handler guards its own slot and raises it only for a higher priority: 6 replaces 5, while 3
// and an equal 5 leave it.
TEST_F(SoundProgram, PrioritySlotHandlers) {
    struct slot_case {
        uint16_t handler, slot;
        uint8_t start, before, after;
    };
    for (const slot_case c : {slot_case{0x0AD0, 0xE085, 3, 5, 5}, slot_case{0x0AC3, 0xE084, 6, 5, 6},
                              slot_case{0x0AB6, 0xE083, 5, 5, 5}, slot_case{0x0AA9, 0xE082, 9, 0, 9}}) {
        synth_sound(rom, 0x91, 0x80 | c.start, c.handler, 0x7000, {{0xE2, {0x80, 0, 0, 0, 0, c.start}}});
        ram(c.slot) = c.before;
        // Cleared first, so that the start value found there afterwards must come from this case's
        // header.
        ram(0xE205) = 0;
        intake(0x91);
        EXPECT_EQ(ram(c.slot), c.after) << std::hex << c.handler;
        EXPECT_EQ(ram(0xE205), c.start) << std::hex << c.handler;  // the header is copied in every case
    }
}

TEST_F(SoundProgram, HandlerWithoutCopyAndUnknownHandler) {
    synth_sound(rom, 0x92, 0, 0x0B31, 0x7000, {{0xE2, {0x80, 0, 0, 0, 0, 0x44}}});
    intake(0x92);
    EXPECT_EQ(ram(0xE205), 0);
    // 0x0B30 is one byte short of a known handler. The jump is reported, yet the header is still
    // copied, unlike with 0x0B31.
    synth_sound(rom, 0x92, 0, 0x0B30, 0x7000, {{0xE2, {0x80, 0, 0, 0, 0, 0x44}}});
    intake(0x92);
    ASSERT_EQ(log_lines().size(), 1u);
    EXPECT_EQ(log_lines()[0], "sound program: a jump to 0B30, past its table");
    EXPECT_EQ(ram(0xE205), 0x44);
}

TEST_F(SoundProgram, StopMusicLeavesTheEffectPcmPages) {
    fill(0xE100, 0xFAFF, 0x83);
    ram(0xE0F0) = ram(0xE0F1) = ram(0xE0F2) = 0x12;
    ram(0xE060) = 0x81;
    synth_sound(rom, 0x93, 0, 0x0AA0, 0x7000, {});
    // The empty list above stored a count of 0, which would be read as 256 entries, so the count
    // is set to 1 by hand.
    rom.image[0x7000] = 1;  // one entry to page 0x0000 (ROM: no effect)
    intake(0x93);
    EXPECT_TRUE(all(0xE100, 0xF2FF, 0));
    EXPECT_TRUE(all(0xF300, 0xF6FF, 0x83));
    EXPECT_TRUE(all(0xF700, 0xF9FF, 0));
    EXPECT_TRUE(all(0xFA00, 0xFAFF, 0x83));
    EXPECT_TRUE(all(0xE0F0, 0xE0F2, 0));
    EXPECT_EQ(fm_registers(writes()).size(), FM_INIT_WRITES);
    ASSERT_FALSE(writes().empty());
    // Only the channels of the cleared pages 0xF7 to 0xF9 are keyed off: 0x81 | 0x70 = 0xF1. The
    // time is compared with itself and so plays no part.
    EXPECT_EQ(writes().back(), (chip_write{writes().back().time, 'P', 0, 8, 0xF1}));
}

// The FM register writes of one main-loop pass.
std::vector<fm_reg> pass_registers() {
    writes().clear();
    sound_main_loop();
    return fm_registers(writes());
}

TEST_F(SoundProgram, PassesArePacedByTimerAAndTheNinthTakesSilence) {
    uint64_t last_timer = sound.fm[0].timer_due[0];
    for (int pass = 1; pass <= 9; pass++) {
        // Read before the pass, because the pass re-arms the timer and moves this value on.
        const uint64_t due = sound.fm[0].timer_due[0];
        const std::vector<fm_reg> regs = pass_registers();
        ASSERT_GE(regs.size(), 2u);
        EXPECT_EQ(regs[0], (fm_reg{0, 0x27, 0x15}));
        EXPECT_EQ(regs[1], (fm_reg{1, 0x27, 0x15}));
        // The reset entry leaves a 0 at 0xE008. Eight passes shift it down to 0xE000, where the
        // ninth takes it as the silence code.
        EXPECT_EQ(regs.size(), pass == 9 ? 2 + FM_INIT_WRITES : 2u) << pass;
        // The re-arm follows the overflow by less than one poll and the
        // blocks after it.
        const chip_write rearm = writes()[1];
        EXPECT_GE(rearm.time, due);
        EXPECT_LT(rearm.time, due + 2 * (32 + 44 + 68 + 17 + 32));
        // Overflows lie exactly one tick apart, so the delay of each re-arm does not add up. At
        // the first pass both values are the same overflow.
        EXPECT_EQ(due - last_timer, pass == 1 ? 0u : SYNTH_TICK_CLOCKS);
        last_timer = due;
    }
}

// Either pair of pages alone sets the mode bit on both chips, 0x15 | 0x40 = 0x55. The first pair
// is cleared before the second is tried, so neither can hide the other.
TEST_F(SoundProgram, ChannelThreeModeBitsGoToTheTimerControl) {
    ram(0xEF01) = 0x40;
    ram(0xEC01) = 0x40;
    std::vector<fm_reg> regs = pass_registers();
    EXPECT_EQ(regs[0], (fm_reg{0, 0x27, 0x55}));
    EXPECT_EQ(regs[1], (fm_reg{1, 0x27, 0x55}));
    ram(0xEF01) = 0;
    ram(0xEC01) = 0;
    ram(0xE901) = 0x40;
    ram(0xF201) = 0x40;
    regs = pass_registers();
    EXPECT_EQ(regs[0], (fm_reg{0, 0x27, 0x55}));
    EXPECT_EQ(regs[1], (fm_reg{1, 0x27, 0x55}));
}

TEST_F(SoundProgram, OverlayPagesMuteTheirMusicPages) {
    ram(0xEE00) = 0x80;  // overlays 0xE8
    // Counters of 100 keep both pages from reading their tracks, so the mute can only come from
    // page 0xEE being active.
    ram(0xEE06) = 100;   // far from its next event
    ram(0xE800) = 0x80;
    ram(0xE806) = 100;
    pass_registers();
    EXPECT_EQ(ram(0xE800) & 0x40, 0x40);
    EXPECT_EQ(ram(0xE700) & 0x40, 0);
    EXPECT_EQ(ram(0xE900) & 0x40, 0);
}

TEST_F(SoundProgram, ResetRequestWaitsAcrossCatchUpsThenBeginsAgain) {
    on_time_passes(z80.clock + 3 * SYNTH_TICK_CLOCKS);
    // A nonzero byte here makes the program wait; the restart only begins once it is 0 again. The
    // marker at 0xE123 shows which has happened, since it survives the wait and is cleared by the
    // restart.
    ram(0xFFFF) = 1;
    ram(0xE123) = 0x77;
    writes().clear();
    const uint64_t until = z80.clock + 5 * SYNTH_TICK_CLOCKS;
    on_time_passes(until);
    // Board time went on; the program only looked at the byte.
    EXPECT_GE(z80.clock, until);
    // The clock may overrun the target by less than one round of the waiting loop.
    EXPECT_LT(z80.clock, until + 2 * (24 + 5 + 39));
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(ram(0xE123), 0x77);

    ram(0xFFFF) = 0;  // the main program clears the request
    on_time_passes(z80.clock + 4 * SYNTH_TICK_CLOCKS);
    EXPECT_EQ(ram(0xE123), 0);
    const std::vector<fm_reg> regs = fm_registers(writes());
    ASSERT_GE(regs.size(), FM_INIT_WRITES + 2);
    EXPECT_EQ(regs[FM_INIT_WRITES], (fm_reg{0, 0x27, 0x15}));  // the reset entry's timer start
    EXPECT_EQ(regs[FM_INIT_WRITES + 1], (fm_reg{0, 0x27, 0x15}));  // the first pass's re-arm
}

// The targets of every computed jump are in address order (the lookup is a
// binary search), and the command tables know every handler the ROM's
// command tables may hold. No routine is pending.
TEST(SoundProgramTargets, SortedCompleteAndNothingPending) {
    const synth_rom rom = synth_sound_rom();
    struct table_case {
        const char *name;
        const sound_target_table &table;
        // Address of the command table in the ROM, or 0 where there is none to compare with.
        uint16_t rom_table;
    };
    for (const table_case &c : {table_case{"start handlers", sound_start_handlers, 0},
                                table_case{"FM commands", sound_fm_commands.targets, 0x04A8},
                                table_case{"PCM commands", sound_pcm_commands.targets, 0x110E}}) {
        SCOPED_TRACE(c.name);
        // The comparison is strict, so a duplicate address fails as well as one out of order.
        for (size_t i = 1; i < c.table.count; i++) EXPECT_LT(c.table.addresses[i - 1], c.table.addresses[i]);
        for (size_t i = 0; i < c.table.count; i++)
            EXPECT_EQ(sound_target_index(c.table, c.table.addresses[i]), static_cast<int>(i));
        EXPECT_EQ(sound_target_index(c.table, 0x0000), -1);
        EXPECT_EQ(sound_target_index(c.table, SYNTH_NO_HANDLER), -1);
        if (c.rom_table == 0) continue;
        std::vector<uint16_t> in_rom;
        for (int n = 0; n < 32; n++) {
            const uint16_t handler = synth_get16(rom, c.rom_table + 2 * n);
            if (handler != SYNTH_NO_HANDLER) in_rom.push_back(handler);
        }
        // Comparing whole vectors catches a handler missing on either side, and also requires the
        // ROM's table to list its handlers in ascending order.
        EXPECT_EQ(in_rom, std::vector<uint16_t>(c.table.addresses, c.table.addresses + c.table.count));
    }
    EXPECT_EQ(sound_start_handlers.count, 7u);
    EXPECT_EQ(sound_pending.count, 0u);
}

}  // namespace
