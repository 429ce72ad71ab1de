// The fighters build of tundra_headless on the synthetic set: the game-flow
// stand-in's fighter waits in state 61 until the script posts request 35
// (state 62), then the entry signal; it goes back to standing through state
// 3, whose animation runs out into the stand state, where it stays to the
// end of the run; or it walks, runs and jumps, or is knocked down by a
// poked request. The frames of its lines are worked out here from the
// scripts in the set.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <utility>
#include <cstdio>
#include <string>
#include <vector>

#include "game/fighters/fighter.h"
#include "game/fighters/tests/harness/harness.h"
#include "tools/program_run/synthetic_set.h"

namespace {

using namespace fighters;
using program_run::lines;
using program_run::read_file;

std::string temp(const std::string &name) { return program_run::temp_path("fighters_headless_" + name); }

using program_run::rom8;
using program_run::rom16;

constexpr unsigned REQUEST_AT = 30, SIGNAL_AT = 60;  // board frames of the pokes

struct run_output {
    int status;
    std::string out, err, hashes;
};

// The entry into play: request 35, then the entry signal.
std::string entry_script() {
    char text[160];
    std::snprintf(text, sizeof text, "%u poke %06X %02X\n%u poke %06X 01\n", REQUEST_AT,
                  unsigned(fighters_harness::REQUEST_BYTE), 35u, SIGNAL_AT, unsigned(fighters_harness::SIGNAL_BYTE));
    return text;
}

run_output run_harness(const std::string &name, const std::string &text = entry_script(),
                       const std::string &more = "") {
    const std::string script = temp(name + "_script"), hashes = temp(name + "_hashes");
    FILE *f = std::fopen(script.c_str(), "w");
    if (!f) return {-1, "", "cannot write the script", ""};
    std::fputs(text.c_str(), f);
    std::fclose(f);
    const program_run::result r = program_run::run(std::string(FIGHTERS_PROGRAM) + " --rom " + program_run::synthetic_set_folder() +
                                                       " --frames 600 --script " + script + " --hashes " + hashes + more,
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
