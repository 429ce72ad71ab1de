// The input script: parsing (one table of texts and their messages or
// events) and applying on the board.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/board.h"
#include "front/headless/script.h"
#include "front/headless/tests/work_folder.h"

namespace {

// The static counter gives a new file name per call, so a test can hold several scripts at once
// without one overwriting another.
std::string write_script(const std::string &text) {
    static int n = 0;
    const std::string path = headless_tests::work_path("script_" + std::to_string(n++) + ".txt");
    FILE *f = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return path;
}

// Loads text; returns the message (with the path replaced by "S") or "".
std::string load(const std::string &text, mox_script **out = nullptr) {
    const std::string path = write_script(text);
    // The start value shows up in the result if a failed load leaves the buffer untouched, so such
    // a load cannot match an expected message.
    char message[256] = "unset";
    mox_script *s = mox_script_load(path.c_str(), message, sizeof message);
    // With out given, the caller owns the script and must free it; otherwise it is freed here and
    // the message alone is the result.
    if (out) *out = s;
    else mox_script_free(s);
    if (s) return "";
    std::string m = message;
    // The file name carries a running number, so it is swapped for a fixed letter; the tables can
    // then spell out whole messages. A message that does not start with the path comes back
    // unchanged.
    if (m.compare(0, path.size(), path) == 0) m = "S" + m.substr(path.size());
    return m;
}

TEST(ScriptLoad, Messages) {
    struct message_case {
        std::string text;
        std::string message;
    };
    // At 40 characters this splits into tokens of 31 and 9. With a 1 in front it is 41, so 31 and
    // 10: the press line then has one argument too many and gets the usage message instead of a
    // bad frame count.
    const std::string long_word(40, 'x');
    // An empty message means the text must load. Frames cover the full 64-bit range:
    // 18446744073709551615 is accepted and one more is refused rather than wrapped to 0.
    const message_case cases[] = {
        {"# only a comment\n\n   \t\r\n", ""},
        {"10\n", "S:1: expected 'FRAME ACTION [ARGUMENTS]'"},
        {"\n10 press p1_up 4 a b\n", "S:2: expected 'FRAME ACTION [ARGUMENTS]'"},
        {"-5 press p1_up\n", "S:1: bad frame '-5'"},
        {"5x press p1_up\n", "S:1: bad frame '5x'"},
        {"18446744073709551616 end\n", "S:1: bad frame '18446744073709551616'"},
        {"18446744073709551615 end\n", ""},
        {"+-5 press p1_up\n", "S:1: bad relative frame '+-5'"},
        {"+ press p1_up\n", "S:1: bad relative frame '+'"},
        {"++5 press p1_up\n", "S:1: bad relative frame '++5'"},
        {"10 jump p1_up\n", "S:1: unknown action 'jump'"},
        {"10 Press p1_up\n", "S:1: unknown action 'Press'"},
        {"10 press\n", "S:1: expected 'press INPUT [FRAMES]'"},
        {"10 hold p1_up 4\n", "S:1: expected 'hold INPUT'"},
        {"10 release\n", "S:1: expected 'release INPUT'"},
        {"10 press P1_UP\n", "S:1: unknown input 'P1_UP'"},
        {"10 press p5_up\n", "S:1: unknown input 'p5_up'"},
        {"10 press p1_up 0\n", "S:1: bad frame count '0'"},
        {"10 press p1_up 100001\n", "S:1: bad frame count '100001'"},
        {"10 press p1_up +4\n", "S:1: bad frame count '+4'"},
        {"10 press p1_up 100000\n", ""},
        {"10 roll 4 0 0\n", "S:1: expected 'roll PLAYER DX DY' with PLAYER 1-3 and DX, DY in -2048..2048"},
        {"10 roll 2 -2049 0\n", "S:1: expected 'roll PLAYER DX DY' with PLAYER 1-3 and DX, DY in -2048..2048"},
        {"10 roll +2 0 0\n", "S:1: expected 'roll PLAYER DX DY' with PLAYER 1-3 and DX, DY in -2048..2048"},
        {"10 roll 2 -2048 +2048\n", ""},
        {"10 dip 1 ON\n", "S:1: expected 'dip SWITCH on|off' with SWITCH 1-4"},
        {"10 dip 5 on\n", "S:1: expected 'dip SWITCH on|off' with SWITCH 1-4"},
        {"10 dip 4 off\n", ""},
        {"10 poke 1000000 1\n", "S:1: expected 'poke ADDRESS VALUE' in hexadecimal, a 24-bit address and a byte"},
        {"10 poke 20AC08 100\n", "S:1: expected 'poke ADDRESS VALUE' in hexadecimal, a 24-bit address and a byte"},
        {"10 poke 0x -1\n", "S:1: expected 'poke ADDRESS VALUE' in hexadecimal, a 24-bit address and a byte"},
        {"10 poke 0X20ac08 0xFf\n", ""},
        {"10 end now\n", "S:1: expected 'end' with no arguments"},
        // A word longer than 31 characters is cut into tokens of 31.
        {"10 press " + long_word + "\n", "S:1: unknown input '" + long_word.substr(0, 31) + "'"},
        {"10 press p1_up 1" + long_word + "\n", "S:1: expected 'press INPUT [FRAMES]'"},
        {"10 hold " + std::string(31, 'y') + "\n", "S:1: unknown input '" + std::string(31, 'y') + "'"},
        // Checks run left to right: the frame before the action.
        {"x jump\n", "S:1: bad frame 'x'"},
    };
    for (const message_case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(load(c.text), c.message);
    }
    char message[256];
    EXPECT_EQ(mox_script_load("/nonexistent/s.txt", message, sizeof message), nullptr);
    EXPECT_STREQ(message, "/nonexistent/s.txt: cannot be read");
    // A message is cut to the buffer.
    const std::string path = write_script("10 jump\n");
    // Seven characters and the closing NUL fit. The message begins with the path, so what remains
    // is the first seven characters of the path.
    char small[8];
    EXPECT_EQ(mox_script_load(path.c_str(), small, sizeof small), nullptr);
    EXPECT_EQ(std::string(small), path.substr(0, 7));
}

// Only regular files of at most 16 MB are read: a folder, a FIFO (which would
// wait for a writer) and /dev/zero (which never ends) are refused at once.
TEST(ScriptLoad, FilesThatAreNoScripts) {
    alarm(60);  // a load that blocks ends the test program
    const std::string dir = headless_tests::work_folder();
    const std::string fifo = dir + "/fifo", limit = dir + "/limit", over = dir + "/over";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Sparse files of NUL bytes: lines that hold nothing.
    for (const auto &[path, size] : {std::pair{limit, 16 << 20}, std::pair{over, (16 << 20) + 1}}) {
        FILE *f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        // Sets the length without writing data. The limit is inclusive: 16777216 bytes load,
        // 16777217 are refused.
        ASSERT_EQ(truncate(path.c_str(), size), 0);
    }
    const std::pair<std::string, std::string> cases[] = {
        {dir, dir + ": not a regular file"},
        {fifo, fifo + ": not a regular file"},
        {"/dev/zero", "/dev/zero: not a regular file"},
        {over, over + ": too big for a script (over 16 MB)"},
        {limit, ""},
    };
    for (const auto &[path, expected] : cases) {
        char message[256] = "";
        mox_script *s = mox_script_load(path.c_str(), message, sizeof message);
        // A loaded script counts as the empty string, so the table needs no separate success flag.
        EXPECT_EQ(s ? "" : std::string(message), expected);
        if (s) {
            EXPECT_EQ(s->event_count, 0u);
        }
        // For the refused files s is null here, so freeing null has to be harmless.
        mox_script_free(s);
    }
    // Cancels the timer; left running, it would kill the program during a later test.
    alarm(0);
}

TEST(ScriptLoad, LongLinesAreReadInPieces) {
    // 300 characters: the first 255 are one line, the rest the next.
    std::string first = "10 press p1_up" + std::string(255 - 14, ' ');
    std::string text = first + "20 jump\n";
    EXPECT_EQ(load(text), "S:2: unknown action 'jump'");
}

TEST(ScriptLoad, EventsSortedAndEndFrames) {
    mox_script *s = nullptr;
    // A relative frame counts from the line above it in the file, not from the sorted order: +5
    // after 100 is 105, +3 after 20 is 23.
    ASSERT_EQ(load("100 hold p1_up\n"
                   "+5 end\n"
                   "20 poke 20AC08 0x01  # a comment\n"
                   "20 press start1\n"
                   "+3 dip 2 on\n",
                   &s),
              "");
    ASSERT_NE(s, nullptr);
    // The end at frame 105 is itself run, so frames 0 to 105 make 106. It sets the length and is
    // not stored, which leaves four events from five lines.
    EXPECT_EQ(mox_script_frames(s), 106u);
    ASSERT_EQ(s->event_count, 4u);
    // Events of the same frame keep their file order: the poke at 20 stays ahead of the press at
    // 20.
    EXPECT_EQ(s->events[0].frame, 20u);
    EXPECT_EQ(s->events[0].action, MOX_SCRIPT_POKE);
    EXPECT_EQ(s->events[0].address, 0x20AC08u);
    EXPECT_EQ(s->events[0].value, 1u);
    EXPECT_EQ(s->events[0].frames, 0u);
    EXPECT_EQ(s->events[1].action, MOX_SCRIPT_PRESS);
    // A press without a count lasts 4 frames.
    EXPECT_EQ(s->events[1].frames, 4u);
    EXPECT_EQ(s->events[2].frame, 23u);
    // Switches are numbered from 1 in the script and from 0 in the event.
    EXPECT_EQ(s->events[2].input, 1u);
    EXPECT_EQ(s->events[3].frame, 100u);
    EXPECT_EQ(s->events[3].line, 1u);
    EXPECT_EQ(s->events[3].frames, 4u);
    mox_script_free(s);

    // Ends at 105 and 50: the lower one decides, so 51 frames, even though it is written later.
    ASSERT_EQ(load("100 hold p1_up\n+5 end\n50 end\n", &s), "");
    EXPECT_EQ(mox_script_frames(s), 51u);
    mox_script_free(s);
    EXPECT_EQ(mox_script_frames(nullptr), 0u);

    std::string many;
    // 64 events exactly fill the first capacity; the 65th, added below, doubles it to 128.
    for (int i = 0; i < 64; i++) many += std::to_string(i) + " press coin1\n";
    ASSERT_EQ(load(many, &s), "");
    EXPECT_EQ(s->event_count, 64u);
    EXPECT_EQ(s->event_capacity, 64u);
    mox_script_free(s);
    ASSERT_EQ(load(many + "64 press coin2\n", &s), "");
    EXPECT_EQ(s->event_capacity, 128u);
    mox_script_free(s);
}

// The board is global, so it is set up again before each test. The program image is a member and
// therefore outlives the test body that uses the board.
class ScriptApply : public ::testing::Test {
  protected:
    std::vector<uint8_t> program = std::vector<uint8_t>(0x200000);
    void SetUp() override { mox_init(program.data()); }
    mox_script *script(const std::string &text) {
        mox_script *s = nullptr;
        // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
        // The caller frees the script.
        EXPECT_EQ(load(text, &s), "");
        return s;
    }
    // Applies frames 0..last and records the given input byte after each.
    std::vector<uint8_t> run(mox_script *s, int last, int byte) {
        std::vector<uint8_t> seen;
        // Frames are applied in rising order from 0, since the script keeps its pending releases
        // between calls; seen[f] is the byte just after frame f.
        for (int f = 0; f <= last; f++) {
            mox_script_apply(s, uint64_t(f));
            seen.push_back(mox_board.inputs[byte]);
        }
        return seen;
    }
};

TEST_F(ScriptApply, PressTiming) {
    mox_script *s = script("10 press start1\n");
    const auto seen = run(s, 15, 3);
    // Inputs are active low: 0xEF is bit 4 clear. The default 4 frames cover 10 to 13, with the
    // release at 14.
    for (int f = 0; f <= 15; f++) EXPECT_EQ(seen[f], (f >= 10 && f < 14) ? 0xEF : 0xFF) << f;
    mox_script_free(s);

    // Back-to-back presses of length 1: pressed at 10 and 11, released at 12.
    s = script("10 press p1_button1 1\n11 press p1_button1 1\n");
    // The first press is due for release at 11, the very frame the second begins; the button must
    // not come up in between.
    const auto b = run(s, 13, 0);
    EXPECT_EQ(b[9], 0xFF);
    EXPECT_EQ(b[10], 0xFE);
    EXPECT_EQ(b[11], 0xFE);
    EXPECT_EQ(b[12], 0xFF);
    mox_script_free(s);
}

TEST_F(ScriptApply, HoldReleaseDipPokeRoll) {
    mox_script *s = script("5 press p1_up\n5 hold p1_down\n6 press p3_left 100\n7 release p3_left\n"
                           "8 dip 1 on\n8 dip 3 on\n9 dip 1 off\n"
                           "8 poke 20AC08 5A\n"
                           "2 roll 1 -3 2\n2 roll 3 2048 -2048\n4 roll 1 0 1\n"
                           "3 press start4 2\n");
    // Starting at 2 makes the two steps of -3 cross zero: 2 - 6 gives 65532 in the 16-bit counter.
    mox_board.counters[0] = 2;
    run(s, 4, 0);
    // Player 1 X: -3 at frames 2 and 3, then 0; wraps below zero.
    EXPECT_EQ(mox_board.counters[0], uint16_t(2 - 6));
    // A roll is added again on every frame until another roll for that player replaces it: 2 at
    // frames 2 and 3, then 1 at frame 4. The Y counters sit three places after the X counters.
    EXPECT_EQ(mox_board.counters[3], 2 + 2 + 1);
    EXPECT_EQ(mox_board.counters[2], uint16_t(3 * 2048));
    EXPECT_EQ(mox_board.counters[5], uint16_t(-3 * 2048));
    EXPECT_EQ(mox_board.inputs[7], 0xFD);  // start4 pressed at 3 for 2 frames
    mox_script_apply(s, 5);
    EXPECT_EQ(mox_board.inputs[0], 0xFF & ~0x20 & ~0x10);  // both directions at once
    EXPECT_EQ(mox_board.inputs[7], 0xFF);
    mox_script_apply(s, 6);
    EXPECT_EQ(mox_board.inputs[5], 0x7F);
    mox_script_apply(s, 7);
    EXPECT_EQ(mox_board.inputs[5], 0xFF);
    // Zero means no release is pending. Without the explicit release, the press of 100 frames from
    // frame 6 would have ended at 106.
    EXPECT_EQ(s->release_frame[16], 0u);  // the timed release was cancelled
    mox_script_apply(s, 8);
    // Switches are active low as well: on clears the bit, so switches 1 and 3 give 0xFA.
    EXPECT_EQ(mox_board.inputs[4], 0xFF & ~1 & ~4);
    // The script takes a bus address; work RAM starts at 0x200000, so 20AC08 lands at offset
    // 0xAC08.
    EXPECT_EQ(mox_board.work_ram[0xAC08], 0x5A);
    mox_script_apply(s, 9);
    EXPECT_EQ(mox_board.inputs[4], 0xFF & ~4);
    // p1_up was a timed press of 4 from frame 5: released at 9; the hold stays.
    EXPECT_EQ(mox_board.inputs[0], 0xFF & ~0x10);
    mox_script_free(s);
    // A null script must be accepted too.
    mox_script_apply(nullptr, 10);
}

TEST_F(ScriptApply, MissedFramesAreCaughtUp) {
    mox_script *s = script("3 press start3 2\n");
    mox_script_apply(s, 0);
    // The length counts from the frame where the press is applied, not from the one written: down
    // at 7 and 8, up at 9. Counted from 3 it would have ended at 5 and never been seen.
    mox_script_apply(s, 7);  // frames 1-6 never applied: the press comes now
    EXPECT_EQ(mox_board.inputs[7], 0xFE);
    mox_script_apply(s, 8);
    EXPECT_EQ(mox_board.inputs[7], 0xFE);
    mox_script_apply(s, 9);
    EXPECT_EQ(mox_board.inputs[7], 0xFF);
    mox_script_free(s);
}

}  // namespace
