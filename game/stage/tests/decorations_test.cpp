// The table-driven decorations: the 32 bouncing pieces with their bounce,
// palette steps and end below the screen, the effect-timed decorations, and
// the table sprites.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/stage/tests/spawner_fixture.h"
#include "runtime/kit.h"

// Calls the spawners and initialisers of the table-driven decorations and compares the records
// they fill with the entries in the program image. Some spawners share a table and differ by a
// shift, so one loop checks both with the shift subtracted from the expected position. The moving
// and timed kinds are then driven by single handler calls or whole frames until they end, when
// their flags must be zero and their palette references given back. Tests that spawn more than
// once call SetUp in between to start from a fresh pool.
V60_EXTERN(sub_06B257);
V60_EXTERN(sub_06B285);
V60_EXTERN(sub_06B31D);
V60_EXTERN(sub_06B34B);
V60_EXTERN(sub_06B478);
V60_EXTERN(sub_06B4F2);
V60_EXTERN(sub_06B464);
V60_EXTERN(sub_06B4DE);
V60_EXTERN(sub_06B593);

namespace {

using namespace spawner_test;
using guest_test::registers;

// The guest address of every instruction run while tracing.
std::vector<uint32_t> ticked;
// Collects into the file-level list, so a test must clear the list before it installs this as the
// board's time hook.
void on_tick(uint64_t) { ticked.push_back(mox_board.message_pc); }

// The four initialisers one by one: each runs its own instructions in one
// straight line from its entry (nothing pushed around the animation step)
// and leaves r8, the spawner's count, and r9 as they were.
TEST_F(SpawnerTest, InitialisersRunStraightThroughAndKeepTheSpawnersCount) {
    // The trace is cut to addresses from entry up to but not including next, and count of them
    // must remain. For sub_06B285 that is 30 addresses, 0x06B285 to 0x06B2A2.
    const struct {
        v60_code initialiser;
        uint32_t entry, next, count, r8;
    } cases[] = {
        {sub_06B285, 0x06B285, 0x06B31D, 30, 5},
        {sub_06B34B, 0x06B34B, 0x06B3EC, 32, 31},
        {sub_06B478, 0x06B478, 0x06B4DE, 21, 4},
        {sub_06B4F2, 0x06B4F2, 0x06B56C, 27, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        hand_over(record(0));
        ticked.clear();
        // The former hook is put back straight after the run, so that nothing later in the test
        // adds to the list.
        const auto hook = std::exchange(mox_board.hooks.hook_time_passes, on_tick);
        run(c.initialiser, record(0), [&] { cpu.r[8] = c.r8; });
        mox_board.hooks.hook_time_passes = hook;
        std::vector<uint32_t> own, expected;
        for (uint32_t pc : ticked)
            if (pc >= c.entry && pc < c.next) own.push_back(pc);
        // One address per instruction, rising by one, so a skipped, repeated or reordered
        // instruction makes the lists differ.
        for (uint32_t k = 0; k < c.count; k++) expected.push_back(c.entry + k);
        EXPECT_EQ(own, expected);
        // The set must match exactly. r9 is not in it, so a change to r9 fails here; r8 is given a
        // value for the run and is compared by itself below.
        EXPECT_EQ(changed_registers(), (registers{0, 1, 2, 3, 4, 10}));
        EXPECT_EQ(cpu.r[8], c.r8);
        EXPECT_EQ(u16(record(0) + OBJ_FLAGS), 0x8000u);
    }
}

// ---- bouncing pieces

class Bouncing : public SpawnerTest {};

TEST_F(Bouncing, ThePiecesComeInTheOrder0Then31DownTo1WithTheirSound) {
    // Both spawners read the same table; the first is simply the case with a shift of zero.
    const struct {
        v60_code spawner;
        uint16_t dx, ddepth;
    } spawners[] = {{sub_06B257, 0, 0}, {sub_06B31D, BOUNCING_SHIFT_X, BOUNCING_SHIFT_DEPTH}};
    for (const auto &s : spawners) {
        SCOPED_TRACE(s.dx);
        SetUp();
        // Eight more free records than pieces, so the empty record 32 at the end proves that the
        // spawner stopped by its count and not for want of room.
        pool_first_free(40);
        fill_canaries();
        ASSERT_TRUE(call(s.spawner).returned());
        EXPECT_EQ(sounds(), (std::vector<unsigned>{BOUNCING_SOUND}));
        EXPECT_EQ(cpu.r[8], 0u);
        for (unsigned k = 0; k < 32; k++) {
            SCOPED_TRACE(k);
            const uint32_t o = record(k);
            // Record 0 holds piece 0, record 1 piece 31, and record 31 piece 1.
            const unsigned piece = k == 0 ? 0 : 32 - k;
            const uint32_t e = BOUNCING_TABLE + BOUNCING_ENTRY_SIZE * piece;
            EXPECT_EQ(mox_read8(o + OBJ_VARIANT), piece);
            EXPECT_EQ(mox_read32(o + OBJ_HANDLER), BOUNCING_HANDLER);
            EXPECT_EQ(u16(o + OBJ_FLAGS) & 0x8000, 0x8000u);
            EXPECT_EQ(mox_read8(o + OBJ_DRAW_KIND), 0u);
            EXPECT_EQ(mox_read32(o + OBJ_ANIM), rom32(e));
            EXPECT_EQ(u16(o + OBJ_SAVED_X), uint16_t(rom16(e + 4) - s.dx));
            EXPECT_EQ(u16(o + OBJ_SAVED_DEPTH), uint16_t(rom16(e + 6) - s.ddepth));
            // The shift has to reach the live depth as well as the saved one.
            EXPECT_EQ(u16(o + OBJ_DEPTH_INT), uint16_t(rom16(e + 6) - s.ddepth));
            EXPECT_EQ(u16(o + OBJ_VEL_X), rom16(e + 10));
            EXPECT_EQ(u16(o + OBJ_VEL_DEPTH), rom16(e + 12));
            EXPECT_EQ(u16(o + OBJ_VEL_HEIGHT), rom16(e + 14));
            EXPECT_EQ(u16(o + OBJ_GROUND), STAGE_GROUND);
            EXPECT_EQ(mox_read8(o + OBJ_CLASS), 0xFFu);
            EXPECT_EQ(mox_read8(o + OBJ_COUNTER), BOUNCING_PALETTE_FRAMES);
            EXPECT_EQ(mox_read8(o + OBJ_STATE), 0u);
            EXPECT_EQ(u16(o + OBJ_PALETTE_ID), BOUNCING_FIRST_PALETTE);
            // The first animation step: its sprite, the frame loaded.
            EXPECT_EQ(u16(o + OBJ_SPRITE_ID), first_step_sprite(rom32(e)));
        }
        EXPECT_EQ(u16(record(32) + OBJ_FLAGS), 0u);
        EXPECT_EQ(references(BOUNCING_FIRST_PALETTE), 32u);
    }
}

TEST_F(Bouncing, APieceWithoutAFreeRecordIsNotMadeAndThe20A000RecordIsNeverWritten) {
    // Pieces 0, 31 and 30 take the three free records in rising order. The others are dropped, but
    // the sound is still requested, and just once.
    pool_free_only({3, 8, 50});
    ASSERT_TRUE(call(sub_06B257).returned());
    EXPECT_EQ(mox_read8(record(3) + OBJ_VARIANT), 0u);
    EXPECT_EQ(mox_read8(record(8) + OBJ_VARIANT), 31u);
    EXPECT_EQ(mox_read8(record(50) + OBJ_VARIANT), 30u);
    EXPECT_EQ(sounds(), (std::vector<unsigned>{BOUNCING_SOUND}));
    EXPECT_TRUE(statistics_untouched());
    EXPECT_EQ(references(BOUNCING_FIRST_PALETTE), 3u);
    // The pool is full by now, so these spawners fail at their first allocation and must write
    // nothing beyond the pool.
    for (v60_code spawner : {sub_06B31D, sub_06B464, sub_06B4DE}) {
        ASSERT_TRUE(call(spawner).returned());
        EXPECT_TRUE(statistics_untouched());
    }
}

// Starts each test with a single piece made by calling the initialiser directly, so that no other
// piece holds a palette reference and the counts can be compared with 0 and 1.
class BouncingPiece : public SpawnerTest {
  protected:
    void SetUp() override {
        SpawnerTest::SetUp();
        pool_first_free(1);
        // The spawner's part is played by hand: the count goes in r8 and the free record in r20
        // before the call.
        cpu.r[8] = 1;
        cpu.r[20] = record(0);
        call_at(0x06B285);
        piece = record(0);
    }
    uint32_t piece = 0;
};

TEST_F(BouncingPiece, OnTheGroundItBouncesBackWithThreeQuartersOfItsSpeed) {
    // From height 0x1000 on, the speed becomes minus three quarters of itself, rounded down: 7
    // gives -5.25 and so -6, while -5 gives 3.75 and so 3. A piece already rising is turned round
    // too, as -64 becomes 48. One unit above the line, at 0x0FFF, the speed is kept.
    const struct {
        uint16_t height;
        int16_t v, after;  // the speed after the bounce, before gravity
    } cases[] = {{0x1000, 64, -48}, {0x1000, 0, 0},   {0x1000, 7, -6},     {0x1000, -5, 3},
                 {0x1003, -64, 48}, {0x1010, 2048, -1536}, {0x0FFF, 64, 64}, {0x0F00, -300, -300}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.v);
        // Both copies are set, because the handler takes the live height back from the saved one.
        mox_write16(piece + OBJ_HEIGHT_INT, c.height);
        mox_write16(piece + OBJ_SAVED_HEIGHT, c.height);
        mox_write16(piece + OBJ_VEL_HEIGHT, uint16_t(c.v));
        // Keeps the piece clear of the screen limit of 270, where it would end.
        mox_write16(piece + OBJ_SCREEN_Y, 100);
        handle(piece);
        // Gravity adds 64 after the bounce, so a fall at 2048 turns to -1536 and is read back as
        // -1472.
        EXPECT_EQ(s16(piece + OBJ_VEL_HEIGHT), std::min(c.after + 64, 2048));
    }
}

// The bounce puts the height back on the ground line, but the restore from
// the saved position that follows takes the old height again: a resting
// piece sinks by fractions of a pixel a frame.
TEST_F(BouncingPiece, ARestingPieceBouncesEveryFrameWithTheSpeedGravityGaveIt) {
    mox_write16(piece + OBJ_HEIGHT_INT, STAGE_GROUND);
    mox_write16(piece + OBJ_SAVED_HEIGHT, STAGE_GROUND);
    // The long write clears the fraction below the whole height, so the piece starts exactly on
    // the line.
    mox_write32(piece + OBJ_HEIGHT, uint32_t(STAGE_GROUND) << 16);
    for (unsigned k = 0; k < 3; k++) mox_write16(piece + OBJ_VEL_X + 6 * k, 0);
    // Each value is the one before times -3/4, rounded down, plus 64: 0 gives 64, 64 gives -48 +
    // 64 = 16, 16 gives -12 + 64 = 52, 52 gives -39 + 64 = 25, and 25 gives -19 + 64 = 45.
    int16_t expected[] = {64, 16, 52, 25, 45};
    for (int16_t v : expected) {
        handle(piece);
        EXPECT_EQ(s16(piece + OBJ_VEL_HEIGHT), v);
        EXPECT_EQ(u16(piece + OBJ_HEIGHT_INT), STAGE_GROUND);
    }
}

TEST_F(BouncingPiece, ThePaletteStepsFrom269To275EveryTenFramesAndStays) {
    mox_write16(piece + OBJ_VEL_DEPTH, 0);
    for (unsigned f = 1; f <= 90; f++) {
        SCOPED_TRACE(f);
        // Reset before each call, or the falling piece could reach the bottom limit and end before
        // the 90 frames are over.
        mox_write16(piece + OBJ_SCREEN_Y, 0);
        handle(piece);
        // Frame 9 still has 269 and frame 10 has 270; 275 is reached at frame 60 and the cap holds
        // it there.
        const unsigned id = std::min(269u + f / 10, 275u);
        EXPECT_EQ(u16(piece + OBJ_PALETTE_ID), id);
        // A step must take a reference to the new palette and drop the old one, or the old palette
        // would keep its slot.
        EXPECT_EQ(references(uint16_t(id)), 1u);
        if (id > 269) {
            EXPECT_EQ(references(uint16_t(id - 1)), 0u);
        }
        // The record's slot has to follow the id, as the new palette may sit in another slot.
        EXPECT_EQ(mox_read8(piece + OBJ_PALETTE_SLOT), mox_read8(PALETTE_ID_SLOTS + id));
    }
}

TEST_F(BouncingPiece, ItEndsWhenItsScreenYIs270NotAt269) {
    mox_write16(piece + OBJ_SCREEN_Y, 269);
    handle(piece);
    EXPECT_NE(u16(piece + OBJ_FLAGS), 0u);
    mox_write16(piece + OBJ_SCREEN_Y, 270);
    handle(piece);
    EXPECT_EQ(u16(piece + OBJ_FLAGS), 0u);
    // Two handler calls are fewer than the ten frames of a palette step, so the piece still held
    // its first palette when it ended.
    EXPECT_EQ(references(BOUNCING_FIRST_PALETTE), 0u);
}

TEST_F(BouncingPiece, OverTheFramesAPieceDriftingDownTheScreenEndsByItself) {
    // The limit of 2000 only stops the loop if the piece fails to end.
    unsigned f = 0;
    for (; f < 2000 && active(piece); f++) frame();
    EXPECT_FALSE(active(piece));
    EXPECT_GE(s16(piece + OBJ_SCREEN_Y), 270);
    EXPECT_GT(f, 50u);
    // The palette has stepped by an unknown number of frames, so its id is read from the ended
    // record, which still holds it.
    EXPECT_EQ(references(u16(piece + OBJ_PALETTE_ID)), 0u);
}

// ---- effect-timed decorations

class EffectTimed : public SpawnerTest {};

TEST_F(EffectTimed, FourDecorationsFromTheLastEntryStage19sMoved) {
    const struct {
        v60_code spawner;
        uint32_t dx, ddepth, dheight;
    } spawners[] = {{sub_06B464, 0, 0, 0}, {sub_06B4DE, EFFECT_SHIFT_X, EFFECT_SHIFT_DEPTH, EFFECT_SHIFT_HEIGHT}};
    for (const auto &s : spawners) {
        SCOPED_TRACE(s.dx);
        SetUp();
        pool_first_free(8);
        fill_canaries();
        ASSERT_TRUE(call(s.spawner).returned());
        EXPECT_EQ(cpu.r[8], 0u);
        for (unsigned k = 0; k < 4; k++) {
            SCOPED_TRACE(k);
            // Entry 3 goes to record 0 and entry 0 to record 3.
            const uint32_t o = record(k), e = EFFECT_DECORATION_TABLE + EFFECT_ENTRY_SIZE * (3 - k);
            EXPECT_EQ(u16(o + OBJ_FLAGS), 0x8000u);
            EXPECT_EQ(mox_read32(o + OBJ_HANDLER), EFFECT_DECORATION_HANDLER);
            EXPECT_EQ(mox_read8(o + OBJ_VARIANT), 3 - k);
            EXPECT_EQ(mox_read32(o + OBJ_ANIM), rom32(e));
            EXPECT_EQ(mox_read8(o + OBJ_COUNTER), EFFECT_DECORATION_DELAY);
            // Where the first animation step found it (before its frame's displacement).
            EXPECT_EQ(u16(o + OBJ_SAVED_X), uint16_t(rom16(e + 4) - s.dx));
            EXPECT_EQ(u16(o + OBJ_SAVED_DEPTH), uint16_t(rom16(e + 6) - s.ddepth));
            EXPECT_EQ(u16(o + OBJ_SAVED_HEIGHT), uint16_t(rom16(e + 8) - s.dheight));
            EXPECT_EQ(u16(o + OBJ_PALETTE_ID), EFFECT_DECORATION_PALETTE);
        }
        EXPECT_EQ(references(EFFECT_DECORATION_PALETTE), 4u);
    }
}

TEST_F(EffectTimed, HiddenSixteenFramesThenShownUntilEffectIndexIs2) {
    pool_first_free(4);
    mox_write16(CAMERA_X, 0x1700);
    ASSERT_TRUE(call(sub_06B464).returned());
    const uint32_t o = record(3);  // entry 0, on the screen
    // Any end within the 40 frames would be wrong here, since the index is not yet 2.
    mox_write8(EFFECT_INDEX, 1);
    for (unsigned f = 1; f <= 40; f++) {
        SCOPED_TRACE(f);
        // Read before the frame runs, so that each hidden frame is compared with the one just
        // before it.
        const unsigned timer = mox_read8(o + OBJ_FRAME_TIMER);
        frame();
        // Hidden through frame 16, shown from frame 17 on.
        EXPECT_EQ(on_screen(o), f >= 17);
        if (f <= 16) {
            EXPECT_EQ(mox_read8(o + OBJ_FRAME_TIMER), timer);  // no animation while hidden
        }
    }
    mox_write8(EFFECT_INDEX, 2);
    frame();
    for (unsigned k = 0; k < 4; k++) {
        EXPECT_EQ(u16(record(k) + OBJ_FLAGS), 0u);
    }
    EXPECT_EQ(references(EFFECT_DECORATION_PALETTE), 0u);
}

TEST_F(EffectTimed, AtEffectIndex2AlreadyTheyEndWithoutBeingShown) {
    pool_first_free(4);
    // The same camera position as in the test above, where entry 0 is on the screen, so a piece
    // that did register would show it in its screen x.
    mox_write16(CAMERA_X, 0x1700);
    mox_write8(EFFECT_INDEX, 2);
    ASSERT_TRUE(call(sub_06B464).returned());
    // One frame is enough although the sixteen hidden frames have not passed, so the end does not
    // wait for the delay.
    frame();
    for (unsigned k = 0; k < 4; k++) {
        EXPECT_EQ(u16(record(k) + OBJ_FLAGS), 0u);
        EXPECT_EQ(u16(record(k) + OBJ_SCREEN_X), 0u);  // never registered
    }
    EXPECT_EQ(references(EFFECT_DECORATION_PALETTE), 0u);
}

// ---- table sprites

TEST_F(SpawnerTest, TableSpritesComeFromTheLastEntryZoomedOnlyWithAZoom) {
    pool_first_free(10);
    ASSERT_TRUE(call(sub_06B593).returned());
    for (unsigned k = 0; k < 8; k++) {
        SCOPED_TRACE(k);
        // Record 0 is made from entry 7, record 7 from entry 0.
        const uint32_t o = record(k), e = TABLE_SPRITE_TABLE + TABLE_SPRITE_SIZE * (7 - k);
        EXPECT_EQ(u16(o + OBJ_FLAGS), 0x8000u);
        EXPECT_EQ(mox_read32(o + OBJ_HANDLER), DESCRIPTOR_HANDLER);
        EXPECT_EQ(u16(o + OBJ_SPRITE_ID), rom16(e));
        EXPECT_EQ(mox_read32(o + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16u * rom16(e));
        EXPECT_EQ(u16(o + OBJ_X_INT), rom16(e + 2));
        EXPECT_EQ(u16(o + OBJ_DEPTH_INT), rom16(e + 4));
        EXPECT_EQ(u16(o + OBJ_HEIGHT_INT), rom16(e + 6));
        // The zoom word is stored in either case, but the draw kind is 1 only when it is not zero.
        EXPECT_EQ(mox_read8(o + OBJ_DRAW_KIND), rom16(e + 8) ? 1u : 0u);
        EXPECT_EQ(u16(o + OBJ_ZOOM), rom16(e + 8));
        EXPECT_EQ(u16(o + OBJ_PALETTE_ID), rom16(e + 10));
        // Exactly one reference each, so no two of the eight entries share a palette.
        EXPECT_EQ(references(rom16(e + 10)), 1u);
    }
    EXPECT_EQ(u16(record(8) + OBJ_FLAGS), 0u);
    // Both kinds of entry are there.
    unsigned zoomed = 0;
    // Guards the draw kind check above: if the table had entries of one kind only, half of that
    // check would never be tried.
    for (unsigned k = 0; k < 8; k++) zoomed += rom16(TABLE_SPRITE_TABLE + TABLE_SPRITE_SIZE * k + 8) != 0;
    EXPECT_GT(zoomed, 0u);
    EXPECT_LT(zoomed, 8u);
    // A full pool makes none and writes nothing past it.
    ASSERT_TRUE(call(sub_06B593).returned());
    EXPECT_TRUE(statistics_untouched());
    EXPECT_EQ(cpu.r[8], 0u);
}

}  // namespace
