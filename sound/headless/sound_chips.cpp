// The headless sound board's chips joined to the board and to board time.
//
// Nothing here runs with the board clock. A chip generates the samples due up
// to the current sound time only just before a write to it, when one of its
// FM timers expires and at the end of a frame; the samples wait in the
// chip's buffer until a frame takes them.
#include "sound/headless/sound_chips.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "board/board.h"

sound_chips_state sound = [] {
    sound_chips_state s{};
    s.time_override = SOUND_NEVER;
    return s;
}();

namespace {

// A run that takes sound frames takes one at every sprite-list step, while
// the board frame counter still shows that step's frame. Once the counter has
// moved past the frame after the last frame taken (or past frame 0 when none
// was taken), no frame will ever take samples again and they are dropped as
// they are made, instead of piling up for the whole run.
uint64_t frames_allowed_upto = 0;
// False when no frame is ever taken: then no sample is made at all.
bool frames_taken = true;

bool frames_are_taken() { return mox_board.frame <= frames_allowed_upto; }

// The sound time: a timer's due time while its expiry is handled, else the
// start of the running block of sound code.
uint64_t now() { return sound.time_override != SOUND_NEVER ? sound.time_override : mox_board.sound_now; }

int32_t *resize(int32_t *data, uint64_t values) {
    void *p = std::realloc(data, values * sizeof(int32_t));
    if (p == nullptr) {
        std::fprintf(stderr, "sound: cannot allocate %llu sample values\n", static_cast<unsigned long long>(values));
        std::exit(1);
    }
    return static_cast<int32_t *>(p);
}

void append(sample_buffer &b, const int32_t sample[2]) {
    if (b.count + 2 > b.capacity) {
        b.capacity = b.capacity == 0 ? 4096 : b.capacity * 2;
        b.data = resize(b.data, b.capacity);
    }
    b.data[b.count] = sample[0];
    b.data[b.count + 1] = sample[1];
    b.count += 2;
}

// Forgets the held samples as if a frame had taken them.
void drop(sample_buffer &b) {
    b.taken += b.count / 2;
    b.count = 0;
}

// Generates the samples due and not yet made, keeping them for the frames
// unless no frame will take them.
template <typename Generate>
void catch_up(uint64_t &made, sample_buffer &buffer, uint64_t due, Generate generate) {
    if (made >= due) return;
    const bool keep = frames_are_taken();
    if (!keep) drop(buffer);
    if (!frames_taken) {
        buffer.taken += due - made;
        made = due;
        return;
    }
    int32_t sample[2];
    while (made < due) {
        generate(sample);
        if (keep) append(buffer, sample);
        else buffer.taken += 1;
        made += 1;
    }
}

void fm_catch_up(sound_fm_chip &chip, uint64_t t) {
    catch_up(chip.samples_made, chip.buffer, fm_samples_due(t),
             [&chip](int32_t out[2]) { mox_fm_generate(&chip.state, out); });
}

void pcm_catch_up(uint64_t t) {
    catch_up(sound.pcm_samples_made, sound.pcm_buffer, pcm_samples_due(t),
             [](int32_t out[2]) { mox_pcm_generate(&sound.pcm, out); });
}

// Moves the samples due and not yet taken into frame array `index` and folds
// their bytes, least significant first, into the hash.
uint64_t take(sample_buffer &b, uint64_t due, uint64_t hash, int index) {
    const uint64_t wanted = due > b.taken ? 2 * (due - b.taken) : 0;
    const uint64_t k = b.count < wanted ? b.count : wanted;
    if (sound.frame_capacities[index] < k) {
        sound.frame_capacities[index] = k;
        sound.frame_samples[index] = resize(sound.frame_samples[index], k);
    }
    int32_t *frame = sound.frame_samples[index];
    for (uint64_t i = 0; i < k; i++) frame[i] = b.data[i];
    sound.frame_counts[index] = k;
    for (uint64_t i = k; i < b.count; i++) b.data[i - k] = b.data[i];
    b.count -= k;
    b.taken += k / 2;
    for (uint64_t i = 0; i < k; i++) {
        const uint32_t v = static_cast<uint32_t>(frame[i]);
        for (int byte = 0; byte < 32; byte += 8) hash = (hash ^ ((v >> byte) & 0xFF)) * FNV_PRIME;
    }
    return hash;
}

sound_fm_chip &chip_of(void *user) { return *static_cast<sound_fm_chip *>(user); }

void fm_set_timer(void *user, int timer, int32_t clocks) {
    chip_of(user).timer_due[timer & 1] = clocks < 0 ? SOUND_NEVER : now() + 2 * uint64_t(clocks);
}

void fm_set_busy_end(void *user, uint32_t clocks) { chip_of(user).busy_end = now() + 2 * uint64_t(clocks); }

bool fm_is_busy(void *user) { return chip_of(user).busy_end > now(); }

void fm_update_irq(void *user, bool asserted) {
    if (chip_of(user).index != 0) return;
    if (asserted) mox_sound_signal_irq(0);
    else mox_sound_clear_irq(0);
}

// ---- the five sound hooks of the board

uint8_t fm_read(int chip, int port) { return mox_fm_read(&sound.fm[chip & 1].state, port); }

void fm_write(int chip, int port, uint8_t value) {
    sound_fm_chip &c = sound.fm[chip & 1];
    fm_catch_up(c, now());
    mox_fm_write(&c.state, port, value);
}

void pcm_write(int reg, uint8_t value) {
    pcm_catch_up(now());
    mox_pcm_write(&sound.pcm, reg, value);
}

uint8_t pcm_memory_read(uint16_t offset) { return mox_pcm_memory_read(&sound.pcm, offset); }

void pcm_memory_write(uint16_t offset, uint8_t value) {
    pcm_catch_up(now());
    mox_pcm_memory_write(&sound.pcm, offset, value);
}

void clear(sample_buffer &b) {
    b.count = 0;
    b.taken = 0;
}

}  // namespace

void sound_chips_attach() {
    for (int i = 0; i < 2; i++) {
        sound_fm_chip &c = sound.fm[i];
        c.timer_due[0] = c.timer_due[1] = SOUND_NEVER;
        c.state = mox_fm{};
        c.state.user = &c;
        c.index = i;
        c.state.set_timer = fm_set_timer;
        c.state.update_irq = fm_update_irq;
        c.state.set_busy_end = fm_set_busy_end;
        c.state.is_busy = fm_is_busy;
        mox_fm_init(&c.state);
        // Start values, so that a second attachment in one process (the
        // tests) begins like the first.
        c.samples_made = 0;
        c.busy_end = 0;
        clear(c.buffer);
    }
    mox_pcm_reset(&sound.pcm, mox_board.pcm_ram);
    sound.pcm_samples_made = 0;
    clear(sound.pcm_buffer);
    sound.time_override = SOUND_NEVER;
    sound.frame_hash = 0;
    for (uint64_t &n : sound.frame_counts) n = 0;
    frames_allowed_upto = 0;
    frames_taken = true;

    mox_board.hooks.hook_fm_read = fm_read;
    mox_board.hooks.hook_fm_write = fm_write;
    mox_board.hooks.hook_pcm_write = pcm_write;
    mox_board.hooks.hook_pcm_memory_read = pcm_memory_read;
    mox_board.hooks.hook_pcm_memory_write = pcm_memory_write;
}

void sound_chips_take_frames(bool taken) { frames_taken = taken; }

void sound_chips_timers_due(uint64_t until) {
    for (;;) {
        const uint64_t m0 = std::min(sound.fm[0].timer_due[0], sound.fm[0].timer_due[1]);
        const uint64_t m1 = std::min(sound.fm[1].timer_due[0], sound.fm[1].timer_due[1]);
        sound_fm_chip &c = sound.fm[m1 < m0 ? 1 : 0];
        const uint64_t m = std::min(m0, m1);
        if (m == SOUND_NEVER || until < m) return;
        do {
            const int timer = c.timer_due[1] < c.timer_due[0] ? 1 : 0;
            const uint64_t d = c.timer_due[timer];
            c.timer_due[timer] = SOUND_NEVER;
            fm_catch_up(c, d);
            sound.time_override = d;
            mox_fm_timer_expired(&c.state, timer);
            sound.time_override = SOUND_NEVER;
        } while (std::min(c.timer_due[0], c.timer_due[1]) <= m);
    }
}

void sound_chips_end_frame(uint64_t t) {
    frames_allowed_upto = mox_board.frame + 1;
    fm_catch_up(sound.fm[0], t);
    fm_catch_up(sound.fm[1], t);
    pcm_catch_up(t);
    const uint64_t n = fm_samples_due(t);
    const uint64_t p = pcm_samples_due(t);
    uint64_t h = take(sound.fm[0].buffer, n, FNV_OFFSET_BASIS, 0);
    h = take(sound.fm[1].buffer, n, h, 1);
    h = take(sound.pcm_buffer, p, h, 2);
    sound.frame_hash = h;
}

uint64_t sound_chips_frame_hash() { return sound.frame_hash; }

uint64_t sound_board_state_hash() {
    uint64_t h = fnv1a(FNV_OFFSET_BASIS, mox_board.shared_ram, 0x1E00);
    h = fnv1a(h, mox_board.shared_ram + 0x1F00, 0x100);
    return fnv1a(h, mox_board.pcm_ram, sizeof mox_board.pcm_ram);
}

const int32_t *sound_chips_frame_samples(int index, uint64_t *pairs) {
    if (pairs) *pairs = sound.frame_counts[index] / 2;
    return sound.frame_samples[index];
}
