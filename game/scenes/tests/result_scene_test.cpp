// The result scene on the synthetic set's texts and tables: the start and
// who takes part, the result object's timeline with the tally's arithmetic
// and printing, the ranking, the place step, the winner's colours, the
// grading display and the script's two steps. Text cells are read back as
// characters and attribute words.
#include <algorithm>
#include <string>
#include <vector>

#include "game/scenes/result_scene.h"
#include "game/scenes/stage_setup.h"
#include "game/scenes/tests/framework_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_063205);
V60_EXTERN(sub_06325F);
V60_EXTERN(sub_063176);
V60_EXTERN(sub_0631C6);
V60_EXTERN(sub_06395A);
V60_EXTERN(sub_063464);
V60_EXTERN(sub_06350E);
V60_EXTERN(sub_063610);
V60_EXTERN(sub_063588);
V60_EXTERN(sub_0636AD);
V60_EXTERN(sub_063422);
V60_EXTERN(sub_06385A);
V60_EXTERN(sub_0634DD);
V60_EXTERN(sub_063837);
V60_EXTERN(sub_063842);
V60_EXTERN(sub_063867);
V60_EXTERN(sub_063936);
V60_EXTERN(sub_063941);
V60_EXTERN(sub_0638CA);
V60_EXTERN(sub_063900);
V60_EXTERN(sub_06397C);
V60_EXTERN(sub_063538);
V60_EXTERN(sub_06363B);

namespace {

using namespace framework_test;

constexpr uint32_t SOUND_RING_WRITE = 0x20B381, SOUND_RING_CODES = 0x20B382;
constexpr uint32_t AREAS[4] = {0x31F080, 0x31F0A0, 0x31F0C0, 0x31F0E0};  // four-player cabinet

uint32_t record(unsigned i) { return PLAYER_RECORDS + PLAYER_RECORD_SIZE * i; }
uint32_t small(unsigned n) { return SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * n; }

// n cells from a as characters (their low bytes, 0 shown as a space).
std::string text(uint32_t a, unsigned n) {
    std::string s;
    for (unsigned k = 0; k < n; k++) {
        const uint8_t c = uint8_t(mox_read16(a + 2 * k));
        s += c ? char(c) : ' ';
    }
    return s;
}
uint16_t attribute(uint32_t a) { return mox_read16(a) & 0xFE00; }

std::vector<uint8_t> sounds() {
    std::vector<uint8_t> v;
    for (unsigned k = 0; k < mox_read8(SOUND_RING_WRITE); k++) v.push_back(mox_read8(SOUND_RING_CODES + k));
    return v;
}

class ResultSceneTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        for (unsigned i = 0; i < 4; i++) mox_write32(record(i) + PR_TEXT_AREA, AREAS[i]);
    }
    static void player(unsigned i, uint8_t character, uint16_t points, uint16_t waves, uint16_t bonus, uint16_t lives) {
        mox_write8(record(i) + PR_CHARACTER, character);
        mox_write16(record(i) + PR_POINTS, points);
        mox_write16(record(i) + PR_POINTS + 2, 0x5A5A);  // the high halfword is not read
        mox_write16(record(i) + PR_WAVE_COUNT, waves);
        mox_write16(record(i) + PR_BONUS, bonus);
        mox_write16(record(i) + PR_LIVES_LOST, lives);
    }
    // The result objects among the actor_pool records, lowest first.
    static std::vector<uint32_t> result_objects() {
        std::vector<uint32_t> v;
        for (uint32_t r = ACTOR_POOL; r < AUX_ACTOR_POOL; r += ACTOR_RECORD_SIZE)
            if (mox_read32(r + OBJ_HANDLER) == RESULT_HANDLER) v.push_back(r);
        return v;
    }
    // One result object for player i in the first actor_pool record, its
    // first frame run by the set-up at frame_counter 0.
    uint32_t result_object(unsigned i) {
        const uint32_t object = ACTOR_POOL + 4 * ACTOR_RECORD_SIZE;
        cpu.r[20] = object;
        cpu.r[21] = record(i);
        EXPECT_TRUE(call(sub_063205).returned());
        return object;
    }
    guest_test::call_result frame(uint32_t object, v60_code handler, uint16_t frame_counter) {
        mox_write16(FRAME_COUNTER, frame_counter);
        cpu.r[20] = object;
        return call(handler);
    }
};

TEST_F(ResultSceneTest, TheStartSetsTheSceneUpWithAResultObjectForEachOfFourPlayers) {
    for (unsigned i = 0; i < 4; i++) {
        player(i, uint8_t(i), 100, 1, 2, 0);
        mox_write8(PLAYER_ACTIVE + i, 0x10);
    }
    mox_write8(CHARACTER_TAKEN, 1);  // each player's sub-object showing character 0 declines
    mox_write16(OBJECT_SLOTS + 3 * OBJECT_SLOT_SIZE, 0x8000);  // cleared by the reset
    mox_write16(AREAS[0] + LINE_NAME, 0x4141);                 // the text layer too
    mox_write16(LAYER_CONTROL_SHADOW, 0x0100);
    const auto run = call_at(RESULT_START);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(mox_read16(LAYER_CONTROL_SHADOW), 0x012Fu);
    EXPECT_EQ(mox_read32(FRAME_REQUEST_BITS) & 4, 4u);
    EXPECT_EQ(mox_read16(CAMERA_X), 0x1000u);
    EXPECT_EQ(mox_read16(CAMERA_Y), 0x1000u);
    EXPECT_EQ(mox_read16(DEPTH_ORIGIN), 0x1000u);
    EXPECT_EQ(mox_read8(GAME_FLAGS) & 0x80, 0x80u);
    EXPECT_EQ(mox_read32(SCENE_SCRIPT), RESULT_SCRIPT);
    EXPECT_EQ(sounds().front(), RESULT_SOUND);
    EXPECT_EQ(mox_read16(OBJECT_SLOTS + 3 * OBJECT_SLOT_SIZE), 0u);
    EXPECT_EQ(mox_read16(AREAS[0] + LINE_NAME), 0u);
    // The picture pair in the lowest record, its indicators in the small
    // pool; then the four result objects, each with its sub-objects.
    EXPECT_EQ(mox_read32(ACTOR_POOL + OBJ_HANDLER), PICTURE_PAIR_HANDLER);
    EXPECT_EQ(mox_read32(SMALL_OBJECT_POOL + OBJ_HANDLER), INDICATOR_HANDLER);
    EXPECT_EQ(mox_read8(RESULT_PLAYER_COUNT), 4u);
    const std::vector<uint32_t> objects = result_objects();
    ASSERT_EQ(objects.size(), 4u);
    for (unsigned i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        const uint32_t o = objects[i];
        EXPECT_EQ(mox_read8(record(i) + PR_RESULT_ENTRY), 1u);
        EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0x8000u);
        EXPECT_EQ(mox_read32(o + OBJ_OWNER), record(i));
        EXPECT_EQ(mox_read16(o + OBJ_X_INT), ((AREAS[i] & 0x7E) << 2) + 0x1013);
        EXPECT_EQ(mox_read8(o + OBJ_STATE), 0u);
        EXPECT_EQ(mox_read8(o + RESULT_DELAY), 63u);  // its first frame ran inside the start
        // r9 = 4 to 1 in the slots: the one whose character is (c + r9 + 1)
        // AND 3 = 0 was declined and left 0.
        for (unsigned k = 0; k < 4; k++) {
            const uint32_t sub = mox_read32(o + RESULT_SUB_OBJECTS + 4 * k);
            if ((i + (4 - k) + 1) % 4 == 0) {
                EXPECT_EQ(sub, 0u) << k;
                continue;
            }
            ASSERT_NE(sub, 0u) << k;
            EXPECT_EQ(mox_read16(sub + OBJ_FLAGS) & 0x8000, 0x8000u) << k;
            EXPECT_EQ(mox_read32(sub + OBJ_OWNER), o) << k;
        }
    }
    // The scene's sprites unpacked: the literals, then a short match 7 back.
    for (uint32_t k = 0; k < 48; k++) ASSERT_EQ(mox_read8(RESULT_SPRITE_RAM + k), uint8_t(0x23 * k + 5)) << k;
    for (uint32_t k = 48; k < 53; k++) EXPECT_EQ(mox_read8(RESULT_SPRITE_RAM + k), mox_read8(RESULT_SPRITE_RAM + k - 7));
}

TEST_F(ResultSceneTest, PlayersWithLivesLostOrAnActiveByteTakePart) {
    player(0, 0, 10, 0, 0, 0);
    player(1, 1, 10, 0, 0, 2);  // out of the game after losing lives
    player(2, 2, 10, 0, 0, 0);
    player(3, 3, 10, 0, 0, 0);
    mox_write8(PLAYER_ACTIVE + 0, 0x10);
    mox_write8(record(2) + PR_RESULT_ENTRY, 7);
    ASSERT_TRUE(call_at(RESULT_START).returned());
    EXPECT_EQ(mox_read8(RESULT_PLAYER_COUNT), 2u);
    const std::vector<uint8_t> entries = {mox_read8(record(0) + PR_RESULT_ENTRY), mox_read8(record(1) + PR_RESULT_ENTRY),
                                          mox_read8(record(2) + PR_RESULT_ENTRY), mox_read8(record(3) + PR_RESULT_ENTRY)};
    EXPECT_EQ(entries, (std::vector<uint8_t>{1, 1, 7, 0}));
    const std::vector<uint32_t> objects = result_objects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(mox_read32(objects[0] + OBJ_OWNER), record(0));
    EXPECT_EQ(mox_read32(objects[1] + OBJ_OWNER), record(1));
}

// The timeline of one object, frame by frame from its set-up at frame 0:
// the name after 64 runs, each step printed 47 frames after its announce,
// and the tally: points less 20 a wave clamped at 0, the bonus with a
// 16-bit wrap, 10 a life lost clamped, four digits at most, a value with
// bit 15 printed as negative.
TEST_F(ResultSceneTest, TheTimelinePrintsTheNameAndTheFourStepsOfTheTally) {
    struct tally_case {
        const char *name;
        uint16_t points, waves, bonus, lives;
        const char *values[3];  // line 2 of steps 0-2
        uint16_t colours[3];
        const char *totals[3];
        uint16_t rank;
    };
    const tally_case cases[] = {
        {"plain", 1000, 10, 50, 3, {" 800", "  50", "  30"}, {0x400, 0x400, 0x200}, {" 800", " 850", " 820"}, 820},
        {"clamped", 100, 10, 0, 2, {"   0", "   0", "  20"}, {0x400, 0x400, 0x200}, {"   0", "   0", "   0"}, 0},
        {"wrapped", 65000, 0, 1000, 0, {" 536", "1000", "   0"}, {0x200, 0x400, 0x400}, {"5000", " 464", " 464"}, 464},
    };
    for (const tally_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        player(0, 2, c.points, c.waves, c.bonus, c.lives);
        mox_write8(RESULT_PLAYER_COUNT, 2);
        mox_write16(FRAME_COUNTER, 0);
        const uint32_t o = result_object(0);
        const uint32_t area = AREAS[0];
        const unsigned step_frames[4] = {143, 223, 303, 383};
        unsigned step = 0;
        for (uint16_t f = 1; f <= 400; f++) {
            ASSERT_TRUE(frame(o, sub_06325F, f).returned()) << f;
            if (f == 62) {
                EXPECT_EQ(text(area + LINE_NAME, 5), "     ");
            }
            if (f == 63) {
                EXPECT_EQ(text(area + LINE_NAME, 5), "CORWI");
            }
            if (step < 4 && f == step_frames[step] - 1) {
                EXPECT_EQ(mox_read8(o + RESULT_COUNTING), 255u) << f;
                EXPECT_EQ(mox_read8(o + RESULT_STEP_TIMER), 1u) << f;
            }
            if (step < 4 && f == step_frames[step]) {
                SCOPED_TRACE(step);
                // Line 1 is not cleared: a shorter label leaves the longer
                // one's last cells.
                static const char *labels[4] = {"POINTS", "BONUSS", "LIVESS", "SCORES"};
                EXPECT_EQ(text(area + LINE_LABEL, 6), labels[step]);
                EXPECT_EQ(mox_read8(o + RESULT_COUNTING), 0u);
                EXPECT_EQ(mox_read32(o + RESULT_CLEARED_LONG), 0u);
                if (step < 3) {
                    EXPECT_EQ(text(area + LINE_VALUE, 8), std::string(c.values[step]) + "Pts.");
                    EXPECT_EQ(attribute(area + LINE_VALUE + 6), c.colours[step]);
                    EXPECT_EQ(mox_read16(area + LINE_VALUE + 8), 0x0650u);
                    EXPECT_EQ(text(area + LINE_TOTAL, 8), std::string(c.totals[step]) + "Pts.");
                    EXPECT_EQ(attribute(area + LINE_TOTAL + 6), 0x800u);
                } else {
                    EXPECT_EQ(text(area + LINE_VALUE, 8), "        ");
                    EXPECT_EQ(text(area + LINE_TOTAL, 4), c.totals[2]);
                    EXPECT_EQ(text(area + LINE_NAME, 6), "CORWIN");
                }
                step++;
            }
        }
        EXPECT_EQ(step, 4u);
        EXPECT_EQ(mox_read8(o + OBJ_STATE), 9u);
        EXPECT_EQ(mox_read16(record(0) + PR_RANK_VALUE), c.rank);
        EXPECT_EQ(sounds(), std::vector<uint8_t>(4, RESULT_ANNOUNCE_SOUND));
    }
}

// Frame 96 reached while the delay still runs: the announce waits for the
// name; and a single player's place step without a place clears the name
// and the total, shows the total at its fixed cells at 496 and starts the
// grading display at 512.
TEST_F(ResultSceneTest, TheAnnounceWaitsForTheNameAndASinglePlayerGetsTheTotalAndTheGrading) {
    player(1, 0, 140, 2, 0, 0);
    mox_write8(RESULT_PLAYER_COUNT, 1);
    mox_write16(FRAME_COUNTER, 90);
    const uint32_t o = result_object(1);
    mox_write8(o + RESULT_DELAY, 20);
    for (uint16_t f = 91; f <= 110; f++) {
        ASSERT_TRUE(frame(o, sub_06325F, f).returned());
        EXPECT_EQ(mox_read8(o + OBJ_STATE), f < 110 ? 0u : 1u) << f;
    }
    EXPECT_TRUE(sounds().empty());
    ASSERT_TRUE(frame(o, sub_06325F, 111).returned());
    EXPECT_EQ(mox_read8(o + OBJ_STATE), 2u);
    EXPECT_EQ(sounds(), std::vector<uint8_t>{RESULT_ANNOUNCE_SOUND});
    // The rest of the tally, then frame 448 with place 0.
    for (uint16_t f = 112; f < 448; f++) ASSERT_TRUE(frame(o, sub_06325F, f).returned());
    ASSERT_EQ(mox_read8(o + OBJ_STATE), 9u);
    ASSERT_EQ(text(AREAS[1] + LINE_TOTAL, 4), " 100");
    ASSERT_TRUE(frame(o, sub_06325F, 448).returned());
    EXPECT_EQ(mox_read8(o + OBJ_STATE), 10u);
    EXPECT_EQ(text(AREAS[1] + LINE_NAME, 8), "        ");
    EXPECT_EQ(text(AREAS[1] + LINE_TOTAL, 8), "        ");
    ASSERT_TRUE(frame(o, sub_06325F, 495).returned());
    EXPECT_EQ(mox_read8(o + OBJ_STATE), 10u);
    ASSERT_TRUE(frame(o, sub_06325F, 496).returned());
    EXPECT_EQ(mox_read8(o + OBJ_STATE), 11u);
    EXPECT_EQ(text(SINGLE_LABEL_CELL, 5), "TOTAL");
    EXPECT_EQ(text(SINGLE_TOTAL_CELL, 8), " 100Pts.");
    EXPECT_EQ(attribute(SINGLE_TOTAL_CELL + 6), 0x800u);
    ASSERT_TRUE(frame(o, sub_06325F, 511).returned());
    EXPECT_EQ(mox_read8(o + OBJ_STATE), 11u);
    const auto run = frame(o, sub_06325F, 512);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(cpu.r[20], o);
    EXPECT_EQ(mox_read8(o + OBJ_STATE), 12u);
    unsigned drops = 0, bands = 0;
    for (unsigned n = 0; n < 127; n++) {
        drops += mox_read32(small(n) + OBJ_HANDLER) == DROP_HANDLER;
        bands += mox_read32(small(n) + OBJ_HANDLER) == BAND_HANDLER;
    }
    EXPECT_EQ(drops, 8u);
    EXPECT_EQ(bands, 18u);
}

TEST_F(ResultSceneTest, TheRankingGivesEqualTotalsOnePlaceAndSkipsTheNext) {
    struct rank_case {
        const char *name;
        uint8_t count;
        uint8_t entries[4];
        uint16_t totals[4];
        uint8_t places[4];  // 9: left as it was
    };
    const rank_case cases[] = {
        {"tie", 3, {1, 1, 1, 0}, {500, 500, 300, 900}, {1, 1, 3, 9}},
        {"unsigned", 2, {0, 1, 1, 0}, {0, 0x8000, 0x7FFF, 0}, {9, 1, 2, 9}},
        {"one player", 1, {1, 0, 0, 0}, {10, 20, 30, 40}, {9, 9, 9, 9}},
    };
    for (const rank_case &c : cases) {
        SCOPED_TRACE(c.name);
        mox_write8(RESULT_PLAYER_COUNT, c.count);
        for (unsigned i = 0; i < 4; i++) {
            mox_write8(record(i) + PR_RESULT_ENTRY, c.entries[i]);
            mox_write16(record(i) + PR_RANK_VALUE, c.totals[i]);
            mox_write8(record(i) + PR_PLACE, 9);
        }
        fill_canaries();
        ASSERT_TRUE(call(sub_06395A).returned());
        for (unsigned i = 0; i < 4; i++) EXPECT_EQ(mox_read8(record(i) + PR_PLACE), c.places[i]) << i;
        EXPECT_EQ(changed_registers(), c.count > 1 ? (guest_test::registers{0, 10, 11}) : guest_test::registers{});
    }
}

// The place step at frame 448: place 1 prints the winner lines and makes
// the winner object in the small-pool record; places 2-4 their text with the
// record left free; a full pool the text alone. r20 stays the result object.
TEST_F(ResultSceneTest, ThePlaceStepShowsThePlaceAndMakesTheWinnerObject) {
    struct place_case {
        const char *name;
        uint8_t place;
        bool pool_full;
    };
    for (const place_case &c : {place_case{"winner", 1, false}, place_case{"third", 3, false},
                                place_case{"fourth", 4, false}, place_case{"winner, full pool", 1, true}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        player(2, 1, 0, 0, 0, 0);
        mox_write8(RESULT_PLAYER_COUNT, 2);
        const uint32_t o = result_object(2);
        mox_write8(o + OBJ_STATE, 9);
        mox_write8(record(2) + PR_PLACE, c.place);
        if (c.pool_full)
            for (unsigned n = 0; n < 127; n++)
                if (!mox_read16(small(n) + OBJ_FLAGS)) mox_write16(small(n) + OBJ_FLAGS, 0x8000);
        const auto active = [] {
            std::vector<uint32_t> v;
            for (unsigned n = 0; n < 127; n++)
                if (mox_read16(small(n) + OBJ_FLAGS) & 0x8000) v.push_back(small(n));
            return v;
        };
        ASSERT_TRUE(frame(o, sub_06325F, 447).returned());
        EXPECT_EQ(mox_read8(o + OBJ_STATE), 9u);
        const std::vector<uint32_t> before = active();
        const auto run = frame(o, sub_06325F, 448);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(cpu.r[20], o);
        EXPECT_EQ(mox_read8(o + OBJ_STATE), 10u);
        const uint32_t area = AREAS[2];
        if (c.place == 1) {
            EXPECT_EQ(text(area + LINE_PLACE_1, 7), "WINNER ");
            EXPECT_EQ(text(area + LINE_PLACE_2, 9), "CHAMPION ");
            EXPECT_EQ(attribute(area + LINE_PLACE_1), 0u);
        } else {
            EXPECT_EQ(text(area + LINE_PLACE_OTHER, 4), c.place == 3 ? "3RD " : "4TH ");
            EXPECT_EQ(text(area + LINE_PLACE_1, 3), "   ");
        }
        std::vector<uint32_t> made;
        for (uint32_t r : active())
            if (std::find(before.begin(), before.end(), r) == before.end()) made.push_back(r);
        if (c.place == 1 && !c.pool_full) {
            ASSERT_EQ(made.size(), 1u);
            EXPECT_EQ(mox_read16(made[0] + OBJ_FLAGS), 0x8000u);
            EXPECT_EQ(mox_read32(made[0] + OBJ_HANDLER), WINNER_HANDLER);
            EXPECT_EQ(mox_read32(made[0] + WINNER_TEXT_AREA), area);
            EXPECT_EQ(mox_read8(made[0] + WINNER_COLOUR_INDEX), 1u);
            EXPECT_EQ(mox_read8(made[0] + WINNER_TIMER), 4u);
        } else {
            EXPECT_TRUE(made.empty());
        }
        // State 10 of a ranked player: nothing, also at 496.
        ASSERT_TRUE(frame(o, sub_06325F, 496).returned());
        EXPECT_EQ(mox_read8(o + OBJ_STATE), 10u);
        EXPECT_EQ(text(SINGLE_TOTAL_CELL, 4), "    ");
    }
}

// The winner object: colours 2, 3, 4, 5, 6, 0, 1, 2 every fourth frame over
// both lines' ten cells, each cell keeping its character's low byte.
TEST_F(ResultSceneTest, TheWinnerColoursCycleEveryFourFrames) {
    const uint32_t area = AREAS[3], o = small(5);
    for (uint32_t line : {LINE_PLACE_1, LINE_PLACE_2})
        for (uint32_t k = 0; k < 11; k++) mox_write16(area + line + 2 * k, uint16_t(0xFE00 | (0x41 + k)));
    mox_write16(o + OBJ_FLAGS, 0x8000);
    mox_write32(o + WINNER_TEXT_AREA, area);
    mox_write8(o + WINNER_COLOUR_INDEX, 1);
    mox_write8(o + WINNER_TIMER, 4);
    const unsigned expected[8] = {2, 3, 4, 5, 6, 0, 1, 2};
    for (unsigned run = 1; run <= 32; run++) {
        fill_canaries();
        cpu.r[20] = o;
        ASSERT_TRUE(call(sub_063464).returned());
        if (run % 4) {
            EXPECT_TRUE(changed_registers().empty()) << run;
            continue;
        }
        const unsigned index = expected[run / 4 - 1];
        SCOPED_TRACE(index);
        EXPECT_EQ(mox_read8(o + WINNER_COLOUR_INDEX), index);
        EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1, 10}));
        const uint32_t colours = rom32(WINNER_COLOURS + 4 * index);
        for (uint32_t line : {LINE_PLACE_1, LINE_PLACE_2})
            for (uint32_t k = 0; k < 10; k++) {
                const uint16_t half = uint16_t(k & 1 ? colours >> 16 : colours);
                EXPECT_EQ(mox_read16(area + line + 2 * k), uint16_t(half | (0x41 + k))) << k;
            }
        EXPECT_EQ(mox_read16(area + LINE_PLACE_1 + 20), 0xFE4Bu);  // the eleventh cell untouched
    }
}

// The grading display for totals 100 and 101: 220 units down in the first
// 55 frames; for 101 another 224 from own timer 88 to 143; the band holding
// the total blinks (at rest for 100, from state 3 for 101); the band with
// bit 15 in its low bound stays on palette 478.
TEST_F(ResultSceneTest, TheGradingDisplayFallsOnceOrTwiceAndItsBandBlinks) {
    for (const uint16_t total : {uint16_t(100), uint16_t(101)}) {
        SCOPED_TRACE(total);
        SetUp();
        mox_write16(record(0) + PR_RANK_VALUE, total);
        cpu.r[20] = 0x20C0C0;
        cpu.r[21] = record(0);
        ASSERT_TRUE(call(sub_06350E).returned());
        EXPECT_EQ(cpu.r[20], 0x20C0C0u);
        ASSERT_TRUE(call(sub_063610).returned());
        // Drops in records 0-7 from entry 7 down, bands in 8-25 from entry 17.
        for (unsigned n = 0; n < 26; n++) {
            const bool drop = n < 8;
            const uint32_t entry = drop ? DROP_SPRITES + DROP_ENTRY_SIZE * (7 - n) : BAND_SPRITES + BAND_ENTRY_SIZE * (25 - n);
            SCOPED_TRACE(n);
            EXPECT_EQ(mox_read32(small(n) + OBJ_HANDLER), drop ? DROP_HANDLER : BAND_HANDLER);
            EXPECT_EQ(mox_read16(small(n) + OBJ_X_INT), rom16(entry + GRADE_X));
            EXPECT_EQ(mox_read16(small(n) + OBJ_SPRITE_ID), rom16(entry + GRADE_SPRITE));
            EXPECT_EQ(mox_read32(small(n) + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * rom16(entry + GRADE_SPRITE));
            EXPECT_EQ(mox_read16(small(n) + OBJ_DEPTH_INT), GRADE_DEPTH);
            EXPECT_EQ(mox_read16(small(n) + GRADE_VALUE), total);
        }
        const uint32_t held = small(25 - 12), marked = small(25 - 17), plain = small(25 - 3);
        EXPECT_EQ(mox_read16(held + BAND_IN_BAND), 1u);
        EXPECT_EQ(mox_read16(marked + OBJ_PALETTE_ID), BAND_BLINK_PALETTE);
        EXPECT_EQ(mox_read16(marked + BAND_IN_BAND), 0u);
        EXPECT_EQ(mox_read16(plain + OBJ_PALETTE_ID), BAND_PALETTE);
        EXPECT_EQ(mox_read16(small(0) + OBJ_PALETTE_ID), DROP_PALETTE);
        std::vector<uint16_t> heights;
        for (unsigned n = 0; n < 26; n++) heights.push_back(mox_read16(small(n) + OBJ_HEIGHT_INT));
        bool blinked_at_rest = false, blinked_late = false;
        for (uint16_t t = 1; t <= 200; t++) {
            const uint16_t fc = uint16_t(600 + t);
            std::vector<uint8_t> counts;
            for (unsigned k = 0; k < 64; k++) counts.push_back(mox_read8(PALETTE_SLOT_COUNTS + k));
            const uint16_t before = mox_read16(held + OBJ_PALETTE_ID);
            for (unsigned n = 0; n < 26; n++) ASSERT_TRUE(frame(small(n), n < 8 ? sub_063588 : sub_0636AD, fc).returned());
            const uint16_t after = mox_read16(held + OBJ_PALETTE_ID);
            const uint16_t wanted = (fc & BAND_BLINK_BITS) ? BAND_BLINK_PALETTE : BAND_LIT_PALETTE;
            const bool blinking = total <= 100 ? t >= 56 : t >= 145;
            EXPECT_EQ(after, blinking ? wanted : BAND_PALETTE) << t;
            if (blinking && after != BAND_PALETTE) (total <= 100 ? blinked_at_rest : blinked_late) = true;
            // Palette traffic only when the wanted id changes.
            std::vector<uint8_t> now;
            for (unsigned k = 0; k < 64; k++) now.push_back(mox_read8(PALETTE_SLOT_COUNTS + k));
            if (after == before) {
                EXPECT_EQ(now, counts) << t;
            }
            EXPECT_EQ(mox_read16(marked + OBJ_PALETTE_ID), BAND_BLINK_PALETTE);
            const unsigned first = t < 56 ? t : 55, second = total > 100 && t >= 88 ? (t < 144 ? t - 87 : 56) : 0;
            for (unsigned n = 0; n < 26; n++)
                ASSERT_EQ(mox_read16(small(n) + OBJ_HEIGHT_INT), uint16_t(heights[n] + 4 * (first + second))) << t << " " << n;
            const uint8_t state = t < 56 ? 0 : total <= 100 ? 1 : t < 88 ? 1 : t < 144 ? 2 : 3;
            ASSERT_EQ(mox_read8(small(0) + OBJ_STATE), state) << t;
        }
        EXPECT_TRUE(total <= 100 ? blinked_at_rest : blinked_late);
    }
}

TEST_F(ResultSceneTest, AFullSmallPoolMakesTheHighestEntriesFirstAndStops) {
    for (unsigned n = 5; n < 127; n++) mox_write16(small(n) + OBJ_FLAGS, 0x8000);
    cpu.r[21] = record(0);
    ASSERT_TRUE(call(sub_06350E).returned());
    ASSERT_TRUE(call(sub_063610).returned());
    for (unsigned n = 0; n < 5; n++) {
        EXPECT_EQ(mox_read32(small(n) + OBJ_HANDLER), DROP_HANDLER) << n;
        EXPECT_EQ(mox_read16(small(n) + OBJ_SPRITE_ID), rom16(DROP_SPRITES + DROP_ENTRY_SIZE * (7 - n) + GRADE_SPRITE)) << n;
    }
}

// The script: objects and sprite list every frame; the ranking in the first
// frame at 320 or later with the end test in that same frame; the end at
// second 15 once; a step past the table ends the run.
TEST_F(ResultSceneTest, TheScriptRanksAtFrame320AndEndsAtSecond15) {
    mox_write8(RESULT_PLAYER_COUNT, 2);
    for (unsigned i = 0; i < 2; i++) {
        mox_write8(record(i) + PR_RESULT_ENTRY, 1);
        mox_write16(record(i) + PR_RANK_VALUE, uint16_t(10 + i));
    }
    const auto step = [this](uint16_t frame, uint8_t seconds) {
        mox_write16(FRAME_COUNTER, frame);
        mox_write8(GAME_SECONDS, seconds);
        EXPECT_TRUE(call(sub_063176).returned());
    };
    mox_write8(SEQUENCE_STEP, 20);
    step(319, 15);
    EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), 0u);
    EXPECT_EQ(mox_read8(record(0) + PR_PLACE), 0u);
    EXPECT_EQ(mox_read32(SCENE_SCRIPT), 0u);
    step(330, 15);  // the ranking and the end in one frame
    EXPECT_EQ(mox_read8(STAGE_SECTION_STEP), 1u);
    EXPECT_EQ(mox_read8(record(0) + PR_PLACE), 2u);
    EXPECT_EQ(mox_read8(record(1) + PR_PLACE), 1u);
    EXPECT_EQ(mox_read8(GAME_FLAGS) & 0x10, 0x10u);
    EXPECT_EQ(mox_read8(SEQUENCE_STEP), 21u);
    EXPECT_EQ(mox_read32(SCENE_SCRIPT), RESULT_SCRIPT_ENDED);
    EXPECT_TRUE(call(sub_0631C6).returned());
    // Step 1 waits for second 15.
    mox_write8(GAME_FLAGS, 0);
    mox_write32(SCENE_SCRIPT, RESULT_SCRIPT);
    step(900, 14);
    EXPECT_EQ(mox_read8(GAME_FLAGS), 0u);
    step(901, 15);
    EXPECT_EQ(mox_read8(SEQUENCE_STEP), 22u);
    mox_write8(STAGE_SECTION_STEP, 3);
    const auto fatal = guest_test::fatal_run([this] { call(sub_063176); });
    EXPECT_EQ(fatal.exit_status, 3);
    EXPECT_EQ(fatal.error_output.rfind("Jump from 063179 to 063183 has no translated target (frame ", 0), 0u)
        << fatal.error_output;
}

// The printers, the place of a record and the grading set-ups change only
// the registers their descriptions give, and return to their callers.
TEST_F(ResultSceneTest, ThePrintersAndSetUpsChangeOnlyTheirRegisters) {
    struct register_case {
        const char *name;
        v60_code routine;
        guest_test::registers changed;
    };
    const register_case cases[] = {
        {"string", sub_06385A, {0, 10, 11}},        {"string twin", sub_0634DD, {0, 10, 11}},
        {"label", sub_063837, {0, 10, 11}},         {"name", sub_063842, {0, 10, 11}},
        {"name cleared", sub_063867, {10}},         {"value cleared", sub_063936, {10}},
        {"total cleared", sub_063941, {10}},        {"value", sub_0638CA, {0, 1, 2, 3, 11}},
        {"total", sub_063900, {0, 1, 2, 3, 11}},    {"place", sub_06397C, {0, 11}},
        // The set-ups' palette slot taken on this path leaves r11 as it was.
        {"place text", sub_063422, {0, 10, 11}},    {"drop", sub_063538, {0, 1, 2, 3, 4, 10}},
        {"band", sub_06363B, {0, 1, 2, 3, 4, 10}},
    };
    for (const register_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mox_write8(record(1) + PR_PLACE, 3);
        mox_write16(record(1) + PR_RANK_VALUE, 100);
        fill_canaries();
        cpu.r[0] = 0xFFFF8123;  // a negative value for the value printer
        cpu.r[10] = AREAS[1] + LINE_LABEL;
        cpu.r[11] = CHARACTER_NAMES;
        cpu.r[15] = BAND_SPRITES + BAND_ENTRY_SIZE * 12;
        cpu.r[19] = NO_SMALL_RECORD;
        cpu.r[20] = small(3);
        cpu.r[21] = record(1);
        const auto run = call(c.routine);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(run.stack_change, 0);
        EXPECT_EQ(changed_registers(), c.changed);
    }
}

}  // namespace

