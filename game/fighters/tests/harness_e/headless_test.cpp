// The fighters build of tundra_headless with fighter module E on the
// synthetic set: the stand-in's fighter waits in state 61 until the script
// posts request 35 (state 62), then the entry signal; it goes back to
// standing through state 3. Then it walks, double-taps into a run and jumps
// out of it (the hold at frame 5, the landing at 8), stands, runs and jumps
// again with the air attack and, falling with down and button 1 held, the
// dive; landed, it stands, and button 1 on the ground runs the move
// selection, whose jump to request 42's slot ends the run: that code is
// still pending.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <string>
#include <vector>

#include "game/fighters/fighter_e.h"
#include "game/fighters/tests/harness/harness.h"
#include "tools/program_run/synthetic_set.h"

namespace {

using namespace fighters;
using program_run::lines;
using program_run::read_file;

std::string temp(const std::string &name) { return program_run::temp_path("fighters_e_headless_" + name); }

using program_run::rom8;

// Board frames of the script's events.
constexpr unsigned REQUEST_AT = 30, SIGNAL_AT = 60, TAP_AT = 120, HOLD_AT = 130, JUMP_AT = 140, TAP2_AT = 260,
                   HOLD2_AT = 270, JUMP2_AT = 280, ATTACK_AT = 292, DIVE_AT = 330, LET_GO_AT = 350, MOVE_AT = 420;

std::string script_text() {
    char text[640];
    std::snprintf(text, sizeof text,
                  "%u poke %06X 23\n%u poke %06X 01\n"
                  "%u press p1_right 5\n%u hold p1_right\n%u press p1_button2 2\n%u release p1_right\n"
                  "%u press p1_right 5\n%u hold p1_right\n%u press p1_button2 2\n%u press p1_button1 2\n"
                  "%u release p1_right\n%u hold p1_down\n%u hold p1_button1\n%u release p1_down\n"
                  "%u release p1_button1\n%u press p1_button1 2\n",
                  REQUEST_AT, unsigned(fighters_harness::REQUEST_BYTE), SIGNAL_AT,
                  unsigned(fighters_harness::SIGNAL_BYTE), TAP_AT, HOLD_AT, JUMP_AT, JUMP_AT + 10, TAP2_AT, HOLD2_AT,
                  JUMP2_AT, ATTACK_AT, ATTACK_AT + 3, DIVE_AT, DIVE_AT + 1, LET_GO_AT, LET_GO_AT, MOVE_AT);
    return text;
}

struct run_output {
    int status;
    std::string out, err, hashes;
};

run_output run_harness(const std::string &name) {
    const std::string script = program_run::write_temp("fighters_e_headless_" + name + "_script", script_text()),
                      hashes = temp(name + "_hashes");
    const program_run::result r = program_run::run(std::string(FIGHTERS_E_PROGRAM) + " --rom " +
                                                       program_run::synthetic_set_folder() +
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

struct stint {
    int state;
    size_t first, last;
};

TEST(FightersEHeadless, TheEntryWalkRunJumpsAirAttackAndDiveThenButton1EndsAtRequest42sSlot) {
    const run_output first = run_harness("first"), second = run_harness("second");
    ASSERT_EQ(first.status, 3) << first.err;
    EXPECT_EQ(second.status, 3);
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.out, second.out);
    ASSERT_FALSE(first.hashes.empty());

    const std::vector<fighter_line> l = fighter_lines(first.out);
    ASSERT_GT(l.size(), 300u);
    for (size_t k = 1; k < l.size(); k++) ASSERT_EQ(l[k].frame, l[k - 1].frame + 1) << k;
    std::vector<stint> stints;
    for (size_t j = 0; j < l.size(); j++) {
        if (stints.empty() || stints.back().state != l[j].state) stints.push_back({l[j].state, j, j});
        stints.back().last = j;
    }
    std::vector<int> states;
    for (const stint &t : stints) states.push_back(t.state);
    ASSERT_EQ(states, (std::vector<int>{STATE_ENTRY_WAIT, STATE_ENTRY, STATE_RECOVER, STATE_STAND, STATE_WALK,
                                        STATE_RUN, STATE_RUN_JUMP, STATE_STAND_JUMP, STATE_STAND, STATE_WALK,
                                        STATE_RUN, STATE_RUN_JUMP, STATE_AIR_ATTACK, STATE_DROP_ATTACK,
                                        STATE_STAND}));
    // The board frames of the script against the guest frames of the lines:
    // a poke counts in its frame, an input in the next.
    const unsigned long long offset = l[stints[1].first].frame - REQUEST_AT;
    const auto at = [&](unsigned board) { return board + offset; };
    const auto pressed_at = [&](unsigned board) { return at(board) + 1; };  // inputs are read a frame later
    EXPECT_EQ(l[stints[2].first].frame, at(SIGNAL_AT));
    EXPECT_EQ(l[stints[4].first].frame, pressed_at(TAP_AT));
    EXPECT_EQ(l[stints[5].first].frame, pressed_at(HOLD_AT));
    EXPECT_EQ(l[stints[6].first].frame, pressed_at(JUMP_AT));
    EXPECT_EQ(l[stints[10].first].frame, pressed_at(HOLD2_AT));
    EXPECT_EQ(l[stints[11].first].frame, pressed_at(JUMP2_AT));
    EXPECT_EQ(l[stints[12].first].frame, pressed_at(ATTACK_AT));
    // On the floor at its place to the walk, then toward larger x.
    for (size_t j = 0; j < stints[4].first; j++) {
        EXPECT_EQ(l[j].x, fighters_harness::X);
        EXPECT_EQ(l[j].height, fighters_harness::HEIGHT);
    }
    EXPECT_GT(l[stints[5].first].x, fighters_harness::X);
    EXPECT_GT(l[stints[5].last].x, l[stints[5].first].x + 16);

    // The running jump: the script's frames 1-7 in order, frame 5 held past
    // its duration while the rise is fast, in the air from the take-off on;
    // down at frame 7, the landing (frame 8, left at once) in state 24, then
    // 9 and 0 on the floor, and the stand.
    std::vector<stint> frames;
    for (size_t j = stints[6].first; j <= stints[7].last; j++) {
        if (frames.empty() || frames.back().state != int(l[j].index)) frames.push_back({int(l[j].index), j, j});
        frames.back().last = j;
    }
    std::vector<int> indices;
    for (const stint &f : frames) indices.push_back(f.state);
    ASSERT_EQ(indices, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 9, 0}));
    EXPECT_GT(frames[4].last - frames[4].first + 1, size_t(rom8(e::ANIM_JUMP + 6 + 6 * 5)));
    EXPECT_EQ(frames[7].first, stints[7].first);
    unsigned top = fighters_harness::HEIGHT;
    for (size_t j = frames[2].first + 1; j < frames[6].last; j++) {
        EXPECT_LT(l[j].height, unsigned(fighters_harness::HEIGHT));
        top = std::min(top, l[j].height);
    }
    EXPECT_LT(top + 160, unsigned(fighters_harness::HEIGHT));  // the running jump's rise
    for (size_t j = frames[7].first; j <= stints[7].last; j++) EXPECT_EQ(l[j].height, fighters_harness::HEIGHT);

    // The air attack from low in the second jump (the plain one: state 6),
    // its script coming round to frame 0; falling with down and button 1
    // held, the dive: the wind-up, the drop, the fall to the floor and the
    // landing script; then the stand.
    EXPECT_LT(l[stints[12].first].height, unsigned(fighters_harness::HEIGHT));
    EXPECT_GT(l[stints[12].first].height + 64, unsigned(fighters_harness::HEIGHT));
    EXPECT_LT(l[stints[13].first].height + 80, unsigned(fighters_harness::HEIGHT));
    EXPECT_GE(l[stints[13].first].frame, pressed_at(DIVE_AT));
    EXPECT_EQ(l[stints[13].last].height, fighters_harness::HEIGHT);
    bool dropped = false;
    for (size_t j = stints[13].first + 1; j <= stints[13].last; j++)
        dropped = dropped || l[j].height >= l[j - 1].height + 41;
    EXPECT_TRUE(dropped);

    // Button 1 standing: the move selection finds no one in reach (entry
    // -3), and request 42's slot has no code yet.
    EXPECT_EQ(l.back().frame + 1, pressed_at(MOVE_AT));
    char fatal[80];
    std::snprintf(fatal, sizeof fatal, "No translated code starts at 1105DE (frame %llu)\n", pressed_at(MOVE_AT));
    EXPECT_NE(first.err.find(fatal), std::string::npos) << first.err;
}

}  // namespace
