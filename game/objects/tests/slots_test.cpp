// The executor, the clears and the allocators of the object slots.
#include <gtest/gtest.h>

#include "game/objects/tests/objects_fixture.h"
#include "runtime/kit.h"

// Checks the routines that run, clear and hand out the 255 object slots of 160 bytes, comparing
// RAM, registers, flags and instruction counts after direct calls. Bit 15 of a slot's flags word
// ties them together: the executor calls the handlers of slots that have it set, and the
// allocators pass over such slots. An actor record takes two neighbouring slots and comes back
// already active, while a small slot comes back cleared and still free. The allocators answer in
// the carry, with the address in r20.
V60_EXTERN(sub_132550);
V60_EXTERN(sub_13255F);
V60_EXTERN(sub_132638);
V60_EXTERN(sub_132928);
V60_EXTERN(sub_132936);
V60_EXTERN(sub_134C51);
V60_EXTERN(sub_134C6B);
V60_EXTERN(sub_134C7F);
V60_EXTERN(sub_134C91);
V60_EXTERN(sub_134CBE);

namespace {

using namespace objects_test;
using guest_test::flags;
using guest_test::registers;

class SlotsTest : public ObjectsTest {};

// Guest instructions of one executor slot: an inactive one, and one whose
// handler is the probe (a single RET) with the CALL.
constexpr uint64_t INACTIVE_SLOT = 6;
constexpr uint64_t PROBED_SLOT = 8;
constexpr uint64_t PASS_START = 3;  // r20, current_slot, the branch into the loop
constexpr uint64_t PASS_END = 1;    // RET

// The probe calls expected for these slots, in order.
std::vector<probe_call> probes_of(std::initializer_list<unsigned> slots) {
    // Address and number are expected as a pair, so a call with the right address but a wrong slot
    // number fails the comparison.
    std::vector<probe_call> calls;
    for (unsigned n : slots) calls.push_back({slot(n), uint8_t(n)});
    return calls;
}

TEST_F(SlotsTest, ExecutorRunsActiveSlotsInOrderWithR20AndCurrentSlot) {
    for (unsigned n : {200u, 3u, 50u, 254u, 0u}) activate(slot(n), PROBE);
    mox_write16(slot(60), 0x7FFF);  // every flag but bit 15: not run
    fill_canaries();
    const auto run = call(sub_132936);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(probe_calls, probes_of({0, 3, 50, 200, 254}));
    EXPECT_EQ(mox_read8(CURRENT_SLOT), 255u);
    EXPECT_EQ(cpu.r[20], OBJECT_SLOTS_END);
    EXPECT_EQ(changed_registers(), (registers{20}));
    // This is 3 + 250 * 6 + 5 * 8 + 1 = 1544; slot 60 counts among the 250 inactive ones although
    // its other flags are set.
    EXPECT_EQ(run.ticks, PASS_START + 250 * INACTIVE_SLOT + 5 * PROBED_SLOT + PASS_END);
}

TEST_F(SlotsTest, ExecutorCostsSixInstructionsPerInactiveSlot) {
    EXPECT_EQ(call(sub_132936).ticks, PASS_START + 255 * INACTIVE_SLOT + PASS_END);
    EXPECT_EQ(call(sub_132928).ticks, PASS_START + 127 * INACTIVE_SLOT + PASS_END);
}

// A slot's flags are read when the pass reaches it, not when the pass starts. So slot 20,
// activated by slot 10, still runs in this pass, while slot 5, already behind, waits for the next.
// Slot 30 runs once and is gone after clearing its own flags.
TEST_F(SlotsTest, SlotsActivatedDuringAPassRunAboveNowAndBelowNextPass) {
    activate(slot(10), PROBE);
    probe_actions[slot(10)] = [] {
        activate(slot(20), PROBE);  // above the running slot: this pass
        activate(slot(5), PROBE);   // below it: the next pass
    };
    probe_actions[slot(30)] = [] { mox_write16(slot(30) + OBJ_FLAGS, 0); };  // frees itself
    activate(slot(30), PROBE);
    EXPECT_TRUE(call(sub_132936).returned());
    EXPECT_EQ(probe_calls, probes_of({10, 20, 30}));
    probe_calls.clear();
    EXPECT_TRUE(call(sub_132936).returned());
    EXPECT_EQ(probe_calls, probes_of({5, 10, 20}));
}

TEST_F(SlotsTest, ARecordsSecondSlotRunsRightAfterIt) {
    activate(slot(40), PROBE);
    activate(slot(41), PROBE);  // actor_record.task2_flags at +160 of slot 40
    // Slot 42, the first half of this record, is inactive, and slot 43 runs all the same: the
    // executor goes by slots, not by records.
    activate(slot(43), PROBE);
    EXPECT_TRUE(call(sub_132936).returned());
    EXPECT_EQ(probe_calls, probes_of({40, 41, 43}));
}

TEST_F(SlotsTest, SmallPoolPassRunsSlots128On) {
    activate(slot(100), PROBE);
    activate(slot(127), PROBE);
    activate(slot(128), PROBE);
    activate(slot(254), PROBE);
    const auto run = call(sub_132928);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(probe_calls, probes_of({128, 254}));
    EXPECT_EQ(mox_read8(CURRENT_SLOT), 255u);
    EXPECT_EQ(run.ticks, PASS_START + 125 * INACTIVE_SLOT + 2 * PROBED_SLOT + PASS_END);
}

TEST_F(SlotsTest, AHandlerWithoutCodeEndsTheRun) {
    activate(slot(7), 0x0C0100);
    const auto result = guest_test::fatal_run([this] { call(sub_132936); });
    EXPECT_EQ(result.exit_status, 3);
    EXPECT_EQ(result.error_output, "No translated code starts at 0C0100 (frame 0)\n");
}

// ---- clears

void fill_slots(uint32_t from, uint32_t to, uint32_t value) {
    // Stores whole longs from from up to but not including to, so the length has to be a multiple
    // of 4 or the last store runs past the end.
    for (uint32_t a = from; a < to; a += 4) mox_write32(a, value);
}

TEST_F(SlotsTest, FullClearZeroesAndNumbersEverySlot) {
    fill_slots(OBJECT_SLOTS, OBJECT_SLOTS_END, 0xA5C3A5C3);
    fill_canaries();
    const auto run = call(sub_132550);
    EXPECT_TRUE(run.returned());
    for (uint32_t a = OBJECT_SLOTS; a < OBJECT_SLOTS_END; a++) {
        const uint32_t offset = (a - OBJECT_SLOTS) % OBJECT_SLOT_SIZE, n = (a - OBJECT_SLOTS) / OBJECT_SLOT_SIZE;
        ASSERT_EQ(mox_read8(a), offset == OBJ_SLOT_NUMBER ? n : 0u) << std::hex << a;
    }
    EXPECT_EQ(mox_read32(OBJECT_SLOTS_END), 0u);  // nothing past the slots (statistics area, zero)
    EXPECT_EQ(changed_registers(), (registers{7, 8, 9, 20}));
    EXPECT_EQ(cpu.r[20], OBJECT_SLOTS_END);
    EXPECT_EQ(cpu.r[9], 255u);
    EXPECT_EQ(cpu.r[7], 0u);
    // Per slot: the CALL, PUSH, MOV, eight passes of five longs with the
    // count and its branch, the number, its increment, POP, RET, the count
    // and its branch.
    constexpr uint64_t per_slot = 1 + 2 + 8 * (5 + 2) + 4 + 2;
    EXPECT_EQ(run.ticks, 4 + 1 + 255 * per_slot + 1);
}

TEST_F(SlotsTest, ClearOfSomeSlotsUsesTheFillAndWrapsTheNumberAsAByte) {
    fill_slots(slot(130), slot(134), 0x11111111);
    fill_canaries();
    cpu.r[20] = slot(130);
    cpu.r[7] = 3;
    cpu.r[8] = 0x12345678;
    cpu.r[9] = 0xABCDEFFE;
    EXPECT_TRUE(call(sub_13255F).returned());
    for (unsigned k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        const uint32_t s = slot(130 + k);
        EXPECT_EQ(mox_read32(s), 0x12345678u);
        EXPECT_EQ(mox_read32(s + 156), 0x12345678u);
        // The numbers run 0xFE, 0xFF, 0x00. No carry leaves the low byte, so r9 ends as 0xABCDEF01
        // and not 0xABCDF001.
        EXPECT_EQ(mox_read8(s + OBJ_SLOT_NUMBER), uint8_t(0xFE + k));
        EXPECT_EQ(mox_read8(s + OBJ_SLOT_NUMBER + 1), 0x12u);  // the byte above is the fill's
    }
    EXPECT_EQ(mox_read32(slot(133)), 0x11111111u);
    EXPECT_EQ(cpu.r[9], 0xABCDEF01u);  // only the low byte counts
    EXPECT_EQ(cpu.r[20], slot(133));
    EXPECT_EQ(changed_registers(), (registers{7, 9, 20}));
}

TEST_F(SlotsTest, FlagClearTakesBits3_5And11OffRecords) {
    for (unsigned n : {0u, 2u, 4u, 6u}) mox_write16(slot(n), 0xFFFF);
    // Slot 1 is the second half of the first record and has to keep its flags: r7 counts steps of
    // two slots. In the first halves, 0xFFFF less 0x0008, 0x0020 and 0x0800 leaves 0xF7D7.
    mox_write16(slot(1), 0xFFFF);
    fill_canaries();
    cpu.r[20] = slot(0);
    cpu.r[7] = 3;
    EXPECT_TRUE(call(sub_132638).returned());
    for (unsigned n : {0u, 2u, 4u}) EXPECT_EQ(mox_read16(slot(n)), 0xF7D7u) << n;
    EXPECT_EQ(mox_read16(slot(6)), 0xFFFFu);
    EXPECT_EQ(mox_read16(slot(1)), 0xFFFFu);
    EXPECT_EQ(cpu.r[20], slot(6));
    EXPECT_EQ(changed_registers(), (registers{7, 20}));
}

// ---- allocators

// Every slot active (flags 0x8000) and numbered, the rest of each slot a pattern.
void busy_slots() {
    // The nonzero pattern makes bytes that an allocator fails to clear visible. This overwrites
    // the flags of all slots, so it has to run before free_slot().
    for (unsigned n = 0; n < 255; n++) {
        fill_slots(slot(n), slot(n + 1), 0x5AA55AA5);
        mox_write16(slot(n), 0x8000);
        mox_write8(slot(n) + OBJ_SLOT_NUMBER, uint8_t(n));
    }
}

void free_slot(unsigned n) { mox_write16(slot(n), 0); }

// A record is free just when both its slots are: slot 9 alone, beside a busy slot 8, is not
// enough. A failed search leaves r20 one step past its range: slot 104 (0x2041A0) upward, slot 6
// (0x200460) downward, slot 108 (0x204420) for the aux pool, and the end of the slots (0x20A000)
// for the small pool. A caller therefore has to test the carry before it uses r20.
TEST_F(SlotsTest, AllocatorsAnswerInTheCarryWithTheRecordInR20) {
    struct row {
        const char *what;
        v60_code allocator;
        std::vector<unsigned> free;  // slots made free
        bool found;
        uint32_t r20;
    };
    const row cases[] = {
        {"lowest first", sub_134C91, {8, 9, 10, 11}, true, slot(8)},
        {"a busy second slot is skipped", sub_134C91, {8, 10, 11}, true, slot(10)},
        {"only the second slot free", sub_134C91, {9}, false, AUX_ACTOR_POOL},
        {"highest first", sub_134C7F, {8, 9, 100, 101, 102, 103}, true, slot(102)},
        {"highest first, only slots 8-9", sub_134C7F, {8, 9}, true, slot(8)},
        {"aux pool, first record", sub_134C6B, {104, 105, 106, 107}, true, slot(104)},
        {"aux pool, second record", sub_134C6B, {106, 107, 108, 109}, true, slot(106)},
        {"aux pool, never the third", sub_134C6B, {108, 109}, false, 0x204420},
        {"small pool, first free", sub_134C51, {129, 200}, true, slot(129)},
        {"small pool, the last", sub_134C51, {254}, true, slot(254)},
        {"actor pool full", sub_134C91, {}, false, 0x2041A0},
        {"actor pool full, downward", sub_134C7F, {}, false, 0x200460},
        {"aux pool full", sub_134C6B, {}, false, 0x204420},
        {"small pool full", sub_134C51, {}, false, 0x20A000},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        busy_slots();
        for (unsigned n : c.free) free_slot(n);
        fill_canaries();
        EXPECT_TRUE(call(c.allocator).returned());
        EXPECT_EQ(guest_test::flags(), c.found ? "S CY" : "");
        EXPECT_EQ(cpu.r[20], c.r20);
        const bool small = c.allocator == sub_134C51;
        EXPECT_EQ(changed_registers(), small ? (registers{0, 20}) : (registers{0, 1, 20}));
        if (small && !c.found) {
            EXPECT_EQ(cpu.r[0], 0u);
        }
    }
}

TEST_F(SlotsTest, RecordsComeBackActiveWithHandler0AndTheirNumbers) {
    busy_slots();
    free_slot(20);
    free_slot(21);
    mox_write8(slot(20) + OBJ_SLOT_NUMBER, 0x77);  // numbers are kept, not made
    mox_write8(slot(21) + OBJ_SLOT_NUMBER, 0x78);
    EXPECT_TRUE(call(sub_134C91).returned());
    ASSERT_EQ(cpu.r[20], slot(20));
    EXPECT_EQ(flags(), "S CY");
    // Offset 1 is the high byte of the first slot's flags, so 0x80 there means 0x8000, active. The
    // second slot's flags must be 0: it stays idle until a task is installed.
    for (uint32_t offset = 0; offset < ACTOR_RECORD_SIZE; offset++) {
        const uint32_t expected = offset == 1                    ? 0x80
                                  : offset == OBJ_SLOT_NUMBER    ? 0x77
                                  : offset == ACTOR_SLOT2_NUMBER ? 0x78
                                                                 : 0;
        ASSERT_EQ(mox_read8(slot(20) + offset), expected) << offset;
    }
    EXPECT_EQ(mox_read16(slot(22)), 0x8000u);  // the next record untouched
}

// Slots 8-9 to 102-103 make 48 records, and 8-9 is the last one tried on the way down. The count
// is 4 + 282 + 133 = 419.
TEST_F(SlotsTest, DownwardSearchFindsSlots8And9After48Probes) {
    busy_slots();
    free_slot(8);
    free_slot(9);
    const auto run = call(sub_134C7F);
    EXPECT_TRUE(run.returned());
    EXPECT_TRUE(cpu.cy);
    EXPECT_EQ(cpu.r[20], slot(8));
    // The set-up and its jump; 47 busy records of six instructions; the
    // free one: two tests, the CALL of the clear, its 126 instructions, the
    // answer and the RET.
    EXPECT_EQ(run.ticks, 4 + 47 * 6 + (4 + 1 + 126 + 2));
}

// Since the flags come back as 0, the caller has to set bit 15 before it allocates again, or the
// search finds the same slot once more.
TEST_F(SlotsTest, SmallSlotsComeBackClearedAndStillFree) {
    busy_slots();
    free_slot(140);
    EXPECT_TRUE(call(sub_134C51).returned());
    ASSERT_EQ(cpu.r[20], slot(140));
    EXPECT_TRUE(cpu.cy);
    for (uint32_t offset = 0; offset < OBJECT_SLOT_SIZE; offset++)
        ASSERT_EQ(mox_read8(slot(140) + offset), offset == OBJ_SLOT_NUMBER ? 140u : 0u) << offset;
    EXPECT_EQ(mox_read16(slot(141)), 0x8000u);
}

TEST_F(SlotsTest, SlotClearFreesAtOnceKeepingTheNumber) {
    busy_slots();
    fill_canaries();
    cpu.r[20] = slot(150);
    // Cleared beforehand so that the carry in the result must come from the call.
    cpu.cy = 0;
    const auto run = call(sub_134CBE);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(flags(), "S CY");
    // Even r20 is unchanged, so a caller can go on using the slot's address.
    EXPECT_TRUE(changed_registers().empty());
    for (uint32_t offset = 0; offset < OBJECT_SLOT_SIZE; offset++)
        ASSERT_EQ(mox_read8(slot(150) + offset), offset == OBJ_SLOT_NUMBER ? 150u : 0u) << offset;
    EXPECT_EQ(mox_read16(slot(151)), 0x8000u);
    EXPECT_EQ(run.ticks, 4 + 8 * (5 + 2) + 6);
    // The slot is free at once: the small allocator hands it out next.
    EXPECT_TRUE(call(sub_134C51).returned());
    EXPECT_TRUE(cpu.cy);
    EXPECT_EQ(cpu.r[20], slot(150));
}

}  // namespace
