// Synthetic ROM sets: the file layout of the regions, the pattern fill, CRC-32
// forcing and the folder and zip writers.
#include "tools/romset_synth/romset_synth.h"

#include <cstdio>
#include <cstring>

namespace romset_synth {

namespace {

using game_rom_set::files;

// Where a file lies in its region: byte k of copy c is at
//   base + c * copy_step + (k / width) * stride + k % width.
struct placement {
    std::vector<uint8_t> rom_images::*region;
    uint32_t base, width, stride, copies, copy_step;
};

const placement layout[file_count] = {
    {&rom_images::program, 0x000000, 0x20000, 0, 4, 0x20000},    // dhm-01
    {&rom_images::program, 0x080000, 0x20000, 0, 4, 0x20000},    // dhm-02
    {&rom_images::program, 0x100000, 1, 2, 2, 0x80000},          // dhm-03, even bytes
    {&rom_images::program, 0x100001, 1, 2, 2, 0x80000},          // dhm-04, odd bytes
    {&rom_images::sound, 0x000000, 0x10000, 0, 16, 0x10000},     // dhm-05
    {&rom_images::sound, 0x100000, 0x100000, 0, 1, 0},           // dhm-06
    {&rom_images::sound, 0x200000, 0x100000, 0, 1, 0},           // dhm-07
    {&rom_images::sound, 0x300000, 0x100000, 0, 1, 0},           // dhm-08
    {&rom_images::tiles, 0, 1, 2, 1, 0},                         // dhm-10
    {&rom_images::tiles, 1, 1, 2, 1, 0},                         // dhm-11
    {&rom_images::sprites, 0x000000, 2, 8, 1, 0},                // dhm-12, lane 0
    {&rom_images::sprites, 0x000002, 2, 8, 1, 0},                // dhm-13
    {&rom_images::sprites, 0x000004, 2, 8, 1, 0},                // dhm-14
    {&rom_images::sprites, 0x000006, 2, 8, 1, 0},                // dhm-15
    {&rom_images::sprites, 0x800000, 2, 8, 1, 0},                // dhm-16, lane 0
    {&rom_images::sprites, 0x800002, 2, 8, 1, 0},                // dhm-17
    {&rom_images::sprites, 0x800004, 2, 8, 1, 0},                // dhm-18
    {&rom_images::sprites, 0x800006, 2, 8, 1, 0},                // dhm-19
    {&rom_images::eeprom, 0, 128, 0, 1, 0},                      // dhm-20.eep
};

size_t place(const placement &p, uint32_t k, uint32_t copy) {
    return size_t(p.base) + size_t(copy) * p.copy_step + size_t(k / p.width) * p.stride + k % p.width;
}

rom_images empty_images() {
    rom_images images;
    images.program.assign(0x200000, 0);
    images.tiles.assign(0x400000, 0);
    images.sprites.assign(0x1000000, 0);
    images.sound.assign(0x400000, 0);
    images.eeprom.assign(128, 0);
    for (size_t row = 0; row < file_count; row++) images.crc_place[row] = files[row].size / 2 + 4;
    return images;
}

void place_file(rom_images &images, const rom_file_image &file) {
    const placement &p = layout[file.row];
    std::vector<uint8_t> &region = images.*p.region;
    for (uint32_t copy = 0; copy < p.copies; copy++)
        for (uint32_t k = 0; k < file.data.size(); k++) region[place(p, k, copy)] = file.data[k];
}

struct crc_tables {
    uint32_t forward[256];
    uint8_t by_top_byte[256];  // the index whose forward entry has this top byte
    crc_tables() {
        for (uint32_t n = 0; n < 256; n++) {
            uint32_t c = n;
            for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            forward[n] = c;
            by_top_byte[c >> 24] = uint8_t(n);
        }
    }
};
const crc_tables crc;

uint32_t crc_step(uint32_t reg, uint8_t byte) { return crc.forward[(reg ^ byte) & 0xFF] ^ (reg >> 8); }

// The register before crc_step(reg, byte) gave after.
uint32_t crc_unstep(uint32_t after, uint8_t byte) {
    const uint8_t i = crc.by_top_byte[after >> 24];
    return ((after ^ crc.forward[i]) << 8) | uint8_t(i ^ byte);
}

void put16(std::vector<uint8_t> &out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t> &out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The fields that a local header and a directory entry share: version 2.0
// needed, no flags, the method, 1980-01-01 00:00, CRC-32, both sizes and the
// name length.
void put_entry_fields(std::vector<uint8_t> &out, const zip_entry &e) {
    put16(out, 20);
    put16(out, 0);
    put16(out, e.method);
    put16(out, 0);
    put16(out, 0x21);
    put32(out, e.crc);
    put32(out, uint32_t(e.data.size()));
    put32(out, e.size);
    put16(out, uint32_t(e.name.size()));
}

bool write_file(const std::string &path, const std::vector<uint8_t> &data, std::string &error) {
    FILE *file = std::fopen(path.c_str(), "wb");
    bool good = file && std::fwrite(data.data(), 1, data.size(), file) == data.size();
    if (file && std::fclose(file) != 0) good = false;
    if (!good) error = "cannot write " + path;
    return good;
}

}  // namespace

uint8_t pattern_byte(size_t row, uint32_t k) {
    switch (k & 0xFF) {
    case 0: return uint8_t(row + 1);
    case 1: return uint8_t(k >> 8);
    case 2: return uint8_t(k >> 16);
    case 3: return uint8_t(0x5A ^ row);
    default: return uint8_t((k & 0xFF) * 13 + row * 0x35 + 7);
    }
}

rom_images pattern_images() {
    rom_images images = empty_images();
    for (size_t row = 0; row < file_count; row++) {
        rom_file_image file{row, std::vector<uint8_t>(files[row].size)};
        for (uint32_t k = 0; k < file.data.size(); k++) file.data[k] = pattern_byte(row, k);
        place_file(images, file);
    }
    return images;
}

void program_store(rom_images &images, uint32_t address, const void *data, size_t size) {
    const uint8_t *bytes = static_cast<const uint8_t *>(data);
    for (size_t n = 0; n < size; n++) {
        const uint32_t a = (address + uint32_t(n)) & 0x1FFFFF;
        if (a < 0x100000) {
            // dhm-01 and dhm-02: four copies of 128 KB in each half megabyte
            for (uint32_t copy = 0; copy < 4; copy++) images.program[(a & 0x180000) | copy * 0x20000 | (a & 0x1FFFF)] = bytes[n];
        } else {
            // dhm-03 and dhm-04 interleaved: 512 KB, twice
            images.program[0x100000 | (a & 0x7FFFF)] = bytes[n];
            images.program[0x180000 | (a & 0x7FFFF)] = bytes[n];
        }
    }
}

bool split_files(const rom_images &images, rom_files &out, std::string &error) {
    if (images.program.size() != 0x200000 || images.tiles.size() != 0x400000 ||
        images.sprites.size() != 0x1000000 || images.sound.size() != 0x400000) {
        error = "a region image has the wrong size";
        return false;
    }
    if (!images.eeprom.empty() && images.eeprom.size() != 128) {
        error = "the EEPROM file must have 128 bytes";
        return false;
    }
    out.clear();
    for (size_t row = 0; row < file_count; row++) {
        const placement &p = layout[row];
        const std::vector<uint8_t> &region = images.*p.region;
        if (region.empty()) continue;  // no EEPROM file
        rom_file_image file{row, std::vector<uint8_t>(files[row].size)};
        for (uint32_t k = 0; k < file.data.size(); k++) {
            file.data[k] = region[place(p, k, 0)];
            for (uint32_t copy = 1; copy < p.copies; copy++) {
                if (region[place(p, k, copy)] != file.data[k]) {
                    char text[128];
                    std::snprintf(text, sizeof text, "%s byte 0x%X: copy %u differs from copy 0", files[row].name, k, copy);
                    error = text;
                    return false;
                }
            }
        }
        const uint32_t at = images.crc_place[row];
        if (at > file.data.size() - 4) {
            error = std::string("the CRC place of ") + files[row].name + " lies outside the file";
            return false;
        }
        force_crc32(file.data.data(), file.data.size(), at, files[row].crc);
        out.push_back(std::move(file));
    }
    return true;
}

rom_images assemble_images(const rom_files &in) {
    rom_images images = empty_images();
    images.eeprom.clear();
    for (const rom_file_image &file : in) {
        if (file.row == game_rom_set::eeprom_row) images.eeprom.assign(128, 0);
        place_file(images, file);
    }
    return images;
}

uint32_t crc32(const uint8_t *data, size_t size) {
    uint32_t reg = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; i++) reg = crc_step(reg, data[i]);
    return ~reg;
}

// The CRC register is affine in the input: four bytes w at offset at, run
// from the register S before them, end in the same register as four zero
// bytes run from S ^ w. So run forward to S, back from the wanted final
// register over the rest and over four zeros, and w is the difference.
void force_crc32(uint8_t *data, size_t size, size_t at, uint32_t crc) {
    uint32_t before = 0xFFFFFFFFu;
    for (size_t i = 0; i < at; i++) before = crc_step(before, data[i]);
    uint32_t reg = ~crc;
    for (size_t i = size; i > at + 4; i--) reg = crc_unstep(reg, data[i - 1]);
    for (int i = 0; i < 4; i++) reg = crc_unstep(reg, 0);
    const uint32_t w = reg ^ before;
    for (int i = 0; i < 4; i++) data[at + i] = uint8_t(w >> (8 * i));
}

void sound_store(rom_images &images, const std::vector<uint8_t> &sound) {
    images.sound = sound;
    images.sound.resize(0x400000);
    for (uint32_t copy = 1; copy < 16; copy++)
        std::memcpy(images.sound.data() + copy * 0x10000, images.sound.data(), 0x10000);
}

bool write_folder(const std::string &folder, const rom_files &in, std::string &error) {
    for (const rom_file_image &file : in)
        if (!write_file(folder + "/" + files[file.row].name, file.data, error)) return false;
    return true;
}

zip_entry stored_entry(const rom_file_image &file) {
    return {files[file.row].name, 0, file.data, crc32(file.data.data(), file.data.size()), uint32_t(file.data.size())};
}

bool write_zip(const std::string &path, const std::vector<zip_entry> &entries, std::string &error) {
    std::vector<uint8_t> out, directory;
    for (const zip_entry &e : entries) {
        const uint32_t local = uint32_t(out.size());
        put32(out, 0x04034B50);
        put_entry_fields(out, e);
        put16(out, 0);  // extra field
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.insert(out.end(), e.data.begin(), e.data.end());

        put32(directory, 0x02014B50);
        put16(directory, 20);  // made by version 2.0
        put_entry_fields(directory, e);
        put16(directory, 0);  // extra field
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, 0);  // external attributes
        put32(directory, local);
        directory.insert(directory.end(), e.name.begin(), e.name.end());
    }
    const uint32_t directory_offset = uint32_t(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    put32(out, 0x06054B50);
    put16(out, 0);
    put16(out, 0);
    put16(out, uint32_t(entries.size()));
    put16(out, uint32_t(entries.size()));
    put32(out, uint32_t(directory.size()));
    put32(out, directory_offset);
    put16(out, 0);
    return write_file(path, out, error);
}

}  // namespace romset_synth
