/*
 * Builds the guest machine's starting state for the fighter tests and gathers evidence of what a
 * call did. Setup loads the program image, runs two guest reset routines, then writes the player
 * record, the globals and the fighter into work RAM by hand. A test then chooses the registers,
 * may arm the tick trace, and makes its call, which first keeps a baseline of work RAM and
 * registers. The tick hook is a plain function, so its trace and stop snapshot live in one
 * file-level record that the fixture's methods read. Observed and expected changes are both byte
 * differences from that baseline.
 */
#include "game/fighters/tests/fighter_fixture.h"

#include <cstdio>
#include <cstring>

#include "runtime/kit.h"
#include "tools/romset_synth/romset_synth.h"

V60_EXTERN(sub_132550);  // all slots cleared and numbered
V60_EXTERN(sub_133665);  // palette slot manager reset

namespace fighters_test {

using guest_test::put16;
using guest_test::put32;
using guest_test::put8;

std::vector<probe_call> probe_calls;

// Copies the registers and the fighter's bytes at the moment of entry, so a test can check the
// state at the probe even when later code changes it.
void probe_entered(uint32_t address) {
    probe_call c{address, {}, {}};
    std::memcpy(c.r, cpu.r, sizeof c.r);
    for (uint32_t k = 0; k < ACTOR_RECORD_SIZE; k++) c.fighter.push_back(mox_read8(FIGHTER + k));
    probe_calls.push_back(c);
}

std::vector<uint32_t> probe_addresses() {
    std::vector<uint32_t> found;
    for (const probe_call &c : probe_calls) found.push_back(c.address);
    return found;
}

namespace {
bool print_fighter_bytes = false;
}  // namespace

// The handler captures nothing, so the choice reaches it through print_fighter_bytes. The request
// and control bytes are read from work RAM when the fatal end comes, not from a probe's snapshot.
void print_probes_at_fatal_end(bool fighter_bytes) {
    print_fighter_bytes = fighter_bytes;
    program_fatal_end = [](const char *) {
        for (const probe_call &c : probe_calls) std::fprintf(stderr, "probe %06X\n", unsigned(c.address));
        if (print_fighter_bytes)
            std::fprintf(stderr, "request %02X control %02X\n", unsigned(mox_read8(FIGHTER + OBJ_ACTION_REQUEST)),
                         unsigned(mox_read8(FIGHTER + OBJ_CONTROL)));
    };
}

namespace {

// The trace of the watched calls.
struct watching {
    uint32_t stop_pc = 0;
    bool stopped = false;
    std::vector<uint32_t> trace;
    uint32_t r[32] = {};
    std::vector<uint8_t> ram;
} watched;

// Every tick goes into the trace, also after the stop. The snapshot is taken only at the first
// tick on stop_pc, so a loop that passes there again does not overwrite it; a stop_pc of 0 means
// no snapshot.
void on_tick(uint64_t) {
    const uint32_t pc = mox_board.message_pc;
    watched.trace.push_back(pc);
    if (!watched.stopped && watched.stop_pc != 0 && pc == watched.stop_pc) {
        watched.stopped = true;
        std::memcpy(watched.r, cpu.r, sizeof watched.r);
        watched.ram.assign(mox_board.work_ram, mox_board.work_ram + sizeof mox_board.work_ram);
    }
}

constexpr uint32_t STACK_AREA_BOTTOM = 0x20FC00;

// Gives one entry per differing byte, in ascending address order. Index i stands for address
// 0x200000 + i, and both images must have the same length. Bytes from STACK_AREA_BOTTOM up to the
// stack top are skipped.
changes differences(const std::vector<uint8_t> &before, const std::vector<uint8_t> &after) {
    changes found;
    for (uint32_t i = 0; i < before.size(); i++) {
        const uint32_t address = 0x200000 + i;
        if (address >= STACK_AREA_BOTTOM && address < guest_test::MAIN_STACK_TOP) continue;
        if (before[i] != after[i]) found.push_back({address, before[i], after[i]});
    }
    return found;
}

}  // namespace

void FighterTest::SetUp() {
    GuestTest::SetUp();
    probe_calls.clear();
    watched = watching{};
    // The image is built once per test program and copied in for each test; it has to be in place
    // before the two guest routines below run.
    static const std::vector<uint8_t> program = romset_synth::game_images().program;
    std::memcpy(guest_test::program_image(), program.data(), program.size());
    // The qualified call goes past FighterTest::call, so these reset routines do not set the
    // baseline.
    EXPECT_TRUE(GuestTest::call(sub_132550).returned());
    EXPECT_TRUE(GuestTest::call(sub_133665).returned());
    cpu.frames = FRAME;

    // The player record: 0xA5 but in the lanes the fighter code reads.
    for (uint32_t k = 0; k < 256; k++) mox_write8(PLAYER + k, 0xA5);
    mox_write32(PLAYER + PLAYER_CONTROLS, CONTROLS);
    mox_write32(PLAYER + PLAYER_CONTROL_WORD, CONTROL_BYTE);
    mox_write8(PLAYER + PLAYER_CHARACTER, CHARACTER);
    mox_write32(PLAYER + PLAYER_TEXT_AREA, TEXT_AREA);
    mox_write8(PLAYER + PLAYER_NUMBER, PLAYER_ONE);
    mox_write16(PLAYER + PLAYER_OUTPUT_TIMER, OUTPUT_TIMER);
    mox_write8(CONTROLS + CONTROLS_HELD, HELD);
    mox_write8(CONTROLS + CONTROLS_PRESSED, PRESSED);
    mox_write8(CONTROL_BYTE, 0x40);

    // The globals: a game (not attract), two player slots, stage 1 on its
    // flat floor, the camera around the fighter, no screen-wide attack.
    mox_write8(PLAYER_SLOT_COUNT, 2);
    mox_write8(STAGE_NUMBER, 1);
    mox_write8(SECTION_STATE, FLAT_SECTION);
    mox_write16(CAMERA_X, CAMERA_AT_X);
    mox_write16(CAMERA_Y, CAMERA_AT_Y);
    mox_write8(objects::SETTING_PLAYER_ENERGY, 48);

    // The fighter in state 61 waiting for its entry signal.
    const uint32_t f = FIGHTER;
    mox_write16(f + OBJ_FLAGS, 0x8000);
    mox_write32(f + OBJ_HANDLER, FIGHTER_UPDATE);
    mox_write16(f + OBJ_PALETTE_ID, 0x40);
    // Each axis gets three different values, so a test can tell which one the code used: x is
    // 0x1105 now, 0x1100 saved and 0x10FE previous. The loop relies on the saved and previous
    // words lying 2 bytes apart in the order x, depth, height.
    const uint16_t position[3][4] = {{OBJ_X_INT, X, SAVED_X, PREV_X},
                                     {OBJ_DEPTH_INT, DEPTH, SAVED_DEPTH, PREV_DEPTH},
                                     {OBJ_HEIGHT_INT, HEIGHT, SAVED_HEIGHT, PREV_HEIGHT}};
    for (unsigned a = 0; a < 3; a++) {
        mox_write16(f + position[a][0], position[a][1]);
        mox_write16(f + OBJ_SAVED_X + 2 * a, position[a][2]);
        mox_write16(f + OBJ_PREV_X + 2 * a, position[a][3]);
    }
    mox_write32(f + OBJ_OWNER, PLAYER);
    mox_write32(f + OBJ_ANIM, ANIM_ENTRY);
    mox_write8(f + OBJ_FRAME_TIMER, 5);
    mox_write8(f + OBJ_STATE, STATE_ENTRY_WAIT);
    mox_write16(f + OBJ_GROUND, 0x1000);
    mox_write8(f + OBJ_CONTACT, 1);
    mox_write8(f + OBJ_VITALITY, VITALITY);
    mox_write8(f + OBJ_OTHER_SLOT, 8);
}

void FighterTest::TearDown() {
    // The hook sits in the global board, so it would otherwise stay armed after this test.
    mox_board.hooks.hook_time_passes = nullptr;
    GuestTest::TearDown();
}

void FighterTest::update_registers() {
    fill_canaries();
    cpu.r[20] = FIGHTER;
}

// The state must already be in the fighter, because r0 is worked out from it here: state 61 gives
// 183. The byte is sign-extended, so 0xFF would give -3. Only the low bytes of r12 and r13 are
// set; their upper bytes keep the canaries.
void FighterTest::frame_registers() {
    fill_canaries();
    cpu.r[20] = FIGHTER;
    cpu.r[21] = PLAYER;
    cpu.r[18] = CONTROLS;
    v60_set8(cpu.r[12], HELD);
    v60_set8(cpu.r[13], PRESSED);
    cpu.r[0] = 3 * v60_sx8(mox_read8(FIGHTER + OBJ_STATE));
}

void FighterTest::post(uint8_t request, uint8_t action, uint8_t damage, uint8_t other_slot) {
    mox_write8(FIGHTER + OBJ_ACTION_REQUEST, request);
    mox_write8(FIGHTER + OBJ_ACTION, action);
    mox_write8(FIGHTER + OBJ_DAMAGE, damage);
    mox_write8(FIGHTER + OBJ_OTHER_SLOT, other_slot);
}

// Drops the earlier trace and snapshot. The trace then grows over all following calls until the
// next watch or SetUp.
void FighterTest::watch(uint32_t pc) {
    watched = watching{};
    watched.stop_pc = pc;
    mox_board.hooks.hook_time_passes = on_tick;
}

const std::vector<uint32_t> &FighterTest::trace() const { return watched.trace; }

bool FighterTest::ticked(uint32_t pc) const {
    for (uint32_t t : watched.trace)
        if (t == pc) return true;
    return false;
}

// Repeats are kept, and a jump back to a routine's first instruction counts as another entry.
std::vector<uint32_t> FighterTest::entered(const std::vector<uint32_t> &routines) const {
    std::vector<uint32_t> found;
    for (uint32_t t : watched.trace)
        for (uint32_t r : routines)
            if (t == r) found.push_back(t);
    return found;
}

bool FighterTest::stopped() const { return watched.stopped; }
const uint32_t *FighterTest::at_stop_registers() const { return watched.r; }
changes FighterTest::at_stop_changes() const { return differences(ram_at_call_, watched.ram); }

// Stops at r30, leaving out r31, the V60's stack pointer.
guest_test::registers FighterTest::at_stop_changed_registers() const {
    guest_test::registers found;
    for (unsigned n = 0; n < 31; n++)
        if (watched.r[n] != registers_at_call_[n]) found.push_back(n);
    return found;
}

// The mask turns a work RAM address into an index, so 0x20B400 becomes 0xB400. Bytes 34 12 read
// with width 2 give 0x1234.
uint32_t FighterTest::at_stop_value(uint32_t address, unsigned width) const {
    if (watched.ram.empty()) return 0xFFFFFFFF;  // never stopped
    uint32_t v = 0;
    for (unsigned k = 0; k < width; k++)
        v |= uint32_t(watched.ram[(address + k) & 0xFFFF]) << (8 * k);
    return v;
}

// Writes are applied in order, so a later one wins where they overlap. A byte written with the
// value it already had yields no change: x going from 0x1105 to 0x1100 gives a single entry, for
// the low byte.
changes FighterTest::expected(const std::vector<ram_write> &writes) const {
    std::vector<uint8_t> after = ram_at_call_;
    for (const ram_write &w : writes)
        for (unsigned k = 0; k < w.width; k++) after[(w.address + k) & 0xFFFF] = uint8_t(w.value >> (8 * k));
    return differences(ram_at_call_, after);
}

// The previous position also receives the saved values. Other flag bits are kept, so 0xA000
// becomes 0xA300.
std::vector<ram_write> FighterTest::restored(uint16_t flags_before) {
    return {{FIGHTER + OBJ_X_INT, 2, SAVED_X},         {FIGHTER + OBJ_DEPTH_INT, 2, SAVED_DEPTH},
            {FIGHTER + OBJ_HEIGHT_INT, 2, SAVED_HEIGHT}, {FIGHTER + OBJ_PREV_X, 2, SAVED_X},
            {FIGHTER + OBJ_PREV_DEPTH, 2, SAVED_DEPTH},  {FIGHTER + OBJ_PREV_HEIGHT, 2, SAVED_HEIGHT},
            {FIGHTER + OBJ_FLAGS, 2, uint32_t(flags_before | 0x0300)}};
}

// With address 0x0D0000 the header starts at 0x0D0004 and the returned script at 0x0D000C. Signed
// box edges are stored as two's complement bytes, -10 as 0xF6.
uint32_t FighterTest::lay_attack(uint32_t address, uint32_t connect, const header &h, const std::vector<frame> &frames) {
    put32(address, connect);
    const uint8_t bytes[8] = {h.hit_type, h.request, h.damage, uint8_t(h.left), uint8_t(h.right),
                              uint8_t(h.top), uint8_t(h.bottom), uint8_t(h.frame)};
    for (unsigned k = 0; k < 8; k++) put8(address + 4 + k, bytes[k]);
    lay_script(address + 12, frames);
    return address + 12;
}

// The frame count in the third word gives the length; no end marker is written. Two frames take 6
// + 2 * 6 = 18 bytes, which matters when placing another script behind it.
void FighterTest::lay_script(uint32_t address, const std::vector<frame> &frames) {
    put16(address, 0);
    put16(address + 2, 0);
    put16(address + 4, uint16_t(frames.size()));
    uint32_t at = address + 6;
    for (const frame &f : frames) {
        put8(at, f.duration);
        put8(at + 1, 0);
        put8(at + 2, uint8_t(f.dx));
        put8(at + 3, uint8_t(f.dz));
        put16(at + 4, f.sprite);
        at += 6;
    }
}

// Everything is measured from the fighter's saved position, since an update puts it back there
// first. The box spans x 0x110A to 0x111E and height 0x0FD8 to 0x1000.
void FighterTest::target_in_reach() {
    const uint32_t t = TARGET;
    mox_write16(t + OBJ_FLAGS, 0x8000);
    mox_write16(t + OBJ_X_INT, SAVED_X + 20);
    mox_write16(t + OBJ_SAVED_X, SAVED_X + 20);
    mox_write16(t + OBJ_DEPTH_INT, SAVED_DEPTH);
    mox_write16(t + OBJ_SAVED_DEPTH, SAVED_DEPTH);
    mox_write16(t + OBJ_HEIGHT_INT, SAVED_HEIGHT);
    mox_write16(t + OBJ_SAVED_HEIGHT, SAVED_HEIGHT);
    mox_write16(t + OBJ_BOX_LEFT, SAVED_X + 10);
    mox_write16(t + OBJ_BOX_RIGHT, SAVED_X + 30);
    mox_write16(t + OBJ_BOX_TOP, SAVED_HEIGHT - 40);
    mox_write16(t + OBJ_BOX_BOTTOM, SAVED_HEIGHT);
    mox_write8(t + OBJ_CLASS, 2);
    mox_write8(t + OBJ_VITALITY, 30);
}

// The baseline is taken just before the guest code runs, so RAM and registers a test prepares
// beforehand do not count as changes.
guest_test::call_result FighterTest::call(v60_code code) {
    ram_at_call_.assign(mox_board.work_ram, mox_board.work_ram + sizeof mox_board.work_ram);
    std::memcpy(registers_at_call_, cpu.r, sizeof registers_at_call_);
    return GuestTest::call(code);
}

std::string FighterTest::no_code(uint32_t address) {
    char line[80];
    std::snprintf(line, sizeof line, "No translated code starts at %06X (frame %llu)\n", unsigned(address), FRAME);
    return line;
}

std::string FighterTest::no_target(uint32_t from, uint32_t target) {
    char line[96];
    std::snprintf(line, sizeof line, "Jump from %06X to %06X has no translated target (frame %llu)\n", unsigned(from),
                  unsigned(target), FRAME);
    return line;
}

}  // namespace fighters_test
