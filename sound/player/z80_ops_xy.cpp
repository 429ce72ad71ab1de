// The Z80's DD and FD tables (IX and IY in place of HL, (IX+d) in place of
// (HL), and the undocumented forms on IXh, IXl, IYh, IYl), and the second
// half of DD CB / FD CB, shared by both through the resume prefix 0xFE.
//
// An opcode without an index form is handed to the unprefixed table as if
// the prefix had not been there, without cycles: it works on HL, and a
// further prefix byte fetches the next byte itself.
#include "sound/player/z80_engine.h"

namespace drav::z80_engine {
namespace {

template <bool Iy>
constexpr uint32_t word(int op) {
    return ((Iy ? 0xFDu : 0xDDu) << 16) | (uint32_t(op) << 8);
}

template <bool Iy>
inline z80_pair &index(z80_device &z) {
    if constexpr (Iy) return z.iy;
    else return z.ix;
}

// 8-bit registers of the forms on the halves: 4 and 5 are the index
// register's high and low bytes.
template <bool Iy, int R>
inline uint8_t &half_or_reg(z80_device &z) {
    if constexpr (R == 4) return index<Iy>(z).b.h;
    else if constexpr (R == 5) return index<Iy>(z).b.l;
    else return reg8<R>(z);
}

template <bool Iy>
constexpr pair_ref index_ref() {
    if constexpr (Iy) return &iy_of;
    else return &ix_of;
}

// 0 BC, 1 DE, 2 the index register, 3 SP.
template <bool Iy, int P>
constexpr pair_ref pair_or_index() {
    if constexpr (P == 2) return index_ref<Iy>();
    else return &reg16<P>;
}

// The step after AR (d): PC on, and ea = WZ = the index register + d.
template <bool Iy>
inline void indexed_address(z80_device &z) {
    z.pc++;
    z.ea = z.wz = uint16_t(index<Iy>(z).w + int8_t(latch8(z)));
}

// AR (d), then ea = WZ = IX + d, then five internal cycles (steps 2, 3-7).
#define Z80_DISPLACEMENT_AND_WAIT \
    ar_lo(z);                      \
    Z80_MEM(2)                     \
    indexed_address<Iy>(z);        \
    Z80_IDLE(3)                    \
    Z80_IDLE(4)                    \
    Z80_IDLE(5)                    \
    Z80_IDLE(6)                    \
    Z80_IDLE(7)

template <int Op>
int hand_over(z80_device &z, int st) {
    Z80_NO_STEPS;
    z.resume_point = uint32_t(Op) << 8;
    return main_table[Op](z, 0);
}

int no_operation(z80_device &z, int st) {
    Z80_NO_STEPS;
    return k_end;
}

template <bool Iy, int R, bool Inc>
int inc_half(z80_device &z, int st) {
    Z80_NO_STEPS;
    uint8_t &reg = half_or_reg<Iy, R>(z);
    reg = Inc ? z.inc(reg) : z.dec(reg);
    return k_end;
}

template <bool Iy, int Op, int R>
int ld_half_n(z80_device &z, int st) {
    Z80_BEGIN(word<Iy>(Op))
    ar_lo(z);
    Z80_MEM(2)
    z.pc++;
    half_or_reg<Iy, R>(z) = latch8(z);
    Z80_END
}

template <bool Iy, int Op, bool Inc>
int inc_indexed(z80_device &z, int st) {
    Z80_BEGIN(word<Iy>(Op))
    Z80_DISPLACEMENT_AND_WAIT
    mr_lo(z, z.ea);
    Z80_MEM(9)
    Z80_IDLE(10)
    {
        uint8_t v = Inc ? z.inc(latch8(z)) : z.dec(latch8(z));
        set_latch_lo(z, v);
        z.write_data(z.ea, v);
    }
    Z80_MEM_LAST;
    Z80_END
}

template <bool Iy>
int ld_indexed_n(z80_device &z, int st) {
    Z80_BEGIN(word<Iy>(0x36))
    ar_lo(z);
    Z80_MEM(2)
    indexed_address<Iy>(z);
    ar_lo(z);
    Z80_MEM(4)
    z.pc++;
    Z80_IDLE(5)
    Z80_IDLE(6)
    z.write_data(z.ea, latch8(z));
    Z80_MEM_LAST;
    Z80_END
}

// LD r,(IX+d): H and L are the registers themselves.
template <bool Iy, int Op, int R>
int ld_r_indexed(z80_device &z, int st) {
    Z80_BEGIN(word<Iy>(Op))
    Z80_DISPLACEMENT_AND_WAIT
    mr_lo(z, z.ea);
    Z80_MEM(9)
    reg8<R>(z) = latch8(z);
    Z80_END
}

template <bool Iy, int Op, int R>
int ld_indexed_r(z80_device &z, int st) {
    Z80_BEGIN(word<Iy>(Op))
    Z80_DISPLACEMENT_AND_WAIT
    set_latch_lo(z, reg8<R>(z));
    z.write_data(z.ea, reg8<R>(z));
    Z80_MEM_LAST;
    Z80_END
}

template <bool Iy, int D, int S>
int ld_halves(z80_device &z, int st) {
    Z80_NO_STEPS;
    half_or_reg<Iy, D>(z) = half_or_reg<Iy, S>(z);
    return k_end;
}

template <bool Iy, int Alu, int R>
int alu_half(z80_device &z, int st) {
    Z80_NO_STEPS;
    alu<Alu>(z, half_or_reg<Iy, R>(z));
    return k_end;
}

template <bool Iy, int Op, int Alu>
int alu_indexed(z80_device &z, int st) {
    Z80_BEGIN(word<Iy>(Op))
    Z80_DISPLACEMENT_AND_WAIT
    mr_lo(z, z.ea);
    Z80_MEM(9)
    alu<Alu>(z, latch8(z));
    Z80_END
}

// DD CB d op: the displacement and the operation byte are argument reads.
template <bool Iy>
int indexed_bit_prefix(z80_device &z, int st) {
    Z80_BEGIN(word<Iy>(0xCB))
    ar_lo(z);
    Z80_MEM(2)
    indexed_address<Iy>(z);
    ar_lo(z);
    Z80_MEM(4)
    z.pc++;
    Z80_IDLE(5)
    Z80_IDLE(6)
    {
        uint8_t op = latch8(z);
        z.resume_point = 0xFE0000u | (uint32_t(op) << 8);
        return xycb_table[op](z, 0);
    }
    Z80_END
}

template <bool Iy, int Op>
constexpr handler pick_xy() {
    constexpr int x = Op >> 6, y = (Op >> 3) & 7, zf = Op & 7, p = y >> 1, odd = y & 1;
    constexpr bool half_src = zf == 4 || zf == 5, half_dst = y == 4 || y == 5;
    constexpr uint32_t w = word<Iy>(Op);
    constexpr pair_ref ixy = index_ref<Iy>();
    if constexpr (x == 1) {
        if constexpr (Op == 0x76) return &hand_over<Op>;
        else if constexpr (y == 6) return &ld_indexed_r<Iy, Op, zf>;
        else if constexpr (zf == 6) return &ld_r_indexed<Iy, Op, y>;
        else if constexpr (Op == 0x64 || Op == 0x6D) return &no_operation;
        else if constexpr (half_src || half_dst) return &ld_halves<Iy, y, zf>;
        else return &hand_over<Op>;
    } else if constexpr (x == 2) {
        if constexpr (zf == 6) return &alu_indexed<Iy, Op, y>;
        else if constexpr (half_src) return &alu_half<Iy, y, zf>;
        else return &hand_over<Op>;
    } else if constexpr (x == 0) {
        if constexpr (zf == 1 && odd) return &add_pair<w, ixy, pair_or_index<Iy, p>()>;
        else if constexpr (Op == 0x21) return &ld_pair_nn<w, ixy>;
        else if constexpr (Op == 0x22) return &ld_mem_pair<w, ixy>;
        else if constexpr (Op == 0x2A) return &ld_pair_mem<w, ixy>;
        else if constexpr (Op == 0x23) return &inc_pair<w, ixy, 1>;
        else if constexpr (Op == 0x2B) return &inc_pair<w, ixy, -1>;
        else if constexpr ((zf == 4 || zf == 5) && half_dst) return &inc_half<Iy, y, zf == 4>;
        else if constexpr (zf == 6 && half_dst) return &ld_half_n<Iy, Op, y>;
        else if constexpr (Op == 0x34 || Op == 0x35) return &inc_indexed<Iy, Op, Op == 0x34>;
        else if constexpr (Op == 0x36) return &ld_indexed_n<Iy>;
        else return &hand_over<Op>;
    } else {
        if constexpr (Op == 0xCB) return &indexed_bit_prefix<Iy>;
        else if constexpr (Op == 0xE1) return &pop_pair<w, ixy>;
        else if constexpr (Op == 0xE3) return &ex_sp_pair<w, ixy>;
        else if constexpr (Op == 0xE5) return &push_pair<w, ixy>;
        else if constexpr (Op == 0xE9) return &jp_pair<ixy>;
        else if constexpr (Op == 0xF9) return &ld_sp_pair<w, ixy>;
        else return &hand_over<Op>;
    }
}

template <int Op>
struct pick_dd {
    static constexpr handler value = pick_xy<false, Op>();
};

template <int Op>
struct pick_fd {
    static constexpr handler value = pick_xy<true, Op>();
};

// ---- DD CB d op / FD CB d op, with ea = WZ already set

constexpr uint32_t xycb_word(int op) { return 0xFE0000u | (uint32_t(op) << 8); }

// BIT with a register field other than 6 is the canonical BIT n,(IX+d).
template <int Op>
int xycb_bit_alias(z80_device &z, int st) {
    Z80_NO_STEPS;
    constexpr int canonical = (Op & 0xF8) | 6;
    z.resume_point = xycb_word(canonical);
    return xycb_table[canonical](z, 0);
}

template <int Op>
int xycb_bit(z80_device &z, int st) {
    Z80_BEGIN(xycb_word(Op))
    mr_lo(z, z.ea);
    Z80_MEM(2)
    Z80_IDLE(3)
    z.bit_xy((Op >> 3) & 7, latch8(z));
    Z80_END
}

// Rotate, shift, RES or SET at ea, the result also copied into the
// register of the low three bits unless they are 6.
template <int Op>
int xycb_write(z80_device &z, int st) {
    constexpr int group = Op >> 6, y = (Op >> 3) & 7, r = Op & 7;
    Z80_BEGIN(xycb_word(Op))
    mr_lo(z, z.ea);
    Z80_MEM(2)
    Z80_IDLE(3)
    {
        uint8_t v = latch8(z);
        if constexpr (group == 0) v = shift<y>(z, v);
        else if constexpr (group == 2) v = z80_device::res(y, v);
        else v = z80_device::set(y, v);
        if constexpr (r != 6) reg8<r>(z) = v;
        set_latch_lo(z, v);
        z.write_data(z.ea, v);
    }
    Z80_MEM_LAST;
    Z80_END
}

template <int Op>
struct pick_xycb {
    static constexpr handler get() {
        if constexpr ((Op >> 6) == 1 && (Op & 7) != 6) return &xycb_bit_alias<Op>;
        else if constexpr ((Op >> 6) == 1) return &xycb_bit<Op>;
        else return &xycb_write<Op>;
    }
    static constexpr handler value = get();
};

}  // namespace

constinit const table dd_table = make_table<pick_dd>(std::make_index_sequence<256>{});
constinit const table fd_table = make_table<pick_fd>(std::make_index_sequence<256>{});
constinit const table xycb_table = make_table<pick_xycb>(std::make_index_sequence<256>{});

}  // namespace drav::z80_engine
