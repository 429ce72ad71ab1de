// The fighters build of tundra_headless with fighter module D on the
// synthetic set: the game-flow stand-in's fighter waits in state 61 until
// the script posts request 35 (state 62), then the entry signal; it goes
// back to standing through state 3; then it walks, runs on a double tap,
// jumps out of the run and lands into standing; or, with down and button 4
// held in the jump, it attacks in the air, dives and lands; a button-4 move
// reaches a target poked in front of it; a poke of the summon phase starts
// the summon. For many frames, with a line of details each: a walk into a
// jump, a knock-down into lying and getting up, the hang freed by presses,
// the fall into a pit. The frames of its lines are worked out here from the
// scripts in the set. And the product with the title selection rolled to
// fighter D, to where it stops.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/fighters/fighter_d.h"
#include "game/fighters/tests/harness/headless_run.h"

namespace {

using namespace fighters;
using namespace fighters_headless;
using program_run::lines;
using program_run::read_file;

std::string temp(const std::string &name) { return program_run::temp_path("fighters_d_headless_" + name); }

using program_run::rom16;
using program_run::rom8;

constexpr unsigned REQUEST_AT = 30, SIGNAL_AT = 60;  // board frames of the pokes

// The entry into play: request 35, then the entry signal.
std::string entry_script() { return fighters_headless::entry_script(REQUEST_AT, SIGNAL_AT); }

run_output run_harness(const std::string &name, const std::string &text) {
    return run_program(FIGHTERS_D_PROGRAM, "fighters_d_headless_", name, text, 400);
}

constexpr unsigned LONG_RUN = 800;  // board frames of the many-frames runs
run_output run_long(const std::string &name, const std::string &text, const std::string &more = "") {
    return run_program(FIGHTERS_D_PROGRAM, "fighters_d_headless_", name, text, LONG_RUN, more);
}

// A run of equal values in the lines: the value and the first and last
// line it holds on.
struct stint {
    int value;
    size_t first, last;
};
template <typename F> std::vector<stint> stints_of(const std::vector<fighter_line> &l, size_t from, size_t to, F value) {
    std::vector<stint> found;
    for (size_t j = from; j < to; j++) {
        if (found.empty() || found.back().value != value(l[j])) found.push_back({value(l[j]), j, j});
        found.back().last = j;
    }
    return found;
}

constexpr unsigned TAP_AT = 150, TAP_FRAMES = 5, HOLD_AT = 160, JUMP_AT = 175, RELEASE_AT = 178;

std::string moves_script() {
    char moves[200];
    std::snprintf(moves, sizeof moves, "%u press p1_right %u\n%u hold p1_right\n%u press p1_button2 2\n%u release p1_right\n",
                  TAP_AT, TAP_FRAMES, HOLD_AT, JUMP_AT, RELEASE_AT);
    return entry_script() + moves;
}

// Request 35 and the signal: state 62, then state 3, whose script runs out
// into the stand. A tap of right walks, right held again within the double
// tap's time runs toward larger x, button 5 jumps out of the run (state 25)
// and the right released before the take-off leaves the jump straight up:
// the jump script's frames from 1 on, the apex (5) held while falling, the
// landing into state 24 at frame 6, which the animation step wraps to frame
// 0 at once, and the stand when frame 0 has run down to its timer 2. Two
// runs hash alike.
TEST(FightersDHeadless, TheEntryStandsThenAWalkARunAndARunningJumpLandIntoStanding) {
    const std::string script = moves_script();
    const run_output first = run_harness("first", script), second = run_harness("second", script);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.out, second.out);
    ASSERT_FALSE(first.hashes.empty());

    const std::vector<fighter_line> l = fighter_lines(first.out);
    ASSERT_GT(l.size(), 300u);
    for (size_t k = 1; k < l.size(); k++) ASSERT_EQ(l[k].frame, l[k - 1].frame + 1) << k;
    const std::vector<stint> states = stints_of(l, 0, l.size(), [](const fighter_line &f) { return f.state; });
    std::vector<int> order;
    for (const stint &s : states) order.push_back(s.value);
    ASSERT_EQ(order, (std::vector<int>{STATE_ENTRY_WAIT, STATE_ENTRY, STATE_RECOVER, STATE_STAND, STATE_WALK, STATE_RUN,
                                       STATE_RUN_JUMP, STATE_STAND_JUMP, STATE_STAND}));
    // Waiting and standing up at the entry's place.
    for (size_t j = 0; j <= states[3].last; j++) {
        EXPECT_EQ(l[j].x, unsigned(fighters_harness::X + (l[j].state == STATE_RECOVER && l[j].index == 2 ? 1 : 0)))
            << l[j].frame;
        EXPECT_EQ(l[j].height, fighters_harness::HEIGHT);
    }
    EXPECT_GE(states[2].first - states[1].first, size_t(SIGNAL_AT - REQUEST_AT - 2));
    // The walk from the tap, the run from the second press, toward larger x.
    EXPECT_EQ(states[5].first - states[4].first, size_t(HOLD_AT - TAP_AT));
    EXPECT_EQ(states[6].first - states[5].first, size_t(JUMP_AT - HOLD_AT));
    EXPECT_GT(l[states[5].first].x, fighters_harness::X);
    EXPECT_GT(l[states[5].last].x, l[states[5].first].x + 32);

    // The jump script's frames: 1 to 4 each for its duration, 5 held past
    // its own until the floor, then the landing's frame 0 in state 24.
    const uint32_t s = d::ANIM_JUMP;
    const auto duration = [&](unsigned index) { return size_t(rom8(s + 6 + 6 * index)); };
    const std::vector<stint> frames =
        stints_of(l, states[6].first, states[7].last + 1, [](const fighter_line &f) { return int(f.index); });
    std::vector<int> indices;
    for (const stint &f : frames) indices.push_back(f.value);
    ASSERT_EQ(indices, (std::vector<int>{1, 2, 3, 4, 5, 0}));
    for (unsigned i : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i - 1].last - frames[i - 1].first + 1, duration(i));
    }
    EXPECT_GT(frames[4].last - frames[4].first + 1, duration(5));
    EXPECT_EQ(frames[5].first, states[7].first);  // landed: state 24 from frame 0
    EXPECT_EQ(frames[5].last - frames[5].first + 1, duration(0) - 1);  // timer d0 to 2, then the stand
    // Straight up and down again at the x the run left it.
    const unsigned at_jump = l[states[6].first].x;
    unsigned top = fighters_harness::HEIGHT;
    for (size_t j = states[6].first; j <= states[7].last; j++) {
        EXPECT_EQ(l[j].x, at_jump) << l[j].frame;
        top = std::min(top, l[j].height);
    }
    EXPECT_LT(top + 80, unsigned(fighters_harness::HEIGHT));
    for (size_t j = frames[2].first + 1; j < frames[4].last; j++) EXPECT_LT(l[j].height, unsigned(fighters_harness::HEIGHT));
    for (size_t j = frames[5].first; j < l.size(); j++) {
        EXPECT_EQ(l[j].height, fighters_harness::HEIGHT) << l[j].frame;
        EXPECT_EQ(l[j].x, at_jump) << l[j].frame;
    }
}

// Down and button 4 held in the air: the jump's button 4 starts the plain
// air attack (state 6); once its script is back on frame 0 while falling
// 80 or more above the floor the dive starts (state 8), lands with its
// impact on frame 3 on the floor and stands (state 0) at its script's end.
// Two runs hash alike.
TEST(FightersDHeadless, AnAirAttackDivesAndLandsIntoStanding) {
    const std::string script = moves_script() + std::to_string(JUMP_AT + 13) + " hold p1_down\n" +
                               std::to_string(JUMP_AT + 14) + " hold p1_button1\n" + std::to_string(JUMP_AT + 85) +
                               " release p1_down\n" + std::to_string(JUMP_AT + 85) + " release p1_button1\n";
    const run_output r = run_harness("air", script), again = run_harness("air_again", script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.hashes, again.hashes);
    const std::vector<fighter_line> l = fighter_lines(r.out);
    const std::vector<stint> states = stints_of(l, 0, l.size(), [](const fighter_line &f) { return f.state; });
    std::vector<int> order;
    for (const stint &s : states) order.push_back(s.value);
    ASSERT_GE(order.size(), 4u);
    const std::vector<int> tail(order.end() - 4, order.end());
    EXPECT_EQ(tail, (std::vector<int>{STATE_RUN_JUMP, STATE_AIR_ATTACK, STATE_DROP_ATTACK, STATE_STAND}));
    const stint &dive = states[states.size() - 2];
    EXPECT_LT(l[dive.first].height + 80, unsigned(fighters_harness::HEIGHT) + 1);
    bool impact_on_floor = false;
    for (size_t j = dive.first; j <= dive.last; j++)
        impact_on_floor |= l[j].index == 3 && l[j].height == fighters_harness::HEIGHT;
    EXPECT_TRUE(impact_on_floor);
}

// Summon phase 2 poked while the fighter stands: the summon pose (state 67)
// from then on, held to the end of the run (state 67 has no exit of its
// own), with the summoned object running under the executor; the run ends
// well. Two runs hash alike.
TEST(FightersDHeadless, APokeOfTheSummonPhaseStartsTheSummon) {
    constexpr unsigned POKE_AT = 100;
    char poke[64];
    std::snprintf(poke, sizeof poke, "%u poke %06X 02\n", POKE_AT, unsigned(d::SUMMON_PHASE));
    const run_output r = run_harness("summon", entry_script() + poke),
                     again = run_harness("summon_again", entry_script() + poke);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.hashes, again.hashes);
    const std::vector<fighter_line> l = fighter_lines(r.out);
    const std::vector<stint> states = stints_of(l, 0, l.size(), [](const fighter_line &f) { return f.state; });
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states.back().value, d::STATE_SUMMON);
    EXPECT_EQ(states[states.size() - 2].value, STATE_STAND);
    EXPECT_EQ(states.back().last, l.size() - 1);
}

// A target poked into actor_pool's first record (slot 8) in reach in front
// of the standing fighter: active, its task a plain routine that puts it
// back at its saved place every frame, class 2, vitality 30, its body box
// from 10 to 30 ahead. Button 4: the move decision's contact scan chooses
// a move (one of states 10-21), which ends into standing again, and the
// move's attack reaches the target: at the dumped frame its request is set
// and its other_slot (0x33 before) names the fighter's slot 0.
TEST(FightersDHeadless, AButton4MoveHitsATargetInReach) {
    using fighters_harness::DEPTH;
    using fighters_harness::HEIGHT;
    using fighters_harness::X;
    constexpr uint32_t T = ACTOR_POOL;
    constexpr unsigned POKE_AT = 90, PRESS_AT = 120, DUMP_AT = 180;
    const struct {
        uint32_t offset;
        unsigned width;
        uint32_t value;
    } fields[] = {{OBJ_FLAGS, 2, 0x8000},           {OBJ_HANDLER, 4, 0x133A86},       {OBJ_X_INT, 2, X + 20u},
                  {OBJ_SAVED_X, 2, X + 20u},        {OBJ_DEPTH_INT, 2, DEPTH},        {OBJ_SAVED_DEPTH, 2, DEPTH},
                  {OBJ_HEIGHT_INT, 2, HEIGHT},      {OBJ_SAVED_HEIGHT, 2, HEIGHT},    {OBJ_BOX_LEFT, 2, X + 10u},
                  {OBJ_BOX_RIGHT, 2, X + 30u},      {OBJ_BOX_TOP, 2, HEIGHT - 40u},   {OBJ_BOX_BOTTOM, 2, HEIGHT},
                  {OBJ_GROUND, 2, HEIGHT},          {OBJ_CONTACT, 1, 1},              {OBJ_VITALITY, 1, 30},
                  {OBJ_CLASS, 1, 2},                {OBJ_OTHER_SLOT, 1, 0x33}};
    std::string script = entry_script();
    char line[64];
    for (const auto &f : fields)
        for (unsigned b = 0; b < f.width; b++) {
            std::snprintf(line, sizeof line, "%u poke %06X %02X\n", POKE_AT, unsigned(T + f.offset + b),
                          unsigned((f.value >> (8 * b)) & 0xFF));
            script += line;
        }
    script += std::to_string(PRESS_AT) + " press p1_button1 2\n";
    const std::string path = temp("hit_script"), dump = temp("hit_dump");
    FILE *out = std::fopen(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(script.c_str(), out);
    std::fclose(out);
    mkdir(dump.c_str(), 0755);
    const program_run::result r =
        program_run::run(std::string(FIGHTERS_D_PROGRAM) + " --rom " + program_run::synthetic_set_folder() + " --frames 200 --script " + path +
                             " --dump-frame " + std::to_string(DUMP_AT) + " --dump-dir " + dump,
                         temp("hit_stdout"), temp("hit_stderr"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<fighter_line> l = fighter_lines(r.out);
    const std::vector<stint> states = stints_of(l, 0, l.size(), [](const fighter_line &f) { return f.state; });
    ASSERT_GE(states.size(), 3u);
    const int move = states[states.size() - 2].value;
    EXPECT_GE(move, 10);
    EXPECT_LE(move, 21);
    EXPECT_EQ(states.back().value, STATE_STAND);
    const std::string ram = read_file(dump + "/work_ram.bin");
    ASSERT_GE(ram.size(), size_t(0x10000));
    const uint32_t t = T - 0x200000;
    EXPECT_NE(uint8_t(ram[t + OBJ_ACTION_REQUEST]), 0u);
    EXPECT_EQ(uint8_t(ram[t + OBJ_OTHER_SLOT]), 0u);
}

// ---- fighter D running for many frames: each frame's line with its
// details, checked against points worked out by hand from the fighter's
// rules and the synthetic set's scripts. The frame numbers: a poke at board
// frame b is taken in the fighter's frame at(b), counted from the frame
// whose line first shows state 62 (request 35, poked at REQUEST_AT); an
// input the script gives at board frame b is seen one frame later, in
// seen(b), since controls_record.held is the previous frame's.

struct scenario_line {
    fighter_line f;
    unsigned vitality, untouchable;
    int vel_height;
    unsigned contact, flags, sound_write, sound, param2, counter, fraction;
    // The 16.16 height.
    int64_t height16() const { return int64_t(f.height) << 16 | fraction; }
};

// The detail line's values.
bool parse_detail(const char *text, scenario_line &s) {
    char rest = 0;
    return std::sscanf(text, "detail %u %u %d %u %x %u %u %u %u %x%c", &s.vitality, &s.untouchable, &s.vel_height,
                       &s.contact, &s.flags, &s.sound_write, &s.sound, &s.param2, &s.counter, &s.fraction, &rest) == 10;
}

using scenario = fighters_headless::detailed_scenario<scenario_line>;

// Two runs of the script: the same lines and hashes; the lines of the first.
scenario run_scenario(const std::string &name, const std::string &script, const std::string &more = "") {
    return fighters_headless::scenario_of<scenario_line>(run_long(name + "_first", script, more),
                                                         run_long(name + "_second", script), parse_detail, STATE_ENTRY,
                                                         REQUEST_AT);
}

using fighters_headless::frames_to_ground;

unsigned jump_duration(unsigned index) { return rom8(d::ANIM_JUMP + 6 + 6 * index); }

// Walk, jump, land. Right held from WALK_AT: the walk from its first frame,
// the x speed 128 more each frame (the walk's accel) up to 384 (1/256
// pixel), so after the j-th walk frame x = X + (128 + 256 + 384 + ... ) /
// 256; button 5 at JUMP_AT with right let go: the standing jump (state 24)
// from the walk in that frame, the x speeds 0 from then on. The jump
// script's frames from the set: 1 and 2 the crouch, 3 the take-off, whose
// every frame writes -1536 before gravity (the line's -1472), then the body
// under gravity 64; frame 5 reached while falling (frame 4 is long), so
// held at timer 255 until the floor; the frame after, the landing at frame
// 6 with timer 1, which the step wraps to frame 0 at once; frame 0 for its
// duration less one, and the stand where the handler sees timer 2.
TEST(FightersDHeadless, ManyFramesAWalkIntoAJumpLandsAtFrame6AndStands) {
    constexpr unsigned WALK_AT = 120, JUMP_AT = 132;
    char moves[160];
    std::snprintf(moves, sizeof moves, "%u hold p1_right\n%u press p1_button2 2\n%u release p1_right\n", WALK_AT,
                  JUMP_AT, JUMP_AT);
    const scenario s = run_scenario("walk_jump", entry_script() + moves);
    const uint16_t X = fighters_harness::X, FLOOR = fighters_harness::HEIGHT;

    const unsigned long long walk = s.seen(WALK_AT), jump = s.seen(JUMP_AT);
    EXPECT_EQ(s.of(walk - 1).f.state, STATE_STAND);
    EXPECT_EQ(s.of(walk - 1).f.x, X);
    unsigned sum = 0;  // the x moved, in 1/256 pixel
    for (unsigned long long frame = walk; frame < jump; frame++) {
        SCOPED_TRACE(frame);
        const unsigned j = unsigned(frame - walk) + 1;
        sum += std::min(unsigned(d::WALK_ACCEL) * j, unsigned(d::WALK_SPEED_X));
        EXPECT_EQ(s.of(frame).f.state, STATE_WALK);
        EXPECT_EQ(s.of(frame).f.x, X + sum / 256);
        EXPECT_EQ(s.of(frame).f.height, FLOOR);
    }
    EXPECT_EQ(s.of(walk + 2).f.x, X + 3u);  // 0.5 + 1 + 1.5 pixels: at full speed from the third frame

    // The jump entered at frame 0 with timer 1: its line already frame 1.
    EXPECT_EQ(s.of(jump).f.state, STATE_STAND_JUMP);
    EXPECT_EQ(s.of(jump).f.index, 1u);
    const unsigned long long take_off = jump + jump_duration(1) + jump_duration(2);  // frame 3's first line
    for (unsigned long long frame = jump; frame < take_off; frame++) {
        EXPECT_EQ(s.of(frame).f.height, FLOOR) << frame;
        EXPECT_EQ(s.of(frame).f.index, frame < jump + jump_duration(1) ? 1u : 2u) << frame;
    }
    EXPECT_EQ(s.of(take_off).f.index, 3u);
    // From the 16.16 height the floor left (its fraction in the line).
    int64_t height = s.of(take_off).height16();
    int vel = 0;
    const unsigned long long rise = take_off + 1;
    unsigned long long frame = rise;
    for (; frame < rise + jump_duration(3); frame++) {
        SCOPED_TRACE(frame);
        vel = -1536 + 64;
        height += int64_t(vel) * 256;
        EXPECT_EQ(s.of(frame).vel_height, -1472);
        EXPECT_EQ(s.of(frame).f.height, unsigned(height >> 16));
        EXPECT_EQ(s.of(frame).f.x, s.of(jump).f.x);
    }
    // Frame 4 for its duration; the handler first sees frame 5 falling.
    ASSERT_GE(vel + 64 * int(jump_duration(4)), 0);
    std::vector<unsigned> heights;
    int64_t h = height;
    int v = vel;
    const unsigned flight = frames_to_ground(h, v, FLOOR, &heights);
    const unsigned long long apex = rise + jump_duration(3) + jump_duration(4) - 1;  // frame 5's first line
    for (unsigned long long k = apex; k < frame + flight; k++) EXPECT_EQ(s.of(k).f.index, 5u) << k;
    for (unsigned k = 0; k < flight; k++) {
        SCOPED_TRACE(frame + k);
        EXPECT_EQ(s.of(frame + k).f.height, std::min(heights[k], unsigned(FLOOR)));
        EXPECT_EQ(s.of(frame + k).f.state, STATE_STAND_JUMP);
    }
    const unsigned long long down = frame + flight - 1;
    EXPECT_EQ(s.of(down).contact, 1u);
    EXPECT_EQ(s.of(down).vel_height, 0);
    // The landing: frame 6 wrapped at once to frame 0, for its duration
    // less one; the stand where the handler sees timer 2.
    for (unsigned long long k = down + 1; k < down + jump_duration(0); k++) {
        EXPECT_EQ(s.of(k).f.state, STATE_STAND_JUMP) << k;
        EXPECT_EQ(s.of(k).f.index, 0u) << k;
    }
    EXPECT_EQ(s.of(down + jump_duration(0)).f.state, STATE_STAND);
    EXPECT_EQ(s.of(down + jump_duration(0)).f.height, FLOOR);
}

// Hit, knock-down, lying, getting up. At HIT_AT the script posts request 14
// with damage DAMAGE from actor slot 8 (+115, +129, then +113): in that
// frame the vitality drops by DAMAGE (the attacker is no player object),
// fighter_knock_down enters state 44: output 4, x speed 384 against the
// facing (toward smaller x here), -1024 up, and state 44's handler in the
// same frame; gravity 64 brings it to the floor in 31 frames (-960 - 896 -
// ... + 896 + 960 = 0). In the next, the landing tail's low bounce, -448
// and the x target halved, into state 27 with its script for damage below
// 8, whose frame 1 is held while the bounce lasts (13 frames: 448 = 7 x
// 64); on the floor the x speeds are cleared (x stays), the script runs,
// and at frame 0 with timer 2 the fighter gets up: untouchable 120,
// counted down from that frame's own contact step on.
TEST(FightersDHeadless, ManyFramesAKnockDownLowBouncesLiesAndGetsUpUntouchable) {
    constexpr unsigned HIT_AT = 140;
    constexpr uint8_t DAMAGE = 5;
    char hit[200];
    std::snprintf(hit, sizeof hit, "%u poke %06X %02X\n%u poke %06X 08\n%u poke %06X 00\n%u poke %06X %02X\n", HIT_AT,
                  unsigned(OBJECT_SLOTS + OBJ_DAMAGE), unsigned(DAMAGE), HIT_AT, unsigned(OBJECT_SLOTS + OBJ_OTHER_SLOT),
                  HIT_AT, unsigned(OBJECT_SLOTS + OBJ_ACTION), HIT_AT, unsigned(fighters_harness::REQUEST_BYTE),
                  unsigned(AIRBORNE_REQUEST));
    const scenario s = run_scenario("knock_down", entry_script() + hit);
    const uint16_t FLOOR = fighters_harness::HEIGHT;

    const unsigned long long knock = s.at(HIT_AT);
    EXPECT_EQ(s.of(knock - 1).f.state, STATE_STAND);
    EXPECT_EQ(s.of(knock - 1).vitality, fighters_harness::VITALITY);
    EXPECT_EQ(s.of(knock).vitality, fighters_harness::VITALITY - DAMAGE);
    int64_t height = s.of(knock - 1).height16();
    int vel = -1024;
    std::vector<unsigned> heights;
    const unsigned flight = frames_to_ground(height, vel, FLOOR, &heights);
    EXPECT_EQ(flight, 31u);
    for (unsigned k = 0; k < flight; k++) {
        SCOPED_TRACE(knock + k);
        EXPECT_EQ(s.of(knock + k).f.state, 44);
        EXPECT_EQ(s.of(knock + k).f.height, std::min(heights[k], unsigned(FLOOR)));
        // 384 a frame toward smaller x: 1.5 pixels (x's fraction 0 before).
        EXPECT_EQ(s.of(knock + k).f.x, unsigned(((int64_t(fighters_harness::X) << 16) - 384 * 256 * int64_t(k + 1)) >> 16));
        if (k + 1 < flight) {
            EXPECT_EQ(s.of(knock + k).vel_height, -1024 + 64 * int(k + 1));
        }
    }
    const unsigned long long landed = knock + flight - 1;
    EXPECT_EQ(s.of(landed).contact, 1u);
    height = s.of(landed).height16();
    vel = -448;
    heights.clear();
    const unsigned bounce = frames_to_ground(height, vel, FLOOR, &heights);
    EXPECT_EQ(bounce, 13u);
    EXPECT_EQ(s.of(landed + 1).sound, unsigned(LANDING_SOUND));
    for (unsigned k = 0; k < bounce; k++) {
        SCOPED_TRACE(landed + 1 + k);
        EXPECT_EQ(s.of(landed + 1 + k).f.state, STATE_LYING);
        EXPECT_EQ(s.of(landed + 1 + k).f.index, 1u);
        EXPECT_EQ(s.of(landed + 1 + k).f.height, std::min(heights[k], unsigned(FLOOR)));
    }
    // On the floor from the bounce's last frame: frame 1's whole duration
    // still to run, then frames 2 and 3, then frame 0 down to timer 2.
    const uint32_t script = d::ANIM_DOWN;
    const auto duration = [&](unsigned index) { return unsigned(rom8(script + 6 + 6 * index)); };
    const unsigned frames = rom16(script + 4);
    unsigned long long frame = landed + bounce;
    const unsigned x_down = s.of(frame + 1).f.x;
    unsigned long long up = frame + duration(1);
    for (unsigned index = 2; index < frames; index++) up += duration(index);
    up += duration(0) - 1;
    for (frame = frame + 1; frame < up; frame++) {
        EXPECT_EQ(s.of(frame).f.state, STATE_LYING) << frame;
        EXPECT_EQ(s.of(frame).f.height, FLOOR) << frame;
        EXPECT_EQ(s.of(frame).f.x, x_down) << frame;
    }
    EXPECT_EQ(s.of(up - 1).f.index, 0u);
    EXPECT_EQ(s.of(up).f.state, STATE_STAND);
    for (unsigned k = 0; k < 30; k++) EXPECT_EQ(s.of(up + k).untouchable, UNTOUCHABLE_TIME - 1 - k) << up + k;
}

// The hang freed by presses. Request 41 at CATCH_AT: state 64, 50 pixels up
// in that frame, held without gravity. Button 4 pressed every other frame
// from PRESS_AT, each press counted (+59) in the frame it is seen. The
// thresholds are the bytes from 0x10BA52 on (the set's 19, 39, 59, 79,
// then the first byte of request 38's code behind the table): in the frame
// after the count reaches one, +57 = 9, and when the count is below the
// next byte too, 8 frames with gravity (64, 128, ... 512: 9 pixels down),
// the ninth with the fall cleared, and the next byte is the next
// threshold; when it is not above the count, the release: state 24 at
// frame 6 with timer 255, untouchable 90, falling from 9 pixels a drop
// below the catch under gravity to the floor, the landing wrapped to frame
// 0, and the stand on the floor.
TEST(FightersDHeadless, ManyFramesTheHangsThresholdsDropItAndThePressesFreeIt) {
    constexpr unsigned CATCH_AT = 120, PRESS_AT = 130;
    std::vector<unsigned> drops;
    unsigned release = 0;
    for (uint32_t p = d::HANG_TABLE;; p++) {
        if (rom8(p + 1) <= rom8(p)) {
            release = rom8(p);
            break;
        }
        drops.push_back(rom8(p));
    }
    ASSERT_GE(drops.size(), 4u);
    ASSERT_EQ(drops[0], 19u);
    ASSERT_LE(PRESS_AT + 2 * release + 100, LONG_RUN) << release;
    const unsigned PRESSES = release;
    std::string script = entry_script();
    char line[80];
    std::snprintf(line, sizeof line, "%u poke %06X %02X\n", CATCH_AT, unsigned(fighters_harness::REQUEST_BYTE), 41u);
    script += line;
    for (unsigned k = 0; k < PRESSES; k++) {
        std::snprintf(line, sizeof line, "%u press p1_button1 1\n", PRESS_AT + 2 * k);
        script += line;
    }
    const scenario s = run_scenario("hang", script);
    const uint16_t FLOOR = fighters_harness::HEIGHT, HANG = FLOOR - d::HANG_RISE;
    const auto press = [&](unsigned k) { return s.seen(PRESS_AT + 2 * k); };  // the frame press k is counted in

    const unsigned long long caught = s.at(CATCH_AT);
    EXPECT_EQ(s.of(caught - 1).f.state, STATE_STAND);
    for (unsigned long long frame = caught; frame < press(0); frame++) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(s.of(frame).f.state, d::STATE_HANG);
        EXPECT_EQ(s.of(frame).f.height, HANG);
        EXPECT_EQ(s.of(frame).param2, 0u);
        EXPECT_EQ(s.of(frame).vel_height, 0);
    }
    for (unsigned k = 0; k < PRESSES; k++) EXPECT_EQ(s.of(press(k)).param2, (k + 1) & 0xFF) << k;
    unsigned top = HANG;
    for (unsigned t : drops) {
        SCOPED_TRACE(t);
        const unsigned long long open = press(t - 1) + 1;
        EXPECT_EQ(s.of(open - 1).f.height, top);
        EXPECT_EQ(s.of(open - 1).vel_height, 0);
        EXPECT_EQ(s.of(open).counter, 8u);
        int64_t height = s.of(open - 1).height16();
        for (unsigned k = 0; k < 8; k++) {
            height += int64_t(64 * (k + 1)) * 256;
            EXPECT_EQ(s.of(open + k).vel_height, int(64 * (k + 1))) << open + k;
            EXPECT_EQ(s.of(open + k).f.height, unsigned(height >> 16)) << open + k;
        }
        top += 9;
        EXPECT_EQ(s.of(open + 8).vel_height, 0);
        EXPECT_EQ(s.of(open + 8).f.height, top);
        EXPECT_EQ(s.of(open + 8).fraction, 0u);
        EXPECT_EQ(s.of(open + 9).f.height, top);
        EXPECT_EQ(s.of(open + 8).f.state, d::STATE_HANG);
    }
    EXPECT_EQ(top, HANG + 9u * unsigned(drops.size()));
    const unsigned long long freed = press(PRESSES - 1) + 1;
    EXPECT_EQ(s.of(freed - 1).f.state, d::STATE_HANG);
    EXPECT_EQ(s.of(freed).f.state, STATE_STAND_JUMP);
    EXPECT_EQ(s.of(freed).f.index, 6u);
    EXPECT_EQ(s.of(freed).untouchable, d::HANG_FREE_UNTOUCHABLE - 1u);
    int64_t height = s.of(freed - 1).height16();
    int vel = 0;
    std::vector<unsigned> heights;
    const unsigned fall = frames_to_ground(height, vel, FLOOR, &heights);
    for (unsigned k = 0; k < fall; k++) {
        SCOPED_TRACE(freed + k);
        EXPECT_EQ(s.of(freed + k).f.state, STATE_STAND_JUMP);
        EXPECT_EQ(s.of(freed + k).f.index, 6u);
        EXPECT_EQ(s.of(freed + k).f.height, std::min(heights[k], unsigned(FLOOR)));
        EXPECT_EQ(s.of(freed + k).untouchable, d::HANG_FREE_UNTOUCHABLE - 1u - k);
    }
    const unsigned long long down = freed + fall - 1;
    for (unsigned long long k = down + 1; k < down + jump_duration(0); k++) EXPECT_EQ(s.of(k).f.index, 0u) << k;
    for (unsigned long long k = down + jump_duration(0); k < down + jump_duration(0) + 20; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.of(k).f.state, STATE_STAND);
        EXPECT_EQ(s.of(k).f.height, FLOOR);
        EXPECT_EQ(s.of(k).contact, 1u);
    }
}

// Fall-out and leaving play. The stage out of the flat section, right held
// from the stand: the walk reaches the pit and the fighter falls; in the
// frame after its height reaches 0x1200 the update's stage check enters
// state 26 (sound 206 queued in that frame). The fall-out script's one
// frame runs out: its line in that frame at the script's duration, then the
// handler sees it count down to timer 2, duration - 2 frames later, and the
// fighter leaves play in that frame: duration - 1 lines of state 26, then
// none; flags bit 15 clear, its player's control bit 1 set.
TEST(FightersDHeadless, ManyFramesFallingIntoThePitLeavesPlayWithNoMoreLines) {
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
    EXPECT_EQ(s.l[out].sound, unsigned(d::FALL_OUT_SOUND));
    EXPECT_EQ(s.l[out].sound_write, s.l[out - 1].sound_write + 1);
    const unsigned duration = rom8(d::ANIM_FALL_OUT + 6);
    ASSERT_EQ(rom16(d::ANIM_FALL_OUT + 4), 1u);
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
}

// The product on the synthetic set: a coin and player 1's button 1 start a
// game; the title selection rolled down once from its first character (1)
// to the character whose player_setup_table entry names fighter D's update,
// then confirmed. The next step's scene (stage 18) starts with fighter D's
// object in play in slot 0; the fighter falls out of play, the last-fighter
// sequence darkens and brightens the sprites, and the run ends when the game
// over starts its first object, whose initialiser the synthetic set names
// without code.
TEST(FightersDHeadless, TheProductWithTheSelectionRolledToFighterDPlaysStepOnesStage) {
    unsigned character = 4;
    for (unsigned c = 0; c < 4; c++)
        if (program_run::rom32(0x066694 + 10 * c) == d::FIGHTER_UPDATE) character = c;
    ASSERT_EQ(character, 2u);
    const std::string script = program_run::write_temp(
        "fighters_d_headless_product_script",
        "30 press coin1\n60 press p1_button1\n150 press p1_down\n240 press p1_button1\n400 hold p1_right\n");
    const std::string dump = temp("product_dump");
    mkdir(dump.c_str(), 0755);
    const program_run::result r =
        program_run::run(std::string(PRODUCT_PROGRAM) + " --rom " + program_run::synthetic_set_folder() +
                             " --frames 2000 --script " + script + " --dump-frame 700 --dump-dir " + dump,
                         temp("product_stdout"), temp("product_stderr"));
    EXPECT_EQ(r.status, 3);
    const std::vector<std::string> err = lines(r.err);
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), "No translated code starts at 0C1000 (frame 1769)");
    const program_run::memory_dump ram = program_run::read_dump(dump + "/work_ram.bin");
    ASSERT_EQ(ram.bytes.size(), 0x10000u);
    EXPECT_EQ(ram.u8(PLAYER_RECORDS + PLAYER_CHARACTER), character);
    EXPECT_EQ(ram.u8(STAGE_NUMBER), 18u);
    EXPECT_EQ(ram.u32(OBJECT_SLOTS + OBJ_HANDLER), d::FIGHTER_UPDATE);
    EXPECT_EQ(ram.u16(OBJECT_SLOTS + OBJ_FLAGS) & 0x8000, 0x8000u);
}

}  // namespace
