// The player's sound board: building the devices and wiring them to the
// board, running the Z80 in slices of board time that end at every FM timer,
// the lazy catch-up of the chips, and the frame's hash and mix.
#include "sound/player/moxsound.h"

#include <algorithm>
#include <cstring>

#include "board/board.h"
#include "sound/player/moxsound_state.h"

namespace drav {

std::unique_ptr<sound_cpu> g_z80;
std::unique_ptr<fm_chip> g_fm[2];
std::unique_ptr<pcm_chip> g_pcm;
samples g_fm_samples[2];
samples g_pcm_samples;
std::vector<int16_t> g_mix;
uint64_t g_frame_samples_hash = 0;
uint8_t g_vector = 0xFF;
bool g_z80_held = true;
uint64_t g_now_override = NEVER;
uint64_t g_time = 0;
uint64_t g_slice_start = 0;
int32_t g_slice_budget = 0;
bool g_running = false;
uint64_t g_z80_cycles = 0;
uint8_t g_executed[8192];
FILE *g_write_log = nullptr;
timing_model g_model;
machine_config g_config;

namespace {

constexpr uint32_t Z80_CLOCK = 8053975;     // half the board clock
constexpr uint32_t PCM_CLOCK = 12500000;

// A slice's budget is a signed 32-bit count: longer stretches of board time
// are run as several slices, which the resumable engine joins seamlessly.
constexpr uint64_t MAX_SLICE_CLOCKS = uint64_t(1) << 30;

uint64_t fm_due(uint64_t t) { return (t + FM_SAMPLE_CLOCKS - 1) / FM_SAMPLE_CLOCKS; }

uint64_t pcm_due(uint64_t t) {
    return (t * PCM_RATE_NUMERATOR + PCM_RATE_DENOMINATOR - 1) / PCM_RATE_DENOMINATOR;
}

uint64_t earliest_timer(const fm_chip &chip) { return std::min(chip.timer_due[0], chip.timer_due[1]); }

// Moves the first `due - taken` pairs (at most all held) out of the buffer
// into out.
void take(samples &buffer, uint64_t due, std::vector<int32_t> &out) {
    const uint64_t held = buffer.data.size() / 2;
    const uint64_t m = std::min(held, due - buffer.taken);
    out.assign(buffer.data.begin(), buffer.data.begin() + ptrdiff_t(2 * m));
    buffer.data.erase(buffer.data.begin(), buffer.data.begin() + ptrdiff_t(2 * m));
    buffer.taken += m;
}

// The last frame's samples of FM 0, FM 1 and PCM, kept (with their room)
// from frame to frame; their hash is made only when asked for.
std::vector<int32_t> g_taken[3];
bool g_hash_due = false;

// Coverage of the Z80's instructions, for the tests; off in the programs.
bool g_record_executed = false;

// The sound ROM pages of the bank window 0xA000-0xBFFF for the current bank;
// only the Z80's port writes change the bank.
void map_bank() {
    address_space_handlers &program = g_z80->space(AS_PROGRAM);
    for (uint32_t page = 0xA0; page < 0xC0; page++) {
        const uint32_t at = ((uint32_t(mox_board.sound_bank) << 13) + ((page & 0x1F) << 8)) & 0x3FFFFF;
        program.read_pages[page] = mox_board.sound_rom ? mox_board.sound_rom + at : nullptr;
    }
}

// The Z80's memory map as pages: the sound ROM and its bank window read
// directly, the shared RAM read and written directly; the PCM registers and
// wave window (and writes to ROM, which are dropped) through the board.
void map_memory() {
    address_space_handlers &program = g_z80->space(AS_PROGRAM);
    for (uint32_t page = 0; page < 0x100; page++) {
        program.read_pages[page] = nullptr;
        program.write_pages[page] = nullptr;
    }
    if (mox_board.sound_rom)
        for (uint32_t page = 0; page < 0xA0; page++) program.read_pages[page] = mox_board.sound_rom + (page << 8);
    for (uint32_t page = 0xE0; page < 0x100; page++) {
        program.read_pages[page] = mox_board.shared_ram + ((page & 0x1F) << 8);
        program.write_pages[page] = mox_board.shared_ram + ((page & 0x1F) << 8);
    }
    map_bank();
}

// The instruction hook: wanted for the coverage and by the timing model.
void hook_instructions() {
    if (!g_z80) return;
    if (g_record_executed || g_model.active)
        g_z80->instruction_hook = on_instruction;
    else
        g_z80->instruction_hook = nullptr;
}

// One slice of the Z80 from g_time towards end.
void run_slice(uint64_t end) {
    const int32_t budget = int32_t((std::min(end - g_time, MAX_SLICE_CLOCKS) + 1) / 2);
    g_slice_start = g_time;
    g_running = true;
    g_z80->cut_cycles = 0;
    g_slice_budget = budget;
    *g_z80->icountptr = budget;
    g_z80->execute_run();
    g_running = false;
    const int32_t used = budget - *g_z80->icountptr;
    g_z80->total_cycles += uint64_t(int64_t(used));
    const int64_t executed = int64_t(used) - g_z80->cut_cycles;
    g_z80_cycles += uint64_t(executed);
    g_time += uint64_t(2 * executed);
}

}  // namespace

// ---- devices

fm_chip::fm_chip(int index_) : index(index_), chip(*this) {}

void fm_chip::catch_up(uint64_t t) {
    const uint64_t due = fm_due(t);
    samples &out = g_fm_samples[index & 1];
    while (samples_made < due) {
        ymfm::ym3438::output_data sample;
        chip.generate(&sample);
        out.data.push_back(sample.data[0]);
        out.data.push_back(sample.data[1]);
        samples_made++;
    }
}

void fm_chip::ymfm_set_timer(uint32_t tnum, int32_t duration_in_clocks) {
    uint64_t &due = timer_due[tnum & 1];
    if (duration_in_clocks < 0) {
        due = NEVER;
        return;
    }
    const uint64_t now = sound_time();
    due = now + 2 * uint64_t(duration_in_clocks);
    // A timer that falls due inside the running slice ends the slice there,
    // so that its flag and interrupt reach the Z80 at the right instruction.
    if (g_now_override != NEVER || g_model.active || !g_running) return;
    if (due >= g_slice_start + 2 * uint64_t(int64_t(g_slice_budget))) return;
    const int32_t r = g_z80->cycles_left;
    const int64_t cut = now < due ? int64_t(r) - int64_t((due - now + 1) / 2) : int64_t(r);
    if (cut <= 0) return;
    g_z80->cycles_left -= int32_t(cut);
    g_slice_budget -= int32_t(cut);
    g_z80->cut_cycles += int32_t(cut);
}

void fm_chip::ymfm_set_busy_end(uint32_t clocks) { busy_end = sound_time() + 2 * uint64_t(clocks); }

bool fm_chip::ymfm_is_busy() { return busy_end > sound_time(); }

void fm_chip::ymfm_update_irq(bool asserted) {
    if (index != 0) return;   // FM chip 1's interrupt output is not connected
    if (asserted)
        mox_sound_signal_irq(0);
    else
        mox_sound_clear_irq(0);
}

pcm_chip::pcm_chip(const machine_config &config)
    : rf5c68_device(config, "rf5c68", "rfsnd", nullptr, PCM_CLOCK, 10) {
    space(0).read = [](offs_t address) { return mox_board.pcm_ram[address & 0xFFFF]; };
    space(0).write = [](offs_t address, uint8_t value) { mox_board.pcm_ram[address & 0xFFFF] = value; };
    stream().update = [] { pcm_catch_up(sound_time()); };
}

// ---- time

uint64_t sound_time() {
    if (g_now_override != NEVER) return g_now_override;
    if (g_model.active) return g_running ? g_model.block_start : g_model.time;
    if (g_running) return g_slice_start + uint64_t(2 * int64_t(int32_t(g_slice_budget - g_z80->cycles_left)));
    return g_time;
}

void fire_timers(uint64_t t) {
    for (;;) {
        const uint64_t m0 = earliest_timer(*g_fm[0]);
        const uint64_t m1 = earliest_timer(*g_fm[1]);
        fm_chip &chip = m1 < m0 ? *g_fm[1] : *g_fm[0];
        const uint64_t first = std::min(m0, m1);
        if (first == NEVER || t < first) return;
        // This chip's timers due by `first`: B before A only when earlier.
        do {
            const int timer = chip.timer_due[1] < chip.timer_due[0] ? 1 : 0;
            const uint64_t d = chip.timer_due[timer];
            chip.timer_due[timer] = NEVER;
            chip.catch_up(d);
            g_now_override = d;
            chip.timer_expired(timer);
            g_now_override = NEVER;
        } while (earliest_timer(chip) <= first);
    }
}

void follow_board_time() {
    // The Z80 runs in resumable slices, so one slice up to a time does what
    // many short ones do: the board calls only when the main CPU needs the
    // sound side in step. Under the timing model a run ends at the first
    // main-loop pass at or after the time handed over, so it is called
    // before every move.
    mox_time_passes_from(g_model.active ? 0 : NEVER);
}

void on_time_passes(uint64_t until) {
    if (g_model.active) {
        model_time_passes(until);
        return;
    }
    while (g_time < until) {
        const uint64_t end = std::min({until, earliest_timer(*g_fm[0]), earliest_timer(*g_fm[1])});
        if (end > g_time) {
            if (g_z80_held)
                g_time = end;   // time and timers go on without the Z80
            else
                run_slice(end);
        }
        fire_timers(g_time);
    }
}

void pcm_catch_up(uint64_t t) {
    const uint64_t due = pcm_due(t);
    if (due <= g_pcm->samples_made) return;
    const uint64_t n = due - g_pcm->samples_made;
    sound_stream &stream = g_pcm->stream();
    stream.samples = int32_t(n);
    for (auto &out : stream.output) out.assign(size_t(n), 0);
    g_pcm->sound_stream_update(stream);
    std::vector<int32_t> &data = g_pcm_samples.data;
    for (size_t i = 0; i < size_t(n); i++) {
        data.push_back(stream.output[0][i]);
        data.push_back(stream.output[1][i]);
    }
    g_pcm->samples_made = due;
}

// ---- board hooks

uint8_t fm_read(int chip, int port) { return g_fm[chip & 1]->chip.read(uint32_t(port)); }

void fm_write(int chip, int port, uint8_t value) {
    fm_chip &fm = *g_fm[chip & 1];
    fm.catch_up(sound_time());
    log_write(chip & 1 ? "fm1" : "fm0", unsigned(port), value);
    fm.chip.write(uint32_t(port), value);
}

void pcm_write(int reg, uint8_t value) {
    log_write("pcm", unsigned(reg), value);
    g_pcm->rf5c68_w(offs_t(reg), value);
}

uint8_t pcm_memory_read(uint16_t offset) { return g_pcm->rf5c68_mem_r(offset); }

void pcm_memory_write(uint16_t offset, uint8_t value) {
    log_write("pcm_memory", offset, value);
    g_pcm->rf5c68_mem_w(offset, value);
}

void on_sound_irq(bool asserted, uint8_t vector) {
    g_vector = vector;
    if (g_model.active)
        g_model.irq_line = asserted;
    else
        g_z80->execute_set_input(z80_device::INPUT_LINE_IRQ0, asserted ? 1 : 0);
}

void on_sound_reset(bool held) {
    if (held && !g_z80_held) {
        g_z80->device_reset();
        g_model.restart = false;
        g_model.last_pc = -1;
        g_model.last_opcode = 0;
        g_model.current = nullptr;
    }
    g_z80_held = held;
}

void on_instruction(offs_t pc) {
    const uint16_t a = uint16_t(pc);
    if (g_record_executed) g_executed[a >> 3] |= uint8_t(1u << (a & 7));
    if (g_model.active) model_step(a);
}

void follow_instructions() { hook_instructions(); }

// ---- frame

void mix_frame(const std::vector<int32_t> &a, const std::vector<int32_t> &b,
               const std::vector<int32_t> &c, std::vector<int16_t> &out) {
    const uint64_t n = std::min(a.size(), b.size()) / 2;
    const uint64_t e = c.size() / 2;
    out.resize(size_t(2 * n));
    for (uint64_t i = 0; i < n; i++) {
        const uint64_t k = e ? std::min(i * e / n, e - 1) : 0;
        for (int ch = 0; ch < 2; ch++) {
            const double p = e ? c[2 * k + ch] * 0.4 : 0.0;
            // The FM samples are added as 32-bit integers, wrapping.
            const int32_t fm = int32_t(uint32_t(a[2 * i + ch]) + uint32_t(b[2 * i + ch]));
            const double v = p + fm * 0.3;
            out[2 * i + ch] = v >= 32767 ? int16_t(32767) : v <= -32768 ? int16_t(-32768) : int16_t(v);
        }
    }
}

}  // namespace drav

using namespace drav;

void drav_attach() {
    // Every run of the board starts from the sound board's start values; the
    // timing model's table and the write log stay as their callers set them.
    g_fm_samples[0] = {};
    g_fm_samples[1] = {};
    g_pcm_samples = {};
    g_mix.clear();
    g_frame_samples_hash = 0;
    g_hash_due = false;
    for (std::vector<int32_t> &taken : g_taken) taken.clear();
    g_vector = 0xFF;
    g_z80_held = true;
    g_now_override = NEVER;
    g_slice_start = 0;
    g_slice_budget = 0;
    g_running = false;
    g_z80_cycles = 0;
    std::memset(g_executed, 0, sizeof g_executed);
    g_model.restart = false;
    g_model.slice_done = false;
    g_model.irq_line = false;
    g_model.last_pc = -1;
    g_model.last_opcode = 0;
    g_model.current = nullptr;
    g_model.block_start = 0;
    g_model.limit = 0;

    g_z80 = std::make_unique<sound_cpu>(g_config, "z80", nullptr, Z80_CLOCK);
    sound_cpu &z = *g_z80;
    z.space(AS_PROGRAM).read = [](offs_t address) { return mox_z80_read(uint16_t(address)); };
    z.space(AS_PROGRAM).write = [](offs_t address, uint8_t value) { mox_z80_write(uint16_t(address), value); };
    z.space(AS_IO).read = [](offs_t port) { return mox_z80_in(uint8_t(port)); };
    z.space(AS_IO).write = [](offs_t port, uint8_t value) {
        mox_z80_out(uint8_t(port), value);
        if ((port & 0xE0) == 0xA0) map_bank();  // the sound bank bits
    };
    z.irq_acknowledge = [] { return int(g_vector); };
    hook_instructions();
    map_memory();
    z.device_start();
    z.device_reset();

    for (int i = 0; i < 2; i++) {
        g_fm[i] = std::make_unique<fm_chip>(i);
        g_fm[i]->chip.reset();
    }

    g_pcm = std::make_unique<pcm_chip>(g_config);
    g_pcm->device_start();

    mox_board.hooks.hook_fm_read = fm_read;
    mox_board.hooks.hook_fm_write = fm_write;
    mox_board.hooks.hook_pcm_write = pcm_write;
    mox_board.hooks.hook_pcm_memory_read = pcm_memory_read;
    mox_board.hooks.hook_pcm_memory_write = pcm_memory_write;
    mox_board.hooks.hook_time_passes = on_time_passes;
    mox_board.hooks.hook_sound_irq = on_sound_irq;
    mox_board.hooks.hook_sound_reset = on_sound_reset;

    g_time = mox_board.clock;
    g_model.time = mox_board.clock;
    follow_board_time();
}

void drav_end_frame(uint64_t t) {
    on_time_passes(t);
    const uint64_t f = fm_due(t);
    g_fm[0]->catch_up(t);
    g_fm[1]->catch_up(t);
    pcm_catch_up(t);

    take(g_fm_samples[0], f, g_taken[0]);
    take(g_fm_samples[1], f, g_taken[1]);
    take(g_pcm_samples, pcm_due(t), g_taken[2]);
    g_hash_due = true;
    mix_frame(g_taken[0], g_taken[1], g_taken[2], g_mix);
}

const int16_t *drav_frame_mix(size_t *count) {
    if (count) *count = g_mix.size() / 2;
    return g_mix.data();
}

int drav_mix_rate() { return 55930; }

uint64_t drav_frame_samples_hash() {
    if (g_hash_due) {
        uint64_t hash = FNV_OFFSET_BASIS;
        for (const std::vector<int32_t> &taken : g_taken)
            hash = fnv1a(hash, taken.data(), taken.size() * sizeof(int32_t));
        g_frame_samples_hash = hash;
        g_hash_due = false;
    }
    return g_frame_samples_hash;
}

void drav_record_executed(bool on) {
    g_record_executed = on;
    hook_instructions();
}

uint64_t drav_state_hash() {
    uint64_t hash = fnv1a(FNV_OFFSET_BASIS, mox_board.shared_ram, 0x1E00);
    hash = fnv1a(hash, mox_board.shared_ram + 0x1F00, 0x100);
    return fnv1a(hash, mox_board.pcm_ram, sizeof mox_board.pcm_ram);
}

uint64_t drav_z80_cycles() { return g_z80_cycles; }

const uint8_t *drav_executed() { return g_executed; }

void game_sound_attach() { drav_attach(); }
void game_sound_end_frame(uint64_t clock) { drav_end_frame(clock); }
const int16_t *game_sound_frame_mix(size_t *count) { return drav_frame_mix(count); }
int game_sound_rate() { return drav_mix_rate(); }
