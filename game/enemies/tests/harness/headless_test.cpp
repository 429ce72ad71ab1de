// The enemies build of tundra_headless on the synthetic set: the stand-in's
// spawn list places a walk-in enemy waiting 30 frames and an approach
// waiting for its turn; both wait unseen and out of every contact scan
// (class 0xFF) where they were placed, the first counting its wait down;
// the frame its wait is out it activates, and its per-frame routine jumps
// through the state table to the walk-in state's handler, still without
// code, which ends the run. Two runs hash alike.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/enemies/enemies.h"
#include "game/enemies/tests/harness/harness.h"
#include "game/fighters/tests/harness/headless_run.h"
#include "tools/program_run/synthetic_set.h"
#include "tools/romset_synth/romset_synth.h"

namespace {

using namespace enemies;
using fighters_headless::run_output;
using fighters_headless::run_program;

struct enemy_line {
    unsigned long long frame;
    unsigned slot;
    int state;
    unsigned index, x, depth, height, cls, vitality;
};

std::vector<enemy_line> enemy_lines(const std::string &out) {
    std::vector<enemy_line> found;
    for (const std::string &l : program_run::lines(out)) {
        enemy_line e{};
        char rest = 0;
        if (std::sscanf(l.c_str(), "%llu %u %d %u %x %x %x %x %u%c", &e.frame, &e.slot, &e.state, &e.index, &e.x,
                        &e.depth, &e.height, &e.cls, &e.vitality, &rest) == 9)
            found.push_back(e);
    }
    return found;
}

run_output run_harness(const std::string &name) {
    return run_program(ENEMIES_PROGRAM, "enemies_headless_", name, "", 400);
}

TEST(EnemiesHeadless, APlacedWaveWaitsUnseenThenTheWalkInEndsTheRun) {
    const run_output first = run_harness("first"), second = run_harness("second");
    ASSERT_EQ(first.status, 3) << first.err;
    EXPECT_EQ(second.status, 3);
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.out, second.out);
    ASSERT_FALSE(first.hashes.empty());

    const std::vector<enemy_line> l = enemy_lines(first.out);
    const unsigned wait = enemies_harness::WALK_IN_WAIT;
    ASSERT_EQ(l.size(), 2 * size_t(wait)) << first.out;
    const unsigned long long placed = l.front().frame;
    for (size_t k = 0; k < l.size(); k++) {
        SCOPED_TRACE(k);
        const enemy_line &e = l[k];
        EXPECT_EQ(e.frame, placed + k / 2);
        EXPECT_EQ(e.cls, CLASS_NONE);
        EXPECT_EQ(e.index, 0u);
        EXPECT_EQ(e.height, 0x1000u);
        if (k % 2 == 0) {
            // Row 2, x 0x1180 right of the camera, depth low bits 1: the walk-in.
            EXPECT_EQ(e.slot, 8u);
            EXPECT_EQ(e.state, STATE_WALK_TO);
            EXPECT_EQ(e.x, 0x1180u);
            EXPECT_EQ(e.depth, 0x1091u);
            EXPECT_EQ(e.vitality, romset_synth::ENEMY_ROW_VITALITIES[2]);
        } else {
            // Row 0 at 0x1000, depth 0x10A0: the approach.
            EXPECT_EQ(e.slot, 10u);
            EXPECT_EQ(e.state, STATE_APPROACH);
            EXPECT_EQ(e.x, 0x1000u);
            EXPECT_EQ(e.depth, 0x10A0u);
            EXPECT_EQ(e.vitality, romset_synth::ENEMY_ROW_VITALITIES[0]);
        }
    }
    // The wait counted down in the frames of its placement and the 29 after
    // it; in the next the first enemy activates, and its state 2 has no code.
    char fatal[80];
    std::snprintf(fatal, sizeof fatal, "No translated code starts at 07308D (frame %llu)\n", placed + wait);
    EXPECT_NE(first.err.find(fatal), std::string::npos) << first.err;
}

}  // namespace
