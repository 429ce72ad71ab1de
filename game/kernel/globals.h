// Guest addresses of the kernel's globals, hardware registers and ROM tables.
// Everything here is a guest address: the data live in guest memory.
#pragma once

#include <cstdint>

#include "game/globals.h"

namespace kernel {

using namespace game;


// ---- work RAM globals
inline constexpr uint32_t COIN_MODE = 0x20AC01;
inline constexpr uint32_t COIN_SETTING_COPY = 0x20AC02;
// A halfword stepped at the end of each vertical blank, even when no finished frame was committed,
// so it does not count frames of the main program. It wraps from 65535 to 0.
inline constexpr uint32_t VBLANK_COUNTER = 0x20AC20;
inline constexpr uint32_t TICK_COUNTER = 0x20AC24;
// Runs 0, 1, 2, 3 under the timer 1 handler's AND with 3; only the step from 3 back to 0 moves the
// uptime clock.
inline constexpr uint32_t CLOCK_TICK_PHASE = 0x20AC28;
inline constexpr uint32_t CREDIT_LIMIT = 0x20AC6E;
inline constexpr uint32_t COIN_PARAM = 0x20AC6F;
inline constexpr uint32_t COIN_METER_0 = 0x20AC70;
inline constexpr uint32_t COIN_METER_1 = 0x20AC73;
inline constexpr uint32_t COIN_SOUND_PENDING = 0x20AC76;
inline constexpr uint32_t SERVICE_SOUND_PENDING = 0x20AC77;
inline constexpr uint32_t CHUTE_SETTINGS_EQUAL = 0x20AC7B;
inline constexpr uint32_t CHUTE_SETTINGS = 0x20AC7D;
inline constexpr uint32_t COIN_BONUS_SETTING = 0x20AC7F;
// Copied to the output latch at each commit outside test mode, so a value written only to the port
// is replaced at the next one.
inline constexpr uint32_t OUTPUT_LATCH_SHADOW = 0x20ACA7;
// A word with three cases at the commit: 0 does nothing, -1 rewrites one colour and stays pending,
// and another value is cleared and handed to sub_1307F9 in r19.
inline constexpr uint32_t PALETTE_LIST_REQUEST = 0x20ACB4;
inline constexpr uint32_t BLINK_PHASE_TIMER = 0x20AD07;
// 0 is idle, 1 saves to the buffer and other values restore from it. The commit does not reset it,
// so the copy repeats until the value changes.
inline constexpr uint32_t PALETTE_BUFFER_MODE = 0x20AD1B;
inline constexpr uint32_t MUSIC_FADER_STATE = 0x20AD5B;
inline constexpr uint32_t MUSIC_REQUEST = 0x20AD5C;
inline constexpr uint32_t MUSIC_FADE_MARK = 0x20AD5E;  // halfword with the counter above it
inline constexpr uint32_t MUSIC_FADE_COUNTER = 0x20AD5F;
inline constexpr uint32_t MUSIC_FADE_IN = 0x20AD60;
inline constexpr uint32_t MUSIC_FADE_STEP = 0x20AD61;
inline constexpr uint32_t MIXER_ALTERNATE_SET = 0x20B180;
inline constexpr uint32_t UNPACK_JOB_LIST = 0x20B200;
inline constexpr uint32_t SETTINGS_BLOCK = 0x20B300;
inline constexpr uint32_t SETTINGS_SAVE_COUNT = 0x20B30A;
inline constexpr uint32_t SETTING_DISPLAY_BITS = 0x20B30E;
inline constexpr uint32_t SETTING_COIN_COMMON = 0x20B311;
inline constexpr uint32_t SETTING_CHUTE_UNITS = 0x20B312;
inline constexpr uint32_t SETTING_COIN_BONUS = 0x20B314;
inline constexpr uint32_t SETTING_DEMO_SOUND = 0x20B315;
inline constexpr uint32_t SETTING_DIP_COPY = 0x20B319;
inline constexpr uint32_t SETTING_ENERGY_INDEX = 0x20B31A;
// The read index wraps at 32 through an AND with 0x1F. Equal indices mean an empty ring, so at
// most 31 codes can wait.
inline constexpr uint32_t SOUND_RING = 0x20B380;  // +0 read index, +1 write index, +2 codes
inline constexpr uint32_t SOUND_RING_WRITE = 0x20B381;
inline constexpr uint32_t SOUND_RING_CODES = 0x20B382;
inline constexpr uint32_t PALETTE_BUFFER = 0x20E000;

// ---- bookkeeping block in shared RAM
inline constexpr uint32_t BOOKKEEPING_CHECKSUM = 0x701F00;
inline constexpr uint32_t BOOKKEEPING = 0x701F02;
inline constexpr uint32_t BOOKKEEPING_CREDITS_BOUGHT = 0x701F02;
inline constexpr uint32_t BOOKKEEPING_SERVICE_CREDITS = 0x701F04;
inline constexpr uint32_t BOOKKEEPING_COIN1 = 0x701F06;
inline constexpr uint32_t BOOKKEEPING_COIN2 = 0x701F08;
inline constexpr uint32_t BOOKKEEPING_COIN3 = 0x701F0A;
inline constexpr uint32_t BOOKKEEPING_COIN4 = 0x701F0C;
// The timer 1 handler reaches minutes, hours and days as offsets 1, 2 and 3 from here, so the four
// must stay adjacent.
inline constexpr uint32_t UPTIME_SECONDS = 0x701F10;
inline constexpr uint32_t UPTIME_MINUTES = 0x701F11;
inline constexpr uint32_t UPTIME_HOURS = 0x701F12;
inline constexpr uint32_t UPTIME_DAYS = 0x701F13;
inline constexpr uint32_t BOOKKEEPING_CREDITS_KEPT = 0x701F74;
inline constexpr uint32_t BOOKKEEPING_MIRROR = 0x701F7E;

// ---- program ROM tables
inline constexpr uint32_t BOOT_DATA = 0x10058C;       // 16 bytes copied to 0xE00000
inline constexpr uint32_t BOOT_IRQ_SETUP = 0x10059C;  // 12 bytes: controller registers 0-11
inline constexpr uint32_t ATTRACT_SOUND_MASK = 0x13191B;
inline constexpr uint32_t PLAYER_OUTPUT_BIT_TABLE = 0x1335C8;
inline constexpr uint32_t PLAYER_RECORD_TEMPLATES = 0x1355D4;
inline constexpr uint32_t PLAYER_TEXT_AREAS = 0x135624;
inline constexpr uint32_t CABINET_INPUT_MASKS = 0x135654;
// Halfwords that count in four-byte entries, not bytes: a start of 100 means DEMO_INPUTS + 400 =
// 0x178190.
inline constexpr uint32_t DEMO_INPUT_STARTS = 0x1357D2;
inline constexpr uint32_t COIN_PARAM_TABLE = 0x135917;
inline constexpr uint32_t BOOKKEEPING_DEFAULTS = 0x13591C;
inline constexpr uint32_t DEMO_INPUTS = 0x178000;
inline constexpr uint32_t SETTINGS_DEFAULTS = 0x1302F0;
inline constexpr uint32_t ROM_IDENTIFICATION = 0x09FFF6;

}  // namespace kernel
