/*
 * Gives each test an empty probe log, no probe actions and a fresh copy of the program image.
 */
#include "game/objects/tests/objects_fixture.h"

#include <cstring>

#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

namespace objects_test {

std::vector<probe_call> probe_calls;
std::map<uint32_t, std::function<void()>> probe_actions;

// The call is logged before its action runs, so the action already finds its own entry in
// probe_calls.
void probe_entered() {
    probe_calls.push_back({cpu.r[20], mox_read8(CURRENT_SLOT)});
    const auto action = probe_actions.find(cpu.r[20]);
    if (action != probe_actions.end()) action->second();
}

void ObjectsTest::SetUp() {
    GuestTest::SetUp();
    probe_calls.clear();
    probe_actions.clear();
    // Built once and copied for each test.
    static const std::vector<uint8_t> program = romset_synth::game_images().program;
    std::memcpy(guest_test::program_image(), program.data(), program.size());
}

void ObjectsTest::activate(uint32_t object, uint32_t handler, uint16_t flags) {
    mox_write16(object + OBJ_FLAGS, flags);
    mox_write32(object + OBJ_HANDLER, handler);
}

}  // namespace objects_test
