// tundra_headless on the synthetic set, walked by input scripts to the self
// test, the sound test and the screen test. The text layer of the dumps is
// compared cell for cell with render_pages.py's rendering from the set's
// files; the self test's results with the codes the renderer predicts from
// the files' checksums. The self test runs in one dispatch call over
// thousands of board frames, with the pictures drawn meanwhile from the
// patterns under test (the sanitized build shows it without a fault).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/test_mode/tests/headless_fixture.h"

namespace {

using namespace test_mode_headless;

constexpr uint32_t TEST_MODE_FLAG = 0xB1D0, CURSOR = 0xB1D2, STATE = 0xB1D4;  // work RAM offsets
constexpr uint32_t RESULTS = 0xB1E0, VBLANK_COUNTER = 0xAC20;
constexpr uint32_t TEXT_LAYER = 0x1F000;  // video RAM offset
constexpr uint32_t MARKER = 0x1E80;       // a byte of the sound program's work area (shared RAM offset)
constexpr uint32_t UPTIME = 0x1F10;       // the bookkeeping's uptime record, 6 bytes
constexpr uint32_t HOLD_FLAG = 0x1FFF;

// Runs of the product at the same time, each with its arguments and its name.
std::vector<program_run::result> run_together(const std::vector<std::pair<std::string, std::string>> &runs) {
    std::vector<program_run::result> results(runs.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < runs.size(); i++)
        threads.emplace_back([&, i] { results[i] = run(rom() + " " + runs[i].first, runs[i].second); });
    for (std::thread &t : threads) t.join();
    return results;
}

std::string dump_options(uint64_t frame, const std::string &name) {
    const std::string dir = temp(name);
    mkdir(dir.c_str(), 0755);
    return "--dump-frame " + std::to_string(frame) + " --dump-dir " + dir;
}

// render_pages.py's text layer for its arguments, and what it printed.
std::string render(const std::string &args, std::string *printed = nullptr) {
    const std::string out = temp("rendered.bin");
    const auto r = program_run::run(std::string(PYTHON) + " " + RENDERER + " " + temp("rom") + " " + out + " " + args,
                                    temp("render.stdout"), temp("render.stderr"));
    EXPECT_EQ(r.status, 0) << r.err;
    if (printed) *printed = r.out;
    return read_file(out);
}

void expect_text_layer(const dump &video_ram, const std::string &rendered) {
    ASSERT_EQ(rendered.size(), 0xF00u);
    int shown = 0;
    for (uint32_t i = 0; i < 0xF00; i += 2) {
        const unsigned expected = uint8_t(rendered[i]) | uint8_t(rendered[i + 1]) << 8;
        const unsigned got = video_ram.u16(TEXT_LAYER + i);
        if (got != expected && shown++ < 10)
            ADD_FAILURE() << "row " << i / 128 << ", column " << i % 128 / 2 << ": cell " << std::hex << got
                          << ", rendered " << expected;
    }
}

// Presses of an input at frames from, from + 5, ... (count of them).
std::string presses(const char *input, uint64_t from, int count) {
    std::string s;
    for (int n = 0; n < count; n++) s += std::to_string(from + 5 * n) + " press " + input + "\n";
    return s;
}

std::string entered(uint64_t f) { return "0 dip 1 on\n" + std::to_string(f) + " press test\n"; }

TEST(TestModeScreensHeadless, SelfTestEndToEnd) {
    const uint64_t f = first_game_frame();
    // A budget of board frames that the self test ends well within.
    const uint64_t budget = 3000;
    // A marker in the sound program's work area; service to the self test;
    // player 1 holding buttons 1-3 and up, so that failed ROM checks show
    // their checksums; test.
    std::string script = entered(f) + std::to_string(f + 15) + " poke 701E80 A5\n" + presses("service", f + 20, 1);
    for (const char *input : {"p1_button1", "p1_button2", "p1_button3", "p1_up"})
        script += std::to_string(f + 25) + " hold " + input + "\n";
    script += std::to_string(f + 30) + " press test\n";
    const std::string plain = write_script("self_test", script);
    const std::string back = write_script("self_test_back", script + std::to_string(budget - 1) + " press test\n");
    const std::string pictures = temp("self_test_pictures");
    // In the self test's first frame, near the end of the budget, and back in the menu.
    const auto results = run_together({
        {"--frames " + std::to_string(f + 33) + " --script " + plain + " " + dump_options(f + 31, "before"), "before"},
        {"--frames " + std::to_string(budget) + " --script " + plain + " --video-hashes " + pictures + " " +
             dump_options(budget - 2, "waiting"),
         "waiting"},
        {"--frames " + std::to_string(budget + 3) + " --script " + back + " " + dump_options(budget + 1, "menu"),
         "menu"},
    });
    // Every run ends at its frame limit: the renderer drew the frames of
    // the patterns under test without a fault.
    for (const program_run::result &r : results) {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    }
    const dumps before(temp("before")), waiting(temp("waiting")), menu(temp("menu"));
    EXPECT_EQ(lines(read_file(pictures)).size(), budget);  // a picture drawn and hashed every frame
    // Before: the self test begun in the frame after the press, with the
    // marker in place.
    EXPECT_EQ(before.work_ram.u8(TEST_MODE_FLAG), 0xFFu);
    EXPECT_EQ(before.work_ram.u32(STATE), 0x13883Cu);
    EXPECT_EQ(before.shared_ram.u8(MARKER), 0xA5u);

    // In the wait state, reached within the budget. No vertical blank is
    // taken during the test; the first one after it comes before the wait
    // state's first step, and each later one before its next: the steps
    // run, and so the prompt's phase (shown for 21 steps, hidden for 11).
    ASSERT_EQ(waiting.work_ram.u32(STATE), 0x138C30u) << "the self test did not end within " << budget << " frames";
    const unsigned steps = uint16_t(waiting.work_ram.u16(VBLANK_COUNTER) - before.work_ram.u16(VBLANK_COUNTER));
    EXPECT_GE(steps, 200u);  // the wait state has run for seconds
    const bool prompt_shown = (steps - 1) % 32 < 21;
    std::string printed;
    const std::string rendered =
        render(std::string("self-test --inputs-held --prompt ") + (prompt_shown ? "shown" : "hidden"), &printed);
    expect_text_layer(waiting.video_ram, rendered);
    // The results: every RAM item good (shared RAM, so, untouched by the
    // sound program while it was held), the ROM items as the files' checksums
    // give them, checks 2 and 3 good as the set is made.
    std::istringstream codes_line(printed.substr(0, printed.find('\n')));
    std::string word;
    codes_line >> word;
    EXPECT_EQ(word, "codes");
    for (uint32_t item = 0; item < 19; item++) {
        unsigned code = 0;
        codes_line >> code;
        EXPECT_EQ(waiting.work_ram.u8(RESULTS + item), code) << item;
        if (item >= 2) {
            EXPECT_EQ(code, 2u) << item;
        }
    }
    // The sound program let go and begun again: its work area cleared.
    EXPECT_EQ(waiting.shared_ram.u8(HOLD_FLAG), 0u);
    EXPECT_EQ(waiting.shared_ram.u8(MARKER), 0u);
    // No uptime counted in test mode.
    EXPECT_EQ(waiting.shared_ram.bytes.substr(UPTIME, 6), before.shared_ram.bytes.substr(UPTIME, 6));
    EXPECT_EQ(menu.shared_ram.bytes.substr(UPTIME, 6), before.shared_ram.bytes.substr(UPTIME, 6));

    // Test goes back to the menu, drawn with the cursor on the self test.
    EXPECT_EQ(menu.work_ram.u32(STATE), 0x1386E2u);
    EXPECT_EQ(menu.work_ram.u8(CURSOR), 0u);
    const std::string title = "TEST MENU", name = "SELF TEST";
    for (uint32_t i = 0; i < title.size(); i++)
        EXPECT_EQ(menu.video_ram.u8(TEXT_LAYER + 128 * 1 + 2 * (12 + i)), unsigned(uint8_t(title[i]))) << i;
    for (uint32_t i = 0; i < name.size(); i++)
        EXPECT_EQ(menu.video_ram.u16(TEXT_LAYER + 128 * 3 + 2 * (12 + i)), 0x0A00u | uint8_t(name[i])) << i;
}

TEST(TestModeScreensHeadless, SoundTestShowsTheEntryPlayed) {
    const uint64_t f = first_game_frame();
    // Service four times (item 10 round to item 3), test; then three presses.
    const std::string script = write_script(
        "sound_test", entered(f) + presses("service", f + 20, 4) + std::to_string(f + 45) + " press test\n" +
                          presses("service", f + 55, 3));
    const auto r = run_together({{"--frames " + std::to_string(f + 72) + " --script " + script + " " +
                                      dump_options(f + 70, "sound"),
                                  "sound"}});
    EXPECT_EQ(r[0].status, 0) << r[0].err;
    const dumps d(temp("sound"));
    EXPECT_EQ(d.work_ram.u32(STATE), 0x1390D1u);
    EXPECT_EQ(d.work_ram.u8(0xB1F6), 3u);
    EXPECT_EQ(d.work_ram.u8(0xB380), d.work_ram.u8(0xB381));  // every code queued has gone out
    expect_text_layer(d.video_ram, render("sound --number 3"));
}

TEST(TestModeScreensHeadless, ScreenTestPages) {
    const uint64_t f = first_game_frame();
    // Service five times (item 10 round to item 4), test at p; test again at
    // q turns the page. Dumps 14 prompt steps into each page.
    const uint64_t p = f + 50, q = p + 20;
    const std::string script =
        write_script("screen_test", entered(f) + presses("service", f + 20, 5) + presses("test", p, 1) +
                                        presses("test", q, 1));
    const auto r = run_together({
        {"--frames " + std::to_string(p + 16) + " --script " + script + " " + dump_options(p + 14, "page1"), "page1"},
        {"--frames " + std::to_string(q + 16) + " --script " + script + " " + dump_options(q + 14, "page2"), "page2"},
    });
    for (const program_run::result &run : r) EXPECT_EQ(run.status, 0) << run.err;
    const dumps page1(temp("page1")), page2(temp("page2"));
    EXPECT_EQ(page1.work_ram.u32(STATE), 0x13927Au);
    expect_text_layer(page1.video_ram, render("screen --steps 14"));
    EXPECT_EQ(page2.work_ram.u32(STATE), 0x13933Au);
    expect_text_layer(page2.video_ram, render("screen --page 2 --first-steps 20 --steps 14"));
    // Palette entry 3584 black on both pages.
    EXPECT_EQ(page1.palette.u16(2 * 3584), 0u);
    EXPECT_EQ(page2.palette.u16(2 * 3584), 0u);
    EXPECT_EQ(page1.palette.u16(2 * 3585), 0x3800u);  // its neighbour in the test blue
}

}  // namespace
