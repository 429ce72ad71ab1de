// The scenery sets: stage 11's six pieces through the set-up's loop over
// the long table 0x06A4BC, stage 14's fifteen, stage 32's five through the
// long table 0x06ACE8 and stage 9's routine-table set; the pieces' fields,
// their left edges and the full pool.
#include "game/stage/tests/sets_fixture.h"

#include "game/scenes/stage_setup.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_103988);  // the stage set-up
V60_EXTERN(sub_06A76E);
V60_EXTERN(sub_06ABD8);
V60_EXTERN(sub_06ABFA);
V60_EXTERN(sub_06AC97);
V60_EXTERN(sub_06A87E);

namespace {

using namespace sets_test;

using SceneryTest = SetsTest;

struct piece {
    uint32_t initialiser, handler;
    uint16_t sprite, x, depth, height;
};
// Stage 11's table in its order.
const piece STAGE11[6] = {
    {0x06A398, STAGE11_LOW_HANDLER, 1224, 4192, 4352, 4136},  {0x06A3A1, STAGE11_LOW_HANDLER, 1224, 4352, 4352, 4136},
    {0x06A3D0, STAGE11_LATE_HANDLER, 1224, 5072, 4352, 4144}, {0x06A3D9, STAGE11_LATE_HANDLER, 1224, 4904, 4352, 4144},
    {0x06A407, STAGE11_ARCH_HANDLER, 1236, 4752, 4328, 4248}, {0x06A435, STAGE11_BACK_HANDLER, 1237, 5120, 4352, 4095},
};

void expect_stage11_piece(uint32_t o, const piece &p) {
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(mox_read32(o + OBJ_HANDLER), p.handler);
    EXPECT_EQ(mox_read16(o + OBJ_SPRITE_ID), p.sprite);
    EXPECT_EQ(mox_read32(o + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16u * p.sprite);
    EXPECT_EQ(mox_read16(o + OBJ_PALETTE_ID), STAGE11_PALETTE);
    EXPECT_EQ(mox_read16(o + OBJ_X_INT), p.x);
    EXPECT_EQ(mox_read16(o + OBJ_DEPTH_INT), p.depth);
    EXPECT_EQ(mox_read16(o + OBJ_HEIGHT_INT), p.height);
}

TEST_F(SceneryTest, StageElevensLoopAfterItsStillGroupWithFiveFreeRecordsMakesTableEntriesFiveFourAndThree) {
    for (unsigned k = 0; k < 6; k++) EXPECT_EQ(rom32(scenes::STAGE_OBJECT_INITS_A + 4 * k), STAGE11[k].initialiser);
    fill_small_pool({128, 129, 130, 131, 132});
    mox_write8(STAGE_NUMBER, 11);
    EXPECT_TRUE(call(sub_103988).returned());
    // The still group's two first (sub_069F16), then the loop's.
    for (unsigned k = 0; k < 2; k++) EXPECT_EQ(mox_read32(record(128 + k) + OBJ_HANDLER), STILL_HANDLER);
    for (unsigned k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        expect_stage11_piece(record(130 + k), STAGE11[5 - k]);
    }
    EXPECT_TRUE(statistics_untouched());
    EXPECT_EQ(references(STAGE11_PALETTE), 5u);  // the still group shows palette 365 too
}

TEST_F(SceneryTest, StageElevensPiecesEndAtTheirOwnLeftEdges) {
    // Each piece alone in slot 128, through its table entry.
    struct edge_case {
        unsigned entry;
        int kept, ended;  // screen x at which it stays, at which it ends
    };
    for (const edge_case &c : {edge_case{0, -95, -96}, edge_case{2, -95, -96}, edge_case{4, -63, -64},
                               edge_case{5, -95, -96}}) {
        for (const int screen_x : {c.kept, c.ended}) {
            SCOPED_TRACE(testing::Message() << c.entry << " at " << screen_x);
            SetUp();
            const uint32_t o = record(128);
            mox_write16(o + OBJ_SLOT_NUMBER, 128);
            cpu.r[20] = o;
            EXPECT_TRUE(call_at(STAGE11[c.entry].initialiser).returned());
            expect_stage11_piece(o, STAGE11[c.entry]);
            camera(uint16_t(STAGE11[c.entry].x - screen_x));
            frame();
            EXPECT_EQ(int16_t(mox_read16(o + OBJ_SCREEN_X)), screen_x);
            frame();
            EXPECT_EQ(mox_read16(o + OBJ_FLAGS) & 0x8000, screen_x == c.ended ? 0u : 0x8000u);
            EXPECT_EQ(references(STAGE11_PALETTE), screen_x == c.ended ? 0u : 1u);
        }
    }
}

TEST_F(SceneryTest, StageElevensLatePiecesStayHiddenWhileTheCameraIsBelow4224) {
    const uint32_t o = record(128);
    cpu.r[20] = o;
    EXPECT_TRUE(call_at(STAGE11[3].initialiser).returned());
    camera(STAGE11_LATE_CAMERA_X - 1);
    frame();
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(mox_read16(o + OBJ_SCREEN_X), 0u);  // not registered
    camera(STAGE11_LATE_CAMERA_X);
    frame();
    EXPECT_EQ(int16_t(mox_read16(o + OBJ_SCREEN_X)), 4904 - STAGE11_LATE_CAMERA_X);
    // Without the clip: on screen beyond the right edge too.
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0x8400u);
}

TEST_F(SceneryTest, StageFourteensLoopWithThreeFreeRecordsMakesRecordsFourteenThirteenAndTwelve) {
    fill_small_pool({128, 129, 130});
    EXPECT_TRUE(call(sub_06A76E).returned());
    for (unsigned k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        const uint32_t o = record(128 + k), entry = STAGE14_PIECES + 10 * (14 - k);
        EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0x8000u);
        EXPECT_EQ(mox_read32(o + OBJ_HANDLER), STAGE14_PIECE_HANDLER);
        EXPECT_EQ(mox_read16(o + OBJ_SPRITE_ID), rom16(entry));
        EXPECT_EQ(mox_read32(o + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16u * rom16(entry));
        EXPECT_EQ(mox_read16(o + OBJ_PALETTE_ID), rom16(entry + 2));
        EXPECT_EQ(mox_read16(o + OBJ_X_INT), rom16(entry + 4));
        EXPECT_EQ(mox_read16(o + OBJ_DEPTH_INT), rom16(entry + 6));
        EXPECT_EQ(mox_read16(o + OBJ_HEIGHT_INT), rom16(entry + 8));
        EXPECT_EQ(references(rom16(entry + 2)), 1u);
    }
    EXPECT_TRUE(statistics_untouched());
}

TEST_F(SceneryTest, StageFourteensPiecesStayAtScreenXMinus80AndEndAtMinus81) {
    EXPECT_TRUE(call(sub_06A76E).returned());
    EXPECT_EQ(active_objects().size(), 15u);
    const uint32_t o = record(128);  // record 14
    const uint16_t x = mox_read16(o + OBJ_X_INT), palette = mox_read16(o + OBJ_PALETTE_ID);
    free_small_pool_but({o});
    camera(uint16_t(x + 80));
    frame();
    frame();
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS) & 0x8000, 0x8000u);
    camera(uint16_t(x + 81));
    frame();
    frame();
    EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0u);
    EXPECT_EQ(references(palette), 0u);
}

TEST_F(SceneryTest, StageThirtyTwosPiecesKeepTheirFirstFrameAndNeverEnd) {
    struct piece32 {
        uint32_t initialiser, anim;
        uint16_t x, depth, palette;
    };
    const piece32 pieces[5] = {{0x06ABFA, 0x06ACFC, 4288, 4296, 10},
                               {0x06AC22, 0x06AD04, 4328, 4296, 17},
                               {0x06AC49, 0x06AD0C, 4376, 4296, 24},
                               {0x06AC70, 0x06AD14, 4416, 4296, 31},
                               {0x06AC97, 0x06AD1C, 4352, 4332, 158}};
    for (unsigned k = 0; k < 5; k++) EXPECT_EQ(rom32(STAGE32_PIECE_INITS + 4 * k), pieces[k].initialiser);
    fill_canaries();
    EXPECT_TRUE(call(sub_06ABD8).returned());
    for (unsigned k = 0; k < 5; k++) {
        SCOPED_TRACE(k);
        const uint32_t o = record(128 + k);
        const piece32 &p = pieces[4 - k];
        EXPECT_EQ(mox_read16(o + OBJ_FLAGS), 0x8000u);
        EXPECT_EQ(mox_read32(o + OBJ_HANDLER), STAGE32_PIECE_HANDLER);
        EXPECT_EQ(mox_read32(o + OBJ_ANIM), p.anim);
        EXPECT_EQ(mox_read16(o + OBJ_SAVED_X), p.x);
        EXPECT_EQ(mox_read16(o + OBJ_SAVED_DEPTH), p.depth);
        EXPECT_EQ(mox_read16(o + OBJ_SAVED_HEIGHT), STAGE32_PIECE_HEIGHT);
        EXPECT_EQ(mox_read16(o + OBJ_PALETTE_ID), p.palette);
        EXPECT_EQ(mox_read16(o + OBJ_SPRITE_ID), rom16(p.anim + 6));
        EXPECT_EQ(mox_read8(o + OBJ_FRAME_TIMER), rom8(p.anim + 2));
        EXPECT_EQ(references(p.palette), 1u);
    }
    // Far past them: displayed and never stepped or ended.
    camera(0x2000);
    for (unsigned f = 0; f < 20; f++) frame();
    for (unsigned k = 0; k < 5; k++) {
        const uint32_t o = record(128 + k);
        EXPECT_EQ(mox_read16(o + OBJ_FLAGS) & 0x8000, 0x8000u);
        EXPECT_EQ(mox_read8(o + OBJ_FRAME_TIMER), rom8(pieces[4 - k].anim + 2));
        EXPECT_EQ(int16_t(mox_read16(o + OBJ_SCREEN_X)), pieces[4 - k].x - 0x2000);
    }
    // Three free records: entries 4, 3 and 2, then the loop returns.
    SetUp();
    fill_small_pool({128, 129, 130});
    EXPECT_TRUE(call(sub_06ABD8).returned());
    for (unsigned k = 0; k < 3; k++) EXPECT_EQ(mox_read32(record(128 + k) + OBJ_ANIM), pieces[4 - k].anim);
    EXPECT_TRUE(statistics_untouched());
}

// The first four pieces branch into the tail at 0x06AC9C, the last falls
// into it; the tail runs its six instructions in a line (nothing pushed
// around the step) and the loop's count stays in r8.
TEST_F(SceneryTest, StageThirtyTwosPiecesRunTheSharedTailAtItsOwnAddresses) {
    const struct {
        v60_code initialiser;
        uint32_t entry, head;  // instructions before the tail
    } cases[] = {{sub_06ABFA, 0x06ABFA, 6}, {sub_06AC97, 0x06AC97, 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        trace_ticks();
        make(record(128), c.initialiser, 0x55555555);
        EXPECT_EQ(cpu.r[8], 0x55555555u);
        std::vector<uint32_t> own, expected;
        for (uint32_t pc : ticked())
            if (pc >= 0x06ABFA && pc < STAGE32_PIECE_HANDLER) own.push_back(pc);
        for (uint32_t k = 0; k < c.head; k++) expected.push_back(c.entry + k);
        for (uint32_t pc = 0x06AC9C; pc <= 0x06ACA1; pc++) expected.push_back(pc);
        EXPECT_EQ(own, expected);
    }
}

TEST_F(SceneryTest, StageNinesSetHandsItsSevenRowsToTheRoutineTableSpawner) {
    run(sub_06A87E, record(200));
    // The spawner's calls, the last row first, each on a fresh record (the
    // recorders leave theirs free: all in slot 128) with r15 and r18 kept.
    ASSERT_EQ(table_calls.size(), 7u);
    for (unsigned k = 0; k < 7; k++) {
        SCOPED_TRACE(k);
        const table_call &c = table_calls[k];
        const uint32_t row = 6 - k, entry = STAGE9_ROUTINE_TABLE + 10 * row;
        EXPECT_EQ(c.initialiser, rom32(entry));
        EXPECT_EQ(c.initialiser, romset_synth::STAGE9_TEST_INITIALISERS[row]);
        EXPECT_EQ(c.r10, entry + 4);
        EXPECT_EQ(c.r15, STAGE9_ROUTINE_TABLE);
        EXPECT_EQ(c.r18, row + 1);
        EXPECT_EQ(c.r20, record(128));
        EXPECT_EQ(c.r19, record(128));
    }
}

}  // namespace
