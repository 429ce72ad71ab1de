// The FM track sequencer: once per main-loop pass each active FM page
// 0xE1-0xF2 counts down its event duration, runs its commands one tick
// before the next note (the look-ahead), starts that note, and applies its
// per-tick pitch slide, pitch envelope and volume ramp.
//
// Page layout (+0x00 flags: 7 active, 6 muted, 5 tie, 4 look-ahead at the
// next event, 3 instrument pending, 2 notes start sub-sound lists, 1 slide;
// +0x01 channel, 5 overlay, 6 channel-3 mode, 7 ramp; +0x02 data pointer;
// +0x05 transpose; +0x06 duration counter; +0x07 track stack pointer;
// +0x08 volume; +0x0A pitch envelope; +0x10 pitch; +0x12 slide step;
// +0x14 envelope position; +0x16 ramp step; +0x18 volume fraction;
// +0x19 instrument; +0x1A-+0x1D channel-3 offsets; +0x26 register 0xB4;
// +0x30 volume offset for sub-sounds).
#include "sound/headless/program_access.h"
#include "sound/headless/sound_program.h"

using namespace sound_access;

namespace {

// Interprets FM track data for 256-byte RAM pages and calls the chip routines as events fall due.
// sound_0200 is the entry for one page: it counts down, then goes to sound_0473 for commands,
// sound_0438 to fetch an event, or sound_0268 for the running effects. Handlers get the page
// address in hl and the address of their own command byte, and the sound_step they return tells
// sound_0473 whether to read on. The address handed back matters, because the main loop resumes
// its scan after the page in its high byte.
constexpr uint16_t COMMAND_TABLE = 0x04A8;
constexpr uint16_t SUB_SOUND_TABLE = 0x1C52;
constexpr uint16_t PITCH_ENVELOPE_TABLE = 0x2510;
constexpr uint16_t QUEUE = 0xE000;
constexpr uint16_t MUSIC_PRIORITY = 0xE081;


// A step with SOUND_ENDS makes sound_0473 return this hl at once, leaving the data pointer at
// +0x02 as the handler left it.
sound_step ends(uint16_t hl) { return {hl, SOUND_ENDS}; }

// ---- command handlers found only in the FM table

sound_step sound_04E8(uint16_t hl, uint16_t command) {
    const uint16_t page = page_of(hl);
    z80_block(33);
    if (page_muted(page)) {
        z80_cycles(6);
        return ends(hl);
    }
    z80_block(45);
    wr(at(page, 0x26), operand(command, 1));
    // With an instrument pending, the chip write waits: sound_0200 sends the stored byte after
    // sound_06A3 at the next note, provided it is not zero.
    if (rd(page) & 0x08) {
        z80_cycles(6);
        return ends(hl);
    }
    z80_block(17);
    sound_069D(operand(command, 1), hl);
    z80_block(10);
    return ends(hl);
}

// Hands back its own address, not the page's. Callers take the page from the high byte, so they go
// on with 0x05.
sound_step sound_0503(uint16_t hl, uint16_t command) {
    z80_block(10);
    return ends(0x0503);
}

sound_step sound_0504(uint16_t hl, uint16_t command) {
    z80_block(47);
    if (page_muted(page_of(hl))) {
        z80_cycles(6);
        return ends(hl);
    }
    z80_block(21);
    // The high byte is the value and the low byte the register, here 0x22. Bit 3 is forced on, so
    // operand 3 sends 0x0B; sound_0513 clears the whole register.
    sound_0C01(static_cast<uint16_t>((operand(command, 1) | 8) << 8 | 0x22), hl);
    return ends(hl);
}

sound_step sound_0513(uint16_t hl, uint16_t command) {
    z80_block(39);
    if (page_muted(page_of(hl))) {
        z80_cycles(6);
        return ends(hl);
    }
    z80_block(24);
    sound_0C01(0x0022, hl);
    return ends(hl);
}

sound_step sound_0521(uint16_t hl, uint16_t command) {
    z80_block(51);
    clear_bits(at(page_of(hl), 1), 0x40);
    return ends(hl);
}

// Only the page changes here. sound_00CB collects bit 6 from the pages of that channel on a later
// pass and puts it into register 0x27.
sound_step sound_0529(uint16_t hl, uint16_t command) {
    const uint16_t page = page_of(hl);
    z80_block(138);
    set_bits(at(page, 1), 0x40);
    for (int k = 0; k < 4; k++) wr(at(page, 0x1A + k), operand(command, 1 + k));
    return ends(hl);
}

sound_step sound_0540(uint16_t hl, uint16_t command) {
    const uint16_t page = page_of(hl);
    z80_block(38);
    // While notes start sub-sound lists, the operand becomes the offset that copy_page_entries
    // passes to the started pages. Otherwise it is the page's own volume, stored with bit 7 set,
    // and a running ramp is stopped so that it cannot overwrite the new value.
    if (rd(page) & 0x04) {
        z80_block(31);
        wr(at(page, 0x30), operand(command, 1));
    } else {
        z80_block(60);
        wr(at(page, 8), operand(command, 1) | 0x80);
        clear_bits(at(page, 1), 0x80);
    }
    return ends(hl);
}

// Starts a ramp on an 8.8 fixed-point volume: the first operand is the whole part, the next two
// are the signed step, low byte first. Volume 0x20 with step bytes 0x80, 0x00 goes 0x2000, 0x2080,
// 0x2100, so the whole part rises every second tick.
sound_step sound_0558(uint16_t hl, uint16_t command) {
    const uint16_t page = page_of(hl);
    z80_block(137);
    wr(at(page, 8), operand(command, 1));
    wr(at(page, 0x16), operand(command, 2));
    wr(at(page, 0x17), operand(command, 3));
    wr(at(page, 0x18), 0);
    set_bits(at(page, 1), 0x80);
    return ends(hl);
}

sound_step sound_0571(uint16_t hl, uint16_t command) {
    z80_block(47);
    set_bits(page_of(hl), 0x04);
    return ends(hl);
}

sound_step sound_0578(uint16_t hl, uint16_t command) {
    const uint16_t page = page_of(hl);
    // The overlay page lies six pages up: 0xE700 has 0xED00. It is keyed off and deactivated here,
    // since leaving sub-sound mode alone would let it play on.
    const uint16_t overlay = static_cast<uint16_t>(page + 0x600);
    z80_block(70);
    clear_bits(page, 0x04);
    sound_071B(0, overlay);
    z80_block(73);
    clear_bits(overlay, 0x80);
    clear_bits(at(overlay, 1), 0x40);
    return ends(hl);
}

sound_step sound_05BA(uint16_t hl, uint16_t command) {
    z80_block(47);
    wr(at(page_of(hl), 9), operand(command, 1));
    return ends(hl);
}

sound_step sound_05B3(uint16_t hl, uint16_t command) {
    z80_block(33);
    wr(0x0000, 0);  // ROM: the write goes nowhere
    return sound_05BA(hl, command);
}

// Takes a one-based envelope number, with 0 for none. The position at +0x14 is left alone;
// sound_0200 resets it when an untied note starts.
sound_step sound_05D9(uint16_t hl, uint16_t command) {
    z80_block(47);
    wr(at(page_of(hl), 0x0A), operand(command, 1));
    return ends(hl);
}

sound_step sound_05E1(uint16_t hl, uint16_t command) {
    const uint16_t page = page_of(hl);
    z80_block(108);
    // An operand of 5 stores 6 in the duration counter.
    wr(at(page, 6), operand(command, 1) + 1);
    wr16(at(page, 2), command + 2u);
    // Bit 4 means sound_0438 made the call on the due tick, and sound_0200 runs the effects later
    // in that tick. On the look-ahead tick sound_0200 returns without them, so they are run here.
    if (rd(page) & 0x10) {
        z80_cycles(6);
        return ends(hl);
    }
    z80_block(10);
    sound_0268(hl);
    return {hl, static_cast<uint16_t>(command + 3)};
}

sound_step sound_0624(uint16_t hl, uint16_t command) {
    z80_block(32);
    return ends(hl);
}

// Defers the instrument: the pending bit makes sound_0200 call sound_06A3 when the next note
// starts.
sound_step sound_0629(uint16_t hl, uint16_t command) {
    const uint16_t page = page_of(hl);
    z80_block(69);
    wr(at(page, 0x19), operand(command, 1));
    set_bits(page, 0x08);
    return ends(hl);
}

// End of track: the page stops, its channel is released and keyed off.
void end_track(uint16_t hl) {
    const uint16_t page = page_of(hl);
    z80_block(67);
    clear_bits(page, 0x80);
    clear_bits(at(page, 1), 0x40);
    sound_066A(hl);
    z80_block(24);
    sound_071B(0, hl);
}

sound_step sound_0639(uint16_t hl, uint16_t command) {
    end_track(hl);
    z80_block(20);
    return ends(hl);
}

// A music priority of 0 lets sound_07DB accept the next start that carries a priority, however
// low.
sound_step sound_0635(uint16_t hl, uint16_t command) {
    z80_block(17);
    wr(MUSIC_PRIORITY, 0);
    return sound_0639(hl, command);
}

// Ends the track like sound_0639, then, on an overlay page, gives the channel back to the music
// page beneath it.
sound_step sound_064F(uint16_t hl, uint16_t command) {
    end_track(hl);
    z80_block(26);
    if (rd(at(page_of(hl), 1)) & 0x20) {
        z80_block(17);
        hl = sound_0687(hl);
    } else {
        z80_cycles(5);
    }
    z80_block(20);
    return ends(hl);
}

sound_step sound_064B(uint16_t hl, uint16_t command) {
    z80_block(17);
    wr(MUSIC_PRIORITY, 0);
    return sound_064F(hl, command);
}

// The addresses must stay in ascending order because sound_target_index searches them by halving.
// Entry k here belongs to entry k of FM_COMMAND_CODE; the assertion compares only the lengths, so
// a swapped pair would go unnoticed.
constexpr uint16_t FM_COMMAND_ADDRESSES[] = {
    0x04E8, 0x04FB, 0x0503, 0x0504, 0x0513, 0x0521, 0x0529, 0x0540, 0x0558, 0x0571,
    0x0578, 0x0592, 0x05A8, 0x05B3, 0x05BA, 0x05C2, 0x05C9, 0x05D2, 0x05D9, 0x05E1,
    0x05F8, 0x0601, 0x0616, 0x0624, 0x0629, 0x0635, 0x0639, 0x064B, 0x064F};
constexpr sound_command FM_COMMAND_CODE[] = {
    sound_04E8, sound_04FB, sound_0503, sound_0504, sound_0513, sound_0521, sound_0529, sound_0540,
    sound_0558, sound_0571, sound_0578, sound_0592, sound_05A8, sound_05B3, sound_05BA, sound_05C2,
    sound_05C9, sound_05D2, sound_05D9, sound_05E1, sound_05F8, sound_0601, sound_0616, sound_0624,
    sound_0629, sound_0635, sound_0639, sound_064B, sound_064F};
static_assert(sizeof FM_COMMAND_ADDRESSES / sizeof FM_COMMAND_ADDRESSES[0] ==
              sizeof FM_COMMAND_CODE / sizeof FM_COMMAND_CODE[0]);

}  // namespace

const sound_command_table sound_fm_commands = {
    {FM_COMMAND_ADDRESSES, sizeof FM_COMMAND_ADDRESSES / sizeof FM_COMMAND_ADDRESSES[0]}, FM_COMMAND_CODE};

// ---- command handlers shared with the PCM sequencer (all go on with the
// next item two bytes on)

sound_step sound_04FB(uint16_t hl, uint16_t command) {
    z80_block(46);
    // The code goes into the front slot, replacing what is there, and sound_072C takes it on the
    // next pass.
    wr(QUEUE, operand(command, 1));
    return continues(hl, command);
}

sound_step sound_0592(uint16_t hl, uint16_t command) {
    // The first operand selects one of the page's counters from +0x0B up.
    const uint16_t counter = at(page_of(hl), 0x0B + operand(command, 1));
    z80_block(61);
    uint8_t c = rd(counter);
    // Zero means the counter is idle, so it is loaded from the second operand before the
    // decrement. A count of 3 leaves 2, 1, 0 on successive runs and then loads again; a count of 0
    // wraps to 255.
    if (c == 0) {
        z80_block(14);
        c = operand(command, 2);
    }
    z80_block(27);
    c = static_cast<uint8_t>(c - 1);
    wr(counter, c);
    if (c == 0) z80_block(16);
    else sound_05AB(hl, command);
    return continues(hl, command);
}

sound_step sound_05AB(uint16_t hl, uint16_t command) {
    z80_block(48);
    return continues(hl, command);
}

sound_step sound_05A8(uint16_t hl, uint16_t command) {
    z80_block(16);
    return sound_05AB(hl, command);
}

// Changes the event format as well as the sound: from here on sound_0438 reads two slide bytes
// between note and duration, until sound_05C9 clears the bit.
sound_step sound_05C2(uint16_t hl, uint16_t command) {
    z80_block(47);
    set_bits(page_of(hl), 0x02);
    return continues(hl, command);
}

sound_step sound_05C9(uint16_t hl, uint16_t command) {
    z80_block(62);
    clear_bits(page_of(hl), 0x02);
    clear_bits(page_of(hl), 0x20);
    return continues(hl, command);
}

sound_step sound_05D2(uint16_t hl, uint16_t command) {
    z80_block(47);
    set_bits(page_of(hl), 0x20);
    return continues(hl, command);
}

sound_step sound_05F8(uint16_t hl, uint16_t command) {
    const uint16_t transpose = at(page_of(hl), 5);
    z80_block(54);
    // Adds to the transpose rather than replacing it, modulo 256, so 0xFE lowers it by two. The
    // sounding note keeps its pitch, since the value is read only at a note start.
    wr(transpose, rd(transpose) + operand(command, 1));
    return continues(hl, command);
}

// Pushes the address two bytes past the command on a stack that grows down inside the page. With
// the pointer at 0x80, the high byte goes to 0x7F, the low byte to 0x7E, and the pointer becomes
// 0x7E.
sound_step sound_0601(uint16_t hl, uint16_t command) {
    const uint16_t page = page_of(hl);
    z80_block(141);
    const uint8_t s = static_cast<uint8_t>(rd(at(page, 7)) - 1);
    wr(at(page, 7), s - 1);
    const uint16_t value = static_cast<uint16_t>(command + 2);
    wr(page + s, value >> 8);
    wr(page + s - 1u, value & 0xFF);
    return continues(hl, command);
}

// Drops one two-byte stack entry, so a pointer of 0x7E becomes 0x80. When the pointer reads 0xFF,
// the addition is made at offset 7 of the following page instead.
sound_step sound_0616(uint16_t hl, uint16_t command) {
    const uint16_t page = page_of(hl);
    z80_block(89);
    const uint16_t pointer = rd(at(page, 7)) == 0xFF ? static_cast<uint16_t>(page + 0x107) : at(page, 7);
    wr(pointer, rd(pointer) + 2);
    return continues(hl, command);
}

// ---- the page tick

uint16_t sound_0687(uint16_t hl) {
    const uint16_t music = static_cast<uint16_t>(page_of(hl) - 0x600);
    z80_block(58);
    if (rd(music) & 0x80) {
        z80_block(32);
        clear_bits(music, 0x40);
        sound_06A3(music);
    }
    z80_block(26);
    // Returns the page that sound_0200 recorded, not the music page; otherwise the main loop would
    // go back and tick the pages between them again.
    return rd16(PAGE_POINTER);
}

// Reads items from the data pointer until it meets a note, a handler that ends the step, or the
// command limit. The note itself is not consumed; sound_0438 fetches it.
uint16_t sound_0473(uint16_t hl) {
    const uint16_t page = page_of(hl);
    z80_block(51);
    uint16_t pointer = rd16(at(page, 2));
    for (unsigned commands = 0;;) {
        const uint8_t item = rd(pointer);
        if (item < 0xE0) {
            // The next note: release the sounding one unless tied.
            z80_block(24);
            if (rd(page) & 0x20) {
                z80_cycles(6);
                return hl;
            }
            z80_block(17);
            // In sub-sound mode this page's notes start lists, so there is no note of its own to
            // release.
            if (rd(page) & 0x04) {
                z80_cycles(6);
                return hl;
            }
            z80_block(24);
            sound_071B(0, hl);
            z80_block(16);
            // Item 0 is a rest: the old note is keyed off, but sound_066A is skipped.
            if (item == 0) {
                z80_cycles(6);
                return hl;
            }
            z80_block(10);
            sound_066A(hl);
            return hl;
        }
        z80_block(61);
        z80_block(88);
        // The low five bits index 32 two-byte entries: command 0xE3 reads its handler address from
        // 0x04AE.
        const uint16_t handler = rd16(COMMAND_TABLE + 2u * (item & 0x1F));
        z80_block(4);
        const int index = sound_target_index(sound_fm_commands.targets, handler);
        if (index < 0) {
            sound_invalid_jump(handler);
            return handler;
        }
        const sound_step step = sound_fm_commands.code[index](hl, pointer);
        if (step.next == SOUND_ENDS) return step.hl;
        pointer = static_cast<uint16_t>(step.next);
        // Bounds a track whose commands never reach a note or an ending handler, which would
        // otherwise hold the program in this loop.
        if (++commands == 256) {
            wr16(at(page, 2), pointer + 1u);
            return hl;
        }
        wr16(at(page, 2), pointer);
    }
}

// Fetches the due event as note, optional slide step and duration, and moves the data pointer past
// it. The page is taken again from hl after sound_0473, because a handler may return another
// address.
uint16_t sound_0438(uint16_t hl, uint8_t &note) {
    uint16_t page = page_of(hl);
    z80_block(29);
    if (rd(page) & 0x10) {
        z80_block(17);
        hl = sound_0473(hl);
        page = page_of(hl);
        z80_block(22);
        clear_bits(page, 0x10);
    }
    z80_block(71);
    uint16_t pointer = rd16(at(page, 2));
    note = rd(pointer++);
    if (rd(page) & 0x02) {
        z80_block(51);
        wr(at(page, 0x12), rd(pointer));
        wr(at(page, 0x13), rd(pointer + 1u));
        pointer = static_cast<uint16_t>(pointer + 2);
    }
    z80_block(30);
    const uint8_t duration = rd(pointer);
    // A duration of 1 falls due on the very next tick, so the counter never passes through the
    // look-ahead tick. Bit 4 makes the next fetch run sound_0473 first. A duration of 0 wraps and
    // lasts 256 ticks.
    if (duration == 1) {
        z80_block(22);
        set_bits(page, 0x10);
    }
    z80_block(53);
    wr(at(page, 6), duration);
    wr16(at(page, 2), pointer + 1u);
    return hl;
}

// Returns the envelope value at the current position, following control bytes until it finds one.
// Values are signed: 0x00-0x7E bend up and 0x82-0xFF down. The caller advances the position.
uint8_t sound_039B(uint16_t hl, uint8_t e) {
    const uint16_t position = at(page_of(hl), 0x14);
    z80_block(31);
    z80_block(88);
    const uint16_t envelope = rd16(PITCH_ENVELOPE_TABLE + 2u * static_cast<uint8_t>(e - 1));
    z80_block(4);
    for (;;) {
        z80_block(55);
        const uint8_t p = rd(position);
        const uint8_t v = rd(envelope + p);
        if (v < 0x7F) {
            z80_cycles(6);
            return v;
        }
        z80_block(10);
        // 0x7F restarts the envelope from its first byte.
        if (v == 0x7F) {
            z80_block(21);
            wr(position, 0);
            continue;
        }
        z80_block(17);
        if (v == 0x81) {
            z80_block(70);
            // The byte after 0x81 is the low address byte of the target, so the table's low byte
            // is subtracted: for a table at 0x2540, 0x45 gives position 5.
            wr(position, rd(envelope + p + 1u) - (envelope & 0xFF));
            continue;
        }
        z80_block(5);
        // 0x80 holds the last value. Found at position 6, it steps back to 5 and reads that value;
        // sound_0268 then advances to 6, and the next tick does the same.
        if (v == 0x80) {
            z80_block(28);
            wr(position, p - 1);
            continue;
        }
        z80_cycles(6);
        return v;
    }
}

uint16_t sound_0288(uint16_t hl) {
    const uint16_t page = page_of(hl);
    z80_block(85);
    const uint16_t volume = static_cast<uint16_t>(rd(at(page, 8)) << 8 | rd(at(page, 0x18)));
    const uint16_t step = static_cast<uint16_t>(rd(at(page, 0x17)) << 8 | rd(at(page, 0x16)));
    const uint16_t sum = static_cast<uint16_t>(volume + step);
    // Bit 15 shows that the volume has left 0x00-0x7F in either direction. Nothing is stored then,
    // so the last value in range stays, although the ramp bit remains set.
    if (sum & 0x8000) {
        z80_cycles(6);
        return hl;
    }
    z80_block(38);
    wr(at(page, 8), sum >> 8);
    wr(at(page, 0x18), sum & 0xFF);
    return sound_03CF(hl);
}

// Runs the effects of one tick: the ramp first, then the pitch. With neither envelope nor slide no
// pitch is sent to the chip.
uint16_t sound_0268(uint16_t hl) {
    const uint16_t page = page_of(hl);
    z80_block(29);
    if (rd(at(page, 1)) & 0x80) {
        z80_cycles(7);
        sound_0288(hl);
    }
    z80_block(28);
    const uint8_t e = rd(at(page, 0x0A));
    if (e == 0) {
        z80_block(24);
        if ((rd(page) & 0x02) == 0) {
            z80_cycles(6);
            return hl;
        }
        z80_block(53);
        z80_block(102);
        // Pitch is 8.8 fixed point with the note number in the high byte, so a step of 0x0040
        // moves a quarter of a note per tick. The sum is stored, so the slide accumulates.
        const uint16_t pitch = static_cast<uint16_t>(rd16(at(page, 0x10)) + rd16(at(page, 0x12)));
        wr16(at(page, 0x10), pitch);
        z80_block(29);
        return sound_02B2(pitch, hl);
    }
    z80_block(21);
    const uint8_t h = sound_039B(hl, e);
    z80_block(43);
    // Advancing only after the read lets position 0 sound on the first tick and makes the 0x80
    // hold work.
    wr(at(page, 0x14), rd(at(page, 0x14)) + 1);
    if (h & 0x80) z80_block(4);
    z80_block(117);
    uint16_t pitch = rd16(at(page, 0x10));
    if (rd(page) & 0x02) {
        z80_block(102);
        pitch = static_cast<uint16_t>(pitch + rd16(at(page, 0x12)));
        wr16(at(page, 0x10), pitch);
    }
    z80_block(29);
    // The envelope bends this tick's pitch only.
    return sound_02B2(static_cast<uint16_t>(pitch + static_cast<int8_t>(h) * 8), hl);
}

// Starts the pages named in a sub-sound list, asking copy_page_entries to hand on the volume
// offset at +0x30 as well.
uint16_t sound_0B32(uint16_t hl) {
    copy_page_entries(hl, 207, true);
    return hl;
}

uint16_t sound_0200(uint16_t hl) {
    uint16_t page = page_of(hl);
    z80_block(51);
    // Recorded before any command runs, because sound_0687 reads it back to return to this page.
    wr16(PAGE_POINTER, page);
    const uint8_t was = rd(at(page, 6));
    const uint8_t counter = static_cast<uint8_t>(was - 1);
    wr(at(page, 6), counter);
    if (was != 1) {
        z80_block(21);
        // With one tick left, the commands ahead of the next note run and the old note is
        // released; the effects are not called from here on this tick.
        if (counter == 1) return sound_0473(hl);
        z80_block(10);
        return sound_0268(hl);
    }
    // The event is due.
    z80_block(17);
    uint8_t n = 0;
    hl = sound_0438(hl, n);
    page = page_of(hl);
    z80_block(29);
    // The note number selects a list instead of a pitch, counted from 1, so note 1 reads table
    // entry 0. A rest starts nothing, and this page has no effects to run.
    if (rd(page) & 0x04) {
        z80_block(9);
        if (n == 0) {
            z80_cycles(6);
            return hl;
        }
        z80_block(27);
        z80_block(4);
        z80_block(88);
        const uint16_t list = rd16(SUB_SOUND_TABLE + 2u * static_cast<uint8_t>(n - 1));
        z80_block(21);
        sound_0B32(list);
        z80_block(26);
        return hl;
    }
    z80_block(14);
    // A rest keeps the stored pitch and does not key on, but ramp, slide and envelope go on.
    if (n == 0) return sound_0268(hl);
    z80_block(73);
    wr(at(page, 0x10), 0);
    // Notes count from 1 and the sum wraps at 256: note 0x30 with transpose 0xFE gives 0x2D.
    const uint8_t note = static_cast<uint8_t>(rd(at(page, 5)) + n - 1);
    wr(at(page, 0x11), note);
    sound_02B2(static_cast<uint16_t>(note << 8), hl);
    z80_block(29);
    // A pending instrument is loaded before the key-on below, so that the note starts with it. Bit
    // 7 of the volume, set by sound_0540, is cleared first.
    if (rd(page) & 0x08) {
        z80_block(54);
        clear_bits(page, 0x08);
        clear_bits(at(page, 8), 0x80);
        sound_06A3(hl);
        z80_block(28);
        const uint8_t stereo = rd(at(page, 0x26));
        if (stereo != 0) {
            z80_block(17);
            sound_069D(stereo, hl);
            z80_block(10);
        }
    } else {
        z80_block(17);
        sound_0406(hl);
        z80_block(24);
        sound_03CF(hl);
    }
    z80_block(29);
    // A tied note has its new pitch already but is not keyed on again, and its envelope runs on
    // from the current position.
    if (rd(page) & 0x20) return sound_0268(hl);
    z80_block(24);
    // 0xF0 keys the channel on, where the other calls pass 0 to key it off. The envelope position
    // is cleared before sound_0268, which uses its first value on this same tick.
    sound_071B(0xF0, hl);
    z80_block(32);
    wr(at(page, 0x15), 0);
    wr(at(page, 0x14), 0);
    return sound_0268(hl);
}
