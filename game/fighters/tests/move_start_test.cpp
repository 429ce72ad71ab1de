// The move starts through the stand state's button 4 and the real contact
// scan: one row per move index, each seen where the frame reaches
// fighter_end_frame; the combo chooser in the states it looks at; the grab
// and the throw on the target r15; the two-button move and its cost; and a
// request 45 posted into the fighter, whose frame ends twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_1052F3);
V60_EXTERN(sub_1073E5);
V60_EXTERN(sub_1073F4);
V60_EXTERN(sub_10752F);
V60_EXTERN(sub_107532);
V60_EXTERN(sub_107535);
V60_EXTERN(sub_107538);

namespace {

using namespace fighters_test;
using guest_test::put32;
using guest_test::registers;

constexpr uint32_t END_FRAME = 0x106F8D;
constexpr uint32_t CONTACT_SCAN = 0x065C2F;
constexpr uint8_t BUTTON_4 = 0x10, BUTTON_5 = 0x20;
constexpr uint8_t OLD_HIT_SOUND = 0x5A, OLD_HIT_SHAKE = 0x5B;
constexpr int NO_SOUND = -1;

class MoveStartTest : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        mox_write8(FIGHTER + OBJ_STATE, STATE_STAND);
        mox_write32(FIGHTER + OBJ_ANIM, ANIM_STAND);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
        mox_write8(FIGHTER + OBJ_HIT_SOUND, OLD_HIT_SOUND);
        mox_write8(FIGHTER + HIT_SHAKE, OLD_HIT_SHAKE);
        mox_write16(FIGHTER + OBJ_FLAGS, 0xC300);  // a buffered follow-up to be cleared
        mox_write32(FIGHTER + OBJ_VEL_X, 0x01230456);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x07890ABC);
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 3);
        mox_write8(CURRENT_SLOT, 0);
        mox_write16(FRAME_COUNTER, 0);
    }
    // A candidate at TARGET on the floor whose body box starts near in
    // front of the fighter's x and is 20 wide.
    static void candidate(uint8_t class_, int near = 10) {
        target_in_reach();
        const uint32_t t = TARGET;
        mox_write16(t + OBJ_BOX_LEFT, uint16_t(SAVED_X + near));
        mox_write16(t + OBJ_BOX_RIGHT, uint16_t(SAVED_X + near + 20));
        mox_write8(t + OBJ_CLASS, class_);
        mox_write16(t + OBJ_GROUND, 0x1000);
        mox_write8(t + OBJ_CONTACT, 1);
    }
    // The stand state's frame with button 4 (and others) newly pressed.
    guest_test::call_result press(uint8_t held, uint8_t pressed = BUTTON_4, uint32_t stop = END_FRAME) {
        frame_registers();
        v60_set8(cpu.r[12], held);
        v60_set8(cpu.r[13], pressed);
        watch(stop);
        return call(sub_1073E5);
    }
    uint32_t at_stop(uint32_t address, unsigned width) const { return at_stop_value(address, width); }
    uint32_t mine(uint32_t offset, unsigned width = 1) const { return at_stop(FIGHTER + offset, width); }
    uint32_t its(uint32_t offset, unsigned width = 1) const { return at_stop(TARGET + offset, width); }
    // The sound codes queued up to the stop.
    std::vector<int> sounds() const {
        std::vector<int> codes;
        const uint32_t n = at_stop(SOUND_RING_WRITE, 1) - ram_at_call()[SOUND_RING_WRITE & 0xFFFF];
        for (uint32_t k = 0; k < n; k++) codes.push_back(int(at_stop(kernel::SOUND_RING_CODES + k, 1)));
        return codes;
    }
};

// What the move start leaves in the fighter when the frame reaches its end.
struct start {
    uint8_t state;
    uint32_t anim;
    uint8_t hit_sound, hit_shake, frame_index, class_;
    int sound;
};

constexpr start SWING_10 = {10, ANIM_MOVE_10, 198, 8, 0, 0, MOVE_SOUND};

// One row per index the scan answers: the candidate and the fighter's
// inputs that choose it, the slot 0x107538 + 3 x index, the state entered.
TEST_F(MoveStartTest, EachIndexOfTheScanReachesItsSlotAndItsStart) {
    struct row {
        const char *what;
        int index;
        uint8_t class_;
        int near;            // the body box's start in front; 0: no candidate
        uint8_t preset, held, control, flags_hi;
        uint32_t random;     // r1 of the random number
        start s;
        uint8_t posted;      // the hit posted into the candidate (request), 0: none
    };
    const row rows[] = {
        {"nothing in reach", -3, 2, 0, 0, 0, 0, 0, 0, SWING_10, 0},
        {"preset 0xFE: grab", -2, 2, 10, 0xFE, 0, 0, 0, 0, {29, ANIM_GRAB, OLD_HIT_SOUND, OLD_HIT_SHAKE, 1, 0x80, NO_SOUND}, 43},
        {"preset 0xFF: throw", -1, 2, 10, 0xFF, 0, 0, 0, 0, {30, ANIM_THROW, OLD_HIT_SOUND, OLD_HIT_SHAKE, 1, 0x80, NO_SOUND}, 42},
        {"class 0", 0, 0, 10, 0, 0, 0, 0, 0, SWING_10, 0},
        {"class 1", 1, 1, 10, 0, 0, 0, 0, 0, {12, ANIM_MOVE_12, 198, 8, 0, 0, MOVE_SOUND}, 0},
        {"near, held by a companion", 2, 2, 10, 0, 0, 0, 0x10, 0, {14, ANIM_MOVE_14, 193, 12, 0, 0, MOVE_SOUND}, 0},
        {"near, class 3", 3, 3, 10, 0, 0, 0, 0, 0, {15, ANIM_MOVE_15, 193, 12, 0, 0, MOVE_SOUND}, 0},
        {"direction rules, depth bit 0", 4, 2, 10, 0, 0x01, 1, 0, 0, {16, ANIM_MOVE_16, 198, 144, 0, 0, MOVE_SOUND}, 0},
        {"direction rules, right", 5, 2, 10, 0, 0x04, 1, 0, 0, {17, ANIM_MOVE_17, 198, 144, 0, 0, MOVE_SOUND}, 10},
        {"direction rules, depth bit 1", 6, 2, 62, 0, 0x02, 1, 0, 0, {18, ANIM_MOVE_18, 187, 144, 0, 0, MOVE_SOUND}, 0},
        {"far, depth bit 0", 7, 2, 20, 0, 0x01, 0, 0, 0, {19, ANIM_MOVE_19, 163, 8, 0, 0, MOVE_SOUND}, 0},
        {"far, class 8", 8, 8, 20, 0, 0, 0, 0, 0, {20, ANIM_MOVE_20, 163, 8, 0, 0, MOVE_SOUND}, 0},
        {"near, class 2, another direction", 9, 2, 10, 0, 0, 0, 0, 0, {21, ANIM_MOVE_21, OLD_HIT_SOUND, OLD_HIT_SHAKE, 1, 0xFF, 198}, 14},
        {"far, class 9, random 0", 6, 9, 62, 0, 0, 0, 0, 0x10, {18, ANIM_MOVE_18, 187, 144, 0, 0, MOVE_SOUND}, 0},
        {"far, class 9, random 1", 5, 9, 20, 0, 0, 0, 0, 0x21, {17, ANIM_MOVE_17, 198, 144, 0, 0, MOVE_SOUND}, 10},
        {"far, class 9, random 3", 4, 9, 20, 0, 0, 0, 0, 0x33, {16, ANIM_MOVE_16, 198, 144, 0, 0, MOVE_SOUND}, 0},
        {"direction rules, depth bit 1, out of reach", -3, 2, 10, 0, 0x02, 1, 0, 0, SWING_10, 0},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(c.what);
        SetUp();
        mox_write8(PLAYER + 64, 0x0F);  // player_record.setup_byte: no direction matches
        mox_write8(FIGHTER + OBJ_CONTROL, c.control);
        put32(RANDOM_TABLE, c.random);
        if (c.near) {
            candidate(c.class_, c.near);
            mox_write8(TARGET + OBJ_CONTACT_MOVE, c.preset);
            mox_write8(TARGET + 1, c.flags_hi | 0x80);
        }
        const uint32_t slot = MOVE_START_TABLE + 3 * c.index;
        EXPECT_TRUE(press(c.held).returned());
        ASSERT_TRUE(stopped());
        EXPECT_TRUE(ticked(CONTACT_SCAN));
        // The slot, then the routine its row of the request table names.
        const auto at = std::find(trace().begin(), trace().end(), slot);
        ASSERT_NE(at, trace().end());
        EXPECT_EQ(mine(OBJ_STATE), c.s.state);
        EXPECT_EQ(mine(OBJ_ANIM, 4), c.s.anim);
        EXPECT_EQ(mine(OBJ_HIT_SOUND), c.s.hit_sound);
        EXPECT_EQ(mine(HIT_SHAKE), c.s.hit_shake);
        EXPECT_EQ(mine(OBJ_FRAME_INDEX), c.s.frame_index);
        EXPECT_EQ(mine(OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(mine(OBJ_CLASS), c.s.class_);
        EXPECT_EQ(mine(OBJ_SHAKE_TIMER), 0u);
        EXPECT_EQ(mine(OBJ_VEL_X, 4), 0u);
        EXPECT_EQ(mine(OBJ_VEL_DEPTH, 4), 0u);
        EXPECT_EQ(mine(OBJ_FLAGS, 2), 0x8300u);  // bit 14 cleared
        EXPECT_EQ(sounds(), c.s.sound == NO_SOUND ? std::vector<int>{} : std::vector<int>{c.s.sound});
        if (c.near) {
            EXPECT_EQ(its(OBJ_ACTION_REQUEST), c.posted);
        }
    }
}

// Indices 10 and 11, from presets whose entries (0x10758C, 0x107590) a test
// lays here: 10 the slot of request 55, which enters the held state (sound
// 232, state 22 at frame 1) and runs its handler in the same frame, whose
// end is the frame's one fighter_end_frame; 11 the slot of request 56, the
// last instruction of the code, which ends the run.
TEST_F(MoveStartTest, Index10EntersTheHeldStateAndIndex11EndsTheRun) {
    for (int index : {10, 11}) {
        SCOPED_TRACE(index);
        SetUp();
        candidate(2);
        mox_write8(TARGET + OBJ_CONTACT_MOVE, uint8_t(index));
        const uint32_t script = lay_attack(LOCAL_DATA, LOCAL_DATA, {3, 9, 6, 0, 40, -40, 0, 0}, {{6, 0, 0, 70}});
        put32(MOVE_SELECT_TABLE + 4 * uint32_t(index), script);
        if (index == 11) {
            const auto r = guest_test::fatal_run([&] { press(0); });
            EXPECT_EQ(r.exit_status, 3);
            EXPECT_EQ(r.error_output, no_target(0x107559, 0x10755C));
            continue;
        }
        const auto run = press(0);
        EXPECT_TRUE(run.returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(entered({MOVE_START_TABLE + 30, 0x105E42, 0x105E47, 0x105E58, END_FRAME}),
                  (std::vector<uint32_t>{MOVE_START_TABLE + 30, 0x105E42, 0x105E47, 0x105E58, END_FRAME}));
        EXPECT_EQ(mine(OBJ_STATE), STATE_HELD);
        EXPECT_EQ(mine(OBJ_FRAME_INDEX), 1u);
        EXPECT_EQ(sounds(), (std::vector<int>{HELD_SOUND}));
    }
}

// A preset bypasses the control, variant and ground tests; its depth window
// is 12, or the candidate's byte +128 when non-zero.
TEST_F(MoveStartTest, APresetPassesTheOtherTestsWithinItsDepthWindow) {
    struct row {
        uint8_t window;
        uint16_t depth_off;
        uint8_t state;
    };
    for (const row &c : {row{0, 12, STATE_GRAB}, row{8, 8, STATE_GRAB}, row{4, 8, 10}}) {
        SCOPED_TRACE(testing::Message() << "window " << int(c.window) << " depth " << c.depth_off);
        SetUp();
        candidate(2);
        mox_write8(TARGET + OBJ_CONTACT_MOVE, 0xFE);
        mox_write8(TARGET + OBJ_CONTACT_DEPTH, c.window);
        mox_write16(TARGET + OBJ_SAVED_DEPTH, uint16_t(SAVED_DEPTH + c.depth_off));
        mox_write16(TARGET + OBJ_GROUND, 0x1040);
        mox_write8(FIGHTER + OBJ_CONTROL, 0x80);
        mox_write8(FIGHTER + OBJ_VARIANT, 3);
        EXPECT_TRUE(press(0).returned());
        EXPECT_EQ(mine(OBJ_STATE), c.state);
    }
}

// The combo chooser of requests 42 and 45: hit sound 198, then state 12 in
// states 10 and 11, state 10 in any other.
TEST_F(MoveStartTest, TheChooserGivesState12OnlyInStates10And11) {
    for (v60_code slot : {sub_10752F, sub_107538}) {
        for (uint8_t state : {0, 9, 10, 11, 12, 13}) {
            SCOPED_TRACE(int(state));
            SetUp();
            mox_write8(FIGHTER + OBJ_STATE, state);
            frame_registers();
            watch(END_FRAME);
            EXPECT_TRUE(call(slot).returned());
            const bool combo = state == 10 || state == 11;
            EXPECT_EQ(mine(OBJ_STATE), combo ? 12u : 10u);
            EXPECT_EQ(mine(OBJ_ANIM, 4), combo ? ANIM_MOVE_12 : ANIM_MOVE_10);
            EXPECT_EQ(mine(OBJ_HIT_SOUND), 198u);
            EXPECT_EQ(mine(HIT_SHAKE), 8u);
        }
    }
}

// The grab and the throw on r15 as it stands: the grab takes the target's
// saved x and depth, faces toward larger x and makes the target its own;
// the throw posts 42 with the fighter's slot and clears the target's preset.
TEST_F(MoveStartTest, TheGrabAndTheThrowWriteTheTargetAndEnterTheirStates) {
    for (bool grab : {true, false}) {
        SCOPED_TRACE(grab ? "grab" : "throw");
        SetUp();
        candidate(2, 20);
        mox_write16(TARGET + OBJ_SAVED_DEPTH, SAVED_DEPTH + 5);
        mox_write8(TARGET + OBJ_CONTACT_MOVE, 0xFE);
        mox_write8(TARGET + OBJ_OTHER_SLOT, 0x33);
        mox_write8(FIGHTER + OBJ_ORIENT, 8);
        frame_registers();
        cpu.r[0] = 0x12345678;
        cpu.r[15] = TARGET;
        watch(END_FRAME);
        EXPECT_TRUE(call(grab ? sub_107532 : sub_107535).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = {{FIGHTER + OBJ_FRAME_TIMER, 1, 1},   {FIGHTER + OBJ_FRAME_INDEX, 1, 1},
                                    {FIGHTER + OBJ_CLASS, 1, 0x80},      {FIGHTER + OBJ_SHAKE_TIMER, 1, 0},
                                    {FIGHTER + OBJ_VEL_X, 4, 0},         {FIGHTER + OBJ_VEL_DEPTH, 4, 0},
                                    {FIGHTER + OBJ_FLAGS, 2, 0x8300},
                                    {FIGHTER + OBJ_STATE, 1, grab ? STATE_GRAB : STATE_THROW},
                                    {FIGHTER + OBJ_ANIM, 4, grab ? ANIM_GRAB : ANIM_THROW}};
        if (grab) {
            w.push_back({FIGHTER + OBJ_X_INT, 2, SAVED_X + 20});
            w.push_back({FIGHTER + OBJ_DEPTH_INT, 2, SAVED_DEPTH + 5});
            w.push_back({FIGHTER + OBJ_ORIENT, 1, 0});
            w.push_back({TARGET + OBJ_OWNER, 4, FIGHTER});
            w.push_back({TARGET + OBJ_ACTION_REQUEST, 1, REQUEST_GRABBED});
            w.push_back({TARGET + OBJ_CLASS, 1, 0xFF});
        } else {
            w.push_back({TARGET + OBJ_ACTION_REQUEST, 1, REQUEST_THROWN});
            w.push_back({TARGET + OBJ_OTHER_SLOT, 1, 0});
            w.push_back({TARGET + OBJ_CONTACT_MOVE, 1, 0});
        }
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(at_stop_changed_registers(), (registers{0, 1, 10}));
        EXPECT_EQ(at_stop_registers()[0], 0u);
    }
}

// Through the scan the grab replaces the hit the scan posted (hit type 12:
// request 20, class 12) with request 43 and class 0xFF; after a throw the
// target's preset is gone, so the next press chooses by the rules.
TEST_F(MoveStartTest, ThroughTheScanTheGrabReplacesThePostedHitAndAThrowClearsThePreset) {
    candidate(2);
    mox_write8(TARGET + OBJ_CONTACT_MOVE, 0xFE);
    EXPECT_TRUE(press(0).returned());
    EXPECT_EQ(its(OBJ_ACTION_REQUEST), REQUEST_GRABBED);
    EXPECT_EQ(its(OBJ_CLASS), 0xFFu);
    EXPECT_EQ(its(OBJ_DAMAGE), 3u);  // the grab's header
    EXPECT_EQ(its(OBJ_ACTION), 12u);
    EXPECT_EQ(its(OBJ_OWNER, 4), FIGHTER);
    EXPECT_EQ(its(OBJ_OTHER_SLOT), 0u);  // the link
    EXPECT_EQ(mine(OBJ_X_INT, 2), X);    // its own place, through the target
    EXPECT_EQ(mine(OBJ_ORIENT), 0u);

    SetUp();
    candidate(2);
    mox_write8(TARGET + OBJ_CONTACT_MOVE, 0xFF);
    EXPECT_TRUE(press(0).returned());
    EXPECT_EQ(mine(OBJ_STATE), STATE_THROW);
    EXPECT_EQ(its(OBJ_ACTION_REQUEST), REQUEST_THROWN);
    EXPECT_EQ(its(OBJ_CONTACT_MOVE), 0u);
    // The next press in the stand state, the target a contact target of
    // class 2 again with its body box (the posted hit cleared the long at
    // +88): near, index 9.
    mox_write8(FIGHTER + OBJ_STATE, STATE_STAND);
    mox_write8(TARGET + OBJ_CLASS, 2);
    mox_write16(TARGET + OBJ_BOX_LEFT, SAVED_X + 10);
    mox_write16(TARGET + OBJ_BOX_RIGHT, SAVED_X + 30);
    EXPECT_TRUE(press(0).returned());
    EXPECT_EQ(mine(OBJ_STATE), 21u);
}

// Buttons 4 and 5 above the cost: the two-button move, cost in +58, sound
// 232, untouchable 0xFF; the cost comes off the vitality only when the
// move connects at its attack frame (3), in the state-5 handler's frame.
TEST_F(MoveStartTest, TheTwoButtonMoveAndItsCostOnlyWhenItConnects) {
    EXPECT_TRUE(press(0, BUTTON_4 | BUTTON_5).returned());
    ASSERT_TRUE(stopped());
    EXPECT_FALSE(ticked(CONTACT_SCAN));
    EXPECT_EQ(at_stop_changes(),
              expected({{FIGHTER + STATE_PARAM, 1, 4},
                        {FIGHTER + OBJ_HIT_SOUND, 1, 198},
                        {FIGHTER + HIT_SHAKE, 1, 12},
                        {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                        {FIGHTER + OBJ_UNTOUCHABLE, 1, 0xFF},
                        {FIGHTER + OBJ_CLASS, 1, 0},
                        {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                        {FIGHTER + OBJ_SHAKE_TIMER, 1, 0},
                        {FIGHTER + OBJ_VEL_X, 4, 0},
                        {FIGHTER + OBJ_VEL_DEPTH, 4, 0},
                        {FIGHTER + OBJ_FLAGS, 2, 0x8300},
                        {FIGHTER + OBJ_STATE, 1, STATE_TWO_BUTTON},
                        {FIGHTER + OBJ_ANIM, 4, ANIM_TWO_BUTTON},
                        {SOUND_RING + 2, 1, TWO_BUTTON_SOUND},
                        {SOUND_RING_WRITE, 1, 1}}));

    for (bool reach : {true, false}) {
        SCOPED_TRACE(reach ? "connects" : "misses");
        SetUp();
        if (reach) candidate(2);
        mox_write8(FIGHTER + OBJ_STATE, STATE_TWO_BUTTON);
        mox_write32(FIGHTER + OBJ_ANIM, ANIM_TWO_BUTTON);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 1);
        mox_write8(FIGHTER + STATE_PARAM, 4);
        frame_registers();
        watch();
        EXPECT_TRUE(call(sub_1073F4).returned());
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 3u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_VITALITY), reach ? VITALITY - 4 : VITALITY);
        EXPECT_EQ(mox_read8(FIGHTER + STATE_PARAM), reach ? 0u : 4u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_TWO_BUTTON);
    }
}

// Request 45 posted into a fighter in the air: the update CALLs its slot,
// the chooser's swing ends the frame, whose return comes back into the
// update; the rest of the frame runs state 10's handler and
// fighter_end_frame a second time: the animation and gravity stepped twice.
TEST_F(MoveStartTest, Request45ThroughTheUpdateEndsTheFrameTwice) {
    const uint16_t above = 0x0F00;
    for (uint32_t f : {OBJ_HEIGHT_INT, OBJ_SAVED_HEIGHT, OBJ_PREV_HEIGHT}) mox_write16(FIGHTER + f, above);
    mox_write8(FIGHTER + OBJ_CONTACT, 0);
    mox_write16(FIGHTER + OBJ_VEL_HEIGHT, 0);
    post(45);
    update_registers();
    watch();
    const auto run = call(sub_1052F3);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.stack_change, 0);
    EXPECT_EQ(entered({END_FRAME, 0x105F1F, 0x105355}), (std::vector<uint32_t>{END_FRAME, 0x105355, 0x105F1F, END_FRAME}));
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), 10u);
    EXPECT_EQ(mox_read16(FIGHTER + OBJ_VEL_HEIGHT), 128u);
    // Frame 0 timer 1, stepped to frame 1 with its duration, then one down.
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 1u);
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), guest_test::program_image()[ANIM_MOVE_10 + 6 + 6] - 1u);
}

}  // namespace
