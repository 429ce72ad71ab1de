// Palette uploads: fixed blocks, palette lists, the colour-offset fade and
// palette animation through its start, frames, uploads and end.
#include <cstdint>
#include <vector>

#include "game/display/tests/display_fixture.h"
#include "runtime/kit.h"

// Runs the guest's palette routines on small hand-made tables and checks what reaches palette RAM
// at 0x600000, along with the work RAM that steers the routines. Fixed blocks and palette lists
// are copied whole in one call. The fade keeps its state in work RAM and moves one step a call.
// Palette animation splits the work over two calls: 130900 starts a set, picks the frames and ends
// the set, while 1309AE uploads pending blocks and counts the timers down, so the tests call the
// first before the second.
V60_EXTERN(sub_1307D0);
V60_EXTERN(sub_1307F9);
V60_EXTERN(sub_130833);
V60_EXTERN(sub_130900);
V60_EXTERN(sub_1309AE);

namespace {

using namespace display_test;
using guest_test::put16;
using guest_test::put32;
using guest_test::put8;
using halves = std::vector<uint16_t>;

// Bit 3 (0x08) of the REQUESTS halfword asks for the fade. The fade's bytes follow: the level at
// FADE_LEVEL, the step at +1, the target at +2, the command at +3 and the channel bits at +4.
constexpr uint32_t REQUESTS = 0x20AC08, FADE_LEVEL = 0x20AC0A, FADE_COMMAND = 0x20AC0D;
constexpr uint32_t OFFSETS = 0x20B140;

class PaletteUploads : public guest_test::GuestTest {
  protected:
    void SetUp() override {
        GuestTest::SetUp();
        poke16(0x61004E, 0);  // mixer_control: palette writes not mirrored
    }
    // 16 colours base + i in the program image.
    static void colours(uint32_t at, uint16_t base) {
        // Each colour differs from its neighbours, so a copy that starts at the wrong place or
        // changes the order fails the comparison.
        for (uint32_t i = 0; i < 16; i++) put16(at + 2 * i, uint16_t(base + i));
    }
    static halves block(uint16_t base) {
        halves out;
        for (uint16_t i = 0; i < 16; i++) out.push_back(uint16_t(base + i));
        return out;
    }
};

// A fixed block is a halfword offset into palette RAM, a halfword byte count and then the bytes.
// One call copies both blocks.
TEST_F(PaletteUploads, FixedBlocksCopyTheirBytes) {
    put16(0x1578E0, 0x0010);
    put16(0x1578E2, 5);
    for (uint32_t i = 0; i < 5; i++) put8(0x1578E4 + i, uint8_t(0xA0 + i));
    put16(0x157B44, 0x0201);  // an odd offset: bytes reach the addressed byte
    put16(0x157B46, 3);
    for (uint32_t i = 0; i < 3; i++) put8(0x157B48 + i, uint8_t(0xB0 + i));
    ASSERT_TRUE(call(sub_1307D0).returned());
    for (uint32_t i = 0; i < 5; i++) EXPECT_EQ(peek8(0x600010 + i), 0xA0 + i);
    // The byte after the fifth stays 0, so the count is exact. At 0x600200, the odd start must
    // leave the other half of its halfword alone.
    EXPECT_EQ(peek8(0x600015), 0);
    EXPECT_EQ(peek8(0x600200), 0);
    for (uint32_t i = 0; i < 3; i++) EXPECT_EQ(peek8(0x600201 + i), 0xB0 + i);
}

// A list is a byte length, which leaves out the length halfword itself, then six-byte entries:
// colour offset from 0x15CEAA, palette offset and repeat count.
TEST_F(PaletteUploads, PaletteListsCopyTheirEntriesRepeatTimes) {
    const uint32_t list = 0x120000;
    // Both lengths hold two whole entries: 12 / 6 = 2, and the odd byte of 13 starts no third one.
    for (uint16_t length : {12, 13}) {
        SCOPED_TRACE(length);
        SetUp();
        colours(0x15CEAA, 0x100);
        colours(0x15CEAA + 0x20, 0x200);
        colours(0x15CEAA + 0x40, 0x300);
        put16(list, length);
        put16(list + 2, 0x0000), put16(list + 4, 0x0040), put16(list + 6, 1);
        put16(list + 8, 0x0020), put16(list + 10, 0x0100), put16(list + 12, 3);
        put16(list + 14, 0x0040), put16(list + 16, 0x0400), put16(list + 18, 1);
        cpu.r[19] = list;
        ASSERT_TRUE(call(sub_1307F9).returned());
        EXPECT_EQ(halfwords(0x600040, 16), block(0x100));
        // Repeats go to consecutive 32-byte blocks, here 0x600100, 0x600120 and 0x600140, so
        // 0x600160 must stay 0.
        for (uint32_t k = 0; k < 3; k++) EXPECT_EQ(halfwords(0x600100 + 32 * k, 16), block(0x200));
        EXPECT_EQ(peek16(0x600160), 0);
        EXPECT_EQ(peek16(0x600400), 0);  // the third entry is not in the list
    }
}

// The offset written is half the level: after call k the level is 4k and the offset 2k. The eighth
// call reaches 32, the target, and clears request bit 3, turning 0x09 into 0x01 with bit 0 kept.
TEST_F(PaletteUploads, FadeStepsToItsTarget) {
    put32(0x1308E8 + 4 * 2, 0x40200400);  // command 2: level 0, step 4, target 32, channels 0x40
    poke8(FADE_COMMAND, 2);
    poke16(REQUESTS, 0x09);
    poke16(OFFSETS + 2, 0x1111);
    poke16(OFFSETS + 4, 0x2222);
    for (uint16_t k = 1; k <= 8; k++) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(call(sub_130833).returned());
        EXPECT_EQ(peek16(OFFSETS), 2 * k);
        EXPECT_EQ(peek16(OFFSETS + 2), 0x1111);
        EXPECT_EQ(peek16(OFFSETS + 4), 0x2222);
        // The first call loads the table entry and leaves command 6, which continues the fade
        // without loading again.
        EXPECT_EQ(peek8(FADE_COMMAND), 6);
        EXPECT_EQ(peek8(0x20B13F), 0xC0);
        EXPECT_EQ(peek16(REQUESTS), k < 8 ? 0x09 : 0x01);  // the fade bytes share its high half
    }
}

TEST_F(PaletteUploads, FadeChannelsFillTheFirstShadows) {
    struct row {
        uint8_t command, channels;
        uint32_t filled;
    };
    // The number of bits set among the top three decides how many offsets are filled, counted from
    // the first: 0xA0 fills two, and 0x20 fills the first, not the third. The low five bits of
    // 0x1F fill none.
    const row cases[] = {{1, 0x40, 1}, {3, 0xA0, 2}, {5, 0xE0, 3}, {7, 0x20, 1}, {4, 0x1F, 0}};
    for (const row &c : cases) {
        SCOPED_TRACE(int(c.command));
        SetUp();
        const uint32_t entry = c.command == 7 ? 0 : c.command;  // command 7 loads entry 0
        // Level 0 with step 0x0A gives level 10 after one call, hence the offset 5.
        put32(0x1308E8 + 4 * entry, uint32_t(c.channels) << 24 | 0x7F0A00);
        poke8(FADE_COMMAND, c.command);
        for (uint32_t i = 0; i < 3; i++) poke16(OFFSETS + 2 * i, 0x3333);
        ASSERT_TRUE(call(sub_130833).returned());
        for (uint32_t i = 0; i < 3; i++) EXPECT_EQ(peek16(OFFSETS + 2 * i), i < c.filled ? 5 : 0x3333) << i;
    }
}

// 0x7C + 8 = 0x84, kept to seven bits, is 4, so the offset is 2. That is not the target 0x50, and
// request bit 3 stays set.
TEST_F(PaletteUploads, ARunningFadeWrapsWithinSevenBits) {
    poke8(FADE_COMMAND, 6);
    poke8(FADE_LEVEL, 0x7C);
    poke8(FADE_LEVEL + 1, 8);
    poke8(FADE_LEVEL + 2, 0x50);
    poke8(FADE_LEVEL + 4, 0x80);
    poke16(REQUESTS, 0x08);
    ASSERT_TRUE(call(sub_130833).returned());
    EXPECT_EQ(peek8(FADE_LEVEL), 0x04);
    EXPECT_EQ(peek16(OFFSETS), 2);
    EXPECT_EQ(peek16(REQUESTS), 0x08);
}

// Command slots are three bytes apart from 0x13083B, so command 8 jumps to 0x13083B + 24 =
// 0x130853, just past the last slot.
TEST_F(PaletteUploads, FadeCommandsAboveSevenEndTheRun) {
    poke8(FADE_COMMAND, 8);
    const auto result = guest_test::fatal_run([&] { call(sub_130833); });
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_EQ(result.error_output, "Jump from 130838 to 130853 has no translated target (frame 0)\n");
}

// Palette RAM is written at the copies' widths, in order: the fixed blocks
// byte by byte, palette lists and animated blocks a halfword at a time.
TEST_F(PaletteUploads, PaletteWritesGoByteOrHalfwordInOrder) {
    // Builds the expected log of consecutive writes; the address advances by width / 8 bytes a
    // value.
    const auto writes = [](uint32_t at, unsigned width, const std::vector<uint32_t> &values) {
        guest_test::bus_log out;
        for (uint32_t i = 0; i < values.size(); i++) out.push_back({'w', width, at + width / 8 * i, values[i]});
        return out;
    };
    put16(0x1578E0, 0x0010);
    put16(0x1578E2, 3);
    for (uint32_t i = 0; i < 3; i++) put8(0x1578E4 + i, uint8_t(0xA0 + i));
    put16(0x157B44, 0x0021);
    put16(0x157B46, 1);
    put8(0x157B48, 0xB0);
    ASSERT_TRUE(call(sub_1307D0).returned());
    guest_test::bus_log want = writes(0x600010, 8, {0xA0, 0xA1, 0xA2});
    want.push_back({'w', 8, 0x600021, 0xB0});
    EXPECT_EQ(bus_accesses(), want);

    colours(0x15CEAA + 0x20, 0x200);
    put16(0x120000, 6);
    put16(0x120002, 0x0020), put16(0x120004, 0x0100), put16(0x120006, 1);
    cpu.r[19] = 0x120000;
    ASSERT_TRUE(call(sub_1307F9).returned());
    std::vector<uint32_t> values;
    for (uint32_t i = 0; i < 16; i++) values.push_back(0x200 + i);
    EXPECT_EQ(bus_accesses(), writes(0x600100, 16, values));
}

// The command slots are part of the fade step, not entries of their own:
// only the step is a row of the dispatch table.
TEST_F(PaletteUploads, FadeCommandSlotsAreNoEntries) {
    EXPECT_NE(v60_find_code(0x130833), nullptr);
    for (uint32_t command = 0; command < 8; command++)
        EXPECT_EQ(v60_find_code(0x13083B + 3 * command), nullptr) << command;
}

// ---- palette animation: set 0 with two records, set 1 after it

class PaletteAnimation : public PaletteUploads {
  protected:
    // The halfword just before the first record holds the set's record count, so R1 - 2 must stay
    // free for it.
    static constexpr uint32_t R1 = 0x171002, R2 = 0x171100;
    void SetUp() override {
        PaletteUploads::SetUp();
        put16(0x17095C, 0x0100);  // set 0: threshold, first record
        put32(0x17095E, R1);
        put16(R1 - 2, 2);         // two records
        record(R1, 0x0020, 2, {1, 2}, R2, 0x400);
        record(R2, 0x0200, 1, {3}, 0x172000, 0x500);
        // One below the threshold 0x0100, so no set starts until a test moves the camera.
        poke16(0x20AE02, 0x00FF);
    }
    // A record has an eight-byte head (destination, repeat, frame count, pointer), then 34 bytes a
    // frame: a duration halfword and 16 colours.
    static void record(uint32_t at, uint16_t destination, uint8_t repeat, std::vector<uint16_t> durations,
                       uint32_t next, uint16_t base) {
        put16(at, destination);
        put8(at + 2, repeat);
        put8(at + 3, uint8_t(durations.size()));
        // The pointer leads past the next record's head to its first frame.
        put32(at + 4, next + 8);
        for (uint32_t k = 0; k < durations.size(); k++) {
            // The 0x77 in the high byte must be ignored; the timers checked later hold the low
            // byte alone.
            put16(at + 8 + 34 * k, uint16_t(0x7700 | durations[k]));
            colours(at + 10 + 34 * k, uint16_t(base + 0x10 * k));
        }
    }
    static halves block_entry(uint32_t i) { return halfwords(0x20BC04 + 12 * i, 6); }
    void step() { ASSERT_TRUE(call(sub_130900).returned()); }
    void commit() { ASSERT_TRUE(call(sub_1309AE).returned()); }
};

// With no set running, the upload call must leave RAM unchanged too.
TEST_F(PaletteAnimation, WaitsForItsThreshold) {
    step();
    EXPECT_EQ(peek8(0x20BC01), 0);
    commit();
    EXPECT_EQ(ram_changes(), guest_test::changes{});
}

// Block 0 has frames of 1 and 2 ticks, block 1 a single frame of 3, so both timers run out after
// the third commit and the next step ends the set.
TEST_F(PaletteAnimation, RunsItsFramesAndHandsOver) {
    poke16(0x20AE02, 0x0100);
    step();
    EXPECT_EQ(peek8(0x20BC01), 0xFF);
    EXPECT_EQ(peek16(0x20BC02), 2);
    // timer | frames << 8, next | uploaded << 8, colours, destination, repeat
    EXPECT_EQ(block_entry(0), (halves{0x0201, 0x0001, uint16_t(R1 + 10), uint16_t((R1 + 10) >> 16), 0x20, 2}));
    EXPECT_EQ(block_entry(1), (halves{0x0103, 0x0001, uint16_t(R2 + 10), uint16_t((R2 + 10) >> 16), 0x200, 1}));

    commit();  // both uploaded, block 0 twice; timers 0 and 2
    EXPECT_EQ(halfwords(0x60A020, 16), block(0x400));
    EXPECT_EQ(halfwords(0x60A040, 16), block(0x400));
    EXPECT_EQ(halfwords(0x60A200, 16), block(0x500));
    EXPECT_EQ(peek8(0x20BC04), 0);
    EXPECT_EQ(peek8(0x20BC04 + 3), 1);
    EXPECT_EQ(peek8(0x20BC10), 2);

    // Only a timer at 0 moves its block on. The new frame loads timer 2 and clears the uploaded
    // byte, which makes the next commit copy it.
    step();  // block 0 to its frame 1
    EXPECT_EQ(block_entry(0)[0], 0x0202);
    EXPECT_EQ(block_entry(0)[1], 0x0002);
    commit();
    EXPECT_EQ(halfwords(0x60A020, 16), block(0x410));
    EXPECT_EQ(halfwords(0x60A040, 16), block(0x410));
    poke16(0x60A200, 0x1234);  // block 1 is not uploaded again
    step();
    commit();
    EXPECT_EQ(peek16(0x60A200), 0x1234);
    EXPECT_EQ(peek8(0x20BC01), 0xFF);

    step();  // both on their last frames with timers run out: the set ends
    // The set index moves to 1, and the running flag and block count are cleared, so the commit
    // below uploads nothing.
    EXPECT_EQ(peek8(0x20BC00), 1);
    EXPECT_EQ(peek8(0x20BC01), 0);
    EXPECT_EQ(peek16(0x20BC02), 0);
    commit();
    EXPECT_EQ(peek16(0x60A200), 0x1234);
}

// Block 1 now needs nine commits. After six its timer stands at 3, while block 0 ran out after
// three.
TEST_F(PaletteAnimation, ABlockOnItsLastFrameWaitsForTheOthers) {
    put8(R2 + 8, 9);  // block 1 runs much longer
    poke16(0x20AE02, 0x0100);
    step();
    for (int frame = 0; frame < 6; frame++) {
        commit();
        step();
    }
    EXPECT_EQ(peek8(0x20BC01), 0xFF);  // block 0 is done, block 1 still counts
    // Next frame 2 and uploaded 1: the finished block stays on its last frame and is not queued
    // for another upload.
    EXPECT_EQ(block_entry(0)[1], 0x0102);
    for (int frame = 0; frame < 3; frame++) {
        commit();
        step();
    }
    EXPECT_EQ(peek8(0x20BC01), 0);
    EXPECT_EQ(peek8(0x20BC00), 1);
}

}  // namespace
