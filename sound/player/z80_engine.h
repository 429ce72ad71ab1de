// Inside the Z80 engine: the handler tables, the resumable step macros and
// the access helpers shared by the instruction files. Not for other users.
//
// A handler runs one instruction (or the rest of one) for a given resume
// step. Its body is a switch on the step whose case labels sit right after
// each cycle-consuming step, so a stopped instruction re-enters exactly after
// the step that exhausted the budget. A step the handler does not know falls
// to the default label and ends the instruction: the word is dropped and a
// new instruction starts at PC.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "sound/player/z80.h"

namespace drav::z80_engine {

// What a handler tells the engine loop.
enum : int {
    k_end,       // the instruction is over: go to the instruction boundary
    k_stop,      // the budget ran out: resume_point is stored, return
    k_dispatch,  // resume_point names another handler: run it at once
    k_service,   // a HALT cycle ended: run the service check again
    k_fetch,     // an entry sequence ended: fetch without a budget check
};

using handler = int (*)(z80_device &z, int step);
using table = std::array<handler, 256>;

extern const table main_table;   // prefix 0x00
extern const table cb_table;     // prefix 0xCB
extern const table ed_table;     // prefix 0xED
extern const table dd_table;     // prefix 0xDD
extern const table fd_table;     // prefix 0xFD
extern const table xycb_table;   // prefix 0xFE: DD CB / FD CB with ea set

// Builds a table from a template that picks the handler of each opcode.
template <template <int> class Pick, size_t... I>
constexpr table make_table(std::index_sequence<I...>) {
    return table{Pick<int(I)>::value...};
}

// The engine's own sequences (prefix 0xFF): fetch, HALT cycle, interrupt and
// NMI entry.
extern const handler own_fetch, own_halt_cycle, own_irq_entry, own_nmi_entry;

// The handler that resumes the word Base | Step: what dispatch would pick,
// worked out when the word is made.
template <uint32_t Base, int Step>
inline handler resume_handler_of() {
    constexpr uint32_t prefix = Base >> 16;
    constexpr size_t op = (Base >> 8) & 0xFF;
    if constexpr (prefix == 0x00) return main_table[op];
    else if constexpr (prefix == 0xCB) return cb_table[op];
    else if constexpr (prefix == 0xDD) return dd_table[op];
    else if constexpr (prefix == 0xED) return ed_table[op];
    else if constexpr (prefix == 0xFD) return fd_table[op];
    else if constexpr (prefix == 0xFE) return xycb_table[op];
    else {
        static_assert(Base == z80_device::BOUNDARY && Step >= 0x01 && Step <= 0x26);
        if constexpr (Step <= 0x05) return own_nmi_entry;
        else if constexpr (Step <= 0x20) return own_irq_entry;
        else if constexpr (Step <= 0x23) return own_halt_cycle;
        else return own_fetch;
    }
}

// Runs the word in resume_point.
int dispatch(z80_device &z);

// ---- step macros. Each handler names its device z and its step st.

// Opens the switch over the resume steps; word is the handler's resume word
// without the step. A handler entered at its start (all but the first of a
// run) goes there without the switch.
#define Z80_BEGIN(word)                                 \
    [[maybe_unused]] constexpr uint32_t base_ = (word); \
    if (st == 0) goto z80_start_;                       \
    switch (st) {                                       \
    case 0:                                             \
    z80_start_:

#define Z80_END        \
    return k_end;      \
    default:           \
        return k_end;  \
    }

// A handler without stop points: any step but 0 is a word it does not have.
#define Z80_NO_STEPS \
    if (st != 0) return k_end

// The budget check after a cycle-consuming step: stop with step s, or go on.
#define Z80_CHECK(s)                                        \
    if (z.cycles_left < 1) {                                \
        z.resume_point = base_ | uint32_t(s);               \
        z.resume_handler = resume_handler_of<base_, (s)>(); \
        z.resume_handler_point = base_ | uint32_t(s);       \
        return k_stop;                                      \
    }                                                       \
    [[fallthrough]];                                        \
    case (s):

#define Z80_MEM(s) z.cycles_left -= z.memory_cycles; Z80_CHECK(s)
#define Z80_IO(s) z.cycles_left -= z.io_cycles; Z80_CHECK(s)
#define Z80_IDLE(s) z.cycles_left -= 1; Z80_CHECK(s)

// A 16-bit operand at PC into the latch: two argument reads, stops s1, s2.
#define Z80_OPERAND16(s1, s2) \
    ar_lo(z);                 \
    Z80_MEM(s1)               \
    z.pc++;                   \
    ar_hi(z);                 \
    Z80_MEM(s2)               \
    z.pc++;

// A 16-bit pop into the latch, low byte first: stops s1, s2.
#define Z80_POP16(s1, s2) \
    sr_lo(z);             \
    Z80_MEM(s1)           \
    z.sp++;               \
    sr_hi(z);             \
    Z80_MEM(s2)           \
    z.sp++;

// The last step of an instruction: charged, then the boundary decides.
#define Z80_MEM_LAST z.cycles_left -= z.memory_cycles; return k_end

// ---- access helpers (made before the charge)

inline void ar_lo(z80_device &z) { z.data_latch = (z.data_latch & ~0xFFu) | z.fetch_arg(); }
inline void ar_hi(z80_device &z) { z.data_latch = (z.data_latch & ~0xFF00u) | (uint32_t(z.fetch_arg()) << 8); }
inline void mr_lo(z80_device &z, uint16_t a) { z.data_latch = (z.data_latch & ~0xFFu) | z.read_data(a); }
inline void mr_hi(z80_device &z, uint16_t a) {
    z.data_latch = (z.data_latch & ~0xFF00u) | (uint32_t(z.read_data(a)) << 8);
}
inline void sr_lo(z80_device &z) { z.data_latch = (z.data_latch & ~0xFFu) | z.read_stack(z.sp); }
inline void sr_hi(z80_device &z) {
    z.data_latch = (z.data_latch & ~0xFF00u) | (uint32_t(z.read_stack(z.sp)) << 8);
}
inline void set_latch_lo(z80_device &z, uint8_t v) { z.data_latch = (z.data_latch & ~0xFFu) | v; }
inline uint8_t latch8(const z80_device &z) { return uint8_t(z.data_latch); }
inline uint16_t latch16(const z80_device &z) { return uint16_t(z.data_latch); }
inline uint8_t port_in(z80_device &z, uint16_t port) { return z.io.read_interruptible(port); }
inline void port_out(z80_device &z, uint16_t port, uint8_t v) { z.io.write_interruptible(port, v); }

// Second opcode fetch after a prefix: the read, then its cost in two parts,
// each a stop point (steps 2 and 3 of the prefix's own word).
#define Z80_M1(s1, s2)                                   \
    z.data_latch = (z.data_latch & ~0xFFu) | z.fetch_opcode(); \
    z.cycles_left -= z.m1_cycles - 2;                    \
    Z80_CHECK(s1)                                        \
    z.cycles_left -= 2;                                  \
    Z80_CHECK(s2)

// What follows every opcode fetch once its cycles are charged.
inline void after_m1(z80_device &z) {
    z.pc++;
    z.r++;
    z.q_prev = z.q;
    z.q = 0x28;
}

// ---- registers by their codes in the opcode

// 0 B, 1 C, 2 D, 3 E, 4 H, 5 L, 7 A.
template <int R>
inline uint8_t &reg8(z80_device &z) {
    static_assert(R >= 0 && R <= 7 && R != 6);
    if constexpr (R == 0) return z.bc.b.h;
    else if constexpr (R == 1) return z.bc.b.l;
    else if constexpr (R == 2) return z.de.b.h;
    else if constexpr (R == 3) return z.de.b.l;
    else if constexpr (R == 4) return z.hl.b.h;
    else if constexpr (R == 5) return z.hl.b.l;
    else return z.a;
}

// 0 BC, 1 DE, 2 HL, 3 SP.
template <int P>
inline uint16_t &reg16(z80_device &z) {
    if constexpr (P == 0) return z.bc.w;
    else if constexpr (P == 1) return z.de.w;
    else if constexpr (P == 2) return z.hl.w;
    else return z.sp;
}

// Conditions: 0 NZ, 1 Z, 2 NC, 3 C, 4 PO, 5 PE, 6 P, 7 M, and 8 for the
// unconditional forms.
constexpr int always = 8;

template <int C>
inline bool condition(const z80_device &z) {
    if constexpr (C == always) return true;
    else if constexpr (C == 0) return z.flag_z != 0;
    else if constexpr (C == 1) return z.flag_z == 0;
    else if constexpr (C == 2) return (z.flag_c & 1) == 0;
    else if constexpr (C == 3) return (z.flag_c & 1) != 0;
    else if constexpr (C == 4) return !z80_parity_even(z.flag_pv);
    else if constexpr (C == 5) return z80_parity_even(z.flag_pv);
    else if constexpr (C == 6) return (z.flag_s & 0x80) == 0;
    else return (z.flag_s & 0x80) != 0;
}

// The eight operations of the ALU group: 0 ADD, 1 ADC, 2 SUB, 3 SBC, 4 AND,
// 5 XOR, 6 OR, 7 CP.
template <int Op>
inline void alu(z80_device &z, uint8_t v) {
    if constexpr (Op == 0) z.add_a(v);
    else if constexpr (Op == 1) z.adc_a(v);
    else if constexpr (Op == 2) z.sub_a(v);
    else if constexpr (Op == 3) z.sbc_a(v);
    else if constexpr (Op == 4) z.and_a(v);
    else if constexpr (Op == 5) z.xor_a(v);
    else if constexpr (Op == 6) z.or_a(v);
    else z.cp(v);
}

// The eight rotations and shifts of the CB group.
template <int Op>
inline uint8_t shift(z80_device &z, uint8_t v) {
    if constexpr (Op == 0) return z.rlc(v);
    else if constexpr (Op == 1) return z.rrc(v);
    else if constexpr (Op == 2) return z.rl(v);
    else if constexpr (Op == 3) return z.rr(v);
    else if constexpr (Op == 4) return z.sla(v);
    else if constexpr (Op == 5) return z.sra(v);
    else if constexpr (Op == 6) return z.sll(v);
    else return z.srl(v);
}

// ---- 16-bit forms shared by the tables: the same steps on HL, on IX or
// IY, and on the pairs of the ED table. Reg names the pair, Word the
// resume word of the opcode.

using pair_ref = uint16_t &(*)(z80_device &);

inline uint16_t &ix_of(z80_device &z) { return z.ix.w; }
inline uint16_t &iy_of(z80_device &z) { return z.iy.w; }

// LD rr,nn
template <uint32_t Word, pair_ref Reg>
int ld_pair_nn(z80_device &z, int st) {
    Z80_BEGIN(Word)
    Z80_OPERAND16(2, 4)
    Reg(z) = latch16(z);
    Z80_END
}

// LD (nn),rr
template <uint32_t Word, pair_ref Reg>
int ld_mem_pair(z80_device &z, int st) {
    Z80_BEGIN(Word)
    Z80_OPERAND16(2, 4)
    z.ea = latch16(z);
    z.data_latch = (z.data_latch & 0xFFFF0000u) | Reg(z);
    z.write_data(z.ea, uint8_t(z.data_latch));
    Z80_MEM(6)
    z.write_data(uint16_t(z.ea + 1), uint8_t(z.data_latch >> 8));
    Z80_MEM(8)
    z.wz = uint16_t(z.ea + 1);
    Z80_END
}

// LD rr,(nn)
template <uint32_t Word, pair_ref Reg>
int ld_pair_mem(z80_device &z, int st) {
    Z80_BEGIN(Word)
    Z80_OPERAND16(2, 4)
    z.ea = latch16(z);
    mr_lo(z, z.ea);
    Z80_MEM(6)
    mr_hi(z, uint16_t(z.ea + 1));
    Z80_MEM(8)
    Reg(z) = latch16(z);
    z.wz = uint16_t(z.ea + 1);
    Z80_END
}

// INC rr, DEC rr (no flags)
template <uint32_t Word, pair_ref Reg, int Delta>
int inc_pair(z80_device &z, int st) {
    Z80_BEGIN(Word)
    Z80_IDLE(1)
    Z80_IDLE(2)
    Reg(z) = uint16_t(Reg(z) + Delta);
    Z80_END
}

// LD SP,rr
template <uint32_t Word, pair_ref Reg>
int ld_sp_pair(z80_device &z, int st) {
    Z80_BEGIN(Word)
    Z80_IDLE(1)
    Z80_IDLE(2)
    z.sp = Reg(z);
    Z80_END
}

// ADD HL,rr and ADD IX,rr: H is the carry from bit 11, Y and X come from the
// new high byte; S, Z and P/V are kept.
template <uint32_t Word, pair_ref Dst, pair_ref Src>
int add_pair(z80_device &z, int st) {
    Z80_BEGIN(Word)
    Z80_IDLE(1)
    Z80_IDLE(2)
    Z80_IDLE(3)
    Z80_IDLE(4)
    Z80_IDLE(5)
    Z80_IDLE(6)
    Z80_IDLE(7)
    {
        uint16_t old = Dst(z);
        uint16_t v = Src(z);
        uint32_t s = uint32_t(old) + v;
        z.wz = uint16_t(old + 1);
        Dst(z) = uint16_t(s);
        z.flag_c = (s >> 16) & 1;
        z.flag_h = uint8_t((old >> 8) ^ (v >> 8) ^ ((s >> 8) & 0xFF));
        z.flag_yx = uint8_t(s >> 8);
        z.flag_n = 0;
        z.q = 0;
    }
    Z80_END
}

// EX (SP),rr: the high byte is written first, at SP + 1.
template <uint32_t Word, pair_ref Reg>
int ex_sp_pair(z80_device &z, int st) {
    Z80_BEGIN(Word)
    Z80_POP16(2, 4)
    Z80_IDLE(5)
    z.sp--;
    z.write_stack(z.sp, uint8_t(Reg(z) >> 8));
    Z80_MEM(7)
    z.sp--;
    z.write_stack(z.sp, uint8_t(Reg(z)));
    Z80_MEM(9)
    Reg(z) = latch16(z);
    Z80_IDLE(10)
    Z80_IDLE(11)
    z.wz = Reg(z);
    Z80_END
}

// PUSH rr: the last write completes the instruction.
template <uint32_t Word, pair_ref Reg>
int push_pair(z80_device &z, int st) {
    Z80_BEGIN(Word)
    Z80_IDLE(1)
    z.sp--;
    z.write_stack(z.sp, uint8_t(Reg(z) >> 8));
    Z80_MEM(3)
    z.sp--;
    z.write_stack(z.sp, uint8_t(Reg(z)));
    Z80_MEM_LAST;
    Z80_END
}

// POP rr
template <uint32_t Word, pair_ref Reg>
int pop_pair(z80_device &z, int st) {
    Z80_BEGIN(Word)
    Z80_POP16(2, 4)
    Reg(z) = latch16(z);
    Z80_END
}

// JP (rr)
template <pair_ref Reg>
int jp_pair(z80_device &z, int st) {
    Z80_NO_STEPS;
    z.pc = Reg(z);
    return k_end;
}

}  // namespace drav::z80_engine
