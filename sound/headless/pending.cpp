// Entry points that the translated program calls but whose own translation is
// not in yet. Every routine the program reaches is translated: the list is
// empty, and a routine added to it must be reported, not stubbed.
#include "sound/headless/sound_program.h"

const sound_target_table sound_pending = {nullptr, 0};
