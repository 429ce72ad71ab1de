// The module-C fighters build of tundra_headless on the synthetic set: the
// game-flow stand-in's fighter waits in state 61 until the script posts
// request 35 (state 62), then the entry signal; it goes back to standing
// through state 3, whose script runs out into the stand state; it walks
// while right is held, walks out its stop sequence after the release and
// stands; a double tap then takes the walk into the run, whose code is
// still to come, and the run ends there. The frames of its lines are worked
// out here from the scripts in the set.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/fighters/fighter_c.h"
#include "game/fighters/tests/harness_c/harness.h"
#include "tools/program_run/program_run.h"
#include "tools/romset_synth/romset_synth.h"

namespace {

using namespace fighters;
using program_run::lines;
using program_run::read_file;
namespace fc = fighters::c;

std::string temp(const std::string &name) { return program_run::temp_path("fighters_c_headless_" + name); }

const std::vector<uint8_t> &program() {
    static const std::vector<uint8_t> image = romset_synth::game_images().program;
    return image;
}
unsigned rom8(uint32_t a) { return program()[a]; }
unsigned rom16(uint32_t a) { return rom8(a) | rom8(a + 1) << 8; }

const std::string &rom_folder() {
    static const std::string folder = [] {
        const std::string dir = temp("rom");
        mkdir(dir.c_str(), 0755);
        std::string error;
        if (!romset_synth::write_game_folder(dir, error)) ADD_FAILURE() << error;
        return dir;
    }();
    return folder;
}

struct run_output {
    int status;
    std::string out, err, hashes;
};

run_output run_harness(const std::string &name, const std::string &text) {
    const std::string script = temp(name + "_script"), hashes = temp(name + "_hashes");
    FILE *f = std::fopen(script.c_str(), "w");
    if (!f) return {-1, "", "cannot write the script", ""};
    std::fputs(text.c_str(), f);
    std::fclose(f);
    const program_run::result r = program_run::run(std::string(FIGHTERS_C_PROGRAM) + " --rom " + rom_folder() +
                                                       " --frames 600 --script " + script + " --hashes " + hashes,
                                                   temp(name + "_stdout"), temp(name + "_stderr"));
    return {r.status, r.out, r.err, read_file(hashes)};
}

struct fighter_line {
    unsigned long long frame;
    int state;
    unsigned index, x, height;
};

std::vector<fighter_line> fighter_lines(const std::string &out) {
    std::vector<fighter_line> found;
    for (const std::string &l : lines(out)) {
        fighter_line f{};
        char rest = 0;
        if (std::sscanf(l.c_str(), "%llu %d %u %x %x%c", &f.frame, &f.state, &f.index, &f.x, &f.height, &rest) == 5)
            found.push_back(f);
    }
    return found;
}

// A run of lines of one state: its first and last line.
struct stint {
    int state;
    size_t first, last;
};

TEST(FightersCHeadless, TheEntryStandsTheWalkStopsAndADoubleTapEndsTheRunAtTheRunsCode) {
    constexpr unsigned REQUEST_AT = 30, SIGNAL_AT = 60, WALK_AT = 150, RELEASE_AT = 170;
    constexpr unsigned TAP_AT = 240, TAP_FRAMES = 5, HOLD_AT = 250;
    char text[400];
    std::snprintf(text, sizeof text,
                  "%u poke %06X %02X\n%u poke %06X 01\n%u hold p1_right\n%u release p1_right\n"
                  "%u press p1_right %u\n%u hold p1_right\n",
                  REQUEST_AT, unsigned(fighters_c_harness::REQUEST_BYTE), 35u, SIGNAL_AT,
                  unsigned(fighters_c_harness::SIGNAL_BYTE), WALK_AT, RELEASE_AT, TAP_AT, TAP_FRAMES, HOLD_AT);
    const run_output first = run_harness("first", text), second = run_harness("second", text);
    ASSERT_EQ(first.status, 3) << first.err;
    EXPECT_EQ(second.status, 3);
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.out, second.out);
    ASSERT_FALSE(first.hashes.empty());

    const std::vector<fighter_line> l = fighter_lines(first.out);
    ASSERT_GT(l.size(), 100u);
    for (size_t k = 1; k < l.size(); k++) ASSERT_EQ(l[k].frame, l[k - 1].frame + 1) << k;
    // The run ends in the frame after the last line, at the run's entry.
    const std::vector<std::string> errors = lines(first.err);
    ASSERT_FALSE(errors.empty());
    char fatal[80];
    std::snprintf(fatal, sizeof fatal, "No translated code starts at %06X (frame %llu)", unsigned(fc::RUN_START),
                  l.back().frame + 1);
    EXPECT_EQ(errors.back(), fatal);

    std::vector<stint> stints;
    for (size_t j = 0; j < l.size(); j++) {
        if (stints.empty() || stints.back().state != l[j].state) stints.push_back({l[j].state, j, j});
        stints.back().last = j;
    }
    std::vector<int> states;
    for (const stint &t : stints) states.push_back(t.state);
    ASSERT_EQ(states, (std::vector<int>{STATE_ENTRY_WAIT, STATE_ENTRY, STATE_RECOVER, STATE_STAND, STATE_WALK,
                                        STATE_STAND, STATE_WALK}));
    // Waiting at the place from the request to the signal.
    EXPECT_EQ(stints[2].first - stints[1].first, SIGNAL_AT - REQUEST_AT);
    for (size_t j = 0; j < stints[2].first; j++) {
        EXPECT_EQ(l[j].index, 0u);
        EXPECT_EQ(l[j].x, fighters_c_harness::X);
        EXPECT_EQ(l[j].height, fighters_c_harness::HEIGHT);
    }

    // State 3's script from frame 0, timer 1, each frame for its duration in
    // the set, until the end test (frame 0 with timer 2) takes the stand code.
    const uint32_t s = fc::ANIM_RECOVER;
    const unsigned count = rom16(s + 4);
    ASSERT_GT(count, 1u);
    unsigned index = 0, timer = 1;
    size_t j = stints[2].first;
    for (bool first_frame = true; first_frame || index != 0 || timer != 2; first_frame = false, j++) {
        if (--timer == 0) {
            index = (index + 1) % count;
            timer = rom8(s + 6 + 6 * index);
        }
        ASSERT_LT(j, l.size());
        SCOPED_TRACE(l[j].frame);
        EXPECT_EQ(l[j].state, STATE_RECOVER);
        EXPECT_EQ(l[j].index, index);
    }
    EXPECT_EQ(stints[3].first, j);
    for (j = stints[2].first; j <= stints[3].last; j++) EXPECT_EQ(l[j].x, fighters_c_harness::X);

    // The walk from the hold: toward larger x while right is held, then the
    // 25 counted frames of the stop sequence after the release, the last six
    // in the stop pose (frame 0 with timer 1, shown at frame 1 after the
    // animation step), then standing where it stopped.
    const stint &walk = stints[4];
    EXPECT_EQ(walk.last - walk.first + 1, size_t(RELEASE_AT - WALK_AT + STOP_AFTER - 1));
    const size_t released = walk.first + (RELEASE_AT - WALK_AT);
    for (j = walk.first + 1; j < released; j++) EXPECT_GT(l[j].x, l[j - 1].x) << l[j].frame;
    EXPECT_GT(l[released].x, fighters_c_harness::X + 32);
    for (j = walk.last - 5; j <= walk.last; j++) EXPECT_EQ(l[j].index, 1u) << l[j].frame;
    for (j = walk.last - 10; j <= stints[5].last; j++) EXPECT_EQ(l[j].x, l[walk.last].x) << l[j].frame;
    for (j = stints[3].first; j <= stints[6].last; j++) EXPECT_EQ(l[j].height, fighters_c_harness::HEIGHT);

    // The tap starts the walk again; the press within the double-tap time is
    // the run, the frame the run ends in.
    EXPECT_EQ(stints[6].first - walk.first, TAP_AT - WALK_AT);
    EXPECT_EQ(l.back().frame + 1 - l[stints[6].first].frame, HOLD_AT - TAP_AT);
}

}  // namespace
