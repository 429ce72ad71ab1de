// The scene clears: the keep-or-free filter case by case with the palette
// slot counts before and after, the plain clear, the scene clear's groups,
// the wrappers, and the palettes taken again across a scene change.
#include <gtest/gtest.h>

#include <vector>

#include "game/objects/tests/objects_fixture.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

// Runs the routines that empty the object slots at a scene change and checks which objects survive
// and what becomes of their palette slots. sub_132648 is the filter: under the mode in r24 it
// re-anchors and keeps an object, or zeroes its slot. sub_132599 is the plain clear, sub_1325F5
// the scene clear that goes through the slots group by group, and the wrappers choose between
// them, set the mode and in two cases reset the palette manager. sub_1327C0 then queues the
// players' palettes again, and sub_132810 takes the HUD's anew after a reset. The tests start from
// object(), which builds a slot the filter keeps unless something is changed.
V60_EXTERN(sub_132585);
V60_EXTERN(sub_132596);
V60_EXTERN(sub_132599);
V60_EXTERN(sub_1325C8);
V60_EXTERN(sub_1325D0);
V60_EXTERN(sub_1325D8);
V60_EXTERN(sub_1325F5);
V60_EXTERN(sub_132648);
V60_EXTERN(sub_1327C0);
V60_EXTERN(sub_132810);
V60_EXTERN(sub_133665);

namespace {

using namespace objects_test;
using guest_test::registers;

constexpr uint32_t COUNTS = 0x20F800;       // palette slot reference counts
constexpr uint32_t NEXT_FRESH = 0x20AC36;   // the palette manager's next fresh slot
constexpr uint16_t HANDLER = 0x4321;        // any: the filter never runs handlers
// Three different values, so a field restored from the wrong source shows. The depth 0x1080 lies
// below the limit of 0x1118 at which mode 0 clears an object.
constexpr uint16_t SAVED_X = 0x1140, SAVED_DEPTH = 0x1080, SAVED_HEIGHT = 0x0FE0;

unsigned count(unsigned palette_slot) { return mox_read8(COUNTS + palette_slot); }

// A slot cleared by the filter: all 160 bytes 0 but its number.
bool cleared(unsigned n) {
    for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k++)
        if (mox_read8(slot(n) + k) != (k == OBJ_SLOT_NUMBER ? n : 0)) return false;
    return true;
}

class SceneClearsTest : public ObjectsTest {
  protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        // Re-anchoring keeps x and takes depth = saved_depth + ground - 0x1000.
        mox_write16(CAMERA_X, 0x1000);
        mox_write16(CAMERA_TARGET_X, 0x1000);
        mox_write16(CAMERA_TARGET_Y, 0x1F00);
        mox_write16(LAYER0_SCROLL_Y, 0x0F00);
        mox_write8(STAGE_NUMBER, 3);
        mox_write8(0x20AC37, 0);  // a free slot already remembered
    }
    // An object on screen carried across a scene change (flags bits 15, 10
    // and 4, plus extra), at the saved position with palette slots 5, 6, 7
    // (ids 0x21, 0x22, 0x23, each slot counted twice) unless palettes is false.
    static void object(unsigned n, uint16_t extra = 0, int16_t screen_x = 100, int16_t screen_y = 100,
                       bool palettes = true) {
        const uint32_t o = slot(n);
        // Fills the slot with bytes that are never 0 (0x40 to 0xDF), so cleared() cannot pass on a
        // slot the code left alone.
        for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k++) mox_write8(o + k, uint8_t(0x40 + k));
        mox_write8(o + OBJ_SLOT_NUMBER, uint8_t(n));
        mox_write16(o + OBJ_FLAGS, uint16_t(0x8410 | extra));
        mox_write32(o + OBJ_HANDLER, HANDLER);
        mox_write16(o + OBJ_SCREEN_X, uint16_t(screen_x));
        mox_write16(o + OBJ_SCREEN_Y, uint16_t(screen_y));
        mox_write16(o + OBJ_SAVED_X, SAVED_X);
        mox_write16(o + OBJ_SAVED_DEPTH, SAVED_DEPTH);
        mox_write16(o + OBJ_SAVED_HEIGHT, SAVED_HEIGHT);
        mox_write16(o + OBJ_GROUND, FLOOR);
        mox_write16(o + OBJ_SPRITE_ID, 3);
        mox_write8(o + OBJ_ORIENT, 0);
        // Keeps the object from being taken for the marker, which holds ORBE_MARKER in this field.
        // The zero link below has bit 15 clear, so no slot number is written through it.
        mox_write32(o + OBJ_HOME_X, 0);
        mox_write16(o + OBJ_SLOT_LINK, 0);
        mox_write16(o + OBJ_PALETTE_ID, 0x21);
        mox_write16(o + OBJ_PART2_PALETTE_ID, 0x22);
        mox_write16(o + OBJ_PART3_PALETTE_ID, 0x23);
        mox_write8(o + OBJ_PALETTE_SLOT, palettes ? 5 : 0);
        mox_write8(o + OBJ_PART2_PALETTE_SLOT, palettes ? 6 : 0);
        mox_write8(o + OBJ_PART3_PALETTE_SLOT, palettes ? 7 : 0);
        // The counts are set, not added to: however many objects a test builds, each stays at 2,
        // and one release leaves 1. A palette manager reset run afterwards wipes them.
        for (unsigned s : {5, 6, 7}) mox_write8(COUNTS + s, 2);
    }
    // Carried and re-anchored: x from saved_x, ground 0x1000, the handler kept.
    static bool carried(unsigned n) {
        const uint32_t o = slot(n);
        // Only the three required flag bits are compared, since tests add others such as bit 3.
        return (mox_read16(o + OBJ_FLAGS) & 0x8410) == 0x8410 && mox_read32(o + OBJ_HANDLER) == HANDLER &&
               mox_read16(o + OBJ_X_INT) == SAVED_X && mox_read16(o + OBJ_PREV_GROUND) == FLOOR;
    }
    // The filter over count slots from slot first in mode r24.
    void filter(unsigned first, unsigned count_of_slots, uint8_t mode) {
        fill_canaries();
        cpu.r[20] = slot(first);
        cpu.r[9] = first;
        cpu.r[7] = count_of_slots;
        cpu.r[8] = 0;
        cpu.r[24] = mode;
        EXPECT_TRUE(call(sub_132648).returned());
        EXPECT_EQ(cpu.r[7], 0u);
    }
};

// Both edges of the window are tested on each axis: x from -55 to 375 and y from -39 to 263 are
// kept, and one step beyond is cleared.
TEST_F(SceneClearsTest, OnlyObjectsInsideTheScreenWindowAreCarried) {
    struct row {
        int16_t screen_x, screen_y;
        bool kept;
    };
    const row cases[] = {
        {-55, 100, true}, {-56, 100, false}, {375, 100, true}, {376, 100, false},
        {100, -39, true}, {100, -40, false}, {100, 263, true}, {100, 264, false},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen_x << ", " << c.screen_y);
        // Built anew for each row, because the filter may have zeroed the slot and lowered the
        // counts.
        object(130, 0, c.screen_x, c.screen_y);
        filter(130, 1, 0);
        EXPECT_EQ(carried(130), c.kept);
        EXPECT_EQ(cleared(130), !c.kept);
        for (unsigned s : {5, 6, 7}) EXPECT_EQ(count(s), c.kept ? 2u : 1u) << s;  // a cleared object gives them back
        EXPECT_EQ(cpu.r[20], slot(131));
        EXPECT_EQ(cpu.r[9], 131u);
    }
}

// Being cleared does not always mean giving the palette slots back. In mode 0 an active object
// that fails the flag test releases them, an inactive one does not, and the mode 1 rows release
// none. Bit 3 rules an object out in mode 1 but not in mode 2.
TEST_F(SceneClearsTest, WhatIsNotCarried) {
    struct row {
        const char *what;
        uint16_t flags;
        uint8_t mode;
        bool kept, released;
    };
    const row cases[] = {
        {"inactive", 0x0410, 0, false, false},
        {"without bit 4", 0x8400, 0, false, true},
        {"not on display", 0x8010, 0, false, true},
        {"without bit 4, mode 1", 0x8400, 1, false, false},
        {"bit 3 in mode 1", 0x8418, 1, false, false},
        {"bit 4 in mode 1", 0x8410, 1, true, false},
        {"bit 3 in mode 2", 0x8418, 2, true, false},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        object(140);
        // Must follow object(), which can only add bits to 0x8410 and so cannot build a row that
        // lacks one of them.
        mox_write16(slot(140) + OBJ_FLAGS, c.flags);
        filter(140, 1, c.mode);
        EXPECT_EQ(cleared(140), !c.kept);
        for (unsigned s : {5, 6, 7}) EXPECT_EQ(count(s), c.released ? 1u : 2u) << s;
    }
}

// Each kept object with bit 3 raises OBJECT_RELEASE_COUNT, and at 3 the next one is cleared. Slots
// 130 to 133 are four separate objects: no second slot is passed over here, unlike the record at
// slot 10 in the next test.
TEST_F(SceneClearsTest, TheFourthBit3ObjectIsClearedOnceThreeAreCounted) {
    for (unsigned n : {130, 131, 132, 133}) object(n, 0x08);
    mox_write8(OBJECT_RELEASE_COUNT, 0);
    filter(130, 4, 0);
    EXPECT_TRUE(carried(130));
    EXPECT_TRUE(carried(131));
    EXPECT_TRUE(carried(132));
    EXPECT_TRUE(cleared(133));
    EXPECT_EQ(mox_read8(OBJECT_RELEASE_COUNT), 3u);
    for (unsigned s : {5, 6, 7}) EXPECT_EQ(count(s), 2u) << s;  // its clear gives nothing back
}

TEST_F(SceneClearsTest, ACarriedRecordsSecondSlotIsPassedOverUntouched) {
    object(10);
    // A pattern different from the one object() writes, so both a clear and a copy from slot 10
    // would show.
    for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k++) mox_write8(slot(11) + k, uint8_t(0x90 + k));
    mox_write16(slot(11) + OBJ_FLAGS, 0);  // inactive: it would be cleared if examined
    object(12);
    mox_write16(slot(12) + OBJ_FLAGS, 0);
    filter(10, 3, 0);
    EXPECT_TRUE(carried(10));
    // Starts at 2, past the flags word that the test itself set to 0.
    for (uint32_t k = 2; k < OBJECT_SLOT_SIZE; k++) ASSERT_EQ(mox_read8(slot(11) + k), uint8_t(0x90 + k)) << k;
    EXPECT_TRUE(cleared(12));
    // The slot passed over uses up one of the three counted: 10 is carried, 11 skipped, 12
    // cleared.
    EXPECT_EQ(cpu.r[20], slot(13));
    EXPECT_EQ(cpu.r[9], 13u);
    // The pass ends with its slots, also before a second slot.
    object(10);
    filter(10, 1, 0);
    EXPECT_EQ(cpu.r[20], slot(11));
    EXPECT_EQ(mox_read8(slot(11) + OBJ_DRAW_KIND), 0x90u + OBJ_DRAW_KIND);
}

TEST_F(SceneClearsTest, TheMarkerObjectAndItsOwner) {
    constexpr unsigned MARKER = 150;
    // The chain behind these cases: the marker's OBJ_OWNER leads to the player object, that
    // object's OBJ_OWNER to its record, and the record's PLAYER_CONTROL_WORD to the control byte.
    constexpr uint32_t OWNER = PLAYER_OBJECTS, RECORD = PLAYER_RECORDS, CONTROL = PLAYER_ACTIVE;
    struct row {
        const char *what;
        uint8_t mode;
        uint16_t owner_depth;
        uint8_t control;
        bool marker_kept, owner_moved;
        uint16_t owner_flags;
    };
    // An owner depth of 0x1117 passes and 0x1118 fails, which also clears the marker. 0xFFFF
    // without bits 3, 5 and 10 (0x0428) is 0xFBD7. With control bit 0 set the marker is still
    // kept, but the owner stays where it is.
    const row cases[] = {
        {"the owner takes its position", 0, 0x1117, 0x40, true, true, 0xFFFF},
        {"control bit 0 holds the owner", 0, 0x1117, 0x41, true, false, 0xFFFF},
        {"mode 2 as mode 0", 2, 0x1117, 0x40, true, true, 0xFFFF},
        {"an owner at 0x1118 loses bits 3, 5, 10", 0, 0x1118, 0x40, false, false, 0xFBD7},
        {"mode 1 clears it", 1, 0x1117, 0x40, false, false, 0xFFFF},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        object(MARKER);
        mox_write32(slot(MARKER) + OBJ_HOME_X, ORBE_MARKER);
        mox_write32(slot(MARKER) + OBJ_OWNER, OWNER);
        mox_write16(slot(MARKER) + OBJ_SAVED_HEIGHT, FLOOR);
        // Byte k of the owner holds 0x20 + k, so a word left alone shows its own offset: the x at
        // offset 0x20 reads 0x4140, low byte first. The field writes below must come after this
        // fill, which covers the same bytes.
        for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k++) mox_write8(OWNER + k, uint8_t(0x20 + k));
        mox_write16(OWNER + OBJ_FLAGS, 0xFFFF);
        mox_write16(OWNER + OBJ_DEPTH_INT, c.owner_depth);
        mox_write32(OWNER + OBJ_OWNER, RECORD);
        mox_write32(RECORD + PLAYER_CONTROL_WORD, CONTROL);
        mox_write8(CONTROL, c.control);
        filter(MARKER, 1, c.mode);
        EXPECT_EQ(cleared(MARKER), !c.marker_kept);
        EXPECT_EQ(mox_read16(OWNER + OBJ_FLAGS), c.owner_flags);
        const uint16_t x = c.owner_moved ? SAVED_X : 0x4140, depth = c.owner_moved ? SAVED_DEPTH : c.owner_depth;
        const uint16_t height = c.owner_moved ? FLOOR : 0x4948;
        EXPECT_EQ(mox_read16(OWNER + OBJ_X_INT), x);
        EXPECT_EQ(mox_read16(OWNER + OBJ_SAVED_X), c.owner_moved ? SAVED_X : 0x4B4A);
        EXPECT_EQ(mox_read16(OWNER + OBJ_PREV_X), c.owner_moved ? SAVED_X : 0x6160);
        EXPECT_EQ(mox_read16(OWNER + OBJ_DEPTH_INT), depth);
        EXPECT_EQ(mox_read16(OWNER + OBJ_PREV_DEPTH), c.owner_moved ? SAVED_DEPTH : 0x6362);
        EXPECT_EQ(mox_read16(OWNER + OBJ_HEIGHT_INT), height);
        EXPECT_EQ(mox_read16(OWNER + OBJ_GROUND), c.owner_moved ? FLOOR : 0x8382);
        EXPECT_EQ(mox_read16(OWNER + OBJ_PREV_GROUND), c.owner_moved ? FLOOR : 0x8584);
    }
}

TEST_F(SceneClearsTest, DepthLimitSlotLinkAndPalettesOfKeptObjects) {
    // Re-anchored at depth 0x1118: cleared in mode 0, kept in modes 1 and 2.
    for (uint8_t mode : {0, 1, 2}) {
        SCOPED_TRACE(int(mode));
        object(130);
        // With the ground at 0x1000 the saved depth comes through unchanged, so the object lands
        // on 0x1118, the first depth past the limit.
        mox_write16(slot(130) + OBJ_SAVED_DEPTH, 0x1118);
        filter(130, 1, mode);
        EXPECT_EQ(cleared(130), mode == 0);
        // Holds also for mode 0, where the object was cleared: a clear for depth gives no palette
        // slot back.
        EXPECT_EQ(count(5), 2u);
    }
    // The slot link: bit 15 set, the number at 0x200000 + link.
    object(130);
    // The link is used whole, with its bit 15: 0x200000 + 0x8C40 = 0x208C40. In the second run
    // 0x0C40 lacks that bit, and 0x200C40 keeps its marker.
    mox_write16(slot(130) + OBJ_SLOT_LINK, 0x8C40);
    mox_write16(0x208C40, 0xAAAA);
    mox_write16(0x200C40, 0xAAAA);
    filter(130, 1, 0);
    EXPECT_EQ(mox_read16(0x208C40), 130u);
    object(130);
    mox_write16(slot(130) + OBJ_SLOT_LINK, 0x0C40);
    filter(130, 1, 0);
    EXPECT_EQ(mox_read16(0x200C40), 0xAAAAu);
    // In the alternate stage mode the kept object's palettes are taken anew
    // (after the palette manager's reset: fresh slots 1, 2, 3).
    EXPECT_TRUE(call(sub_133665).returned());
    object(130);
    mox_write8(ALTERNATE_STAGE_MODE, 1);
    filter(130, 1, 0);
    EXPECT_EQ(mox_read8(slot(130) + OBJ_PALETTE_SLOT), 1u);
    EXPECT_EQ(mox_read8(slot(130) + OBJ_PART2_PALETTE_SLOT), 2u);
    EXPECT_EQ(mox_read8(slot(130) + OBJ_PART3_PALETTE_SLOT), 3u);
    for (unsigned s : {1, 2, 3}) EXPECT_EQ(count(s), 1u) << s;
    // The old slots are not given back when the new ones are taken.
    for (unsigned s : {5, 6, 7}) EXPECT_EQ(count(s), 2u) << s;
}

// The extra 0x0828 (bits 3, 5 and 11) makes the flags 0x8C38. Players lose these bits but keep
// handler and position, and slots 116 and 123 stay as they are. The other slots are zeroed though
// the filter could have kept them, and their palette slots are not released.
TEST_F(SceneClearsTest, ThePlainClearKeepsPlayersAndHud) {
    for (unsigned n : {0u, 2u, 8u, 9u, 100u, 115u, 116u, 123u, 124u, 200u, 254u}) object(n, 0x0828);
    fill_canaries();
    EXPECT_TRUE(call(sub_132599).returned());
    for (unsigned n : {0u, 2u}) {
        EXPECT_EQ(mox_read16(slot(n) + OBJ_FLAGS), 0x8410u) << n;  // bits 3, 5 and 11 cleared
        EXPECT_EQ(mox_read32(slot(n) + OBJ_HANDLER), HANDLER) << n;
        EXPECT_EQ(mox_read16(slot(n) + OBJ_SAVED_X), SAVED_X) << n;
    }
    for (unsigned n : {116u, 123u}) EXPECT_EQ(mox_read16(slot(n) + OBJ_FLAGS), 0x8C38u) << n;
    for (unsigned n : {8u, 9u, 100u, 115u, 124u, 200u, 254u}) EXPECT_TRUE(cleared(n)) << n;
    for (unsigned s : {5, 6, 7}) EXPECT_EQ(count(s), 2u) << s;
    EXPECT_EQ(cpu.r[20], OBJECT_SLOTS_END);
    EXPECT_EQ(changed_registers(), (registers{7, 8, 9, 20}));
}

TEST_F(SceneClearsTest, TheSceneClearFiltersThePoolsAndClearsEffectsAndAuxSlots) {
    // These objects would all pass the filter. That 104, 110, 124 and 127 are zeroed all the same
    // shows that their groups are cleared without a test.
    for (unsigned n : {8u, 102u, 104u, 110u, 124u, 127u, 128u, 254u}) object(n);
    object(20, 0, -100);  // off screen
    object(116);
    fill_canaries();
    cpu.r[24] = 0;
    EXPECT_TRUE(call(sub_1325F5).returned());
    for (unsigned n : {8u, 102u, 128u, 254u}) EXPECT_TRUE(carried(n)) << n;
    for (unsigned n : {20u, 104u, 110u, 124u, 127u}) EXPECT_TRUE(cleared(n)) << n;
    EXPECT_EQ(mox_read16(slot(116) + OBJ_FLAGS), 0x8410u);
    EXPECT_EQ(cpu.r[20], slot(116));  // after the aux slots 104-115
    EXPECT_EQ(cpu.r[9], 116u);
    EXPECT_EQ(count(5), 1u);  // only the off-screen object gave its slots back
}

TEST_F(SceneClearsTest, TheWrappersChooseTheModeAndTheResets) {
    struct row {
        v60_code wrapper;
        int mode;  // -1: the plain clear
        bool reset;
    };
    const row cases[] = {
        {sub_132585, -1, true}, {sub_132596, -1, false}, {sub_1325C8, 0, false},
        {sub_1325D0, 2, false}, {sub_1325D8, 1, true},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.mode);
        // Any value but 1, where the reset puts it, so the two outcomes can be told apart.
        mox_write8(NEXT_FRESH, 40);
        object(0, 0x0828);
        // Leaves the player only palette slot 5, so exactly one upload is expected when there is
        // no reset.
        mox_write8(slot(0) + OBJ_PART2_PALETTE_SLOT, 0);
        mox_write8(slot(0) + OBJ_PART3_PALETTE_SLOT, 0);
        mox_write16(slot(0) + OBJ_PALETTE_ID, 0x33);
        object(130, 0x08);  // kept in modes 0 and 2
        mox_write8(PALETTE_UPLOAD_COUNT, 0);
        mox_write32(PALETTE_UPLOAD_READ, PALETTE_UPLOAD_RING);
        cpu.r[24] = 0x55;
        EXPECT_TRUE(call(c.wrapper).returned());
        // The plain clear takes no mode, so its wrappers must leave the 0x55 in r24.
        EXPECT_EQ(cpu.r[24], c.mode < 0 ? 0x55u : uint32_t(c.mode));
        EXPECT_EQ(cleared(130), c.mode == 1 || c.mode < 0);
        const bool plain_or_new_stage = c.mode < 0 || c.mode == 1;  // these clear the players' bits 3, 5, 11
        EXPECT_EQ(mox_read16(slot(0) + OBJ_FLAGS) & 0x0828, plain_or_new_stage ? 0u : 0x0828u);
        EXPECT_EQ(mox_read8(NEXT_FRESH), c.reset ? 1u : 40u);
        // Without the reset the player's palette is queued for upload again.
        EXPECT_EQ(mox_read8(PALETTE_UPLOAD_COUNT), c.reset ? 0u : 1u);
        if (!c.reset) {
            // A queue entry is two words, the palette slot and the palette id, each times 32: here
            // 160 and 0x33 * 32 = 1632.
            EXPECT_EQ(mox_read16(PALETTE_UPLOAD_RING), 5u * 32);
            EXPECT_EQ(mox_read16(PALETTE_UPLOAD_RING + 2), 0x33u * 32);
        }
    }
}

// A palette slot number of 0 means the part holds none, so it is skipped whatever its id. The
// inactive player in slot 2 adds nothing. Slot 7 is queued twice because two players hold it:
// entries are not merged.
TEST_F(SceneClearsTest, PlayersPalettesAreQueuedForEveryHeldSlot) {
    object(0);
    mox_write16(slot(0) + OBJ_PALETTE_ID, 0x31);
    mox_write8(slot(0) + OBJ_PART2_PALETTE_SLOT, 0);
    mox_write16(slot(0) + OBJ_PART3_PALETTE_ID, 0x33);
    object(2);
    mox_write16(slot(2) + OBJ_FLAGS, 0x7FFF);  // inactive
    object(6);
    mox_write8(slot(6) + OBJ_PALETTE_SLOT, 0);
    mox_write16(slot(6) + OBJ_PART2_PALETTE_ID, 0x62);
    mox_write32(PALETTE_UPLOAD_READ, PALETTE_UPLOAD_RING);
    fill_canaries();
    EXPECT_TRUE(call(sub_1327C0).returned());
    // Read in pairs: slot 5 with id 0x31 and 7 with 0x33 for the first player, then 6 with 0x62
    // and 7 with 0x23 for the one in slot 6. 0x23 is the id object() gives the third part.
    const std::vector<uint16_t> expected = {5 * 32, 0x31 * 32, 7 * 32, 0x33 * 32, 6 * 32, 0x62 * 32, 7 * 32, 0x23 * 32};
    std::vector<uint16_t> queued;
    for (unsigned k = 0; k < mox_read8(PALETTE_UPLOAD_COUNT) * 2; k++) queued.push_back(mox_read16(PALETTE_UPLOAD_RING + 2 * k));
    EXPECT_EQ(queued, expected);
    EXPECT_EQ(changed_registers(), (registers{0, 1, 3, 7, 10, 20}));
}

TEST_F(SceneClearsTest, HudPalettesAfterTheReset) {
    // 116: the selection object's four packed palettes only.
    object(116);
    // 0xFF in this field selects the four packed palettes; object 117 has 0 here and takes the
    // path for ordinary parts.
    mox_write8(slot(116) + OBJ_SAVED_ORIENT, 0xFF);
    // None of these bytes is an expected slot number, so all four must be replaced.
    mox_write32(slot(116) + OBJ_VEL_X, 0xDDCCBBAA);
    // 117: its main and second part's palettes, not the third's.
    object(117);
    mox_write8(slot(117) + OBJ_SAVED_ORIENT, 0);
    mox_write16(slot(117) + OBJ_PALETTE_ID, 0x51);
    mox_write16(slot(117) + OBJ_PART2_PALETTE_ID, 0x52);
    mox_write16(slot(117) + OBJ_PART3_PALETTE_ID, 0x53);
    // 118: inactive.
    object(118);
    mox_write16(slot(118) + OBJ_FLAGS, 0x0410);
    // Runs after the objects are built, so that the counts object() set are wiped and fresh slots
    // start again at 1.
    EXPECT_TRUE(call(sub_133665).returned());
    fill_canaries();
    EXPECT_TRUE(call(sub_132810).returned());
    // The ids at 0x132873 took fresh slots 1-4 in order: the first in +73.
    EXPECT_EQ(mox_read32(slot(116) + OBJ_VEL_X), 0x01020304u);
    // The selection object's own palette slots are not touched: 5 and 6 are still the ones
    // object() wrote.
    EXPECT_EQ(mox_read8(slot(116) + OBJ_PALETTE_SLOT), 5u);
    EXPECT_EQ(mox_read8(slot(116) + OBJ_PART2_PALETTE_SLOT), 6u);
    for (unsigned k = 0; k < 4; k++)
        EXPECT_EQ(mox_read8(PALETTE_ID_SLOTS + romset_synth::STAGE_SCENE_PALETTE_IDS[k]), k + 1) << k;
    // object() had stored 5 and 6 here as well, so it is the counts of 1 and the six uploads below
    // that show they were taken anew.
    EXPECT_EQ(mox_read8(slot(117) + OBJ_PALETTE_SLOT), 5u);  // the next fresh slots
    EXPECT_EQ(mox_read8(slot(117) + OBJ_PART2_PALETTE_SLOT), 6u);
    EXPECT_EQ(mox_read8(slot(117) + OBJ_PART3_PALETTE_SLOT), 7u);
    for (unsigned s = 1; s <= 6; s++) EXPECT_EQ(count(s), 1u) << s;
    // Object 117 still names slot 7 for its third part, but after the reset no reference to it is
    // counted.
    EXPECT_EQ(count(7), 0u);
    // Four uploads for the selection object and two for object 117.
    EXPECT_EQ(mox_read8(PALETTE_UPLOAD_COUNT), 6u);
    EXPECT_EQ(mox_read8(slot(118) + OBJ_PALETTE_SLOT), 5u);
    // The walk takes in slots 116 to 123 and stops before the effects at 124.
    EXPECT_EQ(cpu.r[20], slot(124));
    // Fresh slots only: the acquire's hint search (r2, r11) does not run.
    EXPECT_EQ(changed_registers(), (registers{0, 1, 3, 7, 10, 20}));
}

}  // namespace
