// The contact scans, the move choices, the attack box test with its hit
// posting, and the link.
#include <gtest/gtest.h>

#include "game/objects/tests/contact_fixture.h"
#include "runtime/kit.h"

// Checks how guest routines find a target near an attacker, choose an attack index, test that
// attack's box and post the hit. Each test lays records and scripts into guest memory, loads the
// registers a routine reads, calls it, and compares registers, flags and memory. The scan leads
// into the move choice and that into the box test, so a table whose entries all hit turns the
// answer in r3 into the index that was chosen. The fixtures build on one another, and the scan's
// fighter, target and table serve the later tests too.
V60_EXTERN(sub_065C2F);
V60_EXTERN(sub_065CCF);
V60_EXTERN(sub_065CF3);
V60_EXTERN(sub_065E07);
V60_EXTERN(sub_065E47);
V60_EXTERN(sub_065E71);
V60_EXTERN(sub_065F30);

namespace {

using namespace contact_test;
using guest_test::flags;
using guest_test::call_result;
using guest_test::registers;

// The slot number decides the path through the box test: an attacker from slot 8 up gets its index
// back with nothing posted, while the fighter in slot 0 goes on to the hit type, the hold and the
// posting.
constexpr uint32_t FIGHTER = slot(0), PARTNER = slot(2), ENEMY = slot(8), ACTOR = slot(10), SECOND = slot(12);
constexpr uint32_t PLAYER_RECORD = PLAYER_RECORDS;
constexpr uint16_t X = 0x1000, DEPTH = 0x1100, GROUND = 0x1000;

// A table whose every entry (-1 to 10) is one script with a box that reaches
// everything near and a hit type below 10: a box test of an actor answers
// with the index it was given.
constexpr uint32_t ANY_TABLE = LOCAL_DATA + 0x10;
// Staying under 10 keeps the box test from posting a hit, so one target can be scanned repeatedly
// without being changed by it.
constexpr uint8_t ANY_HIT_TYPE = 5;

// The box and move choice fixtures derive from this one, so a change to ANY_TABLE, fighter() or
// target() reaches their tests as well.
class ContactScanTest : public ContactTest {
  protected:
    void SetUp() override {
        ContactTest::SetUp();
        // Hit type, request 1 and damage 1 come first, then a box of -100 to 100 both ways and
        // attack frame 0. Twelve copies are needed because a table is laid from entry -1, the one
        // a pick-up uses, up to entry 10.
        const uint32_t any = lay_attack(LOCAL_DATA + 0x100, {ANY_HIT_TYPE, 1, 1, -100, 100, -100, 100, 0}, {{1, 0, 0, 1}});
        lay_table(ANY_TABLE, std::vector<uint32_t>(12, any));
    }
    // The fighter at X, DEPTH on the ground, facing right, its control byte
    // holding a direction (so no hold is tried), and the player record.
    void fighter(uint8_t control = 0x01, uint8_t orient = 0) {
        place(FIGHTER, X, DEPTH, GROUND);
        mox_write8(FIGHTER + OBJ_CONTROL, control);
        mox_write8(FIGHTER + OBJ_ORIENT, orient);
        mox_write32(FIGHTER + OBJ_OWNER, PLAYER_RECORD);
    }
    // A target that the move choice sends to index 4 for held bit 0.
    static void target(uint32_t object, uint16_t x, uint16_t depth, uint16_t ground) {
        place(object, x, depth, ground);
        // Class 2 is under the scan's limit of 10. Vitality 50 keeps the move choice off its
        // branch for a target without vitality, which would answer 0 or 1 in place of 4.
        mox_write8(object + OBJ_CLASS, 2);
        mox_write8(object + OBJ_VITALITY, 50);
    }
    call_result scan(uint32_t table, uint8_t held = 0x01) {
        // The canaries go in first and the four inputs over them, so a routine that reads a
        // register it was not given works on a canary.
        fill_canaries();
        cpu.r[20] = FIGHTER;
        cpu.r[21] = PLAYER_RECORD;
        cpu.r[11] = table;
        cpu.r[12] = held;
        return call(sub_065C2F);
    }
};

TEST_F(ContactScanTest, DepthWithin12AndGroundsWithin16AreScanned) {
    struct row {
        int depth, ground;
        bool found;
    };
    // Both limits are inclusive and hold in both directions: 12 is taken and 13 is not, 16 is
    // taken and 17 is not. Only one difference is nonzero in a row, so each limit is tested on its
    // own.
    const row cases[] = {{12, 0, true}, {-12, 0, true}, {13, 0, false}, {-13, 0, false},
                         {0, 16, true}, {0, -16, true}, {0, 17, false}, {0, -17, false}};
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << c.ground);
        fighter();
        target(ENEMY, X + 0x20, uint16_t(DEPTH + c.depth), uint16_t(GROUND + c.ground));
        const auto run = scan(ANY_TABLE);
        EXPECT_TRUE(run.returned());
        if (c.found) {
            EXPECT_EQ(cpu.r[3], 4u);
            EXPECT_EQ(cpu.r[15], ENEMY);
            EXPECT_EQ(flags(), "");  // of 10 - the hit type
        } else {
            EXPECT_EQ(cpu.r[3], uint32_t(-3));
            // r15 walks the actor pool record by record, so after a scan without a hit it points
            // one record past the last one looked at.
            EXPECT_EQ(cpu.r[15], ACTOR_POOL + ACTOR_RECORD_SIZE * ACTOR_RECORDS_SCANNED);
            EXPECT_EQ(flags(), "Z");  // the flags test of the last record, an inactive one
        }
    }
}

TEST_F(ContactScanTest, NothingFoundLeavesTheFlagsOfTheLastTest) {
    fighter();
    // The last record of actor_pool is active but of class 10.
    place(slot(102), X, DEPTH);
    mox_write8(slot(102) + OBJ_CLASS, 10);
    EXPECT_TRUE(scan(ANY_TABLE).returned());
    EXPECT_EQ(cpu.r[3], uint32_t(-3));
    EXPECT_EQ(flags(), "Z");  // class 10 - 10
    // As a signed byte 0xC0 would be below 10, yet the record is still passed by, so the class is
    // compared unsigned. The byte result is 0xB6, which sets S.
    mox_write8(slot(102) + OBJ_CLASS, 0xC0);
    EXPECT_TRUE(scan(ANY_TABLE).returned());
    EXPECT_EQ(flags(), "S");  // 0xC0 - 10
    EXPECT_TRUE(ram_changes().empty());
}

TEST_F(ContactScanTest, HeldLeftOrRightTurnsTheFighter) {
    struct row {
        uint8_t held, orient_before, orient_after;
    };
    // Held bit 3 turns the fighter left by setting orient bit 3, and held bit 2 turns it right by
    // clearing that bit; with both held (0x0C) left wins. The other orient bits stay, so 0x0A
    // becomes 0x02.
    const row cases[] = {{0x08, 0x00, 0x08}, {0x04, 0x0A, 0x02}, {0x0C, 0x00, 0x08}, {0x03, 0x08, 0x08}, {0x00, 0x00, 0x00}};
    for (const row &c : cases) {
        SCOPED_TRACE(int(c.held));
        fighter(0x01, c.orient_before);
        EXPECT_TRUE(scan(ANY_TABLE, c.held).returned());
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_ORIENT), c.orient_after);
        EXPECT_EQ(cpu.r[14], 0u);  // the control byte holds a direction
    }
    // Control 0x10 has no direction in its low bits, so r14 becomes 1, the value that lets the box
    // test try a hold.
    fighter(0x10);
    EXPECT_TRUE(scan(ANY_TABLE).returned());
    EXPECT_EQ(cpu.r[14], 1u);
}

TEST_F(ContactScanTest, AlternateStageModeAddsThePlayerRecords) {
    fighter();
    // The partner sits in slot 2, outside the actor pool, so this target qualifies in class, depth
    // and ground and is still missed until the mode byte is set.
    target(PARTNER, X + 0x20, DEPTH, GROUND);
    EXPECT_TRUE(scan(ANY_TABLE).returned());
    EXPECT_EQ(cpu.r[3], uint32_t(-3));
    mox_write8(ALTERNATE_STAGE_MODE, 1);
    EXPECT_TRUE(scan(ANY_TABLE).returned());
    EXPECT_EQ(cpu.r[3], 4u);
    EXPECT_EQ(cpu.r[15], PARTNER);
    // The fighter itself is passed by.
    mox_write16(PARTNER, 0);
    // target() makes the fighter's own record qualify by class and position, and the partner was
    // made inactive just before, so -3 here can only come from the fighter being skipped.
    target(FIGHTER, X, DEPTH, GROUND);
    EXPECT_TRUE(scan(ANY_TABLE).returned());
    EXPECT_EQ(cpu.r[3], uint32_t(-3));
}

TEST_F(ContactScanTest, OnlyActiveTouchableRecordsBelowClass10AreTaken) {
    struct row {
        const char *what;
        uint32_t offset, width, value;
    };
    // Width 0 marks a row that changes the fighter and not the target: value 0 gives it control
    // bit 7, value 1 a nonzero variant. 0x7FFF sets all flag bits except 15, so it is bit 15 that
    // makes a record active.
    const row cases[] = {{"inactive", OBJ_FLAGS, 2, 0x7FFF},   {"class 10", OBJ_CLASS, 1, 10},
                         {"untouchable", OBJ_UNTOUCHABLE, 1, 1}, {"fighter's control bit 7", 0, 0, 0},
                         {"fighter's variant", 0, 0, 1}};
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        fighter(c.width == 0 && c.value == 0 ? 0x81 : 0x01);
        if (c.width == 0 && c.value == 1) mox_write8(FIGHTER + OBJ_VARIANT, 1);
        target(ENEMY, X + 0x20, DEPTH, GROUND);
        if (c.width == 2) mox_write16(ENEMY + c.offset, uint16_t(c.value));
        if (c.width == 1) mox_write8(ENEMY + c.offset, uint8_t(c.value));
        EXPECT_TRUE(scan(ANY_TABLE).returned());
        EXPECT_EQ(cpu.r[3], uint32_t(-3));
    }
}

TEST_F(ContactScanTest, APickUpUsesEntryMinus1WithinItsDepthAndNoGroundTest) {
    struct row {
        uint8_t contact_depth;
        int depth;
        bool hit;
    };
    // A contact depth of 0 falls back on the scan's own limit of 12. A smaller one narrows it, so
    // 5 takes 5 and refuses 6, but a larger one cannot widen it: with 20 a difference of 12 is
    // taken and 13 is not.
    const row cases[] = {{0, 12, true}, {0, -12, true}, {5, 5, true}, {5, 6, false}, {5, -6, false}, {20, 12, true}, {20, 13, false}};
    const uint32_t script = enemy_attack(-1);
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.contact_depth) << " " << c.depth);
        fighter(0x81);  // control bit 7: only a pick-up is taken
        // A nonzero variant and control bit 7 both shut out an ordinary target, as the test above
        // shows, but neither stops a pick-up.
        mox_write8(FIGHTER + OBJ_VARIANT, 3);
        place(ENEMY, X + 4, uint16_t(DEPTH + c.depth), GROUND);
        mox_write16(ENEMY + OBJ_GROUND, GROUND + 100);  // no ground test
        // The byte is read as signed, so 0xFF means entry -1, the one just before the table's
        // address.
        mox_write8(ENEMY + OBJ_CONTACT_MOVE, 0xFF);
        mox_write8(ENEMY + OBJ_CONTACT_DEPTH, c.contact_depth);
        mox_write8(ENEMY + OBJ_ACTION_REQUEST, 0);
        EXPECT_TRUE(scan(ENEMY_ATTACK_TABLE).returned());
        if (c.hit) {
            EXPECT_EQ(cpu.r[3], uint32_t(-1));
            EXPECT_EQ(flags(), "");  // the link's
            // The script's header lies below its address, with the request 7 bytes and the hit
            // type 8 bytes before it. A pick-up copies both into the target.
            EXPECT_EQ(mox_read8(ENEMY + OBJ_ACTION_REQUEST), mox_read8(script - 7));
            EXPECT_EQ(mox_read8(ENEMY + OBJ_ACTION), mox_read8(script - 8));
        } else {
            EXPECT_EQ(cpu.r[3], uint32_t(-3));
            EXPECT_EQ(mox_read8(ENEMY + OBJ_ACTION_REQUEST), 0u);
        }
    }
}

// ---- the box test and the hit it posts

class BoxTest : public ContactScanTest {
  protected:
    // r14 is 0 unless a test passes it, which keeps the hold out of the way; the hold test passes
    // 1.
    call_result box(uint32_t attacker, uint32_t target, uint32_t table, int index, uint32_t r14 = 0) {
        inputs(attacker, target, table);
        cpu.r[3] = uint32_t(index);
        cpu.r[14] = r14;
        return call(sub_065E71);
    }
};

TEST_F(BoxTest, AMirroredBoxAndTouchingEdges) {
    // Entry 1: box 10..40 and -50..-4, attack frame 2 with dx 8. At x 0x1000
    // facing left it covers x 0x0FD0-0x0FEE, height 0x0FCE-0x0FFC.
    const uint32_t script = enemy_attack(1);
    // The edges below are worked out from these bytes, so other table data must stop the test
    // here. Facing left, the offsets are subtracted: 0x1000 - 8 - 40 gives 0x0FD0 and 0x1000 - 8 -
    // 10 gives 0x0FEE. Heights are not mirrored: 0x1000 - 50 is 0x0FCE and 0x1000 - 4 is 0x0FFC.
    ASSERT_EQ(int8_t(mox_read8(script - 5)), 10);
    ASSERT_EQ(int8_t(mox_read8(script - 4)), 40);
    ASSERT_EQ(int8_t(mox_read8(script + 6 * 2 + 8)), 8);
    struct row {
        uint32_t edge;
        uint16_t value;
        bool hit;
    };
    // Edges that only touch are a miss. A target whose right edge is 0x0FD0 meets the attack's
    // left edge and is not hit, while 0x0FD1 overlaps by one and is; the other three sides behave
    // alike.
    const row cases[] = {
        {OBJ_BOX_RIGHT, 0x0FD0, false}, {OBJ_BOX_RIGHT, 0x0FD1, true}, {OBJ_BOX_LEFT, 0x0FEE, false},
        {OBJ_BOX_LEFT, 0x0FED, true},   {OBJ_BOX_BOTTOM, 0x0FCE, false}, {OBJ_BOX_BOTTOM, 0x0FCF, true},
        {OBJ_BOX_TOP, 0x0FFC, false},   {OBJ_BOX_TOP, 0x0FFB, true},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << c.edge << " " << std::hex << c.value);
        place(ACTOR, 0x1000, DEPTH, 0x1000);
        mox_write8(ACTOR + OBJ_ORIENT, 8);
        // A box reaching 0x100 to each side covers the whole attack, so the single edge rewritten
        // next decides the row.
        place(ENEMY, 0x0FE0, DEPTH, 0x1000, -0x100, 0x100, -0x100, 0x100);
        mox_write16(ENEMY + c.edge, c.value);
        const auto run = box(ACTOR, ENEMY, ENEMY_ATTACK_TABLE, 1);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(cpu.r[4] & 0xFFFF, 0x0FD0u);
        EXPECT_EQ(cpu.r[5] & 0xFFFF, 0x0FEEu);
        EXPECT_EQ(cpu.r[6] & 0xFFFF, 0x0FCEu);
        EXPECT_EQ(cpu.r[7] & 0xFFFF, 0x0FFCu);
        if (c.hit) {
            EXPECT_EQ(cpu.r[3], 1u);
            EXPECT_EQ(flags(), "");  // slot 10 - 8
            // r3 went in as 1 and comes back as 1, so it is not listed as changed; on a miss it
            // becomes -1 and joins the list.
            EXPECT_EQ(changed_registers(), (registers{0, 1, 4, 5, 6, 7, 10}));
        } else {
            EXPECT_EQ(cpu.r[3], uint32_t(-1));
            EXPECT_EQ(flags(), "S");
            EXPECT_EQ(changed_registers(), (registers{0, 1, 3, 4, 5, 6, 7, 10}));
        }
        EXPECT_TRUE(ram_changes().empty());
    }
    // Facing right the same attack covers 0x1000 + 8 + 10 .. + 40.
    mox_write8(ACTOR + OBJ_ORIENT, 0);
    EXPECT_TRUE(box(ACTOR, ENEMY, ENEMY_ATTACK_TABLE, 1).returned());
    EXPECT_EQ(cpu.r[4] & 0xFFFF, 0x1012u);
    EXPECT_EQ(cpu.r[5] & 0xFFFF, 0x1030u);
}

TEST_F(BoxTest, AScriptWithoutAttackFrameHitsNothing) {
    place(ACTOR, X, DEPTH);
    place(ENEMY, X, DEPTH);
    ASSERT_EQ(int8_t(mox_read8(enemy_attack(5) - 1)), -1);
    EXPECT_TRUE(box(ACTOR, ENEMY, ENEMY_ATTACK_TABLE, 5).returned());
    EXPECT_EQ(cpu.r[3], uint32_t(-1));
    EXPECT_EQ(flags(), "S");
    // r0 and r4 to r7 are left alone, so an attack frame of -1 is refused before the box edges are
    // worked out.
    EXPECT_EQ(changed_registers(), (registers{1, 3, 10}));
}

TEST_F(BoxTest, AnActorsOverlapAnswersWithTheFlagsOfItsSlotMinus8) {
    struct row {
        unsigned number;
        const char *flags;
    };
    // The flags are those of a byte subtraction: 8 - 8 is zero, 135 - 8 goes from -121 to 127 and
    // overflows, and 136 - 8 is 0x80, which sets S. The index comes back in all six rows, so slots
    // above 127 are not mistaken for low ones.
    const row cases[] = {{8, "Z"}, {9, ""}, {127, ""}, {135, "OV"}, {136, "S"}, {200, "S"}};
    for (const row &c : cases) {
        SCOPED_TRACE(c.number);
        place(slot(c.number), X, DEPTH);
        // ENEMY is slot 8 itself, so the row with attacker 8 needs another record as its target.
        const uint32_t target = c.number == 8 ? SECOND : ENEMY;
        place(target, X, DEPTH);
        EXPECT_TRUE(box(slot(c.number), target, ENEMY_ATTACK_TABLE, 7).returned());
        EXPECT_EQ(cpu.r[3], 7u);
        EXPECT_EQ(flags(), c.flags);
        EXPECT_TRUE(ram_changes().empty());
    }
}

TEST_F(BoxTest, AHitTypeBelow10ReturnsTheIndexWithTheFlagsOf10MinusIt) {
    struct row {
        int hit_type;
        const char *flags;
    };
    // Hit types are signed. 10 - 9 is 1 and sets nothing, 10 + 117 is 127 with a borrow, and 10 +
    // 118 is 128, which overflows into S and OV. All five rows count as below 10, so S alone does
    // not settle the comparison.
    const row cases[] = {{9, ""}, {0, ""}, {-117, "CY"}, {-118, "S OV CY"}, {-128, "S OV CY"}};
    for (const row &c : cases) {
        SCOPED_TRACE(c.hit_type);
        const uint32_t script =
            lay_attack(LOCAL_DATA + 0x200, {uint8_t(c.hit_type), 2, 3, -20, 20, -60, 10, 0}, {{1, 0, 0, 1}});
        lay_table(LOCAL_DATA + 0x300, {script, script});
        // The attacker has to be a fighter here: an actor's overlap would answer with the flags of
        // its slot number instead.
        fighter();
        place(ENEMY, X, DEPTH);
        EXPECT_TRUE(box(FIGHTER, ENEMY, LOCAL_DATA + 0x300, 0).returned());
        EXPECT_EQ(cpu.r[3], 0u);
        EXPECT_EQ(flags(), c.flags);
        EXPECT_TRUE(ram_changes().empty());
    }
}

TEST_F(BoxTest, AHitOf10OrMoreOnTheGroundIsPostedAndLinked) {
    const uint32_t script = enemy_attack(1);  // hit type 10, request 3, damage 12
    for (uint8_t orient : {0, 8}) {
        SCOPED_TRACE(int(orient));
        fighter(0x01, orient);
        // The saved depth is made to differ from the depth, so that the landing level below shows
        // which of the two was copied.
        mox_write16(FIGHTER + OBJ_SAVED_DEPTH, DEPTH + 3);
        const uint16_t x = orient ? X - 0x20 : X + 0x20;
        place(ENEMY, x, DEPTH + 2, GROUND);
        mox_write8(ENEMY + OBJ_ORIENT, 0x0A);
        mox_write8(ENEMY + OBJ_CLASS, 2);
        EXPECT_TRUE(box(FIGHTER, ENEMY, ENEMY_ATTACK_TABLE, 1).returned());
        EXPECT_EQ(cpu.r[3], 1u);
        EXPECT_EQ(flags(), orient ? "CY" : "");
        EXPECT_EQ(mox_read8(ENEMY + OBJ_DAMAGE), mox_read8(script - 6));
        EXPECT_EQ(mox_read8(ENEMY + OBJ_ACTION_REQUEST), mox_read8(script - 7));
        EXPECT_EQ(mox_read8(ENEMY + OBJ_ACTION), 10u);
        // Class 10 takes the target out of later scans, which accept only classes below 10.
        EXPECT_EQ(mox_read8(ENEMY + OBJ_CLASS), 10u);
        // The read is 32 bits wide, so the halfword after the left edge has to be cleared as well.
        EXPECT_EQ(mox_read32(ENEMY + OBJ_BOX_LEFT), 0u);
        EXPECT_EQ(mox_read16(ENEMY + OBJ_SAVED_X), X);
        EXPECT_EQ(mox_read16(ENEMY + OBJ_SAVED_DEPTH), DEPTH);
        EXPECT_EQ(mox_read16(ENEMY + OBJ_SAVED_HEIGHT), GROUND);
        EXPECT_EQ(mox_read16(ENEMY + OBJ_LANDING_LEVEL), DEPTH + 3u);
        EXPECT_EQ(mox_read8(ENEMY + OBJ_OTHER_SLOT), 0u);
        EXPECT_EQ(mox_read8(FIGHTER + OBJ_OTHER_SLOT), 8u);
        EXPECT_EQ(mox_read8(ENEMY + OBJ_ORIENT), orient ? 0x02u : 0x0Au);  // facing the fighter
    }
}

TEST_F(BoxTest, InTheAirNothingIsPostedAndTheScanGoesOn) {
    for (uint32_t airborne : {FIGHTER, ENEMY}) {
        fighter();
        place(ENEMY, X + 0x20, DEPTH, GROUND);
        // Both sides must stand on the ground for a hit of 10 or more. Contact 0 on either one
        // turns an overlap into -1, the same answer as a miss, and that is what makes a scan go on
        // to the next record.
        mox_write8(airborne + OBJ_CONTACT, 0);
        EXPECT_TRUE(box(FIGHTER, ENEMY, ENEMY_ATTACK_TABLE, 1).returned());
        EXPECT_EQ(cpu.r[3], uint32_t(-1));
        EXPECT_EQ(flags(), "S");
        EXPECT_TRUE(ram_changes().empty());
    }
    // The scan passes the first target by and posts into the second.
    lay_table(LOCAL_DATA + 0x300, std::vector<uint32_t>(6, enemy_attack(1)));
    // The six entries just laid run from -1 to 4, and 4 is the index that held bit 0 chooses, so
    // either target meets an attack of hit type 10.
    fighter();
    target(ENEMY, X + 0x20, DEPTH, GROUND);
    mox_write8(ENEMY + OBJ_CONTACT, 0);
    target(SECOND, X + 0x20, DEPTH, GROUND);
    EXPECT_TRUE(scan(LOCAL_DATA + 0x300).returned());
    EXPECT_EQ(cpu.r[3], 4u);
    EXPECT_EQ(cpu.r[15], SECOND);
    EXPECT_EQ(mox_read8(ENEMY + OBJ_ACTION_REQUEST), 0u);
    EXPECT_EQ(mox_read8(SECOND + OBJ_ACTION_REQUEST), 3u);
}

TEST_F(BoxTest, WithoutADirectionAHoldThatTakesAnswers10) {
    fighter(0x10);
    place(ENEMY, X + 0x20, DEPTH, GROUND);
    // The hold reads the target's damage count as a slot number, while the held state counts its
    // poses in the same byte, so what the count means depends on the state of the record.
    mox_write8(ENEMY + OBJ_DAMAGE_LEVEL, 1);
    mox_write8(ENEMY + OBJ_DAMAGE_COUNT, 2);  // the partner's slot number
    place(PARTNER, X - 0x20, DEPTH, GROUND);
    EXPECT_TRUE(box(FIGHTER, ENEMY, ENEMY_ATTACK_TABLE, 1, 1).returned());
    EXPECT_EQ(cpu.r[3], 10u);
    EXPECT_EQ(flags(), "Z");
    EXPECT_EQ(mox_read8(ENEMY + OBJ_ACTION_REQUEST), HELD_REQUEST);
    EXPECT_NE(mox_read32(ENEMY + OBJ_BOX_LEFT), 0u);  // nothing of the attack posted
    // A hold that fails (the partner runs: state 2) goes on to the hit.
    mox_write8(ENEMY + OBJ_ACTION_REQUEST, 0);
    // The hold that took has written to the target, so the failing case starts from fields set up
    // anew.
    mox_write8(ENEMY + OBJ_DAMAGE_COUNT, 2);
    mox_write8(ENEMY + OBJ_CONTACT, 1);
    mox_write8(ENEMY + OBJ_CLASS, 0);
    place(ENEMY, X + 0x20, DEPTH, GROUND);
    mox_write8(PARTNER + OBJ_STATE, 2);
    EXPECT_TRUE(box(FIGHTER, ENEMY, ENEMY_ATTACK_TABLE, 1, 1).returned());
    EXPECT_EQ(cpu.r[3], 1u);
    EXPECT_EQ(mox_read8(ENEMY + OBJ_ACTION_REQUEST), 3u);
    // After a failed hold the partner's slot number is gone from the target and 0xFF stands in its
    // place.
    EXPECT_EQ(mox_read8(ENEMY + OBJ_DAMAGE_COUNT), 0xFFu);
}

// ---- the move choices

class MoveChoiceTest : public ContactScanTest {};

TEST_F(MoveChoiceTest, TheFightersChoice) {
    struct row {
        const char *what;
        // A nonzero r14 means no direction in the attacker's control byte, and the order of the
        // held bits depends on it. With r14 set and the target far, bit 0 goes first and 0x03
        // gives 7; with r14 zero, bit 1 goes first and the same 0x03 gives 6.
        uint32_t r14, held;
        uint8_t object_class;
        uint16_t vitality;
        uint8_t control, hit_flags;
        bool target_held;
        int16_t distance;
        // Used for a target without vitality or with a control byte. Only the low byte counts: 1
        // and 0x101 answer index 1, while 7 answers 0.
        uint32_t r4;
        uint32_t index;  // 0xFF: the random choice
    };
    // With r14 set, a target without vitality, one with a control byte, and classes 0 and 1 at
    // vitality 5 are settled first. Class 1 at vitality 4 is treated as class 2. After that the
    // signed distance decides: -5 and 19 are near, 20 is far. Near, class 3 gives 3 and a held
    // target 2, and class 2 gives 2 if the held byte equals the setup byte, otherwise 9. Far,
    // class 8 gives 8 even when the target is held.
    const row cases[] = {
        {"no vitality, r4 1", 1, 0, 5, 0, 0, 0, false, 0, 1, 1},
        {"no vitality, r4 7", 1, 0, 5, 0, 0, 0, false, 0, 7, 0},
        {"a control byte", 1, 0, 5, 40, 3, 0, false, 0, 0x101, 1},
        {"class 0 with vitality 5", 1, 0, 0, 5, 0, 0, false, 0, 1, 0},
        {"class 1 with vitality 5", 1, 0, 1, 5, 0, 0, false, 0, 0, 1},
        {"class 1 with vitality 4 counts as 2, d = setup byte", 1, 0x06, 1, 4, 0, 0, false, 19, 0, 2},
        {"near, class 2, d not the setup byte", 1, 0x02, 2, 40, 0, 0, false, 19, 0, 9},
        {"near, class 3", 1, 0, 3, 40, 0, 0, true, -5, 0, 3},
        {"near, held", 1, 0, 5, 40, 0, 0, true, 0, 0, 2},
        {"near, class 5", 1, 0x06, 5, 40, 0, 0, false, 0, 0, 9},
        {"far, held, class 8", 1, 0, 8, 40, 0, 0, true, 20, 0, 8},
        {"far, held, class 4", 1, 0x01, 4, 40, 0, 0, true, 20, 0, 7},
        {"far, class 8", 1, 0x01, 8, 40, 0, 0, false, 20, 0, 8},
        {"far, class 9", 1, 0x01, 9, 40, 0, 0, false, 20, 0, 0xFF},
        {"far, d bit 0", 1, 0x03, 5, 40, 0, 0, false, 30, 0, 7},
        {"far, d bit 1", 1, 0x02, 5, 40, 0, 0, false, 30, 0, 6},
        {"far, d bit 2", 1, 0x04, 5, 40, 0, 0, false, 30, 0, 5},
        {"far, no direction", 1, 0xF0, 5, 40, 0, 0, false, 30, 0, 0xFF},
        {"direction in control, d bit 1", 0, 0x03, 5, 40, 0, 0, false, 0, 0, 6},
        {"direction in control, d bit 0", 0, 0x01, 5, 40, 0, 0, false, 0, 0, 4},
        {"direction in control, d bit 3", 0, 0x08, 5, 40, 0, 0, false, 0, 0, 5},
        {"direction in control, none", 0, 0x00, 5, 40, 0, 0, false, 0, 0, 0xFF},
        {"a halfword vitality of 256 read as a byte", 1, 0, 5, 0x100, 0, 0, false, 0, 1, 1},
        {"a halfword vitality of 256 by hit_flags bit 7", 1, 0, 5, 0x100, 0, 0x80, false, 0, 1, 9},
    };
    // frame_counter values whose random number (for current_slot 10) ends in
    // 0, 1, 2 and 3: the random choice gives 6, 5, 4 and 4.
    uint16_t frame_for[4] = {};
    // Frame 0 is a valid find, so a separate array records whether a value has turned up yet.
    bool seen[4] = {};
    for (uint16_t f = 0; f < 0x2000; f++) {
        // The number is picked by slot times 256 plus frame, so the 10 used here must match the
        // CURRENT_SLOT written below. Only its two low bits matter to the choice.
        const unsigned low = mox_read32(RANDOM_TABLE + 4 * ((10u << 8) + f)) & 3;
        if (!seen[low]) seen[low] = true, frame_for[low] = f;
    }
    // Without this a missing value would leave frame 0 in its place, and the row would test some
    // other outcome.
    ASSERT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
    const uint32_t random_index[4] = {6, 5, 4, 4};
    mox_write8(CURRENT_SLOT, 10);
    mox_write8(PLAYER_RECORD + PLAYER_SETUP_BYTE, 0x06);
    for (const row &c : cases)
        for (unsigned outcome = 0; outcome < (c.index == 0xFF ? 4u : 1u); outcome++) {
            SCOPED_TRACE(testing::Message() << c.what << " " << outcome);
            mox_write16(FRAME_COUNTER, frame_for[outcome]);
            place(ACTOR, X, DEPTH);
            // The attacker's hit_flags bit 7 decides how the target's vitality is read. 256 has a
            // low byte of 0, so as a byte it counts as no vitality and r4 gives 1; as a halfword
            // it is nonzero and the near branch gives 9.
            mox_write8(ACTOR + OBJ_HIT_FLAGS, c.hit_flags);
            place(ENEMY, X + 0x10, DEPTH);
            mox_write8(ENEMY + OBJ_CLASS, c.object_class);
            mox_write16(ENEMY + OBJ_VITALITY, c.vitality);
            mox_write8(ENEMY + OBJ_CONTROL, c.control);
            // Bit 15 keeps the target active and bit 12 marks it as held.
            if (c.target_held) mox_write16(ENEMY + OBJ_FLAGS, 0x9000);
            inputs(ACTOR, ENEMY, ANY_TABLE);
            cpu.r[21] = PLAYER_RECORD;
            cpu.r[14] = c.r14;
            // The upper bits of r12 and r0 are filled with rubbish to show that only the held byte
            // and the signed halfword of the distance are used.
            cpu.r[12] = 0xFFFFFF00 | c.held;
            cpu.r[0] = 0xABCD0000 | uint16_t(c.distance);
            cpu.r[4] = c.r4;
            EXPECT_TRUE(call(sub_065E47).returned());
            // ACTOR is in slot 10, so the box test hands back the chosen index unchanged, with the
            // flags of 10 - 8.
            EXPECT_EQ(cpu.r[3], c.index == 0xFF ? random_index[outcome] : c.index);
            EXPECT_EQ(flags(), "");
        }
}

TEST_F(MoveChoiceTest, APickUpOutsideItsDepthIsNoAttack) {
    place(ACTOR, X, DEPTH);
    place(ENEMY, X, DEPTH + 9);
    mox_write8(ENEMY + OBJ_CONTACT_MOVE, 3);
    mox_write8(ENEMY + OBJ_CONTACT_DEPTH, 8);
    inputs(ACTOR, ENEMY, ANY_TABLE);
    EXPECT_TRUE(call(sub_065E47).returned());
    EXPECT_EQ(cpu.r[3], uint32_t(-1));
    EXPECT_EQ(flags(), "S");
    EXPECT_EQ(changed_registers(), (registers{1, 2, 3}));
    // Only the saved depth is moved, so that is the field the test compares. A difference equal to
    // the contact depth of 8 still counts, where 9 did not.
    mox_write16(ENEMY + OBJ_SAVED_DEPTH, DEPTH - 8);
    inputs(ACTOR, ENEMY, ANY_TABLE);
    EXPECT_TRUE(call(sub_065E47).returned());
    EXPECT_EQ(cpu.r[3], 3u);  // its own index, sign-extended, tested
}

TEST_F(MoveChoiceTest, TheEnemysChoiceByItsHitFlags) {
    struct row {
        uint8_t hit_flags, object_class, control;
        uint32_t r9, index;
    };
    // Bit 2 is looked at first and gives 2, even in 0x15. Bit 0 then gives the class if it is 0 or
    // 1; class 2 falls through to bit 4, which gives r9, so 0x11 answers 7. A control byte turns
    // an r9 of 9 into 4 but leaves 7 alone. 0xEA has none of these three bits and answers -1.
    const row cases[] = {
        {0x04, 0, 0, 7, 2},  {0x15, 1, 0, 7, 2},  {0x01, 0, 0, 7, 0},  {0x11, 1, 0, 7, 1}, {0x11, 2, 0, 7, 7},
        {0x10, 0, 0, 9, 9},  {0x10, 0, 1, 9, 4},  {0x10, 0, 1, 7, 7},  {0x01, 2, 0, 7, uint32_t(-1)},
        {0x00, 0, 0, 7, uint32_t(-1)}, {0xEA, 0, 0, 7, uint32_t(-1)},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.hit_flags) << " " << int(c.object_class));
        place(ACTOR, X, DEPTH);
        mox_write8(ACTOR + OBJ_HIT_FLAGS, c.hit_flags);
        place(PARTNER, X + 0x10, DEPTH);
        mox_write8(PARTNER + OBJ_CLASS, c.object_class);
        mox_write8(PARTNER + OBJ_CONTROL, c.control);
        inputs(ACTOR, PARTNER, ANY_TABLE);
        cpu.r[9] = c.r9;
        EXPECT_TRUE(call(sub_065E07).returned());
        EXPECT_EQ(cpu.r[3], c.index);
        if (c.index == uint32_t(-1)) {
            EXPECT_EQ(flags(), "S");
            EXPECT_EQ(changed_registers(), (registers{1, 3}));  // no box test
        } else {
            EXPECT_EQ(flags(), "");
        }
    }
}

// ---- the enemy's pre-test and the distance

TEST_F(ContactScanTest, ThePreTestRejectsWithSAndCYSet) {
    struct row {
        const char *what;
        uint8_t untouchable, current;
        int depth;
        bool rejected;
    };
    // PARTNER is slot 2, so a CURRENT_SLOT of 2 makes it the running slot. The depth limit here is
    // 8 and inclusive, narrower than the 12 of the fighter's scan.
    const row cases[] = {{"untouchable", 1, 0, 0, true}, {"the running slot", 0, 2, 0, true},
                         {"9 deeper", 0, 0, 9, true},   {"9 nearer", 0, 0, -9, true},
                         {"8 deeper", 0, 0, 8, false},  {"8 nearer", 0, 0, -8, false},
                         {"level", 0, 0, 0, false}};
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        place(ACTOR, X, DEPTH);
        place(PARTNER, X + 0x30, uint16_t(DEPTH + c.depth));
        mox_write8(PARTNER + OBJ_UNTOUCHABLE, c.untouchable);
        mox_write8(CURRENT_SLOT, c.current);
        inputs(ACTOR, PARTNER, 0);
        EXPECT_TRUE(call(sub_065CCF).returned());
        if (c.rejected) {
            EXPECT_EQ(flags(), "S CY");
        } else {
            EXPECT_EQ(cpu.r[0] & 0xFFFF, 0x30u - 10);  // box_left - saved_x
            EXPECT_EQ(flags(), "");
        }
        // r0 is first written by the depth test, so the two earlier rejections must leave all
        // registers as they were.
        const bool depth_tested = c.untouchable == 0 && c.current == 0;
        EXPECT_EQ(changed_registers(), depth_tested ? registers{0} : registers{});
    }
}

TEST_F(ContactScanTest, TheDistanceToTheNearEdgeInTheFacingDirection) {
    struct row {
        uint8_t orient;
        uint16_t target_x;
        uint16_t distance;
        const char *flags;
    };
    // place() sets the box edges 10 to each side of x. Facing right the distance is the left edge
    // minus the attacker's x, 0x30 - 10 = 0x26; facing left it is that x minus the right edge.
    // Once the near edge is passed it turns negative: 0 - 10 is 0xFFF6 and -(10 + 10) is 0xFFEC.
    const row cases[] = {{0, X + 0x30, 0x26, ""}, {0, X, 0xFFF6, "S CY"}, {8, X - 0x30, 0x26, ""}, {8, X + 10, 0xFFEC, "S CY"}};
    for (const row &c : cases) {
        SCOPED_TRACE(c.distance);
        place(ACTOR, X, DEPTH);
        mox_write8(ACTOR + OBJ_ORIENT, c.orient);
        place(ENEMY, c.target_x, DEPTH);
        inputs(ACTOR, ENEMY, 0);
        const uint32_t r0 = cpu.r[0];
        EXPECT_TRUE(call(sub_065CF3).returned());
        // Only the low halfword is written, so a caller must not read the whole of r0 as the
        // distance.
        EXPECT_EQ(cpu.r[0], (r0 & 0xFFFF0000) | c.distance);
        EXPECT_EQ(flags(), c.flags);
    }
}

TEST_F(ContactScanTest, TheLinkTurnsTheTargetToTheAttacker) {
    struct row {
        uint8_t attacker, before, after;
        const char *flags;
    };
    // The target's orient bit 3 becomes the opposite of the attacker's and its other bits stay, so
    // 0x88 becomes 0x80. CY is set when the attacker faces left, and S follows bit 7 of the new
    // orient byte.
    const row cases[] = {{0x00, 0x00, 0x08, ""}, {0x08, 0x08, 0x00, "CY"}, {0x08, 0x88, 0x80, "S CY"}, {0x00, 0x80, 0x88, "S"}};
    for (const row &c : cases) {
        SCOPED_TRACE(int(c.before));
        place(ACTOR, 0x1234, 0x1122, 0x0FF0);
        // Written after place() so that depth and saved depth differ: the first goes to the
        // target's saved depth, the second to its landing level.
        mox_write16(ACTOR + OBJ_SAVED_DEPTH, 0x1120);
        mox_write8(ACTOR + OBJ_ORIENT, c.attacker);
        place(ENEMY, X, DEPTH);
        mox_write8(ENEMY + OBJ_ORIENT, c.before);
        inputs(ACTOR, ENEMY, 0);
        EXPECT_TRUE(call(sub_065F30).returned());
        EXPECT_EQ(mox_read8(ENEMY + OBJ_ORIENT), c.after);
        EXPECT_EQ(flags(), c.flags);
        EXPECT_EQ(mox_read16(ENEMY + OBJ_SAVED_X), 0x1234u);
        EXPECT_EQ(mox_read16(ENEMY + OBJ_SAVED_DEPTH), 0x1122u);
        EXPECT_EQ(mox_read16(ENEMY + OBJ_SAVED_HEIGHT), 0x0FF0u);
        EXPECT_EQ(mox_read16(ENEMY + OBJ_LANDING_LEVEL), 0x1120u);
        EXPECT_EQ(mox_read8(ENEMY + OBJ_OTHER_SLOT), 10u);
        EXPECT_EQ(mox_read8(ACTOR + OBJ_OTHER_SLOT), 8u);
        EXPECT_TRUE(changed_registers().empty());
    }
}

}  // namespace
