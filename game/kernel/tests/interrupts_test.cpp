// The interrupt handlers: the vertical-blank commit by request bits, the
// per-frame work, the acknowledge-only handlers, the two timers with the
// bookkeeping clock, and interrupts taken in the middle of a routine.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/kernel/tests/kernel_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_130531);
V60_EXTERN(sub_1334CF);

namespace {

using guest_test::put16;
using kernel_test::called;
using kernel_test::interrupt_result;

class Interrupts : public kernel_test::KernelTest {
  protected:
    void SetUp() override {
        KernelTest::SetUp();
        open_interrupts();
        // Shadows with a distinct halfword each.
        for (uint32_t i = 0; i < 72; i++) mox_write16(0x20B000 + 2 * i, uint16_t(0x1000 + i));
        for (uint32_t i = 0; i < 40; i++) mox_write16(0x20B100 + 2 * i, uint16_t(0x2000 + i));
        for (uint32_t i = 0; i < 40; i++) mox_write16(0x20B180 + 2 * i, uint16_t(0x3000 + i));
    }
    // Mixer registers 0-39 that hold value base + n, as a bit set.
    static uint64_t mixer_from(uint16_t base) {
        uint64_t set = 0;
        for (uint32_t n = 0; n < 40; n++) set |= uint64_t(mox_board.mixer[n] == base + n) << n;
        return set;
    }
    static uint64_t video_from(uint16_t base) {
        uint64_t set = 0;
        for (uint32_t n = 0; n < 64; n++) set |= uint64_t(mox_read16(0x31FF00 + 2 * n) == base + n) << n;
        return set;
    }
    static uint64_t bits(uint32_t from, uint32_t to) {  // from..to inclusive
        return ((to == 63 ? ~0ull : (1ull << (to + 1)) - 1) & ~((1ull << from) - 1));
    }

    // A colour-offset fade in progress towards level 0x7F, with no colour
    // offset channels. Its level and step are bytes 2 and 3 of the request
    // word at 0x20AC08: a step that does not reach 0x7F keeps the fade on.
    static void run_fade() {
        mox_write8(0x20AC0D, 6);  // fade_command: go on
        mox_write8(0x20AC0C, 0x7F);
        mox_write8(0x20AC0E, 0);
    }

    // A palette list at PALETTE_LIST in the program image: two entries
    // (source offset from 0x15CEAA, destination offset from 0x600000,
    // repeat), the first of 16 colours into two 32-byte blocks at 0x600100,
    // the second of the next 16 into one at 0x600400.
    static constexpr uint32_t PALETTE_LIST = 0x15A000;
    static uint16_t list_colour(uint32_t k) { return uint16_t(0x0C63 + 0x0101 * k); }
    static void put_palette_list() {
        const uint16_t list[] = {12, 0x0000, 0x0100, 2, 0x0020, 0x0400, 1};
        for (uint32_t i = 0; i < 7; i++) put16(PALETTE_LIST + 2 * i, list[i]);
        for (uint32_t k = 0; k < 32; k++) put16(0x15CEAA + 2 * k, list_colour(k));
    }
    // Uploaded: the list's colours are where it puts them; else those places hold 0.
    static bool palette_list_in_palette(bool uploaded) {
        for (uint32_t k = 0; k < 16; k++) {
            const uint16_t want[3] = {list_colour(k), list_colour(k), list_colour(16 + k)};
            const uint32_t at[3] = {0x600100 + 2 * k, 0x600120 + 2 * k, 0x600400 + 2 * k};
            for (int n = 0; n < 3; n++)
                if (mox_read16(at[n]) != (uploaded ? want[n] : 0)) return false;
        }
        return true;
    }
};

TEST_F(Interrupts, CommitCopiesByRequestBits) {
    struct row {
        const char *what;
        uint32_t request;
        uint32_t request_after;
        uint64_t mixer_shadow, mixer_alternate, video;  // registers that received the copy
        bool fade_step;
    };
    // The fade step moves the fade's level (byte 2 of the word) on by its
    // step (byte 3), and sets the high byte of the offset select (mixer
    // register 31) in the shadow to 0xC0 before registers 31-37 are copied:
    // register 31 holds 0xC01F then, 32-37 their shadow's value.
    const uint64_t parts = bits(8, 23) | bits(32, 39);
    const row cases[] = {
        {"frame ready alone", 0x001, 0x000, 0, 0, parts, false},
        {"whole video shadow", 0x005, 0x000, 0, 0, bits(0, 63), false},
        {"fade running", 0x03100009, 0x03130008, bits(32, 37), 0, parts, true},
        {"mixer shadow", 0x201, 0x000, bits(0, 30) | bits(38, 39), 0, parts, false},
        {"alternate set", 0x401, 0x000, 0, bits(0, 30) | bits(38, 39), parts, false},
        {"all of them", 0x0310060D, 0x03130008, bits(32, 37), bits(0, 30) | bits(38, 39), bits(0, 63), true},
        {"no frame: nothing committed", 0x60C, 0x60C, 0, 0, 0, false},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        run_fade();
        mox_write32(0x20AC08, c.request | 0x80);  // bit 7 is not the commit's
        const uint16_t register31 = mox_board.mixer[31];
        const interrupt_result run = interrupt(0);
        EXPECT_TRUE(run.balanced());
        EXPECT_EQ(mox_read32(0x20AC08), c.request_after | 0x80);
        EXPECT_EQ(mixer_from(0x2000), c.mixer_shadow);
        EXPECT_EQ(mixer_from(0x3000), c.mixer_alternate);
        EXPECT_EQ(video_from(0x1000), c.video);
        if (c.mixer_alternate) {  // the shadow took the set too
            EXPECT_EQ(mox_read16(0x20B100), 0x3000u);
        }
        EXPECT_EQ(mox_board.mixer[31], c.fade_step ? 0xC01Fu : register31);
        EXPECT_EQ(mox_read16(0x20AC20), 1u);   // vblank_counter
        EXPECT_EQ(mox_board.int_control[7] & 1, 0);  // acknowledged
    }
}

TEST_F(Interrupts, PerFrameWorkWithAndWithoutAFrame) {
    struct row {
        const char *what;
        uint32_t request;
        uint8_t test_mode;
        bool animation_uploaded;
        bool outputs_written;
    };
    const row cases[] = {
        {"game frame", 0x01, 0, true, true},
        {"no frame ready", 0x00, 0, false, false},
        {"test mode", 0x01, 0xFF, false, false},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        kernel_test::put_animation_colours();
        kernel_test::run_palette_animation(9);
        mox_write32(0x20AC08, c.request);
        mox_write8(0x20B1D0, c.test_mode);
        mox_write8(0x20ACA7, 0x5A);  // output_latch_shadow
        mox_write8(0x20AC3F, 0x86);  // io_control_shadow: picture on, sound CPU running
        mox_write8(0x20AC3E, 0x03);  // player_output_bits: both coin meters
        mox_write8(0x20AD1B, 1);     // save the palette
        mox_board.palette[5] = 0x1234;
        mox_write8(0x20AC3C, 1);     // one palette slot upload queued
        mox_write32(0x20AC38, 0x20F8C0);
        mox_write16(0x20F8C0, 3 * 32);  // into slot 3, clear of the saved entry 5
        mox_write32(0x20B380, 0x42370200);  // two codes queued: 0x37 then 0x42
        mox_write16(0x20AC20, 0xFFFF);
        const interrupt_result run = interrupt(0);
        EXPECT_TRUE(run.balanced());
        // The palette animation upload: the block's colours, its timer down by 1.
        EXPECT_EQ(kernel_test::animation_uploaded(), c.animation_uploaded);
        EXPECT_EQ(mox_read8(kernel_test::ANIMATION_TIMER), c.animation_uploaded ? 8u : 9u);
        EXPECT_EQ(mox_board.io_latches[7], c.outputs_written ? 0x5A : 0);
        EXPECT_EQ(mox_board.io_control, c.outputs_written ? 0x86 : 0);
        EXPECT_EQ(mox_board.io_latches[3], c.test_mode ? 0 : 0x03);
        EXPECT_EQ(mox_read16(0x20E00A), c.outputs_written ? 0x1234u : 0u);
        EXPECT_EQ(mox_read8(0x20AC3C), c.outputs_written ? 0u : 1u);
        // One sound code every vertical blank, the counter moves on.
        EXPECT_EQ(mox_board.shared_ram[0], 0x37);
        EXPECT_EQ(mox_read8(0x20B380), 1u);
        EXPECT_EQ(mox_read16(0x20AC20), 0u);
    }
}

TEST_F(Interrupts, PaletteListRequest) {
    // None, the single colour, or the list at the request's address.
    struct row {
        uint32_t request, request_after;
        bool uploaded;
    };
    for (const row &c : {row{0, 0, false}, row{0xFFFFFFFF, 0xFFFFFFFF, false}, row{PALETTE_LIST, 0, true}}) {
        SCOPED_TRACE(c.request);
        SetUp();
        put_palette_list();
        mox_write32(0x20AC08, 1);
        mox_write32(0x20ACB4, c.request);
        mox_write8(0x20AD48, 7);
        mox_write8(0x20B1D0, 0xFF);  // test mode: only the commit's own copies
        EXPECT_TRUE(interrupt(0).balanced());
        EXPECT_EQ(mox_read32(0x20ACB4), c.request_after);
        EXPECT_TRUE(palette_list_in_palette(c.uploaded));
        EXPECT_EQ(mox_read16(0x608800 + 2 * 7) == 0x722F, c.request == 0xFFFFFFFF);
    }
}

TEST_F(Interrupts, SpriteListJumpEntry) {
    for (const auto &[list, entry] : {std::pair{0x400020u, 0xA002u}, std::pair{0x408020u, 0xA802u}}) {
        SCOPED_TRACE(list);
        SetUp();
        mox_write32(0x20AC10, list);
        mox_write32(0x20AC08, 0x11);
        EXPECT_TRUE(interrupt(0).balanced());
        EXPECT_EQ(mox_read16(0x400010), entry);
        EXPECT_EQ(mox_read32(0x20AC08), 0u);
    }
}

TEST_F(Interrupts, PaletteSlotUploadsWrapTheRing) {
    // Two entries, the first in the ring's last place.
    mox_write32(0x20AC38, 0x20F9BC);
    mox_write8(0x20AC3C, 2);
    mox_write16(0x20F9BC, 3 * 32);  // slot 3 from palette 5
    mox_write16(0x20F9BE, 5 * 32);
    mox_write16(0x20F8C0, 9 * 32);  // slot 9 from palette 1
    mox_write16(0x20F8C2, 1 * 32);
    for (uint32_t i = 0; i < 16 * 8; i++) put16(0x157B8C + 2 * i, uint16_t(0x4000 + i));
    mox_write32(0x20AC08, 1);
    EXPECT_TRUE(interrupt(0).balanced());
    // Compared in the alternate view the uploads wrote.
    for (uint32_t k = 0; k < 16; k++) {
        EXPECT_EQ(mox_read16(0x608000 + 3 * 32 + 2 * k), 0x4000 + 5 * 16 + k);
        EXPECT_EQ(mox_read16(0x608000 + 9 * 32 + 2 * k), 0x4000 + 1 * 16 + k);
    }
    EXPECT_EQ(mox_read32(0x20AC38), 0x20F8C4u);
    EXPECT_EQ(mox_read8(0x20AC3C), 0u);
}

TEST_F(Interrupts, PaletteBufferRestoresTheUpperEntries) {
    for (uint32_t i = 0; i < 1024; i++) mox_write16(0x20E000 + 2 * i, uint16_t(i | 0x4000));
    mox_write8(0x20AD1B, 2);
    mox_write32(0x20AC08, 1);
    EXPECT_TRUE(interrupt(0).balanced());
    EXPECT_EQ(mox_board.palette[1024], 0x4000);
    EXPECT_EQ(mox_board.palette[2047], 0x4000 | 1023);
    EXPECT_EQ(mox_board.palette[1023], 0);
}

TEST_F(Interrupts, AcknowledgeOnlyHandlersClearTheirOwnBit) {
    for (unsigned source : {1u, 2u}) {
        SCOPED_TRACE(source);
        SetUp();
        mox_write8(0xD00007, 0x00);
        const uint32_t r0 = cpu.r[0] = 0x1234;
        const interrupt_result run = interrupt(source);
        EXPECT_TRUE(run.balanced());
        EXPECT_EQ(run.ticks, 2u);
        EXPECT_EQ(mox_board.int_control[7], 0);
        EXPECT_EQ(cpu.r[0], r0);
        EXPECT_EQ(called(), std::vector<uint32_t>{});
    }
}

TEST_F(Interrupts, TimerZeroCountsAndRestarts) {
    const interrupt_result run = interrupt(3);
    EXPECT_TRUE(run.balanced());
    EXPECT_EQ(mox_read32(0x20AC24), 1u);
    // Restarted with 50 at the handler's second instruction: 102,400 clocks.
    EXPECT_EQ(mox_board.timer_deadline[0], 2 * 8 + 102400u);
    EXPECT_EQ(mox_board.int_control[7] & 8, 0);
}

TEST_F(Interrupts, TimerOneMovesTheUptimeClockEveryFourthTime) {
    struct row {
        const char *what;
        uint8_t s, m, h;
        uint16_t days;
        uint8_t s_after, m_after, h_after;
        uint16_t days_after;
    };
    const row cases[] = {
        {"a second", 10, 5, 1, 7, 11, 5, 1, 7},
        {"a minute", 59, 5, 1, 7, 0, 6, 1, 7},
        {"an hour", 59, 59, 1, 7, 0, 0, 2, 7},
        {"a day", 59, 59, 23, 0x01FF, 0, 0, 0, 0x0200},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        mox_write8(0x701F10, c.s);
        mox_write8(0x701F11, c.m);
        mox_write8(0x701F12, c.h);
        mox_write16(0x701F13, c.days);
        for (int n = 0; n < 4; n++) {
            cpu.r[3] = 0xC0FFEE00 + n;
            EXPECT_TRUE(interrupt(4).balanced());
            EXPECT_EQ(cpu.r[3], 0xC0FFEE00u + n);  // r0-r3 saved around the clock work
            EXPECT_EQ(mox_read8(0x701F10), n < 3 ? c.s : c.s_after);
        }
        EXPECT_EQ(mox_read8(0x701F11), c.m_after);
        EXPECT_EQ(mox_read8(0x701F12), c.h_after);
        EXPECT_EQ(mox_read16(0x701F13), c.days_after);
        EXPECT_EQ(mox_read8(0x20AC28), 0u);
        // Committed: the checksum matches the block and the mirror holds it.
        cpu.r[2] = 0x701F02;
        call(sub_1334CF);
        EXPECT_EQ(mox_read16(0x701F00), uint16_t(cpu.r[0]));
        EXPECT_EQ(mox_read8(0x701F7E + 0x0E), mox_read8(0x701F10));
        // Restarted with 3046 counts each time.
        EXPECT_GT(mox_board.timer_deadline[1], mox_board.clock + 4000000);
    }
}

TEST_F(Interrupts, TimerOneClockStandsStillInTestMode) {
    mox_write8(0x20B1D0, 0xFF);
    for (int n = 0; n < 8; n++) EXPECT_TRUE(interrupt(4).balanced());
    EXPECT_EQ(mox_read8(0x701F10), 0u);
    EXPECT_EQ(mox_read8(0x20AC28), 0u);
}

// The board's full-decoder accesses while a test takes an interrupt.
guest_test::bus_log recorded;
void record(mox_bus_access access) { recorded.push_back(access); }

TEST_F(Interrupts, HandlersKeepEveryRegisterAndTheFlags) {
    for (unsigned source = 0; source < 5; source++) {
        SCOPED_TRACE(source);
        SetUp();
        mox_write32(0x20AC08, 0x61D);      // a commit with every copy and the fade step
        run_fade();
        put_palette_list();                // a palette list for the upload
        mox_write32(0x20ACB4, PALETTE_LIST);
        kernel_test::put_animation_colours();  // a palette animation upload
        kernel_test::run_palette_animation(9);
        mox_write8(0x20AC3C, 1);           // one palette slot upload
        mox_write32(0x20AC38, 0x20F8C0);
        mox_write8(0x20AC28, 3);           // the fourth timer-1 interrupt moves the clock
        fill_canaries();
        cpu.z = 1;
        cpu.cy = 1;
        uint32_t before[31];
        std::copy(cpu.r, cpu.r + 31, before);
        EXPECT_TRUE(interrupt(source).balanced());
        guest_test::registers changed;
        for (unsigned n = 0; n < 31; n++)
            if (cpu.r[n] != before[n]) changed.push_back(n);
        EXPECT_EQ(changed, guest_test::registers{});
        EXPECT_EQ(guest_test::flags(), "Z CY");
    }
}

TEST_F(Interrupts, CommitClearsOnlyItsBitsOfTheRequestWord) {
    // Bits 0, 2, 4, 9 and 10 are cleared by the commit that acts on them;
    // bit 3 waits for the fade step, and every other bit of the word stays,
    // but for byte 2, the fade's level, which the fade step that bit 3 runs
    // moves on by byte 3, its step: 0xFF + 0xFF in 7 bits, 0x7E.
    for (const auto &[before, after] : {std::pair{0xFFFFFFFFu, 0xFF7EF9EAu}, std::pair{0xFFFFFFFEu, 0xFFFFFFFEu},
                                        std::pair{0x5A5A0615u, 0x5A5A0000u}}) {
        SCOPED_TRACE(before);
        SetUp();
        run_fade();
        mox_write32(0x20AC08, before);
        EXPECT_TRUE(interrupt(0).balanced());
        EXPECT_EQ(mox_read32(0x20AC08), after);
    }
}

TEST_F(Interrupts, CommitCopiesAreAscendingHalfwordWrites) {
    struct row {
        const char *what;
        uint32_t request;
        guest_test::bus_log writes;  // to the mixer and the video registers, in order
    };
    const auto copy = [](guest_test::bus_log &log, uint32_t to, uint16_t first, uint32_t count) {
        for (uint32_t i = 0; i < count; i++) log.push_back({'w', 16, to + 2 * i, uint32_t(first + i)});
    };
    row parts{"the video register parts", 0x001, {}};
    copy(parts.writes, 0x31FF10, 0x1008, 16);
    copy(parts.writes, 0x31FF40, 0x1020, 8);
    row all{"mixer shadow, alternate set and the whole video shadow", 0x605, {}};
    copy(all.writes, 0x610000, 0x2000, 31);
    copy(all.writes, 0x61004C, 0x2026, 2);
    copy(all.writes, 0x610000, 0x3000, 31);
    copy(all.writes, 0x61004C, 0x3026, 2);
    copy(all.writes, 0x31FF00, 0x1000, 72);
    for (const row &c : {parts, all}) {
        SCOPED_TRACE(c.what);
        SetUp();
        mox_write8(0x20B1D0, 0xFF);  // test mode: the commit's own copies only
        mox_write32(0x20AC08, c.request);
        recorded.clear();
        mox_bus_probe = record;
        EXPECT_TRUE(interrupt(0).balanced());
        mox_bus_probe = nullptr;
        guest_test::bus_log writes;
        for (const mox_bus_access &a : recorded)
            if (a.kind == 'w' && ((a.address & 0xFFFF80) == 0x610000 || (a.address & 0xFFFF00) == 0x31FF00))
                writes.push_back(a);
        EXPECT_EQ(writes, c.writes);
    }
}

// Runs the zero fill of 0x100 blocks with interrupts on while the vertical
// blank (or a timer) falls due, all registers set to distinct values.
TEST_F(Interrupts, AnInterruptInTheMiddleOfARoutineKeepsItsRegisters) {
    struct row {
        const char *what;
        unsigned source;
        uint16_t vblanks;
        uint8_t seconds;
    };
    for (const row &c : {row{"vertical blank", 0, 1, 0}, row{"timer 1 clock", 4, 0, 1}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        mox_write8(0xD00006, uint8_t(~(1u << c.source)));  // only this source
        if (c.source == 4) {
            mox_write8(0x20AC28, 3);         // the fourth timer-1 interrupt
            mox_write16(0xD0000A, 1);        // fires 1320 clocks from now
        } else {
            mox_advance_to(229528 - 4000);   // the blank falls inside the fill
        }
        uint32_t before[31];
        for (unsigned n = 0; n < 31; n++) before[n] = cpu.r[n] = n == 25 ? 0x208000 : n == 19 ? 0x202000 : 0x11111111u * (n % 15 + 1);
        cpu.r[9] = 0x100;
        cpu.psw |= V60_PSW_INTERRUPT_ENABLE;
        cpu.z = 1;
        cpu.cy = 1;
        const uint64_t start = mox_board.clock;
        const auto run = call(sub_130531);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(cpu.interrupts, 1u);
        EXPECT_EQ(mox_read16(0x20AC20), c.vblanks);
        EXPECT_EQ(mox_read8(0x701F10), c.seconds);
        // The fill's own results; every other register as it was.
        EXPECT_EQ(cpu.r[19], 0x202000u + 0x1000);
        EXPECT_EQ(cpu.r[9], 0u);
        EXPECT_EQ(cpu.r[8], 0u);
        for (unsigned n = 0; n < 31; n++)
            if (n != 8 && n != 9 && n != 19) {
                EXPECT_EQ(cpu.r[n], before[n]) << "r" << n;
            }
        EXPECT_EQ(cpu.privileged[0], 0x210000u);  // the interrupt stack balanced too
        // The fill itself: 6 instructions a block, 2 more; the handler's ticks on top.
        EXPECT_GT(run.ticks, 2u + 6 * 0x100);
        EXPECT_LT(start, mox_board.clock);
    }
}

}  // namespace
