// The Z80's unprefixed instructions: one handler per opcode, each a series of
// cycle-consuming steps with a stop point after each (see z80_engine.h).
// A stop stores (opcode << 8) | step, where step counts 1 for each internal
// cycle and 2 for each access made since the opcode fetch.
#include "sound/player/z80_engine.h"

namespace drav::z80_engine {
namespace {

// The step goes in the low byte: a stop after step 2 of opcode 0x36 is 0x3602.
constexpr uint32_t word(int op) { return uint32_t(op) << 8; }

int op_nop(z80_device &z, int st) {
    Z80_NO_STEPS;
    return k_end;
}

// Index 6 never arrives here as D or S, since pick_main sends those opcodes to the (HL) handlers
// or to HALT.
template <int D, int S>
int ld_r_r(z80_device &z, int st) {
    Z80_NO_STEPS;
    reg8<D>(z) = reg8<S>(z);
    return k_end;
}

template <int Op, int D>
int ld_r_n(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    ar_lo(z);
    // PC moves past the operand only after this step. A stop here leaves PC on the operand, and
    // the resumed run does the increment.
    Z80_MEM(2)
    z.pc++;
    reg8<D>(z) = latch8(z);
    Z80_END
}

template <int Op, int D>
int ld_r_hl(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    mr_lo(z, z.hl.w);
    Z80_MEM(2)
    reg8<D>(z) = latch8(z);
    Z80_END
}

template <int S>
int ld_hl_r(z80_device &z, int st) {
    // The write is the last access and nothing precedes it, so there is no step to resume at and
    // the template needs no opcode.
    Z80_NO_STEPS;
    uint8_t v = reg8<S>(z);
    set_latch_lo(z, v);
    z.write_data(z.hl.w, v);
    Z80_MEM_LAST;
}

int ld_hl_n(z80_device &z, int st) {
    Z80_BEGIN(word(0x36))
    ar_lo(z);
    Z80_MEM(2)
    z.pc++;
    z.write_data(z.hl.w, latch8(z));
    Z80_MEM_LAST;
    Z80_END
}

// LD A,(BC) and LD A,(DE)
template <int Op, int P>
int ld_a_rr(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    mr_lo(z, reg16<P>(z));
    Z80_MEM(2)
    z.a = latch8(z);
    // The pair is read again here, which is sound because loading A cannot change BC or DE.
    z.wz = uint16_t(reg16<P>(z) + 1);
    Z80_END
}

// LD (BC),A and LD (DE),A
template <int Op, int P>
int ld_rr_a(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    set_latch_lo(z, z.a);
    z.write_data(reg16<P>(z), z.a);
    // WZ then takes A as its high byte and the address's low byte plus 1, without a carry: A =
    // 0x34 and BC = 0x12FF give 0x3400.
    Z80_MEM(2)
    z.wz = uint16_t((z.a << 8) | ((reg16<P>(z) + 1) & 0xFF));
    Z80_END
}

int ld_nn_a(z80_device &z, int st) {
    Z80_BEGIN(word(0x32))
    Z80_OPERAND16(2, 4)
    z.ea = latch16(z);
    // This overwrites the low byte of the address in the latch, so the address had to be copied to
    // ea first; WZ is still built from it after step 6.
    set_latch_lo(z, z.a);
    z.write_data(z.ea, z.a);
    Z80_MEM(6)
    z.wz = uint16_t((z.a << 8) | ((z.ea + 1) & 0xFF));
    Z80_END
}

int ld_a_nn(z80_device &z, int st) {
    Z80_BEGIN(word(0x3A))
    Z80_OPERAND16(2, 4)
    z.ea = latch16(z);
    // The data byte will replace the low address byte in the latch, so ea keeps the address for
    // WZ.
    mr_lo(z, z.ea);
    Z80_MEM(6)
    z.a = latch8(z);
    z.wz = uint16_t(z.ea + 1);
    Z80_END
}

template <int R, bool Inc>
int inc_r(z80_device &z, int st) {
    Z80_NO_STEPS;
    uint8_t &reg = reg8<R>(z);
    reg = Inc ? z.inc(reg) : z.dec(reg);
    return k_end;
}

template <int Op, bool Inc>
int inc_hl(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    mr_lo(z, z.hl.w);
    Z80_MEM(2)
    Z80_IDLE(3)
    {
        // The old byte is still in the latch after the idle cycle, so a stop at step 2 or 3 loses
        // nothing.
        uint8_t v = Inc ? z.inc(latch8(z)) : z.dec(latch8(z));
        set_latch_lo(z, v);
        z.write_data(z.hl.w, v);
    }
    Z80_MEM_LAST;
    Z80_END
}

// Op is the operation number here, not the opcode. alu_hl and alu_n take both, because their stop
// words need the opcode: 0x90 becomes alu_r<2, 0>, while 0x96 becomes alu_hl<0x96, 2>.
template <int Op, int R>
int alu_r(z80_device &z, int st) {
    Z80_NO_STEPS;
    alu<Op>(z, reg8<R>(z));
    return k_end;
}

template <int Op, int Alu>
int alu_hl(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    mr_lo(z, z.hl.w);
    Z80_MEM(2)
    alu<Alu>(z, latch8(z));
    Z80_END
}

template <int Op, int Alu>
int alu_n(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    ar_lo(z);
    Z80_MEM(2)
    z.pc++;
    alu<Alu>(z, latch8(z));
    Z80_END
}

// RLCA, RRCA, RLA, RRA, DAA, CPL, SCF, CCF
template <int Y>
int acc_op(z80_device &z, int st) {
    Z80_NO_STEPS;
    if constexpr (Y == 0) z.rlca();
    else if constexpr (Y == 1) z.rrca();
    else if constexpr (Y == 2) z.rla();
    else if constexpr (Y == 3) z.rra();
    else if constexpr (Y == 4) z.daa();
    else if constexpr (Y == 5) {
        z.a = uint8_t(~z.a);
        z.flag_yx = z.a;
        // CPL sets H and N and leaves S, Z, P/V and carry as they were.
        z.flag_h = 0x10;
        z.flag_n = 1;
        z.q = 0;
    } else {
        // SCF and CCF see F's own Y and X only when the instruction before
        // them left the flags alone (q_prev = 0x28).
        z.flag_yx = uint8_t((z.flag_yx & z.q_prev) | z.a);
        if constexpr (Y == 6) {
            z.flag_h = 0;
            z.flag_c = 1;
        } else {
            // H takes the old carry, so it must be set before the carry is flipped: carry 1 gives
            // flag_h = 0x10 and then flag_c = 0.
            z.flag_h = uint8_t((z.flag_c & 1) << 4);
            z.flag_c = (z.flag_c & 1) ^ 1;
        }
        z.flag_n = 0;
        z.q = 0;
    }
    return k_end;
}

int ex_af(z80_device &z, int st) {
    Z80_NO_STEPS;
    // F exists only as separate flag fields, so get_f packs it and set_f spreads the other F out
    // again. Both halves must be saved before A is overwritten. af_alt holds A in the high byte
    // and F in the low one.
    uint16_t current = uint16_t((z.a << 8) | z.get_f());
    z.a = uint8_t(z.af_alt >> 8);
    z.f = uint8_t(z.af_alt);
    z.set_f(z.f);
    z.af_alt = current;
    return k_end;
}

int op_exx(z80_device &z, int st) {
    Z80_NO_STEPS;
    z.exx();
    return k_end;
}

int ex_de_hl(z80_device &z, int st) {
    Z80_NO_STEPS;
    uint16_t t = z.de.w;
    z.de.w = z.hl.w;
    z.hl.w = t;
    return k_end;
}

// PUSH AF and POP AF: F as get_f composes it, and back through set_f.
int push_af(z80_device &z, int st) {
    Z80_BEGIN(word(0xF5))
    Z80_IDLE(1)
    z.sp--;
    // A goes to the higher address: from SP = 0x8000, A lands at 0x7FFF and F at 0x7FFE. pop_af
    // relies on this order when it takes F from the latch's low byte and A from the next.
    z.write_stack(z.sp, z.a);
    Z80_MEM(3)
    z.sp--;
    z.write_stack(z.sp, z.get_f());
    Z80_MEM_LAST;
    Z80_END
}

int pop_af(z80_device &z, int st) {
    Z80_BEGIN(word(0xF1))
    Z80_POP16(2, 4)
    z.a = uint8_t(z.data_latch >> 8);
    z.set_f(uint8_t(z.data_latch));
    Z80_END
}

// JP nn and JP cc,nn (C = always for JP nn, which has no not-taken steps).
template <int Op, int C>
int jp_cc(z80_device &z, int st) {
    // Steps above 4 belong to the not-taken path, which JP nn never enters, so such a step has
    // nothing to resume.
    if (C == always && st > 4) return k_end;
    Z80_BEGIN(word(Op))
    if (!condition<C>(z)) goto not_taken;
    Z80_OPERAND16(2, 4)
    z.pc = z.wz = latch16(z);
    return k_end;
// The operand is read on this path too, but under its own step numbers. The step alone then tells
// a resumed run which path it was on, and the condition is not tested twice. WZ takes the target
// even though PC does not.
not_taken:
    Z80_OPERAND16(6, 8)
    z.wz = latch16(z);
    Z80_END
}

// JR e and JR cc,e
template <int Op, int C>
int jr_cc(z80_device &z, int st) {
    if (C == always && st > 7) return k_end;
    Z80_BEGIN(word(Op))
    if (!condition<C>(z)) goto not_taken;
    ar_lo(z);
    Z80_MEM(2)
    z.pc++;
    // The offset waits in the latch through these five cycles and is then added, as a signed byte,
    // to the PC after the operand: JR at 0x1000 with offset 0xFE computes 0x1002 - 2 and jumps to
    // itself.
    Z80_IDLE(3)
    Z80_IDLE(4)
    Z80_IDLE(5)
    Z80_IDLE(6)
    Z80_IDLE(7)
    z.pc = z.wz = uint16_t(z.pc + int8_t(latch8(z)));
    return k_end;
// The offset is read and skipped, and WZ keeps its value. The step is 9 because the taken path
// uses the numbers up to 7.
not_taken:
    ar_lo(z);
    Z80_MEM(9)
    z.pc++;
    Z80_END
}

int djnz(z80_device &z, int st) {
    Z80_BEGIN(word(0x10))
    Z80_IDLE(1)
    if (--z.bc.b.h == 0) goto falls_through;
    // B was decremented between steps 1 and 3, so a run resumed from step 3 on does not count it
    // again. B = 0 at the start wraps to 255 and jumps, giving 256 rounds. No flag is touched.
    ar_lo(z);
    Z80_MEM(3)
    z.pc++;
    Z80_IDLE(4)
    Z80_IDLE(5)
    Z80_IDLE(6)
    Z80_IDLE(7)
    Z80_IDLE(8)
    z.pc = z.wz = uint16_t(z.pc + int8_t(latch8(z)));
    return k_end;
falls_through:
    ar_lo(z);
    Z80_MEM(10)
    z.pc++;
    Z80_END
}

// CALL nn and CALL cc,nn
template <int Op, int C>
int call_cc(z80_device &z, int st) {
    if (C == always && st > 9) return k_end;
    Z80_BEGIN(word(Op))
    if (!condition<C>(z)) goto not_taken;
    Z80_OPERAND16(2, 4)
    z.ea = latch16(z);
    // PC now points after the operand and is the return address, so the target waits in ea until
    // both bytes are pushed. A CALL at 0x1000 pushes 0x10 and then 0x03, which leaves the low byte
    // at SP, where RET reads it first.
    Z80_IDLE(5)
    z.sp--;
    z.wz = z.ea;
    z.write_stack(z.sp, uint8_t(z.pc >> 8));
    Z80_MEM(7)
    z.sp--;
    z.write_stack(z.sp, uint8_t(z.pc));
    Z80_MEM(9)
    z.pc = z.ea;
    return k_end;
// The address is still read, into WZ, but the stack and PC's course are unchanged.
not_taken:
    Z80_OPERAND16(11, 13)
    z.wz = latch16(z);
    Z80_END
}

int ret(z80_device &z, int st) {
    Z80_BEGIN(word(0xC9))
    Z80_POP16(2, 4)
    z.pc = z.wz = latch16(z);
    Z80_END
}

template <int Op, int C>
int ret_cc(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    Z80_IDLE(1)
    if (!condition<C>(z)) return k_end;
    // The condition is tested after the internal cycle, so a RET cc that is not taken costs 5
    // cycles and one that is taken costs 11. The failing path has no further step and needs no
    // numbers of its own.
    Z80_POP16(3, 5)
    z.pc = z.wz = latch16(z);
    Z80_END
}

template <int Op>
int rst(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    Z80_IDLE(1)
    z.sp--;
    z.write_stack(z.sp, uint8_t(z.pc >> 8));
    Z80_MEM(3)
    z.sp--;
    z.write_stack(z.sp, uint8_t(z.pc));
    // The target is then bits 3 to 5 of the opcode, left in place: 0xDF & 0x38 is 0x18.
    Z80_MEM(5)
    z.pc = z.wz = uint16_t(Op & 0x38);
    Z80_END
}

int out_n_a(z80_device &z, int st) {
    Z80_BEGIN(word(0xD3))
    ar_lo(z);
    Z80_MEM(2)
    z.pc++;
    // The port address goes in the upper half of the latch, A over the operand, and the byte sent
    // in the low eight bits. With A = 0x12 and operand 0xFE the port is 0x12FE. Keeping it there
    // lets WZ be worked out after a stop at step 4.
    z.data_latch = (uint32_t((z.a << 8) | latch8(z)) << 16) | (z.data_latch & 0xFF00u) | z.a;
    port_out(z, uint16_t(z.data_latch >> 16), z.a);
    Z80_IO(4)
    {
        uint16_t port = uint16_t(z.data_latch >> 16);
        // Only the low byte is incremented: port 0x12FF gives WZ = 0x1200.
        z.wz = uint16_t((port & 0xFF00) | ((port + 1) & 0xFF));
    }
    Z80_END
}

int in_a_n(z80_device &z, int st) {
    Z80_BEGIN(word(0xDB))
    ar_lo(z);
    Z80_MEM(2)
    z.pc++;
    // The port address must be kept outside A, because the byte read replaces A before WZ is
    // computed.
    z.data_latch = (uint32_t((z.a << 8) | latch8(z)) << 16) | (z.data_latch & 0xFFFFu);
    set_latch_lo(z, port_in(z, uint16_t(z.data_latch >> 16)));
    Z80_IO(4)
    z.a = latch8(z);
    // Unlike OUT (n),A, the carry goes into the high byte: port 0x12FF gives 0x1300.
    z.wz = uint16_t((z.data_latch >> 16) + 1);
    Z80_END
}

int op_halt(z80_device &z, int st) {
    Z80_NO_STEPS;
    z.halt();
    return k_end;
}

int op_di(z80_device &z, int st) {
    Z80_NO_STEPS;
    z.iff1 = z.iff2 = 0;
    return k_end;
}

int op_ei(z80_device &z, int st) {
    Z80_NO_STEPS;
    z.ei();
    return k_end;
}

// CB, DD, ED, FD: a second opcode fetch, then the prefixed table.
template <int Prefix>
int prefix(z80_device &z, int st) {
    Z80_BEGIN(word(Prefix))
    Z80_M1(2, 3)
    after_m1(z);
    {
        uint8_t op = latch8(z);
        // From here a stop belongs to the prefixed instruction, so the resume point changes from
        // the prefix's word to the new one, such as 0xEDB000 for ED B0. The handler starts at step
        // 0 within this same call, and its result is passed straight back.
        z.resume_point = (uint32_t(Prefix) << 16) | (uint32_t(op) << 8);
        if constexpr (Prefix == 0xCB) return cb_table[op](z, 0);
        else if constexpr (Prefix == 0xDD) return dd_table[op](z, 0);
        else if constexpr (Prefix == 0xED) return ed_table[op](z, 0);
        else return fd_table[op](z, 0);
    }
    Z80_END
}

template <int Op>
struct pick_main {
    static constexpr handler get() {
        // Opcode 0xC6 splits into x = 3, y = 0 and zf = 6, which selects alu_n with operation 0.
        constexpr int x = Op >> 6, y = (Op >> 3) & 7, zf = Op & 7, p = y >> 1, odd = y & 1;
        if constexpr (x == 1) {
            // HALT must be tested first: it has y = 6 and zf = 6, and would otherwise become a
            // load from (HL) to (HL).
            if constexpr (Op == 0x76) return &op_halt;
            else if constexpr (y == 6) return &ld_hl_r<zf>;
            else if constexpr (zf == 6) return &ld_r_hl<Op, y>;
            else return &ld_r_r<y, zf>;
        } else if constexpr (x == 2) {
            if constexpr (zf == 6) return &alu_hl<Op, y>;
            else return &alu_r<y, zf>;
        } else if constexpr (x == 0) {
            if constexpr (zf == 0) {
                // The conditional JR opcodes have y from 4 to 7 but use only the first four
                // conditions, hence y - 4: 0x38 has y = 7 and tests condition 3, carry.
                if constexpr (y == 0) return &op_nop;
                else if constexpr (y == 1) return &ex_af;
                else if constexpr (y == 2) return &djnz;
                else if constexpr (y == 3) return &jr_cc<Op, always>;
                else return &jr_cc<Op, y - 4>;
            } else if constexpr (zf == 1) {
                if constexpr (odd) return &add_pair<word(Op), &reg16<2>, &reg16<p>>;
                else return &ld_pair_nn<word(Op), &reg16<p>>;
            } else if constexpr (zf == 2) {
                if constexpr (y == 0 || y == 2) return &ld_rr_a<Op, p>;
                else if constexpr (y == 1 || y == 3) return &ld_a_rr<Op, p>;
                else if constexpr (y == 4) return &ld_mem_pair<word(Op), &reg16<2>>;
                else if constexpr (y == 5) return &ld_pair_mem<word(Op), &reg16<2>>;
                else if constexpr (y == 6) return &ld_nn_a;
                else return &ld_a_nn;
            } else if constexpr (zf == 3) {
                return &inc_pair<word(Op), &reg16<p>, odd ? -1 : 1>;
            } else if constexpr (zf == 4 || zf == 5) {
                if constexpr (y == 6) return &inc_hl<Op, zf == 4>;
                else return &inc_r<y, zf == 4>;
            } else if constexpr (zf == 6) {
                if constexpr (y == 6) return &ld_hl_n;
                else return &ld_r_n<Op, y>;
            } else {
                return &acc_op<y>;
            }
        } else {
            if constexpr (zf == 0) return &ret_cc<Op, y>;
            else if constexpr (zf == 1) {
                if constexpr (!odd) {
                    // Pair number 3 means AF for POP and PUSH but SP in the other pair
                    // instructions, so AF has handlers of its own that go through get_f and set_f.
                    if constexpr (p == 3) return &pop_af;
                    else return &pop_pair<word(Op), &reg16<p>>;
                }
                else if constexpr (p == 0) return &ret;
                else if constexpr (p == 1) return &op_exx;
                else if constexpr (p == 2) return &jp_pair<&reg16<2>>;
                else return &ld_sp_pair<word(Op), &reg16<2>>;
            } else if constexpr (zf == 2) return &jp_cc<Op, y>;
            else if constexpr (zf == 3) {
                if constexpr (y == 0) return &jp_cc<Op, always>;
                else if constexpr (y == 1) return &prefix<0xCB>;
                else if constexpr (y == 2) return &out_n_a;
                else if constexpr (y == 3) return &in_a_n;
                else if constexpr (y == 4) return &ex_sp_pair<word(Op), &reg16<2>>;
                else if constexpr (y == 5) return &ex_de_hl;
                else if constexpr (y == 6) return &op_di;
                else return &op_ei;
            } else if constexpr (zf == 4) return &call_cc<Op, y>;
            else if constexpr (zf == 5) {
                if constexpr (!odd) {
                    if constexpr (p == 3) return &push_af;
                    else return &push_pair<word(Op), &reg16<p>>;
                } else if constexpr (p == 0) return &call_cc<Op, always>;
                else if constexpr (p == 1) return &prefix<0xDD>;
                else if constexpr (p == 2) return &prefix<0xED>;
                else return &prefix<0xFD>;
            } else if constexpr (zf == 6) return &alu_n<Op, y>;
            else return &rst<Op>;
        }
    }
    static constexpr handler value = get();
};

}  // namespace

// The opcode byte is the index, so all 256 entries must be present and in order. constinit has the
// table filled before any dynamic initialisation runs.
constinit const table main_table = make_table<pick_main>(std::make_index_sequence<256>{});

}  // namespace drav::z80_engine
