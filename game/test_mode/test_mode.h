// Guest addresses of the test mode: its globals in work RAM, its ROM tables
// and texts, and the screen places of the menu. The settings block, the
// output bits and the unpack list belong to the kernel and come from its
// header. Every access still goes through the bus at the instruction's width.
#pragma once

#include <cstdint>

#include "game/globals.h"
#include "game/kernel/globals.h"

namespace test_mode {

using namespace game;
using kernel::PLAYER_OUTPUT_BITS;
using kernel::SETTING_CABINET_TYPE;
using kernel::SETTINGS_SAVE_COUNT;
using kernel::UNPACK_JOB_LIST;

// ---- work RAM globals
inline constexpr uint32_t TEST_AUTO_ADVANCE = 0x20B1D1;  // byte: bit 0 auto-advance, bit 1 the clear screen's choice
inline constexpr uint32_t TEST_MENU_CURSOR = 0x20B1D2;   // byte: highlighted item 0-10
inline constexpr uint32_t TEST_WORK_BYTE = 0x20B1D3;     // byte of the running item state
inline constexpr uint32_t TEST_STATE = 0x20B1D4;         // long: the state run at the next dispatch
inline constexpr uint32_t TEST_BLINK_TARGET = 0x20B1D8;  // long: marker cell or prompt list
inline constexpr uint32_t TEST_BLINK_TIMER = 0x20B1F3;   // byte: blink countdown
inline constexpr uint32_t SETTINGS_LIVE = 0x20B308;      // checksum, save count and setting bytes
inline constexpr uint32_t SETTINGS_BACKUP = 0x20B344;    // their backup copy
inline constexpr uint32_t SETTINGS_HALFWORDS = 30;

// ---- hardware
inline constexpr uint32_t COLOUR_OFFSETS = 0x610040;     // six mixer halfwords
inline constexpr uint32_t TEST_FONT_BLOCKS = 0x31C020;   // the patterns of characters 1-4
inline constexpr uint32_t PALETTE_ENTRIES = 16384;

// ---- the menu on the text layer
inline constexpr uint32_t MENU_MARKERS = 0x31F194;       // item i's marker cell at + 256 i (row 3 + 2i, column 10)
inline constexpr uint32_t ITEM9_NAME = 0x31FA98;         // 12 cells from row 21, column 12
inline constexpr uint32_t SAVE_COUNT_END = 0x31FD40;     // the cell right of the save count's last digit
inline constexpr uint16_t MARKER_CELL = 0x0A7F;          // character 0x7F in colour 5
inline constexpr uint8_t HIGHLIGHT = 10;                 // attribute byte of the highlighted name

// ---- menu states stored in test_state
inline constexpr uint32_t MENU_STATE = 0x138675;
inline constexpr uint32_t MENU_FRAME_STATE = 0x1386E2;

// ---- program ROM tables and texts (text_record_list format)
inline constexpr uint32_t TEST_MENU_ITEMS = 0x1387DC;       // 11 longs: the state of each menu item
inline constexpr uint32_t MENU_TEXT = 0x13A5B1;             // title and the eleven names
inline constexpr uint32_t MODE_LINE_TEXTS = 0x13A648;       // 2 longs: auto-advance off and on
inline constexpr uint32_t ITEM9_TEXT = 0x13A676;
inline constexpr uint32_t MENU_TEXT_MORE = 0x13B644;
inline constexpr uint32_t TEST_PROMPT_TEXTS = 0x13B68B;     // 2 longs: auto-advance off and on
inline constexpr uint32_t SAVE_COUNT_CAPTION = 0x13B6E5;
inline constexpr uint32_t TEST_PALETTE_BLOCK = 0x13B6FE;    // palette block record

}  // namespace test_mode

// The marker blink step at guest 0x13A530-0x13A54C. It has no entry of its
// own: the routines that end with a branch there run it as their tail, and
// its RET is theirs.
void test_marker_blink_step();

namespace test_mode {

// ---- the self test, the sound test and the screen test
inline constexpr uint32_t SELF_TEST_RESULTS = 0x20B1E0;     // 19 bytes: 0 untested, 1 under test, 2 good, 3 bad
inline constexpr uint32_t SOUND_TEST_INDEX = 0x20B1F6;      // byte: the entry shown and last played
inline constexpr uint32_t SOUND_HOLD_FLAG = 0x701FFF;       // non-zero holds the sound program in its loop
inline constexpr uint32_t WORK_RAM_AREA = 0x200000;         // 64 KB
inline constexpr uint32_t VIDEO_RAM_AREA = 0x300000;        // 128 KB, the video registers in its last 256 bytes
inline constexpr uint32_t SPRITE_RAM_AREA = 0x400000;       // 128 KB
inline constexpr uint32_t SHARED_RAM_AREA = 0x700000;       // 8 KB
inline constexpr uint32_t PROGRESS_TEXT_CELL = 0x31FC9C;    // row 25, column 14
inline constexpr uint32_t SOUND_TEST_NUMBER = 0x31F52A;     // row 10, columns 21-24
inline constexpr uint32_t SCREEN_TEST_ENTRY = 0x609C00;     // palette entry 3584 through the alternate view
inline constexpr uint16_t TEST_BLUE = 0x0700;
inline constexpr uint32_t SELF_TEST_WAIT_STATE = 0x138C30;
inline constexpr uint32_t SOUND_TEST_STATE = 0x1390D1;
inline constexpr uint32_t SCREEN_TEST_FIRST_PAGE = 0x13927A;
inline constexpr uint32_t SCREEN_TEST_SECOND_START = 0x139290;
inline constexpr uint32_t SCREEN_TEST_SECOND_PAGE = 0x13933A;
inline constexpr uint32_t ROM_CHECK_VALUES = 0x09FFF6;      // 4 halfwords: the expected checksums
inline constexpr uint32_t SOUND_TEST_CODES = 0x139140;      // 125 bytes
inline constexpr uint32_t SOUND_TEST_TEXT = 0x13AE76;
inline constexpr uint32_t SCREEN_TEST_TEXT_1 = 0x13AED6;
inline constexpr uint32_t SCREEN_TEST_TEXT_2 = 0x13AEEB;
inline constexpr uint32_t SELF_TEST_PAGE_TEXT = 0x13A687;
inline constexpr uint32_t SELF_TEST_BUSY_TEXT = 0x13A6A9;   // zero-terminated characters
inline constexpr uint32_t SELF_TEST_RESULT_CELLS = 0x13A73C;  // 19 halfwords: each item's first cell
inline constexpr uint32_t SELF_TEST_RESULT_WORDS = 0x13A762;  // 6 bytes per code: attribute, 4 characters, 1 unused

}  // namespace test_mode
