// The fighters build of tundra_headless on the synthetic set: the game-flow
// stand-in's fighter waits in state 61 until the script posts request 35
// (state 62), then the entry signal; it goes back to standing through state
// 3, whose animation runs out into the stand state, where it stays to the
// end of the run; or it walks, runs and jumps, is knocked down by a poked
// request, struggles free of a catch or falls out of play. The frames of its
// lines are worked out here from the scripts in the set.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <utility>
#include <cstdio>
#include <string>
#include <vector>

#include "game/fighters/fighter.h"
#include "game/fighters/tests/harness/headless_run.h"

namespace {

using namespace fighters;
using namespace fighters_headless;
using program_run::lines;
using program_run::read_file;

std::string temp(const std::string &name) { return program_run::temp_path("fighters_headless_" + name); }

using program_run::rom8;
using program_run::rom16;

constexpr unsigned REQUEST_AT = 30, SIGNAL_AT = 60;  // board frames of the pokes

std::string entry_script() { return fighters_headless::entry_script(REQUEST_AT, SIGNAL_AT); }

run_output run_harness(const std::string &name, const std::string &text = entry_script(),
                       const std::string &more = "") {
    return run_program(FIGHTERS_PROGRAM, "fighters_headless_", name, text, 600, more);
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

// After the entry, player 1 taps right and holds it again within the
// double-tap time, then lets go before the screen's edge: the fighter walks,
// runs toward larger x while right is held, walks out its stop sequence and
// stands. Then the same with left, and button 5 out of the run: the jump
// from the run, frame by frame on the jump script of the set, its landing
// into the standing jump's landing frames and the stand. Button 4 pressed
// standing starts a move: with no one in reach the first swing, which
// stands the fighter up again at its end.
TEST(FightersHeadless, DoubleTapsRunAndStandThenAJumpOutOfTheRunLandsAndButton4Swings) {
    constexpr unsigned TAP_AT = 120, TAP_FRAMES = 5, HOLD_AT = 130, RELEASE_AT = 150;
    constexpr unsigned TAP2_AT = 200, HOLD2_AT = 210, JUMP_AT = 225, RELEASE2_AT = 240, MOVE_AT = 340;
    char moves[400];
    std::snprintf(moves, sizeof moves,
                  "%u press p1_right %u\n%u hold p1_right\n%u release p1_right\n"
                  "%u press p1_left %u\n%u hold p1_left\n%u press p1_button2 2\n%u release p1_left\n"
                  "%u press p1_button1 2\n",
                  TAP_AT, TAP_FRAMES, HOLD_AT, RELEASE_AT, TAP2_AT, TAP_FRAMES, HOLD2_AT, JUMP_AT, RELEASE2_AT, MOVE_AT);
    const std::string script = entry_script() + moves;
    const run_output first = run_harness("run_first", script), second = run_harness("run_second", script);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.out, second.out);
    ASSERT_FALSE(first.hashes.empty());

    const std::vector<fighter_line> l = fighter_lines(first.out);
    ASSERT_GT(l.size(), RELEASE_AT);
    for (size_t k = 1; k < l.size(); k++) ASSERT_EQ(l[k].frame, l[k - 1].frame + 1) << k;
    // The states from the first stand on, each run of equal states once,
    // with the frames each run starts and ends at.
    size_t k = 0;
    while (k < l.size() && l[k].state != STATE_STAND) k++;
    ASSERT_LT(k, l.size());
    struct stint {
        int state;
        size_t first, last;
    };
    std::vector<stint> stints;
    for (size_t j = k; j < l.size(); j++) {
        if (stints.empty() || stints.back().state != l[j].state) stints.push_back({l[j].state, j, j});
        stints.back().last = j;
    }
    std::vector<int> states;
    for (const stint &t : stints) states.push_back(t.state);
    ASSERT_EQ(states, (std::vector<int>{STATE_STAND, STATE_WALK, STATE_RUN, STATE_WALK, STATE_STAND, STATE_WALK,
                                        STATE_RUN, STATE_RUN_JUMP, STATE_STAND_JUMP, STATE_STAND, 10, STATE_STAND}));
    // Standing at the entry's place; the tap starts the walk, the second
    // press the run, the release ends it into the walk's stop sequence.
    for (size_t j = stints[0].first; j <= stints[0].last; j++) EXPECT_EQ(l[j].x, fighters_harness::X);
    EXPECT_EQ(stints[2].first - stints[1].first, HOLD_AT - TAP_AT);
    EXPECT_EQ(stints[3].first - stints[2].first, RELEASE_AT - HOLD_AT);
    // The run keeps the stop counter of the frames between the two presses,
    // so the last walk stands up that much sooner.
    EXPECT_EQ(stints[3].last - stints[3].first + 1, size_t(STOP_AFTER - 1 - (HOLD_AT - TAP_AT - TAP_FRAMES)));
    // Toward larger x while walking and running, then still.
    EXPECT_GT(l[stints[2].first].x, fighters_harness::X);
    EXPECT_GT(l[stints[3].first].x, l[stints[2].first].x + 64);
    for (size_t j = stints[4].first; j <= stints[4].last; j++) EXPECT_EQ(l[j].x, l[stints[4].first].x);
    for (size_t j = k; j < stints[7].first; j++) EXPECT_EQ(l[j].height, fighters_harness::HEIGHT);

    // Left: walk and run toward smaller x; button 5 jumps out of the run in
    // its frame.
    EXPECT_EQ(stints[5].first - stints[1].first, TAP2_AT - TAP_AT);
    EXPECT_EQ(stints[6].first - stints[5].first, HOLD2_AT - TAP2_AT);
    EXPECT_EQ(stints[7].first - stints[6].first, JUMP_AT - HOLD2_AT);
    EXPECT_LT(l[stints[7].first].x + 32, l[stints[6].first].x);

    // The jump script's frames in order from 1, each for its duration in the
    // set, but the apex (5), held while the rise is fast, and the landing
    // frame (8), which lasts until the fighter is down.
    const uint32_t s = ANIM_JUMP;
    const auto duration = [&](unsigned index) { return size_t(rom8(s + 6 + 6 * index)); };
    std::vector<stint> frames;
    for (size_t j = stints[7].first; j <= stints[8].last; j++) {
        if (frames.empty() || frames.back().state != int(l[j].index)) frames.push_back({int(l[j].index), j, j});
        frames.back().last = j;
    }
    std::vector<int> indices;
    for (const stint &f : frames) indices.push_back(f.state);
    ASSERT_EQ(indices, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    for (unsigned i : {1u, 2u, 3u, 4u, 6u, 7u, 9u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i - 1].last - frames[i - 1].first + 1, duration(i));
    }
    EXPECT_GT(frames[4].last - frames[4].first + 1, duration(5));
    // The crouch on the floor where the run left it, no x speed; the
    // take-off with left held: -256, one pixel a frame; up and down again.
    const unsigned at_jump = l[stints[7].first].x;
    for (size_t j = frames[0].first; j <= frames[2].first; j++) {
        EXPECT_EQ(l[j].x, at_jump);
        EXPECT_EQ(l[j].height, fighters_harness::HEIGHT);
    }
    for (size_t j = frames[2].first + 1; j <= frames[2].last; j++) EXPECT_EQ(l[j].x + 1, l[j - 1].x);
    unsigned top = fighters_harness::HEIGHT;
    for (size_t j = frames[2].first + 1; j < frames[7].last; j++) {
        EXPECT_LT(l[j].height, unsigned(fighters_harness::HEIGHT));
        top = std::min(top, l[j].height);
    }
    EXPECT_LT(top + 80, unsigned(fighters_harness::HEIGHT));
    // Down at the end of frame 8: the next frame lands into the standing
    // jump at frame 8, speeds cleared, and the animation goes on to 9 and
    // 0; at 0 the script's end stands the fighter up.
    EXPECT_EQ(l[frames[7].last].height, fighters_harness::HEIGHT);
    EXPECT_EQ(frames[8].first, stints[8].first);
    EXPECT_EQ(frames[9].last - frames[9].first + 1, duration(0) - 1);
    for (size_t j = frames[7].last; j < stints[10].first; j++) {
        SCOPED_TRACE(l[j].frame);
        EXPECT_EQ(l[j].x, l[frames[7].last].x);
        EXPECT_EQ(l[j].height, fighters_harness::HEIGHT);
    }

    // Standing to the frame of button 4: with no one in reach the move
    // start's index -3, the combo chooser's first swing (state 10) from that
    // frame, its script's frames each for its duration, then standing again
    // to the end of the run.
    const unsigned long long swing = l[stints[5].first].frame + (MOVE_AT - TAP2_AT);
    ASSERT_EQ(l[stints[10].first].frame, swing);
    const uint32_t m = ANIM_MOVE_10;
    const unsigned count = rom16(m + 4);
    unsigned index = 0, timer = 1;
    size_t j = stints[10].first;
    for (bool first_frame = true; first_frame || index != 0 || timer != 2; first_frame = false, j++) {
        if (--timer == 0) {
            index = (index + 1) % count;
            timer = rom8(m + 6 + 6 * index);
        }
        ASSERT_LT(j, l.size());
        SCOPED_TRACE(l[j].frame);
        EXPECT_EQ(l[j].state, 10);
        EXPECT_EQ(l[j].index, index);
    }
    EXPECT_EQ(stints[11].first, j);
}

// Player 2's fighter woken in front of player 1's in alternate_stage_mode,
// where the contact scan reaches the player objects: button 4 starts the
// move the scan chooses for it (class 0: index 0, the first swing), whose
// attack frame hits it; the hit reaches it as a request (the swing's request
// 5), which puts it into a short reaction, and both stand again.
TEST(FightersHeadless, Button4InFrontOfPlayer2sFighterHitsItWithARequest) {
    constexpr unsigned WAKE_AT = 150, MOVE_AT = 160;
    char more[200];
    std::snprintf(more, sizeof more, "%u poke %06X 80\n%u poke %06X 01\n%u press p1_button1 2\n", WAKE_AT,
                  unsigned(fighters_harness::TARGET_ACTIVE_BYTE), WAKE_AT, unsigned(fighters_harness::ALTERNATE_MODE_BYTE),
                  MOVE_AT);
    const std::string script = entry_script() + more;
    const run_output first = run_harness("target_first", script), second = run_harness("target_second", script);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.out, second.out);
    ASSERT_FALSE(first.hashes.empty());

    // Each frame's line of player 1's fighter, and from the wake on the
    // target's after it.
    std::vector<std::string> all = lines(first.out);
    std::vector<fighter_line> l;
    std::vector<std::pair<fighter_line, unsigned>> targets;  // with its request byte
    for (const std::string &text : all) {
        fighter_line f{};
        unsigned request = 0;
        char rest = 0;
        if (std::sscanf(text.c_str(), "target %d %u %x %x %u%c", &f.state, &f.index, &f.x, &f.height, &request,
                        &rest) == 5) {
            ASSERT_FALSE(l.empty());
            f.frame = l.back().frame;
            targets.push_back({f, request});
        } else if (std::sscanf(text.c_str(), "%llu %d %u %x %x%c", &f.frame, &f.state, &f.index, &f.x, &f.height,
                               &rest) == 5) {
            l.push_back(f);
        }
    }
    ASSERT_GT(targets.size(), 4u);
    // Player 1's fighter stands until the press, then swings: frame 1 of the
    // first swing for its duration; the frame it reaches the attack frame (2)
    // its hit connects, and it goes on in the connect script (state 11).
    const uint32_t m = ANIM_MOVE_10;
    EXPECT_EQ(rom8(m - 1), 2u);  // the attack frame
    EXPECT_EQ(rom8(m - 7), 5u);  // the request it posts
    size_t swing = 0;
    while (swing < l.size() && l[swing].state != 10) swing++;
    ASSERT_LT(swing, l.size());
    EXPECT_EQ(l[swing - 1].state, STATE_STAND);
    size_t connect = swing;
    while (connect < l.size() && l[connect].state == 10) {
        EXPECT_EQ(l[connect].index, 1u);
        connect++;
    }
    ASSERT_LT(connect, l.size());
    EXPECT_EQ(connect - swing, size_t(rom8(m + 6 + 6)));
    EXPECT_EQ(l[connect].state, 11);
    const unsigned long long hit = l[connect].frame;
    // The target stands where it was laid out until that frame; request 5's
    // routine puts it into reaction state 35 in it; the short reaction ends
    // in the stand again, on the same spot, to the end of the run.
    size_t k = 0;
    for (; k < targets.size() && targets[k].first.frame < hit; k++) {
        SCOPED_TRACE(targets[k].first.frame);
        EXPECT_EQ(targets[k].first.state, STATE_STAND);
        EXPECT_EQ(targets[k].second, 0u);
    }
    ASSERT_LT(k, targets.size());
    EXPECT_EQ(targets[k].first.frame, hit);
    EXPECT_EQ(targets[k].first.state, 35);
    while (k < targets.size() && targets[k].first.state == 35) k++;
    ASSERT_LT(k, targets.size());
    for (; k < targets.size(); k++) EXPECT_EQ(targets[k].first.state, STATE_STAND) << targets[k].first.frame;
    for (const auto &[t, request] : targets) EXPECT_EQ(t.x, unsigned(fighters_harness::X + fighters_harness::TARGET_AHEAD));
    EXPECT_EQ(l.back().state, STATE_STAND);
    EXPECT_EQ(first.err, second.err);
}

// After the entry a poked request 14 knocks the standing fighter down: the
// knock-back's flight in state 44 (up, then down again, moving toward
// smaller x), on the ground the low bounce into state 27 in the same frame,
// lifted again; lying, its animation held at frame 1 while in the air, on
// the floor its x speeds gone (the x stays), and when its script has run out
// it stands up, to the end of the run.
TEST(FightersHeadless, ARequest14KnocksTheStandingFighterDownIntoLying) {
    constexpr unsigned KNOCK_AT = 150;
    char knock[64];
    std::snprintf(knock, sizeof knock, "%u poke %06X %02X\n", KNOCK_AT, unsigned(fighters_harness::REQUEST_BYTE),
                  unsigned(AIRBORNE_REQUEST));
    const std::string script = entry_script() + knock;
    const run_output first = run_harness("knock_first", script), second = run_harness("knock_second", script);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.err, second.err);
    ASSERT_FALSE(first.hashes.empty());

    const std::vector<fighter_line> l = fighter_lines(first.out);
    ASSERT_GT(l.size(), KNOCK_AT - REQUEST_AT);
    for (size_t k = 1; k < l.size(); k++) ASSERT_EQ(l[k].frame, l[k - 1].frame + 1) << k;
    // Standing at the entry's place until the request's frame.
    size_t k = 0;
    while (k < l.size() && l[k].state != STATE_STAND) k++;
    size_t flight = k;
    while (flight < l.size() && l[flight].state == STATE_STAND) flight++;
    ASSERT_LT(flight, l.size());
    for (size_t j = k; j < flight; j++) {
        EXPECT_EQ(l[j].x, fighters_harness::X);
        EXPECT_EQ(l[j].height, fighters_harness::HEIGHT);
    }
    // The flight: state 44 from the request's frame, up and down again, x
    // smaller on every frame; its last frame on the floor.
    size_t landing = flight;
    while (landing < l.size() && l[landing].state == 44) landing++;
    ASSERT_LT(landing, l.size());
    ASSERT_GT(landing - flight, 8u);
    unsigned top = fighters_harness::HEIGHT;
    for (size_t j = flight; j < landing; j++) {
        SCOPED_TRACE(l[j].frame);
        EXPECT_LT(l[j].x, j == flight ? unsigned(fighters_harness::X) : l[j - 1].x);
        if (j + 1 < landing) {
            EXPECT_LT(l[j].height, unsigned(fighters_harness::HEIGHT));
        }
        top = std::min(top, l[j].height);
    }
    EXPECT_LT(top + 16, unsigned(fighters_harness::HEIGHT));
    EXPECT_EQ(l[landing - 1].height, fighters_harness::HEIGHT);
    // The landing frame: state 27, its script restarted (timer 1) and so at
    // frame 1 after the frame's animation step, in the air again for the
    // bounce, frame 1 held until the floor; then the script runs at one x.
    EXPECT_EQ(l[landing].state, STATE_LYING);
    EXPECT_LT(l[landing].height, unsigned(fighters_harness::HEIGHT));
    size_t floor = landing;
    while (floor < l.size() && l[floor].height != fighters_harness::HEIGHT) {
        EXPECT_EQ(l[floor].state, STATE_LYING);
        EXPECT_EQ(l[floor].index, 1u) << l[floor].frame;
        floor++;
    }
    ASSERT_LT(floor, l.size());
    size_t up = floor;
    bool ran = false;
    while (up < l.size() && l[up].state == STATE_LYING) {
        EXPECT_EQ(l[up].x, l[floor].x);
        ran = ran || l[up].index != 1;
        up++;
    }
    EXPECT_TRUE(ran);
    ASSERT_LT(up, l.size());
    for (; up < l.size(); up++) EXPECT_EQ(l[up].state, STATE_STAND) << l[up].frame;
}

// The stage taken out of the flat section, where the stand-in's height map
// counts: player 1 holds right from the stand and walks off the floor into
// the pit; it falls, walking on, until its height reaches 0x1200, where the
// fall-out puts it into state 26, and it leaves play: no more lines. Its
// player had lives 1 and was the only one in play, so the last-fighter
// sequence starts: control bit 1 set, the hook running with bit 7 of
// frame_request_bits set, until a poke clears it and the hook ends.
TEST(FightersHeadless, WalkingIntoThePitFallsOutAndTheLastFighterHookRunsUntilBit7Clears) {
    constexpr unsigned SECTION_AT = 100, HOLD_AT = 160, DUMP_AT = 400, CLEAR_AT = 450, AFTER_AT = 500;
    char walk[160];
    std::snprintf(walk, sizeof walk, "%u poke %06X 00\n%u hold p1_right\n", SECTION_AT,
                  unsigned(fighters_harness::SECTION_BYTE), HOLD_AT);
    char clear[64];
    std::snprintf(clear, sizeof clear, "%u poke %06X 00\n", CLEAR_AT, unsigned(fighters_harness::REQUEST_BITS_BYTE));
    const std::string script = entry_script() + walk, cleared = script + clear;
    const std::string dump = temp("pit_dump"), dump_after = temp("pit_dump_after");
    mkdir(dump.c_str(), 0755);
    mkdir(dump_after.c_str(), 0755);
    const std::string at = " --dump-frame " + std::to_string(DUMP_AT) + " --dump-dir " + dump;
    const std::string after = " --dump-frame " + std::to_string(AFTER_AT) + " --dump-dir " + dump_after;
    const run_output first = run_harness("pit_first", script, at), second = run_harness("pit_second", script);
    const run_output third = run_harness("pit_third", cleared, after), fourth = run_harness("pit_fourth", cleared);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(fourth.status, 0);
    ASSERT_FALSE(first.hashes.empty());
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(third.hashes, fourth.hashes);
    EXPECT_NE(first.hashes, third.hashes);

    const std::vector<fighter_line> l = fighter_lines(first.out);
    ASSERT_GT(l.size(), 20u);
    for (size_t k = 1; k < l.size(); k++) ASSERT_EQ(l[k].frame, l[k - 1].frame + 1) << k;
    // Walking toward larger x; on the floor until the footprint is all over
    // the pit, then lower on every frame.
    size_t walk_from = 0;
    while (walk_from < l.size() && l[walk_from].state != STATE_WALK) walk_from++;
    ASSERT_LT(walk_from, l.size());
    size_t fall = walk_from;
    while (fall < l.size() && l[fall].height == fighters_harness::HEIGHT) {
        EXPECT_EQ(l[fall].state, STATE_WALK);
        if (fall > walk_from) {
            EXPECT_GT(l[fall].x, l[fall - 1].x);
        }
        fall++;
    }
    ASSERT_LT(fall, l.size());
    EXPECT_GT(l[fall].x, fighters_harness::PIT_X);
    size_t out = fall;
    while (out < l.size() && l[out].state != STATE_FALL_OUT) {
        SCOPED_TRACE(l[out].frame);
        EXPECT_GT(l[out].height, l[out - 1].height);
        out++;
    }
    // The frame the height reaches 0x1200 the fall-out starts, in the next
    // one's line state 26 at frame 0 on, lower still; then the fighter has
    // left play, long before the run's end.
    ASSERT_LT(out, l.size());
    EXPECT_LT(l[out - 2].height, FALL_OUT_HEIGHT);
    EXPECT_GE(l[out - 1].height, FALL_OUT_HEIGHT);
    for (size_t j = out; j < l.size(); j++) {
        SCOPED_TRACE(l[j].frame);
        EXPECT_EQ(l[j].state, STATE_FALL_OUT);
        EXPECT_GE(l[j].height, l[j - 1].height);
    }
    EXPECT_LT(l.back().frame + 100, DUMP_AT);
    EXPECT_EQ(l.size(), fighter_lines(third.out).size());

    // At the dump: control bit 1 in the control byte, no player in play, the
    // hook in the effect object with bit 7 set.
    const auto ram = [](const std::string &dir) { return read_file(dir + "/work_ram.bin"); };
    const std::string held = ram(dump), done = ram(dump_after);
    ASSERT_EQ(held.size(), 0x10000u);
    ASSERT_EQ(done.size(), 0x10000u);
    const auto byte = [](const std::string &r, uint32_t a) { return unsigned(uint8_t(r[a - 0x200000])); };
    const auto half = [&](const std::string &r, uint32_t a) { return byte(r, a) | byte(r, a + 1) << 8; };
    const auto word = [&](const std::string &r, uint32_t a) { return half(r, a) | half(r, a + 2) << 16; };
    EXPECT_NE(byte(held, fighters_harness::CONTROL_BYTE) & 2, 0u);
    EXPECT_EQ(byte(held, ACTIVE_PLAYER_COUNT), 0u);
    EXPECT_NE(byte(held, fighters_harness::REQUEST_BITS_BYTE) & 0x80, 0u);
    EXPECT_EQ(half(held, EFFECT_OBJECT + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(word(held, EFFECT_OBJECT + OBJ_HANDLER), LAST_FIGHTER_HOOK);
    // After the poke the hook has ended: the object freed, the long at
    // 0x20AD1A clear; control bit 1 stays.
    EXPECT_NE(byte(done, fighters_harness::CONTROL_BYTE) & 2, 0u);
    EXPECT_EQ(half(done, EFFECT_OBJECT + OBJ_FLAGS) & 0x8000, 0u);
    EXPECT_EQ(word(done, 0x20AD1A), 0u);
}

}  // namespace

// ---- a fighter running for many frames: each frame's line with its
// details, checked against points worked out by hand from the fighter's
// rules and the synthetic set's scripts. The frame numbers: a poke at board
// frame b is taken in the fighter's frame at(b), counted from the frame
// whose line first shows state 62 (request 35, poked at REQUEST_AT); an
// input the script gives at board frame b is seen one frame later, in
// seen(b), since controls_record.held is the previous frame's.

namespace {

struct scenario_line {
    fighter_line f;
    unsigned vitality, untouchable;
    int vel_height;
    unsigned contact, flags, sound_write, sound, param2;
};

// The detail line's values.
bool parse_detail(const char *text, scenario_line &s) {
    char rest = 0;
    return std::sscanf(text, "detail %u %u %d %u %x %u %u %u%c", &s.vitality, &s.untouchable, &s.vel_height, &s.contact,
                       &s.flags, &s.sound_write, &s.sound, &s.param2, &rest) == 8;
}

using scenario = fighters_headless::detailed_scenario<scenario_line>;

// Two runs of the script: the same lines and hashes; the lines of the first.
scenario run_scenario(const std::string &name, const std::string &script, const std::string &more = "") {
    return fighters_headless::scenario_of<scenario_line>(run_harness(name + "_first", script, more),
                                                         run_harness(name + "_second", script), parse_detail, STATE_ENTRY,
                                                         REQUEST_AT);
}

using fighters_headless::frames_to_ground;

}  // namespace

// Walk, jump, land. Right held from WALK_AT: the walk from its first frame,
// x speed 128 more each frame up to 512 (1/256 pixel), so after the j-th
// walk frame x = X + (128 + 256 + ... + min(128 j, 512)) / 256; button 5 at
// JUMP_AT (right let go with it): the standing jump (state 24) from the walk
// in that frame, the x speeds 0 from then on. The jump script's frames from
// the set: 1 and 2 the crouch, 3 the take-off, whose every frame writes
// -1536 before gravity, then the body under gravity 64; frame 5 held at
// timer 255 while the rise is faster than -960; on the floor again the
// landing forces frame 8 with timer 1, so its line already shows frame 9;
// frames 9 and 0 for their durations and at frame 0's timer 2 the stand.
TEST(FightersHeadless, AWalkIntoAJumpLandsAndStands) {
    constexpr unsigned WALK_AT = 120, JUMP_AT = 132;
    char moves[160];
    std::snprintf(moves, sizeof moves, "%u hold p1_right\n%u press p1_button2 2\n%u release p1_right\n", WALK_AT,
                  JUMP_AT, JUMP_AT);
    const scenario s = run_scenario("walk_jump", entry_script() + moves);
    const uint16_t X = fighters_harness::X, FLOOR = fighters_harness::HEIGHT;

    // Standing until the walk's first frame.
    const unsigned long long walk = s.seen(WALK_AT), jump = s.seen(JUMP_AT);
    EXPECT_EQ(s.of(walk - 1).f.state, STATE_STAND);
    EXPECT_EQ(s.of(walk - 1).f.x, X);
    unsigned sum = 0;  // the x moved, in 1/256 pixel
    for (unsigned long long frame = walk; frame < jump; frame++) {
        SCOPED_TRACE(frame);
        const unsigned j = unsigned(frame - walk) + 1;
        sum += std::min(WALK_ACCEL * j, unsigned(WALK_SPEED_X));
        EXPECT_EQ(s.of(frame).f.state, STATE_WALK);
        EXPECT_EQ(s.of(frame).f.x, X + sum / 256);
        EXPECT_EQ(s.of(frame).f.height, FLOOR);
    }
    EXPECT_EQ(s.of(walk + 3).f.x, X + 5u);  // 0.5 + 1 + 1.5 + 2 pixels: at full speed from the fourth frame

    // The jump: entered in its frame at frame 0, whose step at timer 1 shows
    // frame 1 at once; the crouch for frame 1's and 2's durations.
    const uint32_t script = ANIM_JUMP;
    const auto duration = [&](unsigned index) { return unsigned(rom8(script + 6 + 6 * index)); };
    EXPECT_EQ(s.of(jump).f.state, STATE_STAND_JUMP);
    EXPECT_EQ(s.of(jump).f.index, 1u);
    const unsigned long long take_off = jump + duration(1) + duration(2);  // frame 3's first line
    for (unsigned long long frame = jump; frame < take_off; frame++) {
        EXPECT_EQ(s.of(frame).f.height, FLOOR) << frame;
        EXPECT_EQ(s.of(frame).f.index, frame < jump + duration(1) ? 1u : 2u) << frame;
    }
    EXPECT_EQ(s.of(take_off).f.index, 3u);
    // The handler sees frame 3 from the frame after its first line, for its
    // duration: -1536, then gravity, -1472 in the line.
    int64_t height = int64_t(FLOOR) << 16;
    int vel = 0;
    const unsigned long long rise = take_off + 1;
    unsigned long long frame = rise;
    for (; frame < rise + duration(3); frame++) {
        SCOPED_TRACE(frame);
        vel = -1536;
        vel += 64;
        height += int64_t(vel) * 256;
        EXPECT_EQ(s.of(frame).vel_height, -1472);
        EXPECT_EQ(s.of(frame).f.height, unsigned(height >> 16));
        EXPECT_EQ(s.of(frame).f.x, s.of(jump).f.x);
    }
    // Frame 4 for its duration, then the apex: frame 5 held while the speed
    // at the handler is below -960, then on at timer 1.
    std::vector<unsigned> heights;
    int64_t h = height;
    int v = vel;
    const unsigned flight = frames_to_ground(h, v, FLOOR, &heights);
    const unsigned long long apex = rise + duration(3) + duration(4) - 1;  // frame 5's first line
    unsigned held = 1;                                                    // frame 5's lines
    for (int at_handler = vel + 64 * int(duration(4)); at_handler < -960; at_handler += 64) held++;
    for (unsigned long long k = apex; k < apex + held; k++) EXPECT_EQ(s.of(k).f.index, 5u) << k;
    EXPECT_EQ(s.of(apex + held).f.index, 6u);
    // The body's heights to the floor, every frame; the landing frame on the
    // floor itself, the next one landed into frame 8, shown as 9.
    for (unsigned k = 0; k < flight; k++) {
        SCOPED_TRACE(frame + k);
        EXPECT_EQ(s.of(frame + k).f.height, std::min(heights[k], unsigned(FLOOR)));
        EXPECT_EQ(s.of(frame + k).f.state, STATE_STAND_JUMP);
    }
    const unsigned long long down = frame + flight - 1;
    EXPECT_EQ(s.of(down).contact, 1u);
    EXPECT_EQ(s.of(down).vel_height, 0);
    EXPECT_LT(s.of(down).f.index, 8u);
    for (unsigned long long k = down + 1; k <= down + duration(9); k++) EXPECT_EQ(s.of(k).f.index, 9u) << k;
    // Frame 0 from its duration down to timer 2: two lines fewer, the stand
    // in the frame the handler sees timer 2.
    const unsigned long long stand = down + duration(9) + 1 + (duration(0) - 2) + 1;
    for (unsigned long long k = down + duration(9) + 1; k < stand; k++) {
        EXPECT_EQ(s.of(k).f.state, STATE_STAND_JUMP) << k;
        EXPECT_EQ(s.of(k).f.index, 0u) << k;
    }
    EXPECT_EQ(s.of(stand).f.state, STATE_STAND);
    EXPECT_EQ(s.of(stand).f.height, FLOOR);
}

// Hit, knock-down, lying, getting up. At HIT_AT the script posts request 14
// with damage DAMAGE from actor slot 8 (+115, +129, then +113): in that
// frame the vitality drops by DAMAGE (the attacker is no player object),
// state 44 rises at -1024 and falls under gravity 64 until the floor, which
// takes 31 frames from it (-960 - 896 - ... + 896 + 960 = 0): the first
// frame on the floor. In the next, the landing block's low bounce, -448,
// into state 27 with the lying script (damage below 8), its frame 1 held
// while the bounce lasts (13 frames up and down: 448 = 7 x 64); on the floor
// the script runs, and at frame 0 with timer 2 the fighter gets up:
// untouchable 120, counted down from that frame's own contact step on.
TEST(FightersHeadless, AKnockDownLiesAndGetsUpUntouchable) {
    constexpr unsigned HIT_AT = 140;
    constexpr uint8_t DAMAGE = 5;
    char hit[200];
    std::snprintf(hit, sizeof hit, "%u poke %06X %02X\n%u poke %06X 08\n%u poke %06X 00\n%u poke %06X %02X\n", HIT_AT,
                  unsigned(OBJECT_SLOTS + OBJ_DAMAGE), unsigned(DAMAGE), HIT_AT, unsigned(OBJECT_SLOTS + OBJ_OTHER_SLOT), HIT_AT,
                  unsigned(OBJECT_SLOTS + OBJ_ACTION), HIT_AT, unsigned(fighters_harness::REQUEST_BYTE),
                  unsigned(AIRBORNE_REQUEST));
    const scenario s = run_scenario("knock_down", entry_script() + hit);
    const uint16_t FLOOR = fighters_harness::HEIGHT;

    const unsigned long long knock = s.at(HIT_AT);
    EXPECT_EQ(s.of(knock - 1).f.state, STATE_STAND);
    EXPECT_EQ(s.of(knock - 1).vitality, fighters_harness::VITALITY);
    EXPECT_EQ(s.of(knock).vitality, fighters_harness::VITALITY - DAMAGE);
    // The flight: from -1024, gravity first in every frame.
    int64_t height = int64_t(FLOOR) << 16;
    int vel = -1024;
    std::vector<unsigned> heights;
    const unsigned flight = frames_to_ground(height, vel, FLOOR, &heights);
    EXPECT_EQ(flight, 31u);
    for (unsigned k = 0; k < flight; k++) {
        SCOPED_TRACE(knock + k);
        EXPECT_EQ(s.of(knock + k).f.state, 44);
        EXPECT_EQ(s.of(knock + k).f.height, std::min(heights[k], unsigned(FLOOR)));
        if (k + 1 < flight) {
            EXPECT_EQ(s.of(knock + k).vel_height, -1024 + 64 * int(k + 1));
        }
    }
    const unsigned long long landed = knock + flight - 1;
    EXPECT_EQ(s.of(landed).contact, 1u);
    // The low bounce into state 27, its script from frame 0 at timer 1, so
    // frame 1 from the first line on, held there in the air.
    height = int64_t(FLOOR) << 16;
    vel = -448;
    heights.clear();
    const unsigned bounce = frames_to_ground(height, vel, FLOOR, &heights);
    EXPECT_EQ(bounce, 13u);  // -384 - 320 - ... + 320 + 384 = 0: on the floor in the 13th
    for (unsigned k = 0; k < bounce; k++) {
        SCOPED_TRACE(landed + 1 + k);
        EXPECT_EQ(s.of(landed + 1 + k).f.state, STATE_LYING);
        EXPECT_EQ(s.of(landed + 1 + k).f.index, 1u);
        EXPECT_EQ(s.of(landed + 1 + k).f.height, std::min(heights[k], unsigned(FLOOR)));
    }
    // On the floor from the bounce's last frame: frame 1's whole duration
    // still to run, then frames 2-5, then frame 0 down to timer 2.
    const uint32_t script = ANIM_LYING;
    const auto duration = [&](unsigned index) { return unsigned(rom8(script + 6 + 6 * index)); };
    const unsigned frames = rom16(script + 4);
    unsigned long long frame = landed + bounce;  // the floor's first frame: frame 1 at its full timer
    unsigned long long up = frame + duration(1);
    for (unsigned index = 2; index < frames; index++) up += duration(index);
    up += duration(0) - 1;  // frame 0's line, then the handler sees timer 2 after duration - 2 frames more
    for (; frame < up; frame++) {
        EXPECT_EQ(s.of(frame).f.state, STATE_LYING) << frame;
        EXPECT_EQ(s.of(frame).f.height, FLOOR) << frame;
    }
    EXPECT_EQ(s.of(up - 1).f.index, 0u);
    EXPECT_EQ(s.of(up).f.state, STATE_STAND);
    for (unsigned k = 0; k < 30; k++) EXPECT_EQ(s.of(up + k).untouchable, UNTOUCHABLE_TIME - 1 - k) << up + k;
}

// A struggle freed by presses. Request 41 at CATCH_AT: state 64 lifted 70
// pixels in that frame, hanging without gravity. Button 4 pressed every
// other frame from PRESS_AT, each press counted in the frame it is seen,
// the first voiced at once (sound 234). The steps of the set, 5, 10 and 16:
// the frame after the count reaches one, a window of 9 frames, 8 with
// gravity (64, 128, ... 512: 9 pixels down) and the ninth with the fall
// cleared; at 22, the last step (the byte behind it is lower), the release:
// state 24 at frame 8 (timer 0xFF), untouchable 90, falling from 27 pixels
// below the catch under gravity to the floor, landing into frame 9, then
// frame 0, and standing on the floor.
TEST(FightersHeadless, AStruggleFreedByPressesEndsStandingOnTheFloor) {
    constexpr unsigned CATCH_AT = 120, PRESS_AT = 130, PRESSES = 22;
    std::string script = entry_script();
    char line[80];
    std::snprintf(line, sizeof line, "%u poke %06X %02X\n", CATCH_AT, unsigned(fighters_harness::REQUEST_BYTE), 41u);
    script += line;
    for (unsigned k = 0; k < PRESSES; k++) {
        std::snprintf(line, sizeof line, "%u press p1_button1 1\n", PRESS_AT + 2 * k);
        script += line;
    }
    const scenario s = run_scenario("struggle", script);
    const uint16_t FLOOR = fighters_harness::HEIGHT, HANG = FLOOR - STRUGGLE_LIFT;
    const auto press = [&](unsigned k) { return s.seen(PRESS_AT + 2 * k); };  // the frame press k is counted in

    const unsigned long long caught = s.at(CATCH_AT);
    EXPECT_EQ(s.of(caught - 1).f.state, STATE_STAND);
    for (unsigned long long frame = caught; frame < press(0); frame++) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(s.of(frame).f.state, STATE_STRUGGLE);
        EXPECT_EQ(s.of(frame).f.height, HANG);
        EXPECT_EQ(s.of(frame).param2, 0u);
        EXPECT_EQ(s.of(frame).vel_height, 0);
    }
    // Each press counted in its frame; the first voiced.
    for (unsigned k = 0; k < PRESSES; k++) EXPECT_EQ(s.of(press(k)).param2, k + 1) << k;
    EXPECT_EQ(s.of(press(0)).sound, unsigned(STRUGGLE_SOUND));
    EXPECT_EQ(s.of(press(0)).sound_write, s.of(press(0) - 1).sound_write + 1);
    // The windows, each from the frame after the count reached its step.
    unsigned top = HANG;  // where the fighter hangs before each window
    for (unsigned step : {5u, 10u, 16u}) {
        SCOPED_TRACE(step);
        const unsigned long long open = press(step - 1) + 1;
        EXPECT_EQ(s.of(open - 1).f.height, top);
        EXPECT_EQ(s.of(open - 1).vel_height, 0);
        int64_t height = int64_t(top) << 16;
        for (unsigned k = 0; k < 8; k++) {
            height += int64_t(64 * (k + 1)) * 256;
            EXPECT_EQ(s.of(open + k).vel_height, int(64 * (k + 1))) << open + k;
            EXPECT_EQ(s.of(open + k).f.height, unsigned(height >> 16)) << open + k;
        }
        top += 9;
        EXPECT_EQ(s.of(open + 8).vel_height, 0);
        EXPECT_EQ(s.of(open + 8).f.height, top);
        EXPECT_EQ(s.of(open + 9).f.height, top);
        EXPECT_EQ(s.of(open + 8).f.state, STATE_STRUGGLE);
    }
    EXPECT_EQ(top, HANG + 27u);
    // The release in the frame after the 22nd press, then the fall.
    const unsigned long long freed = press(PRESSES - 1) + 1;
    EXPECT_EQ(s.of(freed - 1).f.state, STATE_STRUGGLE);
    EXPECT_EQ(s.of(freed).f.state, STATE_STAND_JUMP);
    EXPECT_EQ(s.of(freed).f.index, 8u);
    EXPECT_EQ(s.of(freed).untouchable, STRUGGLE_UNTOUCHABLE - 1u);
    int64_t height = int64_t(top) << 16;
    int vel = 0;
    std::vector<unsigned> heights;
    const unsigned fall = frames_to_ground(height, vel, FLOOR, &heights);
    for (unsigned k = 0; k < fall; k++) {
        SCOPED_TRACE(freed + k);
        EXPECT_EQ(s.of(freed + k).f.state, STATE_STAND_JUMP);
        EXPECT_EQ(s.of(freed + k).f.index, 8u);
        EXPECT_EQ(s.of(freed + k).f.height, std::min(heights[k], unsigned(FLOOR)));
        EXPECT_EQ(s.of(freed + k).untouchable, STRUGGLE_UNTOUCHABLE - 1u - k);
    }
    const unsigned long long down = freed + fall - 1;
    const auto duration = [&](unsigned index) { return unsigned(rom8(ANIM_JUMP + 6 + 6 * index)); };
    for (unsigned long long k = down + 1; k <= down + duration(9); k++) EXPECT_EQ(s.of(k).f.index, 9u) << k;
    const unsigned long long stand = down + duration(9) + duration(0);
    EXPECT_EQ(s.of(stand - 1).f.state, STATE_STAND_JUMP);
    for (unsigned long long k = stand; k < stand + 20; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.of(k).f.state, STATE_STAND);
        EXPECT_EQ(s.of(k).f.height, FLOOR);
        EXPECT_EQ(s.of(k).contact, 1u);
    }
}

// Fall-out and leaving play. The stage out of the flat section, right held
// from the stand: the walk reaches the pit and the fighter falls; in the
// frame after its height reaches 0x1200 the update's stage check enters
// state 26 (sound 202 queued in that frame). The fall-out script's one
// frame runs out: its line in that frame at the script's duration, then the
// handler sees it count down to timer 2, duration - 2 frames later, and the
// fighter leaves play in that frame: duration - 1 lines of state 26, then
// none. It fell in the air, so no object is left where it left play; its
// player's control bit 1 is set and its flags bit 15 clear.
TEST(FightersHeadless, FallingIntoThePitLeavesPlayWithoutAnObjectLeft) {
    constexpr unsigned SECTION_AT = 100, HOLD_AT = 160, DUMP_AT = 500;
    char walk[160];
    std::snprintf(walk, sizeof walk, "%u poke %06X 00\n%u hold p1_right\n", SECTION_AT,
                  unsigned(fighters_harness::SECTION_BYTE), HOLD_AT);
    const std::string dump = temp("fall_out_dump");
    mkdir(dump.c_str(), 0755);
    const scenario s = run_scenario("fall_out", entry_script() + walk,
                                    " --dump-frame " + std::to_string(DUMP_AT) + " --dump-dir " + dump);
    ASSERT_FALSE(s.l.empty());
    size_t out = 0;
    while (out < s.l.size() && s.l[out].f.state != STATE_FALL_OUT) out++;
    ASSERT_LT(out, s.l.size());
    ASSERT_GT(out, 1u);
    EXPECT_GE(s.l[out - 1].f.height, FALL_OUT_HEIGHT);
    EXPECT_LT(s.l[out - 2].f.height, FALL_OUT_HEIGHT);
    EXPECT_EQ(s.l[out].sound, unsigned(FALL_OUT_SOUND));
    EXPECT_EQ(s.l[out].sound_write, s.l[out - 1].sound_write + 1);
    EXPECT_EQ(s.l[out].contact, 0u);
    const unsigned duration = rom8(ANIM_FALL_OUT + 6);
    ASSERT_EQ(rom16(ANIM_FALL_OUT + 4), 1u);
    EXPECT_EQ(s.l.size() - out, duration - 1);
    for (size_t k = out; k < s.l.size(); k++) {
        EXPECT_EQ(s.l[k].f.state, STATE_FALL_OUT) << s.l[k].f.frame;
        EXPECT_EQ(s.l[k].f.frame, s.l[out].f.frame + (k - out));
    }
    EXPECT_LT(s.l.back().f.frame, s.at(DUMP_AT));

    const program_run::memory_dump ram = program_run::read_dump(dump + "/work_ram.bin");
    ASSERT_EQ(ram.bytes.size(), 0x10000u);
    EXPECT_NE(ram.u8(fighters_harness::CONTROL_BYTE) & 2, 0u);
    EXPECT_EQ(ram.u16(OBJECT_SLOTS + OBJ_FLAGS) & 0x8000, 0u);
    for (uint32_t slot = SMALL_OBJECT_POOL; slot < OBJECT_SLOTS_END; slot += OBJECT_SLOT_SIZE)
        EXPECT_NE(ram.u32(slot + OBJ_HANDLER), 0x06634Du) << std::hex << slot;
}
