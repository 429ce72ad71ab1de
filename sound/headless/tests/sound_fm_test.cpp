// The FM track sequencer and FM channel programming, tick by tick on
// synthetic tracks.
#include <utility>
#include <vector>

#include "sound/headless/tests/sequencer_fixture.h"

using namespace sound_test;

namespace {

using FmSequencer = SequencerTest;

// synth_fm_command turns a handler's address into the byte that calls it from a track, so the
// tests name commands by routine and do not depend on their place in the ROM's table.
const uint8_t END = synth_fm_command(0x0639);
const uint8_t END_OVERLAY = synth_fm_command(0x064F);
constexpr uint16_t TRACK = 0x7000;

// Track items are pairs of note and duration. The look-ahead runs on the last tick before the next
// item and keys off there: note 58 with duration 3 starts at tick 2, is released at tick 4, and
// note 60 starts at tick 5. The very first tick is a look-ahead too, so no note sounds in it.
TEST_F(FmSequencer, NotesDurationsAndTheLookAhead) {
    put(TRACK, {58, 3, 60, 1, 62, 2, END, 0});
    // Flag 0x08 in the page's first byte asks for the instrument at the next note: the first note
    // expects instrument(), the later ones only levels().
    synth_sound(rom, 0xA0, 0, 0x0AA6, 0x6800, {{0xE7, {0x88, 0x00, TRACK & 0xFF, TRACK >> 8, 0, 0}}});
    ram(0xE000) = 0xA0;
    std::vector<std::string> expected;
    auto e = [&] { return fm_expect{rom}; };
    expected.push_back(e().key(false).fast_release().text());                        // look-ahead
    // The pitch's high byte is the note number less one, so 58 gives 57 << 8 = 0x3900.
    expected.push_back(e().frequency(57 << 8).instrument(0, 0).key(true).text());    // note 58, 3 ticks
    expected.push_back("");
    expected.push_back(e().key(false).fast_release().text());
    expected.push_back(e().frequency(59 << 8).levels(0, 0).key(true).text());        // note 60, 1 tick
    // A one-tick note leaves no tick for a look-ahead of its own, so the release of note 60 and
    // the start of note 62 share this tick, release first.
    expected.push_back(e().key(false).fast_release().frequency(61 << 8).levels(0, 0).key(true).text());
    expected.push_back(e().fast_release().key(false).text());                        // end of track
    expected.push_back("");
    for (size_t t = 0; t < expected.size(); t++) EXPECT_EQ(tick_text(), expected[t]) << "tick " << t + 1;
    EXPECT_EQ(ram(0xE700), 0x00);
}

// A duration of 0 counts as 256: the note sounds from tick 2, and its look-ahead falls on tick
// 257, the last of its ticks.
TEST_F(FmSequencer, DurationZeroHoldsTheNoteFor256Ticks) {
    put(TRACK, {58, 0, 60, 1, END, 0});
    // page() sets up a running page directly, with no sound code passing through the queue. Flag
    // 0x08 is clear here, so the first note writes levels and no instrument.
    page(0xE7, 0x80, 0x00, TRACK);
    tick();
    EXPECT_EQ(describe(tick()), fm_expect{rom}.frequency(57 << 8).levels(0, 0).key(true).text());
    for (int t = 3; t < 2 + 255; t++) ASSERT_EQ(tick_text(), "") << "tick " << t;
    EXPECT_EQ(tick_text(), fm_expect{rom}.key(false).fast_release().text());
}

// The look-ahead at tick 3 meets the tie in time to hold back the key-off, and note 60 then writes
// frequency and levels but no key-on. The untie, read ahead at tick 5, takes effect before the
// key-off is decided, so note 62 is keyed normally.
TEST_F(FmSequencer, TiedNotesChangeThePitchWithoutKeying) {
    const uint8_t tie = synth_fm_command(0x05D2), untie = synth_fm_command(0x05C9);
    put(TRACK, {58, 2, tie, 0, 60, 2, untie, 0, 62, 2, END, 0});
    page(0xE7, 0x80, 0x00, TRACK);
    auto e = [&] { return fm_expect{rom}; };
    const std::vector<std::string> expected = {
        e().key(false).fast_release().text(),
        e().frequency(57 << 8).levels(0, 0).key(true).text(),
        "",  // the tie: no key-off before the next note
        e().frequency(59 << 8).levels(0, 0).text(),
        e().key(false).fast_release().text(),
        e().frequency(61 << 8).levels(0, 0).key(true).text(),
    };
    for (size_t t = 0; t < expected.size(); t++) EXPECT_EQ(tick_text(), expected[t]) << "tick " << t + 1;
}

// Both bends already act on the tick that starts the note, so that tick writes the frequency
// twice: the plain pitch first, the bent one after the key-on.
TEST_F(FmSequencer, SlideAndPitchEnvelopeBendThePitchEveryTick) {
    // Slide: two step bytes after each note.
    put(TRACK, {58, 0x10, 0x00, 3, END, 0});
    // Flags 0x8A add the slide bit 0x02 to the instrument bit 0x08. The step is stored low byte
    // first, 0x10 0x00 = 0x0010, and accumulates: 0x3900, 0x3910, 0x3920.
    page(0xE7, 0x8A, 0x00, TRACK);
    tick();
    fm_expect first{rom};
    first.frequency(0x3900).instrument(0, 0).key(true).frequency(0x3910);
    EXPECT_EQ(tick_text(), first.text());
    EXPECT_EQ(tick_text(), fm_expect{rom}.frequency(0x3920).text());

    // Envelope 1 (1, 2, 1, 0, -1, -2, -1, 0, restart) bends by 8 per unit.
    put(TRACK + 0x10, {58, 12, END, 0});
    page(0xE8, 0x80, 0x01, TRACK + 0x10);
    ram(0xE70A) = 0;
    // Page 0xE7 is stopped so that its track adds no writes to the text expected of page 0xE8.
    ram(0xE700) = 0;
    tick();
    ram(0xE80A) = 1;
    fm_expect note{rom};
    note.channel = 1;
    note.frequency(0x3900).levels(0, 0).key(true).frequency(0x3908);
    EXPECT_EQ(tick_text(), note.text());
    // Each tick takes one envelope value, times 8, on the fixed base 0x3900: 2 gives 0x3910 and -2
    // gives 0x38F0. The note's own tick used the first value, and the last two pitches come after
    // the restart.
    for (uint16_t pitch : {0x3910, 0x3908, 0x3900, 0x38F8, 0x38F0, 0x38F8, 0x3900, 0x3908, 0x3910}) {
        fm_expect bend{rom};
        bend.channel = 1;
        EXPECT_EQ(tick_text(), bend.frequency(pitch).text()) << std::hex << pitch;
    }
    // Ten values have been taken from a cycle of eight, so the position is 2.
    EXPECT_EQ(ram(0xE814), 2);
    EXPECT_EQ(ram(0xE811), 57);  // the bend is not stored
    EXPECT_EQ(ram(0xE810), 0);
}

TEST_F(FmSequencer, PitchEnvelopeJumpAndHold) {
    // Envelope 2 at 0x2703: 0x81 jumps to its next byte minus the
    // envelope's low address byte (8 - 3 = position 5); 0x80 holds on the
    // value before it.
    synth_put16(rom, 0x2512, 0x2703);
    put(0x2703, {0x03, 0x81, 0x08, 0x09, 0x09, 0x04, 0x80});
    page(0xE7, 0x80, 0x00, TRACK);
    // Position 1 is the 0x81 byte. The jump returns the 0x04 at position 5 and leaves the position
    // on that byte, not past it.
    ram(0xE714) = 1;
    EXPECT_EQ(sound_039B(0xE700, 2), 0x04);
    EXPECT_EQ(ram(0xE714), 5);
    // Position 6 is the 0x80 byte. The position steps back to 5, so the following calls come to
    // the hold again.
    ram(0xE714) = 6;
    EXPECT_EQ(sound_039B(0xE700, 2), 0x04);
    EXPECT_EQ(ram(0xE714), 5);
    ram(0xE714) = 0;
    EXPECT_EQ(sound_039B(0xE700, 2), 0x03);
}

// Volume byte +0x08 and fraction +0x18 act as one 16-bit level, and the step at +0x16 is added
// while bit 7 of +0x01 is set. From 0x7E00 a step of 0x0080 gives 0x7E80, 0x7F00 and 0x7F80;
// levels are written even when only the fraction changed.
TEST_F(FmSequencer, VolumeRampUntilItWouldReach0x80) {
    put(TRACK, {58, 10, END, 0});
    page(0xE7, 0x80, 0x80, TRACK);
    ram(0xE708) = 0x7E;
    ram(0xE716) = 0x80;  // half a volume unit per tick
    tick();
    fm_expect start{rom};
    // Level 0x7E is written twice: once by the note, then by the first ramp step, which only
    // reaches 0x7E80.
    start.frequency(0x3900).levels(0, 0x7E).key(true).levels(0, 0x7E);
    EXPECT_EQ(tick_text(), start.text());
    EXPECT_EQ(tick_text(), fm_expect{rom}.levels(0, 0x7F).text());
    EXPECT_EQ(tick_text(), fm_expect{rom}.levels(0, 0x7F).text());
    EXPECT_EQ(tick_text(), "");  // 0x7F80 + 0x80 would be 0x8000
    EXPECT_EQ(tick_text(), "");
    // The refused sum is not stored and the ramp bit stays set, so the ramp stands at 0x7F80
    // without being switched off.
    EXPECT_EQ(ram(0xE708), 0x7F);
    EXPECT_EQ(ram(0xE718), 0x80);
    EXPECT_EQ(ram(0xE701) & 0x80, 0x80);
}

TEST_F(FmSequencer, ChannelThreeModeGivesEachOperatorItsFrequency) {
    put(TRACK, {58, 4, END, 0});
    page(0xE9, 0x80, 0x42, TRACK);  // chip 0, part I, channel 3
    // The indices are 1, 2, 3 and 0, each different from its own position, so an operator reading
    // another's slot would get a wrong frequency.
    for (int k = 0; k < 4; k++) ram(static_cast<uint16_t>(0xE91A + k)) = static_cast<uint8_t>((k + 1) % 4);
    tick();
    fm_expect e{rom};
    e.channel = 2;
    // Registers in the order of the index bytes +0x1A to +0x1D. Each high register goes first
    // because the chip holds that value until the low one is written.
    const int high[4] = {0xAD, 0xAC, 0xAE, 0xA6}, low[4] = {0xA9, 0xA8, 0xAA, 0xA2};
    for (int k = 0; k < 4; k++) {
        const uint16_t v = e.value_of(static_cast<uint16_t>(0x3900 + synth_ch3_offset((k + 1) % 4)));
        e.reg(high[k], v >> 8).reg(low[k], v & 0xFF);
    }
    e.levels(0, 0).key(true);
    EXPECT_EQ(tick_text(), e.text());
    // The pass's timer control carries the mode bit of page 0xE9.
    EXPECT_EQ(fm_registers(writes())[0], (fm_reg{0, 0x27, 0x55}));
}

// Pages are scanned in ascending order, so the music on 0xE8 writes before the effect on 0xEE
// within a tick. Muted music keeps its timing and its key writes but leaves out frequency, levels
// and release.
TEST_F(FmSequencer, MutedMusicStillKeysAndTheOverlayEndRestoresIt) {
    put(TRACK, {58, 2, 60, 2, 62, 2, 64, 2, 65, 0});
    put(TRACK + 0x20, {70, 3, END_OVERLAY, 0});
    synth_sound(rom, 0xA1, 0, 0x0AA6, 0x6800, {{0xE8, {0x88, 0x01, TRACK & 0xFF, TRACK >> 8, 0, 0}}});
    synth_sound(rom, 0xA2, 0, 0x0AA6, 0x6810, {{0xEE, {0x88, 0x21, 0x20, TRACK >> 8, 0, 0}}});
    auto e = [&] {
        fm_expect x{rom};
        x.channel = 1;
        return x;
    };
    ram(0xE000) = 0xA1;
    EXPECT_EQ(tick_text(), e().key(false).fast_release().text());
    EXPECT_EQ(tick_text(), e().frequency(57 << 8).instrument(0, 0).key(true).text());
    ram(0xE000) = 0xA2;  // the effect mutes page 0xE8 from this pass on
    // The first key-off is the muted music's look-ahead, without a release; the second, with one,
    // belongs to the effect's first tick.
    EXPECT_EQ(tick_text(), e().key(false).key(false).fast_release().text());
    EXPECT_EQ(ram(0xE800) & 0x40, 0x40);
    // Note 60 of the music only keys on; the effect's note 70 then writes its pitch and instrument
    // and keys on again.
    EXPECT_EQ(tick_text(), e().key(true).frequency(69 << 8).instrument(0, 0).key(true).text());
    EXPECT_EQ(tick_text(), e().key(false).text());
    // The music's note 62 only keys; the effect ends and gives the channel back.
    EXPECT_EQ(tick_text(), e().key(true).fast_release().key(false).instrument(0, 0).text());
    EXPECT_EQ(ram(0xE800) & 0x40, 0);
    EXPECT_EQ(ram(0xEE00) & 0x80, 0);
    // With the mute bit gone, the music's look-ahead writes its fast release again.
    EXPECT_EQ(tick_text(), e().key(false).fast_release().text());
}

// In sub-sound mode, flag 0x04, a number in the track picks a header and not a pitch: number 1
// starts the one whose address is at 0x1C52. The started page also takes over its parent's volume
// offset at +0x30.
TEST_F(FmSequencer, SubSoundListsStartPagesWithTheVolumeOffset) {
    put(TRACK, {1, 3, 0, 2, END, 0});
    put(TRACK + 0x20, {58, 5});
    synth_put16(rom, 0x1C52, 0x7A00);
    synth_header(rom, 0x7A00, {{0xE2, {0x88, 0x01, 0x20, TRACK >> 8, 0, 0}}});
    page(0xE1, 0x84, 0x00, TRACK);
    ram(0xE130) = 0x21;
    EXPECT_EQ(tick_text(), "");  // sub-sound notes release nothing
    fm_expect started{rom};
    started.channel = 1;
    // Page 0xE2 follows 0xE1 in the scan, so it is ticked in the very pass that filled it. These
    // are its own look-ahead's writes, and its counter is already one below the default.
    EXPECT_EQ(tick_text(), started.key(false).fast_release().text());
    EXPECT_EQ(ram(0xE200), 0x88);
    EXPECT_EQ(ram(0xE201), 0x01);
    EXPECT_EQ(ram(0xE230), 0x21);
    EXPECT_EQ(ram(0xE206), SYNTH_DEFAULT_COUNTER - 1);
}

TEST_F(FmSequencer, ScanQuirks) {
    // Command 0x0503 hands back HL = 0x0503: the scan goes on at page 0x06,
    // so page 0xE0 (the queue) and page 0xE1 itself get a tick too.
    put(TRACK, {synth_fm_command(0x0503), 0});
    page(0xE1, 0x80, 0x00, TRACK);
    tick();
    // This address is a queue slot, but as byte +0x06 of page 0xE0 it sits where a page keeps its
    // counter. A tick leaves it at 0x7F, one below the empty code 0x80.
    EXPECT_EQ(ram(0xE006), 0x7F);
    EXPECT_EQ(ram(0xE106), 0);
    EXPECT_TRUE(log_lines().empty());

    // A handler address not in the table: reported, and the scan goes on
    // after the page it names.
    SetUp();
    put(TRACK, {SYNTH_FM_INVALID, 0});
    page(0xE1, 0x80, 0x00, TRACK);
    tick();
    ASSERT_EQ(log_lines().size(), 1u);
    EXPECT_EQ(log_lines()[0], "sound program: a jump to 1234, past its table");
    // The page named is the high byte of 0x1234, so the scan resumes at 0x13 and again reaches
    // page 0xE0.
    EXPECT_EQ(ram(0xE006), 0x7F);
}

// One command run by the look-ahead on page 0xE7 (chip 0, part I,
// channel 0): the page bytes it leaves, the data pointer and the writes.
struct command_case {
    const char *name;
    uint16_t handler;
    std::vector<uint8_t> operands;  // then a rest of 5 ticks follows
    // Bytes +0x00 and +0x01 of the page before the tick. In flags, 0x40 is the mute bit that
    // separates the muted cases from their twins.
    uint8_t flags, channel;
    std::vector<std::pair<uint16_t, uint8_t>> before, after;
    int pointer;  // data pointer after the tick, from the command
    // Each write reads chip:register=value in hex and ends with a space; part II registers carry
    // an extra 0x100.
    const char *writes;
};

TEST_F(FmSequencer, Commands) {
    const char *KEY_OFF = "0:028=00 ";
    // The release joins the key-off when the look-ahead stops at a note. In the loop cases that is
    // the operand 3 at offset 2, while a rest there gives the key-off alone.
    const std::string key_off_release = std::string(KEY_OFF) + "0:080=FB 0:080=FB 0:080=FB 0:080=FB ";
    // A pointer of 2 or more means the look-ahead went on past the command; 0 means it ended with
    // the stored pointer still at it. The two "nothing" cases show the difference alone.
    const std::vector<command_case> cases = {
        {"stereo", 0x04E8, {0x80}, 0x80, 0, {}, {{0xE726, 0x80}}, 0, "0:0B4=80 "},
        {"stereo muted", 0x04E8, {0x80}, 0xC0, 0, {}, {{0xE726, 0x00}}, 0, ""},
        {"stereo at the next instrument", 0x04E8, {0x80}, 0x88, 0, {}, {{0xE726, 0x80}}, 0, ""},
        {"queue a code", 0x04FB, {0x95}, 0x80, 0, {}, {{0xE000, 0x95}}, 2, KEY_OFF},
        {"LFO", 0x0504, {0x03}, 0x80, 0, {}, {}, 0, "0:022=0B "},
        {"LFO muted", 0x0504, {0x03}, 0xC0, 0, {}, {}, 0, ""},
        {"LFO off", 0x0513, {0}, 0x80, 0, {}, {}, 0, "0:022=00 "},
        {"channel-3 mode off", 0x0521, {0}, 0x80, 0x40, {}, {{0xE701, 0x00}}, 0, ""},
        {"channel-3 mode on", 0x0529, {1, 2, 3, 4}, 0x80, 0, {},
         {{0xE701, 0x40}, {0xE71A, 1}, {0xE71B, 2}, {0xE71C, 3}, {0xE71D, 4}}, 0, ""},
        {"volume", 0x0540, {0x20}, 0x80, 0x80, {}, {{0xE708, 0xA0}, {0xE701, 0x00}}, 0, ""},
        {"sub-sound volume offset", 0x0540, {0x20}, 0x84, 0x80, {}, {{0xE730, 0x20}, {0xE708, 0}, {0xE701, 0x80}}, 0, ""},
        {"volume ramp", 0x0558, {0x10, 0x40, 0x01}, 0x80, 0, {{0xE718, 0x33}},
         {{0xE708, 0x10}, {0xE716, 0x40}, {0xE717, 0x01}, {0xE718, 0}, {0xE701, 0x80}}, 0, ""},
        {"sub-sound mode on", 0x0571, {0}, 0x80, 0, {}, {{0xE700, 0x84}}, 0, ""},
        {"overlay stop", 0x0578, {0}, 0x84, 0, {{0xED00, 0x80}, {0xED01, 0x60}, {0xED06, 100}},
         {{0xE700, 0xC0}, {0xED00, 0x00}, {0xED01, 0x20}}, 0, KEY_OFF},
        {"loop counter loaded", 0x0592, {1, 3}, 0x80, 0, {}, {{0xE70C, 2}}, 2, key_off_release.c_str()},
        {"loop counter counts", 0x0592, {1, 3}, 0x80, 0, {{0xE70C, 2}}, {{0xE70C, 1}}, 2, key_off_release.c_str()},
        {"loop counter, slot offset wraps", 0x0592, {0xF5, 0}, 0x80, 0, {{0xE700, 0x80}}, {{0xE700, 0x7F}}, 2, ""},
        {"nothing, going on", 0x05A8, {0}, 0x80, 0, {}, {}, 2, KEY_OFF},
        {"byte +0x09 after a write to ROM", 0x05B3, {7}, 0x80, 0, {}, {{0xE709, 7}}, 0, ""},
        {"slide on", 0x05C2, {0}, 0x80, 0, {}, {{0xE700, 0x82}}, 2, KEY_OFF},
        {"slide and tie off", 0x05C9, {0}, 0xA2, 0, {}, {{0xE700, 0x80}}, 2, KEY_OFF},
        {"tie on", 0x05D2, {0}, 0x80, 0, {}, {{0xE700, 0xA0}}, 2, ""},
        {"pitch envelope", 0x05D9, {3}, 0x80, 0, {}, {{0xE70A, 3}}, 0, ""},
        {"wait", 0x05E1, {4, 0}, 0x80, 0, {}, {{0xE706, 5}}, 3, KEY_OFF},
        {"wait at a look-ahead due", 0x05E1, {4}, 0x90, 0, {}, {{0xE706, 5}}, 2, ""},
        {"transpose", 0x05F8, {3}, 0x80, 0, {{0xE705, 2}}, {{0xE705, 5}}, 2, KEY_OFF},
        {"push", 0x0601, {0}, 0x80, 0, {}, {{0xE707, 0x7E}, {0xE77F, TRACK >> 8}, {0xE77E, 2}}, 2, KEY_OFF},
        {"pop", 0x0616, {0}, 0x80, 0, {{0xE707, 0x7E}}, {{0xE707, 0x80}}, 2, KEY_OFF},
        {"pop at 0xFF: the next page's", 0x0616, {0}, 0x80, 0, {{0xE707, 0xFF}, {0xE807, 0x10}},
         {{0xE707, 0xFF}, {0xE807, 0x12}}, 2, KEY_OFF},
        {"nothing, ending", 0x0624, {0}, 0x80, 0, {}, {}, 0, ""},
        {"instrument", 0x0629, {5}, 0x80, 0, {}, {{0xE719, 5}, {0xE700, 0x88}}, 0, ""},
        {"end of music", 0x0635, {0}, 0x80, 0x40, {{0xE081, 7}}, {{0xE081, 0}, {0xE700, 0}, {0xE701, 0}}, 0,
         "0:080=FB 0:080=FB 0:080=FB 0:080=FB 0:028=00 "},
        {"end of music, no overlay", 0x064B, {0}, 0x80, 0, {{0xE081, 7}}, {{0xE081, 0}, {0xE700, 0}}, 0,
         "0:080=FB 0:080=FB 0:080=FB 0:080=FB 0:028=00 "},
    };
    for (const command_case &c : cases) {
        SCOPED_TRACE(c.name);
        // Cases write to pages other than 0xE7 and to the queue, so each one starts from a fresh
        // fixture.
        SetUp();
        std::vector<uint8_t> track = {synth_fm_command(c.handler)};
        track.insert(track.end(), c.operands.begin(), c.operands.end());
        if (track.size() < 2) track.push_back(0);
        track.push_back(0);  // a rest
        track.push_back(5);
        for (size_t i = 0; i < track.size(); i++) rom.image[TRACK + i] = track[i];
        page(0xE7, c.flags, c.channel, TRACK);
        // This must follow page(), since some cases replace bytes of the page just set up, such as
        // the flags or the stack byte +0x07.
        for (const auto &[address, value] : c.before) ram(address) = value;
        EXPECT_EQ(tick_text(), c.writes);
        for (const auto &[address, value] : c.after) EXPECT_EQ(ram(address), value) << std::hex << address;
        EXPECT_EQ(z80_read16(0xE702), TRACK + c.pointer);
    }
}

// The look-ahead gives up after 256 commands, and the track holds 300 so that the limit comes
// before the data runs out. No key-off is written, and the pointer ends one byte into the next
// command: 2 * 256 + 1 = 513.
TEST_F(FmSequencer, TwoHundredFiftySixCommandsInOneLookAhead) {
    const uint8_t slide = synth_fm_command(0x05C2);
    for (int i = 0; i < 300; i++) put(TRACK + 2 * i, {slide, 0});
    page(0xE7, 0x80, 0, TRACK);
    EXPECT_EQ(tick_text(), "");
    EXPECT_EQ(z80_read16(0xE702), TRACK + 2 * 256 + 1);
}

TEST_F(FmSequencer, RegisterRoutines) {
    page(0xE7, 0x80, 0x0E, TRACK);  // chip 1, part II, channel 2
    writes().clear();
    // The argument holds the value above the register number. This routine adds part and chip but
    // no channel, hence 0x130; the key routine folds part II and channel 2 into the low bits, 0xF0
    // | 4 | 2 = 0xF6, and writes to part I.
    sound_0C01(0x5530, 0xE700);
    sound_071B(0xF0, 0xE700);
    EXPECT_EQ(describe(fm_registers(writes())), "1:130=55 1:028=F6 ");
    // Pitch 0x0380: note 3's value plus byte 16 of its fine table.
    EXPECT_EQ(sound_0332(0x0380), synth_fm_note_value(3) + rom.image[synth_fm_fine_table(3) + 16]);
    EXPECT_EQ(sound_0332(0x0300), synth_fm_note_value(3));
    // The music attenuation reaches pages 0xE1-0xEC, 0xEF and 0xF2.
    ram(0xE0F0) = 0x10;
    for (int p = 0xE1; p <= 0xF2; p++) {
        // The pages left out are 0xED, 0xEE, 0xF0 and 0xF1. The others get 0x20 + 0x10 = 0x30.
        const bool gets = p <= 0xEC || p == 0xEF || p == 0xF2;
        EXPECT_EQ(sound_03F2(0x20, static_cast<uint16_t>(p << 8)), gets ? 0x30 : 0x20) << std::hex << p;
    }
    // Carrier levels: a sum with bit 7 set is clamped, modulator levels
    // are written as they stand, a sum past 0xFF wraps.
    put(0x7100, {0x60, 0x90, 0x10, 0x7F});
    // sound_06F5 is given no page; it finds the chip, part and channel through the current page
    // address kept at 0xE030.
    z80_write16(0xE030, 0xE700);
    writes().clear();
    // The high byte is the volume, the low byte the first register. 0x60 + 0x30 = 0x90 is clamped
    // to 0x7F, 0x10 + 0x30 gives 0x40, and the modulator's 0x90 passes unchanged.
    sound_06F5(0x3040, 0x7100);
    EXPECT_EQ(describe(fm_registers(writes())), "1:142=7F 1:146=90 1:14A=40 1:14E=7F ");
    writes().clear();
    // Here 0x60 + 0xA0 = 0x100 wraps to 0x00 and 0x7F + 0xA0 = 0x11F to 0x1F; having lost the
    // carry, both escape the clamp that 0x10 + 0xA0 = 0xB0 still meets.
    sound_06F5(0xA040, 0x7100);
    EXPECT_EQ(describe(fm_registers(writes())), "1:142=00 1:146=90 1:14A=7F 1:14E=1F ");
}

}  // namespace
