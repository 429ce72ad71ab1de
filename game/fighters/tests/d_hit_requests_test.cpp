// Fighter D's hit requests: each request from one snapshot through
// fighter_update, as the work RAM it changes by the state jump and the
// reaction state's slot then reached; the aliases; request 0's slot; the
// fallbacks of an emptied vitality and of the class; request 6's launch and
// its attacker's output; request 32's direction; the throws' slot order;
// the overlay effect of requests 28 and 30; the special stock the drop
// entries cost in the alternate stage mode; the setters' registers; the
// end of state 34.
#include <gtest/gtest.h>

#include "game/fighters/tests/d_fixture.h"
#include "game/fighters/tests/hit_requests_fixture.h"
#include "game/kernel/globals.h"
#include "game/objects/objects.h"
#include "game/scenes/scenes.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10C8D6);
V60_EXTERN(sub_10C953);
V60_EXTERN(sub_10C9E2);
V60_EXTERN(sub_10C9F1);
V60_EXTERN(sub_10C9F6);
V60_EXTERN(sub_10CB6E);
V60_EXTERN(sub_10CC45);
V60_EXTERN(sub_10CD00);
V60_EXTERN(sub_10CD4A);
V60_EXTERN(sub_10CD53);
V60_EXTERN(sub_10CFCD);
V60_EXTERN(sub_10D04A);

namespace {

using namespace fighters_test;
using guest_test::registers;

constexpr uint32_t slot_of_request(int request) { return uint32_t(int(d::REQUEST_TABLE) + 3 * request); }
constexpr uint32_t slot_of_state(int state) { return uint32_t(int(d::STATE_TABLE) + 3 * state); }

using namespace fighters_test::hits;

constexpr uint16_t PALETTE = 0x40;  // the fixture's palette id
constexpr uint32_t STOCK_DROP = 0x06527B, STILL = 0x10D04A;
constexpr uint32_t SENTINEL_STACK = 0x20FEFC;  // r31 with only the call's return address pushed

// The knock-down into a state, with the x speed and the orient it ends with.
std::vector<ram_write> knock_down(uint8_t state, uint16_t vel_x, uint8_t orient) {
    return hits::knock_down(state, vel_x, orient, d::ANIM_KNOCK_BACK);
}

class DHitRequestsTest : public HitRequestsFixture<DFighterTest> {
  protected:
    // A frame through the update, watched to the state jump.
    guest_test::call_result take(uint32_t stop = d::STATE_JUMP) { return update(stop); }
    uint32_t after_state_jump() const { return after(d::STATE_JUMP); }
};

struct request_row {
    int request;
    uint8_t state;
    std::vector<ram_write> writes;
};

// Argument 0x45 (bit 6 set), damage 9 from actor slot 8, orient 0x09.
std::vector<request_row> request_rows() {
    const uint8_t reversed = ORIENT ^ 8;
    const std::vector<ram_write> state_56 = std::vector<ram_write>{out(8), {F + STATE_PARAM, 2, PALETTE},
                                                                   {F + STATE_COUNTER, 1, 0},
                                                                   {F + OBJ_ORIENT, 1, reversed}} +
                                            reaction(56, d::ANIM_HIT_56, 0x85);
    const std::vector<ram_write> state_34 =
        std::vector<ram_write>{{F + OBJ_UNTOUCHABLE, 1, 120}, out(4)} + reaction(34, d::ANIM_HIT_34_ALT, ARGUMENT);
    const std::vector<ram_write> state_57 = std::vector<ram_write>{out(6)} + knock_down(57, 0xFE80, reversed);
    const std::vector<ram_write> state_44 = std::vector<ram_write>{out(4)} + knock_down(44, 0xFE80, reversed);
    const std::vector<ram_write> stopped = {{F + OBJ_VEL_X, 4, 0}, {F + OBJ_VEL_DEPTH, 4, 0}};
    const std::vector<ram_write> on_the_attacker = {
        {F + OBJ_X_INT, 2, ATTACKER_SAVED_X},           {F + OBJ_PREV_X, 2, ATTACKER_SAVED_X},
        {F + OBJ_SAVED_X, 2, ATTACKER_SAVED_X},         {F + OBJ_DEPTH_INT, 2, ATTACKER_SAVED_DEPTH},
        {F + OBJ_PREV_DEPTH, 2, ATTACKER_SAVED_DEPTH},  {F + OBJ_SAVED_DEPTH, 2, ATTACKER_SAVED_DEPTH},
        {F + OBJ_HEIGHT_INT, 2, ATTACKER_GROUND},       {F + OBJ_PREV_HEIGHT, 2, ATTACKER_GROUND},
        {F + OBJ_SAVED_HEIGHT, 2, ATTACKER_GROUND},     {F + OBJ_GROUND, 2, ATTACKER_GROUND},
        {F + OBJ_ORIENT, 1, 0x08}};
    return {
        {-1, 56, state_56},
        {1, 31, std::vector<ram_write>{out(4)} + reaction(31, d::ANIM_HIT_31, ARGUMENT)},
        {2, 32, std::vector<ram_write>{out(4)} + reaction(32, d::ANIM_HIT_32, 2)},
        {3, 33, std::vector<ram_write>{out(4), {F + OBJ_SHAKE_TIMER, 1, 8}} + reaction(33, d::ANIM_HIT_39, ARGUMENT)},
        {4, 34, state_34},
        {5, 35, std::vector<ram_write>{out(4)} + reaction(35, d::ANIM_HIT_35, ARGUMENT)},
        {6, 36, std::vector<ram_write>{out(8), {F + OBJ_ORIENT, 1, reversed}} + airborne(0xFB00) +
                    std::vector<ram_write>{{F + OBJ_VEL_X, 2, 0xFE40}, {F + OBJ_TARGET_VEL_X, 2, 0xFE40}} +
                    drop(36, d::ANIM_LAUNCH)},
        {7, 37, std::vector<ram_write>{out(4)} + reaction(37, d::ANIM_HIT_37, ARGUMENT)},
        {8, 38, std::vector<ram_write>{out(4)} + reaction(38, d::ANIM_HIT_38, ARGUMENT)},
        {9, 39, std::vector<ram_write>{out(4), {F + OBJ_SHAKE_TIMER, 1, 8}} + reaction(39, d::ANIM_HIT_33, ARGUMENT)},
        {10, 40, std::vector<ram_write>{out(4)} + still(40, d::ANIM_HIT_40_ALT, 3)},
        {11, 41, std::vector<ram_write>{out(4), {F + OBJ_SHAKE_TIMER, 1, 12}} + reaction(41, d::ANIM_HIT_41, ARGUMENT)},
        {12, 42, std::vector<ram_write>{out(8), {F + OBJ_SHAKE_TIMER, 1, 16}, {F + OBJ_ORIENT, 1, reversed}} +
                     stopped + drop(42, d::ANIM_SLUMP)},
        {13, 43, std::vector<ram_write>{out(4), {F + OBJ_SHAKE_TIMER, 1, 12}} + reaction(43, d::ANIM_HIT_41, ARGUMENT)},
        {14, 44, state_44},
        {15, 45, std::vector<ram_write>{out(4), {F + OBJ_ORIENT, 1, reversed}} + stopped + drop(45, d::ANIM_HIT_45)},
        {16, 53, std::vector<ram_write>{out(8), {F + OBJ_SHAKE_TIMER, 1, 32}} + stopped + drop(53, d::ANIM_HIT_53)},
        {17, 44, state_44},
        {18, 52, std::vector<ram_write>{{F + STATE_PARAM, 1, 62}, {F + OBJ_ACTION, 1, 0}} + still(52, d::ANIM_HIT_52, 16)},
        // The attacker in slot 8 runs after the fighter: each throw's first
        // frame one shorter, but 23's.
        {19, 46, still(46, d::ANIM_THROWN_46, 6)},
        {20, 47, still(47, d::ANIM_THROWN_47, 16)},
        {21, 48, on_the_attacker + still(48, d::ANIM_THROWN_48, 5)},
        {22, 49, std::vector<ram_write>{{F + OBJ_X_INT, 2, ATTACKER_SAVED_X}, {F + OBJ_DEPTH_INT, 2, ATTACKER_SAVED_DEPTH},
                                        {F + OBJ_HEIGHT_INT, 2, ATTACKER_SAVED_HEIGHT}} +
                     still(49, d::ANIM_THROWN_49, 1)},
        {23, 50, still(50, d::ANIM_THROWN_50, 8)},
        {24, 51, still(51, d::ANIM_THROWN_47, 16)},
        {26, 55, std::vector<ram_write>{out(6), {F + OBJ_ORIENT, 1, reversed}} + reaction(55, d::ANIM_HIT_55, 0x85)},
        {27, 56, state_56},
        {28, 57, state_57},
        {29, 44, state_44},
        {30, 57, state_57},
        {31, 34, state_34},
        // Outside section state 5: facing right, flying against it at -640.
        {32, 44, std::vector<ram_write>{out(16), {SOUND_RING + 2, 1, BLAST_SOUND}, {SOUND_RING_WRITE, 1, 1},
                                        {F + OBJ_ORIENT, 1, 0}} +
                     airborne(0xFB00) +
                     std::vector<ram_write>{{F + OBJ_VEL_X, 2, 0xFD80}, {F + OBJ_TARGET_VEL_X, 2, 0xFD80},
                                            {F + OBJ_X_INT, 2, SAVED_X - 32}, {F + OBJ_HEIGHT_INT, 2, SAVED_HEIGHT - 40}} +
                     drop(44, d::ANIM_KNOCK_BACK)},
    };
}

TEST_F(DHitRequestsTest, EachRequestFromOneSnapshotThroughTheUpdate) {
    for (const request_row &row : request_rows()) {
        SCOPED_TRACE(testing::Message() << "request " << row.request);
        SetUp();
        post(uint8_t(row.request), ARGUMENT, DAMAGE);
        take();
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_registers()[31], SENTINEL_STACK);
        EXPECT_EQ(without_overlay(at_stop_changes()), without_overlay(expected(taken() + row.writes)));
        EXPECT_TRUE(ticked(slot_of_request(row.request)));
        EXPECT_EQ(after_state_jump(), slot_of_state(row.state));
        const std::vector<uint32_t> overlay =
            row.request == 28 || row.request == 30 ? std::vector<uint32_t>{OVERLAY, OVERLAY_STARTED} : std::vector<uint32_t>{};
        EXPECT_EQ(overlay_effect(), overlay);
    }
}

// The slots that share a routine, and state 68 with request -1's, give
// equal snapshots: the same bytes written (the request bytes posted differ
// before).
TEST_F(DHitRequestsTest, AliasesGiveEqualSnapshots) {
    const auto written = [](const guest_test::changes &c) {
        std::vector<std::pair<uint32_t, uint8_t>> w;
        for (const guest_test::change &x : c) w.push_back({x.address, x.after});
        return w;
    };
    for (const std::vector<int> &group : {std::vector<int>{4, 31}, {14, 17, 29}, {28, 30}, {-1, 27}}) {
        std::vector<std::pair<uint32_t, uint8_t>> first;
        for (int request : group) {
            SCOPED_TRACE(request);
            SetUp();
            post(uint8_t(request), ARGUMENT, DAMAGE);
            take();
            ASSERT_TRUE(stopped());
            if (request == group.front())
                first = written(at_stop_changes());
            else
                EXPECT_EQ(written(at_stop_changes()), first);
        }
    }
    // State 68 reaches request 27's routine through the same slot in the
    // state dispatch, with r7 as the update leaves it (no request taken).
    SetUp();
    mox_write8(F + OBJ_STATE, 68);
    take(slot_of_request(-1));
    ASSERT_TRUE(stopped());
    const uint8_t r7 = uint8_t(at_stop_registers()[7]);
    const uint8_t action = uint8_t((r7 | 0x80) & ~0x40);
    EXPECT_EQ(ram_changes(),
              expected(restored(0x8000) + std::vector<ram_write>{out(8),
                                                                 {F + STATE_PARAM, 2, PALETTE},
                                                                 {F + STATE_COUNTER, 1, 0},
                                                                 {F + OBJ_ORIENT, 1, uint32_t(r7 & 0x40 ? ORIENT ^ 8 : ORIENT)}} +
                       reaction(56, d::ANIM_HIT_56, action)));
}

// Request 0's three one-byte instructions change nothing and run on into
// request 1's slot: the same writes, 3, 2 and 1 ticks more.
TEST_F(DHitRequestsTest, RequestZerosEntriesRunOnIntoRequestOne) {
    SetUp();
    request_registers(ARGUMENT, DAMAGE, VITALITY);
    const auto one = call_at(slot_of_request(1));
    ASSERT_TRUE(one.returned());
    const guest_test::changes changes_of_one = ram_changes();
    EXPECT_EQ(mox_read8(F + OBJ_STATE), 31u);
    for (uint32_t entry : {0x10D662u, 0x10D663u, 0x10D664u}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        SetUp();
        request_registers(ARGUMENT, DAMAGE, VITALITY);
        const auto run = call_at(entry);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(ram_changes(), changes_of_one);
        EXPECT_EQ(run.ticks, one.ticks + (slot_of_request(1) - entry));
    }
}

// An emptied vitality knocks requests 1, 2, 3, 5 and 9 down (state 44,
// output 4, rising at 1024, 384 against the facing) before any write of
// their own; 7, 4, 8, 11 and 13 take theirs. Requests 0 and 1 by the class:
// 0 state 31, 1 on in request 2's routine (state 32 with 0x10DDFE for the
// argument 1, its own script for another low nibble), above 1 the
// knock-down. r0 and r2 as the real damage routine leaves them: none taken
// from a player attacker.
TEST_F(DHitRequestsTest, FallbacksByTheVitalityAndTheClass) {
    struct row {
        int request;
        uint8_t vitality, other_slot, cls, argument;
        uint8_t state;
        uint32_t anim;
        uint8_t action;  // after the routine
    };
    const row rows[] = {
        {1, DAMAGE, 8, 0, 0x05, 44, d::ANIM_KNOCK_BACK, 0},  {2, DAMAGE, 8, 0, 0x05, 44, d::ANIM_KNOCK_BACK, 0},
        {3, DAMAGE, 8, 0, 0x05, 44, d::ANIM_KNOCK_BACK, 0},  {5, DAMAGE, 8, 0, 0x05, 44, d::ANIM_KNOCK_BACK, 0},
        {9, DAMAGE, 8, 0, 0x05, 44, d::ANIM_KNOCK_BACK, 0},  {7, DAMAGE, 8, 0, 0x05, 37, d::ANIM_HIT_37, 0x05},
        {4, DAMAGE, 8, 0, 0x05, 34, d::ANIM_HIT_34, 0x05},   {8, DAMAGE, 8, 0, 0x05, 38, d::ANIM_HIT_38, 0x05},
        {11, DAMAGE, 8, 0, 0x05, 41, d::ANIM_HIT_41, 0x05},  {13, DAMAGE, 8, 0, 0x05, 43, d::ANIM_HIT_41, 0x05},
        {1, DAMAGE, 2, 0, 0x05, 31, d::ANIM_HIT_31, 0x05},   {1, VITALITY, 8, 1, 0x01, 32, d::ANIM_HIT_31, 2},
        {1, VITALITY, 8, 1, 0x05, 32, d::ANIM_HIT_32, 2},    {1, VITALITY, 8, 2, 0x05, 44, d::ANIM_KNOCK_BACK, 0},
        {1, VITALITY, 8, 0xFF, 0x05, 44, d::ANIM_KNOCK_BACK, 0},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "request " << c.request << " vitality " << int(c.vitality) << " slot "
                                        << int(c.other_slot) << " class " << int(c.cls) << " argument "
                                        << int(c.argument));
        const auto prepare = [&] {
            SetUp();
            mox_write8(F + OBJ_VITALITY, c.vitality);
            mox_write8(F + OBJ_CLASS, c.cls);
            post(uint8_t(c.request), c.argument, DAMAGE, c.other_slot);
        };
        prepare();
        take(slot_of_request(c.request));
        ASSERT_TRUE(stopped());
        const uint8_t left = c.other_slot < 8 ? c.vitality : uint8_t(c.vitality - DAMAGE);
        EXPECT_EQ(at_stop_registers()[0], left);
        EXPECT_EQ(at_stop_registers()[2], DAMAGE);
        // Once more, to the state jump.
        prepare();
        take();
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop(F + OBJ_STATE, 1), c.state);
        EXPECT_EQ(at_stop(F + OBJ_ANIM, 4), c.anim);
        EXPECT_EQ(at_stop(F + OBJ_ACTION, 1), c.action);
        EXPECT_EQ(at_stop(PLAYER + PLAYER_OUTPUT_TIMER, 2), 4u);
        if (c.state == 44) {
            // Facing right (orient 0x09 has bit 3 set: left): +384.
            EXPECT_EQ(at_stop(F + OBJ_VEL_X, 2), 0x0180u);
            EXPECT_EQ(at_stop(F + OBJ_VEL_HEIGHT, 2), 0xFC00u);
            EXPECT_EQ(at_stop(F + OBJ_SHAKE_TIMER, 1), 3u);  // no shake of request 3 or 9 before the test
            EXPECT_EQ(at_stop(F + OBJ_UNTOUCHABLE, 1), 7u);
        }
    }
    // Request 0 with none left, its slot called as the update would.
    SetUp();
    request_registers(0x05, DAMAGE, 0);
    EXPECT_TRUE(call_at(0x10D662).returned());
    EXPECT_EQ(mox_read8(F + OBJ_STATE), 44u);
    EXPECT_EQ(mox_read32(F + OBJ_ANIM), d::ANIM_KNOCK_BACK);
}

// Requests 3 and 9 swap their two scripts by argument bit 6; both shake 8.
TEST_F(DHitRequestsTest, RequestsThreeAndNineSwapTheirScriptsByBitSix) {
    struct row {
        int request;
        uint8_t argument;
        uint8_t state;
        uint32_t anim;
    };
    const row rows[] = {{3, 0x05, 33, d::ANIM_HIT_33}, {3, 0x45, 33, d::ANIM_HIT_39},
                        {9, 0x05, 39, d::ANIM_HIT_39}, {9, 0x45, 39, d::ANIM_HIT_33}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "request " << c.request << " argument " << int(c.argument));
        SetUp();
        post(uint8_t(c.request), c.argument, DAMAGE);
        take();
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop(F + OBJ_STATE, 1), c.state);
        EXPECT_EQ(at_stop(F + OBJ_ANIM, 4), c.anim);
        EXPECT_EQ(at_stop(F + OBJ_SHAKE_TIMER, 1), 8u);
        EXPECT_EQ(at_stop(F + OBJ_ORIENT, 1), ORIENT);
        EXPECT_EQ(at_stop(F + OBJ_CLASS, 1), 0x05u);
    }
}

// Request 2 posted with an argument whose low nibble is 1 keeps r10 as the
// update left it: an address in the vitality bar's cell table.
TEST_F(DHitRequestsTest, RequestTwoOnItsOwnKeepsTheUpdatesR10) {
    post(2, 0x21, DAMAGE);
    take(slot_of_request(2));
    ASSERT_TRUE(stopped());
    const uint32_t r10 = at_stop_registers()[10];
    EXPECT_GE(r10, objects::VITALITY_BAR_CELLS);
    EXPECT_LT(r10, objects::VITALITY_BAR_CELLS + 0x100);
    SetUp();
    post(2, 0x21, DAMAGE);
    take();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop(F + OBJ_ANIM, 4), r10);
    EXPECT_EQ(at_stop(F + OBJ_STATE, 1), 32u);
    EXPECT_EQ(at_stop(F + OBJ_CLASS, 1), 2u);
    EXPECT_EQ(at_stop(F + OBJ_ACTION, 1), 2u);
}

// Request 6: below damage 12 the x speed -448, +448 with the facing
// mirrored after argument bit 6's reversal, x kept; from 12 the hard launch
// (640 against the facing, x shifted 32 against it, 40 up) and a player
// attacker's own output 6 (the record at 0x20B400 + 128 x slot: slot 2 is
// player 2's object); for an attacker in slot 40 or 130 nothing is written,
// neither in the records nor where 128 x slot would lead.
TEST_F(DHitRequestsTest, RequestSixLaunchesAndPulsesAPlayerAttackersOutput) {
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
        attacker_at(OBJECT_SLOTS + OBJECT_SLOT_SIZE * c.other_slot);
        post(6, c.argument, c.damage, c.other_slot);
        take();
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_registers()[31], SENTINEL_STACK);
        EXPECT_EQ(at_stop(F + OBJ_ORIENT, 1), c.orient_after);
        EXPECT_EQ(at_stop(F + OBJ_VEL_X, 2), c.vel_x);
        EXPECT_EQ(at_stop(F + OBJ_TARGET_VEL_X, 2), c.vel_x);
        EXPECT_EQ(at_stop(F + OBJ_X_INT, 2), c.x);
        EXPECT_EQ(at_stop(F + OBJ_HEIGHT_INT, 2), c.height);
        EXPECT_EQ(at_stop(F + OBJ_VEL_HEIGHT, 2), 0xFB00u);
        EXPECT_EQ(at_stop(F + OBJ_STATE, 1), 36u);
        EXPECT_EQ(at_stop(PLAYER + PLAYER_OUTPUT_TIMER, 2), 8u);
        for (int k = 1; k < 4; k++)
            EXPECT_EQ(at_stop(PLAYER + PLAYER_RECORD_SIZE * k + PLAYER_OUTPUT_TIMER, 2),
                      k == c.record ? 6u : OUTPUT_SENTINELS[k]);
        // Nothing else written outside the fighter, the stack and the
        // player's own record: not at 0x20C848 (slot 40) or 0x20F548 (130).
        for (const guest_test::change &ch : at_stop_changes()) {
            const bool fighter = ch.address >= F && ch.address < F + ACTOR_RECORD_SIZE;
            const bool own = ch.address >= PLAYER && ch.address < PLAYER + PLAYER_RECORD_SIZE;
            const bool pulsed =
                c.record > 0 && ch.address - (PLAYER + PLAYER_RECORD_SIZE * c.record + PLAYER_OUTPUT_TIMER) < 2;
            EXPECT_TRUE(fighter || own || pulsed) << std::hex << ch.address;
        }
    }
    EXPECT_EQ(PLAYER + PLAYER_RECORD_SIZE * 1 + PLAYER_OUTPUT_TIMER, 0x20B548u);
}

// Request 32: facing left (orient 8) at +640 on stage 23 or with game_flags
// bit 7; facing right (0) at -640 in a section state other than 5; in
// section state 5 right when x is below the attacker's x + layer 0's x (a
// 16-bit sum, unsigned compare), else left.
TEST_F(DHitRequestsTest, RequestThirtyTwoFliesByTheStageAndTheAttacker) {
    struct row {
        uint8_t stage, game_flags, section;
        uint16_t attacker_x, layer0_x;
        bool left;
    };
    const row rows[] = {
        {23, 0x00, 5, 0xFF00, 0x0300, true}, {1, 0x80, 5, 0xFF00, 0x0300, true},
        {1, 0x00, 3, 0x0100, 0, false},      {1, 0x00, 5, 0x10F0, 0x0011, false},
        {1, 0x00, 5, 0x10F0, 0x0010, true},  {1, 0x00, 5, 0xFF00, 0x0300, true},
        {1, 0x00, 5, 0x8000, 0x1000, false},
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
        take();
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop(F + OBJ_ORIENT, 1), c.left ? 8u : 0u);
        EXPECT_EQ(at_stop(F + OBJ_VEL_X, 2), c.left ? 0x0280u : 0xFD80u);
        EXPECT_EQ(at_stop(F + OBJ_X_INT, 2), c.left ? SAVED_X + 32u : SAVED_X - 32u);
        EXPECT_EQ(at_stop(F + OBJ_STATE, 1), 44u);
        EXPECT_EQ(at_stop(SOUND_RING + 2, 1), BLAST_SOUND);
        EXPECT_EQ(at_stop_registers()[15], TARGET);
    }
}

// The throws' first frame is one game frame shorter when the fighter's
// record lies below the thrower's (player slot 4 against slots 2, 6, 40 and
// 130), but request 23's; request 18's is always 16.
TEST_F(DHitRequestsTest, ThrowsTakeAFrameOffBeforeAThrowerLaterInTheSlots) {
    const uint32_t fighter = OBJECT_SLOTS + 4 * OBJECT_SLOT_SIZE;
    struct row {
        int request;
        uint8_t timer;
    };
    const row rows[] = {{19, 7}, {20, 17}, {21, 6}, {22, 2}, {23, 8}, {24, 17}, {18, 16}};
    for (const row &c : rows) {
        for (const uint8_t thrower : {uint8_t(2), uint8_t(6), uint8_t(40), uint8_t(130)}) {
            SCOPED_TRACE(testing::Message() << "request " << c.request << " thrower " << int(thrower));
            SetUp();
            attacker_at(OBJECT_SLOTS + OBJECT_SLOT_SIZE * thrower);
            mox_write8(fighter + OBJ_OTHER_SLOT, thrower);
            request_registers(ARGUMENT, DAMAGE, VITALITY);
            cpu.r[20] = fighter;
            const auto run = call_at(slot_of_request(c.request));
            EXPECT_TRUE(run.returned());
            const bool shorter = thrower > 4 && c.request != 23 && c.request != 18;
            EXPECT_EQ(mox_read8(fighter + OBJ_FRAME_TIMER), uint8_t(c.timer - (shorter ? 1 : 0)));
            EXPECT_EQ(mox_read8(fighter + OBJ_CLASS), 0xFFu);
            EXPECT_EQ(mox_read16(fighter + OBJ_VEL_HEIGHT), 0u);
        }
    }
}

// Request 22 takes the thrower's saved position and turns the fighter only
// with argument bit 6 clear.
TEST_F(DHitRequestsTest, RequestTwentyTwoTurnsWithBitSixClear) {
    for (const uint8_t argument : {uint8_t(0x05), uint8_t(0x45)}) {
        SCOPED_TRACE(int(argument));
        SetUp();
        post(22, argument, DAMAGE);
        take();
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop(F + OBJ_ORIENT, 1), argument & 0x40 ? ORIENT : ORIENT ^ 8);
        EXPECT_EQ(at_stop(F + OBJ_X_INT, 2), ATTACKER_SAVED_X);
        EXPECT_EQ(at_stop(F + OBJ_SAVED_X, 2), SAVED_X);
    }
}

// The knock-downs turn the fighter on argument bit 6 and clear the action:
// 384 against the facing it ends with.
TEST_F(DHitRequestsTest, KnockDownsTurnOnBitSixAndClearTheAction) {
    struct row {
        uint8_t argument, orient, orient_after;
        uint16_t vel_x;
    };
    const row rows[] = {{0x05, 0x00, 0x00, 0xFE80}, {0x05, 0x08, 0x08, 0x0180},
                        {0x45, 0x00, 0x08, 0x0180}, {0x45, 0x08, 0x00, 0xFE80}};
    for (const int request : {14, 17, 29, 28}) {
        for (const row &c : rows) {
            SCOPED_TRACE(testing::Message() << "request " << request << " argument " << int(c.argument) << " orient "
                                            << int(c.orient));
            SetUp();
            mox_write8(F + OBJ_ORIENT, c.orient);
            post(uint8_t(request), c.argument, DAMAGE);
            take();
            ASSERT_TRUE(stopped());
            EXPECT_EQ(at_stop(F + OBJ_ORIENT, 1), c.orient_after);
            EXPECT_EQ(at_stop(F + OBJ_VEL_X, 2), c.vel_x);
            EXPECT_EQ(at_stop(F + OBJ_ACTION, 1), 0u);
            EXPECT_EQ(at_stop(F + OBJ_CONTACT, 1) & 1, 0u);
        }
    }
}

// Requests 26 and 27 leave action and class at the argument with bit 7 set
// and bit 6 clear, 128 and more: out of reach of the contact scans.
TEST_F(DHitRequestsTest, RequestsTwentySixAndTwentySevenLeaveTheClassAbove127) {
    for (const int request : {26, 27}) {
        for (const uint8_t argument : {uint8_t(0x0A), uint8_t(0x4A), uint8_t(0x7F)}) {
            SCOPED_TRACE(testing::Message() << "request " << request << " argument " << int(argument));
            SetUp();
            post(uint8_t(request), argument, DAMAGE);
            take();
            ASSERT_TRUE(stopped());
            const uint8_t cls = uint8_t((argument | 0x80) & ~0x40);
            EXPECT_EQ(at_stop(F + OBJ_CLASS, 1), cls);
            EXPECT_EQ(at_stop(F + OBJ_ACTION, 1), cls);
            EXPECT_EQ(at_stop(F + OBJ_ORIENT, 1), argument & 0x40 ? ORIENT ^ 8 : ORIENT);
        }
    }
}

// Requests 28 and 30 ask for the overlay effect with r7 2; in state 57
// already it starts none, and the knock-down into 57 comes all the same.
TEST_F(DHitRequestsTest, RequestsTwentyEightAndThirtyAskForTheOverlayEffect) {
    for (const int request : {28, 30}) {
        for (const uint8_t state : {uint8_t(STATE_ENTRY_WAIT), uint8_t(57)}) {
            SCOPED_TRACE(testing::Message() << "request " << request << " state " << int(state));
            SetUp();
            mox_write8(F + OBJ_STATE, state);
            post(uint8_t(request), 0x05, DAMAGE);
            take();
            ASSERT_TRUE(stopped());
            const std::vector<uint32_t> started = {OVERLAY, OVERLAY_STARTED}, not_started = {OVERLAY};
            EXPECT_EQ(overlay_effect(), state == 57 ? not_started : started);
            if (state != 57) {
                EXPECT_TRUE(overlay_from_entry(2));
            }
            EXPECT_EQ(after_state_jump(), slot_of_state(57));
            EXPECT_EQ(at_stop(F + OBJ_STATE, 1), 57u);
            EXPECT_EQ(at_stop(F + OBJ_VEL_X, 2), 0x0180u);  // bit 6 clear, facing left
            EXPECT_EQ(at_stop(PLAYER + PLAYER_OUTPUT_TIMER, 2), 6u);
        }
    }
}

// Request 10 calls fighter_set_state_still and then runs the stock drop,
// whose return is the request's.
TEST_F(DHitRequestsTest, RequestTenStopsStillThenDropsStock) {
    post(10, 0x05, DAMAGE);
    take();
    ASSERT_TRUE(stopped());
    const std::vector<uint32_t> order = entered({STILL, STOCK_DROP});
    EXPECT_EQ(order, (std::vector<uint32_t>{STILL, STOCK_DROP}));
    EXPECT_EQ(at_stop(F + OBJ_ANIM, 4), d::ANIM_HIT_40);
    EXPECT_EQ(at_stop(F + OBJ_FRAME_TIMER, 1), 3u);
    EXPECT_EQ(at_stop(F + OBJ_STATE, 1), 40u);
}

// In the alternate stage mode every entry through the drop-stock state and
// request 10 throw one unit of stock out through the real stock drop (an
// actor_pool object); the others none; with actor_pool full none either.
TEST_F(DHitRequestsTest, TheDropEntriesSpendStockInTheAlternateStageMode) {
    struct row {
        int request;
        uint8_t vitality;
        bool spends;
    };
    const row rows[] = {{6, VITALITY, true},  {10, VITALITY, true}, {12, VITALITY, true}, {14, VITALITY, true},
                        {15, VITALITY, true}, {16, VITALITY, true}, {17, VITALITY, true}, {28, VITALITY, true},
                        {29, VITALITY, true}, {30, VITALITY, true}, {32, VITALITY, true}, {1, DAMAGE, true},
                        {7, VITALITY, false}, {19, VITALITY, false}, {26, VITALITY, false}, {27, VITALITY, false}};
    const uint32_t item = ACTOR_POOL + ACTOR_RECORD_SIZE;  // the first record free (the attacker holds slot 8)
    for (const row &c : rows) {
        for (const bool full : {false, true}) {
            SCOPED_TRACE(testing::Message() << "request " << c.request << (full ? " pool full" : ""));
            SetUp();
            mox_write8(ALTERNATE_STAGE_MODE, 1);
            mox_write8(F + OBJ_VITALITY, c.vitality);
            if (full)
                for (uint32_t a = ACTOR_POOL; a < ACTOR_POOL + 48 * ACTOR_RECORD_SIZE; a += ACTOR_RECORD_SIZE)
                    mox_write16(a + OBJ_FLAGS, 0x8000);
            post(uint8_t(c.request), 0x05, DAMAGE);
            take();
            ASSERT_TRUE(stopped());
            const bool spent = c.spends && !full;
            EXPECT_EQ(at_stop(PLAYER + PLAYER_SPECIAL_STOCK, 1), spent ? 2u : 3u);
            EXPECT_EQ(at_stop(item + OBJ_FLAGS, 2), spent ? 0x8410u : full ? 0x8000u : 0u);
            EXPECT_EQ(at_stop(F + OBJ_FLAGS, 2), 0x8300u);  // r20 the fighter again
        }
    }
}

// The setters and a few handlers change only the registers they are given
// to, and return.
TEST_F(DHitRequestsTest, TheSettersChangeOnlyTheirRegisters) {
    struct row {
        v60_code code;
        registers changed;
    };
    const row rows[] = {
        {sub_10C9E2, {0, 7}},         {sub_10C9F1, {0, 7}},       {sub_10C9F6, {0, 7}},
        {sub_10D04A, {0}},            {sub_10CD00, {0}},          {sub_10CFCD, {0, 2, 15}},
        {sub_10CC45, {2, 3}},         {sub_10CD53, {0, 2, 10}},   {sub_10CD4A, {0, 1, 2, 10}},
        {sub_10C953, {0, 1, 7, 10}},  {sub_10C8D6, {0, 1, 6, 7, 10}}, {sub_10CB6E, {0, 1, 3, 10}},
    };
    for (const row &c : rows) {
        SetUp();
        request_registers(ARGUMENT, DAMAGE, VITALITY);
        v60_set8(cpu.r[1], 31);
        cpu.r[10] = d::ANIM_HIT_31;
        const auto run = call(c.code);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(changed_registers(), c.changed);
    }
}

// The knock-down tests the facing on the long at +62 and clears contact bit
// 0 on the long at +102 (unaligned, so the full decoder sees them; the
// aligned long at +112 does not reach it).
TEST_F(DHitRequestsTest, TheKnockDownTestsAndClearsBitsOnLongs) {
    mox_write8(F + OBJ_ACTION, ARGUMENT);
    request_registers(ARGUMENT, DAMAGE, VITALITY);
    EXPECT_TRUE(call_at(slot_of_request(14)).returned());
    guest_test::bus_log longs;
    for (const mox_bus_access &a : bus_accesses())
        if (a.address >= F && a.address < F + OBJECT_SLOT_SIZE) longs.push_back(a);
    const uint32_t orient_long = mox_read32(F + OBJ_ORIENT);
    const guest_test::bus_log want = {
        {'r', 32, F + OBJ_ORIENT, (orient_long & ~0xFFu) | ORIENT},
        {'r', 32, F + OBJ_CONTACT, mox_read32(F + OBJ_CONTACT) | 1},
        {'w', 32, F + OBJ_CONTACT, mox_read32(F + OBJ_CONTACT)},
    };
    EXPECT_EQ(longs, want);
}

// ---- the end of state 34, entered as the state-34 handler leaves it

class DStateEndTest : public DHitRequestsTest {
  protected:
    // The end of state 34 with the registers of a state handler, watched to
    // stop at the handler it goes on in.
    guest_test::call_result end_of_34(uint32_t stop) {
        mox_write8(F + OBJ_STATE, 34);
        frame_registers();
        watch(stop);
        return call([] { d::block_10CC99(); });
    }
};

// Vitality left: fighter_enter_stand with nothing written.
TEST_F(DStateEndTest, VitalityLeftStands) {
    end_of_34(d::ENTER_STAND);
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_registers()[31], SENTINEL_STACK);
    EXPECT_TRUE(at_stop_changes().empty());
}

// No vitality, argument bit 6 clear: state 42 from frame 1, x speeds and
// class cleared, its handler in the same frame.
TEST_F(DStateEndTest, NoneLeftWithBitSixClearSlumpsFromFrameOne) {
    mox_write8(F + OBJ_VITALITY, 0);
    mox_write8(F + OBJ_ACTION, 0x05);
    end_of_34(0x10CEC5);
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_registers()[31], SENTINEL_STACK);
    EXPECT_EQ(at_stop_registers()[0], 0u);
    EXPECT_EQ(at_stop_changes(), expected({{F + OBJ_VEL_X, 4, 0},
                                           {F + OBJ_CLASS, 1, 0xFF},
                                           {F + OBJ_FRAME_INDEX, 1, 1},
                                           {F + OBJ_FRAME_TIMER, 1, 1},
                                           {F + OBJ_STATE, 1, STATE_SLUMP},
                                           {F + OBJ_ANIM, 4, d::ANIM_SLUMP}}));
}

// No vitality, argument bit 6 set: turned, then fighter_knock_down turns it
// back: state 44 with the facing it had, and its handler in the same frame.
TEST_F(DStateEndTest, NoneLeftWithBitSixSetIsKnockedDownFacingAsBefore) {
    mox_write8(F + OBJ_VITALITY, 0);
    mox_write8(F + OBJ_ACTION, 0x45);
    end_of_34(0x10CF0B);
    ASSERT_TRUE(stopped());
    EXPECT_EQ(at_stop_registers()[31], SENTINEL_STACK);
    EXPECT_EQ(at_stop_changes(), expected(std::vector<ram_write>{out(4)} + knock_down(44, 0x0180, ORIENT)));
}

}  // namespace
