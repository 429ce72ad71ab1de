// Dispatch by guest address: the lookup, program_run, computed transfers,
// v60_returned_to and the fatal reports.
#include <unistd.h>

#include <csetjmp>

#include "runtime/kit.h"
#include "runtime/tests/guest_fixture.h"
#include "runtime/tests/rows.h"

namespace {

using guest_test::fatal_run;

// The run counts and actions of the rows outlive a single test, so they are cleared on both sides
// of it. The base SetUp runs first.
class DispatchTest : public guest_test::GuestTest {
  protected:
    void SetUp() override {
        GuestTest::SetUp();
        rows::clear();
    }
    void TearDown() override { rows::clear(); }
};

// A row matches only its exact start, so the addresses on either side of 0x0600A7 find nothing.
// The top byte is ignored: 0xFF0600A7 finds the same row.
TEST_F(DispatchTest, LookupFindsExactRowsByTheLow24Bits) {
    struct row {
        uint32_t address;
        bool found;
    };
    const row cases[] = {
        {0x0600A7, true},  {0xFFFFF0, true},  {0x0A0100, true},  {0xFF0600A7, true}, {0x01FFFFF0, true},
        {0x0600A6, false}, {0x0600A8, false}, {0xFFFFFF, false}, {0x0A00FF, false},  {0x000000, false},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address);
        const v60_code code = v60_find_code(c.address);
        EXPECT_EQ(code != nullptr, c.found);
        if (!code) continue;
        // Clears earlier counts, so the check after the call proves that the code found belongs to
        // this very address and is not just some non-null entry.
        rows::clear();
        code();
        EXPECT_EQ(rows::runs(c.address & 0xFFFFFF), 1u);
    }
}

TEST_F(DispatchTest, ReturnedToAnswersAndRunsTheTargetOnce) {
    // Target equal to the expected address: yes, nothing runs.
    cpu.target = 0x0A0123;
    EXPECT_TRUE(v60_returned_to(0x0A0123, 0x0A0100));

    // A target without a row: no, at once and silently.
    cpu.target = 0x0A0124;
    // The answer travels as the exit status: 0 for no, 1 for yes. A fatal stop would give 3 and a
    // message instead, so this also proves that a missing row is not treated as an error here.
    const auto quiet = fatal_run([] { _exit(v60_returned_to(0x0A0123, 0x0A0100) ? 1 : 0); });
    EXPECT_EQ(quiet.exit_status, 0);
    EXPECT_EQ(quiet.error_output, "");

    // A target with a row: its code runs once, and the answer is no even
    // when it leaves the expected address behind.
    cpu.target = rows::B;
    // The comparison happens before the code runs, so the new target does not turn the answer into
    // yes. It stays in cpu.target for the caller to examine.
    rows::action(rows::B) = [] { cpu.target = 0x0A0123; };
    EXPECT_FALSE(v60_returned_to(0x0A0123, 0x0A0100));
    EXPECT_EQ(rows::runs(rows::B), 1u);
    EXPECT_EQ(cpu.target, 0x0A0123u);

    // All 32 bits are compared, though the lookup uses the low 24.
    cpu.target = 0xFF000000 | rows::FIRST;
    EXPECT_FALSE(v60_returned_to(rows::FIRST, 0x0A0100));
    EXPECT_EQ(rows::runs(rows::FIRST), 1u);
}

TEST_F(DispatchTest, CallAndJumpRunTheRow) {
    v60_call(rows::C);
    // The top byte 0x7F is dropped for the lookup, as with the other transfers.
    v60_jump(0x7F000000 | rows::D);
    EXPECT_EQ(rows::runs(rows::C), 1u);
    EXPECT_EQ(rows::runs(rows::D), 1u);
}

TEST_F(DispatchTest, ProgramRunStartsAtTheResetEntry) {
    program_reset();
    // The row leaves program_run through longjmp, so setjmp must have filled the buffer before the
    // run starts. It returns 0 at first and 1 after the jump, which skips a second run.
    rows::action(rows::RESET) = [] { std::longjmp(finished, 1); };
    if (setjmp(finished) == 0) program_run();
    EXPECT_EQ(rows::runs(rows::RESET), 1u);

    // Code that returns natively hands control to the target it leaves.
    program_reset();
    // Drops the count from the first half, so the check for one run of the reset row holds again.
    rows::clear();
    rows::action(rows::RESET) = [] { cpu.target = rows::A; };
    rows::action(rows::A) = [] { std::longjmp(finished, 1); };
    if (setjmp(finished) == 0) program_run();
    EXPECT_EQ(rows::runs(rows::RESET), 1u);
    EXPECT_EQ(rows::runs(rows::A), 1u);
}

TEST_F(DispatchTest, FatalMessages) {
    struct row {
        const char *what;
        // A plain function pointer, so the bodies cannot capture anything; they set up cpu.target
        // themselves.
        void (*body)();
        const char *message;
    };
    // Larger than 32 bits can hold, so a frame number cut short in the message would be noticed.
    cpu.frames = 1234567890123ull;
    const row cases[] = {
        {"call", [] { v60_call(0xAB123456); }, "No translated code starts at 123456 (frame 1234567890123)\n"},
        {"jump", [] { v60_jump(0x0600A8); }, "No translated code starts at 0600A8 (frame 1234567890123)\n"},
        {"run", [] { cpu.target = 0x00000042; program_run(); },
         "No translated code starts at 000042 (frame 1234567890123)\n"},
        {"unknown jump", [] { v60_unknown_jump(0xFF0B0000, 0x010A0003); },
         "Jump from 0A0003 to 0B0000 has no translated target (frame 1234567890123)\n"},
        {"check return", [] { cpu.target = 0xFF0C0000; v60_check_return(0x0A0005, 0x0A0000); },
         "Code called from 0A0000 returned to 0C0000 instead of 0A0005 (frame 1234567890123)\n"},
        {"fatal", [] { v60_fatal("%s\n", "plain"); }, "plain\n"},
    };
    for (const row &c : cases) {
        SCOPED_TRACE(c.what);
        // Addresses are reported as six hexadecimal digits of the low 24 bits: 0xAB123456 prints
        // as 123456 and 0x42 as 000042. v60_fatal itself adds no frame number; its text is only
        // what the format produces.
        const auto fatal = fatal_run(c.body);
        EXPECT_EQ(fatal.exit_status, 3);
        EXPECT_EQ(fatal.error_output, c.message);
    }
}

TEST_F(DispatchTest, CheckReturnAcceptsTheExpectedAddress) {
    cpu.target = 0x0A0005;
    // A mismatch would end with status 3 and a message. Status 0 and no output show that the check
    // simply returned.
    const auto quiet = fatal_run([] { v60_check_return(0x0A0005, 0x0A0000); });
    EXPECT_EQ(quiet.exit_status, 0);
    EXPECT_EQ(quiet.error_output, "");
}

}  // namespace
