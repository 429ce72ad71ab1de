// The enemy during a player's screen-wide attack: held still with +219 set;
// otherwise its reaction, by character 0-3: only displayed (no phase yet,
// defeated, leaving or fallen out, leaving from a timer of 0, character 3)
// or not at all off screen; the catch, once (the table's routine called with
// the stack balanced, the enemy held with the table's sprites, request 32,
// or 33 for a lethal blow of character 0 or 2); shaken below timer 55,
// jittered until the sweep, knocked off once (characters 0 and 1) or
// recoloured (character 2); and the displays with their offsets. No pending
// request is served meanwhile.
#include <gtest/gtest.h>

#include "game/enemies/tests/enemy_fixture.h"
#include "game/fighters/tests/overlay_checks.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

// Runs one frame of the routine at sub_072880 on the fixture's enemy and judges it by what it
// leaves in memory: the enemy's fields, the sound ring, the overlay record, the probes' calls and
// the traced addresses. SetUp lays a baseline, a test changes the conditions it is about, run()
// loads the registers and calls, and the small readers fetch the results from live memory. Loops
// call SetUp again for each case, so that one case's reaction does not leak into the next.
// Expected positions and random longs are computed from the camera, slot and frame counter, so
// these must hold the values the call uses.
V60_EXTERN(sub_072880);

namespace {

using namespace enemies_test;
using guest_test::put8;

constexpr uint32_t CATCH = romset_synth::ENEMY_CATCH_ROUTINE;  // its probe (catch_probe.cpp)
constexpr uint32_t ZOOM_DISPLAY = 0x11C4AD;  // the depth-scaled zoom display
// The dx is the value for orientation 0; facing the other way (orientation 8) the check expects
// its negative, 6 becoming -6.
constexpr uint8_t CATCH_SPRITE = 50, CATCH_PART2 = 51, CATCH_DX = 6, CATCH_DY = 3;  // the table's first record
constexpr uint8_t KNOCK_SPRITE = 52, KNOCK_PART2 = 53, KNOCK_DY = 2;
// Signed, because the mirrored case negates it: -4 for character 0 and 4 for character 1, read
// back through an int8_t cast.
constexpr int8_t KNOCK_DX = -4;
// The mask keeps the low two bits of a random long, so the knock-off's sound is one of 0xB8 to
// 0xBB.
constexpr uint8_t OVERLAY_INDEX = 5, SOUND_MASK = 3;
// Differs from the catch's and the knock-off's sprites, so a display without a reaction shows as
// frame entry 16 * 33 = 528 past the table's start.
constexpr uint16_t SPRITE_BEFORE = 33;
// The two limits differ at their edge. An OBJ_PREV_X equal to X_LIMIT already counts as passed by
// the sweep, while a distance equal to DISTANCE_LIMIT is already too far: 127 is reached, 128 is
// not.
constexpr uint16_t X_LIMIT = 0x1100, DISTANCE_LIMIT = 0x80;

class ReactionTest : public EnemyTest {
  protected:
    void SetUp() override {
        // The fixture goes first, since the writes below adjust the state it lays.
        EnemyTest::SetUp();
        // Player 2's screen-wide attack in its first phase; the enemy on
        // screen, with a request pending that the reaction must leave.
        mox_write8(SCREEN_ATTACK_OWNER, 2);
        // Any test of a reaction needs a phase other than 0, as phase 0 leads to the plain
        // display. The timer of 10 is below 55, so a caught enemy shakes unless its test raises
        // the timer.
        mox_write8(SCREEN_ATTACK_PHASE, 1);
        mox_write16(SCREEN_ATTACK_TIMER, 10);
        // One byte of this halfword is the damage: the low one normally, the high one when bit 7
        // of the enemy's hit flags is set. Here the low byte gives 9, not enough to be lethal.
        mox_write16(SCREEN_ATTACK_PARAM, 0x1009);
        mox_write16(EFFECT_X_LIMIT, X_LIMIT);
        mox_write16(EFFECT_DISTANCE_LIMIT, DISTANCE_LIMIT);
        mox_write8(CURRENT_SLOT, 10);
        // With slot 10 this frame gives the random index 10 * 256 + 260 = 2820. Bits 0 and 1 of
        // the counter also matter, to the choice of display and to the jitter's direction.
        mox_write16(FRAME_COUNTER, 0x0104);
        // The on-screen bit is what lets the enemy react at all. The caught bit is left clear, so
        // a first run goes to the catch.
        mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | (1u << FLAG_SPAWNED) | (1u << FLAG_ON_SCREEN));
        mox_write16(ENEMY + OBJ_SPRITE_ID, SPRITE_BEFORE);
        // Starts at 8 so that character 0's catch, which turns the enemy to 0, can be told from
        // the others, which leave it.
        mox_write8(ENEMY + OBJ_ORIENT, 8);
        post_enemy(7, 0x12, 3, 4);
    }

    void character(uint8_t c) { mox_write8(SCREEN_ATTACK_CHARACTER, c); }
    // Already caught, its knock-off still pending.
    static void caught() {
        // The whole halfword is replaced, so the bits SetUp gave must be repeated. The caught bit
        // keeps the catch from running again, and the knock-off bit is what the knock-off clears
        // to happen once.
        mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | (1u << FLAG_SPAWNED) | (1u << FLAG_ON_SCREEN) | (1u << FLAG_CAUGHT) |
                                           (1u << FLAG_KNOCK_OFF));
        // The place where the catch leaves the animation pointer. The knock-off takes its sound
        // mask and overlay index from this record, which is why tests patch bytes there.
        mox_write32(ENEMY + OBJ_ANIM, REACTION_SECOND);
        // A leaving enemy is the one the sweep may knock off or recolour; tests of the other path
        // overwrite this with request 32.
        mox_write8(ENEMY + OBJ_ACTION_REQUEST, REQUEST_LEAVE);
    }

    // The registers are loaded anew before each call, so a test can run a further frame on the
    // state the last one left by calling this again.
    guest_test::call_result run() {
        enemy_registers();
        return call(sub_072880);
    }

    static uint8_t byte(uint32_t offset) { return mox_read8(ENEMY + offset); }
    static uint16_t half(uint32_t offset) { return mox_read16(ENEMY + offset); }
    // Displayed by sprite: the frame entry of its sprite id.
    static bool displayed_by_sprite() {
        // The sprite id is read at the time of the check, so this also holds after a reaction has
        // changed the sprite.
        return mox_read32(ENEMY + OBJ_FRAME_ENTRY) == SPRITE_FRAME_TABLE + 16 * half(OBJ_SPRITE_ID);
    }
    static int16_t screen_x() { return int16_t(half(OBJ_SCREEN_X)); }
    static int16_t screen_y() { return int16_t(half(OBJ_SCREEN_Y)); }
    // Where the registration puts the enemy at its present place.
    static int16_t place_x() { return int16_t(half(OBJ_X_INT) - mox_read16(CAMERA_X)); }
    // Height counts from 4096, so an enemy at that height is placed by its depth alone. The sum is
    // cut to 16 bits and taken as signed, as the stored screen position is.
    static int16_t place_y() {
        return int16_t(half(OBJ_DEPTH_INT) - mox_read16(CAMERA_Y) + half(OBJ_HEIGHT_INT) - 4096);
    }
    // Reads from entry 0 up to the write index, so the list is complete only while the ring began
    // empty and has not wrapped.
    static std::vector<uint8_t> queued() {
        std::vector<uint8_t> codes;
        for (uint32_t k = 0; k < mox_read8(kernel::SOUND_RING_WRITE); k++) codes.push_back(mox_read8(kernel::SOUND_RING_CODES + k));
        return codes;
    }
    // The random longs the reaction draws for this slot and frame.
    static uint32_t random_long(unsigned n) {
        // For slot 10 and frame 0x0111 this is 2560 + 273 = 2833. The mask applies before n is
        // added, so the second long follows the first directly even at the last index.
        const uint32_t index = (mox_read8(CURRENT_SLOT) * 256u + mox_read16(FRAME_COUNTER)) & 0x7FFF;
        return mox_read32(RANDOM_TABLE + 4 * index + 4 * n);
    }
    // The low five bits give a size of 0 to 31 and the top bit the sign: 0x80000007 gives -7.
    static int16_t shake(uint32_t random) { return int16_t((random & 31) * (random >> 31 ? -1 : 1)); }
};

TEST_F(ReactionTest, WithItsSwitchSetTheEnemyHoldsStill) {
    mox_write8(ENEMY + ENEMY_BEHAVIOUR_SWITCH, 1);
    mox_write8(ENEMY + OBJ_FRAME_TIMER, 3);
    // The trace has to be started before the run, since the ticked() checks read what it recorded.
    watch();
    EXPECT_TRUE(run().returned());
    // Back at the snapshot, its frame timer as it was (the animation step's
    // count-down offset), registered where it stands; the request waits.
    EXPECT_TRUE(ticked(0x072862));
    EXPECT_FALSE(ticked(0x0728C6));
    EXPECT_FALSE(ticked(0x11C43C));
    // The fixture's snapshot lies elsewhere than the enemy's present place, so this equality
    // proves that the position was restored.
    EXPECT_EQ(half(OBJ_X_INT), ENEMY_SAVED_X);
    EXPECT_EQ(half(OBJ_HEIGHT_INT), ENEMY_SAVED_HEIGHT);
    EXPECT_EQ(byte(OBJ_FRAME_TIMER), 3);
    EXPECT_EQ(screen_x(), place_x());
    EXPECT_EQ(byte(OBJ_ACTION_REQUEST), 7);
    EXPECT_TRUE(enemy_probe_calls.empty());
}

TEST_F(ReactionTest, SomeEnemiesAreOnlyDisplayed) {
    struct only_case {
        const char *name;
        uint8_t character, phase, state, request;
        uint16_t timer;
        uint8_t leave_mark, leave_mark_after;
        bool moves;  // restored and animated first
    };
    // The rows with moves set are the ones picked by the enemy's state. A posted leave adds bit 6
    // to the leave mark and keeps the other bits, 0x02 becoming 0x42; a mark that has it already
    // stays 0x40.
    const only_case cases[] = {
        {"no phase, character 0", 0, 0, 0, 7, 10, 0, 0, false},
        {"no phase, character 1", 1, 0, 0, 7, 10, 0, 0, false},
        {"no phase, character 2", 2, 0, 0, 7, 10, 0, 0, false},
        {"defeated", 1, 1, STATE_DEFEATED, 7, 10, 0, 0, true},
        {"leaving", 0, 1, STATE_LEAVING, 7, 10, 0, 0, true},
        {"fallen out", 2, 1, STATE_FALLEN_OUT, 7, 10, 0, 0, true},
        {"leave posted at timer 0", 0, 1, 0, REQUEST_LEAVE, 0, 0x02, 0x42, false},
        {"leave posted, shown before", 2, 1, 0, REQUEST_LEAVE, 30, 0x40, 0x40, false},
        {"character 3", 3, 1, 0, 7, 10, 0, 0, false},
    };
    for (const only_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        character(c.character);
        mox_write8(SCREEN_ATTACK_PHASE, c.phase);
        mox_write16(SCREEN_ATTACK_TIMER, c.timer);
        mox_write8(ENEMY + OBJ_STATE, c.state);
        mox_write8(ENEMY + OBJ_ACTION_REQUEST, c.request);
        mox_write8(ENEMY + ENEMY_LEAVE_MARK, c.leave_mark);
        mox_write8(ENEMY + OBJ_FRAME_TIMER, 3);
        EXPECT_TRUE(run().returned());
        EXPECT_TRUE(displayed_by_sprite());
        EXPECT_EQ(screen_x(), place_x());
        EXPECT_EQ(byte(OBJ_ACTION_REQUEST), c.request);
        EXPECT_EQ(byte(ENEMY_LEAVE_MARK), c.leave_mark_after);
        // This is what tells the two ways of display apart, as the frame timer ends at 3 in both.
        EXPECT_EQ(half(OBJ_X_INT), c.moves ? ENEMY_SAVED_X : ENEMY_X);
        EXPECT_EQ(byte(OBJ_FRAME_TIMER), 3);  // one added, one counted down, or untouched
        EXPECT_TRUE(enemy_probe_calls.empty());
    }
}

TEST_F(ReactionTest, InAFlatSectionTheZoomKindIsDisplayedZoomed) {
    mox_write8(SCREEN_ATTACK_PHASE, 0);
    mox_write8(ENEMY + OBJ_DRAW_KIND, ZOOM_DRAW_KIND);
    watch();
    EXPECT_TRUE(run().returned());
    // entered() filters the trace to the listed addresses, so the result also shows that 0x13304F
    // was not reached.
    EXPECT_EQ(entered({ZOOM_DISPLAY, 0x13304F}), (std::vector<uint32_t>{ZOOM_DISPLAY}));
    EXPECT_EQ(mox_read32(ENEMY + OBJ_FRAME_ENTRY), 0u);
    // Elsewhere by its sprite.
    SetUp();
    mox_write8(SCREEN_ATTACK_PHASE, 0);
    // The same kind and phase with only the section changed, which shows that the zoom needs both
    // the kind and the flat section.
    mox_write8(SECTION_STATE, 2);
    mox_write8(ENEMY + OBJ_DRAW_KIND, ZOOM_DRAW_KIND);
    EXPECT_TRUE(run().returned());
    EXPECT_TRUE(enemy_probe_calls.empty());
    EXPECT_TRUE(displayed_by_sprite());
}

TEST_F(ReactionTest, AnEnemyOffScreenIsNeitherCaughtNorDisplayed) {
    for (uint8_t c = 0; c < 4; c++) {
        SCOPED_TRACE(int(c));
        SetUp();
        character(c);
        mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | (1u << FLAG_SPAWNED));
        EXPECT_TRUE(run().returned());
        // Stronger than checking single fields: the pending request, the position and the frame
        // timer must all be untouched, for character 3 as well.
        EXPECT_TRUE(ram_changes().empty());
        EXPECT_TRUE(enemy_probe_calls.empty());
    }
}

TEST_F(ReactionTest, TheCatchCallsTheTablesRoutineOnceAndHoldsTheEnemy) {
    // Character 3 is left out because its enemy is displayed without being caught.
    for (uint8_t c = 0; c < 3; c++) {
        SCOPED_TRACE(int(c));
        SetUp();
        character(c);
        EXPECT_TRUE(run().returned());
        // An assertion that ends the test, because the probe's record is indexed just below.
        ASSERT_EQ(enemy_probe_addresses(), (std::vector<uint32_t>{CATCH}));
        // Called with r10 past its long pushed: the executor's return, r10
        // and the call's return on the stack.
        const enemy_probe_call &p = enemy_probe_calls[0];
        // Three longs of 4 bytes each make the 12. A different depth would mean that the call was
        // not balanced.
        EXPECT_EQ(p.r31, guest_test::MAIN_STACK_TOP - 12);
        // The table's first long is the routine's address, so r10 points at the record after it.
        EXPECT_EQ(p.r[10], REACTION_TABLE + 4);

        const uint16_t flags = half(OBJ_FLAGS);
        // The mask 0x4260 picks bits 14, 9, 6 and 5 together, so one comparison covers those set
        // and the one cleared.
        EXPECT_EQ(flags & 0x4260, 0x4020u | (c == 0 ? 0x40u : 0u));  // bits 5, 14 (6 for 0); 9 cleared
        EXPECT_EQ(flags & 0x0080, 0u);
        EXPECT_EQ(byte(OBJ_ORIENT), c == 0 ? 0 : 8);
        // One long read covers four neighbouring bytes: the lowest is 0 and the three above it are
        // 0xFF.
        EXPECT_EQ(mox_read32(ENEMY + OBJ_DAMAGE_LEVEL), 0xFFFFFF00u);
        EXPECT_EQ(byte(OBJ_FRAME_INDEX), 0);
        EXPECT_EQ(byte(OBJ_ACTION), 0);
        EXPECT_EQ(byte(OBJ_CLASS), CLASS_NONE);
        EXPECT_EQ(half(OBJ_PART3_SPRITE), 0);
        EXPECT_EQ(byte(OBJ_CONTACT), 0);
        EXPECT_EQ(byte(OBJ_FRAME_TIMER), 1);
        EXPECT_EQ(byte(OBJ_OTHER_SLOT), 2);  // player 2's object
        EXPECT_EQ(half(OBJ_SPRITE_ID), CATCH_SPRITE);
        EXPECT_EQ(mox_read32(ENEMY + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * CATCH_SPRITE);
        EXPECT_EQ(half(OBJ_PART2_SPRITE), CATCH_PART2);
        EXPECT_EQ(int8_t(byte(OBJ_PART2_DX)), c == 0 ? CATCH_DX : -CATCH_DX);  // mirrored facing left
        EXPECT_EQ(byte(OBJ_PART2_DY), CATCH_DY);
        // The damage of 9 does not use up the vitality, so the request is 32 and not the leave.
        EXPECT_EQ(byte(OBJ_ACTION_REQUEST), REQUEST_DOWN_OR_KNOCKED_OFF);
        EXPECT_EQ(byte(OBJ_DAMAGE), 0x09);
        EXPECT_EQ(mox_read32(ENEMY + OBJ_ANIM), REACTION_SECOND);
        if (c != 2) {
            // The present x is kept here because the sweep is later compared with this field, not
            // with the moving position.
            EXPECT_EQ(half(OBJ_PREV_X), ENEMY_X);
            // Two halfwords in one read: the x speed 0xFE00 (-512) in the low half and its target
            // 0xF000 (-4096) in the high half.
            EXPECT_EQ(mox_read32(ENEMY + OBJ_VEL_X), 0xF000FE00u);
            EXPECT_EQ(half(OBJ_ACCEL_X), CATCH_ACCEL_X);
            EXPECT_EQ(half(OBJ_VEL_HEIGHT), CATCH_VEL_HEIGHT);
        } else {
            EXPECT_EQ(half(OBJ_PREV_X), ENEMY_SAVED_X);  // restored, not set
            EXPECT_EQ(mox_read32(ENEMY + OBJ_VEL_X), 0u);
        }
        // Once: the next run finds it caught.
        enemy_probe_calls.clear();
        // SetUp is deliberately not called in between, so this run meets the flags the first one
        // set.
        EXPECT_TRUE(run().returned());
        EXPECT_TRUE(enemy_probe_calls.empty());
        EXPECT_EQ(byte(OBJ_ACTION_REQUEST), REQUEST_DOWN_OR_KNOCKED_OFF);
    }
}

TEST_F(ReactionTest, ALethalBlowOfCharacter0Or2PostsTheLeave) {
    struct lethal_case {
        const char *name;
        uint8_t character;
        uint16_t param;
        uint8_t hit_flags;
        // Read as a byte or as a halfword according to bit 7 of the hit flags, the same bit that
        // picks the damage byte.
        uint16_t vitality;
        uint8_t overlay;
        uint8_t request, damage, mark;
    };
    // A blow is lethal when the damage reaches the vitality: 40 on 40 is, 39 on 40 is not. The row
    // with 288 guards the width, since its low byte alone is 32 and 255 would then pass as lethal.
    // For character 2 the overlay index must also be below 16, and its leave mark becomes 2.
    const lethal_case cases[] = {
        {"character 0, damage 40 on 40", 0, 0x0128, HIT_FLAGS_START, 40, OVERLAY_INDEX, 33, 40, 0},
        {"character 2, damage 41 on 40", 2, 0x0129, HIT_FLAGS_START, 40, OVERLAY_INDEX, 33, 41, 2},
        {"character 1, damage 200 on 40", 1, 0x01C8, HIT_FLAGS_START, 40, OVERLAY_INDEX, 32, 200, 0},
        {"character 0, damage 39 on 40", 0, 0x0127, HIT_FLAGS_START, 40, OVERLAY_INDEX, 32, 39, 0},
        {"character 2, overlay 16", 2, 0x0128, HIT_FLAGS_START, 40, 16, 32, 40, 0},
        {"character 2, overlay 15", 2, 0x0128, HIT_FLAGS_START, 40, 15, 33, 40, 2},
        {"halfword vitality 240, damage 250", 0, 0xFA01, 0x80 | HIT_FLAGS_START, 240, OVERLAY_INDEX, 33, 250, 0},
        {"halfword vitality 288, damage 255", 2, 0xFF01, 0x80 | HIT_FLAGS_START, 288, OVERLAY_INDEX, 32, 255, 0},
    };
    for (const lethal_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        character(c.character);
        mox_write16(SCREEN_ATTACK_PARAM, c.param);
        mox_write8(ENEMY + OBJ_HIT_FLAGS, c.hit_flags);
        mox_write16(ENEMY + OBJ_VITALITY, c.vitality);
        put8(REACTION_SECOND + REACTION_OVERLAY, c.overlay);
        EXPECT_TRUE(run().returned());
        EXPECT_EQ(byte(OBJ_ACTION_REQUEST), c.request);
        // The damage is stored whether or not the blow is lethal.
        EXPECT_EQ(byte(OBJ_DAMAGE), c.damage);
        EXPECT_EQ(byte(ENEMY_LEAVE_MARK), c.mark);
    }
}

TEST_F(ReactionTest, BelowTimer55TheCaughtEnemyShakesByTheRandomLongs) {
    for (uint8_t c = 0; c < 2; c++) {
        SCOPED_TRACE(int(c));
        SetUp();
        character(c);
        caught();
        // Must be written before the expected shake is computed, since random_long() reads the
        // counter the routine will read.
        mox_write16(FRAME_COUNTER, 0x0111);
        const int16_t dx = shake(random_long(0)), dy = shake(random_long(1));
        EXPECT_TRUE(run().returned());
        EXPECT_EQ(screen_x(), int16_t(place_x() + dx));
        EXPECT_EQ(screen_y(), int16_t(place_y() + dy));
        EXPECT_EQ(half(OBJ_X_INT), ENEMY_X);  // not moved, not restored
        EXPECT_EQ(byte(OBJ_ACTION_REQUEST), REQUEST_LEAVE);
    }
    // Past the screen's left edge by 64 it is carried off: not displayed.
    SetUp();
    character(1);
    caught();
    // Gives a screen x of exactly -64, so the edge itself already counts as carried off.
    mox_write16(ENEMY + OBJ_X_INT, ENEMY_CAMERA_X - 64);
    EXPECT_TRUE(run().returned());
    EXPECT_TRUE(ram_changes().empty());
}

TEST_F(ReactionTest, UntilTheSweepPassesItTheEnemyJitters) {
    // The two frames differ in bit 1 alone, which turns the offset from +JITTER to -JITTER.
    for (const uint16_t frame : {0x0100, 0x0102}) {
        for (const bool leaving : {true, false}) {
            SCOPED_TRACE(testing::Message() << "frame " << frame << (leaving ? " leaving" : " request 32"));
            SetUp();
            character(0);
            caught();
            mox_write16(FRAME_COUNTER, frame);
            // The first timer value that no longer shakes; 54 would still take the random offsets.
            mox_write16(SCREEN_ATTACK_TIMER, 55);
            // Past the sweep only while leaving, before it in any case.
            mox_write16(ENEMY + OBJ_PREV_X, leaving ? X_LIMIT - 1 : X_LIMIT + 5);
            if (!leaving) mox_write8(ENEMY + OBJ_ACTION_REQUEST, REQUEST_DOWN_OR_KNOCKED_OFF);
            EXPECT_TRUE(run().returned());
            EXPECT_EQ(screen_x(), int16_t(place_x() + (frame & 2 ? -JITTER : JITTER)));
            EXPECT_EQ(screen_y(), place_y());
            EXPECT_TRUE(enemy_probe_calls.empty());
            EXPECT_TRUE(queued().empty());
        }
    }
}

TEST_F(ReactionTest, PastTheSweepALeavingEnemyIsKnockedOffOnce) {
    for (uint8_t c = 0; c < 2; c++) {
        SCOPED_TRACE(int(c));
        SetUp();
        character(c);
        caught();
        mox_write16(SCREEN_ATTACK_TIMER, 60);
        // Exactly the limit, one more than the case that still jitters.
        mox_write16(ENEMY + OBJ_PREV_X, X_LIMIT);
        mox_write16(ENEMY + OBJ_VEL_X, 0xFE00);
        mox_write16(ENEMY + OBJ_TARGET_VEL_X, 0xF000);
        mox_write16(ENEMY + OBJ_ACCEL_X, CATCH_ACCEL_X);
        mox_write8(ENEMY + OBJ_ORIENT, c == 0 ? 0 : 8);
        // Taken before the run. The same random long that gives the first shake offset picks the
        // sound here.
        const uint32_t random = random_long(0);
        EXPECT_TRUE(run().returned());
        EXPECT_NE(mox_read32(EFFECT_OBJECT) & (1u << EFFECT_KNOCKED_OFF), 0u);
        // Clearing this bit is what makes the knock-off happen once; the second run below relies
        // on it.
        EXPECT_EQ(half(OBJ_FLAGS) & (1u << FLAG_KNOCK_OFF), 0u);
        EXPECT_EQ(byte(OBJ_FRAME_INDEX), 1);
        EXPECT_EQ(half(OBJ_SPRITE_ID), KNOCK_SPRITE);
        EXPECT_EQ(mox_read32(ENEMY + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * KNOCK_SPRITE);
        EXPECT_EQ(half(OBJ_PART2_SPRITE), KNOCK_PART2);
        EXPECT_EQ(int8_t(byte(OBJ_PART2_DX)), c == 0 ? KNOCK_DX : -KNOCK_DX);
        EXPECT_EQ(byte(OBJ_PART2_DY), KNOCK_DY);
        // A sound by the mask, the overlay with the record's index, state 49.
        EXPECT_EQ(queued(), (std::vector<uint8_t>{uint8_t(0xB8 + (random & SOUND_MASK))}));
        EXPECT_TRUE(fighters_test::overlay_from_entry(ENEMY, OVERLAY_INDEX));
        EXPECT_EQ(int8_t(byte(OBJ_STATE)), int8_t(STATE_KNOCKED_OFF));
        // Moved: x speed toward its target, x and height by their speeds.
        EXPECT_EQ(half(OBJ_VEL_X), uint16_t(0xFE00 - CATCH_ACCEL_X));
        // The speeds are in 256ths of a pixel. The old -512 would move x by exactly -2, so -3
        // shows that the speed was changed before the position.
        EXPECT_EQ(half(OBJ_X_INT), uint16_t(ENEMY_X - 3));
        EXPECT_EQ(screen_x(), place_x());
        // Once: no second sound nor overlay.
        const uint32_t overlay = fighters_test::overlay_record(ENEMY);
        // Without a record the writes below would go to low addresses, so the test stops here.
        ASSERT_NE(overlay, 0u);
        mox_write16(overlay + OBJ_FLAGS, 0);  // free again, so that a second one would show
        mox_write32(overlay + OBJ_HANDLER, 0);
        EXPECT_TRUE(run().returned());
        // The ring was not emptied between the runs, so a count of 1 covers both.
        EXPECT_EQ(queued().size(), 1u);
        EXPECT_EQ(fighters_test::overlay_record(ENEMY), 0u);
    }
}

TEST_F(ReactionTest, AMaskWithBit7QueuesNoSoundAndTheFrozenEffectStopsEverything) {
    character(1);
    caught();
    mox_write16(SCREEN_ATTACK_TIMER, 60);
    mox_write16(ENEMY + OBJ_PREV_X, X_LIMIT);
    // The low bits still hold the mask 3, so it is bit 7 alone that silences the knock-off.
    put8(REACTION_SECOND + 6, 0x83);
    // Writes the whole long, which leaves the knocked-off bit clear for the run to set.
    mox_write32(EFFECT_OBJECT, 1u << EFFECT_FROZEN);
    EXPECT_TRUE(run().returned());
    EXPECT_TRUE(queued().empty());
    EXPECT_NE(fighters_test::overlay_record(ENEMY), 0u);
    // Frozen: neither moved nor displayed.
    EXPECT_EQ(half(OBJ_X_INT), ENEMY_X);
    // Still 0, so the registration that writes the screen position did not run.
    EXPECT_EQ(half(OBJ_SCREEN_X), 0);
    EXPECT_EQ(mox_read32(EFFECT_OBJECT), (1u << EFFECT_FROZEN) | (1u << EFFECT_KNOCKED_OFF));
}

TEST_F(ReactionTest, Character2sSweepRecoloursALeavingEnemy) {
    // The second value is the special index, for which the palette of the enemy's second part
    // changes too.
    for (const uint8_t overlay : {OVERLAY_INDEX, RECOLOUR_OVERLAY}) {
        SCOPED_TRACE(int(overlay));
        SetUp();
        character(2);
        caught();
        mox_write16(SCREEN_ATTACK_TIMER, 55);
        // camera_x + 160 within the limit of the enemy's snapshot.
        mox_write16(CAMERA_X, uint16_t(ENEMY_SAVED_X - 160 + DISTANCE_LIMIT - 1));
        put8(REACTION_SECOND + REACTION_OVERLAY, overlay);
        // Two entries, so that one step from the start ends at frame index 1.
        lay_script(KNOCK_OFF_ANIMS + KNOCK_OFF_ANIM_SIZE * RECOLOUR_OVERLAY, {{6, 0, 0, 56}, {6, 0, 0, 57}});
        mox_write16(ENEMY + OBJ_PALETTE_ID, EDGE_PALETTE);
        // Filled with a value other than 0, and so are the two below, so that the zeros checked
        // later prove the speeds were cleared.
        mox_write32(ENEMY + OBJ_VEL_X, 0x12345678);
        mox_write32(ENEMY + OBJ_VEL_DEPTH, 0x12345678);
        mox_write32(ENEMY + OBJ_VEL_HEIGHT, 0x12345678);
        EXPECT_TRUE(run().returned());
        EXPECT_NE(mox_read32(EFFECT_OBJECT) & (1u << EFFECT_KNOCKED_OFF), 0u);
        EXPECT_EQ(byte(ENEMY_LEAVE_MARK), 0x80);
        EXPECT_EQ(queued(), (std::vector<uint8_t>{KNOCK_OFF_SOUND}));
        EXPECT_EQ(half(OBJ_PALETTE_ID), KNOCK_OFF_PALETTE);
        EXPECT_EQ(half(OBJ_PART2_PALETTE_ID), overlay == RECOLOUR_OVERLAY ? KNOCK_OFF_PALETTE : EDGE_PALETTE);
        // The overlay index selects the animation as well, at a fixed size for each index.
        EXPECT_EQ(mox_read32(ENEMY + OBJ_ANIM), KNOCK_OFF_ANIMS + KNOCK_OFF_ANIM_SIZE * overlay);
        EXPECT_EQ(mox_read32(ENEMY + OBJ_VEL_X), 0u);
        EXPECT_EQ(mox_read32(ENEMY + OBJ_VEL_DEPTH), 0u);
        EXPECT_EQ(mox_read32(ENEMY + OBJ_VEL_HEIGHT), 0u);
        // The new animation stepped from its start.
        EXPECT_EQ(byte(OBJ_FRAME_INDEX), 1);
        EXPECT_EQ(half(OBJ_X_INT), ENEMY_SAVED_X);
        EXPECT_EQ(screen_x(), place_x());
    }
    // Outside the distance, or not leaving: only restored and displayed.
    for (const bool far : {true, false}) {
        SCOPED_TRACE(far ? "far" : "request 32");
        SetUp();
        character(2);
        caught();
        mox_write16(SCREEN_ATTACK_TIMER, 55);
        // The far case has camera_x + 160 exactly 128 from the snapshot, one past the last
        // distance reached. The other case is at distance 0, so only its request keeps it from
        // being recoloured.
        mox_write16(CAMERA_X, uint16_t(ENEMY_SAVED_X - 160 + (far ? DISTANCE_LIMIT : 0)));
        if (!far) mox_write8(ENEMY + OBJ_ACTION_REQUEST, REQUEST_DOWN_OR_KNOCKED_OFF);
        EXPECT_TRUE(run().returned());
        EXPECT_TRUE(queued().empty());
        EXPECT_EQ(half(OBJ_PALETTE_ID), EDGE_PALETTE);
        // Still pending, so a later frame can recolour the enemy once the conditions are met.
        EXPECT_NE(half(OBJ_FLAGS) & (1u << FLAG_KNOCK_OFF), 0u);
        EXPECT_EQ(half(OBJ_X_INT), ENEMY_SAVED_X);
    }
}

// The displays: by the character's way, the section, the zoom kind, the
// phase and the frame.
struct display_case {
    const char *name;
    uint8_t character, section, draw_kind, phase;
    uint16_t frame;
    // Bit 0 of the register as the routine is entered; for character 2's zoom kind it takes the
    // part that the frame's bit 0 plays elsewhere.
    uint32_t r4;
    uint32_t routine;  // the registration that ran
};

TEST_F(ReactionTest, TheDisplaysChooseTheirRegistration) {
    // For character 0 the fixed depth needs phase 2 and an even frame. For character 2 an even
    // frame is enough for the plain kind, even in phase 1. Its zoom kind needs phase 2 and an even
    // r4: frame 0x0101 with r4 0x10 gets the fixed depth, frame 0x0100 with r4 0x11 does not.
    const display_case cases[] = {
        {"0: plain", 0, 2, 0, 1, 0x0100, 0, 0x133065},
        {"0: fixed depth on an even frame", 0, 2, 0, 2, 0x0100, 0, 0x132EE9},
        {"0: plain on an odd frame", 0, 2, 0, 2, 0x0101, 0, 0x133065},
        {"0: zoom kind", 0, FLAT_SECTION, 1, 1, 0x0100, 0, ZOOM_DISPLAY},
        {"0: zoom kind at the fixed depth", 0, FLAT_SECTION, 1, 2, 0x0100, 0, 0x13309B},
        {"2: plain", 2, 2, 0, 1, 0x0101, 0, 0x133065},
        {"2: fixed depth on an even frame", 2, 2, 0, 1, 0x0100, 0, 0x132EE9},
        {"2: flat section, plain kind", 2, FLAT_SECTION, 0, 3, 0x0102, 0, 0x132EE9},
        {"2: zoom kind", 2, FLAT_SECTION, 1, 1, 0x0100, 0, ZOOM_DISPLAY},
        {"2: zoom kind at the fixed depth (r4 even)", 2, FLAT_SECTION, 1, 2, 0x0101, 0x10, 0x13309B},
        {"2: zoom kind, r4 odd", 2, FLAT_SECTION, 1, 2, 0x0100, 0x11, ZOOM_DISPLAY},
    };
    for (const display_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        character(c.character);
        caught();
        // Request 32 keeps the sweep from knocking off or recolouring the enemy, so what runs is
        // the display alone.
        mox_write8(ENEMY + OBJ_ACTION_REQUEST, REQUEST_DOWN_OR_KNOCKED_OFF);
        mox_write16(SCREEN_ATTACK_TIMER, 55);
        mox_write16(ENEMY + OBJ_PREV_X, X_LIMIT - 1);
        mox_write8(SECTION_STATE, c.section);
        mox_write8(ENEMY + OBJ_DRAW_KIND, c.draw_kind);
        mox_write8(SCREEN_ATTACK_PHASE, c.phase);
        mox_write16(FRAME_COUNTER, c.frame);
        enemy_registers();
        // Set after enemy_registers(), which would otherwise have the last word on the registers.
        // This is why run() is not used here.
        cpu.r[4] = c.r4;
        // Names the address at which the registers are captured for the check at the end.
        watch(0x13309B);
        EXPECT_TRUE(call(sub_072880).returned());
        // The first registration entered (the others may run inside it).
        const std::vector<uint32_t> ran = entered({ZOOM_DISPLAY, 0x133065, 0x132EE9, 0x13309B});
        ASSERT_FALSE(ran.empty());
        // Only the first entry is compared, because one registration may pass through another.
        EXPECT_EQ(ran.front(), c.routine);
        if (c.routine == 0x13309B) {
            // Called with the screen position and the depth key 764.
            ASSERT_TRUE(stopped());
            EXPECT_EQ(at_stop_registers()[1], FIXED_DEPTH_KEY);
        }
    }
}

}  // namespace
