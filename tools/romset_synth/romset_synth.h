// Synthetic ROM sets for tests and benchmarks: region images that a test
// lays out (every file filled with its own pattern to begin with), split into
// the files of the ROM-set table, each file's CRC-32 forced to the table's
// value by four chosen bytes, written as a folder of loose files or a zip.
//
// Typical use:
//   rom_images images = pattern_images();
//   program_store(images, 0x0FFFF0, reset_code, sizeof reset_code);
//   rom_files files;
//   if (!split_files(images, files, error) || !write_folder(dir, files, error)) ...
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "romset/rom_set.h"

namespace romset_synth {

inline constexpr size_t file_count = game_rom_set::file_count;

// A ROM set as the loader assembles it.
struct rom_images {
    std::vector<uint8_t> program;  // 2 MB guest program image
    std::vector<uint8_t> tiles;    // 4 MB
    std::vector<uint8_t> sprites;  // 16 MB
    std::vector<uint8_t> sound;    // 4 MB
    std::vector<uint8_t> eeprom;   // the 128-byte file (big-endian words); empty: the set has none
    // Per table row, the offset in the file of the four bytes that force its
    // CRC-32: a place the image does not use. Move it when an image needs it.
    std::array<uint32_t, file_count> crc_place;
};

// One file of the set, in table order.
struct rom_file_image {
    size_t row;  // index in game_rom_set::files
    std::vector<uint8_t> data;
};
using rom_files = std::vector<rom_file_image>;

// Byte k of row's file in the pattern fill: each 256-byte block begins with
// a stamp (row + 1, then bits 8-23 of k, then 0x5A ^ row) and continues with
// a run that depends on the row, so swapped files, lanes, interleaves and
// misplaced copies all show.
uint8_t pattern_byte(size_t row, uint32_t k);

// Every region filled from the pattern files (EEPROM file included), with the
// CRC places in the middle of each file.
rom_images pattern_images();

// Writes bytes into the program image at a guest address (0x000000-0x1FFFFF)
// and into every copy of them that the ROM layout repeats.
void program_store(rom_images &images, uint32_t address, const void *data, size_t size);

// Puts a 4 MB sound ROM image in place the way the set lays it out: its
// first 64 KB file fills the first megabyte sixteen times over, so only the
// image's first 64 KB and its last three megabytes count.
void sound_store(rom_images &images, const std::vector<uint8_t> &sound);

// The game's own data in the program image: the interrupt vector table, the
// boot data and the ROM tables that the translated program reads, each with
// contents of its own (tools/romset_synth/game_data.cpp lists them; later
// translated routines add their tables there).
void store_game_data(rom_images &images);

// Where store_game_data lays the object engine's tables and the scripts of
// the object engine's harness (game/objects/tests/harness).
inline constexpr uint32_t OBJECT_SINE_TABLE = 0x131C46;
inline constexpr uint32_t OBJECT_SINE_LAST = 256;              // entries 0-256
inline constexpr uint32_t OBJECT_RANDOM_TABLE = 0x155800;
inline constexpr uint32_t OBJECT_SPRITE_FRAME_TABLE = 0x15EBAC;
inline constexpr uint32_t OBJECT_SPRITE_FRAMES = 64;           // entries laid out: sprite ids 0-63
// The harness's scripts lie in a part of the program ROM no table uses (the
// upper half megabyte repeats 0x100000-0x17FFFF, so 0x1F8000 would have
// overwritten demo_inputs at 0x178000).
inline constexpr uint32_t OBJECT_HARNESS_ANIM = 0x17F000;      // anim_script with both part tables
inline constexpr uint32_t OBJECT_HARNESS_SIMPLE_ANIM = 0x17F100;

// The contact engine's data: enemy_attack_table (entries -1 to 9) with its
// scripts (0x40 apart, each an 8-byte attack_header in front of the script),
// the spark scripts (0x20 apart, palette id in front).
inline constexpr uint32_t OBJECT_ENEMY_ATTACK_TABLE = 0x074B42;
inline constexpr uint32_t OBJECT_ATTACKS = 11;
inline constexpr uint32_t OBJECT_ATTACK_SCRIPTS = 0x17C000;  // the header of entry -1's script
inline constexpr uint32_t OBJECT_SPARK_SCRIPTS = 0x17C400;
inline constexpr uint32_t OBJECT_SPARK_KINDS = 6;
// The contact harness's scripts (game/objects/tests/contact_harness).
inline constexpr uint32_t OBJECT_CONTACT_HARNESS_BODY = 0x17C800;
inline constexpr uint32_t OBJECT_CONTACT_HARNESS_FIGHTER = 0x17C848;  // attack_header in front
inline constexpr uint32_t OBJECT_CONTACT_HARNESS_ENEMY = 0x17C888;
// The paired objects' anim_scripts by mode 0-4 (an attack_header in front
// of each, 0x40 apart), which paired_mode_table names.
inline constexpr uint32_t OBJECT_PAIRED_SCRIPTS = 0x17A400;
// Where store_game_data lays the object engine's stage placement data: a
// stage_bounds record with its three tables, the four palette ids of the
// selection objects, and the stage harness's walking anim_script.
inline constexpr uint32_t STAGE_BOUNDS_RECORD = 0x17D000;
inline constexpr uint32_t STAGE_BOUNDS_CAMERA_Y_MIN = 0x17D010;
inline constexpr uint32_t STAGE_BOUNDS_CAMERA_Y_MAX = 0x17D040;
inline constexpr uint32_t STAGE_BOUNDS_PLACEMENT_DEPTH = 0x17D070;
inline constexpr uint16_t STAGE_SCENE_PALETTE_IDS[4] = {0x0123, 0x0145, 0x0167, 0x0189};
inline constexpr uint32_t STAGE_WALKER_ANIM = 0x17D100;
// Where store_game_data lays the game flow's data that only the synthetic
// set defines: the status objects' message lists and animation scripts, and
// the initialisers that game_over_objects points at (no ROM code: only test
// programs give them code).
inline constexpr uint32_t FLOW_MESSAGE_LISTS = 0x17E000;      // 10 lists of 8 bytes
inline constexpr uint32_t FLOW_ANIM_SCRIPTS = 0x17E100;       // 0x100 bytes per animation
inline constexpr uint32_t FLOW_ANIMATIONS = 12;
inline constexpr uint32_t FLOW_GAME_OVER_INITIALISERS[3] = {0x0C1000, 0x0C1040, 0x0C1080};

// The stage objects' scenery sets and decoration groups: the initialisers
// that the long tables 0x06A4BC (stage 11), 0x06ACE8 (stage 32) and
// 0x070CE0 (the six-piece group) name, in their tables' order; the
// initialisers that stage 9's routine table 0x06AA5C names, which only the
// synthetic set defines (no ROM code: only test programs give them code);
// where the scripts of the lit props and of the row of eight lie; and the
// first of their sprites' shapes (scene sprite shapes, 60 from there).
inline constexpr uint32_t STAGE11_PIECE_INITIALISERS[6] = {0x06A398, 0x06A3A1, 0x06A3D0, 0x06A3D9, 0x06A407, 0x06A435};
inline constexpr uint32_t STAGE32_PIECE_INITIALISERS[5] = {0x06ABFA, 0x06AC22, 0x06AC49, 0x06AC70, 0x06AC97};
inline constexpr uint32_t GROUP_PIECE_INITIALISERS[6] = {0x070982, 0x0709AB, 0x0709D4, 0x0709FD, 0x070BA6, 0x070BB8};
inline constexpr uint32_t STAGE9_TEST_INITIALISERS[7] = {0x0CA500, 0x0CA510, 0x0CA520, 0x0CA530,
                                                         0x0CA540, 0x0CA550, 0x0CA560};
inline constexpr uint32_t STAGE_SCENERY_SCRIPTS = 0x0CA400;  // 3 + 8 scripts, 0x10 apart
inline constexpr uint32_t STAGE_SCENERY_SHAPE = 520;

// Where store_game_data lays the props of the first attract scene:
// drift_prop_values (base x, base depth, height, x, depth and height speeds,
// an unused halfword, the depth offsets of drifting props 1-8, the x offset of
// props 6-8), piece_fall_speed, and the sprite-ROM shapes of the props'
// sprites 1848, 1849 and 1861-1879, 0x800 data words apart from
// FIRST_SCENE_SHAPES (bank 0).
inline constexpr uint16_t FIRST_SCENE_DRIFT_VALUES[16] = {4060, 3072, 4000, 0xFFA0, 8192, 48, 0x7E7E, 96,
                                                           224, 352, 480, 608, 736, 864, 992, 80};
inline constexpr uint16_t FIRST_SCENE_PIECE_FALL_SPEED = 0x0180;
inline constexpr uint32_t FIRST_SCENE_SHAPES = 0xE0000;

// The character selection's data: the portrait sprites of characters 0-3
// (from SELECTION_PORTRAIT_SPRITE, with shapes of their own), the digit
// cell codes (tens digit d is SELECTION_TENS_CODE + d, units likewise), the
// label cells and the names.
inline constexpr uint32_t SELECTION_PORTRAIT_SPRITE = 1920;
inline constexpr uint32_t SELECTION_PORTRAIT_SHAPE = 40;
inline constexpr uint8_t SELECTION_TENS_CODE = 0xA0, SELECTION_UNITS_CODE = 0xB0;
inline constexpr uint32_t SELECTION_LABEL_CELLS[4] = {0x1C611C60, 0x1C631C62, 0x1C651C64, 0x1C671C66};
inline constexpr const char *SELECTION_NAMES[4] = {"ROWAN", "IVA", "THANE", "MIRA"};

// Where store_game_data lays the companion's scripts (one per variant,
// 0x20 apart, the attack frame's index in the byte in front of each): the
// state-0 and state-2 scripts below the state-4 scripts' table, whose
// address bounds the palette step, the state-4 and re-state scripts above
// it, the landing effect's simple_anim_script; and the thrown-object start
// routines that 0x092EB0 names (no ROM code: only test programs give them
// code).
inline constexpr uint32_t COMPANION_STATE0_SCRIPTS_AT = 0x071A00;
inline constexpr uint32_t COMPANION_STATE2_SCRIPTS_AT = 0x071B00;
inline constexpr uint32_t COMPANION_STATE4_SCRIPTS_AT = 0x072100;
inline constexpr uint32_t COMPANION_RESTATE2_SCRIPTS_AT = 0x072200;
inline constexpr uint32_t COMPANION_RESTATE3_SCRIPTS_AT = 0x072300;
inline constexpr uint32_t COMPANION_SCRIPT_SPACING = 0x20;
inline constexpr uint32_t COMPANION_LANDING_SCRIPT = 0x09B740;
inline constexpr uint32_t COMPANION_THROWN_STARTS = 0x0C4000;   // 16 routines, 0x10 apart
// Where store_game_data lays the scene framework's synthetic data: the timed
// sprite lists that stage_spawn_lists names (four, 0x30 apart).
inline constexpr uint32_t FRAMEWORK_TIMED_SPRITE_LISTS = 0x17D200;
// The bounds tables that stage_bounds_records names: a rising and a falling
// table 0 at each address, the other kind of table 1 0x20 after it.
inline constexpr uint32_t FRAMEWORK_RISING_BOUNDS = 0x17D300;
inline constexpr uint32_t FRAMEWORK_FALLING_BOUNDS = 0x17D340;
// Where store_game_data lays the player indicators' four scripts, 0x20
// apart.
inline constexpr uint32_t STAGE_SETUP_INDICATOR_SCRIPTS = 0x17D400;
// Where store_game_data lays the map streams of stages 8, 10 and 15 (stage
// 15's in the gap behind the span shapes, the others' behind the paired
// objects' scripts), each with its count of columns, and stage 8's spawn
// list.
inline constexpr uint32_t SCRIPTS_B_STAGE8_MAP = 0x17A600;
inline constexpr uint32_t SCRIPTS_B_STAGE10_MAP = 0x17AD80;
inline constexpr uint32_t SCRIPTS_B_STAGE15_MAP = 0x179B00;
inline constexpr uint32_t SCRIPTS_B_STAGE8_COLUMNS = 384, SCRIPTS_B_STAGE10_COLUMNS = 416,
                          SCRIPTS_B_STAGE15_COLUMNS = 296;
inline constexpr uint32_t SCRIPTS_B_STAGE8_SPAWNS = 0x17A180;  // three spawn_entry rows
// The carrier's spawn types (spawn_type_table entries naming its three
// entries, the lists of 11, 10 and 13 parts) and stage 4's spawn list of
// its own: the three carriers once the camera is at 0x0F00, then a row never
// reached.
inline constexpr uint32_t CARRIER_SPAWN_TYPE_11 = 0x20, CARRIER_SPAWN_TYPE_10 = 0x21, CARRIER_SPAWN_TYPE_13 = 0x22;
inline constexpr uint32_t CARRIER_STAGE = 4;
inline constexpr uint32_t CARRIER_STAGE_SPAWNS = 0x09F650;
// Where store_game_data lays the enemies harness's spawn list: three
// spawn_entry rows (a walk-in of row 2 waiting 30 frames, an approach of
// row 0 waiting for its turn, a row never reached).
inline constexpr uint32_t ENEMY_HARNESS_SPAWN_LIST = 0x17D600;
// Where store_game_data lays the enemies harness's wave (the wave build of
// tundra_headless): its spawn list of three enemies of row ENEMY_WAVE_ROW
// (ENEMY_WAVE_ENEMIES: a walk-in from the right, an approach from the left
// and a walk-in from the left, each counting its wait down), then a row never
// reached; its section_entry (the camera stops at ENEMY_WAVE_LIMIT_X, where
// section state 1 ends the section once no enemy is left, stepping on to
// ENEMY_WAVE_NEXT_STEP, a step of scene 3, without a fade); its
// stage_bounds record, whose three tables are one flat table at
// ENEMY_WAVE_CAMERA_Y.
inline constexpr uint32_t ENEMY_WAVE_SPAWN_LIST = 0x17D620;
inline constexpr uint32_t ENEMY_WAVE_SECTION = 0x17D650;
inline constexpr uint32_t ENEMY_WAVE_BOUNDS = 0x17D654;
inline constexpr uint32_t ENEMY_WAVE_ROW = 5;  // vitality 12: two of fighter B's first swings
struct enemy_wave_row {
    uint16_t x, wait, depth;
};
inline constexpr enemy_wave_row ENEMY_WAVE_ENEMIES[3] = {{0x1180, 20, 0x10E9}, {0x0F80, 60, 0x10F8}, {0x0F90, 560, 0x10F1}};
inline constexpr uint16_t ENEMY_WAVE_LIMIT_X = 0x1200, ENEMY_WAVE_CAMERA_Y = 0x1000;
inline constexpr uint8_t ENEMY_WAVE_SECTION_STATE = 1, ENEMY_WAVE_NEXT_STEP = 12;
// enemy_spawn_param_table's 8 rows {palette id, vitality, variant}, each of
// its own; row 1 is the special kind's palette 41 with vitality 5.
inline constexpr uint16_t ENEMY_ROW_PALETTES[8] = {60, 41, 62, 63, 64, 65, 66, 67};
inline constexpr uint8_t ENEMY_ROW_VITALITIES[8] = {40, 5, 40, 24, 32, 12, 48, 16};
inline constexpr uint8_t ENEMY_ROW_VARIANTS[8] = {0, 1, 3, 19, 2, 5, 7, 11};
// The routine that the screen-wide attack reaction table (0x075F36) names:
// an address without code in the product, a probe in the enemies' tests.
inline constexpr uint32_t ENEMY_CATCH_ROUTINE = 0x0C6000;
// Where store_game_data lays the enemies' walk-speed row lists that
// walk_speed_table (0x074B6A) names for the variants of ENEMY_SPEED_VARIANTS,
// 0x40 apart: 16 rows {x speed, depth speed}, each of its own. The x speed
// is negative in rows with bit 2 and without bit 1, the depth speed in rows
// with bit 4 and without bit 8.
inline constexpr uint32_t ENEMY_WALK_SPEED_LISTS = 0x17DC00;
inline constexpr uint8_t ENEMY_SPEED_VARIANTS[4] = {0, 1, 3, 19};
constexpr int16_t enemy_walk_speed_x(unsigned list, unsigned row) {
    return int16_t(((row & 3) == 2 ? -1 : 1) * int(0x100 + 0x20 * list + row));
}
constexpr int16_t enemy_walk_speed_depth(unsigned list, unsigned row) {
    return int16_t(((row & 12) == 4 ? -1 : 1) * int(0x80 + 0x10 * list + row));
}
// The approach's data (store_enemy_approach_data): each of the four walk
// scripts names its own-walk script (hit_flags bit 1) in the long 6 bytes
// before it, those at ENEMY_OWN_WALK_SCRIPTS + 0x40 k (walk script k,
// 0x074F26, 0x074F62, 0x074F9E, 0x074FDA). enemy_keep_distance_table
// (0x074B5A) lies on enemy_attack_table's entries 6-9, whose scripts sit at
// ENEMY_KEEP_ATTACK_SCRIPTS so that their longs read as these distances.
inline constexpr uint32_t ENEMY_WALK_SCRIPTS[4] = {0x074F26, 0x074F62, 0x074F9E, 0x074FDA};
inline constexpr uint32_t ENEMY_OWN_WALK_SCRIPTS = 0x17EE08;
inline constexpr uint32_t ENEMY_KEEP_ATTACK_SCRIPTS[4] = {0x010078, 0x020050, 0x0300A0, 0x040064};
inline constexpr uint16_t ENEMY_KEEP_DISTANCES[8] = {120, 1, 80, 2, 160, 3, 100, 4};
inline constexpr uint32_t ENEMY_WALK_FRAMES = 8;
// The attack starts' and attack states' data (store_enemy_attack_data): the
// four attack tables of 16 longs (states 10, 12, 16, 17), rows 0-3 and 15
// each of its own script (four frames, attack frame 2, hit types 1, 5, 3,
// 1 and 10), the other rows row 0's; state 14's script; the jump attack,
// nine frames (frame 8 the landing, the last); the two throws, eight frames.
inline constexpr uint32_t ENEMY_ATTACK_ANIMS[4] = {0x075274, 0x075488, 0x07567A, 0x0758E8};
inline constexpr uint32_t ENEMY_ANIM_ATTACK_14 = 0x0755BA;
inline constexpr uint32_t ENEMY_ANIM_AIR_ATTACK = 0x0751F0;
// The jumps' frame durations: frames 2 and 5 longer than a game frame,
// frame 7 long enough for a landing, frame 8 the landing.
inline constexpr uint8_t ENEMY_JUMP_DURATIONS[9] = {3, 2, 3, 10, 10, 8, 4, 40, 3};
inline constexpr uint32_t ENEMY_ANIM_THROW_1 = 0x075624, ENEMY_ANIM_THROW_2 = 0x0755E6;
// Where store_game_data lays the non-stage scenes' synthetic data: scene
// 11's music codes and its timed lists (a variant 0x50 apart, the long of
// the demo's list in front), scene 9's mover script of every command (and
// one of a single move 0x80 behind it) and its entries {due, command, end,
// x or centre depth, depth, height or speed}.
inline constexpr uint8_t SCENE11_MUSIC_CODES[7] = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7};
inline constexpr uint32_t SCENE11_TIMED_LISTS = 0x17D800;
inline constexpr uint32_t SCENE9_MOVER_SCRIPT = 0x17D700;
struct mover_entry {
    uint16_t due, command, end, a, b, c;
};
inline constexpr mover_entry MOVER_SCRIPT_ENTRIES[8] = {
    {0, 1, 60, 0x1100, 0x10C0, 0x0FC0},      // straight, D 60
    {70, 2, 110, 0x1140, 0x10E0, 0xFE00},    // hop, D 40, rise -512
    {120, 3, 375, 0x1090, 0, 0},             // circle round depth 0x1090, D 255
    {380, 4, 420, 0x10C0, 0x1100, 300},      // swing, D 40
    {425, 5, 445, 0x10B0, 0x1100, 0x0FE0},   // one frame
    {446, 1, 447, 0x1100, 0x10F0, 0x0FF0},   // D 1: snapped at once
    {450, 1, 750, 0x1000, 0x1080, 0x1000},   // D 300: ends at run 44
    {0xFFFF, 1, 0, 0, 0, 0}};                // never due

// pattern_images() with the game's data stored: the synthetic set the
// translated program boots from.
rom_images game_images();

// game_images() written as a folder of loose files into an existing folder.
bool write_game_folder(const std::string &folder, std::string &error);

// Where store_game_data lays the stage objects' data that only the
// synthetic set defines: the initialisers that stage 8's routine tables
// 0x068C48 (the first three) and 0x068C66 name (no ROM code: only test
// programs give them code), and the scripts of the bouncing pieces (0x20
// apart) and of the effect-timed decorations (from +0x80, 0x20 apart).
inline constexpr uint32_t STAGE_GROUP_INITIALISERS[12] = {0x0CB400, 0x0CB410, 0x0CB420, 0x0CB430,
                                                          0x0CB440, 0x0CB450, 0x0CB460, 0x0CB470,
                                                          0x0CB480, 0x0CB490, 0x0CB4A0, 0x0CB4B0};
inline constexpr uint32_t STAGE_DECORATION_SCRIPTS = 0x0CB800;

// The files of the images, with forced CRC-32s. False (and a message) when a
// region has the wrong size, a repeated copy differs from the first or a CRC
// place does not lie in its file.
bool split_files(const rom_images &images, rom_files &files, std::string &error);

// The regions the loader should assemble from files (crc_place unset).
rom_images assemble_images(const rom_files &files);

uint32_t crc32(const uint8_t *data, size_t size);

// Sets the 4 bytes at offset at so that the CRC-32 of data becomes crc.
void force_crc32(uint8_t *data, size_t size, size_t at, uint32_t crc);

// Writes each file under its table name into an existing folder.
bool write_folder(const std::string &folder, const rom_files &files, std::string &error);

// A zip entry as written: data are the stored (method 0) or deflated
// (method 8) bytes of a file of the given CRC-32 and size.
struct zip_entry {
    std::string name;
    uint16_t method;
    std::vector<uint8_t> data;
    uint32_t crc;
    uint32_t size;
};
zip_entry stored_entry(const rom_file_image &file);
bool write_zip(const std::string &path, const std::vector<zip_entry> &entries, std::string &error);

// The thrown object's and the re-entry's data (store_enemy_thrown_data):
// the five flight scripts (0x076182 + 20 k, one frame each behind a full
// attack_header, attack frame 0) hit players with ENEMY_THROWN_REQUESTS; the
// bounce scripts at ENEMY_BOUNCE_SCRIPTS + 0x10 k (one frame, byte -1 = -1);
// the entry scripts of kinds 0-9 at ENEMY_ENTRY_SCRIPTS + 0x20 k (three
// frames; sound frames ENEMY_ENTRY_SOUND_FRAMES at -1 and -2, the lying
// script at -6, two zero bytes at -8 and -7), their lying scripts at
// ENEMY_LYING_SCRIPTS + 0x14 k (two frames, byte -1 = -1); sparkle entries
// and break sounds at the addresses the enemy engine names.
inline constexpr uint8_t ENEMY_THROWN_HIT_TYPES[5] = {0x01, 0x02, 0x03, 0x04, 0x05};
inline constexpr uint8_t ENEMY_THROWN_REQUESTS[5] = {2, 3, 2, 3, 2};
inline constexpr uint8_t ENEMY_THROWN_DAMAGES[5] = {3, 4, 5, 6, 7};
inline constexpr uint8_t ENEMY_THROWN_SPRITES[5] = {20, 21, 22, 23, 24};
inline constexpr uint32_t ENEMY_BOUNCE_SCRIPTS = 0x0761FF;
inline constexpr uint8_t ENEMY_BOUNCE_SPRITES[5] = {25, 26, 27, 28, 29};
inline constexpr uint8_t ENEMY_BREAK_SOUNDS[5] = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5};
// sparkle_entry lists 0x076250 (1), 0x076258 (2), 0x076268 (2), 0x076278 (2):
// {sprite id, x offset, x speed, vertical speed}.
inline constexpr int16_t ENEMY_SPARKLE_ENTRIES[7][4] = {
    {30, -6, 0x0180, -0x0300}, {31, 10, 0x0200, -0x0280}, {32, -12, -0x0140, -0x0380}, {33, 4, 0x00C0, -0x0200},
    {34, -8, -0x0240, -0x0180}, {35, 14, 0x0300, -0x0100}, {36, -3, -0x0080, -0x0400}};
inline constexpr uint32_t ENEMY_ENTRY_SCRIPTS = 0x076298;
inline constexpr uint32_t ENEMY_LYING_SCRIPTS = 0x0763E1;
inline constexpr uint32_t ENEMY_ENTRY_KINDS = 10;
constexpr uint8_t enemy_entry_sound_frame(unsigned kind, unsigned which) {  // which 1: byte -1, 2: byte -2
    return uint8_t(which == 1 ? kind % 3 : 2 + kind % 2);
}

}  // namespace romset_synth
