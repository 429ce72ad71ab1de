// The jump and the air attacks over the real object engine, on the
// synthetic jump script: a standing jump frame by frame, the take-off, the
// landing, the script's end and its ground step, air control, the choice
// of the air attack and the sounds of its double entry, the dive's hover,
// the drop attack with its trails, its ring of positions and its landing.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1052F3);
V60_EXTERN(sub_1057FC);
V60_EXTERN(sub_105804);
V60_EXTERN(sub_1058A6);
V60_EXTERN(sub_105A7D);
V60_EXTERN(sub_1073F7);
V60_EXTERN(sub_1073FA);
V60_EXTERN(sub_1073FD);
V60_EXTERN(sub_10742D);
V60_EXTERN(sub_107430);

namespace {

using namespace fighters_test;
using guest_test::registers;

constexpr uint32_t END_FRAME = 0x106F8D, CONTACT_STEP = 0x106FD7, STAND = 0x105526, MOVE_BY_CONTACT = 0x105B12,
                   GATE = 0x1062C4, SPECIAL_START = 0x106310, GROUND_STEP = 0x105902, GRAVITY = 0x130CE8,
                   MOVE = 0x130C50, ENTRANCE = 0x134DEC, TRAILS = 0x134F56, DROP_HANDLER = 0x105AB6;
constexpr uint16_t FLOOR = SAVED_HEIGHT;  // the flat floor under the fighter
constexpr uint32_t TRAIL_BLOCK = objects::TRAIL_HISTORY + 256 * CHARACTER;
constexpr uint8_t LEFT = 0x08, RIGHT = 0x04, DEPTH_UP = 0x01, BUTTON_4 = 0x10, BUTTON_5 = 0x20;

// The routines entered, out of those listed, up to and with the first
// hand-over to the stand entry or to the move start, which go on with code of
// their own.
std::vector<uint32_t> handed_over(const std::vector<uint32_t> &found) {
    std::vector<uint32_t> cut;
    for (uint32_t r : found) {
        cut.push_back(r);
        if (r == STAND || r == MOVE_BY_CONTACT) break;
    }
    return cut;
}

class JumpTest : public FighterTest {
  protected:
    // The fighter in a state at a frame of its script, above the floor by
    // the given pixels (on the ground at 0), its snapshot there too.
    static void pose(uint8_t state, uint32_t anim, uint8_t index, uint8_t timer, uint16_t above = 0) {
        mox_write8(FIGHTER + OBJ_STATE, state);
        mox_write32(FIGHTER + OBJ_ANIM, anim);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, index);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, timer);
        mox_write16(FIGHTER + OBJ_HEIGHT_INT, uint16_t(FLOOR - above));
        mox_write16(FIGHTER + OBJ_SAVED_HEIGHT, uint16_t(FLOOR - above));
        mox_write8(FIGHTER + OBJ_CONTACT, above ? 0 : 1);
    }
    // A handler's frame with the registers as the update leaves them.
    guest_test::call_result handler(v60_code code, uint8_t held, uint8_t pressed, uint32_t stop = END_FRAME) {
        frame_registers();
        v60_set8(cpu.r[12], held);
        v60_set8(cpu.r[13], pressed);
        r12_at_call = cpu.r[12];
        watch(stop);
        return call(code);
    }
    // A field of the fighter as it was at the stop.
    uint32_t at_stop(uint32_t offset, unsigned width) const {
        std::vector<uint8_t> ram = ram_at_call();
        for (const guest_test::change &c : at_stop_changes()) ram[c.address & 0xFFFF] = c.after;
        uint32_t value = 0;
        for (unsigned k = width; k-- > 0;) value = value << 8 | ram[(FIGHTER + offset + k) & 0xFFFF];
        return value;
    }
    uint32_t s8(uint32_t offset) const { return at_stop(offset, 1); }
    int16_t s16(uint32_t offset) const { return int16_t(at_stop(offset, 2)); }
    uint32_t s32(uint32_t offset) const { return at_stop(offset, 4); }
    uint32_t r12_at_call = 0;
    // A whole frame through fighter_update with these inputs in the lanes.
    guest_test::call_result frame(uint8_t held, uint8_t pressed, uint32_t stop = 0) {
        mox_write8(CONTROLS + CONTROLS_HELD, held);
        mox_write8(CONTROLS + CONTROLS_PRESSED, pressed);
        update_registers();
        watch(stop);
        return call(sub_1052F3);
    }
    // The sound codes queued so far.
    static std::vector<unsigned> sounds() {
        std::vector<unsigned> codes;
        for (uint32_t k = 0; k < mox_read8(SOUND_RING_WRITE); k++) codes.push_back(mox_read8(kernel::SOUND_RING_CODES + k));
        return codes;
    }
    static uint8_t b(uint32_t offset) { return mox_read8(FIGHTER + offset); }
    static int16_t h(uint32_t offset) { return int16_t(mox_read16(FIGHTER + offset)); }
};

// ---- the jump

TEST_F(JumpTest, TheEntriesSetTheJumpScriptAndClearEverySpeed) {
    struct row {
        v60_code entry;
        uint8_t state;
    };
    for (const row &c : {row{sub_105804, STATE_STAND_JUMP}, row{sub_1057FC, STATE_RUN_JUMP}}) {
        SCOPED_TRACE(int(c.state));
        SetUp();
        pose(2, ANIM_STAND, 5, 9);
        mox_write8(FIGHTER + STATE_COUNTER, 0xA5);
        mox_write8(FIGHTER + OBJ_CLASS, 3);
        for (uint32_t k = 0; k < 12; k++) mox_write8(FIGHTER + OBJ_VEL_X + k, uint8_t(0x40 + k));
        const auto run = handler(c.entry, RIGHT, BUTTON_5, GROUND_STEP);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_STATE, 1, c.state},
                                               {FIGHTER + OBJ_ANIM, 4, ANIM_JUMP},
                                               {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                               {FIGHTER + OBJ_CLASS, 1, 0},
                                               {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                               {FIGHTER + OBJ_VEL_X, 4, 0},
                                               {FIGHTER + OBJ_VEL_DEPTH, 4, 0}}));
        EXPECT_EQ(at_stop_changed_registers(), registers{0});
        EXPECT_EQ(at_stop_registers()[0], 0u);
        EXPECT_EQ(ticked(0x105804), c.state == STATE_STAND_JUMP);
        // The entry frame goes on through the ground step: the gate, no move.
        EXPECT_EQ(entered({GATE, MOVE_BY_CONTACT, STAND, END_FRAME}), (std::vector<uint32_t>{GATE, END_FRAME}));
        EXPECT_EQ(b(STATE_COUNTER), 0xA5u);
    }
}

// A standing jump to the right from the floor, one update a frame: the
// frame indices its handler sees, the crouch on the floor, the take-off,
// the apex hold, the landing forced to the landing frame, the end.
TEST_F(JumpTest, AStandingJumpFrameByFrame) {
    pose(0, ANIM_STAND, 0, 6);
    ASSERT_TRUE(handler(sub_105804, RIGHT, BUTTON_5).returned());
    struct seen {
        uint8_t index, timer;
        bool ground;
        int16_t vel_height;
    };
    std::vector<seen> frames;
    std::vector<std::pair<uint8_t, unsigned>> runs;  // frame index seen, frames
    bool stood = false;
    for (int n = 0; n < 200 && !stood; n++) {
        const seen before{b(OBJ_FRAME_INDEX), b(OBJ_FRAME_TIMER), (b(OBJ_CONTACT) & 1) != 0, h(OBJ_VEL_HEIGHT)};
        ASSERT_TRUE(frame(RIGHT, 0).returned());
        stood = ticked(STAND);
        frames.push_back(before);
        if (runs.empty() || runs.back().first != before.index) runs.push_back({before.index, 0});
        runs.back().second++;
        const uint8_t index = b(OBJ_FRAME_INDEX);
        SCOPED_TRACE(testing::Message() << "frame " << n << " at index " << int(before.index));
        switch (before.index) {
        case 1:
        case 2:  // the crouch: on the floor, not moving
            EXPECT_EQ(mox_read16(FIGHTER + OBJ_SAVED_HEIGHT), FLOOR);
            EXPECT_EQ(h(OBJ_VEL_X), 0);
            break;
        case 3:  // the take-off, again on each of its frames, then gravity
            EXPECT_EQ(h(OBJ_VEL_HEIGHT), -1536 + 64);
            EXPECT_EQ(h(OBJ_VEL_X), 256);
            EXPECT_EQ(h(OBJ_TARGET_VEL_X), 256);
            EXPECT_EQ(b(OBJ_ORIENT) & 8, 0);
            break;
        case 5:  // held until the rise has slowed to -960
            if (before.vel_height < -960) {
                EXPECT_EQ(index, 5);
                EXPECT_EQ(b(OBJ_FRAME_TIMER), 254);
            } else {
                EXPECT_EQ(index, 6);
            }
            break;
        case 7:
            if (before.ground) {  // landed: the landing frame, left at once
                EXPECT_EQ(index, 9);
                EXPECT_EQ(mox_read32(FIGHTER + OBJ_VEL_X), 0u);
                EXPECT_EQ(b(OBJ_STATE), STATE_STAND_JUMP);
            }
            break;
        default:
            break;
        }
    }
    // After the entry's frame: the crouch 2 + 4 frames; the take-off 5;
    // frame 4 its 6; the apex 3 (-1088 and -1024 held, -960 moves on); frame
    // 6 its 22; frame 7 until and with the landing (the landing frame is left
    // at once); frame 9 its 8; frame 0 with timer 3, then 2: the stand entry.
    const std::vector<std::pair<uint8_t, unsigned>> expected_runs = {{1, 2}, {2, 4}, {3, 5}, {4, 6}, {5, 3},
                                                                     {6, 22}, {7, 20}, {9, 8}, {0, 2}};
    EXPECT_EQ(runs, expected_runs);
    EXPECT_TRUE(stood);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().timer, 2);
    EXPECT_TRUE(frames.back().ground);
}

// Out of a run: the entry drops the run speed; the take-off gives -2048 on
// every frame of it, and the same x speed as a standing jump.
TEST_F(JumpTest, ARunJumpTakesOffAt2048OnEachTakeOffFrameWithoutTheRunSpeed) {
    pose(2, ANIM_STAND, 0, 6);
    mox_write16(FIGHTER + OBJ_VEL_X, 1152);
    mox_write16(FIGHTER + OBJ_TARGET_VEL_X, 1152);
    ASSERT_TRUE(handler(sub_1057FC, RIGHT, BUTTON_5).returned());
    unsigned take_off = 0;
    for (int n = 0; n < 20 && b(OBJ_FRAME_INDEX) < 4; n++) {
        const uint8_t index = b(OBJ_FRAME_INDEX);
        ASSERT_TRUE(frame(RIGHT, 0).returned());
        EXPECT_EQ(b(OBJ_STATE), STATE_RUN_JUMP);
        if (index == 3) {
            take_off++;
            EXPECT_EQ(h(OBJ_VEL_HEIGHT), -2048 + 64);
            EXPECT_EQ(h(OBJ_VEL_X), 256);
        } else {
            EXPECT_EQ(h(OBJ_VEL_X), 0);
        }
    }
    EXPECT_EQ(take_off, 5u);
}

TEST_F(JumpTest, TheTakeOffSetsTheRiseOnItsFramesAndAnXSpeedOnlyWithADirection) {
    struct row {
        uint8_t state, held;
        int16_t rise, vel_x;  // vel_x: 0x123 untouched
        uint8_t orient;
    };
    const row rows[] = {
        {STATE_STAND_JUMP, 0x00, -1536, 0x123, 0x41},   {STATE_RUN_JUMP, 0x00, -2048, 0x123, 0x41},
        {STATE_STAND_JUMP, 0x13, -1536, 0x123, 0x41},   {STATE_STAND_JUMP, RIGHT, -1536, 256, 0x41},
        {STATE_RUN_JUMP, LEFT, -2048, -256, 0x49},      {STATE_STAND_JUMP, LEFT | RIGHT | 0x31, -1536, -256, 0x49},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " held " << int(c.held));
        SetUp();
        pose(c.state, ANIM_JUMP, 3, 4, 6);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x41);
        mox_write16(FIGHTER + OBJ_VEL_X, 0x123);
        mox_write16(FIGHTER + OBJ_TARGET_VEL_X, 0x123);
        const auto run = handler(c.state == STATE_STAND_JUMP ? sub_10742D : sub_107430, c.held, 0x00);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(h(OBJ_VEL_HEIGHT), c.rise + 64);  // gravity after the stop
        EXPECT_EQ(int16_t(mox_read16(FIGHTER + OBJ_TARGET_VEL_X)), c.vel_x);
        EXPECT_EQ(b(OBJ_ORIENT), c.orient);
        // r12 masked to its horizontal bits in place, its upper bytes kept.
        EXPECT_EQ(at_stop_registers()[12], (r12_at_call & 0xFFFFFF00) | (c.held & 0x0C));
        registers changed;
        if (c.held & 0x0C) changed.push_back(1);
        if (c.held & ~0x0C) changed.push_back(12);
        EXPECT_EQ(at_stop_changed_registers(), changed);
    }
}

TEST_F(JumpTest, LandingAtFrames4To8GoesToTheLandingFrameLaterRunsOn) {
    for (uint8_t index = 4; index <= 9; index++) {
        SCOPED_TRACE(int(index));
        SetUp();
        pose(STATE_RUN_JUMP, ANIM_JUMP, index, 5);
        mox_write16(FIGHTER + OBJ_VEL_X, 300);
        mox_write16(FIGHTER + OBJ_TARGET_VEL_X, 300);
        const auto run = handler(sub_107430, RIGHT, 0x00);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        if (index < 9) {
            EXPECT_EQ(at_stop_changes(), expected({{FIGHTER + OBJ_FRAME_INDEX, 1, 8},
                                                   {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                                   {FIGHTER + OBJ_STATE, 1, STATE_STAND_JUMP},
                                                   {FIGHTER + OBJ_VEL_X, 4, 0}}));
            EXPECT_FALSE(ticked(GATE));
        } else {
            EXPECT_EQ(at_stop_changes(), changes{});
            EXPECT_TRUE(ticked(GATE));
            EXPECT_EQ(h(OBJ_VEL_X), 300);
        }
    }
}

// Frame 0 is looked at before the ground: the end of the script (timer 2)
// stands even in the air; otherwise the ground step, whose button 4 starts
// a move through the contact scan in the air too. The crouch frames end the
// frame at once.
TEST_F(JumpTest, FrameIndex0EndsOrTakesTheGroundStepInTheAirToo) {
    struct row {
        uint8_t index, timer;
        uint16_t above;
        uint8_t pressed;
        std::vector<uint32_t> reached;
    };
    const row rows[] = {
        {0, 2, 0, 0x00, {STAND}},
        {0, 2, 40, 0x00, {STAND}},
        {0, 3, 40, BUTTON_4, {GATE, MOVE_BY_CONTACT}},
        {0, 3, 40, 0x00, {GATE, END_FRAME}},
        {0, 1, 0, 0x50, {GATE, MOVE_BY_CONTACT}},  // button 6 on the ground, no stock
        {1, 2, 0, 0x70, {END_FRAME}},
        {2, 2, 0, 0x70, {END_FRAME}},
        {9, 4, 0, 0x20, {GATE, END_FRAME}},
    };
    const std::vector<uint32_t> listed = {GATE, SPECIAL_START, MOVE_BY_CONTACT, STAND, END_FRAME};
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << int(c.index) << " timer " << int(c.timer) << " above " << c.above);
        SetUp();
        pose(STATE_STAND_JUMP, ANIM_JUMP, c.index, c.timer, c.above);
        mox_write8(PLAYER + PLAYER_SPECIAL_STOCK, 0);
        mox_write8(PLAYER + PLAYER_SPECIAL_COST, 1);
        const uint32_t last = c.reached.back();
        if (last == MOVE_BY_CONTACT) {
            // No target in reach: the scan's r3 is -3 and the move start
            // jumps to the slot before its table, the combo chooser's, whose
            // first swing ends the frame.
            EXPECT_TRUE(handler(sub_10742D, 0x00, c.pressed, last).returned());
            EXPECT_EQ(handed_over(entered(listed)), c.reached);
            EXPECT_TRUE(stopped());
            EXPECT_EQ(at_stop_changes(), changes{});  // nothing written before the hand-over
            EXPECT_TRUE(ticked(MOVE_START_TABLE - 9));
            continue;
        }
        EXPECT_TRUE(handler(sub_10742D, 0x00, c.pressed, last == END_FRAME ? 0 : last).returned());
        EXPECT_EQ(handed_over(entered(listed)), c.reached);
        if (last != END_FRAME) {
            EXPECT_TRUE(stopped());
            EXPECT_EQ(at_stop_changes(), changes{});  // nothing written before the hand-over
        }
    }
}

TEST_F(JumpTest, TheGroundStepsYesStartsTheSpecial) {
    pose(STATE_STAND_JUMP, ANIM_JUMP, 9, 4);
    mox_write8(PLAYER + PLAYER_SPECIAL_STOCK, 3);
    mox_write8(PLAYER + PLAYER_SPECIAL_COST, 2);
    EXPECT_TRUE(handler(sub_10742D, 0x00, 0x50, 0).returned());
    EXPECT_EQ(entered({GATE, SPECIAL_START, MOVE_BY_CONTACT, STAND, END_FRAME}),
              (std::vector<uint32_t>{GATE, SPECIAL_START, END_FRAME}));
    EXPECT_EQ(b(OBJ_STATE), STATE_SPECIAL);
    EXPECT_EQ(mox_read8(PLAYER + PLAYER_SPECIAL_STOCK), 1u);
}

TEST_F(JumpTest, TheDriftSteersByTheHeldDirectionOnly) {
    struct row {
        uint8_t held;
        int16_t target;
        uint8_t orient;
    };
    for (const row &c : {row{0x00, 0, 0x41}, row{0x33, 0, 0x41}, row{RIGHT, 256, 0x41}, row{LEFT, -256, 0x49},
                         row{LEFT | RIGHT, -256, 0x49}}) {
        SCOPED_TRACE(int(c.held));
        SetUp();
        pose(STATE_STAND_JUMP, ANIM_JUMP, 6, 9, 30);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x41);
        mox_write16(FIGHTER + OBJ_VEL_X, 0x155);
        mox_write16(FIGHTER + OBJ_TARGET_VEL_X, 0x155);
        EXPECT_TRUE(handler(sub_1058A6, c.held, 0x00).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = {{FIGHTER + OBJ_ACCEL_X, 2, 24}, {FIGHTER + OBJ_TARGET_VEL_X, 2, uint16_t(c.target)}};
        if (c.orient != 0x41) w.push_back({FIGHTER + OBJ_ORIENT, 1, c.orient});
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(at_stop_registers()[12] & 0xFF, c.held & 0x0Cu);
    }
}

// ---- the air attacks

// By the height above the ground (unsigned) and the held bits: the jump
// attack below 64, without a horizontal bit, or with bit 0 from 80 on;
// else the dive at -+960.
TEST_F(JumpTest, TheAirAttackIsChosenByHeightAndHeldBits) {
    struct row {
        uint16_t above;
        uint8_t held;
        bool dive;
    };
    const row rows[] = {
        {63, RIGHT, false},          {64, RIGHT, true},  {64, 0x00, false}, {64, DEPTH_UP, false},
        {79, RIGHT | DEPTH_UP, true}, {80, RIGHT | DEPTH_UP, false}, {80, RIGHT, true}, {80, LEFT, true},
        {0xFFF0, RIGHT, true},  // below the ground: a large unsigned height
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << c.above << " held " << int(c.held));
        SetUp();
        pose(STATE_STAND_JUMP, ANIM_JUMP, 4, 5, c.above);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x08);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, uint16_t(-700));
        EXPECT_TRUE(handler(sub_10742D, c.held, BUTTON_4).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(s8(OBJ_STATE), STATE_AIR_ATTACK);
        EXPECT_EQ(s32(OBJ_ANIM), c.dive ? ANIM_DIVE : ANIM_JUMP_ATTACK);
        EXPECT_EQ(s8(STATE_PARAM2), c.dive ? 1u : 0u);
        EXPECT_EQ(s8(OBJ_HIT_SOUND), c.dive ? 193u : 198u);
        EXPECT_EQ(s8(OBJ_FRAME_INDEX), 0u);
        if (c.dive) {
            const int16_t speed = (c.held & LEFT) ? -960 : 960;
            EXPECT_EQ(s16(OBJ_VEL_X), speed);
            EXPECT_EQ(s16(OBJ_TARGET_VEL_X), speed);
            EXPECT_EQ(s16(OBJ_VEL_HEIGHT), 96);
            EXPECT_EQ(s8(STATE_PARAM), 0u);
            EXPECT_EQ(s8(OBJ_ORIENT), (c.held & LEFT) ? 0x08u : 0x00u);
            EXPECT_EQ(sounds(), std::vector<unsigned>{DIVE_SOUND});
        } else {
            EXPECT_EQ(s16(OBJ_VEL_HEIGHT), -700);
            EXPECT_EQ(sounds(), (std::vector<unsigned>{MOVE_SOUND, MOVE_SOUND}));
        }
    }
}

// The pressed bit that started an attack is still set when its handler
// runs in the same frame: the jump attack and state 7 are entered twice
// (state 7 then at frame 2), both buttons give three entries; the dive ends
// the frame after its one entry.
TEST_F(JumpTest, TheAirAttacksStartTwiceInTheirFirstFrame) {
    struct row {
        uint16_t above;
        uint8_t held, pressed;
        uint8_t state, index;
        std::vector<unsigned> sounds;
        uint32_t anim;
    };
    const row rows[] = {
        {40, RIGHT, BUTTON_4, STATE_AIR_ATTACK, 0, {MOVE_SOUND, MOVE_SOUND}, ANIM_JUMP_ATTACK},
        {40, RIGHT, BUTTON_5, STATE_AIR_JUMP_ATTACK, 2, {MOVE_SOUND, MOVE_SOUND}, ANIM_AIR_JUMP_ATTACK},
        {40, RIGHT, BUTTON_4 | BUTTON_5, STATE_AIR_JUMP_ATTACK, 0, {MOVE_SOUND, MOVE_SOUND, MOVE_SOUND},
         ANIM_AIR_JUMP_ATTACK},
        {100, RIGHT, BUTTON_4 | BUTTON_5, STATE_AIR_ATTACK, 0, {DIVE_SOUND}, ANIM_DIVE},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "pressed " << int(c.pressed) << " above " << c.above);
        SetUp();
        pose(STATE_STAND_JUMP, ANIM_JUMP, 6, 5, c.above);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, uint16_t(-200));
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 7);
        mox_write8(FIGHTER + OBJ_CLASS, 0xFF);
        EXPECT_TRUE(handler(sub_10742D, c.held, c.pressed).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(sounds(), c.sounds);
        EXPECT_EQ(s8(OBJ_STATE), c.state);
        EXPECT_EQ(s8(OBJ_FRAME_INDEX), c.index);
        EXPECT_EQ(s32(OBJ_ANIM), c.anim);
        EXPECT_EQ(at_stop(OBJ_FRAME_TIMER, 2), 1u);  // and the state counter 0
        EXPECT_EQ(s8(OBJ_SHAKE_TIMER), 0u);
        EXPECT_EQ(s8(OBJ_CLASS), 0u);
        // Buttons 4 and 5 tested and cleared in place by the attacks'
        // handler (the dive's frame ends before it looks at them).
        const uint8_t left = c.anim == ANIM_DIVE ? c.pressed : 0;
        EXPECT_EQ(at_stop_registers()[13] & 0xFF, left);
    }
}

// A dive that has connected (the contact step's state counter) hovers at
// frame 0 for 5 frames, without gravity or motion, the output pulsed for 6
// frames; then it falls on. One that has not connected falls at once.
TEST_F(JumpTest, AConnectedDiveHoversFiveFramesAtFrame0) {
    for (const bool connected : {true, false}) {
        SCOPED_TRACE(connected);
        SetUp();
        pose(STATE_AIR_ATTACK, ANIM_DIVE, 0, 8, 100);
        mox_write8(FIGHTER + STATE_PARAM2, 1);
        mox_write8(FIGHTER + STATE_COUNTER, connected ? 1 : 0);
        mox_write16(FIGHTER + OBJ_VEL_X, 960);
        mox_write16(FIGHTER + OBJ_TARGET_VEL_X, 960);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 400);
        unsigned hovered = 0;
        for (int n = 0; n < 7; n++) {
            const uint16_t height = mox_read16(FIGHTER + OBJ_SAVED_HEIGHT);
            const uint16_t x = mox_read16(FIGHTER + OBJ_SAVED_X);
            ASSERT_TRUE(frame(RIGHT, 0).returned());
            const bool hover = !ticked(GRAVITY);
            if (hover) {
                hovered++;
                EXPECT_TRUE(ticked(ENTRANCE));
                EXPECT_TRUE(ticked(CONTACT_STEP));
                EXPECT_FALSE(ticked(MOVE));
                EXPECT_EQ(mox_read16(FIGHTER + OBJ_SAVED_HEIGHT), height);
                EXPECT_EQ(mox_read16(FIGHTER + OBJ_SAVED_X), x);
                EXPECT_EQ(h(OBJ_VEL_HEIGHT), 400);
                EXPECT_EQ(b(STATE_PARAM), unsigned(5 - hovered));
            }
            EXPECT_EQ(hover, connected && n < 5) << n;
        }
        EXPECT_EQ(hovered, connected ? 5u : 0u);
        EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), connected ? 6u : OUTPUT_TIMER);
        EXPECT_EQ(b(STATE_COUNTER), 0u);
    }
}

// The same with a real connect: a dive out of the jump toward an actor in
// reach of its attack frame 1; the contact step marks the connect, and the
// hover comes when the dive's script is back at frame 0.
TEST_F(JumpTest, ADiveThatConnectsHoversWhenItsScriptIsBackAtFrame0) {
    target_in_reach();
    mox_write16(TARGET + OBJ_BOX_RIGHT, SAVED_X + 120);
    mox_write16(TARGET + OBJ_BOX_TOP, FLOOR - 200);
    pose(STATE_STAND_JUMP, ANIM_JUMP, 6, 5, 100);
    ASSERT_TRUE(handler(sub_10742D, RIGHT, BUTTON_4).returned());
    ASSERT_EQ(mox_read32(FIGHTER + OBJ_ANIM), ANIM_DIVE);
    EXPECT_EQ(mox_read8(TARGET + OBJ_ACTION_REQUEST), 10u);  // the dive's header: connected at frame 1
    EXPECT_EQ(b(STATE_COUNTER), 1u);
    std::vector<uint8_t> hover_frames;  // the frame index of each frame without gravity
    for (int n = 0; n < 30 && (b(OBJ_CONTACT) & 1) == 0; n++) {
        const uint8_t index = b(OBJ_FRAME_INDEX);
        ASSERT_TRUE(frame(RIGHT, 0).returned());
        if (!ticked(GRAVITY)) hover_frames.push_back(index);
    }
    EXPECT_EQ(hover_frames, std::vector<uint8_t>(5, 0));
    EXPECT_EQ(mox_read16(PLAYER + PLAYER_OUTPUT_TIMER), 6u);
}

// ---- the drop attack

// Only out of the jump attack or state 7 at frame 0, falling, with held
// bits 0 and 4, 80 or more above the ground; never out of the dive.
TEST_F(JumpTest, TheDropAttackStartsOnlyFromTheAttacksFallingAndHighEnough) {
    struct row {
        const char *what;
        std::function<void()> change;
        uint8_t held;
        bool drop;
    };
    const row rows[] = {
        {"state 6, falling at 80", [] {}, 0x11, true},
        {"state 7", [] { mox_write8(FIGHTER + OBJ_STATE, STATE_AIR_JUMP_ATTACK); }, 0x11, true},
        {"another direction held too", [] {}, 0x11 | RIGHT, true},
        {"still rising", [] { mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0xFFFF); }, 0x11, false},
        {"bit 0 alone", [] {}, 0x01, false},
        {"button 4 alone", [] {}, 0x10, false},
        {"79 above", [] { mox_write16(FIGHTER + OBJ_HEIGHT_INT, FLOOR - 79); }, 0x11, false},
        {"the dive", [] { mox_write8(FIGHTER + STATE_PARAM2, 1); }, 0x11, false},
        {"frame index 1", [] { mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1); }, 0x11, false},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.what);
        SetUp();
        pose(STATE_AIR_ATTACK, ANIM_JUMP_ATTACK, 0, 5, 80);
        mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0);
        mox_write16(FIGHTER + OBJ_VEL_X, 0x0202);
        c.change();
        const uint8_t state = b(OBJ_STATE);
        EXPECT_TRUE(handler(state == STATE_AIR_JUMP_ATTACK ? sub_1073FA : sub_1073F7, c.held, 0x00).returned());
        ASSERT_TRUE(stopped());
        if (!c.drop) {
            EXPECT_EQ(b(OBJ_STATE), state);
            EXPECT_FALSE(ticked(TRAILS));
            continue;
        }
        EXPECT_EQ(s8(OBJ_STATE), STATE_DROP_ATTACK);
        EXPECT_EQ(s32(OBJ_ANIM), ANIM_DROP);
        EXPECT_EQ(s8(OBJ_HIT_SOUND), 178u);
        EXPECT_EQ(s8(OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(s8(OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(s16(OBJ_VEL_X), 0x0202);  // state_param2 was 0: not halved
        // The two trails of the real trail routine, and the handler's first
        // entry in the player's trail block.
        EXPECT_EQ(mox_read32(PLAYER + PLAYER_TRAIL_BLOCK), TRAIL_BLOCK);
        unsigned trails = 0;
        for (uint32_t s = SMALL_OBJECT_POOL; s < OBJECT_SLOTS_END; s += OBJECT_SLOT_SIZE)
            if (mox_read16(s + OBJ_FLAGS) == 0x8410 && mox_read32(s + OBJ_HANDLER) == objects::TRAIL_HANDLER &&
                mox_read32(s + OBJ_OWNER) == FIGHTER)
                trails++;
        EXPECT_EQ(trails, 2u);
        EXPECT_EQ(mox_read16(TRAIL_BLOCK), X);
        EXPECT_EQ(mox_read16(TRAIL_BLOCK + 2), uint16_t(FLOOR - 80));
        EXPECT_EQ(b(STATE_PARAM2), 1u);
        EXPECT_EQ(mox_read16(FIGHTER + OBJ_FLAGS) & 0x0100, 0u);
    }
}

// The entry's halving of vel_x, by an arithmetic shift, with state_param2
// set (its own path enters with 0); it writes nothing else before the
// trails' call.
TEST_F(JumpTest, TheDropEntryHalvesVelXArithmeticallyWithStateParam2Set) {
    struct row {
        uint8_t param2;
        uint16_t vel_x, halved;
    };
    for (const row &c : {row{0, 0xFEFF, 0xFEFF}, row{2, 0xFEFF, 0xFF7F}, row{2, 0x0101, 0x0080}}) {
        SCOPED_TRACE(testing::Message() << int(c.param2) << " " << c.vel_x);
        SetUp();
        pose(STATE_AIR_ATTACK, ANIM_JUMP_ATTACK, 2, 5, 90);
        mox_write8(FIGHTER + STATE_PARAM2, c.param2);
        mox_write16(FIGHTER + OBJ_VEL_X, c.vel_x);
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 9);
        mox_write8(FIGHTER + OBJ_CLASS, 0xFF);
        EXPECT_TRUE(handler(sub_105A7D, 0x00, 0x00, 0x105AB5).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = {{FIGHTER + OBJ_HIT_SOUND, 1, 178},     {FIGHTER + OBJ_ANIM, 4, ANIM_DROP},
                                    {FIGHTER + OBJ_STATE, 1, STATE_DROP_ATTACK}, {FIGHTER + OBJ_SHAKE_TIMER, 1, 0},
                                    {FIGHTER + OBJ_CLASS, 1, 0},             {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                    {FIGHTER + OBJ_FRAME_TIMER, 1, 1},       {FIGHTER + OBJ_VEL_X, 2, c.halved}};
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_TRUE(ticked(DROP_HANDLER));
    }
}

// One entry a frame at trail_block + 4 x index (x, then height), the index
// wrapping after 63; nothing else of the block written.
TEST_F(JumpTest, TheDropAttackWritesItsTrailRingAndWrapsAfter63) {
    pose(STATE_DROP_ATTACK, ANIM_DROP, 1, 30, 120);
    mox_write32(PLAYER + PLAYER_TRAIL_BLOCK, TRAIL_BLOCK);
    for (uint32_t k = 0; k < 256; k++) mox_write8(TRAIL_BLOCK + k, 0xA5);
    mox_write8(FIGHTER + STATE_PARAM2, 62);
    const uint16_t xs[3] = {0x1201, 0x1202, 0x1203};
    for (int n = 0; n < 3; n++) {
        mox_write16(FIGHTER + OBJ_X_INT, xs[n]);
        mox_write16(FIGHTER + OBJ_HEIGHT_INT, uint16_t(0x0F00 + n));
        EXPECT_TRUE(handler(sub_1073FD, 0x00, 0x00).returned());
    }
    for (uint32_t index = 0; index < 64; index++) {
        SCOPED_TRACE(index);
        const uint32_t at = TRAIL_BLOCK + 4 * index;
        if (index == 62 || index == 63 || index == 0) {
            const int n = index == 0 ? 2 : int(index) - 62;
            EXPECT_EQ(mox_read16(at), xs[n]);
            EXPECT_EQ(mox_read16(at + 2), 0x0F00u + n);
        } else {
            EXPECT_EQ(mox_read32(at), 0xA5A5A5A5u);
        }
    }
    EXPECT_EQ(b(STATE_PARAM2), 1u);
}

// On the ground: frame 1 is the impact (shake 32, output 8, the frame left
// at the next step, the x speed stopped); later frames neither; frame 0 with
// timer 2 the stand state. In the air the drift.
TEST_F(JumpTest, TheDropAttackLandsWithItsImpactOnlyAtFrame1) {
    struct row {
        uint8_t index, timer;
        uint16_t above;
        bool impact;
        uint32_t reached;
    };
    const row rows[] = {
        {1, 30, 0, true, END_FRAME}, {2, 6, 0, false, END_FRAME}, {3, 5, 0, false, END_FRAME},
        {0, 3, 0, false, END_FRAME}, {0, 2, 0, false, STAND},      {1, 30, 20, false, END_FRAME},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << int(c.index) << " timer " << int(c.timer) << " above " << c.above);
        SetUp();
        pose(STATE_DROP_ATTACK, ANIM_DROP, c.index, c.timer, c.above);
        mox_write32(PLAYER + PLAYER_TRAIL_BLOCK, TRAIL_BLOCK);
        mox_write16(FIGHTER + OBJ_VEL_X, 500);
        mox_write16(FIGHTER + OBJ_TARGET_VEL_X, 500);
        mox_write8(FIGHTER + STATE_PARAM2, 5);
        mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
        EXPECT_TRUE(handler(sub_1073FD, LEFT, 0x00, c.reached).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = {{FIGHTER + OBJ_FLAGS, 2, 0x8200},
                                    {TRAIL_BLOCK + 20, 2, X},
                                    {TRAIL_BLOCK + 22, 2, uint16_t(FLOOR - c.above)},
                                    {FIGHTER + STATE_PARAM2, 1, 6}};
        if (c.impact) {
            w.push_back({FIGHTER + OBJ_SHAKE_TIMER, 1, 32});
            w.push_back({PLAYER + PLAYER_OUTPUT_TIMER, 2, 8});
            w.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, 1});
            w.push_back({FIGHTER + OBJ_VEL_X, 4, 0});
        }
        if (c.above) {  // the drift: toward smaller x
            w.push_back({FIGHTER + OBJ_ACCEL_X, 2, 24});
            w.push_back({FIGHTER + OBJ_TARGET_VEL_X, 2, uint16_t(-256)});
            w.push_back({FIGHTER + OBJ_ORIENT, 1, 8});
        }
        EXPECT_EQ(at_stop_changes(), expected(w));
    }
}

}  // namespace
