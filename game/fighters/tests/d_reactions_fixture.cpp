/*
 * Puts the fighter into a chosen state and frame, runs one handler of module D from its guest
 * address, and reads the fighter's fields back as they stood when the watched address was reached.
 * A test calls SetUp, then pose, then at, and only then at_stop, which works from what that run
 * recorded.
 */
#include "game/fighters/tests/d_reactions_fixture.h"

#include "runtime/kit.h"

namespace fighters_test {

namespace {

// The handler a run enters: the block of module D's code it lies in, at it.
uint32_t entered_at = 0;
// Takes no argument, so the address travels through entered_at, which must be set before the call.
// The tests run from the lowest block up: 0x10CEC5 is past 0x10CD2A but below 0x10D06E, so it
// enters block_10CE25.
void enter() {
    const uint32_t a = entered_at;
    if (a < 0x10CD2A) {
        d::block_10CA1F(a);
    } else if (a == 0x10CD2A) {
        d::block_10CD2A();
    } else if (a < 0x10D06E) {
        d::block_10CE25(a);
    } else {
        d::block_10D06E(a);
    }
}

}  // namespace

void DReactionTest::SetUp() {
    DFighterTest::SetUp();
    mox_write8(CONTROLS + CONTROLS_HELD, 0);
    mox_write8(CONTROLS + CONTROLS_PRESSED, 0);
}

void DReactionTest::pose(uint8_t state, uint8_t index, uint8_t timer, bool ground, uint32_t anim) {
    mox_write16(FIGHTER + OBJ_FLAGS, 0x8300);
    mox_write8(FIGHTER + OBJ_STATE, state);
    mox_write32(FIGHTER + OBJ_ANIM, anim);
    mox_write8(FIGHTER + OBJ_FRAME_INDEX, index);
    mox_write8(FIGHTER + OBJ_FRAME_TIMER, timer);
    mox_write8(FIGHTER + OBJ_CLASS, 0xFF);
    // Heights shrink upward, so subtracting 60 lifts the fighter off the floor.
    const uint16_t height = ground ? SAVED_HEIGHT : uint16_t(SAVED_HEIGHT - 60);
    mox_write16(FIGHTER + OBJ_HEIGHT_INT, height);
    mox_write16(FIGHTER + OBJ_SAVED_HEIGHT, height);
    mox_write8(FIGHTER + OBJ_CONTACT, ground ? 1 : 0);
}

guest_test::call_result DReactionTest::at(uint32_t handler, uint32_t stop) {
    frame_registers();
    v60_set8(cpu.r[12], 0);
    v60_set8(cpu.r[13], 0);
    watch(stop);
    entered_at = handler;
    return call(enter);
}

guest_test::fatal_result DReactionTest::fatal_handler(uint32_t handler) {
    // Set before the child process starts, so the child sees the address too.
    entered_at = handler;
    return guest_test::fatal_run([this] {
        frame_registers();
        v60_set8(cpu.r[12], 0);
        v60_set8(cpu.r[13], 0);
        call(enter);
    });
}

// Replays the changed bytes over the RAM image from the call, then joins bytes from the highest
// address down, as the guest is little-endian: 0x80, 0xFA gives 0xFA80, which is -1408 as a signed
// speed.
uint32_t DReactionTest::at_stop(uint32_t offset, unsigned width) const {
    std::vector<uint8_t> ram = ram_at_call();
    for (const guest_test::change &c : at_stop_changes()) ram[c.address & 0xFFFF] = c.after;
    uint32_t value = 0;
    for (unsigned k = width; k-- > 0;) value = value << 8 | ram[(FIGHTER + offset + k) & 0xFFFF];
    return value;
}

unsigned DReactionTest::effects() {
    unsigned found = 0;
    for (uint32_t s = SMALL_OBJECT_POOL; s < OBJECT_SLOTS_END; s += OBJECT_SLOT_SIZE)
        if (mox_read16(s + OBJ_FLAGS) == 0x8400 && mox_read32(s + OBJ_HANDLER) == SMALL_EFFECT_HANDLER) found++;
    return found;
}

void DReactionTest::fill_small_pool() {
    // Flags 0x8001 differ from the 0x8400 that effects() looks for, so these fillers are not
    // counted.
    for (uint32_t s = SMALL_OBJECT_POOL; s < OBJECT_SLOTS_END; s += OBJECT_SLOT_SIZE) mox_write16(s + OBJ_FLAGS, 0x8001);
}

int DReactionTest::rom_s8(uint32_t address) { return int8_t(mox_read8(address)); }

unsigned DReactionTest::duration(uint32_t script, unsigned index) { return mox_read8(script + 6 + 6 * index); }

}  // namespace fighters_test
