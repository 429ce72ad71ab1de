// RF5C68 PCM chip model.
#include "sound/headless/rf5c68.h"

#include <algorithm>

namespace {

// Keeps eight channel states that register writes change and mox_pcm_generate advances by one
// sample per call. Registers 0-6 act on the channel last selected through register 7, so a select
// must precede them, while register 8 switches all eight at once. Wave memory is shared between
// the bank window and the playing channels, so data can be replaced during playback.
constexpr uint8_t LOOP_MARKER = 0xFF;

// The mix keeps 10 bits of a 16-bit range: low 6 bits cleared, then limited.
int32_t output_level(int32_t sum) {
    // Clearing bits rounds downwards: 100 becomes 64 and -1 becomes -64.
    return std::clamp(sum & ~0x3F, -32768, 32767);
}

}  // namespace

void mox_pcm_reset(mox_pcm *pcm, uint8_t *memory) {
    *pcm = mox_pcm{};
    pcm->memory = memory;
}

void mox_pcm_write(mox_pcm *pcm, int reg, uint8_t value) {
    mox_pcm_channel &ch = pcm->channels[pcm->channel_select & 7];
    switch (reg) {
    case 0: ch.envelope = value; break;
    case 1: ch.pan = value; break;
    case 2: ch.step = static_cast<uint16_t>((ch.step & 0xFF00) | value); break;
    case 3: ch.step = static_cast<uint16_t>((ch.step & 0x00FF) | (value << 8)); break;
    case 4: ch.loop_start = static_cast<uint16_t>((ch.loop_start & 0xFF00) | value); break;
    case 5: ch.loop_start = static_cast<uint16_t>((ch.loop_start & 0x00FF) | (value << 8)); break;
    case 6:
        // A playing channel only learns where it will restart.
        ch.start = value;
        // The value is the address's high byte (8 bits up) above 11 fraction bits: 0x20 becomes
        // 0x2000 << 11.
        if (!ch.on) ch.address = static_cast<uint32_t>(value) << 19;
        break;
    case 7:
        // Bit 7 is taken from bank and channel selects alike, so both must carry it to keep the
        // sound on.
        pcm->enabled = value >> 7;
        if (value & 0x40)
            pcm->channel_select = value & 7;
        else
            pcm->bank = static_cast<uint16_t>((value & 15) << 12);
        break;
    case 8:
        // Active low: a 1 stops the channel and rewinds it to its start.
        for (int n = 0; n < 8; n++) {
            mox_pcm_channel &c = pcm->channels[n];
            if (value & (1 << n)) {
                c.on = 0;
                c.address = static_cast<uint32_t>(c.start) << 19;
            } else {
                // The position is left alone, so rewriting the register does not disturb channels
                // already playing.
                c.on = 1;
            }
        }
        break;
    default:
        break;
    }
}

uint8_t mox_pcm_memory_read(const mox_pcm *pcm, uint16_t offset) {
    return pcm->memory[(offset | pcm->bank) & 0xFFFF];
}

void mox_pcm_memory_write(mox_pcm *pcm, uint16_t offset, uint8_t value) {
    pcm->memory[(offset | pcm->bank) & 0xFFFF] = value;
}

void mox_pcm_generate(mox_pcm *pcm, int32_t out[2]) {
    out[0] = out[1] = 0;
    // While disabled, the channels also stand still.
    if (!pcm->enabled) return;

    int32_t left = 0, right = 0;
    for (mox_pcm_channel &ch : pcm->channels) {
        if (!ch.on) continue;
        // At most 15 * 255 = 3825; times 127 and shifted by 5 that is 15180, so eight channels fit
        // easily before limiting.
        int32_t lv = (ch.pan & 0x0F) * ch.envelope;
        int32_t rv = (ch.pan >> 4) * ch.envelope;

        uint8_t s = pcm->memory[(ch.address >> 11) & 0xFFFF];
        if (s == LOOP_MARKER) {
            // The loop start's byte plays in this same sample.
            ch.address = static_cast<uint32_t>(ch.loop_start) << 11;
            s = pcm->memory[ch.loop_start];
            // A marker at the loop start too leaves the channel silent and waiting there, tried
            // again on the next sample.
            if (s == LOOP_MARKER) continue;
        }
        ch.address += ch.step;

        int32_t m = s & 0x7F;
        // Bit 7 set means positive. Shifting before the sign is applied keeps both polarities
        // equally large.
        if (s & 0x80) {
            left += (lv * m) >> 5;
            right += (rv * m) >> 5;
        } else {
            left -= (lv * m) >> 5;
            right -= (rv * m) >> 5;
        }
    }
    out[0] = output_level(left);
    out[1] = output_level(right);
}
