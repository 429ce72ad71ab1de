#include "game/fighters/tests/c_fixture.h"

#include "runtime/kit.h"

V60_EXTERN(sub_108791);
V60_EXTERN(sub_134481);

namespace fighters_c_test {

namespace {
FighterCTest *running_test = nullptr;
}  // namespace

bool FighterCTest::ran(uint32_t pc) { return running_test && running_test->ticked(pc); }

void FighterCTest::SetUp() {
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
        if (at_end) at_end();
    });
}

void FighterCTest::companion(uint8_t mode, uint8_t shots) {
    const uint32_t c = C_COMPANION;
    mox_write16(c + OBJ_FLAGS, 0x8000);
    mox_write16(c + OBJ_X_INT, SAVED_X + 10);
    mox_write16(c + OBJ_SAVED_X, SAVED_X + 10);
    mox_write16(c + OBJ_DEPTH_INT, SAVED_DEPTH - 4);
    mox_write16(c + OBJ_SAVED_DEPTH, SAVED_DEPTH - 4);
    mox_write16(c + OBJ_HEIGHT_INT, SAVED_HEIGHT);
    mox_write16(c + OBJ_SAVED_HEIGHT, SAVED_HEIGHT);
    mox_write16(c + OBJ_GROUND, mox_read16(FIGHTER + OBJ_GROUND));
    mox_write8(c + OBJ_CONTACT, 1);
    mox_write8(c + OBJ_ORIENT, 0x08);
    mox_write8(c + OBJ_RAND_BYTE, shots);
    mox_write8(c + OBJ_VARIANT, mode);
    mox_write8(FIGHTER + OBJ_STATE, STATE_STAND);
    mox_write8(FIGHTER + OBJ_CONTROL, 0);
    mox_write8(FIGHTER + OBJ_ACTION_REQUEST, 0);
    mox_write8(CONTROLS + objects::CONTROLS_EDGE, 0x10);
}

bool FighterCTest::take_hold(uint8_t mode) {
    fill_canaries();
    cpu.r[20] = C_COMPANION;
    cpu.r[7] = uint32_t(mode) << 4;
    EXPECT_TRUE(call(sub_134481).returned());
    return cpu.cy;
}

void FighterCTest::fill_actor_pool() {
    for (uint32_t k = 0; k < objects::ACTOR_POOL_RECORDS; k++)
        mox_write16(ACTOR_POOL + ACTOR_RECORD_SIZE * k + ACTOR_TASK2_FLAGS, 0x0001);
}

unsigned FighterCTest::actors() {
    unsigned n = 0;
    for (uint32_t k = 0; k < objects::ACTOR_POOL_RECORDS; k++) {
        const uint32_t record = ACTOR_POOL + ACTOR_RECORD_SIZE * k;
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

std::vector<unsigned> FighterCTest::sounds() {
    std::vector<unsigned> codes;
    for (uint32_t k = 0; k < mox_read8(SOUND_RING_WRITE); k++) codes.push_back(mox_read8(kernel::SOUND_RING_CODES + k));
    return codes;
}

}  // namespace fighters_c_test
