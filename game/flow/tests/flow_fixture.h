// Fixture of the game flow's tests: the guest fixture with the synthetic
// set's program image, a log of the calls of the neighbours' stand-ins, of
// the translated neighbours the tests follow and of the test's probes
// (neighbours.cpp, probes.cpp) with an action per address, and a live board
// for the routines that wait for frames themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "game/flow/flow.h"
#include "game/scenes/framework.h"
#include "runtime/tests/guest_fixture.h"

namespace flow_test {

using namespace flow;

// One call of a stand-in or probe: its address and the registers and
// counters a test looks at.
struct neighbour_call {
    uint32_t address;
    uint32_t r19, r20, r21;
    uint16_t frame_counter;
    uint64_t frames;  // guest frames at the call
};
extern std::vector<neighbour_call> neighbour_calls;
// Run by the stand-in or probe at that address on each call, before it
// returns; for a followed neighbour, at its first instruction.
extern std::map<uint32_t, std::function<void()>> neighbour_actions;
// Translated neighbours whose calls are logged too: the time hook notes each
// tick of the entry's first instruction, and the routine runs on.
inline constexpr uint32_t FOLLOWED_NEIGHBOURS[] = {
    0x134210,  // lives icons
    0x136B14,  // stage start
    0x136C5A,  // timed list step
    0x136CC4,  // screen effect step
    0x137F48,  // alternate stage start
    0x138048,  // alternate screen effect step
    0x13804B,  // alternate timed list step
    0x0639A4,  // player update pass
    0x063D8D,  // free carousel record
    0x063DB5,  // carousel record set-up
    0x064550,  // in-game selection start
    0x102B2B,  // the stage scene starts of scene_table entries 0-7 and 12
    0x102C01,
    0x102F6A,
    0x1030DA,
    0x103264,
    0x103373,
    0x103604,
    0x1036DA,
    0x1034AD,
    0x103988,  // the stage set-up that they end with
    0x0630DC,  // the result scene's start (entries 13 and 14) and its script
    0x063176,
    0x10281C,  // scene 8's start
    0x102728,  // scene 9's start
    0x10288A,  // scene 10's start
    0x1029BD,  // scene 11's start
    0x11ACD8,  // companion starts of characters 0-3
    0x11B788,
    0x11BBC4,
    0x11C000,
    0x11AF3A,  // shake countdown
};
void neighbour_entered(uint32_t address);
// The addresses called so far, in order, and how often one was called.
std::vector<uint32_t> called();
unsigned calls_of(uint32_t address);

// Probes of the test program (probes.cpp): a scene script, and a start and a
// per-frame routine for each attract mode entry that a test points
// mode_table at.
inline constexpr uint32_t SCENE_SCRIPT_PROBE = 0x0C2000;
inline constexpr uint32_t mode_start_probe(unsigned e) { return 0x0C3000 + 0x10 * e; }
inline constexpr uint32_t mode_frame_probe(unsigned e) { return 0x0C3008 + 0x10 * e; }
// Where the scene_table slot of scene s goes on: its start routine
// (followed), or the slot itself past the table (its stand-in).
inline constexpr uint32_t scene_slot(unsigned s) {
    return s < scenes::SCENE_TABLE_ENTRIES ? scenes::SCENE_STARTS[s] : SCENE_TABLE + 3 * s;
}

inline constexpr uint32_t record(unsigned slot) { return PLAYER_RECORDS + PLAYER_RECORD_SIZE * slot; }
inline constexpr uint32_t status_object(unsigned slot) { return HUD_OBJECTS + ACTOR_RECORD_SIZE * slot; }
inline constexpr uint32_t coin_block(unsigned n) { return COIN_BLOCKS + 4 * n; }

class FlowTest : public guest_test::GuestTest {
  protected:
    void SetUp() override;

    // Interrupts as the boot leaves them, so that the frame wait returns at
    // the next vertical blank.
    void live_board();
    // The settings block's defaults with the cabinet type given, and the
    // player records as the boot completion sets them up (templates, text
    // areas of the cabinet type, the slot count).
    void boot_records(uint8_t cabinet = 0);
    // The port 0xC00074 writes of the last call, in order.
    std::vector<uint32_t> port_codes() const;
    // The mode_table entries pointed at the probes.
    void probe_modes();
    // The text cell at a text-layer address, and a run of cells.
    static uint16_t cell(uint32_t address) { return mox_read16(address); }
    static std::vector<uint16_t> cells(uint32_t address, unsigned n);
    // The cells a ROM text of the synthetic set prints (attribute << 9 |
    // character), without the terminator.
    static std::vector<uint16_t> text_cells(uint32_t text);
};

}  // namespace flow_test
