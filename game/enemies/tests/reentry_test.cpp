// Request 18, the re-entry: the entry steps, the choice between waiting
// and re-entering by spot bit, kind, camera and players, the wait's sound
// frames, the stand re-entry running the state handler twice, the lying
// re-entry, the kind-9 drop from above and from below, held, hittable once
// and landing in the step-up jump, and enemy_count never wrapping below 0.
// The enemy is the fixture's (slot 10, registered, enemy_count 1); the
// request is posted as other objects post it, or its routine run as one
// further run would.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/tests/enemy_fixture.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_072880);
V60_EXTERN(sub_073FB8);

namespace {

using namespace enemies_test;
namespace synth = romset_synth;

constexpr uint32_t LYING_START = 0x073E7D;
constexpr uint32_t STAND_HANDLER = 0x072AD0;
constexpr uint8_t HIT_SOUND = 0xB7, SPOT = 5;

uint32_t entry_script(unsigned kind) { return synth::ENEMY_ENTRY_SCRIPTS + 0x20 * kind; }

class ReentryTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        mox_write8(CURRENT_SLOT, 10);
        mox_write16(ENEMY + OBJ_FLAGS, 0x8000 | (1u << FLAG_SPAWNED) | (1u << FLAG_ON_SCREEN) | (1u << FLAG_KEEP));
        mox_write8(ENEMY + OBJ_HIT_SOUND, HIT_SOUND);
        mox_write8(ENEMY + OBJ_CLASS, 0x33);
        mox_write8(ENEMY + ENEMY_SPOT_BIT, SPOT);
        mox_write8(PLAYER_SLOT_COUNT, 4);
        // Every player left of the enemy, the camera short of its x.
        for (unsigned i = 0; i < 4; i++) mox_write16(player_object(i) + OBJ_X_INT, uint16_t(ENEMY_X - 1 - i));
        mox_write16(ENEMY + ENEMY_REENTRY_X, uint16_t(ENEMY_CAMERA_X + 1));
    }
    void kind(uint8_t k) { mox_write8(ENEMY + ENEMY_KIND, k); }
    // One run of request 18's routine (as its slot enters it).
    guest_test::call_result request() {
        handler_registers();
        return call(sub_073FB8);
    }
    // A frame of the enemy with request 18 posted.
    guest_test::call_result posted() {
        post_enemy(REQUEST_REENTER);
        enemy_registers();
        return call(sub_072880);
    }
    static uint8_t byte(uint32_t offset) { return mox_read8(ENEMY + offset); }
    static uint16_t half(uint32_t offset) { return mox_read16(ENEMY + offset); }
    static std::vector<uint8_t> sounds() {
        std::vector<uint8_t> codes;
        for (uint32_t k = 0; k < mox_read8(kernel::SOUND_RING_WRITE); k++) codes.push_back(mox_read8(kernel::SOUND_RING_CODES + k));
        return codes;
    }
    // Re-entered: counted back, the per-frame routine its handler, flags
    // bit 4 cleared, the stage's re-entry bit set.
    void expect_reentered(uint8_t count_before) {
        EXPECT_EQ(mox_read8(ENEMY_COUNT), count_before);
        EXPECT_EQ(mox_read32(ENEMY + OBJ_HANDLER), ENEMY_UPDATE);
        EXPECT_EQ(half(OBJ_FLAGS) & (1u << FLAG_KEEP), 0u);
        EXPECT_NE(mox_read8(STAGE_EVENT_FLAGS) & (1u << STAGE_REENTERED), 0);
    }
    // Waiting: counted out, the entry script, state 0, nothing re-entered.
    void expect_waiting(uint8_t k, uint8_t count_before) {
        EXPECT_EQ(mox_read8(ENEMY_COUNT), count_before - 1);
        EXPECT_EQ(mox_read32(ENEMY + OBJ_ANIM), entry_script(k));
        EXPECT_EQ(byte(OBJ_STATE), STATE_STAND);
        EXPECT_EQ(byte(OBJ_CLASS), 0);
        EXPECT_NE(half(OBJ_FLAGS) & (1u << FLAG_KEEP), 0u);
        EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS) & (1u << STAGE_REENTERED), 0);
    }
};

TEST_F(ReentryTest, KindsUpTo5ReEnterOnceTheCameraOrAnActivePlayerIsAtTheirXElseWait) {
    struct choice_row {
        const char *name;
        uint8_t kind;
        bool camera_there;  // camera_x = +86, else one short
        int player;         // the player object at the enemy's x (-1: none)
        bool active;
        uint8_t slot_count;
        bool reenters;
    };
    const choice_row rows[] = {
        {"camera short, players left", 2, false, -1, true, 4, false},
        {"camera at +86", 3, true, -1, true, 4, true},
        {"player 3 at its x", 0, false, 2, true, 4, true},
        {"player 3 inactive", 4, false, 2, false, 4, false},
        {"player 3 beyond the slot count", 1, false, 2, true, 2, false},
        {"player 1 at its x, kind 5", 5, false, 0, true, 1, true},
        {"kind 6 with the camera there", 6, true, 0, true, 4, false},
        {"kind 8 with a player there", 8, false, 1, true, 4, false},
    };
    for (const choice_row &c : rows) {
        SCOPED_TRACE(c.name);
        SetUp();
        kind(c.kind);
        mox_write8(PLAYER_SLOT_COUNT, c.slot_count);
        if (c.camera_there) mox_write16(ENEMY + ENEMY_REENTRY_X, ENEMY_CAMERA_X);
        if (c.player >= 0) {
            mox_write16(player_object(unsigned(c.player)) + OBJ_X_INT, ENEMY_X);
            if (!c.active) mox_write16(player_object(unsigned(c.player)) + OBJ_FLAGS, 0x7FFF);
        }
        if (c.reenters && c.kind >= KIND_STAND_FIRST) {
            posted();  // the stand re-entry (below)
            expect_reentered(1);
            continue;
        }
        if (c.reenters) {
            watch(LYING_START);
            request();
            expect_reentered(1);
            EXPECT_TRUE(stopped());
            EXPECT_EQ(byte(OBJ_STATE), STATE_DOWN);
            continue;
        }
        const auto run = request();
        EXPECT_TRUE(run.returned());
        expect_waiting(c.kind, 1);
        EXPECT_TRUE(enemy_probe_addresses().empty());
        EXPECT_EQ(mox_read32(SPOT_BITS), 0u);
    }
}

TEST_F(ReentryTest, ASetSpotBitReEntersAtOnceAndTheReEntrySetsItUnlessTheByteIs0) {
    // Kind 7 would wait for ever: its spot bit lets it in; a bit of another
    // spot does not.
    for (const uint32_t bits : {1u << SPOT, (1u << SPOT) | 0x80000000u, 1u << 4}) {
        SCOPED_TRACE(bits);
        SetUp();
        kind(7);
        mox_write32(SPOT_BITS, bits);
        request();
        if (bits & (1u << SPOT)) {
            expect_reentered(1);
        } else {
            expect_waiting(7, 1);
        }
        EXPECT_EQ(mox_read32(SPOT_BITS), bits);
    }
    // A re-entry by the camera sets bit +111 (mod 32: 37 is bit 5) ...
    for (const uint8_t spot : {uint8_t(SPOT), uint8_t(37)}) {
        SetUp();
        kind(1);
        mox_write8(ENEMY + ENEMY_SPOT_BIT, spot);
        mox_write16(ENEMY + ENEMY_REENTRY_X, ENEMY_CAMERA_X);
        request();
        EXPECT_EQ(mox_read32(SPOT_BITS), 1u << SPOT) << int(spot);
    }
    // ... but +111 = 0 sets none, and tests bit 0.
    SetUp();
    kind(1);
    mox_write8(ENEMY + ENEMY_SPOT_BIT, 0);
    mox_write16(ENEMY + ENEMY_REENTRY_X, ENEMY_CAMERA_X);
    request();
    EXPECT_EQ(mox_read32(SPOT_BITS), 0u);
    SetUp();
    kind(6);
    mox_write8(ENEMY + ENEMY_SPOT_BIT, 0);
    mox_write32(SPOT_BITS, 1);
    request();
    expect_reentered(1);
    EXPECT_EQ(mox_read32(SPOT_BITS), 1u);
}

TEST_F(ReentryTest, LyingKindsTakeTheScriptInFrontOfTheirEntryScriptWithClassFE) {
    for (const uint8_t k : {uint8_t(0), uint8_t(1), uint8_t(6), uint8_t(7), uint8_t(8)}) {
        SCOPED_TRACE(int(k));
        SetUp();
        kind(k);
        mox_write32(SPOT_BITS, 1u << SPOT);
        mox_write8(ENEMY + OBJ_FRAME_INDEX, 2);
        mox_write8(ENEMY + OBJ_ACTION_REQUEST, 18);
        watch(LYING_START);
        request();
        expect_reentered(1);
        // At the lying-state entry: r10 the lying script, class 0xFE, frame
        // 0 with timer 1, no request, still state 0 in the entry script.
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_registers()[10], synth::ENEMY_LYING_SCRIPTS + 0x14 * k);
        EXPECT_EQ(at_stop_registers()[20], ENEMY);
        EXPECT_EQ(at_stop_value(ENEMY + OBJ_CLASS, 1), CLASS_LYING);
        EXPECT_EQ(at_stop_value(ENEMY + OBJ_FRAME_INDEX, 1), 0u);
        EXPECT_EQ(at_stop_value(ENEMY + OBJ_FRAME_TIMER, 1), 1u);
        EXPECT_EQ(at_stop_value(ENEMY + OBJ_ACTION_REQUEST, 1), 0u);
        EXPECT_EQ(at_stop_value(ENEMY + OBJ_STATE, 1), STATE_STAND);
        EXPECT_EQ(at_stop_value(ENEMY + OBJ_ANIM, 4), entry_script(k));
        // The entry: that script, state 3, the frame end.
        EXPECT_EQ(mox_read32(ENEMY + OBJ_ANIM), synth::ENEMY_LYING_SCRIPTS + 0x14 * k);
        EXPECT_EQ(byte(OBJ_STATE), STATE_DOWN);
    }
}

TEST_F(ReentryTest, StandingKindsRunThePerFrameRoutineOnSoTheStandRunsTwiceBalanced) {
    for (const uint8_t k : {uint8_t(2), uint8_t(3), uint8_t(4), uint8_t(5)}) {
        SCOPED_TRACE(int(k));
        SetUp();
        kind(k);
        mox_write16(ENEMY + ENEMY_REENTRY_X, ENEMY_CAMERA_X);
        mox_write8(ENEMY + OBJ_STATE, STATE_GROUND_ATTACK);
        for (unsigned i = 0; i < 4; i++) mox_write16(player_object(i) + OBJ_FLAGS, 0);  // the stand stands
        watch();
        const auto run = posted();
        EXPECT_TRUE(run.returned());
        expect_reentered(1);
        EXPECT_EQ(mox_read32(SPOT_BITS), 1u << SPOT);
        // The stand's handler ran twice: once from the re-entry's run of the
        // per-frame routine, once after the request call returned; two scans.
        const std::vector<uint32_t> &t = trace();
        EXPECT_EQ(std::count(t.begin(), t.end(), STAND_HANDLER), 2);
        EXPECT_EQ(std::count(t.begin(), t.end(), 0x07326A), 2);
        EXPECT_EQ(std::count(t.begin(), t.end(), 0x0728C6), 2);
        EXPECT_TRUE(enemy_probe_addresses().empty());
    }
}

TEST_F(ReentryTest, AWaitingEnemyRequestsItsSoundOnTheScriptsTwoSoundFrames) {
    // Kind 7's entry script names frames 1 (at -1) and 3 (at -2); kind 6's
    // frames 0 and 2.
    for (const uint8_t k : {uint8_t(6), uint8_t(7)}) {
        for (uint8_t frame = 0; frame < 3; frame++) {
            SCOPED_TRACE(testing::Message() << int(k) << " " << int(frame));
            SetUp();
            kind(k);
            mox_write8(ENEMY + OBJ_FRAME_INDEX, frame);
            mox_write8(ENEMY + OBJ_FRAME_TIMER, 3);
            const auto run = request();
            EXPECT_TRUE(run.returned());
            const bool sound = frame == synth::enemy_entry_sound_frame(k, 1) || frame == synth::enemy_entry_sound_frame(k, 2);
            EXPECT_EQ(sounds(), sound ? std::vector<uint8_t>{HIT_SOUND} : std::vector<uint8_t>{});
            // Animated (the timer counted down) and displayed.
            EXPECT_EQ(byte(OBJ_FRAME_TIMER), 2);
            EXPECT_EQ(byte(OBJ_FRAME_INDEX), frame);
            expect_waiting(k, 1);
        }
    }
}

TEST_F(ReentryTest, EnemyCountNeverWrapsBelow0) {
    // Waiting runs count down to 0 and stay there; a re-entry then counts 1.
    kind(6);
    mox_write8(ENEMY_COUNT, 2);
    for (const uint8_t after : {1, 0, 0, 0}) {
        request();
        EXPECT_EQ(mox_read8(ENEMY_COUNT), after);
    }
    mox_write32(SPOT_BITS, 1u << SPOT);
    request();
    EXPECT_EQ(mox_read8(ENEMY_COUNT), 1);
}

// ---- the kind-9 drop

class DropTest : public ReentryTest {
  protected:
    void SetUp() override {
        ReentryTest::SetUp();
        kind(KIND_DROP);
        mox_write16(ENEMY + OBJ_VEL_HEIGHT, 0);
        mox_write16(ENEMY + ACTOR_TASK2_FLAGS, 0x8400);
        mox_write8(ENEMY + OBJ_DRAW_KIND, 2);
        mox_write8(ENEMY + ENEMY_DROP_SHOWN, 0);
    }
    static void drop_index(uint16_t index, bool flag = true) {
        mox_write16(ENEMY + ENEMY_REENTRY_X, index);
        mox_write8(DROP_IN_FLAGS + index, flag ? 0x5A : 0);
    }
};

TEST_F(DropTest, WithoutItsDropInFlagItDoesNothingButTheEntrySteps) {
    drop_index(3, false);
    mox_write8(ENEMY + OBJ_ACTION_REQUEST, REQUEST_REENTER);
    mox_write32(SPOT_BITS, 1u << SPOT);  // kind 9 takes no spot bit
    const auto run = request();
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(ram_changes(), expected({{ENEMY + OBJ_ACTION_REQUEST, 1, 0},
                                       {ENEMY + OBJ_CLASS, 1, 0},
                                       {ENEMY + OBJ_STATE, 1, 0},
                                       {ENEMY + OBJ_ANIM, 4, entry_script(KIND_DROP)},
                                       {ENEMY_COUNT, 1, 0}}));
}

TEST_F(DropTest, FromAboveItStartsAt0F34IsHittableOnceAt0F80AndLandsAt0FC0InTheStepUpJump) {
    drop_index(0);
    // Started: the flag cleared, +256 from 0x0F34 at depth 0x107F, flags
    // bit 9, contact bit 0 and the second task off; one pixel moved.
    ASSERT_TRUE(request().returned());
    EXPECT_EQ(mox_read8(DROP_IN_FLAGS), 0);
    EXPECT_EQ(half(OBJ_VEL_HEIGHT), DROP_SPEED);
    EXPECT_EQ(half(OBJ_HEIGHT_INT), 0x0F35);
    EXPECT_EQ(half(OBJ_DEPTH_INT), DROP_DEPTH);
    EXPECT_NE(half(OBJ_FLAGS) & (1u << FLAG_DEPTH_STEP), 0u);
    EXPECT_EQ(byte(OBJ_CONTACT) & 1, 0);
    EXPECT_EQ(half(ACTOR_TASK2_FLAGS), 0x0400);
    EXPECT_EQ(mox_read8(ENEMY_COUNT), 0);
    // Held in a screen-wide attack: the frame timer kept by one more, not moved.
    mox_write8(SCREEN_ATTACK_OWNER, 1);
    const uint8_t timer = byte(OBJ_FRAME_TIMER);
    request();
    EXPECT_EQ(half(OBJ_HEIGHT_INT), 0x0F35);
    EXPECT_EQ(byte(OBJ_FRAME_TIMER), timer);  // one more, then the step's one less
    mox_write8(SCREEN_ATTACK_OWNER, 0);
    // The runs to 0x0F7F, then hittable at 0x0F80 (draw kind 0, class 0,
    // +58 = 1) and no more; landing at 0x0FC0.
    uint16_t h = 0x0F35;
    while (h < 0x0F80) {
        mox_write8(ENEMY + OBJ_CLASS, 0x33);
        request();
        EXPECT_EQ(byte(OBJ_DRAW_KIND), 2) << h;
        h++;
        ASSERT_EQ(half(OBJ_HEIGHT_INT), h);
    }
    request();
    EXPECT_EQ(byte(OBJ_DRAW_KIND), 0);
    EXPECT_EQ(byte(ENEMY_DROP_SHOWN), 1);
    EXPECT_EQ(byte(OBJ_CLASS), 0);
    EXPECT_EQ(half(OBJ_HEIGHT_INT), 0x0F81);
    h = 0x0F81;
    while (h < 0x0FC0) {
        mox_write8(ENEMY + OBJ_DRAW_KIND, 2);
        request();
        EXPECT_EQ(byte(OBJ_DRAW_KIND), 2) << h;
        ASSERT_EQ(half(OBJ_HEIGHT_INT), ++h);
    }
    // The landing: not counted back; state 4's step-up jump at its frame 2,
    // its handler's body run on in the same frame (the take-off).
    mox_write8(ENEMY_COUNT, 3);
    watch();
    const auto run = request();
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(mox_read8(ENEMY_COUNT), 2);
    EXPECT_EQ(mox_read32(ENEMY + OBJ_HANDLER), ENEMY_UPDATE);
    EXPECT_EQ(byte(OBJ_STATE), STATE_STEP_JUMP);
    EXPECT_EQ(mox_read32(ENEMY + OBJ_ANIM), ANIM_STEP_JUMP);
    EXPECT_NE(half(ACTOR_TASK2_FLAGS) & 0x8000, 0u);
    EXPECT_TRUE(ticked(0x073195));
    EXPECT_LT(int16_t(half(OBJ_VEL_HEIGHT)), 0);  // taken off in this frame
    EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS) & (1u << STAGE_REENTERED), 0);
    EXPECT_EQ(mox_read32(SPOT_BITS), 0u);
}

TEST_F(DropTest, FromBelowItStartsAt1066AndTurnsHittableAndLandsTogetherAt0FD7) {
    drop_index(2);
    ASSERT_TRUE(request().returned());
    EXPECT_EQ(int16_t(half(OBJ_VEL_HEIGHT)), -int(DROP_SPEED));
    EXPECT_EQ(half(OBJ_HEIGHT_INT), 0x1065);
    uint16_t h = 0x1065;
    while (h > 0x0FD7) {
        request();
        EXPECT_EQ(byte(OBJ_STATE), STATE_STAND) << h;
        ASSERT_EQ(half(OBJ_HEIGHT_INT), --h);
    }
    request();
    EXPECT_EQ(byte(OBJ_DRAW_KIND), 0);
    EXPECT_EQ(byte(ENEMY_DROP_SHOWN), 1);
    EXPECT_EQ(byte(OBJ_STATE), STATE_STEP_JUMP);
}

TEST_F(DropTest, ADropArrivingWithItsByte58SetIsNeverMadeHittable) {
    drop_index(0);
    mox_write8(ENEMY + ENEMY_DROP_SHOWN, 7);
    for (unsigned n = 0; n < 0x0FC0 - 0x0F34; n++) {
        mox_write8(ENEMY + OBJ_CLASS, 0x33);
        request();
        ASSERT_EQ(byte(OBJ_STATE), STATE_STAND) << n;
        EXPECT_EQ(byte(OBJ_DRAW_KIND), 2) << n;
    }
    request();
    EXPECT_EQ(byte(OBJ_STATE), STATE_STEP_JUMP);
    EXPECT_EQ(byte(OBJ_DRAW_KIND), 2);
    EXPECT_EQ(byte(ENEMY_DROP_SHOWN), 7);
}

}  // namespace
