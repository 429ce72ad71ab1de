// The game step: the scene end and the next step of the sequence, the game
// over and its objects, the ending with the play times booked; the counters,
// the scene state clear, the scene change check and the play-time booking.
#include <gtest/gtest.h>

#include "game/flow/tests/flow_fixture.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

// Each test writes guest memory and registers, runs one translated routine through call(), and
// compares memory, the call log and the port codes with values taken from the program image or
// worked out by hand. GameStepTest prepares a stage in progress and drives whole game steps with
// step(). GameOverTest builds on it with a game that has no player left, while the smaller
// routines are called directly with their inputs in cpu.r. Guest memory carries over from one call
// to the next, so loops whose cases would disturb each other run SetUp again.
V60_EXTERN(sub_101050);
V60_EXTERN(sub_1010F6);
V60_EXTERN(sub_101306);
V60_EXTERN(sub_101345);
V60_EXTERN(sub_1014AD);

namespace {

using namespace flow_test;
using guest_test::registers;

uint8_t rom8(uint32_t a) { return guest_test::program_image()[a]; }
// Words are little-endian in the image: the bytes 0x00, 0x07 read as 0x0700.
uint16_t rom16(uint32_t a) { return uint16_t(rom8(a) | rom8(a + 1) << 8); }

// The codes start in the byte after the write index, so index 5 means the code at 0x20B387.
constexpr uint32_t SOUND_RING_WRITE = 0x20B381, SOUND_RING_CODES = 0x20B382;

// A time_record: seconds, minutes, hours, days.
struct play_time {
    // The guest record is five packed bytes with the days at offset 3, where a C++ compiler may
    // pad this struct. That is why put_time and time_at move it field by field instead of copying
    // it.
    uint8_t s, m, h;
    uint16_t d;
};
void put_time(uint32_t at, play_time t) {
    mox_write8(at, t.s);
    mox_write8(at + 1, t.m);
    mox_write8(at + 2, t.h);
    mox_write16(at + 3, t.d);
}
play_time time_at(uint32_t at) { return {mox_read8(at), mox_read8(at + 1), mox_read8(at + 2), mox_read16(at + 3)}; }
play_time plus(play_time a, play_time b) {
    // Each unit carries into the next, so the order of the initialisers matters. {40, 50, 5, 2}
    // plus {59, 9, 0, 0} gives s = 99, m = 60, h = 6, which is returned as {39, 0, 6, 2}.
    unsigned s = a.s + b.s, m = a.m + b.m + s / 60, h = a.h + b.h + m / 60;
    return {uint8_t(s % 60), uint8_t(m % 60), uint8_t(h % 24), uint16_t(a.d + b.d + h / 24)};
}
bool operator==(play_time a, play_time b) { return a.s == b.s && a.m == b.m && a.h == b.h && a.d == b.d; }

class GameStepTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        boot_records();
        mox_write16(STAGE_WORD, 0x0101);
        // Anything above 0 keeps the edge-wave spawner, which runs when the countdown is out, away
        // from these steps.
        mox_write16(IDLE_COUNTDOWN, 20);
    }
    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
    void step() { ASSERT_TRUE(call(sub_101050).returned()); }
};

// ---- the scene end

TEST_F(GameStepTest, ASceneEndInAGameLoadsTheStepTheSequenceHasReached) {
    struct end_case {
        uint8_t step;
        uint8_t flags;
    };
    // From 0x1C the scene end drops bit 2 (stage started) and bit 4 (end requested) and keeps bit
    // 3, leaving 0x08. Loading step 47 also sets bit 7, hence 0x88.
    for (const end_case c : {end_case{5, 0x08}, end_case{47, 0x88}}) {
        SCOPED_TRACE(int(c.step));
        SetUp();
        mox_write8(GAME_FLAGS, 0x1C);
        // One player in play keeps the game over from starting; the 32-bit write clears the other
        // three slots.
        mox_write32(PLAYER_ACTIVE, 0x40);
        mox_write8(SEQUENCE_STEP, c.step);
        mox_write8(STAGE_NUMBER, 4);
        mox_write8(IO_CONTROL_SHADOW, 0x86);
        step();
        EXPECT_EQ(mox_read8(STAGE_NUMBER), rom8(STEP_STAGE_TABLE + c.step));
        EXPECT_EQ(mox_read8(SCENE_INDEX), rom8(STEP_SCENE_TABLE + c.step));
        EXPECT_EQ(mox_read16(STAGE_WORD), rom16(STEP_WORD_TABLE + 2 * c.step));
        EXPECT_EQ(mox_read8(SEQUENCE_STEP), c.step);
        EXPECT_EQ(mox_read8(GAME_FLAGS), c.flags);
    }
    EXPECT_EQ(mox_read16(STAGE_WORD), 0x0700u);
}

TEST_F(GameStepTest, ASceneEndIsTakenOnlyInAGame) {
    // 0x0C lacks the end request in bit 4, 0x1D has it but also the attract bit 0, and 0x0D has
    // the attract bit without the request. The stage number 0x33 must survive all three.
    for (const uint8_t flags : {0x0C, 0x1D, 0x0D}) {
        SCOPED_TRACE(int(flags));
        mox_write8(GAME_FLAGS, flags);
        mox_write32(PLAYER_ACTIVE, 0x8080);
        mox_write8(SEQUENCE_STEP, 3);
        mox_write8(STAGE_NUMBER, 0x33);
        step();
        EXPECT_EQ(mox_read8(STAGE_NUMBER), 0x33u);
        EXPECT_EQ(mox_read8(GAME_FLAGS), flags);
    }
}

TEST_F(GameStepTest, PastStep47TheEndingBooksThePlayersStillInAndTheGameEnds) {
    mox_write8(GAME_FLAGS, 0x9C);
    mox_write8(PLAYER_ACTIVE, 0x42);      // slot 0 in play
    mox_write8(PLAYER_ACTIVE + 1, 0x0E);  // slot 1 only bits the ending drops
    mox_write8(SEQUENCE_STEP, 48);
    put_time(UPTIME, {10, 20, 3, 1});
    put_time(GAME_START_TIME, {50, 10, 3, 1});
    put_time(record(0) + PR_START_TIME, {0, 15, 3, 1});
    put_time(TOTAL_GAME_TIME, {55, 1, 0, 0});
    mox_write16(BOOKED_GAMES, 7);
    mox_write16(ENDED_GAMES, 3);
    step();
    // Index 48 reads the entries that follow the step tables.
    EXPECT_EQ(mox_read8(STAGE_NUMBER), rom8(STEP_SCENE_TABLE));
    EXPECT_EQ(mox_read8(SCENE_INDEX), rom8(STAGE_PALETTE_SET_TABLE));
    // The step tables lie back to back with 48 entries each. The words take 96 bytes, so entry 48
    // falls on the first two bytes of STEP_STAGE_TABLE, just as entry 48 of the stage table falls
    // on the scene table.
    EXPECT_EQ(mox_read16(STAGE_WORD), rom16(STEP_STAGE_TABLE));
    // Slot 0 (0x42 AND 0xF1 = 0x40) is booked with its end port code; slot 1
    // (0x0E AND 0xF1 = 0) is not.
    EXPECT_EQ(mox_read32(PLAYER_ACTIVE), 0u);  // the attract reset
    EXPECT_EQ(port_codes(), (std::vector<uint32_t>{0x28, 31}));
    EXPECT_EQ(mox_read16(BOOKED_GAMES), 8u);
    EXPECT_EQ(mox_read16(ENDED_GAMES), 4u);
    // Booking replaces a start time by the time elapsed since. Uptime 3:20:10 less the player's
    // 3:15:00 is 5:10, and less the game's 3:10:50 is 9:20. The total of 1:55 plus 9:20 makes
    // 11:15.
    EXPECT_TRUE(time_at(record(0) + PR_START_TIME) == (play_time{10, 5, 0, 0}));
    EXPECT_TRUE(time_at(GAME_START_TIME) == (play_time{20, 9, 0, 0}));
    EXPECT_TRUE(time_at(TOTAL_GAME_TIME) == (play_time{15, 11, 0, 0}));
    EXPECT_EQ(mox_read8(GAME_FLAGS), 1u);
    // The mirror keeps the same offsets from its own base, 0x701F7E for 0x701F02. The byte read is
    // the low half of the counter.
    EXPECT_EQ(mox_read8(0x701F7E + (ENDED_GAMES - 0x701F02)), 4u);  // committed to the mirror
}

// ---- game over

class GameOverTest : public GameStepTest {
  protected:
    void SetUp() override {
        GameStepTest::SetUp();
        mox_write8(GAME_FLAGS, 0x0C);
        mox_write32(PLAYER_ACTIVE, 0);
        mox_write8(SEQUENCE_STEP, 9);
        mox_write8(SOUND_RING_WRITE, 5);
        // The initialisers make their objects active.
        for (uint32_t initialiser : romset_synth::FLOW_GAME_OVER_INITIALISERS)
            neighbour_actions[initialiser] = [] { mox_write16(cpu.r[20] + OBJ_FLAGS, 0x8000); };
    }
    // The small pool with only the slots given free.
    static void fill_small_pool(std::initializer_list<unsigned> free) {
        // Bit 15 of the flags marks a slot as taken. All slots from 128 to 254 are filled first,
        // so that the listed ones end up free.
        for (unsigned n = 128; n < 255; n++) mox_write16(OBJECT_SLOTS + OBJECT_SLOT_SIZE * n, 0x8000);
        for (unsigned n : free) mox_write16(OBJECT_SLOTS + OBJECT_SLOT_SIZE * n, 0);
    }
};

TEST_F(GameOverTest, NoPlayerLeftStartsTheGameOverWithItsSoundAndObjects) {
    step();
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0xCCu);
    EXPECT_EQ(mox_read8(SOUND_RING_CODES + 5), 183u);
    EXPECT_EQ(mox_read8(SOUND_RING_WRITE), 6u);
    EXPECT_EQ(mox_read16(FRAME_COUNTER), 0u);
    ASSERT_EQ(called(), (std::vector<uint32_t>{0x0639A4, SCENE_SCRIPT_PROBE, 0x0C1000, 0x0C1040, 0x0C1080}));
    for (unsigned k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        // The first two logged calls are the player update and the scene script of the step
        // itself; the initialisers follow.
        const neighbour_call &c = neighbour_calls[2 + k];
        const uint32_t entry = GAME_OVER_OBJECTS + 10 * k;
        EXPECT_EQ(c.r20, OBJECT_SLOTS + OBJECT_SLOT_SIZE * (128 + k));
        // An initialiser is entered with r19 already past its 10-byte entry: for k = 1 the entry
        // is at + 10 and r19 at + 20.
        EXPECT_EQ(c.r19, entry + 10);
        EXPECT_EQ(mox_read16(c.r20 + OBJ_DEPTH_INT), rom16(entry));
        EXPECT_EQ(mox_read16(c.r20 + OBJ_X_INT), rom16(entry + 2));
        EXPECT_EQ(mox_read16(c.r20 + OBJ_HEIGHT_INT), rom16(entry + 4));
    }
}

TEST_F(GameOverTest, AFullPoolSkipsItsEntries) {
    const uint32_t free_slot = OBJECT_SLOTS + OBJECT_SLOT_SIZE * 200;
    for (const bool one_free : {true, false}) {
        SCOPED_TRACE(one_free);
        // The first pass leaves the game over running, so the second needs the state from before
        // its start.
        SetUp();
        if (one_free)
            fill_small_pool({200});
        else
            fill_small_pool({});
        step();
        // Dropping the step's own two calls leaves the initialisers. With slot 200 alone free, the
        // first object takes it and the other two are skipped, yet the game over still starts.
        neighbour_calls.erase(neighbour_calls.begin(), neighbour_calls.begin() + 2);
        if (one_free) {
            ASSERT_EQ(called(), (std::vector<uint32_t>{0x0C1000}));
            EXPECT_EQ(neighbour_calls[0].r20, free_slot);
            EXPECT_EQ(mox_read16(free_slot + OBJ_X_INT), rom16(GAME_OVER_OBJECTS + 2));
        } else {
            EXPECT_EQ(called(), (std::vector<uint32_t>{}));
        }
        EXPECT_EQ(mox_read8(GAME_FLAGS), 0xCCu);
    }
}

TEST_F(GameOverTest, ReleasedOnThe210thStepIntoStep47AndNotStartedAgain) {
    step();
    unsigned steps = 0;
    do {
        step();
        // The step that started the game over is not counted. The limit of 1000 turns a game over
        // that is not released into a failed count instead of an endless loop.
        steps++;
    } while ((mox_read8(GAME_FLAGS) & 0x40) && steps < 1000);
    EXPECT_EQ(steps, 210u);
    // Step 47 is loaded in the same game step.
    EXPECT_EQ(mox_read8(SEQUENCE_STEP), 47u);
    EXPECT_EQ(mox_read16(STAGE_WORD), 0x0700u);
    EXPECT_EQ(mox_read8(STAGE_NUMBER), rom8(STEP_STAGE_TABLE + 47));
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0x88u);
    // Step 47's scene runs with no player in the game.
    mox_write8(GAME_FLAGS, 0x8C);
    neighbour_calls.clear();
    // 300 steps are more than the 210 a game over lasts, so a second one would show up in the log
    // cleared just before.
    for (int n = 0; n < 300; n++) step();
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0x8Cu);
    EXPECT_EQ(calls_of(0x0C1000), 0u);
    // Its scene script moves the sequence past 47 and asks for the end.
    mox_write8(SEQUENCE_STEP, 48);
    mox_write8(GAME_FLAGS, 0x9C);
    step();
    EXPECT_EQ(mox_read8(GAME_FLAGS), 1u);
}

// ---- counters

TEST_F(GameStepTest, CountersKeepTheSecondsAndTheIdleCountdown) {
    struct counter_case {
        const char *name;
        uint8_t frame_in_second, enemies, activity, alternate;
        uint16_t idle, idle_after;
    };
    const counter_case cases[] = {
        {"within the second", 30, 0, 0, 0, 7, 7},
        {"a second without enemies", 59, 0, 0, 0, 7, 6},
        {"stops at 0", 59, 0x10, 0, 0, 0, 0},
        {"an enemy restarts it", 59, 0x21, 0, 0, 3, 30},
        {"actor activity restarts it", 59, 0, 1, 0, 3, 30},
        {"10 in the alternate stage mode", 59, 1, 0, 1, 3, 10},
    };
    for (const counter_case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at the largest values shows the wrap to 0: the frame counter on each call, the
        // seconds only when frame 59 completes a second.
        mox_write16(FRAME_COUNTER, 0xFFFF);
        mox_write8(FRAME_IN_SECOND, c.frame_in_second);
        mox_write8(GAME_SECONDS, 0xFF);
        mox_write8(ENEMY_COUNT, c.enemies);
        mox_write8(ACTOR_ACTIVITY_MARK, c.activity);
        mox_write8(ALTERNATE_STAGE_MODE, c.alternate);
        mox_write16(IDLE_COUNTDOWN, c.idle);
        EXPECT_TRUE(call(sub_1014AD).returned());
        EXPECT_EQ(mox_read16(FRAME_COUNTER), 0u);
        const bool second = c.frame_in_second == 59;
        EXPECT_EQ(mox_read8(FRAME_IN_SECOND), second ? 0u : c.frame_in_second + 1u);
        EXPECT_EQ(mox_read8(GAME_SECONDS), second ? 0u : 0xFFu);
        // The countdown moves only on a full second. An enemy count of 0x10 does not restart it,
        // while 0x21 and 1 do; the alternate stage mode restarts it at 10 instead of 30.
        EXPECT_EQ(mox_read16(IDLE_COUNTDOWN), c.idle_after);
        EXPECT_EQ(mox_read8(ACTOR_ACTIVITY_MARK), 0u + (c.activity && !second));
    }
}

TEST_F(GameStepTest, SceneStateClearLeavesEmptyEnemyRecordsAndR0Zero) {
    // The pattern runs 16 bytes past the last record, so that the check at 0x20AE60 + 160 can tell
    // a clear that goes too far.
    for (uint32_t a = 0x20AD00; a < 0x20AF10; a += 4) mox_write32(a, 0x5A5A5A5A);
    fill_canaries();
    EXPECT_TRUE(call(sub_101345).returned());
    for (uint32_t a = 0x20AD00; a < 0x20AE60; a++) ASSERT_EQ(mox_read8(a), 0u) << std::hex << a;
    for (unsigned e = 0; e < 16; e++) {
        const uint32_t r = 0x20AE60 + 10 * e;
        // An empty record is eight bytes of 0xFF followed by a zero word.
        EXPECT_EQ(mox_read32(r), 0xFFFFFFFFu);
        EXPECT_EQ(mox_read32(r + 4), 0xFFFFFFFFu);
        EXPECT_EQ(mox_read16(r + 8), 0u);
    }
    EXPECT_EQ(mox_read8(0x20AE60 + 160), 0x5Au);
    EXPECT_EQ(cpu.r[0], 0u);
    EXPECT_EQ(changed_registers(), (registers{0, 1, 2}));
}

TEST_F(GameStepTest, SceneChangeBlanksThePictureOrFlipsTheSpriteList) {
    struct change_case {
        uint8_t from, to;
        bool blank;
    };
    const change_case cases[] = {{4, 6, true},   {4, 5, false},  {4, 10, false}, {4, 18, false}, {4, 22, false},
                                 {4, 23, true},  {18, 6, false}, {22, 0, false}, {23, 1, true},  {17, 3, true}};
    for (const change_case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.from) << " -> " << int(c.to));
        mox_write8(IO_CONTROL, 0x86);
        mox_write8(IO_CONTROL_SHADOW, 0x86);
        mox_write16(SPRITE_LIST_POINTER, 0x8020);
        mox_write8(STAGE_NUMBER, c.to);
        // The old stage comes in the low byte of r1; the filled upper bytes show that they do not
        // affect the choice.
        cpu.r[1] = 0xABCDEF00 | c.from;
        EXPECT_TRUE(call(sub_1010F6).returned());
        EXPECT_EQ(mox_read8(IO_CONTROL_SHADOW), c.blank ? 0x84u : 0x86u);
        // Just one of the two happens: blanking clears bit 1 of the I/O control and leaves the
        // pointer, otherwise bit 15 of the pointer flips, 0x8020 to 0x0020.
        EXPECT_EQ(mox_read16(SPRITE_LIST_POINTER), c.blank ? 0x8020u : 0x0020u);
    }
}

// ---- the play-time booking

TEST_F(GameStepTest, PlayTimesGoIntoTheirHistogramBucket) {
    struct booking_case {
        play_time time;
        unsigned bucket;
    };
    // Buckets 0 to 9 are half minutes: 3:59 is 239 seconds, and 239 / 30 gives 7. Bucket 10 takes
    // 5:00 to 9:59 and bucket 11 everything from 10:00 on, hours and days included.
    const booking_case cases[] = {
        {{29, 0, 0, 0}, 0},  {{30, 0, 0, 0}, 1},  {{59, 3, 0, 0}, 7},  {{29, 4, 0, 0}, 8}, {{30, 4, 0, 0}, 9},
        {{0, 5, 0, 0}, 10},  {{59, 9, 0, 0}, 10}, {{0, 10, 0, 0}, 11}, {{0, 2, 1, 0}, 11}, {{0, 0, 0, 1}, 11},
    };
    const play_time start = {40, 50, 5, 2};
    for (const booking_case &c : cases) {
        SCOPED_TRACE(c.bucket);
        SetUp();
        // A different start value in each bucket shows a count that lands in the wrong one.
        for (unsigned b = 0; b < 12; b++) mox_write16(PLAY_TIME_HISTOGRAM + 2 * b, uint16_t(100 + b));
        cpu.r[21] = record(1);
        put_time(record(1) + PR_START_TIME, start);
        // The start time makes the routine borrow between units: for 9:59 the uptime is {39, 0, 6,
        // 2}, from which {40, 50, 5, 2} is taken.
        put_time(UPTIME, plus(start, c.time));
        put_time(TOTAL_PLAYER_TIME, {1, 2, 3, 4});
        mox_write16(BOOKED_GAMES, 0xFFFF);
        EXPECT_TRUE(call(sub_101306).returned());
        for (unsigned b = 0; b < 12; b++)
            EXPECT_EQ(mox_read16(PLAY_TIME_HISTOGRAM + 2 * b), 100u + b + (b == c.bucket)) << b;
        EXPECT_TRUE(time_at(record(1) + PR_START_TIME) == c.time);
        EXPECT_TRUE(time_at(TOTAL_PLAYER_TIME) == plus({1, 2, 3, 4}, c.time));
        EXPECT_EQ(mox_read16(BOOKED_GAMES), 0u);
        // The end port code is 0x28 plus the slot, here slot 1.
        EXPECT_EQ(port_codes(), (std::vector<uint32_t>{0x29}));
    }
}

}  // namespace
