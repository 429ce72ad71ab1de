// Fixture of the attack starts' and attack states' tests: the stand
// fixture's enemy (every player object inactive, so no attack connects and
// no scan finds a player unless a test makes one) with values in the fields
// that the starts and the jump tail clear or keep, the flags bits that the
// per-frame routine sets, and its helpers: one game frame of the enemy (the
// per-frame routine), a label of the state routine or a routine run with the
// handler's registers, the frame-end stop's values, the trace of the enemy
// engine's own code, a script's frame durations and the attack tables' rows.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "game/enemies/tests/stand_fixture.h"
#include "runtime/kit.h"

V60_EXTERN(sub_072880);  // the per-frame routine

namespace enemies_test {

inline constexpr uint32_t FRAME_END = 0x07424B;
inline uint32_t attack_label_entry;

class AttackTest : public StandTest {
  protected:
    // Values the starts and the tails overwrite or keep.
    static constexpr uint8_t KEPT_HIT_STOP = 0x33, KEPT_HIT_SOUND = 0x44, KEPT_ORIENT = 0x01;
    static constexpr uint16_t KEPT_VEL_HEIGHT = 0xFE80, KEPT_ACCEL = 0x0030, STEP = 0x0042;

    void SetUp() override {
        StandTest::SetUp();
        const uint32_t e = ENEMY;
        mox_write16(e + OBJ_FLAGS, 0x8000 | RUN_FLAGS | (1u << FLAG_SPAWNED) | (1u << FLAG_ON_SCREEN));
        mox_write8(e + ENEMY_KIND, KEPT_HIT_STOP);
        mox_write8(e + OBJ_HIT_SOUND, KEPT_HIT_SOUND);
        mox_write8(e + ENEMY_CONNECTED, 1);
        mox_write8(e + OBJ_SHAKE_TIMER, 5);
        mox_write8(e + OBJ_CLASS, 7);
        mox_write8(e + OBJ_FRAME_INDEX, 3);
        mox_write8(e + OBJ_FRAME_TIMER, 9);
        mox_write32(e + OBJ_VEL_X, 0x01000200);
        mox_write32(e + OBJ_VEL_DEPTH, 0x03000400);
        mox_write16(e + OBJ_VEL_HEIGHT, KEPT_VEL_HEIGHT);
        mox_write16(e + OBJ_ACCEL_X, KEPT_ACCEL);
        mox_write8(e + OBJ_ORIENT, KEPT_ORIENT);
        mox_write16(e + OBJ_STEP_HEIGHT, STEP);
        mox_write16(e + ENEMY_DESTINATION_X, 0x7777);
    }

    // One game frame of the enemy: the per-frame routine as the executor
    // calls it.
    guest_test::call_result frame(uint32_t stop = 0) {
        enemy_registers();
        watch(stop);
        return call(sub_072880);
    }
    // The state routine at label with the handler's registers.
    guest_test::call_result label(uint32_t at, uint32_t stop = FRAME_END) {
        handler_registers();
        watch(stop);
        attack_label_entry = at;
        return call(+[] { state_block(attack_label_entry); });
    }
    // A routine with the handler's registers.
    guest_test::call_result routine(v60_code code, uint32_t stop = FRAME_END) {
        handler_registers();
        watch(stop);
        return call(code);
    }

    static uint8_t byte(uint32_t offset) { return mox_read8(ENEMY + offset); }
    static uint16_t half(uint32_t offset) { return mox_read16(ENEMY + offset); }
    static uint32_t word(uint32_t offset) { return mox_read32(ENEMY + offset); }
    uint32_t stop8(uint32_t offset) const { return at_stop_value(ENEMY + offset, 1); }
    uint32_t stop16(uint32_t offset) const { return at_stop_value(ENEMY + offset, 2); }
    uint32_t stop32(uint32_t offset) const { return at_stop_value(ENEMY + offset, 4); }

    // The trace's addresses in the enemy engine's code (0x072000-0x074FFF),
    // those of the services it calls left out.
    std::vector<uint32_t> own_trace() const {
        std::vector<uint32_t> own;
        for (uint32_t pc : trace())
            if (pc >= 0x072000 && pc < 0x075000) own.push_back(pc);
        return own;
    }
    // The addresses from .. to (both in), one a step: a stretch's trace.
    static std::vector<uint32_t> span(uint32_t from, uint32_t to) {
        std::vector<uint32_t> s;
        for (uint32_t pc = from; pc <= to; pc++) s.push_back(pc);
        return s;
    }
    static std::vector<uint32_t> join(std::initializer_list<std::vector<uint32_t>> parts) {
        std::vector<uint32_t> all;
        for (const std::vector<uint32_t> &p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    }
    // How many times pc was ticked.
    size_t times(uint32_t pc) const {
        size_t n = 0;
        for (uint32_t t : trace()) n += t == pc;
        return n;
    }

    // Frame i's duration in the anim_script at script.
    static uint8_t duration(uint32_t script, unsigned i) { return mox_read8(script + 6 + 6 * i); }
    // The script of the attack table at table for the variant.
    static uint32_t row(uint32_t table, uint8_t variant) { return mox_read32(table + 4 * (variant & 15)); }
};

}  // namespace enemies_test
