// What the hit-request tests of the fighter modules share: the snapshot a
// request is taken from (counters, speeds, class 0, shake and untouchable
// that show what a reaction writes and what it keeps; four player records
// with output sentinels of their own; the attacker in actor_pool slot 8;
// the layer-0 scroll; three units of stock), the work RAM writes of the
// template's reaction setters, and the registers the update calls a
// request's slot with. The fixture is a base over a module's fighter test.
#pragma once

#include <cstdint>
#include <vector>

#include "game/fighters/tests/fighter_fixture.h"
#include "game/fighters/tests/overlay_checks.h"
#include "game/scenes/scenes.h"
#include "runtime/kit.h"

namespace fighters_test::hits {

constexpr uint32_t F = FIGHTER;
constexpr uint8_t ARGUMENT = 0x45, DAMAGE = 9, ORIENT = 0x09, STATE_COUNTER_BYTE = 0x5A;
constexpr uint16_t ATTACKER_X = 0x1230, ATTACKER_SAVED_X = 0x1240, ATTACKER_SAVED_DEPTH = 0x10E0,
                   ATTACKER_SAVED_HEIGHT = 0x0FF0, ATTACKER_GROUND = 0x0FE0, LAYER0_X = 0x0010;
constexpr uint16_t OUTPUT_SENTINELS[4] = {OUTPUT_TIMER, 0x2345, 0x3456, 0x4567};
constexpr uint32_t OVERLAY = 0x11C87B, OVERLAY_STARTED = 0x11C948;

inline ram_write out(uint16_t frames) { return {PLAYER + PLAYER_OUTPUT_TIMER, 2, frames}; }

// fighter_set_reaction_state's writes.
inline std::vector<ram_write> reaction(uint8_t state, uint32_t anim, uint8_t action) {
    return {{F + OBJ_ACTION, 1, action},   {F + OBJ_CLASS, 1, uint32_t(action & ~0x40)},
            {F + OBJ_ANIM, 4, anim},       {F + OBJ_STATE, 1, state},
            {F + OBJ_FRAME_TIMER, 1, 1},   {F + OBJ_FRAME_INDEX, 1, 0},
            {F + OBJ_VEL_X, 4, 0},         {F + OBJ_VEL_DEPTH, 4, 0}};
}
// fighter_set_state_still's.
inline std::vector<ram_write> still(uint8_t state, uint32_t anim, uint8_t timer) {
    return {{F + OBJ_ANIM, 4, anim},     {F + OBJ_STATE, 1, state},   {F + OBJ_FRAME_TIMER, 1, timer},
            {F + OBJ_CLASS, 1, 0xFF},    {F + OBJ_FRAME_INDEX, 1, 0}, {F + OBJ_VEL_X, 4, 0},
            {F + OBJ_VEL_DEPTH, 4, 0},   {F + OBJ_VEL_HEIGHT, 2, 0}};
}
// fighter_set_state_and_drop_stock's (stock not spent).
inline std::vector<ram_write> drop(uint8_t state, uint32_t anim) {
    return {{F + OBJ_FRAME_TIMER, 1, 1}, {F + OBJ_ANIM, 4, anim}, {F + OBJ_STATE, 1, state},
            {F + OBJ_CLASS, 1, 0xFF},    {F + OBJ_FRAME_INDEX, 1, 0}};
}
// Into the air at a vertical speed, the depth speeds stopped.
inline std::vector<ram_write> airborne(uint16_t vel_height) {
    return {{F + OBJ_VEL_DEPTH, 4, 0}, {F + OBJ_VEL_HEIGHT, 2, vel_height}, {F + OBJ_CONTACT, 1, 0}};
}
// The knock-down into a state with the module's knock-down script, the x
// speed and the orient it ends with.
inline std::vector<ram_write> knock_down(uint8_t state, uint16_t vel_x, uint8_t orient, uint32_t anim) {
    std::vector<ram_write> w = airborne(0xFC00);
    w.insert(w.end(), {{F + OBJ_VEL_X, 2, vel_x}, {F + OBJ_TARGET_VEL_X, 2, vel_x}, {F + OBJ_ORIENT, 1, orient},
                       {F + OBJ_ACTION, 1, 0}});
    for (const ram_write &d : drop(state, anim)) w.push_back(d);
    return w;
}
inline std::vector<ram_write> operator+(std::vector<ram_write> a, const std::vector<ram_write> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The snapshot over a module's fighter test (FighterTest or one derived
// from it).
template <class Base> class HitRequestsFixture : public Base {
  protected:
    void SetUp() override {
        Base::SetUp();
        mox_write8(F + OBJ_CONTROL, 0x35);
        mox_write8(F + STATE_COUNTER, STATE_COUNTER_BYTE);
        mox_write16(F + STATE_PARAM, 0x4433);
        mox_write8(F + OBJ_FRAME_INDEX, 2);
        mox_write8(F + OBJ_ORIENT, ORIENT);
        const uint16_t speeds[6] = {0x0111, 0x0222, 0x0033, 0x0444, 0x0555, 0x0066};
        for (unsigned k = 0; k < 6; k++) mox_write16(F + OBJ_VEL_X + 2 * k, speeds[k]);
        mox_write16(F + OBJ_VEL_HEIGHT, 0x0666);
        mox_write8(F + OBJ_CLASS, 0);
        mox_write8(F + OBJ_SHAKE_TIMER, 3);
        mox_write8(F + OBJ_UNTOUCHABLE, 7);
        for (unsigned k = 1; k < 4; k++)
            mox_write16(PLAYER + PLAYER_RECORD_SIZE * k + PLAYER_OUTPUT_TIMER, OUTPUT_SENTINELS[k]);
        attacker_at(TARGET);
        mox_write16(scenes::LAYER_SCROLL_NOW, LAYER0_X);
        mox_write8(PLAYER + PLAYER_SPECIAL_STOCK, 3);
    }
    static void attacker_at(uint32_t a) {
        mox_write16(a + OBJ_FLAGS, 0x8000);
        mox_write16(a + OBJ_X_INT, ATTACKER_X);
        mox_write16(a + OBJ_SAVED_X, ATTACKER_SAVED_X);
        mox_write16(a + OBJ_SAVED_DEPTH, ATTACKER_SAVED_DEPTH);
        mox_write16(a + OBJ_SAVED_HEIGHT, ATTACKER_SAVED_HEIGHT);
        mox_write16(a + OBJ_GROUND, ATTACKER_GROUND);
        mox_write8(a + OBJ_ORIENT, 0x08);
    }
    // What every request of the snapshot writes by the state jump: the
    // position restored, the request and control bytes cleared, the damage.
    static std::vector<ram_write> taken(uint8_t vitality_left = VITALITY - DAMAGE) {
        std::vector<ram_write> w = FighterTest::restored(0x8000);
        w.insert(w.end(), {{F + OBJ_ACTION_REQUEST, 1, 0}, {F + OBJ_CONTROL, 1, 0}, {F + OBJ_VITALITY, 1, vitality_left}});
        return w;
    }
    // A value of work RAM as it was at the watched stop.
    uint32_t at_stop(uint32_t address, unsigned width) const { return this->at_stop_value(address, width); }
    // Where the jump at jump went first: the reaction state's slot.
    uint32_t after(uint32_t jump) const {
        const std::vector<uint32_t> &t = this->trace();
        for (size_t k = 0; k + 1 < t.size(); k++)
            if (t[k] == jump) return t[k + 1];
        return 0;
    }
    // The overlay effect's run: its entry in the trace (OVERLAY), then, when
    // it made one, the fighter's overlay record (OVERLAY_STARTED).
    std::vector<uint32_t> overlay_effect() const {
        std::vector<uint32_t> found;
        if (this->ticked(OVERLAY)) found.push_back(OVERLAY);
        if (overlay_record(F)) found.push_back(OVERLAY_STARTED);
        return found;
    }
    static bool overlay_from_entry(uint32_t index) { return fighters_test::overlay_from_entry(F, index); }
    // The registers fighter_update calls a request's slot with.
    void request_registers(uint8_t argument, uint8_t damage, uint8_t vitality_left) {
        this->fill_canaries();
        cpu.r[20] = F;
        cpu.r[21] = PLAYER;
        v60_set8(cpu.r[7], argument);
        cpu.r[2] = damage;
        cpu.r[0] = vitality_left;
    }
};

}  // namespace fighters_test::hits
