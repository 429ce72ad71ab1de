// Fixture of fighter module B's tests: the guest fixture over the synthetic
// set's program image, with the slots cleared and numbered and the palette
// slots reset; module B's fighter in slot 0 (0x2000A0) standing on the flat
// floor in the entry state 61 with its player_record at 0x20B400 (0xA5 in
// every byte it does not set), its controls lanes from 0x20AC44 and its
// control byte at 0x20AC04; a trace of every instruction's address with a
// snapshot of the registers and work RAM at a chosen one; and the probes of
// the routines still pending (probes.cpp), which record their calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/fighters/fighter.h"
#include "runtime/tests/guest_fixture.h"

namespace fighters_test {

using namespace fighters;
using guest_test::change;
using guest_test::changes;

inline constexpr uint32_t FIGHTER = OBJECT_SLOTS;           // slot 0
inline constexpr uint32_t PLAYER = PLAYER_RECORDS;          // player 1's record
inline constexpr uint32_t CONTROLS = CONTROLS_RECORD;       // player 1's lanes
inline constexpr uint32_t CONTROL_BYTE = PLAYER_ACTIVE;     // player 1's control byte
inline constexpr uint32_t TARGET = OBJECT_SLOTS + 8 * OBJECT_SLOT_SIZE;  // slot 8, in actor_pool

// The fighter's place: its position, and the snapshot that the update puts
// it back at; the camera around it, the flat floor at 0x1000.
inline constexpr uint16_t X = 0x1105, SAVED_X = 0x1100, PREV_X = 0x10FE;
inline constexpr uint16_t DEPTH = 0x10F3, SAVED_DEPTH = 0x10F0, PREV_DEPTH = 0x10EE;
inline constexpr uint16_t HEIGHT = 0x1002, SAVED_HEIGHT = 0x1000, PREV_HEIGHT = 0x0FFE;
inline constexpr uint16_t CAMERA_AT_X = SAVED_X - 160, CAMERA_AT_Y = SAVED_DEPTH - 200;
inline constexpr uint8_t VITALITY = 40, HELD = 0x25, PRESSED = 0x11;
inline constexpr uint16_t OUTPUT_TIMER = 0x1234;
inline constexpr uint8_t PLAYER_ONE = 1, CHARACTER = 1;
inline constexpr uint32_t TEXT_AREA = 0x31F084;

// Test-local scripts lie from here in the program image.
inline constexpr uint32_t LOCAL_DATA = 0x0D0000;

// A call of a probe: its address, the registers and the fighter's 320 bytes.
struct probe_call {
    uint32_t address;
    uint32_t r[32];
    std::vector<uint8_t> fighter;
};
extern std::vector<probe_call> probe_calls;
void probe_entered(uint32_t address);
// The addresses of the probe calls so far.
std::vector<uint32_t> probe_addresses();
// In a fatal run: each probe call's address on a line of its own after the
// fatal line ("probe 106F4A"), then with fighter_bytes the fighter's
// request and control bytes ("request 00 control 35").
void print_probes_at_fatal_end(bool fighter_bytes = false);

// A frame of a test-local anim_script: duration, dx, dz, sprite id.
struct frame {
    uint8_t duration;
    int8_t dx, dz;
    uint16_t sprite;
};
// An attack_header.
struct header {
    uint8_t hit_type, request, damage;
    int8_t left, right, top, bottom, frame;
};

// A write to work RAM, for the changes a test expects.
struct ram_write {
    uint32_t address;
    unsigned width;  // 1, 2 or 4
    uint32_t value;
};

class FighterTest : public guest_test::GuestTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // r0-r30 canaries, then r20 = the fighter.
    void update_registers();
    // Canaries, then the registers as the update leaves them for a state
    // handler: r20, r21, r18, the held and pressed bits in the low bytes of
    // r12 and r13, r0 = 3 x state.
    void frame_registers();

    // A request posted into the fighter.
    static void post(uint8_t request, uint8_t action = 0, uint8_t damage = 0, uint8_t other_slot = 8);

    // From the next call on, every instruction's address goes into trace();
    // at the first instruction at pc (if any) the registers and work RAM are
    // kept: stopped(), at_stop_registers(), at_stop_changes().
    void watch(uint32_t pc = 0);
    const std::vector<uint32_t> &trace() const;
    bool ticked(uint32_t pc) const;
    // The entries of routines in the trace, in order, out of those listed.
    std::vector<uint32_t> entered(const std::vector<uint32_t> &routines) const;
    bool stopped() const;
    const uint32_t *at_stop_registers() const;
    // Work RAM bytes that differ at the stop from work RAM at the last call
    // (the stack area left out).
    changes at_stop_changes() const;
    // The registers r0-r30 that differ at the stop from those at the call.
    guest_test::registers at_stop_changed_registers() const;
    // The value at the stop of the width bytes at address (little-endian);
    // all ones when the call did not stop.
    uint32_t at_stop_value(uint32_t address, unsigned width) const;

    // The changes that writes to work RAM make to it as it was at the last
    // call, for comparing with at_stop_changes() or ram_changes().
    changes expected(const std::vector<ram_write> &writes) const;
    // The fighter's position put back at its snapshot, flags bits 8 and 9
    // set: what every update writes first.
    static std::vector<ram_write> restored(uint16_t flags_before);

    // An attack script at address: its connect script's long (at script -
    // 12), the header, then the script itself 12 bytes on; gives the script.
    static uint32_t lay_attack(uint32_t address, uint32_t connect, const header &h, const std::vector<frame> &frames);
    // An anim_script of frames at address.
    static void lay_script(uint32_t address, const std::vector<frame> &frames);
    // An actor at TARGET that an attack at the fighter's place reaches: box
    // x from the fighter's snapshot + 10 to + 30, from its height - 40 to it.
    static void target_in_reach();

    // Work RAM as it was at the last call.
    const std::vector<uint8_t> &ram_at_call() const { return ram_at_call_; }
    guest_test::call_result call(v60_code code);

    // The frame number fatal messages quote.
    static constexpr unsigned long long FRAME = 7;
    static std::string no_code(uint32_t address);
    static std::string no_target(uint32_t from, uint32_t target);

  private:
    std::vector<uint8_t> ram_at_call_;
    uint32_t registers_at_call_[32] = {};
};

}  // namespace fighters_test
