// Fixture of the airborne states', the ends' and the lying state's tests:
// the attack fixture's enemy (players inactive unless a test makes them)
// with copies of the hit scripts those states run (the hit requests lay
// them in the synthetic set), and its helpers: a state's slot run with the
// handler's registers, the pose of the animation, the player records'
// points and the sum of the 64 palette slot counts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/enemies/tests/attack_fixture.h"

namespace enemies_test {

// The hit scripts the states run: address, frame durations.
struct hit_script {
    uint32_t address;
    std::vector<uint8_t> durations;
};
inline const std::vector<hit_script> &hit_scripts() {
    static const std::vector<hit_script> scripts = {
        {0x075A9A, {2, 3, 4, 5}},                 // 29
        {0x075B06, {3, 2, 3, 4, 2, 3}},           // 33
        {0x075B90, {3, 2, 3, 3, 2, 4}},           // 35
        {0x075BD4, {2, 3, 4}},                    // 37, 49, 54
        {0x075BF6, {2, 3, 4, 3, 2}},              // 38
        {0x075C28, {2, 2, 3, 2, 2, 3, 4}},        // 40
        {0x075C60, {2, 3, 2, 2, 3, 2, 2, 3, 4}},  // 41
        {0x075CB0, {2, 2, 2, 2, 2, 2, 3, 4}},     // 42
        {0x075CEE, {2, 2, 2, 2, 3, 2, 2, 3}},     // 43
        {0x075D2C, {2, 2, 2, 2, 2, 2, 3, 4}},     // 44
        {0x075D6A, {4}},                          // 45, 46
        {0x075D76, {2, 3, 4, 3, 2, 3}},           // 51
        {0x075DA2, {3, 2}},                       // 48
        {0x075DB6, {3, 2, 4, 2}},                 // 55
        {0x075DE6, {2, 3, 2}},                    // 47
    };
    return scripts;
}

inline uint32_t ends_slot_entry;

class EndsTest : public AttackTest {
  protected:
    void SetUp() override {
        AttackTest::SetUp();
        for (const hit_script &s : hit_scripts()) {
            std::vector<fighters_test::frame> frames;
            uint16_t sprite = 20;
            for (const uint8_t d : s.durations) frames.push_back({d, 0, 0, sprite++});
            guest_test::put8(s.address - 1, 0xFF);
            lay_script(s.address, frames);
        }
    }

    // The enemy in state at frame index with timer, in script.
    static void pose(uint8_t state, uint8_t index, uint8_t timer, uint32_t script) {
        mox_write8(ENEMY + OBJ_STATE, state);
        mox_write8(ENEMY + OBJ_FRAME_INDEX, index);
        mox_write8(ENEMY + OBJ_FRAME_TIMER, timer);
        mox_write32(ENEMY + OBJ_ANIM, script);
    }
    static void air(bool in_air, int16_t vel_height = 0) {
        mox_write8(ENEMY + OBJ_CONTACT, in_air ? 0 : 1);
        mox_write16(ENEMY + OBJ_VEL_HEIGHT, uint16_t(vel_height));
    }
    static void facing_left(bool left) { mox_write8(ENEMY + OBJ_ORIENT, left ? 0x08 : 0x00); }
    static uint32_t slot_of(uint8_t state) { return STATE_TABLE + 3 * state; }
    // The state's slot with the handler's registers.
    guest_test::call_result slot_run(uint8_t state, uint32_t stop = FRAME_END) {
        handler_registers();
        watch(stop);
        ends_slot_entry = slot_of(state);
        return call(+[] { v60_jump(ends_slot_entry); });
    }
    static uint32_t points(unsigned player) { return mox_read32(player_record(player) + PLAYER_POINTS); }
    static void set_points(unsigned player, uint32_t value) { mox_write32(player_record(player) + PLAYER_POINTS, value); }
    static unsigned palette_count_sum() {
        unsigned sum = 0;
        for (uint32_t k = 0; k < 64; k++) sum += mox_read8(0x20F800 + k);
        return sum;
    }
    // The trace's ticks from the first at from up to the first at to (both
    // in), the empty list when either is missing.
    std::vector<uint32_t> trace_between(uint32_t from, uint32_t to) const {
        const std::vector<uint32_t> &t = trace();
        std::vector<uint32_t> part;
        bool in = false;
        for (uint32_t pc : t) {
            if (pc == from) in = true;
            if (in) part.push_back(pc);
            if (in && pc == to) return part;
        }
        return {};
    }
};

}  // namespace enemies_test
