// The differential check of the Z80 against Debian's libz80ex: one machine
// state, laid out the same way for both, one instruction run on each, and
// everything observable compared.
#pragma once

#include <gtest/gtest.h>

extern "C" {
#include <z80ex/z80ex.h>
}

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "sound/player/tests/z80_rig.h"

namespace z80_oracle {

// 64 KB whose bytes come from a seed until they are written.
struct memory {
    // The seed alone defines every byte not yet written, so copying this small object gives each
    // machine the same 64 KB.
    uint64_t seed = 0;
    std::unordered_map<uint16_t, uint8_t> written;
    // A written byte wins; otherwise the value is hashed from the seed and the address. Reading
    // stores nothing, so repeated reads agree and the order of reads cannot alter the contents.
    uint8_t operator[](uint16_t a) const {
        auto it = written.find(a);
        if (it != written.end()) return it->second;
        uint64_t h = (seed ^ (uint64_t(a) * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
        // The byte is taken from high up in the product, since the low bits of a multiplication
        // depend only on the low bits of its input.
        return uint8_t(h >> 41);
    }
};

// Everything both CPUs expose.
struct cpu_state {
    uint16_t af, bc, de, hl, af2, bc2, de2, hl2, ix, iy, sp, pc;
    uint8_t i, r, im, iff1, iff2;
    // Every field takes part in the comparison, so a register added here must also be filled in by
    // both get methods.
    bool operator==(const cpu_state &) const = default;
};

inline std::string describe(const cpu_state &s) {
    // The text reaches at most 127 characters, even if IM and both flip-flops printed as 255, so
    // the buffer has room to spare.
    char t[200];
    std::snprintf(t, sizeof t,
                  "AF=%04X BC=%04X DE=%04X HL=%04X AF'=%04X BC'=%04X DE'=%04X HL'=%04X IX=%04X "
                  "IY=%04X SP=%04X PC=%04X I=%02X R=%02X IM=%d IFF=%d%d",
                  s.af, s.bc, s.de, s.hl, s.af2, s.bc2, s.de2, s.hl2, s.ix, s.iy, s.sp, s.pc, s.i, s.r,
                  s.im, s.iff1, s.iff2);
    return t;
}

// A bus event that both CPUs report: memory writes, port reads and writes.
struct event {
    // 'w' is a memory write, 'i' a port read and 'o' a port write. Memory reads are not recorded
    // on either side.
    char kind;
    uint16_t address;
    uint8_t value;
    bool operator==(const event &) const = default;
};

struct outcome {
    cpu_state state;
    std::vector<event> events;
    // T-states of the tested instruction alone, without the prelude or the probe.
    int cycles = 0;
    uint8_t probe_f = 0;   // F after a following BIT 0,(HL): shows WZ bits 13 and 11
    bool halted = false;
};

// The library's side.
class z80ex_machine {
public:
    explicit z80ex_machine(const memory &m) : mem(m) {
        // The object's own address is handed over with every callback, so the static functions
        // below can find their machine again. The object must therefore stay where it was built.
        ctx = z80ex_create(mread, this, mwrite, this, pread, this, pwrite, this, intread, this);
    }
    ~z80ex_machine() { z80ex_destroy(ctx); }
    // A copy would share the context, destroy it twice and leave the callbacks pointing at the
    // first object.
    z80ex_machine(const z80ex_machine &) = delete;
    z80ex_machine &operator=(const z80ex_machine &) = delete;

    void set(const cpu_state &s) {
        z80ex_set_reg(ctx, regAF, s.af);
        z80ex_set_reg(ctx, regBC, s.bc);
        z80ex_set_reg(ctx, regDE, s.de);
        z80ex_set_reg(ctx, regHL, s.hl);
        z80ex_set_reg(ctx, regAF_, s.af2);
        z80ex_set_reg(ctx, regBC_, s.bc2);
        z80ex_set_reg(ctx, regDE_, s.de2);
        z80ex_set_reg(ctx, regHL_, s.hl2);
        z80ex_set_reg(ctx, regIX, s.ix);
        z80ex_set_reg(ctx, regIY, s.iy);
        z80ex_set_reg(ctx, regSP, s.sp);
        z80ex_set_reg(ctx, regPC, s.pc);
        z80ex_set_reg(ctx, regI, s.i);
        // The library keeps bit 7 of R apart from the seven bits that count, so 0x85 is stored as
        // 0x05 and 0x80; get joins the halves again.
        z80ex_set_reg(ctx, regR, s.r & 0x7F);
        z80ex_set_reg(ctx, regR7, s.r & 0x80);
        z80ex_set_reg(ctx, regIM, s.im);
        z80ex_set_reg(ctx, regIFF1, s.iff1);
        z80ex_set_reg(ctx, regIFF2, s.iff2);
    }

    cpu_state get() const {
        // The structure starts uninitialised and is later compared field by field, so each member
        // has to be assigned before it is returned.
        cpu_state s;
        s.af = z80ex_get_reg(ctx, regAF);
        s.bc = z80ex_get_reg(ctx, regBC);
        s.de = z80ex_get_reg(ctx, regDE);
        s.hl = z80ex_get_reg(ctx, regHL);
        s.af2 = z80ex_get_reg(ctx, regAF_);
        s.bc2 = z80ex_get_reg(ctx, regBC_);
        s.de2 = z80ex_get_reg(ctx, regDE_);
        s.hl2 = z80ex_get_reg(ctx, regHL_);
        s.ix = z80ex_get_reg(ctx, regIX);
        s.iy = z80ex_get_reg(ctx, regIY);
        s.sp = z80ex_get_reg(ctx, regSP);
        s.pc = z80ex_get_reg(ctx, regPC);
        s.i = uint8_t(z80ex_get_reg(ctx, regI));
        s.r = uint8_t((z80ex_get_reg(ctx, regR) & 0x7F) | (z80ex_get_reg(ctx, regR7) & 0x80));
        s.im = uint8_t(z80ex_get_reg(ctx, regIM));
        s.iff1 = uint8_t(z80ex_get_reg(ctx, regIFF1));
        s.iff2 = uint8_t(z80ex_get_reg(ctx, regIFF2));
        return s;
    }

    // One instruction, prefixes and all; returns its T-states.
    int step() {
        int t = 0;
        // The library returns after each prefix byte with a nonzero op type. Looping until the
        // type is 0 adds up the whole instruction, so CB 06 counts as one step.
        do t += z80ex_step(ctx);
        while (z80ex_last_op_type(ctx) != 0);
        return t;
    }

    bool halted() const { return z80ex_doing_halt(ctx) != 0; }

    memory mem;
    std::vector<event> events;
    std::vector<uint8_t> bus;   // the bytes an interrupt acknowledge reads, in order
    size_t bus_read = 0;
    Z80EX_CONTEXT *ctx;

private:
    static Z80EX_BYTE mread(Z80EX_CONTEXT *, Z80EX_WORD a, int, void *u) {
        return static_cast<z80ex_machine *>(u)->mem[a];
    }
    static void mwrite(Z80EX_CONTEXT *, Z80EX_WORD a, Z80EX_BYTE v, void *u) {
        auto *m = static_cast<z80ex_machine *>(u);
        m->mem.written[a] = v;
        m->events.push_back({'w', a, v});
    }
    static Z80EX_BYTE pread(Z80EX_CONTEXT *, Z80EX_WORD p, void *u) {
        // Both machines take port input from this same function of the address, so a difference in
        // the value read means a difference in the port addressed.
        uint8_t v = z80_test::port_value(p);
        static_cast<z80ex_machine *>(u)->events.push_back({'i', p, v});
        return v;
    }
    static void pwrite(Z80EX_CONTEXT *, Z80EX_WORD p, Z80EX_BYTE v, void *u) {
        static_cast<z80ex_machine *>(u)->events.push_back({'o', p, v});
    }
    static Z80EX_BYTE intread(Z80EX_CONTEXT *, void *u) {
        auto *m = static_cast<z80ex_machine *>(u);
        // Once the listed bytes run out the bus reads as 0xFF, which is also the opcode of RST
        // 0x38.
        return m->bus_read < m->bus.size() ? m->bus[m->bus_read++] : 0xFF;
    }
};

// Our side, on the same memory.
class drav_machine {
public:
    // The handlers capture this object's address, which is why copying is deleted below. They are
    // installed before the device is started and reset.
    explicit drav_machine(const memory &m) : mem(m) {
        cpu.space(drav::AS_PROGRAM).read = [this](drav::offs_t a) { return mem[uint16_t(a)]; };
        cpu.space(drav::AS_PROGRAM).write = [this](drav::offs_t a, uint8_t v) {
            mem.written[uint16_t(a)] = v;
            events.push_back({'w', uint16_t(a), v});
        };
        cpu.space(drav::AS_IO).read = [this](drav::offs_t p) {
            uint8_t v = z80_test::port_value(uint16_t(p));
            events.push_back({'i', uint16_t(p), v});
            return v;
        };
        cpu.space(drav::AS_IO).write = [this](drav::offs_t p, uint8_t v) {
            events.push_back({'o', uint16_t(p), v});
        };
        cpu.irq_acknowledge = [this] { return vector; };
        cpu.instruction_hook = [this](drav::offs_t) {
            // The time has to be taken before cycles_left is overwritten two lines down, because
            // it is worked out from that field.
            hook_cycles = cycles_before_hook();
            hooked = true;
            // Sinking the remaining budget far below zero makes the run stop at the next place it
            // checks, instead of executing on through the handler.
            if (stop_at_next_instruction) cpu.cycles_left = -100000;
        };
        cpu.device_start();
        cpu.device_reset();
    }
    drav_machine(const drav_machine &) = delete;
    drav_machine &operator=(const drav_machine &) = delete;

    void set(const cpu_state &s) {
        cpu.a = uint8_t(s.af >> 8);
        // The flags go through set_f and come back through get_f, so this class does not depend on
        // how the device stores them.
        cpu.set_f(uint8_t(s.af));
        cpu.bc.w = s.bc;
        cpu.de.w = s.de;
        cpu.hl.w = s.hl;
        cpu.af_alt = s.af2;
        cpu.bc_alt = s.bc2;
        cpu.de_alt = s.de2;
        cpu.hl_alt = s.hl2;
        cpu.ix.w = s.ix;
        cpu.iy.w = s.iy;
        cpu.sp = s.sp;
        cpu.pc = s.pc;
        cpu.i = s.i;
        cpu.r = s.r & 0x7F;
        // Bit 7 is held in place as 0x80 or 0, so get can OR it onto the masked counter without a
        // shift.
        cpu.r_bit7 = s.r & 0x80;
        cpu.im = s.im;
        cpu.iff1 = s.iff1;
        cpu.iff2 = s.iff2;
    }

    cpu_state get() const {
        cpu_state s;
        s.af = uint16_t((cpu.a << 8) | cpu.get_f());
        s.bc = cpu.bc.w;
        s.de = cpu.de.w;
        s.hl = cpu.hl.w;
        s.af2 = cpu.af_alt;
        s.bc2 = cpu.bc_alt;
        s.de2 = cpu.de_alt;
        s.hl2 = cpu.hl_alt;
        s.ix = cpu.ix.w;
        s.iy = cpu.iy.w;
        s.sp = cpu.sp;
        s.pc = cpu.pc;
        s.i = cpu.i;
        s.r = uint8_t((cpu.r & 0x7F) | cpu.r_bit7);
        s.im = cpu.im;
        s.iff1 = cpu.iff1;
        s.iff2 = cpu.iff2;
        return s;
    }

    // One instruction from a boundary, one step per run after the first.
    int step() {
        // A budget of 1 starts the instruction, and each run with 0 then advances it to its next
        // stopping point. Every instruction is thus suspended and resumed as often as it can be,
        // while the cycles used still add up to its full cost. The guard ends the loop if the
        // boundary is never reached.
        int used = run(1);
        for (int guard = 0; cpu.resume_point != drav::z80_device::BOUNDARY && guard < 64; guard++)
            used += run(0);
        return used;
    }

    // An interrupt or NMI entry: the cycles up to the fetch of the
    // handler's first instruction, where the run is stopped.
    int entry() {
        stop_at_next_instruction = true;
        hooked = false;
        uint64_t start = cpu.total_cycles;
        for (int guard = 0; !hooked && guard < 64; guard++) run(1);
        stop_at_next_instruction = false;
        // The hook's own time is used because stopping the run inflates total_cycles by the sunken
        // budget. Measuring from a start taken on each call keeps that excess out of later results
        // too.
        return int(hook_cycles - start);
    }

    memory mem;
    std::vector<event> events;
    int vector = 0xFF;
    bool stop_at_next_instruction = false;
    bool hooked = false;
    uint64_t hook_cycles = 0;
    drav::z80_device cpu{drav::machine_config{}, "z80", nullptr, 8053975};

private:
    int budget_ = 0;
    // total_cycles is brought up to date only after a run, so inside one the cycles already used
    // must be added. With a total of 100, a budget of 1 and cycles_left at -1, the answer is 102.
    uint64_t cycles_before_hook() const { return cpu.total_cycles + uint64_t(budget_ - cpu.cycles_left); }

    int run(int budget) {
        budget_ = budget;
        cpu.cycles_left = budget;
        cpu.execute_run();
        // This may exceed the budget, since a step is charged whole: a budget of 1 that ends at -1
        // has used 2.
        int used = budget - cpu.cycles_left;
        cpu.total_cycles += uint64_t(used);
        return used;
    }
};

// A random machine state with the instruction's bytes at PC. The first
// bytes of the instruction are fixed; the rest come from the memory seed.
struct setup {
    cpu_state state;
    memory mem;
};

// Shifts folded in by XOR and multiplications by odd constants can each be undone, so two
// different inputs never give the same output.
inline uint64_t mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    return x ^ (x >> 33);
}

inline setup random_setup(uint64_t seed, const std::vector<uint8_t> &bytes) {
    setup s;
    uint64_t k = seed;
    // Values are drawn in a fixed sequence from the seed, so a failing case can be repeated from
    // its seed. Adding or moving a draw changes every field drawn after it.
    auto next = [&k] { return mix(++k); };
    s.mem.seed = next();
    cpu_state &c = s.state;
    c.af = uint16_t(next());
    c.bc = uint16_t(next());
    c.de = uint16_t(next());
    c.hl = uint16_t(next());
    c.af2 = uint16_t(next());
    c.bc2 = uint16_t(next());
    c.de2 = uint16_t(next());
    c.hl2 = uint16_t(next());
    c.ix = uint16_t(next());
    c.iy = uint16_t(next());
    c.sp = uint16_t(next());
    c.i = uint8_t(next());
    c.r = uint8_t(next());
    c.im = uint8_t(next() % 3);
    c.iff1 = uint8_t(next() & 1);
    c.iff2 = uint8_t(next() & 1);
    // Small counts now and then, so that loops and block instructions end.
    if ((next() & 3) == 0) c.bc &= 0x0303;
    // A JP in front of the instruction sets WZ to the instruction's address
    // on both sides.
    c.pc = uint16_t(next() | 0x0004);
    // PC was given bit 2, so it is at least 4 and the three bytes before it start no lower than
    // address 1. Addresses past it can still run over 0xFFFF, hence the casts in the writes below.
    uint16_t jp = uint16_t(c.pc - 3);
    s.mem.written[jp] = 0xC3;
    s.mem.written[uint16_t(jp + 1)] = uint8_t(c.pc);
    s.mem.written[uint16_t(jp + 2)] = uint8_t(c.pc >> 8);
    for (size_t n = 0; n < bytes.size(); n++) s.mem.written[uint16_t(c.pc + n)] = bytes[n];
    // The state starts at the JP, so a machine must take one step before it stands at the
    // instruction under test.
    c.pc = jp;
    return s;
}

// Runs the prelude and the instruction on one machine, then BIT 0,(HL).
template <typename Machine>
outcome run_one(const setup &s, bool probe) {
    // The machine works on its own copy of the memory, so its writes and the probe planted later
    // leave the setup intact for the other machine.
    Machine m(s.mem);
    m.set(s.state);
    m.step();   // the JP prelude
    m.events.clear();
    outcome o;
    o.cycles = m.step();
    // State, events and halt status are taken before the probe, which itself changes F, PC and R.
    o.state = m.get();
    o.events = m.events;
    // The two machines report HALT through different members, so the choice is made at compile
    // time and the branch for the other type is never instantiated.
    if constexpr (std::is_same_v<Machine, z80ex_machine>)
        o.halted = m.halted();
    else
        o.halted = m.cpu.halted != 0;
    if (probe) {
        // The probe bytes go straight into memory and so are not logged as events. They overwrite
        // whatever follows the instruction, which is harmless because its outcome has already been
        // saved.
        m.mem.written[o.state.pc] = 0xCB;
        m.mem.written[uint16_t(o.state.pc + 1)] = 0x46;
        m.step();
        o.probe_f = uint8_t(m.get().af);
    }
    return o;
}

}  // namespace z80_oracle
