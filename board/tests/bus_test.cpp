// The guest bus: regions, byte lanes, unaligned splits, the palette views and
// mirror, the random-number area and the unmapped-access counters.
#include <unistd.h>

#include <string>

#include "board_fixture.h"

using namespace board_test;

namespace {

// Drives the guest bus through the public read and write functions and checks the board state
// behind it, or the other way round. The tests cover lanes, repeats, side effects and counters,
// with expected values mostly worked out by hand. The last one has Python compute the state hash a
// second time. Every test starts from the power-on state set by the fixture.
class Bus : public BoardTest {};

// A second copy of the generator, so the tests predict its output without calling the board's own
// step.
uint32_t lcg(uint32_t x) { return x * 1664525u + 1013904223u; }
uint16_t rng_out(uint32_t s) { return uint16_t(s ^ (s >> 15)); }

TEST_F(Bus, PowerOnValues) {
    EXPECT_EQ(mox_read8(0xC00000), 0xFF);
    EXPECT_EQ(mox_read8(0xC00002), 0xFF);
    EXPECT_EQ(mox_read8(0xC00004), 0xFF);
    EXPECT_EQ(mox_read8(0xC00008), 0xFF);
    for (uint16_t w : mox_board.eeprom) EXPECT_EQ(w, 0xFFFF);
    EXPECT_EQ(mox_read16(0x31FF00), 0x8000);
    for (unsigned r = 0; r < 64; r++) EXPECT_EQ(mox_read16(0x610000 + 2 * r), 0xFFFF);
    const uint32_t x = lcg(0x9D14ABD7);
    // The byte read takes the low lane of the first value after the seed, so exactly one step is
    // expected.
    EXPECT_EQ(mox_read8(0xD80000), uint8_t(rng_out(x)));
    EXPECT_EQ(mox_board.sprite_status, 1);
    EXPECT_EQ(mox_board.analog[2], 0x80);
    EXPECT_EQ(mox_board.pcm_ram[0x1234], 0xFF);
}

TEST_F(Bus, InitKeepsHooksAndResetsState) {
    install_recorder();
    mox_board.sound_rom = program_image().data();
    mox_board.eeprom_fast_write = 1;
    // Moves the board away from its start, so the zero clock checked below is the work of
    // mox_init.
    mox_advance_to(300000);
    mox_board.eeprom[3] = 0x1234;
    const auto shown = mox_board.hooks.hook_frame_shown;
    mox_init(program_image().data());
    // The second call in a row shows that what is kept survives repeated power-on, not just the
    // first.
    mox_init(program_image().data());
    EXPECT_EQ(mox_board.hooks.hook_frame_shown, shown);
    EXPECT_NE(mox_board.hooks.hook_time_passes, nullptr);
    EXPECT_NE(mox_board.hooks.hook_log, nullptr);
    EXPECT_EQ(mox_board.sound_rom, program_image().data());
    EXPECT_EQ(mox_board.eeprom_fast_write, 1);
    EXPECT_EQ(mox_board.clock, 0u);
    EXPECT_EQ(mox_board.frame, 0u);
    EXPECT_EQ(mox_board.eeprom[3], 0xFFFF);
    // Every reset ends with the line reported low.
    EXPECT_EQ(events().back(), "0 irq 0");
}

struct lane_case {
    const char *what;
    uint32_t address;
    int width;            // 8, 16 or 32
    uint32_t value;
    uint32_t offset;      // work RAM offset of the first byte touched
    std::vector<uint8_t> bytes;
};

TEST_F(Bus, WorkRamLanesAndSplits) {
    // The row across the repeat must stay last: the checks after the loop read the memory it
    // leaves behind.
    const lane_case cases[] = {
        {"even byte", 0x200010, 8, 0xAB, 0x10, {0xAB}},
        {"odd byte", 0x200011, 8, 0xAB, 0x11, {0xAB}},
        {"even half", 0x200020, 16, 0xABCD, 0x20, {0xCD, 0xAB}},
        {"odd half", 0x200001, 16, 0xABCD, 0x01, {0xCD, 0xAB}},
        {"even word", 0x200040, 32, 0x11223344, 0x40, {0x44, 0x33, 0x22, 0x11}},
        {"half word", 0x200042 + 0x10000 * 3, 32, 0x11223344, 0x42, {0x44, 0x33, 0x22, 0x11}},
        {"odd word", 0x200051, 32, 0x11223344, 0x51, {0x44, 0x33, 0x22, 0x11}},
        {"word across the 64 KB repeat", 0x20FFFE, 32, 0xA1B2C3D4, 0xFFFE, {0xD4, 0xC3}},
    };
    for (const lane_case &c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(mox_board.work_ram, 0, sizeof mox_board.work_ram);
        if (c.width == 8) mox_write8(c.address, uint8_t(c.value));
        if (c.width == 16) mox_write16(c.address, uint16_t(c.value));
        if (c.width == 32) mox_write32(c.address, c.value);
        // The offset wraps at 64 KB, as the repeated RAM does.
        for (size_t i = 0; i < c.bytes.size(); i++)
            EXPECT_EQ(mox_board.work_ram[(c.offset + i) & 0xFFFF], c.bytes[i]) << i;
        // Only the bytes of the access changed.
        unsigned changed = 0;
        // Counting nonzero bytes works because RAM was cleared and no byte of the test values is
        // zero; a stray write of zero would go unseen.
        for (uint8_t v : mox_board.work_ram) changed += v != 0;
        EXPECT_EQ(changed, c.width / 8);
        uint32_t back = c.width == 8 ? mox_read8(c.address) : c.width == 16 ? mox_read16(c.address) : mox_read32(c.address);
        EXPECT_EQ(back, c.value);
    }
    // The word at 0x20FFFE ends at 0x210000: offset 0 of the repeated 64 KB.
    EXPECT_EQ(mox_board.work_ram[0], 0xB2);
    EXPECT_EQ(mox_board.work_ram[1], 0xA1);
    // Sets only the outer bytes of the word, and the mask below leaves the middle two out of the
    // comparison.
    mox_board.work_ram[4] = 1, mox_board.work_ram[7] = 4;
    EXPECT_EQ(mox_read32(0x210004) & 0xFF0000FF, 0x04000001u);
}

TEST_F(Bus, ProgramRomAndMirror) {
    const auto &rom = program_image();
    EXPECT_EQ(mox_read8(0x123457), rom[0x123457]);
    EXPECT_EQ(mox_read16(0x000003), rom[3] | (rom[4] << 8));
    // The top megabyte shows the first one again, so 0xFFFFF0 reads offset 0xFFFF0.
    EXPECT_EQ(mox_read32(0xFFFFF0), uint32_t(rom[0xFFFF0] | rom[0xFFFF1] << 8 | rom[0xFFFF2] << 16 | rom[0xFFFF3] << 24));
    EXPECT_EQ(mox_read8(0xF12345), rom[0x12345]);
    EXPECT_EQ(mox_read8(0x01123457), rom[0x123457]);  // high address bits ignored
    mox_write32(0x000100, 0);
    mox_write8(0xF00100, 0);
    EXPECT_EQ(mox_read8(0x000100), rom[0x100]);
    EXPECT_EQ(mox_board.unmapped_writes, 0u);
}

TEST_F(Bus, SpriteControl) {
    mox_write8(0x500007, 0x55);  // odd byte: lost
    EXPECT_EQ(mox_board.sprite_control[3], 0);
    mox_write8(0x500006, 0x02);
    EXPECT_EQ(mox_board.sprite_control[3], 0x02);
    // The high byte 0xAA sits on the unconnected lane, so only 0x03 arrives.
    mox_write16(0x500004, 0xAA03);
    EXPECT_EQ(mox_board.sprite_control[2], 0x03);
    std::memcpy(mox_board.sprite_latched, "\x03\x03\x07\x02\x01\x03\x03\x03", 8);
    // Register 0 shows sprite_status 1 and not the latched 3; registers 1 and 7 are fixed.
    // Register 2 keeps the low two bits of 7, and register 6 only bit 0 of 3.
    const uint16_t expected[8] = {0xFFFD, 0xFFFD, 0xFFFF, 0xFFFE, 0xFFFD, 0xFFFF, 0xFFFD, 0xFFFC};
    for (unsigned n = 0; n < 8; n++) EXPECT_EQ(mox_read16(0x500000 + 2 * n), expected[n]) << n;
    EXPECT_EQ(mox_read8(0x500001), 0xFF);
}

TEST_F(Bus, PaletteViewsAndMirror) {
    mox_write16(0x600000, 0x001F);
    EXPECT_EQ(mox_read16(0x608000), 0x100F);
    EXPECT_EQ(mox_board.palette[0], 0x001F);
    // Alternate form: every component bit lands in its place.
    mox_write16(0x608002, 0xF123);
    // The nibbles 3, 2 and 1 are doubled and each gains its low bit from the top nibble, giving
    // components 7, 5 and 3, or 0x8CA7 in all.
    EXPECT_EQ(mox_board.palette[1], uint16_t(0x8000 | (0x6 | 1) | ((0x4 | 1) << 5) | ((0x2 | 1) << 10)));
    EXPECT_EQ(mox_read16(0x608002), 0xF123);
    // Byte writes in the alternate view merge into the alternate form.
    mox_write8(0x608003, 0x00);
    EXPECT_EQ(mox_read16(0x608002), 0x0023);
    // The mirror copies into entry XOR 0x2000 while mixer register 39 has bit 7 or 11.
    mox_write16(0x61004E, 0x0000);
    // Entry 5. The mirror had to be switched off first, since the mixer powers on as 0xFFFF with
    // both mirror bits set.
    mox_write16(0x60000A, 0x1234);
    EXPECT_EQ(mox_board.palette[0x2005], 0);
    mox_write16(0x61004E, 0x0080);
    mox_write16(0x60000A, 0x4321);
    EXPECT_EQ(mox_board.palette[0x2005], 0x4321);
    mox_write16(0x61004E, 0x0800);
    // Byte offset 0x400B is the high lane of entry 0x2005, so this checks the mirror from the
    // upper half down to entry 5.
    mox_write8(0x604000 + 11, 0x77);
    EXPECT_EQ(mox_board.palette[0x0005], 0x7721);
    EXPECT_EQ(mox_board.palette[0x2005], 0x7721);
    // Mixer registers repeat every 128 bytes and take lanes.
    mox_write8(0x610081, 0x12);
    // Offset 0x80 wraps to register 0, and the odd address replaces only the high byte of 0xFFFF.
    EXPECT_EQ(mox_board.mixer[0], 0x12FF);
}

TEST_F(Bus, RandomAreaStepsOncePerHalfword) {
    uint32_t s = 0x9D14ABD7;
    s = lcg(s);
    EXPECT_EQ(mox_read16(0xD80000), rng_out(s));
    s = lcg(s);
    const uint16_t first = rng_out(s);
    s = lcg(s);
    const uint16_t second = rng_out(s);
    // The odd halfword takes the high byte of one step and the low byte of the next, so the
    // generator moves twice.
    EXPECT_EQ(mox_read16(0xD80001), uint16_t((first >> 8) | (second & 0xFF) << 8));
    s = lcg(s);
    EXPECT_EQ(mox_read8(0xD80003), uint8_t(rng_out(s) >> 8));
    mox_write16(0xD80000, 0);  // ignored, not counted
    // Matching the predicted state shows that the write did not step the generator either.
    EXPECT_EQ(mox_board.random_state, s);
    EXPECT_EQ(mox_board.unmapped_writes, 0u);
}

TEST_F(Bus, InterruptControllerLanes) {
    mox_write16(0xD00008, 0x0032);
    EXPECT_EQ(mox_board.int_control[8], 0x32);
    // Reset left 0xFF here, so the zero proves that the high lane of the halfword arrived too.
    EXPECT_EQ(mox_board.int_control[9], 0x00);
    mox_write8(0xD00011, 0x44);  // registers repeat every 16 bytes
    // 0xD00011 is the high lane at offset 0x10, which wraps to register 0 and adds one.
    EXPECT_EQ(mox_board.int_control[1], 0x44);
    EXPECT_EQ(mox_read16(0xD00000), 0xFFFF);
}

TEST_F(Bus, IoAreaReadsOnTheLowLane) {
    // Binary 1100 0000: the three reads below shift out 1, 1 and 0, seen in bit 7 of the low byte.
    mox_board.analog[0] = 0xC0;
    mox_write8(0xC00050, 0);
    EXPECT_EQ(mox_read8(0xC00051), 0xFF);  // the high lane, but the converter still shifts
    EXPECT_EQ(mox_board.adc_shift, 0x80);
    EXPECT_EQ(mox_read16(0xC00050), 0xFFFF);
    EXPECT_EQ(mox_read16(0xC00050), 0xFF7F);
}

TEST_F(Bus, UnmappedAccessesCountedAndLogged) {
    mox_board.message_pc = 0x123456;
    for (int i = 0; i < 70; i++) EXPECT_EQ(mox_read16(0xE00000 + 2 * i), 0xFFFF);
    EXPECT_EQ(mox_read32(0x800001), 0xFFFFFFFFu);  // three halfword reads
    // 70 halfword reads plus the three that the odd word at 0x800001 is split into.
    EXPECT_EQ(mox_board.unmapped_reads, 73u);
    mox_write8(0xB00001, 0x5A);
    mox_write16(0xB00004, 0x1234);
    EXPECT_EQ(mox_board.unmapped_writes, 2u);
    // 64 reads reach the log before its limit, and the separate write counter still lets both
    // writes through.
    ASSERT_EQ(log_lines().size(), 66u);
    EXPECT_EQ(log_lines()[0], "unmapped read E00000 at PC 123456");
    // The 64th read is at i = 63, and 2 * 63 is 0x7E.
    EXPECT_EQ(log_lines()[63], "unmapped read E0007E at PC 123456");
    // An odd byte is placed in the high lane, so the log shows the even address, the shifted value
    // and the mask.
    EXPECT_EQ(log_lines()[64], "unmapped write B00000 = 5A00 & FF00 at PC 123456");
    EXPECT_EQ(log_lines()[65], "unmapped write B00004 = 1234 & FFFF at PC 123456");
    // Without a log hook the counting goes on.
    mox_board.hooks.hook_log = nullptr;
    mox_read8(0xE00000);
    EXPECT_EQ(mox_board.unmapped_reads, 74u);
}

TEST_F(Bus, StateHashMatchesAnIndependentFnv) {
    // Lay out a known memory image, write it to a file together with the
    // board's hash, and let Python's FNV-1a over the same bytes agree.
    for (unsigned i = 0; i < sizeof mox_board.work_ram; i++) mox_board.work_ram[i] = uint8_t(i * 13);
    for (unsigned i = 0; i < sizeof mox_board.video_ram; i++) mox_board.video_ram[i] = uint8_t(i >> 3);
    for (unsigned i = 0; i < sizeof mox_board.sprite_ram; i++) mox_board.sprite_ram[i] = uint8_t(i * 5 + 1);
    for (unsigned i = 0; i < 16384; i++) mox_board.palette[i] = uint16_t(i * 977);
    for (unsigned i = 0; i < 64; i++) mox_board.mixer[i] = uint16_t(i * 4099);
    const uint64_t h = mox_state_hash();

    const std::string dir = ::testing::TempDir();
    // The process number keeps test runs in parallel from writing the same file.
    const std::string image = dir + "/state_image_" + std::to_string(getpid()) + ".bin";
    FILE *f = std::fopen(image.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Work RAM is written whole; the script cuts out bytes 0xFE00 to 0xFFFF before hashing.
    std::fwrite(mox_board.work_ram, 1, sizeof mox_board.work_ram, f);
    std::fwrite(mox_board.video_ram, 1, sizeof mox_board.video_ram, f);
    std::fwrite(mox_board.sprite_ram, 1, sizeof mox_board.sprite_ram, f);
    std::fwrite(mox_board.palette, 2, 16384, f);  // host order: little-endian here
    std::fwrite(mox_board.mixer, 2, 64, f);
    std::fclose(f);
    const std::string script = std::string("python3 -c \"import sys\n"
        "d=open(sys.argv[1],'rb').read()\n"
        "d=d[:0xFE00]+d[0x10000:]\n"
        "h=0xcbf29ce484222325\n"
        "for b in d: h=((h^b)*0x100000001b3)&0xFFFFFFFFFFFFFFFF\n"
        "print('%016x'%h)\" ") + image;
    FILE *p = popen(script.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char out[64] = {};
    ASSERT_NE(fgets(out, sizeof out, p), nullptr);
    pclose(p);
    char mine[32];
    // The newline is part of the expected text because print adds one and fgets keeps it.
    std::snprintf(mine, sizeof mine, "%016llx\n", static_cast<unsigned long long>(h));
    EXPECT_STREQ(out, mine);

    // The last 512 bytes of work RAM do not count; palette and mixer do.
    mox_board.work_ram[0xFE00] ^= 1;
    mox_board.work_ram[0xFFFF] ^= 1;
    EXPECT_EQ(mox_state_hash(), h);
    mox_board.palette[16383] ^= 0x8000;
    EXPECT_NE(mox_state_hash(), h);
    // Restores the entry, so the last check depends on the mixer change alone.
    mox_board.palette[16383] ^= 0x8000;
    mox_board.mixer[63] ^= 1;
    EXPECT_NE(mox_state_hash(), h);
}

}  // namespace
