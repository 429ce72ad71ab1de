// The palette animation start's loop, which the game has at three addresses:
// one 12-byte palette_animation_block from 0x20BC04 per record (r0 records,
// a count of 0 makes one), each at its first frame, r11 walking the records.
// Twelve instructions from pc, the last a RET. Changes r0, r10 and r11.
#pragma once

#include <cstdint>

#include "game/scenes/scenes.h"
#include "runtime/kit.h"

namespace scenes {

inline void animation_blocks(uint32_t pc) {
    V60_I(pc, "MOV.W #0x20BC04, r10", cpu.r[10] = ANIMATION_BLOCKS);
    for (;;) {
        V60_I(pc + 1, "MOV.B 8[r11], [r10]", v60_move8(cpu.r[10] + BLOCK_TIMER, cpu.r[11] + RECORD_FIRST_FRAME));
        V60_I(pc + 2, "MOV.B 3[r11], 1[r10]", v60_move8(cpu.r[10] + BLOCK_FRAMES, cpu.r[11] + RECORD_FRAMES));
        V60_I(pc + 3, "MOV.H #1, 2[r10]", mox_write16(cpu.r[10] + BLOCK_NEXT, 1));
        V60_I(pc + 4, "MOVEA.W 10[r11], 4[r10]", mox_write32(cpu.r[10] + BLOCK_COLOURS, cpu.r[11] + RECORD_FIRST_COLOURS));
        V60_I(pc + 5, "MOV.H [r11], 8[r10]", v60_move16(cpu.r[10] + BLOCK_DESTINATION, cpu.r[11] + RECORD_DESTINATION));
        V60_I(pc + 6, "MOVZ.BH 2[r11], 10[r10]",
              mox_write16(cpu.r[10] + BLOCK_REPEAT, mox_read8(cpu.r[11] + RECORD_REPEAT)));
        V60_I(pc + 7, "ADD.W #12, r10", v60_add32_r(cpu.r[10], ANIMATION_BLOCK_SIZE));
        V60_I(pc + 8, "MOV.W 4[r11], r11", cpu.r[11] = mox_read32(cpu.r[11] + RECORD_NEXT));
        V60_I(pc + 9, "SUB.W #8, r11", v60_sub32_r(cpu.r[11], RECORD_FIRST_FRAME));
        V60_I(pc + 10, "SUB.W #1, r0", v60_sub32_r(cpu.r[0], 1));
        V60_I(pc + 11, "BGT pc + 1", {});
        if (!v60_gt()) break;
    }
    V60_RET(pc + 12);
}

}  // namespace scenes
