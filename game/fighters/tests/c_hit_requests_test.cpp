// Fighter C's hit requests of the first group: each request from one
// snapshot through fighter_update, as the work RAM it changes by the state
// jump and the reaction state's slot then reached; the aliases; request 0's
// slot; the fallbacks of an emptied vitality and of the class; request 6's
// throw and its attacker's output; request 32's direction; the routines'
// registers.
#include <gtest/gtest.h>

#include "game/fighters/tests/c_hit_fixture.h"
#include "game/globals.h"
#include "game/kernel/globals.h"
#include "game/objects/objects.h"
#include "game/scenes/scenes.h"
#include "runtime/kit.h"

V60_EXTERN(sub_134D1C);
V60_EXTERN(sub_1098D0);
V60_EXTERN(sub_1098EC);
V60_EXTERN(sub_10990D);
V60_EXTERN(sub_109931);
V60_EXTERN(sub_109969);
V60_EXTERN(sub_1099CB);
V60_EXTERN(sub_1099F8);
V60_EXTERN(sub_109A07);
V60_EXTERN(sub_109B58);
V60_EXTERN(sub_109BA6);
V60_EXTERN(sub_109C2F);

namespace {

using namespace fighters_c_test;
using guest_test::registers;
namespace c = fighters::c;

// The fixture's zones are the zone test's: carry set just inside each, clear
// on its upper x bound, with the fighter moving.
TEST_F(CHitTest, TheFixturesZonesAreTheZoneTests) {
    for (const zone_box &z : ZONES) {
        for (const bool inside : {true, false}) {
            SCOPED_TRACE(testing::Message() << "step " << int(z.step) << (inside ? " inside" : " outside"));
            SetUp();
            in_zone(z.step, inside);
            mox_write16(F + OBJ_VEL_X, 0x0100);
            fill_canaries();
            cpu.r[20] = F;
            EXPECT_TRUE(call(sub_134D1C).returned());
            EXPECT_EQ(cpu.cy != 0, inside);
        }
    }
}

struct request_row {
    int request;
    uint8_t state;
    std::vector<ram_write> writes;
};

// Argument 0x45 (bit 6 set), damage 9 from actor slot 8, orient 0x09
// (facing left), vitality left.
std::vector<request_row> request_rows() {
    const uint8_t turned = ORIENT ^ 8;
    const std::vector<ram_write> state_56 =
        std::vector<ram_write>{{F + STATE_PARAM, 2, C_PALETTE}, out(8), {F + STATE_COUNTER, 1, 0},
                               {F + OBJ_ORIENT, 1, turned}} +
        reaction(56, c::ANIM_RECOLOURED, 0x85);
    const std::vector<ram_write> state_34 =
        std::vector<ram_write>{{F + OBJ_UNTOUCHABLE, 1, 120}, out(4)} + reaction(34, c::ANIM_HIT_34_TURNED, ARGUMENT);
    return {
        {-1, 56, state_56},
        {1, 31, std::vector<ram_write>{out(4)} + reaction(31, c::ANIM_HIT_31, ARGUMENT)},
        {2, 32, std::vector<ram_write>{out(4)} + reaction(32, c::ANIM_HIT_32, 2)},
        {3, 33, std::vector<ram_write>{{F + OBJ_SHAKE_TIMER, 1, 8}, out(4)} + reaction(33, c::ANIM_HIT_33_TURNED, ARGUMENT)},
        {4, 34, state_34},
        {5, 35, std::vector<ram_write>{out(4)} + reaction(35, c::ANIM_HIT_35, ARGUMENT)},
        // Turned first (orient 0x01): thrown towards negative x.
        {6, 36, std::vector<ram_write>{out(8), {F + OBJ_ORIENT, 1, turned}} + airborne(0xFB00) +
                    std::vector<ram_write>{{F + OBJ_VEL_X, 2, 0xFE40}, {F + OBJ_TARGET_VEL_X, 2, 0xFE40}} +
                    drop(36, c::ANIM_THROWN_UP)},
        {7, 37, std::vector<ram_write>{out(4)} + reaction(37, c::ANIM_HIT_37, ARGUMENT)},
        {8, 38, std::vector<ram_write>{out(4)} + reaction(38, c::ANIM_HIT_38, ARGUMENT)},
        {9, 39, std::vector<ram_write>{{F + OBJ_SHAKE_TIMER, 1, 8}, out(4)} + reaction(39, c::ANIM_HIT_39_TURNED, ARGUMENT)},
        {11, 41, std::vector<ram_write>{{F + OBJ_SHAKE_TIMER, 1, 12}, out(4)} + reaction(41, c::ANIM_HIT_41, ARGUMENT)},
        {13, 43, std::vector<ram_write>{{F + OBJ_SHAKE_TIMER, 1, 12}, out(4)} + reaction(43, c::ANIM_HIT_41, ARGUMENT)},
        {26, 55, std::vector<ram_write>{out(6), {F + OBJ_ORIENT, 1, turned}} + reaction(55, c::ANIM_PINNED, 0x85)},
        {27, 56, state_56},
        {31, 34, state_34},
        // Outside section state 5: facing right (the whole orient byte),
        // knocked back at -640, moved 32 towards negative x and 40 up.
        {32, 44, std::vector<ram_write>{{SOUND_RING + 2, 1, c::KNOCKED_AWAY_SOUND}, {SOUND_RING_WRITE, 1, 1}, out(16),
                                        {F + OBJ_ORIENT, 1, 0}} +
                     airborne(0xFB00) +
                     std::vector<ram_write>{{F + OBJ_VEL_X, 2, 0xFD80}, {F + OBJ_TARGET_VEL_X, 2, 0xFD80},
                                            {F + OBJ_X_INT, 2, SAVED_X - 32}, {F + OBJ_HEIGHT_INT, 2, SAVED_HEIGHT - 40}} +
                     drop(44, c::ANIM_KNOCK_UP)},
    };
}

TEST_F(CHitTest, EachRequestFromOneSnapshotThroughTheUpdate) {
    for (const request_row &row : request_rows()) {
        SCOPED_TRACE(testing::Message() << "request " << row.request);
        SetUp();
        post(uint8_t(row.request), ARGUMENT, DAMAGE);
        take_left();
        ASSERT_EQ(how_ended(), ended::left);
        EXPECT_EQ(at_stop_registers()[31], C_SENTINEL_STACK);
        EXPECT_EQ(at_stop_changes(), expected(taken() + row.writes));
        EXPECT_TRUE(ticked(c_request_slot(row.request)));
        EXPECT_EQ(after_state_jump(), c_state_slot(row.state));
    }
}

// The slots that share a routine give equal snapshots: the same bytes
// written (the request bytes posted differ before).
TEST_F(CHitTest, AliasesGiveEqualSnapshots) {
    const auto written = [](const guest_test::changes &c) {
        std::vector<std::pair<uint32_t, uint8_t>> w;
        for (const guest_test::change &x : c) w.push_back({x.address, x.after});
        return w;
    };
    for (const std::vector<int> &group : {std::vector<int>{4, 31}, {-1, 27}}) {
        std::vector<std::pair<uint32_t, uint8_t>> first;
        for (int request : group) {
            SCOPED_TRACE(request);
            SetUp();
            post(uint8_t(request), ARGUMENT, DAMAGE);
            take_left();
            ASSERT_EQ(how_ended(), ended::left);
            if (request == group.front())
                first = written(at_stop_changes());
            else
                EXPECT_EQ(written(at_stop_changes()), first);
        }
    }
}

// Request 0's three one-byte instructions change nothing and run on into
// request 1's slot: the same writes, 3, 2 and 1 ticks more.
TEST_F(CHitTest, RequestZerosEntriesRunOnIntoRequestOne) {
    request_registers(ARGUMENT, DAMAGE, VITALITY);
    const auto one = call_at(c_request_slot(1));
    ASSERT_TRUE(one.returned());
    const guest_test::changes changes_of_one = ram_changes();
    EXPECT_EQ(mox_read8(F + OBJ_STATE), 31u);
    for (uint32_t entry : {0x10A6F8u, 0x10A6F9u, 0x10A6FAu}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        SetUp();
        request_registers(ARGUMENT, DAMAGE, VITALITY);
        const auto run = call_at(entry);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(ram_changes(), changes_of_one);
        EXPECT_EQ(run.ticks, one.ticks + (c_request_slot(1) - entry));
    }
}

// An emptied vitality sends requests 1, 2, 3, 5 and 9 on to request 14's
// knock-up before any write of their own (no shake of 3 and 9, no output);
// 4, 7, 8, 11 and 13 take their reactions. Requests 0 and 1 by the class:
// 0 state 31, 1 on in request 2's routine (state 32 with 0x10AFD2 for the
// argument 1, its own script for another low nibble, action and class 2),
// above 1 (also a class of 0xFF) the knock-up; request 0's slot runs as
// request 1's.
TEST_F(CHitTest, FallbacksByTheVitalityAndTheClass) {
    struct row {
        int request;
        uint8_t vitality_left, cls, argument;
        int state;  // -1: on to the knock-up
        uint32_t anim;
        uint8_t action;
    };
    const row rows[] = {
        {1, 0, 0, 0x05, -1, 0, 0},   {2, 0, 0, 0x05, -1, 0, 0},   {3, 0, 0, 0x05, -1, 0, 0},
        {5, 0, 0, 0x05, -1, 0, 0},   {9, 0, 0, 0x05, -1, 0, 0},   {0, 0, 0, 0x05, -1, 0, 0},
        {4, 0, 0, 0x05, 34, c::ANIM_HIT_34, 0x05},                {7, 0, 0, 0x05, 37, c::ANIM_HIT_37, 0x05},
        {8, 0, 0, 0x05, 38, c::ANIM_HIT_38, 0x05},                {11, 0, 0, 0x05, 41, c::ANIM_HIT_41, 0x05},
        {13, 0, 0, 0x05, 43, c::ANIM_HIT_41, 0x05},               {1, 9, 0, 0x05, 31, c::ANIM_HIT_31, 0x05},
        {1, 9, 1, 0x01, 32, c::ANIM_HIT_31, 2},                   {1, 9, 1, 0x05, 32, c::ANIM_HIT_32, 2},
        {1, 9, 1, 0x41, 32, c::ANIM_HIT_31, 2},                   {1, 9, 2, 0x02, -1, 0, 0},
        {1, 9, 0xFF, 0x05, -1, 0, 0},                             {1, 9, 0x41, 0x41, -1, 0, 0},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "request " << c.request << " vitality " << int(c.vitality_left) << " class "
                                        << int(c.cls) << " argument " << int(c.argument));
        SetUp();
        mox_write8(F + OBJ_CLASS, c.cls);
        request(c.request, c.argument, DAMAGE, c.vitality_left, F, c.state < 0 ? C_KNOCK_UP_REQUEST : 0);
        if (c.state < 0) {
            EXPECT_TRUE(reached(C_KNOCK_UP_REQUEST)) << fatal_line();
            EXPECT_TRUE(ram_changes().empty());
            // Through the update (which takes no request 0) the frame goes on
            // in state 44's slot.
            if (c.request == 0) continue;
            SetUp();
            mox_write8(F + OBJ_CLASS, c.cls);
            mox_write8(F + OBJ_VITALITY, c.vitality_left ? VITALITY : DAMAGE);
            post(uint8_t(c.request), c.argument, DAMAGE);
            take_left();
            ASSERT_EQ(how_ended(), ended::left) << fatal_line();
            EXPECT_EQ(after_state_jump(), c_state_slot(44));
            EXPECT_EQ(at_stop_value(F + OBJ_ANIM, 4), c::ANIM_KNOCK_UP);
            EXPECT_EQ(at_stop_value(F + OBJ_SHAKE_TIMER, 1), 3u);
            continue;
        }
        ASSERT_EQ(how_ended(), ended::returned) << fatal_line();
        EXPECT_EQ(mox_read8(F + OBJ_STATE), unsigned(c.state));
        EXPECT_EQ(mox_read32(F + OBJ_ANIM), c.anim);
        EXPECT_EQ(mox_read8(F + OBJ_ACTION), c.action);
        EXPECT_EQ(mox_read8(F + OBJ_CLASS), unsigned(c.action & ~0x40));
        EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 4u);
    }
}

// Request 2 taken on its own with an argument whose low nibble is 1 keeps
// r10 as the update left it: an address in the vitality bar's cells.
TEST_F(CHitTest, RequestTwoOnItsOwnKeepsTheUpdatesR10) {
    post(2, 0x21, DAMAGE);
    take_left(c_request_slot(2), 0);
    ASSERT_EQ(how_ended(), ended::left);
    const uint32_t r10 = at_stop_registers()[10];
    EXPECT_GE(r10, objects::VITALITY_BAR_CELLS);
    EXPECT_LT(r10, objects::VITALITY_BAR_CELLS + 0x100);
    SetUp();
    post(2, 0x21, DAMAGE);
    take_left();
    ASSERT_EQ(how_ended(), ended::left);
    EXPECT_EQ(at_stop_value(F + OBJ_ANIM, 4), r10);
    EXPECT_EQ(at_stop_value(F + OBJ_STATE, 1), 32u);
    EXPECT_EQ(at_stop_value(F + OBJ_CLASS, 1), 2u);
    EXPECT_EQ(at_stop_value(F + OBJ_ACTION, 1), 2u);
}

// Requests 3 and 9 pick their second script by argument bit 6, and so do 4
// and 31; none of them turns the fighter; 3 and 9 shake 8.
TEST_F(CHitTest, TheSecondScriptByArgumentBitSix) {
    struct row {
        int request;
        uint8_t argument;
        uint32_t anim;
        uint8_t shake;
    };
    const row rows[] = {{3, 0x05, c::ANIM_HIT_33, 8},  {3, 0x45, c::ANIM_HIT_33_TURNED, 8},
                        {9, 0x05, c::ANIM_HIT_39, 8},  {9, 0x45, c::ANIM_HIT_39_TURNED, 8},
                        {4, 0x05, c::ANIM_HIT_34, 3},  {4, 0x45, c::ANIM_HIT_34_TURNED, 3},
                        {31, 0x05, c::ANIM_HIT_34, 3}, {31, 0x45, c::ANIM_HIT_34_TURNED, 3}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "request " << c.request << " argument " << int(c.argument));
        SetUp();
        post(uint8_t(c.request), c.argument, DAMAGE);
        take_left();
        ASSERT_EQ(how_ended(), ended::left);
        EXPECT_EQ(at_stop_value(F + OBJ_ANIM, 4), c.anim);
        EXPECT_EQ(at_stop_value(F + OBJ_SHAKE_TIMER, 1), c.shake);
        EXPECT_EQ(at_stop_value(F + OBJ_ORIENT, 1), ORIENT);
        EXPECT_EQ(at_stop_value(F + OBJ_CLASS, 1), 0x05u);
        EXPECT_EQ(at_stop_value(F + OBJ_ACTION, 1), c.argument);
    }
}

// Request 6: below damage 12 the x speed -448, +448 facing left after
// argument bit 6's turn, x and height kept; from 12 the knock-back (640
// against the facing, x moved 32 against it, 40 up) and a player attacker's
// own output 6 (the record at 0x20B400 + 128 x slot: slot 2 is player 2's
// object, 6 player 4's); for an attacker in slot 40 or 130 nothing is
// written, neither in the records nor where 128 x slot would lead
// (0x20C872, 0x20F548).
TEST_F(CHitTest, RequestSixThrowsAndPulsesAPlayerAttackersOutput) {
    struct row {
        uint8_t damage, argument, orient, other_slot;
        uint8_t orient_after;
        uint16_t vel_x, x, height;
        int record;  // the player record pulsed, -1 none
    };
    const row rows[] = {
        {11, 0x05, 0x00, 8, 0x00, 0xFE40, SAVED_X, SAVED_HEIGHT, -1},
        {11, 0x05, 0x08, 8, 0x08, 0x01C0, SAVED_X, SAVED_HEIGHT, -1},
        {11, 0x45, 0x00, 8, 0x08, 0x01C0, SAVED_X, SAVED_HEIGHT, -1},
        {11, 0x45, 0x08, 8, 0x00, 0xFE40, SAVED_X, SAVED_HEIGHT, -1},
        {12, 0x05, 0x00, 2, 0x00, 0xFD80, SAVED_X - 32, SAVED_HEIGHT - 40, 1},
        {12, 0x45, 0x00, 6, 0x08, 0x0280, SAVED_X + 32, SAVED_HEIGHT - 40, 3},
        {12, 0x05, 0x08, 40, 0x08, 0x0280, SAVED_X + 32, SAVED_HEIGHT - 40, -1},
        {255, 0x05, 0x00, 130, 0x00, 0xFD80, SAVED_X - 32, SAVED_HEIGHT - 40, -1},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "damage " << int(c.damage) << " argument " << int(c.argument) << " orient "
                                        << int(c.orient) << " slot " << int(c.other_slot));
        SetUp();
        mox_write8(F + OBJ_ORIENT, c.orient);
        mox_write8(F + OBJ_VITALITY, 0xFF);
        attacker_in(c.other_slot);
        post(6, c.argument, c.damage, c.other_slot);
        take_left();
        ASSERT_EQ(how_ended(), ended::left);
        EXPECT_EQ(at_stop_registers()[31], C_SENTINEL_STACK);
        EXPECT_EQ(at_stop_value(F + OBJ_ORIENT, 1), c.orient_after);
        EXPECT_EQ(at_stop_value(F + OBJ_VEL_X, 2), c.vel_x);
        EXPECT_EQ(at_stop_value(F + OBJ_TARGET_VEL_X, 2), c.vel_x);
        EXPECT_EQ(at_stop_value(F + OBJ_X_INT, 2), c.x);
        EXPECT_EQ(at_stop_value(F + OBJ_HEIGHT_INT, 2), c.height);
        EXPECT_EQ(at_stop_value(F + OBJ_VEL_HEIGHT, 2), 0xFB00u);
        EXPECT_EQ(at_stop_value(F + OBJ_STATE, 1), 36u);
        EXPECT_EQ(after_state_jump(), c_state_slot(36));
        EXPECT_EQ(at_stop_value(PLAYER + PLAYER_OUTPUT_TIMER, 2), 8u);
        for (int k = 1; k < 4; k++)
            EXPECT_EQ(at_stop_value(PLAYER + PLAYER_RECORD_SIZE * k + PLAYER_OUTPUT_TIMER, 2),
                      k == c.record ? 6u : OUTPUT_SENTINELS[k]);
        // Nothing else written outside the fighter, the stack and the
        // player's own record.
        for (const guest_test::change &ch : at_stop_changes()) {
            const bool fighter = ch.address >= F && ch.address < F + ACTOR_RECORD_SIZE;
            const bool own = ch.address >= PLAYER && ch.address < PLAYER + PLAYER_RECORD_SIZE;
            const bool pulsed =
                c.record > 0 && ch.address - (PLAYER + PLAYER_RECORD_SIZE * c.record + PLAYER_OUTPUT_TIMER) < 2;
            EXPECT_TRUE(fighter || own || pulsed) << std::hex << ch.address;
        }
    }
    static_assert(PLAYER + PLAYER_RECORD_SIZE * 1 + PLAYER_OUTPUT_TIMER == 0x20B548u);
}

// Request 32: facing left (orient 8) at +640 on stage 23 or with game_flags
// bit 7; facing right (0) at -640 in a section state other than 5; in
// section state 5 right when x is below the attacker's x + layer 0's x (a
// 16-bit sum, unsigned compare), else left. r15 the attacker.
TEST_F(CHitTest, RequestThirtyTwoFliesByTheStageAndTheAttacker) {
    struct row {
        uint8_t stage, game_flags, section;
        uint16_t attacker_x, layer0_x;
        bool left;
    };
    const row rows[] = {
        {23, 0x00, 3, 0x0100, 0, true},      {1, 0x80, 3, 0x0100, 0, true},
        {23, 0x00, 5, 0xFF00, 0x0300, true}, {1, 0x00, 3, 0x0100, 0, false},
        {1, 0x00, 5, 0x10F0, 0x0011, false}, {1, 0x00, 5, 0x10F0, 0x0010, true},
        {1, 0x00, 5, 0xFF00, 0x0300, true},  {1, 0x00, 5, 0x8000, 0x1000, false},
        {1, 0x7F, 4, 0x2000, 0, false},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << " flags " << int(c.game_flags) << " section "
                                        << int(c.section) << std::hex << " x " << c.attacker_x << " layer " << c.layer0_x);
        SetUp();
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write8(GAME_FLAGS, c.game_flags);
        mox_write8(SECTION_STATE, c.section);
        mox_write16(TARGET + OBJ_X_INT, c.attacker_x);
        mox_write16(scenes::LAYER_SCROLL_NOW, c.layer0_x);
        post(32, ARGUMENT, DAMAGE);
        take_left();
        ASSERT_EQ(how_ended(), ended::left);
        EXPECT_EQ(at_stop_value(F + OBJ_ORIENT, 1), c.left ? 8u : 0u);
        EXPECT_EQ(at_stop_value(F + OBJ_VEL_X, 2), c.left ? 0x0280u : 0xFD80u);
        EXPECT_EQ(at_stop_value(F + OBJ_X_INT, 2), c.left ? SAVED_X + 32u : SAVED_X - 32u);
        EXPECT_EQ(at_stop_value(F + OBJ_STATE, 1), 44u);
        // Queued but in attract play (game_flags bit 0) with demo sound off.
        EXPECT_EQ(at_stop_value(SOUND_RING + 2, 1), c.game_flags & 1 ? 0u : c::KNOCKED_AWAY_SOUND);
        EXPECT_EQ(at_stop_registers()[15], TARGET);
    }
}

// Requests 26 and 27 leave action and class at the argument with bit 7
// set and bit 6 clear, 128 and more: out of reach of the contact scans;
// the turn on bit 6 only.
TEST_F(CHitTest, RequestsTwentySixAndTwentySevenLeaveTheClassAbove127) {
    for (const int request : {26, 27, -1}) {
        for (const uint8_t argument : {uint8_t(0x0A), uint8_t(0x4A), uint8_t(0x7F), uint8_t(0x80)}) {
            SCOPED_TRACE(testing::Message() << "request " << request << " argument " << int(argument));
            SetUp();
            post(uint8_t(request), argument, DAMAGE);
            take_left();
            ASSERT_EQ(how_ended(), ended::left);
            const uint8_t cls = uint8_t((argument | 0x80) & ~0x40);
            EXPECT_EQ(at_stop_value(F + OBJ_CLASS, 1), cls);
            EXPECT_EQ(at_stop_value(F + OBJ_ACTION, 1), cls);
            EXPECT_EQ(at_stop_value(F + OBJ_ORIENT, 1), argument & 0x40 ? ORIENT ^ 8 : ORIENT);
        }
    }
}

// A light hit keeps the height speed (taken in the air: requests 31, 26 and
// 27 are not turned into request 14 there); only 6 and 32 set it.
TEST_F(CHitTest, LightHitsKeepTheHeightSpeed) {
    for (const int request : {31, 26, 27}) {
        SCOPED_TRACE(request);
        SetUp();
        mox_write8(F + OBJ_CONTACT, 0);
        post(uint8_t(request), ARGUMENT, DAMAGE);
        take_left();
        ASSERT_EQ(how_ended(), ended::left);
        EXPECT_TRUE(ticked(c_request_slot(request)));
        EXPECT_EQ(at_stop_value(F + OBJ_VEL_HEIGHT, 2), 0x0666u);
    }
}

// In the alternate stage mode with stock, requests 6 and 32 (through
// fighter_set_state_and_drop_stock) throw one unit of stock out through
// the real stock drop; the light hits none.
TEST_F(CHitTest, TheThrowsDropStockInTheAlternateStageMode) {
    struct row {
        int request;
        bool spends;
    };
    const row rows[] = {{6, true}, {32, true}, {1, false}, {4, false}, {7, false}, {26, false}, {27, false}};
    for (const row &c : rows) {
        SCOPED_TRACE(c.request);
        SetUp();
        alternate_mode();
        post(uint8_t(c.request), 0x05, DAMAGE);
        take_left();
        ASSERT_EQ(how_ended(), ended::left);
        EXPECT_EQ(at_stop_value(PLAYER + PLAYER_SPECIAL_STOCK, 1), c.spends ? 2u : 3u);
        EXPECT_EQ(at_stop_value(F + OBJ_FLAGS, 2), 0x8300u);  // r20 the fighter again
    }
}

// The routines change only the registers they are given to, and return.
TEST_F(CHitTest, TheRoutinesChangeOnlyTheirRegisters) {
    struct row {
        v60_code code;
        uint8_t damage;
        registers changed;
    };
    const row rows[] = {
        {sub_1099F8, DAMAGE, {0, 7}},           {sub_109A07, DAMAGE, {0, 7}},
        {sub_1098D0, DAMAGE, {0, 1, 7, 10}},    {sub_1098EC, DAMAGE, {0, 1, 6, 7, 10}},
        {sub_10990D, DAMAGE, {0, 1, 7, 10}},    {sub_109931, DAMAGE, {0, 1, 7, 10}},
        {sub_109969, DAMAGE, {0, 1, 7, 10}},    {sub_1099CB, DAMAGE, {0, 1, 7, 10}},
        {sub_109C2F, DAMAGE, {2, 3}},           {sub_109B58, DAMAGE, {0, 1, 3, 10}},
        {sub_109B58, 12, {0, 1, 2, 3, 10, 15}}, {sub_109BA6, DAMAGE, {0, 1, 2, 3, 10, 15}},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - rows));
        SetUp();
        mox_write8(F + OBJ_OTHER_SLOT, 2);
        request_registers(ARGUMENT, c.damage, VITALITY);
        const auto run = call(c.code);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(changed_registers(), c.changed);
    }
}

}  // namespace
