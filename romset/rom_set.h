// The ROM set loader: reads the user's ROM set (a zip archive, or a folder
// holding "dhm.zip", loose ROM files or both), checks every file by size and
// CRC-32 against the ROM-set table, and assembles the board's ROM regions.
#pragma once

#include <cstddef>
#include <cstdint>

// ROM regions, filled only by a successful game_rom_set_load and then read
// for the whole run.
extern uint8_t game_program[0x200000];   // guest 0x000000-0x1FFFFF
extern uint8_t game_tiles[0x400000];     // tile graphics
extern uint8_t game_sprites[0x1000000];  // sprite graphics
extern uint8_t game_sound[0x400000];     // the sound CPU's ROM
extern uint16_t game_eeprom[64];         // default EEPROM words, host byte order
extern int32_t game_eeprom_valid;        // 1 when game_eeprom came from the set

// Loads the ROM set at path (a zip archive or a folder). Returns nullptr on
// success, otherwise one message (valid until the next call).
const char *game_rom_set_load(const char *path);

namespace game_rom_set {

// One row of the ROM-set table. Zip entries are matched by crc and size,
// loose files by name (then alternative, when there is one), size and crc.
struct rom_file {
    const char *name;
    const char *alternative;  // nullptr: none
    uint32_t crc;
    uint32_t size;
};

// The table, in its fixed order; compiled from the ROM-set description.
inline constexpr rom_file files[] = {
#include "romset/rom_set_table.inc"
};
inline constexpr size_t file_count = sizeof files / sizeof files[0];

// The default EEPROM image is the only optional row, and the last.
inline constexpr size_t eeprom_row = 18;

// What the last game_rom_set_load cost: the bytes it read from files, and the
// sizes of the zip entries it copied or inflated (tried, good or not).
struct load_cost {
    uint64_t read;
    uint64_t extracted;
};
extern load_cost last_load_cost;

}  // namespace game_rom_set
