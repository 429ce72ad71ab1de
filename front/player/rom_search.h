// Where dhm_player looks for the ROM set.
#pragma once

#include <cstddef>

inline constexpr size_t PLAYER_PATH_SIZE = 1024;

// The folders searched, in order: the value of DHM_ROM when set (even when
// empty), the executable's folder when known and not empty, then ".".
// Returns how many were stored (1 to 3).
int player_rom_folders(const char *dhm_rom, const char *base_path, const char *folders[3]);

// The two paths tried in a folder, "<folder>/dhm.zip" then "<folder>/rom",
// with no extra slash after a folder that ends in one. A path that does not
// fit is left empty (it would name some other file).
void player_rom_paths(const char *folder, char zip[PLAYER_PATH_SIZE], char rom[PLAYER_PATH_SIZE]);

// Loader interface: returns nullptr on success, else a message.
using player_rom_loader = const char *(*)(const char *path);

// Whether a path holds something of a ROM set, so that its refusal is worth
// telling: a file (an archive), or a folder holding "dhm.zip" or a file
// named in the ROM-set table.
bool player_rom_candidate(const char *path);

// Tries both paths of every folder in order until one loads; false when
// none does. After the two paths of DHM_ROM's folder, a non-empty DHM_ROM is
// tried as it stands, so it may name a zip archive or a folder of loose
// files too. Each refused path that holds something of a set adds the line
// "<path>: <loader's message>" to refused (once, cut to its size; empty when
// there is none).
bool player_find_rom_set(const char *dhm_rom, const char *base_path, player_rom_loader load, char *refused,
                         size_t refused_size);
