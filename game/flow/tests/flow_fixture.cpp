/*
 * Gives the flow tests a newly loaded program image and a log of the guest routines they enter.
 * The time hook watches the guest address; on entry to a followed routine it logs the registers
 * and runs the action a test has registered for that address. Log, actions and last address are
 * globals shared by all tests, so SetUp has to reset them before each one. The other helpers
 * prepare guest memory or turn bus writes and text into lists to compare.
 */
#include "game/flow/tests/flow_fixture.h"

#include <cstring>

#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

namespace flow_test {

std::vector<neighbour_call> neighbour_calls;
std::map<uint32_t, std::function<void()>> neighbour_actions;

// The entry is logged before the action runs, so it holds the registers as the caller left them,
// whatever the action changes.
void neighbour_entered(uint32_t address) {
    neighbour_calls.push_back({address, cpu.r[19], cpu.r[20], cpu.r[21], mox_read16(FRAME_COUNTER), cpu.frames});
    const auto action = neighbour_actions.find(address);
    if (action != neighbour_actions.end()) action->second();
}

std::vector<uint32_t> called() {
    std::vector<uint32_t> addresses;
    for (const neighbour_call &c : neighbour_calls) addresses.push_back(c.address);
    return addresses;
}

namespace {
// The time hook, before every instruction: a followed neighbour's entry is
// the tick of its first instruction after one at another address.
uint32_t last_pc;
void note_followed_neighbours(uint64_t) {
    const uint32_t pc = mox_board.message_pc;
    if (pc == last_pc) return;
    last_pc = pc;
    for (const uint32_t entry : FOLLOWED_NEIGHBOURS)
        if (pc == entry) neighbour_entered(entry);
}
}  // namespace

unsigned calls_of(uint32_t address) {
    unsigned n = 0;
    for (const neighbour_call &c : neighbour_calls) n += c.address == address;
    return n;
}

void FlowTest::SetUp() {
    GuestTest::SetUp();
    neighbour_calls.clear();
    neighbour_actions.clear();
    // Forgetting the last address lets a test log an entry even if the previous test stopped at
    // that same address.
    last_pc = 0;
    mox_board.hooks.hook_time_passes = note_followed_neighbours;
    // The image is built once per process but copied for every test, which undoes changes made to
    // it by an earlier test.
    static const std::vector<uint8_t> program = romset_synth::game_images().program;
    std::memcpy(guest_test::program_image(), program.data(), program.size());
    mox_write8(PLAYER_SLOT_COUNT, 2);
    mox_write32(SCENE_SCRIPT, SCENE_SCRIPT_PROBE);
}

void FlowTest::live_board() {
    for (uint32_t source = 0; source < 5; source++) mox_write8(IRQ_VECTORS + source, uint8_t(0x20 + source));
    mox_write8(IRQ_PENDING, 0x00);
    mox_write8(IRQ_PENDING - 1, 0x00);  // mask: every source open
    // Enabled last, once the vectors, pending bits and mask are in place.
    cpu.psw |= V60_PSW_INTERRUPT_ENABLE;
}

// Cabinet type 0 gives 2 player slots and type 2 gives 4, but all four records are filled in
// either case.
void FlowTest::boot_records(uint8_t cabinet) {
    for (uint32_t i = 0; i < 68; i++) mox_write8(0x20B300 + i, guest_test::program_image()[0x1302F0 + i]);
    mox_write8(SETTING_CABINET_TYPE, cabinet);
    mox_write8(PLAYER_SLOT_COUNT, uint8_t(cabinet + 2));
    for (unsigned i = 0; i < 4; i++) {
        for (uint32_t k = 0; k < 20; k++) mox_write8(record(i) + k, guest_test::program_image()[0x1355D4 + 20 * i + k]);
        if (mox_read8(SETTING_COIN_CHUTES) == 0) mox_write32(record(i) + PR_COIN_BLOCK, COIN_BLOCKS);
        uint32_t area = 0;
        // The table has 16 bytes per cabinet and a little-endian pointer per record: cabinet 1,
        // record 2 reads from 0x13563C.
        for (unsigned b = 0; b < 4; b++) area |= uint32_t(guest_test::program_image()[0x135624 + 16 * cabinet + 4 * i + b]) << (8 * b);
        mox_write32(record(i) + PR_TEXT_AREA, area);
        mox_write8(record(i) + 36, uint8_t(i + 1));
        mox_write8(record(i) + PR_OUTPUT_BIT, guest_test::program_image()[0x1335C8 + i]);
    }
}

std::vector<uint32_t> FlowTest::port_codes() const {
    std::vector<uint32_t> codes;
    for (const mox_bus_access &a : bus_accesses())
        if (a.kind == 'w' && a.address == PORT_74) codes.push_back(a.value & 0xFF);
    return codes;
}

void FlowTest::probe_modes() {
    for (unsigned e = 0; e < 6; e++) {
        // An entry is 8 bytes, the start routine and then the frame routine.
        guest_test::put32(MODE_TABLE + 8 * e, mode_start_probe(e));
        guest_test::put32(MODE_TABLE + 8 * e + 4, mode_frame_probe(e));
    }
}

std::vector<uint16_t> FlowTest::cells(uint32_t address, unsigned n) {
    std::vector<uint16_t> v;
    for (unsigned k = 0; k < n; k++) v.push_back(cell(address + 2 * k));
    return v;
}

// The first byte is the attribute and the text runs to a zero byte. Attribute 3 with character
// 0x41 gives the cell 0x0641; an empty text gives no cells.
std::vector<uint16_t> FlowTest::text_cells(uint32_t text) {
    const uint8_t *rom = guest_test::program_image();
    const uint16_t attribute = uint16_t(rom[text] << 9);
    std::vector<uint16_t> v;
    for (uint32_t a = text + 1; rom[a] != 0; a++) v.push_back(uint16_t(attribute | rom[a]));
    return v;
}

}  // namespace flow_test
