// Programming of the RF5C68 PCM chip by the sound program: its register
// writes, each after a fixed wait.
#include "sound/headless/sound_cpu.h"
#include "sound/headless/sound_program.h"

// The fixed wait (a DJNZ loop of eight turns), then PCM register `reg`
// (Z80 0xC000 | reg) = value.
void sound_1247(uint8_t reg, uint8_t value) {
    z80_block(18);
    z80_block(8);
    for (int turn = 0; turn < 7; turn++) {
        z80_cycles(5);
        z80_block(8);
    }
    z80_block(34);
    z80_write8(0xC000u | reg, value);
}
