// The fixed decoration groups: the row of eight from the table 0x070680
// (made last entry first, ended by spot_bits bit 0 alone, never stepped or
// moved) and the six-piece group that the stage-23 set-up makes through
// the long table 0x070CE0 (the tail's instructions, the depths, held during
// a screen-wide attack).
#include "game/stage/tests/sets_fixture.h"

#include "game/scenes/stage_setup.h"

// Runs the guest routines that make the fixed decorations and checks the object records they leave
// against the tables in the program image. A test first chooses which records are free, calls a
// spawner, and reads the records from 128 up; these hold the table entries in reverse, since the
// spawners start at the last one. Other tests then run whole frames with the spot bits, camera or
// attack owner changed and compare the same records again. Palette reference counts are checked
// beside them, as each piece holds its own reference.
V60_EXTERN(sub_103988);  // the stage set-up
V60_EXTERN(sub_070000);
V60_EXTERN(sub_070982);
V60_EXTERN(sub_0709FD);
V60_EXTERN(sub_070BA6);
V60_EXTERN(sub_070BB8);

namespace {

using namespace sets_test;

using DecorationGroupsTest = SetsTest;

// Checks one record against a row entry of six bytes: a little-endian 32-bit script address, then
// a 16-bit x. Entry 7 starts 42 bytes into the table. The saved x is compared and not the live
// one, because the animation step adds its displacement to the live x.
void expect_row_decoration(uint32_t o, unsigned entry) {
    const uint8_t *rom = guest_test::program_image();
    const uint32_t e = DECOR_ROW_TABLE + 6 * entry;
    const uint32_t anim = rom[e] | rom[e + 1] << 8 | rom[e + 2] << 16 | uint32_t(rom[e + 3]) << 24;
    const uint16_t x = uint16_t(rom[e + 4] | rom[e + 5] << 8);
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS) & 0x8000, 0x8000u);
    EXPECT_EQ(mox_read32(o + OBJ_HANDLER), DECOR_ROW_HANDLER);
    EXPECT_EQ(mox_read32(o + OBJ_ANIM), anim);
    EXPECT_EQ(mox_read16(o + OBJ_SAVED_X), x);
    EXPECT_EQ(mox_read16(o + OBJ_SAVED_DEPTH), DECOR_ROW_DEPTH);
    EXPECT_EQ(mox_read16(o + OBJ_SAVED_HEIGHT), DECOR_ROW_HEIGHT);
    EXPECT_EQ(mox_read8(o + DECOR_ROW_SPOT_BIT), 0u);
    EXPECT_EQ(mox_read16(o + OBJ_PALETTE_ID), DECOR_ROW_PALETTE);
    // The step loaded frame 1 of the script (two frames).
    EXPECT_EQ(mox_read8(o + OBJ_FRAME_INDEX), 1u);
    EXPECT_EQ(mox_read16(o + OBJ_SPRITE_ID), uint16_t(rom[anim + 12] | rom[anim + 13] << 8));
}

TEST_F(DecorationGroupsTest, TheRowWithThreeFreeRecordsMakesEntriesSevenSixAndFive) {
    // The fourth allocation fails here, and the gaps between the free slots show that the search
    // passes over used records on its way up.
    fill_small_pool({128, 140, 200});
    fill_canaries();
    EXPECT_TRUE(call(sub_070000).returned());
    const unsigned slots[3] = {128, 140, 200};
    for (unsigned k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        expect_row_decoration(record(slots[k]), 7 - k);
    }
    EXPECT_EQ(cpu.r[18], 5u);  // counted down to 5 at the failed allocation
    EXPECT_EQ(references(DECOR_ROW_PALETTE), 3u);
    EXPECT_TRUE(statistics_untouched());
}

TEST_F(DecorationGroupsTest, TheRowStaysForOtherSpotBitsNeverStepsOrMovesAndEndsAllEightOnBitZero) {
    fill_canaries();
    const uint32_t r20 = cpu.r[20];
    EXPECT_TRUE(call(sub_070000).returned());
    EXPECT_EQ(cpu.r[20], r20);
    ASSERT_EQ(active_objects().size(), 8u);
    for (unsigned k = 0; k < 8; k++) expect_row_decoration(record(128 + k), 7 - k);
    // A position that followed the camera or the shake of 3 would fail the x comparison below.
    camera(4800);
    mox_write16(SHAKE_OFFSET, 3);
    // Bits 1, 6 and 7 are set one at a time with bit 0 clear, so a handler that tested the whole
    // word for non-zero would end the row here.
    for (const unsigned bit : {1u, 6u, 7u}) {
        mox_write32(SPOT_BITS, 1u << bit);
        for (unsigned f = 0; f < 12; f++) frame();
        EXPECT_EQ(active_objects().size(), 8u) << bit;
    }
    // After 3 x 12 = 36 frames the displacement must be neither added again nor lost to a restore
    // from the saved x.
    for (unsigned k = 0; k < 8; k++) {
        const uint32_t o = record(128 + k);
        EXPECT_EQ(mox_read8(o + OBJ_FRAME_INDEX), 1u);
        EXPECT_EQ(mox_read16(o + OBJ_X_INT), mox_read16(o + OBJ_SAVED_X) + 1u);  // the step's displacement, once
        EXPECT_EQ(mox_read16(o + OBJ_FLAGS) & 0x0400, 0x0400u);  // registered
    }
    // Bit 7 alone left the row standing above, so with 0x81 it is bit 0 that ends it, and one
    // frame is enough for all eight.
    mox_write32(SPOT_BITS, 0x81);
    frame();
    EXPECT_TRUE(active_objects().empty());
    EXPECT_EQ(references(DECOR_ROW_PALETTE), 0u);
}

TEST_F(DecorationGroupsTest, TheGroupIsMadeFromTheTableLastEntryFirstOnItsDepths) {
    const uint32_t inits[6] = {0x070982, 0x0709AB, 0x0709D4, 0x0709FD, 0x070BA6, 0x070BB8};
    for (unsigned k = 0; k < 6; k++) EXPECT_EQ(rom32(scenes::STAGE_OBJECT_INITS_B + 4 * k), inits[k]);
    mox_write8(STAGE_NUMBER, 23);
    EXPECT_TRUE(call(sub_103988).returned());
    struct group_piece {
        uint32_t handler, anim;
        uint16_t x, depth, height, palette;
    };
    // Listed in table order, so record 128 + k is compared with pieces[5 - k]: record 128 is the
    // side piece at x 4456, record 133 the centre piece at depth 4184. The side pieces stand 104
    // to either side of the centre x, 4352.
    const group_piece pieces[6] = {
        {CENTRE_PIECE_HANDLER, 0x070A60, 4352, 4184, 4248, 372}, {CENTRE_PIECE_HANDLER, 0x070A92, 4352, 4176, 4232, 372},
        {CENTRE_PIECE_HANDLER, 0x070AE2, 4352, 4168, 4204, 372}, {CENTRE_PIECE_HANDLER, 0x070B44, 4352, 4160, 4204, 372},
        {SIDE_PIECE_HANDLER, 0x070C1C, 4248, 4160, 4336, 371},   {SIDE_PIECE_HANDLER, 0x070C7E, 4456, 4160, 4336, 371},
    };
    ASSERT_EQ(active_objects().size(), 6u);
    for (unsigned k = 0; k < 6; k++) {
        SCOPED_TRACE(k);
        const uint32_t o = record(128 + k);
        const group_piece &p = pieces[5 - k];
        EXPECT_EQ(mox_read16(o + OBJ_FLAGS) & 0x8000, 0x8000u);
        EXPECT_EQ(mox_read32(o + OBJ_HANDLER), p.handler);
        EXPECT_EQ(mox_read32(o + OBJ_ANIM), p.anim);
        EXPECT_EQ(mox_read16(o + OBJ_SAVED_X), p.x);
        EXPECT_EQ(mox_read16(o + OBJ_SAVED_DEPTH), p.depth);
        EXPECT_EQ(mox_read16(o + OBJ_SAVED_HEIGHT), p.height);
        EXPECT_EQ(mox_read16(o + OBJ_PALETTE_ID), p.palette);
    }
    EXPECT_EQ(references(CENTRE_PIECE_PALETTE), 4u);
    EXPECT_EQ(references(SIDE_PIECE_PALETTE), 2u);
    // The centre pieces sort by depth, the first one nearest.
    for (unsigned k = 2; k < 5; k++)
        EXPECT_LT(mox_read16(record(128 + k) + OBJ_DEPTH_INT), mox_read16(record(128 + k + 1) + OBJ_DEPTH_INT));
    // A full pool but two: the last two entries, then the spawner returns.
    SetUp();
    // SetUp ran again so that the six pieces made above do not hold records or palette references.
    // Entry 5 goes to record 128 and entry 4 to 129, so the four centre pieces are the ones left
    // out.
    fill_small_pool({128, 129});
    mox_write8(STAGE_NUMBER, 23);
    EXPECT_TRUE(call(sub_103988).returned());
    EXPECT_EQ(mox_read32(record(128) + OBJ_ANIM), 0x070C7Eu);
    EXPECT_EQ(mox_read32(record(129) + OBJ_ANIM), 0x070C1Cu);
    EXPECT_TRUE(statistics_untouched());
}

// Each initialiser's own instructions, the tails included, at their own
// addresses; the spawner's count in r8 stays through the animation step.
TEST_F(DecorationGroupsTest, PiecesRunTheirTailsAtTheirOwnAddresses) {
    const auto span = [](uint32_t from, uint32_t to) {
        std::vector<uint32_t> pcs;
        for (uint32_t pc = from; pc <= to; pc++) pcs.push_back(pc);
        return pcs;
    };
    // Keeps the order of the trace but drops addresses outside the two initialiser blocks, so that
    // the routines they call, such as the animation step, do not enter the comparison.
    const auto own_ticks = [] {
        std::vector<uint32_t> mine;
        for (uint32_t pc : ticked())
            if ((pc >= 0x070982 && pc < 0x070A48) || (pc >= 0x070BA6 && pc < 0x070C03)) mine.push_back(pc);
        return mine;
    };
    // The head is taken by value because it grows; the tail is left as it was, since two cases
    // share each one.
    const auto then = [](std::vector<uint32_t> head, const std::vector<uint32_t> &tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // Both ends of a span count, so the centre tail is 6 addresses and the side tail 9. The first
    // case therefore expects 6 + 6 = 12 ticks.
    const std::vector<uint32_t> centre_tail = span(0x070A24, 0x070A29), side_tail = span(0x070BC8, 0x070BD0);
    struct row {
        const char *what;
        v60_code initialiser;
        std::vector<uint32_t> pcs;
    };
    const row cases[] = {
        // sub_070982 branches into the tail; sub_0709FD falls into it.
        {"centre, branch", sub_070982, then(span(0x070982, 0x070987), centre_tail)},
        {"centre, fall", sub_0709FD, then(span(0x0709FD, 0x070A01), centre_tail)},
        {"side, branch", sub_070BA6, then(span(0x070BA6, 0x070BA8), side_tail)},
        {"side, fall", sub_070BB8, then(span(0x070BB8, 0x070BB9), side_tail)},
    };
    uint32_t n = 128;
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        trace_ticks();
        // A different pattern for each case, 0x11111111 then 0x22222222, so a value left over from
        // the case before cannot pass. It must be worked out before n++ below.
        const uint32_t r8 = 0x11111111 * (n - 127);
        make(record(n++), c.initialiser, r8);
        EXPECT_EQ(own_ticks(), c.pcs);
        EXPECT_EQ(cpu.r[8], r8);
    }
}

TEST_F(DecorationGroupsTest, PiecesHoldTheirFrameAndStayShownWhileAScreenWideAttackRuns) {
    mox_write8(STAGE_NUMBER, 23);
    EXPECT_TRUE(call(sub_103988).returned());
    camera(4200);
    frame();
    // The timer is kept as well as the index, because a count that ran on would not show in the
    // index until the frame changed.
    struct held {
        uint8_t index, timer;
        uint16_t x, height;
    };
    const auto state = [](uint32_t o) {
        return held{mox_read8(o + OBJ_FRAME_INDEX), mox_read8(o + OBJ_FRAME_TIMER), mox_read16(o + OBJ_X_INT),
                    mox_read16(o + OBJ_HEIGHT_INT)};
    };
    mox_write8(SCREEN_ATTACK_OWNER, 1);
    held before[6];
    for (unsigned k = 0; k < 6; k++) before[k] = state(record(128 + k));
    for (unsigned f = 0; f < 40; f++) frame();
    for (unsigned k = 0; k < 6; k++) {
        SCOPED_TRACE(k);
        const held now = state(record(128 + k));
        EXPECT_EQ(now.index, before[k].index);
        EXPECT_EQ(now.timer, before[k].timer);
        EXPECT_EQ(now.x, before[k].x);
        EXPECT_EQ(now.height, before[k].height);
        // Bit 15 marks the record as in use and 0x0400 as registered for drawing, so a held piece
        // must still register itself.
        EXPECT_EQ(mox_read16(record(128 + k) + OBJ_FLAGS) & 0x8400, 0x8400u);
    }
    // Released: the scripts step on (four frames of 8-13 game frames each).
    mox_write8(SCREEN_ATTACK_OWNER, 0);
    // 14 frames outlast the longest script frame of 13, so each piece must step at least once, yet
    // they are too few to go round all four frames to the noted index.
    for (unsigned f = 0; f < 14; f++) frame();
    for (unsigned k = 0; k < 6; k++) EXPECT_NE(state(record(128 + k)).index, before[k].index) << k;
    EXPECT_EQ(active_objects().size(), 6u);
}

}  // namespace
