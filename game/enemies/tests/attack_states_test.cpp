// The attack states: the jump entries (their clears, +57 and the hit stop
// kept, the handler's first frame at once, twice as a request); the jump
// frame by frame (take-off on frame 2's last game frame, straight up for
// state 7, the fall's shadow task and frame 5 cut short, the landing's frame
// 8, the end); the take-off speeds by state and step height; the frames
// from 3 on; the ends of states 4, 5, 7 and 8 (state 8's throw of kind 1); the ground attacks' ends and
// rescans; the back-off entry's script and speeds; the ends of states 15
// and 23; which states let a hit stop count.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/tests/attack_fixture.h"
#include "tools/romset_synth/romset_synth.h"

// Only the request entry is called as a routine; the wall code and the state handlers are entered
// by address through label(), so they need no declaration here.
V60_EXTERN(sub_07312C);

namespace {

using namespace enemies_test;

// These addresses are compared with the execution trace: tests tell which way the code went by
// whether one was ticked, or by what was ticked straight after a branch.
constexpr uint32_t STAND_ENTRY = 0x072A7B, BACK_OFF_ENTRY = 0x07340D, ATTACK_CHOICE = 0x07327A, SCAN = 0x07326A;
// Nonzero with bit 15 clear, so that setting the shadow bit shows as 0x8012 and an overwrite of
// the whole half-word would be noticed.
constexpr uint16_t TASK2_BEFORE = 0x0012;
// Any nonzero value would do: the fall has to clear it to 0, and the rise and the landing have to
// leave it at 9.
constexpr uint8_t SWITCH_BEFORE = 9;

// Tests drive the enemy either by entering one routine through routine() or label(), or by running
// whole game frames with frame(). The stop readers (stop8, stop16, stop32) show memory where the
// run was stopped; byte(), half() and word() show it after the run, so the two can differ by one
// frame step. Calls to label() with a second argument of 0 are checked through final memory and
// the trace alone.
class AttackStateTest : public AttackTest {
  protected:
    // Loops call this again for each case, so a case starts from the seeded values and not from
    // what the previous one left. Anything a case changes must therefore be written after the
    // call.
    void SetUp() override {
        AttackTest::SetUp();
        mox_write16(ENEMY + ACTOR_TASK2_FLAGS, TASK2_BEFORE);
        mox_write8(ENEMY + ENEMY_BEHAVIOUR_SWITCH, SWITCH_BEFORE);
    }
    // The enemy in state at frame index with timer, in the jump attack's
    // script.
    static void pose(uint8_t state, uint8_t index, uint8_t timer, uint32_t script = ANIM_AIR_ATTACK) {
        // Just these four fields are set. Orientation, contact, speeds, step height and +57 keep
        // their values from SetUp, so a test that depends on one writes it after posing.
        mox_write8(ENEMY + OBJ_STATE, state);
        mox_write8(ENEMY + OBJ_FRAME_INDEX, index);
        mox_write8(ENEMY + OBJ_FRAME_TIMER, timer);
        mox_write32(ENEMY + OBJ_ANIM, script);
    }
    // The handler entry of a state's slot.
    static uint32_t handler_of(uint8_t state) {
        // States 9 and 16 to 21 share the default entry. A state without a slot here gets it too,
        // so add a case before posing a new state that has its own handler.
        switch (state) {
        case 5: case 8: return 0x07318A;
        case 4: case 7: return 0x073195;
        case 12: case 13: return 0x0733CD;
        case 14: return 0x0733E9;
        case 15: return 0x07345D;
        case 23: return 0x073474;
        default: return 0x0733E3;
        }
    }
    // The step-up jump's script, laid by the test over the bytes where the
    // synthetic set has the state-6 jump's frames: the jump attack's
    // durations, no attack frame.
    static void lay_step_jump() {
        std::vector<fighters_test::frame> frames;
        // Nine frames, numbered 0 to 8, because landing jumps straight to frame 8 and then wraps
        // to frame 0.
        for (unsigned k = 0; k < 9; k++) frames.push_back({romset_synth::ENEMY_JUMP_DURATIONS[k], 0, 0, uint16_t(k)});
        lay_attack(ANIM_STEP_JUMP - 12, ANIM_AIR_ATTACK, {0, 0, 0, 0, 0, 0, 0, -1}, frames);
    }
    // The address ticked right after the first tick at pc, 0 when none.
    uint32_t after(uint32_t pc) const {
        const std::vector<uint32_t> &t = trace();
        // The search stops at the first tick, so for an address run twice in a frame only the
        // first pass is seen.
        const auto at = std::find(t.begin(), t.end(), pc);
        // The 0 covers an address never ticked as well as one ticked last, which is why tests
        // expect 0 for a branch that must not be taken.
        return at == t.end() || at + 1 == t.end() ? 0 : *(at + 1);
    }
};

// ---- the jump entries

struct entry_case {
    const char *name;
    bool request;  // sub_07312C, else the wall code at 0x073147
    uint8_t state;
    uint32_t script;
    uint16_t accel;
    // The addresses the entry ticks by itself, before it joins the shared tail at 0x07315B.
    std::vector<uint32_t> own;
};

// Both entries set their own state, script and acceleration and then run the same tail, so one
// list of checks serves both; the case fields hold what differs.
TEST_F(AttackStateTest, TheJumpEntriesClearWhatTheTailClearsKeepPlus57AndTheHitStopAndRunTheHandler) {
    const entry_case cases[] = {
        {"requests 36 and 46", true, STATE_JUMP_ATTACK, ANIM_AIR_ATTACK, 0, span(0x07312C, 0x073130)},
        {"the wall code", false, STATE_STEP_JUMP, ANIM_STEP_JUMP, STEP_JUMP_ACCEL, span(0x073147, 0x073149)},
    };
    for (const entry_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Laid in both cases, though only the wall code's case plays this script.
        lay_step_jump();
        if (c.request) {
            EXPECT_TRUE(routine(sub_07312C).returned());
        } else {
            EXPECT_TRUE(label(0x073147).returned());
        }
        ASSERT_TRUE(stopped());
        EXPECT_EQ(stop8(OBJ_STATE), c.state);
        EXPECT_EQ(stop32(OBJ_ANIM), c.script);
        EXPECT_EQ(stop16(OBJ_ACCEL_X), c.accel);
        // The request entry sets the light hit sound; the wall code leaves the seeded one alone.
        EXPECT_EQ(stop8(OBJ_HIT_SOUND), c.request ? HIT_SOUND_LIGHT : KEPT_HIT_SOUND);
        EXPECT_EQ(stop8(ENEMY_KIND), KEPT_HIT_STOP);
        // The tail: the step height into +130, the timer byte alone (+57
        // kept), no hit stop running, class 0, frame 0, no speeds.
        EXPECT_EQ(stop16(ENEMY_DESTINATION_X), STEP);
        // One 16-bit read covers the timer and the +57 byte beside it. 0x0101 means timer 1 with
        // +57 still 1; a tail that cleared the timer as a half-word would give 0x0001.
        EXPECT_EQ(stop16(OBJ_FRAME_TIMER), 0x0101u);
        EXPECT_EQ(stop8(OBJ_SHAKE_TIMER), 0u);
        EXPECT_EQ(stop8(OBJ_CLASS), 0u);
        EXPECT_EQ(stop8(OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(stop32(OBJ_VEL_X), 0u);
        EXPECT_EQ(stop32(OBJ_VEL_DEPTH), 0u);
        // Unlike the x and depth speeds, the height speed is not cleared, so the seeded value must
        // survive.
        EXPECT_EQ(stop16(OBJ_VEL_HEIGHT), KEPT_VEL_HEIGHT);
        EXPECT_EQ(queued(), std::vector<uint8_t>{LEAP_SOUND});
        // On through the tail's end into the handler, which at frame 0 with
        // timer 1 ends the frame; the step shows frame 1.
        const std::vector<uint32_t> expected =
            join({c.own, span(0x07315B, 0x073164), {0x073188}, span(0x073195, 0x073199), {FRAME_END}});
        std::vector<uint32_t> seen = own_trace();
        // Only the start of the trace is compared: what runs after FRAME_END is cut off. The min
        // keeps a trace that is too short at its own length, so it fails the comparison and is not
        // padded with zeros.
        seen.resize(std::min(seen.size(), expected.size()));
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(at_stop_changed_registers(), (guest_test::registers{0}));
        // Read after the run, so it shows the step from frame 0 to frame 1 that the stop values
        // above precede.
        EXPECT_EQ(byte(OBJ_FRAME_INDEX), 1);
        EXPECT_EQ(byte(ENEMY_CONNECTED), 1);
    }
}

// The request runs the handler at once, and the frame's normal handler call runs it again. The
// first pass ends frame 0 and loads frame 1's duration; the second takes one off it, hence the
// duration minus 1 below.
TEST_F(AttackStateTest, RequestedTheJumpAttackRunsItsHandlerOnceMoreInTheSameFrame) {
    for (const uint8_t request : {36, 46}) {
        SCOPED_TRACE(int(request));
        SetUp();
        post_enemy(request);
        EXPECT_TRUE(frame().returned());
        // Table entries lie 3 apart: request 36 is at offset 108 and request 46 at offset 138.
        EXPECT_TRUE(ticked(REQUEST_TABLE + 3 * request));
        EXPECT_EQ(times(0x073195), 2u);
        EXPECT_EQ(times(FRAME_END), 2u);
        EXPECT_EQ(byte(OBJ_STATE), STATE_JUMP_ATTACK);
        EXPECT_EQ(byte(OBJ_FRAME_INDEX), 1);
        EXPECT_EQ(byte(OBJ_FRAME_TIMER), romset_synth::ENEMY_JUMP_DURATIONS[1] - 1);
        EXPECT_EQ(byte(ENEMY_KIND), KEPT_HIT_STOP);
    }
}

// ---- the jump, frame by frame

struct jump_case {
    const char *name;
    bool step_up;
    uint16_t step;
    uint8_t orient, connected;
    // The speed as the take-off writes it, before gravity; the frame-by-frame check adds the 64 of
    // one game frame.
    uint16_t take_off;
    bool cut;  // the fall begins while frame 5 shows
    // +57 matters here for the jump attack alone: set, it leads to the back-off, while a step-up
    // jump with +57 set still stands.
    uint8_t end_state;
};

// Follows a whole jump as a small phase machine. Frame index, timer, height speed and ground bit
// are read before each frame() because the handler decides on those; the results are read after
// it. A phase advances only when its event is seen, so an event that never comes leaves the phase
// short of ENDED and fails the check after the loop.
TEST_F(AttackStateTest, TheJumpFrameByFrame) {
    const jump_case cases[] = {
        {"jump attack away from walls", false, 0, 0x00, 0, TAKE_OFF_LOW, true, STATE_STAND},
        {"jump attack facing left, +57 left set", false, 0, 0x08, 1, TAKE_OFF_LOW, true, STATE_BACK_OFF},
        {"step-up onto a step of 64", true, 64, 0x00, 0, TAKE_OFF_HIGH, false, STATE_STAND},
        {"step-up onto 63 facing left, +57 set", true, 63, 0x08, 1, TAKE_OFF_LOW, true, STATE_STAND},
    };
    // The last two cases sit on either side of the height limit: a step of 64 gets the high
    // take-off and 63 the low one. With the low one the fall starts while frame 5 shows, with the
    // high one it does not.
    for (const jump_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        lay_step_jump();
        mox_write8(ENEMY + OBJ_STATE, STATE_STAND);
        mox_write8(ENEMY + OBJ_ORIENT, c.orient);
        mox_write8(ENEMY + ENEMY_CONNECTED, c.connected);
        // The seeded height speed must go, since the ground phase checks that this speed is not
        // negative before the take-off.
        mox_write16(ENEMY + OBJ_VEL_HEIGHT, 0);
        // The entry copies this step height into +130, where the take-off later reads it, so it
        // has to be set before the jump starts.
        mox_write16(ENEMY + OBJ_STEP_HEIGHT, c.step);
        if (c.step_up) {
            label(0x073147);
        } else {
            post_enemy(46);
            frame();
        }
        const uint8_t state = c.step_up ? STATE_STEP_JUMP : STATE_JUMP_ATTACK;
        ASSERT_EQ(byte(OBJ_STATE), state);
        // Taken after the entry has run, as the base for the straight-up check and for the final
        // check that a step-up did move.
        const uint16_t x = half(OBJ_X_INT);
        // Bit 3 of the orientation means facing left, which turns the forward direction negative.
        const int16_t forward = c.orient & 8 ? -1 : 1;
        enum { ON_GROUND, RISING, FALLING, LANDED, ENDED } phase = ON_GROUND;
        // The limit of 200 game frames turns a jump that never ends into a failure instead of an
        // endless loop.
        for (unsigned n = 0; n < 200 && phase != ENDED; n++) {
            SCOPED_TRACE(n);
            const uint8_t index = byte(OBJ_FRAME_INDEX), timer = byte(OBJ_FRAME_TIMER);
            const int16_t vel_height = int16_t(half(OBJ_VEL_HEIGHT));
            const bool ground = byte(OBJ_CONTACT) & 1;
            frame();
            if (phase == ON_GROUND) {
                // Timer 1 is the last game frame of a frame, so the take-off comes at the end of
                // frame 2 and the same call moves on to frame 3.
                if (index == TAKE_OFF_FRAME && timer == 1) {
                    // The take-off: its speed (one gravity step on), the
                    // forward target, state 7 without x speed.
                    EXPECT_EQ(half(OBJ_VEL_HEIGHT), uint16_t(c.take_off + 64));
                    EXPECT_EQ(int16_t(half(OBJ_TARGET_VEL_X)), forward * JUMP_TARGET_SPEED);
                    // The step-up starts from x speed 0 and gains one acceleration step toward its
                    // target in this game frame. The jump attack has acceleration 0, so its target
                    // never turns into movement.
                    EXPECT_EQ(int16_t(half(OBJ_VEL_X)), c.step_up ? forward * STEP_JUMP_ACCEL : 0);
                    EXPECT_EQ(byte(OBJ_FRAME_INDEX), 3);
                    phase = RISING;
                } else {
                    // Before the take-off the script may not get past frame 2, nor may the enemy
                    // start to rise.
                    EXPECT_LE(index, TAKE_OFF_FRAME);
                    EXPECT_GE(int16_t(half(OBJ_VEL_HEIGHT)), 0);
                }
            } else if (phase == RISING) {
                EXPECT_FALSE(ground);
                // Negative speed is upward. A speed of exactly 0 already counts as falling, so the
                // fall begins at the top of the jump.
                if (vel_height >= 0) {
                    // Falling: the shadow task, no behaviour switch, frame 5
                    // cut short.
                    EXPECT_EQ(byte(ENEMY_BEHAVIOUR_SWITCH), 0);
                    EXPECT_EQ(half(ACTOR_TASK2_FLAGS), TASK2_BEFORE | 0x8000);
                    EXPECT_EQ(index == CUT_FRAME, c.cut);
                    // Cutting frame 5 means setting its timer to 1, so the same game frame ends
                    // it. Otherwise the index moves on only if the timer had run down to 1 by
                    // itself.
                    EXPECT_EQ(byte(OBJ_FRAME_INDEX), c.cut || timer == 1 ? index + 1 : index);
                    phase = FALLING;
                } else {
                    EXPECT_EQ(byte(ENEMY_BEHAVIOUR_SWITCH), SWITCH_BEFORE);
                    EXPECT_EQ(half(ACTOR_TASK2_FLAGS), TASK2_BEFORE);
                }
            } else if (phase == FALLING) {
                if (ground) {
                    // Landed from frame 3 on: frame 8 ends at once, the
                    // script back at frame 0, no x speed.
                    EXPECT_GE(index, 3);
                    // Landing selects frame 8 with timer 1, so that frame ends in the same call
                    // and the script wraps to frame 0 with its full duration.
                    EXPECT_EQ(byte(OBJ_FRAME_INDEX), 0);
                    EXPECT_EQ(byte(OBJ_FRAME_TIMER), romset_synth::ENEMY_JUMP_DURATIONS[0]);
                    EXPECT_EQ(word(OBJ_VEL_X), 0u);
                    phase = LANDED;
                }
            } else if (phase == LANDED) {
                EXPECT_EQ(index, 0);
                // Frame 0 shows twice, but the entry starts it at timer 1, so only the replay
                // after landing can pass through END_TIMER. A longer first showing would end the
                // jump before it left the ground.
                if (timer == END_TIMER) {
                    EXPECT_EQ(byte(OBJ_STATE), c.end_state);
                    phase = ENDED;
                } else {
                    EXPECT_EQ(byte(OBJ_STATE), state);
                }
            }
            // The ending frame is left out because the back-off entry sets x speeds in that same
            // frame.
            if (!c.step_up && phase != ENDED) {
                EXPECT_EQ(half(OBJ_X_INT), x);  // straight up
            }
        }
        EXPECT_EQ(phase, ENDED);
        if (c.step_up) {
            EXPECT_NE(half(OBJ_X_INT), x);
        }
    }
}

// Covers a change to state 5 while the enemy is still on the ground, which makes the next handler
// call after the take-off count as a landing.
TEST_F(AttackStateTest, RaisedToState5BeforeItsTakeOffTheStepUpJumpLandsAtFrame3) {
    // The terrain step does not run while state 5 rises: frame 3 still finds
    // the ground bit of the last one.
    lay_step_jump();
    // Starts on frame 1's last game frame, so one call reaches frame 2 and its duration then leads
    // to the take-off.
    pose(STATE_STEP_JUMP_HIT, 1, 1, ANIM_STEP_JUMP);
    mox_write16(ENEMY + OBJ_ACCEL_X, STEP_JUMP_ACCEL);
    // 70 is at least 64, so the high take-off is expected.
    mox_write16(ENEMY + ENEMY_DESTINATION_X, 70);
    mox_write16(ENEMY + OBJ_VEL_HEIGHT, 0);
    mox_write32(ENEMY + OBJ_VEL_X, 0);
    // Frame 1's last game frame, then frame 2's three.
    for (unsigned n = 0; n < 1u + romset_synth::ENEMY_JUMP_DURATIONS[2]; n++) frame();
    // The take-off of state 5: its sound, forward at 640 slowing down by 16.
    EXPECT_EQ(queued(), std::vector<uint8_t>{LEAP_SOUND});
    EXPECT_EQ(half(OBJ_VEL_HEIGHT), uint16_t(TAKE_OFF_HIGH + 64));
    // The whole long is compared: x speed 640 - 16 = 624 in the low half and a target of 0 in the
    // high half.
    EXPECT_EQ(word(OBJ_VEL_X), uint32_t(LEAP_SPEED - STEP_JUMP_ACCEL));
    ASSERT_EQ(byte(OBJ_FRAME_INDEX), 3);
    EXPECT_EQ(byte(OBJ_CONTACT) & 1, 1);
    // The ground bit is still set and the frame is 3, so the handler lands although the height
    // speed is upward.
    frame();
    EXPECT_TRUE(ticked(0x0731BF));  // the landing
    EXPECT_EQ(byte(OBJ_FRAME_INDEX), 0);
    EXPECT_EQ(word(OBJ_VEL_X), 0u);
    EXPECT_EQ(byte(OBJ_STATE), STATE_STEP_JUMP_HIT);
    EXPECT_EQ(byte(OBJ_CLASS), CLASS_NONE);
}

// ---- the take-off and the frames from 3 on

struct take_off_case {
    uint8_t state;
    uint16_t step;
    uint8_t orient;
    uint16_t vel_height;
    // Low half x speed, high half target. 0x01200200 is the seeded x speed 512 with target 288,
    // and 0xFEE0 is -288 for facing left. State 5 instead writes the x speed, 640 or 0xFD80 for
    // -640, with target 0.
    uint32_t speeds;  // the long at +70
};

TEST_F(AttackStateTest, TheTakeOffBySateStepHeightAndFacing) {
    // The step height is compared unsigned: 0xFF00 is 65280 and gets the high take-off, where a
    // signed comparison would see -256 and pick the low one.
    const take_off_case cases[] = {
        {STATE_JUMP_ATTACK, 0, 0x00, TAKE_OFF_LOW, 0x01200200},
        {STATE_STEP_JUMP, 64, 0x08, TAKE_OFF_HIGH, 0xFEE00200},
        {STATE_STEP_JUMP, 63, 0x00, TAKE_OFF_LOW, 0x01200200},
        {STATE_JUMP_ATTACK_HIT, 96, 0x00, TAKE_OFF_HIGH, 0x01200200},
        {STATE_STEP_JUMP_HIT, 0xFF00, 0x00, TAKE_OFF_HIGH, 0x00000280},
        {STATE_STEP_JUMP_HIT, 10, 0x08, TAKE_OFF_LOW, 0x0000FD80},
    };
    for (const take_off_case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " step " << c.step << " orient " << int(c.orient));
        SetUp();
        pose(c.state, TAKE_OFF_FRAME, 1);
        mox_write16(ENEMY + ENEMY_DESTINATION_X, c.step);
        mox_write8(ENEMY + OBJ_ORIENT, c.orient);
        // The handler is entered directly and read at the stop, so the height speed is the bare
        // take-off value without the gravity step.
        EXPECT_TRUE(label(handler_of(c.state)).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(stop16(OBJ_VEL_HEIGHT), c.vel_height);
        EXPECT_EQ(stop32(OBJ_VEL_X), c.speeds);
        const bool hit = c.state == STATE_STEP_JUMP_HIT || c.state == STATE_JUMP_ATTACK_HIT;
        EXPECT_EQ(stop8(OBJ_CLASS), hit ? CLASS_NONE : 7u);
        // States 5 and 8 clear the depth-step flag and keep the hold-stop flag; states 4 and 7
        // keep both.
        EXPECT_EQ(stop16(OBJ_FLAGS) & RUN_FLAGS, hit ? 1u << FLAG_HOLD_STOP : RUN_FLAGS);
        EXPECT_EQ(queued(), c.state == STATE_STEP_JUMP_HIT ? std::vector<uint8_t>{LEAP_SOUND} : std::vector<uint8_t>{});
    }
    // Frame 2's other game frames and frame 1 only end the frame.
    for (const auto &[index, timer] : {std::pair<uint8_t, uint8_t>{2, 2}, {2, 3}, {1, 1}, {1, 2}}) {
        SCOPED_TRACE(testing::Message() << "frame " << int(index) << " timer " << int(timer));
        SetUp();
        // State 5 is used because its take-off changes the height speed, the x speeds and the
        // sound queue, so an early take-off would show in all three checks.
        pose(STATE_STEP_JUMP_HIT, index, timer);
        label(0x07318A);
        ASSERT_TRUE(stopped());
        EXPECT_EQ(stop16(OBJ_VEL_HEIGHT), KEPT_VEL_HEIGHT);
        EXPECT_EQ(stop32(OBJ_VEL_X), 0x01000200u);
        EXPECT_TRUE(queued().empty());
    }
}

struct air_case {
    // Only bit 0 of the contact byte is the ground: 0x05 lands, 0x04 keeps falling.
    uint8_t index, contact;
    // Signed when read by the handler: 0xFFFF is -1 and still rises, 0 falls.
    uint16_t vel_height;
    enum { LANDS, RISES, FALLS } outcome;
};

// The ground is tested before the speed: frame 3 with contact 1 lands even at 0xFE00, that is
// -512. A landing therefore touches neither the behaviour switch nor the shadow flag.
TEST_F(AttackStateTest, FromFrame3TheGroundLandsAndTheFallShowsTheShadow) {
    const air_case cases[] = {
        {3, 1, 0xFE00, air_case::LANDS}, {8, 1, 0, air_case::LANDS},      {6, 0x05, 0x0100, air_case::LANDS},
        {4, 0, 0xFFC0, air_case::RISES}, {5, 0, 0xFFFF, air_case::RISES}, {5, 0, 0, air_case::FALLS},
        {4, 0, 0x0100, air_case::FALLS}, {7, 0x04, 0x0040, air_case::FALLS},
    };
    // One state for each of the two handler entries, 0x073195 and 0x07318A.
    for (const uint8_t state : {STATE_JUMP_ATTACK, STATE_STEP_JUMP_HIT}) {
        for (const air_case &c : cases) {
            SCOPED_TRACE(testing::Message() << int(state) << " frame " << int(c.index) << " contact " << int(c.contact)
                                            << " vel_height " << c.vel_height);
            SetUp();
            // Timer 3 makes both forced changes to 1 visible, the landing's and frame 5's cut.
            pose(state, c.index, 3);
            mox_write8(ENEMY + OBJ_CONTACT, c.contact);
            mox_write16(ENEMY + OBJ_VEL_HEIGHT, c.vel_height);
            label(handler_of(state));
            ASSERT_TRUE(stopped());
            const bool lands = c.outcome == air_case::LANDS, falls = c.outcome == air_case::FALLS;
            EXPECT_EQ(stop8(OBJ_FRAME_INDEX), lands ? LANDING_FRAME : c.index);
            EXPECT_EQ(stop8(OBJ_FRAME_TIMER), lands || (falls && c.index == CUT_FRAME) ? 1u : 3u);
            EXPECT_EQ(stop32(OBJ_VEL_X), lands ? 0u : 0x01000200u);
            EXPECT_EQ(stop8(ENEMY_BEHAVIOUR_SWITCH), falls ? 0u : SWITCH_BEFORE);
            EXPECT_EQ(stop16(ACTOR_TASK2_FLAGS), falls ? TASK2_BEFORE | 0x8000u : TASK2_BEFORE);
        }
    }
    // Frames 0 to 2 never look at the ground.
    for (const uint8_t index : {0, 1, 2}) {
        SCOPED_TRACE(int(index));
        SetUp();
        pose(STATE_JUMP_ATTACK, index, 3);
        // The ground bit is set while the jump is still in its opening frames, as it is for a
        // standing enemy; reacting to it would cancel the jump before the take-off.
        mox_write8(ENEMY + OBJ_CONTACT, 1);
        label(0x073195);
        EXPECT_EQ(stop8(OBJ_FRAME_INDEX), index);
        EXPECT_FALSE(ticked(0x0731BD));
    }
}

// ---- the ends of the jumps

struct jump_end_case {
    // The +57 byte, which decides between standing and backing off for the jump attack and is
    // ignored by the two step-up states.
    uint8_t state, connected;
    uint32_t next;  // the entry it goes on in
    uint8_t state_after;
};

// Poses each jump on replayed frame 0 at END_TIMER, as if it had landed and played through, and
// looks at which entry is ticked first.
TEST_F(AttackStateTest, PlayedThroughTheJumpsStandOrBackOff) {
    const jump_end_case cases[] = {
        {STATE_STEP_JUMP, 1, STAND_ENTRY, STATE_STAND},
        {STATE_STEP_JUMP_HIT, 1, STAND_ENTRY, STATE_STAND},
        {STATE_JUMP_ATTACK, 0, STAND_ENTRY, STATE_STAND},
        {STATE_JUMP_ATTACK, 1, BACK_OFF_ENTRY, STATE_BACK_OFF},
    };
    for (const jump_end_case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " +57 " << int(c.connected));
        SetUp();
        pose(c.state, 0, END_TIMER);
        mox_write8(ENEMY + ENEMY_CONNECTED, c.connected);
        EXPECT_TRUE(label(handler_of(c.state), 0).returned());
        EXPECT_EQ(entered({STAND_ENTRY, BACK_OFF_ENTRY}).front(), c.next);
        EXPECT_EQ(byte(OBJ_STATE), c.state_after);
    }
    // Frame 0 with any other timer ends the frame.
    for (const uint8_t timer : {1, 3}) {
        SetUp();
        pose(STATE_JUMP_ATTACK, 0, timer);
        label(0x073195, 0);
        EXPECT_EQ(entered({STAND_ENTRY, BACK_OFF_ENTRY}), std::vector<uint32_t>{});
        // Shows that the timer comparison at 0x073199 goes straight on to the frame end, not
        // merely that no ending was entered.
        EXPECT_EQ(after(0x073199), FRAME_END);
    }
}

// The throw at state 8's end: the thrown object of kind 1 made (waiting in
// aux_actor_pool's first record), then state 15 with its script; with both
// records in use no throw, the stand state instead.
TEST_F(AttackStateTest, State8PlayedThroughThrowsKind1OrStandsWithoutARecord) {
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy);
        SetUp();
        pose(STATE_JUMP_ATTACK_HIT, 0, END_TIMER);
        mox_write8(ENEMY + ENEMY_VARIANT, 7);
        if (busy) {
            // Bit 15 of a record's flags marks it as in use. Both records must be taken, since one
            // free record is enough for the throw.
            for (uint32_t r = AUX_ACTOR_POOL; r < AUX_ACTOR_POOL + 2 * ACTOR_RECORD_SIZE; r += ACTOR_RECORD_SIZE)
                mox_write16(r + OBJ_FLAGS, 0x8000);
        }
        EXPECT_TRUE(label(0x07318A, 0).returned());
        if (busy) {
            EXPECT_EQ(entered({STAND_ENTRY, BACK_OFF_ENTRY}), std::vector<uint32_t>{STAND_ENTRY});
            EXPECT_EQ(byte(OBJ_STATE), STATE_STAND);
            continue;
        }
        // The new object carries its handler, the enemy as its owner and its kind in the state
        // byte.
        EXPECT_EQ(mox_read32(AUX_ACTOR_POOL + OBJ_HANDLER), THROWN_WAIT_HANDLER);
        EXPECT_EQ(mox_read32(AUX_ACTOR_POOL + OBJ_OWNER), ENEMY);
        EXPECT_EQ(mox_read8(AUX_ACTOR_POOL + OBJ_STATE), THROW_LIGHT);
        EXPECT_EQ(byte(OBJ_STATE), STATE_THROW);
        EXPECT_EQ(mox_read32(ENEMY + OBJ_ANIM), ANIM_THROW_1);
    }
}

// ---- the ground attacks

struct ground_case {
    uint8_t index, timer;
    bool player;
    // FRAME only ends the frame, SCANNED runs the scan without finding a target, HANDED_OVER goes
    // on from the scan to the choice of an attack, and ENDS leaves the attack.
    enum { FRAME, SCANNED, HANDED_OVER, ENDS } outcome;
};

// On frame 0 the timer alone decides: 3 and 7 scan, 2 ends the attack, 1 and 0 just end the frame.
// Frames 1 and 2 just end the frame too, even at timer 2 or with a player in reach.
TEST_F(AttackStateTest, TheGroundAttacksEndWhenPlayedThroughAndThoseWithTheScanHandOverOnTheReplayedFrame0) {
    const ground_case cases[] = {
        {0, 3, false, ground_case::SCANNED}, {0, 7, true, ground_case::HANDED_OVER}, {0, 2, false, ground_case::ENDS},
        {0, 1, true, ground_case::FRAME},    {0, 0, true, ground_case::FRAME},       {2, 5, true, ground_case::FRAME},
        {1, 2, false, ground_case::FRAME},
    };
    for (const uint8_t state : {9, 12, 13, 14, 16, 17, 18, 19, 20, 21}) {
        // States 12 and 13 enter at 0x0733CD and never scan, so their scan cases are expected to
        // be plain frames.
        const bool scans = state != 12 && state != 13;
        for (const ground_case &c : cases) {
            SCOPED_TRACE(testing::Message() << "state " << int(state) << " frame " << int(c.index) << " timer "
                                            << int(c.timer) << (c.player ? " a player" : ""));
            SetUp();
            pose(state, c.index, c.timer, row(ATTACK_ANIMS_16, 0));
            // +57 is cleared so that an ended attack goes to the stand and not to the back-off,
            // which has its own test.
            mox_write8(ENEMY + ENEMY_CONNECTED, 0);
            if (c.player) {
                player(1);
                mox_write8(ENEMY + OBJ_HIT_FLAGS, 0x04);  // the scan's attack 2 reaches it
            }
            EXPECT_TRUE(label(handler_of(state), 0).returned());
            const auto outcome = !scans && (c.outcome == ground_case::SCANNED || c.outcome == ground_case::HANDED_OVER)
                                     ? ground_case::FRAME
                                     : c.outcome;
            EXPECT_EQ(after(0x0733EE), outcome == ground_case::SCANNED || outcome == ground_case::HANDED_OVER ? SCAN : 0);
            EXPECT_EQ(after(0x0733F1), outcome == ground_case::HANDED_OVER ? ATTACK_CHOICE : 0);
            EXPECT_EQ(ticked(0x073407), outcome == ground_case::ENDS);
            if (outcome == ground_case::ENDS) {
                EXPECT_EQ(byte(OBJ_STATE), STATE_STAND);
            } else if (outcome != ground_case::HANDED_OVER) {
                // Not checked after a hand-over, because the chosen attack may set another state.
                EXPECT_EQ(byte(OBJ_STATE), state);
                EXPECT_EQ(times(FRAME_END), 1u);
                // Flags bit 8 cleared but in state 14, bit 9 kept.
                EXPECT_EQ(half(OBJ_FLAGS) & RUN_FLAGS, state == 14 ? RUN_FLAGS : 1u << FLAG_DEPTH_STEP);
            }
        }
    }
}

struct back_off_case {
    uint8_t variant, orient, hit_flags;
    uint32_t script;
    // Signed, and opposite to the facing: facing right gives -224 for variant 0, facing left gives
    // +256 for variant 1.
    int16_t speed;
};

TEST_F(AttackStateTest, AConnectedAttackBacksOffAgainstItsFacingAtTheVariantsSpeed) {
    // The enemy's own walk is reached through a pointer stored OWN_WALK_LINK bytes below the
    // common one. The assertion after it matters: if both were the same script, the script check
    // could not tell the two choices apart.
    const uint32_t own_walk = mox_read32(ANIM_WALK_NEAR_BACK - OWN_WALK_LINK);
    ASSERT_NE(own_walk, ANIM_WALK_NEAR_BACK);
    const back_off_case cases[] = {
        {0, 0x00, 0, ANIM_WALK_NEAR_BACK, -224}, {1, 0x08, 0, ANIM_WALK_NEAR_BACK, 256},
        {2, 0x00, 0x04, ANIM_WALK_NEAR_BACK, -288}, {19, 0x08, 0x02, own_walk, 288},
        {3, 0x0A, 0x06, own_walk, 288},
    };
    // +57 is not written here because SetUp leaves it set, which is what sends 0x073407 to the
    // back-off.
    for (const back_off_case &c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << int(c.variant) << " orient " << int(c.orient));
        SetUp();
        pose(STATE_ATTACK_12, 0, END_TIMER, row(ATTACK_ANIMS_12, 0));
        mox_write8(ENEMY + ENEMY_VARIANT, c.variant);
        mox_write8(ENEMY + OBJ_ORIENT, c.orient);
        mox_write8(ENEMY + OBJ_HIT_FLAGS, c.hit_flags);
        mox_write8(ENEMY + OBJ_FRAME_INDEX, 0);
        EXPECT_TRUE(label(0x073407).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(stop8(OBJ_STATE), STATE_BACK_OFF);
        EXPECT_EQ(stop32(OBJ_ANIM), c.script);
        // Bit 0 is added and the other bits stay: 0x0A becomes 0x0B, so the enemy still faces the
        // same way while it moves back.
        EXPECT_EQ(stop8(OBJ_ORIENT), c.orient | 1u);
        EXPECT_EQ(stop8(OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(stop8(OBJ_FRAME_INDEX), 0u);
        // Speed and target get the same value, so the enemy moves at full speed at once: -224 is
        // 0xFF20, which makes 0xFF20FF20.
        EXPECT_EQ(stop32(OBJ_VEL_X), uint32_t(uint16_t(c.speed)) * 0x10001u);
        // On into state 15's handler, which clears flags bit 9 and ends the
        // frame; the walk's frame 1 begins.
        EXPECT_EQ(stop16(OBJ_FLAGS) & RUN_FLAGS, 1u << FLAG_HOLD_STOP);
        // Bit 1 of the hit flags selects the enemy's own walk. With it set, 0x073411 is run as
        // well; without it the code goes from 0x073410 to 0x073412. So 0x04 keeps the common walk,
        // 0x02 and 0x06 do not.
        const std::vector<uint32_t> expected = join({span(0x073407, 0x073408), span(0x07340D, 0x07340F),
                                                     c.hit_flags & 2 ? span(0x073410, 0x073414) : span(0x073410, 0x073410),
                                                     c.hit_flags & 2 ? std::vector<uint32_t>{} : span(0x073412, 0x073414)});
        std::vector<uint32_t> seen = own_trace();
        seen.resize(std::min(seen.size(), expected.size()));
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(after(0x07341F), 0x07345Du);
        EXPECT_EQ(after(0x073462), FRAME_END);
        EXPECT_EQ(byte(OBJ_FRAME_INDEX), 1);
    }
    // Not connected: the stand.
    SetUp();
    pose(STATE_ATTACK_12, 0, END_TIMER, row(ATTACK_ANIMS_12, 0));
    mox_write8(ENEMY + ENEMY_CONNECTED, 0);
    label(0x073407, 0);
    EXPECT_EQ(after(0x073408), STAND_ENTRY);
    EXPECT_EQ(byte(OBJ_STATE), STATE_STAND);
}

struct end_case {
    uint8_t state, index, timer;
    bool stands;
};

// The two endings differ: the throw waits for the replayed frame 0 at timer 2, so its first
// showing at timer 1 passes, while the back-off stops on frame 4 at timer 1 without a replay.
TEST_F(AttackStateTest, TheThrowEndsOnItsReplayedFrame0AndTheBackOffOnFrame4sLastGameFrame) {
    const end_case cases[] = {
        {STATE_THROW, 0, 2, true},    {STATE_THROW, 0, 1, false},   {STATE_THROW, 0, 3, false},
        {STATE_THROW, 5, 2, false},   {STATE_BACK_OFF, 4, 1, true}, {STATE_BACK_OFF, 4, 2, false},
        {STATE_BACK_OFF, 3, 1, false}, {STATE_BACK_OFF, 0, 2, false},
    };
    for (const end_case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " frame " << int(c.index) << " timer " << int(c.timer));
        SetUp();
        pose(c.state, c.index, c.timer, c.state == STATE_THROW ? ANIM_THROW_1 : ANIM_WALK_NEAR_BACK);
        EXPECT_TRUE(label(handler_of(c.state), 0).returned());
        EXPECT_EQ(ticked(STAND_ENTRY), c.stands);
        EXPECT_EQ(byte(OBJ_STATE), c.stands ? STATE_STAND : c.state);
        if (!c.stands) {
            // Both handlers clear the depth-step flag and leave the hold-stop flag set while they
            // run.
            EXPECT_EQ(half(OBJ_FLAGS) & RUN_FLAGS, 1u << FLAG_HOLD_STOP);
        }
    }
}

TEST_F(AttackStateTest, AHitStopCountsDownOnlyInTheStatesThatClearFlagsBit8) {
    for (const uint8_t state : {4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23}) {
        SCOPED_TRACE(int(state));
        SetUp();
        // Frame 1 with timer 5 is in the middle of the script, away from the scans, the take-off
        // and the endings, so the state cannot change during the one frame.
        pose(state, 1, 5, state == STATE_BACK_OFF ? ANIM_WALK_NEAR_BACK : row(ATTACK_ANIMS_16, 0));
        mox_write8(ENEMY + OBJ_SHAKE_TIMER, 5);
        mox_write16(ENEMY + OBJ_VEL_HEIGHT, 0);
        EXPECT_TRUE(frame().returned());
        // The states that count clear the hold-stop flag in their handler. States 14, 15 and 23
        // and the jumps leave it set, so their timer stays at 5; states 10 and 11 do not count
        // either.
        const bool counts = state == 9 || (state >= 12 && state <= 21 && state != 14 && state != 15);
        EXPECT_EQ(byte(OBJ_SHAKE_TIMER), counts ? 4 : 5);
    }
}

}  // namespace
