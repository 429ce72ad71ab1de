// Fighter module E's scripted and item states through their slots over the
// real frame's end and object engine: the walk to a target x (request 36,
// state 66), the pose of requests 38-40 (state 63), caught by request 41
// and the escape by mashing (state 64), and the item states -2 and -1.
#include <gtest/gtest.h>

#include "game/fighters/tests/e_handler_test.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10E6B3);

namespace {

using namespace fighters_e_test;

constexpr uint32_t FRAME_TAIL = 0x11030C, FIGHTER_WALK = 0x10E9C9, HOLDER_TASK = 0x106086, LAUNCH = 0x064EA0;

class ScriptedTest : public EHandlerTest {
  protected:
    guest_test::call_result slot(uint32_t address) { return call(v60_find_code(address)); }
    // A frame of a state's slot with these held and pressed bits, stopped
    // at stop.
    guest_test::call_result state_frame(uint8_t state, uint8_t held, uint8_t pressed, uint32_t stop = E_END_FRAME) {
        frame_registers();
        v60_set8(cpu.r[12], held);
        v60_set8(cpu.r[13], pressed);
        watch(stop);
        return slot(e::STATE_TABLE + 3 * int8_t(state));
    }
};

// Request 36 sets state 66 and returns; state 66 walks right (r12 = 4 into
// fighter_walk) while x is below the halfword at +152, then takes the stand
// entry with 120 untouchable frames, whose stand handler, given r12 = 4,
// starts the walk in the same frame.
TEST_F(ScriptedTest, State66WalksRightToItsTarget) {
    mox_write16(FIGHTER + OBJ_ACTION, 0x2424);
    frame_registers();
    EXPECT_TRUE(slot(0x1105CC).returned());
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), 66u);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_FRAME_TIMER), 1u);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_ACTION), 0u);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_ACCEL_X), 128u);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_ACCEL_DEPTH), 128u);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), ANIM_ENTRY);  // the script kept
    for (const auto &[target, walks] : {std::pair<uint16_t, bool>{X + 1, true}, {X, false}}) {
        SCOPED_TRACE(target);
        mox_write8(FIGHTER + OBJ_STATE, 66);
        mox_write16(FIGHTER + OBJ_HOME_X, target);
        mox_write8(FIGHTER + OBJ_UNTOUCHABLE, 0);
        EXPECT_TRUE(state_frame(66, E_LEFT | E_UP, 0).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(ticked(E_STAND_ENTRY), !walks);
        EXPECT_EQ(f16(OBJ_TARGET_VEL_X), e::WALK_SPEED_X);
        EXPECT_EQ(f8(OBJ_ORIENT) & 8, 0u);
        EXPECT_EQ(f8(OBJ_STATE), walks ? 66u : 1u);
        EXPECT_EQ(f8(OBJ_UNTOUCHABLE), walks ? 0u : 120u);
    }
}

// Requests 38-40: state 63 with its pose, facing by the slot. While the
// automatic walk runs the pose holds; then the closing script from frame 0
// (once: state_phase bit 0), at its end untouchable 60 and the stand.
TEST_F(ScriptedTest, State63HoldsWhileTheAutomaticWalkRunsThenCloses) {
    for (const uint32_t request_slot : {0x1105D2u, 0x1105D5u, 0x1105D8u}) {
        SetUp();
        frame_registers();
        EXPECT_TRUE(slot(request_slot).returned());
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), 63u);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), e::ANIM_POSE);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_ORIENT), 0u);
    }
    mox_write8(GAME_FLAGS, 0x80);
    pose(63, e::ANIM_POSE, 1, 3);
    EXPECT_TRUE(state_frame(63, 0, 0).returned());
    EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_POSE);
    EXPECT_EQ(f8(STATE_COUNTER), 0u);

    mox_write8(GAME_FLAGS, 0);
    EXPECT_TRUE(state_frame(63, 0, 0).returned());
    EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_POSE_CLOSE);
    EXPECT_EQ(f8(OBJ_FRAME_INDEX), 0u);
    EXPECT_EQ(f8(OBJ_FRAME_TIMER), 1u);
    EXPECT_EQ(f8(STATE_COUNTER), 1u);

    pose(63, e::ANIM_POSE_CLOSE, 0, 2);
    mox_write8(FIGHTER + OBJ_UNTOUCHABLE, 0);
    EXPECT_TRUE(state_frame(63, 0, 0).returned());
    EXPECT_EQ(f8(OBJ_STATE), 0u);
    EXPECT_EQ(f8(OBJ_UNTOUCHABLE), 60u);
}

// Request 41: the holding object in the small pool, the height 74 up, the
// first threshold's address in +152, +56-+59 cleared, class 0xFF, state 64
// with its script facing by the slot.
TEST_F(ScriptedTest, Request41CatchesTheFighter) {
    mox_write32(FIGHTER + OBJ_FRAME_TIMER, 0x07060504);
    frame_registers();
    EXPECT_TRUE(slot(0x1105DB).returned());
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), 64u);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), e::ANIM_CAUGHT);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_HEIGHT_INT), HEIGHT - 74);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_HOME_X), e::ESCAPE_THRESHOLDS);
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_FRAME_TIMER) & 0xFFFFFF00u, 0u);  // state_phase, state_arg, state_arg2 0
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), 1u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_CLASS), 0xFFu);
    EXPECT_EQ(mox_read32(SMALL_OBJECT_POOL + OBJ_HANDLER), HOLDER_TASK);
    EXPECT_EQ(mox_read32(SMALL_OBJECT_POOL + OBJ_OWNER), FIGHTER);
}

// State 64's mashes: button 4, or a held direction other than the one held
// before, counts one (both together one); a direction held on counts none.
// The first mash with no reaction running: the output 16, sound 234, the
// reaction's 15 frames (14 after this frame), the struggle script by the
// frame's parity at frame (random AND 3), the facing by a pressed
// horizontal bit; another mash while it runs counts without them.
TEST_F(ScriptedTest, State64CountsTheMashes) {
    struct row {
        uint8_t pressed, held, before, reaction;
        uint16_t frame;
        unsigned counted;
    };
    const row rows[] = {
        {E_BUTTON_1, 0, 0, 0, 0x10, 1},           {E_BUTTON_1 | E_LEFT, E_LEFT, E_RIGHT, 0, 0x11, 1},
        {0, E_UP, E_RIGHT, 0, 0x10, 1},           {0, E_RIGHT, E_RIGHT, 0, 0x10, 0},
        {0, 0, E_RIGHT, 0, 0x10, 0},              {E_BUTTON_1, 0, 0, 5, 0x10, 1},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "pressed " << int(c.pressed) << " held " << int(c.held) << " before "
                                        << int(c.before) << " reaction " << int(c.reaction));
        SetUp();
        pose(64, e::ANIM_CAUGHT, 0, 3, 74);
        mox_write32(FIGHTER + OBJ_HOME_X, e::ESCAPE_THRESHOLDS);
        mox_write8(FIGHTER + STATE_PARAM, c.reaction);
        mox_write8(FIGHTER + STATE_PARAM2, 1);
        mox_write8(FIGHTER + OBJ_ORIENT, 8);
        mox_write8(CONTROLS + CONTROLS_HELD_BEFORE, c.before);
        mox_write16(FRAME_COUNTER, c.frame);
        EXPECT_TRUE(state_frame(64, c.held, c.pressed, FRAME_TAIL).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(f8(STATE_PARAM2), 1 + c.counted);
        const bool reacts = c.counted && c.reaction == 0;
        EXPECT_EQ(sounds(), reacts ? std::vector<unsigned>{234} : std::vector<unsigned>{});
        EXPECT_EQ(f8(STATE_PARAM), reacts ? 14u : c.reaction ? c.reaction - 1u : 0u);
        if (reacts) {
            EXPECT_EQ(seen(PLAYER + PLAYER_OUTPUT_TIMER, 2), 16u);
            EXPECT_EQ(f32(OBJ_ANIM), (c.frame & 1) ? e::ANIM_STRUGGLE_ODD : e::ANIM_STRUGGLE);
            EXPECT_EQ(f8(OBJ_FRAME_INDEX), at_stop_registers()[1] & 3);
            EXPECT_EQ(f8(OBJ_ORIENT), (c.pressed & E_LEFT) ? 8u : c.pressed & 0x0C ? 0u : 8u);
        } else {
            EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_CAUGHT);
            EXPECT_EQ(seen(PLAYER + PLAYER_OUTPUT_TIMER, 2), OUTPUT_TIMER);
        }
    }
}

// The thresholds (3, 6, 10, 10 from 0x10E896): a count at a threshold
// starts the shake-off (9, counted down: the frame's end) and moves to the
// next; at a threshold the next one also reaches, the escape: untouchable
// 90, state 24 at frame 8 of the jump script with timer 255, count and
// class 0. The shake-off's last frame stops the height speed.
TEST_F(ScriptedTest, State64EscapesWhenTwoThresholdsPass) {
    struct row {
        uint8_t offset, count, phase;
        bool escapes;
        uint8_t offset_after, phase_after;
    };
    for (const row &c : {row{0, 2, 0, false, 0, 0}, row{0, 3, 0, false, 1, 8}, row{2, 10, 0, true, 2, 9},
                         row{1, 5, 1, false, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "threshold " << int(c.offset) << " count " << int(c.count));
        SetUp();
        pose(64, e::ANIM_CAUGHT, 1, 3, 74);
        mox_write32(FIGHTER + OBJ_HOME_X, e::ESCAPE_THRESHOLDS + c.offset);
        mox_write8(FIGHTER + STATE_PARAM2, c.count);
        mox_write8(FIGHTER + STATE_PARAM, 3);
        mox_write8(FIGHTER + STATE_COUNTER, c.phase);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0x0100);
        mox_write8(FIGHTER + OBJ_CLASS, 0xFF);
        const uint32_t stop = c.escapes || c.phase_after ? E_END_FRAME : FRAME_TAIL;
        EXPECT_TRUE(state_frame(64, 0, 0, stop).returned());
        ASSERT_TRUE(stopped());
        if (c.escapes) {
            EXPECT_EQ(f8(OBJ_STATE), 24u);
            EXPECT_EQ(f8(OBJ_UNTOUCHABLE), 90u);
            EXPECT_EQ(f8(OBJ_FRAME_INDEX), 8u);
            EXPECT_EQ(f8(OBJ_FRAME_TIMER), 255u);
            EXPECT_EQ(f32(OBJ_ANIM), e::ANIM_JUMP);
            EXPECT_EQ(f8(STATE_PARAM2), 0u);
            EXPECT_EQ(f8(OBJ_CLASS), 0u);
            continue;
        }
        EXPECT_EQ(f8(OBJ_STATE), 64u);
        EXPECT_EQ(f32(OBJ_HOME_X), e::ESCAPE_THRESHOLDS + c.offset_after);
        EXPECT_EQ(f8(STATE_COUNTER), c.phase_after);
        EXPECT_EQ(f16(OBJ_VEL_HEIGHT), c.phase == 1 ? 0u : 0x0100u);
    }
}

// The item states from an item's hold through the update (sound 230, state
// -2); button 4 launches the item's objects and takes the use script of its
// kind, counting the use; with the actor pool full the use is not counted;
// button 5 wins over button 4 and drops the item; at the end of a use,
// state -2 again while uses are left, a count of 0x80 (signed) is spent.
TEST_F(ScriptedTest, TheItemStatesUseAndDropTheItem) {
    for (uint8_t kind = 0; kind < 8; kind++) {
        SCOPED_TRACE(int(kind));
        SetUp();
        ASSERT_TRUE(item_takes_hold(uint8_t(kind << 4), 3));
        update_registers();
        EXPECT_TRUE(call(sub_10E6B3).returned());
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), e::STATE_ITEM);
        EXPECT_EQ(sounds().front(), 230u);
        pose(e::STATE_ITEM, e::ANIM_ITEM, 0, 4);
        EXPECT_TRUE(state_frame(e::STATE_ITEM, 0, E_BUTTON_1).returned());
        ASSERT_TRUE(stopped());
        EXPECT_TRUE(ticked(LAUNCH));
        EXPECT_EQ(f8(OBJ_STATE), 0xFFu);
        EXPECT_EQ(f32(OBJ_ANIM), mox_read32(e::ITEM_USE_ANIMS + 4 * kind));
        EXPECT_EQ(f8(OBJ_RAND_BYTE), 2u);
        EXPECT_EQ(f8(OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(f8(OBJ_FRAME_TIMER), 1u);
    }
    // The pool full.
    SetUp();
    ASSERT_TRUE(item_takes_hold(0x20, 3));
    for (unsigned k = 0; k < 48; k++) mox_write16(objects::ACTOR_POOL + OBJECT_SLOT_SIZE * 2 * k, 0x8000);
    pose(e::STATE_ITEM, e::ANIM_ITEM, 0, 4);
    mox_write8(FIGHTER + OBJ_CONTROL, 0xA0);
    EXPECT_TRUE(state_frame(e::STATE_ITEM, 0, E_BUTTON_1).returned());
    EXPECT_EQ(f8(OBJ_STATE), e::STATE_ITEM);
    EXPECT_EQ(f8(OBJ_RAND_BYTE), 3u);
    // Both buttons: dropped, nothing launched; button 1 then goes on to the
    // stand handler's move selection (a fresh combo).
    SetUp();
    ASSERT_TRUE(item_takes_hold(0x20, 3));
    pose(e::STATE_ITEM, e::ANIM_ITEM, 0, 4);
    mox_write8(FIGHTER + OBJ_CONTROL, 0xA0);
    EXPECT_TRUE(state_frame(e::STATE_ITEM, 0, E_BUTTON_1 | E_BUTTON_2).returned());
    EXPECT_FALSE(ticked(LAUNCH));
    EXPECT_TRUE(ticked(E_STAND_ENTRY));
    EXPECT_EQ(f8(OBJ_STATE), 10u);
    EXPECT_EQ(f8(OBJ_CONTROL), 0u);
    EXPECT_EQ(at_stop_registers()[13] & 0x20, 0u);  // the press used up
    // The use's end by the count left.
    for (const auto &[uses, again] : {std::pair<uint8_t, bool>{1, true}, {0, false}, {0x80, false}}) {
        SCOPED_TRACE(int(uses));
        SetUp();
        pose(0xFF, mox_read32(e::ITEM_USE_ANIMS), 0, 2);
        mox_write8(FIGHTER + OBJ_CONTROL, 0x80);
        mox_write8(FIGHTER + OBJ_RAND_BYTE, uses);
        EXPECT_TRUE(state_frame(0xFF, 0, 0).returned());
        EXPECT_EQ(f8(OBJ_STATE), again ? e::STATE_ITEM : 0u);
        EXPECT_EQ(f8(OBJ_CONTROL), again ? 0x80u : 0u);
    }
}

// A scene mode other than 0 and 3 drops the item in both states, before
// the special-move gate is asked.
TEST_F(ScriptedTest, ASceneModeOtherThan0Or3DropsTheItem) {
    for (const auto &[mode, drops] : {std::pair<uint8_t, bool>{0, false}, {3, false}, {1, true}, {5, true}}) {
        for (const uint8_t state : {e::STATE_ITEM, uint8_t(0xFF)}) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " state " << int(int8_t(state)));
            SetUp();
            mox_write8(objects::ACTOR_SCENE_MODE, mode);
            pose(state, e::ANIM_ITEM, 1, 4);
            mox_write8(FIGHTER + OBJ_CONTROL, 0x90);
            EXPECT_TRUE(state_frame(state, 0, 0).returned());
            EXPECT_EQ(f8(OBJ_STATE), drops ? 0u : state);
            // Dropped before the gate is asked; kept, the gate asked.
            EXPECT_EQ(drops ? ticked_before(E_GATE, E_STAND_ENTRY) : ticked(E_GATE), !drops);
            EXPECT_EQ(f8(OBJ_CONTROL), drops ? 0u : 0x90u);
        }
    }
}

}  // namespace
