// YM3438 FM chip model: ports, registers, timers, channel preparation,
// envelopes, LFO, phases, operators, algorithms and the output mix.
#include "sound/headless/ym3438.h"

#include <algorithm>
#include <iterator>

#include "sound/headless/ym3438_tables.h"

namespace mox_fm_table {

// operator_output reads this forwards in the first quarter of a wave and backwards in the second,
// so the falling order matters. Entry 0 is the faintest point, 2137 / 256 or about 8.3 halvings
// down, and the last entries are 0, full level.
const uint16_t quarter_sine[256] = {
    2137, 1731, 1543, 1419, 1326, 1252, 1190, 1137, 1091, 1050, 1013, 979, 949, 920, 894, 869,
    846, 825, 804, 785, 767, 749, 732, 717, 701, 687, 672, 659, 646, 633, 621, 609,
    598, 587, 576, 566, 556, 546, 536, 527, 518, 509, 501, 492, 484, 476, 468, 461,
    453, 446, 439, 432, 425, 418, 411, 405, 399, 392, 386, 380, 375, 369, 363, 358,
    352, 347, 341, 336, 331, 326, 321, 316, 311, 307, 302, 297, 293, 289, 284, 280,
    276, 271, 267, 263, 259, 255, 251, 248, 244, 240, 236, 233, 229, 226, 222, 219,
    215, 212, 209, 205, 202, 199, 196, 193, 190, 187, 184, 181, 178, 175, 172, 169,
    167, 164, 161, 159, 156, 153, 151, 148, 146, 143, 141, 138, 136, 134, 131, 129,
    127, 125, 122, 120, 118, 116, 114, 112, 110, 108, 106, 104, 102, 100, 98, 96,
    94, 92, 91, 89, 87, 85, 83, 82, 80, 78, 77, 75, 74, 72, 70, 69,
    67, 66, 64, 63, 62, 60, 59, 57, 56, 55, 53, 52, 51, 49, 48, 47,
    46, 45, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30,
    29, 28, 27, 26, 25, 24, 23, 23, 22, 21, 20, 20, 19, 18, 17, 17,
    16, 15, 15, 14, 13, 13, 12, 12, 11, 10, 10, 9, 9, 8, 8, 7,
    7, 7, 6, 6, 5, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2,
    2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
};

const uint16_t volume_mantissa[256] = {
    1018, 1013, 1007, 1002, 996, 991, 986, 980, 975, 969, 964, 959, 953, 948, 942, 937,
    932, 927, 921, 916, 911, 906, 900, 895, 890, 885, 880, 874, 869, 864, 859, 854,
    849, 844, 839, 834, 829, 824, 819, 814, 809, 804, 799, 794, 789, 784, 779, 774,
    770, 765, 760, 755, 750, 745, 741, 736, 731, 726, 722, 717, 712, 708, 703, 698,
    693, 689, 684, 680, 675, 670, 666, 661, 657, 652, 648, 643, 639, 634, 630, 625,
    621, 616, 612, 607, 603, 599, 594, 590, 585, 581, 577, 572, 568, 564, 560, 555,
    551, 547, 542, 538, 534, 530, 526, 521, 517, 513, 509, 505, 501, 496, 492, 488,
    484, 480, 476, 472, 468, 464, 460, 456, 452, 448, 444, 440, 436, 432, 428, 424,
    420, 416, 412, 409, 405, 401, 397, 393, 389, 385, 382, 378, 374, 370, 367, 363,
    359, 355, 352, 348, 344, 340, 337, 333, 329, 326, 322, 318, 315, 311, 308, 304,
    300, 297, 293, 290, 286, 283, 279, 276, 272, 268, 265, 262, 258, 255, 251, 248,
    244, 241, 237, 234, 231, 227, 224, 220, 217, 214, 210, 207, 204, 200, 197, 194,
    190, 187, 184, 181, 177, 174, 171, 168, 164, 161, 158, 155, 152, 148, 145, 142,
    139, 136, 133, 130, 126, 123, 120, 117, 114, 111, 108, 105, 102, 99, 96, 93,
    90, 87, 84, 81, 78, 75, 72, 69, 66, 63, 60, 57, 54, 51, 48, 45,
    42, 40, 37, 34, 31, 28, 25, 22, 20, 17, 14, 11, 8, 6, 3, 0,
};

// Rates 0 and 1 hold only zeros, so an envelope whose rate was prepared as 0 stands still.
const uint32_t envelope_steps[64] = {
    0x00000000, 0x00000000, 0x10101010, 0x10101010, 0x10101010, 0x10101010, 0x11101110, 0x11101110,
    0x10101010, 0x10111010, 0x11101110, 0x11111110, 0x10101010, 0x10111010, 0x11101110, 0x11111110,
    0x10101010, 0x10111010, 0x11101110, 0x11111110, 0x10101010, 0x10111010, 0x11101110, 0x11111110,
    0x10101010, 0x10111010, 0x11101110, 0x11111110, 0x10101010, 0x10111010, 0x11101110, 0x11111110,
    0x10101010, 0x10111010, 0x11101110, 0x11111110, 0x10101010, 0x10111010, 0x11101110, 0x11111110,
    0x10101010, 0x10111010, 0x11101110, 0x11111110, 0x10101010, 0x10111010, 0x11101110, 0x11111110,
    0x11111111, 0x21112111, 0x21212121, 0x22212221, 0x22222222, 0x42224222, 0x42424242, 0x44424442,
    0x44444444, 0x84448444, 0x84848484, 0x88848884, 0x88888888, 0x88888888, 0x88888888, 0x88888888,
};

const uint8_t detune_steps[128] = {
    0, 0, 1, 2,  0, 0, 1, 2,  0, 0, 1, 2,  0, 0, 1, 2,
    0, 1, 2, 2,  0, 1, 2, 3,  0, 1, 2, 3,  0, 1, 2, 3,
    0, 1, 2, 4,  0, 1, 3, 4,  0, 1, 3, 4,  0, 1, 3, 5,
    0, 2, 4, 5,  0, 2, 4, 6,  0, 2, 4, 6,  0, 2, 5, 7,
    0, 2, 5, 8,  0, 3, 6, 8,  0, 3, 6, 9,  0, 3, 7, 10,
    0, 4, 8, 11,  0, 4, 8, 12,  0, 4, 9, 13,  0, 5, 10, 14,
    0, 5, 11, 16,  0, 6, 12, 17,  0, 6, 13, 19,  0, 7, 14, 20,
    0, 8, 16, 22,  0, 8, 16, 22,  0, 8, 16, 22,  0, 8, 16, 22,
};

// The low and high nibble each shift the same seven-bit value in phase_step. A shift of 7 leaves
// nothing of it, so 0x77 means no modulation.
const uint8_t pm_shifts[64] = {
    0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77,
    0x77, 0x77, 0x77, 0x77, 0x72, 0x72, 0x72, 0x72,
    0x77, 0x77, 0x77, 0x72, 0x72, 0x72, 0x17, 0x17,
    0x77, 0x77, 0x72, 0x72, 0x17, 0x17, 0x12, 0x12,
    0x77, 0x77, 0x72, 0x17, 0x17, 0x17, 0x12, 0x07,
    0x77, 0x77, 0x17, 0x12, 0x07, 0x07, 0x02, 0x01,
    0x77, 0x77, 0x17, 0x12, 0x07, 0x07, 0x02, 0x01,
    0x77, 0x77, 0x17, 0x12, 0x07, 0x07, 0x02, 0x01,
};

// clock_lfo restarts its low byte at 2 after a step and steps again once that byte has reached the
// entry. Entry 6 thus sees 2, 3, 4, 5, 6: five samples per step when running steadily.
const uint8_t lfo_periods[8] = {109, 78, 72, 68, 63, 45, 9, 6};

// o[] indices: 0 none, 1 op1, 2 op2, 3 op3, 5 op1+op2, 6 op1+op3, 7 op2+op3.
const uint8_t algorithms[8][4] = {
    {1, 2, 3, 0}, {0, 5, 3, 0}, {0, 2, 6, 0}, {1, 0, 7, 0},
    {1, 0, 3, 2}, {1, 1, 1, 6}, {1, 0, 0, 6}, {0, 0, 0, 7},
};

}  // namespace mox_fm_table

using namespace mox_fm_table;

namespace {

constexpr int32_t BUSY_CLOCKS = 192;      // busy time after a data write
constexpr int CLOCKS_PER_SAMPLE = 144;
// active_channels is worked out only in prepare, so without this regular pass a channel that has
// faded out since the last register write would go on being computed.
constexpr uint32_t PREPARE_INTERVAL = 4096;
// For an envelope that is not inverted the cut loses nothing: 0x380 adds 4 x 896 = 3584 to the
// logarithmic level, a right shift of at least 14, and the value shifted has only 13 bits.
constexpr uint16_t QUIET = 0x380;         // attenuation above which an operator is silent

enum : uint8_t { ATTACK = 0, DECAY = 1, SUSTAIN = 2, RELEASE = 3 };

// The callbacks are optional: a model without an owner still runs.
void set_timer(mox_fm *fm, int timer, int32_t clocks) {
    if (fm->set_timer) fm->set_timer(fm->user, timer, clocks);
}

void update_irq(mox_fm *fm, bool asserted) {
    if (fm->update_irq) fm->update_irq(fm->user, asserted);
}

void set_busy_end(mox_fm *fm, uint32_t clocks) {
    if (fm->set_busy_end) fm->set_busy_end(fm->user, clocks);
}

// Ten bits, the high eight in 0x24 and the low two in 0x25. The period is 1024 minus this value in
// samples, so 1023 gives one sample and 0 gives 1024.
uint32_t timer_a_value(const mox_fm *fm) {
    return fm->regs[0x24] * 4u + (fm->regs[0x25] & 3u);
}

uint32_t timer_b_value(const mox_fm *fm) { return fm->regs[0x26]; }

// Raises the interrupt output, when it is not up already.
void raise_irq(mox_fm *fm) {
    uint8_t was = fm->irq_state;
    fm->irq_state = 1;
    if (!was) update_irq(fm, true);
}

// Clears flags first, then starts or stops the timers. Bits 4 and 5 clear the flags of timers A
// and B, bits 0 and 1 run the timers. Bits 2, 3, 6 and 7 are only stored here;
// mox_fm_timer_expired and prepare look at them later.
void write_mode(mox_fm *fm, uint8_t value) {
    fm->regs[0x27] = value;
    uint8_t reset_bits = ((value >> 4) & 1) | (((value >> 5) & 1) << 1);
    fm->status &= static_cast<uint8_t>(~(reset_bits | 0x80));
    uint8_t irq = (fm->status & 3) ? 1 : 0;
    // The owner hears about the interrupt line only when it changes, so irq_state must be updated
    // together with each call.
    if (irq != fm->irq_state) {
        fm->irq_state = irq;
        update_irq(fm, irq != 0);
    }

    if (value & 2) {
        // A running timer is left alone, so rewriting the mode, for instance to clear a flag, does
        // not restart its period.
        if (!fm->timer_running[1]) {
            // Timer B counts in units of 16 samples that run on from clock_count, so the first
            // period is shortened by the part already gone. With value 250 and clock_count 5 it is
            // 6 x 16 - 5 = 91 samples. The smallest result is 16 - 15 = 1, so the duration stays
            // positive and cannot be taken for a stop.
            int32_t samples = static_cast<int32_t>((256 - timer_b_value(fm)) * 16) - (fm->clock_count & 15);
            set_timer(fm, 1, samples * CLOCKS_PER_SAMPLE);
            fm->timer_running[1] = 1;
        }
    } else {
        set_timer(fm, 1, -1);
        fm->timer_running[1] = 0;
    }

    if (value & 1) {
        if (!fm->timer_running[0]) {
            set_timer(fm, 0, static_cast<int32_t>(1024 - timer_a_value(fm)) * CLOCKS_PER_SAMPLE);
            fm->timer_running[0] = 1;
        }
    } else {
        set_timer(fm, 0, -1);
        fm->timer_running[0] = 0;
    }
}

void write_register(mox_fm *fm, uint16_t address, uint8_t value) {
    // prepare goes through all six channels whichever bits are set, so what matters is that this
    // is not zero.
    fm->modified_channels = 0x3F;

    // Compared with the bank bit included: 0x127 is stored as a plain register and does not touch
    // the timers.
    if (address == 0x027) {
        write_mode(fm, value);
        return;
    }

    if ((address & 0xF0) == 0xA0) {
        // Frequencies: a high byte waits in its latch (one latch of each kind
        // for both banks) until the low byte is written.
        if ((address & 3) == 3) return;
        // Bit 3 of the address picks between the channel frequencies (0xA0-0xA6) and the separate
        // operator frequencies (0xA8-0xAE).
        uint8_t &latch = fm->regs[(address & 8) ? 0x0B9 : 0x0B8];
        if (address & 4) {
            latch = value & 0x3F;
        } else {
            fm->regs[address] = value;
            // Both halves change together, so prepare cannot see a new high byte with an old low
            // byte. Writing 0x22 to 0xA4 and then 0x69 to 0xA0 gives 0x2269: block 4, F-number
            // 617.
            fm->regs[address | 4] = latch;
        }
        return;
    }

    if ((address & 0xF8) == 0xB8) return;  // no registers; 0x0B8/0x0B9 hold the latches

    fm->regs[address] = value;
    if (address == 0x028) {
        // Bits 0-1 choose the channel within a bank, bit 2 the bank, bits 4-7 the operators. 0xF5
        // keys all four operators of channels[4]. The value 3 names no channel and is dropped.
        uint32_t k = value & 3;
        if (k == 3) return;
        mox_fm_channel &ch = fm->channels[k + 3 * ((value >> 2) & 1)];
        for (int op = 0; op < 4; op++) {
            uint8_t &bits = ch.operators[op].key_bits;
            // Only bit 0 changes, so a pending CSM key survives. The key acts at the next prepare,
            // which compares it with key_state; an off and an on written between two samples
            // therefore leave the note running.
            bits = static_cast<uint8_t>((bits & ~1) | ((value >> (4 + op)) & 1));
        }
    }
}

// --- Channel preparation -------------------------------------------------

uint32_t phase_step(const mox_fm_operator &op, uint32_t pms, int32_t pm) {
    // Doubled so that the LFO can move the F-number by half units; the final shift by 2 below
    // takes the extra bit out again.
    uint32_t fnum = (op.frequency & 0x7FF) * 2;
    if (pms != 0) {
        uint32_t b = (op.frequency >> 4) & 0x7F;
        int32_t magnitude = pm < 0 ? -pm : pm;
        uint32_t s = pm_shifts[pms * 8 + magnitude];
        // The top seven bits of the F-number set the depth. For F-number 1024, pms 7 and pm 7, b
        // is 64 and the shifts are 1 and 0: 32 + 64 = 96, then x 4 / 4 = 96, which takes fnum from
        // 2048 to 2144.
        int32_t adjust = static_cast<int32_t>((b >> (s & 15)) + (b >> (s >> 4)));
        if (pms > 5) adjust <<= pms - 5;
        adjust >>= 2;
        if (pm < 0) adjust = -adjust;
        fnum = (fnum + static_cast<uint32_t>(adjust)) & 0xFFF;
    }
    uint32_t block = (op.frequency >> 11) & 7;
    // The mask keeps 17 bits, so a negative detune larger than the step wraps round to a very high
    // one. Block 4 with F-number 617 gives 1234 x 16 / 4 = 4936; with multiple 2 that is the
    // result, with multiple 1 it is 2468.
    uint32_t step = (((fnum << block) >> 2) + static_cast<uint32_t>(op.detune)) & 0x1FFFF;
    return step * op.multiple >> 1;
}

// Starts from the current attenuation, so a note struck again during its release rises from where
// it was. The prepared attack rate must already be in place.
void start_attack(mox_fm *fm, mox_fm_operator &op) {
    if (op.envelope_state == ATTACK) return;
    op.envelope_state = ATTACK;
    uint8_t ssg = fm->regs[0x90 + op.reg_offset];
    op.ssg_invert = ((ssg >> 3) & (ssg >> 2)) & 1;
    op.phase = 0;
    // clock_envelope does not move an attack at rates 62 and 63, so the jump to full level has to
    // happen here.
    if (op.rates[ATTACK] >= 62) op.attenuation = 0;
}

void start_release(mox_fm_operator &op) {
    if (op.envelope_state == RELEASE) return;
    op.envelope_state = RELEASE;
    // An inverted envelope is turned into the plain one that sounds the same, by the formula
    // operator_output uses, so the release starts without a jump: 0x180 inverted becomes 0x80.
    if (op.ssg_invert) {
        op.attenuation = (0x200 - op.attenuation) & 0x3FF;
        op.ssg_invert = 0;
    }
}

// The cap keeps the result inside the 64 rows of envelope_steps; a raw 62 plus a scale of 31 would
// run past them.
uint8_t effective_rate(uint32_t raw, uint32_t scale) {
    return static_cast<uint8_t>(std::min<uint32_t>(raw + scale, 63));
}

// Turns registers into the derived operator fields, applies key changes and finds the channels
// worth computing. Within an operator the order counts: frequency, then key code, which detune and
// rates need, then rates, which start_attack needs.
void prepare(mox_fm *fm) {
    const uint8_t *R = fm->regs;
    bool lfo_on = R[0x22] & 8;
    fm->active_channels = 0;
    for (int c = 0; c < 6; c++) {
        mox_fm_channel &ch = fm->channels[c];
        uint32_t q = ch.reg_offset;
        uint32_t f = ((R[0xA4 + q] & 0x3Fu) << 8) | R[0xA0 + q];
        // Only channel 3 has separate frequencies, while either of the top two mode bits is set.
        // Operator 4 keeps the channel's own frequency.
        bool separate = q == 0x002 && (R[0x27] & 0xC0);
        uint32_t pms = R[0xB4 + q] & 7;
        bool sounding = false;
        for (int o = 0; o < 4; o++) {
            mox_fm_operator &op = ch.operators[o];
            uint32_t r = op.reg_offset;
            op.frequency = f;
            if (separate) {
                if (o == 0) op.frequency = ((R[0xAD] & 0x3Fu) << 8) | R[0xA9];
                if (o == 1) op.frequency = ((R[0xAE] & 0x3Fu) << 8) | R[0xAA];
                if (o == 2) op.frequency = ((R[0xAC] & 0x3Fu) << 8) | R[0xA8];
            }
            // Three block bits, the top F-number bit and one bit looked up from the top four
            // F-number bits: 1 for 7 and for 9-15. For 0x2269 that is 8 x 2 + 0 = 16. The largest
            // result is 31, within detune_steps.
            uint32_t keycode = ((op.frequency >> 10) << 1) | ((0xFE80u >> ((op.frequency >> 7) & 15)) & 1);

            uint8_t dt_mul = R[0x30 + r];
            int32_t detune = detune_steps[keycode * 4 + ((dt_mul >> 4) & 3)];
            op.detune = (dt_mul & 0x40) ? -detune : detune;
            op.multiple = (dt_mul & 15) * 2u;
            if (op.multiple == 0) op.multiple = 1;
            // The value 1 marks a step that changes with the LFO, and mox_fm_generate then calls
            // phase_step for each sample.
            op.phase_step = (lfo_on && pms != 0) ? 1 : phase_step(op, pms, 0);

            op.total_level = (R[0x40 + r] & 0x7Fu) * 8;
            uint32_t sl = R[0x80 + r] >> 4;
            op.sustain_level = (sl == 15 ? 31 : sl) * 32;

            uint32_t scale = keycode >> (3 - (R[0x50 + r] >> 6));
            uint32_t ar = R[0x50 + r] & 31, dr = R[0x60 + r] & 31, sr = R[0x70 + r] & 31;
            // A register rate of 0 stays 0 whatever the key scaling, which freezes that phase.
            // Release has no such case: its lowest rate is 2, so a released note does fade.
            op.rates[ATTACK] = ar ? effective_rate(2 * ar, scale) : 0;
            op.rates[DECAY] = dr ? effective_rate(2 * dr, scale) : 0;
            op.rates[SUSTAIN] = sr ? effective_rate(2 * sr, scale) : 0;
            op.rates[RELEASE] = effective_rate((R[0x80 + r] & 15u) * 4 + 2, scale);

            uint8_t on = op.key_bits != 0;
            // Only a change of key state acts, so preparations caused by other register writes do
            // not strike a held note again.
            if (on != op.key_state) {
                op.key_state = on;
                if (on)
                    start_attack(fm, op);
                else
                    start_release(op);
            }
            op.key_bits &= static_cast<uint8_t>(~4);  // a CSM key-on lasts one preparation

            // One operator that is not both released and quiet keeps the whole channel active,
            // since it may be heard itself or modulate another.
            if (!(op.envelope_state == RELEASE && op.attenuation >= QUIET)) sounding = true;
        }
        if (sounding) fm->active_channels |= 1u << c;
    }
}

// --- Per-sample clocking ---------------------------------------------------

// Advances the LFO and returns this sample's phase modulation, -7 ... +7.
int32_t clock_lfo(mox_fm *fm) {
    uint8_t lfo = fm->regs[0x22];
    if (!(lfo & 8)) {
        // Switching the LFO off rewinds it. lfo_am then rests at 63, where a restarted LFO also
        // begins, so operators with amplitude modulation stay at the deep end.
        fm->lfo_counter = 0;
        fm->lfo_am = 0x3F;
        return 0;
    }
    uint32_t sub = fm->lfo_counter & 0xFF;
    fm->lfo_counter += 1;
    // Carries into the upper bits and leaves 2 in the low byte: with sub at 109 the counter gains
    // 1 + 148, and 109 + 149 = 258 = 0x102.
    if (sub >= lfo_periods[lfo & 7]) fm->lfo_counter += 0x101 - sub;

    uint32_t c = fm->lfo_counter;
    uint32_t am = (c >> 8) & 0x3F;
    // A full cycle is 128 steps. lfo_am falls from 63 to 0 and climbs back, while pm moves every
    // fourth step through 0 to 7, 7 to 0, 0 to -7 and back. At step 20 lfo_am is 43 and pm is 5.
    if (!(c & (1u << 14))) am ^= 0x3F;
    fm->lfo_am = static_cast<uint8_t>(am);
    int32_t pm = static_cast<int32_t>((c >> 10) & 7);
    if (c & (1u << 13)) pm ^= 7;
    if (c & (1u << 14)) pm = -pm;
    return pm;
}

void clock_ssg(mox_fm *fm, mox_fm_operator &op) {
    uint8_t ssg = fm->regs[0x90 + op.reg_offset];
    if (!(ssg & 8)) {
        // Stored only when it changes: the envelope step reads the fields
        // around it at once right after, which a fresh store would hold up.
        if (op.ssg_invert) op.ssg_invert = 0;
        return;
    }
    // The SSG shapes act only once the envelope has passed its halfway point, 0x200.
    if (!(op.attenuation & 0x200)) return;
    uint32_t mode = ssg & 7;
    if (mode & 1) {
        // Hold modes: settle on the end level once past the attack.
        op.ssg_invert = ((mode >> 2) ^ (mode >> 1)) & 1;
        // Modes 1 and 7 end silent at 0x3FF. Modes 3 and 5 end inverted at 0x200, which
        // operator_output turns into 0, the loudest level.
        if (op.envelope_state != ATTACK) op.attenuation = op.ssg_invert ? 0x200 : 0x3FF;
    } else {
        // Repeating modes: start over, alternating the inversion in modes 2 and 6.
        op.ssg_invert ^= (mode >> 1) & 1;
        if (op.envelope_state == DECAY || op.envelope_state == SUSTAIN) {
            op.envelope_state = ATTACK;
            if (op.rates[ATTACK] >= 62) op.attenuation = 0;
        }
        if (!(mode & 2)) op.phase = 0;
    }
    // A release in an SSG mode is cut to silence at the halfway point, whatever the branches above
    // have set.
    if (op.envelope_state == RELEASE) op.attenuation = 0x3FF;
}

void clock_envelope(mox_fm *fm, mox_fm_operator &op, uint32_t n) {
    // Both tests run before the rate is chosen, so with a sustain level of 0 a finished attack
    // passes through decay into sustain in one call.
    if (op.envelope_state == ATTACK && op.attenuation == 0) op.envelope_state = DECAY;
    if (op.envelope_state == DECAY && op.attenuation >= op.sustain_level) op.envelope_state = SUSTAIN;

    uint32_t rate = op.rates[op.envelope_state];
    uint32_t shift = rate >> 2;
    uint32_t x = n << shift;
    // Slow rates act only on some counts. Rate 20 has shift 5, so it moves when n is a multiple of
    // 64, and i is (n / 64) & 7. From rate 44 on the low 11 bits are zero for any n, so each call
    // moves the envelope and i is n & 7.
    if (x & 0x7FF) return;
    uint32_t i = (x >> std::max<uint32_t>(shift, 11)) & 7;
    int32_t inc = static_cast<int32_t>((envelope_steps[rate] >> (4 * i)) & 15);

    if (op.envelope_state == ATTACK) {
        if (rate < 62) {
            // attenuation - ceil((attenuation + 1) x inc / 16)
            int32_t a = op.attenuation;
            // ~a is -(a + 1) and the shift rounds down, so the curve slows as it nears 0 but still
            // gets there. With inc 1, 1023 goes to 959 and 1 goes to 0.
            a += (~a * inc) >> 4;
            op.attenuation = static_cast<uint16_t>(a);
        }
        return;
    }
    uint32_t a = op.attenuation;
    // With SSG-EG on, decay runs four times as fast and stops at 0x200, where clock_ssg takes
    // over.
    if (!(fm->regs[0x90 + op.reg_offset] & 8))
        a += inc;
    else if (a < 0x200)
        a += 4 * inc;
    op.attenuation = static_cast<uint16_t>(std::min<uint32_t>(a, 0x3FF));
}

// --- Output ------------------------------------------------------------------

int32_t operator_output(const mox_fm *fm, const mox_fm_operator &op, int32_t p, uint32_t am) {
    if (op.attenuation > QUIET) return 0;
    uint32_t w = static_cast<uint32_t>(p) & 0x3FF;
    uint32_t k = (w & 0x100) ? (~w & 0xFF) : (w & 0xFF);
    uint32_t sine = quarter_sine[k];

    uint32_t e = op.ssg_invert ? ((0x200 - op.attenuation) & 0x3FF) : op.attenuation;
    if (fm->regs[0x60 + op.reg_offset] & 0x80) e += am;
    e += op.total_level;
    e = std::min<uint32_t>(e, 0x3FF);

    // An envelope unit is 1/64 of a halving and a sine unit 1/256, hence the factor 4. At the
    // wave's peak with e = 0 the result is 2042 x 4 = 8168; with e = 64, t is 256 and the result
    // halves to 4084.
    uint32_t t = sine + 4 * e;
    int32_t v = static_cast<int32_t>(((volume_mantissa[t & 0xFF] | 0x400u) << 2) >> (t >> 8));
    return (w & 0x200) ? -v : v;
}

// Applied after each addition, so the order of the sum shows: 255 + 255 is cut to 256, and adding
// -256 then gives 0, not 254.
int32_t limit(int32_t r) { return std::clamp(r, -257, 256); }

}  // namespace

void mox_fm_init(mox_fm *fm) {
    // The callbacks are kept across the wipe because mox_fm_reset, called at the end, already uses
    // set_timer.
    void *user = fm->user;
    auto st = fm->set_timer;
    auto ui = fm->update_irq;
    auto sb = fm->set_busy_end;
    auto ib = fm->is_busy;
    *fm = mox_fm{};
    fm->user = user;
    fm->set_timer = st;
    fm->update_irq = ui;
    fm->set_busy_end = sb;
    fm->is_busy = ib;

    static const uint16_t channel_offsets[6] = {0x000, 0x001, 0x002, 0x100, 0x101, 0x102};
    // Operators 2 and 3 sit in swapped order in the register map. Operator 2 of channels[4] has
    // offset 0x101 + 8 = 0x109, so its total level is at 0x149.
    static const uint16_t operator_offsets[4] = {0, 8, 4, 12};
    for (int c = 0; c < 6; c++) {
        fm->channels[c].reg_offset = channel_offsets[c];
        for (int o = 0; o < 4; o++)
            fm->channels[c].operators[o].reg_offset = channel_offsets[c] + operator_offsets[o];
    }
    fm->active_channels = 0x3F;
    fm->modified_channels = 0x3F;
    mox_fm_reset(fm);
}

// The latched address, the DAC value and its enable, and the envelope and sample counters keep
// their values.
void mox_fm_reset(mox_fm *fm) {
    uint8_t was = fm->irq_state;
    fm->status = 0;
    fm->irq_state = 0;
    if (was) update_irq(fm, false);

    std::fill(std::begin(fm->regs), std::end(fm->regs), 0);
    // Both output bits are set, so a channel is heard left and right until a program writes its
    // own setting.
    for (uint16_t a : {0x0B4, 0x0B5, 0x0B6, 0x1B4, 0x1B5, 0x1B6}) fm->regs[a] = 0xC0;
    fm->modified_channels = 0x3F;

    set_timer(fm, 1, -1);
    fm->timer_running[1] = 0;
    set_timer(fm, 0, -1);
    fm->timer_running[0] = 0;

    for (mox_fm_channel &ch : fm->channels) {
        ch.feedback[0] = ch.feedback[1] = 0;
        ch.feedback_in = 0;
        for (mox_fm_operator &op : ch.operators) {
            op.phase = 0;
            op.attenuation = 0x3FF;
            op.envelope_state = RELEASE;
            op.ssg_invert = 0;
            op.key_state = 0;
            op.key_bits = 0;
        }
    }
}

uint8_t mox_fm_read(const mox_fm *fm, int port) {
    if (port & 3) return 0;
    uint8_t value = fm->status & 0x7F;
    if (fm->is_busy && fm->is_busy(fm->user)) value |= 0x80;
    return value;
}

void mox_fm_write(mox_fm *fm, int port, uint8_t value) {
    switch (port & 3) {
    case 0:
        fm->address = value;
        break;
    case 2:
        fm->address = value | 0x100;
        break;
    case 1:
        // A data write through the port of the other bank is dropped and does not make the chip
        // busy.
        if (fm->address & 0x100) return;
        // The DAC registers skip write_register, so a stream of samples does not cause a
        // preparation each time. The data byte is offset binary and fills bits 1-8: 0x80 gives 0,
        // 0x00 gives 0x100, which is read as -256. Bit 0 comes from 0x2C.
        if (fm->address == 0x2A)
            fm->dac_data = static_cast<uint16_t>((fm->dac_data & 1) | ((value ^ 0x80) << 1));
        else if (fm->address == 0x2B)
            fm->dac_enable = value >> 7;
        else if (fm->address == 0x2C)
            fm->dac_data = static_cast<uint16_t>((fm->dac_data & ~1) | ((value >> 3) & 1));
        else
            write_register(fm, fm->address, value);
        set_busy_end(fm, BUSY_CLOCKS);
        break;
    case 3:
        if (!(fm->address & 0x100)) return;
        write_register(fm, fm->address, value);
        set_busy_end(fm, BUSY_CLOCKS);
        break;
    }
}

void mox_fm_timer_expired(mox_fm *fm, int timer) {
    uint8_t mode = fm->regs[0x27];
    if (timer == 0) {
        // The enable bit decides only whether the flag and interrupt are raised; CSM keying and
        // re-arming happen without it.
        if (mode & 4) {
            fm->status = (fm->status & 0x7F) | 1;
            raise_irq(fm);
        }
        if ((mode >> 6) == 2) {
            // CSM: the timer keys on all four operators of channel 3.
            for (mox_fm_operator &op : fm->channels[2].operators) op.key_bits |= 4;
            fm->modified_channels |= 4;
        }
        fm->timer_running[0] = 0;
        // The registers are read again here, so a timer value written while the timer runs counts
        // from the next period.
        set_timer(fm, 0, static_cast<int32_t>(1024 - timer_a_value(fm)) * CLOCKS_PER_SAMPLE);
        fm->timer_running[0] = 1;
    } else if (timer == 1) {
        if (mode & 8) {
            fm->status = (fm->status & 0x7F) | 2;
            raise_irq(fm);
        }
        fm->timer_running[1] = 0;
        // No correction by clock_count here, as write_mode already made it in the first period.
        set_timer(fm, 1, static_cast<int32_t>((256 - timer_b_value(fm)) * 16) * CLOCKS_PER_SAMPLE);
        fm->timer_running[1] = 1;
    }
}

void mox_fm_generate(mox_fm *fm, int32_t out[2]) {
    fm->clock_count++;

    if (fm->modified_channels != 0 || fm->prepare_count >= PREPARE_INTERVAL) {
        prepare(fm);
        fm->modified_channels = 0;
        fm->prepare_count = 0;
    } else {
        fm->prepare_count++;
    }

    // The envelope counter skips low bits 3: envelopes step every third sample.
    fm->envelope_counter++;
    // The low two bits run 1, 2, then 3 is pushed on to 0 of the next group, so n grows by one
    // every three samples.
    if ((fm->envelope_counter & 3) == 3) fm->envelope_counter++;
    bool envelope_step = (fm->envelope_counter & 3) == 0;
    uint32_t n = fm->envelope_counter >> 2;

    int32_t pm = clock_lfo(fm);

    // This runs for silent channels too, so their envelopes and phases stay in step with the rest.
    for (mox_fm_channel &ch : fm->channels) {
        ch.feedback[0] = ch.feedback[1];
        ch.feedback[1] = ch.feedback_in;
        uint32_t pms = fm->regs[0xB4 + ch.reg_offset] & 7;
        for (mox_fm_operator &op : ch.operators) {
            // clock_ssg comes first because it may restart the attack or set the level that the
            // envelope step then works on.
            clock_ssg(fm, op);
            if (envelope_step) clock_envelope(fm, op, n);
            // A step that really is 1 also lands in phase_step and comes out as 1 again, because
            // pms or pm is 0 in that case.
            op.phase += op.phase_step == 1 ? phase_step(op, pms, pm) : op.phase_step;
        }
    }

    const uint8_t *R = fm->regs;
    int32_t left = 0, right = 0;
    uint32_t mask = 0x3F;
    if (fm->dac_enable) {
        // The DAC takes channel 6's place and its output bits.
        int32_t v = (fm->dac_data & 0x100) ? static_cast<int32_t>(fm->dac_data & 0x1FF) - 512 : fm->dac_data & 0x1FF;
        left = (R[0x1B6] & 0x80) ? v : 0;
        right = (R[0x1B6] & 0x40) ? v : 0;
        // Channel 6 is left out of the mix, but its envelopes and phases have already advanced
        // above, so it carries on in step when the DAC is switched off.
        mask = 0x1F;
    }

    uint32_t channels = mask & fm->active_channels;
    for (int c = 0; c < 6; c++) {
        if (!(channels & (1u << c))) continue;
        mox_fm_channel &ch = fm->channels[c];
        uint32_t q = ch.reg_offset;
        uint8_t output = R[0xB4 + q];
        // The shift is 7, 3, 1 or 0 for sensitivity 0-3, so the deepest lfo_am, 63, adds 0, 15, 63
        // or 126 to the attenuation.
        uint32_t am = (fm->lfo_am * 2u) >> ((1u << (3 - ((output >> 4) & 3))) - 1);

        uint32_t fb = (R[0xB0 + q] >> 3) & 7;
        // Averaging two samples steadies the feedback. At setting 7 two peaks give 16336 >> 3 =
        // 2042 positions, almost two periods; at setting 1 they give 31.
        int32_t m1 = fb ? (ch.feedback[0] + ch.feedback[1]) >> (10 - fb) : 0;
        mox_fm_operator *op = ch.operators;
        int32_t op1 = operator_output(fm, op[0], static_cast<int32_t>(op[0].phase >> 10) + m1, am);
        ch.feedback_in = static_cast<int16_t>(op1);
        // Operator 1 had to run first because its output feeds the next samples. The other three
        // leave nothing behind, so they can be skipped when neither side is on.
        if (!(output & 0xC0)) continue;

        // Algorithm 4, {1, 0, 3, 2}, reads: operator 2 is modulated by 1, operator 3 by nothing,
        // operator 4 by 3, and mask 2 adds operator 2 to operator 4 in the output. Slots of o[]
        // must be filled before an entry refers to them, hence the fixed order below.
        const uint8_t *a = algorithms[R[0xB0 + q] & 7];
        int16_t o[8] = {0, static_cast<int16_t>(op1), 0, 0, 0, 0, 0, 0};
        int32_t op2 = operator_output(fm, op[1], static_cast<int32_t>(op[1].phase >> 10) + (o[a[0]] >> 1), am);
        o[2] = static_cast<int16_t>(op2);
        o[5] = static_cast<int16_t>(op1 + op2);
        int32_t op3 = operator_output(fm, op[2], static_cast<int32_t>(op[2].phase >> 10) + (o[a[1]] >> 1), am);
        o[3] = static_cast<int16_t>(op3);
        o[6] = static_cast<int16_t>(op1 + op3);
        o[7] = static_cast<int16_t>(op2 + op3);
        int32_t op4 = operator_output(fm, op[3], static_cast<int32_t>(op[3].phase >> 10) + (o[a[2]] >> 1), am);

        // Each operator is cut to nine bits before the sum: 8168 becomes 255 and -8168 becomes
        // -256, as the shift rounds down.
        int32_t r = op4 >> 5;
        if (a[3] & 1) r = limit(r + (op1 >> 5));
        if (a[3] & 2) r = limit(r + (op2 >> 5));
        if (a[3] & 4) r = limit(r + (op3 >> 5));
        if (output & 0x80) left += r;
        if (output & 0x40) right += r;
    }

    // Six channels at +256 give 1536 x 128 / 6 = 32768, one more than a signed 16-bit sample
    // holds, so a caller that narrows the result has to clip it.
    out[0] = left * 128 / 6;
    out[1] = right * 128 / 6;
}
