// The player object's set-up: the first half's fields from the character's
// player_setup_table row, and the second half's entry index, entry request
// and entry position by the entry kind, the frame, the stage and the cabinet.
#include <gtest/gtest.h>

#include "game/flow/tests/flow_fixture.h"
#include "runtime/kit.h"

// Runs the two halves of a player object's set-up on guest memory and compares the fields they
// leave with values worked out from the program image. The fixture's time hook is wrapped by
// note_placement, which records the object's x and depth as it reaches a placement routine,
// because the placement changes them afterwards. The first half hands a value to the second in r7,
// so the second half's tests load r7 themselves. Cases that loop call SetUp again, which resets
// the recorded placement before the next call.
V60_EXTERN(sub_06496C);
V60_EXTERN(sub_064A4B);

namespace {

using namespace flow_test;
using guest_test::call_result;
using guest_test::registers;

// Reads the image directly and not through mox_read8, so the expected values do not depend on the
// guest memory the routines write to.
uint8_t rom8(uint32_t a) { return guest_test::program_image()[a]; }
// Low byte first: the bytes 0x34, 0x12 give 0x1234.
uint16_t rom16(uint32_t a) { return uint16_t(rom8(a) | rom8(a + 1) << 8); }
// The upper half is widened to uint32_t before the shift; as a promoted int, a value from 0x8000
// up would be shifted into the sign bit.
uint32_t rom32(uint32_t a) { return rom16(a) | uint32_t(rom16(a + 2)) << 16; }

// Index 2 in the object table; the tests pair it with record(2), the player record of the same
// index.
constexpr uint32_t PLAYER = PLAYER_OBJECTS + 2 * ACTOR_RECORD_SIZE;  // player 3: slot number 4

// x and depth of the object when the placement (sub_13462A or sub_134648) starts,
// before it moves the object onto walkable ground.
int placed_x = -1, placed_depth = -1;
// 0 means that no placement routine has been reached. It also works as a latch: once set, later
// hook calls leave the recorded x and depth alone.
uint32_t placed_at = 0;
void (*fixture_hook)(uint64_t) = nullptr;
void note_placement(uint64_t clock) {
    const uint32_t pc = mox_board.message_pc;
    if ((pc == 0x13462A || pc == 0x134648) && placed_at == 0) {
        placed_at = pc;
        placed_x = mox_read16(PLAYER + OBJ_X_INT);
        placed_depth = mox_read16(PLAYER + OBJ_DEPTH_INT);
    }
    // The hook that was installed before still has to run, since this one takes its place in
    // mox_board.
    fixture_hook(clock);
}

class PlayerSetupTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        boot_records();
        // FlowTest::SetUp must have put its own hook back by now. Tests call SetUp several times,
        // and saving note_placement here would make it call itself without end.
        fixture_hook = mox_board.hooks.hook_time_passes;
        mox_board.hooks.hook_time_passes = note_placement;
        // Cleared after the boot, so that neither the boot nor an earlier case counts as a
        // placement.
        placed_at = 0;
        placed_x = placed_depth = -1;
        mox_write8(STAGE_NUMBER, 3);
        mox_write8(PLAYER + OBJ_SLOT_NUMBER, 4);
        mox_write16(CAMERA_X, 0x0500);
        mox_write16(CAMERA_Y, 0x0100);
    }
};

// Two characters show that the row address is scaled by the character, and steps 40 and 41 lie on
// either side of the limit at which the byte at +128 changes from 8 to 12.
TEST_F(PlayerSetupTest, TheFirstHalfTakesTheCharactersRow) {
    for (const uint8_t character : {uint8_t(0), uint8_t(3)}) {
        for (const uint8_t step : {uint8_t(40), uint8_t(41)}) {
            SCOPED_TRACE(testing::Message() << unsigned(character) << " " << unsigned(step));
            SetUp();
            const uint32_t row = PLAYER_SETUP_TABLE + PLAYER_SETUP_SIZE * character;
            mox_write8(record(2) + PR_CHARACTER, character);
            mox_write8(SEQUENCE_STEP, step);
            // Old flag bits that must vanish: OR-ing 0x8400 into them would leave 0x8523, not the
            // expected 0x8400.
            mox_write16(PLAYER + OBJ_FLAGS, 0x0123);
            fill_canaries();
            cpu.r[20] = PLAYER;
            cpu.r[21] = record(2);
            const call_result run = call(sub_06496C);
            EXPECT_TRUE(run.returned());
            EXPECT_EQ(changed_registers(), (registers{0, 7}));
            // r7 carries the row's word at +6 out of the first half; the second half stores r7 as
            // the palette id of part 2.
            EXPECT_EQ(cpu.r[7], rom16(row + 6));
            EXPECT_EQ(mox_read16(PLAYER + OBJ_FLAGS), 0x8400u);
            EXPECT_EQ(mox_read32(PLAYER + OBJ_OWNER), record(2));
            EXPECT_EQ(mox_read32(PLAYER + OBJ_HANDLER), rom32(row));
            EXPECT_EQ(mox_read16(PLAYER + OBJ_PALETTE_ID), rom16(row + 4));
            EXPECT_EQ(mox_read8(record(2) + PR_SETUP_BYTE), rom8(row + 8));
            EXPECT_EQ(mox_read8(PLAYER + 96), 0x08u);
            EXPECT_EQ(mox_read8(PLAYER + 97), 0xF8u);
            EXPECT_EQ(mox_read8(PLAYER + 128), step < 41 ? 8u : 12u);
            EXPECT_EQ(mox_read8(PLAYER + OBJ_FRAME_TIMER), 1u);
        }
    }
}

TEST_F(PlayerSetupTest, TheEntryKindGivesTheRequestAndThePosition) {
    struct entry_case {
        int8_t kind;
        uint16_t frame;
        uint8_t stage, game_flags, cabinet;
        // Expected entry index. On frame 0 the kind is the index; on the other frames tested it is
        // held to 0 or 1, so kind 3 on frame 7 gives 1 and kind -2 on frame 9 gives 0.
        int index;
        int walk_in;  // pixels left of the table position
    };
    const entry_case cases[] = {
        {0, 0, 3, 0, 0, 0, 0},     {1, 0, 3, 0, 0, 1, 0},      {0, 7, 3, 0, 0, 0, 0},     {1, 7, 3, 0, 0, 1, 0},
        {3, 0, 3, 0, 0, 3, 0},     {3, 7, 3, 0, 0, 1, 0},      {2, 0, 3, 0, 1, 2, 0},     {2, 9, 3, 0, 1, 1, 0},
        {-1, 0, 3, 0, 0, -1, 200}, {-1, 0, 1, 0, 0, -1, 304},  {-1, 7, 3, 0, 0, 0, 0},    {-2, 9, 1, 0, 0, 0, 0},
        {0, 0, 3, 1, 0, 0, 0},     {-1, 0, 3, 1, 1, -1, 200},  {1, 4, 3, 0, 2, 1, 0},
    };
    for (const entry_case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.frame << " " << unsigned(c.stage) << " "
                                        << unsigned(c.game_flags) << " " << unsigned(c.cabinet));
        SetUp();
        mox_write8(PLAYER_ENTRY_KIND, uint8_t(c.kind));
        mox_write16(FRAME_COUNTER, c.frame);
        mox_write8(STAGE_NUMBER, c.stage);
        mox_write8(GAME_FLAGS, c.game_flags);
        mox_write8(SETTING_CABINET_TYPE, c.cabinet);
        mox_write16(PLAYER + OBJ_FLAGS, 0x8400);
        mox_write16(PLAYER + OBJ_PALETTE_ID, 0x0153);
        // A marker: the home x may change only in the walk-in cases, those with index -1.
        mox_write16(PLAYER + OBJ_HOME_X, 0x7777);
        mox_write32(PLAYER + OBJ_OWNER, record(2));
        cpu.r[20] = PLAYER;
        cpu.r[21] = record(2);
        cpu.r[7] = 0x016D;
        const call_result run = call(sub_064A4B);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(cpu.r[20], PLAYER);
        EXPECT_EQ(mox_read16(PLAYER + OBJ_PART2_PALETTE_ID), 0x016Du);
        // Index -1 reads the byte just before the table, as the sum wraps to one address lower.
        EXPECT_EQ(mox_read8(PLAYER + OBJ_ACTION_REQUEST), rom8(ENTRY_ACTION_TABLE + c.index));
        // Bit 0 of the game flags selects table 2 whatever the cabinet; a walk-in uses the
        // positions of index 0.
        const uint32_t t = c.game_flags & 1 ? 2 : c.cabinet, k = c.index < 0 ? 0 : c.index;
        // A table holds t + 2 positions of 4 bytes for each index, and + 2 picks this player's.
        // With t = 1 and k = 2 the offset is 4 * (2 * 3 + 2) = 32.
        const uint32_t entry = rom32(ENTRY_POSITION_TABLES + 4 * t) + 4 * (k * (t + 2) + 2);
        // Table positions are relative to the camera, which SetUp puts at x 0x0500 and y 0x0100.
        const int x = rom16(entry) + 0x0500;
        EXPECT_EQ(placed_at, c.index >= 2 ? 0x134648u : 0x13462Au);
        // A walk-in starts left of its table position, 200 pixels on stage 3 and 304 on stage 1,
        // and keeps the table position as its home x.
        EXPECT_EQ(placed_x, x - c.walk_in);
        EXPECT_EQ(mox_read16(PLAYER + OBJ_HOME_X), c.index < 0 ? x : 0x7777);
        if (c.index >= 2) {
            EXPECT_EQ(placed_depth, rom16(entry + 2) + 0x0100);
        }
    }
}

// Flags bit 5: the object keeps its place and action; only the palettes.
TEST_F(PlayerSetupTest, FlagsBit5KeepsThePlaceAndTheAction) {
    // 0x8420 is the usual 0x8400 with bit 5 added.
    mox_write16(PLAYER + OBJ_FLAGS, 0x8420);
    mox_write16(PLAYER + OBJ_PALETTE_ID, 0x0153);
    mox_write8(PLAYER + OBJ_ACTION_REQUEST, 0x5A);
    mox_write16(PLAYER + OBJ_X_INT, 0x0321);
    // A value to be overwritten: the palette slot must change even though place and action stay.
    mox_write8(PLAYER + OBJ_PALETTE_SLOT, 0xEE);
    cpu.r[20] = PLAYER;
    cpu.r[21] = record(2);
    cpu.r[7] = 0x016D;
    const call_result run = call(sub_064A4B);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(placed_at, 0u);
    EXPECT_EQ(mox_read8(PLAYER + OBJ_ACTION_REQUEST), 0x5Au);
    EXPECT_EQ(mox_read16(PLAYER + OBJ_X_INT), 0x0321u);
    EXPECT_EQ(mox_read16(PLAYER + OBJ_PART2_PALETTE_ID), 0x016Du);
    EXPECT_NE(mox_read8(PLAYER + OBJ_PALETTE_SLOT), 0xEEu);
}

}  // namespace
