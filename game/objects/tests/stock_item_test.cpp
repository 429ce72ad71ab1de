// The special-stock item: thrown out of a fighter in the alternate stage
// mode, it flies, lands and turns into a pick-up, which a fighter's pick-up
// move takes: it follows the taker's hand, then gives stock or vitality.
#include <gtest/gtest.h>

#include "game/objects/tests/paired_fixture.h"
#include "runtime/kit.h"

// Runs the item's routines directly on guest memory and checks what they leave there. drop() makes
// the item through sub_06527B, frame() moves it on until its handler becomes PICKUP_HANDLER, and
// sub_0653A8 is then run one call at a time. Taking and applying are separate calls: the first
// needs the request and a fighter in TAKER_STATE, the second gives the effect once the fighter has
// left that state. Each drop spends one stock, so later expectations start from one less than the
// value written. The item is looked for in slot 8, where a drop puts it while the pool is free.
V60_EXTERN(sub_06527B);
V60_EXTERN(sub_06531F);
V60_EXTERN(sub_065376);
V60_EXTERN(sub_0653A8);

namespace {

using namespace paired_test;
using guest_test::put8;

constexpr uint32_t FIGHTER = slot(2);                         // player 2's object
constexpr uint32_t RECORD = PLAYER_RECORDS + PLAYER_RECORD_SIZE;  // its player_record
constexpr uint32_t ITEM = slot(8);
constexpr uint32_t TEXT_AREA = 0x31F400;
constexpr uint32_t HAND_SCRIPT = LOCAL_DATA + 0x100;          // the taker's anim, hand offsets in front
constexpr uint16_t X = 0x1100, DEPTH = 0x10D0, GROUND = 0x1000;  // inside the camera band

// Holds the shared start: a fighter with a record, stock 5 and the alternate mode on, so that
// drop() succeeds unless a test changes one of them. pickup() calls drop() itself, and take()
// needs an item that is already a pick-up.
class StockTest : public PairedTest {
  protected:
    void SetUp() override {
        PairedTest::SetUp();
        place(FIGHTER, X, DEPTH, GROUND);
        // The saved position differs from the placed one by 3, 5 and -2, so an expected value
        // shows which of the two a routine read.
        mox_write16(FIGHTER + OBJ_SAVED_X, X + 3);
        mox_write16(FIGHTER + OBJ_SAVED_DEPTH, DEPTH + 5);
        mox_write16(FIGHTER + OBJ_SAVED_HEIGHT, GROUND - 2);
        mox_write32(FIGHTER + OBJ_HANDLER, PROBE);
        mox_write32(FIGHTER + OBJ_OWNER, RECORD);
        mox_write32(FIGHTER + OBJ_ANIM, HAND_SCRIPT);
        mox_write32(RECORD + PR_TEXT_AREA, TEXT_AREA);
        mox_write8(ALTERNATE_STAGE_MODE, 1);
        mox_write8(RECORD + PR_SPECIAL_STOCK, 5);
        // Hand offsets by the taker's frame: (frame + 1, -(frame + 10)).
        for (unsigned f = 0; f < 12; f++) {
            // Two signed bytes a frame for 12 frames fill the 24 bytes before the script: frame 0
            // lies at -24, frame 11 at -2. Frame 6, for example, holds (7, -16) at -12.
            put8(HAND_SCRIPT - 24 + 2 * f, uint8_t(f + 1));
            put8(HAND_SCRIPT - 24 + 2 * f + 1, uint8_t(-int(f + 10)));
        }
    }
    // The drop from the fighter; checks the return and the registers.
    void drop() {
        fill_canaries();
        // The routine takes the object in r20 and its record in r21; r20 must come back unchanged,
        // and of the others only r0 to r3, r10, r11 and r19 may differ.
        cpu.r[20] = FIGHTER;
        cpu.r[21] = RECORD;
        EXPECT_TRUE(call(sub_06527B).returned());
        EXPECT_EQ(cpu.r[20], FIGHTER);
        for (unsigned r : changed_registers()) EXPECT_TRUE(r <= 3 || r == 10 || r == 11 || r == 19) << r;
    }
    // A dropped item that has landed and turned into a pick-up.
    void pickup() {
        drop();
        // The bound of 100 frames ends the loop if the item never lands; the assertion after it
        // then reports the handler.
        for (int n = 0; n < 100 && mox_read32(ITEM + OBJ_HANDLER) != PICKUP_HANDLER; n++) frame();
        ASSERT_EQ(mox_read32(ITEM + OBJ_HANDLER), PICKUP_HANDLER);
        // Empties the sound list, so that a test's later sounds() holds only what came after the
        // landing.
        sounds();
    }
    // The fighter's pick-up move reaches it.
    void take() {
        mox_write8(ITEM + OBJ_ACTION_REQUEST, PICKUP_REQUEST);
        // Names the taker by slot number: 2 is FIGHTER's slot, and its state is what the item's
        // routine goes by.
        mox_write8(ITEM + OBJ_OTHER_SLOT, 2);
        mox_write8(FIGHTER + OBJ_STATE, TAKER_STATE);
        run(sub_0653A8, ITEM);
    }
};

TEST_F(StockTest, ADropNeedsTheAlternateStageModeStockAndARecord) {
    struct row {
        uint8_t mode, stock;
        bool pool_full, made;
    };
    // One condition fails in each of the first three rows. The last row shows that mode 2 serves
    // as well as 1, and that a last stock of 1 can be spent.
    const row rows[] = {{0, 5, false, false}, {1, 0, false, false}, {1, 5, true, false}, {1, 5, false, true},
                        {2, 1, false, true}};
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.mode) << " " << int(r.stock) << " " << r.pool_full);
        mox_write16(ITEM, 0);
        // Marks the first slot of each pair from 8 to 102 as used, or frees them all again, which
        // also removes the item left by an earlier row.
        for (unsigned n = 8; n < 104; n += 2) mox_write16(slot(n), r.pool_full ? 0x8000 : 0);
        mox_write8(ALTERNATE_STAGE_MODE, r.mode);
        mox_write8(RECORD + PR_SPECIAL_STOCK, r.stock);
        drop();
        // Stock is spent only when an item is made: a full pool leaves the 5 as it was.
        EXPECT_EQ(u8(RECORD + PR_SPECIAL_STOCK), r.made ? r.stock - 1u : r.stock);
        if (!r.made) {
            EXPECT_EQ(u16(ITEM), r.pool_full ? 0x8000u : 0u);
            continue;
        }
        EXPECT_EQ(u16(ITEM), 0x8410u);
        EXPECT_EQ(mox_read32(ITEM + OBJ_HANDLER), STOCK_ITEM_HANDLER);
        // Current, previous and saved positions all start equal, taken from the fighter's saved
        // position: x as it is, depth one more (5 + 1), height 40 further up (-2 - 40 = -42).
        for (uint32_t at : {OBJ_X_INT, OBJ_PREV_X, OBJ_SAVED_X}) EXPECT_EQ(u16(ITEM + at), X + 3u) << at;
        for (uint32_t at : {OBJ_DEPTH_INT, OBJ_PREV_DEPTH, OBJ_SAVED_DEPTH}) EXPECT_EQ(u16(ITEM + at), DEPTH + 6u) << at;
        for (uint32_t at : {OBJ_HEIGHT_INT, OBJ_PREV_HEIGHT, OBJ_SAVED_HEIGHT})
            EXPECT_EQ(u16(ITEM + at), GROUND - 42u) << at;
        EXPECT_EQ(s16(ITEM + OBJ_VEL_DEPTH), -128);
        // Velocities are in 256ths, so this is 4 units a frame; negative is up, since smaller
        // heights are higher.
        EXPECT_EQ(s16(ITEM + OBJ_VEL_HEIGHT), -1024);
        EXPECT_EQ(u8(ITEM + OBJ_CLASS), 0xFFu);
        EXPECT_EQ(u8(ITEM + OBJ_HIT_SOUND), 235u);
        EXPECT_EQ(u16(ITEM + OBJ_PALETTE_ID), 203u);
        EXPECT_NE(u8(ITEM + OBJ_PALETTE_SLOT), 0u);
        EXPECT_EQ(u16(ITEM + OBJ_SPRITE_ID), STOCK_ITEM_SPRITE);
        EXPECT_EQ(mox_read32(ITEM + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * STOCK_ITEM_SPRITE);
    }
}

TEST_F(StockTest, TheItemFliesLandsAndTurnsPickUp) {
    drop();
    // While this byte is nonzero the item is frozen: five frames change neither its height nor its
    // velocity.
    mox_write8(SCREEN_ATTACK_OWNER, 1);
    for (int n = 0; n < 5; n++) frame();
    EXPECT_EQ(u16(ITEM + OBJ_HEIGHT_INT), GROUND - 42u);  // held, displayed
    EXPECT_EQ(s16(ITEM + OBJ_VEL_HEIGHT), -1024);
    mox_write8(SCREEN_ATTACK_OWNER, 0);
    mox_write16(SHAKE_OFFSET, 3);
    unsigned n = 0;
    while (mox_read32(ITEM + OBJ_HANDLER) == STOCK_ITEM_HANDLER && n < 100) {
        frame();
        n++;
        // Contact bit 0 means standing on the ground; the shake offset shows in the height only
        // from then on.
        if (u8(ITEM + OBJ_CONTACT) & 1) {
            EXPECT_EQ(u16(ITEM + OBJ_HEIGHT_INT), GROUND + 3u);  // shaken on the ground
        }
    }
    // At 64 a frame the climb alone lasts 1024 / 64 = 16 frames, and the fall back is longer, so
    // 20 is a loose lower bound.
    EXPECT_GT(n, 20u);  // up at -1024, 64 a frame down
    EXPECT_EQ(mox_read32(ITEM + OBJ_HANDLER), PICKUP_HANDLER);
    EXPECT_EQ(u16(ITEM), 0x8410u);
    EXPECT_EQ(u8(ITEM + OBJ_CLASS), 0u);
    EXPECT_EQ(u8(ITEM + OBJ_CONTACT_MOVE), 0xFFu);
    // The saved height stays free of the shake, and the shown height is made from it.
    EXPECT_EQ(u16(ITEM + OBJ_SAVED_HEIGHT), GROUND);
    EXPECT_EQ(u16(ITEM + OBJ_HEIGHT_INT), GROUND + 3u);
    // Byte 12 of the 16-byte frame entry is a signed offset, added to x to give the box's left
    // edge.
    EXPECT_EQ(u16(ITEM + OBJ_BOX_LEFT), u16(ITEM + OBJ_X_INT) + int8_t(mox_read8(SPRITE_FRAME_TABLE + 16 * 4075 + 12)));
    // It stays while waiting; a request other than 42 is dropped.
    mox_write8(ITEM + OBJ_ACTION_REQUEST, 7);
    for (int k = 0; k < 3; k++) frame();
    EXPECT_EQ(mox_read32(ITEM + OBJ_HANDLER), PICKUP_HANDLER);
    EXPECT_EQ(u8(ITEM + OBJ_ACTION_REQUEST), 0u);
    // Still +3 after three more frames: the shake is added to the saved height each time. Were it
    // added to the current height, it would have grown to +12.
    EXPECT_EQ(u16(ITEM + OBJ_HEIGHT_INT), GROUND + 3u);
}

TEST_F(StockTest, OffScreenAPickUpVanishesWithoutSound) {
    pickup();
    // Clears the on-screen bit, at which the next call frees the slot and drops its references.
    mox_write16(ITEM, u16(ITEM) & ~0x0400);
    run(sub_0653A8, ITEM);
    EXPECT_EQ(u16(ITEM), 0u);
    EXPECT_EQ(references(ITEM), 0u);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(StockTest, TheTakersHandCarriesItInState30) {
    pickup();
    mox_write16(SHAKE_OFFSET, 2);
    const uint16_t saved_x = u16(ITEM + OBJ_SAVED_X), saved_height = u16(ITEM + OBJ_SAVED_HEIGHT);
    for (uint8_t orient : {0, 8}) {
        SCOPED_TRACE(int(orient));
        mox_write8(FIGHTER + OBJ_ORIENT, orient);
        // Frames 0, 1, 5, 6 and 9 cover both edges of the range 1 to 5, in which the item still
        // lies where it was; outside it the hand offset applies.
        for (unsigned f : {0u, 1u, 5u, 6u, 9u}) {
            SCOPED_TRACE(f);
            mox_write8(FIGHTER + OBJ_FRAME_INDEX, uint8_t(f));
            take();
            EXPECT_EQ(u16(ITEM), 0x8600u);  // kind 0: bit 4 cleared, then bit 9
            EXPECT_EQ(u8(ITEM + OBJ_CLASS), 0xFFu);
            EXPECT_EQ(mox_read32(ITEM + OBJ_OWNER), FIGHTER);
            if (f >= 1 && f <= 5) {
                EXPECT_EQ(u16(ITEM + OBJ_X_INT), saved_x);
                EXPECT_EQ(u16(ITEM + OBJ_HEIGHT_INT), saved_height + 2u);
            } else {
                const int hx = int(f + 1);
                // Orientation 8 mirrors the x offset. At frame 6 that gives X + 3 - 7 = X - 4, and
                // a height of GROUND - 2 - 16 + 2 = GROUND - 16, the last 2 being the shake.
                EXPECT_EQ(s16(ITEM + OBJ_X_INT), X + 3 + (orient ? -hx : hx));
                EXPECT_EQ(s16(ITEM + OBJ_HEIGHT_INT), GROUND - 2 - int(f + 10) + 2);
                EXPECT_EQ(u16(ITEM + OBJ_DEPTH_INT), DEPTH + 5u);
            }
            EXPECT_EQ(u8(RECORD + PR_SPECIAL_STOCK), 4u);  // nothing given yet
            // Puts back the flags and class of an untaken pick-up, so that the next round's take()
            // starts afresh.
            mox_write16(ITEM, 0x8410);
            mox_write8(ITEM + OBJ_CLASS, 0);
        }
    }
}

// Adds known settings, counters and a marked text area to the fixture, so that each effect can be
// told from no effect. Full vitality follows from the energy setting of 64.
class PickUpEffectTest : public StockTest {
  protected:
    void SetUp() override {
        StockTest::SetUp();
        mox_write8(SETTING_PLAYER_ENERGY, 64);
        mox_write8(SETTING_CREDITS_TO_START, 1);
        mox_write16(RECORD + PR_CONTINUES, 0);
        mox_write16(RECORD + PR_ITEMS_TAKEN, 0x0102);
        mox_write32(FIGHTER + ACTOR_GAUGE_KIND, 0);
        // 0x7777 is a marker: if the first cell no longer holds it, the vitality bar has been
        // drawn.
        for (unsigned k = 0; k < 5; k++) mox_write16(TEXT_AREA + 136 + 2 * k, 0x7777);
    }
    // A pick-up of kind taken and applied: taken in state 30, then applied
    // when the taker has left it.
    void apply(uint8_t kind) {
        pickup();
        mox_write8(ITEM + OBJ_PICKUP_KIND, kind);
        take();
        mox_write8(FIGHTER + OBJ_STATE, 0);
        // Counted after the take and before the effect, because the applying call frees the item
        // and must give up exactly one reference.
        const unsigned held = references(ITEM);
        run(sub_0653A8, ITEM);
        EXPECT_EQ(u16(ITEM), 0u);
        EXPECT_EQ(references(ITEM), held - 1);
    }
};

TEST_F(PickUpEffectTest, Kind0GivesOneStockAtMost99) {
    for (uint8_t stock : {5, 98, 99}) {
        SCOPED_TRACE(int(stock));
        // For 99 this writes 100; the drop makes it 99 and the pick-up leaves it there. For 98 it
        // goes 99, 98, 99.
        mox_write8(RECORD + PR_SPECIAL_STOCK, stock + 1);  // the drop spends one
        mox_write32(FIGHTER + ACTOR_GAUGE_KIND, 0);
        mox_write8(FIGHTER + OBJ_VITALITY, 20);
        apply(0);
        EXPECT_EQ(u8(RECORD + PR_SPECIAL_STOCK), stock == 99 ? 99u : stock + 1u);
        EXPECT_EQ(mox_read32(FIGHTER + ACTOR_GAUGE_KIND), 0x2u);
        EXPECT_EQ(u8(FIGHTER + OBJ_VITALITY), 20u);
        EXPECT_EQ(sounds(), (std::vector<unsigned>{235}));
    }
    // All three pick-ups count, the one that met the limit included: 0x0102 + 3.
    EXPECT_EQ(u16(RECORD + PR_ITEMS_TAKEN), 0x0105u);
}

TEST_F(PickUpEffectTest, OtherKindsRefillVitalityUpToFull) {
    struct row {
        uint8_t kind, credits;
        uint16_t continues;
        uint8_t vitality, after;
    };
    // Kinds 2 and 1 give an eighth and a quarter of full, 3 and 7 a half. Full is 64, but 72 with
    // two credits to start and no continue: kind 1 then gives 18 (20 to 38), and 70 + 36 stops at
    // 72. In the last row 250 + 8 = 258 wraps to 2, which is under the limit and stays.
    const row rows[] = {
        {2, 1, 0, 20, 28},  {1, 1, 0, 20, 36},  {3, 1, 0, 20, 52}, {7, 1, 0, 20, 52},
        {1, 2, 0, 20, 38},  {2, 2, 0, 20, 29},  {1, 2, 1, 20, 36}, {3, 1, 0, 50, 64},
        {3, 2, 0, 70, 72},  {2, 1, 0, 250, 2},  // the byte addition wraps below full
    };
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.kind) << " " << int(r.credits) << " " << r.continues << " "
                                        << int(r.vitality));
        mox_write8(SETTING_CREDITS_TO_START, r.credits);
        mox_write16(RECORD + PR_CONTINUES, r.continues);
        mox_write8(FIGHTER + OBJ_VITALITY, r.vitality);
        mox_write32(FIGHTER + ACTOR_GAUGE_KIND, 0);
        mox_write8(RECORD + PR_SPECIAL_STOCK, 5);
        // Marked again for each row, as the row before has already overwritten it.
        for (unsigned k = 0; k < 5; k++) mox_write16(TEXT_AREA + 136 + 2 * k, 0x7777);
        apply(r.kind);
        EXPECT_EQ(u8(FIGHTER + OBJ_VITALITY), r.after);
        // Vitality sets the value 1 here, where a stock pick-up sets 2.
        EXPECT_EQ(mox_read32(FIGHTER + ACTOR_GAUGE_KIND), 0x1u);
        EXPECT_EQ(u8(RECORD + PR_SPECIAL_STOCK), 4u);
        EXPECT_NE(u16(TEXT_AREA + 136), 0x7777u);  // the bar redrawn
        EXPECT_EQ(sounds(), (std::vector<unsigned>{235}));
    }
}

TEST_F(PickUpEffectTest, InAttractPlayNothingIsGiven) {
    // Bit 0 marks attract play. The item is still taken and freed, as apply() checks, and the 4
    // left in stock is only the drop's own cost.
    mox_write8(GAME_FLAGS, 0x01);
    mox_write8(FIGHTER + OBJ_VITALITY, 20);
    apply(1);
    EXPECT_EQ(u8(FIGHTER + OBJ_VITALITY), 20u);
    EXPECT_EQ(u16(RECORD + PR_ITEMS_TAKEN), 0x0102u);
    EXPECT_EQ(mox_read32(FIGHTER + ACTOR_GAUGE_KIND), 0u);
    EXPECT_EQ(u8(RECORD + PR_SPECIAL_STOCK), 4u);
    sounds();  // the sound queue has its own rules in attract play
    // Without a hit sound no sound.
    mox_write8(GAME_FLAGS, 0);
    pickup();
    mox_write8(ITEM + OBJ_HIT_SOUND, 0);
    take();
    mox_write8(FIGHTER + OBJ_STATE, 0);
    run(sub_0653A8, ITEM);
    EXPECT_EQ(u16(ITEM), 0u);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(PickUpEffectTest, AStageObjectsPickUpKeepsFlagsBit4WhenTaken) {
    // A pick-up made by another object through sub_065376, of kind 2.
    place(ITEM, X + 40, DEPTH, GROUND);
    // Starts without bit 4, so that the 0x8410 below shows sub_065376 setting it. apply() would
    // not do here, since it begins with a fighter's drop.
    mox_write16(ITEM, 0x8400);
    mox_write16(ITEM + OBJ_SPRITE_ID, 5);
    mox_write8(ITEM + OBJ_PICKUP_KIND, 2);
    mox_write8(ITEM + OBJ_HIT_SOUND, 0x44);
    run(sub_065376, ITEM);
    EXPECT_EQ(u16(ITEM), 0x8410u);
    EXPECT_EQ(mox_read32(ITEM + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * 5);
    take();
    // Only bit 9 is added for kind 2; the same step on kind 0 gives 0x8600.
    EXPECT_EQ(u16(ITEM), 0x8610u);
    mox_write8(FIGHTER + OBJ_STATE, 0);
    mox_write8(FIGHTER + OBJ_VITALITY, 10);
    run(sub_0653A8, ITEM);
    // An eighth of 64 on top of 10. The sound is the object's own 0x44, not the 235 of a dropped
    // item.
    EXPECT_EQ(u8(FIGHTER + OBJ_VITALITY), 18u);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{0x44}));
}

}  // namespace
