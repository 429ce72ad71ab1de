// The EEPROM file "dhm.eeprom": the board's 64 EEPROM words as 128 bytes,
// word 0 first, each in host byte order, no header.
//
// The file is never lost: a save writes a temporary file beside it and
// renames it over the old one, and a file that was there at start but could
// not be loaded is first kept aside under a name of its own. What goes wrong
// is said on the log, one line each time something new goes wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

inline constexpr size_t PLAYER_EEPROM_BYTES = 128;

// "<preference folder>dhm.eeprom" (just "dhm.eeprom" when pref is null).
// Returns false and leaves the path empty when it does not fit.
bool player_eeprom_path(const char *pref, char *path, size_t size);

// What the load found at the path.
enum class player_eeprom_found {
    loaded,      // a file of 128 bytes, read whole
    missing,     // nothing there
    unloadable,  // a file of another size, or one that cannot be read
    not_a_file,  // a folder or other special file; left alone, never opened
};

struct player_eeprom_file {
    const char *path;  // the EEPROM file
    FILE *log;         // where the lines go; nullptr: nowhere
    bool keep_aside;   // an unloadable file is there: keep it before replacing it
    char unloadable[64];  // why it could not be loaded
    int said[8];          // causes of failed saves already said
    int said_count;
};

// Replaces the words with the file's contents when the file is exactly 128
// bytes and reads whole; any other file, or none, leaves them as they were.
// Only a regular file is opened.
player_eeprom_found player_eeprom_load(player_eeprom_file *f, uint16_t words[64]);

// Writes the file whole or not at all: the bytes go to "<path>.tmp" in the
// same folder, which replaces the file only once written, flushed and
// closed. An unloadable file found by the load is first moved to the first
// free name of "<path>.bad", "<path>.bad.1" ... (none is ever replaced), and
// that is said on the log. Returns 0 on success, else the cause of the
// failure (an errno value), the old file untouched.
int player_eeprom_write(player_eeprom_file *f, const uint16_t words[64]);

// Saves the words when *dirty is set; clears it only when the save worked,
// so a failed save is tried again later. A failure is said on the log the
// first time its cause is met.
void player_eeprom_save(player_eeprom_file *f, const uint16_t words[64], uint8_t *dirty);
