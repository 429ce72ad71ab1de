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

// ---- the coin settings screens: the preset screen and the detail screen
namespace test_mode {

using kernel::SETTING_COIN_BONUS;
using kernel::SETTING_COIN_CHUTES;
using kernel::SETTING_COIN_COMMON;
inline constexpr uint32_t SETTING_CHUTE1_VALUE = kernel::SETTING_CHUTE_UNITS;  // units a coin of chute 1
inline constexpr uint32_t SETTING_CHUTE2_VALUE = 0x20B313;                    // units a coin of chute 2

// Work bytes of the preset screen.
inline constexpr uint32_t COIN_PRESET_COUNT = 0x20B1F8;   // byte
inline constexpr uint32_t COIN_PRESET_VALUES = 0x20B1F9;  // common, bonus, chute 1, chute 2 (one long)
inline constexpr uint32_t COIN_PRESET_INDEX = 0x20B1FD;   // signed byte, 0xFF custom

// States stored in test_state.
inline constexpr uint32_t COIN_PRESET_FRAME_STATE = 0x139699;
inline constexpr uint32_t COIN_DETAIL_FRAME_STATE = 0x139C2B;

// Program ROM tables and texts.
inline constexpr uint32_t COIN_PRESET_ITEMS = 0x139830;           // 5 longs
inline constexpr uint32_t COIN_DETAIL_ITEMS = 0x139D54;           // 5 longs
inline constexpr uint32_t COIN_DETAIL_MARKER_OFFSETS = 0x139D68;  // 5 halfwords from 0x31F208
inline constexpr uint32_t COIN_PRESET_TEXT = 0x13B060;
inline constexpr uint32_t COIN_SHARED_CHUTE_TEXT = 0x13B0E4;      // while the chutes share one block
inline constexpr uint32_t COIN_CHUTE_MODE_TEXTS = 0x13B0FC;       // 2 longs
inline constexpr uint32_t COIN_DETAIL_TEXT = 0x13B126;
inline constexpr uint32_t COIN_DETAIL_HEADING = 0x13B1C2;
inline constexpr uint32_t COIN_DETAIL_SEPARATE_TEXT = 0x13B20B;   // while each player has a block
inline constexpr uint32_t COIN_BONUS_STRINGS = 0x13B21E;          // three 26-byte slots: 2 or more, 1, 0
inline constexpr uint32_t COIN_FREE_PLAY_STRING = 0x13B238;       // 25 characters
inline constexpr uint32_t COIN_ROW_LABEL = 0x13B26C;
inline constexpr uint32_t COIN_CUSTOM_LABEL = 0x13B27F;
inline constexpr uint32_t COIN_PRESET_GROUPS = 0x13B286;          // ascending first indices of the groups
inline constexpr uint32_t COIN_PRESETS = 0x13B295;                // byte: 4 x the number of presets
inline constexpr uint32_t COIN_PRESET_LIST = 0x13B296;            // a long a preset
inline constexpr uint32_t COIN_PRESET_STEP_MAP = 0x13B2FE;
inline constexpr uint32_t COIN_PRESET_SWITCH_MAP = 0x13B318;
inline constexpr uint32_t SMALL_DIGIT_PATTERNS = 0x13B332;        // 8 bytes a digit; the slash at +84
inline constexpr uint32_t SMALL_SLASH = SMALL_DIGIT_PATTERNS + 84;

// The text layer's character patterns, 32 bytes a character.
inline constexpr uint32_t CHARACTER_PATTERN_BASE = 0x31C000;

}  // namespace test_mode

// The coin screens' frame states: the cursor one item on (round from 4 to
// 0) in r0 after the marker is taken off. Six instructions from pc.
[[nodiscard]] bool coin_cursor_next(uint32_t pc);
// Zeroes `cells` cells of each of `rows` text rows from `first` (halfword
// stores); uses r2, r3 and r11.
void coin_clear_rows(uint32_t pc, uint32_t first, uint32_t rows, uint32_t cells);
// A coin setting one step on: v = setting + 1, `restart` once v reaches
// `limit` (a signed compare, unsigned with `unsigned_limit`); stored, then a
// branch to the screen's redraw.
void coin_setting_step(uint32_t pc, uint32_t setting, uint8_t limit, uint8_t restart, bool unsigned_limit,
                       void (*redraw)());
// ---- input, switch and output tests, bookkeeping and game settings
namespace test_mode {

using kernel::BOOKKEEPING_COIN1;
using kernel::BOOKKEEPING_COIN2;
using kernel::BOOKKEEPING_COIN3;
using kernel::BOOKKEEPING_COIN4;
using kernel::BOOKKEEPING_CREDITS_BOUGHT;
using kernel::BOOKKEEPING_SERVICE_CREDITS;
using kernel::SETTING_COIN_CHUTES;
using kernel::SETTING_DEMO_SOUND;
using kernel::SETTING_DIP_COPY;
using kernel::SETTING_DISPLAY_BITS;
using kernel::SETTING_ENERGY_INDEX;

// Setting bytes of the settings block that the kernel's header leaves out.

inline constexpr uint32_t INPUT_TEST_LAYOUT = 0x20B1DC;  // long: the indicator list in use
inline constexpr uint32_t IO_AREA = 0xC00000;            // a list's port byte is the low byte of the address

// Indicator cells: released 0x0013 0x0014, pressed 0x0411 0x0412.
inline constexpr uint16_t SWITCH_RELEASED = 0x0013;
inline constexpr uint16_t SWITCH_PRESSED = 0x0411;
inline constexpr uint16_t LIST_DIVIDER = 0xFFFF;

// The input test and the switch and output test.
inline constexpr uint32_t INPUT_TEST_HEADING = 0x13A77A;
inline constexpr uint32_t INPUT_TEST_CAPTIONS = 0x13A78C;  // 6 longs by layout
inline constexpr uint32_t INPUT_TEST_LISTS = 0x13A7A4;     // 6 longs by layout
inline constexpr uint32_t SWITCH_TEST_TEXT = 0x13ADCE;
inline constexpr uint32_t OUTPUTS_DRIVEN_TEXT = 0x13AE13;
inline constexpr uint32_t OUTPUTS_IDLE_TEXT = 0x13AE5C;
inline constexpr uint32_t OUTPUT_TEST_LIST = 0x13AE68;
inline constexpr uint32_t EXTRA_CAPTION_CELLS = 0x31F794;  // row 15, columns 10-19
inline constexpr uint32_t OUTPUT_ROW_CELLS = 0x31FB88;     // row 23, columns 4-35
inline constexpr uint32_t INPUT_TEST_STATE = 0x138F75;
inline constexpr uint32_t SWITCH_TEST_STATE = 0x138FF2;

// The game settings editor.
inline constexpr uint32_t GAME_SETTINGS_ITEMS = 0x139544;   // 9 longs: each item's routine
inline constexpr uint32_t GAME_SETTINGS_TEXT = 0x13AF02;
inline constexpr uint32_t DIP_COPY_CAPTION = 0x13AFC1;
inline constexpr uint32_t DEMO_SOUND_TEXTS = 0x13AFD4;     // each 2 longs, by the setting's bit 0
inline constexpr uint32_t DISPLAY_TEXTS = 0x13AFDC;
inline constexpr uint32_t EXTRA_INPUTS_TEXTS = 0x13AFE4;
inline constexpr uint32_t DIP_COPY_TEXTS = 0x13AFEC;
inline constexpr uint32_t PLAYER_ENERGY_LEVELS = 0x13B050;  // 8 bytes by energy index
inline constexpr uint32_t SETTINGS_MARKERS = 0x31F212;      // item k's marker at + 256 (k + 1), item 0's at + 0
inline constexpr uint32_t DIP_COPY_LINE = 0x31FA16;         // 20 cells from row 20, column 11
inline constexpr uint32_t ENERGY_BAR = 0x31F31E;            // row 6, column 15
inline constexpr uint32_t GAME_SETTINGS_STATE = 0x1393BC;

// The bookkeeping pages and their clear screen.
inline constexpr uint32_t BOOKKEEPING_BLOCK = 0x701F00;
inline constexpr uint32_t PLAYS_COUNTED = 0x701F0E;
inline constexpr uint32_t UPTIME_RECORD = 0x701F10;       // time_record: seconds, minutes, hours, days halfword
inline constexpr uint32_t PLAY_TIME_RECORD = 0x701F16;
inline constexpr uint32_t PLAYS_TIME_RECORD = 0x701F1C;   // summed duration of the counted plays
inline constexpr uint32_t LONGEST_PLAY = 0x701F22;        // seconds, minutes, hours
inline constexpr uint32_t SHORTEST_PLAY = 0x701F28;       // the same; bit 15 of its halfword: none yet
inline constexpr uint32_t SUM_COUNT = 0x701F2C;
inline constexpr uint32_t SUM_LOW = 0x701F2E;             // 48-bit sum: 32 bits here, 16 at 0x701F32
inline constexpr uint32_t SUM_HIGH = 0x701F32;
inline constexpr uint32_t BOOK_VALUE_1 = 0x701F34;
inline constexpr uint32_t BOOK_VALUE_2 = 0x701F38;        // bit 15 set shows 0
inline constexpr uint32_t DURATION_CLASSES = 0x701F3C;    // 12 halfword counters
inline constexpr uint32_t BOOK_PAGE1_TEXT = 0x13B38E;
inline constexpr uint32_t BOOK_PAGE2_TEXT = 0x13B506;
inline constexpr uint32_t BOOK_CLEAR_TEXT = 0x13B600;
inline constexpr uint32_t BOOK_CLEARED_TEXT = 0x13B635;
inline constexpr uint32_t BOOK_CLEAR_MARKER = 0x31F618;   // row 12, column 12; row 10 by XOR 0x300
inline constexpr uint32_t BOOK_PAGE1_STATE = 0x13A032;
inline constexpr uint32_t BOOK_PAGE2_ENTRY = 0x13A048;
inline constexpr uint32_t BOOK_PAGE2_STATE = 0x13A070;
inline constexpr uint32_t BOOK_CLEAR_STATE = 0x13A34F;
inline constexpr uint32_t BOOK_CLEARED_STATE = 0x13A3BE;

// A text cell by row and column.
constexpr uint32_t text_cell(uint32_t row, uint32_t column) { return TEXT_LAYER + 128 * row + 2 * column; }

}  // namespace test_mode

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
