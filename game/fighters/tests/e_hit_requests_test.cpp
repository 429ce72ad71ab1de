// Fighter module E's hit requests: each request from one snapshot through
// fighter_update, as the work RAM it changes by the state jump, the slot
// that jump takes and the stack back at the update's level; request 0's
// entries; the knock-downs of an emptied vitality and of the class; request
// 6's launch and the attacker's output; request 32's direction; the first
// frame's duration by the order of the objects; request 22's facing; the
// overlay effect of requests 28 and 30; the stock the drop entries spend in
// the alternate stage mode; the registers each entry changes; the bit tests
// on longs.
#include <gtest/gtest.h>

#include "game/fighters/tests/e_fixture.h"
#include "game/fighters/tests/overlay_checks.h"
#include "game/scenes/scenes.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10E6B3);
V60_EXTERN(sub_10F796);
V60_EXTERN(sub_10F7B7);
V60_EXTERN(sub_10F801);
V60_EXTERN(sub_10F839);
V60_EXTERN(sub_10F8A5);
V60_EXTERN(sub_10FA5E);
V60_EXTERN(sub_10FAAC);
V60_EXTERN(sub_10FB35);
V60_EXTERN(sub_10FB61);
V60_EXTERN(sub_10FBF4);
V60_EXTERN(sub_10FC01);
V60_EXTERN(sub_10FC2A);
V60_EXTERN(sub_10FC3E);
V60_EXTERN(sub_10FC47);
V60_EXTERN(sub_10FCAB);
V60_EXTERN(sub_10FEB0);
V60_EXTERN(sub_10FEC4);
V60_EXTERN(sub_10FEDA);
V60_EXTERN(sub_10FF1F);

namespace {

using namespace fighters_e_test;
using guest_test::registers;
namespace e = fighters::e;

constexpr uint32_t slot_of_request(int request) { return e::REQUEST_TABLE + 3 * request; }
constexpr uint32_t slot_of_state(int state) { return e::STATE_TABLE + 3 * state; }

constexpr uint32_t F = FIGHTER;
constexpr uint8_t ARGUMENT = 0x45, DAMAGE = 9, ORIENT = 0x09, PHASE = 0x5A, STOCK = 3;
constexpr uint16_t LAYER0_X = 0x0010;
constexpr uint32_t OVERLAY = 0x11C87B, OVERLAY_STARTED = 0x11C948;

ram_write out(uint16_t frames) { return {PLAYER + PLAYER_OUTPUT_TIMER, 2, frames}; }

// fighter_set_reaction_state's writes.
std::vector<ram_write> reaction(uint8_t state, uint32_t anim, uint8_t action) {
    return {{F + OBJ_ACTION, 1, action},  {F + OBJ_CLASS, 1, uint32_t(action & ~0x40)},
            {F + OBJ_ANIM, 4, anim},      {F + OBJ_STATE, 1, state},
            {F + OBJ_FRAME_TIMER, 1, 1},  {F + OBJ_FRAME_INDEX, 1, 0},
            {F + OBJ_VEL_X, 4, 0},        {F + OBJ_VEL_DEPTH, 4, 0}};
}
// fighter_set_state_still's.
std::vector<ram_write> still(uint8_t state, uint32_t anim, uint8_t timer) {
    return {{F + OBJ_ANIM, 4, anim},   {F + OBJ_STATE, 1, state},   {F + OBJ_FRAME_TIMER, 1, timer},
            {F + OBJ_CLASS, 1, 0xFF},  {F + OBJ_FRAME_INDEX, 1, 0}, {F + OBJ_VEL_X, 4, 0},
            {F + OBJ_VEL_DEPTH, 4, 0}, {F + OBJ_VEL_HEIGHT, 2, 0}};
}
// fighter_set_state_and_drop_stock's (no stock spent).
std::vector<ram_write> drop(uint8_t state, uint32_t anim) {
    return {{F + OBJ_FRAME_TIMER, 1, 1}, {F + OBJ_ANIM, 4, anim}, {F + OBJ_STATE, 1, state},
            {F + OBJ_CLASS, 1, 0xFF},    {F + OBJ_FRAME_INDEX, 1, 0}};
}
// Into the air at a vertical speed, the depth speeds stopped.
std::vector<ram_write> airborne(uint16_t vel_height) {
    return {{F + OBJ_VEL_DEPTH, 4, 0}, {F + OBJ_VEL_HEIGHT, 2, vel_height}, {F + OBJ_CONTACT, 1, 0}};
}
// The knock-down into a state, with the x speed and the orient it ends with.
std::vector<ram_write> knock_down(uint8_t state, uint16_t vel_x, uint8_t orient) {
    std::vector<ram_write> w = airborne(e::KNOCK_BACK_RISE);
    w.insert(w.end(), {{F + OBJ_VEL_X, 2, vel_x}, {F + OBJ_TARGET_VEL_X, 2, vel_x}, {F + OBJ_ORIENT, 1, orient},
                       {F + OBJ_ACTION, 1, 0}});
    for (const ram_write &d : drop(state, e::ANIM_KNOCK_BACK)) w.push_back(d);
    return w;
}
std::vector<ram_write> operator+(std::vector<ram_write> a, const std::vector<ram_write> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class EHitRequestsTest : public FighterETest {
  protected:
    void SetUp() override {
        FighterETest::SetUp();
        // The snapshot: counters, speeds, class 0, shake and untouchable that
        // show what a reaction writes and what it keeps.
        mox_write8(F + OBJ_CONTROL, 0x35);
        mox_write8(F + STATE_COUNTER, PHASE);
        mox_write16(F + STATE_PARAM, 0x4433);
        mox_write8(F + OBJ_FRAME_INDEX, 2);
        mox_write8(F + OBJ_ORIENT, ORIENT);
        const uint16_t speeds[6] = {0x0111, 0x0222, 0x0033, 0x0444, 0x0555, 0x0066};
        for (unsigned k = 0; k < 6; k++) mox_write16(F + OBJ_VEL_X + 2 * k, speeds[k]);
        mox_write16(F + OBJ_VEL_HEIGHT, 0x0666);
        mox_write8(F + OBJ_CLASS, 0);
        mox_write8(F + OBJ_SHAKE_TIMER, 3);
        mox_write8(F + OBJ_UNTOUCHABLE, 7);
        distinct_outputs();
        attacker_in(8);
        mox_write16(scenes::LAYER_SCROLL_NOW, LAYER0_X);
        // The stock, spent only in the alternate stage mode.
        mox_write8(PLAYER + PLAYER_SPECIAL_STOCK, STOCK);
    }
    // A frame of the update, watched at the state jump.
    guest_test::call_result update() {
        update_registers();
        watch(e::STATE_JUMP);
        return call(sub_10E6B3);
    }
    // Where the state jump went: the new state's slot.
    uint32_t after_state_jump() const {
        const std::vector<uint32_t> &t = trace();
        for (size_t k = 0; k + 1 < t.size(); k++)
            if (t[k] == e::STATE_JUMP) return t[k + 1];
        return 0;
    }
    // What every request of the snapshot writes by the state jump: the
    // position restored, the request and control bytes cleared, the damage.
    static std::vector<ram_write> taken(uint8_t vitality_left = VITALITY - DAMAGE) {
        std::vector<ram_write> w = restored(0x8000);
        w.insert(w.end(), {{F + OBJ_ACTION_REQUEST, 1, 0}, {F + OBJ_CONTROL, 1, 0}, {F + OBJ_VITALITY, 1, vitality_left}});
        return w;
    }
    // The registers fighter_update calls a request's slot with.
    void request_registers(uint8_t argument, uint8_t damage, uint8_t vitality_left, uint32_t fighter = F) {
        fill_canaries();
        cpu.r[20] = fighter;
        cpu.r[21] = PLAYER;
        v60_set8(cpu.r[7], argument);
        cpu.r[2] = damage;
        cpu.r[0] = vitality_left;
    }
    // A request's slot called as the update calls it; its action byte as
    // the hit left it.
    guest_test::call_result request(int number, uint8_t argument = ARGUMENT, uint8_t damage = DAMAGE,
                                    uint8_t vitality_left = VITALITY - DAMAGE) {
        mox_write8(F + OBJ_ACTION, argument);
        mox_write8(F + OBJ_DAMAGE, damage);
        request_registers(argument, damage, vitality_left);
        return at(slot_of_request(number));
    }
    // A call of the entry at the address, through the fixture's call.
    guest_test::call_result at(uint32_t address) { return call(v60_find_code(address)); }
    // The overlay effect's run: its entry in the trace (OVERLAY), then, when
    // it made one, the fighter's overlay record (OVERLAY_STARTED).
    std::vector<uint32_t> overlay_effect() const {
        std::vector<uint32_t> found;
        if (ticked(OVERLAY)) found.push_back(OVERLAY);
        if (overlay_record(F)) found.push_back(OVERLAY_STARTED);
        return found;
    }
};

struct request_row {
    int request;
    uint8_t state;
    std::vector<ram_write> writes;
};

// Argument 0x45 (bit 6 set), damage 9 from slot 8, orient 0x09 (facing left).
std::vector<request_row> request_rows() {
    const uint8_t reversed = ORIENT ^ 8;
    const std::vector<ram_write> state_56 =
        std::vector<ram_write>{out(8), {F + STATE_PARAM, 2, 0x40}, {F + STATE_COUNTER, 1, 0}, {F + OBJ_ORIENT, 1, reversed}} +
        reaction(56, e::ANIM_HIT_56, 0x85);
    const std::vector<ram_write> state_34 =
        std::vector<ram_write>{{F + OBJ_UNTOUCHABLE, 1, 120}, out(4)} + reaction(34, e::ANIM_HIT_34_ALT, ARGUMENT);
    // Pushed against the facing (+384 facing left), then turned by bit 6.
    const std::vector<ram_write> state_57 = std::vector<ram_write>{out(6)} + knock_down(57, 0xFE80, reversed);
    const std::vector<ram_write> state_44 = std::vector<ram_write>{out(4)} + knock_down(44, 0xFE80, reversed);
    const std::vector<ram_write> stopped = {{F + OBJ_VEL_X, 4, 0}, {F + OBJ_VEL_DEPTH, 4, 0}};
    const auto shaken = [](uint8_t frames) { return std::vector<ram_write>{out(4), {F + OBJ_SHAKE_TIMER, 1, frames}}; };
    const std::vector<ram_write> on_the_attacker = {
        {F + OBJ_X_INT, 2, ATTACKER_SAVED_X},          {F + OBJ_PREV_X, 2, ATTACKER_SAVED_X},
        {F + OBJ_SAVED_X, 2, ATTACKER_SAVED_X},        {F + OBJ_DEPTH_INT, 2, ATTACKER_SAVED_DEPTH},
        {F + OBJ_PREV_DEPTH, 2, ATTACKER_SAVED_DEPTH}, {F + OBJ_SAVED_DEPTH, 2, ATTACKER_SAVED_DEPTH},
        {F + OBJ_HEIGHT_INT, 2, ATTACKER_GROUND},      {F + OBJ_PREV_HEIGHT, 2, ATTACKER_GROUND},
        {F + OBJ_SAVED_HEIGHT, 2, ATTACKER_GROUND},    {F + OBJ_GROUND, 2, ATTACKER_GROUND},
        {F + OBJ_ORIENT, 1, ATTACKER_ORIENT}};
    return {
        {-1, 56, state_56},
        {1, 31, shaken(8) + reaction(31, e::ANIM_HIT_31, ARGUMENT)},
        {2, 32, shaken(8) + reaction(32, e::ANIM_HIT_32, 2)},
        {3, 33, shaken(8) + reaction(33, e::ANIM_HIT_33_ALT, ARGUMENT)},
        {4, 34, state_34},
        {5, 35, std::vector<ram_write>{out(4)} + reaction(35, e::ANIM_HIT_35, ARGUMENT)},
        // Turned by bit 6 to face right: -448.
        {6, 36, std::vector<ram_write>{out(8), {F + OBJ_ORIENT, 1, reversed}} + airborne(e::LAUNCH_RISE) +
                    std::vector<ram_write>{{F + OBJ_VEL_X, 2, 0xFE40}, {F + OBJ_TARGET_VEL_X, 2, 0xFE40}} +
                    drop(36, e::ANIM_LAUNCH)},
        {7, 37, shaken(8) + reaction(37, e::ANIM_HIT_31, ARGUMENT)},
        {8, 38, shaken(8) + reaction(38, e::ANIM_HIT_32, ARGUMENT)},
        {9, 39, shaken(8) + reaction(39, e::ANIM_HIT_39, ARGUMENT)},
        {10, 40, std::vector<ram_write>{out(4)} + still(40, e::ANIM_HIT_40_ALT, 3)},
        {11, 41, shaken(12) + reaction(41, e::ANIM_HIT_41, ARGUMENT)},
        {12, 42, std::vector<ram_write>{out(8), {F + OBJ_SHAKE_TIMER, 1, 16}, {F + OBJ_ORIENT, 1, reversed}} + stopped +
                     drop(42, e::ANIM_SLUMP)},
        {13, 43, shaken(12) + reaction(43, e::ANIM_HIT_41, ARGUMENT)},
        {14, 44, state_44},
        {15, 45, std::vector<ram_write>{out(4), {F + OBJ_ORIENT, 1, reversed}} + stopped + drop(45, e::ANIM_HIT_45)},
        {16, 53, std::vector<ram_write>{out(8), {F + OBJ_SHAKE_TIMER, 1, 32}} + stopped + drop(53, e::ANIM_HIT_53)},
        {17, 44, state_44},
        {18, 52, std::vector<ram_write>{{F + STATE_PARAM, 1, 62}, {F + OBJ_ACTION, 1, 0}} + still(52, e::ANIM_HIT_52, 16)},
        // The attacker in slot 8 runs after the fighter: each first frame one
        // shorter, but 23's.
        {19, 46, still(46, e::ANIM_THROWN_46, 6)},
        {20, 46, still(46, e::ANIM_THROWN_46, 6)},
        {21, 48, on_the_attacker + still(48, e::ANIM_THROWN_48, 5)},
        {22, 49, std::vector<ram_write>{{F + OBJ_X_INT, 2, ATTACKER_SAVED_X}, {F + OBJ_DEPTH_INT, 2, ATTACKER_SAVED_DEPTH},
                                        {F + OBJ_HEIGHT_INT, 2, ATTACKER_SAVED_HEIGHT}} +
                     still(49, e::ANIM_THROWN_49, 1)},
        {23, 50, still(50, e::ANIM_THROWN_50, 8)},
        {24, 51, still(51, e::ANIM_THROWN_51, 16)},
        {26, 55, std::vector<ram_write>{out(6), {F + OBJ_ORIENT, 1, reversed}} + reaction(55, e::ANIM_HIT_55, 0x85)},
        {27, 56, state_56},
        {28, 57, state_57},
        {29, 44, state_44},
        {30, 57, state_57},
        {31, 34, state_34},
        // Section state 5: x 0x1100 below the attacker's 0x1230 + 0x10 flies left.
        {32, 44, std::vector<ram_write>{out(16), {SOUND_RING + 2, 1, BLAST_SOUND}, {SOUND_RING_WRITE, 1, 1},
                                        {F + OBJ_ORIENT, 1, 0}} +
                     airborne(e::LAUNCH_RISE) +
                     std::vector<ram_write>{{F + OBJ_VEL_X, 2, 0xFD80}, {F + OBJ_TARGET_VEL_X, 2, 0xFD80},
                                            {F + OBJ_X_INT, 2, SAVED_X - 32}, {F + OBJ_HEIGHT_INT, 2, SAVED_HEIGHT - 40}} +
                     drop(44, e::ANIM_KNOCK_BACK)},
    };
}

TEST_F(EHitRequestsTest, EachRequestFromOneSnapshotThroughTheUpdate) {
    for (const request_row &row : request_rows()) {
        SCOPED_TRACE(testing::Message() << "request " << row.request);
        SetUp();
        post(uint8_t(row.request), ARGUMENT, DAMAGE);
        const auto run = update();
        ASSERT_TRUE(stopped());
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(without_overlay(at_stop_changes()), without_overlay(expected(taken() + row.writes)));
        EXPECT_TRUE(ticked(slot_of_request(row.request)));
        // The request's routine has returned into the update, which jumps to
        // the slot of the new state with nothing of its own on the stack.
        EXPECT_EQ(after_state_jump(), slot_of_state(row.state));
        EXPECT_EQ(at_stop_registers()[31], guest_test::MAIN_STACK_TOP - 4);
        const std::vector<uint32_t> overlay =
            row.request == 28 || row.request == 30 ? std::vector<uint32_t>{OVERLAY, OVERLAY_STARTED} : std::vector<uint32_t>{};
        EXPECT_EQ(overlay_effect(), overlay);
    }
}

// Request 0's three one-byte instructions change nothing and run on into
// request 1's slot: the same writes, 3, 2 and 1 ticks more.
TEST_F(EHitRequestsTest, RequestZerosEntriesRunOnIntoRequestOne) {
    const auto one = request(1);
    ASSERT_TRUE(one.returned());
    const guest_test::changes changes_of_one = ram_changes();
    EXPECT_EQ(mox_read8(F + OBJ_STATE), 31u);
    for (uint32_t entry : {0x110560u, 0x110561u, 0x110562u}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        SetUp();
        mox_write8(F + OBJ_ACTION, ARGUMENT);
        mox_write8(F + OBJ_DAMAGE, DAMAGE);
        request_registers(ARGUMENT, DAMAGE, VITALITY - DAMAGE);
        const auto run = at(entry);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(ram_changes(), changes_of_one);
        EXPECT_EQ(run.ticks, one.ticks + (slot_of_request(1) - entry));
    }
}

// An emptied vitality knocks requests 0-3, 5 and 9 down (state 44, output
// 4); 4, 7 and 16 react all the same. Requests 0 and 1 by the class: 0
// state 31, 1 on in request 2's routine (the argument 2, its script only
// when the argument's low nibble is not 1), above 1 knocked down.
TEST_F(EHitRequestsTest, KnockDownsByTheVitalityAndTheClass) {
    struct row {
        uint32_t slot;
        uint8_t vitality, cls, argument;
        uint8_t state;
        uint32_t anim;
        uint8_t action;  // after the routine
        uint16_t output;
    };
    const row rows[] = {
        {slot_of_request(1), 0, 0, 0x05, 44, e::ANIM_KNOCK_BACK, 0, 4},
        {0x110560, 0, 0, 0x05, 44, e::ANIM_KNOCK_BACK, 0, 4},
        {slot_of_request(2), 0, 0, 0x05, 44, e::ANIM_KNOCK_BACK, 0, 4},
        {slot_of_request(3), 0, 0, 0x05, 44, e::ANIM_KNOCK_BACK, 0, 4},
        {slot_of_request(5), 0, 0, 0x05, 44, e::ANIM_KNOCK_BACK, 0, 4},
        {slot_of_request(9), 0, 0, 0x05, 44, e::ANIM_KNOCK_BACK, 0, 4},
        {slot_of_request(4), 0, 0, 0x05, 34, e::ANIM_HIT_34, 0x05, 4},
        {slot_of_request(7), 0, 0, 0x05, 37, e::ANIM_HIT_31, 0x05, 4},
        {slot_of_request(16), 0, 0, 0x05, 53, e::ANIM_HIT_53, 0x05, 8},
        {slot_of_request(1), 1, 0, 0x05, 31, e::ANIM_HIT_31, 0x05, 4},
        {slot_of_request(1), 1, 1, 0x21, 32, e::ANIM_HIT_31, 2, 4},
        {slot_of_request(1), 1, 1, 0x05, 32, e::ANIM_HIT_32, 2, 4},
        {slot_of_request(1), 1, 2, 0x05, 44, e::ANIM_KNOCK_BACK, 0, 4},
        {slot_of_request(1), 1, 0xFF, 0x05, 44, e::ANIM_KNOCK_BACK, 0, 4},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << "slot " << c.slot << " vitality " << int(c.vitality) << " class "
                                        << int(c.cls) << " argument " << int(c.argument));
        SetUp();
        mox_write8(F + OBJ_CLASS, c.cls);
        mox_write8(F + OBJ_ACTION, c.argument);
        request_registers(c.argument, DAMAGE, c.vitality);
        EXPECT_TRUE(at(c.slot).returned());
        EXPECT_EQ(mox_read8(F + OBJ_STATE), c.state);
        EXPECT_EQ(mox_read32(F + OBJ_ANIM), c.anim);
        EXPECT_EQ(mox_read8(F + OBJ_ACTION), c.action);
        EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), c.output);
        if (c.state == 44) {
            // Pushed against the facing (left, +384), contact bit 0 cleared.
            EXPECT_EQ(mox_read16(F + OBJ_VEL_X), 0x0180u);
            EXPECT_EQ(mox_read16(F + OBJ_VEL_HEIGHT), e::KNOCK_BACK_RISE);
            EXPECT_EQ(mox_read8(F + OBJ_CONTACT), 0u);
        }
    }
}

// Request 2 posted with an argument whose low nibble is 1 keeps r10 as it
// came.
TEST_F(EHitRequestsTest, RequestTwoOnItsOwnKeepsR10) {
    request_registers(0x21, DAMAGE, VITALITY);
    cpu.r[10] = 0x00123456;
    EXPECT_TRUE(at(slot_of_request(2)).returned());
    EXPECT_EQ(mox_read32(F + OBJ_ANIM), 0x00123456u);
    EXPECT_EQ(mox_read8(F + OBJ_STATE), 32u);
    EXPECT_EQ(mox_read8(F + OBJ_CLASS), 2u);
}

// Request 6: below damage 12 the x speed -448, +448 facing left after
// argument bit 6's reversal, no shift; from 12 the strong push (-640, x
// shifted 32 the same way, 40 up) and, from a player's object (slots 0-7),
// 6 in the record at 0x20B400 + 128 x slot + 72; from the other slots
// nothing at all, not even past the records (0x20C848 for slot 40,
// 0x20F548 for slot 130).
TEST_F(EHitRequestsTest, RequestSixLaunchesAndPulsesAPlayerAttackersOutput) {
    constexpr uint32_t PAST[2] = {0x20C848, 0x20F548};
    constexpr uint16_t PAST_SENTINEL = 0x5AA5;
    struct row {
        uint8_t damage, argument, orient, other_slot;
        uint8_t orient_after;
        uint16_t vel_x, x, height;
        uint32_t pulsed;  // 0: none
    };
    const row rows[] = {
        {11, 0x05, 0x00, 8, 0x00, 0xFE40, X, HEIGHT, 0},
        {11, 0x05, 0x08, 8, 0x08, 0x01C0, X, HEIGHT, 0},
        {11, 0x45, 0x00, 2, 0x08, 0x01C0, X, HEIGHT, 0},
        {12, 0x05, 0x00, 2, 0x00, 0xFD80, X - 32, HEIGHT - 40, 0x20B548},
        {12, 0x45, 0x00, 6, 0x08, 0x0280, X + 32, HEIGHT - 40, 0x20B748},
        {12, 0x05, 0x08, 8, 0x08, 0x0280, X + 32, HEIGHT - 40, 0},
        {12, 0x05, 0x00, 40, 0x00, 0xFD80, X - 32, HEIGHT - 40, 0},
        {12, 0x05, 0x00, 130, 0x00, 0xFD80, X - 32, HEIGHT - 40, 0},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "damage " << int(c.damage) << " argument " << int(c.argument) << " orient "
                                        << int(c.orient) << " slot " << int(c.other_slot));
        SetUp();
        for (uint32_t a : PAST) mox_write16(a, PAST_SENTINEL);
        mox_write8(F + OBJ_ORIENT, c.orient);
        mox_write8(F + OBJ_OTHER_SLOT, c.other_slot);
        attacker_in(c.other_slot);
        const auto run = request(6, c.argument, c.damage);
        EXPECT_TRUE(run.returned());
        std::vector<ram_write> w = {out(8), {F + OBJ_ORIENT, 1, c.orient_after}, {F + OBJ_VEL_X, 2, c.vel_x},
                                    {F + OBJ_TARGET_VEL_X, 2, c.vel_x}, {F + OBJ_X_INT, 2, c.x},
                                    {F + OBJ_HEIGHT_INT, 2, c.height}};
        w = w + airborne(e::LAUNCH_RISE) + drop(36, e::ANIM_LAUNCH);
        if (c.pulsed) w.push_back({c.pulsed, 2, e::ATTACKER_OUTPUT});
        EXPECT_EQ(ram_changes(), expected(w));
        for (uint32_t a : PAST) EXPECT_EQ(mox_read16(a), PAST_SENTINEL);
        for (unsigned k = 1; k < 4; k++) {
            if (PLAYER + PLAYER_RECORD_SIZE * k + PLAYER_OUTPUT_TIMER != c.pulsed) {
                EXPECT_EQ(mox_read16(PLAYER + PLAYER_RECORD_SIZE * k + PLAYER_OUTPUT_TIMER), OTHER_OUTPUTS[k - 1]);
            }
        }
    }
}

// Request 32: right at +640 on stage 23 or with game_flags bit 7; left in a
// section state other than 5; in section state 5 left when x is below the
// attacker's x + layer 0's x (a 16-bit sum, unsigned compare).
TEST_F(EHitRequestsTest, RequestThirtyTwoFliesByTheStageAndTheAttacker) {
    struct row {
        uint8_t stage, game_flags, section;
        uint16_t attacker_x, layer0_x;
        bool right;
    };
    const row rows[] = {
        {23, 0x00, 3, ATTACKER_X, LAYER0_X, true}, {1, 0x80, 3, ATTACKER_X, LAYER0_X, true},
        {1, 0x00, 3, 0x0100, 0, false},            {23, 0x00, 5, ATTACKER_X, LAYER0_X, true},
        {1, 0x00, 5, 0x10F0, 0x0011, false},       {1, 0x00, 5, 0x10F0, 0x0010, true},
        {1, 0x00, 5, 0xFF00, 0x0300, true},        {1, 0x00, 5, 0x8000, 0x1000, false},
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
        mox_write16(F + OBJ_X_INT, SAVED_X);
        EXPECT_TRUE(request(32).returned());
        EXPECT_EQ(mox_read8(F + OBJ_ORIENT), c.right ? 8u : 0u);
        EXPECT_EQ(mox_read16(F + OBJ_VEL_X), c.right ? 0x0280u : 0xFD80u);
        EXPECT_EQ(mox_read16(F + OBJ_TARGET_VEL_X), c.right ? 0x0280u : 0xFD80u);
        EXPECT_EQ(mox_read16(F + OBJ_X_INT), c.right ? SAVED_X + 32u : SAVED_X - 32u);
        EXPECT_EQ(mox_read8(F + OBJ_STATE), 44u);
        EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 16u);
        EXPECT_EQ(mox_read8(SOUND_RING + 2), BLAST_SOUND);
    }
}

// The first frame is one game frame shorter when the fighter's object lies
// below the attacker's, whose task then runs after it (but in request 23):
// player 1's fighter (slot 0) against slot 8 and player 2's (slot 2)
// against slot 0 and slot 40.
TEST_F(EHitRequestsTest, TheFirstFrameIsShorterBeforeAnAttackerLaterInTheSlots) {
    struct row {
        int request;
        uint8_t state, timer;
    };
    const row rows[] = {{19, 46, 7}, {20, 46, 7}, {21, 48, 6}, {22, 49, 2}, {23, 50, 8}, {24, 51, 17}};
    struct pair {
        unsigned fighter, attacker;
    };
    for (const row &c : rows) {
        for (const pair &p : {pair{0, 8}, pair{2, 0}, pair{2, 40}}) {
            SCOPED_TRACE(testing::Message() << "request " << c.request << " fighter " << p.fighter << " attacker "
                                            << p.attacker);
            SetUp();
            const uint32_t fighter = OBJECT_SLOTS + OBJECT_SLOT_SIZE * p.fighter;
            attacker_in(p.attacker);
            mox_write8(fighter + OBJ_OTHER_SLOT, uint8_t(p.attacker));
            request_registers(ARGUMENT, DAMAGE, VITALITY, fighter);
            EXPECT_TRUE(at(slot_of_request(c.request)).returned());
            const bool shorter = p.fighter < p.attacker && c.request != 23;
            EXPECT_EQ(mox_read8(fighter + OBJ_FRAME_TIMER), uint8_t(c.timer - (shorter ? 1 : 0)));
            EXPECT_EQ(mox_read8(fighter + OBJ_STATE), c.state);
            EXPECT_EQ(mox_read8(fighter + OBJ_CLASS), 0xFFu);
        }
    }
}

// Request 22 takes the attacker's saved position and reverses the facing
// only with argument bit 6 clear.
TEST_F(EHitRequestsTest, RequestTwentyTwoReversesTheFacingWithBitSixClear) {
    for (const uint8_t argument : {uint8_t(0x05), uint8_t(0x45)}) {
        SCOPED_TRACE(int(argument));
        SetUp();
        EXPECT_TRUE(request(22, argument).returned());
        EXPECT_EQ(mox_read8(F + OBJ_ORIENT), argument & 0x40 ? ORIENT : ORIENT ^ 8);
        EXPECT_EQ(mox_read16(F + OBJ_X_INT), ATTACKER_SAVED_X);
        EXPECT_EQ(mox_read16(F + OBJ_DEPTH_INT), ATTACKER_SAVED_DEPTH);
        EXPECT_EQ(mox_read16(F + OBJ_HEIGHT_INT), ATTACKER_SAVED_HEIGHT);
        EXPECT_EQ(mox_read16(F + OBJ_SAVED_X), SAVED_X);
    }
}

// Requests 28 and 30 ask for the overlay effect of entry 0; in state 57
// already it starts none, and the knock-down into 57 comes all the same.
TEST_F(EHitRequestsTest, RequestsTwentyEightAndThirtyAskForTheOverlayEffect) {
    for (const int number : {28, 30}) {
        for (const uint8_t state : {uint8_t(STATE_ENTRY_WAIT), uint8_t(57)}) {
            SCOPED_TRACE(testing::Message() << "request " << number << " state " << int(state));
            SetUp();
            mox_write8(F + OBJ_STATE, state);
            watch();
            EXPECT_TRUE(request(number, 0x05).returned());
            const std::vector<uint32_t> started = {OVERLAY, OVERLAY_STARTED}, not_started = {OVERLAY};
            EXPECT_EQ(overlay_effect(), state == 57 ? not_started : started);
            if (state != 57) {
                EXPECT_TRUE(overlay_from_entry(F, 0));
            }
            EXPECT_EQ(mox_read8(F + OBJ_STATE), 57u);
            EXPECT_EQ(mox_read32(F + OBJ_ANIM), e::ANIM_KNOCK_BACK);
            EXPECT_EQ(mox_read16(F + OBJ_VEL_X), 0x0180u);  // bit 6 clear, facing left
            EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 6u);
        }
    }
}

// In the alternate stage mode the entries through
// fighter_set_state_and_drop_stock and request 10 drop one unit of stock
// through the real stock drop; the others none.
TEST_F(EHitRequestsTest, TheDropEntriesSpendStockInTheAlternateStageMode) {
    struct row {
        int request;
        uint8_t vitality;
        bool spends;
    };
    const row rows[] = {{6, VITALITY, true},  {10, VITALITY, true}, {12, VITALITY, true}, {14, VITALITY, true},
                        {15, VITALITY, true}, {16, VITALITY, true}, {28, VITALITY, true}, {32, VITALITY, true},
                        {1, 0, true},         {7, VITALITY, false}, {18, VITALITY, false}, {19, VITALITY, false},
                        {26, VITALITY, false}, {27, VITALITY, false}};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "request " << c.request);
        SetUp();
        mox_write8(ALTERNATE_STAGE_MODE, 1);
        EXPECT_TRUE(request(c.request, 0x05, DAMAGE, c.vitality).returned());
        EXPECT_EQ(mox_read8(PLAYER + PLAYER_SPECIAL_STOCK), c.spends ? STOCK - 1u : STOCK);
    }
}

// Each entry changes only the registers it is given to.
TEST_F(EHitRequestsTest, TheEntriesChangeOnlyTheirRegisters) {
    struct row {
        v60_code code;
        uint8_t damage;
        registers changed;
    };
    const row rows[] = {
        {sub_10F796, DAMAGE, {0, 1, 7, 10}},
        {sub_10F7B7, DAMAGE, {0, 1, 6, 7, 10}},
        {sub_10F801, DAMAGE, {0, 1, 7, 10}},
        {sub_10F839, DAMAGE, {0, 1, 7, 10}},
        {sub_10F8A5, DAMAGE, {0, 1, 7, 10}},
        {sub_10FA5E, DAMAGE, {0, 1, 3, 10}},
        {sub_10FA5E, 12, {0, 1, 2, 3, 10}},
        {sub_10FAAC, DAMAGE, {0, 1, 2, 3, 10, 15}},
        {sub_10FB35, DAMAGE, {2, 3}},
        {sub_10FB61, DAMAGE, {0, 1, 2, 10}},
        {sub_10FBF4, DAMAGE, {0}},
        {sub_10FC01, DAMAGE, {0, 1, 2, 10}},
        {sub_10FC2A, DAMAGE, {0, 1, 2, 3, 6, 7, 10, 19}},
        {sub_10FC3E, DAMAGE, {0, 1, 2, 10}},
        {sub_10FC47, DAMAGE, {0, 2, 10}},
        {sub_10FCAB, DAMAGE, {0, 1, 10}},
        {sub_10FEB0, DAMAGE, {0, 2, 15}},
        {sub_10FEC4, DAMAGE, {0, 1, 2, 10, 15}},
        {sub_10FEDA, DAMAGE, {0, 1, 2, 10, 15}},
        {sub_10FF1F, DAMAGE, {0, 1, 2, 10}},
    };
    for (const row &c : rows) {
        SetUp();
        mox_write8(F + OBJ_ACTION, ARGUMENT);
        request_registers(ARGUMENT, c.damage, VITALITY);
        v60_set8(cpu.r[1], 47);
        cpu.r[10] = e::ANIM_HIT_45;
        const auto run = call(c.code);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(run.stack_change, 0);
        EXPECT_EQ(changed_registers(), c.changed);
    }
}

// The knock-down tests the facing on the long at +62 and clears contact bit
// 0 on the long at +102 (unaligned, so the full decoder sees them; the
// aligned long at +112 does not reach it).
TEST_F(EHitRequestsTest, TheKnockDownTestsAndClearsBitsOnLongs) {
    mox_write8(F + OBJ_ACTION, ARGUMENT);
    request_registers(ARGUMENT, DAMAGE, VITALITY);
    EXPECT_TRUE(at(slot_of_request(14)).returned());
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

}  // namespace
