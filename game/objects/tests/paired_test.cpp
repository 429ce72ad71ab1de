// The paired objects: the fighter's and the companion's launches with the
// set-up, and over frames the wait, the flight with its area check and its
// ends: the burst, the fall and lying, the hand-over to the thrown object.
#include <gtest/gtest.h>

#include "game/objects/tests/paired_fixture.h"
#include "tools/romset_synth/romset_synth.h"
#include "runtime/kit.h"

// Launches objects from a spawner record and then steps them, checking the memory, sounds and
// registers that the routines leave behind. LaunchTest prepares the two spawners and compares a
// fresh record field by field with values worked out from the ROM tables. FlightTest builds on it:
// frame() advances the installed handlers as the game would, while run() steps one routine on one
// record whatever handler is installed. Both ways work on the same records, so a test that
// launches several times clears them first. Sounds queued by the launch are dropped before the
// step under test, so that a later check sees that step's sounds alone.
V60_EXTERN(sub_064EA0);
V60_EXTERN(sub_064F24);
V60_EXTERN(sub_064F92);
V60_EXTERN(sub_06505A);
V60_EXTERN(sub_06507B);
V60_EXTERN(sub_065088);
V60_EXTERN(sub_06519F);
V60_EXTERN(sub_065203);
V60_EXTERN(sub_06525E);
V60_EXTERN(sub_11AF3A);

namespace {

using namespace paired_test;
using guest_test::flags;

constexpr uint32_t FIGHTER = slot(2);      // player 2's object, slot number 2
constexpr uint32_t COMPANION = slot(20);   // a companion record, slot number 20
// The records that a launch takes, in this order, when the pool is empty. They lie two slots
// apart, and a record counts as taken through its own flags word or through its second task's
// flags, so a reset between rounds has to clear both words.
constexpr uint32_t FIRST = slot(8), SECOND = slot(10), THIRD = slot(12);
constexpr uint32_t TARGET = slot(30);
// HEIGHT differs from GROUND by 16 so that the checks can tell a value taken from the spawner's
// ground from one taken from its height.
constexpr uint16_t X = 0x1100, DEPTH = 0x1100, GROUND = 0x1000, HEIGHT = 0x0FF0;

// The offsets are pairs of signed bytes, x first and then height: index 8 reads bytes 16 and 17 of
// the table.
int offset_dx(unsigned index) { return int8_t(mox_read8(PAIRED_LAUNCH_OFFSETS + 2 * index)); }
int offset_dh(unsigned index) { return int8_t(mox_read8(PAIRED_LAUNCH_OFFSETS + 2 * index + 1)); }
// An entry holds the script address at 0, a longword for OBJ_TARGET_VEL_HEIGHT at 4, the palette
// id at 8, the sound for the start of the flight at 10 and the impact sound at 11.
uint32_t mode_entry(unsigned mode) { return PAIRED_MODE_TABLE + PAIRED_MODE_SIZE * mode; }

class LaunchTest : public PairedTest {
  protected:
    void SetUp() override {
        PairedTest::SetUp();
        // Both spawners stand at the same place, so expect_object can compare against the same
        // constants whichever of them launched.
        for (uint32_t spawner : {FIGHTER, COMPANION}) {
            place(spawner, X, DEPTH, GROUND);
            mox_write16(spawner + OBJ_HEIGHT_INT, HEIGHT);
            mox_write32(spawner + OBJ_HANDLER, PROBE);
        }
    }
    // The launcher for the spawner facing by orient; checks the return.
    void launch(v60_code launcher, uint32_t spawner, uint8_t orient) {
        mox_write8(spawner + OBJ_ORIENT, orient);
        fill_canaries();
        cpu.r[20] = spawner;
        const auto result = call(launcher);
        EXPECT_TRUE(result.returned());
        EXPECT_EQ(cpu.r[20], spawner);
        // This is an upper bound: a launcher may leave the listed registers alone, but a change to
        // one outside the list fails.
        for (unsigned r : changed_registers())
            EXPECT_TRUE(r <= 3 || r == 5 || r == 7 || r == 10 || r == 11 || r == 16 || r == 17 || r == 19) << r;
    }
    // What differs between launches. index is the row of the offsets table, r17 the series count
    // while this object is set up, and vel_x the speed for one facing right; expect_object mirrors
    // it for left.
    struct expected {
        unsigned mode, index, r17, counter;
        int vel_x, vel_height;
    };
    // The object as the set-up leaves it for the spawner.
    void expect_object(uint32_t object, uint32_t spawner, const expected &e, bool left) {
        EXPECT_EQ(u16(object), 0x8600u);
        EXPECT_EQ(mox_read32(object + OBJ_HANDLER), PAIRED_WAIT);
        EXPECT_EQ(u8(object + OBJ_STATE), 9u);
        // The variant byte carries the spawner's slot number, which the area check later reports
        // to whatever it hits.
        EXPECT_EQ(u8(object + OBJ_VARIANT), u8(spawner + OBJ_SLOT_NUMBER));
        // In these objects the saved-orient byte holds the mode, not a direction.
        EXPECT_EQ(u8(object + OBJ_SAVED_ORIENT), e.mode);
        EXPECT_EQ(u8(object + OBJ_ORIENT), left ? 8u : 4u);
        EXPECT_EQ(u8(object + OBJ_COUNTER), e.counter);
        EXPECT_EQ(u8(object + OBJ_FRAME_TIMER), 1u);
        EXPECT_EQ(u8(object + OBJ_VITALITY), 0xFFu);
        const int dx = offset_dx(e.index);
        EXPECT_EQ(s16(object + OBJ_X_INT), X + (left ? -dx : dx));
        // The height starts from the spawner's ground, not its height, plus the table offset and 5
        // for each count left in r17. A series of three therefore adds 10, 5 and 0, and a single
        // object, set up with r17 at 2, adds 10.
        EXPECT_EQ(s16(object + OBJ_HEIGHT_INT), GROUND + offset_dh(e.index) + 5 * int(e.r17));
        // The previous position is the spawner's own, without the launch offset.
        EXPECT_EQ(u16(object + OBJ_PREV_X), X);
        EXPECT_EQ(u16(object + OBJ_PREV_HEIGHT), HEIGHT);
        EXPECT_EQ(u16(object + OBJ_DEPTH_INT), DEPTH);
        EXPECT_EQ(u16(object + OBJ_PREV_DEPTH), DEPTH);
        EXPECT_EQ(u16(object + OBJ_GROUND), GROUND);
        EXPECT_EQ(s16(object + OBJ_VEL_X), left ? -e.vel_x : e.vel_x);
        EXPECT_EQ(s16(object + OBJ_VEL_HEIGHT), e.vel_height);
        // Both sides read the same entry, so these comparisons hold for modes 5 to 7 too, whose
        // entries run on into the offsets table.
        const uint32_t m = mode_entry(e.mode);
        EXPECT_EQ(mox_read32(object + OBJ_ANIM), mox_read32(m));
        EXPECT_EQ(mox_read32(object + OBJ_TARGET_VEL_HEIGHT), mox_read32(m + 4));
        EXPECT_EQ(u16(object + OBJ_PALETTE_ID), u16(m + 8));
        EXPECT_EQ(u8(object + OBJ_HIT_SOUND), u8(m + 10));
        EXPECT_EQ(u8(object + ACTOR_IMPACT_SOUND), u8(m + 11));
        if (e.mode < 5) {
            EXPECT_NE(u8(object + OBJ_PALETTE_SLOT), 0u);  // 5-7: ids made of the offsets' bytes
        }
        EXPECT_EQ(u16(object + ACTOR_TASK2_FLAGS), 0x8400u);
        EXPECT_EQ(mox_read32(object + ACTOR_TASK2_HANDLER), DEFAULT_TASK2);
    }
};

TEST_F(LaunchTest, AFighterLaunchesByTheModeAndDirectionOfItsControlByte) {
    struct row {
        uint8_t control;
        std::vector<expected> objects;
    };
    // The high digit of the control byte is the mode, and the index is the low digit plus 4 for
    // each mode above 2. So 0x43 gives mode 4 and 4 x 2 + 3 = 11, and 0x2F gives mode 2 and 15.
    // Modes 4 and up launch three objects. Mode 4 speeds them up by 192 from one to the next,
    // while modes 5 and 7 give all three the same speed.
    const row rows[] = {
        {0x40, {{4, 8, 2, 1, 1024, -128}, {4, 8, 1, 1, 1216, -128}, {4, 8, 0, 1, 1408, -128}}},
        {0x43, {{4, 11, 2, 1, 1024, -128}, {4, 11, 1, 1, 1216, -128}, {4, 11, 0, 1, 1408, -128}}},
        {0x30, {{3, 4, 2, 1, 1408, -128}}},
        {0x10, {{1, 0, 2, 4, 1536, -384}}},
        {0x13, {{1, 3, 2, 5, 1536, -64}}},
        {0x05, {{0, 5, 2, 5, 1536, -64}}},
        {0x2F, {{2, 15, 2, 5, 1536, -64}}},
        {0x57, {{5, 19, 2, 5, 1536, -64}, {5, 19, 1, 5, 1536, -64}, {5, 19, 0, 5, 1536, -64}}},
        {0x70, {{7, 20, 2, 4, 1536, -384}, {7, 20, 1, 4, 1536, -384}, {7, 20, 0, 4, 1536, -384}}},
    };
    for (const row &r : rows) {
        for (uint8_t orient : {0x00, 0x08}) {
            SCOPED_TRACE(testing::Message() << std::hex << int(r.control) << " orient " << int(orient));
            // Without clearing both words the records of the previous round would still be taken,
            // and the launch would go to later slots.
            for (uint32_t o : {FIRST, SECOND, THIRD}) {
                mox_write16(o, 0);
                mox_write16(o + ACTOR_TASK2_FLAGS, 0);
            }
            mox_write8(FIGHTER + OBJ_CONTROL, r.control);
            launch(sub_064EA0, FIGHTER, orient);
            // Carry set reports a completed launch; when the pool runs out first, carry comes back
            // clear.
            EXPECT_EQ(flags(), "S CY");
            const uint32_t records[3] = {FIRST, SECOND, THIRD};
            for (size_t k = 0; k < 3; k++) {
                if (k < r.objects.size())
                    expect_object(records[k], FIGHTER, r.objects[k], orient != 0);
                else
                    EXPECT_EQ(u16(records[k]), 0u) << k;
            }
        }
    }
}

TEST_F(LaunchTest, ACompanionLaunchesByItsVariant) {
    struct row {
        uint8_t variant;
        unsigned mode, count, counter;
        int vel_x, vel_height;
    };
    // In these rows the mode is the variant modulo 5: 8 gives 3 and 9 gives 4. Modes 0 to 2 wait 8
    // frames and start at 1024 and -512, unlike the fighter's launches of the same modes.
    const row rows[] = {
        {3, 3, 1, 1, 1408, -128}, {8, 3, 1, 1, 1408, -128}, {0, 0, 1, 8, 1024, -512},
        {5, 0, 1, 8, 1024, -512}, {6, 1, 1, 8, 1024, -512}, {7, 2, 1, 8, 1024, -512},
        {1, 1, 1, 8, 1024, -512}, {4, 4, 3, 1, 1024, -128}, {9, 4, 3, 1, 1024, -128},
    };
    // Read as a fighter's control byte, this would ask for mode 7, which none of the rows expects.
    mox_write8(COMPANION + OBJ_CONTROL, 0x7F);  // not read
    for (const row &r : rows) {
        SCOPED_TRACE(int(r.variant));
        for (uint32_t o : {FIRST, SECOND, THIRD}) {
            mox_write16(o, 0);
            mox_write16(o + ACTOR_TASK2_FLAGS, 0);
        }
        mox_write8(COMPANION + OBJ_VARIANT, r.variant);
        launch(sub_064F24, COMPANION, 0);
        // The same index rule as the fighter's but with no direction added: mode 4 gives 8, mode 3
        // gives 4, and modes 0 to 2 give 0.
        const unsigned index = 4 * (r.mode > 2 ? r.mode - 2 : 0);
        for (unsigned k = 0; k < r.count; k++) {
            const int speeds[3] = {1024, 1216, 1408};
            expect_object(slot(8 + 2 * k), COMPANION,
                          {r.mode, index, 2 - k, r.counter, r.count == 3 ? speeds[k] : r.vel_x, r.vel_height}, false);
        }
        if (r.count == 1) {
            EXPECT_EQ(u16(SECOND), 0u);
        }
    }
}

TEST_F(LaunchTest, ARunningOutPoolStopsTheSeries) {
    // Only the records at slots 8 and 12 are free: the second object goes
    // there, then the pool is out.
    for (unsigned n = 14; n < 104; n += 2) mox_write16(slot(n), 0x8000);
    // The record's own flags word stays 0 here; the second task's flags alone must make the
    // launcher pass it by.
    mox_write16(SECOND + ACTOR_TASK2_FLAGS, 0x8400);
    mox_write8(FIGHTER + OBJ_CONTROL, 0x40);
    launch(sub_064EA0, FIGHTER, 0);
    EXPECT_EQ(flags(), "");  // carry clear
    expect_object(FIRST, FIGHTER, {4, 8, 2, 1, 1024, -128}, false);
    expect_object(THIRD, FIGHTER, {4, 8, 1, 1, 1216, -128}, false);
    // The count started at 2 and two objects were placed, so 0 means that one was still to come.
    // With no free record it stays at 2.
    EXPECT_EQ(cpu.r[17], 0u);
    // With no record at all, nothing.
    mox_write16(FIRST, 0x8000);
    mox_write16(THIRD, 0x8000);
    launch(sub_064EA0, FIGHTER, 0);
    EXPECT_EQ(flags(), "");
    EXPECT_EQ(cpu.r[17], 2u);
}

TEST_F(LaunchTest, TheSetUpGoesBackToTheLoopAddressForTheNextObject) {
    mox_write16(FIRST, 0x8000);
    fill_canaries();
    cpu.r[20] = FIRST;
    // The set-up takes its input in registers: r19 the spawner, r20 the new record, r17 the series
    // count, r5 the offsets index, r7 the mode, r1 the x speed and r0 the height speed.
    cpu.r[19] = FIGHTER;
    cpu.r[17] = 1;
    // The set-up leaves through the address in r16 and not by a return, so the test gives it a
    // recognisable one and checks that control arrives there.
    cpu.r[16] = 0x0C0100;
    cpu.r[5] = 2;
    cpu.r[7] = 6;
    cpu.r[1] = 900;
    cpu.r[0] = uint32_t(-200);
    const auto result = call(sub_064F92);
    EXPECT_EQ(result.target, 0x0C0100u);
    // The count drops by one after use: the height checked below still includes 5 x 1 for the
    // value passed in.
    EXPECT_EQ(cpu.r[17], 0u);
    EXPECT_EQ(cpu.r[20], FIRST);
    expect_object(FIRST, FIGHTER, {6, 2, 1, 0, 900, -200}, false);
}

// ---- over frames

class FlightTest : public LaunchTest {
  protected:
    // The fighter's objects of control byte control, facing by orient.
    void launch_from_fighter(uint8_t control, uint8_t orient = 0) {
        mox_write8(FIGHTER + OBJ_CONTROL, control);
        launch(sub_064EA0, FIGHTER, orient);
        // Drops what the launch queued, so that later checks see the sounds of the flight alone.
        sounds();
    }
    // A target in the first object's area box at its next position.
    void target_ahead(uint32_t object) {
        place(TARGET, uint16_t(u16(object + OBJ_X_INT) + 30), DEPTH, uint16_t(u16(object + OBJ_HEIGHT_INT)));
        mox_write32(TARGET + OBJ_HANDLER, PROBE);
    }
};

TEST_F(FlightTest, TheWaitHoldsInAScreenAttackThenSoundsAndFlies) {
    launch_from_fighter(0x10);  // mode 1, counter 4
    mox_write8(SCREEN_ATTACK_OWNER, 1);
    for (int n = 0; n < 10; n++) frame();
    // A screen attack in progress stops the countdown itself, so ten frames leave the counter at 4
    // and the wait resumes where it was.
    EXPECT_EQ(u8(FIRST + OBJ_COUNTER), 4u);
    EXPECT_EQ(mox_read32(FIRST + OBJ_HANDLER), PAIRED_WAIT);
    mox_write8(SCREEN_ATTACK_OWNER, 0);
    for (int n = 0; n < 3; n++) frame();
    EXPECT_EQ(mox_read32(FIRST + OBJ_HANDLER), PAIRED_WAIT);
    EXPECT_EQ(u16(FIRST + OBJ_X_INT), X + offset_dx(0));
    EXPECT_TRUE(sounds().empty());
    frame();
    EXPECT_EQ(mox_read32(FIRST + OBJ_HANDLER), PAIRED_FLY);
    // The mode's own sound plays when the wait runs out, not at the launch.
    EXPECT_EQ(sounds(), (std::vector<unsigned>{u8(mode_entry(1) + 10)}));
    // Speeds are in 1/256 of a pixel: 1536 moves the object 6 pixels, and the first move comes in
    // the same frame as the sound.
    EXPECT_EQ(u16(FIRST + OBJ_X_INT), X + offset_dx(0) + 1536 / 256);  // flew in that frame
    frame();
    EXPECT_EQ(u16(FIRST + OBJ_X_INT), X + offset_dx(0) + 2 * 1536 / 256);
}

TEST_F(FlightTest, OffScreenTheFlightFreesEverything) {
    launch_from_fighter(0x30);  // mode 3, one object, counter 1
    frame();
    ASSERT_EQ(mox_read32(FIRST + OBJ_HANDLER), PAIRED_FLY);
    const unsigned held = references(FIRST);
    // Clearing this flag bit puts the object off screen. Mode 3 would otherwise end as a thrown
    // object, so the last check shows that leaving the screen frees it without the hand-over.
    mox_write16(FIRST, u16(FIRST) & ~0x0400);
    run(sub_06507B, FIRST);
    EXPECT_EQ(u16(FIRST), 0u);
    EXPECT_EQ(u16(FIRST + ACTOR_TASK2_FLAGS), 0u);
    EXPECT_EQ(references(FIRST), held - 1);
    EXPECT_NE(mox_read32(FIRST + OBJ_HANDLER), THROWN_HANDLER);  // not handed over
}

TEST_F(FlightTest, TheFlightEndsOnARequestAClassTheGroundOrAWallAhead) {
    struct row {
        const char *why;
        uint32_t field;
        uint8_t value;
        uint8_t orient;
        bool ends;
    };
    // The wall rows fit an equality test between contact bits 2 and 3 and the orient byte, which
    // is 4 flying right and 8 flying left. Contact 0x04 matches 4 and ends the flight. 0x08 does
    // not match 4, and neither does 0x0C, so with walls on both sides the object flies on.
    const row rows[] = {
        {"request", OBJ_ACTION_REQUEST, 7, 0, true}, {"class", OBJ_CLASS, 127, 0, true},
        {"ground", OBJ_CONTACT, 0x01, 0, true},      {"wall ahead right", OBJ_CONTACT, 0x04, 0, true},
        {"wall ahead left", OBJ_CONTACT, 0x08, 8, true}, {"wall behind", OBJ_CONTACT, 0x08, 0, false},
        {"both walls", OBJ_CONTACT, 0x0C, 0, false}, {"raised", OBJ_CONTACT, 0x02, 0, false},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.why);
        mox_write16(FIRST, 0);
        mox_write16(FIRST + ACTOR_TASK2_FLAGS, 0);
        launch_from_fighter(0x05, r.orient);  // mode 0
        mox_write8(FIRST + r.field, r.value);
        // The flight step is called directly on an object that is still waiting, so PAIRED_WAIT
        // afterwards means that the step left the handler alone.
        run(sub_065088, FIRST);
        const std::vector<unsigned> queued = sounds();
        if (r.ends) {
            EXPECT_EQ(mox_read32(FIRST + OBJ_HANDLER), PAIRED_BURST);
            EXPECT_EQ(queued, (std::vector<unsigned>{u8(mode_entry(0) + 11)}));
        } else {
            EXPECT_EQ(mox_read32(FIRST + OBJ_HANDLER), PAIRED_WAIT);
            EXPECT_TRUE(queued.empty());
        }
    }
}

TEST_F(FlightTest, AScreenAttackOnlyDisplaysOrEndsTheFlight) {
    struct row {
        uint8_t character, phase;
        uint32_t spawner;
        uint8_t control_or_variant;
        bool ends;
    };
    // Each of the first four rows breaks one condition of the hand-over: the character is 3, the
    // phase is 0, the spawner is the fighter, or the mode is not 3. The last two rows meet them
    // all, with variants 3 and 8 both giving mode 3.
    const row rows[] = {
        {3, 2, COMPANION, 3, false}, {2, 0, COMPANION, 3, false}, {2, 2, FIGHTER, 0x30, false},
        {2, 2, COMPANION, 6, false},  // mode 1
        {2, 2, COMPANION, 3, true},   {0, 1, COMPANION, 8, true},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.character) << " " << int(r.phase) << " " << r.spawner);
        mox_write16(FIRST, 0);
        mox_write16(FIRST + ACTOR_TASK2_FLAGS, 0);
        if (r.spawner == FIGHTER) {
            launch_from_fighter(r.control_or_variant);
        } else {
            mox_write8(COMPANION + OBJ_VARIANT, r.control_or_variant);
            launch(sub_064F24, COMPANION, 0);
        }
        mox_write8(SCREEN_ATTACK_OWNER, 2);
        mox_write8(SCREEN_ATTACK_CHARACTER, r.character);
        mox_write8(SCREEN_ATTACK_PHASE, r.phase);
        // A marker value: registering the object for display overwrites it, so a changed screen x
        // shows that the object was drawn this frame.
        mox_write16(FIRST + OBJ_SCREEN_X, 0x7777);
        const uint16_t x = u16(FIRST + OBJ_X_INT);
        run(sub_065088, FIRST);
        if (r.ends) {
            // The thrown object's flight step ran on in this frame and
            // registered it.
            EXPECT_EQ(mox_read32(FIRST + OBJ_HANDLER), THROWN_HANDLER);
            EXPECT_NE(u16(FIRST + OBJ_SCREEN_X), 0x7777u);
        } else {
            EXPECT_EQ(mox_read32(FIRST + OBJ_HANDLER), PAIRED_WAIT);
            EXPECT_EQ(u16(FIRST + OBJ_X_INT), x);
            EXPECT_NE(u16(FIRST + OBJ_SCREEN_X), 0x7777u);  // registered
        }
        // Cleared before the next row, whose launch should start with no attack in progress.
        mox_write8(SCREEN_ATTACK_OWNER, 0);
    }
}

TEST_F(FlightTest, TheAreaCheckRunsUnderTheSpawnersNumber) {
    struct row {
        uint8_t control, orient;
        uint32_t next_handler;  // after the step that follows the hit
    };
    // Mode 1 flies on after a hit; the hit leaves the orient bytes with bit
    // 3 only, so one flying right (orient 0 now) meets "a wall ahead" in
    // the next step. Mode 0 sets class 127 and bursts in the next step.
    const row rows[] = {{0x15, 8, PAIRED_FLY}, {0x15, 0, PAIRED_FALL}, {0x05, 0, PAIRED_BURST}, {0x05, 8, PAIRED_BURST}};
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.control) << " " << int(r.orient));
        mox_write16(FIRST, 0);
        mox_write16(FIRST + ACTOR_TASK2_FLAGS, 0);
        launch_from_fighter(r.control, r.orient);
        frame();  // counter 5 to 4
        // Cuts the wait short: with the counter at 1 the next frame starts the flight.
        mox_write8(FIRST + OBJ_COUNTER, 1);
        frame();  // flying
        sounds();
        const int ahead = r.orient ? -30 : 30;
        place(TARGET, uint16_t(u16(FIRST + OBJ_X_INT) + ahead), DEPTH, uint16_t(u16(FIRST + OBJ_HEIGHT_INT)));
        mox_write32(TARGET + OBJ_HANDLER, PROBE);
        run(sub_065088, FIRST);
        // The object's own slot number reads 8 again after the step although the target was given
        // 2, so the spawner's number stands in for the check alone.
        EXPECT_EQ(u8(FIRST + OBJ_SLOT_NUMBER), 8u);
        EXPECT_EQ(u8(FIRST + OBJ_VARIANT), 2u);
        EXPECT_EQ(u8(TARGET + OBJ_OTHER_SLOT), 2u);  // the spawner's number
        // The request handed to the target is the byte stored 7 bytes before the mode's script.
        EXPECT_EQ(u8(TARGET + OBJ_ACTION_REQUEST), u8(mox_read32(mode_entry(r.control >> 4)) - 7));
        EXPECT_EQ(u8(FIGHTER + OBJ_ACTION_REQUEST), 0u);  // the spawner itself is passed by
        EXPECT_EQ(u8(FIRST + OBJ_ORIENT), r.orient);
        EXPECT_EQ(mox_read32(FIRST + OBJ_HANDLER), PAIRED_FLY);
        const bool mode1 = r.control == 0x15;
        EXPECT_EQ(sounds(), mode1 ? std::vector<unsigned>{249} : std::vector<unsigned>{});
        EXPECT_EQ(u8(FIRST + OBJ_CLASS), mode1 ? 0u : 127u);
        // With no contact bits set, an orient byte of 0 equals the wall bits and counts as a wall
        // ahead, while 8 does not. That is why the two mode 1 rows part here, the one flying right
        // falling and the one flying left hitting again.
        mox_write8(FIRST + OBJ_CONTACT, 0);  // in the air
        mox_write8(TARGET + OBJ_ACTION_REQUEST, 0);
        run(sub_06507B, FIRST);
        EXPECT_EQ(mox_read32(FIRST + OBJ_HANDLER), r.next_handler);
        if (r.next_handler == PAIRED_FLY) {
            EXPECT_EQ(sounds(), (std::vector<unsigned>{249}));  // hit again
        }
        mox_write16(TARGET, 0);
    }
}

TEST_F(FlightTest, TheBurstZoomsFrom0x4000AndEndsAtFrame0WithTimer2) {
    for (uint8_t control : {0x05, 0x25}) {
        SCOPED_TRACE(int(control));
        mox_write16(FIRST, 0);
        mox_write16(FIRST + ACTOR_TASK2_FLAGS, 0);
        launch_from_fighter(control);
        const unsigned held = references(FIRST);
        mox_write8(FIRST + OBJ_CONTACT, 1);
        run(sub_065088, FIRST);
        EXPECT_EQ(mox_read32(FIRST + OBJ_ANIM), control == 0x05 ? BURST_SCRIPT : BURST2_SCRIPT);
        EXPECT_EQ(u8(FIRST + OBJ_CLASS), 0xFFu);
        EXPECT_EQ(u8(FIRST + OBJ_DRAW_KIND), 1u);
        EXPECT_EQ(u8(FIRST + OBJ_ACTION_REQUEST), 0u);
        // The steps of the script until it is back at frame 0 with the timer
        // at 2: the first from frame 0 with the timer at 1.
        const uint32_t script = mox_read32(FIRST + OBJ_ANIM);
        // Replays the script's timing on the host. The script starts with its frame count, then
        // 6-byte entries whose first byte is the time. With two frames of time 3, the first step
        // goes to frame 1, the fourth returns to frame 0 with 3, and the fifth brings the timer to
        // 2, so 5 steps. Frame 0 needs a time of at least 2, or this loop would not stop.
        unsigned index = 0, timer = 1, expected_frames = 0;
        do {
            expected_frames++;
            if (--timer == 0) {
                index = (index + 1) % u16(script);
                timer = u8(script + 2 + 6 * index);
            }
        } while (!(index == 0 && timer == 2));
        // The call that ended the flight already ran the first burst step, so the zoom is one step
        // of 256 past 0x4000 and the frame count below starts at 1.
        unsigned zoom = 0x4000 + 256;
        EXPECT_EQ(u16(FIRST + OBJ_ZOOM), zoom);
        unsigned frames = 1;
        while (u16(FIRST) != 0 && frames < 100) {
            // The call that frees the object is not counted, so frames holds the steps in which it
            // was still shown.
            run(sub_06519F, FIRST);
            if (u16(FIRST) != 0) {
                frames++;
                EXPECT_EQ(u16(FIRST + OBJ_ZOOM), zoom += 256);
                EXPECT_EQ(u8(FIRST + OBJ_DRAW_KIND), 1u);
            }
        }
        EXPECT_EQ(frames, expected_frames);
        EXPECT_EQ(u16(FIRST + ACTOR_TASK2_FLAGS), 0u);
        EXPECT_EQ(references(FIRST), held - 1);
    }
}

TEST_F(FlightTest, AMode1ObjectIntoAWallFallsBackAndLies60Frames) {
    launch_from_fighter(0x10);  // mode 1 at 1536, counter 4
    // The counter starts at 4, so the fourth frame is the first one in flight.
    for (int n = 0; n < 4; n++) frame();
    ASSERT_EQ(mox_read32(FIRST + OBJ_HANDLER), PAIRED_FLY);
    mox_write8(FIRST + OBJ_CONTACT, 0x04);  // a wall to the right
    sounds();
    frame();
    EXPECT_EQ(mox_read32(FIRST + OBJ_HANDLER), PAIRED_FALL);
    // The object bounces back at half its speed: -(1536 / 2).
    EXPECT_EQ(s16(FIRST + OBJ_VEL_X), -768);
    EXPECT_EQ(u8(FIRST + OBJ_CLASS), 0xFFu);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{u8(mode_entry(1) + 11)}));
    unsigned n = 0;
    // The limit keeps a fall that never lands from hanging the test; the assertion after the loop
    // then fails.
    while (mox_read32(FIRST + OBJ_HANDLER) == PAIRED_FALL && n < 200) {
        frame();
        n++;
    }
    ASSERT_EQ(mox_read32(FIRST + OBJ_HANDLER), PAIRED_LIE);
    EXPECT_EQ(u16(FIRST + OBJ_HEIGHT_INT), 0x1000u);
    EXPECT_EQ(mox_read32(FIRST + OBJ_ANIM), LANDED_SCRIPT);
    EXPECT_EQ(u16(FIRST + ACTOR_TASK2_FLAGS), 0u);
    // The landing frame already runs the first lying step, taking the counter from 60 to 59. For
    // the same reason lying starts at 1 below.
    EXPECT_EQ(u8(FIRST + OBJ_COUNTER), 59u);
    const unsigned held = references(FIRST);
    unsigned lying = 1, hidden = 0;
    for (unsigned f = 1; u16(FIRST) != 0 && f < 100; f++) {
        // The blink follows the global frame counter, so the test sets it each frame to know which
        // frames should be hidden.
        mox_write8(FRAME_COUNTER, uint8_t(f));
        mox_write16(FIRST + OBJ_SCREEN_X, 0x7777);
        frame();
        if (u16(FIRST) == 0) break;
        lying++;
        const bool shown = u16(FIRST + OBJ_SCREEN_X) != 0x7777;
        // After frame f the counter is 59 - f: the object is shown steadily up to f = 29 and
        // blinks from f = 30, two frames shown and two hidden.
        if (u8(FIRST + OBJ_COUNTER) >= 30) {
            EXPECT_TRUE(shown) << f;
        } else {
            EXPECT_EQ(shown, (f & 2) == 0) << f;
            hidden += !shown;
        }
    }
    EXPECT_EQ(lying, 59u);  // 60 frames with the one that frees it
    EXPECT_EQ(hidden, 15u);  // frames 30-58 with bit 1 of frame_counter set
    EXPECT_EQ(references(FIRST), held - 1);
}

TEST_F(FlightTest, InTheScreenAttacksPhaseTheFallKeepsItsSpeed) {
    launch_from_fighter(0x10);
    mox_write8(FIRST + OBJ_CONTACT, 0x04);
    // The phase byte alone is set, with no attack owner, and that is enough to skip the reversal
    // to -768 seen in the ordinary fall.
    mox_write8(SCREEN_ATTACK_PHASE, 2);
    run(sub_065088, FIRST);
    EXPECT_EQ(mox_read32(FIRST + OBJ_HANDLER), PAIRED_FALL);
    EXPECT_EQ(s16(FIRST + OBJ_VEL_X), 1536);
    // The step that ends the flight runs on into the first fall step, so one gravity of 64 is
    // already in: -384 + 64 = -320, then -256 after the next.
    EXPECT_EQ(s16(FIRST + OBJ_VEL_HEIGHT), -384 + 64);  // one fall step: gravity
    run(sub_065203, FIRST);
    EXPECT_EQ(s16(FIRST + OBJ_VEL_HEIGHT), -384 + 128);
}

TEST_F(FlightTest, Modes3To7BecomeTheThrownObjectInThatFrame) {
    struct row {
        uint8_t control;
        uint8_t object_class;
        uint8_t state;
    };
    // Mode 3 becomes state 1 and modes 4 to 7 state 2. The class column chooses whether the bounce
    // runs before the flight step: it does for 127 and 9, and not for 0.
    const row rows[] = {{0x30, 0, 1}, {0x30, 127, 1}, {0x40, 0, 2}, {0x50, 127, 2}, {0x6F, 0, 2}, {0x70, 9, 2}};
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << int(r.control) << " " << int(r.object_class));
        for (uint32_t o : {FIRST, SECOND, THIRD}) {
            mox_write16(o, 0);
            mox_write16(o + ACTOR_TASK2_FLAGS, 0);
        }
        launch_from_fighter(r.control);
        mox_write8(FIRST + OBJ_CLASS, r.object_class);
        mox_write8(FIRST + OBJ_CONTACT, 1);
        const unsigned counted = u8(FIRST + OBJ_COUNTER);
        run(sub_065088, FIRST);
        EXPECT_EQ(mox_read32(FIRST + OBJ_HANDLER), THROWN_HANDLER);
        EXPECT_EQ(u8(FIRST + OBJ_STATE), r.state);
        // The thrown object's flight step in this frame: one game frame begun
        // on the ground counted (in the byte the paired object counted in). With a class the bounce ran first: its sound
        // (and no impact sound), class 0xFF, the kind's bounce script, the
        // speeds 0 but the drop's first gravity step.
        EXPECT_EQ(u8(FIRST + OBJ_COUNTER), counted + 1);
        const std::vector<unsigned> queued = sounds();
        if (r.object_class) {
            ASSERT_FALSE(queued.empty());
            EXPECT_EQ(queued[0], 169u);
            EXPECT_EQ(u8(FIRST + OBJ_CLASS), 0xFFu);
            EXPECT_EQ(mox_read32(FIRST + OBJ_ANIM), romset_synth::ENEMY_BOUNCE_SCRIPTS + 0x10 * r.state);
            EXPECT_EQ(s16(FIRST + OBJ_VEL_X), 0);
        }
        // Without a class the queue may be empty, but whatever is in it must be the bounce's
        // sound; the mode's impact sound would fail here.
        for (const unsigned code : queued) EXPECT_EQ(code, 169u);
    }
}

// The table's shake step, which the companion adds to its x: the new count,
// or 2 / 1 when its bit 1 is set.
TEST_F(PairedTest, TheShakeStepGivesTheShakeOffset) {
    // The columns are the timer before, the timer after and the offset in r0. A timer of 0 stays
    // at 0 and does not wrap. A count that drops to 4 gives 4 itself, while 2, 6 and 15, which
    // have bit 1 set, give 2, and 3 gives 1.
    const unsigned rows[][3] = {{0, 0, 0}, {1, 0, 0}, {3, 2, 1}, {5, 4, 4}, {7, 6, 2}, {16, 15, 2}, {4, 3, 1}};
    for (const auto &r : rows) {
        mox_write8(slot(40) + OBJ_SHAKE_TIMER, uint8_t(r[0]));
        fill_canaries();
        cpu.r[20] = slot(40);
        EXPECT_TRUE(call(sub_11AF3A).returned());
        EXPECT_EQ(u8(slot(40) + OBJ_SHAKE_TIMER), r[1]) << r[0];
        EXPECT_EQ(cpu.r[0], r[2]) << r[0];
    }
}

}  // namespace
