// The Z80's flag byte and the operations that compute results and flags,
// inline so that the instruction tables can use them in place.
//
// The lazy flags: S is bit 7 of flag_s; Z is set exactly when flag_z is 0;
// Y and X are bits 5 and 3 of flag_yx; H is bit 4 of flag_h; P/V is set
// exactly when flag_pv has an even number of 1 bits (logical results store
// the result, arithmetic stores 0 for overflow and 1 for none); N and C are
// flag_n and flag_c (0/1). Every operation that writes flags clears q.
#pragma once

#include "sound/player/z80.h"

namespace drav {

inline bool z80_parity_even(uint8_t v) { return !__builtin_parity(v); }

inline uint8_t z80_device::get_f() const {
    return uint8_t((flag_s & 0x80) | (flag_z ? 0 : 0x40) | (flag_yx & 0x28) | (flag_h & 0x10) |
                   (z80_parity_even(flag_pv) ? 0x04 : 0) | (flag_n ? 0x02 : 0) | (flag_c & 1));
}

inline void z80_device::set_f(uint8_t value) {
    flag_s = value;
    flag_z = (value & 0x40) ? 0 : 1;
    flag_yx = value;
    flag_h = value;
    flag_pv = (value & 0x04) ? 0 : 1;
    flag_n = (value >> 1) & 1;
    flag_c = value & 1;
}

// A + v + carry, with every flag but Y and X; returns the sum's low byte.
inline uint8_t z80_add8(z80_device &z, uint8_t v, unsigned carry) {
    unsigned s = z.a + v + carry;
    z.flag_h = uint8_t((z.a & 0x0F) + (v & 0x0F) + carry);
    z.flag_pv = ((z.a ^ s) & (v ^ s) & 0x80) ? 0 : 1;
    z.flag_c = (s >> 8) & 1;
    z.flag_s = z.flag_z = uint8_t(s);
    z.flag_n = 0;
    z.q = 0;
    return uint8_t(s);
}

// A - v - borrow, likewise.
inline uint8_t z80_sub8(z80_device &z, uint8_t v, unsigned borrow) {
    unsigned d = unsigned(z.a) - v - borrow;
    z.flag_h = uint8_t((z.a & 0x0F) - (v & 0x0F) - borrow);
    z.flag_pv = ((v ^ z.a) & (d ^ z.a) & 0x80) ? 0 : 1;
    z.flag_c = (d >> 8) & 1;
    z.flag_s = z.flag_z = uint8_t(d);
    z.flag_n = 1;
    z.q = 0;
    return uint8_t(d);
}

inline void z80_device::add_a(uint8_t v) { flag_yx = a = z80_add8(*this, v, 0); }
inline void z80_device::adc_a(uint8_t v) { flag_yx = a = z80_add8(*this, v, flag_c & 1); }
inline void z80_device::sub_a(uint8_t v) { flag_yx = a = z80_sub8(*this, v, 0); }
inline void z80_device::sbc_a(uint8_t v) { flag_yx = a = z80_sub8(*this, v, flag_c & 1); }

// CP takes Y and X from the operand and leaves A alone.
inline void z80_device::cp(uint8_t v) {
    z80_sub8(*this, v, 0);
    flag_yx = v;
}

inline void z80_device::and_a(uint8_t v) {
    a &= v;
    flag_s = flag_z = flag_yx = flag_pv = a;
    flag_h = 0x10;
    flag_n = 0;
    flag_c = 0;
    q = 0;
}

inline void z80_device::or_a(uint8_t v) {
    a |= v;
    flag_s = flag_z = flag_yx = flag_pv = a;
    flag_h = 0;
    flag_n = 0;
    flag_c = 0;
    q = 0;
}

inline void z80_device::xor_a(uint8_t v) {
    a ^= v;
    flag_s = flag_z = flag_yx = flag_pv = a;
    flag_h = 0;
    flag_n = 0;
    flag_c = 0;
    q = 0;
}

inline void z80_device::neg() {
    uint8_t old = a;
    a = uint8_t(0 - old);
    flag_s = flag_z = flag_yx = a;
    flag_h = uint8_t(0 - (old & 0x0F));
    flag_c = old != 0;
    flag_pv = old == 0x80 ? 0 : 1;
    flag_n = 1;
    q = 0;
}

inline void z80_device::daa() {
    uint8_t old = a;
    bool adjust_low = (flag_h & 0x10) || (old & 0x0F) > 9;
    bool adjust_high = flag_c || old > 0x99;
    int t = old;
    int sign = flag_n ? -1 : 1;
    if (adjust_low) t += 6 * sign;
    if (adjust_high) t += 0x60 * sign;
    a = uint8_t(t);
    flag_s = flag_z = flag_yx = flag_pv = a;
    flag_h = old ^ a;
    flag_c = adjust_high;
    q = 0;
}

inline uint8_t z80_device::inc(uint8_t v) {
    uint8_t n = uint8_t(v + 1);
    flag_s = flag_z = flag_yx = n;
    flag_pv = n == 0x80 ? 0 : 1;
    flag_h = (n & 0x0F) == 0 ? 0x10 : 0;
    flag_n = 0;
    q = 0;
    return n;
}

inline uint8_t z80_device::dec(uint8_t v) {
    uint8_t n = uint8_t(v - 1);
    flag_s = flag_z = flag_yx = n;
    flag_pv = n == 0x7F ? 0 : 1;
    flag_h = (n & 0x0F) == 0x0F ? 0x10 : 0;
    flag_n = 1;
    q = 0;
    return n;
}

inline void z80_device::rlca() {
    flag_c = a >> 7;
    a = uint8_t((a << 1) | flag_c);
    flag_yx = a;
    flag_h = 0;
    flag_n = 0;
    q = 0;
}

inline void z80_device::rrca() {
    flag_c = a & 1;
    a = uint8_t((a >> 1) | (flag_c << 7));
    flag_yx = a;
    flag_h = 0;
    flag_n = 0;
    q = 0;
}

inline void z80_device::rla() {
    uint8_t c = flag_c & 1;
    flag_c = a >> 7;
    a = uint8_t((a << 1) | c);
    flag_yx = a;
    flag_h = 0;
    flag_n = 0;
    q = 0;
}

inline void z80_device::rra() {
    uint8_t c = flag_c & 1;
    flag_c = a & 1;
    a = uint8_t((a >> 1) | (c << 7));
    flag_yx = a;
    flag_h = 0;
    flag_n = 0;
    q = 0;
}

// The CB-group shifts share their flags: S, Z, Y, X and P/V from the result,
// H and N clear, C the bit shifted out.
#define DRAV_Z80_SHIFT(name, result, carry)           \
    inline uint8_t z80_device::name(uint8_t v) {      \
        uint8_t res_ = uint8_t(result);               \
        flag_c = uint8_t(carry);                      \
        flag_s = flag_z = flag_yx = flag_pv = res_;   \
        flag_h = 0;                                   \
        flag_n = 0;                                   \
        q = 0;                                        \
        return res_;                                  \
    }
DRAV_Z80_SHIFT(rlc, (v << 1) | (v >> 7), v >> 7)
DRAV_Z80_SHIFT(rrc, (v >> 1) | (v << 7), v & 1)
DRAV_Z80_SHIFT(rl, (v << 1) | (flag_c & 1), v >> 7)
DRAV_Z80_SHIFT(rr, (v >> 1) | ((flag_c & 1) << 7), v & 1)
DRAV_Z80_SHIFT(sla, v << 1, v >> 7)
DRAV_Z80_SHIFT(sra, (v >> 1) | (v & 0x80), v & 1)
DRAV_Z80_SHIFT(sll, (v << 1) | 1, v >> 7)
DRAV_Z80_SHIFT(srl, v >> 1, v & 1)
#undef DRAV_Z80_SHIFT

inline void z80_device::bit(int n, uint8_t v) {
    uint8_t m = uint8_t(v & (1u << n));
    flag_s = flag_z = flag_pv = m;
    flag_yx = v;
    flag_h = 0x10;
    flag_n = 0;
    q = 0;
}

inline void z80_device::bit_hl(int n, uint8_t v) {
    bit(n, v);
    flag_yx = uint8_t(wz >> 8);
}

inline void z80_device::bit_xy(int n, uint8_t v) {
    bit(n, v);
    flag_yx = uint8_t(ea >> 8);
}

inline void z80_device::exx() {
    uint16_t t = bc.w; bc.w = bc_alt; bc_alt = t;
    t = de.w; de.w = de_alt; de_alt = t;
    t = hl.w; hl.w = hl_alt; hl_alt = t;
}

inline void z80_device::ei() {
    service_flags |= SERVICE_EI;
    iff1 = iff2 = 1;
}

inline void z80_device::halt() {
    if (!halted) {
        halted = 1;
        service_flags |= SERVICE_HALT;
    }
}

inline void z80_device::leave_halt() {
    if (halted) {
        halted = 0;
        service_flags &= uint8_t(~SERVICE_HALT);
    }
}

// Flags of a repeating block I/O instruction on a pass that repeats, after PC
// has moved back onto the instruction (B is already decremented).
inline void z80_device::block_io_interrupted_flags() {
    flag_yx = uint8_t(pc >> 8);
    uint8_t b = bc.b.h;
    unsigned s = b & 7;
    if (flag_c & 1) {
        flag_h = 0;
        if (data_latch & 0x80) {
            s = (b - 1) & 7;
            if ((b & 0x0F) == 0) flag_h = 0x10;
        } else {
            s = (b + 1) & 7;
            if ((b & 0x0F) == 0x0F) flag_h = 0x10;
        }
    }
    if (__builtin_parity(s)) flag_pv = z80_parity_even(flag_pv) ? 4 : 0;
}

}  // namespace drav
