// The area checks (actors, groups, the moving attack), the area hit of one
// target and the hit sparks with their handler.
#include <gtest/gtest.h>

#include "game/objects/tests/contact_fixture.h"
#include "runtime/kit.h"

// Sets an attacker and possible targets near each other in object slots, runs an area check and
// looks at what it posted on those it hit. The helper attacker puts an object on its script's
// attack frame, and check passes it in r20 and returns r0, the number of hits. A hit leaves a
// request, an action and the attacker's slot number on the target, and some hits also make a spark
// in slot 128. SparkTest adds direct calls of the spark routine and its handler. Memory carries
// over between the rows of a test, so a reused slot must be placed or cleared again.
V60_EXTERN(sub_065FA7);
V60_EXTERN(sub_065FB8);
V60_EXTERN(sub_06601E);
V60_EXTERN(sub_06602B);
V60_EXTERN(sub_066060);
V60_EXTERN(sub_0661C1);
V60_EXTERN(sub_06627C);

namespace {

using namespace contact_test;
using guest_test::flags;
using guest_test::registers;

// The slot numbers matter: a target records its attacker's number, so ATTACKER shows up as 10 in
// OBJ_OTHER_SLOT. FIGHTER and PLAYER2 take the part of players, FIRST and SECOND that of actors
// checked in this order.
constexpr uint32_t FIGHTER = slot(0), PLAYER2 = slot(2), ATTACKER = slot(10), FIRST = slot(12), SECOND = slot(14);
// The small pool starts at slot 128, so with the pool empty a new spark lands here. Tests that
// make several must clear this slot in between.
constexpr uint32_t SPARK = slot(128);
constexpr uint16_t X = 0x1000, DEPTH = 0x1100, GROUND = 0x1000;
// One count byte per palette slot, indexed by the object's OBJ_PALETTE_SLOT.
constexpr uint32_t PALETTE_SLOT_COUNTS = 0x20F800;

class AreaTest : public ContactTest {
  protected:
    // The attacker on the script of enemy_attack_table entry index at its
    // attack frame, facing by orient.
    static void attacker(uint32_t object, int index, uint8_t orient = 0) {
        place(object, X, DEPTH, GROUND);
        // The attack record lies just below the script: the attack frame at script - 1, the damage
        // at - 6, the request at - 7 and the hit type at - 8.
        const uint32_t script = enemy_attack(index);
        mox_write32(object + OBJ_ANIM, script);
        mox_write8(object + OBJ_FRAME_INDEX, mox_read8(script - 1));
        mox_write8(object + OBJ_ORIENT, orient);
    }
    // Runs routine for object; gives r0.
    uint32_t check(v60_code routine, uint32_t object) {
        // The fill comes first so that it can't overwrite the object address put in r20.
        fill_canaries();
        cpu.r[20] = object;
        EXPECT_TRUE(call(routine).returned());
        return cpu.r[0];
    }
    static unsigned u8(uint32_t a) { return mox_read8(a); }
    static unsigned u16(uint32_t a) { return mox_read16(a); }
};

TEST_F(AreaTest, OnlyOnTheAttackFrameOfAScriptWithOne) {
    attacker(ATTACKER, 0);  // attack frame 1
    place(FIRST, X + 10, DEPTH);
    // Frame 0 instead of 1 is the sole reason for the miss, as the target is in reach: the same
    // layout hits further down.
    mox_write8(ATTACKER + OBJ_FRAME_INDEX, 0);
    EXPECT_EQ(check(sub_065FA7, ATTACKER), 0u);
    EXPECT_EQ(flags(), "Z");
    EXPECT_EQ(changed_registers(), (registers{0, 10}));
    // r10 is left on the attack frame byte, which is also where sub_066060 expects it on entry.
    EXPECT_EQ(cpu.r[10], enemy_attack(0) - 1);
    attacker(ATTACKER, 5);  // no attack frame
    // Even a frame index of 0xFF must not pass for the attack frame of a script that has none.
    mox_write8(ATTACKER + OBJ_FRAME_INDEX, 0xFF);
    EXPECT_EQ(check(sub_065FA7, ATTACKER), 0u);
    EXPECT_EQ(flags(), "Z");
    attacker(ATTACKER, 0);
    EXPECT_EQ(check(sub_065FA7, ATTACKER), 1u);
    EXPECT_EQ(u8(FIRST + OBJ_OTHER_SLOT), 10u);
    for (unsigned r : changed_registers()) EXPECT_TRUE(r <= 11 || r == 14 || r == 15 || r == 19) << r;
}

TEST_F(AreaTest, OnlyTheFirstTargetGetsBit6FlippedForOneFacingTheSameWay) {
    // Entry 3: hit type 0x4A (10 with bit 6), request 6, damage 7.
    const uint32_t script = enemy_attack(3);
    struct row {
        uint8_t first_orient, second_orient;
        uint8_t first_action, second_action;
    };
    // The attacker's bit 3 is clear. The first target starts from type 0x4A, later ones from 0x0A
    // because bit 6 has been cut by then, and bit 6 is inverted for a target whose bit 3 equals
    // the attacker's. In the last row the first target, 0x0B, faces the other way and keeps 0x4A;
    // the second, 0x00, faces the same way and goes from 0x0A to 0x4A.
    const row cases[] = {{0x08, 0x08, 0x4A, 0x0A}, {0x02, 0x0A, 0x0A, 0x0A}, {0x0B, 0x00, 0x4A, 0x4A}};
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.first_orient) << " " << int(c.second_orient));
        attacker(ATTACKER, 3, 0x02);
        // A saved depth that differs from the attacker's current depth shows which of the two
        // becomes the target's landing level.
        mox_write16(ATTACKER + OBJ_SAVED_DEPTH, DEPTH + 4);
        place(FIRST, X + 4, DEPTH + 3);
        mox_write8(FIRST + OBJ_ORIENT, c.first_orient);
        place(SECOND, X - 6, DEPTH - 2);
        mox_write8(SECOND + OBJ_ORIENT, c.second_orient);
        EXPECT_EQ(check(sub_065FA7, ATTACKER), 2u);
        EXPECT_EQ(u8(FIRST + OBJ_ACTION), c.first_action);
        EXPECT_EQ(u8(SECOND + OBJ_ACTION), c.second_action);
        for (uint32_t t : {FIRST, SECOND}) {
            EXPECT_EQ(u8(t + OBJ_ACTION_REQUEST), u8(script - 7));
            EXPECT_EQ(u8(t + OBJ_DAMAGE), u8(script - 6));
            EXPECT_EQ(u16(t + OBJ_LANDING_LEVEL), DEPTH + 4u);
            EXPECT_EQ(u8(t + OBJ_OTHER_SLOT), 10u);
            EXPECT_EQ(u8(t + OBJ_CLASS), 0u);  // left as it was
        }
        // A plain hit keeps bit 3 of the target's orientation and drops the rest: 0x0B becomes 8
        // and 0x02 becomes 0.
        EXPECT_EQ(u8(FIRST + OBJ_ORIENT), c.first_orient & 8u);
        EXPECT_EQ(u8(ATTACKER + OBJ_ORIENT), 0u);  // cut to its bit 3
        EXPECT_EQ(u8(ATTACKER + OBJ_ATTACK_TYPE), 0x0Au);
        EXPECT_EQ(u8(ATTACKER + OBJ_ATTACK_REQUEST), u8(script - 7));
        EXPECT_EQ(u8(ATTACKER + OBJ_ATTACK_DAMAGE), u8(script - 6));
        // The low half of r14 still holds the type and request as read from the record, 0x064A for
        // type 0x4A and request 6, without the cut of bit 6.
        EXPECT_EQ(cpu.r[14] & 0xFFFF, u16(script - 8));
    }
}

TEST_F(AreaTest, WhichRecordsTheActorsCheckTakes) {
    struct row {
        const char *what;
        int index;
        uint8_t target_class, request;
        bool hit;
    };
    // Without bit 7 in the hit type, classes below 10 are taken. With bit 7, 0xFE is hit while its
    // neighbours 0xFD and 0xFF are not. A target whose request has not been consumed is passed
    // over.
    const row cases[] = {
        {"class 9", 3, 9, 0, true},          {"class 10", 3, 10, 0, false},
        {"class 0xFE without bit 7", 3, 0xFE, 0, false}, {"class 0xFE with bit 7", 4, 0xFE, 0, true},
        {"class 0xFD with bit 7", 4, 0xFD, 0, false},    {"class 0xFF with bit 7", 4, 0xFF, 0, false},
        {"a pending request", 3, 0, 1, false},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        attacker(ATTACKER, c.index);
        place(FIRST, X + 4, DEPTH);
        // Cleared so that a miss reads 0; otherwise the 10 from an earlier row's hit could remain.
        mox_write8(FIRST + OBJ_OTHER_SLOT, 0);
        mox_write8(FIRST + OBJ_CLASS, c.target_class);
        mox_write8(FIRST + OBJ_ACTION_REQUEST, c.request);
        EXPECT_EQ(check(sub_065FA7, ATTACKER), c.hit ? 1u : 0u);
        EXPECT_EQ(u8(FIRST + OBJ_OTHER_SLOT), c.hit ? 10u : 0u);
    }
}

TEST_F(AreaTest, PlayerObjectsAreReachedInState9OrTheAlternateStageMode) {
    struct row {
        uint8_t alternate, state;
        uint32_t hit;
    };
    // Either condition is enough: the alternate mode with state 0, or state 9 without the mode.
    // State 5 stands for another non-zero state that does not open the check to players.
    const row cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 9, 1}, {0, 5, 0}};
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.alternate) << " " << int(c.state));
        attacker(ATTACKER, 3);
        mox_write8(ATTACKER + OBJ_STATE, c.state);
        mox_write8(ALTERNATE_STAGE_MODE, c.alternate);
        place(PLAYER2, X + 4, DEPTH);
        EXPECT_EQ(check(sub_065FA7, ATTACKER), c.hit);
    }
}

TEST_F(AreaTest, TheDepthReachAndState5) {
    struct row {
        uint32_t attacker_object;
        uint8_t state, contact_depth;
        int depth;
        bool hit;
    };
    // The default reach is 12 for FIGHTER and 8 for ATTACKER, with the limit included. A non-zero
    // contact depth of the target replaces it, and state 5 adds 20. So FIGHTER in state 5 reaches
    // 12 + 20 = 32, or 3 + 20 = 23 with contact depth 3. The sign of the distance does not matter.
    const row cases[] = {
        {FIGHTER, 0, 0, 12, true},  {FIGHTER, 0, 0, 13, false}, {FIGHTER, 5, 0, 32, true}, {FIGHTER, 5, 0, -33, false},
        {ATTACKER, 0, 0, -8, true}, {ATTACKER, 0, 0, 9, false}, {ATTACKER, 5, 0, 28, true}, {ATTACKER, 5, 0, 29, false},
        {ATTACKER, 0, 3, 3, true},  {ATTACKER, 0, 3, 4, false}, {FIGHTER, 5, 3, -23, true}, {FIGHTER, 5, 3, 24, false},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << c.attacker_object << " " << int(c.state) << " " << int(c.contact_depth) << " "
                                        << c.depth);
        // Both possible attackers are cleared first, so that the one from the previous row is not
        // left standing as a further object.
        mox_write16(FIGHTER, 0);
        mox_write16(ATTACKER, 0);
        attacker(c.attacker_object, 3);
        mox_write8(c.attacker_object + OBJ_STATE, c.state);
        place(FIRST, X + 4, uint16_t(DEPTH + c.depth));
        mox_write8(FIRST + OBJ_CONTACT_DEPTH, c.contact_depth);
        EXPECT_EQ(check(sub_065FA7, c.attacker_object), c.hit ? 1u : 0u);
    }
}

// ---- group checks and the moving attack

TEST_F(AreaTest, AGroupCheckOfHitType10StopsAtTheFirstTargetAndLinksIt) {
    // Entry 1: hit type 10 (no spark for its request 3), attack frame 2.
    attacker(ATTACKER, 1, 8);
    // A value that no slot in this test has, so the later 0 can be told apart from a field nobody
    // wrote: 0 is the slot number of FIGHTER.
    mox_write8(ATTACKER + OBJ_OTHER_SLOT, 0x77);
    // The attacker faces left, so its attack box is mirrored and the targets have to stand on the
    // lower side of X.
    place(FIGHTER, X - 0x18, DEPTH, GROUND);
    mox_write8(FIGHTER + OBJ_ORIENT, 0x0A);
    mox_write16(FIGHTER + OBJ_SAVED_X, 0x5555);
    place(PLAYER2, X - 0x18, DEPTH, GROUND);
    mox_write8(ATTACKER + OBJ_FRAME_INDEX, 0);  // the thrown object's check runs on every frame
    EXPECT_EQ(check(sub_06601E, ATTACKER), 1u);
    EXPECT_EQ(u8(FIGHTER + OBJ_ACTION_REQUEST), 3u);
    EXPECT_EQ(u8(FIGHTER + OBJ_ACTION), 0x4Au);  // facing the same way
    EXPECT_EQ(u8(FIGHTER + OBJ_OTHER_SLOT), 10u);
    // Linking empties the target's body box and moves its saved x to the attacker's X, away from
    // the 0x5555 planted above. A hit of another type leaves the box in place, as the second half
    // checks.
    EXPECT_EQ(mox_read32(FIGHTER + OBJ_BOX_LEFT), 0u);
    EXPECT_EQ(u16(FIGHTER + OBJ_SAVED_X), X);  // linked
    EXPECT_EQ(u8(ATTACKER + OBJ_OTHER_SLOT), 0u);
    EXPECT_EQ(u8(FIGHTER + OBJ_ORIENT), 0x00u);
    // PLAYER2 stands at the same spot and would be hit too, so an empty request proves that the
    // check stopped after FIGHTER.
    EXPECT_EQ(u8(PLAYER2 + OBJ_ACTION_REQUEST), 0u);  // the check ended
    EXPECT_EQ(cpu.r[1] & 0xFF, 0u);  // plain mode
    // Another hit type hits both and returns the count.
    attacker(ATTACKER, 0, 8);
    place(FIGHTER, X - 0x18, DEPTH, GROUND);
    place(PLAYER2, X - 0x18, DEPTH, GROUND);
    EXPECT_EQ(check(sub_06601E, ATTACKER), 2u);
    EXPECT_EQ(u8(PLAYER2 + OBJ_OTHER_SLOT), 10u);
    EXPECT_NE(mox_read32(PLAYER2 + OBJ_BOX_LEFT), 0u);
    // A script without an attack frame: nothing, Z set.
    attacker(ATTACKER, 5);
    EXPECT_EQ(check(sub_06601E, ATTACKER), 0u);
    EXPECT_EQ(flags(), "Z");
}

TEST_F(AreaTest, TheGroupCheckTakesItsModeFromZAndItsClassBoundFromR11) {
    // A plain hit's spark leaves its script in r11: its low byte (0x40 for
    // kind 2) is the bound for the records after it.
    const uint32_t spark_script = mox_read32(SPARK_SCRIPT_TABLE + 4 * 2);
    // The bound used below rests on this low byte. If the script table were laid out differently,
    // the classes chosen for the three records would no longer test the rule.
    ASSERT_EQ(spark_script & 0xFF, 0x40u);
    for (bool z : {true, false}) {
        SCOPED_TRACE(z);
        attacker(ATTACKER, 0);  // request 2: spark kind 2
        // A negative velocity, so that in moving mode the target's bit 3 must come out set,
        // although the attacker's own orientation is 0.
        mox_write16(ATTACKER + OBJ_VEL_X, 0xFF00);
        place(FIRST, X + 10, DEPTH);
        mox_write8(FIRST + OBJ_CLASS, 6);
        place(SECOND, X + 10, DEPTH);
        mox_write8(SECOND + OBJ_CLASS, 7);
        // Class 0x40 is equal to the bound left by the spark and must be refused, since a class
        // has to be strictly below it.
        place(slot(16), X + 10, DEPTH);
        mox_write8(slot(16) + OBJ_CLASS, 0x40);
        fill_canaries();
        cpu.r[20] = ATTACKER;
        // Entering at sub_066060 bypasses the code that sets up its registers, so the test
        // supplies them: r10 the attack frame byte, r15 the first record and r8 the number of
        // records.
        cpu.r[10] = enemy_attack(0) - 1;
        cpu.r[15] = FIRST;
        cpu.r[8] = 3;
        // The low byte 7 is the bound. The upper bytes are filled to show that they take no part
        // in the comparison.
        cpu.r[11] = 0xABCDEF07;
        // Z set selects plain mode and Z clear the moving one, so nothing may change the flag
        // between this line and the call.
        cpu.z = z;
        EXPECT_TRUE(call(sub_066060).returned());
        EXPECT_EQ(cpu.r[1] & 0xFF, z ? 0u : 1u);
        EXPECT_EQ(u8(FIRST + OBJ_ACTION_REQUEST), z ? mox_read8(enemy_attack(0) - 7) : 14u);
        EXPECT_EQ(u8(FIRST + OBJ_ORIENT), z ? 0u : 8u);  // moving: from the attacker's vel_x
        if (z) {
            // FIRST passes with class 6 below 7. Its spark then raises the bound to 0x40, so
            // SECOND with class 7 passes as well. In moving mode no spark is made, the bound stays
            // 7 and SECOND is refused.
            EXPECT_EQ(cpu.r[0], 2u);
            EXPECT_EQ(cpu.r[11], spark_script);
            EXPECT_EQ(u8(SECOND + OBJ_ACTION_REQUEST), 2u);
        } else {
            EXPECT_EQ(cpu.r[0], 1u);
            EXPECT_EQ(u8(SECOND + OBJ_ACTION_REQUEST), 0u);  // class 7 is not below 7
        }
        EXPECT_EQ(u8(slot(16) + OBJ_ACTION_REQUEST), 0u);
    }
}

TEST_F(AreaTest, TheMovingAttackHitsTheActorsItPasses) {
    // Entry 2: hit type 75, request 5, damage 0x14, attack frame 1.
    const uint32_t script = enemy_attack(2);
    for (int16_t vel_x : {int16_t(0x0100), int16_t(-0x0100)}) {
        SCOPED_TRACE(vel_x);
        attacker(ATTACKER, 2);
        mox_write8(ATTACKER + OBJ_FRAME_INDEX, 0);  // not the attack frame: it hits all the same
        mox_write16(ATTACKER + OBJ_SAVED_DEPTH, DEPTH + 1);
        mox_write16(ATTACKER + OBJ_VEL_X, uint16_t(vel_x));
        place(FIRST, X + 4, DEPTH);
        // The moving attack takes class 10 and refuses 11, one class further than the actors'
        // check, which already refuses 10.
        mox_write8(FIRST + OBJ_CLASS, 10);
        mox_write8(FIRST + OBJ_ORIENT, 0x0A);
        place(SECOND, X + 4, DEPTH);
        mox_write8(SECOND + OBJ_CLASS, 11);
        // A player in the same place must stay untouched: this attack goes to actors, unlike the
        // other attacks that come through the same routine.
        place(PLAYER2, X + 4, DEPTH);
        EXPECT_EQ(check(sub_06602B, ATTACKER), 1u);
        EXPECT_EQ(u8(FIRST + OBJ_ACTION), 75u);
        // The request posted is the fixed one for moving attacks, not the 5 in the script's
        // record; type and damage do come from the record.
        EXPECT_EQ(u8(FIRST + OBJ_ACTION_REQUEST), MOVING_REQUEST);
        EXPECT_EQ(u8(FIRST + OBJ_DAMAGE), u8(script - 6));
        EXPECT_EQ(u16(FIRST + OBJ_LANDING_LEVEL), DEPTH + 1u);
        // Bit 3 follows the direction of motion, set for a negative velocity and cleared for a
        // positive one. Bit 1 of 0x0A survives, where a plain hit would have dropped it.
        EXPECT_EQ(u8(FIRST + OBJ_ORIENT), vel_x < 0 ? 0x0Au : 0x02u);
        EXPECT_EQ(u8(FIRST + OBJ_OTHER_SLOT), 10u);
        EXPECT_EQ(u8(SECOND + OBJ_ACTION_REQUEST), 0u);
        EXPECT_EQ(u8(PLAYER2 + OBJ_ACTION_REQUEST), 0u);
        // 75 is 0x4B and so has bit 6 set; a plain hit would have left 0x0B here.
        EXPECT_EQ(u8(ATTACKER + OBJ_ATTACK_TYPE), 75u);  // bit 6 is only cut in plain mode
        EXPECT_EQ(u8(SPARK + OBJ_FLAGS + 1), 0u);       // and no spark
    }
    // Standing still it hits nothing.
    attacker(ATTACKER, 2);
    mox_write16(ATTACKER + OBJ_VEL_X, 0);
    place(FIRST, X + 4, DEPTH);
    EXPECT_EQ(check(sub_06602B, ATTACKER), 0u);
    EXPECT_EQ(flags(), "Z");
    EXPECT_EQ(u8(FIRST + OBJ_ACTION_REQUEST), 0u);
    // At attack frame 0 a moving attack hits nothing.
    const uint32_t frame0 = lay_attack(LOCAL_DATA, {75, 5, 1, -20, 20, -60, 10, 0}, {{1, 0, 0, 1}});
    mox_write32(ATTACKER + OBJ_ANIM, frame0);
    // The velocity is made non-zero again, so the standing-still rule can't be what stops the hit
    // and the attack frame of 0 is the only cause left.
    mox_write16(ATTACKER + OBJ_VEL_X, 0x0100);
    EXPECT_EQ(check(sub_06602B, ATTACKER), 0u);
    EXPECT_EQ(u8(FIRST + OBJ_ACTION_REQUEST), 0u);
}

TEST_F(AreaTest, AnEnemysOtherAttacksHitThePlayersOnTheirAttackFrame) {
    attacker(ATTACKER, 0);
    place(PLAYER2, X + 10, DEPTH);
    place(FIRST, X + 10, DEPTH);
    // Off the attack frame this attack misses, whereas a moving attack hits on frame 0 as well.
    // The same two targets serve for both calls.
    mox_write8(ATTACKER + OBJ_FRAME_INDEX, 0);
    EXPECT_EQ(check(sub_06602B, ATTACKER), 0u);
    mox_write8(ATTACKER + OBJ_FRAME_INDEX, 1);
    EXPECT_EQ(check(sub_06602B, ATTACKER), 1u);
    EXPECT_EQ(u8(PLAYER2 + OBJ_OTHER_SLOT), 10u);
    // FIRST is in the same place as PLAYER2 but is an actor, which this kind of attack does not
    // look at.
    EXPECT_EQ(u8(FIRST + OBJ_ACTION_REQUEST), 0u);
    attacker(ATTACKER, 5);
    EXPECT_EQ(check(sub_06602B, ATTACKER), 0u);
}

// ---- the hit spark

class SparkTest : public AreaTest {
  protected:
    // The spark of a box r4-r7 on FIRST's body box, with spark kind k's script.
    void spark(const int box[4], const int body[4], unsigned kind = 0) {
        // Attacker and target share one position, so the place of the spark depends on the two
        // boxes alone.
        place(ATTACKER, X, DEPTH);
        mox_write8(ATTACKER + OBJ_ORIENT, 0x0A);
        place(FIRST, X, DEPTH);
        // The edges are stored after place, in the order left, right, top, bottom; r4 to r7 take
        // the attack box in the same order.
        for (unsigned k = 0; k < 4; k++) mox_write16(FIRST + OBJ_BOX_LEFT + 2 * k, uint16_t(body[k]));
        fill_canaries();
        cpu.r[20] = ATTACKER;
        cpu.r[15] = FIRST;
        for (unsigned k = 0; k < 4; k++) cpu.r[4 + k] = uint32_t(box[k]);
        cpu.r[11] = mox_read32(SPARK_SCRIPT_TABLE + 4 * kind);
        EXPECT_TRUE(call(sub_0661C1).returned());
    }
};

TEST_F(SparkTest, ThePlaceOfTheSpark) {
    struct row {
        const char *what;
        int box[4], body[4];
        int x, height;
    };
    // In the first row x is the middle of the attack box, 0x1018, and height the middle of the
    // body, (0x0FC0 + 0x1000) / 2 = 0x0FE0. Past the left edge, the body's left is paired with the
    // farther right edge: (0x1000 + 0x1040) / 2 = 0x1020, or (0x1000 + 0x1050) / 2 = 0x1028. Past
    // the right edge alone it is (0x1010 + 0x1040) / 2 = 0x1028. In the last row (-20 - 9) / 2 =
    // -14.5 becomes -15, so the halving must shift, not truncate.
    const row cases[] = {
        {"a small box in a large body", {0x1010, 0x1020, 0x0FE0, 0x0FF0}, {0x1000, 0x1040, 0x0FC0, 0x1000}, 0x1018, 0x0FE0},
        {"past the body's left edge", {0x0FF0, 0x1020, 0x0FD0, 0x1008}, {0x1000, 0x1040, 0x0FC0, 0x1000}, 0x1020, 0x0FEC},
        {"past its right edge", {0x1010, 0x1050, 0x0FB0, 0x1008}, {0x1000, 0x1040, 0x0FC0, 0x1000}, 0x1028, 0x0FE4},
        {"past both edges", {0x0FF0, 0x1050, 0x0FC8, 0x1008}, {0x1000, 0x1041, 0x0FC0, 0x1000}, 0x1028, 0x0FE8},
        {"negative halves round down", {-20, -9, -40, -5}, {-30, 0, -50, 10}, -15, -20},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        spark(c.box, c.body, 2);
        EXPECT_EQ(int16_t(u16(SPARK + OBJ_SAVED_X)), c.x);
        EXPECT_EQ(int16_t(u16(SPARK + OBJ_SAVED_HEIGHT)), c.height);
        // Frees slot 128, so the next row's spark is made there again and not in a later slot.
        mox_write16(SPARK, 0);
    }
}

TEST_F(SparkTest, TheSparkObject) {
    const int box[4] = {0x1010, 0x1020, 0x0FE0, 0x0FF0}, body[4] = {0x1000, 0x1040, 0x0FC0, 0x1000};
    const uint32_t script = mox_read32(SPARK_SCRIPT_TABLE + 4 * 4);
    spark(box, body, 4);
    // r20 must still name the attacker after the new object has been set up, because the checks go
    // on using it for the records that follow.
    EXPECT_EQ(cpu.r[20], ATTACKER);
    EXPECT_EQ(cpu.r[19], ATTACKER);
    for (unsigned r : changed_registers()) EXPECT_TRUE(r <= 2 || r == 10 || r == 11 || r == 19) << r;
    EXPECT_EQ(u16(SPARK + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(mox_read32(SPARK + OBJ_HANDLER), SPARK_HANDLER);
    // One more than the depth shared by attacker and target, which keeps the spark distinct from
    // both in depth.
    EXPECT_EQ(u16(SPARK + OBJ_SAVED_DEPTH), DEPTH + 1u);
    EXPECT_EQ(u8(SPARK + OBJ_ORIENT), 0x0Au);
    EXPECT_EQ(mox_read32(SPARK + OBJ_ANIM), script);
    // A timer of 1 makes the handler's first step advance, so the script starts showing at frame
    // 1.
    EXPECT_EQ(u8(SPARK + OBJ_FRAME_TIMER), 1u);
    // A spark script has its palette id in the halfword just before it.
    EXPECT_EQ(u16(SPARK + OBJ_PALETTE_ID), u16(script - 2));
    const unsigned palette = u8(SPARK + OBJ_PALETTE_SLOT);
    EXPECT_NE(palette, 0u);
    // Making the spark takes one use of its palette slot, which the handler must give back when
    // the spark ends.
    EXPECT_EQ(u8(PALETTE_SLOT_COUNTS + palette), 1u);
}

TEST_F(SparkTest, AFullSmallPoolLosesOnlyTheSpark) {
    // A non-zero first halfword is enough to make a slot taken, even with bit 15 clear as here.
    for (unsigned n = 128; n <= 254; n++) mox_write16(slot(n), 0x0001);
    attacker(ATTACKER, 0);  // request 2: spark kind 2
    place(FIRST, X + 10, DEPTH);
    EXPECT_EQ(check(sub_065FA7, ATTACKER), 1u);
    EXPECT_EQ(u8(FIRST + OBJ_ACTION_REQUEST), 2u);
    EXPECT_EQ(u8(FIRST + OBJ_OTHER_SLOT), 10u);
    EXPECT_EQ(u16(SPARK), 0x0001u);
    // No palette slot may be counted when no object was made, since nobody would release it.
    EXPECT_EQ(u8(PALETTE_SLOT_COUNTS + 1), 0u);
}

TEST_F(SparkTest, TheKindByTheRequestAndTheImpactSound) {
    struct row {
        int index;
        uint8_t impact_sound;
        int kind;  // -1: none
    };
    // Entry 0 posts request 2 (kind 2), entry 1 request 3 (0xFF, none).
    const row cases[] = {{0, 0, 2}, {0, 0xC4, 3}, {1, 0, -1}, {1, 0xC4, -1}};
    // The posted request indexes the kind table, and the kind indexes the script table. A target
    // with an impact sound turns kind 2 into 3, but 0xFF stays none with or without the sound.
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << int(c.impact_sound));
        ASSERT_EQ(u8(SPARK_KIND_TABLE + u8(enemy_attack(c.index) - 7)), c.index == 0 ? 2u : 0xFFu);
        attacker(ATTACKER, c.index);
        place(FIRST, X + 0x20, DEPTH);
        mox_write8(FIRST + ACTOR_IMPACT_SOUND, c.impact_sound);
        EXPECT_EQ(check(sub_065FA7, ATTACKER), 1u);
        if (c.kind < 0) {
            EXPECT_EQ(u16(SPARK), 0u);
        } else {
            EXPECT_EQ(mox_read32(SPARK + OBJ_ANIM), mox_read32(SPARK_SCRIPT_TABLE + 4 * c.kind));
        }
        mox_write16(SPARK, 0);
    }
}

TEST_F(SparkTest, ASparkPlaysItsScriptOnceAndFreesItsPaletteSlot) {
    // Spark scripts: frame 0 of 3 frames, frame 1 of 2 frames with dz -1.
    const int box[4] = {0x1010, 0x1020, 0x0FE0, 0x0FF0}, body[4] = {0x1000, 0x1040, 0x0FC0, 0x1000};
    spark(box, body, 1);
    const unsigned palette = u8(SPARK + OBJ_PALETTE_SLOT);
    const uint16_t x = u16(SPARK + OBJ_SAVED_X);
    struct step {
        unsigned index, timer;
    };
    // Starting at frame 0 with timer 1, the steps enter frame 1 for its 2 frames, wrap to frame 0
    // and reload 3, then count to 2. The fifth call finds frame 0 at timer 2 and ends the spark.
    // Timer 2 on frame 1 does not end it, so both values count.
    const step steps[] = {{1, 2}, {1, 1}, {0, 3}, {0, 2}};
    for (const step &s : steps) {
        // Spoils the current x before each call to show that the handler restores it from the
        // saved position every time.
        mox_write16(SPARK + OBJ_X_INT, 0x7777);
        fill_canaries();
        cpu.r[20] = SPARK;
        EXPECT_TRUE(call(sub_06627C).returned());
        EXPECT_EQ(u16(SPARK + OBJ_X_INT), x);  // back at its saved position
        EXPECT_EQ(u8(SPARK + OBJ_FRAME_INDEX), s.index);
        EXPECT_EQ(u8(SPARK + OBJ_FRAME_TIMER), s.timer);
        EXPECT_EQ(u16(SPARK) & 0x8000, 0x8000u);
    }
    cpu.r[20] = SPARK;
    EXPECT_TRUE(call(sub_06627C).returned());
    EXPECT_EQ(u16(SPARK), 0u);
    EXPECT_EQ(u8(PALETTE_SLOT_COUNTS + palette), 0u);
    // The timer still has the value of the fourth step, so the end is detected before the stepper
    // runs.
    EXPECT_EQ(u8(SPARK + OBJ_FRAME_TIMER), 2u);  // not stepped
}

}  // namespace
