// The game's data in the synthetic program image: everything the translated
// program reads from the program ROM, table by table, at its guest address.
// The contents are made up for the tests but each table holds distinct,
// non-zero values, so a read from the wrong place or the wrong entry shows.
#include <cstdint>
#include <vector>

#include "tools/romset_synth/romset_synth.h"

namespace romset_synth {

namespace {

struct table_bytes {
    std::vector<uint8_t> bytes;
    table_bytes &u8(uint32_t v) {
        bytes.push_back(uint8_t(v));
        return *this;
    }
    table_bytes &u16(uint32_t v) { return u8(v).u8(v >> 8); }
    table_bytes &u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    table_bytes &text(const char *s) {
        while (*s) u8(uint8_t(*s++));
        return *this;
    }
};

void store(rom_images &images, uint32_t address, const table_bytes &t) {
    program_store(images, address, t.bytes.data(), t.bytes.size());
}

// Interrupt sources 0-4 use vectors 0x20-0x24.
constexpr uint8_t FIRST_VECTOR = 0x20;

// ---- the object engine's tables and the scripts of its harness

// sine_table: 257 entries of two different non-zero halfwords (the first
// positive, the second negative), so swaps, negations and sign extension show.
void store_sine_table(rom_images &images) {
    table_bytes t;
    for (uint32_t i = 0; i <= OBJECT_SINE_LAST; i++) t.u16(0x2000 + 29 * i + 1).u16(uint16_t(-int32_t(0x1000 + 17 * i + 3)));
    store(images, OBJECT_SINE_TABLE, t);
}

// sprite_frame_table entries 0-63: the six halfwords the sprite list builder
// copies, then an asymmetric body box (left, right, top, bottom) per id.
void store_sprite_frames(rom_images &images) {
    table_bytes t;
    for (uint32_t id = 0; id < OBJECT_SPRITE_FRAMES; id++) {
        t.u16(0x0000).u16(0x0011).u16(0x0010).u16(0x0010).u16(0x40 * id).u16(0x0000);
        t.u8(uint8_t(-int32_t(8 + id % 5))).u8(12 + id % 7).u8(uint8_t(-int32_t(40 + id % 9))).u8(2 + id % 3);
    }
    store(images, OBJECT_SPRITE_FRAME_TABLE, t);
}

// random_table: 32768 distinct longs, except where the palettes (0x1578E0
// up to sprite_frame_table) and the sprite frames above lie over it.
void store_random_table(rom_images &images) {
    const uint32_t skip_from = 0x1578E0, skip_to = OBJECT_SPRITE_FRAME_TABLE + 16 * OBJECT_SPRITE_FRAMES;
    for (uint32_t k = 0; k < 0x8000; k++) {
        const uint32_t address = OBJECT_RANDOM_TABLE + 4 * k;
        if (address + 4 > skip_from && address < skip_to) continue;
        store(images, address, table_bytes().u32(k * 0x9E3779B1u + 0x6A09E667u));
    }
}

// The harness's scripts: an anim_script with both part tables (four frames,
// durations 3, 5, 7 and 2) and a simple_anim_script of three frames.
void store_harness_scripts(rom_images &images) {
    table_bytes anim;
    anim.u16(4 * 6 + 4).u16(4 * 6 + 4 * 4 + 2).u16(4);  // part table 2 at +30, part table 3 at +46
    anim.u8(3).u8(0x41).u8(2).u8(0xFF).u16(5);
    anim.u8(5).u8(0x82).u8(0xFD).u8(0).u16(6);
    anim.u8(7).u8(0x04).u8(1).u8(2).u16(7);
    anim.u8(2).u8(0x00).u8(0).u8(0).u16(8);
    for (uint32_t i = 0; i < 4; i++) anim.u16(20 + i).u8(uint8_t(3 * i + 1)).u8(0x10 + i);  // part table 2
    for (uint32_t i = 0; i < 4; i++) anim.u16(i == 2 ? 0 : 30 + i).u8(uint8_t(-int32_t(i + 2))).u8(0x20 + i);
    store(images, OBJECT_HARNESS_ANIM, anim);
    table_bytes simple;
    simple.u16(3);
    simple.u8(4).u8(0x01).u8(1).u8(0).u16(9);
    simple.u8(6).u8(0x40).u8(0xFF).u8(1).u16(10);
    simple.u8(8).u8(0x00).u8(0).u8(0xFF).u16(11);
    store(images, OBJECT_HARNESS_SIMPLE_ANIM, simple);
}

void store_object_data(rom_images &images) {
    store_sine_table(images);
    store_random_table(images);
    store_sprite_frames(images);
    store_harness_scripts(images);
}


// ---- the object engine's stage placement data

// One bounds_point: x, value, divisor (0 = flat), multiplier.
void bounds_point(table_bytes &t, uint32_t x, uint32_t value, int divisor, int multiplier) {
    t.u16(x).u16(value).u8(uint8_t(divisor)).u8(uint8_t(multiplier));
}

// A stage_bounds record (three pointers) and its tables: flat, rising and
// falling segments (falling by a negative multiplier), each table ending
// with a point above every x looked up; the four palette ids of the
// selection objects at 0x132873; the stage harness's walking script (two
// frames without displacement, sprite ids 3 and 4).
void store_stage_data(rom_images &images) {
    table_bytes record;
    record.u32(STAGE_BOUNDS_CAMERA_Y_MIN).u32(STAGE_BOUNDS_CAMERA_Y_MAX).u32(STAGE_BOUNDS_PLACEMENT_DEPTH);
    store(images, STAGE_BOUNDS_RECORD, record);
    table_bytes y_min;
    bounds_point(y_min, 0x0000, 0x0010, 0, 0);
    bounds_point(y_min, 0x1200, 0x0010, 4, 1);
    bounds_point(y_min, 0x1400, 0x0090, 2, -1);
    bounds_point(y_min, 0x1500, 0x0010, 0, 0);
    bounds_point(y_min, 0xF000, 0x7777, 0, 0);
    store(images, STAGE_BOUNDS_CAMERA_Y_MIN, y_min);
    table_bytes y_max;
    bounds_point(y_max, 0x0000, 0x0060, 0, 0);
    bounds_point(y_max, 0x1300, 0x0060, 8, 5);
    bounds_point(y_max, 0x1500, 0x0100, 16, -3);
    bounds_point(y_max, 0xF000, 0x7777, 0, 0);
    store(images, STAGE_BOUNDS_CAMERA_Y_MAX, y_max);
    table_bytes depth;
    bounds_point(depth, 0x0000, 0x10C8, 0, 0);
    bounds_point(depth, 0x1100, 0x10C8, 16, 3);
    bounds_point(depth, 0x1300, 0x1100, 8, -1);
    bounds_point(depth, 0x1500, 0x10C0, 0, 0);
    bounds_point(depth, 0xF000, 0x7777, 0, 0);
    store(images, STAGE_BOUNDS_PLACEMENT_DEPTH, depth);
    table_bytes ids;
    for (uint32_t id : STAGE_SCENE_PALETTE_IDS) ids.u16(id);
    store(images, 0x132873, ids);
    table_bytes walk;
    walk.u16(0).u16(0).u16(2);
    walk.u8(4).u8(0x00).u8(0).u8(0).u16(3);
    walk.u8(4).u8(0x00).u8(0).u8(0).u16(4);
    store(images, STAGE_WALKER_ANIM, walk);
}
}  // namespace

void store_game_data(rom_images &images) {
    // Interrupt vector table at 0x100100: the five handlers of the kernel.
    {
        table_bytes t;
        for (uint32_t handler : {0x1005A8u, 0x100720u, 0x10072Cu, 0x100738u, 0x100750u}) t.u32(handler);
        store(images, 0x100100 + 4 * FIRST_VECTOR, t);
    }
    // Boot data: 16 bytes the reset routine copies to 0xE00000.
    store(images, 0x10058C, table_bytes().text("DHM BOOT 1.02 JP"));
    // Interrupt controller registers 0-11 at boot: vectors of sources 0-4,
    // register 5, mask (source 2 and the unused bits blocked), pending
    // cleared, timer 0 count 0xF00 (its first expiry comes well after the
    // boot), timer 1 count 0.
    {
        table_bytes t;
        for (uint8_t v = 0; v < 5; v++) t.u8(FIRST_VECTOR + v);
        t.u8(0x00).u8(0xE4).u8(0x00).u8(0x00).u8(0x0F).u8(0x00).u8(0x00);
        store(images, 0x10059C, t);
    }
    // attract_sound_mask: codes 0x03, 0x8B (music 139), 0xB0-0xB7 and 0xFF
    // are not played in attract and demo play.
    store(images, 0x13191B,
          table_bytes().u32(0x00000008).u32(0).u32(0).u32(0).u32(0x00000800).u32(0x00FF0000).u32(0).u32(
              0x80000000));
    // player_output_bit_table: bit of each player in player_output_bits.
    store(images, 0x1335C8, table_bytes().u8(2).u8(3).u8(4).u8(2));
    // player_record_templates: coin block, controls, control byte, status
    // object, start and end port codes, character, lowest cabinet type.
    {
        table_bytes t;
        for (uint32_t i = 0; i < 4; i++) {
            t.u32(0x20AC80 + 4 * i).u32(0x20AC44 + i).u32(0x20AC04 + i).u32(0x204920 + 320 * i);
            t.u8(0x20 + i).u8(0x28 + i).u8((i + 1) & 3).u8(i < 2 ? 0 : i - 1);
        }
        store(images, 0x1355D4, t);
    }
    // player_text_areas: the four status areas per cabinet type.
    {
        table_bytes t;
        t.u32(0x31F084).u32(0x31F0C4).u32(0x31F104).u32(0x31F144);  // two players
        t.u32(0x31F082).u32(0x31F0AE).u32(0x31F0DA).u32(0x31F106);  // three
        t.u32(0x31F080).u32(0x31F0A0).u32(0x31F0C0).u32(0x31F0E0);  // four
        store(images, 0x135624, t);
    }
    // coin_param by cabinet type.
    store(images, 0x135917, table_bytes().u8(0x12).u8(0x23).u8(0x34));
    // cabinet_input_masks: players 1-2, 1-3 and 1-4 by cabinet type.
    store(images, 0x135654, table_bytes().u32(0x0000FFFF).u32(0x00FFFFFF).u32(0xFFFFFFFF));
    // demo_input_starts: where each demo's inputs begin in demo_inputs.
    {
        table_bytes t;
        for (uint32_t n = 0; n < 16; n++) t.u16(0x40 * n + (n & 3));
        store(images, 0x1357D2, t);
    }
    // demo_inputs: one long a frame, the four players' packed bytes; the
    // first demos walk right and punch, with start bits that are masked off.
    {
        table_bytes t;
        for (uint32_t i = 0; i < 0x400; i++) {
            const uint32_t p1 = (i & 0x10) ? 0x14 : 0x04, p2 = (i & 0x20) ? 0x08 : 0x00;
            t.u32(0x80808080 | p2 << 8 | p1 | (i & 7) << 16);
        }
        store(images, 0x178000, t);
    }
    // The ROM identification halfword that the settings block must carry.
    store(images, 0x09FFF6, table_bytes().u16(0x0102));
    // settings_defaults: +0..+67 of the settings block. Two players, one
    // coin block, 1 unit a coin, 1 unit a credit, no bonus, demo sound on,
    // 1 credit to start, DIP copy 0, energy index 2, 3 lives.
    {
        table_bytes t;
        t.text("MOXA").u16(0x0102).u16(0x5A5A).u16(0).u32(5);
        t.u8(0).u8(0).u8(0).u8(1).u8(1).u8(1).u8(0).u8(1).u8(1).u8(0x11).u8(0).u8(0).u8(2).u8(3).u8(0x40);
        for (uint32_t n = 0; t.bytes.size() < 68; n++) t.u8(0x30 + n);
        store(images, 0x1302F0, t);
    }
    // bookkeeping_defaults: the 124 bytes of 0x701F02-0x701F7D. Counters 0,
    // the shortest player time at its largest, a marker in the unused bytes.
    {
        table_bytes t;
        for (int n = 0; n < 0x26; n++) t.u8(0);  // 0x701F02-0x701F27
        t.u8(59).u8(59).u8(23);                   // 0x701F28 shortest player time
        t.u8(0).u8(0).u8(0).u8(0);                // its days, player games ended
        t.text("BOOKKEEPING");                    // 0x701F2F-0x701F39
        while (t.bytes.size() < 124) t.u8(0);
        store(images, 0x13591C, t);
    }
    store_object_data(images);
    store_stage_data(images);
}

rom_images game_images() {
    rom_images images = pattern_images();
    store_game_data(images);
    return images;
}

bool write_game_folder(const std::string &folder, std::string &error) {
    rom_files files;
    return split_files(game_images(), files, error) && write_folder(folder, files, error);
}

}  // namespace romset_synth
