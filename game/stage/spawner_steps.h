// Instruction sequences that the spawners and the table-driven decorations
// share: the offset of a 1-based table entry and a fixed sprite's id and
// frame entry.
#pragma once

#include <cstdint>

#include "game/globals.h"
#include "runtime/kit.h"

namespace stage {

// r10 = size x (the count in reg - 1), the offset of entry `count` of a table
// of size-byte entries: three instructions from pc.
inline void entry_offset(uint32_t pc, unsigned reg, uint32_t size) {
    V60_I(pc, "MOV.W reg, r10", cpu.r[10] = cpu.r[reg]);
    V60_I(pc + 1, "SUB.W #1, r10", v60_sub32_r(cpu.r[10], 1));
    V60_I(pc + 2, "MUL.W #size, r10", v60_mul32_r(cpu.r[10], size));
}

// The sprite id in r0 stored in the object at register obj, with its frame
// entry 0x15EBAC + 16 x id (left in r0): four instructions from pc.
inline void fixed_sprite(uint32_t pc, unsigned obj) {
    V60_I(pc, "MOV.H r0, 16[obj]", mox_write16(cpu.r[obj] + game::OBJ_SPRITE_ID, uint16_t(cpu.r[0])));
    V60_I(pc + 1, "SHL.W #4, r0", v60_shl32_r(cpu.r[0], 4));
    V60_I(pc + 2, "ADD.W #0x15EBAC, r0", v60_add32_r(cpu.r[0], game::SPRITE_FRAME_TABLE));
    V60_I(pc + 3, "MOV.W r0, 6[obj]", mox_write32(cpu.r[obj] + game::OBJ_FRAME_ENTRY, cpu.r[0]));
}

}  // namespace stage
