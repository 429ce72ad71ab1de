// The airborne, thrown and held states: the thrown states' releases by
// their table (each game frame of a three-frame release, mirrored), their
// landings (40 and 42 turned first); state 42's carry without gravity;
// state 33's launch (the two negations cancel); the falling cuts of 29, 33,
// 37/49/54 and 43; state 35's end with x speed 1 and its steps; state 38's
// slide with its dust after the speed; state 47 placed at its holder, then
// knocked back; state 48's 22 recoloured frames; state 51's lift, slam and
// damage; the rebounds' halving by shift.
#include <gtest/gtest.h>

#include "game/enemies/tests/ends_fixture.h"

// Poses one enemy in an airborne, thrown or held state, runs the state's slot for a game frame and
// compares memory, registers and executed addresses with expected tables. A run has a watched
// address, and the at-stop values are those the machine held there, before later code could change
// them. Loops over independent cases call SetUp again to start afresh. The thrown release and
// state 48 are followed over several game frames instead, so there each run builds on the memory
// the previous one left.
V60_EXTERN(sub_073DE8);
V60_EXTERN(sub_073DF8);

namespace {

using namespace enemies_test;

// Watched or traced guest addresses. Consecutive instructions have consecutive addresses here, so
// STRONG + 1 is the instruction after the one at STRONG and a whole path can be written as a span.
constexpr uint32_t LANDING = 0x073E12, STRONG = 0x073DE8, WEAK = 0x073DF8, COMMON_STEP = 0x074251;
constexpr uint16_t X0 = ENEMY_X, HEIGHT0 = 0x0F80;

class AirborneTest : public EndsTest {
  protected:
    // Position and saved position start equal, so an expected place can be written as X0 or
    // HEIGHT0 plus the move under test, whichever of the two the code starts from.
    void SetUp() override {
        EndsTest::SetUp();
        mox_write16(ENEMY + OBJ_X_INT, X0);
        mox_write16(ENEMY + OBJ_SAVED_X, X0);
        mox_write16(ENEMY + OBJ_HEIGHT_INT, HEIGHT0);
        mox_write16(ENEMY + OBJ_SAVED_HEIGHT, HEIGHT0);
    }
};

// ---- the thrown states

struct thrown_case {
    // One thrown state's expectations for an enemy facing right. Step and speed change sign when
    // it faces left, vel_height and rise do not. The rise is subtracted, since a smaller height
    // value is higher up. The flag turns says whether the landing flips orient bit 3.
    uint8_t state;
    uint32_t script, code;
    uint8_t release;
    int16_t step, speed;
    uint16_t vel_height;
    int16_t rise;
    bool turns;
};
// The velocities are raw 16-bit values: 0xFE00 in state 40's row is -512, upwards. Mirrored, that
// row's step of -78 and speed of -768 become +78 and +768. State 42's rise of 0 also shortens the
// expected instruction path.
const thrown_case THROWN[] = {
    {40, 0x075C28, 0x073B9F, 5, -78, -768, 0xFE00, 52, true},
    {41, 0x075C60, 0x073BEE, 7, 139, 1024, 0xFE80, 44, false},
    {42, 0x075CB0, 0x073C37, 6, -16, -768, 0xFD00, 0, true},
    {43, 0x075CEE, 0x073CB0, 4, 87, 768, 0xFA00, 70, false},
    {44, 0x075D2C, 0x073D0B, 6, 159, 1024, 0xFE80, 69, false},
};

// Follows one enemy through the three game frames of its release frame and the one after. The
// first three must each apply the full step, speed and rise again, and the fourth must apply
// nothing, which shows that the release depends on the frame index and not on a one-time flag.
TEST_F(AirborneTest, AThrownStateReleasesByItsTableOnEachGameFrameOfItsReleaseFrame) {
    for (const thrown_case &c : THROWN)
        for (const bool left : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(c.state) << (left ? " mirrored" : ""));
            SetUp();
            // The release frame lasts three game frames (its timer 3 as the
            // animation enters it).
            ASSERT_EQ(duration(c.script, c.release), 3);
            pose(c.state, c.release, 3, c.script);
            facing_left(left);
            air(true, 0);
            const int m = left ? -1 : 1;
            for (unsigned game_frame = 0; game_frame < 4; game_frame++) {
                SCOPED_TRACE(game_frame);
                // Read again before each run, because the enemy keeps the position the previous
                // game frame gave it. The expected step is relative to this value, not to X0.
                const uint16_t x = half(OBJ_X_INT), height = half(OBJ_HEIGHT_INT);
                const uint8_t index = byte(OBJ_FRAME_INDEX);
                EXPECT_TRUE(frame(FRAME_END).returned());
                ASSERT_TRUE(stopped());
                // The slot's code opens with three tests, so the release begins three addresses
                // in: for state 40 at 0x073B9F + 3 = 0x073BA2.
                const uint32_t release = c.code + 3;
                if (game_frame < 3) {
                    EXPECT_EQ(index, c.release);
                    EXPECT_EQ(stop16(OBJ_X_INT), uint16_t(x + m * c.step));
                    EXPECT_EQ(stop16(OBJ_VEL_X), uint16_t(m * c.speed));
                    EXPECT_EQ(stop16(OBJ_TARGET_VEL_X), uint16_t(m * c.speed));
                    EXPECT_EQ(stop16(OBJ_VEL_HEIGHT), c.vel_height);
                    EXPECT_EQ(stop16(OBJ_HEIGHT_INT), uint16_t(height - c.rise));
                    // The slot, the three tests, the release (the negations
                    // only when mirrored), the frame end.
                    std::vector<uint32_t> expected = join({{slot_of(c.state)}, span(c.code, release + 3)});
                    // Facing left adds the two negations, one for the step and one for the speed.
                    // For state 40 they are 0x073BA6 and 0x073BA7; facing right the path jumps
                    // over both.
                    if (left) expected = join({expected, {release + 4, release + 5}});
                    // A state with a rise needs one more instruction to change the height, so
                    // state 42, whose rise is 0, ends one address earlier than the others.
                    expected = join({expected, span(release + 6, release + (c.rise ? 11 : 10)), {FRAME_END}});
                    EXPECT_EQ(trace_between(slot_of(c.state), FRAME_END), expected);
                } else {
                    // The next frame: in the air, nothing more.
                    EXPECT_EQ(index, c.release + 1);
                    // At the frame end the position is still the one read before the run, so the
                    // slot itself added no step once the release frame was over.
                    EXPECT_EQ(stop16(OBJ_X_INT), x);
                    EXPECT_EQ(stop16(OBJ_HEIGHT_INT), height);
                }
            }
        }
}

// Puts the enemy on the ground one frame past its release and stops at the landing, after the
// strong rebound has written its values. Both facings are tried because the turn is a flip: orient
// 0x00 becomes 0x08 and 0x08 becomes 0x00 for the turning states.
TEST_F(AirborneTest, OnTheGroundAfterItsReleaseAThrownEnemyReboundsStrongly40And42Turned) {
    for (const thrown_case &c : THROWN)
        for (const uint8_t orient : {0x00, 0x08}) {
            SCOPED_TRACE(testing::Message() << int(c.state) << " orient " << int(orient));
            SetUp();
            pose(c.state, c.release + 1, 2, c.script);
            mox_write8(ENEMY + OBJ_ORIENT, orient);
            air(false, 0);
            // An odd negative speed tells an arithmetic shift from a division: -5 >> 1 is -3,
            // while -5 / 2 would give -2.
            mox_write16(ENEMY + OBJ_TARGET_VEL_X, uint16_t(-5));
            EXPECT_TRUE(slot_run(c.state, LANDING).returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(stop8(OBJ_ORIENT), c.turns ? orient ^ 0x08u : orient);
            EXPECT_EQ(stop16(OBJ_ACCEL_X), STRONG_REBOUND_ACCEL);
            EXPECT_EQ(stop16(OBJ_VEL_HEIGHT), STRONG_REBOUND_VEL_HEIGHT);
            EXPECT_EQ(stop16(OBJ_TARGET_VEL_X), uint16_t(-3));
            EXPECT_EQ(stop8(OBJ_CONTACT) & 1, 0u);
            const std::vector<uint32_t> t = trace_between(STRONG, LANDING);
            // The path is exact: three instructions of the rebound, a jump to the two at 0x073E06,
            // then the landing. An added or dropped instruction in the rebound fails here even if
            // the stored values stay right.
            EXPECT_EQ(t, (std::vector<uint32_t>{STRONG, STRONG + 1, STRONG + 2, 0x073E06, 0x073E07, LANDING}));
        }
}

// Each pair is an x and a height offset, applied on the last game frame of its animation frame.
// Frame 1 has -3 and -8: with timer 1 and facing left the enemy moves to X0 + 3 and HEIGHT0 - 8,
// with timer 2 it stays. The height part is never mirrored.
TEST_F(AirborneTest, BeforeFrame6State42IsCarriedByItsPairsWithoutGravity) {
    const int8_t pairs[6][2] = {{5, -6}, {-3, -8}, {7, -2}, {2, 4}, {-9, 3}, {6, -5}};
    for (uint8_t index = 0; index < 6; index++)
        for (const uint8_t timer : {1, 2})
            for (const bool left : {false, true}) {
                SCOPED_TRACE(testing::Message() << "frame " << int(index) << " timer " << int(timer) << (left ? " mirrored" : ""));
                SetUp();
                // Checks the local copy against guest memory, two signed bytes for each frame. The
                // x bytes are compared here; the height bytes are covered by the movement expected
                // below.
                ASSERT_EQ(int8_t(mox_read8(CARRY_OFFSETS + 2 * index)), pairs[index][0]);
                pose(42, index, timer, 0x075CB0);
                facing_left(left);
                // A vertical speed other than zero makes a gravity step visible: had one run, the
                // speed read back after the run would no longer be 0x0100.
                air(true, 0x0100);
                EXPECT_TRUE(slot_run(42, COMMON_STEP).returned());
                ASSERT_TRUE(stopped());
                const int dx = timer == 1 ? (left ? -pairs[index][0] : pairs[index][0]) : 0;
                const int dh = timer == 1 ? pairs[index][1] : 0;
                EXPECT_EQ(stop16(OBJ_X_INT), uint16_t(X0 + dx));
                EXPECT_EQ(stop16(OBJ_HEIGHT_INT), uint16_t(HEIGHT0 + dh));
                // No gravity step: the frame end is never ticked.
                EXPECT_FALSE(ticked(FRAME_END));
                EXPECT_EQ(half(OBJ_VEL_HEIGHT), 0x0100);
            }
}

// ---- state 33, the falling cuts, state 35

TEST_F(AirborneTest, State33LaunchesAtFrame2WithItsTwoNegationsCancelling) {
    for (const bool left : {false, true})
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(testing::Message() << (left ? "mirrored" : "") << (reversed ? " bit 6" : ""));
            SetUp();
            pose(33, 2, 3, 0x075B06);
            facing_left(left);
            mox_write8(ENEMY + OBJ_ACTION, reversed ? 0x40 : 0x00);
            air(false, 0);
            EXPECT_TRUE(slot_run(33).returned());
            ASSERT_TRUE(stopped());
            const int m = left != reversed ? -1 : 1;
            EXPECT_EQ(stop16(OBJ_VEL_X), uint16_t(m * -448));
            EXPECT_EQ(stop16(OBJ_TARGET_VEL_X), uint16_t(m * -448));
            EXPECT_EQ(stop16(OBJ_X_INT), uint16_t(X0 + m * -8));
            EXPECT_EQ(stop16(OBJ_HEIGHT_INT), uint16_t(HEIGHT0 - 24));
            EXPECT_EQ(stop16(OBJ_VEL_HEIGHT), BLOWN_BACK_VEL_HEIGHT);
            EXPECT_EQ(stop8(OBJ_CONTACT) & 1, 0u);
            // Pins the registers the launch may change to r0, r1 and r2; code that starts to use
            // another one fails here.
            EXPECT_EQ(at_stop_changed_registers(), (guest_test::registers{0, 1, 2}));
        }
    // Below frame 2 nothing but the frame end.
    SetUp();
    pose(33, 1, 2, 0x075B06);
    EXPECT_TRUE(slot_run(33).returned());
    EXPECT_EQ(trace_between(slot_of(33), FRAME_END),
              (std::vector<uint32_t>{slot_of(33), 0x0739A3, 0x0739A4, 0x0739A5, FRAME_END}));
    EXPECT_EQ(stop16(OBJ_X_INT), X0);
}

// The frame is the animation frame that a falling enemy cuts short, and the rebound is the routine
// expected when the same pose is on the ground.
struct cut_case {
    uint8_t state;
    uint8_t frame;
    uint32_t script;
    uint32_t rebound;  // on the ground
};

// The cut lowers the frame timer from 3 to 1, so the animation frame ends with this game frame. A
// vertical speed of 0 counts as falling: 0 and 64 cut, while -64 leaves the timer at 3.
TEST_F(AirborneTest, FallingAtItsCutFrameAnAirborneStateEndsThatFrameNowRisingItWaits) {
    const cut_case cases[] = {
        {29, 3, 0x075A9A, STRONG}, {33, 5, 0x075B06, WEAK}, {37, 2, 0x075BD4, WEAK},
        {49, 2, 0x075BD4, WEAK},   {54, 2, 0x075BD4, WEAK}, {43, 7, 0x075CEE, STRONG},
    };
    for (const cut_case &c : cases) {
        SCOPED_TRACE(int(c.state));
        for (const int16_t vel : {0, 64, -64}) {
            SCOPED_TRACE(vel);
            SetUp();
            pose(c.state, c.frame, 3, c.script);
            air(true, vel);
            EXPECT_TRUE(slot_run(c.state).returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(stop8(OBJ_FRAME_TIMER), vel < 0 ? 3u : 1u);
            // Another frame: no cut.
            SetUp();
            // The same speeds one frame later leave the timer alone, so the cut is tied to its
            // frame index and not to falling as such.
            pose(c.state, c.frame + 1, 3, c.script);
            air(true, vel);
            EXPECT_TRUE(slot_run(c.state).returned());
            EXPECT_EQ(stop8(OBJ_FRAME_TIMER), 3u);
        }
        // On the ground: the rebound, then the landing.
        SetUp();
        pose(c.state, c.frame, 3, c.script);
        air(false, 0);
        EXPECT_TRUE(slot_run(c.state, LANDING).returned());
        EXPECT_TRUE(stopped());
        EXPECT_TRUE(ticked(c.rebound));
        // The acceleration tells the two rebounds apart even at the landing, where both paths have
        // met.
        EXPECT_EQ(stop16(OBJ_ACCEL_X), c.rebound == STRONG ? STRONG_REBOUND_ACCEL : WEAK_REBOUND_ACCEL);
    }
}

// Frame and timer together choose the branch: frame 0 with timer 2 is the end and goes to the
// landing, while timer 1 on frames 0 to 5 applies a table step, frame 0 included.
TEST_F(AirborneTest, State35EndsWithXSpeed1AndStepsByItsTableOnTheLastGameFrames) {
    // The end of the animation: frame 0 with timer 2.
    pose(35, 0, 2, 0x075B90);
    EXPECT_TRUE(slot_run(35, LANDING).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(stop16(OBJ_VEL_X), 1u);
    EXPECT_EQ(stop16(OBJ_FLAGS) & 0x0100, 0u);
    EXPECT_EQ(trace_between(0x074A18, LANDING), join({{0x074A18}, span(0x073A13, 0x073A1A), {LANDING}}));
    for (uint8_t index = 0; index < 6; index++)
        for (const bool left : {false, true}) {
            SCOPED_TRACE(testing::Message() << "frame " << int(index) << (left ? " mirrored" : ""));
            SetUp();
            pose(35, index, 1, 0x075B90);
            facing_left(left);
            EXPECT_TRUE(slot_run(35).returned());
            // The step is read from guest memory as a signed byte, one for each animation frame,
            // so the test follows the table's data and checks how it is applied: added facing
            // right, subtracted facing left.
            const int8_t step = int8_t(mox_read8(HEAVY_HIT_STEPS + index));
            EXPECT_EQ(stop16(OBJ_X_INT), uint16_t(X0 + (left ? -step : step)));
            EXPECT_EQ(at_stop_changed_registers(), (guest_test::registers{0}));
        }
    // Other frames at timer 2, and timers above 2: the frame end alone.
    for (const uint8_t timer : {2, 3}) {
        SetUp();
        pose(35, 1, timer, 0x075B90);
        EXPECT_TRUE(slot_run(35).returned());
        EXPECT_EQ(stop16(OBJ_X_INT), X0);
        EXPECT_FALSE(ticked(LANDING));
    }
}

// ---- the slide, held and recoloured

TEST_F(AirborneTest, State38SlidesAtFrame2WithItsDustTurnedByTheSpeedAndLandsAtItsEnd) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "mirrored" : "");
        SetUp();
        pose(38, 2, 2, 0x075BF6);
        facing_left(left);
        EXPECT_TRUE(slot_run(38).returned());
        ASSERT_TRUE(stopped());
        // 0xFD40 is -704, so the slide runs against the facing: leftwards for an enemy facing
        // right and rightwards for a mirrored one. The target speed of 0 then lets the slide
        // acceleration bring it to rest.
        EXPECT_EQ(stop16(OBJ_VEL_X), left ? 704u : 0xFD40u);
        EXPECT_EQ(stop16(OBJ_TARGET_VEL_X), 0u);
        EXPECT_EQ(stop16(OBJ_ACCEL_X), SLIDE_ACCEL);
        // The dust: the first small_object_pool slot, turned away from the
        // speed (orient 8 unless vel_x is negative).
        EXPECT_EQ(at_stop_value(SMALL_OBJECT_POOL + OBJ_FLAGS, 2), 0x8400u);
        EXPECT_EQ(at_stop_value(SMALL_OBJECT_POOL + OBJ_ORIENT, 1), left ? 8u : 0u);
    }
    // Frame 0 with timer 2: the landing with the speed as the slide left it.
    SetUp();
    pose(38, 0, 2, 0x075BF6);
    // A marker speed that must come through to the landing unchanged, unlike state 35's end, which
    // writes 1.
    mox_write16(ENEMY + OBJ_VEL_X, 0x0030);
    EXPECT_TRUE(slot_run(38, LANDING).returned());
    EXPECT_TRUE(stopped());
    EXPECT_EQ(stop16(OBJ_VEL_X), 0x0030u);
    // Timer 1: the table's step.
    for (uint8_t index = 0; index < 5; index++) {
        SetUp();
        pose(38, index, 1, 0x075BF6);
        facing_left(true);
        EXPECT_TRUE(slot_run(38).returned());
        const int8_t step = int8_t(mox_read8(SLIDE_STEPS + index));
        EXPECT_EQ(stop16(OBJ_X_INT), uint16_t(X0 - step));
    }
}

// The place follows the holder's orient, not the enemy's: 38 to the right of 0x1300 for orient 0
// and 38 to the left for orient 8. Depth and height are copied unchanged.
TEST_F(AirborneTest, State47IsPlacedBesideItsHolderOnceAFrame1AndKnockedBackAtTheEnd) {
    const uint32_t holder = player_object(1);  // slot 2
    mox_write16(holder + OBJ_SAVED_X, 0x1300);
    mox_write16(holder + OBJ_SAVED_DEPTH, 0x10B0);
    mox_write16(holder + OBJ_SAVED_HEIGHT, 0x0FE0);
    for (const uint8_t orient : {0x00, 0x08}) {
        SCOPED_TRACE(int(orient));
        mox_write8(holder + OBJ_ORIENT, orient);
        // Slot numbers count from 1 for the players, so slot 2 names player_object(1), the holder
        // set up above.
        mox_write8(ENEMY + OBJ_OTHER_SLOT, 2);
        pose(47, 1, 2, 0x075DE6);
        EXPECT_TRUE(slot_run(47).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(stop16(OBJ_X_INT), orient ? 0x1300u - 38 : 0x1300u + 38);
        EXPECT_EQ(stop16(OBJ_DEPTH_INT), 0x10B0u);
        EXPECT_EQ(stop16(OBJ_HEIGHT_INT), 0x0FE0u);
        EXPECT_EQ(stop16(OBJ_FLAGS) & 0x0200, 0u);
        EXPECT_EQ(at_stop_changed_registers(), (guest_test::registers{0, 15}));
    }
    // Frame 1 with timer 1, frame 2: not placed.
    const uint8_t others[2][2] = {{1, 1}, {2, 2}};
    for (const auto &pt : others) {
        SetUp();
        mox_write8(ENEMY + OBJ_OTHER_SLOT, 2);
        pose(47, pt[0], pt[1], 0x075DE6);
        EXPECT_TRUE(slot_run(47).returned());
        EXPECT_EQ(stop16(OBJ_X_INT), X0);
    }
    // The end: the knock-back, then state 37's handler in the frame.
    SetUp();
    pose(47, 0, 2, 0x075DE6);
    EXPECT_TRUE(slot_run(47).returned());
    // Both addresses must be met in one run: the knock-back does not wait for the next game frame
    // to start the new state's handler.
    EXPECT_TRUE(ticked(0x073882));
    EXPECT_TRUE(ticked(0x073A65));
}

// Runs the slot 22 times on the same enemy and expects one palette each time, then a 23rd time for
// the end. SetUp is left out of the loop because the position in the sequence lives in the enemy's
// own memory.
TEST_F(AirborneTest, State48Shows22RecolouredFramesThenItsOwnPaletteAndTheKnockBack) {
    const uint16_t own_palette = 0x0123;
    mox_write16(ENEMY + ENEMY_BLINK, own_palette);
    mox_write8(ENEMY + ENEMY_CONNECTED, 0);
    pose(48, 0, 1, 0x075DA2);
    mox_write8(ENEMY + OBJ_PALETTE_SLOT, 7);
    // The palette slot counts start at 0x20F800, so this gives slot 7, the enemy's current one, a
    // single user for the first recolouring to release.
    mox_write8(0x20F807, 1);
    const unsigned counts = palette_count_sum();
    // The expected table entry is ((k + 1) / 2) % 4: entry 0 shows for one game frame at the
    // start, after that each entry shows for two. At k = 21 this gives 11 % 4 = 3.
    const unsigned entries[22] = {0, 1, 1, 2, 2, 3, 3, 0, 0, 1, 1, 2, 2, 3, 3, 0, 0, 1, 1, 2, 2, 3};
    for (unsigned k = 0; k < 22; k++) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(slot_run(48).returned());
        uint16_t id = mox_read16(RECOLOUR_PALETTES + 2 * entries[k]);
        // A zero in the recolour table stands for the enemy's own palette, held in ENEMY_BLINK
        // during this state.
        if (id == 0) id = own_palette;
        EXPECT_EQ(half(OBJ_PALETTE_ID), id);
        EXPECT_EQ(mox_read8(0x20F800 + byte(OBJ_PALETTE_SLOT)) > 0, true);
        // A steady sum shows that each change of palette releases one use for the one it takes; a
        // leak would raise the sum run by run.
        EXPECT_EQ(palette_count_sum(), counts);
        EXPECT_FALSE(ticked(0x073882));
    }
    EXPECT_TRUE(slot_run(48).returned());
    EXPECT_TRUE(ticked(0x073A89));
    EXPECT_TRUE(ticked(0x073882));
    EXPECT_TRUE(ticked(0x073A65));
}

// ---- state 51

TEST_F(AirborneTest, State51LiftsOnEachGameFrameOfFrame2SlamsOnTheGroundAt3AndTakesItsDamageAt5) {
    // The lift, on each game frame of frame 2 (timers 3, 2, 1).
    for (const uint8_t timer : {3, 2, 1}) {
        SCOPED_TRACE(int(timer));
        SetUp();
        pose(51, 2, timer, 0x075D76);
        EXPECT_TRUE(slot_run(51).returned());
        EXPECT_EQ(stop8(OBJ_CONTACT) & 1, 0u);
        EXPECT_EQ(stop16(OBJ_VEL_HEIGHT), LIFT_VEL_HEIGHT);
        // The whole queue is compared, so one run of the lift must queue its sound exactly once.
        EXPECT_EQ(queued(), std::vector<uint8_t>{LIFT_SOUND});
        EXPECT_EQ(stop16(OBJ_FLAGS) & 0x0100, 0u);
    }
    // The slam on the ground at frame 3; in the air nothing.
    for (const bool ground : {true, false}) {
        SCOPED_TRACE(ground ? "ground" : "air");
        SetUp();
        pose(51, 3, 3, 0x075D76);
        air(!ground, 0);
        // Bit 0 is set beforehand to show that the slam adds its bit and keeps the others: 0x01
        // becomes 0x41.
        mox_write8(STAGE_EVENT_FLAGS, 0x01);
        EXPECT_TRUE(slot_run(51).returned());
        EXPECT_EQ(stop8(OBJ_FRAME_TIMER), ground ? 1u : 3u);
        EXPECT_EQ(stop8(OBJ_SHAKE_TIMER), ground ? SLAM_SHAKE : 5u);
        EXPECT_EQ(at_stop_value(STAGE_EVENT_FLAGS, 1), ground ? 0x41u : 0x01u);
        EXPECT_EQ(queued(), ground ? std::vector<uint8_t>{SLAM_SOUND} : std::vector<uint8_t>{});
    }
    // The damage on the ground at frame 5's last game frame: turned, 48 back
    // from the facing before, damage 72 for level 0, then the landing.
    for (const uint8_t orient : {0x00, 0x08}) {
        SCOPED_TRACE(int(orient));
        SetUp();
        pose(51, 5, 1, 0x075D76);
        mox_write8(ENEMY + OBJ_ORIENT, orient);
        mox_write8(ENEMY + OBJ_VITALITY, 100);
        mox_write8(ENEMY + OBJ_DAMAGE_LEVEL, 0);
        EXPECT_TRUE(slot_run(51, LANDING).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(stop8(OBJ_ORIENT), orient ^ 0x08u);
        // The enemy is turned in the same run, so the direction must come from the orient before
        // the turn: an enemy that faced right ends 48 to the left, facing left.
        EXPECT_EQ(stop16(OBJ_X_INT), orient ? X0 + 48u : X0 - 48u);
        EXPECT_EQ(stop8(OBJ_VITALITY), 100u - 72);
        EXPECT_EQ(stop8(OBJ_DAMAGE), 72u);
    }
    // Frame 5 with timer 2, or in the air: nothing.
    SetUp();
    pose(51, 5, 2, 0x075D76);
    EXPECT_TRUE(slot_run(51).returned());
    EXPECT_EQ(stop16(OBJ_X_INT), X0);
    EXPECT_FALSE(ticked(LANDING));
}

// ---- the rebounds

TEST_F(AirborneTest, TheReboundsHalveTheTargetSpeedByShiftAndGoOnInTheLanding) {
    struct rebound_case {
        v60_code code;
        uint16_t accel, vel_height;
    };
    for (const rebound_case &r : {rebound_case{sub_073DE8, STRONG_REBOUND_ACCEL, STRONG_REBOUND_VEL_HEIGHT},
                                  rebound_case{sub_073DF8, WEAK_REBOUND_ACCEL, WEAK_REBOUND_VEL_HEIGHT}})
        for (const int16_t target : {-5, 5, -1024}) {
            SCOPED_TRACE(target);
            SetUp();
            mox_write16(ENEMY + OBJ_TARGET_VEL_X, uint16_t(target));
            EXPECT_TRUE(routine(r.code, LANDING).returned());
            ASSERT_TRUE(stopped());
            EXPECT_EQ(stop16(OBJ_TARGET_VEL_X), uint16_t(target >> 1));
            EXPECT_EQ(stop16(OBJ_ACCEL_X), r.accel);
            EXPECT_EQ(stop16(OBJ_VEL_HEIGHT), r.vel_height);
            EXPECT_EQ(stop8(OBJ_CONTACT) & 1, 0u);
            // An empty set: at the landing each register must still hold what it held at the call.
            EXPECT_EQ(at_stop_changed_registers(), (guest_test::registers{}));
        }
}

}  // namespace
