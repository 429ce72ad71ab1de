// The timed list steps of the two attract scenes, their slot preparation and
// the small-pool allocation, on lists a test lays out in the program image.
#include <gtest/gtest.h>

#include "game/scenes/tests/attract_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_136C5A);
V60_EXTERN(sub_136C99);
V60_EXTERN(sub_13804B);
V60_EXTERN(sub_13806D);

namespace {

using namespace attract_test;
using guest_test::flags;
using guest_test::put16;
using guest_test::put32;
using guest_test::registers;

constexpr uint32_t LIST = 0x0C8000, GROUPS = 0x0C8100;

// A stage_event_list of rows {time, group}, the groups {count, initialisers}
// behind it, ended by a row of time 0xFFFF.
void stage_list(const std::vector<std::pair<uint16_t, std::vector<uint32_t>>> &rows, uint16_t count_override = 0xFFFF) {
    uint32_t row = LIST, group = GROUPS;
    for (const auto &[time, initialisers] : rows) {
        put16(row, time);
        put32(row + 2, group);
        put16(group, count_override != 0xFFFF ? count_override : uint16_t(initialisers.size()));
        for (size_t k = 0; k < initialisers.size(); k++) put32(group + 2 + 4 * uint32_t(k), initialisers[k]);
        row += 6;
        group += 2 + 4 * uint32_t(initialisers.size());
    }
    put16(row, 0xFFFF);
    put32(row + 2, GROUPS);
    mox_write32(TRIGGER_LIST_POINTER, LIST);
}

// An alternate_event_list of rows {time, initialiser}.
void alternate_list(const std::vector<std::pair<uint16_t, uint32_t>> &rows) {
    uint32_t row = LIST;
    for (const auto &[time, initialiser] : rows) {
        put16(row, time);
        put32(row + 2, initialiser);
        row += 6;
    }
    put16(row, 0xFFFF);
    mox_write32(TRIGGER_LIST_POINTER, LIST);
}

// Every slot from 9 busy (flags 0x8000) but the ones given.
void busy_slots_but(const std::vector<unsigned> &free) {
    for (unsigned n = 9; n < 255; n++) mox_write16(slot(n) + OBJ_FLAGS, 0x8000);
    for (unsigned n : free) mox_write16(slot(n) + OBJ_FLAGS, 0);
}

class ListTest : public AttractTest {};

TEST_F(ListTest, TheFirstSceneWaitsOneFrameLongerThanTheSecond) {
    struct step_case {
        const char *name;
        v60_code step;
        uint16_t made_at;  // frame_counter of the first call that makes the object
        uint16_t flags;    // as handed over
    };
    const step_case cases[] = {{"first scene", sub_136C5A, 11, 0x8400}, {"second scene", sub_13804B, 10, 0x0000}};
    for (const step_case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.step == sub_136C5A)
            stage_list({{10, {RECORDER}}});
        else
            alternate_list({{10, RECORDER}});
        for (uint16_t fc = 9; fc <= 12; fc++) {
            mox_write16(FRAME_COUNTER, fc);
            const auto run = call(c.step);
            EXPECT_TRUE(run.returned()) << fc;
            EXPECT_EQ(recordings.size(), fc >= c.made_at ? 1u : 0u) << fc;
            EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), fc >= c.made_at ? LIST + 6 : LIST) << fc;
        }
        ASSERT_EQ(recordings.size(), 1u);
        EXPECT_EQ(recordings[0].frame_counter, c.made_at);
        EXPECT_EQ(recordings[0].flags, c.flags);
        EXPECT_EQ(recordings[0].r20, c.step == sub_136C5A ? slot(9) : SMALL_OBJECT_POOL);
    }
}

TEST_F(ListTest, RowsDueTogetherTakeTwoCallsInTheFirstSceneAndOneInTheSecond) {
    stage_list({{5, {RECORDER}}, {5, {RECORDER_ACTIVE}}});
    mox_write16(FRAME_COUNTER, 6);
    EXPECT_TRUE(call(sub_136C5A).returned());
    ASSERT_EQ(recordings.size(), 1u);
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST + 6);
    EXPECT_TRUE(call(sub_136C5A).returned());
    ASSERT_EQ(recordings.size(), 2u);
    EXPECT_EQ(recordings[1].initialiser, RECORDER_ACTIVE);
    // The recorder left slot 9's flags at 0x8400: the second object found it busy.
    EXPECT_EQ(recordings[1].r20, slot(10));
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST + 12);

    SetUp();
    alternate_list({{5, RECORDER_ACTIVE}, {5, RECORDER}, {6, RECORDER}});
    mox_write16(FRAME_COUNTER, 5);
    fill_canaries();
    const auto run = call(sub_13804B);
    EXPECT_TRUE(run.returned());
    ASSERT_EQ(recordings.size(), 2u);
    EXPECT_EQ(recordings[0].initialiser, RECORDER_ACTIVE);
    EXPECT_EQ(recordings[0].r20, SMALL_OBJECT_POOL);
    EXPECT_EQ(recordings[1].initialiser, RECORDER);
    EXPECT_EQ(recordings[1].r20, SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE);  // the first is active now
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST + 12);
    // The initialisers' clobbers of r0, r1 and r10 show; r18-r20 are the step's.
    EXPECT_EQ(changed_registers(), (registers{0, 1, 10, 18, 19, 20}));
}

TEST_F(ListTest, AGroupWalkKeepsR7AndR19AcrossTheInitialisers) {
    stage_list({{0, {RECORDER, RECORDER_ACTIVE, RECORDER}}});
    mox_write16(FRAME_COUNTER, 1);
    fill_canaries();
    EXPECT_TRUE(call(sub_136C5A).returned());
    ASSERT_EQ(recordings.size(), 3u);
    for (uint32_t k = 0; k < 3; k++) {
        EXPECT_EQ(recordings[k].r7, 3 - k) << k;
        EXPECT_EQ(recordings[k].r19, GROUPS + 2 + 4 * (k + 1)) << k;  // past the initialiser called
        EXPECT_EQ(recordings[k].r20, slot(9 + k)) << k;
        EXPECT_EQ(recordings[k].flags, 0x8400u) << k;
    }
    EXPECT_EQ(changed_registers(), (registers{0, 1, 7, 10, 19, 20}));
}

TEST_F(ListTest, AGroupOfThreeWithTwoFreeSlotsMakesTwoAndConsumesTheRow) {
    stage_list({{0, {RECORDER, RECORDER, RECORDER}}});
    busy_slots_but({40, 254});
    // Flags bit 15 clear but other bits set: not free for this list.
    mox_write16(slot(12) + OBJ_FLAGS, 0x0100);
    mox_write16(FRAME_COUNTER, 1);
    const auto run = call(sub_136C5A);
    EXPECT_TRUE(run.returned());
    ASSERT_EQ(recordings.size(), 2u);
    EXPECT_EQ(recordings[0].r20, slot(40));
    EXPECT_EQ(recordings[1].r20, slot(254));
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST + 6);
    EXPECT_EQ(mox_read16(slot(12) + OBJ_FLAGS), 0x0100u);
}

TEST_F(ListTest, TheFirstSceneScansExactly246SlotsFromSlot9) {
    stage_list({{0, {RECORDER}}});
    busy_slots_but({});
    // Slot 8 and the first bytes past slot 254 are free but not scanned.
    mox_write16(slot(8) + OBJ_FLAGS, 0);
    mox_write16(OBJECT_SLOTS_END, 0);
    mox_write16(FRAME_COUNTER, 1);
    const auto run = call(sub_136C5A);
    EXPECT_TRUE(run.returned());
    EXPECT_TRUE(recordings.empty());
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST + 6);
    // The row (7), the scan's set-up (2), five instructions a busy slot, RET.
    EXPECT_EQ(run.ticks, 7u + 2u + 5u * 246u + 1u);
}

TEST_F(ListTest, AGroupCountOf0MakesOneObject) {
    stage_list({{0, {RECORDER, RECORDER}}}, 0);
    mox_write16(FRAME_COUNTER, 1);
    EXPECT_TRUE(call(sub_136C5A).returned());
    EXPECT_EQ(recordings.size(), 1u);
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST + 6);
}

TEST_F(ListTest, TheSecondSceneWaitsWithItsRowWhileThePoolIsFull) {
    alternate_list({{0, RECORDER}});
    for (unsigned n = 128; n < 255; n++) mox_write16(slot(n) + OBJ_FLAGS, 0x8000);
    mox_write16(FRAME_COUNTER, 3);
    EXPECT_TRUE(call(sub_13804B).returned());
    EXPECT_TRUE(recordings.empty());
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST);
    mox_write16(slot(200) + OBJ_FLAGS, 0x7FFF);  // bit 15 clear: free for this list
    EXPECT_TRUE(call(sub_13804B).returned());
    ASSERT_EQ(recordings.size(), 1u);
    EXPECT_EQ(recordings[0].r20, slot(200));
    EXPECT_EQ(recordings[0].flags, 0u);
    EXPECT_EQ(mox_read32(TRIGGER_LIST_POINTER), LIST + 6);
}

TEST_F(ListTest, SlotPreparationClearsFortyLongsKeepingTheSlotNumber) {
    const uint32_t s = slot(30);
    for (uint32_t k = 0; k < 160; k++) mox_write8(s + k, uint8_t(0x11 + k));
    mox_write8(s + 160, 0x77);
    fill_canaries();
    cpu.r[20] = s;
    const auto run = call(sub_136C99);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(run.ticks, 3u + 3u * 40u + 3u);
    EXPECT_EQ(changed_registers(), (registers{0, 1, 10}));
    EXPECT_EQ(mox_read16(s + OBJ_FLAGS), 0x8400u);
    for (uint32_t k = 2; k < 160; k++) EXPECT_EQ(mox_read8(s + k), k == OBJ_SLOT_NUMBER ? 0x11 + k : 0u) << k;
    EXPECT_EQ(mox_read8(s + 160), 0x77u);
}

TEST_F(ListTest, SmallPoolAllocationAnswersByTheCarry) {
    // Full: 127 slots scanned from 0x2050A0, carry clear, r1, r2 and r10 kept.
    for (unsigned n = 128; n < 255; n++) mox_write16(slot(n) + OBJ_FLAGS, 0x8000);
    mox_write16(OBJECT_SLOTS_END, 0);
    fill_canaries();
    auto run = call(sub_13806D);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(flags(), "");
    EXPECT_EQ(run.ticks, 5u + 5u * 127u + 5u);
    EXPECT_EQ(changed_registers(), (registers{0, 19}));
    // A slot with other flag bits but bit 15 clear is taken and cleared, flags 0.
    const uint32_t s = slot(131);
    for (uint32_t k = 0; k < 160; k++) mox_write8(s + k, uint8_t(0x21 + k));
    mox_write16(s + OBJ_FLAGS, 0x0100);
    fill_canaries();
    run = call(sub_13806D);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(flags(), "S CY");
    EXPECT_EQ(cpu.r[19], s);
    EXPECT_EQ(run.ticks, 5u + 5u * 3u + 2u + 3u + 3u * 40u + 1u + 5u);
    EXPECT_EQ(changed_registers(), (registers{0, 19}));
    for (uint32_t k = 0; k < 160; k++) EXPECT_EQ(mox_read8(s + k), k == OBJ_SLOT_NUMBER ? 0x21 + k : 0u) << k;
}

}  // namespace
