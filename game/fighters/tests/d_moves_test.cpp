// Fighter module D's move starts and attack states: each move start slot
// (move index 0x10D6E9 + 3 i) with its state, script, hit sound and hit
// stop; the combo chooser; fighter_start_move's fields; the attack states'
// windows and ends through their state slots; a move start posted as a
// request, which ends the frame inside the update's request call and again
// in the state dispatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/fighters/tests/d_starts_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10C3B0);
V60_EXTERN(sub_10C3B3);

namespace {

using namespace fighters_test;
using guest_test::registers;

constexpr uint32_t ENTER_STAND = 0x10BA8E, CHOOSE_MOVE = 0x10C0B8, JUMP_START = 0x10BDA2;
constexpr uint8_t BUTTON_4 = 0x10, BUTTON_5 = 0x20;

class DMovesTest : public DStartsTest {
  protected:
    void SetUp() override {
        DStartsTest::SetUp();
        mox_write8(FIGHTER + OBJ_STATE, STATE_STAND);
        mox_write8(FIGHTER + OBJ_CLASS, 0);
        mox_write8(FIGHTER + OBJ_HIT_SOUND, 0x11);
        mox_write8(FIGHTER + HIT_SHAKE, 0x22);
        mox_write16(FIGHTER + OBJ_FLAGS, 0xC300);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x01000100);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x00800080);
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 6);
    }
};

// Each move index's slot: the state, script, hit sound and hit stop; the
// starters queue 236 then 222, request 54 only 236 and starts at frame 1
// with class 0x80, keeping +27 and +124. Every start: frame timer 1, the
// shake and the x and depth speeds 0, flags bit 14 cleared.
TEST_F(DMovesTest, EachMoveIndexStartsItsMove) {
    struct row {
        int index;
        uint8_t state;
        uint32_t script;
        uint8_t hit_sound, hit_stop;
    };
    const row rows[] = {
        {-3, 10, d::ANIM_MOVE_10, 178, 8},  {0, 10, d::ANIM_MOVE_10, 178, 8},   {1, 12, d::ANIM_MOVE_12, 193, 8},
        {2, 14, d::ANIM_MOVE_14, 249, 8},   {3, 15, d::ANIM_MOVE_15, 249, 8},   {4, 16, d::ANIM_MOVE_16, 178, 136},
        {5, 17, d::ANIM_MOVE_17, 249, 136}, {6, 18, d::ANIM_MOVE_18, 198, 128}, {7, 19, d::ANIM_MOVE_19, 193, 8},
        {8, 20, d::ANIM_MOVE_20, 193, 8},   {9, 21, d::ANIM_MOVE_21, 0x11, 0x22},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "index " << c.index);
        SetUp();
        EXPECT_TRUE(slot(c.index).returned());
        ASSERT_TRUE(stopped());
        const bool request_54 = c.index == 9;
        EXPECT_EQ(at_end(OBJ_STATE, 1), c.state);
        EXPECT_EQ(at_end(OBJ_ANIM, 4), c.script);
        EXPECT_EQ(at_end(OBJ_HIT_SOUND, 1), c.hit_sound);
        EXPECT_EQ(at_end(HIT_SHAKE, 1), c.hit_stop);
        EXPECT_EQ(at_end(OBJ_FRAME_INDEX, 1), request_54 ? 1u : 0u);
        EXPECT_EQ(at_end(OBJ_CLASS, 1), request_54 ? 0x80u : 0u);
        EXPECT_EQ(at_end(OBJ_FRAME_TIMER, 1), 1u);
        EXPECT_EQ(at_end(OBJ_SHAKE_TIMER, 1), 0u);
        EXPECT_EQ(at_end(OBJ_VEL_X, 4), 0u);
        EXPECT_EQ(at_end(OBJ_VEL_DEPTH, 4), 0u);
        EXPECT_EQ(at_end(OBJ_FLAGS, 2), 0x8300u);
        EXPECT_EQ(sounds_at_stop(), (request_54 ? std::vector<unsigned>{236} : std::vector<unsigned>{236, 222}));
    }
}

// The combo chooser in states 10 and 11 starts state 12 (hit sound 193),
// in any other state state 10 (178).
TEST_F(DMovesTest, TheComboChooserFollowsState10WithState12) {
    for (const uint8_t state : {10, 11, 12, 0}) {
        SCOPED_TRACE(testing::Message() << "state " << int(state));
        SetUp();
        mox_write8(FIGHTER + OBJ_STATE, state);
        EXPECT_TRUE(slot(0).returned());
        const bool follows = state == 10 || state == 11;
        EXPECT_EQ(at_end(OBJ_STATE, 1), follows ? 12u : 10u);
        EXPECT_EQ(at_end(OBJ_HIT_SOUND, 1), follows ? 193u : 178u);
    }
}

// fighter_start_move from its two entries: the class from r0's low byte
// (0 through 0x10C3B0), frame timer 1 with +57 kept, frame index and shake
// 0, the x and depth speeds 0, state r1 and script r10, flags bit 14
// cleared, sound 222; the height speed kept; r0 = 222 at the frame's end.
TEST_F(DMovesTest, FighterStartMoveTakesClassStateAndScriptFromTheRegisters) {
    for (const bool with_class : {false, true}) {
        SCOPED_TRACE(with_class);
        SetUp();
        mox_write8(FIGHTER + STATE_COUNTER, 0x44);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0123);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 3);
        frame_registers();
        cpu.r[0] = 0x1234565A;
        v60_set8(cpu.r[1], 17);
        cpu.r[10] = 0x0D0100;
        watch(END_FRAME);
        EXPECT_TRUE(call(with_class ? sub_10C3B3 : sub_10C3B0).returned());
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_CLASS, 1, with_class ? 0x5Au : 0u},
                                               {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                               {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                               {FIGHTER + OBJ_SHAKE_TIMER, 1, 0},
                                               {FIGHTER + OBJ_VEL_X, 4, 0},
                                               {FIGHTER + OBJ_VEL_DEPTH, 4, 0},
                                               {FIGHTER + OBJ_STATE, 1, 17},
                                               {FIGHTER + OBJ_ANIM, 4, 0x0D0100},
                                               {FIGHTER + OBJ_FLAGS, 2, 0x8300},
                                               {kernel::SOUND_RING_CODES, 1, 222},
                                               {SOUND_RING_WRITE, 1, 1}}));
        EXPECT_EQ(at_stop_registers()[0], 222u);
        EXPECT_EQ(at_stop_changed_registers(), registers{0});
    }
}

// The attack states by frame, timer and presses: the windows from frame 5
// (14), 6 (19) and 7 (21, 23), also in the wrapped frame 0 with a timer
// above 2; button 4 queued in flags bit 14 (14, 19) or the move decision at
// once (21, 23); button 5 on the ground the jump, in the air nothing; at
// the end the queued press runs the move decision on this frame's presses,
// else the stand; states 10-13 only end. Flags bits 8 and 9 as each state
// clears them.
TEST_F(DMovesTest, TheWindowsAndEndsOfTheAttackStates) {
    struct row {
        uint8_t state, index, timer, pressed, contact;
        bool queued;
        uint32_t to;  // the frame's end or where the handler went
        uint16_t flags;
    };
    const row rows[] = {
        {14, 4, 3, BUTTON_4, 1, false, END_FRAME, 0x8200},   {14, 5, 3, BUTTON_4, 1, false, END_FRAME, 0xC200},
        {14, 0, 3, BUTTON_4, 1, false, END_FRAME, 0xC200},   {14, 0, 1, BUTTON_4, 1, false, END_FRAME, 0x8200},
        {14, 0, 2, 0, 1, true, CHOOSE_MOVE, 0xC200},         {14, 0, 2, BUTTON_4, 1, false, ENTER_STAND, 0x8200},
        {14, 6, 3, BUTTON_5, 1, false, JUMP_START, 0x8200},  {14, 6, 3, BUTTON_5, 0, false, END_FRAME, 0x8200},
        {19, 5, 3, BUTTON_4, 1, false, END_FRAME, 0x8200},   {19, 6, 3, BUTTON_4, 1, false, END_FRAME, 0xC200},
        {21, 6, 3, BUTTON_4, 1, false, END_FRAME, 0x8100},   {21, 7, 3, BUTTON_4, 1, false, CHOOSE_MOVE, 0x8100},
        {23, 0, 3, BUTTON_4, 1, false, CHOOSE_MOVE, 0x8100}, {21, 0, 2, BUTTON_4, 1, false, ENTER_STAND, 0x8100},
        {23, 8, 3, BUTTON_5, 1, false, JUMP_START, 0x8100},  {21, 8, 3, BUTTON_5, 0, false, END_FRAME, 0x8100},
        {10, 3, 3, BUTTON_4 | BUTTON_5, 1, false, END_FRAME, 0x8200},
        {11, 0, 2, 0, 1, false, ENTER_STAND, 0x8200},
        {12, 0, 3, BUTTON_4, 1, false, END_FRAME, 0x8000},
        {13, 0, 2, 0, 1, false, ENTER_STAND, 0x8000},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " index " << int(c.index) << " timer "
                                        << int(c.timer) << " pressed " << int(c.pressed) << " contact " << int(c.contact));
        SetUp();
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, c.index);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, c.timer);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write16(FIGHTER + OBJ_FLAGS, c.queued ? 0xC300 : 0x8300);
        EXPECT_TRUE(handler(c.state, 0, c.pressed, c.to).returned());
        ASSERT_TRUE(stopped());
        const std::vector<uint32_t> reached = entered({END_FRAME, ENTER_STAND, CHOOSE_MOVE, JUMP_START});
        ASSERT_FALSE(reached.empty());
        EXPECT_EQ(reached.front(), c.to);
        EXPECT_EQ(at_end(OBJ_FLAGS, 2), c.flags);
    }
}

// A move start posted as request 45: the combo chooser runs in the update's
// request call and ends the frame there; the update then dispatches state
// 10, whose handler ends the frame again; the stack comes back balanced.
TEST_F(DMovesTest, AMoveStartPostedAsARequestEndsTheFrameTwice) {
    post(45);
    EXPECT_TRUE(update().returned());
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), 10u);
    EXPECT_EQ(std::count(trace().begin(), trace().end(), END_FRAME), 2);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{236, 222}));
}

}  // namespace
