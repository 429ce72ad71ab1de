/*
 * Runs guest routines for the hit tests from prepared registers and memory, and lets a test end a
 * run partway. The setters lay out the fighter, its attacker and the zone first; the take, request
 * and state runners then load registers and start the code. The runners that may leave early share
 * run_left, which swaps in a tick hook and a fatal handler, jumps out through one jump buffer, and
 * records how the run ended for reached to judge.
 */
#include "game/fighters/tests/c_hit_fixture.h"

#include <csetjmp>
#include <cstdio>

#include "runtime/v60.h"

V60_EXTERN(sub_108791);

namespace fighters_c_test {

// Static because the fatal handler is a plain function pointer and can carry no instance;
// fatal_take sets it before anything can end the run.
const CHitTest *CHitTest::watching = nullptr;

void CHitTest::print_take_end() {
    std::fprintf(stderr, "state %u index %u timer %u%s\n", unsigned(mox_read8(F + OBJ_STATE)),
                 unsigned(mox_read8(F + OBJ_FRAME_INDEX)), unsigned(mox_read8(F + OBJ_FRAME_TIMER)),
                 watching->stopped() ? " at stop" : "");
}

void CHitTest::SetUp() {
    HitRequestsFixture<FighterCTest>::SetUp();
    mox_write8(CONTROLS + CONTROLS_HELD, 0);
    mox_write8(CONTROLS + CONTROLS_PRESSED, 0);
}

guest_test::fatal_result CHitTest::fatal_take(uint32_t stop) {
    return guest_test::fatal_run([this, stop] {
        watching = this;
        program_fatal_end = [](const char *) { print_take_end(); };
        update_registers();
        watch(stop);
        call(sub_108791);
        print_take_end();
    });
}

namespace {
std::jmp_buf leave_buf;
void (*fixture_tick)(uint64_t) = nullptr;
CHitTest *leaving = nullptr;
unsigned leave_count = 0;
std::string fatal_seen;
}  // namespace

void CHitTest::leave_tick(uint64_t when) {
    // The hook that was installed before still runs on every tick, ahead of the stop test.
    fixture_tick(when);
    if (!leaving->stopped()) return;
    // Counts ticks spent at the stop: after_ 0 leaves on the first, after_ 2 on the third.
    if (leave_count++ == leaving->after_) std::longjmp(leave_buf, 1);
}

void CHitTest::on_fatal(const char *line) {
    // Copied before the jump, which abandons the frames that may own the text.
    fatal_seen = line;
    std::longjmp(leave_buf, 2);
}

void CHitTest::run_left(uint32_t slot, uint32_t stop, unsigned after) {
    watch(stop);
    stop_ = stop;
    after_ = after;
    fixture_tick = mox_board.hooks.hook_time_passes;
    mox_board.hooks.hook_time_passes = leave_tick;
    leaving = this;
    leave_count = 0;
    fatal_seen.clear();
    program_fatal_end = on_fatal;
    // Gives 0 on the direct pass, 1 from leave_tick and 2 from on_fatal; all three paths go on to
    // restore the hooks below.
    const int how = setjmp(leave_buf);
    if (how == 0) {
        const guest_test::call_result r = call(slot ? v60_find_code(slot) : sub_108791);
        how_ended_ = r.returned() ? ended::returned : ended::off;
    } else {
        how_ended_ = how == 1 ? ended::left : ended::fatal;
    }
    program_fatal_end = nullptr;
    mox_board.hooks.hook_time_passes = fixture_tick;
    fatal_line_ = fatal_seen;
}

bool CHitTest::reached(uint32_t target) const {
    // A run left some ticks later may have moved on, so it doesn't count as reaching the target.
    if (how_ended_ == ended::left) return stop_ == target && after_ == 0;
    return how_ended_ == ended::fatal && fatal_line_ == no_code(target);
}

void CHitTest::take_left(uint32_t stop, unsigned after) {
    update_registers();
    run_left(0, stop, after);
}

void CHitTest::request(int number, uint8_t argument, uint8_t damage, uint8_t vitality_left, uint32_t fighter,
                       uint32_t stop, unsigned after) {
    request_registers(argument, damage, vitality_left);
    cpu.r[20] = fighter;
    // The index is scaled by three, so request 33 goes in as 99.
    cpu.r[8] = uint32_t(3 * number);
    run_left(c_request_slot(number), stop, after);
}

namespace {
void frame_inputs(int state) {
    v60_set8(cpu.r[12], 0);
    v60_set8(cpu.r[13], 0);
    cpu.r[0] = uint32_t(3 * state);
}
}  // namespace

guest_test::call_result CHitTest::state_frame(int state, uint32_t stop) {
    frame_registers();
    frame_inputs(state);
    watch(stop);
    return call(v60_find_code(c_state_slot(state)));
}

void CHitTest::state_left(int state, uint32_t stop, unsigned after) {
    frame_registers();
    frame_inputs(state);
    run_left(c_state_slot(state), stop, after);
}

guest_test::call_result CHitTest::state_call(int state) {
    frame_registers();
    frame_inputs(state);
    return call(v60_find_code(c_state_slot(state)));
}

void CHitTest::attacker_in(uint8_t slot) {
    attacker_at(slot_address(slot));
    mox_write8(F + OBJ_OTHER_SLOT, slot);
}

uint32_t CHitTest::fighter_in_slot(uint8_t slot) {
    const uint32_t to = slot_address(slot);
    for (uint32_t k = 0; k < ACTOR_RECORD_SIZE; k++) mox_write8(to + k, mox_read8(F + k));
    // The copy brought the old slot number along; each half of the record holds its own, so slot
    // 10 gets 10 and 11.
    mox_write8(to + OBJ_SLOT_NUMBER, slot);
    mox_write8(to + ACTOR_RECORD_SIZE / 2 + OBJ_SLOT_NUMBER, uint8_t(slot + 1));
    return to;
}

void CHitTest::in_zone(uint8_t step, bool inside) {
    for (const zone_box &z : ZONES) {
        if (z.step != step) continue;
        // Outside means at x1 with the depth still within the box, so x alone decides.
        const uint16_t x = inside ? uint16_t(z.x0 + 1) : z.x1, depth = uint16_t(z.depth0 + 1);
        for (uint32_t o : {OBJ_X_INT, OBJ_SAVED_X, OBJ_PREV_X}) mox_write16(F + o, x);
        for (uint32_t o : {OBJ_DEPTH_INT, OBJ_SAVED_DEPTH, OBJ_PREV_DEPTH}) mox_write16(F + o, depth);
    }
    mox_write8(SEQUENCE_STEP, step);
}

void CHitTest::pose(uint8_t state, uint32_t anim, uint8_t index, uint8_t timer, bool ground) {
    mox_write16(F + OBJ_FLAGS, 0x8300);
    mox_write8(F + OBJ_STATE, state);
    mox_write32(F + OBJ_ANIM, anim);
    mox_write8(F + OBJ_FRAME_INDEX, index);
    mox_write8(F + OBJ_FRAME_TIMER, timer);
    // Height grows downward, so 60 less puts the fighter in the air.
    const uint16_t height = ground ? SAVED_HEIGHT : uint16_t(SAVED_HEIGHT - 60);
    mox_write16(F + OBJ_HEIGHT_INT, height);
    mox_write16(F + OBJ_SAVED_HEIGHT, height);
    mox_write8(F + OBJ_CONTACT, ground ? 1 : 0);
}

}  // namespace fighters_c_test
