// Entry points that the translated program calls but whose own translation is
// not in yet. Reaching one is reported like a jump without a translated
// target, and the caller goes on with the page it passed.
#include "sound/headless/sound_cpu.h"
#include "sound/headless/sound_program.h"

namespace {
constexpr uint16_t PENDING[] = {0x0200, 0x0FE1};
}

const sound_target_table sound_pending = {PENDING, sizeof PENDING / sizeof PENDING[0]};

uint16_t sound_0200(uint16_t hl) {
    sound_invalid_jump(0x0200);
    return hl;
}

void sound_0FE1(uint16_t hl, uint16_t de) { sound_invalid_jump(0x0FE1); }
