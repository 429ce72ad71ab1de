// The fighters build of tundra_headless on the synthetic set: the game-flow
// stand-in's fighter waits in state 61 until the script posts request 35
// (state 62), then the entry signal; it goes back to standing through state
// 3, whose animation runs out into the stand state, where it stays to the
// end of the run. The frames of its lines are worked out here from the
// scripts in the set.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/fighters/fighter.h"
#include "game/fighters/tests/harness/harness.h"
#include "tools/program_run/program_run.h"
#include "tools/romset_synth/romset_synth.h"

namespace {

using namespace fighters;
using program_run::lines;
using program_run::read_file;

std::string temp(const std::string &name) { return program_run::temp_path("fighters_headless_" + name); }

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

constexpr unsigned REQUEST_AT = 30, SIGNAL_AT = 60;  // board frames of the pokes

struct run_output {
    int status;
    std::string out, err, hashes;
};

run_output run_harness(const std::string &name) {
    const std::string script = temp(name + "_script"), hashes = temp(name + "_hashes");
    char text[160];
    std::snprintf(text, sizeof text, "%u poke %06X %02X\n%u poke %06X 01\n", REQUEST_AT,
                  unsigned(fighters_harness::REQUEST_BYTE), 35u, SIGNAL_AT, unsigned(fighters_harness::SIGNAL_BYTE));
    FILE *f = std::fopen(script.c_str(), "w");
    if (!f) return {-1, "", "cannot write the script", ""};
    std::fputs(text, f);
    std::fclose(f);
    const program_run::result r = program_run::run(std::string(FIGHTERS_PROGRAM) + " --rom " + rom_folder() +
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

TEST(FightersHeadless, TheEntryReachesState3AndItsAnimationRunsOutIntoStanding) {
    const run_output first = run_harness("first"), second = run_harness("second");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.out, second.out);
    ASSERT_FALSE(first.hashes.empty());

    const std::vector<fighter_line> l = fighter_lines(first.out);
    ASSERT_GT(l.size(), 20u);
    for (size_t k = 1; k < l.size(); k++) ASSERT_EQ(l[k].frame, l[k - 1].frame + 1) << k;
    // Waiting in state 61, then in 62 from the request on, then state 3 from
    // the signal on; always on the floor at its place.
    size_t k = 0;
    while (k < l.size() && l[k].state == STATE_ENTRY_WAIT) k++;
    ASSERT_GT(k, 0u);
    ASSERT_LT(k, l.size());
    EXPECT_EQ(l[k].state, STATE_ENTRY);
    while (k < l.size() && l[k].state == STATE_ENTRY) k++;
    ASSERT_LT(k, l.size());
    EXPECT_GE(l[k].frame - l[0].frame, SIGNAL_AT - REQUEST_AT - 2);
    for (size_t j = 0; j < k; j++) {
        EXPECT_EQ(l[j].index, 0u);
        EXPECT_EQ(l[j].x, fighters_harness::X);
        EXPECT_EQ(l[j].height, fighters_harness::HEIGHT);
    }

    // State 3's script from frame 0, timer 1; its frames' durations and x
    // displacements from the set. Each frame the end test first (frame index
    // 0 with timer 2 leaves for the stand entry), then the animation step.
    const uint32_t s = ANIM_RECOVER;
    const unsigned count = rom16(s + 4);
    ASSERT_GT(count, 1u);
    unsigned index = 0, timer = 1;
    const auto step = [&] {
        if (--timer == 0) {
            index = (index + 1) % count;
            timer = rom8(s + 6 + 6 * index);
        }
    };
    unsigned long long frame = l[k].frame;
    for (;; frame++) {
        if (frame != l[k].frame && index == 0 && timer == 2) break;
        step();
        const size_t at = k + size_t(frame - l[k].frame);
        ASSERT_LT(at, l.size()) << frame;
        SCOPED_TRACE(frame);
        EXPECT_EQ(l[at].state, STATE_RECOVER);
        EXPECT_EQ(l[at].index, index);
        EXPECT_EQ(l[at].x, unsigned(fighters_harness::X + int8_t(rom8(s + 6 + 6 * index + 2))));
        EXPECT_EQ(l[at].height, fighters_harness::HEIGHT);
    }
    // From the end test's frame on the fighter stands at its place.
    const size_t stand = k + size_t(frame - l[k].frame);
    ASSERT_LT(stand, l.size());
    for (size_t j = stand; j < l.size(); j++) {
        SCOPED_TRACE(l[j].frame);
        EXPECT_EQ(l[j].state, STATE_STAND);
        EXPECT_EQ(l[j].x, fighters_harness::X);
        EXPECT_EQ(l[j].height, fighters_harness::HEIGHT);
    }
}

}  // namespace
