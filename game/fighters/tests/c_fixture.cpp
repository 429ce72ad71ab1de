/*
 * Drives module C's fighter update for the tests, in process or in a child run that may end
 * fatally, and lays out the objects it meets. SetUp comes first, since it installs the handler and
 * records the test that ran() later asks.
 */
#include "game/fighters/tests/c_fixture.h"

#include "game/fighters/tests/companion_setup.h"
#include "runtime/kit.h"

V60_EXTERN(sub_108791);
V60_EXTERN(sub_134481);

namespace fighters_c_test {

namespace {
FighterCTest *running_test = nullptr;
}  // namespace

bool FighterCTest::ran(uint32_t pc) { return running_test && running_test->ticked(pc); }

void FighterCTest::SetUp() {
    // The base set-up clears the slots, so the handler has to be written after it.
    FighterTest::SetUp();
    running_test = this;
    mox_write32(FIGHTER + OBJ_HANDLER, C_UPDATE);
}

guest_test::call_result FighterCTest::update(uint32_t stop) {
    update_registers();
    watch(stop);
    return call(sub_108791);
}

namespace {
// The fatal hook's lambda captures nothing, so extra reaches it through this pointer.
void (*at_end)() = nullptr;
}  // namespace

guest_test::fatal_result FighterCTest::fatal_update(void (*extra)()) {
    return guest_test::fatal_run([this, extra] {
        at_end = extra;
        program_fatal_end = [](const char *) {
            if (at_end) at_end();
        };
        update_registers();
        watch();
        call(sub_108791);
        // Reached when the update returns; a fatal end calls extra from the hook instead.
        if (at_end) at_end();
    });
}

void FighterCTest::companion(uint8_t mode, uint8_t shots) { lay_companion(C_COMPANION, mode, shots); }

bool FighterCTest::take_hold(uint8_t mode) {
    fill_canaries();
    cpu.r[20] = C_COMPANION;
    // The mode goes in from bit 4 up: mode 3 gives 0x30.
    cpu.r[7] = uint32_t(mode) << 4;
    EXPECT_TRUE(call(sub_134481).returned());
    return cpu.cy;
}

void FighterCTest::fill_actor_pool() { take_actor_pool(); }

unsigned FighterCTest::actors() {
    unsigned n = 0;
    for (uint32_t k = 0; k < objects::ACTOR_POOL_RECORDS; k++) {
        const uint32_t record = ACTOR_POOL + ACTOR_RECORD_SIZE * k;
        // Flags bit 15 marks a taken record; a full pool counts one less than ACTOR_POOL_RECORDS.
        if (record != C_COMPANION && (mox_read16(record + OBJ_FLAGS) & 0x8000)) n++;
    }
    return n;
}

void FighterCTest::leap_partner(uint16_t x, uint16_t depth, uint16_t height, uint8_t counter, uint16_t bound,
                                uint8_t subtype) {
    mox_write8(FIGHTER + OBJ_OTHER_SLOT, C_PARTNER_SLOT);
    mox_write16(C_PARTNER + OBJ_X_INT, x);
    mox_write16(C_PARTNER + OBJ_DEPTH_INT, depth);
    mox_write16(C_PARTNER + OBJ_HEIGHT_INT, height);
    mox_write8(C_PARTNER + OBJ_COUNTER, counter);
    mox_write16(C_PARTNER + OBJ_ACCEL_HEIGHT, bound);
    mox_write8(C_PARTNER + OBJ_VARIANT, subtype);
}

std::vector<unsigned> FighterCTest::sounds() { return queued_sounds(); }

}  // namespace fighters_c_test
