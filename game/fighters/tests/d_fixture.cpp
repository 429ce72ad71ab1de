/*
 * Drives fighter D's guest code for the tests, either through a whole update or by entering one
 * state's handler directly. Each run lays out registers first, then arms the watch, then calls, so
 * the stop address is known before guest code executes. Runs expected to end fatally go through
 * fatal_run, and traced_run adds a printout of the addresses ticked.
 */
#include "game/fighters/tests/d_fixture.h"

#include <algorithm>
#include <cstdio>

#include "game/fighters/tests/companion_setup.h"
#include "runtime/kit.h"

V60_EXTERN(sub_10B86F);
V60_EXTERN(sub_134481);

namespace fighters_test {

void DFighterTest::SetUp() {
    FighterTest::SetUp();
    // Written after the base SetUp, so module D's update is what remains in the handler field.
    mox_write32(FIGHTER + OBJ_HANDLER, d::FIGHTER_UPDATE);
}

void DFighterTest::fighter_registers() {
    fill_canaries();
    cpu.r[20] = FIGHTER;
    cpu.r[21] = PLAYER;
}

guest_test::call_result DFighterTest::update(uint32_t stop) {
    update_registers();
    watch(stop);
    return call(sub_10B86F);
}

guest_test::call_result DFighterTest::handler(uint8_t state, uint32_t stop) {
    return handler(state, HELD, PRESSED, stop);
}

guest_test::call_result DFighterTest::handler(uint8_t state, uint8_t held, uint8_t pressed, uint32_t stop) {
    mox_write8(FIGHTER + OBJ_STATE, state);
    frame_registers();
    // Set after frame_registers so the caller's buttons replace its defaults; only the low byte of
    // each register is written.
    v60_set8(cpu.r[12], held);
    v60_set8(cpu.r[13], pressed);
    watch(stop);
    // Slots are 3 bytes apart and the state is signed: state 2 enters at STATE_TABLE + 6, state
    // 0xFE at STATE_TABLE - 6.
    return call(v60_find_code(d::STATE_TABLE + 3 * int8_t(state)));
}

guest_test::fatal_result DFighterTest::fatal_update() {
    return guest_test::fatal_run([this] {
        update_registers();
        call(sub_10B86F);
    });
}

namespace {
// Carries the address into the captureless lambda that fatal_at passes to call.
uint32_t jump_target = 0;
}  // namespace

guest_test::fatal_result DFighterTest::fatal_at(uint32_t address, uint8_t held, uint8_t pressed) {
    jump_target = address;
    return guest_test::fatal_run([this, held, pressed] {
        frame_registers();
        v60_set8(cpu.r[12], held);
        v60_set8(cpu.r[13], pressed);
        call([] { v60_jump(jump_target); });
    });
}

namespace {
uint32_t trace_from = 0;
unsigned trace_count = 0;
const DFighterTest *traced = nullptr;
}  // namespace

void DFighterTest::print_trace() const {
    const std::vector<uint32_t> &t = trace();
    auto at = t.begin();
    // If trace_from never ticked, the search ends at t.end() and the line is just "ticks".
    if (trace_from != 0) at = std::find(t.begin(), t.end(), trace_from);
    std::vector<uint32_t> pcs;
    for (; at != t.end() && pcs.size() < trace_count; ++at) pcs.push_back(*at);
    std::fputs(ticks(pcs).c_str(), stderr);
    if (stopped()) std::fprintf(stderr, "stop r31 %08X\n", unsigned(at_stop_registers()[31]));
}

guest_test::fatal_result DFighterTest::traced_run(const std::function<void()> &body, uint32_t from, unsigned count) {
    trace_from = from;
    trace_count = count;
    traced = this;
    return guest_test::fatal_run([this, &body] {
        // Covers a fatal end; a body that returns normally reaches the print below instead.
        program_fatal_end = [](const char *) { traced->print_trace(); };
        body();
        print_trace();
    });
}

std::string DFighterTest::ticks(const std::vector<uint32_t> &pcs) {
    std::string line = "ticks";
    char one[16];
    for (uint32_t pc : pcs) {
        std::snprintf(one, sizeof one, " %06X", unsigned(pc));
        line += one;
    }
    return line + "\n";
}

void DFighterTest::companion(uint8_t kind, uint8_t uses) { lay_companion(COMPANION, kind, uses); }

bool DFighterTest::take_hold(uint8_t kind) {
    fill_canaries();
    cpu.r[20] = COMPANION;
    // The kind sits in bits 4 and up, so kind 3 gives 0x30.
    cpu.r[7] = uint32_t(kind) << 4;
    EXPECT_TRUE(call(sub_134481).returned());
    return cpu.cy;
}

void DFighterTest::fill_actor_pool() { take_actor_pool(); }

std::vector<unsigned> DFighterTest::sounds() { return queued_sounds(); }

}  // namespace fighters_test
