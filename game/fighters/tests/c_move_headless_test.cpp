// The module-C fighters build of tundra_headless on the synthetic set, a
// move that hits: after the entry player 2's module-B fighter is woken in
// front of player 1's in alternate_stage_mode, where the contact scan
// reaches the player objects; button 4 standing starts the move the scan
// chooses for it (class 0: index 0, the combo chooser's state 10), whose
// attack frame 1 hits it in the move's first frame: the connect turns the
// move into state 11 on its follow-up script at the same frame position,
// which plays out into standing, and the hit reaches the target as the
// header's request 5, a short reaction out of which it stands again. The
// frames are worked out here from the scripts in the set.
#include <gtest/gtest.h>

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

TEST(FightersCMoveHeadless, Button4InReachOfATargetHitsItWithTheMovesRequest) {
    constexpr unsigned WAKE_AT = 150, MOVE_AT = 160;
    char more[200];
    std::snprintf(more, sizeof more, "%u poke %06X 80\n%u poke %06X 01\n%u press p1_button1 1\n", WAKE_AT,
                  unsigned(fighters_c_harness::TARGET_ACTIVE_BYTE), WAKE_AT,
                  unsigned(fighters_c_harness::ALTERNATE_MODE_BYTE), MOVE_AT);
    const std::string script = entry_script(30, 60) + more;
    const auto run = [&script](const char *name) {
        return run_program(FIGHTERS_C_PROGRAM, "fighters_c_move_headless_", name, script, 400);
    };
    const run_output first = run("first"), second = run("second");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.out, second.out);
    ASSERT_FALSE(first.hashes.empty());

    // Each frame's line of player 1's fighter, and from the wake on the
    // target's after it, with its request byte.
    std::vector<fighter_line> l;
    std::vector<std::pair<fighter_line, unsigned>> targets;
    for (const std::string &text : program_run::lines(first.out)) {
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

    // Standing until the press; the move's first frame ends connected: state
    // 11 at frame 1 of the follow-up script.
    const uint32_t move = fc::ANIM_MOVE_10, follow_up = program_run::rom32(move - 12);
    EXPECT_EQ(rom8(move - 1), 1u);  // the attack frame
    EXPECT_EQ(rom8(move - 7), 5u);  // the request it posts
    EXPECT_LE(rom8(move - 8), 2u);  // a hit type that takes the follow-up
    size_t hit = 0;
    while (hit < l.size() && l[hit].state != STATE_STAND) hit++;  // the entry
    while (hit < l.size() && l[hit].state == STATE_STAND) hit++;
    ASSERT_LT(hit, l.size());
    ASSERT_GT(hit, 0u);
    EXPECT_EQ(l[hit - 1].state, STATE_STAND);
    EXPECT_EQ(l[hit].state, 11);
    EXPECT_EQ(l[hit].index, 1u);
    // The follow-up from that position, frame by frame, to the end test's
    // stand at frame 0 with timer 2.
    unsigned index = 1, timer = rom8(move + 6 + 6 * 1);
    size_t j = hit + 1;
    for (;; j++) {
        ASSERT_LT(j, l.size());
        SCOPED_TRACE(l[j].frame);
        if (index == 0 && timer == 2) break;
        if (--timer == 0) {
            index = (index + 1) % rom16(follow_up + 4);
            timer = rom8(follow_up + 6 + 6 * index);
        }
        EXPECT_EQ(l[j].state, 11);
        EXPECT_EQ(l[j].index, index);
    }
    for (; j < l.size(); j++) EXPECT_EQ(l[j].state, STATE_STAND) << l[j].frame;
    for (j = hit - 1; j < l.size(); j++) EXPECT_EQ(l[j].x, unsigned(fighters_c_harness::X)) << l[j].frame;

    // The target stands where it was laid out until the hit's frame; request
    // 5's routine puts it into reaction state 35 in it; the short reaction
    // ends in the stand again, on the same spot, to the end of the run.
    size_t k = 0;
    for (; k < targets.size() && targets[k].first.frame < l[hit].frame; k++) {
        SCOPED_TRACE(targets[k].first.frame);
        EXPECT_EQ(targets[k].first.state, STATE_STAND);
        EXPECT_EQ(targets[k].second, 0u);
    }
    ASSERT_LT(k, targets.size());
    EXPECT_EQ(targets[k].first.frame, l[hit].frame);
    EXPECT_EQ(targets[k].first.state, 35);
    while (k < targets.size() && targets[k].first.state == 35) k++;
    ASSERT_LT(k, targets.size());
    for (; k < targets.size(); k++) EXPECT_EQ(targets[k].first.state, STATE_STAND) << targets[k].first.frame;
    for (const auto &[t, request] : targets)
        EXPECT_EQ(t.x, unsigned(fighters_c_harness::X + fighters_c_harness::TARGET_AHEAD));
}

}  // namespace
