// The attack states through their slots: for each handler group a table of
// (frame index, frame timer, newly pressed bits, ground, flags bit 14) to
// the routine the frame leaves for and the flags bits 8, 9 and 14 there;
// fighter_attack_end after states 12 and 13; state 5's end and its sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1073F4);
V60_EXTERN(sub_107403);
V60_EXTERN(sub_107406);
V60_EXTERN(sub_107409);
V60_EXTERN(sub_10740C);
V60_EXTERN(sub_10740F);
V60_EXTERN(sub_107412);
V60_EXTERN(sub_10741E);
V60_EXTERN(sub_107421);
V60_EXTERN(sub_107424);
V60_EXTERN(sub_10742A);

namespace {

using namespace fighters_test;

constexpr uint32_t END_FRAME = 0x106F8D, STAND = 0x105526, ATTACK_END = 0x10550A, MOVE = 0x105B12;
constexpr uint32_t JUMP = 0x105804, SPECIAL = 0x106310, STATE_3_CODE = 0x105F81, GATE = 0x1062C4;
constexpr uint8_t B4 = 0x10, B5 = 0x20, B6 = 0x40;

// A frame of a handler: the fighter's state, frame index and timer, the
// newly pressed bits, ground, flags bit 14; the routine the frame leaves for
// first and the flags halfword at its first instruction.
struct case_ {
    v60_code slot;
    uint8_t state, index, timer, pressed;
    bool ground, follow_up;
    uint32_t exit;
    uint16_t flags;
};

class AttackStatesTest : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        mox_write8(PLAYER + PLAYER_SPECIAL_COST, 0);  // the gate's yes charges nothing
        mox_write8(PLAYER + PLAYER_SPECIAL_STOCK, 1);
    }
    void frame(v60_code slot, uint8_t state, uint8_t index, uint8_t timer, uint8_t pressed, bool ground,
               bool follow_up, uint32_t stop, uint8_t held = 0) {
        mox_write8(FIGHTER + OBJ_STATE, state);
        mox_write32(FIGHTER + OBJ_ANIM, ANIM_MOVE_14);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, index);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, timer);
        mox_write8(FIGHTER + OBJ_CONTACT, ground ? 1 : 0);
        mox_write16(FIGHTER + OBJ_FLAGS, uint16_t(0x8300 | (follow_up ? 0x4000 : 0)));
        frame_registers();
        v60_set8(cpu.r[12], held);
        v60_set8(cpu.r[13], pressed);
        watch(stop);
        EXPECT_TRUE(call(slot).returned());
    }
    uint32_t at_stop(uint32_t address, unsigned width) const { return at_stop_value(address, width); }
    // The first of the exits the frame reached.
    uint32_t exit() const {
        const auto e = entered({END_FRAME, STAND, ATTACK_END, MOVE, JUMP, SPECIAL});
        return e.empty() ? 0 : e.front();
    }
    bool ticked_before_exit(uint32_t pc) const {
        const auto end = std::find(trace().begin(), trace().end(), exit());
        return std::find(trace().begin(), end, pc) != end;
    }
    void check(const case_ &c) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " frame " << int(c.index) << " timer "
                                        << int(c.timer) << " pressed " << std::hex << int(c.pressed) << " ground "
                                        << c.ground << " bit 14 " << c.follow_up);
        SetUp();
        frame(c.slot, c.state, c.index, c.timer, c.pressed, c.ground, c.follow_up, c.exit);
        EXPECT_EQ(exit(), c.exit);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop(FIGHTER + OBJ_FLAGS, 2), c.flags);
        // Button 5 in the air inside a window ends through the state-3 code.
        EXPECT_EQ(ticked_before_exit(STATE_3_CODE), c.exit == END_FRAME && c.flags == 0x8000 && c.state >= 14);
        // Nothing but the flags written before the exit.
        for (const change &x : at_stop_changes()) EXPECT_TRUE(x.address == FIGHTER || x.address == FIGHTER + 1);
    }
};

// States 14 (threshold 0xFF) and 19 (threshold 4): the window from the
// threshold and in the wrapped first frame; button 4 there only sets flags
// bit 14, which acts at the end with no press; both buttons set it and jump;
// button 5 in the air ends through the state-3 code; the gate first.
TEST_F(AttackStatesTest, States14And19BufferButton4ForTheirEnd) {
    const case_ cases[] = {
        {sub_10740F, 14, 3, 5, B4, true, false, END_FRAME, 0x8200},
        {sub_10740F, 14, 254, 5, B4, true, false, END_FRAME, 0x8200},
        {sub_10740F, 14, 255, 5, B4, true, false, END_FRAME, 0xC200},
        {sub_10741E, 19, 3, 5, B4, true, false, END_FRAME, 0x8200},
        {sub_10741E, 19, 4, 5, B4, true, false, END_FRAME, 0xC200},
        {sub_10741E, 19, 9, 5, 0, true, false, END_FRAME, 0x8200},
        {sub_10740F, 14, 0, 3, B4, true, false, END_FRAME, 0xC200},
        {sub_10741E, 19, 0, 3, B4, true, false, END_FRAME, 0xC200},
        {sub_10740F, 14, 0, 1, B4, true, false, END_FRAME, 0x8200},
        {sub_10740F, 14, 0, 2, 0, true, true, MOVE, 0xC200},
        {sub_10741E, 19, 0, 2, 0, true, true, MOVE, 0xC200},
        {sub_10740F, 14, 0, 2, B4, true, false, ATTACK_END, 0x8200},
        {sub_10741E, 19, 0, 2, 0, true, false, ATTACK_END, 0x8200},
        {sub_10741E, 19, 5, 5, B4 | B5, true, false, JUMP, 0xC200},
        {sub_10740F, 14, 0, 4, B5, true, false, JUMP, 0x8200},
        {sub_10741E, 19, 5, 5, B5, false, false, END_FRAME, 0x8000},
        {sub_10740F, 14, 0, 3, B6 | B4, true, false, SPECIAL, 0x8200},
    };
    for (const case_ &c : cases) check(c);
}

// State 15: only the wrapped first frame is a window, where button 4 starts
// the next move at once; the end test stands.
TEST_F(AttackStatesTest, State15CancelsOnlyInTheWrappedFirstFrame) {
    const case_ cases[] = {
        {sub_107412, 15, 1, 3, B4, true, false, END_FRAME, 0x8200},
        {sub_107412, 15, 9, 5, B4 | B5, true, false, END_FRAME, 0x8200},
        {sub_107412, 15, 0, 3, B4, true, false, MOVE, 0x8200},
        {sub_107412, 15, 0, 3, B5, true, false, JUMP, 0x8200},
        {sub_107412, 15, 0, 3, B5, false, false, END_FRAME, 0x8000},
        {sub_107412, 15, 0, 3, 0, true, false, END_FRAME, 0x8200},
        {sub_107412, 15, 0, 3, B6 | B4, true, false, SPECIAL, 0x8200},
        {sub_107412, 15, 0, 2, B4, true, false, STAND, 0x8200},
        {sub_107412, 15, 0, 1, B4, true, false, END_FRAME, 0x8200},
    };
    for (const case_ &c : cases) check(c);
}

// States 21 and 23: bit 9 cleared; the window from frame 8 and in the
// wrapped first frame starts the next move or jumps at once; button 5 in
// the air only ends the frame.
TEST_F(AttackStatesTest, States21And23CancelFromFrame8) {
    for (const auto &[slot, state] : {std::pair<v60_code, uint8_t>{sub_107424, 21}, std::pair<v60_code, uint8_t>{sub_10742A, 23}}) {
        const case_ cases[] = {
            {slot, state, 7, 5, B4, true, false, END_FRAME, 0x8100},
            {slot, state, 8, 5, B4, true, false, MOVE, 0x8100},
            {slot, state, 12, 5, B5, true, false, JUMP, 0x8100},
            {slot, state, 8, 5, B5, false, false, END_FRAME, 0x8100},
            {slot, state, 8, 5, 0, true, false, END_FRAME, 0x8100},
            {slot, state, 9, 5, B6, true, false, SPECIAL, 0x8100},
            {slot, state, 0, 3, B4, true, false, MOVE, 0x8100},
            {slot, state, 0, 2, B4, true, false, STAND, 0x8100},
            {slot, state, 0, 1, B4, true, false, END_FRAME, 0x8100},
        };
        for (const case_ &c : cases) check(c);
    }
}

// States 10, 11 and 20 (bit 8 cleared) and 12, 13 (bits 9 and 8): no
// window; fighter_attack_end at the end.
TEST_F(AttackStatesTest, States10To13And20EndInTheAttackEnd) {
    using slot_state = std::pair<v60_code, uint8_t>;
    for (const auto &[slot, state] : {slot_state{sub_107403, 10}, slot_state{sub_107406, 11}, slot_state{sub_107421, 20},
                                      slot_state{sub_107409, 12}, slot_state{sub_10740C, 13}}) {
        const uint16_t flags = state == 12 || state == 13 ? 0x8000 : 0x8200;
        const case_ cases[] = {
            {slot, state, 0, 2, B4, true, true, ATTACK_END, uint16_t(flags | 0x4000)},
            {slot, state, 1, 2, B4 | B5, true, false, END_FRAME, flags},
            {slot, state, 0, 3, B4 | B5 | B6, true, false, END_FRAME, flags},
            {slot, state, 0, 1, B4, true, false, END_FRAME, flags},
        };
        for (const case_ &c : cases) check(c);
    }
}

// fighter_attack_end: state 12 with button 4 held stands with the hold pose
// 0x10762A (kept by the stand handler while the button is held); state 13
// and state 12 without the button the plain stand script.
TEST_F(AttackStatesTest, TheAttackEndAfterState12WithButton4HeldKeepsTheHoldPose) {
    struct row {
        v60_code slot;
        uint8_t state, held;
        uint32_t anim;
    };
    for (const row &c : {row{sub_107409, 12, B4, ANIM_HOLD}, row{sub_107409, 12, 0, ANIM_STAND},
                         row{sub_10740C, 13, B4, ANIM_STAND}, row{sub_107403, 10, B4, ANIM_STAND}}) {
        SCOPED_TRACE(int(c.state));
        SetUp();
        frame(c.slot, c.state, 0, 2, 0, true, false, END_FRAME, c.held);
        ASSERT_TRUE(stopped());
        EXPECT_TRUE(ticked(ATTACK_END));
        EXPECT_EQ(at_stop(FIGHTER + OBJ_STATE, 1), STATE_STAND);
        EXPECT_EQ(at_stop(FIGHTER + OBJ_ANIM, 4), c.anim);
        EXPECT_EQ(at_stop(FIGHTER + OBJ_FRAME_INDEX, 1), 0u);
        EXPECT_EQ(at_stop(FIGHTER + OBJ_FRAME_TIMER, 2), 1u);
    }
    // A press in the attack end's frame starts the next move in it.
    SetUp();
    frame(sub_107403, 10, 0, 2, B4, true, false, END_FRAME);
    EXPECT_TRUE(ticked(MOVE));
}

// State 5: untouchable 0 and the stand at its end; sound 222 each time
// frame 11 comes down to timer 2, whatever script (the connected run attack
// runs this handler too).
TEST_F(AttackStatesTest, State5ClearsUntouchableAtItsEndAndSoundsAtFrame11) {
    struct row {
        uint32_t anim;
        uint8_t index, timer;
        uint32_t exit;
        bool sound;
    };
    const row rows[] = {
        {ANIM_TWO_BUTTON, 0, 2, STAND, false},    {ANIM_TWO_BUTTON, 11, 2, END_FRAME, true},
        {ANIM_TWO_BUTTON, 11, 3, END_FRAME, false}, {ANIM_TWO_BUTTON, 5, 2, END_FRAME, false},
        {ANIM_TWO_BUTTON, 0, 3, END_FRAME, false},  {ANIM_RECOVER, 11, 2, END_FRAME, true},
        {ANIM_RECOVER, 0, 2, STAND, false},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << int(c.index) << " timer " << int(c.timer));
        SetUp();
        mox_write8(FIGHTER + OBJ_UNTOUCHABLE, 0xF0);
        mox_write8(FIGHTER + OBJ_STATE, STATE_TWO_BUTTON);
        mox_write32(FIGHTER + OBJ_ANIM, c.anim);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, c.index);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, c.timer);
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
        frame_registers();
        v60_set8(cpu.r[13], 0);
        watch(c.exit);
        EXPECT_TRUE(call(sub_1073F4).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(exit(), c.exit);
        std::vector<ram_write> w = {{FIGHTER + OBJ_FLAGS, 2, 0x8200}};
        if (c.exit == STAND) w.push_back({FIGHTER + OBJ_UNTOUCHABLE, 1, 0});
        if (c.sound) {
            w.push_back({SOUND_RING + 2, 1, MOVE_SOUND});
            w.push_back({SOUND_RING_WRITE, 1, 1});
        }
        EXPECT_EQ(at_stop_changes(), expected(w));
    }
}

}  // namespace
