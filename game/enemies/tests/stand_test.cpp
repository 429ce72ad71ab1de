// The stand: state 52's 300 runs, the stand entry's script by hit_flags and
// its clears, state 0's scan, approach, link claim, idle sound and frame
// end, and the attack choice's ways out by hit_flags, ground, control,
// scan result, vitality and the random long.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/tests/stand_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_0749AF);  // the state 0 slot
V60_EXTERN(sub_074A4B);  // the state 52 slot

namespace {

using namespace enemies_test;

constexpr uint32_t SOURCE = record_at(14);  // a linked object

class StandStateTest : public StandTest {
  protected:
    static uint16_t flags() { return mox_read16(ENEMY + OBJ_FLAGS); }
    // The address ticked right after the first tick at pc, 0 when none.
    uint32_t after(uint32_t pc) const {
        // Only the first tick of pc counts, so a branch that runs again later in the trace is
        // judged by its first outcome. The trace must come from a watch made before the call:
        // choose makes its own, while stand leaves it to the test.
        const std::vector<uint32_t> &t = trace();
        const auto at = std::find(t.begin(), t.end(), pc);
        return at == t.end() || at + 1 == t.end() ? 0 : *(at + 1);
    }
    // A linked object that the link claim takes: on the enemy's ground, on
    // screen, 50 to its right, in link_table's first entry.
    static void linked_object() {
        fresh_record(14);
        mox_write16(SOURCE + OBJ_FLAGS, 0x8000 | (1u << FLAG_ON_SCREEN));
        mox_write16(SOURCE + OBJ_GROUND, 0x1000);
        mox_write16(SOURCE + OBJ_SAVED_X, ENEMY_SAVED_X + 50);
        link_source(14);
    }
    guest_test::call_result stand() {
        handler_registers();
        return call(sub_0749AF);
    }
    // The attack choice with the scan result r3 and the player r15, the
    // machine kept at the first instruction at stop.
    guest_test::call_result choose(uint32_t r3, uint32_t r15, uint32_t stop = 0) {
        // r3 and r15 are written after the common registers are set up, so that the setup cannot
        // replace the scan result and the player under test.
        handler_registers();
        cpu.r[3] = r3;
        cpu.r[15] = r15;
        watch(stop);
        return call([] { state_block(0x07327A); });
    }
    // The first attack start or enter-state tail that the run reached, 0
    // when none.
    uint32_t first_start() const {
        const std::vector<uint32_t> e = entered({0x07312C, 0x0732D3, 0x0732F0, 0x07331F, 0x073340, 0x073363, 0x07338F});
        return e.empty() ? 0 : e.front();
    }
};

// ENEMY_BLINK counts the runs. The state holds while the count is 299 or less, and the run that
// brings it to 300 clears FLAG_WEAK and goes through the stand entry.
TEST_F(StandStateTest, State52StandsOnItsThreeHundredthRun) {
    mox_write8(ENEMY + OBJ_STATE, STATE_WEAKENED);
    mox_write16(ENEMY + OBJ_FLAGS, flags() | (1u << FLAG_WEAK));
    mox_write16(ENEMY + ENEMY_BLINK, 0);
    handler_registers();
    watch();
    ASSERT_TRUE(call(sub_074A4B).returned());
    // A run that only counts goes from the slot through three instructions straight to 0x07424B,
    // the frame end, where the idle test below also stops.
    const std::vector<uint32_t> first(trace().begin(), trace().begin() + 5);
    EXPECT_EQ(first, (std::vector<uint32_t>{0x074A4B, 0x072A6A, 0x072A6B, 0x072A6C, 0x07424B}));
    // The handler registers are set again before each run, so no run starts from what the one
    // before left in them. With the traced run above, this loop brings the count to 299, the last
    // value that must change nothing.
    for (unsigned run = 2; run <= 299; run++) {
        handler_registers();
        ASSERT_TRUE(call(sub_074A4B).returned()) << run;
    }
    EXPECT_EQ(mox_read16(ENEMY + ENEMY_BLINK), 299);
    EXPECT_EQ(mox_read8(ENEMY + OBJ_STATE), STATE_WEAKENED);
    EXPECT_TRUE(flags() & (1u << FLAG_WEAK));

    handler_registers();
    watch();
    ASSERT_TRUE(call(sub_074A4B).returned());
    EXPECT_EQ(mox_read16(ENEMY + ENEMY_BLINK), 300);
    EXPECT_EQ(mox_read8(ENEMY + OBJ_STATE), STATE_STAND);
    EXPECT_FALSE(flags() & (1u << FLAG_WEAK));
    // At 300 the branch after the count falls to 0x072A7B, the stand entry that the next test
    // starts from directly. The entry then goes on to 0x072AD0, state 0's own code, so the enemy
    // already acts as standing in this run.
    EXPECT_EQ(after(0x072A6D), 0x072A7Bu);
    EXPECT_EQ(after(0x072A8C), 0x072AD0u);
}

// Bits 1 and 2 of hit_flags pick the script: both give the heavy one, bit 1 alone the waiter's,
// and bit 2 alone or neither the plain one. The frame index keeps just its lowest bit, so 3 and 5
// become 1 while 2 and 4 become 0.
TEST_F(StandStateTest, TheStandEntryTakesTheScriptOfHitFlagsAndClearsTheRest) {
    struct entry_case {
        uint8_t hit_flags, frame;
        uint32_t anim;
        uint8_t frame_after;
    };
    const entry_case cases[] = {
        {0x00, 3, ANIM_STAND, 1}, {0x06, 2, ANIM_STAND_HEAVY, 0}, {0x02, 5, ANIM_STAND_WAITER, 1}, {0x04, 4, ANIM_STAND, 0},
    };
    for (const entry_case &c : cases) {
        SCOPED_TRACE(int(c.hit_flags));
        // SetUp runs again for every row, since the entry's clears and the script of one row would
        // otherwise be the next row's starting state.
        SetUp();
        const uint32_t e = ENEMY;
        // Every field that the entry clears starts with a value other than its result, so a missed
        // clear shows up as the old value.
        mox_write8(e + OBJ_STATE, STATE_JUMP_ATTACK);
        mox_write8(e + OBJ_HIT_FLAGS, c.hit_flags);
        mox_write8(e + OBJ_FRAME_INDEX, c.frame);
        mox_write8(e + OBJ_FRAME_TIMER, 6);
        mox_write8(e + ENEMY_CONNECTED, 0x33);
        mox_write32(e + OBJ_DAMAGE_LEVEL, 0x04030201);
        mox_write16(e + OBJ_ACTION, 0x2107);
        mox_write8(e + OBJ_CLASS, 5);
        mox_write32(e + OBJ_VEL_X, 0x01000200);
        mox_write32(e + OBJ_VEL_DEPTH, 0x03000400);
        handler_registers();
        // The machine is kept at the start of state 0's code, before the scan can change what the
        // entry wrote; the values read below are therefore the entry's alone.
        watch(0x072AD0);
        ASSERT_TRUE(call([] { state_block(0x072A7B); }).returned());
        ASSERT_TRUE(stopped());
        EXPECT_EQ(at_stop_registers()[0], 0u);
        EXPECT_EQ(at_stop_registers()[10], c.anim);
        EXPECT_EQ(at_stop_changed_registers(), (guest_test::registers{0, 10}));
        // Read as a little-endian long, this is a 0 in the damage level byte itself and 0xFF in
        // the three bytes that follow it.
        EXPECT_EQ(at_stop_value(e + OBJ_DAMAGE_LEVEL, 4), 0xFFFFFF00u);
        EXPECT_EQ(at_stop_value(e + OBJ_STATE, 1), STATE_STAND);
        EXPECT_EQ(at_stop_value(e + OBJ_ANIM, 4), c.anim);
        EXPECT_EQ(at_stop_value(e + OBJ_FRAME_INDEX, 1), c.frame_after);
        EXPECT_EQ(at_stop_value(e + OBJ_FRAME_TIMER, 2), 0x3301u);  // timer 1, +57 kept
        EXPECT_EQ(at_stop_value(e + OBJ_ACTION, 2), 0u);
        EXPECT_EQ(at_stop_value(e + OBJ_CLASS, 1), 0u);
        EXPECT_EQ(at_stop_value(e + OBJ_VEL_X, 4), 0u);
        EXPECT_EQ(at_stop_value(e + OBJ_VEL_DEPTH, 4), 0u);
        EXPECT_EQ(after(0x072A8C), 0x072AD0u);
    }
}

// The scan's result goes by a taken branch to 0x07327A, the same attack choice that choose enters
// directly. The stop is at the attack's start, where r3 and r15 already hold the attack and the
// player but the state byte still says stand.
TEST_F(StandStateTest, AScanResultAttacksInTheSameRun) {
    const uint32_t p = player(1);
    mox_write8(ENEMY + OBJ_HIT_FLAGS, 0x04);  // attack 2, then the state-14 start
    watch(0x0732D3);
    ASSERT_TRUE(stand().returned());
    EXPECT_EQ(after(0x072AD2), 0x07327Au);
    ASSERT_EQ(first_start(), 0x0732D3u);
    EXPECT_EQ(at_stop_registers()[3], 2u);
    EXPECT_EQ(at_stop_registers()[15], p);
    EXPECT_EQ(at_stop_value(ENEMY + OBJ_STATE, 1), STATE_STAND);
}

// The linked object is there to be claimed, so the zero in the link table shows that a nearest
// player is followed before any claim is tried. ENEMY_NEAREST is in ENEMY_RECORD, not in the
// enemy's object.
TEST_F(StandStateTest, NoTargetWithANearestPlayerApproachesInTheSameRun) {
    mox_write8(ENEMY_RECORD + ENEMY_NEAREST, 2);
    linked_object();
    watch(0x072B2A);
    ASSERT_TRUE(stand().returned());
    EXPECT_EQ(after(0x072AD4), 0x072B2Au);
    EXPECT_EQ(at_stop_value(LINK_TABLE + 1, 1), 0u);  // no claim on the way
    EXPECT_TRUE(ticked(0x072B4B));                    // state 1's handler in the same run
    EXPECT_EQ(mox_read8(ENEMY + OBJ_STATE), STATE_APPROACH);
}

TEST_F(StandStateTest, AloneOnScreenTheStandClaimsALinkedObjectAndApproachesIt) {
    linked_object();
    watch();
    ASSERT_TRUE(stand().returned());
    // The claim is the enemy's slot number, 10, written into the table's first entry.
    EXPECT_EQ(mox_read8(LINK_TABLE + 1), 10);
    EXPECT_EQ(after(0x072ADD), 0x072B2Au);
    EXPECT_TRUE(ticked(0x072B4B));
    EXPECT_EQ(mox_read8(ENEMY + OBJ_STATE), STATE_APPROACH);
}

// The sound needs the enemy on screen and the plain stand script at frame 0 with timer 1. It goes
// by the script that is running, not by hit_flags: the second row has bit 1 set and still sounds,
// because its script is ANIM_STAND.
TEST_F(StandStateTest, AloneTheStandIdlesWithoutAClaimForVariant3HitFlagsBit1OrOffScreen) {
    struct idle_case {
        uint8_t hit_flags, variant;
        bool on_screen;
        uint32_t anim;
        uint8_t frame, timer;
        bool sound;
    };
    const idle_case cases[] = {
        {0x00, 3, true, ANIM_STAND, 0, 1, true},          // variant 3: no claim, the sound
        {0x02, 0, true, ANIM_STAND, 0, 1, true},          // bit 1: no claim
        {0x00, 0, false, ANIM_STAND, 0, 1, false},        // off screen: the frame end at once
        {0x00, 3, true, ANIM_STAND, 1, 1, false},         // a later frame
        {0x00, 3, true, ANIM_STAND, 0, 2, false},         // not the frame's last game frame
        {0x02, 0, true, ANIM_STAND_WAITER, 0, 1, false},  // another script
        {0x06, 0, true, ANIM_STAND_HEAVY, 0, 1, false},
    };
    for (const idle_case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.hit_flags) << " " << int(c.variant) << " " << c.on_screen << " "
                                        << std::hex << c.anim << " " << int(c.frame) << " " << int(c.timer));
        SetUp();
        linked_object();
        mox_write8(ENEMY + OBJ_HIT_FLAGS, c.hit_flags);
        mox_write8(ENEMY + ENEMY_VARIANT, c.variant);
        const uint16_t flags_before = uint16_t(0x8000 | (1u << FLAG_SPAWNED) | (1u << FLAG_DEPTH_STEP) |
                                               (c.on_screen ? 1u << FLAG_ON_SCREEN : 0));
        mox_write16(ENEMY + OBJ_FLAGS, flags_before);
        mox_write32(ENEMY + OBJ_ANIM, c.anim);
        mox_write8(ENEMY + OBJ_FRAME_INDEX, c.frame);
        mox_write8(ENEMY + OBJ_FRAME_TIMER, c.timer);
        watch(0x07424B);
        ASSERT_TRUE(stand().returned());
        ASSERT_TRUE(stopped());
        // The frame end is reached with FLAG_DEPTH_STEP cleared and the other flags as they were,
        // in every row, on screen or off.
        EXPECT_EQ(at_stop_value(ENEMY + OBJ_FLAGS, 2), flags_before & ~(1u << FLAG_DEPTH_STEP));
        EXPECT_EQ(mox_read8(LINK_TABLE + 1), 0);
        EXPECT_FALSE(ticked(0x072ADC));
        EXPECT_EQ(queued(), c.sound ? std::vector<uint8_t>{STAND_SOUND} : std::vector<uint8_t>{});
    }
}

// Bit 2 of hit_flags decides first, whatever the control. After it a greater ground value than the
// player's gives 0x07312C and a smaller one leads to the table, and only on level ground does the
// player's control count.
TEST_F(StandStateTest, TheAttackChoiceFollowsHitFlagsGroundAndControl) {
    struct choice_case {
        uint8_t hit_flags;
        uint16_t enemy_ground, player_ground;
        uint8_t control;
        uint32_t start;
    };
    const choice_case cases[] = {
        {0x04, 0x1000, 0x1000, 0, 0x0732D3}, {0x06, 0x1000, 0x1000, 1, 0x0732D3},
        {0x00, 0x1000, 0x1000, 1, 0x07312C},  // level, the player's control set
        {0x00, 0x1010, 0x1000, 1, 0x07312C}, {0x00, 0x0FF0, 0x1000, 1, 0x0732F0},
        {0x00, 0x1000, 0x1000, 0, 0x0732F0},  // level, control clear: the index decides
        {0x00, 0x1010, 0x1000, 0, 0x07312C}, {0x10, 0x0FF0, 0x1000, 0, 0x0732F0},
    };
    for (const choice_case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.hit_flags) << " " << c.enemy_ground << " " << int(c.control));
        SetUp();
        const uint32_t p = player(1, IN_REACH, 2, c.player_ground, 0, c.control);
        mox_write8(ENEMY + OBJ_HIT_FLAGS, c.hit_flags);
        mox_write16(ENEMY + OBJ_GROUND, c.enemy_ground);
        ASSERT_TRUE(choose(0, p).returned());
        EXPECT_EQ(first_start(), c.start);
        // r3 is 0 here, so the table's slot 0 leads to 0x0732F0. The other two starts must be
        // reached without touching the table.
        EXPECT_EQ(ticked(ATTACK_CHOICE_TABLE), c.start == 0x0732F0);
    }
}

// Bit 1 alone turns the attack into a wait. With bit 2 set as well, the 0x06 row of the test above
// attacks, so bit 2 is looked at first.
TEST_F(StandStateTest, AWaiterEntersTheWaitInPlaceOfAttacking) {
    const uint32_t p = player(1);
    mox_write8(ENEMY + OBJ_HIT_FLAGS, 0x02);
    ASSERT_TRUE(choose(0, p, 0x07338F).returned());
    EXPECT_EQ(after(0x07327D), 0x072C5Du);
    // The wait entry enters state -1 with the waiter's wait script.
    ASSERT_EQ(first_start(), 0x07338Fu);
    // State -1 is passed as a byte, hence 0xFF.
    EXPECT_EQ(at_stop_registers()[1] & 0xFF, 0xFFu);
    EXPECT_EQ(at_stop_registers()[10], ANIM_WAIT_WAITER);
}

// The result indexes three-byte slots on both sides of ATTACK_CHOICE_TABLE: 2 lands 6 bytes after
// it, -1 lands 3 bytes before it. The player is level with its control clear, so no earlier test
// takes the choice away from the table.
TEST_F(StandStateTest, TheScanResultPicksTheChoiceSlot) {
    const std::pair<int32_t, uint32_t> cases[] = {{-1, 0x07312C}, {0, 0x0732F0}, {1, 0x07331F}, {2, 0x0732D3}};
    for (const auto &[result, start] : cases) {
        SCOPED_TRACE(result);
        SetUp();
        ASSERT_TRUE(choose(uint32_t(result), player(1)).returned());
        EXPECT_EQ(first_start(), start);
        EXPECT_TRUE(ticked(ATTACK_CHOICE_TABLE + 3 * result));
    }
    // -2: request 35's walk to the player, which ends the frame.
    SetUp();
    const uint32_t p = player(1);
    ASSERT_TRUE(choose(uint32_t(-2), p).returned());
    // The walk is none of the starts that first_start looks for, so 0 here means that no attack
    // began.
    EXPECT_EQ(first_start(), 0u);
    EXPECT_EQ(after(0x07328A), ATTACK_CHOICE_TABLE - 6);
    EXPECT_TRUE(ticked(0x072F58));
    EXPECT_EQ(mox_read8(ENEMY + OBJ_STATE), STATE_WALK_TO);
    EXPECT_EQ(mox_read8(ENEMY + ENEMY_JUMP_ON_ARRIVAL), 1);
}

TEST_F(StandStateTest, AttackIndex4IsTheState16AttackWhenWeakElseDrawnAtRandom) {
    // The limit itself still counts as weak: at WEAK_ATTACK_VITALITY the attack is fixed and no
    // random long is drawn, and one point more brings the draw.
    mox_write8(ENEMY + OBJ_VITALITY, WEAK_ATTACK_VITALITY);
    ASSERT_TRUE(choose(4, player(1)).returned());
    EXPECT_EQ(first_start(), 0x073340u);
    EXPECT_FALSE(ticked(0x09AA48));

    const uint32_t starts[4] = {0x0732F0, 0x073340, 0x073363, 0x07312C};
    for (uint32_t n = 0; n < 4; n++) {
        SCOPED_TRACE(n);
        SetUp();
        mox_write8(ENEMY + OBJ_VITALITY, WEAK_ATTACK_VITALITY + 1);
        // The frame is chosen after SetUp, which puts the counter back to 1. The low two bits of
        // the rotated long are the drawn slot: a long of 0x04000000 rotates to 2, which starts
        // 0x073363 from the slot 6 bytes into the random table.
        random_frame([n](uint32_t rotated) { return (rotated & 3) == n; });
        ASSERT_TRUE(choose(4, player(1)).returned());
        EXPECT_EQ(first_start(), starts[n]);
        EXPECT_EQ(after(0x073291), ATTACK_RANDOM_TABLE + 3 * n);
    }
}

}  // namespace
