/*
 * Keeps the call log and the per-test setup behind the framework tests. SetUp empties the log,
 * loads the program image and resets the palette slots; after that, record appends a snapshot for
 * each call, in call order.
 */
#include "game/scenes/tests/framework_fixture.h"

#include <cstring>

#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_133665);  // palette slot reset

namespace framework_test {

std::vector<recorded> recordings;

void record(uint32_t routine) {
    recorded r{routine, {}, 0, mox_read16(FRAME_COUNTER)};
    for (unsigned i = 0; i < 31; i++) r.r[i] = cpu.r[i];
    // Flags stay 0 when r20 is outside the object slots.
    if (cpu.r[20] >= OBJECT_SLOTS && cpu.r[20] < OBJECT_SLOTS_END) r.flags = mox_read16(cpu.r[20] + OBJ_FLAGS);
    recordings.push_back(r);
    cpu.r[0] = 0xA0A0A0A0;
    cpu.r[1] = 0xA1A1A1A1;
    cpu.r[10] = 0xAAAAAAAA;
}

std::vector<uint32_t> recorded_routines() {
    std::vector<uint32_t> v;
    for (const recorded &r : recordings) v.push_back(r.routine);
    return v;
}

void FrameworkTest::SetUp() {
    GuestTest::SetUp();
    recordings.clear();
    // Built once, then copied for each test, so changes a test makes to the image do not carry
    // over.
    static const std::vector<uint8_t> program = romset_synth::game_images().program;
    std::memcpy(guest_test::program_image(), program.data(), program.size());
    EXPECT_TRUE(call(sub_133665).returned());
}

void FrameworkTest::player_input(unsigned n, uint8_t active, uint8_t pressed) {
    mox_write8(PLAYER_ACTIVE + n, active);
    mox_write32(PLAYER_RECORDS + PLAYER_RECORD_SIZE * n + PR_CONTROLS, CONTROLS_RECORD + n);
    mox_write8(CONTROLS_RECORD + n + CONTROLS_PRESSED_LANE, pressed);
}

}  // namespace framework_test
