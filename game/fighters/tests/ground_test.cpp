// The ground states through their slots, each frame seen where it reaches
// the frame's end (fighter_end_frame): the stand entry and the stand state,
// the walk's targets, facing and scripts, its stop sequence, the run on a
// double tap and its ends, the run attack, and the move start on button 4.
// The special-move gate is a stand-in that answers by the special button
// alone (the fixture meets the gate's other conditions).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "game/fighters/tests/fighter_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_105526);
V60_EXTERN(sub_10552F);
V60_EXTERN(sub_105594);
V60_EXTERN(sub_105B12);
V60_EXTERN(sub_1073E5);
V60_EXTERN(sub_1073E8);
V60_EXTERN(sub_1073EB);
V60_EXTERN(sub_1073F1);

namespace {

using namespace fighters_test;
using guest_test::registers;

constexpr uint32_t END_FRAME = 0x106F8D;
constexpr uint32_t GATE = 0x1062C4;
constexpr uint32_t SPECIAL_START = 0x106310;
constexpr uint32_t ENTER_JUMP = 0x105804, ENTER_RUN_JUMP = 0x1057FC;
constexpr uint32_t TWO_BUTTON_MOVE = 0x105C94;
constexpr uint32_t CONTACT_SCAN = 0x065C2F;
constexpr uint32_t BEGIN_WALK = 0x1055AA, ENTER_RUN = 0x1056EC, RUN_HANDLER = 0x105714;
constexpr uint32_t ALTERNATIVE_WALK = 0x1076C2, ALTERNATIVE_WALK_NEAR = 0x107740;  // the set's
constexpr uint32_t canary(unsigned n) { return 0xCA000000u | (n << 16) | 0xA5A5u; }
constexpr uint8_t BUTTON_4 = 0x10, BUTTON_5 = 0x20, SPECIAL = 0x40;

// The fighter's fields as the frame's end finds them.
struct seen {
    uint8_t state, frame_timer, counter, frame_index, orient, class_, contact, double_tap;
    uint32_t anim, vel_x_long, vel_depth_long;
    uint16_t target_x, target_depth, accel_x, accel_depth, vel_height;
    uint32_t r[32];
};

class GroundTest : public FighterTest {
  protected:
    void SetUp() override {
        FighterTest::SetUp();
        in_state(STATE_STAND, ANIM_STAND);
    }
    static void in_state(uint8_t state, uint32_t anim) {
        mox_write8(FIGHTER + OBJ_STATE, state);
        mox_write32(FIGHTER + OBJ_ANIM, anim);
    }
    // One frame of a handler through its slot, with held and pressed bits in
    // the low bytes of r12 and r13.
    guest_test::call_result frame(v60_code slot, uint8_t held, uint8_t pressed, uint32_t stop = END_FRAME) {
        frame_registers();
        v60_set8(cpu.r[12], held);
        v60_set8(cpu.r[13], pressed);
        watch(stop);
        return call(slot);
    }
    size_t count(uint32_t pc) const { return size_t(std::count(trace().begin(), trace().end(), pc)); }
    // The trace up to the first tick at stop: what this frame's own code did
    // before it left for a routine at stop.
    bool ticked_before(uint32_t pc, uint32_t stop) const {
        const auto end = std::find(trace().begin(), trace().end(), stop);
        return std::find(trace().begin(), end, pc) != end;
    }
    size_t count_before(uint32_t pc, uint32_t stop) const {
        return size_t(std::count(trace().begin(), std::find(trace().begin(), trace().end(), stop), pc));
    }
    // The value at the stop of the bytes at address.
    uint32_t at_stop(const changes &c, uint32_t address, unsigned width) const {
        uint32_t v = 0;
        for (unsigned k = 0; k < width; k++) {
            uint8_t b = ram_at_call()[(address + k) & 0xFFFF];
            for (const change &x : c)
                if (x.address == address + k) b = x.after;
            v |= uint32_t(b) << (8 * k);
        }
        return v;
    }
    seen at_end() const {
        const changes c = at_stop_changes();
        const auto f = [&](uint32_t offset, unsigned width) { return at_stop(c, FIGHTER + offset, width); };
        seen s{};
        s.state = uint8_t(f(OBJ_STATE, 1));
        s.frame_timer = uint8_t(f(OBJ_FRAME_TIMER, 1));
        s.counter = uint8_t(f(STATE_COUNTER, 1));
        s.frame_index = uint8_t(f(OBJ_FRAME_INDEX, 1));
        s.orient = uint8_t(f(OBJ_ORIENT, 1));
        s.class_ = uint8_t(f(OBJ_CLASS, 1));
        s.contact = uint8_t(f(OBJ_CONTACT, 1));
        s.double_tap = uint8_t(at_stop(c, CONTROLS + objects::CONTROLS_DOUBLE_TAP, 1));
        s.anim = f(OBJ_ANIM, 4);
        s.vel_x_long = f(OBJ_VEL_X, 4);
        s.vel_depth_long = f(OBJ_VEL_DEPTH, 4);
        s.target_x = uint16_t(f(OBJ_TARGET_VEL_X, 2));
        s.target_depth = uint16_t(f(OBJ_TARGET_VEL_DEPTH, 2));
        s.accel_x = uint16_t(f(OBJ_ACCEL_X, 2));
        s.accel_depth = uint16_t(f(OBJ_ACCEL_DEPTH, 2));
        s.vel_height = uint16_t(f(OBJ_VEL_HEIGHT, 2));
        std::copy(at_stop_registers(), at_stop_registers() + 32, s.r);
        return s;
    }
};

// ---- the entries

TEST_F(GroundTest, TheStandEntrySetsState0AndClearsTheRequestsAndSpeeds) {
    // Its second step keeps the script it is given; the stand handler then
    // replaces it (button 4 released) or keeps it (held).
    struct row {
        v60_code entry;
        uint32_t anim_before;
        uint8_t held;
        uint32_t anim;
        uint8_t index, timer;
    };
    const row rows[] = {
        {sub_105526, ANIM_RUN, 0, ANIM_STAND, 0, 1},
        {sub_10552F, ANIM_HOLD, BUTTON_4, ANIM_HOLD, 0, 1},
        {sub_10552F, ANIM_HOLD, 0, ANIM_STAND, 0, 1},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << c.anim_before << " held " << int(c.held));
        SetUp();
        in_state(STATE_RUN, c.anim_before);
        mox_write8(FIGHTER + STATE_COUNTER, 0x33);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write16(FIGHTER + OBJ_ACTION, 0x2425);
        mox_write8(FIGHTER + OBJ_CLASS, 0x44);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x04800480);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x01600160);
        frame_registers();
        v60_set8(cpu.r[12], c.held);
        v60_set8(cpu.r[13], 0);
        watch(END_FRAME);
        EXPECT_TRUE(call(c.entry).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = {{FIGHTER + OBJ_STATE, 1, STATE_STAND},
                                    {FIGHTER + OBJ_FRAME_TIMER, 2, c.timer},
                                    {FIGHTER + OBJ_ACTION, 2, 0},
                                    {FIGHTER + OBJ_CLASS, 1, 0},
                                    {FIGHTER + OBJ_FRAME_INDEX, 1, c.index},
                                    {FIGHTER + OBJ_VEL_X, 4, 0},
                                    {FIGHTER + OBJ_VEL_DEPTH, 4, 0},
                                    {FIGHTER + OBJ_ANIM, 4, c.anim}};
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(at_stop_registers()[0], 0u);
        EXPECT_EQ(at_stop_registers()[12], (canary(12) & ~0xFFu) | (c.held & 15));
        EXPECT_EQ(count(GATE), 1u);
    }
}

TEST_F(GroundTest, TheWalkStartWritesTheTimerByteAndKeepsTheCounter) {
    mox_write8(FIGHTER + STATE_COUNTER, 0xA5);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 3);
    mox_write8(FIGHTER + OBJ_CLASS, 0x44);
    fill_canaries();
    cpu.r[20] = FIGHTER;
    EXPECT_TRUE(call(sub_105594).returned());
    EXPECT_EQ(ram_changes(), expected({{FIGHTER + OBJ_STATE, 1, STATE_WALK},
                                       {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                       {FIGHTER + OBJ_CLASS, 1, 0},
                                       {FIGHTER + OBJ_FRAME_TIMER, 1, WALK_START_TIMER}}));
    EXPECT_EQ(changed_registers(), registers{0});
    EXPECT_EQ(cpu.r[0], canary(0) & ~0xFFu);
}

// Button 4 released: the hold pose restarts the stand script at frame 0 with
// timer 1, another script becomes the stand script where it stands; held,
// the script stays.
TEST_F(GroundTest, TheStandHandlerReplacesTheScriptOnceButton4IsReleased) {
    struct row {
        uint32_t anim_before;
        uint8_t held;
        uint32_t anim;
        uint8_t index, timer;
    };
    const row rows[] = {
        {ANIM_HOLD, 0, ANIM_STAND, 0, 1},
        {ANIM_RUN, 0, ANIM_STAND, 2, 5},
        {ANIM_HOLD, BUTTON_4, ANIM_HOLD, 2, 5},
        {ANIM_RUN, BUTTON_4, ANIM_RUN, 2, 5},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << c.anim_before << " held " << int(c.held));
        SetUp();
        in_state(STATE_STAND, c.anim_before);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 5);
        EXPECT_TRUE(frame(sub_1073E5, c.held, 0).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w;
        if (c.anim != c.anim_before) w.push_back({FIGHTER + OBJ_ANIM, 4, c.anim});
        if (c.index != 2) w.push_back({FIGHTER + OBJ_FRAME_INDEX, 1, c.index});
        if (c.timer != 5) w.push_back({FIGHTER + OBJ_FRAME_TIMER, 1, c.timer});
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_FALSE(ticked(BEGIN_WALK));
    }
}

// ---- the walk

// By the held directions (r12 & 15): the targets, the accelerations (96 on
// a diagonal, else the 128 the handler sets), orient bit 0 (cleared toward
// smaller depth only) and bit 3 (only with a horizontal bit), the script by
// bit 0. Both bits of a pair: bit 0 and bit 3 win.
TEST_F(GroundTest, TheWalkTakesItsTargetsAndFacingFromTheHeldBits) {
    struct row {
        uint8_t held;
        int16_t x, depth;
        uint16_t accel;
        int facing;  // orient bit 3 after, -1 kept
        bool bit0;
    };
    const row rows[] = {
        {0x04, 512, 0, 128, 0, true},     {0x08, -512, 0, 128, 8, true},  {0x0C, -512, 0, 128, 8, true},
        {0x01, 0, 352, 128, -1, true},    {0x02, 0, -352, 128, -1, false}, {0x03, 0, 352, 128, -1, true},
        {0x05, 272, 272, 96, 0, true},    {0x06, 272, -272, 96, 0, false}, {0x09, -272, 272, 96, 8, true},
        {0x0A, -272, -272, 96, 8, false}, {0x0F, -272, 272, 96, 8, true},  {0xF4, 512, 0, 128, 0, true},
    };
    for (const row &c : rows) {
        for (const uint8_t orient : {uint8_t(0x46), uint8_t(0x4B)}) {
            SCOPED_TRACE(testing::Message() << "held " << std::hex << int(c.held) << " orient " << int(orient));
            SetUp();
            in_state(STATE_WALK, ANIM_RUN);
            mox_write8(FIGHTER + OBJ_ORIENT, orient);
            mox_write8(FIGHTER + STATE_COUNTER, 7);
            mox_write16(FIGHTER + OBJ_ACCEL_X, 96);
            mox_write16(FIGHTER + OBJ_ACCEL_DEPTH, 96);
            mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
            mox_write8(FIGHTER + OBJ_FRAME_TIMER, 5);
            EXPECT_TRUE(frame(sub_1073E8, c.held, 0).returned());
            ASSERT_TRUE(stopped());
            const seen s = at_end();
            EXPECT_EQ(s.state, STATE_WALK);
            EXPECT_EQ(int16_t(s.target_x), c.x);
            EXPECT_EQ(int16_t(s.target_depth), c.depth);
            EXPECT_EQ(s.accel_x, c.accel);
            EXPECT_EQ(s.accel_depth, c.accel);
            uint8_t o = uint8_t((orient & ~1) | (c.bit0 ? 1 : 0));
            if (c.facing >= 0) o = uint8_t((o & ~8) | c.facing);
            EXPECT_EQ(s.orient, o);
            EXPECT_EQ(s.anim, c.bit0 ? ANIM_WALK : ANIM_WALK_NEAR);
            EXPECT_EQ(s.counter, 0u);
            EXPECT_EQ(s.frame_index, 2u);  // the script is not restarted
            EXPECT_EQ(s.frame_timer, 5u);
            EXPECT_EQ(s.r[12], (canary(12) & ~0xFFu) | (c.held & 15));
        }
    }
}

// The alternative walk (the long 6 bytes before the script) while the low
// nibble of enemy_count is set; its high nibble alone does not count.
TEST_F(GroundTest, TheWalkTakesTheAlternativeScriptWhileEnemiesAreRegistered) {
    struct row {
        uint8_t enemies, held;
        uint32_t anim;
    };
    for (const row &c : {row{0x21, 0x04, ALTERNATIVE_WALK}, row{0x01, 0x02, ALTERNATIVE_WALK_NEAR},
                         row{0x30, 0x04, ANIM_WALK}, row{0x30, 0x02, ANIM_WALK_NEAR}}) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.enemies) << " held " << int(c.held));
        SetUp();
        mox_write8(ENEMY_COUNT, c.enemies);
        in_state(STATE_WALK, ANIM_RUN);
        EXPECT_TRUE(frame(sub_1073E8, c.held, 0).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_end().anim, c.anim);
    }
    EXPECT_EQ(mox_read32(ANIM_WALK - WALK_ALTERNATIVE), ALTERNATIVE_WALK);
    EXPECT_EQ(mox_read32(ANIM_WALK_NEAR - WALK_ALTERNATIVE), ALTERNATIVE_WALK_NEAR);
}

// Frames without a direction: the targets 0; frames 1-19 keep the walk's
// frame while both speeds are zero (the timer step cancels the animation
// step); 20-25 the stop pose (frame 1 with enemies registered) rewritten
// every frame; 26 the stand entry and the stand handler in that frame.
TEST_F(GroundTest, TheWalkStopsAfter26FramesWithoutADirection) {
    for (const uint8_t enemies : {uint8_t(0x00), uint8_t(0x13)}) {
        SCOPED_TRACE(int(enemies));
        SetUp();
        mox_write8(ENEMY_COUNT, enemies);
        in_state(STATE_WALK, ANIM_WALK);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 3);
        mox_write16(FIGHTER + OBJ_TARGET_VEL_X, 512);
        for (unsigned n = 1; n <= STOP_AFTER; n++) {
            SCOPED_TRACE(n);
            EXPECT_TRUE(frame(sub_1073E8, 0, 0).returned());
            ASSERT_TRUE(stopped());
            const seen s = at_end();
            if (n < STOP_POSE_FROM) {
                EXPECT_EQ(s.state, STATE_WALK);
                EXPECT_EQ(s.counter, n);
                EXPECT_EQ(s.anim, ANIM_WALK);
                EXPECT_EQ(s.frame_index, 2u);
                EXPECT_EQ(s.frame_timer, 4u);
                EXPECT_EQ(s.target_x, 0u);
                EXPECT_EQ(s.target_depth, 0u);
                // The animation step takes the timer back.
                EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_TIMER), 3u);
                EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 2u);
            } else if (n < STOP_AFTER) {
                EXPECT_EQ(s.state, STATE_WALK);
                EXPECT_EQ(s.counter, n);
                EXPECT_EQ(s.anim, ANIM_STOP);
                EXPECT_EQ(s.frame_index, (enemies & 15) ? 1u : 0u);
                EXPECT_EQ(s.frame_timer, 1u);
            } else {
                EXPECT_EQ(s.state, STATE_STAND);
                EXPECT_EQ(s.counter, 0u);
                EXPECT_EQ(s.anim, ANIM_STAND);
                EXPECT_EQ(s.frame_index, 0u);
                EXPECT_EQ(s.frame_timer, 1u);
                EXPECT_EQ(count(GATE), 2u);
            }
        }
    }
}

// Still moving, the walk's animation runs on (no timer step).
TEST_F(GroundTest, TheWalkHoldsItsFrameOnlyOnceBothSpeedsAreZero) {
    for (const uint32_t offset : {OBJ_VEL_X, OBJ_VEL_DEPTH}) {
        SetUp();
        in_state(STATE_WALK, ANIM_WALK);
        mox_write8(FIGHTER + OBJ_FRAME_TIMER, 3);
        mox_write16(FIGHTER + offset, 0x0200);
        EXPECT_TRUE(frame(sub_1073E8, 0, 0).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_end().frame_timer, 3u);
    }
}

// While the automatic walk drives the fighter (game_flags bit 7) a walk
// without a direction never stops: no count, its frame held.
TEST_F(GroundTest, TheAutomaticWalkNeverStops) {
    mox_write8(GAME_FLAGS, 0x80);
    in_state(STATE_WALK, ANIM_WALK);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, 2);
    mox_write8(FIGHTER + OBJ_FRAME_TIMER, 3);
    for (unsigned n = 1; n <= 40; n++) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(frame(sub_1073E8, 0, 0).returned());
        ASSERT_TRUE(stopped());
        const seen s = at_end();
        EXPECT_EQ(s.state, STATE_WALK);
        EXPECT_EQ(s.counter, 0u);
        EXPECT_EQ(s.anim, ANIM_WALK);
        EXPECT_EQ(s.frame_timer, 4u);
    }
    EXPECT_EQ(mox_read8(FIGHTER + OBJ_FRAME_INDEX), 2u);
}

// ---- the run

// A direction and a double tap take the fighter from standing through the
// walk into the run in one frame, the gate asked in the stand and the walk
// handlers; the run's entry joins the handler after its gate and buttons.
TEST_F(GroundTest, StandWalkAndRunInOneFrame) {
    mox_write8(CONTROLS + objects::CONTROLS_DOUBLE_TAP, 1);
    mox_write32(FIGHTER + OBJ_VEL_X, 0x00000180);
    mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x00400040);
    mox_write8(FIGHTER + OBJ_CLASS, 0x44);
    EXPECT_TRUE(frame(sub_1073E5, 0x04, 0).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(count(GATE), 2u);
    EXPECT_TRUE(ticked(BEGIN_WALK));
    EXPECT_TRUE(ticked(ENTER_RUN));
    EXPECT_FALSE(ticked(RUN_HANDLER));
    const seen s = at_end();
    EXPECT_EQ(s.state, STATE_RUN);
    EXPECT_EQ(s.anim, ANIM_RUN);
    EXPECT_EQ(s.frame_index, 0u);
    EXPECT_EQ(s.frame_timer, 1u);
    EXPECT_EQ(s.double_tap, 0u);
    EXPECT_EQ(s.class_, 0u);
    EXPECT_EQ(s.vel_depth_long, 0u);
    EXPECT_EQ(s.vel_x_long, (uint32_t(RUN_SPEED) << 16) | 0x0180);  // vel_x goes on
    EXPECT_EQ(s.accel_x, RUN_ACCEL);
    EXPECT_EQ(s.orient & 8, 0u);
    EXPECT_EQ(s.r[0], 0u);
}

// Exactly one horizontal direction runs that way at 1152; none or both walk
// again in the frame (the walk with r12 0 or 12 after the run's mask).
TEST_F(GroundTest, TheRunGoesOnWithOneHorizontalDirectionAndWalksOtherwise) {
    struct row {
        uint8_t held;
        uint8_t state;
        int16_t target;
        uint16_t accel;
        uint8_t facing;
        uint32_t anim;
    };
    const row rows[] = {
        {0x08, STATE_RUN, -1152, RUN_ACCEL, 8, ANIM_RUN},
        {0x0B, STATE_RUN, -1152, RUN_ACCEL, 8, ANIM_RUN},
        {0x04, STATE_RUN, 1152, RUN_ACCEL, 0, ANIM_RUN},
        {0x00, STATE_WALK, 0, WALK_ACCEL, 8, ANIM_WALK},
        {0x03, STATE_WALK, 0, WALK_ACCEL, 8, ANIM_WALK},
        {0x0C, STATE_WALK, -512, WALK_ACCEL, 8, ANIM_WALK},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "held " << std::hex << int(c.held));
        SetUp();
        in_state(STATE_RUN, ANIM_RUN);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x09);
        mox_write8(FIGHTER + STATE_COUNTER, 3);
        EXPECT_TRUE(frame(sub_1073EB, c.held, 0).returned());
        ASSERT_TRUE(stopped());
        const seen s = at_end();
        EXPECT_EQ(s.state, c.state);
        EXPECT_EQ(int16_t(s.target_x), c.target);
        EXPECT_EQ(s.accel_x, c.accel);
        EXPECT_EQ(s.orient & 8, c.facing);
        EXPECT_EQ(s.anim, c.anim);
        EXPECT_EQ(s.r[12] & 0xFF, c.held & 0x0Cu);
        if (c.state == STATE_WALK) {
            // No direction: the stop sequence counts on and holds the frame.
            EXPECT_EQ(s.frame_timer, c.held & 0x0C ? WALK_START_TIMER : WALK_START_TIMER + 1u);
            EXPECT_EQ(s.counter, c.held & 0x0C ? 0u : 4u);
        }
    }
}

// A wall (contact bit 2 or 3), or scene mode 8 with held code 9 exactly, ends
// the run in the stand entry: every speed cleared, then the stand handler.
TEST_F(GroundTest, AWallOrTheAutomaticWalksCode9EndsTheRun) {
    struct row {
        uint8_t contact, scene_mode, held;
        bool stands;
    };
    const row rows[] = {
        {0x05, 0, 0x00, true},  {0x09, 0, 0x00, true},  {0x05, 0, 0x04, true}, {0x01, 8, 0x09, true},
        {0x01, 8, 0x19, false}, {0x01, 7, 0x09, false}, {0x01, 8, 0x08, false},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "contact " << int(c.contact) << " mode " << int(c.scene_mode)
                                        << " held " << std::hex << int(c.held));
        SetUp();
        in_state(STATE_RUN, ANIM_RUN);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(ACTOR_SCENE_MODE, c.scene_mode);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x04800400);
        mox_write32(FIGHTER + OBJ_VEL_DEPTH, 0x00100010);
        EXPECT_TRUE(frame(sub_1073EB, c.held, 0, ENTER_STAND).returned());
        EXPECT_EQ(stopped(), c.stands);
        EXPECT_EQ(ticked(0x10574E), !c.stands);  // the run's direction step
        if (c.stands) {
            // Nothing written before the stand entry.
            EXPECT_EQ(at_stop_changes(), changes{});
        }
        if (c.stands && (c.held & 15) == 0) {
            EXPECT_EQ(mox_read8(FIGHTER + OBJ_STATE), STATE_STAND);
            EXPECT_EQ(mox_read32(FIGHTER + OBJ_VEL_X), 0u);
            EXPECT_EQ(mox_read32(FIGHTER + OBJ_VEL_DEPTH), 0u);
        }
    }
}

// ---- the run attack

// Button 4 in the run (on the ground or not): state 4 with its hop, script
// and hit sound, off the ground; the x speed, its target and acceleration
// carry on.
TEST_F(GroundTest, Button4InTheRunStartsTheRunAttackWithTheRunSpeed) {
    for (const uint8_t contact : {uint8_t(0x01), uint8_t(0x00)}) {
        SCOPED_TRACE(int(contact));
        SetUp();
        in_state(STATE_RUN, ANIM_RUN);
        mox_write8(FIGHTER + OBJ_CONTACT, contact);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x04800400);
        mox_write16(FIGHTER + OBJ_ACCEL_X, RUN_ACCEL);
        mox_write8(FIGHTER + STATE_COUNTER, 7);
        mox_write8(FIGHTER + OBJ_FRAME_INDEX, 1);
        mox_write8(FIGHTER + OBJ_CLASS, 0x44);
        EXPECT_TRUE(frame(sub_1073EB, 0x04, BUTTON_4 | BUTTON_5).returned());
        ASSERT_TRUE(stopped());
        std::vector<ram_write> w = {{FIGHTER + OBJ_STATE, 1, STATE_RUN_ATTACK},
                                    {FIGHTER + OBJ_VEL_HEIGHT, 2, RUN_ATTACK_HOP},
                                    {FIGHTER + STATE_COUNTER, 1, 0},
                                    {FIGHTER + OBJ_CLASS, 1, 0},
                                    {FIGHTER + OBJ_FRAME_INDEX, 1, 0},
                                    {FIGHTER + OBJ_FRAME_TIMER, 1, 1},
                                    {FIGHTER + OBJ_HIT_SOUND, 1, RUN_ATTACK_SOUND},
                                    {FIGHTER + OBJ_ANIM, 4, ANIM_RUN_ATTACK},
                                    {FIGHTER + OBJ_CONTACT, 1, 0}};
        EXPECT_EQ(at_stop_changes(), expected(w));
        EXPECT_EQ(at_stop_registers()[0] & 0xFF, 0u);
        EXPECT_EQ(probe_calls.size(), 0u);  // no jump
    }
}

// Landed, the run attack walks on in the facing direction in that frame,
// whatever was held or pressed; in the air a connect (the state counter) or
// a wall stops the x speed and its target.
TEST_F(GroundTest, TheRunAttackLandsIntoAWalkInTheFacingDirection) {
    for (const uint8_t orient : {uint8_t(0x08), uint8_t(0x01)}) {
        SCOPED_TRACE(int(orient));
        SetUp();
        in_state(STATE_RUN_ATTACK, ANIM_RUN_ATTACK);
        mox_write8(FIGHTER + OBJ_ORIENT, orient);
        EXPECT_TRUE(frame(sub_1073F1, 0x01, BUTTON_4 | BUTTON_5 | SPECIAL).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(count(GATE), 1u);  // the walk's, not the run attack's
        EXPECT_EQ(probe_calls.size(), 0u);
        const seen s = at_end();
        EXPECT_EQ(s.state, STATE_WALK);
        EXPECT_EQ(int16_t(s.target_x), orient & 8 ? -512 : 512);
        EXPECT_EQ(s.target_depth, 0u);
        EXPECT_EQ(s.orient & 8, orient & 8);
        EXPECT_EQ(s.r[12], (canary(12) & ~0xFFu) | (orient & 8 ? 8u : 4u));
        EXPECT_EQ(s.r[13], canary(13) & ~0xFFu);
    }
    struct row {
        uint8_t counter, contact;
        bool stops;
    };
    for (const row &c : {row{0, 0x00, false}, row{1, 0x00, true}, row{0, 0x04, true}, row{0, 0x08, true}}) {
        SCOPED_TRACE(testing::Message() << "counter " << int(c.counter) << " contact " << int(c.contact));
        SetUp();
        in_state(STATE_RUN_ATTACK, ANIM_RUN_ATTACK);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(FIGHTER + STATE_COUNTER, c.counter);
        mox_write32(FIGHTER + OBJ_VEL_X, 0x04800400);
        EXPECT_TRUE(frame(sub_1073F1, 0x04, SPECIAL).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(count(GATE), 0u);
        EXPECT_EQ(at_stop_changes(), c.stops ? expected({{FIGHTER + OBJ_VEL_X, 4, 0}}) : changes{});
    }
}

// ---- the gate, the jumps and the move start

// The gate's yes (the special button) branches to the special start from
// the stand, walk and run handlers before anything else; button 5 on the
// ground jumps (from the run, the run jump), in the air it is ignored.
TEST_F(GroundTest, TheGateAndButton5LeaveTheHandlersFirst) {
    struct row {
        v60_code slot;
        uint8_t state, pressed, contact;
        uint32_t to;  // 0: neither
    };
    const row rows[] = {
        {sub_1073E5, STATE_STAND, SPECIAL | BUTTON_4 | BUTTON_5, 1, SPECIAL_START},
        {sub_1073E8, STATE_WALK, SPECIAL | BUTTON_4, 1, SPECIAL_START},
        {sub_1073EB, STATE_RUN, SPECIAL | BUTTON_4, 1, SPECIAL_START},
        {sub_1073E5, STATE_STAND, BUTTON_5, 1, ENTER_JUMP},
        {sub_1073E8, STATE_WALK, BUTTON_5, 1, ENTER_JUMP},
        {sub_1073EB, STATE_RUN, BUTTON_5, 1, ENTER_RUN_JUMP},
        {sub_1073E5, STATE_STAND, BUTTON_5, 0, 0},
        {sub_1073E8, STATE_WALK, BUTTON_5, 0, 0},
        {sub_1073EB, STATE_RUN, BUTTON_5, 0, 0},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " pressed " << std::hex << int(c.pressed)
                                        << " contact " << int(c.contact));
        SetUp();
        mox_write8(PLAYER + PLAYER_SPECIAL_COST, 0);  // a yes charges nothing
        in_state(c.state, ANIM_RUN);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        EXPECT_TRUE(frame(c.slot, 0x04, c.pressed, c.to ? c.to : END_FRAME).returned());
        ASSERT_TRUE(stopped());
        if (c.to == 0) {
            EXPECT_FALSE(ticked_before(ENTER_JUMP, END_FRAME));
            EXPECT_FALSE(ticked_before(ENTER_RUN_JUMP, END_FRAME));
            continue;
        }
        EXPECT_EQ(at_stop_changes(), changes{});
        EXPECT_EQ(count_before(GATE, c.to), 1u);
        EXPECT_FALSE(ticked_before(CONTACT_SCAN, c.to));
        EXPECT_FALSE(ticked_before(BEGIN_WALK, c.to));
        EXPECT_EQ(at_stop_registers()[13], (canary(13) & ~0xFFu) | c.pressed);
    }
}

// Buttons 4 and 5 newly pressed together: the two-button move while the
// vitality is above setting_player_energy / 12 (unsigned), its cost in r0's
// low byte; the division is a signed byte division truncated toward zero.
TEST_F(GroundTest, Buttons4And5TakeTheTwoButtonMoveAboveItsCost) {
    struct row {
        uint8_t energy, vitality, cost;
        bool two_button;
    };
    const row rows[] = {
        {48, 5, 4, true},      {48, 4, 4, false},     {59, 5, 4, true},      {59, 4, 4, false},
        {0xC5, 0xFD, 0xFC, true}, {0xC5, 0xFC, 0xFC, false}, {0xC5, 0x04, 0xFC, false},
    };
    for (const row &c : rows) {
        SCOPED_TRACE(testing::Message() << "energy " << int(c.energy) << " vitality " << int(c.vitality));
        SetUp();
        mox_write8(SETTING_PLAYER_ENERGY, c.energy);
        mox_write8(FIGHTER + OBJ_VITALITY, c.vitality);
        EXPECT_TRUE(frame(sub_1073E5, 0x04, BUTTON_4 | BUTTON_5 | 0x80, c.two_button ? TWO_BUTTON_MOVE : END_FRAME)
                        .returned());
        ASSERT_TRUE(stopped());
        if (c.two_button) {
            EXPECT_EQ(at_stop_registers()[0], uint32_t(c.cost));  // r0 was 3 x state 0
            EXPECT_EQ(at_stop_registers()[13], (canary(13) & ~0xFFu) | 0x30);
            EXPECT_FALSE(ticked_before(CONTACT_SCAN, TWO_BUTTON_MOVE));
            continue;
        }
        // Nothing in reach: the scan's index -3, the first swing.
        EXPECT_TRUE(ticked_before(CONTACT_SCAN, END_FRAME));
        EXPECT_FALSE(ticked(TWO_BUTTON_MOVE));
        EXPECT_EQ(at_end().state, 10);
    }
}

// The move start as the contact scan and the slot reached see it: r13
// masked in place to buttons 4 and 5, r11 the move select table; the jump to
// 0x107538 + 3 x r3, with nothing pushed.
TEST_F(GroundTest, TheMoveStartJumpsToTheSlotOfTheScansIndex) {
    struct row {
        bool target;
        int index;
    };
    for (const row &c : {row{false, -3}, row{true, 2}}) {
        SCOPED_TRACE(c.index);
        SetUp();
        if (c.target) {
            // A candidate whose own byte +116 names the move, and that move's
            // attack script, which reaches it.
            target_in_reach();
            mox_write8(TARGET + OBJ_CONTACT, 1);
            mox_write8(TARGET + OBJ_CONTACT_MOVE, uint8_t(c.index));
            mox_write8(FIGHTER + OBJ_CONTROL, 1);  // no group
            const uint32_t script =
                lay_attack(LOCAL_DATA, LOCAL_DATA, {3, 9, 6, 0, 40, -40, 0, 0}, {{6, 0, 0, 70}});
            guest_test::put32(MOVE_SELECT_TABLE + 4 * uint32_t(c.index), script);
        }
        const uint32_t slot = MOVE_START_TABLE + 3 * c.index;
        EXPECT_TRUE(frame(sub_1073E8, 0x00, 0x9D, slot).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_registers()[3], uint32_t(3 * c.index));
        EXPECT_EQ(at_stop_registers()[11], MOVE_SELECT_TABLE);
        EXPECT_EQ(at_stop_registers()[13], (canary(13) & ~0xFFu) | BUTTON_4);
        EXPECT_EQ(at_stop_registers()[31], guest_test::MAIN_STACK_TOP - 4);  // a jump: nothing pushed
    }
}

// ---- the table

TEST_F(GroundTest, TheEntriesHaveRowsAndTheInnerLabelsNone) {
    for (const uint32_t entry : {0x105526u, 0x10552Fu, 0x105594u, 0x105636u, 0x105B12u, 0x105429u}) {
        SCOPED_TRACE(testing::Message() << std::hex << entry);
        EXPECT_NE(v60_find_code(entry), nullptr);
    }
    for (const uint32_t inner : {0x105550u, 0x1055AAu, 0x1055ADu, 0x1056ECu, 0x105714u, 0x105795u, 0x1057CAu,
                                 0x105450u}) {
        SCOPED_TRACE(testing::Message() << std::hex << inner);
        EXPECT_EQ(v60_find_code(inner), nullptr);
    }
}

}  // namespace
