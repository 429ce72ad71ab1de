// Test fixture for translated code: a synthetic 2 MB program image as the
// program ROM, the board powered on, the register file as the game's boot
// leaves it, and one routine called with a sentinel return address.
//
//   class MyTest : public guest_test::GuestTest {};
//   TEST_F(MyTest, Appends) {
//       put8(0x0A0000, 0x12);                   // lay out the program image
//       cpu.r[0] = 7;
//       const auto run = call(sub_0A1000);
//       EXPECT_TRUE(run.returned());            // back at the sentinel, stack balanced
//       EXPECT_EQ(run.ticks, 11u);
//       EXPECT_EQ(flags(), "S CY");
//       EXPECT_EQ(ram_changes(), (changes{{0x20C001, 0, 1}}));
//   }
//
// Fatal paths run in a child process: fatal_run(...) gives its exit status
// and everything it wrote to standard error.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/v60.h"

namespace guest_test {

// Pushed as the return address of the routine under test; it lies in
// unmapped guest space and is never a table row.
inline constexpr uint32_t RETURN_SENTINEL = 0xBADBAD;
// Where the game's boot leaves the stacks and the globals' base register.
inline constexpr uint32_t MAIN_STACK_TOP = 0x20FF00;
inline constexpr uint32_t INTERRUPT_STACK_TOP = 0x210000;
inline constexpr uint32_t GLOBALS_BASE = 0x208000;
inline constexpr uint32_t SYSTEM_BASE = 0x100000;

// The program image the board reads as its program ROM.
uint8_t *program_image();
void put8(uint32_t address, uint8_t value);
void put16(uint32_t address, uint16_t value);  // little-endian, like the guest
void put32(uint32_t address, uint32_t value);

struct call_result {
    uint32_t target;       // v60_state.target after the routine returned natively
    uint64_t ticks;        // guest instructions run (board clocks / 8), interrupts included
    int64_t stack_change;  // r31 after minus r31 before the call; 0 when balanced

    // Returned to the sentinel with the stack as it was.
    bool returned() const { return target == RETURN_SENTINEL && stack_change == 0; }
};

// One changed byte of work RAM.
struct change {
    uint32_t address;
    uint8_t before, after;
    bool operator==(const change &) const = default;
};
using changes = std::vector<change>;
void PrintTo(const change &c, std::ostream *out);

// "Z S OV CY" with the clear flags left out ("" when all are clear).
std::string flags();

// Register numbers, for the registers a routine changed.
using registers = std::vector<unsigned>;

// Accesses that reached the board's full decoder (I/O, EEPROM lines,
// palette, video, shared RAM, unaligned or unmapped), in order.
using bus_log = std::vector<mox_bus_access>;
void PrintTo(const mox_bus_access &a, std::ostream *out);

struct fatal_result {
    int exit_status;  // -1 when the child did not exit normally
    std::string error_output;
};
// Runs body in a child process and collects its exit and standard error.
fatal_result fatal_run(const std::function<void()> &body);

class GuestTest : public ::testing::Test {
  protected:
    // Clears the image, powers the board on and sets the register file: PSW 0
    // (level 0, interrupts off), r31 the main stack, r25 the globals, the
    // interrupt stack and the system base as the reset routine loads them.
    void SetUp() override;

    // Pushes the sentinel, runs code natively and reports where it went.
    // Work RAM as it was just before is kept for ram_changes().
    call_result call(v60_code code);
    call_result call_at(uint32_t address);  // through the dispatch table

    // Gives r0-r30 distinct canary values (r25 keeps the globals' base);
    // set a routine's inputs after it, then check changed_registers().
    void fill_canaries();
    // The registers r0-r30 whose values differ from those at the last call.
    registers changed_registers() const;
    // The full decoder's accesses during the last call.
    const bus_log &bus_accesses() const { return bus_; }
    // Runs watch on every access that reaches the full decoder from now on,
    // inside call() and outside it (a boot through program_run), until the
    // next SetUp or watch_bus(nullptr). The watch may end the run with a
    // long jump to finished.
    void watch_bus(std::function<void(const mox_bus_access &)> watch);

    // Work RAM bytes that differ from the snapshot of the last call. The
    // stack area below r31 at that call (pushes of the routine) is left out
    // unless with_stack is set.
    changes ram_changes(bool with_stack = false) const;

  private:
    // Snapshot, sentinel push; gives the clock at the call.
    uint64_t begin_call();
    void end_call();
    std::vector<uint8_t> before_;
    uint32_t registers_before_[31] = {};
    bus_log bus_;
    uint32_t stack_at_call_ = MAIN_STACK_TOP;
};

}  // namespace guest_test
