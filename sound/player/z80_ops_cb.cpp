// The Z80's CB-prefixed instructions: rotations and shifts, BIT, RES and SET
// on a register or on the byte at HL. Only the (HL) forms have stop points
// after the second opcode fetch.
#include "sound/player/z80_engine.h"

namespace drav::z80_engine {
namespace {

constexpr uint32_t word(int op) { return 0xCB0000u | (uint32_t(op) << 8); }

// Rotate, shift, BIT, RES or SET of a register: 8 cycles, no steps.
template <int Op>
int cb_reg(z80_device &z, int st) {
    Z80_NO_STEPS;
    constexpr int group = Op >> 6, y = (Op >> 3) & 7;
    uint8_t &reg = reg8<Op & 7>(z);
    if constexpr (group == 0) reg = shift<y>(z, reg);
    else if constexpr (group == 1) z.bit(y, reg);
    else if constexpr (group == 2) reg = z80_device::res(y, reg);
    else reg = z80_device::set(y, reg);
    return k_end;
}

// Read-modify-write of the byte at HL: read, one internal cycle, write.
template <int Op>
int cb_hl(z80_device &z, int st) {
    constexpr int group = Op >> 6, y = (Op >> 3) & 7;
    Z80_BEGIN(word(Op))
    mr_lo(z, z.hl.w);
    Z80_MEM(2)
    Z80_IDLE(3)
    {
        uint8_t v = latch8(z);
        if constexpr (group == 0) v = shift<y>(z, v);
        else if constexpr (group == 2) v = z80_device::res(y, v);
        else v = z80_device::set(y, v);
        set_latch_lo(z, v);
        z.write_data(z.hl.w, v);
    }
    Z80_MEM_LAST;
    Z80_END
}

// BIT n,(HL): Y and X come from the high byte of WZ.
template <int Op>
int cb_bit_hl(z80_device &z, int st) {
    Z80_BEGIN(word(Op))
    mr_lo(z, z.hl.w);
    Z80_MEM(2)
    Z80_IDLE(3)
    z.bit_hl((Op >> 3) & 7, latch8(z));
    Z80_END
}

template <int Op>
struct pick_cb {
    static constexpr handler get() {
        if constexpr ((Op & 7) != 6) return &cb_reg<Op>;
        else if constexpr ((Op >> 6) == 1) return &cb_bit_hl<Op>;
        else return &cb_hl<Op>;
    }
    static constexpr handler value = get();
};

}  // namespace

constinit const table cb_table = make_table<pick_cb>(std::make_index_sequence<256>{});

}  // namespace drav::z80_engine
