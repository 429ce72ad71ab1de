// The small-pool allocator: the first small_object_pool record with flags
// bit 15 clear, cleared but for its slot number, with r1, r2 and r10 kept.
#include "game/globals.h"
#include "runtime/kit.h"
#include "runtime/tests/guest_fixture.h"

V60_EXTERN(sub_06980C);

namespace {

using namespace game;
using guest_test::flags;
using guest_test::registers;

constexpr uint32_t record(unsigned k) { return SMALL_OBJECT_POOL + OBJECT_SLOT_SIZE * k; }

class SmallPool : public guest_test::GuestTest {
  protected:
    // Every record active, each byte telling its place, slot numbers 128 on.
    void fill_pool() {
        for (unsigned k = 0; k < SMALL_POOL_SLOTS; k++) {
            for (uint32_t b = 0; b < OBJECT_SLOT_SIZE; b++) mox_write8(record(k) + b, uint8_t(0x31 + b + 7 * k));
            mox_write16(record(k) + OBJ_FLAGS, uint16_t(0x8000 | k));
            mox_write8(record(k) + OBJ_SLOT_NUMBER, uint8_t(128 + k));
        }
    }
};

TEST_F(SmallPool, TakesTheFirstRecordWithBit15ClearWhateverItsOtherFlags) {
    struct case_ {
        const char *name;
        unsigned free;     // the record made free
        uint16_t flags;    // its flags
    } cases[] = {
        {"first, flags 0", 0, 0x0000},
        {"a 0x4000 record", 5, 0x4000},
        {"other bits set", 60, 0x7FFF},
        {"the last", 126, 0x0001},
    };
    for (const case_ &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        fill_pool();
        mox_write16(record(c.free) + OBJ_FLAGS, c.flags);
        if (c.free + 1 < SMALL_POOL_SLOTS) mox_write16(record(c.free + 1) + OBJ_FLAGS, 0);  // a later free one
        fill_canaries();
        const uint32_t r1 = cpu.r[1], r2 = cpu.r[2], r10 = cpu.r[10];
        const auto run = call(sub_06980C);
        EXPECT_TRUE(run.returned());
        EXPECT_EQ(flags(), "S CY");  // r25 - r31 borrows
        EXPECT_EQ(cpu.r[19], record(c.free));
        EXPECT_EQ(cpu.r[0], 0u);
        EXPECT_EQ(changed_registers(), (registers{0, 19}));
        EXPECT_EQ(cpu.r[1], r1);
        EXPECT_EQ(cpu.r[2], r2);
        EXPECT_EQ(cpu.r[10], r10);
        for (uint32_t b = 0; b < OBJECT_SLOT_SIZE; b++)
            EXPECT_EQ(mox_read8(record(c.free) + b), b == OBJ_SLOT_NUMBER ? 128 + c.free : 0u) << b;
        // Only that record changed.
        for (const guest_test::change &ch : ram_changes())
            EXPECT_TRUE(ch.address >= record(c.free) && ch.address < record(c.free) + OBJECT_SLOT_SIZE) << std::hex << ch.address;
    }
}

TEST_F(SmallPool, AFullPoolAnswersCarryClearWithR19PastThePoolAndWritesNothing) {
    fill_pool();
    fill_canaries();
    const auto run = call(sub_06980C);
    EXPECT_TRUE(run.returned());
    EXPECT_EQ(flags(), "");
    EXPECT_EQ(cpu.r[19], OBJECT_SLOTS_END);
    EXPECT_EQ(cpu.r[0], 0u);
    EXPECT_EQ(changed_registers(), (registers{0, 19}));
    EXPECT_TRUE(ram_changes().empty());
}

}  // namespace
