// The EEPROM file "dhm.eeprom": the board's 64 EEPROM words as 128 bytes,
// word 0 first, each in host byte order, no header.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t PLAYER_EEPROM_BYTES = 128;

// "<preference folder>dhm.eeprom" (just "dhm.eeprom" when pref is null).
// Returns false and leaves the path empty when it does not fit.
bool player_eeprom_path(const char *pref, char *path, size_t size);

// Replaces the words with the file's contents when the file is exactly 128
// bytes and reads whole; any other file, or none, leaves them as they were.
// Returns true when the words were replaced.
bool player_eeprom_load(const char *path, uint16_t words[64]);

// Writes the file whole or not at all: the bytes go to "<path>.tmp" in the
// same folder, which replaces the file only once written, flushed and
// closed. Returns true on success; on failure the old file is untouched.
bool player_eeprom_write(const char *path, const uint16_t words[64]);

// Saves the words when *dirty is set; clears it only when the save worked,
// so a failed save is tried again later.
void player_eeprom_save(const char *path, const uint16_t words[64], uint8_t *dirty);
