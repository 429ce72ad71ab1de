// The sound program's reset entry, its main loop, the timer that paces it,
// the intake of sound codes from the main program and the initialisation of
// the FM and PCM chips.
//
// The program's RAM is the shared RAM (Z80 0xE000-0xFFFF); everything it
// keeps from one pass to the next lives there.
#include "board/board.h"
#include "sound/headless/sound_cpu.h"
#include "sound/headless/sound_program.h"

namespace {

constexpr uint16_t QUEUE = 0xE000;           // command queue, 0xE000-0xE007
constexpr uint16_t START_PRIORITY = 0xE080;  // priority of the sound being started
constexpr uint16_t MUSIC_PRIORITY = 0xE081;
constexpr uint16_t PCM_ONOFF_COPY = 0xE060;
constexpr uint16_t MUSIC_LEVEL = 0xE0F0;
constexpr uint16_t PCM_LEVEL = 0xE0F1;
constexpr uint16_t PCM_FIXED_LEVEL = 0xE0F2;
constexpr uint16_t RESET_REQUEST = 0xFFFF;

constexpr uint16_t PRIORITY_TABLE = 0x0821;
constexpr uint16_t HEADER_TABLE = 0x08A0;
constexpr uint16_t HANDLER_TABLE = 0x09A0;
constexpr uint16_t PAGE_DEFAULTS = 0x0B74;
constexpr uint16_t FM_INIT_TABLE = 0x0BA5;
constexpr uint16_t FM_INIT_PART2 = 0x0BB9;
constexpr uint16_t FM_INIT_END = 0x0C01;
constexpr uint16_t PCM_INIT_TABLE = 0x0CA2;

// The start handlers of table 0x09A0, in address order.
constexpr uint16_t START_HANDLERS[] = {0x0AA0, 0x0AA6, 0x0AA9, 0x0AB6, 0x0AC3, 0x0AD0, 0x0B31};
enum { STOP_MUSIC_AND_COPY, COPY, SLOT_E082, SLOT_E083, SLOT_E084, SLOT_E085, NO_COPY };

// Set while the program waits for the main program to clear the reset
// request. The wait cannot end inside one catch-up (the main program does
// not run meanwhile), so each pass makes one check of the byte and lets
// board time go on; the first pass that finds it cleared begins again at the
// reset entry.
bool waiting_for_reset_request = false;

uint8_t peek(uint16_t address) { return z80_read8(address); }
void poke(uint16_t address, uint8_t value) { z80_write8(address, value); }

uint16_t de(uint8_t d, uint8_t e) { return static_cast<uint16_t>(d << 8 | e); }

// Start handlers 0x0AA9-0x0AD0: the priority slot takes the start's priority
// when that is at least as high.
void update_priority_slot(uint16_t slot) {
    z80_block(44);
    const uint8_t v = peek(START_PRIORITY);
    z80_block(29);
    const uint8_t s = peek(slot);
    if (v == s) {
        z80_block(17);
        poke(slot, v);
    } else if (v < s) {
        z80_block(10);
        z80_block(20);
    } else {
        z80_block(10);
        z80_block(10);
        z80_block(17);
        poke(slot, v);
    }
    z80_block(10);
}

void start_sound(uint8_t code) {
    const uint8_t i = code & 0x7F;
    z80_block(35);
    sound_07DB(i);
    z80_block(37);
    z80_block(88);
    const uint16_t header = z80_read16(HEADER_TABLE + 2 * i);
    z80_block(31);
    z80_block(88);
    const uint16_t handler = z80_read16(HANDLER_TABLE + 2 * i);
    z80_block(4);
    switch (sound_target_index(sound_start_handlers, handler)) {
    case STOP_MUSIC_AND_COPY:
        z80_block(17);
        sound_079F();
        z80_block(10);
        break;
    case COPY: z80_block(10); break;
    case SLOT_E082: update_priority_slot(0xE082); break;
    case SLOT_E083: update_priority_slot(0xE083); break;
    case SLOT_E084: update_priority_slot(0xE084); break;
    case SLOT_E085: update_priority_slot(0xE085); break;
    case NO_COPY: z80_block(10); return;
    default: sound_invalid_jump(handler); break;
    }
    copy_page_entries(header, 138, false);
}

}  // namespace

void copy_page_entries(uint16_t list, int32_t entry_cost, bool volume_offsets) {
    z80_block(17);
    const uint16_t current = static_cast<uint16_t>(z80_read16(0xE030) & 0xFF00);
    const unsigned n = peek(list) == 0 ? 256 : peek(list);
    for (unsigned k = 0; k < n; k++) {
        if (k > 0) z80_cycles(5);
        z80_block(entry_cost);
        const uint16_t entry = static_cast<uint16_t>(list + 1 + 8 * k);
        const uint16_t page = z80_read16(entry);
        move_block(entry + 2, page, 6, 1);
        move_block(PAGE_DEFAULTS, static_cast<uint16_t>(page + 6), 10, 1);
        if (volume_offsets) poke(static_cast<uint16_t>(page + 0x30), peek(static_cast<uint16_t>(current | 0x30)));
    }
    z80_block(10);
}

const sound_target_table sound_start_handlers = {START_HANDLERS, sizeof START_HANDLERS / sizeof START_HANDLERS[0]};

int sound_target_index(const sound_target_table &table, uint16_t address) {
    size_t low = 0, high = table.count;
    while (low < high) {
        const size_t mid = (low + high) / 2;
        if (table.addresses[mid] < address) low = mid + 1;
        else high = mid;
    }
    return low < table.count && table.addresses[low] == address ? static_cast<int>(low) : -1;
}

void sound_reset() {
    waiting_for_reset_request = false;
    z80_block(151);
    interrupts_off();
    poke(0xE000, 0);
    move_block(0xE000, 0xE001, 0x1EFF, 1);
    poke(0xE000, 0x80);
    move_block(0xE000, 0xE001, 7, 1);
    sound_0C5E();
    z80_block(17);
    sound_0B7E();
    z80_block(31);
    sound_0C0D(de(0x15, 0x27));
    z80_block(14);
}

void sound_main_loop() {
    if (waiting_for_reset_request) {
        z80_block(24);
        if (peek(RESET_REQUEST) != 0) {
            z80_cycles(5);
            return;
        }
        sound_reset();
        return;
    }
    z80_block(17);
    z80_block(22);
    if (peek(RESET_REQUEST) != 0) {
        waiting_for_reset_request = true;
        return;
    }
    z80_cycles(6);
    z80_block(17);
    sound_00CB();
    z80_block(17);
    sound_072C();
    z80_block(17);
    sound_00B3();
    z80_block(24);

    // FM pages 0xE1-0xF2; a page's tick names the page the scan goes on after.
    for (unsigned page = 0xE1; page <= 0xF2;) {
        z80_block(29);
        const bool active = (peek(static_cast<uint16_t>(page << 8)) & 0x80) != 0;
        unsigned next = page + 1;
        if (active) {
            z80_cycles(7);
            next = (sound_0200(static_cast<uint16_t>(page << 8)) >> 8) + 1u;
        }
        z80_block(50);
        page = next;
    }
    for (unsigned page = 0xF3; page <= 0xFA; page++) {
        z80_block(40);
        if (peek(static_cast<uint16_t>(page << 8)) & 0x80) {
            z80_cycles(7);
            sound_0FE1(static_cast<uint16_t>(page << 8), static_cast<uint16_t>(page << 8));
        }
        z80_block(60);
    }
    z80_block(10);
}

void sound_irq() {
    z80_block(14);
    interrupts_off();
}

// The timer-control value of 0x0068: 0x15 and the channel-3 mode bit of
// either of the two pages of that channel.
static uint8_t timer_control(uint16_t hl, uint16_t de) {
    z80_block(68);
    return static_cast<uint8_t>(0x15 | ((peek(hl) | peek(static_cast<uint16_t>(hl + de))) & 0x40));
}

void sound_00CB() {
    do z80_block(32);
    while ((port_in(0x80) & 1) == 0);
    z80_block(44);
    const uint8_t chip0 = timer_control(0xE901, 0x600);
    z80_block(17);
    sound_0C0D(de(chip0, 0x27));
    z80_block(27);
    const uint8_t chip1 = timer_control(0xEC01, 0x600);
    z80_block(10);
    sound_0C38(de(chip1, 0x27));
}

void sound_00B3() {
    z80_block(27);
    for (uint16_t page = 0xE7; page <= 0xEC; page++) {
        z80_block(26);
        if (peek(static_cast<uint16_t>((page + 6) << 8)) & 0x80) {
            z80_cycles(15);
            const uint16_t flags = static_cast<uint16_t>(page << 8);
            poke(flags, peek(flags) | 0x40);
        }
        z80_block(26);
    }
    z80_block(10);
}

void sound_072C() {
    z80_block(85);
    const uint8_t a = peek(QUEUE);
    move_block(0xE001, 0xE000, 8, 1);
    poke(0xE008, 0x80);
    if (a == 0x80) {
        z80_cycles(6);
        return;
    }
    z80_block(14);
    if (a == 0) {
        z80_block(231);
        z80_write16(0xE084, 0);
        z80_write16(MUSIC_LEVEL, 0);
        poke(PCM_FIXED_LEVEL, 0);
        for (uint16_t p = 0xE080; p <= 0xE083; p++) poke(p, 0);
        poke(0xE100, 0);
        move_block(0xE100, 0xE101, 0x18FF, 1);
        sound_0C5E();
        z80_block(17);
        sound_0B7E();
        z80_block(40);
        return;
    }
    z80_block(18);
    if (a < 0x80) {
        z80_block(55);
        const uint8_t level = static_cast<uint8_t>(a - 0x19);
        poke(MUSIC_LEVEL, static_cast<uint8_t>(level << 3 | level >> 5));
        poke(PCM_LEVEL, level);
        return;
    }
    start_sound(a);
}

void sound_07DB(uint8_t i) {
    z80_block(61);
    const uint8_t p = peek(static_cast<uint16_t>(PRIORITY_TABLE + static_cast<uint8_t>(i - 1)));
    if (p & 0x80) {
        z80_block(12);
        if ((p & 0x7F) == 0) {
            z80_cycles(6);
            return;
        }
        z80_block(27);
        poke(START_PRIORITY, p & 0x7F);
        return;
    }
    if (p == 0) {
        z80_block(28);
        z80_block(28);
        return;
    }
    z80_block(21);
    const uint8_t q = peek(MUSIC_PRIORITY);
    if (q == 0) {
        z80_block(11);
        z80_block(17);
        poke(MUSIC_PRIORITY, p);
    } else if (q == p) {
        z80_block(18);
        z80_block(17);
        poke(MUSIC_PRIORITY, p);
    } else if (p < q) {
        z80_block(18);
        z80_block(10);
        z80_block(10);
        z80_block(20);
    } else {
        z80_block(18);
        z80_block(10);
        z80_block(10);
        z80_block(17);
        poke(MUSIC_PRIORITY, p);
    }
}

void sound_079F() {
    z80_block(205);
    poke(0xE100, 0);
    move_block(0xE100, 0xE101, 0x11FF, 1);
    poke(0xF700, 0);
    move_block(0xF700, 0xF701, 0x2FF, 1);
    poke(PCM_FIXED_LEVEL, 0);
    z80_write16(MUSIC_LEVEL, 0);
    sound_0B7E();
    z80_block(61);
    poke(PCM_ONOFF_COPY, peek(PCM_ONOFF_COPY) | 0x70);
    sound_1247(8, peek(PCM_ONOFF_COPY));
    z80_block(40);
}

// The (register, value) pairs from `first` to the table end, each to one
// part of chip 0 and then the same part of chip 1.
static void fm_init_pairs(uint16_t first, void (*chip0)(uint16_t), void (*chip1)(uint16_t)) {
    for (uint16_t a = first; a < FM_INIT_END; a += 2) {
        z80_block(43);
        const uint16_t pair = de(peek(a + 1), peek(a));
        chip0(pair);
        z80_block(17);
        chip1(pair);
        z80_block(14);
    }
}

uint16_t sound_0B7E() {
    z80_block(17);
    fm_init_pairs(FM_INIT_TABLE, sound_0C0D, sound_0C38);
    z80_block(17);
    fm_init_pairs(FM_INIT_PART2, sound_0C20, sound_0C4B);
    z80_block(10);
    return FM_INIT_END;
}

void sound_0C5E() {
    z80_block(14);
    for (uint8_t bank = 1; bank <= 15; bank += 2) {
        if (bank > 1) z80_cycles(5);
        z80_block(35);
        sound_1247(7, bank);
        z80_block(81);
        poke(0xDF00, 0xFF);
        move_block(0xDF00, 0xDF01, 255, 1);
    }
    z80_block(23);
    const unsigned n = peek(PCM_INIT_TABLE) == 0 ? 256 : peek(PCM_INIT_TABLE);
    for (unsigned k = 0; k < n; k++) {
        if (k > 0) z80_cycles(5);
        z80_block(43);
        const uint16_t pair = static_cast<uint16_t>(PCM_INIT_TABLE + 1 + 2 * k);
        sound_1247(peek(pair), peek(static_cast<uint16_t>(pair + 1)));
        z80_block(8);
    }
    z80_block(50);
    poke(PCM_ONOFF_COPY, 0xFF);
    poke(0xE061, 0x80);
}
