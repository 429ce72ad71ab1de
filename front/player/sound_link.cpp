// No sound board is built into the player yet: the sound frame is empty
// and the output stream silent.
#include "front/player/sound_link.h"

bool player_sound_present() { return false; }

void player_sound_attach() {}

int player_sound_rate() { return 55930; }

void player_sound_end_frame(uint64_t) {}

const int16_t *player_sound_frame_mix(size_t *count) {
    *count = 0;
    return nullptr;
}
