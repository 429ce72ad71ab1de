// ROM set loading: the zip reader, loose files, the CRC-32 check and the
// assembly of the ROM regions from the files of the table.
#include "romset/rom_set.h"

#include <sys/stat.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "romset/crc32.h"
#include "romset/inflate.h"

uint8_t game_program[0x200000];
uint8_t game_tiles[0x400000];
uint8_t game_sprites[0x1000000];
uint8_t game_sound[0x400000];
uint16_t game_eeprom[64];
int32_t game_eeprom_valid;

namespace {

using game_rom_set::file_count;
using game_rom_set::files;

// The assembly below places the rows by their position in the table, so a
// description must keep these files in this order with these sizes.
constexpr bool row_is(size_t row, std::string_view name, uint32_t size) {
    return files[row].name == name && files[row].size == size;
}
static_assert(file_count == 19, "the ROM-set description must have 19 rows");
static_assert(row_is(0, "dhm-01.rom", 0x20000) && row_is(1, "dhm-02.rom", 0x20000) &&
                  row_is(2, "dhm-03.rom", 0x40000) && row_is(3, "dhm-04.rom", 0x40000) &&
                  row_is(4, "dhm-05.rom", 0x10000) && row_is(5, "dhm-06.rom", 0x100000) &&
                  row_is(6, "dhm-07.rom", 0x100000) && row_is(7, "dhm-08.rom", 0x100000),
              "the ROM-set description's program and sound rows differ from the board's");
static_assert(row_is(8, "dhm-10.rom", 0x200000) && row_is(9, "dhm-11.rom", 0x200000) &&
                  row_is(10, "dhm-12.rom", 0x200000) && row_is(11, "dhm-13.rom", 0x200000) &&
                  row_is(12, "dhm-14.rom", 0x200000) && row_is(13, "dhm-15.rom", 0x200000) &&
                  row_is(14, "dhm-16.rom", 0x200000) && row_is(15, "dhm-17.rom", 0x200000) &&
                  row_is(16, "dhm-18.rom", 0x200000) && row_is(17, "dhm-19.rom", 0x200000),
              "the ROM-set description's graphics rows differ from the board's");
static_assert(game_rom_set::eeprom_row == 18 && row_is(18, "dhm-20.eep", 128),
              "the ROM-set description's EEPROM row differs from the board's");

const char not_a_zip[] = "not a .zip";

char problem[96];

uint32_t crc32(const uint8_t *data, size_t size) { return game_crc32(data, size); }

uint32_t le16(const uint8_t *p) { return p[0] | uint32_t(p[1]) << 8; }
uint32_t le32(const uint8_t *p) { return le16(p) | le16(p + 2) << 16; }

// Composes a path into out; false when it does not fit, so that a cut path
// never names some other file.
bool compose(char (&out)[1024], const char *format, ...) __attribute__((format(printf, 2, 3)));
bool compose(char (&out)[1024], const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(out, sizeof out, format, args);
    va_end(args);
    return n >= 0 && size_t(n) < sizeof out;
}

// Size of an open regular file; 0 when it is empty, not a regular file (a
// folder has no size to read) or cannot be sought.
size_t file_size(FILE *file) {
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    if (std::fseek(file, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(file);
    if (end <= 0 || std::fseek(file, 0, SEEK_SET) != 0) return 0;
    return size_t(end);
}

// Reads a whole file into a heap buffer; nullptr on any failure (cannot open,
// no size, no memory, short read).
uint8_t *read_whole(const char *path, size_t *size) {
    FILE *file = std::fopen(path, "rb");
    if (!file) return nullptr;
    const size_t length = file_size(file);
    uint8_t *buffer = length ? static_cast<uint8_t *>(std::malloc(length)) : nullptr;
    if (buffer && std::fread(buffer, 1, length, file) != length) {
        std::free(buffer);
        buffer = nullptr;
    }
    std::fclose(file);
    if (buffer) *size = length;
    return buffer;
}

// Extracts one entry into a new buffer for its row; leaves the row empty when
// the local header, the data range, the method, the data or the CRC is bad.
void extract_entry(const uint8_t *archive, size_t size, const uint8_t *entry, uint8_t *&row) {
    const uint32_t method = le16(entry + 10);
    const uint32_t crc = le32(entry + 16);
    const uint64_t packed = le32(entry + 20);
    const uint64_t unpacked = le32(entry + 24);
    const uint64_t local = le32(entry + 42);
    if (local > size || size - local < 30 || le32(archive + local) != 0x04034B50) return;
    const uint64_t start = local + 30 + le16(archive + local + 26) + le16(archive + local + 28);
    if (start > size || packed > size - start) return;
    if (method == 0 && packed != unpacked) return;
    if (method != 0 && method != 8) return;
    uint8_t *buffer = static_cast<uint8_t *>(std::malloc(unpacked));
    if (!buffer) return;
    if (method == 0) {
        std::memcpy(buffer, archive + start, unpacked);
    } else if (!inflate_raw(archive + start, packed, buffer, unpacked)) {
        std::free(buffer);
        return;
    }
    if (crc32(buffer, unpacked) != crc) {
        std::free(buffer);
        return;
    }
    row = buffer;
}

// Walks the archive's central directory and fills the empty rows whose CRC-32
// and size an entry has. 1 when the directory could be walked, 0 when the
// data are not a zip archive. The caller ensures size >= 22.
int read_zip(const uint8_t *archive, size_t size, uint8_t *rows[]) {
    const size_t lowest = size >= 22 + 65536 ? size - (22 + 65536) : 0;
    size_t end = size - 22;
    while (le32(archive + end) != 0x06054B50) {
        if (end == lowest) return 0;
        end--;
    }
    const uint32_t entries = le16(archive + end + 10);
    uint64_t offset = le32(archive + end + 16);
    for (uint32_t e = 0; e < entries; e++) {
        if (offset > size || size - offset < 46 || le32(archive + offset) != 0x02014B50) return 0;
        const uint8_t *entry = archive + offset;
        offset += 46 + le16(entry + 28) + le16(entry + 30) + le16(entry + 32);
        const uint32_t crc = le32(entry + 16);
        const uint32_t unpacked = le32(entry + 24);
        for (size_t row = 0; row < file_count; row++) {
            if (!rows[row] && files[row].crc == crc && files[row].size == unpacked) {
                extract_entry(archive, size, entry, rows[row]);
                break;
            }
        }
    }
    return 1;
}

// Reads the archive at path when it reads whole. Returns 1 for an archive
// that was walked, 0 for one that is not a zip, -1 when path does not read
// whole.
int read_archive(const char *path, uint8_t *rows[]) {
    size_t size = 0;
    uint8_t *archive = read_whole(path, &size);
    if (!archive) return -1;
    const int walked = size >= 22 && read_zip(archive, size, rows);
    std::free(archive);
    return walked;
}

void read_loose(const char *folder, uint8_t *rows[]) {
    for (size_t row = 0; row < file_count; row++) {
        const char *names[2] = {files[row].name, files[row].alternative};
        for (const char *name : names) {
            if (rows[row] || !name) break;
            char path[1024];
            size_t size = 0;
            uint8_t *data = compose(path, "%s/%s", folder, name) ? read_whole(path, &size) : nullptr;
            if (data && size == files[row].size && crc32(data, size) == files[row].crc)
                rows[row] = data;
            else
                std::free(data);
        }
    }
}

void assemble(uint8_t *const rows[]) {
    for (uint32_t copy = 0; copy < 4; copy++) {
        std::memcpy(game_program + 0x000000 + copy * 0x20000, rows[0], 0x20000);
        std::memcpy(game_program + 0x080000 + copy * 0x20000, rows[1], 0x20000);
    }
    for (uint32_t k = 0; k < 0x80000; k++) {
        game_program[0x100000 + 2 * k] = rows[2][k % 0x40000];
        game_program[0x100000 + 2 * k + 1] = rows[3][k % 0x40000];
    }
    for (uint32_t k = 0; k < 0x200000; k++) {
        game_tiles[2 * k] = rows[8][k];
        game_tiles[2 * k + 1] = rows[9][k];
    }
    for (uint32_t half = 0; half < 2; half++) {
        uint8_t *base = game_sprites + half * 0x800000;
        for (uint32_t lane = 0; lane < 4; lane++) {
            const uint8_t *file = rows[10 + 4 * half + lane];
            for (uint32_t i = 0; i < 0x100000; i++) {
                base[8 * i + 2 * lane] = file[2 * i];
                base[8 * i + 2 * lane + 1] = file[2 * i + 1];
            }
        }
    }
    for (uint32_t copy = 0; copy < 16; copy++) std::memcpy(game_sound + copy * 0x10000, rows[4], 0x10000);
    for (uint32_t n = 0; n < 3; n++) std::memcpy(game_sound + 0x100000 * (n + 1), rows[5 + n], 0x100000);

    const uint8_t *eeprom = rows[game_rom_set::eeprom_row];
    if (eeprom) {
        for (uint32_t k = 0; k < 64; k++) game_eeprom[k] = uint16_t(eeprom[2 * k] << 8 | eeprom[2 * k + 1]);
        game_eeprom_valid = 1;
    }
}

const char *load(const char *path, uint8_t *rows[]) {
    const int archive = read_archive(path, rows);
    if (archive == 0) return not_a_zip;
    if (archive < 0) {
        char zip_path[1024];
        if (compose(zip_path, "%s/dhm.zip", path) && read_archive(zip_path, rows) == 0) return not_a_zip;
        read_loose(path, rows);
    }

    problem[0] = 0;
    game_eeprom_valid = 0;
    for (size_t row = 0; row < file_count; row++) {
        if (row == game_rom_set::eeprom_row || rows[row]) continue;
        std::snprintf(problem, sizeof problem, "no %s (or not this version of it)", files[row].name);
        return problem;
    }
    assemble(rows);
    return nullptr;
}

}  // namespace

const char *game_rom_set_load(const char *path) {
    uint8_t *rows[file_count] = {};
    const char *result = load(path, rows);
    for (uint8_t *row : rows) std::free(row);
    return result;
}
