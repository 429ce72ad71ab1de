/*
 * Puts the global board and cpu into a known state, runs one guest routine and records what it
 * did. SetUp prepares both; begin_call then snapshots work RAM and r0-r30, starts the bus log and
 * pushes the sentinel, and end_call stops the log. The comparison methods therefore describe the
 * latest call only. Board, registers and bus probe are shared by the whole process, so a test
 * relies on SetUp to be free of its predecessor. fatal_run forks, so a body that ends the process
 * leaves the parent's state as it was.
 */
#include "runtime/tests/guest_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "runtime/kit.h"

namespace guest_test {

namespace {

constexpr uint32_t WORK_RAM = 0x200000;
// Lower edge of the range ram_changes() leaves out, 0x300 bytes below MAIN_STACK_TOP; a deeper
// push shows up as a change.
constexpr uint32_t STACK_AREA_BOTTOM = 0x20FC00;

void on_irq_changed(bool line) { program_irq_line(line ? 1 : 0); }

bus_log *recording = nullptr;
std::function<void(const mox_bus_access &)> watching;
// The probe is a plain function pointer and can hold no state, so the per-call log and the
// longer-lived watch both reach it through the globals above.
void record_access(mox_bus_access access) {
    if (recording) recording->push_back(access);
    if (watching) watching(access);
}

}  // namespace

uint8_t *program_image() {
    static std::vector<uint8_t> image(0x200000);
    return image.data();
}

// The mask folds an address into the 2 MB image: the reset entry FFFFF0 lands at offset 1FFFF0.
void put8(uint32_t address, uint8_t value) { program_image()[address & 0x1FFFFF] = value; }
void put16(uint32_t address, uint16_t value) {
    put8(address, uint8_t(value));
    put8(address + 1, uint8_t(value >> 8));
}
void put32(uint32_t address, uint32_t value) {
    put16(address, uint16_t(value));
    put16(address + 2, uint16_t(value >> 16));
}

void PrintTo(const change &c, std::ostream *out) {
    char text[48];
    std::snprintf(text, sizeof text, "{%06X: %02X -> %02X}", c.address, c.before, c.after);
    *out << text;
}

void PrintTo(const mox_bus_access &a, std::ostream *out) {
    char text[48];
    std::snprintf(text, sizeof text, "{%c%u %06X = %X}", a.kind, a.width, a.address, a.value);
    *out << text;
}

std::string flags() {
    std::string text;
    const auto add = [&](bool set, const char *name) {
        if (!set) return;
        if (!text.empty()) text += ' ';
        text += name;
    };
    add(cpu.z, "Z");
    add(cpu.s, "S");
    add(cpu.ov, "OV");
    add(cpu.cy, "CY");
    return text;
}

fatal_result fatal_run(const std::function<void()> &body) {
    // Output still buffered here would be copied by fork and could be written twice.
    std::fflush(nullptr);
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return {-2, "pipe failed"};
    const pid_t child = fork();
    if (child < 0) return {-2, "fork failed"};
    if (child == 0) {
        close(pipe_ends[0]);
        dup2(pipe_ends[1], 2);
        close(pipe_ends[1]);
        body();
        std::fflush(stderr);
        _exit(0);
    }
    // The parent must drop its own write end, or read() would never report the end of the stream.
    // The reading comes before waitpid because a child blocked on a full pipe would never exit.
    close(pipe_ends[1]);
    fatal_result result{-1, ""};
    char buffer[512];
    ssize_t n;
    while ((n = read(pipe_ends[0], buffer, sizeof buffer)) > 0) result.error_output.append(buffer, size_t(n));
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    return result;
}

void GuestTest::SetUp() {
    // A call that ended by a long jump leaves the last test's log behind.
    mox_bus_probe = nullptr;
    recording = nullptr;
    watching = nullptr;
    std::memset(program_image(), 0, 0x200000);
    std::memset(&mox_board, 0, sizeof mox_board);
    // Has to follow the memset, which wipes the hooks.
    mox_board.hooks.hook_irq_changed = on_irq_changed;
    mox_init(program_image());
    // A time hook a test installs sees every instruction (the tick otherwise
    // calls it only at board events).
    mox_time_passes_from(0);
    program_reset();
    program_frame_done = nullptr;
    cpu.psw = 0;
    cpu.privileged[0] = INTERRUPT_STACK_TOP;
    for (unsigned level = 2; level <= 4; level++) cpu.privileged[level] = 0x20FE00;
    cpu.privileged[5] = SYSTEM_BASE;
    cpu.r[31] = MAIN_STACK_TOP;
    cpu.r[25] = GLOBALS_BASE;
    cpu.target = 0;
}

call_result GuestTest::call(v60_code code) {
    const uint64_t clock = begin_call();
    code();
    end_call();
    return {cpu.target, (mox_board.clock - clock) / 8, int64_t(cpu.r[31]) - int64_t(stack_at_call_)};
}

call_result GuestTest::call_at(uint32_t address) {
    const uint64_t clock = begin_call();
    v60_call(address);
    end_call();
    return {cpu.target, (mox_board.clock - clock) / 8, int64_t(cpu.r[31]) - int64_t(stack_at_call_)};
}

void GuestTest::fill_canaries() {
    // Register 3 gets CA03A5A5, for example, so a value copied between registers can be
    // recognised.
    for (unsigned n = 0; n < 31; n++)
        if (n != 25) cpu.r[n] = 0xCA000000u | (n << 16) | 0xA5A5u;
}

registers GuestTest::changed_registers() const {
    registers found;
    for (unsigned n = 0; n < 31; n++)
        if (cpu.r[n] != registers_before_[n]) found.push_back(n);
    return found;
}

uint64_t GuestTest::begin_call() {
    // Taken before the sentinel push, so that push counts as a change when with_stack is set.
    before_.assign(mox_board.work_ram, mox_board.work_ram + sizeof mox_board.work_ram);
    std::memcpy(registers_before_, cpu.r, sizeof registers_before_);
    mox_time_passes_from(0);  // picks up a time hook installed since
    bus_.clear();
    recording = &bus_;
    mox_bus_probe = record_access;
    // Read before the push: the final RET pops the sentinel, so a balanced routine ends at this
    // same value.
    stack_at_call_ = cpu.r[31];
    v60_push(RETURN_SENTINEL);
    return mox_board.clock;
}

void GuestTest::end_call() {
    mox_bus_probe = watching ? record_access : nullptr;
    recording = nullptr;
}

void GuestTest::watch_bus(std::function<void(const mox_bus_access &)> watch) {
    watching = std::move(watch);
    // A running call keeps its log even when the watch is removed in the middle of it.
    mox_bus_probe = watching || recording ? record_access : nullptr;
}

changes GuestTest::ram_changes(bool with_stack) const {
    changes found;
    for (uint32_t i = 0; i < before_.size(); i++) {
        const uint32_t address = WORK_RAM + i;
        if (!with_stack && address >= STACK_AREA_BOTTOM && address < (stack_at_call_ & 0xFFFFFF)) continue;
        if (before_[i] != mox_board.work_ram[i]) found.push_back({address, before_[i], mox_board.work_ram[i]});
    }
    return found;
}

}  // namespace guest_test
