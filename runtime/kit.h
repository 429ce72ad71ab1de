// The vocabulary of translated routines. Every routine of game/ includes this
// header and nothing of the runtime beyond it; game/README.md shows how a
// routine is written with it.
//
// One guest instruction is one line: a macro that ticks the instruction's
// address first and then carries out its effect. Guest memory is reached
// through the board's bus, mox_read8/16/32 and mox_write8/16/32, or through
// the helpers below, at the instruction's own width and in its order.
// Registers and flags are the fields of cpu (cpu.r[20], cpu.cy).
//
// Operands are written in C order, destination first: the guest's
// "SUB.W #1, r1" is v60_sub32_r(cpu.r[1], 1), its "CMP.B #64, r0" is
// v60_cmp8(cpu.r[0], 64) (the flags of r0 - 64).
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

#include "runtime/v60.h"

// ---- markers read by the table generator (tools/entries/gen_entries.py)

// Defines the translated entry point at a guest address: V60_ENTRY(sub_1318D7) { ... }.
// The name is sub_ and six upper-case hexadecimal digits; the generator gives
// every such entry a row of the dispatch table.
#define V60_ENTRY(name) void name()

// Declares a translated routine that this file calls directly:
// V60_EXTERN(sub_1318D7);. Until that routine is translated, the generator
// supplies a placeholder for it that ends the run like any transfer to
// untranslated code.
#define V60_EXTERN(name) void name()

// A test build's stand-in for a routine still pending: V60_STAND_IN(sub_100A30) { ... }.
// Only test programs list files of stand-ins; while the routine is pending
// the generated placeholder runs the stand-in instead of ending the run, and
// once the routine is translated the generator warns and ignores it.
#define V60_STAND_IN(name) void stand_in_##name()

// Return address of the n-th call site (n = 1, 2, ...) of the routine at
// entry, for routines whose description gives no addresses. It lies in
// unmapped guest space, so it is never a table row and never the return
// address of another call.
constexpr uint32_t v60_made_return(uint32_t entry, unsigned n) {
    return 0x800000 | ((entry + n) & 0x3FFFFF);
}

// ---- one guest instruction, one line

// V60_I(0x1318DD, "MOVZ.BW r0, r2", cpu.r[2] = cpu.r[0] & 0xFF);
// Ticks pc, then runs the effect (one or more statements). The listing text
// must be a non-empty string literal; anything else does not compile.
#define V60_I(pc, text, ...)                                                          \
    do {                                                                              \
        static_assert(sizeof("" text) > 1, "a guest instruction needs its listing"); \
        v60_tick(pc);                                                                 \
        __VA_ARGS__;                                                                  \
    } while (0)

// ---- branch conditions, named after the branch mnemonics

inline bool v60_e() { return cpu.z; }                           // BE, BZ
inline bool v60_ne() { return !cpu.z; }                         // BNE, BNZ
inline bool v60_l() { return cpu.cy; }                          // BL, BC: unsigned lower
inline bool v60_nl() { return !cpu.cy; }                        // BNL, BNC
inline bool v60_h() { return !cpu.cy && !cpu.z; }               // BH: unsigned higher
inline bool v60_nh() { return cpu.cy || cpu.z; }                // BNH
inline bool v60_n() { return cpu.s; }                           // BN: negative
inline bool v60_p() { return !cpu.s; }                          // BP: positive or zero
inline bool v60_v() { return cpu.ov; }                          // BV
inline bool v60_nv() { return !cpu.ov; }                        // BNV
inline bool v60_lt() { return cpu.s != cpu.ov; }                // BLT: signed less
inline bool v60_ge() { return cpu.s == cpu.ov; }                // BGE
inline bool v60_le() { return cpu.z || cpu.s != cpu.ov; }       // BLE
inline bool v60_gt() { return !cpu.z && cpu.s == cpu.ov; }      // BGT
inline bool v60_z() { return v60_e(); }
inline bool v60_nz() { return v60_ne(); }
inline bool v60_c() { return v60_l(); }
inline bool v60_nc() { return v60_nl(); }

// The same conditions under the mnemonics themselves, for V60_B.
#define V60_CONDITION_(mnemonic, test) \
    inline bool v60_condition_##mnemonic() { return test(); }
V60_CONDITION_(BE, v60_e)
V60_CONDITION_(BZ, v60_e)
V60_CONDITION_(BNE, v60_ne)
V60_CONDITION_(BNZ, v60_ne)
V60_CONDITION_(BL, v60_l)
V60_CONDITION_(BC, v60_l)
V60_CONDITION_(BNL, v60_nl)
V60_CONDITION_(BNC, v60_nl)
V60_CONDITION_(BH, v60_h)
V60_CONDITION_(BNH, v60_nh)
V60_CONDITION_(BN, v60_n)
V60_CONDITION_(BP, v60_p)
V60_CONDITION_(BV, v60_v)
V60_CONDITION_(BNV, v60_nv)
V60_CONDITION_(BLT, v60_lt)
V60_CONDITION_(BGE, v60_ge)
V60_CONDITION_(BLE, v60_le)
V60_CONDITION_(BGT, v60_gt)
#undef V60_CONDITION_

// V60_B(0x1338BF, BNE, L1338C3): a conditional branch to a label of this
// routine; the mnemonic picks the condition and the label names the target,
// so the two cannot disagree. V60_BR(pc, label) branches always.
#define V60_B(pc, mnemonic, label)                                   \
    do {                                                             \
        v60_tick(pc);                                                \
        if (v60_condition_##mnemonic()) goto label;                  \
    } while (0)
#define V60_BR(pc, label)                                            \
    do {                                                             \
        v60_tick(pc);                                                \
        goto label;                                                  \
    } while (0)

// ---- guest stack

inline void v60_push(uint32_t value) {
    cpu.r[31] -= 4;
    mox_write32(cpu.r[31] & 0xFFFFFF, value);
}

inline uint32_t v60_pop() {
    const uint32_t value = mox_read32(cpu.r[31] & 0xFFFFFF);
    cpu.r[31] += 4;
    return value;
}

// ---- addressing modes with a register side effect, applied once

// [rn+]: the address in rn, then rn moves on by size.
inline uint32_t v60_post(unsigned n, uint32_t size) {
    const uint32_t address = cpu.r[n];
    cpu.r[n] += size;
    return address;
}
// [-rn]: rn moves back by size, then the address in rn.
inline uint32_t v60_pre(unsigned n, uint32_t size) {
    cpu.r[n] -= size;
    return cpu.r[n];
}

// ---- register parts and sign extension

// Byte and halfword results written to a register keep its other bits.
inline void v60_set8(uint32_t &reg, uint32_t value) { reg = (reg & ~0xFFu) | (value & 0xFF); }
inline void v60_set16(uint32_t &reg, uint32_t value) { reg = (reg & ~0xFFFFu) | (value & 0xFFFF); }

inline uint32_t v60_sx8(uint32_t value) { return uint32_t(int32_t(int8_t(uint8_t(value)))); }
inline uint32_t v60_sx16(uint32_t value) { return uint32_t(int32_t(int16_t(uint16_t(value)))); }

// ---- memory to memory: the source is read first, then the destination

inline void v60_move8(uint32_t dest, uint32_t src) { const uint8_t v = mox_read8(src); mox_write8(dest, v); }
inline void v60_move16(uint32_t dest, uint32_t src) { const uint16_t v = mox_read16(src); mox_write16(dest, v); }
inline void v60_move32(uint32_t dest, uint32_t src) { const uint32_t v = mox_read32(src); mox_write32(dest, v); }

// ---- arithmetic and logic with the V60's flags

namespace v60_flags_detail {

template <typename T>
constexpr uint32_t top_bit = 1u << (8 * sizeof(T) - 1);
template <typename T>
constexpr int width = 8 * sizeof(T);

template <typename T>
inline T set_zs(T result) {
    cpu.z = result == 0;
    cpu.s = (result & top_bit<T>) != 0;
    return result;
}

template <typename T>
inline T add_with(uint32_t a32, uint32_t b32, unsigned carry_in) {
    const T a = T(a32), b = T(b32);
    const uint64_t wide = uint64_t(a) + b + carry_in;
    const T r = T(wide);
    cpu.cy = (wide >> width<T>) & 1;
    cpu.ov = ((~(uint32_t(a) ^ b) & (uint32_t(a) ^ r)) & top_bit<T>) != 0;
    return set_zs<T>(r);
}

template <typename T>
inline T sub_with(uint32_t a32, uint32_t b32, unsigned borrow_in) {
    const T a = T(a32), b = T(b32), r = T(a - b - borrow_in);
    cpu.cy = uint64_t(a) < uint64_t(b) + borrow_in;
    cpu.ov = (((uint32_t(a) ^ b) & (uint32_t(a) ^ r)) & top_bit<T>) != 0;
    return set_zs<T>(r);
}

template <typename T> inline T add(uint32_t a, uint32_t b) { return add_with<T>(a, b, 0); }
template <typename T> inline T addc(uint32_t a, uint32_t b) { return add_with<T>(a, b, cpu.cy); }
template <typename T> inline T sub(uint32_t a, uint32_t b) { return sub_with<T>(a, b, 0); }
template <typename T> inline T subc(uint32_t a, uint32_t b) { return sub_with<T>(a, b, cpu.cy); }

// AND, OR, XOR, NOT: Z and S from the result, OV cleared, CY kept.
template <typename T>
inline T logic(uint32_t result) {
    cpu.ov = 0;
    return set_zs<T>(T(result));
}
template <typename T> inline T and_(uint32_t a, uint32_t b) { return logic<T>(a & b); }
template <typename T> inline T or_(uint32_t a, uint32_t b) { return logic<T>(a | b); }
template <typename T> inline T xor_(uint32_t a, uint32_t b) { return logic<T>(a ^ b); }

// MUL and MULU: the product cut to the width; Z and S from it, OV set when
// the full product does not fit, CY kept.
template <typename T>
inline T mul(uint32_t a, uint32_t b) {
    using S = std::make_signed_t<T>;
    const int64_t product = int64_t(S(T(a))) * int64_t(S(T(b)));
    const T r = T(uint64_t(product));
    cpu.ov = product != int64_t(S(r));
    return set_zs<T>(r);
}
template <typename T>
inline T mulu(uint32_t a, uint32_t b) {
    const uint64_t product = uint64_t(T(a)) * uint64_t(T(b));
    const T r = T(product);
    cpu.ov = product != r;
    return set_zs<T>(r);
}

// DIV, DIVU, REM, REMU: a divisor of 0 ends the run. The signed quotient
// rounds toward zero and the remainder takes the dividend's sign. The most
// negative value divided by -1 gives itself with OV set (remainder 0);
// otherwise OV is cleared. Z and S from the result, CY kept.
template <typename T, bool remainder>
inline T div(uint32_t a32, uint32_t b32) {
    using S = std::make_signed_t<T>;
    const S a = S(T(a32)), b = S(T(b32));
    if (b == 0) v60_division_by_zero();
    cpu.ov = 0;
    if (a == std::numeric_limits<S>::min() && b == -1) {
        cpu.ov = !remainder;
        return set_zs<T>(remainder ? T(0) : T(a));
    }
    const int64_t r = remainder ? int64_t(a) % b : int64_t(a) / b;
    return set_zs<T>(T(uint64_t(r)));
}
template <typename T, bool remainder>
inline T divu(uint32_t a32, uint32_t b32) {
    const T a = T(a32), b = T(b32);
    if (b == 0) v60_division_by_zero();
    cpu.ov = 0;
    return set_zs<T>(T(remainder ? a % b : a / b));
}
template <typename T> inline T div_q(uint32_t a, uint32_t b) { return div<T, false>(a, b); }
template <typename T> inline T rem(uint32_t a, uint32_t b) { return div<T, true>(a, b); }
template <typename T> inline T divu_q(uint32_t a, uint32_t b) { return divu<T, false>(a, b); }
template <typename T> inline T remu(uint32_t a, uint32_t b) { return divu<T, true>(a, b); }

// The shift and rotate counts are signed: positive left, negative right.

// SHL: logical. Z and S from the result, CY the last bit shifted out (0 for a
// count of 0 and for counts past the width), OV cleared.
template <typename T>
inline T shl(uint32_t value32, int32_t count) {
    const uint64_t v = T(value32);
    uint64_t r = v;
    cpu.ov = 0;
    if (count > 0) {
        const int n = count > 63 ? 63 : count;
        r = v << n;
        cpu.cy = n <= width<T> ? (v >> (width<T> - n)) & 1 : 0;
    } else if (count < 0) {
        const int n = count < -63 ? 63 : -count;
        r = v >> n;
        cpu.cy = n <= width<T> ? (v >> (n - 1)) & 1 : 0;
    } else {
        cpu.cy = 0;
    }
    return set_zs<T>(T(r));
}

// SHA: arithmetic. Left as SHL, with OV set when any bit shifted through the
// sign position differs from the sign the value had (so the signed value
// changed); right fills with the sign, CY the last bit out (the sign for
// counts past the width), OV cleared.
template <typename T>
inline T sha(uint32_t value32, int32_t count) {
    using S = std::make_signed_t<T>;
    if (count >= 0) {
        const T v = T(value32);
        const T r = shl<T>(v, count);
        if (count >= width<T>) {
            cpu.ov = v != 0;
        } else if (count > 0) {
            // The value survives when its top count + 1 bits are all equal.
            const int64_t top = int64_t(S(v)) >> (width<T> - 1 - count);
            cpu.ov = top != 0 && top != -1;
        }
        return r;
    }
    const int n = count < -63 ? 63 : -count;
    const int64_t v = S(T(value32));
    cpu.ov = 0;
    cpu.cy = n <= width<T> ? (v >> (n - 1)) & 1 : (v < 0);
    return set_zs<T>(T(uint64_t(v >> (n < width<T> ? n : width<T> - 1))));
}

// ROT: the count taken modulo the width. Z and S from the result, CY the
// last bit rotated round (bit 0 of the result for a left rotation, its top
// bit for a right one; 0 for a count of 0), OV cleared.
template <typename T>
inline T rot(uint32_t value32, int32_t count) {
    const T v = T(value32);
    cpu.ov = 0;
    if (count == 0) {
        cpu.cy = 0;
        return set_zs<T>(v);
    }
    const int n = ((count % width<T>) + width<T>) % width<T>;
    const T r = n == 0 ? v : T((v << n) | (v >> (width<T> - n)));
    cpu.cy = count > 0 ? (r & 1) : ((r & top_bit<T>) != 0);
    return set_zs<T>(r);
}

// ROTC: through the carry, the count bits one at a time (a count of 0 keeps
// CY). Z and S from the result, OV cleared.
template <typename T>
inline T rotc(uint32_t value32, int32_t count) {
    T v = T(value32);
    cpu.ov = 0;
    for (int32_t i = 0; i < count; i++) {
        const bool out = (v & top_bit<T>) != 0;
        v = T((v << 1) | cpu.cy);
        cpu.cy = out;
    }
    for (int32_t i = 0; i > count; i--) {
        const bool out = v & 1;
        v = T((v >> 1) | (cpu.cy ? top_bit<T> : 0));
        cpu.cy = out;
    }
    return set_zs<T>(v);
}

// NEG: 0 - value, with SUB's flags (CY set unless the value is 0, OV for the
// most negative value).
template <typename T> inline T neg(uint32_t value) { return sub<T>(0, value); }
// NOT: the complement, with the flags of the logic instructions.
template <typename T> inline T not_(uint32_t value) { return logic<T>(~value); }

}  // namespace v60_flags_detail

// Each operation comes in four forms, for each width W of 8, 16 and 32:
//   v60_addW(a, b)           the result of a + b, flags set (no write)
//   v60_addW_r(reg, b)       reg's low W bits = reg + b, other bits kept
//   v60_addW_m(address, b)   the W-bit operand at address = itself + b
//   v60_addW_mm(dest, src)   memory to memory: src read, then dest read and written
#define V60_FORMS_(name, op, T, W)                                                                  \
    inline T v60_##name##W(uint32_t a, uint32_t b) { return v60_flags_detail::op<T>(a, b); }        \
    inline T v60_##name##W##_r(uint32_t &reg, uint32_t b) {                                         \
        const T r = v60_flags_detail::op<T>(reg, b);                                                \
        reg = (reg & ~uint32_t(T(~T(0)))) | r;                                                      \
        return r;                                                                                   \
    }                                                                                               \
    inline T v60_##name##W##_m(uint32_t address, uint32_t b) {                                      \
        const T r = v60_flags_detail::op<T>(mox_read##W(address), b);                               \
        mox_write##W(address, r);                                                                   \
        return r;                                                                                   \
    }                                                                                               \
    inline T v60_##name##W##_mm(uint32_t dest, uint32_t src) {                                      \
        const T b = mox_read##W(src);                                                               \
        return v60_##name##W##_m(dest, b);                                                          \
    }
#define V60_OPERATION_(name, op)              \
    V60_FORMS_(name, op, uint8_t, 8)          \
    V60_FORMS_(name, op, uint16_t, 16)        \
    V60_FORMS_(name, op, uint32_t, 32)

// ADD, ADDC (plus CY), SUB, SUBC (minus CY): Z, S, OV (signed overflow), CY
// (carry out, or borrow: the first operand below the second unsigned).
V60_OPERATION_(add, add)
V60_OPERATION_(addc, addc)
V60_OPERATION_(sub, sub)
V60_OPERATION_(subc, subc)
// AND, OR, XOR: Z and S, OV cleared, CY kept.
V60_OPERATION_(and, and_)
V60_OPERATION_(or, or_)
V60_OPERATION_(xor, xor_)
// MUL (signed) and MULU: Z, S, OV when the product does not fit; CY kept.
V60_OPERATION_(mul, mul)
V60_OPERATION_(mulu, mulu)
// DIV and REM (signed), DIVU and REMU: Z, S, OV; CY kept; fatal on 0.
V60_OPERATION_(div, div_q)
V60_OPERATION_(rem, rem)
V60_OPERATION_(divu, divu_q)
V60_OPERATION_(remu, remu)

#undef V60_OPERATION_
#undef V60_FORMS_

// Shifts and rotations by a signed count (positive left, negative right),
// in the same four forms; the count is the second operand.
#define V60_SHIFT_FORMS_(name, T, W)                                                                \
    inline T v60_##name##W(uint32_t value, int32_t count) {                                         \
        return v60_flags_detail::name<T>(value, count);                                             \
    }                                                                                               \
    inline T v60_##name##W##_r(uint32_t &reg, int32_t count) {                                      \
        const T r = v60_flags_detail::name<T>(reg, count);                                          \
        reg = (reg & ~uint32_t(T(~T(0)))) | r;                                                      \
        return r;                                                                                   \
    }                                                                                               \
    inline T v60_##name##W##_m(uint32_t address, int32_t count) {                                   \
        const T r = v60_flags_detail::name<T>(mox_read##W(address), count);                         \
        mox_write##W(address, r);                                                                   \
        return r;                                                                                   \
    }
#define V60_SHIFT_(name)               \
    V60_SHIFT_FORMS_(name, uint8_t, 8)   \
    V60_SHIFT_FORMS_(name, uint16_t, 16) \
    V60_SHIFT_FORMS_(name, uint32_t, 32)
V60_SHIFT_(shl)
V60_SHIFT_(sha)
V60_SHIFT_(rot)
V60_SHIFT_(rotc)
#undef V60_SHIFT_
#undef V60_SHIFT_FORMS_

// NEG and NOT of a value, into a register or in place in memory.
#define V60_UNARY_FORMS_(name, op, T, W)                                                            \
    inline T v60_##name##W(uint32_t value) { return v60_flags_detail::op<T>(value); }               \
    inline T v60_##name##W##_r(uint32_t &reg, uint32_t value) {                                     \
        const T r = v60_flags_detail::op<T>(value);                                                 \
        reg = (reg & ~uint32_t(T(~T(0)))) | r;                                                      \
        return r;                                                                                   \
    }                                                                                               \
    inline T v60_##name##W##_m(uint32_t address) {                                                  \
        const T r = v60_flags_detail::op<T>(mox_read##W(address));                                  \
        mox_write##W(address, r);                                                                   \
        return r;                                                                                   \
    }
#define V60_UNARY_(name, op)                  \
    V60_UNARY_FORMS_(name, op, uint8_t, 8)    \
    V60_UNARY_FORMS_(name, op, uint16_t, 16)  \
    V60_UNARY_FORMS_(name, op, uint32_t, 32)
V60_UNARY_(neg, neg)
V60_UNARY_(not, not_)
#undef V60_UNARY_
#undef V60_UNARY_FORMS_

// CMP: the flags of a - b, nothing written. The guest writes CMP src, dest
// and compares dest - src: "CMP.W r31, r25" is v60_cmp32(cpu.r[25], cpu.r[31]).
// _m compares the operand at an address with b, _mm two operands in memory
// (src read first).
#define V60_CMP_FORMS_(T, W)                                                                        \
    inline void v60_cmp##W(uint32_t a, uint32_t b) { v60_flags_detail::sub<T>(a, b); }              \
    inline void v60_cmp##W##_m(uint32_t address, uint32_t b) { v60_cmp##W(mox_read##W(address), b); } \
    inline void v60_cmp##W##_mm(uint32_t dest, uint32_t src) {                                      \
        const T b = mox_read##W(src);                                                               \
        v60_cmp##W##_m(dest, b);                                                                    \
    }
V60_CMP_FORMS_(uint8_t, 8)
V60_CMP_FORMS_(uint16_t, 16)
V60_CMP_FORMS_(uint32_t, 32)
#undef V60_CMP_FORMS_

// TEST: Z and S from the value, OV and CY cleared.
inline void v60_test8(uint32_t v) { v60_flags_detail::logic<uint8_t>(v); cpu.cy = 0; }
inline void v60_test16(uint32_t v) { v60_flags_detail::logic<uint16_t>(v); cpu.cy = 0; }
inline void v60_test32(uint32_t v) { v60_flags_detail::logic<uint32_t>(v); cpu.cy = 0; }

// Bit instructions TEST1, SET1, CLR1 and NOT1: Z set when the bit was 0, CY
// the bit's old value, S and OV kept. The bit number counts modulo 32. On a
// memory operand the instruction reads (and writes back) the 32-bit word at
// the operand's address, whatever the width of the global it tests, so a
// bit of a byte global also reads and rewrites the three bytes above it.
// The _r forms work on a register.
inline bool v60_bit_flags(uint32_t value, unsigned bit) {
    const bool old = (value >> (bit & 31)) & 1;
    cpu.cy = old;
    cpu.z = !old;
    return old;
}
inline bool v60_test1(uint32_t address, unsigned bit) { return v60_bit_flags(mox_read32(address), bit); }
inline bool v60_set1(uint32_t address, unsigned bit) {
    const uint32_t value = mox_read32(address);
    mox_write32(address, value | 1u << (bit & 31));
    return v60_bit_flags(value, bit);
}
inline bool v60_clr1(uint32_t address, unsigned bit) {
    const uint32_t value = mox_read32(address);
    mox_write32(address, value & ~(1u << (bit & 31)));
    return v60_bit_flags(value, bit);
}
inline bool v60_not1(uint32_t address, unsigned bit) {
    const uint32_t value = mox_read32(address);
    mox_write32(address, value ^ 1u << (bit & 31));
    return v60_bit_flags(value, bit);
}
inline bool v60_test1_r(uint32_t reg, unsigned bit) { return v60_bit_flags(reg, bit); }
inline bool v60_set1_r(uint32_t &reg, unsigned bit) {
    const bool old = v60_bit_flags(reg, bit);
    reg |= 1u << (bit & 31);
    return old;
}
inline bool v60_clr1_r(uint32_t &reg, unsigned bit) {
    const bool old = v60_bit_flags(reg, bit);
    reg &= ~(1u << (bit & 31));
    return old;
}
inline bool v60_not1_r(uint32_t &reg, unsigned bit) {
    const bool old = v60_bit_flags(reg, bit);
    reg ^= 1u << (bit & 31);
    return old;
}

// The game's yes/no answer in the carry: one compare of r25 (0x208000) with
// the stack pointer, which always lies above it. r25 - r31 borrows (carry
// and sign set), r31 - r25 does not (all four flags clear). Write it as the
// instruction it is: V60_I(pc, "CMP.W r31, r25", v60_answer_carry(true)).
inline void v60_answer_carry(bool yes) {
    if (yes)
        v60_cmp32(cpu.r[25], cpu.r[31]);
    else
        v60_cmp32(cpu.r[31], cpu.r[25]);
}

// ---- transfers. Each macro is one guest instruction and starts with its
// tick; a macro that ends the routine returns natively.

// CALL of a fixed target: true when control came back to ret. When the
// callee returned elsewhere, the runtime has run the code at that address
// once; if that brought control back to ret, the caller goes on too.
// Otherwise the caller continues at cpu.target if that is one of its own
// addresses, or returns:
//   if (!v60_call_direct(...)) { if (cpu.target == 0x10092A) goto L10092A; return; }
inline bool v60_call_direct(uint32_t site, uint32_t ret, v60_code callee) {
    v60_tick(site);
    v60_push(ret);
    callee();
    return v60_returned_to(ret, site) || cpu.target == ret;
}

// Computed CALL: the target is read after the tick, as the guest reads its
// operand, and dispatched through the table.
inline bool v60_call_computed(uint32_t site, uint32_t ret, uint32_t target) {
    v60_push(ret);
    v60_call(target);
    return v60_returned_to(ret, site) || cpu.target == ret;
}

// In a routine: a CALL whose return elsewhere leaves this routine too.
#define V60_CALL(site, ret, callee)                                      \
    do {                                                                 \
        if (!v60_call_direct((site), (ret), (callee))) return;           \
    } while (0)

#define V60_CALL_AT(site, ret, target)                                   \
    do {                                                                 \
        v60_tick(site);                                                  \
        const uint32_t v60_call_target_ = (target);                      \
        if (!v60_call_computed((site), (ret), v60_call_target_)) return; \
    } while (0)

// Branch to another routine's entry: its RET is this routine's return.
#define V60_JMP(site, callee)                                            \
    do {                                                                 \
        v60_tick(site);                                                  \
        callee();                                                        \
        return;                                                          \
    } while (0)

// Computed JMP through the dispatch table.
#define V60_JMP_AT(site, target)                                         \
    do {                                                                 \
        v60_tick(site);                                                  \
        const uint32_t v60_jump_target_ = (target);                      \
        v60_jump(v60_jump_target_);                                      \
        return;                                                          \
    } while (0)

// RET: pops the return address into the target and returns natively.
#define V60_RET(site)                                                    \
    do {                                                                 \
        v60_tick(site);                                                  \
        cpu.target = v60_pop();                                          \
        return;                                                          \
    } while (0)

// RETIS: pops the address into the target and the PSW (switching stacks
// back). v60_retis alone is the effect, for a RETIS after which the routine
// looks at cpu.target: V60_I(pc, "RETIS", v60_retis()).
inline void v60_retis() {
    cpu.target = v60_pop();
    v60_write_psw(v60_pop());
}

#define V60_RETIS(site)                                                  \
    do {                                                                 \
        v60_tick(site);                                                  \
        v60_retis();                                                     \
        return;                                                          \
    } while (0)

// ---- helpers that transfer
//
// A helper function that holds guest instructions of several routines (the
// same code shape at several addresses) and CALLs, RETs or JMPs hands the
// outcome to its routine: it is [[nodiscard]] bool, true when the routine
// goes on after it, and uses the V60_H forms, which leave the helper with
// false. The routine runs it with V60_GO (or a helper inside a helper with
// V60_HGO), which leaves the routine when the helper says so.
#define V60_HCALL(site, ret, callee)                                     \
    do {                                                                 \
        if (!v60_call_direct((site), (ret), (callee))) return false;     \
    } while (0)
#define V60_HCALL_AT(site, ret, target)                                  \
    do {                                                                 \
        v60_tick(site);                                                  \
        const uint32_t v60_call_target_ = (target);                      \
        if (!v60_call_computed((site), (ret), v60_call_target_)) return false; \
    } while (0)
#define V60_HJMP(site, callee)                                           \
    do {                                                                 \
        v60_tick(site);                                                  \
        callee();                                                        \
        return false;                                                    \
    } while (0)
#define V60_HJMP_AT(site, target)                                        \
    do {                                                                 \
        v60_tick(site);                                                  \
        const uint32_t v60_jump_target_ = (target);                      \
        v60_jump(v60_jump_target_);                                      \
        return false;                                                    \
    } while (0)
#define V60_HRET(site)                                                   \
    do {                                                                 \
        v60_tick(site);                                                  \
        cpu.target = v60_pop();                                          \
        return false;                                                    \
    } while (0)
#define V60_GO(helper_call)                                              \
    do {                                                                 \
        if (!(helper_call)) return;                                      \
    } while (0)
#define V60_HGO(helper_call)                                             \
    do {                                                                 \
        if (!(helper_call)) return false;                                \
    } while (0)

// Slot of a branch table of count 3-byte slots at base, for a computed jump
// or call through it; an index outside the table ends the run as a jump the
// routine cannot follow.
inline uint32_t v60_slot(uint32_t site, uint32_t base, uint32_t index, uint32_t count) {
    const uint32_t slot = base + 3 * index;
    if (index >= count) v60_unknown_jump(slot, site);
    return slot;
}
