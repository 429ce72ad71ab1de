// Fighter module C's hit requests of the second group, each routine called
// as the update calls a request's slot, from one snapshot (argument 0x45
// with bit 6 set, damage 9 from actor slot 8, orient 0x09): the work RAM
// each writes; the turn bit; requests 14, 17 and 29 in state 67; the
// overlay effect of requests 28 and 30; the thrower's order; the special
// stock that only the drop entries cost; the registers they change.
#include <gtest/gtest.h>

#include "game/fighters/tests/c_hit_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_109C5B);
V60_EXTERN(sub_109CC0);
V60_EXTERN(sub_109CD2);
V60_EXTERN(sub_109CE8);
V60_EXTERN(sub_109CF5);
V60_EXTERN(sub_109D1E);
V60_EXTERN(sub_109D32);
V60_EXTERN(sub_109D49);
V60_EXTERN(sub_109E0B);
V60_EXTERN(sub_109FE9);
V60_EXTERN(sub_109FF9);
V60_EXTERN(sub_10A00A);
V60_EXTERN(sub_10A019);
V60_EXTERN(sub_10A02D);
V60_EXTERN(sub_10A043);
V60_EXTERN(sub_10A088);

namespace {

using namespace fighters_c_test;
using namespace fighters_test::hits;
using guest_test::registers;
namespace c = fighters::c;

constexpr uint8_t REVERSED = ORIENT ^ 8;

class CHitsBTest : public CHitTest {
  protected:
    void SetUp() override {
        CHitTest::SetUp();
        mox_write8(F + OBJ_ACTION, ARGUMENT);
        mox_write8(F + OBJ_DAMAGE, DAMAGE);
    }
    // The routine called with the update's registers for the argument.
    using CHitTest::request;
    guest_test::call_result request(v60_code routine, uint8_t argument = ARGUMENT) {
        request_registers(argument, DAMAGE, VITALITY - DAMAGE);
        return call(routine);
    }
};

const std::vector<ram_write> STOPPED = {{F + OBJ_VEL_X, 4, 0}, {F + OBJ_VEL_DEPTH, 4, 0}};

// The knock-up: turned by the stored action's bit 6, 384 away from the
// final facing (bit 3 clear after the turn: -384).
std::vector<ram_write> knock_up(uint8_t state) {
    return std::vector<ram_write>{out(4)} + knock_down(state, 0xFE80, REVERSED, c::ANIM_KNOCK_UP);
}

struct row {
    const char *name;
    v60_code routine;
    std::vector<ram_write> writes;
    std::vector<int> requests;  // the requests whose slot leads to the routine
    uint8_t state;
};

std::vector<row> rows() {
    const std::vector<ram_write> on_the_attacker = {{F + OBJ_X_INT, 2, ATTACKER_SAVED_X},
                                                    {F + OBJ_PREV_X, 2, ATTACKER_SAVED_X},
                                                    {F + OBJ_SAVED_X, 2, ATTACKER_SAVED_X},
                                                    {F + OBJ_DEPTH_INT, 2, ATTACKER_SAVED_DEPTH},
                                                    {F + OBJ_PREV_DEPTH, 2, ATTACKER_SAVED_DEPTH},
                                                    {F + OBJ_SAVED_DEPTH, 2, ATTACKER_SAVED_DEPTH},
                                                    {F + OBJ_HEIGHT_INT, 2, ATTACKER_GROUND},
                                                    {F + OBJ_PREV_HEIGHT, 2, ATTACKER_GROUND},
                                                    {F + OBJ_SAVED_HEIGHT, 2, ATTACKER_GROUND},
                                                    {F + OBJ_GROUND, 2, ATTACKER_GROUND},
                                                    {F + OBJ_ORIENT, 1, 0x08}};
    return {
        {"10",
         sub_109C5B,
         std::vector<ram_write>{out(4), {F + OBJ_ORIENT, 1, REVERSED}} + still(40, c::ANIM_HIT_40, 3),
         {10},
         40},
        {"12",
         sub_109CD2,
         std::vector<ram_write>{out(8), {F + OBJ_SHAKE_TIMER, 1, 16}, {F + OBJ_ORIENT, 1, REVERSED}} + STOPPED +
             drop(42, c::ANIM_COLLAPSE),
         {12},
         42},
        {"14", sub_109D32, knock_up(44), {14, 17, 29}, 44},
        {"15",
         sub_109CC0,
         std::vector<ram_write>{out(4), {F + OBJ_ORIENT, 1, REVERSED}} + STOPPED + drop(45, c::ANIM_SLIDE),
         {15},
         45},
        {"16",
         sub_109E0B,
         std::vector<ram_write>{out(8), {F + OBJ_SHAKE_TIMER, 1, 32}} + STOPPED + drop(53, c::ANIM_COLLAPSE),
         {16},
         53},
        {"18",
         sub_109CF5,
         std::vector<ram_write>{{F + STATE_PARAM, 1, 62}, {F + OBJ_ACTION, 1, 0}} + still(52, c::ANIM_STUNNED, 16),
         {18},
         52},
        // The attacker in slot 8 lies above the fighter: each throw's first
        // frame one shorter, but 23's.
        {"19", sub_109FE9, still(46, c::ANIM_THROWN_46, 6), {19}, 46},
        {"20", sub_109FF9, still(47, c::ANIM_THROWN_47, 16), {20}, 47},
        {"21", sub_10A02D, on_the_attacker + still(48, c::ANIM_THROWN_48, 5), {21}, 48},
        {"22",
         sub_10A043,
         std::vector<ram_write>{{F + OBJ_X_INT, 2, ATTACKER_SAVED_X},
                                {F + OBJ_DEPTH_INT, 2, ATTACKER_SAVED_DEPTH},
                                {F + OBJ_HEIGHT_INT, 2, ATTACKER_SAVED_HEIGHT}} +
             still(49, c::ANIM_THROWN_49, 1),
         {22},
         49},
        {"23", sub_10A088, still(50, c::ANIM_THROWN_50, 8), {23}, 50},
        {"24", sub_10A00A, still(51, c::ANIM_THROWN_51, 16), {24}, 51},
        {"28", sub_109D1E, knock_up(57), {28, 30}, 57},
    };
}

// Each request posted into the snapshot and taken by fighter_update: the
// work RAM by the state jump (the aliases alike), the request's slot
// reached and the new state's slot jumped to, the stack balanced.
TEST_F(CHitsBTest, EachRequestThroughTheUpdate) {
    for (const row &r : rows()) {
        for (int number : r.requests) {
            SCOPED_TRACE(testing::Message() << "request " << number);
            SetUp();
            post(uint8_t(number), ARGUMENT, DAMAGE);
            take();
            ASSERT_TRUE(stopped());
            EXPECT_EQ(at_stop_registers()[31], C_SENTINEL_STACK);
            EXPECT_EQ(without_overlay(at_stop_changes()), without_overlay(expected(taken() + r.writes)));
            EXPECT_TRUE(ticked(c_request_slot(number)));
            EXPECT_EQ(after_state_jump(), c_state_slot(r.state));
        }
    }
}

// Request -2 selects state 69's slot: in state 27 at frame 1 to 11 the
// knock-up into state 68 at that frame, else from frame 0; the update then
// runs state 68's handler in the same frame.
TEST_F(CHitsBTest, RequestMinus2KnocksUpIntoState68) {
    struct at_frame {
        uint8_t state, index, into;
    };
    const at_frame frames[] = {{27, 5, 5}, {27, 1, 1}, {27, 11, 11}, {27, 0, 0}, {27, 12, 0}, {44, 5, 0}};
    for (const at_frame &f : frames) {
        SCOPED_TRACE(testing::Message() << "state " << int(f.state) << " frame " << int(f.index));
        SetUp();
        pose(f.state, c::ANIM_GET_UP, f.index, 3);
        post(0xFE, 0x05, 0);
        take();
        ASSERT_TRUE(stopped());
        EXPECT_TRUE(ticked(c_request_slot(-2)));
        EXPECT_EQ(after_state_jump(), c_state_slot(68));
        EXPECT_EQ(fighter_at_stop(OBJ_STATE, 1), 68u);
        EXPECT_EQ(fighter_at_stop(OBJ_ANIM, 4), c::ANIM_KNOCK_UP_OWN);
        EXPECT_EQ(fighter_at_stop(OBJ_FRAME_INDEX, 1), f.into);
        EXPECT_EQ(fighter_at_stop(OBJ_FRAME_TIMER, 1), 1u);
        EXPECT_EQ(fighter_at_stop(OBJ_VEL_HEIGHT, 2), 0xFC00u);
        EXPECT_EQ(fighter_at_stop(OBJ_CLASS, 1), 0xFFu);
    }
}

TEST_F(CHitsBTest, EachRequestFromOneSnapshot) {
    for (const row &r : rows()) {
        SCOPED_TRACE(r.name);
        SetUp();
        const guest_test::call_result run = request(r.routine);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(without_overlay(ram_changes()), without_overlay(expected(r.writes)));
    }
}

// Bit 6 of the argument turns 10, 12 and 15 when set, 22 when clear; 16,
// 18-21, 23 and 24 never (21 takes the attacker's orient byte).
TEST_F(CHitsBTest, TheTurnBit) {
    struct turn {
        const char *name;
        v60_code routine;
        uint8_t with_bit, without_bit;
    };
    const turn turns[] = {
        {"10", sub_109C5B, REVERSED, ORIENT}, {"12", sub_109CD2, REVERSED, ORIENT},
        {"15", sub_109CC0, REVERSED, ORIENT}, {"22", sub_10A043, ORIENT, REVERSED},
        {"16", sub_109E0B, ORIENT, ORIENT},   {"18", sub_109CF5, ORIENT, ORIENT},
        {"19", sub_109FE9, ORIENT, ORIENT},   {"20", sub_109FF9, ORIENT, ORIENT},
        {"21", sub_10A02D, 0x08, 0x08},       {"23", sub_10A088, ORIENT, ORIENT},
        {"24", sub_10A00A, ORIENT, ORIENT},   {"0x109CE8", sub_109CE8, REVERSED, ORIENT},
    };
    for (const turn &t : turns) {
        for (bool bit : {true, false}) {
            SCOPED_TRACE(testing::Message() << t.name << (bit ? " bit 6 set" : " bit 6 clear"));
            SetUp();
            request(t.routine, bit ? ARGUMENT : ARGUMENT & ~0x40);
            EXPECT_EQ(mox_read8(F + OBJ_ORIENT), bit ? t.with_bit : t.without_bit);
        }
    }
}

// The knock-up reads the turn bit from the stored action, not from r7:
// with +112's bit 6 clear it keeps the facing and flies at +384 facing left
// (bit 3 set), -384 facing right.
TEST_F(CHitsBTest, TheKnockUpFliesAwayFromTheFinalFacing) {
    for (uint8_t orient : {uint8_t(0x09), uint8_t(0x01)}) {
        for (uint8_t action : {uint8_t(0x05), uint8_t(0x45)}) {
            SCOPED_TRACE(testing::Message() << "orient " << int(orient) << " action " << int(action));
            SetUp();
            mox_write8(F + OBJ_ORIENT, orient);
            mox_write8(F + OBJ_ACTION, action);
            request(sub_109D32, 0x05);
            const uint8_t final_orient = (action & 0x40) ? orient ^ 8 : orient;
            EXPECT_EQ(mox_read8(F + OBJ_ORIENT), final_orient);
            const uint16_t speed = (final_orient & 8) ? 0x0180 : 0xFE80;
            EXPECT_EQ(mox_read16(F + OBJ_VEL_X), speed);
            EXPECT_EQ(mox_read16(F + OBJ_TARGET_VEL_X), speed);
            EXPECT_EQ(mox_read16(F + OBJ_VEL_HEIGHT), 0xFC00);
            EXPECT_EQ(mox_read8(F + OBJ_CONTACT), 0);
            EXPECT_EQ(mox_read8(F + OBJ_ACTION), 0);
        }
    }
}

// In state 67 requests 14, 17 and 29 lead to state 68 with its own script
// at the frame index the fighter had; in any other state to 44 at frame 0.
TEST_F(CHitsBTest, FromState67IntoState68AtItsFrame) {
    for (uint8_t state : {uint8_t(67), uint8_t(66), uint8_t(68)}) {
        SCOPED_TRACE(testing::Message() << "state " << int(state));
        SetUp();
        mox_write8(F + OBJ_STATE, state);
        mox_write8(F + OBJ_FRAME_INDEX, 7);
        EXPECT_TRUE(request(sub_109D32).returned());
        const bool own = state == 67;
        EXPECT_EQ(mox_read8(F + OBJ_STATE), own ? 68 : 44);
        EXPECT_EQ(mox_read32(F + OBJ_ANIM), own ? c::ANIM_KNOCK_UP_OWN : c::ANIM_KNOCK_UP);
        EXPECT_EQ(mox_read8(F + OBJ_FRAME_INDEX), own ? 7 : 0);
        EXPECT_EQ(mox_read8(F + OBJ_FRAME_TIMER), 1);
        EXPECT_EQ(mox_read8(F + OBJ_CLASS), 0xFF);
        EXPECT_EQ(mox_read16(F + OBJ_VEL_HEIGHT), 0xFC00);
    }
}

// Requests 28 and 30 ask for the overlay effect with r7 = 1 before the
// knock-up; already in state 57 the effect is not started again, and the
// knock-up restarts all the same.
TEST_F(CHitsBTest, TheOverlayEffectOfEntryOne) {
    for (uint8_t state : {uint8_t(44), uint8_t(57)}) {
        SCOPED_TRACE(testing::Message() << "state " << int(state));
        SetUp();
        mox_write8(F + OBJ_STATE, state);
        mox_write8(F + OBJ_FRAME_INDEX, 2);
        watch();
        EXPECT_TRUE(request(sub_109D1E).returned());
        EXPECT_EQ(overlay_effect(),
                  state == 57 ? std::vector<uint32_t>{OVERLAY} : (std::vector<uint32_t>{OVERLAY, OVERLAY_STARTED}));
        if (state != 57) {
            EXPECT_TRUE(overlay_from_entry(1));
        }
        EXPECT_EQ(mox_read8(F + OBJ_STATE), 57);
        EXPECT_EQ(mox_read8(F + OBJ_FRAME_INDEX), 0);
        EXPECT_EQ(mox_read16(F + OBJ_VEL_HEIGHT), 0xFC00);
        EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 4);
    }
}

// The thrown requests' first frame is one shorter only when the fighter's
// record lies below the thrower's: the thrower in slot 8 (above), the
// fighter itself (equal), slot 1 with the fighter moved to slot 2 (below).
TEST_F(CHitsBTest, TheThrowerOrderStep) {
    struct throw_row {
        const char *name;
        v60_code routine;
        uint8_t timer;
    };
    const throw_row throws[] = {{"19", sub_109FE9, 7}, {"20", sub_109FF9, 17}, {"21", sub_10A02D, 6},
                                {"22", sub_10A043, 2}, {"24", sub_10A00A, 17}, {"23", sub_10A088, 8}};
    for (const throw_row &t : throws) {
        for (uint8_t other : {uint8_t(8), uint8_t(0)}) {
            SCOPED_TRACE(testing::Message() << t.name << " thrower slot " << int(other));
            SetUp();
            mox_write8(F + OBJ_OTHER_SLOT, other);
            request(t.routine);
            const bool below = other == 8 && t.timer != 8;
            EXPECT_EQ(mox_read8(F + OBJ_FRAME_TIMER), below ? t.timer - 1 : t.timer);
        }
    }
    // A fighter in slot 2 thrown by slot 1: its record lies above.
    SetUp();
    const uint32_t moved = OBJECT_SLOTS + 2 * OBJECT_SLOT_SIZE;
    for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k++) mox_write8(moved + k, mox_read8(F + k));
    mox_write8(moved + OBJ_OTHER_SLOT, 1);
    attacker_at(OBJECT_SLOTS + OBJECT_SLOT_SIZE);
    request_registers(ARGUMENT, DAMAGE, VITALITY - DAMAGE);
    cpu.r[20] = moved;
    call(sub_109FE9);
    EXPECT_EQ(mox_read8(moved + OBJ_FRAME_TIMER), 7);
    EXPECT_EQ(cpu.r[15], OBJECT_SLOTS + OBJECT_SLOT_SIZE);
}

// In the alternate stage mode with stock left, the requests that end in the
// stock drop (10, 12, 14-17, 28-30) cost one item, the others none.
TEST_F(CHitsBTest, OnlyTheDropEntriesCostStock) {
    struct stock_row {
        const char *name;
        v60_code routine;
        bool drops;
    };
    const stock_row stock_rows[] = {
        {"10", sub_109C5B, true},  {"12", sub_109CD2, true},  {"14", sub_109D32, true},  {"15", sub_109CC0, true},
        {"16", sub_109E0B, true},  {"28", sub_109D1E, true},  {"18", sub_109CF5, false}, {"19", sub_109FE9, false},
        {"20", sub_109FF9, false}, {"21", sub_10A02D, false}, {"22", sub_10A043, false}, {"23", sub_10A088, false},
        {"24", sub_10A00A, false},
    };
    for (const stock_row &s : stock_rows) {
        for (uint8_t mode : {uint8_t(1), uint8_t(0)}) {
            SCOPED_TRACE(testing::Message() << s.name << " alternate mode " << int(mode));
            SetUp();
            mox_write8(ALTERNATE_STAGE_MODE, mode);
            request(s.routine);
            EXPECT_EQ(mox_read8(PLAYER + PLAYER_SPECIAL_STOCK), s.drops && mode ? 2 : 3);
        }
    }
}

// The registers each routine may change: the setter's inputs and r0, the
// thrower in r15; the knock-up r0's low byte from the caller.
TEST_F(CHitsBTest, TheRegistersTheyChange) {
    struct reg_row {
        const char *name;
        v60_code routine;
        registers changed;
    };
    const reg_row reg_rows[] = {
        {"18", sub_109CF5, {0, 1, 2, 10}},     {"23", sub_10A088, {0, 1, 2, 10}},
        {"19", sub_109FE9, {0, 1, 2, 10, 15}}, {"thrower step", sub_10A019, {0, 2, 15}},
        {"21", sub_10A02D, {0, 1, 2, 10, 15}}, {"22", sub_10A043, {0, 1, 2, 10, 15}},
    };
    for (const reg_row &r : reg_rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        request(r.routine);
        EXPECT_EQ(changed_registers(), r.changed);
    }
    // The knock-up keeps r0 (the frame index), r1 and r10 as given; with
    // no stock to drop it changes r2 alone.
    SetUp();
    request_registers(ARGUMENT, DAMAGE, VITALITY - DAMAGE);
    cpu.r[0] = 0x12345603;
    cpu.r[1] = 0x2C;
    cpu.r[10] = c::ANIM_KNOCK_UP;
    EXPECT_TRUE(call(sub_109D49).returned());
    EXPECT_EQ(changed_registers(), (registers{2}));
    EXPECT_EQ(cpu.r[0], 0x12345603u);
    EXPECT_EQ(mox_read8(F + OBJ_FRAME_INDEX), 3);
    EXPECT_EQ(mox_read8(F + OBJ_STATE), 0x2C);
}

}  // namespace
