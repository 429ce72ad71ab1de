#include "front/headless/tests/probe_set.h"

#include <algorithm>

#include "tools/sound_rom_synth/sound_rom_synth.h"

bool write_probe_set(const std::string &folder, romset_synth::rom_files &files, std::string &error) {
    romset_synth::rom_images images = romset_synth::pattern_images();
    const uint8_t handler[4] = {0x00, 0x01, 0x0A, 0x00};  // vector 0 -> 0x0A0100
    romset_synth::program_store(images, 0x100100, handler, 4);
    // The synthetic sound program; its first 64 KB file fills the first
    // megabyte sixteen times over, as the ROM set lays it out.
    images.sound = synth_sound_rom().image;
    for (uint32_t copy = 1; copy < 16; copy++)
        std::copy_n(images.sound.begin(), 0x10000, images.sound.begin() + copy * 0x10000);
    return romset_synth::split_files(images, files, error) && romset_synth::write_folder(folder, files, error);
}

bool write_game_set(const std::string &folder, std::string &error) {
    romset_synth::rom_files files;
    return romset_synth::split_files(romset_synth::game_images(), files, error) &&
           romset_synth::write_folder(folder, files, error);
}
