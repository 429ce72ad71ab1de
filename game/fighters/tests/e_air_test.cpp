// Fighter module E's air attacks, dive, move selection and two-button
// attack through the state slots over the real frame's end and object
// engine: the choice of the button-1 attack by the height above the ground
// and the sounds of the double passes, the flying kick's hang, the dive from
// its start to its landing with the trail ring, the two-button attack's cost
// and start, state 5, and the jump into the move start table.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/fighters/tests/e_handler_test.h"
#include "runtime/kit.h"

V60_EXTERN(sub_110494);
V60_EXTERN(sub_110497);
V60_EXTERN(sub_1104A3);
V60_EXTERN(sub_1104A6);
V60_EXTERN(sub_1104A9);
V60_EXTERN(sub_1104AC);
V60_EXTERN(sub_1104DC);

namespace {

using namespace fighters_e_test;
using guest_test::put32;

constexpr uint32_t TRAIL_BLOCK = objects::TRAIL_HISTORY + 256 * CHARACTER;
constexpr uint32_t TWO_BUTTON_START = 0x10F10E, LANDING = 0x10EC79;

class AirTest : public EHandlerTest {};

// Button 1 in the jump by the height above the ground: below 64 the plain
// attack (its start passes twice: 208, 208), from 64 with a horizontal
// direction the flying kick even with down held, from 80 down asks for the
// plain attack; without a direction the plain attack.
TEST_F(AirTest, TheHeightAndTheDirectionChooseTheButton1Attack) {
    struct row {
        uint16_t above;
        uint8_t held;
        bool kick;
    };
    const row rows[] = {{63, E_LEFT, false},          {64, E_LEFT | E_DOWN, true}, {79, E_RIGHT | E_DOWN, true},
                        {80, E_RIGHT | E_DOWN, false}, {80, E_RIGHT, true},        {90, E_DOWN, false}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "above " << c.above << " held " << int(c.held));
        SetUp();
        pose(24, e::ANIM_JUMP, 4, 3, c.above);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x00400040);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0xFF00);
        mox_write16(FIGHTER + STATE_PARAM, 0x0303);
        EXPECT_TRUE(handler(sub_1104DC, c.held, E_BUTTON_1).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(f8(OBJ_STATE), 6u);
        EXPECT_EQ(f8(OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(f16(OBJ_FRAME_TIMER), 1u);  // timer 1, state_phase 0
        EXPECT_EQ(f8(OBJ_CLASS), 0u);
        EXPECT_EQ(f8(OBJ_SHAKE_TIMER), 0u);
        if (c.kick) {
            const int16_t speed = (c.held & E_LEFT) ? -960 : 960;
            EXPECT_EQ(sounds(), std::vector<unsigned>{236});
            EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_FLYING_KICK);
            EXPECT_EQ(int16_t(f16(OBJ_VEL_X)), speed);
            EXPECT_EQ(int16_t(f16(OBJ_TARGET_VEL_X)), speed);
            EXPECT_EQ(f16(OBJ_VEL_HEIGHT), 96u);
            EXPECT_EQ(f16(STATE_PARAM), 0x0100u);  // state_arg 0, state_arg2 1
            EXPECT_EQ(f8(OBJ_HIT_SOUND), 193u);
            EXPECT_EQ(f8(OBJ_ORIENT) & 8, (c.held & E_LEFT) ? 8u : 0u);
        } else {
            EXPECT_EQ(sounds(), (std::vector<unsigned>{208, 208}));
            EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_AIR_ATTACK);
            EXPECT_EQ(f16(OBJ_VEL_X), 0x0040u);
            EXPECT_EQ(f8(STATE_PARAM2), 0u);
            EXPECT_EQ(f8(STATE_PARAM), 3u);
            EXPECT_EQ(f8(OBJ_HIT_SOUND), 198u);
        }
    }
}

// Button 2 in the jump passes its start twice (236, 236) and begins at frame
// 2; both buttons with the plain attack: 208, 208, 236 and state 7 at frame
// 0.
TEST_F(AirTest, TheButton2AttackAndBothButtons) {
    struct row {
        uint8_t pressed;
        std::vector<unsigned> sounds;
        uint8_t index;
    };
    for (const row &c : {row{E_BUTTON_2, {236, 236}, 2}, row{E_BUTTON_1 | E_BUTTON_2, {208, 208, 236}, 0}}) {
        SCOPED_TRACE(int(c.pressed));
        SetUp();
        pose(24, e::ANIM_JUMP, 6, 3, 50);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0xFF00);
        EXPECT_TRUE(handler(sub_1104DC, 0, c.pressed).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(sounds(), c.sounds);
        EXPECT_EQ(f8(OBJ_STATE), 7u);
        EXPECT_EQ(f8(OBJ_FRAME_INDEX), c.index);
        EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_AIR_ATTACK_2);
        EXPECT_EQ(f8(OBJ_HIT_SOUND), 193u);
        EXPECT_EQ(at_stop_registers()[13] & 0x30, 0u);  // both tested and cleared
    }
}

// States 6 and 7: on the ground the landing frame 8 of the jump; past frame
// 0 nothing of their own; the plain attack steers at frame 0 (24, -+256).
TEST_F(AirTest, TheAirAttackLandsWaitsOrSteers) {
    pose(6, e::ANIM_AIR_ATTACK, 1, 3);
    EXPECT_TRUE(handler(sub_1104A6, E_LEFT, E_BUTTON_1).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(f8(OBJ_STATE), 24u);
    EXPECT_EQ(f8(OBJ_FRAME_INDEX), 8u);
    EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_JUMP);
    EXPECT_TRUE(ticked(LANDING));

    SetUp();
    pose(7, e::ANIM_AIR_ATTACK_2, 1, 3, 40);
    EXPECT_TRUE(handler(sub_1104A9, E_LEFT, E_BUTTON_1).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), changes{});

    SetUp();
    pose(6, e::ANIM_AIR_ATTACK, 0, 3, 40);  // falling, too low for the dive
    EXPECT_TRUE(handler(sub_1104A6, E_LEFT | E_DOWN | E_BUTTON_1, 0).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_ACCEL_X, 2, 24},
                                           {FIGHTER + OBJ_ORIENT, 1, 8},
                                           {FIGHTER + OBJ_TARGET_VEL_X, 2, uint16_t(-256)}}));
    EXPECT_EQ(at_stop_registers()[12] & 0xFF, 0x11u);  // only bits 0 and 4 kept
}

// The flying kick whose hit set state_phase hangs 5 frames (state_arg 5, 4,
// 3, 2, 1 at their starts) without gravity or motion, the output pulse 6
// at the first; the sixth falls through fighter_end_frame.
TEST_F(AirTest, TheFlyingKickHangsFiveFramesAfterItsHit) {
    pose(6, e::ANIM_FLYING_KICK, 0, 3, 40);
    mox_write16(FIGHTER + STATE_PARAM, 0x0100);
    mox_write8(FIGHTER + STATE_COUNTER, 1);
    std::vector<unsigned> args;
    for (int n = 0; n < 6; n++) {
        SCOPED_TRACE(n);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 0);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 3);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0040);
        EXPECT_TRUE(handler(sub_1104A6, E_RIGHT, E_BUTTON_1, n < 5 ? E_CONTACT_STEP : E_END_FRAME).returned());
        ASSERT_TRUE(stopped());
        args.push_back(f8(STATE_PARAM));
        EXPECT_EQ(f8(STATE_COUNTER), 0u);
        if (n == 0) {
            EXPECT_EQ(seen(PLAYER + PLAYER_OUTPUT_TIMER, 2), 6u);
        }
        EXPECT_EQ(ticked(E_END_FRAME), n == 5);
        EXPECT_TRUE(ticked(E_ENTRANCE));
        EXPECT_EQ(f16(OBJ_VEL_HEIGHT), 0x0040u);  // no gravity before the stop
        EXPECT_TRUE(sounds().empty());
    }
    EXPECT_EQ(args, (std::vector<unsigned>{4, 3, 2, 1, 0, 0}));
}

// The dive: falling (height speed 0 or more), down and button 1 held, at
// least 80 above the ground; sound 222, hit sound 178, the wind-up script in
// state 8, the x speed kept.
TEST_F(AirTest, TheDiveStartsFallingWithDownAndButton1From80) {
    struct row {
        uint8_t state;
        uint16_t above, vel_height;
        uint8_t held;
        bool dives;
    };
    const row rows[] = {{6, 80, 0, E_DOWN | E_BUTTON_1, true},      {7, 100, 0x200, E_DOWN | E_BUTTON_1 | E_LEFT, true},
                        {6, 79, 0, E_DOWN | E_BUTTON_1, false},     {7, 80, 0xFFFF, E_DOWN | E_BUTTON_1, false},
                        {6, 90, 0, E_BUTTON_1, false},              {7, 90, 0, E_DOWN, false}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " above " << c.above << " vel "
                                        << c.vel_height << " held " << int(c.held));
        SetUp();
        pose(c.state, c.state == 6 ? e::ANIM_AIR_ATTACK : e::ANIM_AIR_ATTACK_2, 0, 3, c.above);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, c.vel_height);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x00C000C0);
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 5);
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
        EXPECT_TRUE(handler(c.state == 6 ? sub_1104A6 : sub_1104A9, c.held, 0).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(f8(OBJ_STATE), c.dives ? 8u : c.state);
        if (!c.dives) {
            EXPECT_TRUE(sounds().empty());
            continue;
        }
        EXPECT_EQ(sounds(), std::vector<unsigned>{222});
        EXPECT_EQ(f8(OBJ_HIT_SOUND), 178u);
        EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_DIVE_WIND_UP);
        EXPECT_EQ(f16(OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(f8(OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(f8(OBJ_SHAKE_TIMER), 0u);
        EXPECT_EQ(f8(OBJ_CLASS), 0u);
        EXPECT_EQ(f16(OBJ_VEL_X), 0x00C0u);
        EXPECT_EQ(f16(OBJ_FLAGS) & 0x100, 0u);  // state 8's handler ran: bit 8 cleared
    }
}

// State 8 from the wind-up's end: the 41-pixel drop into the falling script
// with the trail objects, the trail entries (x, height) from index 0, the
// index wrapping 63 -> 0, the landing (shake 16, output 8, x speed 0) and the
// stand at the landing script's end.
TEST_F(AirTest, TheDiveDropsTrailsLandsAndStands) {
    pose(8, e::ANIM_DIVE_WIND_UP, 0, 2, 120);
    mox_write8(FIGHTER + STATE_PARAM2, 9);
    mox_write32(FIGHTER + OBJ_VEL_X, 0x01000100);
    EXPECT_TRUE(handler(sub_1104AC, E_RIGHT, 0).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(f16(OBJ_HEIGHT_INT), uint16_t(E_FLOOR - 120 + 41));
    EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_DIVE);
    EXPECT_EQ(f16(OBJ_FRAME_TIMER), 0x0101u);  // timer 1, phase 1
    EXPECT_TRUE(ticked(E_TRAILS));
    EXPECT_EQ(seen(PLAYER + PLAYER_TRAIL_BLOCK, 4), TRAIL_BLOCK);
    EXPECT_EQ(seen(TRAIL_BLOCK, 2), X);
    EXPECT_EQ(seen(TRAIL_BLOCK + 2, 2), uint32_t(E_FLOOR - 120 + 41));
    EXPECT_EQ(f8(STATE_PARAM2), 1u);
    EXPECT_EQ(f16(OBJ_TARGET_VEL_X), 256u);  // the drift

    // Falling with the index at 63: entry 63, then 0.
    SetUp();
    pose(8, e::ANIM_DIVE, 1, 3, 60);
    mox_write8(FIGHTER + STATE_COUNTER, 1);
    mox_write8(FIGHTER + STATE_PARAM2, 63);
    mox_write32(PLAYER + PLAYER_TRAIL_BLOCK, TRAIL_BLOCK);
    EXPECT_TRUE(handler(sub_1104AC, 0, 0).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(seen(TRAIL_BLOCK + 4 * 63, 2), X);
    EXPECT_EQ(seen(TRAIL_BLOCK + 4 * 63 + 2, 2), uint32_t(E_FLOOR - 60));
    EXPECT_EQ(f8(STATE_PARAM2), 0u);
    EXPECT_FALSE(ticked(E_TRAILS));

    // Landing.
    SetUp();
    pose(8, e::ANIM_DIVE, 1, 3);
    mox_write8(FIGHTER + STATE_COUNTER, 1);
    mox_write32(PLAYER + PLAYER_TRAIL_BLOCK, TRAIL_BLOCK);
    mox_write32(FIGHTER + OBJ_VEL_X, 0x01000100);
    EXPECT_TRUE(handler(sub_1104AC, 0, 0).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_DIVE_LANDING);
    EXPECT_EQ(f32(OBJ_VEL_X), 0u);
    EXPECT_EQ(f8(OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(f16(OBJ_FRAME_TIMER), 0x0201u);  // timer 1, phase 2
    EXPECT_EQ(f8(OBJ_SHAKE_TIMER), 16u);
    EXPECT_EQ(seen(PLAYER + PLAYER_OUTPUT_TIMER, 2), 8u);
    EXPECT_EQ(f8(OBJ_STATE), 8u);

    // The landing script's end: the stand.
    SetUp();
    pose(8, e::ANIM_DIVE_LANDING, 0, 2);
    mox_write8(FIGHTER + STATE_COUNTER, 2);
    EXPECT_TRUE(handler(sub_1104AC, 0, 0).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(f8(OBJ_STATE), 0u);
    EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_STAND);
}

// ---- the move selection and the two-button attack

// Buttons 1 and 2 together take the two-button attack while the vitality is
// above setting_player_energy / 12: energy 48 needs 5 (4 runs the scan),
// energy 16 costs 1. Its start: 208, then 237 on an even frame or 240 on an
// odd one, hit sound 198, hit shake 12, untouchable 0xFF, state 5 with its
// script, the cost in state_arg, the x and depth speeds and the shake timer
// cleared, the height speed kept.
TEST_F(AirTest, BothButtonsTakeTheTwoButtonAttackAboveItsCost) {
    struct row {
        bool low;
        uint8_t vitality;
        uint16_t frame;
        bool two_button;
        uint8_t cost;
        unsigned second;
    };
    const row rows[] = {{false, 5, 0x10, true, 4, 237}, {false, 4, 0x10, false, 0, 0}, {true, 2, 0x11, true, 1, 240},
                        {true, 1, 0x11, false, 0, 0}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "energy " << (c.low ? 16 : 48) << " vitality " << int(c.vitality));
        SetUp();
        if (c.low) low_energy();
        pose(0, e::ANIM_STAND, 1, 4);
        mox_write8(FIGHTER + OBJ_VITALITY, c.vitality);
        mox_write16(FRAME_COUNTER, c.frame);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x00100010);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0123);
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 3);
        mox_write16(FIGHTER + OBJ_FLAGS, 0xC000);
        if (!c.two_button) {
            // Nothing in reach: entry -3.
            expect_fatal(sub_110494, 0, E_BUTTON_1 | E_BUTTON_2 | 0x80, no_code(e::MOVE_START_FIRST));
            continue;
        }
        EXPECT_TRUE(handler(sub_110494, 0, E_BUTTON_1 | E_BUTTON_2 | 0x80).returned());
        ASSERT_TRUE(stopped());
        EXPECT_FALSE(ticked(E_CONTACT_SCAN));
        EXPECT_EQ(sounds(), (std::vector<unsigned>{208, c.second}));
        EXPECT_EQ(f8(STATE_PARAM), c.cost);
        EXPECT_EQ(f8(OBJ_STATE), 5u);
        EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_TWO_BUTTON);
        EXPECT_EQ(f8(OBJ_HIT_SOUND), 198u);
        EXPECT_EQ(f8(HIT_SHAKE), 12u);
        EXPECT_EQ(f8(OBJ_UNTOUCHABLE), 0xFFu);
        EXPECT_EQ(f8(OBJ_CLASS), 0u);
        EXPECT_EQ(f8(OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(f8(OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(f8(OBJ_SHAKE_TIMER), 0u);
        EXPECT_EQ(f32(OBJ_VEL_X), 0u);
        EXPECT_EQ(f32(OBJ_VEL_DEPTH), 0u);
        EXPECT_EQ(f16(OBJ_VEL_HEIGHT), 0x0123u);
        EXPECT_EQ(f16(OBJ_FLAGS), 0x8000u);
        EXPECT_EQ(at_stop_registers()[13] & 0xFF, 0x30u);
    }
}

// State 5: at frame 6 with timer 2 sound 222; at the script's end
// untouchable 0 and the stand; otherwise only the frame's end (flags bit 8
// cleared every frame).
TEST_F(AirTest, State5SoundsAtFrame6AndStandsAtItsEnd) {
    struct row {
        uint8_t index, timer;
        std::vector<unsigned> sounds;
        uint8_t state;
    };
    for (const row &c : {row{6, 2, {222}, 5}, row{6, 1, {}, 5}, row{5, 2, {}, 5}, row{0, 2, {}, 0}, row{0, 3, {}, 5}}) {
        SCOPED_TRACE(testing::Message() << int(c.index) << " timer " << int(c.timer));
        SetUp();
        pose(5, e::ANIM_TWO_BUTTON, c.index, c.timer);
        mox_write8(FIGHTER + OBJ_UNTOUCHABLE, 0xF0);
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
        EXPECT_TRUE(handler(sub_1104A3, 0, 0).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(sounds(), c.sounds);
        EXPECT_EQ(f8(OBJ_STATE), c.state);
        EXPECT_EQ(f8(OBJ_UNTOUCHABLE), c.state == 0 ? 0u : 0xF0u);
        EXPECT_EQ(f16(OBJ_FLAGS) & 0x100, 0u);
    }
}

// The move selection's jump to 0x1105E7 + 3 x r3 with the scan's entry in
// r3: -3 with nothing in reach, the entry a candidate's byte +116 names, and
// past the table's entries -3 to 10 the jump has no target.
TEST_F(AirTest, TheMoveSelectionJumpsToTheScansEntry) {
    struct row {
        bool target;
        int index;
        std::string fatal;
    };
    char past[96];
    std::snprintf(past, sizeof past, "Jump from 10EF25 to %06X has no translated target (frame %llu)\n",
                  unsigned(e::MOVE_START + 3 * 11), FRAME);
    const row rows[] = {{false, -3, no_code(0x1105DE)}, {true, 2, no_code(0x1105ED)}, {true, 11, past}};
    for (const row &c : rows) {
        SCOPED_TRACE(c.index);
        SetUp();
        if (c.target) {
            target_in_reach();
            mox_write8(TARGET + OBJ_CONTACT, 1);
            mox_write8(TARGET + OBJ_CONTACT_MOVE, uint8_t(c.index));
            mox_write8(FIGHTER + OBJ_CONTROL, 1);
            const uint32_t script = lay_attack(LOCAL_DATA, LOCAL_DATA, {3, 9, 6, 0, 40, -40, 0, 0}, {{6, 0, 0, 70}});
            put32(e::MOVE_SELECT + 4 * uint32_t(c.index), script);
        }
        pose(1, e::ANIM_WALK, 1, 4);
        expect_fatal(sub_110497, 0, E_BUTTON_1 | 0x8C, c.fatal);
    }
}

}  // namespace

namespace {

// Whether the trace has b right after a.
bool follows(const std::vector<uint32_t> &trace, uint32_t a, uint32_t b) {
    for (size_t k = 0; k + 1 < trace.size(); k++)
        if (trace[k] == a && trace[k + 1] == b) return true;
    return false;
}

// The transfers at the addresses the state code gives them: button 1's
// branches of the stand and walk states, the jump's air branches, its gate
// call returning to the jump tail and the tail's branch, the hang's branch
// to the contact step, the move selection's scan and jump.
TEST_F(AirTest, TheTransfersTickAtTheirGivenAddresses) {
    struct row {
        const char *what;
        v60_code slot;
        uint8_t state, index, timer, above, pressed;
        uint32_t from, to;
    };
    const row rows[] = {
        {"stand, buttons 1 and 2", sub_110494, 0, 1, 4, 0, 0x30, 0x10E908, E_MOVE_SELECTION},
        {"walk, buttons 1 and 2", sub_110497, 1, 1, 4, 0, 0x30, 0x10E94B, E_MOVE_SELECTION},
        {"jump, button 1", sub_1104DC, 24, 4, 3, 40, E_BUTTON_1, 0x10EC23, 0x10ECB4},
        {"jump, button 2", sub_1104DC, 24, 4, 3, 40, E_BUTTON_2, 0x10EC29, 0x10ED46},
        {"jump at frame 0, the gate", sub_1104DC, 24, 0, 3, 0, 0, 0x10ECA2, E_GATE},
        {"jump on the ground at 9, buttons 1 and 2", sub_1104DC, 24, 9, 3, 0, 0x30, 0x10ECAE, E_MOVE_SELECTION},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.what);
        SetUp();
        pose(c.state, e::ANIM_JUMP, c.index, c.timer, c.above);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0xFF00);
        EXPECT_TRUE(handler(c.slot, 0, c.pressed).returned());
        EXPECT_TRUE(follows(trace(), c.from, c.to));
        if (c.from == 0x10ECA2) {
            EXPECT_TRUE(ticked(0x10ECA8));
        }
    }
    // The hang.
    SetUp();
    pose(6, e::ANIM_FLYING_KICK, 0, 3, 40);
    mox_write16(FIGHTER + STATE_PARAM, 0x0103);
    EXPECT_TRUE(handler(sub_1104A6, 0, 0).returned());
    EXPECT_TRUE(follows(trace(), 0x10EDC4, E_CONTACT_STEP));
    // The move selection: no two-button attack, the scan, the jump.
    SetUp();
    pose(0, e::ANIM_STAND, 1, 4);
    for (const auto &[after, next] : {std::pair<uint32_t, uint32_t>{0x10EEFD, 0x10EF14}, {0x10EF14, 0x10EF1A},
                                      {0x10EF20, 0x10EF25}}) {
        const auto f = traced_run([&] { handler(sub_110494, 0, E_BUTTON_1); }, after, 1);
        EXPECT_NE(f.error_output.find(ticks({next})), std::string::npos) << f.error_output;
    }
}

}  // namespace
