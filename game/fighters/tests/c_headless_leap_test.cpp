// The module-C fighters build of tundra_headless on the synthetic set: the
// game-flow stand-in's fighter enters and stands; the script lays out a
// partner by poking its fields (an inactive object in slot 200, the
// fighter's other_slot) and jumps; falling, a poked request 33 takes the
// fighter into the leap: onto the partner's depth, from a height by the
// partner's, toward larger x ever faster, sinking slowly, until the
// partner's bound; there it drops, falls on in the jump, lands and stands.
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

constexpr uint32_t PARTNER = 0x2000A0 + 160 * 200;
constexpr uint16_t PARTNER_X = 0x1080, PARTNER_DEPTH = 0x10F8, PARTNER_HEIGHT = 0x0F00, BOUND = 0x1100;
constexpr unsigned LAYOUT_AT = 100, JUMP_AT = 150, LEAP_AT = 190;

// "frame poke address value" lines for the bytes of a little-endian value.
std::string pokes(unsigned frame, uint32_t address, uint32_t value, unsigned width) {
    std::string s;
    char line[40];
    for (unsigned k = 0; k < width; k++) {
        std::snprintf(line, sizeof line, "%u poke %06X %02X\n", frame, unsigned(address + k),
                      unsigned(value >> 8 * k & 0xFF));
        s += line;
    }
    return s;
}

TEST(FightersCHeadlessLeap, APokedRequest33LeapsToThePartnersBoundAndLands) {
    std::string text = entry_script(30, 60);
    text += pokes(LAYOUT_AT, fighters_c_harness::REQUEST_BYTE + (OBJ_OTHER_SLOT - OBJ_ACTION_REQUEST), 200, 1);
    text += pokes(LAYOUT_AT, PARTNER + OBJ_X_INT, PARTNER_X, 2);
    text += pokes(LAYOUT_AT, PARTNER + OBJ_DEPTH_INT, PARTNER_DEPTH, 2);
    text += pokes(LAYOUT_AT, PARTNER + OBJ_HEIGHT_INT, PARTNER_HEIGHT, 2);
    text += pokes(LAYOUT_AT, PARTNER + OBJ_COUNTER, 1, 1);
    text += pokes(LAYOUT_AT, PARTNER + OBJ_ACCEL_HEIGHT, BOUND, 2);
    char line[64];
    std::snprintf(line, sizeof line, "%u press p1_button2 1\n", JUMP_AT);
    text += line;
    text += pokes(LEAP_AT, fighters_c_harness::REQUEST_BYTE, 33, 1);
    const run_output first = run_program(FIGHTERS_C_PROGRAM, "fighters_c_headless_", "leap_first", text, 400),
                     second = run_program(FIGHTERS_C_PROGRAM, "fighters_c_headless_", "leap_second", text, 400);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0);
    ASSERT_FALSE(first.hashes.empty());
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.out, second.out);

    const std::vector<fighter_line> l = fighter_lines(first.out);
    ASSERT_GT(l.size(), 300u);
    const std::vector<state_run> stints = state_runs(l);
    std::vector<int> states;
    for (const state_run &t : stints) states.push_back(t.state);
    ASSERT_EQ(states, (std::vector<int>{STATE_ENTRY_WAIT, STATE_ENTRY, STATE_RECOVER, STATE_STAND, STATE_STAND_JUMP,
                                        STATE_LEAP, STATE_STAND_JUMP, STATE_STAND}));
    const state_run &jump = stints[4], &leap = stints[5], &fall = stints[6];
    const uint16_t floor = fighters_c_harness::HEIGHT;
    // The request is taken in the frame it is poked (a frame sooner than a
    // press of the same board frame would be seen), in the air above the
    // floor, where the jump rose and falls again.
    EXPECT_EQ(leap.first - jump.first, size_t(LEAP_AT - JUMP_AT - 1));
    EXPECT_LT(l[leap.first - 1].height, floor);
    EXPECT_GE(l[leap.first - 1].height, l[leap.first - 2].height);
    EXPECT_EQ(l[leap.first - 1].x, fighters_c_harness::X);

    // Its first frame at the partner's height + (dx + 120) / 6 (dx 32: 25),
    // sunk by 288 / 256 of a pixel; then toward larger x from 2 pixels a
    // frame up to 8 (the fractions let a step fall one short of the one
    // before), sinking a pixel or two a frame, up to the bound.
    const unsigned start = PARTNER_HEIGHT + (fighters_c_harness::X - PARTNER_X + 120) / 6;
    EXPECT_GE(l[leap.first].height, start + 1);
    EXPECT_LE(l[leap.first].height, start + 2);
    unsigned step = 0;
    for (size_t j = leap.first + 1; j <= leap.last; j++) {
        SCOPED_TRACE(l[j].frame);
        const unsigned dx = l[j].x - l[j - 1].x, dh = l[j].height - l[j - 1].height;
        EXPECT_GE(dx + 1, step);
        EXPECT_LE(dx, 8u);
        EXPECT_GE(dh, 1u);
        EXPECT_LE(dh, 2u);
        step = dx;
    }
    EXPECT_EQ(step, 8u);
    EXPECT_EQ(l[leap.first].x, fighters_c_harness::X + 2u);
    EXPECT_LT(l[leap.last - 1].x, BOUND);
    EXPECT_GE(l[leap.last].x, BOUND);
    EXPECT_GT(leap.last - leap.first, 10u);

    // The bound reached: the drop of 102 in the frame after, state 24 at
    // the jump's landing frame 8, still in the air; down on the floor later
    // in the jump, and standing there to the end of the run.
    EXPECT_GE(l[fall.first].height, l[leap.last].height + 102);
    EXPECT_LT(l[fall.first].height, floor);
    EXPECT_EQ(l[fall.first].index, unsigned(fc::LANDING_FRAME));
    EXPECT_GT(l[fall.first].x, l[leap.last].x);
    EXPECT_EQ(l[fall.last].height, floor);
    for (size_t j = stints[7].first; j < l.size(); j++) {
        SCOPED_TRACE(l[j].frame);
        EXPECT_EQ(l[j].height, floor);
        EXPECT_EQ(l[j].x, l[stints[7].first].x);
    }
}

}  // namespace
