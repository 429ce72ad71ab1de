// The Z80's ED-prefixed instructions: port transfers through C, 16-bit
// arithmetic with carry, absolute 16-bit loads, NEG, RETN and RETI,
// interrupt modes, I and R, the digit rotations and the block instructions.
// Every second byte outside them is an 8-cycle no-operation.
//
// A stop stores 0xED0000 | (opcode << 8) | step, step counting 1 for each
// internal cycle and 2 for each access since the second opcode fetch. No
// instruction here ends with an access.
#include "sound/player/z80_engine.h"

namespace drav::z80_engine {
namespace {

// The low byte stays 0 for the step: word(0xB0) is 0xEDB000, and a stop after step 7 of LDIR is
// stored as 0xEDB007.
constexpr uint32_t word(int op) { return 0xED0000u | (uint32_t(op) << 8); }

// Flags are held unpacked. flag_z is 0 when Z is set, and flag_pv gives P/V by its parity, so
// storing v settles S, Z, Y, X and P/V together. flag_c is not written, because IN, RRD and RLD
// keep the carry.
void flags_from_byte(z80_device &z, uint8_t v) {
    z.flag_s = z.flag_z = z.flag_yx = z.flag_pv = v;
    z.flag_h = 0;
    z.flag_n = 0;
    // Zero in q records that this instruction wrote the flags, which matters to an SCF or CCF
    // straight after it.
    z.q = 0;
}

int no_instruction(z80_device &z, int st) {
    Z80_NO_STEPS;
    return k_end;
}

// IN r,(C); R = 6 is IN (C), which only sets the flags.
template <int Op, int R>
int in_r_c(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    set_latch_lo(z, port_in(z, z.bc.w));
    Z80_IO(2)
    {
        // The byte comes from the latch because a stop after step 2 leaves the function and would
        // lose a local.
        uint8_t v = latch8(z);
        if constexpr (R != 6) reg8<R>(z) = v;
        flags_from_byte(z, v);
        z.wz = uint16_t(z.bc.w + 1);   // BC after the load: IN B/C,(C) see the new byte
    }
    Z80_END
}

// OUT (C),r; R = 6 is OUT (C),0.
template <int Op, int R>
int out_c_r(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    {
        uint8_t v = 0;
        if constexpr (R != 6) v = reg8<R>(z);
        set_latch_lo(z, v);
        port_out(z, z.bc.w, v);
    }
    Z80_IO(2)
    z.wz = uint16_t(z.bc.w + 1);
    Z80_END
}

// SBC HL,rr and ADC HL,rr.
template <int Op, int P, bool Subtract>
int adc_sbc_hl(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    Z80_IDLE(1)
    Z80_IDLE(2)
    Z80_IDLE(3)
    Z80_IDLE(4)
    Z80_IDLE(5)
    Z80_IDLE(6)
    Z80_IDLE(7)
    {
        // The sum is done in 32 bits so that bit 16 shows the carry or borrow: 0x0000 - 0x0001
        // gives 0xFFFFFFFF, so carry is 1 and HL is 0xFFFF.
        uint32_t old = z.hl.w;
        uint32_t v = reg16<P>(z);
        uint32_t c = z.flag_c & 1;
        uint32_t res = Subtract ? old - v - c : old + v + c;
        z.wz = uint16_t(old + 1);
        z.hl.w = uint16_t(res);
        // A subtraction overflows when the operands differ in sign and the result's sign differs
        // from old, as in 0x8000 - 0x0001 = 0x7FFF. An addition overflows when the result's sign
        // differs from both operands.
        bool overflow = Subtract ? ((old ^ v) & (old ^ res) & 0x8000) != 0
                                 : ((old ^ res) & (v ^ res) & 0x8000) != 0;
        z.flag_s = z.flag_yx = z.hl.b.h;
        z.flag_z = z.hl.w != 0;
        // Bit 4 receives the carry out of bit 11: for 0x0FFF + 0x0001 = 0x1000 the XOR is 0x1FFE,
        // which shifts down to 0x1F.
        z.flag_h = uint8_t((old ^ v ^ res) >> 8);
        // Zero has even parity and so reads as P/V set; 1 has odd parity and reads as clear.
        z.flag_pv = overflow ? 0 : 1;
        z.flag_n = Subtract;
        z.flag_c = (res >> 16) & 1;
        z.q = 0;
    }
    Z80_END
}

int op_neg(z80_device &z, int st) {
    Z80_NO_STEPS;
    z.neg();
    return k_end;
}

// RETN and RETI: both copy IFF2 into IFF1.
template <int Op>
int retn(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    Z80_POP16(2, 4)
    z.pc = latch16(z);
    z.wz = z.pc;
    z.iff1 = z.iff2;
    Z80_END
}

template <int Mode>
int set_im(z80_device &z, int st) {
    Z80_NO_STEPS;
    z.im = Mode;
    return k_end;
}

// LD I,A (Y 0), LD R,A (1), LD A,I (2), LD A,R (3)
template <int Op, int Y>
int ld_ir(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    Z80_IDLE(1)
    if constexpr (Y == 0) {
        z.i = z.a;
    } else if constexpr (Y == 1) {
        z.r = z.a;
        // Bit 7 is kept apart because only the low seven bits of R count opcode fetches; LD A,R
        // joins the two again.
        z.r_bit7 = z.a & 0x80;
    } else {
        z.a = Y == 2 ? z.i : uint8_t((z.r & 0x7F) | z.r_bit7);
        z.flag_s = z.flag_z = z.flag_yx = z.a;
        z.flag_h = 0;
        z.flag_n = 0;
        z.flag_pv = z.iff2 ? 0 : 1;
        z.q = 0;
    }
    Z80_END
}

// RRD and RLD
template <int Op, bool Left>
int rotate_digit(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    mr_lo(z, z.hl.w);
    Z80_MEM(2)
    z.wz = uint16_t(z.hl.w + 1);
    Z80_IDLE(3)
    Z80_IDLE(4)
    Z80_IDLE(5)
    Z80_IDLE(6)
    {
        uint8_t m = latch8(z);
        uint8_t v = Left ? uint8_t((m << 4) | (z.a & 0x0F)) : uint8_t((z.a << 4) | (m >> 4));
        // The old byte is saved in bits 8 to 15, since A still needs it after step 8 and the low
        // byte now holds v. With A = 0x12 and 0x34 in memory, RLD writes 0x42 and leaves A = 0x13;
        // RRD writes 0x23 and leaves A = 0x14.
        z.data_latch = (z.data_latch & 0xFFFF0000u) | (uint32_t(m) << 8) | v;
        z.write_data(z.hl.w, v);
    }
    Z80_MEM(8)
    {
        uint8_t m = uint8_t(z.data_latch >> 8);
        z.a = uint8_t((z.a & 0xF0) | (Left ? (m >> 4) : (m & 0x0F)));
        flags_from_byte(z, z.a);
    }
    Z80_END
}

// The repeat of a block instruction: PC back onto the 0xED byte.
inline void repeat_pc(z80_device &z) {
    // PC is already past both opcode bytes, so the next fetch starts the same instruction again.
    // This must come after the flag step, because it replaces the Y and X set there.
    z.pc = uint16_t(z.pc - 2);
    z.wz = uint16_t(z.pc + 1);
    z.flag_yx = uint8_t(z.pc >> 8);
}

// LDI, LDD, LDIR, LDDR
template <int Op, int Delta, bool Repeat>
int block_ld(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    mr_lo(z, z.hl.w);
    Z80_MEM(2)
    z.write_data(z.de.w, latch8(z));
    Z80_MEM(4)
    Z80_IDLE(5)
    Z80_IDLE(6)
    {
        z.hl.w = uint16_t(z.hl.w + Delta);
        z.de.w = uint16_t(z.de.w + Delta);
        // BC is decremented before it is tested, so a starting value of 0 wraps to 0xFFFF and LDIR
        // runs 65536 rounds.
        z.bc.w--;
        uint8_t n = uint8_t(z.a + latch8(z));
        z.flag_yx = uint8_t(((n & 0x02) << 4) | (n & 0x08));
        z.flag_h = 0;
        z.flag_n = 0;
        z.flag_pv = z.bc.w != 0 ? 0 : 1;
        z.q = 0;
    }
    // The last round ends here, five cycles shorter than one that repeats.
    if (!Repeat || z.bc.w == 0) return k_end;
    Z80_IDLE(7)
    Z80_IDLE(8)
    Z80_IDLE(9)
    Z80_IDLE(10)
    Z80_IDLE(11)
    repeat_pc(z);
    Z80_END
}

// CPI, CPD, CPIR, CPDR
template <int Op, int Delta, bool Repeat>
int block_cp(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    mr_lo(z, z.hl.w);
    Z80_MEM(2)
    Z80_IDLE(3)
    Z80_IDLE(4)
    Z80_IDLE(5)
    Z80_IDLE(6)
    Z80_IDLE(7)
    {
        z.wz = uint16_t(z.wz + Delta);
        z.hl.w = uint16_t(z.hl.w + Delta);
        z.bc.w--;
        uint8_t v = latch8(z);
        uint8_t r = uint8_t(z.a - v);
        z.flag_s = z.flag_z = r;
        z.flag_h = uint8_t(z.a ^ v ^ r);
        // The half borrow is taken off first: A = 0x10 and v = 0x01 give r = 0x0F with bit 4 of
        // flag_h set, so n = 0x0E and both Y and X are set.
        uint8_t n = uint8_t(r - ((z.flag_h >> 4) & 1));
        z.flag_yx = uint8_t(((n & 0x02) << 4) | (n & 0x08));
        z.flag_n = 1;
        z.flag_pv = z.bc.w != 0 ? 0 : 1;
        z.q = 0;
    }
    // flag_z holds the difference, so 0 means a match, and HL has already moved beyond the
    // matching byte.
    if (!Repeat || z.bc.w == 0 || z.flag_z == 0) return k_end;
    Z80_IDLE(8)
    Z80_IDLE(9)
    Z80_IDLE(10)
    Z80_IDLE(11)
    Z80_IDLE(12)
    repeat_pc(z);
    Z80_END
}

// The flags of all eight block I/O instructions.
inline void block_io_flags(z80_device &z, uint8_t v, unsigned k) {
    // B must already be decremented when this runs. With v = 0xF0 and k = 0x110, H, C and N are
    // all set.
    z.flag_h = k > 255 ? 0x10 : 0;
    z.flag_c = k > 255;
    z.flag_n = v >> 7;
    z.flag_s = z.flag_z = z.flag_yx = z.bc.b.h;
    z.flag_pv = uint8_t((k & 7) ^ z.bc.b.h);
    z.q = 0;
}

// INI, IND, INIR, INDR
template <int Op, int Delta, bool Repeat>
int block_in(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    Z80_IDLE(1)
    set_latch_lo(z, port_in(z, z.bc.w));
    Z80_IO(3)
    z.wz = uint16_t(z.bc.w + Delta);
    // B drops after the port access, so the port address and WZ use the old B. block_out
    // decrements first, and there both use the new one.
    z.bc.b.h--;
    z.write_data(z.hl.w, latch8(z));
    Z80_MEM(5)
    z.hl.w = uint16_t(z.hl.w + Delta);
    // C + Delta wraps to 8 bits before it is added: INI with C = 0xFF adds 0, not 0x100.
    block_io_flags(z, latch8(z), latch8(z) + unsigned(uint8_t(z.bc.b.l + Delta)));
    if (!Repeat || z.bc.b.h == 0) return k_end;
    Z80_IDLE(6)
    Z80_IDLE(7)
    Z80_IDLE(8)
    Z80_IDLE(9)
    Z80_IDLE(10)
    z.pc = uint16_t(z.pc - 2);
    z.block_io_interrupted_flags();
    Z80_END
}

// OUTI, OUTD, OTIR, OTDR
template <int Op, int Delta, bool Repeat>
int block_out(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    Z80_IDLE(1)
    mr_lo(z, z.hl.w);
    Z80_MEM(3)
    z.bc.b.h--;
    z.wz = uint16_t(z.bc.w + Delta);
    port_out(z, z.bc.w, latch8(z));
    Z80_IO(5)
    z.hl.w = uint16_t(z.hl.w + Delta);
    // HL has already moved, so the sum uses the new L.
    block_io_flags(z, latch8(z), latch8(z) + unsigned(z.hl.b.l));
    if (!Repeat || z.bc.b.h == 0) return k_end;
    Z80_IDLE(6)
    Z80_IDLE(7)
    Z80_IDLE(8)
    Z80_IDLE(9)
    Z80_IDLE(10)
    z.pc = uint16_t(z.pc - 2);
    z.block_io_interrupted_flags();
    Z80_END
}

template <int Op>
struct pick_ed {
    static constexpr handler get() {
        // Opcode 0x4A splits into x = 1, y = 1, zf = 2, p = 0 and odd = 1, which selects ADC
        // HL,BC.
        constexpr int x = Op >> 6, y = (Op >> 3) & 7, zf = Op & 7, p = y >> 1, odd = y & 1;
        if constexpr (x == 1) {
            if constexpr (zf == 0) return &in_r_c<Op, y>;
            else if constexpr (zf == 1) return &out_c_r<Op, y>;
            else if constexpr (zf == 2) return &adc_sbc_hl<Op, p, !odd>;
            else if constexpr (zf == 3) {
                if constexpr (odd) return &ld_pair_mem<word(Op), &reg16<p>>;
                else return &ld_mem_pair<word(Op), &reg16<p>>;
            } else if constexpr (zf == 4) return &op_neg;
            else if constexpr (zf == 5) return &retn<Op>;
            else if constexpr (zf == 6) {
                constexpr int modes[4] = {0, 0, 1, 2};
                return &set_im<modes[y & 3]>;
            } else if constexpr (y < 4) return &ld_ir<Op, y>;
            else if constexpr (y == 4) return &rotate_digit<Op, false>;
            else if constexpr (y == 5) return &rotate_digit<Op, true>;
            else return &no_instruction;
        } else if constexpr (x == 2 && y >= 4 && zf <= 3) {
            // 0xB8 has y = 7, so delta is -1 and repeat is true: LDDR.
            constexpr int delta = (y & 1) ? -1 : 1;
            constexpr bool repeat = y >= 6;
            if constexpr (zf == 0) return &block_ld<Op, delta, repeat>;
            else if constexpr (zf == 1) return &block_cp<Op, delta, repeat>;
            else if constexpr (zf == 2) return &block_in<Op, delta, repeat>;
            else return &block_out<Op, delta, repeat>;
        } else {
            return &no_instruction;
        }
    }
    static constexpr handler value = get();
};

}  // namespace

constinit const table ed_table = make_table<pick_ed>(std::make_index_sequence<256>{});

}  // namespace drav::z80_engine
