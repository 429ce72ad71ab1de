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
// special, whose call of the screen-wide attack's start sets up character
// 1's strikes, and stays in its special state. In a second run request 14 knocks the fighter down, it
// bounces, lies and gets up protected; a second hit takes its last
// vitality, and it falls out of play. In a third it walks into a pit and
// falls out of play.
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

TEST(FightersEHeadless, TheEntryMovesCatchAndEscapeThenTheSpecialStartsTheAttack) {
    const run_output first = run_harness("first"), second = run_harness("second");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0);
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
                                        STATE_STAND, STATE_SPECIAL}));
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
    // start calls the screen-wide attack's start, which sets up the strikes
    // of the harness player's character 1; the fighter is in its special
    // state from the press's frame to the run's end, the attack
    // still running.
    EXPECT_EQ(l[stints[23].first].frame, pressed_at(SPECIAL_AT));
    EXPECT_EQ(stints[23].last, l.size() - 1);
    EXPECT_EQ(first.err.find("No translated code"), std::string::npos) << first.err;
}

// ---- knocked down, up again, and knocked out: after the entry, a hit of
// request 14 with damage 12 from an object above the player objects (slot
// 16); a second one with damage 48 takes the rest.

constexpr unsigned HIT_AT = 120, KO_AT = 400, LIVES_AT = 390, KO_FRAMES = 560;
constexpr uint8_t DAMAGE = 12, KO_DAMAGE = 48, HITTER = 16;
constexpr uint32_t OTHER_SLOT_BYTE = fighters_harness::REQUEST_BYTE - 113 + 129,
                   DAMAGE_BYTE = fighters_harness::REQUEST_BYTE - 113 + 115;

std::string knock_script() {
    char text[400];
    std::snprintf(text, sizeof text,
                  "%u poke %06X %02X\n%u poke %06X %02X\n%u poke %06X 0E\n"
                  "%u poke %06X 02\n%u poke %06X %02X\n%u poke %06X 0E\n",
                  HIT_AT, unsigned(OTHER_SLOT_BYTE), unsigned(HITTER), HIT_AT, unsigned(DAMAGE_BYTE), unsigned(DAMAGE),
                  HIT_AT, unsigned(fighters_harness::REQUEST_BYTE), LIVES_AT, unsigned(PLAYER_RECORDS + PLAYER_LIVES),
                  KO_AT, unsigned(DAMAGE_BYTE), unsigned(KO_DAMAGE), KO_AT, unsigned(fighters_harness::REQUEST_BYTE));
    return entry_script(REQUEST_AT, SIGNAL_AT) + text;
}

// A fighter's line with its details ("e vitality untouchable vel_height
// contact sound_ring_write last_sound_code").
struct detailed_line {
    fighter_line f;
    unsigned vitality, untouchable;
    int vel_height;
    unsigned contact, written, sound;
};

std::vector<detailed_line> detailed_lines(const std::string &out) {
    std::vector<detailed_line> found;
    const std::vector<fighter_line> plain = fighter_lines(out);
    size_t k = 0;
    for (const std::string &l : program_run::lines(out)) {
        detailed_line d{};
        char rest = 0;
        if (k < plain.size() && std::sscanf(l.c_str(), "e %u %u %d %u %u %u%c", &d.vitality, &d.untouchable,
                                            &d.vel_height, &d.contact, &d.written, &d.sound, &rest) == 6) {
            d.f = plain[k++];
            found.push_back(d);
        }
    }
    return found;
}

// Request 14 knocks the fighter down backwards (state 44: x speed 384
// against the facing, 1024 up, vitality 48 - 12); it flies until the frame
// finds it on the ground: the low bounce (448 up) and the landing, sound
// 181 and state 27 with the hard script (damage 12); state 27 holds its
// frame while the bounce is in the air, then plays its script on the
// ground; at its end the stand with 120 untouchable frames, counted down by
// the frame tail. The second hit takes the rest: state 44 again, and at its
// landing sound 181, then the fall-out's 229, state 26; when state 26's
// script has run out the fighter leaves play and has no more lines. Two
// runs hash alike.
TEST(FightersEHeadless, KnockedDownUpAgainThenKnockedOutAndOutOfPlay) {
    const run_output first = run_program(FIGHTERS_E_PROGRAM, "fighters_e_headless_", "knock_first", knock_script(), KO_FRAMES);
    const run_output second = run_program(FIGHTERS_E_PROGRAM, "fighters_e_headless_", "knock_second", knock_script(), KO_FRAMES);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.out, second.out);

    const std::vector<detailed_line> l = detailed_lines(first.out);
    ASSERT_GT(l.size(), 200u);
    std::vector<stint> stints;
    for (size_t j = 0; j < l.size(); j++) {
        if (stints.empty() || stints.back().state != l[j].f.state) stints.push_back({l[j].f.state, j, j});
        stints.back().last = j;
    }
    std::vector<int> states;
    for (const stint &t : stints) states.push_back(t.state);
    ASSERT_EQ(states, (std::vector<int>{STATE_ENTRY_WAIT, STATE_ENTRY, STATE_RECOVER, STATE_STAND, 44, STATE_LYING,
                                        STATE_STAND, 44, STATE_FALL_OUT}));
    const unsigned long long offset = l[stints[1].first].f.frame - REQUEST_AT;
    const auto at = [&](unsigned board) { return board + offset; };

    // The knock-down in the poke's frame: the damage taken, rising at
    // once, x moving back by 384/256 pixels a frame while it flies.
    const stint &flight = stints[4], &lying = stints[5], &up = stints[6];
    EXPECT_EQ(l[flight.first].f.frame, at(HIT_AT));
    for (size_t j = flight.first; j <= lying.last; j++) EXPECT_EQ(l[j].vitality, unsigned(fighters_harness::VITALITY - DAMAGE)) << j;
    EXPECT_LT(l[flight.first].f.height, unsigned(fighters_harness::HEIGHT));
    EXPECT_LT(l[flight.first].vel_height, 0);
    for (size_t j = flight.first + 1; j <= flight.last; j++) {
        const unsigned moved = l[j - 1].f.x - l[j].f.x;
        EXPECT_TRUE(moved == 1 || moved == 2) << j;  // 1.5 pixels a frame
        if (j < flight.last) {
            EXPECT_EQ(l[j].vel_height, l[j - 1].vel_height + 64) << j;  // gravity alone
        }
    }
    // Its last line on the floor, where the frame's terrain step put it.
    EXPECT_EQ(l[flight.last].f.height, unsigned(fighters_harness::HEIGHT));
    EXPECT_EQ(l[flight.last].contact, 1u);
    // The landing in the next frame: the bounce's 448 up, less a frame's
    // gravity, sound 181; in the air again the frame of state 27 held, then
    // its script on the ground to the stand: its durations less 1, as the
    // stand comes in the frame whose handler finds frame 0 at timer 2.
    EXPECT_EQ(l[lying.first].vel_height, -448 + 64);
    EXPECT_EQ(l[lying.first].sound, 181u);
    size_t down = lying.first;
    while (down <= lying.last && l[down].contact == 0) {
        EXPECT_EQ(l[down].f.index, l[lying.first].f.index) << down;
        down++;
    }
    ASSERT_LE(down, lying.last);
    EXPECT_GT(down, lying.first + 3);
    unsigned script = 0;
    for (unsigned k = 0; k < rom8(e::ANIM_LYING_HARD + 4); k++) script += rom8(e::ANIM_LYING_HARD + 6 + 6 * k);
    EXPECT_EQ(lying.last - down + 1, size_t(script - 1));
    for (size_t j = down; j <= lying.last; j++) EXPECT_EQ(l[j].f.x, l[down].f.x) << j;  // the x speeds 0
    // Up again, protected: 120 set at the stand, counted down once in the
    // same frame's tail, then once a frame.
    EXPECT_EQ(l[up.first].untouchable, 119u);
    for (size_t j = up.first + 1; j <= up.last && l[j - 1].untouchable; j++)
        EXPECT_EQ(l[j].untouchable, l[j - 1].untouchable - 1) << j;

    // Knocked out: no vitality left, state 44 in the poke's frame, and at
    // its landing sound 181 and then 229 in one frame, state 26; its script
    // run out (its one frame's duration less 1 lines), the fighter leaves
    // play: no more lines.
    const stint &out = stints[8];
    EXPECT_EQ(l[stints[7].first].f.frame, at(KO_AT));
    EXPECT_EQ(l[stints[7].first].vitality, 0u);
    EXPECT_EQ(l[out.first].sound, unsigned(e::FALL_OUT_SOUND));
    EXPECT_EQ(l[out.first].written, l[out.first - 1].written + 2);
    EXPECT_EQ(out.last - out.first + 1, size_t(rom8(e::ANIM_FALL_OUT + 6) - 1));
    EXPECT_LT(l.back().f.frame, at(KO_FRAMES) - 20);
}

// The stage taken out of the flat section, where the height map counts:
// the fighter, its player given a second life, walks right off the floor
// into the pit and falls until the update's fall-out rule puts it into state 26 with sound
// 229; it leaves play when that state's script has run out: no more lines.
TEST(FightersEHeadless, WalkingIntoThePitFallsOutOfPlay) {
    constexpr unsigned SECTION_AT = 100, WALK_AT = 160, PIT_FRAMES = 400;
    char text[200];
    std::snprintf(text, sizeof text, "%u poke %06X 00\n%u poke %06X 02\n%u hold p1_right\n", SECTION_AT,
                  unsigned(fighters_harness::SECTION_BYTE), SECTION_AT, unsigned(PLAYER_RECORDS + PLAYER_LIVES), WALK_AT);
    const std::string script = entry_script(REQUEST_AT, SIGNAL_AT) + text;
    const run_output first = run_program(FIGHTERS_E_PROGRAM, "fighters_e_headless_", "pit_first", script, PIT_FRAMES);
    const run_output second = run_program(FIGHTERS_E_PROGRAM, "fighters_e_headless_", "pit_second", script, PIT_FRAMES);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.out, second.out);

    const std::vector<detailed_line> l = detailed_lines(first.out);
    size_t walk = 0;
    while (walk < l.size() && l[walk].f.state != STATE_WALK) walk++;
    ASSERT_LT(walk + 2, l.size());
    size_t fall = walk;
    while (fall < l.size() && l[fall].f.height == fighters_harness::HEIGHT) fall++;
    ASSERT_LT(fall, l.size());
    EXPECT_GT(l[fall].f.x, fighters_harness::PIT_X);
    size_t out = fall;
    while (out < l.size() && l[out].f.state != STATE_FALL_OUT) {
        EXPECT_GT(l[out].f.height, l[out - 1].f.height) << l[out].f.frame;
        out++;
    }
    ASSERT_LT(out, l.size());
    EXPECT_GE(l[out - 1].f.height, FALL_OUT_HEIGHT);
    EXPECT_EQ(l[out].sound, unsigned(e::FALL_OUT_SOUND));
    for (size_t j = out; j < l.size(); j++) EXPECT_EQ(l[j].f.state, STATE_FALL_OUT) << l[j].f.frame;
    EXPECT_LT(l.back().f.frame + 100, l[0].f.frame + PIT_FRAMES);
}

}  // namespace

