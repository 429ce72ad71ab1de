// The wave build of tundra_headless on the synthetic set: a wave of three
// enemies fought to its end by player 1's fighter of module B under an input
// script. The spawn list (ENEMY_WAVE_ENEMIES) places A (slot 8, a walk-in
// from the right), B (slot 10, an approach from the left) and C (slot 12, a
// walk-in from the left), all of row 5 (vitality 12); they activate in turn,
// walk in and approach; B's attack hits the fighter, which reacts. Each
// enemy then takes two of the fighter's first swings (request 5, damage 6):
// the first leaves it 6 and a reaction (state 28), then the weakened wait
// (state 52, 300 runs); the second finds no vitality left and knocks it down
// (state 37); it lands without vitality (sound 181, a cry, state 22, a point
// for player 1, one enemy fewer), blinks 30 times and lies as a counted body
// until the camera, following the fighter to the right, leaves it off the
// window; then it is freed. With no enemy left the camera reaches the
// section's limit and section state 1 ends the section. The frames are
// worked out by hand from the scripts, speeds and the spawn list; each
// derivation is written beside its check.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/enemies/enemies.h"
#include "game/fighters/tests/harness/headless_run.h"
#include "game/globals.h"
#include "tools/program_run/synthetic_set.h"
#include "tools/romset_synth/romset_synth.h"

namespace {

using fighters_headless::run_output;
using fighters_headless::run_program;

// A press at board frame B is read by the fighter in guest frame B - LEAD:
// guest frame g runs in board frame g + 15 (a dump of board frame 156 holds
// frame_counter 141: 141 guest frames have run), and the inputs the script
// sets in a board frame are read by the next board frame's guest frame.
constexpr unsigned LEAD = 14;
// The input script (board frames): the first swings at A (right), B (left,
// turned by the direction held with the button) and C (left); steps of 8
// pixels (four walking frames of 2) toward the next enemy before its second
// swing; then the walk to the right.
const char *const SCRIPT =
    "156 press p1_button1 2\n"
    "250 press p1_left 1\n250 press p1_button1 2\n"
    "430 press p1_right 4\n"
    "468 press p1_right 1\n468 press p1_button1 2\n"
    "520 press p1_left 4\n"
    "559 press p1_left 1\n559 press p1_button1 2\n"
    "638 press p1_left 1\n638 press p1_button1 2\n"
    "900 press p1_left 4\n"
    "951 press p1_left 1\n951 press p1_button1 2\n"
    "1000 hold p1_right\n";
constexpr unsigned BOARD_FRAMES = 1520;

struct record {
    unsigned long long frame;
    unsigned slot;
    int state;
    unsigned index, x, depth, height, cls, vitality, request, handler;
};
struct detail {
    unsigned palette, blink, flags;
    int vel_x, target_vel_x, vel_height;
    unsigned orient, other_slot;
};
struct fighter_detail {
    unsigned orient, other_slot, damage;
    int vel_x, vel_height;
    unsigned flags;
};
struct stage {
    unsigned frame_counter, enemy_count, release_count, points, camera_x, section_state, game_flags, sequence_step,
        scene_index, places[2];
};

// The lines of a run, by frame (and slot).
struct trace {
    std::map<std::pair<unsigned long long, unsigned>, record> records;
    std::map<std::pair<unsigned long long, unsigned>, detail> details;
    std::map<unsigned long long, fighter_detail> fighter;
    std::map<unsigned long long, stage> stages;
    std::map<unsigned long long, std::vector<unsigned>> sounds;

    const record *at(unsigned long long frame, unsigned slot) const {
        const auto r = records.find({frame, slot});
        return r == records.end() ? nullptr : &r->second;
    }
    // The frames of a slot's lines in a state.
    std::vector<unsigned long long> frames_in(unsigned slot, int state) const {
        std::vector<unsigned long long> found;
        for (const auto &[key, r] : records)
            if (key.second == slot && r.state == state) found.push_back(key.first);
        return found;
    }
    unsigned long long last_line(unsigned slot) const {
        unsigned long long last = 0;
        for (const auto &[key, r] : records)
            if (key.second == slot) last = key.first;
        return last;
    }
};

trace parse(const std::string &out) {
    trace t;
    for (const std::string &l : program_run::lines(out)) {
        char rest = 0;
        unsigned long long frame = 0;
        unsigned slot = 0;
        record r{};
        detail d{};
        fighter_detail f{};
        stage s{};
        unsigned code = 0;
        if (std::sscanf(l.c_str(), "%llu %u %d %u %x %x %x %x %u %u %x%c", &r.frame, &r.slot, &r.state, &r.index, &r.x,
                        &r.depth, &r.height, &r.cls, &r.vitality, &r.request, &r.handler, &rest) == 11)
            t.records[{r.frame, r.slot}] = r;
        else if (std::sscanf(l.c_str(), "enemy %llu %u %x %u %x %d %d %d %x %u%c", &frame, &slot, &d.palette, &d.blink,
                             &d.flags, &d.vel_x, &d.target_vel_x, &d.vel_height, &d.orient, &d.other_slot, &rest) == 10)
            t.details[{frame, slot}] = d;
        else if (std::sscanf(l.c_str(), "fighter %llu %x %u %u %d %d %x%c", &frame, &f.orient, &f.other_slot, &f.damage,
                             &f.vel_x, &f.vel_height, &f.flags, &rest) == 7)
            t.fighter[frame] = f;
        else if (std::sscanf(l.c_str(), "wave %llu %u %u %u %u %x %u %x %u %u %u %u%c", &frame, &s.frame_counter,
                             &s.enemy_count, &s.release_count, &s.points, &s.camera_x, &s.section_state, &s.game_flags,
                             &s.sequence_step, &s.scene_index, &s.places[0], &s.places[1], &rest) == 12)
            t.stages[frame] = s;
        else if (std::sscanf(l.c_str(), "sound %llu %u%c", &frame, &code, &rest) == 2)
            t.sounds[frame].push_back(code);
    }
    return t;
}

run_output run_wave(const std::string &name) {
    return run_program(WAVE_PROGRAM, "enemies_wave_", name, SCRIPT, BOARD_FRAMES);
}

// The long that sub_09AA48 gives the running slot in a frame: random_table
// at (slot x 256 + frame_counter) & 0x7FFF.
uint32_t random_long(unsigned slot, unsigned frame_counter) {
    return program_run::rom32(game::RANDOM_TABLE + 4 * ((slot * 256 + frame_counter) & 0x7FFF));
}
uint32_t rotated7(uint32_t r) { return (r << 7) | (r >> 25); }

// The frames of one enemy's course (guest frames, the first line 1).
struct course {
    unsigned slot;
    unsigned activation;    // placement (1) + the row's wait
    unsigned first_swing;   // the fighter's first line in state 10: press - LEAD
    unsigned first_hit;     // its request 5 in the swing's attack frame
    unsigned second_swing;  // likewise
    unsigned knock_down;    // the second request 5
};
// The swing (0x1078C8: frames of 5, 4, 6, 3 game frames, attack frame 2)
// starts with frame 0's timer 1, so its first line shows frame 1, and frame
// 2 runs from the fifth line for six game frames: the hit comes in its first
// game frame when the enemy stands in reach (B's first, every second hit), or
// in the game frame the enemy walks into the box (A at the fourth, C at the
// fifth). Activations: A 1 + 20, B 1 + 60, C 1 + 560 (ENEMY_WAVE_ENEMIES);
// a waiting enemy counts its wait down in every run from its placement
// frame, then its turn (spawn_count at placement: 0, 1, 2) has come, since
// each activation counts spawn_turn_counter up.
const course COURSES[3] = {
    {8, 21, 156 - LEAD, 142 + 7, 468 - LEAD, 454 + 4},
    {10, 61, 250 - LEAD, 236 + 4, 559 - LEAD, 545 + 4},
    {12, 561, 638 - LEAD, 624 + 8, 951 - LEAD, 937 + 4},
};

TEST(EnemiesScenario, AWaveOfThreeIsFoughtToItsEndAndTheSectionEnds) {
    const run_output first = run_wave("first");
    ASSERT_EQ(first.status, 0) << first.err;
    const trace t = parse(first.out);
    ASSERT_FALSE(t.stages.empty());

    // Placement: the spawn walker runs before the executor in frame 1 (camera
    // 0x1000 past the rows' threshold 0x0F00, the fourth row never due) and
    // takes the lowest free records, slots 8, 10, 12: waiting (handler
    // 0x072811) unseen and out of every scan (class 0xFF), of row 5's
    // vitality 12, A and C walk-ins (depth low bits 1, state 2), B an
    // approach (state 1).
    const int placed_states[3] = {enemies::STATE_WALK_TO, enemies::STATE_APPROACH, enemies::STATE_WALK_TO};
    for (unsigned k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        const record *r = t.at(1, COURSES[k].slot);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->handler, 0x072811u);
        EXPECT_EQ(r->cls, 0xFFu);
        EXPECT_EQ(r->state, placed_states[k]);
        EXPECT_EQ(r->x, romset_synth::ENEMY_WAVE_ENEMIES[k].x);
        EXPECT_EQ(r->vitality, romset_synth::ENEMY_ROW_VITALITIES[romset_synth::ENEMY_WAVE_ROW]);
    }

    // Activations in turn: class 0 and the per-frame routine in the
    // activation frame, still waiting in the frame before; enemy_count
    // 1, 2 and then (A defeated at 489) 2 again.
    const unsigned counts_at_activation[3] = {1, 2, 2};
    for (unsigned k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        const course &c = COURSES[k];
        ASSERT_NE(t.at(c.activation, c.slot), nullptr);
        EXPECT_EQ(t.at(c.activation - 1, c.slot)->handler, 0x072811u);
        EXPECT_EQ(t.at(c.activation, c.slot)->handler, 0x072880u);
        EXPECT_EQ(t.at(c.activation, c.slot)->cls, 0u);
        EXPECT_EQ(t.stages.at(c.activation).enemy_count, counts_at_activation[k]);
    }

    // A's walk-in: x 0x1180 is not below camera_x, so speed -768 (accel 128)
    // toward camera_x + 240 = 0x10F0, facing left. From frame 21 the speed
    // is -128 x n up to -768 at frame 26 (10.5 pixels in six frames), then 3
    // pixels a frame: its saved x is 4480 - 10.5 - 3 x 44 = 4337.5 after
    // frame 70 and 4334.5 after 71, so state 2's test (saved x not beyond the
    // destination) finds it arrived in frame 72: the approach (state 1).
    EXPECT_EQ(t.frames_in(8, enemies::STATE_WALK_TO).back(), 71u);
    EXPECT_EQ(t.at(72, 8)->state, enemies::STATE_APPROACH);

    // The places (player 1's two chaser bytes): the chaser update of
    // frame_counter 32 (frame 33) finds A alone nearest player 1, on its
    // right (byte 0); B's approach claims the free left byte when it starts
    // (frame 62, after its one frame standing); at frame_counter 480 A lies
    // knocked down (class 0xFF: no distances) and only B is left (byte 1); at
    // 576 B is down and C, active since 561, takes the left byte; at 960 C is
    // down too.
    const std::map<unsigned long long, std::vector<unsigned>> places = {
        {32, {0, 0}}, {33, {8, 0}}, {61, {8, 0}}, {62, {8, 10}}, {480, {8, 10}}, {481, {0, 10}},
        {576, {0, 10}}, {577, {0, 12}}, {960, {0, 12}}, {961, {0, 0}}};
    for (const auto &[frame, bytes] : places) {
        const stage &s = t.stages.at(frame);
        EXPECT_EQ(std::vector<unsigned>(s.places, s.places + 2), bytes) << frame;
    }

    // B's attack: from its approach it starts the attack that the random
    // table picks for slot 10 at frame_counter 151 (frame 152), the ground
    // attack of state 10 (row 0's script for variant 5: frames of 3, 2, ...
    // game frames, attack frame 2): its first line shows frame 1, frame 2
    // comes two frames later, at 154, and hits the fighter (its body box of
    // that frame, a sprite of the synthetic set's random rows, lies at B's
    // reach): request 1 with damage 4 and other_slot 10, pending in the
    // fighter's line of 154; the reaction (state 31) from 155 with vitality
    // 48 - 4.
    const record *attack = t.at(152, 10);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(t.at(151, 10)->state, enemies::STATE_APPROACH);
    EXPECT_EQ(attack->state, enemies::STATE_GROUND_ATTACK);
    {
        const int states[4] = {enemies::STATE_GROUND_ATTACK, enemies::STATE_ATTACK_16, enemies::STATE_ATTACK_17,
                               enemies::STATE_JUMP_ATTACK};
        EXPECT_EQ(attack->state, states[rotated7(random_long(10, t.stages.at(152).frame_counter)) & 3]);
    }
    EXPECT_EQ(t.at(154, 0)->request, 1u);
    EXPECT_EQ(t.fighter.at(154).damage, 4u);
    EXPECT_EQ(t.fighter.at(154).other_slot, 10u);
    EXPECT_EQ(t.at(155, 0)->state, 31);
    EXPECT_EQ(t.at(155, 0)->vitality, 44u);
    EXPECT_EQ(t.at(153, 0)->vitality, 48u);

    unsigned points = 0;
    for (unsigned k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        const course &c = COURSES[k];
        const unsigned s = c.slot;
        // The fighter's swings: state 10 from press - LEAD, the connect
        // (state 11) in the frame its hit lands; the enemy, running after
        // the fighter, serves the request in that frame.
        for (unsigned swing : {c.first_swing, c.second_swing}) {
            EXPECT_EQ(t.at(swing, 0)->state, 10) << swing;
            EXPECT_EQ(t.at(swing, 0)->index, 1u) << swing;
            EXPECT_NE(t.at(swing - 1, 0)->state, 10) << swing;
        }
        EXPECT_EQ(t.at(c.first_hit, 0)->state, 11);
        EXPECT_EQ(t.at(c.knock_down, 0)->state, 11);
        // First hit: vitality 12 - 6; request 5's reaction (state 28,
        // 0x075A86: frame 1 of three game frames, then frame 0, whose end
        // test, frame 0 with timer 2, comes in the fifth frame after the
        // entry): five lines, then the end of the reaction with vitality
        // below 8 on screen, state 52 (class 2: the argument, hit type 2).
        EXPECT_EQ(t.at(c.first_hit - 1, s)->vitality, 12u);
        EXPECT_EQ(t.at(c.first_hit, s)->vitality, 6u);
        const std::vector<unsigned long long> reaction = t.frames_in(s, 28);
        ASSERT_EQ(reaction.size(), 5u);
        EXPECT_EQ(reaction.front(), c.first_hit);
        EXPECT_EQ(reaction.back(), c.first_hit + 4);
        // The weakened wait: 300 runs from the frame it is entered, the last
        // of which stands the enemy up (state 0, then its choice).
        const unsigned weak = c.first_hit + 5;
        const std::vector<unsigned long long> waiting = t.frames_in(s, 52);
        ASSERT_EQ(waiting.size(), 299u);
        EXPECT_EQ(waiting.front(), weak);
        EXPECT_EQ(waiting.back(), weak + 298);
        EXPECT_EQ(t.at(weak, s)->cls, 2u);
        EXPECT_EQ(c.second_swing, weak + 299 + 1);
        // Second hit: no vitality left, so request 5 goes on as the
        // knock-down: state 37, 0x075BD4, class 0xFF, 384 backward (facing
        // left, orient 8: +384), vertical speed -1024 plus this frame's
        // gravity step (64).
        const record *down = t.at(c.knock_down, s);
        ASSERT_NE(down, nullptr);
        EXPECT_EQ(down->state, 37);
        EXPECT_EQ(down->vitality, 0u);
        EXPECT_EQ(down->cls, 0xFFu);
        const detail &dd = t.details.at({c.knock_down, s});
        const int backward = (dd.orient & 8) ? 384 : -384;
        EXPECT_EQ(dd.vel_x, backward);
        EXPECT_EQ(dd.target_vel_x, backward);
        EXPECT_EQ(dd.vel_height, -1024 + 64);
        EXPECT_EQ(dd.other_slot, 0u);
        // The flight: the height moves by (-1024 + 64 n) / 256 in the n-th
        // frame end; the sum is back at 0 after n = 31 (1024 = 32 x 64), so
        // the terrain step of frame knock_down + 30 lands it, and the next
        // run of state 37 finds it on the ground: the weak rebound, the
        // landing without vitality: sound 181, the cry at
        // enemy_defeat_sound_table + bits 25-27 of its random long, state 22,
        // class 0xFF, a point for player 1 (other_slot 0), one enemy fewer.
        const unsigned landing = c.knock_down + 31;
        EXPECT_EQ(t.frames_in(s, 37).size(), 31u);
        EXPECT_EQ(t.at(landing - 1, s)->state, 37);
        EXPECT_EQ(t.at(landing, s)->state, enemies::STATE_DEFEATED);
        const stage &at_landing = t.stages.at(landing), &before = t.stages.at(landing - 1);
        const unsigned cry = program_run::rom8(0x07416D + (rotated7(random_long(s, at_landing.frame_counter)) & 7));
        EXPECT_EQ(t.sounds.at(landing), (std::vector<unsigned>{181, cry}));
        EXPECT_EQ(at_landing.points, ++points);
        EXPECT_EQ(before.points, points - 1);
        EXPECT_EQ(at_landing.enemy_count, before.enemy_count - 1);
        // The blink: 30 runs of state 22 after the defeat frame; palette 50
        // on the odd counts, the row's own on the even; at 0 the body lies,
        // counted in object_release_count (below 3), palette 50 kept.
        const unsigned own = romset_synth::ENEMY_ROW_PALETTES[romset_synth::ENEMY_WAVE_ROW];
        EXPECT_EQ(t.details.at({landing, s}).blink, 30u);
        for (unsigned n = 1; n < 30; n++)
            EXPECT_EQ(t.details.at({landing + n, s}).palette, (30 - n) % 2 ? 50u : own) << n;
        const unsigned blink_end = landing + 30;
        EXPECT_EQ(t.details.at({blink_end, s}).blink, 0u);
        EXPECT_EQ(t.details.at({blink_end, s}).palette, 50u);
        EXPECT_EQ(t.stages.at(blink_end).release_count, t.stages.at(blink_end - 1).release_count + 1);
        // Freed: the camera follows the walking fighter one pixel a frame
        // from frame 995 (camera_x = frame + 3110, checked below); a body at
        // x is off the window (screen x below -64) in the registration of
        // frame f when camera_x after frame f - 1 is x + 65 or more, f = x -
        // 3044, and state 22 frees it in the next run (f + 1), counting it
        // out of object_release_count.
        const unsigned x = t.at(blink_end, s)->x;
        const unsigned freed = x - 3043;
        EXPECT_EQ(t.last_line(s), freed - 1);
        EXPECT_EQ(t.stages.at(freed).release_count, t.stages.at(freed - 1).release_count - 1);
    }
    // The counts: bodies lie at 519, 610, 1002 (1, 2, 3); C (x 0x1044) and B
    // (0x104B) leave first, A (0x10FA) last.
    EXPECT_EQ(t.stages.at(1002).release_count, 3u);
    EXPECT_EQ(t.stages.at(972).enemy_count, 0u);
    EXPECT_EQ(t.stages.at(1303).release_count, 0u);

    // The camera: from 0x1000 it follows the fighter's step right to 0x10A8
    // (0x1008, the fighter pushing past camera_x + 160), then, with the
    // fighter walking right from frame 986, one pixel a frame from frame 995
    // up to the limit 0x1200 at frame 1498 (0x1008 + 504).
    for (unsigned frame = 995; frame <= 1498; frame++) EXPECT_EQ(t.stages.at(frame).camera_x, frame + 3110) << frame;
    // The section's end: at 1499 the camera at the limit would pass it, so
    // section state 1 (the entry's) is entered and dispatched at once; no
    // enemy is left, step 12's scene is 3, so its step tail: sequence_step
    // 12, then the end tail: scene_index 1 (the ending state), section state
    // 0, game_flags bits 4 and 7; the camera stays.
    const stage &open = t.stages.at(1498), &ended = t.stages.at(1499);
    EXPECT_EQ(open.game_flags, 0u);
    EXPECT_EQ(open.section_state, 0u);
    EXPECT_EQ(ended.section_state, 0u);
    EXPECT_EQ(ended.game_flags, 0x90u);
    EXPECT_EQ(ended.sequence_step, romset_synth::ENEMY_WAVE_NEXT_STEP);
    EXPECT_EQ(ended.scene_index, romset_synth::ENEMY_WAVE_SECTION_STATE);
    EXPECT_EQ(ended.enemy_count, 0u);
    EXPECT_EQ(ended.points, 3u);
    EXPECT_EQ(t.stages.rbegin()->second.camera_x, romset_synth::ENEMY_WAVE_LIMIT_X);
    EXPECT_EQ(t.stages.rbegin()->second.game_flags, 0x90u);

    // A second run gives the same hash lines.
    const run_output second = run_wave("second");
    EXPECT_EQ(second.status, 0);
    ASSERT_FALSE(first.hashes.empty());
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.out, second.out);
}

}  // namespace
