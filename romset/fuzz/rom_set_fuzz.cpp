// Fuzz target of the ROM set loader: the input is the archive given as the
// set's path.
#include <cstdint>

#include "romset/rom_set.h"
#include "tools/fuzz_driver/memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    game_rom_set_load(fuzz_driver::memory_file(data, size));
    return 0;
}
