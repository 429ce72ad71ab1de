/*
 * Builds a short list of folders, derives two paths from each and hands them to the loader until
 * one is accepted. The loader alone decides what is a valid set; the file checks here only choose
 * which refusals are worth reporting. Refusals gather as lines in the caller's buffer, which also
 * serves as the record for leaving out repeats.
 */
#include "front/player/rom_search.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "romset/rom_set.h"

// Stores the caller's pointers without copying the strings, so they must stay valid while folders
// is used.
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
    // snprintf returns the length it needed, so a value of PLAYER_PATH_SIZE or more means the path
    // was cut.
    if (n < 0 || static_cast<size_t>(n) >= PLAYER_PATH_SIZE) out[0] = 0;
}

void player_rom_paths(const char *folder, char zip[PLAYER_PATH_SIZE], char rom[PLAYER_PATH_SIZE]) {
    join(zip, folder, "dhm.zip");
    join(rom, folder, "rom");
}

bool player_rom_candidate(const char *path) {
    struct stat info;
    if (stat(path, &info) != 0) return false;
    if (!S_ISDIR(info.st_mode)) return true;
    char inside[PLAYER_PATH_SIZE];
    // Overwrites both inside and info, so info no longer describes path after the first call. A
    // directory bearing the wanted name does not count.
    auto holds = [&](const char *name) {
        join(inside, path, name);
        return inside[0] && stat(inside, &info) == 0 && !S_ISDIR(info.st_mode);
    };
    if (holds("dhm.zip")) return true;
    for (const game_rom_set::rom_file &file : game_rom_set::files)
        if (holds(file.name) || (file.alternative && holds(file.alternative))) return true;
    return false;
}

namespace {

// Loads path; a refusal of something that is there is added to refused.
bool try_path(const char *path, player_rom_loader load, char *refused, size_t size) {
    // Covers both a joined path that did not fit and an empty DHM_ROM.
    if (!path[0]) return false;
    const char *message = load(path);
    if (!message) return true;
    // Checked only after the load failed, so a path with nothing of a set there stays unreported.
    if (!size || !player_rom_candidate(path)) return false;
    char line[PLAYER_PATH_SIZE + 128];
    std::snprintf(line, sizeof line, "%s: %s\n", path, message);
    // The same path by another road is named once.
    for (const char *at = refused; (at = std::strstr(at, line)) != nullptr; at++)
        if (at == refused || at[-1] == '\n') return false;
    // refused is kept terminated within size, so used is below size and the subtraction cannot
    // wrap.
    const size_t used = std::strlen(refused);
    std::snprintf(refused + used, size - used, "%s", line);
    return false;
}

}  // namespace

bool player_find_rom_set(const char *dhm_rom, const char *base_path, player_rom_loader load, char *refused,
                         size_t refused_size) {
    // Must come before the first try_path, which searches and measures refused as a string.
    if (refused_size) refused[0] = 0;
    const char *folders[3];
    int count = player_rom_folders(dhm_rom, base_path, folders);
    char zip[PLAYER_PATH_SIZE], rom[PLAYER_PATH_SIZE];
    // When dhm_rom is set it is folders[0], so the test for i == 0 below tries it directly once,
    // before the other folders.
    for (int i = 0; i < count; i++) {
        player_rom_paths(folders[i], zip, rom);
        if (try_path(zip, load, refused, refused_size)) return true;
        if (try_path(rom, load, refused, refused_size)) return true;
        // DHM_ROM (or --rom) may also name the set itself: a zip archive, or
        // a folder of the loose files.
        if (i == 0 && dhm_rom && try_path(dhm_rom, load, refused, refused_size)) return true;
    }
    if (refused_size) {
        // One line each, without the last line break.
        const size_t used = std::strlen(refused);
        if (used && refused[used - 1] == '\n') refused[used - 1] = 0;
    }
    return false;
}
