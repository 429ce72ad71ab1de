// The device framework's error path and the RF5C68 PCM device.
#include "sound/player/sound_reference.h"

#include <algorithm>
#include <stdexcept>

namespace drav {

// Register and wave-memory writes first run the owner's stream callback, if one is set, so samples
// up to that moment are mixed from the old state before anything changes. sound_stream_update
// walks each switched-on channel through wave memory, sums the channels into two 32-bit mix
// buffers, then masks and clamps the sums into the stream's outputs. device_start has to run
// before memory is accessed, because it binds the memory and stream pointers.
void fatalerror(const char *format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    throw std::runtime_error(text);
}

// ---- RF5C68

rf5c68_device::rf5c68_device(const machine_config &config, const char *name, const char *tag,
                             device_t *owner, uint32_t clock, int output_bits_)
    : output_bits(output_bits_) {
    m_clock = clock;
}

rf5c68_device::rf5c68_device(const machine_config &config, const char *tag, device_t *owner,
                             uint32_t clock)
    : rf5c68_device(config, RF5C68, tag, owner, clock, 10) {}

rf5c164_device::rf5c164_device(const machine_config &config, const char *tag, device_t *owner,
                               uint32_t clock)
    : rf5c68_device(config, RF5C164, tag, owner, clock, 16) {}

void rf5c68_device::device_start() {
    m_memory = &space(0);
    m_stream_ptr = &stream();
    // One sample takes 384 clocks; the division drops the fraction, so 12500000 gives 32552.
    m_stream_ptr->sample_rate = clock() / 384;
}

void rf5c68_device::device_clock_changed() {
    // Before device_start there is no stream bound, and device_start works out the rate itself.
    if (m_stream_ptr) m_stream_ptr->sample_rate = clock() / 384;
}

space_config_vector rf5c68_device::memory_space_config() const {
    return space_config_vector{{0, &m_data_config}};
}

void rf5c68_device::update_stream() {
    if (m_stream_ptr && m_stream_ptr->update) m_stream_ptr->update();
}

void rf5c68_device::rf5c68_w(offs_t offset, uint8_t data) {
    update_stream();
    channel &ch = channels[channel_select & 7];
    switch (offset) {
    case 0: ch.envelope = data; break;
    case 1: ch.pan = data; break;
    case 2: ch.step = uint16_t((ch.step & 0xFF00) | data); break;
    case 3: ch.step = uint16_t((ch.step & 0x00FF) | (data << 8)); break;
    case 4: ch.loop_start = uint16_t((ch.loop_start & 0xFF00) | data); break;
    case 5: ch.loop_start = uint16_t((ch.loop_start & 0x00FF) | (data << 8)); break;
    case 6:
        ch.start = data;
        // The start is the high byte of a 16-bit address with 11 fraction bits below it, hence 8 +
        // 11 = 19. A playing channel keeps its position.
        if (!ch.on) ch.address = uint32_t(data) << 19;
        break;
    case 7:
        enabled = (data >> 7) & 1;
        // Bit 6 decides what the low bits mean: 0xC3 selects channel 3 and keeps the bank, 0x85
        // sets bank 0x5000 and keeps the channel.
        if (data & 0x40)
            channel_select = data & 7;
        else
            bank = uint16_t((data & 0x0F) << 12);
        break;
    case 8:
        // One active-low bit per channel; a channel switched off restarts at
        // its start address when it is switched on again.
        for (int n = 0; n < 8; n++) {
            channel &c = channels[n];
            c.on = ((data >> n) & 1) ? 0 : 1;
            if (!c.on) c.address = uint32_t(c.start) << 19;
        }
        break;
    default: break;
    }
}

uint8_t rf5c68_device::rf5c68_r(offs_t offset) {
    update_stream();
    const channel &ch = channels[(offset >> 1) & 7];
    // Even offsets give the low byte of the whole-byte position, odd ones the high byte; offset 5
    // is channel 2's high byte.
    int shift = (offset & 1) ? 19 : 11;
    return uint8_t(ch.address >> shift);
}

// The wave memory is 64 KB: addresses are kept within it.
uint8_t rf5c68_device::rf5c68_mem_r(offs_t offset) {
    return m_memory->read((bank | offset) & 0xFFFF);
}

void rf5c68_device::rf5c68_mem_w(offs_t offset, uint8_t data) {
    update_stream();
    m_memory->write((bank | offset) & 0xFFFF, data);
}

void rf5c68_device::sound_stream_update(sound_stream &stream) {
    // Channels do not advance while disabled, and the outputs keep what the owner put there.
    if (!enabled) return;
    size_t n = stream.samples > 0 ? size_t(stream.samples) : 0;
    if (mix_left.size() < n) {
        mix_left.resize(n);
        mix_right.resize(n);
    }
    std::fill_n(mix_left.begin(), n, 0);
    std::fill_n(mix_right.begin(), n, 0);

    for (channel &ch : channels) {
        if (!ch.on) continue;
        int32_t lv = (ch.pan & 0x0F) * ch.envelope;
        int32_t rv = (ch.pan >> 4) * ch.envelope;
        for (size_t i = 0; i < n; i++) {
            uint8_t s = m_memory->read((ch.address >> 11) & 0xFFFF);
            if (s == 0xFF) {
                // The marker takes no sample slot: the byte at the loop start is played in its
                // place.
                ch.address = uint32_t(ch.loop_start) << 11;
                s = m_memory->read(ch.loop_start);
                if (s == 0xFF) break;   // silent until the loop start changes
            }
            // A step of 0x0800 moves one byte. Bits above the 16-bit byte address are masked off
            // at the read, so play wraps from 0xFFFF to 0.
            ch.address += ch.step;
            int32_t m = s & 0x7F;
            if (s & 0x80) {
                mix_left[i] += (lv * m) >> 5;
                mix_right[i] += (rv * m) >> 5;
            } else {
                mix_left[i] -= (lv * m) >> 5;
                mix_right[i] -= (rv * m) >> 5;
            }
        }
    }

    // The outputs take every sample of the update, whatever size the owner
    // gave them.
    for (auto &out : stream.output)
        if (out.size() < n) out.resize(n, 0);
    // Ten bits give -64, which clears the low six bits and rounds down: -15 becomes -64. Clamping
    // comes after, so a limited peak is 32767, unmasked.
    int32_t mask = output_bits <= 16 ? -(1 << (16 - output_bits)) : -1;
    for (size_t i = 0; i < n; i++) {
        stream.output[0][i] = std::clamp(mix_left[i] & mask, -32768, 32767);
        stream.output[1][i] = std::clamp(mix_right[i] & mask, -32768, 32767);
    }
}

}  // namespace drav
