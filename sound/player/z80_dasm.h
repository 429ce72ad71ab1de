// The Z80 disassembler that z80_device::create_disassembler hands out.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>

#include "sound/player/sound_reference.h"

namespace drav {

// The mnemonic names, in lower case; the last twenty are used by no table.
extern const char *const s_mnemonic[89];

class z80_disassembler : public util::disasm_interface {
public:
    // One opcode: a mnemonic index and an operand template ("" for none).
    struct dasm_entry {
        uint8_t mnemonic;
        char args[12];
    };
    using dasm_table = std::array<dasm_entry, 256>;

    uint32_t opcode_alignment() const override { return 1; }
    // Writes one instruction; returns its length | flags | SUPPORTED.
    uint32_t disassemble(std::ostream &out, uint32_t pc, const data_buffer &opcodes,
                         const data_buffer &params) override;
    // The ED-table entry of an opcode; a variant may replace the ED set.
    virtual const dasm_entry &get_mnemonic_ed(uint8_t opcode) const;

    // Step flags by mnemonic.
    static const uint32_t s_flags[89];

    static const dasm_table mnemonic_main, mnemonic_cb, mnemonic_ed, mnemonic_xx, mnemonic_xx_cb;
};

}  // namespace drav
