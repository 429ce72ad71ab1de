// The PCM track sequencer, PCM channel programming and sample streaming.
#include <utility>
#include <vector>

#include "sound/headless/tests/sequencer_fixture.h"

using namespace sound_test;

namespace {

using PcmSequencer = SequencerTest;

constexpr uint16_t TRACK = 0x7000;

uint8_t command(uint16_t handler) { return synth_pcm_command(handler); }

// The ROM bytes of sample block w (below block 0x800).
const uint8_t *rom_block(const synth_rom &rom, uint32_t w) { return &rom.image[synth_block_offset(w)]; }

TEST_F(PcmSequencer, NoteStartStreamingAndLoopAddress) {
    put(TRACK, {command(0x1168), 1, command(0x1183), 0xC0, command(0x114E), 0x33, 33, 6, command(0x11B8), 0});
    page(0xF3, 0x80, 0x00, TRACK);
    const std::vector<std::string> expected = {
        "",
        // Channel select, key-off, frequency step, start and loop addresses,
        // volume, pan, the first block's bank, channel select, key-on.
        "7=C0 8=FF 2=00 3=08 6=00 5=00 4=00 0=C0 1=33 7=80 7=C0 8=FE ",
        "7=C0 7=80 ",
        "7=C0 7=80 ",
        "7=C0 7=C0 5=00 4=00 ",  // streamed: the loop address
        "7=C0 ",
        "7=C0 ",
        "8=FF 7=C0 8=FF ",  // end of track, then the rest read after it
        "",
    };
    for (size_t t = 0; t < expected.size(); t++) {
        tick();
        EXPECT_EQ(pcm_text(), expected[t]) << "tick " << t + 1;
        uint64_t last = 0;
        for (const chip_write &w : writes()) {
            if (w.kind != 'P') continue;
            if (last) {
                EXPECT_GE(w.time - last, 302u);
            }
            last = w.time;
        }
    }
    // Blocks 0-2 of the sample streamed into channel 0's ring; block 3 not.
    EXPECT_EQ(std::memcmp(mox_board.pcm_ram, rom_block(rom, SYNTH_SAMPLE_BLOCK), 3 * 256), 0);
    EXPECT_EQ(mox_board.pcm_ram[0x300], 0xFF);
    EXPECT_EQ(ram(0xF300), 0);
}

TEST_F(PcmSequencer, RingWrapsPausesThenProgramsTheLoop) {
    // Sample 2: 32 blocks on channel 1, looping at ring block 5, low byte
    // 0x40; its pitch table paces the ring with a pause of 2 ticks.
    const uint16_t w = 0x0500;
    synth_put16(rom, 0x14C9, 0x1620);
    put(0x1620, {w >> 8, w & 0xFF, 0, 0, 5, 0x40, 32, 0x00, 0x18});
    put(0x1800, {0x00, 0x04, 33, 0});
    for (uint32_t b = 0; b < 32; b++)
        for (uint32_t i = 0; i < 256; i++) rom.image[(w + b) * 256 + i] = static_cast<uint8_t>(b + 1);
    put(TRACK, {command(0x1168), 2, 1, 0});
    page(0xF4, 0x80, 0x01, TRACK);
    tick();
    for (int t = 2; t <= 32; t++) tick();  // ring blocks 0-30
    EXPECT_EQ(ram(0xF42A), 0x20);          // channel 1, ring block 0 again
    EXPECT_EQ(ram(0xF417), 2);
    EXPECT_EQ(ram(0xF427), 1);
    for (int b = 0; b < 31; b++) EXPECT_EQ(mox_board.pcm_ram[0x2000 + 256 * b + 17], b + 1) << b;
    EXPECT_EQ(mox_board.pcm_ram[0x2000 + 256 * 31], 0xFF);  // the loop-end block
    tick();
    tick();
    EXPECT_EQ(pcm_text(), "7=C1 ");
    tick();
    EXPECT_EQ(pcm_text(), "7=C1 7=C1 5=25 4=40 ");
}

TEST_F(PcmSequencer, StreamingStepsAndBanks) {
    // Block 0x001F, then 0x0020: port 0xA0 goes from 0 to 1 and the source
    // from window offset 0x1F00 to 0.
    page(0xF5, 0x80, 0x02, TRACK);
    ram(0xF521) = 0x00;
    ram(0xF522) = 0x1F;
    ram(0xF527) = 10;
    z80_write16(0xE030, 0xF500);
    for (uint32_t i = 0; i < 2 * 256; i++) rom.image[0x1F00 + i] = static_cast<uint8_t>(i * 7 + 1);
    sound_1059();
    EXPECT_EQ(mox_board.sound_bank, 0);
    sound_1059();
    EXPECT_EQ(mox_board.sound_bank, 1);
    EXPECT_EQ(std::memcmp(&mox_board.pcm_ram[0x4000], &rom.image[0x1F00], 512), 0);
    EXPECT_EQ(ram(0xF52A), 2);
    // Bit 7 of the sample number selects the upper half of the ROM.
    ram(0xF519) = 0x81;
    sound_1443();
    EXPECT_EQ(mox_board.sound_bank, (1 << 6) | 1);
    // A block count of 0 streams 255 blocks.
    ram(0xF527) = 0;
    sound_1059();
    EXPECT_EQ(ram(0xF527), 0xFF);
}

TEST_F(PcmSequencer, VolumeAtNoteStart) {
    struct volume_case {
        uint8_t page, volume, offset, music_level, expected;
    };
    for (const volume_case c : {volume_case{0xF3, 0xFF, 0, 0, 0xFF}, volume_case{0xF3, 0xFF, 1, 0, 0x00},
                                volume_case{0xF8, 0x20, 0, 0x10, 0x30}, volume_case{0xF3, 0x20, 0, 0x10, 0x20},
                                volume_case{0xF8, 0xF0, 0x05, 0x20, 0x15}}) {
        const uint16_t p = static_cast<uint16_t>(c.page << 8);
        page(c.page, 0x80, 0, TRACK);
        ram(p + 8) = c.volume;
        ram(p + 0x30) = c.offset;
        ram(0xE0F0) = c.music_level;
        z80_write16(0xE030, p);
        writes().clear();
        sound_129B();
        EXPECT_EQ(pcm_text(), "0=" + std::string(1, "0123456789ABCDEF"[c.expected >> 4]) +
                                  "0123456789ABCDEF"[c.expected & 15] + " ")
            << std::hex << int(c.page) << " " << int(c.volume);
    }
}

TEST_F(PcmSequencer, EnvelopeLevels) {
    // Envelopes 3-6: a level; a restart; a hold; a jump by address.
    synth_put16(rom, 0x2899 + 4, 0x2B00);
    put(0x2B00, {0x1F});
    synth_put16(rom, 0x2899 + 6, 0x2B10);
    put(0x2B10, {0x0F, 0x7F});
    synth_put16(rom, 0x2899 + 8, 0x2B20);
    put(0x2B20, {0x0F, 0x80});
    synth_put16(rom, 0x2899 + 10, 0x2B31);
    put(0x2B31, {0x81, 0x34, 0x2B, 0x1F});
    struct envelope_case {
        uint8_t page, envelope, position, volume, pcm_level, expected, position_after;
    };
    for (const envelope_case c : {
             envelope_case{0xF4, 3, 0, 0xFF, 0, 0xFF, 1}, envelope_case{0xF4, 3, 0, 0x7F, 0, 0x7F, 1},
             envelope_case{0xF4, 4, 0, 0x7F, 0, 0x00, 1},   // level 0x0F: 0x7F below the headroom
             envelope_case{0xF4, 4, 1, 0xFF, 0, 0x7F, 1},   // restart
             envelope_case{0xF4, 5, 1, 0xFF, 0, 0x7F, 1},   // hold
             envelope_case{0xF4, 6, 0, 0xFF, 0, 0xFF, 4},   // jump to position 3
             envelope_case{0xF3, 3, 0, 0xFF, 0x10, 0xDF, 1},  // page 0xF3: less twice 0xE0F1
             envelope_case{0xF3, 3, 0, 0xFF, 0x90, 0xDE, 1},  // rotated, not doubled
             envelope_case{0xF3, 3, 0, 0x10, 0x80, 0x0F, 1}, envelope_case{0xF3, 3, 0, 0x10, 0x40, 0x00, 1}}) {
        const uint16_t p = static_cast<uint16_t>(c.page << 8);
        page(c.page, 0x80, 0, TRACK);
        ram(p + 8) = c.volume;
        ram(p + 0x15) = c.position;
        ram(0xE0F1) = c.pcm_level;
        writes().clear();
        sound_11C6(p, c.envelope);
        char want[8];
        std::snprintf(want, sizeof want, "0=%02X ", c.expected);
        EXPECT_EQ(pcm_text(), want) << int(c.envelope) << " " << std::hex << int(c.volume);
        EXPECT_EQ(ram(p + 0x15), c.position_after) << int(c.envelope);
    }
}

// One command run at a due event on page 0xF3 (channel 0): the RAM it
// leaves. A rest of 4 ticks follows each command.
struct pcm_command_case {
    const char *name;
    uint16_t handler;
    uint8_t operand;
    uint8_t page;
    std::vector<std::pair<uint16_t, uint8_t>> before, after;
    int pointer;  // stored data pointer after the tick, from the command
};

TEST_F(PcmSequencer, Commands) {
    const std::vector<pcm_command_case> cases = {
        {"pan", 0x114E, 0x44, 0xF3, {}, {{0xF316, 0x44}}, 4},
        {"sample", 0x1168, 2, 0xF3, {}, {{0xF319, 2}, {0xF300, 0x88}}, 4},
        {"envelope", 0x1174, 3, 0xF3, {}, {{0xF309, 3}}, 4},
        {"fixed level and volume", 0x117C, 0x50, 0xF3, {}, {{0xF332, 0x80}, {0xF308, 0x50}}, 4},
        {"volume", 0x1183, 0x50, 0xF3, {}, {{0xF308, 0x50}, {0xF332, 0}}, 4},
        {"volume offset", 0x118B, 7, 0xF3, {}, {{0xF330, 7}}, 4},
        {"end, second level off", 0x1193, 0, 0xF3, {{0xE0F1, 5}, {0xE080, 9}, {0xE082, 3}},
         {{0xE0F1, 0}, {0xE080, 0}, {0xE082, 0}, {0xF300, 0}}, 4},
        {"end, priorities off", 0x11A7, 0, 0xF3, {{0xE080, 9}, {0xE082, 3}}, {{0xE080, 0}, {0xE082, 0}, {0xF300, 0}}, 4},
        {"end on page 0xF8", 0x11A8, 0, 0xF8, {{0xE087, 6}, {0xE082, 3}}, {{0xE087, 0}, {0xE082, 3}, {0xF800, 0}}, 4},
        {"end, fixed level off", 0x119A, 0, 0xF3, {{0xF332, 0x80}, {0xE0F2, 9}},
         {{0xF332, 0}, {0xE0F2, 0}, {0xF300, 0}}, 4},
        {"end", 0x11B8, 0, 0xF3, {}, {{0xF300, 0}}, 4},
        {"nothing", 0x11C2, 0, 0xF3, {}, {{0xF300, 0x80}}, 4},
        {"queue a code", 0x04FB, 0x95, 0xF3, {}, {{0xE000, 0x95}}, 4},
        {"transpose", 0x05F8, 3, 0xF3, {{0xF305, 2}}, {{0xF305, 5}, {0xF311, 0}}, 4},
        {"wait: the next item a byte later", 0x1156, 9, 0xF3, {}, {{0xF306, 4}}, 5},
    };
    for (const pcm_command_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.handler == 0x1156) put(TRACK, {command(c.handler), c.operand, 0x55, 0, 4});
        else put(TRACK, {command(c.handler), c.operand, 0, 4});
        page(c.page, 0x80, 0, TRACK);
        const uint16_t p = static_cast<uint16_t>(c.page << 8);
        ram(p + 6) = 1;  // the event is due at this tick
        for (const auto &[address, value] : c.before) ram(address) = value;
        tick();
        for (const auto &[address, value] : c.after) EXPECT_EQ(ram(address), value) << std::hex << address;
        EXPECT_EQ(z80_read16(p + 2), TRACK + c.pointer);
        if (c.handler != 0x1156) {
            EXPECT_EQ(ram(p + 6), 4);
        }
    }
}

TEST_F(PcmSequencer, TwoHundredFiftySixCommandsLeaveThePointer) {
    put(TRACK, {command(0x118B), 0});
    for (int i = 1; i < 300; i++) put(TRACK + 2 * i, {command(0x11C2), 0});
    page(0xF3, 0x80, 0, TRACK);
    ram(0xF306) = 1;
    tick();
    EXPECT_EQ(ram(0xF306), 0);
    EXPECT_EQ(z80_read16(0xF302), TRACK);
    ram(0xF330) = 0x55;
    for (int t = 0; t < 255; t++) tick();
    EXPECT_EQ(ram(0xF330), 0x55);
    tick();  // 256 ticks later the same commands run again
    EXPECT_EQ(ram(0xF330), 0);
}

TEST_F(PcmSequencer, TiedNoteAndRest) {
    // A tied note keeps streaming without a restart; a rest keys off and
    // leaves the channel off.
    put(TRACK, {command(0x1168), 1, 33, 2, command(0x05D2), 0, 35, 2, command(0x05C9), 0, 0, 2});
    page(0xF3, 0x80, 0x00, TRACK);
    tick();
    tick();  // note 33 starts
    tick();
    tick();  // tied note 35: frequency only, and the next block
    char tied[32];
    std::snprintf(tied, sizeof tied, "7=C0 2=%02X 3=%02X 7=80 ", synth_pcm_step(35) & 0xFF, synth_pcm_step(35) >> 8);
    EXPECT_EQ(pcm_text(), tied);
    EXPECT_EQ(ram(0xF311), 35);
    tick();
    tick();  // the rest
    EXPECT_EQ(pcm_text(), "7=C0 8=FF ");
    EXPECT_EQ(ram(0xE060) & 1, 1);
}

}  // namespace
