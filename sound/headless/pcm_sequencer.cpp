// The PCM track sequencer: once per main-loop pass each active PCM page
// 0xF3-0xFA counts down its event duration; when the event is due it runs
// the commands up to the next note, keys the channel off and starts the
// note's sample, otherwise it applies the envelope and the pitch slide and
// streams the next block of the sample.
//
// Page layout (+0x00 flags: 7 active, 5 tie, 3 sample set, 1 slide; +0x01
// channel; +0x02 data pointer; +0x05 transpose; +0x06 duration counter;
// +0x08 volume; +0x09 envelope; +0x11 note; +0x12 slide step; +0x15
// envelope position; +0x16 pan; +0x17 streaming delay; +0x19 sample;
// +0x20 delay reload; +0x21-+0x29 sample header; +0x2A ring position;
// +0x2C frequency step; +0x30 volume offset; +0x32 fixed level on).
#include <initializer_list>

#include "sound/headless/program_access.h"
#include "sound/headless/sound_program.h"

using namespace sound_access;

namespace {

// Turns track bytes into PCM register writes, one call of sound_0FE1 per page and pass. That call
// stores the page in PAGE_POINTER first, because the channel select, streaming and note volume
// routines find their page there instead of in an argument. A due event goes through sound_1094,
// whose handlers are looked up by Z80 address, and the page fields left behind then set up the
// channel. A pass between events goes through sound_101E. The channel must be selected before its
// volume, pitch or pan is written, and a new note is keyed on last.
constexpr uint16_t COMMAND_TABLE = 0x110E;
constexpr uint16_t SAMPLE_TABLE = 0x14C7;
constexpr uint16_t ENVELOPE_TABLE = 0x2899;
constexpr uint16_t START_MASKS = 0x142E;
constexpr uint16_t VOLUME_TABLE = 0x12D3;
constexpr uint16_t PCM_ONOFF_COPY = 0xE060;
constexpr uint16_t START_PRIORITY = 0xE080;
constexpr uint16_t MUSIC_LEVEL = 0xE0F0;
constexpr uint16_t PCM_LEVEL = 0xE0F1;
constexpr uint16_t PCM_FIXED_LEVEL = 0xE0F2;

// Bits 5-7 take the channel number, which gives the high byte of its wave memory region and also
// ring block 0: channel 3 gives 0x60, for 0x6000.
uint8_t channel_base(uint16_t page) { return static_cast<uint8_t>(rd(at(page, 1)) << 5); }


// ---- command handlers found only in the PCM table

sound_step sound_114E(uint16_t hl, uint16_t command) {
    z80_block(47);
    wr(at(page_of(hl), 0x16), operand(command, 1));
    return continues(hl, command);
}

// Runs the between-notes update from inside the parser, so PAGE_POINTER must already name this
// page.
sound_step sound_1156(uint16_t hl, uint16_t command) {
    const uint16_t page = page_of(hl);
    z80_block(98);
    wr(at(page, 6), operand(command, 1));
    wr16(at(page, 2), command + 2u);
    sound_101E(hl, page);
    return {hl, static_cast<uint16_t>(command + 3)};
}

// Only the number is stored here; the sample header is fetched when sound_1094 reaches the next
// untied note.
sound_step sound_1168(uint16_t hl, uint16_t command) {
    const uint16_t page = page_of(hl);
    z80_block(69);
    wr(at(page, 0x19), operand(command, 1));
    set_bits(page, 0x08);
    return continues(hl, command);
}

sound_step sound_1174(uint16_t hl, uint16_t command) {
    z80_block(47);
    wr(at(page_of(hl), 9), operand(command, 1));
    return continues(hl, command);
}

sound_step sound_1183(uint16_t hl, uint16_t command) {
    z80_block(47);
    wr(at(page_of(hl), 8), operand(command, 1));
    return continues(hl, command);
}

// While +0x32 is nonzero, sound_12C6 rewrites the volume register from PCM_FIXED_LEVEL on passes
// between notes. The operand still becomes the page's normal volume.
sound_step sound_117C(uint16_t hl, uint16_t command) {
    z80_block(38);
    set_bits(at(page_of(hl), 0x32), 0x80);
    return sound_1183(hl, command);
}

sound_step sound_118B(uint16_t hl, uint16_t command) {
    z80_block(47);
    wr(at(page_of(hl), 0x30), operand(command, 1));
    return continues(hl, command);
}

// End of track: the whole flags byte cleared and the channel keyed off.
sound_step sound_11B8(uint16_t hl, uint16_t command) {
    z80_block(56);
    // Parsing continues after this, and with the flags at zero the next note is read without slide
    // bytes and not as a tie.
    wr(page_of(hl), 0);
    sound_13F7(hl);
    return continues(hl, command);
}

// Clears the start priority and the page's priority slot (0xE082-0xE085 for
// pages 0xF3-0xF6).
sound_step sound_11A8(uint16_t hl, uint16_t command) {
    z80_block(69);
    wr(START_PRIORITY, 0);
    // The slot follows from the page number: 0xF3 - 0x71 = 0x82, so 0xE082.
    wr(0xE000u + static_cast<uint8_t>((hl >> 8) - 0x71), 0);
    return sound_11B8(hl, command);
}

sound_step sound_11A7(uint16_t hl, uint16_t command) {
    z80_block(4);
    return sound_11A8(hl, command);
}

sound_step sound_1193(uint16_t hl, uint16_t command) {
    z80_block(27);
    // PCM_LEVEL is subtracted from the envelope level of page 0xF3, so zero ends that attenuation.
    wr(PCM_LEVEL, 0);
    return sound_11A8(hl, command);
}

sound_step sound_119A(uint16_t hl, uint16_t command) {
    z80_block(57);
    wr(at(page_of(hl), 0x32), 0);
    wr(PCM_FIXED_LEVEL, 0);
    return sound_11B8(hl, command);
}

sound_step sound_11C2(uint16_t hl, uint16_t command) {
    z80_block(26);
    return continues(hl, command);
}

// Entry i must be the Z80 address of entry i in PCM_COMMAND_CODE: sound_1094 finds the index here
// and calls through the other array. The assertion below compares only the lengths, not the order.
constexpr uint16_t PCM_COMMAND_ADDRESSES[] = {
    0x04FB, 0x0592, 0x05A8, 0x05C2, 0x05C9, 0x05D2, 0x05F8, 0x0601, 0x0616, 0x114E, 0x1156,
    0x1168, 0x1174, 0x117C, 0x1183, 0x118B, 0x1193, 0x119A, 0x11A7, 0x11A8, 0x11B8, 0x11C2};
constexpr sound_command PCM_COMMAND_CODE[] = {
    sound_04FB, sound_0592, sound_05A8, sound_05C2, sound_05C9, sound_05D2, sound_05F8, sound_0601,
    sound_0616, sound_114E, sound_1156, sound_1168, sound_1174, sound_117C, sound_1183, sound_118B,
    sound_1193, sound_119A, sound_11A7, sound_11A8, sound_11B8, sound_11C2};
static_assert(sizeof PCM_COMMAND_ADDRESSES / sizeof PCM_COMMAND_ADDRESSES[0] ==
              sizeof PCM_COMMAND_CODE / sizeof PCM_COMMAND_CODE[0]);

}  // namespace

const sound_command_table sound_pcm_commands = {
    {PCM_COMMAND_ADDRESSES, sizeof PCM_COMMAND_ADDRESSES / sizeof PCM_COMMAND_ADDRESSES[0]}, PCM_COMMAND_CODE};

void sound_1094(uint16_t hl, uint16_t de) {
    const uint16_t page = page_of(hl);
    z80_block(49);
    uint16_t pointer = rd16(at(page, 2));
    // The limit ends a run of commands that never reaches a note; leaving that way stores no note
    // or duration here.
    for (unsigned commands = 0; commands < 256;) {
        const uint8_t item = rd(pointer);
        if (item < 0xE0) {
            z80_block(11);
            uint8_t note = 0;
            if (item != 0) {
                z80_block(14);
                // A rest stays 0 because it skips the transpose; later code tests the stored note
                // for 0.
                note = static_cast<uint8_t>(item + rd(at(page, 5)));
            } else {
                z80_cycles(5);
            }
            z80_block(53);
            wr(at(page, 0x11), note);
            pointer = static_cast<uint16_t>(pointer + 1);
            if (rd(page) & 0x02) {
                z80_block(53);
                wr(at(page, 0x12), rd(pointer));
                wr(at(page, 0x13), rd(pointer + 1u));
                pointer = static_cast<uint16_t>(pointer + 2);
            } else {
                z80_cycles(5);
            }
            z80_block(69);
            wr(at(page, 6), rd(pointer));
            wr16(at(page, 2), pointer + 1u);
            // A tie leaves before the resets below, so envelope position, sample header and ring
            // position carry over from the note already sounding.
            if (rd(page) & 0x20) {
                z80_cycles(6);
                return;
            }
            z80_block(97);
            for (uint8_t offset : {0x10, 0x15, 0x14, 0x2B, 0x17}) wr(at(page, offset), 0);
            const uint8_t sample = rd(at(page, 0x19));
            if (sample == 0) {
                z80_cycles(6);
                return;
            }
            z80_block(27);
            z80_block(4);
            z80_block(88);
            // Sample numbers start at 1, with 0 meaning none: sample 1 reads the first table word.
            const uint16_t header = rd16(SAMPLE_TABLE + 2u * static_cast<uint8_t>(sample - 1));
            z80_block(127);
            // The nine bytes fill +0x21 to +0x29: among them the source block at +0x21, the block
            // count at +0x27 and the pitch table pointer at +0x28.
            move_block(header, at(page, 0x21), 9, 1);
            wr(at(page, 0x2A), channel_base(page));
            return;
        }
        z80_block(61);
        z80_block(88);
        const uint16_t handler = rd16(COMMAND_TABLE + 2u * (item & 0x1F));
        z80_block(4);
        // The ROM table yields a Z80 address, which must match a known handler; otherwise it is
        // reported and the event is abandoned.
        const int index = sound_target_index(sound_pcm_commands.targets, handler);
        if (index < 0) {
            sound_invalid_jump(handler);
            return;
        }
        pointer = static_cast<uint16_t>(sound_pcm_commands.code[index](hl, pointer).next);
        commands++;
    }
}

// Streams at most one block per pass. A count of 0 at +0x27 means the sample is finished, and a
// nonzero delay uses up the pass instead: a delay of 2 skips two passes.
uint16_t sound_1035(uint16_t hl) {
    const uint16_t page = page_of(hl);
    z80_block(23);
    if (rd(at(page, 0x27)) == 0) {
        z80_cycles(6);
        return hl;
    }
    z80_block(28);
    const uint8_t delay = rd(at(page, 0x17));
    if (delay != 0) {
        z80_block(21);
        wr(at(page, 0x17), delay - 1);
        return hl;
    }
    sound_1059();
    return hl;
}

// Steps the envelope by one value and writes the resulting volume. Number e starts at 1; the
// caller filters out 0. Control bytes move the position and read again, so they take no pass of
// their own.
void sound_11C6(uint16_t de, uint8_t e) {
    const uint16_t page = page_of(de);
    const uint16_t position = at(page, 0x15);
    z80_block(27);
    z80_block(4);
    z80_block(88);
    const uint16_t envelope = rd16(ENVELOPE_TABLE + 2u * static_cast<uint8_t>(e - 1));
    z80_block(10);
    uint8_t v;
    for (;;) {
        z80_block(82);
        const uint8_t p = rd(position);
        v = rd(envelope + p);
        if (v == 0x7F) {
            z80_block(23);
            wr(position, 0);
            continue;
        }
        z80_block(17);
        // Holds the last value: the position steps back to it, and the normal advance below then
        // lands on this marker again for the next pass.
        if (v == 0x80) {
            z80_block(33);
            wr(position, p - 1);
            continue;
        }
        z80_block(17);
        if (v == 0x81) {
            z80_block(28);
            // The two bytes after the marker hold an absolute address, turned back into a position
            // by subtracting the envelope's start.
            const uint16_t target = sound_1239(envelope, de);
            z80_block(58);
            wr(position, target - envelope);
            continue;
        }
        z80_block(123);
        wr(position, p + 1);
        break;
    }
    // Values 0-31 spread over 7-255. With volume 0xE0 the amount to subtract is 31: value 31 gives
    // 255 - 31 = 224, value 3 gives 0, and value 2 (23) is below it and gives silence.
    uint8_t level = static_cast<uint8_t>(v * 8 + 7);
    const uint8_t headroom = static_cast<uint8_t>(0xFF - rd(at(page, 8)));
    if (headroom > level) {
        z80_block(14);
        sound_12C1(0);
        return;
    }
    z80_block(41);
    level = static_cast<uint8_t>(level - headroom);
    if ((page >> 8) != 0xF3) {
        z80_block(14);
        z80_block(10);
        sound_12C1(level);
        return;
    }
    // Page 0xF3 also takes the second attenuation byte, doubled.
    z80_block(29);
    const uint8_t b = rd(PCM_LEVEL);
    // A rotate, so it doubles only up to 0x7F: 0x10 becomes 0x20, but 0x80 becomes 1.
    const uint8_t a = static_cast<uint8_t>(b << 1 | b >> 7);
    z80_block(10);
    if (level >= a) {
        sound_12C1(static_cast<uint8_t>(level - a));
    } else {
        z80_block(4);
        sound_12C1(0);
    }
}

// Sets the starting volume of a new note; the envelope first acts on the following pass. Pages
// 0xF7-0xFA add the music level to their table index.
void sound_129B() {
    const uint16_t page = current_page();
    const uint8_t number = page >> 8;
    z80_block(55);
    uint8_t v = rd(at(page, 8));
    if (number >= 0xF7 && number <= 0xFA) {
        z80_block(17);
        v = static_cast<uint8_t>(v + rd(MUSIC_LEVEL));
    } else {
        z80_block(16);
    }
    z80_block(21);
    // The sum indexes a 256-entry range, so anything past 255 is written as silence: 0xF0 + 0x10
    // gives 0.
    const unsigned sum = v + rd(at(page, 0x30));
    if (sum > 0xFF) {
        z80_block(16);
        sound_12C1(0);
        return;
    }
    z80_cycles(5);
    z80_block(47);
    sound_12C1(rd(VOLUME_TABLE + sum));
}

void sound_1251(uint16_t de, uint8_t note) {
    const uint16_t page = page_of(de);
    z80_block(126);
    // Four bytes per note, counted from note 1: note 3 is at offset 8. The offset is kept to eight
    // bits.
    const uint16_t entry = static_cast<uint16_t>(rd16(at(page, 0x28)) + static_cast<uint8_t>(note * 4 - 4));
    const uint8_t pace = rd(entry + 2u);
    // The third byte sets the pause between stretches of streaming: 35 gives a delay of 4, while
    // 31 or less gives none.
    if (pace > 30) {
        z80_cycles(5);
        wr(at(page, 0x20), pace - 31);
    } else {
        z80_block(4);
        wr(at(page, 0x20), 0);
    }
    z80_block(34);
    sound_1272(rd16(entry), de);
}

void sound_1044(uint16_t de) {
    const uint16_t page = page_of(de);
    z80_block(33);
    if ((rd(page) & 0x02) == 0) {
        z80_cycles(6);
        return;
    }
    z80_block(77);
    // Adds the slide to the step last written, modulo 65536, so 0xFFF0 lowers it by 16 each pass.
    // sound_1272 saves the sum for the next pass.
    sound_1272(static_cast<uint16_t>(rd16(at(page, 0x12)) + rd16(at(page, 0x2C))), de);
}

void sound_101E(uint16_t hl, uint16_t de) {
    const uint16_t page = page_of(hl);
    z80_block(23);
    if (rd(at(page, 0x11)) == 0) {
        z80_cycles(6);
        return;
    }
    z80_block(17);
    sound_13E9();
    z80_block(39);
    const uint8_t e = rd(at(page, 9));
    if (e != 0) {
        z80_cycles(7);
        sound_11C6(de, e);
    }
    z80_block(17);
    sound_1044(de);
    z80_block(17);
    // Must follow the envelope, since both write the volume register and the fixed level has to
    // win.
    sound_12C6();
    z80_block(10);
    sound_1035(hl);
}

void sound_0FE1(uint16_t hl, uint16_t de) {
    const uint16_t page = page_of(hl);
    z80_block(51);
    wr16(PAGE_POINTER, page);
    const uint8_t was = rd(at(page, 6));
    wr(at(page, 6), was - 1);
    // Tests the value before the decrement: a duration of 3 is due on the third pass, and 0 wraps
    // to 255 and lasts 256 passes.
    if (was != 1) {
        sound_101E(hl, de);
        return;
    }
    z80_block(17);
    sound_1094(hl, de);
    z80_block(17);
    sound_13E9();
    z80_block(38);
    // Keying off comes before the rest test, so a rest silences the channel too.
    if ((rd(page) & 0x20) == 0) {
        z80_cycles(7);
        sound_13F7(hl);
    }
    z80_block(39);
    const uint8_t note = rd(at(page, 0x11));
    if (note == 0) {
        z80_cycles(6);
        return;
    }
    z80_block(17);
    // A tied note gets its new pitch here as well, without restarting the sample.
    sound_1251(de, note);
    z80_block(35);
    if (rd(page) & 0x20) {
        // Tied: the sample goes on streaming.
        z80_cycles(5);
        sound_1035(hl);
        return;
    }
    // A new note: the channel restarts at the start of its region.
    z80_block(17);
    // Needs the channel keyed off: a playing channel would not move to the start address.
    sound_1283(hl);
    z80_block(17);
    sound_129B();
    z80_block(17);
    sound_13D3(hl);
    z80_block(17);
    // Runs before key-on, so a block it copies is in wave memory when the chip starts reading.
    sound_1059();
    z80_block(17);
    sound_13E9();
    z80_block(10);
    z80_block(90);
    // The register is active low, so this AND can only start channels, as the OR in sound_13F7 can
    // only stop them.
    const uint8_t on = rd(PCM_ONOFF_COPY) & rd(START_MASKS + (rd(at(page, 1)) & 7u));
    sound_1420(on);
}
