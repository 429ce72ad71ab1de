// The ends of an enemy: points to one player or to every player in play
// (32-bit wrap, only player_active 0x40), the hold's points; the landing
// (a zone's bounce, the defeat, the lying script by damage, outside the
// window timer 2); the defeat's cry, state 22, its point and the count (none
// from 54, never below 0); state 22's blink and bodies; state 53's two
// points; state 55's end; request 33 freeing in its frame or through state
// 50.
#include <gtest/gtest.h>

#include "game/enemies/tests/ends_fixture.h"

// Drives the routines that give points, land, defeat and free an enemy, one by one or through a
// state's slot or a whole frame. Each test lays the enemy's record and the counters, runs, then
// compares them with the values before. Where a later step would overwrite the result, the run has
// a stop address and the stop helpers read the record as it was there. The receiver of points
// travels in the enemy's OBJ_OTHER_SLOT, so most tests set it first. SetUp is called again inside
// loops because a run leaves the record and the counters changed.
V60_EXTERN(sub_0665BD);
V60_EXTERN(sub_06656E);
V60_EXTERN(sub_073E12);
V60_EXTERN(sub_074188);
V60_EXTERN(sub_085D44);

namespace {

using namespace enemies_test;

// RELEASE serves as a stop address: the record can be read there while its palettes are still in
// place, before the run ends with its flags cleared.
constexpr uint32_t LYING_ENTRY = 0x073E7D, RELEASE = 0x07420F;
constexpr uint16_t OWN_PALETTE = 0x0155;
// Four different values, so that points given to the wrong player show. The third is the largest
// 32-bit value, which wraps with whatever is added to it.
constexpr uint32_t POINTS_BEFORE[4] = {100, 200, 0xFFFFFFFF, 400};

// Adds to the enemy of EndsTest what its ends consume: four players' points and activity bytes,
// two palette slots with their reference counts, and a running second task. A test that needs
// other values writes them after SetUp.
class EndsRunTest : public EndsTest {
  protected:
    void SetUp() override {
        EndsTest::SetUp();
        for (unsigned i = 0; i < 4; i++) set_points(i, POINTS_BEFORE[i]);
        // The first player alone holds exactly 0x40. The third has that bit set as well, but with
        // another, so a test of the bit instead of the whole byte would pay the wrong player.
        const uint8_t active[4] = {0x40, 0x80, 0x41, 0x00};
        for (unsigned i = 0; i < 4; i++) mox_write8(PLAYER_ACTIVE + i, active[i]);
        mox_write16(ENEMY + OBJ_PALETTE_ID, OWN_PALETTE);
        mox_write8(ENEMY + OBJ_PALETTE_SLOT, 7);
        // The reference counts are bytes from 0x20F800 on, indexed by palette slot: this is slot
        // 7's. Slot 9 gets 2 below, so that releasing the second part's palette leaves 1 to
        // compare.
        mox_write8(0x20F807, 1);
        mox_write8(ENEMY + OBJ_PART2_PALETTE_SLOT, 9);
        mox_write8(0x20F809, 2);
        // Not zero, so that released() cannot hold before the run has cleared it.
        mox_write16(ENEMY + ACTOR_TASK2_FLAGS, 0x8400);
    }
    static std::vector<uint32_t> all_points() {
        std::vector<uint32_t> p;
        for (unsigned i = 0; i < 4; i++) p.push_back(points(i));
        return p;
    }
    // The points before, with add to player i (0-3).
    static std::vector<uint32_t> plus(std::initializer_list<std::pair<unsigned, uint32_t>> adds) {
        std::vector<uint32_t> p(POINTS_BEFORE, POINTS_BEFORE + 4);
        // The sum wraps in 32 bits as the counters do: 0xFFFFFFFF + 3 gives 2.
        for (const auto &a : adds) p[a.first] += a.second;
        return p;
    }
    // Reads the record as it is after the run, not at the stop. Both halfwords must be 0: a record
    // with its flags cleared but its second task still set does not count as freed.
    static bool released() { return half(OBJ_FLAGS) == 0 && half(ACTOR_TASK2_FLAGS) == 0; }
};

// ---- points

TEST_F(EndsRunTest, PointsGoToThePlayerInOtherSlotWithWrapAround) {
    // The slot is twice the player's index: slot 4 means index 2, the third player.
    const struct {
        uint8_t slot;
        unsigned player;
    } cases[] = {{0, 0}, {2, 1}, {4, 2}, {6, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.slot));
        SetUp();
        mox_write8(ENEMY + OBJ_OTHER_SLOT, c.slot);
        enemy_registers();
        cpu.r[1] = 0xABCDEF03;  // the low byte alone counts
        const auto run = call(sub_0665BD);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(run.ticks, 7u);
        EXPECT_EQ(all_points(), plus({{c.player, 3}}));
        EXPECT_EQ(cpu.r[1], 3u);
        EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1}));
        // Player 3's counter at 0xFFFFFFFF wraps to 2.
        if (c.slot == 4) {
            EXPECT_EQ(points(2), 2u);
        }
    }
}

TEST_F(EndsRunTest, PointsFromSlot8OnGoToPlayersWhoseByteIs0x40Only) {
    // The first value past the four players' slots, one above it and the largest byte. Each is
    // handled as all players, and the field is left holding ALL_PLAYERS_SLOT whichever came in.
    for (const uint8_t slot : {8, 10, 0xFF}) {
        SCOPED_TRACE(int(slot));
        SetUp();
        mox_write8(ENEMY + OBJ_OTHER_SLOT, slot);
        enemy_registers();
        cpu.r[1] = 5;
        EXPECT_TRUE(call(sub_0665BD).returned());
        // player_active 0x40, 0x80, 0x41, 0: player 1 alone.
        EXPECT_EQ(all_points(), plus({{0, 5}}));
        EXPECT_EQ(byte(OBJ_OTHER_SLOT), ALL_PLAYERS_SLOT);
    }
    // Every player in play directly, all four in play.
    SetUp();
    for (unsigned i = 0; i < 4; i++) mox_write8(PLAYER_ACTIVE + i, 0x40);
    enemy_registers();
    cpu.r[1] = 2;
    const auto run = call(sub_06656E);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(all_points(), plus({{0, 2}, {1, 2}, {2, 2}, {3, 2}}));
    EXPECT_EQ(byte(OBJ_OTHER_SLOT), ALL_PLAYERS_SLOT);
    // 18 + 4 * 7 = 46 ticks with all four players paid.
    EXPECT_EQ(run.ticks, 18u + 4 * 7);
}

TEST_F(EndsRunTest, TheHoldsPointsGoToEachListedSlotOnlyInState51) {
    // Slots 2 and 6 are players 1 and 3 counted from 0. The other two entries have bit 7 set and
    // are skipped; 0x85 shows that 0xFF is not the one value for an empty entry.
    const uint8_t list[4] = {2, 0xFF, 6, 0x85};
    for (unsigned k = 0; k < 4; k++) mox_write8(ENEMY + HOLD_PARTNERS + k, list[k]);
    for (const bool heavy : {false, true}) {
        SCOPED_TRACE(heavy ? "hit_flags bit 7" : "");
        for (unsigned i = 0; i < 4; i++) set_points(i, POINTS_BEFORE[i]);
        mox_write8(ENEMY + OBJ_STATE, STATE_CAUGHT);
        mox_write8(ENEMY + OBJ_HIT_FLAGS, heavy ? 0x80 : 0x00);
        // A slot that is not in the list: its player must get nothing, and the field must hold 4
        // again after the listed slots have been paid.
        mox_write8(ENEMY + OBJ_OTHER_SLOT, 4);
        enemy_registers();
        EXPECT_TRUE(call(sub_085D44).returned());
        // With hit_flags bit 7 each listed player gets 20 instead of 1, so index 1 goes from 200
        // to 220.
        const uint32_t n = heavy ? 20 : 1;
        EXPECT_EQ(all_points(), plus({{1, n}, {3, n}}));
        EXPECT_EQ(byte(OBJ_OTHER_SLOT), 4u);
        EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1, 10}));
    }
    // Another state: nothing at all.
    for (unsigned i = 0; i < 4; i++) set_points(i, POINTS_BEFORE[i]);
    // The list is still filled, so the state alone keeps the points back.
    mox_write8(ENEMY + OBJ_STATE, STATE_KNOCKED_DOWN);
    enemy_registers();
    const auto run = call(sub_085D44);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.ticks, 3u);
    EXPECT_TRUE(ram_changes().empty());
}

// ---- the landing

TEST_F(EndsRunTest, MovingInsideAZoneTheLandingBouncesIntoState53WhateverTheVitality) {
    // The step and the position below put the enemy in a zone; the speed makes it count as moving.
    mox_write8(SEQUENCE_STEP, 2);
    mox_write16(ENEMY + OBJ_X_INT, 4900);
    mox_write16(ENEMY + OBJ_DEPTH_INT, 4300);
    mox_write16(ENEMY + OBJ_VEL_X, 0x0100);
    // An odd negative speed shows how the halving rounds: -5 becomes -3, as an arithmetic shift
    // gives, where a division toward 0 would give -2.
    mox_write16(ENEMY + OBJ_TARGET_VEL_X, uint16_t(-5));
    // Without a zone, vitality 0 leads to the defeat. State 53 at the stop shows that the zone is
    // decided first.
    mox_write8(ENEMY + OBJ_VITALITY, 0);
    EXPECT_TRUE(routine(sub_073E12, FRAME_END).returned());
    // Asserted, not just expected: the values read below are those of the stop and mean nothing if
    // the run did not reach it.
    ASSERT_TRUE(stopped());
    EXPECT_EQ(stop8(OBJ_STATE), STATE_BOUNCE);
    EXPECT_EQ(stop8(OBJ_CLASS), CLASS_NONE);
    EXPECT_EQ(stop32(OBJ_ANIM), ANIM_BOUNCE);
    EXPECT_EQ(stop16(OBJ_TARGET_VEL_X), uint16_t(-3));
    EXPECT_EQ(stop16(OBJ_VEL_HEIGHT), BOUNCE_VEL_HEIGHT);
    EXPECT_EQ(queued(), std::vector<uint8_t>{BOUNCE_SOUND_LANDING});
    // Into state 53's handler in the frame (timer 1: the frame end).
    EXPECT_TRUE(ticked(0x073EE1));
    EXPECT_EQ(stop8(OBJ_VITALITY), 0u);
}

// One landing: the damage and window flag it starts with, then the script and frame timer it must
// leave.
struct lying_case {
    uint8_t damage;
    bool on_screen;
    uint32_t script;
    uint8_t timer;
};

TEST_F(EndsRunTest, WithVitalityLeftTheLandingLaysTheEnemyDownInTheScriptOfItsDamage) {
    // Both sides of each limit: 7 takes the plain script, 8 to 11 the second, 12 and up the third.
    // 0x80 tests that the compare is unsigned, since as a signed byte it would be -128 and fall
    // below 8. In the last row damage 12 would choose the third script, but off the window the
    // plain one is used.
    const lying_case cases[] = {
        {7, true, ANIM_LYING, 1},     {8, true, ANIM_LYING_8, 1},   {11, true, ANIM_LYING_8, 1},
        {12, true, ANIM_LYING_12, 1}, {0x80, true, ANIM_LYING_12, 1}, {12, false, ANIM_LYING, 2},
    };
    for (const lying_case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.damage) << (c.on_screen ? "" : " off the window"));
        SetUp();
        mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | RUN_FLAGS | (c.on_screen ? 1u << FLAG_ON_SCREEN : 0));
        mox_write8(ENEMY + OBJ_DAMAGE, c.damage);
        // Both bytes of the halfword are set, so that clearing the action byte alone would show.
        mox_write16(ENEMY + OBJ_ACTION, 0x2205);
        // Cleared first, so that the 1 read at the stop comes from this landing.
        mox_write8(ACTOR_ACTIVITY_MARK, 0);
        EXPECT_TRUE(routine(sub_073E12, FRAME_END).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(stop32(OBJ_ANIM), c.script);
        EXPECT_EQ(stop8(OBJ_STATE), STATE_DOWN);
        EXPECT_EQ(stop8(OBJ_FRAME_TIMER), c.timer);
        EXPECT_EQ(stop8(OBJ_FRAME_INDEX), 0u);
        EXPECT_EQ(stop8(OBJ_CLASS), CLASS_LYING);
        EXPECT_EQ(stop16(OBJ_ACTION), 0u);
        EXPECT_EQ(stop32(OBJ_VEL_DEPTH), 0u);
        EXPECT_EQ(stop32(OBJ_VEL_X), 0x01000200u);  // kept
        EXPECT_EQ(at_stop_value(ACTOR_ACTIVITY_MARK, 1), 1u);
        EXPECT_EQ(queued(), std::vector<uint8_t>{LANDING_SOUND});
        EXPECT_EQ(at_stop_changed_registers(), (guest_test::registers{0, 10}));
    }
}

// ---- the defeat

TEST_F(EndsRunTest, TheDefeatCriesByRandomBits25To27AndCountsOnePointAndOneEnemyLess) {
    for (unsigned cry = 0; cry < 8; cry++) {
        SCOPED_TRACE(cry);
        SetUp();
        // Selects a frame whose rotated random value ends in the three bits of cry, so that the
        // eight passes reach the eight entries of the sound table.
        random_frame([&](uint32_t rotated) { return (rotated & 7) == cry; });
        mox_write8(ENEMY + OBJ_STATE, STATE_KNOCKED_DOWN);
        // Slot 2 is player index 1, whose points go from 200 to 201.
        mox_write8(ENEMY + OBJ_OTHER_SLOT, 2);
        mox_write8(ENEMY_COUNT, 3);
        handler_registers();
        const auto run = call(sub_074188);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(queued(), std::vector<uint8_t>{mox_read8(DEFEAT_SOUND_TABLE + cry)});
        EXPECT_EQ(byte(OBJ_STATE), STATE_DEFEATED);
        EXPECT_EQ(byte(ENEMY_BLINK), BLINK_RUNS);
        EXPECT_EQ(word(OBJ_ANIM), ANIM_DEFEATED);
        EXPECT_EQ(half(ENEMY_SAVED_PALETTE), OWN_PALETTE);
        EXPECT_EQ(word(OBJ_VEL_X), 0u);
        EXPECT_EQ(half(OBJ_VEL_HEIGHT), 0u);
        EXPECT_EQ(byte(OBJ_CLASS), CLASS_NONE);
        EXPECT_EQ(mox_read16(ENEMY_RECORD + ENEMY_SLOT), 0u);
        EXPECT_EQ(all_points(), plus({{1, 1}}));
        EXPECT_EQ(mox_read8(ENEMY_COUNT), 2u);
        EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1, 10}));
    }
}

// The count still goes down when the points are withheld: 1 becomes 0 from either state. A count
// of 0 stays 0 and does not wrap to 255.
TEST_F(EndsRunTest, FromState54TheDefeatScoresNothingAndEnemyCountNeverWrapsBelow0) {
    for (const uint8_t state : {STATE_FORCED_DOWN, STATE_KNOCKED_DOWN})
        for (const uint8_t count : {1, 0}) {
            SCOPED_TRACE(testing::Message() << int(state) << " count " << int(count));
            SetUp();
            mox_write8(ENEMY + OBJ_STATE, state);
            mox_write8(ENEMY + OBJ_OTHER_SLOT, 0);
            mox_write8(ENEMY_COUNT, count);
            handler_registers();
            EXPECT_TRUE(call(sub_074188).returned());
            EXPECT_EQ(byte(OBJ_STATE), STATE_DEFEATED);
            EXPECT_EQ(all_points(), state == STATE_FORCED_DOWN ? plus({}) : plus({{0, 1}}));
            EXPECT_EQ(mox_read8(ENEMY_COUNT), 0u);
        }
}

TEST_F(EndsRunTest, LandingWithoutVitalityDefeatsMarksTheBodyUnlessVariant3AndScoresTheHold) {
    for (const uint8_t variant : {3, 0}) {
        SCOPED_TRACE(int(variant));
        SetUp();
        mox_write8(ENEMY + ENEMY_VARIANT, variant);
        mox_write8(ENEMY + OBJ_VITALITY, 0);
        mox_write8(ENEMY + OBJ_STATE, STATE_CAUGHT);
        mox_write8(ENEMY + OBJ_OTHER_SLOT, 0);
        // One partner, slot 6 (player index 3), and three empty entries. The hold pays in
        // STATE_CAUGHT alone, so its point has to be given before the defeat overwrites the state.
        for (unsigned k = 0; k < 4; k++) mox_write8(ENEMY + HOLD_PARTNERS + k, k == 0 ? 6 : 0xFF);
        EXPECT_TRUE(routine(sub_073E12, FRAME_END).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(stop8(OBJ_STATE), STATE_DEFEATED);
        EXPECT_EQ(stop16(OBJ_FLAGS) & DEFEAT_FLAGS, variant == 3 ? 0u : DEFEAT_FLAGS);
        // The hold's point to player 4, the defeat's to player 1.
        EXPECT_EQ(all_points(), plus({{0, 1}, {3, 1}}));
        EXPECT_EQ(queued().front(), LANDING_SOUND);
    }
}

// ---- state 22

TEST_F(EndsRunTest, State22Blinks30RunsEndingOnPalette50AndLeavesTheBodyCounted) {
    mox_write8(ENEMY + OBJ_STATE, STATE_DEFEATED);
    mox_write16(ENEMY + ENEMY_SAVED_PALETTE, OWN_PALETTE);
    mox_write8(ENEMY + ENEMY_BLINK, BLINK_RUNS);
    mox_write32(ENEMY + OBJ_ANIM, ANIM_DEFEATED);
    mox_write8(OBJECT_RELEASE_COUNT, 2);
    // Each blink exchanges one palette for another, so the sum of the reference counts must not
    // move. A palette taken without releasing the last one would raise it run by run.
    const unsigned counts = palette_count_sum();
    for (unsigned run = 1; run <= 29; run++) {
        SCOPED_TRACE(run);
        EXPECT_TRUE(slot_run(STATE_DEFEATED).returned());
        // The palette follows the parity of the runs left: run 1 leaves 29, odd, and shows the
        // blink palette; run 2 leaves 28 and shows the enemy's own.
        const uint8_t left = uint8_t(BLINK_RUNS - run);
        EXPECT_EQ(byte(ENEMY_BLINK), left);
        EXPECT_EQ(half(OBJ_PALETTE_ID), left & 1 ? BLINK_PALETTE : OWN_PALETTE);
        EXPECT_EQ(palette_count_sum(), counts);
    }
    // The 30th: the body left lying and counted (fewer than three lay).
    EXPECT_TRUE(slot_run(STATE_DEFEATED).returned());
    EXPECT_EQ(byte(ENEMY_BLINK), 0u);
    // 0 is even, yet the last run does not go back to the enemy's own palette: the body keeps the
    // blink palette.
    EXPECT_EQ(half(OBJ_PALETTE_ID), BLINK_PALETTE);
    EXPECT_EQ(mox_read8(OBJECT_RELEASE_COUNT), 3u);
    EXPECT_FALSE(released());
    // It lies on.
    EXPECT_TRUE(slot_run(STATE_DEFEATED).returned());
    EXPECT_EQ(mox_read8(OBJECT_RELEASE_COUNT), 3u);
    EXPECT_TRUE(ticked(FRAME_END));
    EXPECT_FALSE(released());
    // Outside the display window: counted out and released.
    mox_write16(CAMERA_X, ENEMY_CAMERA_X + 1000);
    // The flags are written without FLAG_ON_SCREEN, which puts the body outside the window.
    mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | RUN_FLAGS);
    // The slot is read from the record at this point because the blinking has exchanged palettes
    // since SetUp put 7 there. Its count must be read before the run that releases it.
    const uint32_t slot_count = 0x20F800 + byte(OBJ_PALETTE_SLOT);
    const uint8_t references = mox_read8(slot_count);
    EXPECT_TRUE(slot_run(STATE_DEFEATED, RELEASE).returned());
    EXPECT_TRUE(stopped());
    EXPECT_EQ(mox_read8(OBJECT_RELEASE_COUNT), 2u);
    EXPECT_TRUE(released());
    EXPECT_EQ(mox_read8(slot_count), references - 1);  // its palette slot released
    EXPECT_EQ(mox_read8(0x20F809), 1u);                 // and its second part's
    EXPECT_FALSE(ticked(FRAME_END));
}

TEST_F(EndsRunTest, AFourthBodyIsFreedAtOnceAndABlinkingBodyOffTheWindowUncounted) {
    mox_write8(ENEMY + OBJ_STATE, STATE_DEFEATED);
    mox_write16(ENEMY + ENEMY_SAVED_PALETTE, OWN_PALETTE);
    // The last blink run, so this call reaches the decision about the body. With three already
    // lying it is freed and the count stays 3.
    mox_write8(ENEMY + ENEMY_BLINK, 1);
    mox_write8(OBJECT_RELEASE_COUNT, 3);
    EXPECT_TRUE(slot_run(STATE_DEFEATED).returned());
    EXPECT_TRUE(released());
    EXPECT_EQ(mox_read8(OBJECT_RELEASE_COUNT), 3u);

    SetUp();
    mox_write8(ENEMY + OBJ_STATE, STATE_DEFEATED);
    // In the middle of the blink the body has not been counted yet, so freeing it must leave the
    // count at 1. Counting it out here would take away another body's place.
    mox_write8(ENEMY + ENEMY_BLINK, 12);
    mox_write8(OBJECT_RELEASE_COUNT, 1);
    mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | RUN_FLAGS);
    EXPECT_TRUE(slot_run(STATE_DEFEATED).returned());
    EXPECT_TRUE(released());
    EXPECT_EQ(mox_read8(OBJECT_RELEASE_COUNT), 1u);
}

// ---- states 53, 55, 50 and request 33

TEST_F(EndsRunTest, State53SetsDownWithItsSplashGivesTwoPointsAndFreesTheRecord) {
    mox_write8(SEQUENCE_STEP, 2);
    mox_write8(ENEMY + OBJ_STATE, STATE_BOUNCE);
    // Slot 6 is player index 3, who gets the two points at the end.
    mox_write8(ENEMY + OBJ_OTHER_SLOT, 6);
    mox_write16(ENEMY + OBJ_VEL_HEIGHT, 0x0040);
    pose(STATE_BOUNCE, 0, 3, ANIM_BOUNCE);
    EXPECT_TRUE(slot_run(STATE_BOUNCE).returned());
    // Not rising: the second task stopped; timer 3: the frame end.
    EXPECT_EQ(half(ACTOR_TASK2_FLAGS), 0u);
    EXPECT_FALSE(released());
    // Set again because the first run cleared it; otherwise half of released() would hold before
    // the second run.
    mox_write16(ENEMY + ACTOR_TASK2_FLAGS, 0x8400);
    // Frame 0 with timer 2 is where the state ends; with timer 3 above the same frame went on.
    pose(STATE_BOUNCE, 0, 2, ANIM_BOUNCE);
    mox_write8(ENEMY_COUNT, 1);
    EXPECT_TRUE(slot_run(STATE_BOUNCE).returned());
    EXPECT_EQ(all_points(), plus({{3, 2}}));
    EXPECT_TRUE(released());
    EXPECT_EQ(mox_read8(ENEMY_COUNT), 0u);
    EXPECT_EQ(mox_read16(ENEMY_RECORD + ENEMY_SLOT), 0u);
    EXPECT_EQ(half(OBJ_DEPTH_INT), 4319u);  // set down for the splash
}

TEST_F(EndsRunTest, State55EndsWithItsParkedPaletteBackTwoPointsToAllAndTheRecordFreed) {
    // The parked palette and its slot must move into the enemy's own fields by the stop at the
    // release. The parked slot is then 0, so the reference is held in one place.
    mox_write16(ENEMY + OBJ_PART3_PALETTE_ID, 0x0321);
    mox_write8(ENEMY + OBJ_PART3_PALETTE_SLOT, 11);
    mox_write8(ENEMY_COUNT, 2);
    // Before the end: the common step alone, no gravity (in the air).
    pose(STATE_FALLEN_OUT, 1, 2, 0x075DB6);
    mox_write16(ENEMY + OBJ_HEIGHT_INT, 0x0F00);
    air(true, 0);
    mox_write16(ENEMY + OBJ_VEL_HEIGHT, 0x0100);
    EXPECT_TRUE(slot_run(STATE_FALLEN_OUT).returned());
    EXPECT_FALSE(ticked(FRAME_END));
    EXPECT_TRUE(ticked(0x074251));
    // Gravity would have added 64 and made this 0x0140. The state enters the common step directly,
    // past the frame end that applies it.
    EXPECT_EQ(half(OBJ_VEL_HEIGHT), 0x0100u);
    // The end.
    pose(STATE_FALLEN_OUT, 0, 2, 0x075DB6);
    EXPECT_TRUE(slot_run(STATE_FALLEN_OUT, RELEASE).returned());
    ASSERT_TRUE(stopped());
    EXPECT_EQ(stop16(OBJ_PALETTE_ID), 0x0321u);
    EXPECT_EQ(stop8(OBJ_PALETTE_SLOT), 11u);
    EXPECT_EQ(stop8(OBJ_PART3_PALETTE_SLOT), 0u);
    // All players are meant, but in this setup the first alone has the activity byte 0x40, so the
    // others keep their points.
    EXPECT_EQ(all_points(), plus({{0, 2}}));
    EXPECT_EQ(byte(OBJ_OTHER_SLOT), ALL_PLAYERS_SLOT);
    EXPECT_EQ(mox_read8(ENEMY_COUNT), 1u);
    EXPECT_TRUE(released());
    // At a count of 0 it stays 0.
    SetUp();
    mox_write8(ENEMY_COUNT, 0);
    pose(STATE_FALLEN_OUT, 0, 2, 0x075DB6);
    EXPECT_TRUE(slot_run(STATE_FALLEN_OUT).returned());
    EXPECT_EQ(mox_read8(ENEMY_COUNT), 0u);
}

TEST_F(EndsRunTest, Request33FreesTheEnemyInItsFrameSkippingTheRestOfThePerFrameRoutine) {
    mox_write8(ENEMY + OBJ_OTHER_SLOT, 0);
    mox_write8(ENEMY_COUNT, 1);
    post_enemy(REQUEST_LEAVE);
    // Written again after post_enemy, so that the point goes to slot 0 whatever the posting leaves
    // in the field.
    mox_write8(ENEMY + OBJ_OTHER_SLOT, 0);
    const auto run = frame(RELEASE);
    EXPECT_TRUE(run.returned());
    // Skipping the rest of the per-frame routine means not returning into it, so the stack must
    // still balance when the run comes back to the test.
    EXPECT_EQ(run.stack_change, 0);
    EXPECT_TRUE(stopped());
    EXPECT_TRUE(released());
    EXPECT_EQ(all_points(), plus({{0, 1}}));
    EXPECT_EQ(mox_read8(ENEMY_COUNT), 0u);
    // Nothing of the per-frame routine after the request call ran.
    EXPECT_FALSE(ticked(0x072931));
    EXPECT_FALSE(ticked(0x0729A4));
}

TEST_F(EndsRunTest, WithPlus287Bit7Request33LeavesThroughState50) {
    // Bit 7 of the mark turns the same request from an immediate release into a change of state;
    // the record lives on until state 50 ends.
    mox_write8(ENEMY + ENEMY_LEAVE_MARK, 0x80);
    post_enemy(REQUEST_LEAVE);
    // Frame 1 with timer 1 is laid before the request is handled: state 50 acts on it in the very
    // frame that enters it, so one call shows both the change of state and the burst.
    pose(STATE_STAND, 1, 1, 0x075DB6);
    const auto run = frame();
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(byte(OBJ_STATE), STATE_LEAVING);
    EXPECT_FALSE(released());
    // Frame 1's last game frame: the burst.
    EXPECT_TRUE(ticked(0x11D3F0));
    EXPECT_FALSE(ticked(0x0729A4));
    // State 50 at frame 0's last game frame: the leave.
    pose(STATE_LEAVING, 0, 1, 0x075DB6);
    // Set just before the frame that frees the enemy, so that the 0 afterwards belongs to that
    // frame.
    mox_write8(ENEMY_COUNT, 1);
    EXPECT_TRUE(frame().returned());
    EXPECT_TRUE(released());
    EXPECT_EQ(mox_read8(ENEMY_COUNT), 0u);
    // Timers other than 1: the frame end alone.
    SetUp();
    pose(STATE_LEAVING, 2, 2, 0x075DB6);
    EXPECT_TRUE(frame().returned());
    EXPECT_FALSE(ticked(0x11D3F0));
    EXPECT_FALSE(released());
}

}  // namespace
