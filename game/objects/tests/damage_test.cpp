// Damage off byte and halfword vitality, damage by level, and the held state
// with its poses.
#include <gtest/gtest.h>

#include "game/objects/tests/contact_fixture.h"
#include "runtime/kit.h"

// Checks how guest routines take damage off a record's vitality and how a fighter enters the held
// state and is moved through its poses. Vitality is a byte or a halfword depending on the routine
// and on hit_flags, and both stop at zero. In the held state the damage fields take on other work:
// the count numbers the pose, the timer runs down to the next one, and the level decides whether
// it runs at all. Entering the state and the countdown both end in the same pose step, so one
// helper checks the result for all three.
V60_EXTERN(sub_1341A0);
V60_EXTERN(sub_1341EA);
V60_EXTERN(sub_1341FB);
V60_EXTERN(sub_1354A2);
V60_EXTERN(sub_1354BA);
V60_EXTERN(sub_135522);
V60_EXTERN(sub_13558E);

namespace {

using namespace contact_test;
using guest_test::flags;
using guest_test::put32;
using guest_test::registers;

// HOLDER's slot must stay 30, since the held tests write that number into the fighter's other slot
// to link the two.
constexpr uint32_t FIGHTER = slot(2), RECORD = slot(20), HOLDER = slot(30);
constexpr uint32_t SOUND_RING_WRITE = 0x20B381, SOUND_RING_CODES = 0x20B382;
constexpr uint32_t POSES = LOCAL_DATA;  // the pose animation table, entries 1-4

class DamageTest : public ContactTest {
  protected:
    unsigned u8(uint32_t a) { return mox_read8(a); }
    unsigned u16(uint32_t a) { return mox_read16(a); }
};

TEST_F(DamageTest, APlayersDamageLeavesTheVitalityAndTheDamageInR0AndR2) {
    struct row {
        uint8_t other_slot, vitality, damage;
        uint8_t left;
    };
    // Damage from a slot below 8 leaves the vitality alone, though r2 still reports it. From slot
    // 8 up, compared unsigned so that 0x90 and 255 count, it is taken off and stops at 0: 9 - 10
    // leaves 0.
    const row cases[] = {{7, 50, 20, 50}, {0, 5, 9, 5}, {8, 50, 20, 30}, {8, 20, 20, 0}, {0x90, 9, 10, 0}, {255, 255, 1, 254}};
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.other_slot) << " " << int(c.vitality) << " " << int(c.damage));
        mox_write8(FIGHTER + OBJ_OTHER_SLOT, c.other_slot);
        mox_write8(FIGHTER + OBJ_VITALITY, c.vitality);
        mox_write8(FIGHTER + OBJ_VITALITY + 1, 0x77);
        mox_write8(FIGHTER + OBJ_DAMAGE, c.damage);
        fill_canaries();
        cpu.r[20] = FIGHTER;
        EXPECT_TRUE(call(sub_1341EA).returned());
        EXPECT_EQ(u8(FIGHTER + OBJ_VITALITY), c.left);
        EXPECT_EQ(u8(FIGHTER + OBJ_VITALITY + 1), 0x77u);
        EXPECT_EQ(cpu.r[0], c.left);
        EXPECT_EQ(cpu.r[2], c.damage);
        EXPECT_EQ(changed_registers(), (registers{0, 2}));
    }
    // The enemies' byte damage.
    mox_write8(FIGHTER + OBJ_OTHER_SLOT, 0);
    // Slot 0 spared the vitality in the routine above. This one takes 13 off 12 all the same and
    // stops at 0, so it makes no such test.
    mox_write8(FIGHTER + OBJ_VITALITY, 12);
    mox_write8(FIGHTER + OBJ_DAMAGE, 13);
    fill_canaries();
    cpu.r[20] = FIGHTER;
    EXPECT_TRUE(call(sub_1341FB).returned());
    EXPECT_EQ(u8(FIGHTER + OBJ_VITALITY), 0u);
    EXPECT_EQ(cpu.r[0], 0u);
    EXPECT_EQ(cpu.r[2], 13u);
    EXPECT_EQ(changed_registers(), (registers{0, 2}));
}

TEST_F(DamageTest, HalfwordDamageScaledByThePlayersInPlay) {
    struct row {
        uint32_t r8;
        uint8_t players;
        uint16_t vitality;
        uint8_t damage;
        uint16_t taken;
    };
    // When the low byte of r8 is below 32 the damage is scaled: 36 becomes 108 for 0 or 1 players,
    // 72 for 2, 54 for 3 or 5, and stays 36 for 4. Halves are dropped, so 35 for 3 players is 52.
    // 0x1F1F is scaled and 0x120 is not. The result may pass a byte, as in 255 * 2 = 510.
    const row cases[] = {
        {0, 2, 1000, 36, 72},   {0, 3, 1000, 36, 54},   {0, 1, 1000, 36, 108}, {0, 0, 1000, 36, 108},
        {0, 4, 1000, 36, 36},   {0, 5, 1000, 36, 54},   {31, 2, 1000, 35, 70}, {0x1F1F, 3, 1000, 35, 52},
        {32, 2, 1000, 36, 36},  {0x120, 1, 1000, 36, 36}, {0xFF, 2, 1000, 36, 36}, {0, 1, 100, 36, 108},
        {0, 2, 0x0123, 255, 510},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << c.r8 << " " << int(c.players) << " " << c.vitality);
        mox_write8(ACTIVE_PLAYER_COUNT, c.players);
        mox_write16(RECORD + OBJ_VITALITY, c.vitality);
        mox_write8(RECORD + OBJ_DAMAGE, c.damage);
        fill_canaries();
        cpu.r[20] = RECORD;
        cpu.r[8] = c.r8;
        EXPECT_TRUE(call(sub_1341A0).returned());
        // r2 reports the full scaled damage, even where the vitality had less left and stops at 0.
        EXPECT_EQ(cpu.r[2], c.taken);
        EXPECT_EQ(u16(RECORD + OBJ_VITALITY), c.vitality >= c.taken ? c.vitality - c.taken : 0u);
        EXPECT_EQ(changed_registers(), (registers{1, 2}));
        EXPECT_TRUE(bus_accesses().empty());  // no bar without hit_flags bit 6
    }
    // With a gauge bar the bar is drawn anew.
    mox_write8(RECORD + OBJ_HIT_FLAGS, 0xC0);
    mox_write16(RECORD + ACTOR_MAX_VITALITY, 192);
    mox_write16(RECORD + OBJ_VITALITY, 100);
    fill_canaries();
    cpu.r[20] = RECORD;
    cpu.r[8] = 40;
    EXPECT_TRUE(call(sub_1341A0).returned());
    EXPECT_EQ(bus_accesses().size(), 52u);
    EXPECT_EQ(changed_registers(), (registers{1, 2, 3, 10, 11}));
}

TEST_F(DamageTest, DamageByLevel) {
    struct row {
        uint8_t level, hit_flags, damage;
    };
    // Levels 0 and 1 give 72 and 93, and from 2 up the damage is 108, with 0xC5 taken as unsigned.
    // 0xBF has bit 7 for halfword vitality but lacks bit 6.
    const row cases[] = {{0, 0x00, 72}, {1, 0x00, 93}, {2, 0x00, 108}, {0xC5, 0x00, 108}, {1, 0x80, 93}, {3, 0xBF, 108}};
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.level) << " " << int(c.hit_flags));
        mox_write8(RECORD + OBJ_DAMAGE_LEVEL, c.level);
        mox_write8(RECORD + OBJ_HIT_FLAGS, c.hit_flags);
        mox_write8(RECORD + OBJ_ACTION_REQUEST, 9);
        mox_write16(RECORD + OBJ_VITALITY, 0x0264);
        mox_write8(ACTIVE_PLAYER_COUNT, 2);
        fill_canaries();
        cpu.r[20] = RECORD;
        // The upper three bytes come back inverted in the count and the two timer bytes, so each
        // byte is made different to show where it lands.
        cpu.r[0] = 0x123456EE;
        cpu.r[8] = 40;  // not scaled
        EXPECT_TRUE(call(sub_13558E).returned());
        EXPECT_EQ(u8(RECORD + OBJ_DAMAGE), c.damage);
        EXPECT_EQ(u8(RECORD + OBJ_DAMAGE_LEVEL), 0u);
        EXPECT_EQ(u8(RECORD + OBJ_DAMAGE_COUNT), 0xA9u);  // NOT 0x56
        EXPECT_EQ(u8(RECORD + OBJ_DAMAGE_TIMER), 0xCBu);  // NOT 0x34
        EXPECT_EQ(u8(RECORD + OBJ_DAMAGE_TIMER + 1), 0xEDu);  // NOT 0x12
        EXPECT_EQ(u8(RECORD + OBJ_ACTION_REQUEST), 0u);
        // As a halfword 0x0264 simply loses the damage: 612 - 93 = 519. As a byte only the low
        // 0x64 is touched: 100 - 72 leaves 28 and 108 leaves 0, while the high byte 0x02 stays.
        if (c.hit_flags & 0x80)
            EXPECT_EQ(u16(RECORD + OBJ_VITALITY), 0x0264u - c.damage);
        else
            EXPECT_EQ(u16(RECORD + OBJ_VITALITY), 0x0264u - 0x64 + (c.damage < 0x64 ? 0x64 - c.damage : 0));
    }
}

// ---- the held state

class HeldTest : public DamageTest {
  protected:
    void SetUp() override {
        DamageTest::SetUp();
        for (uint32_t n = 1; n <= 4; n++) put32(POSES + 4 * n, 0x0E0000 + 0x100 * n);
        place(HOLDER, 0x1200, 0x1180, 0x0FE0);
        // The saved position is made to differ from the one place() gave, so expect_pose can tell
        // that the fighter follows the holder's saved coordinates.
        mox_write16(HOLDER + OBJ_SAVED_X, 0x1210);
        mox_write16(HOLDER + OBJ_SAVED_DEPTH, 0x1188);
        mox_write16(HOLDER + OBJ_SAVED_HEIGHT, 0x0FD0);
        mox_write16(HOLDER + OBJ_GROUND, 0x1004);
        mox_write8(HOLDER + OBJ_ORIENT, 0x08);
        place(FIGHTER, 0x1000, 0x1100, 0x1000);
        mox_write8(FIGHTER + OBJ_OTHER_SLOT, 30);
    }
    // The pose n placed from the holder.
    void expect_pose(unsigned n) {
        // Each pose has two bytes: the first is XORed into the holder's orient, the second is a
        // signed depth offset from the holder. r10 is left on the second.
        const uint32_t pose = HELD_POSE_OFFSETS + 2 * n;
        EXPECT_EQ(u8(FIGHTER + OBJ_DAMAGE_COUNT), n);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), 0x0E0000 + 0x100 * n);
        EXPECT_EQ(u8(FIGHTER + OBJ_ORIENT), 0x08u ^ u8(pose));
        EXPECT_EQ(u16(FIGHTER + OBJ_X_INT), 0x1210u);
        EXPECT_EQ(u16(FIGHTER + OBJ_DEPTH_INT), uint16_t(0x1188 + int8_t(u8(pose + 1))));
        EXPECT_EQ(u16(FIGHTER + OBJ_HEIGHT_INT), 0x0FD0u);
        EXPECT_EQ(u16(FIGHTER + OBJ_LANDING_LEVEL), 0x1004u);
        EXPECT_EQ(u8(FIGHTER + OBJ_DAMAGE_TIMER), 5u);
        EXPECT_EQ(cpu.r[15], HOLDER);
        EXPECT_EQ(cpu.r[2], n);
        EXPECT_EQ(cpu.r[10], pose + 1);
    }
    void pose_step(v60_code routine) {
        fill_canaries();
        cpu.r[20] = FIGHTER;
        cpu.r[10] = POSES;
        EXPECT_TRUE(call(routine).returned());
    }
};

TEST_F(HeldTest, EnteringTheHeldState) {
    struct row {
        // Bit 7 of the count shortens the frame timer from 16 to 15 and is dropped before the pose
        // is worked out. From level 2 the pose moves on, so 0x83 gives 4 and 0x04 wraps to 1; at
        // level 1, 0x03 stays 3.
        uint8_t count, level;
        uint8_t timer;
        unsigned pose;
    };
    // Below level 2 the count steps back so that the pose stays.
    const row cases[] = {{0x81, 0, 15, 1}, {0x01, 0, 16, 1}, {0x03, 1, 16, 3}, {0x83, 2, 15, 4}, {0x04, 3, 16, 1}, {0x80, 1, 15, 1}};
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.count) << " " << int(c.level));
        place(FIGHTER, 0x1000, 0x1100, 0x1000);
        mox_write8(FIGHTER + OBJ_ORIENT, 0x0A);
        mox_write8(FIGHTER + OBJ_DAMAGE_COUNT, c.count);
        mox_write8(FIGHTER + OBJ_DAMAGE_LEVEL, c.level);
        mox_write8(FIGHTER + OBJ_ACTION, 7);
        mox_write8(FIGHTER + OBJ_SHAKE_TIMER, 3);
        // Nonzero values in the whole range show what is cleared: the velocities go to 0 and the
        // accelerations keep theirs.
        for (uint32_t v = OBJ_VEL_X; v <= OBJ_TARGET_VEL_DEPTH; v += 2) mox_write16(FIGHTER + v, 0x1111);
        mox_write16(FIGHTER + OBJ_ACCEL_DEPTH, 0x2222);
        // Read before the call, because the sound code passed in r0 is expected at the ring
        // position that was current then.
        const unsigned write = u8(SOUND_RING_WRITE);
        fill_canaries();
        cpu.r[20] = FIGHTER;
        cpu.r[10] = POSES;
        cpu.r[0] = 0xC3;
        EXPECT_TRUE(call(sub_1354BA).returned());
        EXPECT_EQ(u8(SOUND_RING_CODES + write), 0xC3u);
        EXPECT_EQ(u8(FIGHTER + OBJ_STATE), HELD_STATE);
        EXPECT_EQ(u8(FIGHTER + OBJ_FRAME_TIMER), c.timer);
        EXPECT_EQ(u8(FIGHTER + OBJ_FRAME_INDEX), 1u);
        // 0xFF is above the classes the contact scan accepts, so a held fighter is passed by as a
        // target.
        EXPECT_EQ(u8(FIGHTER + OBJ_CLASS), 0xFFu);
        EXPECT_EQ(u8(FIGHTER + OBJ_ACTION), 0u);
        EXPECT_EQ(u8(FIGHTER + OBJ_SHAKE_TIMER), 0u);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_VEL_X), 0u);
        EXPECT_EQ(u16(FIGHTER + OBJ_ACCEL_X), 0x1111u);
        EXPECT_EQ(mox_read32(FIGHTER + OBJ_VEL_DEPTH), 0u);
        EXPECT_EQ(u16(FIGHTER + OBJ_ACCEL_DEPTH), 0x2222u);
        // The fighter's own orient and position have to be kept before the pose step, which
        // overwrites them with values taken from the holder.
        EXPECT_EQ(u8(FIGHTER + OBJ_SAVED_ORIENT), 0x0Au);
        EXPECT_EQ(u16(FIGHTER + OBJ_HOME_X), 0x1000u);
        EXPECT_EQ(u16(FIGHTER + OBJ_HOME_DEPTH), 0x1100u);
        EXPECT_EQ(u16(FIGHTER + OBJ_HOME_HEIGHT), 0x1000u);
        EXPECT_EQ(cpu.r[0], 0u);
        expect_pose(c.pose);
        EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 10, 15}));
    }
}

TEST_F(HeldTest, ThePosesCycleOneToFour) {
    const uint8_t counts[] = {0, 1, 2, 3, 4, 0x85, 0xFF};
    // After 4 the count returns to 1, and so does a count out of range such as 0x85 or 0xFF.
    const unsigned poses[] = {1, 2, 3, 4, 1, 1, 1};
    for (unsigned k = 0; k < sizeof counts; k++) {
        SCOPED_TRACE(int(counts[k]));
        mox_write8(FIGHTER + OBJ_DAMAGE_COUNT, counts[k]);
        pose_step(sub_135522);
        expect_pose(poses[k]);
        EXPECT_EQ(changed_registers(), (registers{1, 2, 10, 15}));
    }
}

TEST_F(HeldTest, TheHeldCountdown) {
    struct row {
        uint8_t level, contact, timer;
        bool counts;
    };
    // Below level 2 the timer stands still. At level 2 it runs only while contact is 0, and from
    // level 3 it runs in either case. The step is a plain byte decrement, so a timer of 0 becomes
    // 255 and brings no new pose.
    const row cases[] = {{0, 0, 3, false}, {1, 0, 3, false}, {2, 1, 3, false}, {2, 0, 3, true},
                         {3, 1, 3, true},  {2, 0, 1, true},  {0xFF, 1, 0, true}};
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.level) << " " << int(c.contact) << " " << int(c.timer));
        mox_write8(FIGHTER + OBJ_DAMAGE_LEVEL, c.level);
        mox_write8(FIGHTER + OBJ_CONTACT, c.contact);
        mox_write8(FIGHTER + OBJ_DAMAGE_TIMER, c.timer);
        mox_write8(FIGHTER + OBJ_DAMAGE_COUNT, 2);
        // Cleared so that a new animation pointer can only come from a pose step in this row.
        mox_write32(FIGHTER + OBJ_ANIM, 0);
        pose_step(sub_1354A2);
        const uint8_t timer = c.counts ? uint8_t(c.timer - 1) : c.timer;
        if (c.counts && timer == 0) {
            // The count was 2, so a timer reaching 0 moves on to pose 3 and starts again at 5.
            expect_pose(3);
        } else {
            EXPECT_EQ(u8(FIGHTER + OBJ_DAMAGE_TIMER), timer);
            EXPECT_EQ(mox_read32(FIGHTER + OBJ_ANIM), 0u);
            EXPECT_TRUE(changed_registers().empty());
        }
    }
}

}  // namespace
