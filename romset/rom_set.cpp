// ROM set loading: the zip reader, loose files, the CRC-32 check and the
// assembly of the ROM regions from the files of the table.
#include "romset/rom_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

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
const char zip64[] = "zip64 archives are not supported";
const char no_such_path[] = "does not exist";
const char unreadable[] = "cannot be read";
const char not_file_or_folder[] = "not a regular file or a folder";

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

// Opens a regular file for reading and takes its size; -1 for anything else.
// Only a regular file is opened: opening a FIFO would wait for a writer, and
// opening a device may act on it.
int open_regular(const char *path, uint64_t &size) {
    struct stat info;
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return -1;
    }
    size = uint64_t(info.st_size);
    return fd;
}

// Reads length bytes at offset; false on an error or a short read.
bool read_at(int fd, uint64_t offset, void *out, size_t length) {
    auto *to = static_cast<uint8_t *>(out);
    while (length > 0) {
        const ssize_t n = pread(fd, to, length, off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        game_rom_set::last_load_cost.read += uint64_t(n);
        to += n;
        offset += uint64_t(n);
        length -= size_t(n);
    }
    return true;
}

// What the entries tried for one row may cost at most, in bytes read plus
// bytes extracted: a few good copies' worth. A real set costs about twice its
// size; an archive whose entries claim a row again and again is cut off here.
constexpr uint64_t allowance(size_t row) { return 8 * uint64_t(files[row].size) + 65536; }

// Extracts one entry into a new buffer for its row; false (the row left
// empty) when the local header, the data range, the method, the row's
// allowance, the data or the CRC is bad.
bool extract_entry(int fd, uint64_t size, const uint8_t *entry, size_t row, uint8_t *rows[], uint64_t spent[]) {
    const uint32_t method = le16(entry + 10);
    const uint32_t crc = le32(entry + 16);
    const uint64_t packed = le32(entry + 20);
    const uint64_t unpacked = le32(entry + 24);
    const uint64_t local = le32(entry + 42);
    uint8_t header[30];
    if (local > size || size - local < 30 || !read_at(fd, local, header, 30) || le32(header) != 0x04034B50)
        return false;
    const uint64_t start = local + 30 + le16(header + 26) + le16(header + 28);
    if (start > size || packed > size - start) return false;
    if (method == 0 && packed != unpacked) return false;
    if (method != 0 && method != 8) return false;
    if (packed + unpacked > allowance(row) - spent[row]) return false;
    spent[row] += packed + unpacked;

    uint8_t *buffer = static_cast<uint8_t *>(std::malloc(unpacked));
    if (!buffer) return false;
    game_rom_set::last_load_cost.extracted += unpacked;
    bool good;
    if (method == 0) {
        good = read_at(fd, start, buffer, unpacked);
    } else {
        uint8_t *input = static_cast<uint8_t *>(std::malloc(packed ? packed : 1));
        good = input && read_at(fd, start, input, packed) && inflate_raw(input, packed, buffer, unpacked);
        std::free(input);
    }
    if (!good || crc32(buffer, unpacked) != crc) {
        std::free(buffer);
        return false;
    }
    rows[row] = buffer;
    return true;
}

enum zip_result { zip_not = 0, zip_walked = 1, zip_64 = 2 };

// Walks the archive's central directory and fills the empty rows whose CRC-32
// and size an entry has. Only the end of the file, the directory and the
// entries tried are read. An entry that failed is not tried again for the
// rows that follow. The caller ensures size >= 22.
zip_result read_zip(int fd, uint64_t size, uint8_t *rows[], uint64_t spent[]) {
    // The end record lies in the last 65,558 bytes; 20 more hold a zip64
    // locator in front of it.
    std::vector<uint8_t> tail(size_t(std::min<uint64_t>(size, 22 + 65536 + 20)));
    const uint64_t base = size - tail.size();
    if (!read_at(fd, base, tail.data(), tail.size())) return zip_not;
    const uint64_t lowest = size >= 22 + 65536 ? size - (22 + 65536) : 0;
    uint64_t end = size - 22;
    while (le32(&tail[end - base]) != 0x06054B50) {
        if (end == lowest) return zip_not;
        end--;
    }
    const uint8_t *record = &tail[end - base];
    const uint32_t entries = le16(record + 10);
    uint64_t offset = le32(record + 16);
    // A zip64 archive keeps what these fields cannot hold in its own records.
    if (end - base >= 20 && le32(record - 20) == 0x07064B50 &&
        (le16(record + 8) == 0xFFFF || entries == 0xFFFF || le32(record + 12) == 0xFFFFFFFF || offset == 0xFFFFFFFF))
        return zip_64;

    std::set<std::tuple<uint64_t, uint32_t, uint32_t, uint32_t, uint32_t>> failed;
    for (uint32_t e = 0; e < entries; e++) {
        uint8_t entry[46];
        if (offset > size || size - offset < 46 || !read_at(fd, offset, entry, 46) || le32(entry) != 0x02014B50)
            return zip_not;
        offset += 46 + le16(entry + 28) + le16(entry + 30) + le16(entry + 32);
        const uint32_t crc = le32(entry + 16);
        const uint32_t packed = le32(entry + 20);
        const uint32_t unpacked = le32(entry + 24);
        const uint32_t local = le32(entry + 42);
        if (packed == 0xFFFFFFFF || unpacked == 0xFFFFFFFF || local == 0xFFFFFFFF) return zip_64;
        const auto key = std::make_tuple(uint64_t(local), le16(entry + 10), packed, unpacked, crc);
        for (size_t row = 0; row < file_count; row++) {
            if (!rows[row] && files[row].crc == crc && files[row].size == unpacked) {
                if (!failed.count(key) && !extract_entry(fd, size, entry, row, rows, spent)) failed.insert(key);
                break;
            }
        }
    }
    return zip_walked;
}

// Reads the open archive into the empty rows and closes it; its message, or
// nullptr once its directory was walked.
const char *read_archive(int fd, uint64_t size, uint8_t *rows[], uint64_t spent[]) {
    const zip_result result = size < 22 ? zip_not : read_zip(fd, size, rows, spent);
    close(fd);
    return result == zip_walked ? nullptr : result == zip_64 ? zip64 : not_a_zip;
}

// Fills the row from the loose file at path when it has the row's size and
// CRC-32; a file of another size is not read.
void read_loose_file(const char *path, size_t row, uint8_t *rows[]) {
    uint64_t size = 0;
    const int fd = open_regular(path, size);
    if (fd < 0) return;
    uint8_t *data = size == files[row].size ? static_cast<uint8_t *>(std::malloc(size)) : nullptr;
    if (data && read_at(fd, 0, data, size) && crc32(data, size) == files[row].crc)
        rows[row] = data;
    else
        std::free(data);
    close(fd);
}

void read_loose(const char *folder, uint8_t *rows[]) {
    for (size_t row = 0; row < file_count; row++) {
        const char *names[2] = {files[row].name, files[row].alternative};
        for (const char *name : names) {
            if (rows[row] || !name) break;
            char path[1024];
            if (compose(path, "%s/%s", folder, name)) read_loose_file(path, row, rows);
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

// A regular file at path is an archive; a folder holds "dhm.zip", loose
// files or both (an empty "dhm.zip" is passed over, as one that cannot be
// opened).
const char *load(const char *path, uint8_t *rows[]) {
    uint64_t spent[file_count] = {};  // what each row's entries cost so far
    struct stat info;
    if (stat(path, &info) != 0) return errno == ENOENT || errno == ENOTDIR ? no_such_path : unreadable;
    uint64_t size = 0;
    if (S_ISREG(info.st_mode)) {
        const int fd = open_regular(path, size);
        if (fd < 0) return unreadable;
        if (const char *message = read_archive(fd, size, rows, spent)) return message;
    } else if (S_ISDIR(info.st_mode)) {
        char zip_path[1024];
        const int fd = compose(zip_path, "%s/dhm.zip", path) ? open_regular(zip_path, size) : -1;
        if (fd >= 0 && size == 0) {
            close(fd);
        } else if (fd >= 0) {
            if (const char *message = read_archive(fd, size, rows, spent)) return message;
        }
        read_loose(path, rows);
    } else {
        return not_file_or_folder;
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

game_rom_set::load_cost game_rom_set::last_load_cost;

const char *game_rom_set_load(const char *path) {
    game_rom_set::last_load_cost = {};
    uint8_t *rows[file_count] = {};
    const char *result = load(path, rows);
    for (uint8_t *row : rows) std::free(row);
    return result;
}
