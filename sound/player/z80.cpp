// The Z80 device: construction, start and reset, the input lines, the access
// operations and the engine loop with its own sequences (instruction fetch,
// HALT cycle, NMI and interrupt entry).
#include "sound/player/z80.h"

#include "sound/player/z80_engine.h"

namespace drav {

using namespace z80_engine;

z80_device::z80_device(const machine_config &config, const char *tag, device_t *owner, uint32_t clock)
    : z80_device(config, Z80, tag, owner, clock) {}

z80_device::z80_device(const machine_config &config, const char *name, const char *tag,
                       device_t *owner, uint32_t clock) {
    m_clock = clock;
    icountptr = &dummy_icount;
    total_cycles = 0;
    m1_cycles = 4;
    memory_cycles = 3;
    io_cycles = 4;
}

space_config_vector z80_device::memory_space_config() const {
    return space_config_vector{{AS_PROGRAM, &m_program_config}, {AS_IO, &m_io_config}};
}

void z80_device::device_start() {
    busack_state = 0;
    wait_state = 0;
    busrq_state = 0;
    service_flags = 0;
    prev_pc = pc = sp = 0;
    f = a = 0;
    bc.w = de.w = hl.w = 0;
    wz = 0;
    af_alt = bc_alt = de_alt = hl_alt = 0;
    r = r_bit7 = 0;
    iff1 = iff2 = 0;
    halted = 0;
    im = 0;
    i = 0;
    nmi_state = irq_state = 0;
    ea = 0;
    q_prev = q = 0;
    state_word = 0;
    ix.w = iy.w = 0xFFFF;
    set_f(0x40);
    icountptr = &cycles_left;
    args.set(&space(AS_PROGRAM));
    opcodes.set(&space(AS_PROGRAM));
    data.set(&space(AS_PROGRAM));
    io.set(&space(AS_IO));
}

// A reset never interrupts a run: an instruction stopped in the middle is
// abandoned. IM, SP, the other registers and the line levels stay.
void z80_device::device_reset() {
    leave_halt();
    i = 0;
    resume_point = BOUNDARY;
    pc = 0;
    wz = 0;
    r = 0;
    r_bit7 = 0;
    iff1 = iff2 = 0;
    service_flags &= uint8_t(~(SERVICE_NMI | SERVICE_EI | SERVICE_UNUSED));
}

void z80_device::device_pre_save() { f = get_f(); }
void z80_device::device_post_load() { set_f(f); }

void z80_device::execute_set_input(int line, int state) {
    switch (line) {
    case INPUT_LINE_IRQ0:
        irq_state = uint8_t(state);
        if (irq_state)
            service_flags |= SERVICE_IRQ;
        else
            service_flags &= uint8_t(~SERVICE_IRQ);
        break;
    case INPUT_LINE_WAIT:
        wait_state = state;
        break;
    case INPUT_LINE_BUSRQ:
        if (busrq_state == 0 && state != 0) service_flags |= SERVICE_BUSRQ;
        busrq_state = state;
        break;
    case INPUT_LINE_NMI:
        // A rising edge before the device has executed anything is lost.
        if (nmi_state == 0 && state != 0 && total_cycles != 0) service_flags |= SERVICE_NMI;
        nmi_state = uint8_t(state);
        break;
    default:
        break;
    }
}

uint8_t z80_device::data_read(uint16_t address) { return data.read_interruptible(address); }
void z80_device::data_write(uint16_t address, uint8_t value) { data.write_interruptible(address, value); }
uint8_t z80_device::stack_read(uint16_t address) { return data_read(address); }
void z80_device::stack_write(uint16_t address, uint8_t value) { data_write(address, value); }
uint8_t z80_device::opcode_read() { return opcodes.read_interruptible(pc); }
uint8_t z80_device::arg_read() { return args.read_interruptible(pc); }

namespace z80_engine {
namespace {

constexpr uint32_t own = z80_device::BOUNDARY;   // prefix 0xFF, opcode 0xFF

// A new instruction: the opcode fetch, then the opcode's handler.
int fetch(z80_device &z, int st) {
    Z80_BEGIN(own)
    z.prev_pc = z.pc;
    if (z.instruction_hook) z.instruction_hook(z.pc);
    z.data_latch = (z.data_latch & ~0xFFu) | z.fetch_opcode();
    z.cycles_left -= z.m1_cycles - 2;
    Z80_CHECK(0x25)
    z.cycles_left -= 2;
    Z80_CHECK(0x26)
    after_m1(z);
    {
        uint8_t op = latch8(z);
        z.resume_point = uint32_t(op) << 8;
        return main_table[op](z, 0);
    }
    Z80_END
}

// One cycle of the HALT state: a fetch at PC that leaves PC alone.
int halt_cycle(z80_device &z, int st) {
    Z80_BEGIN(own)
    z.data_latch = (z.data_latch & ~0xFFu) | z.fetch_opcode();
    z.cycles_left -= z.m1_cycles - 2;
    Z80_CHECK(0x22)
    z.cycles_left -= 2;
    Z80_CHECK(0x23)
    z.r++;
    z.q_prev = z.q;
    z.q = 0x28;
    return k_service;
    Z80_END
}

// Every entry sequence ends here and fetches the handler's first
// instruction without a budget check.
int entry_done(z80_device &z) {
    z.wz = z.pc;
    z.service_flags &= uint8_t(~z80_device::SERVICE_EI);
    return k_fetch;
}

#define Z80_BLOCK(n, s) z.cycles_left -= (n); Z80_CHECK(s)
#define Z80_PUSH_PC(s1, s2)                       \
    z.sp--;                                       \
    z.write_stack(z.sp, uint8_t(z.pc >> 8));      \
    Z80_MEM(s1)                                   \
    z.sp--;                                       \
    z.write_stack(z.sp, uint8_t(z.pc));           \
    Z80_MEM(s2)

int nmi_entry(z80_device &z, int st) {
    Z80_BEGIN(own)
    z.leave_halt();
    z.r++;
    z.iff1 = 0;
    Z80_BLOCK(5, 0x01)
    Z80_PUSH_PC(0x03, 0x05)
    z.service_flags &= uint8_t(~z80_device::SERVICE_NMI);
    z.pc = 0x0066;
    return entry_done(z);
    Z80_END
}

int irq_entry(z80_device &z, int st) {
    Z80_BEGIN(own)
    z.leave_halt();
    z.r++;
    z.iff1 = z.iff2 = 0;
    z.irq_vector = z.irq_acknowledge ? uint32_t(z.irq_acknowledge()) : 0xFFu;
    Z80_BLOCK(2, 0x06)
    if (z.im == 2) goto mode2;
    if (z.im == 1) goto mode1;
    // Mode 0: the acknowledged value is an instruction on the bus.
    if (z.irq_vector == 0) return entry_done(z);
    if (((z.irq_vector >> 16) & 0xFF) == 0xCD) goto mode0_call;
    if (((z.irq_vector >> 16) & 0xFF) == 0xC3) goto mode0_jp;
    if ((z.irq_vector & 0xC7) == 0xC7) goto mode0_rst;
    if (z.irq_vector == 0xFB) goto mode0_ei;
    return entry_done(z);

mode2:
    Z80_BLOCK(5, 0x07)
    Z80_PUSH_PC(0x09, 0x0B)
    z.irq_vector = (uint32_t(z.i) << 8) | (z.irq_vector & 0xFF);
    mr_lo(z, uint16_t(z.irq_vector));
    Z80_MEM(0x0D)
    mr_hi(z, uint16_t(z.irq_vector + 1));
    Z80_MEM(0x0F)
    z.pc = latch16(z);
    return entry_done(z);

mode1:
    Z80_BLOCK(5, 0x10)
    Z80_PUSH_PC(0x12, 0x14)
    z.pc = 0x0038;
    return entry_done(z);

mode0_call:
    Z80_BLOCK(11, 0x15)
    Z80_PUSH_PC(0x17, 0x19)
    z.pc = uint16_t(z.irq_vector);
    return entry_done(z);

mode0_jp:
    Z80_BLOCK(10, 0x1A)
    z.pc = uint16_t(z.irq_vector);
    return entry_done(z);

mode0_rst:
    Z80_BLOCK(5, 0x1B)
    Z80_PUSH_PC(0x1D, 0x1F)
    z.pc = uint16_t(z.irq_vector & 0x38);
    return entry_done(z);

mode0_ei:
    Z80_BLOCK(4, 0x20)
    z.iff1 = z.iff2 = 1;
    return entry_done(z);
    Z80_END
}

#undef Z80_BLOCK
#undef Z80_PUSH_PC

// The service check at a boundary where service_flags is non-zero; its
// tests use the flags as they were on entry.
int service(z80_device &z) {
    const uint8_t flags = z.service_flags;
    if (z.busrq_state) {
        // The bus is requested: give up the whole budget, execute nothing.
        z.busack_state = 1;
        z.cycles_left = 0;
        z.resume_point = z80_device::BOUNDARY;
        return k_stop;
    }
    z.service_flags &= uint8_t(~z80_device::SERVICE_BUSRQ);
    z.busack_state = 0;
    if (flags & z80_device::SERVICE_NMI) return nmi_entry(z, 0);
    if (z.irq_state && z.iff1 && !(flags & z80_device::SERVICE_EI)) return irq_entry(z, 0);
    z.service_flags &= uint8_t(~z80_device::SERVICE_EI);
    if (z.halted) return halt_cycle(z, 0);
    return k_fetch;
}

}  // namespace

const handler own_fetch = &fetch, own_halt_cycle = &halt_cycle, own_irq_entry = &irq_entry,
              own_nmi_entry = &nmi_entry;

int dispatch(z80_device &z) {
    const uint32_t w = z.resume_point;
    const int st = int(w & 0xFF);
    const uint8_t op = uint8_t(w >> 8);
    switch (w >> 16) {
    case 0x00: return main_table[op](z, st);
    case 0xCB: return cb_table[op](z, st);
    case 0xDD: return dd_table[op](z, st);
    case 0xED: return ed_table[op](z, st);
    case 0xFD: return fd_table[op](z, st);
    case 0xFE: return xycb_table[op](z, st);
    case 0xFF:
        if (op != 0xFF) break;
        if (st >= 0x01 && st <= 0x05) return nmi_entry(z, st);
        if (st >= 0x06 && st <= 0x20) return irq_entry(z, st);
        if (st == 0x22 || st == 0x23) return halt_cycle(z, st);
        if (st == 0x25 || st == 0x26) return fetch(z, st);
        break;
    default: break;
    }
    // A word that names no continuation: start a new instruction at PC.
    z.resume_point = z80_device::BOUNDARY;
    return k_end;
}

}  // namespace z80_engine

void z80_device::execute_run() {
    if (wait_state) {
        cycles_left = 0;
        return;
    }
    int next;
    if (resume_point == BOUNDARY)
        next = k_end;
    else if (resume_point == resume_handler_point)
        next = resume_handler(*this, int(resume_point & 0xFF));
    else
        next = dispatch(*this);
    for (;;) {
        if (next == k_end) {
            // The instruction boundary.
            if (cycles_left < 1) {
                resume_point = BOUNDARY;
                return;
            }
            next = service_flags ? service(*this) : fetch(*this, 0);
        } else if (next == k_stop) {
            return;
        } else if (next == k_dispatch) {
            next = dispatch(*this);
        } else if (next == k_service) {
            next = service(*this);
        } else {  // k_fetch
            next = fetch(*this, 0);
        }
    }
}

}  // namespace drav
