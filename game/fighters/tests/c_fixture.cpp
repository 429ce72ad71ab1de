#include "game/fighters/tests/c_fixture.h"

#include "runtime/kit.h"

V60_EXTERN(sub_108791);

namespace fighters_c_test {

namespace {
FighterCTest *running_test = nullptr;
}  // namespace

bool FighterCTest::ran(uint32_t pc) { return running_test && running_test->ticked(pc); }

void FighterCTest::SetUp() {
    FighterTest::SetUp();
    running_test = this;
    mox_write32(FIGHTER + OBJ_HANDLER, C_UPDATE);
}

guest_test::call_result FighterCTest::update(uint32_t stop) {
    update_registers();
    watch(stop);
    return call(sub_108791);
}

namespace {
void (*at_end)() = nullptr;
}  // namespace

guest_test::fatal_result FighterCTest::fatal_update(void (*extra)()) {
    return guest_test::fatal_run([this, extra] {
        at_end = extra;
        program_fatal_end = [](const char *) {
            if (at_end) at_end();
        };
        update_registers();
        watch();
        call(sub_108791);
        if (at_end) at_end();
    });
}

}  // namespace fighters_c_test
