// The spawn walker with recording initialisers, and the timed lists of the
// non-stage scenes: one row, every due row, strictly past the time.
#include <string>

#include "game/scenes/tests/framework_fixture.h"
#include "game/kernel/globals.h"
#include "runtime/kit.h"

// Each test lays list rows in work RAM or sets the state that a routine reads, calls one of the
// routines declared here through the fixture, then checks guest memory and the recordings. The
// recording initialisers stand where a list would name a real object's set-up, so what they note
// shows which record and registers the routine handed over. TRIGGER_LIST_POINTER is the thread
// through the list tests: where it stands after a call tells whether a row was consumed or left
// waiting. Guest memory and the recordings are shared state, so cases that loop run SetUp again
// before laying their rows.
V60_EXTERN(sub_064C1E);
V60_EXTERN(sub_06097B);
V60_EXTERN(sub_0613D2);
V60_EXTERN(sub_0613F3);
V60_EXTERN(sub_061E70);
V60_EXTERN(sub_061F06);

namespace {

using namespace framework_test;

inline constexpr uint32_t LIST = 0x20C000;  // rows laid in work RAM by the tests
// Indexes into SPAWN_TYPE_TABLE; SpawnTest::SetUp points these three entries at the recorders, so
// a row's type byte chooses which recorder runs.
inline constexpr uint8_t RECORDING_TYPE = 5, ACTIVE_TYPE = 6, VITALITY_TYPE = 7;

// A spawn row in the order lay writes it, bytes 0 to 9. The low three bits of flags are the
// minimum player count and bit 7 turns param into one nibble per player count. The top two bits of
// y are not depth: 0xC123 gives depth 0x0123.
struct row {
    uint16_t threshold;
    uint8_t flags, type;
    uint16_t x, param, y;
};

class SpawnTest : public FrameworkTest {
  protected:
    // The base set-up runs first, then the values the tests count from. The two counters start at
    // different non-zero values, 7 and 3, so a check can tell an increment from a reset and one
    // counter from the other.
    void SetUp() override {
        FrameworkTest::SetUp();
        guest_test::put32(SPAWN_TYPE_TABLE + 4 * RECORDING_TYPE, RECORDER);
        guest_test::put32(SPAWN_TYPE_TABLE + 4 * ACTIVE_TYPE, RECORDER_ACTIVE);
        guest_test::put32(SPAWN_TYPE_TABLE + 4 * VITALITY_TYPE, RECORDER_VITALITY);
        mox_write16(CAMERA_X, 0x1000);
        mox_write16(SPAWN_COUNT, 7);
        mox_write16(SPAWN_TURN_COUNTER, 3);
        mox_write8(ACTIVE_PLAYER_COUNT, 1);
        mox_write32(TRIGGER_LIST_POINTER, LIST);
    }
    // The rows, then one never due.
    static void lay(std::initializer_list<row> rows) {
        // Rows are written field by field at fixed offsets, so the guest layout does not depend on
        // how the host packs the struct. The closing row needs only its threshold: 0xFFFF lies
        // beyond the camera at 0x1000, so the walker stops there.
        uint32_t a = LIST;
        for (const row &r : rows) {
            mox_write16(a, r.threshold);
            mox_write8(a + 2, r.flags);
            mox_write8(a + 3, r.type);
            mox_write16(a + 4, r.x);
            mox_write16(a + 6, r.param);
            mox_write16(a + 8, r.y);
            a += SPAWN_ENTRY_SIZE;
        }
        mox_write16(a, 0xFFFF);
    }
    static constexpr uint32_t record(unsigned n) { return ACTOR_POOL + ACTOR_RECORD_SIZE * n; }
};

TEST_F(SpawnTest, EveryDueRowInOrderWithItsRecordAndRegisters) {
    // Two players just satisfy the third row's minimum of 2. The fourth threshold, 0x1001, is one
    // past the camera and must stop the walk.
    mox_write8(ACTIVE_PLAYER_COUNT, 2);
    lay({{0x1000, 0x00, RECORDING_TYPE, 0x1111, 0x2222, 0x0333},  // equal: due
         {0x0FFF, 0xF8, RECORDING_TYPE, 0x1112, 0x2223, 0x0334},  // no minimum, bits 3-6 and 7
         {0x0001, 0x02, RECORDING_TYPE, 0x1113, 0x9224, 0x0335},  // two players: placed
         {0x1001, 0x00, RECORDING_TYPE, 0x1114, 0x2225, 0x0336}});
    fill_canaries();
    const auto run = call(sub_064C1E);
    EXPECT_TRUE(run.returned());
    ASSERT_EQ(recordings.size(), 3u);
    for (unsigned n = 0; n < 3; n++) {
        SCOPED_TRACE(n);
        const recorded &r = recordings[n];
        const uint32_t row_at = LIST + SPAWN_ENTRY_SIZE * n, a = record(n);
        const uint8_t flags = mox_read8(row_at + 2);
        EXPECT_EQ(r.r[20], a);
        // The record is already marked active when its initialiser runs.
        EXPECT_EQ(r.flags, 0x8000u);
        EXPECT_EQ(r.r[0], mox_read16(row_at + 6));
        EXPECT_EQ(r.r[3], RECORDER);
        EXPECT_EQ(r.r[4], 2u);
        // The minimum reaches the initialiser in r5: 0, 0 and 2 for the three rows.
        EXPECT_EQ(r.r[5], flags & 7u);
        EXPECT_EQ(r.r[6], 0x0333u + n);
        // The flags byte arrives doubled and cut to 8 bits, so bit 7 is lost: 0xF8 becomes 0xF0,
        // and 0x02 becomes 0x04.
        EXPECT_EQ(r.r[9], uint32_t(uint8_t(flags << 1)));
        // r19 is left on the row's last halfword, not on the next row.
        EXPECT_EQ(r.r[19], row_at + 8);
        for (uint32_t f : {OBJ_X_INT, OBJ_SAVED_X, OBJ_PREV_X}) EXPECT_EQ(mox_read16(a + f), 0x1111u + n) << f;
        for (uint32_t f : {OBJ_DEPTH_INT, OBJ_SAVED_DEPTH, OBJ_PREV_DEPTH}) EXPECT_EQ(mox_read16(a + f), 0x0333u + n) << f;
        EXPECT_EQ(mox_read16(a + OBJ_WAIT_COUNT), mox_read16(row_at + 6));
        // Each record gets the spawn count as it stood before its own increment: 7, 8, 9, leaving
        // 10.
        EXPECT_EQ(mox_read16(a + SPAWN_TURN), 7u + n);
        EXPECT_EQ(mox_read8(a + OBJ_HIT_FLAGS), 0u);
    }
    EXPECT_EQ(mox_read16(SPAWN_COUNT), 10u);
    EXPECT_EQ(mox_read16(SPAWN_TURN_COUNTER), 5u);  // the two rows without a minimum
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST + 3 * SPAWN_ENTRY_SIZE);
    EXPECT_EQ(mox_read16(record(3) + OBJ_FLAGS), 0u);
}

// With bit 7 and a minimum set, the player count picks a nibble of the parameter, counted from the
// low end, and the result is 0x8000 with that nibble twice. For 0x4321 and three players the
// nibble is 3, giving 0x8033; for four it is 4, giving 0x8044.
TEST_F(SpawnTest, TheParameterNibbleByPlayerCount) {
    struct nibble_case {
        uint8_t flags, players;
        uint16_t spawn_wait;
        uint16_t turns;  // spawn_turn_counter afterwards
    };
    const nibble_case cases[] = {
        {0x81, 3, 0x8033, 3}, {0x81, 1, 0x8011, 3}, {0x83, 4, 0x8044, 3}, {0xC1, 2, 0x8022, 3},
        {0x01, 3, 0x4321, 3},  // bit 7 clear: the parameter as it is
        {0x80, 3, 0x4321, 4},  // no minimum: bit 7 ignored, a turn counted
    };
    for (const nibble_case &c : cases) {
        SCOPED_TRACE(std::to_string(c.flags) + " " + std::to_string(c.players));
        // Puts the turn counter back to 3 and the list pointer back to LIST; otherwise each case
        // would go on from the one before.
        SetUp();
        mox_write8(ACTIVE_PLAYER_COUNT, c.players);
        lay({{0x0800, c.flags, RECORDING_TYPE, 0x1200, 0x4321, 0x0400}});
        EXPECT_TRUE(call(sub_064C1E).returned());
        ASSERT_EQ(recordings.size(), 1u);
        EXPECT_EQ(mox_read16(record(0) + OBJ_WAIT_COUNT), c.spawn_wait);
        EXPECT_EQ(recordings[0].r[0], c.spawn_wait);
        EXPECT_EQ(mox_read16(SPAWN_TURN_COUNTER), c.turns);
        // True only when bit 7 is set and the minimum is not 0: 0x81 passes, while 0x80 and 0x01
        // do not.
        const bool nibble = (c.flags & 0x87) > 0x80;
        EXPECT_EQ(recordings[0].r[4], nibble ? 0u : c.players);
        if (nibble) {
            EXPECT_EQ(recordings[0].r[2], c.players * 16u);
        }
    }
}

// Bit 14 of the depth word makes the search start at the last actor record and go down; with bit
// 15 as well the enemy also gets a gauge object from the small pool.
TEST_F(SpawnTest, TopOfThePoolAndAGauge) {
    lay({{0x0800, 0x00, VITALITY_TYPE, 0x1200, 0x0001, 0xC123}, {0x0800, 0x00, VITALITY_TYPE, 0x1300, 0x0001, 0x4124}});
    EXPECT_TRUE(call(sub_064C1E).returned());
    ASSERT_EQ(recordings.size(), 2u);
    const uint32_t top = objects::ACTOR_POOL_LAST, next = top - ACTOR_RECORD_SIZE;
    EXPECT_EQ(recordings[0].r[20], top);
    EXPECT_EQ(recordings[0].r[6], 0x0123u);
    EXPECT_EQ(mox_read16(top + OBJ_DEPTH_INT), 0x0123u);
    EXPECT_EQ(mox_read8(top + OBJ_HIT_FLAGS), 0x40u);
    // The 0x55 is what the recording initialiser writes as vitality, so the maximum must be taken
    // after the initialiser has run.
    EXPECT_EQ(mox_read16(top + ACTOR_MAX_VITALITY), 0x55u);
    const uint32_t gauge = mox_read32(top + ACTOR_GAUGE);
    EXPECT_GE(gauge, SMALL_OBJECT_POOL);
    EXPECT_EQ(mox_read16(gauge + OBJ_FLAGS) & 0x8000, 0x8000u);
    // Bit 14 alone: the next record down, no gauge.
    EXPECT_EQ(recordings[1].r[20], next);
    EXPECT_EQ(mox_read8(next + OBJ_HIT_FLAGS), 0u);
    EXPECT_EQ(mox_read32(next + ACTOR_GAUGE), 0u);
    // The flag must not outlive the row that asked for a gauge, or later enemies would get one
    // too.
    EXPECT_EQ(mox_read8(SPAWN_GAUGE_FLAG), 0u);
}

TEST_F(SpawnTest, RowsTooManyPlayersAskForAreDroppedOrWaitWithNone) {
    lay({{0x0800, 0x03, RECORDING_TYPE, 0x1200, 1, 0x0400}, {0x0800, 0x02, RECORDING_TYPE, 0x1300, 1, 0x0400}});
    // No player in play: the walker stops on the row.
    mox_write8(ACTIVE_PLAYER_COUNT, 0);
    EXPECT_TRUE(call(sub_064C1E).returned());
    EXPECT_TRUE(recordings.empty());
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST);
    // Two: the first is dropped for good, the second placed.
    mox_write8(ACTIVE_PLAYER_COUNT, 2);
    EXPECT_TRUE(call(sub_064C1E).returned());
    ASSERT_EQ(recordings.size(), 1u);
    EXPECT_EQ(mox_read16(record(0) + OBJ_X_INT), 0x1300u);
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST + 2 * SPAWN_ENTRY_SIZE);
    // Only the placed row is counted, 7 to 8; the dropped one moves the pointer but not the count.
    EXPECT_EQ(mox_read16(SPAWN_COUNT), 8u);
}

TEST_F(SpawnTest, NoFreeRecordLeavesTheRowCurrent) {
    // Only ACTOR_TASK2_FLAGS is written here, so this shows that a record is not free while that
    // word has bit 15 set, whatever its object flags say.
    for (unsigned n = 0; n < objects::ACTOR_POOL_RECORDS; n++) mox_write16(record(n) + ACTOR_TASK2_FLAGS, 0x8000);
    lay({{0x0800, 0x00, RECORDING_TYPE, 0x1200, 1, 0x0400}});
    EXPECT_TRUE(call(sub_064C1E).returned());
    EXPECT_TRUE(recordings.empty());
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST);
    EXPECT_EQ(mox_read16(SPAWN_COUNT), 7u);
    // The turn must be counted only once a record is found; otherwise a waiting row would add one
    // on every call.
    EXPECT_EQ(mox_read16(SPAWN_TURN_COUNTER), 3u);
    // A record given up: the row is placed on the next call.
    mox_write16(record(5) + ACTOR_TASK2_FLAGS, 0);
    EXPECT_TRUE(call(sub_064C1E).returned());
    ASSERT_EQ(recordings.size(), 1u);
    EXPECT_EQ(recordings[0].r[20], record(5));
}

// ---- timed lists

class TimedListTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        mox_write32(TRIGGER_LIST_POINTER, LIST);
    }
    // Rows of {time, long}, then one never due.
    static void lay(std::initializer_list<std::pair<uint16_t, uint32_t>> rows) {
        // A row is a time halfword followed by a long, which is an initialiser's address or a
        // group's address depending on the routine under test.
        uint32_t a = LIST;
        for (const auto &[time, target] : rows) {
            mox_write16(a, time);
            mox_write32(a + 2, target);
            a += TIMED_ENTRY_SIZE;
        }
        mox_write16(a, 0xFFFF);
    }
    // Covers slots 128 to 254. The flags value is a parameter because the routines judge a free
    // slot differently: sub_06097B looks at bit 15 alone, while sub_061F06 wants the whole word to
    // be 0.
    static void fill_small_pool(uint16_t flags) {
        for (unsigned n = 128; n < 255; n++) mox_write16(slot(n) + OBJ_FLAGS, flags);
    }
};

TEST_F(TimedListTest, OneRowACallAtTheTimeAndAFullPoolWaits) {
    // The first row uses the recorder that marks its object active; with the plain one slot 129
    // would still look free and the second row would land there again.
    lay({{40, RECORDER_ACTIVE}, {40, RECORDER}, {41, RECORDER}});
    mox_write16(FRAME_COUNTER, 39);
    EXPECT_TRUE(call(sub_06097B).returned());
    EXPECT_TRUE(recordings.empty());
    mox_write16(FRAME_COUNTER, 40);
    fill_small_pool(0x8000);
    EXPECT_TRUE(call(sub_06097B).returned());
    EXPECT_TRUE(recordings.empty());
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST);
    fill_small_pool(0);
    mox_write16(slot(128) + OBJ_FLAGS, 0x8000);
    mox_write16(slot(129) + OBJ_FLAGS, 0x7FFF);  // bit 15 clear: free
    // The low byte, 0x81, is slot 129's own number and the next byte is filler, so the check below
    // can see that clearing the slot spares the number.
    mox_write16(slot(129) + OBJ_SLOT_NUMBER, 0x5581);
    for (unsigned call_n = 0; call_n < 2; call_n++) EXPECT_TRUE(call(sub_06097B).returned());
    ASSERT_EQ(recordings.size(), 2u);  // the rows due at 40, one a call
    EXPECT_EQ(recordings[0].r[20], slot(129));
    EXPECT_EQ(recordings[0].flags, 0u);  // cleared, its number kept
    EXPECT_EQ(mox_read8(slot(129) + OBJ_SLOT_NUMBER), 0x81u);
    // r10 already points at the following row when the initialiser is called.
    EXPECT_EQ(recordings[0].r[10], LIST + 6);
    EXPECT_EQ(recordings[1].r[20], slot(130));
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST + 12);
}

TEST_F(TimedListTest, SpriteRowsAllDueInOneCallAsSpriteObjects) {
    // Three rows due at frame 100 (one of them at 99), one at 101.
    const uint32_t rows = LIST;
    for (const uint16_t word : {0x030F, 0x0F03}) {
        SCOPED_TRACE(word);
        SetUp();
        // These rows have their own layout, so they are written by hand: time, sprite number, then
        // one byte each for x and depth.
        for (unsigned n = 0; n < 3; n++) {
            mox_write16(rows + 6 * n, n < 2 ? 100 : 99);
            mox_write16(rows + 6 * n + 2, 20 + n);
            mox_write8(rows + 6 * n + 4, uint8_t(0xF0 + n));
            mox_write8(rows + 6 * n + 5, uint8_t(0x10 + n));
        }
        mox_write16(rows + 18, 101);
        mox_write16(STAGE_WORD, word);
        mox_write16(FRAME_COUNTER, 100);
        const uint8_t sounds = mox_read8(kernel::SOUND_RING_WRITE);
        EXPECT_TRUE(call(sub_0613F3).returned());
        EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), rows + 18);
        // The write index is a byte that can wrap, so the difference is taken in 8 bits.
        EXPECT_EQ(uint8_t(mox_read8(kernel::SOUND_RING_WRITE) - sounds), 3u);
        for (unsigned n = 0; n < 3; n++) {
            SCOPED_TRACE(n);
            const uint32_t o = slot(128 + n);
            EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0x8000u);
            EXPECT_EQ(mox_read32(o + OBJ_HANDLER), TIMED_SPRITE_HANDLER);
            EXPECT_EQ(mox_read16(o + OBJ_SPRITE_ID), 20u + n);
            EXPECT_EQ(mox_read32(o + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * (20 + n));
            // Position bytes are unsigned units of 8 pixels from 4096: 0xF0 gives 1920 + 4096 =
            // 6016, where a signed reading would give 3968.
            EXPECT_EQ(mox_read16(o + OBJ_X_INT), uint16_t(8 * (0xF0 + n) + 4096));
            EXPECT_EQ(mox_read16(o + OBJ_DEPTH_INT), 8 * (0x10 + n) + 4096u);
            EXPECT_EQ(mox_read16(o + OBJ_HEIGHT_INT), 4096u);
            // The two stage words hold the same bytes in opposite order, so a swapped read would
            // choose the wrong palette.
            EXPECT_EQ(mox_read16(o + OBJ_PALETTE_ID), word == 0x030F ? 415u : 414u);
            EXPECT_EQ(mox_read8(kernel::SOUND_RING_CODES + uint8_t(sounds + n)), TIMED_SPRITE_SOUND);
        }
        // Objects asking for the same palette share one palette slot.
        EXPECT_EQ(mox_read8(slot(128) + OBJ_PALETTE_SLOT), mox_read8(slot(129) + OBJ_PALETTE_SLOT));
        EXPECT_EQ(mox_read16(slot(131) + OBJ_FLAGS), 0u);
    }
    // A full pool: the row waits.
    SetUp();
    mox_write16(rows, 5);
    mox_write16(FRAME_COUNTER, 5);
    fill_small_pool(0x8000);
    EXPECT_TRUE(call(sub_0613F3).returned());
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST);
}

TEST_F(TimedListTest, GroupRowsStrictlyPastTheirTimeInSlotsWithFlagsZero) {
    // Groups in work RAM: three initialisers, then a group of count 0.
    const uint32_t group = 0x20C100, empty_group = 0x20C120;
    mox_write16(group, 3);
    mox_write32(group + 2, RECORDER);
    mox_write32(group + 6, RECORDER_ACTIVE);
    mox_write32(group + 10, RECORDER);
    mox_write16(empty_group, 0);
    mox_write32(empty_group + 2, RECORDER_ACTIVE);
    lay({{10, group}, {10, empty_group}});
    // A time equal to the frame counter is not yet due for this routine, unlike the two above;
    // frame 11 is the first that takes a row of time 10.
    mox_write16(FRAME_COUNTER, 10);
    EXPECT_TRUE(call(sub_061F06).returned());
    EXPECT_TRUE(recordings.empty());
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST);
    mox_write16(FRAME_COUNTER, 11);
    mox_write16(slot(128) + OBJ_FLAGS, 0x0001);  // not 0: passed over
    mox_write8(slot(129) + OBJ_SLOT_NUMBER, 0x81);
    // A stale value that must be gone once the slot is handed out.
    mox_write16(slot(129) + OBJ_X, 0x7777);
    EXPECT_TRUE(call(sub_061F06).returned());
    EXPECT_EQ(recorded_routines(), (std::vector<uint32_t>{RECORDER, RECORDER_ACTIVE, RECORDER}));
    // The search starts again from slot 128 for every object: the first
    // recorder left its slot at 0x8400, the second took the next.
    EXPECT_EQ(recordings[0].r[20], slot(129));
    EXPECT_EQ(recordings[0].flags, 0x8400u);
    EXPECT_EQ(mox_read16(slot(129) + OBJ_X), 0u);
    EXPECT_EQ(mox_read8(slot(129) + OBJ_SLOT_NUMBER), 0x81u);
    EXPECT_EQ(recordings[1].r[20], slot(130));
    EXPECT_EQ(recordings[2].r[20], slot(131));
    // r7 holds the group's full count when the first initialiser runs.
    EXPECT_EQ(recordings[0].r[7], 3u);
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST + 6);  // one row a call
    // A group of count 0 makes one object.
    EXPECT_TRUE(call(sub_061F06).returned());
    EXPECT_EQ(recordings.size(), 4u);
    // A full pool: the row is consumed and its objects lost.
    SetUp();
    lay({{10, group}});
    mox_write16(FRAME_COUNTER, 11);
    // Bit 15 is clear in 0x0100, yet every slot counts as taken because the word is not 0.
    fill_small_pool(0x0100);
    EXPECT_TRUE(call(sub_061F06).returned());
    EXPECT_TRUE(recordings.empty());
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST + 6);
}

TEST_F(TimedListTest, SpriteListSelectionByStageWord) {
    struct selection {
        uint16_t stage_word;
        uint32_t index;
    };
    // Pairs on either side of a boundary show that an upper bound belongs to the lower list:
    // 0x0180 still selects 1, and 0x0181 selects 2.
    const selection cases[] = {{0x0100, 0}, {0x0101, 1}, {0x0180, 1}, {0x0181, 2}, {0x02FF, 4}, {0x041D, 7}, {0x0526, 8}};
    for (const selection &c : cases) {
        SCOPED_TRACE(c.stage_word);
        mox_write16(STAGE_WORD, c.stage_word);
        fill_canaries();
        EXPECT_TRUE(call(sub_0613D2).returned());
        EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), rom32(STAGE_SPAWN_LISTS + 4 * c.index));
        // The canaries let the fixture tell which registers were written: only r0 and r1 may
        // change.
        EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1}));
    }
}

TEST_F(TimedListTest, SceneEightSetUp) {
    // Bits set beforehand show that the set-up merges into these words and does not overwrite
    // them: 0x100 must become 0x104, and 0x8401 must lose only bit 10.
    mox_write32(FRAME_REQUEST_BITS, 0x100);
    mox_write16(VIDEO_CONTROL_SHADOW, 0x8401);
    EXPECT_TRUE(call(sub_061E70).returned());
    EXPECT_EQ(mox_read16(ZOOM_ORIGIN_X), 4096u);
    EXPECT_EQ(mox_read16(ZOOM_ORIGIN_HEIGHT), 4096u);
    EXPECT_EQ(mox_read16(CAMERA_X), 4096u);
    EXPECT_EQ(mox_read16(CAMERA_Y), 4096u);
    EXPECT_EQ(mox_read16(DEPTH_ORIGIN), 0xF00u);
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), SCENE8_LIST);
    EXPECT_EQ(mox_read8(OUTPUT_LATCH_SHADOW), 0u);
    EXPECT_EQ(mox_read16(VIDEO_CONTROL_SHADOW), 0x8001u);  // tile bank 0
    EXPECT_EQ(mox_read32(LAYER0_X_FRACTION), 0x03FE0000u);
    EXPECT_EQ(mox_read32(LAYER0_Y_FRACTION), 0x00200000u);
    EXPECT_EQ(mox_read32(LAYER0_PAGES), 0x14151415u);
    EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS), 0x104u);
    EXPECT_EQ(mox_read32(PALETTE_LIST_REQUEST), SCENE8_PALETTE_LIST);
    EXPECT_EQ(mox_read32(UNPACK_JOB_LIST), SCENE8_JOB_LIST);
    EXPECT_EQ(mox_read32(UNPACK_SOURCE_BASE), SCENE8_JOB_SOURCE);
    // The back colour is looked for among the recorded bus accesses; one 16-bit access with the
    // right address and value is enough, at any point in the call.
    bool back = false;
    for (const mox_bus_access &a : bus_accesses())
        if (a.address == SCENE8_BACK_ENTRY && a.width == 16 && a.value == SCENE8_BACK_COLOUR) back = true;
    EXPECT_TRUE(back);
}

}  // namespace
