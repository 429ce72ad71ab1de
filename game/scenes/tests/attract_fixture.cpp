/*
 * Loads the synthetic program image into the guest before each test and keeps the log of
 * initialiser calls that tests read back.
 */
#include "game/scenes/tests/attract_fixture.h"

#include <cstring>

#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_133665);  // palette slot reset

namespace attract_test {

std::vector<recorded> recordings;

void record(uint32_t initialiser) {
    recordings.push_back({initialiser, cpu.r[7], cpu.r[19], cpu.r[20], mox_read16(cpu.r[20] + OBJ_FLAGS),
                          mox_read16(FRAME_COUNTER)});
    // Overwritten to expose a caller that expects these registers to survive the call.
    cpu.r[0] = 0xA0A0A0A0;
    cpu.r[1] = 0xA1A1A1A1;
    cpu.r[10] = 0xAAAAAAAA;
}

void AttractTest::SetUp() {
    GuestTest::SetUp();
    recordings.clear();
    // Static, so the set is built only once.
    static const std::vector<uint8_t> program = romset_synth::game_images().program;
    std::memcpy(guest_test::program_image(), program.data(), program.size());
    EXPECT_TRUE(call(sub_133665).returned());
}

}  // namespace attract_test
