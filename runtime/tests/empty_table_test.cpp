// With no routine translated the program still links, and the run ends at
// the reset entry with the standard message.
#include "runtime/tests/guest_fixture.h"

namespace {

TEST(EmptyTable, ProgramRunFailsAtTheResetEntry) {
    EXPECT_EQ(v60_code_entry_count, 0u);
    EXPECT_EQ(v60_find_code(0xFFFFF0), nullptr);
    EXPECT_EQ(v60_find_code(0), nullptr);
    const auto fatal = guest_test::fatal_run([] {
        program_reset();
        program_run();
    });
    EXPECT_EQ(fatal.exit_status, 3);
    EXPECT_EQ(fatal.error_output, "No translated code starts at FFFFF0 (frame 0)\n");
}

}  // namespace
