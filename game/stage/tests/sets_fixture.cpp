#include "game/stage/tests/sets_fixture.h"

#include <algorithm>
#include <cstring>

#include "game/display/addresses.h"
#include "game/kernel/globals.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_132936);  // the executor
V60_EXTERN(sub_133665);  // palette slot reset

namespace sets_test {

std::vector<table_call> table_calls;

namespace {
std::vector<uint32_t> tick_trace;
void on_tick(uint64_t) { tick_trace.push_back(mox_board.message_pc); }
}  // namespace

void SetsTest::trace_ticks() {
    tick_trace.clear();
    mox_board.hooks.hook_time_passes = on_tick;
}

const std::vector<uint32_t> &SetsTest::ticked() { return tick_trace; }

void SetsTest::SetUp() {
    GuestTest::SetUp();
    table_calls.clear();
    static const std::vector<uint8_t> program = romset_synth::game_images().program;
    std::memcpy(guest_test::program_image(), program.data(), program.size());
    EXPECT_TRUE(call(sub_133665).returned());
    camera(0x1000);
}

void SetsTest::camera(uint16_t x, uint16_t y) {
    mox_write16(CAMERA_X, x);
    mox_write16(CAMERA_Y, y);
}

void SetsTest::make(uint32_t object, v60_code initialiser, uint32_t r8, uint32_t r18) {
    for (uint32_t k = 0; k < OBJECT_SLOT_SIZE; k++)
        if (k != OBJ_SLOT_NUMBER) mox_write8(object + k, 0);
    cpu.r[19] = cpu.r[20] = object;
    cpu.r[8] = r8;
    cpu.r[18] = r18;
    EXPECT_TRUE(call(initialiser).returned());
}

void SetsTest::frame() { EXPECT_TRUE(call(sub_132936).returned()); }

void SetsTest::fill_small_pool(std::initializer_list<unsigned> free) {
    for (unsigned n = 128; n < 255; n++) mox_write16(record(n) + OBJ_FLAGS, 0x8000);
    for (unsigned n : free) mox_write16(record(n) + OBJ_FLAGS, 0);
}

void SetsTest::free_small_pool_but(std::initializer_list<uint32_t> kept) {
    for (unsigned n = 128; n < 255; n++)
        if (std::find(kept.begin(), kept.end(), record(n)) == kept.end()) mox_write16(record(n) + OBJ_FLAGS, 0);
}

std::vector<uint32_t> SetsTest::active_objects() {
    std::vector<uint32_t> found;
    for (unsigned n = 128; n < 255; n++)
        if (mox_read16(record(n) + OBJ_FLAGS) & 0x8000) found.push_back(record(n));
    return found;
}

unsigned SetsTest::palette_references(uint16_t id) {
    const uint8_t slot = mox_read8(PALETTE_ID_SLOTS + id);
    return slot == 0xFF ? 0 : mox_read8(display::PALETTE_SLOT_COUNTS + slot);
}

std::vector<uint8_t> SetsTest::sounds() {
    std::vector<uint8_t> codes;
    for (unsigned k = mox_read8(kernel::SOUND_RING); k != mox_read8(kernel::SOUND_RING_WRITE); k = (k + 1) & 0x1F)
        codes.push_back(mox_read8(kernel::SOUND_RING_CODES + k));
    return codes;
}

}  // namespace sets_test
