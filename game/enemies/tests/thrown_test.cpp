// The thrown object and the sparkles: the throw, the wait and the release
// by kind, the flight handler in and out of a screen-wide attack, the
// flight step's ground count, bounces and hits, the break-up and the free
// code, the paired object's hand-over, the sparkles by kind and their
// handler. The thrower is the fixture's enemy (slot 10), the object the
// first record of aux_actor_pool (slot 104).
#include <gtest/gtest.h>

#include <algorithm>

#include "game/display/addresses.h"
#include "game/enemies/tests/stand_fixture.h"
#include "game/objects/tests/stage_map.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_07462B);
V60_EXTERN(sub_07464E);
V60_EXTERN(sub_074762);
V60_EXTERN(sub_074775);
V60_EXTERN(sub_07479A);
V60_EXTERN(sub_07480A);
V60_EXTERN(sub_074875);
V60_EXTERN(sub_0748AD);
V60_EXTERN(sub_0748D4);
V60_EXTERN(sub_07496C);
V60_EXTERN(sub_065088);

namespace {

using namespace enemies_test;
namespace synth = romset_synth;

constexpr uint32_t OBJECT = AUX_ACTOR_POOL, SECOND_RECORD = AUX_ACTOR_POOL + ACTOR_RECORD_SIZE;
constexpr uint16_t THROWER_PALETTE = EDGE_PALETTE;

struct kind_row {
    uint8_t kind, release_frame;
    uint32_t script;
    uint16_t palette;  // at the release
    uint8_t sound;
    uint16_t probes;
    uint8_t hit_flags_after;  // from 0x06
    unsigned sparkles;
    uint32_t entries;
    uint16_t sparkle_palette;
};
const kind_row KINDS[5] = {
    {0, 5, 0x076182, 211, 222, 40, 0x00, 1, 0x076250, 211},
    {1, 5, 0x076196, THROWER_PALETTE, 222, 40, 0x00, 2, 0x076258, 51},
    {2, 5, 0x0761AA, THROWER_PALETTE, 208, 20, 0x06, 2, 0x076268, 41},
    {3, 5, 0x0761BE, THROWER_PALETTE, 222, 40, 0x00, 2, 0x076278, THROWER_PALETTE},
    {4, 7, 0x0761D2, 228, 208, 20, 0x06, 2, 0x076268, 228},
};

class ThrownTest : public StandTest {
  protected:
    void SetUp() override {
        StandTest::SetUp();
        mox_write8(ENEMY + OBJ_STATE, STATE_THROW);
        mox_write8(ENEMY + OBJ_HIT_FLAGS, 0x06);
    }

    // The throw of kind by the enemy, through the routine.
    guest_test::call_result make(uint8_t kind) {
        enemy_registers();
        cpu.r[5] = 0x12345600 | kind;
        return call(sub_07462B);
    }
    // A handler run of the object as the executor makes it.
    guest_test::call_result run_object(v60_code handler) {
        fill_canaries();
        cpu.r[20] = OBJECT;
        return call(handler);
    }
    // The object of kind released in flight (its first flight step run),
    // the sound ring emptied.
    void released(uint8_t kind, uint8_t thrower_orient = 0) {
        mox_write8(ENEMY + OBJ_ORIENT, thrower_orient);
        mox_write8(ENEMY + OBJ_FRAME_INDEX, KINDS[kind].release_frame);
        make(kind);
        ASSERT_TRUE(run_object(sub_07464E).returned());
        ASSERT_EQ(mox_read32(OBJECT + OBJ_HANDLER), THROWN_HANDLER);
        clear_sounds();
    }
    static void clear_sounds() {
        mox_write8(kernel::SOUND_RING, 0);
        mox_write8(kernel::SOUND_RING_WRITE, 0);
    }
    static unsigned sparkles() {
        unsigned n = 0;
        for (uint32_t s = SMALL_OBJECT_POOL; s < OBJECT_SLOTS_END; s += OBJECT_SLOT_SIZE)
            if (mox_read16(s + OBJ_FLAGS) != 0 && mox_read32(s + OBJ_HANDLER) == SPARKLE_HANDLER) n++;
        return n;
    }
    static uint8_t references(uint32_t object) { return mox_read8(display::PALETTE_SLOT_COUNTS + mox_read8(object + OBJ_PALETTE_SLOT)); }
    static uint8_t u8(uint32_t a) { return mox_read8(a); }
    static uint16_t u16(uint32_t a) { return mox_read16(a); }
    static int16_t s16(uint32_t a) { return int16_t(mox_read16(a)); }
    // Player i active and reached by the flying object's attack box.
    static void player_in_flight_path(unsigned i) {
        const uint32_t p = player(i, u16(OBJECT + OBJ_X_INT) + 10);
        mox_write16(p + OBJ_SAVED_DEPTH, u16(OBJECT + OBJ_SAVED_DEPTH));
        mox_write8(p + OBJ_ACTION_REQUEST, 0);
    }
};

TEST_F(ThrownTest, TheThrowTakesAFreeRecordOfTheAuxPoolOrAnswersCarryClear) {
    // Free: the first record, waiting for the release, owned by the thrower,
    // its kind r5.b; r20 back at the thrower, r19 the thrower.
    auto run = make(3);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.target, guest_test::RETURN_SENTINEL);
    EXPECT_EQ(guest_test::flags(), "S CY");
    EXPECT_EQ(cpu.r[20], ENEMY);
    EXPECT_EQ(cpu.r[19], ENEMY);
    EXPECT_EQ(ram_changes(), expected({{OBJECT + OBJ_FLAGS, 2, 0x8000},
                                       {OBJECT + OBJ_HANDLER, 4, THROWN_WAIT_HANDLER},
                                       {OBJECT + OBJ_OWNER, 4, ENEMY},
                                       {OBJECT + OBJ_STATE, 1, 3}}));
    EXPECT_EQ(changed_registers(), (guest_test::registers{0, 1, 19}));
    // The first in use: the second record.
    run = make(1);
    EXPECT_TRUE(cpu.cy);
    EXPECT_EQ(mox_read32(SECOND_RECORD + OBJ_OWNER), ENEMY);
    EXPECT_EQ(u8(SECOND_RECORD + OBJ_STATE), 1);
    // Both in use: nothing made, carry clear, r20 the thrower.
    run = make(2);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(guest_test::flags().find("CY"), std::string::npos);
    EXPECT_EQ(cpu.r[20], ENEMY);
    EXPECT_TRUE(ram_changes().empty());
}

TEST_F(ThrownTest, TheReleaseOnTheKindsFrameGivesTheKindsFlightAndFliesAtOnce) {
    for (const kind_row &k : KINDS) {
        for (const uint8_t orient : {uint8_t(0x00), uint8_t(0x08)}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(k.kind) << " orient " << int(orient));
            SetUp();
            mox_write8(ENEMY + OBJ_ORIENT, orient);
            mox_write8(ENEMY + OBJ_FRAME_INDEX, k.release_frame);
            make(k.kind);
            const auto run = run_object(sub_07464E);
            EXPECT_TRUE(run.returned());
            EXPECT_EQ(queued(), (std::vector<uint8_t>{k.sound}));
            EXPECT_EQ(u16(OBJECT + OBJ_PALETTE_ID), k.palette);
            EXPECT_NE(u8(OBJECT + OBJ_PALETTE_SLOT), 0);
            EXPECT_EQ(u8(ENEMY + OBJ_HIT_FLAGS), k.hit_flags_after);
            EXPECT_EQ(mox_read32(OBJECT + OBJ_HANDLER), THROWN_HANDLER);
            EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), k.script);
            EXPECT_EQ(u8(OBJECT + OBJ_ORIENT), orient ? 8 : 4);
            EXPECT_EQ(s16(OBJECT + OBJ_VEL_X), orient ? -1024 : 1024);
            EXPECT_EQ(s16(OBJECT + OBJ_TARGET_VEL_HEIGHT), 128);
            EXPECT_EQ(u16(OBJECT + OBJ_ACCEL_HEIGHT), 8);
            EXPECT_EQ(u16(OBJECT + THROWN_PROBES), k.probes);
            EXPECT_EQ(u8(OBJECT + OBJ_CONTACT_DEPTH), THROWN_REACH);
            EXPECT_EQ(u16(OBJECT + ACTOR_TASK2_FLAGS), 0x8400);  // the shadow
            // Its first flight step: from the thrower's place 56 higher, four
            // pixels its way, rising 120/256 pixel (-128 + 8), the script's
            // one frame taken again (its duration), displayed: flags 0x8600.
            EXPECT_EQ(s16(OBJECT + OBJ_VEL_HEIGHT), -120);
            EXPECT_EQ(u16(OBJECT + OBJ_X_INT), ENEMY_X + (orient ? -4 : 4));
            EXPECT_EQ(u16(OBJECT + OBJ_DEPTH_INT), ENEMY_DEPTH);
            EXPECT_EQ(mox_read32(OBJECT + OBJ_HEIGHT), ((ENEMY_HEIGHT - 56u) << 16) - 120 * 256);
            EXPECT_EQ(u8(OBJECT + OBJ_FRAME_TIMER), 3 + k.kind);
            EXPECT_EQ(u16(OBJECT + OBJ_FLAGS) & 0xFE00, 0x8600);
            EXPECT_EQ(u8(OBJECT + OBJ_CLASS), 0);  // a target of contact scans
        }
    }
}

TEST_F(ThrownTest, WaitingItKeepsOffOtherFramesAndIsFreedSilentlyWhenTheThrowEnds) {
    // Kind 4 waits on frame 5, the others on 7 and 4: nothing written.
    const uint8_t waits[][2] = {{4, 5}, {0, 7}, {2, 4}, {4, 6}};
    for (const auto &w : waits) {
        SCOPED_TRACE(testing::Message() << int(w[0]) << " " << int(w[1]));
        SetUp();
        mox_write8(ENEMY + OBJ_FRAME_INDEX, w[1]);
        make(w[0]);
        const auto run = run_object(sub_07464E);
        EXPECT_TRUE(run.returned());
        EXPECT_TRUE(ram_changes().empty());
        EXPECT_EQ(changed_registers(), (guest_test::registers{0, 19}));
    }
    // The thrower hit (out of state 15), or a screen-wide attack's phase:
    // both slots' flags 0, no sound, no palette slot.
    for (const bool phase : {false, true}) {
        SCOPED_TRACE(phase);
        SetUp();
        mox_write8(ENEMY + OBJ_FRAME_INDEX, 5);
        make(1);
        mox_write16(OBJECT + ACTOR_TASK2_FLAGS, 0x8400);
        if (phase) {
            mox_write8(SCREEN_ATTACK_PHASE, 1);
        } else {
            mox_write8(ENEMY + OBJ_STATE, STATE_HEAVY_HIT);
        }
        const auto run = run_object(sub_07464E);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(ram_changes(), expected({{OBJECT + OBJ_FLAGS, 2, 0}, {OBJECT + ACTOR_TASK2_FLAGS, 2, 0}}));
        EXPECT_TRUE(queued().empty());
    }
}

TEST_F(ThrownTest, AScreenWideAttackHoldsItForCharacter3OrBeforeItsPhaseElseBreaksItApart) {
    struct attack_row {
        uint8_t character, phase;
        bool breaks;
    };
    const attack_row rows[] = {{3, 1, false}, {2, 0, false}, {2, 1, true}, {0, 2, true}};
    for (const attack_row &a : rows) {
        for (const uint8_t kind : {0, 1, 2, 3, 4}) {
            SCOPED_TRACE(testing::Message() << int(a.character) << " " << int(a.phase) << " kind " << int(kind));
            SetUp();
            released(kind);
            const uint16_t x = u16(OBJECT + OBJ_X_INT);
            const uint8_t palette_slot = u8(OBJECT + OBJ_PALETTE_SLOT), held = references(OBJECT);
            mox_write16(OBJECT + OBJ_SCREEN_X, 0x7777);
            mox_write8(SCREEN_ATTACK_OWNER, 2);
            mox_write8(SCREEN_ATTACK_CHARACTER, a.character);
            mox_write8(SCREEN_ATTACK_PHASE, a.phase);
            const auto run = run_object(sub_074775);
            EXPECT_TRUE(run.returned());
            if (!a.breaks) {
                // Displayed where it is: registered, not moved, no sound.
                EXPECT_EQ(u16(OBJECT + OBJ_X_INT), x);
                EXPECT_NE(u16(OBJECT + OBJ_SCREEN_X), 0x7777u);
                EXPECT_TRUE(queued().empty());
                EXPECT_EQ(sparkles(), 0u);
                continue;
            }
            // The kind's break sound, its sparkles, both slots freed and the
            // palette slot released (sparkles in the object's palette take
            // a reference of that slot each).
            EXPECT_EQ(queued(), (std::vector<uint8_t>{synth::ENEMY_BREAK_SOUNDS[kind]}));
            EXPECT_EQ(sparkles(), KINDS[kind].sparkles);
            EXPECT_EQ(u16(OBJECT + OBJ_FLAGS), 0);
            EXPECT_EQ(u16(OBJECT + ACTOR_TASK2_FLAGS), 0);
            const unsigned shared = KINDS[kind].sparkle_palette == KINDS[kind].palette ? KINDS[kind].sparkles : 0;
            EXPECT_EQ(mox_read8(display::PALETTE_SLOT_COUNTS + palette_slot), held - 1 + shared);
            EXPECT_EQ(cpu.r[20], OBJECT);
        }
    }
}

TEST_F(ThrownTest, OutsideTheScreenWindowItIsFreedWithoutSoundOrSparkles) {
    released(1);
    const uint8_t held = references(OBJECT), palette_slot = u8(OBJECT + OBJ_PALETTE_SLOT);
    mox_write16(OBJECT + OBJ_FLAGS, u16(OBJECT + OBJ_FLAGS) & ~(1u << FLAG_ON_SCREEN));
    const auto run = run_object(sub_074775);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(u16(OBJECT + OBJ_FLAGS), 0);
    EXPECT_EQ(u16(OBJECT + ACTOR_TASK2_FLAGS), 0);
    EXPECT_EQ(mox_read8(display::PALETTE_SLOT_COUNTS + palette_slot), held - 1);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(sparkles(), 0u);
}

TEST_F(ThrownTest, ARequestBreaksItApart) {
    released(3, 0x08);
    mox_write8(OBJECT + OBJ_ACTION_REQUEST, 2);
    EXPECT_TRUE(run_object(sub_074775).returned());
    EXPECT_EQ(queued(), (std::vector<uint8_t>{synth::ENEMY_BREAK_SOUNDS[3]}));
    EXPECT_EQ(u16(OBJECT + OBJ_FLAGS), 0);
    // Kind 3's two sparkles in the thrower's palette, mirrored (it flies left).
    ASSERT_EQ(sparkles(), 2u);
    const uint32_t first = SMALL_OBJECT_POOL;
    EXPECT_EQ(u16(first + OBJ_PALETTE_ID), THROWER_PALETTE);
    EXPECT_EQ(s16(first + OBJ_VEL_X), -synth::ENEMY_SPARKLE_ENTRIES[5][2]);
}

TEST_F(ThrownTest, ItHitsThePlayersItMeetsAndBouncesOnceDroppingWithItsBounceScript) {
    for (const unsigned players : {1u, 2u}) {
        SCOPED_TRACE(players);
        SetUp();
        released(2);
        player_in_flight_path(0);
        if (players == 2) player_in_flight_path(1);
        const auto run = run_object(sub_074775);
        EXPECT_TRUE(run.returned());
        // Each player got the script's hit; one bounce: one sound 169.
        for (unsigned i = 0; i < players; i++) {
            EXPECT_EQ(u8(player_object(i) + OBJ_ACTION_REQUEST), synth::ENEMY_THROWN_REQUESTS[2]) << i;
            EXPECT_EQ(u8(player_object(i) + OBJ_DAMAGE), synth::ENEMY_THROWN_DAMAGES[2]) << i;
            EXPECT_EQ(u8(player_object(i) + OBJ_OTHER_SLOT), 104) << i;
        }
        EXPECT_EQ(queued(), (std::vector<uint8_t>{BOUNCE_SOUND}));
        EXPECT_EQ(u8(OBJECT + OBJ_CLASS), CLASS_NONE);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), synth::ENEMY_BOUNCE_SCRIPTS + 0x10 * 2);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_VEL_X), 0u);
        EXPECT_EQ(mox_read32(OBJECT + OBJ_VEL_HEIGHT), 2048u << 16);
        EXPECT_EQ(u16(OBJECT + OBJ_ACCEL_HEIGHT), 64);
        // The next frame: the bounce script has no attack frame (no hit),
        // a second bounce does nothing.
        for (unsigned i = 0; i < 4; i++) mox_write8(player_object(i) + OBJ_ACTION_REQUEST, 0);
        clear_sounds();
        EXPECT_TRUE(run_object(sub_074775).returned());
        EXPECT_EQ(u8(player_object(0) + OBJ_ACTION_REQUEST), 0);
        EXPECT_TRUE(queued().empty());
        EXPECT_TRUE(run_object(sub_07480A).returned());
        EXPECT_TRUE(ram_changes().empty());
        EXPECT_TRUE(queued().empty());
    }
}

TEST_F(ThrownTest, OnTheGroundItIsShownOnItsLandingFrameAndTenMoreThenFreed) {
    released(0);
    // Dropped: the bounce by hand, then frames until it lands.
    run_object(sub_07480A);
    clear_sounds();
    unsigned frames = 0;
    while (!(u8(OBJECT + OBJ_CONTACT) & 1) && frames < 200) {
        ASSERT_TRUE(run_object(sub_074775).returned());
        frames++;
    }
    ASSERT_LT(frames, 200u);
    EXPECT_EQ(u16(OBJECT + OBJ_HEIGHT_INT), 0x1000);
    EXPECT_EQ(u8(OBJECT + THROWN_GROUND_FRAMES), 0);
    // The landing frame was shown; ten more frames count 1..10, shown; the
    // eleventh frees it.
    const uint8_t palette_slot = u8(OBJECT + OBJ_PALETTE_SLOT), held = references(OBJECT);
    for (unsigned k = 1; k <= 10; k++) {
        mox_write16(OBJECT + OBJ_SCREEN_X, 0x7777);
        ASSERT_TRUE(run_object(sub_074775).returned());
        EXPECT_EQ(u8(OBJECT + THROWN_GROUND_FRAMES), k);
        EXPECT_NE(u16(OBJECT + OBJ_SCREEN_X), 0x7777u) << k;
    }
    mox_write16(OBJECT + OBJ_SCREEN_X, 0x7777);
    ASSERT_TRUE(run_object(sub_074775).returned());
    EXPECT_EQ(u16(OBJECT + OBJ_FLAGS), 0);
    EXPECT_EQ(u16(OBJECT + OBJ_SCREEN_X), 0x7777u);
    EXPECT_EQ(mox_read8(display::PALETTE_SLOT_COUNTS + palette_slot), held - 1);
    EXPECT_TRUE(queued().empty());
}

TEST_F(ThrownTest, AWallAheadBouncesItAWallOnTheOtherSideDoesNot) {
    // A stage map: the floor, and a column of high ground 24 pixels right of
    // the thrower or left of it.
    for (const bool ahead : {true, false}) {
        for (const uint8_t orient : {uint8_t(0x00), uint8_t(0x08)}) {
            SCOPED_TRACE(testing::Message() << ahead << " " << int(orient));
            SetUp();
            released(1, orient);
            mox_write8(SECTION_STATE, 0);
            stage_test::fill_ring(stage_test::FLOOR_CELL);
            const int side = orient ? -1 : 1;
            stage_test::set_column(uint16_t(u16(OBJECT + OBJ_X_INT) + side * 48), 0);
            stage_test::set_column(uint16_t(u16(OBJECT + OBJ_X_INT) + side * 56), 0);
            if (!ahead) {
                // It flies the other way than it faces.
                mox_write16(OBJECT + OBJ_VEL_X, uint16_t(-s16(OBJECT + OBJ_VEL_X)));
                mox_write8(OBJECT + OBJ_ORIENT, orient ? 4 : 8);
            }
            bool bounced = false;
            for (unsigned f = 0; f < 30 && !bounced; f++) {
                ASSERT_TRUE(run_object(sub_074775).returned());
                bounced = u8(OBJECT + OBJ_CLASS) == CLASS_NONE;
                if (u8(OBJECT + OBJ_CONTACT) & 0x0C) {
                    EXPECT_EQ(bounced, ahead);
                    break;
                }
            }
            EXPECT_EQ(bounced, ahead);
        }
    }
}

TEST_F(ThrownTest, ThePairedObjectHandsItselfOverIntoTheFlight) {
    // The hand-over code as the object engine's paired object reaches it:
    // a flying object of kind 2 with a class bounces first, one of kind 1
    // without flies on; both take the flight handler and run one flight
    // step (the ground frame counted).
    for (const uint8_t klass : {uint8_t(0), uint8_t(127)}) {
        SCOPED_TRACE(int(klass));
        SetUp();
        released(klass ? 2 : 1);
        mox_write32(OBJECT + OBJ_HANDLER, 0x06507B);
        mox_write8(OBJECT + OBJ_CLASS, klass);
        const auto run = run_object(sub_074762);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(mox_read32(OBJECT + OBJ_HANDLER), THROWN_HANDLER);
        if (klass) {
            EXPECT_EQ(queued(), (std::vector<uint8_t>{BOUNCE_SOUND}));
            EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), synth::ENEMY_BOUNCE_SCRIPTS + 0x10 * 2);
        } else {
            EXPECT_TRUE(queued().empty());
            EXPECT_EQ(mox_read32(OBJECT + OBJ_ANIM), KINDS[1].script);
        }
    }
}

// ---- sparkles

TEST_F(ThrownTest, SparklesByKindFromTheirEntriesMirroredForASourceFacingLeft) {
    for (const kind_row &k : KINDS) {
        for (const uint8_t orient : {uint8_t(4), uint8_t(8)}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(k.kind) << " orient " << int(orient));
            SetUp();
            released(k.kind);
            mox_write8(OBJECT + OBJ_ORIENT, orient);
            const auto run = run_object(sub_074875);
            EXPECT_TRUE(run.returned());
            EXPECT_EQ(cpu.r[20], OBJECT);
            EXPECT_EQ(cpu.r[19], OBJECT);
            EXPECT_EQ(cpu.r[17], k.entries + SPARKLE_ENTRY_SIZE * k.sparkles);
            ASSERT_EQ(sparkles(), k.sparkles);
            const unsigned first_entry = (k.entries - SPARKLES_0) / SPARKLE_ENTRY_SIZE;
            for (unsigned n = 0; n < k.sparkles; n++) {
                const uint32_t s = SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * n;
                const int16_t *e = synth::ENEMY_SPARKLE_ENTRIES[first_entry + n];
                const int mirror = orient & 8 ? -1 : 1;
                EXPECT_EQ(u16(s + OBJ_FLAGS), SPARKLE_FLAGS);
                EXPECT_EQ(mox_read32(s + OBJ_HANDLER), SPARKLE_HANDLER);
                EXPECT_EQ(u16(s + OBJ_SPRITE_ID), uint16_t(e[0]));
                EXPECT_EQ(mox_read32(s + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16u * uint16_t(e[0]));
                EXPECT_EQ(s16(s + OBJ_X_INT), int16_t(u16(OBJECT + OBJ_X_INT) + mirror * e[1]));
                EXPECT_EQ(u16(s + OBJ_DEPTH_INT), u16(OBJECT + OBJ_DEPTH_INT));
                EXPECT_EQ(u16(s + OBJ_HEIGHT_INT), u16(OBJECT + OBJ_HEIGHT_INT));
                EXPECT_EQ(s16(s + OBJ_VEL_X), int16_t(mirror * e[2]));
                EXPECT_EQ(s16(s + OBJ_VEL_DEPTH), 128);
                EXPECT_EQ(s16(s + OBJ_VEL_HEIGHT), e[3]);
                EXPECT_EQ(u16(s + OBJ_ZOOM), SPARKLE_ZOOM);
                EXPECT_EQ(u8(s + OBJ_DRAW_KIND), 1);
                EXPECT_EQ(u8(s + OBJ_ORIENT), orient);
                EXPECT_EQ(u16(s + OBJ_PALETTE_ID), k.sparkle_palette);
                EXPECT_NE(u8(s + OBJ_PALETTE_SLOT), 0);
            }
        }
    }
}

TEST_F(ThrownTest, AThrowerHitInItsThrowScattersTwoSparklesInPalette41AndAFullPoolMakesFewer) {
    // Directly for the enemy in state 15 (its +61 is 15, not 4).
    fill_canaries();
    cpu.r[20] = ENEMY;
    EXPECT_TRUE(call(sub_0748AD).returned());
    ASSERT_EQ(sparkles(), 2u);
    EXPECT_EQ(u16(SMALL_OBJECT_POOL + OBJ_PALETTE_ID), SPARKLE_PALETTE);
    EXPECT_EQ(u16(SMALL_OBJECT_POOL + OBJ_SPRITE_ID), uint16_t(synth::ENEMY_SPARKLE_ENTRIES[3][0]));
    // r8 and r18 (the per-frame routine's request and record) are kept.
    const guest_test::registers changed = changed_registers();
    for (const unsigned r : {8u, 18u, 20u}) EXPECT_EQ(std::count(changed.begin(), changed.end(), r), 0) << r;
    // One free slot: one sparkle; none: none, r17 not advanced.
    for (const unsigned free : {1u, 0u}) {
        SCOPED_TRACE(free);
        SetUp();
        for (uint32_t s = SMALL_OBJECT_POOL; s < OBJECT_SLOTS_END; s += OBJECT_SLOT_SIZE) mox_write16(s, 0x8000);
        if (free) mox_write16(SMALL_OBJECT_POOL + 40 * OBJECT_SLOT_SIZE, 0);
        fill_canaries();
        cpu.r[20] = ENEMY;
        cpu.r[4] = 2;
        cpu.r[17] = SPARKLES_2;
        cpu.r[6] = 0;
        EXPECT_TRUE(call(sub_0748D4).returned());
        EXPECT_EQ(sparkles(), free);
        EXPECT_EQ(cpu.r[17], SPARKLES_2 + SPARKLE_ENTRY_SIZE * free);
        EXPECT_EQ(cpu.r[20], ENEMY);
        if (free) {
            EXPECT_EQ(u16(SMALL_OBJECT_POOL + 40 * OBJECT_SLOT_SIZE + OBJ_PALETTE_ID), EDGE_PALETTE);  // r6 0: the source's
        }
    }
}

TEST_F(ThrownTest, ASparkleGrowsFallsAndIsShownSixteenFramesThenFreed) {
    released(1);
    run_object(sub_0748AD);
    const uint32_t s = SMALL_OBJECT_POOL;
    const uint8_t palette_slot = u8(s + OBJ_PALETTE_SLOT), held = mox_read8(display::PALETTE_SLOT_COUNTS + palette_slot);
    int16_t vel = s16(s + OBJ_VEL_HEIGHT);
    unsigned shown = 0;
    for (unsigned f = 1; f <= 17; f++) {
        mox_write16(s + OBJ_SCREEN_X, 0x7777);
        fill_canaries();
        cpu.r[20] = s;
        ASSERT_TRUE(call(sub_07496C).returned()) << f;
        if (u16(s + OBJ_FLAGS) == 0) {
            EXPECT_EQ(f, 17u);
            break;
        }
        shown += u16(s + OBJ_SCREEN_X) != 0x7777;
        vel = int16_t(vel + 64);
        EXPECT_EQ(u16(s + OBJ_ZOOM), SPARKLE_ZOOM + SPARKLE_ZOOM_STEP * f) << f;
        EXPECT_EQ(s16(s + OBJ_VEL_HEIGHT), vel) << f;
    }
    EXPECT_EQ(shown, 16u);
    EXPECT_EQ(u16(s + OBJ_FLAGS), 0);
    EXPECT_EQ(mox_read8(display::PALETTE_SLOT_COUNTS + palette_slot), held - 1);
    // Off screen at the last registration: freed at once.
    call(sub_0748AD);
    mox_write16(s + OBJ_FLAGS, SPARKLE_FLAGS & ~(1u << FLAG_ON_SCREEN));
    fill_canaries();
    cpu.r[20] = s;
    EXPECT_TRUE(call(sub_07496C).returned());
    EXPECT_EQ(u16(s + OBJ_FLAGS), 0);
    EXPECT_EQ(u16(s + OBJ_ZOOM), SPARKLE_ZOOM);
}

TEST_F(ThrownTest, InAScreenAttacksPhaseWithBit1ASparkleIsShownAtTheFixedDepthOnEvenFrames) {
    for (const uint8_t phase : {uint8_t(0), uint8_t(2), uint8_t(3), uint8_t(1)}) {
        for (const uint16_t frame : {uint16_t(6), uint16_t(7)}) {
            SCOPED_TRACE(testing::Message() << int(phase) << " " << frame);
            SetUp();
            released(1);
            run_object(sub_0748AD);
            mox_write8(SCREEN_ATTACK_PHASE, phase);
            mox_write16(FRAME_COUNTER, frame);
            watch();
            fill_canaries();
            cpu.r[20] = SMALL_OBJECT_POOL;
            ASSERT_TRUE(call(sub_07496C).returned());
            const bool fixed = (phase & 2) && !(frame & 1);
            EXPECT_EQ(ticked(0x132EE9), fixed);
            EXPECT_EQ(ticked(0x133065), !fixed);
        }
    }
}

}  // namespace
