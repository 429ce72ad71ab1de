// The vocabulary of translated routines. Every routine of game/ includes this
// header and nothing of the runtime beyond it; game/README.md shows how a
// routine is written with it.
//
// Guest memory is reached through the board's bus, mox_read8/16/32 and
// mox_write8/16/32, at the guest instruction's own width and in its order.
// Registers and flags are the fields of cpu (cpu.r[20], cpu.cy).
#pragma once

#include <cstdint>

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

// Return address of the n-th call site (n = 1, 2, ...) of the routine at
// entry, for routines whose description gives no addresses. It lies in
// unmapped guest space, so it is never a table row and never the return
// address of another call.
constexpr uint32_t v60_made_return(uint32_t entry, unsigned n) {
    return 0x800000 | ((entry + n) & 0x3FFFFF);
}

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

// ---- register parts and sign extension

// Byte and halfword results written to a register keep its other bits.
inline void v60_set8(uint32_t &reg, uint32_t value) { reg = (reg & ~0xFFu) | (value & 0xFF); }
inline void v60_set16(uint32_t &reg, uint32_t value) { reg = (reg & ~0xFFFFu) | (value & 0xFFFF); }

inline uint32_t v60_sx8(uint32_t value) { return uint32_t(int32_t(int8_t(uint8_t(value)))); }
inline uint32_t v60_sx16(uint32_t value) { return uint32_t(int32_t(int16_t(uint16_t(value)))); }

// ---- arithmetic and compares with the V60's flags

namespace v60_flags_detail {

template <typename T>
constexpr uint32_t top_bit = 1u << (8 * sizeof(T) - 1);

template <typename T>
inline T set_zs(T result) {
    cpu.z = result == 0;
    cpu.s = (result & top_bit<T>) != 0;
    return result;
}

template <typename T>
inline T add(uint32_t a32, uint32_t b32) {
    const T a = T(a32), b = T(b32), r = T(a + b);
    cpu.cy = r < a;
    cpu.ov = ((~(uint32_t(a) ^ b) & (uint32_t(a) ^ r)) & top_bit<T>) != 0;
    return set_zs<T>(r);
}

template <typename T>
inline T sub(uint32_t a32, uint32_t b32) {
    const T a = T(a32), b = T(b32), r = T(a - b);
    cpu.cy = a < b;
    cpu.ov = (((uint32_t(a) ^ b) & (uint32_t(a) ^ r)) & top_bit<T>) != 0;
    return set_zs<T>(r);
}

// AND, OR, XOR: Z and S from the result, OV cleared, CY kept.
template <typename T>
inline T logic(uint32_t result) {
    cpu.ov = 0;
    return set_zs<T>(T(result));
}

}  // namespace v60_flags_detail

// ADD: Z, S, OV (signed overflow), CY (carry out).
inline uint8_t v60_add8(uint32_t a, uint32_t b) { return v60_flags_detail::add<uint8_t>(a, b); }
inline uint16_t v60_add16(uint32_t a, uint32_t b) { return v60_flags_detail::add<uint16_t>(a, b); }
inline uint32_t v60_add32(uint32_t a, uint32_t b) { return v60_flags_detail::add<uint32_t>(a, b); }

// SUB a - b: Z, S, OV (signed overflow), CY (borrow: a below b unsigned).
inline uint8_t v60_sub8(uint32_t a, uint32_t b) { return v60_flags_detail::sub<uint8_t>(a, b); }
inline uint16_t v60_sub16(uint32_t a, uint32_t b) { return v60_flags_detail::sub<uint16_t>(a, b); }
inline uint32_t v60_sub32(uint32_t a, uint32_t b) { return v60_flags_detail::sub<uint32_t>(a, b); }

// CMP: the flags of a - b. The guest writes CMP src, dest and compares
// dest - src: "CMP.W r31, r25" is v60_cmp32(cpu.r[25], cpu.r[31]).
inline void v60_cmp8(uint32_t a, uint32_t b) { v60_sub8(a, b); }
inline void v60_cmp16(uint32_t a, uint32_t b) { v60_sub16(a, b); }
inline void v60_cmp32(uint32_t a, uint32_t b) { v60_sub32(a, b); }

inline uint8_t v60_and8(uint32_t a, uint32_t b) { return v60_flags_detail::logic<uint8_t>(a & b); }
inline uint16_t v60_and16(uint32_t a, uint32_t b) { return v60_flags_detail::logic<uint16_t>(a & b); }
inline uint32_t v60_and32(uint32_t a, uint32_t b) { return v60_flags_detail::logic<uint32_t>(a & b); }
inline uint8_t v60_or8(uint32_t a, uint32_t b) { return v60_flags_detail::logic<uint8_t>(a | b); }
inline uint16_t v60_or16(uint32_t a, uint32_t b) { return v60_flags_detail::logic<uint16_t>(a | b); }
inline uint32_t v60_or32(uint32_t a, uint32_t b) { return v60_flags_detail::logic<uint32_t>(a | b); }
inline uint8_t v60_xor8(uint32_t a, uint32_t b) { return v60_flags_detail::logic<uint8_t>(a ^ b); }
inline uint16_t v60_xor16(uint32_t a, uint32_t b) { return v60_flags_detail::logic<uint16_t>(a ^ b); }
inline uint32_t v60_xor32(uint32_t a, uint32_t b) { return v60_flags_detail::logic<uint32_t>(a ^ b); }

// TEST: Z and S from the value, OV and CY cleared.
inline void v60_test8(uint32_t v) { v60_flags_detail::logic<uint8_t>(v); cpu.cy = 0; }
inline void v60_test16(uint32_t v) { v60_flags_detail::logic<uint16_t>(v); cpu.cy = 0; }
inline void v60_test32(uint32_t v) { v60_flags_detail::logic<uint32_t>(v); cpu.cy = 0; }

// SHL: logical shift of the low 8, 16 or 32 bits by a signed count
// (positive left, negative right). Z and S from the result, CY the last bit
// shifted out (0 for a count of 0), OV cleared.
namespace v60_flags_detail {
template <typename T>
inline T shift(uint32_t value32, int32_t count) {
    constexpr int width = 8 * sizeof(T);
    const uint64_t v = T(value32);
    uint64_t r = v;
    cpu.ov = 0;
    if (count > 0) {
        const int n = count > 63 ? 63 : count;
        r = v << n;
        cpu.cy = n <= width ? (v >> (width - n)) & 1 : 0;
    } else if (count < 0) {
        const int n = count < -63 ? 63 : -count;
        r = v >> n;
        cpu.cy = n <= width ? (v >> (n - 1)) & 1 : 0;
    } else {
        cpu.cy = 0;
    }
    return set_zs<T>(T(r));
}
}  // namespace v60_flags_detail

inline uint8_t v60_shl8(uint32_t value, int32_t count) { return v60_flags_detail::shift<uint8_t>(value, count); }
inline uint16_t v60_shl16(uint32_t value, int32_t count) { return v60_flags_detail::shift<uint16_t>(value, count); }
inline uint32_t v60_shl32(uint32_t value, int32_t count) { return v60_flags_detail::shift<uint32_t>(value, count); }

// Bit instructions TEST1, SET1, CLR1 and NOT1: Z set when the bit was 0, CY
// the bit's old value, S and OV kept. The bit number counts modulo 32. On a
// memory operand the instruction reads (and writes back) the 32-bit word at
// the operand's address, whatever the width of the global it tests, so a
// bit of a byte global also reads and rewrites the three bytes above it.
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

// Branch conditions beyond the single flags (BE is cpu.z, BL is cpu.cy, BN is cpu.s).
inline bool v60_lt() { return cpu.s != cpu.ov; }               // BLT: signed less
inline bool v60_ge() { return cpu.s == cpu.ov; }               // BGE
inline bool v60_le() { return cpu.z || cpu.s != cpu.ov; }      // BLE
inline bool v60_gt() { return !cpu.z && cpu.s == cpu.ov; }     // BGT
inline bool v60_h() { return !cpu.cy && !cpu.z; }              // BH: unsigned higher
inline bool v60_nh() { return cpu.cy || cpu.z; }               // BNH

// The game's yes/no answer in the carry: one compare of r25 (0x208000) with
// the stack pointer, which always lies above it. r25 - r31 borrows (carry
// and sign set), r31 - r25 does not (all four flags clear).
inline void v60_answer_carry(bool yes) {
    if (yes)
        v60_cmp32(cpu.r[25], cpu.r[31]);
    else
        v60_cmp32(cpu.r[31], cpu.r[25]);
}

// ---- transfers. Each macro is one guest instruction and starts with its
// tick; a macro that ends the routine returns natively.

// CALL of a fixed target. True when control came back to ret; otherwise the
// runtime has run the code at the new target once and the caller continues
// at cpu.target if that is one of its own addresses, else returns.
inline bool v60_call_direct(uint32_t site, uint32_t ret, v60_code callee) {
    v60_tick(site);
    v60_push(ret);
    callee();
    return v60_returned_to(ret, site);
}

// CALL whose return elsewhere leaves this routine too (the common case).
#define V60_CALL(site, ret, callee)                                \
    do {                                                           \
        if (!v60_call_direct((site), (ret), (callee))) return;     \
    } while (0)

// Computed CALL: the target expression is evaluated after the tick, as the
// guest reads its operand.
#define V60_CALL_AT(site, ret, target)                             \
    do {                                                           \
        v60_tick(site);                                            \
        const uint32_t v60_call_target_ = (target);                \
        v60_push(ret);                                             \
        v60_call(v60_call_target_);                                \
        if (!v60_returned_to((ret), (site))) return;               \
    } while (0)

// Branch to another routine's entry: its RET is this routine's return.
#define V60_JMP(site, callee)                                      \
    do {                                                           \
        v60_tick(site);                                            \
        callee();                                                  \
        return;                                                    \
    } while (0)

// Computed JMP through the dispatch table.
#define V60_JMP_AT(site, target)                                   \
    do {                                                           \
        v60_tick(site);                                            \
        const uint32_t v60_jump_target_ = (target);                \
        v60_jump(v60_jump_target_);                                \
        return;                                                    \
    } while (0)

// RET: pops the return address into the target and returns natively.
#define V60_RET(site)                                              \
    do {                                                           \
        v60_tick(site);                                            \
        cpu.target = v60_pop();                                    \
        return;                                                    \
    } while (0)

// RETIS without its return: pops the address into the target and the PSW
// (switching stacks back). For a RETIS that continues in the same routine.
inline void v60_retis() {
    cpu.target = v60_pop();
    v60_write_psw(v60_pop());
}

#define V60_RETIS(site)                                            \
    do {                                                           \
        v60_tick(site);                                            \
        v60_retis();                                               \
        return;                                                    \
    } while (0)

// Slot of a branch table of count 3-byte slots at base, for a computed jump
// or call through it; an index outside the table ends the run as a jump the
// routine cannot follow.
inline uint32_t v60_slot(uint32_t site, uint32_t base, uint32_t index, uint32_t count) {
    const uint32_t slot = base + 3 * index;
    if (index >= count) v60_unknown_jump(slot, site);
    return slot;
}
