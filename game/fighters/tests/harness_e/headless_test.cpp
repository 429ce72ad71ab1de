// The fighters build of tundra_headless with fighter module E on the
// synthetic set: the stand-in's fighter waits in state 61 until the script
// posts request 35 (state 62), then the entry signal; it goes back to
// standing through state 3. Then it walks, double-taps into a run and jumps
// out of it (the hold at frame 5, the landing at 8), stands, runs and jumps
// again with the air attack and, falling with down and button 1 held, the
// dive; landed, it stands, and button 1 on the ground runs the move
// selection, whose jump to request 42's slot starts a fresh combo; request
// 42 posted during it takes the third swing, request 54 state 21; request
// 41 catches it and ten mashes free it; with a stock, button 3 starts the
// special, whose call of the screen-wide attack's start, still pending,
// ends the run.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <string>
#include <vector>

#include "game/fighters/fighter_e.h"
#include "game/fighters/tests/harness/headless_run.h"

namespace {

using namespace fighters;
using namespace fighters_headless;

using program_run::rom8;

// Board frames of the script's events.
constexpr unsigned REQUEST_AT = 30, SIGNAL_AT = 60, TAP_AT = 120, HOLD_AT = 130, JUMP_AT = 140, TAP2_AT = 260,
                   HOLD2_AT = 270, JUMP2_AT = 280, ATTACK_AT = 292, DIVE_AT = 330, LET_GO_AT = 350, MOVE_AT = 420,
                   CHAIN_AT = 426, FINISH_AT = 500, CAUGHT_AT = 560, MASH_AT = 570, MASHES = 10, STOCK_AT = 670,
                   SPECIAL_AT = 680;

std::string script_text() {
    char text[1400];
    std::snprintf(text, sizeof text,
                  "%u poke %06X 23\n%u poke %06X 01\n"
                  "%u press p1_right 5\n%u hold p1_right\n%u press p1_button2 2\n%u release p1_right\n"
                  "%u press p1_right 5\n%u hold p1_right\n%u press p1_button2 2\n%u press p1_button1 2\n"
                  "%u release p1_right\n%u hold p1_down\n%u hold p1_button1\n%u release p1_down\n"
                  "%u release p1_button1\n%u press p1_button1 2\n%u poke %06X 2A\n%u poke %06X 36\n"
                  "%u poke %06X 29\n%u poke %06X 01\n%u poke %06X 01\n%u press p1_button3 2\n",
                  REQUEST_AT, unsigned(fighters_harness::REQUEST_BYTE), SIGNAL_AT,
                  unsigned(fighters_harness::SIGNAL_BYTE), TAP_AT, HOLD_AT, JUMP_AT, JUMP_AT + 10, TAP2_AT, HOLD2_AT,
                  JUMP2_AT, ATTACK_AT, ATTACK_AT + 3, DIVE_AT, DIVE_AT + 1, LET_GO_AT, LET_GO_AT, MOVE_AT, CHAIN_AT,
                  unsigned(fighters_harness::REQUEST_BYTE), FINISH_AT, unsigned(fighters_harness::REQUEST_BYTE), CAUGHT_AT,
                  unsigned(fighters_harness::REQUEST_BYTE), STOCK_AT, unsigned(PLAYER_RECORDS + PLAYER_SPECIAL_STOCK),
                  STOCK_AT + 1, unsigned(PLAYER_RECORDS + PLAYER_SPECIAL_COST), SPECIAL_AT);
    std::string all = text;
    for (unsigned k = 0; k < MASHES; k++) all += std::to_string(MASH_AT + 4 * k) + " press p1_button1 2\n";
    return all;
}

run_output run_harness(const std::string &name) {
    return run_program(FIGHTERS_E_PROGRAM, "fighters_e_headless_", name, script_text(), 740);
}

struct stint {
    int state;
    size_t first, last;
};

TEST(FightersEHeadless, TheEntryMovesCatchAndEscapeThenTheSpecialEndsAtTheAttacksStart) {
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
                                        STATE_STAND, 10, 12, STATE_STAND, 21, STATE_STAND, 64, STATE_STAND_JUMP,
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
    // -3), request 42's slot: a fresh combo (state 10, its first swing) in
    // that frame. Request 42 posted during it: the third swing (state 12)
    // in the poke's frame, then the stand at its end; request 54: state 21
    // from frame 1 (shown at 2 after the frame's animation step), the stand.
    EXPECT_EQ(l[stints[15].first].frame, pressed_at(MOVE_AT));
    EXPECT_EQ(l[stints[16].first].frame, at(CHAIN_AT));
    EXPECT_EQ(l[stints[18].first].frame, at(FINISH_AT));
    EXPECT_EQ(l[stints[18].first].index, 2u);
    // The third swing's lines: its four frames' durations less 2, as the
    // poke's frame steps the animation twice (the request's frame end, then
    // the handler's) and the stand comes in the frame whose handler finds
    // frame 0 at timer 2.
    unsigned frames_12 = 0;
    for (unsigned k = 0; k < 4; k++) frames_12 += rom8(e::ANIM_COMBO_THIRD + 6 + 6 * k);
    EXPECT_EQ(stints[16].last - stints[16].first + 1, size_t(frames_12 - 2));
    // Request 41: caught in its poke's frame, 74 up; ten mashes of button 1
    // pass the thresholds 3 and 6 and reach 10, whose next threshold (10)
    // is reached too: the escape into the jump at frame 8 in the frame after
    // the tenth mash's, then the landing and the stand.
    EXPECT_EQ(l[stints[20].first].frame, at(CAUGHT_AT));
    EXPECT_EQ(l[stints[20].first].height, unsigned(fighters_harness::HEIGHT - 74));
    EXPECT_EQ(l[stints[21].first].frame, pressed_at(MASH_AT + 4 * (MASHES - 1)) + 1);
    EXPECT_EQ(l[stints[21].first].index, 8u);
    EXPECT_EQ(l[stints[21].last].height, fighters_harness::HEIGHT);
    // With a special stock, button 3 standing: the gate pays, the special
    // start calls the screen-wide attack's start, still pending, which ends
    // the run in the press's frame.
    EXPECT_EQ(l.back().frame + 1, pressed_at(SPECIAL_AT));
    char fatal[80];
    std::snprintf(fatal, sizeof fatal, "No translated code starts at 11C9AD (frame %llu)\n", pressed_at(SPECIAL_AT));
    EXPECT_NE(first.err.find(fatal), std::string::npos) << first.err;
}

}  // namespace
