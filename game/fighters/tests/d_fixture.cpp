#include "game/fighters/tests/d_fixture.h"

#include <algorithm>
#include <cstdio>

#include "runtime/kit.h"

V60_EXTERN(sub_10B86F);
V60_EXTERN(sub_134481);

namespace fighters_test {

void DFighterTest::SetUp() {
    FighterTest::SetUp();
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
    v60_set8(cpu.r[12], held);
    v60_set8(cpu.r[13], pressed);
    watch(stop);
    return call(v60_find_code(d::STATE_TABLE + 3 * int8_t(state)));
}

guest_test::fatal_result DFighterTest::fatal_update() {
    return guest_test::fatal_run([this] {
        update_registers();
        call(sub_10B86F);
    });
}

namespace {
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

void DFighterTest::companion(uint8_t kind, uint8_t uses) {
    const uint32_t c = COMPANION;
    mox_write16(c + OBJ_FLAGS, 0x8000);
    mox_write16(c + OBJ_X_INT, SAVED_X + 10);
    mox_write16(c + OBJ_SAVED_X, SAVED_X + 10);
    mox_write16(c + OBJ_DEPTH_INT, SAVED_DEPTH - 4);
    mox_write16(c + OBJ_SAVED_DEPTH, SAVED_DEPTH - 4);
    mox_write16(c + OBJ_HEIGHT_INT, SAVED_HEIGHT);
    mox_write16(c + OBJ_SAVED_HEIGHT, SAVED_HEIGHT);
    mox_write16(c + OBJ_GROUND, mox_read16(FIGHTER + OBJ_GROUND));
    mox_write8(c + OBJ_CONTACT, 1);
    mox_write8(c + OBJ_ORIENT, 0x08);
    mox_write8(c + OBJ_RAND_BYTE, uses);
    mox_write8(c + OBJ_VARIANT, kind);
    mox_write8(FIGHTER + OBJ_STATE, STATE_STAND);
    mox_write8(FIGHTER + OBJ_CONTROL, 0);
    mox_write8(FIGHTER + OBJ_ACTION_REQUEST, 0);
    mox_write8(CONTROLS + objects::CONTROLS_EDGE, 0x10);
}

bool DFighterTest::take_hold(uint8_t kind) {
    fill_canaries();
    cpu.r[20] = COMPANION;
    cpu.r[7] = uint32_t(kind) << 4;
    EXPECT_TRUE(call(sub_134481).returned());
    return cpu.cy;
}

void DFighterTest::fill_actor_pool() {
    for (uint32_t k = 0; k < objects::ACTOR_POOL_RECORDS; k++)
        mox_write16(ACTOR_POOL + ACTOR_RECORD_SIZE * k + ACTOR_TASK2_FLAGS, 0x0001);
}

std::vector<unsigned> DFighterTest::sounds() {
    std::vector<unsigned> codes;
    for (uint32_t k = 0; k < mox_read8(SOUND_RING_WRITE); k++) codes.push_back(mox_read8(kernel::SOUND_RING_CODES + k));
    return codes;
}

}  // namespace fighters_test
