// The vitality gauge (object and bar), the lives icons and the player
// vitality cells, read back from the text layer.
#include <gtest/gtest.h>

#include <vector>

#include "game/objects/tests/contact_fixture.h"
#include "game/objects/tests/gauge_model.h"
#include "runtime/kit.h"

// Draws gauges and player cells with the guest routines and checks the cells they leave in the
// text layer. sub_133FD1 takes a record in r20, creates a gauge object for it and draws the bar,
// which sub_134037 also draws on its own; sub_13419A is the gauge object's handler. The bar is
// compared with gauge_model, which computes the same 26 columns on the host. sub_134210 and
// sub_134254 take the player record in r21 and write through its text area pointer, so that
// pointer must be set first.
V60_EXTERN(sub_133FD1);
V60_EXTERN(sub_134037);
V60_EXTERN(sub_13419A);
V60_EXTERN(sub_134210);
V60_EXTERN(sub_134254);

namespace {

using namespace contact_test;
using guest_test::registers;

// Slot 128 is the first of the small pool, so with that pool empty the new gauge lands there.
constexpr uint32_t RECORD = slot(40), GAUGE = slot(128), PLAYER = slot(0);
// This is the second player record, 256 bytes in, so a routine must follow r21 to find the values
// set here.
constexpr uint32_t PLAYER_RECORD = PLAYER_RECORDS + 256;
constexpr uint32_t TEXT_AREA = 0x31F0C4;

class GaugeTest : public ContactTest {
  protected:
    static unsigned u8(uint32_t a) { return mox_read8(a); }
    static unsigned u16(uint32_t a) { return mox_read16(a); }
    // A record with a gauge bar of maximum max at vitality.
    static void record(uint16_t max, uint16_t vitality, uint8_t kind = 3) {
        mox_write16(RECORD, 0x8000);
        mox_write16(RECORD + OBJ_VITALITY, vitality);
        mox_write16(RECORD + ACTOR_MAX_VITALITY, max);
        // The kind picks a 4-byte entry of GAUGE_SPRITES, sprite then palette: kind 5 reads bytes
        // 20 and 22.
        mox_write8(RECORD + ACTOR_GAUGE_KIND, kind);
        mox_write8(RECORD + OBJ_HIT_FLAGS, 0xC0);
    }
    // The 26 columns of the bar: upper and lower cells.
    static std::vector<std::pair<unsigned, unsigned>> bar() {
        std::vector<std::pair<unsigned, unsigned>> columns;
        // A text row is 128 bytes, so the lower cell lies 128 bytes after the upper one.
        for (uint32_t c = 0; c < 26; c++) columns.push_back({u16(GAUGE_BAR + 2 * c), u16(GAUGE_BAR + 128 + 2 * c)});
        return columns;
    }
};

std::vector<std::pair<unsigned, unsigned>> bar_of(unsigned length) {
    // The model takes the cells of partly filled columns from the same guest tables as the
    // routine, so a comparison checks the choice of entry, not the table contents; the spelled-out
    // columns below pin some of those.
    return gauge_model::bar(length, [](uint32_t a) { return unsigned(mox_read16(a)); });
}

TEST_F(GaugeTest, TheBarForEachLength) {
    // With a maximum of 192 the length is the vitality.
    for (unsigned length : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 23u, 100u, 183u, 184u, 185u, 191u, 192u}) {
        SCOPED_TRACE(length);
        // 0xC000 / 192 is exactly 256, so the product's high byte is the vitality and nothing is
        // rounded up.
        record(192, uint16_t(length));
        fill_canaries();
        cpu.r[20] = RECORD;
        EXPECT_TRUE(call(sub_134037).returned());
        const auto expected = bar_of(length);
        ASSERT_EQ(expected.size(), 26u);
        EXPECT_EQ(bar(), expected);
        EXPECT_EQ(changed_registers(), (registers{1, 3, 10, 11}));
    }
    // Some columns spelled out: L 0, 7, 9, 184 and 192.
    record(192, 0);
    cpu.r[20] = RECORD;
    EXPECT_TRUE(call(sub_134037).returned());
    EXPECT_EQ(bar()[1], (std::pair<unsigned, unsigned>{0x2100, 0x2180}));
    EXPECT_EQ(bar()[2], (std::pair<unsigned, unsigned>{0x1F3F, 0x1F40}));
    record(192, 7);
    // r20 is not loaded again: the register check above shows that the routine leaves it alone.
    EXPECT_TRUE(call(sub_134037).returned());
    EXPECT_EQ(bar()[2], (std::pair<unsigned, unsigned>{0x1F3D, 0x1F3E}));
    record(192, 9);
    EXPECT_TRUE(call(sub_134037).returned());
    EXPECT_EQ(bar()[1], (std::pair<unsigned, unsigned>{0x1F19, 0x1F1A}));
    // 9 fills column 1 with 8 and leaves 1 for column 2, entry 1 of the middle table.
    EXPECT_EQ(bar()[2], (std::pair<unsigned, unsigned>{0x2201, 0x2281}));
    record(192, 184);
    EXPECT_TRUE(call(sub_134037).returned());
    // 184 is 8 in column 1 and 8 in each of columns 2 to 23. Column 23 still comes from the middle
    // table, as the last table is used only from 185 on.
    EXPECT_EQ(bar()[23], (std::pair<unsigned, unsigned>{0x2208, 0x2288}));
    EXPECT_EQ(bar()[24], (std::pair<unsigned, unsigned>{0x1F57, 0x1F58}));
    record(192, 192);
    EXPECT_TRUE(call(sub_134037).returned());
    EXPECT_EQ(bar()[23], (std::pair<unsigned, unsigned>{0x1F2B, 0x1F2C}));
    // At 192 the last 8 fall in column 24, entry 8 of the last table.
    EXPECT_EQ(bar()[24], (std::pair<unsigned, unsigned>{0x2308, 0x2388}));
}

TEST_F(GaugeTest, TheLengthAndItsOddCases) {
    struct row {
        uint16_t max, vitality;
        unsigned length;
    };
    // The length is the product's high byte plus its bit 7, and q drops its fraction. For {300,
    // 299}, q is 163 and p is 48737, or 0xBE61: 0xBE is 190 and bit 7 is clear.
    const row cases[] = {
        {100, 50, 96},   // q 491, p 0x5FE6: 0x5F and bit 7
        {100, 100, 192}, // p 0xBFCC
        {300, 1, 1},     // q 163, p 0xA3: bit 7 only
        {300, 299, 190},
        {0, 1, 192},     // a maximum of 0 leaves q at 0xC000
        {0, 0, 0},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << c.max << " " << c.vitality);
        record(c.max, c.vitality);
        cpu.r[20] = RECORD;
        EXPECT_TRUE(call(sub_134037).returned());
        EXPECT_EQ(bar(), bar_of(c.length));
    }
    // A vitality above the maximum reads past gauge_last_cells: entry 16
    // lies in gauge_sprites.
    record(192, 200);
    cpu.r[20] = RECORD;
    EXPECT_TRUE(call(sub_134037).returned());
    // 200 less the 8 of column 1 and the 176 of the next 22 columns leaves 16, which is used as
    // the table index unchecked. The address check below keeps this expectation tied to how the
    // two tables lie in the ROM.
    EXPECT_EQ(bar()[24], (std::pair<unsigned, unsigned>{u16(GAUGE_LAST_CELLS + 4 * 16 + 2), u16(GAUGE_LAST_CELLS + 4 * 16)}));
    EXPECT_EQ(GAUGE_LAST_CELLS + 4 * 16, GAUGE_SPRITES + 4 * 7);
}

TEST_F(GaugeTest, TheBarIsWrittenCapsFirstAndThenLeftToRight) {
    record(192, 9);
    cpu.r[20] = RECORD;
    EXPECT_TRUE(call(sub_134037).returned());
    const auto &log = bus_accesses();
    // 26 columns of two cells, with no other access in the log.
    ASSERT_EQ(log.size(), 52u);
    // The right cap is column 25, at byte 50 and, a row lower, 178. Columns 0 to 24 follow, each
    // upper cell before its lower one.
    EXPECT_EQ(log[0], (mox_bus_access{'w', 16, GAUGE_BAR + 50, 0x1F41}));
    EXPECT_EQ(log[1], (mox_bus_access{'w', 16, GAUGE_BAR + 178, 0x1F42}));
    EXPECT_EQ(log[2], (mox_bus_access{'w', 16, GAUGE_BAR, 0x1F17}));
    EXPECT_EQ(log[3], (mox_bus_access{'w', 16, GAUGE_BAR + 128, 0x1F18}));
    for (unsigned k = 2; k < 52; k += 2) {
        EXPECT_EQ(log[k].address, GAUGE_BAR + k - 2) << k;
        EXPECT_EQ(log[k + 1].address, GAUGE_BAR + 128 + k - 2) << k;
    }
}

TEST_F(GaugeTest, TheGaugeObjectAndItsBar) {
    record(192, 17, 5);
    fill_canaries();
    cpu.r[20] = RECORD;
    EXPECT_TRUE(call(sub_133FD1).returned());
    EXPECT_EQ(cpu.r[20], RECORD);
    EXPECT_EQ(u16(GAUGE), 0x8000u);
    EXPECT_EQ(mox_read32(GAUGE + OBJ_HANDLER), GAUGE_HANDLER);
    EXPECT_EQ(mox_read32(RECORD + ACTOR_GAUGE), GAUGE);
    EXPECT_EQ(u16(GAUGE + OBJ_SPRITE_ID), u16(GAUGE_SPRITES + 4 * 5));
    EXPECT_EQ(mox_read32(GAUGE + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16u * u16(GAUGE_SPRITES + 4 * 5));
    EXPECT_EQ(u16(GAUGE + OBJ_PALETTE_ID), u16(GAUGE_SPRITES + 4 * 5 + 2));
    EXPECT_NE(u8(GAUGE + OBJ_PALETTE_SLOT), 0u);
    EXPECT_EQ(bar(), bar_of(17));
    // Its handler registers it screen-fixed: x 47, y 211.
    cpu.r[20] = GAUGE;
    EXPECT_TRUE(call(sub_13419A).returned());
    // The record was given no position, so these coordinates come from the handler itself.
    EXPECT_EQ(int16_t(u16(GAUGE + OBJ_SCREEN_X)), 47);
    EXPECT_EQ(int16_t(u16(GAUGE + OBJ_SCREEN_Y)), 211);
    EXPECT_EQ(u16(GAUGE) & 0x0400, 0x0400u);
}

TEST_F(GaugeTest, AFullSmallPoolStillGetsTheBar) {
    for (unsigned n = 128; n <= 254; n++) mox_write16(slot(n), 0x0001);
    record(192, 40);
    // With no free slot the link must keep this marker: the gauge object is skipped, but the bar
    // is still drawn.
    mox_write32(RECORD + ACTOR_GAUGE, 0x12345678);
    cpu.r[20] = RECORD;
    EXPECT_TRUE(call(sub_133FD1).returned());
    EXPECT_EQ(cpu.r[20], RECORD);
    EXPECT_EQ(mox_read32(RECORD + ACTOR_GAUGE), 0x12345678u);
    EXPECT_EQ(bar(), bar_of(40));
}

// ---- the player's cells

class PlayerCellsTest : public GaugeTest {
  protected:
    void SetUp() override {
        GaugeTest::SetUp();
        mox_write32(PLAYER_RECORD + PLAYER_TEXT_AREA, TEXT_AREA);
        mox_write8(PLAYER_RECORD + PLAYER_CHARACTER, 2);
    }
};

TEST_F(PlayerCellsTest, LivesIcons) {
    // One halfword per character, so character 2 reads byte 4.
    const unsigned icon = u16(LIVES_ICON_TILES + 2 * 2);
    for (uint8_t lives : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(int(lives));
        for (uint32_t k = 0; k < 6; k++) mox_write16(TEXT_AREA + 386 + 2 * k, 0x5555);
        mox_write8(PLAYER_RECORD + PLAYER_LIVES, lives);
        fill_canaries();
        cpu.r[21] = PLAYER_RECORD;
        EXPECT_TRUE(call(sub_134210).returned());
        for (uint32_t k = 0; k < 6; k++) {
            // One icon fewer than the lives is drawn. The first three cells are blanked where no
            // icon goes, and cells beyond them are written only for an icon: 5 lives fill cells 0
            // to 3 and leave 4 and 5 alone.
            const unsigned expected = k + 1 < lives ? icon : k < 3 ? 0 : 0x5555;
            EXPECT_EQ(u16(TEXT_AREA + 386 + 2 * k), expected) << k;
        }
        EXPECT_EQ(changed_registers(), lives > 1 ? (registers{1, 10, 11}) : (registers{1, 11}));
    }
    // Nothing in attract play.
    mox_write8(GAME_FLAGS, 1);
    // Three lives would draw two icons, so an untouched row is due to the flag.
    mox_write8(PLAYER_RECORD + PLAYER_LIVES, 3);
    fill_canaries();
    cpu.r[21] = PLAYER_RECORD;
    EXPECT_TRUE(call(sub_134210).returned());
    for (const mox_bus_access &a : bus_accesses()) EXPECT_EQ(a.kind, 'r');  // the test of the game_flags word
    EXPECT_TRUE(changed_registers().empty());
}

TEST_F(PlayerCellsTest, VitalityLevels) {
    struct row {
        uint8_t energy, credits;
        uint16_t continues;
        uint8_t vitality;
        unsigned level;
    };
    // The level is the vitality divided by a step, rounded up and at most 4, the step being a
    // quarter of the energy without its fraction. Energy 64 gives 16, so 16 is level 1 and 17
    // level 2; two credits make it 72 and the step 18, so 18 is still level 1. Energy 3 gives a
    // step of 0, where vitality 5 ends at level 4 and 0 stays at 0.
    const row cases[] = {
        {64, 1, 0, 0, 0},  {64, 1, 0, 1, 1},  {64, 1, 0, 16, 1}, {64, 1, 0, 17, 2}, {64, 1, 0, 48, 3},
        {64, 1, 0, 64, 4}, {64, 1, 0, 65, 4}, {64, 1, 0, 255, 4},
        {64, 2, 0, 18, 1}, {64, 2, 0, 19, 2}, {64, 2, 1, 17, 2},  // 8 more energy only without continues
        {4, 1, 0, 3, 3},   {3, 1, 0, 5, 4},   {3, 1, 0, 0, 0},    // a step of 0
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.energy) << " " << int(c.credits) << " " << int(c.vitality));
        mox_write8(SETTING_PLAYER_ENERGY, c.energy);
        mox_write8(SETTING_CREDITS_TO_START, c.credits);
        mox_write16(PLAYER_RECORD + PLAYER_CONTINUES, c.continues);
        mox_write8(PLAYER + OBJ_VITALITY, c.vitality);
        fill_canaries();
        cpu.r[20] = PLAYER;
        cpu.r[21] = PLAYER_RECORD;
        EXPECT_TRUE(call(sub_134254).returned());
        // Each level has 20 bytes, five upper cells and then five lower ones: level 3 starts at
        // byte 60 and its lower cells at 70.
        const uint32_t row_cells = VITALITY_BAR_CELLS + 20 * c.level;
        for (uint32_t k = 0; k < 5; k++) {
            EXPECT_EQ(u16(TEXT_AREA + 136 + 2 * k), u16(row_cells + 2 * k)) << k;
            EXPECT_EQ(u16(TEXT_AREA + 136 + 128 + 2 * k), u16(row_cells + 10 + 2 * k)) << k;
        }
        EXPECT_EQ(cpu.r[18], TEXT_AREA);
        EXPECT_EQ(cpu.r[10], row_cells + 10);
        for (unsigned r : changed_registers()) EXPECT_TRUE(r == 1 || (r >= 3 && r <= 5) || r == 10 || r == 11 || r == 18) << r;
    }
    // With this flag set the routine must return before it changes a register.
    mox_write8(GAME_FLAGS, 1);
    fill_canaries();
    cpu.r[20] = PLAYER;
    cpu.r[21] = PLAYER_RECORD;
    EXPECT_TRUE(call(sub_134254).returned());
    EXPECT_TRUE(changed_registers().empty());
}

}  // namespace
