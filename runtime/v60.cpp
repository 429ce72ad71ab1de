// The guest register file, the PSW and its stack switching, interrupt entry,
// the guest frame counter, and dispatch of transfers by guest address.
#include "runtime/v60.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

v60_state cpu;
void (*program_frame_done)();
std::jmp_buf finished;

namespace {

constexpr uint32_t ADDRESS_MASK = 0xFFFFFF;
constexpr unsigned PRIVILEGED_COUNT = sizeof cpu.privileged / sizeof cpu.privileged[0];

unsigned long long frame_number() { return static_cast<unsigned long long>(cpu.frames); }

// Privileged register that holds the stack pointer of the mode a PSW selects.
unsigned stack_register(uint32_t psw) {
    return (psw & V60_PSW_INTERRUPT_STACK) ? 0 : 1 + ((psw >> 24) & 3);
}

void set_flags_from(uint32_t psw) {
    cpu.z = psw & 1;
    cpu.s = (psw >> 1) & 1;
    cpu.ov = (psw >> 2) & 1;
    cpu.cy = (psw >> 3) & 1;
}

void push32(uint32_t value) {
    cpu.r[31] -= 4;
    mox_write32(cpu.r[31] & ADDRESS_MASK, value);
}

// Runs the code at target, or ends the run when there is none.
void run_at(uint32_t target) {
    const v60_code code = v60_find_code(target);
    if (!code) v60_untranslated(target);
    code();
}

}  // namespace

// ------------------------------------------------------------------ fatal

void (*program_fatal_end)(const char *line);

void v60_fatal(const char *format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fputs(line, stderr);
    std::fflush(stderr);
    if (void (*end)(const char *) = program_fatal_end) {
        program_fatal_end = nullptr;  // a fatal end inside the hook ends at once
        end(line);
    }
    std::exit(3);
}

void v60_untranslated(uint32_t address) {
    v60_fatal("No translated code starts at %06X (frame %llu)\n", unsigned(address & ADDRESS_MASK),
              frame_number());
}

// ------------------------------------------------------------------ PSW

uint32_t v60_read_psw() {
    cpu.psw = (cpu.psw & ~0xFu) | uint32_t(cpu.z) | uint32_t(cpu.s) << 1 | uint32_t(cpu.ov) << 2 |
              uint32_t(cpu.cy) << 3;
    return cpu.psw;
}

void v60_write_psw(uint32_t value) {
    const uint32_t old = cpu.psw;
    const uint32_t changed = old ^ value;
    const bool mode_changed = (changed & V60_PSW_INTERRUPT_STACK) != 0;
    const bool level_changed = !(old & V60_PSW_INTERRUPT_STACK) && (changed & (3u << 24));
    // A level change while the interrupt stack stays in use switches no stack.
    if (mode_changed || level_changed) cpu.privileged[stack_register(old)] = cpu.r[31];
    cpu.psw = value;
    set_flags_from(value);
    if (mode_changed || level_changed) cpu.r[31] = cpu.privileged[stack_register(value)];
}

void v60_load_privileged(unsigned reg, uint32_t value) {
    if (reg >= PRIVILEGED_COUNT)
        v60_fatal("LDPR to privileged register %u (frame %llu)\n", reg, frame_number());
    cpu.privileged[reg] = value;
}

// ------------------------------------------------------------------ reset and counters

void program_reset() {
    cpu = v60_state{};
    cpu.privileged[7] = 0x70;
    cpu.privileged[8] = 0xE000;
    cpu.privileged[9] = 0x6000;
    cpu.privileged[15] = 0xF002;
    cpu.psw = V60_PSW_INTERRUPT_STACK;
    cpu.target = 0xFFFFFFF0;
}

void v60_reset() { program_reset(); }

void program_irq_line(uint8_t level) { cpu.irq_line = level; }
uint64_t program_frames() { return cpu.frames; }
uint32_t program_interrupts() { return cpu.interrupts; }

void v60_frame_end() {
    cpu.frames += 1;
    if (program_frame_done) program_frame_done();
}

void v60_frame_wait(uint32_t address) {
    if ((mox_read8(address & ADDRESS_MASK) & 0x80) == 0) mox_wait();
}

// ------------------------------------------------------------------ interrupts

void take_interrupt(uint32_t pc) {
    const uint8_t vector = mox_irq_acknowledge();
    const uint32_t old = v60_read_psw();
    v60_write_psw((old & 0xD4F8FFFF) | 0x90000000);
    cpu.interrupts += 1;
    push32(old);
    push32(pc);
    const uint32_t table = (cpu.privileged[5] & 0xFFFFF000) + 0x100;
    const uint32_t handler = mox_read32((table + 4u * vector) & ADDRESS_MASK) & ADDRESS_MASK;
    run_at(handler);
    // The handler may leave through any chain of transfers; the interrupted
    // code resumes only when control comes back to exactly its address.
    while (cpu.target != pc) run_at(cpu.target);
}

void v60_take_interrupts(uint32_t pc) {
    while (cpu.irq_line != 0 && (cpu.psw & V60_PSW_INTERRUPT_ENABLE)) take_interrupt(pc);
}

// ------------------------------------------------------------------ dispatch

v60_code v60_find_code(uint32_t address) {
    const uint32_t key = address & ADDRESS_MASK;
    const uint32_t count = v60_code_entry_count;
    uint32_t lo = 0, hi = count;
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        if (v60_code_entries[mid].address < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < count && v60_code_entries[lo].address == key) return v60_code_entries[lo].code;
    return nullptr;
}

void program_run() {
    // The reset routine never returns; should translated code ever return
    // natively here, control follows the target it left behind.
    for (;;) run_at(cpu.target);
}

void v60_call(uint32_t target) { run_at(target); }
void v60_jump(uint32_t target) { run_at(target); }

bool v60_returned_to(uint32_t expected, uint32_t site) {
    if (cpu.target == expected) return true;
    const v60_code code = v60_find_code(cpu.target);
    if (code) code();
    return false;
}

void v60_unknown_jump(uint32_t target, uint32_t from) {
    v60_fatal("Jump from %06X to %06X has no translated target (frame %llu)\n",
              unsigned(from & ADDRESS_MASK), unsigned(target & ADDRESS_MASK), frame_number());
}

void v60_check_return(uint32_t expected, uint32_t site) {
    if (cpu.target == expected) return;
    v60_fatal("Code called from %06X returned to %06X instead of %06X (frame %llu)\n",
              unsigned(site & ADDRESS_MASK), unsigned(cpu.target & ADDRESS_MASK),
              unsigned(expected & ADDRESS_MASK), frame_number());
}
