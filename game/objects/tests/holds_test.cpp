// The link claim, taking hold of an idle player object and the joint hold.
#include <gtest/gtest.h>

#include "game/objects/tests/contact_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_13431C);
V60_EXTERN(sub_134481);
V60_EXTERN(sub_13533B);

namespace {

using namespace contact_test;
using guest_test::flags;
using guest_test::registers;

// The link table and the partner lists hold slot numbers as bytes, so 10 and 40 in the tests below
// stand for these two objects.
constexpr uint32_t OBJECT = slot(10), SOURCE = slot(40), RECORD = ENEMY_TABLE + 3 * ENEMY_RECORD_SIZE;

class HoldsTest : public ContactTest {
  protected:
    // Widened to unsigned, a byte compares with literals such as 10u and is printed as a number,
    // not as a character, when a check fails.
    static unsigned u8(uint32_t a) { return mox_read8(a); }
    static unsigned u16(uint32_t a) { return mox_read16(a); }
};

// ---- the link claim

class LinkTest : public HoldsTest {
  protected:
    // An entry is two bytes: the slot of the source and the slot of the object that has claimed
    // it. 0 in the second byte means the source is free.
    static void entry(unsigned k, uint8_t source, uint8_t claimed_by) {
        mox_write8(LINK_TABLE + 2 * k, source);
        mox_write8(LINK_TABLE + 2 * k + 1, claimed_by);
    }
    static unsigned claim(unsigned k) { return mox_read8(LINK_TABLE + 2 * k + 1); }
    // The object and a source (slot 40) that the link holds for.
    static void linked_pair() {
        // The object stands 128 to the left of the source, inside the reach that the table of
        // cases below measures.
        place(OBJECT, 0x1000, 0x1100);
        mox_write16(OBJECT + OBJ_PALETTE_ID, 12);
        place(SOURCE, 0x1080, 0x1120);
        mox_write16(SOURCE, 0x8400);  // on display
        // Any value other than 0xFFFF would do; with the nearest player set to 2 as well,
        // blanked() cannot be true unless the routine wrote the record.
        for (uint32_t d = 0; d < 8; d += 2) mox_write16(RECORD + d, 0x0123);
        mox_write8(RECORD + ENEMY_NEAREST, 2);
    }
    // Runs the claim with the object in r20 and the source's enemy record in r18. The canaries go
    // in first, so changed registers and RAM are measured from the state the test has laid out.
    void claim_link() {
        fill_canaries();
        cpu.r[20] = OBJECT;
        cpu.r[18] = RECORD;
        EXPECT_TRUE(call(sub_13431C).returned());
    }
    // A link that holds takes the source's record out of the chase: all four distances become
    // 0xFFFF, the value of a player not in play, and the nearest player becomes 0.
    static bool blanked() {
        for (uint32_t d = 0; d < 8; d += 2)
            if (mox_read16(RECORD + d) != 0xFFFF) return false;
        return mox_read8(RECORD + ENEMY_NEAREST) == 0;
    }
};

TEST_F(LinkTest, ItsOwnClaimFirstElseTheFirstFreeEntry) {
    linked_pair();
    // This free entry comes earlier in the table and must still lose to the object's own claim in
    // entry 2.
    entry(0, 20, 0);
    entry(2, 40, 10);  // the object's own
    claim_link();
    EXPECT_EQ(claim(0), 0u);
    EXPECT_EQ(claim(2), 10u);
    EXPECT_TRUE(blanked());
    // Carry set is the routine's success answer; a walk that finds nothing ends with Z and no
    // carry.
    EXPECT_EQ(flags(), "S CY");
    EXPECT_EQ(cpu.r[15], SOURCE);
    EXPECT_EQ(cpu.r[1], 0u);
    EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 15}));
    // Without one: the first entry with a source and no claim.
    entry(0, 0, 0);
    // Claimed by slot 7, so the walk has to pass over it as well as over the empty entry 0.
    entry(1, 30, 7);
    entry(2, 40, 0);
    // A second free entry for the same source: it must stay unclaimed, as the walk stops at entry
    // 2.
    entry(3, 40, 0);
    // The claim above blanked the record, so it is filled again; otherwise blanked() would hold
    // without a second claim.
    linked_pair();
    claim_link();
    EXPECT_EQ(claim(1), 7u);
    EXPECT_EQ(claim(2), 10u);
    EXPECT_EQ(claim(3), 0u);
    EXPECT_TRUE(blanked());
}

TEST_F(LinkTest, NoEntryToClaim) {
    linked_pair();
    // The one source in the table belongs to slot 11, and another object's claim is not taken
    // over.
    entry(5, 40, 11);
    claim_link();
    EXPECT_EQ(flags(), "Z");  // the walk's end: carry clear
    EXPECT_TRUE(ram_changes().empty());
    entry(5, 0, 0);
    claim_link();  // no source at all
    EXPECT_EQ(flags(), "Z");
    EXPECT_TRUE(ram_changes().empty());
}

// A free entry is found in each row, so what differs is whether the pair then passes the link's
// conditions. If it does not, the claim byte must read 0 again and the record must keep its
// distances.
TEST_F(LinkTest, TheClaimIsGivenBackUnlessTheLinkHolds) {
    struct row {
        // A row changes one field of the standard pair: value is written at address at, as a byte
        // or a halfword by width. Width 0 changes nothing.
        const char *what;
        uint32_t at;
        unsigned width;
        uint32_t value;
        bool holds;
    };
    const row cases[] = {
        {"as laid out", 0, 0, 0, true},
        {"class 1", OBJECT + OBJ_CLASS, 1, 1, false},
        {"source off display", SOURCE + OBJ_FLAGS, 2, 0x8000, false},
        {"palette 133 with a source of 162", OBJECT + OBJ_PALETTE_ID, 2, 133, false},
        {"another ground", SOURCE + OBJ_GROUND, 2, 0x1001, false},
        {"x 160 to the right", OBJECT + OBJ_SAVED_X, 2, 0x1080 + 160, true},
        {"x 161 to the right", OBJECT + OBJ_SAVED_X, 2, 0x1080 + 161, false},
        {"x 159 to the left", OBJECT + OBJ_SAVED_X, 2, 0x1080 - 159, true},
        {"x 160 to the left", OBJECT + OBJ_SAVED_X, 2, 0x1080 - 160, false},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        // Laid out anew for each row, because a row that holds blanks the record and each row
        // leaves its changed field behind.
        linked_pair();
        // An object of palette 12 links to this source, while one of palette 133 does not; the
        // last part of the test shows that 133 does link to 163.
        mox_write16(SOURCE + OBJ_PALETTE_ID, 162);
        if (c.width == 1) mox_write8(c.at, uint8_t(c.value));
        if (c.width == 2) mox_write16(c.at, uint16_t(c.value));
        entry(4, 40, 0);
        claim_link();
        // The reach in x is uneven: the object may be up to 160 to the right of the source (0x1120
        // against 0x1080) but no more than 159 to the left.
        EXPECT_EQ(claim(4), c.holds ? 10u : 0u);
        EXPECT_EQ(blanked(), c.holds);
        if (c.holds) {
            EXPECT_EQ(flags(), "S CY");
        }
    }
    // Palette 133 links only to a source of palette 163.
    linked_pair();
    mox_write16(OBJECT + OBJ_PALETTE_ID, 133);
    mox_write16(SOURCE + OBJ_PALETTE_ID, 163);
    entry(4, 40, 0);
    claim_link();
    EXPECT_TRUE(blanked());
}

// ---- take hold

constexpr uint32_t PLAYER_LANES = CONTROLS_RECORD;  // lane bytes of players 1-4

// Sets up players that meet the conditions for being held; a test then spoils one condition at a
// time or moves the object.
class TakeHoldTest : public HoldsTest {
  protected:
    // Player i at x, depth, idle and on the object's ground, with button 4
    // newly pressed.
    static void idle_player(unsigned i, uint16_t x, uint16_t depth) {
        // Player objects take every second slot, so players 0 to 3 here are slots 0, 2, 4 and 6.
        const uint32_t p = slot(2 * i);
        place(p, x, depth);
        // The buttons are reached through two pointers, from the object's owner field to the
        // player record and from there to the lane byte. Both must be set, or the press written
        // below would not be found.
        mox_write32(p + OBJ_OWNER, PLAYER_RECORDS + 256 * i);
        mox_write32(PLAYER_RECORDS + 256 * i + PLAYER_CONTROLS, PLAYER_LANES + i);
        mox_write8(PLAYER_LANES + i + CONTROLS_EDGE, 0x10);
    }
    // r7 gives the bits to be set in the held player's control byte. The 0xAB above them is filler
    // and must not show up in the result.
    void take(uint8_t r7 = 0x30) {
        fill_canaries();
        cpu.r[20] = OBJECT;
        cpu.r[7] = 0xAB00 | r7;
        EXPECT_TRUE(call(sub_134481).returned());
    }
};

TEST_F(TakeHoldTest, TheObjectTakesTheFirstIdlePlayerNextToIt) {
    place(OBJECT, 0x1234, 0x1110, 0x1000);
    // The saved position lies 12 in x and 8 in depth from the current one, so the checks can tell
    // which of the two the held player receives: it is the current one.
    mox_write16(OBJECT + OBJ_SAVED_X, 0x1240);
    mox_write16(OBJECT + OBJ_SAVED_DEPTH, 0x1118);
    mox_write8(OBJECT + OBJ_ORIENT, 0x08);
    mox_write8(OBJECT + OBJ_RAND_BYTE, 5);
    // Two players qualify equally, so the result shows that the search goes in player order and
    // stops at the first.
    idle_player(1, 0x1240, 0x1118);
    idle_player(2, 0x1240, 0x1118);
    take();
    const uint32_t p = slot(2);
    EXPECT_EQ(flags(), "S CY");
    EXPECT_EQ(cpu.r[19], p);
    EXPECT_EQ(mox_read32(OBJECT + OBJ_OWNER), p);
    EXPECT_EQ(u16(p + OBJ_SAVED_X), 0x1234u);  // its control byte was 0
    EXPECT_EQ(u16(p + OBJ_SAVED_DEPTH), 0x1110u);
    EXPECT_EQ(u16(p + OBJ_SAVED_HEIGHT), 0x1000u);
    EXPECT_EQ(u8(p + OBJ_CONTROL), 0x30u);
    EXPECT_EQ(u8(p + OBJ_ORIENT), 0x08u);
    EXPECT_EQ(u8(p + OBJ_RAND_BYTE), 5u);
    // Bit 12 has been added to 0x8000. It marks the player as held, and a player with this bit is
    // refused in the table of cases below.
    EXPECT_EQ(u16(p), 0x9000u);
    EXPECT_EQ(u16(slot(4)), 0x8000u);  // the second is left alone
    for (unsigned r : changed_registers()) EXPECT_TRUE(r <= 1 || r == 19) << r;
    // With a control byte already set the saved position stays.
    mox_write16(p, 0x8000);
    // The new bits are combined with those present: 0x01 with 0x40 gives 0x41. Writing the flags
    // back to 0x8000 just before makes the player free to be taken again.
    mox_write8(p + OBJ_CONTROL, 0x01);
    mox_write16(p + OBJ_SAVED_X, 0x1240);
    take(0x40);
    EXPECT_EQ(u8(p + OBJ_CONTROL), 0x41u);
    EXPECT_EQ(u16(p + OBJ_SAVED_X), 0x1240u);
}

TEST_F(TakeHoldTest, WhichPlayersQualify) {
    struct row {
        const char *what;
        // Offsets of the object from the player in x and depth, so a positive dx puts the object
        // to the player's right.
        int dx, dd;
        uint16_t flags;
        uint8_t control, request, state, contact, edge;
        // Added to the player's ground height of 0x1000; 1 is enough to put the two on different
        // ground.
        int ground;
        bool taken;
    };
    // Each row departs from the first in one respect. The limits are uneven: the object may be 24
    // to the right but not 24 to the left, and 12 deeper but not 12 nearer. The button rows show
    // that bit 4 must be newly set and that bit 5 with it spoils the press, while bit 7 does not.
    const row cases[] = {
        {"idle", 0, 0, 0x8000, 0, 0, 0, 1, 0x10, 0, true},
        {"state 1", 0, 0, 0x8000, 0, 0, 1, 1, 0x10, 0, true},
        {"state 2", 0, 0, 0x8000, 0, 0, 2, 1, 0x10, 0, false},
        {"inactive", 0, 0, 0x0000, 0, 0, 0, 1, 0x10, 0, false},
        {"held already (bit 12)", 0, 0, 0x9000, 0, 0, 0, 1, 0x10, 0, false},
        {"bit 13", 0, 0, 0xA000, 0, 0, 0, 1, 0x10, 0, false},
        {"other flags", 0, 0, 0xC7FF, 0, 0, 0, 1, 0x10, 0, true},
        {"control bit 7", 0, 0, 0x8000, 0x80, 0, 0, 1, 0x10, 0, false},
        {"a request", 0, 0, 0x8000, 0, 4, 0, 1, 0x10, 0, false},
        {"in the air", 0, 0, 0x8000, 0, 0, 0, 0, 0x10, 0, false},
        {"button 4 with 7", 0, 0, 0x8000, 0, 0, 0, 1, 0x9F, 0, true},
        {"button 4 with 5", 0, 0, 0x8000, 0, 0, 0, 1, 0x30, 0, false},
        {"no button", 0, 0, 0x8000, 0, 0, 0, 1, 0x00, 0, false},
        {"another ground", 0, 0, 0x8000, 0, 0, 0, 1, 0x10, 1, false},
        {"object 24 right", 24, 0, 0x8000, 0, 0, 0, 1, 0x10, 0, true},
        {"object 24 left", -24, 0, 0x8000, 0, 0, 0, 1, 0x10, 0, false},
        {"object 23 left", -23, 0, 0x8000, 0, 0, 0, 1, 0x10, 0, true},
        {"object 25 right", 25, 0, 0x8000, 0, 0, 0, 1, 0x10, 0, false},
        {"object 12 deeper", 0, 12, 0x8000, 0, 0, 0, 1, 0x10, 0, true},
        {"object 12 nearer", 0, -12, 0x8000, 0, 0, 0, 1, 0x10, 0, false},
        {"object 13 deeper", 0, 13, 0x8000, 0, 0, 0, 1, 0x10, 0, false},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        place(OBJECT, uint16_t(0x1200 + c.dx), uint16_t(0x1100 + c.dd));
        idle_player(0, 0x1200, 0x1100);
        const uint32_t p = slot(0);
        mox_write16(p, c.flags);
        mox_write8(p + OBJ_CONTROL, c.control);
        mox_write8(p + OBJ_ACTION_REQUEST, c.request);
        mox_write8(p + OBJ_STATE, c.state);
        mox_write8(p + OBJ_CONTACT, c.contact);
        mox_write8(PLAYER_LANES + CONTROLS_EDGE, c.edge);
        mox_write16(p + OBJ_GROUND, uint16_t(0x1000 + c.ground));
        take();
        // A refusal returns with no flag set, unlike the link claim, whose failed walk leaves Z.
        EXPECT_EQ(flags(), c.taken ? "S CY" : "");
        EXPECT_EQ(mox_read32(OBJECT + OBJ_OWNER), c.taken ? p : 0u);
        // Cleared so that a refused row which expects 0 is not judged by the owner an earlier row
        // left.
        mox_write32(OBJECT + OBJ_OWNER, 0);
    }
    // An object in the air takes nobody.
    place(OBJECT, 0x1200, 0x1100);
    mox_write8(OBJECT + OBJ_CONTACT, 0);
    idle_player(0, 0x1200, 0x1100);
    take();
    EXPECT_EQ(flags(), "");
    // The object's own contact is tested before any register is used, so not even a work register
    // differs.
    EXPECT_TRUE(changed_registers().empty());
}

// ---- the joint hold

constexpr uint32_t ATTACKER = slot(2), TARGET = slot(20);

// The attacker (slot 2) takes hold of the target (slot 20) together with partners named in the
// target's list. Set-up goes in before the canaries, so ram_changes() shows the routine's own
// writes.
class JointHoldTest : public HoldsTest {
  protected:
    // The target of level 1 listing partners (slot numbers) from +149.
    static void target(std::initializer_list<uint8_t> partners, uint8_t hit_flags = 0) {
        place(TARGET, 0x1000, 0x1100);
        mox_write8(TARGET + OBJ_HIT_FLAGS, hit_flags);
        mox_write8(TARGET + OBJ_DAMAGE_LEVEL, 1);
        // The listed slot numbers lie in consecutive bytes from this field, the same field that
        // receives the place number in an object that has joined.
        uint32_t at = TARGET + OBJ_DAMAGE_COUNT;
        for (uint8_t p : partners) mox_write8(at++, p);
        // A pattern no hold writes: if it is still there afterwards, the routine gave up before
        // filling in the partners.
        mox_write32(TARGET + HOLD_PARTNERS, 0x11223344);
    }
    static void partner(unsigned number, uint8_t state = 0) {
        place(slot(number), 0x1040, 0x1100);
        mox_write8(slot(number) + OBJ_STATE, state);
    }
    void hold() {
        place(ATTACKER, 0x0FC0, 0x1100);
        // Filler, so that the 0 expected after a successful hold must have been written by the
        // routine.
        mox_write8(ATTACKER + OBJ_DAMAGE_TIMER + 1, 0x5A);
        fill_canaries();
        cpu.r[20] = ATTACKER;
        cpu.r[15] = TARGET;
        EXPECT_TRUE(call(sub_13533B).returned());
    }
};

TEST_F(JointHoldTest, AHoldWithAPartnerInState0Or1) {
    for (uint8_t state : {0, 1}) {
        SCOPED_TRACE(int(state));
        target({0});
        partner(0, state);
        hold();
        EXPECT_EQ(flags(), "S CY");
        EXPECT_EQ(cpu.r[0], 0u);
        EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 4, 5, 6, 7}));
        EXPECT_EQ(u8(ATTACKER + OBJ_DAMAGE_COUNT), 3u);
        EXPECT_EQ(u8(ATTACKER + OBJ_DAMAGE_LEVEL), 1u);
        EXPECT_EQ(u8(ATTACKER + OBJ_OTHER_SLOT), 20u);
        EXPECT_EQ(u8(ATTACKER + OBJ_DAMAGE_TIMER + 1), 0u);
        // Read as bytes from the low end this is 00 FF FF FF. Slot 0 is a real partner, so an
        // unused place has to be 0xFF and not 0.
        EXPECT_EQ(mox_read32(TARGET + HOLD_PARTNERS), 0xFFFFFF00u);  // partner 0, then none
        EXPECT_EQ(u16(TARGET + HOLD_SCRATCH), slot(0) & 0xFFFF);
        const uint32_t p = slot(0);
        EXPECT_EQ(u8(p + OBJ_ACTION_REQUEST), HELD_REQUEST);
        EXPECT_EQ(u8(p + OBJ_DAMAGE), 0u);
        EXPECT_EQ(u8(p + OBJ_CLASS), 0xFFu);
        EXPECT_EQ(u8(p + OBJ_DAMAGE_LEVEL), 1u);
        // The low bits hold the place and bit 7 tells that the partner's slot number is below the
        // attacker's: slot 0 against slot 2 gives 0x80 + 1.
        EXPECT_EQ(u8(p + OBJ_DAMAGE_COUNT), 0x81u);  // place 1, below the attacker's slot
        EXPECT_EQ(u8(p + OBJ_OTHER_SLOT), 20u);
        // The target points at the attacker, while the attacker and the partner both name the
        // target, slot 20.
        EXPECT_EQ(u8(TARGET + OBJ_OTHER_SLOT), 2u);
        EXPECT_EQ(u8(TARGET + OBJ_DAMAGE_LEVEL), 1u);
        EXPECT_EQ(u8(TARGET + OBJ_ACTION_REQUEST), HELD_REQUEST);
        EXPECT_EQ(u8(TARGET + OBJ_ACTION), 0u);
        EXPECT_EQ(u8(TARGET + OBJ_CLASS), 0xFFu);
        EXPECT_EQ(u8(TARGET + OBJ_DAMAGE), 0u);
    }
}

TEST_F(JointHoldTest, APartnerThatCannotJoinIsMarkedAndTheNextTryFailsAtOnce) {
    target({4});
    partner(4, 2);  // running
    hold();
    EXPECT_EQ(flags(), "");
    // The list entry itself is overwritten with 0xFF, so the refusal outlasts the partner's state.
    EXPECT_EQ(u8(TARGET + OBJ_DAMAGE_COUNT), 0xFFu);
    EXPECT_EQ(u8(slot(4) + OBJ_ACTION_REQUEST), 0u);
    EXPECT_EQ(mox_read32(TARGET + HOLD_PARTNERS), 0x11223344u);
    // The partner could join now, but the list no longer names it, and the second attempt ends
    // without writing anything.
    partner(4, 0);
    hold();
    EXPECT_EQ(flags(), "");
    EXPECT_TRUE(ram_changes().empty());
}

TEST_F(JointHoldTest, WhenTheHoldFails) {
    // listed is the slot in the target's list; state and control belong to slot 4, which is placed
    // in each row, and idle is the count of idle players.
    struct row {
        const char *what;
        uint8_t listed, state, control, level, hit_flags, idle;
    };
    const row cases[] = {
        {"state 2", 4, 2, 0, 1, 0, 0},      {"state 3", 4, 3, 0, 1, 0, 0},     {"state 32", 4, 32, 0, 1, 0, 0},
        {"state 33", 4, 33, 0, 1, 0, 0},   {"state -1", 4, 0xFF, 0, 1, 0, 0}, {"a control byte", 4, 0, 1, 1, 0, 0},
        {"level 0", 4, 0, 0, 0, 0, 0},     {"the attacker listed", 2, 0, 0, 1, 0, 0},
        {"a halfword target with one idle player", 4, 0, 0, 1, 0x80, 1},
        {"a halfword target with no idle player", 4, 0, 0, 1, 0x80, 0},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        target({c.listed}, c.hit_flags);
        // Written after target(), which sets level 1 by itself.
        mox_write8(TARGET + OBJ_DAMAGE_LEVEL, c.level);
        // For a target with hit flag bit 7 one idle player must be left over: a count of 1 leaves
        // no partner to take, and a count of 0 must fail too and not wrap to a large number.
        mox_write8(IDLE_PLAYER_COUNT, c.idle);
        partner(4, c.state);
        mox_write8(slot(4) + OBJ_CONTROL, c.control);
        hold();
        EXPECT_EQ(flags(), "");
        // Neither object may be left with a request from a hold that failed, as it would then act
        // as held with no attacker bound to it.
        EXPECT_EQ(u8(TARGET + OBJ_ACTION_REQUEST), 0u);
        EXPECT_EQ(u8(slot(4) + OBJ_ACTION_REQUEST), 0u);
    }
    // Every state of the mask joins.
    for (uint8_t state : {0, 1, 10, 12, 14, 15, 19, 20}) {
        SCOPED_TRACE(int(state));
        target({4});
        partner(4, state);
        hold();
        EXPECT_EQ(flags(), "S CY");
    }
}

TEST_F(JointHoldTest, AHalfwordTargetTakesAPartnerPerIdlePlayerBeyondOne) {
    // Three idle players less one gives two partners, so both listed slots are needed.
    mox_write8(IDLE_PLAYER_COUNT, 3);
    target({0, 6}, 0x80);
    partner(0);
    partner(6, 19);
    hold();
    EXPECT_EQ(flags(), "S CY");
    EXPECT_EQ(u8(ATTACKER + OBJ_DAMAGE_COUNT), 3u);
    // The level becomes the number of partners and is the same in the attacker, the target and
    // both partners, although target() had laid it out as 1.
    EXPECT_EQ(u8(ATTACKER + OBJ_DAMAGE_LEVEL), 2u);
    EXPECT_EQ(u8(TARGET + OBJ_DAMAGE_LEVEL), 2u);
    // The last listed first: place 2, then place 1.
    EXPECT_EQ(mox_read32(TARGET + HOLD_PARTNERS), 0xFFFF0006u);
    EXPECT_EQ(u8(slot(6) + OBJ_DAMAGE_COUNT), 2u);     // above the attacker's slot
    EXPECT_EQ(u8(slot(0) + OBJ_DAMAGE_COUNT), 0x81u);  // below it
    EXPECT_EQ(u8(slot(6) + OBJ_DAMAGE_LEVEL), 2u);
    EXPECT_EQ(u8(slot(0) + OBJ_DAMAGE_LEVEL), 2u);
}

}  // namespace
