// The module-C fighters build of tundra_headless on the synthetic set: the
// game-flow stand-in's fighter waits in state 61 until the script posts
// request 35 (state 62), then the entry signal; it goes back to standing
// through state 3, whose script runs out into the stand state; it walks
// while right is held, walks out its stop sequence after the release and
// stands; a double tap then takes the walk into the run, button 5 jumps out
// of it, and with right let go button 4 in the air is the plain air attack,
// which lands into the jump's landing and stands. The frames of its lines
// are worked out here from the scripts in the set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/fighters/fighter_c.h"
#include "game/fighters/tests/harness/headless_run.h"
#include "game/fighters/tests/harness_c/harness.h"

namespace {

using namespace fighters;
using namespace fighters_headless;
namespace fc = fighters::c;

using program_run::rom16;
using program_run::rom8;

run_output run_harness(const std::string &name, const std::string &text) {
    return run_program(FIGHTERS_C_PROGRAM, "fighters_c_headless_", name, text, 600);
}

// A run of lines of one state: its first and last line.
struct stint {
    int state;
    size_t first, last;
};

TEST(FightersCHeadless, TheEntryStandsTheWalkStopsAndARunJumpsIntoAnAirAttackThatLands) {
    constexpr unsigned REQUEST_AT = 30, SIGNAL_AT = 60, WALK_AT = 150, RELEASE_AT = 170;
    constexpr unsigned TAP_AT = 240, TAP_FRAMES = 5, HOLD_AT = 250, JUMP_AT = 259, LET_GO_AT = 275;
    constexpr unsigned ATTACK_AT = 280;
    char text[400];
    std::snprintf(text, sizeof text,
                  "%u poke %06X %02X\n%u poke %06X 01\n%u hold p1_right\n%u release p1_right\n"
                  "%u press p1_right %u\n%u hold p1_right\n%u press p1_button2 1\n%u release p1_right\n"
                  "%u press p1_button1 1\n",
                  REQUEST_AT, unsigned(fighters_c_harness::REQUEST_BYTE), 35u, SIGNAL_AT,
                  unsigned(fighters_c_harness::SIGNAL_BYTE), WALK_AT, RELEASE_AT, TAP_AT, TAP_FRAMES, HOLD_AT, JUMP_AT,
                  LET_GO_AT, ATTACK_AT);
    const run_output first = run_harness("first", text), second = run_harness("second", text);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.out, second.out);
    ASSERT_FALSE(first.hashes.empty());

    const std::vector<fighter_line> l = fighter_lines(first.out);
    ASSERT_GT(l.size(), 500u);
    for (size_t k = 1; k < l.size(); k++) ASSERT_EQ(l[k].frame, l[k - 1].frame + 1) << k;

    std::vector<stint> stints;
    for (size_t j = 0; j < l.size(); j++) {
        if (stints.empty() || stints.back().state != l[j].state) stints.push_back({l[j].state, j, j});
        stints.back().last = j;
    }
    std::vector<int> states;
    for (const stint &t : stints) states.push_back(t.state);
    ASSERT_EQ(states, (std::vector<int>{STATE_ENTRY_WAIT, STATE_ENTRY, STATE_RECOVER, STATE_STAND, STATE_WALK,
                                        STATE_STAND, STATE_WALK, STATE_RUN, STATE_RUN_JUMP, STATE_AIR_ATTACK,
                                        STATE_STAND_JUMP, STATE_STAND}));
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
    // the run, up to 5 pixels a frame toward larger x on the floor.
    const uint16_t floor = fighters_c_harness::HEIGHT;
    const stint &run = stints[7], &jump = stints[8], &attack = stints[9], &landing = stints[10];
    EXPECT_EQ(stints[6].first - walk.first, TAP_AT - WALK_AT);
    EXPECT_EQ(run.first - stints[6].first, HOLD_AT - TAP_AT);
    for (j = run.first + 1; j <= run.last; j++) EXPECT_GT(l[j].x, l[j - 1].x) << l[j].frame;
    for (j = run.last - 3; j <= run.last; j++) EXPECT_EQ(l[j].x, l[j - 1].x + 5) << l[j].frame;
    for (j = stints[3].first; j <= run.last; j++) EXPECT_EQ(l[j].height, floor) << l[j].frame;

    // Button 5 out of the run: state 25 in its frame at the jump script's
    // frame 1 (frame 0 lasts the entry's game frame), the crouch (frames 1
    // and 2) where the run left it, the speeds cleared; the take-off at
    // frame 3 with right held, one pixel a frame toward larger x, up.
    EXPECT_EQ(jump.first - run.first, JUMP_AT - HOLD_AT);
    const auto duration = [](uint32_t script, unsigned index) { return size_t(rom8(script + 6 + 6 * index)); };
    const size_t crouch = duration(fc::ANIM_JUMP, 1) + duration(fc::ANIM_JUMP, 2);
    for (j = jump.first; j < jump.first + crouch; j++) {
        SCOPED_TRACE(l[j].frame);
        EXPECT_EQ(l[j].index, j < jump.first + duration(fc::ANIM_JUMP, 1) ? 1u : 2u);
        EXPECT_EQ(l[j].x, l[jump.first].x);
        EXPECT_EQ(l[j].height, floor);
    }
    EXPECT_EQ(l[jump.first].x, l[run.last].x);
    EXPECT_EQ(l[jump.first + crouch].index, 3u);
    for (j = jump.first + crouch + 1; j <= jump.first + crouch + 8; j++) {
        SCOPED_TRACE(l[j].frame);
        EXPECT_EQ(l[j].x, l[j - 1].x + 1);
        EXPECT_LT(l[j].height, l[j - 1].height);
    }
    // The rising frame 4, held while the fighter rises fast, to the attack.
    for (j = jump.first + crouch + duration(fc::ANIM_JUMP, 3); j <= jump.last; j++) EXPECT_EQ(l[j].index, 4u);

    // Button 4 in the air with no direction held: the plain air attack in
    // its frame, its script from frame 1 (frame 0 lasts the entry's game
    // frame), each frame for its duration, over and over until it lands.
    EXPECT_EQ(attack.first - run.first, ATTACK_AT - HOLD_AT);
    index = 0;
    timer = 1;
    for (j = attack.first; j <= attack.last; j++) {
        if (--timer == 0) {
            index = (index + 1) % rom16(fc::ANIM_AIR_ATTACK + 4);
            timer = rom8(fc::ANIM_AIR_ATTACK + 6 + 6 * index);
        }
        SCOPED_TRACE(l[j].frame);
        EXPECT_EQ(l[j].index, index);
        if (j < attack.last) {
            EXPECT_LT(l[j].height, floor);
        }
    }
    // Down in its last frame, landed from the next.
    EXPECT_EQ(l[attack.last].height, floor);
    unsigned top = floor;
    for (j = jump.first; j <= attack.last; j++) top = std::min(top, l[j].height);
    EXPECT_LT(top + 100, unsigned(floor));

    // The landing: the jump's landing frame 8 moves on to frame 0 in that frame's
    // animation step; at its timer 2 the script's end stands the fighter up,
    // where it landed, to the end of the run.
    EXPECT_EQ(landing.last - landing.first + 1, duration(fc::ANIM_JUMP, 0) - 1);
    for (j = landing.first; j < l.size(); j++) {
        SCOPED_TRACE(l[j].frame);
        if (j <= landing.last) {
            EXPECT_EQ(l[j].index, 0u);
        }
        EXPECT_EQ(l[j].x, l[landing.first].x);
        EXPECT_EQ(l[j].height, floor);
    }
    EXPECT_GT(l[landing.first].x, l[jump.first].x + 8);
}

// The same entry, walk and run, then a running jump held to its top and,
// falling from there with down and button 4 held, the dive in the frame of
// the press (the plain air attack's entry taken twice on the way): down in
// the dive's script, its impact shakes the fighter (the shake is in the
// pictures' heights), and its script's end stands it up.
TEST(FightersCHeadless, ARunningJumpFallsIntoTheDiveWhichLandsShakingAndStands) {
    constexpr unsigned TAP_AT = 240, TAP_FRAMES = 5, HOLD_AT = 250, JUMP_AT = 259, LET_GO_AT = 275;
    constexpr unsigned DOWN_AT = 295, DIVE_AT = 300, RELEASE_AT = 336;
    char text[500];
    std::snprintf(text, sizeof text,
                  "30 poke %06X %02X\n60 poke %06X 01\n"
                  "%u press p1_right %u\n%u hold p1_right\n%u press p1_button2 1\n%u release p1_right\n"
                  "%u hold p1_down\n%u hold p1_button1\n%u release p1_down\n%u release p1_button1\n",
                  unsigned(fighters_c_harness::REQUEST_BYTE), 35u, unsigned(fighters_c_harness::SIGNAL_BYTE), TAP_AT,
                  TAP_FRAMES, HOLD_AT, JUMP_AT, LET_GO_AT, DOWN_AT, DIVE_AT, RELEASE_AT, RELEASE_AT);
    const run_output first = run_harness("dive_first", text), second = run_harness("dive_second", text);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.out, second.out);

    const std::vector<fighter_line> l = fighter_lines(first.out);
    ASSERT_GT(l.size(), 500u);
    std::vector<stint> stints;
    for (size_t j = 0; j < l.size(); j++) {
        if (stints.empty() || stints.back().state != l[j].state) stints.push_back({l[j].state, j, j});
        stints.back().last = j;
    }
    std::vector<int> states;
    for (const stint &t : stints) states.push_back(t.state);
    ASSERT_EQ(states, (std::vector<int>{STATE_ENTRY_WAIT, STATE_ENTRY, STATE_RECOVER, STATE_STAND, STATE_WALK,
                                        STATE_RUN, STATE_RUN_JUMP, fc::STATE_DIVE, STATE_STAND}));
    const stint &jump = stints[6], &dive = stints[7];
    const uint16_t floor = fighters_c_harness::HEIGHT;
    EXPECT_EQ(dive.first - jump.first, DIVE_AT - JUMP_AT);
    // Falling from at least 80 above the floor, the height growing every
    // frame to the floor.
    EXPECT_LE(l[dive.first].height + 80, unsigned(floor));
    EXPECT_GE(l[dive.first].height, l[dive.first - 1].height);
    size_t down = dive.first;
    while (down <= dive.last && l[down].height < floor) down++;
    ASSERT_LE(down, dive.last);
    for (size_t j = dive.first + 1; j <= down; j++) EXPECT_GT(l[j].height, l[j - 1].height) << l[j].frame;
    // In the air at the dive's frame 1; on the floor on to frames 2 and 3,
    // whose last game frame is the impact: the shake from the next picture.
    for (size_t j = dive.first; j < down; j++) EXPECT_EQ(l[j].index, 1u) << l[j].frame;
    const auto duration = [](unsigned index) { return size_t(rom8(fc::ANIM_DIVE + 6 + 6 * index)); };
    const size_t impact = down + 1 + duration(2) + duration(3) - 1;
    ASSERT_LE(impact + 1, dive.last);
    for (size_t j = down; j <= impact; j++) EXPECT_EQ(l[j].height, floor) << l[j].frame;
    EXPECT_EQ(l[impact].index, 3u);
    bool shaken = false;
    for (size_t j = impact + 1; j <= dive.last; j++) shaken = shaken || l[j].height > floor;
    EXPECT_TRUE(shaken);
    // Frame 0 with timer 2 stands.
    EXPECT_EQ(l[dive.last].index, 0u);
    EXPECT_EQ(dive.last - impact, duration(0) - 1);
}

}  // namespace
