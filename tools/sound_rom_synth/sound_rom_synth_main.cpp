// Writes the synthetic 4 MB sound ROM to the file named on the command line.
#include <cstdio>

#include "tools/sound_rom_synth/sound_rom_synth.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_rom_synth OUTPUT\n");
        return 2;
    }
    const synth_rom rom = synth_sound_rom();
    std::FILE *f = std::fopen(argv[1], "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "sound_rom_synth: cannot create %s\n", argv[1]);
        return 1;
    }
    const bool written = std::fwrite(rom.image.data(), 1, rom.image.size(), f) == rom.image.size();
    if (std::fclose(f) != 0 || !written) {
        std::fprintf(stderr, "sound_rom_synth: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
