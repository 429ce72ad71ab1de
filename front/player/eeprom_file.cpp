#include "front/player/eeprom_file.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

bool player_eeprom_path(const char *pref, char *path, size_t size) {
    int n = std::snprintf(path, size, "%sdhm.eeprom", pref ? pref : "");
    if (n < 0 || static_cast<size_t>(n) >= size) {
        if (size) path[0] = 0;
        return false;
    }
    return true;
}

bool player_eeprom_load(const char *path, uint16_t words[64]) {
    if (!path[0]) return false;
    FILE *file = std::fopen(path, "rb");
    if (!file) return false;
    // The size is known before anything is read: only a 128-byte file counts.
    bool loaded = false;
    if (std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) == static_cast<long>(PLAYER_EEPROM_BYTES) &&
        std::fseek(file, 0, SEEK_SET) == 0) {
        uint8_t bytes[PLAYER_EEPROM_BYTES];
        if (std::fread(bytes, 1, sizeof bytes, file) == sizeof bytes) {
            std::memcpy(words, bytes, sizeof bytes);
            loaded = true;
        }
    }
    std::fclose(file);
    return loaded;
}

bool player_eeprom_write(const char *path, const uint16_t words[64]) {
    if (!path[0]) return false;
    char temporary[1100];
    int n = std::snprintf(temporary, sizeof temporary, "%s.tmp", path);
    if (n < 0 || static_cast<size_t>(n) >= sizeof temporary) return false;
    FILE *file = std::fopen(temporary, "wb");
    if (!file) return false;
    bool ok = std::fwrite(words, 1, PLAYER_EEPROM_BYTES, file) == PLAYER_EEPROM_BYTES;
    ok = ok && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    ok = (std::fclose(file) == 0) && ok;
    ok = ok && std::rename(temporary, path) == 0;
    if (!ok) std::remove(temporary);
    return ok;
}

void player_eeprom_save(const char *path, const uint16_t words[64], uint8_t *dirty) {
    if (*dirty && player_eeprom_write(path, words)) *dirty = 0;
}
