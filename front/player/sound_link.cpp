// The player's sound board: the Z80 sound program, the FM chips and the PCM
// chip, mixed once per frame.
#include "front/player/sound_link.h"

#include "sound/player/moxsound.h"

bool player_sound_present() { return true; }

void player_sound_attach() { game_sound_attach(); }

int player_sound_rate() { return game_sound_rate(); }

void player_sound_end_frame(uint64_t board_clock) { game_sound_end_frame(board_clock); }

const int16_t *player_sound_frame_mix(size_t *count) { return game_sound_frame_mix(count); }
