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
    store_test_mode_data(images);
    store_test_screens_data(images);
    // Last: checks 2 and 3 sum what everything above stored.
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
