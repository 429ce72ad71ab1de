// Palette slots: acquire, release, the free-slot hint, the upload queue and
// the reset, with random sequences checked against the tables' invariants.
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "game/display/tests/display_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_133665);
V60_EXTERN(sub_13369E);
V60_EXTERN(sub_1336AF);
V60_EXTERN(sub_1336E5);
V60_EXTERN(sub_1336F1);
V60_EXTERN(sub_133797);
V60_EXTERN(sub_13379B);

namespace {

using namespace display_test;

constexpr uint32_t NEXT_FRESH = 0x20AC36, HINT = 0x20AC37, READ = 0x20AC38, QUEUED = 0x20AC3C;
constexpr uint32_t COUNTS = 0x20F800, SLOT_IDS = 0x20F840, RING = 0x20F8C0, ID_SLOTS = 0x20F9C0;
constexpr uint32_t QUEUE_ROUTINE = 0x1336AF;

class PaletteSlots : public guest_test::GuestTest {
  protected:
    void SetUp() override {
        GuestTest::SetUp();
        EXPECT_TRUE(call(sub_133665).returned());
    }
    // Acquires the slot of an id as a caller's CALL does: when the slot
    // takes an upload, the routine returns into the queue routine, which
    // the runtime runs once and whose RET comes back to the caller.
    uint32_t acquire(uint32_t id) {
        cpu.r[0] = id;
        const uint32_t stack = cpu.r[31];
        const auto result = call(sub_1336F1);
        if (result.target == QUEUE_ROUTINE) v60_returned_to(guest_test::RETURN_SENTINEL, 0);
        EXPECT_EQ(cpu.target, guest_test::RETURN_SENTINEL) << "id " << id;
        EXPECT_EQ(cpu.r[31], stack) << "id " << id;
        return cpu.r[0];
    }
    void release(uint32_t slot) {
        cpu.r[0] = slot;
        EXPECT_TRUE(call(sub_13379B).returned());
    }
    static uint8_t count(uint32_t slot) { return peek8(COUNTS + slot); }
    // The queued uploads as (destination, source) pairs, oldest first.
    static std::vector<std::pair<uint16_t, uint16_t>> queued() {
        std::vector<std::pair<uint16_t, uint16_t>> out;
        for (uint32_t k = 0; k < peek8(QUEUED); k++) {
            uint32_t a = peek32(READ) + 4 * k;
            if (a >= ID_SLOTS) a -= 256;
            out.emplace_back(peek16(a), peek16(a + 2));
        }
        return out;
    }
    using uploads = std::vector<std::pair<uint16_t, uint16_t>>;

  public:
    // Arrangements: id 5 in slot 1; slots 1-63 all taken (ids 100-162);
    // those, with slot 10 released again and hinted.
    void nothing() {}
    void hold_id_5() { acquire(5); }
    void all_taken() {
        for (uint32_t id = 100; id < 163; id++) acquire(id);
    }
    void all_taken_but_10() {
        all_taken();
        release(10);
    }
};

TEST_F(PaletteSlots, ResetState) {
    EXPECT_EQ(peek8(NEXT_FRESH), 1);
    EXPECT_EQ(peek8(HINT), 0xFF);
    EXPECT_EQ(peek32(READ), RING);
    EXPECT_EQ(peek8(QUEUED), 0);
    for (uint32_t s = 0; s < 64; s++) {
        EXPECT_EQ(count(s), 0);
        EXPECT_EQ(peek16(SLOT_IDS + 2 * s), 0xFFFF);
    }
    for (uint32_t id = 0; id < 576; id++) EXPECT_EQ(peek8(ID_SLOTS + id), 0xFF);
    EXPECT_EQ(peek8(ID_SLOTS + 576), 0);  // nothing beyond the table
}

TEST_F(PaletteSlots, SharedIdsShareASlotAndQueueOneUploadEach) {
    EXPECT_EQ(acquire(5), 1u);
    EXPECT_EQ(acquire(9), 2u);
    EXPECT_EQ(acquire(5), 1u);
    EXPECT_EQ(count(1), 2);
    EXPECT_EQ(count(2), 1);
    EXPECT_EQ(queued(), (uploads{{32, 160}, {64, 288}}));
    EXPECT_EQ(peek8(ID_SLOTS + 5), 1);
    EXPECT_EQ(peek16(SLOT_IDS + 2 * 2), 9);
}

TEST_F(PaletteSlots, TheUploadIsQueuedOnTheWayBack) {
    // A fresh slot: the acquire returns into the queue routine with r0 =
    // slot and r3 = id, and nothing is queued yet.
    cpu.r[0] = 5;
    const uint32_t stack = cpu.r[31];
    const auto run = call(sub_1336F1);
    EXPECT_EQ(run.target, QUEUE_ROUTINE);
    EXPECT_EQ(cpu.r[0], 1u);
    EXPECT_EQ(cpu.r[3], 5u);
    EXPECT_EQ(peek8(QUEUED), 0);
    // Run once, the queue routine queues the upload and returns to the caller.
    EXPECT_FALSE(v60_returned_to(guest_test::RETURN_SENTINEL, 0));
    EXPECT_EQ(cpu.target, guest_test::RETURN_SENTINEL);
    EXPECT_EQ(cpu.r[31], stack);
    EXPECT_EQ(queued(), (uploads{{32, 160}}));
    // A slot that already holds references returns straight to the caller.
    cpu.r[0] = 5;
    EXPECT_TRUE(call(sub_1336F1).returned());
    EXPECT_EQ(count(1), 2);
}

// The acquire changes r0 (the slot), r1, r2, r3, r10 and r11 only, on every
// path: the slot held already, a fresh slot with its upload, the hinted slot
// with the search for the next hint, and no slot left.
TEST_F(PaletteSlots, AcquireChangesOnlyItsRegisters) {
    using guest_test::registers;
    struct row {
        const char *name;
        void (PaletteSlots::*arrange)();
        uint32_t id;
        registers changed;
    };
    const row cases[] = {
        {"held", &PaletteSlots::hold_id_5, 5, {0, 1, 3}},
        {"fresh", &PaletteSlots::nothing, 5, {0, 1, 3, 10}},
        {"hinted", &PaletteSlots::all_taken_but_10, 200, {0, 1, 2, 3, 10, 11}},
        {"none left", &PaletteSlots::all_taken, 400, {0, 3}},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        (this->*c.arrange)();
        fill_canaries();
        acquire(c.id);
        EXPECT_EQ(changed_registers(), c.changed);
    }
}

TEST_F(PaletteSlots, ObjectEntriesKeepTheSlotInTheObject) {
    const uint32_t o = slot_address(140);
    poke16(o + 22, 300);
    cpu.r[20] = o;
    EXPECT_TRUE(call(sub_1336E5).returned());
    EXPECT_EQ(peek8(o + 24), 1);
    EXPECT_EQ(queued(), (uploads{{32, uint16_t(300 * 32)}}));
    EXPECT_TRUE(call(sub_133797).returned());
    EXPECT_EQ(count(1), 0);
    EXPECT_EQ(peek8(HINT), 1);
}

TEST_F(PaletteSlots, AReleasedSlotComesBackToItsIdWithANewUpload) {
    acquire(5);
    acquire(5);
    acquire(9);
    release(1);
    EXPECT_EQ(peek8(HINT), 0xFF);
    release(1);
    EXPECT_EQ(count(1), 0);
    EXPECT_EQ(peek8(HINT), 1);
    EXPECT_EQ(peek8(ID_SLOTS + 5), 1);  // the slot keeps its id
    EXPECT_EQ(acquire(5), 1u);
    EXPECT_EQ(queued(), (uploads{{32, 160}, {64, 288}, {32, 160}}));
    // The hint was taken: the search from slot 2 finds slot 3 (never handed out, count 0).
    EXPECT_EQ(peek8(HINT), 3);
    EXPECT_EQ(peek8(NEXT_FRESH), 3);
}

TEST_F(PaletteSlots, WithFreshSlotsGoneTheHintedSlotChangesHands) {
    for (uint32_t id = 100; id < 163; id++) EXPECT_EQ(acquire(id), id - 99);
    EXPECT_EQ(peek8(NEXT_FRESH), 64);
    poke8(QUEUED, 0);
    release(10);  // id 109
    EXPECT_EQ(peek8(HINT), 10);
    EXPECT_EQ(acquire(200), 10u);
    EXPECT_EQ(peek8(ID_SLOTS + 109), 0xFF);
    EXPECT_EQ(peek8(ID_SLOTS + 200), 10);
    EXPECT_EQ(peek16(SLOT_IDS + 20), 200);
    EXPECT_EQ(queued(), (uploads{{320, 6400}}));
    EXPECT_EQ(peek8(HINT), 0xFF);  // every other slot is in use
}

TEST_F(PaletteSlots, NoSlotLeftGivesSlotOneAndChangesNothing) {
    for (uint32_t id = 100; id < 163; id++) acquire(id);
    cpu.r[0] = 400;
    const auto result = call(sub_1336F1);
    EXPECT_TRUE(result.returned());
    EXPECT_EQ(cpu.r[0], 1u);
    EXPECT_EQ(ram_changes(), guest_test::changes{});
}

TEST_F(PaletteSlots, HintSearchSkipsTheTwoSlotsBelowTheTakenOne) {
    struct row {
        uint32_t taken;
        std::vector<uint32_t> free;  // slots with count 0 besides the taken one
        uint8_t hint;
    };
    const std::vector<row> cases = {
        {10, {9, 8}, 0xFF},       // s - 1 and s - 2 are not tested
        {10, {9, 8, 7}, 7},       // slot s - 3 is
        {10, {11, 3}, 11},        // upward first
        {10, {3, 63}, 63},
        {63, {1}, 1},
        {2, {1}, 1},              // below slot 3 the wrapped range is slot 1 alone
        {1, {63}, 63},
        {3, {1, 2}, 0xFF},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.taken);
        SetUp();
        for (uint32_t id = 100; id < 163; id++) acquire(id);
        for (uint32_t s : c.free) release(s);
        release(c.taken);
        poke8(HINT, uint8_t(c.taken));
        EXPECT_EQ(acquire(99 + c.taken), c.taken);
        EXPECT_EQ(peek8(HINT), c.hint);
    }
}

TEST_F(PaletteSlots, UploadQueueWrapsAndDropsThe65th) {
    poke32(READ, RING + 256 - 8);  // two entries before the ring's end
    for (uint32_t k = 0; k < 65; k++) {
        cpu.r[0] = k;
        cpu.r[3] = 500 + k;
        EXPECT_TRUE(call(sub_1336AF).returned());
    }
    EXPECT_EQ(peek8(QUEUED), 64);
    EXPECT_EQ(peek16(RING + 248), 0);
    EXPECT_EQ(peek16(RING + 252), 32);
    EXPECT_EQ(peek16(RING), 64);  // the third wrapped to the ring's start
    EXPECT_EQ(peek16(RING + 2), uint16_t(502 * 32));
    EXPECT_EQ(peek16(RING + 244), uint16_t(63 * 32));  // the 64th, just below the first
    const auto u = queued();
    ASSERT_EQ(u.size(), 64u);
    EXPECT_EQ(u.back(), (std::pair<uint16_t, uint16_t>{63 * 32, 563 * 32}));
}

TEST_F(PaletteSlots, AReleaseOfAFreeSlotWrapsItsCount) {
    acquire(5);
    release(1);
    release(1);
    EXPECT_EQ(count(1), 255);
}

TEST_F(PaletteSlots, FillWritesBlocksOfFourLongs) {
    cpu.r[0] = 0xA1B2C3D4;
    cpu.r[1] = 2;
    cpu.r[10] = 0x20C000;
    EXPECT_TRUE(call(sub_13369E).returned());
    EXPECT_EQ(cpu.r[10], 0x20C020u);
    EXPECT_EQ(cpu.r[1], 0u);
    for (uint32_t a = 0x20C000; a < 0x20C020; a += 4) EXPECT_EQ(peek32(a), 0xA1B2C3D4u);
    EXPECT_EQ(peek32(0x20C020), 0u);
}

// Random acquires and releases over a pool of ids. After every step: each
// mapped id's slot holds that id and the reverse; each slot's count is the
// number of references held on it; an upload is queued exactly when a slot
// is taken without references.
TEST_F(PaletteSlots, RandomSequencesKeepTheInvariants) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 20; round++) {
        SCOPED_TRACE(round);
        SetUp();
        std::vector<uint32_t> held;  // slots of the references the model holds
        std::vector<int> references(64, 0);
        for (int step = 0; step < 300; step++) {
            const bool take = held.empty() || (held.size() < 70 && rng() % 2 == 0);
            if (take) {
                const uint32_t id = rng() % 90 + (round % 2 ? 480 : 0);
                const bool fresh_or_hint = peek8(NEXT_FRESH) < 64 || (peek8(HINT) & 0x80) == 0;
                const bool mapped = peek8(ID_SLOTS + id) < 64;
                const uint8_t before = peek8(QUEUED);
                const uint32_t s = acquire(id);
                if (!mapped && !fresh_or_hint) {
                    EXPECT_EQ(s, 1u);  // the fallback holds no reference
                    continue;
                }
                ASSERT_LT(s, 64u);
                ASSERT_GT(s, 0u);
                EXPECT_EQ(peek8(ID_SLOTS + id), s);
                EXPECT_EQ(peek8(QUEUED), before + (references[s] == 0 ? 1 : 0));
                references[s] += 1;
                held.push_back(s);
            } else {
                const size_t i = rng() % held.size();
                release(held[i]);
                references[held[i]] -= 1;
                held.erase(held.begin() + long(i));
            }
            poke8(QUEUED, 0);  // the vertical blank took the uploads
            for (uint32_t s = 1; s < 64; s++) {
                ASSERT_EQ(count(s), references[s]) << "slot " << s;
                const uint16_t id = peek16(SLOT_IDS + 2 * s);
                if (id != 0xFFFF) {
                    ASSERT_EQ(peek8(ID_SLOTS + id), s) << "slot " << s;
                }
            }
            for (uint32_t id = 0; id < 576; id++) {
                const uint8_t s = peek8(ID_SLOTS + id);
                if (s != 0xFF) {
                    ASSERT_EQ(peek16(SLOT_IDS + 2 * s), id) << "id " << id;
                }
            }
            const uint8_t hint = peek8(HINT);
            if ((hint & 0x80) == 0) {
                ASSERT_EQ(count(hint), 0) << "hint " << int(hint);
            }
        }
    }
}

}  // namespace
