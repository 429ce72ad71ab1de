// The companion build of the fighters' tundra_headless on the synthetic
// set: the module-B fighter enters play beside a free companion, takes hold
// of it with button 1 (the companion's contact test starts character 0's
// attached companion), launches with button 1 again (state -1) and lets go
// with button 2. Each frame's lines tell the fighter's state and the
// companion's handler, state and place; two runs give the same hashes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/fighters/tests/harness/headless_run.h"
#include "game/fighters/tests/harness_companion/harness.h"

namespace {

using namespace fighters_headless;

constexpr unsigned FRAMES = 400, TAKE_AT = 150, LAUNCH_AT = 220, LET_GO_AT = 320;
constexpr uint32_t ATTACHED_TASK = 0x11AD08, FREE_HANDLER = 0x071487, FIGHTER = 0x2000A0;

struct frame_lines {
    fighter_line fighter;
    bool companion;
    unsigned handler, index, x, height, owner;
    int state;
};

// The fighter's line of each frame with the companion's line after it.
std::vector<frame_lines> frames_of(const std::string &out) {
    std::vector<frame_lines> found;
    for (const std::string &l : program_run::lines(out)) {
        frame_lines f{};
        char rest = 0;
        if (std::sscanf(l.c_str(), "%llu %d %u %x %x%c", &f.fighter.frame, &f.fighter.state, &f.fighter.index,
                        &f.fighter.x, &f.fighter.height, &rest) == 5) {
            found.push_back(f);
        } else if (!found.empty() &&
                   std::sscanf(l.c_str(), "companion %x %d %u %x %x %x", &found.back().handler, &found.back().state,
                               &found.back().index, &found.back().x, &found.back().height, &found.back().owner) == 6) {
            found.back().companion = true;
        }
    }
    return found;
}

run_output run_harness(const std::string &name) {
    char more[160];
    std::snprintf(more, sizeof more, "%u press p1_button1 2\n%u press p1_button1 2\n%u press p1_button2 2\n", TAKE_AT,
                  LAUNCH_AT, LET_GO_AT);
    return run_program(FIGHTERS_COMPANION_PROGRAM, "fighters_companion_", name, entry_script(30, 60) + more, FRAMES);
}

TEST(FightersCompanionHeadless, TheFighterTakesTheCompanionWorksItAndLetsGo) {
    const run_output a = run_harness("first"), b = run_harness("second");
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.hashes, b.hashes);
    EXPECT_EQ(a.out, b.out);
    const std::vector<frame_lines> f = frames_of(a.out);
    ASSERT_GT(f.size(), 300u);
    size_t taken = 0, launched = 0, let_go = 0;
    for (size_t k = 0; k < f.size(); k++) {
        SCOPED_TRACE(f[k].fighter.frame);
        ASSERT_TRUE(f[k].companion);
        if (!taken && f[k].handler == ATTACHED_TASK) {
            // Taken in its contact test: owned by the fighter, the attached
            // task from the next frame on.
            taken = k;
            EXPECT_EQ(f[k].owner, FIGHTER);
            continue;
        }
        if (!taken) {
            // Free, waiting in state 4 on the ground, no owner.
            EXPECT_EQ(f[k].handler, FREE_HANDLER);
            EXPECT_EQ(f[k].state, 4);
            EXPECT_EQ(f[k].owner, 0u);
            continue;
        }
        if (!let_go && f[k].handler == FREE_HANDLER) let_go = k;
        if (!let_go) {
            // Attached: at the fighter, mirroring its companion states.
            EXPECT_EQ(f[k].handler, ATTACHED_TASK);
            EXPECT_EQ(f[k].owner, FIGHTER);
            EXPECT_LE(std::abs(int(f[k].x) - int(f[k].fighter.x)), 16);
            if (f[k].fighter.state == -2) {
                EXPECT_EQ(f[k].state, 0);
            }
            if (f[k].fighter.state == -1) {
                EXPECT_EQ(f[k].state, 2);
                if (!launched) launched = k;
            }
        } else {
            // Let go: the free companion's state-4 wait again.
            EXPECT_EQ(f[k].handler, FREE_HANDLER);
            EXPECT_EQ(f[k].state, 4);
            EXPECT_NE(f[k].fighter.state, -2);
        }
    }
    ASSERT_NE(taken, 0u);
    ASSERT_NE(launched, 0u);
    ASSERT_NE(let_go, 0u);
    EXPECT_LT(taken, launched);
    EXPECT_LT(launched, let_go);
    EXPECT_EQ(f[taken + 1].fighter.state, -2);  // the fighter's companion stance after the take
    EXPECT_EQ(f[let_go].fighter.state, 0);     // back standing
}

}  // namespace
