// Fighter module E's move starts and attack states through the move start
// table's slots and the state slots, over the real frame's end: each
// starter's sound, hit sound, shake, state and script with the fields it
// clears; the combo's toggle between its second and third swing and the
// choosers of requests 42 and 45 by the state they are posted in; the
// windows of states 21/23, 14 and 19, the end test of the others and state
// 16's sound.
#include <gtest/gtest.h>

#include "game/fighters/tests/e_handler_test.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10E6B3);

namespace {

using namespace fighters_e_test;

constexpr uint32_t STAND_JUMP_ENTRY = 0x10EBA4;

class MovesTest : public EHandlerTest {
  protected:
    // The code at a slot, called as the move start branch or the state jump
    // reach it, with work RAM kept for the changes.
    guest_test::call_result slot(uint32_t address) { return call(v60_find_code(address)); }
    // Fields a move start stores, at values it never stores.
    static void dirty() {
        mox_write16(FIGHTER + OBJ_FLAGS, 0xC300);
        mox_write8(FIGHTER + OBJ_CLASS, 0x33);
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 5);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x01230456);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x00780089);
        mox_write8(FIGHTER + OBJ_HIT_SOUND, 0x11);
        mox_write8(FIGHTER + HIT_SHAKE, 0x22);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 3);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 7);
    }
};

// Each move start reached by the move start branch (no return address of
// its own): the frame's end is the first thing after it; the work RAM it
// changed by then is exactly its own stores and its sound.
TEST_F(MovesTest, EachStarterStoresItsMoveAndEndsTheFrame) {
    struct row {
        int entry;  // of the move start table
        uint8_t state_before, toggle_before;
        uint8_t sound, hit_sound, shake, state;
        uint32_t anim;
        uint8_t index, klass, toggle;
    };
    const row rows[] = {
        {-3, 0, 0x81, 222, 198, 8, 10, e::ANIM_COMBO, 0, 0, 0},            // request 42 elsewhere: fresh
        {-3, 11, 0x00, 222, 198, 8, 10, e::ANIM_COMBO_SECOND, 0, 0, 1},    // 42 in 11: the toggle step
        {-3, 10, 0x00, 222, 198, 8, 12, e::ANIM_COMBO_THIRD, 0, 0, 0},     // 42 in 10: state 12, toggle kept
        {0, 10, 0x80, 222, 198, 8, 10, e::ANIM_COMBO_SECOND, 0, 0, 0x81},  // 45 in 10: toggle bit 0 alone flipped
        {0, 11, 0x01, 222, 198, 8, 12, e::ANIM_COMBO_THIRD, 0, 0, 0},      // 45 in 11, toggle set: state 12
        {0, 12, 0x81, 222, 198, 8, 10, e::ANIM_COMBO, 0, 0, 0},            // 45 elsewhere: fresh, byte 0
        {1, 0, 0x00, 222, 198, 8, 10, e::ANIM_COMBO_SECOND, 0, 0, 1},
        {1, 0, 0x01, 222, 198, 8, 12, e::ANIM_COMBO_THIRD, 0, 0, 0},
        {2, 0, 0x00, 190, 193, 8, 14, e::ANIM_ATTACK_14, 0, 0, 0},
        {3, 0, 0x00, 208, 178, 8, 15, e::ANIM_ATTACK_15, 0, 0, 0},
        {4, 0, 0x00, 190, 178, 144, 16, e::ANIM_ATTACK_16, 0, 0, 0},
        {5, 0, 0x00, 208, 198, 144, 17, e::ANIM_ATTACK_17, 0, 0, 0},
        {6, 0, 0x00, 236, 193, 144, 18, e::ANIM_ATTACK_18, 0, 0, 0},
        {7, 0, 0x00, 208, 163, 8, 19, e::ANIM_ATTACK_19, 0, 0, 0},
        {8, 0, 0x00, 208, 163, 8, 20, e::ANIM_ATTACK_20, 0, 0, 0},
        {9, 0, 0x00, 236, 0x11, 0x22, 21, e::ANIM_ATTACK_21, 1, 0x80, 0},  // 54: hit sound and shake kept
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "entry " << c.entry << " in state " << int(c.state_before));
        SetUp();
        dirty();
        mox_write8(FIGHTER + OBJ_STATE, c.state_before);
        mox_write8(FIGHTER + e::COMBO_TOGGLE, c.toggle_before);
        frame_registers();
        watch(E_END_FRAME);
        const auto run = slot(e::MOVE_START + 3 * c.entry);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_registers()[31], guest_test::MAIN_STACK_TOP - 4);  // the sentinel alone
        std::vector<ram_write> w = {
            {FIGHTER + OBJ_FLAGS, 2, 0x8300},
            {FIGHTER + OBJ_CLASS, 1, c.klass},
            {FIGHTER + OBJ_SHAKE_TIMER, 1, 0},
            {FIGHTER + OBJ_VEL_X, 4, 0},
            {FIGHTER + OBJ_VEL_DEPTH, 4, 0},
            {FIGHTER + OBJ_HIT_SOUND, 1, c.hit_sound},
            {FIGHTER + HIT_SHAKE, 1, c.shake},
            {FIGHTER + OBJ_FRAME_INDEX, 1, c.index},
            {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
            {FIGHTER + OBJ_STATE, 1, c.state},
            {FIGHTER + OBJ_ANIM, 4, c.anim},
            {FIGHTER + e::COMBO_TOGGLE, 1, c.toggle},
            {kernel::SOUND_RING_CODES, 1, c.sound},
            {SOUND_RING_WRITE, 1, 1},
        };
        EXPECT_EQ(at_stop_changes(), expected(w));
        if (c.entry != 9) {
            EXPECT_EQ(at_stop_registers()[1] & 0xFF, c.state);
        }
    }
}

// Two toggle steps after a fresh combo (move start entries 0, 1, 1): state
// 10 with the first swing, 10 with the second, then 12 with the third.
TEST_F(MovesTest, TheToggleAlternatesAfterAFreshCombo) {
    mox_write8(FIGHTER + e::COMBO_TOGGLE, 0x41);
    const std::pair<int, uint32_t> steps[] = {{0, e::ANIM_COMBO}, {1, e::ANIM_COMBO_SECOND}, {1, e::ANIM_COMBO_THIRD},
                                              {1, e::ANIM_COMBO_SECOND}};
    for (const auto &[entry, anim] : steps) {
        SCOPED_TRACE(entry);
        frame_registers();
        EXPECT_TRUE(slot(e::MOVE_START + 3 * entry).returned());
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), anim == e::ANIM_COMBO_THIRD ? 12u : 10u);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), anim);
    }
}

// Posted as a request, the move starts, its frame end returns into the
// update, and the new state's handler runs in the same frame: a second
// frame end with the swing's flags bit 8 cleared.
TEST_F(MovesTest, APostedMoveRunsItsStatesHandlerInTheSameFrame) {
    mox_write8(FIGHTER + OBJ_STATE, 10);
    post(42);
    update_registers();
    watch();
    EXPECT_TRUE(call(sub_10E6B3).returned());
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), 12u);
    EXPECT_EQ(count(E_END_FRAME), 2u);
    EXPECT_TRUE(ticked(0x1105DE));
    EXPECT_TRUE(ticked(0x1104B8));  // state 12's slot
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) & 0x0100, 0u);
}

// The windows and end tests of the attack states, a frame each through the
// state's slot (on the ground unless said): "end" the frame's end alone
// without the gate; "gate" the gate asked, nothing pressed acts; "select"
// the move selection (nothing in reach: a fresh combo, state 10); "jump"
// state 24's entry; "buffer" flags bit 14 set for the end test; "stand".
TEST_F(MovesTest, TheWindowsOpenFromTheirFirstFrame) {
    enum outcome { END, GATE, SELECT, BOTH, JUMP, BUFFER, BUFFER_JUMP, STAND };
    struct row {
        uint8_t state, index, timer, pressed;
        bool air, buffered;
        outcome result;
        uint16_t cleared;  // the flags bit the handler clears
    };
    const row rows[] = {
        {21, 6, 3, E_BUTTON_1, false, false, END, 0x200},
        {21, 7, 3, E_BUTTON_1, false, false, SELECT, 0x200},
        {23, 7, 3, E_BUTTON_1 | E_BUTTON_2, false, false, BOTH, 0x200},
        {21, 8, 3, E_BUTTON_2, false, false, JUMP, 0x200},
        {21, 8, 3, E_BUTTON_2, true, false, GATE, 0x200},
        {21, 0, 1, E_BUTTON_1, false, false, END, 0x200},
        {21, 0, 2, 0, false, false, STAND, 0x200},
        {21, 0, 3, E_BUTTON_1, false, false, SELECT, 0x200},
        {14, 5, 3, E_BUTTON_1, false, false, END, 0x100},
        {14, 6, 3, E_BUTTON_1, false, false, BUFFER, 0x100},
        {14, 6, 3, E_BUTTON_1 | E_BUTTON_2, false, false, BUFFER_JUMP, 0x100},
        {14, 0, 3, 0, false, true, GATE, 0x100},
        {14, 0, 2, 0, false, true, SELECT, 0x100},
        {14, 0, 2, 0, false, false, STAND, 0x100},
        {19, 4, 3, E_BUTTON_1, false, false, END, 0x100},
        {19, 5, 3, E_BUTTON_1, false, false, BUFFER, 0x100},
        {19, 5, 3, E_BUTTON_1 | E_BUTTON_2, true, false, BUFFER, 0x100},
        {19, 0, 2, 0, false, true, SELECT, 0x100},
        {10, 3, 3, E_BUTTON_1 | E_BUTTON_2, false, false, END, 0x100},
        {11, 0, 2, 0, false, false, STAND, 0x100},
        {12, 0, 1, 0, false, false, END, 0x100},
        {13, 0, 2, 0, false, false, STAND, 0x100},
        {15, 0, 3, E_BUTTON_1, false, false, END, 0x100},
        {20, 0, 2, 0, false, false, STAND, 0x100},
        {16, 0, 2, 0, false, false, STAND, 0x100},
        {16, 4, 3, E_BUTTON_1, false, false, END, 0x100},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " frame " << int(c.index) << " timer "
                                        << int(c.timer) << " pressed " << int(c.pressed) << (c.air ? " air" : ""));
        SetUp();
        pose(c.state, e::ANIM_ATTACK_14, c.index, c.timer, c.air ? 40 : 0);
        mox_write16(FIGHTER + OBJ_FLAGS, c.buffered ? 0xC300 : 0x8300);
        frame_registers();
        v60_set8(cpu.r[12], 0);
        v60_set8(cpu.r[13], c.pressed);
        watch(c.result == BUFFER_JUMP ? STAND_JUMP_ENTRY : E_END_FRAME);
        EXPECT_TRUE(slot(e::STATE_TABLE + 3 * c.state).returned());
        ASSERT_TRUE(stopped());
        const uint8_t state = uint8_t(f8(OBJ_STATE));
        const bool gate = ticked(E_GATE), selection = ticked(E_MOVE_SELECTION), stand = ticked(E_STAND_ENTRY);
        const bool buffered = (f16(OBJ_FLAGS) & 0x4000) != 0;
        switch (c.result) {
        case END:
            EXPECT_FALSE(gate);
            EXPECT_EQ(state, c.state);
            EXPECT_EQ(f16(OBJ_FLAGS) & c.cleared, 0u);
            EXPECT_EQ(buffered, c.buffered);
            break;
        case GATE:
            EXPECT_TRUE(gate);
            EXPECT_FALSE(selection);
            EXPECT_EQ(state, c.state);
            break;
        case SELECT:
            EXPECT_TRUE(selection);
            EXPECT_EQ(state, 10u);
            EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_COMBO);
            break;
        case BOTH:  // the move selection takes both buttons: the two-button attack
            EXPECT_TRUE(selection);
            EXPECT_FALSE(ticked(STAND_JUMP_ENTRY));
            EXPECT_EQ(state, 5u);
            break;
        case JUMP:
            EXPECT_TRUE(ticked(STAND_JUMP_ENTRY));
            EXPECT_EQ(state, 24u);
            EXPECT_FALSE(buffered);
            break;
        case BUFFER_JUMP:  // buffered at the jump's entry (whose handler goes on in the frame)
            EXPECT_TRUE(gate);
            EXPECT_TRUE(buffered);
            break;
        case BUFFER:
            EXPECT_TRUE(gate);
            EXPECT_EQ(state, c.state);
            EXPECT_TRUE(buffered);
            EXPECT_FALSE(selection);
            break;
        case STAND:
            EXPECT_TRUE(stand);
            EXPECT_FALSE(ticked_before(E_GATE, E_STAND_ENTRY));
            EXPECT_EQ(state, 0u);
            break;
        }
    }
}

// State 16 queues sound 208 on every game frame of its frame 8, and on no
// other frame.
TEST_F(MovesTest, State16SoundsOnEachFrameOfFrame8) {
    for (const auto &[index, timer, sounds_queued] :
         {std::tuple<uint8_t, uint8_t, unsigned>{8, 5, 1}, {8, 2, 1}, {7, 2, 0}, {9, 3, 0}}) {
        SCOPED_TRACE(int(index));
        SetUp();
        pose(16, e::ANIM_ATTACK_16, index, timer);
        frame_registers();
        watch(E_END_FRAME);
        EXPECT_TRUE(slot(e::STATE_TABLE + 3 * 16).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(sounds(), sounds_queued ? std::vector<unsigned>{208} : std::vector<unsigned>{});
        EXPECT_EQ(f8(OBJ_STATE), 16u);
    }
}

}  // namespace
