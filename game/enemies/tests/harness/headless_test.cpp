// The enemies build of tundra_headless on the synthetic set, with player
// 1's fighter standing on the flat stage: the stand-in's spawn list places a
// walk-in enemy waiting 30 frames and an approach waiting for its turn; both
// wait unseen and out of every contact scan (class 0xFF) where they were
// placed, the first counting its wait down. Then the walk-in walks in
// (state 2) and arrives in the approach (state 1); the approach, activated
// on its turn, claims the first place beside the player (its right), the
// walk-in the second (its left); both walk to their places, and the first
// to reach the player with its attack starts the attack that the random
// table picks for its slot and frame, which hits the fighter: its request,
// then its reaction. With the jump attack cued (the fighter's control
// byte), an enemy's jump attack connects with hit type 1 (state 8), and
// throws at its end (state 15): the object waits, is released, flies at the
// fighter, hits it, bounces, lies on the ground for the landing frame and
// ten more and is freed. The script's press of button 1 makes the fighter's
// attack hit an enemy: the request it posts (request 5) puts it into state
// 28, which plays out, and the run goes on to its last frame. Two runs hash
// alike.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/enemies/enemies.h"
#include "game/enemies/tests/harness/harness.h"
#include "game/globals.h"
#include "game/fighters/tests/harness/headless_run.h"
#include "tools/program_run/synthetic_set.h"
#include "tools/romset_synth/romset_synth.h"

namespace {

using namespace enemies;
using fighters_headless::run_output;
using fighters_headless::run_program;

// A line of the stand-in's: the fighter (slot 0), an enemy (8, 10) or a
// thrown object (104, 106).
struct enemy_line {
    unsigned long long frame;
    unsigned slot;
    int state;
    unsigned index, x, depth, height, cls, vitality, request, handler;
};

std::vector<enemy_line> record_lines(const std::string &out) {
    std::vector<enemy_line> found;
    for (const std::string &l : program_run::lines(out)) {
        enemy_line e{};
        char rest = 0;
        if (std::sscanf(l.c_str(), "%llu %u %d %u %x %x %x %x %u %u %x%c", &e.frame, &e.slot, &e.state, &e.index,
                        &e.x, &e.depth, &e.height, &e.cls, &e.vitality, &e.request, &e.handler, &rest) == 11)
            found.push_back(e);
    }
    return found;
}

std::vector<enemy_line> lines_of(const std::vector<enemy_line> &all, bool (*wanted)(unsigned slot)) {
    std::vector<enemy_line> found;
    for (const enemy_line &e : all)
        if (wanted(e.slot)) found.push_back(e);
    return found;
}
bool enemy_slot(unsigned slot) { return slot >= 8 && slot < 104; }
bool fighter_slot(unsigned slot) { return slot == 0; }
bool thrown_slot(unsigned slot) { return slot >= 104; }

std::vector<enemy_line> enemy_lines(const std::string &out) { return lines_of(record_lines(out), enemy_slot); }

// The fighter's line of a frame (none: frame 0).
enemy_line fighter_at(const std::vector<enemy_line> &fighter, unsigned long long frame) {
    for (const enemy_line &e : fighter)
        if (e.frame == frame) return e;
    return {};
}

std::string script_text() {
    return std::to_string(enemies_harness::FIGHTER_ATTACK_AT) + " press p1_button1 2\n";
}

run_output run_harness(const std::string &name, const std::string &more = "") {
    return run_program(ENEMIES_PROGRAM, "enemies_headless_", name, script_text(), 600, more);
}


// The state of the random attack that slot draws at frame_counter f: that
// of the request routine of enemy_attack_random_table's slot by the random
// long rotated left by 7, its two low bits.
int random_attack(unsigned slot, unsigned f) {
    const uint32_t r = program_run::rom32(game::RANDOM_TABLE + 4 * ((slot * 256 + f) & 0x7FFF));
    const int states[4] = {STATE_GROUND_ATTACK, STATE_ATTACK_16, STATE_ATTACK_17, STATE_JUMP_ATTACK};  // requests 43-46
    return states[((r << 7) | (r >> 25)) & 3];
}

TEST(EnemiesHeadless, TheWaveWalksInApproachesTakesItsPlacesAndStartsTheFirstAttack) {
    const run_output first = run_harness("first");
    ASSERT_EQ(first.status, 0) << first.err;
    // end: the frame in which the walk-in (slot 8), arrived, first attacks;
    // the lines of the frames before it are those looked at.
    std::vector<enemy_line> l = enemy_lines(first.out);
    ASSERT_FALSE(l.empty());
    unsigned long long end = 0;
    int attack = 0;
    bool walked_in = false;
    for (const enemy_line &e : l) {
        if (e.slot != 8) continue;
        if (e.state == STATE_APPROACH) walked_in = true;
        if (walked_in && e.state != STATE_APPROACH) {
            end = e.frame;
            attack = e.state;
            break;
        }
    }
    ASSERT_NE(end, 0u);
    l.erase(std::remove_if(l.begin(), l.end(), [&](const enemy_line &e) { return e.frame >= end; }), l.end());

    // The second run dumps the machine at the board frame of the guest's
    // frame before the end (the board counts the boot's frames too: a first
    // dump there tells how many).
    const std::string dump = program_run::temp_path("enemies_headless_dump");
    mkdir(dump.c_str(), 0755);
    const auto dumped_at = [&](const std::string &name, unsigned long long board_frame) {
        const run_output r = run_harness(name, " --dump-frame " + std::to_string(board_frame) + " --dump-dir " + dump);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(first.hashes, r.hashes);
        EXPECT_EQ(first.out, r.out);
        EXPECT_EQ(first.err, r.err);
        // The game frames counted so far: frame_counter after each.
        return program_run::read_dump(dump + "/work_ram.bin").u16(FRAME_COUNTER);
    };
    const unsigned boot = unsigned(end - 1) - dumped_at("second", end - 1);
    ASSERT_EQ(dumped_at("third", end - 1 + boot), end - 1);
    ASSERT_FALSE(first.hashes.empty());

    const unsigned long long placed = l.front().frame;
    const unsigned wait = enemies_harness::WALK_IN_WAIT;
    std::vector<enemy_line> walk_in, approach;
    for (const enemy_line &e : l) (e.slot == 8 ? walk_in : approach).push_back(e);
    ASSERT_EQ(walk_in.size(), size_t(end - placed));
    ASSERT_GT(approach.size(), size_t(wait));
    for (unsigned k = 0; k < wait; k++) {
        SCOPED_TRACE(k);
        // Waiting: the walk-in (row 2, depth low bits 1) right of the camera,
        // the approach (row 0) at 0x1000.
        EXPECT_EQ(walk_in[k].frame, placed + k);
        EXPECT_EQ(walk_in[k].cls, CLASS_NONE);
        EXPECT_EQ(walk_in[k].state, STATE_WALK_TO);
        EXPECT_EQ(walk_in[k].x, 0x1180u);
        EXPECT_EQ(walk_in[k].depth, 0x1091u);
        EXPECT_EQ(walk_in[k].vitality, romset_synth::ENEMY_ROW_VITALITIES[2]);
        EXPECT_EQ(approach[k].cls, CLASS_NONE);
        EXPECT_EQ(approach[k].state, STATE_APPROACH);
        EXPECT_EQ(approach[k].x, 0x1000u);
        EXPECT_EQ(approach[k].vitality, romset_synth::ENEMY_ROW_VITALITIES[0]);
    }
    // The walk-in walks in toward smaller x in state 2 and arrives at
    // camera_x + 240 in the approach, which it keeps.
    size_t arrived = wait;
    while (arrived < walk_in.size() && walk_in[arrived].state == STATE_WALK_TO) {
        EXPECT_EQ(walk_in[arrived].cls, 0u);
        if (arrived > wait) {
            EXPECT_LE(walk_in[arrived].x, walk_in[arrived - 1].x);
        }
        arrived++;
    }
    ASSERT_LT(arrived, walk_in.size());
    EXPECT_GT(arrived, size_t(wait + 10));
    EXPECT_LE(walk_in[arrived].x, enemies_harness::CAMERA_AT_X + 240u + 3);
    for (size_t k = arrived; k < walk_in.size(); k++) EXPECT_EQ(walk_in[k].state, STATE_APPROACH) << k;
    // The approach, activated without distances yet, stands for one frame
    // and then approaches.
    EXPECT_EQ(approach[wait].state, STATE_STAND);
    for (size_t k = wait + 1; k < approach.size(); k++) EXPECT_EQ(approach[k].state, STATE_APPROACH) << k;

    // The places: the approach (slot 10) took player 1's right one, the
    // walk-in (slot 8) its left one, and stands at it, the approach on its
    // way past the player.
    const program_run::memory_dump work = program_run::read_dump(dump + "/work_ram.bin");
    const std::vector<unsigned> places = {10, 8, 0, 0, 0, 0, 0, 0};
    std::vector<unsigned> chasers;
    for (uint32_t k = 0; k < 8; k++) chasers.push_back(work.u8(PLAYER_CHASERS + k));
    EXPECT_EQ(chasers, places);
    const enemy_line &at_place = walk_in.back(), &passing = approach.back();
    EXPECT_EQ(at_place.frame, end - 1);
    EXPECT_LT(std::abs(int(at_place.x) - (enemies_harness::PLAYER_X - 46)), 17);
    EXPECT_LE(std::abs(int(at_place.depth) - enemies_harness::PLAYER_DEPTH), 8);
    EXPECT_GT(passing.x, 0x1000u + 100);

    // The walk-in's scan reaches the player: the attack the random table
    // picks for slot 8 at this frame_counter starts.
    EXPECT_EQ(attack, random_attack(8, work.u16(FRAME_COUNTER)));
}


TEST(EnemiesHeadless, AttacksHitTheFighterAJumpAttackThrowsAndTheFightersHitReachesAnEnemy) {
    const run_output run = run_harness("story");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<enemy_line> all = record_lines(run.out);
    const std::vector<enemy_line> enemies = lines_of(all, enemy_slot), fighter = lines_of(all, fighter_slot),
                                  thrown = lines_of(all, thrown_slot);
    ASSERT_FALSE(enemies.empty());
    ASSERT_FALSE(fighter.empty());

    // The first attack (an enemy in a state of its own past the approach)
    // hits the fighter: its request posted in that frame or the next, then
    // its reaction (state 31) with less vitality.
    const auto attacking = [](int state) { return state > STATE_WALK_TO; };
    auto first = std::find_if(enemies.begin(), enemies.end(), [&](const enemy_line &e) { return attacking(e.state); });
    ASSERT_NE(first, enemies.end());
    unsigned long long hit = 0;
    for (unsigned long long f = first->frame; f < first->frame + 8 && !hit; f++)
        if (fighter_at(fighter, f).request != 0) hit = f;
    ASSERT_NE(hit, 0u);
    EXPECT_EQ(fighter_at(fighter, hit + 1).state, 31);
    EXPECT_LT(fighter_at(fighter, hit + 1).vitality, fighter_at(fighter, hit).vitality);

    // The jump attack after the cue: state 7, raised to 8 by its connecting
    // hit of hit type 1 (the fighter's request in that frame), then the
    // throw (state 15) at the end of state 8.
    auto jump = std::find_if(enemies.begin(), enemies.end(), [&](const enemy_line &e) {
        return e.state == STATE_JUMP_ATTACK_HIT && e.frame > enemies_harness::JUMP_CUE_FRAME;
    });
    ASSERT_NE(jump, enemies.end());
    const unsigned thrower = jump->slot;
    EXPECT_NE(fighter_at(fighter, jump->frame).request, 0u);
    auto throw_start = std::find_if(jump, enemies.end(), [&](const enemy_line &e) {
        return e.slot == thrower && e.state != STATE_JUMP_ATTACK_HIT;
    });
    ASSERT_NE(throw_start, enemies.end());
    EXPECT_EQ(throw_start->state, STATE_THROW);
    const unsigned long long thrown_at = throw_start->frame;

    // The object: from the throw's frame waiting unseen in aux_actor_pool's
    // first record (kind 1), released on the thrower's frame 5 at its place
    // 56 higher, flying 4 pixels a frame at the fighter.
    ASSERT_FALSE(thrown.empty());
    EXPECT_EQ(thrown.front().frame, thrown_at);
    std::vector<enemy_line> object;
    for (const enemy_line &e : thrown)
        if (e.slot == 104) object.push_back(e);
    size_t released = 0;
    while (released < object.size() && object[released].handler == THROWN_WAIT_HANDLER) {
        EXPECT_EQ(object[released].state, THROW_LIGHT);
        released++;
    }
    ASSERT_LT(released + 2, object.size());
    EXPECT_EQ(object[released].handler, THROWN_HANDLER);
    const enemy_line at_release = [&] {
        for (const enemy_line &e : enemies)
            if (e.slot == thrower && e.frame == object[released].frame) return e;
        return enemy_line{};
    }();
    EXPECT_EQ(at_release.state, STATE_THROW);
    EXPECT_EQ(at_release.index, 5u);
    const int way = at_release.x > enemies_harness::PLAYER_X ? -1 : 1;
    EXPECT_EQ(int(object[released].x), int(at_release.x) + 4 * way);
    EXPECT_EQ(object[released].height, at_release.height - 56 - 1u);
    // Flying until it hits the fighter (the fighter's request in that frame),
    // which bounces it (class 0xFF) where it is.
    size_t bounce = released;
    while (bounce < object.size() && object[bounce].cls != CLASS_NONE) {
        if (bounce > released) {
            EXPECT_EQ(int(object[bounce].x) - int(object[bounce - 1].x), 4 * way) << bounce;
        }
        bounce++;
    }
    ASSERT_LT(bounce, object.size());
    EXPECT_NE(fighter_at(fighter, object[bounce].frame).request, 0u);
    EXPECT_EQ(fighter_at(fighter, object[bounce].frame + 1).state, 33);
    // It drops straight down to the ground, lies there shown on its landing
    // frame and ten more, and is freed: no line after them.
    size_t landed = bounce;
    while (landed < object.size() && object[landed].height != 0x1000) {
        EXPECT_EQ(object[landed].x, object[bounce].x);
        landed++;
    }
    ASSERT_LT(landed, object.size());
    EXPECT_EQ(object.size() - landed, 11u);
    const unsigned long long freed = object.back().frame + 1;
    for (const enemy_line &e : thrown) EXPECT_TRUE(e.slot != 104 || e.frame < freed);

    // The fighter's attack (button 1 from the script) hits an enemy: its
    // request 5 puts it into state 28 in the frame after the hit, the
    // fighter in its attack; the reaction plays out (0x075A86, two frames
    // of three game frames: five lines in state 28) and the enemy stands
    // again.
    const auto hit_28 = std::find_if(enemies.begin(), enemies.end(), [](const enemy_line &e) { return e.state == 28; });
    ASSERT_NE(hit_28, enemies.end());
    EXPECT_GT(hit_28->frame, freed);
    EXPECT_EQ(fighter_at(fighter, hit_28->frame - 1).state, 10);
    std::vector<unsigned long long> in_28;
    for (const enemy_line &e : enemies)
        if (e.slot == hit_28->slot && e.state == 28) in_28.push_back(e.frame);
    ASSERT_EQ(in_28.size(), 5u);
    EXPECT_EQ(in_28.back(), hit_28->frame + 4);
    const auto after = std::find_if(enemies.begin(), enemies.end(),
                                    [&](const enemy_line &e) { return e.slot == hit_28->slot && e.frame == hit_28->frame + 5; });
    ASSERT_NE(after, enemies.end());
    EXPECT_TRUE(after->state == STATE_STAND || after->state == STATE_APPROACH) << after->state;
}

}  // namespace
