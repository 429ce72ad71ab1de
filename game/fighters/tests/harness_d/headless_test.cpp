// The fighters build of tundra_headless with fighter module D on the
// synthetic set: the game-flow stand-in's fighter waits in state 61 until
// the script posts request 35 (state 62), then the entry signal; it goes
// back to standing through state 3; then it walks, runs on a double tap,
// jumps out of the run and lands into standing; or, with down and button 4
// held in the jump, it attacks in the air, dives and lands; a button-4 move
// reaches a target poked in front of it; a poke of the summon phase starts
// the summon. The frames of its lines are worked out here from the scripts
// in the set.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/fighters/fighter_d.h"
#include "game/fighters/tests/harness/headless_run.h"

namespace {

using namespace fighters;
using namespace fighters_headless;
using program_run::read_file;

std::string temp(const std::string &name) { return program_run::temp_path("fighters_d_headless_" + name); }

using program_run::rom8;

constexpr unsigned REQUEST_AT = 30, SIGNAL_AT = 60;  // board frames of the pokes

// The entry into play: request 35, then the entry signal.
std::string entry_script() { return fighters_headless::entry_script(REQUEST_AT, SIGNAL_AT); }

run_output run_harness(const std::string &name, const std::string &text) {
    return run_program(FIGHTERS_D_PROGRAM, "fighters_d_headless_", name, text, 400);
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

}  // namespace
