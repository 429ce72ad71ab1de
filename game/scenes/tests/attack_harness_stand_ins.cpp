// The scenes build of tundra_headless: stand-ins of the screen-wide
// attack's four sequences, still pending. Each notes "[scenes] sequence
// ADDRESS at frame GUEST BOARD" with the object it was given (r20) and the
// fighter (r19) and returns to the attack's start. None is a translation.
#include <cstdio>

#include "runtime/kit.h"

namespace {

void sequence(uint32_t address) {
    std::fprintf(stderr, "[scenes] sequence %X at frame %llu %llu r20 %X r19 %X\n", address,
                 (unsigned long long)cpu.frames, (unsigned long long)mox_board.frame, cpu.r[20], cpu.r[19]);
    V60_RET(address);
}

}  // namespace

V60_STAND_IN(sub_11CDF7) { sequence(0x11CDF7); }  // the sweep, character 0
V60_STAND_IN(sub_11D177) { sequence(0x11D177); }  // the strikes, character 1
V60_STAND_IN(sub_11D4DA) { sequence(0x11D4DA); }  // the sinking figures, character 2
V60_STAND_IN(sub_11DB6E) { sequence(0x11DB6E); }  // the pillars, character 3
