// The selection carousel: the two actor_pool finders, the set-up of a
// record (title selection and result scene, with its side and extra
// objects), the base's states (drop in, turns, leaving and removal, the
// result scene's chosen record), the figure and the objects riding with the
// base, and the palette references of a whole selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "game/display/addresses.h"
#include "game/flow/tests/flow_fixture.h"
#include "game/kernel/globals.h"
#include "game/scenes/scenes.h"
#include "runtime/kit.h"

// The routines under test and their helpers, named by guest address. From the calls below: 063D8D
// and 0637EC find a record, 063DB5 sets one up, 064200 runs a base, 06440C a figure, 064483 a side
// object and 0644EF an extra object. 132936 runs them all for one frame.
V60_EXTERN(sub_0637EC);
V60_EXTERN(sub_063D8D);
V60_EXTERN(sub_063DB5);
V60_EXTERN(sub_064200);
V60_EXTERN(sub_06440C);
V60_EXTERN(sub_064483);
V60_EXTERN(sub_0644EF);
V60_EXTERN(sub_131BC0);
V60_EXTERN(sub_132550);
V60_EXTERN(sub_132936);
V60_EXTERN(sub_133665);

namespace {

using namespace flow_test;
using guest_test::registers;

constexpr uint32_t OWNER = HUD_OBJECTS;  // player 1's selection object
// Offset from a base to its figure: the figure sits in the second object slot of the same actor
// record, so the two are found and set up as a pair.
constexpr uint32_t FIGURE = ACTOR_TASK2_FLAGS;
constexpr uint32_t SIDE = SMALL_OBJECT_POOL;  // the first small slot
constexpr uint16_t FRONT_ZOOM_STEP_ID = 480;  // carousel_base_palettes[8]

const uint8_t *rom() { return guest_test::program_image(); }
// Put together from two bytes, low byte first, so the result depends neither on the host's byte
// order nor on the address being even.
uint16_t rom16(uint32_t a) { return uint16_t(rom()[a] | rom()[a + 1] << 8); }
// A row of the position table is five signed words, 10 bytes, one row for each ring position. The
// height of position 3 is at 10 * 3 + 2 * 1 = byte 32.
int16_t position(unsigned k, unsigned field) { return int16_t(rom16(CAROUSEL_POSITIONS + 10 * k + 2 * field)); }
// The order of the words in a position row; the values are used as indexes, so they must stay in
// table order.
enum { DEPTH, HEIGHT, ZOOM, ANGLE, X_FACTOR };
// The palettes go by zoom in steps of 0x400, counted from 0x2000: zoom 0x3000 gives 12 - 8 = step
// 4. A zoom below 0x2000 would wrap to a step near 255, far outside the tables.
unsigned zoom_step(uint16_t zoom) { return ((zoom >> 10) - 8) & 0xFF; }
uint16_t base_palette(uint16_t zoom) { return rom16(CAROUSEL_BASE_PALETTES + 2 * zoom_step(zoom)); }
// Each character has nine palette ids, 18 bytes, one for each zoom step. Character 2 at zoom
// 0x3000 reads byte 18 * 2 + 2 * 4 = 44.
uint16_t character_palette(unsigned c, uint16_t zoom) {
    return rom16(CAROUSEL_CHARACTER_PALETTES + 18 * c + 2 * zoom_step(zoom));
}
uint8_t count(uint8_t slot) { return mox_read8(display::PALETTE_SLOT_COUNTS + slot); }
// Sum of the use counts of palette slots 1 to 63; slot 0 is left out. The tests compare it with
// the number of objects that hold a palette, so a reference lost or taken twice shows up as a
// wrong sum.
unsigned references() {
    unsigned n = 0;
    for (unsigned s = 1; s < 64; s++) n += count(uint8_t(s));
    return n;
}
uint8_t slot_of(uint16_t id) { return mox_read8(PALETTE_ID_SLOTS + id); }
uint16_t displayed() { return mox_read16(display::DISPLAYED_OBJECT_COUNT); }

// Checks for a subset: a register in the allowed list may also be unchanged. The finders' test
// compares the lists for equality instead, because there r19 has to change.
void only_changed(const registers &changed, const registers &allowed) {
    for (unsigned r : changed) EXPECT_NE(std::find(allowed.begin(), allowed.end(), r), allowed.end()) << "r" << r;
}

class CarouselTest : public FlowTest {
  protected:
    // The records must exist before fresh(), which works out the owners' x from them. The stage
    // word 1 selects the title selection; tests of the result scene write RESULT_STAGE_WORD after
    // this.
    void SetUp() override {
        FlowTest::SetUp();
        boot_records();
        fresh();
        mox_write16(CAMERA_X, 0x1000);
        mox_write16(CAMERA_Y, 0x1000);
        mox_write16(display::DEPTH_ORIGIN, 0x1000);
        mox_write8(STAGE_NUMBER, 0);
        mox_write16(STAGE_WORD, 0x0001);
    }
    // Slots cleared and numbered, palette slots reset, the owners at their
    // HUD places.
    void fresh() {
        ASSERT_TRUE(call(sub_132550).returned());
        ASSERT_TRUE(call(sub_133665).returned());
        // Written after the slots are cleared, so that the clearing cannot undo it. The set-up
        // takes the record's x and its column sign from this value.
        for (unsigned i = 0; i < 2; i++) mox_write16(owner(i) + OBJ_X_INT, owner_x(i));
    }
    static uint32_t owner(unsigned player) { return OWNER + ACTOR_RECORD_SIZE * player; }
    // The selection object's x: ((text_area AND 0x7E) << 2) + 0x1013.
    static uint16_t owner_x(unsigned player) {
        // The mask keeps bits 1 to 6 of the text address, which give a column, and the shift makes
        // 4 pixels of each unit: an address ending in 0x10 gives 0x40 + 0x1013 = 0x1053.
        return uint16_t(((mox_read32(record(player) + PR_TEXT_AREA) & 0x7E) << 2) + 0x1013);
    }
    static unsigned character(unsigned player) { return mox_read8(record(player) + PR_CHARACTER); }
    // The set-up of one record for the owner of a player.
    guest_test::call_result set_up(uint32_t at, unsigned r9, unsigned player = 0) {
        // The set-up's inputs: r20 the record to fill, r19 the owner object, r9 the number 4 to 1
        // that decides ring position and character, r21 the player's record.
        cpu.r[20] = at;
        cpu.r[19] = owner(player);
        cpu.r[9] = r9;
        cpu.r[21] = record(player);
        return call(sub_063DB5);
    }
    // The supervisor's four records: each found, stored in the owner and set
    // up, the stored address 0 when the set-up declined it.
    void start_carousel(unsigned player = 0) {
        // The owner's pointers 0 to 3 belong to r9 = 4 to 1, so pointer 1 is the record that
        // starts at ring position 0. Later tests rely on this order.
        for (unsigned n = 0; n < 4; n++) {
            ASSERT_TRUE(call(sub_063D8D).returned());
            const uint32_t at = cpu.r[19];
            mox_write32(owner(player) + CAROUSEL_OWNER_RECORDS + 4 * n, at);
            ASSERT_TRUE(set_up(at, 4 - n, player).returned());
            // A declined record still has flags bit 15 clear. The owner must not keep its address,
            // because the next find returns the same record for the next r9.
            if (!(mox_read16(at) & 0x8000)) mox_write32(owner(player) + CAROUSEL_OWNER_RECORDS + 4 * n, 0);
        }
    }
    // One frame of the base handler (the executor's call).
    void base_frame(uint32_t at) {
        // The handler finds its object through r20 and has to hand it back unchanged.
        cpu.r[20] = at;
        ASSERT_TRUE(call(sub_064200).returned());
        ASSERT_EQ(cpu.r[20], at);
    }
    // A record set up with r9 and landed at its place.
    uint32_t landed(unsigned r9) {
        // With the flight counter at 0 the next frame is the landing frame, so the record goes to
        // state 1 at its table position without the 64 frames of the drop.
        const uint32_t at = ACTOR_POOL;
        EXPECT_TRUE(set_up(at, r9).returned());
        mox_write8(at + CAROUSEL_FLIGHT, 0);
        base_frame(at);
        EXPECT_EQ(mox_read8(at + OBJ_STATE), 1);
        return at;
    }
    static uint16_t u16(uint32_t a) { return mox_read16(a); }
    static uint8_t u8(uint32_t a) { return mox_read8(a); }
};

// ---- the finders

struct finder_case {
    const char *name;
    unsigned busy_first, busy_second;  // records 0 .. n-1 with the flag set
    int expected;                      // record index, -1 for none
};

TEST_F(CarouselTest, FindersTakeTheFirstRecordWithBothSlotsFree) {
    // The third case tells a search for a free pair from a search for a free slot: records 2 to 4
    // have a free first slot but a busy second one, so the answer is record 5.
    const finder_case cases[] = {
        {"all free", 0, 0, 0},
        {"first slots of 0-2 busy", 3, 0, 3},
        {"second slots of 0-4 busy, first of 0-1", 2, 5, 5},
        {"every record busy", 48, 0, -1},
        {"every second slot busy", 0, 48, -1},
    };
    for (const finder_case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(call(sub_132550).returned());
        for (unsigned i = 0; i < c.busy_first; i++) mox_write16(ACTOR_POOL + ACTOR_RECORD_SIZE * i, 0x8000);
        for (unsigned i = 0; i < c.busy_second; i++) mox_write16(ACTOR_POOL + ACTOR_RECORD_SIZE * i + FIGURE, 0x8000);
        const uint32_t expected = c.expected < 0 ? 0 : ACTOR_POOL + ACTOR_RECORD_SIZE * c.expected;
        if (c.expected >= 0) {
            // Fills the expected record with non-zero bytes, so that the first finder can be seen
            // to leave it alone and the second to clear it.
            for (uint32_t k = 0; k < ACTOR_RECORD_SIZE; k++) mox_write8(expected + k, uint8_t(0x40 + k));
            // Every flag but bit 15 is set: a slot counts as free by that bit alone, not by a zero
            // flags word.
            mox_write16(expected, 0x7FFF);
            mox_write16(expected + FIGURE, 0x7FFF);
        }
        fill_canaries();
        // This finder only looks: the address comes back in r19, 0 when no record is free, and RAM
        // stays as it was.
        const auto found = call(sub_063D8D);
        EXPECT_TRUE(found.returned());
        EXPECT_EQ(cpu.r[19], expected);
        EXPECT_EQ(changed_registers(), (registers{19}));
        EXPECT_TRUE(ram_changes().empty());

        fill_canaries();
        // The same search, but this one also clears the record it finds, both slots and their
        // numbers included.
        const auto cleared = call(sub_0637EC);
        EXPECT_TRUE(cleared.returned());
        EXPECT_EQ(cpu.r[19], expected);
        EXPECT_EQ(changed_registers(), (registers{19}));
        if (c.expected < 0) {
            EXPECT_TRUE(ram_changes().empty());  // the clearing wrote only program ROM
            continue;
        }
        for (uint32_t k = 0; k < ACTOR_RECORD_SIZE; k++) ASSERT_EQ(u8(expected + k), 0) << k;  // slot numbers too
        for (const guest_test::change &ch : ram_changes())
            EXPECT_TRUE(ch.address >= expected && ch.address < expected + ACTOR_RECORD_SIZE) << std::hex << ch.address;
    }
}

// ---- the set-up

struct set_up_case {
    unsigned r9, player, ring, character_step;  // shown = character + step (mod 4)
};

TEST_F(CarouselTest, SetUpPlacesTheRecordAboveItsRingPosition) {
    // The ring position is (r9 XOR 3) AND 3 and the character step (r9 + 1) AND 3. For r9 = 4 that
    // is position 3 and the next character; for r9 = 3 it is position 0 and the player's own.
    const set_up_case cases[] = {{4, 0, 3, 1}, {3, 0, 0, 0}, {2, 1, 1, 3}, {1, 1, 2, 2}};
    for (const set_up_case &c : cases) {
        SCOPED_TRACE(c.r9);
        fresh();
        // Not the first record of the pool, so a set-up that ignored r20 would fail.
        const uint32_t at = ACTOR_POOL + ACTOR_RECORD_SIZE * 5;
        fill_canaries();
        const auto run = set_up(at, c.r9, c.player);
        EXPECT_TRUE(run.returned());
        only_changed(changed_registers(), {0, 1, 2, 3, 10, 11});
        EXPECT_EQ(cpu.r[9], c.r9);
        EXPECT_EQ(cpu.r[19], owner(c.player));
        EXPECT_EQ(cpu.r[20], at);
        EXPECT_EQ(cpu.r[21], record(c.player));

        const unsigned shown = (character(c.player) + c.character_step) & 3;
        // The sign is looked up by the 80-pixel column the owner stands in: x 0x1053 is 83 pixels
        // from 4096, so column 1. It turns the ring's sideways offsets round for some columns.
        const int8_t sign = int8_t(rom()[CAROUSEL_COLUMN_TABLE + (owner_x(c.player) - 4096) / 80]);
        const uint16_t x = uint16_t(owner_x(c.player) + 24 + position(c.ring, X_FACTOR) * sign);
        const uint16_t zoom = uint16_t(position(c.ring, ZOOM));
        EXPECT_EQ(u16(at + OBJ_FLAGS), 0x8000);
        EXPECT_EQ(mox_read32(at + OBJ_HANDLER), CAROUSEL_BASE_HANDLER);
        EXPECT_EQ(mox_read32(at + OBJ_OWNER), owner(c.player));
        EXPECT_EQ(u8(at + OBJ_DRAW_KIND), 1);
        EXPECT_EQ(u8(at + OBJ_STATE), 0);
        EXPECT_EQ(u8(at + CAROUSEL_RING), c.ring);
        EXPECT_EQ(u8(at + CAROUSEL_SHOWN), shown);
        EXPECT_EQ(int8_t(u8(at + CAROUSEL_COLUMN_SIGN)), sign);
        EXPECT_EQ(u16(at + OBJ_X_INT), x);
        EXPECT_EQ(u16(at + OBJ_SAVED_X), x);
        EXPECT_EQ(u16(at + OBJ_DEPTH_INT), uint16_t(position(c.ring, DEPTH)));
        EXPECT_EQ(u16(at + OBJ_SAVED_DEPTH), uint16_t(position(c.ring, DEPTH)));
        EXPECT_EQ(u16(at + OBJ_ZOOM), zoom);
        EXPECT_EQ(u16(at + CAROUSEL_ANGLE), uint16_t(position(c.ring, ANGLE)));
        EXPECT_EQ(u16(at + OBJ_HEIGHT_INT), CAROUSEL_DROP_HEIGHT);
        EXPECT_EQ(u16(at + OBJ_SAVED_HEIGHT), CAROUSEL_DROP_HEIGHT);
        // The velocity is in 1/256 pixel a frame, so four times the distance covers that distance
        // in 64 frames. A drop of 96 pixels gives 384, which is 1.5 pixels a frame.
        EXPECT_EQ(u16(at + OBJ_VEL_HEIGHT), uint16_t((position(c.ring, HEIGHT) - 0x0F80) << 2));
        EXPECT_EQ(u8(at + CAROUSEL_FLIGHT), 64);
        EXPECT_EQ(u16(at + OBJ_SPRITE_ID), CAROUSEL_BASE_SPRITE);
        EXPECT_EQ(mox_read32(at + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * CAROUSEL_BASE_SPRITE);
        EXPECT_EQ(u16(at + OBJ_PALETTE_ID), base_palette(zoom));
        EXPECT_EQ(u8(at + OBJ_PALETTE_SLOT), slot_of(base_palette(zoom)));

        const uint32_t f = at + FIGURE;
        // Bit 6 is added for a figure left of CAROUSEL_MIRROR_X; bit 15 marks the slot as in use.
        EXPECT_EQ(u16(f + OBJ_FLAGS), x < CAROUSEL_MIRROR_X ? 0x8040 : 0x8000);
        EXPECT_EQ(mox_read32(f + OBJ_HANDLER), CAROUSEL_FIGURE_HANDLER);
        EXPECT_EQ(mox_read32(f + OBJ_OWNER), owner(c.player));
        EXPECT_EQ(u8(f + OBJ_DRAW_KIND), 1);
        EXPECT_EQ(u8(f + CAROUSEL_SHOWN), shown);
        EXPECT_EQ(u8(f + CAROUSEL_RING), c.ring);
        EXPECT_EQ(u16(f + OBJ_X_INT), x);
        EXPECT_EQ(u16(f + OBJ_DEPTH_INT), position(c.ring, DEPTH) + 1);
        // At set-up the figure is simply one above the base. The offset that depends on zoom comes
        // only when the figure's own handler runs.
        EXPECT_EQ(u16(f + OBJ_HEIGHT_INT), CAROUSEL_DROP_HEIGHT - 1);
        EXPECT_EQ(u16(f + OBJ_ZOOM), zoom);
        EXPECT_EQ(u16(f + OBJ_PALETTE_ID), character_palette(shown, zoom));
        EXPECT_EQ(u8(f + OBJ_PALETTE_SLOT), slot_of(character_palette(shown, zoom)));
        const uint16_t sprite = rom16(CAROUSEL_FIGURE_SPRITES + 2 * shown);
        EXPECT_EQ(u16(f + OBJ_SPRITE_ID), sprite);
        EXPECT_EQ(mox_read32(f + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * sprite);
        // The two side objects use the base's palette slot without a reference of their own, so
        // the sum is 2 and not 4. They must therefore not release the slot when they go.
        EXPECT_EQ(references(), 2u);  // the base's and the figure's

        for (unsigned s = 0; s < 3; s++) {
            SCOPED_TRACE(s);
            const uint32_t o = SIDE + OBJECT_SLOT_SIZE * s;
            // The third small slot stays empty, which shows that just two side objects are made.
            if (s == 2) {
                EXPECT_EQ(u16(o + OBJ_FLAGS), 0);
                continue;
            }
            EXPECT_EQ(u16(o + OBJ_FLAGS), 0x8000);
            EXPECT_EQ(mox_read32(o + OBJ_HANDLER), CAROUSEL_SIDE_HANDLER);
            EXPECT_EQ(mox_read32(o + OBJ_OWNER), at);
            EXPECT_EQ(u16(o + OBJ_DEPTH_INT), uint16_t(position(c.ring, DEPTH)));
            EXPECT_EQ(u8(o + OBJ_PALETTE_SLOT), u8(at + OBJ_PALETTE_SLOT));
            EXPECT_EQ(u16(o + OBJ_SPRITE_ID), CAROUSEL_SIDE_SPRITE);
            EXPECT_EQ(mox_read32(o + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * CAROUSEL_SIDE_SPRITE);
            EXPECT_EQ(u8(o + OBJ_ORIENT), s == 1 ? 8 : 0);
            EXPECT_EQ(u8(o + OBJ_SLOT_NUMBER), 128 + s);
        }
    }
}

TEST_F(CarouselTest, OneCharacterTakenGivesThreeRecordsAndTheOwnCharacterInFront) {
    const unsigned own = character(0);
    // The set-up declines a record whose character is taken. Here that is r9 = 4, the owner's
    // first pointer.
    mox_write8(CHARACTER_TAKEN + ((own + 1) & 3), 1);  // the one r9 = 4 would show
    start_carousel();
    EXPECT_EQ(mox_read32(OWNER + CAROUSEL_OWNER_RECORDS), 0u);
    for (unsigned n = 1; n < 4; n++) {
        SCOPED_TRACE(n);
        const uint32_t at = ACTOR_POOL + ACTOR_RECORD_SIZE * (n - 1);  // the declined one was found again
        EXPECT_EQ(mox_read32(OWNER + CAROUSEL_OWNER_RECORDS + 4 * n), at);
        EXPECT_EQ(u16(at), 0x8000);
        // The ring position comes from r9, not from the number of records made: r9 = 3, 2, 1 still
        // give 0, 1, 2, and position 3 stays empty.
        EXPECT_EQ(u8(at + CAROUSEL_RING), (4 - n) ^ 3);
    }
    // r9 = 3: the player's own character at ring position 0.
    EXPECT_EQ(u8(ACTOR_POOL + CAROUSEL_RING), 0);
    EXPECT_EQ(u8(ACTOR_POOL + CAROUSEL_SHOWN), own);
    EXPECT_EQ(u16(ACTOR_POOL + 3 * ACTOR_RECORD_SIZE), 0);
    // Three records with two side objects each fill six small slots; the seventh must be free.
    for (unsigned s = 0; s < 7; s++) EXPECT_EQ(u16(SIDE + OBJECT_SLOT_SIZE * s) != 0, s < 6) << s;
    EXPECT_EQ(references(), 6u);
}

TEST_F(CarouselTest, FullSmallPoolGivesNoSideObjects) {
    // With bit 15 set in all 127 slots the allocator reports that none is free. The set-up then
    // goes on without side objects, and the base and figure are still made.
    for (unsigned s = 0; s < 127; s++) mox_write16(SIDE + OBJECT_SLOT_SIZE * s, 0x8001);
    ASSERT_TRUE(set_up(ACTOR_POOL, 3).returned());
    EXPECT_EQ(u16(ACTOR_POOL), 0x8000);
    EXPECT_EQ(u16(ACTOR_POOL + FIGURE) & 0x8000, 0x8000);
    for (const guest_test::change &ch : ram_changes())
        EXPECT_TRUE(ch.address < SIDE || ch.address >= OBJECT_SLOTS_END) << std::hex << ch.address;
}

TEST_F(CarouselTest, ResultSceneSetUpShowsTheRecordIndexAndItsExtraObjects) {
    mox_write16(STAGE_WORD, RESULT_STAGE_WORD);
    for (unsigned c = 0; c < 4; c++) mox_write8(CHARACTER_TAKEN + c, 1);  // not looked at here
    const unsigned own = character(0);
    // In the result scene the record index picks the figure. The player's character decides the
    // palette of index 0 only, but the sprites of both index 0 and index 3.
    const uint16_t palettes[4] = {rom16(CAROUSEL_FIGURE_PALETTES + 2 * own), 50, 203, 207};
    const uint16_t sprites[4] = {rom16(CAROUSEL_FIGURE_SPRITES + 2 * own), 2975, 4075,
                                 rom16(RESULT_FIGURE_SPRITES + 2 * own)};
    for (unsigned r9 = 4; r9 >= 1; r9--) {
        SCOPED_TRACE(r9);
        fresh();
        const uint32_t at = ACTOR_POOL;
        fill_canaries();
        ASSERT_TRUE(set_up(at, r9).returned());
        only_changed(changed_registers(), {0, 1, 2, 3, 10, 11});
        EXPECT_EQ(cpu.r[19], OWNER);
        // Here the record shows its index, not a character: r9 = 4, 3, 2, 1 give 3, 0, 1, 2.
        const unsigned index = (r9 ^ 3) & 3;
        EXPECT_EQ(u16(at), 0x8000);
        EXPECT_EQ(u8(at + CAROUSEL_SHOWN), index);
        const uint32_t f = at + FIGURE;
        const bool mirrored = u16(f + OBJ_X_INT) < CAROUSEL_MIRROR_X;
        // Figure 3 is never mirrored, wherever it stands.
        EXPECT_EQ(u16(f + OBJ_FLAGS), mirrored && index != 3 ? 0x8040 : 0x8000);
        EXPECT_EQ(u16(f + OBJ_PALETTE_ID), palettes[index]);  // not by zoom
        EXPECT_EQ(u8(f + OBJ_PALETTE_SLOT), slot_of(palettes[index]));
        EXPECT_EQ(u16(f + OBJ_SPRITE_ID), sprites[index]);
        EXPECT_EQ(mox_read32(f + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16 * sprites[index]);
        // Two side objects, then the extra objects of record 2: n = 3, 2, 1.
        for (unsigned s = 2; s < 6; s++) {
            SCOPED_TRACE(s);
            const uint32_t o = SIDE + OBJECT_SLOT_SIZE * s;
            // Only record 2 has extra objects, and three of them: slots 2 to 4, with slot 5 still
            // free.
            if (index != 2 || s == 5) {
                EXPECT_EQ(u16(o + OBJ_FLAGS), 0);
                continue;
            }
            // The rows are used from the last to the first: slot 2 gets row 2, slot 4 gets row 0.
            // A row is three words: sideways offset, palette id and sprite id.
            const uint32_t entry = RESULT_EXTRA_OBJECTS + 6 * (4 - s);
            EXPECT_EQ(u16(o + OBJ_FLAGS), 0x8000);
            EXPECT_EQ(mox_read32(o + OBJ_HANDLER), RESULT_EXTRA_HANDLER);
            EXPECT_EQ(mox_read32(o + OBJ_OWNER), at);
            EXPECT_EQ(u8(o + OBJ_DRAW_KIND), 1);
            EXPECT_EQ(u16(o + OBJ_DEPTH_INT), u16(at + OBJ_DEPTH_INT));
            // For an extra object this field is no speed: its handler scales it by the base's zoom
            // and adds it to the base's x.
            EXPECT_EQ(u16(o + OBJ_VEL_X), rom16(entry));
            EXPECT_EQ(u16(o + OBJ_PALETTE_ID), rom16(entry + 2));
            EXPECT_EQ(u8(o + OBJ_PALETTE_SLOT), slot_of(rom16(entry + 2)));
            EXPECT_EQ(u16(o + OBJ_SPRITE_ID), rom16(entry + 4));
            EXPECT_EQ(mox_read32(o + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16u * rom16(entry + 4));
        }
    }
}

// ---- the base

TEST_F(CarouselTest, DropsInOver64FramesThenStandsAtItsPlace) {
    const uint32_t at = ACTOR_POOL;
    ASSERT_TRUE(set_up(at, 4).returned());  // ring position 3
    const int16_t h = position(3, HEIGHT);
    for (unsigned n = 1; n <= 64; n++) {
        SCOPED_TRACE(n);
        const uint16_t before = displayed();
        base_frame(at);
        EXPECT_EQ(u8(at + OBJ_STATE), 0);
        EXPECT_EQ(u8(at + CAROUSEL_FLIGHT), 64 - n);
        // The height is 16.16 fixed point and the velocity has 8 fraction bits, so each frame adds
        // the distance shifted by 10, a 64th of it. After frame 64 the height is exactly h.
        EXPECT_EQ(int32_t(mox_read32(at + OBJ_HEIGHT)), (0x0F80 << 16) + int32_t(n) * ((h - 0x0F80) << 10));
        EXPECT_EQ(displayed(), before + 1);
    }
    EXPECT_EQ(u16(at + OBJ_HEIGHT_INT), uint16_t(h));
    // The landing is a frame of its own, the 65th, in which the record is put back at its saved
    // place. The false depth shows that the place is written again and not just left.
    mox_write16(at + OBJ_DEPTH_INT, 0x1234);  // put back exactly
    base_frame(at);
    EXPECT_EQ(u8(at + OBJ_STATE), 1);
    EXPECT_EQ(u16(at + OBJ_VEL_HEIGHT), 0);
    EXPECT_EQ(u8(kernel::EFFECT_INDEX), 1);
    EXPECT_EQ(u8(scenes::EFFECT_TIMER), 10);
    EXPECT_EQ(u16(at + OBJ_DEPTH_INT), uint16_t(position(3, DEPTH)));
    EXPECT_EQ(u16(at + OBJ_HEIGHT_INT), uint16_t(h));
    // Still, with no roll of the owner: it stays.
    base_frame(at);
    EXPECT_EQ(u8(at + OBJ_STATE), 1);
}

struct turn_case {
    const char *name;
    int8_t step;
    unsigned to;
    uint16_t angle_step;
    unsigned speeds;  // byte offset in carousel_turn_speeds
};

TEST_F(CarouselTest, TurnsAQuarterWithTheOwnersRoll) {
    // On even roll frames the handler adds 1 to the step, so 10 averages 10.5 and 0xFFF5, which is
    // -11, averages -10.5. Both directions turn at the same speed.
    const turn_case cases[] = {{"forward", 1, 1, 10, 4}, {"backward", -1, 3, 0xFFF5, 0}};
    for (const turn_case &c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        const uint32_t at = landed(3);  // ring position 0
        const int8_t sign = int8_t(u8(at + CAROUSEL_COLUMN_SIGN));
        mox_write8(OWNER + CAROUSEL_OWNER_STEP, uint8_t(c.step));
        uint16_t angle = 0;
        for (unsigned n = 1; n <= 47; n++) {
            SCOPED_TRACE(n);
            // The owner's frame number drives the turn: its parity decides the extra 1. Going
            // forward, the angles after frames 1 to 4 are 10, 21, 31 and 42.
            mox_write8(OWNER + CAROUSEL_OWNER_ROLL_FRAMES, uint8_t(n));
            base_frame(at);
            angle = uint16_t((angle + c.angle_step + ((n & 1) ? 0 : 1)) & 0x7FF);
            EXPECT_EQ(u8(at + OBJ_STATE), 2);
            // The ring position changes in the first frame of the turn, long before the record
            // gets there.
            EXPECT_EQ(u8(at + CAROUSEL_RING), c.to);
            EXPECT_EQ(u16(at + CAROUSEL_ANGLE_STEP), c.angle_step);
            EXPECT_EQ(u16(at + CAROUSEL_ZOOM_STEP), rom16(CAROUSEL_TURN_SPEEDS + c.speeds));
            EXPECT_EQ(u16(at + OBJ_VEL_X), uint16_t(int16_t(rom16(CAROUSEL_TURN_SPEEDS + c.speeds + 2)) * sign));
            EXPECT_EQ(u16(at + CAROUSEL_ANGLE), angle);
            EXPECT_EQ(u16(at + OBJ_ZOOM),
                      uint16_t(position(0, ZOOM) + n * int16_t(rom16(CAROUSEL_TURN_SPEEDS + c.speeds))));
            if (n == 1 || n == 30) {
                const uint16_t depth = u16(at + OBJ_DEPTH_INT), height = u16(at + OBJ_HEIGHT_INT);
                // The same routine turns the angle into the two circle values. Depth shifts by 9
                // and height by 8, so equal values move the record half as far in depth as in
                // height.
                cpu.r[1] = angle;
                ASSERT_TRUE(call(sub_131BC0).returned());
                EXPECT_EQ(depth, uint16_t(0x1070 + (int16_t(cpu.r[0]) >> 9)));
                EXPECT_EQ(height, uint16_t(0x1000 + (int16_t(cpu.r[1]) >> 8)));
                EXPECT_EQ(u16(at + OBJ_PALETTE_ID), base_palette(u16(at + OBJ_ZOOM)));
            }
        }
        // The roll's end: exactly at the new position.
        mox_write8(OWNER + CAROUSEL_OWNER_STEP, 0);
        base_frame(at);
        EXPECT_EQ(u8(at + OBJ_STATE), 1);
        EXPECT_EQ(u16(at + CAROUSEL_ZOOM_STEP), 0);
        EXPECT_EQ(u16(at + CAROUSEL_ANGLE_STEP), 0);
        EXPECT_EQ(u16(at + OBJ_VEL_X), 0);
        EXPECT_EQ(u16(at + OBJ_DEPTH_INT), uint16_t(position(c.to, DEPTH)));
        EXPECT_EQ(u16(at + OBJ_HEIGHT_INT), uint16_t(position(c.to, HEIGHT)));
        EXPECT_EQ(u16(at + OBJ_ZOOM), uint16_t(position(c.to, ZOOM)));
        EXPECT_EQ(u16(at + CAROUSEL_ANGLE), uint16_t(position(c.to, ANGLE)));
        EXPECT_EQ(u16(at + OBJ_X_INT), uint16_t(owner_x(0) + 24 + position(c.to, X_FACTOR) * sign));
        EXPECT_EQ(u16(at + OBJ_PALETTE_ID), base_palette(uint16_t(position(c.to, ZOOM))));
        // The palette changes with zoom on the way, and each change must release the old slot as
        // it takes the new one.
        EXPECT_EQ(references(), 2u);
    }
}

struct leave_case {
    const char *name;
    uint8_t state;  // where the record is when its character is taken
};

TEST_F(CarouselTest, ATakenCharacterFliesAwayAndIsGoneOnThe64thFrame) {
    for (const leave_case &c : {leave_case{"still", 1}, leave_case{"turning", 2}}) {
        SCOPED_TRACE(c.name);
        fresh();
        // The pass before this one marks this character as taken. Left set, it would make the
        // set-up decline the very record the test needs.
        mox_write8(CHARACTER_TAKEN + character(0), 0);
        start_carousel();
        const uint32_t at = mox_read32(OWNER + CAROUSEL_OWNER_RECORDS + 4);  // ring position 0
        mox_write8(at + OBJ_STATE, c.state);
        // Counted before the flight, because other records may share the slot: the base must give
        // back exactly one reference, not empty the slot.
        const uint8_t slot = u8(at + OBJ_PALETTE_SLOT), held = count(slot);
        mox_write8(CHARACTER_TAKEN + u8(at + CAROUSEL_SHOWN), 1);
        const int16_t height = int16_t(u16(at + OBJ_HEIGHT_INT));
        for (unsigned n = 1; n < 64; n++) {
            SCOPED_TRACE(n);
            const uint16_t before = displayed();
            base_frame(at);
            EXPECT_EQ(u8(at + OBJ_STATE), 4);
            // 0xFF is no ring position, so a leaving record cannot be mistaken for the one in
            // front.
            EXPECT_EQ(u8(at + CAROUSEL_RING), 0xFF);
            EXPECT_EQ(u8(at + CAROUSEL_FLIGHT), 64 - n);
            // The drop in reverse: the distance back up to 0x0F80, again at a 64th of it a frame.
            EXPECT_EQ(u16(at + OBJ_VEL_HEIGHT), uint16_t((0x0F80 - height) << 2));
            EXPECT_EQ(displayed(), before + 1);
        }
        const uint16_t before = displayed();
        base_frame(at);
        EXPECT_EQ(u16(at + OBJ_FLAGS), 0);
        EXPECT_EQ(displayed(), before);  // not drawn in its last frame
        EXPECT_EQ(count(slot), held - 1);
        // The leaving record clears the owner's pointer to itself, since its slot can be given to
        // something else from now on. The other three pointers stay.
        EXPECT_EQ(mox_read32(OWNER + CAROUSEL_OWNER_RECORDS + 4), 0u);
        for (unsigned n : {0u, 2u, 3u}) EXPECT_NE(mox_read32(OWNER + CAROUSEL_OWNER_RECORDS + 4 * n), 0u) << n;
    }
}

struct chosen_case {
    const char *name;
    uint8_t players;
    bool slides;
};

TEST_F(CarouselTest, ResultSceneChosenFigureStaysOrSlidesToTheMiddle) {
    for (const chosen_case &c : {chosen_case{"two players", 2, false}, chosen_case{"one player", 1, true}}) {
        SCOPED_TRACE(c.name);
        fresh();
        mox_write16(STAGE_WORD, RESULT_STAGE_WORD);
        mox_write8(RESULT_PLAYER_COUNT, c.players);
        const uint32_t at = landed(3);
        // Frame 447 is the last on which nothing happens; at 448 the record picks state 5, the
        // slide, or state 6, standing still.
        mox_write16(FRAME_COUNTER, 447);
        base_frame(at);
        EXPECT_EQ(u8(at + OBJ_STATE), 1);
        const uint32_t x = mox_read32(at + OBJ_X);
        const int16_t distance = int16_t(0x1028 - u16(at + OBJ_X_INT));
        mox_write16(FRAME_COUNTER, 448);
        base_frame(at);
        EXPECT_EQ(u8(at + OBJ_STATE), c.slides ? 5 : 6);
        for (unsigned n = 1; n <= 70; n++) {
            SCOPED_TRACE(n);
            mox_write16(FRAME_COUNTER, uint16_t(448 + n));
            base_frame(at);
            EXPECT_EQ(u8(at + OBJ_STATE), c.slides && n < 64 ? 5 : 6);
            // The slide makes 63 moves of a 64th of the distance, then frame 64 only changes the
            // state. With a distance of 64 pixels the figure moves 63. Frame 448 itself moves
            // nothing.
            const unsigned moves = c.slides ? std::min(n, 63u) : 0;
            EXPECT_EQ(mox_read32(at + OBJ_X), x + uint32_t(int32_t(moves) * (distance << 10)));
        }
        if (c.slides) {
            EXPECT_EQ(u16(at + OBJ_VEL_X), uint16_t(distance << 2));
        }
    }
}

TEST_F(CarouselTest, ResultSceneRecordsAwayFromTheFrontLeaveFromFrame400) {
    mox_write16(STAGE_WORD, RESULT_STAGE_WORD);
    start_carousel();
    for (uint16_t frame : {399, 400}) {
        mox_write16(FRAME_COUNTER, frame);
        for (unsigned n = 0; n < 4; n++) {
            const uint32_t at = mox_read32(OWNER + CAROUSEL_OWNER_RECORDS + 4 * n);
            // Put straight into the standing state, so that the frame counter alone decides what
            // the base does next.
            mox_write8(at + OBJ_STATE, 1);
            base_frame(at);
            // In the result scene CAROUSEL_SHOWN holds the record index, and index 0 is the one at
            // the front.
            const bool front = u8(at + CAROUSEL_SHOWN) == 0;
            EXPECT_EQ(u8(at + OBJ_STATE), frame == 400 && !front ? 4 : 1) << frame << " " << n;
        }
    }
}

// ---- the objects on the base

TEST_F(CarouselTest, FigureSideAndExtraObjectsFollowTheBaseAndFreeThemselves) {
    mox_write16(STAGE_WORD, RESULT_STAGE_WORD);
    ASSERT_TRUE(set_up(ACTOR_POOL, 1).returned());  // record 2: two side and three extra objects
    const uint32_t at = ACTOR_POOL, f = at + FIGURE;
    // The base is placed by hand and its handler is not run, so what the riding objects show can
    // only come from these fields.
    mox_write16(at + OBJ_X_INT, 0x1080);
    mox_write16(at + OBJ_DEPTH_INT, 0x1088);
    mox_write16(at + OBJ_HEIGHT_INT, 0x0FC0);
    mox_write16(at + OBJ_ZOOM, 0x3000);
    mox_write8(at + CAROUSEL_RING, 2);
    const auto handler = [this](uint32_t object, v60_code code) {
        cpu.r[20] = object;
        const auto run = call(code);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(cpu.r[20], object);
    };
    const int32_t zoom = 0x3000;
    for (bool result : {true, false}) {
        SCOPED_TRACE(result);
        mox_write16(STAGE_WORD, result ? RESULT_STAGE_WORD : 0x0001);
        const uint16_t palette = u16(f + OBJ_PALETTE_ID);
        handler(f, sub_06440C);
        EXPECT_EQ(u8(f + CAROUSEL_RING), 2);
        EXPECT_EQ(u16(f + OBJ_X_INT), 0x1080);
        EXPECT_EQ(u16(f + OBJ_ZOOM), 0x3000);
        EXPECT_EQ(u16(f + OBJ_DEPTH_INT), 0x1089);
        // Offsets are scaled by zoom, with 0x4000 as full size. At 0x3000, 16 becomes 12, so the
        // figure stands at 0x0FC0 + 1 - 12 = 0x0FB5.
        EXPECT_EQ(u16(f + OBJ_HEIGHT_INT), 0x0FC0 + 1 - ((16 * zoom) >> 14));
        // In the result scene the figure keeps its palette whatever the zoom; in the title
        // selection it takes the one for its character and zoom step.
        EXPECT_EQ(u16(f + OBJ_PALETTE_ID), result ? palette : character_palette(2, 0x3000));
        EXPECT_NE(u16(f + OBJ_FLAGS) & 0x0400, 0);  // registered
    }
    for (unsigned s = 0; s < 2; s++) {
        const uint32_t o = SIDE + OBJECT_SLOT_SIZE * s;
        handler(o, sub_064483);
        // The shift rounds down, so the unequal offsets end up equal: 35 gives 26.25, which
        // becomes 26, and -34 gives -25.5, which becomes -26.
        EXPECT_EQ(u16(o + OBJ_X_INT), 0x1080 + ((s ? -34 : 35) * zoom >> 14)) << s;
        EXPECT_EQ(u16(o + OBJ_DEPTH_INT), 0x1088);
        EXPECT_EQ(u16(o + OBJ_HEIGHT_INT), 0x0FC0 - ((127 * zoom) >> 14));
        EXPECT_EQ(u8(o + OBJ_PALETTE_SLOT), u8(at + OBJ_PALETTE_SLOT));
    }
    for (unsigned s = 2; s < 5; s++) {
        const uint32_t o = SIDE + OBJECT_SLOT_SIZE * s;
        handler(o, sub_0644EF);
        EXPECT_EQ(u16(o + OBJ_X_INT), uint16_t(0x1080 + ((int16_t(u16(o + OBJ_VEL_X)) * zoom) >> 14))) << s;
        EXPECT_EQ(u16(o + OBJ_DEPTH_INT), 0x1089);
        EXPECT_EQ(u16(o + OBJ_HEIGHT_INT), 0x0FC0 - ((16 * zoom) >> 14));
        EXPECT_EQ(u16(o + OBJ_ZOOM), 0x3000);
    }
    // The base gone: each frees itself, the figure and the extra objects
    // with their palette slots, the side objects without (the base's).
    mox_write16(at + OBJ_FLAGS, 0);
    const unsigned held = references();
    handler(f, sub_06440C);
    EXPECT_EQ(u16(f + OBJ_FLAGS), 0);
    EXPECT_EQ(references(), held - 1);
    for (unsigned s = 0; s < 5; s++) {
        const uint32_t o = SIDE + OBJECT_SLOT_SIZE * s;
        handler(o, s < 2 ? sub_064483 : sub_0644EF);
        EXPECT_EQ(u16(o + OBJ_FLAGS), 0) << s;
    }
    // Four in all: the figure's and one for each of the three extra objects. The side objects give
    // none back.
    EXPECT_EQ(references(), held - 4);
}

// ---- a whole title selection under the executor

TEST_F(CarouselTest, PaletteReferencesBalanceOverAWholeSelection) {
    start_carousel();
    EXPECT_EQ(references(), 8u);
    const auto frame = [this] { ASSERT_TRUE(call(sub_132936).returned()); };
    // 64 frames of drop and one for the landing, after which every record stands in state 1.
    for (unsigned n = 0; n < 65; n++) frame();
    for (unsigned n = 0; n < 4; n++) EXPECT_EQ(u8(mox_read32(OWNER + CAROUSEL_OWNER_RECORDS + 4 * n) + OBJ_STATE), 1);
    // A forward roll of 48 frames.
    mox_write8(OWNER + CAROUSEL_OWNER_STEP, 1);
    // 47 turning frames with the step set, then one with the step at 0 that puts the records at
    // their new positions. The sum must hold in each frame, not just at the end.
    for (unsigned n = 1; n < 48; n++) {
        mox_write8(OWNER + CAROUSEL_OWNER_ROLL_FRAMES, uint8_t(n));
        frame();
        EXPECT_EQ(references(), 8u);
    }
    mox_write8(OWNER + CAROUSEL_OWNER_STEP, 0);
    frame();
    // The confirm: the record in front chosen, the others leave.
    uint32_t chosen = 0;
    for (unsigned n = 0; n < 4; n++) {
        const uint32_t at = mox_read32(OWNER + CAROUSEL_OWNER_RECORDS + 4 * n);
        // After a forward roll the record in front is the one that started at position 3, so it
        // has to be looked up by its ring position.
        const bool front = u8(at + CAROUSEL_RING) == 0;
        mox_write8(at + OBJ_STATE, front ? 5 : 3);
        if (front) chosen = at;
    }
    ASSERT_NE(chosen, 0u);
    // Two frames more than the 64 a leaving record needs to fly off and be removed.
    for (unsigned n = 0; n < 66; n++) frame();
    for (unsigned n = 0; n < 4; n++) {
        const uint32_t at = mox_read32(OWNER + CAROUSEL_OWNER_RECORDS + 4 * n);
        EXPECT_TRUE(at == 0 || at == chosen) << n;
    }
    EXPECT_EQ(references(), 2u);
    EXPECT_EQ(count(u8(chosen + OBJ_PALETTE_SLOT)), 1);
    EXPECT_EQ(count(u8(chosen + FIGURE + OBJ_PALETTE_SLOT)), 1);
    unsigned sides = 0;
    for (unsigned s = 0; s < 8; s++) {
        // The eight slots are the side objects of all four records. Those still in use must be the
        // ones whose owner is the chosen base; the rest freed themselves once their base was gone.
        const uint32_t o = SIDE + OBJECT_SLOT_SIZE * s;
        EXPECT_EQ(u16(o) != 0, mox_read32(o + OBJ_OWNER) == chosen) << s;
        sides += u16(o) != 0;
    }
    EXPECT_EQ(sides, 2u);
    for (unsigned n = 0; n < 4; n++) {
        const uint32_t at = ACTOR_POOL + ACTOR_RECORD_SIZE * n;
        // A figure is freed by its own handler and not by the base's, so each record's second slot
        // is checked too.
        EXPECT_EQ(u16(at + FIGURE) != 0, at == chosen) << n;
    }
}

}  // namespace
