/*
 * Lays guest memory for the fighter E tests and reports which addresses a child run ticked. SetUp
 * builds on the base fixture's; the other memory helpers then adjust that state before a test runs
 * guest code. traced_run executes a body in a child process and ends its standard error with a
 * "ticks" line, which ticks() spells out for comparison and reached() interprets. The file-level
 * traced record hands the trace and its window to print_ticks, which has no parameter for them.
 */
#include "game/fighters/tests/e_fixture.h"

#include <cstdio>

#include "runtime/kit.h"

V60_EXTERN(sub_134481);  // an item takes hold of an idle player object

namespace fighters_e_test {

namespace {

struct tracing {
    const std::vector<uint32_t> *trace = nullptr;
    uint32_t after = 0;
    unsigned count = 0;
} traced;

void print_ticks(const char *) {
    const std::vector<uint32_t> &t = *traced.trace;
    size_t k = 0;
    if (traced.after != 0) {
        while (k < t.size() && t[k] != traced.after) k++;
        // Steps past the first match: with trace A B C and after = B, printing starts at C.
        // Without a match k stays at the end and "ticks" stands alone.
        k = k < t.size() ? k + 1 : t.size();
    }
    std::fprintf(stderr, "ticks");
    for (unsigned n = 0; n < traced.count && k < t.size(); n++, k++) std::fprintf(stderr, " %06X", unsigned(t[k]));
    std::fprintf(stderr, "\n");
}

}  // namespace

void FighterETest::SetUp() {
    FighterTest::SetUp();
    mox_write32(FIGHTER + OBJ_HANDLER, fighters::e::FIGHTER_UPDATE);
    mox_write8(objects::SETTING_PLAYER_ENERGY, ENERGY);
}

// Call after SetUp, which writes ENERGY to the same byte.
void FighterETest::low_energy() { mox_write8(objects::SETTING_PLAYER_ENERGY, LOW_ENERGY); }

bool FighterETest::item_takes_hold(uint8_t kind, uint8_t uses) {
    mox_write8(FIGHTER + OBJ_STATE, STATE_STAND);
    mox_write8(CONTROLS + objects::CONTROLS_EDGE, 0x10);
    const uint32_t i = ITEM;
    mox_write16(i + OBJ_FLAGS, 0x8000);
    mox_write16(i + OBJ_X_INT, SAVED_X + 4);
    mox_write16(i + OBJ_DEPTH_INT, SAVED_DEPTH + 2);
    mox_write16(i + OBJ_HEIGHT_INT, SAVED_HEIGHT);
    mox_write16(i + OBJ_SAVED_X, SAVED_X + 4);
    mox_write16(i + OBJ_SAVED_DEPTH, SAVED_DEPTH + 2);
    mox_write16(i + OBJ_SAVED_HEIGHT, SAVED_HEIGHT);
    mox_write16(i + OBJ_GROUND, mox_read16(FIGHTER + OBJ_GROUND));
    mox_write8(i + OBJ_CONTACT, 1);
    mox_write8(i + OBJ_ORIENT, mox_read8(FIGHTER + OBJ_ORIENT));
    mox_write8(i + OBJ_RAND_BYTE, uses);
    uint32_t r[32];
    // All 32 registers are put back after the call, so a test's own register setup survives; the
    // carry is read before that.
    for (unsigned n = 0; n < 32; n++) r[n] = cpu.r[n];
    cpu.r[20] = i;
    v60_set8(cpu.r[7], kind);
    const bool taken = GuestTest::call(sub_134481).returned() && cpu.cy;
    for (unsigned n = 0; n < 32; n++) cpu.r[n] = r[n];
    return taken && (mox_read16(FIGHTER + OBJ_FLAGS) & 0x1000) != 0;
}

uint32_t FighterETest::attacker_in(unsigned slot) {
    const uint32_t a = OBJECT_SLOTS + OBJECT_SLOT_SIZE * slot;
    mox_write16(a + OBJ_FLAGS, 0x8000);
    mox_write16(a + OBJ_X_INT, ATTACKER_X);
    mox_write16(a + OBJ_SAVED_X, ATTACKER_SAVED_X);
    mox_write16(a + OBJ_SAVED_DEPTH, ATTACKER_SAVED_DEPTH);
    mox_write16(a + OBJ_SAVED_HEIGHT, ATTACKER_SAVED_HEIGHT);
    mox_write16(a + OBJ_GROUND, ATTACKER_GROUND);
    mox_write8(a + OBJ_ORIENT, ATTACKER_ORIENT);
    return a;
}

void FighterETest::distinct_outputs() {
    for (unsigned k = 1; k < 4; k++)
        mox_write16(PLAYER + PLAYER_RECORD_SIZE * k + PLAYER_OUTPUT_TIMER, OTHER_OUTPUTS[k - 1]);
}

guest_test::fatal_result FighterETest::traced_run(const std::function<void()> &body, uint32_t after, unsigned count) {
    return guest_test::fatal_run([&] {
        traced = tracing{&trace(), after, count};
        // Covers a fatal end; the direct call after body covers a normal return.
        program_fatal_end = print_ticks;
        watch();
        body();
        print_ticks(nullptr);
    });
}

std::string FighterETest::ticks(const std::vector<uint32_t> &addresses) {
    std::string line = "ticks";
    // Holds a space, six hex digits and the terminator, so addresses must fit in 24 bits.
    char pc[8];
    for (uint32_t a : addresses) {
        std::snprintf(pc, sizeof pc, " %06X", unsigned(a));
        line += pc;
    }
    return line + "\n";
}

bool FighterETest::reached(const guest_test::fatal_result &f, uint32_t slot) {
    const std::string next = ticks({slot});
    // The second test drops the newline, so further addresses after slot still match when count
    // exceeds 1.
    return f.error_output == no_code(slot) + ticks({}) ||
           f.error_output.find(next.substr(0, next.size() - 1)) != std::string::npos;
}

}  // namespace fighters_e_test
