/*
 * Sets up the hit-reaction tests' starting state and reads back their results. SetUp lays the
 * scripts and step tables, pose then puts the fighter into a state, and handler or frame prepares
 * the registers, sets the watch and runs the guest code. Results come in two views: at_stop
 * rebuilds a field as it was at the watched stop, while b, h, sounds and dust read memory as it
 * stands now.
 */
#include "game/fighters/tests/reactions_fixture.h"

#include "runtime/kit.h"

namespace fighters_test {

using guest_test::put8;

// A script of the test (the fixture's own animation otherwise).
constexpr uint32_t GENERIC_SCRIPT = LOCAL_DATA + 0x800;

void ReactionTest::SetUp() {
    FighterTest::SetUp();
    // Nothing held or pressed: the stand state that reactions end in stands.
    mox_write8(CONTROLS + CONTROLS_HELD, 0);
    mox_write8(CONTROLS + CONTROLS_PRESSED, 0);
    lay_script(ANIM_SLUMP, {{3, 0, 0, 70}, {2, 0, 0, 71}, {4, 0, 0, 72}, {2, 0, 0, 73}, {5, 0, 0, 74}});
    lay_script(ANIM_KNOCK_BACK, {{2, 0, 0, 75}, {3, 0, 0, 76}, {6, 0, 0, 77}});
    lay_script(ANIM_LYING, {{4, 0, 0, 78}, {9, 0, 0, 79}});
    lay_script(ANIM_LYING_HARD, {{5, 0, 0, 80}, {11, 0, 0, 81}});
    // The steps are signed but laid as raw bytes, so -3 goes in as 0xFD.
    for (uint32_t k = 0; k < 6; k++) put8(SLUMP_STEPS + k, uint8_t(SLUMP_STEP_BYTES[k]));
    for (uint32_t k = 0; k < 6; k++) put8(SLIDE_STEPS + k, uint8_t(SLIDE_STEP_BYTES[k]));
    for (uint32_t k = 0; k < 12; k++) put8(THROW_STEPS + k, uint8_t(THROW_STEP_BYTES[k]));
    lay_script(GENERIC_SCRIPT, {{6, 0, 0, 90}, {5, 0, 0, 91}, {4, 0, 0, 92}, {3, 0, 0, 93}, {7, 0, 0, 94},
                                {6, 0, 0, 95}, {5, 0, 0, 96}, {4, 0, 0, 97}, {3, 0, 0, 98}});
}

// An anim of 0 selects the generic script, so address 0 can't be posed as a script.
void ReactionTest::pose(uint8_t state, uint8_t index, uint8_t timer, bool ground, uint32_t anim) {
    mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
    mox_write8(FIGHTER + OBJ_STATE, state);
    mox_write32(FIGHTER + OBJ_ANIM, anim ? anim : GENERIC_SCRIPT);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, index);
    mox_write8(FIGHTER + OBJ_FRAME_TIMER, timer);
    mox_write8(FIGHTER + OBJ_CLASS, 0xFF);
    // Smaller values are higher up: the airborne pose is 60 less than the floor's. Current and
    // saved height get the same value, so the pose itself shows no height change.
    const uint16_t height = ground ? SAVED_HEIGHT : uint16_t(SAVED_HEIGHT - 60);
    mox_write16(FIGHTER + OBJ_HEIGHT_INT, height);
    mox_write16(FIGHTER + OBJ_SAVED_HEIGHT, height);
    mox_write8(FIGHTER + OBJ_CONTACT, ground ? 1 : 0);
}

guest_test::call_result ReactionTest::handler(uint8_t state, uint32_t stop) {
    frame_registers();
    v60_set8(cpu.r[12], 0);
    v60_set8(cpu.r[13], 0);
    watch(stop);
    // Slots lie 3 bytes apart, so state 34 enters at STATE_TABLE + 102.
    return call(v60_find_code(STATE_TABLE + 3 * state));
}

guest_test::call_result ReactionTest::frame(uint32_t stop) {
    update_registers();
    watch(stop);
    return call(v60_find_code(FIGHTER_UPDATE));
}

uint32_t ReactionTest::at_stop(uint32_t offset, unsigned width) const {
    std::vector<uint8_t> ram = ram_at_call();
    // The changes up to the stop are laid over the RAM as it was at the call, so writes made after
    // the stop don't show.
    for (const guest_test::change &c : at_stop_changes()) ram[c.address & 0xFFFF] = c.after;
    uint32_t value = 0;
    // Little-endian, high byte first into value: bytes 0x80, 0x05 give 0x0580, or 1408.
    for (unsigned k = width; k-- > 0;) value = value << 8 | ram[(FIGHTER + offset + k) & 0xFFFF];
    return value;
}

uint8_t ReactionTest::b(uint32_t offset) { return mox_read8(FIGHTER + offset); }
int16_t ReactionTest::h(uint32_t offset) { return int16_t(mox_read16(FIGHTER + offset)); }

std::vector<unsigned> ReactionTest::sounds() {
    std::vector<unsigned> codes;
    // Reads from entry 0 up to the write index, so the list is complete only while the index has
    // not wrapped.
    for (uint32_t k = 0; k < mox_read8(SOUND_RING_WRITE); k++) codes.push_back(mox_read8(kernel::SOUND_RING_CODES + k));
    return codes;
}

unsigned ReactionTest::dust() {
    unsigned found = 0;
    for (uint32_t s = SMALL_OBJECT_POOL; s < OBJECT_SLOTS_END; s += OBJECT_SLOT_SIZE)
        if (mox_read16(s + OBJ_FLAGS) == 0x8400 && mox_read32(s + OBJ_HANDLER) == SMALL_EFFECT_HANDLER) found++;
    return found;
}

void ReactionTest::fill_small_pool() {
    // 0x8001 differs from the 0x8400 that dust looks for, so these filler records are not counted
    // as effects.
    for (uint32_t s = SMALL_OBJECT_POOL; s < OBJECT_SLOTS_END; s += OBJECT_SLOT_SIZE) mox_write16(s + OBJ_FLAGS, 0x8001);
}

}  // namespace fighters_test
