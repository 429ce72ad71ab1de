// The synthetic ROM set that the probe build of tundra_headless runs on: the
// pattern files, the probe's vector table and the synthetic sound program.
#pragma once

#include <string>

#include "tools/romset_synth/romset_synth.h"

// Writes the set's files into an existing folder; false with a message.
bool write_probe_set(const std::string &folder, romset_synth::rom_files &files, std::string &error);

// The same for the synthetic game set that the kernel's harness builds run on.
bool write_game_set(const std::string &folder, std::string &error);
