#include "front/player/rom_search.h"

#include <cstdio>
#include <cstring>

int player_rom_folders(const char *dhm_rom, const char *base_path, const char *folders[3]) {
    int count = 0;
    if (dhm_rom) folders[count++] = dhm_rom;
    if (base_path && base_path[0]) folders[count++] = base_path;
    folders[count++] = ".";
    return count;
}

// Formats "<folder><separator><name>"; empty when it does not fit.
static void join(char *out, const char *folder, const char *name) {
    size_t length = std::strlen(folder);
    const char *separator = (length > 0 && folder[length - 1] == '/') ? "" : "/";
    int n = std::snprintf(out, PLAYER_PATH_SIZE, "%s%s%s", folder, separator, name);
    if (n < 0 || static_cast<size_t>(n) >= PLAYER_PATH_SIZE) out[0] = 0;
}

void player_rom_paths(const char *folder, char zip[PLAYER_PATH_SIZE], char rom[PLAYER_PATH_SIZE]) {
    join(zip, folder, "dhm.zip");
    join(rom, folder, "rom");
}

bool player_find_rom_set(const char *dhm_rom, const char *base_path, player_rom_loader load) {
    const char *folders[3];
    int count = player_rom_folders(dhm_rom, base_path, folders);
    char zip[PLAYER_PATH_SIZE], rom[PLAYER_PATH_SIZE];
    for (int i = 0; i < count; i++) {
        player_rom_paths(folders[i], zip, rom);
        if (zip[0] && load(zip) == nullptr) return true;
        if (rom[0] && load(rom) == nullptr) return true;
        // DHM_ROM (or --rom) may also name the set itself: a zip archive, or
        // a folder of the loose files.
        if (i == 0 && dhm_rom && dhm_rom[0] && load(dhm_rom) == nullptr) return true;
    }
    return false;
}
