// The game's data in the synthetic program image: everything the translated
// program reads from the program ROM, table by table, at its guest address.
// The contents are made up for the tests but each table holds distinct,
// non-zero values, so a read from the wrong place or the wrong entry shows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <cstdio>
#include <cstdlib>
#include <utility>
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

// sprite_list_header: entry 0 clips to the whole 416 x 224 picture, entry 1
// is the jump into the current list (the vertical blank rewrites its first
// halfword) with origin (0, 0).
void store_sprite_list_header(rom_images &images) {
    table_bytes t;
    for (uint16_t h : {0x5000, 223, 0, 415, 0, 0, 0, 0, 0xA002, 0, 0, 0}) t.u16(h);
    store(images, 0x130704, t);
}

void store_object_data(rom_images &images) {
    store_sprite_list_header(images);
    store_sine_table(images);
    store_random_table(images);
    store_sprite_frames(images);
    store_harness_scripts(images);
}


// ---- the contact engine's tables, the gauge and status cells, the small
// effects' scripts

struct attack_frame {
    uint8_t duration;
    int8_t dx, dz;
    uint16_t sprite;
};
struct attack {
    uint8_t hit_type, request, damage;
    int8_t left, right, top, bottom, frame;
    std::vector<attack_frame> frames;
};

// An attack_header, then its anim_script (no part tables).
table_bytes attack_script(const attack &a) {
    table_bytes t;
    t.u8(a.hit_type).u8(a.request).u8(a.damage);
    t.u8(uint8_t(a.left)).u8(uint8_t(a.right)).u8(uint8_t(a.top)).u8(uint8_t(a.bottom)).u8(uint8_t(a.frame));
    t.u16(0).u16(0).u16(uint32_t(a.frames.size()));
    for (const attack_frame &f : a.frames) t.u8(f.duration).u8(0).u8(uint8_t(f.dx)).u8(uint8_t(f.dz)).u16(f.sprite);
    return t;
}

// A simple_anim_script of (duration, flag bits, dx, dz, sprite) frames.
table_bytes simple_script(std::initializer_list<attack_frame> frames) {
    table_bytes t;
    t.u16(uint32_t(frames.size()));
    for (const attack_frame &f : frames) t.u8(f.duration).u8(0).u8(uint8_t(f.dx)).u8(uint8_t(f.dz)).u16(f.sprite);
    return t;
}

// enemy_attack_table (entries -1 to 9) and its scripts: hit types below,
// at and above 10, the moving attack 75, bits 6 and 7, asymmetric boxes,
// attack frames with displacements, one script without an attack frame.
void store_attack_table(rom_images &images) {
    const attack attacks[OBJECT_ATTACKS] = {
        {0x0C, 0x21, 0x05, -6, 14, -30, 2, 0, {{4, 0, 0, 3}}},                   // -1, the pick-ups'
        {0x09, 0x02, 0x08, 4, 30, -40, -8, 1, {{4, 0, 0, 1}, {6, 3, -2, 2}}},    // 0
        {0x0A, 0x03, 0x0C, 10, 40, -50, -4, 2, {{3, 0, 0, 4}, {3, 1, 0, 5}, {5, 8, 0, 6}}},
        {0x4B, 0x05, 0x14, -8, 24, -36, 0, 1, {{2, 0, 0, 7}, {8, 2, 0, 8}}},     // 2, moving
        {0x4A, 0x06, 0x07, -12, 20, -44, -2, 0, {{5, 0, 0, 9}}},
        {0x8C, 0x07, 0x09, 0, 36, -60, 4, 1, {{3, 0, 0, 10}, {4, -4, 3, 11}}},
        {0x0B, 0x08, 0x0F, 2, 18, -20, -6, -1, {{6, 0, 0, 12}}},                 // 5, no attack
        {0x10, 0x09, 0x11, -4, 28, -48, 0, 0, {{4, 0, 0, 13}}},
        {0x11, 0x0A, 0x13, 6, 26, -34, -10, 0, {{4, 0, 0, 14}}},
        {0x12, 0x0B, 0x16, -2, 32, -38, 6, 0, {{4, 0, 0, 15}}},
        {0xCA, 0x0C, 0x18, 8, 44, -52, -12, 1, {{2, 0, 0, 16}, {3, 5, -1, 17}}},  // 9
    };
    table_bytes table;
    for (uint32_t k = 0; k < OBJECT_ATTACKS; k++) {
        // Entries 6-9 lie under enemy_keep_distance_table (laid once: their
        // scripts' addresses are its distances).
        const uint32_t at = k >= 7 ? ENEMY_KEEP_ATTACK_SCRIPTS[k - 7] - 8 : OBJECT_ATTACK_SCRIPTS + 0x40 * k;
        store(images, at, attack_script(attacks[k]));
        table.u32(at + 8);
    }
    store(images, OBJECT_ENEMY_ATTACK_TABLE - 4, table);
}

// spark_script_table (kinds 0-5, each script with its palette id in front)
// and spark_kind_table for requests 0-39 (0xFF, no spark, where r % 7 is 3).
void store_spark_tables(rom_images &images) {
    table_bytes scripts;
    for (uint32_t k = 0; k < OBJECT_SPARK_KINDS; k++) {
        const uint32_t at = OBJECT_SPARK_SCRIPTS + 0x20 * k;
        table_bytes s = table_bytes().u16(180 + k);
        const table_bytes frames = simple_script({{3, 0, 0, uint16_t(20 + 2 * k)}, {2, 0, -1, uint16_t(21 + 2 * k)}});
        s.bytes.insert(s.bytes.end(), frames.bytes.begin(), frames.bytes.end());
        store(images, at - 2, s);
        scripts.u32(at);
    }
    store(images, 0x066954, scripts);
    // Requests 0-36: paired_mode_table follows at 0x0669D0.
    table_bytes kinds;
    for (uint32_t r = 0; r < 37; r++) kinds.u8(r % 7 == 3 ? 0xFF : r % OBJECT_SPARK_KINDS);
    store(images, 0x0669AB, kinds);
}

// The gauge cells (lower, upper) by fill, the gauge sprites by kind, the
// lives icons by character, the player bar cells by level, the held poses
// and the scripts of the splashes and the small effect.
void store_gauge_and_effects(rom_images &images) {
    const uint32_t tables[3] = {0x135660, 0x135684, 0x1356A8};
    for (uint32_t t = 0; t < 3; t++) {
        table_bytes cells;
        for (uint32_t fill = 0; fill <= 8; fill++) cells.u16(0x2180 + 0x100 * t + fill).u16(0x2100 + 0x100 * t + fill);
        store(images, tables[t], cells);
    }
    table_bytes sprites;
    for (uint32_t kind = 0; kind < 10; kind++) sprites.u16(40 + kind).u16(300 + kind);
    store(images, 0x1356CC, sprites);
    store(images, 0x13424C, table_bytes().u16(0x2A10).u16(0x2B11).u16(0x2C12).u16(0x2D13));
    table_bytes bar;
    for (uint32_t level = 0; level <= 4; level++) {
        for (uint32_t i = 0; i < 5; i++) bar.u16(0x3000 + 0x100 * level + i);
        for (uint32_t i = 0; i < 5; i++) bar.u16(0x3080 + 0x100 * level + i);
    }
    store(images, 0x1342B8, bar);
    store(images, 0x135584, table_bytes().u8(0).u8(0).u8(0x08).u8(6).u8(0x00).u8(uint8_t(-6)).u8(0x08).u8(uint8_t(-12)).u8(0x02).u8(12));
    store(images, 0x1356F4, simple_script({{2, 0, 0, 30}, {3, 0, 0, 31}, {2, 0, 0, 32}}));
    store(images, 0x13570E, simple_script({{2, 0, 0, 33}, {2, 0, 0, 34}, {3, 0, 0, 35}, {2, 0, 0, 36}}));
    store(images, 0x1357AC, simple_script({{3, 1, 0, 37}, {2, 0, -1, 38}}));
}

// The contact harness's scripts: a body of one frame (sprite 5) and the
// fighter's and the enemy's attacks (frames without displacement).
void store_contact_harness_scripts(rom_images &images) {
    table_bytes body;
    body.u16(0).u16(0).u16(1).u8(0).u8(0).u8(0).u8(0).u16(5);
    store(images, OBJECT_CONTACT_HARNESS_BODY, body);
    store(images, OBJECT_CONTACT_HARNESS_FIGHTER - 8, attack_script({0x45, 0x02, 0x01, -10, 40, -60, 0, 1, {{3, 0, 0, 6}, {1, 0, 0, 7}}}));
    store(images, OBJECT_CONTACT_HARNESS_ENEMY - 8, attack_script({0x0C, 0x04, 0x03, 4, 40, -60, 0, 1, {{30, 0, 0, 8}, {1, 0, 0, 9}}}));
}

// ---- paired objects, the stock item's pick-up and the leave-play object

// paired_mode_table (0x0669D0, 12 bytes a mode) for modes 0-4: each mode's
// anim_script with its attack_header (OBJECT_PAIRED_SCRIPTS, 0x40 apart),
// the long at +84 (target_vel_height, accel_height), palette id, hit and
// impact sound. Its entries 5-7 are the bytes of paired_launch_offsets
// (0x066A0C, 36 entries of s8 dx, s8 dh), laid once. The burst scripts of
// modes 0 (0x066AA6) and 2 (0x066ACE) and the landed one (0x066AC6, one
// frame) between them; special_ready_targets (0x066684) naming the player
// objects; the leave-play scripts (0x066AF4 + 8 x character, one frame
// each), its burst (0x066B14, nine frames) and shard_table (0x066B52).
void store_paired_object_data(rom_images &images) {
    table_bytes modes;
    for (uint32_t m = 0; m < 5; m++) {
        const uint32_t at = OBJECT_PAIRED_SCRIPTS + 0x40 * m;
        const attack a{uint8_t(0x08 + m), uint8_t(2 + m), uint8_t(3 + m), 4, 36, -30, 0, 0,
                 {{3, 0, 0, uint16_t(24 + 2 * m)}, {2, 0, 0, uint16_t(25 + 2 * m)}}};
        store(images, at, attack_script(a));
        modes.u32(at + 8).u16(1536 + 64 * m).u16(40 + 8 * m).u16(210 + m).u8(0xA0 + m).u8(0xB0 + m);
    }
    store(images, 0x0669D0, modes);
    table_bytes offsets;
    for (uint32_t i = 0; i < 36; i++) offsets.u8(16 + 3 * i).u8(uint8_t(-int32_t(20 + i)));
    store(images, 0x066A0C, offsets);
    store(images, 0x066AA6, simple_script({{3, 0, 0, 40}, {2, 0, 0, 41}, {2, 0, 0, 42}, {4, 0, 0, 43}}));
    store(images, 0x066AC6, simple_script({{5, 0, 0, 44}}));
    store(images, 0x066ACE, simple_script({{2, 0, 0, 45}, {3, 0, 0, 46}, {2, 0, 0, 47}}));
    table_bytes targets;
    for (uint32_t i = 0; i < 4; i++) targets.u32(0x2000A0 + 320 * i);
    store(images, 0x066684, targets);
    for (uint32_t c = 0; c < 4; c++) store(images, 0x066AF4 + 8 * c, simple_script({{1, 0, 0, uint16_t(48 + c)}}));
    store(images, 0x066B14, simple_script({{2, 0, 0, 52}, {1, 0, 0, 53}, {1, 0, 0, 54}, {2, 0, 0, 55}, {1, 0, 0, 56},
                                           {1, 0, 0, 57}, {2, 0, 0, 58}, {1, 0, 0, 59}, {1, 0, 0, 60}}));
    table_bytes shards;
    shards.u16(61).u8(uint8_t(-12)).u8(uint8_t(-20)).u16(uint16_t(-384)).u16(uint16_t(-1536));
    shards.u16(62).u8(10).u8(uint8_t(-24)).u16(448).u16(uint16_t(-1280));
    shards.u16(63).u8(uint8_t(-6)).u8(uint8_t(-8)).u16(uint16_t(-192)).u16(uint16_t(-768));
    shards.u16(60).u8(14).u8(uint8_t(-4)).u16(320).u16(uint16_t(-512));
    store(images, 0x066B52, shards);
}

void store_contact_data(rom_images &images) {
    store_contact_harness_scripts(images);
    store_attack_table(images);
    store_spark_tables(images);
    store_gauge_and_effects(images);
}

}  // namespace

namespace {

// Test mode: the menu items' states, the texts of the menu and of the test
// screens' prompts in the text record list format, and the test palette
// block. A list's records are a cell offset (0xF000 + 128 row + 2 column)
// and bytes up to a 0, a byte with bit 7 set giving its complement as the
// attribute for the rest of the list. Each table stays in its gap between
// the routines and tables around it.
void store_test_mode_data(rom_images &images) {
    const auto cell = [](uint32_t row, uint32_t column) { return 0xF000 + 128 * row + 2 * column; };
    // test_menu_items: 0 self test, 1 input test, 2 switches and outputs,
    // 3 sound test, 4 screen test, 5 game settings, 6 coin settings,
    // 7 bookkeeping, 8 auto-advance, 9 bookkeeping clear, 10 exit.
    {
        table_bytes t;
        for (uint32_t state : {0x13883Cu, 0x138F1Cu, 0x138FD8u, 0x139090u, 0x1391BEu, 0x13938Cu, 0x13965Cu,
                               0x13A004u, 0x138808u, 0x13A328u, 0x13A40Fu})
            t.u32(state);
        store(images, 0x1387DC, t);  // up to 0x138807
    }
    // The menu: the title in two colours, item 0's name in attribute 2 and
    // the other names in attribute 0, carried from record to record.
    {
        static const char *const names[] = {"SELF TEST", "INPUT", "SWITCHES", "SOUND", "SCREEN", "GAME SET",
                                            "COIN SET", "BOOKS", "AUTO", "CLEAR BOOKS", "EXIT"};
        table_bytes t;
        t.u16(cell(1, 12)).u8(0xF1).text("TEST").u8(0xF3).text(" MENU").u8(0);
        for (uint32_t i = 0; i < 11; i++) {
            t.u16(cell(3 + 2 * i, 12));
            if (i < 2) t.u8(i == 0 ? 0xFD : 0xFF);
            t.text(names[i]).u8(0);
        }
        t.u16(0);
        store(images, 0x13A5B1, t);  // up to 0x13A647
    }
    // Two longs at table, the addresses of the two lists stored behind them.
    const auto list_pair = [&images](uint32_t table, const table_bytes &off, const table_bytes &on) {
        const uint32_t first = table + 8, second = first + uint32_t(off.bytes.size());
        store(images, table, table_bytes().u32(first).u32(second));
        store(images, first, off);
        store(images, second, on);
    };
    // test_mode_line_texts and their two lists, one per auto-advance mode.
    list_pair(0x13A648, table_bytes().u16(cell(25, 12)).u8(0xF7).text("MANUAL").u8(0).u16(0),
              table_bytes().u16(cell(25, 12)).u8(0xF5).text("AUTO  ").u8(0).u16(0));  // up to 0x13A667
    // Item 9's name, as the menu prints it.
    store(images, 0x13A676, table_bytes().u16(cell(21, 12)).u8(0xFF).text("CLEAR BOOKS").u8(0).u16(0));
    // The menu's further text: an empty record moves nothing but the start
    // cell, the attribute of the first record goes on into the third.
    {
        table_bytes t;
        t.u16(cell(27, 2)).u8(0xF9).text("SERVICE").u8(0);
        t.u16(cell(27, 0)).u8(0);
        t.u16(cell(27, 10)).text("MOVE").u8(0);
        t.u16(cell(27, 17)).u8(0xFB).text("TEST").u8(0xF9).text(" GO").u8(0);
        t.u16(0);
        store(images, 0x13B644, t);  // up to 0x13B68A
    }
    // test_prompt_texts: a prompt of two records and one of one record.
    list_pair(0x13B68B,
              table_bytes().u16(cell(27, 5)).u8(0xF3).text("PRESS TEST").u8(0)
                  .u16(cell(27, 24)).text("TO END").u8(0).u16(0),
              table_bytes().u16(cell(27, 5)).u8(0xF5).text("AUTO NEXT").u8(0).u16(0));  // up to 0x13B6BB
    // The caption of the settings save count, row 26 left of the count.
    store(images, 0x13B6E5, table_bytes().u16(cell(26, 20)).u8(0xFB).text("SAVES").u8(0).u16(0));
    // test_palette_block: the last eight palette entries; the banks follow
    // from entry 1, where the block's end (0x608000) lands with bit 15 cleared.
    {
        table_bytes t;
        t.u16(0x7FF0).u16(16);
        for (uint32_t colour : {0x7C00u, 0x03E0u, 0x001Fu, 0x7FFFu, 0x1234u, 0x2345u, 0x3456u, 0x4567u}) t.u16(colour);
        store(images, 0x13B6FE, t);
    }
}

}  // namespace

namespace {

// Test mode's coin settings screens: the item tables, the screens' texts,
// the strings, the presets with their groups and maps, and the small digit
// font of the fraction glyphs. Each table stays in its gap below the next.
void store_coin_settings_data(rom_images &images) {
    const auto cell = [](uint32_t row, uint32_t column) { return 0xF000 + 128 * row + 2 * column; };
    const auto within = [&images](uint32_t at, uint32_t end, const table_bytes &t) {
        if (at + t.bytes.size() > end) {
            std::fprintf(stderr, "romset_synth: the table at %06X runs past %06X\n", at, end);
            std::abort();
        }
        store(images, at, t);
    };
    // coin_preset_items, coin_detail_items and coin_detail_marker_offsets
    // (rows 4, 6, 10, 17 and 22 from row 4, column 4).
    {
        table_bytes t;
        for (uint32_t item : {0x139844u, 0x13989Bu, 0x1398B2u, 0x13991Au, 0x139E11u}) t.u32(item);
        within(0x139830, 0x139844, t);
        table_bytes d;
        for (uint32_t item : {0x139D72u, 0x139D89u, 0x139DA0u, 0x139DB7u, 0x139DCEu}) d.u32(item);
        for (uint32_t offset : {0x000u, 0x100u, 0x300u, 0x680u, 0x900u}) d.u16(offset);
        within(0x139D54, 0x139D72, d);
    }
    // The preset screen: a title, the five items' names from column 5, the
    // credits' word after the digit (its S in column 34) and chute 1's
    // heading, whose "#1" goes while the chutes are separate.
    {
        table_bytes t;
        t.u16(cell(1, 12)).u8(0xF1).text("COIN SETTINGS").u8(0);
        t.u16(cell(4, 5)).u8(0xFF).text("CHUTES").u8(0);
        t.u16(cell(6, 5)).text("CREDITS TO START").u8(0);
        t.u16(cell(6, 28)).text("CREDIT").u8(0);
        t.u16(cell(8, 5)).text("PRESET").u8(0);
        t.u16(cell(20, 5)).text("DETAILS").u8(0);
        t.u16(cell(22, 5)).text("EXIT").u8(0);
        t.u16(cell(10, 4)).u8(0xFB).text("COIN CHUTE #1").u8(0);
        t.u16(0);
        within(0x13B060, 0x13B0E4, t);
    }
    // Chute 2's heading while one block serves all players.
    within(0x13B0E4, 0x13B0FC, table_bytes().u16(cell(15, 4)).u8(0xFB).text("COIN CHUTE #2").u8(0).u16(0));
    // The chute mode's two texts, their addresses in two longs.
    {
        const table_bytes shared = table_bytes().u16(cell(4, 26)).u8(0xFB).text("SHARED  ").u8(0).u16(0);
        const table_bytes separate = table_bytes().u16(cell(4, 26)).u8(0xF9).text("SEPARATE").u8(0).u16(0);
        const uint32_t first = 0x13B104, second = first + uint32_t(shared.bytes.size());
        within(0x13B0FC, 0x13B104, table_bytes().u32(first).u32(second));
        within(first, second, shared);
        within(second, 0x13B126, separate);
    }
    // The detail screen: a title, the items' names from column 6, the
    // words after the values (their S cells seven cells right of the value)
    // and the marks that the values' routines colour in attribute 4.
    {
        table_bytes t;
        t.u16(cell(1, 14)).u8(0xF1).text("COIN DETAILS").u8(0);
        t.u16(cell(4, 6)).u8(0xFF).text("UNITS A CREDIT").u8(0);
        t.u16(cell(4, 30)).text("UNIT  *").u8(0);
        t.u16(cell(6, 6)).text("BONUS").u8(0);
        t.u16(cell(10, 6)).text("CHUTE 1").u8(0);
        t.u16(cell(10, 19)).text("#").u8(0);
        t.u16(cell(10, 38)).text("UNIT").u8(0);
        t.u16(cell(17, 6)).text("CHUTE 2").u8(0);
        t.u16(cell(17, 19)).text("#").u8(0);
        t.u16(cell(17, 38)).text("UNIT").u8(0);
        t.u16(cell(22, 6)).text("BACK").u8(0);
        t.u16(0);
        within(0x13B126, 0x13B1C2, t);
    }
    // A table's heading: its credits row's caption, then the coins row's,
    // after which the coin digits follow.
    within(0x13B1C2, 0x13B20B,
           table_bytes().u16(cell(13, 6)).u8(0xF9).text("CREDITS").u8(0).u16(cell(12, 7)).text("COINS").u8(0).u16(0));
    within(0x13B20B, 0x13B21E, table_bytes().u16(cell(9, 6)).u8(0xFB).text("EACH PLAYER").u8(0).u16(0));
    // The bonus texts in 26-byte slots (a bonus of 2 or more, whose number
    // takes the first cell; free play, which the tables print too; none),
    // the row label (the credits in its fourth blank) and the custom label.
    {
        table_bytes t;
        t.text("? UNITS EARN A BONUS UNIT").u8(0);
        t.text("FREE PLAY - NO COINS USED").u8(0);
        t.text("NO BONUS                 ").u8(0);
        within(0x13B21E, 0x13B26C, t);
        within(0x13B26C, 0x13B27F, table_bytes().text("COIN    CREDIT").u8(0));
        within(0x13B27F, 0x13B286, table_bytes().text("CUSTOM").u8(0));
    }
    // coin_presets: units a credit, bonus, units a coin of chutes 1 and 2.
    // Groups of variants: {0} the set's default rules, {1, 2, 3}, {4, 5}
    // and {6, 7, 8} (with bonus), {9, 10}, {11} free play. The step map
    // takes each index to a preset with equal chutes, the switch map a
    // preset to the variant with equal chutes.
    {
        static const uint8_t presets[][4] = {{1, 0, 1, 1}, {2, 0, 1, 1}, {2, 0, 1, 2}, {1, 0, 2, 2},
                                             {3, 0, 1, 1}, {3, 0, 2, 3}, {1, 2, 1, 1}, {2, 3, 1, 1},
                                             {1, 5, 2, 1}, {2, 4, 1, 3}, {3, 3, 2, 2}, {2, 1, 3, 4}};
        const uint32_t count = sizeof presets / sizeof presets[0];
        table_bytes groups;
        for (uint32_t first : {0u, 1u, 4u, 6u, 9u, 11u, count}) groups.u8(first);
        within(0x13B286, 0x13B295, groups);
        table_bytes t;
        t.u8(4 * count);
        for (const auto &p : presets) t.u8(p[0]).u8(p[1]).u8(p[2]).u8(p[3]);
        within(0x13B295, 0x13B2FE, t);
        table_bytes step, swap;
        for (uint32_t i : {0u, 1u, 3u, 3u, 4u, 6u, 6u, 7u, 10u, 10u, 10u, 11u}) step.u8(i);
        for (uint32_t i : {0u, 1u, 1u, 3u, 4u, 4u, 6u, 7u, 6u, 7u, 10u, 11u}) swap.u8(i);
        within(0x13B2FE, 0x13B318, step);
        within(0x13B318, 0x13B332, swap);
    }
    // small_digit_patterns: ten digits of 80 rows all different, each row
    // with pixels in both halves; the slash at +84.
    {
        table_bytes t;
        for (uint32_t n = 0; n < 80; n++) {
            const uint32_t v = (n * 37 + 11) % 225;
            t.u8((v / 15 + 1) << 4 | (v % 15 + 1));
        }
        within(0x13B332, 0x13B386, t);
        table_bytes slash;
        for (uint32_t r = 0; r < 8; r++) slash.u8(0x80 >> r);
        within(0x13B386, 0x13B38E, slash);
    }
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
// Test mode's screens beyond the menu: the input test's heading, captions
// and indicator lists of the six layouts, the switch and output test's
// texts and output list, the game settings editor's texts, item table and
// energy table, and the bookkeeping pages' and clear screen's texts.
// Captions print in attribute 2 after their first code; value texts of one
// setting cover the same cells.
void store_test_screen_data(rom_images &images) {
    const auto cell = [](uint32_t row, uint32_t column) { return 0xF000 + 128 * row + 2 * column; };
    // Text record list with one record.
    const auto line = [&cell](uint32_t row, uint32_t column, uint8_t code, const char *text) {
        return table_bytes().u16(cell(row, column)).u8(code).text(text).u8(0).u16(0);
    };
    // ---- input test: the heading; by layout n (cabinet type n % 3, separate
    // chutes from 3 on) players n % 3 + 2 in columns 10 + 6p, rows 5-10 up,
    // down, left, right, buttons 1 and 2; the system switches on rows 12-13
    // (coin 2 only with separate chutes); behind the divider button 3 of
    // every player on row 16. Player 2's directions are bits 16-23 of the
    // first port, its buttons the second port's; players 3 and 4 are on the
    // second I/O chip.
    store(images, 0x13A77A, line(1, 12, 0xF1, "INPUT TEST"));  // up to 0x13A789
    {
        uint32_t at = 0x13A7BC;  // the lists and captions, up to 0x13ADCD
        table_bytes lists, captions;
        for (uint32_t n = 0; n < 6; n++) {
            const uint32_t players = n % 3 + 2;
            const bool separate = n >= 3;
            const auto input = [](uint32_t player, uint32_t bit, bool button) {
                if (player == 0) return std::pair<uint32_t, uint32_t>{0x00, bit};
                if (player == 1) return button ? std::pair<uint32_t, uint32_t>{0x02, bit}
                                               : std::pair<uint32_t, uint32_t>{0x00, bit + 16};
                return std::pair<uint32_t, uint32_t>{player == 2 ? 0x60u : 0x62u, bit};
            };
            table_bytes list;
            static const uint32_t bits[6] = {5, 4, 7, 6, 0, 1};
            for (uint32_t p = 0; p < players; p++)
                for (uint32_t c = 0; c < 6; c++) {
                    const auto [port, bit] = input(p, bits[c], c >= 4);
                    list.u16(cell(5 + c, 10 + 6 * p)).u8(port).u8(bit);
                }
            for (uint32_t k = 0; k < (separate ? 4u : 3u); k++) list.u16(cell(12, 10 + 4 * k)).u8(0x08).u8(k);
            for (uint32_t k = 0; k < 2; k++) list.u16(cell(13, 10 + 4 * k)).u8(0x08).u8(4 + k);
            list.u16(0xFFFF);
            for (uint32_t p = 0; p < players; p++) {
                const auto [port, bit] = input(p, 2, true);
                list.u16(cell(16, 10 + 6 * p)).u8(port).u8(bit);
            }
            list.u16(0);
            table_bytes caption;
            caption.u16(cell(3, 10)).u8(0xFD);
            for (uint32_t p = 0; p < players; p++) caption.u8('1' + p).text("P    ");
            caption.u8(0);
            caption.u16(cell(12, 2)).text("SYSTEM").u8(0);
            caption.u16(cell(15, 10)).u8(0xFB).text("3RD BUTTON").u8(0);
            caption.u16(cell(25, 2)).u8(0xF7).text("LAYOUT ").u8('0' + n).u8(0).u16(0);
            lists.u32(at);
            store(images, at, list);
            at += uint32_t(list.bytes.size());
            captions.u32(at);
            store(images, at, caption);
            at += uint32_t(caption.bytes.size());
        }
        store(images, 0x13A78C, captions);
        store(images, 0x13A7A4, lists);
    }
    // ---- switch and output test: its screen, the lines for outputs driven
    // and not (the same cells on row 24), and two outputs: button 1 of
    // player 1 drives bit 2 of port 3, button 2 of player 2 (bit 17 of the
    // first port) bit 3 of port 3 (bit 19 of the port two lower).
    {
        table_bytes t;
        t.u16(cell(1, 10)).u8(0xF1).text("SWITCH TEST").u8(0);
        t.u16(cell(22, 6)).u8(0xFD).text("B1").u8(0).u16(cell(22, 12)).text("B2").u8(0).u16(0);
        store(images, 0x13ADCE, t);  // up to 0x13ADE9
    }
    {
        table_bytes t;
        t.u16(cell(23, 20)).u8(0xF9).text("OUT").u8(0).u16(cell(24, 4)).text("DRIVEN").u8(0).u16(0);
        store(images, 0x13AE13, t);  // up to 0x13AE24
    }
    store(images, 0x13AE5C, line(24, 4, 0xF7, "IDLE  "));  // up to 0x13AE67
    store(images, 0x13AE68, table_bytes().u16(cell(23, 6)).u8(0x00).u8(0).u8(0x06).u8(2)
                                .u16(cell(23, 12)).u8(0x00).u8(17).u8(0x04).u8(19).u16(0));  // up to 0x13AE75
    // ---- game settings: the item routines, the screen (the names from
    // column 11 of rows 4, 8, ..., 22 but 20; the bar's run of 18 cells of
    // character 1 from row 6, column 15), item 7's caption, the value texts
    // and the player energy of each level.
    {
        table_bytes t;
        for (uint32_t item : {0x139568u, 0x13958Au, 0x1395A1u, 0x1395DEu, 0x1395EEu, 0x139614u, 0x13962Bu,
                              0x13963Eu, 0x139651u})
            t.u32(item);
        store(images, 0x139544, t);  // up to 0x139567
    }
    {
        table_bytes t;
        t.u16(cell(1, 10)).u8(0xF1).text("GAME SETTINGS").u8(0);
        t.u16(cell(4, 11)).u8(0xFD).text("LEVEL").u8(0);
        t.u16(cell(6, 15)).text("\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01").u8(0);
        static const char *const names[] = {"LIVES", "ENERGY", "DEMO SOUND", "SCREEN", "PLAYERS", "EXTRA"};
        for (uint32_t k = 0; k < 6; k++) t.u16(cell(8 + 2 * k, 11)).text(names[k]).u8(0);
        t.u16(cell(22, 11)).text("EXIT").u8(0).u16(0);
        store(images, 0x13AF02, t);  // up to 0x13AF72
    }
    store(images, 0x13AFC1, line(20, 11, 0xFD, "DIP COPY"));  // up to 0x13AFCE
    {
        // Four tables of two lists each from 0x13AFD4, the lists from 0x13AFF4.
        uint32_t at = 0x13AFF4;
        const auto pair = [&](uint32_t table, const table_bytes &off, const table_bytes &on) {
            store(images, table, table_bytes().u32(at).u32(at + uint32_t(off.bytes.size())));
            store(images, at, off);
            at += uint32_t(off.bytes.size());
            store(images, at, on);
            at += uint32_t(on.bytes.size());
        };
        pair(0x13AFD4, line(12, 24, 0xFB, "OFF"), line(12, 24, 0xF9, "ON "));
        pair(0x13AFDC, line(14, 24, 0xFB, "NORMAL"), line(14, 24, 0xF5, "FLIP  "));
        pair(0x13AFE4, line(18, 24, 0xFB, "NO "), line(18, 24, 0xF9, "YES"));
        pair(0x13AFEC, line(20, 24, 0xF3, "OFF"), line(20, 24, 0xF9, "ON "));  // up to 0x13B041
    }
    {
        table_bytes t;
        for (uint32_t energy : {44u, 40u, 36u, 32u, 26u, 22u, 18u, 16u}) t.u8(energy);
        store(images, 0x13B050, t);
    }
    // ---- bookkeeping: page 1's captions (chutes from column 12, the counts'
    // captions up to column 24, the separators of the times), page 2's, the
    // clear screen's with its choices on rows 10 and 12 from column 14, and
    // the message, whose list ends right where the menu's further text (the
    // record that the clearing erases) begins.
    {
        table_bytes t;
        t.u16(cell(1, 10)).u8(0xF1).text("BOOKKEEPING 1").u8(0);
        for (uint32_t k = 0; k < 4; k++) {
            t.u16(cell(5 + k, 12));
            if (k == 0) t.u8(0xFD);
            t.text("COIN ").u8('1' + k).u8(0);
        }
        t.u16(cell(9, 14)).text("TOTAL COINS").u8(0).u16(cell(11, 18)).text("CREDITS").u8(0);
        t.u16(cell(12, 17)).text("SERVICES").u8(0).u16(cell(13, 14)).text("ALL CREDITS").u8(0);
        t.u16(cell(15, 20)).text("PLAYS").u8(0);
        static const char *const times[] = {"UPTIME", "PLAY TIME", "AVERAGE", "LONGEST", "SHORTEST"};
        for (uint32_t k = 0; k < 5; k++) {
            t.u16(cell(17 + k, 2)).text(times[k]).u8(0);
            if (k < 2) t.u16(cell(17 + k, 25)).text("D  :  :").u8(0);
            else t.u16(cell(17 + k, 28)).text(":  :").u8(0);
        }
        t.u16(cell(22, 2)).text("SHARE").u8(0).u16(cell(22, 31)).text("%").u8(0).u16(0);
        store(images, 0x13B38E, t);  // up to 0x13B467
    }
    {
        table_bytes t;
        t.u16(cell(1, 10)).u8(0xF1).text("BOOKKEEPING 2").u8(0);
        for (uint32_t j = 0; j < 12; j++) {
            t.u16(cell(6 + j, 2));
            if (j == 0) t.u8(0xFD);
            t.text("TIME ").u8(j < 10 ? '0' + j : 'A' + j - 10).u8(0);
        }
        t.u16(cell(20, 2)).text("AVERAGE").u8(0).u16(cell(21, 2)).text("VALUE A").u8(0);
        t.u16(cell(22, 2)).text("VALUE B").u8(0).u16(0);
        store(images, 0x13B506, t);  // up to 0x13B5A3
    }
    {
        table_bytes t;
        t.u16(cell(4, 12)).u8(0xF1).text("CLEAR BOOKS").u8(0);
        t.u16(cell(10, 14)).u8(0xFF).text("YES").u8(0).u16(cell(12, 14)).text("NO").u8(0).u16(0);
        store(images, 0x13B600, t);  // up to 0x13B61C
    }
    store(images, 0x13B635, line(16, 12, 0xFB, "ALL CLEAR"));  // up to 0x13B643
}

// The self test, the sound test and the screen test: the self test's page
// text, progress text, result cells and result words, the sound test's 125
// codes and caption, and the screen test's two page texts, each in its gap
// between the tables around it.
void store_test_screens_data(rom_images &images) {
    const auto cell = [](uint32_t row, uint32_t column) { return 0xF000 + 128 * row + 2 * column; };
    // self_test_page_text: the title in two colours, the headings of the
    // ROM and the RAM items in a third (up to 0x13A6A3, before the busy text).
    {
        table_bytes t;
        t.u16(cell(2, 12)).u8(0xF1).text("SELF").u8(0xF3).text(" TEST").u8(0);
        t.u16(cell(5, 2)).u8(0xF9).text("ROM").u8(0);
        t.u16(cell(11, 2)).text("RAM").u8(0);
        t.u16(0);
        store(images, 0x13A687, t);
    }
    // self_test_busy_text, laid from row 25, column 14.
    store(images, 0x13A6A9, table_bytes().text("TESTING").u8(0));
    // self_test_result_cells: the ROM checks on rows 6 and 8 (left of their
    // value cells at columns 14 and 27), video and sprite RAM nibbles on
    // rows 12 and 14, the palette halves on row 16, work RAM on row 18 and
    // shared RAM on row 20.
    {
        table_bytes t;
        for (const auto &[row, column] : {std::pair{6u, 8u}, {6u, 21u}, {8u, 8u}, {8u, 21u}}) t.u16(cell(row, column));
        for (uint32_t row : {12u, 14u})
            for (uint32_t n = 0; n < 4; n++) t.u16(cell(row, 8 + 6 * n));
        for (uint32_t n = 0; n < 4; n++) t.u16(cell(16, 8 + 6 * n));
        t.u16(cell(18, 8)).u16(cell(18, 14)).u16(cell(20, 8));
        store(images, 0x13A73C, t);  // up to 0x13A761
    }
    // self_test_result_words: codes 0-3, each an attribute byte, four
    // characters and a byte never read.
    {
        table_bytes t;
        t.u8(0x02).text("----").u8(0xE0);
        t.u8(0x06).text("TEST").u8(0xE1);
        t.u8(0x04).text(" OK ").u8(0xE2);
        t.u8(0x0A).text("BAD!").u8(0xE3);
        store(images, 0x13A762, t);  // up to 0x13A779
    }
    // sound_test_codes: 125 distinct non-zero codes.
    {
        table_bytes t;
        for (uint32_t n = 0; n < 125; n++) t.u8(0x11 + 7 * n);
        store(images, 0x139140, t);  // up to 0x1391BC
    }
    // The sound test's captions: the number goes to row 10, columns 21-24.
    store(images, 0x13AE76,
          table_bytes().u16(cell(3, 14)).u8(0xF1).text("SOUND TEST").u8(0).u16(cell(10, 12)).u8(0xFB).text("CODE")
              .u8(0).u16(0));  // up to 0x13AE8D
    // The screen test's page texts: inside the first page's frame above
    // the bars, and over the second page's grid.
    store(images, 0x13AED6, table_bytes().u16(cell(2, 14)).u8(0xF7).text("COLOUR BARS").u8(0).u16(0));  // to 0x13AEE6
    store(images, 0x13AEEB, table_bytes().u16(cell(13, 15)).u8(0xF5).text("GRID TEST").u8(0).u16(0));  // to 0x13AEF9
}

// ---- fighter module B

// An anim_script without part tables: (duration, dx, sprite id) frames.
table_bytes fighter_script(std::initializer_list<attack_frame> frames) {
    table_bytes t;
    t.u16(0).u16(0).u16(uint32_t(frames.size()));
    for (const attack_frame &f : frames) t.u8(f.duration).u8(0).u8(uint8_t(f.dx)).u8(uint8_t(f.dz)).u16(f.sprite);
    return t;
}

// fighter_event_table: the four event entries the update knows, then the
// low half of a fifth long, whose high half is the stand script's first
// halfword (0): an entry without code. The state scripts, each in its gap
// before the next table or script, with durations of their own (none of
// them 1, so every end test can pass): stand (state 0) up to 0x1075D3, the
// recovery (state 3, moving on at its third frame) up to 0x107629, the pose
// of state 63 up to 0x1084D5, the companion state -2 up to 0x10856D and the
// entry states 61 and 62 up to 0x10868B.
void store_fighter_data(rom_images &images) {
    store(images, 0x10759C, table_bytes().u32(0x107C36).u32(0x11178C).u32(0x11519C).u32(0x1187B0).u16(0x4D21));
    store(images, 0x1075AE, fighter_script({{6, 0, 0, 20}, {8, 0, 0, 21}, {9, 0, 0, 22}}));
    store(images, 0x1075D4, fighter_script({{5, 0, 0, 24}, {3, 0, 0, 25}, {7, 1, 0, 26}, {4, 0, 0, 27}}));
    store(images, 0x1084C2, fighter_script({{11, 0, 0, 30}, {13, 0, 0, 31}}));
    store(images, 0x108562, fighter_script({{10, 0, 0, 33}}));
    store(images, 0x108680, fighter_script({{12, 0, 0, 35}}));
}

// Fighter module B's ground scripts, each in its gap before the next: the
// hold pose up to 0x10767F; the stop pose (two frames) up to 0x107691; the
// walk with orient bit 0 set at 0x107698, the long 6 bytes before it naming
// its alternative, which lies behind it in the same gap (up to 0x107705);
// the same for the walk with bit 0 clear at 0x10770C (up to 0x10777B); the
// run up to 0x1077AD; the run attack at 0x1077BA with its attack_header
// (hit type 3: a connect keeps state 4) and the connect script's long in
// front of it, one frame up to 0x1077C7. Durations differ from script to
// script and frame to frame, none of them 1.
void store_fighter_ground_data(rom_images &images) {
    store(images, 0x10762A, fighter_script({{7, 0, 0, 40}, {5, 0, 0, 41}}));
    store(images, 0x107680, fighter_script({{9, 0, 0, 42}, {11, 0, 0, 43}}));
    store(images, 0x107692, table_bytes().u32(0x1076C2));
    store(images, 0x107698, fighter_script({{5, 0, 0, 44}, {6, 0, 0, 45}, {7, 0, 0, 46}, {8, 0, 0, 47}}));
    store(images, 0x1076C2, fighter_script({{4, 0, 0, 48}, {3, 0, 0, 49}, {2, 0, 0, 50}}));
    store(images, 0x107706, table_bytes().u32(0x107740));
    store(images, 0x10770C, fighter_script({{6, 0, 0, 52}, {5, 0, 0, 53}, {9, 0, 0, 54}, {3, 0, 0, 55}}));
    store(images, 0x107740, fighter_script({{2, 0, 0, 56}, {4, 0, 0, 57}, {6, 0, 0, 58}}));
    store(images, 0x10777C, fighter_script({{3, 0, 0, 60}, {5, 0, 0, 61}}));
    store(images, 0x1077AE, table_bytes().u32(0x1075D4));
    store(images, 0x1077B2, attack_script({3, 9, 6, 4, 28, -40, -4, 0, {{12, 0, 0, 62}}}));
}

// The jump and the air attacks, each in its gap (last bytes given): the
// jump script (states 24 and 25) with ten frames to 0x107809: frame 0 the
// end test, the crouch 1-2, the take-off 3, the apex 5 and the landing 8
// each with a duration of its own, and 6-7 long enough for a jump from the
// floor to land in them; the attack scripts behind their attack_headers
// (hit types above 2, attack frame 1): the jump attack (state 6) from
// 0x107810 to 0x10782F, state 7 from 0x107850 to 0x107875, the dive (state
// 6) from 0x10787C to 0x10789B and the drop attack (state 8) from 0x10789C
// to 0x1078BB (three frames, before the first swing's connect long), whose
// frame 1 lasts through a fall from a jump's height. The
// special's script (state 28) to 0x108559.
void store_fighter_jump_data(rom_images &images) {
    store(images, 0x1077C8,
          fighter_script({{3, 0, 0, 40}, {2, 0, 0, 41}, {4, 0, 0, 42}, {5, 0, 0, 43}, {6, 0, 0, 44},
                          {7, 0, 0, 45}, {22, 0, 0, 46}, {26, 0, 0, 47}, {9, 0, 0, 48}, {8, 0, 0, 49}}));
    store(images, 0x107818 - 8, attack_script({3, 8, 6, 8, 40, -50, -10, 1, {{7, 0, 0, 50}, {9, 0, 0, 51}, {5, 0, 0, 52}}}));
    store(images, 0x107858 - 8,
          attack_script({4, 9, 7, 6, 36, -56, -8, 1, {{6, 0, 0, 53}, {8, 0, 0, 54}, {10, 0, 0, 55}, {5, 0, 0, 56}}}));
    store(images, 0x107884 - 8, attack_script({5, 10, 8, 10, 44, -40, -4, 1, {{8, 0, 0, 57}, {6, 0, 0, 58}, {10, 0, 0, 59}}}));
    store(images, 0x1078A4 - 8,
          attack_script({6, 11, 9, -6, 30, -30, 0, 1, {{3, 0, 0, 60}, {40, 0, 0, 61}, {6, 0, 0, 62}}}));
    store(images, 0x108542, fighter_script({{14, 0, 0, 64}, {16, 0, 0, 65}, {12, 0, 0, 66}}));
}

// Fighter module B's hit reactions, each script in its gap before the next
// (last bytes given), durations of their own and none of them 1, so every
// end test (frame 0 with timer 2) can pass; sprites 100 on. States 31 and
// 32 (0x107E58, frame 1 long) to 0x107E77, state 32 to 0x107E97, 33 to
// 0x107EB7, 34 (frame 1 long: the slide) to 0x107EDD, 39 to 0x107EFD, 34's
// alternative to 0x107F23, 35 to 0x107F37, 36 (the launch; frame 3 held
// at the top) to 0x107F57, 37 to 0x107F77, 38 to 0x107F97, 40 and its
// alternative (seven frames: the knock at frame 2, frame 5 held) to
// 0x107FC9 and 0x107FFB, 41 and 43 to 0x108013; state 42's x steps, one
// signed byte per frame, to 0x10801D, its script to 0x10804F; the knock-back
// of states 44 and 57 (frame 2 held) to 0x108067; state 45's x steps to
// 0x108071, its script (frame 3 lasting 2) to 0x1080A9; the thrown states,
// each flight frame lasting 2: 46 (flight frame 6) to 0x1080E7, 47 (7) to
// 0x108129, state 48's six (x, height) step pairs to 0x108135, 48 (6) to
// 0x108175, 49 (4, frame 7 long) to 0x1081B3, 50 (frames 4 and 7) to
// 0x1081EB, 51 (6) to 0x108229; 52 to 0x108255, 53 (frame 4) to 0x10827B,
// 56 to 0x10828F, 55 to 0x1082B5; state 27's landings after damage below 8
// to 0x1083FD and after 8 or more to 0x108429.
void store_fighter_hit_data(rom_images &images) {
    store(images, 0x107E58, fighter_script({{3, 0, 0, 100}, {6, 0, 0, 101}, {4, 0, 0, 102}, {5, 0, 0, 103}}));
    store(images, 0x107E78, fighter_script({{4, 0, 0, 104}, {5, 0, 0, 105}, {3, 0, 0, 106}, {2, 0, 0, 107}}));
    store(images, 0x107E98, fighter_script({{2, 0, 0, 108}, {7, 0, 0, 109}, {3, 0, 0, 110}, {4, 0, 0, 111}}));
    store(images, 0x107EB8,
          fighter_script({{3, 0, 0, 112}, {5, 0, 0, 113}, {4, 0, 0, 114}, {2, 0, 0, 115}, {6, 0, 0, 116}}));
    store(images, 0x107EDE, fighter_script({{5, 0, 0, 117}, {8, 0, 0, 118}, {2, 0, 0, 119}, {3, 0, 0, 120}}));
    store(images, 0x107EFE,
          fighter_script({{2, 0, 0, 121}, {4, 0, 0, 122}, {6, 0, 0, 123}, {3, 0, 0, 124}, {5, 0, 0, 125}}));
    store(images, 0x107F24, fighter_script({{6, 0, 0, 126}, {4, 0, 0, 127}}));
    store(images, 0x107F38, fighter_script({{3, 0, 0, 128}, {4, 0, 0, 129}, {5, 0, 0, 130}, {9, 0, 0, 131}}));
    store(images, 0x107F58, fighter_script({{4, 0, 0, 132}, {6, 0, 0, 133}, {2, 0, 0, 134}, {5, 0, 0, 135}}));
    store(images, 0x107F78, fighter_script({{7, 0, 0, 136}, {3, 0, 0, 137}, {5, 0, 0, 138}, {2, 0, 0, 139}}));
    store(images, 0x107F98,
          fighter_script({{2, 0, 0, 140}, {3, 0, 0, 141}, {4, 0, 0, 142}, {5, 0, 0, 143}, {6, 0, 0, 144},
                          {7, 0, 0, 145}, {3, 0, 0, 146}}));
    store(images, 0x107FCA,
          fighter_script({{3, 0, 0, 147}, {2, 0, 0, 148}, {5, 0, 0, 149}, {4, 0, 0, 150}, {7, 0, 0, 151},
                          {6, 0, 0, 152}, {2, 0, 0, 153}}));
    store(images, 0x107FFC, fighter_script({{5, 0, 0, 154}, {3, 0, 0, 155}, {4, 0, 0, 156}}));
    {
        table_bytes t;
        for (int step : {-3, 2, -5, 4, 1, -2, 6, -1, 3, -4}) t.u8(uint8_t(step));
        store(images, 0x108014, t);
    }
    store(images, 0x10801E,
          fighter_script({{2, 0, 0, 157}, {3, 0, 0, 158}, {4, 0, 0, 159}, {2, 0, 0, 160}, {5, 0, 0, 161},
                          {3, 0, 0, 162}, {4, 0, 0, 163}}));
    store(images, 0x108050, fighter_script({{4, 0, 0, 164}, {3, 0, 0, 165}, {6, 0, 0, 166}}));
    {
        table_bytes t;
        for (int step : {2, -4, 3, -1, 5, -2, 1, -3, 4, -5}) t.u8(uint8_t(step));
        store(images, 0x108068, t);
    }
    store(images, 0x108072,
          fighter_script({{3, 0, 0, 167}, {4, 0, 0, 168}, {5, 0, 0, 169}, {2, 0, 0, 170}, {6, 0, 0, 171},
                          {3, 0, 0, 172}, {4, 0, 0, 173}, {2, 0, 0, 174}}));
    store(images, 0x1080AA,
          fighter_script({{3, 0, 0, 175}, {4, 0, 0, 176}, {2, 0, 0, 177}, {5, 0, 0, 178}, {3, 0, 0, 179},
                          {4, 0, 0, 180}, {2, 0, 0, 181}, {6, 0, 0, 182}, {3, 0, 0, 183}}));
    store(images, 0x1080E8,
          fighter_script({{2, 0, 0, 184}, {3, 0, 0, 185}, {4, 0, 0, 186}, {5, 0, 0, 187}, {2, 0, 0, 188},
                          {3, 0, 0, 189}, {4, 0, 0, 190}, {2, 0, 0, 191}, {8, 0, 0, 192}, {3, 0, 0, 193}}));
    {
        table_bytes t;
        for (int step : {3, -2, -4, 1, 5, -3, -2, 2, 1, -1, -3, 4}) t.u8(uint8_t(step));
        store(images, 0x10812A, t);
    }
    store(images, 0x108138,
          fighter_script({{3, 0, 0, 194}, {2, 0, 0, 195}, {4, 0, 0, 196}, {5, 0, 0, 197}, {3, 0, 0, 198},
                          {2, 0, 0, 199}, {2, 0, 0, 200}, {7, 0, 0, 201}, {4, 0, 0, 202}}));
    store(images, 0x108176,
          fighter_script({{4, 0, 0, 203}, {3, 0, 0, 204}, {5, 0, 0, 205}, {2, 0, 0, 206}, {2, 0, 0, 207},
                          {6, 0, 0, 208}, {3, 0, 0, 209}, {9, 0, 0, 210}, {4, 0, 0, 211}}));
    store(images, 0x1081B4,
          fighter_script({{3, 0, 0, 212}, {4, 0, 0, 213}, {2, 0, 0, 214}, {5, 0, 0, 215}, {6, 0, 0, 216},
                          {3, 0, 0, 217}, {4, 0, 0, 218}, {5, 0, 0, 219}}));
    store(images, 0x1081EC,
          fighter_script({{2, 0, 0, 220}, {4, 0, 0, 221}, {3, 0, 0, 222}, {5, 0, 0, 223}, {4, 0, 0, 224},
                          {3, 0, 0, 225}, {2, 0, 0, 226}, {6, 0, 0, 227}, {5, 0, 0, 228}}));
    store(images, 0x10822A,
          fighter_script({{5, 0, 0, 229}, {4, 0, 0, 230}, {6, 0, 0, 231}, {3, 0, 0, 232}, {7, 0, 0, 233},
                          {2, 0, 0, 234}}));
    store(images, 0x108256,
          fighter_script({{4, 0, 0, 235}, {6, 0, 0, 236}, {3, 0, 0, 237}, {5, 0, 0, 238}, {7, 0, 0, 239}}));
    store(images, 0x10827C, fighter_script({{8, 0, 0, 240}, {5, 0, 0, 241}}));
    store(images, 0x108290,
          fighter_script({{6, 0, 0, 242}, {3, 0, 0, 243}, {9, 0, 0, 244}, {4, 0, 0, 245}, {2, 0, 0, 246}}));
    store(images, 0x1083D2,
          fighter_script({{5, 0, 0, 247}, {7, 0, 0, 248}, {3, 0, 0, 249}, {9, 0, 0, 250}, {4, 0, 0, 251},
                          {6, 0, 0, 252}}));
    store(images, 0x1083FE,
          fighter_script({{6, 0, 0, 253}, {4, 0, 0, 254}, {8, 0, 0, 255}, {3, 0, 0, 256}, {10, 0, 0, 257},
                          {5, 0, 0, 258}}));
}

// A move's attack script at script with its attack_header in front and,
// 12 bytes before it, the long naming the script its connect switches to.
void store_move(rom_images &images, uint32_t script, uint32_t connect, const attack &a) {
    store(images, script - 12, table_bytes().u32(connect));
    store(images, script - 8, attack_script(a));
}

// Fighter module B's moves, each script in its gap behind its connect long
// and attack_header (last bytes given). Hit types below 10 (nothing posted
// by the scan: the contact step's area check posts at the attack frame) and
// 10 or more (posted and linked by the scan); boxes reaching from 4 to 30
// in front, 6 to 50 for the moves chosen from 20 away, and one (index 6,
// state 18) from 60 to 80 that misses a target at the first reach. The
// first swing (state 10, attack frame 2, so its hit comes frames after its
// start) up to 0x1078E5 with its connect script (state 11)
// behind it to 0x107905; state 12 to 0x10797D, its connect (13) to
// 0x10799D; states 14, 16, 18 and 20 connect to the scripts of 15, 17, 19
// and 21, which connect to themselves: 14 to 0x107A39, 15 to 0x107A65, 16 to
// 0x107A91, 17 to 0x107AF9, 18 to 0x107B31, 19 (six frames) to 0x107B91, 20
// to 0x107BC3, 21 (nine frames, request 54) to 0x107C0D; the two-button move
// (state 5, twelve frames) to 0x107CFF, its connect script to 0x107D19; the
// throw (state 30) to 0x10831D and the grab (29) to 0x108361, each
// connecting to itself; the leap (state 9), one frame to 0x108381.
// fighter_move_select_table's entries -2 to 9 (0x10755C-0x107588): the
// grab's and throw's scripts, then the scripts of states 10, 12, 14-21.
void store_fighter_move_data(rom_images &images) {
    store_move(images, 0x1078C8, 0x1078EE, {2, 5, 6, 4, 30, -40, -4, 2, {{5, 0, 0, 70}, {4, 2, 0, 71}, {6, 0, 0, 72}, {3, 0, 0, 73}}});
    store(images, 0x1078E6, attack_script({2, 5, 6, 4, 30, -40, -4, -1, {{4, 0, 0, 74}, {5, 0, 0, 75}, {3, 0, 0, 76}}}));
    store_move(images, 0x107960, 0x107986, {1, 6, 7, 4, 30, -40, -4, 1, {{6, 0, 0, 77}, {3, 1, 0, 78}, {5, 0, 0, 79}, {4, 0, 0, 80}}});
    store(images, 0x10797E, attack_script({1, 6, 7, 4, 30, -40, -4, -1, {{7, 0, 0, 81}, {3, 0, 0, 82}, {6, 0, 0, 83}}}));
    store_move(images, 0x107A1C, 0x107A48, {2, 7, 5, 4, 30, -40, -4, 1, {{3, 0, 0, 84}, {6, 0, 0, 85}, {4, 0, 0, 86}, {5, 0, 0, 87}}});
    store_move(images, 0x107A48, 0x107A48, {3, 8, 6, 4, 30, -40, -4, 1, {{4, 0, 0, 88}, {5, 0, 0, 89}, {6, 0, 0, 90}, {3, 0, 0, 91}}});
    store_move(images, 0x107A74, 0x107ADC, {2, 9, 8, 6, 50, -40, -4, 1, {{5, 0, 0, 92}, {7, 0, 0, 93}, {4, 0, 0, 94}, {6, 0, 0, 95}}});
    store_move(images, 0x107ADC, 0x107ADC, {11, 10, 9, 6, 50, -40, -4, 1, {{4, 0, 0, 96}, {8, 0, 0, 97}, {3, 0, 0, 98}, {5, 0, 0, 99}}});
    store_move(images, 0x107B14, 0x107B68, {2, 11, 7, 60, 80, -40, -4, 1, {{6, 0, 0, 100}, {4, 0, 0, 101}, {7, 0, 0, 102}, {3, 0, 0, 103}}});
    store_move(images, 0x107B68, 0x107B68, {4, 12, 6, 6, 50, -40, -4, 2,
                                            {{5, 0, 0, 104}, {3, 0, 0, 105}, {4, 0, 0, 106}, {6, 0, 0, 107}, {5, 0, 0, 108}, {7, 0, 0, 109}}});
    store_move(images, 0x107BA6, 0x107BD2, {2, 13, 8, 6, 50, -40, -4, 1, {{7, 0, 0, 110}, {5, 0, 0, 111}, {3, 0, 0, 112}, {4, 0, 0, 113}}});
    store_move(images, 0x107BD2, 0x107BD2, {12, 14, 9, 4, 30, -40, -4, 2,
                                            {{6, 0, 0, 114}, {4, 0, 0, 115}, {5, 0, 0, 116}, {3, 0, 0, 117}, {7, 0, 0, 118},
                                             {4, 0, 0, 119}, {6, 0, 0, 120}, {5, 0, 0, 121}, {3, 0, 0, 122}}});
    {
        attack a{2, 15, 10, 4, 30, -40, -4, 3, {}};
        for (uint16_t k = 0; k < 12; k++) a.frames.push_back({uint8_t(3 + k % 4), 0, 0, uint16_t(130 + k)});
        store_move(images, 0x107CB2, 0x107D08, a);
        store(images, 0x107D00, attack_script({2, 15, 10, 4, 30, -40, -4, -1, {{5, 0, 0, 142}, {4, 0, 0, 143}}}));
    }
    store_move(images, 0x108306, 0x108306, {14, 21, 4, 4, 30, -40, -4, 0, {{6, 0, 0, 150}, {5, 0, 0, 151}, {7, 0, 0, 152}}});
    store_move(images, 0x10834A, 0x10834A, {12, 20, 3, 4, 30, -40, -4, 0, {{5, 0, 0, 153}, {6, 0, 0, 154}, {4, 0, 0, 155}}});
    store_move(images, 0x108376, 0x108376, {5, 16, 2, 4, 20, -30, 0, -1, {{9, 0, 0, 156}}});
    table_bytes select;
    for (uint32_t script : {0x10834Au, 0x108306u, 0x1078C8u, 0x107960u, 0x107A1Cu, 0x107A48u, 0x107A74u, 0x107ADCu,
                            0x107B14u, 0x107B68u, 0x107BA6u, 0x107BD2u})
        select.u32(script);
    store(images, 0x10755C, select);
}

// ---- fighter module E

// Fighter module E's ground, jump and air scripts, each in its gap before
// the next (last bytes given), durations of their own and none of them 1,
// so every end test (frame 0 with timer 2) can pass; sprites 300 on.
// fighter_move_select_table's entries -2 to 9 (0x110608-0x110637) name the
// grab's and throw's scripts and the moves' scripts of
// store_fighter_e_moves_data. The byte in front of every script without an
// attack_header is 0xFF: no attack frame. The stand (state 0) to 0x110665; the second stand
// (state 3) to 0x1106A3; the idle stance, two frames, to 0x1106BD; the long
// at 0x1106BE naming the walk's alternative (orient bit 0 set), the walk at
// 0x1106C4 to 0x1106E1 and its alternative behind it to 0x1106F9; the same
// for orient bit 0 clear: the long at 0x110732, the walk at 0x110738 to
// 0x110755, its alternative to 0x11076D; the run to 0x1107B9; the run attack
// (hit type 2: a connect makes state 5 of it) behind its connect long
// (0x1107CE) and attack_header, to 0x1107EB; the jump, ten frames to
// 0x110835: the end test at frame 0, the crouch 1-2, the take-off 3 (two
// game frames), 4 short enough for frame 5 to be held while the jump still
// rises, the landing 8 with a duration of its own, 6 and 7 long enough for
// a jump from the floor to come down in them; the
// air attacks behind their attack_headers: the plain one (hit type 3) to
// 0x110855, the button-2 one (hit type 3) to 0x11089F, the flying kick (hit
// type 10) to 0x1108C5; the dive's wind-up behind a header without attack
// frame, to 0x1108DF; the dive (hit type 2) behind its connect long
// (0x1108E2) and header, to 0x110905; the byte 0xFF in front of the dive's
// landing, which lies to 0x110919; the two-button attack (state 5, hit type
// 2, connecting to itself) behind its connect long (0x110E3C) and header,
// eight frames to 0x110E7D, frame 6 lasting two game frames.
void store_fighter_e_ground_data(rom_images &images) {
    {
        table_bytes select;
        for (uint32_t script : {0x111458u, 0x111414u, 0x110944u, 0x1109D2u, 0x110AC2u, 0x110B16u, 0x110B60u, 0x110C04u,
                                0x110C6Cu, 0x110CB6u, 0x110D0Au, 0x110D4Au})
            select.u32(script);
        store(images, 0x110608, select);
    }
    for (uint32_t script : {0x11064Eu, 0x110680u, 0x1106ACu, 0x1106C4u, 0x110738u, 0x1107A8u, 0x1107F4u})
        store(images, script - 1, table_bytes().u8(0xFF));
    store(images, 0x11064E, fighter_script({{6, 0, 0, 300}, {9, 0, 0, 301}, {7, 0, 0, 302}}));
    store(images, 0x110680, fighter_script({{5, 0, 0, 303}, {4, 0, 0, 304}, {8, 0, 0, 305}, {3, 0, 0, 306}, {6, 0, 0, 307}}));
    store(images, 0x1106AC, fighter_script({{10, 0, 0, 308}, {12, 0, 0, 309}}));
    store(images, 0x1106BE, table_bytes().u32(0x1106E2));
    store(images, 0x1106C4, fighter_script({{5, 0, 0, 310}, {6, 0, 0, 311}, {7, 0, 0, 312}, {8, 0, 0, 313}}));
    store(images, 0x1106E2, fighter_script({{4, 0, 0, 314}, {3, 0, 0, 315}, {2, 0, 0, 316}}));
    store(images, 0x110732, table_bytes().u32(0x110756));
    store(images, 0x110738, fighter_script({{6, 0, 0, 317}, {5, 0, 0, 318}, {9, 0, 0, 319}, {3, 0, 0, 320}}));
    store(images, 0x110756, fighter_script({{2, 0, 0, 321}, {4, 0, 0, 322}, {6, 0, 0, 323}}));
    store(images, 0x1107A8, fighter_script({{3, 0, 0, 324}, {5, 0, 0, 325}}));
    store_move(images, 0x1107DA, 0x110E48, {2, 9, 6, 4, 28, -40, -4, 0, {{12, 0, 0, 326}, {10, 0, 0, 327}}});
    store(images, 0x1107F4,
          fighter_script({{3, 0, 0, 328}, {2, 0, 0, 329}, {4, 0, 0, 330}, {2, 0, 0, 331}, {6, 0, 0, 332},
                          {5, 0, 0, 333}, {22, 0, 0, 334}, {26, 0, 0, 335}, {9, 0, 0, 336}, {5, 0, 0, 337}}));
    store(images, 0x11083E - 8, attack_script({3, 8, 6, 8, 40, -50, -10, 1, {{7, 0, 0, 338}, {9, 0, 0, 339}, {5, 0, 0, 340}}}));
    store(images, 0x110888 - 8, attack_script({3, 9, 7, 6, 36, -56, -8, 1, {{6, 0, 0, 341}, {8, 0, 0, 342}, {10, 0, 0, 343}}}));
    store(images, 0x1108B4 - 8, attack_script({10, 10, 8, 10, 44, -40, -4, 1, {{8, 0, 0, 344}, {6, 0, 0, 345}}}));
    store(images, 0x1108CE - 8, attack_script({3, 8, 5, 4, 20, -30, 0, -1, {{4, 0, 0, 346}, {5, 0, 0, 347}}}));
    store_move(images, 0x1108EE, 0x1108EE, {2, 11, 9, -6, 30, -30, 0, 1, {{3, 0, 0, 348}, {40, 0, 0, 349}, {6, 0, 0, 350}}});
    store(images, 0x110907, table_bytes().u8(0xFF));
    store(images, 0x110908, fighter_script({{7, 0, 0, 351}, {9, 0, 0, 352}}));
    {
        attack a{2, 15, 10, 4, 30, -40, -4, 3, {}};
        for (uint16_t k = 0; k < 8; k++) a.frames.push_back({uint8_t(k == 6 ? 2 : 3 + k % 4), 0, 0, uint16_t(353 + k)});
        store_move(images, 0x110E48, 0x110E48, a);
    }
}

// Fighter module E's moves, grab, throw, held poses, leap, special and
// scripted states, each script in its gap before the next (last bytes
// given), durations of their own and none of them 1, so every end test can
// pass; sprites 360 on. The moves behind their connect longs and
// attack_headers, hit type 2 (a connect makes the odd state of the
// follow-up) for states 10, 12, 14, 16, 18 and 20, hit type 3 for the
// others: state 10's first swing to 0x110961 and its follow-up (state 11)
// to 0x11098F, the second swing to 0x1109EF, state 12 to 0x110A55 and its
// follow-up (13) to 0x110A87; 14 (seven frames, its window from 6) to
// 0x110AF1, connecting to 15, which lies to 0x110B33; 16 (nine frames, its
// sound at 8) to 0x110B9B, connecting to 17, to 0x110C21; 18 to 0x110C89,
// connecting to 19 (six frames, its window from 5), to 0x110CDF; 20 to
// 0x110D27, connecting to 21 (nine frames, its window from 7), to
// 0x110D85. The held-animation table at 0x110638 (entries 0-4) and the
// four held poses of five frames from 0x110D90 to 0x110E25; the four escape
// thresholds at 0x10E896 (the second reached escapes at the third, which
// the fourth equals); the throw (state 30) to 0x111431 and the grab (29)
// to 0x11146F behind their attack_headers, each connecting to itself; the
// leap (state 9), one frame to 0x11148F; the caught states (64): the first
// pose, one frame to 0x11149D, the two struggles of four frames to 0x1114BD
// and 0x1114DD; the scripted pose (63) to 0x1115E1 and its closing script
// to 0x111605; the special (28) to 0x1116C9; the eight longs of the item
// uses (state -1) by kind at 0x1116E2 and their one-frame scripts from
// 0x111704, 14 bytes apart, to 0x111771; the grab sprite's frame entry
// (sprite 2719).
void store_fighter_e_moves_data(rom_images &images) {
    store_move(images, 0x110944, 0x110972, {2, 1, 5, 4, 30, -40, -4, 1, {{5, 0, 0, 360}, {4, 0, 0, 361}, {6, 0, 0, 362}, {3, 0, 0, 363}}});
    store_move(images, 0x110972, 0x110972, {3, 2, 5, 4, 30, -40, -4, -1, {{4, 0, 0, 364}, {5, 0, 0, 365}, {3, 0, 0, 366}, {6, 0, 0, 367}}});
    store_move(images, 0x1109D2, 0x110972, {2, 1, 6, 6, 32, -42, -4, 1, {{4, 0, 0, 368}, {6, 0, 0, 369}, {3, 0, 0, 370}, {5, 0, 0, 371}}});
    store_move(images, 0x110A38, 0x110A70, {2, 3, 7, 4, 34, -44, -6, 2, {{6, 0, 0, 372}, {3, 0, 0, 373}, {5, 0, 0, 374}, {4, 0, 0, 375}}});
    store_move(images, 0x110A70, 0x110A70, {3, 4, 7, 4, 34, -44, -6, -1, {{5, 0, 0, 376}, {7, 0, 0, 377}, {4, 0, 0, 378}}});
    store_move(images, 0x110AC2, 0x110B16, {2, 5, 6, 4, 30, -40, -4, 2,
                                            {{3, 0, 0, 379}, {4, 0, 0, 380}, {5, 0, 0, 381}, {3, 0, 0, 382}, {6, 0, 0, 383},
                                             {4, 0, 0, 384}, {5, 0, 0, 385}}});
    store_move(images, 0x110B16, 0x110B16, {3, 6, 8, 4, 30, -40, -4, 1, {{4, 0, 0, 386}, {6, 0, 0, 387}, {5, 0, 0, 388}, {3, 0, 0, 389}}});
    store_move(images, 0x110B60, 0x110C04, {2, 7, 8, 6, 50, -40, -4, 3,
                                            {{4, 0, 0, 390}, {3, 0, 0, 391}, {5, 0, 0, 392}, {4, 0, 0, 393}, {6, 0, 0, 394},
                                             {3, 0, 0, 395}, {5, 0, 0, 396}, {4, 0, 0, 397}, {7, 0, 0, 398}}});
    store_move(images, 0x110C04, 0x110C04, {3, 8, 9, 6, 50, -40, -4, 1, {{5, 0, 0, 399}, {8, 0, 0, 400}, {3, 0, 0, 401}, {6, 0, 0, 402}}});
    store_move(images, 0x110C6C, 0x110CB6, {2, 9, 7, 8, 60, -40, -4, 1, {{6, 0, 0, 403}, {4, 0, 0, 404}, {7, 0, 0, 405}, {3, 0, 0, 406}}});
    store_move(images, 0x110CB6, 0x110CB6, {3, 10, 6, 6, 50, -40, -4, 2,
                                            {{5, 0, 0, 407}, {3, 0, 0, 408}, {4, 0, 0, 409}, {6, 0, 0, 410}, {5, 0, 0, 411}, {7, 0, 0, 412}}});
    store_move(images, 0x110D0A, 0x110D4A, {2, 11, 8, 6, 50, -40, -4, 1, {{7, 0, 0, 413}, {5, 0, 0, 414}, {3, 0, 0, 415}, {4, 0, 0, 416}}});
    store_move(images, 0x110D4A, 0x110D4A, {3, 12, 9, 4, 30, -40, -4, 2,
                                            {{6, 0, 0, 417}, {4, 0, 0, 418}, {5, 0, 0, 419}, {3, 0, 0, 420}, {7, 0, 0, 421},
                                             {4, 0, 0, 422}, {6, 0, 0, 423}, {5, 0, 0, 424}, {3, 0, 0, 425}}});
    {
        table_bytes held;
        for (uint32_t script : {0x11064Eu, 0x110D90u, 0x110DB6u, 0x110DDCu, 0x110E02u}) held.u32(script);
        store(images, 0x110638, held);
        uint16_t sprite = 426;
        for (uint32_t script : {0x110D90u, 0x110DB6u, 0x110DDCu, 0x110E02u}) {
            store(images, script - 1, table_bytes().u8(0xFF));
            table_bytes t;
            t.u16(0).u16(0).u16(5);
            for (uint32_t f = 0; f < 5; f++) t.u8(3 + (sprite + f) % 5).u8(0).u8(0).u8(0).u16(sprite + f);
            store(images, script, t);
            sprite += 5;
        }
    }
    store(images, 0x10E896, table_bytes().u8(3).u8(6).u8(10).u8(10));
    store_move(images, 0x111414, 0x111414, {14, 21, 4, 4, 30, -40, -4, 0, {{6, 0, 0, 446}, {5, 0, 0, 447}, {7, 0, 0, 448}, {4, 0, 0, 449}}});
    store_move(images, 0x111458, 0x111458, {12, 20, 3, 4, 30, -40, -4, 0, {{5, 0, 0, 450}, {6, 0, 0, 451}, {4, 0, 0, 452}}});
    for (uint32_t script : {0x111484u, 0x111492u, 0x1114A0u, 0x1114C0u, 0x1115D0u, 0x1115EEu, 0x1116B6u})
        store(images, script - 1, table_bytes().u8(0xFF));
    store(images, 0x111484, fighter_script({{9, 0, 0, 453}}));
    store(images, 0x111492, fighter_script({{8, 0, 0, 454}}));
    store(images, 0x1114A0, fighter_script({{4, 0, 0, 455}, {3, 0, 0, 456}, {5, 0, 0, 457}, {6, 0, 0, 458}}));
    store(images, 0x1114C0, fighter_script({{5, 0, 0, 459}, {4, 0, 0, 460}, {3, 0, 0, 461}, {7, 0, 0, 462}}));
    store(images, 0x1115D0, fighter_script({{6, 0, 0, 463}, {4, 0, 0, 464}}));
    store(images, 0x1115EE, fighter_script({{5, 0, 0, 465}, {3, 0, 0, 466}, {7, 0, 0, 467}}));
    store(images, 0x1116B6, fighter_script({{8, 0, 0, 468}, {6, 0, 0, 469}}));
    {
        table_bytes uses;
        for (uint32_t kind = 0; kind < 8; kind++) {
            const uint32_t script = 0x111704 + 14 * kind;
            uses.u32(script);
            store(images, script - 1, table_bytes().u8(0xFF));
            table_bytes t;
            t.u16(0).u16(0).u16(1).u8(3 + kind).u8(0).u8(0).u8(0).u16(470 + kind);
            store(images, script, t);
        }
        store(images, 0x1116E2, uses);
    }
    store(images, 0x15EBAC + 16 * 2719,
          table_bytes().u16(0x0100).u16(0x2008).u16(0x0020).u16(32).u16(0x0A9F).u16(0).u8(uint8_t(-14)).u8(18).u8(uint8_t(-30)).u8(2));
}

// Fighter module E's reaction data, each in its gap before the next table
// or script (last bytes given), durations of their own and none of them 1,
// so every end test can pass; sprites 480 on; the byte in front of each
// script 0xFF (no attack frame). State 42's x steps by frame index at
// 0x111121 (indexes 0-17, mixed signs, up to the byte in front of its
// script 0x111134, which is laid with the hit requests' scripts); state
// 45's x steps at 0x1111BA (indexes 0-8, to 0x1111C2); state 48's (x,
// height) pairs at 0x111238 (indexes 0-5, to 0x111243);
// state 27's scripts: after light damage four frames to 0x1114FD, after
// damage 8 or more five frames to 0x11152F; state 59's, one frame to
// 0x11161F; state 60's, three frames to 0x111639.
void store_fighter_e_reactions_data(rom_images &images) {
    {
        table_bytes steps;
        for (int k = 0; k < 18; k++) steps.u8(uint8_t(k % 3 == 1 ? -(2 + k) : 3 + k));
        store(images, 0x111121, steps);
    }
    {
        table_bytes steps;
        for (int k = 0; k < 9; k++) steps.u8(uint8_t(k % 2 ? -(5 + k) : 4 + 2 * k));
        store(images, 0x1111BA, steps);
    }
    {
        table_bytes pairs;
        for (int k = 0; k < 6; k++) pairs.u8(uint8_t(k % 2 ? 6 + k : -(7 + k))).u8(uint8_t(k < 3 ? -(9 + k) : 4 + k));
        store(images, 0x111238, pairs);
    }
    for (uint32_t script : {0x1114E0u, 0x11150Cu, 0x111614u, 0x111622u}) store(images, script - 1, table_bytes().u8(0xFF));
    store(images, 0x1114E0, fighter_script({{5, 0, 0, 485}, {4, 0, 0, 486}, {6, 0, 0, 487}, {3, 0, 0, 488}}));
    store(images, 0x11150C,
          fighter_script({{6, 0, 0, 489}, {5, 0, 0, 490}, {3, 0, 0, 491}, {7, 0, 0, 492}, {4, 0, 0, 493}}));
    store(images, 0x111614, fighter_script({{9, 0, 0, 494}}));
    store(images, 0x111622, fighter_script({{5, 0, 0, 495}, {4, 0, 0, 496}, {6, 0, 0, 497}}));
}

// Fighter module E's hit requests: the reaction states' scripts they start,
// each in its gap before the next script or table (last bytes given) behind
// a byte 0xFF (no attack frame), durations of their own and none of them 1,
// so every end test can pass; sprites 800 on. The frames the reaction
// states act on are there: states 31, 32, 33, 37 and 39 shake on frame 1,
// state 34 slides on frame 1, state 36 drops at frame 3, state 40 launches
// on frame 2 and drops at frame 6, state 44 drops at frame 2, state 45
// slides at frame 3, states 46, 48 and 51 launch on frame 6 and state 49 on
// frame 4 (dropping at 7), state 50 acts on frames 4 and 7, state 53 on 4;
// each launch has a long frame behind it to land in. State 42's script
// (0x111134) is the collapse's too. The gaps before 0x111134, 0x1111C4 and
// 0x111246 hold the step tables of states 42, 45 and 48
// (store_fighter_e_reactions_data). Also entry 0 of overlay_effect_table
// (0x11E278): the second animation, its halfwords and offsets.
void store_fighter_e_hits_data(rom_images &images) {
    struct script {
        uint32_t address;
        std::vector<uint8_t> durations;
    };
    const script scripts[] = {
        {0x110F80, {4, 6, 5}},                       // to 0x110F97
        {0x110FA0, {5, 3, 6}},                       // to 0x110FB7
        {0x110FC0, {3, 5, 4, 6}},                    // to 0x110FDD
        {0x110FE0, {6, 7, 4, 5}},                    // to 0x110FFD
        {0x111006, {4, 3, 5}},                       // to 0x11101D
        {0x111020, {5, 8, 3, 4, 6}},                 // to 0x111043
        {0x111046, {7, 5}},                          // to 0x111057
        {0x11105A, {3, 4, 30}},                      // to 0x111071
        {0x111078, {3, 4, 6, 5}},                    // to 0x111095
        {0x111098, {3, 4, 3, 5, 4, 30, 6, 5}},       // to 0x1110CD
        {0x1110D0, {4, 3, 4, 6, 3, 30, 5}},          // to 0x1110FF
        {0x111108, {6, 4, 5}},                       // to 0x11111F
        {0x111134, {3, 4, 5, 6, 4, 7}},              // to 0x11115D
        {0x1111A2, {4, 3, 30}},                      // to 0x1111B9
        {0x1111C4, {4, 5, 3, 6, 4}},                 // to 0x1111E9
        {0x1111FC, {3, 4, 3, 5, 4, 3, 6, 40}},       // to 0x111231
        {0x111246, {3, 3, 4, 3, 4, 3, 5, 40}},       // to 0x11127B
        {0x111284, {4, 3, 5, 3, 4, 6, 5, 40}},       // to 0x1112B9
        {0x1112C2, {4, 5, 3, 4, 3, 5, 4, 6}},        // to 0x1112F7
        {0x1112FA, {3, 4, 3, 5, 3, 4, 6, 40}},       // to 0x11132F
        {0x111338, {6, 5, 7, 4}},                    // to 0x111355
        {0x111364, {4, 3, 5, 4, 6}},                 // to 0x111387
        {0x11138A, {6, 5}},                          // to 0x11139B
        {0x1113D8, {4, 6, 5}},                       // to 0x1113EF
    };
    uint16_t sprite = 800;
    for (const script &c : scripts) {
        store(images, c.address - 1, table_bytes().u8(0xFF));
        table_bytes t;
        t.u16(0).u16(0).u16(uint32_t(c.durations.size()));
        for (uint8_t d : c.durations) t.u8(d).u8(0).u8(0).u8(0).u16(sprite++);
        store(images, c.address, t);
    }
    store(images, 0x11E278, table_bytes().u8(1).u8(0x24).u8(0x13).u8(uint8_t(-6)).u8(uint8_t(-20)));
}

// ---- the props of the first attract scene

// A prop sprite: its id, width in data words (8 pixels each at 4 bits per
// pixel) and height in lines.
struct prop_sprite {
    uint32_t id, words, lines;
};
constexpr prop_sprite FIRST_SCENE_SPRITES[] = {
    {1848, 12, 120},  // centrepiece
    {1849, 3, 32},  // rider
    {1861, 4, 40}, {1862, 4, 40},  // standing props
    {1863, 2, 16}, {1864, 2, 16}, {1865, 2, 16}, {1866, 2, 16}, {1867, 2, 16},  // falling pieces
    {1868, 2, 16}, {1869, 2, 16}, {1870, 2, 16}, {1871, 2, 16},
    {1872, 4, 32}, {1873, 4, 32}, {1874, 4, 32}, {1875, 4, 32},  // drifting props
    {1876, 4, 32}, {1877, 4, 32}, {1878, 4, 32}, {1879, 4, 32},
};

// The shape of a prop sprite in the sprite ROM: a block framed in pen 1,
// filled with diagonal stripes of two pens and a stripe width of its own.
void store_prop_shape(rom_images &images, const prop_sprite &s, uint32_t word) {
    const uint32_t width = 8 * s.words, stripe = 2 + s.id % 4;
    const uint8_t pen_a = uint8_t(2 + s.id % 13), pen_b = uint8_t(2 + (s.id + 6) % 13);
    for (uint32_t y = 0; y < s.lines; y++)
        for (uint32_t x = 0; x < width; x += 2) {
            uint8_t pens[2];
            for (uint32_t k = 0; k < 2; k++) {
                const uint32_t px = x + k;
                const bool frame = px == 0 || y == 0 || px == width - 1 || y == s.lines - 1;
                pens[k] = frame ? 1 : ((px + y) / stripe) % 2 ? pen_a : pen_b;
            }
            images.sprites[4 * (word + y * s.words) + x / 2] = uint8_t(pens[0] << 4 | pens[1]);
        }
}

// One palette_rom entry (alternate form: 4 bits each of red, green and
// blue): pen 1 a bright colour of the id's own, pens 2-15 brighter and
// bluer steps of it.
void store_prop_palette(rom_images &images, uint32_t id, uint32_t hue) {
    static const uint8_t bright[8][3] = {{15, 3, 3}, {3, 15, 3}, {3, 5, 15}, {15, 15, 2},
                                         {15, 2, 15}, {2, 15, 15}, {15, 9, 1}, {9, 2, 15}};
    const uint8_t *c = bright[hue % 8];
    table_bytes t;
    t.u16(0);
    for (uint32_t k = 1; k < 16; k++) {
        const uint32_t r = c[0] > k / 2 ? c[0] - k / 2 : c[0], g = std::min(15u, c[1] + k / 3),
                       b = std::min(15u, c[2] + k / 4);
        t.u16(r | g << 4 | b << 8);
    }
    store(images, 0x157B8C + 32 * id, t);
}

// Leaving play and the last-fighter sequence: the fall-out script (state
// 26, one frame in its gap up to 0x10853F), the countdown marker's script
// (frames 0-9 for the digits, each a sprite of its own, up to 0x1086CD),
// the marker's four palette ids at the odd 0x1072C5 (none of them the
// marker's first id 416) and the palettes of those five ids.
void store_fighter_leave_data(rom_images &images) {
    store(images, 0x108534, fighter_script({{9, 0, 0, 40}}));
    store(images, 0x10868C,
          fighter_script({{7, 0, 0, 2000}, {7, 0, 0, 2001}, {7, 0, 0, 2002}, {7, 0, 0, 2003}, {7, 0, 0, 2004},
                          {7, 0, 0, 2005}, {7, 0, 0, 2006}, {7, 0, 0, 2007}, {7, 0, 0, 2008}, {7, 0, 0, 2009}}));
    store(images, 0x1072C5, table_bytes().u16(420).u16(417).u16(418).u16(419));
    uint32_t hue = 3;
    for (uint32_t id : {416u, 417u, 418u, 419u, 420u}) store_prop_palette(images, id, hue++);
}

// The first attract scene's props: drift_prop_values, piece_fall_speed,
// flyer_palette_schedule (0x136F12) and backdrop_palette_schedule
// (0x137A24), five {threshold, palette id} pairs each with the last
// threshold past the scene's 1200 frames; the sprite_frame_table rows of the
// props' sprites (anchored at the bottom centre, no end marker) with shapes
// of their own; the palettes of every id the props and the schedules name.
void store_first_scene_data(rom_images &images) {
    {
        table_bytes t;
        for (uint16_t v : FIRST_SCENE_DRIFT_VALUES) t.u16(v);
        store(images, 0x136F26, t);
    }
    store(images, 0x137583, table_bytes().u16(FIRST_SCENE_PIECE_FALL_SPEED));
    store(images, 0x136F12,
          table_bytes().u16(64).u16(463).u16(200).u16(464).u16(400).u16(465).u16(626).u16(466).u16(1300).u16(468));
    store(images, 0x137A24,
          table_bytes().u16(150).u16(495).u16(400).u16(496).u16(627).u16(497).u16(900).u16(498).u16(1300).u16(499));
    for (const prop_sprite &s : FIRST_SCENE_SPRITES) {
        const uint32_t word = FIRST_SCENE_SHAPES + 0x800 * (s.id - 1848);
        table_bytes row;
        row.u16(0x0104).u16(s.lines << 8 | s.words << 1).u16(s.lines | (word >> 16) << 12).u16(8 * s.words);
        row.u16(word & 0xFFFF).u16(0);
        row.u8(uint8_t(-int32_t(4 * s.words))).u8(4 * s.words).u8(uint8_t(-int32_t(s.lines))).u8(0);
        store(images, 0x15EBAC + 16 * s.id, row);
        store_prop_shape(images, s, word);
    }
    uint32_t hue = 0;
    for (uint32_t id : {447u, 448u, 461u, 462u, 6u, 463u, 464u, 465u, 466u, 468u, 495u, 496u, 497u, 498u, 499u})
        store_prop_palette(images, id, hue++);
}

// ---- the player update pass and the player object's set-up

// player_setup_table (0x066694, 10 bytes by character): the update routines
// of fighter modules B-E, the two palette ids (+4 palette_id, +6 the second
// one), the setup byte and an unread +9; special_stock_table (0x0667F8):
// stock and cost by character; entry_action_table (0x066821, with the byte
// of index -1 at 0x066820) for indexes -1 to 6, up to the script at
// 0x066828; entry_position_tables (0x0666D4) for cabinet types 0-2 and
// their position tables (0x0666E0 on, entries k = 0-3 of every player);
// control_routine_table (0x0667D8) entries 0-3, whose targets only the
// flow's tests define (its entries 4 on lie on character_label_cells and
// the tables after it). special_ready_targets (0x066684) is laid with the
// paired objects.
void store_player_pass_data(rom_images &images) {
    const uint32_t handlers[4] = {0x1052F3, 0x108791, 0x10B86F, 0x10E6B3};
    table_bytes setup;
    for (uint32_t c = 0; c < 4; c++)
        setup.u32(handlers[c]).u16(0x150 + 3 * c).u16(0x168 + 5 * c).u8(0xA1 + c).u8(0xB5 + c);
    store(images, 0x066694, setup);
    table_bytes stock;
    for (uint32_t c = 0; c < 4; c++) stock.u8(3 + 2 * c).u8(0x11 + c);
    store(images, 0x0667F8, stock);
    store(images, 0x066820, table_bytes().u8(36).u8(38).u8(39).u8(40).u8(37).u8(34).u8(35).u8(41));
    const uint32_t positions[3] = {0x0666E0, 0x066700, 0x066730};
    table_bytes tables;
    for (uint32_t t = 0; t < 3; t++) {
        tables.u32(positions[t]);
        table_bytes entries;
        for (uint32_t k = 0; k < 4; k++)
            for (uint32_t p = 0; p < t + 2; p++) entries.u16(40 + 64 * p + 9 * k + t).u16(0x60 + 12 * k + 2 * p + 5 * t);
        store(images, positions[t], entries);
    }
    store(images, 0x0666D4, tables);
    table_bytes routines;
    for (uint32_t n = 0; n < 4; n++) routines.u32(0x0C4000 + 0x10 * n);
    store(images, 0x0667D8, routines);
}

// rom_check_values: the expected checksums of ROM checks 2 and 3, the even
// and the odd bytes of 0x100002-0x13FFFB, which hold the test-mode tables
// themselves; so this runs after everything else is stored, and the four
// bytes that force the CRCs of those two files lie behind the stretches.
// Check 0's halfword is the settings' ROM identification and check 1's is
// left as the fill has it: those two checks fail.
void store_rom_check_values(rom_images &images) {
    const auto checksum = [&images](uint32_t first) {
        uint32_t r = 0xDEBDEB00;
        for (uint32_t a = first; a <= first + 2 * 0x1FFFC; a += 2) {
            r = (r & ~0xFFu) | images.program[a];
            for (int k = 0; k < 8; k++) r = (r & 0x80000000) ? (r << 1) ^ 0x10210000 : r << 1;
        }
        for (int k = 0; k < 8; k++) r = (r & 0x80000000) ? (r << 1) ^ 0x10210000 : r << 1;
        return uint16_t(r >> 16);
    };
    store(images, 0x09FFFA, table_bytes().u16(checksum(0x100002)).u16(checksum(0x100003)));
}

// ---- the game flow's tables

// A ROM text of the game flow: attribute byte, characters, 0.
table_bytes flow_text(uint8_t attribute, const char *text) { return table_bytes().u8(attribute).text(text).u8(0); }

void store_flow_texts(rom_images &images) {
    store(images, 0x10240E, flow_text(0x11, "INSERT COIN"));
    store(images, 0x102424, flow_text(0x12, "ADD COINS"));
    store(images, 0x10243A, flow_text(0x13, "PRESS START"));
    store(images, 0x102450, flow_text(0x14, "2 CREDITS EACH"));
    store(images, 0x102466, flow_text(0x15, "THE WYRM RETURNS"));
    store(images, 0x10247C, flow_text(0x16, "SYNTHETIC SET"));
    store(images, 0x1024A6, flow_text(0x17, "TOKENS"));
    table_bytes free_play = flow_text(0x18, "FREE  PLAY");  // two lines of 10
    for (uint8_t b : flow_text(0x19, "PUSH START").bytes) free_play.u8(b);
    store(images, 0x1024AE, free_play);
    store(images, 0x1024C6, flow_text(0x1A, "HERE IT COMES"));
    store(images, 0x1024DB, flow_text(0x1B, "STEP"));  // five cells before the step's word
}

// The step tables. Some step reaches each scene start with a stage its rows
// cover: entry 0 on stages 0 and 17; entry 1 on stages 3, 4 and 12 (the
// rows' mixer kinds 2, 0 and 1) and others of 1-16, entry 2 on others of
// 1-16; 3 on 18-20; 4, 5 and 6; 7 on 24-29; 12 on 31-33; 8-11, each with a
// result scene (13 or 14) at the step after it; scene 11 on words of low
// nibbles 3 and 4. Demo set-ups use steps 2, 12 and 13. The words are
// (s / 8 + 1) << 8 | (s + 1), so step 2 has 0x0103 and step 35 0x0524;
// step 47's word 0x0700, its scene slot 16 (scene 9's start, past the
// table). An index of 48 reads the first entry of the table that follows.
void store_step_tables(rom_images &images) {
    static const uint8_t steps[48][2] = {  // {stage, scene}
        {0, 0},   {18, 6},  {31, 11}, {1, 13},  {3, 1},   {4, 1},   {5, 2},   {12, 1},  {6, 2},   {8, 8},
        {9, 14},  {7, 2},   {18, 3},  {20, 3},  {19, 3},  {21, 4},  {22, 5},  {23, 6},  {17, 0},  {24, 7},
        {25, 7},  {26, 7},  {27, 7},  {28, 7},  {29, 7},  {31, 12}, {32, 12}, {11, 9},  {13, 13}, {14, 10},
        {15, 14}, {16, 2},  {2, 2},   {10, 1},  {30, 4},  {25, 11}, {0, 13},  {21, 5},  {22, 6},  {23, 4},
        {33, 12}, {11, 2},  {13, 1},  {14, 1},  {20, 3},  {9, 2},   {10, 1},  {40, 16}};
    table_bytes words, stages, scenes;
    for (uint32_t s = 0; s < 48; s++) {
        words.u16(s == 47 ? 0x0700 : ((s / 8 + 1) << 8) | (s + 1));
        stages.u8(steps[s][0]);
        scenes.u8(steps[s][1]);
    }
    store(images, 0x10260A, words);
    store(images, 0x10266A, stages);
    store(images, 0x10269A, scenes);
    // stage_palette_set_table for stages 0-33; stages 34 and up read the
    // fade masks that follow.
    table_bytes sets;
    for (uint32_t stage = 0; stage < 34; stage++) sets.u8(0x40 + stage);
    store(images, 0x1026CA, sets);
    // The fade kind masks (a bit per stage, clear = wipe), laid once where
    // they overlap: the in-mask's longs at 0x1026EC and 0x1026F0, the
    // out-mask's at 0x1026F2 and 0x1026F6. Stage 0 opens and closes with a
    // wipe, stage 1 fades; stages 32 and up always fade out.
    store(images, 0x1026EC, table_bytes().u32(0x5A5A5A5A).u16(0x5555).u32(0xC3A5A5A6).u32(0xFFFFFFFF));
}

// mode_table: 0 demo, 1 text, 2 stage, 3 demo, 4 alternate stage, 5 demo.
void store_mode_table(rom_images &images) {
    table_bytes t;
    for (uint32_t routines : {0x100D3Du, 0x100E00u, 0x100BBCu, 0x100C07u, 0x100C2Eu, 0x100C67u, 0x100D3Du, 0x100E18u,
                              0x100CC4u, 0x100D04u, 0x100D3Du, 0x100E30u})
        t.u32(routines);
    store(images, 0x1024EC, t);
}

// The status objects: message lists 0-9 (animation numbers, an end mark
// with bit 7) and animations 0-11 (simple_anim_scripts, each after its
// palette id): two frames a join prompt, three the game over, 22 the
// continue countdowns (frame 21 - 2 x digit), two the alternate frame.
void store_status_data(rom_images &images) {
    const std::vector<std::vector<uint8_t>> lists = {{0, 1}, {2}, {3, 2}, {4}, {5}, {6, 5}, {7}, {8, 9}, {10, 9}, {11, 9}};
    table_bytes pointers;
    for (uint32_t m = 0; m < lists.size(); m++) {
        table_bytes list;
        for (uint8_t a : lists[m]) list.u8(a);
        list.u8(0x80 | m);
        store(images, FLOW_MESSAGE_LISTS + 8 * m, list);
        pointers.u32(FLOW_MESSAGE_LISTS + 8 * m);
    }
    store(images, 0x1020E0, pointers);
    table_bytes scripts;
    for (uint32_t a = 0; a < FLOW_ANIMATIONS; a++) {
        const uint32_t frames = a == 7 ? 3 : (a == 8 || a == 10 || a == 11) ? 22 : 2;
        table_bytes script;
        script.u16(100 + 3 * a).u16(frames);
        for (uint32_t f = 0; f < frames; f++) script.u8(a == 7 ? 30 : 12 + (f % 4)).u8(f & 1).u8(0).u8(0).u16(2 * a + (f & 1));
        store(images, FLOW_ANIM_SCRIPTS + 0x100 * a, script);
        scripts.u32(FLOW_ANIM_SCRIPTS + 0x100 * a + 2);
    }
    store(images, 0x102108, scripts);
}

void store_flow_data(rom_images &images) {
    store_flow_texts(images);
    store_step_tables(images);
    store_mode_table(images);
    store_status_data(images);
    // wipe_centre_table: entry 0 the centre of the screen, line 112, column 160.
    store(images, 0x10251C, table_bytes().u16(112).u16(160).u16(80).u16(200));
    // portrait_table: 2 rows of 10 cells per character.
    {
        table_bytes t;
        for (uint32_t c = 0; c < 4; c++)
            for (uint32_t k = 0; k < 20; k++) t.u16(0x3000 + 0x100 * c + k);
        store(images, 0x102530, t);
    }
    // game_over_objects: depth, x and height halves, and an initialiser.
    {
        table_bytes t;
        for (uint32_t k = 0; k < 3; k++)
            t.u16(0x1080 + 0x10 * k).u16(0x1100 + 0x40 * k).u16(0x1000 - 0x10 * k).u32(FLOW_GAME_OVER_INITIALISERS[k]);
        store(images, 0x1025D0, t);
    }
    // fade_table entries 0 (fade-out) and 1 (fade-in): level, step, target,
    // channels; each ends after 8 steps.
    store(images, 0x1308E8, table_bytes().u8(0x00).u8(0x08).u8(0x40).u8(0xE0).u8(0x40).u8(0x78).u8(0x00).u8(0xE0));
}

// ---- the companion's tables and scripts

// An anim_script without part tables, the attack frame's index in the byte
// in front: frames of durations 3, 2, 4, ... whose sprite ids and
// displacements tell the script (seed) and the frame apart.
table_bytes companion_script(uint32_t seed, uint32_t frames, uint8_t attack_frame) {
    table_bytes t;
    t.u8(attack_frame).u16(0).u16(0).u16(frames);
    for (uint32_t f = 0; f < frames; f++)
        t.u8(f == 0 ? 3 : 2 + 2 * (f & 1)).u8(0).u8(uint8_t(f + 1)).u8(uint8_t(-int32_t(f))).u16((seed * 3 + f) % OBJECT_SPRITE_FRAMES);
    return t;
}

// companion_palette_table (0x0718F0) and the cycled ids (0x0718FA) share
// their bytes: palette_table entries 5-7 are cycle entries 0-2. Then
// companion_start_table (the four characters' companion starts), the
// state-0 and state-2 script tables, the state-4, re-state-2 and
// re-state-3 tables (0x07209A, 0x0720AE, 0x0720C2, five entries apart:
// state-4 entries 5-7 are re-state-2 entries 0-2, re-state-2 entries 5-7
// are re-state-3 entries 0-2), the thrown-object starts at 0x092EB0 and
// the landing effect's scripts at 0x09B72C.
void store_companion_data(rom_images &images) {
    table_bytes palettes;
    for (uint32_t v = 0; v < 5; v++) palettes.u16(0x0150 + 3 * v);
    for (uint32_t k = 0; k < 16; k++) palettes.u16(0x0170 + 5 * k);
    store(images, 0x0718F0, palettes);
    store(images, 0x07191A, table_bytes().u32(0x11ACD8).u32(0x11B788).u32(0x11BBC4).u32(0x11C000));
    table_bytes state0, state2;
    for (uint32_t v = 0; v < 8; v++) {
        state0.u32(COMPANION_STATE0_SCRIPTS_AT + COMPANION_SCRIPT_SPACING * v + 1);
        state2.u32(COMPANION_STATE2_SCRIPTS_AT + COMPANION_SCRIPT_SPACING * v + 1);
        store(images, COMPANION_STATE0_SCRIPTS_AT + COMPANION_SCRIPT_SPACING * v, companion_script(v, 2, 0));
        store(images, COMPANION_STATE2_SCRIPTS_AT + COMPANION_SCRIPT_SPACING * v, companion_script(8 + v, 3, 1));
        store(images, COMPANION_RESTATE3_SCRIPTS_AT + COMPANION_SCRIPT_SPACING * v, companion_script(16 + v, 3, 2));
    }
    store(images, 0x07192A, state0);
    store(images, 0x07197A, state2);
    table_bytes later;
    for (uint32_t v = 0; v < 5; v++) {
        later.u32(COMPANION_STATE4_SCRIPTS_AT + COMPANION_SCRIPT_SPACING * v + 1);
        store(images, COMPANION_STATE4_SCRIPTS_AT + COMPANION_SCRIPT_SPACING * v, companion_script(24 + v, 2, 0));
    }
    for (uint32_t v = 0; v < 5; v++) {
        later.u32(COMPANION_RESTATE2_SCRIPTS_AT + COMPANION_SCRIPT_SPACING * v + 1);
        store(images, COMPANION_RESTATE2_SCRIPTS_AT + COMPANION_SCRIPT_SPACING * v, companion_script(32 + v, 3, 1));
    }
    for (uint32_t v = 0; v < 8; v++) later.u32(COMPANION_RESTATE3_SCRIPTS_AT + COMPANION_SCRIPT_SPACING * v + 1);
    store(images, 0x07209A, later);
    table_bytes starts;
    for (uint32_t k = 0; k < 16; k++) starts.u32(COMPANION_THROWN_STARTS + 0x10 * k);
    store(images, 0x092EB0, starts);
    table_bytes landing;
    for (uint32_t k = 0; k < 4; k++) landing.u32(k == 3 ? COMPANION_LANDING_SCRIPT : 0x09B760 + 0x10 * k);
    store(images, 0x09B72C, landing);
    store(images, COMPANION_LANDING_SCRIPT, simple_script({{5, 0, 0, 12}, {6, 0, 0, 13}}));
}

}  // namespace

// ---- the attract presentation scenes: the two timed lists with the first
// one's object groups, the screen effects' tables, the palette lists and the
// background job list (the flyers' schedule, sprite and palettes are laid
// with the first scene's props and the second scene's objects)

namespace {

// The first scene's rows {time, object group} and the second's {time,
// initialiser}; the initialisers are the scenes' object types at their own
// addresses (flyers 0x136D4E, blend ramps 0x138460 and 0x1384B6 here).
constexpr uint32_t FLYER = 0x136D4E;
struct attract_group {
    uint16_t time;
    std::vector<uint32_t> initialisers;
};
const attract_group STAGE_EVENT_ROWS[] = {
    {0, {0x13798F}},                      // backdrop
    {2, {0x137CD5}},                      // one-shot figure
    {2, {0x137D22, 0x137E11}},            // glowing and sinking figures, due with the row before
    {20, {0x136F46, 0x136F84}},           // drifting props 0-1
    {40, {0x136FC6, 0x137008, 0x13704A}}, // 2-4
    {60, {0x13708C}},                     // 5
    {80, {0x1370CE, 0x137114, 0x137159}}, // 6-8
    {100, {FLYER}},
    {150, {FLYER, FLYER}},
    {300, {0x137254, 0x1373BC}},          // centrepiece, rider
    {310, {0x1374AB, 0x137505}},          // standing props
    {400, {0x137585, 0x1375E1, 0x13763D}},  // falling pieces 0-2
    {450, {0x137699, 0x1376F5, 0x137751}},  // 3-5
    {500, {0x1377AB, 0x137807}},            // 6-7
    {580, {FLYER}},                       // brakes from 563
    {640, {0x137863}},                    // piece 8, after frame 630
    {700, {FLYER, FLYER}},                // recede from 627
    {900, {FLYER}},
};
const std::pair<uint16_t, uint32_t> ALTERNATE_EVENT_ROWS[] = {
    {0, 0x1380B0}, {0, 0x1380D7},         // two sparks due together
    {30, 0x1380FE}, {31, 0x138125},       // two more
    {100, 0x138266},                      // sweeper
    {200, 0x13831A}, {220, 0x138335}, {300, 0x138350},  // drops
    {500, 0x138460},                      // blend fade-down
    {800, 0x1384B6},                      // blend fade-up
};

void store_attract_lists(rom_images &images) {
    const uint32_t list = 0x137A48, rows = sizeof STAGE_EVENT_ROWS / sizeof STAGE_EVENT_ROWS[0];
    table_bytes t, groups;
    uint32_t group = list + 6 * (rows + 1);
    for (const attract_group &g : STAGE_EVENT_ROWS) {
        t.u16(g.time).u32(group + uint32_t(groups.bytes.size()));
        groups.u16(uint32_t(g.initialisers.size()));
        for (uint32_t i : g.initialisers) groups.u32(i);
    }
    t.u16(0xFFFF).u32(group);  // never passed: the scene ends at 1200
    t.bytes.insert(t.bytes.end(), groups.bytes.begin(), groups.bytes.end());
    if (list + t.bytes.size() > 0x137CD5) std::abort();
    store(images, list, t);
    table_bytes a;
    for (const auto &[time, initialiser] : ALTERNATE_EVENT_ROWS) a.u16(time).u32(initialiser);
    a.u16(0xFFFF);  // never reached: the scene ends at 1080
    if (0x1385A0 + a.bytes.size() > 0x1385E0) std::abort();
    store(images, 0x1385A0, a);
}

// An lz_word_format stream: flags from bit 0 of each control word, the next
// word reserved as soon as the 16th flag is taken.
struct lz_word_stream {
    table_bytes out;
    size_t control = 0;
    unsigned used = 0;
    lz_word_stream() { out.u16(0); }
    void flag(bool one) {
        if (one) {
            const uint32_t bit = 1u << used;
            out.bytes[control] |= uint8_t(bit);
            out.bytes[control + 1] |= uint8_t(bit >> 8);
        }
        if (++used == 16) {
            control = out.bytes.size();
            out.u16(0);
            used = 0;
        }
    }
    void literal(uint8_t b) {
        flag(true);
        out.u8(b);
    }
    // A long match with a count byte: k + 1 bytes (3-256) from distance back.
    void match(uint32_t distance, uint32_t length) {
        flag(false);
        flag(true);
        const uint32_t v = 8192 - distance;
        out.u8(v & 0xFF).u8((v >> 8) << 3).u8(length - 1);
    }
    void end() {
        flag(false);
        flag(true);
        out.u8(0).u8(0).u8(0);
    }
};

// Tile page p: eight rows of cells of its own, then the eight repeated.
table_bytes attract_page_stream(uint32_t p) {
    lz_word_stream s;
    for (uint32_t cy = 0; cy < 8; cy++)
        for (uint32_t cx = 0; cx < 32; cx++) {
            const uint32_t cell = (0x100 * (p - 15) + 16 * ((cx + cy) & 7) + ((cx ^ p) & 15)) & 0x1FFF;
            s.literal(uint8_t(cell));
            s.literal(uint8_t(cell >> 8));
        }
    s.match(512, 256);
    s.match(512, 256);
    s.end();
    return s.out;
}

void store_attract_scene_data(rom_images &images) {
    store_attract_lists(images);
    // effect_page_bytes and alternate_effect_page_bytes: pages 16-19 and 16, 20, 21.
    store(images, 0x136D33, table_bytes().u8(16).u8(17).u8(18).u8(19).u8(18).u8(17).u8(16));
    store(images, 0x138598, table_bytes().u8(16).u8(20).u8(21).u8(20).u8(16).u8(21).u8(20));
    // blend_schedule: mixer_control bits 8-11; 0x0300 and 0x0500 without bit 11.
    store(images, 0x136D3A,
          table_bytes().u16(120).u16(0x0F00).u16(400).u16(0x0300).u16(627).u16(0x0D00).u16(900).u16(0x0500).u16(1300).u16(
              0x0B00));
    // blend_ramp_table: weights 0, 1, 3, 5, 7.
    store(images, 0x138508, table_bytes().u16(0x0000).u16(0x0100).u16(0x0300).u16(0x0500).u16(0x0700));
    // scene_palette_records: three records of two frames (durations 5 and
    // 9) into 0x60A000 + 0x20, 0x60, 0xC0, repeats 1-3.
    {
        const uint32_t first = 0x174324, size = 8 + 2 * 34;
        table_bytes t;
        t.u16(3);
        for (uint32_t r = 0; r < 3; r++) {
            t.u16(0x20 + 0x40 * r + 0x20 * (r == 2)).u8(r + 1).u8(2).u32(first + size * (r + 1) + 8);
            for (uint32_t f = 0; f < 2; f++) {
                t.u16(f ? 9 : 5);
                for (uint32_t c = 0; c < 16; c++) t.u16((0x1F << (5 * ((r + f) % 3))) | c);
            }
        }
        store(images, 0x174322, t);
    }
    // Palette lists: the first scene's two entries, the drops' one, their
    // colours at palette_list_colours (0x15CEAA) + 0x20 x n.
    store(images, 0x15CD32, table_bytes().u16(12).u16(0x00).u16(0x0200).u16(2).u16(0x20).u16(0x1000).u16(1));
    store(images, 0x15CD40, table_bytes().u16(6).u16(0x40).u16(0x0A00).u16(4));
    {
        table_bytes t;
        for (uint32_t n = 0; n < 3; n++)
            for (uint32_t c = 0; c < 16; c++) t.u16(c == 0 ? 0 : (c * 2 + 1) << (5 * n) | (31 - c) << (5 * ((n + 1) % 3)));
        store(images, 0x15CEAA, t);
    }
    // The job list: pages 16-21 from their streams behind it.
    {
        table_bytes jobs, streams;
        const uint32_t base = 0x152ADC;
        for (uint32_t p = 16; p <= 21; p++) {
            jobs.u16(uint32_t(streams.bytes.size())).u16(p);
            const table_bytes s = attract_page_stream(p);
            streams.bytes.insert(streams.bytes.end(), s.bytes.begin(), s.bytes.end());
        }
        jobs.u16(0x8000);
        if (0x152AC0 + jobs.bytes.size() > base || base + streams.bytes.size() > 0x154800) std::abort();
        store(images, 0x152AC0, jobs);
        store(images, base, streams);
    }
}

}  // namespace

// ---- the attract scenes' backdrop, figures and second-scene objects

namespace {

// Sprite ids that the scene objects' scripts name: the one-shot figure's
// four frames, the glowing and the sinking figure's two each, the four
// sparks, the sweeper and the three drops.
constexpr uint16_t SCENE_SCRIPT_SPRITES = 1890;  // 1890-1907
// Where the scene sprites' shapes lie in the sprite ROM: 32 x 32 pixels at
// 4 bits per pixel, 128 data words each, one after another from this word.
constexpr uint32_t SCENE_SHAPE_WORDS = 0x10000;

// An anim_script of one frame without part tables.
table_bytes one_frame_script(uint8_t duration, uint16_t sprite) {
    return table_bytes().u16(0).u16(0).u16(1).u8(duration).u8(0).u8(0).u8(0).u16(sprite);
}

// A sprite_frame_table row for shape n (no end marker, centred, 32 x 32
// drawn from 4 words by 32 lines, palette halfword the sprite group in bits
// 11-13, 0 unless given) and its shape: a frame of pen 1 around a diagonal
// pattern of pens 2-14 that starts at a pen of its own and runs with a
// stride of its own.
void scene_sprite(rom_images &images, uint32_t id, uint32_t n, uint32_t group = 0) {
    const uint32_t word = SCENE_SHAPE_WORDS + 128 * n;
    table_bytes row;
    row.u16(0x0100).u16(0x2008).u16((word >> 16) << 12 | 32).u16(32).u16(word & 0xFFFF).u16(uint16_t(group << 11));
    row.u8(uint8_t(-16)).u8(16).u8(uint8_t(-32)).u8(0);
    store(images, OBJECT_SPRITE_FRAME_TABLE + 16 * id, row);
    for (uint32_t y = 0; y < 32; y++)
        for (uint32_t x = 0; x < 32; x += 2) {
            uint8_t pens[2];
            for (uint32_t k = 0; k < 2; k++) {
                const uint32_t px = x + k;
                const bool edge = px == 0 || px == 31 || y == 0 || y == 31;
                pens[k] = edge ? 1 : uint8_t(2 + (n + (px * (1 + n % 3) + y) / 4) % 13);
            }
            images.sprites[4 * word + 16 * y + x / 2] = uint8_t(pens[0] << 4 | pens[1]);
        }
}

// palette_rom entry id: pen 1 white, pens 2-14 shades of a bright colour of
// the id's own (its largest component at full strength), pen 15 its
// complement; in the alternate view's form (red, green, blue in bits 0-3,
// 4-7, 8-11).
void scene_palette(rom_images &images, uint32_t id) {
    const uint32_t h = id * 2654435761u;
    uint32_t c[3] = {(h >> 8) & 15, (h >> 13) & 15, (h >> 18) & 15};
    c[id % 3] = 15;
    table_bytes t;
    t.u16(0).u16(0x0FFF);
    for (uint32_t k = 2; k < 15; k++) {
        uint32_t v = 0;
        for (uint32_t i = 0; i < 3; i++) v |= (c[i] * (k + 3) / 17) << (4 * i);
        t.u16(v);
    }
    t.u16((15 - c[0]) | (15 - c[1]) << 4 | (15 - c[2]) << 8);
    store(images, 0x157B8C + 32 * id, t);
}

// The backdrop's raw entry (a clip entry: rows 8-215, columns 4-315), the
// figures' scripts and palette cycle, the sparks', sweeper's and drops'
// scripts and the sparks' palette ramp; the sprite rows and shapes of the
// backdrop (1411), of sprite 1880 and of the sprites the scripts name; the
// palettes these objects and tables name. The sprite rows lie over
// random_table.
void store_second_scene_data(rom_images &images) {
    store(images, 0x137A38, table_bytes().u16(0x5000 | 8).u16(215).u16(4).u16(315).u16(0).u16(0).u16(0).u16(0));
    const uint16_t s = SCENE_SCRIPT_SPRITES;
    store(images, 0x137EE8, simple_script({{6, 0, 0, s}, {5, 0, 0, s + 1}, {7, 0, 0, s + 2}, {4, 0, 0, s + 3}}));  // up to 0x137F13
    store(images, 0x137F14, simple_script({{8, 0, 0, s + 4}, {6, 0, 0, s + 5}}));
    store(images, 0x137F22, simple_script({{5, 0, 0, s + 6}, {9, 0, 0, s + 7}}));
    table_bytes cycle;
    for (uint32_t i = 0; i < 12; i++) cycle.u16(470 + i);
    store(images, 0x137F30, cycle);
    const uint32_t spark_scripts[4] = {0x138218, 0x138224, 0x138230, 0x138240};
    for (uint32_t k = 0; k < 4; k++) store(images, spark_scripts[k], one_frame_script(uint8_t(3 + k), uint16_t(s + 8 + k)));
    table_bytes ramp;
    for (uint32_t i = 0; i < 13; i++) ramp.u16(482 + i);
    store(images, 0x13824C, ramp);
    store(images, 0x13830A, one_frame_script(4, uint16_t(s + 12)));
    const uint32_t drop_scripts[3] = {0x138430, 0x138440, 0x138450};
    for (uint32_t k = 0; k < 3; k++) store(images, drop_scripts[k], one_frame_script(uint8_t(5 + k), uint16_t(s + 13 + k)));
    uint32_t n = 0;
    // Sprites 1848, 1849 and 1861-1879 and palettes 6 and 495 are the first
    // scene's props' (store_first_scene_data), laid once there.
    scene_sprite(images, 1411, n);
    n = 22;  // the shapes of 1848, 1849 and 1861-1879 stay unused
    scene_sprite(images, 1880, n++);
    for (uint32_t id = s; id < s + 16; id++) scene_sprite(images, id, n++);
    for (uint32_t id : {456u, 503u, 516u}) scene_palette(images, id);
    for (uint32_t id = 470; id < 495; id++) scene_palette(images, id);
    for (uint32_t id = 550; id < 582; id++) scene_palette(images, id);
}

// The character selection's tables: stock_digit_cells (tens at 0x0666C0,
// units at 0x0666CA, a code of its own per digit), character_label_cells
// (0x0667E8), character_sprites (0x066800) naming
// portrait sprites of their own with their sprite_frame_table rows and
// shapes, and character_names (0x066808, 6 bytes each). selection_palettes
// (0x132873) are the four ids store_stage_data lays there. special_stock_table
// (0x0667F8, stock 3 + 2c, cost 17 + c) is the player pass's table too: the
// same bytes as its data, to be laid once there when both are in.
void store_selection_data(rom_images &images) {
    table_bytes tens, units;
    for (uint32_t d = 0; d < 10; d++) tens.u8(SELECTION_TENS_CODE + d), units.u8(SELECTION_UNITS_CODE + d);
    store(images, 0x0666C0, tens);
    store(images, 0x0666CA, units);
    table_bytes labels, sprites, names;
    for (uint32_t c = 0; c < 4; c++) {
        labels.u32(SELECTION_LABEL_CELLS[c]);
        sprites.u16(SELECTION_PORTRAIT_SPRITE + c);
        const char *name = SELECTION_NAMES[c];
        for (uint32_t k = 0; k < 6; k++) names.u8(k < std::char_traits<char>::length(name) ? uint8_t(name[k]) : 0);
    }
    store(images, 0x0667E8, labels);
    store(images, 0x066800, sprites);
    store(images, 0x066808, names);
    table_bytes stock;
    for (uint32_t c = 0; c < 4; c++) stock.u8(3 + 2 * c).u8(0x11 + c);
    store(images, 0x0667F8, stock);
    for (uint32_t c = 0; c < 4; c++) scene_sprite(images, SELECTION_PORTRAIT_SPRITE + c, SELECTION_PORTRAIT_SHAPE + c);
}

}  // namespace


// ---- the selection carousel

namespace {

// Ring positions 0-3: depth, height, zoom, angle and x factor; zoom steps
// 8, 4, 1 and 5 of the palette lists.
constexpr int16_t CAROUSEL_RING[4][5] = {
    {0x1090, 0x1000, 0x4000, 0, 2},
    {0x1078, 0x0FF0, 0x3000, 512, 44},
    {0x1058, 0x0FE0, 0x2400, 1024, -3},
    {0x1068, 0x0FF8, 0x3400, 1536, -46},
};
constexpr uint32_t CAROUSEL_TURN_FRAMES = 48;
constexpr uint32_t CAROUSEL_SIDE_SPRITE = 1889;

// The selection carousel's tables (carousel_figure_palettes 0x064002,
// carousel_figure_sprites 0x06400A, result_figure_sprites 0x064012,
// result_extra_objects 0x06401A, carousel_column_table 0x064137,
// carousel_positions 0x06413B, carousel_base_palettes 0x0641A6 whose front
// entry is the set-up's 480, carousel_character_palettes 0x0641B8 and
// carousel_turn_speeds 0x0643EC, which take a turn of 48 frames from one
// ring position's zoom and x to the next one's), the selection animations at
// 0x066828 (in play) and 0x066838 (title), the sprite rows and shapes of
// the side objects (1889), the figures (1936-1939), the result scene's
// figures (1940-1943, 2975, 4075) and extra objects (1944-1946) and the
// animations' sprites (1947, 1948); the base's 1890 is the second scene's
// and the portraits' are the selection's, laid there. Then the palettes
// these tables name (480 is the second scene's).
void store_carousel_data(rom_images &images) {
    table_bytes figures;
    for (uint32_t c = 0; c < 4; c++) figures.u16(280 + c);
    for (uint32_t c = 0; c < 4; c++) figures.u16(1936 + c);
    for (uint32_t c = 0; c < 4; c++) figures.u16(1940 + c);
    const int16_t extra_x[3] = {-40, 16, 48};
    for (uint32_t n = 0; n < 3; n++) figures.u16(uint16_t(extra_x[n])).u16(285 + n).u16(1944 + n);
    store(images, 0x064002, figures);  // up to 0x06402B
    table_bytes ring;
    for (int8_t sign : {1, 2, -2, -1}) ring.u8(uint8_t(sign));
    for (const auto &k : CAROUSEL_RING)
        for (int16_t v : k) ring.u16(uint16_t(v));
    store(images, 0x064137, ring);  // up to 0x064162
    table_bytes palettes;
    for (uint32_t s = 0; s < 8; s++) palettes.u16(220 + s);
    palettes.u16(480);
    for (uint32_t c = 0; c < 4; c++)
        for (uint32_t s = 0; s < 9; s++) palettes.u16(230 + 10 * c + s);
    store(images, 0x0641A6, palettes);  // up to 0x0641FF
    table_bytes speeds;
    for (uint32_t k = 0; k < 4; k++)
        for (uint32_t to : {(k + 3) & 3, (k + 1) & 3}) {
            speeds.u16(uint16_t((CAROUSEL_RING[to][2] - CAROUSEL_RING[k][2]) / int32_t(CAROUSEL_TURN_FRAMES)));
            speeds.u16(uint16_t((CAROUSEL_RING[to][4] - CAROUSEL_RING[k][4]) * 256 / int32_t(CAROUSEL_TURN_FRAMES)));
        }
    store(images, 0x0643EC, speeds);  // up to 0x06440B
    store(images, 0x066828, one_frame_script(8, 1947));
    store(images, 0x066838, one_frame_script(12, 1948));
    uint32_t n = 48;  // shapes after the second scene's and the portraits'
    scene_sprite(images, CAROUSEL_SIDE_SPRITE, n++);
    for (uint32_t id = 1936; id < 1949; id++) scene_sprite(images, id, n++);
    for (uint32_t id : {2975u, 4075u}) scene_sprite(images, id, n++);
    for (uint32_t id = 220; id < 228; id++) scene_palette(images, id);
    for (uint32_t id = 230; id < 269; id++) scene_palette(images, id);
    for (uint32_t id : {280u, 281u, 282u, 283u, 285u, 286u, 287u, 50u, 203u, 207u}) scene_palette(images, id);
}

// Fighter module B's lying, zone and stage-exit data, each in its gap: the
// stage exit's script (state 65) up to 0x108305, the zone bounce's (state
// 59, one frame) up to 0x1084E3 and the zone landing's (state 60) before
// 0x108534; the follower's four scripts 26 bytes apart from 0x108618, three
// of three frames and the last of one up to 0x108675;
// recolour_palette_table's four ids at 0x108676 (entry 2 the own palette);
// the parked palette 355. The marker's ids at the odd 0x1072C5 are laid with
// the leave-play data.
// Palette 241 (the follower's) and the recolour ids are laid with the
// carousel's palettes.
void store_fighter_lying_data(rom_images &images) {
    store(images, 0x1082B6, fighter_script({{7, 0, 0, 70}, {5, 0, 0, 71}, {9, 0, 0, 72}}));
    store(images, 0x1084D6, fighter_script({{14, 0, 0, 73}}));
    store(images, 0x1084E4, fighter_script({{6, 0, 0, 74}, {10, 0, 0, 75}}));
    store(images, 0x108618, fighter_script({{4, 0, 0, 76}, {5, 0, 0, 77}, {6, 0, 0, 78}}));
    store(images, 0x108632, fighter_script({{3, 0, 0, 79}, {7, 0, 0, 80}, {4, 0, 0, 81}}));
    store(images, 0x10864C, fighter_script({{5, 0, 0, 82}, {3, 0, 0, 83}, {8, 0, 0, 84}}));
    store(images, 0x108666, fighter_script({{9, 0, 0, 85}}));
    store(images, 0x108676, table_bytes().u16(242).u16(247).u16(0).u16(253));
    scene_palette(images, 355);
}

// Fighter module B's partner and companion data: fighter_held_anim_table's
// longs 1-3 (0x107590-0x10759B; long 4 is the event table's first,
// 0x107C36, laid with it) naming four held scripts of seven frames, frame 3
// the leap and frame 6 long enough for the leap to land in it: three in the
// gap from 0x10842A to 0x1084B9, the fourth at 0x107C36 up to 0x107C65; the
// struggle's four rising step bytes at 0x1054D3 (the byte after them, at
// 0x1054D7, is the pattern's 21 where the ROM has code: below the last step,
// so the count that passes the last step releases, after three windows);
// the hanging script (state
// 64, one frame) up to 0x108391 and the two struggle poses of four frames
// each up to 0x1083D1; fighter_companion_launch_anims' eight longs at
// 0x10856E naming eight one-frame launch scripts of their own durations
// from 0x10858E up to 0x1085ED. The companion stance 0x108562 is laid with
// the state scripts.
void store_fighter_b_partner_data(rom_images &images) {
    const uint32_t held[4] = {0x10842A, 0x10845A, 0x10848A, 0x107C36};
    for (uint32_t n = 0; n < 4; n++) {
        const uint8_t k = uint8_t(n + 1);
        const uint16_t sprite = uint16_t(300 + 8 * n);
        store(images, held[n],
              fighter_script({{uint8_t(5 + k), 0, 0, sprite}, {uint8_t(2 + k), 0, 0, uint16_t(sprite + 1)},
                              {uint8_t(3 + k), 0, 0, uint16_t(sprite + 2)}, {3, 0, 0, uint16_t(sprite + 3)},
                              {uint8_t(4 + k), 0, 0, uint16_t(sprite + 4)}, {6, 0, 0, uint16_t(sprite + 5)},
                              {60, 0, 0, uint16_t(sprite + 6)}}));
    }
    store(images, 0x107590, table_bytes().u32(held[0]).u32(held[1]).u32(held[2]));
    store(images, 0x1054D3, table_bytes().u8(5).u8(10).u8(16).u8(22));
    store(images, 0x108384, fighter_script({{12, 0, 0, 340}}));
    store(images, 0x108392, fighter_script({{5, 0, 0, 341}, {4, 0, 0, 342}, {6, 0, 0, 343}, {3, 0, 0, 344}}));
    store(images, 0x1083B2, fighter_script({{4, 0, 0, 345}, {7, 0, 0, 346}, {5, 0, 0, 347}, {2, 0, 0, 348}}));
    table_bytes launches;
    for (uint32_t kind = 0; kind < 8; kind++) {
        const uint32_t script = 0x10858E + 12 * kind;
        store(images, script, fighter_script({{uint8_t(4 + kind), 0, 0, uint16_t(350 + kind)}}));
        launches.u32(script);
    }
    store(images, 0x10856E, launches);
}

// Fighter module E's update, fall-out and stage exit: the item state's
// script (state -2, one frame in its gap up to 0x1116E1), the fall-out
// script (state 26, one frame up to 0x1116B5) and the stage exit's script
// (state 65, three frames up to 0x1113B5), durations of their own and none
// of them 1, so every end test can pass.
void store_fighter_e_data(rom_images &images) {
    store(images, 0x1116D6, fighter_script({{11, 0, 0, 310}}));
    store(images, 0x1116A8, fighter_script({{7, 0, 0, 311}}));
    store(images, 0x11139E, fighter_script({{6, 0, 0, 312}, {4, 0, 0, 313}, {9, 0, 0, 314}}));
}

// Fighter module D's update, companion and leaving-play scripts, each in its
// gap before the next table or script (last bytes given), durations of
// their own and none of them 1 or 2, so every end test (frame 0 with timer
// 2) can pass; sprites 600 on: the stage exit (state 65) to 0x10E20F, the
// fall-out (state 26) to 0x10E535, the companion's wait (state -2) to
// 0x10E569, then the eight longs of the companion's uses (state -1) by kind
// and their scripts behind them, kinds 0-3 two frames and 4-7 one, to
// 0x10E601.
void store_fighter_d_data(rom_images &images) {
    store(images, 0x10E1F8, fighter_script({{6, 0, 0, 600}, {4, 0, 0, 601}, {8, 0, 0, 602}}));
    store(images, 0x10E52A, fighter_script({{11, 0, 0, 603}}));
    store(images, 0x10E55E, fighter_script({{13, 0, 0, 604}}));
    table_bytes uses;
    uint32_t at = 0x10E58A;
    for (uint32_t kind = 0; kind < 8; kind++) {
        uses.u32(at);
        const uint8_t first = uint8_t(3 + kind), second = uint8_t(12 - kind);
        const uint16_t sprite = uint16_t(610 + 2 * kind);
        if (kind < 4) {
            store(images, at, fighter_script({{first, 0, 0, sprite}, {second, 0, 0, uint16_t(sprite + 1)}}));
            at += 18;
        } else {
            store(images, at, fighter_script({{first, 0, 0, sprite}}));
            at += 12;
        }
    }
    store(images, 0x10E56A, uses);
}

// ---- fighter module D: the ground states, the jumps, the move decision
// and the entry requests

// Fighter module D's scripts of its state entries, ground states and jumps,
// and the move decision's table, each in its gap before the next table or
// script (last bytes given), durations of their own and none of them 1, so
// every end test can pass. The hang table's four bytes at 0x10BA52 (named at
// +152 by request 41). fighter_move_select_table (0x10D714, ten longs to
// 0x10D73B): the move starters' scripts of index 0-9 (0x10D9F2 to
// 0x10DCC0), each laid behind its follow-up long (script - 12, naming the
// script itself) and attack_header (script - 8; hit types 2, 3 and 10 or
// more, boxes from 4 to 30 in front, 6 to 50 for the moves chosen from 20
// away), three or four frames each up to 0x10DCDD. The stand (state 0) to
// 0x10D769; state 3 (moving on at its third frame) to 0x10D7A1; the idle
// script 0x10D7B0 has 17 frames, the first two its own (to 0x10D7C1), the
// others the bytes behind it: the walk's alternative long at 0x10D7C2 and
// the walk scripts, laid once (the handler sets frame n + 1 with timer 1,
// so the frames shown are 1 and from 3 on). The walk with orient bit 0 set
// (0x10D7C8 to 0x10D7E5) and its alternative (0x10D7E6 to 0x10D7FD) named
// at 0x10D7C2; with bit 0 clear (0x10D83C to 0x10D859) and its alternative
// (0x10D85A to 0x10D871) named at 0x10D836. The run to 0x10D8C3; the
// running attack's follow-up long and attack_header from 0x10D8DE (hit
// type 3, attack frame 0), its one frame to 0x10D8F5. The jumps (states 24
// and 25), seven frames to 0x10D927: frame 0 the end test (also the landing
// once frame 6 has wrapped), the crouch 1-2, the take-off 3, the rise 4,
// long enough for both jumps to fall at frame 5, the apex 5 and the
// landing 6. The two-button attack (state 5) with its follow-up long and
// header from 0x10DD8A (hit type 2, attack frame 9), sixteen frames to
// 0x10DDFB. The hang (state 64) to 0x10E2FD, the pose (state 63) to
// 0x10E48D, the summon pose (state 67) to 0x10E62B.
void store_fighter_d_ground_data(rom_images &images) {
    store(images, 0x10BA52, table_bytes().u8(0x13).u8(0x27).u8(0x3B).u8(0x4F));
    store(images, 0x10D752, fighter_script({{7, 0, 0, 20}, {9, 0, 0, 21}, {11, 0, 0, 22}}));
    store(images, 0x10D784, fighter_script({{5, 0, 0, 23}, {3, 0, 0, 24}, {6, 1, 0, 25}, {4, 0, 0, 26}}));
    {
        table_bytes idle = fighter_script({{8, 0, 0, 27}, {10, 0, 0, 28}});
        idle.bytes[4] = 17;
        store(images, 0x10D7B0, idle);
    }
    store(images, 0x10D7C2, table_bytes().u32(0x10D7E6).u16(0x2929));
    store(images, 0x10D7C8, fighter_script({{5, 0, 0, 30}, {6, 0, 0, 31}, {7, 0, 0, 32}, {8, 0, 0, 33}}));
    store(images, 0x10D7E6, fighter_script({{4, 0, 0, 34}, {3, 0, 0, 35}, {2, 0, 0, 36}}));
    store(images, 0x10D836, table_bytes().u32(0x10D85A));
    store(images, 0x10D83C, fighter_script({{6, 0, 0, 37}, {5, 0, 0, 38}, {9, 0, 0, 39}, {3, 0, 0, 40}}));
    store(images, 0x10D85A, fighter_script({{2, 0, 0, 41}, {4, 0, 0, 42}, {6, 0, 0, 43}}));
    store(images, 0x10D8AC, fighter_script({{3, 0, 0, 44}, {5, 0, 0, 45}, {4, 0, 0, 46}}));
    store_move(images, 0x10D8EA, 0x10D8EA, {3, 9, 6, 4, 28, -40, -4, 0, {{12, 0, 0, 47}}});
    store(images, 0x10D8F8,
          fighter_script({{5, 0, 0, 48}, {2, 0, 0, 49}, {3, 0, 0, 50}, {4, 0, 0, 51}, {34, 0, 0, 52},
                          {7, 0, 0, 53}, {6, 0, 0, 54}}));
    const struct {
        uint32_t script;
        attack a;
    } moves[10] = {
        {0x10D9F2, {2, 5, 6, 4, 30, -40, -4, 2, {{5, 0, 0, 55}, {4, 2, 0, 56}, {6, 0, 0, 57}, {3, 0, 0, 58}}}},
        {0x10DA80, {3, 6, 7, 4, 30, -40, -4, 1, {{6, 0, 0, 59}, {3, 1, 0, 60}, {5, 0, 0, 61}}}},
        {0x10DAD8, {2, 7, 5, 4, 30, -40, -4, 1, {{3, 0, 0, 62}, {6, 0, 0, 63}, {4, 0, 0, 20}, {5, 0, 0, 21}}}},
        {0x10DB1C, {3, 8, 6, 4, 30, -40, -4, 1, {{4, 0, 0, 22}, {5, 0, 0, 23}, {6, 0, 0, 24}}}},
        {0x10DB48, {2, 9, 8, 6, 50, -40, -4, 1, {{5, 0, 0, 25}, {7, 0, 0, 26}, {4, 0, 0, 27}, {6, 0, 0, 28}}}},
        {0x10DBB0, {11, 10, 9, 6, 50, -40, -4, 1, {{4, 0, 0, 29}, {8, 0, 0, 30}, {3, 0, 0, 31}}}},
        {0x10DBEE, {2, 11, 7, 6, 50, -40, -4, 1, {{6, 0, 0, 32}, {4, 0, 0, 33}, {7, 0, 0, 34}, {3, 0, 0, 35}}}},
        {0x10DC56, {4, 12, 6, 6, 50, -40, -4, 2, {{5, 0, 0, 36}, {3, 0, 0, 37}, {4, 0, 0, 38}}}},
        {0x10DC94, {2, 13, 8, 6, 50, -40, -4, 1, {{7, 0, 0, 39}, {5, 0, 0, 40}, {3, 0, 0, 41}}}},
        {0x10DCC0, {12, 14, 9, 4, 30, -40, -4, 2, {{6, 0, 0, 42}, {4, 0, 0, 43}, {5, 0, 0, 44}, {3, 0, 0, 45}}}},
    };
    table_bytes select;
    for (const auto &m : moves) {
        store_move(images, m.script, m.script, m.a);
        select.u32(m.script);
    }
    store(images, 0x10D714, select);
    {
        attack a{2, 15, 10, 4, 30, -40, -4, 9, {}};
        for (uint16_t k = 0; k < 16; k++) a.frames.push_back({uint8_t(3 + k % 5), 0, 0, uint16_t(46 + k)});
        store_move(images, 0x10DD96, 0x10DD96, a);
    }
    store(images, 0x10E2EC, fighter_script({{9, 0, 0, 20}, {13, 0, 0, 21}}));
    store(images, 0x10E47C, fighter_script({{11, 0, 0, 22}, {14, 0, 0, 23}}));
    store(images, 0x10E614, fighter_script({{10, 0, 0, 24}, {12, 0, 0, 25}, {15, 0, 0, 26}}));
}

// ---- fighter module D: the air attacks, the moves' states, the grab, the
// throw, the hold, the special and the summon

// Fighter module D's scripts of its air attacks, ride, hang, grab, throw,
// hold and special, and the summon's simple scripts, each in its gap
// (last bytes given), durations of their own. The plain air attack (state
// 6) with its attack_header at 0x10D928 and no follow-up long (the 4 bytes
// before it are the jump script's last frame; its hit type 3 never reads
// one), two frames to 0x10D941; the jump-button air attack (state 7) with
// its follow-up long (itself) and header from 0x10D964, three frames to
// 0x10D987; the air dash (state 6) from 0x10D990 (hit type 3, request 23:
// a hit request, not the enemies' re-entry 18 or their release 33;
// follow-up state 7's script), two frames to 0x10D9AD; the dive (state 8) from
// 0x10D9B0, five frames to 0x10D9DF. The throw's and the grab's headers
// (no attack frame) at 0x10E266 and 0x10E2AA, three frames each to
// 0x10E285 and 0x10E2C9; the ride's header at 0x10E2D6 (no attack frame),
// one frame to 0x10E2E9; the struggles 0x10E2FE (to 0x10E30F), 0x10E372
// (to 0x10E383) and the hang after the first struggle 0x10E360 (to
// 0x10E371), each frame 0 long enough for the struggle's sound at timer 7.
// The held-animation table's five longs at 0x10D73C (to 0x10D74F; entry 0
// is never taken) naming four held poses of two frames from 0x10E410 to
// 0x10E457. The special's pose 0x10E538 (to 0x10E549) with the byte before
// it 0xFF (no attack frame; the fall-out's script ends at 0x10E535). The
// summon's simple scripts: the piece 0x091BF6 (to 0x091C03), the rising
// 0x091C10 (one frame, to 0x091C17), the airborne 0x091C18 (to 0x091C25),
// the settled 0x091C32 (five frames, to 0x091C51); palettes 24 and 202.
void store_fighter_d_moves_data(rom_images &images) {
    store(images, 0x10D928, attack_script({3, 16, 5, 4, 26, -44, -8, 1, {{7, 0, 0, 20}, {4, 0, 0, 21}}}));
    store_move(images, 0x10D970, 0x10D970, {2, 17, 6, 4, 28, -40, -4, 1, {{5, 0, 0, 22}, {6, 0, 0, 23}, {8, 0, 0, 24}}});
    store_move(images, 0x10D99C, 0x10D970, {3, 23, 7, 4, 34, -40, -4, 0, {{9, 0, 0, 25}, {3, 0, 0, 26}}});
    store_move(images, 0x10D9BC, 0x10D9BC,
               {3, 19, 8, 4, 24, -20, 0, 1, {{3, 0, 0, 27}, {4, 0, 0, 28}, {5, 0, 0, 29}, {6, 0, 0, 30}, {7, 0, 0, 31}}});
    store(images, 0x10E266, attack_script({2, 20, 0, 0, 0, 0, 0, -1, {{5, 0, 0, 32}, {7, 0, 0, 33}, {4, 0, 0, 34}}}));
    store(images, 0x10E2AA, attack_script({2, 21, 0, 0, 0, 0, 0, -1, {{6, 0, 0, 35}, {5, 0, 0, 36}, {3, 0, 0, 37}}}));
    store(images, 0x10E2D6, attack_script({2, 22, 0, 0, 0, 0, 0, -1, {{8, 0, 0, 38}}}));
    store(images, 0x10E2FE, fighter_script({{9, 0, 0, 39}, {4, 0, 0, 40}}));
    store(images, 0x10E360, fighter_script({{10, 0, 0, 41}, {5, 0, 0, 42}}));
    store(images, 0x10E372, fighter_script({{11, 0, 0, 43}, {6, 0, 0, 44}}));
    table_bytes held;
    held.u32(0x10E410);
    for (uint32_t k = 0; k < 4; k++) {
        held.u32(0x10E410 + 18 * k);
        store(images, 0x10E410 + 18 * k,
              fighter_script({{uint8_t(3 + k), 0, 0, uint16_t(45 + 2 * k)}, {uint8_t(9 - k), 0, 0, uint16_t(46 + 2 * k)}}));
    }
    store(images, 0x10D73C, held);
    store(images, 0x10E537, table_bytes().u8(0xFF));
    store(images, 0x10E538, fighter_script({{8, 0, 0, 53}, {6, 0, 0, 54}}));
    store(images, 0x091BF6, simple_script({{5, 0, 0, 55}, {7, 0, 0, 56}}));
    store(images, 0x091C10, simple_script({{3, 0, 0, 57}}));
    store(images, 0x091C18, simple_script({{4, 0, 0, 58}, {6, 0, 0, 59}}));
    store(images, 0x091C32, simple_script({{3, 0, 0, 60}, {4, 0, 0, 61}, {5, 0, 0, 62}, {6, 0, 0, 63}, {7, 0, 0, 20}}));
    scene_palette(images, 24);
    scene_palette(images, 202);
}

// Fighter D's hit reactions: the scripts the hit requests install, each in
// its gap before the next script or table, frame durations of their own and
// never 1 (so every frame test of the reaction states passes and the frames
// tested last several game frames), sprites from 700; state 41's ends at
// 0x10DFB9, before state 42's step bytes at 0x10DFBB; state 44's fills the
// gap to state 45's step bytes at 0x10E00E; state 47's (also 51's) fills the
// gap to state 48's path pairs at 0x10E0D0; state 56's ends before the stage
// exit's script at 0x10E1F8, state 55's at 0x10E255. Entry 2 of
// overlay_effect_table (0x11E278, 5-byte entries), non-zero, for requests
// 28 and 30.
void store_fighter_d_hits_data(rom_images &images) {
    struct script {
        uint32_t address;
        std::initializer_list<uint8_t> durations;
    };
    const script scripts[] = {
        {0x10DDFE, {3, 5, 4, 2}},          {0x10DE1E, {4, 3, 2, 5}},          {0x10DE3E, {2, 4, 6, 3}},
        {0x10DE5E, {3, 4, 2, 5, 3}},       {0x10DE84, {5, 3, 4, 2}},          {0x10DEA4, {4, 2, 3, 6, 2}},
        {0x10DECA, {6, 4}},                {0x10DEDE, {3, 4, 5, 6}},          {0x10DEFE, {4, 6, 2, 5}},
        {0x10DF1E, {7, 3, 5, 2}},          {0x10DF3E, {3, 2, 4, 5, 3, 6, 4}}, {0x10DF70, {2, 3, 5, 4, 6, 3, 2}},
        {0x10DFA2, {5, 3, 4}},             {0x10DFC4, {2, 3, 4, 2, 5, 3, 4}}, {0x10DFF6, {4, 3, 6}},
        {0x10E018, {3, 4, 5, 2, 6, 3, 4, 2}},
        {0x10E050, {3, 4, 2, 5, 3, 4, 2, 6, 3}},
        {0x10E08E, {2, 3, 4, 5, 2, 3, 4, 2, 8, 3}},
        {0x10E0DE, {3, 2, 4, 5, 3, 2, 2, 7, 4}},
        {0x10E11C, {4, 3, 5, 2, 2, 6, 3, 9, 4}},
        {0x10E15A, {3, 4, 2, 5, 2, 3, 4, 5}},
        {0x10E192, {6, 4, 3, 5, 2, 4}},    {0x10E1BE, {3, 4, 2, 5, 3}},       {0x10E1E4, {5, 3}},
        {0x10E232, {2, 4, 3, 5, 2}},
    };
    uint16_t sprite = 700;
    for (const script &s : scripts) {
        table_bytes t;
        t.u16(0).u16(0).u16(uint32_t(s.durations.size()));
        for (uint8_t d : s.durations) t.u8(d).u8(0).u8(0).u8(0).u16(sprite++);
        store(images, s.address, t);
    }
    store(images, 0x11E282, table_bytes().u8(1).u8(0x24).u8(0x38).u8(0xF0).u8(0x0C));
}

// ---- fighter module D: the reaction states, the thrown states, the
// landing tail and getting up

// Fighter module D's step tables and its scripts of lying, the zone and
// getting up, each in its gap (last bytes given), durations of their own
// and none of them 1 or 2. State 42's x steps at 0x10DFBB (9 bytes, to
// 0x10DFC3, just before its script 0x10DFC4) and state 45's at 0x10E00E (10
// bytes, to 0x10E017, just before 0x10E018), signs mixed;
// fighter_d_thrown_path_table at 0x10E0D0, six (x, height) pairs of mixed
// signs to 0x10E0DB. State 27's scripts: after damage below 8 0x10E38C,
// four frames to 0x10E3A9; after 8 or more 0x10E3B8, five frames to
// 0x10E3DB. State 59's 0x10E490, one frame of 24 (the fighter falls again
// within it after the zone landing's 896 up), to 0x10E49B; state 60's
// 0x10E49E, two frames to 0x10E4AF.
void store_fighter_d_reactions_data(rom_images &images) {
    table_bytes stagger, back, path;
    for (int v : {6, -4, 9, -7, 3, -11, 5, -2, 8}) stagger.u8(uint8_t(v));
    for (int v : {-5, 7, -3, 10, -8, 4, -6, 12, -1, 2}) back.u8(uint8_t(v));
    for (int v : {3, -2, -5, 4, 7, -6, -1, 1, 9, -8, -4, 2}) path.u8(uint8_t(v));
    store(images, 0x10DFBB, stagger);
    store(images, 0x10E00E, back);
    store(images, 0x10E0D0, path);
    store(images, 0x10E38C, fighter_script({{9, 0, 0, 64}, {7, 0, 0, 65}, {5, 0, 0, 66}, {11, 0, 0, 67}}));
    store(images, 0x10E3B8,
          fighter_script({{12, 0, 0, 68}, {8, 0, 0, 69}, {6, 0, 0, 70}, {10, 0, 0, 71}, {14, 0, 0, 72}}));
    store(images, 0x10E490, fighter_script({{24, 0, 0, 73}}));
    store(images, 0x10E49E, fighter_script({{7, 0, 0, 74}, {9, 0, 0, 75}}));
}

// ---- the scene framework: scene 11's timing rows, the tile bank codes,
// the spawn types and the timed lists of scenes 8-11

// Scene 11's rows i = 0-6: no button before skip, the end at end; row 5
// ends at or below its skip, so no button is ever consulted there.
const uint16_t SCENE11_SKIPS[7] = {120, 140, 160, 180, 200, 220, 240};
const uint16_t SCENE11_ENDS[7] = {600, 660, 720, 780, 840, 220, 960};

// Timed sprite rows {time, sprite id, x / 8, depth / 8}: rows due together,
// then one never due.
struct timed_sprite {
    uint16_t time, sprite;
    uint8_t x, depth;
};
table_bytes timed_sprite_list(std::initializer_list<timed_sprite> rows) {
    table_bytes t;
    for (const timed_sprite &r : rows) t.u16(r.time).u16(r.sprite).u8(r.x).u8(r.depth);
    return t.u16(0xFFFF).u16(1).u8(1).u8(1);
}

void store_scene_framework_data(rom_images &images) {
    table_bytes skips, ends;
    for (uint32_t i = 0; i < 7; i++) skips.u16(SCENE11_SKIPS[i]), ends.u16(SCENE11_ENDS[i]);
    store(images, 0x102B08, skips);
    store(images, 0x102B16, ends);
    // tile_bank_codes for stages 0-35: codes 1, 2, 3, 0, 1, ...
    table_bytes codes;
    for (uint32_t stage = 0; stage < 36; stage++) codes.u8((stage + 1) & 3);
    store(images, 0x103964, codes);
    // spawn_type_table: types 0-3 are enemies.
    table_bytes types;
    for (uint32_t type = 0; type < 4; type++) types.u32(0x0726CF);
    store(images, 0x09C1A4, types);
    // stage_spawn_lists: 16 longs naming four timed sprite lists in turn;
    // index 7 is scene 9's (stage_word 0x041D), 8 scene 10's (0x0526).
    const uint32_t lists[4] = {FRAMEWORK_TIMED_SPRITE_LISTS, FRAMEWORK_TIMED_SPRITE_LISTS + 0x30, FRAMEWORK_TIMED_SPRITE_LISTS + 0x60,
                               FRAMEWORK_TIMED_SPRITE_LISTS + 0x90};
    table_bytes longs;
    for (uint32_t i = 0; i < 16; i++) longs.u32(lists[(i + 1) & 3]);
    store(images, 0x061494, longs);
    store(images, lists[0], timed_sprite_list({{0, 5, 40, 12}, {0, 6, 48, 14}, {40, 7, 56, 10}, {120, 8, 24, 16}}));
    store(images, lists[1], timed_sprite_list({{2, 9, 30, 11}, {60, 10, 36, 13}, {60, 11, 44, 15}, {400, 12, 20, 9}}));
    store(images, lists[2], timed_sprite_list({{1, 13, 50, 12}, {1, 14, 52, 12}, {1, 15, 54, 12}}));
    store(images, lists[3], timed_sprite_list({{10, 16, 33, 17}, {10, 17, 34, 18}, {20, 18, 35, 19}}));
    // Scene 8's rows {time, object_group}: flyers and the first attract
    // scene's drifting props, taken from small-pool slots cleared with flags
    // 0x8400 as that scene's slots are; the last row is never due.
    {
        const uint32_t list = 0x0624B6;
        const std::vector<std::pair<uint16_t, std::vector<uint32_t>>> rows = {
            {0, {0x136F46}}, {0, {0x136F84, 0x136FC6}}, {30, {0x136D4E}}, {200, {0x136D4E, 0x136D4E}}, {500, {0x137008}}};
        table_bytes t, groups;
        const uint32_t group = list + 6 * uint32_t(rows.size() + 1);
        for (const auto &[time, initialisers] : rows) {
            t.u16(time).u32(group + uint32_t(groups.bytes.size()));
            groups.u16(uint32_t(initialisers.size()));
            for (uint32_t i : initialisers) groups.u32(i);
        }
        t.u16(0xFFFF).u32(group);
        t.bytes.insert(t.bytes.end(), groups.bytes.begin(), groups.bytes.end());
        store(images, list, t);
    }
    // Scene 8's palette list (one entry: colours 0x20 on, into two blocks
    // from palette offset 0x0400) and its job list: pages 20 and 21 from
    // their streams behind it (unpack_source_base 0x14635E).
    store(images, 0x15C870, table_bytes().u16(6).u16(0x20).u16(0x0400).u16(2));
    {
        table_bytes jobs, streams;
        for (uint32_t p = 20; p <= 21; p++) {
            jobs.u16(uint32_t(streams.bytes.size())).u16(p);
            const table_bytes s = attract_page_stream(p);
            streams.bytes.insert(streams.bytes.end(), s.bytes.begin(), s.bytes.end());
        }
        jobs.u16(0x8000);
        if (0x146324 + jobs.bytes.size() > 0x14635E) std::abort();
        store(images, 0x146324, jobs);
        store(images, 0x14635E, streams);
    }
    // Scene 11's timed lists (store_scene_starts_data) name the second
    // attract scene's sparks, sweeper and drops.
    // section_lists: the section_entry {limit_x, state, next_step} of
    // stages 0-16 (every state 0-8 among them), after the crossroads' two
    // exits (0x066B72, 0x066B76).
    {
        table_bytes t;
        t.u16(0x1400).u8(0).u8(9).u16(0x1480).u8(1).u8(10);
        for (uint32_t stage = 0; stage <= 16; stage++) t.u16(0x1100 + 0x40 * stage).u8(stage % 9).u8((3 * stage + 2) % 48);
        store(images, 0x066B72, t);
    }
    // stage_bounds_records for stages 1-33: odd stages a rising lower and a
    // falling upper bound, even ones the reverse; the placement depths are
    // the object engine's table.
    {
        table_bytes records;
        for (uint32_t stage = 1; stage <= 33; stage++) {
            const uint32_t rising = FRAMEWORK_RISING_BOUNDS, falling = FRAMEWORK_FALLING_BOUNDS;
            records.u32(stage & 1 ? rising : falling).u32(stage & 1 ? falling + 0x20 : rising + 0x20);
            records.u32(STAGE_BOUNDS_PLACEMENT_DEPTH);
        }
        store(images, 0x066BC0, records);
        table_bytes rising_min, falling_max, falling_min, rising_max;
        bounds_point(rising_min, 0x0000, 0x1010, 0, 0);
        bounds_point(rising_min, 0x1200, 0x1010, 4, 1);
        bounds_point(rising_min, 0xF000, 0x1090, 0, 0);
        bounds_point(falling_max, 0x0000, 0x1100, 0, 0);
        bounds_point(falling_max, 0x1200, 0x1100, 8, -1);
        bounds_point(falling_max, 0xF000, 0x10C0, 0, 0);
        store(images, FRAMEWORK_RISING_BOUNDS, rising_min);
        store(images, FRAMEWORK_FALLING_BOUNDS + 0x20, falling_max);
        bounds_point(falling_min, 0x0000, 0x1060, 0, 0);
        bounds_point(falling_min, 0x1300, 0x1060, 16, -3);
        bounds_point(falling_min, 0xF000, 0x1000, 0, 0);
        bounds_point(rising_max, 0x0000, 0x1080, 0, 0);
        bounds_point(rising_max, 0x1300, 0x1080, 2, 1);
        bounds_point(rising_max, 0xF000, 0x1140, 0, 0);
        store(images, FRAMEWORK_FALLING_BOUNDS, falling_min);
        store(images, FRAMEWORK_RISING_BOUNDS + 0x20, rising_max);
    }
    // The marker's scripts, each with its screen x and depth in front: the
    // plain one (0x06684C), the climb's (0x06687A) and the crossroads' four
    // by exits taken, which crossroads_marker_table (0x0668A4) names.
    {
        const auto marker = [&images](uint32_t script, uint16_t x, uint16_t depth, uint16_t sprite) {
            store(images, script - 4, table_bytes().u16(x).u16(depth));
            store(images, script, fighter_script({{4, 0, 0, sprite}, {4, 0, 0, uint16_t(sprite + 1)}}));
        };
        marker(0x06684C, 0x1110, 0x1020, 30);
        marker(0x06687A, 0x1120, 0x1030, 32);
        table_bytes table;
        for (uint32_t b = 0; b < 4; b++) {
            const uint32_t script = 0x0668BC + 0x18 * b;
            marker(script, uint16_t(0x1130 + 0x10 * b), uint16_t(0x1040 + 0x10 * b), uint16_t(34 + 2 * b));
            table.u32(script);
        }
        store(images, 0x0668A4, table);
    }
    // The frame-script services' tables: shake_table (entries 8 down to 0
    // as the shake runs), bob_table, wobble_table and the five page tables
    // of layer 3, 16 bytes apart, laid once as 24 longs. The bob is at rest
    // in the first eight frames of its period (entry 0), where stage 9's
    // second camera takes over.
    store(images, 0x104EEC, table_bytes().u8(1).u8(uint8_t(-2)).u8(3).u8(uint8_t(-4)).u8(5).u8(uint8_t(-6)).u8(7).u8(uint8_t(-8)).u8(9));
    {
        table_bytes bob, wobble, pages;
        for (int i = 0; i < 16; i++) bob.u8(uint8_t(int8_t(i ? (i & 1 ? -1 : 1) * (i + 1) : 0)));
        for (int i = 0; i < 8; i++) wobble.u8(uint8_t(int8_t(3 * i - 10)));
        for (uint32_t i = 0; i < 24; i++) pages.u32(0x01020304 * (i + 1) + 0x10203040);
        store(images, 0x1047A2, bob);
        store(images, 0x104320, wobble);
        store(images, 0x10520E, pages);
    }
}

// ---- the stage set-up and the stage scene starts: their rows, section
// entries, lists, map streams and objects' tables; the picture pair and the
// player indicators of stages 0 and 17

// Stores t at address, which must not have been laid before (its bytes
// still the pattern's): the stage starts' data sits in gaps between code and tables.
void store_fresh(rom_images &images, uint32_t address, const table_bytes &t) {
    static const rom_images pattern = pattern_images();
    for (size_t n = 0; n < t.bytes.size(); n++)
        if (images.program[address + n] != pattern.program[address + n]) {
            std::fprintf(stderr, "romset_synth: %06zX laid twice\n", address + n);
            std::abort();
        }
    store(images, address, t);
}

// A stage map stream of `columns` columns: each two runs (value, count)
// and the 0xFF end, the values by column.
table_bytes stage_map_stream(uint32_t columns, uint32_t seed) {
    table_bytes t;
    for (uint32_t c = 0; c < columns; c++)
        t.u8((c * 7 + seed) % 0xFE).u8(40).u8((c * 3 + seed + 1) % 0xFE).u8(24).u8(0xFF);
    return t;
}

// A job list of `pages` at `jobs` with their lz_word_format streams from
// `source`; the list ends in bit 15.
void stage_job_list(rom_images &images, uint32_t jobs, uint32_t source, std::initializer_list<uint32_t> pages,
                    bool shared_source = false) {
    table_bytes list, streams;
    for (uint32_t p : pages) {
        list.u16(uint32_t(streams.bytes.size())).u16(p);
        const table_bytes s = attract_page_stream(p);
        streams.bytes.insert(streams.bytes.end(), s.bytes.begin(), s.bytes.end());
    }
    list.u16(0x8000);
    if (jobs + list.bytes.size() > source && jobs < source) std::abort();
    store_fresh(images, jobs, list);
    if (!shared_source) store_fresh(images, source, streams);
}

void store_stage_setup_data(rom_images &images) {
    // Palette lists {size, colours, palette offset, blocks}: one entry each.
    const uint32_t palette_lists[5] = {0x15CCFA, 0x15CBC2, 0x15CCDA, 0x15CCC0, 0x15CBE2};
    for (uint32_t i = 0; i < 5; i++)
        store_fresh(images, palette_lists[i], table_bytes().u16(6).u16(0x20 * (i + 1)).u16(0x0600 + 0x100 * i).u16(1 + i % 2));
    // Job lists: entry 4's, entry 5's and 12's, entry 3's attract jobs and
    // entry 6's, the last two sharing their streams from 0x13F6CC. Entry 5's
    // and 12's list, 0x15011C, is scene 10's too, laid once with the
    // non-stage scenes' data.
    stage_job_list(images, 0x149588, 0x14965E, {22, 23});
    stage_job_list(images, 0x13F5DE, 0x13F6CC, {25, 26});
    {
        // Entry 3's two jobs, the same streams as entry 6's: 10 bytes up to
        // 0x13F5DE.
        table_bytes list;
        list.u16(0).u16(25).u16(uint32_t(attract_page_stream(25).bytes.size())).u16(26).u16(0x8000);
        store_fresh(images, 0x13F5D4, list);
    }
    // Map streams: entry 4's (the odd stages'), entry 5's and 12's, entry
    // 6's (the even stages'). The first and the last run far enough for the
    // scripted stages' cameras (600 and 370 columns, up to the data that
    // follows them).
    store_fresh(images, 0x14F088, stage_map_stream(600, 11));
    // Entry 5's and 12's stream is the start's 128 columns and 64 more for
    // the camera's way to their sections' limits, one run each, up to the
    // job list at 0x152AC0.
    {
        table_bytes t;
        for (uint32_t c = 0; c < 192; c++) t.u8((c * 5 + 23) % 0xFE).u8(64).u8(0xFF);
        if (0x152870 + t.bytes.size() > 0x152AC0) std::abort();
        store_fresh(images, 0x152870, t);
    }
    store_fresh(images, 0x13EE6C, stage_map_stream(370, 37));
    // Spawn lists: entries 4's and 5's one row each, reached only far to the
    // right; entry 6's three enemies (type 0) at thresholds 0x1000, 0x1080
    // and 0x1100, each 0x120 ahead with 120 in its wait, then a row never
    // reached.
    const uint32_t spawn_lists[3] = {0x09F62C, 0x09F644, 0x09D012};
    for (uint32_t i = 0; i < 2; i++)
        store_fresh(images, spawn_lists[i],
                    table_bytes().u16(0xF000 + i).u8(0).u8(uint8_t(i)).u16(0x1300).u16(30).u16(0x1090));
    {
        table_bytes t;
        for (uint32_t threshold : {0x1000u, 0x1080u, 0x1100u})
            t.u16(threshold).u8(0).u8(0).u16(threshold + 0x120).u16(120).u16(0x1090);
        store_fresh(images, spawn_lists[2], t.u16(0xFFFF).u8(0).u8(0).u16(0x1300).u16(1).u16(0x1090));
    }
    // stage_scene_rows, stages 1-16: kind 2 on stage 3, 0 on stage 4, 1 on
    // stage 12, the others in turn; the lists above by stage.
    {
        table_bytes rows;
        for (uint32_t stage = 1; stage <= 16; stage++) {
            const uint8_t kind = stage == 3 ? 2 : stage == 4 ? 0 : stage == 12 ? 1 : uint8_t(stage % 3);
            const bool odd = stage & 1;
            rows.u8(0).u8(kind).u16(0x20 | (stage & 0xF)).u16(0x100 + stage).u16(0x10 + stage);
            rows.u32(spawn_lists[stage % 3]).u32(palette_lists[stage % 5]);
            rows.u32(odd ? 0x149588 : 0x15011C).u32(odd ? 0x14965E : 0x150154);
            rows.u32(odd ? 0x14F088 : 0x13EE6C);
        }
        store_fresh(images, 0x102DAA, rows);
    }
    // scene3_rows, stages 18-20.
    {
        table_bytes rows;
        for (uint32_t i = 0; i < 3; i++)
            rows.u16(0x200 + 0x10 * i).u16(0x20 + i).u32(spawn_lists[i]).u32(palette_lists[(i + 1) % 5]);
        store_fresh(images, 0x103240, rows);
    }
    // The single section entries {limit_x, state, next_step}.
    // Entry 4's (stage 21's): its limit is the second camera's stop, above
    // the height 3880 of the stage's step.
    store_fresh(images, 0x10336F, table_bytes().u16(0x0EF0).u8(0).u8(6));
    // Entries 5's and 12's limits lie within their map stream's columns.
    store_fresh(images, 0x1034A9, table_bytes().u16(0x11F0).u8(1).u8(7));
    store_fresh(images, 0x1035FC, table_bytes().u16(0x11E0).u8(0).u8(8).u16(0x11F0).u8(1).u8(9));
    store_fresh(images, 0x1036D6, table_bytes().u16(0x1140).u8(1).u8(3));
    // scene7_rows, stages 24-29: kinds 0 and not 0, stage 26's map start 0;
    // then their section entries.
    {
        table_bytes rows, sections;
        for (uint32_t i = 0; i < 6; i++) {
            rows.u8(i & 1 ? uint8_t(i) : 0).u8(uint8_t(i + 1)).u16(0x24 | (i & 3)).u16(0x1010 + 0x20 * i).u16(0x1008 + i);
            rows.u32(spawn_lists[i % 3]).u32(palette_lists[i % 5]).u32(i == 2 ? 0 : i & 1 ? 0x152870 : 0x14F088);
            sections.u16(0x1300 + 0x10 * i).u8(i & 1).u8(uint8_t(11 + i));
        }
        store_fresh(images, 0x103825, rows);
        store_fresh(images, 0x10389D, sections);
    }
    // The stage set-up's tables: the objects' initialisers of stages 11
    // (a) and 23, 31, 32 (b), six each and all distinct (stage 8's rows are
    // laid with the spawners' data).
    {
        table_bytes a, b;
        for (uint32_t k = 0; k < 6; k++) a.u32(STAGE11_PIECE_INITIALISERS[k]), b.u32(GROUP_PIECE_INITIALISERS[k]);
        store_fresh(images, 0x06A4BC, a);
        store_fresh(images, 0x070CE0, b);
    }
    // blend_pulse_table: weights 0-7 in bits 8-10, up to the set-up's slots.
    {
        table_bytes t;
        for (uint32_t i = 0; i < 8; i++) t.u16(((i * 5) & 7) << 8);
        store_fresh(images, 0x105198, t);
    }
    // frame_palette_table: indicator i's frames 0-3, palette ids of their own.
    {
        table_bytes t;
        for (uint32_t i = 0; i < 16; i++) t.u16(420 + 3 * i);
        store_fresh(images, 0x1050E8, t);
    }
    // The picture pair: palette 582 (16 palettes, every colour of its own)
    // and its two one-frame scripts.
    {
        table_bytes colours;
        for (uint32_t c = 0; c < 256; c++) colours.u16((c * 0x0421 + 0x1234) & 0x7FFF);
        store_fresh(images, 0x15C44C, colours);
        store_fresh(images, 0x104FBA, simple_script({{6, 0, 0, 1440}}));
        store_fresh(images, 0x104FC2, simple_script({{6, 0, 0, 1441}}));
    }
    // The player indicators: indicator_table rows {anim, x, depth, height,
    // palette id}, their two-frame scripts in free space, and
    // indicator_owner_table for cabinet types 0-2: the player records'
    // control words in turn, type 1 the reverse order, type 2 the first two
    // twice.
    {
        table_bytes rows, owners;
        for (uint32_t i = 0; i < 4; i++) {
            const uint32_t anim = STAGE_SETUP_INDICATOR_SCRIPTS + 0x20 * i;
            store_fresh(images, anim, simple_script({{4, 0, 0, uint16_t(1450 + 2 * i)}, {4, 0, 0, uint16_t(1451 + 2 * i)}}));
            rows.u32(anim).u16(0x1040 + 0x40 * i).u16(0x10D0 + i).u16(0x0FF0 - i).u16(430 + i);
        }
        store_fresh(images, 0x1050A0, rows);
        const uint32_t order[3][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {0, 1, 0, 1}};
        for (const auto &type : order)
            for (uint32_t p : type) owners.u16(0x3400 + 0x100 * p);
        store_fresh(images, 0x1050D0, owners);
    }
}

// ---- the non-stage scenes' starts and scene 9's objects

// An lz_byte_format stream: flags from bit 7 of each control byte, the next
// control byte taken only when a flag is needed.
struct lz_byte_stream {
    table_bytes out;
    size_t control = 0;
    unsigned used = 8;
    void flag(bool one) {
        if (used == 8) {
            control = out.bytes.size();
            out.u8(0);
            used = 0;
        }
        if (one) out.bytes[control] |= uint8_t(0x80 >> used);
        used++;
    }
    void literal(uint8_t b) {
        flag(true);
        out.u8(b);
    }
    // A short match: n + 2 bytes (2-5) from distance (1-256) back.
    void short_match(uint32_t distance, uint32_t length) {
        flag(false);
        flag(false);
        flag((length - 2) & 2);
        flag((length - 2) & 1);
        out.u8(uint8_t(256 - distance));
    }
    // A long match of L + 2 bytes (3-9) from distance back, L in the halfword.
    void short_long_match(uint32_t distance, uint32_t length) {
        flag(false);
        flag(true);
        out.u16(uint16_t((8192 - distance) << 3 | (length - 2)));
    }
    // A long match with a count byte: k + 1 bytes (2-256) from distance back.
    void match(uint32_t distance, uint32_t length) {
        flag(false);
        flag(true);
        out.u16((8192 - distance) << 3).u8(length - 1);
    }
    void end() {
        flag(false);
        flag(true);
        out.u16(0).u8(0);
    }
};

// scene11_music_codes; scene11_trigger_lists (0x06113A) naming a timed list
// of its own per variant, the demo's list named by the long in front of it;
// scene 11's job list (pages 0x30 and 0x1A, which its layer set-up shows);
// scene 10's byte-format stream for the upper sprite RAM; scene 9's
// mover_scripts (every command, durations 1, 255 and 300 among them), the
// animated object's anim_script (three frames), their sprites and palettes.
void store_scene_starts_data(rom_images &images) {
    table_bytes codes;
    for (uint32_t i = 0; i < 7; i++) codes.u8(SCENE11_MUSIC_CODES[i]);
    store(images, 0x102B24, codes);
    {
        table_bytes lists;
        for (uint32_t i = 0; i < 7; i++) {
            const uint32_t at = SCENE11_TIMED_LISTS + 0x50 * i, game = at + 4, demo = game + 0x28;
            lists.u32(game);
            const std::pair<uint16_t, uint32_t> rows[] = {{0, 0x1380B0}, {0, 0x1380D7}, {50, 0x1380FE},
                                                          {50, 0x138125}, {150, 0x138266}, {300, 0x13831A}};
            table_bytes t, d;
            t.u32(demo);
            for (const auto &[time, initialiser] : rows) t.u16(time + 10 * (i != 2) * i).u32(initialiser);
            t.u16(0xFFFF).u32(0x1380B0);
            for (const auto &[time, initialiser] : rows) d.u16(time + 20).u32(initialiser);
            d.u16(0xFFFF).u32(0x1380B0);
            store(images, at, t);
            store(images, demo, d);
        }
        store(images, 0x06113A, lists);  // up to 0x061155
    }
    {
        table_bytes jobs, streams;
        for (uint32_t p : {0x30u, 0x1Au}) {
            jobs.u16(uint32_t(streams.bytes.size())).u16(p);
            const table_bytes s = attract_page_stream(p);
            streams.bytes.insert(streams.bytes.end(), s.bytes.begin(), s.bytes.end());
        }
        jobs.u16(0x8000);
        if (0x15011C + jobs.bytes.size() > 0x150154) std::abort();
        store(images, 0x15011C, jobs);
        store(images, 0x150154, streams);
    }
    {
        lz_byte_stream s;
        for (uint32_t k = 0; k < 64; k++) s.literal(uint8_t(0x11 * (k & 15) ^ (k >> 4)));
        s.match(64, 256);
        s.match(3, 2);
        s.end();
        store(images, 0x174F60, s.out);
    }
    {
        // mover_scripts by stage_word's high byte 1-8: 1 a script of one
        // move, the others the script of every command.
        const auto command = [](table_bytes &t, uint16_t due, uint16_t c, uint16_t end, uint16_t a, uint16_t b,
                                uint16_t h) {
            t.u16(due).u16(c).u16(end).u16(a);
            if (c != 3) t.u16(b).u16(h);
        };
        table_bytes every, one;
        for (const mover_entry &e : MOVER_SCRIPT_ENTRIES) command(every, e.due, e.command, e.end, e.a, e.b, e.c);
        command(one, 5, 1, 45, 0x1080, 0x1120, 0x1000);
        command(one, 0xFFFF, 1, 0, 0, 0, 0);
        store(images, SCENE9_MOVER_SCRIPT, every);
        store(images, SCENE9_MOVER_SCRIPT + 0x80, one);
        table_bytes longs;
        for (uint32_t h = 1; h <= 8; h++) longs.u32(SCENE9_MOVER_SCRIPT + (h == 1 ? 0x80 : 0));
        store(images, 0x0607B2, longs);  // up to 0x0607D1
    }
    store(images, 0x060888, fighter_script({{4, 0, 0, 1440}, {5, 0, 0, 1441}, {6, 0, 0, 1442}}));
    uint32_t n = 70;  // shapes after the carousel's
    for (uint32_t id : {1440u, 1441u, 1442u, 1446u, 1447u}) scene_sprite(images, id, n++);
    scene_palette(images, 414);
    for (uint32_t id = 518; id < 550; id++) scene_palette(images, id);
}

// Fighter module C's scripts of leaving play, each in its gap before the
// next: the fall-out (state 26), one frame up to 0x10B703 in front of the
// special's script; the stage exit (state 65), three frames up to 0x10B45F.
// Durations of their own, none of them 1 or 2, so the end tests (frame 0
// with timer 2) pass once per run through.
void store_fighter_c_data(rom_images &images) {
    store(images, 0x10B6F8, fighter_script({{11, 0, 0, 140}}));
    store(images, 0x10B442, fighter_script({{6, 0, 0, 141}, {4, 0, 0, 142}, {8, 0, 0, 143}}));
}


// Fighter module C on its feet, in its scene states and with its move
// select table, each script in its gap before the next (last bytes given),
// durations of their own and none of them 1; sprites 160 on. The stand
// (state 0) to 0x10A7FD; the second stand (state 3) to 0x10A847. The stop
// pose at 0x10A868 has 17 frames, so that every frame it can start at (0,
// or the enemies' nibble + 1) is one of its own: its frames 2 on lie over
// the walk's data behind it, laid once: frame 2 is the alternative walk's
// long at 0x10A87A with the halfword after it, frame 3 the walk's header at
// 0x10A880, frames 4-7 the walk's four frames, frame 8 the alternative's
// header at 0x10A89E and frames 9-16 its eight frames, to 0x10A8D3. The near
// walk at 0x10A8F4 (four frames) with the long 6 bytes before it naming its
// alternative behind it at 0x10A914 (three frames, to 0x10A92B). The
// two-button attack (state 5, hit type 2, attack frame 3) with its connect
// long and attack_header from 0x10AECC, its connect script behind it to
// 0x10AF01. The pose (state 63) to 0x10B68B; the hanging (state 64) to
// 0x10B541 and the two struggles to 0x10B561 and 0x10B581. The struggle's
// four rising thresholds at 0x108974-0x108977. The move select table and
// the moves' scripts are store_fighter_c_moves_data's.
void store_fighter_c_ground_data(rom_images &images) {
    store(images, 0x10A7E6, fighter_script({{7, 0, 0, 160}, {9, 0, 0, 161}, {6, 0, 0, 162}}));
    store(images, 0x10A82A, fighter_script({{5, 0, 0, 163}, {3, 0, 0, 164}, {7, 0, 0, 165}, {4, 0, 0, 166}}));
    {
        table_bytes t;
        t.u16(0).u16(0).u16(17).u8(9).u8(0).u8(0).u8(0).u16(167).u8(11).u8(0).u8(0).u8(0).u16(168);
        t.u32(0x10A89E).u16(169);
        store(images, 0x10A868, t);
        store(images, 0x10A880, fighter_script({{5, 0, 0, 170}, {6, 0, 0, 171}, {7, 0, 0, 172}, {8, 0, 0, 173}}));
        store(images, 0x10A89E,
              fighter_script({{4, 0, 0, 174}, {3, 0, 0, 175}, {2, 0, 0, 176}, {5, 0, 0, 177}, {6, 0, 0, 178},
                              {8, 0, 0, 179}, {3, 0, 0, 180}, {4, 0, 0, 181}}));
    }
    store(images, 0x10A8EE, table_bytes().u32(0x10A914));
    store(images, 0x10A8F4, fighter_script({{6, 0, 0, 182}, {5, 0, 0, 183}, {9, 0, 0, 184}, {3, 0, 0, 185}}));
    store(images, 0x10A914, fighter_script({{2, 0, 0, 186}, {4, 0, 0, 187}, {6, 0, 0, 188}}));
    store_move(images, 0x10AED8, 0x10AEF0, {2, 15, 10, 4, 30, -40, -4, 3, {{3, 0, 0, 189}, {4, 0, 0, 190}, {5, 0, 0, 191}, {6, 0, 0, 192}}});
    store(images, 0x10AEF0, fighter_script({{5, 0, 0, 193}, {4, 0, 0, 194}}));
    store(images, 0x10B674, fighter_script({{11, 0, 0, 195}, {13, 0, 0, 196}, {7, 0, 0, 197}}));
    store(images, 0x10B536, fighter_script({{10, 0, 0, 198}}));
    store(images, 0x10B544, fighter_script({{3, 0, 0, 199}, {4, 0, 0, 200}, {5, 0, 0, 201}, {6, 0, 0, 202}}));
    store(images, 0x10B564, fighter_script({{6, 0, 0, 203}, {5, 0, 0, 204}, {4, 0, 0, 205}, {3, 0, 0, 206}}));
    store(images, 0x108974, table_bytes().u8(2).u8(4).u8(7).u8(11));
}

// Fighter module C's run, jumps and air attacks and its jump effect, each
// in its gap before the next (last bytes given), durations of their own and
// none of them 1; sprites 260 on. The run (state 2, three frames) to
// 0x10A979; the running attack (state 4, hit type 3, attack frame 0, one
// long frame) behind its attack_header from 0x10A99A to 0x10A9AD; the two
// bytes after it 0xFF, so that the jump script has no attack frame in
// front of it; the jump (states 24 and 25) to 0x10A9EB, frames 0-8: frame 0
// four game frames, the crouch 1-2, the take-off 3, the rising frame 4, 5
// and 6, frame 7 long enough for a jump from the floor to land in it, the
// landing 8. Behind their attack_headers (hit types 4 to 7, below 10 and
// above 2): the plain air attack (state 6, attack frame 1) from 0x10AA3C to
// 0x10AA61; state 7 (attack frame 1) from 0x10AA9A to 0x10AABF; the flying
// kick (state 6, attack frame 0, frame 0 long enough for a hit-stop in it)
// from 0x10AAC6 to 0x10AAE5; the dive (state 8, attack frame 1, frame 1
// lasting through a fall from a running jump's height, frame 3 the impact)
// from 0x10AAE6 to 0x10AB0B, right before the first move's connect long.
// The jump effect's simple_anim_script of three frames to 0x10AA7B.
void store_fighter_c_air_data(rom_images &images) {
    store(images, 0x10A964, fighter_script({{5, 0, 0, 260}, {4, 0, 0, 261}, {6, 0, 0, 262}}));
    store(images, 0x10A9A2 - 8, attack_script({3, 2, 5, 4, 30, -40, -4, 0, {{30, 0, 0, 263}}}));
    store(images, 0x10A9AE, table_bytes().u8(0xFF).u8(0xFF));
    store(images, 0x10A9B0,
          fighter_script({{4, 0, 0, 264}, {3, 0, 0, 265}, {2, 0, 0, 266}, {2, 0, 0, 267}, {6, 0, 0, 268},
                          {5, 0, 0, 269}, {7, 0, 0, 270}, {90, 0, 0, 271}, {6, 0, 0, 272}}));
    store(images, 0x10AA44 - 8,
          attack_script({4, 3, 6, 4, 30, -40, -4, 1, {{3, 0, 0, 273}, {4, 0, 0, 274}, {5, 0, 0, 275}, {6, 0, 0, 276}}}));
    store(images, 0x10AA68, simple_script({{3, 0, 0, 277}, {4, 0, 0, 278}, {5, 0, 0, 279}}));
    store(images, 0x10AAA2 - 8,
          attack_script({5, 4, 7, 6, 36, -56, -8, 1, {{4, 0, 0, 280}, {3, 0, 0, 281}, {5, 0, 0, 282}, {6, 0, 0, 283}}}));
    store(images, 0x10AACE - 8, attack_script({6, 5, 8, 8, 40, -50, -10, 0, {{8, 0, 0, 284}, {5, 0, 0, 285}, {4, 0, 0, 286}}}));
    store(images, 0x10AAEE - 8,
          attack_script({7, 6, 9, -6, 30, -30, 0, 1, {{3, 0, 0, 287}, {90, 0, 0, 288}, {4, 0, 0, 289}, {5, 0, 0, 290}}}));
}

// ---- the enemy engine: the spawn rows, the walk-in and approach scripts
// and the harness's spawn list

void store_enemy_data(rom_images &images) {
    // enemy_spawn_param_table: the rows of romset_synth.h.
    table_bytes rows;
    for (uint32_t r = 0; r < 8; r++) rows.u16(ENEMY_ROW_PALETTES[r]).u8(ENEMY_ROW_VITALITIES[r]).u8(ENEMY_ROW_VARIANTS[r]);
    store_fresh(images, 0x074AE4, rows);
    // The walk-in (state 2) and the approach (state 1): anim_scripts behind
    // an attack_header whose attack frame is -1 (none), their sprites' body
    // boxes from sprite_frame_table.
    store_fresh(images, 0x0750F2 - 8, attack_script({0, 0, 0, 0, 0, 0, 0, -1, {{6, 2, 0, 40}, {5, 2, 0, 41}, {7, 2, 0, 42}, {4, 2, 0, 43}}}));
    // The approach's first walk script (0x074F26): store_enemy_approach_data.
    // The screen-wide attack reaction table: the catch routine (no Part's
    // address: a test program's probe), sprite 50, part-2 sprite 51 at x 6,
    // y 3; its second record sprite 52, part-2 sprite 53 at x -4, y 2, sound
    // mask 3, overlay-effect index 5, then four sounds; the knock-off script
    // of index 5 (0x11E2B9 + 18 x 5), two frames.
    store_fresh(images, 0x075F36,
                table_bytes().u32(ENEMY_CATCH_ROUTINE).u16(50).u16(51).u8(6).u8(3)
                    .u16(52).u16(53).u8(uint8_t(-4)).u8(2).u8(3).u8(5)
                    .u8(0xB8).u8(0xB9).u8(0xBA).u8(0xBB));
    store_fresh(images, 0x11E2B9 + 18 * 5, fighter_script({{5, 0, 0, 54}, {7, 0, 0, 55}}));
    // The enemies harness's spawn list, rows for one player or more (turns
    // in order): a walk-in enemy of row 2 (depth low bits 1) waiting 30
    // frames, an approach of row 0 waiting for its turn, then a row never
    // reached.
    store_fresh(images, ENEMY_HARNESS_SPAWN_LIST,
                table_bytes()
                    .u16(0x0F00).u8(0x11).u8(0).u16(0x1180).u16(30).u16(0x1091)
                    .u16(0x0F00).u8(0x01).u8(1).u16(0x1000).u16(0).u16(0x10A0)
                    .u16(0xFFFF).u8(0).u8(0).u16(0x1300).u16(1).u16(0x1090));
}

// ---- the enemies harness's wave

// The wave's spawn list (romset_synth.h): rows for one player or more, due
// from the first frame, of row ENEMY_WAVE_ROW (flags bits 3-5) and type 0
// (an enemy), then a row never reached; its section entry and its bounds
// record, every table of which is one flat point at ENEMY_WAVE_CAMERA_Y and
// a point past every x; walk_speed_table's long for the row's variant,
// naming the row list of variant 3 (store_enemy_stand_data's).
void store_enemy_wave_data(rom_images &images) {
    store_fresh(images, 0x074B6A + 4 * ENEMY_ROW_VARIANTS[ENEMY_WAVE_ROW], table_bytes().u32(ENEMY_WALK_SPEED_LISTS + 0x40 * 2));
    table_bytes rows;
    for (const enemy_wave_row &e : ENEMY_WAVE_ENEMIES)
        rows.u16(0x0F00).u8(uint8_t(ENEMY_WAVE_ROW << 3 | 1)).u8(0).u16(e.x).u16(e.wait).u16(e.depth);
    rows.u16(0xFFFF).u8(0).u8(0).u16(0x1300).u16(1).u16(0x1090);
    store_fresh(images, ENEMY_WAVE_SPAWN_LIST, rows);
    store_fresh(images, ENEMY_WAVE_SECTION,
                table_bytes().u16(ENEMY_WAVE_LIMIT_X).u8(ENEMY_WAVE_SECTION_STATE).u8(ENEMY_WAVE_NEXT_STEP));
    const uint32_t table = ENEMY_WAVE_BOUNDS + 12;
    table_bytes bounds = table_bytes().u32(table).u32(table).u32(table);
    bounds_point(bounds, 0x0000, ENEMY_WAVE_CAMERA_Y, 0, 0);
    bounds_point(bounds, 0xFFFF, ENEMY_WAVE_CAMERA_Y, 0, 0);
    store_fresh(images, ENEMY_WAVE_BOUNDS, bounds);
}

// ---- the enemy engine: the stand and wait scripts, the walk speeds

// The stand scripts (0x074EA2 three frames, 0x074ECE and 0x074EE2 one each)
// and the waiter's wait script (0x074EF6, two frames), each behind an
// attack_header without an attack frame; walk_speed_table's longs for the
// variants of ENEMY_SPEED_VARIANTS and their row lists.
void store_enemy_stand_data(rom_images &images) {
    store_fresh(images, 0x074EA2 - 8, attack_script({0, 0, 0, 0, 0, 0, 0, -1, {{10, 0, 0, 64}, {8, 0, 0, 65}, {12, 0, 0, 66}}}));
    store_fresh(images, 0x074ECE - 8, attack_script({0, 0, 0, 0, 0, 0, 0, -1, {{9, 0, 0, 67}}}));
    store_fresh(images, 0x074EE2 - 8, attack_script({0, 0, 0, 0, 0, 0, 0, -1, {{11, 0, 0, 68}}}));
    store_fresh(images, 0x074EF6 - 8, attack_script({0, 0, 0, 0, 0, 0, 0, -1, {{7, 0, 0, 69}, {6, 0, 0, 70}}}));
    for (unsigned list = 0; list < 4; list++) {
        const uint32_t rows = ENEMY_WALK_SPEED_LISTS + 0x40 * list;
        table_bytes speeds;
        for (unsigned row = 0; row < 16; row++)
            speeds.u16(uint16_t(enemy_walk_speed_x(list, row))).u16(uint16_t(enemy_walk_speed_depth(list, row)));
        store_fresh(images, rows, speeds);
        store_fresh(images, 0x074B6A + 4 * ENEMY_SPEED_VARIANTS[list], table_bytes().u32(rows));
    }
}

// ---- the approach, the walk-to and the jump attack

// The four walk scripts of the approach, eight frames each (the walk cycle
// mirrors as frame 7 - n), each behind a long 6 bytes before it naming its
// own-walk script (eight frames of other sprites and timings) and a byte -1
// (no attack frame) right before it; the jump walk 0x07512A and the jump
// attack 0x075168 with its attack header (attack frame 2); state 52's
// script 0x075F08. The walk-to 0x0750F2 is store_enemy_data's walk-in.
void store_enemy_approach_data(rom_images &images) {
    const auto walk = [](uint32_t k, uint32_t sprite_base) {
        table_bytes t;
        t.u16(0).u16(0).u16(ENEMY_WALK_FRAMES);
        for (uint32_t f = 0; f < ENEMY_WALK_FRAMES; f++)
            t.u8(uint8_t(3 + (f + k) % 4)).u8(0).u8(uint8_t(f % 2)).u8(0).u16(uint16_t(sprite_base + f));
        return t;
    };
    for (uint32_t k = 0; k < 4; k++) {
        const uint32_t own = ENEMY_OWN_WALK_SCRIPTS + 0x40 * k;
        table_bytes script = table_bytes().u32(own).u8(0x5A + k).u8(0xFF);
        const table_bytes frames = walk(k, 8 * k);
        script.bytes.insert(script.bytes.end(), frames.bytes.begin(), frames.bytes.end());
        store_fresh(images, ENEMY_WALK_SCRIPTS[k] - 6, script);
        table_bytes own_script = table_bytes().u8(0xFF);
        const table_bytes own_frames = walk(k + 1, 32 + 8 * k);
        own_script.bytes.insert(own_script.bytes.end(), own_frames.bytes.begin(), own_frames.bytes.end());
        store_fresh(images, own - 1, own_script);
    }
    store_fresh(images, 0x07512A - 8, attack_script({0, 0, 0, 0, 0, 0, 0, -1, {{5, 3, 0, 47}, {5, 3, 0, 48}, {6, 3, 0, 49}}}));
    store_fresh(images, 0x075168 - 8,
                attack_script({0x0A, 0x03, 0x0C, -6, 34, -64, -8, 2, {{4, 0, 0, 50}, {4, 0, 0, 51}, {30, 0, 0, 52}, {3, 0, 0, 53}}}));
    store_fresh(images, 0x075F08 - 1, table_bytes().u8(0xFF).u16(0).u16(0).u16(2).u8(9).u8(0).u8(0).u8(0).u16(54).u8(11).u8(0).u8(0).u8(0).u16(55));
}

// ---- the attack starts and the attack states

// An attack script at script: the linked long (the script shown after a
// hit) at script - 12, the attack_header, then the script.
void store_linked_attack(rom_images &images, uint32_t script, uint32_t linked, const attack &a) {
    table_bytes t = table_bytes().u32(linked);
    const table_bytes body = attack_script(a);
    t.bytes.insert(t.bytes.end(), body.bytes.begin(), body.bytes.end());
    store_fresh(images, script - 12, t);
}

// The four attack tables (states 10, 12, 16, 17: rows 0-3 and 15 of their
// own scripts, the other rows row 0's), each row's script linked to its
// table's follow-on script (no attack frame); state 14's script 0x0755BA;
// the jump attack 0x0751F0 (frames 0-8, frame 8 last, frames 2 and 5
// longer than a game frame) linked to state 8's jump and that to state 9's;
// the throws 0x0755E6 (eight frames) and 0x075624 (eight frames; its
// header alone, 0x0755E6 ends where its linked long would be). Hit types 1
// (raise), 5 (linked script) and others among them. The back-off walk
// 0x074F62 with its long at 0x074F5C is the approach's walk script
// (store_enemy_approach_data). The step-up jump 0x075176 is not laid: its
// linked long, header and frames would lie on the frames of 0x075168.
void store_enemy_attack_data(rom_images &images) {
    using frames = std::vector<attack_frame>;
    const auto at = [](uint32_t &cursor, uint32_t count) {
        const uint32_t script = cursor + 12;
        cursor = script + 6 + 6 * count;
        return script;
    };
    const uint32_t tables[4] = {ENEMY_ATTACK_ANIMS[0], ENEMY_ATTACK_ANIMS[1], ENEMY_ATTACK_ANIMS[2], ENEMY_ATTACK_ANIMS[3]};
    // State 17's scripts lie behind the reaction table (0x075F36), clear of
    // the hit-reaction scripts from 0x07597E.
    uint32_t cursors[4] = {0x0752B4, 0x0754C8, 0x0756BA, 0x075F60};
    const uint8_t hit_types[5] = {1, 5, 3, 1, 0x0A};
    const uint8_t first_durations[4][5] = {{3, 4, 1, 2, 5}, {3, 2, 4, 5, 3}, {4, 3, 5, 2, 3}, {2, 3, 4, 3, 5}};
    for (uint32_t t = 0; t < 4; t++) {
        uint32_t &cursor = cursors[t == 1 ? 2 : t];  // state 12's follow-on lies behind state 16's scripts
        const uint32_t follow = at(cursor, 4);
        store_linked_attack(images, follow, follow,
                            {0, 0, 0, 0, 0, 0, 0, -1,
                             {{3, 0, 0, uint16_t(40 + t)}, {2, 0, 0, uint16_t(44 + t)}, {3, 0, 0, uint16_t(48 + t)}, {2, 0, 0, uint16_t(52 + t)}}});
        uint32_t rows[5];
        for (uint32_t k = 0; k < 5; k++) {
            rows[k] = at(cursors[t], 4);
            const uint16_t sprite = uint16_t(20 * t / 2 + 4 * k);
            store_linked_attack(images, rows[k], follow,
                                {hit_types[k], uint8_t(1 + k % 3), uint8_t(4 + k), -6, int8_t(30 + 2 * k), -64, -8, 2,
                                 {{first_durations[t][k], 0, 0, uint16_t(sprite % 64)},
                                  {2, 1, 0, uint16_t((sprite + 1) % 64)},
                                  {uint8_t(3 + k), 0, 0, uint16_t((sprite + 2) % 64)},
                                  {2, 0, 0, uint16_t((sprite + 3) % 64)}}});
        }
        table_bytes longs;
        for (uint32_t row = 0; row < 16; row++) longs.u32(rows[row < 4 ? row : row == 15 ? 4 : 0]);
        store_fresh(images, tables[t], longs);
    }
    // State 14: four frames, hit type 5.
    uint32_t follow_cursor = cursors[2];
    const uint32_t follow_14 = at(follow_cursor, 4);
    store_linked_attack(images, follow_14, follow_14, {0, 0, 0, 0, 0, 0, 0, -1, {{4, 0, 0, 56}, {3, 0, 0, 57}, {2, 0, 0, 58}, {3, 0, 0, 59}}});
    store_linked_attack(images, ENEMY_ANIM_ATTACK_14, follow_14,
                        {5, 2, 6, -4, 36, -60, -6, 1, {{4, 0, 0, 60}, {3, 2, 0, 61}, {5, 0, 0, 62}, {2, 0, 0, 63}}});
    // The jumps: state 7's, its state 8 follow-on (attack frame 6, hit type
    // 1), and state 9's (no attack frame), nine frames each.
    const auto jump = [](uint16_t sprite) {
        frames f;
        for (uint32_t k = 0; k < 9; k++) f.push_back({ENEMY_JUMP_DURATIONS[k], 0, 0, uint16_t(sprite + k)});
        return f;
    };
    uint32_t jump_cursor = cursors[0];
    const uint32_t jump_8 = at(jump_cursor, 9), jump_9 = at(jump_cursor, 9);
    // State 7's box reaches 24 below the enemy's feet: from the air on frame
    // 4 it reaches a fighter standing on the floor.
    store_linked_attack(images, ENEMY_ANIM_AIR_ATTACK, jump_8, {1, 1, 6, -8, 32, -48, 24, 4, jump(1)});
    store_linked_attack(images, jump_8, jump_9, {1, 2, 7, -8, 34, -48, 0, 6, jump(11)});
    store_linked_attack(images, jump_9, jump_9, {0, 0, 0, 0, 0, 0, 0, -1, jump(21)});
    // The throws: eight frames, no attack frame.
    store_linked_attack(images, ENEMY_ANIM_THROW_2, ENEMY_ANIM_THROW_2,
                        {0, 0, 0, 0, 0, 0, 0, -1,
                         {{3, 0, 0, 30}, {2, 0, 0, 31}, {2, 0, 0, 32}, {3, 0, 0, 33}, {2, 0, 0, 34}, {4, 0, 0, 35}, {2, 0, 0, 36}, {3, 0, 0, 37}}});
    store_fresh(images, ENEMY_ANIM_THROW_1 - 8,
                attack_script({0, 0, 0, 0, 0, 0, 0, -1,
                               {{2, 0, 0, 38}, {3, 0, 0, 39}, {2, 0, 0, 40}, {2, 0, 0, 41}, {3, 0, 0, 42}, {4, 0, 0, 43}, {2, 0, 0, 44}, {3, 0, 0, 45}}}));
}

// ---- the enemy engine: the thrown object, its sparkles and the re-entry

// The flight scripts 0x076182-0x0761D2 (one frame each behind its attack
// header, laid back to back), thrown_bounce_anim_table (0x0761EA) and its
// scripts, the sparkle_entry lists (0x076250-0x076287), the break sounds
// (0x076288), enemy_entry_anim_table (0x074C3A) and the entry and lying
// scripts of romset_synth.h.
void store_enemy_thrown_data(rom_images &images) {
    table_bytes bounce_table;
    for (uint32_t k = 0; k < 5; k++) {
        const int8_t reach = int8_t(12 + 2 * k);
        store_fresh(images, 0x076182 + 20 * k - 8,
                    attack_script({ENEMY_THROWN_HIT_TYPES[k], ENEMY_THROWN_REQUESTS[k], ENEMY_THROWN_DAMAGES[k],
                                   int8_t(-reach), reach, int8_t(-24 - int(k)), int8_t(36 + k), 0,
                                   {{uint8_t(3 + k), 0, 0, ENEMY_THROWN_SPRITES[k]}}}));
        const uint32_t bounce = ENEMY_BOUNCE_SCRIPTS + 0x10 * k;
        store_fresh(images, bounce - 1, table_bytes().u8(0xFF).u16(0).u16(0).u16(1)
                                            .u8(uint8_t(20 + k)).u8(0).u8(0).u8(0).u16(ENEMY_BOUNCE_SPRITES[k]));
        bounce_table.u32(bounce);
    }
    store_fresh(images, 0x0761EA, bounce_table);
    table_bytes sparkles, sounds;
    for (const auto &e : ENEMY_SPARKLE_ENTRIES)
        for (const int16_t h : e) sparkles.u16(uint16_t(h));
    store_fresh(images, 0x076250, sparkles);
    for (const uint8_t code : ENEMY_BREAK_SOUNDS) sounds.u8(code);
    store_fresh(images, 0x076288, sounds);

    table_bytes entries;
    for (uint32_t k = 0; k < ENEMY_ENTRY_KINDS; k++) {
        const uint32_t script = ENEMY_ENTRY_SCRIPTS + 0x20 * k, lying = ENEMY_LYING_SCRIPTS + 0x14 * k;
        store_fresh(images, script - 8,
                    table_bytes().u8(0).u8(0).u32(lying).u8(enemy_entry_sound_frame(k, 2)).u8(enemy_entry_sound_frame(k, 1))
                        .u16(0).u16(0).u16(3)
                        .u8(uint8_t(2 + k % 3)).u8(0).u8(0).u8(0).u16(uint16_t(40 + 3 * k))
                        .u8(uint8_t(3 + k % 2)).u8(0).u8(0).u8(0).u16(uint16_t(41 + 3 * k))
                        .u8(2).u8(0).u8(0).u8(0).u16(uint16_t(42 + 3 * k)));
        store_fresh(images, lying - 1,
                    table_bytes().u8(0xFF).u16(0).u16(0).u16(2)
                        .u8(uint8_t(5 + k)).u8(0).u8(0).u8(0).u16(uint16_t(10 + k))
                        .u8(6).u8(0).u8(0).u8(0).u16(uint16_t(11 + k)));
        entries.u32(script);
    }
    store_fresh(images, 0x074C3A, entries);
}

// ---- the enemy engine: the hit-reaction scripts

// The scripts the hit requests start (0x07597E-0x075DE6; 0x075F08 is
// store_enemy_approach_data's), each an anim_script without part tables in
// its gap behind a byte -1 (no attack frame), durations of their own, none
// of frame 0 shorter than 2 (every end test can pass). The thrown states'
// release frames (5, 7, 6, 4, 6) last three game frames; state 51's frames
// 2-5 are there; state 27's frame 1 lasts four. The ground hit 0x075D6A has
// one frame and ends where the catch 0x075D76 begins: its sprite's high
// byte (6) is the catch's attack frame, which no frame of the catch reaches.
// Left to the Parts of the airborne states: the tables at 0x075B84, 0x075BEC
// and 0x075CA2 between the scripts.
void store_enemy_hit_data(rom_images &images) {
    struct hit_script {
        uint32_t address;
        std::vector<uint8_t> durations;
        bool marked;  // the byte -1 laid here
    };
    const hit_script scripts[] = {
        {0x07597E, {3, 4, 2}, true},                    // 24
        {0x0759A4, {2, 3, 4}, true},                    // 25
        {0x0759CA, {4, 2, 3}, true},                    // 26, 32 reversed
        {0x0759F0, {3, 4, 3, 2}, true},                 // 27
        {0x075A28, {2, 5, 3}, true},                    // 26 reversed, 32
        {0x075A4E, {2, 3, 5, 4, 3}, true},              // 27 reversed
        {0x075A86, {3, 3}, true},                       // 28
        {0x075A9A, {2, 3, 4, 5}, true},                 // 29
        {0x075ABA, {3, 2, 4}, true},                    // 30
        {0x075AE0, {4, 3, 2}, true},                    // 31
        {0x075B06, {3, 2, 3, 4, 2}, true},              // 33
        {0x075B2C, {3, 2, 3, 4, 2, 3, 2}, true},        // 33 reversed
        {0x075B5E, {3, 4}, true},                       // 34
        {0x075B72, {4, 3}, true},                       // 36
        {0x075B90, {3, 2, 3, 3, 2, 4}, true},           // 35
        {0x075BD4, {2, 3, 4}, true},                    // 37, 49, 54
        {0x075BF6, {2, 3, 4, 3, 2}, true},              // 38
        {0x075C28, {2, 2, 3, 2, 2, 3, 4}, true},        // 40
        {0x075C60, {2, 3, 2, 2, 3, 2, 2, 3, 4}, true},  // 41
        {0x075CB0, {2, 2, 2, 2, 2, 2, 3, 4}, true},     // 42
        {0x075CEE, {2, 2, 2, 2, 3, 2, 2, 3}, true},     // 43
        {0x075D2C, {2, 2, 2, 2, 2, 2, 3, 4}, true},     // 44
        {0x075D6A, {4}, true},                          // 45, 46
        {0x075D76, {2, 3, 4, 3, 2, 3}, false},          // 51
        {0x075DA2, {3, 2}, true},                       // 48
        {0x075DB6, {3, 2, 4, 2}, true},                 // 55
        {0x075DE6, {2, 3, 2}, true},                    // 47
    };
    uint16_t sprite = 0;
    for (const hit_script &s : scripts) {
        table_bytes t;
        if (s.marked) t.u8(0xFF);
        t.u16(0).u16(0).u16(uint32_t(s.durations.size()));
        for (const uint8_t d : s.durations) {
            // The ground hit's sprite: its high byte is the catch's attack frame.
            const uint16_t id = s.address == 0x075D6A ? 0x0620 : uint16_t(sprite++ % OBJECT_SPRITE_FRAMES);
            t.u8(d).u8(0).u8(0).u8(0).u16(id);
        }
        store_fresh(images, s.marked ? s.address - 1 : s.address, t);
    }
}

// ---- the result scene

constexpr uint16_t RESULT_GRADE_SPRITE = 2100;  // 2100-2107 drops, 2108-2125 bands (over random_table)
constexpr uint32_t RESULT_GRADE_SHAPE = 96;

// The result scene's texts (four names, five labels, three place texts, the
// two winner lines), seven winner colours, the grading display's 8 drops and
// 18 bands (bands 0-16 eight wide from 0, band 12 holding 100, band 16 up to
// 135, band 17 with bit 15 in its low bound), all starting above the screen
// and resting on it after their first fall, their sprite rows and shapes
// and palettes 478 and 479 (6 and 480 are laid with the scenes that name
// them first), and the lz_byte_format stream of the scene's sprites, with
// literals, short matches and both long matches.
void store_result_scene_data(rom_images &images) {
    const auto text = [](table_bytes &b, const char *t, size_t size) {
        size_t n = 0;
        for (; t[n]; n++) b.u8(uint8_t(t[n]));
        for (; n < size; n++) b.u8(0);
    };
    table_bytes names, labels;
    for (const char *name : {"ARDEN", "BRYN", "CORWIN", "DAGNY"}) text(names, name, 8);
    for (const char *label : {"POINTS", "BONUS", "LIVES", "SCORE", "TOTAL"}) text(labels, label, 8);
    store_fresh(images, 0x063880, names);
    store_fresh(images, 0x0638A0, labels);  // up to 0x0638C7
    store_fresh(images, 0x0634EE, table_bytes().text("2ND").u8(0).text("3RD").u8(0).text("4TH").u8(0));
    store_fresh(images, 0x0634FA, table_bytes().text("WINNER").u8(0).text("CHAMPION").u8(0));
    table_bytes colours;
    for (uint32_t k = 0; k < 7; k++) colours.u32((2 * k + 1) << 25 | (2 * k + 2) << 9);
    store_fresh(images, 0x0634B0, colours);
    table_bytes drops, bands;
    for (uint32_t k = 0; k < 8; k++)
        drops.u16(uint16_t(0x1020 + 0x1C * k)).u16(uint16_t(0x0E40 + 8 * k)).u16(uint16_t(RESULT_GRADE_SPRITE + k));
    for (uint32_t k = 0; k < 18; k++) {
        bands.u16(uint16_t(0x1010 + 0x10 * k)).u16(uint16_t(0x0E60 + 4 * k)).u16(uint16_t(RESULT_GRADE_SPRITE + 8 + k));
        if (k < 17) bands.u16(uint16_t(8 * k)).u16(uint16_t(8 * k + 7));
        else bands.u16(0x8000).u16(0x7FFF);
    }
    store_fresh(images, 0x0635E0, drops);
    store_fresh(images, 0x063738, bands);  // up to 0x0637EB
    for (uint32_t k = 0; k < 26; k++) scene_sprite(images, RESULT_GRADE_SPRITE + k, RESULT_GRADE_SHAPE + k);
    for (uint32_t id : {478u, 479u}) scene_palette(images, id);
    lz_byte_stream s;
    for (uint32_t k = 0; k < 48; k++) s.literal(uint8_t(0x23 * k + 5));
    s.short_match(7, 5);
    s.short_match(256, 2);
    s.short_long_match(300, 9);
    s.match(40, 200);
    s.literal(0xA5);
    s.end();
    store_fresh(images, 0x176911, s.out);
}

// ---- the span window

constexpr uint32_t SPAN_SHAPES_AT = 0x179000;  // eight shapes of 160 rows, in a free gap

// span_shape_table (0x135B8E): eight ovals of 160 half-widths, each wider
// than the one before (from 20 to 160 at the middle row); the palette
// animation chains of the span window's switches (7 records at 0x17120E and
// 0x1719B8, 5 at 0x172162 and 0x172434 for stage 26), two frames of 16
// colours a record, each chain's colours its own (they lie over
// random_table).
void store_span_window_data(rom_images &images) {
    table_bytes table, shapes;
    for (uint32_t i = 0; i < 8; i++) {
        table.u32(SPAN_SHAPES_AT + uint32_t(shapes.bytes.size()));
        shapes.u16(160);
        const double r = 20.0 * (i + 1);
        for (uint32_t k = 0; k < 160; k++) {
            const double y = (160.0 - k) / 160.0;
            shapes.u16(uint16_t(r * std::sqrt(std::max(0.0, 1.0 - y * y)) + 0.5));
        }
    }
    store_fresh(images, 0x135B8E, table);
    store_fresh(images, SPAN_SHAPES_AT, shapes);
    const struct {
        uint32_t first, records;
    } chains[4] = {{0x17120E, 7}, {0x172162, 5}, {0x1719B8, 7}, {0x172434, 5}};
    for (uint32_t c = 0; c < 4; c++) {
        const uint32_t size = 8 + 2 * 34;
        table_bytes t;
        for (uint32_t r = 0; r < chains[c].records; r++) {
            t.u16(uint16_t(0x40 * r + 0x20 * c)).u8(uint8_t(1 + (r + c) % 3)).u8(2).u32(chains[c].first + size * (r + 1) + 8);
            for (uint32_t f = 0; f < 2; f++) {
                t.u16(uint16_t(3 + 2 * f + c));
                for (uint32_t k = 0; k < 16; k++) t.u16(uint16_t((0x1F << (5 * ((r + f + c) % 3))) | (k + 2 * c)));
            }
        }
        store(images, chains[c].first, t);  // over random_table
    }
}

// Fighter module C's moves and its joint hold, each script in its gap before
// the next (last bytes given); sprites 320 on. fighter_move_select_table's
// entries -2 to 9 (0x10A7A0-0x10A7CF): the grab's (0x10B4FC, to 0x10B513)
// and the throw's (0x10B4B8, to 0x10B4CF) scripts, hit types 12 and 14,
// then the first scripts of states 10, 12, 14-21. Every move script lies
// behind the long of its follow-up script (at script - 12) and its
// attack_header (boxes 4 to 30 in front, 40 up to 4 above the ground);
// hit types 2 or less (the connect sets the state's bit 0 and takes the
// follow-up), 3 (only the sound and shake) and 10 or more (posted by the
// scan); attack frame 1 but 2 for states 16 and 19; state 10 posts request
// 5, a short reaction of the fighters. State 10's follow-up
// (attack frame none, 0xFF) behind it to 0x10AB4F; state 12's to
// 0x10ABE7; state 14's first script to 0x10AC25 follows up into state
// 15's first, its second (three frames, the window's frame 2 in it) to
// 0x10AC4B into state 15's second; state 15's two scripts to 0x10AC71 and
// 0x10AC97 follow up into themselves, as do the odd states' 17 (its frame
// 0 one game frame: its end test never passes) to 0x10AD21, 19 (five
// frames, the window's frame 4 in them) to 0x10ADC9 and 21 to 0x10AE15;
// state 16's follow-up to 0x10ACE3; state 18 follows up into state 19's
// script and state 20 (to 0x10ADEF) into state 21's. The held poses:
// fighter_held_anim_table's entries 1-4 (0x10A7D4-0x10A7E3) name four
// scripts of six frames from 0x10AF10 (48 bytes apart, to 0x10AFC9): frame
// 0 long enough for the end test, frames 1 and 2 at the place, the rise at
// 3, the landing frames 4 and 5.
void store_fighter_c_moves_data(rom_images &images) {
    // The follow-up script behind a move script of frames, with no attack frame.
    const auto follow_up = [&images](uint32_t at, uint16_t sprite) {
        store(images, at - 8,
              attack_script({2, 1, 1, 4, 30, -40, -4, -1, {{4, 0, 0, sprite}, {5, 0, 0, uint16_t(sprite + 1)},
                                                          {3, 0, 0, uint16_t(sprite + 2)}}}));
    };
    const auto move = [&images](uint32_t at, uint32_t next, uint8_t hit_type, uint8_t request, int8_t frame,
                                std::initializer_list<attack_frame> frames) {
        store_move(images, at, next, {hit_type, request, uint8_t(request + 2), 4, 30, -40, -4, frame, frames});
    };
    move(0x10B4FC, 0x10B4FC, 12, 20, 1, {{3, 0, 0, 320}, {4, 0, 0, 321}, {5, 0, 0, 322}});
    move(0x10B4B8, 0x10B4B8, 14, 21, 1, {{4, 0, 0, 323}, {5, 0, 0, 324}, {6, 0, 0, 325}});
    move(0x10AB18, 0x10AB38, 2, 5, 1, {{5, 0, 0, 326}, {4, 0, 0, 327}, {6, 0, 0, 328}});
    follow_up(0x10AB38, 329);
    move(0x10ABB0, 0x10ABD0, 3, 2, 1, {{4, 0, 0, 332}, {6, 0, 0, 333}, {5, 0, 0, 334}});
    follow_up(0x10ABD0, 335);
    move(0x10AC0E, 0x10AC60, 2, 3, 1, {{6, 0, 0, 338}, {3, 0, 0, 339}, {4, 0, 0, 340}});
    move(0x10AC34, 0x10AC80, 2, 3, 1, {{5, 0, 0, 341}, {3, 0, 0, 342}, {4, 0, 0, 343}});
    move(0x10AC60, 0x10AC60, 3, 5, 1, {{3, 0, 0, 344}, {5, 0, 0, 345}});
    move(0x10AC80, 0x10AC80, 3, 5, 1, {{4, 0, 0, 346}, {6, 0, 0, 347}, {3, 0, 0, 348}});
    move(0x10ACAC, 0x10ACCC, 12, 7, 2, {{5, 0, 0, 349}, {3, 0, 0, 350}, {4, 0, 0, 351}});
    follow_up(0x10ACCC, 352);
    move(0x10AD0A, 0x10AD0A, 2, 8, 1, {{1, 0, 0, 355}, {4, 0, 0, 356}, {5, 0, 0, 357}});
    move(0x10AD48, 0x10ADA6, 1, 9, 1, {{6, 0, 0, 358}, {4, 0, 0, 359}, {3, 0, 0, 360}});
    move(0x10ADA6, 0x10ADA6, 3, 2, 2,
         {{5, 0, 0, 361}, {3, 0, 0, 362}, {4, 0, 0, 363}, {3, 0, 0, 364}, {6, 0, 0, 365}});
    move(0x10ADDE, 0x10ADFE, 11, 3, 1, {{4, 0, 0, 366}, {5, 0, 0, 367}});
    move(0x10ADFE, 0x10ADFE, 2, 1, 1, {{3, 0, 0, 368}, {5, 0, 0, 369}, {4, 0, 0, 370}});
    table_bytes select;
    for (uint32_t script : {0x10B4FCu, 0x10B4B8u, 0x10AB18u, 0x10ABB0u, 0x10AC0Eu, 0x10AC60u, 0x10ACACu, 0x10AD0Au,
                            0x10AD48u, 0x10ADA6u, 0x10ADDEu, 0x10ADFEu})
        select.u32(script);
    store(images, 0x10A7A0, select);
    table_bytes held;
    for (uint32_t place = 1; place <= 4; place++) {
        const uint32_t at = 0x10AF10 + 48 * (place - 1);
        const uint16_t sprite = uint16_t(371 + 6 * place);
        held.u32(at);
        store(images, at,
              fighter_script({{uint8_t(5 + place), 0, 0, sprite}, {3, 0, 0, uint16_t(sprite + 1)},
                              {4, 0, 0, uint16_t(sprite + 2)}, {40, 0, 0, uint16_t(sprite + 3)},
                              {3, 0, 0, uint16_t(sprite + 4)}, {4, 0, 0, uint16_t(sprite + 5)}}));
    }
    store(images, 0x10A7D4, held);
}

// Fighter module C's leap, special and companion scripts, each in its gap
// before the next (last bytes given), durations of their own and none of
// them 1; sprites 300 on. The leap (state 9, one frame, hit type 5, attack
// frame 0) behind its attack_header from 0x10B520 to 0x10B533; the special
// (state 28, four frames) to 0x10B721, the two bytes in front of it (after
// the fall-out's script) 0xFF; the companion's stance (state -2, one frame)
// to 0x10B731, the two bytes in front of it 0xFF; so neither has an attack
// frame. fighter_companion_anim_table's eight longs at 0x10B732 name the
// shot scripts of modes 0-7 behind it, each of two frames (frame 0 of two
// game frames or more) behind two bytes 0xFF, from 0x10B752 to 0x10B7F5.
void store_fighter_c_leap_data(rom_images &images) {
    store(images, 0x10B528 - 8, attack_script({5, 7, 6, 4, 40, -50, -4, 0, {{12, 0, 0, 300}}}));
    store(images, 0x10B704, table_bytes().u8(0xFF).u8(0xFF));
    store(images, 0x10B706, fighter_script({{5, 0, 0, 301}, {7, 0, 0, 302}, {9, 0, 0, 303}, {4, 0, 0, 304}}));
    store(images, 0x10B724, table_bytes().u8(0xFF).u8(0xFF));
    store(images, 0x10B726, fighter_script({{14, 0, 0, 305}}));
    table_bytes shots;
    for (uint32_t mode = 0; mode < 8; mode++) {
        const uint32_t script = 0x10B754 + 20 * mode;
        shots.u32(script);
        store(images, script - 2, table_bytes().u8(0xFF).u8(0xFF));
        const uint8_t first = uint8_t(3 + mode), second = uint8_t(4 + (mode * 3) % 5);
        store(images, script, fighter_script({{first, 0, 0, uint16_t(306 + 2 * mode)}, {second, 0, 0, uint16_t(307 + 2 * mode)}}));
    }
    store(images, 0x10B732, shots);
}

// Fighter module C's scripts of the hit requests of the first group, each
// in its gap before the next (last bytes given), durations of their own,
// none of them 1, frame 1 of the light reactions and of the slide two game
// frames or more; sprites 560 on: state 31 (and 32 from request 1) to
// 0x10AFEF, 32 to 0x10B00F, 33 to 0x10B02F, 34 (five frames) to 0x10B054,
// 33 with argument bit 6 to 0x10B074, 34 with it (five frames) to
// 0x10B09B, 35 (two frames) to 0x10B0AF, 36 (frame 3 long enough to be cut
// short while falling) to 0x10B0CF, 37 to 0x10B0EF, 38 to 0x10B10F, 39 to
// 0x10B12F, 39 with argument bit 6 from 0x10B164 to 0x10B181, 41 and 43
// (three frames) to 0x10B19B; 56 (two frames) to 0x10B43F before the stage
// exit's; 55 (three frames) to 0x10B493. State 42's x pushes at 0x10B19D,
// eleven bytes of mixed signs to 0x10B1A7, just before its script. The
// knock-up's script 0x10B1E6 (also request 32's) is laid with the second
// group's.
void store_fighter_c_hits_a_data(rom_images &images) {
    struct script {
        uint32_t address;
        std::initializer_list<uint8_t> durations;
    };
    const script scripts[] = {
        {0x10AFD2, {3, 4, 2, 5}},    {0x10AFF2, {4, 3, 5, 2}},    {0x10B012, {3, 5, 4, 3}},
        {0x10B031, {4, 3, 5, 3, 2}}, {0x10B057, {2, 4, 3, 5}},    {0x10B078, {3, 2, 4, 6, 3}},
        {0x10B09E, {5, 4}},          {0x10B0B2, {4, 3, 5, 6}},    {0x10B0D2, {3, 6, 2, 4}},
        {0x10B0F2, {5, 3, 4, 2}},    {0x10B112, {4, 5, 3, 2}},    {0x10B164, {2, 3, 6, 4}},
        {0x10B184, {6, 4, 3}},       {0x10B42E, {6, 5}},          {0x10B47C, {3, 4, 5}},
    };
    uint16_t sprite = 560;
    for (const script &s : scripts) {
        table_bytes t;
        t.u16(0).u16(0).u16(uint32_t(s.durations.size()));
        for (uint8_t d : s.durations) t.u8(d).u8(0).u8(0).u8(0).u16(sprite++);
        store_fresh(images, s.address, t);
    }
    table_bytes pushes;
    for (int v : {5, -3, 7, -6, 2, -9, 4, -1, 8, -4, 3}) pushes.u8(uint8_t(v));
    store_fresh(images, 0x10B19D, pushes);
}

// Fighter module C's second group of hit reactions, each script in its gap
// before the next (last bytes given), durations of their own and none of
// them 1, so every frame test of the states passes and lasts some game
// frames; sprites 420 on. State 40 (request 10) to 0x10B155; the collapse
// of states 42 and 53 to 0x10B1CB, behind its pushes (0x10B19D, laid with
// the first group); the knock-up (44, 57) to 0x10B1FD, frame 2 long; state
// 68's twelve frames fill the gap to the slide's pushes at 0x10B24E (eight
// bytes, mixed signs), the slide (45, frame 2 long) to 0x10B27F. The thrown
// states: 46 to 0x10B2BD and 47 to 0x10B301 with a long frame behind the
// release frame to land in, state 48's (x, height) pairs for frames 0-5 at
// 0x10B302-0x10B30D with mixed signs, 48 to 0x10B34B, 49 to 0x10B389 (frame
// 7 long), 50 to 0x10B3C1, 51 to 0x10B3FF; the stun (52) to 0x10B42B.
// Getting up after light hits to 0x10B5A1, after hard ones to 0x10B5D3; the
// sinking (59), one frame, to 0x10B69F; climbing out (60) to 0x10B6B9.
// Entry 1 of overlay_effect_table (0x11E27D), non-zero. The byte after
// state 64's thresholds.
void store_fighter_c_hits_b_data(rom_images &images) {
    struct script {
        uint32_t address;
        std::initializer_list<uint8_t> durations;
    };
    const script scripts[] = {
        {0x10B132, {3, 4, 5, 30, 4}},
        {0x10B1A8, {3, 4, 5, 4, 6}},
        {0x10B1E6, {4, 3, 30}},
        {0x10B200, {3, 4, 3, 5, 4, 3, 5, 4, 3, 4, 5, 6}},
        {0x10B256, {3, 4, 30, 4, 5, 3}},
        {0x10B282, {3, 4, 3, 5, 4, 3, 6, 40, 4}},
        {0x10B2C0, {3, 4, 3, 5, 4, 3, 4, 6, 40, 4}},
        {0x10B310, {3, 4, 3, 5, 4, 3, 6, 40, 4}},
        {0x10B34E, {3, 4, 3, 5, 4, 6, 5, 40, 4}},
        {0x10B38C, {3, 4, 3, 5, 6, 4, 5, 7}},
        {0x10B3C4, {4, 3, 4, 5, 3, 4, 6, 40, 3}},
        {0x10B402, {5, 4, 6, 3, 4, 5}},
        {0x10B584, {6, 5, 7, 4}},
        {0x10B5B0, {8, 6, 5, 7, 4}},
        {0x10B694, {30}},
        {0x10B6A2, {5, 6, 4}},
    };
    uint16_t sprite = 420;
    for (const script &s : scripts) {
        table_bytes t;
        t.u16(0).u16(0).u16(uint32_t(s.durations.size()));
        for (uint8_t d : s.durations) t.u8(d).u8(0).u8(0).u8(0).u16(sprite++);
        store_fresh(images, s.address, t);
    }
    table_bytes slide;
    for (int8_t push : {5, -3, 7, -2, 4, -6, 3, 2}) slide.u8(uint8_t(push));
    store_fresh(images, 0x10B24E, slide);
    table_bytes pairs;
    for (int8_t push : {4, -3, -5, 2, 6, -4, -2, -1, 3, 5, -7, 1}) pairs.u8(uint8_t(push));
    store_fresh(images, 0x10B302, pairs);
    store_fresh(images, 0x11E27D, table_bytes().u8(2).u8(0x1C).u8(0x26).u8(0xF4).u8(0x0E));
    // The byte behind state 64's four thresholds (0x108974-0x108977), where
    // request 38's code begins: below the last threshold, so that reaching
    // the fourth frees the fighter.
    store_fresh(images, 0x108978, table_bytes().u8(3));
}

}  // namespace

// ---- the frame scripts of stages 3, 22, 31 and 32

// The palette animation chains of stages 31 (set 24: three records at
// 0x1748A0) and 32 (set 25: four records at 0x174BEA), the count in the
// halfword before each, two frames of 16 colours a record with durations
// 1 and 2, every record's destination and colours its own (they lie over
// random_table); palettes
// 598-613 (0x15C64C, 256 colours) that stage 32's prop copies into the
// alternate view; the one-frame script of that prop (0x06AE52) and stage
// 3's prop's (0x068A1F, three frames of which only the first is shown).
void store_scenes_scripts_a_data(rom_images &images) {
    const struct {
        uint32_t first, records;
    } chains[2] = {{0x1748A0, 3}, {0x174BEA, 4}};
    for (uint32_t c = 0; c < 2; c++) {
        const uint32_t size = 8 + 2 * 34;
        table_bytes t;
        t.u16(chains[c].records);
        for (uint32_t r = 0; r < chains[c].records; r++) {
            t.u16(uint16_t(0x200 + 0x40 * r + 0x100 * c)).u8(uint8_t(1 + (r + c) % 3)).u8(2);
            t.u32(chains[c].first + size * (r + 1) + 8);
            for (uint32_t f = 0; f < 2; f++) {
                t.u16(uint16_t(1 + f));
                for (uint32_t k = 0; k < 16; k++)
                    t.u16(uint16_t(((0x1F - 4 * r - f) << (5 * ((r + f + c) % 3))) | (k + 3 * c)));
            }
        }
        store(images, chains[c].first - 2, t);  // over random_table
    }
    table_bytes colours;
    for (uint32_t n = 0; n < 256; n++) colours.u16(uint16_t((n * 0x0843 + 0x0421) & 0x7FFF));
    store_fresh(images, 0x15C64C, colours);
    store_fresh(images, 0x06AE52, simple_script({{8, 0, 0, 44}}));
    store_fresh(images, 0x068A1F, simple_script({{8, 0, 0, 45}, {6, 0, 0, 2620}, {4, 0, 0, 2621}}));  // up to 0x068A32
    // Stage 3's section entry over section_lists' row: its limit at the
    // lifting event's end position 0x1FFF, past its camera x 6848, ending
    // through the stage exit (state 1) at step 5.
    store(images, 0x066B7A + 4 * 3, table_bytes().u16(0x1FFF).u8(1).u8(5));
}

// ---- the stage frame scripts with camera-triggered and effect-driven steps

// The section entries {limit_x, state, next_step} of the stages whose steps
// wait for the camera, over section_lists' rows: each limit lies past the
// stage's last threshold (stage 6: 5824, 8: 5824, 9: 7504, 10: 6192, 11:
// 6336) so that the camera reaches every step; stage 9 ends through the
// stage exit (state 1) instead of scrolling freely. The other stages'
// rows, their states and next steps stay as laid. Stages 8 and 15 get maps
// of their own (over their stage_scene_rows' map starts): cells 0-39 of a
// column 1-16 by column, 40-63 the stage's own value, so the patches' 0x40
// (cell 26 on stage 8, cells 22 and 23 on stage 15) stand out in every
// column. The streaming runs 128 columns ahead of the camera's column
// from x 4096, so a map needs (limit_x - 0x1000) / 8 + 128 columns and more:
// stage 8's 360 to 0x1740 (384 laid), stage 15's 280 to 0x14C0 (296). Stage 10, whose
// limit 0x1880 lies past the end of the even stages' 370 columns, gets a
// map of its own of 416 columns, its rows 0-39 (the depths from 4096 to
// 4415, where the players walk and its objects lie) a floor of ground 4096
// to 4112, so that the camera follows the players at the heights of the
// stage's objects. Stage 8's spawn
// list of its own (over its row's trigger list): two enemies (type 0) once
// the camera reaches 5824, where step 4 waits for one, 0x120 ahead with 60
// and 90 in their wait, then a row never reached.
void store_scenes_scripts_b_data(rom_images &images) {
    {
        table_bytes t;
        for (uint16_t wait : {60, 90}) t.u16(0x16C0).u8(0).u8(0).u16(0x17E0).u16(wait).u16(0x1090);
        store_fresh(images, SCRIPTS_B_STAGE8_SPAWNS, t.u16(0xFFFF).u8(0).u8(0).u16(0x1300).u16(1).u16(0x1090));
        store(images, 0x102DAA + 28 * (8 - 1) + 8, table_bytes().u32(SCRIPTS_B_STAGE8_SPAWNS));
    }
    const struct {
        uint32_t stage, map, columns;
        uint8_t ground;
    } maps[] = {{8, SCRIPTS_B_STAGE8_MAP, SCRIPTS_B_STAGE8_COLUMNS, 0x28}, {15, SCRIPTS_B_STAGE15_MAP, SCRIPTS_B_STAGE15_COLUMNS, 0x30}};
    if (SCRIPTS_B_STAGE15_MAP + 5 * SCRIPTS_B_STAGE15_COLUMNS > SCRIPTS_B_STAGE8_SPAWNS) std::abort();
    for (const auto &m : maps) {
        table_bytes t;
        for (uint32_t c = 0; c < m.columns; c++) t.u8(uint8_t(1 + c % 16)).u8(40).u8(m.ground).u8(24).u8(0xFF);
        store_fresh(images, m.map, t);
        store(images, 0x102DAA + 28 * (m.stage - 1) + 24, table_bytes().u32(m.map));
    }
    if (SCRIPTS_B_STAGE10_MAP + 5 * SCRIPTS_B_STAGE10_COLUMNS > OBJECT_ATTACK_SCRIPTS) std::abort();
    {
        table_bytes t;
        for (uint32_t c = 0; c < SCRIPTS_B_STAGE10_COLUMNS; c++)
            t.u8(uint8_t(64 + c % 3)).u8(40).u8(uint8_t((c * 3 + 42) % 0xFE)).u8(24).u8(0xFF);
        store_fresh(images, SCRIPTS_B_STAGE10_MAP, t);
    }
    store(images, 0x102DAA + 28 * (10 - 1) + 24, table_bytes().u32(SCRIPTS_B_STAGE10_MAP));
    const struct {
        uint32_t stage;
        uint16_t limit_x;
        uint8_t state;
    } sections[] = {{6, 0x1740, 6}, {8, 0x1740, 8}, {9, 0x1E00, 1}, {10, 0x1880, 1}, {11, 0x1900, 2}};
    for (const auto &s : sections)
        store(images, 0x066B7A + 4 * s.stage,
              table_bytes().u16(s.limit_x).u8(s.state).u8(uint8_t((3 * s.stage + 2) % 48)));
}

// ---- the stage props

// Sprite ids of the stage props' scripts (2600-2621) and the rising prop's
// 1063, each with a sprite row and a shape of its own from shape 300 on.
constexpr uint32_t STAGE_PROP_SPRITES = 2600, STAGE_PROP_SPRITE_COUNT = 22, STAGE_PROP_SHAPES = 300;

// An anim_script of one frame with a second sprite part: the part table
// right after the frame (offset 10 from +2), no third part.
table_bytes two_part_script(uint8_t duration, uint16_t sprite, uint16_t part, int8_t dx, int8_t dy) {
    return table_bytes().u16(10).u16(0).u16(1).u8(duration).u8(0).u8(0).u8(0).u16(sprite).u16(part).u8(uint8_t(dx)).u8(
        uint8_t(dy));
}

// The props of stages 1, 3 and 7, each table and script in its gap before
// the next: the fixed prop's sprite id (0x0670D6); the sixteen sweeping
// sprites' entries (0x0671F6: x, depth, x speed, height speed of both signs,
// selector 0 on even entries) and their two scripts of two frames
// (0x067296, 0x0672A4); the wait-and-loop prop's two start positions
// (0x068774, 0x06877A), its first script (three frames), loop script and
// entry B's script (two frames each); the falling pieces' entries
// (0x06881C, piece 1 falling for 1 frame) and scripts; the two-part props'
// anim_scripts (0x068988, 0x068998, one frame with a second part each, 16
// bytes: 0x0689A8 is code); the palette of the rising prop (314). The other
// palettes the props name (249-266) are laid with the carousel's.
void store_stage_props_data(rom_images &images) {
    const uint16_t s = STAGE_PROP_SPRITES;
    store_fresh(images, 0x0670D6, table_bytes().u16(s));
    {
        table_bytes t;
        for (uint32_t k = 0; k < 16; k++) {
            const int32_t vx = (k % 3 == 0 ? -1 : 1) * int32_t(0x180 + 0x28 * k);
            const int32_t vh = (k % 4 < 2 ? -1 : 1) * int32_t(0x40 + 0x10 * k);
            t.u16(0x1080 + 0x14 * k).u16(0x1100 + 6 * k).u16(uint16_t(vx)).u16(uint16_t(vh)).u16(k % 2 ? 0x0100 * k : 0);
        }
        store_fresh(images, 0x0671F6, t);  // up to 0x067295
    }
    store_fresh(images, 0x067296, simple_script({{6, 2, -1, uint16_t(s + 1)}, {5, -3, 1, uint16_t(s + 2)}}));
    store_fresh(images, 0x0672A4, simple_script({{7, 1, 2, uint16_t(s + 3)}, {3, -2, -1, uint16_t(s + 4)}}));
    store_fresh(images, 0x068774, table_bytes().u16(0x1540).u16(0x1120).u16(0x1000).u16(0x1590).u16(0x1130).u16(0x1008));
    store_fresh(images, 0x068780,
                simple_script({{4, 1, 0, uint16_t(s + 5)}, {4, -1, -2, uint16_t(s + 6)}, {5, 0, 2, uint16_t(s + 7)}}));
    store_fresh(images, 0x0687E8, simple_script({{6, 0, 2, uint16_t(s + 8)}, {6, 0, -2, uint16_t(s + 9)}}));
    store_fresh(images, 0x068802, simple_script({{5, 2, 0, uint16_t(s + 10)}, {5, -2, 0, uint16_t(s + 11)}}));
    {
        table_bytes t;
        t.u16(0x1560).u16(0x1128).u16(0x0F80).u8(1).u8(30);
        t.u16(0x15A0).u16(0x1138).u16(0x0F60).u8(40).u8(20);
        t.u16(0x15E0).u16(0x1140).u16(0x0F40).u8(64).u8(10);
        store_fresh(images, 0x06881C, t);  // up to 0x068833
    }
    store_fresh(images, 0x068834, simple_script({{3, 0, 1, uint16_t(s + 12)}, {3, 0, -1, uint16_t(s + 13)}}));
    store_fresh(images, 0x068848, simple_script({{8, 0, 0, uint16_t(s + 14)}, {8, 1, 0, uint16_t(s + 15)}}));
    store_fresh(images, 0x068988, two_part_script(10, uint16_t(s + 16), uint16_t(s + 17), 12, -20));
    store_fresh(images, 0x068998, two_part_script(9, uint16_t(s + 18), uint16_t(s + 19), -14, -24));
    for (uint32_t k = 0; k < STAGE_PROP_SPRITE_COUNT; k++) scene_sprite(images, s + k, STAGE_PROP_SHAPES + k);
    scene_sprite(images, 1063, STAGE_PROP_SHAPES + STAGE_PROP_SPRITE_COUNT);
    scene_palette(images, 314);
}

// ---- the screen-wide attack, its sparks and the overlay effect

// screen_attack_effect_table (0x11DCEC): the spark lists of characters 0-3,
// 24, 1, 5 and 12 sparks, the first three in the gap up to the spark
// animation (0x11DCFC-0x11DDC1), the fourth, which does not fit there, at
// 0x17BE00; offsets and speeds odd and of both signs. The spark animation
// (0x11DDD4, three frames of sprite 4076, to 0x11DDE7),
// screen_attack_param_table (0x11DDE8) and screen_attack_timing_table
// (0x11DDF0: fade-back time, end time, the fade-back above 40, each end
// after its sequence's last object has ended). Entries 3
// and 4 of overlay_effect_table (0x11E287, 0x11E28C; entries 0-2 are the
// fighters'), both with animation choice 0; the overlay's two animations
// (0x11E2CD four frames to 0x11E2E6, 0x11E2E7 three frames to 0x11E2FA); the
// row and shape of sprite 4076 and the palettes 209 and 210 (203 is the
// carousel's).
void store_stage_attack_data(rom_images &images) {
    struct spark_list {
        uint32_t address;
        uint32_t count;
        int16_t x, height;
    };
    const spark_list lists[4] = {
        {0x11DCFC, 24, 19, -41}, {0x11DD92, 1, -23, -57}, {0x11DD9E, 5, 31, -35}, {0x17BE00, 12, -17, -49}};
    table_bytes effect;
    for (const spark_list &l : lists) {
        effect.u32(l.address);
        table_bytes t;
        t.u16(l.count).u16(uint16_t(l.x)).u16(uint16_t(l.height));
        for (uint32_t k = 0; k < l.count; k++) {
            const int32_t sign = k % 2 ? -1 : 1;
            t.u16(uint16_t(sign * int32_t(97 + 66 * k + l.count)));
            t.u16(uint16_t(-sign * int32_t(41 + 38 * k)));
            t.u16(uint16_t(int32_t(k % 3 == 0 ? 77 : -(301 + 52 * k))));
        }
        store_fresh(images, l.address, t);
    }
    store_fresh(images, 0x11DCEC, effect);
    store_fresh(images, 0x11DDD4, simple_script({{3, 0, 0, 4076}, {2, 1, -1, 4076}, {4, -1, 2, 4076}}));
    store_fresh(images, 0x11DDE8, table_bytes().u16(0x0A05).u16(0x1407).u16(0x0C09).u16(0x1E0B));
    store_fresh(images, 0x11DDF0, table_bytes().u16(205).u16(230).u16(120).u16(140).u16(450).u16(480).u16(120).u16(150));
    store_fresh(images, 0x11E287, table_bytes().u8(0).u8(0x30).u8(0x20).u8(0x0B).u8(uint8_t(-9)));
    store_fresh(images, 0x11E28C, table_bytes().u8(0).u8(0x18).u8(0x2A).u8(uint8_t(-13)).u8(0x11));
    store_fresh(images, 0x11E2CD,
                simple_script({{4, 0, 0, 1940}, {3, 0, 0, 1941}, {5, 0, 0, 1942}, {3, 0, 0, 1943}}));
    store_fresh(images, 0x11E2E7, simple_script({{6, 0, 0, 1944}, {4, 0, 0, 1945}, {5, 0, 0, 1946}}));
    scene_sprite(images, 4076, 96, 3);
    for (uint32_t id : {209u, 210u}) scene_palette(images, id);
    // The harness's attack run on stage 3: its prop (sprite 2618) in sprite
    // group 6, the spark in group 3 (both darkened), the status object's
    // sprite 1921 in group 1 (not); the mixer defaults' sprite group
    // registers (0x1306AC, registers 0-15) priority 15, above every layer,
    // palette bank 0 and colour shift 0, the odd ones priority 14.
    scene_sprite(images, 2618, 97, 6);
    scene_sprite(images, 1921, 98, 1);
    table_bytes groups;
    for (uint32_t g = 0; g < 16; g++) groups.u16(uint16_t(g % 2 ? 14 : 15));
    store_fresh(images, 0x1306AC, groups);
}


// ---- the attack sequences of characters 0 and 1

// The sweep's script (0x11DFBC, 18 frames, to 0x11E029), the backdrops'
// (0x11E036, 8 frames; 0x11E080, one frame), the two flashes' (0x11E088,
// 7 frames, filling the gap to flash_palette_table_0; 0x11E0FC, 8 frames)
// and their palette tables (0x11E0B4, 6 ids to 0x11E0BF: frame 6 reads the
// next table's first halfword; 0x11E134, 8 ids to 0x11E143); strike_table
// (0x11DE6C, 12 entries to 0x11DF13) with its eight two-frame anim_scripts
// behind it, companion 2's script (0x11DFB4, one frame), the two burst
// tables (0x11DE00, 0x11DE36, 3 entries each, filling the gap to
// strike_table); the rows and shapes of sprite 1659 and of every sprite
// these name (3300 on), and the palettes named (419 is a prop's).
void store_stage_sequences_data(rom_images &images) {
    constexpr uint16_t s = 3300;  // the scripts' sprites
    constexpr uint32_t shape = 600;
    auto frames = [](uint32_t count, uint16_t first, uint32_t seed) {
        table_bytes t;
        t.u16(count);
        for (uint32_t k = 0; k < count; k++)
            t.u8(uint8_t(1 + (k * 5 + seed) % 3)).u8(0).u8(uint8_t(int8_t(k % 3) - 1)).u8(uint8_t(-int8_t(k % 2)))
                .u16(uint16_t(first + k));
        return t;
    };
    store_fresh(images, 0x11DFBC, frames(18, s, 0));
    store_fresh(images, 0x11E036, frames(8, s + 18, 1));
    store_fresh(images, 0x11E080, simple_script({{5, 0, 0, uint16_t(s + 26)}}));
    store_fresh(images, 0x11E088, frames(7, s + 27, 2));
    store_fresh(images, 0x11E0FC, frames(8, s + 34, 0));
    store_fresh(images, 0x11DFB4, simple_script({{3, 0, 0, uint16_t(s + 42)}}));
    {
        table_bytes flash0, flash2;
        for (uint32_t k = 0; k < 6; k++) flash0.u16(441 + k);
        for (uint32_t k = 0; k < 8; k++) flash2.u16(447 + k);
        store_fresh(images, 0x11E0B4, flash0);
        store_fresh(images, 0x11E134, flash2);
    }
    // strike_table and, behind it in the gap up to companion 2's script,
    // six strike scripts (two frames: 2-4 and 3 game frames) and two of
    // companion 1's, taken in turns.
    table_bytes strikes, scripts;
    constexpr uint32_t script_base = 0x11DF14, script_size = 18;
    for (uint32_t k = 0; k < 12; k++) {
        strikes.u32(script_base + script_size * (k % 6)).u32(script_base + script_size * (6 + k % 2));
        strikes.u16(uint16_t(40 + 23 * k)).u16(uint16_t(-int32_t(8 + 3 * k))).u16(uint16_t(k % 2 ? -(12 + 2 * k) : 12 + 2 * k));
    }
    for (uint32_t j = 0; j < 6; j++) {
        const uint16_t sprite = uint16_t(s + 43 + j);
        scripts.u16(0).u16(0).u16(2).u8(uint8_t(2 + j % 3)).u8(0).u8(0).u8(0).u16(sprite).u8(3).u8(0).u8(1).u8(0).u16(sprite);
    }
    for (uint32_t j = 0; j < 2; j++)
        scripts.u16(0).u16(0).u16(2).u8(2).u8(0).u8(0).u8(uint8_t(-1)).u16(uint16_t(s + 49 + j)).u8(3).u8(0).u8(0).u8(0)
            .u16(uint16_t(s + 50 - j));
    store_fresh(images, 0x11DE6C, strikes);
    store_fresh(images, script_base, scripts);  // up to 0x11DFA3
    // The bursts: sprite, zoom, +152, +154, the three speeds, the height
    // step and target; odd speeds of both signs.
    for (uint32_t table : {0x11DE00u, 0x11DE36u}) {
        table_bytes t;
        for (uint32_t k = 0; k < 3; k++) {
            const uint32_t n = k + (table == 0x11DE36u ? 3 : 0);
            t.u16(s + 51 + n).u16(0x2000 + 0x0800 * n).u16(24 + n).u16(18 + n);
            t.u16(uint16_t(k == 1 ? -(131 + 40 * n) : 131 + 40 * n)).u16(uint16_t(-(17 + 6 * n))).u16(uint16_t(-(601 + 50 * n)));
            t.u16(uint16_t(48 + 8 * n)).u16(uint16_t(512 + 16 * n));
        }
        store_fresh(images, table, t);
    }
    scene_sprite(images, 1659, shape);
    for (uint32_t k = 0; k < 57; k++) scene_sprite(images, s + k, shape + 1 + k);
    for (uint32_t id : {7u, 8u, 421u, 435u, 440u}) scene_palette(images, id);
    for (uint32_t id = 441; id < 455; id++) scene_palette(images, id);
}

// ---- the props of stages 9, 10 and 15, the scenery sets and the fixed
// decoration groups

// A simple_anim_script of `frames` frames from sprite `first` on, each of its
// own duration, sprite and displacement.
table_bytes stage_scenery_script(uint32_t frames, uint16_t first, uint8_t duration) {
    table_bytes t;
    t.u16(frames);
    for (uint32_t f = 0; f < frames; f++)
        t.u8(uint8_t(duration + f)).u8(0).u8(uint8_t(f)).u8(uint8_t(-int32_t(f))).u16(uint16_t(first + f % 2));
    return t;
}

// The lit props' records (script, palette id, height) and their two-frame
// scripts; the cycling prop's one-frame script followed by its eight
// palette ids (entry 0 apart from entries 1-7, which step from 401) and the
// waking prop's one-frame script, filling the gap up to 0x069F0A; the
// rising props' script up to 0x06ABD8; stage 14's fifteen records over a
// screen; stage 9's seven routine-table rows naming the test-only
// initialisers, with parameters of their own; stage 32's initialiser table
// and its five one-frame scripts up to 0x06AD24; the row of eight's table
// (x over a screen) and two-frame scripts; the six-piece group's scripts of
// four frames each in their gaps. The sprite rows and shapes of every
// sprite these name, and the palettes they name.
void store_stage_scenery_data(rom_images &images) {
    table_bytes lit;
    for (uint32_t k = 0; k < 3; k++) {
        const uint32_t script = STAGE_SCENERY_SCRIPTS + 0x10 * k;
        store_fresh(images, script, stage_scenery_script(2, uint16_t(1200 + 2 * k), 6));
        lit.u32(script).u16(341 + k).u16(4064 + 8 * k);
    }
    store_fresh(images, 0x069A25, lit);
    table_bytes cycling = stage_scenery_script(1, 1207, 9);
    cycling.u16(400);
    for (uint32_t i = 1; i < 8; i++) cycling.u16(400 + i);
    store_fresh(images, 0x069EEA, cycling);
    store_fresh(images, 0x069F02, stage_scenery_script(1, 1209, 7));
    store_fresh(images, 0x06ABD0, stage_scenery_script(1, 1211, 5));
    table_bytes pieces14;
    for (uint32_t i = 0; i < 15; i++)
        pieces14.u16(1213 + i % 8).u16(380 + i).u16(4112 + 20 * i).u16(4240 + 4 * i).u16(4096 - 8 * (i % 4));
    store_fresh(images, 0x06A7E8, pieces14);
    table_bytes rows9;
    for (uint32_t k = 0; k < 7; k++)
        rows9.u32(STAGE9_TEST_INITIALISERS[k]).u16(0x1300 + 0x20 * k).u16(0x1080 + 3 * k).u8(k + 1).u8(0xA0 + k);
    store_fresh(images, 0x06AA5C, rows9);
    table_bytes inits32, scripts32;
    for (uint32_t k = 0; k < 5; k++) {
        inits32.u32(STAGE32_PIECE_INITIALISERS[k]);
        const table_bytes one = stage_scenery_script(1, uint16_t(1225 + k), uint8_t(4 + k));
        scripts32.bytes.insert(scripts32.bytes.end(), one.bytes.begin(), one.bytes.end());
    }
    store_fresh(images, 0x06ACE8, inits32);
    store_fresh(images, 0x06ACFC, scripts32);
    table_bytes row;
    for (uint32_t k = 0; k < 8; k++) {
        const uint32_t script = STAGE_SCENERY_SCRIPTS + 0x40 + 0x10 * k;
        store_fresh(images, script, stage_scenery_script(2, uint16_t(1252 + 2 * (k % 4)), 5));
        row.u32(script).u16(4832 + 40 * k);
    }
    store_fresh(images, 0x070680, row);
    const uint32_t group_scripts[6] = {0x070A60, 0x070A92, 0x070AE2, 0x070B44, 0x070C1C, 0x070C7E};
    for (uint32_t j = 0; j < 6; j++)
        store_fresh(images, group_scripts[j], stage_scenery_script(4, uint16_t(1240 + 2 * j), uint8_t(8 + j)));
    uint32_t n = STAGE_SCENERY_SHAPE;
    for (uint32_t id = 1200; id < 1260; id++) scene_sprite(images, id, n++);
    for (uint32_t id : {362u, 344u, 368u, 314u, 365u, 340u, 372u, 371u, 10u, 17u, 24u, 31u, 158u})
        scene_palette(images, id);
    for (uint32_t id = 341; id < 344; id++) scene_palette(images, id);
    for (uint32_t id = 380; id < 395; id++) scene_palette(images, id);
    for (uint32_t id = 400; id < 408; id++) scene_palette(images, id);
}

// ---- the stage objects' spawners and table-driven decorations
//
// Their sprites 2300-2348, each with a shape of its own from shape 400 on,
// and palettes 269-277 and 288-309 (234, the burst pieces', is laid with the
// carousel's, 314, the rows', with the props'): the descriptors of stages 5, 6 and 9 (all naming the
// descriptor handler 0x067ECF; stage 5's last two beyond the first screen),
// stage 8's two routine tables naming the initialisers that only test
// programs define, the burst entries (bit 9 in two of them), the row
// objects' scripts, the 32 bouncing pieces (entries 5, 13 and 21 resting on
// the ground line, the others thrown up and drifting down the screen), the
// four effect-timed decorations and the eight table sprites (zoom 0 in
// three). Positions suit the screens where the objects come (stage 9's at
// camera x 6016, the others' near the stages' starts).
void store_stage_spawner_data(rom_images &images) {
    constexpr uint16_t sprite0 = 2300;
    constexpr uint32_t shape0 = 400;
    for (uint32_t k = 0; k < 49; k++) scene_sprite(images, sprite0 + k, shape0 + k);
    for (uint32_t id = 269; id < 278; id++) scene_palette(images, id);
    for (uint32_t id = 288; id < 310; id++) scene_palette(images, id);
    // Descriptors: handler, sprite, x, depth, height, palette (sprites
    // 2300-2313, palettes 288-301).
    {
        const struct {
            uint32_t table, count;
            uint16_t x0;
        } tables[] = {{0x067F24, 7, 0x1080}, {0x067F86, 3, 0x1100}, {0x067FB0, 4, 0x17A0}};
        uint32_t n = 0;
        for (const auto &t : tables) {
            table_bytes d;
            for (uint32_t k = 0; k < t.count; k++, n++) {
                const uint16_t x = uint16_t(t.x0 + 44 * k + (k >= 5 ? 0x180 : 0));
                d.u32(0x067ECF).u16(sprite0 + n).u16(x).u16(0x1100 + 12 * k).u16(0x0FD0 - 20 * (k % 3)).u16(288 + n);
            }
            store_fresh(images, t.table, d);
        }
    }
    // The routine tables 0x068C48 (3 entries) and 0x068C66 (9): an
    // initialiser of its own and six parameter bytes each.
    {
        table_bytes t;
        for (uint32_t k = 0; k < 12; k++)
            t.u32(STAGE_GROUP_INITIALISERS[k]).u16(0x1100 + 0x30 * k).u16(0x1080 + 3 * k).u8(uint8_t(k + 1)).u8(uint8_t(0xA0 | k));
        store_fresh(images, 0x068C48, t);
    }
    // Burst entries: sprite, flag bits, x, depth and height speeds (sprites
    // 2314-2317).
    {
        const uint16_t flags[4] = {0x0000, 0x0200, 0x0040, 0x0210};
        const int16_t vx[4] = {-0x180, 0x100, -0x80, 0x200}, vh[4] = {-0x600, -0x500, -0x700, -0x400};
        table_bytes t;
        for (uint32_t k = 0; k < 4; k++) t.u16(sprite0 + 14 + k).u16(flags[k]).u16(uint16_t(vx[k])).u16(uint16_t(0x40 * k)).u16(uint16_t(vh[k]));
        store_fresh(images, 0x0684C2, t);
    }
    // The rows' scripts: row 1 one frame, row 2 two (sprites 2318-2320).
    store_fresh(images, 0x06947E, simple_script({{8, 0, 0, uint16_t(sprite0 + 18)}}));
    store_fresh(images, 0x069486, simple_script({{6, 0, 0, uint16_t(sprite0 + 19)}, {6, 0, 0, uint16_t(sprite0 + 20)}}));
    // Scripts of the bouncing pieces (four of two frames, sprites 2321-2328)
    // and of the effect-timed decorations (four of three frames, sprites
    // 2329-2340).
    {
        table_bytes t;
        for (uint32_t k = 0; k < 4; k++) {
            const uint16_t s = uint16_t(sprite0 + 21 + 2 * k);
            t.bytes.resize(0x20 * k);
            const table_bytes script = simple_script({{uint8_t(4 + k), 0, 0, s}, {uint8_t(3 + k), 0, 0, uint16_t(s + 1)}});
            t.bytes.insert(t.bytes.end(), script.bytes.begin(), script.bytes.end());
        }
        for (uint32_t k = 0; k < 4; k++) {
            const uint16_t s = uint16_t(sprite0 + 29 + 3 * k);
            t.bytes.resize(0x80 + 0x20 * k);
            const table_bytes script = simple_script(
                {{uint8_t(8 + k), 0, 0, s}, {uint8_t(6 + k), 1, 0, uint16_t(s + 1)}, {uint8_t(5 + k), 0, -1, uint16_t(s + 2)}});
            t.bytes.insert(t.bytes.end(), script.bytes.begin(), script.bytes.end());
        }
        store_fresh(images, STAGE_DECORATION_SCRIPTS, t);
    }
    // The bouncing pieces: script, x, depth, height and the three speeds.
    {
        table_bytes t;
        for (uint32_t k = 0; k < 32; k++) {
            const bool resting = k == 5 || k == 13 || k == 21;
            const int32_t vx = (int32_t(k % 9) - 4) * 0x50;
            t.u32(STAGE_DECORATION_SCRIPTS + 0x20 * (k % 4)).u16(0x10F0 + 7 * k).u16(0x1100 + 3 * (k % 8));
            if (resting)
                t.u16(0x1000).u16(0).u16(0).u16(0);
            else
                t.u16(0x0FA0 - 2 * k).u16(uint16_t(vx)).u16(0x60 + 0x18 * (k % 5)).u16(uint16_t(-(0x380 + 0x20 * (k % 7))));
        }
        store_fresh(images, 0x06B6D0, t);
    }
    // The effect-timed decorations: script, x, depth, height.
    {
        table_bytes t;
        for (uint32_t k = 0; k < 4; k++)
            t.u32(STAGE_DECORATION_SCRIPTS + 0x80 + 0x20 * k).u16(0x16F0 + 0x48 * k).u16(0x1118 + 6 * k).u16(0x1028 - 0x0C * k);
        store_fresh(images, 0x06B8EA, t);
    }
    // The table sprites: sprite, x, depth, height, zoom, palette (sprites
    // 2341-2348, palettes 302-309).
    {
        const uint16_t zooms[8] = {0, 0x2000, 0x3000, 0, 0x5000, 0x4000, 0, 0x6000};
        table_bytes t;
        for (uint32_t k = 0; k < 8; k++)
            t.u16(sprite0 + 41 + k).u16(0x1078 + 36 * k).u16(0x10C0 + 8 * k).u16(0x0F80 + 6 * k).u16(zooms[k]).u16(302 + k);
        store_fresh(images, 0x06B60E, t);
    }
}

// ---- the attached companions and the lifting event

namespace {

// An anim_script without part tables behind its hit-frame byte: `frames`
// frames of durations 3, 4, 5, 6, 3, ... whose x and height displacements
// and sprite ids (first + frame mod `sprites`) tell the script (seed) and
// the frame apart.
table_bytes hit_frame_script(uint32_t seed, uint32_t frames, uint8_t hit, uint16_t first, uint32_t sprites) {
    table_bytes t;
    t.u8(hit).u16(0).u16(0).u16(frames);
    for (uint32_t f = 0; f < frames; f++)
        t.u8(3 + f % 4).u8(0).u8(uint8_t(1 + (seed + f) % 5)).u8(uint8_t(-int32_t((seed + 2 * f) % 3))).u16(first + f % sprites);
    return t;
}

// Lays each script (behind its hit byte, at an even address) in the first
// of the gaps with room for it and returns its address.
struct script_gaps {
    rom_images &images;
    uint32_t at[5], end[5];
    uint32_t lay(const table_bytes &t) {
        for (uint32_t g = 0; g < 5; g++) {
            const uint32_t hit = at[g] | 1;
            if (hit + t.bytes.size() > end[g]) continue;
            store_fresh(images, hit, t);
            at[g] = hit + uint32_t(t.bytes.size());
            return hit + 1;
        }
        std::abort();
    }
};

}  // namespace

// The companions' tables: per character 0x11B050/0x11B064, 0x11B7B8/
// 0x11B7CC, 0x11BBF4/0x11BC08, 0x11C030/0x11C044 (attached and owner-state-5
// scripts by kind, five longs each, 20 bytes apart), the shared 0x11B078
// (throw), 0x11B08C (defeated) and 0x11B604 (owner state -1); their
// scripts in the gaps between the tables and the characters' code: kind 0
// of character 0's attached table has 224 frames (a fighter without a
// second sprite part gives frame 223), the others 8 frames, the rest 4;
// sprite rows for ids base..base+11 of the four bases 2081, 2305, 2492,
// 2703. Fighter B's state-27 table 0x112558 and its four one-frame
// scripts behind it (up to 0x112597). The lifting event's
// simple_anim_scripts 0x06BD30, 0x06BD38 (the marker's, mirrored), 0x06BD40,
// 0x06BD48 (one frame each), 0x06BD50 (four) and 0x06BD6A (five), their
// sprites 2940-2951 and palette 265; stage 3's own flat map.
void store_stage_companion_data(rom_images &images) {
    const uint16_t bases[4] = {2081, 2305, 2492, 2703};
    const uint32_t attached[4] = {0x11B050, 0x11B7B8, 0x11BBF4, 0x11C030};
    script_gaps gaps{images, {0x11B0A0, 0x11B618, 0x11B7E0, 0x11BC1C, 0x11C058},
                     {0x11B604, 0x11B788, 0x11BBC4, 0x11C000, 0x11C400}};
    uint32_t seed = 0;
    for (uint32_t c = 0; c < 4; c++) {
        table_bytes first, state5;
        for (uint32_t kind = 0; kind < 5; kind++) {
            const bool long_one = c == 0 && kind == 0;
            first.u32(gaps.lay(hit_frame_script(seed++, long_one ? 224 : 8, uint8_t(2 + kind % 3), bases[c], 8)));
        }
        for (uint32_t kind = 0; kind < 5; kind++)
            state5.u32(gaps.lay(hit_frame_script(seed++, 4, uint8_t(kind % 4), uint16_t(bases[c] + 4), 8)));
        store_fresh(images, attached[c], first);
        store_fresh(images, attached[c] + 20, state5);
    }
    const uint32_t shared[3] = {0x11B078, 0x11B08C, 0x11B604};
    for (uint32_t k = 0; k < 3; k++) {
        table_bytes t;
        for (uint32_t kind = 0; kind < 5; kind++)
            t.u32(gaps.lay(hit_frame_script(seed++, 4, uint8_t(1 + kind % 3), uint16_t(bases[0] + 8 + k), 4)));
        store_fresh(images, shared[k], t);
    }
    uint32_t shape = 200;
    for (uint16_t base : bases)
        for (uint32_t k = 0; k < 12; k++) scene_sprite(images, base + k, shape++);
    {
        table_bytes t;
        for (uint32_t c = 0; c < 4; c++) t.u32(0x112568 + 12 * c);
        for (uint32_t c = 0; c < 4; c++) {
            const table_bytes script = one_frame_script(uint8_t(5 + c), uint16_t(bases[c] + 11));
            t.bytes.insert(t.bytes.end(), script.bytes.begin(), script.bytes.end());
        }
        store_fresh(images, 0x112558, t);
    }
    // The lifting event's scripts.
    store_fresh(images, 0x06BD30, simple_script({{4, 0, 0, 2940}}));
    store_fresh(images, 0x06BD38, table_bytes().u16(1).u8(6).u8(0x40).u8(0).u8(0).u16(2941));  // mirrored
    store_fresh(images, 0x06BD40, simple_script({{5, 0, 0, 2942}}));
    store_fresh(images, 0x06BD48, simple_script({{7, 0, 0, 2943}}));
    store_fresh(images, 0x06BD50, simple_script({{3, 0, 0, 2944}, {2, 1, 0, 2945}, {4, 0, 1, 2946}, {2, 0, 0, 2947}}));
    store_fresh(images, 0x06BD6A,
                simple_script({{3, 0, 0, 2948}, {2, 0, 1, 2949}, {3, 0, 0, 2950}, {2, 0, 1, 2951}, {4, 0, 0, 2948}}));
    for (uint32_t k = 0; k < 12; k++) scene_sprite(images, 2940 + k, shape++);
    scene_palette(images, 265);
    // Stage 3's own map (over its stage_scene_rows' map start): the floor
    // (cell 64, ground 0x1000) all the way to past the event's end position
    // 0x1FFF, (0x1FFF - 0x1000) / 8 + 128 columns and more, so that a
    // fighter walks to 6848 and on.
    {
        table_bytes t;
        for (uint32_t c = 0; c < 680; c++) t.u8(64).u8(64).u8(0xFF);
        store_fresh(images, 0x17B600, t);  // up to 0x17BDF8
        store(images, 0x102DAA + 28 * (3 - 1) + 24, table_bytes().u32(0x17B600));
    }
}

// ---- the carrier and its parts

// The carrier's part lists (11, 10 and 13 initialisers, all 16 part entries
// among them), its two scripts (show: two frames; moving: four frames with
// x and height steps), the scripts of part types A and B by carrier state
// (each with its table of four) and the start scripts of every part entry
// (E and F anim_scripts with a second sprite), their sprites distinct
// within each script; palettes 52, 164 and 186-194 (237 and 238 lie among
// the carousel's 230-268, laid once there); the three carrier entries in
// spawn_type_table and stage 4's spawn list naming them.
void store_stage_carrier_data(rom_images &images) {
    const uint32_t A = 0x06F863, B = 0x06F8FE, C = 0x06F991, D = 0x06FA0A, E = 0x06FA83, F = 0x06FB15;
    const uint32_t G1 = 0x06FBA7, G2 = 0x06FBB9, H1 = 0x06FC0E, H2 = 0x06FC20, H3 = 0x06FC32;
    const uint32_t I1 = 0x06FC98, I2 = 0x06FCAA, I3 = 0x06FCBC, J1 = 0x06FD25, J2 = 0x06FD37;
    const struct {
        uint32_t at;
        std::vector<uint32_t> parts;
    } lists[3] = {{0x06FDFB, {A, B, C, D, E, F, G1, H1, I1, J1, G2}},
                  {0x06FE27, {H2, H3, I2, I3, J2, A, C, E, G1, B}},
                  {0x06FE4F, {J1, H3, F, D, I2, A, B, C, E, G2, H1, I3, J2}}};
    for (const auto &l : lists) {
        table_bytes t;
        for (uint32_t p : l.parts) t.u32(p);
        store_fresh(images, l.at, t);
    }
    // The carrier: show 0x06FE8B (to 0x06FE99), moving 0x06FE99 (to
    // 0x06FEB3). The sprites are the first attract scene's props (frame
    // entries and shapes laid with them): the carrier the standing props,
    // the parts the pieces and drifting props, each part's frames set off
    // around the carrier by their x and height steps.
    store_fresh(images, 0x06FE8B, simple_script({{6, 0, 0, 1861}, {4, 0, -2, 1862}}));
    store_fresh(images, 0x06FE99, simple_script({{3, 2, 0, 1862}, {2, -1, 1, 1861}, {3, 3, -1, 1862}, {2, 0, 0, 1861}}));
    // Types A and B: the table of four by carrier state, the start script
    // (two frames), then the scripts of states 0-3 (one frame each): A's to
    // 0x06FEF1, B's to 0x06FF31.
    const struct {
        uint32_t table;
        uint16_t sprite;
        int8_t dx;
    } switching[2] = {{0x06FEB3, 1863, 24}, {0x06FEF3, 1869, -24}};
    for (const auto &sw : switching) {
        const uint32_t start = sw.table + 16, first = start + 14;
        table_bytes t;
        for (uint32_t state = 0; state < 4; state++) t.u32(first + 8 * state);
        store_fresh(images, sw.table, t);
        store_fresh(images, start, simple_script({{5, sw.dx, -8, sw.sprite}, {3, int8_t(sw.dx + 1), -8, uint16_t(sw.sprite + 1)}}));
        for (uint32_t state = 0; state < 4; state++)
            store_fresh(images, first + 8 * state,
                        simple_script({{uint8_t(4 + state), sw.dx, int8_t(-12 - 4 * int32_t(state)), uint16_t(sw.sprite + 2 + state)}}));
    }
    store_fresh(images, 0x06FF33, simple_script({{7, 40, -20, 1875}}));   // C, to 0x06FF3B
    store_fresh(images, 0x06FF3B, simple_script({{9, -40, -20, 1876}}));  // D, to 0x06FF43
    // E and F: anim_scripts of three frames with part table 2 (36 bytes).
    for (uint32_t k = 0; k < 2; k++) {
        table_bytes t;
        t.u16(6 + 3 * 6 - 2).u16(0).u16(3);  // part table 2 behind the frames
        for (uint32_t f = 0; f < 3; f++)
            t.u8(2 + f + k).u8(0).u8(uint8_t(f - 1)).u8(uint8_t(k ? 12 : -36)).u16(1877 + f - 5 * k);
        for (uint32_t f = 0; f < 3; f++) t.u16(1864 + 2 * f + k).u8(uint8_t(16 + 2 * f)).u8(uint8_t(-int32_t(6 + f)));
        store_fresh(images, 0x06FF43 + 0x24 * k, t);
    }
    // G to J: one or two frames each, the pieces and drifting props in turn,
    // set off in a ring around the carrier.
    const struct {
        uint32_t at;
        uint32_t frames;
    } starts[] = {{0x06FF8B, 1}, {0x06FF93, 1}, {0x06FF9B, 2}, {0x06FFA9, 2}, {0x06FFB7, 2}, {0x06FFC5, 1},
                  {0x06FFCD, 2}, {0x06FFDB, 2}, {0x06FFE9, 1}, {0x06FFF1, 1}};
    uint16_t sprite = 1863;
    for (uint32_t n = 0; n < 10; n++) {
        const int8_t dx = int8_t(n % 2 ? -(8 + 6 * int32_t(n)) : 8 + 6 * int32_t(n)), dz = int8_t(-40 + 9 * int32_t(n));
        store_fresh(images, starts[n].at,
                    starts[n].frames == 1 ? simple_script({{6, dx, dz, sprite}})
                                          : simple_script({{4, dx, dz, sprite}, {5, int8_t(dx + 1), dz, uint16_t(sprite + 1)}}));
        sprite = uint16_t(1863 + (sprite - 1863 + starts[n].frames) % 17);
    }
    for (uint32_t id : {52u, 164u, 186u, 187u, 188u, 189u, 190u, 191u, 192u, 193u, 194u}) scene_palette(images, id);
    // spawn_type_table entries and stage 4's list: the three carriers at the
    // screen's left edge, each on walkable ground of its map column (stage
    // 4's map: column (x - 3744) / 8, ground 3584 + 8 x ((7 x column + 37)
    // mod 254) in the near 40 rows) at a depth that shows it (screen y 80,
    // 152, 56), then a row never reached.
    const struct {
        uint32_t entry, type;
        uint16_t x, depth;
    } carriers[3] = {{0x06F6D6, CARRIER_SPAWN_TYPE_11, 0x0FE8, 0x10A0},
                     {0x06F6E2, CARRIER_SPAWN_TYPE_10, 0x1000, 0x1040},
                     {0x06F6EE, CARRIER_SPAWN_TYPE_13, 0x0FE0, 0x10C0}};
    table_bytes rows;
    for (const auto &c : carriers) {
        store_fresh(images, 0x09C1A4 + 4 * c.type, table_bytes().u32(c.entry));
        rows.u16(0x0F00).u8(0).u8(c.type).u16(c.x).u16(1).u16(c.depth);
    }
    store_fresh(images, CARRIER_STAGE_SPAWNS, rows.u16(0xFFFF).u8(0).u8(0).u16(0x1300).u16(1).u16(0x1090));
    store(images, 0x102DAA + 28 * (CARRIER_STAGE - 1) + 8, table_bytes().u32(CARRIER_STAGE_SPAWNS));
}

// ---- the enemy engine: the airborne states' tables, the lying, bounce and
// defeat scripts, the defeat cries

// enemy_heavy_hit_steps (0x075B84, frames 0-5 of the heavy hit 0x075B90),
// enemy_slide_steps (0x075BEC, frames 0-4 of the slide 0x075BF6) and
// enemy_carry_offsets (0x075CA2, frames 0-5 of state 42: x, height), each in
// its gap between the hit scripts, negatives among them; the lying scripts
// 0x075E0C, 0x075E56 and 0x075EA6 (three, three and four frames, frame 0
// never shorter than 2), the bounce 0x075F1C (one frame of 3, behind
// state 52's script) and the defeat 0x075F2A (one frame, up to the reaction
// table), each behind a byte -1 (no attack frame); the eight defeat cries
// at 0x07416D.
void store_enemy_end_data(rom_images &images) {
    table_bytes heavy, slide, carry;
    for (const int8_t s : {3, -2, 5, 0, -4, 7}) heavy.u8(uint8_t(s));
    for (const int8_t s : {-3, 2, 6, -1, 4}) slide.u8(uint8_t(s));
    for (const int8_t s : {5, -6, -3, -8, 7, -2, 2, 4, -9, 3, 6, -5}) carry.u8(uint8_t(s));
    store_fresh(images, 0x075B84, heavy);
    store_fresh(images, 0x075BEC, slide);
    store_fresh(images, 0x075CA2, carry);
    const auto script = [](std::initializer_list<uint8_t> durations, uint16_t sprite) {
        table_bytes t;
        t.u8(0xFF).u16(0).u16(0).u16(uint32_t(durations.size()));
        for (const uint8_t d : durations) t.u8(d).u8(0).u8(0).u8(0).u16(sprite++);
        return t;
    };
    store_fresh(images, 0x075E0C - 1, script({2, 3, 2}, 30));
    store_fresh(images, 0x075E56 - 1, script({3, 2, 4}, 33));
    store_fresh(images, 0x075EA6 - 1, script({2, 4, 3, 2}, 36));
    // The bounce's frame ends at 0x075F27; the defeat's -1 at 0x075F29.
    table_bytes ends = script({3}, 40);
    ends.u8(0).u8(0xFF).u16(0).u16(0).u16(1).u8(4).u8(0).u8(0).u8(0).u16(41);
    store_fresh(images, 0x075F1C - 1, ends);
    store_fresh(images, 0x07416D, table_bytes().u8(0xC0).u8(0xC1).u8(0xC2).u8(0xC3).u8(0xC4).u8(0xC5).u8(0xC6).u8(0xC7));
}

// ---- the sinking figures and the pillars (characters 2 and 3 of the
// screen-wide attack)

// An anim_script with a second-part table: (duration, dx, dz, sprite)
// frames, each with its part sprite and offsets.
table_bytes figure_parts_script(std::initializer_list<attack_frame> frames, uint16_t part_sprite) {
    const uint32_t count = uint32_t(frames.size());
    table_bytes t;
    t.u16(4 + 6 * count).u16(0).u16(count);
    for (const attack_frame &f : frames) t.u8(f.duration).u8(0).u8(uint8_t(f.dx)).u8(uint8_t(f.dz)).u16(f.sprite);
    uint32_t k = 0;
    for (auto it = frames.begin(); it != frames.end(); ++it, ++k)
        t.u16(uint16_t(part_sprite + k)).u8(uint8_t(6 + 2 * k)).u8(uint8_t(-(10 + 3 * int32_t(k))));
    return t;
}

// The figures' scripts in their gaps from 0x11E0C0 to 0x11E0FC (main and
// mirror, rising figure, the backdrops of this sequence) and from 0x11E144
// to 0x11E1CA (the riser's three anim_scripts with a second part, the
// crown's two scripts, whose first frames last 3 and 4 game frames so that
// the cycle test finds them); the pillars' offsets over the screen, the
// pillar's nineteen frames (frame 13 lasting 3 game frames) and the raised
// actor's eight up to 0x11E278; their sprites (3400-3449) and palettes
// 423, 424 and 434.
void store_stage_figures_data(rom_images &images) {
    store_fresh(images, 0x11E0C0, simple_script({{4, 0, 0, 3400}, {3, 1, 0, 3401}, {5, 0, -1, 3402}}));
    store_fresh(images, 0x11E0D4, simple_script({{3, 0, 0, 3403}, {4, -1, 0, 3404}, {2, 0, 1, 3405}}));
    store_fresh(images, 0x11E0E8, simple_script({{5, 0, 0, 3406}, {4, 0, 0, 3407}, {6, 0, 0, 3408}}));
    store_fresh(images, 0x11E144, figure_parts_script({{4, 0, 0, 3409}}, 3440));
    store_fresh(images, 0x11E154, figure_parts_script({{3, 0, 0, 3410}, {5, 1, 0, 3411}, {4, -1, 0, 3412}}, 3441));
    store_fresh(images, 0x11E178, figure_parts_script({{2, 0, 0, 3413}, {3, 0, -2, 3414}, {4, 0, 2, 3415}}, 3444));
    store_fresh(images, 0x11E19C, simple_script({{3, 0, 0, 3416}, {2, 0, 0, 3417}, {4, 0, 0, 3418}}));
    store_fresh(images, 0x11E1B0, simple_script({{4, 0, 0, 3419}, {3, 0, 0, 3420}, {5, 0, 0, 3421}, {2, 0, 0, 3422}}));
    store_fresh(images, 0x11E1CA, table_bytes().u16(44).u16(124).u16(196).u16(276));
    table_bytes pillar;
    pillar.u16(19);
    for (uint32_t f = 0; f < 19; f++)
        pillar.u8(f == 13 ? 3 : uint8_t(2 + f % 3)).u8(0).u8(0).u8(uint8_t(-int32_t(f % 4))).u16(uint16_t(3423 + f % 8));
    store_fresh(images, 0x11E1D2, pillar);
    table_bytes raised;
    raised.u16(8);
    for (uint32_t f = 0; f < 8; f++) raised.u8(uint8_t(2 + f % 2)).u8(0).u8(uint8_t(f % 3)).u8(0).u16(uint16_t(3431 + f));
    store_fresh(images, 0x11E246, raised);
    for (uint32_t k = 0; k < 50; k++) scene_sprite(images, 3400 + k, 960 + k);
    for (uint32_t id : {423u, 424u, 434u}) scene_palette(images, id);
}

// ---- the palette sequence of stage 6 and the layer-bound groups

// One chain of palette animation block records from `first`, in place at
// the given addresses (each record: destination, repeats, frame count, the
// next record's address + 8, frames of a duration and 16 colours), its
// block count halfword in front of the first. Colours and durations by the
// set's seed, so that every block and frame differs.
void store_palette_chain(rom_images &images, uint32_t seed, std::initializer_list<std::pair<uint32_t, uint32_t>> records) {
    const std::vector<std::pair<uint32_t, uint32_t>> rs(records);
    store(images, rs[0].first - 2, table_bytes().u16(uint16_t(rs.size())));
    for (size_t r = 0; r < rs.size(); r++) {
        const uint32_t next = rs[(r + 1) % rs.size()].first + 8;
        table_bytes t;
        t.u16(uint16_t(0x20 * (seed + 3 * r))).u8(uint8_t(1 + (seed + r) % 4)).u8(uint8_t(rs[r].second)).u32(next);
        for (uint32_t f = 0; f < rs[r].second; f++) {
            t.u16(uint16_t(0x0100 * (r + 1) + 0x60 + 8 * f + r + seed));  // some 100 frames a frame
            for (uint32_t k = 0; k < 16; k++)
                t.u16(uint16_t((0x1F << (5 * ((r + f + seed) % 3))) ^ (k | (seed << 10) | (f << 4))));
        }
        store(images, rs[r].first, t);  // over random_table
    }
}

// The mixer level table 0x0680E6 (13 distinct bytes, level 0 blending off,
// the top ones with bit 12 besides the blend level); the palette animation
// chains of sets 9 (three records, 0x172706 and two in the gaps around the
// span window's chains), 10 (two records from 0x172938) and 7 (one record of
// one frame at 0x1711E2, its 42 bytes up to the count halfword in front of
// the span window's chain at 0x17120E). The still groups' points (stage 10's
// near the section's end, stage 11's two), the timed drifter's place, the
// parent's three places, the children's six-frame scripts filling their
// gaps and the table drifters' four records; palette 366 (365 and the
// sprites 1200-1259 are the scenery sets'). Stage 10's parent lies where
// the carry into stage 21 lands it on ground 4440 of that stage's map (its
// column there), and its stage-21 place on screen at camera_y 4176 and at a
// depth that the carry into stage 11 (depth + that ground - 4176 + layer
// 0's y) puts below stage 11's clear limit 0x1118: a place at depth 0x10F0
// would come out past it, and stage 11's start would clear the group.
void store_stage_layer_data(rom_images &images) {
    store_fresh(images, 0x0680E6,
                table_bytes().u8(0x00).u8(0x09).u8(0x0A).u8(0x0B).u8(0x0C).u8(0x0D).u8(0x0E).u8(0x0F).u8(0x1B).u8(0x1C)
                    .u8(0x1D).u8(0x1E).u8(0x1F));
    store_palette_chain(images, 9, {{0x172706, 2}, {0x172752, 1}, {0x1725C0, 3}});
    store_palette_chain(images, 10, {{0x172938, 2}, {0x172990, 1}});
    store_palette_chain(images, 7, {{0x1711E2, 1}});
    // palette_animation_sets rows 7-11 (0x17095C + 6 x set: camera x
    // threshold, first record): the sequence's sets and the ones the
    // stepper goes on to after them, none starting by itself.
    {
        table_bytes rows;
        for (const uint32_t first : {0x1711E2u, 0x1711E2u, 0x172706u, 0x172938u, 0x172938u}) rows.u16(0x7FFF).u32(first);
        store(images, 0x17095C + 6 * 7, rows);  // over random_table
    }
    table_bytes points;
    points.u16(6304).u16(0x0F80);                     // 0x06A05A: stage 10
    points.u16(4200).u16(0x0F90).u16(4336).u16(0x0FB0);  // 0x06A05E: stage 11
    points.u16(4160).u16(0x10E0).u16(0x0E80);         // 0x06A066: the timed drifters
    store_fresh(images, 0x06A05A, points);
    table_bytes places;
    places.u16(6240).u16(0x10F0).u16(0x0FC0);  // the parent's start
    places.u16(4224).u16(0x0FC0).u16(0x10E0);  // in stage 21
    places.u16(4400).u16(0x10E0).u16(0x0FA0);  // in stage 11
    store_fresh(images, 0x06A264, places);
    store_fresh(images, 0x06A276, stage_scenery_script(6, 1226, 3));
    store_fresh(images, 0x06A29C, stage_scenery_script(6, 1228, 5));
    table_bytes drifters;
    for (uint32_t k = 0; k < 4; k++)
        drifters.u16(1230 + k).u16(4096 + 72 * k).u16(0x10C0 + 8 * k).u16(0x0E00 + 0x30 * k);
    store_fresh(images, 0x06A356, drifters);
    scene_palette(images, 366);
}

// ---- the effect objects of stages 31 and 32 and the layer-scroll driver

// The flying sprites' palette timetables {frame_counter limit, palette id},
// each ended by limit 0xFFFF: 0x06AEF0 (stage_word 0x0528) between palettes
// 366 and 367, 0x06AF10 (any other word) between 369 and 370, their limits
// where stage 32's flyers fly; palettes 365-372 (those the stage objects of
// stages 10, 11, 23 and 32 have not laid). The layer-scroll driver's piece
// initialisers (centre, left, right: made right, left, centre) and its bob
// table of both signs, none 0, a gentle step also from the last to the
// first. Stage 11's own job list (its stage_scene_rows jobs and source)
// filling tilemap pages 62 and 63, the layer-scroll driver's: a picture of
// plane rows 10-23 and columns 6-31 (what the screen shows at x scroll 96)
// with a border of its own on each edge, bands of colour by row inside,
// cell 0 around it.
void store_frame_script_effect_data(rom_images &images) {
    store_fresh(images, 0x06AEF0, table_bytes().u16(160).u16(366).u16(447).u16(367).u16(800).u16(366).u16(0xFFFF).u16(367));
    store_fresh(images, 0x06AF10, table_bytes().u16(200).u16(369).u16(703).u16(370).u16(0xFFFF).u16(369));
    for (uint32_t id = 365; id < 373; id++)
        if (id != 365 && id != 368 && id != 371 && id != 372) scene_palette(images, id);
    store_fresh(images, 0x070F0E, table_bytes().u32(0x070E09).u32(0x070E7C).u32(0x070E94));
    {
        const int8_t bob[16] = {1, 3, 5, 6, 7, 6, 4, 2, -1, -3, -5, -6, -7, -6, -4, -2};
        table_bytes t;
        for (const int8_t b : bob) t.u8(uint8_t(b));
        store_fresh(images, 0x070F1A, t);
    }
    {
        constexpr uint32_t jobs = 0x14A000, source = 0x14A010;
        table_bytes list, streams;
        for (uint32_t page = 62; page < 64; page++) {
            list.u16(uint32_t(streams.bytes.size())).u16(page);
            lz_word_stream s;
            for (uint32_t cy = 0; cy < 16; cy++)
                for (uint32_t cx = 0; cx < 32; cx++) {
                    const uint32_t row = 16 * (page - 62) + cy;  // plane row 0-31
                    uint16_t cell = 0;
                    if (row >= 10 && row <= 23 && cx >= 6) {
                        const bool top = row == 10, bottom = row == 23, left = cx == 6, right = cx == 31;
                        if ((top || bottom) && (left || right)) cell = 0x1F85;
                        else if (top) cell = 0x1E81;
                        else if (bottom) cell = 0x1D82;
                        else if (left) cell = 0x1C83;
                        else if (right) cell = 0x1B84;
                        else cell = uint16_t(0x0A00 + 0x40 * ((row - 11) / 3) + ((cx + row) & 15));
                    }
                    s.literal(uint8_t(cell));
                    s.literal(uint8_t(cell >> 8));
                }
            s.end();
            streams.bytes.insert(streams.bytes.end(), s.out.bytes.begin(), s.out.bytes.end());
        }
        list.u16(0x8000);
        if (jobs + list.bytes.size() > source) std::abort();
        store_fresh(images, jobs, list);
        store_fresh(images, source, streams);
        store(images, 0x102DAA + 28 * (11 - 1) + 16, table_bytes().u32(jobs).u32(source));
    }
}

// ---- the display's defaults

// The video set-up's register defaults (0x130740, the fill elsewhere) where
// the fill would keep layers from the picture: text_control with the cell
// map at 0x31F000, where the game prints and clears its text, and the
// patterns at 0x31C000; layer_disable hiding no layer. Character 0 of
// text_patterns (0x154C00), which the cleared text layer shows everywhere,
// blank.
void store_display_default_data(rom_images &images) {
    // video_control: no screen flip and no layer flips (bits 9 and 0-3
    // clear), the tile bank bit and the bits the renderer leaves unused
    // set; the set-up clears bits 12-15.
    store_fresh(images, 0x130740, table_bytes().u16(0x0490));
    store_fresh(images, 0x130740 + 0x34, table_bytes().u16(0).u16(0));            // tilemap 1's centre
    store_fresh(images, 0x130740 + 0x54, table_bytes().u16(0x0200).u16(0x0200));  // tilemap 1's zoom
    store_fresh(images, 0x130740 + 0x5C, table_bytes().u16(0x01F7));
    store_fresh(images, 0x130740 + 0x8E, table_bytes().u16(0x0000));
    table_bytes blank;
    for (uint32_t k = 0; k < 8; k++) blank.u32(0);
    store_fresh(images, 0x154C00, blank);
}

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
    store_test_mode_data(images);
    store_contact_data(images);
    store_coin_settings_data(images);
    store_stage_data(images);
    store_test_screen_data(images);
    store_test_screens_data(images);
    store_flow_data(images);
    store_companion_data(images);
    store_fighter_data(images);
    store_fighter_ground_data(images);
    store_fighter_jump_data(images);
    store_fighter_hit_data(images);
    store_fighter_move_data(images);
    store_first_scene_data(images);
    store_second_scene_data(images);
    store_paired_object_data(images);
    store_selection_data(images);
    store_attract_scene_data(images);
    store_carousel_data(images);
    store_player_pass_data(images);
    store_fighter_leave_data(images);
    store_fighter_lying_data(images);
    store_fighter_b_partner_data(images);
    store_fighter_e_data(images);
    store_fighter_e_ground_data(images);
    store_fighter_e_moves_data(images);
    store_fighter_e_hits_data(images);
    store_fighter_d_data(images);
    store_fighter_d_ground_data(images);
    store_fighter_d_moves_data(images);
    store_fighter_d_hits_data(images);
    store_fighter_d_reactions_data(images);
    store_scene_framework_data(images);
    store_fighter_c_data(images);
    store_fighter_c_ground_data(images);
    store_fighter_c_air_data(images);
    store_fighter_c_leap_data(images);
    store_fighter_c_moves_data(images);
    store_fighter_c_hits_a_data(images);
    store_stage_setup_data(images);
    store_scene_starts_data(images);
    store_result_scene_data(images);
    store_span_window_data(images);
    store_fighter_e_reactions_data(images);
    store_enemy_data(images);
    store_enemy_stand_data(images);
    store_enemy_approach_data(images);
    store_enemy_attack_data(images);
    store_fighter_c_hits_b_data(images);
    store_scenes_scripts_a_data(images);
    store_scenes_scripts_b_data(images);
    store_stage_props_data(images);
    store_stage_attack_data(images);
    store_stage_scenery_data(images);
    store_stage_spawner_data(images);
    store_enemy_thrown_data(images);
    store_enemy_end_data(images);
    store_stage_companion_data(images);
    store_stage_carrier_data(images);
    store_enemy_hit_data(images);
    store_stage_sequences_data(images);
    store_stage_figures_data(images);
    store_stage_layer_data(images);
    store_frame_script_effect_data(images);
    store_enemy_wave_data(images);
    store_display_default_data(images);
    // Keep this last: ROM checks 2 and 3 sum what everything above stored.
    store_rom_check_values(images);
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
