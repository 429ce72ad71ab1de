// The spawners: plain sprites from descriptors and their handler, the
// routine-table spawner with the stage-8 tables, the burst of four zoomed
// pieces and their life, and the two falling rows with their timeline.
#include <gtest/gtest.h>

#include <functional>

#include "game/scenes/stage_setup.h"
#include "game/stage/tests/group_probes.h"
#include "game/stage/tests/spawner_fixture.h"
#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_067E4A);
V60_EXTERN(sub_067E56);
V60_EXTERN(sub_067E62);
V60_EXTERN(sub_067E74);
V60_EXTERN(sub_067ECF);
V60_EXTERN(sub_068473);
V60_EXTERN(sub_068A33);
V60_EXTERN(sub_068A3D);
V60_EXTERN(sub_0692E6);
V60_EXTERN(sub_0693C9);

namespace {

using namespace spawner_test;
using guest_test::registers;

// The object made from descriptor `d` (0-based) of table.
void expect_descriptor_object(uint32_t object, uint32_t table, unsigned d) {
    // A descriptor starts with the 32-bit handler; 16-bit words follow for sprite id at 4, x at 6,
    // depth at 8, height at 10 and palette id at 12.
    const uint32_t e = table + DESCRIPTOR_SIZE * d;
    EXPECT_EQ(u16(object + OBJ_FLAGS), 0x8000u);
    EXPECT_EQ(mox_read32(object + OBJ_HANDLER), rom32(e));
    EXPECT_EQ(mox_read8(object + OBJ_DRAW_KIND), 0u);
    EXPECT_EQ(u16(object + OBJ_SPRITE_ID), rom16(e + 4));
    // Frame entries are 16 bytes each, so sprite id 3 would point 48 bytes into the table.
    EXPECT_EQ(mox_read32(object + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16u * rom16(e + 4));
    EXPECT_EQ(u16(object + OBJ_X_INT), rom16(e + 6));
    EXPECT_EQ(u16(object + OBJ_DEPTH_INT), rom16(e + 8));
    EXPECT_EQ(u16(object + OBJ_HEIGHT_INT), rom16(e + 10));
    EXPECT_EQ(u16(object + OBJ_PALETTE_ID), rom16(e + 12));
    // The slot kept in the object has to agree with the byte map from palette id to slot.
    EXPECT_EQ(mox_read8(PALETTE_ID_SLOTS + rom16(e + 12)), mox_read8(object + OBJ_PALETTE_SLOT));
    EXPECT_EQ(u16(object + OBJ_SAVED_X), 0u);  // no saved position, no animation
    EXPECT_EQ(mox_read32(object + OBJ_ANIM), 0u);
}

class Spawners : public SpawnerTest {};

TEST_F(Spawners, EachDescriptorStubMakesItsTableFromTheLastDescriptorToTheFirst) {
    const struct {
        v60_code stub;
        uint32_t table, count;
    } stubs[] = {{sub_067E4A, STAGE5_DESCRIPTORS, 7}, {sub_067E56, STAGE6_DESCRIPTORS, 3}, {sub_067E62, STAGE9_DESCRIPTORS, 4}};
    for (const auto &s : stubs) {
        SCOPED_TRACE(s.count);
        // SetUp runs again for each case, so that no stub starts with the objects of the one
        // before.
        SetUp();
        // Ten free records are more than the largest count, 7, so a stub that makes one object too
        // many has room to show it.
        pool_first_free(10);
        fill_canaries();
        ASSERT_TRUE(call(s.stub).returned());
        for (unsigned k = 0; k < s.count; k++) {
            SCOPED_TRACE(k);
            // Records fill upwards while descriptors are read downwards: with 7 descriptors,
            // record 0 holds descriptor 6 and record 6 holds descriptor 0.
            expect_descriptor_object(record(k), s.table, s.count - 1 - k);
            EXPECT_EQ(rom32(s.table + DESCRIPTOR_SIZE * k), DESCRIPTOR_HANDLER);  // the synthetic set's handlers
        }
        // The next free record stays zero, which shows that the count ended the loop and not a
        // lack of records.
        EXPECT_EQ(u16(record(s.count) + OBJ_FLAGS), 0u);
        EXPECT_EQ(cpu.r[8], 0u);
        EXPECT_EQ(cpu.r[18], s.table);
        EXPECT_EQ(cpu.r[20], record(s.count - 1));
    }
}

TEST_F(Spawners, WithThreeRecordsFreeDescriptorsSevenSixAndFiveAreMadeAndNothingPastThePool) {
    // The free records lie far apart to show that each object goes to the next free one, wherever
    // it is; the four descriptors left over are dropped.
    pool_free_only({4, 40, 126});
    ASSERT_TRUE(call(sub_067E4A).returned());
    expect_descriptor_object(record(4), STAGE5_DESCRIPTORS, 6);
    expect_descriptor_object(record(40), STAGE5_DESCRIPTORS, 5);
    expect_descriptor_object(record(126), STAGE5_DESCRIPTORS, 4);
    // A failed search leaves r19 at the statistics area, right where a spawner that ignored the
    // failure would write its object.
    EXPECT_TRUE(statistics_untouched());
    // The count still runs down to 0, so a full pool doesn't cut the loop short.
    EXPECT_EQ(cpu.r[8], 0u);
}

TEST_F(Spawners, OneDescriptorObjectKeepsR8AndR18AndAFullPoolMakesNothing) {
    pool_first_free(1);
    fill_canaries();
    // r8 counts from 1: the value 2 picks the descriptor with index 1, the one expected below.
    cpu.r[8] = 2;
    cpu.r[18] = STAGE6_DESCRIPTORS;
    ASSERT_TRUE(call(sub_067E74).returned());
    expect_descriptor_object(record(0), STAGE6_DESCRIPTORS, 1);
    EXPECT_EQ(cpu.r[8], 2u);
    EXPECT_EQ(cpu.r[18], STAGE6_DESCRIPTORS);
    EXPECT_EQ(cpu.r[20], record(0));
    // The pool is full now: the same call writes nothing and leaves r20.
    ASSERT_TRUE(call(sub_067E74).returned());
    // r20 still names the object of the first call, so a caller can't tell from r20 alone that
    // nothing was made.
    EXPECT_EQ(cpu.r[20], record(0));
    EXPECT_EQ(cpu.r[19], STATISTICS_AREA);
    EXPECT_TRUE(ram_changes().empty());
}

TEST_F(Spawners, TheDescriptorHandlerHidesFrom480AndEndsAtMinus320) {
    // d is the object's x less the camera's x. The limits aren't symmetric: an object far ahead on
    // the right stays alive and hidden, while one 320 or more behind the left edge is ended.
    const struct {
        int d;
        bool alive, shown;
    } cases[] = {{479, true, true}, {480, true, false}, {1000, true, false}, {0, true, true},
                 {-319, true, true}, {-320, false, false}, {-900, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.d);
        SetUp();
        pool_first_free(1);
        cpu.r[8] = 1;
        cpu.r[18] = STAGE5_DESCRIPTORS;
        ASSERT_TRUE(call(sub_067E74).returned());
        const uint16_t palette = u16(record(0) + OBJ_PALETTE_ID);
        // The spawn takes one palette reference; the check at the end of the case relies on
        // starting from exactly one.
        ASSERT_EQ(references(palette), 1u);
        // The camera moves instead of the object: for an x of 0x1000 and a d of -320 it would go
        // to 0x1140.
        mox_write16(CAMERA_X, uint16_t(u16(record(0) + OBJ_X_INT) - c.d));
        handle(record(0));
        EXPECT_EQ(u16(record(0) + OBJ_FLAGS) != 0, c.alive);
        EXPECT_EQ(on_screen(record(0)), c.shown);
        if (c.shown) {
            EXPECT_EQ(s16(record(0) + OBJ_SCREEN_X), c.d);  // registered, clip or not
        }
        // Hiding keeps the palette reference, because the object may come into view later; only
        // ending gives it back.
        EXPECT_EQ(references(palette), c.alive ? 1u : 0u);
    }
}

// ---- the routine-table spawner

TEST_F(Spawners, TheRoutineTableSpawnerCallsEachEntrysInitialiserFromTheLast) {
    // sub_068A3D takes its table and count from r15 and r18. sub_068A33 brings its own nine
    // entries, as the full-pool test below shows by calling it without setting either register.
    const struct {
        v60_code entry;
        uint32_t table, count, first;  // first: the entry index of STAGE_GROUP_INITIALISERS[0] in table
    } runs[] = {{sub_068A3D, scenes::STAGE_OBJECT_GROUP_8, 3, 0}, {sub_068A33, STAGE8_CAMERA_GROUP, 9, 3}};
    for (const auto &r : runs) {
        SCOPED_TRACE(r.count);
        SetUp();
        // The call log outlives SetUp, so without this the second run would also count the first
        // run's three calls.
        group_calls().clear();
        pool_first_free(20);
        fill_canaries();
        cpu.r[15] = r.table;
        cpu.r[18] = r.count;
        ASSERT_TRUE(call(r.entry).returned());
        ASSERT_EQ(group_calls().size(), r.count);
        for (unsigned n = 0; n < r.count; n++) {
            SCOPED_TRACE(n);
            const group_call &c = group_calls()[n];
            // Call 0 gets the last entry. In the run of nine that is entry 8, which matches
            // initialiser 3 + 8 = 11 of the synthetic list.
            const uint32_t entry = r.table + ROUTINE_ENTRY_SIZE * (r.count - 1 - n);
            EXPECT_EQ(c.initialiser, romset_synth::STAGE_GROUP_INITIALISERS[r.first + r.count - 1 - n]);
            EXPECT_EQ(c.initialiser, rom32(entry));
            // r10 points just past the 32-bit routine address, at the rest of the entry.
            EXPECT_EQ(c.r10, entry + 4);
            EXPECT_EQ(c.r15, r.table);
            // r18 still counts the entry being made: the first call sees the full count and the
            // last sees 1.
            EXPECT_EQ(c.r18, r.count - n);
            // Call n gets record n, so each record must be marked active before the next search,
            // or the same one would be found again.
            EXPECT_EQ(c.r20, record(n));
            EXPECT_EQ(c.r19, record(n));
        }
        EXPECT_EQ(cpu.r[18], 0u);
        EXPECT_EQ(cpu.r[15], r.table);
    }
}

TEST_F(Spawners, TheRoutineTableSpawnerStopsAtTheFirstFullPool) {
    group_calls().clear();
    // Four free records serve the calls with r18 at 9, 8, 7 and 6. The fifth search fails with r18
    // at 5, and the loop stops there instead of counting on to 0 as the descriptor stubs do.
    pool_free_only({2, 9, 30, 31});
    ASSERT_TRUE(call(sub_068A33).returned());
    ASSERT_EQ(group_calls().size(), 4u);
    EXPECT_EQ(group_calls()[3].r18, 6u);
    EXPECT_EQ(group_calls()[3].r20, record(31));
    EXPECT_EQ(cpu.r[18], 5u);  // the entries left
    EXPECT_EQ(cpu.r[19], STATISTICS_AREA);
    EXPECT_TRUE(statistics_untouched());
}

// ---- the burst

class Burst : public SpawnerTest {
  protected:
    // Tests must not list this record as free, or a piece could be built over the object whose
    // position the burst copies.
    static constexpr unsigned SOURCE = 100;  // the calling object, an active record
    // The burst from the source with the records given free.
    void burst(std::initializer_list<unsigned> free) {
        pool_free_only(free);
        mox_write16(record(SOURCE) + OBJ_X_INT, 0x1088);
        mox_write16(record(SOURCE) + OBJ_DEPTH_INT, 0x1104);
        mox_write16(record(SOURCE) + OBJ_HEIGHT_INT, 0x0F90);
        fill_canaries();
        cpu.r[20] = record(SOURCE);
        ASSERT_TRUE(call(sub_068473).returned());
        // The burst uses r20 for its caller's object and must hand it back, since the caller goes
        // on with it.
        EXPECT_EQ(cpu.r[20], record(SOURCE));
        EXPECT_EQ(cpu.r[8], 0u);
        // Just the low half of r7 is checked, as the zoom step is a 16-bit value.
        EXPECT_EQ(cpu.r[7] & 0xFFFF, BURST_ZOOM_STEP);
    }
    // Piece from burst entry e (0-based).
    static void expect_piece(uint32_t p, unsigned e) {
        // An entry is made of 16-bit words: sprite id at 0, extra flag bits at 2, then the speeds
        // in x, depth and height at 4, 6 and 8.
        const uint32_t entry = BURST_PIECES + BURST_ENTRY_SIZE * e;
        // Bit 15 marks the record active and bit 9 is set for each piece; the entry's own bits are
        // added by OR, so an entry that repeats bit 9 changes nothing.
        EXPECT_EQ(u16(p + OBJ_FLAGS), 0x8200u | rom16(entry + 2));
        EXPECT_EQ(mox_read32(p + OBJ_HANDLER), BURST_PIECE_HANDLER);
        EXPECT_EQ(mox_read8(p + OBJ_DRAW_KIND), 1u);
        EXPECT_EQ(u16(p + OBJ_SPRITE_ID), rom16(entry));
        EXPECT_EQ(mox_read32(p + OBJ_FRAME_ENTRY), SPRITE_FRAME_TABLE + 16u * rom16(entry));
        EXPECT_EQ(u16(p + OBJ_VEL_X), rom16(entry + 4));
        EXPECT_EQ(u16(p + OBJ_VEL_DEPTH), rom16(entry + 6));
        EXPECT_EQ(u16(p + OBJ_VEL_HEIGHT), rom16(entry + 8));
        EXPECT_EQ(u16(p + OBJ_X_INT), 0x1088u);
        EXPECT_EQ(u16(p + OBJ_DEPTH_INT), 0x1104u);
        EXPECT_EQ(u16(p + OBJ_HEIGHT_INT), 0x0F90u);
        // In a piece the depth acceleration field holds the zoom step, so it must not be read as a
        // change of depth speed.
        EXPECT_EQ(u16(p + OBJ_ACCEL_DEPTH), BURST_ZOOM_STEP);
        EXPECT_EQ(u16(p + OBJ_ZOOM), BURST_ZOOM);
        EXPECT_EQ(mox_read8(p + OBJ_FRAME_TIMER), BURST_LIFETIME);
        EXPECT_EQ(u16(p + OBJ_PALETTE_ID), BURST_PALETTE);
        EXPECT_EQ(mox_read8(p + OBJ_PALETTE_SLOT), mox_read8(PALETTE_ID_SLOTS + BURST_PALETTE));
    }
};

TEST_F(Burst, FourPiecesFromTheLastEntryAtTheCallersPosition) {
    // Five records are free for four pieces, so the fifth shows that the burst stops by itself.
    burst({0, 1, 2, 3, 4});
    for (unsigned k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        expect_piece(record(k), 3 - k);
    }
    EXPECT_EQ(u16(record(4) + OBJ_FLAGS), 0u);
    EXPECT_EQ(references(BURST_PALETTE), 4u);
}

TEST_F(Burst, APieceWithoutAFreeRecordIsSkipped) {
    // Entries 3 and 2 get the two records, while 1 and 0 are dropped. burst() also expects r8 at
    // 0, so the loop runs through all entries even when the pool is full.
    burst({7, 60});
    expect_piece(record(7), 3);
    expect_piece(record(60), 2);
    EXPECT_TRUE(statistics_untouched());
    EXPECT_EQ(references(BURST_PALETTE), 2u);
}

TEST_F(Burst, APieceGrowsFallsAndEndsInItsThirtySecondRunKeepingBit9) {
    burst({0, 1, 2, 3});
    const uint32_t p = record(0);  // entry 3, bit 9 in its own bits too
    const uint32_t q = record(3);  // entry 0, no flag bits of its own
    // Makes sure that entry 0 brings no flag bits; otherwise bit 9 on q could come from the table
    // and not from the spawner.
    ASSERT_EQ(rom16(BURST_PIECES + 2), 0u);
    // The height has 16 fraction bits and the speed 8, which is why the speed is multiplied by 256
    // below: a speed of 0x100 moves a piece by one whole unit per run.
    int32_t height = int32_t(mox_read32(p + OBJ_HEIGHT));
    int16_t speed = s16(p + OBJ_VEL_HEIGHT);
    for (unsigned run = 1; run <= 31; run++) {
        SCOPED_TRACE(run);
        frame();
        // The speed changes before the height moves. After three runs the height has gained three
        // times the first speed plus 1 + 2 + 3 = 6 fall steps; the other order would give only 3
        // steps.
        speed = int16_t(speed + BURST_FALL_STEP);
        height += int32_t(speed) * 256;
        EXPECT_EQ(u16(p + OBJ_ZOOM), BURST_ZOOM + BURST_ZOOM_STEP * run);
        EXPECT_EQ(s16(p + OBJ_VEL_HEIGHT), speed);
        EXPECT_EQ(int32_t(mox_read32(p + OBJ_HEIGHT)), height);
        EXPECT_EQ(u16(p + OBJ_SAVED_HEIGHT), u16(p + OBJ_HEIGHT_INT));
        EXPECT_EQ(u16(p + OBJ_SAVED_X), u16(p + OBJ_X_INT));
        EXPECT_NE(u16(p + OBJ_FLAGS) & 0x0200, 0u);
        EXPECT_NE(u16(q + OBJ_FLAGS) & 0x0200, 0u);
        EXPECT_EQ(references(BURST_PALETTE), 4u);
    }
    // This is run 32. The pieces were made in one call with equal timers, so they all end here and
    // return their four palette references.
    frame();
    for (unsigned k = 0; k < 4; k++) {
        EXPECT_EQ(u16(record(k) + OBJ_FLAGS), 0u) << k;
    }
    EXPECT_EQ(references(BURST_PALETTE), 0u);
}

// ---- the falling rows

class Rows : public SpawnerTest {
  protected:
    void SetUp() override {
        SpawnerTest::SetUp();
        // With the camera at 0x1700 the five columns, 0x16E0 to 0x17E0 in steps of 64, lie at
        // screen x -32, 32, 96, 160 and 224.
        mox_write16(CAMERA_X, 0x1700);
    }
    static uint16_t x_of(unsigned k) { return u16(record(k) + OBJ_X_INT); }
};

TEST_F(Rows, TheRowSpawnerMakesRowOneThenRowTwoAndStopsAtAFullPool) {
    // Two records more than the ten objects need, so that record 10 can show that nothing follows
    // row two.
    pool_first_free(12);
    ASSERT_TRUE(call(sub_0692E6).returned());
    for (unsigned k = 0; k < 10; k++) {
        SCOPED_TRACE(k);
        const uint32_t o = record(k);
        const bool row2 = k >= 5;
        EXPECT_EQ(u16(o + OBJ_FLAGS), 0x8000u);
        EXPECT_EQ(mox_read32(o + OBJ_HANDLER), ROW_HANDLER);
        // The column is k % 5 in both rows: record 7 is the third object of row two, at 0x16E0 +
        // 128 = 0x1760.
        EXPECT_EQ(x_of(k), 0x16E0u + 64 * (k % 5));
        EXPECT_EQ(u16(o + OBJ_SAVED_X), x_of(k));
        EXPECT_EQ(u16(o + OBJ_DEPTH_INT), row2 ? 0x1100u : 0x108Cu);
        EXPECT_EQ(u16(o + OBJ_SAVED_DEPTH), row2 ? 0x1100u : 0x108Cu);
        EXPECT_EQ(u16(o + OBJ_HEIGHT_INT), row2 ? 0x0F00u : 0x0F60u);
        // These are the waits in frames; the timeline test below sees the rows drop in frames 60
        // and 120.
        EXPECT_EQ(mox_read8(o + OBJ_COUNTER), row2 ? 120u : 60u);
        EXPECT_EQ(mox_read8(o + OBJ_VARIANT), row2 ? 1u : 0u);
        EXPECT_EQ(mox_read32(o + OBJ_ANIM), row2 ? ROW2_ANIM : ROW1_ANIM);
        EXPECT_EQ(mox_read8(o + OBJ_CLASS), 0xFFu);
        EXPECT_EQ(mox_read8(o + OBJ_STATE), 0u);
        EXPECT_EQ(u16(o + OBJ_PALETTE_ID), ROW_PALETTE);
        // The animation has already taken its first step at the spawn, so the sprite isn't simply
        // that of frame 0.
        EXPECT_EQ(u16(o + OBJ_SPRITE_ID), first_step_sprite(row2 ? ROW2_ANIM : ROW1_ANIM));
    }
    EXPECT_EQ(u16(record(10) + OBJ_FLAGS), 0u);
    EXPECT_EQ(references(ROW_PALETTE), 10u);

    // The pool runs out one object into row two, before the first object, and in the middle of row
    // one. With none free, only the checks on r19 and the statistics say anything.
    const struct {
        unsigned free;
        unsigned made;
    } partial[] = {{6, 6}, {0, 0}, {3, 3}};
    for (const auto &c : partial) {
        SCOPED_TRACE(c.free);
        SetUp();
        pool_first_free(c.free);
        ASSERT_TRUE(call(sub_0692E6).returned());
        for (unsigned k = 0; k < c.free; k++) {
            EXPECT_EQ(x_of(k), 0x16E0u + 64 * (k % 5)) << k;
        }
        if (c.free == 6) {
            EXPECT_EQ(mox_read8(record(5) + OBJ_VARIANT), 1u);
        }
        EXPECT_EQ(cpu.r[19], STATISTICS_AREA);
        EXPECT_TRUE(statistics_untouched());
    }
}

TEST_F(Rows, EachRowWaitsDropsWithItsSoundsLandsOnTheGroundAndRowTwoEndsTheEvent) {
    pool_first_free(10);
    ASSERT_TRUE(call(sub_0692E6).returned());
    // The first object of each row stands for its row; the sound lists, five entries long, cover
    // the other four.
    const uint32_t row1 = record(0), row2 = record(5);
    // Bit 7 is the running event that row two must end. Bit 2 is set along with it to show that
    // the other flags survive, leaving 0x04.
    mox_write8(STAGE_EVENT_FLAGS, 0x84);
    // A count is already under way for player 1, so the check at the landing tells setting the
    // count from adding to it.
    mox_write16(PLAYER1_OUTPUT_COUNT, 3);
    unsigned landed1 = 0, landed2 = 0, event_end = 0;
    // The loop must be long enough for both landings and the event's end; the checks after it fail
    // if a landing never came.
    for (unsigned f = 1; f <= 400; f++) {
        SCOPED_TRACE(f);
        frame();
        const std::vector<unsigned> now = sounds();
        if (f < 60) {
            EXPECT_FALSE(on_screen(row1));
        }
        if (f < 120) {
            EXPECT_FALSE(on_screen(row2));
        }
        if (f == 60 || f == 120) {
            // The whole list is compared: one sound for each of the row's five objects, and none
            // from the other row in that frame.
            EXPECT_EQ(now, std::vector<unsigned>(5, ROW_DROP_SOUND));
            EXPECT_TRUE(on_screen(f == 60 ? row1 : row2));  // the drop runs in the frame the wait ends
        }
        // The states run 0 waiting, 1 dropping, 2 landed. Only the first frame in state 2 is
        // noted, since the object stays in it.
        if (!landed1 && mox_read8(row1 + OBJ_STATE) == 2) {
            landed1 = f;
            EXPECT_EQ(now, std::vector<unsigned>(5, ROW_LANDING_SOUND));
            EXPECT_EQ(u16(PLAYER1_OUTPUT_COUNT), ROW_OUTPUT_BLINK);
            EXPECT_EQ(u16(PLAYER2_OUTPUT_COUNT), ROW_OUTPUT_BLINK);
        }
        if (!landed2 && mox_read8(row2 + OBJ_STATE) == 2) {
            landed2 = f;
            EXPECT_EQ(now, std::vector<unsigned>(5, ROW_LANDING_SOUND));
            // Landing loads the counter again, now with the frames left until the event ends. It
            // is read in the landing frame, before any of them has been counted off.
            EXPECT_EQ(mox_read8(row2 + OBJ_COUNTER), ROW_EVENT_FRAMES);
        }
        if (landed1 && f > landed1) {
            EXPECT_TRUE(on_screen(row1));
        }
        // If the flag were cleared before row two landed, the landing frame itself would be noted
        // here and the comparison after the loop would fail.
        if (landed2 && !event_end && !(mox_read8(STAGE_EVENT_FLAGS) & 0x80)) event_end = f;
        for (uint32_t o : {row1, row2}) {
            if (mox_read8(o + OBJ_STATE) == 1) {
                // Height values grow downwards: row one falls from 0x0F60 and row two from 0x0F00,
                // 160 and 256 units short of 0x1000.
                EXPECT_LT(s16(o + OBJ_HEIGHT_INT), 0x1000) << "still dropping";
            }
        }
    }
    ASSERT_NE(landed1, 0u);
    ASSERT_NE(landed2, 0u);
    // Landed exactly on the ground, speeds cleared, the objects still there.
    for (uint32_t o : {row1, row2}) {
        // The height must equal the ground exactly, so a last step that goes past it has to be
        // corrected on landing.
        EXPECT_EQ(u16(o + OBJ_HEIGHT_INT), STAGE_GROUND);
        EXPECT_EQ(u16(o + OBJ_VEL_HEIGHT), 0u);
        EXPECT_EQ(u16(o + OBJ_ACCEL_HEIGHT), 0u);
        EXPECT_EQ(u16(o + OBJ_TARGET_VEL_HEIGHT), 0u);
        EXPECT_EQ(u16(o + OBJ_FLAGS) & 0x8000, 0x8000u);
    }
    EXPECT_EQ(event_end, landed2 + ROW_EVENT_FRAMES);
    EXPECT_EQ(mox_read8(STAGE_EVENT_FLAGS), 0x04u);
    // Row 2 at the fixed depth 761, row 1 by its depth: the same screen
    // position rules, other buckets.
    EXPECT_EQ(s16(row2 + OBJ_SCREEN_X), 0x16E0 - 0x1700);
    EXPECT_EQ(references(ROW_PALETTE), 10u);
}

TEST_F(Rows, AStateBeyondTheTableEndsTheRunAsAnUnknownJump) {
    lay(record(0), ROW_HANDLER);
    // States 0 to 2 are the valid ones, so 3 is the first value past the jump table.
    mox_write8(record(0) + OBJ_STATE, 3);
    const guest_test::fatal_result r = guest_test::fatal_run([&] {
        cpu.r[20] = record(0);
        call(sub_0693C9);
    });
    EXPECT_EQ(r.exit_status, 3);
    // The message is checked along with the exit status, so that some other fatal end can't pass
    // for the unknown jump.
    EXPECT_NE(r.error_output.find("Jump from 0693CA to 0693E1 has no translated target"), std::string::npos)
        << r.error_output;
}

}  // namespace

namespace {

// The paths that call nothing tick once per instruction: the descriptor
// handler's hidden return (7), a row object's wait (6, the branch slot's
// BR among them), a hidden effect-timed decoration (6), a bouncing piece's
// palette step at its last palette (3).
TEST_F(SpawnerTest, PathsThatCallNothingTickOncePerInstruction) {
    // Each layout keeps its handler on the short path: an x 500 past the camera is in the hidden
    // range from 480 on, and counters of 5 and 9 can't run out in a single run.
    const struct {
        uint32_t handler;
        uint64_t ticks;
        std::function<void(uint32_t)> lay_out;
    } cases[] = {
        {DESCRIPTOR_HANDLER, 7, [](uint32_t o) { mox_write16(o + OBJ_X_INT, CAMERA_AT + 500); }},
        {ROW_HANDLER, 6, [](uint32_t o) { mox_write8(o + OBJ_COUNTER, 5); }},
        {EFFECT_DECORATION_HANDLER, 6, [](uint32_t o) { mox_write8(o + OBJ_COUNTER, 9); }},
        {0x06B441, 3, [](uint32_t o) { mox_write16(o + OBJ_PALETTE_ID, BOUNCING_LAST_PALETTE); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.handler);
        lay(record(0), c.handler);
        c.lay_out(record(0));
        cpu.r[20] = record(0);
        // The handler is called directly and not through handle(), which drops the result that
        // carries the tick count.
        const guest_test::call_result r = call_at(c.handler);
        EXPECT_TRUE(r.returned());
        EXPECT_EQ(r.ticks, c.ticks);
        // The object must survive: a path that ended it would have more to do than these counts
        // allow.
        EXPECT_TRUE(active(record(0)));
    }
}

}  // namespace
