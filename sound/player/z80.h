// The sound board's Zilog Z80: a cycle-budgeted interpreter that can stop
// after any machine cycle and resume exactly there on its next run.
//
// The owner stores a positive budget in cycles_left (through icountptr) and
// calls execute_run. Every access is made first and then charged; the run
// stops right after the step that leaves the budget below 1, recording in
// resume_point where to go on. Cycles executed = budget - cycles_left.
//
// resume_point = (prefix << 16) | (opcode << 8) | step. Prefix 0x00 is the
// unprefixed table, 0xCB, 0xDD, 0xED and 0xFD the prefixed ones, 0xFE the
// second half of DD CB / FD CB, 0xFF the engine's own sequences (fetch, HALT
// cycle, interrupt and NMI entry). 0xFFFF00 is the instruction boundary.
//
// F is not kept as a byte while the engine runs: each flag lives in its own
// byte (flag_s ... flag_c), and get_f / set_f convert.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "sound/player/sound_reference.h"

namespace drav {

static_assert(std::endian::native == std::endian::little, "register pairs assume a little-endian host");

// No daisy chain is consulted anywhere; the base only marks the device.
class z80_daisy_chain_interface {};

// A register pair: w is the pair, b.h the first-named register.
union z80_pair {
    uint16_t w;
    struct {
        uint8_t l, h;
    } b;
};

class z80_device : public cpu_device, public z80_daisy_chain_interface {
public:
    using accessor = memory_access<16, 0, 0, endianness::little>::specific;

    z80_device(const machine_config &config, const char *tag, device_t *owner, uint32_t clock);
    z80_device(const machine_config &config, const char *name, const char *tag, device_t *owner,
               uint32_t clock);

    // device_t
    void device_start() override;
    void device_reset() override;
    void device_validity_check(validity_checker &valid) const override {}
    void device_pre_save() override;
    void device_post_load() override;

    // cpu_device
    bool cpu_is_interruptible() const override { return true; }
    uint32_t execute_min_cycles() const override { return 1; }
    uint32_t execute_max_cycles() const override { return 16; }
    uint32_t execute_default_irq_vector(int line) const override { return 0xFF; }
    bool execute_input_edge_triggered(int line) const override { return line == INPUT_LINE_NMI; }
    void execute_run() override;
    void execute_set_input(int line, int state) override;
    void state_import(const device_state_entry &entry) override;
    void state_export(const device_state_entry &entry) override;
    void state_string_export(const device_state_entry &entry, std::string &str) const override;
    std::unique_ptr<util::disasm_interface> create_disassembler() override;
    space_config_vector memory_space_config() const override;

    // Accesses; virtual so that a subclass can divert them. None of them
    // charges cycles: the engine does that around each call.
    virtual uint8_t data_read(uint16_t address);
    virtual void data_write(uint16_t address, uint8_t value);
    virtual uint8_t stack_read(uint16_t address);
    virtual void stack_write(uint16_t address, uint8_t value);
    virtual uint8_t opcode_read();
    virtual uint8_t arg_read();

    // The engine's accesses: a page that the owner mapped (read_pages and
    // write_pages of the address space) is read or written directly, anything else
    // through the access operations above.
    uint8_t fetch_opcode() {
        if (const uint8_t *page = opcodes.read_page(pc)) return page[pc & 0xFF];
        return opcode_read();
    }
    uint8_t fetch_arg() {
        if (const uint8_t *page = args.read_page(pc)) return page[pc & 0xFF];
        return arg_read();
    }
    uint8_t read_data(uint16_t address) {
        if (const uint8_t *page = data.read_page(address)) return page[address & 0xFF];
        return data_read(address);
    }
    void write_data(uint16_t address, uint8_t value) {
        if (uint8_t *page = data.write_page(address)) {
            page[address & 0xFF] = value;
            return;
        }
        data_write(address, value);
    }
    uint8_t read_stack(uint16_t address) {
        if (const uint8_t *page = data.read_page(address)) return page[address & 0xFF];
        return stack_read(address);
    }
    void write_stack(uint16_t address, uint8_t value) {
        if (uint8_t *page = data.write_page(address)) {
            page[address & 0xFF] = value;
            return;
        }
        stack_write(address, value);
    }

    // Input lines of execute_set_input.
    static constexpr int INPUT_LINE_IRQ0 = 0;
    static constexpr int INPUT_LINE_WAIT = 1;
    static constexpr int INPUT_LINE_BUSRQ = 2;
    static constexpr int INPUT_LINE_NMI = 32;

    // Bits of service_flags.
    static constexpr uint8_t SERVICE_BUSRQ = 0x01;
    static constexpr uint8_t SERVICE_NMI = 0x02;
    static constexpr uint8_t SERVICE_IRQ = 0x04;
    static constexpr uint8_t SERVICE_HALT = 0x08;
    static constexpr uint8_t SERVICE_EI = 0x10;
    static constexpr uint8_t SERVICE_UNUSED = 0x20;

    static constexpr uint32_t BOUNDARY = 0xFFFF00;

    // State-entry indexes of the debugger's view.
    static constexpr int STATE_GENPC = -1;       // import: start a new instruction at PC
    static constexpr int STATE_GENPCBASE = -2;   // import: PC = prev_pc, then as STATE_GENPC
    static constexpr int STATE_GENFLAGS = -3;    // string export: the flags as eight characters
    static constexpr int Z80_F = 3;
    static constexpr int Z80_F_ALT = 10;
    static constexpr int Z80_R = 20;
    static constexpr int Z80_I = 31;

    // ---- flag byte and the operations of the instructions (z80_alu.h)
    uint8_t get_f() const;
    void set_f(uint8_t value);

    void add_a(uint8_t v);
    void adc_a(uint8_t v);
    void sub_a(uint8_t v);
    void sbc_a(uint8_t v);
    void cp(uint8_t v);
    void and_a(uint8_t v);
    void or_a(uint8_t v);
    void xor_a(uint8_t v);
    void neg();
    void daa();
    uint8_t inc(uint8_t v);
    uint8_t dec(uint8_t v);
    void rlca();
    void rrca();
    void rla();
    void rra();
    uint8_t rlc(uint8_t v);
    uint8_t rrc(uint8_t v);
    uint8_t rl(uint8_t v);
    uint8_t rr(uint8_t v);
    uint8_t sla(uint8_t v);
    uint8_t sra(uint8_t v);
    uint8_t sll(uint8_t v);
    uint8_t srl(uint8_t v);
    void bit(int n, uint8_t v);
    void bit_hl(int n, uint8_t v);
    void bit_xy(int n, uint8_t v);
    static uint8_t res(int n, uint8_t v) { return uint8_t(v & ~(1u << n)); }
    static uint8_t set(int n, uint8_t v) { return uint8_t(v | (1u << n)); }
    void exx();
    void ei();
    void halt();
    void leave_halt();
    void illegal_1() {}
    void illegal_2() {}
    void block_io_interrupted_flags();

    // ---- state, in the device's order
    accessor args;       // argument reads: program space
    accessor opcodes;    // opcode fetches: program space
    accessor data;       // memory and stack: program space
    accessor io;         // ports: I/O space
    uint8_t service_flags = 0;
    uint16_t prev_pc = 0;
    uint16_t pc = 0;
    uint16_t sp = 0;
    uint8_t f = 0;       // valid only around saving and the state export
    uint8_t a = 0;
    z80_pair bc{}, de{}, hl{}, ix{}, iy{};
    uint16_t wz = 0;     // MEMPTR
    uint16_t af_alt = 0, bc_alt = 0, de_alt = 0, hl_alt = 0;
    uint8_t r = 0;       // refresh count; bits 0-6 are R's low bits
    uint8_t r_bit7 = 0;
    uint8_t iff1 = 0, iff2 = 0;
    uint8_t halted = 0;
    uint8_t im = 0;
    uint8_t i = 0;
    uint8_t nmi_state = 0, irq_state = 0;
    int32_t wait_state = 0, busrq_state = 0;
    uint8_t busack_state = 0;
    uint16_t ea = 0;
    uint8_t flag_s = 0x40, flag_z = 0, flag_yx = 0x40, flag_h = 0x40, flag_pv = 1, flag_n = 0, flag_c = 0;
    uint8_t q_prev = 0, q = 0;
    int32_t cycles_left = 0;
    uint32_t irq_vector = 0;
    uint32_t data_latch = 0;
    uint16_t state_word = 0;    // (I << 8) | R as last exported
    uint32_t resume_point = BOUNDARY;
    // The handler of the word a run last stopped at, and that word: a run
    // that begins where the last one stopped goes straight to it. Any other
    // resume_point is looked up.
    int (*resume_handler)(z80_device &, int) = nullptr;
    uint32_t resume_handler_point = 0xFFFFFFFF;
    uint8_t m1_cycles = 4, memory_cycles = 3, io_cycles = 4;

private:
    address_space_config m_program_config;
    address_space_config m_io_config;
};

}  // namespace drav

#include "sound/player/z80_alu.h"
